#pragma once
// The V2 board's pop-up menus (reports, configuration, a table's and an
// item's actions): each entry with its vector icon and a row tall enough for
// a finger.

#include "mesa_telas/registro_comandos_v2.h"

#include <QVector>

class QMenu;
class QWidget;

namespace mesalto::mesa_telas {

// Least height of a row at 96 dpi, before the form scaling.
constexpr int kAlturaLinhaMenuV2 = 44;

// The menu of the entries: separators as given, each action's data its key,
// destructive entries bold. Owned by APai.
QMenu* MontarMenuV2(const QVector<TEntradaMenuV2>& AEntradas, QWidget* APai);

} // namespace mesalto::mesa_telas
