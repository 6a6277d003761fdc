// Sixteen terminals doing a few hundred mixed table operations at random on a
// handful of tables, each acting on what its screen read a moment before; then
// the rules of the money must still hold.
#include "fixture.h"

#include <QDebug>
#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace mesalto::mesa::teste_mesa {
namespace {

constexpr int Terminais = 16;
constexpr int OperacoesPorTerminal = 25;
// operar draws its second table from Mesas - 1, so there must be at least two. With five, more
// than three terminals share a table on average and their operations often meet.
constexpr int Mesas = 5;
const QList<int> Produtos{Coca, Burger, Suco, Couvert};

// Passes the message on whatever the outcome, and a null action counts as no text. The caller only
// searches it for signs of a lost conflict.
QString texto(const std::unique_ptr<TAcaoMesa>& a) { return a ? a->Mensagem : QString(); }

// One random operation by one terminal; answers the refusal or error text.
QString operar(TController_Mesa& c, bd::Conexao& con, std::mt19937& rng, int terminal, int numero) {
    // Gives 0 to n - 1. n must be above zero, which is why an empty result or list is tested for
    // before drawing from it.
    auto acaso = [&](int n) { return int(rng() % unsigned(n)); };
    const int mesa = 1 + acaso(Mesas);
    int outra = 1 + acaso(Mesas - 1);
    // Stepping over mesa keeps the two tables different without drawing again: with mesa 3, the
    // draws 1, 2, 3, 4 become tables 1, 2, 4, 5.
    if (outra >= mesa)
        ++outra;
    // The screen's view of the table.
    const int pedido = c.CarregarMesa(mesa)->Codpedido;
    // Picks a valid row of the order read above, skipping those with a sequenciaacrescimo, or
    // gives 0 if there is none. Another terminal may move or cancel the row before the caller uses
    // its number.
    auto itemAoAcaso = [&]() {
        const auto r = con.executar(QStringLiteral("select sequencia from produtopedido where codpedido = :p "
                                                   "and situacao = 'Válido' and coalesce(sequenciaacrescimo, 0) = 0 "
                                                   "order by sequencia"),
                                    {{QStringLiteral("p"), pedido}});
        return r.linhas() ? r.valor(acaso(r.linhas()), 0).toInt() : 0;
    };
    try {
        // Cases 1 to 3 share one body, so launching items is drawn three times as often as any
        // other operation and keeps giving the rest rows to work on.
        switch (acaso(13)) {
        case 0:
            return texto(c.AbrirMesa(mesa, 1, 2, {}, {}, {}));
        case 1:
        case 2:
        case 3: {
            QList<int> produtos = Produtos;
            // Taking the first n of a shuffled list keeps the products of one launch distinct; n
            // is at most 3, within the four products.
            std::shuffle(produtos.begin(), produtos.end(), rng);
            ListaItens l;
            for (int i = 0, n = 1 + acaso(3); i < n; ++i) {
                l.push_back(item(produtos[i], 1 + acaso(2), 5));
                // Terminal, operation and position make each reference unique in the run, such as
                // T3-12-0, so the closing check can spot an item that ended up in two live orders.
                l.back()->Referencia = QStringLiteral("T%1-%2-%3").arg(terminal).arg(numero).arg(i);
            }
            c.LancarItensMesa(mesa, pedido, l, acaso(2) == 0, false, 0, {}, false);
            return {};
        }
        case 4: {
            const int seq = itemAoAcaso();
            if (seq <= 0)
                return {};
            auto it = c.CarregarItem(seq);
            it->Quantidade += 1;
            // Both totals must follow the quantity, 2 x 5 becoming 3 x 5 = 15, because the closing
            // check compares the rows' totalproduto with the order's total.
            it->Totalproduto = it->Valortotal = it->Quantidade * it->Valorunitario;
            return texto(c.AlterarQuantidadeItemPedido(*it));
        }
        case 5:
            return texto(c.CancelaItem(mesa, pedido, itemAoAcaso(), QStringLiteral("acaso")));
        case 6:
            return texto(c.TransferirItem(mesa, outra, itemAoAcaso()));
        case 7:
            return texto(c.TransferirMesa(QString::number(mesa), QString::number(outra), 0));
        case 8: {
            ListaMesas absorvidas;
            absorvidas.push_back(c.CarregarMesa(outra));
            return texto(c.JuntarMesas(*c.CarregarMesa(mesa), absorvidas));
        }
        case 9: {
            QVector<TJuncaoResumo> juncoes;
            c.ListarJuncoes(juncoes, mesa);
            return juncoes.isEmpty() ? QString() : texto(c.DesfazerJuncao(juncoes[acaso(juncoes.size())].Id));
        }
        case 10:
            return texto(c.Fechar(mesa, pedido));
        case 11: {
            const int ultimo = con.executar(QStringLiteral("select coalesce(max(codpedido), 0) from pedido "
                                                           "where codmesa = :m and fechado"),
                                            {{QStringLiteral("m"), mesa}})
                                   .unicoValor()
                                   .toInt();
            if (ultimo > 0)
                c.ReabrirMesa(mesa, ultimo);
            return {};
        }
        default:
            c.CancelarMesa(mesa, QStringLiteral("acaso"), true);
            return {};
        }
    } catch (const std::exception& e) {
        // An exception leaving a thread's function would end the whole process, so it becomes text
        // and is judged together with the refusals.
        return QString::fromUtf8(e.what());
    }
}

TEST_F(MesaTeste, DezesseisTerminaisAoAcasoMantemAsRegrasDoDinheiro) {
    const unsigned semente = std::random_device{}();
    // A failure prints the seed, which gives back each terminal's random numbers. The order in
    // which the threads meet still varies from run to run.
    SCOPED_TRACE("semente " + std::to_string(semente));
    // One connection per terminal, declared before the threads and opened before they start, so
    // each is there for as long as its thread needs it.
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i < Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    // Sized up front: each thread appends only to its own list, so no lock is needed and the
    // vector does not reallocate under them.
    std::vector<QStringList> conflitos(Terminais);
    std::vector<std::thread> threads;
    for (int t = 0; t < Terminais; ++t)
        threads.emplace_back([&, t] {
            TController_Mesa c(*conexoes[t]);
            std::mt19937 rng(semente + unsigned(t));
            ++prontos;
            // Start gate: no terminal operates until all sixteen have built their controller, so
            // none gets through its operations alone.
            while (prontos.load() < Terminais)
                std::this_thread::yield();
            for (int n = 0; n < OperacoesPorTerminal; ++n) {
                const QString r = operar(c, *conexoes[t], rng, t, n);
                // Refusals are expected; a lost conflict or the server's text is not.
                if (r.contains(QStringLiteral("deadlock")) || r.contains(QStringLiteral("Outro terminal")) ||
                    r.contains(QStringLiteral("could not serialize")))
                    conflitos[t] << r;
            }
        });
    for (auto& th : threads)
        th.join();
    for (const auto& c : conflitos)
        EXPECT_TRUE(c.isEmpty()) << c.join(QStringLiteral(" | ")).toStdString();

    auto contar = [&](const QString& sql) { return valor(sql).toInt(); };
    EXPECT_EQ(contar(QStringLiteral(
                  "select count(*) from (select pp.referencia from produtopedido pp join pedido p using (codpedido) "
                  "where pp.situacao = 'Válido' and coalesce(pp.sequenciaacrescimo, 0) = 0 "
                  "and not coalesce(p.cancelado, false) group by pp.referencia having count(*) > 1) x")),
              0)
        << "every item in at most one live order";
    // The <> 1 catches both an order left without a table and an order held by two.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from pedido p where not coalesce(p.fechado, false) "
                                    "and not coalesce(p.cancelado, false) "
                                    "and (select count(*) from mesa m where m.codpedido = p.codpedido) <> 1")),
              0)
        << "every open order has its one table";
    EXPECT_EQ(contar(QStringLiteral("select count(*) from mesa m join pedido p using (codpedido) "
                                    "where coalesce(p.fechado, false) or coalesce(p.cancelado, false) "
                                    "or p.codmesa <> m.codmesa")),
              0)
        << "a table holds only its own open order";
    // Comparing the two conditions finds both mismatches: a free table that still has an order,
    // and a table not free that has none.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from mesa where (status = 'LIVRE') <> (codpedido is null)")), 0);
    // The check takes 100 as each product's starting stock: with 97 left, exactly 3 must be live.
    // Cancelled rows and cancelled orders must therefore have given their stock back.
    const auto estoque = conn().executar(QStringLiteral(
        "select pr.codproduto, 100 - pr.quantidade, coalesce((select sum(pp.quantidade) from produtopedido pp "
        "join pedido p using (codpedido) where pp.codproduto = pr.codproduto and pp.situacao = 'Válido' "
        "and not coalesce(p.cancelado, false)), 0) from produto pr order by pr.codproduto"));
    for (int i = 0; i < estoque.linhas(); ++i)
        EXPECT_NEAR(estoque.valor(i, 1).toDouble(), estoque.valor(i, 2).toDouble(), 1e-6)
            << "stock of product " << estoque.valor(i, 0).toInt() << " is the start minus what is live";
    // Cancelled rows, rodizio rows and rows with a sequenciaacrescimo stay out of the sum. Half a
    // cent of difference is tolerated.
    EXPECT_EQ(contar(QStringLiteral(
                  "select count(*) from pedido p where not coalesce(p.cancelado, false) and "
                  "abs(coalesce(p.valortotalproduto, 0) - coalesce((select sum(pp.totalproduto) from produtopedido pp "
                  "where pp.codpedido = p.codpedido and pp.situacao = 'Válido' and coalesce(pp.sequenciaacrescimo, 0) = 0 "
                  "and not coalesce(pp.rodizio, false)), 0)) > 0.005")),
              0)
        << "order totals equal their rows";
    qInfo() << "pedidos" << contar(QStringLiteral("select count(*) from pedido")) << "itens"
            << contar(QStringLiteral("select count(*) from produtopedido"));
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
