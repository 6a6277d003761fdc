// A built-to-order product's option group on PostgreSQL: loading, editing,
// validation, summary and the one-transaction write.

#include "cardapio/produto_montado.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// Tests drive a BuiltToOrderModel through loading, editing and Gravar, then compare the tables.
// Messages the model would show on screen go to a recorder, so no test waits for a user and the
// last text can be checked.
class Montado : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // From here until the fixture is destroyed, dialogs are answered by dialogos. It must be
        // in place before a model can show a message.
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // Rows with explicit codes don't advance the sequences, so setval does it; the next group
        // created gets 7, which a later test expects. Options 51 and 53 share position 2, and
        // X-Burger's limit of 12 exceeds its three options, to exercise ordering and validation.
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'Lanches')",
                 "insert into grupoopcoes (codgrupoopcoes, descricao, observacao, exibirassistente) values "
                 "(5, 'PONTO DO HAMBURGUER', 'ESCOLHA SEU PONTO', true), (6, 'MOLHOS', null, false)",
                 "select setval(pg_get_serial_sequence('grupoopcoes', 'codgrupoopcoes'), 6)",
                 "insert into opcoesitens (codopcoesitens, codgrupoopcoes, descricao, posicao) values "
                 "(51, 5, 'MAL PASSADO', 2), (52, 5, 'AO PONTO', 1), (53, 5, 'BEM PASSADO', 2)",
                 "select setval(pg_get_serial_sequence('opcoesitens', 'codopcoesitens'), 60)",
                 "insert into produto (codproduto, descricao, preco, codgrupo, codgrupoopcoes, qtdopcoes) values "
                 "(10, 'X-Burger', 25, 1, 5, 12), (11, 'X-Salada', 22, 1, null, 0)"})
            conn().executar(QString::fromUtf8(s));
    }
    QString valor(const QString& sql) { return conn().executar(sql).unicoValor().toString(); }
    // ItensVivos gives indexes into Itens and leaves out options marked for removal, so the text
    // shows what the user would see, as position.description.
    QStringList descricoes(BuiltToOrderModel& m)
    {
        QStringList r;
        for (int i : m.ItensVivos())
            r << QStringLiteral("%1.%2").arg(m.Selecionado()->Itens[size_t(i)].Posicao).arg(m.Selecionado()->Itens[size_t(i)].Descricao);
        return r;
    }
    shell::TDialogosGravados dialogos;
    // Declared after dialogos so that it is destroyed first: it holds a pointer to that member.
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(Montado, LoadsTheProductsGroupOptionsInOrderAndItsLimit)
{
    BuiltToOrderModel m(conn());
    ASSERT_TRUE(m.Carregar(10));
    ASSERT_NE(m.Selecionado(), nullptr);
    EXPECT_EQ(m.Selecionado()->CodGrupo, 5);
    // The two options at position 2 are ordered by description, so BEM PASSADO comes first despite
    // its higher code.
    EXPECT_EQ(descricoes(m), (QStringList{QStringLiteral("1.AO PONTO"), QStringLiteral("2.BEM PASSADO"), QStringLiteral("2.MAL PASSADO")}));
    // A limit of 12: 1..10, then 12, then typing.
    const QStringList itens = m.ItensLimite();
    EXPECT_EQ(itens.size(), 12);
    EXPECT_EQ(itens.mid(9), (QStringList{QStringLiteral("até 10"), QStringLiteral("até 12"), QStringLiteral("digitar...")}));
    // Counted from 0, index 10 is the extra entry for 12 that follows the ten regular ones.
    EXPECT_EQ(m.IndiceLimite(), 10);
    EXPECT_EQ(m.Validar(), QStringLiteral("O limite (12) é maior que as 3 opção(ões) do grupo."));
    // The same excess that Validar reports also blocks moving forward.
    EXPECT_FALSE(m.RodapeDoPasso(2, 0).PodeAvancar);
    EXPECT_EQ(m.RotuloOpcoesDoCard(), QStringLiteral("3 opção(ões)"));

    BuiltToOrderModel n(conn());
    EXPECT_FALSE(n.Carregar(999));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto não encontrado."));
    // The failed load leaves the model usable, and this product simply has no group, which is no
    // error.
    ASSERT_TRUE(n.Carregar(11));
    EXPECT_EQ(n.Selecionado(), nullptr);
    EXPECT_EQ(n.IndiceLimite(), -1);
    EXPECT_EQ(n.RodapeDoPasso(2, 0).Status, QStringLiteral("Sem grupo de opções — este produto não vai perguntar nada"));
}

