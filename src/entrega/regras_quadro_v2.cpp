/*
 * Holds the decisions behind the delivery board, from which drops a card accepts to an order's
 * values, steps, note and buttons, and when the bell rings. The order functions work only from
 * their arguments: CalcularValoresPedido merges the sources of an order's money into one set of
 * values, and TextosValoresPedido turns that set into labels. The offered actions decide both the
 * drops and the buttons, so the two agree when given the same set. TCampainhaV2 is the part with
 * state: its checks for new and for cancelled orders share the sounding and resume flags, and its
 * first check for new orders only sets a starting mark.
 */
#include "entrega/regras_quadro_v2.h"
#include "entrega/recebimento_entrega.h"

#include "entrega/cores_plataforma.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::entrega {

namespace {
bool Igual(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
// The texts treat amounts up to half a cent as nothing: 0.005 shows no line, 0.01 does.
const Currency Meio = Currency::deBruto(50); // 0.005
// A blank stage counts as still waiting for acceptance.
bool EtapaDeAceite(const QString& e) {
    return e.trimmed().isEmpty() || Igual(e, "NOVO") || Igual(e, "COM_ALERTA") || Igual(e, "ERRO");
}
} // namespace

// Refuses in steps: empty order, backward move, new order not yet accepted, then whatever AAcoes
// does not offer. Acao stays filled on most refusals, so a caller must test Permitido and not
// Acao. An empty order is refused without a reason.
TMovimentoQuadroV2 PodeMoverPedido(const TPedidoQuadroV2& APedido, TColunaQuadroV2 ADe, TColunaQuadroV2 APara,
                                   const QString& AMotivoBloqueioNovo,
                                   const std::function<TAcoesPedidoV2(const TPedidoQuadroV2&)>& AAcoes) {
    TMovimentoQuadroV2 m;
    if (APedido.Vazio())
        return m;
    // Relies on the columns being declared in stage order.
    if (APara == cqNovos || APara < ADe) {
        m.Motivo = QStringLiteral("O pedido não volta de etapa");
        return m;
    }
    switch (APara) {
    case cqPreparo: m.Acao = apAceitar; break;
    case cqProntos: m.Acao = apPronto; break;
    case cqEmRota: m.Acao = apDespachar; break;
    case cqFinalizados: m.Acao = apFinalizar; break;
    default: return m;
    }
    // From the new column only Em preparo is accepted, and a blocking reason from the caller wins
    // over the offered actions.
    if (ADe == cqNovos) {
        if (m.Acao != apAceitar) {
            m.Motivo = QStringLiteral("Aceite primeiro: solte em Em preparo");
            return m;
        }
        if (!AMotivoBloqueioNovo.trimmed().isEmpty()) {
            m.Motivo = AMotivoBloqueioNovo;
            return m;
        }
    }
    // When AAcoes throws or is unset the set stays empty, so the move is refused with one of the
    // reasons below instead of failing the drag.
    TAcoesPedidoV2 acoes;
    try {
        if (AAcoes)
            acoes = AAcoes(APedido);
    } catch (const std::exception&) {
    }
    if (acoes.contem(m.Acao)) {
        m.Permitido = true;
        return m;
    }
    switch (m.Acao) {
    case apAceitar: m.Motivo = QStringLiteral("O pedido já está em preparo"); break;
    case apPronto: m.Motivo = QStringLiteral("O pedido já passou desta etapa"); break;
    case apDespachar:
        if (APedido.EhEntrega())
            m.Motivo = Igual(APedido.Etapa, "DESPACHADO") ? QStringLiteral("O pedido já está em rota")
                                                          : QStringLiteral("Esta plataforma não tem despacho");
        else
            m.Motivo = QStringLiteral("Balcão não sai para entrega");
        break;
    case apFinalizar: m.Motivo = QStringLiteral("Despache antes de finalizar"); break;
    default: break;
    }
    return m;
}

QString FormatarReais(double AValor) { return QStringLiteral("R$ ") + FormatarNumero(AValor, 2); }

QString SubtituloHoje(const TResumoDeliveryV2& R) {
    return QStringLiteral("%1 %2 · %3 %4")
        .arg(R.Pedidos)
        .arg(R.Pedidos == 1 ? QStringLiteral("pedido") : QStringLiteral("pedidos"))
        .arg(R.Entregas)
        .arg(R.Entregas == 1 ? QStringLiteral("entrega") : QStringLiteral("entregas"));
}

QString SubtituloAndamento(const TResumoDeliveryV2& R) {
    if (R.Novos == 0)
        return QStringLiteral("nenhum espera o aceite");
    if (R.Novos == 1)
        return QStringLiteral("1 espera o aceite");
    return QStringLiteral("%1 esperam o aceite").arg(R.Novos);
}

// Starts from the board's own figures. The delivery's detail replaces them for an imported order,
// the platform's order for one not imported; the receivable is then settled from the total that
// results.
TValoresPedidoV2 CalcularValoresPedido(const TEntradaValoresPedidoV2& E) {
    TValoresPedidoV2 v;
    v.Total = E.Total;
    v.Taxa = E.Taxa;
    v.Produtos = E.Total - E.Taxa;
    if (E.Importado && E.TemDetalheEntrega) {
        v.Total = E.DetTotal;
        v.Taxa = E.DetTaxa;
        v.Produtos = E.DetProdutos;
        v.Ajuste = E.DetAcrescimo - E.DetDesconto;
        v.Endereco = E.DetEndereco.trimmed();
        v.Fechada = Igual(E.DetStatus, "Fechada");
    }
    if (E.TemPedidoPlataforma) {
        // An imported order keeps its own figures even when the platform's order is at hand; only
        // the address and the payments below may still come from the platform.
        if (!E.Importado) {
            v.Total = E.PlatTotal;
            v.Taxa = E.PlatTaxa;
            v.Ajuste = E.PlatAcrescimo - E.PlatDesconto;
            // Products are what remains once fee and adjustment are taken out: total 60, fee 8 and
            // discount 5 make Ajuste -5 and products 60 - 8 + 5 = 57.
            v.Produtos = v.Total - v.Taxa - v.Ajuste;
        }
        // Replaces the delivery's address only when a street or a district came; a number or
        // complement alone does not. The full form is "Rua A, 10 - Centro (casa 2)".
        if (!E.Logradouro.trimmed().isEmpty() || !E.Bairro.trimmed().isEmpty()) {
            QString a = E.Logradouro.trimmed();
            if (!E.Numero.trimmed().isEmpty())
                a += QStringLiteral(", ") + E.Numero.trimmed();
            if (!E.Bairro.trimmed().isEmpty())
                a += QStringLiteral(" - ") + E.Bairro.trimmed();
            if (!E.Complemento.trimmed().isEmpty())
                a += QStringLiteral(" (") + E.Complemento.trimmed() + QStringLiteral(")");
            v.Endereco = a;
        }
    }
    domain::venda::TPedidoRecebimento conta;
    conta.Entrega = E.Entrega;
    conta.Plataforma = E.Plataforma || E.TemPedidoPlataforma;
    conta.Fechado = v.Fechada;
    conta.Total = v.Total;
    // The platform's payments win over the order's rows. Otherwise the row totals are split in
    // two: 80 received, 50 of it cash, with 10 of change all in cash, gives a cash payment of 50
    // with change 10 and another of 30 with change 0. With neither source the account goes in
    // without payments.
    if (E.TemPedidoPlataforma && !E.Pagamentos.isEmpty()) {
        // The platform's statement: online or on receipt, and the note the
        // customer hands for the cash.
        for (const auto& p : E.Pagamentos)
            conta.Pagamentos << PagamentoDaPlataforma(p.Descricao, p.Valor, p.TrocoPara, p.PrePago);
    } else if (E.Importado && E.TemDetalheEntrega && E.DetQtdPagamentos > 0) {
        // The order's own payment rows: its cash and everything else.
        conta.Pagamentos << domain::venda::TPagamentoRecebimento{QStringLiteral("Dinheiro"), E.DetDinheiro,
                                                                 E.DetTrocoDinheiro, true, std::nullopt}
                         << domain::venda::TPagamentoRecebimento{QString(), E.DetRecebido - E.DetDinheiro,
                                                                 E.DetTroco - E.DetTrocoDinheiro, false, std::nullopt};
    }
    const auto r = domain::venda::CalcularRecebimento(conta);
    v.AReceber = r.AReceber;
    v.Troco = r.Levar;
    v.TrocoPara = r.TrocoPara;
    v.PrePago = r.PrePago;
    v.QtdPrePago = r.QtdPrePago;
    v.NomePrePago = r.FormaPrePago;
    v.QtdReceber = r.QtdAReceber;
    v.NomeReceber = r.FormaAReceber;
    // Comes last because it must override any address set above: an order that is not a delivery
    // shows the counter text or nothing.
    if (!E.Entrega)
        v.Endereco = TipoPedidoLabel(E.Origem).compare(QStringLiteral("Balcão"), Qt::CaseInsensitive) == 0
                         ? QStringLiteral("Retirada no balcão")
                         : QString();
    return v;
}

// Fills only the detail fields and their flag; CalcularValoresPedido uses them only if Importado
// is set as well.
void LerDetalheEntrega(const dados::ConjuntoDados& q, TEntradaValoresPedidoV2& e) {
    // An absent or null column reads as zero, so a query may leave out the amounts it does not
    // have.
    auto v = [&q](const char* n) {
        const dados::Campo* f = q.FindField(QLatin1String(n));
        return f && !f->IsNull() ? Currency::deDouble(f->AsFloat()) : Currency();
    };
    e.TemDetalheEntrega = true;
    e.DetTotal = v("total");
    e.DetTaxa = v("taxaentrega");
    e.DetProdutos = v("totalprodutos");
    e.DetAcrescimo = v("acrescimo");
    e.DetDesconto = v("desconto");
    e.DetTroco = v("troco");
    e.DetRecebido = v("recebido");
    e.DetDinheiro = v("dinheiro");
    e.DetTrocoDinheiro = v("trocodinheiro");
    const dados::Campo* qtd = q.FindField(QStringLiteral("qtdpagamentos"));
    // A count of 0 makes CalcularValoresPedido ignore the row totals.
    e.DetQtdPagamentos = qtd && !qtd->IsNull() ? int(qtd->AsInteger()) : 0;
    e.DetEndereco = q.FieldByName(QStringLiteral("endereco")).AsString();
    e.DetStatus = q.FieldByName(QStringLiteral("status")).AsString();
}

TTextosValoresPedidoV2 TextosValoresPedido(const TValoresPedidoV2& V, bool AEntrega, bool AFinalizado,
                                           const QString& APlataformaLabel) {
    TTextosValoresPedidoV2 t;
    // The label carries the direction, so a discount is negated before formatting and gets its
    // minus sign as text.
    if (V.Ajuste > Meio) {
        t.RotuloAjuste = QStringLiteral("Acréscimo");
        t.Ajuste = FormatarReais(V.Ajuste.paraDouble());
    } else if (V.Ajuste < -Meio) {
        t.RotuloAjuste = QStringLiteral("Desconto");
        t.Ajuste = QStringLiteral("- ") + FormatarReais((-V.Ajuste).paraDouble());
    }
    if (V.PrePago > Meio) {
        // One online payment is named by its form; several are summed under the platform's name
        // alone.
        t.RotuloPrePago = V.QtdPrePago == 1
                              ? V.NomePrePago + QStringLiteral(" (pago pelo ") + APlataformaLabel + QStringLiteral(")")
                              : QStringLiteral("Pago pelo ") + APlataformaLabel;
        t.PrePago = FormatarReais(V.PrePago.paraDouble());
    }
    // A closed or finished order has nothing left to collect, so the receivable and change texts
    // stay blank.
    if (V.Fechada || AFinalizado)
        return t;
    if (V.AReceber <= Meio)
        t.RotuloReceber = QStringLiteral("Nada a receber");
    else if (V.QtdReceber == 1)
        t.RotuloReceber = QStringLiteral("A receber em ") + V.NomeReceber;
    else if (AEntrega)
        t.RotuloReceber = QStringLiteral("A receber na entrega");
    else
        t.RotuloReceber = QStringLiteral("A receber");
    t.Receber = V.AReceber > Meio ? FormatarReais(V.AReceber.paraDouble()) : QStringLiteral("-");
    if (V.Troco > Meio) {
        // Without a known note it is rebuilt from the sum: 35 to receive and 15 of change read as
        // change for 50.
        const Currency para = V.TrocoPara <= Currency() ? V.AReceber + V.Troco : V.TrocoPara;
        t.Troco = QStringLiteral("troco para %1: levar %2")
                      .arg(FormatarReais(para.paraDouble()), FormatarReais(V.Troco.paraDouble()));
    }
    return t;
}

// PassoAtualDoPedido returns indexes into this list, so the first two steps must stay fixed and
// the optional ones must keep this order.
QStringList PassosDoPedido(bool AEntrega, const TEtapasLigadasV2& AEtapas) {
    QStringList p{QStringLiteral("Recebido"), QStringLiteral("Em preparo")};
    if (AEtapas.Pronto)
        p << QStringLiteral("Pronto");
    if (AEntrega && AEtapas.EmRota)
        p << QStringLiteral("Em rota");
    p << (AEntrega ? QStringLiteral("Entregue") : QStringLiteral("Finalizado"));
    return p;
}

// Counts up from Em preparo (1), adding one for each optional step that is switched on and
// reached. A dispatched delivery is at 3 with both steps on and at 2 with Pronto off, which is Em
// rota in both lists. An order not yet imported is at 0.
int PassoAtualDoPedido(const TPedidoQuadroV2& P, const TEtapasLigadasV2& AEtapas) {
    if (P.CodEntrega <= 0)
        return 0;
    const QString e = P.Etapa.trimmed().toUpper();
    if (e == QLatin1String("FINALIZADO"))
        return int(PassosDoPedido(P.EhEntrega(), AEtapas).size()) - 1;
    int i = 1;
    // A dispatched order has passed Pronto too, so both stages count here.
    if (AEtapas.Pronto && (e == QLatin1String("PRONTO") || e == QLatin1String("DESPACHADO")))
        ++i;
    if (P.EhEntrega() && AEtapas.EmRota && e == QLatin1String("DESPACHADO"))
        ++i;
    return i;
}

// An error hides any other note. For an imported order the platform's code is shown only when it
// differs from the number on the card, ignoring case.
QString NotaDoPedido(const TPedidoQuadroV2& P, const QString& AErro, const QString& ACodPlataforma) {
    if (!AErro.trimmed().isEmpty())
        return AErro.trimmed();
    if (P.CodEntrega > 0) {
        const QString c = ACodPlataforma.trimmed();
        return !c.isEmpty() && c.compare(P.Numero.trimmed(), Qt::CaseInsensitive) != 0 ? c : QString();
    }
    return EtapaDeAceite(P.Etapa) ? QStringLiteral("espera o aceite — a cozinha só recebe depois dele")
                                  : QStringLiteral("já aceito na plataforma — falta trazer a entrega");
}

QString TextoDaAcao(TAcaoPedidoV2 A) {
    switch (A) {
    case apPronto: return QStringLiteral("Marcar pronto");
    case apDespachar: return QStringLiteral("Despachar");
    case apFinalizar: return QStringLiteral("Finalizar");
    case apReabrir: return QStringLiteral("Reabrir pedido");
    case apAceitar: return QStringLiteral("Aceitar pedido");
    case apCancelar: return QStringLiteral("Cancelar");
    }
    return {};
}

TBotoesPedidoV2 BotoesDoPedido(const TPedidoQuadroV2& P, TAcoesPedidoV2 AAcoes) {
    TBotoesPedidoV2 b;
    // No delivery code means the order was not imported yet, so only refuse and accept apply and
    // the other buttons keep their defaults.
    b.ModoAceite = !P.Vazio() && P.CodEntrega <= 0;
    if (b.ModoAceite) {
        b.Recusar = AAcoes.contem(apCancelar);
        b.Aceitar = AAcoes.contem(apAceitar);
        b.TextoAceitar = EtapaDeAceite(P.Etapa) ? QStringLiteral("Aceitar pedido") : QStringLiteral("Importar entrega");
        return b;
    }
    // An imported order whose acceptance the platform did not take.
    b.Aceitar = AAcoes.contem(apAceitar);
    if (b.Aceitar)
        b.TextoAceitar = QStringLiteral("Reenviar aceite");
    b.Alterar = b.Imprimir = b.Cancelar = true;
    b.AlterarHabilitado = P.CodEntrega > 0 && (Igual(P.Etapa, "EM_PREPARO") || Igual(P.Etapa, "PRONTO"));
    b.ImprimirHabilitado = P.CodEntrega > 0;
    b.CancelarHabilitado = AAcoes.contem(apCancelar);
    // The list's order is the priority: the earliest stage offered becomes the main button.
    // Avancar keeps its default when none is offered.
    for (TAcaoPedidoV2 a : {apPronto, apDespachar, apFinalizar, apReabrir})
        if (AAcoes.contem(a)) {
            b.Avancar = a;
            break;
        }
    // With ready, dispatch and finish all offered, the buttons are ready and dispatch; with
    // dispatch and finish, those two. The test on Avancar keeps finish from filling both buttons.
    if (b.Avancar == apPronto && AAcoes.contem(apDespachar))
        b.Segundo = apDespachar;
    else if (b.Avancar != apFinalizar && AAcoes.contem(apFinalizar))
        b.Segundo = apFinalizar;
    return b;
}

// ---- bell

void TCampainhaV2::tocar() {
    if (Tocar)
        Tocar();
    // Set even without a Tocar callback: the flag means rung and not yet silenced, which the stop
    // and cancel paths rely on.
    FSomTocando = true;
}

void TCampainhaV2::PararCampainha() {
    // Dropping the pending resume first keeps a bell silenced here from ringing again at the next
    // check.
    FRetomar = false;
    if (FSomTocando) {
        FSomTocando = false;
        if (Parar)
            Parar();
    }
}

void TCampainhaV2::VerificarNovos(const TNovosAguardandoV2& N) {
    if (Contador)
        Contador(N.Quantidade);
    // Orders already waiting at the first check only set the mark; they do not ring.
    if (!FConferido) {
        FConferido = true;
        FUltimoCodNovo = N.MaiorCod;
        return;
    }
    // An empty queue resets the mark to 0, so the next order with a positive code rings. Otherwise
    // only a code above the mark rings: after 12, a 15 does and a 12 does not.
    if (N.Quantidade == 0) {
        FUltimoCodNovo = 0;
        PararCampainha();
    } else if (N.MaiorCod > FUltimoCodNovo) {
        FUltimoCodNovo = N.MaiorCod;
        QString t = QStringLiteral("Pedido novo do ") +
                    NomePlataforma(N.Canal.trimmed().isEmpty() ? N.Plataforma : N.Canal) + QStringLiteral(": ") + N.Numero;
        if (!N.Cliente.trimmed().isEmpty())
            t += QStringLiteral(" · ") + N.Cliente;
        t += QStringLiteral(" · ") + FormatarReais(N.Valor);
        if (AvisoNovo)
            AvisoNovo(t);
        tocar();
        // The new ring already replaces the one that was waiting to resume.
        FRetomar = false;
    } else if (FRetomar) {
        FRetomar = false;
        tocar();
    }
}

void TCampainhaV2::MarcarInicioCancelados(int AUltimoLog) {
    // Assigns the mark outright, while VerificarCancelados can only raise it.
    FUltimoLog = AUltimoLog;
    FMarcoLido = true;
}

QString MensagemCancelados(const QList<TCampainhaV2::TCancelado>& ALinhas) {
    if (ALinhas.isEmpty())
        return {};
    bool importado = false;
    QStringList lista;
    QString msg;
    for (int i = 0; i < ALinhas.size(); ++i) {
        const auto& l = ALinhas[i];
        // One imported order in the list is enough for the warning to stop production and
        // delivery.
        importado = importado || l.CodEntrega > 0;
        const QString plat = NomePlataforma(l.Canal.trimmed().isEmpty() ? l.Plataforma : l.Canal.trimmed());
        if (i == 0) {
            msg = QStringLiteral("PEDIDO CANCELADO (") + plat + QStringLiteral("): ") + l.Numero.trimmed();
            if (!l.Cliente.trimmed().isEmpty())
                msg += QStringLiteral(" - ") + l.Cliente.trimmed();
            msg += QStringLiteral(".");
        }
        lista << l.Numero.trimmed() + QStringLiteral(" (") + plat + QStringLiteral(")");
    }
    // Several orders replace the single-order text built in the loop. The list is substituted
    // last, so a percent sign in a number is not read as a placeholder.
    if (ALinhas.size() > 1)
        msg = QStringLiteral("%1 PEDIDOS CANCELADOS pela plataforma: %2.").arg(ALinhas.size()).arg(lista.join(QStringLiteral(", ")));
    msg += importado ? QStringLiteral(" Pare a produção e a entrega.") : QStringLiteral(" Ainda não tinha sido importado.");
    return msg;
}

void TCampainhaV2::VerificarCancelados(const QList<TCancelado>& ALinhas) {
    if (ALinhas.isEmpty())
        return;
    // Takes the highest code whatever the order of the rows, and before the notice, so the mark
    // has already moved if the callback throws.
    for (const auto& l : ALinhas)
        FUltimoLog = std::max(FUltimoLog, l.CodLog);
    if (AvisoCancelado)
        AvisoCancelado(MensagemCancelados(ALinhas));
    // Does not go through PararCampainha, which would clear the resume flag. VerificarNovos rings
    // again only if orders still wait; an empty queue drops the resume.
    if (FSomTocando) {
        // The error notice's tone takes the bell's place; the next check rings again.
        FSomTocando = false;
        if (Parar)
            Parar();
        FRetomar = true;
    }
}

} // namespace mesalto::entrega
