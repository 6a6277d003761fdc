/*
 * Runs the filter menu of a grid column: a searchable list of values with check boxes, a tab of
 * condition rows, sort buttons and a footer. Opening takes over a data bundle, fills both tabs
 * from the filter it carries and shows the window. Edits stay in the controls; a new filter is
 * built from them when the user confirms, and a throwaway one to preview the match count.
 * FCarregando mutes the change callbacks while code fills the controls. Results leave through
 * callbacks, which run after the window is hidden and before OnFechou.
 */
#include "controles/grid/menu_coluna.h"

#include "controles/cards/abas.h"
#include "controles/cards/botao.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/pintor_celula.h"
#include "controles/cards/selecao.h"
#include "controles/foundation/painel.h"
#include "controles/foundation/rolagem.h"
#include "controles/grid/data.h"
#include "controles/grid/icone_solto.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/valor.h"
#include "controles/foundation/barra_rolagem.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/texto.h"
#include "controles/grid/valores.h"
#include "plataforma/nucleo/formatador.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace mesalto::controles {

namespace {
// A private event the menu posts to itself, to put off the decision to close until activation has
// settled.
const QEvent::Type kChecarFechamento = QEvent::Type(QEvent::User + 170);
// Dates travel through conditions as whole days counted from this one, so 1 January 1900 is 2.
const QDate kDiaZero(1899, 12, 30);

// Milliseconds since the first call. Only differences between two results mean anything.
qint64 Agora()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t.elapsed();
}

QColor Q(TColor c) { return ParaQColor(c); }
} // namespace

// ---- value list ------------------------------------------------------------------------

TListaValoresFiltroC::TListaValoresFiltroC(QWidget* pai) : QWidget(pai)
{
    // Focus by click and by Tab, since the rows are also driven from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

// Scroll position, focus and hover are line numbers of the old list, so they start again. OnMudou
// is not called: the loader refreshes what depends on the marks.
void TListaValoresFiltroC::Carregar(const QList<TValorFiltroC>& valores, const QList<bool>& marcados, bool chips)
{
    FRegras.Carregar(valores, marcados);
    FChips = chips;
    FTopo = FFoco = 0;
    FSob = -1;
    update();
}

void TListaValoresFiltroC::Buscar(const QString& texto)
{
    // When FRegras returns false, scroll and focus stay put and nobody is told. Otherwise the
    // lines may stand for other values, so the view goes back to the top.
    if (!FRegras.Buscar(texto))
        return;
    FTopo = FFoco = 0;
    update();
    if (OnMudou)
        OnMudou();
}

// Counts whole rows only: unscaled, a height of 130 gives (130 - 2) / 24 = 5. The minimum of 1
// keeps paging moving in a very low widget.
int TListaValoresFiltroC::LinhasNaTela() const { return std::max(1, (height() - Escalar(2)) / Escalar(24)); }

// The last allowed top leaves a full screen of rows: 20 lines with 5 showing stop at 15. The inner
// max matters when the list is shorter than the screen, since std::clamp needs its upper bound not
// below the lower.
void TListaValoresFiltroC::DefinirTopo(int t)
{
    t = std::clamp(t, 0, std::max(0, FRegras.QuantasLinhas() - LinhasNaTela()));
    if (t != FTopo) {
        FTopo = t;
        update();
    }
}

// For a line scrolled out of view the rectangle lies outside the widget, above it with a negative
// y.
QRect TListaValoresFiltroC::RetanguloDaLinha(int linha) const
{
    return QRect(0, Escalar(2) + (linha - FTopo) * Escalar(24), width(), Escalar(24));
}

// An empty rectangle means that every line fits; painting and hit testing use it as the test for
// having no scroll bar.
QRect TListaValoresFiltroC::Trilho() const
{
    if (FRegras.QuantasLinhas() <= LinhasNaTela())
        return {};
    return QRect(QPoint(width() - Escalar(4) - Escalar(2), Escalar(2)), QPoint(width() - Escalar(2) - 1, height() - Escalar(2) - 1));
}

QRect TListaValoresFiltroC::Polegar() const
{
    const QRect t = Trilho();
    if (t.isEmpty())
        return {};
    const int linhas = FRegras.QuantasLinhas(), tela = LinhasNaTela();
    const int h = std::max(Escalar(24), t.height() * tela / linhas);
    const int y = (t.height() - h) * FTopo / std::max(1, linhas - tela);
    return QRect(t.left(), t.top() + y, t.width(), h);
}

int TListaValoresFiltroC::LinhaEm(const QPoint& p) const
{
    if (p.x() < 0 || p.x() >= width() || p.y() < Escalar(2))
        return -1;
    // A narrow band left of the track belongs to the scroll bar, just as in mousePressEvent, so a
    // near miss does not toggle a row.
    if (!Trilho().isEmpty() && p.x() >= Trilho().left() - Escalar(4))
        return -1;
    const int l = FTopo + (p.y() - Escalar(2)) / Escalar(24);
    return l < FRegras.QuantasLinhas() ? l : -1;
}

// Mouse and Space both end here. The range check matters for the keyboard, because FFoco is 0 even
// when the list has no lines.
void TListaValoresFiltroC::Clicar(int linha)
{
    if (linha < 0 || linha >= FRegras.QuantasLinhas())
        return;
    FRegras.Clicar(linha);
    update();
    if (OnMudou)
        OnMudou();
}

void TListaValoresFiltroC::Focar(int linha)
{
    FFoco = std::clamp(linha, 0, std::max(0, FRegras.QuantasLinhas() - 1));
    if (FFoco < FTopo)
        DefinirTopo(FFoco);
    else if (FFoco >= FTopo + LinhasNaTela())
        DefinirTopo(FFoco - LinhasNaTela() + 1);
    update();
}

void TListaValoresFiltroC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PreencherRetangulo(p, rect(), Paleta.Superficie);
    const bool comBarra = !Trilho().isEmpty();
    const int fimContagem = width() - Escalar(18) - (comBarra ? Escalar(4) : 0);
    // One row more than fits whole is drawn, so a partly visible last row is not left blank.
    for (int l = FTopo; l < std::min(FRegras.QuantasLinhas(), FTopo + LinhasNaTela() + 1); ++l) {
        const QRect r = RetanguloDaLinha(l);
        if (l == FFoco && hasFocus())
            PreencherRetangulo(p, r, Paleta.Halo);
        else if (l == FSob)
            PreencherRetangulo(p, r, MisturarCores(Paleta.Superficie, Paleta.Halo, 0.5));
        const TTipoLinhaListaC tipo = FRegras.TipoDaLinha(l);
        if (tipo == tlSomar)
            DesenharLinhaHorizontal(p, r.left() + Escalar(8), r.right() - Escalar(8), r.top(), Paleta.Separador, 1);
        const int lado = Escalar(16);
        const QRect caixa(r.left() + Escalar(11), r.top() + (r.height() - lado) / 2, lado, lado);
        // 2 draws a ticked box, 0 an empty one, and 1 an empty one with a short bar across it.
        // Only the first kind of row, the one for all values, can be 1; other rows are on or off.
        const int estado = tipo == tlTodos ? FRegras.EstadoDoTodos() : FRegras.MarcaDaLinha(l) ? 2 : 0;
        PintarCaixaDeMarcacao(p, caixa, estado == 2, Paleta.Acento);
        if (estado == 1)
            PreencherRetangulo(p, QRect(QPoint(caixa.left() + Escalar(4), caixa.center().y() - Escalar(1)),
                                        QPoint(caixa.right() - Escalar(4), caixa.center().y() + Escalar(1))),
                               Paleta.Acento);
        // The row that adds to the earlier marks has no count, so its text may run on into the
        // count's space.
        const QRect texto(QPoint(r.left() + Escalar(34), r.top()),
                          QPoint((tipo == tlSomar ? width() - Escalar(8) : fimContagem - Escalar(58)) - Escalar(4), r.bottom()));
        const QRect contagem(QPoint(fimContagem - Escalar(58), r.top()), QPoint(fimContagem, r.bottom()));
        p.setFont(font());
        if (tipo == tlTodos) {
            p.setPen(Q(Paleta.Texto));
            DesenharTexto(p, FRegras.Buscando() ? QStringLiteral("(Selecionar os achados)") : QStringLiteral("(Selecionar tudo)"),
                          texto, DT_LEFT | DT_VCENTER);
            p.setPen(Q(Paleta.TextoMuted));
            DesenharTexto(p, FormatFloat(QStringLiteral("#,##0"), FRegras.QuantidadeDosAchados()), contagem,
                          DT_RIGHT | DT_VCENTER);
        } else if (tipo == tlSomar) {
            p.setPen(Q(Paleta.Texto));
            DesenharTexto(p, QStringLiteral("Somar ao que já estava marcado"), texto, DT_LEFT | DT_VCENTER);
        } else {
            const TValorFiltroC& v = FRegras.Valores()[FRegras.ValorDaLinha(l)];
            // Tested before the colour, so a null value is shown as muted text and not as a pill,
            // even in a list with chips.
            if (v.Nulo) {
                p.setPen(Q(Paleta.TextoMuted));
                DesenharTexto(p, QStringLiteral("(Vazios)"), texto, DT_LEFT | DT_VCENTER);
            } else if (FChips && v.Cor != clNone) {
                QRect pil = texto;
                pil.setWidth(std::min(texto.width(), Escalar(170)));
                { const QFont fp = font(); PintarPilulaNaLinha(p, pil, v.Texto, v.Cor, ebSolido, acEsquerda, &fp); }
            } else {
                p.setPen(Q(Paleta.Texto));
                DesenharTexto(p, v.Texto, texto, DT_LEFT | DT_VCENTER);
            }
            p.setPen(Q(Paleta.TextoMuted));
            DesenharTexto(p, FormatFloat(QStringLiteral("#,##0"), v.Quantidade), contagem, DT_RIGHT | DT_VCENTER);
        }
    }
    if (const QRect pol = Polegar(); !pol.isEmpty())
        DesenharPolegar(p, pol, FArrastando ? 2 : 0, clDefault, Escalar(2));
}

