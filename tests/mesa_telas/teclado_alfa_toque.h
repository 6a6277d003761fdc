#pragma once
// Taps on the touch text input's alphabetic keyboard.

#include <QString>

class QWidget;

namespace mesalto::mesa_telas::teste_toque {

// Each character of `texto` on its key (a blank on the space bar), then Enter.
void DigitarNoTecladoAlfa(QWidget* ATeclado, const QString& ATexto);
// Installs the alphabetic keyboard into the touch text input, as the program does.
void RegistrarTecladoAlfa();

} // namespace mesalto::mesa_telas::teste_toque
