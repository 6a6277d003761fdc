/*
 * Keeps an animation or a wait sign moving on screen while the GUI thread is stalled. Cards
 * created on the GUI thread publish their area, their frame and the window's place into shared
 * records guarded by trava. A watcher thread copies those records each round, asks DecidirPlantao
 * what to do from the age of the last GUI pulse, draws the frame into an image and shows it in an
 * X overlay window. With no X connection, frames are still drawn and counted, but no window
 * appears. A card that goes marks its record dead, and the running watcher then frees the overlay
 * and removes the record.
 */
#include "controles/foundation/plantao.h"

#include "controles/foundation/animacao.h"
#include "controles/foundation/carregando.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/plantao_x11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <vector>

namespace mesalto::controles {

// Decides one round for one record, keeping its memory in e. A pulse older than LimiteParadaMs
// means a stall, so it paints. Once pulses return, it goes on painting until the control has
// painted itself or EsperaRetomadaMs has run out, which avoids a gap between the overlay and the
// real control. Then it hides. The times are milliseconds of one clock.
TAcaoPlantaoC DecidirPlantao(TEstadoPlantaoC& e, bool visivel, qint64 agora, qint64 pulso,
                             qint64 pintadaEm)
{
    if (!visivel) {
        e.Retomada = 0;
        // Esconder is given once; later rounds with the control still hidden answer Nada.
        if (!e.NaTela) return TAcaoPlantaoC::Nada;
        e.NaTela = false;
        return TAcaoPlantaoC::Esconder;
    }
    if (agora - pulso > LimiteParadaMs) {
        // A new stall during the recovery cancels it, so the next recovery is timed afresh.
        e.Retomada = 0;
        e.NaTela = true;
        return TAcaoPlantaoC::Pintar;
    }
    if (!e.NaTela) return TAcaoPlantaoC::Nada;
    // Holds the first pulse seen after the stall, with 0 meaning none yet. Later pulses do not
    // move it, which keeps the wait bounded. With 5000 here, a control last painted at 4200 keeps
    // the overlay up, and a paint at 5030 lets it hide.
    if (e.Retomada == 0) e.Retomada = pulso;
    // The control has not painted itself since the GUI came back.
    if (pintadaEm < e.Retomada && agora - e.Retomada <= EsperaRetomadaMs) return TAcaoPlantaoC::Pintar;
    e.NaTela = false;
    e.Retomada = 0;
    return TAcaoPlantaoC::Esconder;
}

bool PlantaoPintavel(bool temQuadro, const QRect& area, bool alvoVisivel, bool janelaMinimizada)
{
    return temQuadro && !area.isEmpty() && alvoVisivel && !janelaMinimizada;
}

// ---- shared records ------------------------------------------------------------------

struct TFichaInternaC {
    // Guarded by the registry's lock, written on the GUI thread:
    QRect Area;                 // the animation, in the control's coordinates
    QColor Fundo;
    std::shared_ptr<IQuadroDePlantaoC> Quadro;
    // Set by Retirar. While a watcher exists, the record stays listed until its overlay has been
    // freed.
    bool Morta = false;
    bool Visivel = false;       // the control is shown
    bool Minimizada = false;    // its window is minimised
    // Time of the last Atualizar of the card, which DecidirPlantao compares with the recovery's
    // start.
    qint64 PintadaEm = 0;
    unsigned long JanelaAlvo = 0;  // native window of the control's top-level window
    QPoint Deslocamento;        // the control's origin in that window
    double Escala = 1;          // device pixels per pixel
    QByteArray Nome;            // the overlay window's name (a wait sign's text)
    // Guarded by the lock, written by the watcher: its overlay window.
    unsigned long Janela = 0;
    // The watcher's own:
    TEstadoPlantaoC Estado;
    QImage Buffer;
    TSobreposicaoXC* Sobreposicao = nullptr;
    // Atomic because the GUI thread reads this and NaTela without the lock.
    std::atomic<int> Quadros{0};
    std::atomic<bool> NaTela{false};
    // GUI thread only:
    QPointer<QWidget> Alvo;
    // Belongs to the target widget as its child.
    QObject* Filtro = nullptr;
};

namespace {

// Guards the list, the shared fields of the records and the watcher's wake signal. It is not
// recursive: Acordar, Descartar and FiltroAlvo::Atualizar take it themselves and must be called
// without it.
QMutex trava;
std::vector<std::shared_ptr<TFichaInternaC>> fichas;
// Set when the application object is destroyed. From then on no watcher is started and new cards
// stay empty.
bool finalizando = false;

// Call on the GUI thread with trava held. A target that has been destroyed reads as not visible,
// which makes the watcher hide its overlay.
void LerAlvo(TFichaInternaC& f)
{
    QWidget* w = f.Alvo;
    if (!w) {
        f.Visivel = false;
        return;
    }
    QWidget* janela = w->window();
    f.Visivel = w->isVisible();
    f.Minimizada = janela->isMinimized();
    // internalWinId reports the native window without creating one, as winId would; it is 0 while
    // none exists.
    f.JanelaAlvo = (unsigned long)janela->internalWinId();
    f.Deslocamento = w->mapTo(janela, QPoint(0, 0));
    f.Escala = w->devicePixelRatioF();
}

// Keeps the visibility and the place of the control up to date, since the
// watcher must not touch widgets. Watches the control and its top-level window.
class FiltroAlvo : public QObject {
public:
    explicit FiltroAlvo(TFichaInternaC* f) : f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ParentChange:
            // A new parent can mean another top-level window, so the watch moves first and the
            // place is read afterwards.
            if (o == f_->Alvo) Vigiar();
            [[fallthrough]];
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::WinIdChange:
        case QEvent::ScreenChangeInternal: Atualizar(); break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
    void Vigiar()
    {
        QWidget* janela = f_->Alvo ? f_->Alvo->window() : nullptr;
        if (janela == janela_) return;
        if (janela_) janela_->removeEventFilter(this);
        janela_ = janela;
        // A target that is its own window already has this filter, installed by the card's
        // constructor.
        if (janela_ && janela_ != f_->Alvo) janela_->installEventFilter(this);
    }
    void Atualizar()
    {
        QMutexLocker l(&trava);
        LerAlvo(*f_);
    }
    ~FiltroAlvo() override
    {
        if (janela_) janela_->removeEventFilter(this);
    }

private:
    // Not owned. The card deletes the filter of a living target before letting go of the record.
    TFichaInternaC* f_;
    QPointer<QWidget> janela_;
};

class TPlantaoC : public QThread {
public:
    explicit TPlantaoC(QByteArray telaX) : telaX_(std::move(telaX))
    {
        setObjectName(QStringLiteral("Quorvel.Animacao.Plantao"));
    }