void TListaValoresFiltroC::mousePressEvent(QMouseEvent* e)
{
    // Comes before the button test, so a press with another button also brings the focus here.
    setFocus();
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pt = e->position().toPoint();
    const QRect t = Trilho();
    if (!t.isEmpty() && pt.x() >= t.left() - Escalar(4)) {
        const QRect pol = Polegar();
        // Only the height of the press is compared: the thumb's own x is put in, so a press in the
        // band beside the track still catches it. Above or below the thumb the list moves by one
        // screen.
        if (pol.contains(QPoint(pol.center().x(), pt.y()))) {
            FArrastando = true;
            FArrasteY = pt.y();
            FArrasteTopo = FTopo;
        } else {
            DefinirTopo(FTopo + (pt.y() < pol.top() ? -LinhasNaTela() : LinhasNaTela()));
        }
        return;
    }
    const int l = LinhaEm(pt);
    if (l >= 0) {
        FFoco = l;
        Clicar(l);
    }
}

void TListaValoresFiltroC::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (FArrastando) {
        const QRect t = Trilho(), pol = Polegar();
        const int curso = std::max(1, t.height() - pol.height());
        const int linhas = FRegras.QuantasLinhas() - LinhasNaTela();
        // Turns the distance from the press point into lines. With 95 pixels of free track and 15
        // lines out of view, 19 pixels move 15 * 19 / 95 = 3 lines. Working from the values saved
        // at the press keeps rounding errors from adding up during the drag.
        DefinirTopo(FArrasteTopo + int(std::lround(double(linhas) * (pt.y() - FArrasteY) / curso)));
        return;
    }
    const int l = LinhaEm(pt);
    if (l != FSob) {
        FSob = l;
        update();
    }
}

void TListaValoresFiltroC::mouseReleaseEvent(QMouseEvent*) { FArrastando = false; }

void TListaValoresFiltroC::leaveEvent(QEvent*)
{
    FSob = -1;
    update();
}

