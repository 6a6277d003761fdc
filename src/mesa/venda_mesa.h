#pragma once
// Wiring of the table controller to the sale: the table-order port over any
// controller with the table controller's loaders and closing routine, and the
// sale side of a table close (the table controller's IVendaMesa). Kept with
// the table library, which sits above the sale library; header-only, the program
// instantiates it.

#include "domain/venda/caixa.h"
#include "domain/venda/controller_venda.h"
#include "mesa/portas.h"
#include "mesa/travas.h"

#include <functional>

namespace mesalto::domain::venda {

template <class TControllerMesa>
class TOrigemMesaControlador final : public IOrigemMesa {
public:
    explicit TOrigemMesaControlador(TControllerMesa& Mesa) : m(Mesa) {}
    std::unique_ptr<TPedido> CarregarPedido(int CodPedido) override { return m.CarregarPedido(CodPedido); }
    orm::ListaEntidades<TProdutoPedido> CarregarItensPedido(int CodPedido) override {
        return m.CarregarItensPedido(CodPedido, false, true);
    }
    orm::ListaEntidades<TPagamentoParcial> CarregarPagamentosParciais(int CodPedido) override {
        return m.CarregarPagamentosParciais(CodPedido, false);
    }
    void TravarPedido(int CodPedido) override { mesa::TravarMesaEPedido(m.Conexao(), CodPedido); }
    void FinalizarPedidoVenda(TPedido& Pedido, int CodVenda) override { m.FinalizarPedidoVenda(Pedido, CodVenda); }
    QString NomeMesa(int CodMesa) override { return m.NomeMesa(CodMesa); }
    void DesvincularVendaPedidos(int CodVenda) override { m.DesvincularVendaPedidos(CodVenda); }

private:
    TControllerMesa& m;
};

// The table controller's cash book: the cash book of the sale routines on
// the controller's connection, so its rows go and come back with the order.
class TLivroCaixaMesa final : public mesa::ILivroCaixaMesa {
public:
    explicit TLivroCaixaMesa(bd::Conexao& c) : m_c(c) {}
    void ExcluirPorPedido(int CodPedido) override { TController_LivroCaixa(m_c).ExcluirPorPedido(CodPedido); }
    void LancarPagamentosPedido(int CodPedido, const QString& NomeMesa) override {
        TController_LivroCaixa(m_c).LancarPagamentosPedido(CodPedido, NomeMesa);
    }

private:
    bd::Conexao& m_c;
};

// The table controller's IVendaMesa on the controller's own connection.
template <class TControllerMesa>
class TVendaMesa final : public mesa::IVendaMesa {
public:
    using FabricaNFCe = std::function<std::unique_ptr<mesa::INFCeMesa>(bool MostrarStatus)>;
    TVendaMesa(TControllerMesa& Mesa, TContextoVenda Contexto, FabricaNFCe CriarNFCe)
        : m(Mesa), ctx(std::move(Contexto)), fabrica(std::move(CriarNFCe)) {
        ctx.Mesa = std::make_shared<TOrigemMesaControlador<TControllerMesa>>(m);
    }
    int GerarVendaMesa(int CodCaixa, int CodPedido, bool ManterDatas, bool ValidarProdutos, const QString& Documento,
                       const QString& Nome) override {
        return TController_Venda(m.Conexao(), ctx)
            .GerarVendaMesa(CodCaixa, CodPedido, ManterDatas, ValidarProdutos, Documento, Nome);
    }
    void LimparCliente(int CodVenda) override { TController_Venda(m.Conexao(), ctx).LimparCliente(CodVenda); }
    void GravarCliente(int CodVenda, const QString& Nome, const QString& Documento) override {
        TController_Venda(m.Conexao(), ctx).GravarCliente(CodVenda, Nome, Documento);
    }
    std::unique_ptr<mesa::INFCeMesa> CriarNFCe(bool MostrarStatus) override {
        return fabrica ? fabrica(MostrarStatus) : nullptr;
    }

private:
    TControllerMesa& m;
    TContextoVenda ctx;
    FabricaNFCe fabrica;
};

} // namespace mesalto::domain::venda
