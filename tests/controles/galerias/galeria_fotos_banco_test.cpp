// The photo gallery over real "produto" rows: tiles per positive id,
// thumbnails from "fotonobanco" through the image cache, the limit counter,
// adding reduced JPEGs, the delete question and full-size loads, a corrupt
// photo among them.
#include "controles/cards/galeria_fotos.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "plataforma/dados/consulta.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// Encodes a solid w × h picture to PNG in memory. QBuffer writes straight into bytes through the
// pointer, so bytes is filled once save returns. The known size and colour are what the tests
// later look for in thumbnails and full-size loads.
QByteArray Png(int w, int h, QColor cor)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Fixture tying one gallery to a query on the test database and to an image cache. The callbacks
// set in SetUp play the owner of the gallery: they run the SQL and leave traces (avisos,
// perguntas, ordem, recebido, lotes) that the tests read back.
class GaleriaSobreProdutos : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // The query orders by id, so insertion order becomes tile order: Pizza 0, Suco 1, Bolo 2.
        // The tests depend on these positions.
        Inserir(QStringLiteral("Pizza calabresa"), Png(300, 200, QColor(200, 60, 40)));
        Inserir(QStringLiteral("Suco de laranja"), Png(160, 240, QColor(240, 160, 20)));
        // Not empty and far below the size ceiling, so it passes the filter of the batch query and
        // fails only when it is decoded.
        Inserir(QStringLiteral("Bolo quebrado"), QByteArray("isto nao e uma imagem"));
        consulta = std::make_unique<dados::Consulta>(conn());
        // A row with id 0 and one with a NULL id must get no tile.
        consulta->SetSQL(QStringLiteral(
            "SELECT id, identificador FROM ("
            " SELECT codproduto AS id, descricao AS identificador FROM produto"
            " UNION ALL SELECT 0, 'Sem id' UNION ALL SELECT NULL, 'Nulo') x ORDER BY id NULLS FIRST"));
        consulta->Open();

        // Receives all the wanted keys at once and answers with one query: keys 1, 2 and 3 travel
        // as the text "1,2,3", which the SQL splits into an int array. A photo that is NULL, empty
        // or above 1048576 bytes returns no row, so its key gets no Definir. lotes counts calls,
        // not keys, which is how a test proves that loading was batched.
        cache.OnCarregarLote = [this](TCacheImagensC*, const QStringList& chaves, TDestinoImagensC& destino) {
            ++lotes;
            auto r = conn().executar(
                QStringLiteral("SELECT codproduto, fotonobanco FROM produto WHERE codproduto = "
                               "any(string_to_array(:cods, ',')::int[]) AND octet_length(fotonobanco) BETWEEN 1 AND :teto"),
                {{QStringLiteral("cods"), chaves.join(QLatin1Char(','))}, {QStringLiteral("teto"), 1048576}});
            for (int i = 0; i < r.linhas(); ++i)
                destino.Definir(r.valor(i, 0).toString(), r.valor(i, 1).toByteArray());
        };

        g.resize(520, 300);
        // The dialogs become recorders, so no test stops on a modal box. resposta is read at the
        // moment of the question, which lets a test change the answer halfway through.
        g.Perguntador().Avisar = [this](QWidget*, const QString& t) { avisos << t; };
        g.Perguntador().ConfirmarSimNao = [this](QWidget*, const QString& t) {
            perguntas << t;
            return resposta;
        };
        // ok is set to true only when at least one byte was written, and is left as it came when
        // the row does not exist. The corrupt photo therefore counts as loaded here; its failure
        // comes later, from decoding.
        g.OnCarregarOriginal = [this](TGaleriaFotosC*, int id, QIODevice* destino, bool& ok) {
            auto r = conn().executar(QStringLiteral("SELECT fotonobanco FROM produto WHERE codproduto = :id"),
                                     {{QStringLiteral("id"), id}});
            if (r.linhas() == 0) return;
            ok = destino->write(r.valor(0, 0).toByteArray()) > 0;
        };
        // Stores the photo and hands the generated id back through gravado. The file name without
        // its extension becomes the description, so "grande.png" gets a tile labelled "grande".
        g.OnAdicionarFoto = [this](TGaleriaFotosC* s, const QString& nome, QIODevice* conteudo, int& gravado) {
            // Reading consumes the device, so the bytes are read once and the copy serves both the
            // INSERT and the later check of recebido.
            const QByteArray bytes = conteudo->readAll();
            recebido = bytes;
            gravado = Inserir(QFileInfo(nome).completeBaseName(), bytes);
            // A stale copy in the cache must not survive the add.
            cache.Garantir({QString::number(gravado)}, s->LadoDaMiniatura());
            // Without the refresh the query would still hold the old rows, and the gallery rebuilt
            // from it would not show the new photo.
            consulta->Refresh();
        };
        // The query is refreshed before ok reports success, so any reload after the delete no
        // longer meets the row.
        g.OnExcluirFoto = [this](TGaleriaFotosC*, int id, bool& ok) {
            conn().executar(QStringLiteral("DELETE FROM produto WHERE codproduto = :id"), {{QStringLiteral("id"), id}});
            consulta->Refresh();
            ok = true;
        };
        // Only records the new order; the table keeps its own, so a reload returns to ordering by
        // id.
        g.OnOrdenarFotos = [this](TGaleriaFotosC*, const QStringList& ids) { ordem = ids; };
        g.setImagens(&cache);
        g.setCampoId(QStringLiteral("id"));
        g.setCampoRotulo(QStringLiteral("identificador"));
        g.setDataSource(consulta.get());
        g.show();
        // Rebuilds the tiles directly, so each test starts with its items in place without running
        // the event loop.
        g.Recarregar();
    }
    void TearDown() override
    {
        // The query was built on conn(), so it is released before the base class takes the
        // database down.
        consulta.reset();
        TesteComBanco::TearDown();
    }
    // RETURNING yields the generated key in the same round trip. OnAdicionarFoto needs it to tell
    // the gallery which id was stored.
    int Inserir(const QString& nome, const QByteArray& foto)
    {
        auto r = conn().executar(
            QStringLiteral("INSERT INTO produto (descricao, fotonobanco) VALUES (:d, :f) RETURNING codproduto"),
            {{QStringLiteral("d"), nome}, {QStringLiteral("f"), foto}});
        return r.valor(0, 0).toInt();
    }
    // Finds the first tile with this label, or -1 when there is none.
    int IndiceDe(const QString& rotulo) const
    {
        for (int i = 0; i < g.Itens().Quantidade(); ++i)
            if (g.Itens().Item(i)->Rotulo == rotulo) return i;
        return -1;
    }

    std::unique_ptr<dados::Consulta> consulta;
    TCacheImagensC cache;
    TGaleriaFotosC g;
    QStringList avisos, perguntas, ordem;
    // The default answer is "no", so a delete keeps the row unless the test says otherwise.
    bool resposta = false;
    int lotes = 0;
    QByteArray recebido;
};
} // namespace

