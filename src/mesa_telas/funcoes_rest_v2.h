#pragma once
// The V2 screens' service object and screen helpers: two cached workstation
// answers (V2 restaurant screen on? on-screen keyboard on?), the modal display
// under the application curtain, the placement of a borderless V2 window in
// the screen's work area, the integer prompt and the closing-gate answer.

#include "shell/portao_encerramento.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace mesalto::controles {
class TEditC;
class TBotaoFocoC;
}

namespace mesalto::mesa_telas {

class TcRestV2 {
public:
    // -1 not read yet, 0 no, 1 yes.
    int Estado() const { return FEstado; }
    int Teclado() const { return FTeclado; }

    // usar_tela_restaurante_v2 (first settings row, else the second); any
    // failure reads as no and is cached.
    bool UsarTelaV2();
    void Recarregar() { FEstado = -1; }
    // "confrest.ini" [teclado] natela, "SIM" in any case; cached.
    bool TecladoNaTela();
    void RecarregarDispositivo() { FTeclado = -1; }

private:
    int FEstado = -1;
    int FTeclado = -1;
};

// The process-wide instance, created on first use.
TcRestV2& RestV2();

// The shell's message boxes and prompts ask the process-wide instance whether
// the on-screen keyboard is on (installed with the V2 dialogs); removing
// leaves them without a reader (off).
void InstalarTecladoNaTelaV2();
void RemoverTecladoNaTelaV2();

// Creates the native windows of a control and its children (before showing).
void CriarJanelasControles(QWidget* AControle);
// Shows the dialog under the curtain; 0 for a null dialog.
int ExibirModalV2(QDialog* AForm);

// Where a window of design size ADesenho goes in the work area: scaled down
// to fit (never up) when AAtivo, else cut to the area; centred. nullopt when
// a design dimension is 0 (the window stays where it is).
std::optional<QRect> AjustarJanelaAreaTrabalho(QSize ADesenho, bool AAtivo, const QRect& AAreaTrabalho);
// The same on a window, with its screen's available area.
void AjustarJanelaAreaTrabalho(QWidget* AForm, QSize ADesenho, bool AAtivo);
// The area a maximised borderless window must take (the screen less the task bar).
QRect MedirAreaTrabalho(QWidget* AForm);

// A text prompt (caption, label, value in/out, maximum length) -> confirmed.
using TPromptTexto = std::function<bool(const QString&, const QString&, QString&, int)>;
// Desktop: the number input; touch keyboard on: the text prompt repeated
// until a whole number in range is typed (label rebuilt with the range) or
// cancelled. AMaximo <= 0 means no maximum. APrompt replaces the touch
// prompt (tests); ATouch forces the keyboard setting.
bool PerguntarInteiro(const QString& ATitulo, const QString& ARotulo, int& AValor, int AMinimo, int AMaximo,
                      std::optional<bool> ATouch = std::nullopt, TPromptTexto APrompt = {});
bool PerguntarTexto(const QString& ATitulo, const QString& ARotulo, QString& ATexto, int AMaximo);

// The application curtain around long work.
void CobrirTelaRestV2();
void DescobrirTelaRestV2();
// 0 empties the edit; otherwise the value with ADecimais decimals ("0" when
// <= 0) in the program's format; the caret goes to the end, nothing selected.
void EscreverNumeroNoEdit(controles::TEditC* AEdit, double AValor, int ADecimais);
QString TextoNumeroEdit(double AValor, int ADecimais);
// Success/error accents on a confirm/cancel pair; the cancel button's accent then 0.
void DestacarBotaoConfirmar(controles::TBotaoFocoC* AConfirmar, controles::TBotaoFocoC* ACancelar);

// The closing gate answered by the V2 dialogs; the V2 restaurant screen
// holds it in a shell::TPortaoEncerramentoAtivo during its close query.
shell::TPortaoEncerramento PortaoV2();

} // namespace mesalto::mesa_telas
