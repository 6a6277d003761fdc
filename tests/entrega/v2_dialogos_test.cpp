// The V2 delivery dialogs' registry and the rules of the three item dialogs.
#include "entrega/avisos_dialogos_v2.h"
#include "entrega/dialogos_item_v2.h"
#include "mesa/dialogos_falsos.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {
// Turns a small number into a distinct pointer value, so aviso(1) is address 16 and aviso(2) is
// address 32. Nothing lives at those addresses: the pointers can serve as registry keys and must
// not be dereferenced.
const controles::TAvisoC* aviso(int n) { return reinterpret_cast<const controles::TAvisoC*>(quintptr(n) * 16); }
} // namespace

// Registrations are counted, not merged by screen: two for the same pointer minus one removal
// leaves 1, and the notices keep going to the V2 dialogs. A registry that kept distinct pointers
// would already be at 0 here.
TEST(AvisosDialogosV2, UmaTelaRegistradaDuasVezesERemovidaUmaMantemOsDialogosV2) {
    mesa::teste_v2::DialogosFalsos d;
    QStringList janela;
    // The fallback hook is global and this lambda refers to a local list, so the test sets it back
    // to null before it ends.
    JanelaAvisoEntrega = [&](const QString& t) { janela << t; };
    RegistrarAvisoDialogos(aviso(1));
    RegistrarAvisoDialogos(aviso(1));
    RemoverAvisoDialogos(aviso(1));
    RemoverAvisoDialogos(aviso(2)); // never registered: nothing changes
    ASSERT_EQ(AvisosDialogosRegistrados(), 1);
    AvisarEntrega("Produto sem estoque disponível.");
    AvisarEntregaFeito("Pedido fechado.");
    d.respostas = {true};
    EXPECT_TRUE(PerguntarEntrega("Fechar o pedido nº 3?"));
    EXPECT_EQ(d.log, (QStringList{"informar|Pedido|Produto sem estoque disponível.||Entendi|aguarde=0",
                                  "feito|Pedido|Pedido fechado.||Entendi|aguarde=0",
                                  "confirmar|Pedido|Fechar o pedido nº 3?|Confirmar|||Cancelar"}));
    EXPECT_TRUE(janela.isEmpty());

    // This removes the last registration. The same two calls now reach the fallback hook, and the
    // dialog log stays at the 3 entries from before.
    RemoverAvisoDialogos(aviso(1));
    EXPECT_EQ(AvisosDialogosRegistrados(), 0);
    AvisarEntrega("Produto sem estoque disponível.");
    AvisarEntregaFeito("Pedido fechado.");
    EXPECT_EQ(janela, (QStringList{"Produto sem estoque disponível.", "Pedido fechado."}))
        << "back to the standard message box";
    EXPECT_EQ(d.log.size(), 3);
    JanelaAvisoEntrega = nullptr;
}

TEST(OpcoesItemV2, LimiteContadorEBotaoSeguemAQuantidadePedida) {
    // A limit of 0 is treated as 1, as the quantity and the singular heading show.
    TRegrasOpcoesItemV2 um("X-Burger", 3, 0);
    EXPECT_EQ(um.Quantidade(), 1);
    EXPECT_EQ(um.Cabecalho(), "Escolha 1 opção");
    EXPECT_EQ(um.TextoConfirmar(), "Continuar") << "a group without options";
    um.DefinirOpcoes({{1, "Mal passado"}, {2, "Ao ponto"}});
    EXPECT_EQ(um.TextoConfirmar(), "Confirmar sem opção");
    QString av;
    um.Alternar(1, av);
    // A tick over the limit is refused rather than swapped: option 1 stays marked and the reason
    // comes back in av.
    um.Alternar(2, av);
    EXPECT_EQ(av, "Esse item leva 1 opção. Desmarque a atual para trocar.");
    EXPECT_EQ(um.Marcados(), QVector<int>{1});
    EXPECT_EQ(um.TextoConfirmar(), "Confirmar 1 opção");
    EXPECT_EQ(um.CorContador(), CorContagemCompleta);

    TRegrasOpcoesItemV2 dois("Pizza", 4, 2);
    dois.DefinirOpcoes({{1, "Borda"}, {2, "Sem cebola"}, {3, "Massa fina"}});
    EXPECT_EQ(dois.Cabecalho(), "Escolha 2 opções");
    dois.Alternar(1, av);
    EXPECT_EQ(dois.Contador(), "1 de 2");
    EXPECT_EQ(dois.CorContador(), CorContagemMuda);
    EXPECT_EQ(dois.TextoConfirmar(), "Confirmar 1 de 2");
    dois.Alternar(2, av);
    dois.Alternar(3, av);
    EXPECT_EQ(av, "Esse item leva 2 opções. Desmarque uma para trocar.");
    // Unticking and ticking again moves the option to the end.
    dois.Alternar(1, av);
    // The ticks go 1, 2, then 3 refused, 1 off and 1 on, which leaves the order 2, 1. The result
    // follows that order, not the list's, and carries group 4 from the constructor.
    dois.Alternar(1, av);
    const auto r = dois.Resultado();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Descricao, "Sem cebola");
    EXPECT_EQ(r[1].Cod, 1);
    EXPECT_EQ(r[1].CodGrupo, 4);
    EXPECT_EQ(dois.TextoConfirmar(), "Confirmar 2 opções");
}

