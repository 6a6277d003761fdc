/*
 * Locks an account, checks it for payments and writes its discount, surcharge, fee, total or
 * commission flag. AjustarContaSemPagamentos is the guarded path: it opens a TravaConta, asks
 * ContaTemPagamentos, runs the caller's write function and then commits. The Gravar functions run
 * a single update and open no transaction, so locking and committing stay with the caller. The
 * Entrega flag chooses between the entrega and pedido tables, which hold the same kinds of figures
 * under different column names.
 */
#include "pagamento/conta/internos/gravacao.h"

namespace mesalto::pagamento::internos {

// The row locks last until the surrounding transaction ends, so a transaction must already be
// open; TravaConta sees to that by building its Transacao member first. A code that matches no row
// locks nothing and raises no error here.
int TravarConta(bd::Conexao& c, bool Entrega, int Codigo) {
    const bd::Parametros p{{QStringLiteral("c"), Codigo}};
    if (Entrega) {
        c.executar(QStringLiteral("select 1 from entrega where codentrega = :c for update"), p);
        return 0;
    }
    // The mesa row comes before the pedido row. Callers that share this order wait for one another
    // instead of deadlocking. An order without a table gives no row here, and the function answers
    // 0 while the order itself is still locked below.
    const bd::Resultado mesa = c.executar(
        QStringLiteral("select codmesa from mesa where codmesa = (select codmesa from pedido where codpedido = :c) "
                       "for update"),
        p);
    c.executar(QStringLiteral("select 1 from pedido where codpedido = :c for update"), p);
    return mesa.linhas() > 0 ? mesa.valor(0, 0).toInt() : 0;
}

// A null cancelado counts as not cancelled. The check takes no lock of its own, so an answer that
// must still hold at write time has to be asked for after TravarConta.
bool ContaTemPagamentos(bd::Conexao& c, bool Entrega, int Codigo) {
    return c.executar(Entrega ? QStringLiteral("select 1 from pagamentoparcial where codentrega = :c "
                                               "and not coalesce(cancelado, false) limit 1")
                              : QStringLiteral("select 1 from pagamentoparcial where codpedido = :c "
                                               "and not coalesce(cancelado, false) limit 1"),
                      {{QStringLiteral("c"), Codigo}})
               .linhas() > 0;
}

// The payment check runs after the lock, so it reads the account as it stands at that moment. Both
// early returns leave the transaction unconfirmed, which undoes whatever the callback wrote. An
// empty callback is accepted and ends in Gravado.
TResultadoAjuste AjustarContaSemPagamentos(bd::Conexao& c, bool Entrega, int Codigo,
                                           const std::function<bool()>& AplicarSobTrava) {
    TravaConta trava(c, Entrega, Codigo);
    if (ContaTemPagamentos(c, Entrega, Codigo))
        return TResultadoAjuste::ComPagamentos;
    if (AplicarSobTrava && !AplicarSobTrava())
        return TResultadoAjuste::Recusado;
    trava.confirmar();
    return TResultadoAjuste::Gravado;
}

// The right-hand side of an update reads the row as it was before, so the new amount enters the
// total as :v and the other parts come from their stored columns. With products 100.00, fee 10.00,
// stored surcharge 5.00 and a new discount of 15.00, the total becomes 100.00. Null parts count as
// 0; without coalesce a single null would make the whole total null.
void GravarAjuste(bd::Conexao& c, bool Entrega, int Codigo, bool Acrescimo, Currency Valor, const QString& Motivo) {
    const bd::Parametros p{{QStringLiteral("v"), QVariant::fromValue(Valor)},
                           {QStringLiteral("m"), Motivo},
                           {QStringLiteral("c"), Codigo}};
    if (!Entrega) {
        c.executar(Acrescimo ? QStringLiteral("update pedido set acrescimopedido = :v, motivoacrescimo = :m, "
                                              "valortotalnf = coalesce(valortotalproduto, 0) + coalesce(acrescimo, 0) "
                                              "- coalesce(descontopedido, 0) + :v where codpedido = :c")
                             : QStringLiteral("update pedido set descontopedido = :v, motivodesconto = :m, "
                                              "valortotalnf = coalesce(valortotalproduto, 0) + coalesce(acrescimo, 0) "
                                              "+ coalesce(acrescimopedido, 0) - :v where codpedido = :c"),
                   p);
    } else {
        c.executar(Acrescimo ? QStringLiteral("update entrega set acrescimoentrega = :v, motivoacrescimo = :m, "
                                              "taxatotalgeral = coalesce(totalprodutos, 0) + coalesce(taxaentrega, 0) "
                                              "- coalesce(descontoentrega, 0) + :v where codentrega = :c")
                             : QStringLiteral("update entrega set descontoentrega = :v, motivodesconto = :m, "
                                              "taxatotalgeral = coalesce(totalprodutos, 0) + coalesce(taxaentrega, 0) "
                                              "+ coalesce(acrescimoentrega, 0) - :v where codentrega = :c"),
                   p);
    }
}

// Stores the total exactly as given and recomputes nothing, so the caller must pass a surcharge
// and a discount that lead to it. Both reasons are overwritten as well, which means the side that
// is not used needs an empty text.
void GravarTotal(bd::Conexao& c, bool Entrega, int Codigo, Currency Total, Currency Acrescimo, Currency Desconto,
                 const QString& MotivoAcrescimo, const QString& MotivoDesconto) {
    c.executar(Entrega ? QStringLiteral("update entrega set taxatotalgeral = :t, acrescimoentrega = :a, "
                                        "descontoentrega = :d, motivoacrescimo = :ma, motivodesconto = :md "
                                        "where codentrega = :c")
                       : QStringLiteral("update pedido set valortotalnf = :t, acrescimopedido = :a, "
                                        "descontopedido = :d, motivoacrescimo = :ma, motivodesconto = :md "
                                        "where codpedido = :c"),
               {{QStringLiteral("t"), QVariant::fromValue(Total)},
                {QStringLiteral("a"), QVariant::fromValue(Acrescimo)},
                {QStringLiteral("d"), QVariant::fromValue(Desconto)},
                {QStringLiteral("ma"), MotivoAcrescimo},
                {QStringLiteral("md"), MotivoDesconto},
                {QStringLiteral("c"), Codigo}});
}

// Products 80.00, no surcharge, a discount of 5.00 and a new fee of 7.00 give a total of 82.00.
void GravarTaxaEntrega(bd::Conexao& c, int CodEntrega, Currency Taxa) {
    c.executar(QStringLiteral("update entrega set taxaentrega = :v, taxatotalgeral = coalesce(totalprodutos, 0) "
                              "+ coalesce(acrescimoentrega, 0) - coalesce(descontoentrega, 0) + :v "
                              "where codentrega = :c"),
               {{QStringLiteral("v"), QVariant::fromValue(Taxa)}, {QStringLiteral("c"), CodEntrega}});
}

// Changes just the flag and its reason, cut to 255 characters. The order's totals are untouched,
// so the caller has to recompute them afterwards in the same transaction.
void GravarComissaoZerada(bd::Conexao& c, int CodPedido, bool Zerar, const QString& Motivo) {
    c.executar(QStringLiteral("update pedido set zerarcomissao = :z, motivocomissaozerada = :m where codpedido = :c"),
               {{QStringLiteral("z"), Zerar}, {QStringLiteral("m"), Motivo.left(255)}, {QStringLiteral("c"), CodPedido}});
}

// A column name cannot be a bound parameter, so it is placed in the statement text. A missing row
// or a null column reads as false.
bool Configuracao2Ligada(bd::Conexao& c, const char* Coluna) {
    const auto r = c.executar(QStringLiteral("select coalesce(%1, false) from configuracao2 limit 1").arg(QLatin1String(Coluna)));
    return r.linhas() && r.valor(0, 0).toBool();
}

void NotificarPedido(bd::Conexao& c, const mesa::TNotificadorDashboard& Dashboard, const mesa::TRegistroErro& Registro,
                     int CodPedido, const QString& Operacao) {
    if (!Dashboard || CodPedido <= 0)
        return;
    // By now the change is committed, so an exception from the lookup or the callback must not
    // make it look failed. It goes to Registro when there is one and is otherwise dropped.
    try {
        const int mesa = c.executar(QStringLiteral("select codmesa from pedido where codpedido = :p"),
                                    {{QStringLiteral("p"), CodPedido}})
                             .unicoValor()
                             .toInt();
        Dashboard(mesa, CodPedido, Operacao);
    } catch (const std::exception& e) {
        if (Registro)
            Registro(QStringLiteral("NotificarPainelConta"), QString::fromUtf8(e.what()));
    }
}

} // namespace mesalto::pagamento::internos
