// The closing report of a large movement on the local database: 5,000
// payments (table, delivery and fiscal), 200 supplies and withdrawals, with
// its cash book, payables, receivables and issued sales. Reports the time and
// the statements of every dataset, and of the whole standard report printed
// to PDF.
#include "../../suporte/etapas.h"
#include "../../../tests/pagamento/conta/fixture.h"
#include "pagamento/caixa/fechamento_operador.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

using namespace mesalto;
using namespace mesalto::pagamento;
using namespace mesalto::pagamento::caixa;

namespace {

// Seeds everything the close reads under movement 10 and till 1. Products 1 to 6, customer 20 and
// payment forms 1 and 2 are used but not created here, so the caller runs the fixture seeders
// first. Orders, deliveries and sales get explicit codes from 100001, 200001 and 300001, which
// lets the payment and item inserts work out their parent code by arithmetic.
void semearMovimentoGrande(bd::Conexao& c) {
    // 1,000 table orders with 3 payments each, 500 deliveries with 2, 1,000
    // fiscal payments: 5,000 payments.
    c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado) "
                              "select g, g % 50 = 0, true from generate_series(100001, 101000) g"));
    // Integer division spreads the rows over the orders: g = 0, 1 and 2 give order 100001, and g =
    // 2999 gives 101000. Even g pays with form 1 and odd g with form 2, and the description
    // follows the same test, so the two must change together. Every 97th row is cancelled, 31 in
    // all.
    c.executar(QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codpedido, codformapagamento, valorpago, troco, "
        "cancelado, descformapgto) select 10, 100001 + g / 3, 1 + g % 2, 10 + g % 90, g % 3, g % 97 = 0, "
        "case when g % 2 = 0 then 'Dinheiro' else 'Cartão' end from generate_series(0, 2999) g"));
    // Every fifth delivery stays open, 100 of the 500, so the movement holds paid deliveries that
    // are not closed.
    c.executar(QStringLiteral("insert into entrega (codentrega, status, tipo, codfuncionario) "
                              "select g, case when g % 5 = 0 then 'Aberta' else 'Fechada' end, "
                              "case when g % 3 = 0 then 'BALCAO' else 'ENTREGA' end, 1 "
                              "from generate_series(200001, 200500) g"));
    // Two payments per delivery: g = 0 and 1 give 200001, and g = 999 gives 200500. Changing the
    // number of deliveries means changing this range too.
    c.executar(QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codentrega, codformapagamento, valorpago, troco, "
        "cancelado, descformapgto) select 10, 200001 + g / 2, 1 + g % 2, 30 + g % 70, g % 4, false, "
        "case when g % 2 = 0 then 'Dinheiro' else 'Cartão' end from generate_series(0, 999) g"));
    c.executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo) values (1, '65')"));
    // Adding an interval to a time wraps at midnight, so the large g still gives a valid hour:
    // sale 300001 falls at 12:00:30 and sale 301000 at 20:20:00. The product adjustment runs from
    // -3 to 3, which covers discount, none and surcharge.
    c.executar(QStringLiteral(
        "insert into venda (codvenda, codcaixa, codmovimentoacumulado, codmodeloserie, dataemisao, horasaida, "
        "valortotalnf, valorfrete, descontoacrescimoproduto, codoperador) "
        "select g, 1, 10, 1, current_date, to_char(time '08:00' + g * interval '30 seconds', 'HH24:MI:SS'), "
        "20 + g % 50, g % 5, (g % 7) - 3, 1 from generate_series(300001, 301000) g"));
    c.executar(QStringLiteral("insert into nfce (codvenda, status) select g, case when g % 40 = 0 then 'Cancelada' "
                              "else 'Transmitida' end from generate_series(300001, 301000) g"));
    c.executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codvenda, codformapagamento, valorpago, troco, "
        "cancelado, status) select 10, 300001 + g, 1 + g % 2, 20 + g % 50, g % 2, false, "
        "case when g % 40 = 0 then 'Cancelada' else 'Transmitida' end from generate_series(0, 999) g"));
    // Three items per sale, through g / 3. The case has no else, so statusatualizado is true on
    // every 25th row and null, not false, on the others.
    c.executar(QStringLiteral(
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, statusatualizado) "
        "select 300001 + g / 3, 1 + g % 6, 1 + g % 3, 5 + g % 40, case when g % 25 = 0 then true end "
        "from generate_series(0, 2999) g"));
    // Even g is a supply and odd g a withdrawal, 100 of each. They run from 7 h 58 min ago to 1 h
    // 20 min ago, two minutes apart, so the movement must have started before that.
    c.executar(QStringLiteral(
        "insert into operadordecaixa (codcaixa, codmovimentoacumulado, tipo, valoroperacao, fechamento, "
        "datahoraaberutra, motivo) select 1, 10, case when g % 2 = 0 then 'Suprimento' else 'Sangria' end, "
        "5 + g % 30, false, now() - interval '8 hours' + g * interval '2 minutes', 'troco' "
        "from generate_series(1, 200) g"));
    // Entries alternate between 'E' and 'S'. Every third has no payment form and only every fourth
    // carries an operation code, so the null cases of both columns are present.
    c.executar(QStringLiteral(
        "insert into livrocaixa (codmovimentoacumulado, tipo, valor, descricao, codformapagamento, datahoralancamento, "
        "codoperadordecaixa) select 10, case when g % 2 = 0 then 'E' else 'S' end, 3 + g % 20, 'lançamento', "
        "case when g % 3 = 0 then null else 1 + g % 2 end, now() - g * interval '1 minute', "
        "case when g % 4 = 0 then g end from generate_series(1, 400) g"));
    c.executar(QStringLiteral("insert into fornecedor (codfornecedor, razaossocialnome) values (1, 'Distribuidora')"));
    c.executar(QStringLiteral(
        "insert into contasapagar (codfornecedor, documento, valorpago, situacao, codmovimentoacumulado, "
        "codformapagamentonopagamento) select 1, 'NF ' || g, 50 + g, '1', 10, 1 from generate_series(1, 40) g"));
    c.executar(QStringLiteral(
        "insert into contasareceber (codcliente, documento, valorrecebido, situacao, codmovimentoacumulado, "
        "codformapagamentonorecebimento) select 20, 'R ' || g, 30 + g, '1', 10, 1 + g % 2 "
        "from generate_series(1, 60) g"));
    c.executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) "
                              "values (10, 1, 1000), (10, 2, 2000)"));
    // Refreshes the planner's statistics after the bulk inserts, so the measured queries are not
    // planned as if the tables were still nearly empty.
    c.executar(QStringLiteral("analyze"));
}

