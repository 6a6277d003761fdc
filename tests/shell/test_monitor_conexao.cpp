// The program's two connections (TDM1's and the connection data module's)
// behind a server host that stops answering: every attempt to reach it waits
// out its connect time-out on the watcher's worker, while the GUI thread's
// event loop keeps turning and its statements fail at once; when the host
// answers again both come back, except one whose session holds the NFC-e
// send, which waits until the session is let go.
#include "plataforma/bd/sessao_presa.h"
#include "shell/dm1.h"
#include "shell/dm_conexao.h"
#include "shell/mensagens.h"
#include "shell/monitor_conexao.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <cstdio>
#include <functional>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// The longest single turn of the event loop girarAte saw.
qint64 g_maiorVolta = 0;

// Turns the event loop until `pronto` or `limiteMs` passed.
bool girarAte(const std::function<bool()>& pronto, int limiteMs) {
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > limiteMs)
            return false;
        QElapsedTimer volta;
        volta.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        g_maiorVolta = std::max(g_maiorVolta, volta.elapsed());
    }
    return true;
}

class MonitorConexao : public teste::TesteComBanco {
protected:
    void TearDown() override {
        LiberarDMConexao();
        definirExibicaoAviso({});
        TesteComBanco::TearDown();
    }
};

TEST_F(MonitorConexao, servidorQueNaoRespondeNaoParaATelaEAsConexoesVoltamComEle) {
    teste::ProxyBanco proxy(banco().parametros());
    QStringList avisos;
    definirExibicaoAviso([&](const QString& m) { avisos << m; });
    TDM1 dm1;
    dm1.Conectar(proxy.parametros());
    AtivarDB(0);
    ASSERT_TRUE(DMConexao() && DMConexao()->TemConexao());
    bd::Conexao& principal = dm1.GetConn();
    bd::Conexao& auxiliar = DMConexao()->DBPostgres();
    TMonitorConexao& monitor = TMonitorConexao::Instancia();
    QList<bool> estados;
    QObject contexto;
    QObject::connect(&monitor, &TMonitorConexao::estadoMudou, &contexto, [&](bool sem) { estados << sem; });

    // A GUI timer, as the board's refresh: counts its ticks while an attempt
    // is out and the longest pause between two of them; each tick runs a
    // statement on the lost connection, which must fail at once.
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimo = 0, maiorPausa = 0, maiorComando = 0;
    int tiques = 0, tiquesDuranteTentativa = 0, comandos = 0, falhasImediatas = 0;
    QTimer tique;
    tique.setInterval(10);
    QObject::connect(&tique, &QTimer::timeout, &contexto, [&] {
        const qint64 agora = relogio.elapsed();
        maiorPausa = std::max(maiorPausa, agora - ultimo);
        ultimo = agora;
        if (monitor.TentativasEmCurso() > 0)
            ++tiquesDuranteTentativa;
        if (++tiques % 20 == 0) {
            QElapsedTimer t;
            t.start();
            ++comandos;
            try {
                principal.executar(QStringLiteral("select 1"));
            } catch (const bd::ErroBD& e) {
                if (e.tipo() == bd::TipoErroBD::Conexao)
                    ++falhasImediatas;
            }
            maiorComando = std::max(maiorComando, t.elapsed());
        }
    });

    proxy.silenciar();
    EXPECT_THROW(principal.executar(QStringLiteral("select 1")), bd::ErroBD);
    EXPECT_THROW(auxiliar.executar(QStringLiteral("select 1")), bd::ErroBD);
    ultimo = relogio.elapsed();
    g_maiorVolta = 0;
    tique.start();
    // the first attempt of each at once, the second after its 1 s pause:
    // four connects, each waiting 3 s for a host that never answers
    ASSERT_TRUE(girarAte([&] { return proxy.tentativasSilenciadas() >= 4; }, 20000))
        << proxy.tentativasSilenciadas();
    EXPECT_TRUE(monitor.SemConexao());
    EXPECT_EQ(TextoSemConexao(), QStringLiteral("Sem conexão com o banco de dados"));
    EXPECT_GT(tiquesDuranteTentativa, 50);
    EXPECT_GT(comandos, 5);
    EXPECT_EQ(falhasImediatas, comandos);
    // a connect on the GUI thread would stop it for its 3 s time-out
    EXPECT_LT(maiorPausa, 2500);
    EXPECT_LT(g_maiorVolta, 2500);
    EXPECT_LT(maiorComando, 1000);
    std::printf("[ figures ] %d connects; longest event-loop turn %lld ms, longest pause between ticks %lld ms, "
                "longest statement %lld ms, %d of %d ticks during attempts\n",
                proxy.tentativasSilenciadas(), static_cast<long long>(g_maiorVolta),
                static_cast<long long>(maiorPausa), static_cast<long long>(maiorComando), tiquesDuranteTentativa,
                tiques);
    tique.stop();

    // the NFC-e send holds the main connection's session: not restored under it
    bd::PrenderSessao(principal);
    proxy.ligar();
    ASSERT_TRUE(girarAte([&] { return !auxiliar.perdida(); }, 20000));
    EXPECT_EQ(auxiliar.executar(QStringLiteral("select 41 + 1")).unicoValor().toInt(), 42);
    girarAte([] { return false; }, 700);
    EXPECT_TRUE(principal.perdida());
    EXPECT_TRUE(monitor.SemConexao());
    bd::SoltarSessao(principal);
    ASSERT_TRUE(girarAte([&] { return !principal.perdida() && !monitor.SemConexao(); }, 20000));
    // the session taken carries the program's settings
    EXPECT_EQ(principal.executar(QStringLiteral("show lock_timeout")).unicoValor().toString(), QStringLiteral("10s"));
    EXPECT_EQ(principal.executar(QStringLiteral("show datestyle")).unicoValor().toString(), QStringLiteral("ISO, DMY"));
    EXPECT_EQ(estados, (QList<bool>{true, false}));
    EXPECT_EQ(monitor.TentativasEmCurso(), 0);
}

