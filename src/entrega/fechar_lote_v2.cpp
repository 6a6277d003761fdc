/*
 * Lists open orders of a date range, shows which ones are fully paid, and closes those the
 * operator marks. Carregar is the source of everything else: it fills Tabela for the grid, plus
 * lookups keyed by the order code as text, which marking, counting and closing use. The search
 * only filters Tabela, so marks on hidden rows stay and are closed too. Fechar confirms, closes
 * each marked order in its own transaction through FecharEntregaQuitadaV2, and reloads, which
 * drops all marks.
 */
#include "entrega/fechar_lote_v2.h"

#include "domain/venda/saldo_conta.h"
#include "entrega/taxa_bairro.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QSet>

namespace mesalto::entrega {

namespace {

// Used for both the order total and the missing amount, so the two are rounded to cents by one
// rule.
Currency r2(Currency v) { return ParaCentavos(v, TRegraCentavos::AfastandoZero); }

} // namespace

// Closes one order without any dialog, returning the reason of a refusal in AMotivo. The account
// is closed while the row is locked and before the status is written, so a refusal by the port
// leaves the order open.
bool FecharEntregaQuitadaV2(TDMEntrega& DM, int CodEntrega, QString& AMotivo) {
    AMotivo.clear();
    if (CodEntrega <= 0)
        return false;
    auto& c = DM.Conexao();
    int polling = 0;
    bool preparou = false;
    {
        bd::Transacao t(c);
        // FOR UPDATE holds the row until the transaction ends, so the status just read cannot be
        // changed by another terminal while the account is being closed.
        const auto r = c.executar(QStringLiteral("select coalesce(status, ''), coalesce(codpolling, 0) from entrega "
                                                 "where codentrega = :e for update"),
                                  {{QStringLiteral("e"), CodEntrega}});
        // A missing order and one with another status get the same reason. Case is ignored, as in
        // the query that builds the list.
        if (!r.linhas() || r.valor(0, 0).toString().compare(QLatin1String("Aberta"), Qt::CaseInsensitive) != 0) {
            AMotivo = QStringLiteral("não está mais aberto");
            return false;
        }
        polling = r.valor(0, 1).toInt();
        if (!DM.Portas.FecharContaEntregaV2) {
            AMotivo = QStringLiteral("o fechamento da conta não está disponível");
            return false;
        }
        if (!DM.Portas.FecharContaEntregaV2(CodEntrega, AMotivo))
            return false;
        c.executar(QStringLiteral("update entrega set status = 'Fechada', datahorafechamento = :agora "
                                  "where codentrega = :e"),
                   {{QStringLiteral("agora"), Relogio::agora()}, {QStringLiteral("e"), CodEntrega}});
        // After the trigger moved it to FINALIZADO: filed under the day it was asked.
        c.executar(QStringLiteral("update entrega set datahoraetapa = datahorasolicitacao "
                                  "where codentrega = :e and datahorasolicitacao is not null"),
                   {{QStringLiteral("e"), CodEntrega}});
        preparou = DM.Notificar(CodEntrega, QStringLiteral("FINALIZACAO"));
        t.confirmar();
    }
    // The code was read under the lock, but the integration is told only after the commit, so it
    // does not hear of a close that was undone.
    if (polling > 0 && DM.Portas.FinalizarPedidoIntegracao)
        DM.Portas.FinalizarPedidoIntegracao(polling);
    DM.RelocalizarLista();
    if (preparou)
        DM.DashboardConfirmado();
    return true;
}

// Builds the explanation under the confirmation question. For 3 orders, 2 of them from other days,
// it gives the amount, then "inclusive o dos 2 pedidos de outros dias", then the plural ending;
// with none from another day the middle part is left out.
QString DetalheFecharEmLote(Currency ASoma, int AQtd, int AQtdOutroDia) {
    QString d = QStringLiteral("O pagamento (R$ ") + FormatCurr(QStringLiteral("#,##0.00"), ASoma) +
                QStringLiteral(") fica no caixa do operador que o recebeu");
    // Must be tested before the next branch, which would also match a single order from another
    // day and speak of it as one among several.
    if (AQtdOutroDia == 1 && AQtd == 1)
        d += QStringLiteral(", mesmo o pedido sendo de outro dia");
    else if (AQtdOutroDia == 1)
        d += QStringLiteral(", inclusive o do pedido de outro dia");
    else if (AQtdOutroDia > 1)
        d += QStringLiteral(", inclusive o dos %1 pedidos de outros dias").arg(AQtdOutroDia);
    d += QStringLiteral("; o que não tem caixa fica sem");
    d += AQtd == 1 ? QStringLiteral(". O pedido sai do quadro do delivery.")
                   : QStringLiteral(". Os pedidos saem do quadro do delivery.");
    return d;
}

// The fields are declared in the order in which Carregar passes the values of each record; adding
// or moving one means changing both places.
TRegrasFecharEmLoteV2::TRegrasFecharEmLoteV2(TDMEntrega& ADM) : FDM(ADM) {
    // The range ends yesterday by default, so today's orders appear only after the date is
    // changed.
    Ate = Relogio::hoje().addDays(-1);
    Tabela.AdicionarCampo(QStringLiteral("chave"), dados::TipoCampo::Texto, 20);
    Tabela.AdicionarCampo(QStringLiteral("pedido"), dados::TipoCampo::Texto, 120);
    Tabela.AdicionarCampo(QStringLiteral("detalhe"), dados::TipoCampo::Texto, 220);
    Tabela.AdicionarCampo(QStringLiteral("total"), dados::TipoCampo::Flutuante);
    Tabela.AdicionarCampo(QStringLiteral("situacao"), dados::TipoCampo::Texto, 40);
    // Fixed code for the state, QUITADO, FALTA or SEM, beside situacao, which holds the text the
    // operator reads.
    Tabela.AdicionarCampo(QStringLiteral("estado"), dados::TipoCampo::Texto, 10);
    // Holds pedido, a space and detalhe: 120 + 1 + 220 = 341 characters before normalising, which
    // fits in 360.
    Tabela.AdicionarCampo(QStringLiteral("busca"), dados::TipoCampo::Texto, 360);
    Tabela.Open();
}

// Rebuilds the table and all lookups from the database. Marks are cleared with them, because an
// order that was paid before may no longer be; the search text in FBusca is kept and applied again
// at the end.
void TRegrasFecharEmLoteV2::Carregar() {
    FQuitado.clear();
    FTotal.clear();
    FNomes.clear();
    FDias.clear();
    FOrdem.clear();
    FMarcados.clear();
    Tabela.RemoverFiltro(QStringLiteral("busca"));
    Tabela.EmptyDataSet();
    // An invalid date leaves that side of the range open, by way of a bound far in the past or the
    // future.
    const QDateTime de = De.isValid() ? QDateTime(De, QTime(0, 0)) : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    // The upper bound is the start of the next day and is compared with "<": with Ate on the 10th,
    // an order of 23:59 that day is in and one of 00:00 on the 11th is out.
    const QDateTime ate = Ate.isValid() ? QDateTime(Ate.addDays(1), QTime(0, 0)) : QDateTime(QDate(3000, 1, 1), QTime(0, 0));
    // The lateral subquery sums the payments into one row per order, so several payments do not
    // repeat the order; cancelled ones are left out. The number shown is the order code unless
    // daily numbering is on; then deliveries, or all orders when the numbering is unified, use the
    // delivery sequence and the rest the counter sequence. The district of the last address wins
    // over the registered one.
    const auto r = FDM.Conexao().executar(QStringLiteral(R"(
select e.codentrega, coalesce(e.tipo, ''),
       case when not coalesce(cfg.sequenciadiaria, false) then e.codentrega
            when coalesce(cfg.sequenciaunificada, false) or e.tipo = 'ENTREGA' then coalesce(e.sequenciadiariaentrega, 0)
            else coalesce(e.sequenciadiariabalcao, 0) end as numero,
       e.datahorasolicitacao,
       coalesce(nullif(trim(e.nomecliente), ''), nullif(trim(c.razaosocialnome), ''), '') as cliente,
       coalesce(nullif(trim(c.bairroultimoendereco), ''), trim(c.bairro), '') as bairro,
       coalesce(e.taxatotalgeral, 0) as total,
       coalesce(pg.recebido, 0) as recebido, coalesce(pg.troco, 0) as troco, coalesce(pg.qtd, 0)::int as qtdpagamentos
  from entrega e
  left join cliente c on c.codcliente = e.codcliente
  left join lateral (select sum(coalesce(p.valorpago, 0)) as recebido, sum(coalesce(p.troco, 0)) as troco,
                            count(*) as qtd
                       from pagamentoparcial p
                      where p.codentrega = e.codentrega and not coalesce(p.cancelado, false)) pg on true
  left join (select sequenciadiaria, sequenciaunificada from configuracao order by codconfiguracao limit 1) cfg on true
 where upper(coalesce(e.status, '')) = 'ABERTA' and e.etapa in ('EM_PREPARO', 'PRONTO', 'DESPACHADO')
   and not coalesce(e.ficha, false) and not coalesce(e.fichaapp, false) and not coalesce(e.ingressoapp, false)
   and e.datahorasolicitacao >= :de and e.datahorasolicitacao < :ate
 order by e.datahorasolicitacao, e.codentrega)"),
                                          {{QStringLiteral("de"), de}, {QStringLiteral("ate"), ate}});
    const int anoAtual = Relogio::hoje().year();
    for (int i = 0; i < r.linhas(); ++i) {
        const QString chave = r.valor(i, 0).toString();
        const QString palavra = r.valor(i, 1).toString().compare(QLatin1String("BALCAO"), Qt::CaseInsensitive) == 0
                                    ? QStringLiteral("Balcão")
                                    : QStringLiteral("Entrega");
        const QDateTime quando = r.valor(i, 3).toDateTime();
        // The year is shown only for an order from another year, where day and month alone would
        // mislead.
        const QString pedido = palavra + QLatin1Char(' ') + r.valor(i, 2).toString() + QStringLiteral(" · ") +
                               FormatDateTime(quando.date().year() == anoAtual ? QStringLiteral("dd/mm hh:nn")
                                                                               : QStringLiteral("dd/mm/yyyy hh:nn"),
                                              quando);
        const QString cliente = r.valor(i, 4).toString(), bairro = r.valor(i, 5).toString();
        const QString detalhe = !cliente.isEmpty() && !bairro.isEmpty() ? cliente + QStringLiteral(" · ") + bairro
                                : !cliente.isEmpty()                   ? cliente
                                : !bairro.isEmpty()                    ? bairro
                                                                       : QStringLiteral("sem cliente");
        // the account's rule: each payment counts for what it left, its value less its change
        domain::venda::TSaldoConta saldo;
        // The amounts are read as text so that they reach Currency without passing through a
        // double, which cannot hold every cent exactly.
        saldo.Total = Currency::deTexto(r.texto(i, 6));
        saldo.Recebido = Currency::deTexto(r.texto(i, 7));
        saldo.TrocoDado = Currency::deTexto(r.texto(i, 8));
        const int qtd = r.valor(i, 9).toInt();
        // Tells an order with no payment row from one whose payments add up to zero.
        saldo.TemPagamentos = qtd > 0;
        const Currency total = r2(saldo.Total);
        const bool quitado = saldo.Quitada();
        QString situacao, estado;
        // Full payment is tested first; only an unpaid balance is then split by whether anything
        // was paid. A total of 80 with 50 received and no change shows 30 missing.
        if (quitado) {
            situacao = QStringLiteral("quitado");
            estado = QStringLiteral("QUITADO");
        } else if (qtd > 0) {
            situacao = QStringLiteral("falta R$ ") + FormatCurr(QStringLiteral("#,##0.00"), r2(saldo.Restante()));
            estado = QStringLiteral("FALTA");
        } else {
            situacao = QStringLiteral("sem pagamento");
            estado = QStringLiteral("SEM");
        }
        // The double serves the grid; FTotal keeps the exact amount. The search column goes
        // through ChaveBairro just as the typed text does, so both sides are compared in the same
        // form.
        Tabela.AppendRecord({chave, pedido, detalhe, total.paraDouble(), situacao, estado,
                             ChaveBairro(pedido + QLatin1Char(' ') + detalhe)});
        // Keeps the order of the query, by request time and then code, for every later walk
        // through the list.
        FOrdem << chave;
        FQuitado.insert(chave, quitado);
        FTotal.insert(chave, total);
        FNomes.insert(chave, pedido);
        FDias.insert(chave, quando.date());
    }
    DefinirBusca(FBusca);
    Tabela.First();
}

// Counts all loaded orders, including those the search hides.
QString TRegrasFecharEmLoteV2::Pill() const {
    int quitados = 0;
    for (bool q : FQuitado)
        quitados += q ? 1 : 0;
    return quitados == 1 ? QStringLiteral("%1 em curso · 1 quitado").arg(FOrdem.size())
                         : QStringLiteral("%1 em curso · %2 quitados").arg(FOrdem.size()).arg(quitados);
}

void TRegrasFecharEmLoteV2::DefinirBusca(const QString& ATexto) {
    FBusca = ChaveBairro(ATexto);
    // Tested after normalising, so a text that ChaveBairro reduces to nothing shows all rows
    // again.
    if (FBusca.isEmpty()) {
        Tabela.RemoverFiltro(QStringLiteral("busca"));
        return;
    }
    // The filter gets its own copy of the text and does not depend on this object's field later.
    const QString b = FBusca;
    Tabela.DefinirFiltro(QStringLiteral("busca"),
                         [b](const dados::Registro& r) { return r.valor(QStringLiteral("busca")).toString().contains(b); });
}

// Removing a mark always succeeds. Setting one needs a paid order; an unknown key counts as unpaid
// and is refused with the notice.
bool TRegrasFecharEmLoteV2::Marcar(const QString& AChave, bool AMarcado, QString& AAviso) {
    AAviso.clear();
    if (!AMarcado) {
        FMarcados.remove(AChave);
        return true;
    }
    if (!FQuitado.value(AChave, false)) {
        AAviso = QStringLiteral("Este pedido não está quitado: feche pela fila, cobrando.");
        return false;
    }
    FMarcados.insert(AChave);
    return true;
}

// Adds every paid order that was loaded, hidden rows included, and leaves existing marks in place.
void TRegrasFecharEmLoteV2::MarcarQuitados() {
    for (const auto& k : FOrdem)
        if (FQuitado.value(k, false))
            FMarcados.insert(k);
}

// Walks FOrdem because the set has no order of its own; the orders are therefore closed in the
// sequence of the list.
QStringList TRegrasFecharEmLoteV2::ChavesMarcadas() const {
    QStringList l;
    for (const auto& k : FOrdem)
        if (FMarcados.contains(k))
            l << k;
    return l;
}

QString TRegrasFecharEmLoteV2::TextoFechar() const {
    const int n = FMarcados.size();
    return n == 0 ? QStringLiteral("Fechar") : n == 1 ? QStringLiteral("Fechar 1 pedido") : QStringLiteral("Fechar %1 pedidos").arg(n);
}

bool TRegrasFecharEmLoteV2::PodeMarcarQuitados() const {
    for (bool q : FQuitado)
        if (q)
            return true;
    return false;
}

// Returns how many orders were closed. ATom is set only together with AAviso; when the operator
// declines, the result is 0 with no notice, and when some orders fail, a dialog tells it and
// AAviso stays empty.
int TRegrasFecharEmLoteV2::Fechar(QString& AAviso, mesa::TTomAvisoV2& ATom) {
    AAviso.clear();
    const QStringList chaves = ChavesMarcadas();
    if (chaves.isEmpty()) {
        AAviso = QStringLiteral("Marque os pedidos que vai fechar.");
        ATom = mesa::TTomAvisoV2::taAlerta;
        return 0;
    }
    // Counts marked orders requested before today, for the wording of the confirmation.
    int outroDia = 0;
    const QDate hoje = Relogio::hoje();
    for (const auto& k : chaves)
        outroDia += FDias.value(k) < hoje ? 1 : 0;
    // What the payments left in the tills, not the orders' totals, read now:
    // another terminal may have deleted a payment since the list loaded.
    const Currency soma = Currency::deTexto(
        FDM.Conexao()
            .executar(QStringLiteral("select coalesce(sum(coalesce(valorpago, 0) - coalesce(troco, 0)), 0)::text "
                                     "from pagamentoparcial where codentrega = any(string_to_array(:e, ',')::int[]) "
                                     "and not coalesce(cancelado, false)"),
                      {{QStringLiteral("e"), chaves.join(QLatin1Char(','))}})
            .unicoValor()
            .toString());
    auto* d = mesa::DialogosV2();
    const int n = chaves.size();
    // With no dialog provider nothing is closed, the same as when the operator declines.
    if (!d || !d->Confirmar(QStringLiteral("Fechar pedidos em lote"),
                            n == 1 ? QStringLiteral("Fechar 1 pedido?") : QStringLiteral("Fechar %1 pedidos?").arg(n),
                            QStringLiteral("Fechar"), DetalheFecharEmLote(soma, n, outroDia), true,
                            QStringLiteral("Voltar")))
        return 0;
    int fechados = 0, falhas = 0, feitos = 0;
    QString textoFalhas;
    mesa::MostrarAguarde(QStringLiteral("Fechando os pedidos..."), QStringLiteral("0 de %1").arg(n));
    try {
        for (const auto& k : chaves) {
            // Taken before the reload, which empties FNomes; the code stands in when no name is
            // known.
            const QString nome = FNomes.value(k).isEmpty() ? QStringLiteral("Pedido ") + k : FNomes.value(k);
            QString motivo;
            bool ok = false;
            // A standard exception becomes the reason of that one order and the loop goes on with
            // the next. Anything else reaches the outer catch, which removes the waiting notice
            // and passes it on.
            try {
                ok = FecharEntregaQuitadaV2(FDM, k.toInt(), motivo);
            } catch (const std::exception& e) {
                motivo = erros::RegistrarErroOperador(e, QStringLiteral("TRegrasFecharEmLoteV2.Fechar"));
            }
            if (ok)
                ++fechados;
            else {
                ++falhas;
                textoFalhas += QStringLiteral("\n") + nome + QStringLiteral(": ") + motivo;
            }
            // Counts failures too, so the progress reaches the full number: 5 orders with 2
            // failures still end at "5 de 5".
            ++feitos;
            mesa::MostrarAguarde(QStringLiteral("Fechando os pedidos..."), QStringLiteral("%1 de %2").arg(feitos).arg(n));
        }
    } catch (...) {
        mesa::EsconderAguarde();
        throw;
    }
    mesa::EsconderAguarde();
    // Adds up over repeated calls; Carregar does not reset it.
    FQtdFechada += fechados;
    // Done after failures as well: an order that could not be closed comes back, if it still
    // qualifies, with its present state and without its mark.
    Carregar();
    if (falhas > 0) {
        // For 3 closed and 1 failed the text is "3 fechados, 1 não fechou.", with the name and
        // reason of each failure listed below it.
        const QString msg = (fechados == 1 ? QStringLiteral("1 fechado") : QStringLiteral("%1 fechados").arg(fechados)) +
                            (falhas == 1 ? QStringLiteral(", 1 não fechou.") : QStringLiteral(", %1 não fecharam.").arg(falhas));
        mesa::InformarV2(QStringLiteral("Fechar pedidos em lote"), msg, textoFalhas.trimmed());
    } else {
        AAviso = fechados == 1 ? QStringLiteral("1 pedido fechado.") : QStringLiteral("%1 pedidos fechados.").arg(fechados);
        ATom = mesa::TTomAvisoV2::taSucesso;
    }
    return fechados;
}

} // namespace mesalto::entrega
