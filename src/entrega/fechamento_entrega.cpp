/*
 * Takes delivery and counter orders through the statuses Aberta, Fechada and Cancelada, and
 * settles what depends on them: till, cash book, stock, payments, guides and notices. Questions
 * and the payment screen run before the transaction opens, so no row stays locked while an
 * operator decides; that is why the status is read once for the early message and again under the
 * lock. Notificar is called inside the transaction, and its answer is kept in a local until after
 * the commit, when it decides whether DashboardConfirmado runs. Screens, printers and the
 * integration are reached through DM.Portas, where an unset port usually means the step is
 * skipped.
 */
#include "entrega/fechamento_entrega.h"

#include "domain/estoque/estoque.h"
#include "domain/venda/caixa.h"
#include "entrega/internos.h"
#include "impressao/registro_papeis.h"
#include "mesa/acoes_v2.h"
#include "mesa/classica_utilidades.h"
#include "mesa/dialogos_legado.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::entrega {

using internos::ligada;
using internos::travarEntrega;

namespace {

// Comparisons with == are case sensitive, and the SQL below writes these same spellings; change a
// spelling here and the literals in the statements must change with it.
const QString Aberta = QStringLiteral("Aberta");
const QString Fechada = QStringLiteral("Fechada");
const QString Cancelada = QStringLiteral("Cancelada");
// Width of entrega.motivocancelamento.
constexpr int TamanhoMotivo = 255;

// What the decisions below need from the order row at one moment. It is a copy: once a dialog has
// been open or a lock awaited, it has to be read again.
struct Estado {
    // Tells a missing row from a row whose status is null, since both give an empty status.
    bool existe = false;
    QString status, tipo;
    // Null is read as 0, and only a value above 0 makes depoisDeFechar call the integration port.
    int codpolling = 0;
};

// A plain select that takes no lock. Its answer is final only when travarEntrega has been called
// earlier in the same transaction; before that it serves for early messages.
Estado ler(bd::Conexao& c, int CodEntrega) {
    const auto r = c.executar(QStringLiteral("select coalesce(status, ''), coalesce(tipo, ''), coalesce(codpolling, 0) "
                                             "from entrega where codentrega = :e"),
                              {{QStringLiteral("e"), CodEntrega}});
    if (!r.linhas())
        return {};
    // The braces fill Estado by position, so the order of its fields and of the selected columns
    // must stay in step.
    return {true, r.valor(0, 0).toString(), r.valor(0, 1).toString(), r.valor(0, 2).toInt()};
}

// True only when the chosen payment port exists and answers true. Callers stop on false before
// they open the transaction that closes the order, so an abandoned payment closes nothing here.
bool abrirPagamento(TDMEntrega& DM, bool V2) {
    const auto& abrir = V2 ? DM.Portas.AbrirPagamentoV2 : DM.Portas.AbrirPagamentoLegado;
    if (!abrir)
        return false;
    // The V2 payment leaves its "Fechando a conta…" overlay to its caller;
    // an order's close goes on without it, so it never stays over the board.
    struct Fim {
        bool v2;
        // Runs after the port has answered and also when it throws, so each way out of the V2
        // payment removes the overlay; the legacy payment does not touch it.
        ~Fim() {
            if (v2)
                mesa::EsconderAguardeSeVisivel();
        }
    } fim{V2};
    // The port gets the loaded order, not a code chosen by the caller, so the order must be loaded
    // first, as FecharPedidoEntrega does with CarregarEntrega.
    return abrir(DM.CodEntrega());
}

// An unset port counts as a yes: the paper is printed without a question.
bool confirmarImpressao(TDMEntrega& DM, const QString& Pergunta) {
    return !DM.Portas.ConfirmarImpressao || DM.Portas.ConfirmarImpressao(Pergunta);
}

void guiaEntrega(TDMEntrega& DM, int Cod) {
    if (DM.Portas.ImprimirGuiaEntrega)
        DM.Portas.ImprimirGuiaEntrega(Cod);
}

// The port's third argument is fixed to false here; callers choose only between a cancellation, an
// alteration or, with both false, a plain production guide.
void guiaProducao(TDMEntrega& DM, int Cod, bool Cancelamento, bool Alteracao) {
    if (DM.Portas.ImprimirGuiaProducao)
        DM.Portas.ImprimirGuiaProducao(Cod, Cancelamento, false, Alteracao);
}

// Inside the caller's transaction: the lines launched in the entry (held,
// 'R') ask for their papers now (NULL, the delivery queue), or, when no
// paper of the queue is to print them, count as printed. `semGuia`: the
// operator wants no new order guide, so the queue's guide of these lines
// counts as printed.
void liberarLinhas(bd::Conexao& c, int CodEntrega, bool ParaAFila, bool SemGuia) {
    const auto r = c.executar(QStringLiteral("update produtoentrega set impressao = case when :f then null else '1' end "
                                             "where codentrega = :e and impressao = 'R' returning sequencia"),
                              {{QStringLiteral("f"), ParaAFila}, {QStringLiteral("e"), CodEntrega}});
    // Without SemGuia the queue still owes the guide, and with no released line there is nothing
    // to register as printed.
    if (!SemGuia || r.linhas() == 0)
        return;
    impressao::RegistroPapel guia{QStringLiteral("produtoentrega"), CodEntrega, QStringLiteral("GUIA"), {}};
    for (int i = 0; i < r.linhas(); ++i)
        guia.itens.push_back({r.valor(i, 0).toInt(), QStringLiteral("N")});
    impressao::papeis::MarcarImpresso(c, guia, 0);
}

// Inside the caller's transaction.
void gravarFechada(bd::Conexao& c, int CodEntrega) {
    // The update has no condition on the current status, so refusing a cancelled order is up to
    // the caller, under the lock it already holds.
    c.executar(QStringLiteral("update entrega set status = 'Fechada', datahorafechamento = :agora "
                              "where codentrega = :e"),
               {{QStringLiteral("agora"), Relogio::agora()}, {QStringLiteral("e"), CodEntrega}});
}

// After the commit of a close whose dashboard word was staged inside it.
void depoisDeFechar(TDMEntrega& DM, int CodPolling, bool Preparou) {
    // Called after the commit so that the integration is not told of a close that was rolled back.
    if (CodPolling > 0 && DM.Portas.FinalizarPedidoIntegracao)
        DM.Portas.FinalizarPedidoIntegracao(CodPolling);
    DM.RelocalizarLista();
    if (Preparou)
        DM.DashboardConfirmado();
}

// Permission and reason of a cancellation; false when refused.
bool motivoCancelamento(TDMEntrega& DM, QString& Texto) {
    auto& c = DM.Conexao();
    // Cleared first, and filled only at the end, so a refusal leaves the text empty.
    Texto.clear();
    QString nome;
    if (ligada(c, "configuracao", "cancelarcomsenha")) {
        const TLiberacaoEntrega l = DM.Portas.LiberarCancelamento ? DM.Portas.LiberarCancelamento() : TLiberacaoEntrega{};
        if (!l.Liberado)
            return false;
        // The authoriser's name is kept to be joined with the typed reason, and it is recorded
        // even when no reason is asked for.
        nome = l.NomeFuncionario.trimmed();
    }
    QString motivo;
    if (ligada(c, "configuracao2", "rest_entrega_motivocancelamento")) {
        // With no dialog provider the reason stays empty, which the mandatory setting below then
        // refuses.
        if (DM.Portas.Dialogos)
            DM.Portas.Dialogos->PedirMotivoCancelamento(motivo);
        motivo = motivo.trimmed();
        // Read only inside the branch that asks for a reason, so the mandatory setting has no
        // effect while asking is switched off. The trim above makes a reason of spaces count as
        // empty.
        if (ligada(c, "configuracao2", "rest_entrega_motivocancelamentoobrigatorio") && motivo.isEmpty()) {
            MensagemEntrega(QStringLiteral("O preenchimento do motivo é obrigatório."));
            return false;
        }
    }
    Texto = mesa::MotivoComAutorizador(nome, motivo);
    return true;
}

// The cancellation of one order; RecusarSe: the statuses that refuse it
// when found under the lock (nothing written). False when refused.
bool cancelar(TDMEntrega& DM, int CodEntrega, const QString& Motivo, bool ImprimirGuia, const QStringList& RecusarSe,
              const std::function<void()>& SobTrava = {}) {
    auto& c = DM.Conexao();
    bool preparou = false;
    {
        bd::Transacao t(c);
        // Leaving the block before confirmar commits nothing, so this refusal and the next one
        // leave the order as it was.
        if (!travarEntrega(c, CodEntrega))
            return false;
        const Estado e = ler(c, CodEntrega);
        // Read after the lock, so a close or cancel committed by another terminal is seen here. An
        // empty list refuses no status, which is how CancelarEntregaAtual cancels whatever order
        // is loaded.
        if (RecusarSe.contains(e.status))
            return false;
        // Placed after the refusals and before the first write: it does not run for a refused
        // order, and if it throws, the update below is not reached.
        if (SobTrava)
            SobTrava();
        if (DM.Portas.AtualizarCaixaEntrega)
            DM.Portas.AtualizarCaixaEntrega(CodEntrega);
        // The reason is cut to the column's width: a text of 300 characters loses its last 45
        // instead of making the update fail.
        c.executar(QStringLiteral("update entrega set status = 'Cancelada', datahorafechamento = :agora, "
                                  "motivocancelamento = :m where codentrega = :e"),
                   {{QStringLiteral("agora"), Relogio::agora()},
                    {QStringLiteral("m"), Motivo.left(TamanhoMotivo)},
                    {QStringLiteral("e"), CodEntrega}});
        // The cash book and the stock work on the same connection c while t is open, so they
        // commit together with the new status.
        domain::venda::TController_LivroCaixa(c).ExcluirPorEntrega(CodEntrega);
        domain::CriarEstoque(c)->Saida()->VoltaOperacao(domain::tmEntrega, CodEntrega, false);
        if (DM.Portas.CancelarPagamentos)
            DM.Portas.CancelarPagamentos(CodEntrega);
        // the cancellation guide queued with the cancel: a printer that does
        // not print it now gets it from the print server when it is back
        if (ImprimirGuia)
            c.executar(QStringLiteral("insert into cancelamentoentrega (codentrega) values (:e)"),
                       {{QStringLiteral("e"), CodEntrega}});
        preparou = DM.Notificar(CodEntrega, QStringLiteral("CANCELAMENTO"));
        t.confirmar();
    }
    // Printed once the transaction is over, so a slow printer does not keep the order row locked.
    if (ImprimirGuia)
        guiaProducao(DM, CodEntrega, true, false);
    DM.RelocalizarLista();
    if (preparou)
        DM.DashboardConfirmado();
    return true;
}

} // namespace

