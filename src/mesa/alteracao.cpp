// Item changes and cancellation, guarded by the payments already recorded.
#include "mesa/controller_mesa.h"

#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/venda/travas_estoque.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "mesa/travas.h"

#include <algorithm>
#include <cmath>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::arrayInt;
using internos::recusar;

bool TController_Mesa::ItensComPagamento(const QList<int>& Sequencias) {
    if (Sequencias.isEmpty())
        return false;
    return m_c
        .executar(QStringLiteral("select exists (select 1 from pagamentoprodutopedido "
                                 "where sequencia = any(cast(:s as int[])) and pago = true)"),
                  {{QStringLiteral("s"), arrayInt(Sequencias)}})
        .unicoValor()
        .toBool();
}

bool TController_Mesa::VerificarPagamentosItem(const TProdutoPedido& Item, QString& Texto) {
    Texto.clear();
    const auto r = m_c.executar(QStringLiteral("select coalesce(pago, false) from pagamentoprodutopedido "
                                               "where sequencia = :s"),
                                {{QStringLiteral("s"), Item.Sequencia}});
    if (r.linhas() == 0)
        return true;
    for (int i = 0; i < r.linhas(); ++i)
        if (r.valor(i, 0).toBool()) {
            Texto = QStringLiteral("Impossível realizar esta operação pois o item já possui um pagamento.");
            return false;
        }
    // An unpaid assignment is discarded.
    m_c.executar(QStringLiteral("delete from pagamentoprodutopedido where sequencia = :s"),
                 {{QStringLiteral("s"), Item.Sequencia}});
    return true;
}

bool TController_Mesa::PodeAlterarItem(const TProdutoPedido& Item, QString& Texto) {
    Texto.clear();
    auto gravado = CarregarItem(Item.Sequencia);
    if (Item.Valortotal > gravado->Valortotal)
        return VerificarPagamentosItem(Item, Texto);
    auto mesa = MesaDoPedido(gravado->Codpedido);
    const double x = TotalGeralPedido(gravado->Codpedido, {}, &Item);
    if (internos::acima(mesa->TotalPago - x, 0.005)) {
        Texto = QStringLiteral("Impossível alterar este item pois a mesa já possui um pagamento e alterar o item "
                               "resultaria em um valor pago superior ao total dos itens restantes.");
        return false;
    }
    return true;
}

namespace {
QString itemNaoEncontrado() { return QStringLiteral("Item não encontrado."); }
QString itemNaoValido() {
    return QStringLiteral("Este item já foi cancelado ou transferido: atualize a lista.");
}
} // namespace

