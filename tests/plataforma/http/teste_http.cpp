/*
 * Runs the HTTP client and the mail sender against real sockets on 127.0.0.1. The tests that need
 * a peer start their own ServidorHttpsTeste with a small handler, take a working request from
 * pedidoPara, change what the case is about and call executar. They then look at both ends: the
 * Resposta that came back, and the requests and refused handshakes the server recorded. The two
 * tests that need a failed connection use a port where nothing listens.
 */
#include "plataforma/http/http.h"
#include "plataforma/http/servidor_https_teste.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

using namespace mesalto::http;
using namespace mesalto::teste;

namespace {

// Builds a request that passes the server's default checks as it stands: it trusts the test CA and
// presents the client certificate that CA signed. A test that alters one field therefore knows
// which change caused the failure. The two time limits keep a stuck exchange from hanging the run.
Requisicao pedidoPara(const ServidorHttpsTeste& s, const QString& caminho) {
    const CadeiaTeste& c = cadeiaTeste();
    Requisicao r;
    r.url = s.url(caminho);
    r.caBundle = c.ca;
    r.certificado = CertificadoCliente{c.pfxCliente, c.senhaCliente};
    r.tempoConexaoMs = 3000;
    r.tempoTotalMs = 5000;
    return r;
}

} // namespace

TEST(HttpWrapper, postComCertificadoClienteChegaEResponde) {
    ServidorHttpsTeste s([](const PedidoHttp& p) {
        RespostaHttp r;
        r.status = 201;
        r.texto = "Created";
        r.corpo = "eco:" + p.corpo;
        return r;
    });
    Requisicao r = pedidoPara(s, "/servico");
    r.metodo = "POST";
    // The body holds non-ASCII text, so the echo also shows that its bytes travel both ways
    // unchanged.
    r.corpo = "<a>çã</a>";
    r.cabecalhos.append(qMakePair(QByteArray("X-Teste"), QByteArray("1")));
    const Resposta resp = executar(r);
    ASSERT_TRUE(resp.transportou()) << resp.erro.toStdString();
    EXPECT_TRUE(resp.ok());
    EXPECT_EQ(resp.status, 201);
    EXPECT_EQ(resp.textoStatus, "Created");
    EXPECT_EQ(resp.corpo, QByteArray("eco:<a>çã</a>"));
    // Must be an ASSERT: first() on an empty list is not allowed, so the test has to stop here
    // when nothing was recorded.
    ASSERT_EQ(s.pedidos().size(), 1);
    const PedidoHttp p = s.pedidos().first();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.caminho, "/servico");
    EXPECT_EQ(p.cabecalho("X-Teste"), "1");
    // the client certificate from memory reached the server
    EXPECT_EQ(p.titularCertificado, "RESTAURANTE TESTE:11222333000181");
}

TEST(HttpWrapper, statusDeErroTransportaMasNaoEOk) {
    ServidorHttpsTeste s([](const PedidoHttp&) { return RespostaHttp{500, "Internal Server Error"}; });
    const Resposta resp = executar(pedidoPara(s, "/"));
    // A 500 is still a complete answer: transportou() is true while ok() is false. Code that calls
    // executar has to tell a server's refusal from a failed exchange by these two.
    EXPECT_TRUE(resp.transportou());
    EXPECT_FALSE(resp.ok());
    EXPECT_EQ(resp.status, 500);
    EXPECT_EQ(resp.textoStatus, "Internal Server Error");
}

TEST(HttpWrapper, tempoEsgotadoVoltaNoResultado) {
    ServidorHttpsTeste s([](const PedidoHttp&) {
        RespostaHttp r;
        // The answer is held for 3000 ms against a total limit of 400 ms, so the limit must end
        // the call well before the answer could.
        r.atrasoMs = 3000;
        return r;
    });
    Requisicao r = pedidoPara(s, "/lento");
    r.tempoTotalMs = 400;
    const auto inicio = std::chrono::steady_clock::now();
    const Resposta resp = executar(r);
    EXPECT_EQ(resp.falha, Falha::TempoEsgotado) << resp.erro.toStdString();
    EXPECT_FALSE(resp.erro.isEmpty());
    // Measured while the server object still exists, so the time its shutdown takes is not
    // counted.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
}

// Needs no CA bundle or client certificate, because the connection fails before TLS begins.
TEST(HttpWrapper, conexaoRecusada) {
    Requisicao r;
    r.url = QStringLiteral("https://127.0.0.1:%1/").arg(portaLivreSemServidor());
    r.tempoConexaoMs = 2000;
    const Resposta resp = executar(r);
    EXPECT_EQ(resp.falha, Falha::Conexao) << resp.erro.toStdString();
    EXPECT_FALSE(resp.transportou());
}

