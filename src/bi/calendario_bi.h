#pragma once
// The retail calendar the suggestion and marketing rules plan around, and
// the small texts they write about people: capitalised names, the phrase
// about mobile phones, and the urgency of a number of days.

#include <QDate>
#include <QString>
#include <array>

namespace mesalto::bi {

struct TDataComemorativa {
    QString Nome;        // "de Natal": with its preposition and article
    QDate Dia;
    QDate FimDaSemana;   // the day purchases for it peak
    bool operator==(const TDataComemorativa&) const = default;
};

QDate DataDaPascoa(int ano);
// The n-th weekday (1 Monday .. 7 Sunday) of a month.
QDate EnesimoDiaDaSemana(int ano, int mes, int diaDaSemana, int n);
std::array<TDataComemorativa, 10> DatasComemorativasDoAno(int ano);
// The first date from `dia` to `dia` + `janela`, with the same date of the
// year before; false (and both empty) when none falls in the window.
bool ProximaDataComemorativa(const QDate& dia, int janela, TDataComemorativa& atual, TDataComemorativa& anterior);
// Words capitalised, particles ("da", "de", ...) kept lower case except as the
// first word; at most `maximo` capitalised words (no limit when 0 or less).
QString NomeCapitalizado(const QString& nome, int maximo);
QString FraseCelulares(int comCelular, int total);
// The urgency of the action catalogue: 0 "Hoje", 1 "Esta semana", 2 "Este mês".
int FaixaPorQuantidade(double dias);

} // namespace mesalto::bi
