// One key per installation whatever starts first: with the key's identifier
// row gone while values are sealed, no terminal makes a key of its own (two
// starting at once included); a sealed value is known by opening it, is bound
// to its row as well as its column, and a value the earlier program sealed
// still opens and is sealed again bound to its row; an arquivo.ini holding the
// key is made private at start, or the operator reads that it could not be.
#include "domain/controllers/config_chave.h"
#include "domain/controllers/nfce_controllers.h"
#include "integracao/loja.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/gravacao_segura.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/arquivo_ini.h"
#include "shell/config_ini.h"
#include "shell/segredos.h"
#include "suporte/banco_teste.h"
#include "suporte/segredos_teste.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mesalto {
namespace {

using shell::TSituacaoSegredos;

// Values the earlier program sealed ("cofre1:", bound to the column alone),
// under the key AQIDBA...HyA= (bytes 1 to 32), identifier a0eed75daf7e27ae.
const QString ChaveAnterior = QStringLiteral("AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0eHyA=");
const QString IdAnterior = QStringLiteral("a0eed75daf7e27ae");
const QString CscAnterior = QStringLiteral(
    "cofre1:oO7XXa9+J66FHvLvRbx4fUZO3tDGAP0N6TvbTSU6FYbsv+956Iq4qiHF7ZDh91o9wPs8wXP5IOjcKE59");
const QString TokenAnterior = QStringLiteral(
    "cofre1:oO7XXa9+J67J0SSbwdj85cDnufvwKEO3QcTqIPdywrhgmPyyoQX38QzIQs4IBLcjn83SYmFj/wLZtQ==");
const QString SenhaPfxAnterior = QStringLiteral(
    "cofre1:oO7XXa9+J655M/v/RT+Jf0orAGTRmNksjhzq5XRSZZqZ8z5Z27Z2Fdr/gMsirmtvpztqi4L3");
const QString SecretAnterior = QStringLiteral(
    "cofre1:oO7XXa9+J66oNVk31lBLlVzS743kmRX2yklg5HS1RUyW5nVfkZpq7cXzQ/Mlh/fRBhZY");
const QByteArray PfxAnterior = QByteArrayLiteral(
    "cofre1:oO7XXa9+J65CUGhjijElBFvcuGJCg+NW8VlMnx3pjJps8dsIiQffGF+cde557LtHyotKfBqUNRyGS+ID");

class ChaveDaInstalacao : public teste::TesteComBanco {
protected:
    void SetUp() override {
        teste::TesteComBanco::SetUp();
        x("insert into configuracaonfce (codconfiguracao, geraltoken, emailpass) values (1, 'CSC-1234', 'smtp-1')");
        x("insert into configuracao2 (codconfiguracao) values (1)");
        for (const char* nome : {"A", "B"})
            lojas_ << x("insert into integracaodeliveryloja (plataforma, descricao, access_token) values ('IFOOD', :d, "
                        ":t) returning codintegracaodeliveryloja",
                        {{"d", QString::fromLatin1(nome)}, {"t", QStringLiteral("token-da-loja-") + nome}})
                          .unicoValor()
                          .toInt();
    }
    bd::Resultado x(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p); }
    QString v(const QString& sql, const bd::Parametros& p = {}) { return x(sql, p).unicoValor().toString(); }
    QString tokenDaLoja(int i) {
        return integracao::TController_IntegracaoDeliveryLoja(conn()).Get(lojas_[i])->AccessToken;
    }
    // The sentence a read of the NFC-e settings throws (empty when it reads).
    QString recusaNfce() {
        try {
            domain::TController_ConfiguracaoNfce(conn()).Buscar();
        } catch (const seguranca::ErroSegredo& e) {
            return e.frase();
        }
        return {};
    }
    QList<int> lojas_;
};

