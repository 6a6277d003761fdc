#pragma once
// Glyphs of the register windows' buttons, drawn from the control library's
// own icon set so every register looks alike.

#include <QIcon>
#include <QString>

namespace mesalto::cadastro::interno {

// The glyph for a button caption ("Confirmar", "Novo", ...); a null icon for
// a caption without one. Normal and disabled looks.
QIcon GlifoCadastro(const QString& texto);

} // namespace mesalto::cadastro::interno
