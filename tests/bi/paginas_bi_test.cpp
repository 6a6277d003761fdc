// The six pages' figures over the seeded month, and over an empty period.
#include "bi/paginas_bi.h"
#include "plataforma/nucleo/relogio.h"
#include "fixture_bi.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Checks the cards, badges and captions of the counter sales, management, monthly, profitability,
// bills and cash pages, and how the frame behaves when a page's loader fails. Most tests build a
// page object and call its Carregar directly on the frame f; those about readiness or the waiting
// overlay register a loader and let f run it. The pages read whatever period the frame holds at
// that moment, so a test that calls Periodo must load again before reading. Extra rows are
// inserted ahead of the load that should see them.
QString U(const char* s) { return QString::fromUtf8(s); }

class PaginasBI : public FixtureBI {
protected:
};

TEST_F(PaginasBI, PdvDoMes) {
    TPaginaPdvBI p;
    f->SetCarregador(pbPdv, [&](TMolduraBI& m) { p.Carregar(m); });
    f->Atualizar();
    EXPECT_TRUE(f->FPaginaPronta[pbPdv]);
    EXPECT_EQ(p.Venda.Valor, U("R$ 2.279,00"));
    EXPECT_EQ(p.Venda.Badge.Texto, U("▲ 279,8%"));   // 2279 against February's 600
    EXPECT_EQ(p.Venda.Badge.Cor, TCorBI::Sucesso);
    EXPECT_EQ(p.Venda.Sub, U("vs fev/2025"));
    EXPECT_EQ(p.Cupons.Valor, U("34"));
    // 2279 over 34 coupons. The 11,7% rise corresponds to a February ticket of 60.
    EXPECT_EQ(p.Ticket.Valor, U("R$ 67,03"));
    EXPECT_EQ(p.Ticket.Badge.Texto, U("▲ 11,7%"));
    // Profit starts from 2291, the 2279 sold plus the 12 of discount. Unit cost is custoreal, or
    // custodecompra when that is null or zero, or else 0, and cancelled items cost nothing. In the
    // sale filter "and" binds before "or": ids below 9000 need the March date, while the three
    // listed ids enter regardless of date.
    const double lucro = Valor(U("select 2291 - sum(pv.quantidade * coalesce(nullif(p.custoreal, 0), p.custodecompra, 0)) "
                                 "from produtovenda pv join produto p using (codproduto) where pv.datahoracancelamento "
                                 "is null and pv.codvenda in (select codvenda from venda where dataemisao >= '2025-03-01' "
                                 "and codvenda < 9000 or codvenda in (9005, 9008, 9009))"));
    EXPECT_EQ(p.Lucro.Valor, FormatarReais(lucro));
    EXPECT_EQ(p.Lucro.Badge.Texto, FormatarPercentual(lucro / 2291 * 100, 2));
    EXPECT_EQ(p.Desconto.Valor, U("R$ 12,00"));
    // 12 over the 2291 before discount is 0,52%; over the net 2279 it would read 0,53%.
    EXPECT_EQ(p.Desconto.Badge.Texto, U("0,52%"));
    EXPECT_EQ(p.Desconto.Sub, U("acrésc. R$ 0,00"));
    EXPECT_EQ(p.InfoPagamentos, U("3 formas"));
    double fatias = 0;
    for (const auto& s : p.Pagamentos.Fatias)
        fatias += s.Valor;
    // The slices must add up to the net sale, so no payment is lost or counted twice.
    EXPECT_DOUBLE_EQ(fatias, 2279);
    EXPECT_EQ(p.InfoCaixas, U("2 pontos"));
    EXPECT_EQ(p.BadgesAbas[0], U("3"));
    EXPECT_EQ(p.BadgesAbas[3], QString());   // not loaded before its tab shows
    EXPECT_FALSE(p.InfoHorario.isEmpty());
    // the documents tab loads on demand, once
    p.AbaMudou(*f, 5);
    EXPECT_EQ(p.BadgesAbas[5], U("3"));
    EXPECT_FALSE(f->EsperaDePe());
}

TEST_F(PaginasBI, PdvSemVendas) {
    Periodo(QDate(2025, 6, 1), QDate(2025, 6, 30));
    TPaginaPdvBI p;
    p.Carregar(*f);
    EXPECT_EQ(p.Venda.Valor, U("R$ 0,00"));
    EXPECT_EQ(p.Venda.Badge.Texto, U("—"));
    EXPECT_EQ(p.Ticket.Badge.Texto, U("—"));
    // This badge is a margin and not a comparison, so with no sales it reads zero in a muted
    // colour where the others show a dash.
    EXPECT_EQ(p.Lucro.Badge.Texto, U("0,00%"));
    EXPECT_EQ(p.Lucro.Badge.Cor, TCorBI::TextoMuted);
    EXPECT_TRUE(p.InfoHorario.isEmpty());
    EXPECT_TRUE(p.Pagamentos.Fatias.isEmpty());
}

