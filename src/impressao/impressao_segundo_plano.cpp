/*
 * Prints the papers of closed orders on one background thread, so that closing an order does not
 * wait for printers. Callers put orders in a queue; the thread prints them in turn and then looks
 * again, at growing intervals, at those whose papers CUPS still holds. The queue, the followed
 * orders and the counters are shared under one mutex, while the connection, the print unit and the
 * notice times belong to the thread. One global instance is started and ended by free functions.
 * The entry point for a closed order uses it unless the settings ask the operator something, and
 * then prints on the spot.
 */
#include "impressao/impressao_segundo_plano.h"

#include "impressao/entrega_fila.h"
#include "shell/erro_operador.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QUuid>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace mesalto::impressao {

namespace {

// The same printers left out again within this time: one notice, not one per order.
constexpr qint64 IntervaloAvisoMs = 60000;

// Also called from the catch blocks of the thread, where another exception would leave the thread
// function and end the program.
void registrar(const QString& tag, const QString& texto) {
    try {
        shell::GravarLog(tag, texto);
    } catch (...) {
        // the papers go on without the log
    }
}

// Every call gives a new name because of the random part, so a claim taken by the thread differs
// from one taken by a print on the spot in the same process.
QString donoDestaEstacao() {
    return QStringLiteral("Mesalto:%1:%2:%3")
        .arg(QSysInfo::machineHostName())
        .arg(QCoreApplication::applicationPid())
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// On the GUI thread; the log always has it.
void avisar(int codEntrega, const QString& texto) {
    registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), texto);
    if (!AvisoImpressaoEntrega)
        return;
    // Without an application object there is no event loop to carry the notice, and the log entry
    // is all that remains.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [texto] {
                // Tested again because the call runs later, when the hook may have been cleared.
                if (AvisoImpressaoEntrega)
                    AvisoImpressaoEntrega(texto);
            },
            Qt::QueuedConnection);
}

} // namespace

struct TImpressaoSegundoPlano::Impl {
    // The connection parameters are those of the moment of the request. An order number of 0 means
    // no job, which is how `laco` tells an empty turn from a print.
    struct Trabalho {
        int codEntrega = 0;
        bool alteracao = false;
        bd::ParametrosConexao parametros;
    };
    // An order whose papers CUPS still prints, looked at again at `proxima`.
    struct Acompanhado {
        int codEntrega = 0;
        ResultadoEntregaFila r;
        bd::ParametrosConexao parametros;
        std::chrono::steady_clock::time_point proxima;
        int esperaMs = 0;
    };
    // How soon a paper CUPS still prints is looked at again: soon, then
    // less often while it keeps printing (a printer that is down).
    static constexpr int PrimeiraEsperaMs = 400, MaiorEsperaMs = 5000;

    // Called by ImprimirEntrega and Acompanhar on their callers' threads; the print thread works
    // with the copies stored in each entry.
    std::function<bd::ParametrosConexao()> parametros;
    OpcoesImpressao opcoes;
    QString dono = donoDestaEstacao();
    // Mutable, like the condition below, so that the const queries can lock and wait.
    mutable std::mutex mx;
    mutable std::condition_variable mudou;
    std::deque<Trabalho> fila;
    std::vector<Acompanhado> acompanhados;
    int emCurso = 0;
    int acertando = 0; // followed orders being looked at now
    bool parar = false;
    std::map<QString, qint64> avisados; // printers told, when
    std::unique_ptr<bd::Conexao> con;
    std::unique_ptr<TImpressoresRestV3> unidade;
    std::thread linha;

    // Each turn takes either one queued order or all followed orders that are due. Printing and
    // settling run without the lock, so callers can add orders meanwhile.
    void laco() {
        for (;;) {
            Trabalho t;
            std::vector<Acompanhado> vencidos;
            {
                std::unique_lock<std::mutex> l(mx);
                // Needs at least one followed order, since it starts from `front()`; the loop
                // below rules out the empty list first.
                const auto proxima = [&] {
                    auto p = acompanhados.front().proxima;
                    for (const Acompanhado& a : acompanhados)
                        p = std::min(p, a.proxima);
                    return p;
                };
                // The state is tested afresh after every wake-up, so spurious ones do no harm. A
                // stop request only ends the loop once the queue is empty: orders already accepted
                // still get printed.
                for (;;) {
                    // papers still at CUPS when the program ends are the print server's to settle
                    if (parar && fila.empty())
                        return;
                    if (!fila.empty())
                        break;
                    if (acompanhados.empty())
                        mudou.wait(l);
                    else if (proxima() <= std::chrono::steady_clock::now())
                        break;
                    else
                        mudou.wait_until(l, proxima());
                }
                // New orders go before followed ones, so due looks wait until the queue has run
                // dry.
                if (!fila.empty()) {
                    t = std::move(fila.front());
                    fila.pop_front();
                    // Raised under the same lock that removes the order, so Esperar cannot find
                    // the queue empty while this order is still to be printed.
                    ++emCurso;
                } else {
                    const auto agora = std::chrono::steady_clock::now();
                    for (auto it = acompanhados.begin(); it != acompanhados.end();) {
                        if (it->proxima <= agora) {
                            vencidos.push_back(std::move(*it));
                            it = acompanhados.erase(it);
                        } else {
                            ++it;
                        }
                    }
                    // The due orders have left the list but stay in the count that Acompanhados
                    // gives.
                    acertando = int(vencidos.size());
                }
            }
            if (t.codEntrega > 0) {
                imprimir(t);
                {
                    std::lock_guard<std::mutex> l(mx);
                    --emCurso;
                }
                mudou.notify_all();
                continue;
            }
            for (Acompanhado& a : vencidos) {
                acertar(std::move(a));
                // The count drops after `acertar` may have put the order back, so it can be
                // counted twice for a moment but is not missed.
                std::lock_guard<std::mutex> l(mx);
                --acertando;
            }
        }
    }

