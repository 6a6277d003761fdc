// The taxes page over the seeded month plus lines with chosen tax codes:
// codes by regime, classes, the cancelled line left out, cards and tabs.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

// Adds tax lines to one seeded sale and connects the page to the frame. Nothing is asserted on the
// state left by SetUp: each test calls Atualizar first, so it can still change the data
// beforehand.
class PaginaImpBI : public FixtureBI {
protected:
    void SetUp() override {
        FixtureBI::SetUp();
        const int v = V::VendaDoDia(5);
        // One line for each way a code can be stored: three digits, a leading origin digit, a
        // single digit and null. The last line has a cancellation time, and its 1,000 would stand
        // out in any sum that let it in.
        conn().executar(U("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, cst, cstpisvenda,"
                          " valorpis, valorcofins, datahoracancelamento) values"
                          " (:v, 2, 1, 10, '102', '1', 0.5, 1, null), (:v, 3, 1, 20, '060', '04', 0, 0, null),"
                          " (:v, 4, 1, 30, '0', null, 0, 0, null), (:v, 4, 1, 5, null, null, 0, 0, null),"
                          " (:v, 3, 1, 1000, '060', '04', 0, 0, '2025-03-05 12:00')"),
                        {{U("v"), v}});
        // The loader is registered before the page is opened, so that the frame has something to
        // call for it.
        f->SetCarregador(pbImpostos, [this](TMolduraBI& m) { p.Carregar(m); });
        f->AbrirNaPagina(pbImpostos);
    }
    dados::Consulta& Q(const char* n) { return dm->Q(U(n)); }
    // Leaves the query on the row found, and the tests read classe, valor and detalhe from that
    // row right afterwards. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    QString Nome(dados::ConjuntoDados& q, const char* codigo) {
        EXPECT_TRUE(q.Locate(U("codigo"), U(codigo))) << codigo;
        return q.FieldByName(U("nome")).AsString();
    }
    // Sums the rows the query shows at the moment, so an active filter narrows it, and it ends on
    // the first row: a position set by Nome is lost.
    double Soma(dados::ConjuntoDados& q, const char* campo) {
        double s = 0;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName(U(campo)).AsFloat();
        q.First();
        return s;
    }
    TPaginaImpostosBI p;
};

