// A size family around one product on PostgreSQL: candidates, checks,
// review lines, save (add and replace) and undo.

#include "cardapio/familia_tamanhos.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// Drives SizeFamilyModel through the steps of setting up a family: open a product, load candidate
// rows, mark them and give them sizes, check, review, then write with Gravar or take the family
// apart with Desfazer. Rows are edited in memory, and the tables change only in those last two
// calls. Both take a callback that saves the options inside the same transaction, so an exception
// thrown there undoes the links too. Tests look rows up by product code and read the stored link
// back as a short facade/size text.
class Familia : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        // The base set-up must run first, because the inserts below use its connection.
        TesteComBanco::SetUp();
        m_escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // Product 10 is not flagged as a facade yet already has two sizes pointing to it, 12 and
        // the inactive 13. That gap lets the tests tell counts over listed rows from counts over
        // the table.
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'Pizzas'), (2, 'Bebidas')",
                 "insert into tamanho (codtamanho, nome, posicao) values (1, 'P', 1), (2, 'G', 2), (3, 'Extra Grande', 3)",
                 // 10 the future facade; 20 another facade
                 "insert into produto (codproduto, descricao, preco, codgrupo, inativo, eh_fachada, codproduto_fachada, codtamanho) values "
                 "(10, 'Pizza', 40, 1, false, false, null, null), (20, 'Esfiha', 5, 1, false, true, null, null), "
                 "(11, 'Pizza broto', 30, 1, false, false, null, null), "
                 "(12, 'Pizza grande', 50, 1, false, false, 10, 2), "
                 "(13, 'Pizza inativa', 55, 1, true, false, 10, 1), "
                 "(14, 'Esfiha P', 4, 1, false, false, 20, 1), "
                 "(15, 'Solta com tamanho', 9, 1, false, false, null, 1), "
                 "(16, 'Refri', 7, 2, false, false, null, null)"})
            conn().executar(QString::fromUtf8(s));
    }
    // Keeps the model's own order, so comparisons check the sorting as well as the content.
    QList<int> codigos(SizeFamilyModel& m)
    {
        QList<int> r;
        for (const auto& c : m.Candidatos())
            r << c.CodProduto;
        return r;
    }
    // The model takes row indexes, not product codes. The result is -1 when the code is not
    // listed, which must not be used as an index, so tests pass only codes they expect to be
    // there. Look the row up again after a reload, since the list is rebuilt.
    int linhaDe(SizeFamilyModel& m, int cod)
    {
        for (int i = 0; i < int(m.Candidatos().size()); ++i)
            if (m.Candidatos()[size_t(i)].CodProduto == cod)
                return i;
        return -1;
    }
    // Gives facade/size with a dash for null: 10/2 is size 2 of facade 10, and -/- is a product
    // with neither link nor size.
    QString fachadaDe(int cod)
    {
        const auto r = conn().executar(QStringLiteral("select coalesce(codproduto_fachada::text, '-') || '/' || coalesce(codtamanho::text, '-') "
                                                      "from produto where codproduto = :c"),
                                       {{QStringLiteral("c"), cod}});
        return r.unicoValor().toString();
    }
    // Stops short of loading candidates, because the group to list differs per test: 1 for Pizzas,
    // 0 for all groups. A failed Iniciar is reported here, but the model is still returned.
    SizeFamilyModel iniciado(int cod = 10)
    {
        SizeFamilyModel m(conn());
        EXPECT_TRUE(m.Iniciar(cod));
        m.RecarregarTamanhos();
        return m;
    }
    // Must stay above m_escopo: destruction runs in reverse order, so the scope is released while
    // the recorder it points to still exists.
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> m_escopo;
};

