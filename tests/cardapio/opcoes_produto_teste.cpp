// The option groups a product offers: loading, editing and saving on PostgreSQL.

#include "cardapio/opcoes_produto.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// Tests edit an OptionGroupsModel in memory, call Gravar and then check produtogrupoadicionais and
// produto by SQL. The seeded product 100 is the one being edited; the other products serve as
// options of the groups it may offer.
class Opcoes : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // Each group covers a case: Bordas has positions that run against its codes, extras starts
        // in lower case, Famílias holds just a facade, Antigos just an inactive product, and
        // Pizzas holds product 100 itself. Row 900 already offers Antigos. The literals carry
        // accents, so they are decoded as UTF-8.
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'Bordas'), (2, 'extras'), (3, 'Famílias'), (4, 'Antigos'), (5, 'Pizzas')",
                 "insert into produto (codproduto, descricao, preco, codgrupo, posicao, inativo, eh_fachada) values "
                 "(11, 'Catupiry', 5, 1, 2, false, false), (12, 'Cheddar', 6, 1, 1, false, false), "
                 "(21, 'Bacon', 3, 2, null, false, false), (31, 'Pizza família', 0, 3, null, false, true), "
                 "(41, 'Velho', 1, 4, null, true, false), (100, 'Pizza', 40, 5, null, false, false)",
                 "insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, inativo, posicao, modo_selecao) "
                 "values (900, 100, 4, false, 1, 'UNICO')"})
            conn().executar(QString::fromUtf8(s));
    }
    // The condition is pasted behind the where as it stands, so it must be complete SQL.
    int contar(const QString& onde)
    {
        return conn().executar(QStringLiteral("select count(*) from produtogrupoadicionais where ") + onde).unicoValor().toInt();
    }
};

TEST_F(Opcoes, CatalogueHoldsGroupsWithActiveProductsAndAnOrphanRowIsLeftAlone)
{
    OptionGroupsModel m(conn());
    m.Carregar(100, 40);
    QStringList nomes;
    for (const auto& [cod, nome] : m.Catalogo())
        nomes << nome;
    // Antigos is absent because its one product is inactive, while Famílias stays although it has
    // only a facade. Having extras between Bordas and Famílias shows that sorting ignores case.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Bordas"), QStringLiteral("extras"), QStringLiteral("Famílias"), QStringLiteral("Pizzas")}));
    EXPECT_EQ(m.TotalOferecidos(), 0); // the row of "Antigos" has no catalogue entry
    EXPECT_FALSE(m.TemFamiliaTamanhos());
    // With no size family the selector still has its first entry, the one for every size.
    EXPECT_EQ(m.TamNomes(), QStringList{QStringLiteral("(todos os tamanhos)")});

    // Adicionar takes a group code, whereas Oferecido takes an index among the offered groups:
    // code 3 ends up at index 0.
    ASSERT_TRUE(m.Adicionar(3));
    EXPECT_TRUE(m.Oferecido(0)->Itens.empty()); // facades are no options
    ASSERT_TRUE(m.Adicionar(1));
    EXPECT_EQ(m.Oferecido(1)->Itens[0].Descricao, QStringLiteral("Cheddar")); // by position
    m.Gravar();
    // The model never showed row 900, so saving must not deactivate it as if the user had removed
    // it.
    EXPECT_EQ(contar(QStringLiteral("codprodutogrupoadicionais = 900 and inativo = false")), 1);
    // Row 900 plus the two groups just saved.
    EXPECT_EQ(m.ContarAtivosNoBanco(100), 3);
    EXPECT_EQ(m.ContarAtivosNoBanco(0), 0);
}

