/*
 * Lays out and paints a strip that serves a grid as a tool row, a batch row while rows are marked,
 * or a status row with page buttons. Most setters, resizes and some grid notices lead to
 * Reorganizar, which places the child buttons and records the rectangles of the search capsule,
 * its X and the chips; Pintar and the mouse handlers work from those. GradeMudou compares the grid
 * with the state kept from the layout to choose between a new layout and a repaint. Replaced
 * buttons are hidden at once and normally deleted through a posted event.
 */
#include "controles/grid/barra_grid.h"

#include "controles/cards/botao.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/glifo_botao.h"
#include "controles/foundation/texto.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "controles/grid/menu_acoes.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }
// Frees the buttons that left the bar, after the click that may still run on one.
const QEvent::Type kLiberarDescartados = QEvent::Type(QEvent::User + 160);
} // namespace

// Twelve records with three marked give "12 registros · 3 marcados". An empty contador means the
// count is unknown and leaves that half out, separator included; with nothing marked the second
// half is dropped.
QString TextoStatusDaBarra(const QString& contador, int marcados)
{
    QString s;
    if (!contador.isEmpty())
        s = contador == QLatin1String("1") ? QStringLiteral("1 registro") : contador + QStringLiteral(" registros");
    if (marcados > 0) {
        if (!s.isEmpty()) s += QStringLiteral(" · ");
        s += marcados == 1 ? QStringLiteral("1 marcado") : QStringLiteral("%1 marcados").arg(marcados);
    }
    return s;
}

std::vector<int> BotoesDePagina(int pagina, int paginas)
{
    if (paginas <= 0) return {};
    // A window of up to seven pages that holds the current one near the middle and slides at the
    // ends. Page 5 of 20 gives 2 to 8, page 20 of 20 gives 14 to 20, and with 3 pages the start is
    // held at 1. The -1 and -2 around the numbers stand for the previous and next arrows.
    const int primeira = std::max(1, std::min(pagina - 3, paginas - 6));
    const int ultima = std::min(primeira + 6, paginas);
    std::vector<int> r{-1};
    for (int n = primeira; n <= ultima; ++n) r.push_back(n);
    r.push_back(-2);
    return r;
}

TBarraGridC::TBarraGridC(QWidget* pai) : TControleJanelaC(pai)
{
    FRepintarNoHover = false;
    setMouseTracking(true);
    resize(600, 44);
    FBusca = new QLineEdit(this);
    FBusca->setFrame(false);
    FBusca->hide();
    connect(FBusca, &QLineEdit::textChanged, this, [this](const QString& t) { BuscaMudou(t); });
    FBotaoColunas = NovoBotao(QStringLiteral("Colunas"), icNenhum, ebSecundario, [this] { AbrirMenuColunas(); });
    FBotaoDensidade = NovoBotao(QString(), icAjustes, ebSutil, [this] {
        if (!FGrid) return;
        FGrid->SetDensidade(FGrid->Densidade() == dnConfortavel ? dnCompacta : dnConfortavel);
        FGrid->AvisarLayoutMudou();
    });
    FBotaoDensidade->setToolTip(QStringLiteral("Densidade das linhas"));
    // The grid copies first and OnCopiar is told afterwards; the callback also runs when no grid
    // is linked.
    FBotaoCopiar = NovoBotao(QString(), icTransferir, ebSutil, [this] {
        if (FGrid) FGrid->CopiarParaClipboard();
        if (OnCopiar) OnCopiar(this);
    });
    FBotaoCopiar->setToolTip(QStringLiteral("Copiar a grid"));
    FBotaoAcao = NovoBotao(QString(), icNenhum, ebPrimario, [this] {
        if (OnAcao) OnAcao(this);
    });
    FBotaoLimpar = NovoBotao(QString(), icX, ebSutilSobreAcento, [this] {
        if (FGrid) FGrid->DesmarcarTodos();
    });
    // The batch bar is painted in the accent: the buttons on it blend with it.
    FBotaoLimpar->setCorFundoHospedeiro(Paleta.Acento);
    AplicarDicaDaBusca();
}

TBarraGridC::~TBarraGridC()
{
    // Set first, because the layout, the hint and the grid listener test it and return, so nothing
    // is laid out while the bar is being taken apart.
    FDestruindo = true;
    Desassinar();
    for (auto& b : FDescartados) delete b.data();
}

TBotaoC* TBarraGridC::NovoBotao(const QString& texto, TIconeC icone, int estilo, std::function<void()> clique)
{
    // Buttons start hidden and are children of the bar; Reorganizar shows those that belong to the
    // current mode.
    auto* b = new TBotaoC(this);
    b->setTexto(texto);
    b->Glifo()->setIcone(icone);
    b->setEstilo(TEstiloBotaoC(estilo));
    b->OnClick = std::move(clique);
    b->hide();
    return b;
}

