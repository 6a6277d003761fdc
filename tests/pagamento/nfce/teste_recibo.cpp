/*
 * Follows the NFC-e receipt of one sale along its ways out: PDF bytes, print queue, e-mail and
 * WhatsApp. A typical test authorises the sale, takes the access key from the nfce table and then
 * reads back what came out: words and QR codes from the PDF, jobs from a fake printer, messages
 * from a fake SMTP or HTTPS server. The authorisation is left out where the test is about a sale
 * without a receipt. The fixtures build on one another, first the sale, then the mail settings,
 * then the HTTPS server, and share the sale number and the database connection.
 */
#include "pagamento/nfce/nfce_fixture.h"
#include "pagamento/nfce/prompt_teste.h"
#include "pagamento/nfce/recibo_p.h"
#include "pagamento/nfce/smtp_falso.h"
#include "plataforma/fiscal/sefaz.h"
#include "shell/dialogos.h"
#include "suporte/segredos_teste.h"
#include "suporte/cups_teste.h"
#include "suporte/papel_teste.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <algorithm>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// The QR codes read from the PDF's pages rendered as images (zbarimg).
QStringList qrCodesDoPdf(const QByteArray& pdf) {
    // The pages and the PDF live in a temporary folder of their own, so the page images found
    // below come from this PDF alone.
    PastaTemporaria d;
    QFile f(d.arquivo("recibo.pdf"));
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(pdf);
    f.close();
    // Writes one PNG per page, named from the prefix "pagina". A tool that is missing or fails
    // gives a non-zero result and so an empty list, which the callers see as "no code found" and
    // fail on.
    if (QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "300", "-png", f.fileName(), d.arquivo("pagina")}) != 0)
        return {};
    QStringList codigos;
    // Sorted by name, which is page order because pdftoppm pads the page numbers to equal width.
    for (const QString& png : QDir(d.caminho()).entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name)) {
        QProcess z;
        // All symbologies are switched off and QR alone is switched on again, so a bar code on the
        // page cannot end up in the list. With --raw the output is the bare content, without the
        // type in front.
        z.start(QStringLiteral("zbarimg"),
                {"--raw", "-q", "-Sdisable", "-Sqrcode.enable", d.arquivo(png)});
        z.waitForFinished(30000);
        // One line per code. The output ends in a line break, so the split leaves an empty last
        // piece, which is skipped.
        for (const QByteArray& l : z.readAllStandardOutput().split('\n'))
            if (!l.trimmed().isEmpty()) codigos << QString::fromUtf8(l.trimmed());
    }
    return codigos;
}

