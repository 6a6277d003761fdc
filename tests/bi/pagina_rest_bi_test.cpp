// The restaurant page over a small floor, delivery and counter month placed
// on the edges that matter: cancelled tables, fichas and ingressos, the
// 360-minute cap, waiters, customers, tables, couriers and groups.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Seeds a small set of table orders, deliveries, counter orders and fichas, then checks what the
// restaurant page makes of it in cards, grids, tab texts and the hourly chart. SetUp inserts the
// rows and registers a loader that fills the page object p; a refresh through f runs that loader,
// and the tests then read p for texts and the named queries in dm for rows. Extra rows, another
// classification or another period therefore have to be in place before Atualizar. The expected
// figures are hand sums of the seeded rows, so changing one row moves totals, percentages and
// orderings in several tests at once. The last test stands apart and exercises two helpers over an
// in-memory dataset.
QString U(const char* s) { return QString::fromUtf8(s); }

// Holds the seed and the short accessors the tests share. GoogleTest builds a new fixture object
// for each test, so the selected tab and the card texts in p do not carry over.
class PaginaRestBI : public FixtureBI {
protected:
    void SetUp() override {
        FixtureBI::SetUp();
        // The first insert fires only when configuracao is empty, so the update after it has a row
        // to set in either case. Customer 904 thereby becomes the counter default that the
        // customer grid must leave out. Nulls and zeros in the later rows are deliberate: a null
        // numpessoas, an item with waiter 0, a product without name or group, and an order without
        // table, waiter or customer each drive a fallback asserted below.
        for (const char* sql : {
                 "insert into configuracao (clientepadraobalcao) select 904 where not exists (select 1 from configuracao)",
                 "update configuracao set clientepadraobalcao = 904",
                 "insert into setor (codsetor, setor) values (901, 'COZINHA'), (902, 'BAR')",
                 "insert into grupo (codgrupo, nomegrupo, codsetor) values"
                 " (901, 'PRATOS PRINCIPAIS DA CASA E DO CHEF', 901), (902, 'BEBIDAS', 902)",
                 "insert into produto (codproduto, descricao, codgrupo) values (901, 'FILE', 901), (902, 'SUCO', 902),"
                 " (903, null, null)",
                 "insert into vendedor (codvendedor, nome) values (901, 'JOAO PEREIRA LIMA'), (902, 'MARIA DA SILVA')",
                 "insert into mesa (codmesa, nome) values (901, '7'), (902, 'VARANDA')",
                 "insert into cliente (codcliente, razaosocialnome, bairro, celular, telefone) values"
                 " (901, 'ANA LUIZA COSTA', 'centro velho', null, '1133334444'), (902, 'CONSUMIDOR FINAL', null, null, null),"
                 " (903, 'BRUNO', null, '11999990000', null), (904, 'CLIENTE PADRAO', null, null, null)",
                 // tables: 60 and 30 min; one open; one of 420 min; one cancelled never closed; one closed
                 // then cancelled; one in the comparison period
                 "insert into pedido (codpedido, codmesa, codvendedor, codcliente, fechado, cancelado, valortotalnf,"
                 " valortotalgeral, numpessoas, valortotalcomissao, dataemisao, datahoraabertura, datahorafechamento) values"
                 " (901, 901, 901, 901, true, false, 100, 0, 2, 10, '2025-03-10', '2025-03-10 19:00', '2025-03-10 20:00'),"
                 " (902, 902, 902, 904, true, false, 200, 0, null, 0, '2025-03-11', '2025-03-11 20:10', '2025-03-11 20:40'),"
                 " (903, null, null, null, false, false, null, 50, 1, 0, '2025-03-12', '2025-03-12 20:00', null),"
                 " (904, 901, null, null, true, false, 70, 0, 1, 0, '2025-03-13', '2025-03-13 12:00', '2025-03-13 19:00'),"
                 " (905, 901, 901, null, false, true, null, 999, 1, 0, '2025-03-14', '2025-03-14 19:00', null),"
                 " (906, 902, 901, null, true, true, 80, 0, 1, 0, '2025-03-15', '2025-03-15 20:00', '2025-03-15 21:00'),"
                 " (907, 902, 901, null, true, false, 150, 0, 1, 0, '2025-02-20', '2025-02-20 19:00', '2025-02-20 20:00')",
                 "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao) values"
                 " (901, 901, 0, 2, 60, 'Válido'), (901, 902, 902, 1, 40, 'Válido'),"
                 " (902, 902, null, 3, 120, 'Válido'), (902, 901, null, 1, 30, 'Cancelado'),"
                 " (904, 903, null, 4, 70, null), (905, 901, 901, 5, 500, 'Válido')",
                 // delivery side: a delivery, a counter order, a ficha, a cancelled delivery, an ingresso and a
                 // delivery in the comparison period
                 "insert into entrega (codentrega, tipo, status, ficha, fichaapp, ingressoapp, taxatotalgeral, taxaentrega,"
                 " codcliente, codfuncionarioentrega, datahorasolicitacao, datahorafechamento) values"
                 " (911, 'ENTREGA', 'FECHADA', false, false, false, 60, 5, 902, null, '2025-03-10 19:30', '2025-03-10 20:10'),"
                 " (912, 'balcao', ' fechado ', false, false, false, 30, 0, 901, null, '2025-03-11 12:00', '2025-03-11 12:05'),"
                 " (913, 'ENTREGA', 'ABERTA', true, false, false, 20, 0, 903, null, '2025-03-12 13:00', null),"
                 " (914, 'ENTREGA', 'CANCELADA', false, false, false, 40, 0, null, null, '2025-03-16 10:00', '2025-03-16 10:30'),"
                 " (915, 'ENTREGA', 'FECHADA', false, false, false, 50, 0, null, null, '2025-02-10 19:00', '2025-02-10 19:40'),"
                 " (916, null, 'ABERTA', false, false, true, 10, 0, null, null, '2025-02-12 14:00', null)",
                 "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado) values"
                 " (911, 901, 1, 30, false), (911, 902, 1, 30, true), (912, 902, 2, 40, null), (913, 901, 1, 20, false)",
             })
            conn().executar(U(sql));
        // The loader writes into p, so its cards and texts are meaningful only after a refresh has
        // run it.
        f->SetCarregador(pbRestaurante, [this](TMolduraBI& m) { p.Carregar(m); });
        f->AbrirNaPagina(pbRestaurante);
    }
    dados::Consulta& Q(const char* n) { return dm->Q(U(n)); }
    QString S(dados::ConjuntoDados& q, const char* c) { return q.FieldByName(U(c)).AsString(); }
    double D(dados::ConjuntoDados& q, const char* c) { return q.FieldByName(U(c)).AsFloat(); }
    // Reads one column in the query's current order, which makes it a check of sorting as well as
    // of content.
    QStringList Coluna(dados::ConjuntoDados& q, const char* c) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << S(q, c);
        // Goes back to the first row, because callers read fields straight after this call and
        // expect the top row. Without it the cursor would stay past the end.
        q.First();
        return l;
    }
    TPaginaRestauranteBI p;
};

