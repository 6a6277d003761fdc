/*
 * Sends the guides of a table order through two CUPS queues, kitchen and bar, and compares what
 * each printer received with what was written back to the database. Products are tied to printers,
 * so one call splits order 500 between the queues, and an item changes state when its own printer
 * has taken the guide. Tests alter printer, table or configuration rows, or stop a queue, and call
 * the unit again to see what is retried and what stays quiet. Transfer guides follow the same path
 * but keep their state per printer.
 */
#include "suporte/cups_teste.h"
#include "suporte/papel_teste.h"
#include "impressao/impressores.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::impressao;
using namespace mesalto::teste;

namespace {

class ProducaoMesa : public TesteComBanco {
protected:
    // The queues are created before the impressora rows because those rows store the queue names,
    // which are made unique for the run.
    void SetUp() override {
        TesteComBanco::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with the queues
        // still null.
        ASSERT_TRUE(exigirCups());
        shell::definirPastaPrograma(pasta.caminho());
        cozinha = std::make_unique<FilaCups>(nomeFilaUnico("COZ"), redeCozinha.porta());
        bar = std::make_unique<FilaCups>(nomeFilaUnico("BAR"), redeBar.porta());
        auto& c = conn();
        c.executar("INSERT INTO configuracao (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO configuracao2 (codconfiguracao) VALUES (1) ON CONFLICT DO NOTHING");
        c.executar("INSERT INTO funcionario (codfuncionario, nome) VALUES (7, 'JOANA')");
        c.executar("INSERT INTO vendedor (codvendedor, nome, codfuncionario) VALUES (3, 'JOANA', 7)");
        idCozinha = c.executar("INSERT INTO impressora (nome, impressora) VALUES ('COZINHA', :f) RETURNING id",
                               {{"f", cozinha->nome()}}).unicoValor().toInt();
        idBar = c.executar("INSERT INTO impressora (nome, impressora) VALUES ('BAR', :f) RETURNING id",
                           {{"f", bar->nome()}}).unicoValor().toInt();
        c.executar("INSERT INTO produto (codproduto, descricao, tipo) VALUES "
                   "(1, 'PIZZA CALABRESA', 'Produto'), (2, 'BACON', 'Acréscimo'), (3, 'SUCO LARANJA', 'Produto'),"
                   "(4, 'CERVEJA', 'Produto')");
        // BACON gets no printer of its own: as an add-on it goes out on the guide of its pizza.
        c.executar("INSERT INTO impressora_produto (impressora_id, codproduto) VALUES (:c, 1), (:b, 3), (:b, 4)",
                   {{"c", idCozinha}, {"b", idBar}});
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (12, '12', 'ABERTA')");
        c.executar("INSERT INTO pedido (codpedido, codmesa, codvendedor) VALUES (500, 12, 3)");
        // Table and order refer to each other, so the table goes in first and receives its order
        // afterwards.
        c.executar("UPDATE mesa SET codpedido = 500 WHERE codmesa = 12");
        // pizza with a legacy add-on, a juice, a cancelled beer
        item(101, 1, 2, "0", "sem cebola Acrescimos: bacon");
        item(102, 2, 1, "0", "", 101);
        item(103, 3, 1, "0");
        item(104, 4, 1, "2");
        unidade = std::make_unique<TImpressoresRestV3>([this]() -> bd::Conexao& { return conn(); },
                                                        OpcoesImpressao{Programa::Comandor, {}, 15000, {}, {}});
    }

    // Adds a line to order 500. `estado` is "0" for an item waiting for its guide, "2" for one
    // waiting for its cancellation guide and "1" once printed. `pai` is the sequence of the dish
    // an add-on belongs to, 0 for a dish. The caller picks `seq` to ask for the item later.
    void item(int seq, int prod, double qtd, const char* estado, const char* obs = "", int pai = 0) {
        conn().executar("INSERT INTO produtopedido (sequencia, codpedido, codproduto, quantidade, impressao, observacoes,"
                        " sequenciaacrescimo, codvendedor, situacao, datahorainsercao, prioridade)"
                        " VALUES (:s, 500, :p, :q, :e, :o, :pai, 3, 'Válido', localtimestamp, '0')",
                        {{"s", seq}, {"p", prod}, {"q", qtd}, {"e", estado}, {"o", obs}, {"pai", pai}});
    }

