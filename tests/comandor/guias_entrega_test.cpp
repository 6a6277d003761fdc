// Delivery and counter papers as Comandor prints them: fichas, app-ficha
// production, copies and the promissory note after the payment adjustment.
#include "fixture_comandor.h"
#include "impressao/guia_entrega.h"
#include "impressao/guia_producao_entrega.h"

#include "plataforma/nucleo/relogio.h"

#include <QThread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// One parameter set of the numbered-ficha test. The length of numeros is also the number of papers
// that must come out, and papers and numbers are matched by position.
struct CasoFicha {
    const char* modelo;
    // With 0 the test leaves the sequenciadiaria setting alone, but 0 is still written to the
    // order's sequenciadiariabalcao.
    int codigo;                                // daily counter number of the order (0: off)
    std::vector<std::pair<int, double>> itens; // product, quantity
    QStringList numeros;                       // in print order
};

} // namespace

class Fichas : public ComandorTeste, public ::testing::WithParamInterface<CasoFicha> {};

// Puts the model and counter in the settings, creates one counter order, runs a single pass and
// compares the papers on the order-guide printer with the expected numbers, in order of arrival.
// The number of papers depends on the quantities, not on the number of item rows.
TEST_P(Fichas, CadaUnidadeViraUmaFichaNumerada) {
    const CasoFicha& c = GetParam();
    conn().executar("UPDATE configuracao2 SET modeloficha = :m",
                    {{"m", QString::fromLatin1(c.modelo)}});
    if (c.codigo)
        conn().executar("UPDATE configuracao SET sequenciadiaria = true");
    // The order row has to exist before the UPDATE below can give it its counter number.
    entrega(904, "BALCAO", true);
    conn().executar("UPDATE entrega SET sequenciadiariabalcao = :n WHERE codentrega = 904",
                    {{"n", c.codigo}});
    // The first item gets 1040, whatever the case holds, which is why the last check can name that
    // sequence.
    int seq = 1040;
    for (auto [prod, qtd] : c.itens)
        itemEntrega(seq++, 904, prod, qtd);
    tick();

    // The wait ends as soon as the expected number of papers is in. The pause after it gives a
    // surplus paper time to arrive, so that the size check can catch it.
    ASSERT_TRUE(redeGuia.esperar(c.numeros.size()));
    QThread::msleep(300);
    const QStringList t = textos(redeGuia);
    ASSERT_EQ(t.size(), c.numeros.size()) << "no order guide for a ficha order";
    for (int i = 0; i < t.size(); ++i) {
        // the PDF text loses the blanks around the slash
        EXPECT_TRUE(QString(t[i]).remove(u' ').contains(QString(c.numeros[i]).remove(u' ')))
            << c.numeros[i].toStdString() << " em\n"
            << t[i].toStdString();
        EXPECT_TRUE(t[i].contains("CASA DO TESTE"));
    }
    // Sending does not mark the item. A later pass does, once CUPS has reported the job, hence the
    // repeated ticks instead of a direct comparison.
    EXPECT_TRUE(tickAte([&] { return estadoEntrega(1040) == "1"; }));
}

// What the two numbers mean depends on the model. MODELO 01 restarts at 1 for each item and shows
// that item's quantity. MODELO 02 keeps the counter 7 in front and counts through the whole order,
// so 1 + 2 units end at 7 / 3. MODELO 03 starts at the counter and ends at 41 + 3 - 1 = 43, which
// is also the second number. MODELO 04 starts at the counter too, but shows the quantity 2 after
// the slash.
INSTANTIATE_TEST_SUITE_P(
    Modelos, Fichas,
    ::testing::Values(
        // 1,5 rounds to 2 fichas, numbered against the quantity as typed
        CasoFicha{"MODELO 01", 0, {{1, 2}, {3, 1.5}}, {"1 / 2", "2 / 2", "1 / 1,5", "2 / 1,5"}},
        CasoFicha{"MODELO 02", 7, {{1, 1}, {3, 2}}, {"7 / 1", "7 / 2", "7 / 3"}},
        CasoFicha{"MODELO 03", 41, {{1, 3}}, {"FICHA 41 / 43", "FICHA 42 / 43", "FICHA 43 / 43"}},
        CasoFicha{"MODELO 04", 41, {{1, 2}}, {"FICHA 41 / 2", "FICHA 42 / 2"}}));

