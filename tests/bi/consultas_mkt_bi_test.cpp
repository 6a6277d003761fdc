// The marketing page's queries over small fixtures placed on the edges of
// their windows, each figure against the test's own count or a hand figure.
// The seeded month ends on 31/03/2025; the ticket and product cases look at
// July 2025, where the seed has no sale.
#include "fixture_bi.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ConsultasMktBI : public FixtureBI {
protected:
    // An NFC-e of the day for a customer (null: none) and a value; status "Autorizada" unless given.
    void Venda(int cod, QDate dia, QVariant cliente, double valor, const char* status = "Autorizada") {
        conn().executar(QStringLiteral("insert into venda (codvenda, dataemisao, horasaida, codmodeloserie, dfe_status,"
                                       " codcfop, codcaixa, codoperador, codcliente, valortotalnf,"
                                       " descontoacrescimoproduto, descontoitens, acrescimoitens, codformapagamento)"
                                       " values (:c, :d, '12:00:00', 1, :s, 1, 1, 1, :cl, :v, 0, 0, 0, 1)"),
                        {{U("c"), cod}, {U("d"), dia}, {U("s"), U(status)}, {U("cl"), cliente}, {U("v"), valor}});
    }
    void Item(int venda, int produto, double valor) {
        conn().executar(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valortotal,"
                                       " descontoitem, acrescimoitem) values (:v, :p, 1, :t, 0, 0)"),
                        {{U("v"), venda}, {U("p"), produto}, {U("t"), valor}});
    }
    bool Linha(dados::ConjuntoDados& q, const char* campo, const QVariant& v) { return q.Locate(U(campo), v); }
    double F(dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsFloat(); }
    QString S(dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsString(); }
    QDate D(dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).AsDate(); }
    bool Nulo(dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(U(campo)).IsNull(); }
};

