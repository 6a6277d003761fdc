#pragma once
// The title bar and buttons the library's input dialogs place. The real ones
// (toolbar and focus button) live in the upper control library, which
// registers how to build them; without a registration the dialogs use the
// stand-ins of this library (TBarraTituloC, TBotaoToqueC). A piece is its own
// widget: deleting Widget() frees it.

#include "controles/foundation/botao_pintura.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace mesalto::controles {

class TBarraDialogoC {
public:
    virtual ~TBarraDialogoC() = default;
    virtual QWidget* Widget() = 0;
    virtual QString Titulo() const = 0;
    virtual void setTitulo(const QString& v) = 0;
    virtual void setIcone(TIconeC v) = 0;
    virtual QString Pill() const = 0;
    virtual void setPill(const QString& v) = 0;  // shown only when not empty
    // The close button's area in the bar's coordinates.
    virtual QRect AreaFechar() const = 0;
    // Called by the close button instead of closing the window.
    virtual void setAoFechar(std::function<void()> f) = 0;
};

class TBotaoDialogoC {
public:
    virtual ~TBotaoDialogoC() = default;
    virtual QWidget* Widget() = 0;
    virtual QString Texto() const = 0;
    virtual void setTexto(const QString& v) = 0;
    virtual void setAtalho(const QString& v) = 0;
    virtual void setEstilo(TEstiloBotaoC v) = 0;
    virtual TColor CorAcento() const = 0;
    virtual void setCorAcento(TColor v) = 0;
    virtual void setElevacao(TElevacaoC v) = 0;
    virtual void setIcone(TIconeC v) = 0;
    virtual void setAoClicar(std::function<void()> f) = 0;
};

struct TPecasDialogoC {
    std::function<TBarraDialogoC*(QWidget* parent)> CriarBarra;
    std::function<TBotaoDialogoC*(QWidget* parent)> CriarBotao;
};
// Empty factories give back the stand-ins.
void RegistrarPecasDeDialogo(TPecasDialogoC pecas);
TBarraDialogoC* CriarBarraDeDialogo(QWidget* parent);
TBotaoDialogoC* CriarBotaoDeDialogo(QWidget* parent);

} // namespace mesalto::controles
