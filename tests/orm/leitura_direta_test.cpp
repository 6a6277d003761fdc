// Reading records into entities straight from the result's text must leave
// every property exactly as the general conversion (SetValorDoCampo over
// valor()) does: usual values, NULLs, zero values, odd forms (NaN, infinities,
// BC dates), numbers past the property's range, and records carrying edits.

#include "orm/mapeamento.h"
#include "orm/pool_query.h"
#include "orm/valores.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::orm;

namespace {

// Several properties deliberately differ in type from their column: IGrande and NI are 32-bit over
// bigint, DInt is a double over int, TNum and TTs are text over numeric and timestamp, and
// TsDeData is a date-time over date. The remaining ones pair a type with its natural column, first
// plain and then nullable. A new property needs a column in the table below and a value in each
// full insert.
#define TLEITURA_PROPRIEDADES(P)                                     \
    P(int, Id, Campo("id", "", "l"), PKPg)                           \
    P(int, I, Campo("i", "", "l"))                                   \
    P(int, IGrande, Campo("ig", "", "l"))                            \
    P(qint64, G, Campo("g", "", "l"))                                \
    P(double, D, Campo("d", "", "l"))                                \
    P(double, F, Campo("f", "", "l"))                                \
    P(double, DInt, Campo("i2", "", "l"))                            \
    P(Currency, M, Campo("m", "", "l"))                              \
    P(bool, B, Campo("b", "", "l"))                                  \
    P(QString, T, Campo("t", "", "l"))                               \
    P(QString, TNum, Campo("n2", "", "l"))                           \
    P(QString, TTs, Campo("ts2", "", "l"))                           \
    P(QDateTime, Ts, Campo("ts", "", "l"))                           \
    P(QDateTime, TsDeData, Campo("dt2", "", "l"))                    \
    P(QDate, Dt, Campo("dt", "", "l"))                               \
    P(QTime, H, Campo("h", "", "l"))                                 \
    P(NInteger, NI, Campo("ni", "", "l"))                            \
    P(NInt64, NG, Campo("ng", "", "l"))                              \
    P(NDouble, ND, Campo("nd", "", "l"))                             \
    P(NCurrency, NM, Campo("nm", "", "l"))                           \
    P(NBoolean, NB, Campo("nb", "", "l"))                            \
    P(NString, NT, Campo("nt", "", "l"))                             \
    P(NDateTime, NTs, Campo("nts", "", "l"))                         \
    P(NDate, NDt, Campo("ndt", "", "l"))                             \
    P(NTime, NH, Campo("nh", "", "l"))                               \
    P(QString, Foto, Campo("foto", "", "l"), FotoBytea)

class TLeitura : public TqvEntidade {
    QV_ENTIDADE(TLeitura, TLEITURA_PROPRIEDADES, Tabela("leitura_t", "", "l"))
};

// Gives each test the same four records: 1 has usual values, 2 has NULL in everything but the key,
// 3 has zeros and empty text, and 4 has extremes. Tests pick records by id, so the numbers are
// part of the contract.
class LeituraDireta : public teste::TesteComBanco {
protected:
    void SetUp() override {
        // The base setup has to run first, because the script below needs conn().
        TesteComBanco::SetUp();
        // The full inserts name no columns, so their values must follow the order of the create
        // table. The value 9007199254740993 is 2^53 + 1, which a double cannot hold, so a bigint
        // read by way of a double shows up as ...992. In record 4, 9000000000 does not fit the int
        // property IGrande.
        bd::executarScript(conn(), QStringLiteral(
            "create table leitura_t (id int primary key, i int, ig bigint, g bigint, d numeric(20,6),"
            " f float8, i2 int, m numeric(18,4), b boolean, t varchar(40), n2 numeric(10,2), ts2 timestamp,"
            " ts timestamp, dt2 date, dt date, h time, ni bigint, ng bigint, nd numeric, nm numeric,"
            " nb boolean, nt text, nts timestamp, ndt date, nh time, foto bytea);"
            // usual values
            "insert into leitura_t values (1, -7, 42, 9007199254740993, 1234.5678, 0.1, 3, 12.3456, true,"
            " 'ação', 9.5, '2024-02-29 13:14:15.5', '2024-02-29 13:14:15.123456', '2024-03-01', '2024-02-29',"
            " '23:59:59.999', 5, -6, 7.25, 8.125, false, 'x', '2023-12-31 23:59:59', '1999-12-31', '12:00',"
            " '\\x0102');"
            // NULL everywhere
            "insert into leitura_t (id) values (2);"
            // zeros and empty text
            "insert into leitura_t values (3, 0, 0, 0, 0, 0, 0, 0, false, '', 0, '1950-06-01 00:00',"
            " '1950-06-01 00:00', '1950-06-01', '0001-01-01', '00:00', 0, 0, 0, 0, false, '',"
            " '1950-06-01', '1950-06-01', '00:00', '');"
            // odd forms and numbers past the property's range
            "insert into leitura_t values (4, 2147483647, 9000000000, -9223372036854775808, 'NaN', 'Infinity',"
            " -2147483648, 99999999999999.9999, true, ' a ', 'NaN', 'infinity', '-infinity', 'infinity',"
            " '0044-03-15 BC', '24:00', -2147483648, 9223372036854775807, 'NaN', 1e-12, true, 'é', 'infinity',"
            " '10000-01-01', '24:00', null);"));
    }
    void TearDown() override {
        // The query pool lets go of this connection before the base teardown, while conn() can
        // still be used.
        TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
};

// Configures the query before it gets its SQL and is opened. Callers read right away without
// First(), so they count on the open query standing on its first record.
void abrirCom(Consulta& q, const QString& sql) {
    consulta::configurar(q);
    q.SetSQL(sql);
    consulta::abrir(q);
}

// The general conversion, cell by cell: what reading must give.
void referencia(const Consulta& q, TqvEntidade& e) {
    // Walks the properties rather than the columns, so a result may hold fewer columns than the
    // entity has properties. A conversion error is not caught here; the refusal test depends on
    // that.
    for (const auto& p : e.metadados().Propriedades) {
        const int c = consulta::indice(q, p.GetNomeResultado(true));
        // A property whose column is not in the result keeps the value it had.
        if (c < 0)
            continue;
        const bd::ColunaResultado& col = consulta::coluna(q, c);
        // The column's type is derived from its type OID and passed along with the value, since
        // the conversion works from both.
        CampoDataset campo{col.nome, tipoColunaDoOid(col.tipoOid), consulta::valor(q, c)};
        SetValorDoCampo(true, campo, p, e);
    }
}

// Turns a value into text that keeps differences ordinary comparison would lose, and starts with
// the type name and a null mark so that equal-looking values of different types do not match.
QString assinatura(const QVariant& v) {
    QString s = QString::fromLatin1(v.typeName()) + (v.isNull() ? QStringLiteral(" nulo ") : QStringLiteral(" "));
    switch (v.typeId()) {
    case QMetaType::Double:
        // Seventeen significant digits tell any two different doubles apart. Text also lets NaN
        // equal NaN, which a numeric comparison would refuse; record 4 needs this.
        return s + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QDateTime:
        // The time specification is added so that the same clock reading in local time and in UTC
        // counts as different.
        return s + v.toDateTime().toString(Qt::ISODateWithMs) + QString::number(v.toDateTime().timeSpec());
    case QMetaType::QDate:
        // The Julian day number also covers BC dates, and the final v or i separates valid from
        // invalid ones.
        return s + QString::number(v.toDate().toJulianDay()) + (v.toDate().isValid() ? "v" : "i");
    case QMetaType::QTime:
        // An invalid time reports 0 milliseconds just as midnight does, so only the suffix
        // separates 0v from 0i.
        return s + QString::number(v.toTime().msecsSinceStartOfDay()) + (v.toTime().isValid() ? "v" : "i");
    case QMetaType::QString:
        // Qt treats a null QString and an empty one as equal, so the null one gets its own mark.
        return s + (v.toString().isNull() ? QStringLiteral("(nula)") : QStringLiteral("=") + v.toString());
    default:
        return s + v.toString();
    }
}

// Both entities must be of the same class, since the metadata of ref is used to read the two. The
// strings become std::string so that a failure prints readable text.
void esperarIguais(const TqvEntidade& lida, const TqvEntidade& ref) {
    for (const auto& p : ref.metadados().Propriedades)
        EXPECT_EQ(assinatura(ObterValor(p, &lida)).toStdString(), assinatura(ObterValor(p, &ref)).toStdString())
            << "propriedade " << qPrintable(p.Nome);
}

// Checks both ways of reading: a list of new entities, and one existing entity filled in place.
// The query is sorted by id, so position i in the list and record i of the walk are the same row.
TEST_F(LeituraDireta, cadaRegistroFicaComoAConversaoGeralDeixa) {
    Consulta q(conn());
    abrirCom(q, QStringLiteral("select * from leitura_t order by id"));
    std::vector<std::unique_ptr<TqvEntidade>> lidas;
    mapeamento::DataSetToEntityList(TLeitura::qv_metadados(), true, q,
                                    [&](std::unique_ptr<TqvEntidade> e) { lidas.push_back(std::move(e)); });
    // An assertion, not an expectation: with fewer entities the indexing in the loop would run
    // past the end.
    ASSERT_EQ(lidas.size(), 4u);
    int i = 0;
    for (q.First(); !q.Eof(); q.Next(), ++i) {
        SCOPED_TRACE(i + 1);
        // Both start from values that a NULL must clear or keep.
        TLeitura ref;
        TLeitura lida;
        // In record 2 all these columns are NULL. Starting both entities from the same non-default
        // values shows whether a NULL overwrites or keeps them; starting from defaults could hide
        // the difference.
        for (TLeitura* e : {&ref, &lida}) {
            e->I = 99;
            e->D = 99;
            e->B = true;
            e->T = QStringLiteral("antes");
            e->Dt = QDate(2000, 1, 1);
            e->NI = 99;
            e->NT = QStringLiteral("antes");
        }
        referencia(q, ref);
        mapeamento::DataSetToEntity(TLeitura::qv_metadados(), true, q, lida);
        esperarIguais(lida, ref);
        // The list made its entities from scratch, so they are compared with a fresh reference,
        // not with the one prefilled with 99 and "antes".
        TLeitura nova;
        referencia(q, nova);
        esperarIguais(*lidas[size_t(i)], nova);
    }
}

// Comparing two conversions cannot notice an error they share, so here the expected values are
// written out by hand.
TEST_F(LeituraDireta, registrosComValoresFixosNaLeituraDireta) {
    Consulta q(conn());
    abrirCom(q, QStringLiteral("select * from leitura_t where id = 1"));
    TLeitura e;
    mapeamento::DataSetToEntity(TLeitura::qv_metadados(), true, q, e);
    EXPECT_EQ(e.I, -7);
    EXPECT_EQ(e.G, Q_INT64_C(9007199254740993));
    EXPECT_EQ(e.D, 1234.5678);
    EXPECT_EQ(e.F, 0.1);
    EXPECT_EQ(e.M, Currency::deTexto(QStringLiteral("12.3456")));
    EXPECT_TRUE(e.B);
    EXPECT_EQ(e.T, QStringLiteral("ação"));
    // The column holds .123456 seconds, but QTime stops at milliseconds, so 123 remains.
    EXPECT_EQ(e.Ts, QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 123)));
    EXPECT_EQ(e.Dt, QDate(2024, 2, 29));
    EXPECT_EQ(e.H, QTime(23, 59, 59, 999));
    EXPECT_EQ(e.NM.Value(), Currency::deTexto(QStringLiteral("8.125")));
    // Both checks are needed: a stored false has to be a present value, distinct from a NULL.
    EXPECT_TRUE(e.NB.HasValue());
    EXPECT_FALSE(e.NB.Value());
    EXPECT_EQ(e.NTs.Value(), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
}

// The edit is left open, with no post, so the reader has to take 11 and "editado" from the edited
// record instead of the -7 and "ação" that the server returned.
TEST_F(LeituraDireta, registroEditadoLeOsValoresDaEdicao) {
    Consulta q(conn());
    abrirCom(q, QStringLiteral("select * from leitura_t where id = 1"));
    q.Edit();
    q.FieldByName(QStringLiteral("i")).SetValue(11);
    q.FieldByName(QStringLiteral("t")).SetValue(QStringLiteral("editado"));
    q.FieldByName(QStringLiteral("nts")).Clear();
    TLeitura lida, ref;
    referencia(q, ref);
    mapeamento::DataSetToEntity(TLeitura::qv_metadados(), true, q, lida);
    esperarIguais(lida, ref);
    // Fixed values again, because both paths could agree while reading the old data. Ts was not
    // edited and must still come from the original record.
    EXPECT_EQ(lida.I, 11);
    EXPECT_EQ(lida.T, QStringLiteral("editado"));
    EXPECT_FALSE(lida.NTs.HasValue());
    EXPECT_EQ(lida.Ts, QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 123)));
}

// The bigint 3000000000 exceeds the int limit of 2147483647. The refusal concerns the nullable
// type: the plain int IGrande meets 9000000000 in record 4 and the test there expects no
// exception.
TEST_F(LeituraDireta, valorQueAConversaoGeralRecusaFalhaIgual) {
    // An integer past a Nullable<int>; NaN into a currency.
    for (const char* sql : {"select id, 3000000000::bigint as ni from leitura_t where id = 1",
                            "select id, 'NaN'::numeric as m from leitura_t where id = 1"}) {
        SCOPED_TRACE(sql);
        Consulta q(conn());
        // The column aliases ni and m are what link these literals to the properties NI and M; the
        // other properties find no column and are skipped by the reference.
        abrirCom(q, QString::fromLatin1(sql));
        TLeitura ref, lida;
        // Only the fact that both throw is checked, not the exception type or the state the
        // entities are left in.
        EXPECT_ANY_THROW(referencia(q, ref));
        EXPECT_ANY_THROW(mapeamento::DataSetToEntity(TLeitura::qv_metadados(), true, q, lida));
    }
}

} // namespace
