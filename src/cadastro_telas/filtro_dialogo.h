#pragma once
// The typed filter dialogs of the search window's filter page: one window
// fitted to the column's field class (text, integer, decimal, date, check).
// Confirm yields the bound condition and the memo line of ConfirmarFiltro;
// cancel yields nothing.

#include "cadastro/filtros.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace mesalto::cadastro {

class TFFiltroTipado : public QDialog {
    Q_OBJECT
public:
    TFFiltroTipado(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption, QWidget* pai = nullptr);

    QLabel* lbCampo = nullptr;
    QComboBox* cbOperador = nullptr;
    QLineEdit* edtCampo = nullptr;
    QDateEdit* dtData = nullptr;
    QCheckBox* chCampo = nullptr;
    QToolButton* BtnConfirmar = nullptr;
    QToolButton* BtnCancelar = nullptr;
    QToolButton* BtnSuporte = nullptr;

    const ResultadoFiltro& Retorno() const { return m_retorno; }

    void BtnConfirmarClick();
    void BtnCancelarClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    TipoDialogoFiltro m_tipo;
    QString m_coluna, m_caption;
    ResultadoFiltro m_retorno;
};

// Runs the dialog for a column of field class `classe` (nothing for a class
// without a dialog) and applies its condition to `filtros`/`consulta`.
// Returns true when a condition was added.
bool AdicionarFiltro(const QString& campo, const QString& caption, const QString& classe, dados::Consulta& consulta,
                     FiltrosAplicados& filtros, QWidget* pai = nullptr);

} // namespace mesalto::cadastro
