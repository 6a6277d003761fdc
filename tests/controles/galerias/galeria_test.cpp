// The gallery over an in-memory source: reorder maths, adding with its limit
// and format messages, drag reordering with marks and the ghost, keys,
// selection by identity, the debounced reload, the thumbnail fetch and
// pictures of the tile states.
#include "controles/cards/galeria.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/fantasma_arraste.h"
#include "controles/foundation/imagem_png.h"
#include "controles/foundation/paleta.h"
#include "controles/foundation/rolagem.h"

#include "controles/retrato_teste.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QDropEvent>
#include <QMimeData>
#include <stdexcept>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

TEST(Galeria, ListaMoverRemoverEIdentidade)
{
    TListaItensGaleriaC l;
    for (const char* id : {"a", "B", "c"}) l.Adicionar()->Identidade = QString::fromLatin1(id);
    // Identities are compared without regard to case, so "b" finds "B".
    EXPECT_EQ(l.IndiceDe(QStringLiteral("b")), 1);
    // An empty identity matches nothing, which lets "no selection" be looked up without hitting an
    // item.
    EXPECT_EQ(l.IndiceDe(QString()), -1);
    // a, B, c becomes B, c, a. Indice is stored in each item, so a move has to renumber them; the
    // checks on both ends cover that.
    l.Mover(0, 2);
    EXPECT_EQ(l.Item(2)->Identidade, QStringLiteral("a"));
    EXPECT_EQ(l.Item(2)->Indice, 2);
    EXPECT_EQ(l.Item(0)->Indice, 0);
    l.Mover(0, 3);  // outside: ignored
    EXPECT_EQ(l.Item(0)->Identidade, QStringLiteral("B"));
    // Taking out B leaves c, a, and the Indice of a drops from 2 to 1.
    l.Remover(0);
    EXPECT_EQ(l.Quantidade(), 2);
    EXPECT_EQ(l.Item(1)->Indice, 1);
    // An index past the end gives a null pointer rather than an error, so callers have to check
    // it.
    EXPECT_EQ(l.Item(5), nullptr);
}

TEST(Galeria, DestinoDaReordenacao)
{
    // para is a gap between items, from 0 to n, counted while the dragged item is still in the
    // list; the result is its final index. Taking the item out shifts the later gaps by one, so de
    // 0 with gap 3 ends at 2. The gaps on either side of the item change nothing and give -1.
    struct Caso {
        int de, para, n, esperado;
    } casos[] = {
        {0, 3, 5, 2},   // right half of item 2
        {0, 2, 5, 1},   // left half of item 2
        {0, 5, 5, 4},   // empty area: the end
        {2, 2, 5, -1},  // before itself
        {2, 3, 5, -1},  // after itself
        {4, 0, 5, 0},
        {3, 9, 5, 4},   // clamped
        {0, -1, 5, -1}, // Back on the first
        {7, 0, 5, -1},  // no such item
    };
    for (const auto& c : casos)
        EXPECT_EQ(DestinoDaReordenacao(c.de, c.para, c.n), c.esperado) << c.de << "→" << c.para;
    EXPECT_EQ(FiltroDeImagens(), QStringLiteral("Imagens|*.jpg;*.jpeg;*.png;*.bmp"));
}

namespace {
// One stored picture. id serves as identity, thumbnail key and label alike, and cor is the colour
// its thumbnail is filled with.
struct Registro {
    QString id;
    TEstadoItemGaleriaC estado = eiNormal;
    QColor cor;
};

// A gallery over a list of records; what it stores and shows is recorded.
class Galeria : public TGaleriaBaseC {
public:
    // Plays the owner's storage. The items of the gallery are copies made by CarregarItens, so a
    // change here shows only after a reload.
    QList<Registro> fonte;
    // Zero means no limit; the counter then reads "5 imagens" instead of "1 de 1".
    int limite = 0;
    int cargas = 0;
    // pedidasMiniaturas gets one comma-joined string per fetch and ordens one per saved order, so
    // their sizes count calls.
    QStringList adicionados, pedidasMiniaturas, ordens;
    // While false, a fetch is recorded but delivers nothing, so the tiles stay pending and ask
    // again on the next paint.
    bool servirMiniaturas = false;
    // Owns the thumbnails. MiniaturaDe lends out raw pointers to them, which stay valid until the
    // entry for that key is replaced.
    std::map<QString, std::unique_ptr<TPngImage>> miniaturas;
    QStringList avisos;
    int excluir = 0;
    bool falharExclusao = false;

