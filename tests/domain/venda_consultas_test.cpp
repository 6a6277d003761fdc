// Look-ups and one-column setters of the sale row.
#include "domain/controllers/venda_consultas.h"
#include "orm/pool_query.h"
#include "plataforma/bd/script.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

// The five sales differ in series, till and status so that each filter has a row to exclude: sale
// 2 is on another till, sale 3 has model 55 and sale 4 has another status.
class VendaConsultas : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        bd::executarScript(
            conn(),
            QStringLiteral(
                "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values "
                "(1, '65', '2', 50), "
                "(2, '55', '1', 1);"
                "insert into venda (codvenda, codmodeloserie, codcaixa, numeronf, "
                "codmovimentoacumulado, ecf, cnfe, "
                "dataemisao, dfe_status, codcliente, cnpjcpf, nome, sincronizado) values "
                "(1, 1, 3, 101, 8, '001', 12345678, '2024-03-05', 'Contingência', 4, "
                "'111.444.777-35', 'Ana', true), "
                "(2, 1, 4, 102, 9, '002', 1, '2024-03-05', 'Contingência', null, '', '', true), "
                "(3, 2, 3, 103, 9, '003', 1, '2024-03-05', 'Contingência', null, '', '', true), "
                "(4, 1, 3, 104, 9, '004', 1, '2024-03-05', 'Transmitida', null, '', '', true), "
                "(5, 1, 3, 105, 9, '005', 1, '2024-03-05', 'Contingência', null, '', '', true)"));
    }
    void TearDown() override {
        // The pool gives up the connection first, while the base fixture still holds it.
        orm::TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    // Reads chosen columns of one sale straight from the table, so the checks don't rely on the
    // controller being tested. The column text goes into the SQL unescaped and must be a literal
    // from the test.
    bd::Resultado linha(int cod, const char* colunas) {
        return conn().executar(
            QStringLiteral("select %1 from venda where codvenda = :c").arg(QLatin1String(colunas)),
            {{QStringLiteral("c"), cod}});
    }
};

QList<int> codigos(const orm::ListaEntidades<TVenda>& l) {
    QList<int> r;
    for (const auto& v : l)
        r << v->Codvenda;
    return r;
}

} // namespace

TEST_F(VendaConsultas, CaixaENumeroDaVendaOuErroQuandoNaoExiste) {
    TController_Venda v(conn());
    EXPECT_EQ(v.CodCaixa(1), 3);
    EXPECT_EQ(v.NumeroNF(2), 102);
    // These two lookups throw for an unknown sale, unlike DadosCaixa, DadosDocumento and Buscar,
    // which return an object with zeroed fields.
    EXPECT_THROW(v.CodCaixa(999), std::out_of_range);
    EXPECT_THROW(v.NumeroNF(999), std::out_of_range);
}

TEST_F(VendaConsultas, DadosLeemSoAsColunasPedidas) {
    TController_Venda v(conn());
    auto caixa = v.DadosCaixa(1);
    EXPECT_EQ(caixa->CodMovimentoAcumulado, 8);
    EXPECT_EQ(caixa->CodCaixa, 3);
    EXPECT_EQ(caixa->Ecf.Value(), QStringLiteral("001"));
    // Sale 1 has number 101 and code 1 in the table, so the zeros prove that these columns were
    // not read. Such a partial object can't be used as a complete sale.
    EXPECT_EQ(caixa->Numeronf, 0);
    EXPECT_EQ(caixa->Codvenda, 0);

    auto doc = v.DadosDocumento(1);
    EXPECT_EQ(doc->Codvenda, 1);
    EXPECT_EQ(doc->Dataemisao, QDate(2024, 3, 5));
    // Series and model are not columns of the sale's own seed; they come from the series row that
    // codmodeloserie points to.
    EXPECT_EQ(doc->serie, QStringLiteral("2"));
    EXPECT_EQ(doc->Modelo, QStringLiteral("65"));
    EXPECT_EQ(doc->Numeronf, 101);
    EXPECT_EQ(doc->Cnfe, 12345678);
    EXPECT_EQ(doc->CodCaixa, 0);

    EXPECT_EQ(v.DadosCaixa(999)->CodCaixa, 0);
    EXPECT_EQ(v.DadosDocumento(999)->Codvenda, 0);
}

TEST_F(VendaConsultas, NfcePendentesPorStatusModeloECaixa) {
    TController_Venda v(conn());
    const QString cont = QStringLiteral("Contingência");
    // Sales 1 and 5 are the ones that match till 3, the status and model 65 together; sale 3
    // shares till and status but has model 55.
    EXPECT_EQ(codigos(v.ListarNfcePendentes(3, cont)), (QList<int>{1, 5}));
    // A till of 0 turns the till filter off, so sale 2 joins the result. The next check shows the
    // same for -1.
    EXPECT_EQ(codigos(v.ListarNfcePendentes(0, cont)), (QList<int>{1, 2, 5}));
    EXPECT_EQ(codigos(v.ListarNfcePendentes(-1, QStringLiteral("Transmitida"))), (QList<int>{4}));
    const auto l = v.ListarNfcePendentes(4, cont);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->Numeronf, 102);
    EXPECT_EQ(l[0]->CodCaixa, 0); // only code and number are read
}

