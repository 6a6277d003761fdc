/*
 * Checks how one term becomes SQL, either with its value written into the text or with a
 * placeholder whose value joins a ListaParametros. Passing a list to GetWhere or GetSetValues
 * selects the second form, and the other arguments give the dialect, the property and whether to
 * add the table alias. Both forms follow the same rules for nulls, cutting and rounding, so the
 * tests run terms through both. Placeholder numbers come from the size of the list, which ties
 * terms sharing one list to the order in which they are built.
 */
#include "entidades_teste.h"
#include "orm/termos.h"

#include <gtest/gtest.h>

using namespace mesalto::orm;
using namespace mesalto::orm::teste;

namespace {
// nome must be a declared property, because the lookup result is dereferenced at once.
const TqvPropriedade& prop(const TqvMetadados& m, const char* nome) {
    return *m.PropriedadePorNome(QString::fromLatin1(nome));
}

// One row of the comparison table: the expected text for each form and dialect. A null MySQL text
// means that it is assembled from kMyNum in the loop.
struct Comparacao {
    TCVWhere w;
    const char* pgParam;
    const char* myParam;
    const char* pgLiteral;
    const char* myLiteral;
    const char* valor; // value bound to :p_0 (nullptr: no parameter)
};

// The MySQL way to compare digits: six nested replaces strip point, hyphen, slash, space and both
// parentheses, turning "(11) 9-8" into "1198". Other characters, such as letters, stay, while the
// PostgreSQL pattern removes all that is not a digit. The column c.nome is part of the text, so it
// serves the Nome property alone.
const char* kMyNum = "replace(replace(replace(replace(replace(replace(c.nome, '.', ''), '-', ''), "
                     "'/', ''), ' ', ''), "
                     "'(', ''), ')', '')";
} // namespace