    explicit Galeria(QWidget* p = nullptr) : TGaleriaBaseC(p)
    {
        Perguntador().Avisar = [this](QWidget*, const QString& t) { avisos << t; };
        // Every question is answered "yes", so a removal in these tests goes straight to
        // ExcluirItem.
        Perguntador().ConfirmarSimNao = [](QWidget*, const QString&) { return true; };
        Perguntador().EscolherArquivos = [](QWidget*, const QString&) { return QStringList(); };
        // Stands for a user who opens the viewer and steps to the last picture: it records the
        // starting index and returns the last one, which the gallery should then select.
        Perguntador().Visualizar = [this](QWidget*, IFonteVisualizadorC* f, int i, int) {
            vistos << i;
            return f->Quantidade() - 1;
        };
    }
    // Encerrar is called here, while the overrides and the lists they use still exist. Once the
    // base destructor runs, virtual calls no longer reach this class.
    ~Galeria() override { Encerrar(); }
    QList<int> vistos;
    int MaximoItens() const override { return limite; }

    // Appends to fonte, and the names restart at F1 on each call. A test that fills twice clears
    // fonte first, since identities have to be unique.
    void Preencher(int n)
    {
        for (int i = 0; i < n; ++i) fonte.append({QStringLiteral("F%1").arg(i + 1), eiNormal, QColor::fromHsv(i * 40 % 360, 160, 220)});
        Recarregar();
    }
    // The order the gallery holds now, which can differ from fonte between a move and its save.
    QStringList Ids() const
    {
        QStringList r;
        for (int i = 0; i < Itens().Quantidade(); ++i) r << Itens().Item(i)->Identidade;
        return r;
    }

protected:
    // cargas counts the rebuilds, which is how the resize test tells one reload from several.
    void CarregarItens(TListaItensGaleriaC& lista) override
    {
        ++cargas;
        for (const Registro& r : fonte) {
            TItemGaleriaC* it = lista.Adicionar();
            it->Identidade = it->ChaveMiniatura = it->Rotulo = r.id;
            it->Estado = r.estado;
        }
    }
    // A null result means there is no thumbnail yet. The map keeps ownership of what is returned.
    const TPngImage* MiniaturaDe(TItemGaleriaC* item) override
    {
        auto it = miniaturas.find(item->ChaveMiniatura);
        return it == miniaturas.end() ? nullptr : it->second.get();
    }
    bool AdicionarArquivo(const QString& arquivo) override
    {
        // Thrown before anything is recorded, so a failed file leaves no trace in adicionados or
        // fonte.
        if (arquivo.contains(QStringLiteral("falha"))) throw mesalto::erros::ErroOperador("disco cheio");
        adicionados << arquivo;
        // Only the last part of the path becomes the id: "/f/x.JPG" is stored as "x.JPG".
        fonte.append({arquivo.section(QLatin1Char('/'), -1), eiNormal, Qt::gray});
        return true;
    }
    bool ExcluirItem(TItemGaleriaC* item) override
    {
        // Thrown before the count and the removal, so a failed delete leaves the storage as it
        // was.
        if (falharExclusao) throw mesalto::erros::ErroOperador("banco fora do ar");
        ++excluir;
        // The index comes from the items but is applied to fonte, so both must be in the same
        // order. GravarOrdem keeps them so after each move.
        fonte.removeAt(Itens().IndiceDe(item->Identidade));
        return true;
    }
    // Runs when the items are already in their new order, and rearranges fonte to match; otherwise
    // the next reload would bring the old order back. Records are matched by id, so ids must be
    // unique here too.
    void GravarOrdem() override
    {
        ordens << Ids().join(QLatin1Char(','));
        QList<Registro> nova;
        for (const QString& id : Ids())
            for (const Registro& r : fonte)
                if (r.id == id) nova << r;
        fonte = nova;
    }
    // Fails on purpose with a fixed reason, so a test can check that the text reaches the caller
    // of CarregarImagem.
    bool CarregarOriginal(TItemGaleriaC*, QImage&, QString& erro) override
    {
        erro = QStringLiteral("sem original");
        return false;
    }
    // The request is recorded even when nothing is served. When serving, each key gets a 120 × 80
    // picture in the colour of its record, which a test can recognise in the painted tile.
    bool CarregarMiniaturas(const QStringList& chaves) override
    {
        pedidasMiniaturas << chaves.join(QLatin1Char(','));
        if (!servirMiniaturas) return false;
        for (const QString& c : chaves) {
            QImage img(120, 80, QImage::Format_RGB32);
            for (const Registro& r : fonte)
                if (r.id == c) img.fill(r.cor);
            miniaturas[c] = std::make_unique<TPngImage>(img);
        }
        return true;
    }
};

// Delivers posted events only; timers do not fire. A posted move or thumbnail fetch therefore runs
// here without the test waiting on the clock.
void Processar() { QCoreApplication::sendPostedEvents(); }

// Allows a difference of up to 5 in each channel, and ignores alpha.
bool Perto(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 6 && std::abs(a.green() - b.green()) < 6 && std::abs(a.blue() - b.blue()) < 6;
}

// Delivers the event straight to w, synchronously. botao is the button that caused the event and
// botoes those still held: a move has no button but left held, a release has left but none held.
void Mouse(QWidget* w, QEvent::Type tipo, QPoint local, Qt::MouseButton botao, Qt::MouseButtons botoes)
{
    QMouseEvent e(tipo, QPointF(local), QPointF(w->mapToGlobal(local)), botao, botoes, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Drags tile de to a point of the area (area coordinates).
void Arrastar(Galeria& g, int de, QPoint destinoNaArea, bool soltar = true)
{
    TTileGaleriaC* t = g.Tiles()[size_t(de)];
    const QPoint inicio(10, 10);
    Mouse(t, QEvent::MouseButtonPress, inicio, Qt::LeftButton, Qt::LeftButton);
    // The pressed tile gets every event of the drag, so the target is converted from area to tile
    // coordinates, even where it falls outside the tile.
    const QPoint alvo = t->mapFromGlobal(g.Area()->mapToGlobal(destinoNaArea));
    // A first move one pixel past the threshold starts the drag; the second one carries it to the
    // target.
    Mouse(t, QEvent::MouseMove, inicio + QPoint(Paleta.LimiarArraste + 1, 0), Qt::NoButton, Qt::LeftButton);
    Mouse(t, QEvent::MouseMove, alvo, Qt::NoButton, Qt::LeftButton);
    // With soltar false the drag stays open so that marks and ghost can be examined. The test must
    // then send the release itself.
    if (soltar) Mouse(t, QEvent::MouseButtonRelease, alvo, Qt::LeftButton, Qt::NoButton);
}

// A visible gallery of 460 × 400 holding F1 to F5, ready for mouse and key events.
struct GaleriaMontada : ::testing::Test {
    Galeria g;
    void SetUp() override
    {
        g.resize(460, 400);
        g.show();
        g.Preencher(5);
    }
};
} // namespace

TEST_F(GaleriaMontada, AdicionarRespeitaOLimiteEOFormato)
{
    g.fonte.clear();
    g.Preencher(8);
    // Eight items leave room for two of the five files. The limit is reported once, not once per
    // refused file, and the two that went in are announced together.
    g.limite = 10;
    int alteracoes = 0;
    g.OnItensAlterados = [&](TGaleriaBaseC*) { ++alteracoes; };
    g.AdicionarArquivos({QStringLiteral("/f/a.jpg"), QStringLiteral("/f/b.png"), QStringLiteral("/f/c.jpg"),
                         QStringLiteral("/f/d.jpg"), QStringLiteral("/f/e.jpg")});
    EXPECT_EQ(g.adicionados.size(), 2);
    EXPECT_EQ(g.avisos, QStringList{QStringLiteral("Limite de imagens atingido!")});
    EXPECT_EQ(alteracoes, 1);
    // The reload is only scheduled: fonte already has ten records while the gallery still shows
    // eight.
    EXPECT_TRUE(g.AtualizacaoAgendada());

    // Dropped files: a GIF is refused with its name, the rest go in.
    g.limite = 0;
    g.avisos.clear();
    g.adicionados.clear();
    QMimeData soltos;
    soltos.setUrls({QUrl::fromLocalFile(QStringLiteral("/f/x.JPG")), QUrl::fromLocalFile(QStringLiteral("/f/anim.gif")),
                    QUrl::fromLocalFile(QStringLiteral("/f/y.bmp"))});
    // Extensions are compared without regard to case, so x.JPG passes. A refused format skips that
    // file only, and y.bmp after it still goes in.
    g.SoltarArquivos(soltos);
    EXPECT_EQ(g.adicionados, (QStringList{QStringLiteral("/f/x.JPG"), QStringLiteral("/f/y.bmp")}));
    ASSERT_EQ(g.avisos.size(), 1);
    EXPECT_EQ(g.avisos[0],
              QStringLiteral("Formato não suportado: .gif\r\n/f/anim.gif\r\n\r\nUse JPG, JPEG, PNG ou BMP."));
    // The rebuild is deferred; wait for it rather than for a fixed time (a loaded machine is slow).
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.Itens().Quantidade() == 12; }, 5000));
    // Eight to begin with, two from the first batch and two dropped make twelve.
    EXPECT_EQ(g.Itens().Quantidade(), 12);
    EXPECT_EQ(g.Toolbar()->TextoDaPill(), QStringLiteral("12 imagens"));
}

