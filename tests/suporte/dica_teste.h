#pragma once
// The hover hint a widget shows at a point, as a resting pointer asks for it.

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace mesalto::teste {

// Empty when no hint shows there. A hint still on screen from before is let
// go first (Qt hides it after a delay), so an empty answer is this point's.
inline QString DicaEm(QWidget* AWidget, const QPoint& APonto) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("<a dica anterior não saiu da tela>");
    QHelpEvent h(QEvent::ToolTip, APonto, AWidget->mapToGlobal(APonto));
    QApplication::sendEvent(AWidget, &h);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace mesalto::teste
