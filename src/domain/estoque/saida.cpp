/*
 * Lowers the stock of outgoing items and gives it back. Baixar picks where one item draws from
 * (its own balance, a linked product or a production) and notes the choice in the item's fields;
 * Voltar reads those fields to undo exactly that. The list methods aim at the same result with
 * summed statements and turn to the single-item path when an item is not a plain lowering.
 * BaixouEstoque and VoltouEstoque keep an item from moving twice, so they must be saved in the
 * same transaction as the balances.
 */
#include "domain/controllers/catalogo.h"
#include "plataforma/nucleo/frase_operador.h"
#include "domain/entidades/pedido_venda.h"
#include "domain/estoque/controladores.h"
#include "domain/estoque/internos/partes.h"
#include "domain/estoque/internos/portadores.h"
#include "domain/entidades/configuracao.h"
#include "domain/internos/termos_bd.h"
#include "plataforma/bd/conexao.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace mesalto::domain {

using namespace estoque_internos;

namespace {

const QString kProdutoBaixar = QStringLiteral("Produto Baixar");

// With CodBaixar and CodProducao at zero, Voltar takes the item as drawn from its own product. The
// item's identity and quantity stay, so it can be lowered again.
void limparDadosEstoque(TOperacaoSaida& op) {
    op.BaixouEstoque = false;
    op.CodProducao = 0;
    op.QuantidadeBaixar = 0;
    op.CodBaixar = 0;
    op.VoltouEstoque = false;
    op.CodBaixarNoEstoque = 0;
    op.QuantidadeProduto = 0;
    op.TipoProduto.clear();
}

void exigirPortador(TTipoMovimentacao Tipo) {
    if (!TemPortadorSaida(Tipo))
        throw ErroEstoque(QStringLiteral("Operação Não Suportada"));
}

} // namespace

// Leaves t empty when this object works inside a unit and a transaction is already open; the
// commit then belongs to that transaction, and callers must test t before confirming.
void TqvEstoqueSaida::pontoProprio(std::optional<bd::Transacao>& t) {
    if (!m_naUnidade || m_c.profundidadeTransacao() == 0)
        t.emplace(m_c);
}

bool TqvEstoqueSaida::MovimentaEstoque(TTipoMovimentacao Tipo) {
    if (Tipo == tmPedido || Tipo == tmEntrega)
        return Config1->BaixaEstoqueRestaurante();
    return true;
}

// True means the balance moved and op changed, so the caller must save op before committing; false
// means neither happened.
bool TqvEstoqueSaida::Baixar(TTipoMovimentacao Tipo, TOperacaoSaida& op) {
    if (op.BaixouEstoque)
        return false;
    if (!MovimentaEstoque(Tipo))
        return false;
    if (TController_CFOP(m_c).NaoAlteraEstoque(op.CodCfop))
        return false;

    TController_SaldoProduto saldo(m_c);
    const auto produto = saldo.Buscar(op.CodProduto);
    // The product's own balance comes first whatever its kind: a composite with 5 ready and 3 sold
    // takes those 3 and starts no production. Rounding both sides keeps noise such as 0.1 + 0.2
    // against 0.3 from deciding.
    bool direto = ArredondarEstoque(produto->Quantidade) >= ArredondarEstoque(op.Quantidade);
    if (!direto) {
        switch (produto->TipoProduto()) {
        case pBaixar:
        case pAcrescimo: {
            const auto vinculo =
                TController_ProdutoOrigemFinal(m_c).BuscarPorProdutoFinal(op.CodProduto);
            // Without a linked product there is nowhere else to draw from, so the item's own
            // balance takes the lowering although it is short.
            if (vinculo->Codprodutoorigem <= 0) {
                direto = true;
                break;
            }
            // A link of 0.2 per unit and 3 sold draws 0.6 from the linked product. Both the code
            // and this amount are kept in op, because the link may have changed by the time Voltar
            // runs.
            const double q = ArredondarEstoque(vinculo->Quantidade * op.Quantidade);
            op.BaixouEstoque = true;
            op.CodProducao = 0;
            op.QuantidadeBaixar = q;
            op.CodBaixar = vinculo->Codprodutoorigem;
            op.CodBaixarNoEstoque = vinculo->Codprodutoorigem;
            op.VoltouEstoque = false;
            op.QuantidadeProduto = vinculo->Quantidade;
            op.TipoProduto = kProdutoBaixar;
            saldo.SubtrairQuantidade(vinculo->Codprodutoorigem, q);
            break;
        }
        case pComposto:
            if (Config1->BaixaComposicao() && FProducao->PossuiReceita(op.CodProduto)) {
                // Cleared before the production is created, since clearing afterwards would erase
                // its code. BaixouEstoque is set last, so a production that raises leaves the item
                // marked as not lowered.
                limparDadosEstoque(op);
                op.CodProducao = FProducao->CriarProducaoSaida(Tipo, op);
                op.BaixouEstoque = true;
            } else {
                direto = true;
            }
            break;
        default:
            direto = true;
            break;
        }
    }
    // There is no refusal here: a plain product with 2 in stock and 3 sold is lowered all the
    // same. Whether that is allowed is what VerificarQuantidade answers beforehand.
    if (direto) {
        limparDadosEstoque(op);
        op.BaixouEstoque = true;
        saldo.SubtrairQuantidade(produto->Codproduto, op.Quantidade);
    }
    return true;
}

