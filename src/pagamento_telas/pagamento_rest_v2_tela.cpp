/*
 * Builds and runs the payment dialog: it paints the figures that a rules object computes, and
 * turns clicks, keys and typed values into calls on that object. Executar loads the account into
 * the one object kept for the program, creates the dialog or reuses it, and Preparar binds a new
 * rules object to it, whose Mudou callback runs Pintar. Pintar copies the rules' Quadro into
 * labels, cards and lists, holding FPintando meanwhile so that its own writes are not taken for
 * typing. The small widgets at the top keep the layout within a 1024-pixel terminal by shrinking
 * figures and wrapping rows. Handlers reach the rules through FRegras, so Preparar must run before
 * the dialog is shown.
 */
#include "pagamento_telas/pagamento_rest_v2_tela.h"

#include "pagamento_telas/ajuste_conta_rest_v2.h"
#include "pagamento_telas/cupom_fiscal_rest_v2.h"
#include "pagamento_telas/pagamento_produto_rest_v2.h"
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/teclado_layout.h"
#include "controles/grid/teclado_numerico.h"
#include "controles/grid/valor.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/contexto_programa.h"
#include "mesa/controller_mesa.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa_telas/alterar_item_v2.h"
#include "mesa_telas/cards_mesa_v2.h"
#include "mesa_telas/dlg_motivo_cancelamento.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "mesa_telas/toque_campo.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mesalto::pagamento_telas {

namespace {

using controles::Paleta;
using controles::TColor;

// The palette entry by name, else the fallback the screen was designed with.
QColor corTema(const char* nome, TColor padrao) {
    // Assigned again when the lookup fails, so the fallback holds whatever a failed lookup may
    // have left in c.
    TColor c = padrao;
    if (!controles::CorDoTemaPorNome(QString::fromLatin1(nome), c))
        c = padrao;
    return controles::ParaQColor(c);
}
// These look the colour up on each call. A label styled in Montar keeps the colour it got there;
// one that Pintar passes to corDe takes the theme's colour again at each repaint.
QColor corSucesso() { return corTema("Sucesso", controles::clGreen); }
QColor corErro() { return corTema("Erro", controles::clRed); }
QColor corAlerta() { return corTema("Alerta", controles::RGBCor(128, 128, 0)); }
QColor corAcento() { return corTema("Acento", controles::RGBCor(0, 0, 128)); }
QColor corTexto() { return corTema("Texto", controles::clBlack); }
QColor corMuted() { return corTema("TextoMuted", controles::RGBCor(128, 128, 128)); }
QColor corZero() { return corTema("TextoDesabilitado", controles::RGBCor(192, 192, 192)); }

// Size and weight go into the QFont and only the colour into the style sheet. That lets corDe
// replace the whole sheet later without losing the font, and lets the measuring code read the real
// size from font().
QLabel* estilizar(QLabel* l, int px, const QColor& cor, bool negrito) {
    l->setTextFormat(Qt::PlainText); // data shows as written (a name with markup too)
    QFont f = l->font();
    f.setPixelSize(px);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor.name()));
    return l;
}

QLabel* rotulo(const QString& t, int px, const QColor& cor, bool negrito, QWidget* pai) {
    return estilizar(new QLabel(t, pai), px, cor, negrito);
}

// A figure that keeps its design font while its place allows and shrinks,
// never below the smallest font, rather than widen the screen: its least
// width is the text's at the smallest font, so it never shows cut.
class TFiguraQueCabe : public QLabel {
public:
    // FDesenho starts from the label's default font at px. Weight or other traits given to the
    // label afterwards are not in it until setFonteDoDesenho passes them on.
    TFiguraQueCabe(int px, int minimoPx, QWidget* pai) : QLabel(pai), FMinimoPx(minimoPx) {
        FDesenho = font();
        FDesenho.setPixelSize(px);
    }
    // Changing the label's font directly would alter what is shown but not what is measured, and
    // the next Caber would put the old design font back. The design font has to change through
    // here.
    void setFonteDoDesenho(const QFont& f) {
        FDesenho = f;
        Caber();
    }
    // The way to change the text: it fits the font again and tells the layout that both size hints
    // have moved. The same text returns at once, so a repaint that changes nothing causes no
    // layout pass.
    void setTexto(const QString& t) {
        if (t == text())
            return;
        setText(t);
        Caber();
        updateGeometry();
    }
    QSize sizeHint() const override { return medida(FDesenho); }
    QSize minimumSizeHint() const override {
        // The least width is measured at the smallest font, but a design font already below that
        // limit is not raised: a design of 12 with a limit of 9 measures at 9, a design of 8
        // measures at 8.
        QFont f = FDesenho;
        f.setPixelSize(std::min(FMinimoPx, FDesenho.pixelSize()));
        return medida(f);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        Caber();
    }

private:
    // The font wanted when there is room; font() holds the one in use, which may be smaller. Both
    // hints and every fit start from this one.
    QFont FDesenho;
    int FMinimoPx;
    // The design height whatever the font, so a shrunk figure moves nothing.
    QSize medida(const QFont& f) const {
        const QMargins m = contentsMargins();
        // The 2 extra pixels are the ones Caber holds back. With no margins, a text 100 wide asks
        // for 102, and at 102 Caber fits it into 100, so the figure gets its full size at exactly
        // its hint.
        return {QFontMetrics(f).horizontalAdvance(text()) + 2 + m.left() + m.right(),
                QFontMetrics(FDesenho).height() + m.top() + m.bottom()};
    }
    // Starts from the design font and not from the one in use, so a figure that has shrunk grows
    // back when its place widens.
    void Caber() {
        const QFont f = mesa_telas::FonteQueCabe(FDesenho, text(), contentsRect().width() - 2, FMinimoPx);
        // A font change makes the label ask for layout again, which may resize it and come back
        // here. Setting the font only when it differs lets that settle.
        if (f != font())
            setFont(f);
    }
};

// The step order matters: estilizar puts size and weight on the label's own font, and
// setFonteDoDesenho then takes that font as the design. Without the last step the widths would be
// measured without the bold.
TFiguraQueCabe* figura(int px, int minimoPx, const QColor& cor, bool negrito, QWidget* pai) {
    auto* l = new TFiguraQueCabe(px, minimoPx, pai);
    estilizar(l, px, cor, negrito);
    l->setFonteDoDesenho(l->font());
    return l;
}

// The cast checks nothing, so l must be a label made by figura, as FEstadoValor, FCards and
// FPorPessoa are. Calling setText on them would compile but skip the fitting, since QLabel's
// setText is not virtual.
void textoDaFigura(QLabel* l, const QString& t) { static_cast<TFiguraQueCabe*>(l)->setTexto(t); }

// The terminal's width, and the gap between the stage, the account and the table.
constexpr int kLarguraDaTela = 1024;
// Used both as the spacing of the columns' layout and in the sum of the room left to the account;
// the two must stay equal or the account's least width comes out wrong.
constexpr int kEspacoColunas = 12;

// The account keeps its figures at their design fonts while the stage and the
// table's column can still give way down to their least widths on the
// terminal; only past that do its figures shrink (to their smallest fonts)
// rather than widen the screen.
class TAreaContaV2 : public QWidget {
public:
    using QWidget::QWidget;
    // Called without a check by minimumSizeHint, and an empty std::function throws when called, so
    // it must be set before a layout first asks for the size. Montar does so right after creating
    // the widget.
    std::function<int()> Livre;  // the room the terminal leaves the account
    QSize minimumSizeHint() const override {
        QSize m = QWidget::minimumSizeHint();
        // With a hint of 600 and a least layout width of 400: room for 700 gives 600, so the
        // figures stay at full size; room for 500 gives 500; room for 300 gives 400, as the
        // children's own minimum still wins.
        m.setWidth(std::max(m.width(), std::min(sizeHint().width(), Livre())));
        return m;
    }
};

// The four value cards: side by side while their figures fit there at
// their smallest fonts, else two rows of two (the row grows rather than the
// screen). In a row each card keeps its design width while the room allows
// and gives way down to its least, all in proportion.
class TFileiraCartoes : public QWidget {
public:
    explicit TFileiraCartoes(QWidget* pai) : QWidget(pai) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    // No QLayout manages the cards. The row becomes their parent and Dispor sets their geometry,
    // so the order of the calls is the order from left to right.
    void Adicionar(QWidget* c) {
        c->setParent(this);
        FCartoes << c;
        updateGeometry();
    }
    // The size of one single row, even when the cards end up in two. Four cards of 100 ask for 4 x
    // 100 + 3 x 6 = 418.
    QSize sizeHint() const override {
        int w = kVao * (int(FCartoes.size()) - 1), h = 0;
        for (auto* c : FCartoes) {
            w += c->sizeHint().width();
            h = std::max(h, c->sizeHint().height());
        }
        return {w, h};
    }
    // The least is two rows' (their height comes from heightForWidth).
    QSize minimumSizeHint() const override {
        // Passing 0 makes fileiras give the two-row split, so the layout may squeeze the widget
        // down to the wider of the two rows. Four cards with a least width of 90 need 2 x 90 + 6 =
        // 186 there, against 378 side by side.
        int w = 0, h = 0;
        for (const auto& f : fileiras(0)) {
            w = std::max(w, minimo(f));
            h = std::max(h, altura(f));
        }
        return {w, h};
    }
    bool hasHeightForWidth() const override { return true; }
    // Uses the same fileiras and altura as Dispor, so the height promised to the layout matches
    // what is placed. With cards 50 high, one row gives 50 and two rows give 50 + 6 + 50 = 106.
    int heightForWidth(int largura) const override {
        int h = 0;
        for (const auto& f : fileiras(largura))
            h += altura(f) + kVao;
        // Takes off the gap the loop added after the last row; the max keeps the result from going
        // below zero.
        return std::max(0, h - kVao);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        Dispor();
    }
    // Qt posts LayoutRequest to a parent that has no layout when a child's hint changes. With no
    // QLayout to react, the row must place its cards again here and pass the news up through
    // updateGeometry.
    bool event(QEvent* e) override {
        // a card's figure changed: its least width may have too
        if (e->type() == QEvent::LayoutRequest) {
            Dispor();
            updateGeometry();
        }
        return QWidget::event(e);
    }

private:
    static constexpr int kVao = 6;
    QList<QWidget*> FCartoes;

