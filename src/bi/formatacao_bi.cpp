/*
 * Turns numbers, dates and name lists into the short Portuguese texts the dashboard shows, and
 * picks the colour of a change. Numbers go through FormatFloat with a mask, so separators and
 * rounding come from one formatter. The functions keep no state and may be called in any order;
 * several build on others, as FormatarReaisComSinal does on FormatarReaisCurto. Month and weekday
 * numbers out of range give an empty text instead of reading past the tables.
 */
#include "bi/formatacao_bi.h"

#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::bi {

namespace {
const char* const Curtos[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const Longos[] = {"janeiro", "fevereiro", "março", "abril",    "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
// Monday comes first, matching QDate::dayOfWeek, where Monday is 1; readers subtract 1.
const char* const Dias[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sábado", "domingo"};
} // namespace

QString FormatarReais(double x) {
    if (x < 0)
        return QStringLiteral("-R$ ") + FormatFloat(QStringLiteral("#,##0.00"), std::fabs(x));
    return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), x);
}

QString FormatarInteiro(double x) { return FormatFloat(QStringLiteral("#,##0"), x); }

// x is already a percentage and is not multiplied: 12.5 with casas 1 uses the mask "0.0" and gives
// "12,5%".
QString FormatarPercentual(double x, int casas) {
    const QString padrao = casas > 0 ? QStringLiteral("0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("0");
    return FormatFloat(padrao, x) + QLatin1Char('%');
}

QString FormatarReaisCurto(double x) {
    if (std::fabs(x) >= 1000000)
        return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("0.00"), x / 1000000) + QStringLiteral(" mi");
    if (std::fabs(x) >= 1000)
        return QStringLiteral("R$ ") + FormatFloat(QStringLiteral("0.0"), x / 1000) + QStringLiteral(" mil");
    return FormatarReais(x);
}

// Whole reais need the -0.5 limit: -0.3 rounds to zero and must show "R$ 0" with no minus. -12500
// becomes "– R$ 12,5 mil".
QString FormatarReaisComSinal(double x) {
    const double a = std::fabs(x);
    const QString s = a >= 10000 ? FormatarReaisCurto(a) : QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0"), a);
    return x <= -0.5 ? QString::fromUtf8("– ") + s : s;
}

QString MesCurto(int mes) { return mes >= 1 && mes <= 12 ? QString::fromUtf8(Curtos[mes - 1]) : QString(); }
QString MesLongo(int mes) { return mes >= 1 && mes <= 12 ? QString::fromUtf8(Longos[mes - 1]) : QString(); }

QString MesCurtoAno(const QDate& d) {
    return d.isValid() ? MesCurto(d.month()) + QLatin1Char('/') + QString::number(d.year()) : QString();
}
QString MesAno(const QDate& d) {
    return d.isValid() ? MesLongo(d.month()) + QLatin1Char('/') + QString::number(d.year()) : QString();
}

// Only a plain a to z initial is raised; an accented first letter comes back unchanged.
QString PrimeiraMaiuscula(const QString& s) {
    if (s.isEmpty() || s[0] < QLatin1Char('a') || s[0] > QLatin1Char('z'))
        return s;
    return s[0].toUpper() + s.mid(1);
}

// Reads the year from the first four characters and the month from the sixth and seventh, so
// "2024-03" gives 1 March 2024. An unreadable year becomes 2000 and a bad month January.
QDate DataDoMes(const QString& s) {
    bool ok = false;
    int ano = s.mid(0, 4).toInt(&ok);
    if (!ok)
        ano = 2000;
    int mes = s.mid(5, 2).toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        mes = 1;
    return QDate(ano, mes, 1);
}

QString Seta(double x) {
    if (x > 0)
        return QString::fromUtf8("▲ ");
    if (x < 0)
        return QString::fromUtf8("▼ ");
    return {};
}

// Changes under 0.05 stay muted because they round to 0.0 at one decimal place.
TCorBI CorDaVariacao(double x, int modo) {
    if (modo == 2 || std::fabs(x) < 0.05)
        return TCorBI::TextoMuted;
    if (modo == 0)
        return x > 0 ? TCorBI::Sucesso : TCorBI::Erro;
    return x > 0 ? TCorBI::Erro : TCorBI::Sucesso;
}

double ArredondarDecimo(double x) { return std::round(x * 10) / 10; }

QString PercentualInteiro(double x) { return FormatFloat(QStringLiteral("0"), x) + QLatin1Char('%'); }

QString FormatarQuantidade(double x) { return FormatFloat(QStringLiteral("#,##0.###"), x); }

QString FormatarDias(double x) {
    if (x < 1)
        return QStringLiteral("menos de 1 dia");
    return FormatFloat(QStringLiteral("0.#"), x) + (x < 2 ? QStringLiteral(" dia") : QStringLiteral(" dias"));
}

QString FormatarVezes(double x) { return FormatFloat(QStringLiteral("0.0"), x) + QString::fromUtf8("×"); }

QString JuntarNomes(const QStringList& nomes) {
    if (nomes.size() <= 1)
        return nomes.value(0);
    return nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.last();
}

// b is the last hour included, so the text closes one hour later: 11 and 13 give "das 11h às 14h".
QString FaixaDeHoras(int a, int b) {
    if (a == b)
        return QString::fromUtf8("às %1h").arg(a);
    return QString::fromUtf8("das %1h às %2h").arg(a).arg(b + 1);
}

QString FaixaDeDias(const QString& a, const QString& b) {
    return a == b ? a : a + QString::fromUtf8("–") + b;
}

// Weekdays 1 to 5 are feminine in Portuguese; Saturday and Sunday take "o".
QString DiaDaSemanaComArtigo(int dia) {
    if (dia < 1 || dia > 7)
        return {};
    return (dia <= 5 ? QStringLiteral("a ") : QStringLiteral("o ")) + QString::fromUtf8(Dias[dia - 1]);
}

QString PeriodoDoDia(int hora) {
    if (hora <= 11)
        return QString::fromUtf8("de manhã");
    if (hora <= 17)
        return QString::fromUtf8("à tarde");
    return QString::fromUtf8("à noite");
}

QString Minusculo(const QString& s) { return s.trimmed().toLower(); }

} // namespace mesalto::bi
