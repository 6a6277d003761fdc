// Tab strip: slot widths and overflow, the permission events, pages shown and
// hidden with the focus handed over, keys, Ctrl+Tab from inside a page, and
// the four styles painted.
#include "controles/cards/abas.h"
#include "controles/foundation/desenho.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

TEST(Abas, LargurasDistribuidasSoQuandoTudoCabe)
{
    struct Caso {
        QVector<int> naturais;
        QVector<bool> visiveis;
        bool distribuir;
        int largura;
        QVector<int> esperadas;
    };
    const Caso casos[] = {
        {{80, 90, 100}, {true, true, true}, true, 302, {101, 101, 100}},
        {{80, 90, 100}, {true, true, true}, true, 250, {80, 90, 100}},  // does not fit: natural
        {{80, 90, 100}, {true, true, true}, false, 302, {80, 90, 100}},
        {{80, 90, 100}, {true, false, true}, true, 301, {151, 0, 150}},  // hidden slot takes no room
        {{80, 90}, {false, false}, true, 300, {0, 0}},
        {{}, {}, true, 300, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LargurasDasAbas(c.naturais, c.visiveis, c.distribuir, c.largura), c.esperadas) << c.largura;
}

namespace {
struct Tela {
    QWidget janela;
    TAbasC* abas;
    QWidget* paginas[3];
    QLineEdit* campos[3];
    QStringList eventos;
    bool permitir = true;
    Tela(int largura = 360)
    {
        janela.resize(largura + 20, 200);
        abas = new TAbasC(&janela);
        abas->setGeometry(10, 10, largura, 40);
        const char* nomes[] = {"Mesa", "Balcão", "Entrega"};
        for (int i = 0; i < 3; ++i) {
            paginas[i] = new QWidget(&janela);
            paginas[i]->setObjectName(QStringLiteral("pagina%1").arg(i));
            paginas[i]->setGeometry(10, 60, largura, 120);
            campos[i] = new QLineEdit(paginas[i]);
            abas->Abas().Acrescentar(QString::fromUtf8(nomes[i]), paginas[i]);
        }
        abas->OnPodeMudar = [this](TAbasC*, int nova, bool& p) {
            eventos << QStringLiteral("pode %1").arg(nova);
            p = permitir;
        };
        abas->OnAntesDeMudar = [this](TAbasC*) { eventos << QStringLiteral("antes"); };
        abas->OnMudou = [this](TAbasC* a) { eventos << QStringLiteral("mudou %1").arg(a->IndiceAtivo()); };
        janela.show();
    }
    bool Visiveis(bool a, bool b, bool c) const
    {
        return paginas[0]->isVisible() == a && paginas[1]->isVisible() == b && paginas[2]->isVisible() == c;
    }
    QPoint Centro(int i) const { return abas->RetanguloDaAba(i).center(); }
    void Ativar()
    {
        janela.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    }
};
} // namespace

TEST(Abas, PrimeiraAbaAtivaEPaginasSeguem)
{
    Tela t;
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_TRUE(t.Visiveis(true, false, false));
    t.abas->setIndiceAtivo(2);  // no events
    EXPECT_TRUE(t.Visiveis(false, false, true));
    t.abas->setIndiceAtivo(3);
    t.abas->setIndiceAtivo(-2);
    EXPECT_EQ(t.abas->IndiceAtivo(), 2);
    EXPECT_TRUE(t.eventos.isEmpty());
}

TEST(Abas, VetoEMudancaDuranteOsEventosNaoMudamNada)
{
    Tela t;
    t.permitir = false;
    EXPECT_FALSE(t.abas->Ativar(1));
    EXPECT_EQ(t.eventos, QStringList{"pode 1"});
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_TRUE(t.Visiveis(true, false, false));

    t.eventos.clear();
    t.permitir = true;
    EXPECT_TRUE(t.abas->Ativar(1));
    EXPECT_EQ(t.eventos, (QStringList{"pode 1", "antes", "mudou 1"}));
    EXPECT_TRUE(t.Visiveis(false, true, false));

    // A handler that selects another tab overtakes the request; a nested Ativar is refused.
    t.eventos.clear();
    bool aninhado = true;
    t.abas->OnAntesDeMudar = [&](TAbasC* a) {
        aninhado = a->Ativar(0);
        a->setIndiceAtivo(0);
    };
    EXPECT_FALSE(t.abas->Ativar(2));
    EXPECT_FALSE(aninhado);
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_TRUE(t.Visiveis(true, false, false));
    EXPECT_FALSE(t.eventos.contains(QStringLiteral("mudou 2")));

    // Disabled, hidden, the same tab, out of range: refused before any event.
    t.eventos.clear();
    t.abas->Abas().Items(1)->setHabilitada(false);
    t.abas->Abas().Items(2)->setVisivel(false);
    for (int i : {1, 2, 0, 3, -1}) EXPECT_FALSE(t.abas->Ativar(i)) << i;
    EXPECT_TRUE(t.eventos.isEmpty());
}

TEST(Abas, CliquesSoNaMesmaAbaEInativa)
{
    Tela t;
    Clicar(t.abas, t.Centro(0));  // the active tab: nothing
    EXPECT_TRUE(t.eventos.isEmpty());
    Pressionar(t.abas, t.Centro(1));
    Soltar(t.abas, t.Centro(2));
    EXPECT_TRUE(t.eventos.isEmpty());
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    Clicar(t.abas, t.Centro(2));
    EXPECT_EQ(t.abas->IndiceAtivo(), 2);
    EXPECT_EQ(t.eventos.last(), QStringLiteral("mudou 2"));
}

TEST(Abas, ColecaoMudandoMantemAAtivaMaisProxima)
{
    Tela t;
    t.abas->setIndiceAtivo(1);
    t.abas->Abas().Delete(1);  // the active item leaves: the next slides in
    EXPECT_EQ(t.abas->IndiceAtivo(), 1);
    EXPECT_EQ(t.abas->AbaAtiva()->Texto(), QStringLiteral("Entrega"));
    EXPECT_TRUE(t.paginas[2]->isVisible());
    EXPECT_FALSE(t.paginas[1]->isVisible());

    t.abas->Abas().Items(1)->setVisivel(false);  // the last visible: the previous one
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_TRUE(t.paginas[0]->isVisible());
    EXPECT_FALSE(t.paginas[2]->isVisible());
    t.abas->Abas().Items(1)->setVisivel(true);
    t.abas->Abas().Items(0)->setVisivel(false);  // the next visible
    EXPECT_EQ(t.abas->IndiceAtivo(), 1);
    t.abas->Abas().Items(1)->setHabilitada(false);  // disabling keeps it active
    EXPECT_EQ(t.abas->IndiceAtivo(), 1);

    t.abas->Abas().Move(1, 0);  // followed by identity
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_EQ(t.abas->AbaAtiva()->Texto(), QStringLiteral("Entrega"));

    t.abas->Abas().Clear();
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_EQ(t.abas->AbaAtiva(), nullptr);
    EXPECT_TRUE(t.Visiveis(false, false, false));
}

TEST(Abas, NenhumaEscolhidaEsconderTudoMenosOConteinerDaFaixa)
{
    Tela t;
    // A page that holds the strip itself is never hidden.
    QWidget* externo = &t.janela;
    QWidget* quarta = new QWidget(&t.janela);
    t.abas->Abas().Acrescentar(QStringLiteral("Quarta"), quarta);
    t.abas->setIndiceAtivo(-1);
    EXPECT_TRUE(t.Visiveis(false, false, false));
    EXPECT_FALSE(quarta->isVisible());
    EXPECT_EQ(t.abas->AbaAtiva(), nullptr);
    t.abas->Abas().Acrescentar(QStringLiteral("Quinta"), nullptr);
    t.abas->Abas().Delete(0);
    EXPECT_EQ(t.abas->IndiceAtivo(), -1);
    EXPECT_TRUE(externo->isVisible());

    // Assigning the container as a page is refused with the message.
    try {
        t.janela.setObjectName(QStringLiteral("painelPedido"));
        t.abas->Abas().Items(0)->setPagina(&t.janela);
        FAIL() << "aceitou o conteiner";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("A pagina da aba \"Balcão\" nao pode ser a propria faixa nem um conteiner dela "
                                 "(painelPedido)."));
    }
    EXPECT_THROW(t.abas->Abas().Items(0)->setPagina(t.abas), std::logic_error);
    EXPECT_EQ(t.abas->Abas().Items(0)->Pagina(), t.paginas[1]);
}