// Works on the loaded order in four stages: checks, payment, one locked transaction, papers.
// EmAlteracao is cleared only on the successful path, so a finish that was refused or abandoned is
// still treated as an alteration when it is repeated.
bool GravarEntrega(TDMEntrega& DM, bool UsarPagamentoV2) {
    auto& c = DM.Conexao();
    const int cod = DM.CodEntrega();
    // A change to an existing order paid through V2 keeps the status it has: it is neither set
    // back to Aberta below nor closed automatically later.
    const bool alteracaoV2 = UsarPagamentoV2 && DM.EmAlteracao;
    // Refreshed first because the check for an order without items looks at this list.
    DM.AtualizarListaProdutosEntrega();
    if (cod <= 0 || DM.QListaProdutoEntrega.IsEmpty()) {
        AvisarEntrega(QStringLiteral("Lance ao menos um item antes de fechar."));
        return false;
    }
    // An order another terminal cancelled while it was entered is not
    // brought back by its finish, nor are its papers printed.
    if (ler(c, cod).status == Cancelada) {
        AvisarEntrega(QStringLiteral("Pedido cancelado não se fecha."));
        return false;
    }
    // "is distinct from" also lets a null status through, which "<>" would not, and it still
    // spares an order cancelled between the read above and this update.
    if (!alteracaoV2)
        c.executar(QStringLiteral("update entrega set status = 'Aberta' where codentrega = :e and "
                                  "status is distinct from 'Cancelada'"),
                   {{QStringLiteral("e"), cod}});
    // Stopping here leaves the lines launched in this entry held at 'R', because liberarLinhas has
    // not run yet.
    if (!abrirPagamento(DM, UsarPagamentoV2))
        return false;
    // What the finish prints is asked before it; the papers go after it.
    bool guia = true, producao = true;
    // Only an alteration asks; a first finish prints both papers. The answers are needed before
    // the transaction because liberarLinhas records them in the lines.
    if (DM.EmAlteracao) {
        guia = confirmarImpressao(DM, QStringLiteral("Imprimir uma nova guia de entrega ?"));
        producao = confirmarImpressao(DM, QStringLiteral("Imprimir uma nova guia de produção ?"));
    }
    // When this port is set, one call hands the order's papers to the queue; otherwise the two
    // guides are printed one by one below.
    const bool daFila = bool(DM.Portas.ImprimirPedidoFinalizado);
    // The automatic close and the dashboard snapshot in one transaction: the
    // snapshot is staged with the change it reports.
    bool preparou = false;
    {
        bd::Transacao t(c);
        travarEntrega(c, cod);
        if (ler(c, cod).status == Cancelada) {
            // cancelled on another terminal while the payment was open
            t.desfazer();
            // The transaction is undone before the message appears, so the row is not locked while
            // the operator reads it.
            AvisarEntrega(QStringLiteral("Pedido cancelado não se fecha."));
            return false;
        }
        // With the queue on, production wanted and the guide refused, the lines go to null and
        // their guide is marked as printed. With production refused they go straight to '1' and
        // the last argument is false, as the queue has nothing left to skip.
        liberarLinhas(c, cod, daFila && producao, daFila && producao && !guia);
        const QString tipo = ler(c, cod).tipo;
        // Each type has its own setting: BALCAO in configuracao, ENTREGA in configuracao2. An
        // order of another type is not closed automatically.
        const bool automatico =
            !alteracaoV2 && ((tipo == QLatin1String("BALCAO") && ligada(c, "configuracao", "fechamentoautomaticobalcao")) ||
                             (tipo == QLatin1String("ENTREGA") && ligada(c, "configuracao2", "fechamentoautomaticoentrega")));
        if (automatico) {
            if (DM.Portas.AtribuirCaixaEntrega)
                DM.Portas.AtribuirCaixaEntrega(cod);
            gravarFechada(c, cod);
            c.executar(QStringLiteral("update entrega set etapa = 'FINALIZADO', datahoraetapa = :agora "
                                      "where codentrega = :e"),
                       {{QStringLiteral("agora"), Relogio::agora()}, {QStringLiteral("e"), cod}});
        }
        // Read again because the automatic close may have just changed it. An order closed above
        // is reported as FINALIZACAO, one still Aberta as LANCAMENTO, and a closed order altered
        // through V2 again as FINALIZACAO.
        const QString status = ler(c, cod).status.toUpper();
        preparou = DM.Notificar(cod, status == QLatin1String("CANCELADA") ? QStringLiteral("CANCELAMENTO")
                                     : status == QLatin1String("FECHADA") ? QStringLiteral("FINALIZACAO")
                                                                          : QStringLiteral("LANCAMENTO"));
        t.confirmar();
    }
    // The close has answered; the papers are settled from the queue (off
    // this thread where the settings ask nothing).
    if (daFila && producao) {
        DM.Portas.ImprimirPedidoFinalizado(cod, DM.EmAlteracao);
    } else {
        // Also reached with the queue on when the operator refused production: the lines already
        // count as printed, and a wanted delivery guide is printed directly.
        if (guia)
            guiaEntrega(DM, cod);
        if (producao)
            guiaProducao(DM, cod, false, DM.EmAlteracao);
    }
    DM.RelocalizarLista();
    if (preparou)
        DM.DashboardConfirmado();
    // Cleared last, since the printing calls above still need to know whether this was an
    // alteration.
    DM.EmAlteracao = false;
    return true;
}

