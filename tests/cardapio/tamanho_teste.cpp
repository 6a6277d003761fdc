// Size lookup and size register on PostgreSQL.

#include "cardapio/tamanho.h"
#include "cadastro/historico.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// Records dialogs and supplies a logged employee, both of which are undone after each test.
class Tamanhos : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        m_escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        // The register asks this function for the current employee, so it must be set before a
        // test saves a size.
        cadastro::DefinirFuncionarioLogado([] { return cadastro::FuncionarioCadastro{1, QStringLiteral("Ana")}; });
    }
    void TearDown() override
    {
        // The provider is set through a free function and outlives the fixture, so it is cleared
        // to keep "Ana" out of later tests.
        cadastro::DefinirFuncionarioLogado({});
        m_escopo.reset();
        TesteComBanco::TearDown();
    }
    // The condition is appended as it stands, so it must bring its own "where". Without one, all
    // rows are counted.
    int contar(const QString& onde = {})
    {
        return conn().executar(QStringLiteral("select count(*) from tamanho ") + onde).unicoValor().toInt();
    }
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> m_escopo;
};

TEST_F(Tamanhos, LookupListsActiveSizesByPositionThenCode)
{
    TLookupTamanhos l(conn());
    l.Recarregar();
    QStringList nomes;
    QList<int> cods;
    // A text for the first entry puts it at the top with code 0, even when the table is empty.
    // Quantidade() does not count that entry.
    l.Preencher(nomes, cods, QStringLiteral("(todos)"));
    EXPECT_EQ(nomes, QStringList{QStringLiteral("(todos)")});
    EXPECT_EQ(cods, QList<int>{0});
    EXPECT_EQ(l.Quantidade(), 0);
    // NomeDe takes a size code and CodDe a list index. Both answer with an empty value when
    // nothing matches.
    EXPECT_EQ(l.NomeDe(1), QString());
    EXPECT_EQ(l.CodDe(0), 0);

    // Grande and Média share position 2, so the code decides and 2 comes before 4. Gigante has the
    // lowest position and would lead the list if inactive sizes were let in.
    conn().executar(QStringLiteral("insert into tamanho (codtamanho, nome, posicao, inativo) values "
                                   "(4, 'Grande', 2, false), (2, 'Média', 2, false), (1, 'Broto', 1, false), (3, 'Gigante', 0, true)"));
    l.Recarregar();
    l.Preencher(nomes, cods, QString());
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Broto"), QStringLiteral("Média"), QStringLiteral("Grande")}));
    EXPECT_EQ(cods, (QList<int>{1, 2, 4}));
    // Indexes count from 0 and skip the inactive size, so code 4 is at index 2.
    EXPECT_EQ(l.IndiceDe(4), 2);
    EXPECT_EQ(l.NomeDe(3), QString());  // inactive
    EXPECT_EQ(l.NomeDe(0), QString());
    // With three sizes listed, index 3 is one past the end; -1 is what Qt lists use for no
    // selection.
    EXPECT_EQ(l.CodDe(3), 0);
    EXPECT_EQ(l.CodDe(-1), 0);

    conn().executar(QStringLiteral("update tamanho set inativo = true where codtamanho = 2"));
    // After the reload size 2 is gone, which leaves codes 1 and 4.
    l.Recarregar();
    EXPECT_EQ(l.NomeDe(2), QString());
    EXPECT_EQ(l.Quantidade(), 2);
}

TEST_F(Tamanhos, NewSizeIsSavedWithHistoryAndListedEvenWhenInactive)
{
    TDMTamanho dm(conn());
    // Opened while the table is still empty, so that the count after saving shows whether the list
    // was refreshed.
    dm.QPesquisaTamanho().Open();
    dm.TamanhoNovo();
    auto& t = dm.TabTamanho();
    // The code is already assigned when the new record opens, before anything is saved.
    EXPECT_GT(t.FieldByName(QStringLiteral("codtamanho")).AsInteger(), 0);
    EXPECT_FALSE(t.FieldByName(QStringLiteral("inativo")).Value().toBool());
    t.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Grande"));
    t.FieldByName(QStringLiteral("max_sabores")).SetValue(2);
    t.FieldByName(QStringLiteral("inativo")).SetValue(true);
    bool fechou = false;
    // The last argument is called once the save has succeeded; a form can close itself there.
    ASSERT_TRUE(dm.TamanhoGravar(true, QStringLiteral("Grande"), &dm.QPesquisaTamanho(), [&] { fechou = true; }));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
    // The half-and-half price mode was never filled in, so it must be stored as NULL and not as an
    // empty text.
    EXPECT_EQ(contar(QStringLiteral("where nome = 'Grande' and inativo and max_sabores = 2 and modo_preco_meio_meio is null")), 1);
    // The register's own list includes inactive sizes, unlike the lookup, or this row would be
    // missing.
    EXPECT_EQ(dm.QPesquisaTamanho().RecordCount(), 1);
    EXPECT_EQ(dm.TabTamanho().FieldByName(QStringLiteral("nome")).DisplayLabel(), QStringLiteral("Nome"));
}

