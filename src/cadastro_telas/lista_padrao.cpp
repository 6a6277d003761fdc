/*
 * Provides two list windows over a borrowed query. TFListaPadrao is the full one, with a button
 * bar, grid, saved orderings, status bar and an optional pager that rewrites the query's SQL to
 * read a page at a time; TFListaBasicoPadrao is a smaller child list filtered by its parent's
 * code. SetLista comes first; showing a window then loads the layout and the rows, and closing it
 * saves the layout and, in the full one, restores the SQL. Subclasses give the buttons their work
 * by overriding the click handlers. CodigoUltimaOrdenacao links the layout, the orderings and the
 * status text.
 */
#include "cadastro_telas/lista_padrao.h"
#include "plataforma/nucleo/frase_operador.h"

#include "cadastro_telas/botao_p.h"
#include "cadastro_telas/editar_lista.h"
#include "cadastro_telas/telas_p.h"

#include "cadastro/historico.h"
#include "cadastro/interfaces.h"
#include "cadastro/regras.h"
#include "cadastro/suporte_remoto.h"
#include "controles/grid/db_controles.h"
#include "controles/grid/paginacao_barra.h"
#include "orm/paginacao.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/log.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace mesalto::cadastro {

namespace {

// Lets the handlers log a failure and end normally, so that no exception travels up into Qt's
// event loop.
void registrar(const QString& modulo, const QString& rotina, const std::exception& e)
{
    shell::GravarLogErro(modulo, {}, rotina, e, 1);
}

// The buttons sit at fixed positions and not in a layout. They are 57 wide and the callers step
// `x` by 57 (8, 65, 122 and so on), so a hidden button leaves a gap and an inserted one means
// moving those after it.
QToolButton* botaoBarra(QWidget* pai, const char* nome, const QString& texto, const QString& dica, int x)
{
    QToolButton* b = interno::BotaoCadastro(pai, QString::fromLatin1(nome), texto, dica, x, 2);
    b->setFixedSize(57, 57);
    return b;
}

// Built anew at each use, so that it carries the columns visible at that moment, after any layout
// change.
GradeImpressao gradeImpressao(controles::TDBGridC* g)
{
    return {g->Dados(), g->ColunasVisiveis()};
}

// Clicks `b` when the subclass left it visible.
bool clicarSeVisivel(QToolButton* b, QWidget* janela)
{
    // isVisibleTo() tells whether the button would show if the window did, so it detects a button
    // hidden on its own account. False lets the caller pass the key on. A visible but disabled
    // button still gives true: click() does nothing and the key is used up.
    if (!b->isVisibleTo(janela))
        return false;
    b->click();
    return true;
}

} // namespace

// Copies the window's parameters into the query, matching names without regard to case. An entry
// with an empty name or value is skipped, so the query keeps whatever value that parameter had
// before. `exigir` decides about a name the query lacks: with the one parameter "cidade", an entry
// "Cidade" is set, while "uf" raises an error when true and is passed over when false.
void AplicarParametros(dados::Consulta& q, const ParametrosLista& p, bool exigir)
{
    const QStringList nomes = q.ParamNames();
    for (const TParametroC& s : p) {
        if (s.Campo.isEmpty() || s.valor.isEmpty())
            continue;
        const bool existe = std::any_of(nomes.begin(), nomes.end(),
                                        [&](const QString& n) { return n.compare(s.Campo, Qt::CaseInsensitive) == 0; });
        if (!existe) {
            if (exigir)
                throw erros::ErroOperador("Parâmetro {campo} não existe na consulta.", {{"campo", s.Campo}});
            continue;
        }
        q.ParamByName(s.Campo, s.valor);
    }
}

// ---- TFListaPadrao

