// The data access object against the real PostgreSQL: filters, composition,
// paging, counting, the pool bypass, writing with keys read back, bulk insert,
// the change feed and the errors a caller sees.

#include "orm/dao.h"
#include "orm/pool_query.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"
#include "suporte/proxy_banco.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// Codgrupo is an NInteger so that "no group" differs from 0. Grupo belongs to the joined table:
// its column is nome under alias g, renamed to grupo in the result.
#define TPRODUTOT_PROPRIEDADES(P)                                                    \
    P(int, Codproduto, Campo("codproduto", "", "p"), PKPg, AutoIncPG)                \
    P(QString, Descricao, Campo("descricao", "", "p"), FormatField(40, 0))           \
    P(double, Preco, Campo("preco", "", "p"), FormatField(12, 2))                    \
    P(NInteger, Codgrupo, Campo("codgrupo", "", "p"), FKPg)                          \
    P(bool, Ativo, Campo("ativo", "", "p"))                                          \
    P(QTime, Hora, Campo("hora", "", "p"))                                           \
    P(QDate, Validade, Campo("validade", "", "p"))                                   \
    P(QDateTime, UpdatedAt, Campo("updated_at", "", "p"))                            \
    P(QString, Grupo, Campo("nome", "", "g"), AliasCampo("grupo"), CampoJoinPg)

// A left join keeps products without a group in the result, with Grupo empty.
class TProdutoT : public TqvEntidade {
    QV_ENTIDADE(TProdutoT, TPRODUTOT_PROPRIEDADES, Tabela("produto_t", "", "p"),
                RelacionamentoPg("left join grupo_t g on g.codgrupo = p.codgrupo"))
};

// Declares a column the table does not have.
#define TPRODUTOERRADO_PROPRIEDADES(P)                                               \
    P(int, Codproduto, Campo("codproduto", "", "p"), PKPg)                           \
    P(QString, Sabor, Campo("sabor", "", "p"))
// The select list names p.sabor, so the statement is well formed for the layer and fails only in
// the server.
class TProdutoErrado : public TqvEntidade {
    QV_ENTIDADE(TProdutoErrado, TPRODUTOERRADO_PROPRIEDADES, Tabela("produto_t", "", "p"))
};

// No key declared.
#define TPRODUTOSEMCHAVE_PROPRIEDADES(P) P(QString, Descricao, Campo("descricao", "", "p"))
// Without a key there is no way to tell which row an entity stands for, so Update and
// InsertOrUpdate must refuse it.
class TProdutoSemChave : public TqvEntidade {
    QV_ENTIDADE(TProdutoSemChave, TPRODUTOSEMCHAVE_PROPRIEDADES, Tabela("produto_t", "", "p"))
};

// Every "no value" a declaration knows, on columns whose defaults say
// something else.
#define TITEMNULO_PROPRIEDADES(P)                                                    \
    P(int, Id, Campo("id", "", "i"), PKPg, AutoIncPG)                                \
    P(QString, Nome, Campo("nome", "", "i"), FormatField(20, 0))                     \
    P(int, Codgrupo, Campo("codgrupo", "", "i"), FKPg)                               \
    P(NInteger, Quantidade, Campo("quantidade", "", "i"))                            \
    P(QDate, Validade, Campo("validade", "", "i"))                                   \
    P(QDateTime, Momento, Campo("momento", "", "i"))                                 \
    P(bool, Cancelado, Campo("cancelado", "", "i"), BooleanFalseNull)                \
    P(QString, Impressao, Campo("impressao", "", "i"), FormatField(1, 0), VazioNull) \
    P(double, Desconto, Campo("desconto", "", "i"), DoubleZeroNull)
class TItemNulo : public TqvEntidade {
    QV_ENTIDADE(TItemNulo, TITEMNULO_PROPRIEDADES, Tabela("item_nulo", "", "i"))
};

// A company column the PostgreSQL table does not have.
#define TPRODUTOEMPRESA_PROPRIEDADES(P)                                              \
    P(int, Codproduto, Campo("codproduto", "", "p"), PKPg)                           \
    P(int, Empresa_id, Campo("empresa_id", "empresa_id", "p"), IgnorePg)             \
    P(NInteger, Codgrupo, Campo("codgrupo", "", "p"), FKPg)                          \
    P(double, Preco, Campo("preco", "", "p"))