// CodBaixar is tested before CodProducao, and an item with neither goes back to its own product. A
// second call finds VoltouEstoque set, or BaixouEstoque cleared, and does nothing.
bool TqvEstoqueSaida::Voltar(TTipoMovimentacao Tipo, TOperacaoSaida& op, bool LimpaDadosEstoque) {
    if (!op.BaixouEstoque || op.VoltouEstoque)
        return false;
    TController_SaldoProduto saldo(m_c);
    if (op.CodBaixar > 0)
        saldo.SomarQuantidade(op.CodBaixar, op.QuantidadeBaixar);
    else if (op.CodProducao > 0)
        FProducao->VoltaProducaoSaida(op.CodProducao);
    else
        saldo.SomarQuantidade(op.CodProduto, op.Quantidade);
    op.VoltouEstoque = true;
    // Must come after the move, which needs these fields. When cleared, the item can go through
    // Baixar again; when not, both flags stay set, which is the state
    // BaixaOperacaoQueJaVoltouEstoque looks for.
    if (LimpaDadosEstoque)
        limparDadosEstoque(op);
    return true;
}

// Reading, deciding and saving share one transaction, so the flags and the balance change
// together.
void TqvEstoqueSaida::BaixaItem(TTipoMovimentacao Tipo, int Sequencia) {
    exigirPortador(Tipo);
    bd::Transacao t(m_c);
    auto op = LerItemSaida(m_c, Tipo, Sequencia);
    if (Baixar(Tipo, *op))
        GravarItemSaida(m_c, Tipo, *op);
    t.confirmar();
}

// The lowerings the loop of BaixaItens would make, decided from the balances
// read without the stock rows, when every one is a plain lowering: sent in
// one statement that takes the stock rows only then and checks what decided
// still holds, so that launches of the same dishes from many terminals hold
// those rows only from that statement to their commit. False when any item
// needs the full path (or the balances moved against it): nothing changed.
bool TqvEstoqueSaida::baixarDiretasDeUmaVez(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                                           const QHash<int, std::shared_ptr<TOperacaoSaida>>& Itens,
                                           const QHash<int, TSaldoLido>& Lidos, bd::Transacao* Confirmar) {
    struct Decisao {
        double Saldo;
        bool PeloSaldo; // a kind that draws from elsewhere when short: the balance decided
        qint64 Soma = 0, Maximo = 0; // ten-thousandths lowered so far, and the most ever needed
    };
    // Being a QMap, it also hands the guards below over in product code order.
    QMap<int, Decisao> porProduto;
    QStringList cods, deltas;
    QList<int> diretas;
    QSet<int> vistos;
    for (int s : Sequencias) {
        const auto achado = Itens.constFind(s);
        // An item that was not read is left to the full path, which calls BaixaItem for it.
        if (achado == Itens.cend())
            return false;
        const TOperacaoSaida& op = **achado;
        // Itens is not modified here, so a sequence listed twice still looks unlowered; vistos is
        // what keeps it from counting twice.
        if (op.BaixouEstoque || vistos.contains(s))
            continue;
        const auto lido = Lidos.constFind(op.CodProduto);
        if (lido == Lidos.cend())
            return false;
        auto d = porProduto.find(op.CodProduto);
        if (d == porProduto.end()) {
            const TTipoProduto tipo = TipoProdutoDeTexto(lido->Tipo);
            d = porProduto.insert(op.CodProduto,
                                  {lido->Quantidade, tipo == pBaixar || tipo == pAcrescimo || tipo == pComposto});
        }
        // Tested against what the earlier items leave: with 5 in stock and two items of 3, the
        // second sees 2. A composite then needs the full path, while a plain product goes on to
        // -1.
        const bool basta = ArredondarEstoque(d->Saldo) >= ArredondarEstoque(op.Quantidade);
        if (!basta && d->PeloSaldo)
            return false;
        const double delta = ArredondarEstoque(-op.Quantidade);
        d->Saldo = ArredondarEstoque(d->Saldo) + delta;
        // Whole ten-thousandths add up without drift: 1.5 counts as 15000.
        d->Soma += qRound64(-delta * 10000);
        // The highest running sum, not the last, is what the balance must cover: 3 followed by -1
        // ends at 2 but needed 3 on the way.
        d->Maximo = std::max(d->Maximo, d->Soma);
        cods << QString::number(op.CodProduto);
        deltas << QString::number(delta, 'f', 4);
        diretas << s;
        vistos.insert(s);
    }
    // Everything was already lowered. That counts as success, so the unit is still confirmed.
    if (diretas.isEmpty()) {
        if (Confirmar)
            Confirmar->confirmar();
        return true;
    }
    QList<TGuardaSaldo> guardas;
    for (auto it = porProduto.cbegin(); it != porProduto.cend(); ++it) {
        TGuardaSaldo g;
        g.CodProduto = it.key();
        g.Tipo = Lidos.value(it.key()).Tipo;
        // Only these kinds had their path chosen by the balance; for the others just the kind is
        // guarded, as they are lowered from their own balance even when short.
        if (it->PeloSaldo)
            g.Necessario = double(it->Maximo) / 10000.0;
        guardas << g;
    }
    // Confirmar goes along because baixarItens returns without confirming it when this gives true.
    // False sends the caller on to the locked path.
    return BaixarDiretasTravando(m_c, Tipo, diretas, cods, deltas, guardas, Confirmar);
}

