// What a real authority and a real installation ask of the NFC-e: the address
// of every state, the SOAP action of every call, the receipt query of a lot
// only received, the cancellation kept with its registration, payments that
// close before anything is signed.
#include "pagamento/nfce/nfce_fixture.h"

#include "domain/controllers/caixa_contingencia.h"
#include "pagamento/nfce/recibo_p.h"
#include "plataforma/fiscal/assinatura.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/fiscal/sefaz.h"
#include "shell/log.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// Column `col` of the published row of a state's service (homologation).
QString publicado(const QString& uf, const QString& servico, int col) {
    // Reads the tab-separated table line by line. Column 0 is the state, 1 the environment, 2 the
    // authority that serves it, 3 the service, 5 the operation, 6 the method and 7 the address.
    for (const QByteArray& l : AutoridadeFalsa::tabelaPublicada().split('\n')) {
        const QList<QByteArray> c = l.trimmed().split('\t');
        // At least eight columns are required before any is read, which makes col valid from 0 to
        // 7 and skips blank lines.
        if (c.size() >= 8 && c[0] == uf.toLatin1() && c[1] == "2" && c[3] == servico.toLatin1())
            return QString::fromLatin1(c[col]);
    }
    // A service missing from the table gives an empty string, not a failure; the comparison made
    // with it has to show the gap.
    return {};
}

} // namespace

// Runs the emitter against a fake authority and then reads the database directly, not through the
// controllers, so a test sees the stored columns themselves. In nfce() and ultimoXml() a sale
// number of 0 means the fixture's own sale. Column names are placed in the SQL text because a
// column cannot be a bound parameter.
class Campo : public NFCeTeste {
protected:
    QString nfce(const char* coluna, int v = 0) {
        return valor(QStringLiteral("SELECT %1 FROM nfce WHERE codvenda = :v").arg(QLatin1String(coluna)),
                     {{"v", v ? v : venda}});
    }
    QString ultimoXml(const char* coluna, int v = 0) {
        // The higher codxmlvenda breaks a tie on the date, as two rows of one sale can be written
        // within the same instant.
        return valor(QStringLiteral("SELECT %1 FROM xmlvenda WHERE codvenda = :v ORDER BY data DESC, codxmlvenda DESC "
                                    "LIMIT 1").arg(QLatin1String(coluna)),
                     {{"v", v ? v : venda}});
    }
    bool emContingencia() { return valor(QStringLiteral("SELECT emcontigencia FROM caixa WHERE codcaixa = 1")) == "true"; }
    // The emitter moves to another state (its city and the address table).
    void mudarEstado(const QString& uf, int codigoMunicipio) {
        // City 1 is changed in place, so state and municipality code reach the document together;
        // the state also selects the rows of the address table.
        conn().executar(QStringLiteral("UPDATE cidade SET uf = :uf, codigomunicipio = :m WHERE codcidade = 1"),
                        {{"uf", uf}, {"m", codigoMunicipio}});
        apontarEnderecos(uf);
    }
};

