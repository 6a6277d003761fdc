#include "shell/recursos_embutidos.h"
#include "plataforma/nucleo/frase_operador.h"

#include "shell/programa.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace mesalto::shell {

namespace {

constexpr qint64 SegundosAte1970 = 11644473600LL;
constexpr qint64 Buffer = 1048576;

QString g_pastaExtra;

struct Contexto {
    const OpcoesExtracao& o;
    void log(const QString& linha) const {
        const QString t = QStringLiteral("uDLL64: ") + linha;
        if (o.log)
            o.log(t);
        else
            qDebug().noquote() << t;
    }
};

QByteArray sha1Arquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result().toHex();
}

bool definirDataHora(const QString& caminho, qint64 ticks) {
    struct timespec t[2];
    t[0].tv_sec = 0;
    t[0].tv_nsec = UTIME_OMIT;
    t[1].tv_sec = ticks / 10000000 - SegundosAte1970;
    t[1].tv_nsec = (ticks % 10000000) * 100;
    return ::utimensat(AT_FDCWD, QFile::encodeName(caminho).constData(), t, 0) == 0;
}

// An executable image built for another processor: ELF or PE whose machine
// field is set and is not x86-64. Throws when the header cannot be read.
bool daOutraPlataforma(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(f.errorString().toStdString());
    const QByteArray h = f.read(64);
    if (h.size() >= 20 && h.startsWith("\x7f" "ELF")) {
        const bool little = h[5] == 1;
        const quint16 m = little ? quint16(quint8(h[18]) | quint8(h[19]) << 8) : quint16(quint8(h[18]) << 8 | quint8(h[19]));
        return m != 0 && m != 62;
    }
    if (h.size() >= 64 && h.startsWith("MZ")) {
        const quint32 pe = quint8(h[60]) | quint8(h[61]) << 8 | quint8(h[62]) << 16 | quint32(quint8(h[63])) << 24;
        if (!f.seek(pe))
            throw erros::ErroOperador("cabeçalho PE fora do arquivo");
        const QByteArray p = f.read(6);
        if (p.size() < 6 || !p.startsWith(QByteArray("PE\0\0", 4)))
            return false;
        const quint16 m = quint16(quint8(p[4]) | quint8(p[5]) << 8);
        return m != 0 && m != 0x8664;
    }
    return false;
}

bool presente(const TItemDLL& it, const QString& caminho) {
    QFileInfo fi(caminho);
    if (!fi.exists() || fi.size() != it.Tamanho)
        return false;
    if (dataHoraDoArquivo(caminho) == it.DataHora)
        return true;
    return QString::fromLatin1(sha1Arquivo(caminho)).compare(it.Sha1, Qt::CaseInsensitive) == 0;
}

ResultadoGravacaoDLL gravar(const Contexto& ctx, const TItemDLL& it, const QString& pasta) {
    const QString final_ = pasta + QLatin1Char('/') + it.Nome;
    // A fresh name of our own (mkstemp: O_EXCL, never through a link another
    // user planted), moved over the final name once complete and checked.
    QByteArray tempC = QFile::encodeName(final_ + QStringLiteral(".XXXXXX"));
    ResultadoGravacaoDLL r = ResultadoGravacaoDLL::Falhou;
    int fd = ::mkostemp(tempC.data(), O_CLOEXEC);
    const QString temp = QFile::decodeName(tempC);
    if (fd >= 0)
        ::fchmod(fd, 0644);
    if (fd < 0) {
        r = ResultadoGravacaoDLL::SemPermissao;
    } else {
        try {
            const QByteArray z = ctx.o.recurso ? ctx.o.recurso(it.Recurso) : QByteArray();
            if (z.isEmpty())
                throw erros::ErroOperador("recurso {recurso} não encontrado", {{"recurso", it.Recurso}});
            z_stream s{};
            if (inflateInit(&s) != Z_OK)
                throw erros::ErroOperador("zlib não iniciou");
            s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData()));
            s.avail_in = uInt(z.size());
            QByteArray buf(int(Buffer), '\0');
            qint64 restante = it.Tamanho;
            int zr = Z_OK;
            while (restante > 0 && zr != Z_STREAM_END) {
                s.next_out = reinterpret_cast<Bytef*>(buf.data());
                s.avail_out = uInt(std::min<qint64>(Buffer, restante));
                zr = inflate(&s, Z_NO_FLUSH);
                if (zr != Z_OK && zr != Z_STREAM_END) {
                    inflateEnd(&s);
                    throw std::runtime_error("dados compactados corrompidos");
                }
                const qint64 n = std::min<qint64>(Buffer, restante) - s.avail_out;
                if (n == 0 && zr != Z_STREAM_END) {
                    inflateEnd(&s);
                    throw std::runtime_error("dados compactados incompletos");
                }
                if (::write(fd, buf.constData(), size_t(n)) != n) {
                    inflateEnd(&s);
                    throw std::runtime_error(std::strerror(errno));
                }
                restante -= n;
            }
            inflateEnd(&s);
            ::fsync(fd);
            ::close(fd);
            fd = -1;
            definirDataHora(temp, it.DataHora);
            if (QString::fromLatin1(sha1Arquivo(temp)).compare(it.Sha1, Qt::CaseInsensitive) != 0)
                r = ResultadoGravacaoDLL::Falhou;
            else
                r = ::rename(tempC.constData(), QFile::encodeName(final_).constData()) == 0
                        ? ResultadoGravacaoDLL::Gravada
                        : ResultadoGravacaoDLL::EmUso;
        } catch (const std::exception& e) {
            ctx.log(it.Nome + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            r = ResultadoGravacaoDLL::Falhou;
        }
        if (fd >= 0)
            ::close(fd);
        if (r != ResultadoGravacaoDLL::Gravada)
            ::unlink(tempC.constData());
    }
    ctx.log(it.Nome + QStringLiteral(": ") + textoResultado(r));
    return r;
}

} // namespace

