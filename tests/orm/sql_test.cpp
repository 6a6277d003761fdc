// Statement texts of the SQL builder in both dialects, and the SQL values of
// an entity (literals, parameters, NULL rules).

#include "orm/sql.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// One line per property; Campo takes the PostgreSQL column, the MySQL column and the table alias.
// The column names differ on purpose for Nome and Codgrupo, so a mix-up of dialects shows in the
// text. Grupo comes from the join and has no MySQL column.
#define TITEMSQL_PROPRIEDADES(P)                                                      \
    P(int, Id, Campo("id", "id", "i"), PKPg, PKMy, AutoIncPG, AutoIncMy)              \
    P(QString, Nome, Campo("nome", "nome_item", "i"), FormatField(10, 0))             \
    P(double, Preco, Campo("preco", "preco", "i"), FormatField(10, 2))                \
    P(int, Codgrupo, Campo("codgrupo", "grupo_id", "i"), FKPg, FKMy)                  \
    P(QString, Grupo, Campo("nome", "", "g"), AliasCampo("grupo"), CampoJoinPg, IgnoreMy)

// The table is declared as "Item" and the join partly in capitals, while the expected statements
// have both in lower case: the builder lowers them.
class TItemSql : public TqvEntidade {
    QV_ENTIDADE(TItemSql, TITEMSQL_PROPRIEDADES, Tabela("Item", "itens", "i"),
                RelacionamentoPg("LEFT JOIN grupo g ON g.codgrupo = i.codgrupo"))
};

// No property is marked as a key, which makes this the case for statements whose condition has
// nothing to compare.
#define TSEMCHAVE_PROPRIEDADES(P) P(QString, Texto, Campo("texto", "texto", "s"))
class TSemChaveSql : public TqvEntidade {
    QV_ENTIDADE(TSemChaveSql, TSEMCHAVE_PROPRIEDADES, Tabela("semchave", "semchave", "s"))
};

// The name is longer than its limit of 10 and contains a quote, so one value exercises both
// cutting and escaping. Codgrupo is left unset, which as a foreign key must come out as null.
TItemSql item() {
    TItemSql e;
    e.Id = 5;
    e.Nome = QStringLiteral("O'Brien e cia");
    e.Preco = 1.5;
    return e;
}

// nome is printed when a comparison fails; without it a mismatch in the long table could not be
// placed.
struct Caso {
    const char* nome;
    QString obtido;
    QString esperado;
};

