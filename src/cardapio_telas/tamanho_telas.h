#pragma once
// The size register's windows: the search list that opens new and existing
// sizes, and the edit window with its required and repeated-name checks.

#include "cadastro_telas/cadastro_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "cardapio/tamanho.h"

#include <memory>

class QCheckBox;

namespace mesalto::controles {
class TDBEditC;
class TDBComboBoxC;
} // namespace mesalto::controles

namespace mesalto::cardapio_telas {

class TCadastroTamanho;

class TFCadastroTamanho : public cadastro::TFCadastroPadrao {
    Q_OBJECT
public:
    TFCadastroTamanho(cardapio::TDMTamanho& dm, QWidget* pai = nullptr);

    controles::TDBEditC* DBEditNome = nullptr;
    controles::TDBEditC* DBEditPosicao = nullptr;
    controles::TDBEditC* DBEditMaxSabores = nullptr;
    controles::TDBComboBoxC* cbxModoPreco = nullptr;
    QCheckBox* cbInativo = nullptr;

    void Confirmar() { BtnConfirmarClick(); }
    void Cancelar() { BtnCancelarClick(); }

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void BtnPrimeiroClick() override;
    void BtnAnteriorClick() override;
    void BtnProximoClick() override;
    void BtnUltimoClick() override;

private:
    bool gravar(bool fechar);
    cardapio::TDMTamanho& m_dm;
};

class TFPesquisaTamanho : public cadastro::TFPesquisaPadrao {
    Q_OBJECT
public:
    TFPesquisaTamanho(TCadastroTamanho& r, QWidget* pai = nullptr);
    void Novo() { BtnNovoClick(); }
    void Alterar() { BtnAlterarClick(); }

protected:
    void BtnNovoClick() override;
    void BtnAlterarClick() override;

private:
    TCadastroTamanho& m_r;
};

// The register's routines; errors are logged under "Tamanho" and shown.
class TCadastroTamanho {
public:
    explicit TCadastroTamanho(bd::Conexao& c, QWidget* pai = nullptr);
    ~TCadastroTamanho();

    cardapio::TDMTamanho& DM();
    // The search window; the confirmed size's code, 0 otherwise.
    int PesquisaTamanho();
    void ChamaCadastroTamanho(dados::ConjuntoDados* lista);
    void TamanhoNovo(dados::ConjuntoDados* lista);
    void TamanhoAlterar(dados::ConjuntoDados* lista);

private:
    bd::Conexao& m_c;
    QWidget* m_pai;
    std::unique_ptr<cardapio::TDMTamanho> m_dm;
};

// The search on the program's connection (0 without one).
int PesquisaTamanho();

} // namespace mesalto::cardapio_telas
