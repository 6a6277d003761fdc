// The container panel: child inset, band colour from a field, fitting to the
// content (itself or the window it fills, deferred while a fit runs) and the
// pass-through over a borderless window's resize band.
#include "controles/foundation/painel.h"
#include "controles/foundation/desenho.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {
// The fixed height gives a layout no slack to stretch or squeeze the child, so the expected panel
// heights are exact sums; the parent owns and deletes it.
QWidget* Filho(QWidget* pai, int altura)
{
    auto* w = new QWidget(pai);
    w->setFixedHeight(altura);
    return w;
}

// Counts the presses that get as far as the window. The override accepts them and does not call
// the base class.
struct JanelaQueConta : QWidget {
    int pressoes = 0;
    void mousePressEvent(QMouseEvent*) override { ++pressoes; }
};
} // namespace

TEST(Painel, RecuoDosFilhosPeloCantoBordaEFaixa)
{
    QWidget forma;
    TPainelC p(&forma);
    p.setRaioCanto(16);
    p.setLarguraBorda(1);
    EXPECT_EQ(p.RecuoDosFilhos(), 6);  // ceil(16 × 0.2929) = 5, plus 1
    EXPECT_EQ(p.contentsMargins(), QMargins(6, 6, 6, 6));
    // The band widens only the left margin: 6 + 6 = 12. The padding of 4 below then adds to all
    // four sides, giving 16 and 10.
    p.setLarguraFaixa(6);
    EXPECT_EQ(p.contentsMargins().left(), 12);
    EXPECT_EQ(p.AreaConteudo().left(), 6);
    p.setPadding(QMargins(4, 4, 4, 4));
    EXPECT_EQ(p.contentsMargins(), QMargins(16, 10, 10, 10));
}

TEST(Painel, CorDaFaixaDoCampoComVoltaACorFaixa)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("cor"), TipoCampo::Texto, 20);
    QWidget forma;
    forma.resize(240, 140);
    TPainelC p(&forma);
    p.setLarguraFaixa(6);
    p.setCorFaixa(clRed);
    p.setCampoCorFaixa(QStringLiteral("cor"));
    p.setDataSource(&ds);
    // The fallback to clRed is checked for an empty dataset, for text that names no colour and for
    // no data source.
    ds.Open();
    EXPECT_EQ(p.CorDaFaixaAgora(), clRed);  // empty dataset
    ds.AppendRecord({QStringLiteral("Sucesso")});
    ds.AppendRecord({QStringLiteral("cor nenhuma")});
    ds.First();
    EXPECT_EQ(p.CorDaFaixaAgora(), Paleta.Sucesso);
    const QImage img = Retratar(&p, QStringLiteral("painel_faixa_do_campo"));
    // x 3 lies inside the 6 px band and x 100 in the body; y 60 keeps both clear of the corners.
    EXPECT_EQ(img.pixelColor(3, 60), ParaQColor(Paleta.Sucesso));
    EXPECT_EQ(img.pixelColor(100, 60), ParaQColor(clWhite));
    ds.Next();
    EXPECT_EQ(p.CorDaFaixaAgora(), clRed);
    p.setDataSource(nullptr);
    EXPECT_EQ(p.CorDaFaixaAgora(), clRed);
}

TEST(Painel, AjustaAAlturaDosFilhosEmPilha)
{
    QWidget forma;
    auto* coluna = new QVBoxLayout(&forma);
    // Declared after the form so that it is destroyed first: the layout makes the form its parent,
    // and a form dying first would delete this stack object.
    TPainelC p;
    coluna->addWidget(&p);
    coluna->addStretch();
    p.setRaioCanto(8);  // corner inset ceil(8 × 0.2929) = 3, plus border 1 = 4
    p.setPadding(QMargins(6, 6, 6, 6));
    auto* pilha = new QVBoxLayout(&p);
    // With the layout's own margins at zero, only the panel's inset of 4 + 6 = 10 surrounds the
    // children.
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(0);
    for (int i = 0; i < 3; ++i) pilha->addWidget(Filho(&p, 30));
    p.setAjustarAoConteudo(true);
    // 10 above, three 30 px children, 10 below
    EXPECT_EQ(p.TamanhoDoConteudo().height(), 110);
    EXPECT_EQ(p.height(), 110);
    // a fourth child fits again
    pilha->addWidget(Filho(&p, 30));
    // The layout reacts to a new child through a posted event, so the height is read only after
    // the queue has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.height(), 140);
}

TEST(Painel, PainelQuePreencheODialogoDimensionaODialogo)
{
    QWidget dialogo;
    dialogo.resize(500, 500);
    auto* raiz = new QVBoxLayout(&dialogo);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* p = new TPainelC;
    raiz->addWidget(p);
    p->setRaioCanto(0);
    p->setLarguraBorda(0);
    auto* filho = new QWidget(p);
    // Right edge 20 + 200 = 220 and bottom edge 30 + 100 = 130 become the dialog's size, down from
    // 500 × 500.
    filho->setGeometry(20, 30, 200, 100);  // a free child counts by its edges
    p->setAjustarAoConteudo(true);
    EXPECT_EQ(dialogo.size(), QSize(220, 130));
    EXPECT_FALSE(p->AjustePendente());
}

TEST(Painel, ClicNaBordaDaJanelaSemBordaPassaParaAJanela)
{
    JanelaQueConta janela;
    janela.resize(300, 200);
    janela.setProperty(PropriedadeMargemBorda, 6);
    TPainelC p(&janela);
    p.setGeometry(janela.rect());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    // The press is sent to the panel itself, at x 3 within the 6 px margin, so the window counts
    // it only if the panel lets it through.
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(3, 100));
    EXPECT_EQ(janela.pressoes, 1);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(3, 100));
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(150, 100));  // inside: the panel keeps it
    EXPECT_EQ(janela.pressoes, 1);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(150, 100));
    janela.showMaximized();  // maximised: no resize band
    // Same point as the first press, yet the count must stay at 1.
    QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(3, 100));
    EXPECT_EQ(janela.pressoes, 1);
}
