// Moving a whole table to a free one, and one row (with its structure) to
// another open table.
#include "mesa/controller_mesa.h"

#include "domain/estoque/estoque.h"
#include "domain/internos/acesso.h"
#include "domain/venda/travas_estoque.h"
#include "mesa/internos/suporte.h"
#include "mesa/internos/textos.h"
#include "mesa/internos/unidade.h"
#include "mesa/travas.h"

#include <algorithm>

namespace mesalto::mesa {

using namespace domain::internos;
using internos::arrayInt;
using internos::recusar;

namespace {
const QString Valido = QStringLiteral("Válido");
const QString Livre = QStringLiteral("LIVRE");

// Table names are compared as plain integers: " 05 " gives "5", while an empty or non-numeric name
// gives "0".
QString nomeNormalizado(const QString& nome) {
    bool ok = false;
    const int n = nome.trimmed().toInt(&ok);
    return QString::number(ok ? n : 0);
}

// A copy starts as a new valid row of the target order with no stock history.
void prepararCopia(TProdutoPedido& it, int CodPedidoDestino, int CodMesaOrigem, int Modo) {
    // The insert hands out a new number, so callers must save the old Sequencia before this call
    // to be able to fill the map.
    it.Sequencia = 0;
    it.Codpedido = CodPedidoDestino;
    it.Sequenciaapp = 0;
    it.Imei.clear();
    it.Situacao = Valido;
    it.MotivoCancelamento.clear();
    // The copy has moved no stock yet; BaixaItens lowers it once the row is inserted, and the
    // flags of the old row would misstate that.
    it.BaixouEstoque = false;
    it.VoltouEstoque = false;
    it.CodBaixar = 0;
    it.CodProducao = 0;
    it.QuantidadeProduto = 0;
    // Mode 0 wipes the print state, so the copy counts as unprinted. Mode 1 keeps it and touches
    // nothing else here. CodMesaOrigem is used in mode 2 alone, which is why the other callers
    // pass 0.
    if (Modo == 0) {
        it.impressao.clear();
        it.Datahoraimpressao = QDateTime();
    } else if (Modo == 2) {
        // a join: the copy keeps the row's print state, so a ticket still
        // queued prints from the principal (the caller moves its papers and
        // takes the absorbed row out of the queue)
        it.Codmesaorigem = CodMesaOrigem;
    }
}
} // namespace

ListaItens TController_Mesa::CarregarEstruturaItem(int Sequencia) {
    // The first row is the item itself, then the rows tied by sequenciaacrescimo, then those tied
    // by seq_principal_adicional. For s = 10, row 10 sorts as 0, a row with sequenciaacrescimo 10
    // as 1 and the rest as 2. TransferirItem relies on this when it inspects front(). The item is
    // matched by number whatever its situation, so a cancelled one still comes back and the caller
    // must check Situacao; the tied rows must be valid.
    return ler<TProdutoPedido>(
        m_c,
        QStringLiteral("where pp.sequencia = :s or (pp.situacao = 'Válido' and "
                       "(pp.sequenciaacrescimo = :s or pp.seq_principal_adicional = :s)) "
                       "order by case when pp.sequencia = :s then 0 when pp.sequenciaacrescimo = :s then 1 else 2 end, "
                       "pp.sequencia"),
        {{QStringLiteral("s"), Sequencia}});
}

void TController_Mesa::ReinserirItens(ListaItens& Itens, int CodPedidoDestino, int CodMesaOrigem, int Modo,
                                      const QString& TextoObs, TMapaSequencias& Mapa) {
    Unidade u(*this);
    // The order is locked before the stock rows, following the lock order in travas.h. The tables
    // come first in that order, so a caller that needs them must hold them by now.
    TravarPedidos(m_c, {CodPedidoDestino});
    {
        QList<int> produtos;
        for (const auto& it : Itens)
            produtos << it->Codproduto;
        domain::venda::TravarEstoqueProdutos(m_c, produtos);
    }
    // The lower-case overload takes no order or stock locks up front and confirms no unit; a
    // caller that already holds both, such as TransferirItem, calls it directly.
    reinserirItens(Itens, CodPedidoDestino, CodMesaOrigem, Modo, TextoObs, Mapa);
    u.confirmar();
}

void TController_Mesa::reinserirItens(ListaItens& Itens, int CodPedidoDestino, int CodMesaOrigem, int Modo,
                                      const QString& TextoObs, TMapaSequencias& Mapa) {
    auto saida = domain::CriarEstoque(m_c)->Saida();
    // Any failure rolls the caller's unit back.
    saida->MoverNaUnidadeDoChamador(true);
    QList<int> novos, todos;

    // Two passes are needed: a subitem stores its principal's number, and the new number exists
    // only after the principals are inserted.
    std::vector<orm::TqvEntidade*> principais;
    QList<int> antigosPrincipais;
    for (auto& it : Itens) {
        // A principal has both links at 0; a row with either one set waits for the second pass.
        if (it->Sequenciaacrescimo != 0 || it->Seq_Principal_Adicional != 0)
            continue;
        // The text is appended to principals only, so subitems keep their notes unchanged.
        it->Observacoes += TextoObs;
        // Saved before prepararCopia sets Sequencia to 0. This list runs parallel to principais,
        // so both must grow together.
        antigosPrincipais << it->Sequencia;
        prepararCopia(*it, CodPedidoDestino, CodMesaOrigem, Modo);
        principais.push_back(it.get());
    }
    internos::inserirLote(m_c, principais);
    for (size_t i = 0; i < principais.size(); ++i) {
        // After the batch insert the entity carries its new number; pairing by index gives old to
        // new, for example 10 to 50.
        const int nova = static_cast<TProdutoPedido*>(principais[i])->Sequencia;
        Mapa.insert(antigosPrincipais[int(i)], nova);
        novos << nova;
        todos << nova;
    }

    std::vector<orm::TqvEntidade*> subitens;
    QList<int> antigosSub;
    for (auto& it : Itens) {
        if (it->Sequenciaacrescimo == 0 && it->Seq_Principal_Adicional == 0)
            continue;
        // With 10 mapped to 50, a row tied to 10 is now tied to 50. A link whose number is not in
        // the map stays as it was.
        if (Mapa.contains(it->Sequenciaacrescimo))
            it->Sequenciaacrescimo = Mapa.value(it->Sequenciaacrescimo);
        if (Mapa.contains(it->Seq_Principal_Adicional))
            it->Seq_Principal_Adicional = Mapa.value(it->Seq_Principal_Adicional);
        antigosSub << it->Sequencia;
        prepararCopia(*it, CodPedidoDestino, CodMesaOrigem, Modo);
        subitens.push_back(it.get());
    }
    internos::inserirLote(m_c, subitens);
    for (size_t i = 0; i < subitens.size(); ++i) {
        const auto* it = static_cast<TProdutoPedido*>(subitens[i]);
        // Subitems enter the map too, so a caller can find the copy of any moved row by its old
        // number.
        Mapa.insert(antigosSub[int(i)], it->Sequencia);
        todos << it->Sequencia;
        // A row tied only by Seq_Principal_Adicional goes to production as an entry of its own;
        // one tied by Sequenciaacrescimo is left out of that list.
        if (it->Sequenciaacrescimo == 0)
            novos << it->Sequencia;
    }
    // Runs after both inserts because it works from the new numbers, and covers principals and
    // subitems in one call.
    saida->BaixaItens(domain::tmPedido, todos, Configuracao().BaixaEstoqueRestaurante);
    AtualizarTotaisPedido(CodPedidoDestino);
    if (Modo == 0) // the destination's order, open, is under the caller's lock
        liberarParaProducao(CodPedidoDestino, novos, true, false);
}

QString TController_Mesa::DesfazerTransferenciaItem(QString& Relatorio, const TMesa& Origem, const TMesa& Destino,
                                                    int SequenciaAntiga, TMapaSequencias& Mapa, ListaItens& Copia) {
    Relatorio.clear();
    // Stays true while the item may be put back on the origin; a refused cancellation on the
    // destination turns it off.
    bool volta = true;
    try {
        Unidade u(*this);
        // An entry in the map means the copy reached the destination and must be cancelled there
        // first. Without one, the item goes straight back to the origin.
        if (Mapa.contains(SequenciaAntiga)) {
            auto c = CancelaItem(Destino.Codmesa, Destino.Codpedido, Mapa.value(SequenciaAntiga),
                                 QStringLiteral("Transferência desfeita"));
            if (c->Acao != QLatin1String(TAcaoMesa::AcaoCancelamentoItemOk)) {
                volta = false;
                Relatorio = QStringLiteral(" O item ficou na ") + nomeTabela(Destino) + QStringLiteral(" (") +
                            c->Mensagem + QStringLiteral(").");
            }
        }
        // Putting the item back while its copy is still valid on the destination would charge it
        // on both tables, so a refusal only reports where it stayed.
        if (volta) {
            // The map still points at the destination's rows; emptied here, it ends up holding the
            // numbers of the rows put back on the origin.
            Mapa.clear();
            // Mode 1 keeps the print state and skips the release to production, so putting the
            // item back does not send it to be made again.
            ReinserirItens(Copia, Origem.Codpedido, 0, 1, {}, Mapa);
            Relatorio = QStringLiteral(" O item continua na ") + nomeTabela(Origem) + QLatin1Char('.');
        }
        u.confirmar();
    } catch (const std::exception& e) {
        Relatorio += QStringLiteral(" E ele NÃO pôde voltar para a ") + nomeTabela(Origem) + QStringLiteral(" (") +
                     textoFalha(e) + QStringLiteral("): lance-o de novo.");
    }
    return Relatorio;
}

// Answers true only when the table was freed and the unit confirmed. False covers a table with
// nothing to free as well as a failure, so callers can't tell the two apart.
bool TController_Mesa::LiberarMesaSemItens(int CodMesa) {
    try {
        Unidade u(*this);
        // The table is locked before it is read, so the order code found below can't be changed on
        // that row by another transaction before the update.
        travarMesas({CodMesa});
        const auto r = m_c.executar(
            QStringLiteral("select m.codpedido, exists (select 1 from produtopedido pp where pp.codpedido = m.codpedido "
                           "and pp.situacao = 'Válido' and coalesce(pp.sequenciaacrescimo, 0) = 0) "
                           "from mesa m where m.codmesa = :m"),
            {{QStringLiteral("m"), CodMesa}});
        // Nothing is written when the table is missing, has no order or still holds a valid row.
        // Rows with sequenciaacrescimo set don't count: add-ons alone do not keep a table open.
        if (r.linhas() == 0 || r.valor(0, 0).toInt() <= 0 || r.valor(0, 1).toBool())
            return false;
        const int pedido = r.valor(0, 0).toInt();
        TravarPedidos(m_c, {pedido});
        m_c.executar(QStringLiteral("update mesa set status = 'LIVRE', nomecliente = '', fecharmesa = false, "
                                    "codpedido = null, telefonecliente = '', nomecliente2 = '', dataultimoitem = null "
                                    "where codmesa = :m"),
                     {{QStringLiteral("m"), CodMesa}});
        // An order left without items has nothing to charge, so it is closed as cancelled.
        m_c.executar(QStringLiteral("update pedido set fechado = true, cancelado = true where codpedido = :p"),
                     {{QStringLiteral("p"), pedido}});
        u.confirmar();
        return true;
    } catch (...) {
        return false;
    }
}

std::unique_ptr<TAcaoMesa> TController_Mesa::TransferirItem(int CodMesaOrigem, int CodMesaDestino, int Sequencia) {
    // The lambda builds its result, unit and entities afresh, so another run carries over nothing
    // from the one before.
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    // The result starts as a refusal; the early returns below only fill in Mensagem, and success
    // is set at the very end.
    recusar(*r, {});
    try {
        Unidade u(*this);
        // Both tables are locked in a single call and before they are read, so their status and
        // order codes hold still for the checks below.
        travarMesas({CodMesaOrigem, CodMesaDestino});
        // Both tables in one read.
        std::unique_ptr<TMesa> origem, destino;
        for (auto& m : ler<TMesa>(m_c, QStringLiteral("where m.codmesa = any(cast(:c as int[]))"),
                                  {{QStringLiteral("c"), arrayInt({CodMesaOrigem, CodMesaDestino})}})) {
            // When both codes are the same the read gives one row, and the origin takes it; the
            // destination is then loaded separately below.
            if (m->Codmesa == CodMesaOrigem && !origem)
                origem = std::move(m);
            else if (m->Codmesa == CodMesaDestino && !destino)
                destino = std::move(m);
        }
        // An empty entity stands for a table that was not found; its Codmesa does not match the
        // code asked for, so the checks below refuse it without a null test.
        if (!origem)
            origem = std::make_unique<TMesa>();
        // Loading the same table again lets that case reach its own message, that the item is
        // already there, instead of being refused as not open.
        if (!destino)
            destino = CodMesaDestino == CodMesaOrigem ? CarregarMesa(CodMesaDestino) : std::make_unique<TMesa>();
        // The orders locked in code order by the read that finds both open and held by their tables.
        QList<int> pedidos;
        // Listed without repeats because the size is compared with the count of open orders: two
        // tables sharing one order must count as one.
        for (int p : {origem->Codpedido, destino->Codpedido})
            if (p > 0 && !pedidos.contains(p))
                pedidos << p;
        std::sort(pedidos.begin(), pedidos.end());
        int abertos = 0;
        if (!pedidos.isEmpty()) {
            const auto k = m_c.executar(
                QStringLiteral("select not coalesce(p.fechado, false) and not coalesce(p.cancelado, false) "
                               "and exists (select 1 from mesa m where m.codpedido = p.codpedido "
                               "and m.codmesa = any(cast(:m as int[]))) "
                               "from pedido p where p.codpedido = any(cast(:p as int[])) "
                               "order by p.codpedido for update"),
                {{QStringLiteral("p"), arrayInt(pedidos)},
                 {QStringLiteral("m"), arrayInt({CodMesaOrigem, CodMesaDestino})}});
            // Each locked order counts when it is neither closed nor cancelled and one of the two
            // tables still holds it. With orders 31 and 40, and 40 already closed, abertos is 1
            // against a size of 2 and the transfer is refused.
            for (int i = 0; i < k.linhas(); ++i)
                abertos += k.valor(i, 0).toBool() ? 1 : 0;
        }
        // Applied only when both tables have an order; otherwise the two checks that follow name
        // the table that is not open.
        if (origem->Codpedido > 0 && destino->Codpedido > 0) {
            if (abertos < pedidos.size()) {
                r->Mensagem = QStringLiteral("O pedido desta ") + m_ctx.TipoMesa +
                              QStringLiteral(" não está mais aberto: atualize a lista e tente de novo.");
                return r;
            }
        }
        if (origem->Codmesa != CodMesaOrigem || origem->Status == Livre || origem->Codpedido <= 0) {
            r->Mensagem = m_ctx.TipoMesa + QStringLiteral(" de origem não está aberta.");
            return r;
        }
        if (destino->Codmesa != CodMesaDestino || destino->Status == Livre || destino->Codpedido <= 0) {
            r->Mensagem = m_ctx.TipoMesa + QStringLiteral(" de destino não está aberta.");
            return r;
        }
        if (CodMesaOrigem == CodMesaDestino) {
            r->Mensagem = QStringLiteral("O item já está nesta ") + m_ctx.TipoMesa + QLatin1Char('.');
            return r;
        }
        // No second copy is kept for an undo: a failure rolls the whole transfer back.
        ListaItens mover = CarregarEstruturaItem(Sequencia);
        // front() is the item itself only if it exists, hence the comparison with Sequencia. An
        // item of another order or one already cancelled is refused the same way.
        if (mover.empty() || mover.front()->Sequencia != Sequencia || mover.front()->Codpedido != origem->Codpedido ||
            mover.front()->Situacao != Valido) {
            r->Mensagem = QStringLiteral("Item não encontrado na ") + nomeTabela(*origem) + QLatin1Char('.');
            return r;
        }
        // Moving a subitem alone would cut it off from its principal, so only the principal may be
        // moved and it brings its rows along.
        if (mover.front()->Sequenciaacrescimo > 0 || mover.front()->Seq_Principal_Adicional > 0) {
            r->Mensagem =
                QStringLiteral("Este é um subitem: transfira o item principal, e ele vai com a estrutura inteira.");
            return r;
        }
        // Both tables and orders are locked: the row is cancelled on the origin under them.
        QString recusa;
        try {
            // The cancellation comes before the copy is inserted, within the same unit. mover was
            // loaded earlier, so the copies are still made from the rows as they stood before
            // being cancelled.
            recusa = cancelarItem(CodMesaOrigem, origem->Codpedido, Sequencia,
                                  QString::fromUtf8(PrefixoMotivoTransferencia) + nomeTabela(*destino));
        } catch (const std::exception& e) {
            recusa = QStringLiteral("Ocorreu um erro ao cancelar - ") + textoFalha(e);
        }
        // Returning here skips u.confirmar(), so nothing done in this unit is kept.
        if (!recusa.isEmpty()) {
            r->Mensagem = recusa;
            return r;
        }
        notificar(CodMesaOrigem, origem->Codpedido, QStringLiteral("ATUALIZACAO"));
        TMapaSequencias mapa;
        // Caught apart from the outer handler to tell the user that the item stays on the origin,
        // which holds because the cancellation above was never confirmed.
        try {
            // The destination order and the rows' stock are locked already.
            reinserirItens(mover, destino->Codpedido, 0, 0, QStringLiteral(" Transferido da ") + nomeTabela(*origem),
                           mapa);
        } catch (const std::exception& e) {
            r->Mensagem = QStringLiteral("A transferência falhou: ") + textoFalha(e) +
                          QStringLiteral(" O item continua na ") + nomeTabela(*origem) + QLatin1Char('.');
            return r;
        }
        // The origin without valid rows is let go (its table and order are locked already).
        if (!m_c.executar(QStringLiteral("select exists (select 1 from produtopedido pp where pp.codpedido = :p "
                                         "and pp.situacao = 'Válido' and coalesce(pp.sequenciaacrescimo, 0) = 0)"),
                          {{QStringLiteral("p"), origem->Codpedido}})
                 .unicoValor()
                 .toBool()) {
            // The same release as in LiberarMesaSemItens, written out here so that a failure
            // throws and takes the transfer back with it; that method would swallow it and answer
            // false.
            m_c.executar(QStringLiteral("update mesa set status = 'LIVRE', nomecliente = '', fecharmesa = false, "
                                        "codpedido = null, telefonecliente = '', nomecliente2 = '', "
                                        "dataultimoitem = null where codmesa = :m"),
                         {{QStringLiteral("m"), CodMesaOrigem}});
            m_c.executar(QStringLiteral("update pedido set fechado = true, cancelado = true where codpedido = :p"),
                         {{QStringLiteral("p"), origem->Codpedido}});
        }
        notificar(CodMesaDestino, destino->Codpedido, QStringLiteral("ATUALIZACAO"));
        // Confirmed before the result turns into a success: if the commit fails, the handler below
        // still reports a refusal.
        u.confirmar();
        internos::sucesso(*r, TAcaoMesa::AcaoTransferenciaItemOk,
                          QStringLiteral("Item transferido para a ") + nomeTabela(*destino) + QLatin1Char('.'));
    } catch (const std::exception& e) {
        recusar(*r, QStringLiteral("Ocorreu um erro ao transferir o item - ") + textoFalha(e));
    }
    return r;
    });
}

