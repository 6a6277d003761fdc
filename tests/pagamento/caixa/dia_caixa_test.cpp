// A till's day: tables, deliveries (one still on the road) and a counter
// order. The withdrawal's prefill, the closing report and the close's
// withdrawal all come to the drawer counted by hand; the paid order still open
// is named before closing and listed on the report.
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/conta/fixture.h"

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;

struct TelasDoDia : ITelasCaixa {
    QStringList mensagens, perguntas;
    bool fecharMesmoAssim = false;
    void Mensagem(const QString& t) override { mensagens << t; }
    int SelecionarCaixa() override { return 0; }
    int SelecionarOperador() override { return 0; }
    bool ConferirFechamento(int) override { return true; }
    void ExecutarSuprimento() override {}
    void SangriaFechamentoGravada(int, bool) override {}
    void ImprimirFechamentoOperador(int, bool) override {}
    void EncerrarPrograma() override {}
    bool Confirmar(const QString& t) override {
        perguntas << t;
        return fecharMesmoAssim;
    }
};

class DiaDoCaixa : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        cx = std::make_unique<TCaixaRestaurante>(conn(), &telas);
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
        auto& c = conn();
        c.executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao, tipotratamento, "
                                  "permitetroco) values (6, 'Pix', 'Pix', false)"));
        // The float, a withdrawal during the day.
        c.executar(QStringLiteral("insert into operadordecaixa (codmovimentoacumulado, codcaixa, tipo, valoroperacao, "
                                  "fechamento) values (10, 1, 'Suprimento', 100, false), (10, 1, 'Sangria', 30, false)"));
        // Table 600: 50,00 cash with 10,00 of change and a card of 84,11; table 601: Pix 28,00.
        c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado) values (600, false, true), "
                                  "(601, false, true)"));
        // Delivery 500 closed (35,00 cash); delivery 501 on the road, its 60,00 in
        // cash with the courier; counter order 502 closed (20,00 with 4,00 change).
        c.executar(QStringLiteral("insert into entrega (codentrega, tipo, status, taxatotalgeral) values "
                                  "(500, 'ENTREGA', 'Fechada', 35), (501, 'ENTREGA', 'Aberta', 60), "
                                  "(502, 'BALCAO', 'Fechada', 16)"));
        c.executar(QStringLiteral(
            "insert into pagamentoparcial (codmovimentoacumulado, codcaixa, codentrega, codpedido, codformapagamento, "
            "descformapgto, valorpago, troco, cancelado) values "
            "(10, 1, null, 600, 1, 'Dinheiro', 50, 10, false), (10, 1, null, 600, 2, 'Cartão', 84.11, 0, false), "
            "(10, 1, null, 601, 6, 'Pix', 28, 0, false), (10, 1, 500, null, 1, 'Dinheiro', 35, 0, false), "
            "(10, 1, 501, null, 1, 'Dinheiro', 60, 0, false), (10, 1, 502, null, 1, 'Dinheiro', 20, 4, false)"));
    }
    TelasDoDia telas;
    std::unique_ptr<TCaixaRestaurante> cx;
};

TEST_F(DiaDoCaixa, PrefixoRelatorioEFechamentoBatemComAGaveta) {
    // counted by hand: 100 + (50 - 10) + 35 + (20 - 4) - 30
    const Currency gaveta = R("161");
    EXPECT_EQ(cx->SaldoDisponivelSangria(), gaveta);

    TFechamentoOperador relatorio(conn(), *cx);
    const TDadosFechamento d = relatorio.Carregar(teste_conta::Movimento, false);
    EXPECT_EQ(d.Saldo.Disponivel, gaveta);
    ASSERT_EQ(d.ForaDoSaldo.size(), 1);
    EXPECT_EQ(d.ForaDoSaldo[0].CodEntrega, 501);
    EXPECT_EQ(d.ForaDoSaldo[0].Dinheiro, R("60"));
    const QString fora = TCaixaRestaurante::DescreverForaDoSaldo(d.ForaDoSaldo);
    EXPECT_EQ(fora, QStringLiteral("Entrega 501 (Aberta): dinheiro 60,00, total 60,00"));

    // The close names the order and stops when the operator says no.
    EXPECT_FALSE(cx->FecharOperador(false));
    ASSERT_EQ(telas.perguntas.size(), 1);
    EXPECT_TRUE(telas.perguntas[0].contains(fora));
    EXPECT_TRUE(telas.perguntas[0].contains(QStringLiteral("Dinheiro fora do saldo: 60,00")));
    EXPECT_TRUE(telas.perguntas[0].endsWith(QStringLiteral("Fechar o caixa mesmo assim?")));
    EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from caixa where codcaixa = 1")).toInt(), 10);

    telas.fecharMesmoAssim = true;
    EXPECT_TRUE(cx->FecharOperador(false));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valoroperacao from operadordecaixa where fechamento "
                                          "and codmovimentoacumulado = 10")).toDouble(),
                     gaveta.paraDouble());
}

// The delivery closed when the courier is back: then its cash counts and
// nothing is asked. The close plans its readings serially and leaves the
// session's own setting as it found it.
TEST_F(DiaDoCaixa, EntregaFechadaEntraNoSaldoSemPergunta) {
    conn().executar(QStringLiteral("update entrega set status = 'Fechada' where codentrega = 501"));
    conn().executar(QStringLiteral("set max_parallel_workers_per_gather = 3"));
    EXPECT_EQ(cx->SaldoDisponivelSangria(), R("221"));
    EXPECT_TRUE(cx->PagosForaDoSaldo(teste_conta::Movimento).isEmpty());
    EXPECT_TRUE(cx->FecharOperador(false));
    EXPECT_TRUE(telas.perguntas.isEmpty());
    EXPECT_EQ(conn().executar(QStringLiteral("show max_parallel_workers_per_gather")).valor(0, 0).toString(), "3");
}

} // namespace
} // namespace mesalto::pagamento::caixa
