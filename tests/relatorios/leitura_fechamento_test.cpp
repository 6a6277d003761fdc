// The closing report's sums come from statements that read the period's
// payments and items once for several sections: each section gets what its
// own statement gives. Over years of history a second report reads no
// payment to work out commissions and sends one statement per reading.
#include "relatorios/comissao.h"
#include "relatorios/consultas_fechamento.h"
#include "relatorios/dm_relatorio_rest.h"
#include "plataforma/relatorio/relatorio.h"
#include "fixture_fechamento.h"
#include "suporte/movimento_semeado.h"

#include <gtest/gtest.h>

namespace mesalto::relatorios {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

const char* const Inicio = "01/03/2026 00:00:00";
const char* const Fim = "31/03/2026 23:59:59";

// A dataset as the report reads it: its fields (name and kind) and rows.
QStringList Conteudo(dados::Consulta& q) {
    QStringList r;
    QString campos;
    for (int i = 0; i < q.FieldCount(); ++i)
        campos += QStringLiteral("%1:%2 ").arg(q.Field(i).FieldName()).arg(int(q.Field(i).DataType()));
    r << campos;
    for (q.First(); !q.Eof(); q.Next()) {
        QString linha;
        for (int i = 0; i < q.FieldCount(); ++i)
            linha += (q.Field(i).IsNull() ? QStringLiteral("NULL") : q.Field(i).Value().toString()) + QLatin1Char('|');
        r << linha;
    }
    return r;
}

// A month, and what makes the sums part ways: two methods of one name, a
// payment and an adjustment of a method that does not exist, waiters and a
// product without a code of their own, kinds of counter order, commissions.
class LeituraFechamento : public FechamentoRestaurante {
protected:
    void SetUp() override {
        FechamentoRestaurante::SetUp();
        teste::SemearMesDeMovimento(conn(), {.Dias = 12});
        conn().executar(QStringLiteral("insert into configuracao (fatorfixocartao) values (0.1)"));
        Executar(QStringLiteral(
            "insert into formapagamento (codformapagamento, descricao, tipotratamento, cartao, taxaadm) values "
            "(3, 'CREDITO', 'Cartao', true, 3), (4, 'VALE', 'Vale', false, 0);"
            "insert into mesa (codmesa, nome) values (1, '7'), (2, 'Varanda');"
            "insert into vendedor (codvendedor, nome) values (1, 'JOAO'), (2, 'ANA'), (3, 'ANA');"
            "insert into produto (codproduto, descricao) values (1, 'PIZZA'), (2, 'SUCO'), (3, 'SUCO');"
            "update pedido set codmesa = 1 + codpedido % 2, acrescimo = codpedido % 3, valortotalproduto = 90, "
            "valortotalnf = 100, valortotalgeral = 100, descontopedido = codpedido % 4, codvendedor = 1 + codpedido % 3;"
            "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao, "
            "sequenciaacrescimo, rodizio) select codpedido, 1 + g % 3, case when g = 2 then null else 1 + (codpedido + g) % 3 end, "
            "g, 30 + g, 'Válido', 0, false from pedido, generate_series(1, 3) g;"
            "update entrega set tipo = case when codentrega % 2 = 0 then 'BALCAO' else 'ENTREGA' end, "
            "ficha = codentrega % 5 = 0, fichaapp = codentrega % 7 = 0, ingressoapp = codentrega % 11 = 0, "
            "taxatotalgeral = 40, codvendedor = 1 + codentrega % 3;"
            "insert into produtoentrega (codentrega, codproduto, quantidade, valortotal, cancelado, sequenciaacrescimo) "
            "select codentrega, 1 + codentrega % 3, 2, 25, false, 0 from entrega;"
            "update pagamentoparcial set codformapagamento = 3 where codpagamentoparcial % 5 = 0;"
            "update pagamentoparcial set codformapagamento = 99 where codpagamentoparcial % 13 = 0;"
            "insert into ajustepagamentorest (codcaixa, codformapagamento, valor, motivo, datahora) values "
            "(1, 99, 4, 'sem forma', '2026-03-04 10:00'), (1, 3, -2, 'estorno', '2026-03-05 10:00')"));
    }
};

// Every dataset read by a joint statement holds what its own statement (the
// one a Refresh runs) gives: the same fields, rows and order; a section
// switched off is empty beside the others of its reading.
TEST_F(LeituraFechamento, CadaConjuntoTemOQueSuaPropriaConsultaDa) {
    TDMRelatorioRest dm(conn());
    TEstadoFechamento secoes;
    secoes.Marcada[int(TSecaoFechamento::Produtos)] = false;
    dm.MontarFechamento(U(Inicio), U(Fim), false, &secoes);
    int conjuntos = 0;
    for (const auto& l : LeiturasConjuntasFechamento())
        for (const QString& nome : l.Conjuntos) {
            SCOPED_TRACE(nome.toStdString());
            auto& q = dm.Conjunto(nome);
            const QString lido = Conteudo(q).join(QLatin1Char('\n'));
            q.Refresh();
            EXPECT_EQ(lido.toStdString(), Conteudo(q).join(QLatin1Char('\n')).toStdString());
            if (nome == QStringLiteral("Produtos"))
                EXPECT_EQ(q.RecordCount(), 0);
            else
                EXPECT_GT(q.RecordCount(), 0);
            ++conjuntos;
        }
    EXPECT_EQ(conjuntos, 7);
}

// A month of 20,000 closed orders, freshly analysed: the report after
// another reads no payment to work out commissions and writes no order; with
// one payment more it works out that order alone. Its statements: the commission's
// question, one per reading (two joint, the other datasets one each), the
// issuer, and the setting of each extra session it reads on.
TEST_F(LeituraFechamento, SegundoFechamentoNaoLeOsPagamentosParaAComissao) {
    conn().executar(QStringLiteral("set session_replication_role = replica"));
    conn().executar(QStringLiteral(
        "with p as (insert into pedido (codmesa, fechado, cancelado, acrescimo, valortotalnf, valortotalproduto, "
        "valortotalgeral, datahorafechamento) select 1 + g % 2, true, false, 3, 30, 30, 30, "
        "timestamp '2026-03-01 12:00' + (g % 30) * interval '1 day' from generate_series(1, 20000) g "
        "returning codpedido) insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
        "select codpedido, 1 + codpedido % 2, 32, 2, false from p"));
    conn().executar(QStringLiteral("set session_replication_role = default"));
    TDMRelatorioRest dm(conn());
    dm.MontarFechamento(U(Inicio), U(Fim), false);
    conn().executar(QStringLiteral("analyze"));

    const auto leituras = [&] {
        conn().executar(QStringLiteral("select pg_stat_force_next_flush()"));
        const auto r = conn().executar(QStringLiteral(
            "select (select seq_tup_read from pg_stat_user_tables where relname = 'pagamentoparcial') + "
            "(select sum(idx_tup_read) from pg_stat_user_indexes where relname = 'pagamentoparcial'), "
            "(select n_tup_upd from pg_stat_user_tables where relname = 'pedido')"));
        return std::pair<qlonglong, qlonglong>(r.valor(0, 0).toLongLong(), r.valor(0, 1).toLongLong());
    };
    const auto periodo = LerPeriodo(U(Inicio), U(Fim), false);
    // rows of pagamentoparcial read (the planner may look at an index's
    // ends: a row or two) and rows of pedido written
    auto antes = leituras();
    const qint64 comandos = conn().contadorComandos();
    AtualizarComissaoCalculada(conn(), periodo);
    EXPECT_EQ(conn().contadorComandos() - comandos, 1);
    auto depois = leituras();
    EXPECT_LT(depois.first - antes.first, 10);
    EXPECT_EQ(depois.second, antes.second);

    size_t leiturasDoFechamento = LeiturasConjuntasFechamento().size();
    for (const auto& q : ConsultasFechamento()) {
        bool conjunta = false;
        for (const auto& l : LeiturasConjuntasFechamento())
            conjunta = conjunta || l.Conjuntos.contains(q.Conjunto);
        leiturasDoFechamento += conjunta ? 0 : 1;
    }
    const qint64 todos = bd::Conexao::contadorGlobal();
    dm.MontarFechamento(U(Inicio), U(Fim), false);
    EXPECT_EQ(bd::Conexao::contadorGlobal() - todos, qint64(1 + leiturasDoFechamento + 1 + 3));
    EXPECT_EQ(leiturasDoFechamento, 12u);

    conn().executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, "
                                   "cancelado) select max(codpedido), 1, 10, 0, false from pedido where codpedido < 700000"));
    antes = leituras();
    AtualizarComissaoCalculada(conn(), periodo);
    EXPECT_EQ(leituras().second - antes.second, 1);
    EXPECT_FALSE(ComissaoPendente(conn(), periodo));
}

} // namespace
} // namespace mesalto::relatorios
