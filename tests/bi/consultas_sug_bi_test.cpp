// The suggestion rules' queries over the seeded month plus rows placed on
// the edges of their windows (the period ends on 31/03/2025).
#include "bi/acoes_bi.h"
#include "bi/acoes_mix_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

class ConsultasSugBI : public FixtureBI {
protected:
    // One line of `produto` on the March sale of that day.
    void Item(int dia, int produto, double q, double valor) {
        conn().executar(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem,"
                                       " acrescimoitem) values (:v, :p, :q, :t, 0, 0)"),
                        {{U("v"), V::VendaDoDia(dia)}, {U("p"), produto}, {U("q"), q}, {U("t"), valor}});
    }
    // The row of a product in the open product query.
    bool Produto(dados::ConjuntoDados& q, int cod) { return q.Locate(U("codproduto"), cod); }
    double F(dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsFloat(); }
};

TEST_F(ConsultasSugBI, ProdutosFlagsCompraERanking) {
    Sql("update produto set quantidade = 5 where codproduto = 1;"     // pizza: 1 a day, 5 in stock
        "insert into produto (codproduto, descricao, codgrupo, quantidade, unidademedida, custodecompra, ultimacompra,"
        " inativo) values (10, 'ARROZ', 1, -5, 'UN', 4, null, false), (11, 'CARVAO', 1, 2, 'kg ', 4, null, false),"
        " (12, 'VELA', 1, 10, 'UN', 2, null, false), (13, 'FOSFORO', 1, 10, 'UN', 2, '2025-03-21', false),"
        " (14, 'BRINDE', 1, 3, 'UN', 10, null, false), (15, 'VINHO', 2, 3, 'UN', 20, null, false),"
        " (16, 'INATIVO', 1, 9, 'UN', 2, null, true), (17, 'OLEO', 1, 10, 'UN', 6, null, false)");
    for (int dia = 2; dia <= 31; ++dia) {
        Item(dia, 10, 2, 8);   // rice: 2 a day with stock -5
        Item(dia, 11, 1, 9);   // charcoal by the kilo: never controlled
        Item(dia, 17, 2, 14);  // oil: 2 a day with 10 in stock
    }
    Item(10, 14, 5, 40);       // sold below its cost of 10
    Item(20, 15, 2, 200);      // wine: R$ 200 in March against R$ 500 in February
    Sql("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem)"
        " values (200, 15, 5, 500, 0, 0)");
    auto& q = Abrir("QSugProdutos");
    ASSERT_TRUE(Produto(q, 1));
    EXPECT_EQ(F(q, "falta"), 1);
    EXPECT_EQ(F(q, "dias30"), 30);
    ASSERT_TRUE(Produto(q, 17));
    EXPECT_DOUBLE_EQ(F(q, "media_dia"), 2);
    EXPECT_EQ(F(q, "comprar"), 20);           // 2 a day with 10 in stock
    ASSERT_TRUE(Produto(q, 10));
    EXPECT_EQ(F(q, "comprar"), 30);           // negative stock counts as none
    EXPECT_EQ(F(q, "nao_confere"), 1);
    EXPECT_EQ(F(q, "falta"), 0);
    ASSERT_TRUE(Produto(q, 11));
    EXPECT_EQ(F(q, "falta"), 0);              // sold by the kilo
    ASSERT_TRUE(Produto(q, 12));
    EXPECT_EQ(F(q, "parado"), 1);
    EXPECT_DOUBLE_EQ(F(q, "capital"), 20);
    ASSERT_TRUE(Produto(q, 13));
    EXPECT_EQ(F(q, "parado"), 0);             // bought 10 days ago
    ASSERT_TRUE(Produto(q, 14));
    EXPECT_EQ(F(q, "prejuizo"), 1);
    EXPECT_DOUBLE_EQ(F(q, "luc30"), -10);
    ASSERT_TRUE(Produto(q, 15));
    EXPECT_DOUBLE_EQ(F(q, "valant"), 500);
    EXPECT_EQ(F(q, "queda"), 1);
    EXPECT_DOUBLE_EQ(F(q, "variacao"), -60);
    EXPECT_FALSE(Produto(q, 16));

    // the 30-day sales of the pizza against the test's own sum: the day's line,
    // the transmitted NF-e and the sale with a kept-out method (no excluded-sales block here)
    const double pizza = Valor(QStringLiteral(
        "select sum(pv.valortotal - pv.descontoitem + pv.acrescimoitem) from produtovenda pv join venda v using (codvenda)"
        " where pv.codproduto = 1 and v.dataemisao between '2025-03-02' and '2025-03-31'"
        " and pv.datahoracancelamento is null and v.codvenda not in (%1,%2,%3,%4,%5,%6)")
                                    .arg(V::Cancelada).arg(V::Inutilizada).arg(V::CfopExcluido).arg(V::NfeSemTransmitir)
                                    .arg(V::CupomImportado).arg(V::NotaDebito));
    ASSERT_TRUE(Produto(q, 1));
    EXPECT_DOUBLE_EQ(F(q, "val30"), pizza);

    // 300 controlled products that sell more push the pizza past the rank that warns
    Sql("insert into produto (codproduto, descricao, codgrupo, quantidade) select 1000 + g, 'P' || g, 1, 1"
        " from generate_series(1, 300) g;"
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem)"
        " select 115, 1000 + g, 1, 5000, 0, 0 from generate_series(1, 300) g");
    auto& q2 = Abrir("QSugProdutos");
    ASSERT_TRUE(Produto(q2, 1));
    EXPECT_EQ(F(q2, "falta"), 0);

    // the rules read the rows as the query gives them
    dados::ConjuntoDados vt;
    CriarTabelaAcoes(vt);
    const TCardsEstoqueSug cards = SugerirPeloEstoque(q2, vt);
    EXPECT_EQ(cards.Parado.Valor, U("R$ 20"));
    EXPECT_TRUE(vt.Locate(U("acao"), U("prejuizo")));
    EXPECT_TRUE(vt.Locate(U("acao"), U("contagem")));
    EXPECT_TRUE(vt.Locate(U("acao"), U("queda")));
}

