#include "crm_telas/visao_crm.h"

#include "controles/foundation/paleta.h"

namespace mesalto::crm_telas::ui {

controles::TColor Cor(TTomCrm tom) {
    switch (tom) {
    case TTomCrm::Sucesso:
        return controles::Paleta.Sucesso;
    case TTomCrm::Alerta:
        return controles::Paleta.Alerta;
    case TTomCrm::Erro:
        return controles::Paleta.Erro;
    case TTomCrm::Muted:
        break;
    }
    return controles::Paleta.TextoMuted;
}

controles::TColor CorHex(const char* hex) { return controles::DeQColor(QColor(QString::fromLatin1(hex))); }

} // namespace mesalto::crm_telas::ui
