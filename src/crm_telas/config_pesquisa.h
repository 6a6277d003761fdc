#pragma once
// "Rotina: Pesquisa de satisfação": which orders get the survey, when, how
// often per customer, the three buttons, the follow-up question, how long to
// wait, on or off and the message, with the reach on the busiest recent day,
// the preview for the order selected in the survey view and a test.

#include "crm_telas/janela_crm.h"
#include "crm_telas/regras_crm.h"

#include <QDate>
#include <QTimer>

namespace mesalto::controles {
class TCheckFocoC;
class TMemoC;
class TMenuAcoesC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

class TFCrmConfigPesquisa : public TJanelaCrm {
    Q_OBJECT
public:
    explicit TFCrmConfigPesquisa(QWidget* pai = nullptr);

    static bool Executar(const QString& cliente, const QString& pedido);
    void Preparar(const QString& cliente, const QString& pedido);

    void Carregar();
    crm::TConfigPesquisa LerTela() const;
    void AtualizarBotoesPrevia();
    void AtualizarPrevia();
    void AtualizarAlcance();
    bool Validar();
    void Gravar();
    void InserirCampo(const QString& chave);
    void EnviarTeste();
    int Contagens() const { return FContagens; }
    QDate DiaReferencia() const { return FDiaReferencia; }

    controles::TPanelTituloC *pnQuem, *pnResposta, *pnMensagem, *pnPrevia;
    controles::TCheckFocoC *ckEntrega, *ckBalcao, *ckMesa;
    controles::TValorC *edMinutos, *edIntervalo, *edEspera;
    controles::TEditC *edBotao1, *edBotao2, *edBotao3;
    controles::TInterruptorC *swMotivo, *swAniversario, *swLigada;
    controles::TMemoC* mmMensagem;
    controles::TBotaoC *btInserirCampo, *btTeste, *btPrevia1, *btPrevia2, *btPrevia3;
    controles::TPainelC* pnBalao;
    controles::TRotuloC *lbPrevia, *lbPreviaParar;
    controles::TMenuAcoesC* menuCampos;
    QTimer tmContar;

protected:
    bool Tecla(int tecla) override;
    void showEvent(QShowEvent* e) override;

private:
    void MarcaMudou();

    crm::TConfigPesquisa FConfig;
    crm::TCasaCrm FCasa;
    QString FClientePrevia, FPedidoPrevia;
    QDate FDiaReferencia;
    bool FCarregando = false, FCarregado = false;
    int FContagens = 0;
};

} // namespace mesalto::crm_telas
