// The marketing rules over small row sets: texts, timings, colours, cards
// and the profile and neighbourhood tables.
#include "bi/acoes_mkt_bi.h"
#include "plataforma/dados/conjunto.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The rules write their actions to vt, and some also fill a second table, perfis or bairros, which
// the fixture does not prepare: the tests read it straight after the call that was given it.
class AcoesMktBI : public ::testing::Test {
protected:
    void SetUp() override { Limpar(); }
    // The second argument names the grouping column, so these tests read "canal" where the stock
    // rules have "tema".
    void Limpar() { CriarTabelaAcoes(vt, "canal"); }
    // Reports a missing action without failing the test, which lets tests assert absence. It also
    // moves the cursor to the row it finds, and Campo and Inteiro read from there.
    bool Tem(const char* acao) { return vt.Locate(QStringLiteral("acao"), U(acao)); }
    QString Campo(const char* acao, const char* campo) {
        EXPECT_TRUE(Tem(acao)) << acao;
        return vt.FieldByName(U(campo)).AsString();
    }
    int Inteiro(const char* acao, const char* campo) {
        EXPECT_TRUE(Tem(acao)) << acao;
        return vt.FieldByName(U(campo)).AsInteger();
    }
    static TClienteMkt Cli(const char* nome, const char* perfil, const char* celular = "") {
        TClienteMkt c;
        c.Nome = U(nome);
        c.Perfil = U(perfil);
        c.Celular = U(celular);
        return c;
    }
    // The day the rules count from. It fixes the texts below: the birthday window ends on 31/05,
    // 30 days later, and Mother's Day on 11/05 is 10 days away.
    const QDate d2{2025, 5, 1};
    dados::ConjuntoDados vt, perfis, bairros;
};

TEST_F(AcoesMktBI, CatalogoETempoPadrao) {
    // Without the two trailing arguments, the timing and its colour come from the catalogue entry,
    // here position 6, "vip".
    AcrescentarAcaoMkt(vt, 6, U("t"), U("p"), U("i"), U("l"), U("v"), 1);
    EXPECT_EQ(Campo("vip", "canal"), U("FIDELIDADE"));
    EXPECT_EQ(Campo("vip", "icone"), U("escudocheck"));
    EXPECT_EQ(Campo("vip", "quando"), U("Este mês"));
    EXPECT_EQ(Inteiro("vip", "cor_quando"), 7365724);
    // The trailing text and colour replace the catalogue's timing for this row, which a dated
    // campaign needs because its urgency changes from day to day. The channel colour still comes
    // from the catalogue.
    AcrescentarAcaoMkt(vt, 0, U("t"), U("p"), U("i"), U("l"), U("v"), 1, U("Amanhã"), 2960803);
    EXPECT_EQ(Campo("data", "quando"), U("Amanhã"));
    EXPECT_EQ(Inteiro("data", "cor_quando"), 2960803);
    EXPECT_EQ(Inteiro("data", "cor"), 8096000);
}