TEST(Abas, SetasRodaEAbaTrazidaParaAVista)
{
    Tela t(250);
    for (int i = 0; i < 3; ++i) t.abas->Abas().Items(i)->setTexto(QStringLiteral("Aba comprida %1").arg(i));
    t.abas->setLarguraMinimaAba(100);
    ASSERT_TRUE(t.abas->TemOverflow());
    EXPECT_EQ(t.abas->RetanguloSeta(false).left(), 0);
    EXPECT_EQ(t.abas->RetanguloSeta(true).right(), 249);
    EXPECT_EQ(t.abas->RetanguloSeta(true).width(), 28);
    EXPECT_EQ(t.abas->AreaDasAbas(), QRect(32, 0, 250 - 64, 40));
    const int maximo = t.abas->DeslocamentoMaximo();
    EXPECT_EQ(maximo, t.abas->LarguraIdeal() - (250 - 64));
    EXPECT_EQ(t.abas->AbaEm(10, 20), -1);  // over the arrow

    t.abas->Rolar(-50);
    EXPECT_EQ(t.abas->Deslocamento(), 0);
    Clicar(t.abas, t.abas->RetanguloSeta(true).center());
    EXPECT_EQ(t.abas->Deslocamento(), std::min(maximo, 93));  // half the tab area
    Clicar(t.abas, t.abas->RetanguloSeta(false).center());
    EXPECT_EQ(t.abas->Deslocamento(), 0);

    QWheelEvent roda(QPointF(100, 20), QPointF(t.abas->mapToGlobal(QPoint(100, 20))), {}, QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(t.abas, &roda);
    EXPECT_EQ(t.abas->Deslocamento(), 60);

    EXPECT_TRUE(t.abas->Ativar(2));  // brought into view
    EXPECT_EQ(t.abas->Deslocamento(), maximo);
    Retratar(t.abas, QStringLiteral("abas_setas"));
    t.abas->setIndiceAtivo(0);
    EXPECT_EQ(t.abas->Deslocamento(), 0);

    t.abas->resize(600, 40);  // everything fits: no arrows, offset back to 0
    EXPECT_FALSE(t.abas->TemOverflow());
    EXPECT_EQ(t.abas->Deslocamento(), 0);
    EXPECT_TRUE(t.abas->RetanguloSeta(true).isEmpty());
}

TEST(Abas, TeclasPulamDesabilitadasEOcultas)
{
    Tela t;
    t.abas->Abas().Acrescentar(QStringLiteral("Retirada"), nullptr);
    t.abas->Abas().Items(1)->setHabilitada(false);
    t.abas->Abas().Items(3)->setVisivel(false);
    Tecla(t.abas, Qt::Key_Right);
    EXPECT_EQ(t.abas->IndiceAtivo(), 2);
    Tecla(t.abas, Qt::Key_Down);  // nothing after it
    EXPECT_EQ(t.abas->IndiceAtivo(), 2);
    Tecla(t.abas, Qt::Key_Left);
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    Tecla(t.abas, Qt::Key_End);
    EXPECT_EQ(t.abas->IndiceAtivo(), 2);
    Tecla(t.abas, Qt::Key_Home);
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    EXPECT_EQ(t.eventos.filter(QStringLiteral("mudou")).size(), 4);
}

TEST(Abas, FocoPassaParaAPaginaNovaECtrlTabDeDentroDela)
{
    Tela t;
    QWidget* semFoco = new QWidget(&t.janela);  // a page nothing in it can focus
    t.abas->Abas().Acrescentar(QStringLiteral("Resumo"), semFoco);
    t.Ativar();
    t.campos[0]->setFocus();
    ASSERT_TRUE(t.campos[0]->hasFocus());

    // Ctrl+Tab typed in the page's edit reaches the strip through the window.
    Tecla(t.campos[0], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t.abas->IndiceAtivo(), 1);
    EXPECT_TRUE(t.campos[1]->hasFocus());
    Tecla(t.campos[1], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    Tecla(t.campos[0], Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);  // wraps to the last
    EXPECT_EQ(t.abas->IndiceAtivo(), 3);
    EXPECT_TRUE(t.abas->hasFocus());  // nothing to focus in that page: the strip
    Tecla(t.abas, Qt::Key_Tab, Qt::ControlModifier);  // from the strip itself, wraps to the first
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);

    // Focus outside the strip and its page: Ctrl+Tab is not the strip's.
    QLineEdit* fora = new QLineEdit(&t.janela);
    fora->show();
    fora->setFocus();
    Tecla(fora, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
    // Alt held: not the strip's either.
    t.campos[0]->setFocus();
    Tecla(t.campos[0], Qt::Key_Tab, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(t.abas->IndiceAtivo(), 0);
}

TEST(Abas, QuatroEstilosPintados)
{
    QWidget janela;
    janela.resize(420, 4 * 50);
    struct Linha {
        TEstiloAbasC estilo;
        const char* nome;
    };
    const Linha linhas[] = {{eaSublinhado, "sublinhado"}, {eaPilulas, "pilulas"}, {eaCartoes, "cartoes"},
                            {eaSegmentado, "segmentado"}};
    QVector<TAbasC*> faixas;
    for (int k = 0; k < 4; ++k) {
        auto* a = new TAbasC(&janela);
        a->setGeometry(0, k * 50, 420, 40);
        a->setEstilo(linhas[k].estilo);
        a->Abas().Acrescentar(QStringLiteral("Abertas"), nullptr)->setBadge(QStringLiteral("12"));
        a->Abas().Acrescentar(QStringLiteral("Em preparo"), nullptr)->setIcone(icRelogio);
        a->Abas().Acrescentar(QStringLiteral("Prontas"), nullptr);
        a->Abas().Acrescentar(QStringLiteral("Canceladas"), nullptr)->setHabilitada(false);
        faixas << a;
    }
    janela.show();
    const QImage img = Retratar(&janela, QStringLiteral("abas_estilos"));
    // Underline under the active tab in the accent colour, thickness 3.
    const QRect t0 = faixas[0]->RetanguloDaAba(0);
    EXPECT_EQ(img.pixelColor(t0.center().x(), 38), ParaQColor(Paleta.Acento));
    EXPECT_NE(img.pixelColor(faixas[0]->RetanguloDaAba(1).center().x(), 38), ParaQColor(Paleta.Acento));
    // Active pill filled with the accent.
    const QRect p0 = faixas[1]->RetanguloDaAba(0);
    EXPECT_EQ(img.pixelColor(p0.left() + 8, 50 + 20), ParaQColor(Paleta.Acento));

    // A tab too narrow for the underline (less than 5 px beyond the radius) gets none.
    TAbasC estreita;
    estreita.resize(40, 40);
    estreita.setLarguraMinimaAba(0);
    estreita.setRecuo(0);
    estreita.setRaioCanto(8);
    estreita.Abas().Acrescentar(QStringLiteral("."), nullptr);
    ASSERT_LT(estreita.RetanguloDaAba(0).width(), 5 + 16);
    const QImage e = estreita.grab().toImage();
    for (int x = 0; x < e.width(); ++x) EXPECT_NE(e.pixelColor(x, 38), ParaQColor(Paleta.Acento)) << x;
}