    // A NULL state comes back as the text "NULL", so a failed comparison shows it apart from an
    // empty one.
    QString estado(int seq) {
        return conn().executar("SELECT coalesce(impressao, 'NULL') FROM produtopedido WHERE sequencia = :s", {{"s", seq}})
            .unicoValor().toString();
    }
    QString historico(int seq) {
        return conn().executar("SELECT coalesce(historico_impressao, '') FROM produtopedido WHERE sequencia = :s",
                               {{"s", seq}}).unicoValor().toString();
    }

    PastaTemporaria pasta;
    // Declared before the queues that print to them, so that the queues are destroyed first.
    ImpressoraDeRede redeCozinha, redeBar;
    std::unique_ptr<FilaCups> cozinha, bar;
    int idCozinha = 0, idBar = 0;
    std::unique_ptr<TImpressoresRestV3> unidade;
};

} // namespace

// The pickup printer is set to the bar, so the bar gets a third paper although the dish on it
// belongs to the kitchen.
TEST_F(ProducaoMesa, CadaImpressoraRecebeSuaGuiaComSenhaERetirada) {
    conn().executar("UPDATE configuracao2 SET rest_senha_retirada_mesa = true, impressora_retirada_id = :b,"
                    " rest_modelo_guia_retirada = 2", {{"b", idBar}});
    unidade->GuiaProducaoMesaV3(500);

    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(3)); // cancellation, normal guide, pickup guide
    const QString coz = textoDoPdf(redeCozinha.trabalhos().at(0));
    EXPECT_TRUE(coz.contains("MESA: 12")) << coz.toStdString();
    EXPECT_TRUE(coz.contains("Pedido: 500"));
    EXPECT_TRUE(coz.contains("Atendente: JOANA"));
    EXPECT_TRUE(coz.contains("PIZZA CALABRESA"));
    EXPECT_TRUE(coz.contains("+ 1 BACON"));
    EXPECT_TRUE(coz.contains("sem cebola"));
    EXPECT_FALSE(coz.contains("Acrescimos")); // the old add-on text goes when the block lists them
    EXPECT_FALSE(coz.contains("SUCO"));
    // The number is read back from the item because the test knows just its range, 10 to 99.
    // Kitchen guide and pickup guide must both show this same number, or the customer could not be
    // matched to the dish.
    const int senha = conn().executar("SELECT sequenciaproducao FROM produtopedido WHERE sequencia = 101").unicoValor().toInt();
    EXPECT_GE(senha, 10);
    EXPECT_LE(senha, 99);
    EXPECT_TRUE(coz.contains(QStringLiteral("SENHA %1").arg(senha)));

    const auto trabalhosBar = redeBar.trabalhos();
    const QString cancelar = textoDoPdf(trabalhosBar.at(0));
    EXPECT_TRUE(cancelar.contains("CANCELAR")) << cancelar.toStdString();
    EXPECT_TRUE(cancelar.contains("CERVEJA"));
    EXPECT_FALSE(cancelar.contains("SENHA")); // no cancellation number yet
    const QString normal = textoDoPdf(trabalhosBar.at(1));
    EXPECT_TRUE(normal.contains("SUCO LARANJA"));
    EXPECT_FALSE(normal.contains("CERVEJA"));
    const QString retirada = textoDoPdf(trabalhosBar.at(2));
    EXPECT_TRUE(retirada.contains("RETIRADA"));
    EXPECT_TRUE(retirada.contains(QStringLiteral("Nº %1").arg(senha)));
    // Pickup model 2 lists the add-on without its quantity, where the kitchen guide has "+ 1
    // BACON".
    EXPECT_TRUE(retirada.contains("+ BACON"));

    // The add-on 102 is marked along with its pizza, and the cancelled 104 goes from "2" to the
    // same "1".
    for (int s : {101, 102, 103, 104}) EXPECT_EQ(estado(s), "1") << s;
    EXPECT_EQ(conn().executar("SELECT count(*) FROM produtopedido WHERE datahoraimpressao IS NULL").unicoValor().toInt(), 0);

    // nothing pending: a second run prints nothing
    unidade->GuiaProducaoMesaV3(500);
    EXPECT_FALSE(redeBar.esperar(4, 300));
}

