// The ordering apps' menu configuration on PostgreSQL: working copies,
// pending changes, save (only what changed, one transaction) and discard.

#include "cardapio/cardapio_config.h"
#include "shell/dialogos.h"
#include "shell/erro_operador.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// Exercises MenuConfigModel against real rows that SetUp inserts for the test. A test builds a
// model on the shared connection, loads it with Carregar, edits groups, products or printer links
// in memory, then calls Salvar or Descartar and checks both the model and the tables. Plain SQL
// run between loading and saving plays the part of another workstation. Messages and yes/no
// questions go to a recorder, so their exact wording is checked and the answers can be queued
// beforehand. Only the photo test works without loading first.
class Cardapio : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        // The base set-up must come first: the inserts below run through conn(), which belongs to
        // the base fixture.
        TesteComBanco::SetUp();
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // Many rows exist to hit one rule. Group 9 has position 0 and would lead the list if
        // ticket groups counted, 10 and 12 share position 2, 11 is a size of 10, 99 is inactive,
        // and printer 3 is inactive yet linked to 10.
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo, exibirgrupotablet, exibirnoappcliente, posicaogrupotablet, ingresso) values "
                 "(1, 'Pizzas', true, false, 2, false), (2, 'Bebidas', true, true, 1, false), (3, 'Sobremesas', false, false, null, false), "
                 "(4, 'Açaí', false, false, null, false), (9, 'Ingressos', true, true, 0, true)",
                 "insert into produto (codproduto, descricao, preco, codgrupo, posicao, inativo, exibirtablet, exibirnoappcliente, "
                 "eh_fachada, codproduto_fachada, codgrupoopcoes, tem_adicionais) values "
                 "(10, 'Calabresa', 40, 1, 2, false, true, false, true, null, null, true), "
                 "(11, 'Calabresa grande', 50, 1, null, false, false, false, false, 10, null, false), "
                 "(12, 'Atum', 42, 1, 2, false, true, true, false, null, 3, false), "
                 "(20, 'Refri', 7, 2, 1, false, true, true, false, null, null, false), "
                 "(21, 'Suco 12', 8, 2, 3, false, true, false, false, null, null, false), "
                 "(120, 'Água', 3, 2, 2, false, true, true, false, null, null, false), "
                 "(30, 'Pudim', 9, 3, null, false, false, false, false, null, null, false), "
                 "(40, 'Açaí 300', 15, 4, 1, false, true, true, false, null, null, false), "
                 "(41, 'Açaí 500', 20, 4, 2, false, true, true, false, null, null, false), "
                 "(42, 'Açaí 700', 25, 4, 3, false, true, true, false, null, null, false), "
                 "(43, 'Açaí 1l', 30, 4, 4, false, true, true, false, null, null, false), "
                 "(44, 'Açaí 2l', 40, 4, 5, false, true, true, false, null, null, false), "
                 "(45, 'Açaí 3l', 50, 4, 6, false, true, true, false, null, null, false), "
                 "(46, 'Açaí 5l', 60, 4, 7, false, true, true, false, null, null, false), "
                 "(90, 'Show', 50, 9, 1, false, true, true, false, null, null, false), "
                 "(99, 'Velho', 1, 1, 1, true, true, true, false, null, null, false)",
                 "insert into impressora (id, nome, impressora, ativo) values (1, 'Cozinha', 'coz', true), (2, 'Bar', 'bar', true), "
                 "(3, 'Antiga', 'old', false)",
                 "insert into impressora_produto (impressora_id, codproduto, ordem) values (1, 10, 1), (3, 10, 2), (2, 20, 1)"})
            conn().executar(QString::fromUtf8(s));
    }
    // Tests join several columns with || to compare them as one text. In SQL a single null operand
    // makes the whole result null, which arrives here as empty text and fails the comparison.
    QString valor(const QString& sql) { return conn().executar(sql).unicoValor().toString(); }
    // ProdutosMostrados returns indexes into Produtos(), not product codes, so each one is looked
    // up to compare names in display order.
    static QStringList nomes(MenuConfigModel& m)
    {
        QStringList r;
        for (int i : m.ProdutosMostrados())
            r << m.Produtos()[size_t(i)].Descricao;
        return r;
    }
    // Declared before escopo on purpose: members are destroyed in reverse order, so the scope that
    // holds a pointer to this recorder goes away first.
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(Cardapio, LoadsGroupsInTheirOrderAndProductsPlacedWithinTheirGroup)
{
    MenuConfigModel m(conn(), TPublicoCardapioC::pcApp);
    m.Carregar();
    // Ticket groups left out; groups without a place after the others, by name.
    EXPECT_EQ(m.NomesGrupo(), (QStringList{QStringLiteral("Bebidas"), QStringLiteral("Pizzas"), QStringLiteral("Açaí"),
                                           QStringLiteral("Sobremesas")}));
    // Loading leaves the first group in display order selected, here Bebidas with position 1.
    EXPECT_EQ(m.CodGrupoAtual(), 2);
    EXPECT_EQ(nomes(m), (QStringList{QStringLiteral("Refri"), QStringLiteral("Água"), QStringLiteral("Suco 12")}));
    m.SelecionarGrupo(1);
    // Equal positions by description; a size of a family and an inactive product are not listed.
    EXPECT_EQ(nomes(m), (QStringList{QStringLiteral("Atum"), QStringLiteral("Calabresa")}));
    EXPECT_EQ(m.Produto(11), nullptr);
    // The count follows the same rule as the list: 10 and 12 count, while the size 11 and the
    // inactive 99 do not.
    EXPECT_EQ(m.Grupo(1)->Prods, 2);
    EXPECT_EQ(m.SubtextoGrupo(*m.Grupo(1)), QStringLiteral("2 de 2 aparecem"));
    EXPECT_EQ(m.SubtextoGrupo(*m.Grupo(3)), QStringLiteral("1 · nenhum aparece"));
    // Built by hand because the model does not list sizes: Produto(11) has just returned null, so
    // no loaded row could show this text.
    TProdutoCardapio variacao;
    variacao.CodFachada = 10;
    variacao.NomeFachada = QStringLiteral("Calabresa");
    EXPECT_EQ(MenuConfigModel::TipoProduto(variacao), QStringLiteral("variação de Calabresa"));
    EXPECT_EQ(MenuConfigModel::TipoProduto(*m.Produto(10)), QStringLiteral("com tamanhos · com adicionais"));
    EXPECT_EQ(MenuConfigModel::TipoProduto(*m.Produto(12)), QStringLiteral("montado"));
    // For pcApp the switch is exibirgrupotablet: on for 1 and 2, off for 3 and 4. Ticket group 9
    // is on as well but enters neither number.
    EXPECT_EQ(m.TextoRodape(), QStringLiteral("2 de 4 grupos ligados neste cardápio."));
    // An existing link to an inactive printer stays visible; printer 3 is only kept out of the
    // list of printers to add.
    EXPECT_EQ(m.Vinculos().IdsDe(10), (QList<int>{1, 3}));

    // Nothing touched: nothing to write.
    EXPECT_FALSE(m.Salvar());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não há nada para gravar."));
    EXPECT_FALSE(m.Salvou());
}

