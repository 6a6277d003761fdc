/*
 * Finds customers who have stopped ordering, queues them as rows of crm_envio and hands out the
 * rows that are due. The settings become parameters of one selection; each selected customer turns
 * into a TLinhaFila that is inserted or updated, pending rows that dropped out are discarded, and
 * the remainder get a send time within the daily maximum. TRotinaSumidos repeats that build when
 * it is due, and Proxima then takes one due row per call. Building and sending meet in the table,
 * so the order write, clean up, schedule matters: the schedule counts whatever pending rows it
 * finds.
 */
#include "crm/rotina_sumidos.h"

#include "crm/config_gravada.h"
#include "crm/erro.h"
#include "crm/fila.h"
#include "crm/hospedeiro.h"
#include "crm/telefone.h"
#include "crm/texto.h"
#include "plataforma/nucleo/relogio.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <cstdlib>

namespace mesalto::crm {

namespace {

// Value stored in crm_envio.rotina. SelecaoSumidosSql and Proxima spell the same word inside their
// SQL, and CodigoClasse returns it too, so all of them have to change together.
const QString kRotina = QStringLiteral("SUMIDOS");

domain::TConfigString texto(const char* id) {
    return {{QStringLiteral("crm"), QStringLiteral("sumidos"), QString::fromLatin1(id)}};
}
domain::TConfigInteger inteiro(const char* id) {
    return {{QStringLiteral("crm"), QStringLiteral("sumidos"), QString::fromLatin1(id)}};
}
domain::TConfigBool logico(const char* id) {
    return {{QStringLiteral("crm"), QStringLiteral("sumidos"), QString::fromLatin1(id)}};
}

// LerDe and Gravar share these keys, so a setting is read from the same place it was written to.
const domain::TConfigBool kLigada = logico("ligada");
const domain::TConfigInteger kDias = inteiro("dias");
const domain::TConfigInteger kPedidos = inteiro("pedidos");
const domain::TConfigInteger kDescanso = inteiro("descanso");
const domain::TConfigBool kSoEntrega = logico("so_entrega");
const domain::TConfigString kHora = texto("hora");
const domain::TConfigInteger kMaximo = inteiro("maximo");
const domain::TConfigString kMensagem = texto("mensagem");

// Statuses a build may still rewrite or discard. They are the four texts TextoDoTipoTelefone can
// return, so a row starts out pending whatever its phone is like. GravadorFila::Gravar repeats the
// list in C++, and the two must stay equal.
const QString kPendentes = QStringLiteral("('NA_FILA', 'SEM_CELULAR', 'FIXO', 'INVALIDO')");

// Identity of a queue row within the routine: customer 12 gives "12|ULTIMO:" followed by the date.
// The number cannot contain the bar, so two different pairs never share a key.
QString chaveLinha(int codcliente, const QString& referencia) {
    return QString::number(codcliente) + QLatin1Char('|') + referencia;
}

QDateTime meiaNoite(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// The status follows from the phone alone. A customer without a usable mobile still gets a row,
// but as FIXO, INVALIDO or SEM_CELULAR, which agendarFilaSumidos and Proxima pass over.
TLinhaFila lerLinhaFila(const dados::Consulta& q, const TCasaCrm& casa) {
    TLinhaFila l;
    l.CodCliente = int(q.FieldByName(QStringLiteral("codcliente")).AsInteger());
    l.Ultimo = q.FieldByName(QStringLiteral("ultimo")).AsDateTime().date();
    // Must match, character for character, the text SelecaoSumidosSql builds with to_char. A later
    // order changes the date and so leads to a new row. Year first also makes text order equal
    // date order, which the range in Conhecer relies on.
    l.Referencia = QStringLiteral("ULTIMO:") + l.Ultimo.toString(QStringLiteral("yyyy-MM-dd"));
    l.Pedidos = int(q.FieldByName(QStringLiteral("pedidos")).AsInteger());
    l.Ticket = q.FieldByName(QStringLiteral("ticket")).AsFloat();
    const TTelefoneClassificado t = MelhorTelefoneDaLinha(q, casa.DDD);
    l.Telefone = t.Numero;
    l.Status = TextoDoTipoTelefone(t.Tipo);
    return l;
}

// Writes the selected lines: the rows already queued are read once, and only
// new or changed lines cost a statement.
class GravadorFila {
public:
    // Both statements are created once and only rebound for each line. The update repeats the
    // pending condition because the status read by Conhecer may be out of date by the time it
    // runs.
    explicit GravadorFila(bd::Conexao& c)
        : m_conexao(c),
          m_ins(NovaConsulta(c, QStringLiteral("insert into crm_envio (rotina, codcliente, referencia, "
                                               "status, telefone, pedidos, ultimo_pedido, ticket) values "
                                               "(:rotina, :codcliente, :referencia, :status, :telefone, "
                                               ":pedidos, :ultimo, :ticket)"))),
          m_upd(NovaConsulta(c, QStringLiteral("update crm_envio set status = :status, telefone = "
                                               ":telefone, pedidos = :pedidos, ultimo_pedido = :ultimo, "
                                               "ticket = :ticket where codcrmenvio = :id and status in ") +
                                    kPendentes)) {}

    // The routine's rows whose reference lies between the two (one statement
    // for the whole build instead of one per customer).
    void Conhecer(const QString& de, const QString& ate) {
        // The "C" collation compares byte by byte, which for these ASCII references agrees with
        // the QString comparison that found the two bounds; a language collation might not. The
        // range can also bring in customers who are not selected now, and their entries are simply
        // not looked up.
        auto q = NovaConsulta(m_conexao, QStringLiteral("select codcrmenvio, codcliente, referencia, status, "
                                                        "coalesce(telefone, '') as telefone, coalesce(pedidos, "
                                                        "0) as pedidos, coalesce(ticket, 0) as ticket from "
                                                        "crm_envio where rotina = :rotina and referencia "
                                                        "collate \"C\" between :de and :ate"));
        q->ParamByName(QStringLiteral("rotina"), kRotina);
        q->ParamByName(QStringLiteral("de"), de);
        q->ParamByName(QStringLiteral("ate"), ate);
        q->Open();
        for (; !q->Eof(); q->Next())
            m_existentes.insert(chaveLinha(int(q->FieldByName(QStringLiteral("codcliente")).AsInteger()),
                                           q->FieldByName(QStringLiteral("referencia")).AsString()),
                                {q->FieldByName(QStringLiteral("codcrmenvio")).AsInteger(),
                                 q->FieldByName(QStringLiteral("status")).AsString(),
                                 q->FieldByName(QStringLiteral("telefone")).AsString(),
                                 q->FieldByName(QStringLiteral("pedidos")).AsInteger(),
                                 q->FieldByName(QStringLiteral("ticket")).AsFloat()});
    }

    // An unknown line is inserted, a known pending row is updated if something differs, and a row
    // past the pending statuses is left as it is. Conhecer has to run first: without it an
    // existing row would be taken for a new one, hit the unique key and miss its update.
    void Gravar(const TLinhaFila& l) {
        const auto existente = m_existentes.constFind(chaveLinha(l.CodCliente, l.Referencia));
        if (existente == m_existentes.constEnd()) {
            m_ins->ParamByName(QStringLiteral("rotina"), kRotina);
            m_ins->ParamByName(QStringLiteral("codcliente"), l.CodCliente);
            m_ins->ParamByName(QStringLiteral("referencia"), l.Referencia);
            ligar(*m_ins, l);
            // 23505 is PostgreSQL's unique violation. The row the other builder wrote stands as it
            // is until a later build compares it; other errors go up and end the build.
            try {
                m_ins->ExecSQL();
            } catch (const dados::ErroDados& e) {
                // the panel and the engine may build at once: the other one wrote it
                if (e.sqlstate() != QLatin1String("23505"))
                    throw;
            }
            return;
        }
        const Existente& e = *existente;
        // A row that is being sent, was sent or failed keeps the data it went out with.
        if (!QStringList{"NA_FILA", "SEM_CELULAR", "FIXO", "INVALIDO"}.contains(e.Status))
            return;
        // The average is compared with a tolerance of half a cent: 45.004 against 45.00 is no
        // change, 45.01 is. The last order date needs no comparison because it is part of the key
        // that found the row.
        const bool igual = e.Status == l.Status && e.Telefone == l.Telefone && e.Pedidos == l.Pedidos &&
                           std::fabs(e.Ticket - l.Ticket) < 0.005;
        if (igual)
            return;
        ligar(*m_upd, l);
        m_upd->ParamByName(QStringLiteral("id"), e.Id);
        // conditioned on a pending status: a row taken meanwhile is left alone
        m_upd->ExecSQL();
    }

private:
    // Binds the five parameters that carry the same names in both statements. The insert's
    // routine, customer and reference and the update's id are set by the caller.
    static void ligar(dados::Consulta& q, const TLinhaFila& l) {
        q.ParamByName(QStringLiteral("status"), l.Status);
        q.ParamByName(QStringLiteral("telefone"), l.Telefone);
        q.ParamByName(QStringLiteral("pedidos"), l.Pedidos);
        q.ParamByName(QStringLiteral("ultimo"), l.Ultimo);
        q.ParamByName(QStringLiteral("ticket"), l.Ticket);
    }

    // A row as Conhecer read it. Gravar does not refresh it after writing, so each line should be
    // written once per build.
    struct Existente {
        qint64 Id = 0;
        QString Status, Telefone;
        qint64 Pedidos = 0;
        double Ticket = 0;
    };
    // Held by reference, so the connection has to outlive the writer.
    bd::Conexao& m_conexao;
    QHash<QString, Existente> m_existentes;
    std::unique_ptr<dados::Consulta> m_ins, m_upd;
};

// Discards the pending rows whose key is not among the selected ones, such as customers who
// ordered again or grew too old for the window. An empty set therefore empties the whole pending
// queue.
void limparFilaSumidos(bd::Conexao& c, const QSet<QString>& chaves) {
    auto q = NovaConsulta(c, QStringLiteral("select codcrmenvio, codcliente, referencia from crm_envio "
                                            "where rotina = :rotina and status in ") +
                                 kPendentes);
    q->ParamByName(QStringLiteral("rotina"), kRotina);
    q->Open();
    // The ids are collected first so that no row is discarded while the query is still being read.
    std::vector<int> fora;
    for (; !q->Eof(); q->Next())
        if (!chaves.contains(chaveLinha(int(q->FieldByName(QStringLiteral("codcliente")).AsInteger()),
                                        q->FieldByName(QStringLiteral("referencia")).AsString())))
            fora.push_back(int(q->FieldByName(QStringLiteral("codcrmenvio")).AsInteger()));
    for (int id : fora)
        DescartarEnvio(c, id);
}

// Gives today's free places to the customers with the most orders and takes the time away from the
// others. With a maximum of 60 and 45 already sent, 15 places are free: rows 1 to 15 get a time
// today, and row 16 onwards gets null, which Proxima's comparison with now() does not match. If
// the maximum was lowered below the number sent, the result is negative and no row gets a time.
void agendarFilaSumidos(bd::Conexao& c, const TConfigSumidos& config) {
    const int livres = config.MaximoPorDia - EnviadasHoje(c, kRotina);
    const QDate hoje = Relogio::hoje();
    auto q = NovaConsulta(c, QStringLiteral("select codcrmenvio, agendar_para from crm_envio where rotina "
                                            "= :rotina and status = 'NA_FILA' order by pedidos desc, "
                                            "ultimo_pedido desc, codcliente"));
    q->ParamByName(QStringLiteral("rotina"), kRotina);
    q->Open();
    std::vector<std::pair<int, QDateTime>> escritas;
    for (int n = 1; !q->Eof(); q->Next(), ++n) {
        const QDateTime atual = q->FieldByName(QStringLiteral("agendar_para")).AsDateTime();
        // Stays invalid for a row beyond the free places; invalid stands for null in the database.
        QDateTime novo;
        // A time left over from an earlier day is replaced by today's send hour. If that hour has
        // already passed, the row is due at once.
        if (n <= livres)
            // a time set earlier today ("Enviar agora", a retry) is kept
            novo = atual.isValid() && atual.date() == hoje ? atual : QDateTime(hoje, config.HoraEnvio);
        // Two missing times are equal, and so are times less than a second apart, so lost
        // fractions of a second do not cause an update on every build.
        const bool igual = (!novo.isValid() && !atual.isValid()) ||
                           (novo.isValid() && atual.isValid() && std::llabs(novo.msecsTo(atual)) < 1000);
        if (!igual)
            escritas.push_back({int(q->FieldByName(QStringLiteral("codcrmenvio")).AsInteger()), novo});
    }
    for (const auto& [id, quando] : escritas) {
        auto u = NovaConsulta(c, QStringLiteral("update crm_envio set agendar_para = :agendar where "
                                                "codcrmenvio = :id"));
        // The empty QVariant still carries the date-time type, so the parameter is bound as a null
        // timestamp and not as an untyped value.
        u->ParamByName(QStringLiteral("agendar"),
                       quando.isValid() ? QVariant(quando) : QVariant(QMetaType::fromType<QDateTime>()));
        u->ParamByName(QStringLiteral("id"), id);
        u->ExecSQL();
    }
}

} // namespace

// The bracketed names are placeholders. Proxima passes the text on together with the customer's
// name and the house's name.
QString TConfigSumidos::MensagemPadrao() {
    return QStringLiteral("Oi, [Primeiro nome]! Aqui é da [Restaurante]. Faz um tempinho que você não "
                          "pede com a gente — e a gente sentiu sua falta.\r\n\r\nÉ só responder esta "
                          "mensagem para fazer o seu pedido.");
}

// The fallback values repeat the member initialisers of the struct; change both together, or a
// default-built configuration will differ from one read with nothing stored.
TConfigSumidos TConfigSumidos::LerDe(bd::Conexao& conexao) {
    const TConfigGravada g(conexao, QStringLiteral("crm"));
    TConfigSumidos c;
    c.Ligada = g.Logico(kLigada, false);
    c.DiasSemPedir = g.Inteiro(kDias, 30);
    c.PedidosMinimos = g.Inteiro(kPedidos, 2);
    c.DescansoDias = g.Inteiro(kDescanso, 45);
    c.SoEntrega = g.Logico(kSoEntrega, false);
    c.HoraEnvio = g.Hora(kHora, 10);
    c.MaximoPorDia = g.Inteiro(kMaximo, 60);
    c.Mensagem = g.Texto(kMensagem);
    // Clearing the message brings the standard text back. Gravar trims before storing, so a
    // message of blanks ends up here too on the next read.
    if (c.Mensagem.isEmpty())
        c.Mensagem = MensagemPadrao();
    return c;
}

TConfigSumidos TConfigSumidos::Ler() { return LerDe(ConexaoHospedeiro()); }

void TConfigSumidos::Gravar() const {
    bd::Conexao& c = ConexaoHospedeiro();
    // Without this transaction, a build on the other connection could read a mix of old and new
    // settings.
    bd::Transacao t(c);
    kLigada.Gravar(c, Ligada);
    kDias.Gravar(c, DiasSemPedir);
    kPedidos.Gravar(c, PedidosMinimos);
    kDescanso.Gravar(c, DescansoDias);
    kSoEntrega.Gravar(c, SoEntrega);
    // Stored as text such as "10:00", so seconds are dropped.
    kHora.Gravar(c, HoraEnvio.toString(QStringLiteral("HH:mm")));
    kMaximo.Gravar(c, MaximoPorDia);
    kMensagem.Gravar(c, Mensagem.trimmed());
    t.confirmar();
}

// Turns the registry's null into an exception, so callers can use the result without checking it.
// DisponivelClasse answers the same question without throwing.
std::unique_ptr<TFonteSumidos> CriarFonteSumidos() {
    auto f = TFontesCrm::Criar<TFonteSumidos>();
    if (!f)
        throw ErroCrm(QStringLiteral("O sistema ") + SistemaHospedeiro() +
                      QStringLiteral(" não tem a rotina \"Clientes sumidos\"."));
    return f;
}

// Wraps the source's subquery as x and removes inactive and blocked customers and names starting
// with CONSUMIDOR. The first "not exists" keeps the rest period after a sent message. The second
// drops a customer whose current last-order date was already used; it lists none of the pending
// statuses, because otherwise a queued customer would fall out of the next selection and
// limparFilaSumidos would discard the row.
QString SelecaoSumidosSql(const TFonteSumidos& fonte) {
    return QStringLiteral("select x.codcliente, c.razaosocialnome as nome, c.fax, c.celular, "
                          "c.telefone, x.pedidos, x.ultimo, x.ticket from (") +
           fonte.PedidosPorCliente() +
           QStringLiteral(
               ") x join cliente c on c.codcliente = x.codcliente where coalesce(c.inativo, false) = "
               "false and coalesce(c.vozzi_bloquear_mensagens, false) = false and "
               "upper(coalesce(c.razaosocialnome, '')) not like 'CONSUMIDOR%' and not exists (select 1 "
               "from crm_envio v where v.rotina = 'SUMIDOS' and v.codcliente = x.codcliente and "
               "v.enviada_em >= :descanso) and not exists (select 1 from crm_envio v where v.rotina = "
               "'SUMIDOS' and v.codcliente = x.codcliente and v.referencia = 'ULTIMO:' || "
               "to_char(x.ultimo, 'YYYY-MM-DD') and v.status in ('ENVIANDO', 'ENVIADA', 'PAROU', "
               "'SEM_WHATSAPP', 'ERRO'))");
}

// Turns ages in days into the half-open range [:desde, :ate). With DiasSemPedir 30 and maisAntigo
// 44, :desde is midnight 44 days ago and :ate is midnight 29 days ago, so an order at any hour of
// the day 30 days back still counts. The query must already have its SQL text, since the parameter
// names are looked up in it.
void PrepararSelecaoSumidos(dados::Consulta& q, const TFonteSumidos& fonte, const TConfigSumidos& config,
                            int maisAntigo) {
    const QDate hoje = Relogio::hoje();
    q.ParamByName(QStringLiteral("pedidos"), config.PedidosMinimos);
    q.ParamByName(QStringLiteral("desde"), meiaNoite(hoje.addDays(-maisAntigo)));
    q.ParamByName(QStringLiteral("ate"), meiaNoite(hoje.addDays(1 - config.DiasSemPedir)));
    // ContarSumidos uses a text without the rest period, so this parameter is set only where it
    // occurs.
    if (q.ParamNames().contains(QStringLiteral("descanso")))
        q.ParamByName(QStringLiteral("descanso"), meiaNoite(hoje.addDays(-config.DescansoDias)));
    fonte.Preparar(q, config);
}

// Reads the whole selection, writes it, then cleans up and schedules. The caller chooses the
// connection, and the source comes from the bound host system; without one, ErroCrm is thrown
// before anything is touched.
void MontarFilaSumidos(bd::Conexao& conexao, const TConfigSumidos& config, const TCasaCrm& casa) {
    const auto fonte = CriarFonteSumidos();
    QSet<QString> chaves;
    auto q = NovaConsulta(conexao, SelecaoSumidosSql(*fonte) +
                                       QStringLiteral(" order by x.pedidos desc, x.ultimo desc, "
                                                      "x.codcliente"));
    PrepararSelecaoSumidos(*q, *fonte, config, config.UltimoDia());
    q->Open();
    // The lines are kept in memory because Conhecer needs the lowest and highest reference before
    // the first write.
    std::vector<TLinhaFila> linhas;
    QString de, ate;
    for (; !q->Eof(); q->Next()) {
        linhas.push_back(lerLinhaFila(*q, casa));
        const QString& r = linhas.back().Referencia;
        if (de.isEmpty() || r < de)
            de = r;
        if (ate.isEmpty() || r > ate)
            ate = r;
    }
    GravadorFila gravador(conexao);
    // With no lines there is no range to ask for. The clean-up below still runs and then removes
    // every pending row.
    if (!linhas.empty())
        gravador.Conhecer(de, ate);
    for (const TLinhaFila& l : linhas) {
        gravador.Gravar(l);
        chaves.insert(chaveLinha(l.CodCliente, l.Referencia));
    }
    // Cleaning comes before scheduling so that discarded rows do not use up places of the daily
    // maximum.
    limparFilaSumidos(conexao, chaves);
    agendarFilaSumidos(conexao, config);
}

// Uses the same SQL and parameters as the build. Customers without a usable mobile are counted
// too, so the number can be higher than the messages that can go out.
int ContarFilaSumidos(bd::Conexao& conexao, const TConfigSumidos& config) {
    const auto fonte = CriarFonteSumidos();
    auto q = NovaConsulta(conexao, QStringLiteral("select count(*) as clientes from (") +
                                       SelecaoSumidosSql(*fonte) + QStringLiteral(") f"));
    PrepararSelecaoSumidos(*q, *fonte, config, config.UltimoDia());
    q->Open();
    return int(q->Field(0).AsInteger());
}

// Wider than the queue: it leaves out the rest period and the check for rows already sent, so
// customers who got a message are counted as well.
int ContarSumidos(bd::Conexao& conexao, const TConfigSumidos& config) {
    const auto fonte = CriarFonteSumidos();
    auto q = NovaConsulta(conexao,
                          QStringLiteral("select count(*) as clientes from (") + fonte->PedidosPorCliente() +
                              QStringLiteral(") x join cliente c on c.codcliente = x.codcliente where "
                                             "coalesce(c.inativo, false) = false and "
                                             "coalesce(c.vozzi_bloquear_mensagens, false) = false and "
                                             "upper(coalesce(c.razaosocialnome, '')) not like "
                                             "'CONSUMIDOR%'"));
    PrepararSelecaoSumidos(*q, *fonte, config, 179);
    q->Open();
    return int(q->Field(0).AsInteger());
}

bool TRotinaSumidos::DisponivelClasse() { return TFontesCrm::Tem<TFonteSumidos>(); }

void TRotinaSumidos::LerConfiguracao(bd::Conexao& conexao) { m_config = TConfigSumidos::LerDe(conexao); }

// The date check matters around midnight: a build at 23:50 is due again at 00:05, although only 15
// minutes have passed, because both the selection window and the schedule move with the day.
bool TRotinaSumidos::PrecisaMontar() const {
    const QDateTime agora = Relogio::agora();
    return !m_ultimaMontagem.isValid() || m_ultimaMontagem.date() != agora.date() ||
           m_ultimaMontagem.secsTo(agora) >= 3600;
}

void TRotinaSumidos::Montar(TContextoMotorCrm& contexto) {
    if (!m_config.Ligada || !PrecisaMontar())
        return;
    MontarFilaSumidos(*contexto.Conexao, m_config, contexto.Casa);
    // Set only after the build succeeded. If it throws, the old time remains and the next call
    // tries again.
    m_ultimaMontagem = Relogio::agora();
}

// The schedule limits the day when the queue is built; this counts again at sending time, so rows
// given a time by other means stay within the maximum too.
bool TRotinaSumidos::PodeEnviarHoje(TContextoMotorCrm& contexto) {
    return EnviadasHoje(*contexto.Conexao, kRotina) < m_config.MaximoPorDia;
}

// Returns vrNenhuma when no row is due, vrDescartada when the due row was dropped instead of sent,
// and vrMandar with row and message filled. It uses the text from the last LerConfiguracao, which
// must therefore have run before.
TVezRotinaCrm TRotinaSumidos::Proxima(TContextoMotorCrm& contexto, TEnvioCrm& envio,
                                      TMensagemVozzi& mensagem) {
    envio = {};
    mensagem = {};
    const auto fonte = CriarFonteSumidos();
    // Picks the earliest due row, the customer with more orders first on a tie. A row counts as
    // blocked through the customer's own flag or through a PAROU row with the same phone in any
    // routine, so a stop request also covers other customers who share the number.
    auto q = NovaConsulta(
        *contexto.Conexao,
        QStringLiteral("select v.codcrmenvio, v.codcliente, v.telefone, v.tentativas, c.razaosocialnome "
                       "as nome, (coalesce(c.vozzi_bloquear_mensagens, false) or exists (select 1 from "
                       "crm_envio b where b.status = 'PAROU' and b.telefone = v.telefone)) as bloqueado, ") +
            fonte->PedidosDepois() +
            QStringLiteral(" as pedidos_depois from crm_envio v join cliente c on c.codcliente = "
                           "v.codcliente where v.rotina = 'SUMIDOS' and v.status = 'NA_FILA' and "
                           "v.agendar_para <= now() order by v.agendar_para, v.pedidos desc, "
                           "v.codcrmenvio limit 1"));
    q->Open();
    if (q->Eof())
        return TVezRotinaCrm::vrNenhuma;
    LerEnvio(*q, envio);
    // Checked again here because the queue may be up to an hour old and the customer may have
    // ordered since.
    envio.PediuDepois = q->FieldByName(QStringLiteral("pedidos_depois")).AsInteger() > 0;
    if (envio.Bloqueado || envio.PediuDepois) {
        DescartarEnvio(*contexto.Conexao, envio.Id);
        return TVezRotinaCrm::vrDescartada;
    }
    mensagem.Numero = envio.Telefone;
    mensagem.Texto = AplicarModeloComRodape(m_config.Mensagem, envio.Nome, contexto.Casa.Nome);
    return TVezRotinaCrm::vrMandar;
}

} // namespace mesalto::crm
