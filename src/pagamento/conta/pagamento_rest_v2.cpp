/*
 * Takes payments for a table's order or a delivery and closes the account once they cover it. One
 * account at a time lives in the datasets of m_dm: CarregarContaV2 chooses it, and the totals,
 * balance and consumer are worked out from what was last read there. Inserting a payment and
 * closing both lock the account, read it again, decide on the fresh figures and commit through
 * confirmar. Drawer, prints and panel notices come after that commit, and their failures are
 * logged without undoing it. Operator questions go through IPerguntasPagamentoRest before the lock
 * is taken.
 */
#include "pagamento/conta/pagamento_rest_v2.h"

#include "plataforma/erros/erro_operador.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/financeiro_controllers.h"
#include "domain/venda/caixa.h"
#include "domain/venda/cashback.h"
#include "entrega/controller_entrega.h"
#include "pagamento/conta/internos/campos.h"
#include "pagamento/conta/internos/gravacao.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <cstdlib>

namespace mesalto::pagamento {

using bd::Parametros;

namespace {

const Currency Tolerancia004 = Currency::deBruto(40);

// Used where two amounts must agree as the operator sees them, so a difference below a cent does
// not count as a difference.
Currency centavos(Currency v) { return ParaCentavos(v, TRegraCentavos::AfastandoZero); }

// Decodes the literal as UTF-8. It feeds comparisons as well as messages: the test of
// Tipotratamento against "À Prazo" only matches while this source is saved in that encoding.
QString T(const char* s) { return QString::fromUtf8(s); }

// What the operator reads; the log keeps the full text.
QString textoErro(const std::exception& e) { return erros::TextoErroOperador(e); }
QString textoLog(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

// The datasets are built on the same connection as m_c, so what they read and write falls inside
// the locks and transactions opened here.
TPagamentoRestV2::TPagamentoRestV2(bd::Conexao& c, TContextoPagamentoRestV2 Contexto)
    : m_c(c), m_ctx(std::move(Contexto)), m_dm(c) {}

// Rounds to whole hundreds of the raw value, halves going away from zero: raw 12350 gives 12400,
// 12349 gives 12300 and -12350 gives -12400. The work is done on the magnitude and the sign put
// back, because integer division truncates toward zero and adding 50 to a negative would round it
// the other way.
Currency TPagamentoRestV2::Arredondar2(Currency Valor) {
    const std::int64_t b = Valor.bruto();
    const std::int64_t m = (std::llabs(b) + 50) / 100 * 100;
    return Currency::deBruto(b < 0 ? -m : m);
}

// The timing callback is optional; without one the marks are dropped and the flow is the same.
void TPagamentoRestV2::marcar(const QString& Marca) {
    if (m_ctx.MarcarDesempenho)
        m_ctx.MarcarDesempenho(Marca);
}

// Last stop for failures that must not interrupt the operator. With no callback set, the error
// leaves no trace.
void TPagamentoRestV2::registrarErro(const QString& Rotina, const QString& Mensagem) {
    if (m_ctx.RegistrarErro)
        m_ctx.RegistrarErro(Rotina, Mensagem);
}

// Does nothing for a delivery. Called after the lock's scope has ended, so the panel is told about
// data already committed.
void TPagamentoRestV2::notificarPainelConta() {
    if (ContaEhMesa())
        internos::NotificarPedido(m_c, m_ctx.Dashboard, m_ctx.RegistrarErro, m_dm.Codigo, QStringLiteral("ATUALIZACAO"));
}

bool TPagamentoRestV2::configuracao2(const char* Coluna) { return internos::Configuracao2Ligada(m_c, Coluna); }

QString TPagamentoRestV2::TipoContaTexto() const {
    return ContaEhMesa() ? QStringLiteral("pedido") : QStringLiteral("entrega");
}

// ---------------------------------------------------------------- loading

// The account, its consumer and its payments come in one statement (one
// round trip, not one per dataset); the performance log keeps a mark per
// dataset all the same: the first one after the statement carries its time,
// the others what filling each dataset took.
void TPagamentoRestV2::marcarParte(TDMPagamentoRestV2::TParteConta Parte, bool Conta) {
    using P = TDMPagamentoRestV2::TParteConta;
    // Conta is true on a full load, which marks each dataset. On a payments reload it is false:
    // the same statement still reads everything, but just the two payment marks are logged.
    switch (Parte) {
    case P::DadosPedido:
        if (Conta)
            marcar(QStringLiteral("  dados do pedido (QDadosPedido)"));
        break;
    case P::Pedido:
        if (Conta)
            marcar(QStringLiteral("  pedido (TabPedido)"));
        break;
    case P::Entrega:
        if (Conta)
            marcar(QStringLiteral("  entrega (TabEntrega)"));
        break;
    case P::Cliente:
        if (Conta)
            marcar(QStringLiteral("  consumidor (QCliente)"));
        break;
    case P::Pagamentos:
        marcar(QStringLiteral("    lista de pagamentos (TabPagamento)"));
        break;
    case P::Rodape:
        // On a full load the footer gives two marks, its own and then the one that ends the
        // payments section, so the footer has to be the last part reported.
        marcar(QStringLiteral("    totais do rodape (QRodapePagamento)"));
        if (Conta)
            marcar(QStringLiteral("  pagamentos (TabPagamento + QRodapePagamento)"));
        break;
    }
}

// Must run before the other methods are used, since they take the account from m_dm. Loading
// replaces whatever account was there.
void TPagamentoRestV2::CarregarContaV2(TTipoPagamentoRestV2 Tipo, int Codigo) {
    m_dm.Tipo = Tipo;
    m_dm.Codigo = Codigo;
    // The flag belongs to one account: while it is true FecharContaV2 skips the drawer, so a value
    // left from the previous account would keep the drawer shut for this one.
    m_gavetaAberta = false;
    internos::Reabrir(m_dm.QListaFP);
    marcar(QStringLiteral("  formas de pagamento (QListaFP)"));
    m_dm.LerConta(Relogio::hoje(), [this](TDMPagamentoRestV2::TParteConta p) { marcarParte(p, true); });
}

// The payments' reload right after the account's read finds them already read.
void TPagamentoRestV2::ReabrirContaV2() { m_dm.LerConta(Relogio::hoje()); }

// Returns at once when the account has just been read, so the usual pair ReabrirContaV2 and
// CarregarPagamentosV2 costs one read. Otherwise the whole account is read again, not the payments
// alone.
void TPagamentoRestV2::CarregarPagamentosV2() {
    if (m_dm.ContaRecemLida())
        return;
    m_dm.LerConta(Relogio::hoje(), [this](TDMPagamentoRestV2::TParteConta p) { marcarParte(p, false); });
}

void TPagamentoRestV2::CarregarConsumidorV2() {
    if (m_dm.ContaRecemLida())
        return;
    // Closed before the code is looked at: with no consumer on the account the query stays closed,
    // and the previous consumer's name and limit are not taken for this one's.
    m_dm.QCliente.Close();
    // The code comes from the order or delivery row in memory, so a change of consumer has to
    // reopen that row before calling this, as DefinirConsumidor and RemoverConsumidorV2 do.
    const int cliente = ContaEhMesa() ? internos::Inteiro(m_dm.TabPedido, "codcliente") : internos::Inteiro(m_dm.TabEntrega, "codcliente");
    if (cliente > 0) {
        m_dm.QCliente.ParamByName(QStringLiteral("codcliente"), cliente);
        m_dm.QCliente.Open();
    }
}

// Works on the order given, not on the loaded account. The query is closed first so that it runs
// again with the new code.
bool TPagamentoRestV2::MesaSemConsumo(int CodPedido) {
    m_dm.QEstaVazia.Close();
    m_dm.QEstaVazia.ParamByName(QStringLiteral("codpedido"), CodPedido);
    m_dm.QEstaVazia.Open();
    return internos::Inteiro(m_dm.QEstaVazia, "qtditem") < 1;
}

// The totals are read as stored in the order or delivery row, never summed here; they are as
// current as the last read of the account.
Currency TPagamentoRestV2::TotalConta() {
    return ContaEhMesa() ? internos::Moeda(m_dm.TabPedido, "valortotalnf") : internos::Moeda(m_dm.TabEntrega, "taxatotalgeral");
}
Currency TPagamentoRestV2::ProdutosConta() {
    return ContaEhMesa() ? internos::Moeda(m_dm.TabPedido, "valortotalproduto") : internos::Moeda(m_dm.TabEntrega, "totalprodutos");
}
// For a table this is the column acrescimo, while AcrescimoConta reads acrescimopedido. The two
// are separate amounts and are easy to swap by mistake.
Currency TPagamentoRestV2::TaxaConta() {
    return ContaEhMesa() ? internos::Moeda(m_dm.TabPedido, "acrescimo") : internos::Moeda(m_dm.TabEntrega, "taxaentrega");
}
Currency TPagamentoRestV2::DescontoConta() {
    return ContaEhMesa() ? internos::Moeda(m_dm.TabPedido, "descontopedido") : internos::Moeda(m_dm.TabEntrega, "descontoentrega");
}
Currency TPagamentoRestV2::AcrescimoConta() {
    return ContaEhMesa() ? internos::Moeda(m_dm.TabPedido, "acrescimopedido") : internos::Moeda(m_dm.TabEntrega, "acrescimoentrega");
}

// Goes by the footer query, so an account whose payments have not been read yet also answers
// false.
bool TPagamentoRestV2::TemPagamentos() {
    return m_dm.QRodapePagamento.Active() && !m_dm.QRodapePagamento.IsEmpty();
}
// Worked out again at each call from the footer and the account's total. Received, remaining and
// change all come from here, so they agree with one another as long as no read happens between the
// calls.
domain::venda::TSaldoConta TPagamentoRestV2::SaldoConta() {
    return internos::SaldoDoRodape(m_dm.QRodapePagamento, TotalConta());
}
Currency TPagamentoRestV2::TotalRecebido() { return SaldoConta().Recebido; }
Currency TPagamentoRestV2::ValorRestante() { return SaldoConta().Restante(); }
Currency TPagamentoRestV2::ValorTroco() { return SaldoConta().Troco(); }

// A settled balance is not enough: at least one payment row must be there too. A bill of 0.00 with
// no payment therefore does not count as settled, and InserirPagamentoConta lets a payment be
// posted on such a bill.
bool TPagamentoRestV2::ContaQuitada() {
    return SaldoConta().Quitada() && m_dm.TabPagamento.Active() && !m_dm.TabPagamento.IsEmpty();
}

int TPagamentoRestV2::NumeroPessoas() {
    // A delivery, or a table whose data has not been read, counts as one person.
    if (!ContaEhMesa() || !m_dm.QDadosPedido.Active() || m_dm.QDadosPedido.IsEmpty())
        return 1;
    return internos::Inteiro(m_dm.QDadosPedido, "numpessoas");
}

// For a table the share is read from the order's data, not divided here, so after the number of
// people changes QDadosPedido must be reopened. A delivery is not split: its share is the whole
// total.
Currency TPagamentoRestV2::ValorPorPessoa() {
    return ContaEhMesa() ? internos::Moeda(m_dm.QDadosPedido, "vlporpessoa") : TotalConta();
}

bool TPagamentoRestV2::TemConsumidor() { return internos::Inteiro(m_dm.QCliente, "codcliente") > 0; }

// ---------------------------------------------------------------- payments

void TPagamentoRestV2::vincularItens(int CodPagamento, const QString& Nome, const QString& Codigos) {
    // Takes codes separated by commas and passes over whatever is not a positive number: "12, x,
    // 0, 15" links items 12 and 15. Runs one statement per item and opens no transaction, so the
    // caller must hold one if the links are to stand or fall together.
    for (const QString& parte : Codigos.split(QLatin1Char(','))) {
        bool ok = false;
        const int cod = parte.trimmed().toInt(&ok);
        if (!ok || cod <= 0)
            continue;
        m_dm.QVinculaPgtoItem.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamento);
        m_dm.QVinculaPgtoItem.ParamByName(QStringLiteral("nomepagador"), Nome);
        m_dm.QVinculaPgtoItem.ParamByName(QStringLiteral("codpagamentoprodutopedido"), cod);
        m_dm.QVinculaPgtoItem.ExecSQL();
    }
}

// Answers whether all the chosen items can still be paid. An item is open when it belongs to this
// order, is not marked as paid and is not linked to a live payment; a link to a cancelled payment
// does not hold it. For a delivery the order code goes as 0, which turns the order test off.
bool TPagamentoRestV2::itensAindaAbertos(const QString& Codigos) {
    QStringList validos;
    for (const QString& parte : Codigos.split(QLatin1Char(','))) {
        bool ok = false;
        const int cod = parte.trimmed().toInt(&ok);
        // Repeated codes are dropped because the result is compared with a row count. "7, 7, 9"
        // becomes {7,9} and needs 2 rows; keeping the repeat would expect 3 and refuse a valid
        // choice.
        if (ok && cod > 0 && !validos.contains(QString::number(cod)))
            validos << QString::number(cod);
    }
    // No items chosen means a payment on the account as a whole, so there is nothing to check.
    if (validos.isEmpty())
        return true;
    // Read under the account's lock: another terminal that paid these items
    // committed before we got here, so its links are visible.
    const auto r = m_c.executar(
        QStringLiteral("select count(*) from pagamentoprodutopedido x "
                       "where x.codpagamentoprodutopedido = any(cast(:c as int[])) "
                       "and (:pedido = 0 or x.codpedido = :pedido) and not coalesce(x.pago, false) "
                       "and not exists (select 1 from pagamentoparcial p where p.codpagamentoparcial = "
                       "x.codpagamentoparcial and not coalesce(p.cancelado, false))"),
        {{QStringLiteral("c"), QStringLiteral("{") + validos.join(QLatin1Char(',')) + QStringLiteral("}")},
         {QStringLiteral("pedido"), ContaEhMesa() ? m_dm.Codigo : 0}});
    // All or nothing: if one of three items was paid meanwhile, the count is 2 against 3 and the
    // whole payment is refused.
    return r.unicoValor().toLongLong() == validos.size();
}

// Cancels the payment and frees its items, keeping the row. It does not commit: the caller must
// still confirm its transaction. No cash-book entry is touched, because it is called just for
// payments that make a receivable, and those are posted to the book only after the receivable
// stands.
void TPagamentoRestV2::desfazerPagamento(int CodPagamento) {
    m_c.executar(QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :c"),
                 {{QStringLiteral("c"), CodPagamento}});
    m_dm.QLimpaPgtoItem.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamento);
    m_dm.QLimpaPgtoItem.ExecSQL();
}

void TPagamentoRestV2::abrirGaveta(bool Manual) {
    if (!m_ctx.AbrirGaveta)
        return;
    // A drawer that fails is logged and nothing more: by the time it is opened the payment or the
    // close is already committed.
    try {
        m_ctx.AbrirGaveta(Manual);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("AbrirGavetaV2"), textoLog(e));
    }
}