// Long strings such as the key or the address may be printed in groups or wrapped over lines.
// Without white space they can be searched for whole.
QString semEspacos(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// Base for the tests on one sale. The sale is not transmitted by itself: a test that needs a key,
// an XML or a PDF calls autorizar first.
class Recibo : public NFCeTeste {
protected:
    // The column name is put into the SQL text, since a placeholder can stand for a value but not
    // for a name. Pass only literals; the sale number is bound as usual.
    QString nfce(const char* coluna) {
        return valor(QStringLiteral("SELECT %1 FROM nfce WHERE codvenda = :v").arg(QLatin1String(coluna)),
                     {{"v", venda}});
    }
    // Transmitir gets a copy, so the fixture's sale number stays the same whatever the call does
    // with its argument. A failed ASSERT leaves this helper only, and the calling test still goes
    // on to its next line.
    void autorizar() {
        int v = venda;
        ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    }
};

TEST(MargensDoCupom, PapelLimitaFundoELados) {
    // The first four numbers go in, the four with "e" are expected back. 5, 150, 35, 21 becomes 5,
    // 100, 20, 20: the bottom is capped at 100 and each side at 20. The second case sits exactly
    // on the limits and must stay as it is. In the third, the negative top and bottom become 0
    // while the sides, 4 and 2, pass unchanged.
    struct Caso {
        int topo, fundo, esquerda, direita;
        int eTopo, eFundo, eEsquerda, eDireita;
    } casos[] = {{5, 150, 35, 21, 5, 100, 20, 20}, {0, 100, 20, 20, 0, 100, 20, 20}, {-1, -3, 4, 2, 0, 0, 4, 2}};
    for (const Caso& c : casos) {
        nfce::recibo::ConfigDanfe cfg;
        cfg.margemTopo = c.topo;
        cfg.margemFundo = c.fundo;
        cfg.margemEsquerda = c.esquerda;
        cfg.margemDireita = c.direita;
        // Changes cfg in place, so the checks read the same object that was filled in above.
        nfce::recibo::limitarMargens(cfg);
        EXPECT_EQ(cfg.margemTopo, c.eTopo);
        EXPECT_EQ(cfg.margemFundo, c.eFundo);
        EXPECT_EQ(cfg.margemEsquerda, c.eEsquerda);
        EXPECT_EQ(cfg.margemDireita, c.eDireita);
    }
}

TEST_F(Recibo, pdfDosDoisLayoutsTemChaveUrlItensPagamentosEQRCode) {
    // Both layouts are drawn from this one authorisation, so the two passes of the loop must show
    // the same key.
    autorizar();
    const QString chave = nfce("chnfe");
    for (bool pos : {true, false}) {
        // Names the layout in a failure message, as the checks below are the same lines for both.
        SCOPED_TRACE(pos ? "NFCe_Pos" : "NFCe_Normal");
        auto nfe = novoNFe();
        const QByteArray pdf = pos ? nfe->getPDFCupom56C(venda) : nfe->getPDFCupomNormal(venda);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        const QString t = textoDoPdf(pdf);
        EXPECT_TRUE(semEspacos(t).contains(chave)) << t.toStdString();
        // The check above drops the spacing of the key; this one looks for its start just as
        // chaveFormatada writes it.
        EXPECT_TRUE(t.contains(nfce::recibo::chaveFormatada(chave).left(14)));
        GuardarPapel(pdf, pos ? QStringLiteral("NFCe_Pos") : QStringLiteral("NFCe_Normal"));
        // the state's consultation address, whole (the narrow layout wraps it)
        EXPECT_TRUE(semEspacos(t).contains("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica"))
            << t.toStdString();
        // nothing past the roll's edge
        const double largura = LarguraDoPdfMm(pdf) * 72 / 25.4;
        // PDF positions are in points, 72 to the inch, and the width comes in millimetres, 25.4 to
        // the inch: an 80 mm roll is 80 * 72 / 25.4 = 226.8 points. x1 is the right end of a word,
        // with half a point of slack.
        for (const PalavraPdf& p : PalavrasDoPdf(pdf)) EXPECT_LE(p.x1, largura + 0.5) << p.texto.toStdString();
        for (const char* e : {"Prato executivo", "Refrigerante lata", "Dinheiro", "Cartão de Crédito",
                              "Valor a Pagar R$", "63,00", "CONSUMIDOR CPF: 529.982.247-25",
                              "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO", "SEM VALOR FISCAL", "Protocolo de autorização"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
        // the printed QR code reads back as the document's own
        const QString qr = fiscal::textoElemento(
            valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v ORDER BY codxmlvenda DESC LIMIT 1",
                  {{"v", venda}}).toUtf8(),
            "qrCode");
        // Checks first that the stored XML holds a QR address with this key. Otherwise the
        // comparison below could pass or fail for the wrong reason.
        ASSERT_TRUE(qr.contains("?p=" + chave)) << qr.toStdString();
        // Comparing whole lists also demands that the PDF, over all its pages, carries exactly one
        // QR code.
        EXPECT_EQ(qrCodesDoPdf(pdf), QStringList{qr});
    }
}

TEST_F(Recibo, modeloNaPastaReportDoProgramaSubstituiOEmbutido) {
    autorizar();
    // The template is looked up under the program's folder, by the layout's name, so the folder
    // and the file must be there before the PDF is asked for.
    ASSERT_TRUE(QDir().mkpath(programa.arquivo("Report")));
    QFile f(programa.arquivo("Report/NFCe_Normal.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A minimal template: one title band with one text object. The field in brackets is filled
    // from the document, so sale number 101 comes out with nine digits as 000000101.
    f.write(R"({"nome": "NFCe_Normal", "bandas": [{"tipo": "titulo", "altura": 5, "objetos": [
             {"texto": "MODELO DA CASA [NFCe.nnf]"}]}]})");
    f.close();
    const QString t = textoDoPdf(novoNFe()->getPDFCupomNormal(venda));
    EXPECT_TRUE(t.contains("MODELO DA CASA 000000101")) << t.toStdString();
    // The replacement goes by layout name. With no file for the narrow layout, that one still
    // comes from the built-in template.
    EXPECT_TRUE(textoDoPdf(novoNFe()->getPDFCupom56C(venda)).contains("Valor a Pagar"));
}