    void Acordar()
    {
        QMutexLocker l(&trava);
        // Set under the lock, so a wake that falls between the watcher's check and its wait is not
        // lost.
        sinal_ = true;
        espera_.wakeAll();
    }
    void Encerrar()
    {
        // The request comes before the wake, since the watcher may be in a wait without a time
        // limit and must find the request when it wakes. wait() then blocks until run has
        // returned, so the caller must not hold trava.
        requestInterruption();
        Acordar();
        wait();
    }
    bool UsaTelaX() const { return usaX_; }
    int JanelasX() const { return janelasX_; }

protected:
    void run() override
    {
        // Opened, used and closed inside run, so the connection stays with the watcher's thread.
        tela_ = TTelaXPlantaoC::Abrir(telaX_);
        usaX_ = tela_ != nullptr;
        while (!isInterruptionRequested()) {
            {
                QMutexLocker l(&trava);
                if (!sinal_) {
                    // With no records the thread sleeps until woken; with records it polls every
                    // IntervaloPlantaoMs. Waiting releases trava, so the GUI thread can take it
                    // meanwhile.
                    if (fichas.empty())
                        espera_.wait(&trava);
                    else
                        espera_.wait(&trava, IntervaloPlantaoMs);
                }
                sinal_ = false;
            }
            if (isInterruptionRequested()) break;
            if (tela_) tela_->Atender();
            Rodada();
        }
        // Every overlay and buffer goes with the thread; dead records too.
        std::vector<std::shared_ptr<TFichaInternaC>> copia;
        {
            QMutexLocker l(&trava);
            // The copy keeps the records alive while they are freed outside the lock, which
            // Descartar takes itself.
            copia = fichas;
            std::erase_if(fichas, [](const auto& f) { return f->Morta; });
        }
        for (const auto& f : copia) Descartar(*f);
        tela_.reset();
        janelasX_ = 0;
    }

private:
    void Descartar(TFichaInternaC& f)
    {
        if (tela_ && f.Sobreposicao) tela_->Descartar(f.Sobreposicao);
        {
            QMutexLocker l(&trava);
            f.Janela = 0;
        }
        f.Buffer = QImage();
        f.Estado = {};
        f.NaTela = false;
        janelasX_ = tela_ ? tela_->Janelas() : 0;
    }

