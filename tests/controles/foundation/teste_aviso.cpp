/*
 * Covers the notice balloon in three parts: the sound waves built in memory, the layout computed
 * from sizes alone, and the life of a TAvisoC on its host widget. The fixture swaps the sound
 * player for a recorder of tone numbers. Nothing waits for real time: the tests call TempoEsgotado
 * to end the display time and PassoSumico with a chosen moment to advance the fade.
 */
#include "controles/foundation/animacao.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/som.h"

#include <QImage>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {
// The fields of a WAVE file are little-endian whatever the machine, so they are read through Qt's
// conversion and not by a cast.
quint32 le32(const QByteArray& b, int pos) { return qFromLittleEndian<quint32>(b.constData() + pos); }
quint16 le16(const QByteArray& b, int pos) { return qFromLittleEndian<quint16>(b.constData() + pos); }
// Samples begin after the 44 header bytes and take two bytes each.
qint16 amostra(const QByteArray& b, int i) { return qFromLittleEndian<qint16>(b.constData() + 44 + 2 * i); }
} // namespace

TEST(Som, TamanhosECabecalhoDaOnda)
{
    // Size is 44 plus two bytes a sample: tone 1 lasts 45 ms, 992 samples at 22050 Hz, hence 44 +
    // 1984 = 2028.
    const int tamanhos[] = {2028, 10184, 10626, 16140};
    for (quint8 tom = 1; tom <= 4; ++tom) {
        const QByteArray w = WaveDoAviso(tom);
        ASSERT_EQ(w.size(), tamanhos[tom - 1]) << int(tom);
        EXPECT_EQ(w.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out its own first 8 bytes; the data size further down leaves out
        // the whole header.
        EXPECT_EQ(le32(w, 4), quint32(w.size() - 8));
        EXPECT_EQ(w.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(le32(w, 16), 16u);
        EXPECT_EQ(le16(w, 20), 1);
        EXPECT_EQ(le16(w, 22), 1);
        EXPECT_EQ(le32(w, 24), 22050u);
        EXPECT_EQ(le32(w, 28), 44100u);
        EXPECT_EQ(le16(w, 32), 2);
        EXPECT_EQ(le16(w, 34), 16);
        EXPECT_EQ(w.mid(36, 4), QByteArray("data"));
        EXPECT_EQ(le32(w, 40), quint32(w.size() - 44));
    }
    EXPECT_TRUE(WaveDoAviso(0).isEmpty());
    // This compares addresses, not contents: equal pointers show that both calls share one buffer.
    EXPECT_EQ(WaveDoAviso(2).constData(), WaveDoAviso(2).constData());  // cached
}

TEST(Som, AmostrasComEnvelopeEAtaque)
{
    const QByteArray w = WaveDoAviso(1);
    const int n = 45 * 22050 / 1000;
    EXPECT_EQ(amostra(w, 0), 0);  // attack starts from silence
    EXPECT_EQ(amostra(w, n - 1), 0);  // release ends in silence
    // Sample 100 lies past the attack and before the release, so the decay alone shapes it and the
    // value can be computed here.
    const int i = 100;
    const double e = std::exp(-2.5 * i / n);
    const double v = 0.3 * e * std::sin(2 * M_PI * 1175 * i / 22050.0);
    EXPECT_EQ(amostra(w, i), qint16(std::nearbyint(v * 32767)));
    // The pause of tone 2 is silent.
    const QByteArray w2 = WaveDoAviso(2);
    // The pause starts after 85 ms, at sample 1874, and its 15 ms are 330 samples; both divisions
    // cut the fraction.
    const int inicioPausa = 85 * 22050 / 1000;
    for (int k = 0; k < 15 * 22050 / 1000; ++k) ASSERT_EQ(amostra(w2, inicioPausa + k), 0);
}

TEST(Som, TocarSemDispositivoFicaMudo)
{
    // There is no result to check: the calls just have to return, also for tone 0, which has no
    // wave.
    TocarTomDoAviso(3);
    TocarTomDoAviso(0);
    SUCCEED();
}

TEST(LayoutAviso, HospedeiroEstreitoEPosicoes)
{
    // Builds a measurer that answers a fixed size and ignores the width it is given, so the
    // expected rectangles don't depend on fonts.
    auto medida = [](int w, int h) {
        return [w, h](int) {
            TMedidaTexto m;
            m.Largura = w;
            m.Altura = h;
            m.Linhas = 1;
            return m;
        };
    };
    TEntradaLayoutAvisoC e;
    e.Cliente = QSize(100, 300);
    // On a host 100 wide the balloon takes 90 and leaves 5 at each side.
    EXPECT_EQ(LayoutDoAviso(e, medida(20, 14)), QRect(5, 10, 90, 34));
    e.Cliente = QSize(400, 300);
    // Padding adds 32 to the width and 20 to the height: 100 × 14 becomes 132 × 34, centred at
    // (400 - 132) / 2 = 134.
    EXPECT_EQ(LayoutDoAviso(e, medida(100, 14)), QRect(134, 10, 132, 34));
    e.MargemTopo = 40;
    EXPECT_EQ(LayoutDoAviso(e, medida(100, 14)).top(), 40);
    e.Posicao = TPosicaoAvisoC::apRodapeDireita;
    e.Recuo = 20;
    EXPECT_EQ(LayoutDoAviso(e, medida(100, 14)), QRect(400 - 20 - 132, 300 - 20 - 34, 132, 34));
    // Text wider than the host is held to the maximum width.
    e.LarguraMaxima = 150;
    EXPECT_EQ(LayoutDoAviso(e, medida(500, 28)).width(), 150);
}

class AvisoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        aviso.setHospedeiro(&host);
        aviso.Tocador = [this](quint8 t) { tons.push_back(t); };
        // Mode 1 lets the fade run; mode 2, used further down, hides the notice at once. The
        // setting is global, so TearDown puts it back.
        Modos.ModoAnimacao = 1;
    }
    void TearDown() override { Modos.ModoAnimacao = 0; }
    // Members are destroyed in reverse order, so aviso goes before the host it points to.
    QWidget host;
    TAvisoC aviso;
    std::vector<int> tons;
};

