/*
 * Carries an existing sale through what may follow it: a contingency copy, cancelled payments,
 * release from its orders, and stock still to be lowered. The writing routines open a
 * bd::Transacao on m_c and confirm it as their last step, and they nest: CancelarPagamentos wraps
 * CancelarPagamento, which wraps the routine that deletes or unlinks the financial entries. An
 * error thrown on the way skips the outer confirmation too, so a step added here belongs before
 * confirmar().
 */
#include "domain/controllers/caixa_contingencia.h"
#include "plataforma/nucleo/frase_operador.h"
#include "domain/controllers/financeiro_controllers.h"
#include "domain/controllers/fiscal_controllers.h"
#include "domain/estoque/estoque.h"
#include "domain/venda/caixa.h"
#include "domain/venda/controller_venda.h"
#include "domain/venda/travas_estoque.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::domain::venda {

// Turns the loaded sale object into the copy: its key is cleared, Salvar stores it, and the new
// code is read back from the same object. Items and payments follow in the same way, then the
// operator's cash record and the till's current sale are pointed at the copy. Returns the new
// sale's code.
int TController_Venda::DuplicarVendaContingencia(int CodVenda) {
    bd::Transacao t(m_c);
    auto v = Buscar(CodVenda);
    if (v->Codvenda <= 0)
        throw erros::ErroOperador("Venda {venda} não encontrada.", {{"venda", CodVenda}});
    v->Codvenda = 0;
    v->Cnfe = 0;
    domain::TController_ProdutoVenda itens(m_c);
    // Listed before the lock because the product codes to lock come from these rows; the same
    // objects are later rewritten as the copy's items.
    auto copiados = itens.ListarPorVenda(CodVenda, true);
    QList<int> produtos;
    for (const auto& i : copiados)
        produtos << i->Codproduto;
    // All products are locked at once, ahead of the item loop. Locking item by item inside the
    // loop would take the rows in item order and lose the common product-code order.
    TravarEstoqueProdutos(m_c, produtos);
    // A number of its own, taken as the sale generation takes it: with the
    // commit, the series row held for that round trip alone.
    TController_ModeloSerie serie(m_c);
    serie.NumeroInicioNF(v->Codmodeloserie);
    // The copy is saved without a number, since NumerarVendaAoConfirmar needs the sale code that
    // exists only after Salvar.
    v->Numeronf = 0;
    v->CodVendaOrigemContigencia = CodVenda;
    v->VendaEmContigencia = true;
    v->DataHoraEntradaContigencia = Relogio::agora();
    Salvar(*v, m_ctx.VersaoApp);
    const int nova = v->Codvenda;
    serie.NumerarVendaAoConfirmar(nova);

    auto estoque = CriarEstoque(m_c);
    for (auto& i : copiados) {
        // Read before the item is reset and saved, so neither step can change the answer used
        // after the write-off.
        const bool substituido = i->StatusAtualizado;
        i->Sequencia = 0;
        i->Codvenda = nova;
        i->LimpaDadosEstoque();
        itens.Salvar(*i, m_ctx.VersaoApp);
        // Must follow Salvar: Sequencia was zeroed above and now holds the copy's own item, not
        // the original's.
        estoque->Saida()->BaixaItem(tmVenda, i->Sequencia);
        if (substituido)
            estoque->Saida()->VoltaItem(tmVenda, i->Sequencia, false);
    }
    TController_PgtoVenda pagamentos(m_c);
    for (auto& p : pagamentos.ListarPorVenda(CodVenda)) {
        // The old code is kept because the field is about to be overwritten. If payment 50 is
        // saved again as 81, the call below moves the financial entries from 50 to 81.
        const int antigo = p->Codpgtomovimentoecf;
        p->Codpgtomovimentoecf = 0;
        p->Codvenda = nova;
        pagamentos.Salvar(*p);
        TransferirFinanceiroPagamento(p->Codpgtomovimentoecf, antigo, nova);
    }
    TController_OperadorDeCaixa(m_c).TransferirVenda(nova, CodVenda);
    TController_Caixa(m_c).GravarVendaAtual(v->CodCaixa, nova);
    t.confirmar();
    return nova;
}

