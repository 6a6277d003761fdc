// A product for one size, copied from the facade's row on PostgreSQL.

#include "cardapio/produto_tamanho.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// These helpers are plain functions, so this case needs neither the database nor the dialog
// recorder.
TEST(ProdutoTamanho, LabelsDescriptionAndPriceRules)
{
    // The code is padded to two digits and never cut: 7 becomes "07", while 123 stays whole. Code
    // 0 stands for no size and gives an empty label.
    EXPECT_EQ(RotuloCodigoTamanho(7), QStringLiteral("cad. #07"));
    EXPECT_EQ(RotuloCodigoTamanho(123), QStringLiteral("cad. #123"));
    EXPECT_EQ(RotuloCodigoTamanho(0), QString());
    // Both parts are trimmed before they are joined with one space, so " Pizza " and "Grande "
    // give "Pizza Grande". A blank size adds nothing, not even a trailing space.
    EXPECT_EQ(DescricaoComTamanho(QStringLiteral(" Pizza "), QStringLiteral("Grande ")), QStringLiteral("Pizza Grande"));
    EXPECT_EQ(DescricaoComTamanho(QStringLiteral("Pizza"), QStringLiteral("  ")), QStringLiteral("Pizza"));

    // Each refused row has one thing wrong, so its message shows which rule answered. The first
    // two rows differ only in the decimal mark: "12.50" and "12,50" must both give 12.5.
    struct Caso {
        const char* descricao;
        bool grupo, tamanho;
        const char* preco;
        const char* texto;
        // Doubles as the expected verdict: 0 marks a row that must be refused.
        double valor;
    } casos[] = {
        {"Pizza Grande", true, true, "12.50", "O produto herda os dados fiscais da fachada", 12.5},
        {"Pizza Grande", true, true, "12,50", "O produto herda os dados fiscais da fachada", 12.5},
        {" ", true, true, "12", "Informe a descrição do produto", 0},
        {"Pizza", false, true, "12", "Escolha o grupo", 0},
        {"Pizza", true, false, "12", "Escolha o tamanho", 0},
        {"Pizza", true, true, " ", "Informe o preço de venda", 0},
        {"Pizza", true, true, "abc", "Preço inválido", 0},
        {"Pizza", true, true, "0", "O preço precisa ser maior que zero", 0},
        {"Pizza", true, true, "-3", "O preço precisa ser maior que zero", 0},
    };
    for (const auto& c : casos) {
        const auto v = ValidarProdutoTamanho(QString::fromUtf8(c.descricao), c.grupo, c.tamanho, QString::fromUtf8(c.preco));
        EXPECT_EQ(v.Texto, QString::fromUtf8(c.texto)) << c.preco;
        // Ok must agree with the price. A refused row also has to hand back 0, so "-3" yields
        // Preco 0 and not -3.
        EXPECT_EQ(v.Ok, c.valor > 0) << c.preco;
        EXPECT_DOUBLE_EQ(v.Preco, c.valor) << c.preco;
    }
}

class CopiaFachada : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // From here on, messages land in the recorder, where Ultimo() can read them instead of a
        // window waiting for a click.
        m_escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // Nearly every column gets a value that differs from what the copy should hold if it is
        // reset: 'ALT' and 9 must vanish, while '060', 18 and 'UN' must survive.
        conn().executar(QStringLiteral(
            "insert into produto (codproduto, descricao, codgrupo, preco, eh_fachada, cst, aliquotaicms, unidademedida, "
            "codalternativoa, quantidade, exibirnoappcliente) values (50, 'Pizza', 3, 0, true, '060', 18, 'UN', 'ALT', 9, true)"));
        // Inserting an explicit code does not advance the sequence. Setting it to 50 makes the
        // next generated code 51.
        conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('produto', 'codproduto'), 50)"));
    }
    shell::TDialogosGravados dialogos;
    // Declared after the recorder it points to, so it is destroyed first.
    std::unique_ptr<shell::EscopoDialogos> m_escopo;
};