// State is kept per printer, not per order: the kitchen's items are done while the bar's keep the
// state they had. Item 104 must stay "2", because turning it into "0" would later print a
// cancelled beer as a normal dish.
TEST_F(ProducaoMesa, ImpressoraQueFalhaDeixaSeusItensPendentes) {
    bar->desabilitar();
    unidade->GuiaProducaoMesaV3(500);
    ASSERT_TRUE(redeCozinha.esperar(1));
    EXPECT_EQ(estado(101), "1");
    EXPECT_EQ(estado(102), "1");
    EXPECT_EQ(estado(103), "0");
    EXPECT_EQ(estado(104), "2");
    EXPECT_TRUE(historico(103).contains(QStringLiteral("NAO IMPRESSO em %1").arg(bar->nome()))) << historico(103).toStdString();
    EXPECT_TRUE(historico(104).contains("NAO IMPRESSO"));
    // The history records failures, so the item that printed has none.
    EXPECT_EQ(historico(101), "");
    EXPECT_TRUE(redeBar.trabalhos().isEmpty());
}

// Two ways to have no printer: the kitchen's row names a queue this station does not have, which
// leaves a message in the item's history, and the bar's row is inactive. In both the items stay
// pending.
TEST_F(ProducaoMesa, ImpressoraInexistenteOuInativaNaoImprimeNemMarcaEMesaFechadaNaoPerdeOQueFicouNaFila) {
    conn().executar("UPDATE impressora SET impressora = 'NAO_INSTALADA_AQUI' WHERE id = :c", {{"c", idCozinha}});
    conn().executar("UPDATE impressora SET ativo = false WHERE id = :b", {{"b", idBar}});
    unidade->GuiaProducaoMesaV3(500);
    EXPECT_EQ(estado(101), "0");
    EXPECT_EQ(estado(103), "0"); // inactive printer: no guide, stays pending
    EXPECT_TRUE(historico(101).contains(QString::fromUtf8("NAO IMPRESSO - a impressora \"NAO_INSTALADA_AQUI\" não existe nesta estação.")))
        << historico(101).toStdString();
    // a table closed while its dishes were queued: the kitchen gets them all the same
    conn().executar("UPDATE mesa SET status = 'LIVRE'");
    // The kitchen's row now names its real queue while the bar stays inactive, so this second run
    // may change item 101 but not 103.
    conn().executar("UPDATE impressora SET impressora = :f WHERE id = :c", {{"f", cozinha->nome()}, {"c", idCozinha}});
    unidade->GuiaProducaoMesaV3(500);
    EXPECT_TRUE(redeCozinha.esperar(1));
    EXPECT_EQ(estado(101), "1");
    EXPECT_EQ(estado(103), "0") << "its printer is still inactive";
}

TEST_F(ProducaoMesa, GuiaDeTransferenciaEmCadaImpressoraDoPedido) {
    conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                    " VALUES (9, '12', '15', 0, 500)");
    // The transfer row names no printer, yet both queues must get the guide.
    EXPECT_TRUE(unidade->ImprimirGuiaTransferenciaV3(9));
    ASSERT_TRUE(redeCozinha.esperar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    const QString t = textoDoPdf(redeBar.trabalhos().at(0));
    EXPECT_TRUE(t.contains(QStringLiteral("TRANSFERÊNCIA MESA"))) << t.toStdString();
    EXPECT_TRUE(t.contains("MESA 12"));
    EXPECT_TRUE(t.contains("MESA 15"));
    // An unknown transfer code gives false instead of an exception.
    EXPECT_FALSE(unidade->ImprimirGuiaTransferenciaV3(999));
}

