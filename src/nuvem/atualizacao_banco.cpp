/*
 * Brings a database up to date in one run under an advisory lock: atualizarBanco reads the
 * recorded version, works out the pending steps, creates the base schema when there are no tables,
 * then applies those steps in number order. A step, its row in `passoaplicado` and the new
 * versaobanco share one transaction, so they are committed or undone together. The state is read
 * twice, once without the lock to leave early and again under it, because another workstation may
 * finish in between. construirBancoDeDb drives the same run with a stricter rule on failures.
 */
#include "nuvem/atualizacao_banco.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/bd/script.h"
#include "shell/log.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

namespace mesalto::nuvem {

namespace {

// Compares SQLSTATE codes rather than message text, since PostgreSQL can translate its messages
// while the codes stay the same. A code outside the list, such as 23505 for a duplicate row, makes
// the failure undo the whole step.
bool toleravel(const QString& sqlstate) {
    static const QStringList jaExiste = {
        QStringLiteral("42P07"), // duplicate_table (also index, sequence, view)
        QStringLiteral("42701"), // duplicate_column
        QStringLiteral("42710"), // duplicate_object (constraint, trigger, type)
        QStringLiteral("42723"), // duplicate_function
        QStringLiteral("42P06"), // duplicate_schema
    };
    return jaExiste.contains(sqlstate);
}

// The pattern is anchored at both ends, so it matches a statement that is nothing but transaction
// control: "COMMIT;" and "begin transaction" match, a function body containing begin and end does
// not. A COMMIT let through would end the transaction that the savepoints of rodarComandos depend
// on.
bool controleDeTransacao(const QString& comando) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(begin|commit|end|rollback|abort|start\\s+transaction)(\\s+(work|transaction))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(comando).hasMatch();
}

// Used by atualizarBanco when the observer has no falha callback. Positions are kept from 0 and
// shown from 1, so indice 0 reads as "comando 1", and the statement is cut at 2000 characters.
void registrarNoLog(const FalhaComandoAtualizacao& f) {
    QString msg;
    if (f.passo >= 0)
        msg = QStringLiteral("Passo %1 (%2), comando %3").arg(f.passo).arg(f.arquivo).arg(f.indice + 1);
    else
        msg = QStringLiteral("Esquema base (%1), comando %2").arg(f.arquivo).arg(f.indice + 1);
    msg += f.tolerada ? QStringLiteral(" ignorado, o objeto já existe: ")
                      : QStringLiteral(" falhou; o passo foi desfeito e será tentado de novo no próximo início: ");
    msg += f.mensagem;
    if (!f.sqlstate.isEmpty())
        msg += QStringLiteral(" [SQLSTATE ") + f.sqlstate + QLatin1Char(']');
    msg += QStringLiteral("\nComando: ") + f.comando.left(2000);
    // An exception from the log must not get out: it would reach the outer catch of atualizarBanco
    // and interrupt the upgrade because of a log entry.
    try {
        shell::GravarLogErro(QStringLiteral("AtualizacaoBanco"), QStringLiteral("configuracao"),
                             QStringLiteral("AtualizarBanco"), msg);
    } catch (...) {
    }
}

void registrarErro(const QString& texto) {
    try {
        shell::GravarLogErro(QStringLiteral("AtualizacaoBanco"), QStringLiteral("configuracao"),
                             QStringLiteral("AtualizarBanco"), texto);
    } catch (...) {
    }
}

// Looks at the current schema only, so tables in other schemas do not stop a database from
// counting as empty in lerVersaoBanco.
int contarTabelas(bd::Conexao& c) {
    return c.executar(QStringLiteral("select count(*) from pg_catalog.pg_tables where schemaname = current_schema()"))
        .unicoValor()
        .toInt();
}

constexpr const char* TabelaPassos = "passoaplicado";

bool passoTardio(int numero) {
    return std::find(std::begin(PassosTardios), std::end(PassosTardios), numero) != std::end(PassosTardios);
}

// What a database without `passoaplicado`, at versaobanco `versao`, counts
// as applied among `passos`.
std::set<int> aplicadosPelaVersao(int versao, const std::vector<PassoAtualizacao>& passos) {
    // With versao 500 and steps 100, 200, 400 and 600 the result is {100, 400}: 200 is in
    // PassosTardios and 600 is above the version. With versao 900 a step 860 is left out too,
    // being above UltimoPassoSoPorVersao, and so runs again.
    std::set<int> r;
    for (const PassoAtualizacao& p : passos)
        if (p.numero <= versao && p.numero <= UltimoPassoSoPorVersao && !passoTardio(p.numero))
            r.insert(p.numero);
    return r;
}

// On a repeated number emplace keeps the first entry, so it->second still holds the earlier name
// for the message. atualizarBanco calls this before it reads the database, so a refused set of
// steps changes nothing.
void exigirNumerosUnicos(const std::vector<PassoAtualizacao>& passos) {
    std::map<int, QString> vistos;
    for (const PassoAtualizacao& p : passos) {
        auto [it, novo] = vistos.emplace(p.numero, p.nome);
        if (!novo)
            throw erros::ErroOperador("dois passos de atualização com o número {numero}: {um} e {outro}; nenhum passo foi aplicado",
                                      {{"numero", p.numero}, {"um", it->second}, {"outro", p.nome}});
    }
}

// Creates `passoaplicado` when missing; a database that already had steps
// (versaobanco >= 0) gets the record of what its number stands for.
void garantirTabelaPassos(bd::Conexao& c, int versao, const std::vector<PassoAtualizacao>& passos) {
    // An existing table is taken as complete. That holds because the creation and the back-filled
    // rows below are committed together; a table committed without its rows would make old steps
    // look pending.
    if (lerPassosAplicados(c))
        return;
    bd::Transacao t(c);
    c.executar(QStringLiteral("create table if not exists %1 ("
                              " numero integer primary key,"
                              " arquivo varchar(200),"
                              " origem varchar(20) not null default 'aplicado',"
                              " aplicado_em timestamp not null default localtimestamp)")
                   .arg(QLatin1String(TabelaPassos)));
    // The rows written here carry origem 'versaobanco', which tells steps assumed from the version
    // number apart from those really run, whose origem defaults to 'aplicado'. After a fresh base
    // versao is -1, so steps with ordinary positive numbers are not back-filled and stay pending.
    for (int n : aplicadosPelaVersao(versao, passos)) {
        QString nome;
        for (const PassoAtualizacao& p : passos)
            if (p.numero == n)
                nome = p.nome;
        c.executar(QStringLiteral("insert into %1 (numero, arquivo, origem) values (:n, :a, 'versaobanco') "
                                  "on conflict (numero) do nothing")
                       .arg(QLatin1String(TabelaPassos)),
                   {{QStringLiteral("n"), n}, {QStringLiteral("a"), nome}});
    }
    t.confirmar();
}

// Unlike the back-fill this insert has no ON CONFLICT clause, so a number already recorded
// violates the primary key and ends the run. It must stay in the same transaction as the step's
// statements.
void registrarPasso(bd::Conexao& c, const PassoAtualizacao& p) {
    c.executar(QStringLiteral("insert into %1 (numero, arquivo) values (:n, :a)").arg(QLatin1String(TabelaPassos)),
               {{QStringLiteral("n"), p.numero}, {QStringLiteral("a"), p.nome}});
}

// Writes to the row with the lowest codconfiguracao, the same one lerVersaoBanco reads. When
// configuracao is empty the update touches no row and the insert creates the first one.
void gravarVersao(bd::Conexao& c, int versao) {
    const bd::Parametros p{{QStringLiteral("v"), QString::number(versao)}};
    auto r = c.executar(QStringLiteral("update configuracao set versaobanco = :v where codconfiguracao = "
                                       "(select min(codconfiguracao) from configuracao)"),
                        p);
    if (r.linhasAfetadas() == 0)
        c.executar(QStringLiteral("insert into configuracao (versaobanco) values (:v)"), p);
}

// Runs one script statement by statement, each under its own savepoint, inside
// the caller's transaction. Returns the failures.
std::vector<FalhaComandoAtualizacao> rodarComandos(bd::Conexao& c, int passo, const QString& arquivo,
                                                   const QString& sql) {
    std::vector<FalhaComandoAtualizacao> falhas;
    const QStringList comandos = bd::dividirScript(sql);
    // The index also counts the skipped transaction control, so it stays the position in the
    // script: if BEGIN comes first, the statement after it has indice 1 and is reported as
    // "comando 2".
    for (int i = 0; i < comandos.size(); ++i) {
        if (controleDeTransacao(comandos[i]))
            continue;
        // After an error PostgreSQL rejects further statements until the transaction is rolled
        // back, at least to a savepoint. This nested transaction lets the next statement run and
        // keeps the work of the earlier ones.
        bd::Transacao sp(c);
        try {
            c.executarPosicional(comandos[i], {});
            sp.confirmar();
        } catch (const bd::ErroBD& e) {
            sp.desfazer();
            // A lost connection says nothing about the statement, and the remaining ones could not
            // run either. It is rethrown, so atualizarBanco ends the run instead of listing it as
            // a failure of the step.
            if (e.tipo() == bd::TipoErroBD::Conexao)
                throw;
            FalhaComandoAtualizacao f;
            f.passo = passo;
            f.arquivo = arquivo;
            f.indice = i;
            f.comando = comandos[i];
            f.sqlstate = e.sqlstate();
            f.mensagem = e.mensagem();
            f.tolerada = toleravel(e.sqlstate());
            falhas.push_back(f);
        }
    }
    return falhas;
}

} // namespace

