/*
 * Checks how the scale settings screen turns typed text into a port, a time limit and the keys of
 * balancarest.ini. The conversions are called directly first; then the form is driven through its
 * widgets and saved, and a second form reads the file back. The fixture points the program folder
 * at a temporary one, so the saved settings stay inside the test.
 */
#include "suporte/retrato_verificado.h"
#include "shell/arquivo_ini.h"
#include "shell/dialogos.h"
#include "shell/dispositivos/configura_balanca.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace mesalto::shell {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(ConfiguraBalanca, PortaDaTelaETempoLimite) {
    struct Caso {
        const char* porta;
        int serial;
        const char* esperada;
        int posicao;
    } casos[] = {{"3", 0, "COM3", 2},       {" com5 ", 0, "COM5", 4}, {"COM12", 0, "COM12", -1},
                 {"", 6, "COM7", 6},        {"", 11, "COM1", 0},      {"/dev/ttyUSB0", 0, "/dev/ttyUSB0", -1}};
    // A typed port wins over Serial, which counts from zero: "3" gives COM3 at position 2, while
    // empty text with Serial 6 gives COM7. Empty text with Serial 11 falls back to COM1 at
    // position 0. COM12 and the device path keep their text with position -1.
    for (const auto& c : casos) {
        TTelaBalanca t;
        t.Porta = U(c.porta);
        t.Serial = c.serial;
        const auto cfg = ConfigDaTela(t);
        EXPECT_EQ(cfg.PortaTexto(), U(c.esperada)) << c.porta;
        EXPECT_EQ(cfg.Serial, c.posicao) << c.porta;
    }
    EXPECT_EQ(TempoLimiteBalanca(U("3500")), 3500);
    // The leading digit is not used: "3,5s" gives 2000, the same as empty text.
    EXPECT_EQ(TempoLimiteBalanca(U("3,5s")), 2000);
    EXPECT_EQ(TempoLimiteBalanca(U("")), 2000);
}

class TelaBalanca : public ::testing::Test {
protected:
    void SetUp() override { definirPastaPrograma(pasta.caminho()); }
    void TearDown() override { definirPastaPrograma(QString()); }
    // The "?" default tells a key that was not written from one saved as "0".
    QString lido(const char* chave) {
        return ArquivoIni(pasta.arquivo(QStringLiteral("balancarest.ini")))
            .ler(QStringLiteral("balanca"), QString::fromLatin1(chave), QStringLiteral("?"));
    }
    teste::PastaTemporaria pasta;
    TDialogosGravados dialogos;
    EscopoDialogos escopo{&dialogos};
};

TEST_F(TelaBalanca, GravaAPortaNormalizadaEFicaDesligada) {
    balanca::TcBalancaRest b;
    TFConfiguraBalanca f(b);
    f.Portas = [] { return QStringList{U("COM1"), U("COM2"), U("/dev/ttyUSB0")}; };
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(13);
    QApplication::setFont(fonte);
    f.show();
    QTest::qWait(10);
    EXPECT_EQ(f.windowTitle(), U("Configuração Balança "));
    EXPECT_EQ(f.Porta()->count(), 3);
    EXPECT_EQ(f.Baud()->currentText(), U("110"));   // no file yet: missing keys read as 0
    EXPECT_TRUE(f.BotaoAtivar()->isEnabled());
    EXPECT_FALSE(f.BotaoDesativar()->isEnabled());
    EXPECT_FALSE(f.BotaoTestar()->isEnabled());
    // No serial port here: activating leaves the screen disconnected, silently.
    f.Porta()->setCurrentText(U("3"));
    f.BotaoAtivar()->click();
    EXPECT_TRUE(f.BotaoAtivar()->isEnabled());
    EXPECT_TRUE(f.Parametros()->isEnabled());
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
    f.Modelo()->setCurrentIndex(2);
    f.Baud()->setCurrentIndex(6);
    mesalto::teste::RetratarVerificado(&f, QStringLiteral("shell_dispositivos"), QStringLiteral("configura_balanca"));
    f.BotaoGravar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Configuração gravada\ncom sucesso!"));
    EXPECT_FALSE(f.isVisible());
    // The typed "3" ends up under two keys, the name COM3 and its zero-based position 2. Model and
    // baud are saved as list positions, not as the texts shown.
    EXPECT_EQ(lido("porta"), U("COM3"));
    EXPECT_EQ(lido("serial"), U("2"));
    EXPECT_EQ(lido("modelo"), U("2"));
    EXPECT_EQ(lido("baud"), U("6"));
    EXPECT_EQ(lido("data"), U("0"));
    EXPECT_EQ(lido("parity"), U("none"));
    EXPECT_EQ(lido("balancaintegrada"), U("0"));
    EXPECT_FALSE(b.Ativa());

    // Shown again: the file's values come back.
    TFConfiguraBalanca g(b);
    // No ports are offered here, so COM3 can only come from the file: a saved port must show even
    // when it is not in the list.
    g.Portas = [] { return QStringList(); };
    g.show();
    QTest::qWait(10);
    EXPECT_EQ(g.Porta()->currentText(), U("COM3"));
    EXPECT_EQ(g.Modelo()->currentText(), U("Toledo"));
    EXPECT_FALSE(g.Integrada()->isChecked());
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_FALSE(g.isVisible());
}

} // namespace
} // namespace mesalto::shell
