// Photo galleries on PostgreSQL with the database's own triggers.

#include "cardapio/galeria_banco.h"
#include "suporte/banco_teste.h"

#include <QCryptographicHash>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::cardapio;

namespace {

// One repeated byte fills the array, so photos of equal size still differ in content and MD5 when
// the letter differs.
QByteArray foto(char c, int tamanho = 64) { return QByteArray(tamanho, c); }

// Each test starts from the same few owners, writes photos through the gallery source and then
// reads the owner's row with plain SQL. That second path shows what the triggers did to produto
// and grupo, which the source's own listing can't show.
class Galeria : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // Product 7 is the main owner in these tests, 8 is the neighbour that must stay
        // unaffected, and 9 never receives a photo.
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao) values (7, 'Pizza'), (8, 'Suco'), (9, 'Bolo')"));
        conn().executar(QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (3, 'Bebidas')"));
    }
    // The source works on the fixture's own connection and is bound to one owner. Passing key 0 or
    // a null entity gives a source that is not Pronta, which one test relies on.
    TFonteImagensBancoC loja(const QString& entidade, int chave)
    {
        TFonteImagensBancoC s(&conn(), TMapaImagensC::Polimorfica(entidade));
        s.setChaveDono(chave);
        return s;
    }
    QVariant coluna(const QString& sql) { return conn().executar(sql).unicoValor(); }
    // The result is in id order, meaning insertion order and not gallery order. {3, 1, 4}
    // therefore reads: the first photo inserted is at 3, the second at 1, the third at 4.
    QList<int> posicoes(int chave)
    {
        QList<int> r;
        const auto res = conn().executar(QStringLiteral("select posicao from imagem where entidade = 'produto' and chave = :c order by id"),
                                         {{QStringLiteral("c"), chave}});
        for (int i = 0; i < res.linhas(); ++i)
            r << res.valor(i, 0).toInt();
        return r;
    }
};

TEST_F(Galeria, FirstPhotoBecomesTheOwnersMainPhotoWithItsIdentifierAndCount)
{
    struct Caso {
        QString entidade;
        int chave;
        QString colunaFoto, tabela, chaveTabela;
    };
    // The two owner tables keep the main photo under different column names, fotonobanco and foto,
    // and also differ in their key column, so both paths are run with the same expectations.
    const Caso casos[] = {
        {QStringLiteral("produto"), 7, QStringLiteral("fotonobanco"), QStringLiteral("produto"), QStringLiteral("codproduto")},
        {QStringLiteral("grupo"), 3, QStringLiteral("foto"), QStringLiteral("grupo"), QStringLiteral("codgrupo")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entidade.toStdString());
        auto s = loja(c.entidade, c.chave);
        const int id1 = s.InserirBytes(foto('a'));
        const int id2 = s.InserirBytes(foto('b'));
        ASSERT_GT(id1, 0);
        ASSERT_GT(id2, id1);
        // The expected identifier is entity, key and lower-case MD5 hex, for example produto_7_
        // followed by 32 hex digits taken from the bytes of the first photo.
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash(foto('a'), QCryptographicHash::Md5).toHex());
        const auto lista = s.Listar();
        ASSERT_EQ(lista.size(), 2);
        EXPECT_EQ(lista[0].identificador, QStringLiteral("%1_%2_%3").arg(c.entidade).arg(c.chave).arg(md5));
        EXPECT_EQ(lista[0].posicao, 1);
        EXPECT_EQ(lista[1].posicao, 2);
        EXPECT_EQ(lista[0].bytes, 64);
        // The leading space lets this tail be appended straight to a select list. For the first
        // case it reads: from produto where codproduto = 7.
        const QString onde = QStringLiteral(" from %1 where %2 = %3").arg(c.tabela, c.chaveTabela).arg(c.chave);
        EXPECT_EQ(coluna(QStringLiteral("select qtdimagens") + onde).toInt(), 2);
        EXPECT_TRUE(coluna(QStringLiteral("select imagemmigrada") + onde).toBool());
        EXPECT_EQ(coluna(QStringLiteral("select ") + c.colunaFoto + onde).toByteArray(), foto('a'));
    }
    // Checked outside the loop because nomeimagemapi is only read from produto. Lowest id means
    // first photo inserted, the one at position 1.
    EXPECT_EQ(coluna(QStringLiteral("select nomeimagemapi from produto where codproduto = 7")).toString(),
              coluna(QStringLiteral("select identificador from imagem where entidade = 'produto' order by id limit 1")).toString());
    // Another owner is untouched.
    EXPECT_EQ(coluna(QStringLiteral("select coalesce(qtdimagens, 0) from produto where codproduto = 8")).toInt(), 0);
}

