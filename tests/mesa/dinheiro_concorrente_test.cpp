// Money of a table under several terminals at once: one sale per order, a
// launch never outside the sale, stock taken once, rows re-sent by the app.
#include "fixture.h"

#include "domain/controllers/fiscal_controllers.h"
#include "mesa/venda_mesa.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace mesalto::mesa::teste_mesa {
namespace {

// Counts the sendings; with a connection it records the receipt as issued.
class NFCeFalsa : public INFCeMesa {
public:
    explicit NFCeFalsa(std::atomic<int>& transmitidas, bd::Conexao* c = nullptr) : m_n(transmitidas), m_c(c) {}
    void DefinirProgresso(TProgressoNFCe) override {}
    void DefinirNaoAtualizarDataHora(bool) override {}
    bool Transmitir(int& venda, bool) override {
        ++m_n;
        if (m_c)
            m_c->executar(QStringLiteral("insert into nfce (codvenda, status) values (:v, 'Transmitida')"),
                          {{QStringLiteral("v"), venda}});
        return true;
    }
    void Imprimir80C(int) override {}

private:
    std::atomic<int>& m_n;
    bd::Conexao* m_c;
};

// One terminal: its own connection and a table controller wired to the sale.
struct Terminal {
    explicit Terminal(std::unique_ptr<bd::Conexao> conexao, std::atomic<int>* transmitidas = nullptr)
        : c(std::move(conexao)), origem(*c) {
        TContextoMesa ctx;
        domain::venda::TVendaMesa<TController_Mesa>::FabricaNFCe fabrica;
        if (transmitidas)
            fabrica = [transmitidas, this](bool) { return std::make_unique<NFCeFalsa>(*transmitidas, c.get()); };
        ctx.Venda = std::make_shared<domain::venda::TVendaMesa<TController_Mesa>>(origem, domain::venda::TContextoVenda{},
                                                                                   fabrica);
        ctrl = std::make_unique<TController_Mesa>(*c, ctx);
    }
    std::unique_ptr<bd::Conexao> c;
    TController_Mesa origem;
    std::unique_ptr<TController_Mesa> ctrl;
};

// Runs the bodies on their own threads, released together; answers what each threw.
std::vector<QString> juntos(const std::vector<std::function<void()>>& corpos) {
    std::atomic<int> prontos{0};
    const int n = int(corpos.size());
    std::vector<QString> erros(n);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            ++prontos;
            while (prontos.load() < n)
                std::this_thread::yield();
            try {
                corpos[i]();
            } catch (const std::exception& e) {
                erros[i] = QString::fromUtf8(e.what());
            }
        });
    for (auto& t : threads)
        t.join();
    return erros;
}

class DinheiroMesa : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        conn().executar(QStringLiteral("insert into cfop (codigo) values (5102)"));
        conn().executar(QStringLiteral(
            "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1)"));
        caixa = conn()
                    .executar(QStringLiteral("insert into caixa (codmodeloserie, numerocaixa, emcontigencia) "
                                             "values (1, '001', false) returning codcaixa"))
                    .unicoValor()
                    .toInt();
    }
    int contar(const QString& sql, const bd::Parametros& p = {}) { return valor(sql, p).toInt(); }
    int caixa = 0;
};

TEST_F(DinheiroMesa, QuatroTerminaisFechandoAMesmaMesaGeramUmaVenda) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Coca, 2, 5}, {Burger, 1, 20}});
    std::atomic<int> transmitidas{0};
    std::vector<std::unique_ptr<Terminal>> t;
    for (int i = 0; i < 4; ++i)
        t.push_back(std::make_unique<Terminal>(banco().novaConexao(), &transmitidas));
    std::vector<int> vendas(4, 0);
    std::vector<std::function<void()>> corpos;
    for (int i = 0; i < 4; ++i)
        corpos.push_back([&, i] {
            auto p = t[i]->ctrl->GerarVendaMesa(caixa, pedido, false, false, false, false, {}, {});
            vendas[i] = p ? p->CodVenda : -1;
        });
    const auto erros = juntos(corpos);

    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 1);
    const int venda = valor(QStringLiteral("select codvenda from venda")).toInt();
    // Every terminal answers the one sale, or is told another one is issuing it.
    for (int i = 0; i < 4; ++i)
        if (erros[i].isEmpty())
            EXPECT_EQ(vendas[i], venda);
        else
            EXPECT_EQ(erros[i], domain::TextoEmissaoEmOutroTerminal(venda));
    EXPECT_EQ(transmitidas.load(), 1) << "only the terminal that made the sale sends it";
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtovenda")), 2);
    EXPECT_DOUBLE_EQ(estoque(Coca), 98);
    EXPECT_DOUBLE_EQ(estoque(Burger), 99);
    EXPECT_EQ(valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              venda);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
}