// A terminal started in a process of its own (as another workstation is),
// in the program folder `pasta`, on a connection of its own; its outcome
// comes back through a pipe.
struct Terminal {
    pid_t pid = -1;
    int leitura = -1;
    static Terminal Iniciar(const QString& pasta, const bd::ParametrosConexao& p) {
        int fd[2];
        if (::pipe(fd) != 0)
            return {};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fd[0]);
            QByteArray saida = "falhou";
            try {
                shell::definirPastaPrograma(pasta);
                shell::reiniciarSegredos();
                bd::Conexao c(p);
                const shell::ResultadoSegredos r = shell::PrepararSegredos(c);
                saida = QByteArray::number(int(r.Situacao)) + '|' + r.ChaveNecessaria.toLatin1() + '|' +
                        (r.ChaveCriada ? "criou" : "") + '|' + QByteArray::number(r.Convertidos);
            } catch (...) {
            }
            [[maybe_unused]] const auto n = ::write(fd[1], saida.constData(), size_t(saida.size()));
            ::_exit(0);
        }
        ::close(fd[1]);
        return {pid, fd[0]};
    }
    QStringList Resultado() {
        QByteArray b;
        char buf[256];
        ssize_t n;
        while ((n = ::read(leitura, buf, sizeof buf)) > 0)
            b.append(buf, int(n));
        ::close(leitura);
        int st = 0;
        ::waitpid(pid, &st, 0);
        return QString::fromLatin1(b).split(QLatin1Char('|'));
    }
};

TEST_F(ChaveDaInstalacao, SemORegistroDaChaveComValoresSeladosNenhumTerminalFazChaveNovaMesmoDoisAoMesmoTempo) {
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, TSituacaoSegredos::Pronto);
    const QString id = v("select identificador from segredo_chave");
    const QString cscSelado = v("select geraltoken from configuracaonfce");
    // The check row goes (a restore, a careless script) while values stay sealed.
    x("delete from segredo_chave");

    // Two terminals start at once: one with no key line, one with the
    // installation's key. The preparation's lock is held until both wait on
    // it, then let go: whichever goes first, the outcome is the same.
    teste::PastaTemporaria semChave, comChave;
    shell::definirPastaPrograma(comChave.caminho());
    shell::GravarArquivoIni(QStringLiteral("seguranca"), QStringLiteral("chave"), estacao.Chave());
    auto trava = banco().novaConexao();
    trava->executar(QStringLiteral("select pg_advisory_lock(5571881084515734085)")); // the preparation's key
    Terminal a = Terminal::Iniciar(semChave.caminho(), banco().parametros());
    Terminal b = Terminal::Iniciar(comChave.caminho(), banco().parametros());
    for (int i = 0; i < 600 && v("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and "
                                 "datname = current_database()")
                                   .toInt() < 2;
         ++i)
        ::usleep(20000);
    ASSERT_EQ(v("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and datname = "
                "current_database()"),
              QStringLiteral("2"));
    trava->executar(QStringLiteral("select pg_advisory_unlock(5571881084515734085)"));
    const QStringList ra = a.Resultado(), rb = b.Resultado();
    ASSERT_EQ(ra.size(), 4) << ra.join('|').toStdString();
    ASSERT_EQ(rb.size(), 4) << rb.join('|').toStdString();

    // The one without the key made none, sealed nothing, and names the key it needs.
    EXPECT_EQ(ra[0].toInt(), int(TSituacaoSegredos::SemChave));
    EXPECT_EQ(ra[1], id);
    EXPECT_TRUE(ra[2].isEmpty());
    EXPECT_TRUE(shell::ArquivoIni(semChave.arquivo(QStringLiteral("arquivo.ini")))
                    .ler(QStringLiteral("seguranca"), QStringLiteral("chave"))
                    .isEmpty());
    // The one with the key brought the row back with that key.
    EXPECT_EQ(rb[0].toInt(), int(TSituacaoSegredos::Pronto));
    EXPECT_EQ(v("select count(*) from segredo_chave"), QStringLiteral("1"));
    EXPECT_EQ(v("select identificador from segredo_chave"), id);
    // Every value is still under the one key, and opens with it.
    EXPECT_EQ(v("select geraltoken from configuracaonfce"), cscSelado);
    EXPECT_EQ(estacao.ComChave(), TSituacaoSegredos::Pronto);
    EXPECT_EQ(domain::TController_ConfiguracaoNfce(conn()).Buscar().geraltoken, QStringLiteral("CSC-1234"));
    EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-A"));
}