// ---------------------------------------------------------------- properties

void TBarraGridC::SetGrid(TDBGridCv2* g)
{
    if (g == FGrid) return;
    Desassinar();
    FGrid = g;
    // The grid going away ends the link without unsubscribing.
    if (g)
        connect(g, &QObject::destroyed, this, [this] {
            FAssinada = nullptr;
            FGrid = nullptr;
            if (!FDestruindo) Reorganizar();
        });
    Assinar();
    Reorganizar();
}

void TBarraGridC::Assinar()
{
    // FAssinada records which grid holds the subscription, so a repeated call adds no second one
    // and Desassinar knows which grid to tell.
    if (!FGrid || FAssinada == FGrid) return;
    FGrid->AssinarMudancas(this, [this](TDBGridCv2*) { GradeMudou(); });
    FAssinada = FGrid;
}

void TBarraGridC::Desassinar()
{
    if (FAssinada) FAssinada->DesassinarMudancas(this);
    FAssinada = nullptr;
}

void TBarraGridC::SetModo(TModoBarraGridC m)
{
    if (m == FModo) return;
    FModo = m;
    Reorganizar();
}

void TBarraGridC::SetMostrar(int i, bool v)
{
    // The index selects 0 the search box, 1 the columns button, 2 the density button and 3 the
    // copy button.
    if (FMostrar[i] == v) return;
    FMostrar[i] = v;
    Reorganizar();
}

void TBarraGridC::SetTextoBusca(const QString& v)
{
    FTextoBusca = v;
    AplicarDicaDaBusca();
}

void TBarraGridC::SetTextoAcao(const QString& v)
{
    if (v == FTextoAcao) return;
    FTextoAcao = v;
    Reorganizar();
}

void TBarraGridC::SetIconeAcao(TIconeC v)
{
    if (v == FIconeAcao) return;
    FIconeAcao = v;
    Reorganizar();
}

void TBarraGridC::SetTextoLimpar(const QString& v)
{
    if (v == FTextoLimpar) return;
    FTextoLimpar = v;
    Reorganizar();
}

void TBarraGridC::SetPagina(int v)
{
    // Pages count from 1, so zero and negatives are ignored. Setting the page from code does not
    // raise OnMudarPagina; CliquePagina does that for the user's clicks.
    if (v <= 0 || v == FPagina) return;
    FPagina = v;
    RecriarBotoesPagina();
    Reorganizar();
}

void TBarraGridC::SetPaginas(int v)
{
    if (v < 0 || v == FPaginas) return;
    FPaginas = v;
    RecriarBotoesPagina();
    Reorganizar();
}

void TBarraGridC::SetCor(int i, TColor v)
{
    // Index 0 is the background and 1 the status text; clDefault in either falls back to the
    // palette when painting.
    if (FCores[i] == v) return;
    FCores[i] = v;
    update();
}

TFiltroBarraC* TBarraGridC::Filtro(int i) const
{
    return i >= 0 && i < int(FFiltros.size()) ? FFiltros[size_t(i)].get() : nullptr;
}

// The filter chips (TFiltrosBarraC).
TFiltroBarraC* TBarraGridC::AcrescentarFiltro(const QString& texto, const QString& chave)
{
    // The filters are held by pointer, so the address handed out stays valid as the list grows. It
    // ends when the filter is removed or LimparFiltros runs.
    FFiltros.push_back(std::make_unique<TFiltroBarraC>(TFiltroBarraC{texto, chave}));
    TFiltroBarraC* f = FFiltros.back().get();
    Reorganizar();
    return f;
}

void TBarraGridC::LimparFiltros()
{
    FFiltros.clear();
    Reorganizar();
}

// The batch actions (TAcoesLoteC).
void TBarraGridC::AcrescentarAcaoLote(const QString& texto, const QString& chave, TIconeC icone, bool destrutiva)
{
    FAcoesLote.push_back({texto, chave, icone, destrutiva});
    RecriarBotoesLote();
}

void TBarraGridC::LimparAcoesLote()
{
    FAcoesLote.clear();
    RecriarBotoesLote();
}

TBotaoC* TBarraGridC::BotaoLote(int i) const
{
    return i >= 0 && i < int(FBotoesLote.size()) ? FBotoesLote[size_t(i)] : nullptr;
}

TBotaoC* TBarraGridC::BotaoPagina(int i) const
{
    return i >= 0 && i < int(FBotoesPagina.size()) ? FBotoesPagina[size_t(i)] : nullptr;
}

QRect TBarraGridC::RetanguloDoChip(int i) const
{
    return i >= 0 && i < int(FChips.size()) ? FChips[size_t(i)] : QRect();
}