// Closes an existing order after payment. Perguntar skips only the confirmation question; the
// payment screen opens either way, and a false from it leaves the status untouched.
bool FecharPedidoEntrega(TDMEntrega& DM, int CodEntrega, bool Perguntar, bool UsarPagamentoV2) {
    if (CodEntrega <= 0) {
        AvisarEntrega(QStringLiteral("Nenhum pedido selecionado."));
        return false;
    }
    auto& c = DM.Conexao();
    // The payment port works on the loaded order, so this must come before abrirPagamento.
    DM.CarregarEntrega(CodEntrega);
    const Estado e = ler(c, CodEntrega);
    if (e.status == Cancelada) {
        AvisarEntrega(QStringLiteral("Pedido cancelado não se fecha."));
        return false;
    }
    if (e.status == Fechada) {
        AvisarEntrega(QStringLiteral("Este pedido já está fechado."));
        return false;
    }
    if (Perguntar && !PerguntarEntrega(QStringLiteral("Fechar o pedido nº %1?").arg(CodEntrega)))
        return false;
    if (!abrirPagamento(DM, UsarPagamentoV2))
        return false;
    bool preparou = false;
    {
        bd::Transacao t(c);
        travarEntrega(c, CodEntrega);
        if (ler(c, CodEntrega).status == Cancelada) {
            // Cancelled on another terminal while the payment was open.
            t.desfazer();
            AvisarEntrega(QStringLiteral("Pedido cancelado não se fecha."));
            return false;
        }
        if (DM.Portas.AtribuirCaixaEntrega)
            DM.Portas.AtribuirCaixaEntrega(CodEntrega);
        // Written after the till port has run, in the same transaction, so the status is not
        // committed if that port throws.
        gravarFechada(c, CodEntrega);
        preparou = DM.Notificar(CodEntrega, QStringLiteral("FINALIZACAO"));
        t.confirmar();
    }
    depoisDeFechar(DM, e.codpolling, preparou);
    AvisarEntregaFeito(QStringLiteral("Pedido fechado."));
    return true;
}

