#pragma once
// The panel's view of "Clientes sumidos": today's queue in a grid, the
// message the selected customer gets or got, a summary of what leaves today
// and why some rows do not, two value cards, "Configurar" (F2) and
// "Enviar agora" (F9). Loading rebuilds the routine's queue.

#include "crm_telas/fila_sumidos.h"
#include "crm_telas/visao_crm.h"
#include "plataforma/dados/consulta.h"

#include <memory>

namespace mesalto::controles {
class TBarraGridC;
class TBotaoC;
class TBotaoFocoC;
class TCardValorC;
class TDBGridCv2;
class TPainelC;
class TPanelTituloC;
class TResumoC;
class TRotuloC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

class TFrCrmSumidos : public TVisaoRotinaCrm {
    Q_OBJECT
public:
    explicit TFrCrmSumidos(QWidget* pai = nullptr);
    ~TFrCrmSumidos() override;

    QString Rotina() const override { return QStringLiteral("SUMIDOS"); }
    void Ligar(TContextoPainelCrm* contexto) override;
    void Carregar() override;
    void Mostrar() override;
    TCardRotinaCrm Card() const override;
    void Focar() override;
    bool LimparBusca() override;
    void Configurar() override;
    void Agir() override;

    // The form the view opens on F2 (tests replace it): queue size and
    // preview customer -> saved.
    std::function<bool(int, const QString&)> AbrirConfiguracao;

    void Recarregar();
    bool PodeEnviarAgora(QString& motivo) const;
    void EnviarAgora();
    void MostrarChips();
    void MostrarResumo();
    void MostrarMensagem();
    const TSituacaoFilaCrm& Situacao() const { return FSituacao; }
    const crm::TConfigSumidos& ConfigRotina() const { return FRotina; }
    int Sumidos() const { return FSumidos; }
    QString Busca() const { return FBusca; }

    controles::TPanelTituloC* pnFila = nullptr;
    controles::TBarraGridC* brFila = nullptr;
    controles::TDBGridCv2* grFila = nullptr;
    controles::TPanelTituloC* pnMensagem = nullptr;
    controles::TPainelC* pnBalao = nullptr;
    controles::TRotuloC* lbMensagem = nullptr;
    controles::TRotuloC* lbMensagemParar = nullptr;
    controles::TRotuloC* lbMensagemHora = nullptr;
    controles::TResumoC* resumo = nullptr;
    controles::TCardValorC* cvTicket = nullptr;
    controles::TCardValorC* cvSumidos = nullptr;
    controles::TBotaoC* btConfigurar = nullptr;
    controles::TBotaoFocoC* btEnviarAgora = nullptr;
    dados::Consulta* QFila() const { return FFila.get(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Buscar(const QString& texto);
    void CalcularSituacao();
    bool SemConexao() const;
    // The message's lines whole, then the summary as tall as its lines
    // where the column has room, else ending on a whole line (it scrolls).
    void AjustarAlturaDoResumo();
    bool FAjustandoAlturas = false;
    bool FAjustePendente = false;

    std::unique_ptr<dados::Consulta> FFila;
    crm::TConfigSumidos FRotina;
    TSituacaoFilaCrm FSituacao;
    int FSumidos = 0;
    QString FBusca;
    int FUltimaLinha = -2;
};

} // namespace mesalto::crm_telas
