#include "controles/foundation/compositor_x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Xlib's macros clash with Qt: its headers come last.
#include <X11/Xlib.h>

namespace mesalto::controles {

bool TranslucidezNaTela()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x ? x->display() : nullptr;
    if (!d) return true;
    const QByteArray nome = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    const Atom selecao = XInternAtom(d, nome.constData(), False);
    return selecao != 0 && XGetSelectionOwner(d, selecao) != 0;
}

} // namespace mesalto::controles