void TListaValoresFiltroC::wheelEvent(QWheelEvent* e)
{
    // The direction alone counts; the size of the turn is not used, and DefinirTopo stops at both
    // ends.
    DefinirTopo(FTopo + (e->angleDelta().y() > 0 ? -3 : 3));
}

void TListaValoresFiltroC::keyPressEvent(QKeyEvent* e)
{
    // Targets are not checked here: End on an empty list asks for line -1 and Focar turns that
    // into 0. Keys not used go to the base class, which lets the parent have them.
    switch (e->key()) {
    case Qt::Key_Space: Clicar(FFoco); break;
    case Qt::Key_Up: Focar(FFoco - 1); break;
    case Qt::Key_Down: Focar(FFoco + 1); break;
    case Qt::Key_PageUp: Focar(FFoco - LinhasNaTela()); break;
    case Qt::Key_PageDown: Focar(FFoco + LinhasNaTela()); break;
    case Qt::Key_Home: Focar(0); break;
    case Qt::Key_End: Focar(FRegras.QuantasLinhas() - 1); break;
    default: QWidget::keyPressEvent(e); return;
    }
}

// ---- condition row -----------------------------------------------------------------------

TLinhaCondicaoFiltroC::TLinhaCondicaoFiltroC(QWidget* pai) : QWidget(pai)
{
    // The text, number and date boxes share one slot, and Arrumar decides which of them shows. The
    // geometry of edTexto is the reference for that slot, so it must stay where it is put here.
    resize(Escalar(280), Escalar(28));
    setAutoFillBackground(false);
    cbOperador = new TComboC(this);
    cbOperador->setObjectName(QStringLiteral("cbOperador"));
    cbOperador->setGeometry(0, 0, Escalar(124), Escalar(28));
    edTexto = new TEditC(this);
    edTexto->setObjectName(QStringLiteral("edTexto"));
    edTexto->setGeometry(Escalar(128), 0, Escalar(116), Escalar(28));
    const auto numero = [this](const char* nome) {
        auto* v = new TValorC(this);
        v->setObjectName(QLatin1String(nome));
        v->SetComecarVazio(true);
        v->SetPermitirNegativo(true);
        v->hide();
        return v;
    };
    vlValor = numero("vlValor");
    vlValor->setGeometry(edTexto->geometry());
    lbE = new TRotuloC(this);
    lbE->setObjectName(QStringLiteral("lbE"));
    lbE->SetTexto(QStringLiteral("e"));
    lbE->SetVariante(trAjuda);
    lbE->SetAlinhamento(Qt::AlignHCenter);
    lbE->SetAlinhamentoVertical(Qt::AlignVCenter);
    lbE->setGeometry(Escalar(178), 0, Escalar(16), Escalar(28));
    lbE->hide();
    vlAte = numero("vlAte");
    vlAte->setGeometry(Escalar(194), 0, Escalar(50), Escalar(28));
    dtValor = new TDataC(this);
    dtValor->setObjectName(QStringLiteral("dtValor"));
    dtValor->setGeometry(edTexto->geometry());
    dtValor->hide();
    // The row's 12-pixel font keeps a whole date beside the calendar button.
    QFont doze = font();
    doze.setPixelSize(Escalar(12));
    for (QWidget* w : {static_cast<QWidget*>(edTexto), static_cast<QWidget*>(vlValor), static_cast<QWidget*>(vlAte),
                       static_cast<QWidget*>(dtValor), static_cast<QWidget*>(cbOperador)})
        w->setFont(doze);
    dtValor->setRecuo(Escalar(3));
    btRemover = new TBotaoC(this);
    btRemover->setObjectName(QStringLiteral("btRemover"));
    btRemover->setToolTip(QStringLiteral("Tirar esta condição"));
    btRemover->Glifo()->setIcone(icX);
    btRemover->setEstilo(ebSutil);
    btRemover->setGeometry(Escalar(248), 0, Escalar(32), Escalar(28));
    // The row is rearranged before the listener hears of the change, so the boxes already suit the
    // new operator when the condition is read back.
    cbOperador->OnMudou = [this](TComboC*) {
        if (FCarregando)
            return;
        Arrumar();
        if (OnOperadorMudou)
            OnOperadorMudou(this);
    };
    // One lambda serves the four editors, and each handler keeps its own copy. FCarregando is
    // tested at the moment of the call, not when the handler is attached.
    const auto mudou = [this] {
        if (!FCarregando && OnMudou)
            OnMudou(this);
    };
    edTexto->OnChange = [mudou](TEditC*) { mudou(); };
    vlValor->OnChange = [mudou](TValorC*) { mudou(); };
    vlAte->OnChange = [mudou](TValorC*) { mudou(); };
    dtValor->OnValorMudou = [mudou](QObject*) { mudou(); };
    btRemover->OnClick = [this] {
        if (OnRemover)
            OnRemover(this);
    };
}

// Fits the row to a column type. The flag covers setItens, which may move the combo's index and so
// fire OnMudou. Only vlAte gets its decimals here; those of vlValor depend on the operator and are
// set in Arrumar, which Limpar calls at the end.
void TLinhaCondicaoFiltroC::Preparar(TTipoFiltroC tipo, int casas, bool milhar)
{
    FTipo = tipo;
    FCasas = casas;
    FMilhar = milhar;
    FCarregando = true;
    QStringList textos;
    for (TOperadorFiltroC op : OperadoresDoTipo(tipo))
        textos << TextoDoOperador(op);
    cbOperador->setItens(textos);
    vlAte->SetCasas(casas);
    vlAte->SetSeparadorMilhar(milhar);
    FCarregando = false;
    Limpar();
}

void TLinhaCondicaoFiltroC::Limpar()
{
    FCarregando = true;
    // indexOf gives -1 when the operator is not in the list; the max then selects the first entry.
    cbOperador->setIndice(std::max(0, int(OperadoresDoTipo(FTipo).indexOf(OperadorInicial(FTipo)))));
    edTexto->setText(QString());
    vlValor->SetText(QString());
    vlAte->SetText(QString());
    dtValor->setText(QString());
    FCarregando = false;
    Arrumar();
}

