// The column filter model: value sets, conditions, limits and descriptions.
#include "controles/grid/filtro_coluna.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

using namespace mesalto::controles;

namespace {
// Builds a numeric condition from an operator and up to two operands. The flags say which operands
// were given, so a test can tell a missing number from a zero.
TCondicaoFiltroC Cond(TOperadorFiltroC op, double a = 0, double b = 0, bool temA = true, bool temB = true)
{
    TCondicaoFiltroC c = NovaCondicao(op);
    c.Numero = a;
    c.Numero2 = b;
    c.TemNumero = temA;
    // The second number counts only for operators that take two, so Cond(ofMaior, 5) has no second
    // operand although temB defaults to true.
    c.TemNumero2 = temB && OperandosDoOperador(op) == 2;
    return c;
}
TCondicaoFiltroC CondTexto(TOperadorFiltroC op, const QString& t)
{
    TCondicaoFiltroC c = NovaCondicao(op);
    c.Texto = t;
    return c;
}
// Builds one distinct value of a column together with the number of records that hold it. A null
// value still carries a number, so Valor(0, 4, true) differs from a real zero only by its Nulo
// flag.
TValorFiltroC Valor(double n, int qtd, bool nulo = false)
{
    TValorFiltroC v;
    v.Chave = QString::number(n);
    v.Numero = n;
    v.Quantidade = qtd;
    v.Nulo = nulo;
    return v;
}
// Days as the grid stores dates (from 30/12/1899), with a fraction for the time.
double Dias(const QDateTime& dt)
{
    // The divisor is a double, so the time of day is not lost to integer division: 15:00 is
    // 54,000,000 ms and adds 0.625.
    return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}
} // namespace

TEST(FiltroColuna, TextoComparavelDobraAcentosECaixa)
{
    // Outer blanks go, accents fold and the case becomes upper, while the blanks between words
    // stay.
    EXPECT_EQ(TextoComparavel(QStringLiteral("  Ação Café ñandú ")), QStringLiteral("ACAO CAFE NANDU"));
    EXPECT_EQ(TextoComparavel(QStringLiteral("ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑ")),
              QStringLiteral("AAAAAEEEEIIIIOOOOOUUUUCN"));
    // Only the listed letters fold; others stay as they are.
    EXPECT_EQ(TextoComparavel(QStringLiteral("ø-ß")), QStringLiteral("ø-ß"));
}

TEST(FiltroColuna, CatalogoDeOperadores)
{
    EXPECT_EQ(TextoDoOperador(ofNaoVazio), QStringLiteral("não está vazio"));
    // A code without an operator gives an empty text instead of failing.
    EXPECT_EQ(TextoDoOperador(16), QString());
    EXPECT_EQ(OperadoresDoTipo(tfTexto).size(), 8);
    EXPECT_EQ(OperadoresDoTipo(tfDecimal).size(), 10);
    EXPECT_FALSE(OperadoresDoTipo(tfData).contains(ofEntre));
    // The position is checked too, because the list has an order and not just a set of members.
    EXPECT_EQ(OperadoresDoTipo(tfData).at(6), ofVazio);
    EXPECT_TRUE(OperadoresDoTipo(tfLogico).isEmpty());
    EXPECT_EQ(OperadorInicial(tfTexto), ofContem);
    EXPECT_EQ(OperadorInicial(tfData), ofIgual);
    EXPECT_EQ(OperandosDoOperador(ofEntre), 2);
    EXPECT_EQ(OperandosDoOperador(ofAcimaDaMedia), 0);
    EXPECT_FALSE(CondicaoCompleta(CondTexto(ofContem, QStringLiteral("  ")), tfTexto));
    // The count of "os maiores" is rounded to a whole number of records: 0.4 becomes 0 and leaves
    // the condition incomplete, while 2.6 is described as 3 further down.
    EXPECT_FALSE(CondicaoCompleta(Cond(ofMaiores, 0.4), tfInteiro));
    EXPECT_FALSE(CondicaoCompleta(Cond(ofEntre, 1, 2, true, false), tfInteiro));
    // An operator without operands is complete even with no number given.
    EXPECT_TRUE(CondicaoCompleta(Cond(ofVazio, 0, 0, false), tfData));
}