// Returns true both when the receivable was written and when the form needs none. On false the
// payment has already been cancelled and Mensagem says why; the caller must commit so that the
// cancellation is kept. Runs under the account's lock, with the payment already inserted.
bool TPagamentoRestV2::gerarContaReceber(const domain::TFormaPagamento& Forma, Currency Valor, int CodPagamento,
                                         IPerguntasPagamentoRest* Perguntas, QString& Mensagem,
                                         const TRegrasInsercao& Regras) {
    const auto* forma = &Forma;
    if (!(forma->ContasReceber && forma->Tipotratamento == T("À Prazo")))
        return true;
    const int cliente =
        ContaEhMesa() ? internos::Inteiro(m_dm.TabPedido, "codcliente") : internos::Inteiro(m_dm.TabEntrega, "codcliente");
    // A receivable needs someone who owes it, so without a consumer the payment cannot stand.
    if (cliente <= 0) {
        desfazerPagamento(CodPagamento);
        Mensagem = Regras.SemCliente;
        return false;
    }
    if (!forma->VendaComImpedimento) {
        CarregarConsumidorV2();
        // A value equal to the available limit passes. With 80.00 available, a payment of 100.00
        // needs authorization, and with no one to ask it is refused. Forms with
        // VendaComImpedimento skip this test.
        const Currency disponivel = internos::Moeda(m_dm.QCliente, "disponivel");
        // The supervisor was asked before the lock; this re-checks on the locked figures.
        if (Valor > disponivel && (!Perguntas || !Perguntas->AutorizarAcimaDoLimite(Valor))) {
            desfazerPagamento(CodPagamento);
            Mensagem = Regras.SemLimite;
            return false;
        }
    }
    try {
        // Nested inside the transaction the caller holds. If the insert fails, sp is undone on
        // leaving the try block and the outer transaction can still run the cancellation in the
        // catch.
        bd::Transacao sp(m_c);
        const QDate hoje = Relogio::hoje();
        auto& q = m_dm.TabContasaReceber;
        // An account plan of 0 means none and is sent as null.
        q.ParamByName(QStringLiteral("codplanoconta"),
                      forma->codplanocontasaidaretaguarda > 0 ? QVariant(forma->codplanocontasaidaretaguarda) : QVariant());
        q.ParamByName(QStringLiteral("codcliente"), cliente);
        q.ParamByName(QStringLiteral("dataemissao"), Relogio::agora());
        // Due 31 days later, not on the same day of the next month: issued on 10 April it falls
        // due on 11 May.
        q.ParamByName(QStringLiteral("datavencimento"), hoje.addDays(31));
        q.ParamByName(QStringLiteral("valor"), QVariant::fromValue(Valor));
        q.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamento);
        if (ContaEhMesa()) {
            const QString nome = internos::Texto(m_dm.QDadosPedido, "nome");
            q.ParamByName(QStringLiteral("observacao"), T("Parcela Gerada Através da Mesa: ") + nome);
            q.ParamByName(QStringLiteral("documento"),
                          QStringLiteral("MESA") + nome + QStringLiteral("/") + QString::number(m_dm.Codigo));
            // Exactly one of codpedido and codentrega is filled and the other is sent as null, so
            // the receivable points to a single account.
            q.ParamByName(QStringLiteral("codpedido"), m_dm.Codigo);
            q.ParamByName(QStringLiteral("codentrega"), QVariant());
        } else {
            q.ParamByName(QStringLiteral("observacao"), T("Parcela Gerada Através da Entrega"));
            q.ParamByName(QStringLiteral("documento"), internos::Texto(m_dm.TabEntrega, "tipo") + QStringLiteral("-") +
                                                           QString::number(m_dm.Codigo));
            q.ParamByName(QStringLiteral("codpedido"), QVariant());
            q.ParamByName(QStringLiteral("codentrega"), m_dm.Codigo);
        }
        q.Close();
        q.Open();
        sp.confirmar();
    } catch (const std::exception& e) {
        desfazerPagamento(CodPagamento);
        Mensagem = Regras.ErroReceber + textoErro(e);
        return false;
    }
    return true;
}