void TqvEstoqueSaida::BaixaItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                                 std::optional<bool> BaixaRestaurante) {
    baixarItens(Tipo, Sequencias, BaixaRestaurante, nullptr);
}

// Unidade is confirmed on every normal return, even when nothing had to move, so the caller must
// not confirm it again. An exception leaves it unconfirmed.
void TqvEstoqueSaida::BaixaItensEConfirmar(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                                           bd::Transacao& Unidade, std::optional<bool> BaixaRestaurante) {
    baixarItens(Tipo, Sequencias, BaixaRestaurante, &Unidade);
}

void TqvEstoqueSaida::baixarItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias,
                                  std::optional<bool> BaixaRestaurante, bd::Transacao* Confirmar) {
    exigirPortador(Tipo);
    // Every return that moved nothing must pass through here too, or the caller's unit would stay
    // open.
    const auto confirmar = [&] {
        if (Confirmar)
            Confirmar->confirmar();
    };
    if (Sequencias.isEmpty())
        return confirmar();
    if (Tipo == tmVenda) {
        // Sale items carry a CFOP and batches of their own: one by one.
        bd::Transacao t(m_c);
        for (int s : Sequencias)
            BaixaItem(Tipo, s);
        t.confirmar();
        return confirmar();
    }
    // Without the restaurant's stock setting nothing of an order or delivery moves.
    if (!(BaixaRestaurante ? *BaixaRestaurante : MovimentaEstoque(Tipo)))
        return confirmar();
    std::optional<bd::Transacao> t;
    // With a unit to confirm, that unit is already the transaction, so no other is opened.
    if (!Confirmar)
        pontoProprio(t);
    // The items first (their rows come before the stock rows in the lock
    // order), with their products' balances as they stand.
    QHash<int, TSaldoLido> lidos;
    const auto itens = LerItensSaidaTravados(m_c, Tipo, Sequencias, &lidos);
    // On false nothing has changed, and the same items, already locked, are worked through below.
    if (baixarDiretasDeUmaVez(Tipo, Sequencias, itens, lidos, Confirmar)) {
        if (t)
            t->confirmar();
        return;
    }
    QList<int> produtos;
    for (const auto& op : itens)
        if (!op->BaixouEstoque && !produtos.contains(op->CodProduto))
            produtos << op->CodProduto;
    std::sort(produtos.begin(), produtos.end());
    // Balances as the database holds them, locked in code order with the
    // products they draw from, as one movement at a time may lower those.
    struct Saldo {
        TTipoProduto Tipo;
        double Quantidade;
    };
    // Running balances: each plain lowering below is subtracted here at once, though its update is
    // sent later.
    QHash<int, Saldo> saldos;
    if (!produtos.isEmpty()) {
        QStringList codigos;
        for (int p : produtos)
            codigos << QString::number(p);
        // A common order keeps two terminals from waiting on each other: if both need products 3
        // and 7, both ask for 3 first. The linked products are included because Baixar may lower
        // them later in this transaction.
        const auto r = m_c.executar(
            QStringLiteral("select codproduto, tipo, coalesce(quantidade, 0) from produto "
                           "where codproduto in (select unnest(cast(:c as int[])) union "
                           "select o.codprodutoorigem from produtoorigemfinal o "
                           "where o.codprodutofinal = any(cast(:c as int[]))) order by codproduto for update"),
            {{QStringLiteral("c"), QLatin1Char('{') + codigos.join(QLatin1Char(',')) + QLatin1Char('}')}});
        for (int i = 0; i < r.linhas(); ++i)
            saldos.insert(r.valor(i, 0).toInt(), {TipoProdutoDeTexto(r.valor(i, 1).toString()), r.valor(i, 2).toDouble()});
    }
    // Plain lowerings wait here, summed by product, as the balances they leave
    // are what the next item is checked against.
    QMap<int, QList<QString>> pendentes;
    QList<int> diretas;
    // Must run before any single movement, which reads the stored balance and would otherwise miss
    // what is waiting. Both lists are emptied, so calling it again does nothing.
    auto gravarPendentes = [&] {
        if (pendentes.isEmpty())
            return;
        QStringList cods, qtds;
        // One entry per lowering, with the code repeated: product 7 lowered by 1.5 and by 2 sends
        // 7, 7 and -1.5000, -2.0000, which the statement sums to -3.5.
        for (auto it = pendentes.cbegin(); it != pendentes.cend(); ++it)
            for (const QString& q : it.value()) {
                cods << QString::number(it.key());
                qtds << q;
            }
        // Each quantity rounded as a single movement rounds it; the sum is numeric.
        m_c.executar(QStringLiteral("update produto p set quantidade = coalesce(p.quantidade, 0) + d.q "
                                    "from (select c, sum(q) as q from unnest(cast(:c as int[]), cast(:q as numeric[])) "
                                    "as u(c, q) group by c) d where p.codproduto = d.c"),
                     {{QStringLiteral("c"), QLatin1Char('{') + cods.join(QLatin1Char(',')) + QLatin1Char('}')},
                      {QStringLiteral("q"), QLatin1Char('{') + qtds.join(QLatin1Char(',')) + QLatin1Char('}')}});
        pendentes.clear();
        GravarBaixasDiretas(m_c, Tipo, diretas);
        diretas.clear();
    };
    // After the first item that is not a plain lowering the rest move one by
    // one against the stored balances, exactly as BaixaItem does.
    bool umAUm = false;
    for (int s : Sequencias) {
        const auto achado = itens.constFind(s);
        if (achado == itens.cend()) {
            // BaixaItem reads the item and its balance by itself, so the waiting lowerings have to
            // be in the table first.
            gravarPendentes();
            umAUm = true;
            BaixaItem(Tipo, s);
            continue;
        }
        TOperacaoSaida& op = **achado;
        // This also covers a repeated sequence: op is the shared entry of itens, already marked
        // the first time round.
        if (op.BaixouEstoque)
            continue;
        if (!umAUm) {
            const auto saldo = saldos.find(op.CodProduto);
            if (saldo != saldos.end()) {
                // The same choice Baixar makes, but against the running balance. With 5 in stock
                // and two composite items of 3, the first is plain and the second, seeing 2, goes
                // to Baixar.
                const bool basta = ArredondarEstoque(saldo->Quantidade) >= ArredondarEstoque(op.Quantidade);
                const bool outraOrigem = saldo->Tipo == pBaixar || saldo->Tipo == pAcrescimo || saldo->Tipo == pComposto;
                if (basta || !outraOrigem) {
                    limparDadosEstoque(op);
                    op.BaixouEstoque = true;
                    // The delta a single movement sends (decimal4 of SubtrairQuantidade).
                    const double delta = ArredondarEstoque(-op.Quantidade);
                    // Follows the rounding of the stored balance, so the next item is judged as it
                    // would be after a real update.
                    saldo->Quantidade = ArredondarEstoque(saldo->Quantidade) + delta;
                    pendentes[op.CodProduto] << QString::number(delta, 'f', 4);
                    diretas << op.Sequencia;
                    continue;
                }
            }
            // Reached when the item may draw from elsewhere or its product was not found. From
            // here on the running balances are no longer kept, so umAUm stops them from being
            // used.
            gravarPendentes();
            umAUm = true;
        }
        if (Baixar(Tipo, op))
            GravarItemSaida(m_c, Tipo, op);
    }
    // Writes what is left when every item was plain; otherwise the lists are already empty.
    gravarPendentes();
    // At most one of these two confirms anything, since t is opened only when there is no
    // Confirmar.
    if (t)
        t->confirmar();
    confirmar();
}