// Period figures come from March and the badges compare them with February, where the seed has a
// table of 150, a delivery of 50 and an ingresso of 10, 210 in all.
TEST_F(PaginaRestBI, CanaisCardsERodape) {
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbRestaurante]);
    auto& c = Q("QRestCanais");
    // the ingresso moved only in the comparison period: summed, then hidden by "qtd > 0"
    EXPECT_EQ(Coluna(c, "nome"), (QStringList{U("Mesas"), U("Entregas"), U("Balcão"), U("Fichas")}));
    ASSERT_TRUE(c.Locate(U("canal"), 1));
    // the table cancelled before closing counts nowhere; 420 minutes count in value, not in time
    EXPECT_EQ(c.FieldByName(U("qtd")).AsInteger(), 4);
    // 100 + 200 + 50 + 70. The open table has no valortotalnf, so its 50 comes from
    // valortotalgeral.
    EXPECT_DOUBLE_EQ(D(c, "valor"), 420);
    // Guests are 2, null, 1 and 1; the sum of 5 holds only if a null numpessoas counts as one
    // person.
    EXPECT_EQ(c.FieldByName(U("pessoas")).AsInteger(), 5);
    // Average of the 60 and 30 minute tables. The open table has no closing time and the 420
    // minute one is over the cap.
    EXPECT_EQ(c.FieldByName(U("minutos")).AsInteger(), 45);
    EXPECT_EQ(c.FieldByName(U("qtd_cancelados")).AsInteger(), 1);
    // Order 906, closed and then cancelled, is the one counted here. Order 905 was cancelled
    // without closing, so its 999 must not show up.
    EXPECT_DOUBLE_EQ(D(c, "valor_cancelados"), 80);
    EXPECT_EQ(c.FieldByName(U("em_andamento")).AsInteger(), 1);
    EXPECT_EQ(S(c, "detalhe"), U("4 mesas · tkt 105,00 · 45 min"));
    ASSERT_TRUE(c.Locate(U("canal"), 4));
    EXPECT_EQ(S(c, "detalhe"), U("1 pedido · tkt 20,00"));
    EXPECT_EQ(c.FieldByName(U("em_andamento")).AsInteger(), 0);   // a ficha is closed by its flag

    // 420 from tables, 60 from the delivery, 30 from the counter and 20 from the ficha. Against
    // 210 in February that is a rise of 152,4%.
    EXPECT_EQ(p.Total.Valor, U("R$ 530,00"));
    EXPECT_TRUE(p.Total.Badge.Texto.endsWith(U("152,4%"))) << p.Total.Badge.Texto.toStdString();
    EXPECT_EQ(p.Mesas.Valor, U("R$ 420,00"));
    EXPECT_EQ(p.Mesas.Sub, U("4 mesas"));
    EXPECT_TRUE(p.Mesas.Badge.Texto.endsWith(U("180,0%"))) << p.Mesas.Badge.Texto.toStdString();
    EXPECT_EQ(p.Entregas.Sub, U("1 pedido"));
    // fichas with the counter; the ingresso's comparison value counts against them
    EXPECT_EQ(p.Balcao.Valor, U("R$ 50,00"));
    EXPECT_EQ(p.Balcao.Sub, U("2 pedidos"));
    // 30 + 20 against the ingresso's 10 gives 400%. Were the ingresso dropped from the comparison,
    // this badge would have no base to divide by.
    EXPECT_TRUE(p.Balcao.Badge.Texto.endsWith(U("400,0%"))) << p.Balcao.Badge.Texto.toStdString();
    // 530 over 7 orders is 75,71. February had 210 over 3, a ticket of 70, hence the 8,2% below.
    EXPECT_EQ(p.Ticket.Valor, U("R$ 75,71"));
    EXPECT_TRUE(p.Ticket.Badge.Texto.endsWith(U("8,2%"))) << p.Ticket.Badge.Texto.toStdString();
    EXPECT_EQ(p.InfoCanais, U("serviço R$ 10,00 · taxas R$ 5,00"));
    // The two cancellations are table order 906 with 80 and delivery 914 with 40; the one in
    // progress is table order 903.
    EXPECT_EQ(p.Rodape, U("Cancelados: 2 atendimentos · R$ 120,00 · 1 em andamento"));
}

