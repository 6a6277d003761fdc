#pragma once
// The ABC curve: products of a period ranked by their share of the value or
// of the quantity sold, the shares accumulated down the ranking and classed.

#include "relatorios/periodo.h"

#include <QString>
#include <vector>

namespace mesalto::bd { class Conexao; }

namespace mesalto::relatorios {

// "A" up to 70 % accumulated (both included), "B" above 70 up to 90, "C" the rest.
QString ClassificacaoABC(double Acumulado);

struct TLinhaCurvaABC {
    int CodProduto = 0, CodGrupo = 0;
    QString Descricao;
    double Qtd = 0, Valor = 0, PorcQtd = 0, PorcValor = 0;
    double Acumulado = 0;   // of the value or quantity share, as ranked
    QString Classe;
};

// The query's statement; d1, d2, periodo and codgrupo (0: every group).
QString SqlCurvaABC(bool PorValor);
// One statement. PorValor false ranks by quantity share; the value share
// stays in PorcValor either way.
std::vector<TLinhaCurvaABC> CalcularCurvaABC(bd::Conexao& c, const TPeriodoRelatorio& Periodo, bool PorValor,
                                            int CodGrupo);

} // namespace mesalto::relatorios
