// A table paid and closed at one terminal while a waiter launches on it from
// the board's search box at another: the table's lock puts one before the
// other. The item lands before the close and is in what was paid, or it is
// refused with the board's message; never an item on a closed order that the
// payments do not cover, never a lock error for the operator, no transaction
// open while a dialog waits for someone.

#include "fixture.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/busca_lancamento_v2.h"
#include "mesa/dialogos_falsos.h"
#include "mesa/dialogos_mesa_falsos.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace mesalto::pagamento::teste_conta {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;

// Each question and notice the waiter's screen gets, with the transaction
// depth of the waiter's connection at that moment.
struct Vistos {
    // Shared by the fakes and the toast callback, so what the waiter saw stays in one sequence.
    QStringList log;
    // A value above 0 means that someone was asked or told something while a transaction, and
    // perhaps its locks, was open.
    QList<int> profundidades;
};

class AvisosV2 : public mesa::teste_v2::DialogosFalsos {
public:
    // Keeps references only, so the Vistos and the connection must outlive this object.
    AvisosV2(Vistos& v, bd::Conexao& c) : m_v(v), m_c(c) {}
    void Informar(const QString& t, const QString& m, const QString& d,
                  const QString& ok) override {
        // Taken before the base call, at the moment the notice appears.
        m_v.profundidades << m_c.profundidadeTransacao();
        DialogosFalsos::Informar(t, m, d, ok);
        // The base class writes the notice to its own log; the entry is copied to the shared one
        // so that both kinds of dialog can be checked together.
        m_v.log << log.last();
    }

private:
    Vistos& m_v;
    bd::Conexao& m_c;
};

class DialogosGarcom : public mesa::teste_mesa::DialogosMesaFalsos {
public:
    // The base gets v.log itself and writes straight into it, so nothing has to be copied here.
    DialogosGarcom(Vistos& v, mesa::TController_Mesa& c)
        : DialogosMesaFalsos(v.log, c), m_v(v), m_ctrl(c) {}
    bool SelecionarAtendente(const QString& t, const QString& mesa, int atual, int& cod,
                             QString& nome) override {
        // Choosing the attendant can keep a person busy for long, so the depth is noted here too.
        m_v.profundidades << m_ctrl.Conexao().profundidadeTransacao();
        return DialogosMesaFalsos::SelecionarAtendente(t, mesa, atual, cod, nome);
    }

private:
    Vistos& m_v;
    mesa::TController_Mesa& m_ctrl;
};

// The waiter's terminal: its own connection and the board's search-box launch.
struct Garcom {
    // The search gets the address of aviso while it is still empty; the body fills it in
    // afterwards. That works because aviso is declared before busca and so already exists, and
    // because the pointer sees the later assignment.
    explicit Garcom(std::unique_ptr<bd::Conexao> conexao)
        : c(std::move(conexao)), ctrl(*c), dialogos(vistos, ctrl), avisosV2(vistos, *c),
          funcoes(ctrl, dialogos), busca(ctrl, funcoes, &aviso, [] {}) {
        aviso = [this](const QString& t, mesa::TTomAvisoV2) {
            vistos.profundidades << c->profundidadeTransacao();
            vistos.log << QStringLiteral("toast|") + t;
        };
    }
    // "1" typed, then the Burger picked from the suggestions.
    int lancarBurger() {
        mesa::TProdutoBuscaV2 p;
        p.Codigo = Burger;
        p.Descricao = QStringLiteral("Burger");
        p.Unidade = QStringLiteral("UN");
        p.Preco = 20;
        // Launches on table 1. The callers read the result as the number of items launched: 1 when
        // it landed, 0 when it was refused.
        return busca.LancarProdutoSugerido(
            1, mesa::InterpretarQuantidadeDigitada(QStringLiteral("1")), p);
    }
    // Members are built in the order of declaration, so this order matters: the connection before
    // the controller that uses it, vistos before the dialogs that refer to it, aviso before busca.
    std::unique_ptr<bd::Conexao> c;
    mesa::TController_Mesa ctrl;
    Vistos vistos;
    DialogosGarcom dialogos;
    AvisosV2 avisosV2;
    mesa::TFuncoesMesaV2 funcoes;
    mesa::TAvisoV2 aviso;
    mesa::TBuscaLancamentoV2 busca;
};

// The process id of the server session behind this connection, by which esperarTrava finds it in
// pg_stat_activity.
int pidDe(bd::Conexao& c) {
    return c.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
}

