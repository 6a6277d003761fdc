#pragma once
// The contract between the panel and its routine views: a frame per routine
// that the panel binds once (Ligar), loads and draws on every refresh, asks
// for its card and forwards the keys F2 (Configurar), F9 (Agir) and Esc
// (LimparBusca) to.

#include "controles/foundation/cor.h"
#include "crm_telas/suporte_crm.h"

#include <QFrame>

namespace mesalto::crm_telas {

class TVisaoRotinaCrm : public QFrame {
    Q_OBJECT
public:
    explicit TVisaoRotinaCrm(QWidget* pai = nullptr) : QFrame(pai) {}

    virtual QString Rotina() const = 0;
    virtual void Ligar(TContextoPainelCrm* contexto) { FContexto = contexto; }
    virtual void Carregar() = 0;
    virtual void Mostrar() = 0;
    virtual TCardRotinaCrm Card() const = 0;
    virtual void Focar() = 0;
    virtual bool LimparBusca() = 0;
    virtual void Configurar() = 0;
    virtual void Agir() = 0;

    TContextoPainelCrm* Contexto() const { return FContexto; }

protected:
    TContextoPainelCrm* FContexto = nullptr;
};

// Screen helpers shared by the panel, views and forms.
namespace ui {
controles::TColor Cor(TTomCrm tom);
controles::TColor CorHex(const char* hex);
} // namespace ui

} // namespace mesalto::crm_telas
