#pragma once
// The overview page's ratings without queries: each area (sales, purchases,
// receivables, payables, the loose cash book, stock) rated healthy, needing
// attention, at risk or without basis from the figures the page reads, the
// health card and the area table.

#include "bi/moldura_bi.h"

#include <QVector>

namespace mesalto::bi {

enum TStatusPan { spSaudavel = 0, spAtencao = 1, spRisco = 2, spSemBase = 3 };
QString TextoStatusPan(int status);
int CorStatusPan(int status);
// "Risco" above the upper limit, "Atenção" above the lower one, else "Saudável".
int StatusPorLimites(double valor, double baixo, double alto);

struct TAreaPan {
    QString Area, Icone;
    int Cor = 0;
    QString Valor, Motivo;
    int Status = spSemBase;
    int Pagina = -1;
};

// Each rating returns its area and fills its card.
TAreaPan AvaliarVendas(double atual, double anterior, const QString& comparacao, TCardBI& card);
TAreaPan AvaliarCompras(double compras, double custo, int dias, TCardBI& card);
TAreaPan AvaliarContas(double aberto, double vencido, double semana, const QString& area, const QString& icone,
                       const QString& palavra, int cor, double baixo, double alto, int pagina, TCardBI& card);
TAreaPan AvaliarCaixa(double entradas, double saidas, double lucro, int dias, QString& info);
TAreaPan AvaliarEstoque(int linhas, double valorEstoque, int acima, double parado, const QDate& fim, QString& info);

TCardBI CardSaude(const QVector<TAreaPan>& areas);
QString InfoAreas(const QVector<TAreaPan>& areas);
// vtPanAreas: created when closed, emptied and filled in the given order.
void PreencherAreas(dados::ConjuntoDados& vt, const QVector<TAreaPan>& areas);

} // namespace mesalto::bi
