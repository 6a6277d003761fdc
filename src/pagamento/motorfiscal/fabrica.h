#pragma once
// Which calculators a run uses, and in what order.

#include "pagamento/motorfiscal/interfaces.h"

#include <memory>
#include <vector>

namespace mesalto::motorfiscal {

using ListaCalculadores = std::vector<std::unique_ptr<ITributoCalculavel>>;

// One calculator per tax in Operacao.Tributos, always in this order: IPI, ICMS
// (by CriarCalculadorICMS), DIFAL, PIS/COFINS, ISS, withholdings, Selective
// tax, then IBS, CBS and regular taxation.
ListaCalculadores CriarCalculadores(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                    const TOperacaoFiscal& Operacao);

// Simples Nacional issuers always get the CSOSN calculator; otherwise by
// CodigoCSTICMS: 00, 02, 15, 53, 61, 10, 20, 30, 40/41/50, 51, 60, 70, and
// CST 90 for anything else (the empty code too).
std::unique_ptr<ITributoCalculavel> CriarCalculadorICMS(const TItemFiscal& Item,
                                                        TRegimeTributario Regime);

// The trimmed code; longer than two characters keeps the last two ("060" -> "60").
QString CodigoCSTICMS(const QString& ACstCsosn);

} // namespace mesalto::motorfiscal
