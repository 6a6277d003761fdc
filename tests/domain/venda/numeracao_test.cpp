// Every fiscal document its own number of its model and series: sales made
// one after the other, at once on several terminals, rolled back, copied for
// contingency; the numbers no receipt used, listed for voiding.
#include "base_venda.h"

#include "domain/controllers/fiscal_controllers.h"
#include "domain/venda/controller_venda.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;
using domain::TController_ModeloSerie;
using domain::venda::TController_Venda;

namespace {

class NumeracaoVenda : public BaseVenda {
protected:
    // An order of table 10 with one item of `prod` and its cash payment.
    int pedidoPago(int prod, int din) {
        const int p = pedido(0, 0, 0);
        itemPedido(p, prod, 1, 12);
        pagamento(p, 0, din, 12);
        return p;
    }
    int numero(int venda) {
        return valor(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", venda}}).toInt();
    }
    int proximo() { return valor(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")).toInt(); }
    void status(int venda, const QString& s) {
        conn().executar(QStringLiteral("insert into nfce (codvenda, status) values (:v, :s)"), {{"v", venda}, {"s", s}});
    }
    // "number:sale:copy" of every number listed, in order.
    QStringList semCupom() {
        QStringList l;
        for (const auto& n : TController_ModeloSerie(conn()).NumerosSemCupom(1))
            l << QStringLiteral("%1:%2:%3").arg(n.Numero).arg(n.CodVenda).arg(n.CodVendaContingencia);
        return l;
    }
};

// Two sales of one series: each takes the next number, and the series keeps
// the next free one for those who read it.
TEST_F(NumeracaoVenda, DuasVendasDaSerieTemNumerosSeguidos) {
    const int prod = produto(12), din = forma(QStringLiteral("DINHEIRO"));
    TController_Venda v(conn(), contexto());
    const int a = v.GerarVendaMesa(m_caixa, pedidoPago(prod, din), false, false, {}, {});
    const int b = v.GerarVendaMesa(m_caixa, pedidoPago(prod, din), false, false, {}, {});
    EXPECT_EQ(numero(a), 100);
    EXPECT_EQ(numero(b), 101);
    EXPECT_EQ(proximo(), 102);
    EXPECT_EQ(TController_ModeloSerie(conn()).NumeroInicioNF(1), 102);
    // neither has a receipt yet: both are numbers still to be used
    EXPECT_EQ(semCupom(), (QStringList{QStringLiteral("100:%1:0").arg(a), QStringLiteral("101:%1:0").arg(b)}));
    status(a, QStringLiteral("Transmitida"));
    status(b, QString::fromUtf8("Contingência"));
    EXPECT_TRUE(semCupom().isEmpty());
}

// Eight terminals on their own connections, four sales each, at once: 32
// distinct numbers, none skipped.
TEST_F(NumeracaoVenda, OitoTerminaisAoMesmoTempoNuncaRepetemNemPulamNumero) {
    constexpr int Terminais = 8, Vendas = 4;
    const int prod = produto(12), outro = produto(3), din = forma(QStringLiteral("DINHEIRO"));
    std::vector<std::vector<int>> pedidos(Terminais);
    for (auto& l : pedidos)
        for (int i = 0; i < Vendas; ++i) {
            const int p = pedidoPago(prod, din);
            itemPedido(p, outro, 1, 3);
            l.push_back(p);
        }
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    std::vector<std::string> erros(Terminais);
    std::vector<std::vector<int>> vendas(Terminais);
    std::vector<std::thread> threads;
    for (int t = 0; t < Terminais; ++t)
        threads.emplace_back([&, t] {
            domain::venda::TContextoVenda ctx;
            ctx.Mesa = std::make_shared<OrigemMesaTeste>(*conexoes[t]);
            TController_Venda v(*conexoes[t], ctx);
            ++prontos;
            while (prontos.load() < Terminais)
                std::this_thread::yield();
            try {
                for (int p : pedidos[t])
                    vendas[t].push_back(v.GerarVendaMesa(m_caixa, p, false, false, {}, {}));
            } catch (const std::exception& e) {
                erros[t] = e.what();
            }
        });
    for (auto& th : threads)
        th.join();
    for (const auto& e : erros)
        EXPECT_TRUE(e.empty()) << e;
    std::set<int> numeros;
    for (const auto& l : vendas)
        for (int v : l)
            numeros.insert(numero(v));
    ASSERT_EQ(numeros.size(), size_t(Terminais * Vendas));
    EXPECT_EQ(*numeros.begin(), 100);
    EXPECT_EQ(*numeros.rbegin(), 100 + Terminais * Vendas - 1);
    EXPECT_EQ(proximo(), 100 + Terminais * Vendas);
    EXPECT_EQ(contar(QStringLiteral("select count(distinct numeronf) from venda where codmodeloserie = 1")),
              Terminais * Vendas);
    // no hole: every number listed belongs to its sale, still without receipt
    const auto lista = TController_ModeloSerie(conn()).NumerosSemCupom(1);
    ASSERT_EQ(lista.size(), size_t(Terminais * Vendas));
    for (const auto& n : lista)
        EXPECT_GT(n.CodVenda, 0) << n.Numero;
}

// A sale rolled back half-way gives its number back: the next sale takes it.
TEST_F(NumeracaoVenda, VendaDesfeitaDevolveONumero) {
    const int prod = produto(20), din = forma(QStringLiteral("DINHEIRO"));
    const int p = pedidoPago(prod, din);
    m_mesa->AntesDosPagamentos = [] { throw std::runtime_error("falha injetada"); };
    TController_Venda v(conn(), contexto());
    EXPECT_THROW(v.GerarVendaMesa(m_caixa, p, false, false, {}, {}), std::runtime_error);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from venda")), 0);
    EXPECT_EQ(proximo(), 100);
    m_mesa->AntesDosPagamentos = nullptr;
    const int a = v.GerarVendaMesa(m_caixa, p, false, false, {}, {});
    EXPECT_EQ(numero(a), 100);
    EXPECT_EQ(proximo(), 101);
}

// The contingency copy takes a real number of its own; the copied sale's
// number, never authorised, is listed for voiding with the copy that took
// its place, until its voiding is recorded on it.
TEST_F(NumeracaoVenda, CopiaDeContingenciaTemNumeroProprioEODaOrigemFicaParaInutilizar) {
    const int prod = produto(12), din = forma(QStringLiteral("DINHEIRO"));
    TController_Venda v(conn(), contexto());
    const int origem = v.GerarVendaMesa(m_caixa, pedidoPago(prod, din), false, false, {}, {});
    status(origem, QString());
    const int copia = v.DuplicarVendaContingencia(origem);
    EXPECT_EQ(numero(origem), 100);
    EXPECT_EQ(numero(copia), 101);
    EXPECT_EQ(proximo(), 102);
    status(copia, QString::fromUtf8("Contingência"));
    EXPECT_EQ(semCupom(), QStringList{QStringLiteral("100:%1:%2").arg(origem).arg(copia)});
    const auto l = TController_ModeloSerie(conn()).NumerosSemCupom(1);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].Status, QString());
    conn().executar(QStringLiteral("update nfce set status = 'Inutilizada' where codvenda = :v"), {{"v", origem}});
    EXPECT_TRUE(semCupom().isEmpty());
}

// A number a sale of the series already holds (an older program wrote it)
// is passed over; numbers no sale holds below the next free one are listed
// until a voiding of them is recorded; a series without a row has no number.
TEST_F(NumeracaoVenda, NumeroJaUsadoEhPuladoEBuracoEhListadoAteSerInutilizado) {
    conn().executar(QStringLiteral("insert into venda (codmodeloserie, numeronf) values (1, 100), (1, 101)"));
    const int antiga = valor(QStringLiteral("select max(codvenda) from venda")).toInt();
    status(antiga, QStringLiteral("Transmitida"));
    status(antiga - 1, QStringLiteral("Transmitida"));
    const int prod = produto(12), din = forma(QStringLiteral("DINHEIRO"));
    TController_Venda v(conn(), contexto());
    const int a = v.GerarVendaMesa(m_caixa, pedidoPago(prod, din), false, false, {}, {});
    EXPECT_EQ(numero(a), 102);
    status(a, QStringLiteral("Transmitida"));
    // the series moved on by hand: 103 to 105 are holes
    conn().executar(QStringLiteral("update modeloserie set numeroinicionf = 106"));
    EXPECT_EQ(semCupom(), (QStringList{"103:0:0", "104:0:0", "105:0:0"}));
    conn().executar(QStringLiteral("insert into nfce_inutilizacao (codmodeloserie, ninicial, nfinal) values (1, 103, 104)"));
    EXPECT_EQ(semCupom(), QStringList{"105:0:0"});
    EXPECT_THROW(TController_ModeloSerie(conn()).TomarNumeroNF(99), std::out_of_range);
}

} // namespace
