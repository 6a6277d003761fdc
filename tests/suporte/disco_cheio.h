#pragma once
// A really full file system for the tests of what is written on a full disk:
// a small tmpfs mounted on a folder of its own (this needs root, as the test
// machines run; elsewhere montado() is false and the test says it skipped),
// filled to its last byte by encher().

#include "suporte/banco_teste.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace mesalto::teste {

class DiscoCheio {
public:
    explicit DiscoCheio(int kib = 256) {
        const QByteArray alvo = QFile::encodeName(m_pasta.caminho());
        const QByteArray opcoes = "size=" + QByteArray::number(kib) + "k,mode=0755";
        m_montado = ::mount("tmpfs", alvo.constData(), "tmpfs", 0, opcoes.constData()) == 0;
    }
    ~DiscoCheio() {
        if (m_montado)
            ::umount2(QFile::encodeName(m_pasta.caminho()).constData(), MNT_DETACH);
    }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    bool montado() const { return m_montado; }
    const QString& caminho() const { return m_pasta.caminho(); }
    QString arquivo(const QString& nome) const { return m_pasta.arquivo(nome); }

    // Writes a file beside the others until the file system refuses a byte.
    // True when it ended on ENOSPC.
    bool encher() {
        const QByteArray nome = QFile::encodeName(arquivo(QStringLiteral(".enchimento")));
        const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return false;
        const QByteArray bloco(4096, 'x');
        int erro = 0;
        for (;;) {
            const ssize_t n = ::write(fd, bloco.constData(), size_t(bloco.size()));
            if (n == ssize_t(bloco.size()))
                continue;
            if (n < 0) {
                erro = errno;
                break;
            }
            // a short write: the last bytes, one at a time
            while (::write(fd, "x", 1) == 1) {
            }
            erro = errno;
            break;
        }
        ::close(fd);
        return erro == ENOSPC;
    }
    // Frees the space encher() took.
    void esvaziar() { QFile::remove(arquivo(QStringLiteral(".enchimento"))); }

private:
    PastaTemporaria m_pasta;
    bool m_montado = false;
};

} // namespace mesalto::teste