TEST_F(PaginaImpBI, CodigosClassesCardsEAbas) {
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbImpostos]);
    auto& icms = Q("QImpIcms");
    // outside the simplified regime a stored 102 is code 02, in no list
    EXPECT_EQ(Nome(icms, "02"), U("CST 02 · código 02"));
    // Class 4 takes both the code found in no list and, below, the line with no code.
    EXPECT_EQ(icms.FieldByName(U("classe")).AsInteger(), 4);
    // The stored 060 loses its first digit, while the single 0 further down is padded to 00.
    EXPECT_EQ(Nome(icms, "60"), U("CST 60 · cobrado antes por ST"));
    EXPECT_EQ(icms.FieldByName(U("classe")).AsInteger(), 2);
    // the cancelled line of 1.000,00 counts nowhere
    EXPECT_DOUBLE_EQ(icms.FieldByName(U("valor")).AsFloat(), 20);
    EXPECT_EQ(icms.FieldByName(U("detalhe")).AsString(), U("Substituição tributária · 1 produto"));
    EXPECT_EQ(Nome(icms, "?"), U("Sem CST na venda"));
    EXPECT_EQ(icms.FieldByName(U("classe")).AsInteger(), 4);
    EXPECT_EQ(Nome(icms, "00"), U("CST 00 · tributada integralmente"));
    // Only the start is compared, because the amount also depends on the seeded lines.
    EXPECT_TRUE(icms.FieldByName(U("detalhe")).AsString().startsWith(U("ICMS R$ ")));
    // every effective line once, against the test's own sum
    const double total = Valor(QStringLiteral(
        "select sum(pv.valortotal - coalesce(pv.desconto, 0) + coalesce(pv.acrescimo, 0)) from produtovenda pv"
        " join venda v using (codvenda) where v.dataemisao between '2025-03-01' and '2025-03-31'"
        " and pv.datahoracancelamento is null and v.codvenda not in (%1,%2,%3,%4,%5,%6,%7)")
                                   .arg(V::Cancelada).arg(V::Inutilizada).arg(V::CfopExcluido).arg(V::NfeSemTransmitir)
                                   .arg(V::CupomImportado).arg(V::FormaForaDoBi).arg(V::NotaDebito));
    // Each grouping must add up to the same net total, so a line dropped or counted twice in one
    // of them shows here. The sum leaves out cancelled lines and seven special seeded sales.
    EXPECT_NEAR(Soma(icms, "valor"), total, 0.005);
    EXPECT_NEAR(Soma(Q("QImpPis"), "valor"), total, 0.005);
    EXPECT_NEAR(Soma(Q("QImpProdutos"), "valor"), total, 0.005);
    auto& pis = Q("QImpPis");
    EXPECT_EQ(Nome(pis, "01"), U("CST 01 · alíquota básica"));
    // The detail adds both taxes of the line, 0.50 + 1.00.
    EXPECT_EQ(pis.FieldByName(U("detalhe")).AsString(), U("PIS/COFINS R$ 1,50 · 1 produto"));
    EXPECT_EQ(Nome(pis, "04"), U("CST 04 · monofásico"));
    EXPECT_EQ(pis.FieldByName(U("classe")).AsInteger(), 2);

    EXPECT_EQ(p.St.Valor, U("R$ 20,00"));
    EXPECT_EQ(p.St.Sub, U("1 produto"));
    EXPECT_EQ(p.St.Badge.CorFixa, 23480);
    EXPECT_EQ(p.SemPis.Sub, U("monofásico R$ 20"));
    // The card shows the value of the taxed sales, the line of 10, and leaves the tax itself to
    // InfoPis.
    EXPECT_EQ(p.Pis.Valor, U("R$ 10,00"));
    EXPECT_EQ(p.InfoPis, U("PIS R$ 0,50 · COFINS R$ 1,00"));
    EXPECT_EQ(p.BadgesAbas[2], U("1"));
    EXPECT_EQ(p.GradeInfo, U("pelo CST gravado em cada venda"));

    // a tab filters without running the query again, and survives a refresh
    auto& pr = Q("QImpProdutos");
    // Compared before a tab is chosen, since RecordCount follows the filter.
    EXPECT_EQ(p.BadgesAbas[0], FormatarInteiro(pr.RecordCount()));
    const qint64 antes = conn().contadorComandos();
    p.FiltrarProdutos(*f, 2);
    EXPECT_EQ(conn().contadorComandos(), antes);
    ASSERT_EQ(pr.RecordCount(), 1);
    EXPECT_EQ(pr.FieldByName(U("cst_icms")).AsString(), U("60"));
    f->Atualizar();
    // The refresh loads the products again, so the page has to apply the chosen tab once more to
    // still show one row.
    EXPECT_EQ(p.Aba, 2);
    EXPECT_EQ(pr.RecordCount(), 1);
}

TEST_F(PaginaImpBI, RegimeSimplesEPeriodoVazio) {
    // Inserted before the refresh, which is when the regime takes effect on the codes.
    conn().executar(U("insert into emitente (codregime) values (1)"));
    f->Atualizar();
    auto& icms = Q("QImpIcms");
    // The same stored 102 that was cut to 02 in the other test is kept whole under this regime and
    // gets a name and class 1.
    EXPECT_EQ(Nome(icms, "102"), U("CSOSN 102 · Simples sem crédito"));
    EXPECT_EQ(icms.FieldByName(U("classe")).AsInteger(), 1);
    // The regime does not turn every code into a CSOSN: 060 is still read as CST 60.
    EXPECT_EQ(Nome(icms, "60"), U("CST 60 · cobrado antes por ST"));

    // A month with no sales, where the percentages have a total of zero to divide by and must
    // still come out as 0,0%.
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    f->Atualizar();
    EXPECT_EQ(icms.RecordCount(), 0);
    EXPECT_EQ(p.Icms.Valor, U("R$ 0,00"));
    EXPECT_EQ(p.Icms.Badge.Texto, U("0,0%"));
    // No empty slice is made up for the chart when there are no rows.
    EXPECT_TRUE(p.FatiasIcms.Fatias.isEmpty());
    EXPECT_EQ(p.BadgesAbas[0], U("0"));
}

} // namespace
} // namespace mesalto::bi
