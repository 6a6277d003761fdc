// A compressed Friday night, end to end. Table terminals and counter
// terminals, each on a connection of its own, work through the controllers
// the screens call (tables opened, dishes launched and sent to production,
// dishes cancelled and moved, tables joined, cancelled whole, closed; counter
// and delivery orders entered and finished, their papers off the closing
// thread), tables moved to free ones (their transfer guides), while the real
// Comandor prints to CUPS queues in front of network printers: the kitchen
// slow (0.25 s a ticket, 5 s every 40), the bar off for a while, long enough
// for CUPS to give its jobs up (its queue aborts a job it cannot deliver).
// Comandor is killed with kill -9 and started again, and the database is
// restarted. Then every invariant is checked against the papers that came
// out:
//   - each launched dish on exactly one ticket of its station (none of
//     another), a dish cancelled before any paper carried it on none;
//   - each due "CANCELAR" exactly once, and none for a dish never printed;
//   - each finished counter and delivery order on one order guide, each of
//     its lines on one production paper of its station, every line printed;
//     an order never finished prints nothing; one whose entry was left open
//     and closed later from the board prints the same way; one cancelled
//     after it was finished prints each paper at most once and leaves no
//     line waiting;
//   - a dish held when its order ended, sent after the end, on no paper;
//   - each table transfer printed, on no printer twice;
//   - the money of every order to the cent (its total is its lines');
//   - no operation over 10 s.
// The figures (operations, papers, violations, duration) are printed, and how
// long each printer's papers took after their launch.
#include "servicos_noite.h"

#include "comandor/consultas_comandor.h"
#include "entrega/dm_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/itens_entrega.h"
#include "impressao/impressao_segundo_plano.h"
#include "mesa/controller_mesa.h"
#include "mesa/producao_v2.h"
#include "plataforma/bd/erro.h"
#include "plataforma/nucleo/frase_operador.h"
#include "shell/log.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <mutex>
#include <set>
#include <thread>
#include <unistd.h>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// The test fills `mesa` with codes 1 to 30 from this constant and the terminals draw `1 +
// bounded(Mesas)`, so both sides stay in the same range when it changes.
constexpr int Mesas = 30;
// An operation of exactly 10000 ms passes; 10001 ms goes on the slow list and counts as a
// violation at the end.
constexpr int LimiteOperacaoMs = 10000;
// Products: the kitchen's and the bar's.
constexpr int Pizza = 1, Hamburguer = 5, Cerveja = 4, Suco = 3;
// The terminals index this with `bounded(4)`, so a product added here needs that bound raised in
// each place that draws one. Two of the four belong to each station, which shares the dishes about
// evenly between the slow printer and the one that goes off.
const int Produtos[] = {Pizza, Hamburguer, Cerveja, Suco};
// Has to agree with the `impressora_produto` rows the test inserts: products 1 and 5 on printer 1,
// 3 and 4 on printer 2. A product linked there but not sorted the same way here would be reported
// as printed at the wrong station.
bool daCozinha(int produto) { return produto == Pizza || produto == Hamburguer; }

// Length of the service in seconds, from the environment. A value that is missing, not a number or
// under 30 gives 100: "20" runs 100 s, "300" runs 300 s.
int segundosDaNoite() {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("MESALTO_NOITE_SEGUNDOS", &ok);
    return ok && s >= 30 ? s : 100;
}

// What the night did, shared by its terminals.
struct Livro {
    // Guards all the fields below but `fichas`, which is atomic. The terminals' threads write
    // while the test's thread may be adding notices.
    std::mutex m;
    // A refused operation is counted in both maps, so `recusas[t]` is a part of `operacoes[t]` and
    // not an addition to it.
    std::map<QString, int> operacoes, recusas; // by kind; refused or failed (a database away, a table taken)
    int falhas = 0;
    QStringList lentas;               // over the limit
    qint64 maisLentaMs = 0;
    // One counter for all terminals and all prefixes: no two dishes of the night share a number,
    // which lets a paper be traced to a single launch.
    std::atomic<int> fichas{0};       // dish and line tokens handed out
    QStringList avisos;               // operator notices of what did not print
    // When each token was given to the queue (a dish launched, a counter
    // order finished; ms since the epoch), and each transfer made.
    std::map<QString, qint64> lancados;
    // Filled only for a transfer the controller confirmed; the delay figures use it, the violation
    // checks read the table itself.
    std::map<int, qint64> transferencias; // codtransf

    // All the tokens of one launch get the same instant, taken before the lock so that waiting for
    // another terminal does not shift it. `emplace` keeps the first time when a token is already
    // there.
    void lancar(const QStringList& tokens) {
        const qint64 agora = QDateTime::currentMSecsSinceEpoch();
        std::lock_guard<std::mutex> l(m);
        for (const QString& t : tokens)
            lancados.emplace(t, agora);
    }

    // Refused and failed operations enter the slowest time and the slow list as well: a call that
    // hangs and then fails is still an operator kept waiting.
    void registrar(const QString& tipo, qint64 ms, bool ok) {
        std::lock_guard<std::mutex> l(m);
        ++operacoes[tipo];
        if (!ok) {
            ++falhas;
            ++recusas[tipo];
        }
        maisLentaMs = std::max(maisLentaMs, ms);
        if (ms > LimiteOperacaoMs)
            lentas << QStringLiteral("%1 %2 ms").arg(tipo).arg(ms);
    }
    int total() {
        std::lock_guard<std::mutex> l(m);
        int n = 0;
        for (const auto& [t, q] : operacoes)
            n += q;
        return n;
    }
};

// Tells a database that went away from the other errors by the kind the data layer gives it; an
// exception of another class is never a lost connection here.
bool conexaoPerdida(const std::exception& e) {
    const auto* b = dynamic_cast<const bd::ErroBD*>(&e);
    return b && b->tipo() == bd::TipoErroBD::Conexao;
}

// Runs one operation, times it and books it. Standard exceptions stop here, because one that left
// a terminal's thread function would end the whole test process; a thrown error and a returned
// false are booked alike.
template <typename F> void operar(Livro& livro, const QString& tipo, F&& f) {
    QElapsedTimer t;
    t.start();
    bool ok = false;
    try {
        ok = f();
    } catch (const std::exception& e) {
        ok = false;
        // A short pause while the database is away, so the terminal does not spin through
        // failures. It falls inside the measured time: a call that lost its connection after 30 ms
        // is booked as about 430 ms.
        if (conexaoPerdida(e))
            QThread::msleep(400);
    }
    livro.registrar(tipo, t.elapsed(), ok);
}

// Prefix and five digits padded with zeros: with the counter at 41, 'K' gives "K00042". The
// expressions that read the papers ask for exactly five digits, so the width here and there must
// change together, and the scheme holds for 99999 tokens.
QString ficha(Livro& l, char prefixo) {
    return QStringLiteral("%1%2").arg(QLatin1Char(prefixo)).arg(l.fichas.fetch_add(1) + 1, 5, 10, QLatin1Char('0'));
}

// A waiter's terminal: tables and their dishes.
class TerminalMesas {
public:
    // The seed fixes the sequence of draws of each terminal. The night as a whole still varies
    // from run to run, because the threads interleave freely and a branch taken depends on the
    // tables open at that moment.
    TerminalMesas(const BancoTeste& banco, Livro& livro, int semente)
        : m_c(banco.novaConexao()), m_livro(livro), m_sorte(semente) {
        m_ctx.TipoMesa = QStringLiteral("MESA");
        m_ctrl = std::make_unique<mesa::TController_Mesa>(*m_c, m_ctx);
    }

