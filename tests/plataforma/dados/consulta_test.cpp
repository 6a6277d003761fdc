/*
 * Runs the query dataset against a real PostgreSQL database: opening with typed fields, parameters
 * and extra conditions, and writing edits back one by one or as a cached batch. The tests share a
 * fixture that creates two small tables and three item rows, and expected counts and keys are
 * worked out from those rows. What a dataset shows is checked through its fields, while what
 * reached the tables is checked by separate statements on the same connection. The later tests
 * also cover which facts about a table are kept per connection, and datasets opened on slices of
 * one joint result.
 */
#include "plataforma/bd/script.h"
#include "plataforma/dados/consulta.h"

#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::dados;

namespace {

class ConsultaTeste : public teste::TesteComBanco {
protected:
    // The base class has to set up first, because conn() is used right after it. The tables go in
    // as one script and the rows as a separate statement.
    void SetUp() override {
        TesteComBanco::SetUp();
        bd::executarScript(conn(),
            "create table prova_item (codigo serial primary key, nome varchar(30) not null,"
            " qtd numeric(12,3) not null default 0 check (qtd >= 0), preco numeric(12,2),"
            " criado date, ativo boolean not null default true);"
            "create table prova_grupo (id integer primary key, descricao text);");
        // codigo is left out, so the sequence gives 1, 2 and 3 in this order. The quantities 10, 0
        // and 3 matter: Banana's 0 is what the filters on qtd drop, and its null criado and Café's
        // later position are relied on below, so changing a row changes many expected values.
        conn().executar(
            "insert into prova_item (nome, qtd, preco, criado) values"
            " ('Água', 10, 2.5, '2024-03-05'), ('Banana', 0, 1.99, null), ('Café', 3, 7, '2024-01-02')");
    }
    // Counts in the table itself, not in a dataset, so it shows what was really written. The
    // condition is pasted into the SQL as it stands, so it takes literal test text; by default it
    // counts the whole table.
    int contar(const QString& where = "true") {
        return conn().executar("select count(*) from prova_item where " + where).unicoValor().toInt();
    }
};

TEST_F(ConsultaTeste, AbreComParametrosTiposEOrigem) {
    Consulta q(conn());
    q.SetSQL("select i.codigo, i.nome, i.qtd, i.preco, i.criado, i.ativo, i.qtd * 2 as dobro"
             " from prova_item i where i.qtd >= :minimo order by i.codigo");
    // The name is matched without regard to case, since the SQL has :minimo. With 1, Água (10) and
    // Café (3) pass and Banana (0) does not, hence two records.
    q.ParamByName("MINIMO", 1);
    // A name the SQL does not have is refused at once, before Open.
    EXPECT_THROW(q.ParamByName("sumido", 1), ErroDados);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName("nome").AsString(), QString::fromUtf8("Água"));
    EXPECT_EQ(q.FieldByName("nome").ClassName(), "TStringField");
    EXPECT_EQ(q.FieldByName("nome").Size(), 30);
    EXPECT_EQ(q.FieldByName("codigo").ClassName(), "TIntegerField");
    EXPECT_EQ(q.FieldByName("qtd").ClassName(), "TFloatField");
    EXPECT_EQ(q.FieldByName("criado").ClassName(), "TDateField");
    EXPECT_EQ(q.FieldByName("ativo").ClassName(), "TBooleanField");
    EXPECT_EQ(q.FieldByName("nome").Origin(), "prova_item.nome");
    // A computed column comes from no table column, so its origin is empty; the plain columns
    // above it carry table and column.
    EXPECT_EQ(q.FieldByName("dobro").Origin(), "");
    EXPECT_TRUE(q.FieldByName("codigo").InKey());
    EXPECT_TRUE(q.FieldByName("nome").Required());
    EXPECT_FALSE(q.FieldByName("qtd").Required()); // has a default
    EXPECT_EQ(q.FieldByName("criado").AsDate(), QDate(2024, 3, 5));
    q.FieldByName("preco").SetDisplayFormat("#,##0.00");
    EXPECT_EQ(q.FieldByName("preco").DisplayText(), "2,50");
    EXPECT_EQ(q.FieldByName("ativo").DisplayText(), "Sim");
    q.FieldByName("ativo").SetDisplayValues(QString::fromUtf8("Ativo;Inativo"));