// A delivery never given a status is neither cancelled nor closed: it counts
// in its channel, as in progress, with its items and its courier.
TEST_F(PaginaRestBI, EntregaSemStatusContaEmAndamento) {
    // Must run before the refresh so the queries see it. The null status matters because an SQL
    // comparison with null is not true, and a plain "different from cancelled" test would drop the
    // row.
    conn().executar(U("insert into entrega (codentrega, tipo, status, taxatotalgeral, taxaentrega, datahorasolicitacao)"
                      " values (917, 'ENTREGA', null, 25, 3, '2025-03-18 19:00')"));
    conn().executar(U("insert into produtoentrega (codentrega, codproduto, quantidade, valortotal) values (917, 901, 2, 25)"));
    f->Atualizar();
    auto& c = Q("QRestCanais");
    ASSERT_TRUE(c.Locate(U("canal"), 2));
    EXPECT_EQ(c.FieldByName(U("qtd")).AsInteger(), 2);
    EXPECT_DOUBLE_EQ(D(c, "valor"), 85);
    EXPECT_DOUBLE_EQ(D(c, "taxa"), 8);
    EXPECT_EQ(c.FieldByName(U("em_andamento")).AsInteger(), 1);
    EXPECT_EQ(c.FieldByName(U("qtd_cancelados")).AsInteger(), 1);   // only the one cancelled
    EXPECT_EQ(p.Entregas.Valor, U("R$ 85,00"));
    // Open table 903 and the new delivery make the two in progress.
    EXPECT_EQ(p.Rodape, U("Cancelados: 2 atendimentos · R$ 120,00 · 2 em andamento"));
    auto& e = Q("QRestEntregadores");
    // Deliveries 911 and 917 both lack a courier and share a single row, which is why one record
    // carries two deliveries.
    ASSERT_EQ(e.RecordCount(), 1);
    EXPECT_EQ(e.FieldByName(U("entregas")).AsInteger(), 2);
    auto& i = Q("QRestItens");
    ASSERT_TRUE(i.Locate(U("codproduto"), 901));
    // One unit from delivery 911 plus the two just inserted.
    EXPECT_DOUBLE_EQ(D(i, "qtd_entrega"), 3);
}