QString TController_Mesa::conferirItem(int Sequencia, int& CodPedido, const TItemVisto* Visto, TItemTravado* Lido) {
    // A row never changes order (a transfer or a join copies it): the table
    // holding the row's order is locked by the statement that finds it.
    const auto travada = m_c.executar(QStringLiteral("select m.codmesa, m.codpedido from mesa m where m.codpedido = "
                                                     "(select pp.codpedido from produtopedido pp where pp.sequencia = :s) "
                                                     "order by m.codmesa limit 1 for update"),
                                      {{QStringLiteral("s"), Sequencia}});
    int mesa = 0;
    if (travada.linhas() > 0) {
        mesa = travada.valor(0, 0).toInt();
        CodPedido = travada.valor(0, 1).toInt();
    } else {
        // No table holds it (or it moved while this waited): the order as the row has it.
        const auto antes = m_c.executar(QStringLiteral("select pp.codpedido, coalesce((select min(m.codmesa) from mesa m "
                                                       "where m.codpedido = pp.codpedido), 0) "
                                                       "from produtopedido pp where pp.sequencia = :s"),
                                        {{QStringLiteral("s"), Sequencia}});
        CodPedido = antes.linhas() > 0 ? antes.valor(0, 0).toInt() : 0;
        if (CodPedido <= 0)
            return itemNaoEncontrado();
        mesa = antes.valor(0, 1).toInt();
        TravarMesas(m_c, {mesa});
    }
    // Under the table's lock, locking the order: the order, the table holding
    // it now, the row and its payments (whoever changes them holds the table).
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(o.fechado, false) or coalesce(o.cancelado, false), "
                       "(select coalesce(min(m.codmesa), 0) from mesa m where m.codpedido = o.codpedido), "
                       "pp.situacao, pp.quantidade, pp.valorunitario, pp.desconto, pp.acrescimo, pp.valortotal, "
                       "(select coalesce(bool_or(coalesce(g.pago, false)), false) from pagamentoprodutopedido g "
                       "where g.sequencia = :s), "
                       "(select count(*) from pagamentoprodutopedido g where g.sequencia = :s), "
                       "(select coalesce(sum(coalesce(g.valorpago, 0) - coalesce(g.troco, 0)), 0) "
                       "from pagamentoparcial g where g.codpedido = o.codpedido and coalesce(g.cancelado, false) = false)") +
            internos::colunasConfiguracao() +
            QStringLiteral(" from pedido o left join produtopedido pp on pp.sequencia = :s") +
            internos::juncaoConfiguracao() + QStringLiteral(" where o.codpedido = :p for update of o"),
        {{QStringLiteral("s"), Sequencia}, {QStringLiteral("p"), CodPedido}});
    adotarConfiguracao(r, 11);
    const int mesaAgora = r.linhas() > 0 ? r.valor(0, 1).toInt() : 0;
    if (mesaAgora != mesa && mesaAgora > 0) {
        // The order went to another table between the read and the lock: that
        // table is to be locked before the order, so the operation starts again.
        m_conflito = true;
        return QStringLiteral("O pedido desta ") + m_ctx.TipoMesa +
               QStringLiteral(" mudou de lugar enquanto era alterado: tente de novo.");
    }
    if (r.linhas() == 0 || r.valor(0, 0).toBool() || mesaAgora == 0)
        return QStringLiteral("O pedido desta ") + m_ctx.TipoMesa +
               QStringLiteral(" não está mais aberto: atualize a lista e tente de novo.");
    if (r.valor(0, 2).toString() != QStringLiteral("Válido"))
        return itemNaoValido();
    if (Visto) {
        // Read under the table's lock: a change saved by another terminal after the
        // screen read the line is not overwritten with totals worked out from old values.
        const auto difere = [&](int coluna, double visto) {
            return std::abs(r.valor(0, coluna).toDouble() - visto) > 0.00001;
        };
        if (difere(3, Visto->Quantidade) || difere(4, Visto->Valorunitario) || difere(5, Visto->Desconto) ||
            difere(6, Visto->Acrescimo) || difere(7, Visto->Valortotal))
            return QStringLiteral("Este item foi alterado em outro terminal. Confira o item.");
    }
    if (Lido) {
        Lido->Valortotal = r.valor(0, 7).toDouble();
        Lido->Pago = r.valor(0, 8).toBool();
        Lido->Pagamentos = r.valor(0, 9).toLongLong();
        Lido->TotalPago = r.valor(0, 10).toDouble();
    }
    return {};
}

QString TController_Mesa::podeAlterarItem(const TProdutoPedido& Item, int CodPedido, const TItemTravado& Lido) {
    // PodeAlterarItem on what conferirItem read under the locks.
    if (Item.Valortotal > Lido.Valortotal) {
        if (Lido.Pago)
            return QStringLiteral("Impossível realizar esta operação pois o item já possui um pagamento.");
        // An unpaid assignment is discarded.
        if (Lido.Pagamentos > 0)
            m_c.executar(QStringLiteral("delete from pagamentoprodutopedido where sequencia = :s"),
                         {{QStringLiteral("s"), Item.Sequencia}});
        return {};
    }
    const double x = TotalGeralPedido(CodPedido, {}, &Item);
    if (internos::acima(Lido.TotalPago - x, 0.005))
        return QStringLiteral("Impossível alterar este item pois a mesa já possui um pagamento e alterar o item "
                              "resultaria em um valor pago superior ao total dos itens restantes.");
    return {};
}

std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarValoresItem(const TProdutoPedido& Item, const TItemVisto* Visto) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        int pedido = 0;
        TItemTravado lido;
        QString recusa = conferirItem(Item.Sequencia, pedido, Visto, &lido);
        if (recusa.isEmpty())
            recusa = podeAlterarItem(Item, pedido, lido);
        if (!recusa.isEmpty()) {
            recusar(*r, recusa);
            return r;
        }
        m_c.executar(QStringLiteral("update produtopedido set desconto = :d, acrescimo = :a, valorunitario = :u, "
                                    "totalproduto = :t, valortotal = :v where sequencia = :s"),
                     {{QStringLiteral("d"), Item.Desconto},
                      {QStringLiteral("a"), Item.Acrescimo},
                      {QStringLiteral("u"), Item.Valorunitario},
                      {QStringLiteral("t"), Item.Totalproduto},
                      {QStringLiteral("v"), Item.Valortotal},
                      {QStringLiteral("s"), Item.Sequencia}});
        AtualizarTotaisPedido(pedido);
        notificarPorPedido(pedido, QStringLiteral("ATUALIZACAO"));
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoAlteracaoOk);
    } catch (const std::exception& e) {
        recusar(*r, textoFalha(e));
    }
    return r;
    });
}