    // display settings survive a reopen with another parameter
    q.Close();
    // Lowering the limit to 0 lets Banana in, which proves the reopen ran the query again with the
    // new value rather than showing the old rows.
    q.ParamByName("minimo", 0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName("preco").DisplayFormat(), "#,##0.00");
    EXPECT_EQ(q.FieldByName("ativo").DisplayText(), "Ativo");
}

TEST_F(ConsultaTeste, CondicoesExtrasSaoParametrizadas) {
    Consulta q(conn());
    q.SetSQL("select codigo, nome, qtd from prova_item");
    // The quote would end the literal if the value were pasted into the SQL. Sent as a parameter
    // it is just text that no name contains, so the result is empty and the table still has its
    // three rows.
    q.AdicionarCondicao({"nome", OperadorCondicao::Contem, "a'; drop table prova_item; --"});
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_EQ(contar(), 3);
    q.Close();
    q.LimparCondicoes();
    q.AdicionarCondicao({"nome", OperadorCondicao::IgualSemCaixa, "banana"});
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    q.Close();
    q.LimparCondicoes();
    // Conditions add up with "and". Água and Café both pass qtd >= 3, so a percent sign taken as a
    // wildcard would give two records here instead of none.
    q.AdicionarCondicao({"qtd", OperadorCondicao::MaiorIgual, 3});
    q.AdicionarCondicao({"nome", OperadorCondicao::Contem, "%"}); // % is matched literally
    q.Open();
    EXPECT_EQ(q.RecordCount(), 0);
    // The conditions are kept apart from the statement: SQL() still returns the text that was set,
    // even after opening with them.
    EXPECT_EQ(q.SQL(), "select codigo, nome, qtd from prova_item");
    // A column name cannot travel as a parameter, so it is checked when the condition is added.
    EXPECT_THROW(q.AdicionarCondicao({"nome; drop", OperadorCondicao::Igual, 1}), ErroDados);
}

TEST_F(ConsultaTeste, EditaEGravaNaHoraERefreshMantemPosicao) {
    Consulta q(conn());
    q.SetSQL("select codigo, nome, qtd, ativo from prova_item order by codigo");
    q.Open();
    q.Locate("nome", "banana", LocSemCaixa);
    int codigo = int(q.FieldByName("codigo").AsInteger());
    q.Edit();
    // Text is converted with a decimal comma, so the row gets 4.5. Without cached updates the Post
    // below writes at once, which the count in the table confirms.
    q.FieldByName("qtd").SetValue("4,5");
    q.Post();
    EXPECT_EQ(contar(QString("qtd = 4.5 and codigo = %1").arg(codigo)), 1);

    // a post the database refuses: clear error, still editing, nothing written
    q.Edit();
    q.FieldByName("qtd").SetValue(-1);
    try {
        q.Post();
        FAIL();
    } catch (const ErroDados& e) {
        // 23514 is the SQLSTATE for a violated check constraint, here qtd >= 0.
        EXPECT_EQ(e.sqlstate(), "23514");
        // the operator's sentence; the constraint's name stays in the full text for the log
        EXPECT_EQ(e.mensagem(), QStringLiteral("O banco de dados recusou um valor: confira os dados informados."));
        EXPECT_TRUE(e.detalhe().contains("prova_item_qtd_check")) << e.detalhe().toStdString();
    }
    // A refused Post keeps both the edit state and the typed -1, so the operator can correct it.
    // Cancel then goes back to 4.5, the last value posted, not to the 0 first loaded.
    EXPECT_EQ(q.State(), EstadoConjunto::Edicao);
    EXPECT_DOUBLE_EQ(q.FieldByName("qtd").AsFloat(), -1);
    q.Cancel();
    EXPECT_DOUBLE_EQ(q.FieldByName("qtd").AsFloat(), 4.5);

    // Written past the dataset, so it shows up only after Refresh. In descending name order Zero
    // comes first and pushes Banana one position down; finding the same codigo afterwards shows
    // that Refresh goes back to the record, not to the row number.
    conn().executar("insert into prova_item (codigo, nome) values (0, 'Zero')");
    q.SetIndexFieldNames("nome DESC");
    q.Locate("codigo", codigo);
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName("codigo").AsInteger(), codigo);
    EXPECT_EQ(q.IndexFieldNames(), "nome DESC");
    q.First();
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Zero");

    q.Locate("nome", "Zero");
    q.Delete();
    EXPECT_EQ(contar("nome = 'Zero'"), 0);
}