TEST_F(GaleriaSobreProdutos, TresDeTresComMiniaturasDoBanco)
{
    // The query yields five rows, of which three have a positive id. A maximum equal to that count
    // puts the gallery exactly at its limit, which turns the add button off.
    g.setMaximoFotos(3);
    ASSERT_EQ(g.Itens().Quantidade(), 3);  // id 0 and NULL skipped
    EXPECT_EQ(g.Itens().Item(0)->Rotulo, QStringLiteral("Pizza calabresa"));
    EXPECT_EQ(g.Itens().Item(0)->Hint, QStringLiteral("Pizza calabresa (duplo clique para ver o original)"));
    EXPECT_EQ(g.Toolbar()->TextoDaPill(), QStringLiteral("3 de 3"));
    EXPECT_FALSE(g.BtnAdd()->isEnabled());

    // The first paint queues every thumbnail; one posted fetch loads them in one batch.
    g.grab();
    // Delivers the posted fetch at once, without waiting on the event loop.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(lotes, 1);
    const QImage img = Retratar(&g, QStringLiteral("galeria_fotos"));
    // Tile geometry is relative to the area, while the picture is of the whole gallery, so the
    // point has to be mapped.
    const QPoint meio = g.Area()->mapTo(&g, g.Tiles()[0]->geometry().center());
    const QColor c = img.pixelColor(meio);
    // The tolerance leaves room for small colour shifts on the way from the stored photo to the
    // screen.
    EXPECT_NEAR(c.red(), 200, 12);
    EXPECT_NEAR(c.green(), 60, 12);
    // The corrupt photo stays a placeholder, never a crash.
    EXPECT_FALSE(cache.EmCache(g.Itens().Item(2)->ChaveMiniatura, g.LadoDaMiniatura()));
    EXPECT_EQ(g.Itens().Item(2)->Estado, eiPendente);
}

