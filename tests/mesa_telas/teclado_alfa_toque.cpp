/*
 * Types on the on-screen alphabetic keyboard by clicking the centre of each key, looked up by its
 * name, so tests go through real mouse events.
 */
#include "teclado_alfa_toque.h"

#include "controles/cards/teclado_alfa.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas::teste_toque {

void DigitarNoTecladoAlfa(QWidget* ATeclado, const QString& ATexto) {
    auto* alfa = qobject_cast<controles::TTecladoAlfaC*>(ATeclado);
    ASSERT_NE(alfa, nullptr);
    const auto tocar = [alfa](const QString& chave) {
        const int i = alfa->IndiceDaChave(chave);
        // ASSERT leaves only this lambda: a missing key is reported, then the remaining characters
        // and Enter are still tapped.
        ASSERT_GE(i, 0) << chave.toStdString();
        QTest::mouseClick(alfa, Qt::LeftButton, {}, alfa->RetanguloTecla(i).center());
    };
    for (QChar c : ATexto)
        tocar(c == QLatin1Char(' ') ? QStringLiteral("ESPACO") : QString(c));
    tocar(QStringLiteral("ENTER"));
}

void RegistrarTecladoAlfa() { controles::RegistrarTecladoAlfa(); }

} // namespace mesalto::mesa_telas::teste_toque
