// The app preview's rules, without a screen.

#include "cardapio/previa_opcoes.h"

#include <gtest/gtest.h>

using namespace mesalto::cardapio;
using Tipo = PreviewModel::TipoAviso;

namespace {

// Builds an offered group with just the fields the preview's rules use. Obrigatorio, Obs and Tipo
// keep their defaults, and tests set them afterwards where they matter.
TGrupoOpcaoC grupo(int id, const QString& nome, const QString& modo, int minimo, int maximo, int posicao,
                   std::vector<TItemOpcaoC> itens)
{
    TGrupoOpcaoC g;
    g.Id = id;
    g.Nome = nome;
    g.Oferece = true;
    g.Modo = modo;
    g.Minimo = minimo;
    g.Maximo = maximo;
    g.Posicao = posicao;
    g.Itens = std::move(itens);
    return g;
}

// Rows: 0 Borda header, 1 Catupiry, 2 Cheddar | 3 Extras header, 4 Bacon, 5 Milho, 6 Ovo | 7 Molhos header, 8 Alho, 9 Barbecue
struct Previa : ::testing::Test {
    // Index 0 is the catalogue entry, so grupos[1] is Bordas, grupos[2] Extras and grupos[3]
    // Molhos. These indexes are not the row numbers listed above.
    std::vector<TGrupoOpcaoC> grupos;
    // Declared after grupos because members are built in that order. The model works on this very
    // vector, so tests change a group directly and then call MontarPreview or MudouModo to have it
    // noticed.
    PreviewModel m{grupos};
    void SetUp() override
    {
        TGrupoOpcaoC catalogo;
        catalogo.Catalogo = true;
        catalogo.Nome = QStringLiteral("Bebidas");
        grupos.push_back(catalogo); // never shown
        grupos.push_back(grupo(1, QStringLiteral("Bordas"), QStringLiteral("UNICO"), 0, 1, 1,
                               {{11, QStringLiteral("Catupiry"), 5, 1, 1}, {12, QStringLiteral("Cheddar"), 6, 2, 2}}));
        // Minimo stays 0 here; being required is enough to demand one choice.
        grupos.back().Obrigatorio = true;
        grupos.back().Obs = QStringLiteral("Escolha a borda");
        grupos.push_back(grupo(2, QStringLiteral("Extras"), QStringLiteral("MULTIPLO"), 0, 2, 2,
                               {{21, QStringLiteral("Bacon"), 3, 1, 1}, {22, QStringLiteral("Milho"), 0, 2, 2}, {23, QStringLiteral("Ovo"), 2, 3, 3}}));
        grupos.push_back(grupo(3, QStringLiteral("Molhos"), QStringLiteral("QUANTIDADE"), 0, 3, 3,
                               {{31, QStringLiteral("Alho"), 1, 1, 1}, {32, QStringLiteral("Barbecue"), 2, 2, 2}}));
        m.setPrecoBase(40);
        m.MontarPreview();
    }
};

TEST_F(Previa, RowsFollowTheOfferedGroupsAndARequiredGroupShowsWhatIsMissing)
{
    // Three headers and seven options; the catalogue entry adds no row.
    ASSERT_EQ(m.Linhas().size(), 10);
    EXPECT_TRUE(m.EhCabecalho(0));
    EXPECT_TRUE(m.EhCabecalho(3));
    EXPECT_FALSE(m.EhCabecalho(4));
    EXPECT_EQ(m.SeloDe(0).Texto, QStringLiteral("FALTA 1"));
    EXPECT_FALSE(m.SeloDe(3).Visivel); // no minimum
    // The notice names the group by its position and by Obs, which takes precedence over the name
    // Bordas.
    EXPECT_EQ(m.Aviso(), QStringLiteral("Falta escolher: 1. Escolha a borda"));
    EXPECT_EQ(m.Tipo(), Tipo::Erro);
    EXPECT_EQ(m.TextoTotal(), QStringLiteral("Total do item: R$ 40,00"));

    m.Clicar(2);
    EXPECT_EQ(m.SeloDe(0).Texto, QStringLiteral("OK"));
    EXPECT_EQ(m.Tipo(), Tipo::Nenhum);
    // Base 40 plus Cheddar at 6.
    EXPECT_DOUBLE_EQ(m.Total(), 46);
    // Another option moves the one choice; clicking it again clears it.
    m.Clicar(1);
    EXPECT_TRUE(m.Marcado(1));
    EXPECT_FALSE(m.Marcado(2));
    m.Clicar(1);
    EXPECT_FALSE(m.Marcado(1));
    EXPECT_EQ(m.SeloDe(0).Texto, QStringLiteral("FALTA 1"));
}

TEST_F(Previa, SeveralChoicesStopAtTheMaximumWithARuleNotice)
{
    m.Clicar(1); // the required group out of the way
    m.Clicar(4);
    m.Clicar(5);
    // Extras allows 2 and already has Bacon and Milho, so the third tick is refused and the
    // earlier two stay.
    m.Clicar(6);
    EXPECT_FALSE(m.Marcado(6));
    EXPECT_EQ(m.Aviso(), QStringLiteral("\"Extras\" aceita no máximo 2."));
    EXPECT_EQ(m.Tipo(), Tipo::Alerta);
    // Unticking Bacon frees a place, so Ovo is now accepted and the notice goes away.
    m.Clicar(4);
    m.Clicar(6);
    EXPECT_TRUE(m.Marcado(6));
    EXPECT_EQ(m.Tipo(), Tipo::Nenhum);
    EXPECT_EQ(m.PrecoTexto(5), QStringLiteral("grátis")); // paid group, price 0
    EXPECT_EQ(m.PrecoTexto(6), QStringLiteral("+ R$ 2,00"));

    // In MULTIPLO a maximum of 0 accepts nothing, unlike QUANTIDADE, where the next test uses 0 as
    // no limit.
    grupos[2].Maximo = 0;
    m.MudouModo(2);
    m.Clicar(4);
    EXPECT_FALSE(m.Marcado(4));
}

TEST_F(Previa, QuantitiesAreCappedCountedHalfToEvenAndPricedExactly)
{
    // The return value is the quantity actually accepted, which may be less than the one asked
    // for.
    EXPECT_DOUBLE_EQ(m.MudarQuantidade(9, 2), 2);
    EXPECT_DOUBLE_EQ(m.MudarQuantidade(8, 2), 1); // 2 + 2 over a maximum of 3
    EXPECT_EQ(m.Aviso(), QStringLiteral("Falta escolher: 1. Escolha a borda")); // the missing choice wins
    m.Clicar(1);
    // Barbecue still holds 2 of the 3, so Alho remains at 1. With the border chosen, the rule
    // notice is no longer hidden behind the missing choice.
    EXPECT_DOUBLE_EQ(m.MudarQuantidade(8, 3), 1);
    EXPECT_EQ(m.Aviso(), QStringLiteral("\"Molhos\" aceita no máximo 3."));

    grupos[3].Maximo = 0; // unlimited
    grupos[3].Minimo = 1;
    struct Caso {
        double alho;
        int contagem;
    } casos[] = {{2.5, 2 + 2}, {3.5, 4 + 2}, {0.5, 0 + 2}, {1.5, 2 + 2}};
    // Halves round to the even neighbour for the count but not for the price. With Alho at 2.5 the
    // count is 2 + 2 = 4, while the total is 40 + 5 + 2.5 + 4 = 51.5.
    for (const auto& c : casos) {
        m.MudarQuantidade(8, c.alho);
        EXPECT_EQ(m.Contagem(3), c.contagem) << c.alho;
        EXPECT_DOUBLE_EQ(m.Total(), 40 + 5 + c.alho * 1 + 2 * 2) << c.alho;
    }
    grupos[3].Tipo = QStringLiteral("GRÁTIS");
    m.MontarPreview();
    // A free group keeps its quantities but adds nothing: base 40 plus Catupiry at 5.
    EXPECT_DOUBLE_EQ(m.Total(), 45);
    EXPECT_EQ(m.PrecoTexto(9), QStringLiteral("grátis"));
    // A change of mode discards the group's choices, as they were made under other rules.
    m.MudouModo(3);
    EXPECT_DOUBLE_EQ(m.Quantidade(8), 0);
}

TEST_F(Previa, OptionsMoveOnlyWithinTheirGroupAndAreRenumbered)
{
    // Ovo moves to the top, giving Ovo, Bacon, Milho with positions 1 to 3. PosicaoOriginal stays
    // behind, so Milho shows 3 against an original 2.
    EXPECT_TRUE(m.Reordenar(6, 4));
    EXPECT_EQ(grupos[2].Itens[0].Descricao, QStringLiteral("Ovo"));
    EXPECT_EQ(grupos[2].Itens[0].Posicao, 1);
    EXPECT_EQ(grupos[2].Itens[2].Descricao, QStringLiteral("Milho"));
    EXPECT_EQ(grupos[2].Itens[2].Posicao, 3);
    EXPECT_EQ(grupos[2].Itens[2].PosicaoOriginal, 2);
    // The three refusals are a row of another group, the group's own header as target, and a
    // header as source.
    for (auto [de, para] : {std::pair{4, 8}, std::pair{4, 3}, std::pair{0, 1}}) {
        EXPECT_FALSE(m.Reordenar(de, para));
        EXPECT_EQ(m.Aviso(), QStringLiteral("A ordem só muda dentro do mesmo grupo."));
    }
    EXPECT_EQ(grupos[2].Itens[0].Descricao, QStringLiteral("Ovo"));
    // A row that doesn't exist is refused instead of being read.
    EXPECT_FALSE(m.Reordenar(4, 99));
}

TEST_F(Previa, TwoMissingGroupsNameTheFirstAndNoGroupLeavesTheBasePrice)
{
    grupos[3].Obrigatorio = true;
    m.MontarPreview();
    EXPECT_EQ(m.Aviso(), QStringLiteral("Falta escolher: 1. Escolha a borda"));
    m.Clicar(1);
    // With the first group satisfied the notice passes to the next missing one. Molhos has no Obs,
    // so its name is shown.
    EXPECT_EQ(m.Aviso(), QStringLiteral("Falta escolher: 3. Molhos"));

    std::vector<TGrupoOpcaoC> nada;
    PreviewModel vazio(nada);
    vazio.setPrecoBase(12.5);
    vazio.MontarPreview();
    EXPECT_TRUE(vazio.Linhas().isEmpty());
    EXPECT_EQ(vazio.TextoTotal(), QStringLiteral("Total do item: R$ 12,50"));
}

TEST(GrupoOpcoes, TitleRuleAndPaidFlag)
{
    TGrupoOpcaoC g;
    g.Nome = QStringLiteral("Bordas");
    // Obs made only of spaces counts as absent and the title falls back to Nome.
    g.Obs = QStringLiteral("   ");
    EXPECT_EQ(g.TituloNoApp(), QStringLiteral("Bordas"));
    EXPECT_EQ(g.RegraTexto(), QStringLiteral("único"));
    g.Modo = QStringLiteral("MULTIPLO");
    g.Minimo = 1;
    g.Maximo = 3;
    g.Obrigatorio = true;
    g.CodTamanhoAplicavel = 2;
    EXPECT_EQ(g.RegraTexto(), QStringLiteral("múltiplo · 1 a 3 · obrigatório · só num tamanho"));
    g.Modo = QStringLiteral("QUANTIDADE");
    g.Obrigatorio = false;
    g.CodTamanhoAplicavel = 0;
    // Minimo is still 1, yet an optional QUANTIDADE group is described by its maximum alone.
    EXPECT_EQ(g.RegraTexto(), QStringLiteral("quantidade · até 3"));
    // Accent, case and surrounding spaces make no difference in recognising a free group.
    for (const char* t : {"Grátis", " gratis ", "GRÁTIS"}) {
        g.Tipo = QString::fromUtf8(t);
        EXPECT_FALSE(g.Paga()) << t;
    }
    // Anything not recognised as free is charged, an empty type included.
    for (const char* t : {"Pago", ""}) {
        g.Tipo = QString::fromUtf8(t);
        EXPECT_TRUE(g.Paga()) << t;
    }
    // The stored minimum may be 0; MinimoEfetivo raises it to 1 for a required group.
    g.Obrigatorio = true;
    g.Minimo = 0;
    EXPECT_EQ(g.MinimoEfetivo(), 1);
}

} // namespace
