#pragma once
// A tap on the on-screen numeric keypad, as a finger gives it: a press and a
// release at the centre of the key of that identity ("0"-"9", ",", "BS", or
// an extra key's, such as "Proximo" or "LIMPAR").

#include "controles/grid/teclado_numerico.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::teste {

inline void TocarTecla(controles::TTecladoNumericoC* ATeclado, const QString& AChave) {
    for (int i = 0; i < ATeclado->ContagemTeclas(); ++i)
        if (ATeclado->ChaveDaTecla(i) == AChave) {
            QTest::mouseClick(ATeclado, Qt::LeftButton, {}, ATeclado->RetanguloTecla(i).center());
            QCoreApplication::processEvents();
            return;
        }
    ADD_FAILURE() << "no key " << AChave.toStdString();
}

} // namespace mesalto::teste