// IgnorePg leaves empresa_id out of PostgreSQL statements, which is harmless in a select list but
// would widen a condition.
class TProdutoEmpresa : public TqvEntidade {
    QV_ENTIDADE(TProdutoEmpresa, TPRODUTOEMPRESA_PROPRIEDADES, Tabela("produto_t", "", "p"))
};

// Two groups are present from the start, with codgrupo 1 (Bebidas) and 2 (Lanches); produto_t
// starts empty and its serial begins at 1.
class DaoTeste : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        bd::executarScript(conn(), QStringLiteral(
            "create table grupo_t (codgrupo serial primary key, nome text not null);"
            "create table produto_t (codproduto serial primary key, descricao varchar(40) not null,"
            " preco numeric(12,2), codgrupo int references grupo_t, ativo boolean not null default true,"
            " hora time, validade date, updated_at timestamp default now());"
            "insert into grupo_t (nome) values ('Bebidas'), ('Lanches');"));
    }
    void TearDown() override {
        TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    // Seven products: A..G, prices 1..7, group 1 for odd prices, 2 for even.
    void sete() {
        // chr(64 + i) gives 'A' for i = 1. The group is 2 - i % 2: i = 3 gives 1, i = 4 gives 2.
        // Group 1 thus holds A, C, E and G, and group 2 holds B, D and F; many expected counts
        // below rest on this split.
        conn().executar(QStringLiteral(
            "insert into produto_t (descricao, preco, codgrupo) select chr(64 + i), i, 2 - i % 2 "
            "from generate_series(1, 7) i"));
    }
    // A new object per call, so a test can ask for one when it wants no filter or order left from
    // earlier steps.
    std::shared_ptr<iqvDAO<TProdutoT>> dao() { return TqvDAO<TProdutoT>::New(conn()); }
    // Counts by plain SQL, so the check does not depend on the object under test.
    int total() { return conn().executar(QStringLiteral("select count(*) from produto_t")).unicoValor().toInt(); }
};

// Follows the filter from its chained terms to the SQL text, then to the rows and back to an empty
// filter.
TEST_F(DaoTeste, filtrosEncadeadosERelidosComJuncao) {
    sete();
    TqvDAO<TProdutoT> d(conn());
    d.AddWhere("ativo", true)
        .AddWhereOr({TCampoValor::NewString("descricao", "A", TCVWhere::twIgual),
                     TCampoValor::NewFloat("preco", 6, TCVWhere::twMaiorIgual)})
        .Order("preco");
    // Parameters are numbered across the whole filter, and the OR group gets its own parentheses;
    // without them the "and" would bind to the first alternative only.
    EXPECT_EQ(d.Nucleo().Where().toStdString(),
              "(p.ativo = :p_0) and ((p.descricao = :p_1 or p.preco >= :p_2))");
    d.Find();
    // A matches by name; F (6) and G (7) match by price.
    ASSERT_EQ(d.Itens().size(), 3u);
    EXPECT_EQ(d.Itens()[0]->Descricao, QStringLiteral("A"));
    EXPECT_EQ(d.Itens()[0]->Grupo, QStringLiteral("Bebidas")); // joined column by its alias
    EXPECT_EQ(d.Itens()[1]->Descricao, QStringLiteral("F"));
    EXPECT_EQ(d.Itens()[1]->Codgrupo.Value(), 2);
    EXPECT_DOUBLE_EQ(d.Itens()[2]->Preco, 7.0);
    EXPECT_TRUE(d.Nucleo().Where().isEmpty()); // consumed by Find

    // A term naming no property is skipped; Limit caps the rows.
    d.AddWhere("naoexiste", 1).Order(TCampoOrder("preco", TCOType::tcoDecrescente)).Find(2);
    ASSERT_EQ(d.Itens().size(), 2u);
    EXPECT_EQ(d.Itens()[0]->Descricao, QStringLiteral("G"));
}