// Closes with no question, payment screen, status check or till stamp of its own; the caller
// answers for all of these. A code of zero or less is ignored.
void MarcarEntregaFechada(TDMEntrega& DM, int CodEntrega) {
    if (CodEntrega <= 0)
        return;
    auto& c = DM.Conexao();
    int polling = 0;
    bool preparou = false;
    {
        bd::Transacao t(c);
        travarEntrega(c, CodEntrega);
        polling = ler(c, CodEntrega).codpolling;
        gravarFechada(c, CodEntrega);
        preparou = DM.Notificar(CodEntrega, QStringLiteral("FINALIZACAO"));
        t.confirmar();
    }
    depoisDeFechar(DM, polling, preparou);
}

// Closes one order of a batch without opening a dialog itself: a refusal is returned through
// Mensagem for the caller to show. Mensagem stays empty when the code is not positive or the port
// is unset.
bool FecharEntregaEmLote(TDMEntrega& DM, int CodEntrega, QString& Mensagem) {
    Mensagem.clear();
    if (CodEntrega <= 0)
        return false;
    auto& c = DM.Conexao();
    DM.CarregarEntrega(CodEntrega);
    // Unlike the checks in the other methods this one ignores case, so 'ABERTA' is accepted too.
    if (ler(c, CodEntrega).status.compare(Aberta, Qt::CaseInsensitive) != 0) {
        Mensagem = QStringLiteral("não está mais aberto");
        return false;
    }
    if (!DM.Portas.FecharContaEntregaV2 || !DM.Portas.FecharContaEntregaV2(CodEntrega, Mensagem))
        return false;
    int polling = 0;
    bool preparou = false;
    {
        bd::Transacao t(c);
        travarEntrega(c, CodEntrega);
        polling = ler(c, CodEntrega).codpolling;
        gravarFechada(c, CodEntrega);
        // Files the order under the day it was asked for: one requested on the 10th and closed on
        // the 12th gets the 10th. Without a request time the existing value stays. It runs after
        // the close so that its value is the last one written.
        c.executar(QStringLiteral("update entrega set datahoraetapa = datahorasolicitacao "
                                  "where codentrega = :e and datahorasolicitacao is not null"),
                   {{QStringLiteral("e"), CodEntrega}});
        preparou = DM.Notificar(CodEntrega, QStringLiteral("FINALIZACAO"));
        t.confirmar();
    }
    depoisDeFechar(DM, polling, preparou);
    return true;
}