TEST_F(Recibo, cupomSaiNaFilaComChaveUrlEQRCodeECanceladoImprimeOEvento) {
    ASSERT_TRUE(exigirCups());
    // The printer is declared before the queue that points at its port. Locals are destroyed in
    // reverse order, so the queue is gone before the printer closes.
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("NFCE"), rede.porta());
    autorizar();
    const QString chave = nfce("chnfe");
    {
        auto nfe = novoNFe();
        nfe->ImpressoraDireta = fila.nome();
        nfe->Imprimir80C(venda);
    }
    // Printing goes through the spooler and the job arrives some time after Imprimir80C returns,
    // so wait before reading the list. The number is the total since the printer started, not the
    // number of new jobs.
    ASSERT_TRUE(rede.esperar(1));
    const QByteArray job = rede.trabalhos().at(0);
    const QString t = textoDoPdf(job);
    EXPECT_TRUE(semEspacos(t).contains(chave)) << t.toStdString();
    EXPECT_TRUE(semEspacos(t).contains("https://www.homologacao.nfce.fazenda.sp.gov") && t.contains("NFCeConsultaPublica"));
    const QStringList qr = qrCodesDoPdf(job);
    // Must hold before first() below, which may not be called on an empty list.
    ASSERT_EQ(qr.size(), 1);
    EXPECT_TRUE(qr.first().contains("?p=" + chave + "|3|2")) << qr.first().toStdString();

    // a cancelled receipt: the receipt, then the cancellation event
    ASSERT_EQ(novoNFe()->CancelarVenda(venda, QStringLiteral("Cliente desistiu da compra")), QString());
    {
        // A new object after the cancellation, set to the same queue. The call is the same as
        // before; the state of the sale decides that two papers come out this time.
        auto nfe = novoNFe();
        nfe->ImpressoraDireta = fila.nome();
        nfe->Imprimir80C(venda);
    }
    // Three in total: the receipt printed before the cancellation, at index 0, then the second
    // receipt at 1 and the event at 2. The indexes below rely on the jobs arriving in the order
    // they were printed.
    ASSERT_TRUE(rede.esperar(3));
    EXPECT_TRUE(semEspacos(textoDoPdf(rede.trabalhos().at(1))).contains(chave));
    const QString ev = textoDoPdf(rede.trabalhos().at(2));
    EXPECT_TRUE(ev.contains("CANCELAMENTO DA NFC-e")) << ev.toStdString();
    // The reason given to CancelarVenda must reach the paper.
    EXPECT_TRUE(ev.contains("Cliente desistiu da compra"));
    EXPECT_TRUE(ev.contains("135 - "));
}

TEST_F(Recibo, semReciboOuSemStatusNadaEImpresso) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("NFCE"), rede.porta());
    // Declared before nfe, because the callback set below keeps a reference to this list.
    QStringList avisos;
    auto nfe = novoNFe();
    nfe->ImpressoraDireta = fila.nome();
    nfe->AoMensagem = [&](const QString& m) { avisos << m; };
    // At this point the sale has no row in nfce, which gives the first of the two messages.
    nfe->Imprimir80C(venda);
    // Now the row exists but its status is empty, so the second message is expected: no receipt
    // and a receipt not transmitted are told apart.
    conn().executar("INSERT INTO nfce (codvenda, status) VALUES (:v, '')", {{"v", venda}});
    nfe->Imprimir80C(venda);
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Não Existem NFC-e Selecionada Para Efetuar a Impressão"),
                                   QStringLiteral("NFC-e não Transmitida!")}));
    // The messages alone do not prove that nothing was printed, so the printer is given a short
    // time in which no job may turn up.
    EXPECT_FALSE(rede.esperar(1, 500));
    // an unknown queue is an error, not a silent success
    conn().executar("DELETE FROM nfce");
    // With the empty row gone the sale is transmitted for real. The print then passes both
    // refusals above and gets as far as the queue name, the one thing left to fail.
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    nfe->ImpressoraDireta = QStringLiteral("FILA_QUE_NAO_EXISTE");
    EXPECT_THROW(nfe->Imprimir80C(venda), std::runtime_error);
}

TEST_F(Recibo, numeroInutilizadoImprimeAInutilizacao) {
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("NFCE"), rede.porta());
    // The number is voided without the sale ever being transmitted, so there is no receipt to
    // print and Imprimir80C must choose the voiding paper by itself.
    ASSERT_TRUE(novoNFe()->InutilizaVenda(venda, QStringLiteral("Numeracao pulada por falha")));
    auto nfe = novoNFe();
    nfe->ImpressoraDireta = fila.nome();
    nfe->Imprimir80C(venda);
    ASSERT_TRUE(rede.esperar(1));
    const QString t = textoDoPdf(rede.trabalhos().at(0));
    EXPECT_TRUE(t.contains("INUTILIZAÇÃO DE NUMERAÇÃO DA NFC-e")) << t.toStdString();
    // The paper shows a range even for a single number, so the sale's number 101 stands at both
    // ends.
    EXPECT_TRUE(t.contains("Números: 101 a 101"));
    EXPECT_TRUE(t.contains("Numeracao pulada por falha"));
}