TEST_F(Familia, CandidatesAreFreeActiveProductsOrThisFacadesSizes)
{
    SizeFamilyModel m = iniciado();
    m.CarregarCandidatos(1);
    // 12 is linked here; 13 inactive, 14 another family's, 15 sized without link, 20 a facade, 10 itself
    EXPECT_EQ(codigos(m), (QList<int>{11, 12}));
    // A product already linked to this facade arrives marked and with its stored size.
    EXPECT_TRUE(m.Candidatos()[1].Marcado);
    EXPECT_EQ(m.Candidatos()[1].NomeTamanho, QStringLiteral("G"));
    // Counts only linked rows among the listed candidates, so the inactive 13 is missing here.
    EXPECT_EQ(m.VinculosExistentes(), 1);
    m.CarregarCandidatos(0);
    EXPECT_EQ(codigos(m), (QList<int>{11, 12, 16}));

    // The argument is the number of option groups, supplied by the caller; it comes back in the
    // text below as 2 grupo(s) de opções.
    m.LerSituacaoNoBanco(2);
    EXPECT_FALSE(m.EraFachada());
    EXPECT_EQ(m.VinculadosNoBanco(), 2); // the inactive one counts here
    // Linked sizes are enough to count as configured, even though the product is not flagged as a
    // facade.
    EXPECT_TRUE(m.JaConfigurado());
    EXPECT_EQ(m.TextoConfigAtual(), QStringLiteral("Hoje: 2 tamanho(s) vinculado(s)  ·  2 grupo(s) de opções"));

    // A reload keeps the marks and reads the stored sizes again.
    m.Candidatos()[size_t(linhaDe(m, 16))].Marcado = true;
    // Size P is also stored on 13, but that row is inactive and not listed, so it does not block
    // 12 here.
    ASSERT_TRUE(m.AplicarTamanho(linhaDe(m, 12), 1, true));
    m.CarregarCandidatos(0);
    EXPECT_TRUE(m.Candidatos()[size_t(linhaDe(m, 16))].Marcado);
    // The unsaved size 1 is dropped in favour of the stored 2, while the unsaved mark on 16
    // survived. Reloading therefore loses sizes that were chosen but not written.
    EXPECT_EQ(m.Candidatos()[size_t(linhaDe(m, 12))].CodTamanho, 2);
}

TEST_F(Familia, ASizeOfAFamilyOpensItsFacadeAndAMissingProductIsRefused)
{
    SizeFamilyModel m(conn());
    // Opening a size succeeds but switches the model to its facade, so CodProduto must be read
    // afterwards and not assumed to be the code passed in.
    ASSERT_TRUE(m.Iniciar(14));
    EXPECT_EQ(m.CodProduto, 20);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Este produto pertence à família de \"Esfiha\". Abrindo a configuração da fachada."));
    EXPECT_EQ(m.FDescricaoFachada, QStringLiteral("Esfiha"));
    EXPECT_TRUE(m.EraFachada());

    SizeFamilyModel n(conn());
    EXPECT_FALSE(n.Iniciar(999));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto não encontrado."));
}