    // Takes the larger of the hint and the set minimum, because setGeometry would enforce
    // minimumWidth anyway; counting only the hint could judge that a row fits when its cards then
    // overlap.
    int minimo(const QList<QWidget*>& f) const {
        int w = kVao * (int(f.size()) - 1);
        for (auto* c : f)
            w += std::max(c->minimumSizeHint().width(), c->minimumWidth());
        return w;
    }
    // The tallest card sets the height, and Dispor gives it to the whole row, so the cards line up
    // at top and bottom.
    static int altura(const QList<QWidget*>& f) {
        int h = 0;
        for (auto* c : f)
            h = std::max(h, c->sizeHint().height());
        return h;
    }
    // One row when all fit at `largura` (0: the two rows' split).
    QList<QList<QWidget*>> fileiras(int largura) const {
        if (largura > 0 && minimo(FCartoes) <= largura)
            return {FCartoes};
        // Rounds up, so an odd card goes to the first row: 4 cards split 2 and 2, 5 would split 3
        // and 2.
        const auto meio = (FCartoes.size() + 1) / 2;
        return {FCartoes.mid(0, meio), FCartoes.mid(meio)};
    }
    // Repeats the row split for the current width and sets each card's place. It reads the hints
    // afresh each time, so it can run after a resize and after a change in a figure alike.
    void Dispor() {
        int y = 0;
        for (const auto& f : fileiras(width())) {
            const int h = altura(f);
            // dica adds up the widths the cards would like, menor the least they accept. Where
            // livre, the row's width without its gaps, falls against these two decides how the
            // cards share it.
            int dica = 0, menor = 0;
            for (auto* c : f) {
                dica += c->sizeHint().width();
                menor += std::max(c->minimumSizeHint().width(), c->minimumWidth());
            }
            const int livre = width() - kVao * (int(f.size()) - 1);
            int x = 0, resto = livre;
            for (int i = 0; i < f.size(); ++i) {
                auto* c = f[i];
                const int m = std::max(c->minimumSizeHint().width(), c->minimumWidth());
                // The wished width is never taken below the least, so d - m in the proportional
                // branch cannot be negative.
                const int d = std::max(m, c->sizeHint().width());
                // Two cards with leasts 80 and 60 and hints 120 and 100 have dica 220 and menor
                // 140. With livre 180 the first gets 80 + 40 x 40 / 80 = 100 and the last the
                // remaining 80. With livre 260 each gains 20: 140 and 120.
                int w;
                // Giving the last card the remainder also absorbs the pixels lost to integer
                // division, so the row ends flush with the right edge.
                if (i == f.size() - 1)
                    w = std::max(m, resto);  // the last takes what is left
                else if (livre >= dica)
                    w = d + (livre - dica) / int(f.size());
                else if (dica > menor)
                    w = m + int(qint64(d - m) * std::max(0, livre - menor) / (dica - menor));
                else
                    w = m;
                c->setGeometry(x, y, w, h);
                x += w + kVao;
                resto -= w;
            }
            y += h + kVao;
        }
    }
};

// A payment's chips (and its badge and payer), left to right, going on to
// the next line where the row ends: a card's trace (brand, NSU,
// authorisation, IMEI...) or a long payer's name beside its amount would
// push the row past the list's edge.
class TFluxo : public QWidget {
public:
    explicit TFluxo(QWidget* pai) : QWidget(pai) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    void Adicionar(QWidget* c) {
        c->setParent(this);
        FItens << c;
        updateGeometry();
    }
    // The width of everything on one line. The layout may give less, and heightForWidth then tells
    // it how tall the wrapped lines are.
    QSize sizeHint() const override {
        int w = 0, h = 0;
        for (auto* c : FItens) {
            w += c->sizeHint().width() + (w > 0 ? kVao : 0);
            h = std::max(h, c->sizeHint().height());
        }
        return {w, h};
    }
    // A chip is never split, so the widest one sets the least width. The height here is that of
    // one line; wrapped lines are counted by heightForWidth.
    QSize minimumSizeHint() const override {
        int w = 0, h = 0;
        for (auto* c : FItens) {
            w = std::max(w, c->sizeHint().width());
            h = std::max(h, c->sizeHint().height());
        }
        return {w, h};
    }
    bool hasHeightForWidth() const override { return true; }
    // Measures with the same routine that places, so the height reported for a width cannot drift
    // from the lines actually laid out.
    int heightForWidth(int largura) const override { return Dispor(largura, false); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        Dispor(width(), true);
    }

private:
    static constexpr int kVao = 4;
    QList<QWidget*> FItens;
    // The height the chips take at `largura`, placing them when asked.
    int Dispor(int largura, bool colocar) const {
        // Chips 60, 30 and 40 wide and 20 high, at a width of 100: the first leaves x at 64, the
        // second ends at 94 and stays, the third would start at 98 and end at 138, so it opens a
        // line at y 24. The result is 24 + 20 = 44.
        int x = 0, y = 0, linha = 0;
        for (auto* c : FItens) {
            const QSize s = c->sizeHint();
            // The x > 0 test keeps an item wider than the whole row on the line it starts; without
            // it such an item would open a further line and leave an empty one above.
            if (x > 0 && x + s.width() > largura) {
                x = 0;
                y += linha + kVao;
                linha = 0;
            }
            // Cuts an item wider than the row to the row's width, and keeps at least 1 pixel while
            // the widget has no width yet.
            if (colocar)
                c->setGeometry(x, y, std::min(s.width(), std::max(largura, 1)), s.height());
            x += s.width() + kVao;
            linha = std::max(linha, s.height());
        }
        // y is the top of the last line, so its height is added without a gap after it. With no
        // items this gives 0.
        return y + linha;
    }
};

// Replaces the label's whole style sheet. Use it on labels made by rotulo or figura, not on a
// badge from selo, which would lose its background and padding.
void corDe(QLabel* l, const QColor& cor) {
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor.name()));
}

// The widest run a word-wrapped label cannot break (a word, a figure).
int MaiorPalavra(const QLabel* l) {
    const QFontMetrics fm(l->font());
    int maior = 0;
    // Splits only at space, tab and newline, so words held together by a no-break space count as
    // one run, just as they wrap as one. An empty text leaves just the 2 spare pixels.
    for (const QString& p : l->text().split(QRegularExpression(QStringLiteral("[ \\t\\n]+")), Qt::SkipEmptyParts))
        maior = std::max(maior, fm.horizontalAdvance(p));
    return maior + 2;
}

QLabel* selo(const QString& t, const QColor& cor, QWidget* pai) {
    auto* l = new QLabel(t, pai);
    QFont f = l->font();
    f.setPixelSize(11);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;")
                         .arg(cor.name()));
    // Fixed in both directions, so the badge stays as wide as its text instead of filling the room
    // a layout offers.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