TEST_F(Campo, cadaChamadaLevaAAcaoDoServicoNoEnderecoDoEstado) {
    // AC is served by the shared virtual authority, SP by itself
    struct Caso { const char* uf; int municipio; const char* autorizador; };
    for (const Caso& caso : {Caso{"AC", 1200401, "SVRS"}, Caso{"SP", 3550308, "SP"}}) {
        const QString uf = QString::fromLatin1(caso.uf);
        SCOPED_TRACE(caso.uf);
        // A new server for each state starts the call list and the refusal count at zero. It has
        // to be in place before mudarEstado sets the addresses.
        sefaz = std::make_unique<AutoridadeFalsa>();
        mudarEstado(uf, caso.municipio);
        // Guards the premise of the case: were AC to leave the shared authority in the published
        // table, the rest would no longer test what it claims.
        ASSERT_EQ(publicado(uf, "NfeAutorizacao", 2), QString::fromLatin1(caso.autorizador));
        // Two sales are needed: v goes through authorisation, query and cancellation, while outra
        // is never sent and has its number voided.
        const int v = inserirVenda(), outra = inserirVenda();
        int emitida = v;
        auto nfe = novoNFe();
        EXPECT_TRUE(nfe->StatusServico());
        ASSERT_TRUE(nfe->Transmitir(emitida, false)) << nfe->UltimaMensagem().toStdString();
        EXPECT_EQ(nfce("status", v), "Transmitida");
        // the document names the state's own QR code and consultation addresses
        const QByteArray xml = ultimoXml("arquivoxml", v).toUtf8();
        EXPECT_TRUE(fiscal::textoElemento(xml, "qrCode").startsWith(publicado(uf, "NfeConsultaQR", 7) + "?p="));
        EXPECT_TRUE(xml.contains(("<urlChave>" + publicado(uf, "UrlChave", 7) + "</urlChave>").toUtf8()));
        // An access key begins with the state's numeric code, 12 for AC and 35 for SP.
        EXPECT_TRUE(nfce("chnfe", v).startsWith(caso.uf[0] == 'A' ? "12" : "35"));
        EXPECT_TRUE(novoNFe()->Consultar(v, true));
        EXPECT_EQ(novoNFe()->CancelarVenda(v, QStringLiteral("Cliente desistiu da compra")), "");
        EXPECT_TRUE(novoNFe()->InutilizaVenda(outra, QStringLiteral("Numero pulado por falha no caixa")));

        EXPECT_EQ(sefaz->recusados(), 0) << sefaz->chamadas().join('\n').toStdString();
        const QStringList chamadas = sefaz->chamadas();
        for (const char* servico : {"NfeStatusServico", "NfeAutorizacao", "NfeRetAutorizacao", "NfeConsultaProtocolo",
                                    "RecepcaoEvento", "NfeInutilizacao"}) {
            const QString s = QString::fromLatin1(servico);
            const QString operacao = publicado(uf, s, 5), metodo = publicado(uf, s, 6);
            const QString caminho = QUrl(publicado(uf, s, 7)).path();
            // The server notes a call as its SOAP action, a space and the path. The action joins
            // operation and method, and the authorisation adds "Zip" to the method name. Host and
            // port are left out of the comparison, since they are the test server's own.
            const QString esperado = "http://www.portalfiscal.inf.br/nfe/wsdl/" + operacao + '/' + metodo +
                                     (s == "NfeAutorizacao" ? "Zip" : "") + ' ' + caminho;
            EXPECT_TRUE(chamadas.contains(esperado)) << esperado.toStdString() << "\n"
                                                     << chamadas.join('\n').toStdString();
        }
    }
}

TEST_F(Campo, autoridadeRecusaAcaoSemOperacao) {
    // the fake refuses what a real authority refuses: an action without the operation
    fiscal::ConfigSefaz c;
    c.uf = QStringLiteral("SP");
    c.certificado = {cadeiaTeste().pfxCliente, cadeiaTeste().senhaCliente};
    c.caBundle = cadeiaTeste().ca;
    c.enderecos = fiscal::TabelaEnderecos::ler(sefaz->tabelaEnderecos("SP"), "teste");
    // A good answer first (107, service in operation) shows that certificate, CA and address work,
    // so the failure further down can come only from the changed method name.
    EXPECT_EQ(fiscal::ClienteSefaz(c).statusServico().cStat, 107);
    fiscal::ServicoSefaz s = c.enderecos.servico("SP", 2, "NfeStatusServico");
    s.metodo = QStringLiteral("nfeStatusServico");
    c.enderecos.definir("SP", 2, "NfeStatusServico", s);
    EXPECT_THROW(fiscal::ClienteSefaz(c).statusServico(), fiscal::ErroComunicacao);
    EXPECT_EQ(sefaz->recusados(), 1);
    // This one refusal is intended, so the fixture's expected count is set to match it.
    recusasEsperadas = 1;
}

// An address table edited to plain http is never called: the certificate and
// the receipt would travel in the clear.
TEST_F(Campo, enderecoSemHttpsNaoEChamado) {
    fiscal::ConfigSefaz c;
    c.uf = QStringLiteral("SP");
    c.certificado = {cadeiaTeste().pfxCliente, cadeiaTeste().senhaCliente};
    c.caBundle = cadeiaTeste().ca;
    c.enderecos = fiscal::TabelaEnderecos::ler(sefaz->tabelaEnderecos("SP"), "teste");
    fiscal::ServicoSefaz s = c.enderecos.servico("SP", 2, "NfeStatusServico");
    const int antes = sefaz->chamadas().size();
    // The scheme is all that changes; host, port and path stay those of the test server.
    s.url.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    c.enderecos.definir("SP", 2, "NfeStatusServico", s);
    try {
        fiscal::ClienteSefaz(c).statusServico();
        ADD_FAILURE() << "chamou um endereço sem https";
    } catch (const fiscal::ErroComunicacao& e) {
        // A failed connection raises the same exception type. The exact text is what tells this
        // refusal from a network error, and it names the service, the state and the file to
        // correct.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O endereço do serviço NfeStatusServico da SEFAZ (UF SP) não usa HTTPS: confira a "
                                 "tabela de endereços \"enderecos-nfce.tsv\"."));
    }
    EXPECT_EQ(sefaz->chamadas().size(), antes);
}

