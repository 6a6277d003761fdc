#pragma once
// The saved orderings of a list window, maintained from its "Ordenação"
// popup item: the module's orderings (list, edit, history) and, inside an
// ordering's edit window, the list of its fields with their edit window and
// the up and down moves. Both registers follow the module pattern; the
// column chooser offers the calling grid's visible columns.

#include "cadastro/interfaces.h"
#include "cadastro_telas/janelas_cadastro.h"
#include "relatorio_usuario/ordenacao.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;

namespace mesalto::controles {
class TDBEditC;
class TDBLookupComboBoxC;
} // namespace mesalto::controles

namespace mesalto::relatorio_usuario {

class TServicosOrdenacao;

// "Lista Ordenação Filtro": the orderings of the calling window's module.
class TFListaOrdenacao : public cadastro::TFListaModulo {
    Q_OBJECT
public:
    TFListaOrdenacao(TServicosOrdenacao& s, QWidget* pai = nullptr);
    QString ModuloOrigem;
    cadastro::GradeImpressao DGListaOrigem;

protected:
    void FormShow() override;
    void BtnApagarClick() override;

private:
    TServicosOrdenacao& m_s;
};

class TFListaCampos_Ordenacao;

// "Cadastro Ordenação Filtro": name, where the list lands, and the fields
// (only once the ordering has been saved).
class TFCadastroOrdenacao : public cadastro::TFCadastroModulo {
    Q_OBJECT
public:
    TFCadastroOrdenacao(TServicosOrdenacao& s, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
    controles::TDBEditC *edCodigo = nullptr, *edNome = nullptr;
    QCheckBox* cbPosicionar = nullptr;
    QWidget* Panel1 = nullptr;
    TFListaCampos_Ordenacao* ListaCampos() const;

protected:
    void FormShow() override;
    void DSTabelaStateChange() override;
    void BtnConfirmarClick() override;
    void hideEvent(QHideEvent* e) override;

private:
    TServicosOrdenacao& m_s;
};

// "Campos Ordenação": the fields of one ordering, embedded in its edit window.
class TFListaCampos_Ordenacao : public cadastro::TFListaBasicoPadrao {
    Q_OBJECT
public:
    TFListaCampos_Ordenacao(TServicosOrdenacao& s, QWidget* pai = nullptr);
    QToolButton *BtnSubir = nullptr, *BtnDescer = nullptr;

protected:
    void FormShow() override;
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    void BtnApagarClick() override;

private:
    TServicosOrdenacao& m_s;
};

// "Campos Ordenação": one field, a column of the calling grid.
class TFCadastroCampos_Ordenacao : public cadastro::TFCadastroModulo {
    Q_OBJECT
public:
    TFCadastroCampos_Ordenacao(TServicosOrdenacao& s, cadastro::ModuloCadastro& m, QWidget* pai = nullptr);
    controles::TDBLookupComboBoxC* cbColuna = nullptr;
    QCheckBox* cbDecrescente = nullptr;

protected:
    void FormShow() override;
    void BtnConfirmarClick() override;

private:
    TServicosOrdenacao& m_s;
};

class TServicosOrdenacao : public cadastro::IOrdenacoesSalvas {
public:
    // `janela`: parent of the windows; none: the active window at the time of the call.
    explicit TServicosOrdenacao(bd::Conexao& c, QWidget* janela = nullptr);
    ~TServicosOrdenacao() override;

    // Installs `s` (nullptr: none) as the register windows' service.
    static void Instalar(TServicosOrdenacao* s);

    void ChamaListaOrdenacao(const QString& modulo, const cadastro::GradeImpressao& grade) override;

    cadastro::ModuloCadastro& Ordenacao() { return *m_ordenacao; }
    cadastro::ModuloCadastro& Campos_Ordenacao() { return *m_campos; }
    bd::Conexao& Conexao() const { return m_c; }

    // The save of an ordering: checks, history and row; the window stays.
    bool OrdenacaoGravar(dados::ConjuntoDados* lista, QWidget* janela);
    // Refused while the ordering has fields; otherwise the pattern's delete.
    void OrdenacaoExcluir(dados::ConjuntoDados* lista);

    void ChamaListaCampos_Ordenacao(QWidget* painel, int codordenacao, dados::ConjuntoDados* pai);
    void LiberaListaCampos_Ordenacao();
    TFListaCampos_Ordenacao* ListaCampos() const { return m_listaCampos; }
    void Campos_OrdenacaoNovo(dados::ConjuntoDados* lista);
    // Checks (a column twice in one ordering refused), the column's title
    // taken from the chooser, history and row; the window closes.
    bool Campos_OrdenacaoGravar(dados::ConjuntoDados* lista, QWidget* janela);
    void SubirCampo_Ordenacao(dados::ConjuntoDados* lista);
    void DescerCampo_Ordenacao(dados::ConjuntoDados* lista);
    int ProximaPosicaoCampo_Ordenacao(int codordenacao) const;
    // The chooser: the calling grid's visible columns, by title.
    dados::ConjuntoDados& CamposGrid() { return *m_camposGrid; }
    void MontarCamposGrid();

    int CodigoOrdenacao() const { return m_codigoPai; }

private:
    QWidget* pai() const;
    bd::Conexao& m_c;
    QWidget* m_pai;
    cadastro::JanelasCadastro m_janelasOrdenacao, m_janelasCampos;
    std::unique_ptr<cadastro::ModuloCadastro> m_ordenacao, m_campos;
    std::unique_ptr<dados::ConjuntoDados> m_camposGrid;
    QString m_moduloOrigem;
    cadastro::GradeImpressao m_grade;
    int m_codigoPai = 0;
    QPointer<TFListaCampos_Ordenacao> m_listaCampos;
};

// Installs, for the program's lifetime, the orderings over `c`.
void InstalarOrdenacoesSalvas(bd::Conexao& c);

} // namespace mesalto::relatorio_usuario
