// The secrets of the shared database: SQL alone reads only their sealed form;
// the program, on every workstation with the installation's key, reads them
// back through the routines that use them; a workstation without it reads and
// writes none, says why, and never makes a key of its own. A value another
// program writes in the clear is read as it is and sealed at the next start.
#include "crm/vozzi_config.h"
#include "domain/controllers/config_chave.h"
#include "domain/controllers/nfce_controllers.h"
#include "domain/entidades/fiscal.h"
#include "integracao/ifood_auth.h"
#include "integracao/loja.h"
#include "nuvem/dashboard_sync.h"
#include "orm/dao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/arquivo_ini.h"
#include "shell/config_ini.h"
#include "shell/segredos.h"
#include "suporte/banco_teste.h"
#include "suporte/segredos_teste.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mesalto {
namespace {

using shell::TSituacaoSegredos;

// A certificate file's first bytes (DER) and a NUL: binary, not text.
const QByteArray Pfx = QByteArray("\x30\x82\x09\x1f\x02\x01\x03\x00pfx-do-emitente", 23);
const QString SenhaPfx = QStringLiteral("senha-do-certificado-com-32-letras");
const QString CsC = QStringLiteral("CSC-0123456789ABCDEF0123456789AB");
const QString SenhaEmail = QStringLiteral("senha-do-smtp-da-nfce");
const QString TokenVozzi = QStringLiteral("token-vozzi-c0ffee");
const QString ChaveDashboard = QStringLiteral("chave-do-dashboard-99");
const QString SecretIfood = QStringLiteral("client-secret-padrao-do-ifood");
const QString AcessoLoja = QStringLiteral("eyJhbGciOi.token.da.loja");

// The clear value seeded in each sealed column (by column, or by config name).
QString claroDe(const shell::ColunaSegredo& s) {
    static const QHash<QString, QString> conhecidos = {
        {QStringLiteral("senhapfx"), SenhaPfx},
        {QStringLiteral("geraltoken"), CsC},
        {QStringLiteral("emailpass"), SenhaEmail},
        {QStringLiteral("tokenapiwhatsapp"), TokenVozzi},
        {QStringLiteral("apikeydashboard"), ChaveDashboard},
        {domain::ChavesConfig::IfoodClientSecret.NomeSegredo(), SecretIfood},
    };
    return conhecidos.value(s.Nome(), QStringLiteral("segredo-de-") + s.Nome());
}

class Segredos : public teste::TesteComBanco {
protected:
    void SetUp() override {
        teste::TesteComBanco::SetUp();
        // What an older program left in the clear, in every secret column.
        x("insert into configuracaonfce (codconfiguracao) values (1)");
        x("insert into configuracao2 (codconfiguracao) values (1)");
        x("insert into integracao (if_usercode) values ('USR-1')");
        for (const char* nome : {"ifood_client_secret", "ifood_client_id"})
            x("insert into config (chave, nome, identificador, conteudo) values ('integracao', :n, '', :v)",
              {{"n", QString::fromLatin1(nome)}, {"v", QStringLiteral("claro-") + QString::fromLatin1(nome)}});
        for (const shell::ColunaSegredo& s : shell::ColunasSegredo()) {
            if (s.tabela == QLatin1String("config"))
                continue;
            x(QStringLiteral("update %1 set %2 = :v").arg(s.tabela, s.coluna),
              {{"v", s.binario ? QVariant(Pfx) : QVariant(claroDe(s))}});
        }
        x("update config set conteudo = :v where nome = 'ifood_client_secret'", {{"v", SecretIfood}});
        // A marketplace store as the importer writes it, and the AnotaAI token.
        loja_ = x("insert into integracaodeliveryloja (plataforma, client_secret, api_key, access_token, "
                 "refresh_token, authorization_code, authorization_code_verifier) values ('IFOOD', 'cs-loja', "
                 "'api-loja', :a, 'rt-loja', 'code-loja', 'ver-loja') returning codintegracaodeliveryloja",
                 {{"a", AcessoLoja}})
                   .unicoValor()
                   .toInt();
        domain::ChavesConfig::AnotaAiToken.Gravar(conn(), QStringLiteral("token-anotaai-claro"));
    }