QRect TBarraGridC::RetanguloDoXDoChip(int i) const
{
    QRect r = RetanguloDoChip(i);
    if (r.isEmpty()) return {};
    // The clickable X is the last 22 design pixels of the chip. QRect's right() is the last pixel
    // inside, hence the + 1: at scale 1 a chip from 100 to 179 has its X from 158 to 179.
    r.setLeft(r.right() + 1 - Esc(22));
    return r;
}

int TBarraGridC::QuantidadeChips() const { return int(FFiltros.size()) + int(FChipsDaGrade.size()); }

QString TBarraGridC::TextoDoChip(int i) const
{
    // Chips share one numbering, the bar's own filters first and the grid's after them: with two
    // own filters, chip 3 is entry 1 of FChipsDaGrade.
    if (i < int(FFiltros.size())) return FFiltros[size_t(i)]->Texto;
    i -= int(FFiltros.size());
    return i >= 0 && i < FChipsDaGrade.size() ? FChipsDaGrade[i] : QString();
}

// ---------------------------------------------------------------- state texts

bool TBarraGridC::EmLote() const { return FModo == mbFerramentas && FGrid && FGrid->QuantidadeMarcada() >= 1; }

QString TBarraGridC::TextoContador() const
{
    dados::ConjuntoDados* ds = FGrid ? FGrid->DataSource() : nullptr;
    if (!ds || !ds->Active()) return {};
    try {
        // A count that fails leaves the counter empty instead of letting the exception escape into
        // layout or painting.
        return QString::number(ds->RecordCount());
    } catch (const std::exception&) {
        return {};
    }
}

QString TBarraGridC::TextoStatus() const
{
    return TextoStatusDaBarra(TextoContador(), FGrid ? FGrid->QuantidadeMarcada() : 0);
}

// ---------------------------------------------------------------- layout

void TBarraGridC::AtualizarChipsDaGrade()
{
    FChipsDaGrade.clear();
    FCamposDaGrade.clear();
    // The signature is stored even when empty, since GradeMudou compares against it.
    FAssinaturaDaGrade = FGrid ? FGrid->DescricaoDosFiltros() : QString();
    if (FAssinaturaDaGrade.isEmpty()) return;
    for (TColunaGridCv2* c : FGrid->ColunasComFiltro()) {
        // Both lists grow in step, so one index gives a chip's text and the field whose filter its
        // X clears.
        FChipsDaGrade << FGrid->DescricaoDoFiltro(c);
        FCamposDaGrade << c->FieldName();
    }
}

