// Image and certificate properties hold text (Base64; one character per
// byte) while their columns hold bytes. Every way the data access object
// writes must store the bytes themselves, so that reading gives back what was
// written, byte for byte.

#include "orm/dao.h"
#include "orm/mapeamento.h"
#include "orm/pool_query.h"
#include "orm/valores_sql.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// Foto carries Base64 text and Certificado one Latin-1 character per byte, so the two properties
// need different conversions to reach the same bytea type. Secreto follows the certificate into
// its bound parameter.
#define TARQUIVOT_PROPRIEDADES(P)                                                    \
    P(int, Codigo, Campo("codigo", "", "a"), PKPg, AutoIncPG)                        \
    P(QString, Nome, Campo("nome", "", "a"))                                         \
    P(QString, Foto, Campo("foto", "", "a"), FotoBytea)                              \
    P(QString, Certificado, Campo("certificado", "", "a"), PfxPg, Secreto)

class TArquivoT : public TqvEntidade {
    QV_ENTIDADE(TArquivoT, TARQUIVOT_PROPRIEDADES, Tabela("arquivo_t", "", "a"))
};

// A PNG header and a chunk: zero bytes, bytes above 0x7f, CR LF and a quote.
QByteArray png() {
    static const unsigned char b[] = {0x89, 'P',  'N',  'G',  0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00,
                                      0x0d, 'I',  'H',  'D',  'R',  0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                                      0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89,
                                      0xff, 0xfe, 0x80, '\'', '\\', 0x00, 0xa3};
    // The length is passed explicitly because the data holds zeros: read as a C string it would
    // end at the first one, keeping 8 of the 40 bytes.
    return QByteArray(reinterpret_cast<const char*>(b), sizeof b);
}

// A certificate file as bytes 0..255.
QByteArray pfx() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// Latin-1 maps byte n to the character with code n, so 256 bytes give 256 characters and toLatin1
// brings them back. Decoding as UTF-8 would replace bytes such as 0xff.
QString comoTextoPfx(const QByteArray& b) { return QString::fromLatin1(b); }
QString comoBase64(const QByteArray& b) { return QString::fromLatin1(b.toBase64()); }

// The table is created anew for each test, so the serial key starts at 1 and tests may rely on the
// first row having codigo 1.
class ByteaTeste : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral(
            "create table arquivo_t (codigo serial primary key, nome text not null, foto bytea,"
            " certificado bytea)"));
    }
    void TearDown() override {
        // Done before the base teardown, while conn() can still be used to tell the pool which
        // connection's queries to drop.
        TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }

    // Codigo keeps its default, which InsertOrUpdate takes as a new row. Empty bytes become empty
    // text in both properties.
    static std::unique_ptr<TArquivoT> novo(const QString& nome, const QByteArray& foto, const QByteArray& cert) {
        auto a = std::make_unique<TArquivoT>();
        a->Nome = nome;
        a->Foto = comoBase64(foto);
        a->Certificado = comoTextoPfx(cert);
        return a;
    }

    // The stored bytes, checked straight in the column, then read back through
    // the data access object and compared in the entity's own form.
    void confere(const QString& nome, const QByteArray& foto, const QByteArray& cert) {
        // Tests call this helper several times; the trace tells which row a failure belongs to.
        SCOPED_TRACE(nome.toStdString());
        const auto r = conn().executar(
            QStringLiteral("select foto, certificado, foto is null from arquivo_t where nome = :n"),
            {{QStringLiteral("n"), nome}});
        // Guards the reads of row 0 below. A failed ASSERT leaves only this helper, so the calling
        // test still runs on.
        ASSERT_EQ(r.linhas(), 1);
        EXPECT_EQ(r.valor(0, 0).toByteArray(), foto);
        EXPECT_EQ(r.valor(0, 1).toByteArray(), cert);
        // Asked of the server because toByteArray gives an empty array both for NULL and for a
        // zero-length bytea.
        EXPECT_EQ(r.valor(0, 2).toBool(), foto.isEmpty()); // an empty image is NULL

        auto lido = TqvDAO<TArquivoT>::New(conn())->AddWhere("nome", nome).Find().First();
        EXPECT_EQ(lido->Foto, comoBase64(foto));
        EXPECT_EQ(lido->Certificado.toLatin1(), cert);
        EXPECT_EQ(lido->Certificado.size(), cert.size()); // not cut at a zero byte
    }
};

