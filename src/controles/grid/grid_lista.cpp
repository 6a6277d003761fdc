// The grid's lookup cells open the one shared drop-down list.
#include "controles/cards/lista_suspensa.h"
#include "controles/foundation/paleta.h"

namespace mesalto::controles {

void AbrirListaDaGrade(QWidget* dono, const QRect& ancora, const QStringList& itens, int atual, const QFont& fonte,
                       std::function<void(int)> escolha)
{
    AbrirListaSuspensa(dono, ancora, itens, atual, &fonte, Paleta.Acento, std::move(escolha), dono, true);
}

} // namespace mesalto::controles
