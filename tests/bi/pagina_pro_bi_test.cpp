// The promotions page over the seeded month: which promotion a sale line
// counts for, the sums of each promotion and product against hand figures,
// the cards, the two top-10 charts and the products of the selected one.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
using V = teste::TVendasBI;

class PaginaProBI : public FixtureBI {
protected:
    void SetUp() override {
        FixtureBI::SetUp();
        f->SetCarregador(pbPromocoes, [this](TMolduraBI& m) { p.PreencherPromocoes(m); });
        f->AbrirNaPagina(pbPromocoes);
    }
    dados::Consulta& Q(const char* n) { return dm->Q(U(n)); }
    void Promocao(int cod, const char* descricao, const char* inicio, const char* fim, const char* status) {
        conn().executar(U("insert into promocao (codpromocao, descricao, datainicio, datafinal, status)"
                          " values (:c, :d, :i, :f, :s)"),
                        {{U("c"), cod}, {U("d"), descricao ? QVariant(U(descricao)) : QVariant()},
                         {U("i"), QDate::fromString(U(inicio), Qt::ISODate)},
                         {U("f"), QDate::fromString(U(fim), Qt::ISODate)},
                         {U("s"), status ? QVariant(QString::fromLatin1(status) == QLatin1String("t")) : QVariant()}});
    }
    void Produto(int promocao, int produto, double antigo, double promocional) {
        conn().executar(U("insert into promocaoproduto (codpromocao, codproduto, precoantigo, precopromocao)"
                          " values (:c, :p, :a, :n)"),
                        {{U("c"), promocao}, {U("p"), produto}, {U("a"), antigo}, {U("n"), promocional}});
    }
    void Linha(int venda, int produto, double quantidade, double unitario) {
        conn().executar(U("insert into produtovenda (codvenda, codproduto, quantidade, valortotal, valorunitario)"
                          " values (:v, :p, :q, :t, :u)"),
                        {{U("v"), venda}, {U("p"), produto}, {U("q"), quantidade}, {U("t"), quantidade * unitario},
                         {U("u"), unitario}});
    }
    // The row of QPromoItens of that promotion and product (the page's filter off).
    double Item(int promocao, int produto, const char* campo) {
        auto& q = Q("QPromoItens");
        TMolduraBI::FiltrarEOrdenar(q, QString(), QString());
        EXPECT_TRUE(q.Locate(U("codpromocao;codproduto"), QVariantList{promocao, produto}))
            << promocao << "/" << produto;
        return q.FieldByName(U(campo)).AsFloat();
    }
    TPaginaPromocoesBI p;
};

// Each case has products of its own, so its line meets only its promotions.
struct CasoLinha {
    const char* nome;
    int produto;
    struct Promo {
        int cod;
        const char* inicio;
        const char* fim;
        double antigo, promocional;
    };
    std::vector<Promo> promocoes;
    int venda;
    double unitario;
    int esperada;   // the promotion that gets the line; 0: none
};