TEST_F(AcoesMktBI, DataComemorativa) {
    TDataComemorativa atual, anterior;
    // Fatal on purpose: the rest of the test uses the two dates this call fills in, the coming one
    // and that of the year before.
    ASSERT_TRUE(ProximaDataComemorativa(d2, 70, atual, anterior));   // Mother's Day 11/05/2025
    // found, but no group rose: the caption still names last year
    EXPECT_EQ(SugerirMktPelaData(d2, atual, anterior, {}, vt), U("Semana 2024 (R$)"));
    EXPECT_EQ(vt.RecordCount(), 0);
    // The extra sales add up to 600 + 400 + 900 + 100 + 50 = 2050. The sentence stops after the
    // first four groups in input order, so FRIOS is missing from it although its 30% is above the
    // 26% of PAES; it still counts in the sum.
    const QVector<TDataMkt> grupos{{U("BEBIDAS "), 35.2, 600}, {U("DOCES"), 80, 400}, {U("FLORES"), 150, 900},
                                   {U("PAES"), 26, 100}, {U("FRIOS"), 30, 50}};
    SugerirMktPelaData(d2, atual, anterior, grupos, vt);
    EXPECT_EQ(Campo("data", "titulo"), U("Preparar a campanha do Dia das Mães (11/05)"));
    EXPECT_EQ(Campo("data", "porque"), U("Na semana do Dia das Mães de 2024, venderam acima da média das 8 semanas "
                                         "antes: bebidas +35%, doces +80%, flores +150% e paes +26%."));
    EXPECT_EQ(Campo("data", "impacto"), U("+ R$ 2.050"));
    EXPECT_EQ(Campo("data", "legenda"), U("a mais na semana de 2024"));
    EXPECT_EQ(Campo("data", "quando"), U("Faltam 10 dias"));
    EXPECT_EQ(Inteiro("data", "cor_quando"), 2960803);
    struct Caso {
        QDate dia;
        const char* quando;
        int cor;
    };
    // The dates stay the same and just the day moves, to pin the edges of the timing colours.
    // 2960803 holds for 0 and 1 days, and for the 10 days above; 23480 for 15, 20 and 30 days;
    // 7365724 starts by day 31.
    for (const Caso& k : {Caso{{2025, 5, 11}, "É hoje", 2960803}, Caso{{2025, 5, 10}, "Amanhã", 2960803},
                          Caso{{2025, 4, 21}, "Faltam 20 dias", 23480}, Caso{{2025, 4, 11}, "Faltam 30 dias", 23480},
                          Caso{{2025, 4, 10}, "Faltam 31 dias", 7365724}, Caso{{2025, 4, 26}, "Faltam 15 dias", 23480}}) {
        Limpar();
        SugerirMktPelaData(k.dia, atual, anterior, grupos, vt);
        EXPECT_EQ(Campo("data", "quando"), U(k.quando)) << k.quando;
        EXPECT_EQ(Inteiro("data", "cor_quando"), k.cor) << k.quando;
    }
}

