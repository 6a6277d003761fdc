/*
 * Exercises the scale code from settings to weight reading without a real scale. Settings go
 * through a file in a temporary program folder, port listing reads a folder of plain files, and
 * the driver talks to a pseudo-terminal served by a thread. The pseudo-terminal calls make the
 * suite POSIX only.
 */
#include "balanca/balanca.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <QSerialPort>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <thread>
#include <unistd.h>

namespace mesalto::balanca {
namespace {

TEST(Balanca, PortasVelocidadesEBits) {
    struct Caso {
        const char* porta;
        int serial;
        const char* texto;
        const char* dispositivo;
    };
    // The port text wins, and Serial counts only when it is empty, from zero: 7 is COM8, while 9
    // falls back to COM1. COMn maps to ttyS(n-1), so COM3 is ttyS2, but COM12 has no device. Paths
    // other than the expected serial names must yield an empty device, even when a valid name
    // starts the text.
    const Caso casos[] = {
        {"3", 0, "COM3", "/dev/ttyS2"},
        {" com4 ", 0, "COM4", "/dev/ttyS3"},
        {"", 9, "COM1", "/dev/ttyS0"},
        {"", 7, "COM8", "/dev/ttyS7"},
        {"COM12", 0, "COM12", ""},
        {"/dev/ttyUSB0", 0, "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/ttyACM12", 0, "/dev/ttyACM12", "/dev/ttyACM12"},
        {"/dev/sda", 0, "/dev/sda", ""},
        {"/dev/ttyUSB0; rm -rf /", 0, "/dev/ttyUSB0; rm -rf /", ""},
        {"../../etc/passwd", 0, "../../ETC/PASSWD", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porta);
        TConfigBalancaRest cfg;
        cfg.PortaSerial = QString::fromLatin1(c.porta);
        cfg.Serial = c.serial;
        EXPECT_EQ(cfg.PortaTexto(), QString::fromLatin1(c.texto));
        EXPECT_EQ(DispositivoDaPorta(cfg.PortaTexto()), QString::fromLatin1(c.dispositivo));
    }
    TConfigBalancaRest cfg;
    // Baud and Data are positions in a list, not the values themselves: 6 reads as 9600 and,
    // below, Data 3 as 8 bits.
    cfg.Baud = 6;
    EXPECT_EQ(cfg.BaudTexto(), QStringLiteral("9600"));
    cfg.Baud = 20;
    EXPECT_EQ(cfg.BaudTexto(), QStringLiteral("110"));
    cfg.Data = 3;
    EXPECT_EQ(cfg.DadosTexto(), QStringLiteral("8"));
    // Negative weights double as error codes; one without a meaning, such as -3, gives an empty
    // message.
    EXPECT_EQ(MensagemPesoInvalido(-10), QStringLiteral("Sobrepeso na balança."));
    EXPECT_EQ(MensagemPesoInvalido(-2), QStringLiteral("Peso negativo na balança."));
    EXPECT_EQ(MensagemPesoInvalido(-1.5), QStringLiteral("Peso instável. Tente uma nova leitura."));
    EXPECT_TRUE(MensagemPesoInvalido(-3).isEmpty());
}

TEST(Balanca, ArquivoDaBalancaIdaEVolta) {
    teste::PastaTemporaria pasta;
    // The program folder is shared by the whole process and decides where the scale's file is read
    // and written.
    shell::definirPastaPrograma(pasta.caminho());
    TcBalancaRest b;
    const TConfigBalancaRest vazio = b.Ler(); // no file: defaults
    EXPECT_EQ(vazio.PortaTexto(), QStringLiteral("COM1"));
    EXPECT_FALSE(vazio.Integrada);
    EXPECT_FALSE(b.LigarSeIntegrada());

    TConfigBalancaRest c;
    c.Modelo = 2;
    c.PortaSerial = QStringLiteral("com12");
    c.Baud = 6;
    c.Data = 3;
    c.Parity = QStringLiteral("pNone");
    c.Integrada = true;
    b.Gravar(c);
    QFile f(CaminhoBalancaIni());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    // COM12 is stored with serial=-1, so the name in porta is what brings it back. True is written
    // as -1.
    EXPECT_TRUE(texto.contains(QStringLiteral("serial=-1"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("porta=COM12")));
    EXPECT_TRUE(texto.contains(QStringLiteral("balancaintegrada=-1")));
    const TConfigBalancaRest l = b.Ler();
    EXPECT_EQ(l.PortaTexto(), QStringLiteral("COM12"));
    EXPECT_EQ(l.Modelo, 2);
    EXPECT_EQ(l.Parity, QStringLiteral("pNone"));
    EXPECT_TRUE(l.Integrada);
    // COM12 has no device here: never opened, and no reading.
    EXPECT_FALSE(b.LigarSeIntegrada());
    EXPECT_DOUBLE_EQ(b.LePeso(400), 0);
    // The configured speed and bits are reported even though no port was opened.
    EXPECT_EQ(b.BaudAberto(), 9600);
    EXPECT_EQ(b.BitsAbertos(), 8);

    // The same object must see each rewrite of the file, so Integrada cannot rely on an earlier
    // reading. Case does not matter for the words, and an unknown one such as "sim" counts as
    // false.
    for (const auto& [valor, esperado] : std::initializer_list<std::pair<const char*, bool>>{
             {"0", false}, {"1", true}, {"-1", true}, {"true", true}, {"False", false}, {"sim", false}}) {
        QFile g(CaminhoBalancaIni());
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(QByteArray("[balanca]\r\nbalancaintegrada=") + valor + "\r\n");
        g.close();
        EXPECT_EQ(b.Integrada(), esperado) << valor;
    }
    // Later tests must not keep pointing at the temporary folder.
    shell::definirPastaPrograma({});
}

TEST(Balanca, ListaDePortasPelaPastaDeDispositivos) {
    teste::PastaTemporaria dev;
    // Names alone decide the listing: COM1 to COM8 appear whatever the folder holds, ttyS3 adds no
    // entry, sda is left out, and USB ports come before ACM ones.
    for (const char* n : {"ttyUSB10", "ttyUSB0", "ttyACM1", "sda", "ttyS3"}) {
        QFile f(dev.arquivo(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ListarPortasSeriais(dev.caminho()),
              (QStringList{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "/dev/ttyUSB0",
                           "/dev/ttyUSB10", "/dev/ttyACM1"}));
}

// A scale on the other end of a pseudo-terminal: answers each ENQ with the
// next frame of the list.
TEST(Balanca, DriverToledoNumPseudoTerminal) {
    const int mestre = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(mestre, 0);
    // The slave side can be opened only after the grant and the unlock.
    ASSERT_EQ(grantpt(mestre), 0);
    ASSERT_EQ(unlockpt(mestre), 0);
    const QString escravo = QString::fromLatin1(ptsname(mestre));
    // Each frame is STX, five characters and ETX. The second literal is split because a hex escape
    // would otherwise swallow the digits after it.
    const std::vector<QByteArray> respostas = {"\x02IIIII\x03", "\x02" "01234\x03", "\x02NNNNN\x03", "\x02SSSSS\x03"};
    std::thread balanca([&] {
        for (const QByteArray& r : respostas) {
            char c = 0;
            pollfd pf{mestre, POLLIN, 0};
            // Gives up after three seconds or on a wrong byte, so the join below cannot hang on a
            // missing request.
            if (poll(&pf, 1, 3000) <= 0 || read(mestre, &c, 1) != 1 || c != 0x05)
                return;
            (void)!write(mestre, r.constData(), size_t(r.size()));
        }
    });
    QSerialPort p;
    p.setPortName(escravo);
    ASSERT_TRUE(p.open(QIODevice::ReadWrite)) << p.errorString().toStdString();
    p.setBaudRate(9600);
    auto driver = DriverDoModelo(2);
    ASSERT_TRUE(driver);
    EXPECT_DOUBLE_EQ(driver->LerPeso(p, 1000), -1);
    EXPECT_DOUBLE_EQ(driver->LerPeso(p, 1000), 1.234);
    EXPECT_DOUBLE_EQ(driver->LerPeso(p, 1000), -2);
    EXPECT_DOUBLE_EQ(driver->LerPeso(p, 1000), -10);
    // With the thread finished nobody answers the next request, which is what makes the scale
    // silent.
    balanca.join();
    // Silent scale: the reading fails within the time-out.
    EXPECT_THROW(driver->LerPeso(p, 150), std::runtime_error);
    p.close();
    close(mestre);
    EXPECT_FALSE(DriverDoModelo(31)); // a model without a driver
}

} // namespace
} // namespace mesalto::balanca