TEST(FiltroColuna, NovoFiltroInativoDeixaTudoPassar)
{
    // An integer column ignores the 3 decimal places asked for.
    TFiltroColunaC f(tfInteiro, 3);
    EXPECT_EQ(f.Casas(), 0);
    EXPECT_EQ(f.Modo(), mfNenhum);
    EXPECT_FALSE(f.Ativo());
    // Even a null passes while no filter is set.
    EXPECT_TRUE(f.Aceita(QStringLiteral("x"), QString(), 0, true));
    EXPECT_EQ(TFiltroColunaC(tfDecimal, -2).Casas(), 0);
}

TEST(FiltroColuna, Marcacao)
{
    const QStringList chaves{"a", "b", "c", "d", "e", "f"};
    TFiltroColunaC f(tfTexto, 0);

    // Marking nothing is a real filter that refuses every key. It must not be confused with having
    // no filter.
    f.FiltrarPelaMarcacao(chaves, {false, false, false, false, false, false});
    EXPECT_TRUE(f.Ativo());
    EXPECT_FALSE(f.ValorPassa(QStringLiteral("a")));
    EXPECT_EQ(f.Descricao(), QStringLiteral("nenhum valor"));

    // Marking everything removes the filter, including the one set just above.
    f.FiltrarPelaMarcacao(chaves, {true, true, true, true, true, true});
    EXPECT_EQ(f.Modo(), mfNenhum);

    // Tie: an include filter of the marked keys; keys beyond the marks are unmarked.
    f.FiltrarPelaMarcacao(chaves, {true, false, true, false, true});
    EXPECT_TRUE(f.Incluir());
    EXPECT_EQ(f.Chaves(), (QStringList{"a", "c", "e"}));

    // Three of the five keys are marked, so the two unmarked ones make the shorter list. The
    // filter turns into an exclusion, and a key that is not on the list passes.
    f.FiltrarPelaMarcacao(QStringList{"a", "b", "c", "d", "e"}, {true, false, true, false, true});
    EXPECT_FALSE(f.Incluir());
    EXPECT_EQ(f.Chaves(), (QStringList{"b", "d"}));
    EXPECT_TRUE(f.Descricao().startsWith(QStringLiteral("menos ")));
    EXPECT_TRUE(f.ValorPassa(QStringLiteral("a")));
    EXPECT_FALSE(f.ValorPassa(QStringLiteral("b")));
    EXPECT_TRUE(f.ValorPassa(QStringLiteral("B")));  // keys compare exactly
}

TEST(FiltroColuna, Descricoes)
{
    TFiltroColunaC f(tfTexto, 0);
    // The repeated "a" counts once, which leaves five keys: three are named and the other two
    // become "e mais 2".
    f.FiltrarPorValores({"a", "b", "a", "c", "d", "e"}, false);
    EXPECT_EQ(f.Descricao(), QStringLiteral("menos a, b, c e mais 2"));
    // The empty key gets its own label, which the callback does not turn to upper case; only "x"
    // is changed.
    f.FiltrarPorValores({"", "x"}, true);
    EXPECT_EQ(f.Descricao([](const QString& k) { return k.toUpper(); }), QStringLiteral("(vazios), X"));
    // Excluding nothing is the same as no filter, unlike including nothing.
    f.FiltrarPorValores({}, false);
    EXPECT_FALSE(f.Ativo());
    EXPECT_EQ(f.Descricao(), QString());
    // The false joins the conditions with "ou". The operand is trimmed for display but keeps its
    // accent and case.
    f.FiltrarPorCondicoes({CondTexto(ofContem, QStringLiteral(" Café ")), CondTexto(ofVazio, {})}, false);
    EXPECT_EQ(f.Descricao(), QStringLiteral("contém Café ou está vazio"));

    TFiltroColunaC d(tfDecimal, 2);
    // The ends of the range are given in reverse and described from low to high. Numbers are
    // written with the two places of the column, but the count of "os 3 maiores" stays whole.
    d.FiltrarPorCondicoes({Cond(ofEntre, 1500, 10), Cond(ofMaiores, 2.6), Cond(ofMaior, 3)}, true);
    EXPECT_EQ(d.Descricao(), QStringLiteral("entre 10,00 e 1.500,00 e os 3 maiores e é maior que 3,00"));
    EXPECT_EQ(d.Descricao({}, [](double x) { return QString::number(x); }),
              QStringLiteral("entre 10 e 1500 e os 3 maiores e é maior que 3"));

    TFiltroColunaC data(tfData, 0);
    // The condition holds 15:00 on that day, yet the description shows the date alone.
    data.FiltrarPorCondicoes({Cond(ofAte, Dias(QDateTime(QDate(2026, 5, 10), QTime(15, 0))))}, true);
    EXPECT_EQ(data.Descricao(), QStringLiteral("até 10/05/2026"));
}