TEST(TqvSQL, textosDosComandosNosDoisDialetos) {
    // The constructor argument picks the dialect: true for PostgreSQL, false for MySQL.
    TqvSQL<TItemSql> pg(true), my(false);
    const TItemSql e = item();
    // Differs from e in key and group, so list inserts show a null and a real foreign key side by
    // side.
    TItemSql e2 = item();
    e2.Id = 6;
    e2.Codgrupo = 3;
    // The comparison is exact, so the double blank before FROM and the blank at the end are part
    // of the expected text.
    const QString selPg = QStringLiteral(
        "SELECT i.id, i.nome, i.preco, i.codgrupo, g.nome as grupo  FROM item i left join grupo g on g.codgrupo = "
        "i.codgrupo ");
    // MySQL has neither the join nor the joined column, and its text ends without the trailing
    // blank.
    const QString selMy = QStringLiteral("SELECT i.id, i.nome_item, i.preco, i.grupo_id  FROM itens i");
    // Starts the builder on an empty string. Cases that set s to "x" first tell methods that
    // replace the text, such as Select, from those that append, such as SelectPaginado and
    // UltimoUpdate.
    auto texto = [](auto f) {
        QString s;
        f(s);
        return s;
    };
    // Keeps the text and drops the parameter list, so these cases check markers and numbering but
    // not the bound values.
    auto comParams = [](auto f) {
        QString s;
        ListaParametros ps;
        f(s, ps);
        return s;
    };
    // Pages hold 300 rows and count from 1: page 3 skips (3 - 1) * 300 = 600. PostgreSQL text
    // keeps the sum unevaluated, MySQL text has the result. In inserts, true leaves out the
    // auto-increment key, and the MySQL upsert then uses LAST_INSERT_ID(id) so that the key of an
    // existing row is still reported.
    const std::vector<Caso> casos = {
        {"Select pg", texto([&](QString& s) { pg.Select(s); }), selPg},
        {"Select my", texto([&](QString& s) { my.Select(s); }), selMy},
        {"Select de nomes", texto([&](QString& s) { pg.Select({"PRECO", "naoexiste", "grupo"}, s); }),
         QStringLiteral("SELECT i.preco, g.nome as grupo  FROM item i left join grupo g on g.codgrupo = i.codgrupo ")},
        {"Select substitui", texto([&](QString& s) { s = "x"; my.Select(s); }), selMy},
        {"SelectItem literal", texto([&](QString& s) { pg.SelectItem(e, s); }), selPg + " where i.id = 5  "},
        {"SelectItem parametros", comParams([&](QString& s, ListaParametros& p) { pg.SelectItem(e, s, p); }),
         selPg + " WHERE i.id = :p_0"},
        {"SelectAgrupado",
         texto([&](QString& s) {
             // The field without an aggregate goes to GROUP BY, the other is wrapped in sum. Names
             // are matched in any case, so "Preco" finds the preco column.
             pg.SelectAgrupado({TCampoAgrupado("codgrupo", TCAType::TCATNenhum),
                                TCampoAgrupado("Preco", TCAType::TCATSum)},
                               s);
         }),
         QStringLiteral("SELECT i.codgrupo as codgrupo, sum(i.preco) as preco  FROM item i left join grupo g on "
                        "g.codgrupo = i.codgrupo  GROUP BY i.codgrupo ")},
        {"SelectPaginado pg pagina 1", texto([&](QString& s) { pg.SelectPaginado(1, s); }),
         " " + selPg + " ORDER BY i.id    LIMIT 300 OFFSET( 1 - 1) * 300   "},
        {"SelectPaginado my pagina 3 acrescenta", texto([&](QString& s) { s = "x"; my.SelectPaginado(3, s); }),
         "x " + selMy + " ORDER BY i.id    LIMIT 300 OFFSET 600   "},
        {"Count", texto([&](QString& s) { pg.Count(s); }), " SELECT count(*) as qtd from item i"},
        {"MaxUpdate", texto([&](QString& s) { my.MaxUpdate(s); }), " SELECT max(updated_at) as max from itens i"},
        {"UltimoUpdate acrescenta", texto([&](QString& s) { s = "x"; pg.UltimoUpdate(s); }),
         "x SELECT max(updated_at) as updated_at FROM item i"},
        {"MontaTable", texto([&](QString& s) { pg.MontaTable(e, s); }),
         "SELECT id, nome, preco, codgrupo  from item WHERE id = 5 "},
        {"MontaTable parametros", comParams([&](QString& s, ListaParametros& p) { pg.MontaTable(e, s, &p); }),
         "SELECT id, nome, preco, codgrupo  from item WHERE id = :p_0 "},
        {"MontaVerificaExiste my", texto([&](QString& s) { my.MontaVerificaExiste(e, s); }),
         "SELECT i.id  from itens i WHERE i.id = 5 "},
        {"InsertItem pg sem autoincremento", texto([&](QString& s) { pg.InsertItem(true, e, s); }),
         "INSERT INTO item (nome, preco, codgrupo )  VALUES ('O''Brien e ', 1.50, null)"},
        {"InsertItem pg com chave", texto([&](QString& s) { pg.InsertItem(false, e, s); }),
         "INSERT INTO item (id, nome, preco, codgrupo )  VALUES (5, 'O''Brien e ', 1.50, null)"},
        {"InsertItem my upsert sem autoincremento", texto([&](QString& s) { my.InsertItem(true, e, s); }),
         "INSERT INTO itens (nome_item, preco, grupo_id )  VALUES ('O''Brien e ', 1.50, null)  ON DUPLICATE KEY "
         "UPDATE  id = LAST_INSERT_ID(id), nome_item = VALUES(nome_item), preco = VALUES(preco), grupo_id = "
         "VALUES(grupo_id) "},
        {"InsertItem my upsert com chave", texto([&](QString& s) { my.InsertItem(false, e, s); }),
         "INSERT INTO itens (id, nome_item, preco, grupo_id )  VALUES (5, 'O''Brien e ', 1.50, null)  ON DUPLICATE "
         "KEY UPDATE  id = VALUES(id), nome_item = VALUES(nome_item), preco = VALUES(preco), grupo_id = "
         "VALUES(grupo_id) "},
        {"InsertItem parametros", comParams([&](QString& s, ListaParametros& p) { pg.InsertItem(true, e, s, &p); }),
         "INSERT INTO item (nome, preco, codgrupo )  VALUES (:p_0, :p_1, :p_2)"},
        {"InsertList pg sem cauda", texto([&](QString& s) { pg.InsertList(true, {&e, &e2}, s); }),
         "INSERT INTO item (nome, preco, codgrupo )  VALUES ('O''Brien e ', 1.50, null), ('O''Brien e ', 1.50, 3) "},
        {"InsertList parametros",
         comParams([&](QString& s, ListaParametros& p) { pg.InsertList(true, {&e, &e2}, s, &p); }),
         "INSERT INTO item (nome, preco, codgrupo )  VALUES (:p_0, :p_1, :p_2), (:p_3, :p_4, :p_5) "},
        {"Update pg", texto([&](QString& s) { pg.Update(e, s); }),
         "UPDATE item SET nome = 'O''Brien e ', preco = 1.50, codgrupo = null  WHERE id = 5 "},
        {"Update my", texto([&](QString& s) { my.Update(e2, s); }),
         "UPDATE itens SET nome_item = 'O''Brien e ', preco = 1.50, grupo_id = 3  WHERE id = 6 "},
        {"Update de nomes parametros",
         comParams([&](QString& s, ListaParametros& p) { pg.Update(e, QStringList{"preco", "id", "x"}, s, &p); }),
         "UPDATE item SET preco = :p_0  WHERE id = :p_1 "},
        {"Update por termos",
         comParams([&](QString& s, ListaParametros& p) {
             // The first list becomes SET and the second WHERE. Numbering runs on from one to the
             // other: p_0 for the price, then p_1 and p_2 for the conditions.
             pg.Update({TCampoValor::NewFloat("preco", 2.5, TCVWhere::twIgual)},
                       {TCampoValor::NewInteger("id", 5, TCVWhere::twIgual),
                        TCampoValor::NewString("nome", "a", TCVWhere::twDiferente)},
                       s, &p);
         }),
         "UPDATE item SET preco = :p_0  WHERE id = :p_1 and nome <> :p_2 "},
        {"Delete por campo pg ignora empresa", texto([&](QString& s) { pg.Delete("ID", 7, 5, s); }),
         "DELETE FROM item WHERE id = 7"},
        {"Delete por campo my empresa 0", texto([&](QString& s) { my.Delete("id", 7, 0, s); }),
         "DELETE FROM itens WHERE id = 7"},
        {"Delete por campo my empresa 5", texto([&](QString& s) { my.Delete("id", 7, 5, s); }),
         "DELETE FROM itens WHERE id = 7 and empresa_id = 5"},
        {"Delete por termos my",
         comParams([&](QString& s, ListaParametros& p) {
             // The term is named codgrupo but must come out as the MySQL column grupo_id. The
             // company filter is added for MySQL when the number is not 0, and it stays a literal
             // even when the terms are parameters.
             my.Delete({TCampoValor::NewInteger("codgrupo", 2, TCVWhere::twIgual)}, 5, s, &p);
         }),
         "DELETE FROM itens WHERE grupo_id = :p_0  and empresa_id = 5"},
        {"Order", texto([&](QString& s) {
             // A field gets its table alias unless the third argument is false, as for preco.
             // NewRaw passes its text through, which allows expressions that are not columns.
             pg.Order({TCampoOrder("nome", TCOType::tcoDecrescente), TCampoOrder::New("preco", TCOType::tcoCrescente, false),
                       TCampoOrder::NewRaw("random()", TCOType::tcoCrescente)},
                      s);
         }),
         "i.nome desc, preco asc, random() asc "},
    };
    // Conversion to std::string makes gtest print readable text on failure, and the non-fatal
    // check lets the remaining cases run.
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido.toStdString(), c.esperado.toStdString()) << c.nome;
}

