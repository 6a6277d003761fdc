/*
 * Lists a table's closed orders with their items and payments, and runs the commands that reopen
 * an order, reprint its bill or detach it from its sale. The lists are read straight from the
 * database and are snapshots, so Reabrir and LiberarImportacao check the stored order again
 * instead of relying on the row shown. The three commands pass through conferir first, which also
 * guarantees a non-null order for the code after it. Each command returns true only when it
 * succeeded and reports its refusals through p.
 */
#include "mesa/classica_reabrir.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::mesa {

QVector<QPair<int, QString>> TReabrirMesaClassica::Mesas() {
    const auto r = m.Conexao().executar(QStringLiteral("select codmesa, nome from mesa order by codmesa asc"));
    QVector<QPair<int, QString>> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString()});
    return l;
}

QVector<TPedidoFechado> TReabrirMesaClassica::PedidosFechados(int ACodMesa) {
    // Discount and surcharge share one signed column: a discount of 10 with a surcharge of 3 gives
    // 7, and a surcharge of 5 alone gives -5. A positive value therefore lowers the bill and a
    // negative one raises it.
    const auto r = m.Conexao().executar(
        QStringLiteral("select p.codpedido, p.codmesa, coalesce(p.codvenda, 0), coalesce(p.numpessoas, 0), "
                       "p.datahoraabertura, p.datahorafechamento, coalesce(p.valortotalproduto, 0), "
                       "coalesce(p.acrescimo, 0), coalesce(p.descontopedido, 0) + coalesce(p.acrescimopedido * -1, 0), "
                       "coalesce(p.valortotalnf, 0), coalesce(p.cancelado, false), coalesce(p.motivocancelamentopedido, ''), "
                       "coalesce(p.motivocomissaozerada, ''), coalesce(p.situacao, '') "
                       "from pedido p where p.codmesa = :codmesa and p.fechado = true order by p.codpedido desc"),
        {{QStringLiteral("codmesa"), ACodMesa}});
    QVector<TPedidoFechado> l;
    l.reserve(r.linhas());
    // The indexes follow the order of the select list, so a column added in the middle shifts
    // every later one.
    for (int i = 0; i < r.linhas(); ++i) {
        TPedidoFechado x;
        x.CodPedido = r.valor(i, 0).toInt();
        x.CodMesa = r.valor(i, 1).toInt();
        x.CodVenda = r.valor(i, 2).toInt();
        x.NumPessoas = r.valor(i, 3).toInt();
        x.Abertura = r.valor(i, 4).toDateTime();
        x.Fechamento = r.valor(i, 5).toDateTime();
        x.TotalProdutos = r.valor(i, 6).toDouble();
        x.Comissao = r.valor(i, 7).toDouble();
        x.DescontoAcrescimo = r.valor(i, 8).toDouble();
        x.ValorTotal = r.valor(i, 9).toDouble();
        x.Cancelado = r.valor(i, 10).toBool();
        x.MotivoCancelamento = r.valor(i, 11).toString();
        x.MotivoComissaoZerada = r.valor(i, 12).toString();
        x.Situacao = r.valor(i, 13).toString();
        l.push_back(std::move(x));
    }
    return l;
}

QVector<TItemFechado> TReabrirMesaClassica::Itens(int ACodPedido) {
    // Lines are summed only when product, price, waiter, situation, reason, origin table and
    // insertion time all match, so cancelled and valid lines stay apart. An item moved from
    // another table carries its origin in the description: with TipoMesa() giving "Mesa" and an
    // origin named 12, the suffix is " (Transf. da Mesa 12)". The left joins keep items that have
    // no waiter or no origin table.
    const auto r = m.Conexao().executar(
        QStringLiteral("select p.codproduto, p.descricao || case when coalesce(ppe.codmesaorigem, 0) > 0 "
                       "then ' (Transf. da ' || :tipo || ' ' || coalesce(mo.nome, '') || ')' else '' end, "
                       "ppe.valorunitario, sum(ppe.quantidade), sum(ppe.valortotal), coalesce(v.nome, ''), "
                       "to_char(ppe.datahorainsercao, 'HH24:MI:SS'), coalesce(ppe.motivocancelamento, ''), ppe.situacao "
                       "from produtopedido ppe join produto p on p.codproduto = ppe.codproduto "
                       "left join vendedor v on v.codvendedor = ppe.codvendedor "
                       "left join mesa mo on mo.codmesa = ppe.codmesaorigem "
                       "where ppe.codpedido = :p and coalesce(p.tipo, '') <> 'Acréscimo' "
                       "group by p.codproduto, p.descricao, ppe.valorunitario, ppe.situacao, v.nome, "
                       "ppe.motivocancelamento, ppe.datahorainsercao, ppe.codmesaorigem, mo.nome "
                       "order by ppe.datahorainsercao"),
        {{QStringLiteral("p"), ACodPedido}, {QStringLiteral("tipo"), m.TipoMesa()}});
    QVector<TItemFechado> l;
    // The initialiser follows the field order of TItemFechado, texts before numbers, which is why
    // the column indexes are not in sequence.
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 5).toString(), r.valor(i, 6).toString(),
                     r.valor(i, 7).toString(), r.valor(i, 8).toString(), r.valor(i, 2).toDouble(),
                     r.valor(i, 3).toDouble(), r.valor(i, 4).toDouble()});
    return l;
}