TEST_F(Campo, loteRecebidoEAutorizadoNaConsultaDoRecibo) {
    configurar("webservicestentativas", "3");
    configurar("webservicesintervalo", "0");
    // Two "still processing" answers and then the result use up exactly the three attempts
    // configured above. With an interval of 0 the test does not wait between them.
    sefaz->consultasEmProcessamento = 2;
    QStringList etapas;
    auto nfe = novoNFe();
    nfe->OnProgresso = [&](nfce::TEtapaNFCe, const QString& m) { etapas << m; };
    int v = venda;
    ASSERT_TRUE(nfe->Transmitir(v, false)) << nfe->UltimaMensagem().toStdString();
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 1);
    EXPECT_EQ(sefaz->pedidos("NFeRetAutorizacao4"), 3);
    // The result comes from the receipt number alone; the query by access key is not needed.
    EXPECT_EQ(sefaz->pedidos("NFeConsultaProtocolo4"), 0);
    // The progress message is given once per receipt query, not once per lot.
    EXPECT_EQ(etapas.count(QStringLiteral("Aguardando o retorno da SEFAZ")), 3);
    EXPECT_EQ(nfce("status"), "Transmitida");
    EXPECT_EQ(nfce("cstat"), "100");
    EXPECT_EQ(nfce("recibo").size(), 15);
    EXPECT_EQ(nfce("nprot"), sefaz->protocolo(nfce("chnfe")));
    EXPECT_TRUE(ultimoXml("arquivoxml").contains("<protNFe"));
    EXPECT_FALSE(emContingencia());

    // the answer given on the sending itself still counts
    sefaz->respostaSincrona = true;
    const int v2 = inserirVenda();
    v = v2;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    // Still the three queries of the first sale: a result that comes with the sending leaves no
    // receipt to ask about.
    EXPECT_EQ(sefaz->pedidos("NFeRetAutorizacao4"), 3);
    EXPECT_EQ(nfce("status", v2), "Transmitida");
}

TEST_F(Campo, loteAindaEmProcessamentoAposAsTentativasNaoViraRejeicaoNemContingencia) {
    configurar("webservicestentativas", "2");
    // Five pending answers against two attempts, so the attempts run out first. This ends in an
    // exception, not in a false return, since the lot may still be authorised later.
    sefaz->consultasEmProcessamento = 5;
    int v = venda;
    try {
        novoNFe()->Transmitir(v, false);
        ADD_FAILURE() << "esperava o aviso de lote em processamento";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Lote em processamento")) << e.what();
    }
    EXPECT_EQ(sefaz->pedidos("NFeRetAutorizacao4"), 2);
    EXPECT_FALSE(emContingencia());
    // the key stays with the sale, so a later consultation finds the result
    const QString chave = nfce("chnfe");
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(nfce("status"), "");
    // The authority now knows the key as authorised (100). Consultar has to turn the empty status
    // into Transmitida without sending the document again.
    sefaz->registrar(chave, 100, QStringLiteral("135260000000555"));
    EXPECT_TRUE(novoNFe()->Consultar(venda, true));
    EXPECT_EQ(nfce("status"), "Transmitida");
}

TEST_F(Campo, configuracoesDaConsultaDoReciboNaoNumericasSaoRecusadas) {
    for (const char* coluna : {"webservicestentativas", "webservicesintervalo", "webservicesaguardar"}) {
        // All three settings are cleared in each round. Otherwise the text left by the previous
        // round would cause the exception and hide a column that is not checked.
        configurar("webservicestentativas", "");
        configurar("webservicesintervalo", "");
        configurar("webservicesaguardar", "");
        configurar(QString::fromLatin1(coluna), "tres");
        // The refusal comes while the component is being set up, before there is any sale to send.
        EXPECT_THROW(novoNFe(), std::runtime_error) << coluna;
    }
}

