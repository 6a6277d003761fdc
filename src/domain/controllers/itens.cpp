#include "domain/controllers/itens.h"

#include "domain/internos/acesso.h"

namespace mesalto::domain {

namespace {
QList<int> inteiros(const bd::Resultado& r) {
    QList<int> l;
    for (int i = 0; i < r.linhas(); ++i)
        l << r.valor(i, 0).toInt();
    return l;
}
} // namespace

QList<int> TController_ProdutoPedido::ProdutosDoPedido(int CodPedido) {
    return inteiros(m_c.executar(QStringLiteral("select pp.codproduto from produtopedido pp where pp.codpedido = :p "
                                                "and pp.situacao = 'Válido' group by pp.codproduto"),
                                 {{QStringLiteral("p"), CodPedido}}));
}

void TController_ProdutoEntrega::LiberarImpressao(int CodEntrega) {
    m_c.executar(QStringLiteral("update produtoentrega set impressao = null where codentrega = :e"),
                 {{QStringLiteral("e"), CodEntrega}});
}

void TController_ProdutoEntrega::MarcarImpresso(int CodEntrega) {
    m_c.executar(QStringLiteral("update produtoentrega set impressao = '1' where codentrega = :e"),
                 {{QStringLiteral("e"), CodEntrega}});
}

std::unique_ptr<TProdutoEntrega> TController_ProdutoEntrega::BuscarPorSequencia(int Sequencia) {
    return internos::primeiro<TProdutoEntrega>(m_c, QStringLiteral("where pe.sequencia = :s"),
                                               {{QStringLiteral("s"), Sequencia}});
}

QList<int> TController_ProdutoEntrega::ProdutosDaEntrega(int CodEntrega) {
    return inteiros(m_c.executar(QStringLiteral("select pe.codproduto from produtoentrega pe where pe.codentrega = :e "
                                                "and coalesce(pe.cancelado, false) = false group by pe.codproduto"),
                                 {{QStringLiteral("e"), CodEntrega}}));
}

} // namespace mesalto::domain
