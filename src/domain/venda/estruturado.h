#pragma once
// Built-to-order items (flavours, add-ons) turned into the rows to insert, and
// their insertion into a table order or a delivery with their stock.

#include "domain/entidades/entrega.h"
#include "domain/entidades/produto_pedido.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"

#include <QString>
#include <QVector>

namespace mesalto::domain::venda {

struct TItemAdicionalEscolhido {
    int CodProduto = 0;
    int CodprodutogrupoadicionaisOrigem = 0;
    double Quantidade = 0;
};

struct TItemAcrescimoEscolhido {
    int CodProduto = 0;
    QString Descricao;
    double Quantidade = 0;
    double Preco = 0;
    double Total = 0;
};

struct TItemOpcaoEscolhida {
    int CodOpcoesItens = 0;
    int CodGrupoOpcoes = 0;
    QString Descricao;
};

struct TItemEstruturadoConfig {
    int CodProdutoPrincipal = 0;
    double Quantidade = 0;
    int SequenciaInicial = 0;
    QVector<int> SaboresAdicionais;
    // The main product only names the size: SaboresAdicionais holds every
    // flavour of the item and the main product is not one of them.
    bool PrincipalSoTamanho = false;
    QVector<TItemAdicionalEscolhido> Adicionais;
    QVector<TItemAcrescimoEscolhido> Acrescimos;
    QVector<TItemOpcaoEscolhida> Opcoes;
    QString Observacoes;
    QString Cliente;
    double ValorUnitarioOverride = 0;
    double ValorTotalOverride = 0;
    double Desconto = 0;
    double Acrescimo = 0;
    QString Prioridade;
};

struct TItemEstruturado {
    int CodProduto = 0;
    QString Descricao;
    int CodGrupo = 0;
    double Quantidade = 0;
    double ValorUnitario = 0;
    double ValorTotal = 0;
    int Sequencia = 0;
    int SequenciaPrincipal = 0;
    int Codprodutogrupoadicionais = 0;
    QString Tipo; // "PRINCIPAL", "SABOR", "ADICIONAL"
    QString Observacoes;
    QString Cliente;
};

// Rounding helpers of the built items (plataforma/nucleo/arredondamento.h).
using mesalto::DividirArredondado;
using mesalto::MultiplicarArredondado;
using mesalto::QuantidadePorParte;
using mesalto::QuantidadeUltimaParte;
using mesalto::SubtrairDoProdutoArredondado;

// The unit price of an item sold in several flavours: their mean rounded to
// cents when the size's rule is "MEDIA" (letters a to z compared without
// case), else the dearest.
Currency PrecoPorRegraMeioMeio(const QVector<Currency>& Precos, const QString& Regra);

// Writes nothing.
class TController_ProdutoEstruturadoBuilder {
public:
    explicit TController_ProdutoEstruturadoBuilder(bd::Conexao& c) : m_c(c) {}
    QVector<TItemEstruturado> Montar(const TItemEstruturadoConfig& Config) { return MontarComFlag(Config, 0); }
    QVector<TItemEstruturado> MontarComFlag(const TItemEstruturadoConfig& Config, int EmpresaId);
    // Unit price of a multi-flavour item by its size's price mode.
    double PrecoMultiSabor(int CodProduto, const QVector<int>& Sabores, int EmpresaId = 0);

private:
    bd::Conexao& m_c;
};

// Insertion and removal of order and delivery rows with their stock, each one
// transaction: a failure leaves no row and no stock movement behind.
class TController_InsercaoItens {
public:
    explicit TController_InsercaoItens(bd::Conexao& c) : m_c(c) {}

    // TController_ProdutoPedido.InserirItemEstruturado: the inserted sequencias.
    QVector<int> InserirItemEstruturadoPedido(int CodPedido, int CodVendedor, const QString& Imei, int SequenciaApp,
                                              const QString& VersaoApp, const TItemEstruturadoConfig& Config);
    // TController_ProdutoEntrega.Inserir: the item and its add-on rows; errors
    // are raised again as std::runtime_error with the same text.
    void InserirEntrega(TProdutoEntrega& Item, int EmpresaId, bool Reenvio);
    // New items of deliveries (not resent) with their add-on rows, as
    // InserirEntrega inserts each: the settings read once, the items in one
    // multi-row statement, the add-on rows in another, the stock in one
    // movement. Every add-on is a row of its own.
    void InserirEntregas(const std::vector<TProdutoEntrega*>& Itens);
    // TController_ProdutoEntrega.InserirItemEstruturado: a built-to-order
    // item launched in a counter or delivery entry, its rows held ('R') until
    // the entry is finished.
    QVector<int> InserirItemEstruturadoEntrega(int CodEntrega, const QString& Imei, int SequenciaApp,
                                               int CodPedidoApp, int EmpresaId, const TItemEstruturadoConfig& Config);
    // TController_ProdutoEntrega.Cancelar: stock back and rows gone, sub-items
    // and add-on rows with it; a sub-item alone is refused.
    void CancelarEntrega(int Sequencia);

private:
    bd::Conexao& m_c;
};

} // namespace mesalto::domain::venda
