/*
 * Decides whether a table order or delivery can take another payment, and keeps the cash book that
 * payments and till operations post to. PodeIncluir resolves the account and compares the value
 * with what is left; once the payment is saved, its code goes to LancarPagamentoParcial. Methods
 * that insert or delete book entries open a transaction, take the advisory lock and only then
 * touch balances, because each entry stores a running total built on the one before it.
 */
#include "domain/venda/caixa.h"

#include "domain/internos/acesso.h"
#include "domain/venda/saldo_conta.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::domain::venda {

using domain::internos::inserirOuAtualizar;
using domain::internos::ler;
using domain::internos::primeiro;

namespace {
// One key for the whole book: every posting serialises on it.
constexpr qint64 ChaveLivroCaixa = 0x4C49565243584131LL;

QString dinheiro(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
} // namespace

// A NULL cancelado counts as not cancelled. LancarPagamentosEntrega posts the payments in the key
// order given here.
orm::ListaEntidades<TPagamentoParcial> TController_PagamentoParcial::ListarPorEntrega(int CodEntrega) {
    return ler<TPagamentoParcial>(
        m_c, QStringLiteral("where p.codentrega = :c and coalesce(p.cancelado, false) = false order by p.codpagamentoparcial"),
        {{QStringLiteral("c"), CodEntrega}});
}

// Only the five listed properties are read; the others keep a new entity's values. Such an entity
// must not go to Salvar, whose update writes every updatable column and would overwrite the stored
// ones.
orm::ListaEntidades<TPagamentoParcial> TController_PagamentoParcial::ListarResumoEntrega(int CodEntrega) {
    return ler<TPagamentoParcial>(
        m_c, QStringLiteral("where p.codentrega = :c and coalesce(p.cancelado, false) = false order by p.codpagamentoparcial"),
        {{QStringLiteral("c"), CodEntrega}},
        {QStringLiteral("Codpagamentoparcial"), QStringLiteral("Codformapagamento"), QStringLiteral("Descformapgto"),
         QStringLiteral("Valorpago"), QStringLiteral("Troco")});
}

orm::ListaEntidades<TPagamentoParcial> TController_PagamentoParcial::ListarPorPedido(int CodPedido) {
    return ler<TPagamentoParcial>(
        m_c, QStringLiteral("where p.codpedido = :c and coalesce(p.cancelado, false) = false order by p.codpagamentoparcial"),
        {{QStringLiteral("c"), CodPedido}});
}

std::unique_ptr<TPagamentoParcial> TController_PagamentoParcial::Buscar(int CodPagamento) {
    return primeiro<TPagamentoParcial>(m_c, QStringLiteral("where p.codpagamentoparcial = :c"),
                                       {{QStringLiteral("c"), CodPagamento}});
}

void TController_PagamentoParcial::Salvar(TPagamentoParcial& Pagamento) { inserirOuAtualizar(m_c, Pagamento); }

// The outputs are reset first, so a false answer leaves no old account behind. Equal codes count
// as one delivery: 7 and 7 give delivery 7, 7 and 0 give order 7, 7 and 9 give false.
bool TController_PagamentoParcial::ResolverConta(int CodPedido, int CodEntrega, bool& EhEntrega, int& CodConta) {
    EhEntrega = false;
    CodConta = 0;
    if (CodPedido <= 0 && CodEntrega <= 0)
        return false;
    if (CodPedido > 0 && CodEntrega > 0) {
        if (CodPedido != CodEntrega)
            return false;
        EhEntrega = true;
        CodConta = CodEntrega;
        return true;
    }
    if (CodEntrega > 0) {
        EhEntrega = true;
        CodConta = CodEntrega;
        return true;
    }
    CodConta = CodPedido;
    return true;
}

double TController_PagamentoParcial::ValorTotalConta(bool EhEntrega, int CodConta) {
    if (CodConta <= 0)
        return 0;
    const auto r = m_c.executar(EhEntrega ? QStringLiteral("select taxatotalgeral from entrega where codentrega = :c")
                                          : QStringLiteral("select valortotalnf from pedido where codpedido = :c"),
                                {{QStringLiteral("c"), CodConta}});
    return r.linhas() ? r.valor(0, 0).toDouble() : 0;
}

// Change is taken off, so 50 paid with 8 of change counts 42. CodPagamentoIgnorar keeps a saved
// payment that is checked again from counting against itself; 0, the key of an unsaved one, leaves
// none out. The outer coalesce turns the NULL sum of no rows into 0.
double TController_PagamentoParcial::TotalPago(bool EhEntrega, int CodConta, int CodPagamentoIgnorar) {
    if (CodConta <= 0)
        return 0;
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(sum(coalesce(valorpago,0) - coalesce(troco,0)), 0) from pagamentoparcial "
                       "where %1 = :c and coalesce(cancelado, false) = false and codpagamentoparcial <> :ignorar")
            .arg(EhEntrega ? QStringLiteral("codentrega") : QStringLiteral("codpedido")),
        {{QStringLiteral("c"), CodConta}, {QStringLiteral("ignorar"), CodPagamentoIgnorar >= 1 ? CodPagamentoIgnorar : 0}});
    return r.valor(0, 0).toDouble();
}