TEST_F(Campo, cancelamentoGuardaOEventoComSeuRegistroEACopiaNaoSobrescreveANota) {
    PastaTemporaria copia;
    conn().executar(QStringLiteral("UPDATE configuracao2 SET caminhocopiaxmlnfce = :p"), {{"p", copia.caminho()}});
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    EXPECT_EQ(novoNFe()->CancelarVenda(venda, QStringLiteral("Cliente desistiu da compra")), "");
    // After the cancellation the newest row holds the event, not the receipt, with the event's own
    // code 135 (event registered).
    const QByteArray proc = ultimoXml("arquivoxml").toUtf8();
    EXPECT_EQ(ultimoXml("status"), "Cancelada");
    EXPECT_EQ(ultimoXml("cstat"), "135");
    ASSERT_TRUE(proc.contains("<procEventoNFe")) << proc.toStdString();
    EXPECT_NO_THROW(fiscal::validarEsquema(proc, QStringLiteral("procEventoCancNFe_v1.00.xsd")));
    EXPECT_NO_THROW(fiscal::verificarAssinatura(proc, "infEvento"));
    // The search starts at the authority's answer, so the code is looked for in the registration
    // and not in the event that was sent.
    EXPECT_TRUE(proc.mid(proc.indexOf("<retEvento")).contains("<cStat>135</cStat>"));
    // One certificate means one signature, the event's own, so the event was not embedded twice.
    EXPECT_EQ(proc.count("<X509Certificate>"), 1);
    // the authorised document and the event, side by side in the copy folder
    QFile nota(copia.arquivo(QString::number(venda) + ".xml"));
    ASSERT_TRUE(nota.open(QIODevice::ReadOnly));
    const QByteArray n = nota.readAll();
    EXPECT_TRUE(n.contains("<nfeProc") && n.contains("<infNFe")) << n.left(200).toStdString();
    // The suffix keeps both files: sale 7 leaves 7.xml for the receipt and 7-procEventoNFe.xml for
    // the event. The event file must match the database row byte for byte.
    QFile evento(copia.arquivo(QString::number(venda) + "-procEventoNFe.xml"));
    ASSERT_TRUE(evento.open(QIODevice::ReadOnly));
    EXPECT_EQ(evento.readAll(), proc);
    // the receipt still prints from the stored document
    EXPECT_TRUE(novoNFe()->getPDFCupom56C(venda).startsWith("%PDF"));
}

TEST_F(Campo, pagamentosQueNaoFecharamComOTotalSaoRecusadosAntesDeAssinar) {
    struct Caso { const char* sql; const char* trecho; };
    // Paid minus change must equal the total. The untouched sale pays 70.00, gives 7.00 back and
    // totals 63.00. Lowering the first payment to 40 makes 60.00 - 7.00 = 53.00; clearing the
    // change makes 70.00 - 0.00 = 70.00. Neither is 63.00.
    const Caso casos[] = {
        {"UPDATE pgtomovimentoecf SET valorpago = 40 WHERE codformapagamento = 1", "pagos R$ 60,00, troco R$ 7,00"},
        {"UPDATE pgtomovimentoecf SET troco = 0 WHERE codformapagamento = 1", "troco R$ 0,00, total R$ 63,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        const int v0 = inserirVenda();
        // The sale filter is added here so that the change touches this case's sale and not the
        // others in the table.
        conn().executar(QString::fromLatin1(c.sql) + " AND codvenda = :v", {{"v", v0}});
        int v = v0;
        auto nfe = novoNFe();
        try {
            nfe->Transmitir(v, true);
            ADD_FAILURE() << "esperava a recusa dos pagamentos";
        } catch (const std::runtime_error& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains("não fecham com o total")) << e.what();
            EXPECT_TRUE(m.contains(QString::fromLatin1(c.trecho))) << e.what();
        }
        // The refusal comes before signing: no signed XML, no status and no XML row are left
        // behind.
        EXPECT_TRUE(nfe->UltimoXmlAssinado().isEmpty());
        EXPECT_EQ(nfce("status", v0), "");
        EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", v0}}), 0);
    }
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 0);
    // A payment error is not a communication failure, so it must not switch the register to
    // offline issuing.
    EXPECT_FALSE(emContingencia());
}

