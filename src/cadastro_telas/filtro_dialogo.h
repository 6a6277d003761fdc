#pragma once
// The typed filter dialogs of the search window's filter page: one window
// fitted to the column's field class (text, integer, decimal, date, check).
// Confirm yields the bound condition and the memo line of ConfirmarFiltro;
// cancel yields nothing.

#include "cadastro/filtros.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace mesalto::cadastro {

class TFFiltroPadrao : public QDialog {
    Q_OBJECT
public:
    TFFiltroPadrao(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption, QWidget* pai = nullptr);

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

// The five typed dialogs: the shared window with its kind fixed.
class TFFiltroString : public TFFiltroPadrao {
public:
    TFFiltroString(const QString& coluna, const QString& caption, QWidget* pai = nullptr)
        : TFFiltroPadrao(TipoDialogoFiltro::Texto, coluna, caption, pai) {}
};
class TFFiltroInteger : public TFFiltroPadrao {
public:
    TFFiltroInteger(const QString& coluna, const QString& caption, QWidget* pai = nullptr)
        : TFFiltroPadrao(TipoDialogoFiltro::Inteiro, coluna, caption, pai) {}
};
class TFFiltroDouble : public TFFiltroPadrao {
public:
    TFFiltroDouble(const QString& coluna, const QString& caption, QWidget* pai = nullptr)
        : TFFiltroPadrao(TipoDialogoFiltro::Decimal, coluna, caption, pai) {}
};
class TFFiltroDate : public TFFiltroPadrao {
public:
    TFFiltroDate(const QString& coluna, const QString& caption, QWidget* pai = nullptr)
        : TFFiltroPadrao(TipoDialogoFiltro::Data, coluna, caption, pai) {}
};
class TFFiltroBoolean : public TFFiltroPadrao {
public:
    TFFiltroBoolean(const QString& coluna, const QString& caption, QWidget* pai = nullptr)
        : TFFiltroPadrao(TipoDialogoFiltro::Booleano, coluna, caption, pai) {}
};

// The typed dialog of a kind; null for Nenhum.
std::unique_ptr<TFFiltroPadrao> CriarFiltroTipado(TipoDialogoFiltro tipo, const QString& coluna, const QString& caption,
                                                  QWidget* pai = nullptr);

// Runs the dialog for a column of field class `classe` (nothing for a class
// without a dialog) and applies its condition to `filtros`/`consulta`.
// Returns true when a condition was added.
bool AdicionarFiltro(const QString& campo, const QString& caption, const QString& classe, dados::Consulta& consulta,
                     FiltrosAplicados& filtros, QWidget* pai = nullptr);

} // namespace mesalto::cadastro
