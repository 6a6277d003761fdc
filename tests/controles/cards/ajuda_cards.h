#pragma once
// Small helpers of the card tests: mouse events sent straight to a widget
// (offscreen has no window system to route them) and key presses.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace mesalto::teste {

inline void Mouse(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton botao, Qt::MouseButtons botoes)
{
    QMouseEvent e(tipo, QPointF(p), QPointF(w->mapToGlobal(p)), botao, botoes, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
inline void Pressionar(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
inline void Arrastar(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
inline void Mover(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
inline void Soltar(QWidget* w, QPoint p) { Mouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
inline void Clicar(QWidget* w, QPoint p)
{
    Pressionar(w, p);
    Soltar(w, p);
}
inline void Tecla(QWidget* w, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texto = {})
{
    QKeyEvent e(QEvent::KeyPress, tecla, mods, texto);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace mesalto::teste