// Does not check the kind; the public methods do that first. Batches go back only when the stock
// really did, so repeating the call does not return them twice.
void TqvEstoqueSaida::VoltarUm(TTipoMovimentacao Tipo, int Sequencia, bool LimpaDadosEstoque) {
    bd::Transacao t(m_c);
    auto op = LerItemSaida(m_c, Tipo, Sequencia);
    if (Voltar(Tipo, *op, LimpaDadosEstoque)) {
        GravarItemSaida(m_c, Tipo, *op);
        if (Tipo == tmVenda)
            VoltarLotes(m_c, op->Sequencia);
    }
    t.confirmar();
}

void TqvEstoqueSaida::VoltaItem(TTipoMovimentacao Tipo, int Sequencia, bool LimpaDadosEstoque) {
    exigirPortador(Tipo);
    VoltarUm(Tipo, Sequencia, LimpaDadosEstoque);
}

void TqvEstoqueSaida::VoltaItens(TTipoMovimentacao Tipo, const QList<int>& Sequencias, bool LimpaDadosEstoque) {
    exigirPortador(Tipo);
    if (Sequencias.isEmpty())
        return;
    if (Tipo == tmVenda) {
        // Sale items give their batches back too: one by one.
        bd::Transacao t(m_c);
        for (int s : Sequencias)
            VoltarUm(Tipo, s, LimpaDadosEstoque);
        t.confirmar();
        return;
    }
    std::optional<bd::Transacao> ponto;
    pontoProprio(ponto);
    const auto itens = LerItensSaidaTravados(m_c, Tipo, Sequencias);
    // Each quantity rounded as a single movement rounds it, summed by product.
    QMap<int, QStringList> somas;
    QList<int> voltas;
    QSet<int> vistos;
    for (int s : Sequencias) {
        const auto achado = itens.constFind(s);
        // Items not found are skipped, and a repeated sequence counts once.
        if (achado == itens.cend() || vistos.contains(s))
            continue;
        vistos.insert(s);
        TOperacaoSaida& op = **achado;
        if (!op.BaixouEstoque || op.VoltouEstoque)
            continue;
        // The same order of choice as Voltar. Amounts travel as four-place text so the database
        // adds them as exact decimals: two of 0.2 make 0.4000.
        if (op.CodBaixar > 0)
            somas[op.CodBaixar] << QString::number(ArredondarEstoque(op.QuantidadeBaixar), 'f', 4);
        else if (op.CodProducao > 0)
            FProducao->VoltaProducaoSaida(op.CodProducao);
        else
            somas[op.CodProduto] << QString::number(ArredondarEstoque(op.Quantidade), 'f', 4);
        voltas << s;
    }
    if (!somas.isEmpty()) {
        // cods and qtds run in parallel and may repeat a code, while produtos holds each code once
        // for the locking.
        QStringList cods, qtds, produtos;
        for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
            produtos << QString::number(it.key());
            for (const QString& q : it.value()) {
                cods << QString::number(it.key());
                qtds << q;
            }
        }
        const QString lista = QLatin1Char('{') + produtos.join(QLatin1Char(',')) + QLatin1Char('}');
        // One row needs no order; several are locked in code order first.
        if (somas.size() > 1)
            m_c.executar(QStringLiteral("select codproduto from produto where codproduto = any(cast(:c as int[])) "
                                        "order by codproduto for update"),
                         {{QStringLiteral("c"), lista}});
        const auto r = m_c.executar(
            QStringLiteral("update produto p set quantidade = coalesce(p.quantidade, 0) + d.q "
                           "from (select c, sum(q) as q from unnest(cast(:c as int[]), cast(:q as numeric[])) "
                           "as u(c, q) group by c) d where p.codproduto = d.c returning p.codproduto"),
            {{QStringLiteral("c"), QLatin1Char('{') + cods.join(QLatin1Char(',')) + QLatin1Char('}')},
             {QStringLiteral("q"), QLatin1Char('{') + qtds.join(QLatin1Char(',')) + QLatin1Char('}')}});
        // An update passes over a missing product without an error, so the count of returned rows
        // is what reveals it. Raising here comes before the items are marked and before the
        // commit.
        if (r.linhas() < somas.size()) {
            QSet<int> movidos;
            for (int i = 0; i < r.linhas(); ++i)
                movidos.insert(r.valor(i, 0).toInt());
            for (auto it = somas.cbegin(); it != somas.cend(); ++it)
                if (!movidos.contains(it.key()))
                    throw erros::ErroOperadorComo<std::out_of_range>("Produto {valor} não cadastrado.", {{"valor", it.key()}});
        }
    }
    // Includes the items undone through a production, which add nothing to somas.
    GravarVoltas(m_c, Tipo, voltas, LimpaDadosEstoque);
    if (ponto)
        ponto->confirmar();
}