TEST_F(Recibo, danfeRetratoDeNotaDeEntradaSoComChaveValida) {
    autorizar();
    // The newest stored XML of the sale stands in for a supplier's document, as SalvarPDFEntrada
    // takes its input as bytes and not as a sale number.
    const QByteArray xml = valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v ORDER BY codxmlvenda DESC",
                                 {{"v", venda}})
                               .toUtf8();
    const QString chave = nfce("chnfe");
    PastaTemporaria destino;
    auto nfe = novoNFe();
    nfe->SalvarPDFEntrada(xml, destino.caminho(), QStringLiteral("101"), chave);
    // The file name is made of the number and the key passed in, which is why the key has to be
    // checked before it becomes part of a path.
    QFile f(QDir(destino.caminho()).filePath("101 - " + chave + ".pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString t = textoDoPdf(f.readAll());
    EXPECT_TRUE(t.contains("DANFE"));
    EXPECT_TRUE(t.contains("Prato executivo"));
    // a "key" that would walk out of the folder writes nothing
    nfe->SalvarPDFEntrada(xml, destino.caminho(), QStringLiteral("101"), QStringLiteral("../../x"));
    // An XML of blanks only draws nothing, even with a good key.
    nfe->SalvarPDFEntrada(QByteArray("  "), destino.caminho(), QStringLiteral("102"), chave);
    // The one file is that of the first call. Neither of the two calls after it may add another.
    EXPECT_EQ(QDir(destino.caminho()).entryList(QDir::Files).size(), 1);
}

// The portrait DANFE (A4) of a document whose items run onto more sheets:
// every sheet, the second included, carries the access key, the number and
// "página N de M", inside the page.
TEST_F(Recibo, danfeRetratoDeVariasFolhasTrazChaveNumeroEPaginaEmCadaUma) {
    autorizar();
    QByteArray xml = valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v ORDER BY codxmlvenda DESC",
                           {{"v", venda}})
                         .toUtf8();
    const QString chave = nfce("chnfe");
    // The first item, from its opening tag to just after its end: "</det>" is 6 characters long,
    // so fim is also the place where the copies can go in.
    const qsizetype ini = xml.indexOf("<det "), fim = xml.indexOf("</det>", ini) + 6;
    ASSERT_GT(ini, 0);
    const QByteArray det = xml.mid(ini, fim - ini);
    QByteArray muitos;
    // 90 copies are enough to run past one sheet. They repeat the item unchanged, its attributes
    // included, so the result is good for drawing but not for a schema or signature check.
    for (int k = 0; k < 90; ++k) muitos += det;
    xml.insert(fim, muitos);
    PastaTemporaria destino;
    novoNFe()->SalvarPDFEntrada(xml, destino.caminho(), QStringLiteral("101"), chave);
    QFile f(QDir(destino.caminho()).filePath("101 - " + chave + ".pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    GuardarPapel(pdf, QStringLiteral("DANFeRetrato_folhas"));
    const auto ps = PalavrasDoPdf(pdf);
    int folhas = 0;
    // Pages count from 1, so the highest page on which a word stands is the number of sheets.
    for (const PalavraPdf& p : ps) folhas = std::max(folhas, p.pagina);
    // With a single sheet the loop below would pass without showing anything about the following
    // ones.
    ASSERT_GE(folhas, 2);
    const double largura = LarguraDoPdfMm(pdf) * 72 / 25.4;
    for (int folha = 1; folha <= folhas; ++folha) {
        SCOPED_TRACE(folha);
        QStringList palavras;
        for (const PalavraPdf& p : ps)
            if (p.pagina == folha) {
                // Joined with single spaces, the words of one sheet form a text in which "página 1
                // de 2" can be found, though the PDF yields it as four separate words.
                palavras << p.texto;
                EXPECT_LE(p.x1, largura + 0.01) << p.texto.toStdString();
            }
        const QString texto = palavras.join(u' ');
        EXPECT_TRUE(semEspacos(texto).contains(chave)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("000000101"))) << texto.toStdString();
        // Both numbers are checked: the sheet's own, and the total, which is known only once all
        // the items have been laid out.
        EXPECT_TRUE(texto.contains(QString::fromUtf8("página %1 de %2").arg(folha).arg(folhas))) << texto.toStdString();
    }
}

// Adds what sending needs: mail settings that point at a local server, and an object that accepts
// the test servers' certificates.
class EnvioRecibo : public Recibo {
protected:
    // Call it before EnviarEmail and, where secrets are sealed, before the sealing. The markers in
    // brackets are replaced when sending: for the test sale [N] becomes 101, [d] the sale's date,
    // [VT] R$ 63,00 and [ca] the access key.
    void configurarEmail(int porta) {
        // emailssl = false does not mean a plain connection: the first e-mail test still expects
        // the message to arrive over TLS, through STARTTLS.
        conn().executar(QStringLiteral(
                            "UPDATE configuracaonfce SET emailhost = '127.0.0.1', emailport = :p, emailuser = "
                            "'nfce@restaurante.teste', emailpass = 'segredo-smtp', emailssl = false, emailassunto = "
                            "'NFC-e [N] de [d]', emailmsg = 'Valor [VT] chave [ca] hora [h]'"),
                        {{"p", QString::number(porta)}});
    }
    // The test chain's CA is what the services' certificates are checked against. With another CA
    // in its place the send fails, as emailRecusadoAntesDeConectar shows.
    std::unique_ptr<nfce::TqvNFe> comCaServicos() {
        nfce::OpcoesNFe o;
        o.caBundleServicos = cadeiaTeste().ca;
        return std::make_unique<nfce::TqvNFe>(conn(), *servicos, o);
    }
};

TEST_F(EnvioRecibo, emailComStartTlsLevaOPdfEOsMarcadoresTrocados) {
    SmtpFalso smtp;
    configurarEmail(smtp.porta());
    autorizar();
    const QString chave = nfce("chnfe");
    EXPECT_EQ(comCaServicos()->EnviarEmail(venda, QStringLiteral("cliente@exemplo.teste")),
              QStringLiteral("Email Enviado Com Sucesso!"));
    const auto ms = smtp.mensagens();
    // Stops the test here when nothing arrived, because at(0) below needs an element.
    ASSERT_EQ(ms.size(), 1);
    const MensagemRecebida& m = ms.at(0);
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.usuario, "nfce@restaurante.teste");
    EXPECT_EQ(m.senha, "segredo-smtp");
    EXPECT_EQ(m.para.value(0), "<cliente@exemplo.teste>");
    // The expected date is read from the sale itself and not from the clock, so the test does not
    // depend on the day changing while it runs.
    const QString hoje = valor("SELECT to_char(datasaida, 'DD/MM/YYYY') FROM venda WHERE codvenda = :v", {{"v", venda}});
    EXPECT_EQ(assuntoDecodificado(m.dados), "NFC-e 101 de " + hoje);
    EXPECT_TRUE(m.dados.contains("From: Restaurante Teste Ltda <nfce@restaurante.teste>"));
    const QString corpo = QString::fromUtf8(m.dados);
    EXPECT_TRUE(corpo.contains("R$ 63,00")) << corpo.toStdString();
    // Comparing the first 20 characters is enough to show that the marker was replaced, and a line
    // break further on in the key does no harm.
    EXPECT_TRUE(corpo.contains(chave.left(20)));
    // The attachment is found by its name, the key followed by "-nfe.pdf", so this also checks the
    // name.
    const QByteArray pdf = anexo(m.dados, chave + "-nfe.pdf");
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(semEspacos(textoDoPdf(pdf)).contains(chave));
}

