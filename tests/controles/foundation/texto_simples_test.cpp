// With the program's plain-text labels installed, data with markup shows as
// written in any label, tooltip or message box of any screen; a label made
// rich on purpose stays rich.
#include "controles/foundation/texto_simples.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace mesalto::controles {
namespace {

TEST(TextoSimplesNosRotulos, RotuloComDadosMostraAMarcacaoComoEscritaEORicoDePropositoFica) {
    InstalarTextoSimplesNosRotulos();
    InstalarTextoSimplesNosRotulos(); // once is enough; again changes nothing
    ASSERT_TRUE(TextoSimplesNosRotulosInstalado());
    const QString nome = QStringLiteral("<b>Coca</b> lata");
    QWidget janela;
    auto* v = new QVBoxLayout(&janela);
    auto* dado = new QLabel(nome, &janela);                        // a screen that never thought of markup
    auto* depois = new QLabel(&janela);                            // text set after it was shown
    auto* rico = new QLabel(QStringLiteral("<b>Total</b>"), &janela); // our own markup, on purpose
    rico->setTextFormat(Qt::RichText);
    for (QLabel* l : {dado, depois, rico})
        v->addWidget(l);
    janela.show();
    QApplication::processEvents();
    depois->setText(QStringLiteral("Cliente <i>joão</i>"));
    EXPECT_EQ(dado->textFormat(), Qt::PlainText);
    EXPECT_EQ(depois->textFormat(), Qt::PlainText);
    EXPECT_EQ(rico->textFormat(), Qt::RichText);
    // Plain, the tags take their room: wider than the bold word alone.
    EXPECT_GT(dado->sizeHint().width(), QFontMetrics(dado->font()).horizontalAdvance(QStringLiteral("Coca lata")));

    // A message box's text is a label too.
    QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Aviso"), QStringLiteral("Produto sem estoque: ") + nome);
    caixa.show();
    QApplication::processEvents();
    int comONome = 0;
    for (auto* l : caixa.findChildren<QLabel*>())
        if (l->text().contains(nome)) {
            ++comONome;
            EXPECT_EQ(l->textFormat(), Qt::PlainText);
        }
    EXPECT_EQ(comONome, 1);
}

} // namespace
} // namespace mesalto::controles
