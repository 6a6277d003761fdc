#include "mesa/selecionar_atendente_v2.h"

#include <gtest/gtest.h>

namespace mesalto::mesa {
namespace {

TEST(SelecionarAtendenteV2, EscolhaSegueAListaEOBotao) {
    const QList<QPair<int, QString>> todos{{1, QStringLiteral("ANA")}, {4, QStringLiteral("DORA")}};
    TRegrasSelecionarAtendenteV2 r;
    r.Preparar(QStringLiteral("Alterar atendente"), QStringLiteral("7"), 0);
    r.Recarregado(todos);
    EXPECT_EQ(r.Escolhido(), 0); // no current attendant: nothing chosen
    EXPECT_FALSE(r.ConfirmarHabilitado());
    EXPECT_EQ(r.TextoConfirmar(), QStringLiteral("Trocar atendente"));
    QString aviso;
    EXPECT_FALSE(r.Confirmar(aviso));
    EXPECT_EQ(aviso, QStringLiteral("Escolha um atendente na lista."));

    r.Preparar(QStringLiteral("Alterar atendente"), QStringLiteral("7"), 4);
    r.Recarregado(todos);
    EXPECT_EQ(r.Escolhido(), 4); // the current one starts chosen and may be confirmed unchanged
    // It is kept, never offered as a swap for itself; another one is a swap.
    EXPECT_EQ(r.TextoConfirmar(), QStringLiteral("Manter DORA"));
    EXPECT_TRUE(r.Confirmar(aviso));
    r.Marcar(1);
    EXPECT_EQ(r.TextoConfirmar(), QStringLiteral("Trocar para ANA"));
    r.Marcar(4);
    r.Recarregado({{1, QStringLiteral("ANA")}}); // a search that hides the choice clears it
    EXPECT_EQ(r.Escolhido(), 0);
    r.Recarregado(todos);
    EXPECT_EQ(r.Escolhido(), 0);
    r.Marcar(1);
    EXPECT_EQ(r.NomeEscolhido(), QStringLiteral("ANA"));
    r.Marcar(99);
    EXPECT_FALSE(r.ConfirmarHabilitado());
}

} // namespace
} // namespace mesalto::mesa