TEST_F(PaginaProBI, CadaLinhaContaParaUmaPromocaoSo) {
    const int dia10 = V::VendaDoDia(10), dia12 = V::VendaDoDia(12);
    const std::vector<CasoLinha> casos = {
        {"o preço promocional mais perto do cobrado", 51,
         {{511, "2025-03-01", "2025-03-31", 10, 8}, {512, "2025-03-01", "2025-03-31", 10, 6}}, dia10, 6.5, 512},
        {"empate: a que começou depois, mesmo de código menor", 52,
         {{522, "2025-03-01", "2025-03-31", 10, 8}, {521, "2025-03-05", "2025-03-31", 10, 7}}, dia10, 7.5, 521},
        {"empate no início: o maior código", 53,
         {{531, "2025-03-05", "2025-03-31", 10, 8}, {532, "2025-03-05", "2025-03-31", 10, 7}}, dia10, 7.5, 532},
        {"0,01 abaixo do normal é promoção", 54, {{541, "2025-03-01", "2025-03-31", 10, 8}}, dia10, 9.99, 541},
        {"menos de 0,01 abaixo do normal não é", 55, {{551, "2025-03-01", "2025-03-31", 10, 8}}, dia10, 9.995, 0},
        {"no preço normal não é", 56, {{561, "2025-03-01", "2025-03-31", 10, 8}}, dia10, 10, 0},
        {"acima do preço normal não é", 57, {{571, "2025-03-01", "2025-03-31", 10, 8}}, dia10, 11, 0},
        {"fora das datas da promoção", 58, {{581, "2025-03-15", "2025-03-31", 10, 8}}, dia10, 8, 0},
        {"promoção que termina antes de começar", 59, {{591, "2025-03-20", "2025-03-05", 10, 8}}, dia12, 8, 0},
        {"venda cancelada", 60, {{601, "2025-03-01", "2025-03-31", 10, 8}}, V::Cancelada, 8, 0},
        {"na promoção mas antes do período", 61, {{611, "2025-02-01", "2025-03-31", 10, 8}}, 200, 8, 0},
        {"cupom que uma NF-e já contou", 62, {{621, "2025-03-01", "2025-03-31", 10, 8}}, V::CupomImportado, 8, 0},
        {"NF-e sem transmitir", 63, {{631, "2025-03-01", "2025-03-31", 10, 8}}, V::NfeSemTransmitir, 8, 0},
    };
    for (const CasoLinha& c : casos) {
        conn().executar(U("insert into produto (codproduto, descricao, custoreal) values (:p, :d, 1)"),
                        {{U("p"), c.produto}, {U("d"), U(c.nome).left(40)}});
        for (const auto& pr : c.promocoes) {
            Promocao(pr.cod, c.nome, pr.inicio, pr.fim, "t");
            Produto(pr.cod, c.produto, pr.antigo, pr.promocional);
        }
        Linha(c.venda, c.produto, 1, c.unitario);
    }
    // a product registered twice in one promotion: one row, the larger prices
    Produto(511, 51, 12, 9);
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbPromocoes]);
    for (const CasoLinha& c : casos)
        for (const auto& pr : c.promocoes) {
            const double esperado = pr.cod == c.esperada ? 1 : 0;
            EXPECT_EQ(Item(pr.cod, c.produto, "quantidade"), esperado) << c.nome << " / " << pr.cod;
            EXPECT_EQ(Item(pr.cod, c.produto, "faturamento"), esperado * c.unitario) << c.nome << " / " << pr.cod;
        }
    EXPECT_EQ(Item(511, 51, "preco_antigo"), 12);
    EXPECT_EQ(Item(511, 51, "preco_promocao"), 9);
    EXPECT_EQ(Item(511, 51, "desconto_pct"), 25);
    EXPECT_EQ(Q("QPromoItens").RecordCount(), 16);   // the page's own filter was lifted above
    // the line went to 512 measured against its own normal price
    EXPECT_EQ(Item(512, 51, "faturamento_normal"), 10);
    EXPECT_EQ(Item(512, 51, "desconto"), 3.5);

    // every promotion that overlaps March is listed, the backwards one too,
    // newest start first, then the higher code; those without lines show zeros
    auto& pr = Q("QPromocoes");
    QList<int> ordem;
    for (pr.First(); !pr.Eof(); pr.Next())
        ordem << int(pr.FieldByName(U("codpromocao")).AsInteger());
    EXPECT_EQ(ordem, (QList<int>{591, 581, 532, 531, 521, 631, 621, 601, 571, 561, 551, 541, 522, 512, 511, 611}));
    ASSERT_TRUE(pr.Locate(U("codpromocao"), 591));
    EXPECT_EQ(pr.FieldByName(U("detalhe")).AsString(), U("20/03 a 05/03 · 1 produto"));
    EXPECT_EQ(pr.FieldByName(U("rotulo")).AsString(), U("20/03"));
    for (const char* campo : {"cupons", "quantidade", "faturamento", "faturamento_normal", "desconto", "custo", "lucro",
                              "margem"})
        EXPECT_EQ(pr.FieldByName(U(campo)).AsFloat(), 0) << campo;
    ASSERT_TRUE(pr.Locate(U("codpromocao"), 511));
    EXPECT_EQ(pr.FieldByName(U("produtos")).AsInteger(), 1);
    EXPECT_EQ(pr.FieldByName(U("quantidade")).AsFloat(), 0);
}

