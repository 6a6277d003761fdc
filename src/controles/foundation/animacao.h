#pragma once
// The animation clock: one 16 ms timer on the GUI thread calls the steps that
// controls subscribe; each tick gives a heartbeat. Times are milliseconds of a
// process-wide stopwatch (MilissegundosDecorridos).

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace mesalto::controles {

qint64 MilissegundosDecorridos();
// 1 when duracao ≤ 0, else (agora − inicio) / duracao clamped to [0, 1].
double ProgressoDaAnimacao(qint64 inicio, qint64 duracao, qint64 agora);
double SaidaCubica(double t);   // 1 − (1 − t)³, t clamped
double EntradaCubica(double t); // t³, t clamped

void Pulsar();
qint64 UltimoPulso();

// A step: called with the tick time; false ends it. Two steps are the same when
// their object and their member function are the same.
struct TPassoDeAnimacaoC {
    const void* Dono = nullptr;   // identity of the object
    QObject* Objeto = nullptr;    // set when the object is a QObject: freed steps go

    std::array<char, 16> Chave{};
    std::function<bool(qint64)> Funcao;

    template <class T>
    static TPassoDeAnimacaoC De(T* objeto, bool (T::*metodo)(qint64))
    {
        static_assert(sizeof(metodo) <= 16);
        TPassoDeAnimacaoC p;
        p.Dono = objeto;
        if constexpr (std::is_base_of_v<QObject, T>) p.Objeto = objeto;
        std::memcpy(p.Chave.data(), &metodo, sizeof(metodo));
        p.Funcao = [objeto, metodo](qint64 agora) { return (objeto->*metodo)(agora); };
        return p;
    }
    bool operator==(const TPassoDeAnimacaoC& o) const
    {
        return Dono == o.Dono && Chave == o.Chave;
    }
};

class TMetronomoC : public QObject {
    Q_OBJECT
public:
    explicit TMetronomoC(QObject* parent = nullptr);
    ~TMetronomoC() override;

    int Indice(const TPassoDeAnimacaoC& passo) const;
    void Inscrever(const TPassoDeAnimacaoC& passo);
    void Soltar(const TPassoDeAnimacaoC& passo);
    int Quantidade() const { return int(passos_.size()); }
    bool Ligado() const { return timer_ && timer_->isActive(); }
    // One tick at time agora (the timer calls it with the stopwatch).
    void Tique(qint64 agora);

private:
    void objetoDestruido(QObject* o);
    QTimer* timer_ = nullptr;
    std::vector<TPassoDeAnimacaoC> passos_;
};

// Subscribes on the shared clock (created at first use).
void InscreverAnimacao(const TPassoDeAnimacaoC& passo);
void SoltarAnimacao(const TPassoDeAnimacaoC& passo);
// The shared clock, or nullptr before the first subscription.
TMetronomoC* MetronomoCompartilhado();

} // namespace mesalto::controles