// With Interativo false it shows no message, asks nothing and stores an empty reason; the refusals
// still apply and the cancellation guide is still requested.
void CancelarEntrega(TDMEntrega& DM, int CodEntrega, bool Interativo) {
    if (CodEntrega <= 0) {
        if (Interativo)
            MensagemEntrega(QStringLiteral("Nenhum registro selecionado"));
        return;
    }
    DM.CarregarEntrega(CodEntrega);
    // This early read picks the right message and spares the operator pointless questions; the
    // decision that counts is made again in cancelar.
    const QString status = ler(DM.Conexao(), CodEntrega).status;
    if (status == Cancelada || status == Fechada) {
        if (Interativo)
            MensagemEntrega(status == Cancelada
                                ? QStringLiteral("Pedido já está cancelada.")
                                : QStringLiteral("Impossível cancelar este Pedido Pois ele esta como Fechado!"));
        return;
    }
    QString motivo;
    // The reason is asked only after a yes, and both dialogs end before cancelar takes its lock.
    if (Interativo && (!ConfirmarEntrega(QStringLiteral("Deseja cancelar este Pedido?")) ||
                       !motivoCancelamento(DM, motivo)))
        return;
    // Closed or cancelled on another terminal meanwhile: refused under the lock.
    if (!cancelar(DM, CodEntrega, motivo, true, {Cancelada, Fechada}) && Interativo)
        MensagemEntrega(QStringLiteral("Impossível cancelar este Pedido Pois ele esta como Fechado!"));
}