// A terminal frozen in the middle of closing a table (its session idle with
// the table and the order locked) holds no one past the idle limit: another
// terminal closing the same table gets it and makes the sale. The frozen
// one, when it wakes, says nothing of its sale was recorded, and nothing is:
// one sale, the stock lowered once, the table free.
TEST_F(DinheiroMesa, TerminalParadoNoMeioDaVendaNaoSeguraOsOutrosENaoGravaNada) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Coca, 2, 5}, {Burger, 1, 20}});
    bd::ParametrosConexao p = banco().parametros();
    p.tempoLimiteOciosoSeg = 1;
    std::atomic<int> transmitidas{0};
    Terminal parado(std::make_unique<bd::Conexao>(p), &transmitidas), outro(banco().novaConexao(), &transmitidas);
    std::atomic<bool> parou{false};
    int vendaDoOutro = 0;
    const auto erros = juntos(
        {[&] {
             parado.ctrl->GerarVendaMesa(caixa, pedido, false, false, false, false, {}, {},
                                         [&](TEtapaNFCe, const QString& texto) {
                                             if (texto != QStringLiteral("Gerando a venda da mesa"))
                                                 return;
                                             parou = true;
                                             // frozen past the limit, the table and its order locked
                                             std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                                         });
         },
         [&] {
             while (!parou)
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             auto r = outro.ctrl->GerarVendaMesa(caixa, pedido, false, false, false, false, {}, {});
             vendaDoOutro = r ? r->CodVenda : -1;
         }});
    EXPECT_EQ(erros[0], QString::fromUtf8(bd::MensagemTransacaoParada));
    EXPECT_TRUE(erros[1].isEmpty()) << erros[1].toStdString();
    ASSERT_GT(vendaDoOutro, 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 1);
    EXPECT_EQ(valor(QStringLiteral("select numeronf from venda")).toInt(), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from produtovenda")), 2);
    EXPECT_DOUBLE_EQ(estoque(Coca), 98);
    EXPECT_DOUBLE_EQ(estoque(Burger), 99);
    EXPECT_EQ(transmitidas.load(), 1);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
    // the frozen terminal's next operation runs on a new session
    EXPECT_EQ(parado.ctrl->CarregarPedido(pedido)->CodVenda, vendaDoOutro);
}

// A session that took the series' number and then stopped answering (a
// terminal frozen inside its commit) holds the series row until the idle
// limit only: the receipts of the other terminals, each closing its own
// table, go through, with distinct numbers and no gap.
TEST_F(DinheiroMesa, SerieSeguraPorSessaoParadaVoltaAosOutrosNoLimite) {
    bd::ParametrosConexao p = banco().parametros();
    p.tempoLimiteOciosoSeg = 1;
    bd::Conexao parada(p);
    std::vector<int> pedidos;
    for (int m = 1; m <= 4; ++m) {
        pedidos.push_back(abrir(m));
        lancar(m, pedidos.back(), {{Coca, 1, 5}});
    }
    std::atomic<int> transmitidas{0};
    std::vector<std::unique_ptr<Terminal>> t;
    for (int i = 0; i < 4; ++i)
        t.push_back(std::make_unique<Terminal>(banco().novaConexao(), &transmitidas));
    bd::Transacao presa(parada);
    EXPECT_EQ(parada.executar(QStringLiteral("select fn_tomar_numero_nf(1)")).unicoValor().toInt(), 1);
    std::vector<std::function<void()>> corpos;
    for (int i = 0; i < 4; ++i)
        corpos.push_back([&, i] { t[i]->ctrl->GerarVendaMesa(caixa, pedidos[size_t(i)], false, false, false, false, {}, {}); });
    const auto erros = juntos(corpos);
    for (const auto& e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    EXPECT_EQ(valor(QStringLiteral("select string_agg(numeronf::text, ',' order by numeronf) from venda")).toString(),
              QStringLiteral("1,2,3,4"));
    EXPECT_EQ(valor(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")).toInt(), 5);
    EXPECT_THROW(parada.executar(QStringLiteral("select 1")), bd::ErroBD);
}

// The item launched while the table is being paid is in the sale, or refused.
TEST_F(DinheiroMesa, LancamentoContraAVendaFicaNaVendaOuERecusado) {
    std::atomic<int> transmitidas{0};
    Terminal caixaT(banco().novaConexao(), &transmitidas), garcom(banco().novaConexao());
    int naVenda = 0, recusados = 0;
    for (int volta = 0; volta < 12; ++volta) {
        const int pedido = abrir(1);
        lancar(1, pedido, {{Coca, 1, 5}});
        bool lancou = false;
        const auto erros = juntos({[&] { caixaT.ctrl->GerarVendaMesa(caixa, pedido, false, false, false, false, {}, {}); },
                                   [&] {
                                       ListaItens l;
                                       l.push_back(item(Suco, 1, 7));
                                       lancou = garcom.ctrl->LancarItensMesa(1, pedido, l, false, false, 0, {}, false);
                                   }});
        EXPECT_TRUE(erros[0].isEmpty()) << erros[0].toStdString();
        if (!lancou) {
            EXPECT_TRUE(erros[1].contains(QStringLiteral("não está mais aberto"))) << erros[1].toStdString();
        }
        (lancou ? naVenda : recusados)++;
        const int venda =
            valor(QStringLiteral("select codvenda from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                .toInt();
        ASSERT_GT(venda, 0);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from produtopedido where codpedido = :p and situacao = 'Válido'"),
                         {{QStringLiteral("p"), pedido}}),
                  contar(QStringLiteral("select count(*) from produtovenda where codvenda = :v"),
                         {{QStringLiteral("v"), venda}}))
            << "every row of the order is charged";
        EXPECT_EQ(contar(QStringLiteral("select count(*) from produtopedido where codpedido = :p"),
                         {{QStringLiteral("p"), pedido}}),
                  lancou ? 2 : 1);
    }
    EXPECT_EQ(naVenda + recusados, 12);
}

TEST_F(DinheiroMesa, VendaSemObjetoDeNFCeDeixaAVendaLigadaAoPedido) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Coca, 1, 5}});
    Terminal t(banco().novaConexao()); // its factory gives no NFC-e object
    EXPECT_EQ(t.ctrl->GerarVendaMesa(caixa, pedido, false, false, false, false, {}, {}), nullptr);
    EXPECT_GT(ctrl->CarregarPedido(pedido)->CodVenda, 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 1);
    // A second try goes on with the same sale.
    EXPECT_EQ(t.ctrl->GerarVendaMesa(caixa, pedido, false, false, false, false, {}, {}), nullptr);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 1);
}