int TPagamentoRestV2::InserirPagamentoV2(int CodFormaPagamento, Currency Valor, IPerguntasPagamentoRest* Perguntas,
                                         QString& Mensagem, const QString& CodigosItens, const QString& NomePagador,
                                         std::optional<Currency> TrocoExibido, std::optional<Currency> Parte) {
    // Rules with their default values are what makes this the V2 insert; InserirPagamentoConta
    // takes other texts and behaviour through the same type.
    static const TRegrasInsercao v2;
    return InserirPagamentoConta(CodFormaPagamento, Valor, Perguntas, Mensagem, CodigosItens, NomePagador, v2,
                                 TrocoExibido, Parte);
}

// Change for someone who pays a part of the bill with a larger amount. With 100.00 remaining, a
// part of 30.00 and 50.00 handed over, the account alone would show no change, but this person
// gets 20.00 back. An empty result means the change worked out for the account stands.
std::optional<Currency> TPagamentoRestV2::TrocoDaParte(Currency Valor, std::optional<Currency> Parte,
                                                      bool PermiteTroco, Currency Restante) {
    if (!Parte || !PermiteTroco || !(*Parte > Currency()) || !(Valor > *Parte))
        return std::nullopt;
    const Currency resta = centavos(Restante);
    // A part larger than what remains no longer fits the account, and a value equal to the
    // remainder pays it off whole; in both cases the part is ignored. With 100.00 remaining,
    // handing over 100.00 for a part of 30.00 gives no change.
    if (centavos(*Parte) > resta || centavos(Valor) == resta)
        return std::nullopt;
    return Valor - *Parte;
}