// Customers of every profile, the ones that never count, the mobile test and
// missing data; the period ends on 31/03/2025 (90 days from 01/01, 12 months
// from 01/04/2024, 30 days from 02/03).
TEST_F(ConsultasMktBI, ClientesPerfisIdentificacaoECelular) {
    Sql("insert into emitente (cnpjcpf) values ('12.345.678/0001-90');"
        "insert into configuracao (clientepadraobalcao) select 508 where not exists (select 1 from configuracao);"
        "update configuracao set clientepadraobalcao = 508;"
        "insert into configuracao2 (app_codcliente_padrao) select 513 where not exists (select 1 from configuracao2);"
        "update configuracao2 set app_codcliente_padrao = 513;"
        "insert into cliente (codcliente, razaosocialnome, celular, telefone, bairro, nascimento, inativo, cnpjcpf) values"
        " (501, 'ANA FIEL', '(11)98765-4321', null, 'Centro', null, false, null),"
        " (502, 'BRUNO OCASIONAL', '1133334444', '11 91234-5678 ', 'São José', null, false, null),"
        " (503, 'CARLA NOVA', null, null, null, null, false, null),"
        " (504, 'DIEGO RISCO', '(21)99999-0000', null, 'centro ', null, false, null),"
        " (505, 'EVA AFASTADA', '9 8888 7777', null, 'Jardim', '1990-04-10', false, null),"
        " (506, 'FABIO SEM COMPRAS', null, null, 'Centro', '1980-04-05', false, null),"
        " (507, 'CONSUMIDOR FINAL', '11988887777', null, null, '1970-04-05', false, null),"
        " (508, 'BALCAO', null, null, null, null, false, null),"
        " (509, 'FILIAL DA LOJA LTDA', null, null, null, null, false, '12.345.678/0002-99'),"
        " (510, null, null, null, '  ', null, false, null),"
        " (511, 'IGOR INATIVO', null, null, null, '1985-04-01', true, null),"
        " (512, 'JULIA MAIO', null, null, null, '1985-05-02', false, null),"
        " (513, 'APP PADRAO', null, null, null, null, false, null),"
        " (514, 'KARINA TRINTA DIAS', null, null, null, '2000-04-30', false, null)");
    int cod = 5000;
    auto compras = [&](int cliente, std::initializer_list<QDate> dias, double valor = 50) {
        for (const QDate& d : dias)
            Venda(++cod, d, cliente, valor);
    };
    compras(501, {QDate(2024, 6, 1), QDate(2025, 1, 10), QDate(2025, 1, 25), QDate(2025, 2, 10), QDate(2025, 2, 25),
                  QDate(2025, 3, 10), QDate(2025, 3, 25)});
    compras(502, {QDate(2024, 12, 1), QDate(2025, 2, 15), QDate(2025, 3, 20)});
    Venda(++cod, QDate(2025, 3, 25), 502, 50, "Cancelada");   // never a visit
    compras(503, {QDate(2025, 3, 15), QDate(2025, 3, 28)});
    compras(504, {QDate(2025, 1, 3), QDate(2025, 1, 10), QDate(2025, 1, 17), QDate(2025, 1, 24), QDate(2025, 1, 31)});
    compras(504, {QDate(2025, 1, 31)}, 30);                  // the same day: one visit more in value only
    compras(505, {QDate(2024, 10, 1), QDate(2024, 12, 15)});
    compras(506, {QDate(2023, 5, 5)});
    for (int c : {507, 508, 509, 513})
        compras(c, {QDate(2025, 3, 20)});
    compras(510, {QDate(2024, 5, 5), QDate(2025, 3, 20)});

    auto& q = Abrir("QMktClientes");
    QList<int> codigos;
    for (q.First(); !q.Eof(); q.Next())
        codigos << int(q.FieldByName(U("codcliente")).AsInteger());
    // by 90-day value, ties by code; walk-ins, the default customers, the
    // store's own branch, an inactive and a far birthday stay out
    EXPECT_EQ(codigos, (QList<int>{501, 504, 502, 503, 510, 505, 506, 514}));

    struct Caso {
        int cliente;
        const char *perfil, *celular, *bairro;
        int cor, visitas90, visitasAno, vip, semCelular;
        double valor90, valorMes, diasSem, ritmo;
    };
    const Caso casos[] = {
        // 350 over (297 + 1) / 30 months; rhythm 297 days over 6 intervals
        {501, "Fiel", "(11)98765-4321", "CENTRO", 5209390, 6, 7, 1, 0, 300, 35.23, 6, 49.5},
        // a landline in celular, a mobile in telefone: the telefone
        {502, "Ocasional", "11 91234-5678", "SAO JOSE", 12416770, 2, 3, 1, 0, 100, 150 / (110 / 30.0), 11, 54.5},
        {503, "Novo", "", "SEM BAIRRO", 8096000, 2, 2, 1, 1, 100, 100, 3, 13},
        // weekly, now 59 days away (over twice the rhythm, not yet 60)
        {504, "Em risco", "(21)99999-0000", "CENTRO", 23480, 5, 5, 1, 0, 280, 280, 59, 7},
        {505, "Afastado", "9 8888 7777", "JARDIM", 2960803, 0, 2, 0, 0, 0, 100 / (76 / 30.0), 106, 75},
        {510, "Ocasional", "", "SEM BAIRRO", 12416770, 1, 2, 1, 1, 50, 100 / (320 / 30.0), 11, 319},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        ASSERT_TRUE(Linha(q, "codcliente", c.cliente));
        EXPECT_EQ(S(q, "perfil"), U(c.perfil));
        EXPECT_EQ(S(q, "celular"), U(c.celular));
        EXPECT_EQ(S(q, "bairro"), U(c.bairro));
        EXPECT_EQ(F(q, "cor_perfil"), c.cor);
        EXPECT_EQ(F(q, "visitas_90"), c.visitas90);
        EXPECT_EQ(F(q, "visitas_ano"), c.visitasAno);
        EXPECT_EQ(F(q, "vip"), c.vip);
        EXPECT_EQ(F(q, "sem_celular"), c.semCelular);
        EXPECT_DOUBLE_EQ(F(q, "valor_90"), c.valor90);
        EXPECT_NEAR(F(q, "valor_mes"), c.valorMes, 0.006);   // two decimals
        EXPECT_EQ(F(q, "dias_sem"), c.diasSem);
        EXPECT_DOUBLE_EQ(F(q, "ritmo"), c.ritmo);
        EXPECT_EQ(F(q, "aniv"), c.cliente == 505 ? 1 : 0);
    }
    ASSERT_TRUE(Linha(q, "codcliente", 501));
    EXPECT_EQ(D(q, "primeira"), QDate(2024, 6, 1));
    EXPECT_EQ(D(q, "ultima"), QDate(2025, 3, 25));
    EXPECT_TRUE(Nulo(q, "proximo_aniv"));
    EXPECT_EQ(S(q, "aniversario"), QString());
    ASSERT_TRUE(Linha(q, "codcliente", 503));
    EXPECT_EQ(D(q, "primeira"), QDate(2025, 3, 15));   // the first sale ever falls in the 30 days
    ASSERT_TRUE(Linha(q, "codcliente", 510));
    EXPECT_EQ(S(q, "nome"), U("CLIENTE 510"));
    ASSERT_TRUE(Linha(q, "codcliente", 505));
    EXPECT_EQ(D(q, "proximo_aniv"), QDate(2025, 4, 10));
    EXPECT_EQ(F(q, "dias_aniv"), 10);
    EXPECT_EQ(S(q, "aniversario"), U("10/04 · 35 anos"));
    // only a birthday links this one: no profile of the five, no value
    ASSERT_TRUE(Linha(q, "codcliente", 506));
    EXPECT_EQ(S(q, "perfil"), U("Sem compras"));
    EXPECT_EQ(F(q, "cor_perfil"), 8285533);
    EXPECT_EQ(F(q, "aniv"), 1);
    EXPECT_EQ(F(q, "valor_mes"), 0);
    EXPECT_TRUE(Nulo(q, "primeira"));
    EXPECT_TRUE(Nulo(q, "ritmo"));
    EXPECT_EQ(S(q, "aniversario"), U("05/04 · 45 anos"));
    ASSERT_TRUE(Linha(q, "codcliente", 514));   // exactly 30 days ahead still counts
    EXPECT_EQ(F(q, "dias_aniv"), 30);
    EXPECT_EQ(F(q, "aniv"), 1);
    // the test's own count of the customers bought in 12 months
    EXPECT_EQ(Valor(U("select count(distinct codcliente) from venda where codcliente in (501, 502, 503, 504, 505, 510)"
                      " and dataemisao between '2024-04-01' and '2025-03-31' and dfe_status = 'Autorizada'")),
              6);
}

