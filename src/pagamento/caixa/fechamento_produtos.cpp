// The products of a movement's issued sales at close: those sold, summed per
// product, and those cancelled with where they came from and who launched them.

#include "pagamento/caixa/fechamento_interno.h"
#include "pagamento/caixa/fechamento_operador.h"

namespace mesalto::pagamento::caixa {

using detalhe::moeda;

namespace {
// Sales of the movement whose receipt was issued.
const char* const VendasEmitidas =
    " v.codmovimentoacumulado = :m and exists (select 1 from nfce n where n.codvenda = v.codvenda"
    " and n.status in ('Transmitida', 'Contingência', 'Fechado'))";
} // namespace

QList<TProdutoMovimentado> TFechamentoOperador::CarregarProdutosMovimentados(int CodMovimento) {
    // The receipt test is an exists and not a join to nfce, because a sale with two matching nfce
    // rows would otherwise have its quantities and totals summed twice.
    const auto r = m_c.executar(
        QStringLiteral("select p.codproduto, coalesce(pr.descricao, ''), sum(coalesce(p.quantidade, 0)), "
                       "sum(coalesce(p.valortotal, 0) + coalesce(p.valorfrete, 0) - coalesce(p.desconto, 0) "
                       "    + coalesce(p.outrasdespesas, 0)) "
                       "from produtovenda p join venda v on v.codvenda = p.codvenda "
                       "left join produto pr on pr.codproduto = p.codproduto "
                       "where p.statusatualizado is null and") +
            QString::fromLatin1(VendasEmitidas) + QStringLiteral(" group by 1, 2 order by 2, 1"),
        {{QStringLiteral("m"), CodMovimento}});
    QList<TProdutoMovimentado> l;
    // The braces fill the struct by position, so the order of the select's columns must follow the
    // order of the struct's fields.
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toDouble(), moeda(r, i, 3)});
    return l;
}

// Gives one row for each cancelled line, unsummed. The origin is decided by which link is found: a
// line whose sequenciapedido leads to order 8 at table 3 gives "Mesa:3 Pedido: 8", one that leads
// to a delivery gives "Entrega: " and its code, and any other gives "PDV". A link that finds no
// row falls through to the next case.
QList<TProdutoCancelado> TFechamentoOperador::CarregarProdutosCancelados(int CodMovimento) {
    // Origin, launcher and launch time test pp.sequencia and pe.sequencia in the same order, so
    // the three describe the same source; a change to one case must be made in the others. The ">
    // 0" in the joins keeps a line with a zero or null link from matching. The launcher is the
    // order's seller, the delivery's employee or the sale's operator.
    const auto r = m_c.executar(
        QStringLiteral(R"(
        select coalesce(v.numeronf::text, ''), coalesce(v.ecf, ''), coalesce(p.codproduto, 0),
               coalesce(pr.descricao, ''), coalesce(p.quantidade, 0), coalesce(p.motivocancelamento, ''),
               case when pp.sequencia is not null
                    then 'Mesa:' || coalesce(pd.codmesa::text, '') || ' Pedido: ' || coalesce(pp.codpedido::text, '')
                    when pe.sequencia is not null then 'Entrega: ' || coalesce(pe.codentrega::text, '')
                    else 'PDV' end,
               coalesce(case when pp.sequencia is not null then fg.nome
                             when pe.sequencia is not null then fe.nome else fo.nome end, ''),
               case when pp.sequencia is not null then pp.datahorainsercao
                    when pe.sequencia is not null then pe.datahorainsercao else p.datahorainsercao end,
               p.datahoracancelamento
          from produtovenda p join venda v on v.codvenda = p.codvenda
          left join produto pr on pr.codproduto = p.codproduto
          left join produtopedido pp on p.sequenciapedido > 0 and pp.sequencia = p.sequenciapedido
          left join pedido pd on pd.codpedido = pp.codpedido
          left join vendedor vd on vd.codvendedor = pp.codvendedor
          left join funcionario fg on fg.codfuncionario = vd.codfuncionario
          left join produtoentrega pe on p.sequenciaentrega > 0 and pe.sequencia = p.sequenciaentrega
          left join entrega en on en.codentrega = pe.codentrega
          left join funcionario fe on fe.codfuncionario = en.codfuncionario
          left join funcionario fo on fo.codfuncionario = v.codoperador
         where p.statusatualizado = true and)") +
            QString::fromLatin1(VendasEmitidas) + QStringLiteral(" order by 4, p.sequencia"),
        {{QStringLiteral("m"), CodMovimento}});
    QList<TProdutoCancelado> l;
    for (int i = 0; i < r.linhas(); ++i) {
        // Columns are read by index, so a column added in the middle of the select shifts every
        // index after it.
        TProdutoCancelado c;
        c.NumeroNF = r.valor(i, 0).toString();
        c.Ecf = r.valor(i, 1).toString();
        c.CodProduto = r.valor(i, 2).toInt();
        c.Descricao = r.valor(i, 3).toString();
        c.Quantidade = r.valor(i, 4).toDouble();
        c.Motivo = r.valor(i, 5).toString();
        c.Origem = r.valor(i, 6).toString();
        c.LancadoPor = r.valor(i, 7).toString();
        c.Lancamento = r.valor(i, 8).toDateTime();
        c.Cancelamento = r.valor(i, 9).toDateTime();
        l << c;
    }
    return l;
}