TEST_F(PaginaProBI, SomasCardsGraficosEProdutosDaSelecionada) {
    // Over the seeded lines (no unit price stored: the total over the quantity).
    Promocao(1, "Pizza da quinzena", "2025-03-01", "2025-03-15", "t");
    Produto(1, 1, 55, 50);
    Promocao(2, "Sucos", "2025-03-10", "2025-03-31", "f");
    Produto(2, 2, 9, 8);
    Promocao(3, nullptr, "2025-03-25", "2025-04-10", nullptr);   // no sale yet
    Produto(3, 4, 12, 9);
    Produto(3, 3, 10, 8);
    Produto(3, 999, 5, 4);   // a product gone from the register
    conn().executar(U("update produto set descricao = null where codproduto = 4"));
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbPromocoes]);

    // Hand figures. Pizza: days 1-15 one at 50 (cost 20) and the transmitted
    // NF-e of day 9 two at 50; the cancelled sale, the voided one, the
    // untransmitted NF-e and the coupon inside an NF-e stay out. Juices:
    // days 10-31 two at 8 (cost 3); the billed sale of day 11 at 9 is the
    // normal price.
    const char* campos[] = {"cupons", "quantidade", "faturamento", "faturamento_normal", "desconto", "custo", "lucro",
                            "margem", "cor"};
    const struct {
        int codigo;
        const char *situacao, *detalhe;
        double valores[9];
    } esperadas[] = {
        {1, "Ativa", "01/03 a 15/03 · 1 produto", {16, 17, 850, 935, 85, 340, 510, 60, 5209390}},
        {2, "Encerrada", "10/03 a 31/03 · 1 produto", {22, 44, 352, 396, 44, 132, 220, 62.5, 5387551}},
    };
    auto& q = Q("QPromocoes");
    for (const auto& e : esperadas) {
        ASSERT_TRUE(q.Locate(U("codpromocao"), e.codigo));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(q.FieldByName(U(campos[i])).AsFloat(), e.valores[i]) << e.codigo << " " << campos[i];
        EXPECT_EQ(q.FieldByName(U("situacao")).AsString(), U(e.situacao));
        EXPECT_EQ(q.FieldByName(U("detalhe")).AsString(), U(e.detalhe));
    }
    ASSERT_TRUE(q.Locate(U("codpromocao"), 3));
    EXPECT_EQ(q.FieldByName(U("descricao")).AsString(), U("PROMOÇÃO 3"));
    EXPECT_EQ(q.FieldByName(U("situacao")).AsString(), U("A iniciar"));
    EXPECT_EQ(q.FieldByName(U("cor")).AsInteger(), 12416770);
    EXPECT_EQ(q.FieldByName(U("detalhe")).AsString(), U("25/03 a 10/04 · 3 produtos"));
    EXPECT_EQ(q.FieldByName(U("lucro")).AsFloat(), 0);

    // the totals against the test's own sums: sales 2.279,00; items 2.291,00 with profit 1.412,00
    EXPECT_EQ(p.Vendido.Valor, U("R$ 1.202,00"));
    EXPECT_EQ(p.Vendido.Badge, (TBadgeBI{U("52,7%"), TCorBI::TextoMuted}));
    EXPECT_EQ(p.Vendido.Sub, U("das vendas do período"));
    EXPECT_EQ(p.Normal.Valor, U("R$ 1.331,00"));
    EXPECT_FALSE(p.Normal.TemBadge);
    EXPECT_EQ(p.Desconto.Valor, U("R$ 129,00"));
    EXPECT_EQ(p.Desconto.Badge, (TBadgeBI{U("9,7%"), TCorBI::Alerta}));
    EXPECT_EQ(p.Lucro.Valor, U("R$ 730,00"));
    EXPECT_EQ(p.Lucro.Badge, (TBadgeBI{U("60,73%"), TCorBI::Alerta}));   // the store earns 61,63 %
    EXPECT_EQ(p.Lucro.Sub, U("margem (loja: 61,63%)"));
    EXPECT_EQ(p.Qtd.Valor, U("3"));
    EXPECT_EQ(p.Qtd.Sub, U("1 encerrada · 1 ativa · 1 a iniciar"));

    // largest first; the one without sales still has its bar of height 0
    auto rotulos = [](const QVector<TPontoBI>& v) {
        QStringList l;
        for (const TPontoBI& x : v)
            l << x.Rotulo + U("=") + QString::number(x.Valor);
        return l;
    };
    EXPECT_EQ(rotulos(p.PontosLucro), (QStringList{U("01/03=510"), U("10/03=220"), U("25/03=0")}));
    EXPECT_EQ(rotulos(p.PontosItens), (QStringList{U("10/03=44"), U("01/03=17"), U("25/03=0")}));
    EXPECT_EQ(p.FCodigosLucro, (QVector<int>{1, 2, 3}));
    EXPECT_EQ(p.FCodigosItens, (QVector<int>{2, 1, 3}));

    // the first row (newest start) is shown and its bars stand out
    auto& itens = Q("QPromoItens");
    EXPECT_EQ(p.CodigoMostrado, 3);
    EXPECT_EQ(p.TituloProdutos, U("Produtos · PROMOÇÃO 3"));
    EXPECT_EQ(p.InfoProdutos, U("3 produtos"));
    ASSERT_EQ(itens.RecordCount(), 3);
    QStringList produtos;
    for (itens.First(); !itens.Eof(); itens.Next())
        produtos << itens.FieldByName(U("descricao")).AsString() + U(" | ") +
                        itens.FieldByName(U("detalhe_grupo")).AsString() + U(" | ") +
                        itens.FieldByName(U("detalhe_setor")).AsString();
    EXPECT_EQ(produtos, (QStringList{U("AGUA | sem grupo · desc. 20,0% | sem setor · desc. 20,0%"),
                                     U("PRODUTO 4 | sobremesas e doces da casa especiais · desc. 25,0% | salão · desc. 25,0%"),
                                     U("PRODUTO 999 | sem grupo · desc. 20,0% | sem setor · desc. 20,0%")}));
    EXPECT_EQ(p.PontosLucro[2].Cor, -1);
    EXPECT_EQ(p.PontosLucro[2].CorSemantica, TCorBI::Acento);
    EXPECT_EQ(p.PontosLucro[0].Cor, TPaginaPromocoesBI::CorNeutra);

    // moving the grid's cursor shows that promotion's products and bars
    ASSERT_TRUE(q.Locate(U("codpromocao"), 2));
    EXPECT_TRUE(p.QPromocoesAfterScroll(*f));
    EXPECT_EQ(p.TituloProdutos, U("Produtos · Sucos"));
    EXPECT_EQ(p.InfoProdutos, U("1 produto"));
    ASSERT_EQ(itens.RecordCount(), 1);
    EXPECT_EQ(itens.FieldByName(U("detalhe_grupo")).AsString(), U("bar · desc. 11,1%"));
    EXPECT_EQ(itens.FieldByName(U("detalhe_setor")).AsString(), U("sem setor · desc. 11,1%"));
    EXPECT_EQ(itens.FieldByName(U("lucro")).AsFloat(), 220);
    EXPECT_EQ(p.PontosLucro[1].Cor, -1);
    EXPECT_EQ(p.PontosItens[0].Cor, -1);
    EXPECT_EQ(p.PontosLucro[2].Cor, TPaginaPromocoesBI::CorNeutra);
    // ...but not while the page walks its rows
    p.FPercorrendoPromocoes = true;
    ASSERT_TRUE(q.Locate(U("codpromocao"), 1));
    EXPECT_FALSE(p.QPromocoesAfterScroll(*f));
    EXPECT_EQ(p.CodigoMostrado, 2);
    p.FPercorrendoPromocoes = false;

    // by sector the products' subtitle is the sector's
    EXPECT_EQ(TPaginaPromocoesBI::CampoDetalheDosItens(*f), U("detalhe_grupo"));
    f->selClassificacaoMudou(1);
    EXPECT_EQ(TPaginaPromocoesBI::CampoDetalheDosItens(*f), U("detalhe_setor"));
}