TEST(Termos, as_17_comparacoes_nas_duas_formas_e_dialetos) {
    const QString num = QString::fromLatin1(kMyNum);
    // The quote in O'Neil is there to show escaping: it is doubled in a literal and bound
    // unchanged as a parameter. The "All" forms put % on both sides, the "End" forms only after
    // the text, and twLikeSemAcento adds none, so there the caller supplies the pattern. MySQL
    // gets a plain like where PostgreSQL uses ilike and remove_acento. A single string is not a
    // list, so twIn and twNotIn behave as with an empty one.
    const std::vector<Comparacao> casos = {
        {TCVWhere::twIgual, "c.nome = :p_0", "c.nome = :p_0", "c.nome = 'O''Neil'",
         "c.nome = 'O''Neil'", "O'Neil"},
        {TCVWhere::twDiferente, "c.nome <> :p_0", "c.nome <> :p_0", "c.nome <> 'O''Neil'",
         "c.nome <> 'O''Neil'", "O'Neil"},
        {TCVWhere::twMenor, "c.nome < :p_0", "c.nome < :p_0", "c.nome < 'O''Neil'",
         "c.nome < 'O''Neil'", "O'Neil"},
        {TCVWhere::twMaior, "c.nome > :p_0", "c.nome > :p_0", "c.nome > 'O''Neil'",
         "c.nome > 'O''Neil'", "O'Neil"},
        {TCVWhere::twMenorIgual, "c.nome <= :p_0", "c.nome <= :p_0", "c.nome <= 'O''Neil'",
         "c.nome <= 'O''Neil'", "O'Neil"},
        {TCVWhere::twMaiorIgual, "c.nome >= :p_0", "c.nome >= :p_0", "c.nome >= 'O''Neil'",
         "c.nome >= 'O''Neil'", "O'Neil"},
        {TCVWhere::twLikeSemAcento, " remove_acento(c.nome) ilike remove_acento(:p_0) ",
         "c.nome like :p_0", " remove_acento(c.nome) ilike remove_acento('O''Neil') ",
         "c.nome like 'O''Neil'", "O'Neil"},
        {TCVWhere::twLikeAll, "c.nome ilike :p_0", "c.nome like :p_0", "c.nome ilike '%O''Neil%'",
         "c.nome like '%O''Neil%'", "%O'Neil%"},
        {TCVWhere::twLikeAllSemAcento, " remove_acento(c.nome) ilike remove_acento(:p_0)",
         "c.nome like :p_0", " remove_acento(c.nome) ilike remove_acento('%O''Neil%')",
         "c.nome like '%O''Neil%'", "%O'Neil%"},
        {TCVWhere::twLikeAllOnlyNumber, "regexp_replace(c.nome, '[^0-9]*', '','g') ilike :p_0",
         nullptr, "regexp_replace(c.nome, '[^0-9]*', '','g') ilike '%O''Neil%'", nullptr,
         "%O'Neil%"},
        {TCVWhere::twLikeEndOnlyNumber, "regexp_replace(c.nome, '[^0-9]*', '','g') ilike :p_0",
         nullptr, "regexp_replace(c.nome, '[^0-9]*', '','g') ilike 'O''Neil%'", nullptr, "O'Neil%"},
        {TCVWhere::twLikeEnd, "c.nome ilike :p_0", "c.nome like :p_0", "c.nome ilike 'O''Neil%'",
         "c.nome like 'O''Neil%'", "O'Neil%"},
        {TCVWhere::twIn, "1=0", "1=0", "1=0", "1=0", nullptr},
        {TCVWhere::twNotIn, "1=1", "1=1", "1=1", "1=1", nullptr},
        {TCVWhere::twNull, "c.nome is null", "c.nome is null", "c.nome is null", "c.nome is null",
         nullptr},
        {TCVWhere::twNotNull, "c.nome is not null", "c.nome is not null", "c.nome is not null",
         "c.nome is not null", nullptr},
        {TCVWhere::twIgualSemZeros, " trim(leading '0' from c.nome) = trim(leading '0' from :p_0) ",
         " trim(leading '0' from c.nome) = trim(leading '0' from :p_0) ",
         " trim(leading '0' from c.nome) = trim(leading '0' from 'O''Neil') ",
         " trim(leading '0' from c.nome) = trim(leading '0' from 'O''Neil') ", "O'Neil"},
    };
    // A new comparison needs its own row and a higher count here.
    ASSERT_EQ(casos.size(), 17u);
    const auto& nome = prop(TCliente::qv_metadados(), "Nome");
    for (const auto& c : casos) {
        const TCampoValor termo = TCampoValor::NewString("Nome", "O'Neil", c.w);
        for (bool pg : {true, false}) {
            // The trace adds the comparison and dialect to a failure message, since all rows share
            // the same checks.
            SCOPED_TRACE(testing::Message() << "comparação " << int(c.w) << (pg ? " pg" : " my"));
            // A new list for each round keeps the placeholder at p_0.
            ListaParametros params;
            const QString esperadoParam = (pg ? c.pgParam : c.myParam)
                                              ? QString::fromUtf8(pg ? c.pgParam : c.myParam)
                                              : num + " like :p_0";
            // The two digit comparisons differ only in the leading %, so the MySQL literal is
            // completed according to which of them the row tests.
            const QString esperadoLiteral =
                (pg ? c.pgLiteral : c.myLiteral)
                    ? QString::fromUtf8(pg ? c.pgLiteral : c.myLiteral)
                    : num + " like '" +
                          QString(c.w == TCVWhere::twLikeEndOnlyNumber ? "O''Neil%" : "%O''Neil%") +
                          "'";
            EXPECT_EQ(termo.GetWhere(pg, nome, true, params), esperadoParam);
            EXPECT_EQ(termo.GetWhere(pg, nome, true), esperadoLiteral);
            // Null tests and empty lists must leave the parameter list untouched; a leftover value
            // would shift the numbers of later terms.
            if (c.valor) {
                ASSERT_EQ(params.size(), 1u);
                EXPECT_EQ(params[0].Nome, "p_0");
                EXPECT_EQ(params[0].Valor.toString(), QString::fromUtf8(c.valor));
                EXPECT_EQ(params[0].Tipo, TFieldType::ftString);
            } else {
                EXPECT_TRUE(params.empty());
            }
        }
    }
}