// Both columns are scalar subqueries, so mov_caixa has one row even without settings or a till:
// supervisionado falls back to false and movimento to NULL. A codmovimentoacumulado of 0 also
// becomes NULL through the case, which SqlPodePagar relies on. The cast gives a NULL :caixa a
// type.
QString TController_PagamentoParcial::SqlMovimentoDoPagamento() {
    return QStringLiteral(
        "mov_caixa as (select coalesce((select operadorrestaurante from configuracao limit 1), false) "
        "as supervisionado, (select case when cx.codmovimentoacumulado > 0 then cx.codmovimentoacumulado end "
        "from caixa cx where cx.codcaixa = cast(:caixa as integer) for share) as movimento)");
}

QString TController_PagamentoParcial::SqlPodePagar() {
    return QStringLiteral("(mov_caixa.movimento is not null or not mov_caixa.supervisionado)");
}

// Has to run inside the caller's transaction, or the row lock ends with this statement. A CodCaixa
// of 0 or less is sent as NULL, matches no till and locks nothing: the payment passes with
// Movimento 0 when unsupervised and is refused when supervised.
bool TController_PagamentoParcial::MovimentoDoPagamento(bd::Conexao& c, int CodCaixa, int& Movimento,
                                                        QString& Recusa) {
    Movimento = 0;
    Recusa.clear();
    const auto r = c.executar(QStringLiteral("with ") + SqlMovimentoDoPagamento() +
                                  QStringLiteral(" select coalesce(movimento, 0), ") + SqlPodePagar() +
                                  QStringLiteral(" from mov_caixa"),
                              {{QStringLiteral("caixa"), CodCaixa > 0 ? QVariant(CodCaixa) : QVariant()}});
    Movimento = r.linhas() ? r.valor(0, 0).toInt() : 0;
    if (!r.linhas() || !r.valor(0, 1).toBool()) {
        Recusa = QString::fromUtf8(MensagemCaixaFechado);
        return false;
    }
    return true;
}

// A payment with no account, or on one whose total is zero or less, is accepted unchecked.
// Otherwise 50 offered against 40 left is 10 too much: a form that allows change returns it in
// Troco, another form is refused.
bool TController_PagamentoParcial::ValidarNovoPagamento(bool EhEntrega, int CodConta, int CodPagamentoIgnorar,
                                                        int CodFormaPagamento, double Valor, double& Troco,
                                                        QString& Mensagem) {
    Troco = 0;
    Mensagem.clear();
    if (CodConta <= 0)
        return true;
    const TSaldoConta saldo = LerSaldoConta(m_c, EhEntrega, CodConta, CodPagamentoIgnorar, CodFormaPagamento);
    if (saldo.Total <= Currency())
        return true;
    const Currency meioCentavo = Currency::deBruto(50);
    const double resta = saldo.Restante().paraDouble();
    // Tested before the change, because on a settled account the whole value would count as change
    // and a form that allows it would let the payment through.
    if (saldo.Restante() <= meioCentavo) {
        Mensagem = QString::fromUtf8(MensagemContaPaga);
        return false;
    }
    const Currency troco = saldo.TrocoDe(Currency::deDouble(Valor));
    if (troco <= meioCentavo)
        return true;
    const double excesso = troco.paraDouble();
    if (saldo.FormaPermiteTroco) {
        Troco = excesso;
        return true;
    }
    Mensagem = QString::fromUtf8("Valor acima do que falta pagar nesta conta (restam R$ %1) e a forma %2 nao permite "
                                  "troco. Confira se este pagamento ja foi lancado.")
                   .arg(dinheiro(resta), saldo.FormaDescricao.trimmed());
    return false;
}

