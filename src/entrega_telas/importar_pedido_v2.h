#pragma once
// "Repetir pedido": the customer's earlier orders on the left, the items of
// the chosen one as they come today on the right; "Trazer os itens" (Enter)
// copies them, "Voltar" (Esc) leaves. Binds TImportarPedidoV2.

#include "entrega/importar_pedido_v2.h"
#include "entrega_telas/cards_itens_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <memory>

class QLabel;

namespace mesalto::controles {
class TCacheImagensC;
class TListaCardsC;
}
namespace mesalto::mesa {
class TDMComumRestV2;
}
namespace mesalto::mesa_telas {
class TCachesComumRestV2;
}

namespace mesalto::entrega_telas {

class TFImportarPedidoRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFImportarPedidoRestV2(bd::Conexao& AConexao, int ACodEntrega, int ACodCliente, QWidget* APai = nullptr);
    // True when items were brought.
    ~TFImportarPedidoRestV2() override;
    static bool Executar(bd::Conexao& AConexao, int ACodEntrega, int ACodCliente);

    entrega::TImportarPedidoV2& Regras() { return FRegras; }
    controles::TListaCardsC* Pedidos() const { return FPedidos; }
    // The chosen order's items as cards; the elements of their template.
    controles::TListaCardsC* Itens() const { return FItens; }
    const TCardsDeItensV2& CardsItens() const { return FCards; }
    controles::TCacheImagensC* CacheFotos() const;
    QLabel* TituloPedidos() const { return FTituloPedidos; }
    QLabel* TituloItens() const { return FTituloItens; }
    bool Importou() const { return FImportou; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    void Trazer();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PedidoMudou();
    entrega::TImportarPedidoV2 FRegras;
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa_telas::TCachesComumRestV2> FFotos;
    controles::TListaCardsC* FPedidos;
    controles::TListaCardsC* FItens;
    TCardsDeItensV2 FCards;
    QLabel *FTituloPedidos, *FTituloItens;
    bool FImportou = false;
    QString FUltimoAviso;
};

} // namespace mesalto::entrega_telas
