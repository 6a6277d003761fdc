// Apart from combo.cpp: the cell painter and the drop-down rules both name
// their alignments acEsquerda/acCentro/acDireita.
#include "controles/cards/combo.h"
#include "controles/cards/pintor_celula.h"

namespace mesalto::controles {

void TComboC::PintarRotulo(QPainter& p)
{
    PintarRotuloObrigatorio(p, QRect(2, 0, width() - 4, AreaCampo().top()), FRotulo, FFonteRotulo.fonte(),
                            &FFonteSelo, FObrigatorio);
}

} // namespace mesalto::controles
