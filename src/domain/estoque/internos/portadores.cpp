#include "domain/estoque/internos/portadores.h"

#include "domain/controllers/venda_acesso.h"
#include "domain/entidades/pedido_venda.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::domain::estoque_internos {

namespace {

struct Portador {
    QString tabela;
    QString operacao; // column of the operation key
    bool venda;       // sale items are read and written by their own controller
};

Portador portador(TTipoMovimentacao Tipo) {
    switch (Tipo) {
    case tmVenda:
        return {QStringLiteral("produtovenda"), QStringLiteral("codvenda"), true};
    case tmPedido:
        return {QStringLiteral("produtopedido"), QStringLiteral("codpedido"), false};
    case tmEntrega:
        return {QStringLiteral("produtoentrega"), QStringLiteral("codentrega"), false};
    default:
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
    }
}

QString colunas(const Portador& p) {
    return QStringLiteral("sequencia, codproduto, ") + p.operacao +
           QStringLiteral(", quantidade, baixouestoque, codproducao, quantidadeproduto, "
                          "codbaixar, voltouestoque");
}

std::unique_ptr<TOperacaoSaida> operacao(const bd::Resultado& r, int i) {
    auto op = std::make_unique<TOperacaoSaida>();
    op->Sequencia = r.valor(i, 0).toInt();
    op->CodProduto = r.valor(i, 1).toInt();
    op->CodOperacao = r.valor(i, 2).toInt();
    op->Quantidade = r.valor(i, 3).toDouble();
    op->BaixouEstoque = r.valor(i, 4).toBool();
    op->CodProducao = r.valor(i, 5).toInt();
    op->QuantidadeBaixar = r.valor(i, 6).toDouble();
    op->CodBaixar = r.valor(i, 7).toInt();
    op->VoltouEstoque = r.valor(i, 8).toBool();
    return op;
}

QVariant nuloSeZero(int v) {
    return v == 0 ? QVariant() : QVariant(v);
}

} // namespace

bool TemPortadorSaida(TTipoMovimentacao Tipo) {
    return Tipo == tmVenda || Tipo == tmPedido || Tipo == tmEntrega;
}

std::unique_ptr<TOperacaoSaida> LerItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                             int Sequencia) {
    const Portador p = portador(Tipo);
    if (p.venda) {
        // Locked first: two terminals moving the same sale item must not both move it.
        c.executar(
            QStringLiteral("select sequencia from produtovenda where sequencia = :s for update"),
            {{QStringLiteral("s"), Sequencia}});
        return TController_ProdutoVenda(c).OperacaoSaidaPorSequencia(Sequencia);
    }
    const auto r = c.executar(QStringLiteral("select ") + colunas(p) + QStringLiteral(" from ") +
                                  p.tabela + QStringLiteral(" where sequencia = :s for update"),
                              {{QStringLiteral("s"), Sequencia}});
    return r.linhas() == 0 ? std::make_unique<TOperacaoSaida>() : operacao(r, 0);
}

orm::ListaEntidades<TOperacaoSaida> LerItensSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                  int CodOperacao) {
    const Portador p = portador(Tipo);
    if (p.venda)
        return TController_ProdutoVenda(c).OperacoesSaidaDaVenda(CodOperacao);
    const auto r = c.executar(QStringLiteral("select ") + colunas(p) + QStringLiteral(" from ") +
                                  p.tabela + QStringLiteral(" where ") + p.operacao +
                                  QStringLiteral(" = :c order by sequencia"),
                              {{QStringLiteral("c"), CodOperacao}});
    orm::ListaEntidades<TOperacaoSaida> lista;
    for (int i = 0; i < r.linhas(); ++i)
        lista.push_back(operacao(r, i));
    return lista;
}

void GravarItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) {
    const Portador p = portador(Tipo);
    if (p.venda) {
        TController_ProdutoVenda(c).GravarEstoque(Operacao);
        return;
    }
    c.executar(
        QStringLiteral("update ") + p.tabela +
            QStringLiteral(" set baixouestoque = :b, codproducao = :cp, quantidadeproduto = :qb, "
                           "codbaixar = :cb, voltouestoque = :v where sequencia = :s"),
        {{QStringLiteral("b"), Operacao.BaixouEstoque},
         {QStringLiteral("cp"), nuloSeZero(Operacao.CodProducao)},
         {QStringLiteral("qb"), Operacao.QuantidadeBaixar},
         {QStringLiteral("cb"), nuloSeZero(Operacao.CodBaixar)},
         {QStringLiteral("v"), Operacao.VoltouEstoque},
         {QStringLiteral("s"), Operacao.Sequencia}});
}

void VoltarLotes(bd::Conexao& c, int SequenciaProdutoVenda) {
    TController_LoteReceituario lotes(c);
    for (const auto& l : TController_LoteProdutoVendaNF(c).ListarPorItemVenda(SequenciaProdutoVenda))
        lotes.CancelarLoteItemVenda(l->Codloteprodutovendanf);
}

} // namespace mesalto::domain::estoque_internos