TEST_F(Montado, OptionsAreAddedRemovedAndValidated)
{
    BuiltToOrderModel m(conn());
    ASSERT_TRUE(m.Carregar(10));
    // The return value is the error text, and a duplicate is found regardless of case. A null or
    // empty text means there was nothing to complain about.
    EXPECT_EQ(m.AdicionarItem(QStringLiteral("ao ponto")), QStringLiteral("\"ao ponto\" já está neste grupo."));
    ASSERT_TRUE(m.RemoverItem(0)); // AO PONTO, saved: marked
    // The name is free again because options marked for removal don't count as duplicates. The
    // surrounding spaces are trimmed.
    EXPECT_EQ(m.AdicionarItem(QStringLiteral(" ao ponto ")), QString());
    EXPECT_EQ(m.AdicionarItem(QStringLiteral("   ")), QString());
    // The blank entry added nothing, and the removal renumbered the rest from 1, which also
    // resolves the shared position 2.
    EXPECT_EQ(descricoes(m), (QStringList{QStringLiteral("1.BEM PASSADO"), QStringLiteral("2.MAL PASSADO"), QStringLiteral("3.ao ponto")}));
    const int novo = m.ItensVivos().last();
    ASSERT_TRUE(m.RemoverItem(novo)); // unsaved: gone
    // The marked AO PONTO is still in the vector, since Gravar needs it to delete the row. The
    // unsaved option had no row and was dropped at once.
    EXPECT_EQ(m.Selecionado()->Itens.size(), 3u);
    // Indexes refer to Itens, where 0 is the marked option, 1 BEM PASSADO and 2 MAL PASSADO.
    m.MoverItem(2, 1);
    EXPECT_EQ(descricoes(m), (QStringList{QStringLiteral("1.MAL PASSADO"), QStringLiteral("2.BEM PASSADO")}));

    struct Caso {
        const char* nome;
        int limite;
        const char* texto;
    } casos[] = {
        {" ", 1, "Dê um nome ao grupo de opções."},
        {"PONTO", 0, "Diga quantas opções o cliente escolhe em \"PONTO\" (1 a 2)."},
        {"PONTO", 3, "O limite (3) é maior que as 2 opção(ões) do grupo."},
        {"PONTO", 2, ""},
    };
    // Name and limit are set together for each case. The range 1 a 2 comes from the two options
    // still alive, and a limit equal to that number is accepted.
    for (const auto& c : casos) {
        m.MudarNome(QString::fromUtf8(c.nome));
        m.setQtdOpcoes(c.limite);
        EXPECT_EQ(m.Validar(), QString::fromUtf8(c.texto)) << c.nome << c.limite;
    }
    m.NovoGrupo();
    EXPECT_EQ(m.NomesDoCombo().last(), QStringLiteral("(grupo novo)"));
    m.MudarNome(QStringLiteral("MOLHO"));
    // The limit of 2 would also be too high for an empty group, but the lack of options is
    // reported first.
    EXPECT_EQ(m.Validar(), QStringLiteral("O grupo precisa de pelo menos uma opção."));
    EXPECT_EQ(m.AdicionarItem(QStringLiteral("Ketchup")), QString());
    EXPECT_EQ(m.TituloPainelItens(), QStringLiteral("Opções de MOLHO"));
    m.TirarGrupo();
    // Only the two seeded groups remain; a group never saved has nothing to keep.
    EXPECT_EQ(m.Grupos().size(), 2u); // the new group is dropped
    EXPECT_EQ(m.AdicionarItem(QStringLiteral("x")), QStringLiteral("Escolha (ou crie) um grupo antes de acrescentar opções."));
}

