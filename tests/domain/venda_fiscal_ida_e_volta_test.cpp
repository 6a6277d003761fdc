// Every settings, sale, fiscal and finance entity against the real schema:
// insert, read back, update, delete (read only for views, by codcaixa for the
// keyless till). Catches drift between the declarations and the tables.
#include "domain/entidades/caixa_contingencia.h"
#include "domain/entidades/configuracao.h"
#include "domain/entidades/financeiro.h"
#include "domain/entidades/fiscal.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/entidades/produto_venda.h"
#include "domain/entidades/venda.h"
#include "domain/internos/acesso.h"
#include "orm/valores_sql.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;
using orm::TipoValor;

namespace {

// Rows the inner joins need: every foreign key of a filled entity is 1.
void fixture(bd::Conexao& c) {
    // The statements run in this order because later rows refer to earlier ones, as the product
    // does to its group.
    for (const char* sql :
         {"insert into grupo (codgrupo, nomegrupo) values (1, 'G')",
          "insert into produto (codproduto, descricao, codgrupo) values (1, 'P', 1)",
          "insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1')",
          "insert into formapagamento (codformapagamento, descricao) values (1, 'DINHEIRO')",
          "insert into cliente (codcliente) values (1)", "insert into funcionario (codfuncionario, nome) values (1, 'F')",
          "insert into loteproduto (codloteproduto, numerolote) values (1, 'L1')",
          "insert into produtovenda (sequencia, codvenda, codproduto) values (1, 1, 1)",
          "insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values (3550308, 1, 'São Paulo', 'SP')",
          "insert into cfop (codcfop, codigo) values (1, 5102)"})
        c.executar(QString::fromUtf8(sql));
    // The rows above were given key 1 by hand, which leaves their serials untouched. Moving these
    // to 100 makes entities inserted later start at 101 and keeps them clear of the fixture's
    // rows.
    for (const char* t : {"produto.codproduto", "modeloserie.codmodeloserie", "formapagamento.codformapagamento",
                          "cliente.codcliente", "funcionario.codfuncionario", "loteproduto.codloteproduto",
                          "produtovenda.sequencia", "cidade.codcidade", "cfop.codcfop"}) {
        // Table and column reach pg_get_serial_sequence as ordinary text values, so here they can
        // be bound as parameters.
        const auto par = QString::fromLatin1(t).split(QLatin1Char('.'));
        c.executar(QStringLiteral("select setval(pg_get_serial_sequence(:t, :c), 100)"),
                   {{QStringLiteral("t"), par[0]}, {QStringLiteral("c"), par[1]}});
    }
}

// The template type must match the property's inner type exactly, because Ref gives typed access
// to the field; each call in preencher is chosen by that type.
template <class T>
void nullable(const orm::TqvPropriedade& p, orm::TqvEntidade& e, const T& v) {
    p.Ref<orm::Nullable<T>>(e) = orm::Nullable<T>(v);
}

// Every writable column gets a value unlike its zero value (and, with
// `segunda`, unlike the first pass).
void preencher(orm::TqvEntidade& e, bool segunda) {
    const QDateTime dt(QDate(2024, 3, segunda ? 6 : 5), QTime(10, 20, 30));
    for (const auto& p : e.metadados().Propriedades) {
        // Keys are skipped so that the insert decides them and the second pass doesn't change
        // them. A changed key would make the update miss its row.
        if (!p.IsCampoInsert(true, true) || p.IsCampoChave(true))
            continue;
        // Nullable columns are dispatched by the type they wrap, and nul then selects how the
        // value is written.
        const auto tipo = p.Tipo == TipoValor::Nullable ? p.TipoInterno : p.Tipo;
        const bool nul = p.Tipo == TipoValor::Nullable;
        const int tamanho = p.GetTamanho();
        switch (tipo) {
        // Integers stay 1 in both passes because many of them are foreign keys and the fixture's
        // rows have key 1. A lost integer update therefore doesn't show up in this test.
        case TipoValor::Integer:
            if (nul) nullable<int>(p, e, 1); else p.Ref<int>(e) = 1;
            break;
        // 1.5 and 2.25 have exact binary forms and few decimals, which helps them come back
        // unchanged from numeric columns.
        case TipoValor::Double:
            if (nul) nullable<double>(p, e, segunda ? 2.25 : 1.5); else p.Ref<double>(e) = segunda ? 2.25 : 1.5;
            break;
        // True first and false second, so the update also has to write a false over a true.
        case TipoValor::Boolean: p.Ref<bool>(e) = !segunda; break;
        case TipoValor::String: {
            // Photo columns get the same text in both passes, while other texts change from a to
            // b.
            QString s = p.IsFotoBytea() ? QStringLiteral("YWJj") : (segunda ? QStringLiteral("b") : QStringLiteral("a"));
            // Texts are cut to the declared column size; a size of 0 or less means no limit.
            if (tamanho > 0)
                s = s.left(tamanho);
            if (nul) nullable<QString>(p, e, s); else p.Ref<QString>(e) = s;
            break;
        }
        case TipoValor::DateTime:
            if (nul) nullable<QDateTime>(p, e, dt); else p.Ref<QDateTime>(e) = dt;
            break;
        case TipoValor::Date:
            if (nul) nullable<QDate>(p, e, dt.date()); else p.Ref<QDate>(e) = dt.date();
            break;
        case TipoValor::Time:
            if (nul) nullable<QTime>(p, e, dt.time()); else p.Ref<QTime>(e) = dt.time();
            break;
        case TipoValor::Bytes: p.Ref<QByteArray>(e) = segunda ? QByteArray("<b/>") : QByteArray("<a/>"); break;
        default: break;
        }
    }
}

// Compares two entities column by column over the columns an insert writes, so values that come
// from joins are ignored. The class, column and stage in the message tell which declaration and
// table disagree.
void conferir(const orm::TqvEntidade& esperado, const orm::TqvEntidade& lido, const char* etapa) {
    for (const auto& p : esperado.metadados().Propriedades) {
        if (!p.IsCampoInsert(true, true))
            continue;
        // Both sides go through the same conversion and are compared as text, so no separate
        // comparison per type is needed.
        EXPECT_EQ(orm::valores_sql::ValorParaVariant(p, esperado, true).toString(),
                  orm::valores_sql::ValorParaVariant(p, lido, true).toString())
            << esperado.metadados().NomeClasse.toStdString() << "." << p.Nome.toStdString() << " (" << etapa << ")";
    }
}

// Builds the filter for the entity's own row and binds the key values into par. With two key
// columns a and b it gives "where a = :k0 and b = :k1". An entity without a key would yield a bare
// "where", which is why the till is handled separately.
QString ondeChave(const orm::TqvEntidade& e, bd::Parametros& par) {
    QStringList onde;
    for (const auto& p : e.metadados().Propriedades)
        if (p.IsCampoChave(true)) {
            // The size is read before the append, so numbering starts at 0 and each name is
            // unique.
            const QString n = QStringLiteral("k") + QString::number(onde.size());
            onde << p.GetNomeCampoTabela(true, true) + QStringLiteral(" = :") + n;
            par.definir(n, orm::valores_sql::ValorParaVariant(p, e, true));
        }
    return QStringLiteral("where ") + onde.join(QStringLiteral(" and "));
}

// Takes one entity type through insert, read, update, read and delete. The order matters, as each
// step works on the row left by the one before, and the final delete clears the row for the next
// entity.
template <class E>
void idaEVolta(bd::Conexao& c) {
    SCOPED_TRACE(E::qv_metadados().NomeClasse.toStdString());
    E e;
    preencher(e, false);
    internos::inserir(c, e);
    bd::Parametros par;
    // The filter is built after the insert because preencher leaves the key alone and the key
    // belongs to the stored row. It can be reused for all three reads since the update keeps the
    // key.
    const QString onde = ondeChave(e, par);
    auto lidos = internos::ler<E>(c, onde, par);
    // A fatal check is needed because front() on an empty list is undefined. It leaves just this
    // helper, so the calling test goes on with the next entity.
    ASSERT_EQ(lidos.size(), 1u);
    conferir(e, *lidos.front(), "inserido");

    preencher(e, true);
    internos::atualizar(c, e);
    lidos = internos::ler<E>(c, onde, par);
    ASSERT_EQ(lidos.size(), 1u);
    conferir(e, *lidos.front(), "alterado");

    internos::excluir(c, e);
    EXPECT_TRUE(internos::ler<E>(c, onde, par).empty());
}

class IdaEVoltaVendaFiscal : public teste::TesteComBanco {};

} // namespace

