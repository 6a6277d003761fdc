#pragma once
// The private events by which a form tells its library controls the window
// scale factor, and the helpers that send them. Factors travel as factor × 1000.
//
// A control keeps its own factor (0 = unset). Its event() first offers each event
// to TratarMensagemFator; when not consumed it handles the event inside
// EscopoFatorCorrente (paleta.h), so everything it measures and paints during
// the event sees its own factor.

#include <QEvent>

class QWidget;

namespace mesalto::controles {

inline constexpr int WM_USER = 0x0400;
inline const QEvent::Type WM_DEFINIRFATORJANELA = QEvent::Type(QEvent::User + 2033);
inline const QEvent::Type WM_OBTERFATORJANELA = QEvent::Type(QEvent::User + 2034);
inline const QEvent::Type WM_LAYOUTPROPRIO = QEvent::Type(QEvent::User + 2035);
inline const QEvent::Type WM_FORMULARIOAVISADO = QEvent::Type(QEvent::User + 2036);

// A private message: WParam and LParam as sent, Result as answered (0 when
// nobody answered). Receivers that answer call accept().
class TMensagemC : public QEvent {
public:
    TMensagemC(QEvent::Type tipo, quintptr wparam = 0, quintptr lparam = 0)
        : QEvent(tipo), WParam(wparam), LParam(lparam)
    {
        ignore();
    }
    quintptr WParam;
    quintptr LParam;
    qintptr Result = 0;
};

// Sends a private message synchronously and returns its Result.
qintptr EnviarMensagem(QWidget* alvo, QEvent::Type tipo, quintptr wparam = 0,
                       quintptr lparam = 0);

// Handles the factor protocol for a control whose field is fatorJanela:
// an unset factor is first taken from the parent chain; WM_DEFINIRFATORJANELA
// (WParam ≠ 0) sets it and, when propagar, passes it to the children;
// WM_OBTERFATORJANELA answers it (1000 when unset); a parent change clears it;
// a child added while the factor is known is told the factor.
// True when the event was consumed.
bool TratarMensagemFator(QWidget* controle, QEvent* evento, double& fatorJanela,
                         bool propagar = true);

// The first factor answered from the control up through its parents; 1.0 when none.
double FatorJanelaDe(const QWidget* controle);
// Every child of pai, in order, is told the factor; windowed children recursively.
void PropagarFator(QWidget* pai, double fator);
// The control takes the factor of pai's chain (pop-ups call it with their owner).
void AplicarFatorDoPai(QWidget* controle, QWidget* pai);
// Tells every window among the control's parents that it changed its own bounds.
void NotificarFormularios(QWidget* controle);

} // namespace mesalto::controles
