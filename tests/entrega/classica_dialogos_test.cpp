// Rules of the classic item dialogs: add-on quantities in memory, the search
// that moves without filtering, ticked observations, the typed quantity.
#include "entrega/classica_dialogos.h"
#include "entrega/v2_fixture.h"

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Exercises the rules behind the item dialogs without opening a window. The add-on rules read
// their rows from the test database once and then count quantities in memory, while the
// observation rules work on a list handed to them and the quantity reader is a plain function. The
// first test needs the fixture's products and connection; the second touches no database.
class DialogosClassicos : public teste_v2::EntregaV2 {};

TEST_F(DialogosClassicos, AcrescimosDosDoisTiposAtivosOuNao) {
    const int queijo = produto("Queijo extra", 2.5, 10, "Produto Baixar");
    const int ovo = produto("Ovo", 1, 10, "Acréscimo");
    conn().executar("update produto set inativo = true where codproduto = :p", {{"p", ovo}});
    TRegrasAcrescimoEntrega r;
    r.Carregar(conn());
    QStringList nomes;
    for (const auto& l : r.Linhas())
        nomes << l.Descricao;
    // Bacon comes from the fixture. The name order fixes the row numbers used below: 0 Bacon, 1
    // Ovo, 2 Queijo extra.
    EXPECT_EQ(nomes, QStringList({"Bacon", "Ovo", "Queijo extra"}));
    EXPECT_EQ(r.Localizar("QUE"), 2) << "case-blind, begins with";
    EXPECT_EQ(r.Localizar("xx"), -1);
    r.Menos(0);
    EXPECT_EQ(r.Linhas()[0].Qtd, 0) << "never below 0";
    r.Mais(2);
    r.Mais(2);
    r.Mais(1);
    r.Menos(1);
    // There is no row 99; the call must change nothing.
    r.Mais(99);
    const auto e = r.Escolhas();
    // Ovo went to 1 and back to 0, so it is no longer a choice.
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0].CodProduto, queijo);
    EXPECT_EQ(e[0].Quantidade, 2);
    EXPECT_DOUBLE_EQ(e[0].Preco.paraDouble(), 2.5);
    EXPECT_EQ(inteiro("select count(*) from produto where descricao = 'Queijo extra' and quantidade = 10"), 1)
        << "nothing written";
}

TEST(RegrasDialogosClassicos, ObservacoesEQuantidade) {
    TRegrasObservacaoEntrega o;
    o.Carregar({"Bem passado", "Sem cebola", "sem sal"});
    EXPECT_TRUE(o.Marcadas().isEmpty()) << "confirming with nothing ticked yields an empty text";
    EXPECT_EQ(o.Localizar("SEM S"), 2);
    o.Marcar(2, true);
    o.Marcar(0, true);
    EXPECT_EQ(o.Marcadas(), QStringList({"Bem passado", "sem sal"})) << "list order";

    // Comma and point both serve as the decimal mark, and outer spaces are ignored.
    const struct {
        const char* texto;
        bool ok;
        double qtd;
    } casos[] = {{"2", true, 2}, {"1,5", true, 1.5}, {" 0.25 ", true, 0.25}, {"0", false, 0},
                 {"-1", false, 0}, {"abc", false, 0}, {"", false, 0}, {"1,2,3", false, 0}};
    for (const auto& c : casos) {
        double q = 0;
        QString msg;
        EXPECT_EQ(LerQuantidadeAlteracao(c.texto, q, msg), c.ok) << c.texto;
        if (c.ok)
            EXPECT_DOUBLE_EQ(q, c.qtd) << c.texto;
        else
            EXPECT_EQ(msg, "Quantidade inválida. Informe um número maior que zero.");
    }
}

} // namespace