TEST(HttpWrapper, certificadoDoServidorNaoConfiavelERecusado) {
    ServidorHttpsTeste s([](const PedidoHttp&) { return RespostaHttp{}; });
    // a bundle that did not sign the server
    Requisicao r = pedidoPara(s, "/");
    r.caBundle = cadeiaTeste().caEstranha;
    Resposta resp = executar(r);
    EXPECT_EQ(resp.falha, Falha::Tls) << resp.erro.toStdString();
    // the system store does not know the test CA either
    r.caBundle.clear();
    resp = executar(r);
    EXPECT_FALSE(resp.transportou());
    // Both attempts ended in the handshake, so no request was ever read or recorded.
    EXPECT_TRUE(s.pedidos().isEmpty());
}

TEST(HttpWrapper, servidorQueExigeCertificadoRecusaClienteSemCertificadoOuEstranho) {
    ServidorHttpsTeste s([](const PedidoHttp&) { return RespostaHttp{}; });
    Requisicao r = pedidoPara(s, "/");
    r.certificado.reset();
    // Only ok() is checked here. Under TLS 1.3 the client can finish its side of the handshake
    // before the server has judged the certificate, so the refusal may surface later in the
    // exchange.
    EXPECT_FALSE(executar(r).ok());
    r.certificado = CertificadoCliente{cadeiaTeste().pfxIntruso, cadeiaTeste().senhaCliente};
    EXPECT_FALSE(executar(r).ok());
    // a wrong PFX password never reaches the server
    r.certificado = CertificadoCliente{cadeiaTeste().pfxCliente, "errada"};
    EXPECT_FALSE(executar(r).transportou());
    EXPECT_TRUE(s.pedidos().isEmpty());
    // Under TLS 1.3 the client may give up before the server thread has counted
    // the refusal: wait for the server's side (bounded).
    for (int i = 0; i < 100 && s.handshakesRecusados() < 2; ++i)
        QThread::msleep(20);
    // The two refusals are the missing certificate and the foreign one. The wait above lasts at
    // most about 100 x 20 ms = 2 s, and the count is a minimum, so the wrong-password attempt does
    // not affect it.
    EXPECT_GE(s.handshakesRecusados(), 2);
}

TEST(HttpWrapper, formularioMultipartComArquivo) {
    ServidorHttpsTeste s([](const PedidoHttp&) { return RespostaHttp{}; });
    PastaTemporaria pasta;
    QFile f(pasta.arquivo("cupom.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 conteudo");
    // Closing flushes the content to disk; the client opens the file by its path and would
    // otherwise find it empty.
    f.close();
    Requisicao r = pedidoPara(s, "/api/messages/send");
    r.metodo = "POST";
    // A part has either a text value or a file: "number" leaves path and type empty, "medias"
    // leaves the value empty.
    r.formulario = {{"number", "5511999990000", {}, {}}, {"medias", {}, f.fileName(), "application/pdf"}};
    const Resposta resp = executar(r);
    ASSERT_TRUE(resp.ok()) << resp.erro.toStdString();
    // value(0) yields an empty request when nothing was recorded, so the checks below fail instead
    // of crashing.
    const PedidoHttp p = s.pedidos().value(0);
    EXPECT_TRUE(p.cabecalho("Content-Type").startsWith("multipart/form-data"));
    // The blank line ends the part's headers, so this also shows that a text part has no header
    // after its name.
    EXPECT_TRUE(p.corpo.contains("name=\"number\"\r\n\r\n5511999990000"));
    EXPECT_TRUE(p.corpo.contains("filename=\"cupom.pdf\""));
    EXPECT_TRUE(p.corpo.contains("%PDF-1.4 conteudo"));
}

TEST(EmailSmtp, enderecoQuePoderiaInjetarComandosNemChegaAoServidor) {
    ConfigSmtp c;
    c.host = QStringLiteral("127.0.0.1");
    // No server answers here, so sending fails in any case and ok alone proves nothing. The start
    // of the error text tells an address rejected beforehand from a failed connection.
    c.porta = portaLivreSemServidor();
    c.tempoTotalMs = 2000;
    struct Caso { const char* remetente; const char* destino; };
    // Line breaks in recipient and sender, angle brackets and the control character 0x7f: each
    // must be rejected before connecting.
    const Caso casos[] = {
        {"loja@restaurante.teste", "cliente@exemplo.teste\r\nRCPT TO:<intruso@fora.teste>"},
        {"loja@restaurante.teste", "<intruso@fora.teste>"},
        {"loja@restaurante.teste", "cliente@exemplo.teste\x7f"},
        {"loja@restaurante.teste\nBcc: intruso@fora.teste", "cliente@exemplo.teste"},
    };
    for (const Caso& k : casos) {
        MensagemEmail m;
        m.remetente = QString::fromUtf8(k.remetente);
        m.destinatarios << QString::fromUtf8(k.destino);
        const ResultadoEmail r = enviarEmail(c, m);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Endereço de e-mail inválido"))) << r.erro.toStdString();
    }
    // a sound address goes on to the connection (refused here)
    MensagemEmail m;
    m.remetente = QStringLiteral("loja@restaurante.teste");
    m.destinatarios << QStringLiteral("cliente@exemplo.teste");
    const ResultadoEmail r = enviarEmail(c, m);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.startsWith(QStringLiteral("Endereço de e-mail inválido")));
}