TEST(AcrescimoEntregaV2, EscolhaEmOrdemDaListaComSeloDeSoma) {
    TRegrasAcrescimoEntregaV2 r("X-Burger");
    r.DefinirLista({{7, "Bacon", Currency::deDouble(1.5), "R$ 1,50"}, {8, "Ovo", Currency::deInteiro(2), "R$ 2,00"}});
    EXPECT_EQ(r.Selo(), "nenhum");
    EXPECT_EQ(r.TextoConfirmar(), "Sem acréscimo");
    // Ovo is set before Bacon on purpose: the result must still follow the list, with Bacon first.
    r.DefinirQuantidade(8, 1);
    r.DefinirQuantidade(7, 2);
    // The badge counts different extras, not units: 2 x 1,50 + 1 x 2,00 = 5,00 over two products,
    // although three units were chosen.
    EXPECT_EQ(r.Selo(), "2  ·  R$ 5,00");
    EXPECT_EQ(r.TextoConfirmar(), "Confirmar acréscimos");
    auto e = r.Escolhidos();
    ASSERT_EQ(e.size(), 2);
    EXPECT_EQ(e[0].Descricao, "Bacon");
    EXPECT_EQ(e[0].Quantidade, 2);
    // Set to 2 and back to 0: gone.
    r.DefinirQuantidade(7, 0);
    e = r.Escolhidos();
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].CodProduto, 8);
}

// One stored observation and what it must become: the text left as free, how many registered
// observations get marked, and the text composed again from both.
struct CasoObservacao {
    const char* dado;
    const char* livre;
    int marcadas;
    const char* composto;
};

class ObservacaoItemV2 : public ::testing::TestWithParam<CasoObservacao> {};

TEST_P(ObservacaoItemV2, DivideNasVirgulasEComporDevolveOCadastroComoCadastrado) {
    TRegrasObservacaoItemV2 r("X-Burger", 200);
    // The stored text is cut at commas, and each piece is trimmed and compared without regard to
    // case. In "bem passado,sem cebola , sem cebola" the repeated piece marks nothing new, so two
    // are marked, and composing gives back the registered spelling.
    r.Dividir({"Sem cebola", "Bem passado"}, QString::fromUtf8(GetParam().dado));
    EXPECT_EQ(r.TextoLivre(), QString::fromUtf8(GetParam().livre));
    EXPECT_EQ(r.Selo(), GetParam().marcadas == 0 ? QString("nenhuma")
                        : GetParam().marcadas == 1 ? QString("1 marcada")
                                                   : QString("%1 marcadas").arg(GetParam().marcadas));
    EXPECT_EQ(r.Compor(), QString::fromUtf8(GetParam().composto));
}

INSTANTIATE_TEST_SUITE_P(Casos, ObservacaoItemV2,
                         ::testing::Values(CasoObservacao{"SEM CEBOLA, para viagem", "para viagem", 1, "Sem cebola, para viagem"},
                                           CasoObservacao{"bem passado,sem cebola , sem cebola", "", 2, "Bem passado, Sem cebola"},
                                           CasoObservacao{"molho à parte, gelo e limão", "molho à parte, gelo e limão", 0,
                                                          "molho à parte, gelo e limão"},
                                           CasoObservacao{"", "", 0, ""}));

TEST(ObservacaoItemV2Marcar, MarcadasSaemNaOrdemEmQueForamMarcadas) {
    // The maximum of 5 applies to the free text alone; the composed text below is far longer.
    TRegrasObservacaoItemV2 r("X-Burger", 5);
    r.Dividir({"Sem cebola", "Bem passado"}, "");
    // Alternar takes the position in the registered list, so 1 is "Bem passado" and 0 is "Sem
    // cebola". Marking them in reverse shows that the marking order wins.
    r.Alternar(1);
    r.Alternar(0);
    r.DefinirTextoLivre("para viagem");
    EXPECT_EQ(r.TextoLivre(), "para ") << "cut at the maximum";
    // The cut leaves "para " with its trailing space, which composing trims away.
    EXPECT_EQ(r.Compor(), "Bem passado, Sem cebola, para");
    EXPECT_EQ(r.CorSelo(), CorContagemCompleta);
}
