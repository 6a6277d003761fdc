#pragma once
// Small bindings of register windows: field labels, a check box over a
// boolean field, and a plain window shown modal.

#include "plataforma/dados/conjunto.h"

#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QWidget;

namespace mesalto::cadastro {

// Labels of a query's fields, set again whenever it (re)opens.
void Rotular(dados::ConjuntoDados& ds, std::vector<std::pair<QString, QString>> rotulos);

// A check box over a boolean field: shows it on every move and state
// change, writes it (editing first) when the operator changes it.
void LigarMarcacao(QCheckBox* cb, dados::ConjuntoDados& ds, const QString& campo);

// Shows a (non-dialog) window application-modal and returns once it is hidden.
void MostrarModal(QWidget& janela);

} // namespace mesalto::cadastro
