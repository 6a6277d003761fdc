/*
 * Finds out whether newer versions are published, keeps the separate updater executable current
 * and starts it. A version query yields a plan; carrying it out either downloads the updater
 * package or starts the updater already in the program folder. A finished download is checked
 * against the configured SHA-256, the present updater is set aside, the package is unpacked
 * through a staging folder, and the plan is made again with the new file. That cycle is bounded by
 * a flag and a download counter which last for the whole run. Failures are mostly swallowed or
 * logged, so the program itself carries on.
 */
#include "nuvem/atualizador.h"

#include "nuvem/download.h"
#include "plataforma/http/http.h"
#include "shell/config_ini.h"
#include "shell/log.h"
#include "shell/mensagens.h"
#include "shell/programa.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <cstdio>
#include <minizip/unzip.h>
#include <mutex>
#include <optional>

namespace mesalto::nuvem {

namespace {

// A package that does not give a current updater must not be fetched again
// and again within one run.
constexpr int DownloadsPorExecucao = 2;

// Guards g_cfg, g_atualizadorBaixado and g_downloads, which the login worker and the GUI thread
// both reach. It is not recursive, so ConfiguracaoAtualizacaoAtual must not be called while it is
// held.
std::mutex g_m;
std::optional<ConfiguracaoAtualizacao> g_cfg;
bool g_atualizadorBaixado = false;
int g_downloads = 0;

void registrar(const QString& rotina, const QString& mensagem) {
    try {
        shell::GravarLog(QStringLiteral("Atualizacao.") + rotina, mensagem);
    } catch (...) {
    }
}

// The data module of the update: the download of the updater package.
class TDMAtualizacaoAPI : public QObject {
public:
    TDMAtualizacaoAPI() : QObject(QCoreApplication::instance()) {
        CDownload1.NomeArquivo = NomePacoteAtualizador;
        connect(&CDownload1, &TCDownload::TerminarDownload, this,
                [](bool cancelado, bool sucesso, const QString& arquivo) {
                    // A cancelled or failed download ends here without a message or a new attempt.
                    if (!cancelado && sucesso && !arquivo.isEmpty())
                        ConcluirDownloadAtualizador(arquivo);
                });
    }
    TCDownload CDownload1;
};

TDMAtualizacaoAPI* g_dm = nullptr;

TDMAtualizacaoAPI* CriarDMAtualizacaoAPI() {
    // Needs a QCoreApplication, which becomes the parent and owner of the object; without one the
    // result is null. When the application destroys it, the handler below clears g_dm so that
    // later calls do not use a dead pointer.
    if (!g_dm && QCoreApplication::instance()) {
        g_dm = new TDMAtualizacaoAPI;
        QObject::connect(g_dm, &QObject::destroyed, [] { g_dm = nullptr; });
    }
    return g_dm;
}

// Product-family executables of the program folder.
ListaArquivoInfo executaveisDaPasta() {
    ListaArquivoInfo lista;
    QDirIterator it(shell::pastaPrograma(), QDir::Files);
    while (it.hasNext())
        AdicionarArquivoInfo(&lista, it.next(), false);
    return lista;
}

// Recognises an updater by the product name inside the file, not by its file name, so a renamed
// copy is found as well.
ListaArquivoInfo atualizadoresDaPasta() {
    ListaArquivoInfo r;
    for (auto& i : executaveisDaPasta())
        if (i->ProductName() == NomeAtualizador)
            r.push_back(std::move(i));
    return r;
}

// The configured hash decides whether downloaded code is used; when it does
// not, the operator is told which setting failed and what to do, since the
// error log alone leaves the update silently undone.
bool hashConfere(const QString& arquivo, const QString& esperado, const QString& oQue, const char* chave) {
    // The configured value is trimmed and lowered because Sha256DoArquivo returns lower-case hex.
    // A file that cannot be read gives an empty hash there, which never equals a configured value,
    // so it is refused too. The warnings are screen messages, so this belongs on the GUI thread.
    const QString e = esperado.trimmed().toLower();
    const QString nome = QFileInfo(arquivo).fileName();
    if (e.isEmpty()) {
        registrar(QStringLiteral("Hash"), QStringLiteral("SHA-256 do %1 nao configurado; %2 nao usado").arg(oQue, arquivo));
        shell::exibirAviso(QStringLiteral("A atualização não foi feita: falta o SHA-256 do %1 (%2) na chave \"%3\" "
                                          "da seção [atualizacao] do arquivo.ini. Peça ao suporte o valor certo, "
                                          "grave-o no arquivo.ini e abra o programa de novo.")
                               .arg(oQue, nome, QString::fromLatin1(chave)));
        return false;
    }
    if (Sha256DoArquivo(arquivo) != e) {
        registrar(QStringLiteral("Hash"), QStringLiteral("SHA-256 do %1 difere do configurado; %2 nao usado").arg(oQue, arquivo));
        shell::exibirAviso(QStringLiteral("A atualização não foi feita: o SHA-256 do %1 (%2) não confere com a chave "
                                          "\"%3\" da seção [atualizacao] do arquivo.ini. O arquivo pode estar "
                                          "incompleto ou adulterado: tente a atualização de novo e, se repetir, confira com o "
                                          "suporte o valor gravado no arquivo.ini.")
                               .arg(oQue, nome, QString::fromLatin1(chave)));
        return false;
    }
    return true;
}

// The hash is checked on every start, also for an updater that was already in the folder, and not
// just after a download.
void iniciarAtualizador(const QString& arquivo) {
    if (!hashConfere(arquivo, ConfiguracaoAtualizacaoAtual().sha256Atualizador, QStringLiteral("atualizador"), "sha256atualizador"))
        return;
    if (!QProcess::startDetached(arquivo, {}, shell::pastaPrograma()))
        registrar(QStringLiteral("ExecutarAtualizador"), QStringLiteral("Nao foi possivel iniciar %1").arg(arquivo));
}

// The updater to set aside before unpacking: the one named after the
// product, else the first found.
QString AfastarAtualizadorAtual() {
    // The chosen pointer borrows from `lista`, which must outlive it. The result is the backup's
    // path, or empty when there was no updater or it could not be renamed; the caller then has
    // nothing to restore.
    const auto lista = atualizadoresDaPasta();
    const TArquivoInfo* escolhido = nullptr;
    for (const auto& i : lista)
        if (QFileInfo(i->Filename()).completeBaseName().compare(NomeAtualizador, Qt::CaseInsensitive) == 0 ||
            QFileInfo(i->Filename()).fileName().compare(NomeAtualizador, Qt::CaseInsensitive) == 0) {
            escolhido = i.get();
            break;
        }
    if (!escolhido && !lista.empty())
        escolhido = lista.front().get();
    return escolhido ? RenomearParaBackup(escolhido->Filename()) : QString();
}

// Entry names that stay inside the folder: relative, no "..", no drive.
bool entradaSegura(const QString& nome) {
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\')) ||
        nome.contains(QLatin1Char(':')))
        return false;
    // Backslashes count as separators, so "a\..\b" is refused like "a/../b". Parts are compared
    // whole, so a name such as "v1..2" is accepted.
    const auto partes = QString(nome).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const auto& p : partes)
        if (p == QLatin1String(".."))
            return false;
    return true;
}