// Three units starting at 41 use 41, 42 and 43, and the order keeps 43: the last number used, not
// the next free one.
TEST_F(ComandorTeste, Modelo03ContinuaASequenciaDoBalcaoDepoisDaUltimaFicha) {
    conn().executar("UPDATE configuracao2 SET modeloficha = 'MODELO 03'");
    conn().executar("UPDATE configuracao SET sequenciadiaria = true");
    entrega(904, "BALCAO", true);
    conn().executar("UPDATE entrega SET sequenciadiariabalcao = 41 WHERE codentrega = 904");
    itemEntrega(1040, 904, 1, 3);
    tick();
    ASSERT_TRUE(redeGuia.esperar(3));
    // No tick runs between the printing and this read, so the pass that sends the fichas must also
    // have stored the counter.
    EXPECT_EQ(inteiro("SELECT sequenciadiariabalcao FROM entrega WHERE codentrega = 904"), 43);
}

TEST_F(ComandorTeste, ModeloDesconhecidoNaoImprimeFicha) {
    conn().executar("UPDATE configuracao2 SET modeloficha = 'MODELO 9'");
    entrega(904, "BALCAO", true);
    itemEntrega(1040, 904, 6, 1);
    tick();
    // There is no paper to wait for, so a fixed pause gives a wrong one time to show up.
    QThread::msleep(500);
    EXPECT_TRUE(redeGuia.trabalhos().isEmpty());
    // One tick is enough here: with no job at CUPS there is no answer for a later pass to collect.
    EXPECT_EQ(estadoEntrega(1040), "1") << "nothing to produce: the order leaves the queue";
}

// An app ficha goes to the production printer, one paper for each item row: the two hamburgers of
// 1052 share a single paper, so two rows give two papers.
TEST_F(ComandorTeste, FichaDoAplicativoImprimeUmaGuiaPorItemESemGuiaDoPedido) {
    entrega(905, "BALCAO", true, true);
    conn().executar("UPDATE entrega SET ns = 'ABCD1234' WHERE codentrega = 905");
    itemEntrega(1051, 905, 1, 1);
    itemEntrega(1052, 905, 5, 2);
    // The pickup code has two forms. Item 1051 has no codapp and shows its own sequence, 1051.
    // Item 1052 has codapp 33 and shows the 1234 of the order's ns followed by 33, giving 123433.
    conn().executar("UPDATE produtoentrega SET codapp = 33 WHERE sequencia = 1052");
    tick();

    ASSERT_TRUE(redeCozinha.esperar(2));
    QThread::msleep(500);
    const QStringList t = textos(redeCozinha);
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t[0].contains("PRODUÇÃO FICHA")) << t[0].toStdString();
    EXPECT_TRUE(t[0].contains("Retirada: 1051"));
    EXPECT_TRUE(t[0].contains("PIZZA CALABRESA"));
    EXPECT_FALSE(t[0].contains("HAMBURGUER"));
    EXPECT_TRUE(t[1].contains("Retirada: 123433")) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains("Atendente: JOANA"));
    EXPECT_TRUE(redeGuia.trabalhos().isEmpty());
    EXPECT_TRUE(tickAte([&] { return estadoEntrega(1051) == "1"; }));
}

// A single pass has to settle the payment first and print afterwards, because the guide shows the
// adjusted payment. The payment form has contasreceber set, which brings in both the receivable
// and the promissory note.
TEST_F(ComandorTeste, GuiaSaiNasViasConfiguradasDepoisDoAjusteDePagamentoEComPromissoria) {
    conn().executar("UPDATE configuracao SET viasentrega = 2");
    conn().executar("UPDATE configuracao2 SET imprimirpromissoriaentrega = true");
    conn().executar(
        "INSERT INTO formapagamento (codformapagamento, descricao, contasreceber, tipotratamento,"
        " codplanocontasaidaretaguarda) VALUES (4, 'FIADO', true, 'À Prazo', 12)");
    entrega(906, "ENTREGA");
    conn().executar(
        "UPDATE entrega SET formapagamento = 4, pgto = 'FIADO', troco = 0 WHERE codentrega = 906");
    itemEntrega(1061, 906, 6, 1);
    tick();

    // Two copies of the guide from viasentrega = 2, plus one promissory note, make three papers on
    // the same printer.
    ASSERT_TRUE(redeGuia.esperar(3));
    QThread::msleep(500);
    const QStringList t = textos(redeGuia);
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[0].contains("PEDIDO Nº : 906"));
    // The copies carry no copy number or other difference: their text must be equal.
    EXPECT_EQ(t[0], t[1]);
    EXPECT_TRUE(t[0].contains("FIADO")) << "the adjusted payment is on the guide";
    EXPECT_TRUE(QString(t[2]).remove(u' ').contains("PROMISSÓRIA")) << t[2].toStdString();
    EXPECT_EQ(
        inteiro("SELECT count(*) FROM pagamentoparcial WHERE codentrega = 906 AND valorpago = 50"),
        1);
    // The receivable takes its account plan, 12, from the payment form, its document from the
    // order number and its customer from the order. It falls due 31 days from today.
    EXPECT_EQ(
        inteiro("SELECT count(*) FROM contasareceber WHERE codentrega = 906 AND codcliente = 50"
                " AND documento = 'ENTREGA-906' AND codplanoconta = 12 AND valor = 50"
                " AND datavencimento::date = current_date + 31"),
        1);
    // The payment has moved to pagamentoparcial, so the order's own payment columns are emptied.
    EXPECT_EQ(
        inteiro("SELECT count(*) FROM entrega WHERE codentrega = 906 AND formapagamento IS NULL"
                " AND pgto IS NULL AND pagamentoemdinheiro = 0"),
        1);
    EXPECT_TRUE(tickAte([&] { return estadoEntrega(1061) == "1"; }));
}

