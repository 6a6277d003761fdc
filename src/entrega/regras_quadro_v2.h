#pragma once
// The delivery board's rules, apart from its widgets: which drops are
// allowed, the header texts, the order panel's amounts, step line and
// buttons, and the new-order bell with the cancellation notices.

#include "entrega/delivery_rest_v2_quadro.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "plataforma/nucleo/currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace mesalto::entrega {

// The board's columns in flow order.
enum TColunaQuadroV2 { cqNovos, cqPreparo, cqProntos, cqEmRota, cqFinalizados };

struct TMovimentoQuadroV2 {
    bool Permitido = false;
    TAcaoPedidoV2 Acao = apAceitar;
    QString Motivo;
};

// A drop of APedido from ADe into APara. AMotivoBloqueioNovo: the pending
// links of a Novos card. AAcoes gives the card's allowed actions (a failure
// counts as none).
TMovimentoQuadroV2 PodeMoverPedido(const TPedidoQuadroV2& APedido, TColunaQuadroV2 ADe, TColunaQuadroV2 APara,
                                   const QString& AMotivoBloqueioNovo,
                                   const std::function<TAcoesPedidoV2(const TPedidoQuadroV2&)>& AAcoes);

// "R$ 1.234,50".
QString FormatarReais(double AValor);
// "1 pedido · 0 entregas".
QString SubtituloHoje(const TResumoDeliveryV2& R);
// "nenhum espera o aceite", "1 espera o aceite", "3 esperam o aceite".
QString SubtituloAndamento(const TResumoDeliveryV2& R);

// ---- order panel
struct TPagamentoPainelV2 {
    QString Descricao;
    Currency Valor, TrocoPara;
    bool PrePago = false;
};

struct TEntradaValoresPedidoV2 {
    bool Entrega = false;     // a delivery (not counter) order
    bool Plataforma = false;  // a marketplace order (its payments are paid on receipt unless online)
    QString Origem;
    Currency Total, Taxa;     // the board row
    bool TemDetalheEntrega = false;
    Currency DetTotal, DetTaxa, DetProdutos, DetAcrescimo, DetDesconto, DetTroco;
    // The delivery's own payments: their values and how many (the change is DetTroco).
    Currency DetRecebido;
    // Of those, the cash ones (forms that give change): handed, and their change.
    Currency DetDinheiro, DetTrocoDinheiro;
    int DetQtdPagamentos = 0;
    QString DetEndereco, DetStatus;
    bool TemPedidoPlataforma = false;
    bool Importado = false;
    Currency PlatTotal, PlatTaxa, PlatAcrescimo, PlatDesconto;
    QString Logradouro, Numero, Bairro, Complemento;
    QList<TPagamentoPainelV2> Pagamentos;
};

struct TValoresPedidoV2 {
    Currency Produtos, Taxa, Ajuste, Total, PrePago, AReceber, Troco, TrocoPara;
    int QtdPrePago = 0, QtdReceber = 0;
    QString NomePrePago, NomeReceber, Endereco;
    bool Fechada = false;
};

// The amounts; what is to collect and the change to take are the order's
// money as domain::venda::CalcularRecebimento tells it.
TValoresPedidoV2 CalcularValoresPedido(const TEntradaValoresPedidoV2& E);
// The delivery record's part of E from TDMDeliveryRestV2::QEntregaDetalhe
// standing on its row (TemDetalheEntrega and the Det* figures).
void LerDetalheEntrega(const dados::ConjuntoDados& ADetalhe, TEntradaValoresPedidoV2& E);

// The texts of the amount rows; an empty caption hides its row.
struct TTextosValoresPedidoV2 {
    QString RotuloAjuste, Ajuste, RotuloPrePago, PrePago, RotuloReceber, Receber, Troco;
};
TTextosValoresPedidoV2 TextosValoresPedido(const TValoresPedidoV2& V, bool AEntrega, bool AFinalizado,
                                           const QString& APlataformaLabel);

QStringList PassosDoPedido(bool AEntrega, const TEtapasLigadasV2& AEtapas);
int PassoAtualDoPedido(const TPedidoQuadroV2& P, const TEtapasLigadasV2& AEtapas);
// The note under the platform badges.
QString NotaDoPedido(const TPedidoQuadroV2& P, const QString& AErro, const QString& ACodPlataforma);

struct TBotoesPedidoV2 {
    bool ModoAceite = false;
    bool Recusar = false, Aceitar = false;
    QString TextoAceitar;
    bool Alterar = false, Imprimir = false, Cancelar = false;           // visible
    bool AlterarHabilitado = false, ImprimirHabilitado = false, CancelarHabilitado = false;
    int Avancar = -1, Segundo = -1; // TAcaoPedidoV2 or -1
};
TBotoesPedidoV2 BotoesDoPedido(const TPedidoQuadroV2& P, TAcoesPedidoV2 AAcoes);
QString TextoDaAcao(TAcaoPedidoV2 A);

// ---- new-order bell and cancellation notices
class TCampainhaV2 {
public:
    std::function<void()> Tocar, Parar;
    std::function<void(const QString& texto)> AvisoNovo;     // alert toast
    std::function<void(const QString& texto)> AvisoCancelado; // error toast that stays
    std::function<void(int quantidade)> Contador;

    void VerificarNovos(const TNovosAguardandoV2& N);
    struct TCancelado {
        int CodLog = 0, CodEntrega = 0;
        QString Canal, Plataforma, Numero, Cliente;
    };
    // First call takes the marker; later calls announce the rows given.
    void MarcarInicioCancelados(int AUltimoLog);
    void VerificarCancelados(const QList<TCancelado>& ALinhas);
    void PararCampainha();

    bool Tocando() const { return FSomTocando; }
    int UltimoCodNovo() const { return FUltimoCodNovo; }
    int UltimoLog() const { return FUltimoLog; }
    bool MarcoLido() const { return FMarcoLido; }

private:
    bool FConferido = false, FSomTocando = false, FRetomar = false, FMarcoLido = false;
    int FUltimoCodNovo = 0, FUltimoLog = 0;
    void tocar();
};

QString MensagemCancelados(const QList<TCampainhaV2::TCancelado>& ALinhas);

} // namespace mesalto::entrega
