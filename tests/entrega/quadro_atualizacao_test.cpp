// When the delivery board reloads: the signature, the forced reload, the wait
// overlay and one error notice per streak of failed loads.
#include "entrega/quadro_atualizacao_v2.h"
#include "plataforma/erros/erro_operador.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace mesalto::entrega {
namespace {

// The callbacks capture this, so a Quadro must stay where it was built: a copy would still write
// to the first object. eventos records calls from several callbacks in one list, which lets a test
// check their order.
struct Quadro {
    TAtualizacaoQuadroV2 a;
    QString assinatura = "A";
    bool falhaAssinatura = false, falhar = false, arrastando = false;
    int cargas = 0;
    QStringList eventos;
    Quadro() {
        a.LerAssinatura = [this] {
            // The signature throws a plain runtime_error, while a failed load throws ErroOperador
            // with a text meant for the notice.
            if (falhaAssinatura)
                throw std::runtime_error("sem banco");
            return assinatura;
        };
        a.AtualizarResumo = [this] { eventos << "resumo"; };
        a.Recarregar = [this] {
            if (falhar)
                throw erros::ErroOperador("conexão perdida"); // a sentence of the system
            // Returning false means the load was refused, not that it failed. It is not counted in
            // cargas.
            if (arrastando)
                return false;
            ++cargas;
            return true;
        };
        a.AvisoErro = [this](const QString& t) { eventos << t; };
        a.MostrarAguarde = [this](const QString& t, const QString& h) { eventos << "aguarde " + t + " / " + h; };
        a.EsconderAguarde = [this] { eventos << "esconde"; };
    }
};

TEST(AtualizacaoQuadro, SoRecarregaQuandoAAssinaturaMudaOuForcado) {
    Quadro q;
    EXPECT_TRUE(q.a.Atualizar(false, false));
    EXPECT_FALSE(q.a.Atualizar(false, false)) << "an idle tick costs only the signature";
    EXPECT_EQ(q.cargas, 1);
    EXPECT_TRUE(q.a.Atualizar(true, false));
    q.assinatura = "B";
    EXPECT_TRUE(q.a.Atualizar(false, false));
    // Three loads so far: the first tick, the forced one and the change from A to B.
    EXPECT_EQ(q.cargas, 3);
    q.falhaAssinatura = true;
    EXPECT_TRUE(q.a.Atualizar(false, false)) << "a signature that cannot be read forces the reload";
    EXPECT_TRUE(q.a.Atualizar(false, false));
    EXPECT_EQ(q.cargas, 5);
}

TEST(AtualizacaoQuadro, UmAvisoPorSequenciaDeFalhasEAguardeSempreEscondido) {
    Quadro q;
    q.falhar = true;
    EXPECT_FALSE(q.a.Atualizar(false, true));
    EXPECT_FALSE(q.a.Atualizar(false, true)) << "the failed load cleared the signature: the next tick tries again";
    // The exact list fixes the order: overlay, summary, notice, then hiding. The second round has
    // no notice because the streak goes on, yet its overlay is still taken down.
    EXPECT_EQ(q.eventos, (QStringList{"aguarde Abrindo o delivery… / carregando os pedidos", "resumo",
                                      "O quadro não carregou: conexão perdida", "esconde",
                                      "aguarde Abrindo o delivery… / carregando os pedidos", "resumo", "esconde"}));
    EXPECT_TRUE(q.a.Falhou());
    EXPECT_TRUE(q.a.Assinatura().isEmpty());

    q.falhar = false;
    EXPECT_TRUE(q.a.Atualizar(false, false));
    EXPECT_FALSE(q.a.Falhou());
    q.eventos.clear();
    q.falhar = true;
    q.a.Atualizar(true, false);
    // No overlay entries here, because the second argument is false.
    EXPECT_EQ(q.eventos, (QStringList{"resumo", "O quadro não carregou: conexão perdida"}))
        << "a new streak notices again";
}

TEST(AtualizacaoQuadro, ArrasteNaoCarregaNemAvisa) {
    Quadro q;
    q.arrastando = true;
    EXPECT_FALSE(q.a.Atualizar(false, false));
    // A refused load still refreshes the summary.
    EXPECT_EQ(q.eventos, QStringList{"resumo"});
    EXPECT_TRUE(q.a.Assinatura().isEmpty());
    q.arrastando = false;
    EXPECT_TRUE(q.a.Atualizar(false, false)) << "the same signature loads once the drag is over";
}

TEST(AtualizacaoQuadro, AssinaturaComEtapasFiltroEDia) {
    TConfigQuadroV2 cfg;
    cfg.EtapaPronto = false;
    cfg.OcultarBalcao = true;
    // After the # come four setting digits, then the third argument, then the day as yyyyMMdd.
    EXPECT_EQ(AssinaturaDoQuadroAtual("3/99", cfg, -1, QDate(2026, 3, 10)), "3/99#0111|-1|20260310");
    // Only the day differs, so a board left open past midnight gets a new signature and reloads.
    EXPECT_NE(AssinaturaDoQuadroAtual("3/99", cfg, 0, QDate(2026, 3, 10)),
              AssinaturaDoQuadroAtual("3/99", cfg, 0, QDate(2026, 3, 11)));
}

} // namespace
} // namespace mesalto::entrega
