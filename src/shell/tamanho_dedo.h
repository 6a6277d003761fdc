#pragma once
// What a finger hits on a touch workstation (confrest.ini "[teclado] natela"):
// buttons at least 120 x 44 (the size the till's supply and withdrawal form
// took first) and list rows 44 high. Off a touch workstation nothing changes.

#include <QSize>

class QAbstractItemView;
class QWidget;

namespace mesalto::shell {

inline constexpr int AlturaDedo = 44;
inline constexpr QSize TamanhoBotaoDedo{120, AlturaDedo};

// Every push button of `raiz` (itself included) at least a finger's size.
void BotoesNoTamanhoDoDedo(QWidget* raiz);
// The view's rows a finger's height.
void LinhasNoTamanhoDoDedo(QAbstractItemView* lista);

// Qt's own dialogs (the print dialog a preview opens, page setup, file and
// colour choosers) get the same buttons when they show on a touch
// workstation: a watch on the application, installed once.
void InstalarDialogosDoQtNoTamanhoDoDedo();

} // namespace mesalto::shell