TEST(FiltroColuna, Condicoes)
{
    const double dia10 = Dias(QDateTime(QDate(2026, 5, 10), QTime(0, 0)));
    const double dia10tarde = Dias(QDateTime(QDate(2026, 5, 10), QTime(15, 0)));
    struct Caso {
        const char* nome;
        TTipoFiltroC tipo;
        int casas;
        TCondicaoFiltroC cond;
        QString texto;
        double numero;
        bool nulo;
        bool passa;
    };
    // Numbers are compared at the decimal places of the column: with two places 1.004 counts as
    // 1.00 and 1.006 as 1.01. Dates are compared by day, without the time. A null passes "vazio",
    // "diferente" and "não contém" and fails the other operators tried here. The last case has had
    // no limit calculated, so it lets the value through.
    const Caso casos[] = {
        {"igual ignora brancos, acento e caixa", tfTexto, 0, CondTexto(ofIgual, "CAFE"), " Café ", 0, false, true},
        {"começa com dobrado", tfTexto, 0, CondTexto(ofComecaCom, "aca"), "Ação", 0, false, true},
        {"termina com", tfTexto, 0, CondTexto(ofTerminaCom, "ÇÃO"), "ação", 0, false, true},
        {"nulo passa não contém", tfTexto, 0, CondTexto(ofNaoContem, "x"), "", 0, true, true},
        {"nulo passa diferente", tfTexto, 0, CondTexto(ofDiferente, "x"), "", 0, true, true},
        {"nulo falha contém", tfTexto, 0, CondTexto(ofContem, "x"), "", 0, true, false},
        {"texto em branco está vazio", tfTexto, 0, CondTexto(ofVazio, ""), "  ", 0, false, true},
        {"número zero não está vazio", tfInteiro, 0, Cond(ofVazio), "", 0, false, false},
        {"nulo está vazio", tfDecimal, 2, Cond(ofVazio), "", 0, true, true},
        {"nulo diferente", tfDecimal, 2, Cond(ofDiferente, 5), "", 0, true, true},
        {"nulo falha até", tfDecimal, 2, Cond(ofAte, 5), "", 0, true, false},
        {"1,004 igual a 1", tfDecimal, 2, Cond(ofIgual, 1), "", 1.004, false, true},
        {"1,006 não é igual a 1", tfDecimal, 2, Cond(ofIgual, 1), "", 1.006, false, false},
        {"até 1 passa 1,004", tfDecimal, 2, Cond(ofAte, 1), "", 1.004, false, true},
        {"maior que 1 não passa 1,004", tfDecimal, 2, Cond(ofMaior, 1), "", 1.004, false, false},
        {"a partir de 1 passa 0,996", tfDecimal, 2, Cond(ofAPartirDe, 1), "", 0.996, false, true},
        {"menor que", tfInteiro, 0, Cond(ofMenor, 5), "", 4, false, true},
        {"data igual ao dia", tfData, 0, Cond(ofIgual, dia10), "", dia10tarde, false, true},
        {"data maior que o mesmo dia", tfData, 0, Cond(ofMaior, dia10), "", dia10tarde, false, false},
        {"entre invertido, ponta de cima", tfInteiro, 0, Cond(ofEntre, 10, 5), "", 10, false, true},
        {"entre invertido, ponta de baixo", tfInteiro, 0, Cond(ofEntre, 10, 5), "", 5, false, true},
        {"entre invertido, fora", tfInteiro, 0, Cond(ofEntre, 10, 5), "", 11, false, false},
        {"maiores sem limite passa", tfInteiro, 0, Cond(ofMaiores, 3), "", 1, false, true},
    };
    for (const Caso& c : casos) {
        TFiltroColunaC f(c.tipo, c.casas);
        f.FiltrarPorCondicoes({c.cond}, true);
        // An incomplete condition would leave the filter off and let everything pass, so a case
        // that expects true would prove nothing. This check stops the test first.
        ASSERT_EQ(f.Modo(), mfCondicoes) << c.nome;
        // The key is left empty because conditions look at the text, the number and the null flag.
        EXPECT_EQ(f.Aceita(QString(), c.texto, c.numero, c.nulo), c.passa) << c.nome;
    }
}

