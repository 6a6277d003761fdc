#pragma once
// "Detalhe do Pedido": a marketplace order's items (with add-ons), payments,
// history and the JSON received, every item and payment marked by its link;
// links are fixed from here and the order is imported once nothing blocks
// it. An own order shows its items and payments read-only. Binds
// TRegrasDetalhePedidoV2.

#include "entrega/delivery_rest_v2.h"
#include "entrega/detalhe_pedido_v2.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/dados/conjunto.h"

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace mesalto::controles {
class TBadgeC;
class TBotaoC;
class TChipsCardC;
class TListaCardsC;
class TResumoC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

class TFDetalhePedidoRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFDetalhePedidoRestV2(bd::Conexao& c, QWidget* APai = nullptr);
    ~TFDetalhePedidoRestV2() override;

    // True when the order was imported here (the board reloads).
    static bool ExecutarPedido(bd::Conexao& c, int ACodPedido);
    static void ExecutarEntregaInterna(bd::Conexao& c, int ACodEntrega, const QString& ANumero);

    void CarregarPedido(int ACodPedido);
    void CarregarEntregaInterna(int ACodEntrega, const QString& ANumero);

    // Link actions run after the click that asked for them, one at a time.
    enum TAcaoVinculoV2 { acNada, acItem, acForma, acSubItem };
    bool PedirAcao(TAcaoVinculoV2 AAcao, const QString& AChave = {});
    void Importar();
    void CopiarJson();
    void SalvarJson();

    entrega::TRegrasDetalhePedidoV2& Regras() { return FRegras; }
    dados::ConjuntoDados& Itens() { return cdsItens; }
    dados::ConjuntoDados& Pagamentos() { return cdsPagamentos; }
    QTabWidget* Abas() const { return pcDetalhe; }
    controles::TListaCardsC* ListaItens() const { return lstItens; }
    controles::TListaCardsC* ListaPagamentos() const { return lstPagamentos; }
    controles::TResumoC* Historico() const { return rsmHistorico; }
    QPlainTextEdit* Json() const { return mmJson; }
    QLabel* Bloqueio() const { return lblBloqueio; }
    QLabel* AvisoRodape() const { return lblAviso; }
    QLabel* SomaFormas() const { return lblSomaFormas; }
    controles::TBadgeC* BadgePlataforma() const { return bdgPlataforma; }
    controles::TBotaoC* BotaoSalvarJson() const { return btnSalvarJson; }

    // The pickers and the save dialog (tests answer them).
    std::function<int()> EscolherProduto, EscolherForma;
    std::function<QString(const QString& ASugestao)> EscolherArquivo;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void mostrar();
    void preencherItens();
    void preencherPagamentos();
    void atualizarRodape();
    void executarPendente();
    void corrigirVinculoItem(const QString& AIdExterno, const QString& ANome);
    void corrigirVinculoForma();
    entrega::TRegrasDetalhePedidoV2 FRegras;
    std::unique_ptr<entrega::TcDeliveryRestV2> FServico;
    bool FCorrigindo = false;
    TAcaoVinculoV2 FAcaoPendente = acNada;
    QString FChavePendente;
    dados::ConjuntoDados cdsItens, cdsSubItens, cdsPagamentos;
    controles::TBadgeC *bdgPlataforma, *bdgStatus;
    QTabWidget* pcDetalhe;
    controles::TListaCardsC *lstItens, *lstPagamentos;
    controles::TChipsCardC* chpAdicionais;
    controles::TResumoC* rsmHistorico;
    QPlainTextEdit* mmJson;
    QLabel *lblSomaFormas, *lblBloqueio, *lblAviso;
    controles::TBotaoC *btnCopiarJson, *btnSalvarJson;
};

} // namespace mesalto::entrega_telas
