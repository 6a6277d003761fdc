#pragma once
// The period every restaurant report takes: two texts as the operator typed
// them (mask "00/00/0000 00:00:00", day first) and the option "Entre o
// Horário Informado". The texts are converted here and bound as timestamps,
// so a typed text never reaches the SQL.

#include "plataforma/bd/parametros.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace mesalto::relatorios {

// A message for the operator (Portuguese); nothing was changed.
class ErroRelatorioRest : public erros::ErroOperador {
public:
    explicit ErroRelatorioRest(const QString& m) : erros::ErroOperador(FraseDoSistema{m}) {}
    const QString& mensagem() const { return frase(); }
};

// A date-time typed day first ("dd/mm/yyyy hh:nn:ss", seconds or the whole
// time may be left out); invalid when the text is none.
QDateTime LerDataHora(const QString& texto);
// "yyyy-mm-dd hh:nn:ss" for a text that is a date-time; other text unchanged.
QString FormatarDataSQL(const QString& texto);

struct TPeriodoRelatorio {
    QDateTime Inicio, Fim;
    bool Periodo = false;   // also the time of day between the two times
};

// "Periódo Inválido" when either text has no digit or is no date-time.
TPeriodoRelatorio LerPeriodo(const QString& inicio, const QString& fim, bool periodo);

// Sets whichever of d1, d2, periodo and codfuncionario the statement uses.
void PreencherParametrosPeriodo(bd::Parametros& p, const QString& sql, const TPeriodoRelatorio& periodo,
                                int codfuncionario = 0);
// d1, d2 and periodo bound NULL: a statement filtered by the period yields no rows.
void LimparParametrosPeriodo(bd::Parametros& p, const QString& sql);

// The period rule on a reference-time column: between d1 and d2, both
// included, and with periodo its time of day between the two times.
QString CondicaoPeriodo(const QString& coluna);

} // namespace mesalto::relatorios
