/*
 * Moves the rows of crm_envio through their life as messages, with the status column as the state
 * shared by all users of the queue. ReservarEnvio takes a row from NA_FILA to ENVIANDO before the
 * send, and MarcarEnviada or MarcarFalha settles it afterwards; RecuperarEnviando closes rows left
 * in between. LeiturasPendentes then picks sent rows whose replies are due for a check, and
 * RegistrarLeitura stores the result and blocks a customer who asked to stop.
 */
#include "crm/fila.h"

#include "crm/rotinas.h"
#include "crm/texto.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::crm {

const QString TextoEnvioInterrompido =
    QStringLiteral("O envio foi interrompido: confira no Vozzi se a mensagem saiu.");

namespace {

const QString kStatusLinha =
    QStringLiteral("update crm_envio set status = :status, erro = :erro where codcrmenvio = :id");

// The name is looked up in lower case, so ParamNames must list lower-case names for ExecutarEnvio
// to bind its optional parameters.
bool temParametro(const dados::Consulta& q, const QString& nome) {
    return q.ParamNames().contains(nome.toLower());
}

} // namespace

// The statement must contain :rotina exactly when rotina is not empty. The first column of the
// first row is the result, and no row reads as 0.
int ContarCrm(bd::Conexao& c, const QString& sql, const QString& rotina) {
    auto q = NovaConsulta(c, sql);
    if (!rotina.isEmpty())
        q->ParamByName(QStringLiteral("rotina"), rotina);
    q->Open();
    return q->Eof() ? 0 : int(q->Field(0).AsInteger());
}

// A 0 is written as a null that still carries the integer type, so a code of 0 never reaches the
// column.
void ParamInteiroOuNulo(dados::Consulta& q, const QString& nome, int valor) {
    q.ParamByName(nome, valor == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(valor));
}

void ParamTextoOuNulo(dados::Consulta& q, const QString& nome, const QString& valor) {
    q.ParamByName(nome, valor.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(valor));
}

// The query must select all six columns. Texto, Erro and AgendarPara are not touched, so they keep
// what the caller had in envio.
void LerEnvio(const dados::Consulta& q, TEnvioCrm& envio) {
    envio.Id = int(q.FieldByName(QStringLiteral("codcrmenvio")).AsInteger());
    envio.CodCliente = int(q.FieldByName(QStringLiteral("codcliente")).AsInteger());
    envio.Nome = q.FieldByName(QStringLiteral("nome")).AsString();
    envio.Telefone = q.FieldByName(QStringLiteral("telefone")).AsString();
    envio.Tentativas = int(q.FieldByName(QStringLiteral("tentativas")).AsInteger());
    envio.Bloqueado = q.FieldByName(QStringLiteral("bloqueado")).AsBoolean();
}

TTelefoneClassificado MelhorTelefoneDaLinha(const dados::Consulta& q, const QString& dddPadrao) {
    return MelhorTelefone({q.FieldByName(QStringLiteral("fax")).AsString(),
                           q.FieldByName(QStringLiteral("celular")).AsString(),
                           q.FieldByName(QStringLiteral("telefone")).AsString()},
                          dddPadrao);
}

// Binds id always and the other values only when the statement names them, which lets MarcarFalha
// use statements with different columns. A statement without :status can be given an empty status.
void ExecutarEnvio(bd::Conexao& c, const QString& sql, const TEnvioCrm& envio, const QString& status) {
    auto q = NovaConsulta(c, sql);
    q->ParamByName(QStringLiteral("id"), envio.Id);
    if (temParametro(*q, QStringLiteral("erro")))
        q->ParamByName(QStringLiteral("erro"), envio.Erro);
    if (temParametro(*q, QStringLiteral("tentativas")))
        q->ParamByName(QStringLiteral("tentativas"), envio.Tentativas);
    if (temParametro(*q, QStringLiteral("agendar")))
        q->ParamByName(QStringLiteral("agendar"), envio.AgendarPara);
    if (temParametro(*q, QStringLiteral("status")))
        q->ParamByName(QStringLiteral("status"), status);
    q->ExecSQL();
}

// Only rows still waiting for a future time are pulled forward; those already due keep their
// agendar_para. The result is the number of rows changed.
int AnteciparFila(bd::Conexao& c, const QString& rotina) {
    auto q = NovaConsulta(c, QStringLiteral("update crm_envio set agendar_para = now() where rotina = "
                                            ":rotina and status = 'NA_FILA' and agendar_para > now()"));
    q->ParamByName(QStringLiteral("rotina"), rotina);
    return int(q->ExecSQL());
}

// Rows in ENVIANDO count as well, because ReservarEnvio does not set enviada_em and they would
// otherwise be missed while the send is under way. An empty rotina counts all routines together.
int EnviadasHoje(bd::Conexao& c, const QString& rotina) {
    if (rotina.isEmpty())
        return ContarCrm(c, QStringLiteral("select count(*) as enviadas from crm_envio where "
                                           "enviada_em >= current_date or status = 'ENVIANDO'"));
    return ContarCrm(c,
                     QStringLiteral("select count(*) as enviadas from crm_envio where rotina = :rotina "
                                    "and (enviada_em >= current_date or status = 'ENVIANDO')"),
                     rotina);
}