// The least width is worked out from the text given here: a text 50 wide with a shortcut 14 wide
// needs 28 + 50 + 16 + 14 = 108. A later setTexto does not update it, so buttons whose text
// changes set a larger minimum or an expanding policy afterwards.
controles::TBotaoFocoC* botao(const QString& t, const QString& atalho, QWidget* pai) {
    auto* b = new controles::TBotaoFocoC(pai);
    b->setTexto(t);
    if (!atalho.isEmpty())
        b->setAtalho(atalho);
    b->setMinimumHeight(36);
    const QFontMetrics fm(b->font());
    b->setMinimumWidth(28 + fm.horizontalAdvance(t) + (atalho.isEmpty() ? 0 : 16 + fm.horizontalAdvance(atalho)));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

QFrame* cartao(QWidget* pai) {
    auto* f = new QFrame(pai);
    // The name ties the style to this frame alone. QLabel derives from QFrame, so a rule for plain
    // QFrame would draw the border and background around every label inside the card as well.
    f->setObjectName(QStringLiteral("cartao"));
    f->setStyleSheet(QStringLiteral("QFrame#cartao { background: %1; border: 1px solid %2; border-radius: 8px; }")
                         .arg(controles::ParaQColor(Paleta.Superficie).name(),
                              controles::ParaQColor(Paleta.Borda).name()));
    return f;
}

// takeAt hands the layout item to the caller, which must delete it. The widget is hidden at once,
// so it does not show through the new rows, but deleted later: the repaint may have been started
// by a button in the very row being removed, whose handler is still running. A stretch has no
// widget, so just its item goes.
void limpar(QVBoxLayout* l) {
    while (auto* item = l->takeAt(0)) {
        if (auto* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QString glifo(TIconeFormaV2 i) {
    switch (i) {
    case TIconeFormaV2::ifDinheiro: return QStringLiteral("$");
    case TIconeFormaV2::ifPix: return QStringLiteral("◆");
    case TIconeFormaV2::ifCheque: return QStringLiteral("✎");
    case TIconeFormaV2::ifCartao: return QStringLiteral("▭");
    default: return QStringLiteral("•");
    }
}

// A QPointer turns null by itself when the dialog is deleted, so Executar can tell whether to
// build a new one and LiberarPagamentoRestV2 can delete it without a dangling pointer.
QPointer<TFPagamentoRestV2> gTela;

} // namespace

// The received bar: one slice per payment over the account's total.
class TBarraRecebidoV2 : public QWidget {
public:
    explicit TBarraRecebidoV2(QWidget* pai) : QWidget(pai) { setFixedHeight(12); }
    // Set by Pintar, which then calls update; changing the list alone does not repaint the bar.
    QList<TFatiaV2> Fatias;
    double Progresso = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(controles::ParaQColor(Paleta.SuperficieAlt));
        p.drawRoundedRect(rect(), 6, 6);
        const QColor cores[] = {corSucesso(), corAcento(), corAlerta(), corMuted()};
        double x = 0;
        int i = 0;
        for (const auto& f : Fatias) {
            // Each slice is cut to the room left, so shares that add up to more than 100 stop at
            // the edge. On a bar 200 wide, slices of 60 and 70 percent take 120 and then min(80,
            // 140) = 80. The four colours repeat from the fifth slice on.
            const double w = std::min(width() - x, width() * f.Percentual / 100.0);
            if (w <= 0)
                break;
            p.setBrush(cores[i++ % 4]);
            p.drawRoundedRect(QRectF(x, 0, w, height()), 6, 6);
            x += w;
        }
    }
};

TFPagamentoRestV2::TFPagamentoRestV2(QWidget* APai) : QDialog(APai) {
    setWindowTitle(QStringLiteral("Pagamento"));
    setObjectName(QStringLiteral("TFPagamentoRestV2"));
    Montar();
}

TFPagamentoRestV2::~TFPagamentoRestV2() = default;

// Runs once, from the constructor, when there is no account and no FRegras yet. Labels start empty
// and are filled by Pintar, and the handlers look FRegras up when they fire, so they keep working
// after Preparar swaps the object.
void TFPagamentoRestV2::Montar() {
    setStyleSheet(QStringLiteral("QDialog#TFPagamentoRestV2 { background: %1; }")
                      .arg(controles::ParaQColor(Paleta.SuperficieArea).name()));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 12, 16, 12);
    raiz->setSpacing(10);

    // Title row: title, pill, subtotal.
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Pagamento"), 20, corTexto(), true, this));
    FPill = selo({}, corAcento(), this);
    QFont fp = FPill->font();
    fp.setPixelSize(13);
    FPill->setFont(fp);
    topo->addWidget(FPill);
    FSubtotal = rotulo({}, 13, corMuted(), false, this);
    topo->addWidget(FSubtotal);
    topo->addStretch();
    FLegendas = new QHBoxLayout;
    topo->addLayout(FLegendas);
    raiz->addLayout(topo);

    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(kEspacoColunas);
    raiz->addLayout(colunas, 1);

    // ---- The stage.
    // The stage and the table's column give way down to 1024 px; the account
    // takes what is left.
    auto* palco = cartao(this);
    // Livre subtracts this minimum when it works out the account's room, so changing it also
    // changes when the account's figures start to shrink.
    palco->setMinimumWidth(280);
    palco->setMaximumWidth(330);
    FCartaoPalco = palco;
    auto* lp = new QVBoxLayout(palco);
    lp->setContentsMargins(12, 12, 12, 12);
    FPalco = new QStackedWidget(palco);
    lp->addWidget(FPalco);

    auto* pForma = new QWidget(FPalco);
    auto* lf = new QVBoxLayout(pForma);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(rotulo(QStringLiteral("Forma de pagamento"), 15, corTexto(), true, pForma));
    FFiltro = new controles::TEditC(pForma);
    FFiltro->setTextHint(QStringLiteral("Buscar forma"));
    FFiltro->setFixedHeight(40);
    // Pintar writes the filter text too. Ignoring changes while FPintando is set keeps that write
    // from running the filter again.
    FFiltro->OnChange = [this](controles::TEditC* e) {
        if (!FPintando && FRegras)
            FRegras->Filtrar(e->Text());
    };
    lf->addWidget(FFiltro);
    mesa_telas::DigitarAoTocar(FFiltro, {QStringLiteral("Buscar forma"), QStringLiteral("Forma de pagamento"),
                                         mesa_telas::TTipoToqueV2::Texto, 0, {}});
    FContagem = rotulo({}, 11, corMuted(), false, pForma);
    lf->addWidget(FContagem);
    FListaFormas = new QWidget(pForma);
    FLayoutFormas = new QVBoxLayout(FListaFormas);
    FLayoutFormas->setContentsMargins(0, 0, 0, 0);
    FLayoutFormas->setSpacing(6);
    lf->addWidget(FListaFormas);
    lf->addStretch();
    FDica = rotulo(TRegrasPagamentoRestV2::DicaForma(), 11, corMuted(), false, pForma);
    FDica->setWordWrap(true);
    lf->addWidget(FDica);
    // Pintar uses the number of the rules' page as the index into this stack, so the pages must be
    // added in the order of TPaginaPalcoV2: form, value, paid.
    FPalco->addWidget(pForma);

    auto* pValor = new QWidget(FPalco);
    auto* lv = new QVBoxLayout(pValor);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* linhaForma = new QHBoxLayout;
    FFormaEscolhida = rotulo({}, 16, corTexto(), true, pValor);
    linhaForma->addWidget(FFormaEscolhida, 1);
    auto* trocar = botao(QString::fromUtf8("‹ Trocar"), {}, pValor);
    trocar->OnClick = [this] { FRegras->VoltarParaForma(); };
    linhaForma->addWidget(trocar);
    lv->addLayout(linhaForma);
    FRotuloValor = rotulo({}, 11, corMuted(), false, pValor);
    FRotuloValor->setWordWrap(true);
    lv->addWidget(FRotuloValor);
    FValor = new controles::TValorC(pValor);
    FValor->SetCasas(2);
    FValor->SetMostrarMoeda(true);
    FValor->SetSeparadorMilhar(true);
    FValor->setFixedHeight(48);
    // Every change the operator types (the screen's own writes fire nothing).
    FValor->OnChange = [this](controles::TValorC* v) {
        // Typed values go to ValorDigitado and the ones made on the keypad to ValorDoTeclado. The
        // early return drops changes that come from the screen itself, or before there are rules.
        if (FPintando || !FRegras)
            return;
        FRegras->ValorDigitado(Currency::deDouble(v->Valor()));
        // The keypad keeps a value of its own and is brought level with the field. The flag is up
        // during the write so that an OnValorMudou it sets off is not taken for a key on the pad.
        FPintando = true;
        FTeclado->SetValor(v->Valor());
        FPintando = false;
    };
    // Keys go to the inner edit that has the focus, not to the dialog, so the filter has to sit on
    // that edit for the rules to see a key before the edit acts on it.
    FValor->Edit()->installEventFilter(this);
    FFiltro->Campo()->installEventFilter(this);
    lv->addWidget(FValor);
    FTeclado = new controles::TTecladoNumericoC(pValor);
    FTeclado->SetMostrarVisor(false);
    // The keypad types into the value field as the keyboard does: reais
    // first, the cents after the comma.
    mesa_telas::ConfigurarTecladoMoeda(FTeclado);
    FTeclado->SetAlturaTecla(44);
    FTeclado->SetPintarVazios(false);
    FTeclado->DefinirExtras({controles::TTeclaExtraC{QStringLiteral("LIMPAR"), QStringLiteral("Limpar")}});
    FTeclado->OnValorMudou = [this](controles::TTecladoNumericoC* t) {
        if (FPintando || !FRegras)
            return;
        FRegras->ValorDoTeclado(Currency::deDouble(t->Valor()));
    };
    // Clears both copies of the value: the pad's own digits and the amount in the rules. If just
    // one were cleared, the next digit would continue from the old number. The key name must match
    // the one given to DefinirExtras.
    FTeclado->OnTeclaExtra = [this](controles::TTecladoNumericoC* t, const QString& chave) {
        if (chave == QLatin1String("LIMPAR")) {
            t->Limpar();
            FRegras->LimparValor();
        }
    };
    FTeclado->OnTeclaEnter = [this](controles::TTecladoNumericoC*) { FRegras->Lancar(); };
    lv->addWidget(FTeclado, 1);
    auto* lancar = botao(QString::fromUtf8("Lançar"), QStringLiteral("Enter"), pValor);
    lancar->setCorAcento(controles::DeQColor(corSucesso()));
    lancar->OnClick = [this] { FRegras->Lancar(); };
    lancar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lv->addWidget(lancar);
    FPalco->addWidget(pValor);

    auto* pQuitada = new QWidget(FPalco);
    auto* lq = new QVBoxLayout(pQuitada);
    lq->addStretch();
    auto* check = rotulo(QStringLiteral("✓"), 56, corSucesso(), true, pQuitada);
    check->setAlignment(Qt::AlignCenter);
    lq->addWidget(check);
    FQuitadaTitulo = rotulo(QStringLiteral("CONTA QUITADA"), 18, corSucesso(), true, pQuitada);
    // Room for a capital's accent ("PAGO · HÁ TROCO") above the font's ascent.
    FQuitadaTitulo->setContentsMargins(0, 1, 0, 1);
    FQuitadaTitulo->setAlignment(Qt::AlignCenter);
    lq->addWidget(FQuitadaTitulo);
    FSeloTroco = selo({}, corSucesso(), pQuitada);
    FSeloTroco->setAlignment(Qt::AlignCenter);
    lq->addWidget(FSeloTroco, 0, Qt::AlignHCenter);
    auto* dica = rotulo(QStringLiteral("Enter grava e fecha a conta"), 12, corMuted(), false, pQuitada);
    dica->setAlignment(Qt::AlignCenter);
    lq->addWidget(dica);
    lq->addStretch();
    FPalco->addWidget(pQuitada);
    colunas->addWidget(palco, 1);

    // ---- The account.
    auto* conta = new TAreaContaV2(this);
    conta->Livre = [this] {
        const QMargins m = layout()->contentsMargins();
        // With the 16-pixel side margins: 1024 - 16 - 16 - 280 - 12 = 700 for an account without a
        // table, and 700 - 260 - 12 = 428 when the table's column takes part.
        int livre = kLarguraDaTela - m.left() - m.right() - FCartaoPalco->minimumWidth() - kEspacoColunas;
        // isHidden and not isVisible: before the window is shown isVisible is false for every
        // child, and the column would wrongly count as absent while the first layout is worked
        // out.
        if (!FColunaMesa->isHidden())
            livre -= FColunaMesa->minimumWidth() + kEspacoColunas;
        return livre;
    };
    FAreaConta = conta;
    auto* lc = new QVBoxLayout(conta);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(10);
    auto* estado = cartao(conta);
    auto* le = new QVBoxLayout(estado);
    le->setContentsMargins(14, 10, 14, 10);
    auto* linhaEstado = new QHBoxLayout;
    auto* blocoEstado = new QVBoxLayout;
    FEstadoTitulo = rotulo({}, 12, corAcento(), true, estado);
    FEstadoTitulo->setContentsMargins(0, 1, 0, 1);
    FEstadoValor = figura(30, 20, corAcento(), true, estado);
    blocoEstado->addWidget(FEstadoTitulo);
    blocoEstado->addWidget(FEstadoValor);
    linhaEstado->addLayout(blocoEstado, 1);
    auto* blocoRecebido = new QVBoxLayout;
    FRecebido = rotulo({}, 13, corTexto(), false, estado);
    FTroco = rotulo({}, 13, corTexto(), false, estado);
    blocoRecebido->addWidget(FRecebido);
    blocoRecebido->addWidget(FTroco);
    linhaEstado->addLayout(blocoRecebido);
    le->addLayout(linhaEstado);
    FBarra = new TBarraRecebidoV2(estado);
    le->addWidget(FBarra);
    FTextoRecebido = rotulo({}, 11, corMuted(), true, estado);
    le->addWidget(FTextoRecebido);
    lc->addWidget(estado);

    auto* valores = new TFileiraCartoes(conta);
    const QString nomes[4] = {QString::fromUtf8("Taxa serviço"), QString::fromUtf8("Acréscimo"),
                              QStringLiteral("Desconto"), QStringLiteral("Total")};
    // The index is the card's identity throughout: 0 fee, 1 addition, 2 discount, 3 total. Pintar
    // fills FCards in this order and eventFilter picks the action by it, so a card moved here must
    // be moved there too.
    for (int i = 0; i < 4; ++i) {
        auto* c = cartao(conta);
        c->setCursor(Qt::PointingHandCursor);
        c->setProperty("card", i);
        // A frame has no click signal, so the release is caught by the dialog's filter. One on a
        // label inside reaches the card as well, since a plain label passes on mouse events it
        // does not use.
        c->installEventFilter(this);
        auto* l = new QVBoxLayout(c);
        l->setContentsMargins(10, 6, 10, 6);
        auto* linha = new QHBoxLayout;
        FRotulosCards[i] = rotulo(nomes[i], 11, corMuted(), false, c);
        linha->addWidget(FRotulosCards[i]);
        linha->addStretch();
        l->addLayout(linha);
        FCards[i] = figura(16, 11, corTexto(), true, c);
        l->addWidget(FCards[i]);
        if (i == 0) {
            // Under the fee, so the four cards fit side by side at 1024 px.
            FSeloTaxa = selo({}, corMuted(), c);
            l->addWidget(FSeloTaxa, 0, Qt::AlignLeft);
        }
        valores->Adicionar(c);
    }
    lc->addWidget(valores);

    auto* pagamentos = cartao(conta);
    auto* lpg = new QVBoxLayout(pagamentos);
    lpg->setContentsMargins(12, 10, 12, 10);
    auto* cab = new QHBoxLayout;
    cab->addWidget(rotulo(QStringLiteral("Pagamentos"), 14, corTexto(), true, pagamentos));
    FInfoPagamentos = rotulo({}, 12, corMuted(), false, pagamentos);
    cab->addWidget(FInfoPagamentos);
    cab->addStretch();
    lpg->addLayout(cab);
    auto* rolagemPagamentos = new QScrollArea(pagamentos);
    // Makes the list take the width of the visible area. The rows need that to know where to wrap
    // and when to shrink their amount, as there is no sideways scrolling to reach what sticks out.
    rolagemPagamentos->setWidgetResizable(true);
    rolagemPagamentos->setFrameShape(QFrame::NoFrame);
    rolagemPagamentos->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    rolagemPagamentos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FListaPagamentos = new QWidget(rolagemPagamentos);
    FLayoutPagamentos = new QVBoxLayout(FListaPagamentos);
    FLayoutPagamentos->setContentsMargins(0, 0, 0, 0);
    FLayoutPagamentos->setSpacing(6);
    rolagemPagamentos->setWidget(FListaPagamentos);
    lpg->addWidget(rolagemPagamentos, 1);
    FFaltaLancar = rotulo({}, 13, corAcento(), true, pagamentos);
    lpg->addWidget(FFaltaLancar);
    FSugestao = rotulo({}, 13, corMuted(), false, pagamentos);
    FSugestao->setWordWrap(true);
    lpg->addWidget(FSugestao);
    lc->addWidget(pagamentos, 1);
    colunas->addWidget(conta, 1);

    // ---- A table's column.
    FColunaMesa = new QWidget(this);
    FColunaMesa->setMinimumWidth(260);
    FColunaMesa->setMaximumWidth(300);
    auto* lm = new QVBoxLayout(FColunaMesa);
    lm->setContentsMargins(0, 0, 0, 0);
    FPainelMesa = cartao(FColunaMesa);
    auto* lpm = new QVBoxLayout(FPainelMesa);
    lpm->setContentsMargins(12, 10, 12, 10);
    auto* l1 = new QHBoxLayout;
    FNomeMesa = rotulo({}, 16, corTexto(), true, FPainelMesa);
    l1->addWidget(FNomeMesa);
    FSeloComissao = selo({}, corMuted(), FPainelMesa);
    l1->addWidget(FSeloComissao);
    l1->addStretch();
    lpm->addLayout(l1);
    FBotaoComissao = botao({}, {}, FPainelMesa);
    FBotaoComissao->setCorAcento(controles::DeQColor(corErro()));
    FBotaoComissao->OnClick = [this] { FRegras->Comissao(); };
    FBotaoComissao->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    lpm->addWidget(FBotaoComissao);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(rotulo(QStringLiteral("Pessoas"), 12, corMuted(), false, FPainelMesa));
    FPessoas = new QSpinBox(FPainelMesa);
    // The lower bound of 1 matches the max(1, ...) in Pintar; the upper one matches the 3 digits
    // given to the touch entry.
    FPessoas->setRange(1, 999);
    // The signal also fires when Pintar sets the value. FPintando and Atualizando filter out the
    // changes the operator did not make, which would otherwise be sent back to the account as
    // edits.
    connect(FPessoas, &QSpinBox::valueChanged, this, [this](int v) {
        if (!FPintando && FRegras && !FRegras->Atualizando())
            FRegras->AlterarPessoas(v);
    });
    l2->addWidget(FPessoas);
    FPessoas->installEventFilter(this);
    // The spin box types through an inner line edit. Without the filter there too, keys pressed in
    // it would bypass eventFilter and the screen's shortcuts would not work from this box.
    if (auto* campo = FPessoas->findChild<QLineEdit*>())
        campo->installEventFilter(this);
    mesa_telas::DigitarAoTocar(FPessoas, {QStringLiteral("Pessoas"), QStringLiteral("Número de pessoas na mesa"),
                                          mesa_telas::TTipoToqueV2::Inteiro, 3, {}});
    FPorPessoa = figura(12, 9, corMuted(), false, FPainelMesa);
    l2->addWidget(FPorPessoa, 1);
    lpm->addLayout(l2);
    lm->addWidget(FPainelMesa);

    auto* consumo = cartao(FColunaMesa);
    auto* lco = new QVBoxLayout(consumo);
    lco->setContentsMargins(12, 10, 12, 10);
    auto* cabc = new QHBoxLayout;
    cabc->addWidget(rotulo(QStringLiteral("Consumo"), 14, corTexto(), true, consumo));
    FConsumoTexto = rotulo({}, 12, corMuted(), false, consumo);
    cabc->addWidget(FConsumoTexto);
    cabc->addStretch();
    lco->addLayout(cabc);
    // Long orders scroll; the card keeps its size.
    auto* rolagemConsumo = new QScrollArea(consumo);
    rolagemConsumo->setWidgetResizable(true);
    rolagemConsumo->setFrameShape(QFrame::NoFrame);
    rolagemConsumo->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    rolagemConsumo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FListaConsumo = new QWidget(rolagemConsumo);
    FLayoutConsumo = new QVBoxLayout(FListaConsumo);
    FLayoutConsumo->setContentsMargins(0, 0, 0, 0);
    FLayoutConsumo->setSpacing(2);
    rolagemConsumo->setWidget(FListaConsumo);
    lco->addWidget(rolagemConsumo, 1);
    lm->addWidget(consumo, 1);
    colunas->addWidget(FColunaMesa, 1);

    // ---- Consumer and footer.
    auto* rodape = new QHBoxLayout;
    auto* consumidor = cartao(this);
    auto* lcs = new QHBoxLayout(consumidor);
    lcs->setContentsMargins(12, 6, 12, 6);
    lcs->addWidget(rotulo(QStringLiteral("Consumidor"), 11, corMuted(), false, consumidor));
    FConsumidorNome = rotulo({}, 13, corTexto(), true, consumidor);
    FConsumidorDoc = rotulo({}, 12, corMuted(), false, consumidor);
    lcs->addWidget(FConsumidorNome);
    lcs->addWidget(FConsumidorDoc);
    FBuscar = botao(QStringLiteral("Buscar"), {}, consumidor);
    FBuscar->OnClick = [this] { FRegras->BuscarConsumidor(); };
    FRemover = botao(QStringLiteral("Remover"), {}, consumidor);
    FRemover->OnClick = [this] { FRegras->RemoverConsumidor(); };
    lcs->addWidget(FBuscar);
    lcs->addWidget(FRemover);
    rodape->addWidget(consumidor, 1);
    raiz->addLayout(rodape);

    auto* acoes = new QHBoxLayout;
    FBarraAcoes = new QWidget(this);
    auto* lac = new QHBoxLayout(FBarraAcoes);
    lac->setContentsMargins(0, 0, 0, 0);
    struct {
        const char* texto;
        const char* tecla;
        void (TRegrasPagamentoRestV2::*acao)();
    } botoes[] = {{"Conferir", "F3", &TRegrasPagamentoRestV2::Conferir},
                  {"Cancelar", "F5", &TRegrasPagamentoRestV2::CancelarMesa},
                  {"Pgto.", "F6", &TRegrasPagamentoRestV2::ImprimirPagamentos},
                  {"Cardápio", "F10", &TRegrasPagamentoRestV2::Cardapio}};
    for (const auto& b : botoes) {
        auto* w = botao(QString::fromUtf8(b.texto), QString::fromLatin1(b.tecla), FBarraAcoes);
        // Copied out because b refers to an element of a local array that is gone when Montar
        // returns, while the click handler lives as long as the button.
        const auto acao = b.acao;
        // The object is fetched at the click and not captured, because each Preparar replaces the
        // rules.
        w->OnClick = [this, acao] { (FRegras.get()->*acao)(); };
        lac->addWidget(w);
    }
    auto* porItem = botao(QStringLiteral("Por item"), QStringLiteral("F9"), FBarraAcoes);
    porItem->OnClick = [this] { FRegras->PorItem(); };
    lac->addWidget(porItem);
    acoes->addWidget(FBarraAcoes);
    acoes->addStretch();
    FVoltar = botao(QStringLiteral("Voltar"), QStringLiteral("Esc"), this);
    FVoltar->setMinimumWidth(120);
    FVoltar->OnClick = [this] { FRegras->Voltar(); };
    acoes->addWidget(FVoltar);
    FGravar = botao(QStringLiteral("Gravar"), QStringLiteral("Enter"), this);
    FGravar->setMinimumWidth(160);
    FGravar->setCorAcento(controles::DeQColor(corSucesso()));
    FGravar->OnClick = [this] { FRegras->Gravar(); };
    acoes->addWidget(FGravar);
    raiz->addLayout(acoes);

    FLegendas->addWidget(rotulo(QStringLiteral("F1 Forma de pagamento"), 11, corMuted(), false, this));
    FLegendas->addWidget(rotulo(QStringLiteral("Ctrl G Abrir gaveta"), 11, corMuted(), false, this));
    FLegendaCashback = rotulo(QStringLiteral("Ctrl C Cashback"), 11, corMuted(), false, this);
    FLegendaSaldo = rotulo(QStringLiteral("Ctrl S Saldo cashback"), 11, corMuted(), false, this);
    FLegendas->addWidget(FLegendaCashback);
    FLegendas->addWidget(FLegendaSaldo);

    FAviso = new controles::TAvisoC(this);
    FAviso->setHospedeiro(this);
}

// Must run before each showing. It keeps just a pointer to AConta, so the account has to outlive
// the dialog's use of it; LiberarPagamentoRestV2 deletes the dialog first for that reason.
void TFPagamentoRestV2::Preparar(pagamento::TPagamentoRestV2& AConta, bool APorCliente, const QString& ACliente,
                                 TAcoesPagamentoRestV2 AAcoes) {
    FConta = &AConta;
    FPorCliente = APorCliente;
    FCliente = ACliente;
    FAcoesDadas = std::move(AAcoes);
    // The old rules hold a raw pointer to FConsumo, so they go before FConsumo may be replaced
    // below.
    FRegras.reset();
    // The consumption module belongs to the connection it was built with. It is reused while the
    // account stays on that connection and rebuilt when it moves to another.
    if (!FConsumo || &FConsumo->QItens.conexao() != &AConta.DM().Conexao())
        FConsumo = std::make_unique<mesa::TDMRestauranteV2>(AConta.DM().Conexao());
    // Works on a copy: each default below fills a callback the caller left empty, and one that was
    // given is kept. FAcoesDadas still shows which were given.
    auto acoes = FAcoesDadas;
    if (!acoes.Aviso)
        acoes.Aviso = [this](const QString& t, mesa::TTomAvisoV2 tom) {
            FAviso->Mostrar(t, tom == mesa::TTomAvisoV2::taErro     ? controles::TTomAvisoC::taErro
                               : tom == mesa::TTomAvisoV2::taAlerta ? controles::TTomAvisoC::taAlerta
                                                                    : controles::TTomAvisoC::taSucesso);
        };
    if (!acoes.Fechar)
        acoes.Fechar = [this](bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); };
    if (!acoes.AjustarConta)
        acoes.AjustarConta = [this](TAlvoAjusteRestV2 alvo, const QString& rotulo, QString& msg) {
            return TFAjusteContaRestV2::Executar(*FConta, alvo, rotulo, msg);
        };
    if (!acoes.PagarPorItem)
        acoes.PagarPorItem = [this](int pedido, const QString& pill, const QString& cliente) {
            TFPagamentoProdutoRestV2::Executar(*FConta, pedido, pill, !cliente.isEmpty(), cliente);
        };
    // The per-item discount or addition: the V2 item change dialog on the bill's line.
    if (!acoes.AlterarItem)
        acoes.AlterarItem = [this](int seq, bool desconto) {
            // The controller lives only for this call and is freed when the lambda returns, so the
            // item dialog must be finished with it by then.
            auto ctrl = mesa::CriarControllerMesa(FConta->DM().Conexao());
            return mesa_telas::TFAlterarItemRestV2::Executar(
                ctrl.get(), nullptr, seq, desconto ? mesa::TModoAlterarItemV2::maDesconto : mesa::TModoAlterarItemV2::maAcrescimo,
                {}, false, mesa::TOrigemItemV2::oiMesa);
        };
    // A confirmation that asks a reason: the board's reason dialog; the
    // others the plain confirmation.
    if (!acoes.ConfirmarMotivo)
        acoes.ConfirmarMotivo = [](const TPedidoMotivoV2& p, QString& motivo) {
            // The plain confirmation serves two cases: no reason is asked, or no reason dialog has
            // been installed. On this path motivo is left as it came in.
            if (!p.PedirMotivo || !mesa::AbridorMotivoCancelamentoV2) {
                auto* d = mesa::DialogosV2();
                // The plain confirmation shows the consequence as text: the
                // figure the reason dialog sets in bold, without its marks.
                const auto c = mesa_telas::DividirConsequenciaV2(p.Consequencia);
                // simplified drops the double or outer blanks that appear when Lead or Fim is
                // empty, so the sentence reads as one whole text.
                const QString texto =
                    c.Detalhe.isEmpty() ? c.Lead
                                        : QStringList{c.Lead, c.Detalhe, c.Fim}.join(QLatin1Char(' ')).simplified();
                // When a reason is required and there is no dialog to ask it, the answer is no, so
                // the action cannot go ahead without one. An optional reason falls back to the
                // plain question, and with no dialog provider at all the answer is again no.
                return !(p.PedirMotivo && p.Obrigatorio) && d &&
                       d->Confirmar(p.Titulo, texto, p.TextoConfirmar, p.Alvo, p.Destrutiva, {});
            }
            return mesa::AbridorMotivoCancelamentoV2(p.Titulo, p.AlvoRotulo, p.Alvo, p.Consequencia, p.PedirMotivo,
                                                     p.Obrigatorio, motivo, p.TextoConfirmar, p.Destrutiva,
                                                     p.NomeMesa);
        };
    if (!acoes.CobrirTela)
        acoes.CobrirTela = [] { mesa_telas::CobrirTelaRestV2(); };
    if (!acoes.DescobrirTela)
        acoes.DescobrirTela = [] { mesa_telas::DescobrirTelaRestV2(); };
    // Made after FConsumo, whose pointer it receives, and with acoes moved in, so acoes must not
    // be used below this line.
    FRegras = std::make_unique<TRegrasPagamentoRestV2>(AConta, FConsumo.get(), std::move(acoes));
    FRegras->Mudou = [this] { Pintar(); };
}

