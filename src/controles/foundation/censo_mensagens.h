#pragma once
// Diagnostic census of the GUI thread's event loop: while it runs it counts
// the events taken from the queue (by message id), the paint events per
// widget and named marks that controls report. No screen starts it; a
// developer calls Iniciar, lets the screen work and reads Relatorio.
//
// Qt events are counted under the ids of the platform messages they stand
// for (paint 15, timer 275, left button 513/514, ...). Private events of the
// library (QEvent::User + n) count as WM_USER + n. Other Qt events count as
// 0x10000 + their type and are named "QEvent::" + their name.

#include <QString>
#include <QtGlobal>

class QEvent;
class QObject;

namespace mesalto::controles {

class TCensoMensagensC {
public:
    // Creates the maps when missing, resets, installs the filter once.
    static void Iniciar();
    // Removes the filter; the counts stay readable.
    static void Parar();
    static void Zerar();
    static bool Ativo();
    static int Total();
    static int Contagem(quint32 id);
    static int PinturasDe(const QObject* janela);
    // Adds one to the mark while active.
    static void Marcar(const QString& evento);
    static int Marcas(const QString& evento);
    // Plain-text report, each line ended by "\n"; top limits the message and
    // mark lists.
    static QString Relatorio(int top);

    static QString NomeDaMensagem(quint32 id);
    // The message id an event is counted under.
    static quint32 IdDoEvento(const QEvent* e);
    // Whether the event counts as taken from the queue: window-system events
    // and the kinds Qt posts (see the .cpp for the list).
    static bool VeioDaFila(const QEvent* e);

    // Adds an event as the filter does (used by the filter itself).
    static void Contar(QObject* alvo, const QEvent* e);
};

} // namespace mesalto::controles
