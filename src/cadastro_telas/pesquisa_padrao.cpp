/*
 * Runs a search dialog over a query lent by the caller and hands back the chosen record in codigo
 * and ValorCampo. SetPesquisa must come before the window is shown: the show loads the layout,
 * keeps the query's SQL and opens the query. The tabs then narrow the same query, by text on the
 * ordered column, by text over the visible columns, or by typed filters gathered in m_filtros.
 * Confirming reads the current row and accepts; done() then runs the closing step once, which
 * saves the layout, removes the filters and conditions and closes the query. Most handlers catch
 * exceptions and log them, so a failure leaves the window usable.
 */
#include "cadastro_telas/pesquisa_padrao.h"
#include "plataforma/nucleo/frase_operador.h"

#include "cadastro_telas/botao_p.h"
#include "cadastro_telas/editar_lista.h"
#include "cadastro_telas/filtro_dialogo.h"
#include "cadastro_telas/telas_p.h"

#include "cadastro/historico.h"
#include "cadastro/interfaces.h"
#include "cadastro/pesquisa.h"
#include "cadastro/regras.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/log.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mesalto::cadastro {

namespace {

// The class name in the log entry is fixed, so an error raised in a subclass's query is also
// logged under TFPesquisaPadrao; `rotina` tells the handlers apart.
void registrar(const QString& rotina, const std::exception& e)
{
    shell::GravarLogErro(QStringLiteral("TFPesquisaPadrao"), {}, rotina, e, 1);
}

// The label belongs to `pai`, so callers that need no pointer may drop the result.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura = 300)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setGeometry(x, y, largura, 16);
    return l;
}

// The caption also chooses the icon through GlifoCadastro, so changing the text can change the
// glyph.
QToolButton* botaoPlano(QWidget* pai, const char* nome, const QString& texto, int x, int y)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setIcon(interno::GlifoCadastro(texto));
    b->setIconSize(QSize(14, 14));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setGeometry(x, y, 80, 20);
    return b;
}

// Qt gives the main Return key and the keypad Enter different codes; both count here.
bool ehEnter(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

} // namespace

