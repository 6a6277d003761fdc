#include "controles/foundation/plantao.h"

#include "controles/foundation/animacao.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>
#include <QWidget>
#include <atomic>
#include <vector>

namespace mesalto::controles {

TAcaoPlantaoC DecidirPlantao(TEstadoPlantaoC& e, bool visivel, qint64 agora, qint64 pulso,
                             qint64 pintadaEm)
{
    if (!visivel) {
        e.Retomada = 0;
        if (!e.NaTela) return TAcaoPlantaoC::Nada;
        e.NaTela = false;
        return TAcaoPlantaoC::Esconder;
    }
    if (agora - pulso > LimiteParadaMs) {
        e.Retomada = 0;
        e.NaTela = true;
        return TAcaoPlantaoC::Pintar;
    }
    if (!e.NaTela) return TAcaoPlantaoC::Nada;
    if (e.Retomada == 0) e.Retomada = pulso;
    // The control has not painted itself since the GUI came back.
    if (pintadaEm < e.Retomada && agora - e.Retomada <= EsperaRetomadaMs) return TAcaoPlantaoC::Pintar;
    e.NaTela = false;
    e.Retomada = 0;
    return TAcaoPlantaoC::Esconder;
}

// ---- shared records ------------------------------------------------------------------

// The overlay: a frameless tool window that shows the last frame.
class TJanelaPlantaoC : public QWidget {
public:
    TJanelaPlantaoC()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
                               | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
    }
    QImage quadro;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, quadro);
    }
};

struct TFichaInternaC {
    // Guarded by the registry's lock:
    QRect Area;
    QPoint OrigemGlobal;
    QColor Fundo;
    std::shared_ptr<IQuadroDePlantaoC> Quadro;
    bool Morta = false;
    bool Visivel = false;
    qint64 PintadaEm = 0;
    // The watcher's own state:
    TEstadoPlantaoC Estado;
    std::atomic<int> Quadros{0};
    std::atomic<bool> NaTela{false};
    // GUI thread only:
    QPointer<QWidget> Alvo;
    std::unique_ptr<TJanelaPlantaoC> Janela;
    QObject* Filtro = nullptr;
};

namespace {

QMutex trava;
std::vector<std::shared_ptr<TFichaInternaC>> fichas;
bool finalizando = false;

// Keeps the visibility and screen place of the control up to date, since the
// watcher must not touch widgets.
class FiltroAlvo : public QObject {
public:
    explicit FiltroAlvo(TFichaInternaC* f) : f_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
        case QEvent::ParentChange: atualizar(); break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
    void atualizar()
    {
        QWidget* w = f_->Alvo;
        QMutexLocker l(&trava);
        f_->Visivel = w && w->isVisible() && !w->window()->isMinimized();
        if (w) f_->OrigemGlobal = w->mapToGlobal(QPoint(0, 0));
    }

private:
    TFichaInternaC* f_;
};

void mostrarNaTela(const std::weak_ptr<TFichaInternaC>& fraca, QImage quadro, QPoint onde)
{
    auto f = fraca.lock();
    if (!f) return;
    {
        QMutexLocker l(&trava);
        if (f->Morta) return;
    }
    if (!f->Janela) f->Janela = std::make_unique<TJanelaPlantaoC>();
    f->Janela->quadro = std::move(quadro);
    f->Janela->setGeometry(QRect(onde, f->Janela->quadro.size()));
    f->Janela->show();
    f->Janela->update();
}

void esconderDaTela(const std::weak_ptr<TFichaInternaC>& fraca)
{
    auto f = fraca.lock();
    if (f && f->Janela) f->Janela->hide();
}

class TPlantaoC : public QThread {
public:
    TPlantaoC() { setObjectName(QStringLiteral("Quorvel.Animacao.Plantao")); }

