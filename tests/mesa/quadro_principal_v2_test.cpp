/*
 * Drives the main frame's timers without windows or real waiting. The Frame fixture owns the clock
 * and the refresh setting, and TFramePrincipalV2 reads both through lambdas, so changing a
 * variable is enough to change what it sees. Processar runs whatever is due at that time and calls
 * the pages, where PaginasFalsas logs each call as a word. The tests compare those words, so they
 * check the order of the calls as well as their presence.
 */
#include "mesa/quadro_principal_v2.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

namespace mesalto::mesa {
namespace {

// Records each call as one word; the failures and flags are set by the test.
struct PaginasFalsas : IPaginasPrincipalV2 {
    QStringList chamadas;
    QStringList avisos;
    int falhasDoMapa = 0;
    bool modal = false, arrastando = false, classicaVisivel = false, mesaNaTela = false;

    void RecarregarMapa(bool f) override {
        chamadas << (f ? "mapa!" : "mapa");
        // The word is logged before the throw, so a failed refresh still shows as an attempt. Each
        // failure uses up one count: with 3, the fourth call succeeds.
        if (falhasDoMapa > 0) {
            --falhasDoMapa;
            throw std::runtime_error("conexão perdida");
        }
    }
    void AbrirMapa() override { chamadas << "abrirmapa"; }
    void AtualizarContadoresMapa() override { chamadas << "contadores"; }
    bool TemMesaNaTela() override { return mesaNaTela; }
    void LimparMesaSelecionada() override { chamadas << "limpar"; }
    void AtualizarBarraStatus() override { chamadas << "barra"; }
    void AtualizarAbaDelivery(bool f, bool a) override {
        // The suffixes expose the two flags, so an expected word such as "delivery+aguarde" also
        // fixes the arguments.
        chamadas << QString(QStringLiteral("delivery")) + (f ? "!" : "") + (a ? "+aguarde" : "");
    }
    void VerificarPedidosNovos() override { chamadas << "novos"; }
    void VerificarCanceladosPlataforma() override { chamadas << "cancelados"; }
    bool ArrastandoCartao() override { return arrastando; }
    bool FormModalAtivo() override { return modal; }
    bool TelaClassicaVisivel() override { return classicaVisivel; }
    void ReabrirProgramasAuxiliares() override { chamadas << "reabrir"; }
    void Avisar(const QString& t, TTomAvisoV2 tom) override {
        // Checking the tone here lets the tests compare only the notice texts.
        EXPECT_EQ(tom, TTomAvisoV2::taErro);
        avisos << t;
    }
};

struct Frame : ::testing::Test {
    PaginasFalsas paginas;
    qint64 agora = 0;
    int tempoAtualizacao = 15000;
    // Declared last because members are built in order: the pages, clock and setting must exist
    // before the frame receives them, and they are destroyed after it.
    TFramePrincipalV2 frame{paginas, [this] { return agora; }, [this] { return tempoAtualizacao; }};

