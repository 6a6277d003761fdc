/*
 * Shows a month as six weeks of seven days, lets the user pick a date by mouse or keys, and offers
 * the same calendar as a drop-down. Layout, hit testing and painting share CelulaDe and
 * PrimeiroDiaDaGrade, so a click lands on the day drawn there. A click on a day, or Enter on the
 * chosen one, ends in EscolherDia, which the drop-down redefines to close and then call back.
 * Callers share one drop-down instance; while open it holds the mouse grab and a registered key
 * handler, and Fechar gives both back.
 */
#include "controles/grid/calendario.h"

#include "controles/cards/card_contexto.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/janela_suave.h"
#include "controles/foundation/rolagem.h"
#include "controles/foundation/texto.h"
#include "plataforma/nucleo/relogio.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace mesalto::controles {

namespace {
int Esc(int v) { return controles::Escalar(v); }
constexpr int kCabecalho = 36, kSemana = 22, kMargem = 8, kCelulaL = 40, kCelulaA = 36;
} // namespace

QDate PrimeiroDiaDaGrade(int ano, int mes)
{
    // Qt numbers Monday 1 to Sunday 7, so the remainder by 7 is the count of days since Sunday. 1
    // May 2024 is a Wednesday: 3 days back gives 28 April as the first cell. A month that starts
    // on a Sunday steps back 0 days.
    const QDate primeiro(ano, mes, 1);
    return primeiro.addDays(-(primeiro.dayOfWeek() % 7));
}

QPoint PosicaoDoSuspenso(const QRect& ancora, const QSize& tamanho, const QRect& area)
{
    const int w = tamanho.width(), h = tamanho.height();
    // QRect::right and bottom name the last pixel inside, so 1 is added to get the outer edge.
    const int direita = area.right() + 1, baixo = area.bottom() + 1;
    int x = ancora.left();
    if (x + w > direita) x = direita - w;
    int y = ancora.bottom() + 1 + 4;
    // Flips above the anchor only when the calendar does not fit below and does fit above. With an
    // anchor from 700 to 729, an area ending at 799 and a height of 300, y starts at 734, would
    // end at 1034, and becomes 396.
    if (y + h > baixo && ancora.top() - 4 - h >= area.top()) y = ancora.top() - 4 - h;
    // When neither side has room, it slides up over the anchor. The last line then favours the top
    // left corner if the calendar is larger than the area.
    if (y + h > baixo) y = baixo - h;
    return {std::max(x, area.left()), std::max(y, area.top())};
}

// ---------------------------------------------------------------- calendar

TCalendarioC::TCalendarioC(QWidget* pai) : TControleJanelaC(pai)
{
    const QDate hoje = Relogio::hoje();
    FMes = hoje.month();
    FAno = hoje.year();
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held and the hover would not follow
    // the pointer.
    setMouseTracking(true);
    // Qt stops clearing the background, so Pintar must fill the full rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(TamanhoIdeal());
}

QSize TCalendarioC::TamanhoIdeal() const
{
    // Before scaling this is 296 by 290: seven columns of 40 and six rows of 36, plus the header,
    // the weekday band and the margins.
    return {Esc(7 * kCelulaL + 2 * kMargem), Esc(kCabecalho + kSemana + 6 * kCelulaA + 2 * kMargem)};
}

int TCalendarioC::Margem() const { return Esc(kMargem); }
int TCalendarioC::AlturaCabecalho() const { return Esc(kCabecalho); }

QRect TCalendarioC::CelulaDe(int coluna, int linha) const
{
    const int m = Margem();
    const int t = AlturaCabecalho() + Esc(kSemana) + m;
    // Whole-number division: at 296 by 290 unscaled, cells are 40 by 36 and the first covers x 8
    // to 47 and y 66 to 101. At other sizes the leftover pixels stay at the right and bottom,
    // outside any cell.
    const int w = (width() - 2 * m) / 7, h = (height() - t - m) / 6;
    return QRect(QPoint(m + coluna * w, t + linha * h), QPoint(m + (coluna + 1) * w - 1, t + (linha + 1) * h - 1));
}

QRect TCalendarioC::AreaSetaEsquerda() const
{
    const int m = Margem(), c = AlturaCabecalho();
    return {m, 0, c, c};
}