void TFPagamentoRestV2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!FRegras)
        return;
    const bool mesa = FRegras->EhMesa();
    // The columns first, so the work area fits the layout of this account.
    FColunaMesa->setVisible(mesa);
    // The account's least width depends, through Livre, on whether the table's column is hidden.
    // Layouts cache size hints, so the change has to be announced or the old width would still be
    // used.
    FAreaConta->updateGeometry();
    FBarraAcoes->setVisible(mesa);
    FBuscar->setVisible(mesa);
    FRemover->setVisible(mesa);
    FVoltar->setTexto(FRegras->TextoVoltar());
    // Applies the visibility changes now instead of at the next event, so that the window is sized
    // below with this account's minimums.
    layout()->activate();
    mesa_telas::AjustarJanelaAreaTrabalho(this, mesa ? QSize(1130, 680) : QSize(820, 640), true);
    shell::MarcarLogDesempenho(QStringLiteral("encaixou na area de trabalho"));
    shell::MarcarLogDesempenho(QStringLiteral("montou o layout"));
    const bool cashback = FRegras->CashbackVisivel();
    FLegendaCashback->setVisible(cashback);
    FLegendaSaldo->setVisible(cashback);
    shell::MarcarLogDesempenho(QStringLiteral("formas de pagamento e legendas"));
    FRegras->Mostrar(FPorCliente, FCliente);
    shell::MarcarLogDesempenho(QStringLiteral("AtualizarTela: totais, cards e consumo"));
    // After Mostrar, because the page the rules are on decides which widget gets the focus.
    Focar();
    shell::MarcarLogDesempenho(QStringLiteral("foco na forma de pagamento"));
    // Raised at every showing, so the first paint afterwards closes the performance log and starts
    // the work that waits for a visible screen, also when the dialog is reused.
    FPrimeiraPintura = true;
}

