/*
 * Covers two separate helpers: the ghost window that follows the cursor during a drag, and the
 * link that passes dataset events on to a control. The ghost places itself at the cursor minus its
 * grab point, driven by a timer, and lets mouse input through to what lies below. The link turns
 * dataset events into four overridable notices, which a recording subclass logs in order of
 * arrival. It also has to cope with a dataset that is destroyed while still attached.
 */
#include "controles/foundation/fantasma_arraste.h"
#include "controles/foundation/ligacao_dados.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

TEST(FantasmaArraste, JanelaTranslucidaQueNaoRecebeCliquesESegueOCursor)
{
    QImage img(40, 20, QImage::Format_ARGB32);
    img.fill(Qt::blue);
    auto* f = new TFantasmaArrasteC(img, QPoint(5, 6));
    EXPECT_TRUE(f->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_NEAR(f->windowOpacity(), 200.0 / 255, 0.01);
    EXPECT_TRUE(f->TimerAtivo());
    EXPECT_EQ(f->size(), QSize(40, 20));

    f->MoverPara(QPoint(100, 200));
    EXPECT_TRUE(f->isVisible());
    // The grab point (5, 6) stays under the cursor: 100 - 5 and 200 - 6.
    EXPECT_EQ(f->pos(), QPoint(95, 194));
    // Showing the ghost must not take the focus, or a drag would deactivate the window it started
    // from.
    EXPECT_EQ(QApplication::activeWindow(), nullptr);

    int tiques = 0;
    f->OnTique = [&](TFantasmaArrasteC*) { ++tiques; };
    QCursor::setPos(300, 300);
    f->Tique();
    // Exactly one tick, because no events are processed between setting the handler and this
    // check, so the timer cannot add its own.
    EXPECT_EQ(tiques, 1);
    // Compared with the real cursor position, as a platform may not place the cursor where it was
    // asked to.
    EXPECT_EQ(f->pos(), QCursor::pos() - QPoint(5, 6));
    // the timer drives the ticks by itself
    EXPECT_TRUE(QTest::qWaitFor([&] { return tiques >= 3; }, 2000));
    delete f;

    // centred grab point by default
    TFantasmaArrasteC g(img);
    EXPECT_EQ(g.Pega(), QPoint(20, 10));
}

TEST(FantasmaArraste, SoltarSobreOFantasmaVaiParaAJanelaDeBaixo)
{
    QPushButton botao(QStringLiteral("Soltar aqui"));
    botao.setGeometry(50, 50, 200, 100);
    botao.show();
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] { ++cliques; });
    QImage img(60, 40, QImage::Format_ARGB32);
    img.fill(Qt::red);
    TFantasmaArrasteC f(img);
    f.MoverPara(botao.mapToGlobal(QPoint(100, 50)));
    // the ghost lies over the button and takes no mouse input of its own
    EXPECT_TRUE(f.geometry().contains(botao.mapToGlobal(QPoint(100, 50))));
    EXPECT_TRUE(f.testAttribute(Qt::WA_TransparentForMouseEvents));
    // The event is sent directly to the button, so the input flags of the ghost are covered by the
    // attribute check and not by this click.
    QTest::mouseClick(&botao, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(cliques, 1);
}

namespace {
struct Ouvinte : TLigacaoDadosC {
    QStringList log;
    void AtivoMudou() override { log << QStringLiteral("ativo"); }
    void DadosMudaram() override { log << QStringLiteral("dados"); }
    void Rolou() override { log << QStringLiteral("rolou"); }
    void RegistroMudou(int l) override { log << QStringLiteral("registro %1").arg(l); }
};

void encher(ConjuntoDados& ds, int n)
{
    ds.AdicionarCampo(QStringLiteral("codmesa"), TipoCampo::Inteiro32);
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 20);
    ds.Open();
    for (int i = 1; i <= n; ++i) ds.AppendRecord({i, QStringLiteral("Mesa %1").arg(i)});
    // Back to the first record, so that the next step forward lands on the second.
    ds.First();
}
} // namespace

TEST(LigacaoDados, QuatroAvisosDoConjunto)
{
    ConjuntoDados ds;
    Ouvinte l;
    l.DefinirConjunto(&ds);
    EXPECT_FALSE(l.Ativa());
    // Attaching to a closed dataset gives no notice; the first one comes when it opens.
    EXPECT_TRUE(l.log.isEmpty());
    encher(ds, 3);
    EXPECT_TRUE(l.Ativa());
    EXPECT_EQ(l.log.first(), QStringLiteral("ativo"));

    l.log.clear();
    ds.Next();
    EXPECT_EQ(l.log, QStringList{QStringLiteral("rolou")});

    l.log.clear();
    ds.Edit();
    ds.FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Varanda"));
    ds.Post();
    // Record numbers start at 0: after First and Next the edited row is 1, which holds "Mesa 2".
    EXPECT_TRUE(l.log.contains(QStringLiteral("registro 1")));
    EXPECT_FALSE(l.log.contains(QStringLiteral("dados")));

    // a walk with the controls disabled arrives as one notice at the end
    l.log.clear();
    ds.DisableControls();
    ds.First();
    ds.Next();
    ds.Next();
    EXPECT_TRUE(l.log.isEmpty());
    ds.EnableControls();
    EXPECT_EQ(l.log.count(QStringLiteral("dados")), 1);

    l.log.clear();
    ds.Close();
    EXPECT_FALSE(l.Ativa());
    // Closing raises the same notice as opening, so a listener must ask Ativa to know which of the
    // two happened.
    EXPECT_EQ(l.log, QStringList{QStringLiteral("ativo")});
}

TEST(LigacaoDados, ConjuntoDestruidoSoltaALigacao)
{
    Ouvinte l;
    {
        ConjuntoDados ds;
        encher(ds, 1);
        l.DefinirConjunto(&ds);
        EXPECT_TRUE(l.Ativa());
        // Cleared inside the scope, so the log afterwards holds only what the destruction of the
        // dataset caused.
        l.log.clear();
    }
    EXPECT_EQ(l.Conjunto(), nullptr);
    EXPECT_EQ(l.log, QStringList{QStringLiteral("ativo")});
    // re-attaching gives a fresh activation notice
    ConjuntoDados outro;
    encher(outro, 2);
    l.DefinirConjunto(&outro);
    l.log.clear();
    l.Reanexar();
    // Re-attaching detaches and attaches again, and each half is announced, hence two notices.
    EXPECT_EQ(l.log, (QStringList{QStringLiteral("ativo"), QStringLiteral("ativo")}));
}