TEST(Termos, listas_in_e_not_in) {
    const auto& cod = prop(TProdutoVenda::qv_metadados(), "Codproduto");
    ListaParametros params;
    const auto in = TCampoValor::NewArrayInteger("codproduto", {3, 0}, TCVWhere::twIn);
    // A list binds one parameter per element, each with the element's own type.
    EXPECT_EQ(in.GetWhere(true, cod, true, params), "pv.codproduto in (:p_0, :p_1)");
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[1].Valor.toInt(), 0); // elements are bound as given, never NULL
    EXPECT_EQ(params[1].Tipo, TFieldType::ftInteger);
    EXPECT_EQ(in.GetWhere(true, cod, false), "codproduto in (3, 0)");
    const auto notIn = TCampoValor::NewArrayString("codproduto", {"a'b", "c"}, TCVWhere::twNotIn);
    // Numbering goes on at p_2 after the two integers. The literal call in between took no list
    // and so did not move it.
    EXPECT_EQ(notIn.GetWhere(true, cod, true, params), "pv.codproduto not in (:p_2, :p_3)");
    EXPECT_EQ(notIn.GetWhere(true, cod, true), "pv.codproduto not in ('a''b', 'c')");
    ListaParametros vazia;
    // SQL has no empty "in ()", so a constant condition takes its place: being in an empty list is
    // false for every row, and not being in it is true for every row. Neither binds a parameter.
    EXPECT_EQ(TCampoValor::NewArrayInteger("codproduto", {}, TCVWhere::twIn)
                  .GetWhere(true, cod, true, vazia),
              "1=0");
    EXPECT_EQ(TCampoValor::NewArrayString("codproduto", {}, TCVWhere::twNotIn)
                  .GetWhere(false, cod, true, vazia),
              "1=1");
    EXPECT_TRUE(vazia.empty());
}

TEST(Termos, parametros_numerados_pela_lista_compartilhada) {
    const auto& m = TProdutoVenda::qv_metadados();
    ListaParametros params;
    EXPECT_EQ(TCampoValor::NewInteger("codvenda", 7, TCVWhere::twIgual)
                  .GetWhere(true, prop(m, "Codvenda"), true, params),
              "pv.codvenda = :p_0");
    // One value is already in the list, so the set term gets p_1. Where and set terms share the
    // same count.
    EXPECT_EQ(TCampoValor::NewString("cst", "060", TCVWhere::twIgual)
                  .GetSetValues(true, prop(m, "Cst"), false, params),
              "cst = :p_1");
    // A new list starts again at p_0, so text built with one list must be run with that same list.
    ListaParametros outra;
    EXPECT_EQ(TCampoValor::NewInteger("codvenda", 7, TCVWhere::twIgual)
                  .GetWhere(true, prop(m, "Codvenda"), true, outra),
              "pv.codvenda = :p_0");
}