bool TController_PagamentoParcial::PodeIncluir(int CodPedido, int CodEntrega, int CodPagamentoIgnorar,
                                               int CodFormaPagamento, double Valor, double& Troco, QString& Mensagem) {
    Troco = 0;
    Mensagem.clear();
    bool ehEntrega = false;
    int conta = 0;
    if (CodPedido > 0 && CodEntrega > 0 && CodPedido != CodEntrega) {
        // Two different accounts: recording it would credit one of them blindly.
        Mensagem = QString::fromUtf8(MensagemContasConflitantes);
        return false;
    }
    // ResolverConta answers false both for no code and for codes that differ, and here false means
    // accept, so the conflict has to be refused above. What is left is a payment without an
    // account.
    if (!ResolverConta(CodPedido, CodEntrega, ehEntrega, conta))
        return true;
    return ValidarNovoPagamento(ehEntrega, conta, CodPagamentoIgnorar, CodFormaPagamento, Valor, Troco, Mensagem);
}

// ---------------------------------------------------------------------------

void TController_LivroCaixa::excluir(const char* coluna, int codigo) {
    // The lock belongs to the transaction, so the transaction is opened first and the lock covers
    // both statements until it ends.
    bd::Transacao t(m_c);
    m_c.bloquearConsultivoTransacao(ChaveLivroCaixa);
    // Later balances lose the value of every deleted entry before them.
    const QString col = QLatin1String(coluna);
    // Runs before the delete because the sums read the rows to be deleted. Entries of +100, -30
    // and +50 have balances 100, 70 and 120; deleting the -30 turns the last into 120 - (-30) =
    // 150. The exists test spares rows with no deleted entry before them, whose NULL sum would
    // wipe their balance. "Is distinct from" keeps rows where the column is NULL, which <> would
    // drop.
    m_c.executar(QStringLiteral("update livrocaixa l set saldoacumulado = coalesce(l.saldoacumulado,0) - "
                                "(select sum(case when d.tipo = 'S' then -coalesce(d.valor,0) else coalesce(d.valor,0) end) "
                                "from livrocaixa d where d.%1 = :c and d.codlivrocaixa < l.codlivrocaixa) "
                                "where l.%1 is distinct from :c and exists (select 1 from livrocaixa d "
                                "where d.%1 = :c and d.codlivrocaixa < l.codlivrocaixa)")
                     .arg(col),
                 {{QStringLiteral("c"), codigo}});
    m_c.executar(QStringLiteral("delete from livrocaixa where %1 = :c").arg(col), {{QStringLiteral("c"), codigo}});
    t.confirmar();
}

void TController_LivroCaixa::ExcluirPorEntrega(int CodEntrega) { excluir("codentrega", CodEntrega); }
void TController_LivroCaixa::ExcluirPorPedido(int CodPedido) { excluir("codpedido", CodPedido); }
void TController_LivroCaixa::ExcluirPorPagamentoParcial(int CodPagamento) { excluir("codpagamentoparcial", CodPagamento); }
void TController_LivroCaixa::ExcluirPorPagamentoVenda(int CodPgtoVenda) { excluir("codpgtomovimentoecf", CodPgtoVenda); }

// The highest key counts as the last entry. A caller building a new balance on it has to hold the
// book's lock already, or two postings could start from the same balance.
double TController_LivroCaixa::UltimoSaldo() {
    const auto r = m_c.executar(
        QStringLiteral("select saldoacumulado from livrocaixa order by codlivrocaixa desc limit 1"));
    return r.linhas() ? r.valor(0, 0).toDouble() : 0;
}

