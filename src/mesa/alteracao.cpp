// Item changes and cancellation, guarded by the payments already recorded.
#include "mesa/controller_mesa.h"

#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/venda/travas_estoque.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "mesa/travas.h"

#include <cmath>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::arrayInt;
using internos::recusar;

int TController_Mesa::travarMesaDoItem(int Sequencia) {
    // A row never changes order (a transfer or a join copies it), so its order
    // read before the locks is the one to lock.
    const auto r = m_c.executar(QStringLiteral("select codpedido from produtopedido where sequencia = :s"),
                                {{QStringLiteral("s"), Sequencia}});
    const int pedido = r.linhas() > 0 ? r.valor(0, 0).toInt() : 0;
    if (pedido > 0)
        TravarMesaEPedido(m_c, pedido);
    return pedido;
}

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

QString TController_Mesa::conferirItem(int Sequencia, int& CodPedido, const TItemVisto* Visto) {
    CodPedido = travarMesaDoItem(Sequencia);
    if (CodPedido <= 0)
        return itemNaoEncontrado();
    const QString recusa = conferirPedidoAberto(CodPedido, 0);
    if (!recusa.isEmpty())
        return recusa;
    const auto r = m_c.executar(QStringLiteral("select situacao, quantidade, valorunitario, desconto, acrescimo, "
                                               "valortotal from produtopedido where sequencia = :s"),
                                {{QStringLiteral("s"), Sequencia}});
    if (r.linhas() == 0 || r.valor(0, 0).toString() != QStringLiteral("Válido"))
        return itemNaoValido();
    if (Visto) {
        // Read under the table's lock: a change saved by another terminal after the
        // screen read the line is not overwritten with totals worked out from old values.
        const auto difere = [&](int coluna, double visto) {
            return std::abs(r.valor(0, coluna).toDouble() - visto) > 0.00001;
        };
        if (difere(1, Visto->Quantidade) || difere(2, Visto->Valorunitario) || difere(3, Visto->Desconto) ||
            difere(4, Visto->Acrescimo) || difere(5, Visto->Valortotal))
            return QStringLiteral("Este item foi alterado em outro terminal. Confira o item.");
    }
    return {};
}