// The combo's index is a position in OperadoresDoTipo, which is also the list Preparar filled it
// from. The two must keep the same order. With nothing selected the type's initial operator is
// used.
TOperadorFiltroC TLinhaCondicaoFiltroC::Operador() const
{
    const QList<TOperadorFiltroC> ops = OperadoresDoTipo(FTipo);
    const int i = cbOperador->Indice();
    return i >= 0 && i < ops.size() ? ops[i] : OperadorInicial(FTipo);
}

void TLinhaCondicaoFiltroC::Carregar(const TCondicaoFiltroC& c)
{
    FCarregando = true;
    cbOperador->setIndice(std::max(0, int(OperadoresDoTipo(FTipo).indexOf(c.Operador))));
    FCarregando = false;
    // Must come before the values are set, because it gives vlValor the decimals and the thousands
    // separator that suit the new operator.
    Arrumar();
    FCarregando = true;
    // Every editor is emptied, not just the one in use, so no operand of the previous condition
    // stays behind in a box.
    edTexto->setText(QString());
    vlValor->SetText(QString());
    vlAte->SetText(QString());
    dtValor->setText(QString());
    if (FTipo == tfTexto)
        edTexto->setText(c.Texto);
    else if (FTipo == tfInteiro || FTipo == tfDecimal) {
        if (c.TemNumero)
            vlValor->SetValor(c.Numero);
        if (c.TemNumero2)
            vlAte->SetValor(c.Numero2);
    } else if (FTipo == tfData && c.TemNumero)
        dtValor->setValor(QDateTime(kDiaZero.addDays(qint64(c.Numero)), QTime(0, 0)));
    FCarregando = false;
}

// The reverse of Carregar: reads only the editors that belong to the type. A number that is empty
// or not valid is reported as missing, with 0 as its value, and the condition is returned all the
// same; completeness is judged elsewhere.
TCondicaoFiltroC TLinhaCondicaoFiltroC::Condicao() const
{
    TCondicaoFiltroC c = NovaCondicao(Operador());
    switch (FTipo) {
    case tfTexto: c.Texto = edTexto->Text(); break;
    case tfInteiro:
    case tfDecimal:
        c.TemNumero = !vlValor->Vazio() && vlValor->Valida();
        c.Numero = c.TemNumero ? vlValor->Valor() : 0;
        c.TemNumero2 = !vlAte->Vazio() && vlAte->Valida();
        c.Numero2 = c.TemNumero2 ? vlAte->Valor() : 0;
        break;
    case tfData: {
        // a date the box does not read is no operand
        const QDate d = dtValor->Vazio() || !dtValor->Valida() ? QDate() : dtValor->Valor().date();
        c.TemNumero = d.isValid();
        // The inverse of the addDays in Carregar, so a date survives being stored and loaded
        // again.
        c.Numero = d.isValid() ? double(kDiaZero.daysTo(d)) : 0;
        break;
    }
    case tfLogico: break;
    }
    return c;
}

// Shows the editors that the type and the number of operands call for. It has to run after each
// change of either, which is why Limpar, Carregar and the combo's handler all call it.
void TLinhaCondicaoFiltroC::Arrumar()
{
    const int n = OperandosDoOperador(Operador());
    edTexto->setVisible(FTipo == tfTexto && n > 0);
    dtValor->setVisible(FTipo == tfData && n > 0);
    const bool numero = FTipo == tfInteiro || FTipo == tfDecimal;
    vlValor->setVisible(numero && n > 0);
    lbE->setVisible(numero && n == 2);
    vlAte->setVisible(numero && n == 2);
    // Text and date boxes keep the place given in the constructor, so only numbers need the layout
    // below.
    if (!numero)
        return;
    const QRect span = edTexto->geometry();
    if (n == 2) {
        // Two operands share the slot. Unscaled, 116 less 16 for the word between leaves 50 each:
        // the first box starts at 128, the word at 178 and the second box at 194.
        const int w = (span.width() - lbE->width()) / 2;
        vlValor->setGeometry(span.left(), span.top(), w, span.height());
        lbE->move(span.left() + w, span.top());
        vlAte->setGeometry(lbE->geometry().right() + 1, span.top(), span.right() - lbE->geometry().right(), span.height());
    } else {
        vlValor->setGeometry(span);
    }
    // "os maiores" takes a whole count
    const bool maiores = Operador() == ofMaiores;
    // Set on each call, not just for the count operator, so that switching to another operator
    // brings back the column's own decimals and separator.
    vlValor->SetCasas(maiores ? 0 : FCasas);
    vlValor->SetSeparadorMilhar(maiores ? false : FMilhar);
    vlValor->setTextHint(maiores ? QStringLiteral("quantos") : QString());
}

// ---- the menu --------------------------------------------------------------------------------

namespace {

// r must already be scaled, while px is a design size and is scaled here.
TRotuloC* Rotulo(QWidget* pai, const char* nome, const QRect& r, int px, bool negrito, TColor cor,
                 Qt::Alignment alinhamento = Qt::AlignLeft)
{
    auto* l = new TRotuloC(pai);
    l->setObjectName(QLatin1String(nome));
    l->setGeometry(r);
    QFont f = l->font();
    f.setPixelSize(Escalar(px));
    f.setBold(negrito);
    l->SetFonteRotulo(f, cor);
    l->SetAlinhamento(alinhamento);
    l->SetAlinhamentoVertical(Qt::AlignVCenter);
    return l;
}

// As with Rotulo, the caller scales r. Click handlers are attached later by the caller.
TBotaoC* Botao(QWidget* pai, const char* nome, const QString& texto, const QRect& r, TEstiloBotaoC estilo,
               TIconeC icone = icNenhum)
{
    auto* b = new TBotaoC(pai);
    b->setObjectName(QLatin1String(nome));
    b->setTexto(texto);
    b->setEstilo(estilo);
    if (icone != icNenhum)
        b->Glifo()->setIcone(icone);
    b->setGeometry(r);
    return b;
}

// A TColor keeps red in the lowest byte, so the hex digits read as blue, green, red: 0x52 is 82
// blue and 0x1F is 31 red.
constexpr TColor kCorFaixa = TColor(0x0052341F);  // RGB(31, 52, 82)
constexpr TColor kCorTexto = TColor(0x00241F1B);  // RGB(27, 31, 36)

} // namespace