TEST_F(ConsultaTeste, AppendAvaliaPadroesComSequencia) {
    Consulta q(conn());
    q.SetSQL("select codigo, nome, qtd, ativo from prova_item");
    q.Open();
    q.Append();
    // The default of codigo is evaluated at Append, so the new key is known before anything is
    // inserted. The fixture's rows used 1 to 3, so it must be above 3.
    ASSERT_FALSE(q.FieldByName("codigo").IsNull());
    qint64 novo = q.FieldByName("codigo").AsInteger();
    EXPECT_GT(novo, 3);
    EXPECT_TRUE(q.FieldByName("ativo").AsBoolean());
    EXPECT_DOUBLE_EQ(q.FieldByName("qtd").AsFloat(), 0);
    // NOT NULL without default: refused before reaching the database, naming it
    try {
        q.Post();
        FAIL();
    } catch (const ErroDados& e) {
        EXPECT_TRUE(e.mensagem().contains("'nome'"));
    }
    // The refused Post left the new record open, so filling in the missing name is enough to post
    // it again.
    q.FieldByName("nome").SetValue("Pão");
    q.Post();
    EXPECT_EQ(conn().executar("select nome from prova_item where codigo = :c", {{"c", novo}})
                  .unicoValor().toString(),
              QString::fromUtf8("Pão"));
    // The row is inserted with the key shown since Append; a second draw from the sequence would
    // make the two differ.
    EXPECT_EQ(q.FieldByName("codigo").AsInteger(), novo);
}

TEST_F(ConsultaTeste, ApplyUpdatesEmUmaTransacao) {
    Consulta q(conn());
    q.SetSQL("select codigo, nome, qtd from prova_item order by codigo");
    // From here Post and Delete only queue the change in the dataset until ApplyUpdates.
    q.SetCachedUpdates(true);
    q.Open();
    q.First();
    q.Edit();
    q.FieldByName("nome").SetValue("Água mineral");
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("nome").SetValue("Chá");
    q.Post();
    q.Append();
    q.FieldByName("nome").SetValue("Ruim");
    q.FieldByName("qtd").SetValue(-5); // violates the check: the whole batch fails
    q.Post();
    EXPECT_EQ(contar(), 3); // nothing written before ApplyUpdates

    // The edit, the deletion and the insertion of Chá are valid, but they are undone along with
    // Ruim. The changes stay pending for another try, and the depth of 0 shows that no transaction
    // is left open on the connection.
    EXPECT_THROW(q.ApplyUpdates(), ErroDados);
    EXPECT_EQ(contar(), 3);
    EXPECT_EQ(contar(QString::fromUtf8("nome = 'Água'")), 1);
    EXPECT_EQ(contar("nome = 'Banana'"), 1);
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_EQ(conn().profundidadeTransacao(), 0);

    ASSERT_TRUE(q.Locate("nome", "Ruim"));
    q.Edit();
    q.FieldByName("qtd").SetValue(5);
    q.Post();
    // With Ruim corrected the same batch goes through: three rows, less Banana, plus Chá and Ruim,
    // make four.
    q.ApplyUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(contar(), 4);
    EXPECT_EQ(contar(QString::fromUtf8("nome = 'Água mineral'")), 1);
    EXPECT_EQ(contar("nome = 'Banana'"), 0);
    EXPECT_EQ(contar(QString::fromUtf8("nome in ('Chá', 'Ruim')")), 2);
}