// Asks first, then cancels the loaded order without a cancellation guide. False means the operator
// declined, or the permission or the reason was refused.
bool PedirCancelamentoEntrega(TDMEntrega& DM) {
    if (!ConfirmarEntrega(QStringLiteral("Deseja cancelar este pedido?")))
        return false;
    QString motivo;
    if (!motivoCancelamento(DM, motivo))
        return false;
    CancelarEntregaAtual(DM, motivo, false);
    return true;
}

// The empty list lets the cancellation through from any status; with no order loaded nothing
// happens.
void CancelarEntregaAtual(TDMEntrega& DM, const QString& Motivo, bool ImprimirGuiaCancelamento) {
    if (DM.CodEntrega() > 0)
        cancelar(DM, DM.CodEntrega(), Motivo, ImprimirGuiaCancelamento, {});
}

bool CancelarEntregaAbertaV2(TDMEntrega& DM, const QString& Motivo, bool ImprimirGuiaCancelamento,
                             const std::function<void()>& SobTrava) {
    return DM.CodEntrega() > 0 &&
           cancelar(DM, DM.CodEntrega(), Motivo, ImprimirGuiaCancelamento, {Cancelada, Fechada}, SobTrava);
}

// Cancels an order left without items and does nothing to any other, so it can be called without
// checking first.
void CancelarEntregaSemItens(TDMEntrega& DM, int CodEntrega) {
    if (CodEntrega <= 0)
        return;
    auto& c = DM.Conexao();
    DM.CarregarEntrega(CodEntrega);
    bool cancelou = false, avisar = false;
    {
        bd::Transacao t(c);
        travarEntrega(c, CodEntrega);
        // Condition and change are one statement, and the affected row count tells whether it
        // applied. Lines with sequenciaacrescimo above 0 are additions and do not count as items:
        // an order holding only such lines is cancelled, one with a single main line is kept.
        cancelou = c.executar(QStringLiteral(
                                  "update entrega e set status = 'Cancelada', datahorafechamento = :agora, "
                                  "motivocancelamento = 'Lancamento sem itens' where e.codentrega = :e "
                                  "and e.status = 'Aberta' and not exists (select 1 from produtoentrega p "
                                  "where p.codentrega = e.codentrega and coalesce(p.sequenciaacrescimo, 0) = 0)"),
                              {{QStringLiteral("agora"), Relogio::agora()}, {QStringLiteral("e"), CodEntrega}})
                       .linhasAfetadas() > 0;
        // The && keeps Notificar from being called for an order that was not cancelled.
        avisar = cancelou && DM.Notificar(CodEntrega, QStringLiteral("CANCELAMENTO"));
        t.confirmar();
    }
    // Refreshed even when nothing was cancelled; the order list and the dashboard follow only a
    // real cancellation.
    DM.AtualizarListaProdutosEntrega();
    if (!cancelou)
        return;
    DM.RelocalizarLista();
    if (avisar)
        DM.DashboardConfirmado();
}

