// Every declared entity against the real schema: insert, read back, update,
// delete. Catches drift between the declarations and the tables.
#include "domain/entidades/cliente.h"
#include "domain/entidades/integracao_delivery.h"
#include "domain/entidades/mesa.h"
#include "domain/entidades/pessoas.h"
#include "domain/entidades/produto.h"
#include "domain/internos/acesso.h"
#include "orm/valores_sql.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;
using orm::TipoValor;

namespace {

// Rows the inner joins need: every foreign key of the filled entity is 1.
void fixture(bd::Conexao& c) {
    // Each row takes code 1, the value preencher writes into integer columns, and grupo goes in
    // before the produto that names it. The city also occupies municipality code 3550308, which
    // the TCidade run must therefore avoid.
    for (const char* sql : {"insert into grupo (codgrupo, nomegrupo) values (1, 'G')",
                            "insert into produto (codproduto, descricao, codgrupo) values (1, 'P', 1)",
                            "insert into entrega (codentrega) values (1)",
                            "insert into formapagamento (codformapagamento) values (1)",
                            "insert into cidade (codigomunicipio, codcidade, nomecidade, uf) "
                            "values (3550308, 1, 'São Paulo', 'SP')",
                            "insert into funcionario (codfuncionario, nome) values (1, 'F')"})
        c.executar(QString::fromUtf8(sql));
    // New rows of these tables must not collide with the fixed codes above.
    for (const char* t : {"grupo.codgrupo", "produto.codproduto", "entrega.codentrega",
                          "formapagamento.codformapagamento", "cidade.codcidade", "funcionario.codfuncionario"}) {
        const auto par = QString::fromLatin1(t).split(QLatin1Char('.'));
        // setval with 100 makes the next generated code 101, clear of the fixed 1.
        // pg_get_serial_sequence takes the table and column names as text values, so here they can
        // be bound as parameters.
        c.executar(QStringLiteral("select setval(pg_get_serial_sequence(:t, :c), 100)"),
                   {{QStringLiteral("t"), par[0]}, {QStringLiteral("c"), par[1]}});
    }
}

// A nullable property is stored as Nullable<T>, not as T, so it has to be reached through that
// type. Wrapping v marks the column as present.
template <class T>
void valorNullable(const orm::TqvPropriedade& p, orm::TqvEntidade& e, const T& v) {
    p.Ref<orm::Nullable<T>>(e) = orm::Nullable<T>(v);
}

// Every writable column gets a value that differs from its zero value (and,
// with `segunda`, from the first pass).
void preencher(orm::TqvEntidade& e, bool segunda) {
    // Only the day moves between passes, 5 to 6 March; the time of day stays 10:20:30.
    const QDateTime dt(QDate(2024, 3, segunda ? 6 : 5), QTime(10, 20, 30));
    for (const auto& p : e.metadados().Propriedades) {
        // Keys are left alone on both passes. If the second pass changed one, the where clause
        // built after the insert would no longer point at the row.
        if (!p.IsCampoInsert(true, true) || p.IsCampoChave(true))
            continue;
        // A nullable property reports Nullable as its type and keeps the real one in TipoInterno.
        // Resolving that first lets one switch serve both forms.
        const auto tipo = p.Tipo == TipoValor::Nullable ? p.TipoInterno : p.Tipo;
        const bool nul = p.Tipo == TipoValor::Nullable;
        switch (tipo) {
        case TipoValor::Integer:
            // Integers are 1 on both passes because any of them may be a foreign key, and fixture
            // supplies only code 1.
            if (nul) valorNullable<int>(p, e, segunda ? 1 : 1); else p.Ref<int>(e) = 1;
            break;
        case TipoValor::Double:
            if (nul) valorNullable<double>(p, e, segunda ? 2.25 : 1.5); else p.Ref<double>(e) = segunda ? 2.25 : 1.5;
            break;
        case TipoValor::Boolean: p.Ref<bool>(e) = !segunda; break;
        case TipoValor::String: {
            // Photo columns keep one fixed text in both passes, while other strings go from "a" to
            // "b" so that the update is visible.
            const QString s = p.IsFotoBytea() ? QStringLiteral("YWJj") : (segunda ? QStringLiteral("b") : QStringLiteral("a"));
            if (nul) valorNullable<QString>(p, e, s); else p.Ref<QString>(e) = s;
            break;
        }
        case TipoValor::DateTime:
            if (nul) valorNullable<QDateTime>(p, e, dt); else p.Ref<QDateTime>(e) = dt;
            break;
        case TipoValor::Date:
            if (nul) valorNullable<QDate>(p, e, dt.date()); else p.Ref<QDate>(e) = dt.date();
            break;
        case TipoValor::Time:
            if (nul) valorNullable<QTime>(p, e, dt.time()); else p.Ref<QTime>(e) = dt.time();
            break;
        // A property of any other type keeps its initial value, and conferir still compares it.
        default: break;
        }
    }
}

// Columns the database changes itself.
bool carimbadoPeloBanco(const orm::TqvPropriedade& p) {
    // The value sent for these two need not be the value read back: codprodutopedido, for one, is
    // numbered per order on insert. Comparing them would fail on a correct row.
    return p.GetNomeCampoPg() == QLatin1String("updated_at") || p.GetNomeCampoPg() == QLatin1String("codprodutopedido");
}

// Compares property by property on the text form of the converted value, so both sides pass
// through the same conversion. EXPECT rather than ASSERT lets one run report every column that
// differs, with class, property and step. Keys are not skipped here as they are in preencher.
void conferir(const orm::TqvEntidade& esperado, const orm::TqvEntidade& lido, const QString& etapa) {
    for (const auto& p : esperado.metadados().Propriedades) {
        if (!p.IsCampoInsert(true, true) || carimbadoPeloBanco(p))
            continue;
        EXPECT_EQ(orm::valores_sql::ValorParaVariant(p, esperado, true).toString(),
                  orm::valores_sql::ValorParaVariant(p, lido, true).toString())
            << esperado.metadados().NomeClasse.toStdString() << "." << p.Nome.toStdString() << " (" << etapa.toStdString()
            << ")";
    }
}

// Builds the where clause from the key columns and binds their values into par. Two key columns a
// and b give "where a = :k0 and b = :k1". The entity needs at least one key column and must
// already hold its key.
QString ondeChave(const orm::TqvMetadados& m, const orm::TqvEntidade& e, bd::Parametros& par) {
    QStringList onde;
    for (const auto& p : m.Propriedades)
        if (p.IsCampoChave(true)) {
            // The size is read before the append, so the first column gets :k0. The next statement
            // runs after the append and must subtract 1 to bind the same name.
            onde << p.GetNomeCampoTabela(true, true) + QStringLiteral(" = :k") + QString::number(onde.size());
            par.definir(QStringLiteral("k") + QString::number(onde.size() - 1),
                        orm::valores_sql::ValorParaVariant(p, e, true));
        }
    return QStringLiteral("where ") + onde.join(QStringLiteral(" and "));
}

// Takes one entity through insert, read, update, read and delete, with the same object e
// throughout so that the key it got on insert serves every later step. ajustar runs after each
// preencher, since filling would overwrite whatever it had set.
template <class E>
void idaEVolta(bd::Conexao& c, std::function<void(E&)> ajustar = {}) {
    SCOPED_TRACE(E::qv_metadados().NomeClasse.toStdString());
    E e;
    preencher(e, false);
    if (ajustar)
        ajustar(e);
    internos::inserir(c, e);

    bd::Parametros par;
    // Built only after the insert, when e holds its key. The clause and par then serve all three
    // reads.
    const QString onde = ondeChave(E::qv_metadados(), e, par);
    auto lidos = internos::ler<E>(c, onde, par);
    // ASSERT leaves this function before front() can be called on an empty list. The caller still
    // goes on to the next entity.
    ASSERT_EQ(lidos.size(), 1u);
    conferir(e, *lidos.front(), QStringLiteral("inserido"));

    preencher(e, true);
    if (ajustar)
        ajustar(e);
    internos::atualizar(c, e);
    lidos = internos::ler<E>(c, onde, par);
    ASSERT_EQ(lidos.size(), 1u);
    conferir(e, *lidos.front(), QStringLiteral("alterado"));

    internos::excluir(c, e);
    EXPECT_TRUE(internos::ler<E>(c, onde, par).empty());
}

class IdaEVolta : public teste::TesteComBanco {};

} // namespace