TEST_F(Galeria, ReorderRewritesAllPositionsAndMovesTheMainPhoto)
{
    auto s = loja(QStringLiteral("produto"), 7);
    const int a = s.InserirBytes(foto('a'));
    const int b = s.InserirBytes(foto('b'));
    const int c = s.InserirBytes(foto('c'));
    // The index in the list gives the position: c gets 1, a gets 2 and b gets 3. The owner's photo
    // column has to follow whichever photo lands on 1.
    s.Reordenar({QString::number(c), QString::number(a), QString::number(b)});
    const auto lista = s.Listar();
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].id, c);
    EXPECT_EQ(lista[0].posicao, 1);
    EXPECT_EQ(lista[1].posicao, 2);
    EXPECT_EQ(lista[2].posicao, 3);
    EXPECT_EQ(coluna(QStringLiteral("select fotonobanco from produto where codproduto = 7")).toByteArray(), foto('c'));

    // An entry that is not a number keeps its place as a gap.
    s.Reordenar({QString::number(b), QStringLiteral("x"), QString::number(a), QString::number(c)});
    // b takes 1, the text "x" uses up 2, a takes 3 and c takes 4. Read in id order a, b, c that is
    // 3, 1, 4.
    EXPECT_EQ(posicoes(7), (QList<int>{3, 1, 4}));

    // Ids of another owner are not touched.
    auto outro = loja(QStringLiteral("produto"), 8);
    const int d = outro.InserirBytes(foto('d'));
    s.Reordenar({QString::number(d), QString::number(a)});
    EXPECT_EQ(posicoes(8), (QList<int>{1}));
}

TEST_F(Galeria, ReorderThatFailsHalfwayLeavesEveryPositionAsItWas)
{
    auto s = loja(QStringLiteral("produto"), 7);
    const int a = s.InserirBytes(foto('a'));
    const int b = s.InserirBytes(foto('b'));
    const int c = s.InserirBytes(foto('c'));
    // The trigger rejects just the update that would set position 3, so a reorder of three photos
    // can get through its other updates before it breaks.
    conn().executar(QStringLiteral(
        "create function t_falha() returns trigger as $$ begin if new.posicao = 3 then raise exception 'falha'; end if; "
        "return new; end; $$ language plpgsql"));
    conn().executar(QStringLiteral("create trigger t_falha before update on imagem for each row execute function t_falha()"));
    // c goes to 1 and b to 2, then a would go to 3 and raises. Both earlier changes must be undone
    // with it.
    EXPECT_ANY_THROW(s.Reordenar({QString::number(c), QString::number(b), QString::number(a)}));
    EXPECT_EQ(posicoes(7), (QList<int>{1, 2, 3}));
    // PostgreSQL refuses further queries in an aborted transaction, so the rollback must be
    // complete before the connection is used again. Depth 0 shows that no level was left open.
    EXPECT_EQ(conn().profundidadeTransacao(), 0);
    EXPECT_EQ(coluna(QStringLiteral("select fotonobanco from produto where codproduto = 7")).toByteArray(), foto('a'));
}

TEST_F(Galeria, DeletingTheLastPhotoKeepsTheOldColumnsUntilTheGalleryClearsThem)
{
    auto s = loja(QStringLiteral("produto"), 7);
    const int a = s.InserirBytes(foto('a'));
    const int b = s.InserirBytes(foto('b'));
    EXPECT_TRUE(s.Excluir(a));
    // The row is already gone, so the second call reports false instead of throwing.
    EXPECT_FALSE(s.Excluir(a));
    EXPECT_EQ(coluna(QStringLiteral("select fotonobanco from produto where codproduto = 7")).toByteArray(), foto('b'));
    // A photo left: nothing to clear.
    EXPECT_FALSE(LimparFotoSemImagens(conn(), QStringLiteral("Produto"), 7));

    EXPECT_TRUE(s.Excluir(b));
    EXPECT_EQ(coluna(QStringLiteral("select qtdimagens from produto where codproduto = 7")).toInt(), 0);
    // The count drops to 0 but the photo column still holds 'b'. Deleting the last row doesn't
    // empty it; LimparFotoSemImagens does that as a separate step.
    EXPECT_EQ(coluna(QStringLiteral("select fotonobanco from produto where codproduto = 7")).toByteArray(), foto('b'));
    // The entity is written with a capital here while the photos are stored under 'produto', so
    // the name must match regardless of case.
    EXPECT_TRUE(LimparFotoSemImagens(conn(), QStringLiteral("Produto"), 7));
    // ehNulo is needed because toByteArray would give an empty array for null and for zero bytes
    // alike.
    EXPECT_TRUE(conn().executar(QStringLiteral("select fotonobanco from produto where codproduto = 7")).ehNulo(0, 0));
    EXPECT_TRUE(conn().executar(QStringLiteral("select nomeimagemapi from produto where codproduto = 7")).ehNulo(0, 0));

    auto g = loja(QStringLiteral("grupo"), 3);
    EXPECT_TRUE(g.Excluir(g.InserirBytes(foto('g'))));
    EXPECT_TRUE(LimparFotoSemImagens(conn(), QStringLiteral("grupo"), 3));
    EXPECT_TRUE(conn().executar(QStringLiteral("select foto from grupo where codgrupo = 3")).ehNulo(0, 0));
    // An entity that is neither produto nor grupo gives false, not an exception.
    EXPECT_FALSE(LimparFotoSemImagens(conn(), QStringLiteral("cliente"), 3));
}