TEST_F(ChaveDaInstalacao, SemORegistroOTerminalSemAChaveOuComOutraDizQualPrecisaENaoSelaNada) {
    teste::EstacaoComSegredos estacao(conn());
    const QString id = v("select identificador from segredo_chave");
    x("delete from segredo_chave");
    // A value written in the clear meanwhile (the marketplace importer).
    x("update integracaodeliveryloja set access_token = 'claro-do-importador' where codintegracaodeliveryloja = :c",
      {{"c", lojas_[1]}});

    const QString outra = QString::fromLatin1(seguranca::GerarChaveCofre().toBase64());
    const QString idOutra = seguranca::IdentificadorChaveCofre(QByteArray::fromBase64(outra.toLatin1()));
    struct Caso {
        const char* nome;
        QString linha;
        TSituacaoSegredos situacao;
        QStringList frase; // what the refusal says, in order
    } casos[] = {
        {"sem chave", QStringLiteral("-"), TSituacaoSegredos::SemChave,
         {QStringLiteral("Este terminal não tem a chave dos segredos desta instalação"),
          QStringLiteral("tem o identificador ") + id}},
        {"outra chave", outra, TSituacaoSegredos::OutraChave,
         {QStringLiteral("A chave dos segredos deste terminal"), QStringLiteral("identificador ") + idOutra,
          QStringLiteral("não é a desta instalação (identificador ") + id}},
        {"linha inválida", QStringLiteral("nao-e-uma-chave"), TSituacaoSegredos::OutraChave,
         {QStringLiteral("não é válida"), QStringLiteral("tem o identificador ") + id}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(estacao.ComALinha(c.linha), c.situacao);
        EXPECT_EQ(estacao.Resultado().ChaveNecessaria, id);
        EXPECT_FALSE(estacao.Resultado().ChaveCriada);
        // No row, no key of its own, nothing sealed.
        EXPECT_EQ(v("select count(*) from segredo_chave"), QStringLiteral("0"));
        EXPECT_EQ(v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                    {{"c", lojas_[1]}}),
                  QStringLiteral("claro-do-importador"));
        const QString recusa = recusaNfce();
        qsizetype onde = 0;
        for (const QString& parte : c.frase) {
            onde = recusa.indexOf(parte, onde);
            EXPECT_GE(onde, 0) << parte.toStdString() << " | " << recusa.toStdString();
        }
        EXPECT_THROW(shell::SelarSegredo(QStringLiteral("x"), QStringLiteral("emailpass"), QStringLiteral("1")),
                     seguranca::ErroSegredo);
    }
    // The installation's key brings the row back and seals what was clear.
    ASSERT_EQ(estacao.ComChave(), TSituacaoSegredos::Pronto);
    EXPECT_TRUE(estacao.Resultado().RegistroRefeito);
    EXPECT_EQ(estacao.Resultado().Convertidos, 1);
    EXPECT_EQ(v("select identificador from segredo_chave"), id);
    EXPECT_EQ(tokenDaLoja(1), QStringLiteral("claro-do-importador"));
}

