#include "domain/estoque/internos/portadores.h"

#include "domain/controllers/itens.h"
#include "domain/controllers/venda_acesso.h"
#include "domain/entidades/pedido_venda.h"
#include "plataforma/bd/conexao.h"

#include <QStringList>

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

QString arrayInt(const QList<int>& valores) {
    QStringList l;
    for (int v : valores)
        l << QString::number(v);
    return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString colunaOperacao(TTipoMovimentacao Tipo) {
    if (Tipo == tmPedido)
        return QStringLiteral("codpedido");
    if (Tipo == tmEntrega)
        return QStringLiteral("codentrega");
    throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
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

QHash<int, std::shared_ptr<TOperacaoSaida>> LerItensSaidaTravados(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                                  const QList<int>& Sequencias) {
    // The columns and NULL readings of the item controllers' stock read.
    const auto r = c.executar(
        QStringLiteral("select sequencia, coalesce(codproduto, 0), coalesce(%1, 0), coalesce(quantidade, 0), "
                       "coalesce(baixouestoque, false), coalesce(codproducao, 0), coalesce(quantidadeproduto, 0), "
                       "coalesce(codbaixar, 0), coalesce(voltouestoque, false) from %2 "
                       "where sequencia = any(cast(:s as int[])) order by sequencia for update")
            .arg(colunaOperacao(Tipo), tabela(Tipo)),
        {{QStringLiteral("s"), arrayInt(Sequencias)}});
    QHash<int, std::shared_ptr<TOperacaoSaida>> itens;
    for (int i = 0; i < r.linhas(); ++i) {
        auto op = std::make_shared<TOperacaoSaida>();
        op->Sequencia = r.valor(i, 0).toInt();
        op->CodProduto = r.valor(i, 1).toInt();
        op->CodOperacao = r.valor(i, 2).toInt();
        op->CodCfop = 0;
        op->Quantidade = r.valor(i, 3).toDouble();
        op->BaixouEstoque = r.valor(i, 4).toBool();
        op->CodProducao = r.valor(i, 5).toInt();
        op->QuantidadeBaixar = r.valor(i, 6).toDouble();
        op->CodBaixar = r.valor(i, 7).toInt();
        op->VoltouEstoque = r.valor(i, 8).toBool();
        itens.insert(op->Sequencia, std::move(op));
    }
    return itens;
}

void GravarBaixasDiretas(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias) {
    if (Sequencias.isEmpty())
        return;
    // As GravarItemSaida writes a plain lowering: codes of 0 are NULL.
    c.executar(QStringLiteral("update %1 set baixouestoque = true, codproducao = null, quantidadeproduto = 0, "
                              "codbaixar = null, voltouestoque = false where sequencia = any(cast(:s as int[]))")
                   .arg(tabela(Tipo)),
               {{QStringLiteral("s"), arrayInt(Sequencias)}});
}

void GravarVoltas(bd::Conexao& c, TTipoMovimentacao Tipo, const QList<int>& Sequencias, bool LimpaDadosEstoque) {
    if (Sequencias.isEmpty())
        return;
    const QString sql =
        LimpaDadosEstoque
            ? QStringLiteral("update %1 set baixouestoque = false, codproducao = null, quantidadeproduto = 0, "
                             "codbaixar = null, voltouestoque = false where sequencia = any(cast(:s as int[]))")
            : QStringLiteral("update %1 set baixouestoque = true, codproducao = nullif(codproducao, 0), "
                             "quantidadeproduto = coalesce(quantidadeproduto, 0), codbaixar = nullif(codbaixar, 0), "
                             "voltouestoque = true where sequencia = any(cast(:s as int[]))");
    c.executar(sql.arg(tabela(Tipo)), {{QStringLiteral("s"), arrayInt(Sequencias)}});
}

void VoltarLotes(bd::Conexao& c, int SequenciaProdutoVenda) {
    TController_LoteReceituario lotes(c);
    for (const auto& l : TController_LoteProdutoVendaNF(c).ListarPorItemVenda(SequenciaProdutoVenda))
        lotes.CancelarLoteItemVenda(l->Codloteprodutovendanf);
}

} // namespace mesalto::domain::estoque_internos