struct Entrada {
    QString nome;
    // The upper 16 bits of the zip's external attributes, where archives made on Unix keep the
    // file mode.
    uLong modo;
};

// The entry names of a zip, or nullopt when it is no valid zip.
std::optional<std::vector<Entrada>> listarZip(unzFile z) {
    std::vector<Entrada> r;
    for (int e = unzGoToFirstFile(z); e == UNZ_OK; e = unzGoToNextFile(z)) {
        unz_file_info info;
        char nome[1024];
        if (unzGetCurrentFileInfo(z, &info, nome, sizeof nome, nullptr, 0, nullptr, 0) != UNZ_OK)
            return std::nullopt;
        r.push_back({QString::fromUtf8(nome), info.external_fa >> 16});
    }
    return r;
}

// Writes the zip's current entry to `destino`, so the caller must have moved to it first. True
// means that the whole content was read, written and flushed.
bool extrairAtual(unzFile z, const QString& destino, uLong modo) {
    if (unzOpenCurrentFile(z) != UNZ_OK)
        return false;
    QFile f(destino);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buf[65536];
    int n;
    // A negative n is a read error and ends the loop like the 0 of a normal end; the test after
    // the loop tells them apart. n is read there only if ok is still true, in which case it has
    // been assigned.
    while (ok && (n = unzReadCurrentFile(z, buf, sizeof buf)) > 0)
        ok = f.write(buf, n) == n;
    ok = ok && n == 0;
    // minizip reports a CRC mismatch when the entry is closed, so this result counts as well. The
    // call stands before "&& ok" so that the entry is closed even after a failure.
    ok = unzCloseCurrentFile(z) == UNZ_OK && ok;
    // a full disk shows at the flush; the staged file is then not taken
    ok = f.flush() && ok;
    f.close();
    ok = ok && f.error() == QFileDevice::NoError;
    // 0111 selects the three execute bits: 0755 passes the test and 0644 does not. Without this
    // step an unpacked program could not be started on Unix.
    if (ok && (modo & 0111))
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeUser);
    return ok;
}

} // namespace

