#pragma once
// The on-screen keyboard of the shell's dialogs: a panel named "pnTeclado"
// whose keys type into the focused control. Whether a workstation uses it is
// the hook of dialogos.h (UsaTecladoNaTela).

#include <QWidget>

namespace mesalto::shell {

class TTecladoTela : public QWidget {
    Q_OBJECT
public:
    enum class Layout { NumPad, Completo };
    explicit TTecladoTela(Layout layout, QWidget* parent = nullptr);
};

// Hides every "pnTeclado" panel of `form` unless the workstation uses the
// on-screen keyboard, and shrinks the form by the panel plus 3 pixels, across
// the width when `largura` is true, else down the height.
void OcultarTecladoNaTela(QWidget* form, bool largura);

} // namespace mesalto::shell