TMenuColunaGridC::TMenuColunaGridC(QWidget* dono) : QWidget(dono, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(QStringLiteral("Filtrar"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    resize(Escalar(304), Escalar(328));
    QFont f = font();
    f.setPixelSize(Escalar(12));
    setFont(f);
    // The labels take the colour of the panel they sit on.
    const auto painel = [](QWidget* pai, const char* nome, const QRect& r, TColor cor) {
        auto* p = new TPainelC(pai);
        p->setObjectName(QLatin1String(nome));
        p->setColor(cor);
        p->setLarguraBorda(0);
        p->setRaioCanto(0);
        p->setGeometry(r);
        return p;
    };
    pnFaixa = painel(this, "pnFaixa", QRect(1, 1, Escalar(304) - 2, Escalar(36) - 1), kCorFaixa);
    icTitulo = new TIconeSoltoC(pnFaixa);
    icTitulo->setObjectName(QStringLiteral("icTitulo"));
    // The band starts at 1, inside the window's border, so its children take 1 off to stay on the
    // window's grid: 12 - 1 = 11 in the band is 12 in the window.
    icTitulo->setGeometry(Escalar(12) - 1, Escalar(10) - 1, Escalar(16), Escalar(16));
    icTitulo->setIcone(icAjustes);
    icTitulo->setCor(clWhite);
    icTitulo->setLado(Escalar(12));
    lbTitulo = Rotulo(pnFaixa, "lbTitulo", QRect(Escalar(36) - 1, 0, Escalar(150), Escalar(36) - 1), 13, true, clWhite);
    lbTitulo->SetTexto(QStringLiteral("Filtrar"));
    lbInfo = Rotulo(pnFaixa, "lbInfo", QRect(Escalar(186) - 1, 0, Escalar(110), Escalar(36) - 1), 12, false, clWhite,
                    Qt::AlignRight);
    btCrescente = Botao(this, "btCrescente", QStringLiteral("A a Z"), QRect(Escalar(8), Escalar(44), Escalar(140), Escalar(26)),
                        ebSecundario, icSetaCima);
    btDecrescente = Botao(this, "btDecrescente", QStringLiteral("Z a A"),
                          QRect(Escalar(156), Escalar(44), Escalar(140), Escalar(26)), ebSecundario, icSetaBaixo);

    pnValores = painel(this, "pnValores", QRect(1, Escalar(110), Escalar(304) - 2, Escalar(170)), Paleta.Superficie);
    edBusca = new TEditC(pnValores);
    edBusca->setObjectName(QStringLiteral("edBusca"));
    edBusca->setGeometry(Escalar(8), Escalar(2), Escalar(288), Escalar(26));
    edBusca->setTextHint(QStringLiteral("Pesquisar"));
    edBusca->setIcone(icLupa);
    edBusca->setMostrarLimpar(true);
    lsValores = new TListaValoresFiltroC(pnValores);
    lsValores->setGeometry(Escalar(8), Escalar(34), Escalar(288), Escalar(130));

    // Takes the same rectangle as the values page, since the tabs show one or the other in that
    // place.
    pnCondicoes = painel(this, "pnCondicoes", pnValores->geometry(), Paleta.Superficie);
    pnCondicoes->hide();
    lbAtender = Rotulo(pnCondicoes, "lbAtender", QRect(Escalar(8), Escalar(2), Escalar(50), Escalar(26)), 12, false, clDefault);
    lbAtender->SetTexto(QStringLiteral("Atender"));
    lbAtender->SetVariante(trAjuda);
    slJuncao = new TSelecaoC(pnCondicoes);
    slJuncao->setObjectName(QStringLiteral("slJuncao"));
    slJuncao->setOpcoes({QStringLiteral("todas"), QStringLiteral("qualquer uma")});
    slJuncao->setIndice(0);
    slJuncao->setGeometry(Escalar(58), Escalar(2), Escalar(238), Escalar(26));
    rlCondicoes = new TScrollBoxC(pnCondicoes);
    rlCondicoes->setObjectName(QStringLiteral("rlCondicoes"));
    rlCondicoes->setFrameShape(QFrame::NoFrame);
    rlCondicoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rlCondicoes->setLinhasPorGiro(1);
    rlCondicoes->setRolarPorArraste(false);
    rlCondicoes->setGeometry(Escalar(8), Escalar(36), Escalar(288), Escalar(96));
    // Made without a parent because setWidget hands it to the scroll area, which then owns it and
    // the condition rows created inside it.
    FCaixaLinhas = new QWidget;
    FCaixaLinhas->setObjectName(QStringLiteral("caixaCondicoes"));
    rlCondicoes->setWidget(FCaixaLinhas);
    // One step is one row with its gap: 28 + 6 = 34 at design size, the same as FPasso.
    rlCondicoes->verticalScrollBar()->setSingleStep(Escalar(34));
    btAdicionar = Botao(pnCondicoes, "btAdicionar", QStringLiteral("Adicionar condição"),
                        QRect(Escalar(8), Escalar(138), Escalar(150), Escalar(26)), ebSutil, icAdicionar);
    lbContagem = Rotulo(pnCondicoes, "lbContagem", QRect(Escalar(162), Escalar(138), Escalar(134), Escalar(26)), 12, true,
                        kCorTexto, Qt::AlignRight);

    abModo = new TAbasC(this);
    abModo->setObjectName(QStringLiteral("abModo"));
    abModo->setEstilo(eaSegmentado);
    abModo->setDistribuir(true);
    // The order is relied on elsewhere: index 0 is the values page and index 1 the conditions
    // page.
    abModo->Abas().Acrescentar(QStringLiteral("Valores"), pnValores);
    abModo->Abas().Acrescentar(QStringLiteral("Condições"), pnCondicoes);
    abModo->setGeometry(Escalar(8), Escalar(78), Escalar(288), Escalar(26));
    abModo->setIndiceAtivo(0);

    spRodape = new TSeparadorC(this);
    spRodape->setObjectName(QStringLiteral("spRodape"));
    spRodape->setGeometry(Escalar(8), Escalar(280), Escalar(288), 1);
    btLimpar = Botao(this, "btLimpar", QStringLiteral("Limpar"), QRect(Escalar(8), Escalar(288), Escalar(88), Escalar(30)),
                     ebSecundario, icX);
    btCancelar = Botao(this, "btCancelar", QStringLiteral("Cancelar"),
                       QRect(Escalar(100), Escalar(288), Escalar(96), Escalar(30)), ebSecundario);
    btFiltrar = Botao(this, "btFiltrar", QStringLiteral("Filtrar"), QRect(Escalar(200), Escalar(288), Escalar(96), Escalar(30)),
                      ebPrimario);

    // The handlers are attached after the controls have their first values, so building the window
    // sets off none of them.
    btCrescente->OnClick = [this] { Ordenar(true); };
    btDecrescente->OnClick = [this] { Ordenar(false); };
    abModo->OnMudou = [this](TAbasC*) {
        if (!FCarregando)
            AtualizarBotoes();
    };
    edBusca->OnChange = [this](TEditC* e) {
        if (FCarregando)
            return;
        lsValores->Buscar(e->Text());
        AtualizarSeloDaBusca();
        AtualizarBotoes();
    };
    lsValores->OnMudou = [this] {
        if (!FCarregando)
            AtualizarBotoes();
    };
    slJuncao->OnMudou = [this](TSelecaoC*) {
        if (!FCarregando) {
            ContarCondicoes();
            AtualizarBotoes();
        }
    };
    btAdicionar->OnClick = [this] { AdicionarCondicao(); };
    btLimpar->OnClick = [this] { Limpar(); };
    btCancelar->OnClick = [this] { Fechar(); };
    btFiltrar->OnClick = [this] { Filtrar(); };
    // Creates the first condition row, which also sets FPasso. From here on FLinhas has at least
    // one entry, as MostrarLinhas and RemoverLinha expect. There is no column data yet, so the row
    // is prepared only when the menu opens.
    MostrarLinhas(1);
}

TMenuColunaGridC::~TMenuColunaGridC()
{
    // The filter sits on the application, which outlives this window. Qt ignores the call when no
    // filter is installed.
    qApp->removeEventFilter(this);
}

void TMenuColunaGridC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    DesenharRetanguloArredondado(p, rect(), 0, Paleta.Superficie, Paleta.Borda, 1);
    PreencherRetangulo(p, QRect(1, 1, width() - 2, Escalar(36) - 1), kCorFaixa);
}

// Below the anchor, else above it, else against the bottom of the area. With an area of 0 to 1079,
// an anchor from 970 to 999, a gap of 3 and a height of 328, below would end at 1331, so y becomes
// 970 - 3 - 328 = 639. If the size exceeds the area, the left and top edges win.
QPoint TMenuColunaGridC::PosicaoJuntoA(const QRect& ancora, const QSize& tamanho, const QRect& area, int folga)
{
    int x = std::min(ancora.left(), area.right() + 1 - tamanho.width());
    x = std::max(x, area.left());
    int y = ancora.bottom() + 1 + folga;
    if (y + tamanho.height() > area.bottom() + 1) {
        y = ancora.top() - folga - tamanho.height();
        if (y < area.top())
            y = std::max(area.top(), area.bottom() + 1 - tamanho.height());
    }
    return {x, y};
}

// The order matters: the data goes in first because every step reads it, and PrepararTextos gives
// the rows their type before CarregarCondicoes puts operands in them. The buttons, the badge and
// the count are brought up to date once, after all the loading.
void TMenuColunaGridC::Abrir(std::unique_ptr<TDadosMenuColunaC> dados, const QRect& ancora)
{
    FDados = std::move(dados);
    FCarregando = true;
    PrepararTextos();
    CarregarValores();
    CarregarCondicoes();
    // A logical column has no conditions tab, so it opens on the values whatever its filter says.
    const bool condicoes = FDados->Filtro && FDados->Filtro->Modo() == mfCondicoes && FDados->Tipo != tfLogico;
    FCarregando = false;
    MostrarAba(condicoes);
    // The flag goes up again so that clearing the box does not start a search through its handler;
    // the list is then reset by an explicit call.
    FCarregando = true;
    edBusca->Clear();
    lsValores->Buscar(QString());
    FCarregando = false;
    AtualizarSeloDaBusca();
    ContarCondicoes();
    AtualizarBotoes();
    QScreen* tela = QGuiApplication::screenAt(ancora.center());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1920, 1080);
    move(PosicaoJuntoA(ancora, size(), area, Escalar(3)));
    FAberto = true;
    FChaveFechada.clear();
    // Installed only while the menu is open; EsconderMenu takes it off again.
    qApp->installEventFilter(this);
    show();
    raise();
    activateWindow();
    // value(0) returns null for an empty list, where FLinhas[0] would fail.
    if (condicoes && FLinhas.value(0))
        FLinhas[0]->cbOperador->setFocus();
    else
        edBusca->Campo()->setFocus();
}