TEST(FiltroColuna, TodasOuQualquer)
{
    TFiltroColunaC f(tfInteiro, 0);
    f.FiltrarPorCondicoes({Cond(ofMaior, 5), Cond(ofMenor, 10)}, true);
    EXPECT_TRUE(f.Aceita(QString(), QString(), 7, false));
    EXPECT_FALSE(f.Aceita(QString(), QString(), 12, false));
    // With "any", 12 passes through the second condition alone, while 7 meets neither.
    f.FiltrarPorCondicoes({Cond(ofMenor, 5), Cond(ofMaior, 10)}, false);
    EXPECT_TRUE(f.Aceita(QString(), QString(), 12, false));
    EXPECT_FALSE(f.Aceita(QString(), QString(), 7, false));
    // Only incomplete conditions: no filter, and Todas keeps the value given.
    f.FiltrarPorCondicoes({Cond(ofMaior, 0, 0, false), Cond(ofMaiores, 0)}, false);
    // Both conditions are dropped: one has no number and the other asks for zero records.
    EXPECT_EQ(f.Modo(), mfNenhum);
    EXPECT_FALSE(f.Todas());
}

TEST(FiltroColuna, LimitesEstatisticos)
{
    const QList<TValorFiltroC> valores{Valor(7, 1), Valor(9, 2), Valor(8, 1), Valor(0, 4, true)};
    TFiltroColunaC f(tfInteiro, 0);
    f.FiltrarPorCondicoes({Cond(ofMaiores, 3)}, true);
    // The limits depend on the values of the column, so CalcularLimites has to run after the
    // conditions are set and before Contar or Aceita.
    ASSERT_TRUE(f.PrecisaDeLimites());
    f.CalcularLimites(valores);
    // Counted by record, the non-null values from the top are 9, 9, 8, 7, and the third is 8. The
    // four nulls take no place in that order.
    EXPECT_DOUBLE_EQ(f.Condicoes().at(0).Limite, 8);
    EXPECT_EQ(f.Contar(valores), 3);
    EXPECT_FALSE(f.Aceita(valores[3]));  // null fails "os maiores"

    // Ties at the limit all pass.
    const QList<TValorFiltroC> empate{Valor(9, 2), Valor(8, 3), Valor(7, 1)};
    f.CalcularLimites(empate);
    // The third record of 9, 9, 8, 8, 8, 7 is an 8, so all three eights join the two nines. The
    // same filter is reused: only its limits were calculated again.
    EXPECT_EQ(f.Contar(empate), 5);

    // More than the records: the smallest value is the limit.
    f.FiltrarPorCondicoes({Cond(ofMaiores, 50)}, true);
    f.CalcularLimites(empate);
    EXPECT_EQ(f.Contar(empate), 6);

    const QList<TValorFiltroC> media{Valor(10, 1), Valor(20, 3)};
    TFiltroColunaC m(tfDecimal, 2);
    m.FiltrarPorCondicoes({Cond(ofAcimaDaMedia)}, true);
    m.CalcularLimites(media);
    // The mean is weighted by records: (10 + 3 × 20) / 4 is 17.5, where the plain mean of the two
    // values would be 15.
    EXPECT_DOUBLE_EQ(m.Condicoes().at(0).Limite, 17.5);
    EXPECT_EQ(m.Contar(media), 3);
    m.FiltrarPorCondicoes({Cond(ofAbaixoDaMedia)}, true);
    m.CalcularLimites(media);
    EXPECT_EQ(m.Contar(media), 1);

    // Only nulls: no limit, every non-null value passes.
    m.FiltrarPorCondicoes({Cond(ofAcimaDaMedia)}, true);
    m.CalcularLimites({Valor(0, 2, true)});
    // TemLimite tells a missing limit from a limit of zero.
    EXPECT_FALSE(m.Condicoes().at(0).TemLimite);
    EXPECT_TRUE(m.Aceita(Valor(1, 1)));
}

TEST(FiltroColuna, CloneEhUmaCopiaIndependente)
{
    TFiltroColunaC f(tfDecimal, 2);
    f.FiltrarPorValores({"b", "a"}, false);
    // Clone hands over a plain pointer that the caller must free, hence the unique_ptr.
    std::unique_ptr<TFiltroColunaC> c(f.Clone());
    EXPECT_EQ(c->Casas(), 2);
    EXPECT_EQ(c->Chaves(), (QStringList{"b", "a"}));
    EXPECT_FALSE(c->Incluir());
    // Clearing the source must leave the copy with its own mode and keys.
    f.Limpar();
    EXPECT_EQ(c->Modo(), mfValores);
    // Assigning null clears the filter, so callers can use it to reset one.
    c->Assign(nullptr);
    EXPECT_EQ(c->Modo(), mfNenhum);
}