QString textoResultado(ResultadoGravacaoDLL r) {
    switch (r) {
    case ResultadoGravacaoDLL::Gravada: return QStringLiteral("gravada");
    case ResultadoGravacaoDLL::EmUso: return QStringLiteral("em uso por outro programa aberto, mantida a que já estava");
    case ResultadoGravacaoDLL::SemPermissao: return QStringLiteral("sem permissão de gravação");
    case ResultadoGravacaoDLL::Falhou: return QStringLiteral("falhou");
    }
    return {};
}

std::vector<TItemDLL> lerIndiceDLL(const QByteArray& indice, const QString& prefixo) {
    QByteArray b = indice;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    std::vector<TItemDLL> r;
    const QStringList linhas = QString::fromUtf8(b).split(QLatin1Char('\n'));
    int n = 0;
    for (QString l : linhas) {
        l = l.trimmed();
        if (l.isEmpty())
            continue;
        ++n;
        const QStringList c = l.split(QLatin1Char('|'));
        if (c.size() < 4)
            throw erros::ErroOperador("linha {linha} do índice incompleta", {{"linha", n}});
        TItemDLL it;
        it.Nome = c[0];
        it.Tamanho = c[1].toLongLong();
        it.Sha1 = c[2];
        it.DataHora = c[3].toLongLong();
        it.Substituir = c.size() < 5 || c[4] != QLatin1String("0");
        it.Variante = c.size() >= 6 ? c[5] : QString();
        it.Recurso = prefixo + QLatin1Char('_') + QString::number(n);
        r.push_back(it);
    }
    return r;
}

