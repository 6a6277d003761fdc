#pragma once
// "Rotina: Clientes sumidos": who receives, when, how many per day, on or
// off, and the message, with the live count of who the rule reaches today,
// the preview for a customer of the queue and a test to a phone.

#include "crm_telas/form_rotina.h"
#include "crm_telas/regras_crm.h"

namespace mesalto::controles {
class TSelecaoC;
}

namespace mesalto::crm_telas {

class TFCrmConfigSumidos : public TFormRotinaCrm {
    Q_OBJECT
public:
    explicit TFCrmConfigSumidos(QWidget* pai = nullptr);

    // True when saved.
    static bool Executar(int naFila, const QString& clientePrevia);
    void Preparar(int naFila, const QString& clientePrevia);

    void Carregar() override;
    crm::TConfigSumidos LerTela() const;
    void AtualizarPrevia() override;
    void ContarQuemRecebe();
    bool Validar();
    // Save: closes with OK only when written.
    void Gravar() override;
    void EnviarTeste() override;
    crm::TMensagemVozzi MensagemDeTeste(const QString& numero) const;

    controles::TPanelTituloC *pnQuem, *pnQuando, *pnOferta;
    controles::TValorC *edDias, *edPedidos, *edDescanso, *edMaximo, *edCredito, *edValidade;
    controles::TSelecaoC *slContar, *slOferta;
    controles::TDataC* edHora;
    controles::TInterruptorC* swLigada;
    controles::TPainelC* pnAvisoOferta;

protected:
    void Contar() override { ContarQuemRecebe(); }
    void FocoInicial() override;

private:
    crm::TConfigSumidos FConfig;
    QString FClientePrevia;
    int FNaFila = 0;
};

} // namespace mesalto::crm_telas
