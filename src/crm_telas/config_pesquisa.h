#pragma once
// "Rotina: Pesquisa de satisfação": which orders get the survey, when, how
// often per customer, the three buttons, the follow-up question, how long to
// wait, on or off and the message, with the reach on the busiest recent day,
// the preview for the order selected in the survey view and a test.

#include "crm_telas/form_rotina.h"
#include "crm_telas/regras_crm.h"

#include <QDate>

namespace mesalto::controles {
class TCheckFocoC;
}

namespace mesalto::crm_telas {

class TFCrmConfigPesquisa : public TFormRotinaCrm {
    Q_OBJECT
public:
    explicit TFCrmConfigPesquisa(QWidget* pai = nullptr);

    static bool Executar(const QString& cliente, const QString& pedido);
    void Preparar(const QString& cliente, const QString& pedido);

    void Carregar() override;
    crm::TConfigPesquisa LerTela() const;
    void AtualizarBotoesPrevia();
    void AtualizarPrevia() override;
    void AtualizarAlcance();
    bool Validar();
    void Gravar() override;
    void EnviarTeste() override;
    QDate DiaReferencia() const { return FDiaReferencia; }

    controles::TPanelTituloC *pnQuem, *pnResposta;
    controles::TCheckFocoC *ckEntrega, *ckBalcao, *ckMesa;
    controles::TValorC *edMinutos, *edIntervalo, *edEspera;
    controles::TEditC *edBotao1, *edBotao2, *edBotao3;
    controles::TInterruptorC *swMotivo, *swAniversario, *swLigada;
    controles::TBotaoC *btPrevia1, *btPrevia2, *btPrevia3;

protected:
    void Contar() override { AtualizarAlcance(); }
    void FocoInicial() override;

private:
    crm::TConfigPesquisa FConfig;
    QString FClientePrevia, FPedidoPrevia;
    QDate FDiaReferencia;
};

} // namespace mesalto::crm_telas