TEST_F(PaginasBI, Gerencial) {
    conn().executar(U("insert into compra (dataentrada, valortotalnf) values ('2025-03-02', 500), ('2025-02-10', 250)"));
    TPaginaGerencialBI g;
    g.Carregar(*f);
    EXPECT_EQ(g.Faturamento.Sub, U("34 vendas"));
    EXPECT_EQ(g.Compras.Valor, U("R$ 500,00"));
    EXPECT_EQ(g.Compras.Badge.Texto, U("▲ 100,0%"));
    EXPECT_EQ(g.Compras.Badge.Cor, TCorBI::TextoMuted);   // purchases are neither good nor bad
    EXPECT_EQ(g.Receber.Valor, U("R$ 90,00"));
    EXPECT_EQ(g.Dias.size(), 7);
    int acentos = 0;
    for (const auto& d : g.Dias)
        acentos += d.Cor == -1;
    // A single entry of the seven may carry the colour -1, which marks it out from the rest.
    EXPECT_EQ(acentos, 1);
    EXPECT_EQ(g.InfoGrupos, U("3 grupos"));
    EXPECT_TRUE(g.InfoAbc.startsWith(U("classe A = 2 produtos · ")));
    EXPECT_EQ(g.RodapeOperadores, U("Descontos no período: R$ 12,00 · R$ 12,00 de MARIA"));
    EXPECT_EQ(g.TituloGrupos, U("Faturamento por grupo"));
}

TEST_F(PaginasBI, FaturamentoEComprasSemMesesMostramTravessao) {
    TPaginaMensalBI fat(false);
    fat.Carregar(*f);
    // 2279 from March plus 600 from February, the months with sales in the twelve that end with
    // the period.
    EXPECT_EQ(fat.Total.Valor, U("R$ 2.879,00"));
    EXPECT_EQ(fat.Ultimo.Rotulo, U("MARÇO/2025"));
    EXPECT_EQ(fat.Ultimo.Sub, U("vs fevereiro"));
    EXPECT_EQ(fat.Melhor.Sub, U("mar/2025"));
    // Months without sales do not compete for the worst; otherwise an empty one would take
    // February's place.
    EXPECT_EQ(fat.PiorOuRelacao.Sub, U("fev/2025"));
    EXPECT_EQ(fat.InfoGrade, U("abr/2024 a mar/2025"));
    // one month rose: the count reads in the singular
    EXPECT_EQ(fat.InfoVariacao, U("1 subiu · 0 desceram"));
    // a refresh onto a window without months: no stale figures
    Periodo(QDate(2027, 1, 1), QDate(2027, 1, 31));
    // Reuses the same object on purpose, since a new one could not reveal texts left over from the
    // previous load.
    fat.Carregar(*f);
    EXPECT_EQ(fat.Melhor.Valor, U("—"));
    EXPECT_EQ(fat.PiorOuRelacao.Valor, U("—"));
    EXPECT_EQ(fat.Ultimo.Valor, U("—"));
    EXPECT_TRUE(fat.Melhor.Sub.isEmpty());
    EXPECT_TRUE(fat.InfoEvolucao.isEmpty());
    // The average falls to zero rather than to a dash, unlike the cards that need a month to point
    // at.
    EXPECT_EQ(fat.Media.Valor, U("R$ 0,00"));
    // The purchases page divides by the sales of the period's month, so March has to be restored
    // first. The January purchase counts in the notes but not in the 20,0%.
    Periodo(QDate(2025, 3, 1), QDate(2025, 3, 31));
    conn().executar(U("insert into compra (dataentrada, valortotalnf) values ('2025-03-02', 455.8), ('2025-01-10', 100)"));
    TPaginaMensalBI com(true);
    com.Carregar(*f);
    EXPECT_EQ(com.PiorOuRelacao.Valor, U("20,0%"));   // 455,80 of March's 2.279,00
    EXPECT_EQ(com.Total.Sub, U("2 notas de entrada"));
}

TEST_F(PaginasBI, LucratividadeUmPeriodo) {
    Periodo(QDate(2025, 3, 9), QDate(2025, 3, 9));
    TPaginaLucratividadeBI l;
    l.Carregar(*f);
    // A single day gives a single row, which is both best and worst and has no earlier one to
    // compare with.
    EXPECT_EQ(l.Melhor.Sub, l.Pior.Sub);
    EXPECT_EQ(l.Ultimo.Badge.Texto, U("—"));
    EXPECT_TRUE(l.Ultimo.Sub.isEmpty());
    EXPECT_EQ(l.Ultimo.Rotulo, U("DIA 09/03/2025"));
    Periodo(QDate(2025, 3, 1), QDate(2025, 4, 1));
    l.Carregar(*f);
    EXPECT_FALSE(l.PorDia);
    EXPECT_EQ(l.TituloGrade, U("Lucratividade mês a mês"));
    // The period reaches 1 April, but the last row is still March because a month without sales
    // adds none.
    EXPECT_EQ(l.Ultimo.Rotulo, U("MARÇO/2025"));
}