// Points the shared settings object at the test's connection, and adds the money checks and the
// wait for a lock.
class FechamentoContraBusca : public ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        // Must follow the base SetUp, and the reload must follow the switch so that the settings
        // come from this test's database.
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
    }
    void TearDown() override {
        // The settings object outlives the test, so it lets go of the connection before the base
        // TearDown runs.
        cfg().UsarConexao(nullptr);
        ContaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() {
        return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
    }
    // Goes through text and Currency, so that both sides of a comparison are converted in the same
    // way. The query must name its order :p.
    double moeda(const QString& sql, int pedido) {
        return Currency::deTexto(valor(sql, {{QStringLiteral("p"), pedido}}).toString())
            .paraDouble();
    }
    // What the restaurant keeps of an order is its bill; the change on the order
    // is the change the payments gave; the products are the valid rows.
    void conferirDinheiro(int pedido) {
        const double total = moeda(
            QStringLiteral("select coalesce(valortotalnf, 0) from pedido where codpedido = :p"),
            pedido);
        // Payments are stored with the amount handed over, so the change is taken off: 50 paid
        // with 45 of change keeps 5. Cancelled payments do not count.
        EXPECT_EQ(
            moeda(
                QStringLiteral(
                    "select coalesce(sum(valorpago - coalesce(troco, 0)), 0) from pagamentoparcial "
                    "where codpedido = :p and not cancelado"),
                pedido),
            total)
            << "kept of the payments against the bill";
        EXPECT_EQ(
            moeda(QStringLiteral("select coalesce(troco, 0) from pedido where codpedido = :p"),
                  pedido),
            moeda(QStringLiteral("select coalesce(sum(troco), 0) from pagamentoparcial "
                                 "where codpedido = :p and not cancelado"),
                  pedido));
        // Would catch an item that was inserted without the order's product total being updated.
        EXPECT_EQ(
            moeda(QStringLiteral(
                      "select coalesce(valortotalproduto, 0) from pedido where codpedido = :p"),
                  pedido),
            moeda(QStringLiteral("select coalesce(sum(valortotal), 0) from produtopedido "
                                 "where codpedido = :p and situacao = 'Válido'"),
                  pedido));
    }
    // Asks every 10 ms, up to 500 times, whether that session is waiting for a lock. It gives up
    // with false after about five seconds, so a session that never queues makes the test fail and
    // not hang.
    bool esperarTrava(int pid) {
        for (int n = 0; n < 500; ++n) {
            if (valor(QStringLiteral("select count(*) from pg_stat_activity where pid = :p and "
                                     "wait_event_type = 'Lock'"),
                      {{QStringLiteral("p"), pid}})
                    .toInt() == 1)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(FechamentoContraBusca, FechamentoELancamentoPelaBuscaNaMesmaMesa) {
    Garcom garcom(banco().novaConexao());
    auto conexaoCaixa = banco().novaConexao();
    // Both connections live through all the rounds, so the ids are read just once.
    const int pidGarcom = pidDe(*garcom.c), pidCaixa = pidDe(*conexaoCaixa);

    // Both paths run once alone first, on another table: the settings they
    // share are read before the terminals race.
    {
        const int p = abrir(2);
        lancar(2, p, {{Coca, 1, 5}});
        TPagamentoRestV2 caixa(*conexaoCaixa, ctxPg);
        caixa.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, p);
        QString msg;
        ASSERT_GT(caixa.InserirPagamentoV2(Cartao, caixa.TotalConta(), nullptr, msg), 0)
            << msg.toStdString();
        ASSERT_TRUE(caixa.FecharContaV2(msg, false)) << msg.toStdString();
        abrir(1);
        ASSERT_EQ(garcom.lancarBurger(), 1);
        // Frees table 1 for the rounds below. It also leaves the Burger of this trial run on a
        // cancelled order, which the last count skips.
        ASSERT_TRUE(ctrl->CancelarMesa(1, QStringLiteral("teste"), true));
    }

    // Livre leaves the order to chance; the other two force it by queueing the terminals one after
    // the other on the table's lock.
    enum Ordem { Livre, FechamentoPrimeiro, LancamentoPrimeiro };
    const struct {
        const char* nome;
        int forma;
        const char* pago; // empty: the bill exactly
    } pagamentos[] = {{"cartão, o valor exato", Cartao, ""},
                      {"dinheiro com troco", Dinheiro, "50"}};
    // The full log entry of the refusal, compared as a whole, so a change in its title, text or
    // button fails as well.
    const QString recusa =
        QStringLiteral("informar|Lançar item|O item não foi lançado.|") +
        mesa::MensagemResultadoLancamento(mesa::rlMesaNaoAberta, QStringLiteral("Mesa")) +
        QStringLiteral("|Entendi|aguarde=0");
    // Rounds in which the item landed and rounds in which it was refused, added up over both forms
    // of payment.
    int antes = 0, recusados = 0;
    for (const auto& pagamento : pagamentos) {
        // Released together, the close starting a little later each time
        // (the launch asks and reads before it locks): the orders the server picks.
        const struct {
            Ordem ordem;
            int atrasoMs;
        } voltas[] = {{FechamentoPrimeiro, 0},
                      {LancamentoPrimeiro, 0},
                      {Livre, 0},
                      {Livre, 1},
                      {Livre, 2},
                      {Livre, 3},
                      {Livre, 4},
                      {Livre, 6},
                      {Livre, 8},
                      {Livre, 12}};
        for (const auto& volta : voltas) {
            const Ordem ordem = volta.ordem;
            SCOPED_TRACE(std::string(pagamento.nome) +
                         (ordem == Livre ? " livre, " + std::to_string(volta.atrasoMs) + " ms"
                          : ordem == FechamentoPrimeiro ? " fechamento primeiro"
                                                        : " lançamento primeiro"));
            const int pedido = abrir(1);
            lancar(1, pedido, {{Coca, 1, 5}});
            TPagamentoRestV2 caixa(*conexaoCaixa, ctxPg);
            caixa.CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
            QString msg;
            // An empty text, whose first character is the terminator, means paying the exact
            // total.
            ASSERT_GT(caixa.InserirPagamentoV2(
                          pagamento.forma, *pagamento.pago ? R(pagamento.pago) : caixa.TotalConta(),
                          nullptr, msg),
                      0)
                << msg.toStdString();
            // The bill is settled before the race, so any refusal to close must come from the item
            // launched meanwhile.
            ASSERT_TRUE(caixa.ContaQuitada());
            // Cleared in place: the dialogs and the toast hold references to this same object.
            garcom.vistos = {};

            bool fechou = false;
            // -1 means that the call never returned, which differs from 0, a refusal.
            int lancados = -1;
            QString msgFechar, erroCaixa, erroGarcom;
            std::atomic<int> prontos{0};
            auto fechar = [&] {
                ++prontos;
                // Only the free rounds wait for each other. In a forced order the second thread is
                // not started until the first has queued, so waiting here would hang the first for
                // good.
                while (ordem == Livre && prontos.load() < 2)
                    std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::milliseconds(volta.atrasoMs));
                // An exception leaving a std::thread ends the whole program, so it is kept as text
                // and checked after the join.
                try {
                    fechou = caixa.FecharContaV2(msgFechar, false);
                } catch (const std::exception& e) {
                    erroCaixa = QString::fromUtf8(e.what());
                }
            };
            // From here on this name hides the fixture's lancar, which has already put the Coca on
            // the order.
            auto lancar = [&] {
                ++prontos;
                while (ordem == Livre && prontos.load() < 2)
                    std::this_thread::yield();
                try {
                    lancados = garcom.lancarBurger();
                } catch (const std::exception& e) {
                    erroGarcom = QString::fromUtf8(e.what());
                }
            };
            if (ordem == Livre) {
                std::thread a(fechar), b(lancar);
                a.join();
                b.join();
            } else {
                // A third terminal holds the table; the first to queue behind it goes first.
                auto trava = banco().novaConexao();
                auto t = std::make_unique<bd::Transacao>(*trava);
                trava->executar(QStringLiteral("select 1 from mesa where codmesa = 1 for update"));
                const bool fechamentoPrimeiro = ordem == FechamentoPrimeiro;
                // The two lambdas have different types, so both are wrapped in std::function to
                // give the conditional one type.
                std::thread primeiro(fechamentoPrimeiro ? std::function<void()>(fechar)
                                                        : std::function<void()>(lancar));
                // The second thread starts only once the server shows the first one waiting. The
                // result is kept and checked after the joins, because an assertion that returned
                // here would destroy a running thread.
                const bool esperou1 = esperarTrava(fechamentoPrimeiro ? pidCaixa : pidGarcom);
                std::thread segundo(fechamentoPrimeiro ? std::function<void()>(lancar)
                                                       : std::function<void()>(fechar));
                const bool esperou2 = esperarTrava(fechamentoPrimeiro ? pidGarcom : pidCaixa);
                // Ending the transaction lets the queue move. It must come before the joins, since
                // both threads are waiting for this lock.
                t.reset();
                primeiro.join();
                segundo.join();
                ASSERT_TRUE(esperou1 && esperou2) << "both terminals queued on the table";
            }

            // Neither terminal meets a server error, a lock wait's end or a deadlock.
            EXPECT_TRUE(erroCaixa.isEmpty()) << erroCaixa.toStdString();
            EXPECT_TRUE(erroGarcom.isEmpty()) << erroGarcom.toStdString();
            // The message of the close is checked with the waiter's log, because a lock error may
            // come back as text and not as an exception.
            for (const auto& m : garcom.vistos.log + QStringList{msgFechar})
                EXPECT_FALSE(m.contains(QStringLiteral("deadlock"), Qt::CaseInsensitive) ||
                             m.contains(QStringLiteral("Outro terminal")) ||
                             m.contains(QStringLiteral("ERRO")))
                    << m.toStdString();
            for (const auto& m : garcom.vistos.log) {
                if (m.startsWith(QLatin1String("informar|"))) {
                    EXPECT_EQ(m, recusa) << "the only notice the waiter may get";
                }
            }
            // Covers the attendant question, the notices and the toasts of this round.
            for (int p : garcom.vistos.profundidades)
                EXPECT_EQ(p, 0) << "a question or a notice with the launch's transaction open";

            // Just the Coca gives 1; with the Burger it is 2.
            const int linhas =
                valor(QStringLiteral("select count(*) from produtopedido where codpedido = :p "
                                     "and situacao = 'Válido'"),
                      {{QStringLiteral("p"), pedido}})
                    .toInt();
            if (lancados == 1) {
                // Landed first: on the order, counted by the close.
                ++antes;
                // In the round where the close queued first, the launch must not have landed.
                EXPECT_NE(ordem, FechamentoPrimeiro);
                EXPECT_EQ(linhas, 2);
                EXPECT_TRUE(garcom.vistos.log.contains(QStringLiteral("toast|Lançado.")));
                if (!fechou) {
                    // The bill grew past what was received: the close is refused
                    // and the table stays open; the rest is paid and it closes.
                    EXPECT_EQ(ctrl->CarregarMesa(1)->Codpedido, pedido);
                    EXPECT_FALSE(ctrl->CarregarPedido(pedido)->Fechado);
                    // The cashier's object still holds the bill from before the item, so the
                    // account and then its payments are read again to see what is owed now.
                    caixa.ReabrirContaV2();
                    caixa.CarregarPagamentosV2();
                    if (!caixa.ContaQuitada()) {
                        EXPECT_EQ(msgFechar, QStringLiteral("Total recebido inferior ao total!"));
                        // The exact card payment covered only the old bill; the remainder is paid
                        // by card as well.
                        ASSERT_GT(
                            caixa.InserirPagamentoV2(Cartao, caixa.ValorRestante(), nullptr, msg),
                            0)
                            << msg.toStdString();
                    } else {
                        // the change was given on the smaller bill: paid again with the new one
                        EXPECT_EQ(
                            msgFechar,
                            QStringLiteral("A conta mudou depois que o troco foi calculado: "
                                           "exclua o pagamento com troco e lance-o de novo."));
                        // The order has a single payment at this point, so the current row of the
                        // table is the one to remove.
                        const int cod =
                            caixa.DM()
                                .TabPagamento.FieldByName(QStringLiteral("codpagamentoparcial"))
                                .AsInteger();
                        // Removed before paying again, so that the new change is worked out on the
                        // larger bill and the 50 is not counted twice.
                        caixa.ExcluirPagamentoV2(cod);
                        ASSERT_GT(caixa.InserirPagamentoV2(pagamento.forma, R(pagamento.pago),
                                                           nullptr, msg),
                                  0)
                            << msg.toStdString();
                    }
                    ASSERT_TRUE(caixa.FecharContaV2(msg, false)) << msg.toStdString();
                }
            } else {
                // Closed first: refused with the board's message, nothing on the order.
                ++recusados;
                EXPECT_NE(ordem, LancamentoPrimeiro);
                // 0 and not -1: the launch came back with a refusal and did not break off.
                EXPECT_EQ(lancados, 0);
                EXPECT_TRUE(fechou) << msgFechar.toStdString();
                EXPECT_EQ(linhas, 1);
                EXPECT_TRUE(garcom.vistos.log.contains(recusa))
                    << garcom.vistos.log.join(QLatin1Char(';')).toStdString();
            }
            // Whichever came first, the round ends with the order closed and the table free, which
            // the next round needs in order to open table 1 again.
            EXPECT_TRUE(ctrl->CarregarPedido(pedido)->Fechado);
            EXPECT_EQ(ctrl->CarregarMesa(1)->Status, QStringLiteral("LIVRE"));
            conferirDinheiro(pedido);
        }
    }
    // Each forced order runs once for each of the two forms of payment, so both outcomes occur at
    // least twice, whatever the free rounds give.
    EXPECT_GE(antes, 2);
    EXPECT_GE(recusados, 2);
    // Counts over the whole database: closed orders that were not cancelled hold as many Burgers
    // as launches that reported success, so none was lost or slipped in after a close.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select count(*) from produtopedido p join pedido o on o.codpedido = p.codpedido "
                  "where o.fechado and not coalesce(o.cancelado, false) and p.situacao = 'Válido' "
                  "and p.codproduto = :b"),
              {{QStringLiteral("b"), Burger}})
            .toInt(),
        antes);
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
