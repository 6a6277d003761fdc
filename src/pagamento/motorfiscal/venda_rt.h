#pragma once
// The sale side's use of the engine: one sale item in (its floating-point
// values as stored), the reform columns of produtovenda out. Only the reform
// taxes run (tiIBSCBS); no database is touched beyond the engine's provider.

#include "pagamento/motorfiscal/motor.h"

#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace mesalto::motorfiscal {

// What the engine reads of a sale item.
struct TItemVendaRT {
    double TotalNFE = 0; // the item total written to the fiscal document
    double Quantidade = 0;
    double ValorFrete = 0;  // valorfrete
    double ValorSeguro = 0; // valorseguro
    double AcrescimoTotal = 0;
    double DescontoTotal = 0;
    QString CClassTrib;    // ibscbs_cclasstrib
    QString CClassTribReg; // ibscbs_gibscbs_gtribregular_cclasstribreg
    QDateTime DataVenda;   // datavenda; not after 1899-12-30 or invalid means "now"
};

struct TEntradasRT {
    TItemFiscal Item;
    TPerfilFiscal Emitente;
    TPerfilFiscal Destinatario;
    TOperacaoFiscal Operacao;
};

// The engine inputs of a sale item: values to the nearest 1/10000, class codes
// trimmed, issuer rtNormal, recipient at its defaults, document tdNFe, date the
// sale's (or Relogio::agora()), taxes tiIBSCBS only.
TEntradasRT MontarEntradasRT(const TItemVendaRT& AItem);

// produtovenda column -> value (double for numbers, QString for texts).
using TColunasRT = std::vector<std::pair<QString, QVariant>>;

// Runs the engine on a sale item. Nothing (std::nullopt) when the trimmed class
// code is empty: the caller then clears the item's reform data. Otherwise every
// reform column, ibscbs_cst being the class rule's CST.
std::optional<TColunasRT> CalcularTributacaoRTItem(const TMotorFiscal& AMotor,
                                                   const TItemVendaRT& AItem);

} // namespace mesalto::motorfiscal
