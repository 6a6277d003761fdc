// Free-standing icons (vector, bound to fields, on backgrounds) and shortcut
// key caps, painted offscreen.
#include "controles/grid/icone_solto.h"

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/desenho.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;

namespace {
// Distinct colours in a picture.
int Cores(const QImage& img)
{
    // A picture of a single flat colour gives 1, which is how a test can tell that nothing was
    // painted.
    QSet<QRgb> s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) s.insert(img.pixel(x, y));
    return s.size();
}
} // namespace

TEST(IconeSolto, NomesDeIcone)
{
    struct Caso {
        const char* nome;
        TIconeC icone;
    };
    // The "ic" prefix is optional, and case and outer spaces are ignored. An empty, blank or
    // unknown name gives icNenhum instead of an error.
    const Caso casos[] = {{"Lixeira", icLixeira}, {"icLixeira", icLixeira}, {"ICLIXEIRA", icLixeira},
                          {" lixeira ", icLixeira}, {"", icNenhum},          {"   ", icNenhum},
                          {"naoexiste", icNenhum}};
    for (const Caso& c : casos) EXPECT_EQ(TIconeSoltoC::IconeDoNome(QString::fromLatin1(c.nome)), c.icone) << c.nome;
}

TEST(IconeSolto, LigadoACamposDeIconeECor)
{
    dados::ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("icone"), dados::TipoCampo::Texto, 20);
    ds.AdicionarCampo(QStringLiteral("cor"), dados::TipoCampo::Texto, 20);
    ds.Open();
    // The first row gives a valid icon and colour; the second gives neither, which forces both
    // fallbacks.
    ds.AppendRecord({QStringLiteral("lixeira"), QStringLiteral("clRed")});
    ds.AppendRecord({QVariant(), QStringLiteral("nada")});
    ds.First();
    QWidget fundo;
    fundo.resize(60, 40);
    auto* ic = new TIconeSoltoC(&fundo);
    ic->setGeometry(10, 5, 24, 24);
    // The icon's own colour yields to the bound field while that field holds a readable one: red
    // on the first row, this blue on the second.
    ic->setCor(clBlue);
    ic->setDataSource(&ds);
    ic->setCampoIcone(QStringLiteral("icone"));
    ic->setCampoCor(QStringLiteral("cor"));
    EXPECT_EQ(ic->IconeEfetivo(), icLixeira);
    EXPECT_EQ(ic->CorEfetiva(), clRed);
    // Background and icon alone would make two colours; the smoothed edges of the drawing add
    // more.
    EXPECT_GT(Cores(ic->grab().toImage()), 2);

    ds.Next();
    EXPECT_EQ(ic->IconeEfetivo(), icNenhum) << "a null field shows no icon";
    EXPECT_EQ(ic->CorEfetiva(), clBlue) << "a colour text that reads as none falls back";
    ic->setFundo(fiCirculo);
    EXPECT_EQ(Cores(ic->grab().toImage()), 1) << "nothing drawn, not even the circle";
}

TEST(IconeSolto, FundosRaioETom)
{
    QWidget fundo;
    fundo.resize(120, 40);
    auto* ic = new TIconeSoltoC(&fundo);
    ic->setGeometry(8, 8, 24, 24);
    ic->setIcone(icLixeira);
    ic->setFundo(fiQuadrado);
    // The radius is capped at half the side of the 24 pixel square, so 100 becomes 12.
    ic->setRaioCanto(100);
    EXPECT_EQ(ic->RaioEfetivo(), 12);
    // Negative values are stored as -1, which means the palette's field radius, still under the
    // same cap of 12.
    ic->setRaioCanto(-5);
    EXPECT_EQ(ic->RaioCanto(), -1);
    EXPECT_EQ(ic->RaioEfetivo(), std::min(12, Paleta.RaioCampo()));
    // A negative side is stored as 0, which means automatic: 24 - 10 = 14 with a background and 24
    // - 4 = 20 without one.
    ic->setLado(-3);
    EXPECT_EQ(ic->Lado(), 0);
    EXPECT_EQ(ic->LadoEfetivo(), 24 - 10) << "automatic side with a background";
    ic->setFundo(fiNenhum);
    EXPECT_EQ(ic->LadoEfetivo(), 24 - 4);

    // Cor set, CorFundo default: a pale tint of the icon colour over the card.
    ic->setCor(clRed);
    ic->setFundo(fiCirculo);
    const TColor tom = ic->CorFundoEfetiva();
    const QColor c = ParaQColor(tom);
    // Pure red has no green at all, so a high green value shows that the tint was mixed with a
    // light base.
    EXPECT_GT(c.red(), 200);
    EXPECT_GT(c.green(), 150) << "pale, not the icon's own red";
    const QImage img = ic->grab().toImage();
    // x = 12 is the middle of the 24 pixel width. A centred icon of 14 starts at y = 5, so y = 3
    // meets the circle alone.
    EXPECT_EQ(img.pixelColor(12, 3), c) << "the circle's top, clear of the icon";
    // A background colour set outright is used as it stands, without any tinting.
    ic->setCorFundo(TColor(0x0000FFFF));
    EXPECT_EQ(ic->CorFundoEfetiva(), TColor(0x0000FFFF));
}

