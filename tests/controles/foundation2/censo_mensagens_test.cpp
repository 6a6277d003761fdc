#include "controles/foundation/censo_mensagens.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QWidget>
#include <gtest/gtest.h>

using namespace mesalto::controles;

TEST(CensoMensagens, RelatorioAntesDeIniciarDizQueNuncaIniciou) {
    // A fresh process, so no other test has started the census yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool ok = TCensoMensagensC::Relatorio(10) == "censo: nunca iniciado\n" &&
                            TCensoMensagensC::Contagem(275) == 0 && !TCensoMensagensC::Ativo();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CensoMensagens, NomesDasMensagensPelaTabelaEPelasFaixas) {
    struct Caso { quint32 id; const char* nome; };
    for (auto c : {Caso{0, "WM_NULL"}, Caso{275, "WM_TIMER"}, Caso{280, "WM_SYSTIMER (caret/scroll do sistema)"},
                   Caso{1034, "WM_USER+10"}, Caso{45090, "CM_+34"}, Caso{48142, "CN_+14"},
                   Caso{0xB384, "CM_IMAGENSPENDENTES (TListaCardsC)"}, Caso{0x8FFF, "CM_EXECPROC (TThread.Queue/Synchronize)"},
                   Caso{0x2A, "WM_002A"}, Caso{0x3FF, "WM_03FF"}, Caso{1024, "WM_USER+0"}})
        EXPECT_EQ(TCensoMensagensC::NomeDaMensagem(c.id), QString::fromUtf8(c.nome)) << c.id;
}

TEST(CensoMensagens, TresTimersPostadosDaoALinhaDoRelatorio) {
    QObject alvo;
    TCensoMensagensC::Iniciar();
    ASSERT_TRUE(TCensoMensagensC::Ativo());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::postEvent(&alvo, new QTimerEvent(987654));
    QCoreApplication::sendPostedEvents(&alvo);
    EXPECT_EQ(TCensoMensagensC::Contagem(275), 3);
    EXPECT_TRUE(TCensoMensagensC::Relatorio(10).contains(
        QString::asprintf("  %6d x %s ($%s)\n", 3, "WM_TIMER", "0113")));
    TCensoMensagensC::Parar();
}

TEST(CensoMensagens, MarcasSoContamAtivoEContagensSobrevivemAoParar) {
    TCensoMensagensC::Iniciar();
    TCensoMensagensC::Marcar("Lista.Invalidou");
    TCensoMensagensC::Marcar("Lista.Invalidou");
    TCensoMensagensC::Parar();
    EXPECT_FALSE(TCensoMensagensC::Ativo());
    TCensoMensagensC::Marcar("Lista.Invalidou");
    EXPECT_EQ(TCensoMensagensC::Marcas("Lista.Invalidou"), 2);
    const QString r = TCensoMensagensC::Relatorio(5);
    EXPECT_TRUE(r.startsWith("censo: "));
    EXPECT_TRUE(r.contains("  marcas (quem invalidou / quem pintou):\n"));
    EXPECT_TRUE(r.contains(QString::asprintf("  %6d x %s\n", 2, "Lista.Invalidou")));
    // A second start resets.
    TCensoMensagensC::Iniciar();
    TCensoMensagensC::Iniciar();
    EXPECT_EQ(TCensoMensagensC::Marcas("Lista.Invalidou"), 0);
    TCensoMensagensC::Parar();
}

TEST(CensoMensagens, PinturasContadasPorJanelaComNomeEClasse) {
    QWidget w;
    w.setObjectName("pnCorpo");
    w.resize(50, 50);
    TCensoMensagensC::Iniciar();
    QImage img(50, 50, QImage::Format_ARGB32);
    w.render(&img); // paint events reach the widget
    EXPECT_GE(TCensoMensagensC::PinturasDe(&w), 1);
    EXPECT_TRUE(TCensoMensagensC::Relatorio(10).contains("  WM_PAINT por janela:\n"));
    EXPECT_TRUE(TCensoMensagensC::Relatorio(10).contains("x pnCorpo: QWidget\n"));
    TCensoMensagensC::Parar();
}
