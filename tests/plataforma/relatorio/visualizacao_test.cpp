// The preview on a 1024 x 768 terminal: "Imprimir" is the first button of
// its toolbar, on show, never behind the overflow arrow, "Fechar" follows,
// and the dialog stays within the screen.
#include "plataforma/relatorio/relatorio.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace mesalto::relatorio {
namespace {

TEST(Visualizacao, ImprimirVemPrimeiroEApareceNumaTelaDe1024) {
    QPrinter impressora;
    QPrintPreviewDialog dlg(&impressora);
    auto* barra = dlg.findChild<QToolBar*>();
    ASSERT_TRUE(barra);
    const QString imprimir = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    PrepararVisualizacao(dlg);
    ASSERT_FALSE(barra->actions().isEmpty());
    QAction* primeira = barra->actions().first();
    EXPECT_EQ(QString(primeira->text()).remove(QLatin1Char('&')), imprimir);
    // Once, however often it is prepared.
    PrepararVisualizacao(dlg);
    int vezes = 0;
    for (QAction* a : barra->actions())
        vezes += QString(a->text()).remove(QLatin1Char('&')) == imprimir;
    EXPECT_EQ(vezes, 1);
    EXPECT_LE(dlg.width(), 1024);
    dlg.resize(1024, 700);
    dlg.show();
    QApplication::processEvents();
    QWidget* botao = barra->widgetForAction(primeira);
    ASSERT_TRUE(botao);
    EXPECT_TRUE(botao->isVisible());
    EXPECT_TRUE(barra->rect().contains(QRect(botao->mapTo(barra, QPoint(0, 0)), botao->size())));
    // Beside it "Fechar", the way out without a window manager or Esc.
    int fechar = 0;
    for (QAction* a : barra->actions())
        fechar += a->text() == QStringLiteral("Fechar");
    EXPECT_EQ(fechar, 1);
    QAction* segunda = barra->actions().value(1);
    ASSERT_TRUE(segunda);
    EXPECT_EQ(segunda->text(), QStringLiteral("Fechar"));
    auto* botaoFechar = qobject_cast<QToolButton*>(barra->widgetForAction(segunda));
    ASSERT_TRUE(botaoFechar);
    EXPECT_TRUE(botaoFechar->isVisible());
    botaoFechar->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// The preview's title is the template's "titulo", else its name.
TEST(Visualizacao, TituloDoPreviewEODoModelo) {
    const auto titulo = [](const Relatorio& r) {
        QString visto;
        QTimer::singleShot(0, [&visto] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
                    visto = d->windowTitle();
                    d->reject();
                }
        });
        r.visualizar();
        return visto;
    };
    const Relatorio comTitulo = Relatorio::deJson(R"({"nome": "frxAcumulado", "titulo": "Cashback acumulado",
        "bandas": [{"tipo": "faixa", "altura": 5, "objetos": [{"texto": "CASHBACK"}]}]})");
    EXPECT_EQ(comTitulo.titulo(), QStringLiteral("Cashback acumulado"));
    EXPECT_EQ(titulo(comTitulo), QStringLiteral("Cashback acumulado"));
    Relatorio semTitulo = Relatorio::deJson(R"({"nome": "Fechamento de Operador", "bandas": []})");
    EXPECT_EQ(titulo(semTitulo), QStringLiteral("Fechamento de Operador"));
    semTitulo.definirTitulo(QStringLiteral("Fechamento do caixa 1"));
    EXPECT_EQ(semTitulo.titulo(), QStringLiteral("Fechamento do caixa 1"));
}

} // namespace
} // namespace mesalto::relatorio
