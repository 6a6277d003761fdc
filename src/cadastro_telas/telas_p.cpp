/*
 * Builds the common grid and ordering combo, moves keyboard focus between controls, and carries
 * orderings and layouts between the database and a grid. No state is kept here: each function
 * works on the window, grid, combo or query it is handed. The caller also owns the number of the
 * last ordering and lends it by reference, so that loading a layout or applying an ordering can
 * update it.
 */
#include "cadastro_telas/telas_p.h"

#include "cadastro/historico.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/db_grid.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <utility>

namespace mesalto::cadastro::interno {

controles::TDBGridC* NovaGradeLista(QWidget* pai)
{
    auto* g = new controles::TDBGridC(pai);
    g->setObjectName(QStringLiteral("DGLista"));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setFixedWidth(14);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->horizontalHeader()->setHighlightSections(false);
    g->_01OrdenaPorTitulo = true;
    // A new column opens no narrower than its title, so the title reads whole.
    QHeaderView* h = g->horizontalHeader();
    // The grid is the connection's context object, so this handler, which holds a raw header
    // pointer, is dropped together with the grid. Sections are only ever widened.
    QObject::connect(h, &QHeaderView::sectionCountChanged, g, [h](int, int total) {
        for (int i = 0; i < total; ++i)
            if (h->sectionSize(i) < h->sectionSizeHint(i))
                h->resizeSection(i, h->sectionSizeHint(i));
    });
    return g;
}

void TirarFoco(QWidget* janela)
{
    if (QWidget* f = janela->focusWidget())
        f->clearFocus();
    janela->setFocus();
}

bool EnterComoTab(QWidget* janela, QObject* o, QEvent* e)
{
    // The cast yields null for an object that isn't a widget, and isAncestorOf is then false; that
    // is what makes the static_cast further down valid.
    if (e->type() != QEvent::KeyPress || !janela->isAncestorOf(qobject_cast<QWidget*>(o)))
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || k->modifiers() != Qt::NoModifier)
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->click();
        return true;
    }
    // The next control in tab order inside the window, as Tab would.
    auto* atual = static_cast<QWidget*>(o);
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain()) {
        if (janela->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // Taken even when no other control accepts the focus, so the Enter doesn't go on to a dialog's
    // default button.
    return true;
}

void FocarPrimeiro(QWidget* janela, QWidget* painel)
{
    for (QWidget* w : painel->findChildren<QWidget*>()) {
        // isVisibleTo tells whether the control would show once the window does; isVisible would
        // be false for all of them while the window is still hidden.
        if (w->isVisibleTo(janela) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
        if (janela->isAncestorOf(w) && w->isVisibleTo(janela) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

controles::TDBLookupComboBoxC* NovoLookupOrdenacao(QWidget* pai, std::function<void()> aoMudar)
{
    auto* c = new controles::TDBLookupComboBoxC(pai);
    c->setObjectName(QStringLiteral("dblOrdenacao"));
    c->SetKeyField(QStringLiteral("codordenacao"));
    c->SetListField(QStringLiteral("nomeordenacao"));
    c->_OnChange = [aoMudar = std::move(aoMudar)](QWidget*) { aoMudar(); };
    return c;
}

void MostrarOrdenacao(controles::TDBLookupComboBoxC* combo, int chave)
{
    // The handler is off the combo while the key changes, so it can't run for a key set by code.
    auto aoMudar = std::exchange(combo->_OnChange, {});
    combo->SetKeyValue(chave > 0 ? chave : 0);
    combo->_OnChange = std::move(aoMudar);
}

void AplicarOrdenacaoEscolhida(controles::TDBLookupComboBoxC* combo, dados::Consulta& ordenacoes,
                               dados::Consulta& lista, controles::TDBGridC& grade, int& ultimaOrdenacao)
{
    const int chave = combo->KeyValue().toInt();
    // Locate leaves the query on the chosen row, which the field read below depends on. An empty
    // combo gives 0 and changes nothing.
    if (chave <= 0 || !ordenacoes.Locate(QStringLiteral("codordenacao"), chave))
        return;
    const bool inicio = ordenacoes.FieldByName(QStringLiteral("posicionainiciolista")).AsBoolean();
    AplicarOrdenacao(lista.conexao(), chave, inicio, grade, ultimaOrdenacao);
}

void CarregarLayout(const QWidget* janela, dados::Consulta* lista, controles::TDBGridC* grade, int& ultimaOrdenacao)
{
    // Without a query there is no connection to read from, and ultimaOrdenacao keeps the caller's
    // value.
    if (lista)
        CarregaConfiguracaoFormulario(lista->conexao(), FuncionarioLogado().Codigo, janela->objectName(), {grade},
                                      ultimaOrdenacao);
}

void SalvarLayout(const QWidget* janela, dados::Consulta* lista, controles::TDBGridC* grade, int ultimaOrdenacao)
{
    if (lista)
        SalvaConfiguracaoFormulario(lista->conexao(), FuncionarioLogado().Codigo, janela->objectName(), {grade},
                                    ultimaOrdenacao);
}

} // namespace mesalto::cadastro::interno