// Returns the payment's code, or 0 when none stands. It asks its questions without the lock, then
// locks, reads again, repeats the checks, and inserts. After the commit come the drawer, the
// reload and the notice to the panel. A positive code may still come with a text in Mensagem: the
// warning that the items could not be marked.
int TPagamentoRestV2::InserirPagamentoConta(int CodFormaPagamento, Currency Valor, IPerguntasPagamentoRest* Perguntas,
                                            QString& Mensagem, const QString& CodigosItens,
                                            const QString& NomePagador, const TRegrasInsercao& Regras,
                                            std::optional<Currency> TrocoExibido, std::optional<Currency> Parte) {
    Mensagem.clear();
    m_contaMudou = false;
    // Whether the operator sees the cause or just the fixed text depends on the rules in use.
    const auto erro = [&](const std::exception& e) {
        return Regras.ErroComTexto ? Regras.ErroInsercao + textoErro(e) : Regras.ErroInsercao;
    };
    if (Valor < Currency()) {
        Mensagem = T("Não é possível pagar valor negativo!");
        return 0;
    }
    // With IgnorarSemSaldo off it lets everything through. With it on, a payment needs a value and
    // something left to pay, or a bill of zero that has no payment yet. On a bill of 50.00 with
    // 50.00 received it refuses and says so; a value of zero on an unpaid bill is refused without
    // a message.
    const auto podeLancar = [&] {
        if (!Regras.IgnorarSemSaldo || (!Valor.ehZero() && SaldoConta().Restante() > Currency()) ||
            (Arredondar2(TotalConta()).ehZero() && !TemPagamentos()))
            return true;
        // Read again just now: another terminal settled the bill meanwhile.
        if (!Valor.ehZero() && TemPagamentos() && !(SaldoConta().Restante() > Currency()))
            Mensagem = T("Esta conta já foi paga em outro terminal: nada foi lançado. Confira os pagamentos na tela.");
        return false;
    };
    std::unique_ptr<domain::TFormaPagamento> forma;
    QString pagador = NomePagador.trimmed();
    bool autorizadoAcima = false;
    try {
        // Questions are asked before the account is locked, on what the account
        // shows now (read again when it is not loaded or shows nothing to pay);
        // everything is checked again under the lock.
        const dados::Consulta& conta = ContaEhMesa() ? m_dm.TabPedido : m_dm.TabEntrega;
        if (!conta.Active() || !m_dm.TabPagamento.Active() || !podeLancar()) {
            ReabrirContaV2();
            CarregarPagamentosV2();
        }
        if (!podeLancar())
            return 0;
        // Looked up once, before the lock, and used again under it. A code that is not found comes
        // back as an object with a code of 0 or less.
        forma = domain::TController_FormaPagamento(m_c).Buscar(CodFormaPagamento);
        if (forma->Codformapagamento <= 0) {
            Mensagem = Regras.FormaNaoLocalizada;
            return 0;
        }
        // A name given by the caller wins. Otherwise, on tables, the order's consumer gives it,
        // and the operator is asked only when there is no consumer and the setting is on. Cashback
        // takes no name from here.
        if (pagador.isEmpty() && !forma->UtilizarCashback && ContaEhMesa()) {
            if (internos::Inteiro(m_dm.TabPedido, "codcliente") > 0) {
                CarregarConsumidorV2();
                pagador = internos::Texto(m_dm.QCliente, "razaosocialnome");
            } else if (Perguntas && configuracao2("rest_solicita_nome_pagante")) {
                pagador = Perguntas->PerguntarNomePagante().trimmed();
            }
        }
        if (forma->ContasReceber && forma->Tipotratamento == T("À Prazo")) {
            if (ContaEhMesa() && internos::Inteiro(m_dm.TabPedido, "codcliente") <= 0 && Perguntas) {
                const int escolhido = Perguntas->EscolherCliente();
                // The consumer is written to the order right away, so the choice stays even if the
                // payment is refused further on.
                if (escolhido > 0)
                    DefinirConsumidor(escolhido);
            }
            CarregarConsumidorV2();
            // Asked here so that no lock is held while a supervisor decides. The answer stays
            // false when the question was not needed; if the limit shrinks before the lock is
            // taken, the later check therefore refuses.
            if (!forma->VendaComImpedimento && TemConsumidor() && Perguntas &&
                Valor > internos::Moeda(m_dm.QCliente, "disponivel"))
                autorizadoAcima = Perguntas->AutorizarAcimaDoLimite(Valor);
        }
    } catch (const std::exception& e) {
        Mensagem = erro(e);
        return 0;
    }

    // Answers the recorded question again, without asking twice.
    struct Resposta : IPerguntasPagamentoRest {
        bool autorizado;
        explicit Resposta(bool a) : autorizado(a) {}
        QString PerguntarNomePagante() override { return {}; }
        int EscolherCliente() override { return 0; }
        // The value is not looked at: the recorded answer was given for this same payment's value.
        bool AutorizarAcimaDoLimite(Currency) override { return autorizado; }
    } resposta(autorizadoAcima);

    int codigo = 0;
    QString aviso;
    // Decided under the lock and acted on after the commit, so the drawer does not open for a
    // payment that was rolled back.
    bool gaveta = false;
    try {
        // Holds the account until confirmar. What was read before may have changed while the
        // operator answered, so the account is read again and the balance tested once more. A
        // return before confirmar leaves nothing committed.
        internos::TravaConta trava(m_c, !ContaEhMesa(), m_dm.Codigo);
        ReabrirContaV2();
        CarregarPagamentosV2();
        if (!podeLancar())
            return 0;
        // Has to come after the lock: before it, two terminals could both find the same item open.
        if (!itensAindaAbertos(CodigosItens)) {
            Mensagem = T("Um ou mais itens escolhidos já foram pagos ou saíram da conta (outro terminal): "
                         "o pagamento não foi lançado. Escolha os itens de novo.");
            return 0;
        }
        // Filled by the validation below, as is recusa. It starts as the account's change and may
        // be replaced by the change of a part.
        double troco = 0;
        QString recusa;
        domain::venda::TController_PagamentoParcial pp(m_c);
        // Both checks get the same account, told apart in different ways: PodeIncluir takes two
        // codes with 0 for the one that does not apply, ValidarNovoPagamento takes a delivery flag
        // and one code.
        const bool valido =
            Regras.ValidarPorPodeIncluir
                ? pp.PodeIncluir(ContaEhMesa() ? m_dm.Codigo : 0, ContaEhMesa() ? 0 : m_dm.Codigo, 0,
                                 forma->Codformapagamento, Valor.paraDouble(), troco, recusa)
                : pp.ValidarNovoPagamento(!ContaEhMesa(), m_dm.Codigo, 0, forma->Codformapagamento,
                                          Valor.paraDouble(), troco, recusa);
        if (!valido) {
            Mensagem = recusa;
            return 0;
        }
        // Replaces the account's change, so the row keeps what was handed over and what went back:
        // 50.00 paid with 20.00 of change counts as 30.00 in the cash book.
        if (const auto daParte = TrocoDaParte(Valor, Parte, forma->Permitetroco, SaldoConta().Restante()))
            troco = daParte->paraDouble();
        // The change is the account's as it stands now; a screen that showed
        // another one would have the operator hand back the wrong money.
        if (TrocoExibido && centavos(Currency::deDouble(troco)) != centavos(*TrocoExibido)) {
            // Lets the caller tell this refusal, where the operator just has to look again and
            // repeat, from the others, which leave the flag false.
            m_contaMudou = true;
            Mensagem = T("Enquanto esta tela estava aberta, a conta mudou: agora falta %1, e este pagamento de %2 "
                         "daria %3 de troco. Nada foi lançado; confira o valor e lance de novo.")
                           .arg(FormatarMoeda(SaldoConta().Restante()), FormatarMoeda(Valor),
                                FormatarMoeda(Currency::deDouble(troco)));
            return 0;
        }
        // The till's movement under a share lock held to the commit, taken in
        // the insert itself: an opening or a close of this till waits for the
        // payment, so the payment never lands after its end, and a supervised
        // till closed meanwhile takes none (no row). The form says whether
        // the payment goes to the cash book.
        const QDateTime agora = Relogio::agora();
        // Cut to 15 characters once, so the payment and its items carry the same name.
        const QString nome = pagador.left(15);
        // A payment that makes no receivable posts its cash-book entry in the
        // insert itself (the book's lock and balance taken there); one that
        // makes a receivable posts it once the receivable stands.
        const bool receber = forma->ContasReceber && forma->Tipotratamento == T("À Prazo");
        const QString origemLivro =
            ContaEhMesa() ? QStringLiteral("MESA") : internos::Texto(m_dm.TabEntrega, "tipo");
        const QString complementoLivro = ContaEhMesa() ? internos::Texto(m_dm.QDadosPedido, "nome") : QString();
        // Receives the description and the order or delivery code for the cash-book row. The codes
        // come back as numbers, and 0 or less is sent as null further down.
        domain::venda::TController_LivroCaixa::TEntradaPagamento entrada;
        domain::venda::TController_LivroCaixa::EntradaDePagamento(origemLivro, complementoLivro,
                                                                  ContaEhMesa() ? m_dm.Codigo : 0,
                                                                  ContaEhMesa() ? 0 : m_dm.Codigo, forma->Descricao,
                                                                  entrada);
        // One statement does it all. The till's movement feeds the payment's insert, so no open
        // movement means no payment and no book entry. The entry is the value less the change,
        // added to the running balance: 50.00 with 20.00 of change on a balance of 200.00 gives an
        // entry of 30.00 and a balance of 230.00. It is skipped when lancar is false or the form
        // does not use the book. The result has the payment's code, whether the form uses the
        // book, and how many entries were made.
        const auto inserido = m_c.executar(
                        QStringLiteral(
                            "with %2, pg as (insert into pagamentoparcial (codpedido, codentrega, codformapagamento, valorpago, "
                            "nomepagador, descformapgto, troco, horapagamento, datahorainsercao, cancelado, "
                            "codcaixa, codmovimentoacumulado) select :pedido, :entrega, :forma, :valor, :nome, "
                            ":desc, :troco, :hora, :agora, false, cast(:caixa as integer), mov_caixa.movimento "
                            "from mov_caixa where %3 returning codpagamentoparcial, valorpago, troco), "
                            "f as (select coalesce(f.restlivrocaixa, false) and coalesce(f.codplanodecontascaixa, 0) > 0 "
                            "as livro, f.codplanodecontascaixa from formapagamento f where f.codformapagamento = :forma), "
                            "lc as (insert into livrocaixa (tipo, datalancamento, valor, descricao, saldoacumulado, "
                            "valorsaldo, codplanoconta, codpagamentoparcial, codpedido, codentrega) "
                            "select 'E', cast(:hoje as date), v.valor, :lcdesc, %1 + v.valor, 0, f.codplanodecontascaixa, "
                            "pg.codpagamentoparcial, cast(:lcpedido as integer), cast(:lcentrega as integer) "
                            "from pg cross join lateral (select cast(coalesce(pg.valorpago, 0) - coalesce(pg.troco, 0) "
                            "as double precision) as valor) v join f on f.livro where cast(:lancar as boolean) "
                            "returning codlivrocaixa) "
                            "select pg.codpagamentoparcial, coalesce((select livro from f), false), "
                            "(select count(*) from lc) from pg")
                            .arg(domain::venda::TController_LivroCaixa::SqlSaldoSobTrava(),
                                 domain::venda::TController_PagamentoParcial::SqlMovimentoDoPagamento(),
                                 domain::venda::TController_PagamentoParcial::SqlPodePagar()),
                        {{QStringLiteral("pedido"), ContaEhMesa() ? QVariant(m_dm.Codigo) : QVariant()},
                         {QStringLiteral("entrega"), ContaEhMesa() ? QVariant() : QVariant(m_dm.Codigo)},
                         {QStringLiteral("forma"), forma->Codformapagamento},
                         {QStringLiteral("valor"), QVariant::fromValue(Valor)},
                         {QStringLiteral("nome"), nome},
                         {QStringLiteral("desc"), forma->Descricao},
                         {QStringLiteral("troco"), QVariant::fromValue(Currency::deDouble(troco))},
                         {QStringLiteral("hora"), agora.time()},
                         {QStringLiteral("agora"), agora},
                         {QStringLiteral("caixa"), m_ctx.CodCaixa > 0 ? QVariant(m_ctx.CodCaixa) : QVariant()},
                         {QStringLiteral("hoje"), Relogio::hoje()},
                         {QStringLiteral("lcdesc"), entrada.Descricao},
                         {QStringLiteral("lcpedido"), entrada.CodPedido > 0 ? QVariant(entrada.CodPedido) : QVariant()},
                         {QStringLiteral("lcentrega"), entrada.CodEntrega > 0 ? QVariant(entrada.CodEntrega) : QVariant()},
                         {QStringLiteral("lancar"), !receber}});
        // No row back means the till's condition failed, so neither the payment nor the entry was
        // written.
        if (!inserido.linhas()) {
            Mensagem = QString::fromUtf8(domain::venda::TController_PagamentoParcial::MensagemCaixaFechado);
            return 0;
        }
        codigo = inserido.valor(0, 0).toInt();
        // True when the form uses the book but the insert made no entry, which is the case of a
        // payment with a receivable. The entry is then posted below; testing the count keeps it
        // from being posted twice.
        const bool livroCaixa = inserido.valor(0, 1).toBool() && inserido.valor(0, 2).toInt() == 0;
        if (!CodigosItens.trimmed().isEmpty()) {
            try {
                // Nested so that a failure undoes the links alone. The payment goes on and the
                // operator gets a warning instead of an error.
                bd::Transacao sp(m_c);
                vincularItens(codigo, nome, CodigosItens);
                sp.confirmar();
            } catch (const std::exception& e) {
                aviso = Regras.ItensNaoMarcados + (Regras.ErroComTexto ? textoErro(e) : QString());
            }
        }
        // Opens for cash payments on a table when the form asks for it, never for a delivery.
        gaveta = ContaEhMesa() && forma->abrirgaveta && forma->Tipotratamento == T("À Vista");
        // With no one to ask, a null goes through and a value above the limit is refused;
        // otherwise the recorded answer is used.
        if (!gerarContaReceber(*forma, Valor, codigo, Perguntas ? &resposta : nullptr,
                               Mensagem, Regras)) {
            // Committed even though the receivable failed: the payment was cancelled inside this
            // transaction, and confirming keeps it as a cancelled row. The code goes back to 0 so
            // the caller does not take it as paid.
            trava.confirmar();
            codigo = 0;
            gaveta = false;
        } else {
            // Posted only now that the receivable stands, and before confirmar, so payment,
            // receivable and entry are committed together.
            if (livroCaixa)
                domain::venda::TController_LivroCaixa(m_c).LancarPagamentoParcial(codigo, origemLivro,
                                                                                  complementoLivro);
            trava.confirmar();
        }
    } catch (const std::exception& e) {
        Mensagem = erro(e);
        // The code may already have been filled when the error came, and the transaction was not
        // confirmed, so it must not be returned.
        codigo = 0;
        gaveta = false;
    }
    if (gaveta) {
        abrirGaveta(false);
        // Remembered so that closing the account does not open the drawer a second time.
        m_gavetaAberta = true;
    }
    if (codigo > 0 && !aviso.isEmpty()) {
        Mensagem = aviso;
        if (Regras.ItensFalhaAnula)
            codigo = 0;
    }
    // The outcome is already settled, so a failed reload is only logged. Reporting it as an error
    // could lead the operator to post the same payment again.
    try {
        CarregarPagamentosV2();
        CarregarConsumidorV2();
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("InserirPagamentoV2"), textoLog(e));
    }
    notificarPainelConta();
    return codigo;
}