    // `fim` is read only between operations, so the one under way is completed before the thread
    // ends. The pause is 150 to 499 ms.
    void trabalhar(const std::atomic<bool>& fim) {
        while (!fim) {
            umaOperacao();
            QThread::msleep(150 + m_sorte.bounded(350));
        }
    }

private:
    // A snapshot: between reading it and using it another terminal may have closed, joined or
    // moved the table. The operations that then fail are booked as refused, which is part of a
    // busy night.
    struct Aberta {
        int mesa, pedido;
    };
    // Read again for each operation, since nothing is kept from one to the next. Throws when the
    // database is away; `umaOperacao` handles that.
    std::vector<Aberta> abertas() {
        std::vector<Aberta> r;
        const bd::Resultado q = m_c->executar(
            "SELECT codmesa, codpedido FROM mesa WHERE status = 'ABERTA' AND coalesce(codpedido, 0) > 0 ORDER BY codmesa");
        for (int i = 0; i < q.linhas(); ++i)
            r.push_back({q.valor(i, 0).toInt(), q.valor(i, 1).toInt()});
        return r;
    }
    // A valid main line of the order (not yet moved once); 0 when none.
    int linha(int pedido, bool soNaoTransferida) {
        // With `:s` true, lines whose notes already say "Transferido" are left out, so this does
        // not move a copy a second time and the key "K00042T" keeps meaning one move. With it
        // false the `NOT :s` lets every valid main line through, moved copies included.
        const bd::Resultado q = m_c->executar(
            "SELECT sequencia FROM produtopedido WHERE codpedido = :p AND situacao = 'Válido'"
            " AND coalesce(sequenciaacrescimo, 0) = 0 AND coalesce(seq_principal_adicional, 0) = 0"
            " AND (NOT :s OR observacoes NOT LIKE '%Transferido%') ORDER BY sequencia",
            {{"p", pedido}, {"s", soNaoTransferida}});
        if (q.linhas() == 0)
            return 0;
        // half the time the oldest: most likely on paper already
        return q.valor(m_sorte.bounded(2) ? 0 : m_sorte.bounded(q.linhas()), 0).toInt();
    }

    // One draw from 0 to 99 picks the operation: under 12 opens a table, up to 56 launches, 57 to
    // 66 cancels a dish, 67 to 74 moves one, 75 to 78 joins, 79 and 80 move a table, 81 to 84
    // cancel one, 85 to 95 close, 96 to 99 send after the end. The order of the tests matters, as
    // each one relies on the earlier ones having failed.
    void umaOperacao() {
        std::vector<Aberta> a;
        try {
            a = abertas();
        } catch (const std::exception& e) {
            // The failed read is booked under a kind of its own with 0 ms, as no operation was
            // tried; the terminal waits and starts over.
            m_livro.registrar(QStringLiteral("leitura"), 0, false);
            QThread::msleep(500);
            return;
        }
        const int sorte = m_sorte.bounded(100);
        // Under 4 open tables the terminal always opens one; from 18 on (6/10 of 30) it opens
        // none, and the draws 0 to 11 fall through to launching dishes. That keeps enough tables
        // busy for moves and joins, and enough free for transfers.
        if (a.size() < 4 || (sorte < 12 && int(a.size()) < Mesas * 6 / 10)) {
            // Drawn without looking at whether the table is free: only the answer "PodeEntrarMesa"
            // counts as opened. About one opening in three carries a customer's name.
            const int mesa = 1 + m_sorte.bounded(Mesas);
            operar(m_livro, QStringLiteral("abrir mesa"), [&] {
                return m_ctrl->AbrirMesa(mesa, 3, 2, m_sorte.bounded(3) == 0 ? QStringLiteral("cliente %1").arg(mesa)
                                                                             : QString(),
                                         {}, {})
                           ->Acao == QLatin1String("PodeEntrarMesa");
            });
            return;
        }
        // The list holds at least 4 tables here, because a shorter one was dealt with above, so
        // the bound is never zero.
        const Aberta& m = a[m_sorte.bounded(int(a.size()))];
        if (sorte < 57) {
            operar(m_livro, QStringLiteral("lançar"), [&] {
                mesa::ListaItens l;
                QStringList tokens;
                // One to three dishes in a single launch, often of both stations, so one launch
                // may have to become two tickets.
                const int n = 1 + m_sorte.bounded(3);
                for (int i = 0; i < n; ++i) {
                    auto it = std::make_unique<domain::TProdutoPedido>();
                    it->Codproduto = Produtos[m_sorte.bounded(4)];
                    it->Quantidade = 1 + m_sorte.bounded(2);
                    it->Valorunitario = 12.5 + m_sorte.bounded(20);
                    // The line's total is worked out here and later summed by the money check: 2
                    // dishes at 12.50 + 7 give 39.00.
                    it->Totalproduto = it->Quantidade * it->Valorunitario;
                    it->Valortotal = it->Totalproduto;
                    it->Situacao = QStringLiteral("Válido");
                    it->Codvendedor = 3;
                    // The token travels in the notes, which the station's ticket prints; it is the
                    // only thing that ties a paper to its row afterwards.
                    it->Observacoes = ficha(m_livro, 'K');
                    tokens << it->Observacoes;
                    l.push_back(std::move(it));
                }
                // The fifth argument is true here and false in the launch that holds a dish
                // further down.
                const bool ok = m_ctrl->LancarItensMesa(m.mesa, m.pedido, l, true, false, 0, {}, false);
                // The tokens get their time only when the launch was confirmed. A launch that
                // threw has no time, and the delay figures pass over its tokens, while the checks
                // on papers still see whatever rows it left.
                if (ok)
                    m_livro.lancar(tokens);
                return ok;
            });
        } else if (sorte < 67) {
            operar(m_livro, QStringLiteral("cancelar item"), [&] {
                // No valid line left gives 0, and the operation counts as refused without a call.
                const int s = linha(m.pedido, false);
                return s > 0 && m_ctrl->CancelaItem(m.mesa, m.pedido, s, QStringLiteral("desistiu"))->Acao ==
                                    QLatin1String("Canelamento Item OK");
            });
        } else if (sorte < 75 && a.size() >= 2) {
            // May draw the same table as `m`; the test inside turns that into a refusal, since a
            // dish cannot be moved to where it is.
            const Aberta& d = a[m_sorte.bounded(int(a.size()))];
            operar(m_livro, QStringLiteral("transferir item"), [&] {
                const int s = linha(m.pedido, true);
                return s > 0 && d.mesa != m.mesa &&
                       m_ctrl->TransferirItem(m.mesa, d.mesa, s)->Acao == QLatin1String("Transferencia Item OK");
            });
        } else if (sorte < 79 && a.size() >= 2) {
            // `p` is the table that stays and `m` the one joined into it. A pair with itself is
            // refused before anything is loaded.
            const Aberta& p = a[m_sorte.bounded(int(a.size()))];
            operar(m_livro, QStringLiteral("juntar mesas"), [&] {
                if (p.mesa == m.mesa)
                    return false;
                // Both tables are loaded again instead of being built from the snapshot, so the
                // join works on what the database holds now.
                mesa::ListaMesas l;
                l.push_back(m_ctrl->CarregarMesa(m.mesa));
                return m_ctrl->JuntarMesas(*m_ctrl->CarregarMesa(p.mesa), l)->Acao == QLatin1String("Mesa Juntar OK");
            });
        } else if (sorte < 81) {
            // the party moves to a free table: a transfer guide for the kitchen and the bar
            const int livre = 1 + m_sorte.bounded(Mesas);
            operar(m_livro, QStringLiteral("transferir mesa"), [&] {
                // Weeds out the tables known to be open without a call. The snapshot may be old,
                // so the controller's own answer still decides.
                for (const Aberta& x : a)
                    if (x.mesa == livre)
                        return false;
                if (m_ctrl->TransferirMesa(QString::number(m.mesa), QString::number(livre), 3)->Acao !=
                    QLatin1String("Transferenciaok"))
                    return false;
                // The transfer's code is not in the answer, so it is read back as the highest of
                // the order. The query comes before the lock, so the other terminals do not wait
                // on the database.
                const int cod = m_c->executar("SELECT coalesce(max(codtransf), 0) FROM transfmesaimpressao"
                                              " WHERE codpedido = :p",
                                              {{"p", m.pedido}})
                                    .unicoValor()
                                    .toInt();
                std::lock_guard<std::mutex> l(m_livro.m);
                m_livro.transferencias[cod] = QDateTime::currentMSecsSinceEpoch();
                return true;
            });
        } else if (sorte < 85) {
            operar(m_livro, QStringLiteral("cancelar mesa"),
                   [&] { return m_ctrl->CancelarMesa(m.mesa, QStringLiteral("foram embora"), false); });
        } else if (sorte >= 96) {
            // a dish launched and held, the order ended (cancelled or paid),
            // then the launch's send for it, from a screen that showed it
            operar(m_livro, QStringLiteral("enviar depois do fim"), [&] {
                mesa::ListaItens l;
                auto it = std::make_unique<domain::TProdutoPedido>();
                it->Codproduto = Produtos[m_sorte.bounded(4)];
                it->Quantidade = 1;
                it->Valorunitario = 14;
                it->Totalproduto = 14;
                it->Valortotal = 14;
                it->Situacao = QStringLiteral("Válido");
                it->Codvendedor = 3;
                // The 'H' keeps held dishes apart from the 'K' ones: the row check skips them, and
                // a separate check looks for them on the papers. They never go through `lancar`,
                // so they have no delay.
                it->Observacoes = ficha(m_livro, 'H');
                l.push_back(std::move(it));
                // If the dish could not be launched there is nothing to hold, and the order is
                // left as it was.
                if (!m_ctrl->LancarItensMesa(m.mesa, m.pedido, l, false, false, 0, {}, false))
                    return false;
                // The draw that led here is 96 to 99 and its parity picks the ending: 97 and 99
                // cancel the table, 96 and 98 close it. Both ways an order can end are thus tried.
                const bool encerrou = sorte % 2
                                          ? m_ctrl->CancelarMesa(m.mesa, QStringLiteral("foram embora"), false)
                                          : m_ctrl->Fechar(m.mesa, m.pedido)->Acao ==
                                                QLatin1String("Lancamento Finalizado");
                if (!encerrou)
                    return false;
                // Here the refusal is the success: an `ErroOperador` means the send was turned
                // down for an order already over. Any other exception goes on to `operar` and is
                // booked as a failure.
                try {
                    mesa::EnviarParaProducao(*m_ctrl, m.pedido);
                    return false; // sent: the check finds its paper
                } catch (const erros::ErroOperador&) {
                    return true;
                }
            });
        } else {
            // Closing takes draws 85 to 95, so roughly one operation in nine frees a table and
            // makes room for new ones.
            operar(m_livro, QStringLiteral("fechar mesa"), [&] {
                return m_ctrl->Fechar(m.mesa, m.pedido)->Acao == QLatin1String("Lancamento Finalizado");
            });
        }
    }

