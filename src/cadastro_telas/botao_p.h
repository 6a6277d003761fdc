#pragma once
// The image buttons of the register windows: caption under the glyph,
// function key in the hint, 57 x 49 at design size.

#include "cadastro_telas/glifos_p.h"

#include <QToolButton>

namespace mesalto::cadastro::interno {

inline QToolButton* BotaoCadastro(QWidget* pai, const QString& nome, const QString& texto, const QString& dica, int x,
                                  int y)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(GlifoCadastro(texto));
    b->setIconSize(QSize(20, 20));
    b->setGeometry(x, y, 57, 49);
    return b;
}

} // namespace mesalto::cadastro::interno