void TMenuColunaGridC::PrepararTextos()
{
    const TDadosMenuColunaC& d = *FDados;
    lbTitulo->SetTexto(QStringLiteral("Filtrar ") + d.Titulo);
    lbInfo->SetTexto(TextoDeInfoDoMenu(d.Tipo, d.Casas, int(d.Valores.size())));
    btCrescente->setTexto(TextoOrdemCrescente(d.Tipo));
    btDecrescente->setTexto(TextoOrdemDecrescente(d.Tipo));
    btCrescente->setEnabled(d.PodeOrdenar);
    btDecrescente->setEnabled(d.PodeOrdenar);
    abModo->Abas().Items(1)->setVisivel(d.Tipo != tfLogico);
    // Hidden rows are prepared as well, because MostrarLinhas may bring them back without going
    // through NovaLinha.
    for (TLinhaCondicaoFiltroC* l : FLinhas)
        l->Preparar(d.Tipo, d.Casas, d.Milhar);
}

void TMenuColunaGridC::CarregarValores()
{
    QList<bool> marcas;
    const TFiltroColunaC* f = FDados->Filtro.get();
    for (const auto& v : FDados->Valores)
        marcas << (!f || f->Modo() != mfValores || f->ValorPassa(v.Chave));
    lsValores->Carregar(FDados->Valores, marcas, FDados->Chips);
}