// Fills an in-memory data set with one of the two lists and hands it to the matching report. The
// fields are declared before Open and the rows appended after it, each value in the order in which
// its field was declared.
void TFechamentoOperador::imprimirProdutos(int CodMovimento, bool Cancelados, const TDadosFechamento& d) {
    auto ds = std::make_unique<dados::ConjuntoDados>();
    const auto campo = [&](const char* n, dados::TipoCampo t, int tam = 0) {
        ds->AdicionarCampo(QString::fromLatin1(n), t, tam);
    };
    using T = dados::TipoCampo;
    if (Cancelados) {
        // The text fields are declared first and the two numbers after them, which is not the
        // order of the select; AppendRecord below follows this order.
        for (const char* n : {"numeronf", "ecf", "descricao", "motivocancelamento", "origem", "lancadopor",
                              "lancamento", "cancelamento"})
            campo(n, T::Texto, 255);
        campo("codproduto", T::Inteiro32);
        campo("quantidade", T::Flutuante);
        ds->Open();
        // The times travel as text in a fixed format, and an invalid QDateTime formats as an empty
        // string, so a line without a time shows a blank.
        const auto dh = [](const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm")); };
        for (const auto& c : CarregarProdutosCancelados(CodMovimento))
            ds->AppendRecord({c.NumeroNF, c.Ecf, c.Descricao, c.Motivo, c.Origem, c.LancadoPor, dh(c.Lancamento),
                              dh(c.Cancelamento), c.CodProduto, c.Quantidade});
    } else {
        campo("codproduto", T::Inteiro32);
        campo("descricao", T::Texto, 100);
        campo("quantidade", T::Flutuante);
        campo("total", T::Flutuante);
        ds->Open();
        for (const auto& p : CarregarProdutosMovimentados(CodMovimento))
            ds->AppendRecord({p.CodProduto, p.Descricao, p.Quantidade, p.Total.paraDouble()});
    }
    ds->First();
    auto r = Montar(Cancelados ? QStringLiteral("frxProdutosCanceladosOperador")
                               : QStringLiteral("frxProdutosMovimentadosOperador"),
                    d);
    // The report receives a bare pointer while ds keeps ownership, so ds has to live until
    // printing ends. It is declared before r and is therefore destroyed after it.
    r.registrarConjunto(QStringLiteral("Produtos"), ds.get());
    imprimirEEnviar(CodMovimento, r);
}

} // namespace mesalto::pagamento::caixa
