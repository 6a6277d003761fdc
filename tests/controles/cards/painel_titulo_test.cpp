// The titled panel: header measure, the info block's order and fit, the
// separator line, children below it and the info click.
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/texto.h"

#include "controles/retrato_teste.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
int AlturaAg(const QFont& f) { return QFontMetrics(f).height(); }
} // namespace

TEST(PainelTitulo, AlturaDoCabecalhoEFilhosAbaixoDaLinha)
{
    TPanelTituloC p;
    p.resize(300, 200);
    p.setTitulo(QStringLiteral("Pedidos"));
    const int hh = std::max(AlturaAg(p.FonteTitulo().fonte()), Escalar(13)) + Escalar(8) + Escalar(6);
    EXPECT_EQ(p.AlturaDoCabecalho(), hh);
    EXPECT_EQ(p.AreaUtil().top(), p.AreaConteudo().top() + hh + 1);
    auto* lay = new QVBoxLayout(&p);
    auto* filho = new QLabel(QStringLiteral("conteúdo"));
    lay->addWidget(filho);
    p.show();
    QCoreApplication::processEvents();
    EXPECT_GE(filho->y(), hh + 1);
    const int antes = filho->y();
    p.setAlturaSeparador(0);  // no line: children move up by its height
    p.setAlturaCabecalho(40);
    QCoreApplication::processEvents();
    EXPECT_EQ(filho->y(), antes - hh - 1 + 40);
    p.setAlturaSeparador(-4);
    p.setMargemTopoTitulo(-7);
    EXPECT_EQ(p.AlturaSeparador(), 0);
    EXPECT_EQ(p.MargemTopoTitulo(), -1);
}

TEST(PainelTitulo, BlocoDeInfoNaOrdemComSeparadorEPonto)
{
    TPanelTituloC p;
    p.resize(360, 120);
    p.setTitulo(QStringLiteral("Em preparo"));
    p.setInfoValor(QStringLiteral("12"));
    p.setInfo(QStringLiteral("pedidos"));
    p.setSeparadorInfo(QStringLiteral("·"));
    p.setCorPontoInfo(clRed);
    p.show();
    QImage img = Retratar(&p, QStringLiteral("painel_titulo_info"));
    const QRect info = p.AreaInfo();
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(info.right(), p.AreaTitulo().right() + Escalar(12) + info.width());
    // value, separator, info from left to right, right-aligned at the title's right edge
    EXPECT_EQ(p.PintadoValor().left(), info.left() + Escalar(8) + Escalar(6));
    EXPECT_LT(p.PintadoValor().right(), p.PintadoSeparador().left());
    EXPECT_LT(p.PintadoSeparador().right(), p.PintadoInfo().left());
    EXPECT_EQ(p.PintadoInfo().right(), info.right());
    // the dot is painted in its colour
    const int cy = info.top() + (AlturaAg(p.FonteTitulo().fonte()) - Escalar(8)) / 2 + Escalar(4);
    EXPECT_EQ(img.pixelColor(info.left() + Escalar(4), cy), ParaQColor(clRed));

    p.setInfoValorDepois(true);
    p.grab();
    EXPECT_LT(p.PintadoInfo().right(), p.PintadoSeparador().left());
    EXPECT_LT(p.PintadoSeparador().right(), p.PintadoValor().left());

    // without a separator text the two are 4 apart
    p.setSeparadorInfo(QString());
    p.setInfoValorDepois(false);
    p.grab();
    EXPECT_TRUE(p.PintadoSeparador().isEmpty());
    EXPECT_EQ(p.PintadoInfo().left(), p.PintadoValor().right() + 1 + Escalar(4));

    // a dot only with a value: none, and no room kept
    const int largura = p.AreaInfo().width();
    p.setPontoSoComValor(true);
    p.setInfoValor(QString());
    p.grab();
    EXPECT_FALSE(p.MostrarPontoInfo());
    EXPECT_EQ(p.PintadoInfo().left(), p.AreaInfo().left());
    EXPECT_LT(p.AreaInfo().width(), largura);
}

TEST(PainelTitulo, TituloLongoDerrubaAInfoEOCliqueSoNela)
{
    TPanelTituloC p;
    p.resize(300, 100);
    int cliques = 0;
    p.OnClickInfo = [&](TPanelTituloC*) { ++cliques; };
    p.setTitulo(QStringLiteral("Entregas"));
    p.setInfo(QStringLiteral("ver todas"));
    p.show();
    const QRect info = p.AreaInfo();
    ASSERT_FALSE(info.isEmpty());
    const QPoint meio = info.center();
    EXPECT_TRUE(p.SobreInfo(meio));
    QTest::mousePress(&p, Qt::LeftButton, {}, meio);
    QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(20, 80));  // released elsewhere
    EXPECT_EQ(cliques, 0);
    QTest::mouseClick(&p, Qt::LeftButton, {}, meio);
    EXPECT_EQ(cliques, 1);
    QTest::mouseClick(&p, Qt::LeftButton, {}, p.AreaTitulo().center());
    EXPECT_EQ(cliques, 1);

    p.setTitulo(QString(40, QLatin1Char('W')));
    EXPECT_TRUE(p.AreaInfo().isEmpty());
    EXPECT_FALSE(p.SobreInfo(meio));
    QTest::mouseClick(&p, Qt::LeftButton, {}, meio);
    EXPECT_EQ(cliques, 1);
    Retratar(&p, QStringLiteral("painel_titulo_longo"));
}
