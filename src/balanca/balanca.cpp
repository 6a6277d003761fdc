/*
 * Turns the scale settings of an ini file into an open serial port and reads weights from it. Ler
 * fills a TConfigBalancaRest, whose text methods resolve stored table positions to port, baud and
 * data-bit texts. Conectar maps the port text to a device, picks the model's driver and opens the
 * port, and LePeso then passes that port to the driver. The port, driver and last settings live in
 * one Dados object, which BalancaRest shares across the process. LePeso gives 0 until a Conectar
 * has succeeded, so callers connect first, directly or through LigarSeIntegrada.
 */
#include "balanca/balanca.h"
#include "plataforma/nucleo/frase_operador.h"

#include "shell/arquivo_ini.h"
#include "shell/programa.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSerialPort>
#include <algorithm>
#include <stdexcept>

namespace mesalto::balanca {

// The ini stores positions in TaxasBaud and BitsDados, not the values, so reordering or inserting
// entries changes what saved settings mean. Baud 6 is "9600" and Data 3 is "8".
const QStringList PortasCOM = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"};
const QStringList TaxasBaud = {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600"};
const QStringList BitsDados = {"5", "6", "7", "8"};

namespace {
const QString Secao = QStringLiteral("balanca");

// A position outside the table, such as -1, falls back to the first entry, so a damaged setting
// still yields a usable text.
QString daTabela(const QStringList& t, int i) { return i >= 0 && i < t.size() ? t[i] : t.first(); }

// Any non-zero number counts as on, which covers the "-1" that Gravar writes. Text that is not a
// number is on only when it reads "true" in any case, so an empty value is off.
bool lerIntegrada(const QString& v) {
    const QString t = v.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok)
        return n != 0;
    return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
} // namespace

// The port text wins over the old position: Serial is consulted only when PortaSerial is blank.
// Device paths depend on this, as they have no position in PortasCOM.
QString TConfigBalancaRest::PortaTexto() const {
    if (!PortaSerial.trimmed().isEmpty())
        return NormalizarPortaSerial(PortaSerial);
    return daTabela(PortasCOM, Serial);
}
QString TConfigBalancaRest::BaudTexto() const { return daTabela(TaxasBaud, Baud); }
QString TConfigBalancaRest::DadosTexto() const { return daTabela(BitsDados, Data); }

QString CaminhoBalancaIni() { return shell::arquivoNaPastaPrograma(QStringLiteral("balancarest.ini")); }

QString NormalizarPortaSerial(const QString& APorta) {
    const QString t = APorta.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && n > 0)
        return QStringLiteral("COM") + QString::number(n);
    // Device paths keep their case; COM names are upper-cased.
    return t.startsWith(QLatin1String("/dev/")) ? t : t.toUpper();
}

int IndicePortaSerial(const QString& APorta) {
    for (int i = 0; i < PortasCOM.size(); ++i)
        if (APorta.trimmed().compare(PortasCOM[i], Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Normalizing first lets "3" become "COM3", position 2, hence "/dev/ttyS2". "COM9" has no position
// and fails the pattern, so the result is empty and Conectar opens nothing.
QString DispositivoDaPorta(const QString& APorta) {
    const QString p = NormalizarPortaSerial(APorta);
    const int i = IndicePortaSerial(p);
    if (i >= 0)
        return QStringLiteral("/dev/ttyS") + QString::number(i);
    // Anchored at both ends, so a longer path that merely contains a permitted name does not
    // match.
    static const QRegularExpression permitido(QStringLiteral("^/dev/tty(S|USB|ACM)[0-9]{1,3}$"));
    return permitido.match(p).hasMatch() ? p : QString();
}

QStringList ListarPortasSeriais(const QString& ADev) {
    QStringList r = PortasCOM;
    QStringList outros;
    // Device nodes are not regular files, so QDir::System is needed to list them; the permission
    // flags keep those this user can both read and write.
    const QStringList nomes = QDir(ADev).entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
                                                   QDir::System | QDir::Files | QDir::Readable | QDir::Writable);
    for (const QString& n : nomes) {
        const QString p = QStringLiteral("/dev/") + n;
        if (!DispositivoDaPorta(p).isEmpty())
            outros << p;
    }
    // Compares the name without its trailing digits first, then the digits as a number, so ttyUSB2
    // comes before ttyUSB10, which plain text order would reverse.
    std::sort(outros.begin(), outros.end(), [](const QString& a, const QString& b) {
        static const QRegularExpression num(QStringLiteral("[0-9]+$"));
        const QString pa = a.left(a.size() - num.match(a).capturedLength());
        const QString pb = b.left(b.size() - num.match(b).capturedLength());
        if (pa != pb)
            return pa > pb; // ttyUSB before ttyACM
        return num.match(a).captured().toInt() < num.match(b).captured().toInt();
    });
    outros.removeDuplicates();
    return r + outros;
}

// The cast drops the fraction, so a weight of 0.350 becomes 0 and gets no message.
QString MensagemPesoInvalido(double ALeitura) {
    switch (int(ALeitura)) {
    case -10: return QStringLiteral("Sobrepeso na balança.");
    case -2: return QStringLiteral("Peso negativo na balança.");
    case -1: return QStringLiteral("Peso instável. Tente uma nova leitura.");
    default: return {};
    }
}

namespace {

// The request/answer protocol of the Toledo and Filizola counter scales
// (the common "Prix" form): ENQ asks; the answer is STX, five characters, ETX.
// Digits are grams; "IIIII" unstable, "NNNNN" negative, "SSSSS" overweight.
class DriverEnqStx : public IDriverBalanca {
public:
    double LerPeso(QSerialPort& p, int ATimeOutMs) override {
        // Bytes left over from an earlier answer are dropped before asking, otherwise an old
        // weight could be taken for the new one.
        p.clear(QSerialPort::Input);
        p.write("\x05", 1);
        if (!p.waitForBytesWritten(ATimeOutMs))
            throw erros::ErroOperador("a balança não recebeu o pedido");
        QByteArray buf;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ATimeOutMs) {
            // Time may run out between the loop test and this line. The minimum of 1 keeps the
            // wait from receiving -1, which Qt takes as no time limit.
            const int resto = int(ATimeOutMs - t.elapsed());
            if (p.bytesAvailable() == 0 && !p.waitForReadyRead(std::max(1, resto)))
                break;
            // An answer may arrive in pieces, so bytes accumulate until an ETX follows the STX;
            // anything before the STX is ignored.
            buf += p.readAll();
            const qsizetype ini = buf.indexOf('\x02');
            const qsizetype fim = ini >= 0 ? buf.indexOf('\x03', ini) : -1;
            if (fim > ini)
                return interpretar(buf.mid(ini + 1, fim - ini - 1));
        }
        throw erros::ErroOperador("a balança não respondeu");
    }

    // Takes the text between STX and ETX. The first letter decides the error codes; otherwise
    // "00350" gives 350 grams and returns 0.35.
    static double interpretar(const QByteArray& corpo) {
        const QByteArray c = corpo.trimmed();
        if (c.startsWith('I'))
            return -1;
        if (c.startsWith('N'))
            return -2;
        if (c.startsWith('S'))
            return -10;
        bool ok = false;
        const int gramas = c.toInt(&ok);
        if (!ok)
            throw erros::ErroOperador("resposta da balança ilegível");
        return gramas / 1000.0;
    }
};

} // namespace

std::unique_ptr<IDriverBalanca> DriverDoModelo(int AModelo) {
    switch (AModelo) {
    case 1: // Filizola
    case 2: // Toledo
    case 3: // Toledo 2090
    case 24: // Toledo 2090N
        return std::make_unique<DriverEnqStx>();
    default:
        return nullptr;
    }
}

// Owns both port and driver. The driver only borrows the port for the length of each LerPeso call.
struct TcBalancaRest::Dados {
    std::unique_ptr<QSerialPort> porta;
    std::unique_ptr<IDriverBalanca> driver;
    QString dispositivo;
    int baud = 0, bits = 0;
};

TcBalancaRest::TcBalancaRest() : d(std::make_unique<Dados>()) {}
// Defined here because destroying the unique_ptr needs the complete Dados type, which the header
// only declares.
TcBalancaRest::~TcBalancaRest() { Desconectar(); }

TConfigBalancaRest TcBalancaRest::Ler() const {
    TConfigBalancaRest c;
    try {
        shell::ArquivoIni ini(CaminhoBalancaIni());
        c.Modelo = ini.lerInteiro(Secao, QStringLiteral("modelo"), 0);
        c.Serial = ini.lerInteiro(Secao, QStringLiteral("serial"), 0);
        c.Baud = ini.lerInteiro(Secao, QStringLiteral("baud"), 0);
        c.Data = ini.lerInteiro(Secao, QStringLiteral("data"), 0);
        c.Parity = ini.ler(Secao, QStringLiteral("parity"));
        c.Stop = ini.ler(Secao, QStringLiteral("stop"));
        c.HandShaking = ini.ler(Secao, QStringLiteral("handshaking"));
        c.Integrada = lerIntegrada(ini.ler(Secao, QStringLiteral("balancaintegrada"), QStringLiteral("0")));
        c.PortaSerial = ini.ler(Secao, QStringLiteral("porta"));
    } catch (const std::exception&) {
        // Returns fresh defaults rather than c, so a failure halfway never yields a mix of read
        // and default settings.
        return {};
    }
    return c;
}

void TcBalancaRest::Gravar(const TConfigBalancaRest& c) const {
    shell::ArquivoIni ini(CaminhoBalancaIni());
    ini.escrever(Secao, QStringLiteral("modelo"), QString::number(c.Modelo));
    // Derived from the port text instead of c.Serial, so both keys agree: "com4" is saved as
    // serial 3 and porta "COM4". A device path gives -1, and the porta key then decides on
    // reading.
    ini.escrever(Secao, QStringLiteral("serial"), QString::number(IndicePortaSerial(c.PortaTexto())));
    ini.escrever(Secao, QStringLiteral("baud"), QString::number(c.Baud));
    ini.escrever(Secao, QStringLiteral("data"), QString::number(c.Data));
    ini.escrever(Secao, QStringLiteral("parity"), c.Parity);
    ini.escrever(Secao, QStringLiteral("stop"), c.Stop);
    ini.escrever(Secao, QStringLiteral("handshaking"), c.HandShaking);
    ini.escrever(Secao, QStringLiteral("balancaintegrada"), c.Integrada ? QStringLiteral("-1") : QStringLiteral("0"));
    ini.escrever(Secao, QStringLiteral("porta"), c.PortaTexto());
    ini.gravar();
}

void TcBalancaRest::Conectar(const TConfigBalancaRest& c) {
    // The old port is released first, so the same device can be opened again and a failed attempt
    // leaves the scale inactive.
    Desconectar();
    bool ok = false;
    d->bits = c.DadosTexto().toInt(&ok);
    if (!ok)
        d->bits = 8;
    d->baud = c.BaudTexto().toInt(&ok);
    if (!ok)
        d->baud = 9600;
    d->dispositivo = DispositivoDaPorta(c.PortaTexto());
    if (d->dispositivo.isEmpty())
        return; // a port outside the allowed devices is never opened
    d->driver = DriverDoModelo(c.Modelo);
    auto p = std::make_unique<QSerialPort>();
    p->setPortName(d->dispositivo);
    p->setBaudRate(d->baud);
    p->setDataBits(QSerialPort::DataBits(std::clamp(d->bits, 5, 8)));
    if (!p->open(QIODevice::ReadWrite))
        return;
    // Stored only after a successful open, which is what makes Ativa a reliable sign of the
    // outcome.
    d->porta = std::move(p);
}

void TcBalancaRest::Desconectar() {
    if (d->porta) {
        d->porta->close();
        d->porta.reset();
    }
}

bool TcBalancaRest::Ativa() const { return d->porta && d->porta->isOpen(); }

// A model without a driver can still have an open port, hence both checks. Timeouts and unreadable
// answers also end as 0, the same value as an empty scale.
double TcBalancaRest::LePeso(int ATimeOut) {
    if (!Ativa() || !d->driver)
        return 0;
    try {
        return d->driver->LerPeso(*d->porta, ATimeOut);
    } catch (const std::exception&) {
        return 0;
    }
}

// An open port is kept as it is, so changed settings take effect only through Recarregar, which
// disconnects first.
bool TcBalancaRest::LigarSeIntegrada() {
    const TConfigBalancaRest c = Ler();
    if (!c.Integrada)
        return false;
    if (!Ativa())
        Conectar(c);
    return Ativa();
}

void TcBalancaRest::Recarregar() {
    Desconectar();
    LigarSeIntegrada();
}

QString TcBalancaRest::DispositivoAberto() const { return d->dispositivo; }
int TcBalancaRest::BaudAberto() const { return d->baud; }
int TcBalancaRest::BitsAbertos() const { return d->bits; }

TcBalancaRest& BalancaRest() {
    // Built on the first call and kept until the program ends, when its destructor closes the
    // port.
    static TcBalancaRest b;
    return b;
}

} // namespace mesalto::balanca