TFListaPadrao::TFListaPadrao(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FListaPadrao"));
    setWindowTitle(QStringLiteral("FListaPadrao"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    resize(999, 619);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PainelBotoes = new QWidget(this);
    PainelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
    PainelBotoes->setFixedHeight(61);
    BtnNovo = botaoBarra(PainelBotoes, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1"), 8);
    BtnAlterar = botaoBarra(PainelBotoes, "BtnAlterar", QStringLiteral("Alterar"), QStringLiteral("F2"), 65);
    BtnApagar = botaoBarra(PainelBotoes, "BtnApagar", QStringLiteral("Excluir"), QStringLiteral("F3"), 122);
    BtnPesquisa = botaoBarra(PainelBotoes, "BtnPesquisa", QStringLiteral("Pesquisar"), QStringLiteral("F4"), 179);
    BtnHistorico = botaoBarra(PainelBotoes, "BtnHistorico", QStringLiteral("Histórico"), QStringLiteral("F6"), 236);
    BtnRelatorio = botaoBarra(PainelBotoes, "BtnRelatorio", QStringLiteral("Relatório"), QStringLiteral("F7"), 293);
    BtnSuporte = botaoBarra(PainelBotoes, "BtnSuporte", QStringLiteral("Suporte"), QStringLiteral("F8"), 350);
    BtnContato = botaoBarra(PainelBotoes, "BtnContato", QStringLiteral("Contato"), QStringLiteral("F8"), 407);
    BtnSair = botaoBarra(PainelBotoes, "BtnSair", QStringLiteral("Sair"), QStringLiteral("F9"), 464);

    PainelLista = new QWidget(this);
    PainelLista->setObjectName(QStringLiteral("PainelLista"));
    auto* lLista = new QVBoxLayout(PainelLista);
    lLista->setContentsMargins(0, 0, 0, 0);
    DGLista = interno::NovaGradeLista(PainelLista);
    lLista->addWidget(DGLista);

    PainelRodape = new QWidget(this);
    PainelRodape->setObjectName(QStringLiteral("PainelRodape"));
    PainelRodape->setFixedHeight(52);
    BtnPrimeiro = interno::BotaoCadastro(PainelRodape, QStringLiteral("BtnPrimeiro"), QStringLiteral("Primeiro"), {}, 8, 2);
    BtnAnterior = interno::BotaoCadastro(PainelRodape, QStringLiteral("BtnAnterior"), QStringLiteral("Anterior"), {}, 65, 2);
    BtnProximo = interno::BotaoCadastro(PainelRodape, QStringLiteral("BtnProximo"), QStringLiteral("Próximo"), {}, 122, 2);
    BtnUltimo = interno::BotaoCadastro(PainelRodape, QStringLiteral("BtnUltimo"), QStringLiteral("Último"), {}, 179, 2);
    gbOrdenacao = new QGroupBox(QStringLiteral(" Ordenação Personalizada "), PainelRodape);
    gbOrdenacao->setObjectName(QStringLiteral("gbOrdenacao"));
    gbOrdenacao->setGeometry(239, 2, 249, 47);
    dblOrdenacao = interno::NovoLookupOrdenacao(gbOrdenacao, [this] { dblOrdenacao_OnChange(); });
    dblOrdenacao->setGeometry(8, 18, 233, 22);

    StatusBar = new QWidget(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(20);
    StatusBar->setAutoFillBackground(true);
    StatusBar->setStyleSheet(QStringLiteral("#StatusBar { background: white; } QLabel { border-right: 1px solid #c0c0c0; padding-left: 3px; }"));
    auto* lStatus = new QHBoxLayout(StatusBar);
    lStatus->setContentsMargins(0, 0, 0, 0);
    lStatus->setSpacing(0);
    // Widths of the panels for the window title, the record count and the ordering, which
    // PreencheStatusBar fills, and of a narrow right-aligned fourth that it does not touch.
    const int larguras[4] = {300, 200, 200, 50};
    for (int i = 0; i < 4; ++i) {
        m_paineis[size_t(i)] = new QLabel(StatusBar);
        m_paineis[size_t(i)]->setFixedWidth(larguras[i]);
        lStatus->addWidget(m_paineis[size_t(i)]);
    }
    m_paineis[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lStatus->addStretch(1);

    layout->addWidget(PainelBotoes);
    layout->addWidget(PainelLista, 1);
    layout->addWidget(PainelRodape);
    layout->addWidget(StatusBar);

    PopupLayout = new QMenu(this);
    PopupLayout->setObjectName(QStringLiteral("PopupLayout"));
    PopupLayout->addAction(QStringLiteral("Coluna"), this, [this] { EditarLayoutdaGrida1Click(); })
        ->setObjectName(QStringLiteral("EditarLayoutdaGrida1"));
    PopupLayout->addAction(QStringLiteral("Ordenação"), this, [this] { Ordenao1Click(); })
        ->setObjectName(QStringLiteral("Ordenao1"));

    connect(BtnNovo, &QToolButton::clicked, this, [this] { BtnNovoClick(); });
    connect(BtnAlterar, &QToolButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnApagar, &QToolButton::clicked, this, [this] { BtnApagarClick(); });
    connect(BtnPesquisa, &QToolButton::clicked, this, [this] { BtnPesquisaClick(); });
    connect(BtnHistorico, &QToolButton::clicked, this, [this] { BtnHistoricoClick(); });
    connect(BtnRelatorio, &QToolButton::clicked, this, [this] { BtnRelatorioClick(); });
    connect(BtnSuporte, &QToolButton::clicked, this, [this] { BtnSuporteClick(); });
    connect(BtnContato, &QToolButton::clicked, this, [this] { BtnContatoClick(); });
    connect(BtnSair, &QToolButton::clicked, this, [this] { BtnSairClick(); });
    // Takes the cursor move as a pointer to member, so the four navigation buttons share the same
    // checks. The dataset is looked up at click time because SetLista may have changed it since,
    // and the focus is taken away before the cursor moves.
    const auto mover = [this](void (dados::ConjuntoDados::*f)()) {
        TirarFoco();
        if (dados::ConjuntoDados* ds = DGLista->Dados(); ds && ds->Active())
            (ds->*f)();
    };
    connect(BtnPrimeiro, &QToolButton::clicked, this, [mover] { mover(&dados::ConjuntoDados::First); });
    connect(BtnAnterior, &QToolButton::clicked, this, [mover] { mover(&dados::ConjuntoDados::Prior); });
    connect(BtnProximo, &QToolButton::clicked, this, [mover] { mover(&dados::ConjuntoDados::Next); });
    connect(BtnUltimo, &QToolButton::clicked, this, [mover] { mover(&dados::ConjuntoDados::Last); });
    // Goes through the button, so a double click reaches the subclass's BtnAlterarClick and does
    // nothing while the button is disabled.
    DGLista->_OnDblClick = [this] { BtnAlterar->click(); };
    DGLista->_09DBLookupOrdenacao = dblOrdenacao;
    DGLista->_04DepoisdeOrdenarLista = [this](controles::TColunaDBGridC*) { DGLista_04DepoisdeOrdenarLista(); };
}

TFListaPadrao::~TFListaPadrao()
{
    // Covers a window destroyed without having been closed; FormClose does the same on the usual
    // path.
    RestaurarSql();
    // Deleted by hand because the bar refers to the pager, a member that is destroyed before
    // QWidget gets to delete its children.
    delete BarraPaginacao;
}

// Swaps the list query. The former query gets its SQL back first, while the pager still points to
// it. A null list, or one without paging, takes the bar and the pager down; otherwise they are
// created on first use and kept for later lists.
void TFListaPadrao::SetLista(dados::Consulta* lista, bool paginar)
{
    RestaurarSql();
    m_lista = lista;
    m_listaViva = lista;
    DGLista->SetDataSource(lista);
    // Created once, on the connection of the first list, and kept when the list changes.
    if (lista && !m_ordenacoes) {
        m_ordenacoes = std::make_unique<dados::Consulta>(lista->conexao());
        dblOrdenacao->SetListSource(m_ordenacoes.get());
    }
    if (!paginar || !lista) {
        // The bar goes before the pager it refers to.
        delete BarraPaginacao;
        BarraPaginacao = nullptr;
        m_paginacao.reset();
        return;
    }
    if (!m_paginacao) {
        m_paginacao = std::make_unique<orm::TPaginacao>();
        // Reads m_lista and Parametros when the pager calls it, so it follows later changes of
        // both. The false makes it pass over parameters the query does not have.
        m_paginacao->PreencherParametros = [this] {
            if (m_lista)
                AplicarParametros(*m_lista, Parametros, false);
        };
        m_paginacao->DepoisAbrirLista = [this] { PreencheStatusBar(); };
        BarraPaginacao = new controles::TBarraPaginacaoC(*m_paginacao, this);
        BarraPaginacao->setObjectName(QStringLiteral("BarraPaginacao"));
        // Index 2 puts the bar between the grid and the footer: the layout already holds the
        // buttons at 0, the list at 1, the footer at 2 and the status bar at 3.
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, BarraPaginacao);
    }
    m_paginacao->SetQuery(lista);
    // The text the query holds now becomes the one to restore later, so it must not be a paged
    // version. Setting the same query again works because RestaurarSql ran at the top.
    m_paginacao->SqlOriginal = lista->SQL();
    m_paginacao->PaginaAtual = 1;
    DGLista->_Paginacao = m_paginacao.get();
}

// The pager rewrote the query's SQL; the module's query outlives the window.
void TFListaPadrao::RestaurarSql()
{
    // Acts just when the pager still works on the query this window was given and that query still
    // exists. A window without paging has not changed the SQL and needs nothing.
    if (m_paginacao && m_listaViva && m_paginacao->Query() == m_listaViva.data())
        m_paginacao->RestoreSqlQuery();
}

// Reads the page in view again and goes back to the row the cursor was on. The key is taken before
// AbrirLista, because the reload replaces the rows. The result of Locate is not checked, so a row
// that has left the page raises no error. Without a pager just the status bar is refreshed.
void TFListaPadrao::RecarregarPagina(const QString& campoChave)
{
    try {
        if (m_paginacao && m_lista) {
            QVariant chave;
            if (m_lista->Active() && !m_lista->IsEmpty())
                if (const dados::Campo* c = m_lista->FindField(campoChave))
                    chave = c->Value();
            m_paginacao->AbrirLista();
            // When the last row of page 5 is deleted the total falls to 4, and page 4 is opened
            // instead. With a total of 0 there is no page to go to and no jump is made.
            if (m_paginacao->PaginaTotal() > 0 && m_paginacao->PaginaAtual > m_paginacao->PaginaTotal())
                m_paginacao->IrPara(m_paginacao->PaginaTotal());
            if (chave.isValid())
                m_lista->Locate(campoChave, chave);
        }
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("IniciaLista"), e);
    }
    PreencheStatusBar();
}

// `painel` runs from 0 to 3, in the order of the widths in the constructor.
QString TFListaPadrao::PainelStatus(int painel) const { return m_paineis.at(size_t(painel))->text(); }

// Loads the list when the window is shown and again on F5. With a pager the parameters go in
// through its PreencherParametros callback; without one they are applied here, before Refresh on
// an open query or Open on a closed one. Failures, a missing query included, are logged and the
// window stays usable for another try.
void TFListaPadrao::IniciaLista()
{
    try {
        if (!m_lista)
            throw erros::ErroOperador("A lista não tem consulta.");
        if (m_paginacao) {
            // The page in view again (the last one when rows went away).
            m_paginacao->AbrirLista();
            if (m_paginacao->PaginaTotal() > 0 && m_paginacao->PaginaAtual > m_paginacao->PaginaTotal())
                m_paginacao->IrPara(m_paginacao->PaginaTotal());
        } else {
            AplicarParametros(*m_lista, Parametros, false);
            if (m_lista->Active())
                m_lista->Refresh();
            else
                m_lista->Open();
        }
        // m_ordenacoes can be dereferenced here because SetLista creates it along with the first
        // list, and a null m_lista was refused above.
        interno::MostrarOrdenacao(
            dblOrdenacao, CarregarOrdenacao(m_lista->conexao(), Modulo, *m_ordenacoes, *DGLista, CodigoUltimaOrdenacao));
        PreencheStatusBar();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("IniciaLista"), e);
    }
}

// Called after a load, an ordering or a page change. The title is written before the dataset is
// checked, so it shows even while the grid has no data.
void TFListaPadrao::PreencheStatusBar()
{
    try {
        m_paineis[0]->setText(windowTitle());
        dados::ConjuntoDados* ds = DGLista->Dados();
        if (!ds)
            return;
        if (m_paginacao) {
            // With a pager the count comes from its own total and not from the dataset, which
            // holds just the page that was read.
            m_paineis[1]->setText(QStringLiteral("Registros : ") + QString::number(m_paginacao->TotalRegistros()));
            m_paineis[2]->setText(TextoStatusOrdenacaoPaginada(*ds, m_paginacao->CampoOrdenacao,
                                                               CodigoUltimaOrdenacao, m_paineis[2]->text()));
            return;
        }
        m_paineis[1]->setText(TextoStatusRegistros(*ds));
        m_paineis[2]->setText(TextoStatusOrdenacao(*ds, CodigoUltimaOrdenacao, m_paineis[2]->text()));
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("PreencheStatusBar"), e);
    }
}

// Ordering from the grid replaces the saved ordering in use, so its code goes back to 0 before the
// status text is built from it.
void TFListaPadrao::DGLista_04DepoisdeOrdenarLista()
{
    CodigoUltimaOrdenacao = 0;
    PreencheStatusBar();
}

void TFListaPadrao::EditarLayoutdaGrida1Click()
{
    try {
        EditarLayoutGrid(Modulo, *DGLista, this);
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("EditarLayoutdaGrida1Click"), e);
    }
}

