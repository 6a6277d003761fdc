#pragma once
// The dashboard's text routines: money, counts, percentages, month names,
// arrows and the small phrases the pages build. All on the pt_BR formatter,
// never the process locale.

#include "plataforma/nucleo/contagem.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace mesalto::bi {

// A colour with a meaning; the screen maps it to its theme palette.
enum class TCorBI { Texto, TextoMuted, Sucesso, Erro, Alerta, Acento };

QString FormatarReais(double x);
QString FormatarInteiro(double x);
using ::mesalto::FormatarContagem;
QString FormatarPercentual(double x, int casas);
QString FormatarReaisCurto(double x);
QString FormatarReaisComSinal(double x);
QString MesCurtoAno(const QDate& d);
QString MesAno(const QDate& d);
QString MesCurto(int mes);
QString MesLongo(int mes);
QString PrimeiraMaiuscula(const QString& s);
QDate DataDoMes(const QString& s);
QString Seta(double x);
// mode 0: a rise is good; 1: a rise is bad; 2: neutral.
TCorBI CorDaVariacao(double x, int modo);
double ArredondarDecimo(double x);
QString PercentualInteiro(double x);
QString FormatarQuantidade(double x);
QString FormatarDias(double x);
QString FormatarVezes(double x);
QString JuntarNomes(const QStringList& nomes);
QString FaixaDeHoras(int a, int b);
QString FaixaDeDias(const QString& a, const QString& b);
QString DiaDaSemanaComArtigo(int dia);
QString PeriodoDoDia(int hora);
QString Minusculo(const QString& s);

} // namespace mesalto::bi
