#include "domain/estoque/internos/portadores.h"

#include "domain/entidades/pedido_venda.h"
#include "plataforma/bd/conexao.h"

namespace mesalto::domain::estoque_internos {

namespace {

struct Portador {
    QString tabela;
    QString operacao; // column of the operation key
    bool venda;       // produtovenda carries the extra columns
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
    QString s = QStringLiteral("sequencia, codproduto, ") + p.operacao +
                QStringLiteral(", quantidade, baixouestoque, codproducao, quantidadeproduto, "
                               "codbaixar, voltouestoque");
    if (p.venda)
        s += QStringLiteral(", codcfop, quantidadebaixar, codbaixarnoestoque, tipoproduto");
    return s;
}

std::unique_ptr<TOperacaoSaida> operacao(const Portador& p, const bd::Resultado& r, int i) {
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
    if (p.venda) {
        op->CodCfop = r.valor(i, 9).toInt();
        op->QuantidadeProduto = r.valor(i, 10).toDouble();
        op->CodBaixarNoEstoque = r.valor(i, 11).toInt();
        op->TipoProduto = r.valor(i, 12).toString();
    }
    return op;
}

QVariant nuloSeZero(int v) {
    return v == 0 ? QVariant() : QVariant(v);
}
QVariant nuloSeZero(double v) {
    return v == 0.0 ? QVariant() : QVariant(v);
}

} // namespace

bool TemPortadorSaida(TTipoMovimentacao Tipo) {
    return Tipo == tmVenda || Tipo == tmPedido || Tipo == tmEntrega;
}

std::unique_ptr<TOperacaoSaida> LerItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                             int Sequencia) {
    const Portador p = portador(Tipo);
    const auto r = c.executar(QStringLiteral("select ") + colunas(p) + QStringLiteral(" from ") +
                                  p.tabela + QStringLiteral(" where sequencia = :s for update"),
                              {{QStringLiteral("s"), Sequencia}});
    return r.linhas() == 0 ? std::make_unique<TOperacaoSaida>() : operacao(p, r, 0);
}

orm::ListaEntidades<TOperacaoSaida> LerItensSaida(bd::Conexao& c, TTipoMovimentacao Tipo,
                                                  int CodOperacao) {
    const Portador p = portador(Tipo);
    const auto r = c.executar(QStringLiteral("select ") + colunas(p) + QStringLiteral(" from ") +
                                  p.tabela + QStringLiteral(" where ") + p.operacao +
                                  QStringLiteral(" = :c order by sequencia"),
                              {{QStringLiteral("c"), CodOperacao}});
    orm::ListaEntidades<TOperacaoSaida> lista;
    for (int i = 0; i < r.linhas(); ++i)
        lista.push_back(operacao(p, r, i));
    return lista;
}

void GravarItemSaida(bd::Conexao& c, TTipoMovimentacao Tipo, const TOperacaoSaida& Operacao) {
    const Portador p = portador(Tipo);
    if (p.venda) {
        // The sale item's NULL rules: zeros, false and empty text are NULL.
        c.executar(
            QStringLiteral("update produtovenda set baixouestoque = :b, codproducao = :cp, "
                           "quantidadebaixar = :qp, codbaixar = :cb, voltouestoque = :v, "
                           "quantidadeproduto = :qb, codbaixarnoestoque = :cbe, tipoproduto = :tp "
                           "where sequencia = :s"),
            {{QStringLiteral("b"), Operacao.BaixouEstoque},
             {QStringLiteral("cp"), nuloSeZero(Operacao.CodProducao)},
             {QStringLiteral("qp"), nuloSeZero(Operacao.QuantidadeProduto)},
             {QStringLiteral("cb"), nuloSeZero(Operacao.CodBaixar)},
             {QStringLiteral("v"), Operacao.VoltouEstoque ? QVariant(true) : QVariant()},
             {QStringLiteral("qb"), nuloSeZero(Operacao.QuantidadeBaixar)},
             {QStringLiteral("cbe"), nuloSeZero(Operacao.CodBaixarNoEstoque)},
             {QStringLiteral("tp"),
              Operacao.TipoProduto.isEmpty() ? QVariant() : QVariant(Operacao.TipoProduto)},
             {QStringLiteral("s"), Operacao.Sequencia}});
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
    const auto r =
        c.executar(QStringLiteral("select codloteprodutovendanf from loteprodutovendanf "
                                  "where sequenciaprodutovenda = :s and cancelado is not true "
                                  "order by codloteprodutovendanf"),
                   {{QStringLiteral("s"), SequenciaProdutoVenda}});
    for (int i = 0; i < r.linhas(); ++i) {
        const int lote = r.valor(i, 0).toInt();
        // A batch that cannot be given back must not undo the item's return.
        try {
            bd::Transacao t(c);
            c.executar(QStringLiteral("update loteprodutovendanf set cancelado = true where "
                                      "codloteprodutovendanf = :l"),
                       {{QStringLiteral("l"), lote}});
            bool voltou = false;
            try {
                bd::Transacao tq(c);
                c.executar(
                    QStringLiteral(
                        "update loteproduto lp set quantidadelote = coalesce(lp.quantidadelote, 0) "
                        "+ coalesce(l.qlote, 0) from loteprodutovendanf l "
                        "where l.codloteprodutovendanf = :l and lp.codloteproduto = "
                        "l.codloteproduto"),
                    {{QStringLiteral("l"), lote}});
                tq.confirmar();
                voltou = true;
            } catch (const std::exception&) {
            }
            if (voltou)
                c.executar(QStringLiteral("update loteprodutovendanf set voltouestoque = true "
                                          "where codloteprodutovendanf = :l"),
                           {{QStringLiteral("l"), lote}});
            t.confirmar();
        } catch (const std::exception&) {
        }
    }
}

} // namespace mesalto::domain::estoque_internos