// A birthday on 29/02 falls on 28/02 in other years; the query runs on any birth date.
TEST_F(ConsultasMktBI, AniversarioEm29DeFevereiro) {
    Sql("insert into cliente (codcliente, razaosocialnome, nascimento) values (520, 'BISSEXTO', '2000-02-29'),"
        " (521, 'DO FUTURO', '2030-03-10'), (522, 'MUITO ANTIGO', '1800-03-05')");
    Periodo(QDate(2025, 2, 1), QDate(2025, 2, 28));
    auto& q = Abrir("QMktClientes");
    ASSERT_TRUE(Linha(q, "codcliente", 520));
    EXPECT_EQ(D(q, "proximo_aniv"), QDate(2025, 2, 28));
    EXPECT_EQ(F(q, "dias_aniv"), 0);
    EXPECT_EQ(S(q, "aniversario"), U("28/02 · 25 anos"));
    // a birth date after the period or 225 years ago: the day, without an age
    ASSERT_TRUE(Linha(q, "codcliente", 521));
    EXPECT_EQ(S(q, "aniversario"), U("10/03"));
    ASSERT_TRUE(Linha(q, "codcliente", 522));
    EXPECT_EQ(S(q, "aniversario"), U("05/03"));
}

// Equal 90-day values share a rank, so two customers tied at tenth place are both VIPs.
TEST_F(ConsultasMktBI, VipComEmpateNoDecimoLugar) {
    Sql("insert into cliente (codcliente, razaosocialnome) select 600 + g, 'CLIENTE VIP ' || g"
        " from generate_series(1, 12) g");
    const double valores[] = {120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 30, 20};
    for (int i = 0; i < 12; ++i)
        Venda(6000 + i, QDate(2025, 3, 1 + i), 601 + i, valores[i]);
    auto& q = Abrir("QMktClientes");
    int vips = 0;
    for (q.First(); !q.Eof(); q.Next())
        vips += F(q, "vip") == 1;
    EXPECT_EQ(vips, 11);
    ASSERT_TRUE(Linha(q, "codcliente", 611));
    EXPECT_EQ(F(q, "vip"), 1);
    ASSERT_TRUE(Linha(q, "codcliente", 612));
    EXPECT_EQ(F(q, "vip"), 0);
}

