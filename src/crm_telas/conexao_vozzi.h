#pragma once
// "Conexão com o Vozzi": the service settings and sending limits, the
// connection check (the attendant list), a test message with three buttons
// and the watch for its reply for three minutes. The reply is read off the
// GUI thread, one read at a time, each with its own client; a read that ends
// after the window closed is dropped.

#include "crm_telas/janela_crm.h"
#include "crm_telas/regras_crm.h"

#include <QTimer>
#include <atomic>
#include <memory>

namespace mesalto::controles {
class TComboC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

// The cancellation shared by the form and its background reads.
class ILeituraVozzi {
public:
    virtual ~ILeituraVozzi() = default;
    virtual bool Cancelada() const = 0;
    virtual void Cancelar() = 0;
};
class TLeituraVozzi : public ILeituraVozzi {
public:
    bool Cancelada() const override { return FCancelada.load(); }
    void Cancelar() override { FCancelada = true; }

private:
    std::atomic<bool> FCancelada{false};
};

// Writes the raw reply of the test to "vozzi-teste-resposta.json" in the
// user's private data folder, readable by the owner only; the path, or empty
// with the error text.
QString GravarRespostaBrutaVozzi(const QString& corpo, QString& erro);
// That file's path.
QString ArquivoRespostaBrutaVozzi();

class TFCrmConexaoVozzi : public TJanelaCrm {
    Q_OBJECT
public:
    explicit TFCrmConexaoVozzi(QWidget* pai = nullptr);
    ~TFCrmConexaoVozzi() override;

    static bool Executar();

    void Carregar();
    crm::TConfigVozzi LerTela() const;
    // The check; the failure dialog only when the manager asked for it.
    void TestarConexao(bool comDialogo);
    void EnviarTeste();
    // One tick of the reply poll (the timer's handler).
    void TickResposta();
    void Gravar();
    void CampoDeConexaoMudou();

    bool Lendo() const { return FSondagem.Lendo(); }
    bool Sondando() const { return tmResposta.isActive(); }
    int LeiturasIniciadas() const { return FLeiturasIniciadas; }
    std::shared_ptr<ILeituraVozzi> Leitura() const { return FLeitura; }

    controles::TPanelTituloC *pnConexao, *pnLimites;
    controles::TEditC *edUrl, *edToken, *edEmpresa, *edTeste;
    controles::TComboC* cbAtendente;
    controles::TBotaoFocoC *btTestar, *btEnviarTeste;
    controles::TRotuloC *lbConexao, *lbTeste, *lbAjudaDomingo, *lbAjudaToken;
    controles::TDataC *edHoraInicio, *edHoraFim;
    controles::TInterruptorC *swDomingo, *swAssinar;
    controles::TValorC *edIntervalo, *edMaximo;
    QTimer tmResposta;

protected:
    bool Tecla(int tecla) override;
    void showEvent(QShowEvent* e) override;

private:
    void FocoInicial();
    void MostrarDomingo();
    void RespostaLida(const crm::TRetornoVozzi& r, const std::vector<crm::TRespostaVozzi>& respostas);
    void SalvarCorpo(const QString& corpo);
    void Pill(const QString& texto, TTomCrm tom);
    void Rotulo(controles::TRotuloC* r, const QString& texto, TTomCrm tom);

    crm::TConfigVozzi FConfig;
    QString FNomeCasa, FDDDPadrao, FNumeroTeste;
    QString FSqlPedidosDia;
    TSondagemRespostaCrm FSondagem;
    std::shared_ptr<ILeituraVozzi> FLeitura;
    bool FCarregado = false, FCarregando = false;
    int FLeiturasIniciadas = 0;
};

} // namespace mesalto::crm_telas