// Covers three starting points: 907 already has a payment row, 908 has payment form 0, and 909 is
// paid in cash with change due. Of these, 909 alone gains a row.
TEST_F(ComandorTeste, AjusteDePagamentoNaoMexeEmEntregaQueJaTemPagamento) {
    conn().executar(
        "INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO')");
    entrega(907, "ENTREGA");
    conn().executar(
        "UPDATE entrega SET formapagamento = 1, pagamentoemdinheiro = 100 WHERE codentrega = 907");
    // This uncancelled row is what must keep 907 as it is: still one payment, and formapagamento
    // still 1 instead of cleared.
    conn().executar("INSERT INTO pagamentoparcial (codentrega, codformapagamento, valorpago, "
                    "descformapgto, cancelado)"
                    " VALUES (907, 1, 50, 'DINHEIRO', false)");
    entrega(908, "ENTREGA");
    conn().executar("UPDATE entrega SET formapagamento = 0 WHERE codentrega = 908");
    entrega(909, "ENTREGA");
    conn().executar("UPDATE entrega SET formapagamento = 1, pagamentoemdinheiro = 100, troco = 50 "
                    "WHERE codentrega = 909");

    // The adjustment is called directly, without a tick, so the counts below come from it and not
    // from a printing pass.
    for (int cod : {907, 908, 909})
        impressao::AjustaPagamentoEntrega(*unidade, cod);
    EXPECT_EQ(inteiro("SELECT count(*) FROM pagamentoparcial WHERE codentrega = 907"), 1);
    EXPECT_EQ(inteiro("SELECT formapagamento FROM entrega WHERE codentrega = 907"), 1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM pagamentoparcial WHERE codentrega = 908"), 0);
    // cash paid counts over the total; no receivable for a cash form
    EXPECT_EQ(inteiro("SELECT count(*) FROM pagamentoparcial WHERE codentrega = 909 AND valorpago "
                      "= 100 AND troco = 50"),
              1);
    EXPECT_EQ(inteiro("SELECT count(*) FROM contasareceber"), 0);
}

// Product 6 is linked to no production printer. The order guide still comes out, and the item must
// be marked all the same, or the order would stay pending for good.
TEST_F(ComandorTeste, EntregaSemImpressoraDeProducaoSaiDaFilaComAGuiaDoPedido) {
    entrega(910, "ENTREGA");
    itemEntrega(1101, 910, 6, 1);
    tick();
    ASSERT_TRUE(redeGuia.esperar(1));
    EXPECT_TRUE(tickAte([&] { return estadoEntrega(1101) == "1"; }));
    EXPECT_TRUE(redeCozinha.trabalhos().isEmpty());
    // Having nothing to produce counts as success, not as a failed print.
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, 910, false, false, false));
}