QString ExtrairRecursos(const OpcoesExtracao& o) {
    Contexto ctx{o};
    try {
        const QByteArray bruto = o.recurso ? o.recurso(o.prefixo + QStringLiteral("_INDICE")) : QByteArray();
        const auto todos = lerIndiceDLL(bruto, o.prefixo);

        std::vector<TItemDLL> mantidos;
        for (const TItemDLL& it : todos) {
            if (!it.Variante.isEmpty()) {
                if (it.Variante == o.varianteMaquina) {
                    mantidos.push_back(it);
                    ctx.log(it.Nome + QStringLiteral(": versão para Windows 7 (este Windows não tem "
                                                     "GetSystemTimePreciseAsFileTime)"));
                }
                continue;
            }
            bool temVariante = false;
            if (!o.varianteMaquina.isEmpty())
                for (const TItemDLL& x : todos)
                    if (x.Nome.compare(it.Nome, Qt::CaseInsensitive) == 0 && x.Variante == o.varianteMaquina)
                        temVariante = true;
            if (!temVariante)
                mantidos.push_back(it);
        }

        std::vector<TItemDLL> fila;
        int presentes = 0;
        bool semPermissao = false;
        for (const TItemDLL& it : mantidos) {
            const QString caminho = o.pastaPrograma + QLatin1Char('/') + it.Nome;
            if (presente(it, caminho)) {
                ++presentes;
                continue;
            }
            if (QFileInfo::exists(caminho)) {
                bool outra = false;
                try {
                    outra = daOutraPlataforma(caminho);
                } catch (const std::exception& e) {
                    ctx.log(caminho + QStringLiteral(": cabeçalho ilegível (") + QString::fromUtf8(e.what()) +
                            QLatin1Char(')'));
                }
                if (outra) {
                    ctx.log(it.Nome + QStringLiteral(": na pasta do exe está a da outra plataforma, que fica lá"));
                    fila.push_back(it);
                    continue;
                }
                if (!it.Substituir) {
                    ctx.log(it.Nome + QStringLiteral(": já existe e fica (só se grava se faltar)"));
                    ++presentes;
                    continue;
                }
            }
            if (semPermissao) {
                fila.push_back(it);
                continue;
            }
            if (gravar(ctx, it, o.pastaPrograma) == ResultadoGravacaoDLL::SemPermissao) {
                semPermissao = true;
                fila.push_back(it);
            }
        }
        ctx.log(QStringLiteral("%1: %2 de %3 já estavam lá").arg(o.pastaPrograma).arg(presentes).arg(mantidos.size()));
        if (fila.empty())
            return {};

        const QStringList alternativas = {o.pastaPrograma + QStringLiteral("/DLL64"),
                                          o.pastaDadosUsuario + QStringLiteral("/Vianor/DLL64")};
        for (const QString& pasta : alternativas) {
            bool falhou = !QDir().mkpath(pasta);
            int ja = 0;
            for (const TItemDLL& it : fila) {
                const QString caminho = pasta + QLatin1Char('/') + it.Nome;
                if (presente(it, caminho) || (!it.Substituir && QFileInfo::exists(caminho))) {
                    ++ja;
                    continue;
                }
                if (!falhou && gravar(ctx, it, pasta) == ResultadoGravacaoDLL::SemPermissao)
                    falhou = true;
            }
            ctx.log(QStringLiteral("%1: %2 de %3 já estavam lá").arg(pasta).arg(ja).arg(fila.size()));
            if (!falhou) {
                ctx.log(QStringLiteral("essas DLLs serão carregadas de ") + pasta);
                return pasta;
            }
        }
    } catch (const std::exception& e) {
        ctx.log(QStringLiteral("falha ao extrair as DLLs (") + o.prefixo + QStringLiteral("): ") +
                QString::fromUtf8(e.what()));
    }
    return {};
}

void ExtrairRecursosDoPrograma() {
    OpcoesExtracao o;
    o.pastaPrograma = pastaPrograma();
    o.pastaDadosUsuario = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    o.recurso = [](const QString& nome) {
        QFile f(QStringLiteral(":/recursos/") + nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    if (!QFile::exists(QStringLiteral(":/recursos/DLL_INDICE")))
        return;
    g_pastaExtra = ExtrairRecursos(o);
}

QString pastaRecursosExtra() {
    return g_pastaExtra;
}

QString caminhoRecurso(const QString& nome) {
    const QString aqui = arquivoNaPastaPrograma(nome);
    if (QFileInfo::exists(aqui) || g_pastaExtra.isEmpty())
        return aqui;
    return g_pastaExtra + QLatin1Char('/') + nome;
}

QByteArray compactarZlib(const QByteArray& dados) {
    uLongf n = compressBound(uLong(dados.size()));
    QByteArray r(int(n), '\0');
    if (compress2(reinterpret_cast<Bytef*>(r.data()), &n, reinterpret_cast<const Bytef*>(dados.constData()),
                  uLong(dados.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw erros::ErroOperador("zlib não compactou");
    r.resize(int(n));
    return r;
}

QString linhaIndiceDLL(const QString& nome, const QByteArray& conteudo, qint64 dataHora, bool substituir,
                       const QString& variante) {
    QString l = QStringLiteral("%1|%2|%3|%4|%5")
                    .arg(nome)
                    .arg(conteudo.size())
                    .arg(QString::fromLatin1(QCryptographicHash::hash(conteudo, QCryptographicHash::Sha1).toHex()))
                    .arg(dataHora)
                    .arg(substituir ? 1 : 0);
    if (!variante.isEmpty())
        l += QLatin1Char('|') + variante;
    return l;
}

qint64 dataHoraDoArquivo(const QString& caminho) {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) != 0)
        return -1;
    return (qint64(st.st_mtim.tv_sec) + SegundosAte1970) * 10000000 + st.st_mtim.tv_nsec / 100;
}

} // namespace mesalto::shell