TEST(TqvSQL, semChaveOComandoTerminaEmWhereVazio) {
    TqvSQL<TSemChaveSql> pg(true);
    TSemChaveSql s;
    QString sql;
    // Without a key the WHERE is kept with nothing after it, so the server rejects the statement
    // instead of updating every row. The empty text is written as '' because the property has no
    // rule turning it into null.
    pg.Update(s, sql);
    EXPECT_EQ(sql, QStringLiteral("UPDATE semchave SET texto = ''  WHERE  "));
}

TEST(ValoresSql, literaisParametrosERegrasDeNulo) {
    const auto& m = TItemSql::qv_metadados();
    const TqvPropriedade& nome = *m.PropriedadePorNome("Nome");
    const TqvPropriedade& preco = *m.PropriedadePorNome("Preco");
    const TqvPropriedade& grupo = *m.PropriedadePorNome("Codgrupo");
    TItemSql e = item();
    e.Nome = QStringLiteral("a\\b'c");
    // Both special characters are doubled: the value a\b'c becomes a\\b''c between quotes.
    EXPECT_EQ(valores_sql::FormatarValor(nome, e, true, false), QStringLiteral("'a\\\\b''c'"));
    EXPECT_EQ(valores_sql::FormatarValor(preco, e, true, false), QStringLiteral("1.50"));
    // The last argument switches to a decimal comma for display; SQL literals need the point. The
    // two decimals come from FormatField(10, 2) in both forms.
    EXPECT_EQ(valores_sql::FormatarValor(preco, e, true, true), QStringLiteral("1,50"));
    EXPECT_EQ(valores_sql::GetValueFromName(m, e, QStringLiteral("PRECO")), QStringLiteral("1,50"));
    // An unknown property name gives an empty string rather than an error.
    EXPECT_EQ(valores_sql::GetValueFromName(m, e, QStringLiteral("nada")), QString());
    EXPECT_EQ(valores_sql::FormatarValor(grupo, e, true, false), QStringLiteral("null"));
    TFieldType t{};
    // The value is null because the foreign key is unset, yet the type is still reported, so a
    // null parameter can be bound as an integer.
    EXPECT_FALSE(valores_sql::ValorParaVariant(grupo, e, true, &t).isValid());
    EXPECT_EQ(t, TFieldType::ftInteger);
    e.Nome = QStringLiteral("ABCDEFGHIJKL'");
    // Parameters are cut to 10 characters as well, but get neither quotes nor doubling, since they
    // never become part of the statement text.
    EXPECT_EQ(valores_sql::ValorParaVariant(nome, e, true).toString(), QStringLiteral("ABCDEFGHIJ"));
    // In the literal the cut comes before the doubling: a quote or a
    // backslash at the size limit stays whole and the literal ends where it
    // should.
    e.Nome = QStringLiteral("123456789'; drop table item; --");
    // The cut leaves nine digits and the quote. Doubling that quote and adding the closing one
    // gives the three quotes at the end, and the rest of the input is gone.
    EXPECT_EQ(valores_sql::FormatarValor(nome, e, true, false), QStringLiteral("'123456789'''"));
    e.Nome = QStringLiteral("123456789\\x");
    // Here the tenth character is the backslash: the x is cut off and the backslash doubled, so it
    // cannot escape the closing quote.
    EXPECT_EQ(valores_sql::FormatarValor(nome, e, true, false), QStringLiteral("'123456789\\\\'"));
    e.Preco = 2.555;
    // The value is rounded to the declared two decimals, not cut: 2.555 becomes 2.56.
    EXPECT_DOUBLE_EQ(valores_sql::ValorParaVariant(preco, e, true).toDouble(), 2.56);

    // Two key conditions on one list keep numbering.
    ListaParametros ps;
    QString k1, k2;
    valores_sql::WhereChave(m, true, e, true, k1, &ps);
    valores_sql::WhereChave(m, true, e, true, k2, &ps);
    EXPECT_EQ(k1, QStringLiteral("i.id = :p_0 "));
    EXPECT_EQ(k2, QStringLiteral("i.id = :p_1 "));
    QString vazia;
    // No entities means no value groups; what is left is a single blank, not an empty pair of
    // parentheses.
    valores_sql::ValuesInsert(m, true, true, std::vector<const TqvEntidade*>{}, vazia);
    EXPECT_EQ(vazia, QStringLiteral(" "));
}