// Grouping moves the place where the filter must go: a where after GROUP BY would be a syntax
// error.
TEST_F(DaoTeste, whereEntraAntesDoUltimoGroupByEAgrupaComFiltro) {
    sete();
    TqvDAO<TProdutoT> d(conn());
    // The column with TCATNenhum becomes the grouping key and the one with TCATSum is summed
    // within it.
    d.CamposAgrupado({TCampoAgrupado("codgrupo", TCAType::TCATNenhum), TCampoAgrupado("preco", TCAType::TCATSum)})
        .AddWhere("preco", 2.0, TCVWhere::twMaior)
        .Order("codgrupo");
    // Building the SQL does not use up the filter, so the Find below runs the same statement.
    const QString sql = d.Nucleo().MontarSQL();
    EXPECT_TRUE(sql.contains(QStringLiteral(" where (p.preco > :p_0)  GROUP BY p.codgrupo  order by p.codgrupo asc")))
        << qPrintable(sql);
    d.Find();
    ASSERT_EQ(d.Itens().size(), 2u);
    // Prices above 2 leave C, E and G in group 1 (15) and D and F in group 2 (10).
    EXPECT_DOUBLE_EQ(d.Itens()[0]->Preco, 3 + 5 + 7);
    EXPECT_DOUBLE_EQ(d.Itens()[1]->Preco, 4 + 6);
    // The grouped shape survives Find; the filter does not.
    d.Find();
    // Without the filter the two sums cover all seven prices: 16 + 12 = 28. A filter left over
    // would give 25.
    EXPECT_DOUBLE_EQ(d.Itens()[0]->Preco + d.Itens()[1]->Preco, 28);
}

// Callers may use First without a null check: no match gives a default entity, recognised here by
// its key 0.
TEST_F(DaoTeste, firstNuncaNuloEJsonDeEntidadePadrao) {
    auto d = dao();
    auto p = d->AddWhere("codproduto", 99).Find().First();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Codproduto, 0);
    // With no rows the two JSON forms differ: FirstJson is still an object, while ItensJson is an
    // empty array.
    EXPECT_TRUE(d->FirstJson().startsWith(QStringLiteral("{")));
    EXPECT_EQ(d->ItensJson(), QStringLiteral("[]"));
    sete();
    auto b = d->AddWhere("descricao", "B").Find().First();
    EXPECT_EQ(b->Descricao, QStringLiteral("B"));
    b->Descricao = QStringLiteral("mudado"); // a copy: the object's entity stays
    EXPECT_EQ(d->Itens()[0]->Descricao, QStringLiteral("B"));
    EXPECT_EQ(d->ItensCopia().size(), 1u);
}

// Count must drop the order for its own statement yet leave filter, parameters and order in place,
// so that Find can follow with the same conditions.
TEST_F(DaoTeste, countGuardaOFiltroEOsParametros) {
    sete();
    TqvDAO<TProdutoT> d(conn());
    d.AddWhere("codgrupo", 1).Order("preco");
    EXPECT_EQ(d.Count(), 4);
    EXPECT_FALSE(d.Nucleo().Where().isEmpty());
    d.Find();
    EXPECT_EQ(d.Itens().size(), 4u);
    EXPECT_EQ(d.Itens()[0]->Descricao, QStringLiteral("A")); // order restored after Count
}

// FindPage takes the limit first and the offset second, and it also counts all rows that match the
// filter.
TEST_F(DaoTeste, paginacao) {
    auto d = dao();
    auto vazia = d->FindPage(5, 0);
    EXPECT_EQ(vazia->TotalItems, 0);
    EXPECT_TRUE(vazia->Items.empty());
    EXPECT_FALSE(vazia->HasNextPage);

    sete();
    // Offset 5 of seven rows leaves F and G; 5 + 2 reaches the total, so there is no next page.
    auto ultima = d->Order("preco").FindPage(5, 5);
    EXPECT_EQ(ultima->Items.size(), 2u);
    EXPECT_EQ(ultima->TotalItems, 7);
    EXPECT_FALSE(ultima->HasNextPage);
    EXPECT_EQ(ultima->Items[0]->Descricao, QStringLiteral("F"));

    auto primeira = d->Order("preco").FindPage(5, 0);
    EXPECT_EQ(primeira->Items.size(), 5u);
    // 0 + 5 is below 7, so more rows remain.
    EXPECT_TRUE(primeira->HasNextPage);

    // Out-of-range arguments are adjusted and not refused: limit 0 becomes 1 and offset -5 becomes
    // 0. Group 2 has three rows, so one row from offset 0 leaves a next page.
    auto ajustada = d->AddWhere("codgrupo", 2).Order("preco").FindPage(0, -5);
    EXPECT_EQ(ajustada->Limit, 1);
    EXPECT_EQ(ajustada->Offset, 0);
    EXPECT_EQ(ajustada->TotalItems, 3); // the count kept the filter
    ASSERT_EQ(ajustada->Items.size(), 1u);
    EXPECT_EQ(ajustada->Items[0]->Descricao, QStringLiteral("B"));
    EXPECT_TRUE(ajustada->HasNextPage);
    const QString json = ajustada->ToJSON();
    EXPECT_TRUE(json.contains(QStringLiteral("\"total_items\":3"))) << qPrintable(json);
    EXPECT_TRUE(json.contains(QStringLiteral("\"has_next_page\":true"))) << qPrintable(json);
}

