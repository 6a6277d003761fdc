/*
 * Covers the shared icon list: choosing an image for a requested side, keeping reductions, finding
 * icons by name, telling subscribers and loading from files. An item without a base image yields
 * nothing; with one, a filled variation of the exact side comes first, then the base itself where
 * no reduction applies, and otherwise a reduction made from the base and kept in the item. Changes
 * in an image or a variation travel up through the item to the list, which calls its subscribers
 * and then OnAlterou. Replacing the base also drops the reductions made from it.
 */
#include "controles/foundation/lista_icones.h"

#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto::controles;

namespace {

QImage cheia(int w, int h, QColor cor) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(cor);
    return img;
}

// A list with "Salvar": base 64 x 64 red, a hand-made 16 (blue) and a 32
// variation left empty.
struct ListaSalvar {
    TListaIconesC lista;
    // Both pointers refer to entries inside the list above, so they are valid only as long as the
    // list and those entries exist.
    TItemIconeC* item;
    TVariacaoIconeC* v16;
    ListaSalvar() {
        item = lista.Itens().Add();
        item->setNome("Salvar");
        item->Imagem()->definir(cheia(64, 64, Qt::red));
        v16 = item->Variacoes().Add();
        // No side is set here; the variation answers to 16 through its image alone.
        v16->Imagem()->definir(cheia(16, 16, Qt::blue));
        TVariacaoIconeC* v32 = item->Variacoes().Add();
        // A side without an image must not count as a match, so a request for 32 still gets a
        // reduction.
        v32->setLado(32);
    }
};

// Registers the order in which handlers ran.
struct Ouvinte {
    QString nome;
    // Shared by the listeners of a test, so that the order between them can be seen.
    QStringList* ordem;
    void Avisar(QObject*) { ordem->append(nome); }
};

} // namespace

TEST(ListaIcones, ImagemParaCadaLadoEscolheVariacaoExataBaseOuReducao) {
    ListaSalvar l;
    const TPngImage* base = l.item->Imagem();
    enum Fonte { Base, Variacao16, Gerada };
    struct Caso {
        int lado;
        Fonte fonte;
    };
    // Zero and negative sides ask for no particular size and give the base. So does 128, because a
    // 64-wide base is never enlarged here.
    for (auto c : {Caso{16, Variacao16}, Caso{64, Base}, Caso{0, Base}, Caso{-3, Base},
                   Caso{128, Base}, Caso{24, Gerada}, Caso{17, Gerada}, Caso{32, Gerada}}) {
        const TPngImage* r = l.lista.ImagemPara(0, c.lado);
        ASSERT_NE(r, nullptr) << c.lado;
        switch (c.fonte) {
        case Base:
            EXPECT_EQ(r, base) << c.lado;
            break;
        case Variacao16:
            EXPECT_EQ(r, l.v16->Imagem()) << c.lado;
            break;
        case Gerada:
            EXPECT_NE(r, base) << c.lado;
            EXPECT_EQ(r->largura(), c.lado) << c.lado;
            EXPECT_EQ(r->altura(), c.lado) << c.lado;
            // Reduced from the base (red), never from a variation.
            EXPECT_EQ(qRed(r->imagem().pixel(c.lado / 2, c.lado / 2)), 255) << c.lado;
            EXPECT_EQ(qBlue(r->imagem().pixel(c.lado / 2, c.lado / 2)), 0) << c.lado;
            break;
        }
    }
    // Generated once and kept.
    EXPECT_EQ(l.lista.ImagemPara(0, 24), l.lista.ImagemPara("salvar", 24));
    // The three are 24, 17 and 32. Asking for 24 again, by index and by name, added none.
    EXPECT_EQ(l.item->QuantidadeGeradas(), 3);
    // An icon without a base gives nothing, whatever its variations.
    TItemIconeC* vazio = l.lista.Itens().Add();
    vazio->Variacoes().Add()->Imagem()->definir(cheia(16, 16, Qt::green));
    EXPECT_EQ(vazio->ImagemPara(16), nullptr);
    EXPECT_EQ(vazio->ImagemPara(0), nullptr);
}