    void Pintar(TFichaInternaC& f, const QRect& area, const QColor& fundo, double escala,
                const std::shared_ptr<IQuadroDePlantaoC>& quadro, qint64 agora)
    {
        // The buffer is in device pixels: an area of 100 × 40 at scale 1.5 needs 150 × 60. It is
        // allocated again only when that size changes.
        const QSize nativo(int(std::lround(area.width() * escala)), int(std::lround(area.height() * escala)));
        if (f.Buffer.size() != nativo) f.Buffer = QImage(nativo, QImage::Format_RGB32);
        if (f.Buffer.isNull()) return;
        // With the ratio set, the frame draws in the control's own units and comes out sharp at
        // the screen's scale.
        f.Buffer.setDevicePixelRatio(escala);
        f.Buffer.fill(fundo);
        {
            // The painter has to end before the image is handed to the overlay, hence the inner
            // scope.
            QPainter p(&f.Buffer);
            p.setRenderHint(QPainter::Antialiasing);
            // An exception leaving the thread's run would end the program.
            try {
                quadro->Desenhar(p, QRect(QPoint(0, 0), area.size()), agora);
            } catch (...) {
                // the frame is shown as far as it was drawn
            }
        }
        ++f.Quadros;
    }

    void Rodada()
    {
        // Read before the pulse. A pulse arriving between the two gives a negative age, which
        // counts as not stalled.
        const qint64 agora = MilissegundosDecorridos();
        const qint64 pulso = UltimoPulso();
        std::vector<std::shared_ptr<TFichaInternaC>> copia;
        {
            QMutexLocker l(&trava);
            // Drawing from a copy of the list leaves trava free, so a GUI thread that comes back
            // is not held up by a frame.
            copia = fichas;
        }
        for (const auto& f : copia) {
            QRect area;
            QColor fundo;
            std::shared_ptr<IQuadroDePlantaoC> quadro;
            bool morta, pintavel;
            qint64 pintadaEm;
            unsigned long alvo;
            QPoint deslocamento;
            double escala;
            QByteArray nome;
            {
                QMutexLocker l(&trava);
                nome = f->Nome;
                morta = f->Morta;
                area = f->Area;
                fundo = f->Fundo;
                // Shares ownership, so the frame survives this round even if the card replaces or
                // drops it meanwhile.
                quadro = f->Quadro;
                pintavel = PlantaoPintavel(bool(quadro), area, f->Visivel, f->Minimizada);
                pintadaEm = f->PintadaEm;
                alvo = f->JanelaAlvo;
                deslocamento = f->Deslocamento;
                escala = f->Escala > 0 ? f->Escala : 1;
            }
            if (morta) {
                // The overlay goes before the record. Erasing from fichas does not disturb the
                // loop, which runs over the copy.
                Descartar(*f);
                QMutexLocker l(&trava);
                std::erase(fichas, f);
                continue;
            }
            switch (DecidirPlantao(f->Estado, pintavel, agora, pulso, pintadaEm)) {
            case TAcaoPlantaoC::Pintar: {
                Pintar(*f, area, fundo, escala, quadro, agora);
                if (tela_) {
                    // From the window's units to device pixels: an offset of (10, 20) plus an area
                    // at (5, 5), at scale 2, gives (30, 50).
                    const QPoint ponto((deslocamento + area.topLeft()) * escala);
                    const unsigned long janela = tela_->Mostrar(f->Sobreposicao, alvo, ponto, f->Buffer, nome);
                    janelasX_ = tela_->Janelas();
                    if (janela) {
                        QMutexLocker l(&trava);
                        // Published so that Retirar can hide the window from the GUI thread.
                        f->Janela = janela;
                    } else if (!f->NaTela) {
                        // Not shown this time: tried again next round.
                        f->Estado.NaTela = false;
                    }
                }
                f->NaTela = f->Estado.NaTela;
                break;
            }
            case TAcaoPlantaoC::Esconder:
                if (tela_) tela_->Esconder(f->Sobreposicao);
                f->NaTela = false;
                break;
            case TAcaoPlantaoC::Nada: break;
            }
        }
    }