void TBarraGridC::Reorganizar()
{
    // Placing children and changing their text can lead back here through events; the flag stops
    // that nesting. Without a parent there is no layout yet.
    if (FOrganizando || !FBusca || !parentWidget() || FDestruindo) return;
    FOrganizando = true;
    EscopoFatorCorrente escopo(this, FatorJanelaDe(this));
    ++FLayouts;
    // Buttons are 30 high where the bar allows it and shrink to no less than 20. At scale 1 a bar
    // of 44 gives 30 at y 7, and a bar of 34 gives 24 at y 5.
    const int h = std::min(Esc(30), std::max(height() - Esc(10), Esc(20)));
    const int y = (height() - h) / 2;
    const bool buscaVisivel = FBusca->isVisible();
    // These two values are what GradeMudou later compares to learn whether this layout still
    // holds.
    FUltimoLote = EmLote();
    FContadorNoLayout = TextoContador();
    // The old rectangles are dropped together with the hover state that pointed into them; the
    // next mouse move sets it again.
    FChips.clear();
    FCapsula = FLimparBusca = QRect();
    FXDoChipSob = -1;
    FLimparBuscaSob = false;
    unsetCursor();
    for (TBotaoC* b : {FBotaoColunas, FBotaoDensidade, FBotaoCopiar, FBotaoAcao, FBotaoLimpar}) b->hide();
    for (TBotaoC* b : FBotoesLote) b->hide();
    for (TBotaoC* b : FBotoesPagina) b->hide();
    // The search box is not hidden along with the buttons above, so it keeps its focus and cursor
    // when a relayout happens during typing.
    bool editMostrado = false;
    // The height is set before the width is adjusted, and the resulting width is returned for
    // placing the button.
    auto ajustado = [&](TBotaoC* b) {
        b->resize(b->width(), h);
        b->AjustarLargura();
        return b->width();
    };

    if (FModo == mbStatus) {
        int x = width() - Esc(12);
        // Placed from the right edge inwards, so the list is walked backwards. Arrows have no text
        // and become squares; numbers are at least as wide as they are high.
        for (auto it = FBotoesPagina.rbegin(); it != FBotoesPagina.rend(); ++it) {
            TBotaoC* b = *it;
            const int w = b->Texto().isEmpty() ? h : std::max(ajustado(b), h);
            b->setGeometry(x - w, y, w, h);
            b->show();
            x -= w + Esc(4);
        }
    } else if (!FUltimoLote) {
        // From here x is the right limit of the free space and moves left with each button placed;
        // the search box and the chips then fill from the left up to it.
        int x = width() - Esc(12);
        if (!FTextoAcao.isEmpty()) {
            FBotaoAcao->setTexto(FTextoAcao);
            FBotaoAcao->Glifo()->setIcone(FIconeAcao);
            const int w = ajustado(FBotaoAcao);
            FBotaoAcao->setGeometry(x - w, y, w, h);
            FBotaoAcao->show();
            x -= w + Esc(8);
        }
        for (auto [mostrar, b] : {std::pair{FMostrar[3], FBotaoCopiar}, std::pair{FMostrar[2], FBotaoDensidade}}) {
            if (!mostrar) continue;
            b->setGeometry(x - h, y, h, h);
            b->show();
            x -= h + Esc(4);
        }
        if (FMostrar[1]) {
            const int w = ajustado(FBotaoColunas);
            FBotaoColunas->setGeometry(x - w, y, w, h);
            FBotaoColunas->show();
            x -= w + Esc(8);
        }
        int left = Esc(12);
        QFont negrito = font();
        negrito.setBold(true);
        AtualizarChipsDaGrade();
        // Text plus room for the left margin, the X area and a small gap, capped at half the bar
        // but not below 120. A text over the cap keeps its chip at that width.
        const auto larguraDoChip = [&](int i) {
            return std::min(LarguraDoTexto(negrito, TextoDoChip(i)) + Esc(10) + Esc(22) + Esc(4),
                            std::max(Esc(120), width() / 2));
        };
        if (FMostrar[0]) {
            const int espaco = x - left;
            // Half the free space, held between 120 and 260: 400 free gives 200, and 200 free
            // gives 120.
            int largura = std::min(Esc(260), std::max(Esc(120), espaco / 2));
            // A hint longer than the box widens it when the chips beside it leave room for all of it.
            const QFontMetrics fm(font());
            const QString dica = FTextoBusca.isEmpty() ? QStringLiteral("Buscar") : FTextoBusca;
            const int paraDica = fm.horizontalAdvance(dica) + Esc(10) + LadoDoIcone(0.75) + Esc(6) + Esc(8) +
                                 fm.horizontalAdvance(FContadorNoLayout) + Esc(8) + Esc(4);
            // The room is reckoned with the full set of chips, before any is placed.
            int chips = 0;
            for (int i = 0; i < QuantidadeChips(); ++i)
                chips += larguraDoChip(i) + Esc(6);
            // With 500 free the box starts at 250. A hint needing 280 beside 150 of chips fits in
            // 500 - 8 - 150 = 342 and widens it to 280; beside 250 of chips only 242 remain and it
            // stays at 250.
            if (paraDica <= espaco - Esc(8) - chips)
                largura = std::max(largura, paraDica);
            // In a narrow bar the box takes what is left, and below 60 it is not shown at all,
            // which leaves that space to the chips.
            if (espaco < largura) largura = espaco;
            if (largura >= Esc(60)) {
                LayoutCapsula(left, y, largura, h);
                editMostrado = true;
                left += largura + Esc(8);
            }
        }
        for (int i = 0; i < QuantidadeChips(); ++i) {
            const int w = larguraDoChip(i);
            // Placing stops at the first chip that does not fit, so FChips can be shorter than
            // QuantidadeChips while its indexes still match TextoDoChip.
            if (left + w > x) break;
            FChips.push_back(QRect(QPoint(left, (height() - Esc(24)) / 2), QPoint(left + w - 1, (height() + Esc(24)) / 2 - 1)));
            left += w + Esc(6);
        }
    } else {
        QFont negrito = font();
        negrito.setBold(true);
        // The room is reserved for a three-digit count, not the current one, so the batch buttons
        // stay in place as rows are marked and unmarked.
        int x = Esc(12) + LarguraDoTexto(negrito, QStringLiteral("999 selecionados")) + Esc(16);
        for (TBotaoC* b : FBotoesLote) {
            const int w = ajustado(b);
            b->setGeometry(x, y, w, h);
            b->show();
            x += w + Esc(8);
        }
        FBotaoLimpar->setTexto(FTextoLimpar.isEmpty() ? QStringLiteral("Limpar") : FTextoLimpar);
        const int w = ajustado(FBotaoLimpar);
        FBotaoLimpar->setGeometry(width() - Esc(12) - w, y, w, h);
        FBotaoLimpar->show();
    }

    // A search box that goes away hands the keyboard to the grid.
    if (buscaVisivel && !editMostrado && FBusca->hasFocus() && FGrid && FGrid->window() == window()
        && FGrid->focusPolicy() != Qt::NoFocus)
        FGrid->setFocus();
    // The focus is handed over before this call because Qt moves the focus by itself when a
    // focused widget is hidden.
    FBusca->setVisible(editMostrado);
    update();
    FOrganizando = false;
}

