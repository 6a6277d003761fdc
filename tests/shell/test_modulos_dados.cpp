/*
 * Runs the data modules against a PostgreSQL test database: TDM1's checks before saving and its
 * lookups, the start-up routine AtivarDB, and the settings reader that borrows the connection data
 * module's connection. dm1 is connected first; AtivarDB then brings up the program-wide connection
 * data module, and LiberarDMConexao takes it down again. Tests seed and inspect rows through
 * conn(), while warnings meant for the operator gather in a list.
 */
#include "domain/controllers/configuracao_rest_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/mensagens.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

class ModulosDados : public teste::TesteComBanco {
protected:
    // The base class goes first because banco() and conn() come from it, and the warning callback
    // is in place before dm1 connects.
    void SetUp() override {
        TesteComBanco::SetUp();
        definirPastaPrograma(pasta.caminho());
        definirExibicaoAviso([this](const QString& m) { avisos << m; });
        dm1.Conectar(banco().parametros());
        // Tables that belong to other areas, in the shape these checks read.
        conn().executar("create table if not exists impressora_funcionario (id serial primary key, "
                        "codfuncionario int not null, impressora_origem_id int not null, "
                        "impressora_destino_id int not null)");
        conn().executar("create table if not exists impressora_conta_funcionario (id serial primary key, "
                        "codfuncionario int not null, impressora_id int not null)");
        conn().executar("create table if not exists configuracao2 (codconfiguracao serial primary key)");
        // The columns are added apart from the create, so a table that already exists without them
        // gets them too.
        conn().executar("alter table configuracao2 add column if not exists ativourtautomatico boolean default false, "
                        "add column if not exists ativaregrasreforma boolean default false");
        conn().executar("create table if not exists ibpt (codibpt serial primary key, ncm varchar(10), "
                        "aliqnacional numeric(7,2))");
        conn().executar("create table if not exists caixa (codcaixa serial primary key)");
        conn().executar("alter table caixa add column if not exists codfuncionarioaberturadia integer");
    }
    // The connection module is released before the base class tears down, so that it does not
    // outlive the test's database. The callback captures this and must be gone before the fixture
    // is.
    void TearDown() override {
        LiberarDMConexao();
        definirExibicaoAviso({});
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    // Gives an empty string when no log was written.
    QString logErros() {
        QFile f(pasta.arquivo(nomeExecutavel() + ".log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    teste::PastaTemporaria pasta;
    TDM1 dm1;
    QStringList avisos;
};

} // namespace

// The checks run in a fixed order: employee, source, destination, same printer twice, duplicate.
// The record is filled one field at a time, so each call gets past one check and stops at the
// next.
TEST_F(ModulosDados, RedirecionamentoDeImpressoraVerificadoAntesDeGravar) {
    conn().executar("insert into funcionario (codfuncionario, nome) values (7, 'Ana')");
    conn().executar("insert into impressora (id, nome) values (1, 'Cozinha'), (2, 'Bar'), (3, 'Caixa')");
    RedirecionamentoImpressora r;
    EXPECT_EQ(dm1.ValidarRedirecionamento(r), "Escolha o funcionário.");
    r.codfuncionario = 7;
    EXPECT_EQ(dm1.ValidarRedirecionamento(r), "Escolha a impressora de origem (De).");
    r.impressoraOrigemId = 1;
    EXPECT_EQ(dm1.ValidarRedirecionamento(r), "Escolha a impressora de destino (Para).");
    r.impressoraDestinoId = 1;
    // Unlike ValidarRedirecionamento, which only returns the sentence, this one shows it and
    // answers false to stop the save.
    EXPECT_FALSE(dm1.AntesDeGravarRedirecionamento(r));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains("são a mesma"));
    r.impressoraDestinoId = 2;
    EXPECT_TRUE(dm1.AntesDeGravarRedirecionamento(r));

    const int id = conn().executar("insert into impressora_funcionario (codfuncionario, impressora_origem_id, "
                                   "impressora_destino_id) values (7, 1, 2) returning id")
                       .unicoValor()
                       .toInt();
    EXPECT_TRUE(dm1.ValidarRedirecionamento(r).startsWith("Este funcionário já tem um redirecionamento"));
    r.id = id; // editing the row itself is no duplicate
    EXPECT_EQ(dm1.ValidarRedirecionamento(r), QString());

    ImpressoraContaFuncionario c;
    c.codfuncionario = 7;
    EXPECT_EQ(dm1.ValidarImpressoraConta(c), "Escolha a impressora da conta.");
    c.impressoraId = 3;
    EXPECT_EQ(dm1.ValidarImpressoraConta(c), QString());
    conn().executar("insert into impressora_conta_funcionario (codfuncionario, impressora_id) values (7, 3)");
    // c carries no id, so the row just inserted counts as another record and blocks a second one
    // for the same employee.
    EXPECT_TRUE(dm1.ValidarImpressoraConta(c).startsWith("Este funcionário já tem uma impressora de conta"));
}

TEST_F(ModulosDados, RegrasDaReformaLigamUmaVezAPartirDe2026) {
    conn().executar("insert into configuracao2 default values");
    // Queries the table at each call, so it sees what AtivarDB has just written.
    auto estado = [&] {
        auto r = conn().executar("select ativaregrasreforma, ativourtautomatico from configuracao2");
        return std::pair{r.valor(0, 0).toBool(), r.valor(0, 1).toBool()};
    };
    {
        // One hour before 2026 begins: both flags must stay off.
        RelogioFixo r(QDateTime(QDate(2025, 12, 31), QTime(23, 0)));
        AtivarDB(0);
        EXPECT_EQ(estado(), std::pair(false, false));
    }
    {
        RelogioFixo r(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
        AtivarDB(0);
        EXPECT_EQ(estado(), std::pair(true, true));
        // Switched off by an operator: later logins leave it off.
        conn().executar("update configuracao2 set ativaregrasreforma = false");
        AtivarDB(5);
        // The second flag stays true as the mark that the automatic switch was already made, so
        // the later call does not turn the rules on again.
        EXPECT_EQ(estado(), std::pair(false, true));
    }
    ASSERT_NE(DMConexao(), nullptr);
    EXPECT_TRUE(DMConexao()->Conectado());
    EXPECT_EQ(DMConexao()->DBPostgres().parametros().usuario, dm1.GetConn().parametros().usuario);
    // The module's settings query holds as many rows as the table itself.
    EXPECT_EQ(DMConexao()->QConfiguracao().linhas(),
              conn().executar("select count(*) from configuracao").unicoValor().toInt());
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join('\n').toStdString();
}

TEST_F(ModulosDados, FalhaNoAtivarDBELogadaMostradaENaoSobe) {
    // AtivarDB needs this table, so the drop forces it to fail; SetUp creates the table again for
    // the next test.
    conn().executar("drop table configuracao2");
    // Called bare: an exception that got out would fail the test. The failure leaves two blocks in
    // the log and two warnings.
    AtivarDB(0);
    EXPECT_TRUE(logErros().contains("Função      : Conexao Banco de Dados\nErro        : Erro de Conexão com o Banco de "
                                    "Dados\n"));
    EXPECT_TRUE(logErros().contains("Modulo      : ConexaoBanco\nFunção      : AtivarDB\n"));
    EXPECT_EQ(avisos.size(), 2);
}

TEST_F(ModulosDados, PercentualIbptENomeDeQuemAbriuOCaixa) {
    AtivarDB(0);
    conn().executar("insert into ibpt (ncm, aliqnacional) values ('21069090', 13.45)");
    // 10 x 13.45 / 100 = 1.345, a tie that goes to the even digit; rounding half up would give
    // 1.35.
    EXPECT_NEAR(TDMUteis::PercentualIBPT("21069090", 10), 1.34, 1e-12); // 1.345: 4 is even
    // An NCM that is not in the table counts as zero per cent.
    EXPECT_EQ(TDMUteis::PercentualIBPT("99999999", 10), 0);

    EXPECT_EQ(dm1.NomeAbriuCaixa(), QString()); // till not open
    const int cod = conn().executar("insert into funcionario (nome) values ('Ana') returning codfuncionario")
                        .unicoValor()
                        .toInt();
    // Till 1 was opened by Ana; till 2 holds 0, which matches no employee and so gives an empty
    // name.
    conn().executar("insert into caixa (codcaixa, codfuncionarioaberturadia) values (1, :c), (2, 0)", {{"c", cod}});
    dm1.AbrirCaixa(2);
    EXPECT_EQ(dm1.NomeAbriuCaixa(), QString());
    dm1.AbrirCaixa(1);
    EXPECT_EQ(dm1.NomeAbriuCaixa(), "Ana");
    dm1.UsuarioLogado = "Bia";
    EXPECT_EQ(UsuarioLogadoBarraStatus(), "Bia");
    // Filled beforehand so that the clearing done by BancoUnificado can be seen.
    dm1.VersaoApp = "x";
    EXPECT_FALSE(dm1.BancoUnificado());
    EXPECT_TRUE(dm1.VersaoApp.isEmpty());
}

// The programs hand the cached settings reader the connection data module's
// connection at start: reads answer from the database once it is active, and
// fall back to the defaults (never a freed connection) once it is gone.
TEST_F(ModulosDados, LeitorDeConfiguracaoUsaAConexaoDoModuloDeDados) {
    // What is handed over is the function, not a connection, so the reader can ask again after the
    // module is released and never keeps a stale pointer.
    domain::TcConfiguracaoRestV2::DefinirConexaoPadrao(&ConexaoDMConexao);
    conn().executar("delete from configuracao");
    // tipomesa false reads as "comanda" while the default is "mesa", so the answer tells whether
    // it came from the database.
    conn().executar("insert into configuracao (codconfiguracao, tipomesa) values (1, false)");
    domain::TcConfiguracaoRestV2 leitor;
    EXPECT_EQ(leitor.TipoMesa(), QStringLiteral("mesa")); // not active yet: the default
    AtivarDB(0);
    // No Recarregar is needed here: the default given without a connection was not kept as the
    // answer.
    EXPECT_EQ(leitor.TipoMesa(), QStringLiteral("comanda"));
    LiberarDMConexao();
    // Drops the values read earlier, so the next read has to look for a connection and finds none.
    leitor.Recarregar();
    EXPECT_EQ(leitor.TipoMesa(), QStringLiteral("mesa"));
    // The provider is static and would otherwise stay set for the tests that follow.
    domain::TcConfiguracaoRestV2::DefinirConexaoPadrao({});
}
