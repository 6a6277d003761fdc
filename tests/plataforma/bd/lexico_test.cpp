/*
 * Checks, without a database, the two text scanners of the layer: dividirScript, which cuts a
 * script into statements, and paraPosicional, which turns :name parameters into $n. Both must
 * recognise quoted strings, dollar-quoted bodies and comments, because a semicolon or colon inside
 * them is plain text. Each scanner has a table of cases and one parameterised test that runs once
 * per row.
 */
#include "plataforma/bd/parametros.h"
#include "plataforma/bd/script.h"

#include <gtest/gtest.h>

using namespace mesalto::bd;

namespace {

// The nome becomes part of the test's name, so it must be unique and hold only ASCII letters,
// digits or underscores.
struct CasoScript {
    const char* nome;
    const char* script;
    std::vector<const char*> comandos;
};

class DivisorDeScript : public ::testing::TestWithParam<CasoScript> {};

TEST_P(DivisorDeScript, separaSoNosPontoEVirgulaDeForaDeTrechosProtegidos) {
    const auto& c = GetParam();
    QStringList esperado;
    for (const char* s : c.comandos)
        esperado << QString::fromUtf8(s);
    EXPECT_EQ(dividirScript(QString::fromUtf8(c.script)), esperado);
}

// Separators are dropped and the pieces trimmed, so " ;; \n ; " yields no statement at all. A
// comment before a statement stays attached to it, while a script tail holding only a comment
// yields nothing. Block comments nest, and $1 does not open a dollar-quoted body.
INSTANTIATE_TEST_SUITE_P(
    Tabela, DivisorDeScript,
    ::testing::Values(
        CasoScript{"simples", "select 1; select 2;", {"select 1", "select 2"}},
        CasoScript{"semPontoFinal", "select 1;\n  select 2  ", {"select 1", "select 2"}},
        CasoScript{"dolarComPontoEVirgula",
                   "create function f() returns int as $$ begin; return 1; end $$ language plpgsql;"
                   "select 2",
                   {"create function f() returns int as $$ begin; return 1; end $$ language plpgsql",
                    "select 2"}},
        CasoScript{"dolarComEtiqueta",
                   "do $corpo$ begin perform 1; raise notice '$$;'; end $corpo$; select 3",
                   {"do $corpo$ begin perform 1; raise notice '$$;'; end $corpo$", "select 3"}},
        CasoScript{"aspasAninhadas", "insert into t values ('a;''b'';c'); select \"x;y\" from t",
                   {"insert into t values ('a;''b'';c')", "select \"x;y\" from t"}},
        CasoScript{"escapeE", "select E'it\\'s; here'; select 4",
                   {"select E'it\\'s; here'", "select 4"}},
        CasoScript{"comentarios",
                   "-- cabeçalho; nada\nselect 1; /* bloco; /* aninhado; */ ainda */ select 2;\n"
                   "-- só comentário;\n",
                   {"-- cabeçalho; nada\nselect 1", "/* bloco; /* aninhado; */ ainda */ select 2"}},
        CasoScript{"transacaoExplicita", "BEGIN; update t set a = 1; COMMIT;",
                   {"BEGIN", "update t set a = 1", "COMMIT"}},
        CasoScript{"vazio", " ;; \n ; ", {}},
        CasoScript{"dolarPosicionalNaoAbreCorpo", "select $1; select 2", {"select $1", "select 2"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The order of nomes is the numbering: the first name is $1, the second $2.
struct CasoParam {
    const char* sql;
    const char* posicional;
    std::vector<const char*> nomes;
};

class ParametrosNomeados : public ::testing::TestWithParam<CasoParam> {};

TEST_P(ParametrosNomeados, viramPosicionaisSoForaDeTextoECasts) {
    const auto r = paraPosicional(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(r.sql, QString::fromUtf8(GetParam().posicional));
    QStringList nomes;
    for (const char* n : GetParam().nomes)
        nomes << QString::fromUtf8(n);
    EXPECT_EQ(r.nomes, nomes);
}

// In the first row :a, :B, :a become $1, $2, $1 with the names a and b: a repeated name reuses its
// number and names are lowercased. The "::" of a cast and ":=" start no parameter, and the escaped
// quote in E'\':nao' does not end the string.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ParametrosNomeados,
    ::testing::Values(
        CasoParam{"select * from t where a = :a and b = :B or c = :a", "select * from t where a = $1 and b = $2 or c = $1", {"a", "b"}},
        CasoParam{"select ':x', \":y\" from t where d = :d::date", "select ':x', \":y\" from t where d = $1::date", {"d"}},
        CasoParam{"select 1::int, :v::text", "select 1::int, $1::text", {"v"}},
        CasoParam{"select $$ :nao $$, :sim -- :comentario\n", "select $$ :nao $$, $1 -- :comentario\n", {"sim"}},
        CasoParam{"x := :y", "x := $1", {"y"}},
        CasoParam{"select E'\\':nao', :p_0", "select E'\\':nao', $1", {"p_0"}}));

} // namespace