TEST_F(Cardapio, SearchesNarrowGroupsAndProducts)
{
    MenuConfigModel m(conn(), TPublicoCardapioC::pcAutoatendimento);
    m.Carregar();
    m.SelecionarGrupo(1);
    // The search ignores case. Pizzas drops out of the list, so the selection moves to a group
    // that still matches.
    m.AplicarBusca(QStringLiteral("BEB"), QString());
    EXPECT_EQ(m.CodGrupoAtual(), 2); // the current group no longer matched
    // Água qualifies by its code 120 and Suco 12 by its description. Display order still rules,
    // position 2 before 3, and Atum, whose code is 12, stays out because it belongs to another
    // group.
    m.AplicarBusca(QStringLiteral("beb"), QStringLiteral("12"));
    // Description containing 12 or code beginning with 12.
    EXPECT_EQ(nomes(m), (QStringList{QStringLiteral("Água"), QStringLiteral("Suco 12")}));
    m.AplicarBusca(QStringLiteral("nada"), QString());
    // Zero stands for no current group. With no group to narrow by and no product search, the
    // product list falls back to all loaded products.
    EXPECT_EQ(m.CodGrupoAtual(), 0);
    EXPECT_FALSE(m.GrupoAtualAparece());
    EXPECT_EQ(m.ProdutosMostrados().size(), int(m.Produtos().size())); // unfiltered
}