TEST_F(Familia, StepChecksCountsAndDuplicateSizes)
{
    SizeFamilyModel m = iniciado();
    m.CarregarCandidatos(0);
    EXPECT_EQ(m.RecusaAvanco(0, false), QStringLiteral("Marque a opção para confirmar como fachada."));
    // An empty text means the step may be left; otherwise the text is the reason shown to the
    // operator.
    EXPECT_EQ(m.RecusaAvanco(0, true), QString());
    // Row 12 arrives marked from its stored link, so the marks are cleared to reach the case with
    // none.
    for (auto& c : m.Candidatos())
        c.Marcado = false;
    EXPECT_EQ(m.RecusaAvanco(1, true), QStringLiteral("Marque ao menos 1 produto antes de avançar."));
    EXPECT_EQ(m.TextoContador(), QStringLiteral("0 de 3 marcados"));
    EXPECT_EQ(m.RodapeDoPasso(1, true, 0).Status, QStringLiteral("Marque ao menos 1 produto"));

    m.Candidatos()[size_t(linhaDe(m, 11))].Marcado = true;
    m.Candidatos()[size_t(linhaDe(m, 12))].Marcado = true;
    EXPECT_EQ(m.RecusaAvanco(1, true),
              QStringLiteral("1 produto(s) marcado(s) ainda sem tamanho. Defina o tamanho de cada um para avançar."));
    EXPECT_EQ(m.TextoContador(), QStringLiteral("2 de 3 marcados  ·  1 com tamanho  ·  1 sem tamanho"));
    EXPECT_FALSE(m.RodapeDoPasso(1, true, 0).PodeAvancar);

    // G is on 12: refused on 11 while 12 is marked, allowed on an unmarked row.
    EXPECT_FALSE(m.AplicarTamanho(linhaDe(m, 11), 2, true));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("O tamanho \"G\" já está no produto 12 - Pizza grande. Cada tamanho só pode ficar "
                                                "em um produto da família."));
    // A refused size leaves the row as it was, here without a size.
    EXPECT_EQ(m.Candidatos()[size_t(linhaDe(m, 11))].CodTamanho, 0);
    // An unmarked row holding G blocks nothing.
    m.Candidatos()[size_t(linhaDe(m, 12))].Marcado = false;
    EXPECT_TRUE(m.AplicarTamanho(linhaDe(m, 16), 2, true));
    // Now 12 and 16 both hold G, but 16 is unmarked, so the step passes once 11 has P: only marked
    // rows take part in the check.
    m.Candidatos()[size_t(linhaDe(m, 12))].Marcado = true;
    ASSERT_TRUE(m.AplicarTamanho(linhaDe(m, 11), 1, true));
    EXPECT_EQ(m.RecusaAvanco(1, true), QString());
    EXPECT_EQ(m.RodapeDoPasso(1, true, 0).Status, QStringLiteral("2 marcados · tudo pronto"));

    // Marking 16 (also G) makes a conflict.
    m.Candidatos()[size_t(linhaDe(m, 16))].Marcado = true;
    QStringList conflitos;
    ASSERT_TRUE(m.DetectarTamanhosDuplicados(conflitos));
    // One block per repeated size: a heading with the count, one line per product, then an empty
    // line that separates it from the next block.
    EXPECT_EQ(conflitos, (QStringList{QStringLiteral("Tamanho \"G\" usado em 2 produtos:"), QStringLiteral("12 - Pizza grande"),
                                      QStringLiteral("16 - Refri"), QString()}));
    EXPECT_TRUE(m.RecusaAvanco(1, true).startsWith(
        QStringLiteral("Conflito de tamanhos detectado. Cada tamanho só pode ser atribuído a um produto.\n\nTamanho \"G\"")));

    // The filter narrows the listed rows and what "mark all" touches.
    m.setFiltro(QStringLiteral("PIZZA"));
    // The filter ignores case and matches the descriptions of 11 and 12.
    EXPECT_EQ(m.Visiveis().size(), 2);
    m.MarcarVisiveis(false);
    EXPECT_TRUE(m.Candidatos()[size_t(linhaDe(m, 16))].Marcado);
    // Only 16 is still marked. The total stays 3 because the counter covers all candidates, not
    // just the visible ones, and the suffix warns that some rows are hidden.
    EXPECT_EQ(m.TextoContador(), QStringLiteral("1 de 3 marcados  ·  1 com tamanho  (filtrado)"));
}