    // Declared before the controller built on it: members are destroyed in reverse order, so the
    // connection outlives its user.
    std::unique_ptr<bd::Conexao> m_c;
    Livro& m_livro;
    // Used by this terminal's thread alone, so it needs no lock.
    QRandomGenerator m_sorte;
    mesa::TContextoMesa m_ctx;
    std::unique_ptr<mesa::TController_Mesa> m_ctrl;
};

// A counter terminal: counter and delivery orders entered and finished, their
// papers from the queue on the terminal's own thread of papers.
class TerminalBalcao {
public:
    // Wires the delivery module without screens: its ports are replaced by functions of this
    // object. They capture `this`, so the terminal must stay at its address; the test keeps each
    // one behind a `unique_ptr`.
    TerminalBalcao(const BancoTeste& banco, Livro& livro, int semente)
        : m_c(banco.novaConexao()), m_livro(livro), m_sorte(semente) {
        impressao::OpcoesImpressao o;
        o.programa = impressao::Programa::Mesalto;
        const bd::ParametrosConexao p = banco.parametros();
        // The parameters are copied into the function, which the background printing can call
        // after this constructor has returned.
        m_papeis = std::make_unique<impressao::TImpressaoSegundoPlano>([p] { return p; }, o);
        m_dm = std::make_unique<entrega::TDMEntrega>(*m_c);
        // Answers the payment step with yes at once; no screen is there to do it.
        m_dm->Portas.AbrirPagamentoV2 = [](int) { return true; };
        // Finishing an order only hands its number to the background printing, so the time booked
        // for the operation does not include the paper.
        m_dm->Portas.ImprimirPedidoFinalizado = [this](int e, bool alteracao) { m_papeis->ImprimirEntrega(e, alteracao); };
    }

    // As with the tables, `fim` is seen only between orders. An order in its retries is carried to
    // the end, so joining this thread can take several seconds.
    void trabalhar(const std::atomic<bool>& fim) {
        while (!fim) {
            umPedido();
            QThread::msleep(600 + m_sorte.bounded(900));
        }
    }
    // Called after the terminal's thread has been joined, when no new order can be added to the
    // wait.
    bool papeisResolvidos(int ms) { return m_papeis->Esperar(ms); }

private:
    // Takes one order through its whole life: created, one to three lines, finished, and sometimes
    // cancelled. Each step goes through `operar` on its own, so a failure in one line does not
    // stop the others.
    void umPedido() {
        int cod = 0;
        operar(m_livro, QStringLiteral("novo pedido de balcão/entrega"), [&] {
            // Customer 50 is the one row the test puts in `cliente`. When the call throws, `cod`
            // keeps its 0 and the order is given up.
            cod = m_dm->CriarEntrega(50, m_sorte.bounded(2) ? QStringLiteral("BALCAO") : QStringLiteral("ENTREGA"),
                                     false);
            return cod > 0;
        });
        if (cod <= 0)
            return;
        // most are finished at the terminal; some are left open (the
        // program died) and closed later from the board's "Finalizar"; some
        // are cancelled from the queue once finished (their lines 'X')
        const int destino = m_sorte.bounded(10);
        // Out of ten orders about one is left open and finished from the board, one is cancelled
        // after finishing, and eight take the ordinary way.
        const bool largado = destino == 0, cancelado = destino == 1;
        const int n = 1 + m_sorte.bounded(3);
        // The letter and the order's number, as `medir` rebuilds them from the guide: order 12 is
        // "G12", read from "Nº : 12".
        QStringList tokens{QStringLiteral("G%1").arg(cod)}; // the order guide's, and its lines'
        for (int i = 0; i < n; ++i)
            operar(m_livro, QStringLiteral("lançar no balcão"), [&] {
                // The module keeps the current order in itself, so it is loaded again before each
                // step; a step that failed halfway then leaves nothing behind for the next one.
                m_dm->CarregarEntrega(cod);
                const Currency v = Currency::deInteiro(10 + m_sorte.bounded(30));
                // The 'X' of an order about to be cancelled keeps its lines out of the delay
                // figures, as some of them may never be printed. Its order guide is still timed.
                const QString token = ficha(m_livro, cancelado ? 'X' : 'E');
                const bool ok =
                    entrega::LancarProdutoEntrega(*m_dm, Produtos[m_sorte.bounded(4)], token, v, v, 1, false) > 0;
                // Only lines that went in get a launch time later; a refused one leaves its token
                // unused.
                if (ok)
                    tokens << token;
                return ok;
            });
        // the operator finishes it, and again when the database was away
        bool fechou = false;
        // Up to 8 tries with 700 ms between them, and 400 ms more for each lost connection: at
        // most about 8.8 s of waiting, meant to outlast the restart of the database. If all fail
        // the order stays unfinished, and the checks then expect no paper of it.
        for (int tentativa = 0; tentativa < 8 && !fechou; ++tentativa) {
            operar(m_livro,
                   largado ? QStringLiteral("finalizar no quadro pedido largado")
                           : QStringLiteral("fechar pedido de balcão/entrega"),
                   [&] {
                       m_dm->CarregarEntrega(cod);
                       // Both ways of finishing are held to the same result by the checks: one
                       // guide and one production paper for each line.
                       fechou = largado ? entrega::FecharPedidoEntregaV2(*m_dm, cod, false)
                                        : entrega::GravarEntrega(*m_dm, true);
                       return fechou;
                   });
            if (!fechou)
                QThread::msleep(700);
        }
        // finished: its papers go to the queue now
        if (fechou)
            m_livro.lancar(tokens);
        if (cancelado && fechou) {
            // From 0 to 1499 ms, so the cancellation lands before the papers, among them or after
            // them.
            QThread::msleep(m_sorte.bounded(1500));
            bool cancelou = false;
            // Tried again like the finishing, so that an order meant to be cancelled is not left
            // finished just because the database was away.
            for (int tentativa = 0; tentativa < 8 && !cancelou; ++tentativa) {
                operar(m_livro, QStringLiteral("cancelar da fila pedido finalizado"), [&] {
                    m_dm->CarregarEntrega(cod);
                    cancelou = entrega::CancelarEntregaAbertaV2(*m_dm, QStringLiteral("desistiu"), false);
                    return cancelou;
                });
                if (!cancelou)
                    QThread::msleep(700);
            }
        }
    }

    // The order of these members matters at the end: the delivery module goes first, then the
    // background printing its port calls, then the connection.
    std::unique_ptr<bd::Conexao> m_c;
    Livro& m_livro;
    QRandomGenerator m_sorte;
    std::unique_ptr<impressao::TImpressaoSegundoPlano> m_papeis;
    std::unique_ptr<entrega::TDMEntrega> m_dm;
};

