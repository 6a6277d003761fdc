/*
 * Checks the name, the colour and the store description shown for each delivery platform, all
 * looked up from a code typed in varying forms.
 */
#include "entrega/cores_plataforma.h"

#include <gtest/gtest.h>

namespace mesalto::entrega {
namespace {

TEST(CoresPlataforma, NomesECoresPorCodigo) {
    // Codes match whatever their case or outer spaces, and one platform may have several. An
    // unknown code keeps its own trimmed text as the name and takes the default colour.
    struct Caso {
        const char* codigo;
        const char* nome;
        qint32 cor;
    } casos[] = {
        {"  ifood ", "iFood", 0x002C1DEA},
        {"Anota AI", "AnotaAI", 0x00E8731A},
        {"ANOTAAI", "AnotaAI", 0x00E8731A},
        {"tarvino delivery", "Zapeta", 0x002265F2},
        {"Zapeta", "Zapeta", 0x002265F2},
        {"vianor", "Vianor", 0x00C06515},
        {"BIGOU", "Bigou", 0x0050A112},
        {"opendelivery", "Open Delivery", CorPlataformaPadrao},
        {"  Rappi ", "Rappi", CorPlataformaPadrao},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(NomePlataforma(c.codigo), QString::fromUtf8(c.nome)) << c.codigo;
        EXPECT_EQ(CorPlataforma(c.codigo), c.cor) << c.codigo;
    }
    // The Windows value is BGR: iFood's red reads #EA1D2C.
    EXPECT_EQ(CorPlataforma("IFOOD") & 0xFF, 0xEA);
    // Blue is in the third byte: 0x002C1DEA shifted right by 16 bits leaves 0x2C.
    EXPECT_EQ((CorPlataforma("IFOOD") >> 16) & 0xFF, 0x2C);
}

// The channel decides the colour when it is recognised; an unknown or blank channel falls back to
// the platform.
TEST(CoresPlataforma, CanalAntesDaPlataforma) {
    EXPECT_EQ(CorPlataformaOuOrigem("BIGOU", "ZAPETA"), CorPlataforma("BIGOU"));
    EXPECT_EQ(CorPlataformaOuOrigem("ifood", "ZAPETA"), CorPlataforma("IFOOD"));
    EXPECT_EQ(CorPlataformaOuOrigem("desconhecido", "ZAPETA"), CorPlataforma("ZAPETA"));
    EXPECT_EQ(CorPlataformaOuOrigem("  ", "ZAPETA"), CorPlataforma("ZAPETA"));
}

TEST(CoresPlataforma, DescricaoDaLoja) {
    // The platform's name is put in front unless the description already has it. Spaces inside the
    // name don't hide it: "i Food" counts as iFood, so the text is only trimmed.
    EXPECT_EQ(DescricaoPlataformaLoja("IFOOD", " Loja i Food Centro "), "Loja i Food Centro");
    EXPECT_EQ(DescricaoPlataformaLoja("IFOOD", "Centro"), "iFood - Centro");
    EXPECT_EQ(DescricaoPlataformaLoja("IFOOD", "  "), "iFood");
    EXPECT_EQ(DescricaoPlataformaLoja("anota ai", "AnotaAI Norte"), "AnotaAI Norte");
}

} // namespace
} // namespace mesalto::entrega