void TBarraGridC::LayoutCapsula(int left, int y, int largura, int h)
{
    FCapsula = QRect(left, y, largura, h);
    // The X exists only while there is text to clear; otherwise FLimparBusca stays empty, which
    // the hit tests and the painting read as absent.
    if (!FBusca->text().isEmpty()) {
        // The X is a square with equal margins: at scale 1 a capsule 30 high gives a side of 20
        // and a margin of 5 at the top, bottom and right.
        const int s = std::min(Esc(20), FCapsula.height() - Esc(10));
        const int t = (FCapsula.height() - s) / 2;
        FLimparBusca = QRect(FCapsula.right() + 1 - t - s, FCapsula.top() + t, s, s);
    }
    const int lupa = LadoDoIcone(0.75);
    // The font and the palette are set only when they differ, which spares the box needless change
    // events at each layout.
    if (FBusca->font() != font()) FBusca->setFont(font());
    QPalette pal = FBusca->palette();
    if (pal.color(QPalette::Base) != ParaQColor(Paleta.SuperficieArea)) {
        pal.setColor(QPalette::Base, ParaQColor(Paleta.SuperficieArea));
        FBusca->setPalette(pal);
    }
    // The right limit of the counter, worked out the same way in Pintar; the two have to stay in
    // agreement or the counter runs into the text being typed.
    const int limite = FLimparBusca.isEmpty() ? FCapsula.right() + 1 - Esc(10) : FLimparBusca.left() - Esc(6);
    const QFontMetrics fm(font());
    const int alturaTexto = fm.height();
    // What remains of the capsule after the magnifier, the gaps, the counter and, when present,
    // the X. The floor of 20 keeps the width positive in a tight capsule.
    const int largEdit = std::max(Esc(20), FCapsula.width() - Esc(10) - lupa - Esc(6) - Esc(8)
                                               - fm.horizontalAdvance(FContadorNoLayout) - Esc(8)
                                               - (FCapsula.right() + 1 - Esc(10) - limite));
    FBusca->setGeometry(FCapsula.left() + Esc(10) + lupa + Esc(6), (FCapsula.top() + FCapsula.bottom() + 1 - alturaTexto) / 2,
                        largEdit, alturaTexto);
}

void TBarraGridC::resizeEvent(QResizeEvent* e)
{
    TControleJanelaC::resizeEvent(e);
    Reorganizar();
}

// ---------------------------------------------------------------- search

void TBarraGridC::AplicarDicaDaBusca()
{
    if (!FBusca || FDestruindo) return;
    // Qt shows the placeholder also while the box has the focus.
    const QString dica = FTextoBusca.isEmpty() ? QStringLiteral("Buscar") : FTextoBusca;
    if (FBusca->placeholderText() != dica) FBusca->setPlaceholderText(dica);
}

void TBarraGridC::BuscaMudou(const QString& texto)
{
    // A handler replaces the grid's own search and is told of the empty text too; the grid is
    // asked to find non-empty text only.
    if (OnBuscar) OnBuscar(this, texto);
    else if (FGrid && !texto.isEmpty()) FGrid->Localizar(texto);
    // The X has to appear with the first character and go with the last, and that changes the room
    // for the text. Other edits need just a repaint.
    if (texto.isEmpty() != FLimparBusca.isEmpty()) Reorganizar();
    else update();
}

void TBarraGridC::LimparTextoDaBusca()
{
    if (FBusca->isVisible() && !FBusca->hasFocus()) FBusca->setFocus();
    // Deleting the selection raises textChanged, so BuscaMudou tells the handler and removes the X
    // without extra calls here.
    FBusca->selectAll();
    FBusca->del();
}

// ---------------------------------------------------------------- chips and buttons

void TBarraGridC::RemoverFiltro(int indice)
{
    TFiltroBarraC* f = Filtro(indice);
    if (!f) return;
    // The handler sees the filter while it is still in the list. Afterwards f is only compared
    // with the entries and not read through, since the handler may have destroyed it.
    if (OnFiltroRemovido) OnFiltroRemovido(this, f);
    // The handler may have removed it already.
    for (auto it = FFiltros.begin(); it != FFiltros.end(); ++it)
        if (it->get() == f) {
            FFiltros.erase(it);
            Reorganizar();
            return;
        }
}

