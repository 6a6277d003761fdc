#pragma once
// The send queue crm_envio: every state change is one statement conditioned
// on the row's status, so several workstations share the queue; the engine's
// advisory lock keeps whole passes apart. Database errors reach the caller.

#include "crm/telefone.h"
#include "crm/tipos.h"
#include "crm/vozzi.h"
#include "plataforma/dados/consulta.h"

#include <vector>

namespace mesalto::crm {

// What an interrupted send leaves in the row's erro.
extern const QString TextoEnvioInterrompido;

// The first column of the first row as an integer (rotina bound when given).
int ContarCrm(bd::Conexao& c, const QString& sql, const QString& rotina = {});
// NULL for 0 / for an empty text.
void ParamInteiroOuNulo(dados::Consulta& q, const QString& nome, int valor);
void ParamTextoOuNulo(dados::Consulta& q, const QString& nome, const QString& valor);
// Id, CodCliente, Nome, Telefone, Tentativas and Bloqueado of a routine's
// next-row query (the columns codcrmenvio, codcliente, nome, telefone,
// tentativas, bloqueado).
void LerEnvio(const dados::Consulta& q, TEnvioCrm& envio);
// MelhorTelefone of the fax, celular and telefone columns of the current row.
TTelefoneClassificado MelhorTelefoneDaLinha(const dados::Consulta& q, const QString& dddPadrao);
// Runs a row statement: id always; erro, tentativas, agendar and status only
// where the statement has them.
void ExecutarEnvio(bd::Conexao& c, const QString& sql, const TEnvioCrm& envio, const QString& status);

// The routine's pending rows due later made due now; how many.
int AnteciparFila(bd::Conexao& c, const QString& rotina);
// Rows sent since midnight plus rows being sent (all routines when empty).
int EnviadasHoje(bd::Conexao& c, const QString& rotina);
// Both upgrade steps of the queue ran.
bool FilaInstalada(bd::Conexao& c);
// Rows left "ENVIANDO" for 10 minutes become "ERRO": the message may have gone.
void RecuperarEnviando(bd::Conexao& c);
// Seconds since the latest send of any workstation (86400 when none).
int SegundosDesdeUltimoEnvio(bd::Conexao& c);
// "NA_FILA" -> "ENVIANDO" with one more attempt and the text; true when this
// call took the row.
bool ReservarEnvio(bd::Conexao& c, const TEnvioCrm& envio);
void MarcarEnviada(bd::Conexao& c, int id);
// The outcome of a failed send of a reserved row (Tentativas as read before
// the reservation): an interrupted send ends "ERRO"; a request that never left
// or a refused token gives the attempt back; no WhatsApp ends
// "SEM_WHATSAPP"; otherwise due again in 15 / 30 minutes, "ERRO" at the third.
void MarcarFalha(bd::Conexao& c, TEnvioCrm& envio, const TRetornoVozzi& r);
// Deletes a row that was never reserved.
void DescartarEnvio(bd::Conexao& c, int id);
// Up to 10 sent rows due for a reply check, the longest waiting first.
std::vector<TLeituraCrm> LeiturasPendentes(bd::Conexao& c);
void BloquearCliente(bd::Conexao& c, int codcliente, const TRespostaVozzi& resposta);
// Marks the row read, keeps the first reply and the ticket; on a stop request
// the row becomes "PAROU" and the customer is blocked (answers true).
bool RegistrarLeitura(bd::Conexao& c, const TLeituraCrm& leitura,
                      const std::vector<TRespostaVozzi>& respostas);

} // namespace mesalto::crm