QVector<TPagamentoFechado> TReabrirMesaClassica::Pagamentos(int ACodPedido) {
    // The change is taken off what was handed over: 100 paid with 13 of change is listed as 87.
    // Payments tied to a delivery are left out, and "is false" also drops rows whose cancelado is
    // NULL.
    const auto r = m.Conexao().executar(
        QStringLiteral("select fp.descricao, coalesce(pp.valorpago, 0) - coalesce(pp.troco, 0) from pagamentoparcial pp "
                       "join formapagamento fp on fp.codformapagamento = pp.codformapagamento "
                       "where pp.codpedido = :p and coalesce(pp.codentrega, 0) = 0 and pp.cancelado is false "
                       "order by pp.codpagamentoparcial"),
        {{QStringLiteral("p"), ACodPedido}});
    QVector<TPagamentoFechado> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toString(), r.valor(i, 1).toDouble()});
    return l;
}

// Checks in the order the operator should hear of them: no table chosen, a cancelled order, no row
// selected. APedido may be null until the last check has passed, hence the test before reading
// Cancelado.
bool TReabrirMesaClassica::conferir(bool ALista, const TPedidoFechado* APedido) {
    if (!ALista) {
        p.Mensagem(QStringLiteral("Selecione uma Mesa."));
        return false;
    }
    if (APedido && APedido->Cancelado) {
        p.Mensagem(QStringLiteral("Impossível Reabrir uma Mesa Cancelada."));
        return false;
    }
    if (!APedido) {
        p.Mensagem(QStringLiteral("Nenhum Registro Selecionado."));
        return false;
    }
    return true;
}

bool TReabrirMesaClassica::Reabrir(bool ALista, const TPedidoFechado* APedido) {
    // Must stay ahead of the query below, which dereferences APedido.
    if (!conferir(ALista, APedido))
        return false;
    // The sale as stored now, not as the list read it.
    const int venda = m.Conexao()
                          .executar(QStringLiteral("select coalesce(codvenda, 0) from pedido where codpedido = :p"),
                                    {{QStringLiteral("p"), APedido->CodPedido}})
                          .unicoValor()
                          .toInt();
    // An order tied to a sale cannot be reopened. LiberarImportacao sets codvenda to NULL, which
    // the query reads as 0, so an order released there passes this check.
    if (venda > 0) {
        p.Mensagem(QStringLiteral("Cupom fiscal já foi gerado para este pedido"));
        return false;
    }
    if (domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(QStringLiteral("restsenhaadmreabrirmesa"), false) &&
        !p.SenhaAdministrador(TCTipoUsuario::TCAdministrador))
        return false;
    // This early check gives a clear message in the common case. The table can still be taken
    // between here and ReabrirMesa, so the catch below remains necessary.
    auto mesa = m.CarregarMesa(APedido->CodMesa);
    if (mesa && mesa->Status == QLatin1String("ABERTA")) {
        p.Mensagem(QStringLiteral("Mesa já está em uso."));
        return false;
    }
    try {
        m.ReabrirMesa(APedido->CodMesa, APedido->CodPedido);
    } catch (const std::exception& e) {
        // Another terminal opened the table meanwhile: the controller refused under the lock.
        auto agora = m.CarregarMesa(APedido->CodMesa);
        // The table is read again to tell the causes apart: if it is now open with a different
        // order, the operator is told it is in use. Any other failure is registered and the text
        // returned for it is shown.
        p.Mensagem(agora && agora->Status == QLatin1String("ABERTA") && agora->Codpedido != APedido->CodPedido
                       ? QStringLiteral("Mesa já está em uso.")
                       : erros::RegistrarErroOperador(e, QStringLiteral("TReabrirMesaClassica.Reabrir")));
        return false;
    }
    // A table that could not be loaded earlier does not stop the reopening; its name is then left
    // blank in the message.
    p.Mensagem(QStringLiteral("Mesa ") + (mesa ? mesa->Nome : QString()) + QStringLiteral(" recuperada com sucesso."));
    return true;
}

bool TReabrirMesaClassica::ReimprimirConta(bool ALista, const TPedidoFechado* APedido,
                                           const TImprimirContaClassica& AImprimir) {
    if (!conferir(ALista, APedido))
        return false;
    // The bill is printed without recalculating the order's totals first, unlike
    // TMenuGeralClassico::ContaPedido. An empty erro means the printer reported no failure, so the
    // message speaks of missing products.
    QString erro;
    if (AImprimir && AImprimir(APedido->CodPedido, erro))
        return true;
    p.Mensagem(erro.isEmpty() ? QStringLiteral("Nenhum produto encontrado.") : erro);
    return false;
}

bool TReabrirMesaClassica::LiberarImportacao(bool ALista, const TPedidoFechado* APedido) {
    if (!conferir(ALista, APedido))
        return false;
    // CodVenda comes from the list, so an order imported after the list was read is still refused
    // here until the list is refreshed.
    if (APedido->CodVenda <= 0) {
        p.Mensagem(QStringLiteral("Essa Mesa Ainda não foi importada no PDV"));
        return false;
    }
    // Cleared only while it still holds the sale this list showed.
    const auto r = m.Conexao().executar(QStringLiteral("update pedido set codvenda = null where codpedido = :p "
                                                       "and codvenda = :v returning codpedido"),
                                        {{QStringLiteral("p"), APedido->CodPedido}, {QStringLiteral("v"), APedido->CodVenda}});
    // "returning" yields one row when the update matched. If the list showed sale 50 and the order
    // now holds 51 or NULL, nothing matches and the newer value is left alone.
    if (r.linhas() == 0) {
        p.Mensagem(QStringLiteral("O pedido foi alterado por outro terminal. Atualize a lista."));
        return false;
    }
    p.Mensagem(QStringLiteral("MESA/COMANDA Liberada Para Importação no PDV Novamente!"));
    return true;
}

} // namespace mesalto::mesa
