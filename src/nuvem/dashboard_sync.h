#pragma once
// Cloud dashboard sync: the process-wide state and the facade that starts and
// stops its two workers, the enqueue path and the sender.
//
// An operation that changed a movement builds its snapshot and stages it in
// `dashboard_retrato_pendente` (one insert on its own connection, after its
// commit). The enqueue worker moves staged snapshots into the outbox
// (`dashboard_movimento`, through the outbox store), each in one transaction
// that also deletes the staged row; a program killed in between leaves the row
// staged for the next start of any workstation. The sender posts the outbox
// to the dashboard API in batches of up to 25 rows of one CNPJ: every claim is
// one guarded update committed before the post, and every settlement names
// the reservation time, so a late settlement never touches a row that was
// claimed again or replaced meanwhile.

#include "nuvem/dashboard_movimento.h"
#include "nuvem/dashboard_retratos.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/http/http.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcDashboardSync)

namespace mesalto::nuvem {

// Settings of the dashboard API. The address comes from "arquivo.ini"
// ([dashboard] url) and must be https://; the API key is read from the
// database when needed and never logged.
struct ConfiguracaoDashboard {
    QString endereco;          // base address, ends with "/"
    QString caBundle;          // CA bundle that verifies the server; empty: the system store
    int esperaMs = 15000;      // a worker's wait between passes
    int pausaMs = 60000;       // sender pause after a transient failure
    int tempoConexaoMs = 15000;
    int tempoLeituraMs = 15000;
};
ConfiguracaoDashboard configuracaoDashboardPadrao();

// "DashboardSync[ctx]: msg" to the log category always; to the error log when
// the text differs from the last one written or 600 s have passed.
void RegistrarFalhaDashboard(const QString& contexto, const QString& mensagem);
// The log category line alone (batch diagnostics).
void RegistrarDepuracaoDashboard(const QString& contexto, const QString& mensagem);

// The trimmed API key of configuracao2, empty when none. It is stored sealed
// with the installation's key: on a workstation without it this throws
// seguranca::ErroSegredo (the operator's sentence).
QString ChaveApiDashboard(bd::Conexao& conn);
// Whether a key is configured, read without opening it: a workstation
// without the installation's key still queues the snapshots another one
// sends.
bool TemChaveApiDashboard(bd::Conexao& conn);

// Stages `payload` on `conn` and wakes the enqueue worker; the payload is
// consumed. A null payload does nothing. Throws on a database error.
void EnfileirarRetrato(bd::Conexao& conn, std::unique_ptr<TDashboardMovimentoPayload>& payload, int empresaId,
                       const QString& contexto);

// One pass of the enqueue worker on `conn`: stores every staged snapshot that
// no other worker holds, oldest first. A snapshot whose store fails twice is
// logged and stays staged for a later pass. Returns how many were stored.
int GravarRetratosPendentes(bd::Conexao& conn);

// Back-office documents dated in [inicio, fim) that a re-export would stage:
// valid ones the outbox lacks, and the ones it holds with another status (or
// every one it holds, when forced).
int ContarPendentesRetaguarda(bd::Conexao& conn, const QString& cnpj, const QDateTime& inicio, const QDateTime& fim,
                              bool forcar);
// Builds those documents' snapshots on `conn` and stages them, oldest first.
// A failing build is logged under `rotulo` + " DOCUMENTO:codigo" and the next
// document goes on. Returns how many were staged; 0 for an empty CNPJ.
int ExportarRetaguarda(bd::Conexao& conn, const QString& cnpj, const QDateTime& inicio, const QDateTime& fim,
                       bool forcar, const QString& rotulo);
// One tick of the back-office sweep (run by the enqueue worker): at most every
// 300 s once enabled, it stages the documents of the last seven days that the
// outbox lacks or holds in an outdated state.
void VarrerRetaguarda();

// One reserved outbox row.
struct TDashboardFilaItem {
    int Id = 0;
    int TentativaAtual = 0;
    QString PayloadJson;
    QString CnpjEmitente;
    QDateTime ReservadoEm;
};

// Back-off after a refusal: attempts x 30 s, between 30 and 300 s.
int EsperaDaTentativa(int tentativa);

// The dashboard request: POST <endereco>dashboard/Receber with the headers of
// the API. An address that is not https:// sends nothing and fails.
http::Resposta PostarDashboard(const ConfiguracaoDashboard& cfg, const QString& chave, const QString& cnpj,
                               const QString& corpo);

// One pass of the sender on `conn`. Returns true when the pass stopped on a
// transient failure (the caller pauses).
struct ResultadoEnvio {
    int lotes = 0;
    int requisicoes = 0;
    int enviados = 0;
    bool parar = false;
};
ResultadoEnvio ExecutarEnvio(bd::Conexao& conn, const ConfiguracaoDashboard& cfg);

class TDashboardSync {
public:
    // Starts the workers when an API key is configured, with the shared
    // connection's settings (or the given ones).
    static void Iniciar();
    static void Iniciar(bd::Conexao& principal);
    // Stops both workers (the enqueue worker stores what is staged first).
    static void Finalizar();
    static void Sinalizar();
    static void IniciarLote();
    static void FinalizarLote();
    // Whether an API key is configured (answer kept for 60 s, or for the
    // open batch), read on the shared connection or `conn`.
    static bool TemChaveApi();
    static bool TemChaveApi(bd::Conexao& conn);
    static bool Rodando();