// The certificate, its password, the CSC and the e-mail's password are
// sealed with the installation's key in the database: the receipt is signed
// with the certificate and the e-mail logs in with the password, each opened
// only where it is used.
TEST_F(EnvioRecibo, comOsSegredosSeladosOCupomSaiAssinadoEOEmailComASenha) {
    SmtpFalso smtp;
    configurarEmail(smtp.porta());
    // Comes after configurarEmail, which writes the password in clear text. The checks below
    // expect to find it sealed once this object exists.
    EstacaoComSegredos estacao(conn(), true);
    // The certificate is a binary column, so only its first 7 bytes are read as text, exactly the
    // length of "cofre2:". The other three columns are text and are read whole.
    const auto r = conn().executar(QStringLiteral("SELECT encode(substring(certificadopfx from 1 for 7), 'escape'), "
                                                  "senhapfx, geraltoken, emailpass FROM configuracaonfce"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(r.valor(0, i).toString().startsWith(QLatin1String("cofre2:"))) << i;
    // The prefix alone would not show that the content is sealed, so the CSC must not be readable
    // behind it either.
    EXPECT_FALSE(r.valor(0, 2).toString().contains(QLatin1String("CSC-DE-TESTE-123")));

    autorizar();
    // Signing needs the certificate and its password, both sealed at this point, so an authorised
    // receipt shows that they were opened correctly.
    EXPECT_EQ(nfce("cstat"), QStringLiteral("100"));

    EXPECT_EQ(comCaServicos()->EnviarEmail(venda, QStringLiteral("cliente@exemplo.teste")),
              QStringLiteral("Email Enviado Com Sucesso!"));
    ASSERT_EQ(smtp.mensagens().size(), 1);
    // The server gets the password itself, not the sealed text.
    EXPECT_EQ(smtp.mensagens().at(0).senha, "segredo-smtp");
}

TEST_F(EnvioRecibo, emailRecusadoAntesDeConectar) {
    SmtpFalso smtp;
    auto nfe = comCaServicos();
    // configurarEmail has not run yet, so the missing settings are the reason given although the
    // sale has no key either.
    EXPECT_EQ(nfe->EnviarEmail(venda, QStringLiteral("a@b.teste")), QStringLiteral("E-Mail Não Configurado"));
    configurarEmail(smtp.porta());
    nfe = comCaServicos();
    // The settings are there and the address is good, which leaves the missing key as the only
    // reason to refuse.
    EXPECT_EQ(nfe->EnviarEmail(venda, QStringLiteral("a@b.teste")),
              QStringLiteral("Não e Possível Enviar E-mail, NFC-e sem Chave de Acesso"));
    autorizar();
    // Without the interactive mode a blank address is an answer in text; nobody is asked.
    EXPECT_EQ(nfe->EnviarEmail(venda, QStringLiteral("  ")), QStringLiteral("E-mail não informado"));
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    // a server the CA bundle does not vouch for: the failure comes back as text
    nfce::OpcoesNFe o;
    // This CA did not issue the test server's certificate, so the connection must break off before
    // the login.
    o.caBundleServicos = cadeiaTeste().caEstranha;
    const QString r = nfce::TqvNFe(conn(), *servicos, o).EnviarEmail(venda, QStringLiteral("a@b.teste"));
    // The exact wording of the failure is left open. What counts is that it is not taken for
    // success and does not give away the password, since this text is shown to the operator in
    // interactive mode.
    EXPECT_NE(r, QStringLiteral("Email Enviado Com Sucesso!"));
    EXPECT_FALSE(r.contains("segredo-smtp"));
    EXPECT_TRUE(smtp.mensagens().isEmpty());
}

// Interactive, without an address: the prompt offers the customer's stored
// one; a new address goes out and is saved on the customer only when the
// operator says yes; the answer is shown. Cancelling the prompt sends nothing.
TEST_F(EnvioRecibo, emailInterativoSemEnderecoPerguntaAoOperador) {
    // The steps below build on one another: the stored address and the number of messages sent
    // carry over from one to the next, so their order matters.
    SmtpFalso smtp;
    configurarEmail(smtp.porta());
    autorizar();
    conn().executar(QStringLiteral("INSERT INTO cliente (codcliente, razaosocialnome, email) VALUES "
                                   "(77, 'Joana Prado', 'joana@antigo.teste')"));
    conn().executar(QStringLiteral("UPDATE venda SET codcliente = 77 WHERE codvenda = :v"), {{"v", venda}});
    shell::TDialogosGravados dialogos;
    // Dialogs go to the recorder while this object exists. It was given the recorder's address, so
    // it is declared second and destroyed first.
    shell::EscopoDialogos escopo(&dialogos);
    // Switching on ExibeStatus is what turns a blank address into a question to the operator. The
    // final answer then also appears as a dialog.
    const auto interativo = [&] {
        auto n = comCaServicos();
        n->ExibeStatus(true);
        return n;
    };

    // The prompt is closed by the time EnviarEmail returns, so its texts are copied out while it
    // is open and checked afterwards.
    QString titulo, rotulo, oferecido;
    AoAbrirPrompt([&](shell::TFObterCampo& p) {
        titulo = p.windowTitle();
        rotulo = p.lbTitulo()->text();
        oferecido = p.Edit1()->text();
        p.BtnCancelar()->click();
    });
    // Cancelling returns an empty text, neither success nor error, and shows no message.
    EXPECT_EQ(interativo()->EnviarEmail(venda, QStringLiteral("  ")), QString());
    EXPECT_EQ(titulo, QStringLiteral("E-Mail De Destino"));
    EXPECT_EQ(rotulo, QStringLiteral("E-Mail"));
    EXPECT_EQ(oferecido, QStringLiteral("joana@antigo.teste"));
    EXPECT_TRUE(smtp.mensagens().isEmpty());
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());

    // The same new address is typed twice, first with "no" and then with "yes". The order is
    // needed: "no" leaves the old address stored, so the second round still finds a difference and
    // asks again.
    struct Caso {
        const char* digitado;
        bool salvar;
        const char* cadastro;
    } casos[] = {{"joana@novo.teste", false, "joana@antigo.teste"}, {"joana@novo.teste", true, "joana@novo.teste"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.salvar);
        dialogos.Mensagens.clear();
        // The recorder's answer to the yes/no question. It has to be set before the send that asks
        // it.
        dialogos.Respostas = {c.salvar};
        // Set before EnviarEmail, which does not return until the prompt has been answered.
        AoAbrirPrompt([&](shell::TFObterCampo& p) {
            p.Edit1()->setText(QString::fromUtf8(c.digitado));
            p.BtnConfirmar()->click();
        });
        EXPECT_EQ(interativo()->EnviarEmail(venda, QString()), QStringLiteral("Email Enviado Com Sucesso!"));
        // The server keeps the messages of all rounds, so the newest one is the one to look at. It
        // goes to the new address whether or not that is saved.
        EXPECT_EQ(smtp.mensagens().last().para.value(0), "<joana@novo.teste>");
        EXPECT_EQ(valor("SELECT email FROM cliente WHERE codcliente = 77"), QString::fromUtf8(c.cadastro));
        // The list also fixes the order: the question about saving comes before the result is
        // shown.
        ASSERT_EQ(dialogos.Textos(), (QStringList{QStringLiteral("Deseja salvar o e-mail no cadastro do cliente?"),
                                                  QStringLiteral("Email Enviado Com Sucesso!")}));
        EXPECT_EQ(dialogos.Mensagens[0].Tipo, shell::TTipoAlerta::TASimNao);
    }
    // The stored address kept as offered: no question.
    dialogos.Mensagens.clear();
    AoAbrirPrompt([&](shell::TFObterCampo& p) { p.BtnConfirmar()->click(); });
    EXPECT_EQ(interativo()->EnviarEmail(venda, QString()), QStringLiteral("Email Enviado Com Sucesso!"));
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Email Enviado Com Sucesso!")});
    // Two from the rounds above and one from here; the cancelled prompt added none.
    EXPECT_EQ(smtp.mensagens().size(), 3);
    // An address longer than the customer's column goes out but is never stored cut.
    dialogos.Mensagens.clear();
    // "Yes" is ready as an answer, yet the list of dialogs below shows that the question is not
    // asked.
    dialogos.Respostas = {true};
    const QString longo = QStringLiteral("joana.prado.financeiro@restaurante-centro.teste");
    // Guards the example itself: the address has 47 characters, and at 40 or fewer this part would
    // test nothing.
    ASSERT_GT(longo.size(), 40);
    AoAbrirPrompt([&](shell::TFObterCampo& p) {
        p.Edit1()->setText(longo);
        p.BtnConfirmar()->click();
    });
    EXPECT_EQ(interativo()->EnviarEmail(venda, QString()), QStringLiteral("Email Enviado Com Sucesso!"));
    EXPECT_EQ(smtp.mensagens().last().para.value(0), "<" + longo + ">");
    EXPECT_EQ(dialogos.Textos(), QStringList{QStringLiteral("Email Enviado Com Sucesso!")});
    // Still the address from the second round, neither replaced nor shortened.
    EXPECT_EQ(valor("SELECT email FROM cliente WHERE codcliente = 77"), QStringLiteral("joana@novo.teste"));
}

TEST_F(EnvioRecibo, enderecoComQuebraDeLinhaOuSinaisDeMaiorMenorERecusado) {
    SmtpFalso smtp;
    configurarEmail(smtp.porta());
    autorizar();
    // SMTP commands and mail headers are lines, and addresses stand between angle brackets. A
    // break or a bracket inside an address could therefore start a command, a header or a second
    // recipient. The list covers CR with LF, each of them alone, brackets, a tab and the Unicode
    // line separator U+2028.
    const char* invalidos[] = {
        "cliente@exemplo.teste\r\nRCPT TO:<intruso@fora.teste>",
        "cliente@exemplo.teste\nRCPT TO:<intruso@fora.teste>",
        "cliente@exemplo.teste>,<intruso@fora.teste",
        "cliente@exemplo.teste\rBcc: intruso@fora.teste",
        "cliente\t@exemplo.teste",
        "cliente@exemplo.teste\u2028Bcc: intruso@fora.teste",
    };
    for (const char* e : invalidos) {
        // Decoded as UTF-8 so that U+2028 reaches the check as one character and not as its three
        // bytes.
        const QString r = comCaServicos()->EnviarEmail(venda, QString::fromUtf8(e));
        EXPECT_TRUE(r.startsWith(QStringLiteral("Endereço de e-mail inválido"))) << r.toStdString();
    }
    // the sender is checked the same way
    conn().executar(QStringLiteral("UPDATE configuracaonfce SET emailuser = 'nfce@restaurante.teste' || "
                                   "chr(13) || chr(10) || 'RCPT TO:<intruso@fora.teste>'"));
    // The recipient is a good one here, so the refusal can only come from the configured sender.
    EXPECT_TRUE(comCaServicos()->EnviarEmail(venda, QStringLiteral("cliente@exemplo.teste"))
                    .startsWith(QStringLiteral("Endereço de e-mail inválido")));
    // Covers all the attempts above, those with a bad recipient and the one with a bad sender.
    EXPECT_TRUE(smtp.mensagens().isEmpty());
}

// Adds a local HTTPS server in the place of the messaging service, with its address and token
// stored in the settings.
class WhatsappRecibo : public EnvioRecibo {
protected:
    // The base runs first because the lines after it use the database connection. The server must
    // be running before its address can be stored.
    void SetUp() override {
        EnvioRecibo::SetUp();
        // The answer is built on each request from the fields status and texto, so a test can
        // change them after SetUp and before it sends.
        servidor = std::make_unique<ServidorHttpsTeste>(
            [this](const PedidoHttp&) {
                RespostaHttp r;
                r.status = status;
                r.texto = texto;
                r.corpo = "{}";
                return r;
            },
            ServidorHttpsTeste::Opcoes{true, false, 180000});
        // Only the base address is stored. The path /api/messages/send, checked in the first test,
        // is added by the sending code.
        conn().executar("INSERT INTO config (chave, nome, identificador, conteudo) VALUES ('vozzi', 'url', '', :u)",
                        {{"u", servidor->url(QStringLiteral("/"))}});
        configurar("tokenapiwhatsapp", QStringLiteral("token-vozzi-123"));
    }
    std::unique_ptr<ServidorHttpsTeste> servidor;
    int status = 200;
    QByteArray texto = "OK";
};

TEST_F(WhatsappRecibo, postComTokenNumeroSoDigitosEPdf) {
    autorizar();
    // The punctuation is dropped and the country code put in front: "(11) 98765-4321" becomes
    // 11987654321 and then 5511987654321.
    EXPECT_EQ(comCaServicos()->EnviarWhatsapp(venda, QStringLiteral("(11) 98765-4321")), QStringLiteral("Enviado"));
    const auto ps = servidor->pedidos();
    ASSERT_EQ(ps.size(), 1);
    const PedidoHttp& p = ps.at(0);
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, "/api/messages/send");
    EXPECT_EQ(p.cabecalho("Authorization"), "Bearer token-vozzi-123");
    // In a multipart form an empty line separates a field's header from its value. Matching it and
    // the closing line break shows that the value is exactly this number, with nothing before or
    // after.
    EXPECT_TRUE(p.corpo.contains("name=\"number\"\r\n\r\n5511987654321\r\n")) << p.corpo.left(400).toStdString();
    EXPECT_TRUE(p.corpo.contains("name=\"body\"\r\n\r\nNFC-e: 101\r\n"));
    // The file has the same name as the e-mail's attachment.
    EXPECT_TRUE(p.corpo.contains("name=\"medias\"; filename=\"" + nfce("chnfe").toLatin1() + "-nfe.pdf\""));
    EXPECT_TRUE(p.corpo.contains("%PDF"));
}