TEST_F(GaleriaSobreProdutos, OriginalEFotoCorrompidaNoVisualizador)
{
    QImage destino;
    QString erro;
    ASSERT_TRUE(g.CarregarImagem(IndiceDe(QStringLiteral("Suco de laranja")), destino, erro)) << erro.toStdString();
    EXPECT_EQ(destino.size(), QSize(160, 240));
    EXPECT_FALSE(g.CarregarImagem(IndiceDe(QStringLiteral("Bolo quebrado")), destino, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível abrir a imagem: "))) << erro.toStdString();
    // Longer than the prefix alone means that a reason follows it.
    EXPECT_GT(erro.size(), QStringLiteral("Não foi possível abrir a imagem: ").size());

    // The viewer over the gallery shows the reason and still steps on.
    TVisualizadorC v(&g, IndiceDe(QStringLiteral("Bolo quebrado")), 60);
    v.show();
    // erro still holds the text of the failed load above, so the viewer must show the same
    // message.
    EXPECT_EQ(v.Erro(), erro);
    SalvarRetrato(v.grab().toImage(), QStringLiteral("galeria_fotos_visualizador_erro"));
    // "Bolo quebrado" is the last of the three, so Right wraps round to the first, and the good
    // load clears the error.
    QTest::keyClick(&v, Qt::Key_Right);
    EXPECT_TRUE(v.Erro().isEmpty());
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Pizza calabresa   (1 de 3)"));

    g.OnCarregarOriginal = nullptr;
    EXPECT_FALSE(g.CarregarImagem(0, destino, erro));
    EXPECT_EQ(erro, QStringLiteral("Esta galeria não sabe carregar a imagem original (OnCarregarOriginal não foi definido)."));
}

TEST_F(GaleriaSobreProdutos, AdicionaReduzidoERecusaArquivoQueNaoEImagem)
{
    PastaTemporaria pasta;
    {
        // The inner block matters: both files are flushed and closed by their destructors before
        // the gallery reads them.
        QFile f(pasta.arquivo(QStringLiteral("grande.png")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(1000, 500, QColor(30, 120, 200)));
        QFile ruim(pasta.arquivo(QStringLiteral("ruim.jpg")));
        ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
        ruim.write("nada de jpeg aqui");
    }
    int alteracoes = 0;
    g.OnFotosAlteradas() = [&](TGaleriaBaseC*) { ++alteracoes; };
    // The bad file comes first to show that it does not stop the good one after it. The batch is
    // announced once.
    g.AdicionarArquivos({pasta.arquivo(QStringLiteral("ruim.jpg")), pasta.arquivo(QStringLiteral("grande.png"))});
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0], QStringLiteral("Não foi possível preparar a imagem:\r\n") + pasta.arquivo(QStringLiteral("ruim.jpg")) +
                             QStringLiteral("\r\n\r\nO arquivo pode estar corrompido ou não ser uma imagem."));
    EXPECT_EQ(alteracoes, 1);
    // The owner got a JPEG reduced to the longest stored side.
    QBuffer b(&recebido);
    QImageReader leitor(&b);
    EXPECT_EQ(leitor.format(), QByteArray("jpeg"));
    // The longest side goes from 1000 to 420, a factor of 0.42, so 500 becomes 210 and the
    // proportions hold.
    EXPECT_EQ(leitor.size(), QSize(420, 210));
    // Its thumbnail was dropped so it is fetched again.
    const int novo = conn().executar(QStringLiteral("SELECT max(codproduto) FROM produto")).valor(0, 0).toInt();
    EXPECT_FALSE(cache.EmCache(QString::number(novo), g.LadoDaMiniatura()));
    // The rebuild after an add is deferred, so the test polls for the fourth tile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return g.Itens().Quantidade() == 4; }, 5000));
    EXPECT_EQ(g.Itens().Quantidade(), 4);
    EXPECT_EQ(g.Itens().Item(3)->Rotulo, QStringLiteral("grande"));
}

TEST_F(GaleriaSobreProdutos, ExcluirPerguntaEONaoMantem)
{
    // resposta is still false here, so the first removal asks and then leaves both the row and the
    // selection alone.
    g.SelecionarIndice(IndiceDe(QStringLiteral("Suco de laranja")));
    const int id = g.IdSelecionado();
    EXPECT_GT(id, 0);
    g.RemoverSelecionado();
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas[0], QStringLiteral("Excluir esta foto?\r\nSuco de laranja\r\n\r\nEsta ação não pode ser desfeita."));
    EXPECT_EQ(conn().executar(QStringLiteral("SELECT count(*) FROM produto")).valor(0, 0).toInt(), 3);
    EXPECT_EQ(g.IdSelecionado(), id);

    resposta = true;
    g.RemoverSelecionado();
    EXPECT_EQ(conn().executar(QStringLiteral("SELECT count(*) FROM produto")).valor(0, 0).toInt(), 2);
    EXPECT_EQ(g.IdSelecionado(), 0);
    g.Recarregar();
    EXPECT_EQ(g.Itens().Quantidade(), 2);

    // Reordering hands the ids to the owner, first to last.
    g.SelecionarId(id + 1);
    // id + 1 is "Bolo quebrado", inserted right after "Suco de laranja". The list is now Pizza,
    // Bolo; one step back puts Bolo first.
    g.MoverSelecionada(-1);
    ASSERT_EQ(ordem.size(), 2);
    EXPECT_EQ(ordem[0], QString::number(id + 1));
}