    // Entry points: when the codes are above 0 and a key is configured, build
    // the movement's snapshot on the caller's thread and stage it. A failing
    // build is logged under the entry's label, never raised.
    static void EnfileirarMesa(int CodMesa, int CodPedido, const QString& Operacao);
    static void EnfileirarMesa(bd::Conexao& conn, int CodMesa, int CodPedido, const QString& Operacao);
    static void EnfileirarEntrega(int CodEntrega, const QString& Operacao);
    static void EnfileirarEntrega(bd::Conexao& conn, int CodEntrega, const QString& Operacao);
    // A sale of the point of sale (no caller in Mesalto).
    static void EnfileirarVendaPdv(int CodVenda, const QString& Operacao, const QString& Tipo);
    static void EnfileirarVendaPdv(bd::Conexao& conn, int CodVenda, const QString& Operacao, const QString& Tipo);
    // A back-office sale, read from the back-office views (no caller in Mesalto).
    static void EnfileirarVendaRetaguarda(int CodVenda);
    static void EnfileirarVendaRetaguarda(bd::Conexao& conn, int CodVenda);
    // Back-office documents: the sweep, and a count and forced re-export of a
    // date range [DataInicial, DataFinal) (no caller in Mesalto).
    static void HabilitarVarreduraRetaguarda();
    static void HabilitarVarreduraRetaguarda(bd::Conexao& conn);
    static int ContarRetaguarda(const QDateTime& DataInicial, const QDateTime& DataFinal);
    static int ContarRetaguarda(bd::Conexao& conn, const QDateTime& DataInicial, const QDateTime& DataFinal);
    // 0 without an API key.
    static int ReexportarRetaguarda(const QDateTime& DataInicial, const QDateTime& DataFinal);
    static int ReexportarRetaguarda(bd::Conexao& conn, const QDateTime& DataInicial, const QDateTime& DataFinal);
    // Who builds the snapshots (logged-in employee, workstation till).
    static void DefinirContextoRetrato(std::function<TContextoRetrato()> fonte);

    // Settings used by the workers started after the call.
    static void DefinirConfiguracao(const ConfiguracaoDashboard& cfg);
    static ConfiguracaoDashboard Configuracao();

    // Internal: creates what is missing of the workers (start-if-needed).
    static void GarantirIniciado(const bd::ParametrosConexao& p);
    // Internal: the enqueue worker stored a snapshot.
    static void AvisarRetratoGravado();
    static void SinalizarEnfileiramento();
};

} // namespace mesalto::nuvem
