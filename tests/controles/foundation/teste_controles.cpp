/*
 * Exercises the base of the controls: the window factor handed from parent to child, the hover and
 * pressed states, rescaling, the paint buffer, the window border and TPainelC. Two small
 * subclasses record or paint something easy to recognise, and the helpers send mouse events
 * straight to a widget, so the state tests need no visible window. Factors travel as messages in
 * thousandths, 1000 meaning 1.0. The painting tests render the form into an image and look at its
 * pixels.
 */
#include "controles/foundation/controle_base.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/painel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

// A control that remembers the factor seen while painting and what it scaled.
class Sonda : public TControleJanelaC {
public:
    using TControleJanelaC::TControleJanelaC;
    int pinturas = 0;
    int estados = 0;
    int raioVisto = 0;
    int medida = 10;
    int escalasMD = 0;
    bool dpiVisto = false;
    using TControleJanelaC::FRepintarNoHover;

protected:
    // Counts the call and passes it on, so the base class still reacts to the change.
    void EstadoMudou() override
    {
        ++estados;
        TControleJanelaC::EstadoMudou();
    }
    void Escalar(int m, int d) override
    {
        ++escalasMD;
        // Read inside the slot because the mark is up just while the scaling runs; afterwards it
        // would be false.
        dpiVisto = EscalaEmMudancaDpi();
        EscalarMedida(medida, m, d);
    }
    void Pintar(QPainter& p) override
    {
        ++pinturas;
        // The palette gives the scaled radius just during painting, so it has to be noted here for
        // the test to see it.
        raioVisto = Paleta.RaioCampo();
        p.fillRect(rect(), Qt::white);
        // The 4 pixel inset leaves a white frame, so the middle of the control shows the dark
        // colour.
        p.fillRect(rect().adjusted(4, 4, -4, -4), QColor(0x1F, 0x35, 0x52));
    }
};

class SondaGrafica : public TControleGraficoC {
public:
    using TControleGraficoC::TControleGraficoC;

protected:
    void Pintar(QPainter& p) override { p.fillRect(rect(), Qt::red); }
};

void pressionar(QWidget* w, Qt::MouseButton b, QEvent::Type t = QEvent::MouseButtonPress)
{
    const QPointF local(5, 5);
    // The last button argument is what is still held down, which after a release is none.
    // sendEvent delivers at once and doesn't take ownership, so the event can live on the stack
    // and the state be read right after.
    QMouseEvent e(t, local, w->mapToGlobal(local), b, t == QEvent::MouseButtonRelease ? Qt::NoButton : b,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void entrar(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}

void sair(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

int pixelsDiferentes(const QImage& img, QRgb fundo)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != (fundo & 0xFFFFFF)) ++n;
    return n;
}

} // namespace

TEST(FatorJanela, DefinidoPropagadoELidoPelosFilhos)
{
    QWidget forma;
    auto* externo = new Sonda(&forma);
    auto* interno = new Sonda(externo);
    EXPECT_EQ(EnviarMensagem(externo, WM_OBTERFATORJANELA), 1000);
    // Setting the outer control also reaches the one nested in it, which then answers 2000 by
    // itself.
    EXPECT_EQ(EnviarMensagem(externo, WM_DEFINIRFATORJANELA, 2000), 1);
    EXPECT_DOUBLE_EQ(externo->FatorJanela(), 2.0);
    EXPECT_DOUBLE_EQ(interno->FatorJanela(), 2.0);
    EXPECT_EQ(EnviarMensagem(interno, WM_OBTERFATORJANELA), 2000);
    // WParam 0 changes nothing and still answers 1.
    EXPECT_EQ(EnviarMensagem(externo, WM_DEFINIRFATORJANELA, 0), 1);
    EXPECT_DOUBLE_EQ(externo->FatorJanela(), 2.0);
    EXPECT_DOUBLE_EQ(FatorJanelaDe(interno), 2.0);
    QWidget solto;
    // A plain widget with no factor anywhere above it counts as 1.0.
    EXPECT_DOUBLE_EQ(FatorJanelaDe(&solto), 1.0);
}