TEST_F(PaginaProBI, OnzePromocoesDaoDezMaioresDiferentesEmCadaGrafico) {
    // promotion k sells k items for (12 - k) x 10 reais of profit: the most
    // profitable sells the fewest
    for (int k = 1; k <= 11; ++k) {
        conn().executar(U("insert into produto (codproduto, descricao, custoreal) values (:p, 'P', 0)"),
                        {{U("p"), 70 + k}});
        Promocao(k, "P", "2025-03-01", "2025-03-31", "t");
        Produto(k, 70 + k, 500, 1);
        Linha(V::VendaDoDia(k), 70 + k, k, (12 - k) * 10.0 / k);
    }
    f->Atualizar();
    ASSERT_EQ(p.FCodigosLucro.size(), 10);
    ASSERT_EQ(p.FCodigosItens.size(), 10);
    EXPECT_FALSE(p.FCodigosLucro.contains(11));
    EXPECT_EQ(p.FCodigosLucro.front(), 1);
    EXPECT_FALSE(p.FCodigosItens.contains(1));
    EXPECT_EQ(p.FCodigosItens.front(), 11);
    EXPECT_EQ(p.PontosLucro.front().Valor, 110);

    // 11 has no profit bar: every profit bar neutral, its item bar in the accent
    auto& q = Q("QPromocoes");
    ASSERT_TRUE(q.Locate(U("codpromocao"), 11));
    p.QPromocoesAfterScroll(*f);
    for (const TPontoBI& b : p.PontosLucro)
        EXPECT_EQ(b.Cor, TPaginaPromocoesBI::CorNeutra);
    EXPECT_EQ(p.PontosItens.front().Cor, -1);
    ASSERT_TRUE(q.Locate(U("codpromocao"), 1));
    p.QPromocoesAfterScroll(*f);
    for (const TPontoBI& b : p.PontosItens)
        EXPECT_EQ(b.Cor, TPaginaPromocoesBI::CorNeutra);
    EXPECT_EQ(p.PontosLucro.front().Cor, -1);
}