void TMenuColunaGridC::CarregarCondicoes()
{
    const TFiltroColunaC* f = FDados->Filtro.get();
    // Conditions are taken only from a filter in that mode; any other leaves one blank row and the
    // first joining option.
    const QList<TCondicaoFiltroC> cs = f && f->Modo() == mfCondicoes ? f->Condicoes() : QList<TCondicaoFiltroC>();
    slJuncao->setIndice(f && f->Modo() == mfCondicoes && !f->Todas() ? 1 : 0);
    MostrarLinhas(std::max(1, int(cs.size())));
    // Rows are reused between openings, so all of them are emptied, including those beyond the
    // number of conditions. MostrarLinhas has already made sure there is a row for each condition
    // loaded next.
    for (TLinhaCondicaoFiltroC* l : FLinhas)
        l->Limpar();
    for (int i = 0; i < cs.size(); ++i)
        FLinhas[i]->Carregar(cs[i]);
}

TLinhaCondicaoFiltroC* TMenuColunaGridC::NovaLinha()
{
    auto* l = new TLinhaCondicaoFiltroC(FCaixaLinhas);
    l->setObjectName(QStringLiteral("lnCondicao%1").arg(FLinhas.size() + 1));
    l->OnMudou = [this](TLinhaCondicaoFiltroC*) {
        if (!FCarregando) {
            ContarCondicoes();
            AtualizarBotoes();
        }
    };
    l->OnOperadorMudou = [this](TLinhaCondicaoFiltroC*) {
        if (!FCarregando)
            ContarCondicoes();
    };
    l->OnRemover = [this](TLinhaCondicaoFiltroC* linha) { RemoverLinha(linha); };
    // FDados is null while the constructor makes the first row, which Abrir prepares later through
    // PrepararTextos.
    if (FDados)
        l->Preparar(FDados->Tipo, FDados->Casas, FDados->Milhar);
    // The distance between rows comes from the first row's real height, so it follows the scale:
    // 28 + 28 * 6 / 28 = 34 at design size.
    if (FLinhas.isEmpty())
        FPasso = l->height() + l->height() * 6 / 28;
    FLinhas << l;
    return l;
}

// Shows n rows, at least one. Rows are created when needed and afterwards hidden, not deleted, so
// FLinhas may hold more than FVisiveis and loops over the conditions in use must stop at
// FVisiveis.
void TMenuColunaGridC::MostrarLinhas(int n)
{
    FVisiveis = std::max(n, 1);
    while (FLinhas.size() < FVisiveis)
        NovaLinha();
    const int h = FLinhas[0]->height();
    for (int i = 0; i < FLinhas.size(); ++i) {
        FLinhas[i]->move(0, i * FPasso);
        FLinhas[i]->setVisible(i < FVisiveis);
    }
    // The last row has no gap under it: three rows take 2 * 34 + 28 = 96 at design size.
    FCaixaLinhas->resize(FLinhas[0]->width(), (FVisiveis - 1) * FPasso + h);
    // at most three rows show; more scroll
    const int mostradas = std::min(FVisiveis, 3);
    // The same sum as for the content, with the count capped. The button below follows: 36 + 34 *
    // 1 = 70 for one row and 36 + 34 * 3 = 138 for three or more.
    rlCondicoes->setFixedHeight(FPasso * mostradas + h - FPasso);
    rlCondicoes->verticalScrollBar()->setValue(0);
    btAdicionar->move(btAdicionar->x(), rlCondicoes->y() + FPasso * mostradas);
    lbContagem->move(lbContagem->x(), btAdicionar->y());
}

void TMenuColunaGridC::AdicionarCondicao()
{
    FCarregando = true;
    MostrarLinhas(FVisiveis + 1);
    // The row may be one hidden earlier, so it is emptied before use.
    FLinhas[FVisiveis - 1]->Limpar();
    FCarregando = false;
    // ensureWidgetVisible may also scroll sideways, so the horizontal position is put back to 0.
    rlCondicoes->ensureWidgetVisible(FLinhas[FVisiveis - 1], 0, 0);
    rlCondicoes->horizontalScrollBar()->setValue(0);
    rlCondicoes->AtualizarBarra();
    FLinhas[FVisiveis - 1]->cbOperador->setFocus();
    ContarCondicoes();
}

// Moves the later conditions up one row and hides the last row, leaving the widgets alive. The
// call comes from a button inside linha, which must still exist when its handler returns. Removing
// B from A, B, C loads C into the second row and hides the third.
void TMenuColunaGridC::RemoverLinha(TLinhaCondicaoFiltroC* linha)
{
    const int i = int(FLinhas.indexOf(linha));
    if (i < 0 || i >= FVisiveis)
        return;
    // All conditions are read before any row is written, so each row is loaded from its old
    // neighbour's values.
    const QList<TCondicaoFiltroC> cs = [this] {
        QList<TCondicaoFiltroC> r;
        for (int k = 0; k < FVisiveis; ++k)
            r << FLinhas[k]->Condicao();
        return r;
    }();
    FCarregando = true;
    if (FVisiveis > 1) {
        for (int k = i; k < FVisiveis - 1; ++k)
            FLinhas[k]->Carregar(cs[k + 1]);
        FLinhas[FVisiveis - 1]->Limpar();
        MostrarLinhas(FVisiveis - 1);
    } else {
        // The only row is emptied and stays, which keeps at least one row on the tab.
        FLinhas[0]->Limpar();
    }
    FCarregando = false;
    ContarCondicoes();
    AtualizarBotoes();
}