// Two terminals launching the same products in opposite orders on two tables.
TEST_F(DinheiroMesa, LancamentosDosMesmosProdutosEmOrdensOpostasNaoTravam) {
    const int p1 = abrir(1), p2 = abrir(2);
    Terminal a(banco().novaConexao()), b(banco().novaConexao());
    constexpr int Voltas = 25;
    auto rodada = [](Terminal& t, int mesa, int pedido, QList<int> produtos) {
        for (int v = 0; v < Voltas; ++v) {
            ListaItens l;
            for (int p : produtos)
                l.push_back(item(p, 1, 1));
            t.ctrl->LancarItensMesa(mesa, pedido, l, false, false, 0, {}, false);
        }
    };
    const auto erros = juntos({[&] { rodada(a, 1, p1, {Coca, Burger, Suco, Couvert}); },
                               [&] { rodada(b, 2, p2, {Couvert, Suco, Burger, Coca}); }});
    for (const auto& e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    for (int p : {Coca, Burger, Suco, Couvert})
        EXPECT_DOUBLE_EQ(estoque(p), 100 - 2 * Voltas);
}

TEST_F(DinheiroMesa, LinhaReenviadaPeloAppGuardaEstoqueEImpressao) {
    const int pedido = abrir(1);
    auto doApp = [&](double qtd) {
        ListaItens l;
        l.push_back(item(Coca, qtd, 5));
        l.back()->Sequenciaapp = 7;
        l.back()->Imei = QStringLiteral("APARELHO-1");
        EXPECT_TRUE(ctrl->LancarItensMesa(1, pedido, l, true, false, 0, {}, false));
        return l.front()->Sequencia;
    };
    const int seq = doApp(1);
    // Comandor printed it.
    conn().executar(QStringLiteral("update produtopedido set impressao = '1', datahoraimpressao = now() "
                                   "where sequencia = :s"),
                    {{QStringLiteral("s"), seq}});
    EXPECT_EQ(doApp(1), seq);
    EXPECT_DOUBLE_EQ(estoque(Coca), 99) << "stock taken once";
    EXPECT_EQ(valor(QStringLiteral("select impressao from produtopedido where sequencia = :s"), {{QStringLiteral("s"), seq}})
                  .toString(),
              QStringLiteral("1"))
        << "a printed row is not printed again";
    EXPECT_TRUE(valor(QStringLiteral("select baixouestoque from produtopedido where sequencia = :s"),
                      {{QStringLiteral("s"), seq}})
                    .toBool());
    // Sent again with another quantity: the stock follows the new one.
    EXPECT_EQ(doApp(3), seq);
    EXPECT_DOUBLE_EQ(estoque(Coca), 97);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido")).toInt(), 1);
    // Cancelled meanwhile: a late copy does not bring it back.
    ASSERT_EQ(ctrl->CancelaItem(1, pedido, seq, QStringLiteral("x"))->Acao, QStringLiteral("Canelamento Item OK"));
    doApp(3);
    EXPECT_EQ(valor(QStringLiteral("select situacao from produtopedido where sequencia = :s"), {{QStringLiteral("s"), seq}})
                  .toString(),
              QStringLiteral("Cancelado"));
    EXPECT_DOUBLE_EQ(estoque(Coca), 100);
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