TEST_F(IdaEVoltaVendaFiscal, CadaEntidadeLeGravaAlteraEExcluiNoEsquemaReal) {
    auto& c = conn();
    // The reference rows must exist first: reads use inner joins, and without a matching row an
    // inserted entity would not be found.
    fixture(c);
    idaEVolta<TConfiguracao>(c);
    idaEVolta<TConfiguracao2>(c);
    idaEVolta<TConfig>(c);
    idaEVolta<TVenda>(c);
    idaEVolta<TPgtoVenda>(c);
    idaEVolta<TProdutoVenda>(c);
    idaEVolta<TPedidoVenda>(c);
    idaEVolta<TProdutoPedidoVenda>(c);
    idaEVolta<TMovimentoAcumulado>(c);
    idaEVolta<TModeloSerie>(c);
    idaEVolta<TNFce>(c);
    idaEVolta<TRespostaTEF>(c);
    idaEVolta<TConfiguracaoNfce>(c);
    idaEVolta<TXmlVenda>(c);
    idaEVolta<TFormaPagamento>(c);
    idaEVolta<TCupomDeTroca>(c);
    idaEVolta<TCheque>(c);
    idaEVolta<TContasaReceber>(c);
    idaEVolta<TOperadorDeCaixa>(c);
}

TEST_F(IdaEVoltaVendaFiscal, CaixaSemChaveEVisoesSomenteLeitura) {
    auto& c = conn();
    fixture(c);
    // The till declares no key: written and read by codcaixa.
    c.executar(QStringLiteral("insert into caixa (codcaixa) values (7)"));
    TCaixa cx;
    preencher(cx, false);
    // Without a declared key, preencher treats Codcaixa as an ordinary column and sets it to 1, so
    // it is put back to 7 afterwards. Otherwise the final comparison with the row read would fail.
    cx.Codcaixa = 7;
    QStringList sets;
    bd::Parametros par;
    // The update is assembled by hand from the same metadata the entity uses. Codcaixa is left out
    // because it selects the row, and parameters are numbered p0, p1 and so on, matching the set
    // list.
    for (const auto& p : TCaixa::qv_metadados().Propriedades) {
        if (!p.IsCampoUpdate(true) || p.Nome == QLatin1String("Codcaixa"))
            continue;
        const QString n = QStringLiteral("p") + QString::number(sets.size());
        sets << p.GetNomeCampoPg() + QStringLiteral(" = :") + n;
        par.definir(n, orm::valores_sql::ValorParaVariant(p, cx, true));
    }
    c.executar(QStringLiteral("update caixa set ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" where codcaixa = 7"),
               par);
    auto lido = internos::primeiro<TCaixa>(c, QStringLiteral("where codcaixa = 7"));
    conferir(cx, *lido, "caixa");

    // Batch rows are only read: the batch columns come from the join.
    c.executar(QStringLiteral("insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codloteproduto, "
                              "sequenciaprodutovenda, qlote, cancelado) values (5, 1, 1, 1, 2.5, false)"));
    // The filter needs the lpv alias because the entity's query joins several tables and uses that
    // name for the batch row of the sale.
    auto lote = internos::primeiro<TLoteProdutoVendaNF>(c, QStringLiteral("where lpv.codloteprodutovendanf = 5"));
    EXPECT_EQ(lote->Numerolote, QStringLiteral("L1"));
    EXPECT_EQ(lote->Qlote, 2.5);

    // Emitter read with its city, regime view and accountant.
    c.executar(QStringLiteral("insert into regime (codregime, nome) values (1, 'Simples Nacional')"));
    c.executar(QStringLiteral("insert into emitente (codemitente, razaosocial, codcidade, codregime) "
                              "values (1, 'R', 1, 1)"));
    c.executar(QStringLiteral("insert into contador (baixarxml, cnpj) values ('CNPJ', '1')"));
    // No filter is needed, as the test inserted a single emitter. City name, Crt and the
    // accountant's setting are not columns filled on the emitter here, so finding them shows that
    // the joins work.
    auto em = internos::primeiro<TEmitenteDFe>(c, QString());
    EXPECT_EQ(em->Razaosocial, QStringLiteral("R"));
    EXPECT_EQ(em->Crt, 1);
    EXPECT_EQ(em->Nomecidade, QStringLiteral("São Paulo"));
    EXPECT_EQ(em->Contador_BaixarXml, QStringLiteral("CNPJ"));

    // Product tax profile: listed only with a registered CFOP.
    c.executar(QStringLiteral("update produto set cst = '000', csosn = '102', aliquotaicms = 18, codcfop = 1, "
                              "ncm = '21069090', cti = ' T ', cclasstrib_nfce = '000001' where codproduto = 1"));
    // Code 99 has no row in cfop, so product 2 must be missing from the profiles and just product
    // 1 remains.
    c.executar(QStringLiteral("insert into produto (codproduto, descricao, codgrupo, codcfop) values (2, 'Q', 1, 99)"));
    auto perfis = internos::ler<TVTribProdutoPdv>(c, QStringLiteral("order by codproduto"));
    ASSERT_EQ(perfis.size(), 1u);
    EXPECT_EQ(perfis[0]->Codproduto, 1);
    // Product 1 also has CST 000 and a rate of 18, so the 102 and 0 checked here can't be plain
    // copies of those columns. The regime and emitter rows inserted above must stay in place for
    // this result.
    EXPECT_EQ(perfis[0]->Cstcsosn, QStringLiteral("102")); // Simples Nacional: the CSOSN, rate 0
    EXPECT_EQ(perfis[0]->Aliquotaicms, 0.0);
    EXPECT_EQ(perfis[0]->Ncm, QStringLiteral("21069090"));
    // The code was stored as ' T ' with spaces on both sides, so the view has to trim it.
    EXPECT_EQ(perfis[0]->Cti, QStringLiteral("T"));
    EXPECT_TRUE(perfis[0]->Ncmcorreto.isEmpty());
    EXPECT_EQ(perfis[0]->CClassTrib_Nfce, QStringLiteral("000001"));
}

// Each secret gets its own short value, so a failure names the field that reached the JSON.
TEST(EntidadesVendaFiscal, SegredosFicamForaDoJson) {
    TConfiguracaoNfce n;
    n.Certificadosenha = QStringLiteral("s1");
    n.Emailpass = QStringLiteral("s2");
    n.Geraltoken = QStringLiteral("s3");
    n.Senhapfx = QStringLiteral("s4");
    n.CertificadoPfx = QStringLiteral("s5");
    n.TokenApiWhatsApp = QStringLiteral("s6");
    n.Senhacertificado = QStringLiteral("s7");
    n.Emailhost = QStringLiteral("smtp.local");
    const QString j = n.ToJSON();
    // The value is searched together with its quotes, so a match means a whole JSON string and not
    // two letters inside some other text.
    for (const char* s : {"s1", "s2", "s3", "s4", "s5", "s6", "s7"})
        EXPECT_FALSE(j.contains(QString::fromLatin1("\"%1\"").arg(QLatin1String(s)))) << s;
    // An ordinary setting must still appear; without this check an empty JSON would pass as well.
    EXPECT_TRUE(j.contains(QStringLiteral("smtp.local")));
    TConfiguracao2 c2;
    c2.Mp_Token = QStringLiteral("tok");
    // This search has no quotes and is case-sensitive: a name spelled Mp_Token doesn't match, but
    // a lowercase tok anywhere in the output would fail the test.
    EXPECT_FALSE(c2.ToJSON().contains(QStringLiteral("tok")));
}
