#pragma once
// The restaurant suggestions: service charge left out of table bills,
// cancellations, and a sales channel whose last 30 days fell against the 30
// before. Plain rows in, at most three actions out.

#include "bi/acoes_bi.h"

namespace mesalto::bi {

// One waiter of the last 30 days (house figures repeat on every row).
struct TGarcomSug {
    QString Garcom;
    double TaxaCasa = 0, PctComServico = 0;
    double Lancados = 0, Cancelados = 0, ValorCancelado = 0, PctCancelado = 0;
    double SemServico = 0, SemMotivo = 0, ServicoPerdido = 0;
};
// One channel (1 tables, 2 deliveries, 3 counter): last 30 days against the 30 before.
struct TCanalSug {
    int Canal = 0;
    double Qtd = 0, Valor = 0, QtdAnt = 0, ValorAnt = 0, Variacao = 0, Cancelados = 0, ValorCancelado = 0;
};
TGarcomSug LerGarcomSug(const dados::ConjuntoDados& q);
TCanalSug LerCanalSug(const dados::ConjuntoDados& q);

// "▲ 12,5%", "▼ 10,0%", "0,0%".
QString FormatarVariacao(double x);

void SugerirPeloRestaurante(const QVector<TGarcomSug>& garcons, const QVector<TCanalSug>& canais,
                            dados::ConjuntoDados& vt);

} // namespace mesalto::bi