// VoltarUm commits item by item: with no transaction around the call, items already given back
// stay so when a later one fails.
void TqvEstoqueSaida::VoltaOperacao(TTipoMovimentacao Tipo, int CodOperacao,
                                    bool LimpaDadosEstoque) {
    exigirPortador(Tipo);
    if (CodOperacao == 0)
        return;
    // Each item is its own movement; it is read again under lock so a
    // concurrent change of its flags is seen.
    for (const auto& item : LerItensSaida(m_c, Tipo, CodOperacao))
        VoltarUm(Tipo, item->Sequencia, LimpaDadosEstoque);
}

// Lowers again the items that were given back without having their data cleared; the others are
// left alone.
void TqvEstoqueSaida::BaixaOperacaoQueJaVoltouEstoque(TTipoMovimentacao Tipo, int CodOperacao) {
    exigirPortador(Tipo);
    if (CodOperacao == 0)
        return;
    for (const auto& item : LerItensSaida(m_c, Tipo, CodOperacao)) {
        bd::Transacao t(m_c);
        auto op = LerItemSaida(m_c, Tipo, item->Sequencia);
        if (op->BaixouEstoque && op->VoltouEstoque) {
            // Baixar refuses an item still marked as lowered, so the old data goes first. If
            // Baixar then moves nothing, the cleared copy is not saved and the row keeps its
            // flags.
            limparDadosEstoque(*op);
            if (Baixar(Tipo, *op))
                GravarItemSaida(m_c, Tipo, *op);
        }
        t.confirmar();
    }
}

