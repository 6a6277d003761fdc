/*
 * Runs customer searches on a worker thread and delivers the answers on the thread that owns
 * FContexto. Typing starts the FPausa timer, whose timeout calls BuscarAgora; that numbers the
 * search and leaves it in a one-place slot guarded by FMutex. The worker empties the slot,
 * searches, and queues concluir, which drops any answer whose number is not the latest. FPedida
 * and FRecebida stay on the owner's thread and need no lock.
 */
#include "entrega/busca_clientes_v2.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>

namespace mesalto::entrega {

TBuscaClientesV2::TBuscaClientesV2(const bd::ParametrosConexao& AParametros, int APausaMs)
    : FParametros(AParametros) {
    FPausa.setSingleShot(true);
    FPausa.setInterval(APausaMs);
    QObject::connect(&FPausa, &QTimer::timeout, &FContexto, [this] { BuscarAgora(FTextoPausado); });
    FTrabalhador = std::thread([this] { trabalhar(); });
}

// FParar is set under the mutex so the worker cannot miss it between testing its condition and
// going to sleep. A search still in the slot is not started. Answers already queued vanish with
// FContexto, as Qt discards calls posted to a destroyed object.
TBuscaClientesV2::~TBuscaClientesV2() {
    {
        std::lock_guard<std::mutex> l(FMutex);
        FParar = true;
    }
    FCondicao.notify_all();
    FTrabalhador.join();
}

void TBuscaClientesV2::Digitado(const QString& ATexto) {
    FTextoPausado = ATexto;
    FPausa.start();
}

void TBuscaClientesV2::BuscarAgora(const QString& ATexto) {
    FPausa.stop();
    // The new number makes earlier answers stale at once: if search 1 is running when 2 is asked,
    // concluir(1) finds FPedida at 2 and returns. Numbers start at 1, which leaves 0 free to mean
    // an empty slot.
    const int seq = ++FPedida;
    if (ParametrosBuscaCliente(ATexto).vazia()) {
        // nothing to ask the server; an older answer still coming is dropped
        concluir(seq, ATexto, {}, {});
        return;
    }
    {
        std::lock_guard<std::mutex> l(FMutex);
        // a search still waiting for the worker is replaced, never run
        FSeqPendente = seq;
        FTextoPendente = ATexto;
    }
    FCondicao.notify_one();
}

bool TBuscaClientesV2::Pendente() const { return FPausa.isActive() || FRecebida != FPedida; }

bool TBuscaClientesV2::Aguardar(int AMs) {
    if (FPausa.isActive())
        BuscarAgora(FTextoPausado);
    QElapsedTimer t;
    t.start();
    // The answer arrives as a queued event, so blocking here would keep it from ever being
    // delivered. The loop turns events in slices of about 10 ms and then looks again.
    while (Pendente() && t.elapsed() < AMs) {
        QEventLoop laco;
        QTimer::singleShot(10, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return !Pendente();
}

int TBuscaClientesV2::BuscasFeitas() const {
    std::lock_guard<std::mutex> l(FMutex);
    return FFeitas;
}

void TBuscaClientesV2::trabalhar() {
    std::unique_ptr<bd::Conexao> c;
    try {
        c = std::make_unique<bd::Conexao>(FParametros);
    } catch (const std::exception&) {
        // the first search tries again and reports the failure
    }
    for (;;) {
        int seq = 0;
        QString texto;
        {
            std::unique_lock<std::mutex> l(FMutex);
            FCondicao.wait(l, [this] { return FParar || FSeqPendente != 0; });
            if (FParar)
                return;
            seq = FSeqPendente;
            texto = FTextoPendente;
            FSeqPendente = 0;
        }
        QVector<TClienteEncontradoV2> lista;
        QString erro;
        try {
            // Connects here if the attempt at start failed, so a server that comes back is picked
            // up by the next search. The search runs outside the mutex, and BuscarAgora need not
            // wait for it.
            if (!c)
                c = std::make_unique<bd::Conexao>(FParametros);
            lista = BuscarClientesV2(*c, texto);
        } catch (const bd::ErroBD& e) {
            erro = e.paraOperador();
        } catch (const std::exception&) {
            erro = QStringLiteral("Não foi possível procurar os clientes.");
        }
        {
            std::lock_guard<std::mutex> l(FMutex);
            ++FFeitas;
        }
        QMetaObject::invokeMethod(
            &FContexto, [this, seq, texto, lista, erro] { concluir(seq, texto, lista, erro); }, Qt::QueuedConnection);
    }
}

void TBuscaClientesV2::concluir(int ASeq, const QString& ATexto, const QVector<TClienteEncontradoV2>& ALista,
                                const QString& AErro) {
    if (ASeq != FPedida)
        return; // a newer search was asked meanwhile
    // Marked as received before the callback, so Pendente() is already false inside AoConcluir and
    // the callback may ask for another search.
    FRecebida = ASeq;
    if (AoConcluir)
        AoConcluir(ATexto, ALista, AErro);
}

} // namespace mesalto::entrega