TEST(ListaIcones, TrocarABaseDescartaAsReducoesEAvisa) {
    ListaSalvar l;
    int avisos = 0;
    l.lista.OnAlterou = [&](QObject* s) {
        EXPECT_EQ(s, &l.lista);
        ++avisos;
    };
    // Fetched only to fill the cache. The change of base drops this reduction, so the pointer must
    // not be read afterwards.
    const TPngImage* r24 = l.lista.ImagemPara(0, 24);
    ASSERT_TRUE(l.item->TemGerada(24));
    // A change made to the base in place.
    l.item->Imagem()->definir(cheia(48, 48, Qt::green));
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(l.item->QuantidadeGeradas(), 0);
    const TPngImage* novo = l.lista.ImagemPara(0, 24);
    ASSERT_NE(novo, nullptr);
    // Green at the centre proves that the new image was made from the new base and not kept from
    // the red one.
    EXPECT_EQ(qGreen(novo->imagem().pixel(12, 12)), 255);
    (void)r24;
    // Through the setter too.
    TPngImage outra(cheia(40, 40, Qt::yellow));
    l.item->setImagem(&outra);
    EXPECT_EQ(avisos, 2);
    EXPECT_FALSE(l.item->TemGerada(24));
    EXPECT_EQ(l.lista.Imagem(0)->largura(), 40);
}

TEST(ListaIcones, BuscaPorNomeIgnoraCaixaEOPrimeiroVence) {
    TListaIconesC lista;
    // The third name differs from the first only in case, so a search by name stops at 0 and the
    // last icon is reachable only by its index.
    for (const char* nome : {"Salvar", "Abrir", "salvar"}) {
        auto* i = lista.Itens().Add();
        i->setNome(nome);
        i->Imagem()->definir(cheia(16, 16, Qt::black));
    }
    struct Caso {
        const char* nome;
        int indice;
    };
    for (auto c :
         {Caso{"SALVAR", 0}, Caso{"salvar", 0}, Caso{"abrir", 1}, Caso{"Fechar", -1}, Caso{"", -1}})
        EXPECT_EQ(lista.IndiceDe(c.nome), c.indice) << c.nome;
    EXPECT_EQ(lista.Quantidade(), 3);
    EXPECT_EQ(lista.Item(3), nullptr);
    EXPECT_EQ(lista.Item(-1), nullptr);
    EXPECT_EQ(lista.ImagemPara("Fechar", 16), nullptr);
    EXPECT_EQ(lista.ImagemPara(7, 16), nullptr);
    EXPECT_EQ(lista.Imagem("ABRIR"), lista.Item(1)->Imagem());
    // Starts with an entry to show that the names replace the old content instead of being
    // appended.
    QStringList nomes{"velho"};
    lista.NomesEm(nomes);
    EXPECT_EQ(nomes, (QStringList{"Salvar", "Abrir", "salvar"}));
}

TEST(ListaIcones, PreGerarTudoUsaSoOsTamanhosLegiveisEPositivos) {
    ListaSalvar l;
    EXPECT_FALSE(l.lista.TamanhosPadraoArmazenavel());
    l.lista.setTamanhosPadrao(" 16; abc ;0; 32 ");
    EXPECT_TRUE(l.lista.TamanhosPadraoArmazenavel());
    // Blanks are trimmed, and the unreadable "abc" and the 0 are dropped, which leaves 16 and 32.
    EXPECT_EQ(l.lista.LadosPadrao(), (QVector<int>{16, 32}));
    l.lista.PreGerarTudo();
    // 16 is hand-made; only 32 needed a reduction.
    EXPECT_EQ(l.item->QuantidadeGeradas(), 1);
    EXPECT_TRUE(l.item->TemGerada(32));
    EXPECT_FALSE(l.item->TemGerada(24));
    ListaSalvar nada;
    // With no usable size in the text, nothing is generated.
    nada.lista.setTamanhosPadrao("x;0;-4");
    nada.lista.PreGerarTudo();
    EXPECT_EQ(nada.item->QuantidadeGeradas(), 0);
}

