/*
 * Runs animation steps from one repeating timer, handing each step the time of a process-wide
 * stopwatch. The free functions subscribe and release steps on a shared clock, which the first
 * subscription creates under the application object. Subscribing starts the timer and removing the
 * last step stops it. A step leaves the list when it returns false, throws, is released, or when
 * its QObject is destroyed.
 */
#include "controles/foundation/animacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <atomic>

namespace mesalto::controles {

namespace {
QElapsedTimer& cronometro()
{
    // Started on the first call, so elapsed times count from the first use of the stopwatch.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
std::atomic<qint64> pulso{0};
TMetronomoC* metronomo = nullptr;
bool finalizando = false;
} // namespace

qint64 MilissegundosDecorridos() { return cronometro().elapsed(); }

double ProgressoDaAnimacao(qint64 inicio, qint64 duracao, qint64 agora)
{
    if (duracao <= 0) return 1;
    return std::clamp(double(agora - inicio) / double(duracao), 0.0, 1.0);
}

double SaidaCubica(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Fast start, slow end: t = 0.5 already gives 0.875.
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

double EntradaCubica(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Slow start, fast end: t = 0.5 gives only 0.125.
    return t * t * t;
}

void Pulsar() { pulso.exchange(MilissegundosDecorridos()); }
qint64 UltimoPulso() { return pulso.load(); }

TMetronomoC::TMetronomoC(QObject* parent) : QObject(parent)
{
    timer_ = new QTimer;  // no owner: freed first by the destructor
    timer_->setInterval(16);
    connect(timer_, &QTimer::timeout, this, [this] { Tique(MilissegundosDecorridos()); });
}

TMetronomoC::~TMetronomoC()
{
    QTimer* t = timer_;
    // Cleared before the delete, so the null checks in the other methods never meet a freed timer.
    timer_ = nullptr;
    delete t;
}

int TMetronomoC::Indice(const TPassoDeAnimacaoC& passo) const
{
    for (size_t i = 0; i < passos_.size(); ++i)
        if (passos_[i] == passo) return int(i);
    return -1;
}

void TMetronomoC::Inscrever(const TPassoDeAnimacaoC& passo)
{
    // A step already in the list is not added again, so it runs once per tick.
    if (Indice(passo) >= 0) return;
    passos_.push_back(passo);
    if (passo.Objeto) {
        // The new step is already in the list, so only a count above 1 means an earlier step made
        // the connection for this object.
        const bool jaObservado =
            std::count_if(passos_.begin(), passos_.end(),
                          [&](const TPassoDeAnimacaoC& p) { return p.Objeto == passo.Objeto; })
            > 1;
        if (!jaObservado)
            connect(passo.Objeto, &QObject::destroyed, this,
                    [this](QObject* o) { objetoDestruido(o); });
    }
    Pulsar();
    if (timer_ && !timer_->isActive()) timer_->start();
}

void TMetronomoC::Soltar(const TPassoDeAnimacaoC& passo)
{
    const int i = Indice(passo);
    if (i < 0) return;
    passos_.erase(passos_.begin() + i);
    if (passo.Objeto) {
        const bool outro = std::any_of(passos_.begin(), passos_.end(),
                                       [&](const TPassoDeAnimacaoC& p) { return p.Objeto == passo.Objeto; });
        // The connection serves all steps of the object, so it goes only with the last of them.
        if (!outro) disconnect(passo.Objeto, &QObject::destroyed, this, nullptr);
    }
    if (passos_.empty() && timer_) timer_->stop();
}

void TMetronomoC::objetoDestruido(QObject* o)
{
    // Runs backwards because erasing shifts the later entries down.
    for (int i = int(passos_.size()) - 1; i >= 0; --i)
        if (passos_[i].Objeto == o) passos_.erase(passos_.begin() + i);
    if (passos_.empty() && timer_) timer_->stop();
}

void TMetronomoC::Tique(qint64 agora)
{
    Pulsar();
    // Steps may subscribe or release others while they run. Walking a copy keeps the loop valid,
    // the Indice test skips steps released during this tick, and new ones wait for the next.
    const auto copia = passos_;
    for (const auto& passo : copia) {
        if (Indice(passo) < 0) continue;
        bool continua = false;
        try {
            continua = passo.Funcao(agora);
        } catch (...) {
            Soltar(passo);
            throw;
        }
        if (!continua) Soltar(passo);
    }
}

void InscreverAnimacao(const TPassoDeAnimacaoC& passo)
{
    if (finalizando) return;
    if (!metronomo) {
        // Owned by the application, so it goes before the application does.
        metronomo = new TMetronomoC(QCoreApplication::instance());
        QObject::connect(metronomo, &QObject::destroyed, [] {
            // After the clock is destroyed, later subscriptions are ignored instead of creating a
            // second clock during shutdown.
            metronomo = nullptr;
            finalizando = true;
        });
    }
    metronomo->Inscrever(passo);
}

void SoltarAnimacao(const TPassoDeAnimacaoC& passo)
{
    if (metronomo) metronomo->Soltar(passo);
}

TMetronomoC* MetronomoCompartilhado() { return metronomo; }

} // namespace mesalto::controles
