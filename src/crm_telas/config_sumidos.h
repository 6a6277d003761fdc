#pragma once
// "Rotina: Clientes sumidos": who receives, when, how many per day, on or
// off, and the message, with the live count of who the rule reaches today,
// the preview for a customer of the queue and a test to a phone.

#include "crm_telas/janela_crm.h"
#include "crm_telas/regras_crm.h"

#include <QTimer>

namespace mesalto::controles {
class TMemoC;
class TMenuAcoesC;
class TSelecaoC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

class TFCrmConfigSumidos : public TJanelaCrm {
    Q_OBJECT
public:
    explicit TFCrmConfigSumidos(QWidget* pai = nullptr);

    // True when saved.
    static bool Executar(int naFila, const QString& clientePrevia);
    void Preparar(int naFila, const QString& clientePrevia);

    void Carregar();
    crm::TConfigSumidos LerTela() const;
    void AtualizarPrevia();
    void ContarQuemRecebe();
    bool Validar();
    // Save: closes with OK only when written.
    void Gravar();
    void InserirCampo(const QString& chave);
    void EnviarTeste();
    crm::TMensagemVozzi MensagemDeTeste(const QString& numero) const;
    int Contagens() const { return FContagens; }

    controles::TPanelTituloC *pnQuem, *pnQuando, *pnOferta, *pnMensagem, *pnPrevia;
    controles::TValorC *edDias, *edPedidos, *edDescanso, *edMaximo, *edCredito, *edValidade;
    controles::TSelecaoC *slContar, *slOferta;
    controles::TDataC* edHora;
    controles::TInterruptorC* swLigada;
    controles::TMemoC* mmMensagem;
    controles::TBotaoC *btInserirCampo, *btTeste;
    controles::TPainelC *pnBalao, *pnAvisoOferta;
    controles::TRotuloC *lbPrevia, *lbPreviaParar;
    controles::TMenuAcoesC* menuCampos;
    QTimer tmContar;

protected:
    bool Tecla(int tecla) override;
    void showEvent(QShowEvent* e) override;

private:
    void RegraMudou();

    crm::TConfigSumidos FConfig;
    crm::TCasaCrm FCasa;
    QString FClientePrevia;
    int FNaFila = 0;
    bool FCarregando = false;
    bool FCarregado = false;
    int FContagens = 0;
};

} // namespace mesalto::crm_telas