// Long lists give a different SQL text for each length, and each pooled text would hold an entry;
// above 200 parameters the query is run outside the pool.
TEST_F(DaoTeste, acimaDe200ParametrosNaoUsaOPool) {
    sete();
    QList<int> ids;
    for (int i = 1; i <= 250; ++i)
        ids << i;
    TqvDAO<TProdutoT> d(conn());
    d.AddWhereIn("codproduto", ids);
    // Taken before Find, which uses up the filter. Pool entries are looked up by connection and
    // exact SQL text.
    const QString sql = d.Nucleo().MontarSQL();
    d.Find();
    EXPECT_EQ(d.Itens().size(), 7u);
    EXPECT_FALSE(TqvPoolQuery::instancia().temEntrada(&conn(), sql));

    // Three parameters are below the limit, so the same object now leaves an entry in the pool.
    d.AddWhereIn("codproduto", ids.mid(0, 3));
    const QString curto = d.Nucleo().MontarSQL();
    d.Find();
    EXPECT_EQ(d.Itens().size(), 3u);
    EXPECT_TRUE(TqvPoolQuery::instancia().temEntrada(&conn(), curto));
}

// Goes through the three cases of InsertOrUpdate: no key, the key of an existing row, and a given
// key that has no row yet.
TEST_F(DaoTeste, insertOrUpdateComChaveSerialRelida) {
    auto d = dao();
    TProdutoT p;
    p.Descricao = QStringLiteral("Suco");
    p.Preco = 5.555;
    p.Codgrupo = 1;
    // QTime(0, 0) is a valid time, unlike a default QTime, so it must be stored as 00:00 and not
    // as NULL.
    p.Hora = QTime(0, 0); // a real midnight
    d->InsertOrUpdate(p);
    EXPECT_EQ(p.Codproduto, 1);
    EXPECT_FALSE(p.UpdatedAt.isValid()); // "no value" is NULL, not the column default now()
    EXPECT_EQ(p.Grupo, QStringLiteral("Bebidas")); // join column read back
    // The column is numeric(12,2): the entity now holds the stored 5.56, not the 5.555 it was
    // given, because it was reloaded.
    EXPECT_DOUBLE_EQ(p.Preco, 5.56);
    auto linha = conn().executar(QStringLiteral("select hora, validade from produto_t"));
    EXPECT_EQ(linha.valor(0, 0).toTime(), QTime(0, 0));
    EXPECT_TRUE(linha.ehNulo(0, 1)); // date 0 is NULL

    p.Preco = 6;
    p.Ativo = false;
    p.Codgrupo = 0; // foreign key 0 -> NULL
    // Codproduto is 1 by now and that row exists, so this edits it and the total stays at 1.
    d->InsertOrUpdate(p);
    EXPECT_EQ(total(), 1);
    auto relido = d->AddWhere("codproduto", 1).Find().First();
    EXPECT_DOUBLE_EQ(relido->Preco, 6);
    EXPECT_FALSE(relido->Ativo);
    EXPECT_FALSE(relido->Codgrupo.HasValue());

    TProdutoT comChave;
    comChave.Codproduto = 40;
    comChave.Descricao = QStringLiteral("Chave dada");
    // No row has key 40, so this inserts, and the given key is kept instead of one from the
    // sequence.
    d->InsertOrUpdate(comChave);
    EXPECT_EQ(comChave.Codproduto, 40);
    EXPECT_EQ(total(), 2);
}