void TPagamentoRestV2::ExcluirPagamentoV2(int CodPagamentoParcial) {
    {
        // The lock ends with this block, before the reload and the notice. Errors are not caught
        // here and reach the caller.
        internos::TravaConta trava(m_c, !ContaEhMesa(), m_dm.Codigo);
        const auto r = m_c.executar(
            QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :c "
                           "and coalesce(cancelado, false) = false and %1 = :conta returning codpagamentoparcial")
                .arg(ContaEhMesa() ? QStringLiteral("codpedido") : QStringLiteral("codentrega")),
            {{QStringLiteral("c"), CodPagamentoParcial}, {QStringLiteral("conta"), m_dm.Codigo}});
        // The update matches only a live payment of the loaded account. If another terminal
        // cancelled it first, or the code belongs to another account, no row comes back and the
        // cleanup is skipped.
        if (r.linhas() > 0) {
            // Items, receivable and cash book are undone in the same transaction as the
            // cancellation; leaving one out would keep an item paid, a debt charged or money in
            // the book for a payment that no longer counts.
            m_dm.QLimpaPgtoItem.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamentoParcial);
            m_dm.QLimpaPgtoItem.ExecSQL();
            m_dm.QApagaParcelas.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamentoParcial);
            m_dm.QApagaParcelas.ExecSQL();
            domain::venda::TController_LivroCaixa(m_c).ExcluirPorPagamentoParcial(CodPagamentoParcial);
        }
        trava.confirmar();
    }
    CarregarPagamentosV2();
    notificarPainelConta();
}