TEST(Atalho, TeclasLarguraEEstiloCompacto)
{
    QWidget fundo;
    fundo.resize(300, 60);
    QFont f(QStringLiteral("DejaVu Sans"));
    // A fixed pixel size gives the compact check below a known starting point.
    f.setPixelSize(12);
    auto* a = new TAtalhoC(&fundo);
    a->setFont(f);
    a->move(10, 10);
    fundo.show();
    EXPECT_EQ(a->width(), 60);
    struct Caso {
        const char* atalho;
        QStringList teclas;
    };
    // "Ctrl++" shows that a plus sign after a separator is itself a key, and spaces around key
    // names are dropped. Empty text has no keys and returns to the initial width of 60.
    const Caso casos[] = {
        {"Ctrl+Shift+P", {"Ctrl", "Shift", "P"}},
        {"Ctrl++", {"Ctrl", "+"}},
        {" Alt + F4 ", {"Alt", "F4"}},
        {"", {}},
    };
    for (const Caso& c : casos) {
        a->setAtalho(QString::fromLatin1(c.atalho));
        EXPECT_EQ(a->Teclas(), c.teclas) << c.atalho;
        // The expected width comes from the same measuring function and the control's current
        // font, so the check does not depend on how wide the font renders.
        const int esperada = c.teclas.isEmpty() ? 60 : LarguraDasTeclas(a->FonteDasTeclas(), c.teclas, a->Metricas());
        EXPECT_EQ(a->width(), esperada) << c.atalho;
    }
    a->setAtalho(QStringLiteral("Ctrl+S"));
    EXPECT_FALSE(a->Compacta());
    EXPECT_EQ(a->AreaDasTeclas(), QRect(0, 0, a->width(), 22));
    const int normal = a->width();
    const QImage grande = a->grab().toImage();

    // The limit is 22 * 0.9 = 19.8. Going below it switches to the smaller bold font and measures
    // the width again, so the width passed here does not last.
    a->resize(a->width(), 18);
    EXPECT_TRUE(a->Compacta()) << "18 is below nine tenths of 22";
    EXPECT_TRUE(a->FonteDasTeclas().bold());
    EXPECT_EQ(QFontInfo(a->FonteDasTeclas()).pixelSize(), 9);
    EXPECT_EQ(a->AreaDasTeclas().height(), 18);
    EXPECT_EQ(a->Metricas().Intervalo, 3);
    EXPECT_EQ(a->Metricas().LarguraMinima, 18) << "compact caps are as wide as high at least";
    EXPECT_EQ(a->width(), LarguraDasTeclas(a->FonteDasTeclas(), a->Teclas(), a->Metricas()));
    EXPECT_GT(normal, 0);
    const QImage compacta = a->grab().toImage();
    // The compact cap shows its thicker lower edge in the border colour.
    const int x = a->width() / 4;
    // The cap is 18 high, so y = 16 falls in its lower edge, and a quarter of the width is still
    // inside the first cap.
    EXPECT_EQ(compacta.pixelColor(x, 16), ParaQColor(Paleta.BordaForte));

    // Switched off before the resize, so that neither the new size nor the longer shortcut changes
    // the width of 200.
    a->setAutoAjustar(false);
    a->resize(200, 22);
    a->setAtalho(QStringLiteral("Ctrl+Alt+Delete"));
    EXPECT_EQ(a->width(), 200) << "AutoAjustar off keeps the width";

    // A row of icons and shortcuts as a card shows them.
    QWidget linha;
    linha.resize(260, 40);
    auto* l = new QHBoxLayout(&linha);
    for (TIconeC i : {icLixeira, icAjustes}) {
        auto* ic = new TIconeSoltoC;
        ic->setIcone(i);
        ic->setFundo(i == icLixeira ? fiCirculo : fiQuadrado);
        ic->setCor(i == icLixeira ? Paleta.Erro : Paleta.Acento);
        ic->setFixedSize(28, 28);
        l->addWidget(ic);
    }
    auto* at = new TAtalhoC;
    at->setFont(f);
    at->setAtalho(QStringLiteral("Ctrl+Shift+P"));
    l->addWidget(at);
    l->addStretch();
    linha.show();
    teste::Retratar(&linha, QStringLiteral("icones_e_atalhos"));
    EXPECT_FALSE(grande.isNull());
}