    QWaitCondition espera_;
    bool sinal_ = false;
    const QByteArray telaX_;
    std::unique_ptr<TTelaXPlantaoC> tela_;
    std::atomic<bool> usaX_{false};
    std::atomic<int> janelasX_{0};
};

TPlantaoC* plantao = nullptr;

// For the GUI thread only, as plantao itself has no lock. Returns null with no application object
// or once it is being destroyed, so callers check the result.
TPlantaoC* GarantirPlantao()
{
    if (!plantao && !finalizando && QCoreApplication::instance()) {
        plantao = new TPlantaoC(TelaXDaAplicacao());
        // The watcher stops before the application goes.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            // The flag goes first so no new watcher can start. The thread is joined before the
            // delete because destroying a running QThread aborts the program.
            finalizando = true;
            if (plantao) plantao->Encerrar();
            delete plantao;
            plantao = nullptr;
        });
        plantao->start();
    }
    return plantao;
}

// A card joins the watcher's list; the stall is counted from now, so the
// sign shows once the GUI thread waits.
void Inscrever(const std::shared_ptr<TFichaInternaC>& ficha)
{
    {
        QMutexLocker l(&trava);
        fichas.push_back(ficha);
    }
    Pulsar();
    // The watcher may be asleep without a time limit on an empty list, so it has to be woken.
    if (auto* p = GarantirPlantao()) p->Acordar();
}

// A card leaves: its overlay goes at once, without waiting for the watcher;
// under the lock, so the watcher cannot destroy the window before this
// reaches it.
void Retirar(const std::shared_ptr<TFichaInternaC>& ficha)
{
    QMutexLocker l(&trava);
    ficha->Morta = true;
    ficha->Quadro.reset();
    // With no watcher nobody else would remove the record.
    if (!plantao) std::erase(fichas, ficha);
    else if (ficha->Janela)
        EsconderSobreposicaoX(ficha->Janela);
}

} // namespace

TFichaDePlantaoC::TFichaDePlantaoC(QWidget* alvo)
{
    // FInterna stays null, and the other methods check it and do nothing.
    if (finalizando) return;
    FInterna = std::make_shared<TFichaInternaC>();
    FInterna->Alvo = alvo;
    if (alvo) {
        auto* filtro = new FiltroAlvo(FInterna.get());
        filtro->setParent(alvo);
        alvo->installEventFilter(filtro);
        filtro->Vigiar();
        FInterna->Filtro = filtro;
        // The place is read before the record is listed. Nothing is painted until the card's own
        // Atualizar supplies an area and a frame.
        filtro->Atualizar();
    }
    Inscrever(FInterna);
}

TFichaDePlantaoC::~TFichaDePlantaoC()
{
    if (!FInterna) return;
    Retirar(FInterna);
    // If the target has gone, the filter went with it as its child and must not be deleted again.
    if (FInterna->Alvo && FInterna->Filtro) delete FInterna->Filtro;
    if (plantao) plantao->Acordar();
}

// Counts as a paint by the control itself: the time noted here is what ends the overlay after a
// stall.
void TFichaDePlantaoC::Atualizar(const QRect& area, TColor fundo,
                                 std::shared_ptr<IQuadroDePlantaoC> quadro)
{
    if (!FInterna) return;
    QMutexLocker l(&trava);
    FInterna->Area = area;
    // The watcher's buffer has no transparency, so clNone needs a real colour.
    FInterna->Fundo = ParaQColor(fundo == clNone ? clWhite : fundo);
    FInterna->Quadro = std::move(quadro);
    FInterna->PintadaEm = MilissegundosDecorridos();
    LerAlvo(*FInterna);
}

bool TFichaDePlantaoC::OverlayNaTela() const { return FInterna && FInterna->NaTela; }
int TFichaDePlantaoC::QuadrosPintados() const { return FInterna ? FInterna->Quadros.load() : 0; }