// Unfinished conditions are included; both the preview and the final filter receive them as they
// are.
QList<TCondicaoFiltroC> TMenuColunaGridC::CondicoesNaTela() const
{
    QList<TCondicaoFiltroC> r;
    for (int k = 0; k < FVisiveis; ++k)
        r << FLinhas[k]->Condicao();
    return r;
}

// Previews the result by running a throwaway filter, built the same way as in Filtrar, over the
// column's values. When that filter is not active the total is shown. The tab's badge counts only
// the complete conditions and vanishes at zero.
void TMenuColunaGridC::ContarCondicoes()
{
    if (!FDados)
        return;
    const QList<TCondicaoFiltroC> cs = CondicoesNaTela();
    int completas = 0;
    for (const auto& c : cs)
        completas += CondicaoCompleta(c, FDados->Tipo) ? 1 : 0;
    TFiltroColunaC f(FDados->Tipo, FDados->Casas);
    f.FiltrarPorCondicoes(cs, slJuncao->Indice() == 0);
    f.CalcularLimites(FDados->Valores);
    lbContagem->SetTexto(FDados->TextoDaQuantidade(f.Ativo() ? f.Contar(FDados->Valores) : FDados->Total()));
    abModo->Abas().Items(1)->setBadge(completas > 0 ? QString::number(completas) : QString());
}

void TMenuColunaGridC::AtualizarSeloDaBusca()
{
    // Shows the found values against all of them, such as 12 de 340, and nothing while the search
    // box is empty.
    edBusca->setTextoSelo(edBusca->Text().isEmpty()
                        ? QString()
                        : FormatFloat(QStringLiteral("#,##0"), lsValores->Regras().Achados()) + QStringLiteral(" de ") +
                              FormatFloat(QStringLiteral("#,##0"), lsValores->Regras().Total()));
}

void TMenuColunaGridC::AtualizarBotoes()
{
    // Clearing depends on the filter the column came with, not on what has been edited since.
    // Filtering by values needs at least one mark, while the conditions tab has no such demand.
    btLimpar->setEnabled(FDados && FDados->Filtro && FDados->Filtro->Ativo());
    btFiltrar->setEnabled(NaAbaCondicoes() || lsValores->AlgumMarcado());
}

bool TMenuColunaGridC::NaAbaCondicoes() const
{
    // The index alone is not enough, since the tab is hidden for logical columns.
    return abModo->IndiceAtivo() == 1 && abModo->Abas().Items(1)->Visivel();
}

void TMenuColunaGridC::MostrarAba(bool condicoes)
{
    if (FDados && FDados->Tipo == tfLogico)
        condicoes = false;
    abModo->setIndiceAtivo(condicoes ? 1 : 0);
    if (!FCarregando)
        AtualizarBotoes();
}

void TMenuColunaGridC::Filtrar()
{
    // Enter reaches this method without going through the button, so the button's state is checked
    // here too.
    if (!FDados || !btFiltrar->isEnabled())
        return;
    TFiltroColunaC f(FDados->Tipo, FDados->Casas);
    if (NaAbaCondicoes()) {
        f.FiltrarPorCondicoes(CondicoesNaTela(), slJuncao->Indice() == 0);
        f.CalcularLimites(FDados->Valores);
    } else {
        f.FiltrarPelaMarcacao(lsValores->Regras().Chaves(), lsValores->Resultado());
    }
    EsconderMenu();
    // The filter is a local object: the handler gets a pointer that is good only during the call
    // and must copy what it wants to keep.
    if (OnFiltrar)
        OnFiltrar(this, &f);
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::Ordenar(bool crescente)
{
    if (!FDados || !FDados->PodeOrdenar)
        return;
    EsconderMenu();
    if (OnOrdenar)
        OnOrdenar(this, crescente);
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::Limpar()
{
    if (!FDados)
        return;
    EsconderMenu();
    if (OnLimpar)
        OnLimpar(this);
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::Fechar()
{
    if (!FAberto)
        return;
    EsconderMenu();
    if (OnFechou)
        OnFechou(this);
}

void TMenuColunaGridC::EsconderMenu()
{
    if (!FAberto)
        return;
    // Cleared before hide(), which makes the window lose activation; PerdeuAtivacao then returns
    // at once and does not record a closing or post its event.
    FAberto = false;
    qApp->removeEventFilter(this);
    if (ListaSuspensaAberta())
        FecharListaSuspensa();
    hide();
}

bool TMenuColunaGridC::ListaAberta() const { return ListaSuspensaAberta(); }

void TMenuColunaGridC::PerdeuAtivacao()
{
    if (!FAberto)
        return;
    // Keeps the time and the column's key at the moment activation was lost. Abrir clears the key
    // again.
    FFechouEm = Agora();
    FChaveFechada = FDados ? FDados->Chave : QString();
    // Posted, not called, because Qt may not yet know which window becomes active next.
    QCoreApplication::postEvent(this, new QEvent(kChecarFechamento));
}

bool TMenuColunaGridC::event(QEvent* e)
{
    if (e->type() == kChecarFechamento) {
        // By now the focus has settled. The menu stays if it is active again or if a drop-down
        // list is open, since that list can be what took the activation.
        if (FAberto && QApplication::activeWindow() != this && !ListaAberta())
            Fechar();
        return true;
    }
    if (e->type() == QEvent::WindowDeactivate)
        PerdeuAtivacao();
    return QWidget::event(e);
}

// Sees the key presses of the whole application, so it first narrows them to this window and its
// children. While a drop-down list is open nothing is taken, which leaves Enter and Esc to the
// list.
bool TMenuColunaGridC::eventFilter(QObject* o, QEvent* e)
{
    // the menu sees its keys first
    if (e->type() != QEvent::KeyPress || !FAberto)
        return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || (w != this && !isAncestorOf(w)) || ListaAberta())
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        Filtrar();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        Fechar();
        return true;
    }
    // Down in the search box, or in a widget inside it, moves on to the list of values.
    if (k->key() == Qt::Key_Down && (w == edBusca || edBusca->isAncestorOf(w))) {
        lsValores->setFocus();
        return true;
    }
    return false;
}

} // namespace mesalto::controles