// The key's row gone and one value planted among the sealed ones, sealed
// for its place with a workstation's own key: that workstation opens the
// planted value but not the others, so its key is not the installation's. It
// writes no row and is told which key it needs, whichever terminal starts
// first; the real terminals go on reading every secret of the installation,
// the planted one left as it is.
TEST_F(ChaveDaInstalacao, SemORegistroUmValorPlantadoNaoFazDaChaveDeOutroTerminalADaInstalacao) {
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, TSituacaoSegredos::Pronto);
    const QString id = v("select identificador from segredo_chave");
    const QByteArray intrusa = seguranca::GerarChaveCofre();
    const QString intrusaLinha = QString::fromLatin1(intrusa.toBase64());
    x("update integracaodeliveryloja set refresh_token = :t where codintegracaodeliveryloja = :c",
      {{"t", seguranca::CifrarSegredo(intrusa, QStringLiteral("plantado"), QStringLiteral("refresh_token"),
                                      QString::number(lojas_[1]))},
       {"c", lojas_[1]}});
    x("delete from segredo_chave");
    for (const bool intrusaPrimeiro : {true, false}) {
        SCOPED_TRACE(intrusaPrimeiro ? "a outra chave primeiro" : "a da instalação primeiro");
        for (int vez = 0; vez < 2; ++vez) {
            const bool intrusaAgora = (vez == 0) == intrusaPrimeiro;
            if (intrusaAgora) {
                EXPECT_EQ(estacao.ComALinha(intrusaLinha), TSituacaoSegredos::OutraChave);
                EXPECT_EQ(estacao.Resultado().ChaveNecessaria, id);
                EXPECT_FALSE(estacao.Resultado().RegistroRefeito);
                EXPECT_TRUE(recusaNfce().contains(QStringLiteral("não é a desta instalação (identificador ") + id))
                    << recusaNfce().toStdString();
            } else {
                EXPECT_EQ(estacao.ComChave(), TSituacaoSegredos::Pronto);
                EXPECT_EQ(estacao.Resultado().ChaveNecessaria, id);
                EXPECT_EQ(estacao.Resultado().NaoAbrem, 1);
                EXPECT_EQ(domain::TController_ConfiguracaoNfce(conn()).Buscar().geraltoken, QStringLiteral("CSC-1234"));
                EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-A"));
                // the planted value is none of the installation's
                try {
                    tokenDaLoja(1);
                    ADD_FAILURE() << "the planted value opened";
                } catch (const seguranca::ErroSegredo& e) {
                    EXPECT_EQ(e.frase(), QStringLiteral("O segredo gravado no banco de dados (\"refresh_token\") está "
                                                        "danificado e não pôde ser lido. Grave-o de novo."));
                }
            }
            EXPECT_EQ(v("select count(*) from segredo_chave"), QStringLiteral("0"));
        }
    }
    // The planted value taken away, the installation's key opens every
    // sealed value: it writes the row again.
    x("update integracaodeliveryloja set refresh_token = null where codintegracaodeliveryloja = :c", {{"c", lojas_[1]}});
    ASSERT_EQ(estacao.ComChave(), TSituacaoSegredos::Pronto);
    EXPECT_TRUE(estacao.Resultado().RegistroRefeito);
    EXPECT_EQ(v("select identificador from segredo_chave"), id);
    EXPECT_EQ(estacao.ComALinha(intrusaLinha), TSituacaoSegredos::OutraChave);
}

// A sealed value cut short (54 characters or fewer: no key's identifier is
// whole) is a damaged secret, never a clear one: it reads "danificado", and
// the next start leaves it as it is instead of sealing the fragment as the
// secret.
TEST_F(ChaveDaInstalacao, ValorSeladoCortadoLeDanificadoENaoViraSegredoClaro) {
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, TSituacaoSegredos::Pronto);
    const QString csc = v("select geraltoken from configuracaonfce");
    const QString token = v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                            {{"c", lojas_[1]}});
    ASSERT_GT(csc.size(), 54);
    for (int tamanho : {54, 30, 8, 7}) {
        SCOPED_TRACE(tamanho);
        x("update configuracaonfce set geraltoken = :t", {{"t", csc.left(tamanho)}});
        x("update integracaodeliveryloja set access_token = :t where codintegracaodeliveryloja = :c",
          {{"t", token.left(tamanho)}, {"c", lojas_[1]}});
        ASSERT_EQ(estacao.DeNovo(), TSituacaoSegredos::Pronto);
        EXPECT_EQ(estacao.Resultado().Convertidos, 0);
        EXPECT_EQ(estacao.Resultado().NaoAbrem, 2);
        EXPECT_EQ(v("select geraltoken from configuracaonfce"), csc.left(tamanho));
        EXPECT_EQ(v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                    {{"c", lojas_[1]}}),
                  token.left(tamanho));
        EXPECT_EQ(recusaNfce(), QStringLiteral("O segredo gravado no banco de dados (\"geraltoken\") está danificado e "
                                               "não pôde ser lido. Grave-o de novo."));
        EXPECT_THROW(tokenDaLoja(1), seguranca::ErroSegredo);
        EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-A"));
    }
}