// Seeds once, before the loop, then times each dataset on its own and the whole printed report
// last. All steps share one connection and one closing object.
void BM_FechamentoMovimentoGrande(benchmark::State& state) {
    teste::BancoTeste banco;
    bd::Conexao& c = banco.conexao();
    mesa::teste_mesa::semear(c);
    teste_conta::semearPagamento(c);
    // Nine hours back puts the start of the movement before the oldest seeded supply or
    // withdrawal, just under eight hours ago.
    c.executar(QStringLiteral("update movimentoacumulado set datainicial = now() - interval '9 hours' "
                              "where codmovimentoacumulado = 10"));
    c.executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina', '1')"));
    semearMovimentoGrande(c);
    TCaixaRestaurante caixa(c);
    caixa.CodCaixa = teste_conta::Caixa;
    TFechamentoOperador fe(c, caixa);
    int paginas = 0;
    // Takes the place of printing: the report is rendered to a PDF in memory. The comparison adds
    // 0 or 1, so paginas counts non-empty documents, not pages. It is captured by reference and
    // has to outlive the calls made through fe.
    fe.Imprimir = [&](relatorio::Relatorio& r) { paginas += r.gerarPdf().size() > 0; };
    constexpr int M = teste_conta::Movimento;

    bench::EtapasMedidas medir(c);
    for (auto _ : state) {
        // Both are new in each iteration, so nothing is carried over from the one before. d is
        // filled by step a and read by step d, which fixes their order; m goes through steps j and
        // k.
        TDadosFechamento d;
        TDadosModelo m;
        medir("a_carregar_padrao", [&] { d = fe.Carregar(M, false); });
        medir("b_carregar_conferido", [&] { fe.Carregar(M, true); });
        medir("c_saldo", [&] { caixa.SaldoMovimento(M); });
        medir("d_cancelamentos", [&] { fe.CarregarCancelamentos(d, teste_conta::Caixa); });
        medir("e_outros_valores", [&] { fe.CarregarOutrosValores(M); });
        medir("f_operacoes", [&] { fe.CarregarOperacoesListadas(M); });
        medir("g_contagem_pdv", [&] { fe.CarregarContagemPDV(M); });
        medir("h_contas_pagas", [&] { fe.CarregarContasPagas(M); });
        medir("i_contas_recebidas", [&] { fe.CarregarContasRecebidas(M); });
        medir("j_livro_caixa", [&] { fe.CarregarLivroCaixa(M, false, m); });
        medir("k_totais_forma", [&] { fe.CarregarTotaisPorForma(M, m); });
        medir("l_produtos_movimentados", [&] { fe.CarregarProdutosMovimentados(M); });
        medir("m_produtos_cancelados", [&] { fe.CarregarProdutosCancelados(M); });
        medir("n_relatorio_padrao_pdf", [&] { fe.ImprimirFechamentoOperador(M, false); });
    }
    medir.relatar(state, false);
    // A running total over all iterations, which shows that documents were really produced.
    state.counters["pdfs"] = paginas;
}
// A fixed count also spares the library its trial runs to choose one, each of which would seed the
// database again.
BENCHMARK(BM_FechamentoMovimentoGrande)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    // Lets the bench run without a display, yet keeps a platform chosen in the environment. It has
    // to come before QApplication, which loads the platform plugin in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before the benchmark library reads the arguments, because Qt removes its own options
    // from argc and argv.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