QRect TCalendarioC::AreaSetaDireita() const
{
    const int m = Margem(), c = AlturaCabecalho();
    return {width() - m - c, 0, c, c};
}

QRect TCalendarioC::RetanguloDoDia(const QDate& d) const
{
    if (!d.isValid()) return {};
    // The distance from the first cell gives both column and row. In May 2024 the 15th is 17 days
    // after 28 April, so column 3, row 2. Days outside the 42 cells get an empty rectangle.
    const qint64 i = PrimeiroDiaDaGrade(FAno, FMes).daysTo(d);
    if (i < 0 || i >= 42) return {};
    return CelulaDe(int(i % 7), int(i / 7));
}

QDate TCalendarioC::DiaEm(const QPoint& p) const
{
    const QDate inicio = PrimeiroDiaDaGrade(FAno, FMes);
    for (int i = 0; i < 42; ++i)
        if (CelulaDe(i % 7, i / 7).contains(p)) return inicio.addDays(i);
    return {};
}

void TCalendarioC::SetData(const QDate& d)
{
    // An invalid date clears the choice and leaves the shown month alone. The date is stored
    // before MostrarMes runs, so a handler of OnMesMudou already finds the new one.
    FData = d;
    if (d.isValid()) MostrarMes(d.year(), d.month());
    update();
}

void TCalendarioC::MostrarMes(int ano, int mes)
{
    // Asking for the month already shown is ignored, so OnMesMudou fires only on a real change.
    // Requests outside 1900 to 9999 keep the current month: Navegar(-1) from January 1900 does
    // nothing.
    if (mes < 1 || mes > 12 || ano < 1900 || ano > 9999 || (ano == FAno && mes == FMes)) return;
    FAno = ano;
    FMes = mes;
    // The pointer now rests over another month's cells, so the old hovered day no longer holds.
    FDiaHover = {};
    update();
    if (OnMesMudou) OnMesMudou(this);
}

void TCalendarioC::Navegar(int meses)
{
    // Date arithmetic carries the year: December 2024 plus 1 gives January 2025.
    const QDate d = QDate(FAno, FMes, 1).addMonths(meses);
    MostrarMes(d.year(), d.month());
}

void TCalendarioC::IrParaHoje()
{
    const QDate hoje = Relogio::hoje();
    MostrarMes(hoje.year(), hoje.month());
}

void TCalendarioC::EscolherDia(const QDate& d)
{
    SetData(d);
    if (OnEscolher) OnEscolher(this, FData);
}

bool TCalendarioC::TratarTecla(int tecla)
{
    // Without a chosen date the arrows count from day 1 of the shown month, so Right picks day 2
    // and Left the last day of the month before.
    QDate base = FData.isValid() ? FData : QDate(FAno, FMes, 1);
    switch (tecla) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With nothing to confirm, the key is left unhandled and keyPressEvent passes it to the
        // base class.
        if (!FData.isValid()) return false;
        EscolherDia(FData);
        return true;
    // Paging turns the month but keeps the chosen date. A following arrow counts from that date,
    // and SetData brings its month back into view.
    case Qt::Key_PageUp: Navegar(-1); return true;
    case Qt::Key_PageDown: Navegar(1); return true;
    case Qt::Key_Home:
        IrParaHoje();
        base = Relogio::hoje();
        break;
    case Qt::Key_Left: base = base.addDays(-1); break;
    case Qt::Key_Right: base = base.addDays(1); break;
    case Qt::Key_Up: base = base.addDays(-7); break;
    case Qt::Key_Down: base = base.addDays(7); break;
    default: return false;
    }
    // Home and the arrows move the choice without raising OnEscolher; Enter, Space or a click
    // confirms it.
    SetData(base);
    return true;
}

QString TCalendarioC::TextoDoCabecalho() const
{
    QString mes = QLocale(QLocale::Portuguese, QLocale::Brazil).standaloneMonthName(FMes, QLocale::LongFormat);
    // The locale gives month names in lower case, so "maio" becomes "Maio 2024".
    if (!mes.isEmpty()) mes[0] = mes[0].toUpper();
    return mes + QLatin1Char(' ') + QString::number(FAno);
}

// Takes the field by reference so the colour setters share one change test. A field left at
// clDefault makes Pintar use the palette or the accent.
void TCalendarioC::DefinirCor(TColor& campo, TColor c)
{
    if (campo == c) return;
    campo = c;
    update();
}

