#pragma once
// The toolbar and the focus button as the input dialogs' title bar and
// buttons (see controles/foundation/pecas_dialogo.h).

#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/pecas_dialogo.h"

namespace mesalto::controles {

// A toolbar with only the close button, which calls the dialog's handler
// instead of closing the window; dragging it moves the window.
class TBarraDialogoToolbarC final : public TToolbarC, public TBarraDialogoC {
public:
    explicit TBarraDialogoToolbarC(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    QString Titulo() const override { return TToolbarC::Titulo(); }
    void setTitulo(const QString& v) override { TToolbarC::setTitulo(v); }
    void setIcone(TIconeC v) override { setIconeTitulo(v); }
    QString Pill() const override { return TextoPill(); }
    void setPill(const QString& v) override { setTextoPill(v); }
    QRect AreaFechar() const override;
    void setAoFechar(std::function<void()> f) override { FAoFechar = std::move(f); }

private:
    std::function<void()> FAoFechar;
};

class TBotaoDialogoFocoC final : public TBotaoFocoC, public TBotaoDialogoC {
public:
    explicit TBotaoDialogoFocoC(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    QString Texto() const override { return TFamiliaBotaoC::Texto(); }
    void setTexto(const QString& v) override { TFamiliaBotaoC::setTexto(v); }
    void setAtalho(const QString& v) override { TFamiliaBotaoC::setAtalho(v); }
    void setEstilo(TEstiloBotaoC v) override { TFamiliaBotaoC::setEstilo(v); }
    TColor CorAcento() const override { return TFamiliaBotaoC::CorAcento(); }
    void setCorAcento(TColor v) override { TFamiliaBotaoC::setCorAcento(v); }
    void setElevacao(TElevacaoC v) override { TFamiliaBotaoC::setElevacao(v); }
    void setIcone(TIconeC v) override { Glifo()->setIcone(v); }
    void setAoClicar(std::function<void()> f) override { OnClick = std::move(f); }
};

// Makes the input dialogs build these instead of their stand-ins.
void RegistrarPecasDeDialogoCards();

} // namespace mesalto::controles