    bd::Resultado x(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p); }
    QVariant armazenado(const shell::ColunaSegredo& s) {
        bd::Parametros p = s.parametros;
        return x(QStringLiteral("select %1 from %2%3")
                     .arg(s.coluna, s.tabela, s.filtro.isEmpty() ? QString() : QStringLiteral(" where ") + s.filtro),
                 p)
            .unicoValor();
    }
    // Rows of the secrets' tables whose text holds `claro` anywhere.
    int linhasCom(const QString& claro) {
        return x("select (select count(*) from configuracaonfce t where position(:c in t::text) > 0) + "
                 "(select count(*) from configuracao2 t where position(:c in t::text) > 0) + "
                 "(select count(*) from integracao t where position(:c in t::text) > 0) + "
                 "(select count(*) from config t where position(:c in t::text) > 0)",
                 {{"c", claro}})
            .unicoValor()
            .toInt();
    }

    int loja_ = 0;
};

TEST_F(Segredos, CadaSegredoFicaSeladoNoBancoEOProgramaOLeDeVolta) {
    teste::EstacaoComSegredos estacao(conn());
    const auto& r = estacao.Resultado();
    ASSERT_EQ(r.Situacao, TSituacaoSegredos::Pronto);
    EXPECT_TRUE(r.ChaveCriada);
    EXPECT_EQ(r.Convertidos, int(shell::ColunasSegredo().size()));
    // The key is in this workstation's settings, readable by its owner only;
    // the database names it and holds nothing of it.
    const QByteArray bruta = QByteArray::fromBase64(estacao.Chave().toLatin1());
    ASSERT_EQ(bruta.size(), seguranca::TamanhoChaveCofre);
    struct stat st {};
    ::stat(QFile::encodeName(shell::caminhoArquivoIni()).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(x("select identificador from segredo_chave").unicoValor().toString(),
              seguranca::IdentificadorChaveCofre(bruta));

    // SQL alone: every secret sealed, none of the clear values in any row.
    for (const shell::ColunaSegredo& s : shell::ColunasSegredo()) {
        SCOPED_TRACE(s.Nome().toStdString());
        const QVariant v = armazenado(s);
        const QString texto = s.binario ? QString::fromLatin1(v.toByteArray()) : v.toString();
        EXPECT_TRUE(seguranca::EhSegredoCifrado(texto)) << texto.toStdString();
        if (s.binario)
            EXPECT_FALSE(v.toByteArray().contains("pfx-do-emitente"));
        else
            EXPECT_EQ(linhasCom(claroDe(s)), 0);
        EXPECT_FALSE(texto.contains(estacao.Chave()));
    }

    // The program reads them back where it uses them.
    const domain::ConfiguracaoNfce nfce = domain::TController_ConfiguracaoNfce(conn()).Buscar();
    EXPECT_EQ(nfce.certificadopfx, Pfx);
    EXPECT_EQ(nfce.senhapfx, SenhaPfx);
    EXPECT_EQ(nfce.senhacertificado, QStringLiteral("segredo-de-senhacertificado"));
    EXPECT_EQ(nfce.geraltoken, CsC);
    EXPECT_EQ(nfce.emailpass, SenhaEmail);
    EXPECT_EQ(nfce.tokenapiwhatsapp, TokenVozzi);
    EXPECT_EQ(crm::LerTokenVozzi(conn()), TokenVozzi);
    EXPECT_EQ(nuvem::ChaveApiDashboard(conn()), ChaveDashboard);
    EXPECT_EQ(integracao::ClientSecretPadraoIfood(conn()), SecretIfood);
    // The entity's sealed properties too.
    auto dao = orm::TqvDAO<domain::TConfiguracaoNfce>::New(conn(), true);
    dao->Find(1);
    EXPECT_EQ(dao->First()->Certificadosenha, QStringLiteral("segredo-de-certificadosenha"));

    // What it writes is sealed: a setting saved, an entity written.
    domain::ChavesConfig::IfoodClientSecret.Gravar(conn(), QStringLiteral("outro-secret"));
    EXPECT_TRUE(seguranca::EhSegredoCifrado(
        x("select conteudo from config where nome = 'ifood_client_secret'").unicoValor().toString()));
    EXPECT_EQ(linhasCom(QStringLiteral("outro-secret")), 0);
    EXPECT_EQ(integracao::ClientSecretPadraoIfood(conn()), QStringLiteral("outro-secret"));
    auto cfg = dao->First();
    cfg->Emailpass = QStringLiteral("nova-senha-smtp-com-mais-de-duzentos-e-cinquenta-letras").repeated(6);
    dao->Update(*cfg);
    EXPECT_EQ(linhasCom(QStringLiteral("nova-senha-smtp")), 0);
    EXPECT_EQ(domain::TController_ConfiguracaoNfce(conn()).Buscar().emailpass, cfg->Emailpass);
    // A certificate the loader seals reads back as its bytes.
    const QByteArray outroPfx = Pfx + QByteArray(300, '\xff');
    x("update configuracaonfce set certificadopfx = :p",
      {{"p", shell::SelarSegredoBinario(outroPfx, QStringLiteral("certificadopfx"), QStringLiteral("1"))}});
    EXPECT_TRUE(x("select position('cofre2:'::bytea in certificadopfx) = 1 from configuracaonfce").unicoValor().toBool());
    EXPECT_EQ(domain::TController_ConfiguracaoNfce(conn()).Buscar().certificadopfx, outroPfx);

    // The next start finds nothing left to convert and keeps the key.
    const QString chave = estacao.Chave();
    EXPECT_EQ(estacao.ComChave(), TSituacaoSegredos::Pronto);
    EXPECT_FALSE(estacao.Resultado().ChaveCriada);
    EXPECT_EQ(estacao.Resultado().Convertidos, 0);
    EXPECT_EQ(shell::LerArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave")), chave);
}

TEST_F(Segredos, CredenciaisDaLojaSeladasEOQueOImportadorGravaClaroSeLeESeSelaNoProximoInicio) {
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, TSituacaoSegredos::Pronto);
    const char* colunas = "client_secret, api_key, access_token, refresh_token, authorization_code, "
                          "authorization_code_verifier";
    // SQL alone: the store's credentials are sealed, none of them readable.
    const auto lidos = x(QStringLiteral("select concat_ws('|', %1) from integracaodeliveryloja").arg(colunas));
    for (const QString& v : lidos.unicoValor().toString().split(u'|'))
        EXPECT_TRUE(seguranca::EhSegredoCifrado(v)) << v.toStdString();
    for (const QString& claro : {QStringLiteral("cs-loja"), QStringLiteral("api-loja"), AcessoLoja,
                                 QStringLiteral("rt-loja"), QStringLiteral("code-loja"), QStringLiteral("ver-loja")})
        EXPECT_EQ(x("select count(*) from integracaodeliveryloja t where position(:c in t::text) > 0", {{"c", claro}})
                      .unicoValor()
                      .toInt(),
                  0)
            << claro.toStdString();
    // The program reads them back.
    auto loja = integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja_);
    ASSERT_TRUE(loja);
    EXPECT_EQ(loja->ClientSecret, QStringLiteral("cs-loja"));
    EXPECT_EQ(loja->ApiKey, QStringLiteral("api-loja"));
    EXPECT_EQ(loja->AccessToken, AcessoLoja);
    EXPECT_EQ(loja->RefreshToken, QStringLiteral("rt-loja"));
    EXPECT_EQ(loja->AuthorizationCode, QStringLiteral("code-loja"));
    EXPECT_EQ(loja->AuthorizationCodeVerifier, QStringLiteral("ver-loja"));

    // A renewed token is written sealed.
    integracao::TController_IntegracaoDeliveryLoja(conn()).AtualizarToken(loja_, QStringLiteral("novo-acesso"),
                                                                          QStringLiteral("nova-renovacao"), {});
    const QString renovados = x("select access_token || '|' || refresh_token from integracaodeliveryloja")
                                  .unicoValor()
                                  .toString();
    EXPECT_FALSE(renovados.contains(QStringLiteral("novo-acesso")));
    EXPECT_FALSE(renovados.contains(QStringLiteral("nova-renovacao")));
    EXPECT_EQ(integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja_)->AccessToken,
              QStringLiteral("novo-acesso"));

    // The marketplace importer shares the table and may write a token in the
    // clear: it is read as it is, and the next start seals it.
    x("update integracaodeliveryloja set access_token = 'token-do-importador'");
    EXPECT_EQ(integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja_)->AccessToken,
              QStringLiteral("token-do-importador"));
    EXPECT_EQ(estacao.ComChave(), TSituacaoSegredos::Pronto);
    EXPECT_EQ(estacao.Resultado().Convertidos, 1);
    EXPECT_TRUE(seguranca::EhSegredoCifrado(
        x("select access_token from integracaodeliveryloja").unicoValor().toString()));
    EXPECT_EQ(integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja_)->AccessToken,
              QStringLiteral("token-do-importador"));

    // What is no secret, and what a program outside this system creates and
    // reads (the first-generation AnotaAI orders' token), stays as it is.
    EXPECT_EQ(x("select conteudo from config where chave = 'anotaai' and nome = 'token'").unicoValor().toString(),
              QStringLiteral("token-anotaai-claro"));
    EXPECT_EQ(x("select conteudo from config where nome = 'ifood_client_id'").unicoValor().toString(),
              QStringLiteral("claro-ifood_client_id"));
}