// An override set through DefinirConfiguracaoAtualizacao is returned exactly as given, so its
// address must already end in "/". Otherwise the ini file is read on each call, outside the lock;
// if reading throws, the fields not yet read keep their defaults.
ConfiguracaoAtualizacao ConfiguracaoAtualizacaoAtual() {
    {
        std::lock_guard g(g_m);
        if (g_cfg)
            return *g_cfg;
    }
    ConfiguracaoAtualizacao c;
    try {
        const auto ler = [](const char* k) { return shell::lerChaveIni(QStringLiteral("atualizacao"), QString::fromLatin1(k)).trimmed(); };
        c.endereco = ler("url");
        c.usuario = ler("usuario");
        c.senha = ler("senha");
        c.sha256Pacote = ler("sha256pacote");
        c.sha256Atualizador = ler("sha256atualizador");
        c.caBundle = ler("cabundle");
    } catch (...) {
    }
    if (!c.endereco.isEmpty() && !c.endereco.endsWith(QLatin1Char('/')))
        c.endereco += QLatin1Char('/');
    return c;
}

// Stores a copy, so the caller's object may go away. Null removes the override and brings the ini
// file back into use.
void DefinirConfiguracaoAtualizacao(const ConfiguracaoAtualizacao* cfg) {
    std::lock_guard g(g_m);
    if (cfg)
        g_cfg = *cfg;
    else
        g_cfg.reset();
}

QString VersaoDoExecutavel() {
    const int v = TArquivoInfo::DoPrograma()->Versao();
    return v > 0 ? QString::number(v) : QString();
}

QString DescricaoDaVersao() {
    const auto i = TArquivoInfo::DoPrograma();
    return i->Description() + QStringLiteral(" : ") + QString::number(i->Versao());
}

// Returns null for a blank name, a missing or non-https address, a status other than 200, an empty
// body or an exception, so callers cannot tell "not published" from "not reachable".
std::unique_ptr<TPrograma> ConsultarVersao(const QString& nomePrograma) {
    if (nomePrograma.trimmed().isEmpty())
        return nullptr;
    const ConfiguracaoAtualizacao cfg = ConfiguracaoAtualizacaoAtual();
    // Basic authentication only encodes user and password in base64, so they must not travel over
    // plain http.
    if (!cfg.endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        registrar(QStringLiteral("ConsultarVersao"), QStringLiteral("Endereco da API de atualizacao ausente ou sem https://"));
        return nullptr;
    }
    try {
        http::Requisicao q;
        // The name is percent-encoded so that a space or "&" in it cannot break the query: "A B"
        // is sent as "A%20B".
        q.url = cfg.endereco + QStringLiteral("getversao?projeto=") +
                QString::fromLatin1(QUrl::toPercentEncoding(nomePrograma));
        const QByteArray credencial = (cfg.usuario + QLatin1Char(':') + cfg.senha).toUtf8().toBase64();
        q.cabecalhos.append(qMakePair(QByteArray("Authorization"), QByteArray("Basic ") + credencial));
        q.cabecalhos.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
        q.caBundle = cfg.caBundle;
        q.tempoConexaoMs = cfg.tempoMs;
        q.tempoTotalMs = cfg.tempoMs * 2;
        const auto r = http::executar(q);
        if (r.status != 200 || r.corpo.trimmed().isEmpty())
            return nullptr;
        auto p = std::make_unique<TPrograma>();
        p->Parse(QString::fromUtf8(r.corpo));
        return p;
    } catch (...) {
        return nullptr;
    }
}