TEST_F(GaleriaSobreProdutos, SemDataSetAtivoNaoAdicionaELimites)
{
    consulta->Close();
    g.Recarregar();
    EXPECT_FALSE(g.BtnAdd()->isEnabled());
    EXPECT_EQ(g.SubtextoVazio(), QStringLiteral("Selecione o registro antes de adicionar fotos."));
    Retratar(&g, QStringLiteral("galeria_fotos_sem_registro"));
    // The file need not exist: with no active record the add is refused before anything is read.
    g.AdicionarArquivos({QStringLiteral("/tmp/x.jpg")});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Selecione o registro antes de adicionar fotos.")});
    // The missing handler is reported ahead of the missing record, although the query is still
    // closed.
    g.OnAdicionarFoto = nullptr;
    EXPECT_EQ(g.MotivoSemAdicao(),
              QStringLiteral("Esta galeria não está ligada a nenhuma tabela (OnAdicionarFoto não foi definido)."));

    // Each requested value goes to both setters, which clamp to different ranges: side 32 to 4096,
    // quality 1 to 100. So 150 stays 150 as a side but becomes 100 as a quality.
    struct Caso {
        int pedido, lado, qualidade;
    } casos[] = {{10, 32, 10}, {10000, 4096, 100}, {0, 32, 1}, {150, 150, 100}, {-5, 32, 1}};
    for (const auto& c : casos) {
        g.setLadoMaximoGravado(c.pedido);
        g.setQualidadeJpeg(c.pedido);
        EXPECT_EQ(g.LadoMaximoGravado(), c.lado) << c.pedido;
        EXPECT_EQ(g.QualidadeJpeg(), c.qualidade) << c.pedido;
    }
}
