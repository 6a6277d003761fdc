// The delivery item's observation text with its label and layout taken from
// the settings row configuracao2.
#include "domain/entidades/entrega.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

// The settings row is read again on every call to GetObsComAcrescimo(conn()), so a test can change
// it and ask the same item once more.
class ObsComConfiguracao : public teste::TesteComBanco {
protected:
    // The old row is deleted first, so exactly one remains and the text cannot come from an
    // earlier setting. A typed null variant stores NULL.
    void configurar(const QVariant& rotulo, const QVariant& quebrarLinha) {
        conn().executar(QStringLiteral("delete from configuracao2"));
        conn().executar(QStringLiteral("insert into configuracao2 (identificacaoacrescimo, rest_quebrarlinhaobsitens) "
                                       "values (:r, :q)"),
                        {{QStringLiteral("r"), rotulo}, {QStringLiteral("q"), quebrarLinha}});
    }

    // The worked example (observation, two options, two add-ons) with one
    // complement that arrived without a product here.
    static void exemplo(TProdutoEntrega& i) {
        i.Observacoes = QStringLiteral("sem cebola");
        for (const char* d : {"Mal passada", "Fritas"}) {
            auto o = std::make_unique<TOpcoesItens>();
            o->Descricao = QString::fromUtf8(d);
            i.Opcoes.push_back(std::move(o));
        }
        // Whole quantities are held as doubles but print without decimals: 2.0 gives "2 bacon".
        for (auto [q, d] : {std::pair{2.0, "Bacon"}, std::pair{1.0, "Ovo"}}) {
            auto a = std::make_unique<TAcrescimo>();
            a->Quantidade = q;
            a->Descricao = QString::fromUtf8(d);
            i.Acrescimos.push_back(std::move(a));
        }
        auto c = std::make_unique<TAcrescimo>();
        c->Quantidade = 2;
        // The outer spaces must be trimmed from the text. The price shown is quantity times unit
        // price: 2 x 3.5 = 7,00.
        c->Descricao = QStringLiteral(" Molho da casa ");
        c->Preco = 3.5;
        i.ComplementosSemVinculo.push_back(std::move(c));
    }
};

TEST_F(ObsComConfiguracao, ExemploComQuebraDeLinhaLigadaEDesligada) {
    TProdutoEntrega i;
    exemplo(i);
    const QString complemento = QStringLiteral("+ 2 Molho da casa  R$ 7,00\r\n");

    configurar(QStringLiteral("ADICIONAIS:"), true);
    // With the switch on, each option and add-on takes a line of its own, indented by eight
    // spaces. Add-on names come out in lower case, while options keep theirs.
    EXPECT_EQ(i.GetObsComAcrescimo(conn()),
              complemento + QStringLiteral("OBS: sem cebola\r\nOPÇÕES: \r\n        Mal passada\r\n        Fritas\r\n"
                                           "ADICIONAIS:\r\n        2 bacon\r\n        1 ovo\r\n"));

    configurar(QStringLiteral("ADICIONAIS:"), false);
    EXPECT_EQ(i.GetObsComAcrescimo(conn()),
              complemento + QStringLiteral("OBS: sem cebola\r\nOPÇÕES: Mal passada, Fritas\r\n"
                                           "ADICIONAIS: 2 bacon, 1 ovo\r\n"));

    // A switch never set (NULL) is the compact layout.
    configurar(QStringLiteral("ADICIONAIS:"), QVariant(QMetaType::fromType<bool>()));
    // The overload that takes label and switch directly supplies the expected text, so only the
    // reading of the NULL is tested.
    EXPECT_EQ(i.GetObsComAcrescimo(conn()), i.GetObsComAcrescimo(QStringLiteral("ADICIONAIS:"), false));
}

TEST_F(ObsComConfiguracao, RotuloEmBrancoOuNuloViraAcresc) {
    TProdutoEntrega i;
    auto a = std::make_unique<TAcrescimo>();
    a->Quantidade = 0.5;
    a->Descricao = QStringLiteral("Bacon");
    i.Acrescimos.push_back(std::move(a));
    // A label of spaces and a NULL label both fall back to "ACRESC:", in either layout. The
    // quantity 0.5 prints with a decimal comma.
    for (const QVariant& rotulo : {QVariant(QStringLiteral("   ")), QVariant(QMetaType::fromType<QString>())}) {
        configurar(rotulo, false);
        EXPECT_EQ(i.GetObsComAcrescimo(conn()), QStringLiteral("ACRESC: 0,5 bacon\r\n"));
        configurar(rotulo, true);
        EXPECT_EQ(i.GetObsComAcrescimo(conn()), QStringLiteral("ACRESC:\r\n        0,5 bacon\r\n"));
    }
}

TEST_F(ObsComConfiguracao, SemLinhaDeConfiguracaoFalha) {
    conn().executar(QStringLiteral("delete from configuracao2"));
    TProdutoEntrega i;
    i.Observacoes = QStringLiteral("x");
    // With no settings row the call throws instead of falling back to a default, even for an item
    // without add-ons.
    EXPECT_THROW(i.GetObsComAcrescimo(conn()), std::out_of_range);
}

} // namespace