// A transfer guide keeps its print state per printer: the printer that
// missed it gets it later, the one that printed it never again, and its
// failure writes no history on a delivery that happens to share its number.
TEST_F(ProducaoMesa, GuiaDeTransferenciaSaiUmaVezEmCadaImpressoraMesmoComUmaParada) {
    conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                    " VALUES (9, '12', '15', 0, 500)");
    // Delivery 9 shares its number with the transfer, and its item is the juice, a bar product. A
    // failure looked up by code alone would write its history on row 901.
    conn().executar("INSERT INTO entrega (codentrega, tipo, datahorasolicitacao) VALUES (9, 'ENTREGA', localtimestamp)");
    conn().executar("INSERT INTO produtoentrega (sequencia, codentrega, codproduto, quantidade, valorunitario, valortotal)"
                    " VALUES (901, 9, 3, 1, 8, 8)");
    // Gives the result of the last call. Repeating it shows that the kitchen does not print again
    // while the bar is down.
    auto chamar = [&](int vezes) {
        bool r = false;
        for (int i = 0; i < vezes; ++i)
            r = unidade->ImprimirGuiaTransferenciaV3(9);
        return r;
    };
    bar->desabilitar();
    EXPECT_FALSE(chamar(3)) << "the bar has not printed it";
    ASSERT_TRUE(redeCozinha.esperar(1));
    EXPECT_EQ(conn().executar("SELECT coalesce(historico_impressao, '') FROM produtoentrega WHERE sequencia = 901")
                  .unicoValor().toString().toStdString(), "");

    bar->habilitar();
    EXPECT_TRUE(chamar(1));
    ASSERT_TRUE(redeBar.esperar(1));
    EXPECT_TRUE(chamar(2)) << "every printer printed it";
    EXPECT_FALSE(redeBar.esperar(2, 500));
    // After six calls, 3 + 1 + 2, the kitchen still has its single guide.
    EXPECT_EQ(redeCozinha.trabalhos().size(), 1);
    EXPECT_TRUE(textoDoPdf(redeBar.trabalhos().at(0)).contains("MESA 15"));

    // printed: nothing left to print for it, on either printer
    conn().executar("UPDATE transfmesaimpressao SET impressao = 1 WHERE codtransf = 9");
    // No call runs between the update and this count, so marking the transfer as printed must by
    // itself leave no per-printer rows behind.
    EXPECT_EQ(conn().executar("SELECT count(*) FROM impressao_papel WHERE tabela = 'transfmesaimpressao'")
                  .unicoValor().toInt(), 0);
    EXPECT_TRUE(chamar(1));
    EXPECT_FALSE(redeCozinha.esperar(2, 500));
    EXPECT_EQ(redeBar.trabalhos().size(), 1);
}

TEST_F(ProducaoMesa, GuiaDeTransferenciaSemImpressoraNaoImprimeEFicaPendente) {
    conn().executar("UPDATE impressora SET ativo = false");
    conn().executar("INSERT INTO transfmesaimpressao (codtransf, mesaorigem, mesadestino, impressao, codpedido)"
                    " VALUES (9, '12', '15', 0, 500)");
    // False means the guide is still owed, unlike a transfer already printed everywhere, which
    // gives true.
    EXPECT_FALSE(unidade->ImprimirGuiaTransferenciaV3(9));
    EXPECT_FALSE(redeCozinha.esperar(1, 300));
    EXPECT_TRUE(redeBar.trabalhos().isEmpty());
}

TEST_F(ProducaoMesa, VisualizacaoPedidaSemTelaImprimeEmVezDeEsperarUmaJanela) {
    // The tests run offscreen, as Comandor does on a machine without a display.
    conn().executar("UPDATE configuracao2 SET visualizarimpressaorestaurante = true");
    // If the preview opened a window, this call would wait for someone to close it and the test
    // would hang.
    unidade->GuiaProducaoMesaV3(500);
    ASSERT_TRUE(redeCozinha.esperar(1));
    EXPECT_EQ(estado(101), "1");
}

TEST_F(ProducaoMesa, NomeLongoDoAtendenteNaoEmpurraADataParaOMeioDaLinha) {
    // The name is changed in vendedor and not in funcionario, and the guide has to show it.
    conn().executar("UPDATE vendedor SET nome = 'MARIA APARECIDA DOS SANTOS DA SILVA' WHERE codvendedor = 3");
    unidade->GuiaProducaoMesaV3(500);
    ASSERT_TRUE(redeCozinha.esperar(1));
    const QByteArray pdf = redeCozinha.trabalhos().at(0);
    GuardarPapel(pdf, QStringLiteral("frxProducaoMesaV3_atendente"));
    const auto ps = PalavrasDoPdf(pdf);
    const auto data = std::find_if(ps.begin(), ps.end(), [](const PalavraPdf& p) { return p.texto == u"Data/Hora:"; });
    // SILVA ends the name, so it marks the last line the name takes when it wraps.
    const auto silva = std::find_if(ps.begin(), ps.end(), [](const PalavraPdf& p) { return p.texto == u"SILVA"; });
    ASSERT_NE(data, ps.end()) << textoDoPdf(pdf).toStdString();
    ASSERT_NE(silva, ps.end());
    EXPECT_EQ(LinhaDe(ps, *data).front().texto, QStringLiteral("Data/Hora:")) << "the date opens its own line";
    // One point of slack, so that two words on the same line with slightly different tops do not
    // pass as two lines.
    EXPECT_GT(data->y0, silva->y0 + 1) << "under the whole name";
}