namespace {

// The wait sign's frame: a panel with a turning ring and the text, from copies.
class TQuadroSinalEsperaC : public IQuadroDePlantaoC {
public:
    TQuadroSinalEsperaC(QString texto, QFont fonte, TColor borda, TColor corTexto, TColor cor, TColor trilha,
                        qint64 origem)
        : texto_(std::move(texto)), fonte_(std::move(fonte)), borda_(borda), corTexto_(corTexto), cor_(cor),
          trilha_(trilha), origem_(origem)
    {
    }
    void Desenhar(QPainter& p, const QRect& r, qint64 agora) override
    {
        p.setPen(QPen(ParaQColor(borda_), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(1, 1, -1, -1));
        // In the sign's height of 64 the ring is 40 wide and starts at 14. Its last pixel is 53,
        // so the text begins at 67.
        const int lado = r.height() - 24;
        const QRect anel(r.left() + 14, r.top() + 12, lado, lado);
        // One turn takes 960 ms; 240 ms after the origin the phase is 0.25.
        const double fase = double((agora - origem_) % 960) / 960.0;
        DesenharSpinnerAnelSk(p, anel, fase, cor_, trilha_);
        p.setFont(fonte_);
        p.setPen(ParaQColor(corTexto_));
        p.drawText(r.adjusted(anel.right() + 14, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, texto_);
    }

private:
    const QString texto_;
    const QFont fonte_;
    const TColor borda_, corTexto_, cor_, trilha_;
    const qint64 origem_;
};

} // namespace

TSinalDeEsperaC::TSinalDeEsperaC(QWidget* janela, const QString& texto)
{
    QWidget* w = janela ? janela->window() : nullptr;
    // With no window in view there is nothing to cover: the sign stays empty and its area null.
    if (finalizando || !w || !w->isVisible() || w->isMinimized()) return;
    QFont fonte = w->font();
    fonte.setPixelSize(16);
    fonte.setBold(true);
    const QFontMetrics m(fonte);
    // 88 pixels beside the text hold the ring and the margins. A text 200 wide gives 288 × 64,
    // which an 800 × 600 window centres at (256, 268).
    const QSize tamanho(m.horizontalAdvance(texto) + 48 + 40, 64);
    FArea = QRect(QPoint((w->width() - tamanho.width()) / 2, (w->height() - tamanho.height()) / 2), tamanho);
    FInterna = std::make_shared<TFichaInternaC>();
    FInterna->Area = QRect(QPoint(0, 0), tamanho);
    // The sign has no target widget and no filter, so its place is fixed here and does not follow
    // a later move or resize inside the window.
    FInterna->Deslocamento = FArea.topLeft();
    FInterna->Fundo = ParaQColor(Paleta.Superficie);
    FInterna->Quadro = std::make_shared<TQuadroSinalEsperaC>(texto, fonte, Paleta.Acento, Paleta.Texto, Paleta.Acento,
                                                             Paleta.AcentoClaro, MilissegundosDecorridos());
    // Set by hand, since LerAlvo is not called for a record without a target.
    FInterna->Visivel = true;
    FInterna->JanelaAlvo = (unsigned long)w->internalWinId();
    FInterna->Escala = w->devicePixelRatioF();
    FInterna->Nome = texto.toUtf8();
    Inscrever(FInterna);
}

TSinalDeEsperaC::~TSinalDeEsperaC()
{
    if (!FInterna) return;
    Retirar(FInterna);
    if (plantao) plantao->Acordar();
}

QRect TSinalDeEsperaC::Area() const { return FArea; }
bool TSinalDeEsperaC::NaTela() const { return FInterna && FInterna->NaTela; }
int TSinalDeEsperaC::QuadrosPintados() const { return FInterna ? FInterna->Quadros.load() : 0; }

int RegistrosDePlantao()
{
    // Dead records still waiting for the watcher are left out of the count.
    QMutexLocker l(&trava);
    int n = 0;
    for (const auto& f : fichas)
        if (!f->Morta) ++n;
    return n;
}

// Stays false until the watcher's thread has started and opened its connection.
bool PlantaoNaTelaX() { return plantao && plantao->UsaTelaX(); }
int JanelasDoPlantao() { return plantao ? plantao->JanelasX() : 0; }

} // namespace mesalto::controles