void TController_LivroCaixa::LancarPagamentoParcial(int CodPagamento, const QString& Origem,
                                                   const QString& Complemento) {
    // A payment whose form posts nothing to the book takes neither the
    // book's lock nor a savepoint.
    auto pg = TController_PagamentoParcial(m_c).Buscar(CodPagamento);
    if (!pg->RestLivroCaixa || pg->CodPlanoDeContasCaixa <= 0)
        return;
    bd::Transacao t(m_c);
    m_c.bloquearConsultivoTransacao(ChaveLivroCaixa);
    // The first read only decided whether to post; the values come from this one, made after any
    // wait for the lock. The entry is also looked up under the lock, so two terminals posting the
    // same payment cannot both find none and insert two.
    pg = TController_PagamentoParcial(m_c).Buscar(CodPagamento);
    auto l = primeiro<TLivroCaixa>(m_c, QStringLiteral("where codpagamentoparcial = :c order by codlivrocaixa"),
                                   {{QStringLiteral("c"), CodPagamento}});
    const bool existia = l->Codlivrocaixa > 0;
    const double valorAntigo = l->Valor;
    l->Tipo = QStringLiteral("E");
    l->Datalancamento = Relogio::hoje();
    l->Valor = pg->Valorpago - pg->Troco;
    TEntradaPagamento e;
    // For an origin the book does not name, an existing entry keeps its description and links
    // while its value is still replaced.
    if (EntradaDePagamento(Origem, Complemento, pg->Codpedido, pg->Codentrega, pg->Descformapgto, e)) {
        if (Origem == QLatin1String("MESA"))
            l->Codpedido = e.CodPedido;
        else
            l->Codentrega = e.CodEntrega;
        l->Descricao = e.Descricao;
    }
    l->Descricao = l->Descricao.left(100);
    l->Valorsaldo = 0;
    l->Codplanoconta = pg->CodPlanoDeContasCaixa;
    l->Codpagamentoparcial = CodPagamento;
    if (!existia) {
        l->Saldoacumulado = UltimoSaldo() + l->Valor;
    } else {
        // Posting again replaces the entry's value; it is not counted twice.
        const double diferenca = l->Valor - valorAntigo;
        // Going from 42 to 50 adds 8 here and to every later entry. The update leaves this row out
        // with > because inserirOuAtualizar below saves its balance.
        l->Saldoacumulado += diferenca;
        m_c.executar(QStringLiteral("update livrocaixa set saldoacumulado = coalesce(saldoacumulado,0) + :d "
                                    "where codlivrocaixa > :c"),
                     {{QStringLiteral("d"), diferenca}, {QStringLiteral("c"), l->Codlivrocaixa}});
    }
    inserirOuAtualizar(m_c, *l);
    t.confirmar();
}

// Matches the origin exactly, case included. A table payment reads like "Mov. Mesa / Pedido: 12 /
// 345 | Dinheiro", with Complemento 12 and order 345; the other origins ignore Complemento.
bool TController_LivroCaixa::EntradaDePagamento(const QString& Origem, const QString& Complemento, int CodPedido,
                                                int CodEntrega, const QString& DescFormaPgto,
                                                TEntradaPagamento& Entrada) {
    Entrada = {};
    const QString forma = QStringLiteral(" | ") + DescFormaPgto;
    if (Origem == QLatin1String("MESA")) {
        Entrada.CodPedido = CodPedido;
        Entrada.Descricao = QStringLiteral("Mov. Mesa / Pedido: ") + Complemento + QStringLiteral(" / ") +
                            QString::number(CodPedido) + forma;
    } else if (Origem == QLatin1String("ENTREGA")) {
        Entrada.CodEntrega = CodEntrega;
        Entrada.Descricao = QStringLiteral("Mov. Entrega : ") + QString::number(CodEntrega) + forma;
    } else if (Origem == QLatin1String("BALCAO")) {
        Entrada.CodEntrega = CodEntrega;
        Entrada.Descricao = QStringLiteral("Mov. Balcão : ") + QString::number(CodEntrega) + forma;
    } else if (Origem == QLatin1String("ENTREGA_APP")) {
        Entrada.CodEntrega = CodEntrega;
        Entrada.Descricao =
            QStringLiteral("Mov. APP Entrega/Balcao/Ficha/Ingresso : ") + QString::number(CodEntrega) + forma;
    } else {
        return false;
    }
    Entrada.Descricao = Entrada.Descricao.left(100);
    return true;
}