// Asks the PostgreSQL catalog instead of the table itself, so a missing table gives false and not
// an SQL error. A crm_envio without the column tratada_por also counts as not installed.
bool FilaInstalada(bd::Conexao& c) {
    return ContarCrm(c, QStringLiteral("select count(*) as existe from pg_attribute a join pg_class t "
                                       "on t.oid = a.attrelid where t.relname = 'crm_envio' and "
                                       "t.relkind = 'r' and a.attname = 'tratada_por' and not "
                                       "a.attisdropped")) > 0;
}

// A row stuck in ENVIANDO may already have reached the customer, so it goes to ERRO with a text
// for the operator and not back to NA_FILA, where it could be sent twice.
void RecuperarEnviando(bd::Conexao& c) {
    auto q = NovaConsulta(c, QStringLiteral("update crm_envio set status = 'ERRO', erro = :erro where "
                                            "status = 'ENVIANDO' and updated_at < now() - interval "
                                            "'10 minutes'"));
    q->ParamByName(QStringLiteral("erro"), TextoEnvioInterrompido);
    q->ExecSQL();
}

// With nothing sent yet max(enviada_em) is null, and the result is 86400, a full day.
int SegundosDesdeUltimoEnvio(bd::Conexao& c) {
    return ContarCrm(c, QStringLiteral("select cast(coalesce(extract(epoch from now() - "
                                       "max(enviada_em)), 86400) as integer) as segundos from crm_envio"));
}

// The status test in the update makes the reservation exclusive: of two callers after the same row
// only one changes it and gets true. False means the row was taken, discarded or otherwise left
// the queue, and the message must not be sent. The attempt is counted in the table only;
// envio.Tentativas keeps its old value.
bool ReservarEnvio(bd::Conexao& c, const TEnvioCrm& envio) {
    auto q = NovaConsulta(c, QStringLiteral("update crm_envio set status = 'ENVIANDO', tentativas = "
                                            "tentativas + 1, mensagem = :mensagem where codcrmenvio = "
                                            ":id and status = 'NA_FILA'"));
    q->ParamByName(QStringLiteral("mensagem"), envio.Texto);
    q->ParamByName(QStringLiteral("id"), envio.Id);
    return q->ExecSQL() == 1;
}

// The status is not tested, so a confirmation that arrives after RecuperarEnviando gave up still
// turns the row into ENVIADA and clears the error.
void MarcarEnviada(bd::Conexao& c, int id) {
    auto q = NovaConsulta(c, QStringLiteral("update crm_envio set status = 'ENVIADA', enviada_em = "
                                            "now(), erro = null where codcrmenvio = :id"));
    q->ParamByName(QStringLiteral("id"), id);
    q->ExecSQL();
}

// Expects envio as it was read before ReservarEnvio, so that Tentativas holds the attempts before
// this one. The order of the tests matters: an interrupted send must be caught first, since the
// later branches can queue the row again.
void MarcarFalha(bd::Conexao& c, TEnvioCrm& envio, const TRetornoVozzi& r) {
    const int t = envio.Tentativas;
    envio.Erro = r.Mensagem.left(500);
    if (r.Interrompido) {
        // the service may have sent it: never again, the operator checks
        envio.Erro = TextoEnvioInterrompido;
        ExecutarEnvio(c, kStatusLinha, envio, QStringLiteral("ERRO"));
    } else if (r.TokenRecusado() || r.SemResposta()) {
        // Neither case is the fault of this message: writing back the old tentativas undoes the
        // count made by ReservarEnvio, and agendar_para stays, so the row remains due.
        ExecutarEnvio(c,
                      QStringLiteral("update crm_envio set status = 'NA_FILA', tentativas = "
                                     ":tentativas, erro = :erro where codcrmenvio = :id"),
                      envio, {});
    } else if (r.NumeroSemWhatsApp()) {
        ExecutarEnvio(c, kStatusLinha, envio, QStringLiteral("SEM_WHATSAPP"));
    } else if (t + 1 < 3) {
        // The wait grows with the attempts: the first failure (t = 0) waits 15 minutes, the second
        // (t = 1) 30, and the third (t = 2) fails the test above and ends in ERRO.
        envio.AgendarPara = Relogio::agora().addSecs(qint64(t + 1) * 15 * 60);
        ExecutarEnvio(c,
                      QStringLiteral("update crm_envio set status = 'NA_FILA', agendar_para = "
                                     ":agendar, erro = :erro where codcrmenvio = :id"),
                      envio, {});
    } else {
        ExecutarEnvio(c, kStatusLinha, envio, QStringLiteral("ERRO"));
    }
}

// Only rows in these waiting or unsendable states are deleted. For a row being sent or already
// sent the call does nothing and reports nothing.
void DescartarEnvio(bd::Conexao& c, int id) {
    auto q = NovaConsulta(c, QStringLiteral("delete from crm_envio where codcrmenvio = :id and status "
                                            "in ('NA_FILA', 'SEM_CELULAR', 'FIXO', 'INVALIDO')"));
    q->ParamByName(QStringLiteral("id"), id);
    q->ExecSQL();
}