TEST_F(Cardapio, SwitchingAGroupOffWritesOnlyThatColumn)
{
    MenuConfigModel m(conn(), TPublicoCardapioC::pcApp);
    m.Carregar();
    m.SelecionarGrupo(1);
    m.DefinirGrupoAparece(false);
    // The pair holds pending groups first, pending products second.
    EXPECT_EQ(m.ContarPendentes(), qMakePair(1, 0));
    EXPECT_EQ(m.TextoRodape(), QStringLiteral("1 de 4 grupos ligados.   1 grupo(s) e 0 produto(s) por gravar."));
    // Another workstation changes the other audience and the order meanwhile.
    conn().executar(QStringLiteral("update grupo set exibirnoappcliente = true, posicaogrupotablet = 7 where codgrupo = 1"));
    ASSERT_TRUE(m.Salvar());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pronto: 1 grupo(s) e 0 produto(s) gravados."));
    EXPECT_EQ(valor(QStringLiteral("select exibirgrupotablet::text || '/' || exibirnoappcliente::text || '/' || posicaogrupotablet "
                                   "from grupo where codgrupo = 1")),
              QStringLiteral("false/true/7"));
    EXPECT_TRUE(m.Salvou());
    EXPECT_EQ(m.TotalPendentes(), 0);
}

TEST_F(Cardapio, DragRenumbersTheShownProductsAndAMoveGoesToTheEndOfTheGroup)
{
    MenuConfigModel m(conn(), TPublicoCardapioC::pcApp);
    m.Carregar();
    m.SelecionarGrupo(2);
    // Arguments are places in the shown list, from and to. Refri, Água and Suco 12 had positions
    // 1, 2 and 3; numbered again from 1 in the new order, 21 goes from 3 to 1, 20 from 1 to 2 and
    // 120 from 2 to 3.
    ASSERT_TRUE(m.ReordenarProdutos(2, 0));
    EXPECT_EQ(nomes(m), (QStringList{QStringLiteral("Suco 12"), QStringLiteral("Refri"), QStringLiteral("Água")}));
    EXPECT_EQ(m.ContarPendentes().second, 3); // every shown product moved
    // Dropping a row on its own place changes nothing, and place 9 lies beyond the three rows;
    // both return false.
    EXPECT_FALSE(m.ReordenarProdutos(1, 1));
    EXPECT_FALSE(m.ReordenarProdutos(0, 9));

    // Per-product menu refused while anything is pending.
    EXPECT_TRUE(m.RecusaMenuProduto().startsWith(QStringLiteral("Há 3 alteração(ões) não gravada(s).\nGrave ou descarte antes")));

    m.SelecionarProduto(20);
    // Group 4 already uses positions 1 to 7, so the next is 8.
    EXPECT_EQ(m.ProximaPosicaoNoGrupo(4), 8);
    // Acts on the selected product, 20, hence SelecionarProduto before it. The current group stays
    // 2, which is why Refri disappears from the shown names.
    ASSERT_TRUE(m.MoverProdutoParaGrupo(4));
    EXPECT_EQ(m.Produto(20)->Pos, 8);
    EXPECT_EQ(m.Grupo(4)->Prods, 8);
    EXPECT_FALSE(nomes(m).contains(QStringLiteral("Refri")));
    // One save writes both the drag and the move: 20 lands in group 4 while 21 and 120 keep their
    // dragged order.
    ASSERT_TRUE(m.Salvar());
    EXPECT_EQ(valor(QStringLiteral("select codgrupo || '/' || posicao from produto where codproduto = 20")), QStringLiteral("4/8"));
    EXPECT_EQ(valor(QStringLiteral("select string_agg(codproduto::text, ',' order by posicao) from produto where codgrupo = 2")),
              QStringLiteral("21,120"));
}

TEST_F(Cardapio, PrinterLinksAreWrittenAsADifferenceWithTheirOrder)
{
    MenuConfigModel m(conn(), TPublicoCardapioC::pcApp);
    m.Carregar();
    // The add list offers active printers not yet linked.
    const auto livres = m.ImpressorasParaAdicionar(10);
    ASSERT_EQ(livres.size(), 1);
    EXPECT_EQ(livres.first().Nome, QStringLiteral("Bar"));
    // These calls edit only the working copy. Removing one link and adding another on the same
    // product counts as one pending product.
    m.Vinculos().Remover(10, 1);
    m.Vinculos().Acrescentar(10, 2);
    EXPECT_EQ(m.ContarPendentes().second, 1);
    ASSERT_TRUE(m.Salvar());
    // The surviving link to printer 3 is not renumbered and keeps its stored ordem 2; printer 2 is
    // inserted with its place in the list, the second.
    EXPECT_EQ(valor(QStringLiteral("select string_agg(impressora_id || ':' || ordem, ',' order by ordem) from impressora_produto "
                                   "where codproduto = 10")),
              QStringLiteral("3:2,2:2"));

    // The same printers for a whole group change nothing the second time.
    m.SelecionarGrupo(2);
    EXPECT_TRUE(m.AplicarImpressorasNoGrupo({1, 2}));
    ASSERT_TRUE(m.Salvar());
    EXPECT_FALSE(m.AplicarImpressorasNoGrupo({1, 2}));
    EXPECT_EQ(m.TotalPendentes(), 0);
}