void TCalendarioC::SetCorAcento(TColor c) { DefinirCor(FCorAcento, c); }
void TCalendarioC::SetCorHoje(TColor c) { DefinirCor(FCorHoje, c); }
void TCalendarioC::SetCorEscolhido(TColor c) { DefinirCor(FCorEscolhido, c); }
void TCalendarioC::SetCorOutroMes(TColor c) { DefinirCor(FCorOutroMes, c); }
void TCalendarioC::SetCorTexto(TColor c) { DefinirCor(FCorTexto, c); }

void TCalendarioC::SetRaioCanto(int r)
{
    if (r == FRaioCanto) return;
    FRaioCanto = r;
    update();
}

// Until SetFonteDias is called, the font is read from the palette each time, so a palette change
// shows at the next paint.
QFont TCalendarioC::FonteDias() const { return FFonteDiasPropria ? FFonteDias : FonteDaPaleta(Paleta.TamanhoTexto); }

void TCalendarioC::SetFonteDias(const QFont& f)
{
    FFonteDias = f;
    FFonteDiasPropria = true;
    update();
}

void TCalendarioC::Pintar(QPainter& p)
{
    const bool habilitado = isEnabled();
    const TColor acento = FCorAcento != clDefault ? FCorAcento : Paleta.Acento;
    TColor escolhido = FCorEscolhido != clDefault ? FCorEscolhido : acento;
    TColor hojeCor = FCorHoje != clDefault ? FCorHoje : acento;
    if (!habilitado) escolhido = hojeCor = Paleta.DesabilitadoBorda;
    const TColor texto = FCorTexto != clDefault ? FCorTexto : Paleta.Texto;
    const TColor outroMes = FCorOutroMes != clDefault ? FCorOutroMes : Paleta.TextoMuted;
    const int raio = FRaioCanto >= 0 ? FRaioCanto : Paleta.RaioCampo();
    const QRect r = rect();

    // The rounded card leaves its corners uncovered; this fill gives them the container's colour,
    // or the surface colour when the calendar is a window of its own.
    PreencherRetangulo(p, r, parentWidget() && !isWindow() ? CorDeFundoDoConteiner(this) : Paleta.Superficie);
    DesenharRetanguloArredondado(p, r, raio, Paleta.Superficie, Paleta.Borda, 1);

    DesenharIconeCentrado(p, icSetaEsquerda, AreaSetaEsquerda(), texto, 1.0);
    DesenharIconeCentrado(p, icSetaDireita, AreaSetaDireita(), texto, 1.0);
    QFont cab = font();
    cab.setBold(true);
    p.setFont(cab);
    p.setPen(ParaQColor(texto));
    DesenharTexto(p, TextoDoCabecalho(), QRect(0, 0, r.width(), AlturaCabecalho()), DT_CENTER | DT_VCENTER);

    const QFont dias = FonteDias();
    p.setFont(dias);
    p.setPen(ParaQColor(Paleta.TextoMuted));
    // Sunday comes first to match PrimeiroDiaDaGrade; changing only one of them would put days
    // under the wrong initials.
    static const char* iniciais[] = {"D", "S", "T", "Q", "Q", "S", "S"};
    for (int c = 0; c < 7; ++c) {
        const QRect cel = CelulaDe(c, 0);
        DesenharTexto(p, QString::fromLatin1(iniciais[c]),
                      QRect(cel.left(), AlturaCabecalho(), cel.width(), Esc(kSemana)), DT_CENTER | DT_VCENTER);
    }

    const QDate hoje = Relogio::hoje();
    const QDate inicio = PrimeiroDiaDaGrade(FAno, FMes);
    for (int i = 0; i < 42; ++i) {
        const QDate d = inicio.addDays(i);
        // The inset keeps the marks of neighbouring days apart. DiaEm tests the whole cell, so the
        // gaps between marks still respond to clicks.
        const QRect cel = CelulaDe(i % 7, i / 7).adjusted(Esc(2), Esc(2), -Esc(2), -Esc(2));
        QFont f = dias;
        TColor cor;
        // The chosen day wins over hover and today: when today is chosen it gets the fill and no
        // ring.
        if (d == FData) {
            DesenharRetanguloArredondado(p, cel, raio, escolhido, escolhido, 0);
            cor = Paleta.SobreAcento;
            f.setBold(true);
        } else {
            if (d == FDiaHover && habilitado)
                DesenharRetanguloArredondado(p, cel, raio, Paleta.SuperficieAlt, Paleta.SuperficieAlt, 0);
            if (d == hoje) DesenharBordaArredondada(p, cel, raio, hojeCor, std::max(1, Esc(2)), false);
            cor = d.month() == FMes ? texto : outroMes;
            f.setBold(d == hoje);
        }
        // Comes after both branches so that it also replaces the text colour of the chosen day.
        if (!habilitado) cor = Paleta.TextoDesabilitado;
        p.setFont(f);
        p.setPen(ParaQColor(cor));
        DesenharTexto(p, QString::number(d.day()), cel, DT_CENTER | DT_VCENTER);
    }
    if (hasFocus()) DesenharBordaArredondada(p, r.adjusted(1, 1, -1, -1), raio, acento, 1, false);
}

