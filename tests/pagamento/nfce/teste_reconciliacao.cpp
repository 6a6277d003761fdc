/*
 * Checks how the program brings its own records back in line with the tax authority's: cancelling
 * a sale in favour of a substitute, recovering a lost XML from disk or from the sale, and
 * validating or importing stored copies. Each test brings the tables nfce and xmlvenda into a
 * known state, often by deleting rows, calls one operation and reads the tables again. The fake
 * authority counts requests by service, which shows when nothing should have been sent.
 */
#include "pagamento/nfce/nfce_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

class Reconciliacao : public NFCeTeste {
protected:
    QString nfce(const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM nfce WHERE codvenda = :v").arg(QLatin1String(coluna)),
                     {{"v", venda}});
    }
    // Clears the recorded service calls at the end, so a test sees only those made after the
    // authorisation.
    void autorizar() {
        int v = venda;
        ASSERT_TRUE(novoNFe()->Transmitir(v, false));
        servicos->chamadas.clear();
    }
};

TEST_F(Reconciliacao, cancelamentoPorSubstituicaoAceito) {
    autorizar();
    const QString chave = nfce("chnfe");
    // A known text, so that the move to xmotivoanterior can be checked after the cancellation has
    // written a new reason.
    conn().executar("UPDATE nfce SET xmotivo = 'Autorizado o uso da NF-e'");
    // Index 34 is the digit after the document number in the 44-digit key, the emission type.
    // Changing it gives a second key of the right length for the same sale.
    const QString substituta = QString(chave).replace(34, 1, QStringLiteral("9"));
    novoNFe()->CancelarVendaSubistituicao(venda, substituta, true);
    EXPECT_EQ(nfce("status"), "Cancelada");
    EXPECT_EQ(nfce("cstat"), "135");
    EXPECT_EQ(nfce("xmotivoanterior"), "Autorizado o uso da NF-e");
    const QByteArray ev = sefaz->ultimaMensagem("NFeRecepcaoEvento4");
    EXPECT_TRUE(ev.contains("<tpEvento>110112</tpEvento>"));
    EXPECT_TRUE(ev.contains(("<chNFeRef>" + substituta + "</chNFeRef>").toLatin1()));
    EXPECT_TRUE(servicos->chamadas.contains(QStringLiteral("voltarEstoque %1").arg(venda)));
    // not authorised: nothing is sent
    const int antes = sefaz->pedidos("NFeRecepcaoEvento4");
    // The sale is cancelled by now, so the same call must stop before it reaches the authority.
    novoNFe()->CancelarVendaSubistituicao(venda, substituta, true);
    EXPECT_EQ(sefaz->pedidos("NFeRecepcaoEvento4"), antes);
}

TEST_F(Reconciliacao, consultarXmlAchaOArquivoPelaChaveOffline) {
    configurar("arquivospathnfe", programa.caminho());
    auto nfe = novoNFe();
    nfe->NaoAtualizarDataHora = true;
    const auto d = nfe->GerarNFCe(venda, true);
    Q_UNUSED(d);
    // an offline document filed but never stored in the database
    int v = venda;
    conn().executar("UPDATE caixa SET emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
    // The till was put into contingency just above, so this transmission is done offline and the
    // document is issued without a protocol.
    ASSERT_TRUE(nfe->Transmitir(v, false));
    const QString chave = nfce("chnfe");
    // The path comes from the key, which is how the file can be found again without the database.
    QFile f(nfe->CaminhoXmlNFCe(chave));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Copied to disk before the rows are deleted below, as the database holds the only source for
    // it.
    f.write(valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}).toUtf8());
    f.close();
    conn().executar("DELETE FROM xmlvenda");
    conn().executar("DELETE FROM nfce");
    // The authority now knows the key as authorised. ConsultarXML has to find the file, ask about
    // its key and join this protocol to the XML it stores.
    sefaz->registrar(chave, 100, "135260000000777");
    EXPECT_TRUE(novoNFe()->ConsultarXML(venda));
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(nfce("chnfe"), chave);
    EXPECT_TRUE(valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}).contains("135260000000777"));
    // nothing filed for another sale: false without asking the authority
    const int outra = inserirVenda();
    const int consultas = sefaz->pedidos("NFeConsultaProtocolo4");
    EXPECT_FALSE(novoNFe()->ConsultarXML(outra));
    EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4"), consultas);
}

TEST_F(Reconciliacao, recomporXmlPerdidoGeraAMesmaChave) {
    autorizar();
    const QString chave = nfce("chnfe");
    conn().executar("DELETE FROM xmlvenda");
    EXPECT_TRUE(novoNFe()->RecomporXML(venda));
    // The authority knows the document by its key, so a rebuilt XML with any other key could not
    // be matched to the protocol.
    EXPECT_EQ(nfce("chnfe"), chave);
    const QString xml = valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v", {{"v", venda}});
    EXPECT_TRUE(xml.contains("<nfeProc"));
    EXPECT_TRUE(xml.contains(sefaz->protocolo(chave)));
}

TEST_F(Reconciliacao, validaXmlConfereStatusENumero) {
    autorizar();
    auto nfe = novoNFe();
    domain::TController_XmlVenda arm(conn());
    arm.Gravar(venda, "<lixo/>", "", "", ""); // an older broken copy
    // Moves the broken copy back a day, so the good one is the newest when the sale's XML is
    // fetched.
    conn().executar("UPDATE xmlvenda SET data = data - interval '1 day' WHERE arquivoxml = '<lixo/>'");
    nfce::XmlVenda x = arm.BuscarPorVenda(venda);
    // The number is right but the receipt is not cancelled, so the status does not match.
    EXPECT_FALSE(nfe->ValidaXML(x, 101, QStringLiteral("Cancelada")));
    // not valid: the other rows stay
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 2);
    // Loaded again for a fresh start, as ValidaXML writes into the object it gets: ambiente is
    // filled in by the next call.
    x = arm.BuscarPorVenda(venda);
    EXPECT_TRUE(nfe->ValidaXML(x, 101, QStringLiteral("Transmitida")));
    EXPECT_EQ(x.ambiente, "Homologação");
    // Success marks this copy as valid and removes the sale's other copies.
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 1);
    EXPECT_EQ(valor("SELECT valido FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), "true");
    x = arm.BuscarPorVenda(venda);
    EXPECT_FALSE(nfe->ValidaXML(x, 555, QStringLiteral("Transmitida")));
    // A wrong number has a harder effect than the wrong status above: the row itself is removed.
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}), 0);
}

TEST_F(Reconciliacao, gravaXmlDeArquivoSoQuandoNumeroModeloESerieConferem) {
    autorizar();
    const QString arq = programa.arquivo("importado.xml");
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v", {{"v", venda}}).toUtf8());
    f.close();
    auto nfe = novoNFe();
    // One thing is wrong in each refused call: the number, the series, then the file's existence.
    EXPECT_FALSE(nfe->GravaXmlByFile(arq, venda, 102, 65, 1));
    EXPECT_FALSE(nfe->GravaXmlByFile(arq, venda, 101, 65, 2));
    EXPECT_FALSE(nfe->GravaXmlByFile(programa.arquivo("nao-existe.xml"), venda, 101, 65, 1));
    EXPECT_TRUE(nfe->GravaXmlByFile(arq, venda, 101, 65, 1));
    // The authorised copy and the imported one, so the refused calls stored nothing. An import
    // does not mark its row as valid.
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v AND NOT valido", {{"v", venda}}), 2);
}
