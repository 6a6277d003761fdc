#pragma once
// The V2 account adjustment dialog: target tabs, R$/% tabs, the value with
// its keypad on touch workstations, the preview and the reason. Binds
// TRegrasAjusteContaRestV2.

#include "mesa_telas/dialogos_v2.h"
#include "pagamento_telas/regras_ajuste_conta_rest_v2.h"

#include <memory>
#include <optional>

namespace mesalto::controles {
class TEditC;
class TTecladoNumericoC;
class TValorC;
}

namespace mesalto::pagamento_telas {

class TFAjusteContaRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    // ATeclado: the keypad (else the workstation's on-screen keyboard setting).
    TFAjusteContaRestV2(pagamento::TPagamentoRestV2& AConta, std::optional<bool> ATeclado = std::nullopt,
                        QWidget* APai = nullptr);
    ~TFAjusteContaRestV2() override;
    void Preparar(TAlvoAjusteRestV2 AAlvo, const QString& ATextoAlvo);
    // True when a change was applied; AMensagem then holds the result.
    static bool Executar(pagamento::TPagamentoRestV2& AConta, TAlvoAjusteRestV2 AAlvo, const QString& ATextoAlvo,
                         QString& AMensagem);

    TRegrasAjusteContaRestV2* Regras() const { return FRegras.get(); }
    controles::TBotaoFocoC* Aba(TAlvoAjusteRestV2 AAlvo) const { return FAbas[int(AAlvo)]; }
    controles::TBotaoFocoC* AbaPercentual() const { return FPercentual; }
    controles::TValorC* Valor() const { return FValor; }
    controles::TEditC* Motivo() const { return FMotivo; }
    QLabel* Legenda() const { return FLegenda; }
    QLabel* TotalDepois() const { return FDepois; }
    QLabel* Supervisor() const { return FSupervisor; }
    QLabel* Prefixo() const { return FPrefixo; }
    controles::TTecladoNumericoC* Teclado() const { return FTecladoNumerico; }
    void DigitarValor(double AValor);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PrepararAlvo();
    void Pintar();
    void Confirmar();

    pagamento::TPagamentoRestV2& FConta;
    std::unique_ptr<TRegrasAjusteContaRestV2> FRegras;
    bool FTeclado;
    bool FCarregandoTeclado = false;
    controles::TBotaoFocoC* FAbas[4];
    controles::TBotaoFocoC *FReais, *FPercentual;
    QLabel *FPill, *FPrefixo, *FRotulo, *FAtual, *FAgora, *FLegenda, *FDepois, *FRotuloMotivo, *FSupervisor;
    controles::TValorC* FValor;
    controles::TEditC* FMotivo;
    controles::TTecladoNumericoC* FTecladoNumerico;
};

} // namespace mesalto::pagamento_telas
