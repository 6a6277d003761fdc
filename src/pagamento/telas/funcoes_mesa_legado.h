#pragma once
// The classic table routines the classic payment window reaches: a
// percentage surcharge or discount on one order line, and cancelling the
// table. Questions go through plain function objects and the classic dialogs
// interface, so they run headless; the program gives its message boxes.

#include "mesa/autorizacao.h"
#include "mesa/dialogos_legado.h"

#include <QString>
#include <functional>

namespace mesalto::mesa {
class TController_Mesa;
}

namespace mesalto::pagamento_telas {

struct TPerguntasMesaLegado {
    std::function<void(const QString&)> Mensagem;
    // Yes/no; true on yes.
    std::function<bool(const QString&)> Confirmar;
    // A decimal typed in the classic field dialog; false when abandoned.
    std::function<bool(const QString& Titulo, const QString& Rotulo, QString& Texto)> ObterDecimal;
    // An integer typed in the classic field dialog; false when abandoned.
    std::function<bool(const QString& Titulo, const QString& Rotulo, QString& Texto)> ObterInteiro;
    std::function<mesa::TDadosLiberacaoUsuario(mesa::TCTipoUsuario)> PedirLiberacaoUsuario;
    // The reason dialog; without it no reason is asked.
    mesa::IDialogosLegadoRest* Dialogos = nullptr;
};

// Asks a percentage and applies it to the line's unit price (surcharge or
// discount), replacing the line's earlier surcharge (discount). Failures are
// shown, never raised.
void AjustePercentualItemLegado(mesa::TController_Mesa& AMesa, int ASequencia, bool AAcrescimo,
                                const TPerguntasMesaLegado& APerguntas);

// Asks the number of people of the order; an answer that is not a number
// counts as 1. The result is not shown.
void InformarNumPessoasLegado(mesa::TController_Mesa& AMesa, int ACodPedido, const TPerguntasMesaLegado& APerguntas);

// Permission (when the setting asks it), question and reason, then the
// cancel; true when the table was cancelled.
bool CancelarMesaLegado(mesa::TController_Mesa& AMesa, int ACodMesa, int ACodPedido,
                        const TPerguntasMesaLegado& APerguntas);

} // namespace mesalto::pagamento_telas
