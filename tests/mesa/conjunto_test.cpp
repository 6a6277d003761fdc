// The table's cancel, quantity change and item transfer move their rows as a
// set; the money and stock they leave are what moving each row on its own
// (the stock exit's single-item calls, the totals written afresh) leaves.
#include "domain/estoque/estoque.h"
#include "fixture.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::mesa;
using namespace mesalto::mesa::teste_mesa;

namespace {

// One catalogue per table pair, so each side's stock starts alike: a plain
// product, a "Produto Baixar" short of balance drawing half a unit of its
// origin per unit, the origin, and a surcharge.
struct Catalogo {
    int normal, baixar, origem, extra;
};

class ConjuntoMesa : public MesaTeste {
protected:
    Catalogo catalogo(int base) {
        conn().executar(QStringLiteral(
                            "insert into produto (codproduto, descricao, preco, codgrupo, quantidade, tipo, "
                            "naocobrartaxa, indicadorrodizio) values "
                            "(:a, 'N', 7.77, 1, 10, '', false, false), (:b, 'B', 3.33, 1, 2, 'Produto Baixar', false, false), "
                            "(:c, 'O', 1, 1, 20, '', false, false), (:d, 'E', 1.11, 1, 10, 'Acréscimo', false, false)"),
                        {{QStringLiteral("a"), base + 1}, {QStringLiteral("b"), base + 2},
                         {QStringLiteral("c"), base + 3}, {QStringLiteral("d"), base + 4}});
        conn().executar(QStringLiteral("insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade) "
                                       "values (:f, :o, 0.5)"),
                        {{QStringLiteral("f"), base + 2}, {QStringLiteral("o"), base + 3}});
        return {base + 1, base + 2, base + 3, base + 4};
    }

    // The rows: a fraction of the plain product with a surcharge (to cancel),
    // the "Produto Baixar" (to change), the plain product, the "Produto Baixar"
    // with a surcharge (to transfer).
    QList<int> lancarConjunto(int mesa, int pedido, const Catalogo& k) {
        ListaItens l;
        l.push_back(item(k.normal, 0.333, 7.77));
        l.back()->Acrescimos.push_back(acrescimo(k.extra, 1, 1.11));
        l.push_back(item(k.baixar, 1.5, 3.33));
        l.push_back(item(k.normal, 2, 4.99));
        l.push_back(item(k.baixar, 0.5, 3.33));
        l.back()->Acrescimos.push_back(acrescimo(k.extra, 2, 1.11));
        EXPECT_TRUE(ctrl->LancarItensMesa(mesa, pedido, l, true, false, 0, {}, false));
        QList<int> s;
        for (const auto& i : l)
            s << i->Sequencia;
        return s;
    }

    // The row and its surcharge rows cancelled, each returned to stock on its own.
    void cancelarUmAUm(int pedido, int seq, const QString& motivo) {
        const auto r = conn().executar(
            // The kitchen's cancellation only for what it printed; a queued row leaves the queue.
            QStringLiteral("update produtopedido set situacao = 'Cancelado', motivocancelamento = :m, "
                           "impressao = case when impressao = '1' then '2' when impressao = '0' then null "
                           "else impressao end "
                           "where sequencia = :s or sequenciaacrescimo = :s returning sequencia"),
            {{QStringLiteral("m"), motivo}, {QStringLiteral("s"), seq}});
        auto saida = domain::CriarEstoque(conn())->Saida();
        for (int i = 0; i < r.linhas(); ++i)
            saida->VoltaItem(domain::tmPedido, r.valor(i, 0).toInt(), false);
        ctrl->AtualizarTotaisPedido(pedido);
    }

