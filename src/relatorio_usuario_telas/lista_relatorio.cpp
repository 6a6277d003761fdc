// "Lista Relatório" and "Pesquisa Relatório".
#include "relatorio_usuario_telas/relatorio_telas.h"
#include "relatorio_usuario_telas/relatorio_telas_p.h"

#include "cadastro_telas/controles_formulario.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"

#include <QGroupBox>
#include <QMenu>

namespace mesalto::relatorio_usuario {

using dados::ConjuntoDados;
using dados::EstadoConjunto;
using namespace interno;

// ---- TFListaRelatorio

TFListaRelatorio::TFListaRelatorio(TDesignerRelatorio& d, QWidget* pai) : cadastro::TFListaPadrao(pai), m_d(d)
{
    setObjectName(QStringLiteral("FListaRelatorio"));
    setWindowTitle(QStringLiteral("Lista Relatório"));
    setWindowFlags(Qt::Tool);
    resize(644, 480);
    Modulo = kModulo;
    ModuloRelatorio = d.Modulo();
    Parametros[0] = {QStringLiteral("modulo"), d.Modulo()};
    SetLista(&d.Lista());
    BtnHistorico->hide();
    // With the history button hidden, the three remaining buttons are set in steps of 57: 236, 293
    // and 350. Each keeps its own height on the bar.
    BtnRelatorio->move(236, BtnRelatorio->y());
    BtnSuporte->move(293, BtnSuporte->y());
    BtnSair->move(350, BtnSair->y());
    BtnContato->hide();
    gbOrdenacao->hide();
    // The sort entry is recognised by object name, while the layout entries are recognised by the
    // word in their text, so a changed caption there would escape the renaming.
    for (QAction* a : PopupLayout->actions())
        if (a->objectName() == QLatin1String("Ordenao1"))
            a->setVisible(false);
        else if (a->text().contains(QStringLiteral("Layout")))
            a->setText(QStringLiteral("Colunas"));
}

void TFListaRelatorio::FormShow()
{
    cadastro::TFListaPadrao::FormShow();
    // Comes after the base FormShow so that the widths follow whatever it has put in the grid.
    DGLista->resizeColumnsToContents();
}

void TFListaRelatorio::BtnNovoClick()
{
    TirarFoco();
    m_d.RelatorioNovo(Lista());
    // Adding or deleting can change how many rows the list has, so both refresh the status bar;
    // altering does not.
    PreencheStatusBar();
}
void TFListaRelatorio::BtnAlterarClick()
{
    TirarFoco();
    m_d.RelatorioAlterar(Lista());
}
void TFListaRelatorio::BtnApagarClick()
{
    TirarFoco();
    m_d.RelatorioExcluir(Lista());
    PreencheStatusBar();
}
void TFListaRelatorio::BtnPesquisaClick()
{
    TirarFoco();
    m_d.PesquisaRelatorio(Lista());
}
// Here F7 prints the report under the cursor.
void TFListaRelatorio::BtnRelatorioClick()
{
    // The tests go from pointer to open state to rows, so the field is read only when a row
    // exists. A missing, closed or empty list passes 0 instead of a report's code.
    dados::Consulta* l = Lista();
    m_d.ImprimirRelatorio(l && l->Active() && !l->IsEmpty() ? int(l->FieldByName(QStringLiteral("codrelatorio")).AsInteger())
                                                            : 0);
}

// ---- TFPesquisaRelatorio

TFPesquisaRelatorio::TFPesquisaRelatorio(TDesignerRelatorio& d, QWidget* pai) : cadastro::TFPesquisaPadrao(pai), m_d(d)
{
    setObjectName(QStringLiteral("FPesquisaRelatorio"));
    setWindowTitle(QStringLiteral("Pesquisa Relatório"));
    resize(911, 443);
    // Names the key field of the search; the module parameter is set as in the list window, but on
    // the search query.
    CampoCodigo = QStringLiteral("codrelatorio");
    Modulo = kModulo;
    ModuloRelatorio = d.Modulo();
    Parametros[0] = {QStringLiteral("modulo"), d.Modulo()};
    SetPesquisa(&d.Pesquisa());
}

void TFPesquisaRelatorio::BtnNovoClick()
{
    TirarFoco();
    m_d.RelatorioNovo(Pesquisa());
}
void TFPesquisaRelatorio::BtnAlterarClick()
{
    TirarFoco();
    m_d.RelatorioAlterar(Pesquisa());
}
// Prints the chosen report, not the grid.
void TFPesquisaRelatorio::BtnImprimirClick()
{
    // Same rule as in the list window: 0 is passed when there is no row under the cursor.
    dados::Consulta* p = Pesquisa();
    m_d.ImprimirRelatorio(p && p->Active() && !p->IsEmpty() ? int(p->FieldByName(QStringLiteral("codrelatorio")).AsInteger())
                                                            : 0);
}

} // namespace mesalto::relatorio_usuario
