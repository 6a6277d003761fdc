// The print unit's yes/no questions when no screen installed a hook.
#include "impressao/impressores.h"

#include <gtest/gtest.h>

using namespace mesalto::impressao;

TEST(ConfirmarComGancho, SemGanchoESemTelaAPerguntaImprime) {
    DialogoConfirmarImpressao = nullptr;
    // nobody can answer: a "no" would read as printed and the paper would be lost
    EXPECT_TRUE(ConfirmarComGancho(QStringLiteral("Deseja imprimir a guia de producao da Entrega ?")));
}

TEST(ConfirmarComGancho, OGanchoResponde) {
    QString perguntada;
    DialogoConfirmarImpressao = [&](const QString& p) {
        perguntada = p;
        return false;
    };
    EXPECT_FALSE(ConfirmarComGancho(QStringLiteral("Imprimir?")));
    EXPECT_EQ(perguntada, QStringLiteral("Imprimir?"));
    DialogoConfirmarImpressao = nullptr;
}
