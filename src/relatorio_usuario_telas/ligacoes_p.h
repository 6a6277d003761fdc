#pragma once
// Small bindings shared by this folder's windows.

#include "plataforma/dados/conjunto.h"

#include <QString>
#include <utility>
#include <vector>

class QCheckBox;
class QWidget;

namespace mesalto::relatorio_usuario::interno {

// Labels of a query's fields, set again whenever it (re)opens.
void Rotular(dados::ConjuntoDados& ds, std::vector<std::pair<QString, QString>> rotulos);

// A check box over a boolean field: shows it on every move and state
// change, writes it (editing first) when the operator changes it.
void LigarMarcacao(QCheckBox* cb, dados::ConjuntoDados& ds, const QString& campo);

// Shows a (non-dialog) window application-modal and returns once it is hidden.
void MostrarModal(QWidget& janela);

} // namespace mesalto::relatorio_usuario::interno