int TPagamentoRestV2::OrigemCashbackConta() {
    if (ContaEhMesa())
        return 0;
    // The delivery's type is kept as text, so it is compared, ignoring case, with the text of each
    // code from 0 to 4. A text that matches none counts as 1.
    const QString tipo = internos::Texto(m_dm.TabEntrega, "tipo").trimmed();
    for (int i = 0; i <= 4; ++i)
        if (domain::venda::TipoVendaParaTexto(i).compare(tipo, Qt::CaseInsensitive) == 0)
            return i;
    return 1;
}

bool TPagamentoRestV2::CashbackHabilitadoConta() {
    return domain::venda::TController_Cashback(m_c).Habilitado(OrigemCashbackConta());
}

// Returns 0 when there is no one to use the cashback. An empty Mensagem then means no consumer was
// chosen; a filled one gives the reason for a refusal. A consumer chosen here is saved on the
// order at once.
int TPagamentoRestV2::ClienteParaCashback(IPerguntasPagamentoRest* Perguntas, QString& Mensagem) {
    Mensagem.clear();
    int cliente = ContaEhMesa() ? internos::Inteiro(m_dm.TabPedido, "codcliente") : internos::Inteiro(m_dm.TabEntrega, "codcliente");
    if (ContaEhMesa() && cliente <= 0 && Perguntas) {
        const int escolhido = Perguntas->EscolherCliente();
        if (escolhido > 0) {
            DefinirConsumidor(escolhido);
            cliente = escolhido;
        }
    }
    if (cliente <= 0)
        return 0;
    try {
        // The generic final consumer is not a person with a balance, so it is turned away even
        // when the order carries it.
        if (cliente == domain::TController_Cliente(m_c).ConsumidorFinal()) {
            Mensagem = T("Operação não permitida para consumidor final.");
            return 0;
        }
    } catch (const std::exception& e) {
        Mensagem = textoErro(e);
        return 0;
    }
    return cliente;
}