std::unique_ptr<TAcaoMesa> TController_Mesa::AlterarValoresItem(const TProdutoPedido& Item, const TItemVisto* Visto) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        int pedido = 0;
        const QString recusa = conferirItem(Item.Sequencia, pedido, Visto);
        if (!recusa.isEmpty()) {
            recusar(*r, recusa);
            return r;
        }
        QString texto;
        if (!PodeAlterarItem(Item, texto)) {
            recusar(*r, texto);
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
        const QString recusa = conferirItem(Item.Sequencia, pedido, Visto);
        if (!recusa.isEmpty()) {
            recusar(*r, recusa);
            return r;
        }
        QString texto;
        if (!PodeAlterarItem(Item, texto)) {
            recusar(*r, texto);
            return r;
        }
        domain::venda::TravarEstoqueItensPedido(m_c, {Item.Sequencia});
        auto saida = domain::CriarEstoque(m_c)->Saida();
        // The lowering is cleared so the new quantity is lowered again.
        saida->VoltaItem(domain::tmPedido, Item.Sequencia, true);
        m_c.executar(QStringLiteral("update produtopedido set quantidade = :q, totalproduto = :t, valortotal = :v "
                                    "where sequencia = :s"),
                     {{QStringLiteral("q"), Item.Quantidade},
                      {QStringLiteral("t"), Item.Totalproduto},
                      {QStringLiteral("v"), Item.Valortotal},
                      {QStringLiteral("s"), Item.Sequencia}});
        saida->BaixaItem(domain::tmPedido, Item.Sequencia);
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

void TController_Mesa::cancelarSequencias(const QList<int>& Sequencias, int SequenciaPrincipal,
                                          const QString& Motivo) {
    // The row and its add-ons, and every surcharge row of the row whatever its state.
    const QString linhas = QStringLiteral("sequencia = any(cast(:s as int[])) or sequenciaacrescimo = :p");
    domain::venda::TravarEstoqueItensPedido(
        m_c, internos::inteiros(m_c.executar(QStringLiteral("select sequencia from produtopedido where ") + linhas,
                                             {{QStringLiteral("s"), arrayInt(Sequencias)},
                                              {QStringLiteral("p"), SequenciaPrincipal}})));
    const auto r = m_c.executar(
        QStringLiteral("update produtopedido set situacao = 'Cancelado', motivocancelamento = :m, "
                       "impressao = case when :g then '2' else impressao end "
                       "where sequencia = any(cast(:s as int[])) or sequenciaacrescimo = :p "
                       "returning sequencia"),
        {{QStringLiteral("m"), Motivo},
         {QStringLiteral("g"), Configuracao().ImprimirGuiaCancelamento},
         {QStringLiteral("s"), arrayInt(Sequencias)},
         {QStringLiteral("p"), SequenciaPrincipal}});
    auto saida = domain::CriarEstoque(m_c)->Saida();
    for (int s : internos::inteiros(r))
        saida->VoltaItem(domain::tmPedido, s, false);
}

std::unique_ptr<TAcaoMesa> TController_Mesa::CancelaItem(int CodMesa, int CodPedido, int Sequencia,
                                                        const QString& Motivo) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    try {
        Unidade u(*this);
        TravarMesasEPedidos(m_c, {CodMesa}, {CodPedido});
        auto item = CarregarItem(Sequencia);
        if (item->Sequencia <= 0 || item->Codpedido != CodPedido) {
            recusar(*r, QStringLiteral("Item não encontrado na ") + m_ctx.TipoMesa + QLatin1Char('.'));
            return r;
        }
        const QString recusa = conferirPedidoAberto(CodPedido, CodMesa);
        if (!recusa.isEmpty()) {
            recusar(*r, recusa);
            return r;
        }
        if (item->Situacao != QStringLiteral("Válido")) {
            recusar(*r, itemNaoValido());
            return r;
        }
        if (item->Seq_Principal_Adicional >= 1) {
            recusar(*r, QStringLiteral("Item nao pode ser cancelado individualmente — e subitem do principal "
                                       "sequencia=%1. Cancele o principal pra cancelar a estrutura inteira.")
                            .arg(item->Seq_Principal_Adicional));
            return r;
        }
        auto mesa = CarregarMesa(CodMesa);
        const QList<int> adicionais = internos::inteiros(
            m_c.executar(QStringLiteral("select sequencia from produtopedido where seq_principal_adicional = :s "
                                        "and situacao = 'Válido' order by sequencia"),
                         {{QStringLiteral("s"), Sequencia}}));
        const QList<int> conjunto = QList<int>{Sequencia} + adicionais;
        const double x = TotalGeralPedido(item->Codpedido, conjunto);
        if (internos::acima(mesa->TotalPago - x, 0.005)) {
            recusar(*r, QStringLiteral("Impossível cancelar este item pois a mesa já possui um pagamento e cancelar "
                                       "o item resultaria em um valor pago superior ao total dos itens restantes."));
            return r;
        }
        // One read answers both guards: a paid share refuses, unpaid ones are discarded.
        const auto pg = m_c.executar(QStringLiteral("select bool_or(coalesce(pago, false)), count(*) "
                                                    "from pagamentoprodutopedido "
                                                    "where sequencia = any(cast(:s as int[]))"),
                                     {{QStringLiteral("s"), arrayInt(conjunto)}});
        if (pg.valor(0, 0).toBool()) {
            recusar(*r, QStringLiteral("Impossível realizar esta operação pois o item (ou parte dele) já possui um "
                                       "pagamento."));
            return r;
        }
        if (pg.valor(0, 1).toLongLong() > 0)
            m_c.executar(QStringLiteral("delete from pagamentoprodutopedido where sequencia = any(cast(:s as int[]))"),
                         {{QStringLiteral("s"), arrayInt(conjunto)}});

        cancelarSequencias(conjunto, Sequencia, Motivo);
        AtualizarTotaisPedido(CodPedido);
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
