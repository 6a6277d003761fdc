// A program killed (SIGKILL) at each step of the sync: after staging, after
// the store, and after the dashboard accepted a batch but before the batch was
// settled. After the restart the dashboard holds the latest snapshot of every
// movement; only the batch cut after its answer is posted a second time, with
// the same snapshot.
#include "dashboard_falso.h"
#include "nuvem/dashboard_sync.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte_dashboard.h"

#include <QCoreApplication>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::nuvem;
using namespace mesalto::teste;

namespace {

constexpr int Movimentos = 3;

void morrer() {
    std::raise(SIGKILL);
}

} // namespace

// Runs only as the child of the test below.
TEST(DashboardCorte, DISABLED_Filho) {
    const QString fase = qEnvironmentVariable("MESALTO_CORTE_FASE");
    PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    bd::Conexao c(bd::ParametrosConexao::deConninfo(qEnvironmentVariable("MESALTO_CORTE_BD")));
    ConfiguracaoDashboard cfg;
    cfg.endereco = qEnvironmentVariable("MESALTO_CORTE_URL");
    cfg.caBundle = qEnvironmentVariable("MESALTO_CORTE_CA");
    TDashboardSync::DefinirConfiguracao(cfg);
    const int versao = qEnvironmentVariableIntValue("MESALTO_CORTE_VERSAO");
    const bool postar = fase == QLatin1String("postado");
    for (int m = 0; m < Movimentos; ++m) {
        auto p = retratoMesa(QStringLiteral("M%1").arg(m), 100 + m, versao);
        if (postar) // staged without starting the workers: this thread alone posts
            c.executar(QStringLiteral("insert into dashboard_retrato_pendente (payload_json) values (:j)"),
                       {{QStringLiteral("j"), p->ToJSON()}});
        else
            EnfileirarRetrato(c, p, 0, QStringLiteral("corte"));
    }
    if (fase == QLatin1String("preparado"))
        morrer();
    if (postar)
        GravarRetratosPendentes(c);
    TDashboardSync::Finalizar(); // the enqueue worker stores what is staged
    if (fase == QLatin1String("gravado"))
        morrer();
    // the dashboard answers late: die after it accepted, before the settlement
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        morrer();
    }).detach();
    ExecutarEnvio(c, cfg);
    ADD_FAILURE() << "the answer came before the cut";
}

TEST(DashboardCorte, ProgramaMortoEmCadaPassoNadaSePerdeNemRepete) {
    BancoTeste banco;
    banco.conexao().executar(
        QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard) values (1, 'CHAVE')"));
    std::atomic<bool> lento{false};
    DashboardFalso d([&](const std::vector<Json>&) {
        RespostaHttp r;
        if (lento)
            r.atrasoMs = 4000;
        return r;
    });
    const auto cfg = d.configuracao();
    auto rodar = [&](const char* fase, int versao) {
        QProcess filho;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MESALTO_CORTE_FASE"), QString::fromUtf8(fase));
        env.insert(QStringLiteral("MESALTO_CORTE_VERSAO"), QString::number(versao));
        env.insert(QStringLiteral("MESALTO_CORTE_BD"), banco.parametros().conninfo());
        env.insert(QStringLiteral("MESALTO_CORTE_URL"), cfg.endereco);
        env.insert(QStringLiteral("MESALTO_CORTE_CA"), cfg.caBundle);
        filho.setProcessEnvironment(env);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=DashboardCorte.DISABLED_Filho")});
        ASSERT_TRUE(filho.waitForFinished(60000)) << fase;
        EXPECT_EQ(filho.exitStatus(), QProcess::CrashExit) << fase << filho.readAllStandardOutput().toStdString();
    };
    rodar("preparado", 1);
    rodar("gravado", 2);
    lento = true;
    rodar("postado", 3);
    lento = false;

    // the restart, ten minutes later: any workstation stores and sends what is left
    bd::Conexao& c = banco.conexao();
    GravarRetratosPendentes(c);
    c.executar(QStringLiteral("update dashboard_movimento set ultima_tentativa_em = ultima_tentativa_em - "
                              "interval '601 seconds' where status_fila = 'ENVIANDO'"));
    // the fake may still be sitting on the killed child's slow answer: give the handshake room
    auto cfgReinicio = cfg;
    cfgReinicio.tempoConexaoMs = 20000;
    cfgReinicio.tempoLeituraMs = 20000;
    ExecutarEnvio(c, cfgReinicio);

    EXPECT_EQ(contar(c, QStringLiteral("select count(*) from dashboard_retrato_pendente")), 0);
    EXPECT_EQ(contar(c, QStringLiteral("select count(*) from dashboard_movimento where status_fila = 'ENVIADO'")),
              Movimentos);
    const auto aceitos = d.aceitos();
    ASSERT_EQ(aceitos.size(), size_t(Movimentos));
    for (const auto& [chave, j] : aceitos)
        EXPECT_EQ(j["itens"].size(), 3u) << chave;
    // each (movement, snapshot) once, but the cut batch's: twice, the same snapshot
    std::map<std::string, int> vezes;
    for (const auto& p : d.postados())
        ++vezes[p];
    int duas = 0;
    for (const auto& [p, n] : vezes) {
        EXPECT_LE(n, 2) << p;
        duas += n == 2;
    }
    EXPECT_EQ(duas, Movimentos);
    for (const auto& [chave, j] : aceitos)
        EXPECT_EQ(vezes[chave + "@" + j["movimento"]["data_snapshot"].dump()], 2) << chave;
}