TEST_F(Opcoes, SaveInsertsThenUpdatesAndARemovedSavedGroupBecomesInactive)
{
    OptionGroupsModel m(conn());
    m.Carregar(100, 40);
    m.Adicionar(1);
    // The second argument is an index: 0 gives UNICO, 1 MULTIPLO and 2 QUANTIDADE.
    m.MudarModo(0, 1);
    m.MudarObs(0, QStringLiteral("  Escolha a borda "));
    m.MudarTamanho(0, 0);
    m.Gravar();
    // The code is 0 until Gravar inserts the row and hands its key back to the model.
    const int cod = m.Oferecido(0)->CodRegistro;
    ASSERT_GT(cod, 0);
    const auto r = conn().executar(QStringLiteral("select modo_selecao, quantidademaxima, obs, tipo, comportamento_preco, posicao, "
                                                  "codtamanho_aplicavel from produtogrupoadicionais where codprodutogrupoadicionais = :c"),
                                   {{QStringLiteral("c"), cod}});
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("MULTIPLO"));
    // No limit was set by hand; 5 comes from leaving UNICO, whose maximum is 1.
    EXPECT_EQ(r.valor(0, 1).toInt(), 5);
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("Escolha a borda"));
    EXPECT_EQ(r.valor(0, 3).toString(), QStringLiteral("Pago"));
    EXPECT_EQ(r.valor(0, 4).toString(), QStringLiteral("SUBITEM_PAGO"));
    EXPECT_EQ(r.valor(0, 5).toInt(), 1);
    // The entry for every size is stored as null, not as size 0.
    EXPECT_TRUE(r.ehNulo(0, 6));

    m.MudarPago(0, false);
    // The group now has its CodRegistro, so this save updates the same row. The count of 1 below
    // would be 2 if it inserted again.
    m.Gravar();
    EXPECT_EQ(contar(QStringLiteral("codgrupo = 1")), 1);
    EXPECT_EQ(contar(QStringLiteral("codgrupo = 1 and tipo = 'Grátis'")), 1);

    // Removed and added again: one deactivated row and one new one.
    EXPECT_EQ(m.Remover(0), -1);
    m.Adicionar(1);
    m.Gravar();
    EXPECT_EQ(contar(QStringLiteral("codgrupo = 1 and inativo")), 1);
    EXPECT_EQ(contar(QStringLiteral("codgrupo = 1 and not inativo")), 1);

    // A reload shows what was saved, in the stored order.
    OptionGroupsModel outro(conn());
    outro.Carregar(100, 40);
    // Two rows exist for Bordas by now, one of them inactive, and loading picks up the active one
    // alone.
    ASSERT_EQ(outro.TotalOferecidos(), 1);
    EXPECT_EQ(outro.Oferecido(0)->Nome, QStringLiteral("Bordas"));
}

TEST_F(Opcoes, EditorsKeepMinimumAndMaximumConsistent)
{
    OptionGroupsModel m(conn());
    m.Carregar(100, 40);
    m.Adicionar(1);
    TGrupoOpcaoC* g = m.Oferecido(0);
    m.MudarModo(0, 1);
    m.MudarLimite(0, 4);
    m.MudarMinimo(0, 3);
    // Going back to UNICO forces the maximum to 1, and the minimum of 3 is pulled down with it.
    m.MudarModo(0, 0);
    EXPECT_EQ(g->Modo, QStringLiteral("UNICO"));
    EXPECT_EQ(g->Maximo, 1);
    EXPECT_EQ(g->Minimo, 1);
    m.MudarModo(0, 2);
    EXPECT_EQ(g->Modo, QStringLiteral("QUANTIDADE"));
    EXPECT_EQ(g->Maximo, 5);
    // A minimum above the maximum is cut to it: 7 becomes 5.
    m.MudarMinimo(0, 7);
    EXPECT_EQ(g->Minimo, 5);
    m.MudarMinimo(0, 3);
    // It works in the other direction too: lowering the limit to 2 drags the minimum from 3 to 2.
    m.MudarLimite(0, 2);
    EXPECT_EQ(g->Maximo, 2);
    EXPECT_EQ(g->Minimo, 2);
    m.MudarLimite(0, 0); // typed 0: nothing changes
    EXPECT_EQ(g->Maximo, 2);
    m.MudarMinimo(0, 0);
    // Making the group required lifts a minimum of 0 to 1, and the preview's badge shows it
    // without a separate rebuild. Switching it off again leaves the 1 in place.
    m.MudarObrigatorio(0, true);
    EXPECT_EQ(g->Minimo, 1);
    EXPECT_EQ(m.Previa().SeloDe(0).Texto, QStringLiteral("FALTA 1"));
    m.MudarObrigatorio(0, false);
    EXPECT_EQ(g->Minimo, 1);

    // The list has 1 to 10, then the current value 15 because it lies outside that range, then the
    // entry for typing: 12 in all.
    const QStringList ate15 = OptionGroupsModel::ListaValores(QStringLiteral("até"), 1, 15);
    EXPECT_EQ(ate15.size(), 12);
    EXPECT_EQ(ate15.at(9), QStringLiteral("até 10"));
    EXPECT_EQ(ate15.at(10), QStringLiteral("até 15"));
    EXPECT_EQ(ate15.last(), QStringLiteral("digitar..."));
    EXPECT_EQ(OptionGroupsModel::ListaValores(QStringLiteral("mín"), 0, 3).first(), QStringLiteral("mín 0"));
    // Starting at 0 gives eleven numbers plus the typing entry. The current value 3 is among them
    // already and adds nothing.
    EXPECT_EQ(OptionGroupsModel::ListaValores(QStringLiteral("mín"), 0, 3).size(), 12);
    EXPECT_EQ(OptionGroupsModel::ValorDoItem(QStringLiteral("até 15"), QStringLiteral("até"), 1), 15);
    // Text that is no number after the prefix yields 0, the value MudarLimite ignores.
    EXPECT_EQ(OptionGroupsModel::ValorDoItem(QStringLiteral("até x"), QStringLiteral("até"), 1), 0);
}

