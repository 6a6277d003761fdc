#pragma once
// TFListaPadrao: the list window of a module (toolbar of function-key
// buttons, the grid ordered by a title click or a saved ordering, record
// navigation and a status bar); TFListaBasicoPadrao: the list of a parent
// record's children inside the parent's edit window. The subclass attaches
// the module's list query, sets the caption and Modulo and overrides the
// click handlers, calling the base handler first (it takes the focus off the
// active control). The employee's layout is loaded on show and saved on close.

#include "controles/grid/db_grid.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QToolButton;

namespace mesalto::dados {
class Consulta;
}
namespace mesalto::orm {
class TPaginacao;
}
namespace mesalto::controles {
class TBarraPaginacaoC;
class TDBLookupComboBoxC;
}

namespace mesalto::cadastro {

// A parameter of the list query handed over before the window is shown: a
// slot with either string empty is ignored.
struct TParametroC {
    QString Campo;
    QString valor;
};
using ParametrosLista = std::array<TParametroC, 20>;

// Sets each filled slot whose name `q` has as a parameter (value as text).
// With `exigir`, a name the query lacks is an error; otherwise it is skipped.
void AplicarParametros(dados::Consulta& q, const ParametrosLista& p, bool exigir);

class TFListaPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TFListaPadrao(QWidget* pai = nullptr);
    ~TFListaPadrao() override;

    QWidget* PainelBotoes = nullptr;
    QToolButton *BtnNovo = nullptr, *BtnAlterar = nullptr, *BtnApagar = nullptr, *BtnPesquisa = nullptr,
                *BtnHistorico = nullptr, *BtnRelatorio = nullptr, *BtnSuporte = nullptr, *BtnContato = nullptr,
                *BtnSair = nullptr;
    QWidget* PainelLista = nullptr;
    controles::TDBGridC* DGLista = nullptr;
    QWidget* PainelRodape = nullptr;
    QToolButton *BtnPrimeiro = nullptr, *BtnAnterior = nullptr, *BtnProximo = nullptr, *BtnUltimo = nullptr;
    QGroupBox* gbOrdenacao = nullptr;
    controles::TDBLookupComboBoxC* dblOrdenacao = nullptr;
    QWidget* StatusBar = nullptr;
    QMenu* PopupLayout = nullptr;

    QString Modulo;
    ParametrosLista Parametros;
    int CodigoUltimaOrdenacao = 0;

    // The module's list query, shown in DGLista. With `paginar` the list is
    // read one page at a time on the database (its count and its page):
    // title clicks and saved orderings sort the whole list there, the
    // pager's bar above the footer moves pages and searches, and the
    // query's own SQL comes back when the window closes.
    void SetLista(dados::Consulta* lista, bool paginar = false);
    dados::Consulta* Lista() const { return m_lista; }
    orm::TPaginacao* Paginacao() const { return m_paginacao.get(); }
    controles::TBarraPaginacaoC* BarraPaginacao = nullptr;
    // After a record was added or removed: a paged list reads its page and
    // count again and stands on the row it stood on (by `campoChave`).
    void RecarregarPagina(const QString& campoChave);
    // The saved orderings of the module (QListaOrdenacao).
    dados::Consulta* ListaOrdenacao() const { return m_ordenacoes.get(); }

    void IniciaLista();
    void PreencheStatusBar();
    // Text of status bar panel 0 to 3.
    QString PainelStatus(int painel) const;

    // Handlers of the popup items and the ordering lookup.
    void EditarLayoutdaGrida1Click();
    void Ordenao1Click();
    void dblOrdenacao_OnChange();

protected:
    virtual void FormShow();
    virtual void FormClose();
    virtual void BtnNovoClick();
    virtual void BtnAlterarClick();
    virtual void BtnApagarClick();
    virtual void BtnPesquisaClick();
    virtual void BtnHistoricoClick();
    virtual void BtnRelatorioClick();
    virtual void BtnSuporteClick();
    virtual void BtnContatoClick();
    virtual void BtnSairClick();
    void TirarFoco();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void DGLista_04DepoisdeOrdenarLista();

    void RestaurarSql();

    dados::Consulta* m_lista = nullptr;
    QPointer<dados::Consulta> m_listaViva;
    std::unique_ptr<orm::TPaginacao> m_paginacao;
    std::unique_ptr<dados::Consulta> m_ordenacoes;
    std::array<QLabel*, 4> m_paineis{};
};

class TFListaBasicoPadrao : public QWidget {
    Q_OBJECT
public:
    explicit TFListaBasicoPadrao(QWidget* pai = nullptr);

    QWidget* PainelBotoes = nullptr;
    QToolButton *BtnNovo = nullptr, *BtnAlterar = nullptr, *BtnApagar = nullptr;
    QWidget* PainelLista = nullptr;
    controles::TDBGridC* DGLista = nullptr;

    int CodigoPai = 0;
    QString CampoPai;
    dados::ConjuntoDados* DSPai = nullptr;
    int CodigoUltimaOrdenacao = 0;

    void SetLista(dados::Consulta* lista);
    dados::Consulta* Lista() const { return m_lista; }
    void IniciaLista();

protected:
    virtual void FormShow();
    virtual void FormClose();
    virtual void BtnNovoClick();
    virtual void BtnAlterarClick();
    virtual void BtnApagarClick();
    void TirarFoco();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    dados::Consulta* m_lista = nullptr;
};

} // namespace mesalto::cadastro