TEST_F(AcoesMktBI, ClientesCardsPerfisEAcoes) {
    TClienteMkt ana = Cli("ANA MARIA DE SOUZA", "Fiel", "11999990000");
    ana.Visitas90 = 8;
    ana.Valor90 = 900;
    ana.Vip = true;
    ana.Aniv = true;
    ana.DiasAniv = 2;
    ana.ProximoAniv = {2025, 5, 3};
    ana.ValorMes = 300;
    TClienteMkt bia = Cli("BIA COSTA", "Em risco");
    bia.Visitas90 = 1;
    bia.Valor90 = 100;
    bia.ValorMes = 120;
    bia.Ritmo = 12.5;
    bia.DiasSem = 40;
    bia.SemCelular = true;
    TClienteMkt caio = Cli("CAIO", "Novo", "11988887777");
    caio.Visitas90 = 2;
    caio.VisitasAno = 2;
    caio.Valor90 = 150;
    TClienteMkt duda = Cli("DUDA", "Afastado");
    duda.Aniv = true;
    duda.DiasAniv = 2;
    duda.ProximoAniv = {2025, 5, 3};
    // ANA, BIA and CAIO have visits in the 90 days and are the 3 active customers. Two of them
    // have a mobile number, so 2 / 3 = 66,7% and 1 is without. DUDA has no visits and counts just
    // for the birthday and the profile table.
    const TCardsClientesMkt k = SugerirMktPelosClientes(d2, {ana, bia, caio, duda, Cli("EVA", "Sem compras")}, vt, perfis);
    EXPECT_EQ(k.Ativos.Valor, U("3"));
    EXPECT_EQ(k.Ativos.Badge, (TBadgeBI{U("+1 novo"), TCorBI::Sucesso}));
    EXPECT_EQ(k.Aniversario.Valor, U("2"));
    EXPECT_EQ(k.Aniversario.Badge.Texto, U("1 com celular"));
    EXPECT_EQ(k.Aniversario.Sub, U("até 31/05"));
    EXPECT_EQ(k.Celular.Valor, U("66,7%"));
    EXPECT_EQ(k.Celular.Badge, (TBadgeBI{U("1 sem"), TCorBI::Alerta}));
    EXPECT_EQ(k.InfoPerfis, U("4 clientes em 12 meses"));   // "Sem compras" counts nowhere
    // There are five rows although the four counted customers carry four different profiles. The
    // share is taken over those four, so one customer at risk is 1 / 4 = 25%.
    ASSERT_EQ(perfis.RecordCount(), 5);
    ASSERT_TRUE(perfis.Locate(U("perfil"), U("Em risco")));
    EXPECT_EQ(perfis.FieldByName(U("clientes")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(perfis.FieldByName(U("participacao")).AsFloat(), 25);

    // the nearest birthday is also the largest buyer; two days ahead is "Hoje"
    EXPECT_EQ(Campo("aniversario", "porque"), U("O primeiro é Ana Maria, em 03/05, e compra R$ 300 por mês. 1 tem celular."));
    EXPECT_EQ(Campo("aniversario", "titulo"), U("Parabenizar 2 aniversariantes até 31/05"));
    EXPECT_EQ(Campo("aniversario", "impacto"), U("1 de 2"));
    EXPECT_EQ(Campo("aniversario", "quando"), U("Hoje"));
    // one customer at risk: the singular sentence
    EXPECT_EQ(Campo("risco", "porque"), U("Bia Costa vinha a cada 12,5 dias e está há 40 dias sem comprar. Ele não tem "
                                          "celular no cadastro."));
    EXPECT_EQ(Campo("risco", "titulo"), U("Chamar de volta 1 cliente que passou do ritmo"));
    // CAIO has 2 visits in the year, so beyond the first purchase there was a return, and he
    // counts under "já voltou".
    EXPECT_EQ(Campo("novos", "porque"), U("Fez a primeira compra nos últimos 30 dias: 1 já voltou. Ele tem celular."));
    EXPECT_EQ(Campo("novos", "titulo"), U("Dar as boas-vindas ao cliente novo"));
    // a single VIP leads
    EXPECT_EQ(Campo("vip", "titulo"), U("Cuidar do cliente que mais compra"));
    // The share is 900 out of 900 + 100 + 150 = 1150, which is 78%. The verb stays plural even
    // with one customer.
    EXPECT_EQ(Campo("vip", "porque"), U("Compraram R$ 900,00 nos 90 dias, 78% do que os clientes identificados "
                                        "compraram. Ana Maria lidera; ele tem celular."));
    EXPECT_EQ(Campo("contato", "titulo"), U("Completar o celular de 1 cliente ativo"));
    EXPECT_EQ(Campo("contato", "porque"), U("Compraram nos últimos 90 dias e não têm celular no cadastro: ficam de fora "
                                            "do aniversário, da chamada de volta e das ofertas por mensagem."));

    // several at risk: the range sentence, its smallest rhythm without "dias"
    Limpar();
    // The ranges run from the smallest to the largest value of the group: 7 to 15,5 days of
    // rhythm, 20 to 45 days away. LUCAS is named although he is the second row; he has the larger
    // monthly value. The impact adds 80 + 200 = 280.
    TClienteMkt r1 = Cli("JOSE", "Em risco", "11977776666"), r2 = Cli("LUCAS LIMA", "Em risco");
    r1.Ritmo = 7;
    r1.DiasSem = 20;
    r1.ValorMes = 80;
    r2.Ritmo = 15.5;
    r2.DiasSem = 45;
    r2.ValorMes = 200;
    TClienteMkt aniv2 = Cli("MARIA", "Fiel");
    aniv2.Aniv = true;
    aniv2.DiasAniv = 3;
    aniv2.ProximoAniv = {2025, 5, 4};
    // PEDRO buys the most but his birthday comes after MARIA's, which brings out the sentence that
    // names both.
    TClienteMkt aniv3 = Cli("PEDRO", "Fiel");
    aniv3.Aniv = true;
    aniv3.DiasAniv = 9;
    aniv3.ValorMes = 500;
    aniv3.ProximoAniv = {2025, 5, 10};
    const TCardsClientesMkt k2 = SugerirMktPelosClientes(d2, {r1, r2, aniv2, aniv3}, vt, perfis);
    EXPECT_EQ(Campo("risco", "porque"), U("Vinham a cada 7 a 15,5 dias e estão há 20 a 45 dias sem comprar; Lucas Lima "
                                          "vinha a cada 15,5 dias e não volta há 45 dias. 1 tem celular."));
    EXPECT_EQ(Campo("risco", "impacto"), U("R$ 280"));
    EXPECT_EQ(Campo("aniversario", "porque"), U("O primeiro é Maria, em 04/05; quem mais compra entre eles é Pedro "
                                                "(10/05), R$ 500 por mês. Nenhum tem celular no cadastro."));
    // The nearest birthday is 3 days away, one more than in the first half, and that turns "Hoje"
    // into "Esta semana".
    EXPECT_EQ(Campo("aniversario", "quando"), U("Esta semana"));
    EXPECT_EQ(k2.Ativos.Badge, (TBadgeBI{U("nenhum novo"), TCorBI::TextoMuted}));
    // None of these customers has visits in the 90 days, so there is no active base to divide by
    // and the card shows a dash.
    EXPECT_EQ(k2.Celular.Valor, U("—"));
    EXPECT_FALSE(Tem("vip"));
}

TEST_F(AcoesMktBI, ProdutosETicket) {
    EXPECT_EQ(SugerirMktPelosProdutos({}, vt), U("30 dias"));
    // The two percentages come from separate inputs: 41.2 is rounded for the sentence, while 600
    // out of 1200 makes the 50% of the impact. The coupon total in the returned caption needs at
    // least one row; without rows it is plain "30 dias".
    EXPECT_EQ(SugerirMktPelosProdutos({{U("PAO FRANCES"), 41.2, 35, 1200, 600, true}, {U("LEITE"), 30, 8, 1200, 600, false}},
                                      vt),
              U("30 dias · 1.200 cupons"));
    EXPECT_EQ(Campo("encarte", "titulo"), U("Pôr no encarte o produto que traz gente"));
    EXPECT_EQ(Campo("encarte", "porque"), U("PAO FRANCES aparece em 41% dos cupons dos 30 dias, com margem de 35%: dá "
                                            "para baixar o preço no anúncio sem vender no prejuízo."));
    EXPECT_EQ(Campo("encarte", "impacto"), U("50%"));
    EXPECT_EQ(Campo("encarte", "legenda"), U("dos cupons levam ele"));

    // 49,9 % of the coupons with customer asks for the CPF; 50,0 % does not
    auto faixas = [](double comCliente, bool perto) {
        TFaixaMkt f;
        f.Cupons30 = 1000;
        f.Valor30 = 40000;
        f.CuponsCliente30 = comCliente;
        f.ValorCliente30 = comCliente * 50;
        f.CuponsAnt = 900;
        f.ValorAnt = 32400;
        f.Alvo = 50;
        TFaixaMkt b = f;
        b.Perto = perto;
        b.Cupons = 120;
        b.Ticket = 44.5;
        b.Pct = 12;
        b.De = 40;
        return QVector<TFaixaMkt>{f, b};
    };
    // The ticket is 40000 / 1000 = 40, up from 32400 / 900 = 36, hence the success colour.
    // Identified coupons hold 499 × 50 = 24950, which leaves 15050 / 501 = 30,04 for the others,
    // and 50 / 30,04 gives 1,7×. The title rounds 49,9% to 50%, yet the rule still fires.
    TCardsTicketMkt k = SugerirMktPeloTicket(faixas(499, true), vt);
    EXPECT_EQ(k.Ticket.Valor, U("R$ 40,00"));
    EXPECT_EQ(k.Ticket.Badge.Cor, TCorBI::Sucesso);
    EXPECT_EQ(k.Cupons.Valor, U("49,9%"));
    EXPECT_EQ(k.Cupons.Badge, (TBadgeBI{U("ticket 1,7×"), TCorBI::Sucesso}));
    EXPECT_EQ(Campo("identificar", "titulo"), U("Pedir o CPF no caixa: só 50% dos cupons têm cliente"));
    EXPECT_EQ(Campo("identificar", "porque"),
              U("Quem se identifica gasta R$ 50,00 por cupom; o cupom sem cliente fica em R$ 30,04 (1,7×). Sem o "
                "cliente no cupom não há aniversário, ritmo de compra nem como chamar de volta."));
    EXPECT_EQ(Campo("ticket", "titulo"), U("Brinde nas compras a partir de R$ 50"));
    EXPECT_EQ(Campo("ticket", "porque"), U("O cupom médio dos 30 dias foi R$ 40,00, e 120 cupons (12,0%) pararam entre "
                                           "R$ 40 e R$ 50 — a um item do valor."));
    // The 120 coupons lack 50 − 44.50 = 5.50 each to reach the target, 660 in all; the 132 is a
    // fifth of that.
    EXPECT_EQ(Campo("ticket", "impacto"), U("+ R$ 132"));
    Limpar();
    // Exactly half identified and no band near the target: neither rule fires, which fixes the
    // limit at below 50%.
    SugerirMktPeloTicket(faixas(500, false), vt);
    EXPECT_EQ(vt.RecordCount(), 0);
    k = SugerirMktPeloTicket({}, vt);
    EXPECT_EQ(k.Ticket.Valor, U("—"));
    EXPECT_EQ(k.Cupons.Valor, U("—"));
    EXPECT_EQ(vt.RecordCount(), 0);
}

TEST_F(AcoesMktBI, Bairros) {
    auto c = [](const char* bairro, double valor, double visitas = 1) {
        TClienteMkt x;
        x.Bairro = U(bairro);
        x.Valor90 = valor;
        x.Visitas90 = visitas;
        return x;
    };
    // one named neighbourhood: the table is filled, no action
    SugerirMktPelosBairros({c("CENTRO", 300), c("SEM BAIRRO", 500), c("CENTRO", 100), c("VILA NOVA", 50, 0)}, vt, bairros);
    EXPECT_EQ(vt.RecordCount(), 0);
    ASSERT_EQ(bairros.RecordCount(), 2);
    bairros.First();
    EXPECT_EQ(bairros.FieldByName(U("bairro")).AsString(), U("SEM BAIRRO"));
    bairros.Next();
    EXPECT_EQ(bairros.FieldByName(U("clientes")).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(bairros.FieldByName(U("barra")).AsFloat(), 80);
    EXPECT_NEAR(bairros.FieldByName(U("participacao")).AsFloat(), 44.44, 0.01);

    // The three named make 500 + 300 + 60 = 860 of 1000, so 86%. "SEM BAIRRO" stays in the total
    // but is skipped in the ranking, though its 100 exceeds the 60 of VILA NOVA. ALTO is just
    // counted among the 4.
    SugerirMktPelosBairros({c("JARDIM DAS FLORES E PALMEIRAS", 500), c("CENTRO", 300), c("SEM BAIRRO", 100),
                            c("VILA NOVA", 60), c("ALTO", 40)},
                           vt, bairros);
    EXPECT_EQ(Campo("bairros", "titulo"), U("Distribuir o encarte em Jardim das Flores e Palmeiras, Centro e Vila Nova"));
    EXPECT_EQ(Campo("bairros", "porque"), U("Entre os clientes identificados dos 90 dias, 86% do valor vem desses "
                                            "bairros (Jardim das Flores e Palmeiras sozinho: 50%); são 4 bairros ao todo."));
    EXPECT_EQ(Campo("bairros", "impacto"), U("86%"));
    bairros.First();
    // The short label keeps 22 characters and adds the ellipsis; the title above uses the full
    // name.
    EXPECT_EQ(bairros.FieldByName(U("bairro_chip")).AsString(), U("JARDIM DAS FLORES E PA…"));
}

TEST_F(AcoesMktBI, Restaurante) {
    // Tuesday is the weakest day, 1200 − 800 = 400 below the average. Sunday, also flagged weak,
    // gets the extra clause; Monday at −16.7 gets none. The lost customers add 300 + 200 = 500,
    // and one has a phone. RUI and TATI both made 6 orders; RUI, with the larger value, is named.
    SugerirMktPeloRestaurante({{1, 1000, 1200, -16.7, false}, {2, 800, 1200, -33.3, true}, {7, 850, 1200, -29.2, true}},
                              {{U("JOAO PEDRO ALVES"), U("11999"), 2, 0, 300, true, false},
                               {U("LIA"), U(""), 1, 0, 200, true, false},
                               {U("RUI DA COSTA"), U(""), 6, 420, 420, false, true},
                               {U("TATI"), U(""), 6, 380, 380, false, true}},
                              {{U("Centro"), 20, 40}, {U("Sem Bairro"), 5, 10}, {U("Vila Nova"), 8, 16}, {U("Alto"), 4, 8}},
                              vt);
    EXPECT_EQ(Campo("rest_dias", "titulo"), U("Promoção de terça no restaurante"));
    EXPECT_EQ(Campo("rest_dias", "porque"),
              U("Nas últimas 8 semanas a terça faturou R$ 800,00 por dia aberto, 33% abaixo da média (R$ 1.200,00); "
                "domingo também fica 25% ou mais abaixo. Um prato do dia ou um combo nesse dia, avisado aos clientes "
                "do delivery, ocupa a cozinha."));
    EXPECT_EQ(Campo("rest_dias", "impacto"), U("R$ 400"));
    EXPECT_EQ(Campo("rest_sumiram", "porque"), U("Pediam 3 vezes ou mais nos 90 dias antes e não pediram nos últimos 30; "
                                                 "1 tem celular. Uma mensagem com um cupom de volta custa menos que um "
                                                 "cliente novo."));
    EXPECT_EQ(Campo("rest_sumiram", "impacto"), U("R$ 500"));
    EXPECT_EQ(Campo("rest_fieis", "porque"), U("Fizeram 4 pedidos ou mais nos últimos 30 dias; Rui da Costa fez 6. Um "
                                               "selo a cada 10 pedidos (ou a entrega grátis) segura quem já vem."));
    EXPECT_EQ(Campo("rest_fieis", "titulo"), U("Fidelidade para 2 clientes que pedem toda semana"));
    EXPECT_EQ(Campo("rest_bairros", "titulo"), U("Panfleto do delivery em Centro, Vila Nova e Alto"));
    // Adds the given shares of the three named neighbourhoods, 40 + 16 + 8 = 64. "Sem Bairro" is
    // left out here, and in the upper-case spelling below.
    EXPECT_EQ(Campo("rest_bairros", "impacto"), U("64%"));

    // two named neighbourhoods, or fewer than 30 deliveries: no leaflet
    for (const QVector<TRestBairroMkt>& b : {QVector<TRestBairroMkt>{{U("Centro"), 30, 60}, {U("SEM BAIRRO"), 20, 40}, {U("Alto"), 2, 4}},
                                             QVector<TRestBairroMkt>{{U("Centro"), 10, 40}, {U("Vila"), 10, 40}, {U("Alto"), 9, 20}}}) {
        // The call above left a "rest_bairros" row in the table, so without this the absence check
        // would fail.
        Limpar();
        SugerirMktPeloRestaurante({}, {}, b, vt);
        EXPECT_FALSE(Tem("rest_bairros"));
    }
}

} // namespace
} // namespace mesalto::bi
