// The filter and orientation dialogs offscreen: what the operator sees and
// what the keys do.

#include "suporte/retrato_verificado.h"
#include "relatorio_usuario/dialogos.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::relatorio_usuario;

namespace {

void retratar(QWidget* w, const QString& nome) {
    mesalto::teste::RetratarVerificado(w, QStringLiteral("relatorio_usuario"), nome);
}

// Index 1 alone is a date filter, "Menor" with 05/01/2026 already in it; the others are text
// filters with "Contém" and a null value. A list of two or more thus shows both an empty and a
// prefilled edit.
std::vector<FiltroPedido> filtros(int n) {
    std::vector<FiltroPedido> v;
    for (int i = 0; i < n; ++i)
        v.push_back({{0, 1, i == 1 ? "Menor" : "Contém", QStringLiteral("campo%1").arg(i), QStringLiteral("Coluna %1").arg(i),
                      {}, i == 1 ? "TDateField" : "TStringField"},
                     i == 1 ? QStringLiteral("05/01/2026") : QString()});
    return v;
}

} // namespace

TEST(DialogosRelatorio, FiltroMostraRotulosValoresETeclas) {
    auto f = filtros(3);
    TFFiltroRelatorio d(f);
    d.show();
    QStringList textos;
    for (auto* l : d.findChildren<QLabel*>()) textos << l->text();
    EXPECT_TRUE(textos.contains(QStringLiteral("Coluna 0 (Contém)")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Coluna 1 (Menor)")));
    EXPECT_EQ(d.Edicao(1)->text(), QStringLiteral("05/01/2026"));
    // The first three terms follow the height TamanhoFiltroRelatorio gives for 14 filters, 4 + 14
    // * 40 + 85 = 649. The dialog is 56 taller than that sum, so three filters make 265.
    EXPECT_EQ(d.height(), 4 + 3 * 40 + 85 + 56);
    QTest::keyClicks(d.Edicao(0), QStringLiteral("O'Brien"));
    retratar(&d, QStringLiteral("filtro_relatorio"));
    // The key goes to the dialog, not to the edit that took the text, so the form itself has to
    // react to F9.
    QTest::keyClick(&d, Qt::Key_F9);
    EXPECT_TRUE(d.Confirmou);
    EXPECT_EQ(d.Valores()[0], QStringLiteral("O'Brien"));

    TFFiltroRelatorio muitos(filtros(15));
    muitos.show();
    EXPECT_EQ(muitos.width(), 255);
    retratar(&muitos, QStringLiteral("filtro_relatorio_15"));
    QTest::keyClick(&muitos, Qt::Key_F10);
    EXPECT_FALSE(muitos.Confirmou);
}

TEST(DialogosRelatorio, OrientacaoPorTeclaEClique) {
    TFSelecionaOrientacao d;
    d.show();
    retratar(&d, QStringLiteral("seleciona_orientacao"));
    // The object name says cancel, but this button is a choice: it reads "Paisagem" and sets
    // orientacao to 1, as F10 does.
    auto* paisagem = d.findChild<QPushButton*>(QStringLiteral("BtnCancelar"));
    ASSERT_TRUE(paisagem);
    EXPECT_EQ(paisagem->text(), QStringLiteral("Paisagem"));
    QTest::mouseClick(paisagem, Qt::LeftButton);
    EXPECT_EQ(d.orientacao, 1);
    TFSelecionaOrientacao t;
    t.show();
    QTest::keyClick(&t, Qt::Key_F10);
    EXPECT_EQ(t.orientacao, 1);
    // Each key gets a new dialog, so a choice made earlier cannot satisfy the check.
    TFSelecionaOrientacao r;
    r.show();
    QTest::keyClick(&r, Qt::Key_F9);
    EXPECT_EQ(r.orientacao, 0);
    EXPECT_EQ(r.result(), QDialog::Accepted);
}