// Moves the order itself by pointing it at another table; its items keep their numbers and are not
// copied. Exceptions are not caught inside the lambda, unlike in TransferirItem.
std::unique_ptr<TAcaoMesa> TController_Mesa::TransferirMesa(const QString& NomeOrigem, const QString& NomeDestino,
                                                           int CodVendedor) {
    return repetir([&]() -> std::unique_ptr<TAcaoMesa> {
    auto r = std::make_unique<TAcaoMesa>();
    Unidade u(*this);
    // One statement locks both rows in code order, so two opposite transfers between the same
    // tables can't each hold the row the other waits for.
    m_c.executar(QStringLiteral("select codmesa from mesa where nome in (:o, :d) order by codmesa for update"),
                 {{QStringLiteral("o"), nomeNormalizado(NomeOrigem)}, {QStringLiteral("d"), nomeNormalizado(NomeDestino)}});
    // An empty name is looked up as "0", which is also what nomeNormalizado gives for it in the
    // lock above.
    auto origem = CarregarMesa(0, NomeOrigem.isEmpty() ? QStringLiteral("0") : NomeOrigem);
    auto destino = CarregarMesa(0, NomeDestino.isEmpty() ? QStringLiteral("0") : NomeDestino);
    if (destino->Codmesa == 0) {
        recusar(*r, m_ctx.TipoMesa + QStringLiteral(" não encontrada!"));
        return r;
    }
    // A name that matches no table, or a table without an order, is not an open table.
    if (origem->Status == Livre || origem->Codmesa == 0 || origem->Codpedido <= 0) {
        recusar(*r, QStringLiteral("Somente ") + m_ctx.TipoMesa + QStringLiteral(" ABERTA pode ser transferida!"));
        return r;
    }
    // This also refuses a transfer of a table to itself: the origin has just been found not free,
    // and here it would be the destination.
    if (destino->Status != Livre) {
        recusar(*r, m_ctx.TipoMesa + QStringLiteral(" de Destino não está Livre!"));
        return r;
    }
    // Kept apart because it is needed after LiberarMesa(*origem), for the guide and the
    // notification.
    const int pedido = origem->Codpedido;
    TravarPedidos(m_c, {pedido});
    // A CodVendedor of 0 or below keeps the attendant already on the order.
    m_c.executar(QStringLiteral("update pedido set codmesa = :m, "
                                "codvendedor = case when :v > 0 then :v else codvendedor end where codpedido = :p"),
                 {{QStringLiteral("m"), destino->Codmesa}, {QStringLiteral("v"), CodVendedor},
                  {QStringLiteral("p"), pedido}});
    // The destination takes over the customer data, the time of the last item and the order.
    // Fecharmesa is not carried over: a table that was being closed arrives as simply open.
    destino->Status = QStringLiteral("ABERTA");
    destino->Nomecliente = origem->Nomecliente;
    destino->TelefoneCliente = origem->TelefoneCliente;
    destino->NomeCliente2 = origem->NomeCliente2;
    destino->DataUltimoItem = origem->DataUltimoItem;
    destino->Codpedido = pedido;
    destino->Fecharmesa = false;
    atualizar(m_c, *destino);
    LiberarMesa(*origem);
    atualizar(m_c, *origem);
    if (Configuracao().ImprimeGuiaTransfMesa) {
        domain::TTransfMesaImpressao guia;
        guia.Mesaorigem = origem->Nome;
        guia.Mesadestino = destino->Nome;
        guia.Impressao = 0;
        guia.Codpedido = pedido;
        // The guide is inserted inside the unit, so it is kept only if the transfer is.
        inserir(m_c, guia);
    }
    notificar(destino->Codmesa, pedido, QStringLiteral("ATUALIZACAO"));
    u.confirmar();
    internos::sucesso(*r, TAcaoMesa::AcaoTransferenciaOk,
                      m_ctx.TipoMesa + QLatin1Char(' ') + origem->Nome + QStringLiteral(" transferida para ") +
                          destino->Nome);
    // Moved last, because the notification and the message above still read destino.
    r->Mesa = std::move(destino);
    return r;
    });
}

} // namespace mesalto::mesa