TEST_F(Tamanhos, EmptyOrRepeatedNameIsRefusedAndTheFormStays)
{
    conn().executar(QStringLiteral("insert into tamanho (nome) values ('Grande')"));
    // The code comes from the database default, so it is read back for the expected message
    // instead of being assumed.
    const int existente = conn().executar(QStringLiteral("select codtamanho from tamanho")).unicoValor().toInt();
    TDMTamanho dm(conn());
    int focos = 0;
    // The second name differs from the stored 'Grande' only in case, so the comparison has to
    // ignore case. The message quotes the name as typed and the code of the row that already has
    // it.
    struct Caso {
        QString nome, mensagem;
    } casos[] = {
        {QString(), QStringLiteral("Nome Não Informado")},
        {QStringLiteral("grande"), QStringLiteral("Nome grande já Informado no Código %1").arg(existente)},
    };
    for (const auto& c : casos) {
        dm.TamanhoNovo();
        dm.TabTamanho().FieldByName(QStringLiteral("nome")).SetValue(c.nome.isEmpty() ? QVariant() : QVariant(c.nome));
        // No list to refresh and no closing callback are given here. The last callback runs on
        // refusal, where a form can put the focus back on the name.
        EXPECT_FALSE(dm.TamanhoGravar(true, c.nome, nullptr, {}, [&] { ++focos; }));
        EXPECT_EQ(dialogos.Ultimo(), c.mensagem);
        // The record stays in insertion, so what the user typed is kept for correction.
        EXPECT_EQ(dm.TabTamanho().State(), dados::EstadoConjunto::Insercao);
    }
    EXPECT_EQ(focos, 2);
    EXPECT_EQ(contar(), 1);

    // Renaming the size itself to its own name in another case is no repeat.
    dm.QPesquisaTamanho().Open();
    ASSERT_TRUE(dm.TamanhoAlterar(dm.QPesquisaTamanho()));
    dm.TabTamanho().FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("GRANDE"));
    // False marks a change to an existing record. The check has to leave out the record's own
    // code, or 'GRANDE' would clash with its own 'Grande'.
    EXPECT_TRUE(dm.TamanhoGravar(false, QStringLiteral("GRANDE"), nullptr));
    EXPECT_EQ(contar(QStringLiteral("where nome = 'GRANDE'")), 1);
}

TEST_F(Tamanhos, CancellingANewSizeLeavesTheSequenceWhereItIs)
{
    TDMTamanho dm(conn());
    dm.TamanhoNovo();
    const qint64 primeiro = dm.TabTamanho().FieldByName(QStringLiteral("codtamanho")).AsInteger();
    dm.TamanhoCancelar();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));
    dm.TamanhoNovo();
    // A code drawn from the sequence is not given back on cancel: if the first was 1, the next is
    // 2. Gaps in the codes are therefore normal.
    EXPECT_EQ(dm.TabTamanho().FieldByName(QStringLiteral("codtamanho")).AsInteger(), primeiro + 1);
    EXPECT_EQ(contar(), 0);
}

TEST_F(Tamanhos, AlterOnAnEmptyListSaysThereIsNothingToAlter)
{
    TDMTamanho dm(conn());
    dm.QPesquisaTamanho().Open();
    // The refusal comes as a return value plus a message, so the caller knows not to open its
    // form.
    EXPECT_FALSE(dm.TamanhoAlterar(dm.QPesquisaTamanho()));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não Existe Informação A Ser Alterada!"));
    // The empty first entry lets the user leave the mode unset.
    EXPECT_EQ(ModosPrecoMeioMeio(), (QStringList{QString(), QStringLiteral("MAIOR"), QStringLiteral("MEDIA")}));
}

} // namespace
