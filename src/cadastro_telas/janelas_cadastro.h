#pragma once
// The module pattern's Qt windows: edit, list and search windows wired to a
// ModuloCadastro, and IJanelasCadastro showing them modally. A register then
// declares its module and builds the fields of its edit window.

#include "cadastro/modulo.h"
#include "cadastro_telas/cadastro_padrao.h"
#include "cadastro_telas/historico_padrao.h"
#include "cadastro_telas/lista_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"

#include <QPointer>
#include <functional>

namespace mesalto::cadastro {

// Edit window of a module: confirm saves and closes, cancel abandons, each
// navigation first saves a pending change without a word.
class TFCadastroModulo : public TFCadastroPadrao {
    Q_OBJECT
public:
    explicit TFCadastroModulo(ModuloCadastro& m, QWidget* pai = nullptr);
    ModuloCadastro& Modulo() const { return m_m; }

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void BtnPrimeiroClick() override;
    void BtnAnteriorClick() override;
    void BtnProximoClick() override;
    void BtnUltimoClick() override;

private:
    ModuloCadastro& m_m;
};

// List window of a module over its list query, read a page at a time.
class TFListaModulo : public TFListaPadrao {
    Q_OBJECT
public:
    explicit TFListaModulo(ModuloCadastro& m, QWidget* pai = nullptr);

protected:
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    void BtnApagarClick() override;
    void BtnPesquisaClick() override;
    void BtnHistoricoClick() override;

private:
    ModuloCadastro& m_m;
};

// Search window of a module over its search query.
class TFPesquisaModulo : public TFPesquisaPadrao {
    Q_OBJECT
public:
    explicit TFPesquisaModulo(ModuloCadastro& m, QWidget* pai = nullptr);

protected:
    void BtnNovoClick() override;
    void BtnAlterarClick() override;

private:
    ModuloCadastro& m_m;
};

class JanelasCadastro : public IJanelasCadastro {
public:
    // The register's edit window (its fields bound to m.Tabela()); default:
    // a TFCadastroModulo without fields.
    std::function<TFCadastroModulo*(ModuloCadastro&, QWidget*)> CriarCadastro;
    // Captions of the search and history windows.
    QString TituloPesquisa, TituloHistorico;
    QWidget* Pai = nullptr;

    void MostrarCadastro(ModuloCadastro& m, dados::ConjuntoDados* lista) override;
    int MostrarPesquisa(ModuloCadastro& m) override;
    void MostrarHistorico(ModuloCadastro& m, int codigo) override;
    void FecharCadastro(ModuloCadastro& m) override;
    std::vector<ControleCadastro> ControlesCadastro(ModuloCadastro& m) override;

    // The edit window being shown (null when none).
    TFCadastroModulo* CadastroAberto() const { return m_cadastro; }

private:
    QPointer<TFCadastroModulo> m_cadastro;
};

} // namespace mesalto::cadastro
