/*
 * Records in impressao_papel which queue rows each printer printed, and lets programs claim
 * documents in impressao_reserva while they work on them. A paper gets a title from NovoTitulo, is
 * written down by Anotar before the send and settled by Concluir after it; the title ties its rows
 * together in the settling updates. Acertar and AcertarVarios ask CUPS about the papers this
 * station still has out, store what became of them and return the key sets that Impresso and Fora
 * test. Claims are kept apart from that record and work by owner name, deadline and database
 * session.
 */
#include "impressao/registro_papeis.h"

#include "impressao/papel_perdido.h"
#include "impressao/saida_cups.h"

#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace mesalto::impressao {

namespace papeis {

namespace {

// Acertar reads these columns by position, 0 to 4, so their order must change together with its
// loop.
const QString QPapeisDoDocumento = QStringLiteral(
    "SELECT sequencia, estado, papel, impressora_id, situacao FROM impressao_papel"
    " WHERE tabela = :tabela AND documento = :documento");

// One paper spans several rows with the same title, so grouping gives one line, and one question
// to CUPS, per paper. max(trabalho) finds the job number if any row has it, and entregue is true
// only when every row still out is already ENTREGUE.
const QString QPapeisFora = QStringLiteral(
    "SELECT titulo, min(fila) AS fila, max(trabalho) AS trabalho, min(estacao) AS estacao,"
    "       min(papel) AS papel, min(impressora_id) AS impressora_id,"
    "       bool_and(situacao = 'ENTREGUE') AS entregue"
    "  FROM impressao_papel"
    " WHERE tabela = :tabela AND documento = :documento AND situacao <> 'IMPRESSO'"
    " GROUP BY titulo");

// The paper is written down only while every row it carries is still in the
// state it is printed in, checked under a share lock of the rows: a program
// that changes a row's state (a cancellation, a join, another program's
// marking) either waits for this statement and then finds the paper written
// down, or has changed the row first and the paper is not written down, nor
// sent. The lock is taken in key order and held only by this statement.
QString sqlAnotar(const QString& tabela) {
    struct Fila {
        const char* tabela;
        const char* chave;
        const char* estado;
    };
    // Table, key and state expression are spliced into the SQL text, which bound parameters cannot
    // do, so they are taken from this fixed list and not from the caller's string. A new kind of
    // queue needs its line here before Anotar accepts it.
    static const Fila filas[] = {
        {"produtopedido", "sequencia", "coalesce(x.impressao, 'N')"},
        {"produtoentrega", "sequencia", "coalesce(x.impressao, 'N')"},
        {"transfmesaimpressao", "codtransf", "CAST(x.impressao AS text)"},
        {"solicitacaoconta", "codsolicitacao", "CAST(x.impressao AS text)"},
        {"cancelamentoentrega", "codcancelamento", "CAST(x.impressao AS text)"},
    };
    // The paper is written whole or not at all: with three rows asked for and one changed
    // meanwhile, vivas counts 2 against 3 in s, nothing is inserted and nothing is returned.
    // DISTINCT drops repeated items, since PostgreSQL refuses an ON CONFLICT DO UPDATE that
    // touches the same row twice. Writing down a row again for the same state, paper and printer
    // reuses its record and clears the old job number, so the new title is not judged by the old
    // job.
    for (const Fila& f : filas)
        if (tabela == QLatin1String(f.tabela))
            return QStringLiteral(
                       "WITH s AS (SELECT DISTINCT * FROM unnest(string_to_array(CAST(:seqs AS text), ',')::int[],"
                       "                                         string_to_array(CAST(:estados AS text), ','))"
                       "                               AS s(seq, est)),"
                       " vivas AS (SELECT s.seq, s.est FROM %1 x JOIN s ON x.%2 = s.seq AND %3 = s.est"
                       "            ORDER BY x.%2 FOR SHARE OF x)"
                       "INSERT INTO impressao_papel (tabela, documento, sequencia, estado, papel, impressora_id,"
                       "                             situacao, titulo, fila, estacao)"
                       " SELECT :tabela, :documento, v.seq, v.est, :papel, :impressora_id, 'ENVIANDO', :titulo, :fila,"
                       "        :estacao"
                       "   FROM vivas v WHERE (SELECT count(*) FROM vivas) = (SELECT count(*) FROM s)"
                       " ON CONFLICT (tabela, sequencia, papel, impressora_id, estado) DO UPDATE"
                       "   SET situacao = 'ENVIANDO', titulo = EXCLUDED.titulo, fila = EXCLUDED.fila,"
                       "       estacao = EXCLUDED.estacao, trabalho = NULL, documento = EXCLUDED.documento"
                       " RETURNING 1")
                .arg(QLatin1String(f.tabela), QLatin1String(f.chave), QLatin1String(f.estado));
    throw std::logic_error("impressao_papel: fila desconhecida");
}

// AcertarVarios reads these columns by position: 0 documento, 5 situacao, 6 titulo, 7 fila, 8
// trabalho, 9 estacao.
const QString QPapeisDosDocumentos = QStringLiteral(
    "SELECT documento, sequencia, estado, papel, impressora_id, situacao, titulo, fila, trabalho, estacao"
    "  FROM impressao_papel"
    " WHERE tabela = :tabela AND documento = ANY(string_to_array(CAST(:documentos AS text), ',')::int[])");

// Each title's new situation and job, in one statement.
const QString QSituarVarios = QStringLiteral(
    "UPDATE impressao_papel p SET situacao = s.situacao, trabalho = s.trabalho"
    "  FROM unnest(CAST(:titulos AS text[]), CAST(:situacoes AS text[]), CAST(:trabalhos AS int[]))"
    "       AS s(titulo, situacao, trabalho)"
    " WHERE p.titulo = s.titulo");

// A forgotten ticket of a dish cancelled meanwhile takes its "CANCELAR" on
// that printer with it (the function's comment says how).
const QString QEsquecer = QStringLiteral("SELECT fn_impressao_papel_esquecer(CAST(:titulos AS text[]))");

// Matching by title moves all rows of the paper together.
const QString QSituacao = QStringLiteral(
    "UPDATE impressao_papel SET situacao = :situacao, trabalho = :trabalho WHERE titulo = :titulo");

// Rows inserted here get no title, queue or station, as there is no job to ask about; on a
// conflict only the situation changes and the earlier title stays.
const QString QImpressoDireto = QStringLiteral(
    "INSERT INTO impressao_papel (tabela, documento, sequencia, estado, papel, impressora_id, situacao)"
    " SELECT :tabela, :documento, s.seq, s.est, :papel, :impressora_id, 'IMPRESSO'"
    "   FROM unnest(string_to_array(CAST(:seqs AS text), ',')::int[],"
    "               string_to_array(CAST(:estados AS text), ',')) AS s(seq, est)"
    " ON CONFLICT (tabela, sequencia, papel, impressora_id, estado) DO UPDATE SET situacao = 'IMPRESSO'");

// The two lists are paired by position when unnest opens them: items (10, "0") and (11, "2")
// travel as "10,11" and "0,2". A state must therefore not contain a comma, which would shift the
// pairs after it.
bd::Parametros parametrosItens(const RegistroPapel& r, int impressoraId) {
    QStringList seqs, estados;
    for (const ItemDoPapel& i : r.itens) {
        seqs << QString::number(i.sequencia);
        estados << i.estado;
    }
    return {{"tabela", r.tabela},   {"documento", r.documento},   {"papel", r.papel},
            {"impressora_id", impressoraId}, {"seqs", seqs.join(u',')}, {"estados", estados.join(u',')}};
}

// An array literal of texts, each quoted.
QString arrayTexto(const QStringList& textos) {
    QStringList l;
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // for a quote would itself be doubled and the quote would end the element early. The text a"b
    // becomes {"a\"b"}.
    for (QString t : textos)
        l << QLatin1Char('"') + t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                 QLatin1Char('"');
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Gives the text that the statements split back with string_to_array, such as "3,7" for 3 and 7.
// The claims in reservas use it too, and its callers return early on an empty list.
QString listaInteiros(const QList<int>& valores) {
    QStringList l;
    for (int v : valores)
        l << QString::number(v);
    return l.join(QLatin1Char(','));
}

// What CUPS made of a paper still out: by its job, or, written down but its
// sender died before it knew the job, by its name on the queue (or never got).
struct EstadoCups {
    EstadoTrabalho estado;
    QString fim, motivo;
};
// trabalho goes in and out: with a known number CUPS is asked about that job, otherwise the job is
// searched by title and its number reaches the caller through the reference, to be stored.
EstadoCups estadoNaCups(const QString& fila, const QString& titulo, int& trabalho) {
    EstadoCups e;
    if (trabalho > 0) {
        e.estado = EstadoAtual(trabalho, &e.fim, &e.motivo);
        return e;
    }
    e.estado = TrabalhoPeloTitulo(fila, titulo, trabalho);
    // The search by title yields just the state, so a failed job is asked about once more for its
    // end and reason.
    if (e.estado == EstadoTrabalho::Falhou)
        EstadoAtual(trabalho, &e.fim, &e.motivo);
    return e;
}

// A paper whose job CUPS ended without printing: forgotten by the settling
// (its rows print again), logged, and kept for whoever tells the operator.
PapelPerdido perdido(bd::Conexao& c, const QString& tabela, int documento, const QString& papel, int impressoraId,
                     const QString& fila, const QString& titulo, int trabalho, const EstadoCups& e) {
    // The last field is the context that NovoTitulo put before the space: "Promissoria.Entrega
    // 1f0c..." gives "Promissoria.Entrega".
    PapelPerdido p{tabela, documento, papel, impressoraId, fila, QString(), trabalho, e.fim, e.motivo,
                   titulo.section(u' ', 0, 0)};
    // A failed name lookup must not lose the notice, so the queue name stands in for the printer's
    // name.
    try {
        p.impressora = NomeDaImpressora(c, impressoraId, fila);
    } catch (const std::exception&) {
        p.impressora = fila;
    }
    ColetorPerdidos::registrar(p);
    return p;
}

// Turns the state CUPS reports into the stored one: completed becomes IMPRESSO, in progress
// becomes ENTREGUE, and whatever else is forgotten so that the rows can print again. AcertarVarios
// makes the same choice in bulk, so a change here belongs there as well.
void situar(bd::Conexao& c, const QString& titulo, EstadoTrabalho e, int trabalho) {
    switch (e) {
    case EstadoTrabalho::Concluido:
        c.executarPreparado(QSituacao, {{"situacao", QStringLiteral("IMPRESSO")}, {"trabalho", trabalho},
                                        {"titulo", titulo}});
        break;
    case EstadoTrabalho::EmAndamento:
        c.executarPreparado(QSituacao, {{"situacao", QStringLiteral("ENTREGUE")}, {"trabalho", trabalho},
                                        {"titulo", titulo}});
        break;
    default:
        c.executarPreparado(QEsquecer, {{"titulos", arrayTexto({titulo})}});
    }
}

} // namespace

// Sequence 12 in state "0" on a "GUIA" of printer 3 gives "12|0|GUIA|3". The sets are filled and
// searched with this same text, so changing the format is fine only through this function.
QString chave(int sequencia, const QString& estado, const QString& papel, int impressoraId) {
    return QStringLiteral("%1|%2|%3|%4").arg(sequencia).arg(estado, papel).arg(impressoraId);
}

// Works in two passes: the first settles the papers still out, the second reads the document's
// rows again, so the sets reflect what the first has just written.
Feitos Acertar(bd::Conexao& c, const QString& tabela, int documento) {
    const bd::Parametros doc{{"tabela", tabela}, {"documento", documento}};
    const bd::Resultado fora = c.executarPreparado(QPapeisFora, doc);
    const QString estacao = EstacaoCups();
    Feitos f;
    for (int l = 0; l < fora.linhas(); ++l) {
        // Another station's paper is not asked about, but its rows are still read below and land
        // in fora, which keeps this station from sending them again.
        if (fora.valor(l, QStringLiteral("estacao")).toString() != estacao)
            continue;
        const QString titulo = fora.valor(l, QStringLiteral("titulo")).toString();
        const QString fila = fora.valor(l, QStringLiteral("fila")).toString();
        int trabalho = fora.valor(l, QStringLiteral("trabalho")).toInt();
        // Keeps the number as stored, because estadoNaCups may fill trabalho. A paper found by its
        // title has sabido 0 and must be written even while still in progress, or its job number
        // would not be saved.
        const int sabido = trabalho;
        const EstadoCups e = estadoNaCups(fila, titulo, trabalho);
        // a paper still out as it was written down is not written again at every pass
        if (!(e.estado == EstadoTrabalho::EmAndamento && sabido > 0 &&
              fora.valor(l, QStringLiteral("entregue")).toBool()))
            situar(c, titulo, e.estado, trabalho);
        // Just the jobs CUPS ended without printing are told to the operator; other forgotten
        // papers print again without a notice.
        if (e.estado == EstadoTrabalho::Falhou)
            f.perdidos << perdido(c, tabela, documento, fora.valor(l, QStringLiteral("papel")).toString(),
                                  fora.valor(l, QStringLiteral("impressora_id")).toInt(), fila, titulo, trabalho,
                                  e);
    }
    const bd::Resultado r = c.executarPreparado(QPapeisDoDocumento, doc);
    for (int l = 0; l < r.linhas(); ++l) {
        const QString k = chave(r.valor(l, 0).toInt(), r.valor(l, 1).toString(), r.valor(l, 2).toString(),
                                r.valor(l, 3).toInt());
        // Every recorded row counts as out and the printed ones are added to impressos as well, so
        // impressos is always contained in fora.
        f.fora.insert(k);
        if (r.valor(l, 4).toString() == u"IMPRESSO")
            f.impressos.insert(k);
    }
    return f;
}

// Reads the rows once and works out the final sets in memory, where Acertar reads them again after
// settling. The number of statements for reading and settling thus does not grow with the number
// of documents, though CUPS is still asked paper by paper.
std::map<int, Feitos> AcertarVarios(bd::Conexao& c, const QString& tabela, const QList<int>& documentos) {
    std::map<int, Feitos> porDocumento;
    if (documentos.isEmpty())
        return porDocumento;
    // Creates an entry for each requested document, so one without papers comes back with empty
    // sets and not missing from the map.
    for (int d : documentos)
        porDocumento[d];
    const bd::Resultado r =
        c.executarPreparado(QPapeisDosDocumentos, {{"tabela", tabela}, {"documentos", listaInteiros(documentos)}});
    // The papers still out, by title, read as Acertar groups them.
    struct Fora {
        std::optional<QString> fila, estacao; // min() of the non-null ones
        int trabalho = 0;
        int documento = 0, impressoraId = 0;
        QString papel;
        bool entregue = true; // every row of it out as that job already
    };
    // Does what SQL min() does: nulls are skipped, and the result stays unset when every value was
    // null.
    const auto menor = [](std::optional<QString>& atual, const bd::Resultado& r, int l, int c) {
        if (r.ehNulo(l, c))
            return;
        const QString v = r.valor(l, c).toString();
        if (!atual || v < *atual)
            atual = v;
    };
    std::map<QString, Fora> fora;
    for (int l = 0; l < r.linhas(); ++l) {
        // Printed rows are settled already, and a row without a title has nothing to be searched
        // by.
        if (r.valor(l, 5).toString() == u"IMPRESSO" || r.ehNulo(l, 6))
            continue;
        Fora& f = fora[r.valor(l, 6).toString()];
        f.documento = r.valor(l, 0).toInt();
        f.papel = r.valor(l, 3).toString();
        f.impressoraId = r.valor(l, 4).toInt();
        // Starts true and is lowered by the first row that is not ENTREGUE, like bool_and in
        // QPapeisFora.
        f.entregue = f.entregue && r.valor(l, 5).toString() == u"ENTREGUE";
        menor(f.fila, r, l, 7);
        menor(f.estacao, r, l, 9);
        // A null job number reads as 0, so rows with null and 41 give 41.
        f.trabalho = std::max(f.trabalho, r.valor(l, 8).toInt());
    }
    const QString estacao = EstacaoCups();
    std::map<QString, QString> situacao; // '' forgets the paper
    QStringList titulos, situacoes, trabalhos, esquecidos;
    for (auto& [titulo, f] : fora) {
        if (f.estacao.value_or(QString()) != estacao)
            continue;
        int trabalho = f.trabalho;
        const QString fila = f.fila.value_or(QString());
        const EstadoCups ec = estadoNaCups(fila, titulo, trabalho);
        // Tests the stored f.trabalho, not the local copy that the lookup may have filled: a job
        // number just found by title still has to be written.
        if (ec.estado == EstadoTrabalho::EmAndamento && f.trabalho > 0 && f.entregue)
            continue; // still out as written down: nothing to write
        const EstadoTrabalho e = ec.estado;
        const QString s = e == EstadoTrabalho::Concluido    ? QStringLiteral("IMPRESSO")
                          : e == EstadoTrabalho::EmAndamento ? QStringLiteral("ENTREGUE")
                                                              : QString();
        if (e == EstadoTrabalho::Falhou)
            porDocumento[f.documento].perdidos
                << perdido(c, tabela, f.documento, f.papel, f.impressoraId, fila, titulo, trabalho, ec);
        // as situar: a job CUPS lost, refused or never got is forgotten, so the paper prints again
        situacao[titulo] = s;
        // An empty situation sends the title to the list to be forgotten; it also stays in the
        // situacao map, so the last loop knows to leave its rows out.
        if (s.isEmpty()) {
            esquecidos << titulo;
            continue;
        }
        // The three lists are matched by position in QSituarVarios, so they must grow together.
        titulos << titulo;
        situacoes << s;
        trabalhos << QString::number(trabalho);
    }
    if (!titulos.isEmpty())
        c.executarPreparado(QSituarVarios, {{"titulos", arrayTexto(titulos)},
                                            {"situacoes", arrayTexto(situacoes)},
                                            {"trabalhos", QLatin1Char('{') + trabalhos.join(u',') + QLatin1Char('}')}});
    if (!esquecidos.isEmpty())
        c.executarPreparado(QEsquecer, {{"titulos", arrayTexto(esquecidos)}});
    // Replays the rows read at the start with the new situations laid over them: a forgotten
    // paper's rows are skipped, a completed one's count as IMPRESSO, and rows of papers not
    // touched here keep what was read. A row read as ENVIANDO whose job has completed ends up in
    // both sets.
    for (int l = 0; l < r.linhas(); ++l) {
        QString s = r.valor(l, 5).toString();
        if (!r.ehNulo(l, 6))
            if (const auto it = situacao.find(r.valor(l, 6).toString()); it != situacao.end()) {
                if (it->second.isEmpty())
                    continue;
                s = it->second;
            }
        Feitos& f = porDocumento[r.valor(l, 0).toInt()];
        const QString k = chave(r.valor(l, 1).toInt(), r.valor(l, 2).toString(), r.valor(l, 3).toString(),
                                r.valor(l, 4).toInt());
        f.fora.insert(k);
        if (s == u"IMPRESSO")
            f.impressos.insert(k);
    }
    return porDocumento;
}

Pendentes LerPendentes(bd::Conexao& c, const QString& tabela, int documento, const QString& consulta,
                       const bd::Parametros& parametros) {
    Pendentes p;
    p.feitos = Acertar(c, tabela, documento);
    p.linhas = c.executarPreparado(consulta, parametros);
    return p;
}

// False tells the caller not to send, and a paper without rows gets the same answer because there
// is nothing to write down. The station is stored so that later settlings elsewhere leave this
// paper alone.
bool Anotar(bd::Conexao& c, const RegistroPapel& r, int impressoraId, const QString& fila, const QString& titulo) {
    if (r.itens.isEmpty())
        return false;
    bd::Parametros p = parametrosItens(r, impressoraId);
    p.definir(QStringLiteral("titulo"), titulo)
        .definir(QStringLiteral("fila"), fila)
        .definir(QStringLiteral("estacao"), EstacaoCups());
    return c.executarPreparado(sqlAnotar(r.tabela), p).linhas() > 0;
}

void Concluir(bd::Conexao& c, const QString& titulo, int trabalho, bool concluido) {
    // Without a job number the paper is forgotten whatever concluido says.
    if (trabalho <= 0)
        c.executarPreparado(QEsquecer, {{"titulos", arrayTexto({titulo})}});
    else
        situar(c, titulo, concluido ? EstadoTrabalho::Concluido : EstadoTrabalho::EmAndamento, trabalho);
}

// With no items the lists open to no rows, so nothing is written.
void MarcarImpresso(bd::Conexao& c, const RegistroPapel& r, int impressoraId) {
    c.executarPreparado(QImpressoDireto, parametrosItens(r, impressoraId));
}

namespace {
// One missing key makes the whole paper count as not done: with rows 10 and 11 on it and only 10
// in the set, the answer is false. The empty case is tested first because the loop alone would
// answer true for it.
bool todosEm(const QSet<QString>& chaves, const RegistroPapel& r, int impressoraId) {
    if (r.itens.isEmpty())
        return false;
    for (const ItemDoPapel& i : r.itens)
        if (!chaves.contains(chave(i.sequencia, i.estado, r.papel, impressoraId)))
            return false;
    return true;
}
} // namespace

bool Impresso(const Feitos& f, const RegistroPapel& r, int impressoraId) {
    return todosEm(f.impressos, r, impressoraId);
}

bool Fora(const Feitos& f, const RegistroPapel& r, int impressoraId) { return todosEm(f.fora, r, impressoraId); }

// The 16 hexadecimal digits keep two papers of the same context apart, which matters because
// settling updates by title alone. The context should have no space, since perdido takes it back
// by cutting at the first one.
QString NovoTitulo(const QString& contexto) {
    return contexto + u' ' + QUuid::createUuid().toString(QUuid::Id128).left(16);
}

} // namespace papeis

namespace reservas {

namespace {

// The session that takes a claim, and the rule that lets one take it from
// another: its deadline passed, or the session that took it is gone (its
// program was killed, its link lost, the server restarted). A session whose
// start this user may not read counts as alive while its pid lives.
#define SESSAO_ATUAL "pg_backend_pid(), (SELECT a.backend_start FROM pg_stat_activity a WHERE a.pid = pg_backend_pid())"
// The start time is compared along with the pid because the server reuses pids: if 4120 now
// belongs to a session that started at another moment, the claimant is gone and the claim can be
// taken. The same owner may take its own claim again, which renews the deadline. When no condition
// holds, the row stays as it was and RETURNING gives nothing.
#define PODE_TOMAR                                                                                                  \
    " ON CONFLICT (tabela, documento) DO UPDATE SET dono = EXCLUDED.dono, ate = EXCLUDED.ate,"                     \
    "     pid = EXCLUDED.pid, sessao = EXCLUDED.sessao"                                                            \
    "  WHERE impressao_reserva.ate < CAST(clock_timestamp() AS timestamp)"                                         \
    "     OR impressao_reserva.dono = EXCLUDED.dono"                                                               \
    "     OR (impressao_reserva.pid IS NOT NULL AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a"                  \
    "          WHERE a.pid = impressao_reserva.pid"                                                                \
    "            AND (a.backend_start IS NULL OR impressao_reserva.sessao IS NULL"                                 \
    "                 OR a.backend_start = impressao_reserva.sessao)))"

// The deadline is set and compared with the database's clock, so stations with different clocks
// agree on it. clock_timestamp() is the real time, while now() would stay at the start of the
// transaction.
const QString QTomar = QStringLiteral(
    "INSERT INTO impressao_reserva (tabela, documento, dono, ate, pid, sessao)"
    " VALUES (:tabela, :documento, :dono,"
    "         CAST(clock_timestamp() AS timestamp) + CAST(:ms AS integer) * interval '1 millisecond', " SESSAO_ATUAL ")"
    PODE_TOMAR " RETURNING dono");

// DISTINCT is needed because one statement may not update the same claim twice. Claiming in
// ascending order makes two programs with overlapping lists meet on the same document first, so
// one waits for the other instead of both blocking each other.
const QString QTomarVarios = QStringLiteral(
    "INSERT INTO impressao_reserva (tabela, documento, dono, ate, pid, sessao)"
    " SELECT :tabela, d, :dono,"
    "        CAST(clock_timestamp() AS timestamp) + CAST(:ms AS integer) * interval '1 millisecond', " SESSAO_ATUAL
    "   FROM (SELECT DISTINCT unnest(string_to_array(CAST(:documentos AS text), ',')::int[]) AS d) ds"
    "  ORDER BY d" PODE_TOMAR " RETURNING documento");

} // namespace

// One returned row means the claim was inserted, renewed or taken over; none means someone else
// still holds it.
bool Tomar(bd::Conexao& c, const QString& tabela, int documento, const QString& dono, int prazoMs) {
    const bd::Resultado r = c.executarPreparado(
        QTomar, {{"tabela", tabela}, {"documento", documento}, {"dono", dono}, {"ms", prazoMs}});
    return r.linhas() == 1;
}

// The answer may be shorter than the request: asked for 5, 8 and 9 with 8 held elsewhere, it
// returns 5 and 9, and only those may be worked on.
QList<int> TomarVarios(bd::Conexao& c, const QString& tabela, const QList<int>& documentos, const QString& dono,
                       int prazoMs) {
    QList<int> tomados;
    if (documentos.isEmpty())
        return tomados;
    const bd::Resultado r = c.executarPreparado(
        QTomarVarios,
        {{"tabela", tabela}, {"documentos", papeis::listaInteiros(documentos)}, {"dono", dono}, {"ms", prazoMs}});
    for (int l = 0; l < r.linhas(); ++l)
        tomados << r.valor(l, 0).toInt();
    // SQL gives no promise about the order of RETURNING rows, so it is set here.
    std::sort(tomados.begin(), tomados.end());
    return tomados;
}

// Matching the owner means a late release does not delete a claim that another owner took after
// the deadline.
void LiberarVarios(bd::Conexao& c, const QString& tabela, const QList<int>& documentos, const QString& dono) {
    if (documentos.isEmpty())
        return;
    c.executarPreparado(QStringLiteral("DELETE FROM impressao_reserva WHERE tabela = :tabela"
                                       " AND documento = ANY(string_to_array(CAST(:documentos AS text), ',')::int[])"
                                       " AND dono = :dono"),
                        {{"tabela", tabela}, {"documentos", papeis::listaInteiros(documentos)}, {"dono", dono}});
}

void Liberar(bd::Conexao& c, const QString& tabela, int documento, const QString& dono) {
    c.executarPreparado(QStringLiteral("DELETE FROM impressao_reserva WHERE tabela = :tabela"
                                       " AND documento = :documento AND dono = :dono"),
                        {{"tabela", tabela}, {"documento", documento}, {"dono", dono}});
}

} // namespace reservas

} // namespace mesalto::impressao
