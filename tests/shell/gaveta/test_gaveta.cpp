/*
 * Sends drawer pulses through a pseudo-terminal, a CUPS queue and a local TCP printer, and
 * compares the bytes that come out with the two constants below. Ports outside the accepted forms
 * must raise an error that mentions the port. The panel tests then load, save and try out the same
 * settings, with the program folder moved to a temporary one and the dialogs recorded instead of
 * shown. Saved values are read back with LerConfRest, so both the file and its reader are covered.
 */
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/gaveta/gaveta.h"
#include "shell/gaveta/painel_confrest.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/cups_teste.h"
#include "shell/telas/suporte_telas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {
// The length is given because the third byte is zero: measured as a C string, this constant would
// end after two bytes.
const QByteArray kEscPos("\x1B\x70\x00\x19\xFA", 5);
const QByteArray kBematech("\x1B\x76\x8C", 3);

// A pseudo-terminal standing in for a serial printer: the drawer writes to
// the slave path, the test reads the master.
class Pty {
public:
    Pty() {
        // The slave side can't be opened until grantpt and unlockpt have run on the master, so the
        // order of these calls matters.
        mestre = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(mestre);
        unlockpt(mestre);
        // ptsname returns a static buffer that a later call may overwrite, so the path is copied.
        caminho = QString::fromLatin1(ptsname(mestre));
        // Keep one slave end open in raw mode so the bytes pass untouched.
        escravo = ::open(ptsname(mestre), O_RDWR | O_NOCTTY);
        termios t{};
        tcgetattr(escravo, &t);
        cfmakeraw(&t);
        tcsetattr(escravo, TCSANOW, &t);
    }
    ~Pty() {
        ::close(escravo);
        ::close(mestre);
    }
    // Gathers bytes until it has at least n, waiting up to two seconds for each chunk. On a
    // timeout or a failed read it returns what it has, so a missing pulse shows up as a failed
    // comparison and not as a hung test. A read can take up to 64 bytes, so extra bytes arriving
    // with the pulse also break the comparison.
    QByteArray ler(int n) {
        QByteArray r;
        while (r.size() < n) {
            pollfd p{mestre, POLLIN, 0};
            if (poll(&p, 1, 2000) != 1)
                break;
            char b[64];
            const ssize_t k = ::read(mestre, b, sizeof b);
            if (k <= 0)
                break;
            r.append(b, k);
        }
        return r;
    }
    int mestre = -1, escravo = -1;
    QString caminho;
};
} // namespace

TEST(Gaveta, PulsoPorModeloNaPortaSerial) {
    struct Caso {
        const char* modelo;
        QByteArray bytes;
    };
    // The model name is matched with its case: "Bematech" gets its own three bytes, while
    // "bematech" falls back to the same pulse as "Epson".
    for (const Caso& c : {Caso{"Epson", kEscPos}, Caso{"Elgin", kEscPos}, Caso{"Bematech", kBematech},
                          Caso{"Texto", kEscPos}, Caso{"bematech", kEscPos}}) {
        // A new terminal for each model keeps unread bytes of one case out of the next.
        Pty pty;
        AbrirGavetaModeloPorta(c.modelo, pty.caminho);
        EXPECT_EQ(pty.ler(c.bytes.size()), c.bytes) << c.modelo;
    }
}

TEST(Gaveta, PulsoPorFilaCupsCruaEPorTcp) {
    ASSERT_TRUE(teste::exigirCups());
    teste::ImpressoraDeRede impressora;
    // The queue is built on the printer's port, so the printer is declared first and, being
    // destroyed last, outlives the queue.
    teste::FilaCups fila("gaveta_caixa", impressora.porta());
    AbrirGavetaModeloPorta("Epson", fila.nome());
    // The job passes through the CUPS spooler, so at(0) is valid only after this wait succeeds.
    ASSERT_TRUE(impressora.esperar(1));
    EXPECT_EQ(impressora.trabalhos().at(0), kEscPos);

    teste::ImpressoraDeRede rede;
    AbrirGavetaModeloPorta("Bematech", QStringLiteral("TCP:127.0.0.1:%1").arg(rede.porta()));
    ASSERT_TRUE(rede.esperar(1));
    EXPECT_EQ(rede.trabalhos().at(0), kBematech);
}

TEST(Gaveta, PortaForaDosPadroesEhRecusadaSemTocarEmNada) {
    // The second path begins like a pseudo-terminal but climbs out of /dev/pts, and 70000 is above
    // 65535, the highest TCP port.
    for (const char* porta : {"/etc/passwd", "/dev/pts/../../etc/passwd", "/dev/sda", "LPT1", "TCP:127.0.0.1:70000",
                              "TCP:127.0.0.1", "fila que não existe; rm -rf /"}) {
        try {
            AbrirGavetaModeloPorta("Epson", porta);
            ADD_FAILURE() << porta;
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("porta", Qt::CaseInsensitive)) << e.what();
        }
    }
    // COM numbers start at 1 and ttyS numbers at 0, hence COM3 becomes ttyS2.
    EXPECT_EQ(LerPortaGaveta("COM3").Caminho, "/dev/ttyS2");
    EXPECT_NO_THROW(AbrirGavetaModeloPorta("", "/etc/passwd"));  // blank model: nothing to do
    // Nothing listening: the reason comes back to the caller.
    EXPECT_THROW(AbrirGavetaModeloPorta("Epson", "TCP:127.0.0.1:1"), std::runtime_error);
}

