/*
 * Feeds and runs the screen that launches items into a table's order one by one. The queries read
 * the products on offer, the lines not yet sent and the order's totals. Gravar checks an entry,
 * builds the item and passes it to the shared launch routine with automatic printing off; Voltar
 * later looks for unsent lines and sends them to production. The editing flag ends on a successful
 * launch, on cancelling or on leaving.
 */
#include "mesa/classica_lancamento.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/controller_mesa.h"
#include "mesa/lancamento_v2.h"
#include "mesa/producao_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"

namespace mesalto::mesa {

namespace {
domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
} // namespace

// A product without a type is still listed, but one whose exibirtablet is null is not. The code
// breaks ties between equal descriptions, which keeps the order stable.
QVector<TProdutoLancavel> ProdutosLancaveis(bd::Conexao& AConexao) {
    const auto r = AConexao.executar(QStringLiteral(
        "select p.codproduto, coalesce(p.codalternativoa, ''), coalesce(p.descricao, ''), coalesce(p.preco, 0), "
        "coalesce(p.rodizio, false) from produto p where coalesce(p.tipo, '') <> 'Acréscimo' and p.inativo = false "
        "and p.exibirtablet is true order by p.descricao asc, p.codproduto"));
    QVector<TProdutoLancavel> l;
    l.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toString(),
                     r.valor(i, 3).toDouble(), r.valor(i, 4).toBool()});
    return l;
}

// A line counts as unsent while its impressao is null. The left join keeps a line whose product
// row is gone, with an empty description.
QVector<TItemNaoEnviado> ItensNaoEnviados(bd::Conexao& AConexao, int ACodPedido) {
    const auto r = AConexao.executar(
        QStringLiteral("select pp.codprodutopedido, pp.sequencia, coalesce(p.descricao, ''), pp.valorunitario, "
                       "pp.quantidade, pp.valortotal from produtopedido pp left join produto p on p.codproduto = "
                       "pp.codproduto where pp.codpedido = :p and pp.impressao is null and "
                       "coalesce(pp.sequenciaacrescimo, 0) = 0 order by pp.codprodutopedido, pp.sequencia"),
        {{QStringLiteral("p"), ACodPedido}});
    QVector<TItemNaoEnviado> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toInt(), r.valor(i, 2).toString(),
                     r.valor(i, 3).toDouble(), r.valor(i, 4).toDouble(), r.valor(i, 5).toDouble()});
    return l;
}

// The search starts at the table, so an order that no table points to returns the defaults, with
// CodPedido 0. An order without an attendant still returns, with Garcom empty.
TDadosPedidoClassico DadosPedidoClassico(bd::Conexao& AConexao, int ACodPedido) {
    TDadosPedidoClassico d;
    const auto r = AConexao.executar(
        QStringLiteral("select m.codpedido, m.nome, coalesce(v.nome, ''), coalesce(p.valortotalproduto, 0), "
                       "coalesce(p.valortotalcomissao, 0), coalesce(p.valortotalnf, 0) from mesa m join pedido p on "
                       "p.codpedido = m.codpedido left join vendedor v on v.codvendedor = p.codvendedor "
                       "where m.codpedido = :p"),
        {{QStringLiteral("p"), ACodPedido}});
    if (r.linhas() == 0)
        return d;
    d.CodPedido = r.valor(0, 0).toInt();
    d.Mesa = r.valor(0, 1).toString();
    d.Garcom = r.valor(0, 2).toString();
    d.Produtos = r.valor(0, 3).toDouble();
    d.Taxa = r.valor(0, 4).toDouble();
    d.Geral = r.valor(0, 5).toDouble();
    return d;
}

// Price comes first here and quantity second, the reverse of the function it calls. Inside the
// class this name hides the free TotalDaLinha, so calls in Gravar come here.
double TLancamentoProdutoMesaClassico::TotalDaLinha(double ValorUnitario, double Quantidade) {
    return TotalDaLinhaMesaClassica(Quantidade, ValorUnitario);
}

// Checks run from the entry alone to the product lookup, and the first refusal ends the call with
// one message. The editing flag is cleared only after the launch succeeds, so the panel stays open
// on a refusal.
bool TLancamentoProdutoMesaClassico::Gravar(const domain::TMesa& AMesa, const TEntrada& AEntrada) {
    if (AEntrada.CodProduto <= 0) {
        p.Mensagem(QStringLiteral("Selecione um produto para gravar."));
        return false;
    }
    // Tests the typed price, before the rodizio rule below can set it to 0.
    if (!cfg().Ligada(QStringLiteral("permitirvalorzeradoproduto"), false) && AEntrada.ValorUnitario == 0) {
        p.Mensagem(QStringLiteral("Impossível registrar esse produto com preço de venda ZERADO!"));
        return false;
    }
    if (!(AEntrada.Quantidade > 0)) {
        p.Mensagem(QStringLiteral("Informe uma quantidade maior que zero."));
        return false;
    }
    if (AEntrada.ValorUnitario < 0) {
        p.Mensagem(QStringLiteral("O Preço digitado deve ser maior do que 0."));
        return false;
    }
    const auto produto = m.DadosProdutoLancamento(AEntrada.CodProduto);
    if (!produto || produto->Codproduto != AEntrada.CodProduto) {
        p.Mensagem(QStringLiteral("Selecione um produto para gravar."));
        return false;
    }
    // Both the product and the table must be on rodizio. Then 3 at 12.00 is stored with price and
    // total 0; otherwise the total is 36.00.
    const bool rodizio = produto->Rodizio && AMesa.QtdRodizio > 0;
    domain::TProdutoPedido item;
    item.Codproduto = AEntrada.CodProduto;
    item.Codpedido = AMesa.Codpedido;
    item.Quantidade = AEntrada.Quantidade;
    item.Valorunitario = rodizio ? 0 : AEntrada.ValorUnitario;
    // The total is computed again from price and quantity; the entry's own ValorTotal is not used.
    item.Totalproduto = item.Valortotal = rodizio ? 0 : TotalDaLinha(AEntrada.ValorUnitario, AEntrada.Quantidade);
    item.Observacoes = AEntrada.Observacao;
    item.Codvendedor = AMesa.CodVendedor;
    // The first false keeps automatic printing off, so the line waits for Voltar. Passing rodizio
    // as the next argument lets the zero price set above through, and the last false leaves the
    // launch questions on.
    if (!f.LancarProdutoPedidoMesa(AMesa, item, false, rodizio, false, 0))
        return false;
    FEditando = false;
    return true;
}

// False covers no order, nothing unsent and a declined question. After a refusal the lines stay
// unsent, so the next call finds them again.
bool TLancamentoProdutoMesaClassico::Voltar(int ACodPedido) {
    FEditando = false;
    if (ACodPedido <= 0 || ItensNaoEnviados(m.Conexao(), ACodPedido).isEmpty())
        return false;
    // With the setting on, the condition stops at its first half and the question is not shown.
    if (!cfg().Ligada2(QStringLiteral("restimprimiraolancarf9"), false) &&
        !p.SimNao(QStringLiteral("Enviar Produtos Para Produção?")))
        return false;
    EnviarParaProducao(m, ACodPedido);
    return true;
}

} // namespace mesalto::mesa
