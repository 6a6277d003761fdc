/*
 * Pins the exact text that GetObs and GetObsComAcrescimo build from an item's observation, options
 * and add-ons, down to spaces and CRLF. The second argument picks the layout: true puts each entry
 * on its own indented line, false joins them with commas. The helpers fill the entity lists in
 * memory, so no database is needed, and preencherExemplo serves both item types, which lets the
 * two methods be compared on the same data.
 */
#include "domain/entidades/entrega.h"
#include "domain/entidades/produto_pedido.h"

#include <gtest/gtest.h>

using namespace mesalto::domain;

namespace {

void opcao(mesalto::orm::ListaEntidades<TOpcoesItens>& l, const char* d) {
    auto o = std::make_unique<TOpcoesItens>();
    o->Descricao = QString::fromUtf8(d);
    l.push_back(std::move(o));
}

// With preco and total left at 0 the add-on carries no value, as the tests that look only at
// quantity and description need.
void acrescimo(mesalto::orm::ListaEntidades<TAcrescimo>& l, double q, const char* d, double preco = 0, double total = 0) {
    auto a = std::make_unique<TAcrescimo>();
    a->Quantidade = q;
    a->Descricao = QString::fromUtf8(d);
    a->Preco = preco;
    a->Total = total;
    l.push_back(std::move(a));
}

// The item of the worked example: an observation, two options, two add-ons.
template <class Item>
void preencherExemplo(Item& i) {
    // Works for an item type that has Observacoes, Opcoes and Acrescimos. The capitals matter:
    // options keep theirs in the expected text, while add-ons come out in lower case ("Bacon"
    // becomes "2 bacon").
    i.Observacoes = QStringLiteral("sem cebola");
    opcao(i.Opcoes, "Mal passada");
    opcao(i.Opcoes, "Fritas");
    acrescimo(i.Acrescimos, 2, "Bacon");
    acrescimo(i.Acrescimos, 1, "Ovo");
}

} // namespace

TEST(GetObs, ExemploCompletoNosDoisLayouts) {
    TProdutoPedido i;
    preencherExemplo(i);
    EXPECT_EQ(i.GetObs(QStringLiteral("ACRESC:"), true),
              QStringLiteral("OBS: sem cebola\r\nOPÇÕES: \r\n        Mal passada\r\n        Fritas\r\n"
                             "ACRESC:\r\n        2 bacon\r\n        1 ovo\r\n"));
    // The comma layout of GetObs has no CRLF after its last line, unlike the multi-line one.
    EXPECT_EQ(i.GetObs(QStringLiteral("ACRESC:"), false),
              QStringLiteral("OBS: sem cebola\r\nOPÇÕES: Mal passada, Fritas\r\nACRESC: 2 bacon, 1 ovo"));
}

TEST(GetObs, ItemSemNadaDaTextoVazioEObsEmBrancoNaoGeraLinha) {
    TProdutoPedido i;
    EXPECT_EQ(i.GetObs(QString(), true), QString());
    EXPECT_EQ(i.GetObs(QString(), false), QString());
    // An observation made only of spaces counts as none, so not even the "OBS:" label may appear.
    i.Observacoes = QStringLiteral("   ");
    EXPECT_EQ(i.GetObs(QString(), true), QString());
    EXPECT_EQ(i.GetObs(QString(), false), QString());
}

TEST(GetObs, RotuloEmBrancoViraAcrescEQuantidadeFracionariaUsaVirgula) {
    TProdutoPedido i;
    acrescimo(i.Acrescimos, 1, "Bacon");
    EXPECT_EQ(i.GetObs(QStringLiteral(" "), false), QStringLiteral("ACRESC: 1 bacon"));
    // no option line in the multi-line layout when there are no options
    EXPECT_EQ(i.GetObs(QStringLiteral("ADIC:"), true), QStringLiteral("ADIC:\r\n        1 bacon\r\n"));
    // The empty label falls back to "ACRESC:" just as the blank one does.
    i.Acrescimos.front()->Quantidade = 0.5;
    EXPECT_EQ(i.GetObs(QString(), false), QStringLiteral("ACRESC: 0,5 bacon"));
}

TEST(GetObsComAcrescimo, VazioSoObsEExemploCompleto) {
    TProdutoEntrega e;
    EXPECT_EQ(e.GetObsComAcrescimo(QStringLiteral("ACRESC:"), false), QString());
    // Even in the comma layout GetObsComAcrescimo closes its last line with CRLF, where GetObs
    // does not.
    e.Observacoes = QStringLiteral("tocar campainha");
    EXPECT_EQ(e.GetObsComAcrescimo(QStringLiteral("ACRESC:"), false), QStringLiteral("OBS: tocar campainha\r\n"));

    TProdutoEntrega x;
    preencherExemplo(x);
    EXPECT_EQ(x.GetObsComAcrescimo(QStringLiteral("ACRESC:"), false),
              QStringLiteral("OBS: sem cebola\r\nOPÇÕES: Mal passada, Fritas\r\nACRESC: 2 bacon, 1 ovo\r\n"));
    EXPECT_EQ(x.GetObsComAcrescimo(QStringLiteral("   "), true),
              QStringLiteral("OBS: sem cebola\r\nOPÇÕES: \r\n        Mal passada\r\n        Fritas\r\n"
                             "ACRESC:\r\n        2 bacon\r\n        1 ovo\r\n"));
}

TEST(GetObsComAcrescimo, ComplementosVemPrimeiroComValor) {
    TProdutoEntrega e;
    // With total 0 the value is 2 x 3.5 = 7,00. The outer spaces are trimmed and, unlike in
    // Acrescimos, the capital stays.
    acrescimo(e.ComplementosSemVinculo, 2, " Borda recheada ", 3.5, 0); // value from price x quantity
    acrescimo(e.ComplementosSemVinculo, 1, "Guardanapo", 0, 0);         // no value part
    // Prints 12,50 and not 0.5 x 9 = 4,50.
    acrescimo(e.ComplementosSemVinculo, 0.5, "Molho", 9, 12.5);         // total wins
    e.Observacoes = QStringLiteral("sem sal");
    EXPECT_EQ(e.GetObsComAcrescimo(QStringLiteral("ACRESC:"), true),
              QStringLiteral("+ 2 Borda recheada  R$ 7,00\r\n+ 1 Guardanapo\r\n+ 0,5 Molho  R$ 12,50\r\n"
                             "OBS: sem sal\r\n"));
}
