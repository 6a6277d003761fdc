// The program's cashback tickets of a closed movement: each opens in the
// report preview, printing enabled on the bill printer; the operator prints
// from there, so nothing reaches a queue unasked.
#include "fixture.h"

#include "pagamento_telas/cashback_tickets.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "suporte/cups_teste.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>

namespace mesalto::pagamento_telas::teste {
namespace {

class TicketsCashbackTeste : public TelaPagamentoTeste {
protected:
    struct Preview {
        QString titulo, impressora;
        QPrinter::OutputFormat formato = QPrinter::NativeFormat;
        bool podeImprimir = false, aguardeVisivel = false;
    };

    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        conn().executar(QStringLiteral("insert into emitente (codemitente, razaosocial, cnpjcpf) values "
                                       "(1, 'Cantina Central', '11.222.333/0001-81')"));
        // The operator looks at each preview and closes it.
        QObject::connect(&operador, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* d = qobject_cast<QPrintPreviewDialog*>(w);
                if (!d || !d->isVisible())
                    continue;
                Preview p{d->windowTitle(), d->printer()->printerName(), d->printer()->outputFormat()};
                if (auto* barra = d->findChild<QToolBar*>())
                    for (QAction* a : barra->actions())
                        if (QString(a->text()).remove(QLatin1Char('&')) == QLatin1String("Print"))
                            p.podeImprimir = a->isEnabled() && a->isVisible();
                p.aguardeVisivel = dialogos.AguardeVisivel();
                vistos << p;
                d->reject();
            }
        });
        operador.start(10);
    }
    void acumular(int mov, double valor) {
        conn().executar(QStringLiteral("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, "
                                       "codformapagamento, valor_original, valor, data) values (20, 'MESA', %1, 1, 1, "
                                       "%2, %2, now())")
                            .arg(mov)
                            .arg(valor));
    }
    void utilizar(int mov, double valor) {
        conn().executar(QStringLiteral("insert into cashback_utilizado (codcliente, origem, codmovimento, codoperacao, "
                                       "codformapagamento, valor_total_utilizado, datahora) values (20, 'MESA', %1, 1, "
                                       "4, %2, now())")
                            .arg(mov)
                            .arg(valor));
    }

    QTimer operador;
    QList<Preview> vistos;
};

TEST_F(TicketsCashbackTeste, CadaTicketAbreNoPreviewComAImpressoraDeConta) {
    ASSERT_TRUE(mesalto::teste::exigirCups());
    mesalto::teste::ImpressoraDeRede rede;
    mesalto::teste::FilaCups fila(mesalto::teste::nomeFilaUnico(QStringLiteral("CASHBACK")), rede.porta());
    QString impressora = fila.nome();
    const auto impressao = ImpressaoPagamentoDoPrograma(conn(), [&impressora] { return impressora; });
    // The close's wait overlay is up when the tickets come.
    dialogos.MostrarAguarde(QStringLiteral("Fechando a conta…"), QStringLiteral("gravando o pagamento"));

    // No cashback on the movement: no preview.
    impressao->ImprimirCashback(500, 0);
    EXPECT_TRUE(vistos.isEmpty());

    // Earned and spent on table order 500: both tickets, earned first.
    acumular(500, 4.5);
    utilizar(500, 2);
    impressao->ImprimirCashback(500, 0);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].titulo, QStringLiteral("Cashback acumulado"));
    EXPECT_EQ(vistos[1].titulo, QStringLiteral("Cashback utilizado"));
    for (const Preview& p : vistos) {
        EXPECT_TRUE(p.podeImprimir) << p.titulo.toStdString();
        EXPECT_EQ(p.impressora, fila.nome()) << p.titulo.toStdString();
        EXPECT_FALSE(p.aguardeVisivel) << "the overlay stands aside while the preview is open";
    }
    EXPECT_TRUE(dialogos.AguardeVisivel());
    EXPECT_EQ(dialogos.TextoAguarde(), QStringLiteral("Fechando a conta…"));
    EXPECT_EQ(dialogos.AjudaAguarde(), QStringLiteral("gravando o pagamento"));
    EXPECT_EQ(rede.conexoes(), 0) << "the operator prints from the preview";

    // Only spent on order 501: its ticket alone. A bill printer no queue has
    // still opens the preview, on the system's printer: not a PDF file.
    vistos.clear();
    utilizar(501, 3);
    impressora = QStringLiteral("IMPRESSORA QUE NAO EXISTE");
    impressao->ImprimirCashback(501, 0);
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].titulo, QStringLiteral("Cashback utilizado"));
    EXPECT_NE(vistos[0].impressora, impressora);
    EXPECT_EQ(vistos[0].formato, QPrinter(QPrinter::HighResolution).outputFormat());

    // The routines say whether they showed a ticket.
    vistos.clear();
    EXPECT_FALSE(ImprimirAcumulado(conn(), 501, 0, fila.nome()));
    EXPECT_TRUE(ImprimirUtilizado(conn(), 501, 0, fila.nome()));
    EXPECT_FALSE(ImprimirUtilizado(conn(), 501, 1, fila.nome())) << "a delivery 501 spent nothing";
    EXPECT_EQ(vistos.size(), 1);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
