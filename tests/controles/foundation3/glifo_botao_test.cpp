/*
 * Checks how a button's glyph settings choose an icon, size it, tell their host about changes and
 * end up in the content the button paints. The image comes from the glyph's own PNG or from a
 * shared icon list, addressed by index or by name, so several tests fill a list first and read the
 * result back through the glyph. Notices go through the handler given to the constructor and are
 * counted by a small recorder. The list keeps a subscription for the glyph, and that link is
 * followed through swapping and deletion. The last test compares pixels of real buttons.
 */
#include "controles/foundation/glifo_botao.h"

#include "controles/foundation/digitar_texto_touch.h"
#include "controles/foundation/lista_icones.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

QImage cheia(int w, int h, QColor cor) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(cor);
    return img;
}

// "Salvar" 64 x 64 and "Abrir" 32 x 32.
void encher(TListaIconesC& lista) {
    // The order of the two additions fixes the indices the cases rely on: "Salvar" is 0 and
    // "Abrir" is 1.
    auto* s = lista.Itens().Add();
    s->setNome("Salvar");
    s->Imagem()->definir(cheia(64, 64, Qt::red));
    auto* a = lista.Itens().Add();
    a->setNome("Abrir");
    a->Imagem()->definir(cheia(32, 32, Qt::blue));
}

struct Contador {
    int avisos = 0;
    QObject* ultimo = nullptr;
    // The returned handler captures this, so the recorder must outlive the glyph that holds it.
    // The tests declare it before the glyph for that reason.
    std::function<void(QObject*)> handler() {
        return [this](QObject* s) {
            ++avisos;
            ultimo = s;
        };
    }
};

} // namespace

TEST(GlifoBotao, IconeEfetivoPorPngNomeOuIndice) {
    TListaIconesC lista;
    encher(lista);
    struct Caso {
        const char* descricao;
        bool pngProprio;
        bool comLista;
        int indice;
        const char* nome;
        int indiceEsperado;
        int larguraEsperada; // 0: nil
    };
    // A name that is set decides alone: "abrir" with index 0 gives 1, whatever the case of its
    // letters, and an unknown name gives -1 with no return to the index. An index is reported as
    // it was set, so 9 stays 9 although it has no image.
    for (auto c : {
             Caso{"png proprio vence a lista", true, true, 0, "", 0, 8},
             Caso{"indice na lista", false, true, 1, "", 1, 24},
             Caso{"nome vence o indice", false, true, 0, "abrir", 1, 24},
             Caso{"nome sem icone", false, true, 0, "Nada", -1, 0},
             Caso{"nome sem lista", false, false, 0, "Abrir", -1, 0},
             Caso{"indice sem lista", false, false, 0, "", 0, 0},
             Caso{"indice fora da lista", false, true, 9, "", 9, 0},
         }) {
        TGlifoBotaoC g(nullptr, nullptr);
        if (c.pngProprio) {
            // This PNG dies at the end of the block, so the width read further down must come from
            // a copy held by the glyph.
            TPngImage png(cheia(8, 8, Qt::green));
            g.setPng(&png);
        }
        if (c.comLista)
            g.setListaIcones(&lista);
        // The index goes in before the name because setting an index clears the name.
        g.setIndiceIcone(c.indice);
        g.setNomeIcone(c.nome);
        EXPECT_EQ(g.IndiceEfetivo(), c.indiceEsperado) << c.descricao;
        // Neither list icon is 24 wide, so a width of 24 shows a reduction, while the own PNG
        // comes back at its natural 8.
        const TPngImage* p = g.PngEfetivo(24);
        if (c.larguraEsperada == 0) {
            EXPECT_EQ(p, nullptr) << c.descricao;
        } else {
            ASSERT_NE(p, nullptr) << c.descricao;
            EXPECT_EQ(p->largura(), c.larguraEsperada) << c.descricao;
        }
    }
}

TEST(GlifoBotao, LadoDoIconePelaAlturaDoBotao) {
    struct Caso {
        int altura, recuo, tamanho, lado;
    };
    // A positive size overrides the height: 20 on a 30-high button gives 20. Zero and negative
    // sizes both leave the choice to the height, hence 16 for 0 and for -5.
    for (auto c : {Caso{30, 2, 0, 16}, Caso{20, 2, 0, 12}, Caso{50, 0, 0, 40}, Caso{30, 2, 20, 20},
                   Caso{30, 2, -5, 16}}) {
        TGlifoBotaoC g(nullptr, nullptr);
        g.setTamanhoIcone(c.tamanho);
        EXPECT_EQ(g.LadoParaAltura(c.altura, c.recuo), c.lado)
            << c.altura << "/" << c.recuo << "/" << c.tamanho;
    }
}

TEST(GlifoBotao, SettersAvisamSoQuandoMudamEIndiceLimpaONome) {
    QWidget host;
    Contador cont;
    TGlifoBotaoC g(&host, cont.handler());
    g.setLayout(blGlyphTop);
    g.setLayout(blGlyphTop);
    g.setEscalaIcone(1.5);
    g.setEscalaIcone(1.5);
    g.setCorIcone(clRed);
    // Five calls but three changes: the repeated layout and scale are silent.
    EXPECT_EQ(cont.avisos, 3);
    EXPECT_EQ(cont.ultimo, &host);
    EXPECT_TRUE(g.EscalaArmazenavel());

    g.setIndiceIcone(-1); // equal, no name: nothing
    EXPECT_EQ(cont.avisos, 3);
    g.setNomeIcone("Salvar");
    EXPECT_EQ(cont.avisos, 4);
    // The name decides the icon while it is set, so the index is not worth storing.
    EXPECT_FALSE(g.IndiceArmazenavel());
    // Setting the current index while a name is set clears the name and still notifies.
    g.setIndiceIcone(-1);
    EXPECT_EQ(g.NomeIcone(), "");
    EXPECT_EQ(cont.avisos, 5);
    // While the host loads its settings the name stays.
    g.setNomeIcone("Abrir");
    // Without this mode an index loaded after the name would erase it.
    g.setCarregando(true);
    g.setIndiceIcone(2);
    EXPECT_EQ(g.NomeIcone(), "Abrir");
    EXPECT_EQ(g.IndiceIcone(), 2);

    // A change made to the own PNG in place notifies too.
    const int antes = cont.avisos;
    g.Png()->definir(cheia(4, 4, Qt::red));
    EXPECT_EQ(cont.avisos, antes + 1);
}