void TBarraGridC::AbrirMenuColunas()
{
    if (!FGrid) return;
    if (!FMenuColunas) {
        // The menu object is made once and reused; its items are rebuilt at each opening, with the
        // column number as the key.
        FMenuColunas = new TMenuAcoesC(this);
        FMenuColunas->OnAcao = [this](TMenuAcoesC* m, const QString& chave, int indice) {
            bool ok = false;
            const int i = chave.toInt(&ok);
            // The grid may have gone or lost columns while the menu was open, so the key is
            // checked against the present state.
            if (!FGrid || !ok || i < 0 || i >= FGrid->ColumnCount()) return;
            TColunaGridCv2* c = FGrid->Coluna(i);
            int visiveis = 0;
            for (int k = 0; k < FGrid->ColumnCount(); ++k) visiveis += FGrid->Coluna(k)->Visible();
            // The last visible column stays.
            if (!(c->Visible() && visiveis <= 1)) {
                c->SetVisible(!c->Visible());
                FGrid->AvisarLayoutMudou();
            }
            if (indice >= 0 && indice < int(m->Acoes().size())) {
                // The tick is read back from the column, so a refused change on the last visible
                // column leaves it ticked.
                m->Acoes()[size_t(indice)].Marcado = c->Visible();
                m->ItemMudou();
            }
        };
    }
    FMenuColunas->Acoes().clear();
    for (int i = 0; i < FGrid->ColumnCount(); ++i) {
        const TColunaGridCv2* c = FGrid->Coluna(i);
        // The title, then the field name, then the name of the column type, so the item has a
        // caption even for an untitled column without a field.
        QString texto = c->Titulo();
        if (texto.isEmpty()) texto = c->FieldName();
        if (texto.isEmpty()) texto = TColunaGridCv2::NomeDoTipo(c->Tipo());
        TItemAcaoC& item = FMenuColunas->Acrescentar(texto, icNenhum, QString::number(i));
        item.Marcavel = true;
        item.Marcado = c->Visible();
    }
    FMenuColunas->Mostrar(FBotaoColunas);
}

void TBarraGridC::RecriarBotoesLote()
{
    for (TBotaoC* b : FBotoesLote) Descartar(b);
    FBotoesLote.clear();
    for (int i = 0; i < int(FAcoesLote.size()); ++i) {
        const TAcaoLoteC& a = FAcoesLote[size_t(i)];
        // The click keeps the position and looks the key up when it runs; the range test covers a
        // list that has since become shorter.
        FBotoesLote.push_back(NovoBotao(a.Texto, a.Icone, a.Destrutiva ? ebPerigoSobreAcento : ebSobreAcento, [this, i] {
            if (i < int(FAcoesLote.size()) && OnAcaoLote) OnAcaoLote(this, FAcoesLote[size_t(i)].Chave);
        }));
        FBotoesLote.back()->setCorFundoHospedeiro(Paleta.Acento);
    }
    Reorganizar();
}

void TBarraGridC::RecriarBotoesPagina()
{
    for (TBotaoC* b : FBotoesPagina) Descartar(b);
    FBotoesPagina.clear();
    // Positive tags are page numbers. The arrows carry -1 and -2 and are disabled on the first and
    // last page; with no pages the list is empty and no button is made.
    for (int tag : BotoesDePagina(FPagina, FPaginas)) {
        const TIconeC icone = tag == -1 ? icSetaEsquerda : tag == -2 ? icSetaDireita : icNenhum;
        const TEstiloBotaoC estilo = tag == FPagina ? ebPrimario : ebSutil;
        TBotaoC* b = NovoBotao(tag > 0 ? QString::number(tag) : QString(), icone, estilo, [this, tag] { CliquePagina(tag); });
        if (tag == -1) b->setEnabled(FPagina > 1);
        if (tag == -2) b->setEnabled(FPagina < FPaginas);
        FBotoesPagina.push_back(b);
    }
}

void TBarraGridC::CliquePagina(int tag)
{
    // On page 5, tag -1 leads to 4 and -2 to 6. Targets outside the range and the current page are
    // dropped, though with FPaginas at 0 there is no upper limit.
    const int alvo = tag == -1 ? FPagina - 1 : tag == -2 ? FPagina + 1 : tag;
    if (alvo <= 0 || (FPaginas > 0 && alvo > FPaginas) || alvo == FPagina) return;
    // The page is set before the callback, so a handler that reads the bar finds the new page.
    // This rebuilds the page buttons, including the one that was clicked.
    SetPagina(alvo);
    if (OnMudarPagina) OnMudarPagina(this, alvo);
}