// All entities share one database and one call to fixture. Each run deletes its own row at the
// end, so the next starts from the fixture rows.
TEST_F(IdaEVolta, CadaEntidadeLeGravaAlteraEExcluiNoEsquemaReal) {
    fixture(conn());
    auto& c = conn();
    idaEVolta<TProduto>(c);
    idaEVolta<TTamanho>(c);
    idaEVolta<TProdutoGrupoAdicionais>(c);
    idaEVolta<TCfop>(c);
    idaEVolta<TObservacoes>(c);
    idaEVolta<TAcrescimo>(c);
    idaEVolta<TOpcoesItens>(c);
    // A table set "LIVRE" would lose its order fields; keep it open here.
    idaEVolta<TMesa>(c, [](TMesa& m) { m.Status = QStringLiteral("ABERTA"); });
    idaEVolta<TPedido>(c);
    idaEVolta<TPagamentoProdutoPedido>(c);
    idaEVolta<TTransfMesaImpressao>(c);
    idaEVolta<TProdutoPedido>(c);
    idaEVolta<TEntrega>(c);
    idaEVolta<TProdutoEntrega>(c);
    idaEVolta<TPagamentoParcial>(c);
    // Set again on both passes, to a municipality other than the 3550308 that fixture inserted.
    idaEVolta<TCidade>(c, [](TCidade& x) { x.Codigomunicipio = 4106902; });
    idaEVolta<TCliente>(c);
    idaEVolta<TEmitente>(c);
    idaEVolta<TIntegracaoDeliveryLog>(c);
    idaEVolta<TIntegracaoDeliveryPedido>(c);
    idaEVolta<TIntegracaoDeliveryCliente>(c);
    idaEVolta<TTicketValidacao>(c);
    idaEVolta<TFuncionario>(c);
    idaEVolta<TVendedor>(c);
    idaEVolta<TDispositivos>(c);
}

