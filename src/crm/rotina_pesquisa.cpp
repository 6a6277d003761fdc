/*
 * Runs the satisfaction survey from settings to closed answer. Montar queues recently closed
 * orders as crm_envio rows and expires old ones, Proxima turns the next queued row into a message,
 * and DepoisDeLer stores the score and comment read from the replies. The row's status carries the
 * state between these steps: NA_FILA, then ENVIADA, then MOTIVO, RESPONDIDA, SEM_RESPOSTA or
 * EXPIRADA. The SQL that depends on the host's tables comes from a TFontePesquisa, while the
 * updates of crm_envio are written here. LerConfiguracao has to run before the other routine
 * methods, since they work from the copy in m_config.
 */
#include "crm/rotina_pesquisa.h"

#include "crm/config_gravada.h"
#include "crm/erro.h"
#include "crm/fila.h"
#include "crm/hospedeiro.h"
#include "crm/telefone.h"
#include "crm/texto.h"
#include "plataforma/nucleo/relogio.h"

#include <cmath>

namespace mesalto::crm {

namespace {

domain::TConfigString texto(const char* id) {
    return {{QStringLiteral("crm"), QStringLiteral("pesquisa"), QString::fromLatin1(id)}};
}
domain::TConfigInteger inteiro(const char* id) {
    return {{QStringLiteral("crm"), QStringLiteral("pesquisa"), QString::fromLatin1(id)}};
}
domain::TConfigBool logico(const char* id) {
    return {{QStringLiteral("crm"), QStringLiteral("pesquisa"), QString::fromLatin1(id)}};
}

// LerDe and Gravar share these keys, so a setting is read back from where it was written. Renaming
// an id leaves values already stored under the old one unread.
const domain::TConfigBool kLigada = logico("ligada");
const domain::TConfigBool kEntrega = logico("entrega");
const domain::TConfigBool kBalcao = logico("balcao");
const domain::TConfigBool kMesa = logico("mesa");
const domain::TConfigInteger kMinutos = inteiro("minutos");
const domain::TConfigInteger kIntervalo = inteiro("intervalo_dias");
const domain::TConfigString kBotoes[3] = {texto("botao1"), texto("botao2"), texto("botao3")};
const domain::TConfigBool kPerguntarMotivo = logico("perguntar_motivo");
const domain::TConfigInteger kEspera = inteiro("espera_horas");
const domain::TConfigString kMensagem = texto("mensagem");

const QString kFollowUp = QStringLiteral("Poxa, sentimos muito. Conta pra gente o que aconteceu?");

// Start of the day. ContarAlcance passes this for the day and for the day after, giving a range
// from midnight to midnight.
QDateTime meiaNoite(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// Joins comment pieces with " / " and drops blank ones, so a bare "3" adds neither text nor a
// stray separator.
void acrescentar(QString& comentario, const QString& parte) {
    const QString p = parte.trimmed();
    if (p.isEmpty())
        return;
    if (!comentario.isEmpty())
        comentario += QStringLiteral(" / ");
    comentario += p;
}

// Space is deliberately not in the set: with a button "Bom", "Bom, mas frio" counts as that
// button, while "Bom demais" does not and stays free text.
bool separador(QChar c) { return QStringLiteral("!,-.:;").contains(c); }

// Strips what may stand between a digit and the remark: " - demorou" becomes "demorou". The two
// code points are the variation selector and the enclosing keycap that follow the digit in a
// keycap emoji, so that emoji alone leaves an empty remainder.
QString semLigadores(QString resto) {
    static const QString ligadores = QStringLiteral("-).,: ") + QChar(0xFE0F) + QChar(0x20E3);
    resto = resto.trimmed();
    qsizetype i = 0;
    while (i < resto.size() && ligadores.contains(resto[i]))
        ++i;
    return resto.mid(i).trimmed();
}

} // namespace

QString TConfigPesquisa::MensagemPadrao() {
    return QStringLiteral("Oi, [Primeiro nome]! Aqui é da [Restaurante]. Seu pedido nº [Pedido] chegou "
                          "bem?\r\n\r\nConta pra gente como foi: é só tocar num botão ou responder 1, 2 "
                          "ou 3.");
}

// The fallbacks given here repeat the initial values of the struct's fields, so a default has to
// be changed in both places.
TConfigPesquisa TConfigPesquisa::LerDe(bd::Conexao& conexao) {
    const TConfigGravada g(conexao, QStringLiteral("crm"));
    TConfigPesquisa c;
    c.Ligada = g.Logico(kLigada, false);
    c.Entrega = g.Logico(kEntrega, true);
    c.Balcao = g.Logico(kBalcao, true);
    c.Mesa = g.Logico(kMesa, true);
    c.Minutos = g.Inteiro(kMinutos, 30);
    c.IntervaloDias = g.Inteiro(kIntervalo, 15);
    // Each empty button falls back on its own, by position: clearing only the second one brings
    // back "Bom" and keeps the other two as stored.
    const TConfigPesquisa padrao;
    for (int i = 0; i < 3; ++i) {
        c.Botoes[size_t(i)] = g.Texto(kBotoes[i]);
        if (c.Botoes[size_t(i)].isEmpty())
            c.Botoes[size_t(i)] = padrao.Botoes[size_t(i)];
    }
    c.PerguntarMotivo = g.Logico(kPerguntarMotivo, true);
    c.EsperaHoras = g.Inteiro(kEspera, 48);
    c.Mensagem = g.Texto(kMensagem);
    if (c.Mensagem.isEmpty())
        c.Mensagem = MensagemPadrao();
    return c;
}

TConfigPesquisa TConfigPesquisa::Ler() { return LerDe(ConexaoHospedeiro()); }

// The texts are trimmed before storing, so one made only of spaces is stored empty and LerDe then
// replaces it with its default. confirmar comes last, after every key was written without an
// exception.
void TConfigPesquisa::Gravar() const {
    bd::Conexao& c = ConexaoHospedeiro();
    bd::Transacao t(c);
    kLigada.Gravar(c, Ligada);
    kEntrega.Gravar(c, Entrega);
    kBalcao.Gravar(c, Balcao);
    kMesa.Gravar(c, Mesa);
    kMinutos.Gravar(c, Minutos);
    kIntervalo.Gravar(c, IntervaloDias);
    for (int i = 0; i < 3; ++i)
        kBotoes[i].Gravar(c, Botoes[size_t(i)].trimmed());
    kPerguntarMotivo.Gravar(c, PerguntarMotivo);
    kEspera.Gravar(c, EsperaHoras);
    kMensagem.Gravar(c, Mensagem.trimmed());
    t.confirmar();
}

// LerNota looks for these same ids, numbered from 1, in the reply. A change of the id format must
// be made in both places.
std::vector<TBotaoVozzi> TConfigPesquisa::BotoesVozzi() const {
    std::vector<TBotaoVozzi> r;
    for (int i = 0; i < 3; ++i)
        r.push_back(TBotaoVozzi::Novo(QStringLiteral("crm_pesquisa_%1").arg(i + 1), Botoes[size_t(i)]));
    return r;
}

int TDiaPesquisa::Satisfeitos() const {
    // Guards the division below: a day without answers gives 0.
    if (Respondidas() == 0)
        return 0;
    // With 1 satisfied out of 8 the share is 12.5 and gives 12; with 7 out of 8 it is 87.5 and
    // gives 88.
    return int(std::nearbyint(double(Otimo + Bom) * 100.0 / double(Respondidas())));
}

// Never returns null, which is why the callers use the source without a check.
std::unique_ptr<TFontePesquisa> CriarFontePesquisa() {
    auto f = TFontesCrm::Criar<TFontePesquisa>();
    if (!f)
        throw ErroCrm(QStringLiteral("O sistema ") + SistemaHospedeiro() +
                      QStringLiteral(" não tem a pesquisa de satisfação."));
    return f;
}

// Tries the leading digit first, then each button in order, and returns 0 when nothing matches.
// resto is cleared at the start, so it holds text only when something followed the digit or the
// button text.
int LerNota(const QString& resposta, const std::array<QString, 3>& botoes, QString& resto) {
    resto.clear();
    const QString t = resposta.trimmed();
    // The digit must not be followed by another one: "1 hora" reads as score 1, but "10 minutos"
    // does not and goes on to the button checks.
    if (!t.isEmpty() && (t[0] == QLatin1Char('1') || t[0] == QLatin1Char('2') || t[0] == QLatin1Char('3')) &&
        (t.size() == 1 || !t[1].isDigit())) {
        resto = semLigadores(t.mid(1));
        return t[0].digitValue();
    }
    const QString comparavel = TextoComparavel(t);
    for (int i = 1; i <= 3; ++i) {
        const QString& botao = botoes[size_t(i - 1)];
        if (!botao.trimmed().isEmpty() && comparavel == TextoComparavel(botao))
            return i;
        // The size test comes first because the character right after the button text is read
        // below. "Ruim: veio frio" gives 3 with "veio frio" as the remainder.
        if (!botao.isEmpty() && t.size() > botao.size() &&
            TextoComparavel(t.left(botao.size())) == TextoComparavel(botao) && separador(t[botao.size()])) {
            resto = t.mid(botao.size() + 1).trimmed();
            return i;
        }
        if (t.contains(QStringLiteral("crm_pesquisa_%1").arg(i), Qt::CaseInsensitive))
            return i;
    }
    return 0;
}

// Scores overwrite and comments accumulate: "3", "veio frio", "2 - foi engano" end as score 2 with
// the comment "veio frio / foi engano". Status stays empty here; DepoisDeLer decides it.
TAvaliacaoPesquisa AvaliarRespostas(const TConfigPesquisa& config,
                                    const std::vector<TRespostaVozzi>& respostas) {
    TAvaliacaoPesquisa a;
    for (const TRespostaVozzi& r : respostas) {
        // Skipped before any scoring, so a stop request ends up neither in the score nor in the
        // comment.
        if (PediuParaParar(r.Texto))
            continue;
        QString resto;
        const int n = LerNota(r.Texto, config.Botoes, resto);
        if (n > 0) {
            a.Nota = n;
            acrescentar(a.Comentario, resto);
        } else {
            acrescentar(a.Comentario, r.Texto);
        }
    }
    return a;
}

TMensagemVozzi MontarMensagemPesquisa(const TConfigPesquisa& config, const TEnvioCrm& envio,
                                      const TCasaCrm& casa) {
    TMensagemVozzi m;
    m.Numero = envio.Telefone;
    m.Texto = AplicarModeloComRodape(TrocarPedido(config.Mensagem, envio.Pedido), envio.Nome, casa.Nome);
    m.Botoes = config.BotoesVozzi();
    return m;
}

// Two queries: the first finds the last day with orders, the second takes that day as the end of
// the period to search. With no orders at all the base is today.
QDate DiaDeReferencia(bd::Conexao& conexao) {
    const auto fonte = CriarFontePesquisa();
    const QDate hoje = Relogio::hoje();
    auto u = NovaConsulta(conexao, fonte->UltimoDiaComMovimento());
    u->Open();
    QDate base = u->Eof() || u->Field(0).IsNull() ? hoje : u->Field(0).AsDate();
    // Orders dated ahead must not move the reference day into the future.
    if (base > hoje)
        base = hoje;
    auto d = NovaConsulta(conexao, fonte->DiaMaisForte());
    fonte->PrepararDiaMaisForte(*d, base);
    d->Open();
    return d->Eof() || d->Field(0).IsNull() ? base : d->Field(0).AsDate();
}

// Uses the same source query and phone choice as Enfileirar, but with fila false and a whole
// calendar day, and only counts by phone class without inserting anything.
TResumoTelefonesCrm ContarAlcance(bd::Conexao& conexao, const TConfigPesquisa& config, const QDate& dia) {
    const TCasaCrm casa = TCasaCrm::LerDe(conexao);
    const auto fonte = CriarFontePesquisa();
    auto q = NovaConsulta(conexao, fonte->PedidosFechados());
    fonte->PrepararPedidos(*q, config, meiaNoite(dia), meiaNoite(dia.addDays(1)), false);
    q->Open();
    TResumoTelefonesCrm r;
    for (; !q->Eof(); q->Next()) {
        r.Contar(TextoDoTipoTelefone(MelhorTelefoneDaLinha(*q, casa.DDD).Tipo));
    }
    return r;
}

QDate UltimoDiaEnviado(bd::Conexao& conexao) {
    auto q = NovaConsulta(conexao, QStringLiteral("select max(ultimo_pedido) as dia from crm_envio where "
                                                  "rotina = 'PESQUISA' and enviada_em is not null"));
    q->Open();
    // max() without a group by returns one row even when no survey matches, so testing for null is
    // enough and Eof is not needed.
    return q->Field(0).IsNull() ? Relogio::hoje() : q->Field(0).AsDate();
}

TDiaPesquisa ResumoDoDia(bd::Conexao& conexao, const QDate& dia) {
    const auto fonte = CriarFontePesquisa();
    auto q = NovaConsulta(conexao, fonte->Resumo());
    q->ParamByName(QStringLiteral("dia"), dia);
    q->Open();
    TDiaPesquisa d;
    d.Dia = dia;
    auto n = [&](const char* campo) { return int(q->FieldByName(QString::fromLatin1(campo)).AsInteger()); };
    d.Pedidos = n("pedidos");
    d.Enviadas = n("enviadas");
    d.SemCelular = n("sem_celular");
    d.Otimo = n("otimo");
    d.Bom = n("bom");
    d.Ruim = n("ruim");
    d.SemResposta = n("sem_resposta");
    d.Aguardando = n("aguardando");
    d.MenorEsperaRuim = n("menor_ruim");
    d.MediaEspera = n("media");
    return d;
}

// The "tratada_em is null" condition keeps the first operator and time: marking the same answer
// again changes nothing.
void MarcarTratada(bd::Conexao& conexao, int id, const QString& operador) {
    auto q = NovaConsulta(conexao, QStringLiteral("update crm_envio set tratada_em = now(), tratada_por = "
                                                  ":quem where codcrmenvio = :id and tratada_em is null"));
    q->ParamByName(QStringLiteral("quem"), operador.left(60));
    q->ParamByName(QStringLiteral("id"), id);
    q->ExecSQL();
}

bool TRotinaPesquisa::DisponivelClasse() { return TFontesCrm::Tem<TFontePesquisa>(); }

// Until this runs, m_config holds the struct's defaults, with Ligada false, so Montar queues
// nothing.
void TRotinaPesquisa::LerConfiguracao(bd::Conexao& conexao) { m_config = TConfigPesquisa::LerDe(conexao); }

// Queuing runs at most once every 300 seconds. Expiring runs on each call, even with the survey
// switched off, so surveys already sent still get closed.
void TRotinaPesquisa::Montar(TContextoMotorCrm& contexto) {
    const QDateTime agora = Relogio::agora();
    if (m_config.Ligada && (!m_ultimaMontagem.isValid() || m_ultimaMontagem.secsTo(agora) >= 300)) {
        Enfileirar(*contexto.Conexao, agora);
        // Set only after Enfileirar returns: if it throws, the next call tries again instead of
        // waiting five minutes.
        m_ultimaMontagem = agora;
    }
    Expirar(*contexto.Conexao, agora);
}

// Inserts one crm_envio row for each row the source returns, without looking for earlier ones
// itself, so the query with fila true decides which orders enter.
void TRotinaPesquisa::Enfileirar(bd::Conexao& conexao, const QDateTime& agora) {
    const TCasaCrm casa = TCasaCrm::LerDe(conexao);
    const auto fonte = CriarFontePesquisa();
    auto pedidos = NovaConsulta(conexao, fonte->PedidosFechados());
    // 1080 minutes are 18 hours. Expirar uses the same span for the queue, so the two should
    // change together.
    fonte->PrepararPedidos(*pedidos, m_config, agora.addSecs(-1080 * 60), agora, true);
    pedidos->Open();
    for (; !pedidos->Eof(); pedidos->Next()) {
        const TTelefoneClassificado t = MelhorTelefoneDaLinha(*pedidos, casa.DDD);
        // An order whose phone cannot be used is recorded too, with the status of its phone class
        // in place of NA_FILA, and is then never picked up by the queue's expiry.
        const QString status = TextoDoTipoTelefone(t.Tipo);
        auto ins = NovaConsulta(
            conexao, QStringLiteral("insert into crm_envio (rotina, codcliente, referencia, status, "
                                    "telefone, ultimo_pedido, ticket, agendar_para, codentrega, codpedido) "
                                    "values ('PESQUISA', :codcliente, :referencia, :status, :telefone, "
                                    ":ultimo, :total, :agendar, :codentrega, :codpedido)"));
        ins->ParamByName(QStringLiteral("codcliente"),
                         pedidos->FieldByName(QStringLiteral("codcliente")).AsInteger());
        // The origin prefix keeps equal codes from different origins apart: origin "X" with code
        // 120 gives "X:120".
        ins->ParamByName(QStringLiteral("referencia"),
                         pedidos->FieldByName(QStringLiteral("origem")).AsString() + QLatin1Char(':') +
                             pedidos->FieldByName(QStringLiteral("codorigem")).AsString());
        ins->ParamByName(QStringLiteral("status"), status);
        ins->ParamByName(QStringLiteral("telefone"), t.Numero);
        ins->ParamByName(QStringLiteral("ultimo"),
                         pedidos->FieldByName(QStringLiteral("fechamento")).AsDateTime().date());
        ins->ParamByName(QStringLiteral("total"), pedidos->FieldByName(QStringLiteral("total")).AsFloat());
        // Only queued rows get a sending time; the others get a null that still carries the
        // date-time type.
        ins->ParamByName(QStringLiteral("agendar"),
                         status == QLatin1String("NA_FILA")
                             ? QVariant(pedidos->FieldByName(QStringLiteral("agendar")).AsDateTime())
                             : QVariant(QMetaType::fromType<QDateTime>()));
        // Must come before ExecSQL: it fills :codentrega and :codpedido, which nothing else in
        // this loop sets.
        fonte->InformarOrigem(*ins, *pedidos);
        ins->ExecSQL();
    }
}

// Closes rows in three steps, each tied to one status, so a row answered or expired earlier is not
// touched again.
void TRotinaPesquisa::Expirar(bd::Conexao& conexao, const QDateTime& agora) {
    // The cast makes the multiplication 64-bit. With the default of 48 hours the limit lies 172800
    // seconds back.
    const QDateTime limite = agora.addSecs(-qint64(m_config.EsperaHoras) * 3600);
    // A customer who wrote only free text has a comment but no score and is still ENVIADA; that
    // row closes as RESPONDIDA, not as SEM_RESPOSTA.
    auto semResposta = NovaConsulta(
        conexao, QStringLiteral("update crm_envio set status = case when coalesce(comentario, '') <> '' "
                                "then 'RESPONDIDA' else 'SEM_RESPOSTA' end where rotina = 'PESQUISA' and "
                                "status = 'ENVIADA' and enviada_em < :limite"));
    semResposta->ParamByName(QStringLiteral("limite"), limite);
    semResposta->ExecSQL();
    // The bad score was already stored when the row became MOTIVO, so silence about the reason
    // still counts as answered. The time runs from the survey's sending, not from the follow-up
    // question.
    auto motivo = NovaConsulta(conexao, QStringLiteral("update crm_envio set status = 'RESPONDIDA' where "
                                                       "rotina = 'PESQUISA' and status = 'MOTIVO' and "
                                                       "enviada_em < :limite"));
    motivo->ParamByName(QStringLiteral("limite"), limite);
    motivo->ExecSQL();
    auto fila = NovaConsulta(conexao, QStringLiteral("update crm_envio set status = 'EXPIRADA' where "
                                                     "rotina = 'PESQUISA' and status = 'NA_FILA' and "
                                                     "agendar_para < :limite"));
    // Counted from the planned sending time and fixed at 18 hours, independent of EsperaHoras: a
    // survey delayed longer than that is dropped rather than sent.
    fila->ParamByName(QStringLiteral("limite"), agora.addSecs(-1080 * 60));
    fila->ExecSQL();
}

// Handles one queued row per call: vrNenhuma when there is none, vrDescartada when the row was
// expired here, vrMandar with the message filled in. Both outputs are reset first, so nothing from
// an earlier call remains.
TVezRotinaCrm TRotinaPesquisa::Proxima(TContextoMotorCrm& contexto, TEnvioCrm& envio,
                                       TMensagemVozzi& mensagem) {
    envio = {};
    mensagem = {};
    const auto fonte = CriarFontePesquisa();
    auto q = NovaConsulta(*contexto.Conexao, fonte->Proxima());
    // With the default interval of 15 days, the source receives the moment 15 days ago to compare
    // against.
    q->ParamByName(QStringLiteral("recente"), Relogio::agora().addDays(-m_config.IntervaloDias));
    q->Open();
    if (q->Eof())
        return TVezRotinaCrm::vrNenhuma;
    LerEnvio(*q, envio);
    envio.Recente = q->FieldByName(QStringLiteral("recente")).AsBoolean();
    envio.Pedido = q->FieldByName(QStringLiteral("numero")).AsString();
    // Checked at sending time, since the customer may have asked to stop or received another
    // survey after this row was queued. The update repeats the NA_FILA condition so a row that has
    // since left the queue keeps its status. When both reasons apply, the stop request is the one
    // recorded.
    if (envio.Bloqueado || envio.Recente) {
        auto u = NovaConsulta(*contexto.Conexao, QStringLiteral("update crm_envio set status = 'EXPIRADA', "
                                                                "erro = :motivo where codcrmenvio = :id "
                                                                "and status = 'NA_FILA'"));
        u->ParamByName(QStringLiteral("motivo"),
                       envio.Bloqueado ? QStringLiteral("O cliente pediu para não receber mensagens.")
                                       : QStringLiteral("O cliente já recebeu uma pesquisa há pouco."));
        u->ParamByName(QStringLiteral("id"), envio.Id);
        u->ExecSQL();
        return TVezRotinaCrm::vrDescartada;
    }
    mensagem = MontarMensagemPesquisa(m_config, envio, contexto.Casa);
    return TVezRotinaCrm::vrMandar;
}

// Turns the replies into score, comment and next status. A 3 without a comment leads to MOTIVO
// when the follow-up is enabled; with a comment, or with the follow-up disabled, it closes at
// once. Without any score the current status is kept, and Expirar closes the row later.
void TRotinaPesquisa::DepoisDeLer(TContextoMotorCrm& contexto, const TLeituraCrm& leitura,
                                  const std::vector<TRespostaVozzi>& respostas) {
    TAvaliacaoPesquisa a = AvaliarRespostas(m_config, respostas);
    // A row already RESPONDIDA stays so whatever the new replies say, so a late bare "3" does not
    // start the follow-up question.
    if (leitura.Status == QLatin1String("RESPONDIDA") || a.Nota == 1 || a.Nota == 2)
        a.Status = QStringLiteral("RESPONDIDA");
    else if (a.Nota == 3)
        a.Status = !a.Comentario.isEmpty() || !m_config.PerguntarMotivo ? QStringLiteral("RESPONDIDA")
                                                                         : QStringLiteral("MOTIVO");
    else
        a.Status = leitura.Status;
    // coalesce keeps the stored score or comment when the parameter is null, so a reading without
    // a score does not erase an earlier one. The case changes the status only from the three
    // listed ones; for a row in another status, score and comment are still saved.
    auto q = NovaConsulta(*contexto.Conexao,
                          QStringLiteral("update crm_envio set nota = coalesce(:nota, nota), comentario = "
                                         "coalesce(:comentario, comentario), status = case when status in "
                                         "('ENVIADA', 'MOTIVO', 'RESPONDIDA') then :status else status end "
                                         "where codcrmenvio = :id"));
    ParamInteiroOuNulo(*q, QStringLiteral("nota"), a.Nota);
    ParamTextoOuNulo(*q, QStringLiteral("comentario"), a.Comentario);
    q->ParamByName(QStringLiteral("status"), a.Status);
    q->ParamByName(QStringLiteral("id"), leitura.Id);
    q->ExecSQL();
    // asked once: only when the survey moves from sent to asking the reason
    if (a.Status == QLatin1String("MOTIVO") && leitura.Status == QLatin1String("ENVIADA") && contexto.Vozzi) {
        TMensagemVozzi m;
        m.Numero = leitura.Telefone;
        m.Texto = kFollowUp;
        contexto.Pausar(contexto.Vozzi->Enviar(m));
    }
}

} // namespace mesalto::crm
