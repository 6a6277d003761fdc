/*
 * Checks that a count is rounded, written with pt-BR thousands dots and joined to the right noun.
 */
#include "plataforma/nucleo/contagem.h"

#include <gtest/gtest.h>

using mesalto::FormatarContagem;

TEST(Contagem, SingularSoParaUmEPluralParaOResto) {
    // The noun follows the rounded figure: 1.2 shows as 1 and takes "item", 1.6 shows as 2 and
    // takes "itens". Zero is plural, -1 singular.
    const struct {
        double n;
        const char* esperado;
    } casos[] = {
        {0, "0 itens"},   {1, "1 item"},         {2, "2 itens"},      {-1, "-1 item"},
        {1.2, "1 item"},  {1.6, "2 itens"},      {0.4, "0 itens"},    {1000, "1.000 itens"},
        {1250, "1.250 itens"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarContagem(c.n, QStringLiteral("item"), QStringLiteral("itens")), QString::fromUtf8(c.esperado))
            << c.n;
    EXPECT_EQ(FormatarContagem(1, QStringLiteral("pedido fechado"), QStringLiteral("pedidos fechados")),
              QStringLiteral("1 pedido fechado"));
}
