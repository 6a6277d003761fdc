/*
 * Seeds payment data on top of the table fixture and builds one TPagamentoRestV2 per test on the
 * same connection. The payment code reports through callbacks in ctxPg, which record board notices
 * and drawer openings for a test to check. The helpers write orders and deliveries straight to the
 * database, so a test picks exact totals before it loads the account through pg. TearDown also
 * fails a test that showed a dialog inside a transaction.
 */
#pragma once
// The small restaurant of the table tests plus what a bill needs: payment
// forms (cash with change and drawer, card, store credit, cashback), a
// customer with a credit limit, and a till with an open movement.

#include "mesa/fixture.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "shell/dialogo_em_transacao.h"

#include <QStringList>
#include <mutex>

namespace mesalto::pagamento::teste_conta {

// The values are the codformapagamento keys seeded below, so both must change together.
// Impedimento is the row 'Fiado livre', the only one with vendacomimpedimento true.
enum Forma { Dinheiro = 1, Cartao = 2, Crediario = 3, Cashback = 4, Impedimento = 5 };
constexpr int Caixa = 1;
constexpr int Movimento = 10;
constexpr int Cliente = 20;

inline Currency R(const char* v) { return Currency::deTexto(QString::fromLatin1(v)); }

// Form 1 is updated, not inserted, so its row must already exist: run this after the base
// fixture's SetUp.
inline void semearPagamento(bd::Conexao& c) {
    c.executar(QStringLiteral(
        "update formapagamento set descricao = 'Dinheiro', tipotratamento = 'À Vista', permitetroco = true, "
        "abrirgaveta = true, nomepagamentonfce = 'Dinheiro', exibirpdv = true where codformapagamento = 1"));
    c.executar(QStringLiteral(
        "insert into formapagamento (codformapagamento, descricao, tipotratamento, permitetroco, abrirgaveta, "
        "nomepagamentonfce, exibirpdv, contasreceber, vendacomimpedimento, utilizarcashback, "
        "codplanocontasaidaretaguarda, posicao) values "
        "(2, 'Cartão', 'Cartão', false, false, 'Cartão de Crédito', true, false, false, false, null, null), "
        "(3, 'Crediário', 'À Prazo', false, false, 'Crédito Loja', true, true, false, false, 7, null), "
        "(4, 'Cashback', 'À Vista', false, false, 'Outros', true, false, false, true, null, null), "
        "(5, 'Fiado livre', 'À Prazo', false, false, 'Crédito Loja', true, true, true, false, 7, 1)"));
    c.executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, limite) values "
                              "(20, 'Maria da Silva Santos', 100)"));
    // The till points at movement 10, inserted two statements later, and that movement points back
    // at till 1.
    c.executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante, operadoraberto, "
                              "codmovimentoacumulado) values (1, '1', true, true, 10)"));
    c.executar(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario) values (1, 'CAIXA', 'caixa')"));
    c.executar(QStringLiteral("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, "
                              "datainicial) values (10, 1, 1, now())"));
    // Inserting an explicit code does not advance the sequence. With it set to 10, the next
    // generated movement gets 11 and cannot collide with the seeded one.
    c.executar(QStringLiteral("select setval('movimentoacumulado_codmovimentoacumulado_seq', 10)"));
}

// Answers the questions as told and records them.
struct PerguntasGravadas : IPerguntasPagamentoRest {
    QString nome;
    int cliente = 0;
    bool autoriza = false;
    QStringList feitas;
    QString PerguntarNomePagante() override {
        feitas << QStringLiteral("nome");
        return nome;
    }
    int EscolherCliente() override {
        feitas << QStringLiteral("cliente");
        return cliente;
    }
    // The amount is not recorded; a test sees only that the question was asked. By default the
    // answer is a refusal.
    bool AutorizarAcimaDoLimite(Currency) override {
        feitas << QStringLiteral("limite");
        return autoriza;
    }
};