// Pays with cashback as the first payment of the account. The payment is inserted first because
// Utilizar needs its code, and it is taken back if the balance cannot be used. Valor is filled
// only on success.
bool TPagamentoRestV2::UsarCashbackV2(IPerguntasPagamentoRest* Perguntas, Currency& Valor, QString& Mensagem) {
    Valor = {};
    Mensagem.clear();
    if (!CashbackHabilitadoConta()) {
        Mensagem = T("O cashback não está ligado para esta conta.");
        return false;
    }
    // Read again so that a payment made on another terminal since the last read is seen by the
    // test below.
    ReabrirContaV2();
    CarregarPagamentosV2();
    if (TemPagamentos()) {
        Mensagem = T("Não é possível solicitar cashback após já ter inserido o pagamento.");
        return false;
    }
    auto forma = domain::TController_FormaPagamento(m_c).ListarComCashback();
    if (forma->Codformapagamento <= 0) {
        Mensagem = T("Forma de pagamento \"Cashback\" não cadastrada!");
        return false;
    }
    const int cliente = ClienteParaCashback(Perguntas, Mensagem);
    if (cliente <= 0)
        return false;
    domain::venda::TController_Cashback cb(m_c);
    const Currency valor = Currency::deDouble(cb.ValorMaximoUtilizavel(cliente, TotalConta().paraDouble()));
    if (valor <= Currency()) {
        Mensagem = T("Sem saldo de cashback disponível.");
        return false;
    }
    // Commits on its own, under its own lock. From here on a failure cannot be rolled back and has
    // to be undone by cancelling the payment.
    const int pagamento = InserirPagamentoV2(forma->Codformapagamento, valor, Perguntas, Mensagem);
    if (pagamento <= 0)
        return false;
    bool ok = false;
    try {
        ok = cb.Utilizar(cliente, m_dm.Codigo, pagamento, forma->Codformapagamento, OrigemCashbackConta(),
                         valor.paraDouble());
    } catch (const std::exception& e) {
        Mensagem = textoErro(e);
    }
    if (!ok) {
        // Covers both a refusal and an exception from Utilizar. The exception's text is kept and
        // the general one is used only when there is none.
        ExcluirPagamentoV2(pagamento);
        if (Mensagem.isEmpty())
            Mensagem = T("Não foi possível usar o cashback.");
        return false;
    }
    CarregarConsumidorV2();
    Valor = valor;
    return true;
}

// ---------------------------------------------------------------- closing

bool TPagamentoRestV2::FecharContaV2(QString& Mensagem, bool ImprimirCashback) {
    // Ends the timing on every way out of the function, early returns and exceptions included. Fim
    // stays empty when no timing was started.
    struct Trecho {
        std::function<void()> Fim;
        ~Trecho() {
            if (Fim)
                Fim();
        }
    } trecho;
    if (m_ctx.IniciarDesempenho) {
        m_ctx.IniciarDesempenho(QStringLiteral("Fechar a conta (pagamento V2)"));
        trecho.Fim = m_ctx.FinalizarDesempenho;
    }
    Mensagem.clear();
    int codMesa = 0;
    const int codigo = m_dm.Codigo;
    try {
        // Until confirmar, each return leaves the account as it was. The payments are read again
        // under the lock, since the screen may show an older bill.
        internos::TravaConta trava(m_c, !ContaEhMesa(), m_dm.Codigo);
        ReabrirContaV2();
        CarregarPagamentosV2();
        marcar(QStringLiteral("releu a conta e somou os pagamentos"));
        const domain::venda::TSaldoConta saldo = SaldoConta();
        // What the payments left in the till must cover the bill: a change
        // worked out on a smaller bill (an item launched since from another
        // terminal) leaves the difference owed.
        if (!ContaQuitada()) {
            Mensagem = T("Total recebido inferior ao total!");
            return false;
        }
        const Currency troco = saldo.Troco();
        if (ContaEhMesa()) {
            // Read after the lock, so it is the table the order is on now; it is compared below
            // with the one that was locked.
            codMesa = internos::Inteiro(m_dm.QDadosPedido, "codmesa");
            // the order row was read under the lock just above
            const bool fechado = m_dm.TabPedido.FieldByName(QStringLiteral("fechado")).AsBoolean();
            if (fechado) {
                // Closed meanwhile by another terminal: its table may hold a new order now.
                Mensagem = T("A mesa não foi fechada.");
                return false;
            }
            // The order moved to another table between the two locks: that
            // table is not held, so nothing is closed.
            if (codMesa != trava.mesaTravada()) {
                Mensagem = T("A mesa não foi fechada.");
                return false;
            }
            std::unique_ptr<domain::TAcaoMesa> r;
            try {
                // Under the locks taken above: the change goes with the order row.
                mesa::TController_Mesa ctrl(m_c, m_ctx.ContextoMesa);
                r = ctrl.FecharSobTrava(codMesa, codigo, troco.paraDouble());
            } catch (const std::exception& e) {
                Mensagem = T("Ocorreu um erro ao fechar a mesa: ") + textoErro(e);
                return false;
            }
            marcar(QStringLiteral("Controller_Mesa.Fechar"));
            // Only the finished action counts as closed. A null result or another action is a
            // refusal, shown with the controller's own message when it has one.
            if (!r || r->Acao != QLatin1String(domain::TAcaoMesa::AcaoLancamentoFinalizado)) {
                Mensagem = r && !r->Mensagem.isEmpty() ? r->Mensagem : T("A mesa não foi fechada.");
                return false;
            }
            // written with the order row by the close just above
            marcar(QStringLiteral("gravou o troco"));
        } else {
            // A delivery is not closed here, it just gets its change. Zero is written too, so a
            // figure from an earlier close does not stay on the row.
            if (Arredondar2(troco) >= Currency())
                entrega::TController_Entrega(m_c).AtualizarTroco(codigo, troco.paraDouble());
            marcar(QStringLiteral("gravou o troco da entrega"));
        }
        trava.confirmar();
    } catch (const std::exception& e) {
        Mensagem = T("Ocorreu um erro ao fechar a conta: ") + textoErro(e);
        return false;
    }
    // The close is done: what follows never undoes it.
    if (ContaEhMesa()) {
        // The controller ran inside this transaction, so its own notice was not sent.
        if (m_ctx.Dashboard) {
            try {
                m_ctx.Dashboard(codMesa, codigo, QStringLiteral("FINALIZACAO"));
            } catch (const std::exception& e) {
                registrarErro(QStringLiteral("FecharContaV2"), textoLog(e));
            }
        }
        if (m_ctx.Impressao) {
            try {
                // Each step after the close has its own try block, so a printer that fails does
                // not stop the drawer or the cashback.
                const bool tem = m_ctx.Impressao->TemPromissoria(QStringLiteral("PEDIDO"), codigo);
                marcar(tem ? QStringLiteral("conferiu a promissoria (tem)")
                           : QStringLiteral("conferiu a promissoria (nao tem)"));
                if (tem) {
                    m_ctx.Impressao->ImprimirPromissoria(QStringLiteral("PEDIDO"), codigo);
                    marcar(QStringLiteral("promissoria impressa"));
                }
            } catch (const std::exception& e) {
                registrarErro(QStringLiteral("ImpressaoV3.ImprimirPromissoria"), textoLog(e));
            }
        }
        // Skipped when a payment already opened the drawer since the account was loaded. Otherwise
        // the query decides: a row back means the drawer must open.
        if (!m_gavetaAberta) {
            try {
                m_dm.QAbrirGavetaPedido.Close();
                m_dm.QAbrirGavetaPedido.ParamByName(QStringLiteral("codpedido"), codigo);
                m_dm.QAbrirGavetaPedido.Open();
                if (!m_dm.QAbrirGavetaPedido.IsEmpty())
                    abrirGaveta(false);
            } catch (const std::exception& e) {
                registrarErro(QStringLiteral("AbrirGavetaFechamento"), textoLog(e));
            }
        }
        marcar(QStringLiteral("gaveta"));
    }
    try {
        // Runs for tables and deliveries alike, once the close is committed. The printed slip
        // depends on the caller: FecharContaEntregaV2 asks for none, but the cashback is still
        // gathered.
        if (CashbackHabilitadoConta()) {
            const int origem = OrigemCashbackConta();
            domain::venda::TController_Cashback(m_c).AcumularMovimento(codigo, origem);
            if (ImprimirCashback && m_ctx.Impressao)
                m_ctx.Impressao->ImprimirCashback(codigo, origem);
        }
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("FecharContaV2.Cashback"), textoLog(e));
    }
    marcar(QStringLiteral("cashback"));
    // A delivery stays open: its row shows the change written. A closed
    // table's order is not shown again.
    if (!ContaEhMesa()) {
        try {
            ReabrirContaV2();
        } catch (const std::exception& e) {
            registrarErro(QStringLiteral("FecharContaV2"), textoLog(e));
        }
    }
    return true;
}

