#pragma once
// Production wiring of the NFC-e object: the sale-side services over the sale
// routines, and the issuing object as the table and delivery controllers ask
// for it (one TqvNFe per run, on the caller's connection).

#include "domain/venda/portas.h"
#include "entrega/controller_entrega.h"
#include "mesa/portas.h"
#include "pagamento/nfce/qvnfe.h"

#include <functional>
#include <memory>

namespace mesalto::nfce::ligacao {

// ServicosVenda through TController_Venda / TController_ProdutoVenda and the
// stock facade.
class ServicosVendaDominio : public ServicosVendaBD {
public:
    ServicosVendaDominio(bd::Conexao& c, domain::venda::TContextoVenda Contexto = {});
    // PrepararVendaNFCe with the freight moved, model 65.
    void prepararVendaNFCe(int codvenda) override;
    int duplicarVendaContingencia(int codvenda) override;
    void aoCancelarVenda(int codvenda) override;
    void voltarEstoque(int codvenda) override;
    void baixarEstoqueNovamente(int codvenda) override;
    void desvincularVenda(int codvenda) override;
    void cancelarPagamentos(int codvenda) override;
    void ajustarItens(int codvenda) override;

private:
    domain::venda::TContextoVenda m_ctx;
};

struct OpcoesLigacao {
    OpcoesNFe nfe;
    // The receipt printer (a CUPS queue); empty opens the preview.
    QString impressora;
    domain::venda::TContextoVenda venda;
    // Messages of the printing (receipt not issued ...).
    std::function<void(const QString&)> aoMensagem;
};

// The table controller's issuing object.
using FabricaNFCeMesa = std::function<std::unique_ptr<mesa::INFCeMesa>(bool MostrarStatus)>;
FabricaNFCeMesa fabricaNFCeMesa(bd::Conexao& c, OpcoesLigacao opcoes);

// The delivery controller's issuing object (TContextoEntrega::CriarNFCe).
using FabricaNFCeEntrega = std::function<std::unique_ptr<entrega::INFCeEntrega>(bool MostrarStatus)>;
FabricaNFCeEntrega fabricaNFCeEntrega(bd::Conexao& c, OpcoesLigacao opcoes);

} // namespace mesalto::nfce::ligacao
