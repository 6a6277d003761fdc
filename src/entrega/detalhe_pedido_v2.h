#pragma once
// The order detail apart from its window: a marketplace order's items with
// their add-ons, payments and history, each item and payment judged by its
// link to a local product or payment form; the footer that says what blocks
// the import; an own order's items and payments, read-only; the name the
// JSON is saved under.

#include "entrega/dm_delivery_rest_v2.h"
#include "integracao/loja.h"
#include "integracao/pedido_delivery.h"

#include <QList>
#include <QString>
#include <memory>

namespace mesalto::entrega {

// "OK" linked, "CONFERIR" linked to an inactive product, "SEM" no link.
struct TItemDetalheV2 {
    QString Item, Qtd, Descricao, Valor, Codigo, NomeVinculo, Status, IdExterno;
};
struct TChipDetalheV2 {
    QString ItemPai, Chip, CorTema, IdExterno, Descricao; // CorTema: "Sucesso" or "Alerta"
};
struct TPagamentoDetalheV2 {
    QString Forma, Valor, Codigo, NomeVinculo, Status, IdExterno;
};
// One history line: a separator, a date title, or an event of a kind
// (0 removed, 1 pending, 2 new, 3 kept).
struct THistoricoDetalheV2 {
    enum TTipo { hdSeparador, hdTitulo, hdRemovido, hdPendente, hdNovo, hdMantido } Tipo = hdMantido;
    QString Texto;
};
struct TRodapeDetalheV2 {
    QString AbaItens, AbaPagamentos, Bloqueio, Aviso;
    bool ImportarHabilitado = false;
};

// "2x", "0,5x", "" for none.
QString FormatarQuantidadeDetalhe(double AQuantidade);
// "pedido-<numero>.json" with only letters, digits, "-" and "_" in the number.
QString NomeArquivoJsonPedido(const QString& ANumero);

class TRegrasDetalhePedidoV2 {
public:
    explicit TRegrasDetalhePedidoV2(TDMDeliveryRestV2& ADM);
    ~TRegrasDetalhePedidoV2();

    void CarregarPedido(int ACodPedido);
    void CarregarEntregaInterna(int ACodEntrega, const QString& ANumero);
    // Re-reads items or payments after a link was fixed.
    void CarregarItens();
    void CarregarPagamentos();

    TDMDeliveryRestV2& DM() { return FDM; }
    bool Encontrado() const { return FEncontrado; }
    bool EntregaInterna() const { return FEntregaInterna; }
    bool Importado() const { return FImportado; }
    bool SomenteLeitura() const { return FEntregaInterna || FImportado; }
    int CodPedido() const { return FCodPedido; }
    int CodEntrega() const { return FCodEntrega; }
    QString Numero() const { return FNumero; }
    QString Titulo() const;
    QString TextoPlataforma() const;
    qint32 CorPlataforma() const; // 0x00BBGGRR; the default value when none
    QString Cliente() const { return FCliente; }
    QString Json() const { return FJson; }
    integracao::TIntegracaoDeliveryLoja* Loja() const { return FLoja.get(); }

    const QList<TItemDetalheV2>& Itens() const { return FItens; }
    const QList<TChipDetalheV2>& Chips() const { return FChips; }
    const QList<TPagamentoDetalheV2>& Pagamentos() const { return FPagamentos; }
    QString SomaFormas() const { return FSomaFormas; }
    const QList<THistoricoDetalheV2>& Historico() const { return FHistorico; }
    TRodapeDetalheV2 Rodape() const;

private:
    void limpar();
    void carregarHistorico();
    TDMDeliveryRestV2& FDM;
    int FCodPedido = 0, FCodLoja = 0, FCodEntrega = 0;
    QString FPlataforma, FCanal, FNumero, FCliente, FJson, FSomaFormas;
    bool FEncontrado = false, FEntregaInterna = false, FImportado = false;
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> FLoja;
    std::unique_ptr<integracao::TPedidoDelivery> FPedido;
    QList<TItemDetalheV2> FItens;
    QList<TChipDetalheV2> FChips;
    QList<TPagamentoDetalheV2> FPagamentos;
    QList<THistoricoDetalheV2> FHistorico;
};

} // namespace mesalto::entrega