TEST(GlifoBotao, EscalarSoMedidasPositivasEAplicarNoConteudo) {
    TGlifoBotaoC g(nullptr, nullptr);
    g.setTamanhoIcone(20);
    g.setEspacamento(6);
    // The factor is 3/2, so 20 becomes 30 and 6 becomes 9. The default margin of -1 is not a
    // measure to scale and must stay as it is.
    g.Escalar(3, 2);
    EXPECT_EQ(g.TamanhoIcone(), 30);
    EXPECT_EQ(g.Espacamento(), 9);
    EXPECT_EQ(g.Margem(), -1);

    TListaIconesC lista;
    encher(lista);
    TGlifoBotaoC h(nullptr, nullptr);
    h.setListaIcones(&lista);
    h.setNomeIcone("Salvar");
    h.setIcone(icCheck);
    h.setLayout(blGlyphRight);
    h.setMargem(4);
    h.setFundoIcone(clBlue);
    h.setOpcoesPngDesabilitado({TOpcaoImagemC::oiTonsDeCinza});
    TConteudoBotaoC c;
    h.AplicarEm(c, 30, 2);
    EXPECT_EQ(c.Icone, icCheck);
    EXPECT_EQ(c.Layout, blGlyphRight);
    EXPECT_EQ(c.Margem, 4);
    EXPECT_EQ(c.FundoIcone, clBlue);
    EXPECT_EQ(c.OpcoesPngDesabilitado, TOpcoesImagemC{TOpcaoImagemC::oiTonsDeCinza});
    ASSERT_NE(c.Png, nullptr);
    EXPECT_EQ(c.Png->largura(), 16); // the list's reduction for a 30-high button
}

TEST(GlifoBotao, ListaTrocadaOuLiberadaNaoDeixaAssinatura) {
    Contador cont;
    TGlifoBotaoC g(nullptr, cont.handler());
    auto* lista = new TListaIconesC;
    // Declared after the glyph, so it is destroyed first and the glyph once more outlives its
    // list.
    TListaIconesC outra;
    g.setListaIcones(lista);
    EXPECT_EQ(cont.avisos, 1);
    g.setListaIcones(lista); // same list: nothing
    EXPECT_EQ(cont.avisos, 1);
    EXPECT_EQ(lista->QuantidadeAssinantes(), 1);
    encher(*lista); // list changes reach the host
    EXPECT_GT(cont.avisos, 1);

    g.setListaIcones(&outra);
    EXPECT_EQ(lista->QuantidadeAssinantes(), 0);
    EXPECT_EQ(outra.QuantidadeAssinantes(), 1);
    g.setListaIcones(lista);
    EXPECT_EQ(outra.QuantidadeAssinantes(), 0);

    const int antes = cont.avisos;
    delete lista;
    EXPECT_EQ(g.ListaIcones(), nullptr);
    EXPECT_EQ(cont.avisos, antes); // forgotten without a notice
    EXPECT_EQ(g.PngEfetivo(16), nullptr);
    g.setListaIcones(&outra);
    EXPECT_EQ(outra.QuantidadeAssinantes(), 1);
}

TEST(GlifoBotao, BotaoDesabilitadoMostraONovoPngNoVisualDesabilitado) {
    // Samples the centre of the icon's rectangle as the layout computes it for this button. Widget
    // and image coordinates agree only at a device pixel ratio of 1.
    auto pixelDoIcone = [](TBotaoToqueC& b) {
        const QImage img = b.grab().toImage();
        const TLayoutBotaoC l = LayoutDoBotao(b.Conteudo(), b.rect());
        return img.pixel(l.Icone.center());
    };
    TBotaoToqueC b;
    b.resize(140, 40);
    b.setTexto("Salvar");
    TPngImage vermelho(cheia(16, 16, Qt::red));
    b.Glifo()->setPng(&vermelho);
    b.setEnabled(false);
    // Grabbing now makes the button paint the red icon disabled, so a picture kept from it would
    // show in the second grab.
    const QRgb antes = pixelDoIcone(b);

    TPngImage azul(cheia(16, 16, Qt::blue));
    b.Glifo()->setPng(&azul);
    const QRgb depois = pixelDoIcone(b);

    // The reference: a fresh disabled button with the blue PNG.
    TBotaoToqueC ref;
    ref.resize(140, 40);
    ref.setTexto("Salvar");
    ref.Glifo()->setPng(&azul);
    ref.setEnabled(false);
    EXPECT_NE(antes, depois);
    EXPECT_EQ(depois, pixelDoIcone(ref));
    // Disabled look: grey.
    EXPECT_NEAR(qRed(depois), qBlue(depois), 3);
    EXPECT_NEAR(qGreen(depois), qBlue(depois), 3);
}