void TFListaPadrao::Ordenao1Click()
{
    try {
        // Without a provider of saved orderings there is no window to open, and the lookup is
        // simply loaded again. The reload comes after the call so that changes made there show up.
        if (IOrdenacoesSalvas* s = OrdenacoesSalvas())
            s->ChamaListaOrdenacao(Modulo, gradeImpressao(DGLista));
        if (m_lista)
            interno::MostrarOrdenacao(
                dblOrdenacao, CarregarOrdenacao(m_lista->conexao(), Modulo, *m_ordenacoes, *DGLista, CodigoUltimaOrdenacao));
        PreencheStatusBar();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("Ordenao1Click"), e);
    }
}

void TFListaPadrao::dblOrdenacao_OnChange()
{
    try {
        // The lookup exists from the constructor on, so a change can arrive before SetLista has
        // supplied a list.
        if (!m_lista || !m_ordenacoes)
            return;
        interno::AplicarOrdenacaoEscolhida(dblOrdenacao, *m_ordenacoes, *m_lista, *DGLista, CodigoUltimaOrdenacao);
        PreencheStatusBar();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("dblOrdenacao_OnChange"), e);
    }
}

void TFListaPadrao::TirarFoco() { interno::TirarFoco(this); }

// The layout goes first, because IniciaLista works with CodigoUltimaOrdenacao, which is also
// handed to CarregarLayout.
void TFListaPadrao::FormShow()
{
    interno::CarregarLayout(this, m_lista, DGLista, CodigoUltimaOrdenacao);
    IniciaLista();
}

