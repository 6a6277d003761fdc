#include "domain/controllers/caixa_contingencia.h"
#include "domain/estoque/estoque.h"
#include "domain/venda/caixa.h"
#include "domain/venda/controller_venda.h"
#include "domain/venda/registros.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::domain::venda {

int TController_Venda::DuplicarVendaContingencia(int CodVenda) {
    bd::Transacao t(m_c);
    auto v = BuscarVenda(m_c, CodVenda);
    if (v->Codvenda <= 0)
        throw std::runtime_error(QStringLiteral("Venda %1 não encontrada.").arg(CodVenda).toStdString());
    v->Codvenda = 0;
    v->Cnfe = 0;
    v->Numeronf = NumeroInicioNF(m_c, v->Codmodeloserie);
    v->CodVendaOrigemContigencia = CodVenda;
    v->VendaEmContigencia = true;
    v->DataHoraEntradaContigencia = Relogio::agora();
    SalvarVenda(m_c, *v, m_ctx.VersaoApp);
    const int nova = v->Codvenda;

    auto estoque = CriarEstoque(m_c);
    for (auto& i : ItensVenda(m_c, CodVenda, true)) {
        const bool substituido = i->StatusAtualizado;
        i->Sequencia = 0;
        i->Codvenda = nova;
        i->LimpaDadosEstoque();
        SalvarItemVenda(m_c, *i, m_ctx.VersaoApp);
        estoque->Saida()->BaixaItem(tmVenda, i->Sequencia);
        if (substituido)
            estoque->Saida()->VoltaItem(tmVenda, i->Sequencia, false);
    }
    for (auto& p : PagamentosVenda(m_c, CodVenda)) {
        const int antigo = p->Codpgtomovimentoecf;
        p->Codpgtomovimentoecf = 0;
        p->Codvenda = nova;
        SalvarPgtoVenda(m_c, *p);
        TransferirFinanceiroPagamento(p->Codpgtomovimentoecf, antigo, nova);
    }
    m_c.executar(QStringLiteral("update operadordecaixa set codvenda = :nova where codvenda = :antiga"),
                 {{QStringLiteral("nova"), nova}, {QStringLiteral("antiga"), CodVenda}});
    TController_Caixa(m_c).GravarVendaAtual(v->CodCaixa, nova);
    t.confirmar();
    return nova;
}

void TController_Venda::TransferirFinanceiroPagamento(int CodPgtoNovo, int CodPgtoAntigo, int CodVendaNova) {
    bd::Transacao t(m_c);
    const bd::Parametros p{{QStringLiteral("novo"), CodPgtoNovo},
                           {QStringLiteral("antigo"), CodPgtoAntigo},
                           {QStringLiteral("venda"), CodVendaNova}};
    for (const char* tabela : {"contasareceber", "cheque", "livrocaixa"})
        m_c.executar(QStringLiteral("update %1 set codvenda = :venda, codpgtomovimentoecf = :novo "
                                    "where codpgtomovimentoecf = :antigo")
                         .arg(QLatin1String(tabela)),
                     p);
    t.confirmar();
}

void TController_Venda::CancelarPagamentos(int CodVenda) {
    bd::Transacao t(m_c);
    for (const auto& p : PagamentosVenda(m_c, CodVenda))
        CancelarPagamento(*p);
    t.confirmar();
}

void TController_Venda::CancelarPagamento(const TPgtoVenda& Pagamento) {
    bd::Transacao t(m_c);
    if (Pagamento.CodPedidoVenda <= 0)
        ExcluirFinanceiroPagamento(Pagamento);
    else
        DesvincularFinanceiroPagamento(Pagamento);
    m_c.executar(QStringLiteral("update cupomdetroca set status = 'Não Utilizado' where codpgtomovimentoecf = :p"),
                 {{QStringLiteral("p"), Pagamento.Codpgtomovimentoecf}});
    AoCancelarPagamento(Pagamento);
    t.confirmar();
}

void TController_Venda::ExcluirFinanceiroPagamento(const TPgtoVenda& Pagamento) {
    bd::Transacao t(m_c);
    TController_LivroCaixa(m_c).ExcluirPorPagamentoVenda(Pagamento.Codpgtomovimentoecf);
    const bd::Parametros p{{QStringLiteral("v"), Pagamento.Codvenda},
                           {QStringLiteral("p"), Pagamento.Codpgtomovimentoecf}};
    m_c.executar(QStringLiteral("delete from contasareceber where codvenda = :v and codpgtomovimentoecf = :p"), p);
    m_c.executar(QStringLiteral("delete from cheque where codvenda = :v and codpgtomovimentoecf = :p"), p);
    t.confirmar();
}

void TController_Venda::DesvincularFinanceiroPagamento(const TPgtoVenda& Pagamento) {
    bd::Transacao t(m_c);
    const bd::Parametros p{{QStringLiteral("v"), Pagamento.Codvenda},
                           {QStringLiteral("p"), Pagamento.Codpgtomovimentoecf}};
    for (const char* tabela : {"livrocaixa", "contasareceber", "cheque"})
        m_c.executar(QStringLiteral("update %1 set codvenda = null, codpgtomovimentoecf = null "
                                    "where codvenda = :v and codpgtomovimentoecf = :p")
                         .arg(QLatin1String(tabela)),
                     p);
    t.confirmar();
}

void TController_Venda::DesvincularVenda(int CodVenda) {
    if (CodVenda <= 0)
        return;
    bd::Transacao t(m_c);
    const bd::Parametros p{{QStringLiteral("v"), CodVenda}};
    m_c.executar(QStringLiteral("delete from operadordecaixa where codvenda = :v and tipo = 'Troco Solidário'"), p);
    if (m_ctx.Entrega)
        m_ctx.Entrega->DesvincularVenda(CodVenda);
    else
        m_c.executar(QStringLiteral("update entrega set codvenda = null where codvenda = :v"), p);
    m_c.executar(QStringLiteral("update pedidovenda set codvenda = null, numeronfecf = null where codvenda = :v"), p);
    if (m_ctx.Mesa)
        m_ctx.Mesa->DesvincularVendaPedidos(CodVenda);
    else
        m_c.executar(QStringLiteral("update pedido set codvenda = null where codvenda = :v"), p);
    t.confirmar();
}

void TController_Venda::BaixarEstoquePendente(int CodVenda) {
    const QString status = StatusNFceVenda(m_c, CodVenda);
    if (status != QLatin1String("Fechado") && status != QLatin1String("Transmitida") &&
        status != QStringLiteral("Contingência"))
        return;
    bd::Transacao t(m_c);
    const auto r = m_c.executar(QStringLiteral("select sequencia from produtovenda where codvenda = :v and "
                                               "statusatualizado is null and coalesce(baixouestoque, false) = false "
                                               "order by sequencia"),
                                {{QStringLiteral("v"), CodVenda}});
    auto estoque = CriarEstoque(m_c);
    for (int i = 0; i < r.linhas(); ++i)
        estoque->Saida()->BaixaItem(tmVenda, r.valor(i, 0).toInt());
    t.confirmar();
}

void TController_Venda::AoCancelarVenda(int CodVenda) {
    if (CodVenda <= 0)
        return;
    bd::Transacao t(m_c);
    m_c.executar(QStringLiteral("update venda set sincronizado = false where codvenda = :v"),
                 {{QStringLiteral("v"), CodVenda}});
    BaixarEstoquePendente(CodVenda);
    t.confirmar();
}

} // namespace mesalto::domain::venda
