/*
 * Provides each test with its own throwaway PostgreSQL database, cloned from a template that is
 * built once. A hash over the SQL files names the template, so a changed schema leads to a new
 * template instead of a stale one. A BancoTeste first makes sure the template exists, then clones
 * it, then opens its main connection to the clone; the destructor undoes this in reverse.
 * Creating, renaming and dropping run on separate connections made from servidorTeste().
 */
#include "suporte/banco_teste.h"

#include "nuvem/atualizacao_banco.h"
#include "plataforma/bd/script.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <atomic>
#include <mutex>
#include <unistd.h>

namespace mesalto::teste {

namespace {

// Files of base come before those of passos, each group sorted by name. The fixed order matters
// because the hash in templateEsquema() depends on it.
QStringList arquivosEsquema() {
    QStringList lista;
    for (const char* sub : {"base", "passos"}) {
        QDir d(pastaDb() + QLatin1Char('/') + QLatin1String(sub));
        const auto nomes = d.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& n : nomes)
            lista << d.filePath(n);
    }
    return lista;
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("não foi possível ler " + caminho.toStdString());
    return f.readAll();
}

std::once_flag g_templateOnce;
QString g_template;

QString identificador(const QString& nome) {
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

void construirTemplate(const QString& nome) {
    bd::Conexao adm(servidorTeste());
    // One builder at a time across every test process.
    bd::BloqueioConsultivo trava(adm, 0x4d45534c);
    // Checked only once the lock is held, so a process that waited for another builder finds the
    // finished template and returns.
    auto existe = adm.executar(QStringLiteral("select 1 from pg_database where datname = :n"),
                               {{QStringLiteral("n"), nome}});
    if (existe.linhas() > 0)
        return;
    // The build happens under a provisional name and the final name appears only by the rename, so
    // an interrupted build is never taken for a complete template; the next builder drops the
    // leftover.
    const QString temp = nome + QStringLiteral("_parcial");
    adm.executar(QStringLiteral("drop database if exists ") + identificador(temp));
    adm.executar(QStringLiteral("create database ") + identificador(temp));
    {
        // This block ends the connection before the rename, which PostgreSQL refuses while a
        // session is on the database.
        bd::ParametrosConexao p = servidorTeste();
        p.banco = temp;
        bd::Conexao c(p);
        // The same path a program takes on a fresh database: base, then every
        // upgrade step through the runner.
        nuvem::construirBancoDeDb(c, pastaDb());
    }
    adm.executar(QStringLiteral("alter database ") + identificador(temp) +
                 QStringLiteral(" rename to ") + identificador(nome));
    adm.executar(QStringLiteral("update pg_database set datistemplate = true where datname = :n"),
                 {{QStringLiteral("n"), nome}});
}

std::atomic<int> g_contador{0};

} // namespace

QString pastaDb() {
    return QStringLiteral(MESALTO_SOURCE_DIR "/db");
}

bd::ParametrosConexao servidorTeste() {
    QString ci = qEnvironmentVariable("MESALTO_TEST_PG");
    if (ci.isEmpty()) {
        QFile f(QStringLiteral(MESALTO_SOURCE_DIR "/.pg/conninfo"));
        if (f.open(QIODevice::ReadOnly))
            ci = QString::fromUtf8(f.readAll()).trimmed();
    }
    if (ci.isEmpty())
        throw std::runtime_error(
            "Nenhum PostgreSQL de teste: rode scripts/pg start ou defina MESALTO_TEST_PG");
    auto p = bd::ParametrosConexao::deConninfo(ci);
    if (p.banco.isEmpty())
        p.banco = QStringLiteral("postgres");
    p.aplicacao = QStringLiteral("mesalto-teste");
    return p;
}

QString templateEsquema() {
    // If the build throws, the once flag stays unset and the next caller tries again.
    std::call_once(g_templateOnce, [] {
        const QStringList arquivos = arquivosEsquema();
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (const QString& a : arquivos) {
            // The file name is hashed along with the content, so renaming a step also yields
            // another template.
            h.addData(QFileInfo(a).fileName().toUtf8());
            h.addData(lerArquivo(a));
        }
        QString nome = QStringLiteral("mesalto_tpl_") + QString::fromLatin1(h.result().toHex().left(12));
        construirTemplate(nome);
        g_template = nome;
    });
    return g_template;
}

BancoTeste::BancoTeste() {
    const QString tpl = templateEsquema();
    // Process id, counter and random part keep names apart across processes and within one, for
    // example t_4242_0_ followed by eight hex digits.
    m_nome = QStringLiteral("t_%1_%2_%3")
                 .arg(::getpid())
                 .arg(g_contador.fetch_add(1))
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    {
        bd::Conexao adm(servidorTeste());
        // Cloning fails while another session sits on the template; retry briefly.
        for (int tentativa = 0;; ++tentativa) {
            try {
                adm.executar(QStringLiteral("create database ") + identificador(m_nome) +
                             QStringLiteral(" template ") + identificador(tpl));
                break;
            } catch (const bd::ErroBD& e) {
                // SQLSTATE 55006 means the object is in use. Attempts 0 to 50 with 100 ms between
                // them give about five seconds; another error is rethrown at once.
                if (tentativa >= 50 || e.sqlstate() != QLatin1String("55006"))
                    throw;
                ::usleep(100 * 1000);
            }
        }
    }
    m_conexao = std::make_unique<bd::Conexao>(parametros());
}

BancoTeste::~BancoTeste() {
    // The own session closes first; force then ends those still open from novaConexao().
    m_conexao.reset();
    try {
        bd::Conexao adm(servidorTeste());
        adm.executar(QStringLiteral("drop database if exists ") + identificador(m_nome) +
                     QStringLiteral(" with (force)"));
    } catch (...) {
    }
}

bd::ParametrosConexao BancoTeste::parametros() const {
    auto p = servidorTeste();
    p.banco = m_nome;
    return p;
}

std::unique_ptr<bd::Conexao> BancoTeste::novaConexao() const {
    return std::make_unique<bd::Conexao>(parametros());
}

PastaTemporaria::PastaTemporaria() {
    QTemporaryDir d(QDir::tempPath() + QStringLiteral("/mesalto-XXXXXX"));
    // Without this the folder would vanish with the local d; the destructor of PastaTemporaria
    // removes it instead.
    d.setAutoRemove(false);
    if (!d.isValid())
        throw std::runtime_error("não foi possível criar uma pasta temporária");
    m_caminho = d.path();
}

PastaTemporaria::~PastaTemporaria() {
    QDir(m_caminho).removeRecursively();
}

} // namespace mesalto::teste