TEST_F(PaginaProBI, PeriodoSemPromocoes) {
    Promocao(1, "Antiga", "2024-01-01", "2024-01-31", "f");
    Produto(1, 1, 55, 50);
    Periodo(QDate(2030, 1, 1), QDate(2030, 1, 31));
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbPromocoes]);
    EXPECT_EQ(Q("QPromocoes").RecordCount(), 0);
    for (const TCardBI* c : {&p.Vendido, &p.Normal, &p.Desconto, &p.Lucro})
        EXPECT_EQ(c->Valor, U("R$ 0,00")) << c->Rotulo.toStdString();
    EXPECT_EQ(p.Vendido.Badge, (TBadgeBI{U("0,0%"), TCorBI::TextoMuted}));
    EXPECT_EQ(p.Desconto.Badge, (TBadgeBI{U("0,0%"), TCorBI::TextoMuted}));
    EXPECT_EQ(p.Lucro.Badge, (TBadgeBI{U("0,00%"), TCorBI::TextoMuted}));
    EXPECT_EQ(p.Lucro.Sub, U("margem (loja: 0,00%)"));
    EXPECT_EQ(p.Qtd.Valor, U("0"));
    EXPECT_EQ(p.Qtd.Sub, U("0 encerradas · 0 ativas"));
    EXPECT_TRUE(p.PontosLucro.isEmpty());
    EXPECT_TRUE(p.PontosItens.isEmpty());
    EXPECT_EQ(p.CodigoMostrado, -1);
    EXPECT_EQ(p.TituloProdutos, U("Produtos"));
    EXPECT_EQ(p.InfoProdutos, QString());
    EXPECT_EQ(Q("QPromoItens").RecordCount(), 0);
}

TEST(PromocoesBI, DezMaioresGuardamAOrdemDaGradeNosEmpates) {
    QVector<TBarraPromocao> barras;
    for (int k = 1; k <= 12; ++k)
        barras << TBarraPromocao{k, QString::number(k), k % 3 == 0 ? 50.0 : double(k)};
    QList<int> codigos;
    for (const TBarraPromocao& b : TPaginaPromocoesBI::DezMaiores(barras))
        codigos << b.Codigo;
    // 3, 6, 9 and 12 tie at 50 and keep the grid's order; 1 and 2 are cut
    EXPECT_EQ(codigos, (QList<int>{3, 6, 9, 12, 11, 10, 8, 7, 5, 4}));
    EXPECT_TRUE(TPaginaPromocoesBI::DezMaiores({}).isEmpty());
}

TEST(PromocoesBI, BadgeDoLucroBrutoAvisaQuandoALojaGanhaMais) {
    struct Caso {
        double lucro, faturamento, margemLoja;
        const char* texto;
        TCorBI cor;
    } casos[] = {
        {730, 1202, 61.63, "60,73%", TCorBI::Alerta},
        {60, 100, 59.99, "60,00%", TCorBI::Sucesso},
        {60, 100, 60.004, "60,00%", TCorBI::Sucesso},   // equal as shown
        {60, 100, 60.006, "60,00%", TCorBI::Alerta},    // 60,01 shown for the store
        {-10, 100, 5, "-10,00%", TCorBI::Alerta},
        {0, 0, 30, "0,00%", TCorBI::TextoMuted},
        {5, -1, 30, "0,00%", TCorBI::TextoMuted},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TPaginaPromocoesBI::BadgeDoLucro(c.lucro, c.faturamento, c.margemLoja),
                  (TBadgeBI{U(c.texto), c.cor}))
            << c.lucro << "/" << c.faturamento << " loja " << c.margemLoja;
}

} // namespace
} // namespace mesalto::bi