std::vector<TLeituraCrm> LeiturasPendentes(bd::Conexao& c) {
    // A row never read is due at once; after that the pause is a quarter of the message's age, at
    // least 5 minutes. Sent 12 minutes ago it waits 5 minutes, sent 4 hours ago 1 hour, sent 4
    // days ago 1 day. The longest unchecked come first, so the limit of 10 does not starve the
    // others as long as RegistrarLeitura renews lida_em.
    auto q = NovaConsulta(
        c, QStringLiteral(
               "select codcrmenvio, codcliente, rotina, status, telefone, enviada_em from crm_envio "
               "where status in ('ENVIADA', 'MOTIVO', 'RESPONDIDA') and enviada_em >= now() - "
               "interval '7 days' and (lida_em is null or lida_em <= now() - greatest(interval "
               "'5 minutes', (now() - enviada_em) / 4)) order by coalesce(lida_em, enviada_em) "
               "limit 10"));
    q->Open();
    std::vector<TLeituraCrm> r;
    for (; !q->Eof(); q->Next()) {
        // Ticket is not filled from the row; if it is still empty in RegistrarLeitura, the stored
        // ticket_vozzi is kept.
        TLeituraCrm l;
        l.Id = int(q->FieldByName(QStringLiteral("codcrmenvio")).AsInteger());
        l.CodCliente = int(q->FieldByName(QStringLiteral("codcliente")).AsInteger());
        l.Rotina = q->FieldByName(QStringLiteral("rotina")).AsString();
        l.Status = q->FieldByName(QStringLiteral("status")).AsString();
        l.Telefone = q->FieldByName(QStringLiteral("telefone")).AsString();
        l.EnviadaEm = q->FieldByName(QStringLiteral("enviada_em")).AsDateTime();
        r.push_back(l);
    }
    return r;
}

void BloquearCliente(bd::Conexao& c, int codcliente, const TRespostaVozzi& resposta) {
    // a phone without a customer stays blocked through its "PAROU" row
    if (codcliente == 0)
        return;
    // With the reply cut at 60 characters the sentence stays near 115, so the date at its end
    // survives the cut at 255.
    const QString motivo = (QStringLiteral("Respondeu \"") + resposta.Texto.trimmed().left(60) +
                            QStringLiteral("\" a uma mensagem do CRM em ") +
                            FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), resposta.RecebidaEm) +
                            QLatin1Char('.'))
                               .left(255);
    auto q = NovaConsulta(c, QStringLiteral("update cliente set vozzi_bloquear_mensagens = true, "
                                            "vozzi_bloqueio_motivo = :motivo where codcliente = "
                                            ":codcliente"));
    q->ParamByName(QStringLiteral("motivo"), motivo);
    q->ParamByName(QStringLiteral("codcliente"), codcliente);
    q->ExecSQL();
}

// Must be called even when no reply came, because it sets lida_em and so delays the next check.
// Returns true only when a reply asked to stop; an ordinary reply is stored but leaves the status
// as it is.
bool RegistrarLeitura(bd::Conexao& c, const TLeituraCrm& leitura,
                      const std::vector<TRespostaVozzi>& respostas) {
    // Holds the index of the first reply that asks to stop, so 0 is a valid hit and -1 means none.
    int parou = -1;
    for (size_t i = 0; i < respostas.size() && parou < 0; ++i)
        if (PediuParaParar(respostas[i].Texto))
            parou = int(i);
    auto q = NovaConsulta(
        c, QStringLiteral(
               "update crm_envio set status = case when :parou = 1 then 'PAROU' else status end, "
               "lida_em = now(), resposta = coalesce(resposta, :resposta), respondida_em = "
               "coalesce(respondida_em, :respondida_em), ticket_vozzi = coalesce(:ticket_vozzi, "
               "ticket_vozzi) where codcrmenvio = :id"));
    q->ParamByName(QStringLiteral("parou"), parou >= 0 ? 1 : 0);
    ParamTextoOuNulo(*q, QStringLiteral("ticket_vozzi"), leitura.Ticket);
    if (respostas.empty()) {
        // Typed nulls let coalesce keep a reply stored by an earlier reading.
        q->ParamByName(QStringLiteral("resposta"), QVariant(QMetaType::fromType<QString>()));
        q->ParamByName(QStringLiteral("respondida_em"), QVariant(QMetaType::fromType<QDateTime>()));
    } else {
        // The front reply is stored even when a later one asked to stop: with the request in the
        // second, resposta takes the first and BloquearCliente quotes the second.
        q->ParamByName(QStringLiteral("resposta"), respostas.front().Texto);
        q->ParamByName(QStringLiteral("respondida_em"), respostas.front().RecebidaEm);
    }
    q->ParamByName(QStringLiteral("id"), leitura.Id);
    q->ExecSQL();
    if (parou < 0)
        return false;
    BloquearCliente(c, leitura.CodCliente, respostas[size_t(parou)]);
    return true;
}

} // namespace mesalto::crm