void TFPagamentoRestV2::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    if (!FPrimeiraPintura)
        return;
    // Lowered before the work is queued, so later paints do not queue it again.
    FPrimeiraPintura = false;
    shell::MarcarLogDesempenho(QStringLiteral("pintou a tela inteira"));
    shell::FinalizarLogDesempenho();
    // Pay by item for the customer runs once the screen is up.
    QTimer::singleShot(0, this, [this] {
        // Looked at again because this runs from the event loop, after the paint has ended.
        // Starting a dialog inside paintEvent would run a nested event loop in the middle of
        // painting; with this as the timer's context, the call is dropped if the dialog is gone.
        if (FRegras)
            FRegras->DepoisDaPintura();
    });
}

// On the paid page no field needs typing, so the dialog itself takes the focus and keys such as
// Enter arrive directly at keyPressEvent.
void TFPagamentoRestV2::Focar() {
    switch (FRegras->Pagina()) {
    case TPaginaPalcoV2::ppForma: FFiltro->SetFocus(); break;
    case TPaginaPalcoV2::ppValor: FValor->Edit()->setFocus(); break;
    case TPaginaPalcoV2::ppQuitada: setFocus(); break;
    }
}

// Brings the whole screen level with the rules; it is called through Mudou and may run at any
// time. It leaves the window as it is when there are no rules.
void TFPagamentoRestV2::Pintar() {
    // A change announced while a repaint is under way is dropped, so Pintar never runs inside
    // itself.
    if (!FRegras || FPintando)
        return;
    FPintando = true;
    const auto& q = FRegras->Quadro();
    const bool mesa = FRegras->EhMesa();
    FPill->setText(q.Pill);
    FSubtotal->setText(q.Subtotal);

    const QColor corEstado = q.Quitada ? corSucesso() : corAcento();
    FEstadoTitulo->setText(q.EstadoTitulo);
    textoDaFigura(FEstadoValor, Moeda(q.EstadoValor));
    corDe(FEstadoTitulo, corEstado);
    corDe(FEstadoValor, corEstado);
    FRecebido->setText(q.TextoEntregue);
    corDe(FRecebido, q.RecebidoApagado ? corZero() : corTexto());
    FTroco->setText(q.TextoTroco);
    corDe(FTroco, q.TrocoApagado ? corZero() : corSucesso());
    FBarra->Fatias = q.Fatias;
    FBarra->Progresso = q.Progresso;
    FBarra->update();
    FTextoRecebido->setText(q.TextoRecebido);

    FRotulosCards[0]->setText(q.RotuloTaxa);
    // In the order of the cards' indexes: fee, addition, discount, total. A zeroed figure is
    // greyed by its own flag from the rules, not by comparing the amount here.
    const Currency valores[4] = {q.Taxa, q.Acrescimo, q.Desconto, q.Total};
    const bool apagados[4] = {q.TaxaApagada, q.AcrescimoApagado, q.DescontoApagado, q.TotalApagado};
    for (int i = 0; i < 4; ++i) {
        textoDaFigura(FCards[i], Moeda(valores[i]));
        corDe(FCards[i], apagados[i] ? corZero() : corTexto());
    }
    FSeloTaxa->setText(q.SeloTaxa);
    // An empty badge would still show its coloured padding, so it is hidden when there is no text.
    FSeloTaxa->setVisible(!q.SeloTaxa.isEmpty());

    FInfoPagamentos->setText(q.InfoPagamentos);
    FFaltaLancar->setVisible(q.FaltaLancarVisivel && !q.Quitada);
    FFaltaLancar->setText(QString::fromUtf8("FALTA LANÇAR  ") + Moeda(q.Restante));
    FSugestao->setVisible(q.SugestaoVisivel);
    // It may break between words, never inside the figure.
    FSugestao->setText(controles::ValoresSemQuebra(q.SugestaoForma + QStringLiteral("  ") + Moeda(q.Restante) +
                                                   QStringLiteral("  · paga o exato com Enter")));
    PintarPagamentos();

    FConsumidorNome->setText(q.ConsumidorNome);
    FConsumidorDoc->setText(q.ConsumidorDocumento);

    if (mesa) {
        FNomeMesa->setText(q.NomeMesa);
        FSeloComissao->setText(q.SeloComissao);
        FSeloComissao->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;")
                                         .arg((q.SeloComissaoErro ? corErro() : corMuted()).name()));
        FBotaoComissao->setTexto(q.BotaoComissao);
        // The box accepts 1 to 999, so an account with 0 people shows 1. Because FPintando is set,
        // this does not write 1 back to the account.
        FPessoas->setValue(std::max(1, q.Pessoas));
        textoDaFigura(FPorPessoa, QStringLiteral("por pessoa ") + Moeda(q.ValorPorPessoa));
        FConsumoTexto->setText(q.ConsumoTexto + QStringLiteral(" · ") + Moeda(q.Produtos));
        PintarConsumo();
    }

    FQuitadaTitulo->setText(q.SeloTrocoVisivel ? QString::fromUtf8("PAGO · HÁ TROCO") : QStringLiteral("CONTA QUITADA"));
    FSeloTroco->setText(q.SeloTroco);
    FSeloTroco->setVisible(q.SeloTrocoVisivel);
    FGravar->setEnabled(q.GravarHabilitado);

    // The stage.
    const int pagina = int(FRegras->Pagina());
    // Compared before the stack is switched; afterwards the index would match and the focus would
    // not follow to the new page.
    const bool trocou = FPalco->currentIndex() != pagina;
    FPalco->setCurrentIndex(pagina);
    // Compared without outer blanks, and written only when different. If the rules hold "pix" and
    // the operator has typed "pix ", the field is left alone, so the blank and the cursor stay
    // while a second word is typed.
    if (FFiltro->Text().trimmed() != FRegras->Filtro())
        FFiltro->setText(FRegras->Filtro());
    FContagem->setText(FRegras->ContagemFiltro());
    PintarFormas();
    FFormaEscolhida->setText(FRegras->NomeFormaEscolhida());
    FRotuloValor->setText(FRegras->RotuloValor());
    // Written only when the amount really differs, so the operator's cursor and half-typed text
    // are not disturbed by the repaint each key causes. The tolerance absorbs rounding in the
    // double and is far below a cent; an empty field is always filled.
    if (std::abs(FValor->Valor() - FRegras->Valor().paraDouble()) > 0.00001 || FValor->Vazio())
        FValor->SetValor(FRegras->Valor().paraDouble());
    // While the amount is a suggestion, or zero, the pad holds 0, so the next key starts a new
    // number instead of adding a digit to the amount shown.
    if (FRegras->Sugerido() || FRegras->Valor() == Currency())
        FTeclado->SetValor(0);
    // Lowered before the focus moves, so a change set off by the focus is handled like any other.
    FPintando = false;
    // TomarPedidoDeFoco stands first so that it is called at every repaint, also when the page
    // changed or the window is hidden. Put after either of them, it would sometimes be skipped and
    // leave a request waiting for a later repaint.
    if ((FRegras->TomarPedidoDeFoco() || trocou) && isVisible())
        Focar();
}

