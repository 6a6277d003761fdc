/*
 * Dims the application's windows with translucent child widgets while a level count is above zero.
 * Covers and uncovers, whether from an object, the shared instance or a modal run, go through
 * SubirCortina and BaixarCortina, which share one process-wide state. Going up adds overlays to
 * windows still clear; going down removes the ones the latest level added, and reaching zero
 * removes whatever is left. Each raise needs a matching lower.
 */
#include "controles/grid/cortina.h"

#include "controles/foundation/paleta.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace mesalto::controles {

namespace {

// One overlay over one covered window: follows its size, stays on top of its
// children, never takes focus or activates anything.
class TJanelaCortina : public QWidget {
public:
    TJanelaCortina(QWidget* janela, const QColor& cor)
        : QWidget(janela), FCor(cor)
    {
        setObjectName(QStringLiteral("QuorvelCortinaDeAplicacao"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        setGeometry(janela->rect());
        janela->installEventFilter(this);
        // A child created after its window is already visible stays hidden until shown explicitly.
        show();
        raise();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == parentWidget()) {
            // A child added later would stack above the overlay, so ChildAdded raises it again.
            if (e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
            else if (e->type() == QEvent::ChildAdded) raise();
        }
        // False lets the window go on handling its own events.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), FCor);
    }

private:
    QColor FCor;
};

struct TEstadoCortina {
    int Nivel = 0;
    QColor Cor;  // the first cover's colour and opacity
    // QPointer because an overlay is its window's child and dies with it, leaving a null entry
    // here.
    QVector<QPointer<TJanelaCortina>> Sobre;
    // The overlays each cover put up, one entry per level: a nested dialog's
    // cover takes its own away when it ends, so the window that opened the
    // dialog is clear (and takes clicks) again.
    QVector<QVector<QPointer<TJanelaCortina>>> PorNivel;
    QPointer<QWidget> Principal;
};

TEstadoCortina& Estado()
{
    static TEstadoCortina e;
    return e;
}

bool JaCoberta(QWidget* janela)
{
    for (const auto& s : Estado().Sobre)
        if (s && s->parentWidget() == janela) return true;
    return false;
}

void ApagarSobreposicoes()
{
    auto& e = Estado();
    for (auto& s : e.Sobre)
        if (s) delete s.data();
    e.Sobre.clear();
    e.PorNivel.clear();
}

void SubirCortina(TColor cor, quint8 opacidade)
{
    auto& e = Estado();
    // The colour is fixed at the first level; a nested cover that asks for another one gets this
    // one until the count returns to zero.
    if (e.Nivel == 0) {
        e.Cor = ParaQColor(cor == clDefault ? Paleta.Texto : cor, opacidade);
    }
    ++e.Nivel;
    QVector<QPointer<TJanelaCortina>> deste;
    for (QWidget* j : JanelasACobrir(e.Principal, QApplication::activeWindow())) {
        // With main window M covered at level 1, a cover from dialog D raises M's overlay and
        // creates one for D, so PorNivel is [[M],[D]]. Lowering once clears D and leaves M dimmed.
        if (JaCoberta(j)) {
            for (auto& s : e.Sobre)
                if (s && s->parentWidget() == j) s->raise();
            continue;
        }
        auto* s = new TJanelaCortina(j, e.Cor);
        e.Sobre.append(s);
        deste.append(s);
    }
    // Appended even when empty, so that takeLast in BaixarCortina still matches one level.
    e.PorNivel.append(deste);
}

void BaixarCortina()
{
    auto& e = Estado();
    if (e.Nivel <= 0) return;
    if (--e.Nivel == 0) {
        ApagarSobreposicoes();
        return;
    }
    if (e.PorNivel.isEmpty()) return;
    const auto deste = e.PorNivel.takeLast();
    for (const auto& s : deste) {
        if (!s) continue;
        e.Sobre.removeAll(s);
        delete s.data();
    }
}

// Restores the count on every way out of a modal run.
struct TGuardaCortina {
    TGuardaCortina() { SubirCortina(clDefault, 118); }
    ~TGuardaCortina() { BaixarCortina(); }
};

QPointer<TCortinaDeAplicacaoC>& Global()
{
    static QPointer<TCortinaDeAplicacaoC> g;
    return g;
}

} // namespace

// Principal comes first, and an active window equal to it is not listed twice. Either may be null;
// the result is then shorter or empty.
QVector<QWidget*> JanelasACobrir(QWidget* principal, QWidget* ativa)
{
    QVector<QWidget*> r;
    if (principal && principal->isVisible() && !principal->isMinimized())
        r.append(principal);
    if (ativa && ativa != principal && ativa->isVisible()
        && ativa->objectName() != QLatin1String("QuorvelCortinaDeAplicacao"))
        r.append(ativa);
    return r;
}

TCortinaDeAplicacaoC::TCortinaDeAplicacaoC(QObject* parent) : QObject(parent) {}

// Gives back the levels this object still holds, so destroying it does not leave windows covered.
TCortinaDeAplicacaoC::~TCortinaDeAplicacaoC()
{
    while (FMeuNivel > 0) {
        --FMeuNivel;
        BaixarCortina();
    }
}

void TCortinaDeAplicacaoC::Cobrir()
{
    SubirCortina(Cor, Opacidade);
    ++FMeuNivel;
}

void TCortinaDeAplicacaoC::Descobrir()
{
    if (FMeuNivel > 0) --FMeuNivel;
    BaixarCortina();
}

int TCortinaDeAplicacaoC::ModalCoberto(QDialog* dialogo)
{
    if (!dialogo) return 0;
    // Built before exec, while the opener is still the active window, so a dialog not yet shown
    // stays clear. The destructor lowers the level after the result is taken.
    TGuardaCortina guarda;
    return dialogo->exec();
}

int TCortinaDeAplicacaoC::Nivel() { return Estado().Nivel; }
bool TCortinaDeAplicacaoC::Coberta() { return Estado().Nivel > 0; }

void TCortinaDeAplicacaoC::Derrubar()
{
    Estado().Nivel = 0;
    ApagarSobreposicoes();
}

// Bounding box in screen coordinates, gaps between windows included: 100 wide at x=0 and 50 wide
// at x=200 give 250. Null when no overlay is visible.
QRect TCortinaDeAplicacaoC::AreaCoberta()
{
    QRect r;
    for (QWidget* s : Sobreposicoes())
        r = r.united(QRect(s->mapToGlobal(QPoint(0, 0)), s->size()));
    return r;
}

QVector<QWidget*> TCortinaDeAplicacaoC::Sobreposicoes()
{
    QVector<QWidget*> r;
    for (const auto& s : Estado().Sobre)
        if (s && s->isVisible()) r.append(s.data());
    return r;
}

void TCortinaDeAplicacaoC::DefinirJanelaPrincipal(QWidget* janela)
{
    Estado().Principal = janela;
}
QWidget* TCortinaDeAplicacaoC::JanelaPrincipal() { return Estado().Principal; }

TCortinaDeAplicacaoC* CortinaGlobal()
{
    auto& g = Global();
    // Owned by qApp; the QPointer turns null if it is destroyed, and the next call creates
    // another.
    if (!g) g = new TCortinaDeAplicacaoC(qApp);
    return g;
}

void CobrirComCortina() { CortinaGlobal()->Cobrir(); }

void DescobrirCortina()
{
    // Reads Global directly so that uncovering never creates the instance.
    if (auto* g = Global().data()) g->Descobrir();
}

} // namespace mesalto::controles