void TCalendarioC::mouseMoveEvent(QMouseEvent* e)
{
    const QDate d = DiaEm(e->position().toPoint());
    if (d != FDiaHover) {
        FDiaHover = d;
        update();
    }
    if (QWidget::mouseGrabber() == this) setCursor(Qt::ArrowCursor);
    TControleJanelaC::mouseMoveEvent(e);
}

void TCalendarioC::leaveEvent(QEvent* e)
{
    if (FDiaHover.isValid()) {
        FDiaHover = {};
        update();
    }
    TControleJanelaC::leaveEvent(e);
}

void TCalendarioC::mouseReleaseEvent(QMouseEvent* e)
{
    TControleJanelaC::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !isEnabled()) return;
    const QPoint p = e->position().toPoint();
    if (AreaSetaEsquerda().contains(p)) Navegar(-1);
    else if (AreaSetaDireita().contains(p)) Navegar(1);
    else if (const QDate d = DiaEm(p); d.isValid()) EscolherDia(d);
}

void TCalendarioC::keyPressEvent(QKeyEvent* e)
{
    if (TratarTecla(e->key())) e->accept();
    else TControleJanelaC::keyPressEvent(e);
}

void TCalendarioC::focusInEvent(QFocusEvent* e)
{
    TControleJanelaC::focusInEvent(e);
    update();
}

void TCalendarioC::focusOutEvent(QFocusEvent* e)
{
    TControleJanelaC::focusOutEvent(e);
    update();
}

// ---------------------------------------------------------------- drop-down

namespace {
// The drop-down is a child of the window that opened it and is destroyed with it. The QPointer
// then turns null, and CalendarioSuspenso creates a new one on the next request.
QPointer<TCalendarioSuspensoC>& Instancia()
{
    static QPointer<TCalendarioSuspensoC> c;
    return c;
}
} // namespace

TCalendarioSuspensoC::TCalendarioSuspensoC()
{
    setParent(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("CalendarioSuspenso"));
    // Shown without activation: the date field keeps the keyboard focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    TJanelaSuaveC::AjustarParams(this);
    FSuave = new TJanelaSuaveC(this, Paleta.RaioCampo(), 3);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive && FAberta) Fechar(false);
    });
    // Another widget taking the mouse grab sends no event: watch for it.
    FVigiaCaptura = new QTimer(this);
    FVigiaCaptura->setInterval(50);
    connect(FVigiaCaptura, &QTimer::timeout, this, [this] {
        if (FAberta && QWidget::mouseGrabber() != this) Fechar(false);
    });
}

TCalendarioSuspensoC::~TCalendarioSuspensoC()
{
    // The registered key handler captures this object, so it must be removed before the object
    // goes.
    RemoverTecla(this);
    delete FSuave;
}