// Pairs up types with and without null rules. Ativo and Flag are both bool, but only Ativo turns
// false into null; Desconto does so for zero and Obs for empty text. The types starting with N can
// hold null themselves.
#define TDATAS_PROPRIEDADES(P)                                                        \
    P(int, Id, Campo("id", "id"), PKPg)                                                     \
    P(QDate, Dia, Campo("dia", "dia"))                                                       \
    P(QTime, Hora, Campo("hora", "hora"))                                                     \
    P(QDateTime, Momento, Campo("momento", "momento"))                                           \
    P(NInteger, Qtd, Campo("qtd", "qtd"))                                                    \
    P(NTime, HoraOpcional, Campo("horaopcional", "horaopcional"))                                     \
    P(bool, Ativo, Campo("ativo", "ativo"), BooleanFalseNull)                                  \
    P(bool, Flag, Campo("flag", "flag"))                                                      \
    P(double, Desconto, Campo("desconto", "desconto"), DoubleZeroNull)                            \
    P(QString, Obs, Campo("obs", "obs"), VazioNull)

class TDatasSql : public TqvEntidade {
    QV_ENTIDADE(TDatasSql, TDATAS_PROPRIEDADES, Tabela("datas", "datas", ""))
};

TEST(ValoresSql, zeroENuloMasMeiaNoiteFicaMeiaNoite) {
    TqvSQL<TDatasSql> pg(true), my(false);
    TDatasSql e;
    QString s;
    // A fresh entity shows the defaults: unset dates and times are null, Flag is written as
    // 'false' for want of a null rule, and the key appears as 0 because the first argument keeps
    // it in the column list.
    pg.InsertItem(false, e, s);
    EXPECT_EQ(s, QStringLiteral("INSERT INTO datas (id, dia, hora, momento, qtd, horaopcional, ativo, flag, desconto, obs )  "
                                "VALUES (0, null, null, null, null, null, null, 'false', null, null)"))
        << qPrintable(s);
    e.Dia = QDate(1899, 12, 30); // the old system's day zero
    // Midnight is a real time and must not be taken for an unset one, although it is the zero of
    // its type.
    e.Hora = QTime(0, 0);
    e.Momento = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 500));
    // Assigned explicitly, yet it still ends up as null: for this nullable integer zero counts as
    // no value. HoraOpcional below does not follow that rule.
    e.Qtd = 0;
    e.HoraOpcional = QTime(0, 0);
    e.Flag = true;
    e.Ativo = true;
    s.clear();
    my.InsertItem(false, e, s);
    // Only the start is compared, so the column updates of the upsert are left unchecked here.
    // MySQL booleans are written as 1, and the half second of Momento is dropped.
    EXPECT_TRUE(s.startsWith(QStringLiteral("INSERT INTO datas (id, dia, hora, momento, qtd, horaopcional, ativo, flag, desconto, obs )  "
                                "VALUES (0, null, '00:00:00', '2024-03-05 14:07:09', null, '00:00:00', 1, 1, null, null)  ON DUPLICATE KEY UPDATE  ")))
        << qPrintable(s);
    ListaParametros ps;
    s.clear();
    pg.InsertItem(false, e, s, &ps);
    // Null values take a parameter too, so there is one for each of the ten columns and the index
    // follows the declaration order: 1 is Dia, 3 is Momento, 5 is HoraOpcional. Fatal on failure
    // because the lines below index into the list.
    ASSERT_EQ(ps.size(), 10u);
    EXPECT_FALSE(ps[1].Valor.isValid());                        // day zero
    EXPECT_EQ(ps[2].Valor.toTime(), QTime(0, 0));               // midnight
    EXPECT_EQ(ps[3].Valor.toDateTime().time(), QTime(14, 7, 9)); // to the second
    EXPECT_FALSE(ps[4].Valor.isValid());                        // Nullable 0
    EXPECT_EQ(ps[5].Tipo, TFieldType::ftTime);
    EXPECT_EQ(ps[5].Valor.toTime(), QTime(0, 0));
}

} // namespace
