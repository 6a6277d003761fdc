#include "controles/cards/pecas_dialogo.h"

namespace mesalto::controles {

TBarraDialogoToolbarC::TBarraDialogoToolbarC(QWidget* parent) : TToolbarC(parent)
{
    // The dialogs lay the bar out at the stand-in's height.
    setFixedHeight(40);
    setCorFundoIcone(Paleta.AcentoPill);
    setArrastaJanela(true);
    setAcaoAutomatica(false);
    setBotoesJanela(bjFechar);
    OnBotaoJanela = [this](TToolbarC*, TBotaoJanelaC qual) {
        // A copy: the handler may close and free the dialog that owns the bar.
        const auto acao = FAoFechar;
        if (qual == bjFechar && acao) acao();
    };
}

QRect TBarraDialogoToolbarC::AreaFechar() const
{
    return BotaoFechar() ? BotaoFechar()->geometry() : QRect();
}

TBotaoDialogoFocoC::TBotaoDialogoFocoC(QWidget* parent) : TBotaoFocoC(parent)
{
    // Flat unless the dialog raises it, as the stand-in.
    TFamiliaBotaoC::setElevacao(0);
}

void RegistrarPecasDeDialogoCards()
{
    RegistrarPecasDeDialogo({[](QWidget* parent) -> TBarraDialogoC* { return new TBarraDialogoToolbarC(parent); },
                             [](QWidget* parent) -> TBotaoDialogoC* { return new TBotaoDialogoFocoC(parent); }});
}

} // namespace mesalto::controles