TEST_F(Cardapio, AFailedSaveWritesNothingAndKeepsThePendingChanges)
{
    MenuConfigModel m(conn(), TPublicoCardapioC::pcApp);
    m.Carregar();
    m.SelecionarGrupo(1);
    m.DefinirGrupoAparece(false);
    m.SelecionarGrupo(2);
    m.SelecionarProduto(21);
    m.DefinirProdutoAparece(false);
    // The hidden flag and the new link both belong to product 21, so together they add one to the
    // product count, not two.
    m.Vinculos().Acrescentar(21, 1);
    // Another workstation deleted the product meanwhile.
    conn().executar(QStringLiteral("delete from produto where codproduto = 21"));
    EXPECT_FALSE(m.Salvar());
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Não consegui gravar. Nada foi alterado.\n\n")));
    EXPECT_FALSE(shell::TemTextoTecnico(dialogos.Ultimo())) << dialogos.Ultimo().toStdString();
    // The change to group 1 was valid by itself. It is still true in the table because the missing
    // product rolled back the whole transaction.
    EXPECT_EQ(valor(QStringLiteral("select exibirgrupotablet::text from grupo where codgrupo = 1")), QStringLiteral("true"));
    EXPECT_EQ(m.ContarPendentes(), qMakePair(1, 1));
    EXPECT_FALSE(m.Salvou());

    // A group deleted elsewhere fails the same way.
    MenuConfigModel g(conn(), TPublicoCardapioC::pcApp);
    g.Carregar();
    g.SelecionarGrupo(3);
    g.DefinirGrupoAparece(true);
    // The group's product is deleted before the group it refers to.
    conn().executar(QStringLiteral("delete from produto where codgrupo = 3"));
    conn().executar(QStringLiteral("delete from grupo where codgrupo = 3"));
    EXPECT_FALSE(g.Salvar());
    EXPECT_TRUE(dialogos.Ultimo().endsWith(QStringLiteral("O grupo 3 não existe mais.")));
    EXPECT_EQ(g.ContarPendentes().first, 1);

    // Discarding asks first; "no" keeps everything.
    dialogos.Respostas << false << true;
    EXPECT_FALSE(m.Descartar());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Descartar as 2 alteração(ões) e voltar ao que está gravado?"));
    EXPECT_EQ(m.TotalPendentes(), 2);
    EXPECT_TRUE(m.Descartar());
    EXPECT_EQ(m.TotalPendentes(), 0);
}

} // namespace

namespace {

TEST_F(Cardapio, PhotosComeInOneBatchWithinTheCeiling)
{
    conn().executar(QStringLiteral("update produto set fotonobanco = decode('ffd8ff', 'hex') where codproduto = 10"));
    // Each hex pair is one byte, so this photo has 1,048,577 bytes, one more than 1 MiB, and is
    // left out of the result.
    conn().executar(QStringLiteral("update produto set fotonobanco = decode(repeat('ab', 1048577), 'hex') where codproduto = 12"));
    conn().executar(QStringLiteral("update produto set fotonobanco = ''::bytea where codproduto = 20"));
    MenuConfigModel m(conn(), TPublicoCardapioC::pcApp);
    // Read just before the call, so the difference counts only the commands of Fotos: one for the
    // whole list of codes, not one per code.
    const qint64 antes = conn().contadorComandos();
    // Codes arrive as text. Those that are not positive numbers, such as x, 0 and -4, yield no
    // entry and cause no error.
    const auto fotos = m.Fotos(false, {QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("x"),
                                       QStringLiteral("0"), QStringLiteral("-4")});
    EXPECT_EQ(conn().contadorComandos() - antes, 1);
    ASSERT_EQ(fotos.size(), 1);
    EXPECT_EQ(fotos.first().first, QStringLiteral("10"));
    EXPECT_EQ(fotos.first().second.size(), 3);
    EXPECT_TRUE(m.Fotos(true, {QStringLiteral("abc")}).isEmpty());
}

} // namespace