void TFPagamentoRestV2::PintarFormas() {
    // Rebuilding cards is what costs: only when what they show changed.
    const auto formas = FRegras->Formas();
    // Each form adds its code, description and current flag, as in "3:Pix:1;", in list order, so a
    // new order also rebuilds the cards.
    QString assinatura;
    for (const auto& f : formas)
        assinatura += QStringLiteral("%1:%2:%3;").arg(f.CodForma).arg(f.Descricao).arg(f.Corrente);
    if (assinatura == FAssinaturaFormas && FLayoutFormas->count() > 0)
        return;
    FAssinaturaFormas = assinatura;
    limpar(FLayoutFormas);
    for (const auto& f : formas) {
        auto* c = cartao(FListaFormas);
        if (f.Corrente)
            c->setStyleSheet(QStringLiteral("QFrame#cartao { background: %1; border: 2px solid %2; border-radius: 8px; }")
                                 .arg(controles::ParaQColor(Paleta.Halo).name(), corSucesso().name()));
        // The card carries the form's code and not its position, so a click is resolved against
        // the list as it is at that moment.
        c->setProperty("forma", f.CodForma);
        c->setCursor(Qt::PointingHandCursor);
        c->installEventFilter(this);
        auto* l = new QHBoxLayout(c);
        l->setContentsMargins(10, 6, 10, 6);
        l->addWidget(rotulo(glifo(f.Icone), 16, f.Corrente ? corSucesso() : corAcento(), true, c));
        l->addWidget(rotulo(f.Descricao, 14, corTexto(), f.Corrente, c), 1);
        if (f.Corrente)
            l->addWidget(rotulo(QStringLiteral("✓"), 14, corSucesso(), true, c));
        if (!f.Tecla.isEmpty())
            l->addWidget(selo(f.Tecla, corMuted(), c));
        FLayoutFormas->addWidget(c);
    }
}