TEST_F(ConsultaTeste, RegistroAlteradoPorOutroTerminalNaoEhSobrescritoCalado) {
    Consulta q(conn());
    q.SetSQL("select codigo, nome from prova_item order by codigo");
    q.Open();
    q.First();
    // Plays the other terminal: the row disappears from the table while the dataset still shows
    // it. The Post must fail instead of passing as a write that changed no row.
    conn().executar("delete from prova_item where nome = :n", {{"n", QString::fromUtf8("Água")}});
    q.Edit();
    q.FieldByName("nome").SetValue("Outro");
    EXPECT_THROW(q.Post(), ErroDados);
    EXPECT_EQ(q.State(), EstadoConjunto::Edicao);
    q.Cancel();

    Consulta semChave(conn());
    // The table has a primary key, but the query does not select it, so there is nothing to tell
    // which row to update and Post throws.
    semChave.SetSQL("select descricao from prova_grupo");
    conn().executar("insert into prova_grupo values (1, 'x')");
    semChave.Open();
    semChave.Edit();
    semChave.FieldByName("descricao").SetValue("y");
    EXPECT_THROW(semChave.Post(), ErroDados);
}

} // namespace

namespace {

TEST_F(ConsultaTeste, ResultadoDoRegistroSoEnquantoOServidorMandou) {
    Consulta q(conn());
    q.SetCachedUpdates(true);
    EXPECT_EQ(q.Resultado(), nullptr);
    // -1 means that the current record has no row in the server's result; callers must test for it
    // before reading Resultado() with this index.
    EXPECT_EQ(q.LinhaDoResultado(), -1);
    q.SetSQL("select codigo, nome, qtd from prova_item order by codigo");
    q.Open();
    ASSERT_NE(q.Resultado(), nullptr);
    q.Last();
    EXPECT_EQ(q.LinhaDoResultado(), 2);
    EXPECT_EQ(q.Resultado()->texto(q.LinhaDoResultado(), 1), QString::fromUtf8("Café"));
    // rows read lazily give the same typed values as always
    EXPECT_EQ(q.FieldByName("qtd").AsFloat(), 3.0);
    q.First();
    q.Edit();
    EXPECT_EQ(q.LinhaDoResultado(), -1); // editing
    q.FieldByName("nome").SetValue("Agua");
    q.Post();
    EXPECT_EQ(q.LinhaDoResultado(), -1); // posted: the result no longer holds this record
    q.Next();
    // An edited neighbour does not shift the numbering: Banana keeps index 1 of the result.
    EXPECT_EQ(q.LinhaDoResultado(), 1);
    q.Append();
    EXPECT_EQ(q.LinhaDoResultado(), -1);
    q.Cancel();
    q.SetIndexFieldNames("nome DESC"); // sorting reads every row
    q.First();
    EXPECT_EQ(q.FieldByName("nome").AsString(), QString::fromUtf8("Café"));
    // The index is the row in the server's order, not the position on screen: Café is now the
    // first record but still row 2 of the result.
    EXPECT_EQ(q.LinhaDoResultado(), 2);
    q.Close();
    EXPECT_EQ(q.LinhaDoResultado(), -1);
}

TEST_F(ConsultaTeste, ParametrosLimposExecSQLESemPadroesDoBanco) {
    Consulta q(conn());
    q.SetSQL("update prova_item set qtd = qtd + 1 where qtd >= :minimo and nome <> :nome");
    q.ParamByName("minimo", 1);
    q.ParamByName("nome", "x");
    // Returns the number of rows changed: Água and Café have at least 1 and neither is named x.
    EXPECT_EQ(q.ExecSQL(), 2);
    EXPECT_FALSE(q.Active());
    q.LimparParametros();
    EXPECT_FALSE(q.ParamValue("minimo").isValid());
    EXPECT_EQ(q.ParamNames(), QStringList({"minimo", "nome"})); // the names stay
    EXPECT_EQ(q.ExecSQL(), 0); // NULL matches nothing
    q.SetSQL("insert into prova_item (nome) values ('y') returning nothing_here");
    EXPECT_THROW(q.ExecSQL(), ErroDados);

    // A statement without columns opens empty.
    q.SetSQL("insert into prova_item (nome) values ('Uva')");
    // Open runs the insert itself, as the count below shows.
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldCount(), 0);
    EXPECT_EQ(contar("nome = 'Uva'"), 1);

