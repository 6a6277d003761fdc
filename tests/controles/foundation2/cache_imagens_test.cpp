#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/censo_mensagens.h"
#include "controles/foundation/imagem_png.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTest>
#include <QImage>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

QByteArray pngDe(int w, int h, QColor cor = Qt::red) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// A cache with a pinned clock and a loader that serves the keys of `fotos`
// and records every batch it was asked for.
struct Fixture {
    TCacheImagensC cache;
    quint64 agora = 1000;
    std::map<QString, QByteArray> fotos;
    std::vector<QStringList> lotes;

    Fixture() {
        cache.setRelogio([this] { return agora; });
        cache.OnCarregarLote = [this](TCacheImagensC*, const QStringList& chaves, TDestinoImagensC& d) {
            lotes.push_back(chaves);
            for (const QString& c : chaves)
                if (fotos.count(c))
                    d.Definir(c, fotos[c]);
        };
    }
    void comFotos(std::initializer_list<const char*> chaves, int lado = 200) {
        for (auto c : chaves)
            fotos[c] = pngDe(lado, lado);
    }
};

} // namespace

TEST(CacheImagens, ChaveCompletaUsaOCaractereNulo) {
    const QString k = TCacheImagensC::ChaveCompleta("42", 64);
    EXPECT_EQ(k.size(), 5);
    EXPECT_EQ(k, QString("42") + QChar(u'\0') + QString("64"));
}

TEST(CacheImagens, LadoMaiorEmCacheServeLadoMenorEPedeOMaior) {
    Fixture f;
    f.comFotos({"7"});
    ASSERT_TRUE(f.cache.Garantir({"7"}, 128));
    EXPECT_TRUE(f.cache.EmCache("7", 128));
    const TPngImage* img = f.cache.ImagemDe("7", 64);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->largura(), 128); // reduced once to the asked side
    EXPECT_TRUE(f.cache.Satisfaz("7", 64));
    EXPECT_FALSE(f.cache.Satisfaz("7", 256));
    f.cache.setPedirAoConsultar(true);
    EXPECT_EQ(f.cache.ImagemDe("7", 256), img);
    EXPECT_EQ(f.cache.FilaPendente(), 1);
    EXPECT_TRUE(f.cache.TimerAtivo());
    EXPECT_EQ(f.cache.IntervaloTimer(), 15);
    EXPECT_EQ(f.cache.ImagemDe("", 64), nullptr);
    EXPECT_EQ(f.cache.ImagemDe("7", 0), nullptr);
}

TEST(CacheImagens, CapacidadeDespejaOMenosUsadoRecentemente) {
    Fixture f;
    f.comFotos({"A", "B", "C"});
    f.cache.setCapacidade(2);
    f.cache.setCapacidade(0); // ignored
    EXPECT_EQ(f.cache.Capacidade(), 2);
    f.cache.Garantir({"A"}, 32);
    f.cache.Garantir({"B"}, 32);
    ASSERT_NE(f.cache.ImagemDe("A", 32), nullptr);
    f.cache.Garantir({"C"}, 32);
    EXPECT_TRUE(f.cache.EmCache("A", 32));
    EXPECT_FALSE(f.cache.EmCache("B", 32));
    EXPECT_TRUE(f.cache.EmCache("C", 32));
    EXPECT_EQ(f.cache.Quantidade(), 2);
}

TEST(CacheImagens, ChaveSemImagemFicaNegativaTresMinutos) {
    Fixture f;
    f.cache.setPedirAoConsultar(true);
    EXPECT_FALSE(f.cache.Garantir({"9"}, 64));
    EXPECT_TRUE(f.cache.ENegativa("9"));
    EXPECT_FALSE(f.cache.Garantir({"9"}, 64));
    EXPECT_EQ(f.lotes.size(), 1u); // skipped, not asked again
    f.cache.ImagemDe("9", 64);
    EXPECT_EQ(f.cache.FilaPendente(), 0); // Pedir refuses it too
    f.agora += TCacheImagensC::ValidadeNegativaMs - 1;
    EXPECT_TRUE(f.cache.ENegativa("9"));
    f.agora += 1;
    EXPECT_FALSE(f.cache.ENegativa("9"));
    f.agora -= 10;
    f.cache.Invalidar("9");
    EXPECT_FALSE(f.cache.ENegativa("9"));
    f.cache.Garantir({"9"}, 64);
    EXPECT_EQ(f.lotes.size(), 2u);
}