TEST_F(Familia, ReviewListsSizesAndTheReplaceBlock)
{
    SizeFamilyModel m = iniciado();
    m.CarregarCandidatos(0);
    m.Candidatos()[size_t(linhaDe(m, 11))].Marcado = true;
    m.AplicarTamanho(linhaDe(m, 11), 3, false);
    m.Candidatos()[size_t(linhaDe(m, 16))].Marcado = true;
    m.AplicarTamanho(linhaDe(m, 16), 1, false);
    // The order follows rows 11, 12 and 16. Sorting by the sizes' own positions would give P, G,
    // Extra Grande instead.
    EXPECT_EQ(m.TamanhosUtilizadosTexto(), QStringLiteral("\"Extra Grande\" · G · P"));

    auto tipos = [](const QList<TLinhaResumo>& l) {
        QList<TTipoLinhaResumo> r;
        for (const auto& x : l)
            r << x.Tipo;
        return r;
    };
    const auto adicionar = m.GerarResumo(false, {QStringLiteral("1. Bordas  (único, 2 itens)")});
    EXPECT_EQ(adicionar.at(1).Texto, QStringLiteral("Produto 10 marcado como FACHADA"));
    // The three are 11 and 16, marked above, plus 12, which came marked from its stored link.
    EXPECT_EQ(adicionar.at(3).Texto, QStringLiteral("Produtos vinculados (3)"));
    EXPECT_EQ(adicionar.at(4).Texto, QStringLiteral("11  Pizza broto   →  Extra Grande"));
    EXPECT_EQ(adicionar.at(4).Tipo, TTipoLinhaResumo::Mantido); // links existed already
    EXPECT_FALSE(tipos(adicionar).contains(TTipoLinhaResumo::Removido));
    EXPECT_EQ(adicionar.last().Texto, QStringLiteral("Total: 1 fachada · 3 vínculo(s) · nada é excluído"));
    EXPECT_TRUE(std::any_of(adicionar.cbegin(), adicionar.cend(),
                            [](const TLinhaResumo& l) { return l.Texto == QStringLiteral("Opções de montagem (1)"); }));
    // Replace mode adds the line about links to be undone. It says 1, for row 12; the inactive 13
    // is linked in the table but is not among the listed rows.
    const auto substituir = m.GerarResumo(true, {});
    EXPECT_TRUE(std::any_of(substituir.cbegin(), substituir.cend(), [](const TLinhaResumo& l) {
        return l.Tipo == TTipoLinhaResumo::Removido && l.Texto == QStringLiteral("1 vínculo(s) anterior(es) serão desfeito(s)");
    }));
}

TEST_F(Familia, SaveAddsOrReplacesLinksInOneTransaction)
{
    // Product 17 belongs to the family but sits in group 2, so loading group 1 does not list it.
    // It shows that neither mode touches links outside the listed group.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, inativo, eh_fachada, codproduto_fachada, "
                                   "codtamanho) values (17, 'Pizza bebida', 8, 2, false, false, 10, 3)"));
    {
        // Add mode: the group's rows link, 17 (another group) keeps its link.
        SizeFamilyModel m = iniciado();
        m.CarregarCandidatos(1);
        m.Candidatos()[size_t(linhaDe(m, 11))].Marcado = true;
        m.AplicarTamanho(linhaDe(m, 11), 1, false);
        bool opcoes = false;
        // The facade flag on 10 is written by this same call, which is why it is checked below
        // along with the links.
        ASSERT_TRUE(m.Gravar(false, [&] { opcoes = true; }));
        EXPECT_TRUE(opcoes);
        EXPECT_EQ(fachadaDe(11), QStringLiteral("10/1"));
        EXPECT_EQ(fachadaDe(12), QStringLiteral("10/2"));
        EXPECT_EQ(fachadaDe(17), QStringLiteral("10/3"));
        EXPECT_TRUE(conn().executar(QStringLiteral("select eh_fachada from produto where codproduto = 10")).unicoValor().toBool());
    }
    {
        // Replace mode: unmarked rows of the listed group lose their link; 17 stays.
        SizeFamilyModel m = iniciado();
        m.CarregarCandidatos(1);
        m.Candidatos()[size_t(linhaDe(m, 12))].Marcado = false;
        // An empty callback is accepted when there are no options to save.
        ASSERT_TRUE(m.Gravar(true, {}));
        EXPECT_EQ(fachadaDe(12), QStringLiteral("-/-"));
        EXPECT_EQ(fachadaDe(11), QStringLiteral("10/1"));
        EXPECT_EQ(fachadaDe(17), QStringLiteral("10/3"));
    }
    {
        // A failure while saving the options undoes the links made before it.
        SizeFamilyModel m = iniciado();
        m.CarregarCandidatos(1);
        m.Candidatos()[size_t(linhaDe(m, 12))].Marcado = true;
        m.AplicarTamanho(linhaDe(m, 12), 2, false);
        // The exception reaches the caller after the rollback, with no false returned; callers
        // must handle both ways of failing.
        EXPECT_THROW(m.Gravar(true, [] { throw std::runtime_error("falhou"); }), std::exception);
        EXPECT_EQ(fachadaDe(12), QStringLiteral("-/-"));
        EXPECT_EQ(fachadaDe(11), QStringLiteral("10/1"));
    }
}