// Keeps apart an empty database (std::nullopt, so the base may be created), one of the system
// without a version (-1) and one with tables but no configuracao. The last one throws, which keeps
// the base scripts out of a database that belongs to something else.
std::optional<int> lerVersaoBanco(bd::Conexao& c) {
    auto existe = c.executar(QStringLiteral("select to_regclass('configuracao') is not null"));
    if (!existe.unicoValor().toBool()) {
        if (contarTabelas(c) == 0)
            return std::nullopt;
        throw erros::ErroOperador("O banco de dados tem tabelas, mas não a tabela configuracao: não parece ser um banco do sistema.");
    }
    auto r = c.executar(QStringLiteral("select versaobanco from configuracao order by codconfiguracao limit 1"));
    if (r.linhas() == 0 || r.ehNulo(0, 0))
        return -1;
    // The value is read as text and trimmed, so " 850 " gives 850 and a blank text counts as no
    // version, like NULL.
    const QString t = r.valor(0, 0).toString().trimmed();
    if (t.isEmpty())
        return -1;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw erros::ErroOperador("configuracao.versaobanco não é um número: '{versao}'", {{"versao", t}});
    return v;
}

// std::nullopt and an empty set mean different things to pendentes: without the table it falls
// back on versaobanco, while an empty table means that no step was applied.
std::optional<std::set<int>> lerPassosAplicados(bd::Conexao& c) {
    const bool existe = c.executar(QStringLiteral("select to_regclass(:t) is not null"),
                                   {{QStringLiteral("t"), QLatin1String(TabelaPassos)}})
                            .unicoValor()
                            .toBool();
    if (!existe)
        return std::nullopt;
    std::set<int> r;
    const auto linhas = c.executar(QStringLiteral("select numero from %1").arg(QLatin1String(TabelaPassos)));
    for (int i = 0; i < linhas.linhas(); ++i)
        r.insert(linhas.valor(i, 0).toInt());
    return r;
}

