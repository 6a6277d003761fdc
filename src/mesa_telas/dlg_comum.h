#pragma once
// Pieces the table dialogs share: labels in the V2 look, money as the cards
// show it, the on-screen keyboard question and the card of a table read from
// the common module's source-table query.

#include <QFrame>
#include <QString>
#include <optional>

class QLabel;

namespace mesalto::dados {
class ConjuntoDados;
}
namespace mesalto::controles {
class TTecladoNumericoC;
}

namespace mesalto::mesa_telas {

QLabel* RotuloDlg(const QString& ATexto, int APx, const QString& ACor, bool ASemi, QWidget* APai);
// "R$ 1.234,50".
QString MoedaDlg(double AValor);
// The workstation's keyboard setting unless a test forced it.
bool TecladoDlg(std::optional<bool> AForcado);
// The numeric keypad of the table dialogs: it types into the focused field;
// "Próximo" is Enter on the focused field, "Limpar" empties it. With
// decimals it also has the comma.
controles::TTecladoNumericoC* TecladoNumericoDlg(QWidget* AForm, QWidget* APai, int ADecimais);
controles::TTecladoNumericoC* TecladoInteiroDlg(QWidget* AForm, QWidget* APai);
// "#RRGGBB" of a VCL colour integer.
QString CorVclDlg(int ACor);

// A table as the dialogs show it: name in its state colour, status badge,
// a detail line and its consumption on the right.
class TCartaoMesaDlg : public QFrame {
    Q_OBJECT
public:
    explicit TCartaoMesaDlg(QWidget* APai = nullptr);
    // Reads the current row; ACampoDetalhe names the detail column. A badge
    // text given replaces the row's status (the principal's "PRINCIPAL").
    void Carregar(const dados::ConjuntoDados& AMesa, const QString& ACampoDetalhe, const QString& ASelo = {});
    void Mostrar(const QString& ANome, int ACor, const QString& AStatus, const QString& ADetalhe, double AValor,
                 bool AComValor = true);
    void Limpar(const QString& ANome = QStringLiteral("—"), const QString& ADetalhe = {});

    QLabel* Nome() const { return FNome; }
    QLabel* Status() const { return FStatus; }
    QLabel* Detalhe() const { return FDetalhe; }
    QLabel* Valor() const { return FValor; }

private:
    QLabel *FNome, *FStatus, *FDetalhe, *FRotuloValor, *FValor;
};

} // namespace mesalto::mesa_telas