// Whichever way an entity is inserted, "no value" must be written as an explicit NULL. A column
// merely left out of the statement would receive its default, and the row would depend on the path
// taken.
TEST_F(DaoTeste, mesmaEntidadeGravaAMesmaLinhaPorTodoCaminhoDeInsercao) {
    // Each default differs from NULL; impressao's "0" would mean "print now".
    conn().executar(QStringLiteral(
        "create table item_nulo (id serial primary key, nome varchar(20), codgrupo int references grupo_t default 1,"
        " quantidade int default 7, validade date default current_date, momento timestamp default now(),"
        " cancelado boolean default true, impressao varchar(1) default '0', desconto numeric(10,2) default 5)"));
    auto novo = [](const QString& nome) {
        auto e = std::make_unique<TItemNulo>();
        e->Nome = nome; // every other property says "no value"
        return e;
    };
    TqvDAO<TItemNulo> d(conn());
    ListaEntidades<TItemNulo> um;
    um.push_back(novo("insert"));
    // A list of one, a list of three, InsertOrUpdate and InsertSemPkERetorno together make the six
    // rows checked below.
    d.Insert(true, um);
    ListaEntidades<TItemNulo> varios;
    for (int i = 0; i < 3; ++i)
        varios.push_back(novo(QStringLiteral("lista %1").arg(i)));
    d.Insert(true, varios);
    auto e = novo("insertOrUpdate");
    d.InsertOrUpdate(*e);
    EXPECT_GT(e->Id, 0);
    d.InsertSemPkERetorno(*novo("semPk"));

    // As row text, NULL prints as nothing and empty text prints as "", so seven NULLs give exactly
    // six commas, and an empty string in impressao would show up.
    auto linhas = conn().executar(QStringLiteral(
        "select nome, row(codgrupo, quantidade, validade, momento, cancelado, impressao, desconto)::text "
        "from item_nulo order by id"));
    ASSERT_EQ(linhas.linhas(), 6);
    for (int i = 0; i < linhas.linhas(); ++i)
        EXPECT_EQ(linhas.valor(i, 1).toString(), QStringLiteral("(,,,,,,)")) << qPrintable(linhas.valor(i, 0).toString());
    // The key is the exception to the NULL rule: Id 0 has to be left to the sequence in every
    // path, giving six different ids.
    EXPECT_EQ(conn().executar(QStringLiteral("select count(distinct id) from item_nulo")).unicoValor().toInt(), 6);
}

// A select may skip a condition it cannot place, but a write that skipped one would reach more
// rows than the caller meant, so it must raise before any statement runs.
TEST_F(DaoTeste, condicaoEmColunaIgnoradaNoUpdateOuDeleteLevantaENaoTocaLinha) {
    sete();
    TqvDAO<TProdutoEmpresa> d(conn());
    // Meant for company 3 and group 1: without the company term it would hit all of group 1.
    const std::vector<TCampoValor> onde{TCampoValor::NewInteger("empresa_id", 3, TCVWhere::twIgual),
                                        TCampoValor::NewInteger("codgrupo", 1, TCVWhere::twIgual)};
    EXPECT_THROW(d.Delete(onde), ErroOrm);
    EXPECT_THROW(d.Update({TCampoValor::NewFloat("preco", 0, TCVWhere::twIgual)}, onde), ErroOrm);
    EXPECT_EQ(total(), 7);
    // The prices are 1 to 7, so a single row at 0 would mean the refused update had run.
    EXPECT_EQ(dao()->AddWhere("preco", 0.0).Count(), 0);
    // The same delete on declared columns only goes through.
    d.Delete({TCampoValor::NewInteger("codgrupo", 1, TCVWhere::twIgual)});
    // A, C, E and G are gone; B, D and F remain.
    EXPECT_EQ(total(), 3);
}

// A later connection could be created at the same address, and a pool entry that outlived this one
// would then be handed out for it.
TEST_F(DaoTeste, conexaoLiberadaSaiDoPool) {
    sete();
    auto outra = banco().novaConexao();
    // Kept only as a lookup key; the test does not dereference it after the connection is gone.
    bd::Conexao* endereco = outra.get();
    QString sql;
    {
        // The object refers to the connection, so the inner block ends its life before the
        // connection is freed.
        TqvDAO<TProdutoT> d(*outra);
        sql = d.Nucleo().MontarSQL();
        d.Find();
    }
    // Must hold first, or the check after the reset would pass without an entry ever having
    // existed.
    ASSERT_TRUE(TqvPoolQuery::instancia().temEntrada(endereco, sql));
    outra.reset(); // freed by its owner, who never called LiberarConexao
    EXPECT_FALSE(TqvPoolQuery::instancia().temEntrada(endereco, sql));
}

