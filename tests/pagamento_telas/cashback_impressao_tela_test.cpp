// The program's cashback tickets of a closed movement on the bill printer.
#include "fixture.h"

#include "pagamento_telas/ligacao_pagamento.h"
#include "suporte/cups_teste.h"

namespace mesalto::pagamento_telas::teste {
namespace {

TEST_F(TelaPagamentoTeste, TicketsDeCashbackDoMovimentoSaemNaImpressoraDeConta) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::ImpressoraDeRede rede;
    mesalto::teste::FilaCups fila(mesalto::teste::nomeFilaUnico(QStringLiteral("CASHBACK")), rede.porta());
    QString impressora = fila.nome();
    const auto impressao = ImpressaoPagamentoDoPrograma(conn(), [&impressora] { return impressora; });
    conn().executar(QStringLiteral("insert into emitente (codemitente, razaosocial, cnpjcpf) values "
                                   "(1, 'Cantina Central', '11.222.333/0001-81')"));

    // No cashback on the movement: nothing printed, nothing thrown.
    impressao->ImprimirCashback(500, 0);
    EXPECT_EQ(rede.conexoes(), 0);

    // Earned on table order 500 and spent on it: both tickets, earned first.
    conn().executar(QStringLiteral("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, "
                                   "codformapagamento, valor_original, valor, data) values (20, 'MESA', 500, 1, 1, "
                                   "4.5, 4.5, now())"));
    conn().executar(QStringLiteral("insert into cashback_utilizado (codcliente, origem, codmovimento, codoperacao, "
                                   "codformapagamento, valor_total_utilizado, datahora) values (20, 'MESA', 500, 1, 4, "
                                   "2, now())"));
    impressao->ImprimirCashback(500, 0);
    ASSERT_TRUE(rede.esperar(2));
    const QString ganho = mesalto::teste::textoDoPdf(rede.trabalhos().at(0));
    const QString gasto = mesalto::teste::textoDoPdf(rede.trabalhos().at(1));
    EXPECT_TRUE(ganho.contains(QStringLiteral("Acumulado")) && ganho.contains(QStringLiteral("Maria da Silva Santos")))
        << ganho.toStdString();
    EXPECT_TRUE(ganho.contains(QStringLiteral("Cantina Central")));
    EXPECT_TRUE(gasto.contains(QStringLiteral("Utilizado"))) << gasto.toStdString();

    // Without a bill printer the attempt fails with its reason (the close logs it).
    impressora.clear();
    try {
        impressao->ImprimirCashback(500, 0);
        ADD_FAILURE() << "printed without a printer";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("Nenhuma impressora de conta definida para o ticket "
                                                                 "de cashback."));
    }
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
