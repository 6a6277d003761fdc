/*
 * Checks the report expression language from source text to displayed text. The helper parses an
 * expression and evaluates it against a fixed set of names, and textoDoValor turns the result into
 * Brazilian formatting, with decimal commas and Sim/Não for booleans. The last test covers text
 * with expressions in square brackets, where a mask formats the values.
 */
#include "plataforma/relatorio/expressao.h"

#include <gtest/gtest.h>
#include <QDateTime>

using namespace mesalto::relatorio;

namespace {

// Parsing and evaluation happen in one call, so the refusal test accepts an ErroExpressao from
// either stage.
QVariant avaliar(const QString& t) {
    Resolvedor r = [](const QString& n, bool& achou) -> QVariant {
        // A name that exists but holds null still sets achou; an unknown name clears it.
        // Coalesce(nulo, 'x') therefore gives x, while desconhecido throws.
        achou = true;
        if (n == u"qtd") return 2.5;
        if (n == u"nome") return QStringLiteral(" Ana ");
        if (n == u"pedido.codpedido") return 42;
        if (n == u"nulo") return QVariant();
        if (n == u"quando") return QDateTime(QDate(2026, 3, 5), QTime(14, 7));
        achou = false;
        return {};
    };
    return Expressao::analisar(t).avaliar(r);
}

} // namespace

TEST(ExpressaoRelatorio, AvaliaOperadoresFuncoesENomes) {
    struct Caso { const char* expr; const char* esperado; };
    const Caso casos[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"'Pedido: ' + pedido.codpedido", "Pedido: 42"},
        {"FormatFloat('0.###', qtd)", "2,5"},
        {"FormatFloat('#,##0.00', 1234.5)", "1.234,50"},
        {"FormatDateTime('dd/mm/yyyy hh:nn', quando)", "05/03/2026 14:07"},
        {"Trim(nome)", "Ana"},
        {"Upper(Trim(nome))", "ANA"},
        {"IIF(qtd > 2, 'muito', 'pouco')", "muito"},
        {"IIF(not (qtd > 2) or false, 'a', 'b')", "b"},
        {"Coalesce(nulo, 'x')", "x"},
        {"Copy('abcdef', 2, 3)", "bcd"},
        {"Length('abc') = 3", "Sim"},
        {"Empty(nulo)", "Sim"},
        {"Empty('x')", "Não"},
        {"10 / 0", ""},
        {"'it''s'", "it's"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(textoDoValor(avaliar(QString::fromUtf8(c.expr))), QString::fromUtf8(c.esperado)) << c.expr;
}

TEST(ExpressaoRelatorio, RecusaSintaxeNomesEFuncoesDesconhecidos) {
    for (const char* ruim : {"1 +", "(1", "'sem fim", "x ; y", "System('rm -rf /')", "desconhecido"}) {
        EXPECT_THROW(avaliar(QString::fromUtf8(ruim)), ErroExpressao) << ruim;
    }
}

TEST(ExpressaoRelatorio, TextoComExpressoesAplicaAMascaraACadaValor) {
    Resolvedor r = [](const QString& n, bool& a) -> QVariant { a = true; return n == u"v" ? QVariant(1234.5) : QVariant(3); };
    // The doubled bracket stands for a literal one, so [[x] comes out as [x] and x is not looked
    // up.
    EXPECT_EQ(TextoComExpressoes(QStringLiteral("Total [v] de [n] [[x]")).avaliar(r, QStringLiteral("#,##0.00")),
              QStringLiteral("Total 1.234,50 de 3,00 [x]"));
    // The bracket inside the quoted 'a]b' belongs to the string and doesn't close the expression.
    EXPECT_EQ(TextoComExpressoes(QStringLiteral("[IIF(n = 3, 'a]b', 'c')]")).avaliar(r), QStringLiteral("a]b"));
    EXPECT_THROW(TextoComExpressoes(QStringLiteral("aberto [v")), ErroExpressao);
}