void TFPagamentoRestV2::PintarPagamentos() {
    const auto pagamentos = FRegras->Pagamentos();
    // The "#" makes the text of an empty list differ from a member that was never set, so the
    // first run goes through and puts the stretch in place.
    QString assinatura = QStringLiteral("#");
    for (const auto& p : pagamentos)
        assinatura += QStringLiteral("%1:%2:%3:%4:%5;").arg(p.CodPagamentoParcial).arg(p.Valor.bruto()).arg(p.Pagador,
                                                                                                     p.Chips.join('|'),
                                                                                                     p.SeloTroco);
    if (assinatura == FAssinaturaPagamentos)
        return;
    FAssinaturaPagamentos = assinatura;
    // Removes the stretch at the end together with the rows; it is added again once the new rows
    // are in, otherwise stretches would pile up between them.
    limpar(FLayoutPagamentos);
    for (const auto& p : pagamentos) {
        auto* c = cartao(FListaPagamentos);
        auto* l = new QHBoxLayout(c);
        l->setContentsMargins(10, 6, 10, 6);
        l->addWidget(rotulo(glifo(p.Icone), 16, corAcento(), true, c));
        auto* meio = new QVBoxLayout;
        // The payer beside the form's badge, under it when the row is short.
        auto* linha = new TFluxo(c);
        linha->Adicionar(selo(p.Forma, corAcento(), linha));
        if (!p.Pagador.isEmpty())
            linha->Adicionar(rotulo(p.Pagador, 12, corTexto(), false, linha));
        meio->addWidget(linha);
        auto* chips = new TFluxo(c);
        for (const auto& chip : p.Chips) {
            auto* ch = rotulo(chip, 10, corMuted(), false, chips);
            ch->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 0 5px;")
                                  .arg(corMuted().name(), controles::ParaQColor(Paleta.SuperficieAlt).name()));
            chips->Adicionar(ch);
        }
        meio->addWidget(chips);
        l->addLayout(meio, 1);
        // The amount on top and its change under it: side by side, a change
        // of thousands beside an amount of thousands pushed the row past the
        // list's edge. The list does not scroll sideways: a large amount
        // shrinks instead.
        auto* direita = new QVBoxLayout;
        direita->setSpacing(2);
        auto* valor = figura(15, 11, corTexto(), true, c);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setTexto(Moeda(p.Valor));
        direita->addWidget(valor);
        if (!p.SeloTroco.isEmpty())
            direita->addWidget(selo(p.SeloTroco, corSucesso(), c), 0, Qt::AlignRight);
        l->addLayout(direita);
        auto* x = new controles::TBotaoFocoC(c);
        x->setTexto(QStringLiteral("✕"));
        x->setFixedSize(32, 32);
        x->setCorAcento(controles::DeQColor(corErro()));
        // Copied for the handler, which fires long after p and the local list are gone.
        const int cod = p.CodPagamentoParcial;
        x->OnClick = [this, cod] { FRegras->ExcluirPagamento(cod); };
        l->addWidget(x);
        FLayoutPagamentos->addWidget(c);
    }
    // The rows at the top, each at the height its width asks (a row whose
    // chips go on to a second line grows; a top alignment would hold every
    // row to its one-line height).
    FLayoutPagamentos->addStretch(1);
}

// Draws the ordered items from FConsumo's query. Values are read by row and column number, and the
// query's current record is moved only because LinhasDoItem needs it.
void TFPagamentoRestV2::PintarConsumo() {
    // With no open query the list is emptied. Clearing the signature makes the next open query
    // rebuild it, because a computed one starts with "#" and so never equals an empty text.
    if (!FConsumo || !FConsumo->QItens.Active()) {
        limpar(FLayoutConsumo);
        FAssinaturaConsumo.clear();
        return;
    }
    auto& q = FConsumo->QItens;
    // Finds each column's number once, so the loops below do not search by name for every row.
    auto col = [&](const char* n) { return q.FieldByName(QLatin1String(n)).Index(); };
    const int cDesc = col("descricao"), cTotal = col("valortotalitem"), cQtd = col("quantidade"),
              cSit = col("situacaotexto"), cCanc = col("cancelado"), cSeq = col("sequencia"), cSub = col("qtdsubitens"),
              cChips = col("chipstexto");
    // Covers sequence, total, quantity and cancellation, so changing an item's price or cancelling
    // it rebuilds the list, while a repaint for a typed amount does not.
    QString assinatura = QStringLiteral("#");
    for (int i = 0; i < q.RecordCount(); ++i)
        assinatura += QStringLiteral("%1:%2:%3:%4;").arg(q.ValorNaLinha(i, cSeq).toString(),
                                                         q.ValorNaLinha(i, cTotal).toString(),
                                                         q.ValorNaLinha(i, cQtd).toString(),
                                                         q.ValorNaLinha(i, cCanc).toString());
    if (assinatura == FAssinaturaConsumo)
        return;
    FAssinaturaConsumo = assinatura;
    limpar(FLayoutConsumo);
    // The loop moves the query's current record, which others may rely on; it is put back at the
    // end.
    const int linhaAtual = q.RecNo();
    for (int i = 0; i < q.RecordCount(); ++i) {
        auto* linha = new QWidget(FListaConsumo);
        auto* l = new QHBoxLayout(linha);
        l->setContentsMargins(0, 0, 0, 0);
        const bool cancelado = q.ValorNaLinha(i, cCanc).toBool();
        // The board's quantity and trace lines of the item under its description.
        q.SetRecNo(i + 1);
        // Takes no row number, so it describes the current record: the query must stand on the
        // item being drawn. Record numbers start at 1 while ValorNaLinha counts rows from 0, hence
        // i + 1.
        const mesa::TLinhasDoItemV2 linhas = FConsumo->LinhasDoItem();
        auto* textos = new QWidget(linha);
        auto* lt = new QVBoxLayout(textos);
        lt->setContentsMargins(0, 0, 0, 0);
        lt->setSpacing(0);
        auto* desc = rotulo(q.ValorNaLinha(i, cDesc).toString(), 12, cancelado ? corZero() : corTexto(), false, textos);
        const QString chips = q.ValorNaLinha(i, cChips).toString();
        if (!chips.isEmpty())
            desc->setToolTip(TRegrasPagamentoRestV2::Complementos(chips).join(QString::fromUtf8(" · ")));
        // Narrowed, a line breaks between words rather than losing its end
        // (the attendant's name closes the trace line); a figure stays whole.
        desc->setWordWrap(true);
        lt->addWidget(desc);
        // Follows the widest piece that cannot wrap, among the description, the quantity and trace
        // lines and the badge, to become the column's least width.
        int palavra = MaiorPalavra(desc);
        for (const QString& t : {linhas.Quantidade, linhas.Rastreio})
            if (!t.trimmed().isEmpty()) {
                auto* r = rotulo(controles::ValoresSemQuebra(t), 10, corMuted(), false, textos);
                r->setWordWrap(true);
                palavra = std::max(palavra, MaiorPalavra(r));
                lt->addWidget(r);
            }
        // The status badge goes under the lines: beside them it would take
        // their room, and the attendant's name would no longer fit.
        if (cancelado) {
            auto* st = selo(q.ValorNaLinha(i, cSit).toString(), corErro(), textos);
            lt->addWidget(st, 0, Qt::AlignLeft);
            palavra = std::max(palavra, st->sizeHint().width());
        }
        // Long lines give way to the total, which always shows whole, down to
        // their longest word.
        textos->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The ignored policy lets the text column shrink below its hint, and this stops it at the
        // widest unbreakable piece. A longest word of 58 gives 60 and a figure of 70 gives 72, so
        // the column keeps 72.
        textos->setMinimumWidth(palavra);
        l->addWidget(textos, 1);
        // The total on top, the item's options under it.
        auto* direita = new QVBoxLayout;
        direita->setContentsMargins(0, 0, 0, 0);
        direita->setSpacing(2);
        direita->addWidget(rotulo(Moeda(Currency::deDouble(q.ValorNaLinha(i, cTotal).toDouble())), 12, corTexto(), true, linha),
                           0, Qt::AlignRight);
        // A cancelled item gets no options button, so no discount or addition can be started for
        // it from here.
        if (!cancelado) {
            auto* opcoes = new controles::TBotaoFocoC(linha);
            opcoes->setTexto(QStringLiteral("⋯"));
            opcoes->setFixedSize(26, 22);
            // Plain numbers are captured, not the row, since by the time of the click the query
            // may stand on another record or have been read again.
            const int seq = q.ValorNaLinha(i, cSeq).toInt();
            const int sub = q.ValorNaLinha(i, cSub).toInt();
            opcoes->OnClick = [this, opcoes, seq, sub] {
                QMenu menu(this);
                auto* d = menu.addAction(QStringLiteral("Desconto no item (%)"));
                menu.addAction(QString::fromUtf8("Acréscimo no item (%)"));
                auto* escolha = menu.exec(opcoes->mapToGlobal(QPoint(0, opcoes->height())));
                // Null when the menu is closed without a choice. The comparison with d tells the
                // discount (true) from the addition (false).
                if (escolha)
                    FRegras->OpcaoItem(seq, sub, escolha == d);
            };
            direita->addWidget(opcoes, 0, Qt::AlignRight);
        }
        direita->addStretch(1);
        l->addLayout(direita);
        FLayoutConsumo->addWidget(linha);
    }
    // A short order keeps its lines together at the top, each at the
    // height its width asks.
    FLayoutConsumo->addStretch(1);
    // A record number of 0 means there was no current record to go back to.
    if (linhaAtual > 0)
        q.SetRecNo(linhaAtual);
}