TEST_F(VendaConsultas, SettersGravamUmaColunaDaVendaCerta) {
    // With the clock fixed, the dates written by AtualizarDataEmissao can be compared exactly. It
    // has to be in place before the setter runs.
    RelogioFixo relogio(QDateTime(QDate(2024, 7, 9), QTime(14, 7, 59)));
    TController_Venda v(conn());
    v.AtualizarDataEmissao(2);
    auto r = linha(2, "dataemisao, datasaida, horasaida");
    EXPECT_EQ(r.valor(0, 0).toDate(), QDate(2024, 7, 9));
    EXPECT_EQ(r.valor(0, 1).toDate(), QDate(2024, 7, 9));
    // The exit time is cut to hours and minutes, not rounded: 14:07:59 is stored as 14:07.
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("14:07"));

    v.GravarCNF(2, 87654321);
    v.MarcarNaoSincronizada(2);
    v.GravarJustificativaCancelamento(2, QStringLiteral("Cliente desistiu da compra"));
    r = linha(2, "cnfe, sincronizado, justificativacancelamento");
    EXPECT_EQ(r.valor(0, 0).toInt(), 87654321);
    EXPECT_FALSE(r.valor(0, 1).toBool());
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("Cliente desistiu da compra"));
    // The other sales are untouched.
    r = linha(1, "dataemisao, cnfe, sincronizado, justificativacancelamento is null");
    EXPECT_EQ(r.valor(0, 0).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(r.valor(0, 1).toInt(), 12345678);
    EXPECT_TRUE(r.valor(0, 2).toBool());
    EXPECT_TRUE(r.valor(0, 3).toBool());
}

TEST_F(VendaConsultas, ClienteLimpoEGravadoComMascaraDoDocumento) {
    TController_Venda v(conn());
    // Clearing makes the customer code NULL but leaves document and name as empty strings. The
    // isNull check is needed because toString gives an empty text for both forms.
    v.LimparCliente(1);
    auto r = linha(1, "codcliente is null, cnpjcpf, nome");
    EXPECT_TRUE(r.valor(0, 0).toBool());
    EXPECT_EQ(r.valor(0, 1).toString(), QString());
    EXPECT_FALSE(r.valor(0, 1).isNull());
    EXPECT_EQ(r.valor(0, 2).toString(), QString());

    // Eleven digits are stored with the CPF mask. The calls below cover the CNPJ: already masked
    // it is stored as it is, and its fourteen bare digits give the same text.
    v.GravarCliente(1, QStringLiteral("Maria da Silva"), QStringLiteral("11144477735"));
    r = linha(1, "cnpjcpf, nome");
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("111.444.777-35"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("Maria da Silva"));
    v.GravarCliente(2, QStringLiteral("Loja"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(linha(2, "cnpjcpf").unicoValor().toString(), QStringLiteral("11.222.333/0001-81"));
    v.GravarCliente(2, QStringLiteral("Loja"), QStringLiteral("11222333000181"));
    EXPECT_EQ(linha(2, "cnpjcpf").unicoValor().toString(), QStringLiteral("11.222.333/0001-81"));
}

TEST(VendaUuid, NovoUuidTem36CaracteresMinusculosEmGrupos) {
    // Anchored at both ends, the pattern rejects braces and uppercase letters as well as a wrong
    // length.
    const QRegularExpression forma(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    const QString a = TController_Venda::NovoUuid();
    EXPECT_TRUE(forma.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, TController_Venda::NovoUuid());
}

TEST_F(VendaConsultas, BuscarESalvarComIdentidadeEVersao) {
    TController_Venda v(conn());
    auto venda = v.Buscar(1);
    EXPECT_EQ(venda->Codvenda, 1);
    EXPECT_EQ(venda->Numeronf, 101);
    EXPECT_EQ(venda->Modelo, QStringLiteral("65")); // from the series' join
    // A sale that isn't found comes back with code 0, so callers must test Codvenda before using
    // it.
    EXPECT_EQ(v.Buscar(999)->Codvenda, 0);

    // Spaces alone count as no identity, so saving has to replace them with a new UUID.
    venda->Dashboard_uuid = QStringLiteral("   ");
    venda->Valortotalproduto = 10;
    venda->Valorfrete = 2;
    // Salvar changes the object as well as the row: it fills in identity and version and sets the
    // total to 10 + 2 = 12.
    v.Salvar(*venda, QStringLiteral("3.1"));
    const QString id = venda->Dashboard_uuid;
    EXPECT_TRUE(QRegularExpression(QStringLiteral(
                                       "^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"))
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    auto r = linha(1, "dashboard_uuid, versaoapp, valortotalnf");
    EXPECT_EQ(r.valor(0, 0).toString(), id);
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("3.1"));
    EXPECT_DOUBLE_EQ(r.valor(0, 2).toDouble(), 12); // the total is adjusted before storing

    // Saving again with 3.2 must not touch the identity or the stored 3.1, because both are filled
    // only when blank.
    v.Salvar(*venda, QStringLiteral("3.2")); // identity and version already set: kept
    r = linha(1, "dashboard_uuid, versaoapp");
    EXPECT_EQ(r.valor(0, 0).toString(), id);
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("3.1"));

    // The seeded sales used explicit codes up to 5, so the serial is moved there for the next
    // insert to receive 6.
    conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('venda', 'codvenda'), 5)"));
    TVenda nova;
    nova.Codmodeloserie = 2;
    // With Codvenda at 0 this inserts, and the new code is placed in the object. The version
    // argument is optional.
    v.Salvar(nova);
    EXPECT_EQ(nova.Codvenda, 6);
    EXPECT_EQ(v.Buscar(nova.Codvenda)->Modelo, QStringLiteral("55"));
    // A null pointer is accepted and ignored; the test passes if this call returns.
    TController_Venda::GarantirDashboardUuid(nullptr);
}