// Passes the same key the methods here lock with; with another key, an entry written this way and
// one written by them could start from the same balance.
QString TController_LivroCaixa::SqlSaldoSobTrava() {
    return QStringLiteral("livrocaixa_saldo_sob_trava(cast(%1 as bigint))").arg(ChaveLivroCaixa);
}

int TController_LivroCaixa::LancarOperacaoCaixa(int CodOperadorDeCaixa, bool Entrada, double Valor,
                                                const QString& Descricao, int CodPlanoConta, int CodMovimento) {
    bd::Transacao t(m_c);
    m_c.bloquearConsultivoTransacao(ChaveLivroCaixa);
    // The stored valor carries no direction: from a balance of 120, a withdrawal of 30 stores
    // valor 30, tipo S and balance 90. A negative Valor would reverse the movement.
    const double saldo = UltimoSaldo() + (Entrada ? Valor : -Valor);
    // tipo marks the withdrawal so a later deletion takes it out with its sign.
    const int cod = m_c.executar(QStringLiteral("insert into livrocaixa (tipo, codoperadordecaixa, datalancamento, valor, "
                                                "descricao, saldoacumulado, valorsaldo, codplanoconta, "
                                                "codmovimentoacumulado, origem) values (:t, :o, :d, :v, :ds, :s, 0, "
                                                ":p, :m, 'RESTAURANTE') returning codlivrocaixa"),
                                 {{QStringLiteral("t"), Entrada ? QStringLiteral("E") : QStringLiteral("S")},
                                  {QStringLiteral("o"), CodOperadorDeCaixa},
                                  {QStringLiteral("d"), Relogio::hoje()},
                                  {QStringLiteral("v"), Valor},
                                  {QStringLiteral("ds"), Descricao.left(100)},
                                  {QStringLiteral("s"), saldo},
                                  {QStringLiteral("p"), CodPlanoConta},
                                  {QStringLiteral("m"), CodMovimento > 0 ? QVariant(CodMovimento) : QVariant()}})
                        .unicoValor()
                        .toInt();
    t.confirmar();
    return cod;
}

// The outer transaction makes the postings one unit, so a failure midway leaves none of them in
// the book. Running it again replaces values instead of adding entries, since each entry is found
// by its payment.
void TController_LivroCaixa::LancarPagamentosEntrega(int CodEntrega, const QString& Origem) {
    bd::Transacao t(m_c);
    for (const auto& p : TController_PagamentoParcial(m_c).ListarPorEntrega(CodEntrega))
        LancarPagamentoParcial(p->Codpagamentoparcial, Origem, QString());
    t.confirmar();
}

void TController_LivroCaixa::LancarPagamentosPedido(int CodPedido, const QString& Complemento) {
    bd::Transacao t(m_c);
    for (const auto& p : TController_PagamentoParcial(m_c).ListarPorPedido(CodPedido))
        LancarPagamentoParcial(p->Codpagamentoparcial, QStringLiteral("MESA"), Complemento);
    t.confirmar();
}

// Only the links change, not values or balances, so the book's lock is not needed.
void TController_LivroCaixa::RevincularPagamentoVenda(int CodPgtoNovo, int CodPgtoAntigo, int CodVenda) {
    m_c.executar(QStringLiteral("update livrocaixa set codvenda = :v, codpgtomovimentoecf = :novo "
                                "where codpgtomovimentoecf = :antigo"),
                 {{QStringLiteral("v"), CodVenda}, {QStringLiteral("novo"), CodPgtoNovo},
                  {QStringLiteral("antigo"), CodPgtoAntigo}});
}

// Both codes have to match. The entry stays in the book with its value and balance, but
// ExcluirPorPagamentoVenda can no longer find it by the payment's code.
void TController_LivroCaixa::DesvincularPagamentoVenda(const TPgtoVenda& Pagamento) {
    m_c.executar(QStringLiteral("update livrocaixa set codvenda = null, codpgtomovimentoecf = null "
                                "where codvenda = :v and codpgtomovimentoecf = :p"),
                 {{QStringLiteral("v"), Pagamento.Codvenda}, {QStringLiteral("p"), Pagamento.Codpgtomovimentoecf}});
}

} // namespace mesalto::domain::venda
