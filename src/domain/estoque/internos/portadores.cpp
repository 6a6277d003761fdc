#include "domain/estoque/internos/portadores.h"

#include "domain/controllers/itens.h"
#include "domain/controllers/venda_acesso.h"
#include "domain/entidades/pedido_venda.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::domain::estoque_internos {

namespace {

// The table of the kind's items; the other kinds have no exit carrier.
QString tabela(TTipoMovimentacao Tipo) {
    switch (Tipo) {
    case tmVenda:
        return QStringLiteral("produtovenda");
    case tmPedido:
        return QStringLiteral("produtopedido");
    case tmEntrega:
        return QStringLiteral("produtoentrega");
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

} // namespace

bool TemPortadorSaida(TTipoMovimentacao Tipo) {
    return Tipo == tmVenda || Tipo == tmPedido || Tipo == tmEntrega;
}

std::unique_ptr<TOperacaoSaida> LerItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                             int Sequencia) {
    // Locked first: two terminals moving the same item must not both move it.
    c.executar(QStringLiteral("select sequencia from ") + tabela(Tipo) +
                   QStringLiteral(" where sequencia = :s for update"),
               {{QStringLiteral("s"), Sequencia}});
    switch (Tipo) {
    case tmVenda:
        return TController_ProdutoVenda(c).OperacaoSaidaPorSequencia(Sequencia);
    case tmPedido:
        return TController_ProdutoPedido(c).OperacaoSaidaPorSequencia(Sequencia);
    default:
        return TController_ProdutoEntrega(c).OperacaoSaidaPorSequencia(Sequencia);
    }
}

orm::ListaEntidades<TOperacaoSaida> LerItensSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                  int CodOperacao) {
    switch (Tipo) {
    case tmVenda:
        return TController_ProdutoVenda(c).OperacoesSaidaDaVenda(CodOperacao);
    case tmPedido:
        return TController_ProdutoPedido(c).OperacoesSaidaDoPedido(CodOperacao);
    case tmEntrega:
        return TController_ProdutoEntrega(c).OperacoesSaidaDaEntrega(CodOperacao);
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

void GravarItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) {
    switch (Tipo) {
    case tmVenda:
        TController_ProdutoVenda(c).GravarEstoque(Operacao);
        break;
    case tmPedido:
        TController_ProdutoPedido(c).GravarEstoque(Operacao);
        break;
    case tmEntrega:
        TController_ProdutoEntrega(c).GravarEstoque(Operacao);
        break;
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

void VoltarLotes(bd::Conexao& c, int SequenciaProdutoVenda) {
    TController_LoteReceituario lotes(c);
    for (const auto& l : TController_LoteProdutoVendaNF(c).ListarPorItemVenda(SequenciaProdutoVenda))
        lotes.CancelarLoteItemVenda(l->Codloteprodutovendanf);
}

} // namespace mesalto::domain::estoque_internos