TEST_F(AvisoTeste, RepeticaoNaoRepeteOTomEReiniciaOTempo)
{
    int mostrados = 0;
    aviso.OnMostrar = [&](TAvisoC*) { ++mostrados; };
    aviso.Mostrar(QStringLiteral("Mesa aberta"), TTomAvisoC::taSucesso);
    ASSERT_TRUE(aviso.Visivel());
    EXPECT_TRUE(aviso.TimerAtivo());
    aviso.Mostrar(QStringLiteral("Mesa aberta"), TTomAvisoC::taSucesso);
    aviso.Mostrar(QStringLiteral("Mesa aberta"), TTomAvisoC::taErro);
    // The second call repeats both text and tone and stays silent; the third changes the tone and
    // sounds again. OnMostrar still runs for all three.
    EXPECT_EQ(tons, (std::vector<int>{2, 4}));
    EXPECT_EQ(mostrados, 3);
    EXPECT_EQ(aviso.Janela()->parentWidget(), &host);
    aviso.Som = false;
    aviso.Mostrar(QStringLiteral("Outro"));
    EXPECT_EQ(tons.size(), 2u);
}

TEST_F(AvisoTeste, SumicoNovoTextoCancelaEFimEsconde)
{
    aviso.Mostrar(QStringLiteral("Pedido enviado"));
    aviso.TempoEsgotado();
    EXPECT_TRUE(aviso.Sumindo());
    EXPECT_FALSE(aviso.TimerAtivo());
    aviso.PassoSumico(MilissegundosDecorridos() + 110);
    EXPECT_LT(aviso.Janela()->Alfa(), 255);
    // A new text in mid-fade cancels it and brings back full opacity, otherwise the new notice
    // would vanish with the old one.
    aviso.Mostrar(QStringLiteral("Pedido impresso"));
    EXPECT_FALSE(aviso.Sumindo());
    EXPECT_EQ(aviso.Janela()->Alfa(), 255);
    aviso.TempoEsgotado();
    // False tells the animation clock that the step is over; by then the balloon is hidden and its
    // text cleared.
    EXPECT_FALSE(aviso.PassoSumico(MilissegundosDecorridos() + 1000));
    EXPECT_FALSE(aviso.Visivel());
    EXPECT_TRUE(aviso.Texto().isEmpty());
}

TEST_F(AvisoTeste, SemAnimacoesSomeNoTempoEDuracaoZeroFica)
{
    Modos.ModoAnimacao = 2;
    aviso.Mostrar(QStringLiteral("Sem fade"));
    aviso.TempoEsgotado();
    EXPECT_FALSE(aviso.Visivel());
    EXPECT_FALSE(aviso.Sumindo());
    // Duration 0 starts no timer, so the notice stays up.
    aviso.setDuracao(0);
    aviso.Mostrar(QStringLiteral("Fica"));
    EXPECT_FALSE(aviso.TimerAtivo());
    EXPECT_TRUE(aviso.Visivel());
}

TEST_F(AvisoTeste, CliqueMargemNegativaEHospedeiroLiberado)
{
    int cliques = 0;
    aviso.OnClique = [&](TAvisoC*) { ++cliques; };
    aviso.setMargemTopo(12);
    aviso.setMargemTopo(-3);
    EXPECT_EQ(aviso.MargemTopo(), 12);
    aviso.Mostrar(QStringLiteral("Clique aqui"));
    aviso.Clicou();
    EXPECT_EQ(cliques, 1);
    EXPECT_FALSE(aviso.Visivel());

    auto* outro = new QWidget;
    outro->resize(200, 100);
    aviso.setHospedeiro(outro);
    aviso.Mostrar(QStringLiteral("Vai sumir"));
    EXPECT_TRUE(aviso.Visivel());
    // The balloon is a child of its host and dies with it, so aviso has to forget both. Showing
    // without a host then does nothing.
    delete outro;
    EXPECT_EQ(aviso.Hospedeiro(), nullptr);
    EXPECT_FALSE(aviso.Visivel());
    aviso.Mostrar(QStringLiteral("Sem hospedeiro"));
    EXPECT_FALSE(aviso.Visivel());
}

TEST_F(AvisoTeste, BalaoPintaCorDoTomETexto)
{
    aviso.Mostrar(QStringLiteral("Conta fechada com sucesso"), TTomAvisoC::taSucesso);
    QImage img(host.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    host.render(&img);
    const QRect b = aviso.Janela()->geometry();
    // Four pixels in from the left, at mid-height, is fill and not yet text. The mask leaves out
    // the alpha byte.
    EXPECT_EQ(img.pixel(b.left() + 4, b.center().y()) & 0xFFFFFF,
              ParaQColor(Paleta.Sucesso).rgb() & 0xFFFFFF);
    int claros = 0;
    for (int x = b.left(); x < b.right(); ++x)
        for (int y = b.top(); y < b.bottom(); ++y)
            if (qGray(img.pixel(x, y)) > 200) ++claros;
    EXPECT_GT(claros, 20);  // white text over the balloon (and the untouched corners)
}