// PostgreSQL accepts at most 65535 bound parameters in one statement, so a list this long has to
// be split, and one transaction must span the pieces.
TEST_F(DaoTeste, insertDeListaGrandeVinculadoEmLotesEAtomico) {
    ListaEntidades<TProdutoT> lista;
    for (int i = 0; i < 11000; ++i) { // 66000 values: two batches
        auto p = std::make_unique<TProdutoT>();
        p->Descricao = QStringLiteral("O'Brien \\ %1").arg(i);
        p->Preco = i;
        p->Codgrupo = 1 + i % 2;
        lista.push_back(std::move(p));
    }
    lista.back()->Codgrupo = 999; // violates the foreign key in the second batch
    auto d = dao();
    // A plain try is used because the error's type, message and command are all checked; FAIL
    // catches the case where nothing is thrown.
    try {
        d->Insert(true, lista);
        FAIL() << "a falha deveria passar ao chamador";
    } catch (const bd::ErroBD& e) {
        EXPECT_EQ(e.tipo(), bd::TipoErroBD::ViolacaoRestricao);
        // The message gains the entity and method as prefix, while the type and the command of the
        // original error are kept.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TProdutoT.Insert: "))) << qPrintable(e.mensagem());
        EXPECT_TRUE(e.comando().startsWith(QStringLiteral("INSERT INTO produto_t"))) << qPrintable(e.comando().left(80));
    }
    EXPECT_EQ(total(), 0); // the first batch was rolled back too

    // 2 is what the loop gave the last row (1 + 10999 % 2), so the same list is now valid and goes
    // through the same object again.
    lista.back()->Codgrupo = 2;
    d->Insert(true, lista);
    EXPECT_EQ(total(), 11000);
    // Each price equals its index, so preco = 7 selects a single row.
    EXPECT_EQ(conn().executar(QStringLiteral("select descricao from produto_t where preco = 7")).unicoValor().toString(),
              QStringLiteral("O'Brien \\ 7")); // bound: quotes and backslashes intact

    ListaEntidades<TProdutoT> vazia;
    // An empty list is accepted and adds nothing; an INSERT with no rows would not be valid SQL.
    d->Insert(true, vazia);
    EXPECT_EQ(total(), 11000);
}

// The seven rows shrink and change step by step, so each count depends on the steps before it.
TEST_F(DaoTeste, atualizarExcluirEComandoProprio) {
    sete();
    auto d = dao();
    TProdutoT b;
    b.Codproduto = 2;
    b.Descricao = QStringLiteral("B2");
    b.Preco = 20;
    // The entity also carries a new Descricao, which must not reach the table because only preco
    // is named.
    d->Update(QStringList{"preco"}, b);
    auto lido = d->AddWhere("codproduto", 2).Find().First();
    EXPECT_DOUBLE_EQ(lido->Preco, 20);
    EXPECT_EQ(lido->Descricao, QStringLiteral("B")); // only the named column

    // The first list holds the values to set, the second the condition. Group 2 has B, D and F,
    // hence three rows named "par".
    d->Update({TCampoValor::NewString("descricao", "par", TCVWhere::twIgual)},
              {TCampoValor::NewInteger("codgrupo", 2, TCVWhere::twIgual)});
    EXPECT_EQ(dao()->AddWhere("descricao", "par").Count(), 3);

    d->Delete("codproduto", 1);
    // 7 - 1 (A) - 3 (the "par" rows) leaves C, E and G.
    d->Delete({TCampoValor::NewString("descricao", "par", TCVWhere::twIgual)});
    EXPECT_EQ(total(), 3);
    d->ExecuteQuery(QStringLiteral("update produto_t set preco = 0"));
    EXPECT_EQ(dao()->AddWhere("preco", 0.0).Count(), 3);

    // An update without a usable condition would change the whole table, so both an empty list and
    // a term naming no property raise. In a Find such a term is just skipped.
    EXPECT_THROW(d->Update({TCampoValor::NewFloat("preco", 1, TCVWhere::twIgual)}, {}), ErroOrm);
    EXPECT_THROW(d->Update({TCampoValor::NewFloat("preco", 1, TCVWhere::twIgual)},
                           {TCampoValor::NewInteger("naoexiste", 1, TCVWhere::twIgual)}),
                 ErroOrm);
    // Both refused updates would have set the price to 1; three rows still at 0 show that neither
    // ran.
    EXPECT_EQ(dao()->AddWhere("preco", 0.0).Count(), 3);
}

// The entity's key 0 must not be written: the column default supplies the key, and the caller has
// to query the row to learn it.
TEST_F(DaoTeste, insertSemPkERetornoUsaODefaultDaChave) {
    auto d = dao();
    TProdutoT p;
    p.Codproduto = 0;
    p.Descricao = QStringLiteral("Sem chave");
    d->InsertSemPkERetorno(p);
    EXPECT_EQ(p.Codproduto, 0); // not reloaded
    EXPECT_EQ(d->AddWhere("descricao", "Sem chave").Find().First()->Codproduto, 1);
}

