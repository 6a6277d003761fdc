/*
 * Checks how stored receipt XML is verified and how a sale's values are restored from it. Each
 * test first issues or voids the fixture's sale, then alters the XML, the sale's rows or the
 * receipt's status and looks at what the validators accept. ValidaXML leaves its verdict in
 * xmlvenda.valido, and ValidaValoresPeloXML changes nothing until that verification has passed, so
 * the order of the two calls matters.
 */
#include "pagamento/nfce/nfce_fixture.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

class ValidacaoXml : public NFCeTeste {
protected:
    // The entity is returned by value: editing it does not alter the stored row, so a test that
    // tampers with the XML also has to update the table.
    nfce::XmlVenda ultimo() { return domain::TController_XmlVenda(conn()).BuscarPorVenda(venda); }
};

TEST_F(ValidacaoXml, assinaturaAlteradaDepoisDeAssinarInvalidaOXml) {
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    nfce::XmlVenda x = ultimo();
    // The replacement further down needs this exact text. If it were absent, replace would change
    // nothing and the signature check would have nothing to detect.
    ASSERT_TRUE(x.arquivoxml.contains("<vNF>63.00</vNF>"));
    EXPECT_TRUE(novoNFe()->ValidaXML(x, 101, QStringLiteral("Transmitida")));
    EXPECT_EQ(valor("SELECT valido FROM xmlvenda WHERE codxmlvenda = :c", {{"c", x.codxmlvenda}}), "true");

    // the total changed after signing: the schema still passes, the signature not
    x.arquivoxml.replace("<vNF>63.00</vNF>", "<vNF>6.30</vNF>");
    conn().executar("UPDATE xmlvenda SET arquivoxml = :x WHERE codxmlvenda = :c",
                    {{"x", QString::fromUtf8(x.arquivoxml)}, {"c", x.codxmlvenda}});
    EXPECT_FALSE(novoNFe()->ValidaXML(x, 101, QStringLiteral("Transmitida")));
    EXPECT_EQ(valor("SELECT valido FROM xmlvenda WHERE codxmlvenda = :c", {{"c", x.codxmlvenda}}), "false");
}

TEST_F(ValidacaoXml, inutilizacaoConfereProtocoloStatusEFaixa) {
    ASSERT_TRUE(novoNFe()->InutilizaVenda(venda, QStringLiteral("Numeracao pulada por falha")));
    // The extra row is dated a day earlier so that ultimo() still returns the voiding, and it
    // gives the validation an older row to drop.
    conn().executar("INSERT INTO xmlvenda (codvenda, data, arquivoxml, valido) VALUES (:v, now() - interval '1 day', "
                    "'<velho/>', false)",
                    {{"v", venda}});
    nfce::XmlVenda x = ultimo();
    ASSERT_TRUE(x.arquivoxml.contains("ProcInutNFe"));

    // A status other than Inutilizada is refused without touching the rows: both are still there
    // afterwards.
    EXPECT_FALSE(novoNFe()->ValidaXmlInutilizado(x, 101, QStringLiteral("Transmitida")));
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 2);

    EXPECT_TRUE(novoNFe()->ValidaXmlInutilizado(x, 101, QStringLiteral("Inutilizada")));
    EXPECT_EQ(x.ambiente, QStringLiteral("Homologação"));
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 1) << "others dropped";

    // a number outside the voided range: the row goes and the entity is emptied
    const int cod = x.codxmlvenda;
    EXPECT_FALSE(novoNFe()->ValidaXmlInutilizado(x, 150, QStringLiteral("Inutilizada")));
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codxmlvenda = :c", {{"c", cod}}), 0);
    EXPECT_TRUE(x.arquivoxml.isEmpty());

    // not a voiding at all
    nfce::XmlVenda lixo;
    lixo.codvenda = venda;
    lixo.arquivoxml = "<nfeProc/>";
    EXPECT_FALSE(novoNFe()->ValidaXmlInutilizado(lixo, 101, QStringLiteral("Inutilizada")));
}