TFPesquisaPadrao::TFPesquisaPadrao(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FPesquisaPadrao"));
    setWindowTitle(QStringLiteral("FPesquisaPadrao"));
    // CustomizeWindowHint turns off the default title bar hints, so just the ones listed remain: a
    // title and a close button.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    resize(917, 482);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* l2 = new QVBoxLayout(Panel2);
    l2->setContentsMargins(0, 0, 0, 0);
    DGLista = interno::NovaGradeLista(Panel2);
    l2->addWidget(DGLista);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(88);
    PcTipoPesquisa = new QTabWidget(Panel1);
    PcTipoPesquisa->setObjectName(QStringLiteral("PcTipoPesquisa"));
    // The tabs end at x = 600 (2 + 598) and the first button starts at 605. These positions are
    // absolute, so widening the tabs means moving the buttons.
    PcTipoPesquisa->setGeometry(2, 1, 598, 86);

    // The pages are made without a parent; addTab below gives them to the tab widget, which then
    // owns them.
    TabPesquisaSimples = new QWidget;
    TabPesquisaSimples->setObjectName(QStringLiteral("TabPesquisaSimples"));
    lbPesquisaSimples = rotulo(TabPesquisaSimples, "lbPesquisaSimples", QStringLiteral("Pesquisas Simples"), 6, 2, 574);
    edtPesquisaSimples = new QLineEdit(TabPesquisaSimples);
    edtPesquisaSimples->setObjectName(QStringLiteral("edtPesquisaSimples"));
    edtPesquisaSimples->setGeometry(6, 19, 574, 21);
    rotulo(TabPesquisaSimples, "Label5", QStringLiteral("* Selecione a coluna a ser pesquisada."), 6, 42);

    TabPesquisaAvancada = new QWidget;
    TabPesquisaAvancada->setObjectName(QStringLiteral("TabPesquisaAvancada"));
    rotulo(TabPesquisaAvancada, "Label1", QStringLiteral("Pesquisas Avançada"), 6, 2);
    edtPesquisaAvancada = new QLineEdit(TabPesquisaAvancada);
    edtPesquisaAvancada->setObjectName(QStringLiteral("edtPesquisaAvancada"));
    edtPesquisaAvancada->setGeometry(6, 19, 338, 21);
    rotulo(TabPesquisaAvancada, "Label2", QStringLiteral("Ordenação Personalizada"), 352, 2, 220);
    dblOrdenacao = interno::NovoLookupOrdenacao(TabPesquisaAvancada, [this] { dblOrdenacao_OnChange(); });
    dblOrdenacao->setGeometry(352, 19, 228, 21);
    rotulo(TabPesquisaAvancada, "Label6",
           QStringLiteral("* Digite a informação a ser pesquisada em todos os campos e aperte ENTER."), 6, 42, 574);

    TabFiltro = new QWidget;
    TabFiltro->setObjectName(QStringLiteral("TabFiltro"));
    rotulo(TabFiltro, "Label3", QStringLiteral("Colunas"), 6, 2, 120);
    DBLookupComboBoxC1 = new controles::TDBLookupComboBoxC(TabFiltro);
    DBLookupComboBoxC1->setObjectName(QStringLiteral("DBLookupComboBoxC1"));
    // The names `campo` and `caption` must match the fields of m_colunas, which
    // btnAdicionarFiltroClick reads back together with `tipo`.
    DBLookupComboBoxC1->SetKeyField(QStringLiteral("campo"));
    DBLookupComboBoxC1->SetListField(QStringLiteral("caption"));
    DBLookupComboBoxC1->setGeometry(6, 19, 180, 21);
    // Both buttons stay inside the page, one under the other.
    btnAdicionarFiltro = botaoPlano(TabFiltro, "btnAdicionarFiltro", QStringLiteral("Adicionar "), 190, 16);
    // The button above starts at y = 16 and is 20 high, so its last row is 35; y = 37 clears it by
    // one pixel.
    btnLimparFiltro = botaoPlano(TabFiltro, "btnLimparFiltro", QStringLiteral("Limpar "), 190, 37);
    rotulo(TabFiltro, "Label4", QStringLiteral("Filtros Aplicados"), 280, 2, 200);
    mFiltroAplicado = new QPlainTextEdit(TabFiltro);
    mFiltroAplicado->setObjectName(QStringLiteral("mFiltroAplicado"));
    mFiltroAplicado->setReadOnly(true);
    mFiltroAplicado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mFiltroAplicado->setGeometry(280, 19, 300, 38);

    PcTipoPesquisa->addTab(TabPesquisaSimples, QStringLiteral("Simples"));
    PcTipoPesquisa->addTab(TabPesquisaAvancada, QStringLiteral("Avançada"));
    PcTipoPesquisa->addTab(TabFiltro, QStringLiteral("Filtro"));

    BtnPesquisar = interno::BotaoCadastro(Panel1, QStringLiteral("BtnPesquisar"), QStringLiteral("Pesquisar"), QStringLiteral("F4"), 605, 20);
    BtnConfirma = interno::BotaoCadastro(Panel1, QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"), QStringLiteral("F9"), 662, 20);
    BtnAlterar = interno::BotaoCadastro(Panel1, QStringLiteral("BtnAlterar"), QStringLiteral("Alterar"), QStringLiteral("F1"), 719, 20);
    BtnNovo = interno::BotaoCadastro(Panel1, QStringLiteral("BtnNovo"), QStringLiteral("Novo"), QStringLiteral("F1"), 776, 20);
    BtnImprimir = interno::BotaoCadastro(Panel1, QStringLiteral("BtnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("F1"), 833, 20);

    // The stretch of 1 gives the grid the height left over by Panel1, which stays at 88.
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Colunas"), this, [this] { EditarLista1Click(); })
        ->setObjectName(QStringLiteral("EditarLista1"));
    PopupMenu1->addAction(QStringLiteral("Ordenação"), this, [this] { Ordenao1Click(); })
        ->setObjectName(QStringLiteral("Ordenao1"));

    m_colunas = std::make_unique<dados::ConjuntoDados>();
    DBLookupComboBoxC1->SetListSource(m_colunas.get());

    connect(BtnPesquisar, &QToolButton::clicked, this, [this] { BtnPesquisarClick(); });
    connect(BtnConfirma, &QToolButton::clicked, this, [this] { BtnConfirmaClick(); });
    connect(BtnAlterar, &QToolButton::clicked, this, [this] { BtnAlterarClick(); });
    connect(BtnNovo, &QToolButton::clicked, this, [this] { BtnNovoClick(); });
    connect(BtnImprimir, &QToolButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btnAdicionarFiltro, &QToolButton::clicked, this, [this] { btnAdicionarFiltroClick(); });
    connect(btnLimparFiltro, &QToolButton::clicked, this, [this] { btnLimparFiltroClick(); });
    // Connected after the pages were added, because adding the first page already emits
    // currentChanged. m_preenchendo silences this handler and the next one while FormShow resets
    // the tabs and fields.
    connect(PcTipoPesquisa, &QTabWidget::currentChanged, this, [this] {
        if (!m_preenchendo)
            PcTipoPesquisaChange();
    });
    // The simple search runs at each change of the text, with no Enter needed. The advanced field
    // has no such connection and waits for Enter or the search button.
    connect(edtPesquisaSimples, &QLineEdit::textChanged, this, [this] {
        if (!m_preenchendo)
            pesquisar(ModoPesquisa::Simples);
    });
    edtPesquisaSimples->installEventFilter(this);
    edtPesquisaAvancada->installEventFilter(this);
    // Grid actions go through click(), so a disabled button also blocks its Enter or double-click
    // shortcut.
    DGLista->_OnEnter = [this] { BtnConfirma->click(); };
    DGLista->_OnDblClick = [this] { BtnAlterar->click(); };
    DGLista->_09DBLookupOrdenacao = dblOrdenacao;
    // A title click replaces the saved ordering, so its code goes back to 0 before the layout is
    // saved on close, and the label is brought in line with the new order.
    DGLista->_04DepoisdeOrdenarLista = [this](controles::TColunaDBGridC*) {
        CodigoUltimaOrdenacao = 0;
        MudaLabelPesquisar();
    };
}

// Defaulted here, where the dataset types held by the unique_ptr members are complete and can be
// deleted.
TFPesquisaPadrao::~TFPesquisaPadrao() = default;

// The query stays the caller's and must outlive its use here. The saved orderings query is made
// once, on the connection of the first non-null query; later calls keep it. After that, a non-null
// m_pesquisa implies a non-null m_ordenacoes, which IniciaLista and Ordenao1Click rely on when
// they dereference it.
void TFPesquisaPadrao::SetPesquisa(dados::Consulta* q)
{
    m_pesquisa = q;
    DGLista->SetDataSource(q);
    if (q && !m_ordenacoes) {
        m_ordenacoes = std::make_unique<dados::Consulta>(q->conexao());
        dblOrdenacao->SetListSource(m_ordenacoes.get());
    }
}

// Reopens the query from a known state: closed, without the search filter and with the caller's
// parameters set before Open. Parameters are strict here, so a filled slot the query lacks throws;
// the error is logged, the query stays closed and pesquisar() then does nothing.
void TFPesquisaPadrao::IniciaLista()
{
    try {
        if (!m_pesquisa)
            throw erros::ErroOperador("A pesquisa não tem consulta.");
        m_pesquisa->Close();
        m_pesquisa->RemoverFiltro(DonoFiltroPesquisa);
        AplicarParametros(*m_pesquisa, Parametros, true);
        m_pesquisa->Open();
        interno::MostrarOrdenacao(
            dblOrdenacao, CarregarOrdenacao(m_pesquisa->conexao(), Modulo, *m_ordenacoes, *DGLista, CodigoUltimaOrdenacao));
    } catch (const std::exception& e) {
        registrar(QStringLiteral("IniciaLista"), e);
    }
}

// Orders the query by the first column whose title is bold or ends in an arrow. The down arrow
// means ascending and the up arrow descending; bold without an arrow counts as ascending. For a
// column on field NOME whose title ends in the up arrow, the index becomes "NOME DESC". Returns
// false when no column is marked.
bool TFPesquisaPadrao::AplicaOrdenacaoDoTitulo()
{
    if (!m_pesquisa)
        return false;
    for (int i = 0; i < DGLista->Colunas(); ++i) {
        const QString titulo = DGLista->TituloDaColuna(i);
        const bool crescente = titulo.endsWith(QStringLiteral("↓"));
        const bool decrescente = titulo.endsWith(QStringLiteral("↑"));
        if (!DGLista->TituloNegrito(i) && !crescente && !decrescente)
            continue;
        const QString campo = DGLista->CampoDaColuna(i);
        // The first marked column decides: if its field is blank or not in the query, the later
        // columns are not tried.
        if (campo.isEmpty() || !m_pesquisa->FindField(campo))
            return false;
        m_pesquisa->SetIndexFieldNames(campo + (decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
        return true;
    }
    return false;
}

// Refreshes the label of the simple page, and only while that page is showing.
void TFPesquisaPadrao::MudaLabelPesquisar()
{
    try {
        if (PcTipoPesquisa->currentWidget() != TabPesquisaSimples || !m_pesquisa)
            return;
        // With no order set, one is taken from the grid's titles. If that gives none either, the
        // label keeps its text.
        if (m_pesquisa->IndexFieldNames().trimmed().isEmpty()) {
            AplicaOrdenacaoDoTitulo();
            if (m_pesquisa->IndexFieldNames().trimmed().isEmpty())
                return;
        }
        lbPesquisaSimples->setText(RotuloPesquisaSimples(*m_pesquisa));
    } catch (const std::exception& e) {
        registrar(QStringLiteral("MudaLabelPesquisar"), e);
    }
}

// Does nothing while the query is missing or closed, so typing after a failed open is harmless to
// the query. The visible columns are read at each call, so a column shown or hidden later counts
// from the next search on.
void TFPesquisaPadrao::pesquisar(ModoPesquisa modo)
{
    if (!m_pesquisa || !m_pesquisa->Active())
        return;
    const QString texto = modo == ModoPesquisa::Simples ? edtPesquisaSimples->text() : edtPesquisaAvancada->text();
    PesquisaFiltrarLista(*m_pesquisa, DGLista->ColunasVisiveis(), texto, modo);
}

void TFPesquisaPadrao::TirarFoco() { interno::TirarFoco(this); }

// Prepares each showing. The layout is loaded before IniciaLista, because both work with
// CodigoUltimaOrdenacao, and the label comes last because it needs the open, ordered query.
// Clearing m_fechado lets done() run FormClose again for this showing.
void TFPesquisaPadrao::FormShow()
{
    try {
        m_fechado = false;
        interno::CarregarLayout(this, m_pesquisa, DGLista, CodigoUltimaOrdenacao);
        // Zero means nothing chosen, so closing the window without confirming does not return the
        // code of an earlier search.
        codigo = 0;
        m_preenchendo = true;
        PcTipoPesquisa->setCurrentWidget(TabPesquisaSimples);
        edtPesquisaSimples->clear();
        edtPesquisaAvancada->clear();
        m_preenchendo = false;
        edtPesquisaSimples->setFocus();
        // Taken before the operator can add a typed filter: this text is what FormClose puts back.
        SqlOriginal = m_pesquisa ? m_pesquisa->SQL() : QString();
        mFiltroAplicado->clear();
        IniciaLista();
        resize(917, 482);
        MudaLabelPesquisar();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("FormShow"), e);
    }
}

// Gives the query back closed and without this window's filters and conditions. It runs from
// done(), before the dialog hides.
void TFPesquisaPadrao::FormClose()
{
    if (!m_pesquisa)
        return;
    interno::SalvarLayout(this, m_pesquisa, DGLista, CodigoUltimaOrdenacao);
    try {
        // The filter is dropped before the counts are compared. With 50 records on both sides the
        // calling list is left alone; 51 here against 50 there, as after a new record, refreshes
        // it.
        m_pesquisa->RemoverFiltro(DonoFiltroPesquisa);
        if (ListaChamada && ListaChamada->Active() && ListaChamada->RecordCount() != m_pesquisa->RecordCount())
            ListaChamada->Refresh();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("FormClose"), e);
    }
    // The typed filters were bound conditions: dropping them gives the query back as it came.
    m_pesquisa->Close();
    m_pesquisa->LimparCondicoes();
    // SQL is set again only when it changed, and an empty SqlOriginal never overwrites the query.
    if (!SqlOriginal.isEmpty() && m_pesquisa->SQL() != SqlOriginal)
        m_pesquisa->SetSQL(SqlOriginal);
    // The conditions are gone from the query, so the list of applied filters must start empty too,
    // or the next showing would list filters that are not in force.
    m_filtros = FiltrosAplicados();
}

// Accepts even when the list is closed or empty, with codigo at 0, so callers must test codigo and
// not just the dialog result. If reading a field throws, accept() is not reached and the window
// stays open.
void TFPesquisaPadrao::BtnConfirmaClick()
{
    TirarFoco();
    try {
        ValorCampo.clear();
        if (!m_pesquisa || !m_pesquisa->Active() || m_pesquisa->IsEmpty())
            codigo = 0;
        else {
            // Both values are read before accept(), which goes through done() and FormClose and
            // closes the query.
            codigo = int(m_pesquisa->FieldByName(CampoCodigo).AsInteger());
            if (!Campo.isEmpty())
                ValorCampo = m_pesquisa->FieldByName(Campo).AsString();
        }
        accept();
    } catch (const std::exception& e) {
        registrar(QStringLiteral("BtnConfirmaClick"), e);
    }
}

// On the filter page no text search runs, as filters take effect when added; the button then just
// moves the focus to the grid.
void TFPesquisaPadrao::BtnPesquisarClick()
{
    TirarFoco();
    if (PcTipoPesquisa->currentWidget() == TabPesquisaSimples)
        pesquisar(ModoPesquisa::Simples);
    else if (PcTipoPesquisa->currentWidget() == TabPesquisaAvancada)
        pesquisar(ModoPesquisa::Avancada);
    DGLista->setFocus();
}

void TFPesquisaPadrao::BtnImprimirClick()
{
    TirarFoco();
    // Without a registered report service the button does nothing more.
    if (IRelatoriosLista* r = RelatoriosLista()) {
        // the paper takes the grid's columns as the operator sees them
        GradeImpressao g{m_pesquisa, {}, {}, {}, DGLista->font().family(), DGLista->TamanhoFonte()};
        // The three lists run in parallel, one entry for each visible column. The width is looked
        // up by c->Indice and not by list position: with columns 0, 1, 2 and 1 hidden, the second
        // entry takes the width of grid column 2.
        for (const controles::TColunaDBGridC* c : DGLista->Columns()) {
            if (!c->Visivel) continue;
            g.Colunas << c->FieldName;
            g.Titulos << c->Caption;
            g.Larguras.push_back(DGLista->columnWidth(c->Indice));
        }
        r->ImprimirGrade(Modulo, g, edtPesquisaSimples->text() + edtPesquisaAvancada->text(),
                         mFiltroAplicado->toPlainText());
    }
}

// Needs m_colunas already filled. With no columns the key becomes null, which
// btnAdicionarFiltroClick treats as nothing to add.
void TFPesquisaPadrao::preencherColunas()
{
    // The first column (by caption) is the one offered.
    m_colunas->First();
    DBLookupComboBoxC1->SetKeyValue(m_colunas->IsEmpty() ? QVariant()
                                                         : m_colunas->FieldByName(QStringLiteral("campo")).Value());
}

void TFPesquisaPadrao::PcTipoPesquisaChange()
{
    try {
        QWidget* pagina = PcTipoPesquisa->currentWidget();
        if (pagina == TabPesquisaSimples) {
            // m_preenchendo is off here, so clearing a field that held text fires textChanged and
            // runs the simple search with an empty text.
            edtPesquisaSimples->clear();
            edtPesquisaSimples->setFocus();
            MudaLabelPesquisar();
        } else if (pagina == TabPesquisaAvancada) {
            edtPesquisaAvancada->clear();
            edtPesquisaAvancada->setFocus();
        } else if (m_pesquisa) {
            // Rebuilt on each entry to the page, so the columns offered follow the ones visible in
            // the grid now.
            MontarCamposPesquisa(*m_pesquisa, DGLista->ColunasVisiveis(), *m_colunas);
            preencherColunas();
        }
    } catch (const std::exception& e) {
        registrar(QStringLiteral("PcTipoPesquisaChange"), e);
    }
}

// Adds one filter result to the query through m_filtros. The memo is rewritten from m_filtros even
// after an error, so it shows what the list really holds and not what was asked for.
void TFPesquisaPadrao::AdicionarResultadoFiltro(const ResultadoFiltro& r)
{
    if (!m_pesquisa)
        return;
    try {
        m_filtros.Adicionar(*m_pesquisa, r);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("AdicionarFiltro"),
                             e, 1);
    }
    mFiltroAplicado->setPlainText(m_filtros.Memo());
}

void TFPesquisaPadrao::btnAdicionarFiltroClick()
{
    TirarFoco();
    const QVariant chave = DBLookupComboBoxC1->KeyValue();
    // The tests run in order: a blank key or a closed column list stops before Locate. Locate also
    // moves m_colunas to the chosen column, and the field reads below depend on that row.
    if (!m_pesquisa || chave.toString().isEmpty() || !m_colunas->Active() ||
        !m_colunas->Locate(QStringLiteral("campo"), chave))
        return;
    const QString campo = m_colunas->FieldByName(QStringLiteral("campo")).AsString();
    const QString caption = m_colunas->FieldByName(QStringLiteral("caption")).AsString();
    // The column's `tipo` picks the kind of filter dialog; when there is none for it, the click
    // ends without a change.
    const auto d = CriarFiltroTipado(DialogoParaClasse(m_colunas->FieldByName(QStringLiteral("tipo")).AsString()),
                                     campo, caption, this);
    if (!d)
        return;
    // The result of exec() is not tested: what the operator decided travels in Retorno().
    d->exec();
    AdicionarResultadoFiltro(d->Retorno());
}

void TFPesquisaPadrao::btnLimparFiltroClick()
{
    TirarFoco();
    if (!m_pesquisa)
        return;
    try {
        m_filtros.Limpar(*m_pesquisa);
    } catch (const std::exception& e) {
        shell::GravarLogErro(QStringLiteral("UFuncoesFormularioPadrao"), {}, QStringLiteral("LimparFiltro"),
                             e, 1);
    }
    mFiltroAplicado->setPlainText(m_filtros.Memo());
}

void TFPesquisaPadrao::EditarLista1Click()
{
    try {
        EditarLayoutGrid(Modulo, *DGLista, this);
    } catch (const std::exception& e) {
        registrar(QStringLiteral("EditarLista1Click"), e);
    }
}

void TFPesquisaPadrao::Ordenao1Click()
{
    try {
        if (IOrdenacoesSalvas* s = OrdenacoesSalvas())
            s->ChamaListaOrdenacao(Modulo, {m_pesquisa, DGLista->ColunasVisiveis()});
        // The saved orderings may have changed in the window just called, so the lookup is loaded
        // again, whether or not that service was there.
        if (m_pesquisa)
            interno::MostrarOrdenacao(
                dblOrdenacao, CarregarOrdenacao(m_pesquisa->conexao(), Modulo, *m_ordenacoes, *DGLista, CodigoUltimaOrdenacao));
    } catch (const std::exception& e) {
        registrar(QStringLiteral("Ordenao1Click"), e);
    }
}

void TFPesquisaPadrao::dblOrdenacao_OnChange()
{
    try {
        // The lookup's callback is installed in the constructor, before there is a query, so both
        // pointers are tested.
        if (m_pesquisa && m_ordenacoes)
            interno::AplicarOrdenacaoEscolhida(dblOrdenacao, *m_ordenacoes, *m_pesquisa, *DGLista,
                                               CodigoUltimaOrdenacao);
    } catch (const std::exception& e) {
        registrar(QStringLiteral("dblOrdenacao_OnChange"), e);
    }
}

// The base versions of these two only take the focus off the active control; they open no edit
// window.
void TFPesquisaPadrao::BtnNovoClick() { TirarFoco(); }
void TFPesquisaPadrao::BtnAlterarClick() { TirarFoco(); }

void TFPesquisaPadrao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. Running FormShow for them would clear the typed search and reopen the query.
    if (!e->spontaneous())
        FormShow();
}

// accept(), reject() and the title bar's close button all end here. The flag is set before
// FormClose, so the closing step runs once per showing even if done() is called again meanwhile.
void TFPesquisaPadrao::done(int r)
{
    if (!m_fechado) {
        m_fechado = true;
        FormClose();
    }
    QDialog::done(r);
}

void TFPesquisaPadrao::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // The base class would also reject on Escape, but without resetting codigo.
        codigo = 0;
        reject();
        return;
    case Qt::Key_F4: BtnPesquisar->click(); return;
    case Qt::Key_F9: BtnConfirma->click(); return;
    case Qt::Key_F1: BtnNovo->click(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

void TFPesquisaPadrao::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

// Handles Enter in the two search fields; returning true keeps the key from going further. In the
// simple field the list is already filtered by typing, so Enter just moves to the grid, where a
// second Enter confirms. In the advanced field Enter runs the search first.
bool TFPesquisaPadrao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && ehEnter(static_cast<QKeyEvent*>(e))) {
        if (o == edtPesquisaSimples) {
            DGLista->setFocus();
            return true;
        }
        if (o == edtPesquisaAvancada) {
            pesquisar(ModoPesquisa::Avancada);
            DGLista->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace mesalto::cadastro