// Coupons of July 2025 on every band edge: 14 coupons, R$ 1.120,00, so the
// average is R$ 80,00 and the target the smallest step from R$ 96,00: R$ 100.
TEST_F(ConsultasMktBI, TicketFaixasEAlvo) {
    Sql("insert into emitente (cnpjcpf) values ('12345678000190');"
        "insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (501, 'ANA', null),"
        " (507, 'CONSUMIDOR', null), (509, 'FILIAL', '12.345.678/0002-99')");
    Periodo(QDate(2025, 7, 1), QDate(2025, 7, 31));
    const double valores[] = {9.99, 10, 19.99, 20, 29.99, 30, 45, 55, 65, 90, 120, 180, 200, 245.03};
    for (int i = 0; i < 14; ++i)
        Venda(7000 + i, QDate(2025, 7, 2 + i * 2), i == 0 || i == 13 ? QVariant(501) : i == 9 ? QVariant(507) : QVariant(),
              valores[i]);
    Venda(7100, QDate(2025, 7, 10), 509, 77);       // the store's own branch: out altogether
    Venda(7101, QDate(2025, 7, 1), 501, 40);        // the 30 days before
    Venda(7102, QDate(2025, 7, 20), QVariant(), 0);  // no value
    Venda(7103, QDate(2025, 6, 1), QVariant(), 500); // before both windows
    auto& q = Abrir("QMktTicket");
    ASSERT_EQ(q.RecordCount(), 11);
    q.First();
    EXPECT_EQ(F(q, "cupons_30"), 14);
    EXPECT_DOUBLE_EQ(F(q, "valor_30"), 1120);
    EXPECT_EQ(F(q, "cupons_cliente_30"), 2);
    EXPECT_DOUBLE_EQ(F(q, "valor_cliente_30"), 255.02);
    EXPECT_EQ(F(q, "cupons_ant"), 1);
    EXPECT_DOUBLE_EQ(F(q, "valor_ant"), 40);
    struct Faixa {
        const char* faixa;
        int cupons;
        double pct, ticket, pctCliente;
        const char* situacao;
    };
    const Faixa faixas[11] = {
        {"até R$ 10", 1, 7.1, 9.99, 100, ""},      {"R$ 10 a 20", 2, 14.3, 15, 0, ""},
        {"R$ 20 a 30", 2, 14.3, 25, 0, ""},        {"R$ 30 a 40", 1, 7.1, 30, 0, ""},
        {"R$ 40 a 50", 1, 7.1, 45, 0, ""},         {"R$ 50 a 60", 1, 7.1, 55, 0, ""},
        {"R$ 60 a 80", 1, 7.1, 65, 0, ""},         {"R$ 80 a 100", 1, 7.1, 90, 0, "Perto do valor"},
        {"R$ 100 a 150", 1, 7.1, 120, 0, "Já chega"}, {"R$ 150 a 200", 1, 7.1, 180, 0, "Já chega"},
        {"R$ 200 ou mais", 2, 14.3, 222.52, 50, "Já chega"},
    };
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(F(q, "ordem"), i);
        EXPECT_EQ(S(q, "faixa"), U(faixas[i].faixa));
        EXPECT_EQ(F(q, "cupons"), faixas[i].cupons);
        EXPECT_DOUBLE_EQ(F(q, "pct"), faixas[i].pct);
        EXPECT_DOUBLE_EQ(F(q, "ticket"), faixas[i].ticket);
        EXPECT_DOUBLE_EQ(F(q, "pct_cliente"), faixas[i].pctCliente);
        EXPECT_EQ(S(q, "situacao"), U(faixas[i].situacao));
        EXPECT_EQ(F(q, "perto"), i == 7 ? 1 : 0);
        EXPECT_EQ(F(q, "alvo"), 100);
    }

    // no coupon at all: eleven empty bands and the smallest target
    Periodo(QDate(2026, 1, 1), QDate(2026, 1, 31));
    auto& v = Abrir("QMktTicket");
    ASSERT_EQ(v.RecordCount(), 11);
    v.First();
    EXPECT_EQ(F(v, "cupons_30"), 0);
    EXPECT_EQ(F(v, "alvo"), 30);
    EXPECT_EQ(F(v, "pct"), 0);
}