    // Without the table's defaults the server fills them at the insert, and
    // the sequence is not touched before.
    const qlonglong antes = conn().executar("select last_value from prova_item_codigo_seq").unicoValor().toLongLong();
    q.SetSQL("select codigo, nome, qtd, ativo from prova_item where false");
    q.SetPadroesDoBanco(false);
    q.Open();
    q.Append();
    EXPECT_TRUE(q.FieldByName("codigo").IsNull());
    EXPECT_TRUE(q.FieldByName("ativo").IsNull());
    EXPECT_EQ(conn().executar("select last_value from prova_item_codigo_seq").unicoValor().toLongLong(), antes);
    q.FieldByName("nome").SetValue("Kiwi");
    q.Post();
    // The values the server filled in are read back into the record after Post. Append took
    // nothing from the sequence, so the insert gets the very next number.
    EXPECT_EQ(q.FieldByName("codigo").AsInteger(), antes + 1);
    EXPECT_TRUE(q.FieldByName("ativo").AsBoolean());
}

// An insert has to tell a field set to null from one never touched: the first is written as null,
// the second is left to the table's default. Both columns get defaults here so that the two cases
// end in different values.
TEST_F(ConsultaTeste, NuloDadoNaInsercaoEGravadoNuloONaoDadoFicaComOPadrao) {
    conn().executar("alter table prova_item alter column preco set default 9.99, alter column criado set default current_date");
    Consulta q(conn());
    q.SetSQL("select codigo, nome, preco, criado from prova_item where false");
    q.SetPadroesDoBanco(false);
    q.SetCachedUpdates(true);
    q.Open();
    q.Append();
    q.FieldByName("nome").SetValue("Nulo dado");
    q.FieldByName("preco").SetValue(QVariant()); // said: no price
    q.Post();
    q.Append();
    q.FieldByName("nome").SetValue("Nulo depois");
    q.FieldByName("criado").SetValue(QDate(2024, 1, 1));
    q.Post();
    q.Edit(); // still pending: a value taken back before it is written
    // The date was given and then taken back while the insert was still queued. That still counts
    // as given, so null is written and not current_date.
    q.FieldByName("criado").SetValue(QVariant());
    q.Post();
    q.ApplyUpdates();
    auto r = conn().executar("select preco is null, criado is null from prova_item where nome = 'Nulo dado'");
    EXPECT_TRUE(r.valor(0, 0).toBool());
    EXPECT_FALSE(r.valor(0, 1).toBool()); // never given: the table's default
    r = conn().executar("select preco, criado is null from prova_item where nome = 'Nulo depois'");
    EXPECT_DOUBLE_EQ(r.valor(0, 0).toDouble(), 9.99);
    EXPECT_TRUE(r.valor(0, 1).toBool());
}

// What a table is in the catalog is read once per connection, not once per
// dataset; a column added since is read again, and a script forgets it all.
TEST_F(ConsultaTeste, FatosDoCatalogoUmaVezPorConexao) {
    // Measures the commands one Open sends on the shared connection, by the difference of its
    // counter.
    const auto comandosAoAbrir = [&](Consulta& q) {
        const qint64 antes = conn().contadorComandos();
        q.Open();
        return conn().contadorComandos() - antes;
    };
    Consulta a(conn());
    a.SetSQL("select codigo, nome, qtd from prova_item order by codigo");
    EXPECT_EQ(comandosAoAbrir(a), 2); // the rows, the catalog
    Consulta b(conn());
    b.SetSQL("select codigo, nome, qtd from prova_item where qtd > 0 order by codigo");
    EXPECT_EQ(comandosAoAbrir(b), 1);
    // the facts b got from the connection are whole: key, origin, writes
    EXPECT_TRUE(b.FieldByName("codigo").InKey());
    EXPECT_TRUE(b.FieldByName("nome").Required());
    EXPECT_EQ(b.FieldByName("qtd").Origin(), "prova_item.qtd");
    b.First();
    b.Edit();
    b.FieldByName("nome").SetValue("Agua");
    b.Post();
    EXPECT_EQ(contar("nome = 'Agua'"), 1);

    // This goes through plain executar, and the facts already held do not have obs; meeting an
    // unknown column is what makes the next Open read the catalog again.
    conn().executar("alter table prova_item add column obs text not null default ''");
    Consulta c(conn());
    c.SetSQL("select codigo, obs from prova_item");
    EXPECT_EQ(comandosAoAbrir(c), 2);
    EXPECT_EQ(c.FieldByName("obs").Origin(), "prova_item.obs");

    // Dropping a default leaves the column list as it was, so no unknown column would reveal the
    // change. It is run as a script because that discards the stored facts; otherwise obs would
    // still pass as having a default.
    bd::executarScript(conn(), "alter table prova_item alter column obs drop default");
    Consulta d(conn());
    d.SetSQL("select codigo, obs from prova_item");
    EXPECT_EQ(comandosAoAbrir(d), 2);
    EXPECT_TRUE(d.FieldByName("obs").Required()); // no default any more

    // another connection reads its own
    auto outra = banco().novaConexao();
    Consulta e(*outra);
    e.SetSQL("select codigo from prova_item");
    const qint64 antes = outra->contadorComandos();
    e.Open();
    EXPECT_EQ(outra->contadorComandos() - antes, 2);
}