TEST(ListaIcones, AssinantesDoUltimoAoPrimeiroDepoisOnAlterou) {
    TListaIconesC lista;
    QStringList ordem;
    Ouvinte a{"A", &ordem}, b{"B", &ordem};
    lista.Assinar(TEventoAvisoC::De(&a, &Ouvinte::Avisar));
    lista.Assinar(TEventoAvisoC::De(&b, &Ouvinte::Avisar));
    // Events compare equal when object and method are the same, so a freshly built one is
    // recognised as a duplicate here and can be used to unsubscribe further down.
    lista.Assinar(TEventoAvisoC::De(&a, &Ouvinte::Avisar)); // already there
    lista.Assinar(TEventoAvisoC{});                         // unassigned
    EXPECT_EQ(lista.QuantidadeAssinantes(), 2);
    lista.OnAlterou = [&](QObject*) { ordem.append("OnAlterou"); };

    TItemIconeC* item = lista.Itens().Add();
    // The last subscriber is called first, and OnAlterou follows after all of them.
    EXPECT_EQ(ordem, (QStringList{"B", "A", "OnAlterou"}));
    ordem.clear();
    item->setNome("X");
    item->setNome("X"); // equal: no change
    EXPECT_EQ(ordem, (QStringList{"B", "A", "OnAlterou"}));

    lista.Desassinar(TEventoAvisoC::De(&a, &Ouvinte::Avisar));
    ordem.clear();
    // A change of a variation is a change of its item.
    TVariacaoIconeC* v = item->Variacoes().Add();
    // Adding the variation gave a notice of its own; clearing again leaves only the one from the
    // change of side.
    ordem.clear();
    v->setLado(24);
    EXPECT_EQ(ordem, (QStringList{"B", "OnAlterou"}));

    // Changes inside an update are announced once at its end.
    ordem.clear();
    lista.Itens().IniciarAtualizacao();
    item->setNome("Y");
    lista.Itens().Add();
    // Index 1 is the entry added just before, so item stays valid for the rest of the test.
    lista.Itens().Delete(1);
    EXPECT_TRUE(ordem.isEmpty());
    lista.Itens().TerminarAtualizacao();
    EXPECT_EQ(ordem, (QStringList{"B", "OnAlterou"}));
}

