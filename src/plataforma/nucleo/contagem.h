#pragma once
// Counts as a sentence reads them: "1 item", "2 itens", "0 mesas",
// "1.250 pedidos". One and minus one take the singular; the number is
// grouped the pt_BR way.

#include <QString>

namespace mesalto {

QString FormatarContagem(double n, const QString& singular, const QString& plural);

} // namespace mesalto