TEST_F(Campo, enderecosEmbutidosCobremTodosOsEstadosEUmArquivoNaPastaOsSubstitui) {
    // without the program folder's file the built-in table holds
    ASSERT_TRUE(QFile::remove(programa.arquivo("enderecos-nfce.tsv")));
    const QByteArray embutida = nfce::recursoSubstituivel(QStringLiteral("enderecos-nfce.tsv"));
    const fiscal::TabelaEnderecos t = fiscal::TabelaEnderecos::ler(embutida, "embutida");
    const QStringList ufs = QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
                                .split(' ');
    // 27 states, 2 environments and 8 entries make 432 lookups; servico throws on a missing row,
    // and the message then names the combination.
    for (const QString& uf : ufs)
        for (int amb : {1, 2})
            for (const char* s : {"NfeAutorizacao", "NfeRetAutorizacao", "NfeStatusServico", "NfeConsultaProtocolo",
                                  "NfeInutilizacao", "RecepcaoEvento", "NfeConsultaQR", "UrlChave"})
                EXPECT_NO_THROW(t.servico(uf, amb, QString::fromLatin1(s))) << uf.toStdString() << amb << s;
    EXPECT_TRUE(t.url("AC", 1, "NfeAutorizacao").contains("svrs.rs.gov.br"));
    EXPECT_EQ(t.servico("MG", 2, "NfeStatusServico").metodo, "nfeStatusServicoNF");
    // the program uses it: an offline receipt carries the built-in QR address
    domain::TController_Caixa(conn()).EntrarContingencia(1);
    int v = venda;
    ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    EXPECT_TRUE(fiscal::textoElemento(ultimoXml("arquivoxml").toUtf8(), "qrCode")
                    .startsWith(publicado("SP", "NfeConsultaQR", 7) + "?p="));
    // Register 1 is in contingency, so the receipt is issued without a call. That matters here,
    // because the built-in table in use at this point holds the real addresses and not the test
    // server's.
    EXPECT_EQ(sefaz->chamadas().size(), 0);
    // a file of the same name in the program folder replaces it
    QFile f(programa.arquivo("enderecos-nfce.tsv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Keeps the header and the single SP status row for environment 2, which is all that
    // StatusServico needs. The request reaching the test server shows that the file was used, as
    // the built-in table does not point there.
    QByteArray soStatus;
    for (const QByteArray& l : sefaz->tabelaEnderecos("SP").split('\n'))
        if (l.startsWith("uf\t") || (l.startsWith("SP\t2\t") && l.contains("\tNfeStatusServico\t"))) soStatus += l + '\n';
    f.write(soStatus);
    f.close();
    auto nfe = novoNFe();
    EXPECT_TRUE(nfe->StatusServico());
    EXPECT_EQ(sefaz->pedidos("NFeStatusServico4"), 1);
    // an unreadable table is refused with the file named
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Semicolons where tabs are expected. The table is read when the component is built, so
    // novoNFe() itself must throw.
    f.write("UF;ambiente;servico;url\nSP;2;NFeStatusServico;https://x\n");
    f.close();
    try {
        novoNFe();
        ADD_FAILURE() << "esperava a recusa da tabela";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("enderecos-nfce.tsv")) << e.what();
    }
}

TEST_F(Campo, marcasDeDesempenhoDaEmissao) {
    QFile ini(programa.arquivo("arquivo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[parametros]\r\nlogdesempenho=1\r\n");
    ini.close();
    shell::reiniciarLogDesempenho();
    {
        // The block closes the measured stretch before the log is restarted and the file read.
        shell::TrechoDesempenho t(QStringLiteral("Emissao"));
        int v = venda;
        ASSERT_TRUE(novoNFe()->Transmitir(v, false));
    }
    shell::reiniciarLogDesempenho();
    QFile f(programa.arquivo("LOG/desempenho.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    // The texts are matched whole, counts included: "2 produtos" and "2 itens" depend on the two
    // products of the fixture's sale.
    for (const char* m : {"ConfiguraComponente: le configuracao NFC-e + emitente",
                          "GerarNFCe: RateiaValoresETotaliza (rateio + tributacao + RT)",
                          "GerarNFCe: le NFce + 2 produtos + pagamentos do banco",
                          "GerarNFCe: ProdutosNFCe (2 itens no XML)",
                          "TransmitirOnline: Enviar (ida e volta SEFAZ)",
                          "TransmitirOnline: grava status + XML da venda"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(m))) << m << "\n" << log.toStdString();
}