// Brings a closed or cancelled order back to Aberta, with its cash book entries and, where needed,
// its stock.
void ReabrirEntrega(TDMEntrega& DM, int CodEntrega) {
    if (CodEntrega <= 0) {
        AvisarEntrega(QStringLiteral("Nenhum pedido selecionado."));
        return;
    }
    auto& c = DM.Conexao();
    DM.CarregarEntrega(CodEntrega);
    if (ler(c, CodEntrega).status == Aberta) {
        AvisarEntrega(QStringLiteral("Este pedido já está aberto."));
        return;
    }
    if (!PerguntarEntrega(QStringLiteral("Reabrir o pedido nº %1?").arg(CodEntrega)))
        return;
    {
        bd::Transacao t(c);
        travarEntrega(c, CodEntrega);
        // Read again because the question may have stayed open for long. It must also come before
        // the update: e.status has to hold the old status for the stock decision below.
        const Estado e = ler(c, CodEntrega);
        // Stops when another terminal has already reopened the order, so the stock is not taken
        // out a second time.
        if (!e.existe || e.status == Aberta)
            return;
        c.executar(QStringLiteral("update entrega set status = 'Aberta', datahorafechamento = null where codentrega = :e"),
                   {{QStringLiteral("e"), CodEntrega}});
        // The cash book entries are replaced, never doubled.
        domain::venda::TController_LivroCaixa(c).LancarPagamentosEntrega(CodEntrega, e.tipo);
        // A cancelled order had its stock returned: an open order holds it again.
        if (e.status == Cancelada)
            domain::CriarEstoque(c)->Saida()->BaixaOperacaoQueJaVoltouEstoque(domain::tmEntrega, CodEntrega);
        t.confirmar();
    }
    DM.RelocalizarLista();
}