TEST_F(ChaveDaInstalacao, SeladoSeDecideAbrindoOValorPresoASuaLinhaESuaColuna) {
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.Resultado().Situacao, TSituacaoSegredos::Pronto);
    auto lojas = integracao::TController_IntegracaoDeliveryLoja(conn());
    const QString seladoA = v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                              {{"c", lojas_[0]}});
    // Secrets typed beginning as a sealed value does: sealed all the same,
    // and read back as typed.
    for (const QString& digitado : {QStringLiteral("cofre1:minha-senha"), QStringLiteral("cofre2:"),
                                    QStringLiteral("cofre2:") + QString(60, QLatin1Char('A')), seladoA}) {
        SCOPED_TRACE(digitado.toStdString());
        lojas.AtualizarToken(lojas_[1], digitado, QString(), {});
        const QString guardado = v("select access_token from integracaodeliveryloja where "
                                   "codintegracaodeliveryloja = :c",
                                   {{"c", lojas_[1]}});
        EXPECT_NE(guardado, digitado);
        EXPECT_TRUE(seguranca::EhSegredoCifrado(guardado));
        EXPECT_EQ(tokenDaLoja(1), digitado);
    }
    // A value moved from store A's row into store B's does not open there.
    x("update integracaodeliveryloja set access_token = :t where codintegracaodeliveryloja = :c",
      {{"t", seladoA}, {"c", lojas_[1]}});
    EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-A"));
    try {
        tokenDaLoja(1);
        ADD_FAILURE() << "opened in another row";
    } catch (const seguranca::ErroSegredo& e) {
        EXPECT_EQ(e.frase(), QStringLiteral("O segredo gravado no banco de dados (\"access_token\") está danificado e "
                                            "não pôde ser lido. Grave-o de novo."));
    }
    // One bit of the key's identifier changed: damaged, not another key.
    const QByteArray corpo = QByteArray::fromBase64(seladoA.mid(7).toLatin1());
    for (int bit : {0, 13, 63}) {
        QByteArray mexido = corpo;
        mexido[bit / 8] = char(mexido[bit / 8] ^ (1 << (bit % 8)));
        x("update integracaodeliveryloja set access_token = :t where codintegracaodeliveryloja = :c",
          {{"t", QStringLiteral("cofre2:") + QString::fromLatin1(mexido.toBase64())}, {"c", lojas_[0]}});
        try {
            tokenDaLoja(0);
            ADD_FAILURE() << "opened with an altered identifier";
        } catch (const seguranca::ErroSegredo& e) {
            EXPECT_TRUE(e.frase().contains(QStringLiteral("está danificado"))) << bit << e.what();
        }
    }
}