// Three rows in one list insert: a full image, no image, and nothing but zeros. Five zero bytes
// are "AAAAAAA=" in Base64, which is not empty text, so that image must be stored as five bytes
// and not as NULL.
TEST_F(ByteaTeste, insertDeListaGravaOsBytes) {
    ListaEntidades<TArquivoT> lista;
    lista.push_back(novo(QStringLiteral("um"), png(), pfx()));
    lista.push_back(novo(QStringLiteral("sem foto"), QByteArray(), pfx().left(3)));
    lista.push_back(novo(QStringLiteral("zeros"), QByteArray(5, '\0'), QByteArray(4, '\0')));
    TqvDAO<TArquivoT>::New(conn())->Insert(true, lista);

    confere(QStringLiteral("um"), png(), pfx());
    confere(QStringLiteral("sem foto"), QByteArray(), pfx().left(3));
    confere(QStringLiteral("zeros"), QByteArray(5, '\0'), QByteArray(4, '\0'));
}

// One entity goes through both branches: the key read back by the insert is what sends the next
// call to the edit.
TEST_F(ByteaTeste, insertOrUpdateNovoEExistenteGravamOsBytes) {
    auto d = TqvDAO<TArquivoT>::New(conn());
    auto a = novo(QStringLiteral("a"), png(), pfx());
    d->InsertOrUpdate(*a); // a new row: the record's insert
    EXPECT_EQ(a->Codigo, 1);
    // The entity reloaded from the stored row holds what it held.
    EXPECT_EQ(a->Foto, comoBase64(png()));
    EXPECT_EQ(a->Certificado, comoTextoPfx(pfx()));
    confere(QStringLiteral("a"), png(), pfx());

    // Dropping the 8-byte signature leaves 32 bytes that begin with a zero; the certificate keeps
    // only 0x80 to 0xff, where a text encoding would do the most damage.
    const QByteArray outraFoto = png().mid(8);
    const QByteArray outroCert = pfx().mid(128);
    a->Foto = comoBase64(outraFoto);
    a->Certificado = comoTextoPfx(outroCert);
    d->InsertOrUpdate(*a); // the existing row: the record's edit
    confere(QStringLiteral("a"), outraFoto, outroCert);

    // The edit must turn a stored image into NULL and leave the certificate as it was.
    a->Foto.clear();
    d->InsertOrUpdate(*a);
    confere(QStringLiteral("a"), QByteArray(), outroCert);

    // The same empty image, this time through the insert branch.
    auto semFoto = novo(QStringLiteral("b"), QByteArray(), pfx());
    d->InsertOrUpdate(*semFoto);
    confere(QStringLiteral("b"), QByteArray(), pfx());
}

TEST_F(ByteaTeste, updatesGravamOsBytes) {
    // Rows 1 and 2 are written by plain SQL, one with a single zero byte as image and one with
    // NULL, so the updates replace both kinds of old value.
    conn().executar(QStringLiteral("insert into arquivo_t (nome, foto) values ('a', '\\x00'), ('b', null)"));
    auto d = TqvDAO<TArquivoT>::New(conn());

    auto a = novo(QStringLiteral("a"), png(), pfx());
    // Update finds its row by the key, so the key has to be set by hand on an entity that was not
    // read from the table.
    a->Codigo = 1;
    d->Update(*a);
    confere(QStringLiteral("a"), png(), pfx());

    a->Foto.clear();
    a->Certificado = comoTextoPfx(pfx().right(7));
    // Only the two named columns are written; nome stays, which lets confere find the row.
    d->Update(QStringList{QStringLiteral("foto"), QStringLiteral("certificado")}, *a);
    confere(QStringLiteral("a"), QByteArray(), pfx().right(7));

    // Terms: the value is the text the property would hold.
    d->Update({TCampoValor::NewString(QStringLiteral("foto"), comoBase64(png()), TCVWhere::twIgual),
               TCampoValor::NewString(QStringLiteral("certificado"), comoTextoPfx(pfx()), TCVWhere::twIgual)},
              {TCampoValor::NewString(QStringLiteral("nome"), QStringLiteral("b"), TCVWhere::twIgual)});
    confere(QStringLiteral("b"), png(), pfx());
    // An empty text in a term means NULL, just as an empty property does; the certificate is not
    // named and must survive.
    d->Update({TCampoValor::NewString(QStringLiteral("foto"), QString(), TCVWhere::twIgual)},
              {TCampoValor::NewString(QStringLiteral("nome"), QStringLiteral("b"), TCVWhere::twIgual)});
    confere(QStringLiteral("b"), QByteArray(), pfx());
}