    QString linhaPedido(int pedido) {
        return valor(QStringLiteral("select concat_ws('|', valortotalproduto, acrescimo, valortotalgeral, "
                                    "valortotalnf, qtdrodizio, zerarcomissao) from pedido where codpedido = :p"),
                     {{QStringLiteral("p"), pedido}})
            .toString();
    }
    QStringList linhasItens(int pedido) {
        QStringList l;
        const auto r = conn().executar(
            QStringLiteral("select concat_ws('|', codproduto % 100, situacao, quantidade, totalproduto, valortotal, "
                           "impressao, coalesce(baixouestoque, false), coalesce(voltouestoque, false), "
                           "codbaixar % 100, quantidadeproduto, sequenciaacrescimo is null or sequenciaacrescimo = 0) "
                           "from produtopedido where codpedido = :p order by sequencia"),
            {{QStringLiteral("p"), pedido}});
        for (int i = 0; i < r.linhas(); ++i)
            l << r.valor(i, 0).toString();
        return l;
    }
    QStringList saldos(const Catalogo& k) {
        QStringList l;
        for (int p : {k.normal, k.baixar, k.origem, k.extra})
            l << valor(QStringLiteral("select cast(quantidade as text) from produto where codproduto = :p"),
                       {{QStringLiteral("p"), p}})
                     .toString();
        return l;
    }
};

TEST_F(ConjuntoMesa, CancelarAlterarETransferirDeixamDinheiroEEstoqueComoUmAUm) {
    const Catalogo ka = catalogo(100), kb = catalogo(200);
    const int pa = abrir(1), pa2 = abrir(2), pb = abrir(3), pb2 = abrir(4);
    const QList<int> a = lancarConjunto(1, pa, ka);
    const QList<int> b = lancarConjunto(3, pb, kb);
    ASSERT_EQ(saldos(ka), saldos(kb));

    // Cancel: the row and its surcharge.
    EXPECT_EQ(ctrl->CancelaItem(1, pa, a[0], QStringLiteral("x"))->Acao, QLatin1String(TAcaoMesa::AcaoCancelamentoItemOk));
    cancelarUmAUm(pb, b[0], QStringLiteral("x"));
    EXPECT_EQ(linhaPedido(pa), linhaPedido(pb));
    EXPECT_EQ(linhasItens(pa), linhasItens(pb));
    EXPECT_EQ(saldos(ka), saldos(kb));

    // Quantity change: 1.5 to 3 of the "Produto Baixar", which lacks balance for it.
    auto it = ctrl->CarregarItem(a[1]);
    it->Quantidade = 3;
    it->Totalproduto = it->Valortotal = 9.99;
    EXPECT_EQ(ctrl->AlterarQuantidadeItemPedido(*it)->Acao, QLatin1String(TAcaoMesa::AcaoAlteracaoOk));
    {
        auto saida = domain::CriarEstoque(conn())->Saida();
        saida->VoltaItem(domain::tmPedido, b[1], true);
        conn().executar(QStringLiteral("update produtopedido set quantidade = 3, totalproduto = 9.99, valortotal = 9.99 "
                                       "where sequencia = :s"),
                        {{QStringLiteral("s"), b[1]}});
        saida->BaixaItem(domain::tmPedido, b[1]);
        ctrl->AtualizarTotaisPedido(pb);
    }
    EXPECT_EQ(linhaPedido(pa), linhaPedido(pb));
    EXPECT_EQ(linhasItens(pa), linhasItens(pb));
    EXPECT_EQ(saldos(ka), saldos(kb));
    // The launch took all 2 of the "Produto Baixar"; 1.5 came back and it lacked
    // for 3: its origin gave half a unit for each.
    EXPECT_EQ(saldos(ka)[1], QStringLiteral("1.5000"));
    EXPECT_EQ(saldos(ka)[2], QStringLiteral("18.5000"));

    // Transfer of the row with its surcharge to the next table.
    EXPECT_EQ(ctrl->TransferirItem(1, 2, a[3])->Acao, QLatin1String(TAcaoMesa::AcaoTransferenciaItemOk));
    {
        ListaItens mover = ctrl->CarregarEstruturaItem(b[3]);
        cancelarUmAUm(pb, b[3], QStringLiteral("Transferência para Mesa 4"));
        TMapaSequencias mapa;
        ctrl->ReinserirItens(mover, pb2, 0, 0, QStringLiteral(" Transferido da Mesa 3"), mapa);
    }
    for (auto [x, y] : {std::pair{pa, pb}, std::pair{pa2, pb2}}) {
        EXPECT_EQ(linhaPedido(x), linhaPedido(y));
        EXPECT_EQ(linhasItens(x), linhasItens(y));
    }
    EXPECT_EQ(saldos(ka), saldos(kb));
    EXPECT_EQ(valor(QStringLiteral("select motivocancelamento from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), a[3]}})
                  .toString(),
              QStringLiteral("Transferência para Mesa 2"));
}

} // namespace