TEST(CacheImagens, GarantirLimitaOLoteOuEnfileiraEServeQuatroPorPedaco) {
    QStringList trinta;
    for (int i = 1; i <= 30; ++i)
        trinta << QString::number(i);
    {
        Fixture f;
        f.cache.Garantir(trinta, 64);
        ASSERT_EQ(f.lotes.size(), 1u);
        EXPECT_EQ(f.lotes[0], trinta.mid(0, 24));
    }
    Fixture f;
    f.cache.setCarregarEmPedacos(true);
    int avisos = 0, chegaram = 0;
    f.cache.Assinar(&avisos, [&](QObject*) { ++avisos; });
    f.cache.OnImagensChegaram = [&](QObject*) { ++chegaram; };
    EXPECT_FALSE(f.cache.Garantir(trinta, 64));
    EXPECT_TRUE(f.lotes.empty());
    EXPECT_EQ(f.cache.FilaPendente(), 30);
    int ticks = 0;
    while (f.cache.FilaPendente() > 0 && ticks < 20) {
        f.cache.ProcessarPedaco();
        ++ticks;
    }
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(f.lotes.front(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(f.lotes.back(), (QStringList{"29", "30"}));
    EXPECT_EQ(avisos, 8);
    EXPECT_EQ(chegaram, 8);
    EXPECT_FALSE(f.cache.TimerAtivo());
}

TEST(CacheImagens, PedacoServeSoOsPedidosDoLadoDoPrimeiro) {
    Fixture f;
    f.cache.setPedirAoConsultar(true);
    f.cache.ImagemDe("a", 64);
    f.cache.ImagemDe("b", 64);
    f.cache.ImagemDe("c", 128);
    f.cache.ImagemDe("d", 64);
    f.cache.ImagemDe("0", 64); // the key "0" is never asked
    f.cache.ImagemDe("a", 64); // already queued
    EXPECT_EQ(f.cache.FilaPendente(), 4);
    f.cache.ProcessarPedaco();
    ASSERT_EQ(f.lotes.size(), 1u);
    EXPECT_EQ(f.lotes[0], (QStringList{"a", "b", "d"}));
    f.cache.ProcessarPedaco();
    EXPECT_EQ(f.lotes[1], QStringList{"c"});
}

TEST(CacheImagens, TimerServeAFilaSozinho) {
    Fixture f;
    f.comFotos({"x"});
    f.cache.setPedirAoConsultar(true);
    f.cache.setIntervaloPedacoMs(0);
    f.cache.ImagemDe("x", 32);
    EXPECT_EQ(f.cache.IntervaloTimer(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.cache.EmCache("x", 32); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.cache.TimerAtivo(); }, 2000));
}

TEST(CacheImagens, BlobAcimaDoLimiteERecusadoEViraNegativo) {
    Fixture f;
    f.fotos["g"] = pngDe(10, 10) + QByteArray(2 * 1024 * 1024, '\0'); // 2 MiB
    f.fotos["lixo"] = QByteArray("nao e imagem");
    EXPECT_FALSE(f.cache.Garantir({"g", "lixo"}, 64));
    EXPECT_TRUE(f.cache.ENegativa("g"));
    EXPECT_TRUE(f.cache.ENegativa("lixo"));
    f.cache.setTamanhoMaximoKB(0);
    f.cache.Invalidar("g");
    EXPECT_TRUE(f.cache.Garantir({"g"}, 64)); // no limit now; trailing bytes are ignored
}

TEST(CacheImagens, CacheCheioNaoEnfileiraMasGarantirAindaCarregaEDespeja) {
    Fixture f;
    f.comFotos({"A", "B", "N"});
    f.cache.setCapacidade(2);
    f.cache.setPedirAoConsultar(true);
    f.cache.Garantir({"A", "B"}, 32);
    EXPECT_EQ(f.cache.Quantidade(), 2);
    f.cache.ImagemDe("B", 32);
    EXPECT_EQ(f.cache.ImagemDe("N", 32), nullptr);
    EXPECT_EQ(f.cache.FilaPendente(), 0);
    EXPECT_TRUE(f.cache.Garantir({"N"}, 32));
    EXPECT_FALSE(f.cache.EmCache("A", 32));
    EXPECT_TRUE(f.cache.EmCache("N", 32));
}

TEST(CacheImagens, SegundaAssinaturaDoMesmoDonoSubstituiAPrimeira) {
    Fixture f;
    f.cache.setPedirAoConsultar(true);
    int primeira = 0, segunda = 0;
    int dono;
    f.cache.Assinar(&dono, [&](QObject*) { ++primeira; });
    f.cache.Assinar(&dono, [&](QObject*) { ++segunda; });
    f.cache.ImagemDe("k", 10);
    f.cache.ProcessarPedaco();
    EXPECT_EQ(primeira, 0);
    EXPECT_EQ(segunda, 1);
    f.cache.Desassinar(&dono);
    f.cache.Invalidar("k");
    f.cache.ImagemDe("k", 10);
    f.cache.ProcessarPedaco();
    EXPECT_EQ(segunda, 1);
}

TEST(CacheImagens, ReceberDeNovoSubstituiEEsqueceAsCopiasDeDesenho) {
    Fixture f;
    f.comFotos({"p"}, 40);
    f.cache.Garantir({"p"}, 40);
    const TPngImage* antiga = f.cache.ImagemDe("p", 40);
    ASSERT_NE(antiga, nullptr);
    const int derivadosAntes = QuantidadeDerivadosPng();
    PngDerivado(antiga, {TOpcaoImagemC::oiEsmaecer});
    EXPECT_EQ(QuantidadeDerivadosPng(), derivadosAntes + 1);
    // A batch for another key also hands in "p" at the same side.
    f.cache.OnCarregarLote = [&](TCacheImagensC*, const QStringList&, TDestinoImagensC& d) {
        d.Definir("p", pngDe(40, 40, Qt::blue));
    };
    f.cache.Garantir({"q"}, 40);
    EXPECT_EQ(f.cache.Quantidade(), 1);
    EXPECT_EQ(QuantidadeDerivadosPng(), derivadosAntes);
    EXPECT_EQ(qBlue(f.cache.ImagemDe("p", 40)->imagem().pixel(5, 5)), 255);
    EXPECT_TRUE(f.cache.ENegativa("q"));
}

TEST(CacheImagens, ExcecaoDoCarregadorPropagaSemMarcarNegativa) {
    Fixture f;
    f.cache.OnCarregarLote = [](TCacheImagensC*, const QStringList&, TDestinoImagensC&) {
        throw std::runtime_error("falhou");
    };
    EXPECT_THROW(f.cache.Garantir({"z"}, 10), std::runtime_error);
    EXPECT_FALSE(f.cache.ENegativa("z"));
    // The batch flag was reset: another batch runs.
    f.cache.OnCarregarLote = [](TCacheImagensC*, const QStringList&, TDestinoImagensC&) {};
    f.cache.Garantir({"z"}, 10);
    EXPECT_TRUE(f.cache.ENegativa("z"));
}

TEST(CacheImagens, SemCarregadorOuEmDesignNadaAcontece) {
    TCacheImagensC c;
    c.setPedirAoConsultar(true);
    EXPECT_FALSE(c.Garantir({"1"}, 10));
    c.ImagemDe("1", 10);
    EXPECT_EQ(c.FilaPendente(), 0);
    Fixture f;
    f.cache.setModoDesign(true);
    EXPECT_FALSE(f.cache.Garantir({"1"}, 10));
    EXPECT_TRUE(f.lotes.empty());
}

TEST(CacheImagens, CarregadorPorChaveQuandoNaoHaDeLote) {
    TCacheImagensC c;
    QStringList pedidas;
    c.OnCarregarImagem = [&](TCacheImagensC*, const QString& k, int lado, TDestinoImagensC& d) {
        pedidas << k;
        d.Definir(k, pngDe(lado, lado));
    };
    EXPECT_TRUE(c.Garantir({"1", "2"}, 16));
    EXPECT_EQ(pedidas, (QStringList{"1", "2"}));
    EXPECT_EQ(c.Quantidade(), 2);
}

TEST(CacheImagens, NotificacaoMarcaOCensoQuandoAtivo) {
    Fixture f;
    f.cache.setPedirAoConsultar(true);
    TCensoMensagensC::Iniciar();
    f.cache.ImagemDe("m", 8);
    f.cache.ProcessarPedaco();
    EXPECT_EQ(TCensoMensagensC::Marcas("TCacheImagensC.NotificarAssinantes"), 1);
    TCensoMensagensC::Parar();
}
