#pragma once
// The workstation's serial scale: its settings in "balancarest.ini" beside the
// executable (ports kept as "COM1".."COM8", mapped to /dev/ttyS0..7; device
// names /dev/ttyS*, ttyUSB*, ttyACM* are accepted as they are), and the
// process-wide service that connects and reads weights through one driver per
// scale model. A model without a driver answers nothing (0). Shared by the V2
// weighing dialog and the till's scale screen.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSerialPort;

namespace mesalto::balanca {

extern const QStringList PortasCOM;  // "COM1".."COM8"
extern const QStringList TaxasBaud;  // "110".."57600"
extern const QStringList BitsDados;  // "5".."8"

struct TConfigBalancaRest {
    int Modelo = 0;
    int Serial = 0;
    int Baud = 0;
    int Data = 0;
    QString Parity, Stop, HandShaking;
    bool Integrada = false;
    QString PortaSerial;

    QString PortaTexto() const;
    QString BaudTexto() const;
    QString DadosTexto() const;
};

QString CaminhoBalancaIni();
// Trimmed and upper-cased; a positive whole number n becomes "COMn".
QString NormalizarPortaSerial(const QString& APorta);
// 0..7 for COM1..COM8 (any case), else -1.
int IndicePortaSerial(const QString& APorta);
// The device a port text names: COMn (1..8) -> /dev/ttyS(n-1); /dev/ttyS*,
// /dev/ttyUSB*, /dev/ttyACM* as given; empty for anything else (never opened).
QString DispositivoDaPorta(const QString& APorta);
// COM1..COM8, then the USB and ACM serial devices found under ADev.
QStringList ListarPortasSeriais(const QString& ADev = QStringLiteral("/dev"));
// "Sobrepeso na balança." (-10), "Peso negativo na balança." (-2),
// "Peso instável. Tente uma nova leitura." (-1), else empty.
QString MensagemPesoInvalido(double ALeitura);

// A scale model's protocol on an open port: a weight in kilograms (>= 0) or
// -1 unstable, -2 negative, -10 overweight; throws on no answer.
class IDriverBalanca {
public:
    virtual ~IDriverBalanca() = default;
    virtual double LerPeso(QSerialPort& APorta, int ATimeOutMs) = 0;
};
// The driver of a model ordinal, or null when none is written for it.
std::unique_ptr<IDriverBalanca> DriverDoModelo(int AModelo);

class TcBalancaRest {
public:
    TcBalancaRest();
    ~TcBalancaRest();

    TConfigBalancaRest Ler() const;
    void Gravar(const TConfigBalancaRest& AConfig) const;
    // Errors are swallowed: Ativa tells the outcome.
    void Conectar(const TConfigBalancaRest& AConfig);
    void Desconectar();
    bool Ativa() const;
    // A weight (kg), a negative code, or 0 when inactive or failing.
    double LePeso(int ATimeOut);
    bool Integrada() const { return Ler().Integrada; }
    bool LigarSeIntegrada();
    void Recarregar();

    // What Conectar opened last (tests).
    QString DispositivoAberto() const;
    int BaudAberto() const;
    int BitsAbertos() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

TcBalancaRest& BalancaRest();

} // namespace mesalto::balanca