std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarQuantidadeItemPedido(const TProdutoPedido& Item,
                                                                           const TItemVisto* Visto) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        int pedido = 0;
        TItemTravado lido;
        QString recusa = conferirItem(Item.Sequencia, pedido, Visto, &lido);
        if (recusa.isEmpty())
            recusa = podeAlterarItem(Item, pedido, lido);
        if (!recusa.isEmpty()) {
            recusar(*r, recusa);
            return r;
        }
        domain::venda::TravarEstoqueItensPedido(m_c, {Item.Sequencia});
        auto saida = domain::CriarEstoque(m_c)->Saida();
        // Any failure rolls the whole change back.
        saida->MoverNaUnidadeDoChamador(true);
        // The lowering is cleared so the new quantity is lowered again.
        saida->VoltaItens(domain::tmPedido, {Item.Sequencia}, true);
        m_c.executar(QStringLiteral("update produtopedido set quantidade = :q, totalproduto = :t, valortotal = :v "
                                    "where sequencia = :s"),
                     {{QStringLiteral("q"), Item.Quantidade},
                      {QStringLiteral("t"), Item.Totalproduto},
                      {QStringLiteral("v"), Item.Valortotal},
                      {QStringLiteral("s"), Item.Sequencia}});
        saida->BaixaItens(domain::tmPedido, {Item.Sequencia}, Configuracao().BaixaEstoqueRestaurante);
        AtualizarTotaisPedido(pedido);
        notificarPorPedido(pedido, QStringLiteral("ATUALIZACAO"));
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoAlteracaoOk);
    } catch (const std::exception& e) {
        recusar(*r, textoFalha(e));
    }
    return r;
    });
}

bool TController_Mesa::cozinhaPodeTerOPapel(const QList<int>& Sequencias) {
    // A print pass writes a line's paper down before it goes to CUPS, and
    // only while the line is still in the state it prints (checked under a
    // share lock of the line); it marks the line after, and a paper CUPS took
    // may come out minutes later. So a queued line may be on the kitchen's
    // paper exactly when a paper of it in state '0' is written down. The
    // lines are locked first: a pass that writes a paper down meanwhile is
    // waited for and seen by the read after, and one that comes later finds
    // the line changed and sends nothing.
    m_c.executar(QStringLiteral("select 1 from produtopedido where sequencia = any(cast(:s as int[])) "
                                "order by sequencia for update"),
                 {{QStringLiteral("s"), arrayInt(Sequencias)}});
    return m_c
        .executar(QStringLiteral("select exists (select 1 from impressao_papel where tabela = 'produtopedido' "
                                 "and sequencia = any(cast(:s as int[])) and estado = '0')"),
                  {{QStringLiteral("s"), arrayInt(Sequencias)}})
        .unicoValor()
        .toBool();
}

void TController_Mesa::cancelarSequencias(int CodPedido, const QList<int>& Sequencias, int SequenciaPrincipal,
                                          const QString& Motivo) {
    const bool guia = Configuracao().ImprimirGuiaCancelamento;
    // A queued line the kitchen may have on paper gets the cancellation
    // ticket; one that certainly never went out simply leaves the queue.
    const bool talvezImpresso = guia && cozinhaPodeTerOPapel(Sequencias);
    // The row and its add-ons, and every surcharge row of the row whatever its
    // state: the update locks them, then their stock in code order.
    const auto r = m_c.executar(
        QStringLiteral("update produtopedido set situacao = 'Cancelado', motivocancelamento = :m, "
                       "impressao = case when impressao = '1' and :g then '2' "
                       "when impressao = '0' and :t then '2' "
                       "when impressao = '0' then null else impressao end "
                       "where sequencia = any(cast(:s as int[])) or sequenciaacrescimo = :p "
                       "returning sequencia"),
        {{QStringLiteral("m"), Motivo},
         {QStringLiteral("g"), guia},
         {QStringLiteral("t"), talvezImpresso},
         {QStringLiteral("s"), arrayInt(Sequencias)},
         {QStringLiteral("p"), SequenciaPrincipal}});
    QList<int> canceladas = internos::inteiros(r);
    std::sort(canceladas.begin(), canceladas.end());
    domain::venda::TravarEstoqueItensPedido(m_c, canceladas);
    auto saida = domain::CriarEstoque(m_c)->Saida();
    // Any failure rolls the caller's whole operation back.
    saida->MoverNaUnidadeDoChamador(true);
    saida->VoltaItens(domain::tmPedido, canceladas, false);
}

