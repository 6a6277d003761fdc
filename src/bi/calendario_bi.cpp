/*
 * Computes the year's ten retail dates from Easter, weekday rules and fixed days, and finds the
 * first one inside a window together with its counterpart a year earlier. That pairing relies on
 * each date keeping its array position in all years. The remaining functions are independent text
 * and range helpers.
 */
#include "bi/calendario_bi.h"

#include "bi/formatacao_bi.h"

#include <QStringList>

namespace mesalto::bi {

// Integer arithmetic for the Gregorian Easter. For 2024, h = 4, l = 5 and m = 0, so t = 123: month
// 123 / 31 = 3, day 123 % 31 + 1 = 31, that is 31 March.
QDate DataDaPascoa(int Y) {
    const int a = Y % 19, b = Y / 100, c = Y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int t = h + l - 7 * m + 114;
    return QDate(Y, t / 31, t % 31 + 1);
}

// Expects a valid month and a weekday from 1 to 7, or the search never ends. May 2024 starts on a
// Wednesday: the first Sunday is the 5th, the second the 12th.
QDate EnesimoDiaDaSemana(int ano, int mes, int diaDaSemana, int n) {
    QDate d(ano, mes, 1);
    while (d.dayOfWeek() != diaDaSemana)
        d = d.addDays(1);
    return d.addDays(7 * (n - 1));
}

std::array<TDataComemorativa, 10> DatasComemorativasDoAno(int ano) {
    const QDate pascoa = DataDaPascoa(ano);
    auto dia = [](const char* nome, const QDate& d) { return TDataComemorativa{QString::fromUtf8(nome), d, d}; };
    std::array<TDataComemorativa, 10> r = {
        dia("do Carnaval", pascoa.addDays(-47)),
        dia("da Páscoa", pascoa),
        dia("do Dia das Mães", EnesimoDiaDaSemana(ano, 5, 7, 2)),
        dia("do Dia dos Namorados", QDate(ano, 6, 12)),
        dia("de São João", QDate(ano, 6, 24)),
        dia("do Dia dos Pais", EnesimoDiaDaSemana(ano, 8, 7, 2)),
        dia("do Dia das Crianças", QDate(ano, 10, 12)),
        dia("da Black Friday", EnesimoDiaDaSemana(ano, 11, 4, 4).addDays(1)),
        dia("de Natal", QDate(ano, 12, 25)),
        dia("de Ano-Novo", QDate(ano, 12, 31)),
    };
    // Index 8 is Christmas, so inserting a date before it means changing this number.
    r[8].FimDaSemana = QDate(ano, 12, 24);
    return r;
}

bool ProximaDataComemorativa(const QDate& dia, int janela, TDataComemorativa& atual, TDataComemorativa& anterior) {
    atual = {};
    anterior = {};
    if (!dia.isValid())
        return false;
    const QDate fim = dia.addDays(janela);
    for (int ano : {dia.year(), dia.year() + 1}) {
        const auto cal = DatasComemorativasDoAno(ano);
        for (size_t i = 0; i < cal.size(); ++i)
            if (cal[i].Dia >= dia && cal[i].Dia <= fim) {
                atual = cal[i];
                // Same index, previous year: movable dates such as Easter are compared by name,
                // not by day.
                anterior = DatasComemorativasDoAno(ano - 1)[i];
                return true;
            }
    }
    return false;
}

QString NomeCapitalizado(const QString& nome, int maximo) {
    static const QStringList particulas = {QStringLiteral("da"), QStringLiteral("de"), QStringLiteral("do"),
                                           QStringLiteral("das"), QStringLiteral("dos"), QStringLiteral("e")};
    QStringList saida;
    int capitalizadas = 0;
    const QStringList palavras = nome.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& p : palavras) {
        // Tested before each word, so no particle dangles after the limit: "PADARIA DO CENTRO
        // NOVO" with 2 gives "Padaria do Centro".
        if (maximo > 0 && capitalizadas >= maximo)
            break;
        QString w = p.toLower();
        if (saida.isEmpty() || !particulas.contains(w)) {
            w[0] = w[0].toUpper();
            ++capitalizadas;
        }
        saida << w;
    }
    return saida.join(QLatin1Char(' '));
}

QString FraseCelulares(int comCelular, int total) {
    if (comCelular != 0 && comCelular != total)
        return FormatarContagem(comCelular, QStringLiteral("tem celular"), QString::fromUtf8("têm celular"));
    if (comCelular != 0)
        return total == 1 ? QStringLiteral("ele tem celular") : QString::fromUtf8("todos têm celular");
    return total == 1 ? QString::fromUtf8("ele não tem celular no cadastro")
                      : QString::fromUtf8("nenhum tem celular no cadastro");
}

// Limits belong to the lower band: 2 gives 0, 2.5 and 7 give 1, 8 gives 2.
int FaixaPorQuantidade(double dias) {
    if (dias <= 2)
        return 0;
    return dias > 7 ? 2 : 1;
}

} // namespace mesalto::bi
