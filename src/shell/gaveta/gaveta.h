#pragma once
// The cash drawer: an ESC/POS pulse sent through the printer it hangs on, by
// a serial or USB device, a raw CUPS queue or "TCP:" + address + ":" + port.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mesalto::shell {

// The bytes that open drawer 1 for a model ("Bematech" has its own command;
// every other text, "Texto" included, the standard ESC/POS pulse).
QByteArray ComandoGaveta(const QString& modelo);

enum class TTipoPortaGaveta { Dispositivo, FilaCups, Tcp };
struct TPortaGaveta {
    TTipoPortaGaveta Tipo = TTipoPortaGaveta::Dispositivo;
    QString Caminho;  // device path, queue name or host
    int PortaTcp = 0;
};
// Reads a port text: "COM3" (the third serial port), a device under /dev of
// the allowed kinds (ttyS, ttyUSB, ttyACM, usb/lp, pts), "TCP:host:port", or
// the name of a CUPS queue of this machine. Anything else throws
// std::runtime_error with the operator's message.
TPortaGaveta LerPortaGaveta(const QString& porta);

// Sends the opening command; nothing for a blank model or port. Throws
// std::runtime_error with the reason when the port refuses it.
void AbrirGavetaModeloPorta(const QString& modelo, const QString& porta);
// The drawer of "confrest.ini".
void AbrirGaveta();
// "confrest.ini" holds a non-blank model and port.
bool GavetaConfigurada();
// The CUPS queues, then the USB printer and serial devices present.
QStringList ListarPortasGaveta();

} // namespace mesalto::shell