QString TController_Mesa::cancelarItem(int CodMesa, int CodPedido, int Sequencia, const QString& Motivo) {
    // Under the locks, in one read: the order and its lines (for the totals),
    // the table holding it, the row, its valid add-ons, their payments and the
    // order's payments.
    const QString adicionais = QStringLiteral(
        "select a.sequencia from produtopedido a where a.seq_principal_adicional = :s and a.situacao = 'Válido'");
    const auto r = m_c.executar(
        leituraTotais(QStringLiteral(
            ", (select count(*) from mesa m where m.codpedido = o.codpedido and m.codmesa = :m), "
            "coalesce(i.codpedido, 0), coalesce(i.situacao, ''), coalesce(i.seq_principal_adicional, 0), "
            "(select coalesce(string_agg(cast(a.sequencia as text), ',' order by a.sequencia), '') from (%1) a), "
            "(select coalesce(bool_or(coalesce(g.pago, false)), false) from pagamentoprodutopedido g "
            "where g.sequencia = :s or g.sequencia in (%1)), "
            "(select count(*) from pagamentoprodutopedido g where g.sequencia = :s or g.sequencia in (%1)), "
            "(select coalesce(sum(coalesce(g.valorpago, 0) - coalesce(g.troco, 0)), 0) from pagamentoparcial g "
            "where g.codpedido = o.codpedido and coalesce(g.cancelado, false) = false)")
                              .arg(adicionais) +
                          internos::colunasConfiguracao()) +
            QStringLiteral(" left join produtopedido i on i.sequencia = :s") + internos::juncaoConfiguracao() +
            QStringLiteral(" where o.codpedido = :p for update of o"),
        {{QStringLiteral("s"), Sequencia}, {QStringLiteral("p"), CodPedido}, {QStringLiteral("m"), CodMesa}});
    adotarConfiguracao(r, 20);
    if (r.linhas() == 0 || r.valor(0, 13).toInt() != CodPedido)
        return QStringLiteral("Item não encontrado na ") + m_ctx.TipoMesa + QLatin1Char('.');
    if (r.valor(0, 0).toBool() || r.valor(0, 1).toBool() || r.valor(0, 12).toInt() == 0)
        return QStringLiteral("O pedido desta ") + m_ctx.TipoMesa +
               QStringLiteral(" não está mais aberto: atualize a lista e tente de novo.");
    if (r.valor(0, 14).toString() != QStringLiteral("Válido"))
        return itemNaoValido();
    if (r.valor(0, 15).toInt() >= 1)
        return QStringLiteral("Item nao pode ser cancelado individualmente — e subitem do principal "
                              "sequencia=%1. Cancele o principal pra cancelar a estrutura inteira.")
            .arg(r.valor(0, 15).toInt());
    QList<int> conjunto{Sequencia};
    for (const QString& a : r.valor(0, 16).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        conjunto << a.toInt();
    const double pago = r.valor(0, 19).toDouble();
    if (internos::acima(pago - totalGeralLido(r, conjunto), 0.005))
        return QStringLiteral("Impossível cancelar este item pois a mesa já possui um pagamento e cancelar "
                              "o item resultaria em um valor pago superior ao total dos itens restantes.");
    // A paid share refuses, unpaid ones are discarded.
    if (r.valor(0, 17).toBool())
        return QStringLiteral("Impossível realizar esta operação pois o item (ou parte dele) já possui um "
                              "pagamento.");
    if (r.valor(0, 18).toLongLong() > 0)
        m_c.executar(QStringLiteral("delete from pagamentoprodutopedido where sequencia = any(cast(:s as int[]))"),
                     {{QStringLiteral("s"), arrayInt(conjunto)}});
    cancelarSequencias(CodPedido, conjunto, Sequencia, Motivo);
    // The lines read above, without the ones just cancelled (surcharge rows never count).
    gravarTotais(CodPedido, r, conjunto, pago);
    return {};
}

std::unique_ptr<TAcaoMesa> TController_Mesa::CancelaItem(int CodMesa, int CodPedido, int Sequencia,
                                                        const QString& Motivo) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        // The order is locked by cancelarItem's read.
        TravarMesas(m_c, {CodMesa});
        const QString recusa = cancelarItem(CodMesa, CodPedido, Sequencia, Motivo);
        if (!recusa.isEmpty()) {
            recusar(*r, recusa);
            return r;
        }
        notificar(CodMesa, CodPedido, QStringLiteral("ATUALIZACAO"));
        auto recarregada = CarregarMesa(CodMesa, {}, true, true, false, true);
        u.confirmar();
        r->Mesa = std::move(recarregada);
        internos::sucesso(*r, TAcaoMesa::AcaoCancelamentoItemOk, QStringLiteral("Produto cancelado"));
    } catch (const std::exception& e) {
        r->Mesa.reset();
        recusar(*r, QStringLiteral("Ocorreu um erro ao cancelar - ") + textoFalha(e));
    }
    return r;
    });
}

} // namespace mesalto::mesa