TEST_F(ValidacaoXml, valoresDaVendaVoltamAosDoXmlAutorizado) {
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    nfce::XmlVenda x = ultimo();
    ASSERT_TRUE(novoNFe()->ValidaXML(x, 101, QStringLiteral("Transmitida")));
    conn().executar("UPDATE venda SET valortotalnf = 1, basecalculoicms = 0, valorfrete = 3 WHERE codvenda = :v",
                    {{"v", venda}});
    // The wrong figures agree with each other (2 x 99 = 198), so comparing price with total would
    // reveal nothing; the document's 2 x 30 = 60 does. Product 20 is left alone as the control.
    conn().executar("UPDATE produtovenda SET valorunitario = 99, valortotal = 198, cst = '41', nitemnfe = NULL, "
                    "codcfop = 2 WHERE codvenda = :v AND codproduto = 10",
                    {{"v", venda}});
    novoNFe()->ValidaValoresPeloXML(venda);
    EXPECT_EQ(valor("SELECT valortotalnf FROM venda WHERE codvenda = :v", {{"v", venda}}).toDouble(), 63);
    // Of the total discount of 7, product 20 carries 1, leaving 6 for product 10: 60 - 6 = 54.
    // Product 20, with CST 060, adds nothing to the base.
    EXPECT_EQ(valor("SELECT basecalculoicms FROM venda WHERE codvenda = :v", {{"v", venda}}).toDouble(), 54);
    EXPECT_EQ(valor("SELECT valorfrete FROM venda WHERE codvenda = :v", {{"v", venda}}).toDouble(), 0);
    // the discount of the document is the sale's total discount
    EXPECT_EQ(valor("SELECT descontoacrescimoproduto FROM venda WHERE codvenda = :v", {{"v", venda}}).toDouble(), -7);
    const auto item = [&](const char* col) {
        return valor(QStringLiteral("SELECT %1 FROM produtovenda WHERE codvenda = :v AND codproduto = 10")
                         .arg(QLatin1String(col)),
                     {{"v", venda}});
    };
    EXPECT_EQ(item("valorunitario").toDouble(), 30);
    EXPECT_EQ(item("valortotal").toDouble(), 60);
    EXPECT_EQ(item("cst"), "000");
    EXPECT_EQ(item("nitemnfe"), "1");
    EXPECT_EQ(item("codcfop"), "1");
    // the item that matched its document line keeps its values
    EXPECT_EQ(valor("SELECT cst FROM produtovenda WHERE codvenda = :v AND codproduto = 20", {{"v", venda}}), "060");
    EXPECT_EQ(valor("SELECT desconto FROM produtovenda WHERE codvenda = :v AND codproduto = 20", {{"v", venda}})
                  .toDouble(),
              1);
}

TEST_F(ValidacaoXml, valoresSoSaoCorrigidosPorXmlVerificadoDeReciboEmitido) {
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    // The value 1 acts as a marker: while it is still there, no correction has been made.
    conn().executar("UPDATE venda SET valortotalnf = 1 WHERE codvenda = :v", {{"v", venda}});
    novoNFe()->ValidaValoresPeloXML(venda); // stored XML not verified yet
    EXPECT_EQ(valor("SELECT valortotalnf FROM venda WHERE codvenda = :v", {{"v", venda}}).toDouble(), 1);
    nfce::XmlVenda x = ultimo();
    ASSERT_TRUE(novoNFe()->ValidaXML(x, 101, QStringLiteral("Transmitida")));
    // The XML is verified by now, so the receipt's status is the one remaining reason to leave the
    // sale untouched.
    conn().executar("UPDATE nfce SET status = 'Inutilizada' WHERE codvenda = :v", {{"v", venda}});
    novoNFe()->ValidaValoresPeloXML(venda);
    EXPECT_EQ(valor("SELECT valortotalnf FROM venda WHERE codvenda = :v", {{"v", venda}}).toDouble(), 1);
}