TEST_F(DaoTeste, errosNomeiamEntidadeEComando) {
    TqvDAO<TProdutoErrado> errado(conn());
    try {
        errado.Find();
        FAIL();
    } catch (const bd::ErroBD& e) {
        // PostgreSQL puts an undefined column in the same error class as syntax errors, hence this
        // type.
        EXPECT_EQ(e.tipo(), bd::TipoErroBD::Sintaxe);
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TProdutoErrado.Find: "))) << qPrintable(e.mensagem());
        EXPECT_TRUE(e.comando().contains(QStringLiteral("p.sabor"))) << qPrintable(e.comando());
    }
    TqvDAO<TProdutoSemChave> semChave(conn());
    TProdutoSemChave s;
    try {
        // Fails for lack of a key, with the layer's own ErroOrm and not a database error; the
        // message names the entity so that the missing declaration can be found.
        semChave.Update(s);
        FAIL();
    } catch (const ErroOrm& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("TProdutoSemChave"))) << qPrintable(e.mensagem());
    }
    EXPECT_THROW(semChave.InsertOrUpdate(s), ErroOrm);
    // The object stays usable after a failure.
    TqvDAO<TProdutoT> d(conn());
    // Unlike a filter term, an order on an unknown property raises. The failed call leaves nothing
    // behind that would break the Count below.
    EXPECT_THROW(d.Order("naoexiste"), ErroOrm);
    EXPECT_EQ(d.Count(), 0);
}

// Naming the entity keeps what the layer knew: a server that stopped
// answering is said as such to the operator, not as any lost connection.
TEST_F(DaoTeste, erroDeServidorTravadoNomeiaAEntidadeEGuardaACausa) {
    // The connection runs through a proxy that can stop passing traffic. The proxy is declared
    // first, so it is destroyed last, after the object and the connection that use it.
    teste::ProxyBanco proxy(banco().parametros());
    bd::Conexao c(proxy.parametros());
    TqvDAO<TProdutoT> d(c);
    // Shows that the path through the proxy works before it is hung, so the later failure comes
    // from the hang.
    EXPECT_EQ(d.Count(), 0);
    proxy.travar();
    try {
        d.Find();
        FAIL() << "a read from a hung server must end";
    } catch (const bd::ErroBD& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TProdutoT.Find: "))) << qPrintable(e.mensagem());
        // The prefix is added without losing the cause: semResposta survives the renaming, and the
        // operator's text depends on it.
        EXPECT_TRUE(e.semResposta()) << qPrintable(e.textoCompleto());
        EXPECT_EQ(e.paraOperador(), QString::fromUtf8(bd::MensagemSemResposta));
    }
    proxy.soltar();
    // The same object answers again once the proxy lets traffic through.
    EXPECT_EQ(d.Count(), 0);
}

