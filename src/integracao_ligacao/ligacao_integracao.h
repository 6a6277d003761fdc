#pragma once
// Production wiring of the first-generation iFood and AnotaAI integrations:
// the bells play through the program's sound player, the delivery hooks
// cancel and close through the classic delivery routines, and an operator's
// cancellation that needs a password asks an administrator. The cancellation
// guide is printed once, by the delivery's cancellation.

#include "entrega/dm_entrega.h"
#include "integracao_legado/integracao_anotaai.h"
#include "integracao_legado/integracao_ifood.h"
#include "integracao_legado/painel_anotaai.h"

#include <QString>
#include <optional>

namespace mesalto::integracao::ligacao {

// The sound name the program's player takes for a bell file of the
// integrations: "" for "campainha.wav" beside the program, the file name for
// one in its "Sons" folder; nothing for any other path. An empty file is
// "stop" and gives nothing too.
std::optional<QString> NomeSomDoPrograma(const QString& arquivo);
// The bell seam: an empty file stops the sound, a known one plays in a loop,
// any other is logged and not played.
void TocarSomDoPrograma(const QString& arquivo);

void LigarDMIntegracao(TDMIntegracao& dm, entrega::TDMEntrega& entrega);
void LigarIntegracaoAnotaAI(TIntegracaoAnotaAI& integracao, entrega::TDMEntrega& entrega);
void LigarDMAnotaAI(TDMAnotaAI& dm);

// At start, on the program's connection: the iFood client and its data
// module with their timers when `configuracao2.integracaoifood` is on; the
// AnotaAI new-order monitor (which checks its own setting). Alive until exit.
void InstalarIntegracoesLegado(bd::Conexao& c, entrega::TDMEntrega& entrega);

} // namespace mesalto::integracao::ligacao