TEST_F(Galeria, NothingIsStoredWhenNotReadyEmptyOrAboveTheCeiling)
{
    auto s = loja(QStringLiteral("produto"), 7);
    // The ceiling is inclusive: 101 bytes are refused with id 0, while exactly 100 are stored.
    s.setTetoBytes(100);
    EXPECT_EQ(s.InserirBytes(QByteArray()), 0);
    EXPECT_EQ(s.InserirBytes(foto('x', 101)), 0);
    EXPECT_GT(s.InserirBytes(foto('x', 100)), 0);
    // Key 0 means no owner has been chosen yet. Inserting and listing must then do nothing instead
    // of reaching rows with key 0.
    auto semDono = loja(QStringLiteral("produto"), 0);
    EXPECT_FALSE(semDono.Pronta());
    EXPECT_EQ(semDono.InserirBytes(foto('y')), 0);
    EXPECT_TRUE(semDono.Listar().isEmpty());
    auto semEntidade = loja(QString(), 7);
    EXPECT_FALSE(semEntidade.Pronta());
    // Of all the attempts above, just the 100-byte photo reached the table.
    EXPECT_EQ(coluna(QStringLiteral("select count(*) from imagem")).toInt(), 1);
    // The database refuses an empty photo written by anyone else too.
    EXPECT_ANY_THROW(conn().executar(QStringLiteral("insert into imagem (entidade, chave, foto) values ('produto', 7, ''::bytea)")));
}

TEST_F(Galeria, ThumbnailsAndFullImageStayWithinTheirOwner)
{
    auto s = loja(QStringLiteral("produto"), 7);
    // The ceiling applies to inserting as well as to batch loading, so it is raised for the
    // 900-byte photo and lowered to 600 afterwards.
    s.setTetoBytes(1000);
    const int a = s.InserirBytes(foto('a', 500));
    const int b = s.InserirBytes(foto('b', 900));
    auto outro = loja(QStringLiteral("produto"), 8);
    const int d = outro.InserirBytes(foto('d'));
    s.setTetoBytes(600);
    // Only a survives: b has 900 bytes against a ceiling of 600, d belongs to product 8, and "0"
    // and "z" name no photo.
    const auto lote = s.CarregarLote({QString::number(a), QString::number(b), QString::number(d), QStringLiteral("0"), QStringLiteral("z")});
    ASSERT_EQ(lote.size(), 1);
    EXPECT_EQ(lote[0].first, QString::number(a));
    QByteArray original;
    EXPECT_TRUE(s.CarregarOriginal(b, original)); // no ceiling on the full image
    EXPECT_EQ(original.size(), 900);
    // The id exists, but under product 8. The full image is looked up together with the owner, so
    // a known id alone is not enough.
    EXPECT_FALSE(s.CarregarOriginal(d, original));
    EXPECT_FALSE(s.CarregarOriginal(0, original));
}

TEST_F(Galeria, ThumbnailOfManyOwnersIsTheFirstPhotoWithinTheCeiling)
{
    auto p7 = loja(QStringLiteral("produto"), 7);
    // Raised so that the 3000-byte photo can be stored at all; the thumbnail source further down
    // has its own ceiling of 2000.
    p7.setTetoBytes(5000);
    p7.InserirBytes(foto('G', 3000)); // first, but too big for the list's ceiling
    p7.InserirBytes(foto('p', 100));
    auto p8 = loja(QStringLiteral("produto"), 8);
    const int b = p8.InserirBytes(foto('b'));
    p8.InserirBytes(foto('a'));
    p8.Reordenar({QStringLiteral("0"), QString::number(b)}); // 'a' keeps 2, 'b' goes to 2: id order decides
    // This photo has the same key 8 under another entity, and must not turn up as the thumbnail of
    // product 8.
    auto g = loja(QStringLiteral("grupo"), 8);
    g.InserirBytes(foto('g'));

    TFonteMiniaturasDonoC m(&conn(), TMapaImagensC::Polimorfica(QStringLiteral("produto")));
    m.setTetoBytes(2000);
    // These are owner keys, not photo ids. Product 7 falls back to its second photo since 3000
    // exceeds 2000, 8 gives 'b', 9 has no photos and -1 is no owner, which leaves two entries.
    const auto lote = m.CarregarLote({QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("-1")});
    ASSERT_EQ(lote.size(), 2);
    EXPECT_EQ(lote[0].first, QStringLiteral("7"));
    EXPECT_EQ(lote[0].second, foto('p', 100));
    EXPECT_EQ(lote[1].first, QStringLiteral("8"));
    EXPECT_EQ(lote[1].second, foto('b'));
    EXPECT_TRUE(m.CarregarLote({QStringLiteral("0")}).isEmpty());
}

