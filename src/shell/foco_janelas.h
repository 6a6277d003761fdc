#pragma once
// Keyboard focus between the program's windows where nothing else moves it
// (an X session without a window manager, as a touch terminal often runs):
// a window that opens takes the keyboard (unless it is shown without
// activation, as notices are, or a modal window in front blocks it), and
// when the window holding the keyboard closes, the window it belonged to,
// else the program's visible window, takes the keyboard back, so a waiter's
// next key reaches the screen in front. Installed once, after QApplication.
namespace mesalto::shell {

void InstalarRetornoDeFoco();

} // namespace mesalto::shell