TEST_F(PaginaRestBI, HorarioGarconsEAbas) {
    f->Atualizar();
    QStringList horas;
    QList<double> valores;
    for (const auto& h : p.Horas)
        horas << h.Rotulo, valores << h.Valor;
    EXPECT_EQ(horas, (QStringList{U("12h"), U("13h"), U("19h"), U("20h")}));
    // thousands with one decimal, 0,25 to even
    EXPECT_EQ(valores, (QList<double>{0.1, 0.0, 0.2, 0.2}));
    // The share is taken from the unrounded values: 250 of 530 is 47,2%.
    EXPECT_EQ(p.InfoHorario, U("pico às 20h · 47,2% do dia"));

    auto& g = Q("QRestGarcons");
    // An item whose waiter is 0 or null goes to the waiter of its order, and to "SEM GARÇOM" if
    // the order has none either. Maria gets 40 + 120, the unnamed row 70 and João 60, which is
    // also the descending order by value.
    EXPECT_EQ(Coluna(g, "garcom"), (QStringList{U("MARIA DA SILVA"), U("SEM GARÇOM"), U("JOAO PEREIRA LIMA")}));
    EXPECT_DOUBLE_EQ(D(g, "valor"), 160);
    EXPECT_EQ(g.FieldByName(U("mesas")).AsInteger(), 2);
    EXPECT_EQ(g.FieldByName(U("cancelados")).AsInteger(), 1);
    // The cancelled item of order 902 has no waiter of its own, so it too is charged to Maria
    // through the order, apart from her 160.
    EXPECT_DOUBLE_EQ(D(g, "valor_cancelado"), 30);
    EXPECT_EQ(S(g, "detalhe"), U("4 itens · 2 mesas"));
    // 4 items each for Maria and the unnamed waiter: the first listed (higher value) is named
    EXPECT_EQ(p.InfoGarcons, U("Maria · 4 itens"));
    EXPECT_EQ(p.TextosAbas[TPaginaRestauranteBI::abGarcons], U("quem mais comandou: Maria da Silva · 4 itens"));

    // Row counts of the tabs' grids, with no badge on the first tab. The seed yields three items,
    // two customers, three waiters, three tables and one courier row.
    EXPECT_EQ(p.BadgesAbas, (QStringList{QString(), U("3"), U("2"), U("3"), U("3"), U("1")}));
    EXPECT_EQ(p.GradeInfo, U("clique num grupo para ver os itens dele"));
    p.AbaMudou(TPaginaRestauranteBI::abClientes);
    EXPECT_EQ(p.GradeInfo, U("quem mais pediu: Ana Luiza · 2 pedidos"));
    p.AbaMudou(TPaginaRestauranteBI::abMesas);
    // Chosen by number of uses, not by value: VARANDA leads the table grid with 200, but Mesa 7
    // served two orders against its one.
    EXPECT_EQ(p.GradeInfo, U("mais usada: Mesa 7 · 2 atendimentos"));
    p.AbaMudou(TPaginaRestauranteBI::abEntregadores);
    EXPECT_EQ(p.GradeInfo, U("o entregador não é informado nas entregas"));   // even with a fee charged
    p.AbaMudou(TPaginaRestauranteBI::abItens);
    EXPECT_EQ(p.GradeInfo, U("3 produtos vendidos"));
    // An index that matches no tab is ignored and the current tab stays selected.
    p.AbaMudou(9);
    EXPECT_EQ(p.Aba, TPaginaRestauranteBI::abItens);
}