TEST(Termos, regras_de_nulo_e_de_valor_dos_parametros) {
    const auto& m = TProdutoVenda::qv_metadados();
    const auto& c = TCliente::qv_metadados();
    // valor is the value expected in the parameter, with an invalid QVariant for NULL, and literal
    // is the same value as SQL text. The property is held by reference, so it must come from
    // metadata that outlives the row.
    struct Caso {
        const char* descricao;
        TCampoValor termo;
        const TqvPropriedade& prop;
        bool pg;
        QVariant valor;
        TFieldType tipo;
        const char* literal;
    };
    // The half second is there to be dropped: 14:07:09.500 must be bound as 14:07:09.
    TCampoValor hora("x", TCVType::TCVTTime, TCVWhere::twIgual);
    hora.SetAsTime(QTime(14, 7, 9, 500));
    TCampoValor horaZero("x", TCVType::TCVTTime, TCVWhere::twIgual);
    // Midnight counts as no time and becomes NULL, so this term cannot store 00:00 as a time.
    horaZero.SetAsTime(QTime(0, 0));
    const QDateTime dt(QDate(2024, 3, 5), QTime(14, 7, 9, 500));
    // Zero-like values become NULL only where the property says so: 0 in codvenda on PostgreSQL
    // but not on MySQL, false in statusatualizado but not in ativo, empty text in tipoproduto but
    // not in cst. Empty dates and 1899-12-30 become NULL in the date rows. With precision 2, 1.239
    // is rounded to 1.24, and 2.5 is bound as 2.5 but written as 2.50. Text longer than the field
    // is cut, 06000 becoming 060.
    const std::vector<Caso> casos = {
        {"FK 0 vira NULL", TCampoValor::NewInteger("codvenda", 0, TCVWhere::twIgual),
         prop(m, "Codvenda"), true, QVariant(), TFieldType::ftInteger, "null"},
        {"FK diferente de 0", TCampoValor::NewInteger("codvenda", 9, TCVWhere::twIgual),
         prop(m, "Codvenda"), true, QVariant(9), TFieldType::ftInteger, "9"},
        {"FK só do PostgreSQL no MySQL", TCampoValor::NewInteger("codvenda", 0, TCVWhere::twIgual),
         prop(m, "Codvenda"), false, QVariant(0), TFieldType::ftInteger, "0"},
        {"float com precisão", TCampoValor::NewFloat("valorunitario", 2.5, TCVWhere::twIgual),
         prop(m, "Valorunitario"), true, QVariant(2.5), TFieldType::ftFloat, "2.50"},
        {"float arredondado pela precisão",
         TCampoValor::NewFloat("valorunitario", 1.239, TCVWhere::twIgual), prop(m, "Valorunitario"),
         true, QVariant(1.24), TFieldType::ftFloat, "1.24"},
        {"float sem precisão", TCampoValor::NewFloat("quantidade", 2.5, TCVWhere::twIgual),
         prop(m, "Quantidade"), true, QVariant(2.5), TFieldType::ftFloat, "2.5"},
        {"DoubleZeroNull", TCampoValor::NewFloat("quantidadebaixar", 0, TCVWhere::twIgual),
         prop(m, "QuantidadeBaixar"), true, QVariant(), TFieldType::ftFloat, "null"},
        {"data", TCampoValor::NewDate("datavenda", QDate(2024, 3, 5), TCVWhere::twIgual),
         prop(m, "DataVenda"), true, QVariant(QDate(2024, 3, 5)), TFieldType::ftDate,
         "'2024-03-05'"},
        {"data zero", TCampoValor::NewDate("datavenda", QDate(), TCVWhere::twIgual),
         prop(m, "DataVenda"), true, QVariant(), TFieldType::ftDate, "null"},
        {"dia zero do sistema",
         TCampoValor::NewDate("datavenda", QDate(1899, 12, 30), TCVWhere::twIgual),
         prop(m, "DataVenda"), true, QVariant(), TFieldType::ftDate, "null"},
        {"data-hora sem milissegundos",
         TCampoValor::NewDateTime("createdat", dt, TCVWhere::twIgual), prop(c, "CreatedAt"), true,
         QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), TFieldType::ftDateTime,
         "'2024-03-05 14:07:09'"},
        {"data-hora zero", TCampoValor::NewDateTime("createdat", QDateTime(), TCVWhere::twIgual),
         prop(c, "CreatedAt"), true, QVariant(), TFieldType::ftDateTime, "null"},
        {"hora", hora, prop(c, "CreatedAt"), true, QVariant(QTime(14, 7, 9)), TFieldType::ftTime,
         "'14:07:09'"},
        {"hora zero", horaZero, prop(c, "CreatedAt"), true, QVariant(), TFieldType::ftTime, "null"},
        {"booleano PostgreSQL", TCampoValor::NewBoolean("ativo", true, TCVWhere::twIgual),
         prop(c, "Ativo"), true, QVariant(true), TFieldType::ftBoolean, "true"},
        {"booleano MySQL", TCampoValor::NewBoolean("ativo", true, TCVWhere::twIgual),
         prop(c, "Ativo"), false, QVariant(true), TFieldType::ftBoolean, "1"},
        {"falso MySQL", TCampoValor::NewBoolean("ativo", false, TCVWhere::twIgual),
         prop(c, "Ativo"), false, QVariant(false), TFieldType::ftBoolean, "0"},
        {"BooleanFalseNull", TCampoValor::NewBoolean("statusatualizado", false, TCVWhere::twIgual),
         prop(m, "StatusAtualizado"), true, QVariant(), TFieldType::ftBoolean, "null"},
        {"texto cortado", TCampoValor::NewString("cst", "06000", TCVWhere::twIgual), prop(m, "Cst"),
         true, QVariant("060"), TFieldType::ftString, "'060'"},
        {"VazioNull", TCampoValor::NewString("tipoproduto", "", TCVWhere::twIgual),
         prop(m, "TipoProduto"), true, QVariant(), TFieldType::ftString, "null"},
        {"texto vazio sem VazioNull", TCampoValor::NewString("cst", "", TCVWhere::twIgual),
         prop(m, "Cst"), true, QVariant(""), TFieldType::ftString, "''"},
        {"nulo", TCampoValor::NewNull("cst"), prop(m, "Cst"), true, QVariant(),
         TFieldType::ftString, "null"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ListaParametros params;
        caso.termo.NovoParametro(caso.pg, caso.prop, "%s", params);
        ASSERT_EQ(params.size(), 1u);
        EXPECT_EQ(params[0].Valor, caso.valor);
        // Validity is checked separately so that NULL and a zero or empty value cannot pass for
        // one another.
        EXPECT_EQ(params[0].Valor.isValid(), caso.valor.isValid());
        // The type is set even when the value is NULL, so the parameter still tells which kind of
        // column it is for.
        EXPECT_EQ(params[0].Tipo, caso.tipo);
        EXPECT_EQ(caso.termo.Literal(caso.pg, caso.prop), QString::fromUtf8(caso.literal));
    }
}