TEST_F(Opcoes, GroupsMoveAmongOfferedOnesAndAreDescribed)
{
    OptionGroupsModel m(conn());
    m.Carregar(100, 40);
    m.Adicionar(1);
    m.Adicionar(2);
    m.Adicionar(3);
    EXPECT_EQ(m.Subir(0), -1);
    EXPECT_EQ(m.Descer(2), -1);
    // Descer returns the group's new index so that a selection can follow it; -1 above means there
    // was nowhere to go.
    EXPECT_EQ(m.Descer(0), 1);
    EXPECT_EQ(m.Oferecido(1)->Nome, QStringLiteral("Bordas"));
    // The order was extras, Bordas, Famílias. Moving index 2 to 0 makes it Famílias, extras,
    // Bordas, with positions renumbered from 1.
    m.ReordenarCards(2, 0);
    EXPECT_EQ(m.Oferecido(0)->Nome, QStringLiteral("Famílias"));
    EXPECT_EQ(m.Oferecido(0)->Posicao, 1);
    m.MudarObs(2, QStringLiteral("Escolha a borda"));
    m.MudarObrigatorio(2, true);
    EXPECT_EQ(m.DescreverConfiguracao(),
              (QStringList{QStringLiteral("1. Famílias  (único, 0 itens)"), QStringLiteral("2. extras  (único, 1 item)"),
                           QStringLiteral("3. Bordas · \"Escolha a borda\"  (único · obrigatório, 2 itens)")}));
    // This counts stored rows. The three groups in the model were never saved, so only row 900 is
    // switched off.
    EXPECT_EQ(m.DesativarTodos(100), 1); // the orphan row
    EXPECT_EQ(m.ContarAtivosNoBanco(100), 0);
}

