#include "nuvem/atualizacao_banco.h"

#include "plataforma/bd/script.h"
#include "shell/log.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace mesalto::nuvem {

namespace {

bool toleravel(const QString& sqlstate) {
    static const QStringList jaExiste = {
        QStringLiteral("42P07"), // duplicate_table (also index, sequence, view)
        QStringLiteral("42701"), // duplicate_column
        QStringLiteral("42710"), // duplicate_object (constraint, trigger, type)
        QStringLiteral("42723"), // duplicate_function
        QStringLiteral("42P06"), // duplicate_schema
        QStringLiteral("23505"), // a reference row already there
    };
    return jaExiste.contains(sqlstate);
}

bool controleDeTransacao(const QString& comando) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(begin|commit|end|rollback|abort|start\\s+transaction)(\\s+(work|transaction))?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(comando).hasMatch();
}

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

int contarTabelas(bd::Conexao& c) {
    return c.executar(QStringLiteral("select count(*) from pg_catalog.pg_tables where schemaname = current_schema()"))
        .unicoValor()
        .toInt();
}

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
    for (int i = 0; i < comandos.size(); ++i) {
        if (controleDeTransacao(comandos[i]))
            continue;
        bd::Transacao sp(c);
        try {
            c.executarPosicional(comandos[i], {});
            sp.confirmar();
        } catch (const bd::ErroBD& e) {
            sp.desfazer();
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

std::optional<int> lerVersaoBanco(bd::Conexao& c) {
    auto existe = c.executar(QStringLiteral("select to_regclass('configuracao') is not null"));
    if (!existe.unicoValor().toBool()) {
        if (contarTabelas(c) == 0)
            return std::nullopt;
        throw std::runtime_error("O banco de dados tem tabelas, mas não a tabela configuracao: "
                                 "não parece ser um banco do sistema.");
    }
    auto r = c.executar(QStringLiteral("select versaobanco from configuracao order by codconfiguracao limit 1"));
    if (r.linhas() == 0 || r.ehNulo(0, 0))
        return -1;
    const QString t = r.valor(0, 0).toString().trimmed();
    if (t.isEmpty())
        return -1;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw std::runtime_error(("configuracao.versaobanco não é um número: '" + t + "'").toStdString());
    return v;
}

ResultadoAtualizacao atualizarBanco(bd::Conexao& c, const std::vector<ScriptEsquema>& base,
                                    const std::vector<PassoAtualizacao>& passos,
                                    const ObservadorAtualizacao& obs) {
    using S = ResultadoAtualizacao::Situacao;
    ResultadoAtualizacao r;
    auto falhou = [&](const FalhaComandoAtualizacao& f) {
        r.falhas.push_back(f);
        if (obs.falha)
            obs.falha(f);
        else
            registrarNoLog(f);
    };
    const int ultimo = passos.empty() ? -1 : std::max_element(passos.begin(), passos.end(), [](auto& a, auto& b) {
                                                 return a.numero < b.numero;
                                             })->numero;
    bool iniciado = false;
    try {
        std::optional<int> versao;
        try {
            versao = lerVersaoBanco(c);
        } catch (const std::exception& e) {
            r.situacao = S::SemConexao;
            r.erro = QString::fromUtf8(e.what());
            registrarErro(QStringLiteral("Não foi possível ler a versão do banco: ") + r.erro);
            return r;
        }
        r.versaoInicial = r.versaoFinal = versao.value_or(-1);
        if (versao && *versao >= ultimo)
            return r;

        if (obs.inicio)
            obs.inicio();
        iniciado = true;
        bd::BloqueioConsultivo trava(c, ChaveBloqueioAtualizacao);
        // Another workstation may have done the work while we waited.
        versao = lerVersaoBanco(c);
        r.versaoFinal = versao.value_or(-1);

        if (!versao) {
            bd::Transacao t(c);
            for (const ScriptEsquema& s : base) {
                const QStringList comandos = bd::dividirScript(s.sql);
                for (int i = 0; i < comandos.size(); ++i) {
                    try {
                        c.executarPosicional(comandos[i], {});
                    } catch (const bd::ErroBD& e) {
                        falhou({-1, s.nome, i, comandos[i], e.sqlstate(), e.mensagem(), false});
                        throw std::runtime_error(("o esquema base não pôde ser criado (" + s.nome + ")").toStdString());
                    }
                }
            }
            t.confirmar();
            r.baseCriada = true;
            r.versaoFinal = -1;
        }

        std::vector<const PassoAtualizacao*> pendentes;
        for (const PassoAtualizacao& p : passos)
            if (p.numero > r.versaoFinal)
                pendentes.push_back(&p);
        std::sort(pendentes.begin(), pendentes.end(), [](auto* a, auto* b) { return a->numero < b->numero; });

        for (const PassoAtualizacao* p : pendentes) {
            if (obs.etapa)
                obs.etapa(p->numero, ultimo);
            bd::Transacao t(c);
            const auto falhas = rodarComandos(c, p->numero, p->nome, p->sql);
            bool grave = false;
            for (const auto& f : falhas) {
                falhou(f);
                grave = grave || !f.tolerada;
            }
            if (grave) {
                t.desfazer();
                r.situacao = S::Interrompido;
                r.erro = QStringLiteral("o passo %1 (%2) falhou").arg(p->numero).arg(p->nome);
                if (obs.fim)
                    obs.fim();
                return r;
            }
            gravarVersao(c, p->numero);
            t.confirmar();
            r.versaoFinal = p->numero;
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
    obs.falha = [&](const FalhaComandoAtualizacao& f) {
        if (primeira.isEmpty())
            primeira = QStringLiteral("%1, comando %2: %3 [%4]\n%5")
                           .arg(f.arquivo)
                           .arg(f.indice + 1)
                           .arg(f.mensagem, f.sqlstate, f.comando.left(400));
    };
    const auto r = atualizarBanco(c, base, passos, obs);
    if (!primeira.isEmpty())
        throw std::runtime_error(("esquema de db/: " + primeira).toStdString());
    if (r.situacao != ResultadoAtualizacao::Situacao::Atualizado &&
        r.situacao != ResultadoAtualizacao::Situacao::EmDia)
        throw std::runtime_error(("esquema de db/: " + r.erro).toStdString());
}

} // namespace mesalto::nuvem