namespace {
class PainelConfRest : public ::testing::Test {
protected:
    void SetUp() override {
        teste::prepararTela();
        definirPastaPrograma(pasta.caminho());
    }
    // The program folder is a global setting and the temporary folder is destroyed only after
    // TearDown, so the setting is cleared first.
    void TearDown() override { definirPastaPrograma({}); }
    void configurarPainel(TPainelConfRest& p) {
        p.ListarImpressoras = [] { return QStringList({"Bar", "Caixa"}); };
        p.ListarPortas = [] { return QStringList({"Bar", "/dev/usb/lp0", "/dev/ttyS0"}); };
    }
    teste::PastaTemporaria pasta;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};
} // namespace

TEST_F(PainelConfRest, CarregaMostraAPortaGuardadaNoTopoEGrava) {
    QFile f(caminhoConfRest());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The mixed case is deliberate input: "sim" and "Sim" both tick their boxes and are saved back
    // as "SIM", while "epson" matches no model.
    f.write("[impressora]\nimpressoes=sim\nconta=Caixa\n[gaveta]\nporta=/dev/ttyUSB3\nmodelo=epson\n[teclado]\nnatela=Sim\n");
    f.close();
    TPainelConfRest p;
    configurarPainel(p);
    bool recarregou = false;
    p.AoGravar = [&] { recarregou = true; };
    p.resize(640, 480);
    p.show();
    EXPECT_TRUE(p.ckAbrirImpressoes->isChecked());
    EXPECT_FALSE(p.ckAbrirAPI->isChecked());
    EXPECT_TRUE(p.ckTecladoNaTela->isChecked());
    EXPECT_EQ(p.cbV3ImpContaLocal->currentText(), "Caixa");
    EXPECT_EQ(p.cbV3ImpContaLocal->itemText(0), "");  // the bill printer list starts empty
    EXPECT_EQ(p.CBImpressoraFichaIndividual->itemText(0), "Bar");
    EXPECT_EQ(p.ComboBox3->currentIndex(), -1);  // "epson" is not one of the models
    // The stored port is not among those ListarPortas returns, so the panel has to add it or the
    // setting would be lost on saving.
    EXPECT_EQ(p.cbPorta->itemText(0), "/dev/ttyUSB3");
    EXPECT_EQ(p.cbPorta->itemText(p.cbPorta->count() - 1), "TCP:192.168.X.XX:9100");
    EXPECT_EQ(p.cbPorta->currentText(), "/dev/ttyUSB3");
    teste::salvarFoto(&p, "painel_confrest");

    p.ckAbrirAPI->setChecked(true);
    p.GravaIni();
    const TConfRest c = LerConfRest();
    EXPECT_EQ(c.Impressoes, "SIM");
    EXPECT_EQ(c.Conta, "Caixa");
    EXPECT_EQ(c.ApiAplicativo, "SIM");
    EXPECT_EQ(c.Modelo, "");  // an unselected model is saved empty
    EXPECT_EQ(c.Porta, "/dev/ttyUSB3");
    EXPECT_EQ(c.NaTela, "SIM");
    EXPECT_TRUE(recarregou);
}

TEST_F(PainelConfRest, TestarConfereAntesEEnviaSemGravar) {
    TPainelConfRest p;
    configurarPainel(p);
    p.ContaDoLogin = [] { return QStringLiteral("Bar"); };
    p.show();
    EXPECT_EQ(p.cbV3ImpContaLocal->currentText(), "Bar");  // what the login kept wins over the file
    p.cbPorta->setCurrentText("TCP:192.168.X.XX:9100");
    p.ComboBox3->setCurrentText("Epson");
    EXPECT_EQ(p.Testar(), "Troque o 192.168.X.XX pelo IP da impressora da gaveta.");

    Pty pty;
    // The spaces around the path must be dropped before the port is opened, or the terminal would
    // not be found.
    p.cbPorta->setCurrentText(" " + pty.caminho + " ");
    EXPECT_TRUE(p.Testar().startsWith("Comando enviado para a gaveta."));
    EXPECT_EQ(pty.ler(5), kEscPos);
    EXPECT_TRUE(LerConfRest().Porta.isEmpty());  // the test writes nothing

    p.cbPorta->setCurrentText("/etc/passwd");
    EXPECT_TRUE(p.Testar().startsWith("A gaveta não abriu: A porta da gaveta"));
    // One message for each of the three Testar calls: the placeholder address, the pulse sent and
    // the refused path.
    EXPECT_EQ(fake.Mensagens.size(), 3);
}