// The three flags after the order number select cancellation, reprint and alteration, in that
// order, and each puts its own word on the guide.
TEST_F(ComandorTeste, ReimpressaoEAlteracaoECancelamentoMarcamAGuia) {
    entrega(911, "ENTREGA");
    itemEntrega(1111, 911, 1, 1);
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, 911, false, true, false));
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, 911, false, false, true));
    // the cancel queues its guide; printed, the queue row is marked and
    // nothing prints again
    conn().executar("INSERT INTO cancelamentoentrega (codentrega) VALUES (911)");
    // The first call prints the cancellation and marks its row. The second finds no pending row,
    // prints nothing and still returns true, so four calls give three papers.
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, 911, true, false, false));
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, 911, true, false, false));
    ASSERT_TRUE(redeCozinha.esperar(3));
    QThread::msleep(300);
    const QStringList t = textos(redeCozinha);
    ASSERT_EQ(t.size(), 3);
    EXPECT_TRUE(t[0].contains("REIMPRESSAO"));
    EXPECT_TRUE(t[1].contains("ALTERACAO"));
    EXPECT_TRUE(t[2].contains("CANCELADO"));
    EXPECT_FALSE(t[2].contains("ALTERACAO"));
    // The items stay unmarked even after three guides, because marking belongs to the server's
    // pass and not to this function.
    EXPECT_EQ(estadoEntrega(1111), "NULL") << "the guide itself marks nothing";
    EXPECT_EQ(inteiro("SELECT impressao FROM cancelamentoentrega WHERE codentrega = 911"), 1);
}

TEST_F(ComandorTeste, DataDaFichaSemTelaTomaARespostaPadraoEComGanchoADoGancho) {
    conn().executar("UPDATE configuracao2 SET modeloficha = 'MODELO 03', informadataficha = true");
    entrega(912, "BALCAO", true);
    itemEntrega(1121, 912, 6, 1);
    {
        // nobody to ask here: the prompt's prefilled date (now) is the answer
        RelogioFixo relogio(QDateTime(QDate(2026, 12, 20), QTime(18, 30)));
        // The tick must run while the fixed clock is alive, since the default answer is the
        // current time at that moment.
        tick();
    }
    ASSERT_TRUE(redeGuia.esperar(1));
    EXPECT_TRUE(textos(redeGuia).at(0).contains("20/12/2026"))
        << textos(redeGuia).at(0).toStdString();
    // The date is stored on the order as well as printed.
    EXPECT_EQ(conn()
                  .executar("SELECT datautilizacao FROM entrega WHERE codentrega = 912")
                  .unicoValor()
                  .toDate(),
              QDate(2026, 12, 20));

    // The hook receives the prefilled date by reference and may replace it; returning true accepts
    // it.
    impressao::DialogoDataFicha = [](QDateTime& d) {
        d = QDateTime(QDate(2027, 1, 5), QTime(0, 0));
        return true;
    };
    entrega(913, "BALCAO", true);
    itemEntrega(1131, 913, 6, 1);
    tick();
    // The hook is global, so it is cleared right after the tick, before an assertion can leave the
    // test early and pass it on to the next one.
    impressao::DialogoDataFicha = nullptr;
    // The listener keeps its earlier jobs: this is one ficha of 912 plus one of 913.
    ASSERT_TRUE(redeGuia.esperar(2));
    EXPECT_EQ(conn()
                  .executar("SELECT datautilizacao FROM entrega WHERE codentrega = 913")
                  .unicoValor()
                  .toDate(),
              QDate(2027, 1, 5));
}

// The same order goes through two printing units that differ in their programa option. In Mesalto
// a refused question prints nothing yet returns true, and so does the app-ficha call. Comandor
// prints without asking.
TEST_F(ComandorTeste, NoMesaltoPerguntaRecusadaOuAppFichaNaoImprimemEDaoSucesso) {
    impressao::OpcoesImpressao o;
    o.programa = impressao::Programa::Mesalto;
    impressao::TImpressoresRestV3 mesalto([this]() -> bd::Conexao& { return conn(); }, o);
    conn().executar("UPDATE configuracao2 SET rest_confirmaimpressaoproducaoentrega = true");
    entrega(914, "ENTREGA");
    itemEntrega(1141, 914, 1, 1);
    QStringList perguntas;
    impressao::DialogoConfirmarImpressao = [&](const QString& q) {
        perguntas << q;
        return false;
    };
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(mesalto, 914, false, false, false));
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoFichaAppV3(mesalto, 914));
    // Comandor never asks
    EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, 914, false, false, false));
    // The hook holds a reference to the local list perguntas, so it must not outlive this test.
    impressao::DialogoConfirmarImpressao = nullptr;
    // Exactly one question was asked, by the first call; neither the app-ficha call nor Comandor
    // added another.
    EXPECT_EQ(perguntas,
              QStringList{QStringLiteral("Deseja imprimir a guia de producao da Entrega ?")});
    ASSERT_TRUE(redeCozinha.esperar(1));
    QThread::msleep(300);
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
}

