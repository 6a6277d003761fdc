#include "fixture.h"

#include <QSet>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace mesalto::mesa::teste_mesa {
namespace {

// Eight terminals open the same free table and launch on it at once.
TEST_F(MesaTeste, OitoTerminaisAbremELancamNaMesmaMesaLivre) {
    constexpr int Terminais = 8;
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    std::vector<QString> erros(Terminais);
    std::vector<int> sequencias(Terminais, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i) {
        threads.emplace_back([&, i] {
            try {
                TController_Mesa c(*conexoes[i]);
                ++prontos;
                while (prontos.load() < Terminais)
                    std::this_thread::yield();
                auto a = c.AbrirMesa(1, 1, 1, {}, {}, {});
                int pedido = a->Mesa ? a->Mesa->Codpedido : 0;
                if (pedido == 0)
                    pedido = c.CarregarMesa(1)->Codpedido;
                ListaItens l;
                l.push_back(item(Coca, 1, 5));
                l.back()->Referencia = QStringLiteral("T%1").arg(i);
                c.LancarItensMesa(1, pedido, l, true, false, 0, {}, false);
                sequencias[i] = l.front()->Sequencia;
            } catch (const std::exception& e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        });
    }
    for (auto& t : threads)
        t.join();
    for (const auto& e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido")).toInt(), 1);
    const int pedido = ctrl->CarregarMesa(1)->Codpedido;
    auto r = conn().executar(QStringLiteral("select referencia, codprodutopedido from produtopedido where codpedido = :p"),
                             {{QStringLiteral("p"), pedido}});
    ASSERT_EQ(r.linhas(), Terminais);
    QSet<QString> refs;
    QSet<int> numeros;
    for (int i = 0; i < r.linhas(); ++i) {
        refs.insert(r.valor(i, 0).toString());
        numeros.insert(r.valor(i, 1).toInt());
    }
    EXPECT_EQ(refs.size(), Terminais) << "every item exactly once";
    EXPECT_EQ(numeros.size(), Terminais) << "each with its own item number";
    EXPECT_EQ(estoque(Coca), 100 - Terminais);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 5 * Terminais);
}

// A launch racing a close lands before it or is refused; never after it.
TEST_F(MesaTeste, LancamentoContraFechamentoNuncaCaiNumPedidoFechado) {
    const int pedido = abrir(1);
    auto outra = banco().novaConexao();
    std::atomic<bool> vai{false};
    QString erro;
    bool lancou = false;
    std::thread t([&] {
        TController_Mesa c(*outra);
        while (!vai.load())
            std::this_thread::yield();
        ListaItens l;
        l.push_back(item(Coca, 1, 5));
        try {
            lancou = c.LancarItensMesa(1, pedido, l, false, false, 0, {}, false);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    vai = true;
    auto f = ctrl->Fechar(1, pedido);
    t.join();
    EXPECT_EQ(f->Acao, QStringLiteral("Lancamento Finalizado"));
    const int linhas = valor(QStringLiteral("select count(*) from produtopedido")).toInt();
    EXPECT_EQ(linhas, lancou ? 1 : 0);
    if (!lancou) {
        EXPECT_TRUE(erro.contains(QStringLiteral("não está mais aberto"))) << erro.toStdString();
    }
}

// Another terminal moving an order between tables, holding the tables and then
// the order, as every path locks them.
class Mudanca {
public:
    explicit Mudanca(std::unique_ptr<bd::Conexao> c) : m_c(std::move(c)), pid(idDaSessao(*m_c)) {}
    static int idDaSessao(bd::Conexao& c) { return c.executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt(); }
    void comecar() { m_t = std::make_unique<bd::Transacao>(*m_c); }
    void travarMesas(int a, int b) {
        m_c->executar(QStringLiteral("select 1 from mesa where codmesa in (:a, :b) order by codmesa for update"),
                      {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}});
    }
    // Without waiting: throws when someone else holds the order.
    void travarPedidoJa(int pedido) {
        m_c->executar(QStringLiteral("select 1 from pedido where codpedido = :p for update nowait"),
                      {{QStringLiteral("p"), pedido}});
    }
    void mover(int pedido, int de, int para) {
        m_c->executar(QStringLiteral("update mesa set status = 'LIVRE' where codmesa = :m"), {{QStringLiteral("m"), de}});
        m_c->executar(QStringLiteral("update mesa set status = 'ABERTA', codpedido = :p where codmesa = :m"),
                      {{QStringLiteral("p"), pedido}, {QStringLiteral("m"), para}});
        m_c->executar(QStringLiteral("update pedido set codmesa = :m where codpedido = :p"),
                      {{QStringLiteral("p"), pedido}, {QStringLiteral("m"), para}});
    }
    void confirmar() {
        m_t->confirmar();
        m_t.reset();
    }
    void desfazer() { m_t.reset(); }

private:
    std::unique_ptr<bd::Conexao> m_c;
    std::unique_ptr<bd::Transacao> m_t;

public:
    const int pid;
};

// A quantity change whose order moves on to a third table after the change
// found it on the second (and is waiting for that table's lock) starts again on
// the table holding it now: it never holds the order before its table, and the
// row ends with the new quantity once, its stock and the order's totals to match.
TEST_F(MesaTeste, QuantidadeComOPedidoMudandoDeMesaRecomecaNaMesaQueOTem) {
    const auto esperarTrava = [this](int pid) {
        for (int n = 0; n < 500; ++n) {
            if (valor(QStringLiteral("select count(*) from pg_stat_activity where pid = :p and wait_event_type = 'Lock'"),
                      {{QStringLiteral("p"), pid}})
                    .toInt() == 1)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    bool recomecou = false;
    // Who gets the second table first after the first move is up to the server:
    // tried until the change has waited behind the second move.
    for (int tentativa = 0; tentativa < 5 && !recomecou; ++tentativa) {
        SCOPED_TRACE(tentativa);
        const int a = 10 + 3 * tentativa, b = a + 1, c = a + 2;
        conn().executar(QStringLiteral("insert into mesa (codmesa, nome, status) select m, m::text, 'LIVRE' "
                                       "from generate_series(cast(:a as integer), cast(:c as integer)) m"),
                        {{QStringLiteral("a"), a}, {QStringLiteral("c"), c}});
        const int pedido = abrir(a);
        const int seq = lancar(a, pedido, {{Coca, 1, 5}}).value(0);
        const double estoqueAntes = estoque(Coca);
        auto visto = ctrl->CarregarItem(seq);
        visto->Quantidade = 3;
        visto->Totalproduto = visto->Valortotal = 15;

        Mudanca primeira(banco().novaConexao()), segunda(banco().novaConexao());
        primeira.comecar();
        primeira.travarMesas(a, b);
        primeira.travarPedidoJa(pedido);
        primeira.mover(pedido, a, b);

        auto conexao = banco().novaConexao();
        const int pidAlteracao = Mudanca::idDaSessao(*conexao);
        std::atomic<bool> alterou{false};
        QString acao, erro;
        std::thread alteracao([&] {
            try {
                TController_Mesa t(*conexao);
                auto r = t.AlterarQuantidadeItemPedido(*visto);
                acao = r->Acao + QLatin1Char(' ') + r->Mensagem;
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
            alterou = true;
        });
        ASSERT_TRUE(esperarTrava(pidAlteracao)) << "the change waits for the first table";
        std::atomic<bool> segundaTravou{false};
        std::thread mudanca([&] {
            segunda.comecar();
            segunda.travarMesas(b, c);
            segundaTravou = true;
        });
        ASSERT_TRUE(esperarTrava(segunda.pid)) << "the second move waits for the second table";
        primeira.confirmar();
        mudanca.join();
        ASSERT_TRUE(segundaTravou.load());
        const bool esperouASegunda = !alterou.load() && esperarTrava(pidAlteracao);
        if (esperouASegunda) {
            // The change holds the table it found and waits: the order is not locked by it.
            EXPECT_NO_THROW(segunda.travarPedidoJa(pedido));
            segunda.mover(pedido, b, c);
            // A third terminal is next in line for the table the order goes to.
            Mudanca terceira(banco().novaConexao());
            std::thread fila([&] {
                terceira.comecar();
                terceira.travarMesas(c, c);
            });
            ASSERT_TRUE(esperarTrava(terceira.pid));
            segunda.confirmar();
            fila.join();
            // The change found the order gone from its table, let both go and now
            // waits for the order's table, holding nothing.
            EXPECT_TRUE(esperarTrava(pidAlteracao));
            EXPECT_FALSE(alterou.load());
            EXPECT_NO_THROW(terceira.travarPedidoJa(pedido));
            terceira.desfazer();
            recomecou = true;
        } else {
            segunda.travarPedidoJa(pedido);
            segunda.mover(pedido, b, c);
            segunda.confirmar();
        }
        alteracao.join();

        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_TRUE(acao.startsWith(QLatin1String(TAcaoMesa::AcaoAlteracaoOk))) << acao.toStdString();
        const auto linha = ctrl->CarregarItem(seq);
        EXPECT_DOUBLE_EQ(linha->Quantidade, 3);
        EXPECT_DOUBLE_EQ(linha->Valortotal, 15);
        EXPECT_EQ(linha->Codpedido, pedido);
        EXPECT_DOUBLE_EQ(estoque(Coca), estoqueAntes - 2);
        EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 15);
        EXPECT_EQ(ctrl->CarregarMesa(c)->Codpedido, pedido);
        EXPECT_EQ(ctrl->CarregarMesa(a)->Status, QStringLiteral("LIVRE"));
        EXPECT_EQ(ctrl->CarregarMesa(b)->Status, QStringLiteral("LIVRE"));
    }
    EXPECT_TRUE(recomecou) << "the change never waited behind the second move";
}

// The stock rows are the last locks of a launch: while another terminal
// holds a dish's stock row, the launch does all its other work (the
// dashboard's snapshot staged too) and waits only in the statement that
// lowers the stock, so a busy dish holds its row from that statement to the
// commit, not for the whole launch; once the other terminal lets go, it
// lands and lowers each dish once.
TEST_F(MesaTeste, LancamentoEsperaPeloEstoqueSoNoComandoQueOBaixa) {
    const int pedido = abrir(1);
    auto outro = banco().novaConexao();
    auto terminal = banco().novaConexao();
    const int pid = terminal->executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
    std::optional<bd::Transacao> segura(std::in_place, *outro);
    outro->executar(QStringLiteral("select quantidade from produto where codproduto = :p for update"),
                    {{QStringLiteral("p"), Burger}});
    bool lancou = false;
    QString erro;
    std::atomic<int> retratos{0};
    std::thread t([&] {
        try {
            TContextoMesa ctx;
            ctx.Dashboard = [&](int, int, const QString&) { ++retratos; };
            TController_Mesa c(*terminal, ctx);
            ListaItens l;
            l.push_back(item(Coca, 1, 5));
            l.push_back(item(Burger, 2, 20));
            lancou = c.LancarItensMesa(1, pedido, l, true, false, 0, {}, true);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    QString esperando;
    for (int i = 0; i < 400 && esperando.isEmpty(); ++i) {
        const auto r = conn().executar(QStringLiteral("select query from pg_stat_activity "
                                                      "where pid = :p and wait_event_type = 'Lock'"),
                                       {{QStringLiteral("p"), pid}});
        if (r.linhas() > 0)
            esperando = r.valor(0, 0).toString();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    const int retratosAoEsperar = retratos.load();
    segura->confirmar();
    segura.reset();
    t.join();
    EXPECT_TRUE(esperando.contains(QStringLiteral("update produto p set quantidade"))) << esperando.toStdString();
    EXPECT_EQ(retratosAoEsperar, 1) << "the snapshot is staged before the stock is taken";
    EXPECT_FALSE(esperando.contains(QStringLiteral("insert"))) << esperando.toStdString();
    EXPECT_TRUE(lancou) << erro.toStdString();
    EXPECT_DOUBLE_EQ(estoque(Coca), 99);
    EXPECT_DOUBLE_EQ(estoque(Burger), 98);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 45);
}

// The lowering goes with the launch's commit; when the stock row stays held
// past the lock time-out nothing of the launch is saved (its items, the
// order's totals and the stock as before) and the operator reads why.
TEST_F(MesaTeste, LancamentoComEstoquePresoAlemDoTempoLimiteNaoGravaNada) {
    const int pedido = abrir(1);
    auto outro = banco().novaConexao();
    bd::ParametrosConexao p = banco().parametros();
    p.tempoLimiteBloqueioSeg = 1;
    bd::Conexao terminal(p);
    bd::Transacao segura(*outro);
    outro->executar(QStringLiteral("select quantidade from produto where codproduto = :p for update"),
                    {{QStringLiteral("p"), Burger}});
    QString erro;
    bool lancou = false;
    try {
        TController_Mesa c(terminal);
        ListaItens l;
        l.push_back(item(Coca, 1, 5));
        l.push_back(item(Burger, 2, 20));
        lancou = c.LancarItensMesa(1, pedido, l, true, false, 0, {}, true);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    segura.desfazer();
    EXPECT_FALSE(lancou);
    EXPECT_TRUE(erro.contains(QStringLiteral("Outro terminal está usando este registro"))) << erro.toStdString();
    EXPECT_EQ(terminal.profundidadeTransacao(), 0);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from produtopedido where codpedido = :p"),
                              {{QStringLiteral("p"), pedido}})
                  .unicoValor()
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(estoque(Coca), 100);
    EXPECT_DOUBLE_EQ(estoque(Burger), 100);
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 0);
}

// The totals worked out on their own (a close about to ask, a bill shown) while
// another terminal launches on the table: the launch's line is in the total
// written after it, whoever reads first.
TEST_F(MesaTeste, TotaisRefeitosAoLadoDeUmLancamentoContamASuaLinha) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Coca, 1, 5}});
    auto outra = banco().novaConexao();
    auto minha = banco().novaConexao();
    const int pidMinha = Mudanca::idDaSessao(*minha);
    {
        bd::Transacao t(*outra);
        TController_Mesa c(*outra);
        ListaItens l;
        l.push_back(item(Coca, 2, 5));
        ASSERT_TRUE(c.LancarItensMesa(1, pedido, l, false, false, 0, {}, false));
        QString erro;
        std::thread totais([&] {
            try {
                TController_Mesa(*minha).AtualizarTotaisPedido(pedido);
            } catch (const std::exception& e) {
                erro = QString::fromUtf8(e.what());
            }
        });
        bool esperou = false;
        for (int n = 0; n < 500 && !esperou; ++n) {
            esperou = valor(QStringLiteral("select count(*) from pg_stat_activity where pid = :p and wait_event_type = 'Lock'"),
                            {{QStringLiteral("p"), pidMinha}})
                          .toInt() == 1;
            if (!esperou)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(esperou) << "the totals wait for the launch";
        t.confirmar();
        totais.join();
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    }
    EXPECT_DOUBLE_EQ(ctrl->CarregarPedido(pedido)->Valortotalproduto, 15);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(totalproduto) from produtopedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}})
                         .toDouble(),
                     15);
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