TEST_F(PaginaRestBI, ItensClientesMesasEGrupos) {
    f->Atualizar();
    auto& i = Q("QRestItens");
    // Sorted by value: 902 has 40 + 120 + 40 = 200, 901 has 60 + 30 + 20 = 110 and 903 has 70.
    EXPECT_EQ(Coluna(i, "codproduto"), (QStringList{U("902"), U("901"), U("903")}));
    ASSERT_TRUE(i.Locate(U("codproduto"), 901));
    // the cancelled table item and the cancelled delivery item are left out; the ficha counts as counter
    EXPECT_DOUBLE_EQ(D(i, "quantidade"), 4);
    EXPECT_DOUBLE_EQ(D(i, "valor"), 110);
    EXPECT_DOUBLE_EQ(D(i, "qtd_mesa"), 2);
    EXPECT_DOUBLE_EQ(D(i, "qtd_entrega"), 1);
    EXPECT_DOUBLE_EQ(D(i, "qtd_balcao"), 1);
    // The chip keeps the first 22 characters and adds an ellipsis, whereas the grupo column of the
    // groups grid keeps the full name.
    EXPECT_EQ(S(i, "grupo_chip"), U("PRATOS PRINCIPAIS DA C…"));
    ASSERT_TRUE(i.Locate(U("codproduto"), 903));
    EXPECT_EQ(S(i, "descricao"), U("PRODUTO 903"));
    EXPECT_EQ(S(i, "grupo"), U("SEM GRUPO"));
    EXPECT_EQ(S(i, "setor"), U("SEM SETOR"));

    auto& c = Q("QRestClientes");
    // "CONSUMIDOR..." and the counter's default customer are not identified
    EXPECT_EQ(Coluna(c, "nome"), (QStringList{U("ANA LUIZA COSTA"), U("BRUNO")}));
    EXPECT_EQ(c.FieldByName(U("pedidos")).AsInteger(), 2);
    // Ana has a table order of 100 and a counter order of 30, yet her single row shows one
    // channel.
    EXPECT_EQ(S(c, "canal"), U("Mesa"));
    // The district is put in title case, and the telephone stands in because the celular is null.
    // Bruno, below, has no district, so his detail is the number alone without a separator.
    EXPECT_EQ(S(c, "detalhe"), U("Centro Velho · 1133334444"));
    c.Next();
    EXPECT_EQ(S(c, "canal"), U("Balcão"));
    EXPECT_EQ(c.FieldByName(U("cor_canal")).AsInteger(), 23480);
    EXPECT_EQ(S(c, "detalhe"), U("11999990000"));

    auto& m = Q("QRestMesas");
    // A purely numeric name gets the "Mesa" prefix, a worded one stays as it is, and the order
    // without a table appears as "Mesa 0". Values are 200, 170 and 50.
    EXPECT_EQ(Coluna(m, "mesa"), (QStringList{U("VARANDA"), U("Mesa 7"), U("Mesa 0")}));
    m.Next();
    EXPECT_EQ(m.FieldByName(U("minutos")).AsInteger(), 60);   // 420 minutes left out of the average
    // (100 + 70) over 2 + 1 guests. The 420 minute order is left out of the time but still counts
    // in value and guests.
    EXPECT_DOUBLE_EQ(D(m, "por_pessoa"), 56.67);

    auto& g = Q("QRestGrupos");
    EXPECT_EQ(Coluna(g, "grupo"), (QStringList{U("BEBIDAS"), U("PRATOS PRINCIPAIS DA CASA E DO CHEF"), U("SEM GRUPO")}));
    g.Next();
    // Counts item lines, not units: products 901 on the table, the delivery and the ficha are
    // three lines though they add up to four units.
    EXPECT_EQ(g.FieldByName(U("lancamentos")).AsInteger(), 3);
    // a click on a cut group filters the items by the same chip
    EXPECT_EQ(TPaginaRestauranteBI::ChipDoGrupo(*f), U("PRATOS PRINCIPAIS DA C…"));
    EXPECT_EQ(TPaginaRestauranteBI::CampoChipDosItens(*f), U("grupo_chip"));
}

TEST_F(PaginaRestBI, PorSetorOCliqueFiltraOSetor) {
    // The classification is switched before the refresh, so the groups query is filled by sector
    // instead of by group.
    f->selClassificacaoMudou(1);
    f->Atualizar();
    auto& g = Q("QRestGrupos");
    EXPECT_EQ(Coluna(g, "grupo"), (QStringList{U("BAR"), U("COZINHA"), U("SEM SETOR")}));
    g.Next();
    const QString chip = TPaginaRestauranteBI::ChipDoGrupo(*f);
    const QString campo = TPaginaRestauranteBI::CampoChipDosItens(*f);
    EXPECT_EQ(campo, U("setor_chip"));
    // the items carry the clicked sector in that column, so the click lists them
    auto& i = Q("QRestItens");
    int achados = 0;
    for (i.First(); !i.Eof(); i.Next())
        achados += S(i, campo.toUtf8().constData()) == chip;
    EXPECT_EQ(chip, U("COZINHA"));
    // FILE is the one listed product in COZINHA; SUCO belongs to BAR and product 903 has no group
    // to take a sector from.
    EXPECT_EQ(achados, 1);
}