TEST_F(CopiaFachada, TheCopyKeepsTheFacadesColumnsAndResetsTheListedOnes)
{
    // Another workstation took 51 outside the sequence: max + 1 would collide.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao) values (80, 'Outro')"));
    ProductCopier c(conn());
    // Group 4, price 12.5 and size 2 all differ from the facade's row, which has group 3, price 0
    // and no size, so a value left over from the facade would show.
    const int novo = c.CriarProdutoDoTamanho(50, {QStringLiteral("Pizza Grande"), 4, 12.5, 2, QStringLiteral("Grande")});
    // The sequence gives 51. Taking the highest code plus one would give 81, because product 80
    // exists.
    ASSERT_EQ(novo, 51);
    // The checks below address the columns by their position in this list, so both must change
    // together.
    const auto r = conn().executar(QStringLiteral(
        "select descricao, codgrupo, preco, codtamanho, codproduto_fachada, eh_fachada, cst, aliquotaicms, unidademedida, "
        "codalternativoa, quantidade, exibirnoappcliente from produto where codproduto = 51"));
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("Pizza Grande"));
    EXPECT_EQ(r.valor(0, 1).toInt(), 4);
    EXPECT_DOUBLE_EQ(r.valor(0, 2).toDouble(), 12.5);
    EXPECT_EQ(r.valor(0, 3).toInt(), 2);
    EXPECT_EQ(r.valor(0, 4).toInt(), 50);
    // The copy points back to facade 50 but is not a facade itself.
    EXPECT_FALSE(r.valor(0, 5).toBool());
    EXPECT_EQ(r.valor(0, 6).toString(), QStringLiteral("060"));
    EXPECT_DOUBLE_EQ(r.valor(0, 7).toDouble(), 18);
    EXPECT_EQ(r.valor(0, 8).toString(), QStringLiteral("UN"));
    // The alternative code becomes NULL and the quantity 0, although the facade holds 'ALT' and 9.
    EXPECT_TRUE(r.ehNulo(0, 9));
    EXPECT_DOUBLE_EQ(r.valor(0, 10).toDouble(), 0);
    EXPECT_TRUE(r.valor(0, 11).toBool());

    // No size: stored as NULL. A column that refuses NULL keeps the facade's value.
    conn().executar(QStringLiteral("update produto set codalternativob = 'B'"));
    // PostgreSQL refuses SET NOT NULL while a row still holds NULL, so the update has to fill the
    // column first.
    conn().executar(QStringLiteral("alter table produto alter column codalternativob set not null"));
    // Size code 0 means no size and must reach the table as NULL, not as 0.
    const int semTamanho = c.CriarProdutoDoTamanho(50, {QStringLiteral("Pizza"), 4, 10, 0, QString()});
    const auto s = conn().executar(QStringLiteral("select codtamanho, codalternativob from produto where codproduto = :c"),
                                   {{QStringLiteral("c"), semTamanho}});
    EXPECT_TRUE(s.ehNulo(0, 0));
    EXPECT_EQ(s.valor(0, 1).toString(), QStringLiteral("B"));
}

TEST_F(CopiaFachada, AFailureOrAFacadeDeletedMeanwhileLeavesNothing)
{
    // The trigger makes the server itself reject the insert, so the error takes the real path from
    // the database to the message.
    conn().executar(QStringLiteral(
        "create function t_falha() returns trigger as $$ begin raise exception 'falha injetada'; end; $$ language plpgsql"));
    conn().executar(QStringLiteral("create trigger t_falha before insert on produto for each row execute function t_falha()"));
    ProductCopier c(conn());
    // A result of 0 reports failure; the reason goes to the user through the dialog.
    EXPECT_EQ(c.CriarProdutoDoTamanho(50, {QStringLiteral("Pizza Grande"), 4, 12.5, 2, QString()}), 0);
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("Não foi possível criar o produto:\n")));
    EXPECT_TRUE(dialogos.Ultimo().contains(QStringLiteral("falha injetada")));
    // Without this drop, the next call could fail because of the trigger instead of the absent
    // facade.
    conn().executar(QStringLiteral("drop trigger t_falha on produto"));

    EXPECT_EQ(c.CriarProdutoDoTamanho(77, {QStringLiteral("Pizza Grande"), 4, 12.5, 2, QString()}), 0);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não foi possível criar o produto:\nO produto da fachada não existe mais."));
    // Just the facade from SetUp is left, so neither attempt stored a row.
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from produto")).unicoValor().toInt(), 1);
    // Both failures must also close their transaction, or later statements on this connection
    // would run inside it.
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
}

} // namespace