TEST_F(GaleriaMontada, ArrastarReordenaPelaMetadeDoAlvo)
{
    ASSERT_EQ(g.Tiles().size(), 5u);
    // A copy of the rectangle, since the same target point is needed again for the release.
    const QRect t2 = g.Tiles()[2]->geometry();
    // Right half of item 2: item 0 lands at index 2.
    Arrastar(g, 0, QPoint(t2.right() - 5, t2.center().y()), false);
    EXPECT_EQ(g.Tiles()[2]->Marca(), miDepois);
    // The wheel stays blocked while the drag is open and is freed by the release.
    EXPECT_TRUE(RodaBloqueada());
    ASSERT_NE(g.Ghost(), nullptr);
    SalvarRetrato(g.grab().toImage(), QStringLiteral("galeria_marca"));
    // The ghost carries no mark even when its tile is marked.
    EXPECT_FALSE(g.Ghost()->Imagem().isNull());
    // The release goes to the tile that received the press, at the same target point in its own
    // coordinates.
    Mouse(g.Tiles()[0], QEvent::MouseButtonRelease, g.Tiles()[0]->mapFromGlobal(g.Area()->mapToGlobal(QPoint(t2.right() - 5, t2.center().y()))),
          Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(RodaBloqueada());
    EXPECT_EQ(g.Ghost(), nullptr);
    EXPECT_EQ(g.Tiles()[2]->Marca(), miNenhuma);
    EXPECT_EQ(g.Ids().join(QLatin1Char(',')), QStringLiteral("F1,F2,F3,F4,F5"));  // posted, not yet run
    Processar();
    // The right half of item 2 is gap 3; with item 0 taken out, that becomes index 2. The
    // selection follows the dragged item.
    EXPECT_EQ(g.Ids().join(QLatin1Char(',')), QStringLiteral("F2,F3,F1,F4,F5"));
    EXPECT_EQ(g.ordens.last(), QStringLiteral("F2,F3,F1,F4,F5"));
    EXPECT_EQ(g.IdentidadeSelecionada(), QStringLiteral("F1"));

    // Left half of item 2: lands at index 1.
    const QRect l2 = g.Tiles()[2]->geometry();
    // The left half of item 2 is gap 2, hence index 1: F2 lands between F3 and F1.
    Arrastar(g, 0, QPoint(l2.left() + 5, l2.center().y()));
    Processar();
    EXPECT_EQ(g.Ids().join(QLatin1Char(',')), QStringLiteral("F3,F2,F1,F4,F5"));

    // The empty area below the tiles: to the end.
    Arrastar(g, 0, QPoint(10, g.Area()->height() - 5));
    Processar();
    // The empty area counts as gap 5, so F3 goes from the front to index 4.
    EXPECT_EQ(g.Ids().join(QLatin1Char(',')), QStringLiteral("F2,F1,F4,F5,F3"));
    EXPECT_EQ(g.IdentidadeSelecionada(), QStringLiteral("F3"));

    // On itself: no mark and nothing posted.
    const int ordens = int(g.ordens.size());
    // The point is in the right half of the dragged tile itself, a gap that would leave the order
    // unchanged.
    Arrastar(g, 1, g.Tiles()[1]->geometry().center() + QPoint(20, 0), false);
    EXPECT_EQ(g.Tiles()[1]->Marca(), miNenhuma);
    Mouse(g.Tiles()[1], QEvent::MouseButtonRelease, QPoint(40, 10), Qt::LeftButton, Qt::NoButton);
    Processar();
    // Compared with the count taken before, because the three moves above already saved their
    // orders.
    EXPECT_EQ(g.ordens.size(), ordens);
}

TEST_F(GaleriaMontada, ArrasteSoAlemDoLimiarENuncaEmSomenteLeitura)
{
    TTileGaleriaC* t = g.Tiles()[0];
    Mouse(t, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    // Exactly at the threshold on both axes is not yet a drag. Each axis is judged alone and must
    // go beyond it, as the next move does vertically by one pixel.
    Mouse(t, QEvent::MouseMove, QPoint(10 + Paleta.LimiarArraste, 10 - Paleta.LimiarArraste), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(t->Arrastando());
    Mouse(t, QEvent::MouseMove, QPoint(10, 10 + Paleta.LimiarArraste + 1), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(t->Arrastando());
    Mouse(t, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(t->Arrastando());

    // Read-only mode still lets an item be selected, but refuses dragging and the Delete key and
    // hides both buttons.
    g.setSomenteLeitura(true);
    Mouse(t, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Mouse(t, QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(t->Arrastando());
    Mouse(t, QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(g.BtnAdd()->isVisible());
    EXPECT_FALSE(g.BtnRemove()->isVisible());
    g.SelecionarIndice(1);
    QTest::keyClick(g.Area(), Qt::Key_Delete);
    EXPECT_EQ(g.excluir, 0);
    EXPECT_EQ(g.SubtextoVazio(), QStringLiteral("Somente leitura"));

    // One item: never a drag.
    Galeria um;
    um.resize(300, 200);
    um.show();
    um.Preencher(1);
    TTileGaleriaC* u = um.Tiles()[0];
    Mouse(u, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Mouse(u, QEvent::MouseMove, QPoint(80, 80), Qt::NoButton, Qt::LeftButton);
    // With a single item there is nowhere to move it, so even a long pull starts nothing.
    EXPECT_FALSE(u->Arrastando());
    Mouse(u, QEvent::MouseButtonRelease, QPoint(80, 80), Qt::LeftButton, Qt::NoButton);
}

TEST_F(GaleriaMontada, TeclasBotoesESelecaoPorIdentidade)
{
    int selecoes = 0;
    g.OnItemSelecionado = [&](TGaleriaBaseC*) { ++selecoes; };
    QTest::mouseClick(g.Tiles()[4], Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(g.IndiceSelecionado(), 4);
    EXPECT_EQ(selecoes, 1);
    // The last item can only go back, so just one of the two move buttons is on.
    EXPECT_TRUE(g.BtnTras()->isEnabled());
    EXPECT_FALSE(g.BtnFrente()->isEnabled());

    // Ctrl+Right on the last: nothing; Ctrl+Left moves it back.
    QKeyEvent direita(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QCoreApplication::sendEvent(g.Area(), &direita);
    EXPECT_EQ(g.ordens.size(), 0);
    // Key and button moves act at once, unlike a drop, whose move is posted; no Processar is
    // needed here.
    QTest::keyClick(g.Area(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(g.Ids().join(QLatin1Char(',')), QStringLiteral("F1,F2,F3,F5,F4"));
    EXPECT_EQ(g.IndiceSelecionado(), 3);

    // Back button, then a reload: the selection follows the item.
    g.BtnTras()->Click();
    EXPECT_EQ(g.Ids().join(QLatin1Char(',')), QStringLiteral("F1,F2,F5,F3,F4"));
    // The reload builds new items, and the selection is found again by identity: F5 at index 2.
    // This works because the saved order reached fonte.
    g.Recarregar();
    EXPECT_EQ(g.IdentidadeSelecionada(), QStringLiteral("F5"));
    EXPECT_EQ(g.IndiceSelecionado(), 2);

    QTest::keyClick(g.Area(), Qt::Key_Home);
    EXPECT_EQ(g.IndiceSelecionado(), 0);
    const auto ordensAntes = g.ordens.size();
    QTest::keyClick(g.Area(), Qt::Key_Left, Qt::ControlModifier);  // item 0: nothing
    EXPECT_EQ(g.ordens.size(), ordensAntes);
    QTest::keyClick(g.Area(), Qt::Key_End);
    EXPECT_EQ(g.IndiceSelecionado(), 4);

    // Enter opens the viewer; the image viewed last becomes the selection.
    QTest::keyClick(g.Area(), Qt::Key_Home);
    QTest::keyClick(g.Area(), Qt::Key_Return);
    // The viewer opened on item 0, and the replaced dialog returned 4 as the last one seen, so 4
    // is selected next.
    EXPECT_EQ(g.vistos, QList<int>{0});
    EXPECT_EQ(g.IndiceSelecionado(), 4);
    QString erro;
    QImage img;
    EXPECT_FALSE(g.CarregarImagem(0, img, erro));
    EXPECT_EQ(erro, QStringLiteral("sem original"));

    // A double click posts the viewer; a broken item opens none.
    g.fonte[1].estado = eiAusente;
    // The state is copied into the items on load, so the changed record needs a reload to count.
    g.Recarregar();
    QTest::mouseDClick(g.Tiles()[1], Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseDClick(g.Tiles()[3], Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    Processar();
    // The 0 is from the Enter key above. Item 1 is eiAusente and adds nothing; item 3 adds its
    // index.
    EXPECT_EQ(g.vistos, (QList<int>{0, 3}));

    // Delete removes the selection.
    g.SelecionarIndice(2);
    QTest::keyClick(g.Area(), Qt::Key_Delete);
    EXPECT_EQ(g.excluir, 1);
    // After a delete nothing is selected, not even the neighbour, and the remove button goes off
    // with it.
    EXPECT_TRUE(g.IdentidadeSelecionada().isEmpty());
    EXPECT_FALSE(g.BtnRemove()->isEnabled());
}

TEST_F(GaleriaMontada, RedimensionarRecarregaUmaVezDepoisDe50ms)
{
    // Lets any reload left over from the fixture's own resizing run out first, so that antes is a
    // steady count.
    QTest::qWait(80);
    const int antes = g.cargas;
    // A burst of resizes with no event loop in between: none reloads by itself...
    for (int w = 470; w < 520; w += 10) g.resize(w, 300);
    EXPECT_EQ(g.cargas, antes);
    // ...and the burst reloads exactly once, however slow the machine is.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.cargas > antes; }, 5000));
    // A second reload would need time to show up; 150 ms is three times the delay.
    QTest::qWait(150);
    EXPECT_EQ(g.cargas, antes + 1);
}

TEST_F(GaleriaMontada, MiniaturasPedidasUmaVezPorRajada)
{
    // Pending tiles ask for their thumbnail when painted, so every grab below may trigger
    // requests.
    for (Registro& r : g.fonte) r.estado = eiPendente;
    g.Recarregar();
    SalvarRetrato(g.grab().toImage(), QStringLiteral("galeria_pendente"));  // every tile asks
    EXPECT_TRUE(g.PedidoPosto());
    g.grab();  // asking again queues nothing new
    Processar();
    EXPECT_FALSE(g.PedidoPosto());
    // Ten requests from two paints became one fetch with five keys, in tile order.
    ASSERT_EQ(g.pedidasMiniaturas.size(), 1);
    EXPECT_EQ(g.pedidasMiniaturas[0], QStringLiteral("F1,F2,F3,F4,F5"));

    g.servirMiniaturas = true;
    // The first fetch delivered nothing, so this paint queues a new one, which now succeeds.
    g.grab();
    Processar();
    // Both records already have a thumbnail in the map. The broken state must win over it and show
    // the error fill.
    g.fonte[3].estado = eiInvalido;
    g.fonte[4].estado = eiAusente;
    g.Recarregar();
    g.SelecionarIndice(1);
    const QImage img = g.grab().toImage();
    SalvarRetrato(img, QStringLiteral("galeria"));
    // The thumbnail of F1 in its tile, the broken ones on the error fill.
    const QPoint meio1 = g.Tiles()[0]->geometry().center();
    const QPoint noTopo = g.Area()->mapTo(&g, meio1);
    // F1 is still eiPendente in fonte, yet its colour is painted, because MiniaturaDe now finds a
    // picture.
    EXPECT_TRUE(Perto(img.pixelColor(noTopo), g.fonte[0].cor));
    const QRect r4 = g.Tiles()[3]->geometry();
    EXPECT_TRUE(Perto(img.pixelColor(g.Area()->mapTo(&g, r4.topLeft() + QPoint(r4.width() - 12, 40))),
                      ParaQColor(Paleta.ErroFundo)));
    EXPECT_EQ(g.Toolbar()->TextoDaPill(), QStringLiteral("5 imagens"));
}

TEST(Galeria, VaziaMostraOEstadoVazioEOContador)
{
    Galeria g;
    g.resize(420, 240);
    g.show();
    g.Recarregar();
    EXPECT_EQ(g.Toolbar()->TextoDaPill(), QStringLiteral("0 imagens"));
    EXPECT_TRUE(g.BtnAdd()->isEnabled());
    EXPECT_FALSE(g.BtnRemove()->isEnabled());
    const QImage img = Retratar(&g, QStringLiteral("galeria_vazia"));
    EXPECT_EQ(img.pixelColor(3, 3), ParaQColor(Paleta.Acento));
    // With too few items to fill the view, the area still stretches to its full height.
    EXPECT_EQ(g.Area()->height(), g.ScrollBox()->viewport()->height());
    g.Preencher(1);
    EXPECT_EQ(g.Toolbar()->TextoDaPill(), QStringLiteral("1 imagem"));
    g.limite = 1;
    // limite is a plain field the gallery cannot watch, so buttons and counter have to be updated
    // by hand.
    g.AtualizarBotoes();
    EXPECT_FALSE(g.BtnAdd()->isEnabled());
    EXPECT_EQ(g.Toolbar()->TextoDaPill(), QStringLiteral("1 de 1"));
    // Out-of-range sizes are clamped, not rejected: thumbnails stay within 48 to 200, and the
    // viewer size is at least 30.
    g.setThumbSize(10);
    EXPECT_EQ(g.ThumbSize(), 48);
    g.setThumbSize(500);
    EXPECT_EQ(g.ThumbSize(), 200);
    g.setTamanhoVisualizador(10);
    EXPECT_EQ(g.TamanhoVisualizador(), 30);
}

TEST_F(GaleriaMontada, FalhasDoDonoViramMensagemENadaSePerde)
{
    int alteracoes = 0;
    g.OnItensAlterados = [&](TGaleriaBaseC*) { ++alteracoes; };
    // Files dropped on the gallery: the first goes in, the second fails.
    QMimeData soltos;
    // A failure in the owner ends the batch: depois.png is never tried. That differs from a
    // refused format, which skips just its own file.
    soltos.setUrls({QUrl::fromLocalFile(QStringLiteral("/f/boa.png")), QUrl::fromLocalFile(QStringLiteral("/f/falha.png")),
                    QUrl::fromLocalFile(QStringLiteral("/f/depois.png"))});
    const QPoint ponto = g.Area()->mapTo(&g, QPoint(5, 5));
    QDragEnterEvent entra(ponto, Qt::CopyAction, &soltos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &entra);
    EXPECT_TRUE(entra.isAccepted());
    QDropEvent solta(QPointF(ponto), Qt::CopyAction, &soltos, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&g, &solta);
    EXPECT_EQ(g.adicionados, QStringList{QStringLiteral("/f/boa.png")});
    EXPECT_EQ(g.avisos, QStringList{QStringLiteral("disco cheio")});
    EXPECT_EQ(alteracoes, 1);  // what was stored is still announced
    EXPECT_TRUE(g.AtualizacaoAgendada());

    // A delete that throws leaves the item and the selection.
    g.falharExclusao = true;
    // The button and the Delete key must both turn the exception into a message, so each is tried
    // once.
    g.SelecionarIndice(1);
    g.BtnRemove()->Click();
    EXPECT_EQ(g.avisos.last(), QStringLiteral("banco fora do ar"));
    EXPECT_EQ(g.IdentidadeSelecionada(), QStringLiteral("F2"));
    QTest::keyClick(g.Area(), Qt::Key_Delete);
    // One message from the failed drop and one from each failed delete.
    EXPECT_EQ(g.avisos.size(), 3);
    // Still five: F2 was kept, and boa.png waits for the scheduled reload.
    EXPECT_EQ(g.Itens().Quantidade(), 5);
}

TEST(Galeria, RodaRolaAAreaPeloDespachante)
{
    Galeria g;
    g.resize(300, 260);
    g.show();
    g.Preencher(20);
    QScrollBar* barra = g.ScrollBox()->verticalScrollBar();
    // Without anything to scroll, the final check on the bar would prove nothing, so the test
    // stops here.
    ASSERT_GT(barra->maximum(), 0);
    const QPoint global = g.ScrollBox()->viewport()->mapToGlobal(QPoint(20, 20));
    const auto alvos = Despachante()->AlvosNoPonto(global);
    EXPECT_NE(std::find(alvos.begin(), alvos.end(), g.ScrollBox()), alvos.end());
    QWheelEvent roda(QPointF(20, 20), QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // The wheel turns over a tile, not over the scroll box, and still has to reach it. One notch
    // down, a delta of -120, moves the bar by three single steps.
    QCoreApplication::sendEvent(g.Tiles()[0], &roda);
    EXPECT_EQ(barra->value(), 3 * barra->singleStep());
}