// Covers the path where a query holds the row: open, choose insert or edit, fill the data set from
// the entity, then apply.
TEST_F(ByteaTeste, atualizacoesEmCacheDaQueryGravamOsBytes) {
    const auto& m = TArquivoT::qv_metadados();
    TqvQuery q(conn());
    auto abrir = [&](const QString& nome) {
        q.DataSet().SetSQL(QStringLiteral("select codigo, nome, foto, certificado from arquivo_t where nome = :n"));
        consulta::definirParametro(q.DataSet(), QStringLiteral("n"), nome);
        // The query is given its target table and key column; codigo is also in the select list,
        // so the key is at hand when an edit is applied.
        consulta::definirTabela(q.DataSet(), QStringLiteral("arquivo_t"), {QStringLiteral("codigo")});
        q.Open();
        // No row found leaves the data set inserting, a found row leaves it editing; the State
        // checks below confirm which branch runs.
        q.InsertOrEdit();
    };

    auto a = novo(QStringLiteral("a"), png(), pfx());
    abrir(a->Nome);
    EXPECT_EQ(q.DataSet().State(), dados::EstadoConjunto::Insercao);
    mapeamento::EntityToDataSet(m, true, q.DataSet(), *a, true);
    q.ApplyUpdates();
    confere(QStringLiteral("a"), png(), pfx());

    a->Foto.clear();
    a->Certificado = comoTextoPfx(pfx().left(1)); // a single zero byte
    abrir(a->Nome);
    EXPECT_EQ(q.DataSet().State(), dados::EstadoConjunto::Edicao);
    mapeamento::EntityToDataSet(m, true, q.DataSet(), *a, true);
    q.ApplyUpdates();
    confere(QStringLiteral("a"), QByteArray(), pfx().left(1));

    // Without a key, through the object's own query.
    auto b = novo(QStringLiteral("b"), png(), pfx());
    TqvDAO<TArquivoT>::New(conn())->InsertSemPkERetorno(*b);
    confere(QStringLiteral("b"), png(), pfx());
}

// The same property has two renderings: quoted Base64 when formatted as a literal, raw bytes when
// bound as a parameter.
TEST_F(ByteaTeste, textoLiteralContinuaTextoEParametroEhBytes) {
    const auto& m = TArquivoT::qv_metadados();
    auto a = novo(QStringLiteral("a"), png(), pfx());
    const TqvPropriedade& foto = *m.LocalizarPropriedade(QStringLiteral("foto"));
    const TqvPropriedade& cert = *m.LocalizarPropriedade(QStringLiteral("certificado"));
    EXPECT_EQ(valores_sql::FormatarValor(foto, *a, true, false), QLatin1Char('\'') + comoBase64(png()) + QLatin1Char('\''));

    ListaParametros ps;
    valores_sql::AdicionarParametro(foto, *a, true, ps);
    valores_sql::AdicionarParametro(cert, *a, true, ps);
    ASSERT_EQ(ps.size(), 2u);
    // The type is checked as well as the content, since a QString variant would also convert
    // through toByteArray, giving the Base64 characters.
    EXPECT_EQ(ps[0].Valor.typeId(), QMetaType::QByteArray);
    EXPECT_EQ(ps[0].Valor.toByteArray(), png());
    EXPECT_EQ(ps[1].Valor.toByteArray(), pfx());
    EXPECT_FALSE(ps[0].Secreto);
    EXPECT_TRUE(ps[1].Secreto);
}

} // namespace
