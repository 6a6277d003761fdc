/*
 * Replaces a file through a synced temporary one, and creates or tightens logs and folders for
 * their owner alone. In the replacement, each failing step goes through falhar, whose exception
 * unwinds the Temporario and so removes the unfinished file. Before its real system call, a step
 * first asks falhaDe whether a test wants it to fail.
 */
#include "plataforma/nucleo/gravacao_segura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace mesalto {

namespace {

std::mutex g_falhaMutex;
std::function<int(EtapaGravacao, const QString&)>& falhaInjetada() {
    static std::function<int(EtapaGravacao, const QString&)> f;
    return f;
}

// The lock is held while the injected function runs, so that function must not write files through
// this module or replace itself: the mutex is not recursive.
int falhaDe(EtapaGravacao etapa, const QString& caminho) {
    std::lock_guard l(g_falhaMutex);
    return falhaInjetada() ? falhaInjetada()(etapa, caminho) : 0;
}

// The temporary file, removed unless it was renamed into place.
struct Temporario {
    QByteArray nome;
    int fd = -1;
    // Runs on every exit, exceptions included. fd -1 and an empty name mean there is nothing left
    // to close or delete.
    ~Temporario() {
        if (fd >= 0)
            ::close(fd);
        if (!nome.isEmpty())
            ::unlink(nome.constData());
    }
};

// The error code arrives by value, read from errno before unwinding, so the close and unlink of
// the cleanup cannot change the reported cause.
[[noreturn]] void falhar(const QString& caminho, int erro) {
    throw ErroGravacaoArquivo(caminho, erro,
                              QStringLiteral("Não foi possível gravar o arquivo %1: %2. O arquivo anterior foi mantido.")
                                  .arg(QDir::toNativeSeparators(caminho), CausaFalhaGravacao(erro)));
}

} // namespace

ErroGravacaoArquivo::ErroGravacaoArquivo(const QString& caminho, int erro, const QString& frase)
    : erros::ErroOperador(FraseDoSistema{frase}), m_caminho(caminho), m_erro(erro) {}

QString CausaFalhaGravacao(int erro) {
    switch (erro) {
    // Not an errno: GravarArquivoSeguro passes 0 when the size check fails.
    case 0: return QStringLiteral("o tamanho gravado não confere com o conteúdo");
    case ENOSPC: return QStringLiteral("o disco está cheio");
    case EDQUOT: return QStringLiteral("a cota de disco do usuário acabou");
    case EROFS: return QStringLiteral("o disco só permite leitura");
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação na pasta ou no arquivo");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("a pasta não existe");
    case EISDIR: return QStringLiteral("existe uma pasta com esse nome");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais no sistema");
    case EIO: return QStringLiteral("erro de leitura e gravação no disco");
    case EFBIG: return QStringLiteral("o arquivo ficaria grande demais");
    case ENAMETOOLONG: return QStringLiteral("o nome do arquivo é longo demais");
    default: return QStringLiteral("erro do sistema (código %1)").arg(erro);
    }
}

void GravarArquivoSeguro(const QString& caminho, const QByteArray& bytes, unsigned permissoes) {
    const QFileInfo info(caminho);
    if (info.isDir())
        falhar(caminho, EISDIR);
    const QByteArray pasta = QFile::encodeName(info.absolutePath());
    const QByteArray destino = QFile::encodeName(info.absoluteFilePath());

    Temporario t;
    if (int e = falhaDe(EtapaGravacao::Criar, caminho))
        falhar(caminho, e);
    // Beside the old file, so the rename stays inside one file system.
    QByteArray modelo = pasta + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    // mkostemp writes the chosen name over the X's in modelo itself. Only after it succeeds does t
    // take the descriptor and the name, so a failed creation leaves nothing to clean up.
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0)
        falhar(caminho, errno);
    t.fd = fd;
    t.nome = modelo;
    // Set on the open descriptor, so the umask does not reduce the mode, and before any content is
    // written.
    if (::fchmod(fd, mode_t(permissoes)) != 0)
        falhar(caminho, errno);

    const char* p = bytes.constData();
    qint64 falta = bytes.size();
    while (falta > 0) {
        if (int e = falhaDe(EtapaGravacao::Escrever, caminho))
            falhar(caminho, e);
        // write() may take only part of the data: with 10 bytes left and 4 accepted, p moves on 4
        // and the loop goes round for the other 6.
        const ssize_t n = ::write(fd, p, size_t(falta));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            falhar(caminho, errno);
        }
        // Zero bytes accepted sets no errno and would loop forever, so it is reported as a full
        // disk.
        if (n == 0)
            falhar(caminho, ENOSPC);
        p += n;
        falta -= n;
    }
    if (int e = falhaDe(EtapaGravacao::Sincronizar, caminho))
        falhar(caminho, e);
    // A disk that allocates late reports the full disk here, not at write().
    if (::fsync(fd) != 0)
        falhar(caminho, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        falhar(caminho, errno);
    if (falhaDe(EtapaGravacao::Tamanho, caminho) != 0 || st.st_size != bytes.size())
        falhar(caminho, 0);
    if (int e = falhaDe(EtapaGravacao::Fechar, caminho))
        falhar(caminho, e);
    // Cleared before close(), because the descriptor must not be closed again by the destructor
    // even when close() reports an error.
    t.fd = -1;
    if (::close(fd) != 0)
        falhar(caminho, errno);
    if (int e = falhaDe(EtapaGravacao::Renomear, caminho))
        falhar(caminho, e);
    // rename() replaces the old name in one step: a reader sees the old file
    // or the new one, never an empty or half one.
    if (::rename(t.nome.constData(), destino.constData()) != 0)
        falhar(caminho, errno);
    // The temporary name no longer exists after the rename; clearing it keeps the destructor from
    // unlinking it.
    t.nome.clear();
    // Syncing the folder makes the rename itself durable. A failure here does not throw: the new
    // content is already in place, and falhar's sentence says the old file was kept.
    const int d = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (d >= 0) {
        ::fsync(d);
        ::close(d);
    }
}

bool CriarPastaPrivada(const QString& pasta) {
    if (!QDir().mkpath(pasta))
        return false;
    // A folder whose mode cannot be changed, such as one owned by another user, is still accepted
    // when this process can write to it.
    return ::chmod(QFile::encodeName(pasta).constData(), 0700) == 0 || QFileInfo(pasta).isWritable();
}

int AbrirParaAcrescentar(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    // 077 covers the group and other bits: 0644 & 077 is 044, so the mode becomes 0644 & 0700 =
    // 0600. An owner-only file is left untouched.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    return fd;
}

int RestringirAoDono(const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st {};
    // A failed stat counts as nothing to restrict, so it also returns 0.
    if (::stat(nome.constData(), &st) != 0 || (st.st_mode & 077) == 0)
        return 0;
    if (int e = falhaDe(EtapaGravacao::Permissoes, caminho))
        return e;
    return ::chmod(nome.constData(), st.st_mode & 0700) == 0 ? 0 : errno;
}

void DefinirFalhaGravacaoParaTestes(std::function<int(EtapaGravacao, const QString&)> falha) {
    std::lock_guard l(g_falhaMutex);
    falhaInjetada() = std::move(falha);
}

} // namespace mesalto