TEST(ListaIcones, CarregarDaPastaContaSoOsArquivosLidos) {
    mesalto::teste::PastaTemporaria pasta;
    ASSERT_TRUE(cheia(32, 32, Qt::red).save(pasta.arquivo("abrir.png")));
    ASSERT_TRUE(cheia(16, 16, Qt::blue).save(pasta.arquivo("fechar.png")));
    QImage bmp(20, 20, QImage::Format_RGB32);
    bmp.fill(QColor(255, 0, 255));
    // One pixel in another colour gives the check something that must stay opaque. The format has
    // no alpha, so any transparency comes from the loading.
    bmp.setPixel(10, 10, qRgb(0, 128, 0));
    ASSERT_TRUE(bmp.save(pasta.arquivo("mesa.bmp")));
    {
        // The inner scope closes the file, so its content is on disk before the folder is read.
        QFile ruim(pasta.arquivo("ruim.png"));
        ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
        ruim.write("isto nao e uma imagem");
    }
    {
        QFile txt(pasta.arquivo("leia.txt"));
        ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
        txt.write("x");
    }
    TListaIconesC lista;
    int avisos = 0;
    lista.OnAlterou = [&](QObject*) { ++avisos; };
    // The blank mask is skipped, and the text file matches neither of the others. The broken PNG
    // matches but cannot be read, so it is left out without an exception: two PNGs and one bitmap
    // make 3.
    EXPECT_EQ(lista.CarregarDaPasta(pasta.caminho(), "*.png; ;*.bmp"), 3);
    // The whole folder is announced as one change, not one per file.
    EXPECT_EQ(avisos, 1);
    QStringList nomes;
    lista.NomesEm(nomes);
    // Sorted so that the check does not depend on the order in which the files were read.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{"abrir", "fechar", "mesa"}));
    // The bitmap's key colour (magenta) became transparent.
    const TPngImage* mesa = lista.Imagem("mesa");
    ASSERT_NE(mesa, nullptr);
    EXPECT_EQ(qAlpha(mesa->imagem().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(mesa->imagem().pixel(10, 10)), 255);
    // A file matching two masks comes twice.
    TListaIconesC dupla;
    // "a*.png" finds abrir, and "*.png" finds abrir and fechar, hence 3. The trailing slash on the
    // folder makes no difference.
    EXPECT_EQ(dupla.CarregarDaPasta(pasta.caminho() + "/", "a*.png;*.png"), 3);

    // Single loads: a named item keeps its name; a bad file raises.
    TListaIconesC uma;
    TItemIconeC* item = uma.Itens().Add();
    item->setNome("Abrir pasta");
    item->CarregarDeArquivo(pasta.arquivo("abrir.png"));
    EXPECT_EQ(item->Nome(), "Abrir pasta");
    EXPECT_EQ(item->Imagem()->largura(), 32);
    EXPECT_THROW(item->CarregarDeArquivo(pasta.arquivo("ruim.png")), std::exception);
    // The failed load leaves the former image in place.
    EXPECT_EQ(item->Imagem()->largura(), 32);
    TVariacaoIconeC* v = item->Variacoes().Add();
    v->CarregarDeArquivo(pasta.arquivo("fechar.png"));
    // The side was never set; it comes from the loaded image.
    EXPECT_EQ(v->Lado(), 16);
    EXPECT_EQ(item->ImagemPara(16), v->Imagem());
}

TEST(ListaIcones, VariacoesExplicitasENomesDeExibicao) {
    ListaSalvar l;
    l.item->GerarVariacoesExplicitas({16, 24, 0, -2});
    // 16 existed; only 24 was added (the empty 32 stays as it was).
    ASSERT_EQ(l.item->Variacoes().Count(), 3);
    TVariacaoIconeC* v24 = l.item->Variacoes().Items(2);
    EXPECT_EQ(v24->Lado(), 24);
    EXPECT_EQ(v24->Imagem()->largura(), 24);
    EXPECT_EQ(l.item->ImagemPara(24), v24->Imagem());
    // An explicit variation is an entry of the item and does not count as a kept reduction.
    EXPECT_EQ(l.item->QuantidadeGeradas(), 0);

    // The number after the plus sign counts the variations, including the empty 32.
    EXPECT_EQ(l.item->NomeExibicao(), "Salvar  (64x64)  +3");
    EXPECT_EQ(v24->NomeExibicao(), "24px  (24x24)");
    EXPECT_EQ(l.item->Variacoes().Items(1)->NomeExibicao(), "32px  (vazio)");
    TItemIconeC* semNome = l.lista.Itens().Add();
    // An item without a name shows its index in the list, here 1 because "Salvar" is 0.
    EXPECT_EQ(semNome->NomeExibicao(), "Ícone 1  (vazio)");
    semNome->Variacoes().Add();
    EXPECT_EQ(semNome->NomeExibicao(), "Ícone 1  (vazio)  +1");

    // Assign copies name, image and variations.
    TItemIconeC* copia = l.lista.Itens().Add();
    copia->Assign(*l.item);
    EXPECT_EQ(copia->NomeExibicao(), "Salvar  (64x64)  +3");
    // Different pointers show that the copy has its own images, so editing one item leaves the
    // other alone.
    EXPECT_NE(copia->Variacoes().Items(0)->Imagem(), l.v16->Imagem());
    EXPECT_TRUE(l.lista.ItensArmazenaveis());
}