// One statement read for two datasets: each opens on its part of the result
// (columns and rows) as its own query would have opened, and writes as usual.
TEST_F(ConsultaTeste, AbreComORecorteDeUmaLeituraConjunta) {
    conn().executar("insert into prova_grupo (id, descricao) values (1, 'Bebidas')");
    // Columns 0 to 2 belong to the items, 3 is a filler that neither dataset takes, and 4 and 5
    // belong to the group. The join matches group 1 with Água alone, so the other rows have nulls
    // there.
    const bd::Resultado r = conn().executar(
        "select i.codigo, i.nome, i.preco, 1 as marca, g.id, g.descricao from prova_item i "
        "left join prova_grupo g on g.id = i.codigo order by i.codigo");
    Consulta itens(conn());
    itens.SetSQL("select codigo, nome, preco from prova_item order by codigo");
    // The arguments are first column, number of columns and the rows wanted: rows 0 and 2 are Água
    // and Café, and Banana is left out.
    itens.AbrirCom(r.recorte(0, 3, {0, 2}));
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(itens.FieldByName("nome").ClassName(), "TStringField");
    EXPECT_EQ(itens.FieldByName("nome").Size(), 30);
    EXPECT_EQ(itens.FieldByName("preco").ClassName(), "TFloatField");
    EXPECT_EQ(itens.FieldByName("nome").Origin(), "prova_item.nome");
    EXPECT_TRUE(itens.FieldByName("codigo").InKey());
    itens.Last();
    EXPECT_EQ(itens.FieldByName("nome").AsString(), QString::fromUtf8("Café"));
    EXPECT_DOUBLE_EQ(itens.FieldByName("preco").AsFloat(), 7.0);
    itens.Edit();
    itens.FieldByName("nome").SetValue("Cafe");
    itens.Post();
    EXPECT_EQ(contar("nome = 'Cafe'"), 1);

    Consulta grupo(conn());
    grupo.SetSQL("select id, descricao from prova_grupo");
    grupo.AbrirCom(r.recorte(4, 2, {0, 1}));
    ASSERT_EQ(grupo.RecordCount(), 2);
    EXPECT_EQ(grupo.FieldByName("descricao").AsString(), "Bebidas");
    grupo.Next();
    EXPECT_TRUE(grupo.FieldByName("id").IsNull()); // Banana has no group
    EXPECT_EQ(grupo.FieldByName("descricao").Origin(), "prova_grupo.descricao");

    // no rows: the fields still come
    Consulta vazio(conn());
    vazio.SetSQL("select id, descricao from prova_grupo");
    vazio.AbrirCom(r.recorte(4, 2, {}));
    EXPECT_TRUE(vazio.Active());
    EXPECT_EQ(vazio.FieldCount(), 2);
    EXPECT_TRUE(vazio.IsEmpty());
    // Refresh runs the dataset's own SQL
    itens.Refresh();
    EXPECT_EQ(itens.RecordCount(), 3);
    // The result has six columns and three rows. Three columns from 4 would need column 6, and row
    // 3 is one past the last, so both slices are refused.
    EXPECT_THROW(r.recorte(4, 3, {0}), bd::ErroBD);
    EXPECT_THROW(r.recorte(0, 1, {3}), bd::ErroBD);
}

} // namespace