TEST(FatorJanela, AoTrocarDePaiOControleAssumeOFatorDoNovoPai)
{
    QWidget forma;
    auto* a = new Sonda(&forma);
    auto* b = new Sonda(&forma);
    EnviarMensagem(a, WM_DEFINIRFATORJANELA, 1500);
    EnviarMensagem(b, WM_DEFINIRFATORJANELA, 2000);
    // The child takes the 1500 of its parent on creation, with no message sent to it, and must
    // swap it for 2000 when moved.
    auto* filho = new Sonda(a);
    EXPECT_EQ(EnviarMensagem(filho, WM_OBTERFATORJANELA), 1500);
    filho->setParent(b);
    EXPECT_EQ(EnviarMensagem(filho, WM_OBTERFATORJANELA), 2000);
}

TEST(FatorJanela, PinturaVeOFatorDoProprioControle)
{
    QWidget forma;
    forma.resize(100, 60);
    auto* s = new Sonda(&forma);
    s->setGeometry(0, 0, 80, 40);
    EnviarMensagem(s, WM_DEFINIRFATORJANELA, 2000);
    QImage img(100, 60, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::green);
    forma.render(&img);
    EXPECT_GT(s->pinturas, 0);
    // The field radius of 8 doubles to 16 while this control paints. The 8 read afterwards shows
    // that the factor was taken back and doesn't leak into other controls.
    EXPECT_EQ(s->raioVisto, 16);
    EXPECT_EQ(Paleta.RaioCampo(), 8);
}

TEST(FatorJanela, FormulariosSaoAvisados)
{
    struct Forma : QWidget {
        int avisos = 0;
        quintptr quem = 0;
        bool event(QEvent* e) override
        {
            if (e->type() == WM_FORMULARIOAVISADO) {
                ++avisos;
                // WParam carries the address of the control that gave the notice.
                quem = static_cast<TMensagemC*>(e)->WParam;
                static_cast<TMensagemC*>(e)->Result = 1;
                return true;
            }
            return QWidget::event(e);
        }
    } forma;
    auto* painel = new QWidget(&forma);
    auto* c = new Sonda(painel);
    // The notice climbs past the panel in between to the form. The call with null must add
    // nothing, hence a count of one.
    NotificarFormularios(c);
    NotificarFormularios(nullptr);
    EXPECT_EQ(forma.avisos, 1);
    EXPECT_EQ(forma.quem, reinterpret_cast<quintptr>(c));
}

TEST(EstadoVisual, HoverPressionadoEDesabilitado)
{
    QWidget forma;
    auto* s = new Sonda(&forma);
    s->resize(40, 20);
    EXPECT_EQ(s->EstadoVisual(), evNormal);
    entrar(s);
    EXPECT_EQ(s->EstadoVisual(), evHover);
    // A right click doesn't press; the state remains hover.
    pressionar(s, Qt::RightButton);
    EXPECT_EQ(s->EstadoVisual(), evHover);
    pressionar(s, Qt::LeftButton);
    EXPECT_EQ(s->EstadoVisual(), evPressionado);
    pressionar(s, Qt::LeftButton, QEvent::MouseButtonRelease);
    EXPECT_EQ(s->EstadoVisual(), evHover);
    pressionar(s, Qt::LeftButton);
    // Leaving with the button still down clears both flags, so the control can't stay pressed when
    // the release goes elsewhere.
    sair(s);
    EXPECT_FALSE(s->Hover());
    EXPECT_FALSE(s->Pressionado());
    s->setEnabled(false);
    EXPECT_EQ(s->EstadoVisual(), evDesabilitado);
    // Enter and press are ignored while disabled, so no stale state shows up on enabling it again.
    entrar(s);
    EXPECT_FALSE(s->Hover());
    pressionar(s, Qt::LeftButton);
    EXPECT_EQ(s->EstadoVisual(), evDesabilitado);
}