void TCalendarioSuspensoC::Mostrar(QWidget* dono, const QRect& ancoraTela, const QDate& atual,
                                   TEscolhaDataEvent aoEscolher)
{
    FFatorJanela = dono ? FatorJanelaDe(dono) : 0;
    EscopoFatorCorrente escopo(this, FFatorJanela);
    if (FAberta) {
        // Opening again ends the earlier opening without an answer, and Fechar releases its grab
        // and key handler before new ones are taken.
        FAoEscolher = nullptr;
        Fechar(false);
    }
    FAoEscolher = std::move(aoEscolher);
    FDonoAbertura = dono;
    FAncora = ancoraTela;
    // Owned by the field's window, so it stays above it.
    QWidget* janela = dono ? dono->window() : nullptr;
    // setParent hides the widget and would reset its window flags. Passing the current flags keeps
    // it a frameless tool window, and show must come afterwards.
    if (parentWidget() != janela) setParent(janela, windowFlags());
    if (atual.isValid()) SetData(atual);
    else {
        // No date is chosen here, only today's month is shown, so Enter has nothing to confirm
        // until an arrow or Home picks a day.
        FData = {};
        IrParaHoje();
    }
    FDiaHover = {};
    QScreen* tela = QGuiApplication::screenAt(ancoraTela.center());
    if (!tela) tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1920, 1080);
    const QSize tamanho = TamanhoIdeal();
    setGeometry(QRect(PosicaoDoSuspenso(ancoraTela, tamanho, area), tamanho));
    show();
    raise();
    FAberta = true;
    RegistrarTecla(this, [this](int tecla) { return TeclaGlobal(tecla); });
    // Only a visible widget can grab the mouse, so this follows show. The grab brings presses
    // outside the calendar to mousePressEvent, which closes it.
    grabMouse();
    FVigiaCaptura->start();
    update();
}

void TCalendarioSuspensoC::Fechar(bool escolheu)
{
    if (!FAberta) return;
    // The callback, date and owner move to locals and the fields are cleared first, because a
    // callback that opens the calendar again overwrites those fields.
    const TEscolhaDataEvent aoEscolher = std::move(FAoEscolher);
    FAoEscolher = nullptr;
    const QDate dia = FData;
    QObject* dono = FDonoAbertura;
    FDonoAbertura = nullptr;
    // Cleared before the grab is released and the window hidden, so a nested call to Fechar from
    // those steps returns at once.
    FAberta = false;
    RemoverTecla(this);
    FVigiaCaptura->stop();
    if (QWidget::mouseGrabber() == this) releaseMouse();
    hide();
    // After closing, so the callback may open it again.
    if (escolheu && aoEscolher) aoEscolher(dono, dia);
}

void TCalendarioSuspensoC::EscolherDia(const QDate& d)
{
    // Sets the field directly, without SetData, so picking a grey day of a neighbouring month does
    // not turn the page or raise OnMesMudou while closing. The answer goes to the callback given
    // to Mostrar.
    FData = d;
    Fechar(true);
}

bool TCalendarioSuspensoC::TeclaGlobal(int tecla)
{
    if (!FAberta) return false;
    switch (tecla) {
    case Qt::Key_Escape: Fechar(false); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    // The key counts as handled even when TratarTecla did nothing, such as Enter without a chosen
    // date.
    case Qt::Key_Down: TratarTecla(tecla); return true;
    default: return false;
    }
}

void TCalendarioSuspensoC::mousePressEvent(QMouseEvent* e)
{
    if (!rect().contains(e->position().toPoint())) {
        Fechar(false);
        return;
    }
    TCalendarioC::mousePressEvent(e);
}

void TCalendarioSuspensoC::mouseReleaseEvent(QMouseEvent* e)
{
    TCalendarioC::mouseReleaseEvent(e);
    // The base handler may have closed the calendar by picking a day, hence the test of FAberta.
    // After a month arrow it is still open and needs the grab, or the watch timer would close it.
    if (FAberta && QWidget::mouseGrabber() != this) grabMouse();
}

TCalendarioSuspensoC* CalendarioSuspenso()
{
    if (!Instancia()) Instancia() = new TCalendarioSuspensoC();
    return Instancia();
}

void AbrirCalendarioSuspenso(QWidget* dono, const QRect& ancoraTela, const QDate& atual, TEscolhaDataEvent aoEscolher)
{
    CalendarioSuspenso()->Mostrar(dono, ancoraTela, atual, std::move(aoEscolher));
}

void FecharCalendarioSuspensoDe(const QObject* controle)
{
    // Reads the instance directly, so a close request never creates a calendar. The owner test
    // keeps one control from closing a calendar that another has opened.
    TCalendarioSuspensoC* c = Instancia();
    if (!c || !c->Aberta() || c->DonoAbertura() != controle) return;
    c->EsquecerCallback();
    c->Fechar(false);
}

} // namespace mesalto::controles