// The layout is saved while the query is as the operator left it; after that the module gets its
// query back with its own SQL.
void TFListaPadrao::FormClose()
{
    interno::SalvarLayout(this, m_lista, DGLista, CodigoUltimaOrdenacao);
    RestaurarSql();
}

// This and the next four are the base step of their buttons: an override calls it first and then
// does its own work, so the focus has left the current control before a record is touched.
void TFListaPadrao::BtnNovoClick() { TirarFoco(); }
void TFListaPadrao::BtnAlterarClick() { TirarFoco(); }
void TFListaPadrao::BtnApagarClick() { TirarFoco(); }
void TFListaPadrao::BtnPesquisaClick() { TirarFoco(); }
void TFListaPadrao::BtnHistoricoClick() { TirarFoco(); }
// Does nothing when no report provider is available. The report is offered the columns now
// visible, not all of the query's fields.
void TFListaPadrao::BtnRelatorioClick()
{
    if (IRelatoriosLista* r = RelatoriosLista())
        r->ChamaListaRelatorio(Modulo, gradeImpressao(DGLista));
}
void TFListaPadrao::BtnSuporteClick()
{
    TirarFoco();
    AbrirSuporteRemoto();
}
void TFListaPadrao::BtnContatoClick()
{
    if (ISugestao* s = Sugestao())
        s->AbrirSugestao();
}
void TFListaPadrao::BtnSairClick()
{
    // close() leads to closeEvent, and so to FormClose, which saves the layout.
    TirarFoco();
    close();
}