void TBarraGridC::Descartar(TBotaoC* b)
{
    // It may be the button whose click is running: hidden now, freed later.
    b->OnClick = nullptr;
    b->hide();
    FDescartados.push_back(b);
    // An event posted to an object under destruction is not delivered, so the button is freed
    // right away.
    if (FDestruindo) {
        LiberarDescartados();
        return;
    }
    // One event serves however many buttons are discarded before it arrives.
    if (!FLiberacaoPendente) {
        FLiberacaoPendente = true;
        QApplication::postEvent(this, new QEvent(kLiberarDescartados));
    }
}

void TBarraGridC::LiberarDescartados()
{
    // Cleared before the deletions, so a later discard posts a new event.
    FLiberacaoPendente = false;
    while (!FDescartados.empty()) {
        delete FDescartados.back().data();
        FDescartados.pop_back();
    }
}

bool TBarraGridC::event(QEvent* e)
{
    if (e->type() == kLiberarDescartados) {
        LiberarDescartados();
        return true;
    }
    return TControleJanelaC::event(e);
}

// ---------------------------------------------------------------- grid listener

void TBarraGridC::GradeMudou()
{
    if (FDestruindo) return;
    // The counter is compared by length: from 12 to 13 the reserved width still serves and a
    // repaint is enough, while from 99 to 100 the search box has to be measured again.
    if (EmLote() != FUltimoLote || TextoContador().size() != FContadorNoLayout.size()) Reorganizar();
    else if ((FGrid ? FGrid->DescricaoDosFiltros() : QString()) != FAssinaturaDaGrade) Reorganizar();
    else update();
}

// ---------------------------------------------------------------- mouse

int TBarraGridC::ChipDoXEm(const QPoint& p) const
{
    for (int i = 0; i < int(FChips.size()); ++i)
        if (RetanguloDoXDoChip(i).contains(p)) return i;
    return -1;
}

void TBarraGridC::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        // The press only notes its target; the release acts if it ends on the same one, so
        // dragging off an X cancels the click.
        FChipPressionado = ChipDoXEm(p);
        FLimparBuscaPressionado = FLimparBusca.contains(p);
    }
    TControleJanelaC::mousePressEvent(e);
}

void TBarraGridC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    const int chip = ChipDoXEm(p);
    const bool limpar = FLimparBusca.contains(p);
    if (chip != FXDoChipSob || limpar != FLimparBuscaSob) {
        // Only the two small areas concerned are repainted.
        update(RetanguloDoXDoChip(FXDoChipSob));
        // For -1 the rectangle is empty and the update does nothing, so entering or leaving needs
        // no separate case.
        update(RetanguloDoXDoChip(chip));
        update(FLimparBusca);
        FXDoChipSob = chip;
        FLimparBuscaSob = limpar;
        if (chip >= 0 || limpar) setCursor(Qt::PointingHandCursor);
        else unsetCursor();
    }
    TControleJanelaC::mouseMoveEvent(e);
}

void TBarraGridC::leaveEvent(QEvent* e)
{
    if (FXDoChipSob >= 0 || FLimparBuscaSob) {
        update(RetanguloDoXDoChip(FXDoChipSob));
        update(FLimparBusca);
    }
    FXDoChipSob = -1;
    FLimparBuscaSob = false;
    TControleJanelaC::leaveEvent(e);
}

void TBarraGridC::mouseReleaseEvent(QMouseEvent* e)
{
    const int chip = FChipPressionado;
    const bool limpar = FLimparBuscaPressionado;
    // The pressed state is copied and cleared before any action, since an action can run handlers
    // and lay the bar out again.
    FChipPressionado = -1;
    FLimparBuscaPressionado = false;
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    if (limpar && FLimparBusca.contains(p)) {
        LimparTextoDaBusca();
        return;
    }
    if (chip < 0 || ChipDoXEm(p) != chip) return;
    // Chips below the number of own filters belong to the bar. The rest clear a field's filter in
    // the grid: with two own filters, chip 3 clears FCamposDaGrade[1].
    if (chip < int(FFiltros.size())) RemoverFiltro(chip);
    else if (FGrid && chip - int(FFiltros.size()) < FCamposDaGrade.size())
        FGrid->LimparFiltroDoCampo(FCamposDaGrade[chip - int(FFiltros.size())]);
}

// ---------------------------------------------------------------- painting