bool TemAtualizacao() {
    try {
        auto info = TArquivoInfo::DoPrograma();
        const auto publicado = ConsultarVersao(info->InternalName());
        // Programa is a plain pointer into the object owned by `publicado`; it is valid only as
        // long as that one lives.
        info->Programa = publicado.get();
        return info->PossuiAtualizacao();
    } catch (...) {
        return false;
    }
}

namespace {

// What ExecutarAtualizador decides, asked of the network first (on a worker
// at login) and carried out after (on the GUI thread).
struct PlanoAtualizador {
    // Stays false in a default plan, which is what the GUI thread gets when there is no update or
    // the worker failed; aplicarPlanoAtualizador then does nothing.
    bool valido = false;
    bool baixar = false;     // download the updater package from `url`
    QString url;             // empty: nothing published to download
    QString iniciar;         // otherwise start this updater
};

PlanoAtualizador planejarAtualizador() {
    PlanoAtualizador plano;
    auto lista = atualizadoresDaPasta();
    // With no updater, or several, there is no single file to compare or start, so a package is
    // requested. If none is published, url and iniciar both stay empty and the plan has no effect.
    if (lista.size() != 1) {
        plano.baixar = true;
        if (const auto p = ConsultarVersao(NomeAtualizador))
            plano.url = p->Url.trimmed();
        plano.valido = true;
        return plano;
    }
    TArquivoInfo& atual = *lista.front();
    const bool antigo = atual.Versao() < 20;
    const auto publicado = ConsultarVersao(atual.ProductName());
    atual.Programa = publicado.get();
    bool substituir;
    {
        std::lock_guard g(g_m);
        // An updater below version 20 is replaced even when nothing newer is known, but once per
        // run. With version 19 and no newer one published, the first call asks for a download and
        // sets the flag; the second just starts the updater. Without the flag, a package that
        // still holds version 19 would be requested again after each unpacking.
        substituir = atual.PossuiAtualizacao() || (antigo && !g_atualizadorBaixado);
        if (substituir)
            g_atualizadorBaixado = true;
    }
    atual.Programa = nullptr;
    if (substituir) {
        plano.baixar = true;
        plano.url = publicado && !publicado->Url.trimmed().isEmpty() ? publicado->Url.trimmed() : QString();
        if (plano.url.isEmpty()) {
            if (const auto p = ConsultarVersao(NomeAtualizador))
                plano.url = p->Url.trimmed();
        }
    }
    // Filled in also when a download is planned, so that the present updater can be started if the
    // download cannot begin.
    plano.iniciar = atual.Filename();
    plano.valido = true;
    return plano;
}

void aplicarPlanoAtualizador(const PlanoAtualizador& plano) {
    if (!plano.valido)
        return;
    // BaixarAtualizador returns false for a download already running, a spent limit or an error;
    // control then falls through to starting the present updater, if there is one.
    if (plano.baixar && !plano.url.isEmpty() && BaixarAtualizador(plano.url))
        return; // started once the package is unpacked
    if (!plano.iniciar.isEmpty())
        iniciarAtualizador(plano.iniciar);
}

} // namespace

// Makes the version queries on the calling thread, which waits for them;
// VerificarAtualizacaoDoPrograma splits the same two steps between threads.
void ExecutarAtualizador() {
    try {
        aplicarPlanoAtualizador(planejarAtualizador());
    } catch (...) {
    }
}

