#pragma once
// TFPesquisaPadrao: the search window a lookup or a list opens to pick one
// record. Simple search on the ordered column, advanced search over the
// visible columns, typed filters bound to the query (its SQL is never
// edited), saved orderings and title ordering as in the list. Confirm hands
// back the chosen key in `codigo`; Esc hands back 0.

#include "cadastro/filtros.h"
#include "cadastro/pesquisa.h"
#include "controles/grid/db_grid.h"
#include "cadastro_telas/lista_padrao.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

namespace mesalto::cadastro {

class TFPesquisaPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TFPesquisaPadrao(QWidget* pai = nullptr);
    ~TFPesquisaPadrao() override;

    QWidget* Panel2 = nullptr;
    controles::TDBGridC* DGLista = nullptr;
    QWidget* Panel1 = nullptr;
    QTabWidget* PcTipoPesquisa = nullptr;
    QWidget *TabPesquisaSimples = nullptr, *TabPesquisaAvancada = nullptr, *TabFiltro = nullptr;
    QLabel* lbPesquisaSimples = nullptr;
    QLineEdit* edtPesquisaSimples = nullptr;
    QLineEdit* edtPesquisaAvancada = nullptr;
    controles::TDBLookupComboBoxC* dblOrdenacao = nullptr;
    controles::TDBLookupComboBoxC* DBLookupComboBoxC1 = nullptr;
    QToolButton* btnAdicionarFiltro = nullptr;
    QToolButton* btnLimparFiltro = nullptr;
    QPlainTextEdit* mFiltroAplicado = nullptr;
    QToolButton *BtnPesquisar = nullptr, *BtnConfirma = nullptr, *BtnAlterar = nullptr, *BtnNovo = nullptr,
                *BtnImprimir = nullptr;
    QMenu* PopupMenu1 = nullptr;

    int codigo = 0;
    QString CampoCodigo;
    QString Campo;
    QString ValorCampo;
    dados::ConjuntoDados* ListaChamada = nullptr;
    QString Modulo;
    int CodigoUltimaOrdenacao = 0;
    ParametrosLista Parametros;
    QString SqlOriginal;

    // DSPesquisa: the module's search query.
    void SetPesquisa(dados::Consulta* q);
    dados::Consulta* Pesquisa() const { return m_pesquisa; }
    dados::ConjuntoDados& ListaColunas() { return *m_colunas; }
    const FiltrosAplicados& Filtros() const { return m_filtros; }

    void IniciaLista();
    void MudaLabelPesquisar();
    bool AplicaOrdenacaoDoTitulo();

    void BtnConfirmaClick();
    void BtnPesquisarClick();
    // A window whose print is its own (a report's search) overrides it.
    virtual void BtnImprimirClick();
    void btnAdicionarFiltroClick();
    void btnLimparFiltroClick();
    void PcTipoPesquisaChange();
    void EditarLista1Click();
    void Ordenao1Click();
    void dblOrdenacao_OnChange();
    // Adds a typed filter for the chosen column without the dialog (the
    // dialog's confirm goes through the same path).
    void AdicionarResultadoFiltro(const ResultadoFiltro& r);

protected:
    virtual void FormShow();
    virtual void FormClose();
    virtual void BtnNovoClick();
    virtual void BtnAlterarClick();
    void TirarFoco();

    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pesquisar(ModoPesquisa modo);
    void preencherColunas();

    dados::Consulta* m_pesquisa = nullptr;
    std::unique_ptr<dados::Consulta> m_ordenacoes;
    std::unique_ptr<dados::ConjuntoDados> m_colunas;
    FiltrosAplicados m_filtros;
    bool m_preenchendo = false;
    bool m_fechado = false;
};

} // namespace mesalto::cadastro