TEST_F(WhatsappRecibo, semPdfAMensagemVaiSemMidiaEStatusDeErroVoltaComoTexto) {
    // no receipt XML: nothing to render
    status = 500;
    texto = "Internal Server Error";
    // The receipt is missing but the message is still sent. The text that comes back is the
    // server's status text, not its body, which is "{}".
    EXPECT_EQ(comCaServicos()->EnviarWhatsapp(venda, QStringLiteral("11 5555-0000")),
              QStringLiteral("Internal Server Error"));
    ASSERT_EQ(servidor->pedidos().size(), 1);
    const QByteArray corpo = servidor->pedidos().at(0).corpo;
    // A number of ten digits gets the country code as well: 1155550000 becomes 551155550000.
    EXPECT_TRUE(corpo.contains("551155550000"));
    EXPECT_FALSE(corpo.contains("name=\"medias\""));
}

TEST_F(WhatsappRecibo, semTokenNumeroOuHttpsNadaSaiDoPrograma) {
    auto nfe = comCaServicos();
    // Nothing is left of this number once the punctuation is dropped, so it counts as missing.
    EXPECT_EQ(nfe->EnviarWhatsapp(venda, QStringLiteral("(-) ")), QStringLiteral("Informe um número de WhatsApp para o envio."));
    conn().executar("UPDATE config SET conteudo = 'http://127.0.0.1:9/' WHERE chave = 'vozzi'");
    // Token and number are good, so the refusal is about the address, which is http and not https.
    EXPECT_TRUE(comCaServicos()->EnviarWhatsapp(venda, QStringLiteral("11999999999")).startsWith("O endereço do serviço"));
    // A token of blanks counts as none. The address is still the http one from above, so this also
    // shows that the token is checked before the address.
    configurar("tokenapiwhatsapp", QStringLiteral(" "));
    EXPECT_EQ(comCaServicos()->EnviarWhatsapp(venda, QStringLiteral("11999999999")), QStringLiteral("Token Não Configurado"));
    EXPECT_TRUE(servidor->pedidos().isEmpty());
}