TEST(EstadoVisual, SemRepintarNoHoverSoOPressionarAvisa)
{
    QWidget forma;
    auto* s = new Sonda(&forma);
    s->FRepintarNoHover = false;
    entrar(s);
    // With hover repainting off, entering makes no call to EstadoMudou; pressing still makes one.
    EXPECT_EQ(s->estados, 0);
    pressionar(s, Qt::LeftButton);
    EXPECT_EQ(s->estados, 1);
    auto* g = new SondaGrafica(&forma);
    entrar(g);
    EXPECT_EQ(g->EstadoVisual(), evHover);
}

TEST(ChangeScale, SlotRodaComAMarcaDeDpiSoQuandoMDifereDeD)
{
    Sonda s;
    // Equal m and d would scale by 1, so Escalar isn't called at all. With 3 and 2 the measure
    // goes from 10 to 10 × 3 / 2 = 15.
    s.ChangeScale(2, 2, true);
    EXPECT_EQ(s.escalasMD, 0);
    s.ChangeScale(3, 2, true);
    EXPECT_EQ(s.escalasMD, 1);
    EXPECT_TRUE(s.dpiVisto);
    EXPECT_FALSE(EscalaEmMudancaDpi());
    EXPECT_EQ(s.medida, 15);
}

TEST(BufferPintura, SoCresceEGuardaOConteudo)
{
    TBufferPinturaC b;
    // An empty size gives no image, so callers must be ready for null.
    EXPECT_EQ(b.DCPara(0, 10), nullptr);
    QImage* img = b.DCPara(100, 40);
    ASSERT_NE(img, nullptr);
    img->setPixel(1, 1, qRgb(10, 20, 30));
    // A smaller request keeps the 100 × 40 already there.
    b.DCPara(80, 30);
    EXPECT_EQ(b.Tamanho(), QSize(100, 40));
    // Each side grows by itself: the width goes to 120 and the height stays 40 although 30 was
    // asked. The pointer is taken again, since growing may replace the image.
    img = b.DCPara(120, 30);
    EXPECT_EQ(b.Tamanho(), QSize(120, 40));
    // The old pixel survives the growth, and the strip gained on the right is white.
    EXPECT_EQ(img->pixel(1, 1) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFF);
    EXPECT_EQ(img->pixel(110, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(BordaDaJanela, CliquePertoDaBordaPassaParaAJanela)
{
    QWidget forma;
    forma.setGeometry(100, 100, 200, 100);
    // The form tells its border through this property: with 6, a point at x 3 belongs to the
    // window and one at 10 to the control.
    forma.setProperty(PropriedadeMargemBorda, 6);
    auto* c = new Sonda(&forma);
    c->setGeometry(0, 0, 200, 100);
    forma.show();
    EXPECT_TRUE(PassaParaBordaDaJanela(c, forma.mapToGlobal(QPoint(3, 50))));
    EXPECT_FALSE(PassaParaBordaDaJanela(c, forma.mapToGlobal(QPoint(10, 50))));
    // With margin 0 there is no border to reach, and a maximised window has none either, even with
    // the property back at 6.
    forma.setProperty(PropriedadeMargemBorda, 0);
    EXPECT_FALSE(PassaParaBordaDaJanela(c, forma.mapToGlobal(QPoint(3, 50))));
    forma.setProperty(PropriedadeMargemBorda, 6);
    forma.showMaximized();
    EXPECT_FALSE(PassaParaBordaDaJanela(c, forma.mapToGlobal(QPoint(3, 50))));
}

TEST(Renderizacao, ControlesBasePintamAlgo)
{
    QWidget forma;
    forma.resize(120, 80);
    auto* s = new Sonda(&forma);
    s->setGeometry(0, 0, 60, 40);
    auto* g = new SondaGrafica(&forma);
    g->setGeometry(60, 40, 60, 40);
    QImage img(120, 80, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::green);
    forma.render(&img);
    // These are the centres of the two controls: (60 + 30, 40 + 20) gives 90, 60 for the graphic
    // one.
    EXPECT_EQ(img.pixel(30, 20) & 0xFFFFFF, qRgb(0x1F, 0x35, 0x52) & 0xFFFFFF);
    EXPECT_EQ(img.pixel(90, 60) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);
}

TEST(Renderizacao, PainelComElevacaoFaixasEBordaTracejada)
{
    QWidget forma;
    forma.resize(220, 140);
    forma.setAutoFillBackground(true);
    auto* p = new TPainelC(&forma);
    p->setGeometry(10, 10, 200, 120);
    p->setElevacao(2);
    p->setLarguraFaixa(6);
    p->setAlturaFaixaTopo(8);
    p->setCorFaixaTopo2(Paleta.Sucesso);
    QImage img(220, 140, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    forma.render(&img);
    const QImage parte = img.copy(10, 10, 200, 120);
    EXPECT_GT(pixelsDiferentes(parte, qRgb(255, 255, 255)), 500);
    // The left band is drawn in the accent colour.
    const QRect m = p->AreaMoldura();
    // The panel sits at 10, 10 in the form, so its frame needs that offset; 3 more lands in the
    // middle of the 6 pixel band.
    EXPECT_EQ(img.pixel(10 + m.left() + 3, 10 + m.center().y()) & 0xFFFFFF,
              ParaQColor(Paleta.Acento).rgb() & 0xFFFFFF);
    // Children stay clear of the shadow and the bands.
    EXPECT_GE(p->contentsMargins().left(), AlcanceSombra(2) + 6);
    EXPECT_GE(p->contentsMargins().top(), 8);
    p->setBordaTracejada(true);
    mesalto::dados::ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("cor"), mesalto::dados::TipoCampo::Texto, 20);
    ds.Open();
    // The band colour now comes from the current record: the text "erro" in the chosen field
    // selects the palette's error colour.
    ds.AppendRecord({QStringLiteral("erro")});
    p->setCampoCorFaixa(QStringLiteral("cor"));
    p->setDataSource(&ds);
    EXPECT_EQ(p->CorDaFaixaAgora(), Paleta.Erro);
    img.fill(Qt::white);
    forma.render(&img);
    EXPECT_GT(pixelsDiferentes(img.copy(10, 10, 200, 120), qRgb(255, 255, 255)), 500);
}

TEST(Painel, SettersRecusamValoresInvalidos)
{
    TPainelC p;
    p.setLarguraBorda(-1);
    EXPECT_EQ(p.LarguraBorda(), 1);
    p.setRaioCanto(-2);
    EXPECT_EQ(p.RaioCanto(), -1);
    // A radius of -1 means the palette's field radius. Zero is a real value and gives square
    // corners, so the two must not be mixed.
    EXPECT_EQ(p.RaioEfetivoPainel(), Paleta.RaioCampo());
    p.setRaioCanto(0);
    EXPECT_EQ(p.RaioEfetivoPainel(), 0);
    // Children are kept inside by the width of the border, here 1.
    EXPECT_EQ(p.RecuoDosFilhos(), 1);
}

TEST(TextoSegueNome, TextoVazioOuIgualAoNome)
{
    QWidget w;
    w.setObjectName(QStringLiteral("Botao1"));
    // An empty text or one equal to the object name still follows the name; any other counts as
    // chosen. Without a widget the answer is false even for an empty text.
    EXPECT_TRUE(TextoSegueNome(&w, QString()));
    EXPECT_TRUE(TextoSegueNome(&w, QStringLiteral("Botao1")));
    EXPECT_FALSE(TextoSegueNome(&w, QStringLiteral("Salvar")));
    EXPECT_FALSE(TextoSegueNome(nullptr, QString()));
}
