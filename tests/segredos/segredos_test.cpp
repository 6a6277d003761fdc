// The certificate's password and the marketplace's secret and tokens: SQL
// alone reads only their sealed form; the program, on every workstation with
// the installation's key, reads them back; a workstation without it reads
// and writes none, says why, and never makes a key of its own.
#include "domain/controllers/nfce_controllers.h"
#include "domain/entidades/fiscal.h"
#include "integracao/loja.h"
#include "orm/dao.h"
#include "orm/cifrador.h"
#include "orm/valores.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/arquivo_ini.h"
#include "shell/config_ini.h"
#include "shell/programa.h"
#include "shell/segredos.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace mesalto {
namespace {

using shell::TSituacaoSegredos;

const QString SenhaPfx = QStringLiteral("senha-do-certificado-com-32-letras");
const QString Segredo = QStringLiteral("client-secret-do-ifood");
const QString Acesso = QStringLiteral("eyJhbGciOi.access.token");
const QString Renovacao = QStringLiteral("refresh-token-do-ifood");

class Segredos : public teste::TesteComBanco {
protected:
    void SetUp() override {
        teste::TesteComBanco::SetUp();
        shell::reiniciarSegredos();
        shell::InstalarSegredosOrm();
        estacao(primeira);
        // What an older program left in the clear.
        conn().executar(QStringLiteral("insert into configuracaonfce (senhapfx) values (:s)"),
                        {{QStringLiteral("s"), SenhaPfx}});
        loja = conn()
                   .executar(QStringLiteral("insert into integracaodeliveryloja (plataforma, client_secret, "
                                            "access_token, refresh_token) values ('IFOOD', :c, :a, :r) "
                                            "returning codintegracaodeliveryloja"),
                             {{QStringLiteral("c"), Segredo}, {QStringLiteral("a"), Acesso},
                              {QStringLiteral("r"), Renovacao}})
                   .unicoValor()
                   .toInt();
    }
    void TearDown() override {
        shell::reiniciarSegredos();
        orm::CifrarSegredoOrm = nullptr;
        orm::AbrirSegredoOrm = nullptr;
        shell::definirPastaPrograma({});
        teste::TesteComBanco::TearDown();
    }
    // Another workstation: its own program folder, its own start.
    void estacao(const teste::PastaTemporaria& pasta) {
        shell::definirPastaPrograma(pasta.caminho());
        shell::reiniciarSegredos();
    }
    QString chaveNoIni() { return shell::LerArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave")); }
    QString coluna(const char* tabela, const char* col) {
        return conn().executar(QStringLiteral("select %1 from %2").arg(QLatin1String(col), QLatin1String(tabela)))
            .unicoValor()
            .toString();
    }
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> lerLoja() {
        return integracao::TController_IntegracaoDeliveryLoja(conn()).Get(loja);
    }

    teste::PastaTemporaria primeira;
    int loja = 0;
};

TEST_F(Segredos, PrimeiraEstacaoCriaAChaveEOSqlSoLeOQueEstaSelado) {
    const auto r = shell::PrepararSegredos(conn());
    EXPECT_EQ(r.Situacao, TSituacaoSegredos::Pronto);
    EXPECT_TRUE(r.ChaveCriada);
    EXPECT_EQ(r.Convertidos, 4);
    // The key is in this workstation's settings, readable by its owner only;
    // the database names it and holds nothing of it.
    const QString chave = chaveNoIni();
    const QByteArray bruta = QByteArray::fromBase64(chave.toLatin1());
    ASSERT_EQ(bruta.size(), seguranca::TamanhoChaveCofre);
    struct stat st {};
    ::stat(QFile::encodeName(shell::caminhoArquivoIni()).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(conn().executar(QStringLiteral("select identificador from segredo_chave")).unicoValor().toString(),
              seguranca::IdentificadorChaveCofre(bruta));
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from segredo_chave")).unicoValor().toInt(), 1);

    // SQL alone: sealed values, none of the secrets anywhere in them.
    const std::pair<const char*, QString> colunas[] = {{"senhapfx", SenhaPfx},
                                                       {"client_secret", Segredo},
                                                       {"access_token", Acesso},
                                                       {"refresh_token", Renovacao}};
    for (const auto& [col, claro] : colunas) {
        const QString armazenado =
            coluna(QLatin1String(col) == QLatin1String("senhapfx") ? "configuracaonfce" : "integracaodeliveryloja", col);
        EXPECT_TRUE(armazenado.startsWith(QLatin1String("cofre1:"))) << col;
        EXPECT_FALSE(armazenado.contains(claro)) << col;
        EXPECT_FALSE(armazenado.contains(chave)) << col;
    }
    EXPECT_EQ(conn()
                  .executar(QStringLiteral("select count(*) from configuracaonfce c, integracaodeliveryloja l where "
                                           "position(:s in c::text) > 0 or position(:a in l::text) > 0"),
                            {{QStringLiteral("s"), SenhaPfx}, {QStringLiteral("a"), Acesso}})
                  .unicoValor()
                  .toInt(),
              0);

    // The program reads them back: the NFC-e settings and the store.
    EXPECT_EQ(domain::TController_ConfiguracaoNfce(conn()).Buscar().senhapfx, SenhaPfx);
    auto l = lerLoja();
    ASSERT_TRUE(l);
    EXPECT_EQ(l->ClientSecret, Segredo);
    EXPECT_EQ(l->AccessToken, Acesso);
    EXPECT_EQ(l->RefreshToken, Renovacao);
    // What it writes is sealed too: a renewed token, a saved store.
    integracao::TController_IntegracaoDeliveryLoja(conn()).AtualizarToken(loja, QStringLiteral("novo-acesso"),
                                                                          QStringLiteral("nova-renovacao"), {});
    l = lerLoja();
    EXPECT_EQ(l->AccessToken, QStringLiteral("novo-acesso"));
    EXPECT_EQ(l->RefreshToken, QStringLiteral("nova-renovacao"));
    l->ClientSecret = QStringLiteral("outro-segredo");
    integracao::TController_IntegracaoDeliveryLoja(conn()).Salvar(*l);
    for (const char* col : {"client_secret", "access_token", "refresh_token"})
        EXPECT_TRUE(coluna("integracaodeliveryloja", col).startsWith(QLatin1String("cofre1:"))) << col;
    EXPECT_EQ(lerLoja()->ClientSecret, QStringLiteral("outro-segredo"));
    // A token the ORM cuts nothing of, and an emptied token stays empty.
    integracao::TController_IntegracaoDeliveryLoja(conn()).AtualizarAutorizacao(loja, {}, {}, {});
    EXPECT_EQ(coluna("integracaodeliveryloja", "access_token"), QString());

    // The next start finds nothing left to convert and keeps the key.
    shell::reiniciarSegredos();
    const auto outra = shell::PrepararSegredos(conn());
    EXPECT_EQ(outra.Situacao, TSituacaoSegredos::Pronto);
    EXPECT_FALSE(outra.ChaveCriada);
    EXPECT_EQ(outra.Convertidos, 0);
    EXPECT_EQ(chaveNoIni(), chave);
}

TEST_F(Segredos, EstacaoComAChaveLeSemElaNemLeNemGravaENaoCriaOutra) {
    ASSERT_EQ(shell::PrepararSegredos(conn()).Situacao, TSituacaoSegredos::Pronto);
    const QString chave = chaveNoIni();
    const QString id = conn().executar(QStringLiteral("select identificador from segredo_chave")).unicoValor().toString();

    // A second workstation with the line copied into its arquivo.ini.
    teste::PastaTemporaria segunda;
    estacao(segunda);
    shell::GravarArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave"), chave);
    EXPECT_EQ(shell::PrepararSegredos(conn()).Situacao, TSituacaoSegredos::Pronto);
    EXPECT_EQ(domain::TController_ConfiguracaoNfce(conn()).Buscar().senhapfx, SenhaPfx);
    EXPECT_EQ(lerLoja()->AccessToken, Acesso);

    // One without the key, and one with a key of its own.
    teste::PastaTemporaria semChave, outraChave;
    struct Caso {
        const teste::PastaTemporaria* pasta;
        QString chave;
        TSituacaoSegredos situacao;
        const char* frase;
    } casos[] = {
        {&semChave, {}, TSituacaoSegredos::SemChave, "Este terminal não tem a chave dos segredos"},
        {&outraChave, QString::fromLatin1(seguranca::GerarChaveCofre().toBase64()), TSituacaoSegredos::OutraChave,
         "A chave dos segredos deste terminal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.frase);
        estacao(*c.pasta);
        shell::GravarArquivoIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa"), QStringLiteral("2"));
        if (!c.chave.isEmpty())
            shell::GravarArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave"), c.chave);
        EXPECT_EQ(shell::PrepararSegredos(conn()).Situacao, c.situacao);
        // No key of its own was made, in the file or in the database.
        EXPECT_EQ(chaveNoIni(), c.chave);
        EXPECT_EQ(conn().executar(QStringLiteral("select identificador from segredo_chave")).unicoValor().toString(), id);
        // Reading says why, in a sentence the operator sees as it is.
        try {
            domain::TController_ConfiguracaoNfce(conn()).Buscar();
            ADD_FAILURE() << "leu a senha sem a chave";
        } catch (const shell::ErroSegredo& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.frase))) << e.what();
            EXPECT_EQ(erros::TextoErroOperador(e), QString::fromUtf8(e.what()));
        }
        EXPECT_THROW(lerLoja(), shell::ErroSegredo);
        // Writing is refused before anything changes.
        const QString antes = coluna("integracaodeliveryloja", "access_token");
        EXPECT_THROW(integracao::TController_IntegracaoDeliveryLoja(conn()).AtualizarToken(
                         loja, QStringLiteral("token-que-ninguem-leria"), QStringLiteral("x"), {}),
                     shell::ErroSegredo);
        EXPECT_EQ(coluna("integracaodeliveryloja", "access_token"), antes);
    }
}

TEST_F(Segredos, ValorMexidoOuCopiadoDeOutraColunaDizQueEstaDanificado) {
    ASSERT_EQ(shell::PrepararSegredos(conn()).Situacao, TSituacaoSegredos::Pronto);
    conn().executar(QStringLiteral("update integracaodeliveryloja set refresh_token = access_token"));
    try {
        lerLoja();
        ADD_FAILURE() << "abriu um valor de outra coluna";
    } catch (const shell::ErroSegredo& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O segredo gravado no banco de dados (\"refresh_token\") está danificado e não pôde "
                                 "ser lido. Grave-o de novo."));
        EXPECT_EQ(erros::TextoErroOperador(e), QString::fromUtf8(e.what()));
    }
}

} // namespace
} // namespace mesalto
