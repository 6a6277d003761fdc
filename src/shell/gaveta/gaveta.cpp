/*
 * Opens the cash drawer by sending a short command to a device, a TCP address or a CUPS queue.
 * AbrirGaveta takes model and port from LerConfRest and passes them to AbrirGavetaModeloPorta,
 * which turns the port text into a TPortaGaveta, picks the bytes for the model and calls one
 * sender by its Tipo. The senders block the calling thread, keep no state between calls and report
 * failure by throwing through falhar.
 */
#include "shell/gaveta/gaveta.h"
#include "plataforma/nucleo/frase_operador.h"

#include "impressao/saida_cups.h"
#include "shell/confrest_ini.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cups/cups.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace mesalto::shell {

namespace {
// Our sentence for the operator; the system's or CUPS's own words for the log.
[[noreturn]] void falhar(const erros::FraseSistema& frase, const QString& original = {}) {
    throw erros::ErroOperador(frase).ComOriginal(original);
}

// On failure it closes fd before throwing, so the callers close it only after a normal return. A
// write may accept fewer bytes than asked: with 5 bytes and a first write of 2, feito makes the
// second start at byte 2 and ask for 3.
void escreverTudo(int fd, const QByteArray& b, const QString& onde) {
    qsizetype feito = 0;
    while (feito < b.size()) {
        const ssize_t n = ::write(fd, b.constData() + feito, size_t(b.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The text is copied before close, which may overwrite errno.
            const QString erro = QString::fromLocal8Bit(strerror(errno));
            ::close(fd);
            falhar(erros::Frase("não foi possível escrever em {onde}", {{"onde", onde}}), erro);
        }
        feito += n;
    }
}

void enviarDispositivo(const QString& caminho, const QByteArray& b) {
    // O_NOCTTY keeps a serial port from becoming the controlling terminal of the program.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        falhar(erros::Frase("não foi possível abrir a porta {porta}", {{"porta", caminho}}),
               QString::fromLocal8Bit(strerror(errno)));
    escreverTudo(fd, b, caminho);
    ::close(fd);
}

void enviarTcp(const QString& host, int porta, const QByteArray& b) {
    const QString onde = QStringLiteral("%1:%2").arg(host).arg(porta);
    addrinfo dica{};
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0 || !lista)
        falhar(erros::Frase("endereço {host} não encontrado", {{"host", host}}));
    // Non-blocking for the connect, so that poll can bound the wait at 3000 ms; a blocking connect
    // to a host that is switched off could hold the caller far longer.
    const int fd = ::socket(lista->ai_family, lista->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, lista->ai_protocol);
    if (fd < 0) {
        freeaddrinfo(lista);
        falhar(erros::Frase("não foi possível abrir a conexão com {onde}", {{"onde", onde}}));
    }
    int r = ::connect(fd, lista->ai_addr, lista->ai_addrlen);
    freeaddrinfo(lista);
    if (r < 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        r = ::poll(&p, 1, 3000) == 1 ? 0 : -1;
        // POLLOUT also comes when the connection was refused; SO_ERROR tells the two apart, 0
        // meaning connected.
        int erro = 0;
        socklen_t t = sizeof erro;
        if (r == 0 && (getsockopt(fd, SOL_SOCKET, SO_ERROR, &erro, &t) != 0 || erro != 0))
            r = -1;
    }
    if (r < 0) {
        ::close(fd);
        falhar(erros::Frase("a impressora em {onde} não respondeu", {{"onde", onde}}));
    }
    // Back to blocking: on a non-blocking socket a full buffer makes write fail with EAGAIN, which
    // escreverTudo would treat as an error.
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    escreverTudo(fd, b, onde);
    ::close(fd);
}

void enviarCups(const QString& fila, const QByteArray& b) {
    const QByteArray nome = fila.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), "Gaveta", 0, nullptr);
    if (job <= 0)
        falhar(erros::Frase("a fila {fila} recusou o comando", {{"fila", fila}}), QString::fromUtf8(cupsLastErrorString()));
    // The raw format has CUPS pass the bytes on unconverted, and the final 1 marks the last
    // document of the job. The chain stops at the first call that fails, so cupsLastErrorString
    // still speaks of that one.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, nome.constData(), job, "Gaveta", CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, b.constData(), size_t(b.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, nome.constData()) != IPP_STATUS_OK)
        falhar(erros::Frase("a fila {fila} recusou o comando", {{"fila", fila}}), QString::fromUtf8(cupsLastErrorString()));
}
} // namespace