    void conectar(const bd::ParametrosConexao& p) {
        // Other parameters call for a new connection. The unit is dropped with it, because its
        // callback returns that very connection.
        if (con && con->parametros().conninfo() != p.conninfo()) {
            unidade.reset();
            con.reset();
        }
        if (!con)
            con = std::make_unique<bd::Conexao>(p);
        if (!unidade) {
            bd::Conexao* c = con.get();
            unidade = std::make_unique<TImpressoresRestV3>([c]() -> bd::Conexao& { return *c; }, opcoes);
        }
    }

    // Tells what did not print, once a minute for the same printers.
    void contar(int codEntrega, const QStringList& naoImprimiram) {
        if (naoImprimiram.isEmpty())
            return;
        const QString texto = AvisoEntregaNaoImpressa(codEntrega, naoImprimiram);
        // The key is the whole list of printers, so "A" and "A|B" are told separately.
        const QString quem = naoImprimiram.join(u'|');
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        auto it = avisados.find(quem);
        // A repeat goes to the log only and does not renew the time. After a notice at second 0,
        // one at second 40 is just logged and one at second 65 is shown again.
        if (it != avisados.end() && agora - it->second < IntervaloAvisoMs) {
            registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), texto);
            return;
        }
        avisados[quem] = agora;
        avisar(codEntrega, texto);
    }

    // Follows what CUPS still prints of the order, if anything.
    void acompanhar(int codEntrega, const ResultadoEntregaFila& r, const bd::ParametrosConexao& p, int esperaMs) {
        if (r.impresso || r.naCups.isEmpty())
            return;
        {
            std::lock_guard<std::mutex> l(mx);
            acompanhados.push_back(
                {codEntrega, r, p, std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs), esperaMs});
        }
        // Wakes the thread so that it works out its waiting time anew; the new entry may be due
        // before the others.
        mudou.notify_all();
    }

    void imprimir(const Trabalho& t) {
        try {
            conectar(t.parametros);
            const ResultadoEntregaFila r = ImprimirEntregaDaFila(*unidade, *con, t.codEntrega, t.alteracao, dono);
            // An order held by another program is neither reported nor followed here.
            if (r.impresso || r.deOutro)
                return;
            contar(t.codEntrega, r.naoImprimiram);
            acompanhar(t.codEntrega, r, t.parametros, PrimeiraEsperaMs);
        } catch (const std::exception& e) {
            // the lines stay in the queue: the print server prints them
            avisar(t.codEntrega,
                   shell::RegistrarErroOperador(
                       e, QStringLiteral("ImpressaoV3.Entrega") + QString::number(t.codEntrega),
                       QStringLiteral("Pedido %1: as guias não saíram nesta estação. O Comandor imprime o pedido.")
                           .arg(t.codEntrega)));
        }
    }

    void acertar(Acompanhado a) {
        try {
            conectar(a.parametros);
            // The result is expected to keep the earlier refusals in front, as only the names
            // after them are told: with A before and A, B now, the notice names B.
            const ResultadoEntregaFila r = AcertarEntregaDaFila(*con, a.codEntrega, a.r, dono);
            if (r.impresso)
                return;
            // only what this look found lost is news
            contar(a.codEntrega, r.naoImprimiram.mid(a.r.naoImprimiram.size()));
            // The wait doubles up to the limit: 400, 800, 1600, 3200 and then 5000 ms.
            acompanhar(a.codEntrega, r, a.parametros, std::min(MaiorEsperaMs, a.esperaMs * 2));
        } catch (const std::exception& e) {
            // the database away: looked at again later (the print server settles it too)
            registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(a.codEntrega),
                      QString::fromUtf8(e.what()));
            // Without a connection, `conectar` opens a new one at the next look. The order goes
            // back with its earlier result and the longest wait.
            con.reset();
            unidade.reset();
            acompanhar(a.codEntrega, a.r, a.parametros, MaiorEsperaMs);
        }
    }
};

