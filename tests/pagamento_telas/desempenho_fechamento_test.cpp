// Closing a bill with change while the performance log is on, through the
// program's own payment context: the close writes its entry, with the change
// written by the close among its marks, and the change is on the order; on
// the payment screen the same marks land in the screen's entry.

#include "fixture.h"

#include "pagamento_telas/ligacao_pagamento.h"
#include "shell/log.h"
#include "suporte/log_desempenho_teste.h"

#include <QFile>

namespace mesalto::pagamento_telas::teste {
namespace {

using pagamento::teste_conta::Caixa;
using pagamento::teste_conta::Dinheiro;

class FechamentoComLogTeste : public TelaPagamentoTeste {
protected:
    // The program's context (its log switches among it), with no drawer here.
    void usarContextoDoPrograma() {
        auto ctx = ContextoPagamentoDoPrograma(conn());
        ASSERT_TRUE(ctx.IniciarDesempenho && ctx.FinalizarDesempenho && ctx.MarcarDesempenho);
        ctx.CodCaixa = Caixa;
        ctx.AbrirGaveta = [](bool) {};
        pg = std::make_unique<pagamento::TPagamentoRestV2>(conn(), ctx);
    }
    // A table bill of R$ 40,00 paid with R$ 50,00 in cash.
    int contaComTroco(int mesa) {
        const int pedido = mesaCom(mesa, 40);
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
        QString msg;
        EXPECT_GT(pg->InserirPagamentoV2(Dinheiro, R("50"), nullptr, msg), 0) << msg.toStdString();
        return pedido;
    }
    // The entries of the log: each block from its title line to the blank line.
    static QStringList entradas(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    }
    static QStringList marcas(const QString& entrada) {
        QStringList r;
        for (const QString& l : entrada.split(QLatin1Char('\n')).mid(1))
            if (const int i = l.indexOf(QStringLiteral(" ms  ")); i > 0)
                r << l.mid(i + 5).trimmed();
        return r;
    }
};

TEST_F(FechamentoComLogTeste, FecharAContaEscreveSuaEntradaComOTroco) {
    ::mesalto::teste::LogDesempenhoLigado log;
    usarContextoDoPrograma();
    const int pedido = contaComTroco(1);
    QString msg;
    ASSERT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select troco from pedido where codpedido = %1").arg(pedido)).toDouble(), 10);
    EXPECT_TRUE(valor(QStringLiteral("select fechado from pedido where codpedido = %1").arg(pedido)).toBool());

    const QStringList e = entradas(log.caminhoLog());
    ASSERT_EQ(e.size(), 1) << e.join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_TRUE(e[0].section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("  Fechar a conta (pagamento V2)  ---- TOTAL ")))
        << e[0].toStdString();
    const QStringList m = marcas(e[0]);
    for (const char* esperada : {"releu a conta e somou os pagamentos", "Controller_Mesa.Fechar", "gravou o troco",
                                 "gaveta", "cashback"})
        EXPECT_TRUE(m.contains(QString::fromUtf8(esperada))) << esperada << "\n" << e[0].toStdString();
    EXPECT_LT(m.indexOf(QStringLiteral("releu a conta e somou os pagamentos")), m.indexOf(QStringLiteral("gravou o troco")));
    EXPECT_LT(m.indexOf(QStringLiteral("gravou o troco")), m.indexOf(QStringLiteral("cashback")));

    // A close the table refuses (its order closed meanwhile) writes its
    // entry too, and no change mark: nothing was written.
    const int outro = contaComTroco(2);
    conn().executar(QStringLiteral("update pedido set fechado = true where codpedido = %1").arg(outro));
    EXPECT_FALSE(pg->FecharContaV2(msg, false));
    const QStringList depois = entradas(log.caminhoLog());
    ASSERT_EQ(depois.size(), 2);
    EXPECT_TRUE(depois[1].contains(QStringLiteral("Fechar a conta (pagamento V2)")));
    EXPECT_FALSE(marcas(depois[1]).contains(QStringLiteral("gravou o troco"))) << depois[1].toStdString();
}

TEST_F(FechamentoComLogTeste, NaTelaAsMarcasDoFechamentoFicamNaEntradaDaTela) {
    ::mesalto::teste::LogDesempenhoLigado log;
    usarContextoDoPrograma();
    const int pedido = contaComTroco(1);
    auto& t = abrirTela(TTipoPagamentoRestV2::tprMesa, pedido);
    dialogos.respostas = {true};
    t.Gravar();
    EXPECT_TRUE(t.Resultado());
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select troco from pedido where codpedido = %1").arg(pedido)).toDouble(), 10);

    const QStringList e = entradas(log.caminhoLog());
    ASSERT_EQ(e.size(), 1) << e.join(QStringLiteral("\n--\n")).toStdString();
    EXPECT_TRUE(e[0].section(QLatin1Char('\n'), 0, 0).contains(QStringLiteral("Fechar a conta (tela de pagamento V2)")))
        << e[0].toStdString();
    const QStringList m = marcas(e[0]);
    EXPECT_TRUE(m.contains(QStringLiteral("gravou o troco"))) << e[0].toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Controller_Mesa.Fechar"))) << e[0].toStdString();
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