TEST_F(ConsultasSugBI, LotesEClientes) {
    Sql("update produto set custodecompra = 3 where codproduto = 2;"
        "insert into loteproduto (codproduto, numerolote, datavalidade, quantidadelote) values"
        " (2, 'L1', '2025-04-10', 100), (4, 'L2', '2025-04-05', 10), (2, 'L3', '2025-03-31', 50),"
        " (2, 'L4', '2025-05-16', 50), (2, 'L5', '2025-05-15', 0), (2, null, '2025-04-01', 1)");
    auto& l = Abrir("QSugLotes");
    // after the final date, up to 45 days, with quantity
    ASSERT_EQ(l.RecordCount(), 3);
    l.First();
    EXPECT_EQ(l.FieldByName(U("lote")).AsString(), QString());
    EXPECT_EQ(F(l, "risco"), 0);              // 1 unit, 2 a day
    l.Next();
    EXPECT_EQ(l.FieldByName(U("lote")).AsString(), U("L2"));
    EXPECT_EQ(F(l, "dias"), 5);
    EXPECT_EQ(F(l, "media_dia"), 0);          // pudding: nothing sold in 30 days
    EXPECT_EQ(F(l, "sobra"), 10);
    EXPECT_EQ(F(l, "risco"), 1);
    l.Next();
    EXPECT_EQ(l.FieldByName(U("lote")).AsString(), U("L1"));
    const double porDia = Valor(QStringLiteral(
        "select sum(pv.quantidade) / 30.0 from produtovenda pv join venda v using (codvenda) where pv.codproduto = 2"
        " and v.dataemisao between '2025-03-02' and '2025-03-31' and pv.datahoracancelamento is null"
        " and v.codvenda not in (%1,%2,%3,%4,%5,%6)")
                                    .arg(V::Cancelada).arg(V::Inutilizada).arg(V::CfopExcluido).arg(V::NfeSemTransmitir)
                                    .arg(V::CupomImportado).arg(V::NotaDebito));
    EXPECT_NEAR(F(l, "sobra"), std::max(0.0, 100 - porDia * 10), 0.05);
    EXPECT_NEAR(F(l, "valor_sobra"), std::max(0.0, 100 - porDia * 10) * 3, 0.01);

    // customers: three purchases before the last 30 days and none since; two are not enough
    Sql("insert into cliente (codcliente, razaosocialnome, celular) values (1, ' ANA ', '11999990000'), (2, 'BETO', null);"
        "update venda set codcliente = 1 where codvenda in (200, 202, 204);"
        "update venda set codcliente = 2 where codvenda in (206, 208)");
    auto& c = Abrir("QSugClientes");
    ASSERT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldByName(U("nome")).AsString(), U("ANA"));
    EXPECT_EQ(F(c, "compras"), 3);
    EXPECT_DOUBLE_EQ(F(c, "valor_mes"), 60);
    EXPECT_EQ(c.FieldByName(U("telefone")).AsString(), U("11999990000"));
    const double vendas90 = Valor(QStringLiteral(
        "select count(*) from venda v where v.dataemisao between '2025-01-01' and '2025-03-31'"
        " and v.codvenda not in (%1,%2,%3,%4,%5,%6)")
                                      .arg(V::Cancelada).arg(V::Inutilizada).arg(V::CfopExcluido)
                                      .arg(V::NfeSemTransmitir).arg(V::CupomImportado).arg(V::NotaDebito));
    EXPECT_NEAR(F(c, "pct_identificadas"), 5 / vendas90 * 100, 0.05);
}

