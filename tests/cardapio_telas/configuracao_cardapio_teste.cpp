// The menu configuration screen on PostgreSQL, offscreen: cards, clicks on
// their chips and buttons, drags, the per-product menu and closing.

#include "cardapio_telas/configuracao_cardapio.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "retrato.h"
#include "shell/dialogos.h"
#include "shell/principal_servicos.h"
#include "suporte/banco_teste.h"
#include "suporte/dica_teste.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;

namespace {

// Seeds a small menu in which groups, products and printers each include a case that the screen
// must treat differently.
class TelaCardapio : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // Pizzas is on in the tablet column and off in the client app column, and Bebidas the
        // other way round, so the two audiences start differently. Product 11 belongs to facade
        // 10, product 13 is off and of no special kind, and printer 3 is inactive yet still linked
        // to product 10.
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo, exibirgrupotablet, exibirnoappcliente, posicaogrupotablet) values "
                 "(1, 'Pizzas', true, false, 1), (2, 'Bebidas', false, true, 2), (3, 'Sobremesas', true, true, 3)",
                 "insert into produto (codproduto, descricao, preco, codgrupo, posicao, inativo, exibirtablet, exibirnoappcliente, "
                 "eh_fachada, codproduto_fachada, codgrupoopcoes, tem_adicionais) values "
                 "(10, 'Calabresa', 40, 1, 1, false, true, false, true, null, null, true), "
                 "(11, 'Calabresa grande', 50, 1, 2, false, false, false, false, 10, null, false), "
                 "(13, 'Portuguesa', 45, 1, 2, false, false, false, false, null, null, false), "
                 "(12, 'Atum', 42, 1, 3, false, true, true, false, null, 3, false), "
                 "(20, 'Refri lata', 7, 2, 1, false, true, true, false, null, null, false), "
                 "(30, 'Pudim', 9, 3, 1, false, true, true, false, null, null, false)",
                 "insert into impressora (id, nome, impressora, ativo) values (1, 'Cozinha', 'coz', true), (2, 'Bar', 'bar', true), "
                 "(3, 'Forno velho', 'old', false)",
                 "insert into impressora_produto (impressora_id, codproduto, ordem) values (1, 10, 1), (3, 10, 2)"})
            conn().executar(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        // The recorder is detached before the base fixture shuts down.
        escopo.reset();
        TesteComBanco::TearDown();
    }
    // A click at the centre of a zone of a list (content coordinates).
    static void clicar(controles::TListaCardsC* l, const QRect& zona)
    {
        // Zones are in the list's content coordinates, while QTest expects a point in the widget,
        // so TelaDe converts between them.
        const QPoint pt = l->TelaDe(zona).center();
        QTest::mousePress(l, Qt::LeftButton, {}, pt);
        QTest::mouseRelease(l, Qt::LeftButton, {}, pt);
        // Lets events queued by the click run before the caller checks the result.
        QApplication::processEvents();
    }
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(TelaCardapio, CardsChipsAndTheFooterFollowTheEdits)
{
    // Opening selects the first group, Pizzas, without any click.
    TFConfiguracaoCardapio f(conn(), cardapio::TPublicoCardapioC::pcApp);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.hdrTopo->Titulo(), QStringLiteral("O que o operador vê no App, e em que ordem"));
    EXPECT_EQ(f.pnGrupos->Titulo(), QStringLiteral("Grupos no App"));
    EXPECT_EQ(f.pnProdutos->Titulo(), QStringLiteral("Produtos de Pizzas"));
    ASSERT_EQ(f.lstGrupos->Quantidade(), 3);
    // Pizzas has four rows, but product 11 is a size of facade 10 and gets no card of its own. The
    // cards are 10, 13 and 12, in that order.
    ASSERT_EQ(f.lstProdutos->Quantidade(), 3);
    EXPECT_EQ(f.lblRodape->text(), QStringLiteral("2 de 3 grupos ligados neste cardápio."));
    // With nothing pending, leaving is offered and saving is not. The two buttons swap as soon as
    // there is an edit.
    EXPECT_FALSE(f.btnSalvar->isEnabled());
    EXPECT_TRUE(f.btnSair->isEnabled());
    EXPECT_TRUE(f.lblAviso->isHidden());
    // Gives the event loop a moment to finish layout and painting before geometry is measured.
    QTest::qWait(30);
    // On a 1024 x 768 terminal: the window and its footer inside the screen,
    // "Salvar alterações" whole on its button.
    EXPECT_LE(f.width(), 1024);
    EXPECT_LE(f.height(), 768);
    // On failure, the offending entries are joined into the test output.
    EXPECT_TRUE(teste::ForaDaJanela(&f).isEmpty()) << teste::ForaDaJanela(&f).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(f.rect().contains(f.btnSalvar->geometry()));
    teste::RetratarCardapio(&f, QStringLiteral("configuracao_cardapio"));

    // "Atum" off through its chip.
    clicar(f.lstProdutos, f.ZonaChip(f.lstProdutos, 2));
    // The click does two things: it makes the product current and flips its flag. Nothing is
    // written until Salvar().
    EXPECT_EQ(f.Modelo().CodProdutoAtual(), 12);
    EXPECT_FALSE(f.Modelo().Produto(12)->ExibirOp);
    EXPECT_EQ(f.lblRodape->text(), QStringLiteral("2 de 3 grupos ligados.   0 grupo(s) e 1 produto(s) por gravar."));
    EXPECT_TRUE(f.btnSalvar->isEnabled());
    EXPECT_FALSE(f.btnSair->isEnabled());

    // The menu of a product is refused while something is pending.
    clicar(f.lstProdutos, f.ZonaBotao(f.lstProdutos, 0));
    // The count in the message is the one product switched off above.
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Há 1 alteração(ões) não gravada(s).")));

    // Dragging the third product first renumbers all three.
    f.lstProdutosReordenar(2, 0);
    EXPECT_EQ(f.lstProdutos->ChaveDe(0), QStringLiteral("12"));
    // All three positions change. "Atum" was already pending through its chip and still counts
    // once, so the total is 3 and not 4.
    EXPECT_EQ(f.Modelo().ContarPendentes().second, 3);

    // Removing the inactive printer's chip of "Calabresa".
    f.lstProdutosCardClick(f.lstProdutos->IndiceDeChave(QStringLiteral("10")));
    const auto zonas = f.ZonasImpressoras(f.lstProdutos->IndiceDeChave(QStringLiteral("10")));
    // The inactive printer still has a chip, otherwise the user could not remove the link to it.
    ASSERT_EQ(zonas.size(), 2);
    clicar(f.lstProdutos, zonas.at(1).second);
    // Printer 3 is gone from the model and "Cozinha" remains.
    EXPECT_EQ(f.Modelo().Vinculos().IdsDe(10), QList<int>{1});

    // Switching the group off shows the notice.
    clicar(f.lstGrupos, f.ZonaChip(f.lstGrupos, 0));
    EXPECT_FALSE(f.lblAviso->isHidden());
    teste::RetratarCardapio(&f, QStringLiteral("configuracao_cardapio_pendente"));

    // Closing with pending changes asks; "no" keeps the window.
    dialogos.Respostas << false;
    // QWidget::close() returns false when the window refuses to close, which is the result of the
    // queued "no".
    EXPECT_FALSE(f.close());
    // One group plus three products make 4. The removed printer adds nothing, because "Calabresa"
    // was already pending through its new position.
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Há 4 alteração(ões) ainda não gravada(s).\nSair mesmo assim e perder tudo?"));
    ASSERT_TRUE(f.Salvar());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pronto: 1 grupo(s) e 3 produto(s) gravados."));
    // Reads the order back from the table rather than from the model. Product 11 is filtered out
    // since it is not a card the user can order.
    EXPECT_EQ(conn().executar(QStringLiteral("select string_agg(codproduto::text, ',' order by posicao) from produto where codgrupo = 1 and codproduto_fachada is null"))
                  .unicoValor()
                  .toString(),
              QStringLiteral("12,10,13"));
    EXPECT_TRUE(f.btnSair->isEnabled());
}