class ContaTeste : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        // The count is compared with this starting value, not with zero, so dialogs counted before
        // this test do not fail it.
        dialogosEmTransacao = shell::DialogosEmTransacao();
        MesaTeste::SetUp();
        semearPagamento(conn());
        ctxPg.CodCaixa = Caixa;
        // Tests of several terminals share this context from their threads.
        ctxPg.Dashboard = [this](int m, int p, const QString& op) {
            const std::lock_guard trava(registrosMutex);
            // With m = 3, p = 12 and op = "x" the entry is "3/12/x".
            avisos << QStringLiteral("%1/%2/%3").arg(m).arg(p).arg(op);
        };
        ctxPg.AbrirGaveta = [this](bool manual) {
            const std::lock_guard trava(registrosMutex);
            gavetas << manual;
        };
        // The context is filled before pg is built from it. A test that changes ctxPg later builds
        // pg again.
        pg = std::make_unique<TPagamentoRestV2>(conn(), ctxPg);
    }
    void TearDown() override {
        // Released first because pg works on the base fixture's connection, and its callbacks use
        // members declared after it, which would be destroyed before it.
        pg.reset();
        // payments and till operations decide before their transaction and tell after it
        EXPECT_EQ(shell::DialogosEmTransacao(), dialogosEmTransacao)
            << "dialog inside a transaction: " << shell::UltimoDialogoEmTransacao().toStdString();
        // The check above is an EXPECT, so this cleanup runs even when it fails.
        MesaTeste::TearDown();
    }
    int dialogosEmTransacao = 0;
    // A table order of one Burger at `valor`, its total set to that value (no commission).
    // A table of one person (the opening dialog's own default): its bill
    // is paid as a whole.
    int mesaCom(int mesa, double valor) {
        const int pedido = abrir(mesa, 1, 1);
        lancar(mesa, pedido, {{mesa::teste_mesa::Burger, 1, valor}});
        // Replaces whatever totals the launch left: mesaCom(1, 80) gives products 80, fee 0, total
        // 80.
        figuras(pedido, valor, 0, valor);
        return pedido;
    }
    // Sets the order's figures directly.
    void figuras(int pedido, double produtos, double taxa, double total) {
        // The total is stored as given; nothing checks that it equals products plus fee.
        conn().executar(QStringLiteral("update pedido set valortotalproduto = :p, acrescimo = :t, valortotalnf = :v, "
                                       "descontopedido = 0, acrescimopedido = 0 where codpedido = :c"),
                        {{QStringLiteral("p"), produtos}, {QStringLiteral("t"), taxa}, {QStringLiteral("v"), total},
                         {QStringLiteral("c"), pedido}});
    }
    // The total fills both the products and the grand total, with a zero fee. A cliente of 0 is
    // stored as null, meaning no customer.
    int entrega(double total, const QString& tipo = QStringLiteral("ENTREGA"), int cliente = 0) {
        return valor(QStringLiteral("insert into entrega (totalprodutos, taxaentrega, taxatotalgeral, tipo, status, "
                                    "codcliente) values (:t, 0, :t, :tipo, 'Aberta', :c) returning codentrega"),
                     {{QStringLiteral("t"), total}, {QStringLiteral("tipo"), tipo},
                      {QStringLiteral("c"), cliente > 0 ? QVariant(cliente) : QVariant()}})
            .toInt();
    }
    // conta is a column name, codpedido or codentrega, placed into the SQL text because a column
    // cannot be a bound parameter. Rows with a null cancelado are not counted.
    int ativos(const QString& conta, int codigo) {
        return valor(QStringLiteral("select count(*) from pagamentoparcial where %1 = :c and not cancelado").arg(conta),
                     {{QStringLiteral("c"), codigo}})
            .toInt();
    }

    TContextoPagamentoRestV2 ctxPg;
    std::unique_ptr<TPagamentoRestV2> pg;
    QList<bool> gavetas;
    std::mutex registrosMutex;
};

} // namespace mesalto::pagamento::teste_conta
