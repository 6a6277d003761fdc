#pragma once
// The cashback tickets of a closed movement, the customer's earned one and
// spent one (TController_Cashback's ImprimirAcumulado and ImprimirUtilizado).
// Each goes to the reports' logo and preview step: the operator prints it
// from the preview, whose print dialog starts on the printer given.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <functional>

class QWidget;

namespace mesalto::pagamento_telas {

// True when the movement earned (spent) cashback and its ticket was shown; a
// movement without any shows nothing. `Origem` is the sale kind of the
// cashback rows. The wait overlay steps aside while the preview is open.
bool ImprimirAcumulado(bd::Conexao& c, int CodMovimento, int Origem, const QString& Impressora,
                       QWidget* pai = nullptr);
bool ImprimirUtilizado(bd::Conexao& c, int CodMovimento, int Origem, const QString& Impressora,
                       QWidget* pai = nullptr);
// The same with the printer asked for only when there is a ticket to show.
using TImpressoraCashback = std::function<QString()>;
bool ImprimirAcumulado(bd::Conexao& c, int CodMovimento, int Origem, const TImpressoraCashback& Impressora,
                       QWidget* pai = nullptr);
bool ImprimirUtilizado(bd::Conexao& c, int CodMovimento, int Origem, const TImpressoraCashback& Impressora,
                       QWidget* pai = nullptr);

} // namespace mesalto::pagamento_telas