// A server that hangs while the screens sit idle: the sockets stay healthy,
// yet within a look and a question the sessions are given up, the status bars
// say so, and a statement fails at once instead of waiting on the hang.
TEST_F(MonitorConexao, servidorTravadoComATelaOciosaViraSemConexaoEmSegundosEVoltaDepois) {
    teste::ProxyBanco proxy(banco().parametros());
    definirExibicaoAviso([](const QString&) {});
    TDM1 dm1;
    dm1.Conectar(proxy.parametros());
    AtivarDB(0);
    ASSERT_TRUE(DMConexao() && DMConexao()->TemConexao());
    bd::Conexao& principal = dm1.GetConn();
    bd::Conexao& auxiliar = DMConexao()->DBPostgres();
    TMonitorConexao& monitor = TMonitorConexao::Instancia();
    ASSERT_TRUE(girarAte([&] { return !monitor.SemConexao(); }, 5000));
    proxy.travar();
    QElapsedTimer t;
    t.start();
    g_maiorVolta = 0;
    ASSERT_TRUE(girarAte([&] { return monitor.SemConexao(); }, 12000));
    const qint64 nomeado = t.elapsed();
    std::printf("[ figures ] idle screens: hung server said after %lld ms; longest event-loop turn %lld ms\n",
                static_cast<long long>(nomeado), static_cast<long long>(g_maiorVolta));
    EXPECT_LE(nomeado, 3000 + bd::TempoSondaMs + 1000);
    EXPECT_LT(g_maiorVolta, 500);
    EXPECT_TRUE(principal.perdida());
    EXPECT_TRUE(auxiliar.perdida());
    EXPECT_EQ(TextoSemConexao(), QStringLiteral("Sem conexão com o banco de dados"));
    QElapsedTimer c;
    c.start();
    try {
        principal.executar(QStringLiteral("select 1"));
        ADD_FAILURE() << "a lost connection fails";
    } catch (const bd::ErroBD& e) {
        EXPECT_EQ(e.tipo(), bd::TipoErroBD::Conexao);
    }
    EXPECT_LT(c.elapsed(), 300);

    proxy.soltar();
    ASSERT_TRUE(girarAte([&] { return !monitor.SemConexao() && !principal.perdida() && !auxiliar.perdida(); }, 30000));
    EXPECT_EQ(principal.executar(QStringLiteral("select 41 + 1")).unicoValor().toInt(), 42);
    EXPECT_EQ(auxiliar.executar(QStringLiteral("select 41 + 1")).unicoValor().toInt(), 42);
}

} // namespace