// True means that the download was started, not finished: the rest happens in
// ConcluirDownloadAtualizador. An empty address is looked up through ConsultarVersao.
bool BaixarAtualizador(const QString& endereco) {
    try {
        TDMAtualizacaoAPI* dm = CriarDMAtualizacaoAPI();
        if (!dm || dm->CDownload1.Baixando())
            return false;
        QString url = endereco;
        if (url.isEmpty()) {
            const auto p = ConsultarVersao(NomeAtualizador);
            if (!p)
                return false;
            url = p->Url.trimmed();
        }
        if (url.trimmed().isEmpty())
            return false;
        {
            std::lock_guard g(g_m);
            // The counter goes up before the transfer starts, so failed transfers count too. This
            // ends the cycle of download, unpacking and ExecutarAtualizador when packages keep
            // bringing an outdated updater.
            if (g_downloads >= DownloadsPorExecucao) {
                registrar(QStringLiteral("BaixarAtualizador"), QStringLiteral("Pacote do atualizador ja baixado nesta execucao"));
                return false;
            }
            ++g_downloads;
        }
        dm->CDownload1.CaBundle = ConfiguracaoAtualizacaoAtual().caBundle;
        return dm->CDownload1.Baixar(url.trimmed());
    } catch (...) {
        return false;
    }
}

void ConcluirDownloadAtualizador(const QString& arquivo) {
    try {
        // Checked before the present updater is moved, so a refused package leaves the folder as
        // it was. The refused file is deleted, so it is not left behind as if it were usable.
        if (!hashConfere(arquivo, ConfiguracaoAtualizacaoAtual().sha256Pacote, QStringLiteral("pacote do atualizador"), "sha256pacote")) {
            QFile::remove(arquivo);
            return;
        }
        const QString afastado = AfastarAtualizadorAtual();
        if (!ExtrairPacote(arquivo)) {
            if (!afastado.isEmpty())
                RestaurarBackup(afastado);
            return;
        }
        // The backup is kept until the package has been unpacked, because a failure above needs it
        // for RestaurarBackup.
        if (!afastado.isEmpty())
            QFile::remove(afastado);
        ExecutarAtualizador();
    } catch (...) {
    }
}

bool ExtrairPacote(const QString& arquivo) {
    // Repeated here because this function can also be called directly, without passing through
    // ConcluirDownloadAtualizador.
    if (!hashConfere(arquivo, ConfiguracaoAtualizacaoAtual().sha256Pacote, QStringLiteral("pacote do atualizador"), "sha256pacote"))
        return false;
    unzFile z = unzOpen64(QFile::encodeName(arquivo).constData());
    if (!z) {
        registrar(QStringLiteral("ExtrairPacote"), QStringLiteral("%1 nao e um arquivo zip").arg(arquivo));
        return false;
    }
    const QDir pasta(shell::pastaPrograma());
    // Staged inside the program folder so that the later rename normally stays on one file system,
    // which rename() requires. Remains of an interrupted run are cleared first.
    QDir preparo(pasta.filePath(QStringLiteral(".atualizacao_preparo")));
    preparo.removeRecursively();
    bool ok = false;
    std::vector<QString> arquivos;
    if (const auto entradas = listarZip(z)) {
        ok = !entradas->empty();
        // The whole list is checked before anything is written: one refused entry rejects the
        // package, and the loop goes on so that each refused name is logged.
        for (const auto& e : *entradas)
            if (!entradaSegura(e.nome)) {
                registrar(QStringLiteral("ExtrairPacote"), QStringLiteral("Entrada recusada no pacote: %1").arg(e.nome));
                ok = false;
            }
        ok = ok && QDir().mkpath(preparo.path());
        auto e = entradas->begin();
        // Second pass over the archive, in the same order as listarZip, so e and the current zip
        // entry advance together. `continue` still runs the step of the loop, which moves both.
        for (int r = unzGoToFirstFile(z); ok && r == UNZ_OK && e != entradas->end(); r = unzGoToNextFile(z), ++e) {
            const QString destino = preparo.filePath(e->nome);
            if (e->nome.endsWith(QLatin1Char('/'))) {
                ok = QDir().mkpath(destino);
                continue;
            }
            ok = QDir().mkpath(QFileInfo(destino).path()) && extrairAtual(z, destino, e->modo);
            arquivos.push_back(e->nome);
        }
    }
    unzClose(z);
    // Nothing in the program folder is replaced until all the entries have been unpacked, so a
    // damaged entry or a full disk during unpacking leaves the installed files alone.
    if (ok) {
        for (const auto& nome : arquivos) {
            const QString alvo = pasta.filePath(nome);
            QDir().mkpath(QFileInfo(alvo).path());
            // rename() replaces the old file in one step: a failure leaves the
            // old program in place, never none.
            ok = ::rename(QFile::encodeName(preparo.filePath(nome)).constData(),
                          QFile::encodeName(alvo).constData()) == 0 && ok;
        }
    }
    // Runs after success and failure alike. On failure the package itself is kept; on success it
    // is deleted below.
    preparo.removeRecursively();
    if (!ok)
        return false;
    QFile::remove(arquivo);
    return true;
}