void TBarraGridC::Pintar(QPainter& p)
{
    const QRect r = rect();
    QFont negrito = font();
    negrito.setBold(true);
    // The live count is read here, so the number follows the marks on a mere repaint; the layout
    // changes only when marking begins or ends.
    if (FModo == mbFerramentas && EmLote()) {
        PreencherRetangulo(p, r, Paleta.Acento);
        const int n = FGrid->QuantidadeMarcada();
        p.setFont(negrito);
        p.setPen(ParaQColor(Paleta.SobreAcento));
        DesenharTexto(p, n == 1 ? QStringLiteral("1 selecionado") : QStringLiteral("%1 selecionados").arg(n),
                      QRect(r.left() + Esc(12), r.top(), r.width() - Esc(12), r.height()), DT_VCENTER);
    } else if (FModo == mbStatus) {
        PreencherRetangulo(p, r, FCores[0] == clDefault ? Paleta.SuperficieArea : FCores[0]);
        DesenharLinhaHorizontal(p, r.left(), r.right(), r.top(), Paleta.Borda, 1);
        // The status text runs to the right margin, or ends 8 design pixels before the first
        // visible page button.
        int direita = r.right() + 1 - Esc(12);
        for (TBotaoC* b : FBotoesPagina)
            if (b->isVisible()) {
                direita = b->geometry().left() - Esc(8);
                break;
            }
        p.setFont(font());
        p.setPen(ParaQColor(FCores[1] == clDefault ? Paleta.TextoMuted : FCores[1]));
        DesenharTexto(p, TextoStatus(), QRect(QPoint(r.left() + Esc(12), r.top()), QPoint(direita, r.bottom())), DT_VCENTER);
    } else {
        PreencherRetangulo(p, r, FCores[0] == clDefault ? Paleta.Superficie : FCores[0]);
        DesenharLinhaHorizontal(p, r.left(), r.right(), r.bottom(), Paleta.Borda, 1);
        if (!FCapsula.isEmpty()) {
            DesenharRetanguloArredondado(p, FCapsula, Esc(6), Paleta.SuperficieArea, Paleta.Borda, 1);
            const int lupa = LadoDoIcone(0.75);
            DesenharIcone(p, icLupa, QRect(FCapsula.left() + Esc(10), FCapsula.center().y() - lupa / 2, lupa, lupa),
                          Paleta.TextoMuted, 0.75);
            const QString contador = TextoContador();
            // The same limit as in LayoutCapsula, which kept the room for this text.
            const int limite = FLimparBusca.isEmpty() ? FCapsula.right() + 1 - Esc(10) : FLimparBusca.left() - Esc(6);
            if (!contador.isEmpty()) {
                QFont miudo = font();
                miudo.setPointSize(Esc(Paleta.TamanhoMiudo));
                p.setFont(miudo);
                p.setPen(ParaQColor(Paleta.TextoMuted));
                DesenharTexto(p, contador, QRect(QPoint(FCapsula.left(), FCapsula.top()), QPoint(limite, FCapsula.bottom())),
                              DT_RIGHT | DT_VCENTER);
            }
            if (!FLimparBusca.isEmpty()) {
                const TColor fundo = MisturarCores(Paleta.SuperficieArea, Paleta.Texto, FLimparBuscaSob ? 0.16 : 0.08);
                PreencherCirculo(p, FLimparBusca.left(), FLimparBusca.top(), FLimparBusca.width(), fundo);
                // The icon is scaled to half the side of the X's circle.
                DesenharIconeCentrado(p, icX, FLimparBusca, FLimparBuscaSob ? Paleta.Texto : Paleta.TextoMuted,
                                      EscalaDoLado(FLimparBusca.width() / 2.0));
            }
        }
        for (int i = 0; i < int(FChips.size()); ++i) {
            const QRect c = FChips[size_t(i)];
            // A radius of half the height gives the chip round ends.
            DesenharRetanguloArredondado(p, c, c.height() / 2, MisturarCores(Paleta.Superficie, Paleta.Acento, 0.12),
                                         MisturarCores(Paleta.Superficie, Paleta.Acento, 0.3), 1);
            p.setFont(negrito);
            p.setPen(ParaQColor(Paleta.Acento));
            // The text stops before the 22 pixels that RetanguloDoXDoChip treats as the X.
            DesenharTexto(p, TextoDoChip(i), QRect(QPoint(c.left() + Esc(10), c.top()), QPoint(c.right() - Esc(22), c.bottom())),
                          DT_VCENTER);
            const int lado = LadoDoIcone(0.6);
            const QRect x(c.right() + 1 - Esc(8) - lado, c.center().y() - lado / 2, lado, lado);
            // The hover circle is centred on the icon and drawn first, so the icon lies on top of
            // it.
            if (i == FXDoChipSob) {
                const int d = Esc(18);
                PreencherCirculo(p, x.center().x() - d / 2, x.center().y() - d / 2, d,
                                 MisturarCores(Paleta.Superficie, Paleta.Acento, 0.3));
            }
            DesenharIcone(p, icX, x, Paleta.Acento, 0.6);
        }
    }
}

} // namespace mesalto::controles