// A free table has no order, so everything that comes from the joins must read as zero, empty or
// false rather than make the row disappear or fail.
TEST_F(IdaEVolta, MesaLivreLidaComJuncoesZeradasEChaveEstrangeiraZeroViraNulo) {
    auto& c = conn();
    TMesa m;
    m.Nome = QStringLiteral("10");
    m.Status = QStringLiteral("LIVRE");
    internos::inserir(c, m);
    auto lida = internos::primeiro<TMesa>(c, QStringLiteral("where m.codmesa = :m"), {{QStringLiteral("m"), m.Codmesa}});
    EXPECT_EQ(lida->Codmesa, m.Codmesa);
    EXPECT_EQ(lida->Codpedido, 0);
    EXPECT_TRUE(lida->Garcom.isEmpty());
    EXPECT_EQ(lida->ValorTotalGeral, 0.0);
    EXPECT_EQ(lida->TotalPago, 0.0);
    EXPECT_FALSE(lida->ProducaoPendente);
    EXPECT_FALSE(lida->Pedido);
    // Asks the column itself, because the entity shows NULL as 0 and could not tell the two apart.
    EXPECT_TRUE(c.executar(QStringLiteral("select codpedido is null from mesa")).unicoValor().toBool());
}

TEST(EntidadesSemBanco, ValoresIniciaisEJsonSemSenha) {
    TProdutoGrupoAdicionais g;
    EXPECT_EQ(g.Modo_selecao, QStringLiteral("UNICO"));
    // The clock has to be fixed before the entity is built, since RecebidoEm takes its value at
    // construction.
    RelogioFixo r(QDateTime(QDate(2025, 2, 3), QTime(14, 5)));
    TIntegracaoDeliveryPedido p;
    EXPECT_EQ(p.StatusV2, QStringLiteral("NOVO"));
    EXPECT_EQ(p.RecebidoEm, QDateTime(QDate(2025, 2, 3), QTime(14, 5)));
    TFuncionario f;
    f.Senha = QStringLiteral("segredo");
    f.Nome = QStringLiteral("ANA");
    EXPECT_FALSE(f.ToJSON().contains(QStringLiteral("segredo")));
    // Without this check an empty JSON text would also pass the password check above.
    EXPECT_TRUE(f.ToJSON().contains(QStringLiteral("ANA")));
}
