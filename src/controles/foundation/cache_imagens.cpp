/*
 * Keeps decoded images under a key plus side and fetches absent ones through the screen's loader
 * callbacks. Garantir loads a batch at once or fills FFila; ImagemDe can queue too, and the timer
 * drains the queue through ProcessarPedaco. Both ways end in CarregarLote, where the loader hands
 * bytes to ReceberImagem and keys left unanswered become negative. FImagens and FOrdem must hold
 * the same full keys, since eviction takes the head of FOrdem. FEmLote keeps a second batch from
 * starting inside a loader.
 */
#include "controles/foundation/cache_imagens.h"

#include "controles/foundation/censo_mensagens.h"
#include "controles/foundation/imagem.h"
#include "controles/foundation/imagem_png.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace mesalto::controles {

namespace {

// Ends the key part, so a search for "foto1" does not run into "foto10".
const QChar Separador(u'\0');

// Milliseconds since the first call; the static lambda starts the timer just once.
quint64 relogioDoProcesso() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return quint64(t.elapsed());
}

int ladoDaChave(const QString& completa, int inicio) {
    bool ok = false;
    const int v = completa.mid(inicio).toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Stores under the plain key at the batch's side, whatever size the source has.
void TDestinoImagensC::Definir(const QString& chave, QIODevice* fonte) {
    if (!FCache || chave.isEmpty())
        return;
    FCache->ReceberImagem(chave, FLado, fonte);
}

void TDestinoImagensC::Definir(const QString& chave, const QByteArray& bytes) {
    // QBuffer wants a non-const array; the copy shares its data, so it is cheap.
    QByteArray copia = bytes;
    QBuffer b(&copia);
    b.open(QIODevice::ReadOnly);
    Definir(chave, &b);
}

TCacheImagensC::TCacheImagensC(QObject* parent) : QObject(parent), FTimer(new QTimer(this)) {
    FTimer->setSingleShot(false);
    connect(FTimer, &QTimer::timeout, this, &TCacheImagensC::ProcessarPedaco);
}

TCacheImagensC::~TCacheImagensC() {
    // Set first, so that neither ArmarTimer nor a tick does any work from here on.
    FDestruindo = true;
    LimparTudo();
}

QString TCacheImagensC::ChaveCompleta(const QString& chave, int lado) {
    return chave + Separador + QString::number(lado);
}

quint64 TCacheImagensC::Agora() const { return FRelogio ? FRelogio() : relogioDoProcesso(); }

// A lower limit evicts nothing yet; entries are trimmed when the next image is received.
void TCacheImagensC::setCapacidade(int v) {
    if (v > 0)
        FCapacidade = v;
}

QString TCacheImagensC::ChaveDisponivel(const QString& chave, int lado) const {
    const QString exata = ChaveCompleta(chave, lado);
    if (FImagens.count(exata))
        return exata;
    const QString prefixo = chave + Separador;
    QString melhor;
    int maior = 0;
    // The sides of a key are neighbours in the map but sorted as text ("128" before "64"), so the
    // whole run is scanned for the largest number.
    for (auto it = FImagens.lower_bound(prefixo); it != FImagens.end() && it->first.startsWith(prefixo); ++it) {
        const int l = ladoDaChave(it->first, int(prefixo.size()));
        if (l > maior) {
            maior = l;
            melhor = it->first;
        }
    }
    return melhor;
}

// A larger image will do, a smaller one will not: with 64 cached, a request for 48 is satisfied;
// with 32 it is not, though ImagemDe still returns the 32 meanwhile.
bool TCacheImagensC::Satisfaz(const QString& chave, int lado) const {
    const QString k = ChaveDisponivel(chave, lado);
    if (k.isEmpty())
        return false;
    return k == ChaveCompleta(chave, lado) || ladoDaChave(k, int(chave.size()) + 1) >= lado;
}

// FOrdem runs from least to most recently used.
void TCacheImagensC::Tocar(const QString& chaveCompleta) {
    FOrdem.removeOne(chaveCompleta);
    FOrdem.append(chaveCompleta);
}

const TPngImage* TCacheImagensC::ImagemDe(const QString& chave, int lado) {
    if (chave.isEmpty() || lado <= 0 || FModoDesign)
        return nullptr;
    const QString k = ChaveDisponivel(chave, lado);
    const TPngImage* img = nullptr;
    if (!k.isEmpty()) {
        img = FImagens.at(k).get();
        Tocar(k);
    }
    if (FPedirAoConsultar && (!img || !Satisfaz(chave, lado)))
        Pedir(chave, lado);
    return img;
}

bool TCacheImagensC::NaFila(const QString& chave, int lado) const {
    return std::any_of(FFila.begin(), FFila.end(),
                       [&](const TPedidoImagemC& p) { return p.Lado == lado && p.Chave == chave; });
}

void TCacheImagensC::Pedir(const QString& chave, int lado) {
    if (FModoDesign || !TemCarregador() || chave.isEmpty() || chave == QLatin1String("0") || lado <= 0)
        return;
    if (ENegativa(chave) || NaFila(chave, lado))
        return;
    // Queued requests count as future entries, so looking images up while painting cannot queue
    // more than the cache can hold.
    if (FCapacidade > 0 && int(FImagens.size()) + int(FFila.size()) >= FCapacidade)
        return;
    FFila.push_back({chave, lado});
    ArmarTimer();
}

bool TCacheImagensC::Garantir(const QStringList& chaves, int lado) {
    if (FModoDesign || !TemCarregador() || FEmLote || lado <= 0)
        return false;
    // In pieces the queue spreads the work, so the batch limit does not apply.
    int limite = FCarregarEmPedacos ? std::numeric_limits<int>::max() : FItensPorLote;
    if (FCapacidade > 0) {
        int satisfeitas = 0;
        for (const QString& c : chaves)
            if (Satisfaz(c, lado))
                ++satisfeitas;
        // Loading more than fits would evict images this same list needs. With capacity 200 and
        // 190 keys satisfied, at most 10 are taken, even if a batch allows 24.
        const int espaco = FCapacidade - satisfeitas;
        if (espaco <= 0)
            return false;
        limite = std::min(limite, espaco);
    }
    // A batch setting of zero or less still loads one key.
    limite = std::max(limite, 1);
    QStringList tomadas;
    for (const QString& c : chaves) {
        if (int(tomadas.size()) >= limite)
            break;
        if (!c.isEmpty() && !Satisfaz(c, lado) && !ENegativa(c))
            tomadas.append(c);
    }
    if (tomadas.isEmpty())
        return false;
    if (FCarregarEmPedacos) {
        for (const QString& c : tomadas)
            if (!NaFila(c, lado))
                FFila.push_back({c, lado});
        ArmarTimer();
        // Nothing has arrived yet; subscribers are told once the timer has served a piece.
        return false;
    }
    return CarregarLote(tomadas, lado);
}

// A key counts as arrived if the loader delivered it in this batch, even when capacity has evicted
// it again, or if its exact side is cached. The rest turn negative by key alone, which holds back
// requests at other sides too. If the loader throws, no key is marked.
bool TCacheImagensC::CarregarLote(const QStringList& chaves, int lado) {
    FAtendidas.clear();
    FEmLote = true;
    {
        // Reset also when a loader throws; the error then reaches the caller.
        struct Fim {
            bool& emLote;
            ~Fim() { emLote = false; }
        } fim{FEmLote};
        TDestinoImagensC destino(this, lado);
        if (OnCarregarLote) {
            OnCarregarLote(this, chaves, destino);
        } else if (OnCarregarImagem) {
            for (const QString& c : chaves)
                OnCarregarImagem(this, c, lado, destino);
        }
    }
    bool chegou = false;
    const quint64 agora = Agora();
    for (const QString& c : chaves) {
        if (FAtendidas.count(c) || FImagens.count(ChaveCompleta(c, lado)))
            chegou = true;
        else
            FNegativas[c] = agora;
    }
    FAtendidas.clear();
    PodarNegativas();
    return chegou;
}

void TCacheImagensC::ReceberImagem(const QString& chave, int lado, QIODevice* fonte) {
    if (chave.isEmpty() || lado <= 0 || !fonte)
        return;
    // An image refused here or by the decoder is not noted in FAtendidas, so CarregarLote treats
    // its key as a miss.
    if (FTamanhoMaximoKB > 0 && fonte->size() > qint64(FTamanhoMaximoKB) * 1024)
        return;
    std::unique_ptr<TPngCacheavelC> png = PngReduzidoDoStream(fonte, lado);
    if (!png)
        return;
    const QString completa = ChaveCompleta(chave, lado);
    // Also drops the old position in FOrdem; a key listed twice would upset the eviction count.
    RemoverEntrada(completa);
    FImagens[completa] = std::move(png);
    FOrdem.append(completa);
    FNegativas.erase(chave);
    FAtendidas[chave] = 1;
    // The new entry is at the tail and the capacity is at least 1, so it is the last to go.
    AplicarCapacidade();
}

void TCacheImagensC::RemoverEntrada(const QString& chaveCompleta) {
    // The PNG's destructor forgets its drawing copies.
    FImagens.erase(chaveCompleta);
    FOrdem.removeOne(chaveCompleta);
}

void TCacheImagensC::AplicarCapacidade() {
    while (FCapacidade > 0 && FOrdem.size() > FCapacidade)
        RemoverEntrada(FOrdem.first());
}

bool TCacheImagensC::ENegativa(const QString& chave) const {
    auto it = FNegativas.find(chave);
    if (it == FNegativas.end())
        return false;
    return Agora() - it->second < ValidadeNegativaMs;
}

// Expired marks already count as absent in ENegativa; this only bounds memory, and marks still
// valid stay even above the threshold.
void TCacheImagensC::PodarNegativas() {
    if (FNegativas.size() <= 4096)
        return;
    const quint64 agora = Agora();
    for (auto it = FNegativas.begin(); it != FNegativas.end();)
        it = (agora - it->second >= ValidadeNegativaMs) ? FNegativas.erase(it) : std::next(it);
}

void TCacheImagensC::ArmarTimer() {
    if (FFila.empty() || FDestruindo)
        return;
    FTimer->setInterval(FIntervaloPedacoMs <= 0 ? 1 : FIntervaloPedacoMs);
    if (!FTimer->isActive())
        FTimer->start();
}

bool TCacheImagensC::TimerAtivo() const { return FTimer->isActive(); }
int TCacheImagensC::IntervaloTimer() const { return FTimer->interval(); }

void TCacheImagensC::ProcessarPedaco() {
    if (FDestruindo)
        return;
    if (FFila.empty()) {
        FTimer->stop();
        return;
    }
    // A loader may run an event loop; a tick arriving then leaves the queue for later.
    if (FEmLote)
        return;
    if (!TemCarregador()) {
        FFila.clear();
        FTimer->stop();
        return;
    }
    // One batch has one side, that of the oldest request. From (a,48), (b,32), (c,48) this tick
    // takes a and c, and b waits for the next.
    const int lado = FFila.front().Lado;
    const int maximo = std::max(FItensPorPedaco, 1);
    QStringList chaves;
    for (auto it = FFila.begin(); it != FFila.end() && int(chaves.size()) < maximo;) {
        if (it->Lado == lado) {
            chaves.append(it->Chave);
            it = FFila.erase(it);
        } else {
            ++it;
        }
    }
    CarregarLote(chaves, lado);
    NotificarAssinantes();
    // A notified subscriber may have queued more, so the queue is checked again before stopping.
    if (FFila.empty())
        FTimer->stop();
}

void TCacheImagensC::NotificarAssinantes() {
    if (TCensoMensagensC::Ativo())
        TCensoMensagensC::Marcar(QStringLiteral("TCacheImagensC.NotificarAssinantes"));
    // Iterates a copy, so a callback may call Assinar or Desassinar; the change counts from the
    // next round.
    const auto copia = FAssinantes;
    for (const auto& a : copia)
        if (a.Aviso)
            a.Aviso(this);
    if (OnImagensChegaram)
        OnImagensChegaram(this);
}

void TCacheImagensC::Assinar(const void* dono, TAviso aviso) {
    Desassinar(dono);
    FAssinantes.push_back({dono, std::move(aviso)});
}

void TCacheImagensC::Desassinar(const void* dono) {
    FAssinantes.erase(std::remove_if(FAssinantes.begin(), FAssinantes.end(),
                                     [dono](const TAssinanteImagensC& a) { return a.Dono == dono; }),
                      FAssinantes.end());
}

void TCacheImagensC::Invalidar(const QString& chave) {
    if (chave.isEmpty())
        return;
    const QString prefixo = chave + Separador;
    // Collected first because RemoverEntrada erases from the map being walked.
    QStringList remover;
    for (auto it = FImagens.lower_bound(prefixo); it != FImagens.end() && it->first.startsWith(prefixo); ++it)
        remover.append(it->first);
    for (const QString& k : remover)
        RemoverEntrada(k);
    FNegativas.erase(chave);
}

// Subscriptions and settings survive; only images, queue and negative marks go.
void TCacheImagensC::LimparTudo() {
    FFila.clear();
    FTimer->stop();
    FImagens.clear();
    FOrdem.clear();
    FNegativas.clear();
}

void TCacheImagensC::LimparNegativas() { FNegativas.clear(); }

bool TCacheImagensC::EmCache(const QString& chave, int lado) const {
    return FImagens.count(ChaveCompleta(chave, lado)) > 0;
}

} // namespace mesalto::controles