// Five coupons of July: a consumption group is dropped, the rest ranked by
// coupons, the margin after the real cost.
TEST_F(ConsultasMktBI, ProdutosQueTrazemGente) {
    Sql("insert into grupo (codgrupo, nomegrupo) values (10, 'PADARIA'), (11, 'MATERIAL DE CONSUMO');"
        "insert into produto (codproduto, descricao, codgrupo, custoreal, preco) values"
        " (40, 'PAO FRANCES', 10, 7, 12), (41, 'LEITE', 10, 8.5, 10), (42, 'SACOLA', 11, 0.1, 0),"
        " (43, 'CAFE', 10, 9.5, 10)");
    Periodo(QDate(2025, 7, 1), QDate(2025, 7, 31));
    const QList<QList<int>> cupons = {{40, 41}, {40}, {40, 42}, {41, 43}, {42}};
    for (int i = 0; i < cupons.size(); ++i) {
        Venda(7200 + i, QDate(2025, 7, 20), QVariant(), 10.0 * cupons[i].size());
        for (int p : cupons[i])
            Item(7200 + i, p, 10);
    }
    Venda(7300, QDate(2025, 7, 1), QVariant(), 10);   // the day before the 30 days
    Item(7300, 43, 10);
    auto& q = Abrir("QMktProdutos");
    ASSERT_EQ(q.RecordCount(), 3);
    struct Produto {
        int cod, cupons;
        double pct, barra, margem;
        const char* chip;
        int cor, encarte;
        const char* oferta;
    };
    const Produto produtos[3] = {{40, 3, 60, 100, 30, "30%", 5209390, 1, "Cabe oferta"},
                                 {41, 2, 40, 66.67, 15, "15%", 23480, 0, "Margem curta"},
                                 {43, 1, 20, 33.33, 5, "5%", 2960803, 0, "Margem curta"}};
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i);
        const Produto& p = produtos[i];
        EXPECT_EQ(F(q, "codproduto"), p.cod);
        EXPECT_EQ(F(q, "cupons"), p.cupons);
        EXPECT_DOUBLE_EQ(F(q, "pct"), p.pct);
        EXPECT_DOUBLE_EQ(F(q, "barra"), p.barra);
        EXPECT_DOUBLE_EQ(F(q, "margem"), p.margem);
        EXPECT_EQ(S(q, "margem_chip"), U(p.chip));
        EXPECT_EQ(F(q, "cor_margem"), p.cor);
        EXPECT_EQ(F(q, "encarte"), p.encarte);
        EXPECT_EQ(S(q, "oferta"), U(p.oferta));
        EXPECT_EQ(F(q, "cupons_total"), 5);
        EXPECT_EQ(F(q, "cupons_encarte"), 3);   // the coupons holding the bread
        EXPECT_EQ(S(q, "grupo"), U("PADARIA"));
    }
    q.First();
    EXPECT_DOUBLE_EQ(F(q, "preco"), 12);
    EXPECT_DOUBLE_EQ(F(q, "valor"), 30);
}