// The receipt on the 58 mm roll of the settings, with the default zero
// margins: each item keeps its quantity, unit price and total on the paper,
// with the items on one line or on two (one line does not fit a description
// at 58 mm: it keeps two), and no letter ends past the page's edge (the page
// is a whole number of points, 57.86 mm), on the PDF and on the printed job.
TEST_F(Recibo, noRoloDe58mmCadaItemTrazQuantidadeUnitarioETotal) {
    // Checked before a queue is created, since the rest of the test depends on CUPS.
    ASSERT_TRUE(exigirCups());
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("NFCE58"), rede.porta());
    autorizar();
    conn().executar("UPDATE configuracao SET rel_largura = 58, rel_margemesquerda = 0, rel_margemdireita = 0");
    // Jobs add up over both rounds, so this is the total to wait for and, less one, the index of
    // the newest job.
    int impressos = 0;
    for (bool umaLinha : {false, true}) {
        SCOPED_TRACE(umaLinha ? "uma linha" : "duas linhas");
        conn().executar("UPDATE configuracao SET pdvimprimiemumalinha = :u", {{"u", umaLinha}});
        auto nfe = novoNFe();
        nfe->ImpressoraDireta = fila.nome();
        nfe->Imprimir80C(venda);
        ASSERT_TRUE(rede.esperar(++impressos));
        // Drawn separately from the printed job. The same checks then run on both, so the two ways
        // cannot drift apart unnoticed.
        const QByteArray pdf = novoNFe()->getPDFCupom56C(venda);
        GuardarPapel(pdf, QStringLiteral("NFCe_Pos_58mm%1").arg(umaLinha ? "_umalinha" : ""));
        for (const QByteArray& papel : {pdf, rede.trabalhos().at(impressos - 1)}) {
            const double pagina = LarguraDoPdfMm(papel);
            // 58 mm are 164.4 points; cut to 164 they give 57.86 mm, well inside the half
            // millimetre allowed.
            EXPECT_NEAR(pagina, 58, 0.5);
            const auto ps = PalavrasDoPdf(papel);
            QStringList palavras;
            for (const PalavraPdf& p : ps) {
                palavras << p.texto;
                // Measured against the page's real width, not the nominal 58 mm: 57.86 * 72 / 25.4
                // = 164 points.
                EXPECT_LE(p.x1, pagina * 72 / 25.4 + 0.01) << p.texto.toStdString() << " past the paper";
            }
            // count compares whole words, so a value that is cut off or runs into its neighbour is
            // not found.
            for (const char* v : {"30,00", "60,00", "10,00", "Prato", "Refrigerante"})
                EXPECT_GE(palavras.count(QString::fromLatin1(v)), 1) << v << ": " << palavras.join(u' ').toStdString();
        }
    }
}
