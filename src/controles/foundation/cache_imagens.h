#pragma once
// Image cache of a screen: controls ask for the image of a key at a side;
// what is missing is loaded in batches by the screen's loader, which hands the
// encoded bytes back through a TDestinoImagensC. Each image is decoded and
// reduced once per side, at most Capacidade are kept (least recently used
// goes first), keys without an image are remembered for three minutes, and
// subscribers hear when a piece of queued requests has been served.
//
// Deferred, not threaded: queued requests are served by a timer on the GUI
// thread. The millisecond clock can be replaced (tests).

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIODevice;
class QTimer;

namespace mesalto::controles {

class TCacheImagensC;
class TPngCacheavelC;
class TPngImage;

// Hands encoded images of the batch in progress to the cache, at the batch's
// side. A loader calls Definir only while its event runs.
class TDestinoImagensC {
public:
    TDestinoImagensC(TCacheImagensC* cache, int lado) : FCache(cache), FLado(lado) {}
    void Definir(const QString& chave, QIODevice* fonte);
    void Definir(const QString& chave, const QByteArray& bytes);
    int Lado() const { return FLado; }

private:
    TCacheImagensC* FCache;
    int FLado;
};

class TCacheImagensC : public QObject {
    Q_OBJECT
public:
    using TCarregarLoteEvent =
        std::function<void(TCacheImagensC* sender, const QStringList& chaves, TDestinoImagensC& destino)>;
    using TCarregarImagemEvent =
        std::function<void(TCacheImagensC* sender, const QString& chave, int lado, TDestinoImagensC& destino)>;
    using TAviso = std::function<void(QObject* sender)>;
    using TRelogioMs = std::function<quint64()>;

    // A key is negative for this long after a miss.
    static constexpr quint64 ValidadeNegativaMs = 180000;

    explicit TCacheImagensC(QObject* parent = nullptr);
    ~TCacheImagensC() override;

    // The image (owned by the cache; draw it at once and keep no reference):
    // the exact side, else the largest cached side. Null for an empty key, a
    // side ≤ 0 or design mode. With PedirAoConsultar a miss is queued.
    const TPngImage* ImagemDe(const QString& chave, int lado);
    // Loads (or with CarregarEmPedacos queues) the keys not yet satisfied;
    // true when, loading at once, at least one key arrived.
    bool Garantir(const QStringList& chaves, int lado);
    // One subscription per owner; a second one replaces the first.
    void Assinar(const void* dono, TAviso aviso);
    void Desassinar(const void* dono);
    // Forgets every side of the key and its negative mark.
    void Invalidar(const QString& chave);
    void LimparTudo();
    void LimparNegativas();
    bool EmCache(const QString& chave, int lado) const;
    bool ENegativa(const QString& chave) const;
    int Quantidade() const { return int(FImagens.size()); }
    int FilaPendente() const { return int(FFila.size()); }
    // The full key to answer with: exact side, else the largest cached side.
    QString ChaveDisponivel(const QString& chave, int lado) const;
    bool Satisfaz(const QString& chave, int lado) const;
    // Serves one piece of the queue (the timer's tick).
    void ProcessarPedaco();
    bool TimerAtivo() const;
    int IntervaloTimer() const;
    int QuantidadeNegativas() const { return int(FNegativas.size()); }

    static QString ChaveCompleta(const QString& chave, int lado);

    int Capacidade() const { return FCapacidade; }
    void setCapacidade(int v);  // ≤ 0 ignored
    int TamanhoMaximoKB() const { return FTamanhoMaximoKB; }
    void setTamanhoMaximoKB(int v) { FTamanhoMaximoKB = v; }
    int ItensPorLote() const { return FItensPorLote; }
    void setItensPorLote(int v) { FItensPorLote = v; }
    bool CarregarEmPedacos() const { return FCarregarEmPedacos; }
    void setCarregarEmPedacos(bool v) { FCarregarEmPedacos = v; }
    int ItensPorPedaco() const { return FItensPorPedaco; }
    void setItensPorPedaco(int v) { FItensPorPedaco = v; }
    int IntervaloPedacoMs() const { return FIntervaloPedacoMs; }
    void setIntervaloPedacoMs(int v) { FIntervaloPedacoMs = v; }
    bool PedirAoConsultar() const { return FPedirAoConsultar; }
    void setPedirAoConsultar(bool v) { FPedirAoConsultar = v; }
    bool ModoDesign() const { return FModoDesign; }
    void setModoDesign(bool v) { FModoDesign = v; }

    TCarregarLoteEvent OnCarregarLote;
    TCarregarImagemEvent OnCarregarImagem;
    std::function<void(QObject* sender)> OnImagensChegaram;

    void setRelogio(TRelogioMs relogio) { FRelogio = std::move(relogio); }

private:
    friend class TDestinoImagensC;
    struct TPedidoImagemC {
        QString Chave;
        int Lado;
    };
    struct TAssinanteImagensC {
        const void* Dono;
        TAviso Aviso;
    };

    void Pedir(const QString& chave, int lado);
    bool CarregarLote(const QStringList& chaves, int lado);
    void ReceberImagem(const QString& chave, int lado, QIODevice* fonte);
    void AplicarCapacidade();
    void RemoverEntrada(const QString& chaveCompleta);
    void Tocar(const QString& chaveCompleta);
    void PodarNegativas();
    void ArmarTimer();
    void NotificarAssinantes();
    bool NaFila(const QString& chave, int lado) const;
    bool TemCarregador() const { return bool(OnCarregarLote) || bool(OnCarregarImagem); }
    quint64 Agora() const;

    std::map<QString, std::unique_ptr<TPngCacheavelC>> FImagens;
    QStringList FOrdem;
    std::map<QString, quint64> FNegativas;
    std::map<QString, quint8> FAtendidas;
    bool FEmLote = false;
    int FCapacidade = 200;
    int FTamanhoMaximoKB = 1024;
    int FItensPorLote = 24;
    bool FCarregarEmPedacos = false;
    int FItensPorPedaco = 4;
    int FIntervaloPedacoMs = 15;
    std::vector<TPedidoImagemC> FFila;
    QTimer* FTimer = nullptr;
    std::vector<TAssinanteImagensC> FAssinantes;
    bool FPedirAoConsultar = false;
    bool FModoDesign = false;
    bool FDestruindo = false;
    TRelogioMs FRelogio;
};

} // namespace mesalto::controles
