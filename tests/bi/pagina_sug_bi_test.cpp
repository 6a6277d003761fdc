// The suggestions page over the seeded month: the rules' actions in
// catalogue order, the theme filter that survives a refresh, the detail
// grid's filter on its query and the side panels' texts.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

class PaginaSugBI : public FixtureBI {
protected:
    QList<int> Ordens() { return FixtureBI::Ordens(p.Acoes); }
    TPaginaSugestoesBI p;
};

TEST_F(PaginaSugBI, AcoesEmOrdemTemasEDetalhe) {
    // a product about to run out (Hoje), one standing still (Este mês) and
    // one that sells with no stock (Esta semana)
    teste::ExecutarBI(conn(), U(
        "update produto set quantidade = 5 where codproduto = 1;"
        "update produto set quantidade = -3 where codproduto = 2;"
        "insert into produto (codproduto, descricao, codgrupo, quantidade, custodecompra) values (30, 'VELA', 1, 10, 2)"));
    f->SetCarregador(pbSugestoes, [this](TMolduraBI& m) { p.PreencherSugestoes(m); });
    f->AbrirNaPagina(pbSugestoes);
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbSugestoes]);
    // the seeded month also has single-item coupons and a weak hour
    EXPECT_EQ(Ordens(), (QList<int>{0, 3, 4, 11, 13}));
    EXPECT_EQ(p.Falta.Valor, U("1 produto"));
    EXPECT_EQ(p.Parado.Valor, U("R$ 20"));
    EXPECT_EQ(p.UmItem.Valor, U("8,8%"));
    EXPECT_EQ(p.Promocoes.Sub, U("sem promoção"));
    EXPECT_EQ(p.Clientes.Valor, U("0"));
    EXPECT_EQ(p.RotulosTemas.first(), U("Todas 5"));
    EXPECT_EQ(p.RotulosTemas.value(1), U("Estoque 3"));
    EXPECT_EQ(p.RotulosTemas.size(), 7);
    EXPECT_EQ(p.Filtro.Info, U("5 ações · por prioridade"));
    EXPECT_EQ(p.InfoCesta, U("60 dias"));
    EXPECT_TRUE(p.DiasDoMes.startsWith(U("Nos 6 meses fechados, ")));
    EXPECT_EQ(p.ColunasAnoPassado, (QStringList{U("Mar/2024"), U("Abr/2024")}));

    // a theme without actions, then a refresh: the choice stays
    p.SelecionarTema(5);
    EXPECT_EQ(p.Acoes.RecordCount(), 0);
    EXPECT_EQ(p.Filtro.TextoVazio, U("Nenhuma sugestão neste tema"));
    f->Atualizar();
    EXPECT_EQ(p.Tema, 5);
    EXPECT_EQ(p.Acoes.RecordCount(), 0);
    p.SelecionarTema(1);
    EXPECT_EQ(Ordens(), (QList<int>{0, 3, 11}));
    p.SelecionarTema(0);
    EXPECT_EQ(p.Acoes.RecordCount(), 5);

    // "falta" then "parado": the same product query, other filter and order
    auto& q = dm->Q(U("QSugProdutos"));
    EXPECT_EQ(p.AbrirDetalhe(*f, 0).Grade, U("grSugDetProdutos"));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(U("codproduto")).AsInteger(), 1);
    p.AbrirDetalhe(*f, 11);
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(U("codproduto")).AsInteger(), 30);
    // the next fill starts from every product again
    f->Atualizar();
    EXPECT_GT(q.RecordCount(), 2);
}

TEST_F(PaginaSugBI, PeriodoVazio) {
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    p.PreencherSugestoes(*f);
    EXPECT_EQ(p.Acoes.RecordCount(), 0);
    EXPECT_EQ(p.Filtro.TextoVazio, U("Nenhuma sugestão até esta data"));
    EXPECT_EQ(p.Filtro.Info, U("0 ações · por prioridade"));
    EXPECT_EQ(p.Falta.Valor, U("0 produtos"));
    EXPECT_EQ(p.DiasDoMes, U("Nos 6 meses fechados, nenhum dia do mês vendeu 20% acima ou abaixo da média."));
}

} // namespace
} // namespace mesalto::bi