// The week of last year's Easter (31/03/2024) against the 8 weeks before it.
TEST_F(ConsultasMktBI, GruposQueSubiramNaSemanaDaData) {
    Sql("insert into grupo (codgrupo, nomegrupo) values (11, 'MATERIAL DE CONSUMO');"
        "insert into produto (codproduto, descricao, codgrupo) values (42, 'SACOLA', 11)");
    struct Linha {
        QDate dia;
        int produto;
        double valor;
    };
    const Linha linhas[] = {
        {{2024, 3, 25}, 2, 400},  {{2024, 2, 15}, 2, 800},   // bar: 400 against 100 a week
        {{2024, 3, 31}, 4, 600},  {{2024, 1, 29}, 4, 1600},  // desserts: 600 against 200, on both edges
        {{2024, 3, 28}, 1, 350},  {{2024, 2, 16}, 1, 2400},  // kitchen: 350 against 300, below 1.25 times
        {{2024, 3, 28}, 42, 1000}, {{2024, 2, 16}, 42, 100}, // consumption: never
        {{2024, 1, 28}, 2, 5000},                            // a day before the 63 days
    };
    int cod = 7400;
    for (const Linha& l : linhas) {
        Venda(++cod, l.dia, QVariant(), l.valor);
        Item(cod, l.produto, l.valor);
    }
    dm->FDataComemorativa = QDate(2024, 3, 31);
    auto& q = Abrir("QMktData");
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(S(q, "grupo"), U("SOBREMESAS E DOCES DA CASA ESPECIAIS"));
    EXPECT_EQ(S(q, "grupo_chip"), U("SOBREMESAS E DOCES DA…"));
    EXPECT_DOUBLE_EQ(F(q, "semana"), 600);
    EXPECT_DOUBLE_EQ(F(q, "media"), 200);
    EXPECT_DOUBLE_EQ(F(q, "variacao"), 200);
    EXPECT_DOUBLE_EQ(F(q, "diferenca"), 400);
    q.Next();
    EXPECT_EQ(S(q, "grupo"), U("BAR"));
    EXPECT_DOUBLE_EQ(F(q, "variacao"), 300);
    EXPECT_DOUBLE_EQ(F(q, "diferenca"), 300);
}

