#pragma once
// Small input dialogs of the library: a text, a money value or an integer,
// validated while typing. The footer refuses its confirm action (drawn
// disabled, Enter not taken) until the value is valid and shows the reason;
// the field's error frame appears only after the operator typed or tried to
// confirm. Borderless, modal, created and freed inside each class function.

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;

namespace mesalto::controles {

class TBarraDialogoC;
class TPainelC;
class TWizardFooterC;

// The framed text edit lives in the upper control library, which registers
// how to build it. The dialogs keep working on the inner line edit; the frame
// is what they place and what shows the error state.
struct TCampoTextoC {
    QWidget* Moldura = nullptr;  // what the dialog places (the edit itself for the stand-in)
    QLineEdit* Edit = nullptr;   // holds the text, caret and focus
    std::function<void(bool)> DefinirErro;  // null for the stand-in
    bool Real() const;  // false for the stand-in
};
using TCriarCampoTextoC = std::function<TCampoTextoC(QWidget* parent)>;
void RegistrarCampoDeTexto(TCriarCampoTextoC criar);
// The registered framed edit, or a plain QLineEdit without a registration.
TCampoTextoC CriarCampoDeTexto(QWidget* parent);

class TInputC : public QDialog {
    Q_OBJECT
public:
    explicit TInputC(QWidget* parent = nullptr);

    // True when the operator confirmed; Valor takes the trimmed text.
    static bool Texto(const QString& titulo, const QString& rotulo, QString& valor, int tamanhoMaximo,
                      bool obrigatorio);
    // True when confirmed; a text that cannot be read leaves Valor unchanged.
    // A maximum not above the minimum means no maximum.
    static bool Moeda(const QString& titulo, const QString& rotulo, double& valor, double minimo, double maximo);
    // True when confirmed; Valor 0 shows an empty field; maximo ≤ 0: none.
    static bool Numero(const QString& titulo, const QString& rotulo, int& valor, int minimo, int maximo);
    // Money text: digits, "," and "." kept (and a leading "-"); the last
    // separator is the decimal one. R$ 1.234,56 and 1,234.56 both read 1234.56.
    static bool ValorMoedaDe(const QString& s, double& v);

    // The set-up each class function does before showing the dialog.
    void PrepararTexto(const QString& titulo, const QString& rotulo, const QString& valor, int tamanhoMaximo,
                       bool obrigatorio);
    void PrepararMoeda(const QString& titulo, const QString& rotulo, double valor, double minimo, double maximo);
    void PrepararNumero(const QString& titulo, const QString& rotulo, int valor, int minimo, int maximo);

    // The message, empty when valid.
    QString Validar() const;
    void AtualizarValidacao();
    void Confirmar();
    bool ErroVisivel() const { return FErro; }

    TBarraDialogoC* tbTopo;  // the registered bar, or the stand-in
    TPainelC* pnJanela;
    QWidget* pnCorpo;
    QLabel* lbRotulo;
    QLineEdit* edValor;
    QWidget* edMoldura;  // the framed edit around edValor, or edValor itself
    TWizardFooterC* ftrRodape;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Titular(const QString& titulo, const QString& rotulo);
    void MostrarErro(bool erro);

    bool FNumerico = false;
    int FMinimo = 1;
    int FMaximo = 0;
    bool FObrigatorio = true;
    bool FMoeda = false;
    double FMinimoMoeda = 0;
    double FMaximoMoeda = 0;
    bool FTocado = false;
    bool FErro = false;
    std::function<void(bool)> FErroCampo;
};

} // namespace mesalto::controles
