#pragma once
// Typing by touch: on a touch workstation a tap on a field opens the
// on-screen keyboard (text) or the keypad (numbers) with the field's text,
// and what is confirmed there goes back into the field as if typed. The
// prompt opens on the tap's release, once every event of the tap was
// handled, so the tap itself types nothing on the window that opens.
// Whether the workstation is a touch one is asked at every tap through the
// shell's hook (UsaTecladoNaTela), so a changed setting applies at once.

#include "plataforma/nucleo/gancho.h"
#include "mesa_telas/dialogos_v2.h"

#include <QString>
#include <functional>

class QAbstractSpinBox;
class QLineEdit;
class QPlainTextEdit;

namespace mesalto::controles {
class TEditC;
class TTecladoNumericoC;
}

namespace mesalto::mesa_telas {

enum class TTipoToqueV2 { Texto, Senha, Inteiro, Quantidade, Moeda, Peso };

struct TToqueCampoV2 {
    QString Titulo;  // the prompt's caption
    QString Rotulo;  // its label
    TTipoToqueV2 Tipo = TTipoToqueV2::Texto;
    // Longest text; 0 takes the field's own limit.
    int Maximo = 0;
    // Runs once the field holds the confirmed text (what Enter does there).
    std::function<void()> AoConfirmar;
};

// The prompt a touched field opens: true when confirmed, AValor in and out.
// Unset: the touch text input for text and passwords, the value keypad for
// numbers. Tests replace it.
inline TGancho<bool(const TToqueCampoV2& AOpcoes, QString& AValor)> GanchoPromptToqueV2{
    "mesa_telas::GanchoPromptToqueV2", "the touch text input and the value keypad are the default"};

// The field (or a TEditC's inner edit) opens its prompt when tapped on a
// touch workstation; a disabled or read-only field opens nothing. The press
// still focuses the field as always. Passwords start empty.
void DigitarAoTocar(QLineEdit* ACampo, TToqueCampoV2 AOpcoes);
void DigitarAoTocar(controles::TEditC* ACampo, TToqueCampoV2 AOpcoes);
// A spin box takes the confirmed text as its value (its range applies).
void DigitarAoTocar(QAbstractSpinBox* ACampo, TToqueCampoV2 AOpcoes);
void DigitarAoTocar(QPlainTextEdit* ACampo, TToqueCampoV2 AOpcoes);
// The prompt of that kind as DigitarAoTocar opens it (the hook, else the
// default one).
bool PedirValorToqueV2(const TToqueCampoV2& AOpcoes, QString& AValor);

// Money on every keypad: digits are reais as typed, the comma starts the
// cents ("5" is R$ 5,00; "5", ",", "5" is R$ 5,50), the comma key shown.
void ConfigurarTecladoMoeda(controles::TTecladoNumericoC* ATeclado);

// The value keypad: a field that takes only what the kind allows (digits;
// a comma and up to three decimals for quantities and weights, two for
// money) and the table dialogs' keypad beside it ("Próximo" confirms).
class TFValorToqueV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFValorToqueV2(const TToqueCampoV2& AOpcoes, const QString& AValor, QWidget* APai = nullptr);
    QLineEdit* Campo() const { return FCampo; }
    controles::TTecladoNumericoC* Teclado() const { return FTeclado; }
    QString Valor() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* FCampo;
    controles::TTecladoNumericoC* FTeclado;
};

} // namespace mesalto::mesa_telas