TEST_F(Segredos, EstacaoSemAChaveOuComOutraNaoLeNemGravaDizPorqueENaoCriaChave) {
    teste::EstacaoComSegredos estacao(conn());
    const QString id = x("select identificador from segredo_chave").unicoValor().toString();

    struct Caso {
        const char* nome;
        std::function<TSituacaoSegredos()> iniciar;
        TSituacaoSegredos situacao;
        const char* frase;
    } casos[] = {
        {"sem chave", [&] { return estacao.SemChave(); }, TSituacaoSegredos::SemChave,
         "Este terminal não tem a chave dos segredos"},
        {"outra chave", [&] { return estacao.OutraChave(); }, TSituacaoSegredos::OutraChave,
         "A chave dos segredos deste terminal"},
    };
    // The routines that read a secret, each refusing with the sentence.
    const std::pair<const char*, std::function<void()>> leitores[] = {
        {"NFC-e", [&] { domain::TController_ConfiguracaoNfce(conn()).Buscar(); }},
        {"Vozzi", [&] { crm::LerTokenVozzi(conn()); }},
        {"dashboard", [&] { nuvem::ChaveApiDashboard(conn()); }},
        {"iFood", [&] { integracao::ClientSecretPadraoIfood(conn()); }},
        {"loja", [&] { integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja_); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(c.iniciar(), c.situacao);
        // No key of its own was made, in the file or in the database.
        EXPECT_EQ(x("select identificador from segredo_chave").unicoValor().toString(), id);
        EXPECT_EQ(x("select count(*) from segredo_chave").unicoValor().toInt(), 1);
        for (const auto& [nome, ler] : leitores) {
            SCOPED_TRACE(nome);
            try {
                ler();
                ADD_FAILURE() << "leu o segredo";
            } catch (const seguranca::ErroSegredo& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.frase))) << e.what();
                EXPECT_EQ(erros::TextoErroOperador(e), QString::fromUtf8(e.what()));
            }
        }
        // Whether the dashboard is set up is still known: its snapshots queue.
        EXPECT_TRUE(nuvem::TemChaveApiDashboard(conn()));
        // Writing is refused before anything changes.
        const QString antes = x("select conteudo from config where nome = 'ifood_client_secret'").unicoValor().toString();
        EXPECT_THROW(domain::ChavesConfig::IfoodClientSecret.Gravar(conn(), QStringLiteral("ninguem-leria")),
                     seguranca::ErroSegredo);
        EXPECT_EQ(x("select conteudo from config where nome = 'ifood_client_secret'").unicoValor().toString(), antes);
    }
}

TEST_F(Segredos, ValorMexidoOuCopiadoDeOutraColunaDizQueEstaDanificado) {
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, TSituacaoSegredos::Pronto);
    x("update configuracaonfce set emailpass = geraltoken");
    try {
        domain::TController_ConfiguracaoNfce(conn()).Buscar();
        ADD_FAILURE() << "abriu um valor de outra coluna";
    } catch (const seguranca::ErroSegredo& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O segredo gravado no banco de dados (\"emailpass\") está danificado e não pôde "
                                 "ser lido. Grave-o de novo."));
        EXPECT_EQ(erros::TextoErroOperador(e), QString::fromUtf8(e.what()));
    }
}

} // namespace
} // namespace mesalto
