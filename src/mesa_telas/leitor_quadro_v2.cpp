#include "mesa_telas/leitor_quadro_v2.h"

#include "plataforma/bd/erro.h"

#include <QPointer>
#include <libpq-fe.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace mesalto::mesa_telas {

// The worker's session as the GUI thread may cancel it (libpq allows a
// cancel from any thread); kept for the session the next reading uses. Owned
// by the reader, so it outlives the worker. A cancel works on its own copy of
// the handle, outside the lock: to a server that hangs it waits as long as
// the hang, and the worker must not wait for it.
struct TLeitorQuadroV2::TCancelamento {
    std::mutex m;
    std::shared_ptr<PGcancel> c;
    void* sessao = nullptr;
    std::atomic<bool> fechando{false};
    void trocar(void* ASessao) {
        std::lock_guard g(m);
        if (ASessao == sessao)
            return;
        sessao = ASessao;
        c = ASessao ? std::shared_ptr<PGcancel>(PQgetCancel(static_cast<PGconn*>(ASessao)), PQfreeCancel) : nullptr;
    }
    void cancelar() {
        std::shared_ptr<PGcancel> copia;
        {
            std::lock_guard g(m);
            copia = c;
        }
        char erro[256];
        if (copia)
            PQcancel(copia.get(), erro, sizeof erro);
    }
};

// Lives on the worker thread; its connection is made and used there only.
class TLeitorQuadroV2::TTrabalho : public QObject {
public:
    TTrabalho(const bd::ParametrosConexao& p, std::shared_ptr<TCancelamento> c)
        : FParametros(p), FCancelamento(std::move(c)) {}
    ~TTrabalho() override = default;
    TLeitura ler(const mesa::TPedidoQuadroV2& APedido) {
        TLeitura r;
        if (FCancelamento->fechando)
            return r;
        try {
            if (!FConexao || FConexao->perdida()) {
                FCancelamento->trocar(nullptr);
                FConexao.reset();
                FConexao = std::make_unique<bd::Conexao>(FParametros);
            }
            FCancelamento->trocar(FConexao->nativo());
            r.Quadro = mesa::TDMRestauranteV2::LerQuadro(*FConexao, APedido);
            r.Ok = true;
        } catch (const bd::ErroBD& e) {
            r.Falha = std::current_exception();
            r.SemConexao = e.tipo() == bd::TipoErroBD::Conexao || (FConexao && FConexao->perdida());
            if (r.SemConexao) {
                FCancelamento->trocar(nullptr);
                FConexao.reset();
            }
        } catch (...) {
            r.Falha = std::current_exception();
        }
        return r;
    }
    // Closed on the worker thread, where it was made.
    void fechar() {
        FCancelamento->trocar(nullptr);
        FConexao.reset();
    }

private:
    bd::ParametrosConexao FParametros;
    std::unique_ptr<bd::Conexao> FConexao;
    std::shared_ptr<TCancelamento> FCancelamento;
};

TLeitorQuadroV2::TLeitorQuadroV2(const bd::ParametrosConexao& AParametros, QObject* APai) : QObject(APai) {
    FCancelamento = std::make_shared<TCancelamento>();
    FTrabalho = new TTrabalho(AParametros, FCancelamento);
    FTrabalho->moveToThread(&FThread);
    connect(&FThread, &QThread::finished, FTrabalho, &QObject::deleteLater);
    FThread.start();
}

TLeitorQuadroV2::~TLeitorQuadroV2() {
    // A reading still out is cancelled at the server (a held lock would keep
    // it until its time-out); its answer is dropped. The cancel goes again
    // until the worker ends: a reading runs several statements, and one sent
    // just after a cancel would wait for the lock all the same. The cancels
    // go from a thread of their own, which the closing screen never waits
    // for; the worker ends within the database layer's limits.
    FCancelamento->fechando = true;
    auto cancelamento = FCancelamento;
    auto parar = std::make_shared<std::atomic<bool>>(false);
    std::thread([cancelamento, parar] {
        while (!*parar) {
            cancelamento->cancelar();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }).detach();
    QMetaObject::invokeMethod(FTrabalho, [t = FTrabalho] { t->fechar(); }, Qt::QueuedConnection);
    FThread.quit();
    FThread.wait();
    *parar = true;
}

bool TLeitorQuadroV2::Ler(const mesa::TPedidoQuadroV2& APedido, std::function<void(TLeitura&)> AAoTerminar) {
    if (FLendo)
        return false;
    FLendo = true;
    QPointer<TLeitorQuadroV2> eu(this);
    QMetaObject::invokeMethod(
        FTrabalho,
        [t = FTrabalho, eu, APedido, AAoTerminar = std::move(AAoTerminar)] {
            auto r = std::make_shared<TLeitura>(t->ler(APedido));
            QMetaObject::invokeMethod(
                eu.data(),
                [eu, r, AAoTerminar] {
                    if (!eu)
                        return;
                    eu->FLendo = false;
                    AAoTerminar(*r);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
}

} // namespace mesalto::mesa_telas