TImpressaoSegundoPlano::TImpressaoSegundoPlano(std::function<bd::ParametrosConexao()> parametros,
                                               OpcoesImpressao opcoes)
    : m(std::make_unique<Impl>()) {
    m->parametros = std::move(parametros);
    m->opcoes = std::move(opcoes);
    // asks nothing and shows nothing: nobody answers a window from here
    m->opcoes.programa = Programa::Comandor;
    m->opcoes.semPrevia = true;
    m->opcoes.avisar = nullptr;
    m->opcoes.atualizarTotaisPedido = nullptr;
    // the thread never waits on a printer, or orders closed behind it would
    // wait too: it follows the papers CUPS still prints between orders
    m->opcoes.esperaTrabalhoMs = -1;
    // Started last, when the options are in place, because `laco` reads them. The bare pointer
    // stays valid as the destructor joins the thread before `Impl` goes.
    m->linha = std::thread([i = m.get()] { i->laco(); });
}

// Blocks until the queued orders have been printed; the followed ones are given up.
TImpressaoSegundoPlano::~TImpressaoSegundoPlano() {
    {
        std::lock_guard<std::mutex> l(m->mx);
        m->parar = true;
    }
    m->mudou.notify_all();
    if (m->linha.joinable())
        m->linha.join();
}

void TImpressaoSegundoPlano::ImprimirEntrega(int codEntrega, bool alteracao) {
    Impl::Trabalho t;
    t.codEntrega = codEntrega;
    t.alteracao = alteracao;
    // Fetched before the lock is taken, so a slow or throwing callback neither holds up the thread
    // nor leaves a half-made entry.
    t.parametros = m->parametros();
    {
        std::lock_guard<std::mutex> l(m->mx);
        m->fila.push_back(std::move(t));
    }
    m->mudou.notify_all();
}

void TImpressaoSegundoPlano::Acompanhar(int codEntrega, const ResultadoEntregaFila& r) {
    m->acompanhar(codEntrega, r, m->parametros(), Impl::PrimeiraEsperaMs);
}

int TImpressaoSegundoPlano::Acompanhados() const {
    std::lock_guard<std::mutex> l(m->mx);
    return int(m->acompanhados.size()) + m->acertando;
}

int TImpressaoSegundoPlano::Pendentes() const {
    std::lock_guard<std::mutex> l(m->mx);
    return int(m->fila.size()) + m->emCurso;
}

// Covers queued orders and the one being printed, not those CUPS still holds. False means the time
// ran out first.
bool TImpressaoSegundoPlano::Esperar(int ms) const {
    std::unique_lock<std::mutex> l(m->mx);
    return m->mudou.wait_for(l, std::chrono::milliseconds(ms), [&] { return m->fila.empty() && m->emCurso == 0; });
}

namespace {
// No lock guards this pointer, so starting, ending and using the instance must not overlap.
TImpressaoSegundoPlano* g_segundoPlano = nullptr;
}

TImpressaoSegundoPlano* ImpressaoSegundoPlano() { return g_segundoPlano; }

void IniciarImpressaoSegundoPlano(std::function<bd::ParametrosConexao()> parametros, OpcoesImpressao opcoes) {
    // The old instance finishes its queue before the new one exists, so two threads never print
    // side by side.
    delete g_segundoPlano;
    g_segundoPlano = new TImpressaoSegundoPlano(std::move(parametros), std::move(opcoes));
}

void EncerrarImpressaoSegundoPlano() {
    delete g_segundoPlano;
    g_segundoPlano = nullptr;
}

// Numbers of zero or below are ignored. An error while printing on the spot is logged and does not
// reach the caller.
void ImprimirEntregaFinalizada(TImpressoresRestV3& unidade, bd::Conexao& c, int codEntrega, bool alteracao) {
    if (codEntrega <= 0)
        return;
    if (TImpressaoSegundoPlano* s = ImpressaoSegundoPlano(); s && EntregaImprimeSemPerguntas(c, codEntrega)) {
        s->ImprimirEntrega(codEntrega, alteracao);
        return;
    }
    // the settings ask the operator something: here, as the close always did
    static const QString dono = donoDestaEstacao();
    try {
        const ResultadoEntregaFila r =
            ImprimirEntregaDaFila(unidade, unidade.CriaDM().conexao(), codEntrega, alteracao, dono);
        if (r.impresso || r.deOutro)
            return;
        if (!r.naoImprimiram.isEmpty()) {
            const QString texto = AvisoEntregaNaoImpressa(codEntrega, r.naoImprimiram);
            registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), texto);
            if (AvisoImpressaoEntrega)
                AvisoImpressaoEntrega(texto);
        }
        // what CUPS still prints the thread of papers follows (or the print server)
        if (TImpressaoSegundoPlano* s = ImpressaoSegundoPlano())
            s->Acompanhar(codEntrega, r);
    } catch (const std::exception& e) {
        registrar(QStringLiteral("ImpressaoV3.Entrega") + QString::number(codEntrega), QString::fromUtf8(e.what()));
    }
}

} // namespace mesalto::impressao