// Receives events from the cards, the value and filter edits and the people box, all registered in
// Montar or while painting. Returning true ends the event there; false lets the widget handle it.
bool TFPagamentoRestV2::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease && FRegras) {
        // property gives an invalid value on an object that never had the name set, so a release
        // on another filtered widget falls through both tests.
        const QVariant forma = o->property("forma");
        if (forma.isValid()) {
            // A copy, so it stays unchanged while EscolherForma causes a repaint that replaces the
            // cards.
            const auto formas = FRegras->Formas();
            // EscolherForma takes the position counted from 1: a click on the third form of the
            // filtered list calls it with 3.
            for (int i = 0; i < formas.size(); ++i)
                if (formas[i].CodForma == forma.toInt())
                    FRegras->EscolherForma(i + 1);
            return true;
        }
        const QVariant card = o->property("card");
        if (card.isValid()) {
            const int i = card.toInt();
            if (i == 0) {
                // The same card means commission on a table and the delivery fee on the other
                // account types.
                if (FRegras->EhMesa())
                    FRegras->Comissao();
                else
                    FRegras->TaxaEntrega();
            } else {
                // Index 1 is the addition, 3 the total, and what remains is 2, the discount.
                FRegras->Ajustar(i == 1 ? TAlvoAjusteRestV2::alAcrescimo
                                 : i == 3 ? TAlvoAjusteRestV2::alTotal
                                          : TAlvoAjusteRestV2::alDesconto);
            }
            return true;
        }
    }
    // The people box keeps its digits and arrows; the screen's own keys
    // (Ctrl+G, Ctrl+C, Ctrl+S, the function keys, Esc) act from it as from
    // anywhere (a spin box would take Ctrl+C as its copy).
    if (e->type() == QEvent::KeyPress && FRegras && (o == FPessoas || FPessoas->isAncestorOf(qobject_cast<QWidget*>(o)))) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad flag is removed so that a digit from the numeric block counts as the plain
        // digit, and a shortcut is the same from both places.
        const auto mod = k->modifiers() & ~Qt::KeypadModifier;
        const bool daTela = (mod & (Qt::ControlModifier | Qt::AltModifier)) ||
                            (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12) || k->key() == Qt::Key_Escape;
        // The && stops before the rules for a plain digit or arrow, which then goes to the spin
        // box. For the screen's keys, the box loses the key only if the rules took it.
        return daTela && FRegras->Tecla(k->key(), mod);
    }
    // The form's key preview: the inputs hear a key only when the rules leave it.
    if (e->type() == QEvent::KeyPress && FRegras && (o == FValor->Edit() || o == FFiltro->Campo())) {
        auto* k = static_cast<QKeyEvent*>(e);
        const auto mod = k->modifiers() & ~Qt::KeypadModifier;
        const bool digito = k->key() == Qt::Key_Backspace || (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9);
        // The first digit over a suggested amount replaces it. With 57,30 suggested, pressing 8
        // empties the field and the edit then receives the 8, so the result is 8 and not 57,308.
        // Backspace likewise clears the suggestion.
        if (o == FValor->Edit() && FRegras->Sugerido() && digito && !(mod & (Qt::ControlModifier | Qt::AltModifier))) {
            // Sugerido was tested before this call, since the key itself may end the suggestion.
            // The field is emptied afterwards with FPintando set, so the blank is not reported to
            // the rules as a typed amount.
            const bool engolir = FRegras->Tecla(k->key(), mod);
            FPintando = true;
            FValor->SetText(QString());
            FPintando = false;
            return engolir;
        }
        return FRegras->Tecla(k->key(), mod);
    }
    return QDialog::eventFilter(o, e);
}

// Sees the keys that the focused widget did not use, and offers them to the rules first, so
// shortcuts win over both the filter and the dialog's own handling.
void TFPagamentoRestV2::keyPressEvent(QKeyEvent* e) {
    if (FRegras && FRegras->Tecla(e->key(), e->modifiers() & ~Qt::KeypadModifier)) {
        e->accept();
        return;
    }
    // Letters reach the filter on the form step.
    if (FRegras && FRegras->Pagina() == TPaginaPalcoV2::ppForma && !e->text().isEmpty() && e->text().at(0).isPrint()) {
        FFiltro->SetFocus();
        // The key was sent to the dialog, not to the field, so its text is appended by hand;
        // moving the focus alone would lose the first letter.
        FFiltro->setText(FFiltro->Text() + e->text());
        FRegras->Filtrar(FFiltro->Text());
        return;
    }
    if (e->key() == Qt::Key_Escape)
        return;  // never the dialog's own reject
    QDialog::keyPressEvent(e);
}

// Returns what the rules hold as their result once the window closes, not the dialog's accept
// code. The rules stay alive until the next Preparar, so they can still be read at that point.
bool TFPagamentoRestV2::Executar(int ACodigo, TTipoPagamentoRestV2 ATipo, bool APorCliente, const QString& ACliente) {
    // Checked before the account is loaded or a log is started, so a refused delivery payment
    // leaves nothing behind.
    if (ATipo == TTipoPagamentoRestV2::tprEntrega && !mesa::PagamentoEntregaLiberado())
        return false;
    shell::IniciarLogDesempenho(QStringLiteral("Abrir a tela de pagamento (V2)"));
    auto* conta = PagamentoRestV2();
    shell::MarcarLogDesempenho(QStringLiteral("DataModule do pagamento"));
    if (!conta) {
        // The log was already started, so it must be closed on this way out too.
        shell::FinalizarLogDesempenho();
        return false;
    }
    // Loaded before Preparar, so the rules are created over an account that already has its data.
    conta->CarregarContaV2(ATipo, ACodigo);
    shell::MarcarLogDesempenho(QStringLiteral("AbrirConta: as consultas da conta"));
    if (!gTela) {
        gTela = new TFPagamentoRestV2(nullptr);
        // Closing only hides the dialog. The next call finds it in gTela and skips building the
        // widgets again.
        gTela->setAttribute(Qt::WA_DeleteOnClose, false);
        // The dialog has no parent to delete it. If it was deleted earlier, the connection went
        // with it and this does nothing.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, gTela.data(), &QObject::deleteLater);
        shell::MarcarLogDesempenho(QStringLiteral("criou a tela (streaming do DFM)"));
    } else {
        shell::MarcarLogDesempenho(QStringLiteral("a tela ja existia (reaproveitada)"));
    }
    // Paying by customer exists only for a table; for the other types the flag is passed as false
    // whatever the caller asked.
    gTela->Preparar(*conta, APorCliente && ATipo == TTipoPagamentoRestV2::tprMesa, ACliente);
    mesa_telas::ExibirModalV2(gTela);
    return gTela->Regras()->Resultado();
}

namespace {
// Returns the holder itself by reference, so one function can fill it and another empty it. Being
// a local static, it is created at the first call.
std::unique_ptr<pagamento::TPagamentoRestV2>& contaDoPrograma() {
    static std::unique_ptr<pagamento::TPagamentoRestV2> conta;
    return conta;
}
} // namespace

// Creates the account object at first use and returns the same one afterwards. The pointer stays
// owned here, so callers must not delete it. It is null when no factory is installed or the
// factory gives nothing, and the next call then tries again.
pagamento::TPagamentoRestV2* PagamentoRestV2() {
    auto& conta = contaDoPrograma();
    if (!conta && FabricaPagamentoRestV2) {
        conta = FabricaPagamentoRestV2();
        // Released before the program's connection goes away, not after main.
        if (conta && qApp)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { LiberarPagamentoRestV2(); });
    }
    return conta.get();
}

// The dialog goes first because its rules refer to the account. Both steps do nothing when there
// is nothing to release, so it can be called again, and a later PagamentoRestV2 builds a new
// object.
void LiberarPagamentoRestV2() {
    delete gTela.data();
    contaDoPrograma().reset();
}

void InstalarTelasCupomV2(std::function<bd::Conexao*()> AConexao) {
    AbridorCupomFiscalV2 = [AConexao](TOrigemCupomV2 o, int cod, int caixa, const QString& pill, const QString& sit,
                                      double valor, TEscolhaCupomV2& escolha) {
        // Asked at each opening and not once at installation, so the receipt screen uses the
        // connection of that moment. With no function or no connection the result is false and no
        // window opens.
        bd::Conexao* c = AConexao ? AConexao() : nullptr;
        return c && TFCupomFiscalRestV2::Executar(*c, o, cod, caixa, pill, sit, valor, escolha);
    };
    CobrirCupomV2 = [] { mesa_telas::CobrirTelaRestV2(); };
    DescobrirCupomV2 = [] { mesa_telas::DescobrirTelaRestV2(); };
}

bool AbrirPagamentoRestV2(int ACodigo, TTipoPagamentoRestV2 ATipo, bool APorCliente, const QString& ACliente) {
    return TFPagamentoRestV2::Executar(ACodigo, ATipo, APorCliente, ACliente);
}

} // namespace mesalto::pagamento_telas