// Writes one payment for the whole order, or none. The join inserts nothing for an unknown payment
// form, and the NOT EXISTS skips an order that already has a payment not cancelled, so repeating
// the call adds no duplicate.
void GerarPagamentoEntrega(TDMEntrega& DM, int CodEntrega, int CodFormaPagamento) {
    if (CodEntrega <= 0)
        return;
    auto& c = DM.Conexao();
    bd::Transacao t(c);
    travarEntrega(c, CodEntrega);
    // The cash handed over wins over the total. For a total of 80 paid with 100 and change of 20,
    // valorpago is 100 and troco 20; with no cash amount valorpago is 80. The times are those of
    // the request, not of this insert.
    c.executar(QStringLiteral(
                   "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, descformapgto, troco, "
                   "horapagamento, datahorainsercao, cancelado) "
                   "select e.codentrega, f.codformapagamento, "
                   "case when coalesce(e.pagamentoemdinheiro, 0) > 0 then e.pagamentoemdinheiro "
                   "else coalesce(e.taxatotalgeral, 0) end, f.descricao, coalesce(e.troco, 0), "
                   "cast(e.datahorasolicitacao as time), e.datahorasolicitacao, false "
                   "from entrega e join formapagamento f on f.codformapagamento = :f where e.codentrega = :e "
                   "and not exists (select 1 from pagamentoparcial p where p.codentrega = e.codentrega "
                   "and not coalesce(p.cancelado, false))"),
               {{QStringLiteral("e"), CodEntrega}, {QStringLiteral("f"), CodFormaPagamento}});
    t.confirmar();
}

void AjustarPagamentoEntregas(TDMEntrega& DM) {
    auto& c = DM.Conexao();
    bool carregando = false;
    try {
        // Picks orders that name a payment form by code or by text and have no payment row at all;
        // here a cancelled payment is enough to leave the order out.
        const auto r = c.executar(QStringLiteral(
            "select e.codentrega, coalesce(e.formapagamento, 0), coalesce(e.pgto, '') from entrega e "
            "where (coalesce(e.formapagamento, 0) > 0 or coalesce(e.pgto, '') <> '') "
            "and not exists (select 1 from pagamentoparcial p where p.codentrega = e.codentrega) "
            "order by e.codentrega"));
        if (r.linhas() && DM.Portas.Telas.MostrarCarregando) {
            DM.Portas.Telas.MostrarCarregando(QStringLiteral("Ajustando Pagamento das Entregas, Por Favor Aguarde"));
            // Remembers that the notice was opened, so it is closed only in that case.
            carregando = true;
        }
        for (int i = 0; i < r.linhas(); ++i) {
            const int cod = r.valor(i, 0).toInt();
            int forma = r.valor(i, 1).toInt();
            const QString pgto = r.valor(i, 2).toString().trimmed();
            // The numeric code wins. Without one, the text is matched to a description ignoring
            // case, and the lowest code is taken when several match.
            if (forma < 1) {
                if (pgto.isEmpty())
                    continue;
                const auto f = c.executar(QStringLiteral("select codformapagamento from formapagamento "
                                                         "where upper(descricao) = upper(:d) order by codformapagamento limit 1"),
                                          {{QStringLiteral("d"), r.valor(i, 2).toString()}});
                // No form has this description: the order is skipped and will be picked up again
                // on the next run.
                if (!f.linhas())
                    continue;
                forma = f.valor(0, 0).toInt();
            }
            DM.CarregarEntrega(cod);
            // Each order commits in its own transaction, so an exception ends the loop but keeps
            // the payments already created.
            GerarPagamentoEntrega(DM, cod, forma);
        }
    } catch (...) {
        // A start-up repair never stops the main window.
    }
    // Placed after the catch, so the notice is also closed when the loop was cut short.
    if (carregando && DM.Portas.Telas.FecharCarregando)
        DM.Portas.Telas.FecharCarregando();
}

} // namespace mesalto::entrega