TEST_F(Familia, AFacadeDeletedMeanwhileStopsTheSaveAndKeepsTheOldLinks)
{
    SizeFamilyModel m = iniciado();
    m.CarregarCandidatos(1);
    // Deleted after loading, so the model still believes in facade 10 and only finds out while
    // saving.
    conn().executar(QStringLiteral("delete from produto where codproduto = 10"));
    // The callback fails the test if it runs at all: the facade must be found before the options
    // are saved.
    EXPECT_FALSE(m.Gravar(true, [] { FAIL() << "options saved without a facade"; }));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto-fachada não encontrado. A gravação foi interrompida."));
    EXPECT_EQ(fachadaDe(12), QStringLiteral("10/2")); // the replace's unlink was rolled back
}

TEST_F(Familia, UndoUnlinksEverySizeAndLeavesTheProductOrdinary)
{
    conn().executar(QStringLiteral("update produto set eh_fachada = true, tem_adicionais = true where codproduto = 10"));
    SizeFamilyModel m = iniciado();
    // The summary uses the state read here, so this call comes first. Its count of 2 covers 12 and
    // the inactive 13.
    m.LerSituacaoNoBanco(0);
    const auto linhas = m.ResumoDesfazer();
    EXPECT_EQ(linhas.at(1).Texto, QStringLiteral("\"Pizza\" deixa de ser fachada e volta a ser vendido direto"));
    EXPECT_EQ(linhas.at(2).Texto, QStringLiteral("2 produto(s) deixam de ser tamanho desta família"));
    bool opcoes = false;
    m.Desfazer([&] { opcoes = true; });
    EXPECT_TRUE(opcoes);
    EXPECT_EQ(fachadaDe(12), QStringLiteral("-/-"));
    EXPECT_EQ(fachadaDe(13), QStringLiteral("-/-"));
    // Sizes of another facade are left alone; the undo is limited to links pointing to 10.
    EXPECT_EQ(fachadaDe(14), QStringLiteral("20/1"));
    EXPECT_FALSE(conn().executar(QStringLiteral("select eh_fachada or tem_adicionais from produto where codproduto = 10")).unicoValor().toBool());
    // Read again so that JaConfigurado answers from the tables as they are after the undo.
    m.LerSituacaoNoBanco(0);
    EXPECT_FALSE(m.JaConfigurado());

    // A failing step undoes the whole undo.
    conn().executar(QStringLiteral("update produto set codproduto_fachada = 10, codtamanho = 2, eh_fachada = false where codproduto = 12"));
    EXPECT_THROW(m.Desfazer([] { throw std::runtime_error("falhou"); }), std::exception);
    EXPECT_EQ(fachadaDe(12), QStringLiteral("10/2"));
}

TEST_F(Familia, AFacadeWithoutSizesExplainsItCannotBeSold)
{
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 10"));
    // Clears both 12 and 13. An inactive size left behind would still count as linked, and the
    // facade would not be empty.
    conn().executar(QStringLiteral("update produto set codproduto_fachada = null, codtamanho = null where codproduto_fachada = 10"));
    SizeFamilyModel m = iniciado();
    m.LerSituacaoNoBanco(0);
    // Parts with a count of zero are left out of the text: neither sizes nor option groups are
    // mentioned.
    EXPECT_EQ(m.TextoConfigAtual(), QStringLiteral("Hoje: marcado como fachada"));
    EXPECT_TRUE(m.TextoDesfazerExplica().startsWith(QStringLiteral("Esta fachada não tem nenhum tamanho vinculado")));
    EXPECT_EQ(m.ResumoDesfazer().size(), 5); // title, the facade line, separator, two notes
}

} // namespace