// Spontaneous events, such as restoring a minimised window, do not reload. A window hidden and
// shown again by the program does run FormShow once more.
void TFListaPadrao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

// Hiding the window does not come through here, so hide() alone saves no layout and leaves the
// paged SQL in place.
void TFListaPadrao::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

// F5 reloads directly; the other keys act through their buttons, so a subclass that hides a button
// switches its key off too. The key of a hidden button goes on to QWidget, whereas a key whose
// action throws is logged and goes no further.
void TFListaPadrao::keyPressEvent(QKeyEvent* e)
{
    try {
        switch (e->key()) {
        case Qt::Key_F5: IniciaLista(); return;
        case Qt::Key_F1: if (clicarSeVisivel(BtnNovo, this)) return; break;
        case Qt::Key_F2: if (clicarSeVisivel(BtnAlterar, this)) return; break;
        case Qt::Key_F3: if (clicarSeVisivel(BtnApagar, this)) return; break;
        case Qt::Key_F4: if (clicarSeVisivel(BtnPesquisa, this)) return; break;
        case Qt::Key_F6: if (clicarSeVisivel(BtnHistorico, this)) return; break;
        case Qt::Key_F7: if (clicarSeVisivel(BtnRelatorio, this)) return; break;
        case Qt::Key_F8: if (clicarSeVisivel(BtnSuporte, this)) return; break;
        case Qt::Key_F9: if (clicarSeVisivel(BtnSair, this)) return; break;
        default: break;
        }
    } catch (const std::exception& ex) {
        registrar(QStringLiteral("TFListaPadrao"), QStringLiteral("FormKeyDown"), ex);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFListaPadrao::contextMenuEvent(QContextMenuEvent* e)
{
    // popup() returns at once, unlike exec(); the menu belongs to the window and so remains alive
    // while it is open.
    PopupLayout->popup(e->globalPos());
}

// ---- TFListaBasicoPadrao

TFListaBasicoPadrao::TFListaBasicoPadrao(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FListaBasicoPadrao"));
    setWindowTitle(QStringLiteral("FListaBasicoPadrao"));
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PainelBotoes = new QWidget(this);
    PainelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
    PainelBotoes->setFixedHeight(63);
    BtnNovo = botaoBarra(PainelBotoes, "BtnNovo", QStringLiteral("Novo"), QStringLiteral("F1"), 8);
    BtnAlterar = botaoBarra(PainelBotoes, "BtnAlterar", QStringLiteral("Alterar"), QStringLiteral("F2"), 65);
    BtnApagar = botaoBarra(PainelBotoes, "BtnApagar", QStringLiteral("Excluir"), QStringLiteral("F3"), 122);
    PainelLista = new QWidget(this);
    PainelLista->setObjectName(QStringLiteral("PainelLista"));
    auto* lLista = new QVBoxLayout(PainelLista);
    lLista->setContentsMargins(0, 0, 0, 0);
    DGLista = interno::NovaGradeLista(PainelLista);
    lLista->addWidget(DGLista);
    layout->addWidget(PainelBotoes);
    layout->addWidget(PainelLista, 1);
    connect(BtnNovo, &QToolButton::clicked, this, [this] { BtnNovoClick(); });
    connect(BtnAlterar, &QToolButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnApagar, &QToolButton::clicked, this, [this] { BtnApagarClick(); });
    DGLista->_OnDblClick = [this] { BtnAlterar->click(); };
}

// There is no pager in this window, so the query's SQL is left as it is and nothing has to be
// restored later.
void TFListaBasicoPadrao::SetLista(dados::Consulta* lista)
{
    m_lista = lista;
    DGLista->SetDataSource(lista);
}

// Closes and opens again rather than refreshing, so that the rows are fetched for the parent's
// present code. CampoPai names the query parameter and CodigoPai gives its value; both must be set
// before the window is shown, because FormShow ends here. If opening fails the error is logged and
// the list stays closed.
void TFListaBasicoPadrao::IniciaLista()
{
    try {
        if (!m_lista)
            throw erros::ErroOperador("A lista não tem consulta.");
        m_lista->Close();
        m_lista->ParamByName(CampoPai, CodigoPai);
        m_lista->Open();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("TFListaBasicoPadrao"), QStringLiteral("IniciaLista"), e);
    }
}

void TFListaBasicoPadrao::TirarFoco() { interno::TirarFoco(this); }

void TFListaBasicoPadrao::FormShow()
{
    interno::CarregarLayout(this, m_lista, DGLista, CodigoUltimaOrdenacao);
    IniciaLista();
}

// Saves the layout and leaves the query open with the rows it has.
void TFListaBasicoPadrao::FormClose() { interno::SalvarLayout(this, m_lista, DGLista, CodigoUltimaOrdenacao); }

void TFListaBasicoPadrao::BtnNovoClick() { TirarFoco(); }
void TFListaBasicoPadrao::BtnAlterarClick() { TirarFoco(); }
void TFListaBasicoPadrao::BtnApagarClick() { TirarFoco(); }

// As in the full list, events from the window system are passed over, so restoring a minimised
// window does not query again.
void TFListaBasicoPadrao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TFListaBasicoPadrao::closeEvent(QCloseEvent* e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TFListaBasicoPadrao::keyPressEvent(QKeyEvent* e)
{
    try {
        // The child list's keys work whether or not the subclass shows the button.
        switch (e->key()) {
        case Qt::Key_F5: IniciaLista(); return;
        // These call the handlers and not click(), so a disabled button does not stop the key
        // either; the double click on the grid goes through the button and does depend on its
        // state.
        case Qt::Key_F1: BtnNovoClick(); return;
        case Qt::Key_F2: BtnAlterarClick(); return;
        case Qt::Key_F3: BtnApagarClick(); return;
        default: break;
        }
    } catch (const std::exception& ex) {
        registrar(QStringLiteral("TFListaBasicoPadrao"), QStringLiteral("FormKeyDown"), ex);
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace mesalto::cadastro