    // Moves the clock to AMs and runs what is due; returns the calls made.
    QStringList ate(qint64 AMs) {
        paginas.chamadas.clear();
        agora = AMs;
        frame.Processar();
        return paginas.chamadas;
    }
};

TEST(QuadroPrincipalV2, IntervaloDoQuadro) {
    // With false the third argument is the interval in milliseconds and the second is ignored.
    // With true the second counts in seconds and the third is ignored, so 30 gives 30000.
    EXPECT_EQ(IntervaloDoQuadroMs(false, 10, 15000), 15000);
    EXPECT_EQ(IntervaloDoQuadroMs(false, 30, 7000), 7000);
    EXPECT_EQ(IntervaloDoQuadroMs(true, RefreshSegPadraoV2, 15000), 10000);
    EXPECT_EQ(IntervaloDoQuadroMs(true, 30, 15000), 30000);
}

TEST(QuadroPrincipalV2, BarraDeStatus) {
    // The part before the separator names the register, giving "Caixa 2". In each of the three
    // cases here exactly one of the register segments is visible.
    const auto aberto = SegmentosDaBarra("ANA", "2 · ABERTO", "18/12 08:00", "db01", true, "2.1");
    EXPECT_TRUE(aberto.Usuario.Visivel);
    EXPECT_EQ(aberto.Usuario.Texto, "ANA");
    EXPECT_TRUE(aberto.CaixaAberto.Visivel);
    EXPECT_EQ(aberto.CaixaAberto.Texto, "Caixa 2");
    EXPECT_FALSE(aberto.CaixaFechado.Visivel);
    EXPECT_FALSE(aberto.CaixaSemEstado.Visivel);
    EXPECT_EQ(aberto.Abertura.Texto, "18/12 08:00");
    EXPECT_EQ(aberto.Servidor.Texto, "Servidor db01");
    EXPECT_EQ(aberto.Versao.Texto, QStringLiteral("Versão 2.1"));

    const auto fechado = SegmentosDaBarra("ANA", "Balcão · FECHADO", "", "db01", false, "2.1");
    EXPECT_FALSE(fechado.CaixaAberto.Visivel);
    EXPECT_TRUE(fechado.CaixaFechado.Visivel);
    EXPECT_EQ(fechado.CaixaFechado.Texto, QStringLiteral("Caixa Balcão"));
    EXPECT_FALSE(fechado.CaixaSemEstado.Visivel);
    EXPECT_FALSE(fechado.Abertura.Visivel);

    // A user made only of spaces is hidden like an empty one. The register text has no separator,
    // so it is neither open nor closed and is shown whole after "Caixa: ".
    const auto semCaixa = SegmentosDaBarra("  ", "sem caixa", "", "", false, "");
    EXPECT_FALSE(semCaixa.Usuario.Visivel);
    EXPECT_FALSE(semCaixa.CaixaAberto.Visivel);
    EXPECT_FALSE(semCaixa.CaixaFechado.Visivel);
    EXPECT_TRUE(semCaixa.CaixaSemEstado.Visivel);
    EXPECT_EQ(semCaixa.CaixaSemEstado.Texto, "Caixa: sem caixa");
    EXPECT_FALSE(semCaixa.Servidor.Visivel);
    EXPECT_FALSE(semCaixa.Versao.Visivel);
}

TEST_F(Frame, SoOServicoCorreAntesDaPrimeiraExibicao) {
    EXPECT_EQ(ate(5000), QStringList{"reabrir"});
    EXPECT_EQ(ate(30000), QStringList{"reabrir"});  // a late clock does not replay missed ticks
    EXPECT_FALSE(frame.Temporizadores().Ligado(TTiqueV2::Quadro));
    EXPECT_FALSE(frame.Temporizadores().Ligado(TTiqueV2::Novos));
}

TEST_F(Frame, PrimeiraExibicaoAbreTudoUmaVezSo) {
    frame.Mostrar();
    EXPECT_EQ(paginas.chamadas,
              (QStringList{"abrirmapa", "contadores", "limpar", "barra", "novos", "cancelados"}));
    paginas.chamadas.clear();
    // A second show must not repeat the opening calls.
    frame.Mostrar();
    EXPECT_TRUE(paginas.chamadas.isEmpty());

    // From the show at 0: service every 5 s, new orders every 10 s, board every 15 s.
    EXPECT_EQ(ate(5000), QStringList{"reabrir"});
    EXPECT_EQ(ate(10000), (QStringList{"novos", "cancelados", "reabrir"}));
    // New orders ran at 10000 and are next due at 20000, so they are absent here.
    EXPECT_EQ(ate(15000), (QStringList{"mapa", "reabrir"}));
    EXPECT_EQ(ate(16000), QStringList{});

    frame.Parar();
    // Parar stops the board and new-order ticks, while the service tick goes on.
    EXPECT_EQ(ate(60000), QStringList{"reabrir"});
}

TEST_F(Frame, IntervaloSegueAAbaEOsAjustes) {
    frame.Mostrar();
    EXPECT_EQ(frame.Temporizadores().Intervalo(TTiqueV2::Quadro), 15000);
    // Sets the clock directly instead of through ate, so no tick runs before the page changes.
    agora = 1000;
    frame.MostrarAba(true);
    EXPECT_EQ(paginas.chamadas.last(), "delivery+aguarde");
    // Before the board settings are read the delivery page refreshes every 10 s.
    EXPECT_EQ(frame.Temporizadores().Intervalo(TTiqueV2::Quadro), 10000);
    // The new interval counts from the current time: 1000 + 30000 makes the next refresh due at
    // 31000, and 30999 is still too early. The filter is needed because other ticks fall due in
    // the same steps.
    frame.DefinirRefreshSeg(30);
    EXPECT_EQ(frame.Temporizadores().Intervalo(TTiqueV2::Quadro), 30000);
    EXPECT_EQ(ate(30999).filter(QStringLiteral("delivery")), QStringList{});
    EXPECT_EQ(ate(31000).filter(QStringLiteral("delivery")), QStringList{"delivery"});

    tempoAtualizacao = 7000;
    paginas.chamadas.clear();
    // Returning to the tables refreshes at once and picks up the changed setting, so the next
    // board tick is at 31000 + 7000 = 38000.
    frame.MostrarAba(false);
    EXPECT_EQ(paginas.chamadas, QStringList{"mapa!"});
    EXPECT_EQ(frame.Temporizadores().Intervalo(TTiqueV2::Quadro), 7000);
    EXPECT_EQ(ate(38000).filter(QStringLiteral("mapa")), QStringList{"mapa"});
}

TEST_F(Frame, UmAvisoPorSequenciaDeFalhasSemDialogo) {
    frame.Mostrar();
    paginas.falhasDoMapa = 3;
    // The ticks at 15000, 30000 and 45000 fail and the one at 60000 succeeds, yet the three
    // failures give a single notice.
    for (qint64 t = 15000; t <= 60000; t += 15000)
        ate(t);
    EXPECT_EQ(paginas.avisos, QStringList{QStringLiteral("Não foi possível atualizar o mapa de mesas.")});
    // The fourth tick succeeded; a new failure starts a new streak.
    paginas.falhasDoMapa = 1;
    ate(75000);
    EXPECT_EQ(paginas.avisos.size(), 2);
    // The timers keep running after failures.
    EXPECT_EQ(ate(90000).filter(QStringLiteral("mapa")), QStringList{"mapa"});
}

TEST_F(Frame, ModalArrasteETelaClassica) {
    frame.Mostrar();
    paginas.modal = true;
    paginas.arrastando = true;
    // The table page keeps refreshing under a modal dialog; the new-order check
    // ignores dragging there.
    EXPECT_EQ(ate(30000), (QStringList{"mapa", "novos", "cancelados", "reabrir"}));

    agora = 30000;
    // Switching at 30000 puts the board on the 10 s interval, so its next tick falls at 40000.
    frame.MostrarAba(true);
    paginas.classicaVisivel = true;
    // Delivery page: a modal dialog holds the board, a drag skips the check, and
    // the classic screen's timer watches the programs.
    EXPECT_EQ(ate(40000), QStringList{});
    paginas.modal = false;
    paginas.arrastando = false;
    // The board and the check skipped at 40000 run again at the next tick, once the dialog and the
    // drag are over. "reabrir" is still missing because the classic screen remains visible.
    EXPECT_EQ(ate(50000), (QStringList{"delivery", "novos", "cancelados"}));
}

} // namespace
} // namespace mesalto::mesa