namespace {

// The steps of `passos` still to apply, in number order.
std::vector<const PassoAtualizacao*> pendentes(bd::Conexao& c, const std::optional<int>& versao,
                                               const std::vector<PassoAtualizacao>& passos) {
    // With no version there are no tables yet, so nothing counts as done and the whole list is
    // pending.
    std::set<int> feitos;
    if (versao) {
        if (auto registrados = lerPassosAplicados(c))
            feitos = std::move(*registrados);
        else
            feitos = aplicadosPelaVersao(*versao, passos);
    }
    // The pointers refer to elements of `passos`, which must stay alive and unchanged while the
    // result is in use.
    std::vector<const PassoAtualizacao*> r;
    for (const PassoAtualizacao& p : passos)
        if (!feitos.count(p.numero))
            r.push_back(&p);
    std::sort(r.begin(), r.end(), [](auto* a, auto* b) { return a->numero < b->numero; });
    return r;
}

} // namespace

// The upgrade component (TAtualizacaoBanco) and its data module (TDMAtualizacao) are this routine.
ResultadoAtualizacao atualizarBanco(bd::Conexao& c, const std::vector<ScriptEsquema>& base,
                                    const std::vector<PassoAtualizacao>& passos,
                                    const ObservadorAtualizacao& obs) {
    using S = ResultadoAtualizacao::Situacao;
    ResultadoAtualizacao r;
    // Statement failures, tolerated or not, pass through here: they are kept in the result and
    // reported once, to the observer if it has a callback, else to the log.
    auto falhou = [&](const FalhaComandoAtualizacao& f) {
        r.falhas.push_back(f);
        if (obs.falha)
            obs.falha(f);
        else
            registrarNoLog(f);
    };
    // The highest number among the steps the program carries, not a count of pending ones; it is
    // passed to obs.etapa as the upper end. It is -1 without steps.
    const int ultimo = passos.empty() ? -1 : std::max_element(passos.begin(), passos.end(), [](auto& a, auto& b) {
                                                 return a.numero < b.numero;
                                             })->numero;
    bool iniciado = false;
    try {
        std::optional<int> versao;
        std::vector<const PassoAtualizacao*> falta;
        exigirNumerosUnicos(passos);
        // An exception while reading the state ends as SemConexao, before the observer has heard
        // anything. The outer catch would report Interrompido instead.
        try {
            versao = lerVersaoBanco(c);
            falta = pendentes(c, versao, passos);
        } catch (const std::exception& e) {
            r.situacao = S::SemConexao;
            r.erro = QString::fromUtf8(e.what());
            registrarErro(QStringLiteral("Não foi possível ler a versão do banco: ") + r.erro);
            return r;
        }
        r.versaoInicial = r.versaoFinal = versao.value_or(-1);
        // Leaves with the default EmDia, without taking the lock. A database that has no
        // `passoaplicado` but whose version covers all the steps also leaves here, so the table is
        // not created for it yet.
        if (versao && falta.empty())
            return r;

        if (obs.inicio)
            obs.inicio();
        // Set after obs.inicio so that obs.fim at the end is called only for a run that was
        // announced.
        iniciado = true;
        // a step over a large table takes longer than a statement of the screens
        bd::LimiteDeComando longo(c);
        bd::BloqueioConsultivo trava(c, ChaveBloqueioAtualizacao);
        // Another workstation may have done the work while we waited.
        versao = lerVersaoBanco(c);

        // The base scripts share one transaction and have no savepoints: the first failure, even
        // an "already exists", abandons the base and goes to the outer catch.
        if (!versao) {
            bd::Transacao t(c);
            for (const ScriptEsquema& s : base) {
                const QStringList comandos = bd::dividirScript(s.sql);
                for (int i = 0; i < comandos.size(); ++i) {
                    try {
                        c.executarPosicional(comandos[i], {});
                    } catch (const bd::ErroBD& e) {
                        falhou({-1, s.nome, i, comandos[i], e.sqlstate(), e.mensagem(), false});
                        throw erros::ErroOperador("o esquema base não pôde ser criado ({arquivo})", {{"arquivo", s.nome}});
                    }
                }
            }
            t.confirmar();
            r.baseCriada = true;
            versao = -1;
        }
        r.versaoFinal = *versao;
        garantirTabelaPassos(c, *versao, passos);
        // Worked out again under the lock. If another workstation has applied the steps meanwhile,
        // the list is empty, the loop does nothing and the result is Atualizado with
        // passosAplicados 0.
        falta = pendentes(c, versao, passos);

        for (const PassoAtualizacao* p : falta) {
            if (obs.etapa)
                obs.etapa(p->numero, ultimo);
            bd::Transacao t(c);
            const auto falhas = rodarComandos(c, p->numero, p->nome, p->sql);
            bool grave = false;
            // The list is reported in full before deciding, so the log shows the tolerated
            // failures next to the one that stops the step.
            for (const auto& f : falhas) {
                falhou(f);
                grave = grave || !f.tolerada;
            }
            // Later steps are not tried, since they may build on this one. Steps committed before
            // it stay applied and recorded, so the next run resumes here.
            if (grave) {
                t.desfazer();
                r.situacao = S::Interrompido;
                r.erro = QStringLiteral("o passo %1 (%2) falhou").arg(p->numero).arg(p->nome);
                if (obs.fim)
                    obs.fim();
                return r;
            }
            registrarPasso(c, *p);
            // The version never goes down: a late step 200 applied to a database at 500 leaves
            // 500, while step 860 raises it to 860.
            const int versaoNova = std::max(r.versaoFinal, p->numero);
            gravarVersao(c, versaoNova);
            t.confirmar();
            // The result is updated after the commit, so it does not list a step whose commit
            // failed.
            r.versaoFinal = versaoNova;
            r.aplicados.push_back(p->numero);
            ++r.passosAplicados;
        }
        r.situacao = S::Atualizado;
    } catch (const std::exception& e) {
        r.situacao = S::Interrompido;
        r.erro = QString::fromUtf8(e.what());
        registrarErro(QStringLiteral("Atualização do banco interrompida: ") + r.erro);
    }
    if (iniciado && obs.fim)
        obs.fim();
    return r;
}