// A client asks for changes page by page, numbered from 1, and keeps the newest date as the
// starting point for its next round.
TEST_F(DaoTeste, feedDeAlteracoesEmPaginasDe300) {
    // Row i is stamped i seconds after 10:00:00, so row 600 falls on 10:10:00 and row 601 on
    // 10:10:01. 601 rows are two full pages and one row more.
    conn().executar(QStringLiteral(
        "insert into produto_t (descricao, updated_at) select 'p' || i, timestamp '2024-03-01 10:00:00' + i * "
        "interval '1 second' from generate_series(1, 601) i"));
    auto d = dao();
    TAtualizacaoApp<TProdutoT> att;
    att.Pagina = 1;
    d->FindUpdate(att);
    EXPECT_EQ(att.QtdRegistros, 601);
    EXPECT_EQ(att.QtdPagina, 3);
    EXPECT_EQ(att.Dados.size(), 300u);
    EXPECT_EQ(att.Dados[0]->Codproduto, 1);
    const QDateTime maior(QDate(2024, 3, 1), QTime(10, 10, 1));
    EXPECT_EQ(att.MaxDate, maior);
    // No start date was sent, so the call fills it with the newest date in the feed.
    EXPECT_EQ(att.DataInicio, maior);

    TAtualizacaoApp<TProdutoT> p2;
    p2.Pagina = 2;
    d->FindUpdate(p2);
    EXPECT_EQ(p2.Dados.size(), 300u);
    EXPECT_EQ(p2.Dados[0]->Codproduto, 301);
    TAtualizacaoApp<TProdutoT> p3;
    p3.Pagina = 3;
    // A deliberately wrong page count: page 3 does not recompute it, whereas page 1 sets it from
    // the total.
    p3.QtdPagina = 7;
    d->FindUpdate(p3);
    EXPECT_EQ(p3.Dados.size(), 1u);
    EXPECT_EQ(p3.QtdPagina, 7); // left as sent

    TAtualizacaoApp<TProdutoT> novos;
    novos.Pagina = 1;
    // The start date is exclusive: row 600 lies exactly on 10:10:00 and is left out, so only row
    // 601 is new.
    novos.DataInicio = QDateTime(QDate(2024, 3, 1), QTime(10, 10, 0));
    d->FindUpdate(novos);
    EXPECT_EQ(novos.QtdRegistros, 1);
    EXPECT_EQ(novos.QtdPagina, 1);
    EXPECT_EQ(novos.Dados.size(), 1u);

    TAtualizacaoApp<TProdutoT> nenhum;
    nenhum.Pagina = 1;
    // Starting at the newest date finds nothing, yet MaxDate still holds that date, so a client
    // that stores it keeps its place.
    nenhum.DataInicio = maior;
    d->FindUpdate(nenhum);
    EXPECT_EQ(nenhum.QtdRegistros, 0);
    EXPECT_EQ(nenhum.QtdPagina, 0);
    EXPECT_TRUE(nenhum.Dados.empty());
    EXPECT_EQ(nenhum.MaxDate, maior);

    EXPECT_EQ(d->UltimoUpdateData(), QStringLiteral("2024-03-01 10:10:01"));
    // UltimoUpdate carries the same text in compressed form.
    EXPECT_EQ(DescompactarTexto(d->UltimoUpdate()), QStringLiteral("2024-03-01 10:10:01"));
    // Also exclusive: row 599 is stamped 10:09:59, so only rows 600 and 601 count.
    EXPECT_EQ(d->AddWhereUpdateAt(QStringLiteral("2024-03-01 10:09:59")).Count(), 2);
    EXPECT_EQ(dao()->AddWhereUpdateAt(QStringLiteral("todos")).AddWhereUpdateAt(QStringLiteral("  ")).Count(), 601);

    // The request arrives as JSON under the key "atualizacao". The company comes from the second
    // argument, 3, and replaces the 9 in the text, so a request cannot choose its own company.
    const auto env = TAtualizacaoApp<TProdutoT>::Parse(
        {{QStringLiteral("atualizacao"), QStringLiteral(R"({"dataInicio":"2024-03-01 10:10:00","pagina":1,"empresa_id":9})")}},
        3);
    EXPECT_EQ(env->Empresa_id, 3);
    EXPECT_EQ(env->DataInicio, QDateTime(QDate(2024, 3, 1), QTime(10, 10, 0)));
    // Without the "atualizacao" key there is nothing to parse, and that is an error, not an empty
    // request.
    EXPECT_THROW(TAtualizacaoApp<TProdutoT>::Parse({}, 1), ErroOrm);
}

// With no rows there is no newest date; the answer is day zero of the TDateTime scale, so the
// caller still gets a date in the usual format.
TEST_F(DaoTeste, ultimoUpdateDeTabelaVaziaEADataZero) {
    EXPECT_EQ(dao()->UltimoUpdateData(), QStringLiteral("1899-12-30 00:00:00"));
}

TEST_F(DaoTeste, carregaDePlanilhaSemBanco) {
    teste::PastaTemporaria pasta;
    QFile f(pasta.arquivo(QStringLiteral("produtos.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Semicolons separate the cells and the decimal sign is a comma; the last row ends with an
    // empty group cell.
    f.write("Nome;Valor;Grupo\nCafé;4,50;1\nPão;0,75;\n");
    // Closing flushes the buffered text to disk, where LoadFromExcel opens the file by name.
    f.close();
    // Each pair gives the property's column first and the sheet's heading second. Headings match
    // regardless of case: "VALOR" finds "Valor".
    auto lista = dao()->LoadFromExcel(f.fileName(), {{"descricao", "nome"}, {"preco", "VALOR"}, {"codgrupo", "grupo"}});
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0]->Descricao, QStringLiteral("Café"));
    EXPECT_EQ(lista[0]->Codgrupo.Value(), 1);
    // An empty cell gives an NInteger without value, not 0.
    EXPECT_FALSE(lista[1]->Codgrupo.HasValue());
    // Loading only builds entities; storing them is a separate step for the caller.
    EXPECT_EQ(total(), 0);
}

} // namespace
