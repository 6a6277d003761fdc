#pragma once
// Rules of the item change dialog: one launched line changed in quantity,
// unit price, a percentage discount or a percentage surcharge. A table line is
// saved through the table controller; a delivery line (quantity only) through
// the delivery routines behind IItemEntregaV2. Toasts go to the dialog's
// notice, information dialogs through the V2 dialogs.

#include "mesa/acoes_v2.h"
#include "mesa/controller_mesa.h"

#include <QString>
#include <memory>
#include <optional>

namespace mesalto::domain {
class TProdutoPedido;
}

namespace mesalto::mesa {

class TController_Mesa;

enum class TModoAlterarItemV2 { maQuantidade, maPreco, maDesconto, maAcrescimo };
enum class TOrigemItemV2 { oiMesa, oiEntrega };

struct TLinhaEntregaV2 {
    QString Descricao;
    double Quantidade = 0, Preco = 0, ValorTotal = 0;
    bool Cancelado = false;
    QString Observacoes;
    int CodProduto = 0;
    // The dialog's pill: "Balcão 12" or "Entrega 12".
    QString TextoPill{};
};

// The delivery line by sequence and its quantity change (true when
// something changed and was written; throws on failure).
class IItemEntregaV2 {
public:
    virtual ~IItemEntregaV2() = default;
    virtual std::optional<TLinhaEntregaV2> Carregar(int ASequencia) = 0;
    virtual bool AlterarProdutoEntrega(int ASequencia, double AQuantidade, const QString& AObservacoes) = 0;
};

struct TResumoAlterarItemV2 {
    QString TotalDepois;        // "—" while nothing valid is typed
    QString TextoConfirmar;     // both confirm buttons
    QString DetalheReimpressao; // "a cozinha recebe os 1 a mais"
    bool ForaDoLimite = false;  // above the mode's maximum: nothing to confirm
    QString TextoLimite;        // why, for the value control
};

class TRegrasAlterarItemV2 {
public:
    TRegrasAlterarItemV2(TController_Mesa* AControlador, IItemEntregaV2* AEntrega);
    ~TRegrasAlterarItemV2();

    void Preparar(int ASequencia, TModoAlterarItemV2 AModo, const QString& AUnidade, bool AFracionavel,
                  TOrigemItemV2 AOrigem);
    // Loads the line; a missing line ("Item não encontrado.") or a cancelled
    // one ("Não dá para alterar um item cancelado.") is told on AAviso.
    void Carregar(const TAvisoV2& AAviso);

    TModoAlterarItemV2 Modo() const { return FModo; }
    bool Carregado() const { return FCarregado; }
    // Loaded and not cancelled: the confirm buttons are enabled.
    bool PodeConfirmar() const { return FCarregado && !FCancelado; }
    QString Titulo() const;
    bool ReimpressaoVisivel() const;
    // Quantity input: 3 decimals from 0,001 for a fractional unit, else whole from 1.
    int CasasQuantidade() const { return FFracionavel ? 3 : 0; }
    double MinimoQuantidade() const { return FFracionavel ? 0.001 : 1; }
    // The value control's maximum for the mode: 9999 for a quantity, 100 for
    // a discount; 0 when the mode has none.
    double MaximoValor() const;
    bool TecladoInteiro() const { return FModo == TModoAlterarItemV2::maQuantidade && !FFracionavel; }
    QString SeloQuantidade() const;
    QString SeloPreco() const;
    const QString& Unidade() const { return FUnidade; }
    QString Descricao() const { return FDescricao; }
    // The photo's key and its seal (the order line's code; none on deliveries).
    int CodProduto() const { return FCodProduto; }
    int CodProdutoPedido() const { return FCodProdutoPedido; }
    double Quantidade() const { return FQuantidade; }
    double Preco() const { return FPreco; }
    double ValorTotal() const { return FValorTotal; }
    // The pill of the title bar: where the line is ("Mesa 4", "Entrega 12") and its colour.
    QString TextoPill() const { return FTextoPill; }
    int CorPill() const { return FCorPill; }

    TResumoAlterarItemV2 Resumo(double AValor) const;
    // Applies and saves; true when the line changed (the dialog closes).
    bool Confirmar(double AValor, bool AReimprimir, const TAvisoV2& AAviso);

    // The price after a percentage on the current price, rounded to cents.
    double PrecoComPercentual(double APercentual) const;

private:
    bool salvarMesa(std::unique_ptr<domain::TAcaoMesa> AAcao, const TAvisoV2& AAviso);
    void lerPillDaMesa();

    TController_Mesa* FControlador;
    IItemEntregaV2* FEntrega;
    int FSequencia = 0;
    TModoAlterarItemV2 FModo = TModoAlterarItemV2::maQuantidade;
    TOrigemItemV2 FOrigem = TOrigemItemV2::oiMesa;
    QString FUnidade;
    bool FFracionavel = false;
    bool FCarregado = false, FCancelado = false;
    std::unique_ptr<domain::TProdutoPedido> FItem;
    TItemVisto FVisto; // the line as the dialog read it
    std::optional<TLinhaEntregaV2> FItemEntrega;
    QString FDescricao;
    int FCodProduto = 0, FCodProdutoPedido = 0;
    double FQuantidade = 0, FPreco = 0, FValorTotal = 0;
    QString FTextoPill;
    int FCorPill = 12608789; // #1565C0
};

// Money with two decimals ("R$ 1.234,50") and quantities or percentages as "0.###".
QString FormatarQuantidadeV2(double AValor);

} // namespace mesalto::mesa