TEST_F(Opcoes, AFailedSaveLeavesNothingWrittenAndSavesAgainLater)
{
    OptionGroupsModel m(conn());
    m.Carregar(100, 40);
    m.Adicionar(2);
    m.Adicionar(1);
    // Preview rows are 0 extras, 1 Bacon, 2 Bordas, 3 Cheddar and 4 Catupiry, headers included.
    m.Previa().Reordenar(4, 3); // Catupiry before Cheddar
    // The trigger sits on produto, so it is the write of the options' new positions that fails,
    // and the group rows must vanish along with it.
    conn().executar(QStringLiteral("create function t_falha() returns trigger as $$ begin raise exception 'falha'; end; $$ language plpgsql"));
    conn().executar(QStringLiteral("create trigger t_falha before update on produto for each row execute function t_falha()"));
    EXPECT_ANY_THROW(m.Gravar());
    EXPECT_EQ(contar(QStringLiteral("codgrupo in (1, 2)")), 0);
    // The code has to be 0 again after the rollback. If it kept the key of a row that no longer
    // exists, the next Gravar would update nothing.
    EXPECT_EQ(m.Oferecido(0)->CodRegistro, 0);
    conn().executar(QStringLiteral("drop trigger t_falha on produto"));
    m.Gravar();
    EXPECT_EQ(contar(QStringLiteral("codgrupo in (1, 2)")), 2);
    // Catupiry was seeded with 2 and now has 1, so the new order survived the failed attempt in
    // the model.
    EXPECT_EQ(conn().executar(QStringLiteral("select posicao from produto where codproduto = 11")).unicoValor().toInt(), 1);
}

TEST_F(Opcoes, SizeSelectorFollowsTheFamilyAndReloadKeepsEdits)
{
    conn().executar(QStringLiteral("insert into tamanho (codtamanho, nome, posicao) values (1, 'Broto', 1), (2, 'Grande', 2)"));
    // Product 101 points to 100 as its facade and has a size, which is what makes 100 a size
    // family.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, codproduto_fachada, codtamanho, inativo) "
                                   "values (101, 'Pizza G', 5, 100, 2, false)"));
    OptionGroupsModel m(conn());
    m.Carregar(100, 40);
    EXPECT_TRUE(m.TemFamiliaTamanhos());
    // Broto is offered as well, although no product of this family has that size.
    EXPECT_EQ(m.TamNomes(), (QStringList{QStringLiteral("(todos os tamanhos)"), QStringLiteral("Broto"), QStringLiteral("Grande")}));
    m.Adicionar(1);
    m.MudarTamanho(0, 2);
    m.Previa().Clicar(1);
    // Loading the same product again must not throw away edits that are not saved yet: size and
    // ticked option both remain.
    m.Carregar(100, 45); // same product: price only
    EXPECT_EQ(m.Oferecido(0)->CodTamanhoAplicavel, 2);
    EXPECT_TRUE(m.Previa().Marcado(1));
    // New base price 45 plus Cheddar at 6.
    EXPECT_DOUBLE_EQ(m.Previa().Total(), 45 + 6);
    m.Gravar();
    EXPECT_EQ(contar(QStringLiteral("codgrupo = 1 and codtamanho_aplicavel = 2")), 1);
}

} // namespace

namespace {

// A plain product given an add-on group is offered its add-ons by the sale
// side: the flag follows whether the product has an active group.
TEST_F(Opcoes, SavingGroupsKeepsTheProductsAddOnFlag)
{
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, inativo, eh_fachada, "
                                   "tem_adicionais) values (200, 'Hambúrguer', 25, 5, false, false, false)"));
    // Reads the stored value at each call, so every check sees the table and not the model.
    auto flag = [&] {
        return conn().executar(QStringLiteral("select tem_adicionais from produto where codproduto = 200"))
            .unicoValor()
            .toBool();
    };
    OptionGroupsModel m(conn());
    m.Carregar(200, 25);
    m.Gravar();
    EXPECT_FALSE(flag()) << "no group, no add-ons";
    ASSERT_TRUE(m.Adicionar(2));
    m.Gravar();
    EXPECT_TRUE(flag());
    EXPECT_EQ(m.Remover(0), -1);
    m.Gravar();
    EXPECT_FALSE(flag()) << "its only group removed";
    ASSERT_TRUE(m.Adicionar(1));
    ASSERT_TRUE(m.Adicionar(2));
    m.Gravar();
    EXPECT_TRUE(flag());
    // Product 200 has three rows here, but the one for the group removed earlier is already
    // inactive and isn't counted. The flag falls without a call to Gravar.
    EXPECT_EQ(m.DesativarTodos(200), 2);
    EXPECT_FALSE(flag());
}

} // namespace
