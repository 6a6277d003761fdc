#pragma once
// TFEditarLista ("Alterar Coluna"): the operator picks a grid's visible
// columns, font size and bold, or asks for the default layout. There is no
// cancel: however the window closes, what it shows is applied.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::cadastro {


class TFEditarLista : public QDialog {
    Q_OBJECT
public:
    explicit TFEditarLista(QWidget* pai = nullptr);

    QListWidget* clCampos = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EdtFonte = nullptr;
    QCheckBox* CBNegrito = nullptr;
    QToolButton* btnLimparXXX = nullptr;
    bool Restaurar = false;

    // Fills the window from `grade` (columns, font size, bold).
    void Preencher(const controles::TDBGridC& grade);
    // Applies what the window shows to `grade`.
    void Aplicar(controles::TDBGridC& grade) const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// Runs TFEditarLista modally for `grade` and applies the result. `modulo`
// is kept for the callers' signature. The layout is stored by the calling
// window when it closes.
void EditarLayoutGrid(const QString& modulo, controles::TDBGridC& grade, QWidget* pai = nullptr);

} // namespace mesalto::cadastro