TEST_F(Montado, ConcludingWritesGroupOptionsThenTheProductLink)
{
    BuiltToOrderModel m(conn());
    ASSERT_TRUE(m.Carregar(11));
    m.NovoGrupo();
    m.MudarNome(QStringLiteral(" MOLHO DA CASA "));
    m.MudarPergunta(QStringLiteral("QUAL MOLHO?"));
    m.AdicionarItem(QStringLiteral("Alho"));
    m.AdicionarItem(QStringLiteral("Ervas"));
    m.setQtdOpcoes(2);
    const auto resumo = m.Resumo();
    // The summary shows the name as typed, spaces included, whereas the stored one below is
    // trimmed.
    EXPECT_EQ(resumo.at(1).Texto, QStringLiteral("Criar o grupo \" MOLHO DA CASA \""));
    // Searched for rather than indexed, so this check doesn't depend on where the line stands.
    EXPECT_TRUE(std::any_of(resumo.cbegin(), resumo.cend(), [](const TLinhaResumo& l) {
        return l.Texto == QStringLiteral("X-Salada passa a usar o grupo \" MOLHO DA CASA \"");
    }));
    EXPECT_EQ(resumo.last().Texto, QStringLiteral("2 opção(ões) nova(s)"));
    bool adicionais = false;
    // The callback runs inside the write and on the same connection, so it can read the new link,
    // 7/2, before the commit.
    ASSERT_TRUE(m.Gravar([&] {
        // The add-on groups are written last, when the product already points to the group.
        EXPECT_EQ(valor(QStringLiteral("select codgrupoopcoes || '/' || qtdopcoes from produto where codproduto = 11")), QStringLiteral("7/2"));
        adicionais = true;
    }));
    // The checks inside the callback prove nothing unless it was called, so the flag confirms
    // that.
    EXPECT_TRUE(adicionais);
    EXPECT_EQ(valor(QStringLiteral("select descricao || '/' || observacao || '/' || exibirassistente from grupoopcoes where codgrupoopcoes = 7")),
              QStringLiteral("MOLHO DA CASA/QUAL MOLHO?/true"));
    EXPECT_EQ(valor(QStringLiteral("select string_agg(descricao || ':' || posicao, ',' order by posicao) from opcoesitens where codgrupoopcoes = 7")),
              QStringLiteral("Alho:1,Ervas:2"));
    // The model takes over the new code, so a further save would address this group and not create
    // another.
    EXPECT_EQ(m.Selecionado()->CodGrupo, 7);
}

TEST_F(Montado, AFailedWriteLeavesNothingAndRemovedOptionsAreDeleted)
{
    BuiltToOrderModel m(conn());
    ASSERT_TRUE(m.Carregar(10));
    m.RemoverItem(0);
    m.AdicionarItem(QStringLiteral("AO PONTO PARA MENOS"));
    m.setQtdOpcoes(1);
    // The exception comes from the last step, after options and product link were written, and it
    // must reach the caller once everything is rolled back.
    EXPECT_THROW(m.Gravar([] { throw std::runtime_error("falhou"); }), std::exception);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from opcoesitens where codgrupoopcoes = 5")), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select qtdopcoes from produto where codproduto = 10")), QStringLiteral("12"));
    // CodItem has to be 0 after the failure, otherwise the repeated Gravar would take the option
    // for a saved one and not insert it.
    EXPECT_EQ(m.Selecionado()->Itens.back().CodItem, 0); // still new

    // An empty callback is allowed and means there are no add-on groups to write. The removal, the
    // new option and the limit go through with the same model.
    ASSERT_TRUE(m.Gravar({}));
    EXPECT_EQ(valor(QStringLiteral("select string_agg(descricao, ',' order by posicao) from opcoesitens where codgrupoopcoes = 5")),
              QStringLiteral("BEM PASSADO,MAL PASSADO,AO PONTO PARA MENOS"));
    EXPECT_EQ(valor(QStringLiteral("select qtdopcoes from produto where codproduto = 10")), QStringLiteral("1"));

    // Taking the group off: the product stops using one, the group stays.
    m.TirarGrupo();
    EXPECT_EQ(m.Resumo().at(1).Texto, QStringLiteral("Este produto deixa de usar grupo de opções (o grupo continua no cadastro)"));
    ASSERT_TRUE(m.Gravar({}));
    // The link is null by now, and null joined to text would make the whole result null, hence the
    // coalesce.
    EXPECT_EQ(valor(QStringLiteral("select coalesce(codgrupoopcoes, 0) || '/' || qtdopcoes from produto where codproduto = 10")),
              QStringLiteral("0/0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from grupoopcoes where codgrupoopcoes = 5")), QStringLiteral("1"));
}

} // namespace