// Restaurant customers who stopped or come weekly, and the deliveries by
// neighbourhood in the 90 days up to 31/03/2025.
TEST_F(ConsultasMktBI, RestauranteClientesEBairros) {
    Sql("insert into cliente (codcliente, razaosocialnome, celular, telefone, bairro) values"
        " (701, 'RITA DO RESTAURANTE', '11 97777-6666', null, 'vila nova'),"
        " (702, 'SAULO SUMIU', null, '1133332222', null),"
        " (703, 'TANIA DUAS VEZES', null, null, null), (704, 'CONSUMIDOR', null, null, null),"
        // walk-ins by name: they count in the neighbourhoods, never as customers who stopped
        " (711, 'CONSUMIDOR A', null, null, 'Centro'), (712, 'CONSUMIDOR B', null, null, 'Jardim América'),"
        " (713, 'CONSUMIDOR C', null, null, 'Vila Nova'), (714, 'CONSUMIDOR D', null, null, 'centro');"
        "insert into pedido (codpedido, codcliente, fechado, cancelado, valortotalnf, valortotalgeral, dataemisao) values"
        " (801, 701, true, false, 80, 0, '2025-03-05'), (802, 701, true, false, 80, 0, '2025-03-12'),"
        " (803, 701, true, false, 80, 0, '2025-03-19'), (804, 701, false, false, 0, 80, '2025-03-26'),"
        " (805, 701, true, true, 999, 0, '2025-03-27'),"
        " (806, 703, true, false, 50, 0, '2025-03-10'), (807, 703, true, false, 50, 0, '2025-03-11'),"
        " (808, 704, true, false, 50, 0, '2025-03-10'), (809, 704, true, false, 50, 0, '2025-03-11'),"
        " (810, 704, true, false, 50, 0, '2025-03-12'), (811, 704, true, false, 50, 0, '2025-03-13');"
        "insert into entrega (codentrega, tipo, status, taxatotalgeral, taxaentrega, codcliente, datahorasolicitacao,"
        " ficha) values"
        " (901, 'ENTREGA', 'FECHADA', 60, 5, 701, '2025-03-28 19:00', false),"
        " (902, 'ENTREGA', 'FECHADA', 100, 5, 702, '2024-12-02 10:00', false),"
        " (903, 'ENTREGA', 'FECHADA', 100, 5, 702, '2025-01-15 20:00', false),"
        " (904, 'ENTREGA', 'FECHADA', 100, 5, 702, '2025-02-20 20:00', false),"
        " (905, 'ENTREGA', 'FECHADA', 100, 5, 702, '2024-12-01 23:00', false),"
        // out of the neighbourhoods: cancelled, a token, the counter, the day before the 90
        " (906, 'ENTREGA', 'CANCELADA', 50, 5, 711, '2025-03-01 12:00', false),"
        " (907, 'ENTREGA', 'FECHADA', 50, 5, 711, '2025-03-01 12:00', true),"
        " (908, 'BALCAO', 'FECHADA', 50, 0, 711, '2025-03-01 12:00', false),"
        " (909, 'ENTREGA', 'FECHADA', 50, 5, 711, '2024-12-31 23:00', false)");
    // Centro 7 + 5 (two spellings), Jardim América 10, Vila Nova 8 (one with no
    // status yet) + Rita's, no customer 5 + Saulo's two
    Sql("insert into entrega (tipo, status, taxatotalgeral, taxaentrega, codcliente, datahorasolicitacao)"
        " select 'ENTREGA', 'FECHADA', 50, 5, c, timestamp '2025-01-01 12:00' + g * interval '1 day' from"
        " (select 711 as c, generate_series(1, 7) as g union all select 714, generate_series(1, 5)"
        " union all select 712, generate_series(1, 10) union all select 713, generate_series(1, 7)"
        " union all select null, generate_series(1, 5)) x;"
        "insert into entrega (tipo, status, taxatotalgeral, taxaentrega, codcliente, datahorasolicitacao)"
        " values ('entrega ', null, 50, 5, 713, '2025-03-31 23:00')");
    f->FTemRestaurante = true;
    auto& c = Abrir("QMktRestClientes");
    ASSERT_EQ(c.RecordCount(), 2);
    c.First();   // by the monthly value: Rita's 380 in 30 days, Saulo's 300 over 3
    EXPECT_EQ(F(c, "codcliente"), 701);
    EXPECT_EQ(F(c, "fiel"), 1);
    EXPECT_EQ(F(c, "sumiu"), 0);
    EXPECT_EQ(F(c, "pedidos_30"), 5);
    EXPECT_DOUBLE_EQ(F(c, "valor_30"), 380);
    EXPECT_DOUBLE_EQ(F(c, "valor_mes"), 380);
    EXPECT_EQ(S(c, "canal"), U("Mesa"));
    EXPECT_EQ(F(c, "cor_canal"), 5209390);
    EXPECT_EQ(S(c, "bairro"), U("Vila Nova"));
    EXPECT_EQ(S(c, "celular"), U("11 97777-6666"));
    c.Next();
    EXPECT_EQ(F(c, "codcliente"), 702);
    EXPECT_EQ(F(c, "sumiu"), 1);
    EXPECT_EQ(F(c, "pedidos_antes"), 3);
    EXPECT_DOUBLE_EQ(F(c, "valor_mes"), 100);
    EXPECT_EQ(D(c, "ultimo"), QDate(2025, 2, 20));
    EXPECT_EQ(F(c, "dias_sem"), 39);
    EXPECT_EQ(S(c, "canal"), U("Entrega"));
    EXPECT_EQ(S(c, "celular"), U("1133332222"));   // no mobile test here
    EXPECT_EQ(S(c, "bairro"), QString());

    auto& b = Abrir("QMktRestBairros");
    const double total = Valor(U("select count(*) from entrega where upper(trim(tipo)) = 'ENTREGA' and ficha is not true"
                                 " and coalesce(status, '') <> 'CANCELADA'"
                                 " and datahorasolicitacao >= '2025-01-01' and datahorasolicitacao < '2025-04-01'"));
    ASSERT_EQ(total, 38);
    struct Bairro {
        const char* nome;
        int pedidos, clientes;
        double participacao, barra;
    };
    const Bairro bairros[4] = {{"Centro", 12, 2, 31.6, 100},
                               {"Jardim America", 10, 1, 26.3, 83.33},
                               {"Vila Nova", 9, 2, 23.7, 75},
                               {"Sem Bairro", 7, 1, 18.4, 0}};
    ASSERT_EQ(b.RecordCount(), 4);
    int i = 0;
    for (b.First(); !b.Eof(); b.Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(F(b, "posicao"), i + 1);
        EXPECT_EQ(S(b, "bairro"), U(bairros[i].nome));
        EXPECT_EQ(F(b, "pedidos"), bairros[i].pedidos);
        EXPECT_EQ(F(b, "clientes"), bairros[i].clientes);
        EXPECT_DOUBLE_EQ(F(b, "participacao"), bairros[i].participacao);
        EXPECT_DOUBLE_EQ(F(b, "barra"), bairros[i].barra);
    }
    b.First();
    EXPECT_DOUBLE_EQ(F(b, "ticket"), 50);
    EXPECT_DOUBLE_EQ(F(b, "taxa_media"), 5);
}