// Every painted element of a group and a product card names what a click on it does.
TEST_F(TelaCardapio, PaintedCardElementsShowTheirHints)
{
    TFConfiguracaoCardapio f(conn(), cardapio::TPublicoCardapioC::pcApp);
    f.show();
    QApplication::processEvents();
    // The hints below are those of "Calabresa", so the test stops here if another product comes
    // first.
    ASSERT_EQ(f.lstProdutos->ChaveDe(0), QStringLiteral("10"));
    // Asks for the hint at the centre of the zone, the same point that a click would hit.
    auto dica = [](controles::TListaCardsC* l, const QRect& zona) { return teste::DicaEm(l, l->TelaDe(zona).center()); };
    // The zones are computed once, while this array is built, so the window has to be shown and
    // laid out before it. In the printer row, value(0) yields an empty rectangle if there is no
    // chip, and the loop then catches it.
    const struct {
        controles::TListaCardsC* lista;
        QRect zona;
        const char* dica;
    } casos[] = {
        {f.lstGrupos, f.ZonaFoto(f.lstGrupos, 0), "Clique para trocar a foto do grupo"},
        {f.lstGrupos, f.ZonaBotao(f.lstGrupos, 0), "Define as impressoras de TODOS os produtos deste grupo"},
        {f.lstGrupos, f.ZonaChip(f.lstGrupos, 0), "Liga e desliga o grupo inteiro neste cardápio"},
        {f.lstProdutos, f.ZonaFoto(f.lstProdutos, 0), "Clique para trocar a foto do produto"},
        {f.lstProdutos, f.ZonaBotao(f.lstProdutos, 0), "Mais opções de Calabresa"},
        {f.lstProdutos, f.ZonaChip(f.lstProdutos, 0), "Liga e desliga este produto neste cardápio"},
        {f.lstProdutos, f.ZonaAdicionarImpressora(0), "Impressoras deste produto"},
        {f.lstProdutos, f.ZonasImpressoras(0).value(0).second, "Impressoras deste produto"},
        {f.lstProdutos, f.ZonaTipo(0),
         "É um produto com TAMANHOS: é ele que aparece no cardápio, e as variações vivem dentro dele.\n"
         "Tem ADICIONAIS: extras que o cliente pode somar ao item."},
    };
    for (const auto& c : casos) {
        // An empty zone has no meaningful centre, so it is ruled out before the hint is asked for.
        ASSERT_FALSE(c.zona.isEmpty()) << c.dica;
        EXPECT_EQ(dica(c.lista, c.zona), QString::fromUtf8(c.dica));
    }
    // A product of no special kind has no kind line and so no hint there.
    EXPECT_TRUE(f.ZonaTipo(f.lstProdutos->IndiceDeChave(QStringLiteral("13"))).isEmpty());
}

