/*
 * Asks the X server, over Qt's own connection, who owns the selections that compositors and window
 * managers claim. Both functions answer true when there is no X display to ask.
 */
#include "controles/foundation/compositor_x11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Xlib's macros clash with Qt: its headers come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace mesalto::controles {

bool TranslucidezNaTela()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x ? x->display() : nullptr;
    if (!d) return true;
    // Screen 0 gives "_NET_WM_CM_S0". An owner of 0 means that nobody holds the selection.
    const QByteArray nome = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(d));
    const Atom selecao = XInternAtom(d, nome.constData(), False);
    return selecao != 0 && XGetSelectionOwner(d, selecao) != 0;
}

bool GerenciadorDeJanelasNaTela()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return true;
    auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x ? x->display() : nullptr;
    if (!d) return true;
    const QByteArray nome = "WM_S" + QByteArray::number(DefaultScreen(d));
    const Atom selecao = XInternAtom(d, nome.constData(), False);
    if (selecao != 0 && XGetSelectionOwner(d, selecao) != 0) return true;
    // True here means "do not create": a name nobody has interned cannot be a property on the root
    // window.
    const Atom verificacao = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (verificacao == 0) return false;
    Atom tipo = 0;
    int formato = 0;
    unsigned long itens = 0, resto = 0;
    unsigned char* dados = nullptr;
    const int r = XGetWindowProperty(d, DefaultRootWindow(d), verificacao, 0, 1, False, XA_WINDOW, &tipo, &formato,
                                     &itens, &resto, &dados);
    // A missing property also returns Success, with type 0 and no items, so type and count must be
    // checked before dados is read.
    const bool tem = r == Success && tipo == XA_WINDOW && itens == 1 && dados &&
                     *reinterpret_cast<Window*>(dados) != 0;
    if (dados) XFree(dados);
    return tem;
}

} // namespace mesalto::controles
