#pragma once
// The suggestions page without widgets: the action count per theme and the
// selector's labels, the theme filter over the action table, which detail
// grid each action opens (columns, filter and order of its query), the
// basket footer and the sentence about the days of the month.

#include "bi/acoes_mix_bi.h"

#include <array>

namespace mesalto::bi {

using TContagemTemas = std::array<int, 8>;   // [0] every action, [1..7] per theme

TContagemTemas ContarAcoesPorTema(dados::ConjuntoDados& vt);
// "Todas 9", "Estoque 3", ...; `opcoes` labels (7 without the restaurant, 8 with it).
QStringList RotulosDosTemas(const TContagemTemas& c, int opcoes);

struct TFiltroTemaBI {
    QString Filtro, TextoVazio, Info;
};
// What the theme selector's index shows: the filter text (a name goes
// through the dataset layer's filter reader, quotes doubled), the list's empty
// text and the panel's info.
TFiltroTemaBI FiltroDoTema(int indice, const TContagemTemas& c);
// Applies it to the action table, always in catalogue order.
TFiltroTemaBI FiltrarAcoesPorTema(dados::ConjuntoDados& vt, int indice, const TContagemTemas& c);

struct TGradeDaAcaoBI {
    QString Grade;            // "grSugDetProdutos"
    QStringList Colunas;      // empty: every column
    bool TrocaFiltro = false; // false: the query's filter and order stay
    QString Filtro, Ordem, Info;
};
TGradeDaAcaoBI GradeDaAcao(int ordem);

// "Quem leva pizza leva bebidas em 45% das vezes. Afinidade 2,3× = 2,3 vezes o que o acaso daria."
QString RodapeDaCesta(const TCestaSug& primeira, const QString& afinidade, double lift);

struct TDiaMesBI {
    int Dia = 0;
    double Indice = 0;
};
// "Nos 6 meses fechados, os dias 5–7 e 20 do mês vendem de 22% a 35% acima da média; o dia 28, 25% abaixo."
QString TextoDiasDoMes(const QVector<TDiaMesBI>& dias);

} // namespace mesalto::bi
