// The titled panel: header measure, the info block's order and fit, the
// separator line, children below it, the info click and the colour children
// laid on it paint behind their texts.
#include "controles/cards/interruptor.h"
#include "controles/cards/painel_titulo.h"
#include "controles/foundation/texto.h"
#include "controles/grid/rotulo.h"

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

// A label or a switch laid straight on a panel fills its background with the
// colour it reads from its parent: on a grey form that was the form's grey, a
// band behind the text on the white panel. Each case: the pixel at the
// control's corner (no text there) with the control shown and hidden.
TEST(PainelTitulo, RotuloEInterruptorSobreOPainelSemFaixaCinza)
{
    struct Caso {
        const char* nome;
        TColor cor;       // clDefault: the titled panel's own white
        bool dentroDeOutro;  // a balloon inside a titled panel
    } casos[] = {
        {"painel com título", clDefault, false},
        {"balão de outra cor", TColor(0xF4ECE6), false},
        {"balão dentro do painel com título", TColor(0xF4ECE6), true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QWidget forma;
        forma.resize(360, 200);
        QPalette cinza = forma.palette();
        cinza.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
        forma.setPalette(cinza);
        forma.setAutoFillBackground(true);
        auto* externo = new TPanelTituloC(&forma);
        externo->setGeometry(10, 10, 340, 180);
        externo->setTitulo(QStringLiteral("QUEM RECEBE"));
        TPainelC* hospedeiro = externo;
        if (k.dentroDeOutro) {
            hospedeiro = new TPainelC(externo);
            hospedeiro->setGeometry(20, 40, 300, 120);
            hospedeiro->setLarguraBorda(0);
        }
        if (k.cor != clDefault)
            hospedeiro->setColor(k.cor);
        auto* rotulo = new TRotuloC(hospedeiro);
        rotulo->setObjectName(QStringLiteral("rotulo"));
        rotulo->SetTexto(QStringLiteral("Sem pedir há"));
        rotulo->setGeometry(12, 40, 200, 20);
        auto* chave = new TInterruptorC(hospedeiro);
        chave->setObjectName(QStringLiteral("chave"));
        chave->SetTexto(QStringLiteral("Rotina ligada"));
        chave->setGeometry(12, 70, 200, 28);
        forma.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&forma));
        const QImage img = Retratar(&forma, QStringLiteral("painel_titulo_rotulo_%1").arg(&k - casos));
        const std::string esperada = ParaQColor(k.cor == clDefault ? hospedeiro->Color() : k.cor).name().toStdString();
        for (QWidget* w : {static_cast<QWidget*>(rotulo), static_cast<QWidget*>(chave)}) {
            const QPoint canto = w->mapTo(&forma, QPoint(1, 1));
            EXPECT_EQ(img.pixelColor(canto).name().toStdString(), esperada) << w->objectName().toStdString();
            w->hide();
            EXPECT_EQ(forma.grab().toImage().pixelColor(canto).name().toStdString(), esperada) << w->objectName().toStdString();
            w->show();
        }
    }
}