TEST_F(PaginasBI, ContasECaixa) {
    // Due dates are relative to the database's current_date, as bills are aged against today and
    // not against the page's period. The overdue 100 of 400 gives the 25,0%, and the other 300
    // falls due within the week.
    teste::ExecutarBI(conn(), U(
        "insert into fornecedor (codfornecedor, razaossocialnome) values (1, 'X');"
        "insert into contasapagar (codfornecedor, situacao, valorpago, valorresto, datavencimento) values "
        "(1, '0', 0, 100, current_date - 1), (1, '0', 0, 300, current_date + 2);"
        "insert into livrocaixa (codplanoconta, tipo, datalancamento, valor) values "
        "(null, 'S', '2025-03-02', 310), (null, 'E', '2025-03-02', 10)"));
    TPaginaContasBI pagar(false);
    pagar.Carregar(*f);
    EXPECT_EQ(pagar.Vencido.Badge.Texto, U("25,0%"));
    EXPECT_EQ(pagar.Vencido.Badge.Cor, TCorBI::Erro);
    EXPECT_EQ(pagar.Semana.Badge.Cor, TCorBI::Alerta);
    EXPECT_EQ(pagar.Depois.Badge.Texto, U("0,0%"));
    EXPECT_EQ(pagar.InfoParceiros, U("1 fornecedor"));
    EXPECT_EQ(pagar.Maiores.size(), 1);
    TPaginaContasBI receber(true);
    receber.Carregar(*f);
    EXPECT_EQ(receber.Aberto.Valor, U("R$ 90,00"));
    EXPECT_EQ(receber.InfoParceiros, U("1 cliente · o maior tem 100,0%"));
    TPaginaCaixaBI cx;
    cx.Carregar(*f);
    // 10 in minus 310 out.
    EXPECT_EQ(cx.Saldo.Valor, U("-R$ 300,00"));
    EXPECT_EQ(cx.Saldo.CorValor, TCorBI::Erro);
    // The daily average is of the outflows alone: 310 over the 31 days of March.
    EXPECT_EQ(cx.Dia.Valor, U("R$ 10,00"));
    EXPECT_EQ(cx.Dia.Sub, U("média em 31 dias"));
    EXPECT_EQ(cx.Maior.Sub, U("das saídas · plano de conta sem plano"));
}

TEST_F(PaginasBI, ConsultaQueFalhaDeixaAPaginaNaoPronta) {
    f->SetCarregador(pbCaixa, [](TMolduraBI& m) {
        // One query opens before the throw, so the page fails halfway and an open query alone must
        // not make it count as ready.
        m.AbrirConsulta(U("QCaixaPlanos"));
        throw std::runtime_error("falhou");
    });
    struct Espera : IEsperaBI {
        int mostrou = 0, escondeu = 0;
        void Mostrar(const QString&, const QString&, const QString&) override { ++mostrou; }
        void Esconder(const QString&) override { ++escondeu; }
    } espera;
    f->SetEspera(&espera);
    f->IndiceAtivo = pbCaixa;
    EXPECT_THROW(f->CarregarPagina(pbCaixa), std::runtime_error);
    EXPECT_FALSE(f->FPaginaPronta[pbCaixa]);
    EXPECT_FALSE(f->FAberta);
    EXPECT_EQ(f->lbAtualizado, U("Consultando..."));
    EXPECT_EQ(espera.mostrou, 1);
    // The overlay has to come down even though the exception leaves CarregarPagina; otherwise it
    // would cover the page for good.
    EXPECT_EQ(espera.escondeu, 1);
    // reselecting retries
    TPaginaCaixaBI cx;
    f->SetCarregador(pbCaixa, [&](TMolduraBI& m) { cx.Carregar(m); });
    f->menuSelecionar(pbCaixa);
    EXPECT_TRUE(f->FPaginaPronta[pbCaixa]);
    // a page whose queries are open shows no overlay
    f->FPaginaPronta[pbCaixa] = false;
    f->CarregarPagina(pbCaixa);
    // The failed load and the retry account for the two. The third load finds the queries already
    // open and adds none.
    EXPECT_EQ(espera.mostrou, 2);
}

TEST_F(PaginasBI, UsoEscondePedidosERestaurante) {
    f->Atualizar();
    // Menu visibility is read after a refresh. This test adds no table orders or deliveries, and
    // those two pages drop out of the menu while the cash page stays.
    EXPECT_FALSE(f->ItemVisivel[pbPedidos]);
    EXPECT_FALSE(f->ItemVisivel[pbRestaurante]);
    EXPECT_TRUE(f->ItemVisivel[pbCaixa]);
}

} // namespace
} // namespace mesalto::bi