TEST_F(PaginaRestBI, HorasContadasDoInicioDoPeriodo) {
    // With the period starting at 18:00, hours are ordered by their distance from 18h: 19h is 1
    // and 20h is 2, while 12h is 18 and 13h is 19. Sorting by clock hour would put 12h first.
    f->dtPeriodoMudou(QDateTime(QDate(2025, 3, 1), QTime(18, 0)), QDateTime(QDate(2025, 3, 31), QTime(23, 59)));
    f->PrepararPeriodo();
    f->Atualizar();
    QStringList horas;
    for (const auto& h : p.Horas)
        horas << h.Rotulo;
    EXPECT_EQ(horas, (QStringList{U("19h"), U("20h"), U("12h"), U("13h")}));
}

TEST_F(PaginaRestBI, PeriodoVazio) {
    // The seeded orders start in February 2025, so this period has nothing to sum. Cards must
    // still be written with zeros, and badges with a dash since there is no base for a percentage.
    Periodo(QDate(2024, 6, 1), QDate(2024, 6, 30));
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbRestaurante]);
    for (const TCardBI* c : {&p.Total, &p.Mesas, &p.Entregas, &p.Balcao, &p.Ticket}) {
        EXPECT_EQ(c->Valor, U("R$ 0,00")) << c->Rotulo.toStdString();
        EXPECT_EQ(c->Badge.Texto, U("—")) << c->Rotulo.toStdString();
    }
    EXPECT_EQ(p.Mesas.Sub, U("0 mesas"));
    EXPECT_EQ(p.Rodape, U("Nenhum cancelamento no período"));
    EXPECT_TRUE(p.InfoCanais.isEmpty());
    EXPECT_TRUE(p.Horas.isEmpty());
    EXPECT_TRUE(p.InfoHorario.isEmpty());
    EXPECT_TRUE(p.InfoGarcons.isEmpty());
    EXPECT_EQ(p.TextosAbas[TPaginaRestauranteBI::abClientes], U("sem cliente identificado no período"));
    EXPECT_EQ(p.TextosAbas[TPaginaRestauranteBI::abItens], U("0 produtos vendidos"));
    EXPECT_TRUE(p.TextosAbas[TPaginaRestauranteBI::abEntregadores].isEmpty());
    // The channel query returns no rows at all here, so the zeros in the cards cannot come from
    // it.
    EXPECT_EQ(Q("QRestCanais").RecordCount(), 0);
}

TEST(MaiorDaConsultaBI, PrimeiroDoMaiorEGraficoVazio) {
    dados::ConjuntoDados q;
    q.AdicionarCampo(U("nome"), dados::TipoCampo::Texto, 20);
    q.AdicionarCampo(U("v"), dados::TipoCampo::Flutuante);
    q.Open();
    // With no rows to compare, the result is an empty name.
    EXPECT_EQ(MaiorDaConsulta(q, U("v"), U("nome")).Nome, QString());
    // B and C tie at 3 so the first one must win, and the negative A comes first so that it is not
    // kept merely for being the starting row.
    for (const auto& [n, v] : {std::pair{"A", -1.0}, {"B", 3.0}, {"C", 3.0}, {"D", 0.0}})
        q.AppendRecord({U(n), v});
    q.Last();
    const TMaiorBI r = MaiorDaConsulta(q, U("v"), U("nome"));
    EXPECT_EQ(r.Nome, U("B"));
    EXPECT_DOUBLE_EQ(r.Valor, 3);
    // The cursor was on the last row before the call; the helper leaves it on the first.
    EXPECT_EQ(q.RecNo(), 1);
    // Starts with one leftover point. A final size of 4 shows that the vector is replaced and not
    // appended to.
    QVector<TPontoBI> pontos{TPontoBI{}};
    const TPicoBI pico = PreencherGraficoPorRotulo(pontos, q, U("nome"), U("v"));
    EXPECT_EQ(pontos.size(), 4);
    EXPECT_EQ(pico.Rotulo, U("B"));
    // The total is the plain sum with the negative included: -1 + 3 + 3 + 0.
    EXPECT_DOUBLE_EQ(pico.Total, 5);
}

} // namespace
} // namespace mesalto::bi
