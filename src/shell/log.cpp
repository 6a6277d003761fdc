/*
 * Writes error blocks to the program's log and timed runs to a performance file. The GravarLog
 * functions feed GravarLogErro, whose work is done by gravarBloco: under g_log it rotates the log,
 * builds the block, takes the optional screenshot and appends everything with one write. The
 * operator's message comes after that lock is released. The performance functions share one state
 * under a mutex of its own, and only the outermost start and finish open and write a run. Database
 * errors arrive through a hook installed during static initialization.
 */
#include "shell/log.h"

#include "plataforma/bd/erro.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/gravacao_segura.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/erro_operador.h"
#include "shell/mensagens.h"
#include "shell/programa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <mutex>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <stdexcept>

namespace mesalto::shell {

namespace {

const QString Tracos = QString(70, QLatin1Char('-'));

// Guards g_capturar and the whole rotate, capture and append sequence. It is not recursive, so a
// capture function must neither log nor call definirCapturaTela.
std::mutex g_log;
// Returns an empty path whenever no picture can be had; the block then goes out without its "Foto"
// line.
QString capturaPadrao(const QString& caminho) {
    // Qt allows screens and pixmaps on the GUI thread only, so an error logged from a worker
    // thread gets no picture.
    if (!TemTelaInterativa() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return {};
    QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return {};
    // Spans all monitors of the desktop, so its origin may be negative: a 1920-wide monitor to the
    // left of the primary one gives x = -1920.
    const QRect area = tela->virtualGeometry();
    if (area.width() <= 0 || area.height() <= 0)
        return {};
    const QPixmap p = tela->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (p.isNull())
        return {};
    CriarPastaPrivada(QFileInfo(caminho).absolutePath());
    if (!p.toImage().convertToFormat(QImage::Format_RGB888).save(caminho, "BMP"))
        return {};
    return caminho;
}

std::function<QString(const QString&)> g_capturar = capturaPadrao;

// Keeps one older generation. The size is tested before the append, so a log of 20971519 bytes
// still takes the next block whole and is moved only at the call after it.
void rodar(const QString& caminho) {
    QFileInfo fi(caminho);
    if (fi.exists() && fi.size() >= TamanhoMaximoLog) {
        const QString antigo = caminho + QStringLiteral(".1");
        // QFile::rename does not overwrite, so the previous ".1" has to go first.
        QFile::remove(antigo);
        QFile::rename(caminho, antigo);
    }
}

} // namespace

QString pastaLog() {
    return arquivoNaPastaPrograma(QStringLiteral("LOG"));
}

QString caminhoLogErro() {
    QString nome = nomeExecutavel();
    // Cuts the last extension only: "caixa.bin" gives "caixa.log". A dot at position 0 is part of
    // the name, so ".caixa" gives ".caixa.log".
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    if (ponto > 0)
        nome = nome.left(ponto);
    return arquivoNaPastaPrograma(nome + QStringLiteral(".log"));
}

void definirCapturaTela(std::function<QString(const QString&)> capturar) {
    std::lock_guard l(g_log);
    // An empty function brings the default capture back.
    g_capturar = capturar ? std::move(capturar) : capturaPadrao;
}

namespace {

// Where the log cannot be written (a full disk, a read-only folder) the block
// goes to the standard error; the first time also says why, once.
void gravarNaSaidaDeErro(const QString& caminho, const QString& motivo, const QByteArray& bloco) {
    // A plain static is enough: gravarBloco, the only caller, holds g_log.
    static bool avisado = false;
    if (!avisado) {
        avisado = true;
        const QByteArray aviso = QStringLiteral("O log de erros %1 não pode ser gravado (%2); "
                                                "os erros seguem na saída de erro.\n")
                                     .arg(caminho, motivo)
                                     .toUtf8();
        fwrite(aviso.constData(), 1, size_t(aviso.size()), stderr);
    }
    fwrite(bloco.constData(), 1, size_t(bloco.size()), stderr);
    fflush(stderr);
}

// May throw, for instance when memory runs out; both GravarLogErro overloads catch it.
void gravarBloco(const QString& modulo, const QString& tabela, const QString& funcao, const QString& mensagem,
                 bool foto) {
    std::lock_guard l(g_log);
    const QString caminho = caminhoLogErro();
    // A failed rotation must not cost the block, which is then appended to the oversized log.
    try {
        rodar(caminho);
    } catch (...) {
    }
    CriarPastaPrivada(pastaLog());

    // Not DateTimeToStr: that one leaves the time out at midnight.
    const QString dataHora = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Relogio::agora());
    QString bloco = Tracos + QLatin1Char('\n');
    bloco += QStringLiteral("Data / Hora : ") + dataHora + QLatin1Char('\n');
    if (!modulo.trimmed().isEmpty())
        bloco += QStringLiteral("Modulo      : ") + modulo + QLatin1Char('\n');
    if (!tabela.trimmed().isEmpty())
        bloco += QStringLiteral("Tabela      : ") + tabela + QLatin1Char('\n');
    if (!funcao.trimmed().isEmpty())
        bloco += QStringLiteral("Função      : ") + funcao + QLatin1Char('\n');
    if (foto) {
        // Slashes would be read as folders in the file name, so "16/12/2026 14:05:09" becomes
        // "16-12-2026_14-05-09".
        QString carimbo = dataHora;
        carimbo.replace(QLatin1Char('/'), QLatin1Char('-'))
            .replace(QLatin1Char(' '), QLatin1Char('_'))
            .replace(QLatin1Char(':'), QLatin1Char('-'));
        const QString arquivo =
            pastaLog() + QLatin1Char('/') + modulo + QLatin1Char('_') + carimbo + QStringLiteral(".bmp");
        QString salvo;
        // If the capture throws, salvo stays empty and the error text is still logged.
        try {
            salvo = g_capturar ? g_capturar(arquivo) : QString();
        } catch (...) {
        }
        if (!salvo.isEmpty())
            bloco += QStringLiteral("Foto        : ") + QFileInfo(salvo).absoluteFilePath() + QLatin1Char('\n');
    }
    bloco += QStringLiteral("Erro        : ") + mensagem + QLatin1Char('\n');
    bloco += Tracos + QLatin1Char('\n');

