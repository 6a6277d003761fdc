#pragma once
// Whether the screen blends translucent windows. An X server with no
// compositing manager (a kiosk terminal with a bare X) draws the transparent
// pixels of an ARGB window as they are stored, which is black: shadows, rims
// and fades in separate windows are left out there.

namespace mesalto::controles {

// False only on an X display whose screen has no compositing manager (no
// owner of "_NET_WM_CM_S<screen>"); other platforms (offscreen, Wayland)
// blend on their own. Asked again on each call: a compositor may start or
// stop while the program runs.
bool TranslucidezNaTela();

// False only on an X display with no window manager (no owner of "WM_S<screen>"
// and no "_NET_SUPPORTING_WM_CHECK" on the root window): nobody there moves,
// maximises or restores a window on the program's asking, so the program does
// it itself. True on other platforms. Asked again on each call.
bool GerenciadorDeJanelasNaTela();

} // namespace mesalto::controles