TEST(Termos, like_em_numero_e_like_em_texto_vazio_nulo) {
    const auto& m = TProdutoVenda::qv_metadados();
    ListaParametros params;
    // A like compares text, so the number 12 is bound as the string %12% and its type changes from
    // integer to string.
    TCampoValor::NewInteger("codvenda", 12, TCVWhere::twLikeAll)
        .GetWhere(true, prop(m, "Codvenda"), true, params);
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0].Valor, QVariant("%12%"));
    EXPECT_EQ(params[0].Tipo, TFieldType::ftString);
    // The null rule runs before the % signs are added: empty text in this field gives NULL, not
    // "%%". It lands at index 1 because the list is shared with the term above.
    TCampoValor::NewString("tipoproduto", "", TCVWhere::twLikeAll)
        .GetWhere(true, prop(m, "TipoProduto"), true, params);
    EXPECT_FALSE(params[1].Valor.isValid());
    EXPECT_EQ(params[1].Tipo, TFieldType::ftString);
}

TEST(Termos, nomes_guardados_em_minusculas) {
    // Names are lowered when the term is created, so code that compares or looks up Nome later
    // must expect lower case.
    EXPECT_EQ(TCampoValor::NewInteger("CodProduto", 1, TCVWhere::twIgual).Nome(), "codproduto");
    EXPECT_EQ(TCampoOrder("CodProduto", TCOType::tcoCrescente).Nome, "codproduto");
    EXPECT_EQ(TCampoAgrupado::New("Quantidade", TCAType::TCATSum).Nome, "quantidade");
    // The last argument decides only about the table alias; a term made with New is still looked
    // up as a field and is not raw.
    const auto o = TCampoOrder::New("x", TCOType::tcoDecrescente, false);
    EXPECT_FALSE(o.AdicionaAlias);
    EXPECT_FALSE(o.Raw);
}