// The real Comandor, on a workstation folder of its own.
class Comandor {
public:
    // Prepares the folder but starts nothing. The program runs from a hard link in it, or a copy
    // when linking fails, as it does across file systems, so its settings and log belong to this
    // night alone.
    Comandor(const QString& pasta, const bd::ParametrosConexao& p) : m_pasta(pasta), m_p(p) {
        const QString exe = m_pasta + QStringLiteral("/Comandor");
        if (!QFile::exists(exe) && ::link(COMANDOR_EXECUTAVEL, QFile::encodeName(exe).constData()) != 0)
            QFile::copy(QStringLiteral(COMANDOR_EXECUTAVEL), exe);
        QFile ini(m_pasta + QStringLiteral("/arquivo.ini"));
        ini.open(QIODevice::WriteOnly);
        // The three-value `arg` fills %1 to %3 in one go; each later one fills the lowest marker
        // left, so the order of the calls must follow the numbers.
        ini.write(QStringLiteral("[bd]\r\nnome=%1\r\nhost=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=%5\r\n"
                                 "[comanda]\r\ntempo=300\r\n")
                      .arg(p.banco, p.host, p.usuario)
                      .arg(p.porta)
                      .arg(p.senha)
                      .toUtf8());
        // Serves as `XDG_RUNTIME_DIR`, which has to belong to the user and be closed to all
        // others; hence the permissions set next.
        QDir().mkpath(m_pasta + QStringLiteral("/run"));
        QFile::setPermissions(m_pasta + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Also covers a test that returns early from an ASSERT: the program does not outlive it.
    ~Comandor() { encerrar(); }

    // Used for the first start and for the one after the kill. True means only that the process
    // was launched, not that it has reached the database or begun to print.
    bool iniciar() {
        m_proc = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these three the program does not take over the display or the platform plugin
        // the test itself was given.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pasta + QStringLiteral("/run"));
        m_proc->setProcessEnvironment(env);
        m_proc->setProcessChannelMode(QProcess::MergedChannels);
        // Appends, so the output of the run that was killed is still there for a failure message
        // after the restart.
        m_proc->setStandardOutputFile(m_pasta + QStringLiteral("/saida.txt"), QIODevice::Append);
        m_proc->start(m_pasta + QStringLiteral("/Comandor"), {});
        return m_proc->waitForStarted(10000);
    }
    // The program gets no chance to finish a job or write its state. The wait matters: the old
    // process is gone before a new one starts on the same folder.
    void matar() {
        if (!m_proc)
            return;
        m_proc->kill(); // SIGKILL
        m_proc->waitForFinished(5000);
        m_proc.reset();
    }
    // Asks first and kills only after 10 s. The pointer is cleared at the end, so the destructor
    // finds nothing to do after the test has called this.
    void encerrar() {
        if (!m_proc)
            return;
        m_proc->terminate();
        if (!m_proc->waitForFinished(10000)) {
            m_proc->kill();
            m_proc->waitForFinished(5000);
        }
        m_proc.reset();
    }
    bool vivo() const { return m_proc && m_proc->state() == QProcess::Running; }
    // How many lines of its error log hold `trecho`.
    int noLog(const QString& trecho) const {
        QFile a(m_pasta + QStringLiteral("/Comandor.log"));
        return a.open(QIODevice::ReadOnly) ? int(QString::fromUtf8(a.readAll()).count(trecho)) : 0;
    }
    QString logInteiro() const {
        QFile a(m_pasta + QStringLiteral("/Comandor.log"));
        return a.open(QIODevice::ReadOnly) ? QString::fromUtf8(a.readAll()) : QString();
    }
    // The last 6000 bytes of the log and of the output, enough for a failure message without
    // flooding it.
    QString log() const {
        QString t;
        for (const char* f : {"/Comandor.log", "/saida.txt"}) {
            QFile a(m_pasta + QLatin1String(f));
            if (a.open(QIODevice::ReadOnly))
                t += QString::fromUtf8(a.readAll().right(6000));
        }
        return t;
    }

private:
    QString m_pasta;
    bd::ParametrosConexao m_p;
    std::unique_ptr<QProcess> m_proc;
};

// A paper's text (pdftotext), whitespace collapsed.
QStringList textos(const QList<QByteArray>& pdfs) {
    QStringList r(pdfs.size());
    std::atomic<int> proximo{0};
    auto trabalhador = [&] {
        // One folder for each worker, removed when it ends.
        QTemporaryDir pasta;
        // The increment hands each index to exactly one worker; the one that draws an index past
        // the end stops.
        for (int i = proximo++; i < pdfs.size(); i = proximo++) {
            const QString arq = pasta.filePath(QString::number(i) + QStringLiteral(".pdf"));
            QFile f(arq);
            f.open(QIODevice::WriteOnly);
            f.write(pdfs.at(i));
            f.close();
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arq, QStringLiteral("-")});
            // Blocks without an event loop, which these plain threads do not have. A conversion
            // that fails leaves an empty text, and its tokens then show up below as papers that
            // never came out.
            p.waitForFinished(30000);
            // Turning line breaks and column gaps into single spaces is what lets the expressions
            // match "K00042 Transferido" or a transfer's sentence when the ticket wrapped it.
            r[i] = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        }
    };
    std::vector<std::thread> t;
    for (int i = 0; i < 3; ++i)
        t.emplace_back(trabalhador);
    for (auto& x : t)
        x.join();
    return r;
}

// Tokens on papers, by (token, moved, "CANCELAR" paper).
struct Contagem {
    // "K00042" and "K00042T" are counted apart, because a dish and its moved copy may each have a
    // paper of its own.
    std::map<QString, int> tickets, cancelar; // key: token, or token + "T" for a moved copy
};

// Adds to the counts it is given. A token seen twice on one paper counts twice, so a line doubled
// within a ticket is caught just like a second ticket.
void contar(const QStringList& papeis, Contagem& c) {
    static const QRegularExpression ficha(QStringLiteral("\\b([KEHX]\\d{5})( Transferido)?"));
    for (const QString& t : papeis) {
        // The word decides for the whole paper: every token on it is counted as a cancellation,
        // whatever else it lists.
        const bool cancelar = t.contains(QLatin1String("CANCELAR"));
        for (auto it = ficha.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            const QString k = m.captured(1) + (m.captured(2).isEmpty() ? QString() : QStringLiteral("T"));
            (cancelar ? c.cancelar : c.tickets)[k]++;
        }
    }
}

// A transfer `t` whose order has a product linked to a printer: its guide has somewhere to go.
#define TEM_IMPRESSORA                                                                                              \
    "EXISTS (SELECT 1 FROM produtopedido pp JOIN impressora_produto ip ON ip.codproduto = pp.codproduto"           \
    " WHERE pp.codpedido = t.codpedido)"

// Polls until nothing waits for a paper. Gives 0 when drained, the last count read when the time
// runs out, and -1 if no query ever worked, so a database that stayed away is not taken for an
// empty queue.
int esperarFila(bd::Conexao& c, int ms) {
    QElapsedTimer t;
    t.start();
    int pendentes = -1;
    while (t.elapsed() < ms) {
        try {
            // The status test applies only to '0': a cancelled line in '0' needs no paper any
            // more, while one in '2' still owes its "CANCELAR" and counts. Lines held with 'R' are
            // not waiting and stay out.
            pendentes = c.executar("SELECT (SELECT count(*) FROM produtopedido WHERE impressao IN ('0', '2')"
                                   "         AND (impressao = '2' OR situacao = 'Válido'))"
                                   "     + (SELECT count(*) FROM produtoentrega WHERE impressao IS NULL)"
                                   "     + (SELECT count(*) FROM transfmesaimpressao t WHERE impressao = 0 AND " TEM_IMPRESSORA
                                   ")")
                            .unicoValor()
                            .toInt();
            if (pendentes == 0)
                return 0;
        } catch (const std::exception&) {
        }
        // Reached after a failed query too, so an unreachable database is asked twice a second and
        // not in a tight loop.
        QThread::msleep(500);
    }
    return pendentes;
}

} // namespace

