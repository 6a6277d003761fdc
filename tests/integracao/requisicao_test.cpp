// The request wrapper on the wire: fields, queries and bodies as sent,
// statuses as data, transport failures as exceptions, and the cloud API
// request.

#include "domain/controllers/config_chave.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "plataforma/http/servidor_https_teste.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// No test here sets up a client certificate, so the server is told not to demand one. With the
// demand left on, the handshake could fail before a request is recorded.
ServidorHttpsTeste::Opcoes semCertificadoCliente() {
    ServidorHttpsTeste::Opcoes o;
    o.exigirCertificadoCliente = false;
    return o;
}

// Answers with the status asked in the path ("/status/500") and echoes the body.
RespostaHttp eco(const PedidoHttp& p) {
    RespostaHttp r;
    // mid(8, 3) skips the eight characters of "/status/" and takes three digits, so "/status/500"
    // answers 500. A path without that prefix answers 200.
    r.status = p.caminho.startsWith("/status/") ? p.caminho.mid(8, 3).toInt() : 200;
    r.corpo = "eco:" + p.corpo;
    return r;
}

class RequisicaoNaRede : public ::testing::Test {
protected:
    void SetUp() override { DefinirCaBundleIntegracao(cadeiaTeste().ca); }
    // Both settings are global to the process, so they go back to empty. The cloud address is
    // changed by the test that loads the configuration.
    void TearDown() override {
        DefinirCaBundleIntegracao(QString());
        DefinirEnderecoApiNuvem(QString());
    }
    ServidorHttpsTeste servidor{eco, semCertificadoCliente()};
};

} // namespace

TEST_F(RequisicaoNaRede, camposConsultasECorposComoEnviados) {
    auto post = CriarRequestUrl(servidor.url("/"), "/form", 3000);
    // An empty field still travels as "vazio=", and the blank body does not displace the form. "&"
    // and "=" inside a value become %26 and %3D, so they cannot split it into two fields.
    post->AddField("vazio", "").AddField("nome", QString::fromUtf8("São João&c=1")).AddBody("   ");
    const TRetorno r = post->Post();
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Mensagem, "eco:vazio=&nome=S%C3%A3o%20Jo%C3%A3o%26c%3D1");
    const PedidoHttp p = servidor.pedidos().last();
    EXPECT_EQ(p.cabecalho("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(p.cabecalho("Accept"), "application/json");

    auto get = CriarRequestUrl(servidor.url("/"), "/lista", 3000);
    // On a GET the fields go into the query string. The empty field stays as "pagina=", while a
    // query with a blank value is dropped.
    get->AddField("pagina", "").AddQuery("q", " ");
    get->Get();
    EXPECT_EQ(servidor.pedidos().last().caminho, "/lista?pagina=");

    auto json = CriarRequestUrl(servidor.url("/"), "/json", 3000);
    json->AddBody(R"({"a":1})");
    EXPECT_EQ(json->Put().Mensagem, R"(eco:{"a":1})");
    EXPECT_EQ(servidor.pedidos().last().metodo, "PUT");
    EXPECT_EQ(servidor.pedidos().last().cabecalho("Content-Type"), "application/json");
    auto patch = CriarRequestUrl(servidor.url("/"), "/p", 3000);
    // The line break inside the value must not start a second header on the wire, so X-Injetado
    // reads as empty at the server.
    patch->GetRequestBase().AddHeader("X-Linha", "a\r\nX-Injetado: 1").AddHeader("X-Vazio", " ");
    patch->GetRequestBase().Patch();
    EXPECT_EQ(servidor.pedidos().last().metodo, "PATCH");
    EXPECT_EQ(servidor.pedidos().last().cabecalho("X-Injetado"), "");
    EXPECT_EQ(servidor.pedidos().last().cabecalho("X-Vazio"), "");
}

TEST_F(RequisicaoNaRede, erroHttpEDadoEFalhaDeTransporteEExcecao) {
    // An HTTP error is an ordinary return value: the status and body arrive in TRetorno and
    // nothing is thrown.
    const TRetorno r = CriarRequestUrl(servidor.url("/"), "/status/500", 3000)->AddBody("{}").Post();
    EXPECT_EQ(r.StatusCode, 500);
    EXPECT_EQ(r.Mensagem, "eco:{}");
    // With nobody listening on the port there is no status to return, so the failure has to
    // surface as ErroIntegracao.
    const QString semServidor = QStringLiteral("https://127.0.0.1:%1").arg(portaLivreSemServidor());
    EXPECT_THROW(CriarRequestUrl(semServidor, "/", 1000)->Get(), ErroIntegracao);
}

TEST_F(RequisicaoNaRede, apiDaNuvemLevaODocumentoDoEmitente) {
    BancoTeste banco;
    banco.conexao().executar("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Recife', 'PE', 2611606)");
    banco.conexao().executar("insert into emitente (codcidade, cnpjcpf) values (1, '11222333000181')");
    // The address must be saved before CarregarConfiguracaoIntegracao reads it. Its "/api/" and
    // the "versao" below join into "/api/versao".
    domain::TConfigString{{"integracao", "url_api_nuvem", ""}}.Gravar(banco.conexao(), servidor.url("/api/"));
    CarregarConfiguracaoIntegracao(banco.conexao());
    TqvRequest r;
    r.ConfigClApi(banco.conexao(), "versao", 3000).AddField("programa", "Mesalto");
    EXPECT_EQ(r.Post().StatusCode, 200);
    const PedidoHttp p = servidor.pedidos().last();
    EXPECT_EQ(p.caminho, "/api/versao");
    // The document comes from the emitente row inserted above and travels as a header, so the body
    // holds nothing but the form field.
    EXPECT_EQ(p.cabecalho("cnpj_emitente"), "11222333000181");
    EXPECT_EQ(p.cabecalho("dados_emitente"), "0");
    EXPECT_EQ(p.cabecalho("testar_imei"), "nao");
    EXPECT_EQ(p.corpo, "programa=Mesalto");
}