// Answers whether the quantity may go out, following the sources Baixar would use, and moves
// nothing itself.
bool TqvEstoqueSaida::VerificarQuantidade(TTipoMovimentacao Tipo, int CodProduto,
                                          double Quantidade) {
    // Both settings in one read.
    const auto k = domain::internos::primeiraLinha<TConfiguracao>(
        m_c, QString(), {},
        {QStringLiteral("EstoqueNegativo"), QStringLiteral("UtilizarBaixaEstoqueRestaurante")});
    if (k->EstoqueNegativo)
        return true;
    // With the setting off, Baixar moves nothing for these kinds, so nothing can be short.
    if ((Tipo == tmPedido || Tipo == tmEntrega) && !k->UtilizarBaixaEstoqueRestaurante)
        return true;
    const auto produto = TController_SaldoProduto(m_c).Buscar(CodProduto);
    if (ArredondarEstoque(produto->Quantidade) >= ArredondarEstoque(Quantidade))
        return true;
    switch (produto->TipoProduto()) {
    case pBaixar:
    case pAcrescimo: {
        const auto vinculo = TController_ProdutoOrigemFinal(m_c).BuscarPorProdutoFinal(CodProduto);
        // Baixar would use the product's own balance here, already known to be short, so the
        // product's own permission decides.
        if (vinculo->Codprodutoorigem <= 0)
            return produto->Permitivendernegativo;
        if (vinculo->Permitivendernegativo)
            return true;
        // With 1 in the linked product and 0.2 per unit, 5 units need exactly 1 and pass; 6 need
        // 1.2 and fail.
        return ArredondarEstoque(vinculo->QtdOrigem) >=
               ArredondarEstoque(vinculo->Quantidade * Quantidade);
    }
    case pComposto:
        // The same condition as in Baixar; asking for the recipe first also keeps
        // VerificaQuantidade from raising on a product without one.
        if (Config1->BaixaComposicao() && FProducao->PossuiReceita(CodProduto))
            return FProducao->VerificaQuantidade(CodProduto, Quantidade);
        return produto->Permitivendernegativo;
    default:
        return produto->Permitivendernegativo;
    }
}

} // namespace mesalto::domain