// Items added to an app-ficha order that already printed: each new item's
// ficha once, an add-on to a printed item reprints that item's ficha, and
// what printed before does not come out again.
TEST_F(ComandorTeste, ItensNovosDaFichaDoAplicativoSaemUmaVezENadaFicaParaTras) {
    entrega(905, "BALCAO", true, true);
    itemEntrega(1051, 905, 1, 1); // pizza, kitchen
    itemEntrega(1052, 905, 3, 1); // juice, bar
    // Both items must be marked before the next one is added, otherwise the later passes would not
    // be dealing with an order that has already printed.
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1051) == "1" && estadoEntrega(1052) == "1"; }));

    itemEntrega(1053, 905, 5, 1); // a hamburger
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1053) == "1"; }));
    // The last argument makes the bacon a component of item 1051, so the paper it causes carries
    // the pizza's pickup code, not 1054.
    itemEntrega(1054, 905, 2, 1, "", 1051); // bacon on the pizza
    ASSERT_TRUE(tickAte([&] { return estadoEntrega(1054) == "1"; }));
    tick();
    QThread::msleep(500);

    const QStringList coz = textos(redeCozinha);
    // The three kitchen papers are the pizza, the hamburger, and the pizza again with its bacon.
    ASSERT_EQ(coz.size(), 3) << coz.join("\n----\n").toStdString();
    EXPECT_TRUE(coz[0].contains("Retirada: 1051"));
    EXPECT_TRUE(coz[1].contains("Retirada: 1053")) << "only the new item: " << coz[1].toStdString();
    EXPECT_FALSE(coz[1].contains("PIZZA"));
    EXPECT_TRUE(coz[2].contains("Retirada: 1051")) << coz[2].toStdString();
    EXPECT_TRUE(coz[2].contains("BACON")) << "the add-on reaches the kitchen";
    EXPECT_EQ(redeBar.trabalhos().size(), 1) << "the juice printed once";
    EXPECT_EQ(inteiro("SELECT count(*) FROM impressao_papel"), 0) << "printed rows leave no record behind";
}

// The customer block of the production guide: the name typed at the counter
// when there is no registered customer, the mobile when that is the only
// phone, and no caption left bare by a field the order does not have.
TEST_F(ComandorTeste, GuiaDeProducaoMostraOClienteDoPedidoSemRotulosVazios) {
    conn().executar("INSERT INTO cliente (codcliente, razaosocialnome, celular) VALUES (51, 'ANA SO CELULAR', '11987654321')");
    // tem lists texts the guide must contain and naoTem texts it must not. An empty QVariant in
    // codcliente stores NULL, meaning no registered customer.
    struct Caso {
        int codentrega;
        const char* tipo;
        QVariant codcliente;
        const char* nomeDigitado;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {920, "BALCAO", QVariant(), "JOÃO DO BALCÃO", {"DADOS DO CLIENTE", "JOÃO DO BALCÃO"}, {"Bairro:", "Tel.:", "- -"}},
        {921, "ENTREGA", 51, "", {"ANA SO CELULAR", "Tel.: 11987654321"}, {"Bairro:", "- -"}},
        {922, "BALCAO", QVariant(), "", {}, {"DADOS DO CLIENTE", "Bairro:", "Tel.:", "- -"}},
        {923, "ENTREGA", 50, "", {"MARIA SILVA", "RUA DAS FLORES - 10", "Bairro: CENTRO", "Tel.: 1133334444"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codentrega);
        entrega(c.codentrega, c.tipo);
        // Replaces the customer that entrega() gives every order, and clears the notes so that
        // they cannot supply one of the searched texts.
        conn().executar("UPDATE entrega SET codcliente = :cli, nomecliente = :n, observacoes = NULL WHERE codentrega = :e",
                        {{"cli", c.codcliente}, {"n", QString::fromUtf8(c.nomeDigitado)}, {"e", c.codentrega}});
        // Multiplying the order number by ten keeps the sequences distinct between cases: 920 gets
        // 9200, 921 gets 9210.
        itemEntrega(c.codentrega * 10, c.codentrega, 1, 1);
        // The listener's list grows over the cases, so the number of jobs before printing is also
        // the index of this case's paper.
        const int antes = int(redeCozinha.trabalhos().size());
        EXPECT_TRUE(impressao::ImprimirGuiaProducaoV3(*unidade, c.codentrega, false, false, false));
        ASSERT_TRUE(redeCozinha.esperar(antes + 1));
        const QString t = textos(redeCozinha).at(antes);
        for (const QString& s : c.tem) EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
        for (const QString& s : c.naoTem) EXPECT_FALSE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
    }
}