TEST_F(ConsultasSugBI, HorarioDiaDoMesCestaEPromocoes) {
    auto& h = Abrir("QSugHorario");
    ASSERT_EQ(h.RecordCount(), 7);   // every weekday sold in the band
    h.First();
    EXPECT_EQ(F(h, "ordem"), 1);
    EXPECT_EQ(h.FieldByName(U("dia")).AsString(), U("Seg"));
    // the rule reads the query's rows
    QVector<THorarioSug> dias = LerLinhas(h, &LerHorarioSug);
    EXPECT_EQ(dias.size(), 7);
    for (h.First(); !h.Eof(); h.Next())
        for (int hora = 8; hora <= 19; ++hora) {
            const auto* cor = h.FindField(QStringLiteral("c%1").arg(hora, 2, 10, QLatin1Char('0')));
            ASSERT_NE(cor, nullptr);
            if (!cor->IsNull()) {
                const int c = cor->AsInteger();
                EXPECT_TRUE(c == 16118254 || c == 23480 || c == 15259337 || c == 13346702 || c == 10251855 ||
                            c == 5387551)
                    << c;
            }
        }

    // days of the month over the six closed months before March: February's sales
    auto& d = Abrir("QSugDiaMes");
    EXPECT_EQ(d.RecordCount(), 10);
    EXPECT_EQ(Valor(U("select count(distinct dataemisao) from venda where dataemisao between '2024-09-01' and '2025-02-28'"
                      " and codvenda not in (9001, 9002, 9003, 9004)")),
              10);

    // groups bought together: 40 sales of a snack with an ice cream, 80 of juice alone
    Sql("insert into grupo (codgrupo, nomegrupo) values (4, 'LANCHES'), (5, 'SOBREMESAS GELADAS E ESPECIAIS');"
        "insert into produto (codproduto, descricao, codgrupo) values (20, 'X-TUDO', 4), (21, 'SORVETE', 5);"
        "insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status, codcfop, valortotalnf)"
        " select 5000 + g, date '2025-03-01' + (g % 28), '12:00:00', 1, 'Autorizada', 1, 10 from generate_series(1, 120) g;"
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem)"
        " select 5000 + g, 20, 1, 5, 0, 0 from generate_series(1, 40) g;"
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem)"
        " select 5000 + g, 21, 1, 5, 0, 0 from generate_series(1, 40) g;"
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem)"
        " select 5000 + g, 2, 1, 5, 0, 0 from generate_series(41, 120) g");
    auto& c = Abrir("QSugCesta");
    ASSERT_GE(c.RecordCount(), 1);
    for (c.First(); !c.Eof(); c.Next())
        EXPECT_GE(F(c, "lift"), 2);
    ASSERT_TRUE(c.Locate(U("grupo_a"), U("LANCHES")));
    EXPECT_EQ(c.FieldByName(U("chip_b")).AsString(), U("SOBREMESAS GE…"));
    EXPECT_EQ(F(c, "juntos"), 40);
    const double total = Valor(U("select count(distinct pv.codvenda) from produtovenda pv join venda v using (codvenda)"
                                 " where v.dataemisao between '2025-01-31' and '2025-03-31' and pv.datahoracancelamento"
                                 " is null and v.codvenda not in (9001, 9002, 9003, 9004, 9006, 9010)"));
    EXPECT_NEAR(F(c, "lift"), std::round(40 * total / (40.0 * 40) * 10) / 10, 0.001);
    EXPECT_DOUBLE_EQ(F(c, "pct_a"), 100);
    EXPECT_TRUE(c.FieldByName(U("afinidade")).AsString().endsWith(U("×")));

    // a promotion ending before it starts never counts; one paid for its discount
    Sql("insert into promocao (codpromocao, descricao, datainicio, datafinal) values"
        " (1, 'PIZZA EM DOBRO', '2025-03-20', '2025-04-10'), (2, 'AO CONTRARIO', '2025-03-20', '2025-03-10');"
        "insert into promocaoproduto (codpromocao, codproduto) values (1, 1), (1, 1), (2, 1)");
    Item(25, 1, 20, 400);
    auto& p = Abrir("QSugPromocoes");
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(F(p, "dias"), 12);                 // to the final date
    EXPECT_EQ(F(p, "itens"), 1);
    EXPECT_EQ(p.FieldByName(U("detalhe")).AsString(), U("20/03 a 31/03 · 1 produto"));
    EXPECT_EQ(p.FieldByName(U("resultado")).AsString(), U("Pagou"));
}

} // namespace
} // namespace mesalto::bi