// The comparison is exact, case included, so AbrirGavetaModeloPorta trims the text first:
// "Bematech " with a trailing space would get the standard pulse.
QByteArray ComandoGaveta(const QString& modelo) {
    if (modelo == QLatin1String("Bematech"))
        return QByteArray("\x1B\x76\x8C", 3);  // ESC v 140
    // The length is given because the third byte is 0; without it the array would end after two
    // bytes.
    return QByteArray("\x1B\x70\x00\x19\xFA", 5);  // ESC p 0 25 250
}

// Tries the forms in order and the first match wins, so a queue named COM3 is read as the serial
// port.
TPortaGaveta LerPortaGaveta(const QString& porta) {
    const QString p = porta.trimmed();
    TPortaGaveta r;
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dispositivo(
        QStringLiteral("^/dev/(ttyS[0-9]+|ttyUSB[0-9]+|ttyACM[0-9]+|usb/lp[0-9]+|pts/[0-9]+)$"));
    static const QRegularExpression tcp(QStringLiteral("^TCP:([A-Za-z0-9.\\-]+|\\[[0-9A-Fa-f:]+\\]):([0-9]{1,5})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const auto m = com.match(p); m.hasMatch()) {
        // COM counts from 1 and ttyS from 0: COM3 gives /dev/ttyS2.
        r.Caminho = QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
        return r;
    }
    if (dispositivo.match(p).hasMatch() && !p.contains(QLatin1String(".."))) {
        r.Caminho = p;
        return r;
    }
    if (const auto m = tcp.match(p); m.hasMatch()) {
        const int n = m.captured(2).toInt();
        // The pattern lets through up to five digits, so 0 and 70000 get this far and are refused
        // with a message of their own.
        if (n < 1 || n > 65535)
            falhar(erros::Frase("Porta TCP inválida em \"{porta}\": use um número de 1 a 65535.", {{"porta", p}}));
        r.Tipo = TTipoPortaGaveta::Tcp;
        // getaddrinfo takes an IPv6 address without the brackets that part it from the port in the
        // text.
        r.Caminho = m.captured(1).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        r.PortaTcp = n;
        return r;
    }
    if (impressao::ImpressoraInstalada(p)) {
        r.Tipo = TTipoPortaGaveta::FilaCups;
        r.Caminho = p;
        return r;
    }
    falhar(erros::Frase("A porta da gaveta \"{porta}\" não é válida: escolha uma impressora da lista, uma porta "
                        "serial ou USB (/dev/ttyS0, /dev/ttyUSB0, /dev/usb/lp0) ou TCP:endereço:porta.",
                        {{"porta", p}}));
}

void AbrirGavetaModeloPorta(const QString& modelo, const QString& porta) {
    if (modelo.trimmed().isEmpty() || porta.trimmed().isEmpty())
        return;
    const TPortaGaveta p = LerPortaGaveta(porta);
    const QByteArray comando = ComandoGaveta(modelo.trimmed());
    switch (p.Tipo) {
    case TTipoPortaGaveta::Dispositivo:
        enviarDispositivo(p.Caminho, comando);
        break;
    case TTipoPortaGaveta::Tcp:
        enviarTcp(p.Caminho, p.PortaTcp, comando);
        break;
    case TTipoPortaGaveta::FilaCups:
        enviarCups(p.Caminho, comando);
        break;
    }
}

void AbrirGaveta() {
    const TConfRest c = LerConfRest();
    AbrirGavetaModeloPorta(c.Modelo, c.Porta);
}

bool GavetaConfigurada() {
    const TConfRest c = LerConfRest();
    return !c.Modelo.trimmed().isEmpty() && !c.Porta.trimmed().isEmpty();
}

QStringList ListarPortasGaveta() {
    QStringList l = impressao::ImpressorasInstaladas();
    const QDir dev(QStringLiteral("/dev"));
    // Device nodes are not regular files, so QDir lists them only with the System filter.
    for (const QString& f : QDir(QStringLiteral("/dev/usb")).entryList({QStringLiteral("lp*")}, QDir::System, QDir::Name))
        l << QStringLiteral("/dev/usb/") + f;
    for (const char* padrao : {"ttyUSB*", "ttyACM*", "ttyS*"}) {
        QStringList d = dev.entryList({QString::fromLatin1(padrao)}, QDir::System, QDir::Name);
        // Shorter names first puts ttyS2 before ttyS10, which plain text order would reverse.
        std::sort(d.begin(), d.end(), [](const QString& a, const QString& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (const QString& f : d)
            l << QStringLiteral("/dev/") + f;
    }
    return l;
}

} // namespace mesalto::shell