// Receivables, cheques and cash book entries move together, so a failure in one does not leave the
// payment's entries split between the old and the new code.
void TController_Venda::TransferirFinanceiroPagamento(int CodPgtoNovo, int CodPgtoAntigo, int CodVendaNova) {
    bd::Transacao t(m_c);
    TController_ContasaReceber(m_c).TransferirPagamento(CodPgtoNovo, CodPgtoAntigo, CodVendaNova);
    TController_Cheque(m_c).TransferirPagamento(CodPgtoNovo, CodPgtoAntigo, CodVendaNova);
    TController_LivroCaixa(m_c).RevincularPagamentoVenda(CodPgtoNovo, CodPgtoAntigo, CodVendaNova);
    t.confirmar();
}

// One transaction spans all the payments: if the third fails, the first two are not confirmed
// either.
void TController_Venda::CancelarPagamentos(int CodVenda) {
    bd::Transacao t(m_c);
    for (const auto& p : TController_PgtoVenda(m_c).ListarPorVenda(CodVenda))
        CancelarPagamento(*p);
    t.confirmar();
}

void TController_Venda::CancelarPagamento(const TPgtoVenda& Pagamento) {
    bd::Transacao t(m_c);
    // A payment that carries a sales order code keeps its financial entries and only loses the
    // link to them; without one (0 or less) the entries are deleted.
    if (Pagamento.CodPedidoVenda <= 0)
        ExcluirFinanceiroPagamento(Pagamento);
    else
        DesvincularFinanceiroPagamento(Pagamento);
    TController_CupomDeTroca(m_c).LiberarDoPagamento(Pagamento.Codpgtomovimentoecf);
    AoCancelarPagamento(Pagamento);
    t.confirmar();
}

void TController_Venda::ExcluirFinanceiroPagamento(const TPgtoVenda& Pagamento) {
    bd::Transacao t(m_c);
    TController_LivroCaixa(m_c).ExcluirPorPagamentoVenda(Pagamento.Codpgtomovimentoecf);
    TController_ContasaReceber(m_c).ExcluirDoPagamento(Pagamento);
    TController_Cheque(m_c).ExcluirDoPagamento(Pagamento);
    t.confirmar();
}

void TController_Venda::DesvincularFinanceiroPagamento(const TPgtoVenda& Pagamento) {
    bd::Transacao t(m_c);
    TController_LivroCaixa(m_c).DesvincularPagamentoVenda(Pagamento);
    TController_ContasaReceber(m_c).DesvincularDoPagamento(Pagamento);
    TController_Cheque(m_c).DesvincularDoPagamento(Pagamento);
    t.confirmar();
}

// Codes of 0 or less are ignored, so this can be called for a sale that was never saved.
void TController_Venda::DesvincularVenda(int CodVenda) {
    if (CodVenda <= 0)
        return;
    bd::Transacao t(m_c);
    const bd::Parametros p{{QStringLiteral("v"), CodVenda}};
    TController_OperadorDeCaixa(m_c).ExcluirTrocoSolidario(CodVenda);
    // The delivery module does the unlinking when the context has one; otherwise the column is
    // cleared directly on the same connection, inside the same transaction. Table orders below
    // follow the same pattern.
    if (m_ctx.Entrega)
        m_ctx.Entrega->DesvincularVenda(CodVenda);
    else
        m_c.executar(QStringLiteral("update entrega set codvenda = null where codvenda = :v"), p);
    TController_PedidoVenda(m_c).DesvincularVenda(CodVenda);
    if (m_ctx.Mesa)
        m_ctx.Mesa->DesvincularVendaPedidos(CodVenda);
    else
        m_c.executar(QStringLiteral("update pedido set codvenda = null where codvenda = :v"), p);
    t.confirmar();
}

void TController_Venda::BaixarEstoquePendente(int CodVenda) {
    const QString status = TController_NFce(m_c).StatusNFceVenda(CodVenda);
    // Only these three exact texts go on; any other status, empty included, leaves the stock
    // alone. The accented one is a QStringLiteral because QLatin1String would misread its UTF-8
    // bytes.
    if (status != QLatin1String("Fechado") && status != QLatin1String("Transmitida") &&
        status != QStringLiteral("Contingência"))
        return;
    bd::Transacao t(m_c);
    auto estoque = CriarEstoque(m_c);
    for (const auto& i : domain::TController_ProdutoVenda(m_c).ListarNaoBaixados(CodVenda))
        estoque->Saida()->BaixaItem(tmVenda, i->Sequencia);
    t.confirmar();
}

void TController_Venda::AoCancelarVenda(int CodVenda) {
    if (CodVenda <= 0)
        return;
    bd::Transacao t(m_c);
    MarcarNaoSincronizada(CodVenda);
    BaixarEstoquePendente(CodVenda);
    t.confirmar();
}

} // namespace mesalto::domain::venda