// Eight whole weeks up to Sunday 29/06/2025: Tuesdays weak, Saturdays strong.
TEST_F(ConsultasMktBI, RestauranteDiasDaSemana) {
    Sql("insert into pedido (codcliente, fechado, cancelado, valortotalnf, dataemisao)"
        " select null, true, false, case extract(isodow from d) when 2 then 50 when 6 then 200 else 100 end, d"
        " from generate_series(date '2025-05-05', date '2025-06-29', interval '1 day') d;"
        // two orders on one Monday count once as an open day; one before the 8 weeks never
        "insert into entrega (tipo, status, taxatotalgeral, codcliente, datahorasolicitacao) values"
        " ('ENTREGA', 'FECHADA', 0, null, '2025-05-05 20:00'), ('ENTREGA', 'FECHADA', 999, null, '2025-05-04 20:00')");
    Periodo(QDate(2025, 6, 1), QDate(2025, 6, 29));
    f->FTemRestaurante = true;
    auto& q = Abrir("QMktRestDias");
    ASSERT_EQ(q.RecordCount(), 7);
    const double media = 8 * 750 / 56.0;   // all value over the 56 open days
    struct Dia {
        const char* nome;
        double valorDia;
        const char* situacao;
        int cor;
    };
    const Dia dias[7] = {{"Segunda", 100, "Na média", 8285533}, {"Terça", 50, "Fraco", 23480},
                         {"Quarta", 100, "Na média", 8285533},  {"Quinta", 100, "Na média", 8285533},
                         {"Sexta", 100, "Na média", 8285533},   {"Sábado", 200, "Forte", 5209390},
                         {"Domingo", 100, "Na média", 8285533}};
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(F(q, "ordem"), i + 1);
        EXPECT_EQ(S(q, "dia"), U(dias[i].nome));
        EXPECT_EQ(F(q, "abertos"), 8);
        EXPECT_DOUBLE_EQ(F(q, "valor_dia"), dias[i].valorDia);
        EXPECT_DOUBLE_EQ(F(q, "media_dia"), 107.14);
        EXPECT_NEAR(F(q, "variacao"), (dias[i].valorDia - media) / media * 100, 0.05);
        EXPECT_EQ(S(q, "situacao"), U(dias[i].situacao));
        EXPECT_EQ(F(q, "cor_situacao"), dias[i].cor);
        EXPECT_EQ(F(q, "fraco"), i == 1 ? 1 : 0);
    }
    q.First();
    EXPECT_EQ(F(q, "pedidos"), 9);
    EXPECT_DOUBLE_EQ(F(q, "pedidos_dia"), 1.1);
    EXPECT_EQ(F(q, "mesas"), 8);
    EXPECT_EQ(F(q, "entregas"), 1);

    // only orders of no value: no average, so no weekday is weak
    Sql("insert into pedido (fechado, cancelado, valortotalnf, dataemisao) values (true, false, 0, '2026-01-06')");
    Periodo(QDate(2026, 1, 1), QDate(2026, 1, 31));
    auto& z = Abrir("QMktRestDias");
    ASSERT_EQ(z.RecordCount(), 1);
    EXPECT_EQ(F(z, "fraco"), 0);
    EXPECT_EQ(S(z, "situacao"), U("Na média"));
    EXPECT_EQ(F(z, "variacao"), 0);
}

} // namespace
} // namespace mesalto::bi