TEST_F(TelaCardapio, SearchesMovesPrintersOfAGroupAndTheWizard)
{
    // This test calls the handlers directly and shows the window only at the end, for the picture.
    TFConfiguracaoCardapio f(conn(), cardapio::TPublicoCardapioC::pcAutoatendimento);
    EXPECT_EQ(f.pnGrupos->Titulo(), QStringLiteral("Grupos no Autoatendimento / Cardápio"));
    EXPECT_FALSE(f.lblAviso->isHidden()); // Pizzas is off for the totem

    f.edBuscaGrupo->setText(QStringLiteral("beb"));
    // Filtering happens in this handler. "beb" finds Bebidas whatever the case, and because Pizzas
    // drops out of the list, the selection moves to group 2 and its products follow.
    f.edBuscaChange();
    EXPECT_EQ(f.lstGrupos->Quantidade(), 1);
    EXPECT_EQ(f.Modelo().CodGrupoAtual(), 2);
    EXPECT_EQ(f.lstProdutos->ChaveDe(0), QStringLiteral("20"));
    f.edBuscaGrupo->setText(QString());
    // Clearing the search brings the groups back while Bebidas stays current; the steps below rely
    // on "Refri lata" being the current product.
    f.edBuscaChange();

    // The product wizard opens only with nothing pending; a write reloads.
    int aberto = 0;
    // Stands in for the wizard: it notes the product code it receives, and its true result reports
    // that something was written.
    f.FnTiposTamanhos = [&](int cod) {
        aberto = cod;
        return true;
    };
    ASSERT_TRUE(f.PodeAbrirOpcoesDoProduto());
    // Option 0 leads to the sizes wizard, for the current product 20.
    f.EscolherOpcaoDoProduto(0);
    EXPECT_EQ(aberto, 20);
    // The wizard's write counts as a save made from this screen, although Salvar() was not called.
    EXPECT_TRUE(f.Modelo().Salvou());

    // Move "Refri lata" to Sobremesas after asking.
    dialogos.Respostas << true;
    // Moves the current product. The queued "yes" answers the question it asks first.
    f.MoverProdutoParaGrupo(3);
    // Takes the last two texts, the question and then the confirmation, so earlier messages do not
    // matter.
    EXPECT_EQ(dialogos.Textos().mid(dialogos.Textos().size() - 2),
              (QStringList{QStringLiteral("Mover \"Refri lata\" para o grupo Sobremesas?"),
                           QStringLiteral("\"Refri lata\" agora está em Sobremesas.")}));
    // "Pudim" holds position 1 in Sobremesas, so the newcomer goes to the end, at 2.
    EXPECT_EQ(f.Modelo().Produto(20)->Pos, 2);
    // "Refri lata" was the only product of Bebidas, which is still the current group.
    EXPECT_EQ(f.lstProdutos->Quantidade(), 0);

    // Printers for the whole group: the chosen ones, then "already had them".
    f.Modelo().SelecionarGrupo(3);
    // The group was selected on the model directly, so the cards have to be rebuilt to match it.
    f.RecarregarCards();
    f.FnEscolherImpressoras = [](const QString& alvo, QList<int>& ids) {
        EXPECT_EQ(alvo, QStringLiteral("Sobremesas"));
        // The list is an output of the chooser. Its order is deliberately not ascending, to show
        // that the order chosen is the order kept.
        ids = {2, 1};
        return true;
    };
    f.btnGrupoImpressorasClick();
    EXPECT_EQ(f.Modelo().Vinculos().IdsDe(30), (QList<int>{2, 1}));
    // "Refri lata" gets the printers too, as it now belongs to this group.
    EXPECT_EQ(f.Modelo().Vinculos().IdsDe(20), (QList<int>{2, 1}));
    // The same choice again changes no product, which must be reported as such instead of as a new
    // change.
    f.btnGrupoImpressorasClick();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Os produtos deste grupo já estavam com essas impressoras."));
    f.show();
    QApplication::processEvents();
    teste::RetratarCardapio(&f, QStringLiteral("configuracao_cardapio_totem"));
}

} // namespace

namespace {

TEST(InstalarCardapio, TheClassicWindowsMenuEntriesOpenTheScreen)
{
    auto& s = shell::ServicosPrincipal();
    // The services object is shared by the whole program, so its entry is kept here and put back
    // at the end.
    const auto antes = s.ConfigurarCardapio;
    // Emptied first, so that a filled entry afterwards can only come from the installation.
    s.ConfigurarCardapio = nullptr;
    InstalarCardapioNoPrograma();
    EXPECT_TRUE(bool(s.ConfigurarCardapio)); // the "APP" entries show
    s.ConfigurarCardapio = antes;
}

} // namespace
