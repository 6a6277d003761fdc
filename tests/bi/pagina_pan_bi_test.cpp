// The overview page over the seeded month plus purchases of the pizza: the
// six areas in order, the stock check (cancelled lines do not sell) and the
// page each area opens.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

TEST_F(FixtureBI, PanoramaAreasEstoqueEPaginas) {
    teste::ExecutarBI(conn(), U(
        "insert into cfop (codcfop, codigo) values (3, 1102), (4, 5102);"
        "update produto set quantidade = 80, customedio = 10 where codproduto = 1;"
        "insert into compra (codcompra, dataentrada, codcfop, finalidade) values (1, '2024-12-01', 3, null),"
        " (2, '2025-03-01', 3, 'Normal'), (3, '2025-03-10', 4, 'Normal');"
        "insert into produtocompra (codcompra, codproduto, quantidade) values (1, 1, 10), (2, 1, 100), (3, 1, 500);"
        // a cancelled line of 1.000 pizzas sells nothing
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, descontoitem, acrescimoitem,"
        " datahoracancelamento) values (110, 1, 1000, 1, 0, 0, '2025-03-10 12:00');"
        "insert into planoconta (codplanoconta, descicao) values (1, 'ALUGUEL');"
        "insert into livrocaixa (codplanoconta, tipo, datalancamento, valor) values (1, 'S', '2025-03-05', 300),"
        " (null, 'S', '2025-03-06', 50), (1, 'E', '2025-03-07', 20)"));
    TPaginaPanoramaBI p;
    f->SetCarregador(pbPanorama, [&](TMolduraBI& m) { p.Carregar(m); });
    f->AbrirNaPagina(pbPanorama);
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbPanorama]);
    ASSERT_EQ(p.Areas.RecordCount(), 6);
    QStringList nomes;
    for (p.Areas.First(); !p.Areas.Eof(); p.Areas.Next())
        nomes << p.Areas.FieldByName(U("area")).AsString();
    EXPECT_EQ(nomes, (QStringList{U("Vendas"), U("Compras"), U("Contas a receber"), U("Contas a pagar"), U("Livro caixa"),
                                  U("Estoque")}));
    EXPECT_EQ(p.Vendas.Valor, U("R$ 2.279,00"));
    EXPECT_EQ(p.PaginaDaArea(0), int(pbPdv));
    EXPECT_EQ(p.PaginaDaArea(5), -1);   // stock opens no page

    // the loose cash book: 350 out, 20 in, the entry without account under its own name
    auto& cx = dm->Q(U("QPanCaixa"));
    ASSERT_EQ(cx.RecordCount(), 3);
    ASSERT_TRUE(cx.Locate(U("plano"), U("PLANO DE CONTA SEM PLANO")));
    EXPECT_EQ(cx.FieldByName(U("detalhe")).AsString(), U("saída · 1 lançamento"));
    EXPECT_EQ(p.InfoCaixa, U("entrou R$ 20,00 · saiu R$ 350,00"));

    // stock: two purchases (the one of another CFOP does not count), sales since the first
    auto& e = dm->Q(U("QPanEstoque"));
    ASSERT_EQ(e.RecordCount(), 1);   // filtered to the products above their need
    EXPECT_EQ(e.FieldByName(U("compras")).AsInteger(), 2);
    const double vendido = Valor(QStringLiteral(
        "select sum(pv.quantidade) from produtovenda pv join venda v using (codvenda) where pv.codproduto = 1"
        " and v.dataemisao between '2024-12-01' and '2025-03-31' and pv.datahoracancelamento is null"
        " and v.codvenda not in (%1,%2,%3,%4,%5,%6)")
                                     .arg(V::Cancelada).arg(V::Inutilizada).arg(V::CfopExcluido).arg(V::NfeSemTransmitir)
                                     .arg(V::CupomImportado).arg(V::NotaDebito));
    const double dias = QDate(2024, 12, 1).daysTo(QDate(2025, 3, 31)) + 1, necessidade = vendido / dias * (dias / 2);
    EXPECT_NEAR(e.FieldByName(U("necessidade")).AsFloat(), necessidade, 0.05);
    EXPECT_NEAR(e.FieldByName(U("sobra")).AsFloat(), 80 - necessidade, 0.05);
    EXPECT_EQ(e.FieldByName(U("dura")).AsString(),
              FormatFloat(U("0.0"), std::round(100 / necessidade * 10) / 10) + U(" compras"));
    p.Areas.SetRecNo(6);
    EXPECT_EQ(p.Areas.FieldByName(U("status")).AsString(), U("Risco"));
    EXPECT_TRUE(p.InfoEstoque.contains(U(" parados em 1 produto · ")));
    EXPECT_FALSE(p.InfoAreas.isEmpty());
    EXPECT_FALSE(p.Saude.Valor.isEmpty());
}

} // namespace
} // namespace mesalto::bi