// Goes in fixed stages: services, printers and data; Comandor and the terminals; the timed events;
// the terminals stopped and the queues drained; Comandor stopped; then papers, rows and logs
// compared. Counting earlier would take papers still on their way for missing ones.
TEST(Noite, TodoPapelUmaVezSejaOQueForQueANoiteFaca) {
    QElapsedTimer relogio;
    relogio.start();
    // Declared first, so it is destroyed last, after the queues and the database that depend on
    // it.
    ServicosDaNoite servicos;
    ASSERT_TRUE(servicos.prontos()) << servicos.erro().toStdString();
    const int duracaoS = segundosDaNoite();

    PastaTemporaria pasta;
    ImpressoraDeRede redeCozinha, redeBar, redeGuia, redeConta;
    // Forty tickets take about 10 s and the pause 5 s more, so the kitchen prints some 160 tickets
    // a minute at best and a queue builds up behind it.
    redeCozinha.segurar(250);
    redeCozinha.pausarACada(40, 5000);
    // the bar's queue gives a job up 1 s after it cannot reach the printer
    FilaCups cozinha(nomeFilaUnico("NCOZ"), redeCozinha.porta()),
        bar(nomeFilaUnico("NBAR"), redeBar.porta(), FalhaDaFila{QStringLiteral("abort-job"), 1}),
        guia(nomeFilaUnico("NGUIA"), redeGuia.porta()), conta(nomeFilaUnico("NCONTA"), redeConta.porta());
    BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    // The updates that follow touch only rows that exist, so both settings tables get theirs
    // first; a row already there is left alone.
    c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
    c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
    // Turns on the cancellation and transfer guides, which the checks below expect to find on
    // paper.
    c.executar("UPDATE configuracao SET imprimirguiacancelamento = true, imprimeguiatransfmesa = true");
    // Goes before the seller, which refers to it. Seller 3 is the one the terminals put on each
    // dish.
    c.executar("INSERT INTO funcionario (codfuncionario, nome) VALUES (7, 'JOANA')");
    c.executar("INSERT INTO vendedor (codvendedor, nome, codfuncionario) VALUES (3, 'JOANA', 7)");
    // The ids are used by the settings and product links below. The queue names are made unique
    // for the run, so nothing here prints to a queue left by another.
    c.executar("INSERT INTO impressora (id, nome, impressora) VALUES (1, 'COZINHA', :c), (2, 'BAR', :b),"
               " (3, 'GUIAS', :g), (4, 'CONTA', :k)",
               {{"c", cozinha.nome()}, {"b", bar.nome()}, {"g", guia.nome()}, {"k", conta.nome()}});
    // Counter and delivery guides share printer 3, which is why a single list of papers is
    // searched for both.
    c.executar("UPDATE configuracao2 SET impressora_guiaentrega_id = 3, impressora_guiabalcao_id = 3,"
               " impressora_conferencia_id = 4");
    c.executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES (1, 'PIZZA CALABRESA', 'Produto'),"
               " (3, 'SUCO LARANJA', 'Produto'), (4, 'CERVEJA', 'Produto'), (5, 'HAMBURGUER', 'Produto')");
    // This is what sends a dish to a station, and `daCozinha` repeats it for the checks.
    c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) VALUES (1, 1), (2, 3), (2, 4), (1, 5)");
    c.executar("INSERT INTO mesa (codmesa, nome, status) SELECT g, g::text, 'LIVRE' FROM generate_series(1, :n) g",
               {{"n", Mesas}});
    c.executar("INSERT INTO cliente (codcliente, razaosocialnome, logradouro, numero, bairro, telefone)"
               " VALUES (50, 'MARIA SILVA', 'RUA DAS FLORES', '10', 'CENTRO', '1133334444')");

    // Declared before the terminals and the hook that write to it, so it outlives them.
    Livro livro;
    // A global hook that captures a local variable, so it must be cleared before `livro` goes
    // away.
    impressao::AvisoImpressaoEntrega = [&livro](const QString& t) {
        std::lock_guard<std::mutex> l(livro.m);
        livro.avisos << t;
    };
    // Clears the hook on every way out of the test, a failed ASSERT included.
    struct Gancho {
        ~Gancho() { impressao::AvisoImpressaoEntrega = nullptr; }
    } gancho;

    Comandor comandor(pasta.caminho(), banco.parametros());
    ASSERT_TRUE(comandor.iniciar());

    std::atomic<bool> fim{false};
    std::vector<std::unique_ptr<TerminalMesas>> mesas;
    std::vector<std::unique_ptr<TerminalBalcao>> balcoes;
    for (int i = 0; i < 4; ++i)
        mesas.push_back(std::make_unique<TerminalMesas>(banco, livro, 1000 + i));
    for (int i = 0; i < 2; ++i)
        balcoes.push_back(std::make_unique<TerminalBalcao>(banco, livro, 2000 + i));
    // From here until the joins the test must not return: destroying a thread that was not joined
    // ends the process. So the loop below uses no ASSERT and keeps its results in flags, tested
    // afterwards.
    std::vector<std::thread> linhas;
    for (auto& t : mesas)
        linhas.emplace_back([&, t = t.get()] { t->trabalhar(fim); });
    for (auto& t : balcoes)
        linhas.emplace_back([&, t = t.get()] { t->trabalhar(fim); });

    // The night's events, on this thread (which also delivers the notices).
    QElapsedTimer noite;
    // The events are placed by this clock, which starts with the terminals, and not by `relogio`,
    // which has been running since before the services came up.
    noite.start();
    const qint64 total = qint64(duracaoS) * 1000;
    bool barParado = false, barVoltou = false, matou = false, reiniciou = false, bancoVoltou = true;
    int comandorVivo = 0;
    while (noite.elapsed() < total) {
        QCoreApplication::processEvents();
        QThread::msleep(100);
        const qint64 t = noite.elapsed();
        // the bar off: CUPS takes its papers and gives them up, again and again
        if (!barParado && t > total * 20 / 100) {
            redeBar.recusar();
            barParado = true;
        }
        // The 15 s are fixed and do not shrink with the night: they must stay well over the 1 s
        // after which the bar's queue gives a job up. In a night of 30 s the bar is off from 6 s
        // to 21 s, so the other two events fall within that time.
        if (barParado && !barVoltou && t > total * 20 / 100 + 15000) {
            redeBar.aceitar();
            barVoltou = true;
        }
        if (!matou && t > total * 35 / 100) {
            comandor.matar(); // kill -9, and a new one at once
            matou = true;
            // Started again right after the kill, so the new process meets whatever jobs the old
            // one had left at CUPS.
            comandorVivo += comandor.iniciar() ? 1 : 0;
        }
        if (!reiniciou && t > total * 60 / 100) {
            // Set before the call, so a failed restart is not tried again on each turn of the
            // loop. The terminals go on working meanwhile and meet the lost connections.
            reiniciou = true;
            bancoVoltou = servicos.reiniciarBanco(2000);
        }
    }
    // Each terminal ends the operation in hand. After the joins no new dish or order can appear,
    // which the draining below counts on.
    fim = true;
    for (auto& l : linhas)
        l.join();
    // Covers a loop that ended before the bar's return came due: without it the bar's papers could
    // not come out and the wait below would run to its limit.
    if (!barVoltou)
        redeBar.aceitar();
    // Taken after the joins, so it includes the terminals' last operations but not the draining.
    const qint64 servicoMs = noite.elapsed();
    // Checked only now that the threads are joined; without a database none of the checks below
    // could run.
    ASSERT_TRUE(bancoVoltou) << "the database did not come back";
    EXPECT_EQ(comandorVivo, 1);

    // The papers of the last orders, then the queue drained by Comandor.
    for (auto& b : balcoes)
        EXPECT_TRUE(b->papeisResolvidos(120000));
    // Comes after the counter terminals' own papers, and waits up to 3 minutes for Comandor to
    // bring the three kinds of waiting rows to zero.
    const int pendentes = esperarFila(c, 180000);
    QThread::msleep(3000); // the last jobs reach their printers
    QCoreApplication::processEvents();
    EXPECT_EQ(pendentes, 0) << "lines still asking for a paper\n" << comandor.log().toStdString();
    // Asked before it is told to stop, so a crash during the night is not mistaken for an ordinary
    // end.
    EXPECT_TRUE(comandor.vivo()) << comandor.log().toStdString();
    // Stopped before its log is read, so the log is complete and no further paper can come from
    // it.
    comandor.encerrar();
    // Both logs are added up, because table tickets are printed by Comandor and counter orders
    // also by the background printing inside this process.
    int abortados = comandor.noLog(QStringLiteral("terminou abortado na CUPS"));
    {
        // the counter terminals' threads settle their own papers too
        QFile a(shell::caminhoLogErro());
        if (a.open(QIODevice::ReadOnly))
            abortados += int(QString::fromUtf8(a.readAll()).count(QStringLiteral("terminou abortado na CUPS")));
    }
    // Guards the test itself: if no job was given up, printing again after an abort was never
    // tried and a clean result would say little about it.
    EXPECT_GT(abortados, 0) << "the bar was off long enough for CUPS to give its jobs up";
    // Orders whose table ticket CUPS gave up: a dish of one cancelled while
    // that ticket was at CUPS waits for it, and gets no CANCELAR once CUPS
    // gave it up; counted to show the night made that case.
    std::set<int> ticketAbortado;
    {
        QString logs = comandor.logInteiro();
        QFile a(shell::caminhoLogErro());
        if (a.open(QIODevice::ReadOnly))
            logs += QString::fromUtf8(a.readAll());
        // Takes the order's number from one line and needs the abort on the very next:
        // "ProducaoMesa.Pedido41", a line break, then "... terminou abortado na CUPS" gives 41.
        // `[^\n]*` keeps it from reaching an abort further down that belongs to another job.
        static const QRegularExpression abortado(
            QStringLiteral("ProducaoMesa\\.Pedido(\\d+)\\s*\\n[^\\n]*terminou abortado na CUPS"));
        for (auto it = abortado.globalMatch(logs); it.hasNext();)
            ticketAbortado.insert(it.next().captured(1).toInt());
    }
    // Ends the terminals with their connections and background printing before the papers are
    // read.
    balcoes.clear();
    mesas.clear();

    // Every paper, read back.
    const QStringList papCozinha = textos(redeCozinha.trabalhos()), papBar = textos(redeBar.trabalhos()),
                      papGuia = textos(redeGuia.trabalhos());
    Contagem naCozinha, noBar;
    contar(papCozinha, naCozinha);
    contar(papBar, noBar);
    // Includes the papers of printer 4, which are counted but not read, so this may be more than
    // the three figures printed next to it.
    const int papeis = int(papCozinha.size() + papBar.size() + papGuia.size() + redeConta.trabalhos().size());

    QStringList violacoes;
    // Keeps the message readable: with 75 violations the list holds the first 60 and "...", while
    // `contaViolacoes` says 75 and decides the result.
    auto violou = [&](const QString& v) {
        if (violacoes.size() < 60)
            violacoes << v;
        else if (violacoes.size() == 60)
            violacoes << QStringLiteral("...");
    };
    int contaViolacoes = 0;
    auto viola = [&](const QString& v) {
        ++contaViolacoes;
        violou(v);
    };

    // Table dishes, by (token, moved copy), against the rows and their orders.
    struct Linha {
        int sequencia;
        int produto;
        bool valido;
        QString estado;
        bool pedidoCancelado, absorvido;
        int pedido;
    };
    // A token may have more than one row under the same key, as when its order was joined into
    // another; they are judged together, since they stand for one dish.
    std::map<QString, std::vector<Linha>> porFicha;
    {
        const bd::Resultado r = c.executar(
            "SELECT pp.sequencia, pp.codproduto, pp.situacao = 'Válido', coalesce(pp.impressao, 'NULL'),"
            "       coalesce(p.cancelado, false), coalesce(p.situacao, '') LIKE 'JUNTOU NA%', pp.observacoes, pp.codpedido"
            "  FROM produtopedido pp JOIN pedido p ON p.codpedido = pp.codpedido");
        // Takes only the 'K' dishes; the held ones have rules of their own further down.
        static const QRegularExpression ficha(QStringLiteral("K\\d{5}"));
        for (int i = 0; i < r.linhas(); ++i) {
            const QString obs = r.valor(i, 6).toString();
            const auto m = ficha.match(obs);
            if (!m.hasMatch())
                continue;
            // Builds the key the way `contar` does, or a moved copy would be compared with the
            // papers of the original.
            const QString k = m.captured(0) + (obs.contains(QLatin1String("Transferido")) ? QStringLiteral("T") : QString());
            porFicha[k].push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toInt(), r.valor(i, 2).toBool(),
                                   r.valor(i, 3).toString(), r.valor(i, 4).toBool(), r.valor(i, 5).toBool(),
                                   r.valor(i, 7).toInt()});
        }
    }
    int pratos = 0, cancelamentos = 0, semPapel = 0, cancelarDeTicketAbortado = 0;
    for (const auto& [k, linhasK] : porFicha) {
        ++pratos;
        // The first row is enough, because all rows of a token are the same product.
        const bool cozinhaK = daCozinha(linhasK.front().produto);
        // `minha` is the station that should have printed the dish, `dela` the other, where any
        // trace of the token is a violation.
        Contagem& minha = cozinhaK ? naCozinha : noBar;
        Contagem& dela = cozinhaK ? noBar : naCozinha;
        const int t = minha.tickets.count(k) ? minha.tickets.at(k) : 0;
        const int cc = minha.cancelar.count(k) ? minha.cancelar.at(k) : 0;
        if ((dela.tickets.count(k) && dela.tickets.at(k)) || (dela.cancelar.count(k) && dela.cancelar.at(k)))
            viola(QStringLiteral("%1 saiu na estação errada").arg(k));
        const Linha* cancelada = nullptr;
        for (const Linha& l : linhasK)
            if (!l.valido)
                cancelada = &l;
        // A cancelled dish is judged by the state it was left in. '2' means the "CANCELAR" is
        // still owed; '1' asks for one ticket and one "CANCELAR"; any other state says no paper
        // carried it, so both counts must be 0.
        if (cancelada) {
            if (cancelada->estado == u"2")
                viola(QStringLiteral("%1: o CANCELAR não saiu").arg(k));
            else if (cancelada->estado == u"1") {
                ++cancelamentos;
                if (cc != 1)
                    viola(QStringLiteral("%1: CANCELAR %2 vezes").arg(k).arg(cc));
                if (t == 0 && ticketAbortado.count(cancelada->pedido))
                    ++cancelarDeTicketAbortado;
                if (t != 1)
                    viola(QStringLiteral("%1: cancelado depois do ticket, ticket %2 vezes").arg(k).arg(t));
            } else {
                ++semPapel;
                if (cc != 0)
                    viola(QStringLiteral("%1: CANCELAR de um prato que nenhum papel levou").arg(k));
                if (t != 0)
                    viola(QStringLiteral("%1: ticket de um prato cancelado antes de sair").arg(k));
            }
            continue;
        }
        if (cc != 0)
            viola(QStringLiteral("%1: CANCELAR de um prato válido").arg(k));
        // Rows left in an order that was joined into another are passed over, and the row still
        // live speaks for the dish. If every row were of that kind `estadoVivo` would stay empty
        // and be reported below, not slip by.
        bool canceladoInteiro = false;
        QString estadoVivo;
        for (const Linha& l : linhasK)
            if (!l.absorvido) {
                canceladoInteiro = l.pedidoCancelado;
                estadoVivo = l.estado;
            }
        // When the whole table was cancelled the ticket may or may not have been out already, so
        // none and one are both right and only a second is wrong.
        if (canceladoInteiro) {
            if (t > 1)
                viola(QStringLiteral("%1: ticket %2 vezes").arg(k).arg(t));
        } else {
            // The paper and the row must agree: exactly one ticket, and the row marked '1'. A mark
            // without a paper fails the first test, a paper without its mark the second.
            if (t != 1)
                viola(QStringLiteral("%1: ticket %2 vezes").arg(k).arg(t));
            if (estadoVivo != u"1")
                viola(QStringLiteral("%1: a linha ficou em %2").arg(k, estadoVivo));
        }
    }
    // The same check from the other side: the loop above starts from rows, so a ticket whose dish
    // was never saved would escape it.
    for (const Contagem* cnt : {&naCozinha, &noBar})
        for (const auto& [k, n] : cnt->tickets)
            if (k.startsWith(u'K') && !porFicha.count(k))
                viola(QStringLiteral("%1: papel de um prato que não existe").arg(k));
    // A dish held when its order ended is on no paper (its copy moved to
    // another table before, "Transferido", prints there).
    for (const Contagem* cnt : {&naCozinha, &noBar})
        for (const auto* m : {&cnt->tickets, &cnt->cancelar})
            for (const auto& [k, n] : *m)
                if (k.startsWith(u'H') && !k.endsWith(u'T'))
                    viola(QStringLiteral("%1: prato retido de pedido encerrado saiu %2 vezes").arg(k).arg(n));

    // Counter and delivery orders: the guide once, each line once, all printed.
    int pedidosBalcao = 0, naoFinalizados = 0, canceladosBalcao = 0;
    {
        // How many guides each order number has on the guides' printer.
        std::map<int, int> guias;
        static const QRegularExpression numero(QStringLiteral("N\\x{00BA} : (\\d+)"));
        for (const QString& t : papGuia)
            if (const auto m = numero.match(t); m.hasMatch())
                guias[m.captured(1).toInt()]++;
        // The join leaves out orders without a line, as when each launch on them failed; they have
        // nothing to print and are not judged.
        const bd::Resultado r = c.executar(
            "SELECT e.codentrega, pe.codproduto, coalesce(pe.impressao, 'NULL'), pe.observacoes,"
            "       e.status = 'Cancelada'"
            "  FROM entrega e JOIN produtoentrega pe ON pe.codentrega = e.codentrega ORDER BY e.codentrega");
        // 'E' and 'X' lines are read alike here; it is the order's status, not the letter, that
        // says whether it was cancelled.
        static const QRegularExpression ficha(QStringLiteral("[EX]\\d{5}"));
        std::map<int, std::vector<std::tuple<int, QString, QString>>> porPedido;
        std::set<int> canceladosDaFila;
        for (int i = 0; i < r.linhas(); ++i) {
            porPedido[r.valor(i, 0).toInt()].push_back(
                {r.valor(i, 1).toInt(), r.valor(i, 2).toString(), ficha.match(r.valor(i, 3).toString()).captured(0)});
            if (r.valor(i, 4).toBool())
                canceladosDaFila.insert(r.valor(i, 0).toInt());
        }
        for (const auto& [cod, linhasP] : porPedido) {
            ++pedidosBalcao;
            // A cancelled order may have been caught at any point, so up to one guide and up to
            // one paper for each line are accepted. A line still "NULL" is not: it would be
            // printed later for an order that is gone.
            if (canceladosDaFila.count(cod)) {
                // cancelled once finished: what was out prints once, nothing after
                ++canceladosBalcao;
                const int g = guias.count(cod) ? guias.at(cod) : 0;
                if (g > 1)
                    viola(QStringLiteral("pedido cancelado %1: guia %2 vezes").arg(cod).arg(g));
                for (const auto& [prod, estado, k] : linhasP) {
                    Contagem& minha = daCozinha(prod) ? naCozinha : noBar;
                    const int t = minha.tickets.count(k) ? minha.tickets.at(k) : 0;
                    if (t > 1)
                        viola(QStringLiteral("pedido cancelado %1, %2: produção %3 vezes").arg(cod).arg(k).arg(t));
                    if (estado == u"NULL")
                        viola(QStringLiteral("pedido cancelado %1, %2: a linha ficou na fila").arg(cod).arg(k));
                }
                continue;
            }
            // One line in 'R' is enough to call the order unfinished, which then must have neither
            // a guide nor any production paper.
            bool retido = false;
            for (const auto& [prod, estado, k] : linhasP)
                retido = retido || estado == u"R";
            const int g = guias.count(cod) ? guias.at(cod) : 0;
            if (retido) {
                ++naoFinalizados;
                if (g != 0)
                    viola(QStringLiteral("pedido %1 não finalizado e com guia").arg(cod));
            } else if (g != 1) {
                viola(QStringLiteral("pedido %1: guia %2 vezes").arg(cod).arg(g));
            }
            for (const auto& [prod, estado, k] : linhasP) {
                Contagem& minha = daCozinha(prod) ? naCozinha : noBar;
                const int t = minha.tickets.count(k) ? minha.tickets.at(k) : 0;
                // One test for both cases: an unfinished order wants 0 papers for the line, a
                // finished one exactly 1.
                if (retido ? t != 0 : t != 1)
                    viola(QStringLiteral("pedido %1, %2: produção %3 vezes").arg(cod).arg(k).arg(t));
                if (!retido && estado != u"1")
                    viola(QStringLiteral("pedido %1, %2: a linha ficou em %3").arg(cod).arg(k, estado));
            }
        }
    }

    // Table transfers: each one with a printer to go to printed, on no printer twice.
    int transferencias = 0;
    // Transfer guides are looked for at the two stations only; the other printers have no part in
    // them.
    const QStringList papeisDeTransferencia[] = {papCozinha, papBar};
    {
        static const QRegularExpression guiaTransf(QStringLiteral("TRANSFERÊNCIA MESA MESA (\\S+) para MESA (\\S+)"));
        // A guide names only the two tables, and the same pair can come up again in a night, so
        // rows and guides are compared by number for each pair.
        std::map<std::pair<QString, QString>, int> linhasPar, marcadasPar;
        const bd::Resultado r = c.executar("SELECT codtransf, mesaorigem, mesadestino, impressao, " TEM_IMPRESSORA
                                           " FROM transfmesaimpressao t ORDER BY codtransf");
        for (int i = 0; i < r.linhas(); ++i) {
            ++transferencias;
            const std::pair<QString, QString> par{r.valor(i, 1).toString().trimmed(), r.valor(i, 2).toString().trimmed()};
            ++linhasPar[par];
            // A row not marked as printed is a violation only when the order has a product linked
            // to a printer; otherwise its guide had nowhere to go.
            if (r.valor(i, 3).toInt() == 1)
                ++marcadasPar[par];
            else if (r.valor(i, 4).toBool())
                viola(QStringLiteral("transferência %1 (%2 para %3) não saiu")
                          .arg(r.valor(i, 0).toInt())
                          .arg(par.first, par.second));
        }
        // The most guides any one printer has for the pair. Say 5 to 9 happened twice: kitchen 2
        // and bar 2 is right, bar 3 is one too many, and a best of 1 with both rows marked means a
        // guide that never came out.
        std::map<std::pair<QString, QString>, int> maisVista;
        for (const QStringList& papeisImp : papeisDeTransferencia) {
            std::map<std::pair<QString, QString>, int> nesta;
            for (const QString& t : papeisImp)
                if (const auto m = guiaTransf.match(t); m.hasMatch())
                    ++nesta[{m.captured(1), m.captured(2)}];
            for (const auto& [par, n] : nesta) {
                maisVista[par] = std::max(maisVista[par], n);
                // `linhasPar[par]` gives 0 for a pair that has no row, so a guide for a transfer
                // that was never saved is caught here too.
                if (n > linhasPar[par])
                    viola(QStringLiteral("transferência %1 para %2: %3 guias numa impressora para %4")
                              .arg(par.first, par.second)
                              .arg(n)
                              .arg(linhasPar[par]));
            }
        }
        for (const auto& [par, n] : marcadasPar)
            if (maisVista[par] < n)
                viola(QStringLiteral("transferência %1 para %2 marcada sem guia").arg(par.first, par.second));
    }

    // How long each printer's papers took after their launch (a dish launched,
    // a counter order finished, a table moved): the first paper of each at its printer.
    QString atrasos;
    {
        // Moved copies are left out, since the time on record is that of the first launch and not
        // of the move. 'H' and 'X' tokens are left out by the letters.
        static const QRegularExpression fichaPapel(QStringLiteral("\\b([KE]\\d{5})(?! Transferido)"));
        static const QRegularExpression numeroGuia(QStringLiteral("N\\x{00BA} : (\\d+)"));
        static const QRegularExpression guiaTransf(QStringLiteral("TRANSFERÊNCIA MESA MESA (\\S+) para MESA (\\S+)"));
        // The times of each pair stay in the order of `codtransf`, so the first guide seen can be
        // set against the first transfer made.
        std::map<std::pair<QString, QString>, std::vector<qint64>> transfPorPar; // when each was made, by tables
        {
            const bd::Resultado r = c.executar("SELECT codtransf, mesaorigem, mesadestino FROM transfmesaimpressao"
                                               " ORDER BY codtransf");
            std::lock_guard<std::mutex> l(livro.m);
            // A transfer without a recorded time, as when its operation failed after saving, is
            // skipped here; the check above has already judged it.
            for (int i = 0; i < r.linhas(); ++i)
                if (const auto it = livro.transferencias.find(r.valor(i, 0).toInt()); it != livro.transferencias.end())
                    transfPorPar[{r.valor(i, 1).toString().trimmed(), r.valor(i, 2).toString().trimmed()}].push_back(
                        it->second);
        }
        // `guias`: an order guide counts for its order (its number), not for the lines it lists
        auto medir = [&](const char* nome, const QStringList& papeisImp, const QList<qint64>& chegadas, bool guias) {
            std::vector<qint64> ms;
            // Only the first paper with a token is timed; a second would count the same launch
            // twice.
            std::set<QString> vistos;
            std::map<std::pair<QString, QString>, size_t> transfVistas;
            std::lock_guard<std::mutex> l(livro.m);
            // Paper and arrival share an index. Both lengths are tested, so a list that is shorter
            // ends the loop and is not read past its end.
            for (int i = 0; i < papeisImp.size() && i < chegadas.size(); ++i) {
                const QString& t = papeisImp.at(i);
                // A "CANCELAR" follows the cancellation and not the launch, so its delay would
                // mean nothing here.
                if (t.contains(QLatin1String("CANCELAR")))
                    continue;
                QStringList chaves;
                if (!guias)
                    for (auto it = fichaPapel.globalMatch(t); it.hasNext();)
                        chaves << it.next().captured(1);
                else if (const auto m = numeroGuia.match(t); m.hasMatch())
                    chaves << QStringLiteral("G") + m.captured(1);
                for (const QString& k : chaves)
                    if (vistos.insert(k).second)
                        if (const auto it = livro.lancados.find(k); it != livro.lancados.end())
                            ms.push_back(chegadas.at(i) - it->second);
                if (const auto m = guiaTransf.match(t); m.hasMatch()) {
                    const std::pair<QString, QString> par{m.captured(1), m.captured(2)};
                    const auto& feitas = transfPorPar[par];
                    size_t& n = transfVistas[par];
                    // The nth guide of a pair is set against its nth transfer; guides beyond those
                    // with a known time are not measured.
                    if (n < feitas.size())
                        ms.push_back(chegadas.at(i) - feitas[n++]);
                }
            }
            std::sort(ms.begin(), ms.end());
            // Takes the value at the rounded position in the sorted list, in seconds: with 11
            // values, 0.9 gives position 9, the second longest. An empty list gives 0.
            const auto pct = [&](double p) {
                return ms.empty() ? 0.0 : double(ms[std::min(ms.size() - 1, size_t(p * double(ms.size() - 1) + 0.5))]) / 1000;
            };
            // Only reported. A long wait at the slow kitchen is not a violation.
            const auto acima = std::count_if(ms.begin(), ms.end(), [](qint64 x) { return x > 60000; });
            atrasos += QStringLiteral("  %1: %2 itens, no papel depois do lançamento p50 %3 s, p90 %4 s, máx. %5 s; "
                                      "acima de 60 s: %6\n")
                           .arg(QLatin1String(nome))
                           .arg(ms.size())
                           .arg(pct(0.5), 0, 'f', 1)
                           .arg(pct(0.9), 0, 'f', 1)
                           .arg(pct(1), 0, 'f', 1)
                           .arg(acima);
        };
        medir("cozinha", papCozinha, redeCozinha.chegadas(), false);
        medir("bar", papBar, redeBar.chegadas(), false);
        medir("guias dos pedidos", papGuia, redeGuia.chegadas(), true);
    }

    // Money to the cent: each order or delivery whose total is not its lines', named with both
    // figures and its lines' story, so a failure says where to look.
    const bd::Resultado diferentes = c.executar(
        "SELECT 'pedido', p.codpedido, coalesce(p.valortotalproduto, 0), s.linhas, p.fechado,"
        "       (SELECT string_agg(pp.codprodutopedido || ':' || pp.situacao || ':' || coalesce(pp.totalproduto, 0)"
        "               || ':' || coalesce(pp.impressao, '-'), ' ' ORDER BY pp.codprodutopedido)"
        "          FROM produtopedido pp WHERE pp.codpedido = p.codpedido)"
        "  FROM pedido p CROSS JOIN LATERAL (SELECT coalesce(sum(pp.totalproduto), 0) AS linhas FROM produtopedido pp"
        "        WHERE pp.codpedido = p.codpedido AND pp.situacao = 'Válido'"
        "          AND coalesce(pp.sequenciaacrescimo, 0) = 0 AND NOT coalesce(pp.rodizio, false)) s"
        " WHERE NOT coalesce(p.cancelado, false) AND abs(coalesce(p.valortotalproduto, 0) - s.linhas) >= 0.005"
        " UNION ALL "
        "SELECT 'entrega', e.codentrega, coalesce(e.totalprodutos, 0), s.linhas, NULL, NULL"
        "  FROM entrega e CROSS JOIN LATERAL (SELECT coalesce(sum(pe.valortotal), 0) AS linhas FROM produtoentrega pe"
        "        WHERE pe.codentrega = e.codentrega AND NOT coalesce(pe.cancelado, false)"
        "          AND coalesce(pe.sequenciaacrescimo, 0) = 0) s"
        " WHERE abs(coalesce(e.totalprodutos, 0) - s.linhas) >= 0.005");
    // The query returns only the orders that are off by half a cent or more, so 30.00 against
    // 30.01 is listed and rounding noise is not. Cancelled table orders are left out; delivery
    // rows come without the last two figures.
    for (int i = 0; i < diferentes.linhas(); ++i)
        viola(QStringLiteral("%1 %2: total %3, linhas %4 (fechado %5; %6)")
                  .arg(diferentes.valor(i, 0).toString())
                  .arg(diferentes.valor(i, 1).toInt())
                  .arg(diferentes.valor(i, 2).toString(), diferentes.valor(i, 3).toString(),
                       diferentes.valor(i, 4).toString(), diferentes.valor(i, 5).toString()));
    {
        std::lock_guard<std::mutex> l(livro.m);
        // Each slow operation is a violation of its own, named with its kind and time.
        for (const QString& s : livro.lentas)
            viola(QStringLiteral("operação acima de 10 s: ") + s);
    }

    // The figures of the night.
    QString resumo;
    {
        std::lock_guard<std::mutex> l(livro.m);
        // Summed here and not through `total()`, which takes the same lock; that mutex is not
        // recursive, so calling it now would never return.
        int ops = 0;
        for (const auto& [t, q] : livro.operacoes)
            ops += q;
        // The second figure runs from the start of the test, so it also holds the setting up, the
        // draining and the reading of the papers.
        resumo += QStringLiteral("noite: %1 s de serviço, %2 s no total\n").arg(servicoMs / 1000).arg(relogio.elapsed() / 1000);
        resumo += QStringLiteral("operações: %1 (%2 recusadas ou falhas), a mais lenta %3 ms\n")
                      .arg(ops)
                      .arg(livro.falhas)
                      .arg(livro.maisLentaMs);
        // The `[]` on `recusas` adds a 0 for a kind that was never refused, so each operation gets
        // its line.
        for (const auto& [t, q] : livro.operacoes)
            resumo += QStringLiteral("  %1: %2 (%3 recusadas)\n").arg(t).arg(q).arg(livro.recusas[t]);
        resumo += QStringLiteral("pratos: %1, cancelados depois do ticket: %2 (CANCELAR impresso), cancelados antes "
                                 "de qualquer papel: %3; pedidos de balcão/entrega: %4 (%5 não finalizados, %6 "
                                 "cancelados depois de finalizados)\n")
                      .arg(pratos)
                      .arg(cancelamentos)
                      .arg(semPapel)
                      .arg(pedidosBalcao)
                      .arg(naoFinalizados)
                      .arg(canceladosBalcao);
        resumo += QStringLiteral("papéis: %1 (cozinha %2, bar %3, guias %4), avisos ao operador: %5\n")
                      .arg(papeis)
                      .arg(papCozinha.size())
                      .arg(papBar.size())
                      .arg(papGuia.size())
                      .arg(livro.avisos.size());
        resumo += QStringLiteral("transferências de mesa: %1; trabalhos que a CUPS abortou (o Comandor os imprimiu "
                                 "de novo): %2; CANCELAR de um prato cujo ticket a CUPS abortou: %3\n")
                      .arg(transferencias)
                      .arg(abortados)
                      .arg(cancelarDeTicketAbortado);
        resumo += atrasos;
        resumo += QStringLiteral("violações: %1\n").arg(contaViolacoes);
    }
    // Printed before the final checks, so the figures appear for a good night as well as a bad
    // one.
    std::cout << resumo.toStdString();
    EXPECT_EQ(contaViolacoes, 0) << violacoes.join(u'\n').toStdString() << "\n" << comandor.log().toStdString();
    // `pratos` counts keys, so a moved copy counts apart from its original. The limit keeps a
    // night in which nearly everything was refused from passing for lack of anything to check.
    EXPECT_GT(pratos, 50) << "the night served too little to mean anything";
}
