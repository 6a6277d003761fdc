#pragma once
// "Cardápio nas plataformas": per integration store, the platform's live menu
// (or the stored links when the platform cannot read it) as cards showing
// how each item is linked to a local product and whether the prices differ;
// links are fixed, prices sent and iFood items patched one card at a time,
// and "Enviar produtos" opens the send screen. Binds
// TManutencaoCardapioRegras to a card list.
//
// Card buttons only record their action; it runs from a queued call once the
// click is over, and a click while one waits is dropped.

#include "entrega/manutencao_cardapio_regras.h"
#include "integracao/cardapio_delivery.h"
#include "integracao/tipos.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace mesalto::bd { class Conexao; }
namespace mesalto::dados { class ConjuntoDados; }
namespace mesalto::integracao { class TIntegracaoDeliveryLoja; }
namespace mesalto::controles {
class TAvisoC;
class TBadgeC;
class TBotaoC;
class TComboC;
class TEditC;
class TListaCardsC;
class TRotuloC;
class TToolbarC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

// The platform work the screen asks for; each call runs under the wait
// overlay. Tests give their own.
struct TServicoCardapioV2 {
    using Loja = integracao::TIntegracaoDeliveryLoja*;
    // Null when the platform cannot read its menu.
    std::function<std::shared_ptr<integracao::TCardapioDelivery>(Loja)> ConsultarCardapio;
    std::function<std::shared_ptr<integracao::TItemCardapioDelivery>(Loja, const QString& ACodigoExterno)>
        ConsultarProduto;
    std::function<integracao::TResultadoIntegracao(Loja, const QString& AIdExterno, const QString& ANome, int ACod)>
        CorrigirVinculoProduto;
    std::function<integracao::TResultadoIntegracao(Loja, int ACodProduto)> AtualizarPreco, AtualizarPorPatch;
    std::function<void(Loja)> AbrirEnviarProdutos;
    // The product picked for a link; 0 when none.
    std::function<int(QWidget* ADono)> EscolherProduto;
};

// The program's: the delivery board service over the wait overlay, the send
// screen, and the product search.
TServicoCardapioV2 ServicoCardapioPadrao(bd::Conexao& c);

class TFManutencaoCardapioRestV2 : public QDialog {
    Q_OBJECT
public:
    TFManutencaoCardapioRestV2(bd::Conexao& c, entrega::IDadosManutencaoCardapio& ADados, TServicoCardapioV2 AServico,
                               QWidget* APai = nullptr);
    ~TFManutencaoCardapioRestV2() override;

    static void Executar(bd::Conexao& c);

    // Download (silent: no notice of a failure) and the store list.
    void BaixarCardapio(bool ASilencioso);
    void CarregarLojas();
    void SelecionarLoja(int AIndice);

    entrega::TManutencaoCardapioRegras& Regras() { return FRegras; }
    dados::ConjuntoDados& Cardapio() { return *cdsCardapio; }
    integracao::TIntegracaoDeliveryLoja* Loja() const { return FLoja.get(); }
    controles::TToolbarC* Titulo() const { return tbTitulo; }
    controles::TBadgeC* BadgePlataforma() const { return bdgPlataforma; }
    controles::TComboC* ComboLoja() const { return cbLoja; }
    controles::TComboC* ComboSituacao() const { return cbSituacao; }
    controles::TEditC* Busca() const { return edtBusca; }
    controles::TRotuloC* Contador() const { return lblContador; }
    controles::TListaCardsC* Lista() const { return lstCardapio; }
    controles::TBadgeC* BadgeVinculo() const { return bdgVinculo; }
    controles::TRotuloC* PrecoPlataforma() const { return lblPrecoPlataforma; }
    controles::TRotuloC* PrecoCadastro() const { return lblPrecoCadastro; }
    controles::TBotaoC* BotaoVincular() const { return btnVincularCard; }
    controles::TBotaoC* BotaoPreco() const { return btnPrecoCard; }
    controles::TRotuloC* Ajuda() const { return lblAjuda; }
    controles::TBotaoC* BotaoBaixar() const { return btnBaixar; }
    controles::TBotaoC* BotaoPublicar() const { return btnPublicar; }
    controles::TBotaoC* BotaoFechar() const { return btnFechar; }
    // The last notice shown, with its kind ("alerta", "erro", "sucesso").
    QString UltimoAviso() const { return FUltimoAviso; }
    QString TomUltimoAviso() const { return FTomUltimoAviso; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cbLojaChange();
    void ConfigurarAcoes();
    void Espelhar();
    void AplicarFiltro();
    void AtualizarContador();
    void PrepararCard();
    void GravarLinha(const entrega::TLinhaCardapioV2& l);
    void SolicitarAcao(entrega::TAcaoCardapioV2 AAcao);
    void ExecutarAcaoPendente();
    QString IdCorrente() const;
    entrega::TLinhaCardapioV2* LinhaCorrente();
    void VincularItem();
    void EnviarPrecoItem();
    void AtualizarItemPorPatch();
    void AtualizarCard();
    void btnPublicarClick();
    void Avisar(const QString& ATexto, const QString& ATom);

    bd::Conexao& m_c;
    TServicoCardapioV2 FServico;
    entrega::TManutencaoCardapioRegras FRegras;
    int FCodLoja = 0;
    QString FPlataforma;
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> FLoja;
    QList<QPair<QString, int>> FLojaInfo;
    QString FIdDaAcao;
    dados::ConjuntoDados* cdsCardapio;
    controles::TToolbarC* tbTitulo;
    controles::TBadgeC* bdgPlataforma;
    controles::TBotaoC* btnFechar;
    controles::TComboC *cbLoja, *cbSituacao;
    controles::TEditC* edtBusca;
    controles::TRotuloC* lblContador;
    controles::TListaCardsC* lstCardapio;
    controles::TRotuloC *txtIdPlataforma, *txtItem, *lblPrecoPlataforma, *lblPrecoCadastro;
    controles::TBadgeC* bdgVinculo;
    controles::TBotaoC *btnVincularCard, *btnPrecoCard;
    controles::TRotuloC* lblAjuda;
    controles::TBotaoC *btnBaixar, *btnPublicar;
    controles::TAvisoC* aviso;
    QString FUltimoAviso, FTomUltimoAviso;
};

// Points the delivery board service's openers of the menu maintenance and
// send-products screens at these forms, on `c` (it lives until exit).
void InstalarTelasCardapioV2(bd::Conexao& c);

} // namespace mesalto::entrega_telas