bool TPagamentoRestV2::FecharContaEntregaV2(int CodEntrega, QString& Mensagem) {
    Mensagem.clear();
    // Loads the delivery into m_dm in place of the account that was there. The test that follows
    // serves to give a precise reason; FecharContaV2 checks again under the lock.
    CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, CodEntrega);
    if (ContaQuitada())
        return FecharContaV2(Mensagem, false);
    if (TemPagamentos())
        Mensagem = QStringLiteral("falta R$ ") + FormatCurr(QStringLiteral("#,##0.00"), ValorRestante());
    else
        Mensagem = QStringLiteral("sem pagamento lançado");
    return false;
}

// ---------------------------------------------------------------- consumer and people

void TPagamentoRestV2::DefinirConsumidor(int CodCliente) {
    // For a delivery or an invalid code it returns in silence, without touching the order.
    if (!ContaEhMesa() || CodCliente <= 0)
        return;
    mesa::TController_Mesa ctrl(m_c, m_ctx.ContextoMesa);
    auto pedido = ctrl.AlterarClientePedido(m_dm.Codigo, CodCliente);
    // The order returned by the controller is released here; just the database change matters, and
    // the row is read again below.
    mesa::TController_Mesa::DestruirPedido(pedido);
    // Has to come before CarregarConsumidorV2, which takes the consumer's code from this row.
    internos::Reabrir(m_dm.TabPedido);
    CarregarConsumidorV2();
}

// Only answers; it changes nothing. RemoverConsumidorV2 does not look at payments, so this has to
// be asked before it.
bool TPagamentoRestV2::PodeRemoverConsumidor(QString& Mensagem) {
    Mensagem.clear();
    if (!ContaEhMesa()) {
        Mensagem = T("Na entrega o consumidor é o cliente da própria entrega.");
        return false;
    }
    if (TemPagamentos()) {
        Mensagem = T("Já foram informados pagamentos. Para remover o consumidor, exclua os pagamentos.");
        return false;
    }
    return true;
}

void TPagamentoRestV2::RemoverConsumidorV2() {
    if (!ContaEhMesa())
        return;
    {
        // The lock is released at the end of the block, before the order is read again and the
        // panel told.
        internos::TravaConta trava(m_c, !ContaEhMesa(), m_dm.Codigo);
        m_c.executar(QStringLiteral("update pedido set codcliente = null where codpedido = :p"),
                     {{QStringLiteral("p"), m_dm.Codigo}});
        trava.confirmar();
    }
    internos::Reabrir(m_dm.TabPedido);
    CarregarConsumidorV2();
    notificarPainelConta();
}

// Returns false without a message for a delivery, which has no people to count.
bool TPagamentoRestV2::AlterarNumeroPessoas(int Quantidade, QString& Mensagem) {
    Mensagem.clear();
    if (!ContaEhMesa())
        return false;
    if (Quantidade <= 0) {
        Mensagem = T("Informe ao menos uma pessoa.");
        return false;
    }
    bool ok = true;
    try {
        mesa::TController_Mesa ctrl(m_c, m_ctx.ContextoMesa);
        auto r = ctrl.AlterarNumPessoas(m_dm.Codigo, Quantidade);
        // The controller reports a refusal as a message action, without throwing. Other results,
        // and a null one, count as done.
        if (r && r->Acao == QLatin1String(domain::TAcaoMesa::AcaoMensagem)) {
            Mensagem = r->Mensagem;
            ok = false;
        }
    } catch (const std::exception& e) {
        Mensagem = T("Não foi possível alterar o número de pessoas: ") + textoErro(e);
        ok = false;
    }
    // Reopened on failure as well, so the number and the share per person on screen are the stored
    // ones.
    internos::Reabrir(m_dm.QDadosPedido);
    return ok;
}

// ---------------------------------------------------------------- prints and drawer

void TPagamentoRestV2::ImprimirContaConferencia() {
    if (!ContaEhMesa())
        return;
    if (m_ctx.Impressao) {
        try {
            m_ctx.Impressao->GuiaContaMesa(m_dm.Codigo);
        } catch (const std::exception& e) {
            registrarErro(QStringLiteral("ImpressaoV3.GuiaContaMesa"), textoLog(e));
        }
    }
    // Read again even when the print failed or there is no printer, so the screen follows the
    // order as it now stands.
    ReabrirContaV2();
    CarregarPagamentosV2();
}

void TPagamentoRestV2::ImprimirPagamentosConta() {
    if (!ContaEhMesa() || !m_ctx.Impressao)
        return;
    try {
        m_ctx.Impressao->GuiaPagamentosMesa(m_dm.Codigo);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("ImpressaoV3.GuiaPagamentosMesa"), textoLog(e));
    }
}

void TPagamentoRestV2::AbrirGavetaManual() { abrirGaveta(true); }

} // namespace mesalto::pagamento
