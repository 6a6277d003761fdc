#pragma once
// The application curtain: while a modal dialog or a wait overlay is in front,
// the program's windows are dimmed. There is one process-wide cover count; at
// each cover the main window and the active window get a non-activating,
// never-focused overlay of one colour laid over their whole client area and
// raised above their other children. A dialog shown after the cover stays
// undimmed; a dialog opened from inside it covers it in turn.

#include "controles/foundation/cor.h"

#include <QObject>
#include <QRect>
#include <QVector>

class QDialog;
class QWidget;

namespace mesalto::controles {

// The windows a cover dims: the main window when shown and not minimised, then
// the active window when it is another shown window. Plain rule, no state.
QVector<QWidget*> JanelasACobrir(QWidget* principal, QWidget* ativa);

class TCortinaDeAplicacaoC : public QObject {
    Q_OBJECT
public:
    explicit TCortinaDeAplicacaoC(QObject* parent = nullptr);
    // Releases every cover this component still holds.
    ~TCortinaDeAplicacaoC() override;

    TColor Cor = clDefault;  // clDefault: palette Texto
    quint8 Opacidade = 118;

    void Cobrir();
    // Lowers the process-wide count even when this component held no cover.
    void Descobrir();
    int MeuNivel() const { return FMeuNivel; }

    // Covers with palette Texto at 118, runs the dialog modally and uncovers
    // on every way out; 0 for no dialog.
    static int ModalCoberto(QDialog* dialogo);
    static int Nivel();
    static bool Coberta();
    // Count to 0 and every overlay gone, whoever held covers.
    static void Derrubar();
    // Union of the visible overlays in global coordinates; empty when uncovered.
    static QRect AreaCoberta();
    // The overlays now on screen (for tests and for placing things above them).
    static QVector<QWidget*> Sobreposicoes();

    // The program's main window (the first form shown; the login may keep it
    // hidden). Unset: no main window is covered.
    static void DefinirJanelaPrincipal(QWidget* janela);
    static QWidget* JanelaPrincipal();

private:
    int FMeuNivel = 0;
};

// The shared curtain of the screens, created on first use.
TCortinaDeAplicacaoC* CortinaGlobal();
void CobrirComCortina();
// Uncovers through the shared curtain when it exists; never creates it.
void DescobrirCortina();

} // namespace mesalto::controles