// For "upd.exe", product P and version 21 the backup is "upd.exe_P_21", or "upd.exe_P_21_1" if
// that is taken, up to "_999". An empty result means that nothing was moved. RestaurarBackup takes
// this format apart, so the two must change together.
QString RenomearParaBackup(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile())
        return {};
    const TArquivoInfo info(arquivo);
    const QString base = arquivo + QLatin1Char('_') + info.ProductName() + QLatin1Char('_') + QString::number(info.Versao());
    QString nome = base;
    for (int n = 1; QFile::exists(nome); ++n) {
        if (n > 999)
            return {};
        nome = base + QLatin1Char('_') + QString::number(n);
    }
    return QFile::rename(arquivo, nome) ? nome : QString();
}

void RestaurarBackup(const QString& backup) {
    QString original;
    const int exe = backup.indexOf(QLatin1String(".exe_"), 0, Qt::CaseInsensitive);
    if (exe >= 0) {
        // Keeps the four characters of ".exe" and drops the rest: "upd.exe_P_21" gives back
        // "upd.exe".
        original = backup.left(exe + 4);
    } else {
        // "<name>_<ProductName>_<Versao>" with an optional "_<n>"
        static const QRegularExpression sufixo(QStringLiteral("_[^_/]+_-?\\d+(_\\d+)?$"));
        // For names without ".exe" the suffix is cut off: "upd_P_21_1" gives "upd". The sign is
        // optional because a version may be negative.
        const auto m = sufixo.match(backup);
        if (!m.hasMatch())
            return;
        original = backup.left(m.capturedStart());
    }
    // A file already at the original path wins, and the backup then stays where it is.
    if (!QFile::exists(original))
        QFile::rename(backup, original);
}

// Reads the file in a stream, so its size does not matter for memory. Empty means that it could
// not be opened or read.
QString Sha256DoArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex());
}

void VerificarAtualizacaoDoPrograma() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // Both version queries run here: the screen never waits on the update API.
    auto plano = std::make_shared<PlanoAtualizador>();
    // The worker writes to the shared plan and the finished handler reads it once the worker's
    // function has returned, so the plan needs no lock. The shared pointer keeps it alive for
    // both.
    QThread* t = QThread::create([plano] {
        try {
            if (TemAtualizacao())
                *plano = planejarAtualizador();
        } catch (...) {
        }
    });
    t->setParent(app);
    // With `app` as context object the handler runs in the application's thread, where warnings
    // may be shown and the download object created.
    QObject::connect(t, &QThread::finished, app, [t, plano] {
        t->deleteLater();
        try {
            aplicarPlanoAtualizador(*plano);
        } catch (...) {
        }
    });
    // Qt aborts the program when a QThread is destroyed while running, and `app` owns this one, so
    // quitting waits for the queries to end. The connection disappears together with t.
    QObject::connect(app, &QCoreApplication::aboutToQuit, t, [t] { t->wait(); });
    t->start();
}

// Allows a new forced replacement and new downloads, as at program start. The configuration
// override and the download object are left alone.
void ReiniciarEstadoAtualizacao() {
    std::lock_guard g(g_m);
    g_atualizadorBaixado = false;
    g_downloads = 0;
}

bool BaixandoAtualizador() {
    // Does not create the download object just to ask: without one, no download can be running.
    return g_dm && g_dm->CDownload1.Baixando();
}

} // namespace mesalto::nuvem