    const QByteArray bytes = bloco.toUtf8();
    // Owner-only: the log carries statements and server texts.
    const int fd = AbrirParaAcrescentar(caminho);
    if (fd < 0) {
        gravarNaSaidaDeErro(caminho, CausaFalhaGravacao(errno), bytes);
        return;
    }
    // One write per block keeps blocks whole across processes too (O_APPEND).
    const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    // Saved before close, which may change errno.
    const int erro = errno;
    ::close(fd);
    // A short write sets no errno, so it is reported as a full disk. With 300 of 500 bytes
    // written, the standard error still gets all 500, and the log keeps the first 300.
    if (n != ssize_t(bytes.size()))
        gravarNaSaidaDeErro(caminho, CausaFalhaGravacao(n < 0 ? erro : ENOSPC), bytes);
}

} // namespace

void GravarLogErro(const QString& modulo, const QString& tabela, const QString& funcao,
                   const QString& mensagem, int exibir, bool foto) noexcept {
    try {
        gravarBloco(modulo, tabela, funcao, mensagem, foto);
    } catch (...) {
        // out of memory or the like: the caller must still go on
    }
    // Runs in a try of its own, so the operator is told even when logging failed. gravarBloco has
    // returned by now, so other threads can log while the message is up.
    if (exibir == 1) {
        try {
            exibirAviso(erros::FraseDaOperacao(QString()));
        } catch (...) {
        }
    }
}

void GravarLogErro(const QString& modulo, const QString& tabela, const QString& funcao,
                   const std::exception& e, int exibir, bool foto) noexcept {
    try {
        gravarBloco(modulo, tabela, funcao, QString::fromUtf8(e.what()), foto);
    } catch (...) {
    }
    if (exibir == 1) {
        try {
            exibirAviso(erros::TextoErroOperadorJaRegistrado(e));
        } catch (...) {
        }
    }
}

namespace {
// Every error the server or libpq gives is logged in full where it happens;
// screens get only the sentence.
void registrarErroBanco(const bd::ErroBD& e) {
    // Leaves exibir and foto at their defaults: a failing statement only writes text, on whichever
    // thread it ran.
    GravarLogErro(QStringLiteral("BancoDeDados"), QString(), QStringLiteral("Comando"), e.textoCompleto());
}
// The initializer installs the hook before main; the comma expression only gives the variable a
// value, and nobody reads it.
[[maybe_unused]] const bool g_registroBanco = (bd::definirRegistroErroBD(registrarErroBanco), true);
} // namespace

// A third argument alone is always foto: GravarLog(f, m, 1) asks for a screenshot and shows
// nothing. To show the message, pass exibir and foto both.
void GravarLog(const QString& funcao, const QString& mensagem, bool foto) noexcept {
    GravarLogErro(QString(), QString(), funcao, mensagem, 0, foto);
}

void GravarLog(const QString& funcao, const QString& mensagem, int exibir, bool foto) noexcept {
    GravarLogErro(QString(), QString(), funcao, mensagem, exibir, foto);
}

void GravarLog(const QString& funcao, const std::exception& e, int exibir, bool foto) noexcept {
    GravarLogErro(QString(), QString(), funcao, e, exibir, foto);
}

// ---- performance log ----

namespace {

// One run for the whole process, so marks from any thread join the run that is open. Every field
// is read and written with m held.
struct EstadoDesempenho {
    std::mutex m;
    int ligado = -1; // -1 not read yet
    int profundidade = 0;
    QString titulo;
    std::unique_ptr<QStringList> marcas;
    QElapsedTimer total;
    QElapsedTimer passo;
};

EstadoDesempenho& estado() {
    static EstadoDesempenho e;
    return e;
}

// The caller must already hold e.m; locking it again here would deadlock. A failed read of the
// setting counts as off and is kept until reiniciarLogDesempenho.
bool ligadoSemTrava(EstadoDesempenho& e) {
    if (e.ligado < 0) {
        try {
            e.ligado = logDesempenhoLigadoIni() ? 1 : 0;
        } catch (...) {
            e.ligado = 0;
        }
    }
    return e.ligado == 1;
}

} // namespace

bool LogDesempenhoAtivo() {
    auto& e = estado();
    std::lock_guard l(e.m);
    return ligadoSemTrava(e);
}

void IniciarLogDesempenho(const QString& titulo) {
    auto& e = estado();
    std::lock_guard l(e.m);
    if (!ligadoSemTrava(e))
        return;
    // Nested starts only count. Start A, start B, finish, finish takes the depth through 1, 2, 1,
    // 0: B's title is dropped and the run is written under A's at the last finish.
    if (++e.profundidade > 1)
        return;
    e.titulo = titulo;
    if (e.marcas)
        e.marcas->clear();
    else
        e.marcas = std::make_unique<QStringList>();
    e.total.start();
    e.passo.start();
}

void MarcarLogDesempenho(const QString& texto) {
    auto& e = estado();
    std::lock_guard l(e.m);
    if (!ligadoSemTrava(e) || e.profundidade <= 0 || !e.marcas)
        return;
    // The time is the one since the previous mark, or since the start for the first: marks at 120
    // ms and 150 ms show 120 and 30.
    e.marcas->append(QStringLiteral("  %1 ms  %2").arg(e.passo.elapsed(), 8).arg(texto));
    e.passo.restart();
}

void FinalizarLogDesempenho() {
    auto& e = estado();
    std::lock_guard l(e.m);
    // A finish without an open run is ignored, so the depth never goes below zero.
    if (!ligadoSemTrava(e) || e.profundidade <= 0)
        return;
    if (--e.profundidade > 0 || !e.marcas)
        return;
    // Taken out of the state before anything that can throw, so the run is closed even when
    // writing it fails.
    std::unique_ptr<QStringList> marcas = std::move(e.marcas);
    try {
        CriarPastaPrivada(pastaLog());
        QString texto = QStringLiteral("%1  %2  ---- TOTAL %3 ms ----\n")
                            .arg(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Relogio::agora()),
                                 e.titulo)
                            .arg(e.total.elapsed());
        for (const QString& m : *marcas)
            texto += m + QLatin1Char('\n');
        texto += QLatin1Char('\n');
        const QByteArray bytes = texto.toUtf8();
        const int fd = AbrirParaAcrescentar(pastaLog() + QStringLiteral("/desempenho.txt"));
        // A run whose file cannot be opened is dropped silently, unlike an error block.
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
            ::close(fd);
        }
    } catch (...) {
    }
}

void reiniciarLogDesempenho() {
    auto& e = estado();
    std::lock_guard l(e.m);
    // The next call reads the setting again. An open run is lost unwritten, and its later finish
    // does nothing because the depth is 0.
    e.ligado = -1;
    e.profundidade = 0;
    e.titulo.clear();
    e.marcas.reset();
}

} // namespace mesalto::shell