void construirBancoDeDb(bd::Conexao& c, const QString& pastaDb) {
    const auto base = lerBaseDaPasta(pastaDb);
    const auto passos = lerPassosDaPasta(pastaDb);
    ObservadorAtualizacao obs;
    QString primeira;
    // Replaces the default log and keeps only the first failure, tolerated ones included. Throwing
    // is left until the run has ended.
    obs.falha = [&](const FalhaComandoAtualizacao& f) {
        if (primeira.isEmpty())
            primeira = QStringLiteral("%1, comando %2: %3 [%4]\n%5")
                           .arg(f.arquivo)
                           .arg(f.indice + 1)
                           .arg(f.mensagem, f.sqlstate, f.comando.left(400));
    };
    const auto r = atualizarBanco(c, base, passos, obs);
    // Checked before the situation, because a run with tolerated failures still ends as
    // Atualizado. The check after it covers runs that stopped without a failing statement, such as
    // repeated step numbers.
    if (!primeira.isEmpty())
        throw std::runtime_error(("db/: " + primeira).toStdString());
    if (r.situacao != ResultadoAtualizacao::Situacao::Atualizado &&
        r.situacao != ResultadoAtualizacao::Situacao::EmDia)
        throw std::runtime_error(("db/: " + r.erro).toStdString());
}

} // namespace mesalto::nuvem