TEST_F(Galeria, DeletingAnOwnerDeletesItsPhotos)
{
    loja(QStringLiteral("produto"), 7).InserirBytes(foto('a'));
    loja(QStringLiteral("produto"), 8).InserirBytes(foto('b'));
    loja(QStringLiteral("grupo"), 3).InserirBytes(foto('c'));
    conn().executar(QStringLiteral("delete from produto where codproduto = 7"));
    conn().executar(QStringLiteral("delete from grupo where codgrupo = 3"));
    // string_agg has no order here, which is harmless as long as a single row is left. Entity and
    // key joined give produto8.
    EXPECT_EQ(coluna(QStringLiteral("select string_agg(entidade || chave, ',') from imagem")).toString(), QStringLiteral("produto8"));
}

TEST_F(Galeria, TwoWorkstationsAddingToOneOwnerGetDistinctPositions)
{
    // A second connection is required: transactions belong to a connection, so two sources sharing
    // one would never wait for each other.
    auto outra = banco().novaConexao();
    TFonteImagensBancoC b(outra.get(), TMapaImagensC::Polimorfica(QStringLiteral("produto")));
    b.setChaveDono(7);
    // Opened before the insert, so that whatever the insert locks stays locked until confirmar.
    bd::Transacao t(*outra);
    ASSERT_GT(b.InserirBytes(foto('b')), 0); // still uncommitted, lock held

    // Written by the thread and read by the test, hence atomic.
    std::atomic<bool> pronto{false};
    std::thread a([&] {
        auto propria = banco().novaConexao();
        TFonteImagensBancoC s(propria.get(), TMapaImagensC::Polimorfica(QStringLiteral("produto")));
        s.setChaveDono(7);
        s.InserirBytes(foto('a'));
        pronto = true;
    });
    // The thread gets time to connect and reach its insert, which has to wait while t is open.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // EXPECT and not ASSERT: an early return here would destroy a thread that is still joinable,
    // and that ends the whole program.
    EXPECT_FALSE(pronto.load());
    // The commit must come before the join. The other way round, join would wait for a thread that
    // itself waits for this transaction.
    t.confirmar();
    a.join();
    // b was inserted first and has 1; the waiting insert saw it after the commit and took 2.
    EXPECT_EQ(posicoes(7), (QList<int>{1, 2}));
}

TEST(MapaImagens, OwnerFilterAndProblems)
{
    auto m = TMapaImagensC::Polimorfica(QStringLiteral("produto"));
    EXPECT_EQ(m.FiltroDono(QStringLiteral("i")), QStringLiteral("i.entidade = :ent and i.chave = :chave"));
    EXPECT_TRUE(m.Problema().isEmpty());
    // No connection is needed, since only the text of the statement is built.
    TFonteImagensBancoC s(nullptr, m);
    EXPECT_EQ(s.SqlPosicao(), QStringLiteral("update imagem set posicao = :pos where id = :id and entidade = :ent and chave = :chave"));
    // Without an entity column the table serves a single kind of owner, so the filter shrinks to
    // the key. A null alias also leaves out the prefix.
    m.ColunaEntidade.clear();
    EXPECT_EQ(m.FiltroDono(QString()), QStringLiteral("chave = :chave"));
    m.ColunaEntidade = QStringLiteral("entidade");
    // A value made only of spaces counts as not informed.
    m.Entidade = QStringLiteral("  ");
    EXPECT_EQ(m.Problema(), QStringLiteral("a tabela tem coluna de entidade, mas o valor dela nao foi informado"));
    // The entity is still blank at this point, so two problems exist at once and the missing photo
    // column is the one reported.
    m.ColunaFoto.clear();
    EXPECT_EQ(m.Problema(), QStringLiteral("a coluna da foto nao foi informada"));
}

} // namespace