    void Acordar()
    {
        QMutexLocker l(&trava);
        sinal_ = true;
        espera_.wakeAll();
    }
    void Encerrar()
    {
        requestInterruption();
        Acordar();
        wait();
    }

protected:
    void run() override
    {
        while (!isInterruptionRequested()) {
            {
                QMutexLocker l(&trava);
                if (!sinal_) {
                    if (fichas.empty())
                        espera_.wait(&trava);
                    else
                        espera_.wait(&trava, IntervaloPlantaoMs);
                }
                sinal_ = false;
            }
            if (isInterruptionRequested()) break;
            Rodada();
        }
    }

private:
    void Rodada()
    {
        const qint64 agora = MilissegundosDecorridos();
        const qint64 pulso = UltimoPulso();
        std::vector<std::shared_ptr<TFichaInternaC>> copia;
        {
            QMutexLocker l(&trava);
            copia = fichas;
        }
        for (const auto& f : copia) {
            QRect area;
            QPoint origem;
            QColor fundo;
            std::shared_ptr<IQuadroDePlantaoC> quadro;
            bool morta, visivel;
            qint64 pintadaEm;
            {
                QMutexLocker l(&trava);
                morta = f->Morta;
                area = f->Area;
                origem = f->OrigemGlobal;
                fundo = f->Fundo;
                quadro = f->Quadro;
                visivel = f->Visivel;
                pintadaEm = f->PintadaEm;
            }
            std::weak_ptr<TFichaInternaC> fraca = f;
            if (morta) {
                QMutexLocker l(&trava);
                std::erase(fichas, f);
                continue;
            }
            const bool pintavel = quadro && !area.isEmpty() && visivel;
            switch (DecidirPlantao(f->Estado, pintavel, agora, pulso, pintadaEm)) {
            case TAcaoPlantaoC::Pintar: {
                QImage img(area.size(), QImage::Format_RGB32);
                img.fill(fundo);
                {
                    QPainter p(&img);
                    try {
                        quadro->Desenhar(p, QRect(QPoint(0, 0), area.size()), agora);
                    } catch (...) {
                        // the frame is shown as far as it was drawn
                    }
                }
                ++f->Quadros;
                f->NaTela = true;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [fraca, img, onde = origem + area.topLeft()] { mostrarNaTela(fraca, img, onde); },
                    Qt::QueuedConnection);
                break;
            }
            case TAcaoPlantaoC::Esconder:
                f->NaTela = false;
                QMetaObject::invokeMethod(QCoreApplication::instance(),
                                          [fraca] { esconderDaTela(fraca); }, Qt::QueuedConnection);
                break;
            case TAcaoPlantaoC::Nada: break;
            }
        }
    }

    QWaitCondition espera_;
    bool sinal_ = false;
};

TPlantaoC* plantao = nullptr;

TPlantaoC* garantirPlantao()
{
    if (!plantao && !finalizando && QCoreApplication::instance()) {
        plantao = new TPlantaoC;
        // The watcher stops before the application goes.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
            finalizando = true;
            if (plantao) plantao->Encerrar();
            delete plantao;
            plantao = nullptr;
        });
        plantao->start();
    }
    return plantao;
}

} // namespace

TFichaDePlantaoC::TFichaDePlantaoC(QWidget* alvo)
{
    if (finalizando) return;
    FInterna = std::make_shared<TFichaInternaC>();
    FInterna->Alvo = alvo;
    if (alvo) {
        auto* filtro = new FiltroAlvo(FInterna.get());
        filtro->setParent(alvo);
        alvo->installEventFilter(filtro);
        FInterna->Filtro = filtro;
        filtro->atualizar();
    }
    {
        QMutexLocker l(&trava);
        fichas.push_back(FInterna);
    }
    Pulsar();
    if (auto* p = garantirPlantao()) p->Acordar();
}

TFichaDePlantaoC::~TFichaDePlantaoC()
{
    if (!FInterna) return;
    {
        QMutexLocker l(&trava);
        FInterna->Morta = true;
        FInterna->Quadro.reset();
        if (!plantao) std::erase(fichas, FInterna);
    }
    // We are on the GUI thread: the overlay goes at once, without waiting.
    FInterna->Janela.reset();
    if (FInterna->Alvo && FInterna->Filtro) delete FInterna->Filtro;
    if (plantao) plantao->Acordar();
}

void TFichaDePlantaoC::Atualizar(const QRect& area, TColor fundo,
                                 std::shared_ptr<IQuadroDePlantaoC> quadro)
{
    if (!FInterna) return;
    QWidget* alvo = FInterna->Alvo;
    QMutexLocker l(&trava);
    FInterna->Area = area;
    FInterna->Fundo = ParaQColor(fundo == clNone ? clWhite : fundo);
    FInterna->Quadro = std::move(quadro);
    FInterna->PintadaEm = MilissegundosDecorridos();
    if (alvo) {
        FInterna->Visivel = alvo->isVisible() && !alvo->window()->isMinimized();
        FInterna->OrigemGlobal = alvo->mapToGlobal(QPoint(0, 0));
    }
}

bool TFichaDePlantaoC::OverlayNaTela() const { return FInterna && FInterna->NaTela; }
int TFichaDePlantaoC::QuadrosPintados() const { return FInterna ? FInterna->Quadros.load() : 0; }

int RegistrosDePlantao()
{
    QMutexLocker l(&trava);
    int n = 0;
    for (const auto& f : fichas)
        if (!f->Morta) ++n;
    return n;
}

} // namespace mesalto::controles