TEST_F(ChaveDaInstalacao, ValoresDoProgramaAnteriorAbremESaoSeladosDeNovoPresosALinha) {
    // The installation as the earlier program left it: its key on this
    // workstation, values sealed bound to the column alone.
    x("insert into segredo_chave (identificador) values (:i)", {{"i", IdAnterior}});
    x("update configuracaonfce set geraltoken = :csc, senhapfx = :s, certificadopfx = :p",
      {{"csc", CscAnterior}, {"s", SenhaPfxAnterior}, {"p", PfxAnterior}});
    x("update integracaodeliveryloja set access_token = :t", {{"t", TokenAnterior}});
    x("insert into config (chave, nome, identificador, conteudo) values ('integracao', 'ifood_client_secret', '', :v)",
      {{"v", SecretAnterior}});
    teste::EstacaoComSegredos estacao(conn());
    ASSERT_EQ(estacao.ComALinha(ChaveAnterior), TSituacaoSegredos::Pronto);
    // The two stores held one value of the earlier form; each is now sealed
    // for its own row, and every value reads as it did.
    EXPECT_EQ(estacao.Resultado().Migrados, 6);
    EXPECT_EQ(estacao.Resultado().Convertidos, 1); // the clear e-mail password
    for (const char* col : {"geraltoken", "senhapfx"})
        EXPECT_TRUE(v(QStringLiteral("select %1 from configuracaonfce").arg(QLatin1String(col)))
                        .startsWith(QLatin1String("cofre2:")))
            << col;
    const auto nfce = domain::TController_ConfiguracaoNfce(conn()).Buscar();
    EXPECT_EQ(nfce.geraltoken, QStringLiteral("CSC-DO-PROGRAMA-ANTERIOR"));
    EXPECT_EQ(nfce.senhapfx, QStringLiteral("senha-pfx-anterior"));
    EXPECT_EQ(nfce.certificadopfx, QByteArray("\x30\x82\x01\x02pfx-anterior", 16));
    EXPECT_EQ(nfce.emailpass, QStringLiteral("smtp-1"));
    EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-anterior"));
    EXPECT_EQ(tokenDaLoja(1), QStringLiteral("token-da-loja-anterior"));
    EXPECT_EQ(domain::ChavesConfig::IfoodClientSecret.Ler(conn()), QStringLiteral("secret-anterior"));
    EXPECT_NE(v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                {{"c", lojas_[0]}}),
              v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                {{"c", lojas_[1]}}));
    EXPECT_EQ(v("select count(*) from segredo_forma_atual"), QStringLiteral("1"));

    // Every value in the current form now: a value of the earlier form taken
    // from an old copy and put into a row (a store's token, the CSC) opens
    // nowhere, neither now nor at the next start, which leaves it as it is;
    // the fact outlives the key's row.
    x("update integracaodeliveryloja set access_token = :t where codintegracaodeliveryloja = :c",
      {{"t", TokenAnterior}, {"c", lojas_[1]}});
    x("update configuracaonfce set geraltoken = :csc", {{"csc", CscAnterior}});
    const QString danificado = QStringLiteral("está danificado");
    EXPECT_TRUE(recusaNfce().contains(danificado)) << recusaNfce().toStdString();
    EXPECT_THROW(tokenDaLoja(1), seguranca::ErroSegredo);
    EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-anterior"));
    x("delete from segredo_chave");
    for (int inicio = 0; inicio < 2; ++inicio) {
        SCOPED_TRACE(inicio);
        ASSERT_EQ(estacao.ComALinha(ChaveAnterior), TSituacaoSegredos::Pronto);
        EXPECT_EQ(estacao.Resultado().Migrados, 0);
        EXPECT_EQ(estacao.Resultado().Convertidos, 0);
        EXPECT_EQ(estacao.Resultado().NaoAbrem, 2);
        EXPECT_EQ(v("select access_token from integracaodeliveryloja where codintegracaodeliveryloja = :c",
                    {{"c", lojas_[1]}}),
                  TokenAnterior);
        EXPECT_EQ(v("select geraltoken from configuracaonfce"), CscAnterior);
        EXPECT_TRUE(recusaNfce().contains(danificado)) << recusaNfce().toStdString();
        EXPECT_EQ(tokenDaLoja(0), QStringLiteral("token-da-loja-anterior"));
    }
    // Saved again by the operator, it is sealed for its row and reads.
    integracao::TController_IntegracaoDeliveryLoja(conn()).AtualizarToken(lojas_[1], QStringLiteral("token-novo"),
                                                                          QString(), {});
    EXPECT_EQ(tokenDaLoja(1), QStringLiteral("token-novo"));
}

TEST_F(ChaveDaInstalacao, ArquivoIniComAChaveFicaSoDoDonoOuOOperadorLeQueNaoFicou) {
    teste::EstacaoComSegredos estacao(conn());
    const QByteArray ini = QFile::encodeName(shell::caminhoArquivoIni());
    // The key line copied by hand into a file every local user reads.
    ASSERT_EQ(::chmod(ini.constData(), 0644), 0);
    ASSERT_EQ(estacao.DeNovo(), TSituacaoSegredos::Pronto);
    struct stat st {};
    ::stat(ini.constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(estacao.Resultado().Aviso.isEmpty());

    // The system refuses the change: the start goes on and says so.
    ASSERT_EQ(::chmod(ini.constData(), 0644), 0);
    DefinirFalhaGravacaoParaTestes(
        [](EtapaGravacao e, const QString&) { return e == EtapaGravacao::Permissoes ? EPERM : 0; });
    EXPECT_EQ(estacao.DeNovo(), TSituacaoSegredos::Pronto);
    DefinirFalhaGravacaoParaTestes({});
    EXPECT_EQ(estacao.Resultado().Aviso,
              QStringLiteral("O arquivo %1 guarda a chave dos segredos desta instalação e pode ser lido por outros "
                             "usuários deste computador, mas o programa não conseguiu deixá-lo só para o seu dono "
                             "(sem permissão de gravação na pasta ou no arquivo). Peça ao responsável pelo computador "
                             "que o deixe legível apenas pelo usuário do programa.")
                  .arg(shell::caminhoArquivoIni()));
    // A file without the key is left as it is.
    EXPECT_EQ(estacao.SemChave(), TSituacaoSegredos::SemChave);
    EXPECT_TRUE(estacao.Resultado().Aviso.isEmpty());
}

} // namespace
} // namespace mesalto
