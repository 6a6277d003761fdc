/*
 * Runs the classic payment screen of a table order or a delivery: opening the account, adjusting
 * its figures, recording and cancelling payments, closing, and paying by item. The current account
 * lives in m_dm, set by DefinirConta; m_conta holds its own copy of the account, which is loaded
 * with CarregarContaV2 before payments, cashback use and closing are handed to it. Totals and
 * balances are read from open datasets, so a write is followed by reabrirConta and
 * AtualizarPagamentos before anything is shown. Writes run in a transaction that locks the
 * account, and the dashboard is told after the commit. The view and the prompts are optional, and
 * methods check for them before use.
 */
#include "pagamento/conta/pagamento_legado.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/config_chave.h"
#include "domain/controllers/financeiro_controllers.h"
#include "domain/venda/caixa.h"
#include "domain/venda/cashback.h"
#include "domain/venda/linhas_por_item.h"
#include "pagamento/conta/internos/campos.h"
#include "pagamento/conta/internos/gravacao.h"
#include "plataforma/nucleo/formatador.h"

#include <cstdlib>
#include <optional>

namespace mesalto::pagamento {

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

Currency absoluto(Currency c) { return c < Currency() ? -c : c; }

// Cut toward zero to two decimals.
Currency truncar2(Currency c) { return Currency::deBruto(c.bruto() / 100 * 100); }

// The classic texts of a recorded payment.
TRegrasInsercao regrasLegado() {
    // These rules go along with the payment to InserirPagamentoConta, so the shared path answers
    // with the classic texts and choices. The object is built once and reused by InserirPagamento,
    // so it must not depend on the account or the operator.
    TRegrasInsercao r;
    r.FormaNaoLocalizada = T("Forma de Pagamento Não Localizada");
    r.ErroInsercao = T("Impossível Inserir Pagamento!");
    r.ErroComTexto = false;
    r.ItensNaoMarcados = T("Impossível Inserir Pagamento!");
    r.ItensFalhaAnula = true;
    r.SemCliente.clear();
    r.SemLimite = T("Cliente Sem Limite Disponível");
    r.IgnorarSemSaldo = false;
    r.ValidarPorPodeIncluir = true;
    return r;
}

// The classic prompts as the shared payment path asks them.
struct PerguntasAdaptadas : IPerguntasPagamentoRest {
    // Held by reference, so the adapter must not outlive the prompts object. The callers build it
    // as a local that lives just for the one call.
    IPerguntasPagamentoLegado& p;
    explicit PerguntasAdaptadas(IPerguntasPagamentoLegado& x) : p(x) {}
    QString PerguntarNomePagante() override {
        // A cancelled prompt gives an empty name, even if something had been typed into the field.
        QString t;
        return p.ObterCampo(QStringLiteral("Pagamento Parcial"), QStringLiteral("Nome do pagante"), t) ? t : QString();
    }
    int EscolherCliente() override { return p.SelecionarCliente(); }
    // The amount over the limit is not passed on; the classic prompt asks for an administrator
    // without showing it.
    bool AutorizarAcimaDoLimite(Currency) override { return p.ValidarAdministrador(); }
};

} // namespace

// m_conta is built from m_ctx.Conta and not from Contexto, which has been moved from by then.
// Members are initialised in the order the class declares them, so m_ctx has to stay declared
// before m_conta.
TPagamentoLegado::TPagamentoLegado(bd::Conexao& c, TContextoPagamentoLegado Contexto)
    : m_c(c), m_ctx(std::move(Contexto)), m_dm(c), m_conta(c, m_ctx.Conta) {}

// An empty text shows nothing, so callers can hand over the msg of the V2 rules without testing it
// first.
void TPagamentoLegado::mensagem(const QString& Texto) {
    if (m_ctx.Perguntas && !Texto.isEmpty())
        m_ctx.Perguntas->Mensagem(Texto);
}

void TPagamentoLegado::registrarErro(const QString& Rotina, const QString& Mensagem) {
    if (m_ctx.Conta.RegistrarErro)
        m_ctx.Conta.RegistrarErro(Rotina, Mensagem);
}

// Deliveries are not announced. Call this after the commit: the dashboard is told of the change at
// once, and a rollback could not take that back.
void TPagamentoLegado::notificar() {
    if (EhPedido())
        internos::NotificarPedido(m_c, m_ctx.Conta.Dashboard, m_ctx.Conta.RegistrarErro, m_dm.Codigo,
                                  QStringLiteral("ATUALIZACAO"));
}

bool TPagamentoLegado::configuracao2(const char* Coluna) { return internos::Configuracao2Ligada(m_c, Coluna); }

// This text is the tipo parameter of the payment queries. It has to go with codigo, because an
// order and a delivery can carry the same number.
QString TPagamentoLegado::TipoPagamentoTexto() const {
    return EhPedido() ? QStringLiteral("pedido") : QStringLiteral("entrega");
}

// Sets the account for m_dm alone and reads nothing. The datasets still hold the previous account
// until they are reopened, and m_conta keeps its own account until CarregarContaV2.
void TPagamentoLegado::DefinirConta(tTipoPagamento Tipo, int Codigo) {
    m_dm.TipoPagamento = Tipo;
    m_dm.Codigo = Codigo;
}

// ---------------------------------------------------------------- account

bool TPagamentoLegado::AbrirPagamentoLegado(int Codigo, tTipoPagamento Tipo) {
    // The order matters: PrepararPagamento opens the account row, and CarregarClientePagamento
    // takes the customer code from that row. Without a view the data is still loaded, but the
    // answer is false.
    DefinirConta(Tipo, Codigo);
    PrepararPagamento();
    CarregarClientePagamento();
    if (!m_ctx.Visao)
        return false;
    return EhPedido() ? m_ctx.Visao->Exibir(1130, QStringLiteral("Voltar"))
                      : m_ctx.Visao->Exibir(539, QStringLiteral("Cancelar"));
}

// Reads the account row again so that TotalProdutos, TotalBase and TotalGeral give current
// figures. Just the dataset of the current type is reopened; the other keeps whatever it held,
// which is why readers choose by EhPedido first.
void TPagamentoLegado::reabrirConta() {
    if (EhPedido()) {
        m_dm.TabPedido.Close();
        m_dm.TabPedido.ParamByName(QStringLiteral("codpedido"), m_dm.Codigo);
        m_dm.TabPedido.Open();
    } else {
        m_dm.TabEntrega.Close();
        m_dm.TabEntrega.ParamByName(QStringLiteral("codentrega"), m_dm.Codigo);
        m_dm.TabEntrega.Open();
    }
}

// Loads the payment forms, the order's details and items, and the account row, then fills the
// header and values. The item and detail queries exist for table orders alone. Payments are not
// read here; that is the work of AtualizarPagamentos.
void TPagamentoLegado::PrepararPagamento() {
    internos::Reabrir(m_dm.QListaFP);
    if (EhPedido()) {
        for (auto* q : {&m_dm.QDadosPedido, &m_dm.QItensPedido}) {
            q->Close();
            q->ParamByName(QStringLiteral("codpedido"), m_dm.Codigo);
            q->Open();
        }
    }
    reabrirConta();
    if (!m_ctx.Visao)
        return;
    if (EhPedido()) {
        m_ctx.Visao->DefinirCabecalho(
            QStringLiteral("Pagamento MESA / COMANDA - Sub-Total : ") + FormatarMoeda(internos::Moeda(m_dm.QDadosPedido, "valortotalproduto")),
            T("Comissão"), false);
        m_ctx.Visao->MostrarValores(internos::Moeda(m_dm.TabPedido, "acrescimo"), internos::Moeda(m_dm.TabPedido, "acrescimopedido"),
                                    internos::Moeda(m_dm.TabPedido, "descontopedido"), internos::Moeda(m_dm.TabPedido, "valortotalnf"));
        // The screen shows the commission as zeroed by its amount, not by the zerarcomissao flag,
        // so an order whose commission comes to 0.00 for another reason looks the same.
        m_ctx.Visao->MostrarComissaoZerada(internos::Moeda(m_dm.TabPedido, "acrescimo") <= Currency());
    } else {
        m_ctx.Visao->DefinirCabecalho(
            T("Pagamento Entrega/Balcão - Sub-Total : ") + FormatarMoeda(internos::Moeda(m_dm.TabEntrega, "totalprodutos")),
            QStringLiteral("Taxa"), true);
        // For a delivery the first value is the delivery fee, in the place where a table order
        // shows its commission.
        m_ctx.Visao->MostrarValores(internos::Moeda(m_dm.TabEntrega, "taxaentrega"), internos::Moeda(m_dm.TabEntrega, "acrescimoentrega"),
                                    internos::Moeda(m_dm.TabEntrega, "descontoentrega"), internos::Moeda(m_dm.TabEntrega, "taxatotalgeral"));
    }
}

// Reads the payment list and its footer together, so that the two describe the same account. Later
// checks rely on an empty footer meaning that no payment exists.
void TPagamentoLegado::AtualizarPagamentos() {
    for (auto* q : {&m_dm.TabPagamento, &m_dm.QRodapePagamento}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo"), m_dm.Codigo);
        q->ParamByName(QStringLiteral("tipo"), TipoPagamentoTexto());
        q->Open();
    }
    // More can be paid when there is no footer row or something remains: with a total of 50.00 and
    // 30.00 received, 20.00 remains and the payment form gets the focus. At 0.00 the focus stays
    // where it was.
    if (m_ctx.Visao && (m_dm.QRodapePagamento.IsEmpty() || internos::Moeda(m_dm.QRodapePagamento, "restante") > Currency()))
        m_ctx.Visao->FocarFormaPagamento();
}

// Does nothing at all without a view, not even the rereading of payments. Code that needs a fresh
// footer either way must call AtualizarPagamentos itself.
void TPagamentoLegado::AtualizarTelaPagamento() {
    if (!m_ctx.Visao)
        return;
    AtualizarPagamentos();
    auto& fp = m_dm.QListaFP;
    if (fp.Active() && !fp.IsEmpty()) {
        // The form on the current row is the fallback; the loop replaces it with the first one
        // described as Dinheiro, in upper or lower case. Values are read by row number, so the
        // list's current row does not move.
        int codigo = internos::Inteiro(fp, "codformapagamento");
        for (int i = 0; i < fp.RecordCount(); ++i) {
            if (fp.ValorNaLinha(i, fp.FieldByName(QStringLiteral("descricao")).Index())
                    .toString()
                    .compare(QStringLiteral("Dinheiro"), Qt::CaseInsensitive) == 0) {
                codigo = fp.ValorNaLinha(i, fp.FieldByName(QStringLiteral("codformapagamento")).Index()).toInt();
                break;
            }
        }
        m_ctx.Visao->SelecionarFormaPagamento(codigo);
    }
    // The whole total is proposed just while no payment exists. After a partial payment the amount
    // on the screen is left alone here, since the full total would ask for too much.
    if (m_dm.QRodapePagamento.IsEmpty())
        m_ctx.Visao->DefinirValorAPagar(TotalGeral());
}

// Needs the account row open, because the code is taken from it. An account without a customer
// searches for code 0.
void TPagamentoLegado::CarregarClientePagamento() {
    const int cliente = EhPedido() ? internos::Inteiro(m_dm.TabPedido, "codcliente") : internos::Inteiro(m_dm.TabEntrega, "codcliente");
    m_dm.QCliente.Close();
    m_dm.QCliente.ParamByName(QStringLiteral("codcliente"), cliente);
    m_dm.QCliente.Open();
}

Currency TPagamentoLegado::TotalProdutos() {
    return EhPedido() ? internos::Moeda(m_dm.TabPedido, "valortotalproduto") : internos::Moeda(m_dm.TabEntrega, "totalprodutos");
}
// Products plus commission, or plus the delivery fee, before surcharge and discount. AplicarTotal
// measures a typed total against this base.
Currency TPagamentoLegado::TotalBase() {
    return EhPedido() ? TotalProdutos() + internos::Moeda(m_dm.TabPedido, "acrescimo")
                      : TotalProdutos() + internos::Moeda(m_dm.TabEntrega, "taxaentrega");
}
// The stored total, not a sum made here. It is as fresh as the last reabrirConta, and 0 while the
// dataset is closed or empty.
Currency TPagamentoLegado::TotalGeral() {
    return EhPedido() ? internos::Moeda(m_dm.TabPedido, "valortotalnf") : internos::Moeda(m_dm.TabEntrega, "taxatotalgeral");
}

// More than a plain read: for a table order without a customer it opens the selection and may
// write the choice to the order. It can still answer 0 when nobody is chosen. A delivery is never
// asked.
int TPagamentoLegado::CodigoClientePagamento() {
    if (!EhPedido())
        return internos::Inteiro(m_dm.TabEntrega, "codcliente");
    if (internos::Inteiro(m_dm.TabPedido, "codcliente") < 1)
        SelecionarClientePagamento();
    return internos::Inteiro(m_dm.TabPedido, "codcliente");
}

// Also changes state in m_conta: it sets the type and, for a delivery, loads the whole account
// there to find the origin. A table order always has origin 0 and needs no load.
int TPagamentoLegado::OrigemPagamento() {
    m_conta.DM().Tipo = EhPedido() ? TTipoPagamentoRestV2::tprMesa : TTipoPagamentoRestV2::tprEntrega;
    if (EhPedido())
        return 0;
    m_conta.CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, m_dm.Codigo);
    return m_conta.OrigemCashbackConta();
}

bool TPagamentoLegado::CashbackHabilitadoPagamento() {
    return domain::venda::TController_Cashback(m_c).Habilitado(OrigemPagamento());
}

// Built on the footer as last read. With no payment, the stored total of the account stands in for
// the footer's total.
domain::venda::TSaldoConta TPagamentoLegado::SaldoConta() {
    return internos::SaldoDoRodape(m_dm.QRodapePagamento, TotalGeral());
}

// A settled balance is not enough; the payment list must have a row too. An account without
// payments therefore never counts as paid here, whatever its total. Call AtualizarPagamentos
// first, since both datasets are used as they stand.
bool TPagamentoLegado::ContaPaga() {
    return internos::SaldoDoRodape(m_dm.QRodapePagamento, TotalGeral()).Quitada() && m_dm.TabPagamento.Active() &&
           !m_dm.TabPagamento.IsEmpty();
}

// ---------------------------------------------------------------- adjustments

// The guarded change of the account: refused when another terminal recorded a
// payment since the screen was loaded (the screen's own check read it earlier).
bool TPagamentoLegado::ajustarSemPagamentos(const char* Campo, const std::function<void()>& Gravar) {
    // The callback always answers true, so the result is either Gravado or ComPagamentos, and the
    // message below can speak of payments without asking further. An exception from Gravar passes
    // on to the caller with the change undone.
    const auto r = internos::AjustarContaSemPagamentos(m_c, !EhPedido(), m_dm.Codigo, [&] {
        Gravar();
        return true;
    });
    if (r == internos::TResultadoAjuste::Gravado)
        return true;
    mensagem(T("Já foram informados pagamentos, para alterar o valor %1 exclua os pagamentos").arg(T(Campo)));
    // The refusal means the screen is out of date, so the account and payments are read again to
    // show what the other terminal recorded. Payments are reread separately because
    // AtualizarTelaPagamento stops early without a view.
    reabrirConta();
    AtualizarPagamentos();
    AtualizarTelaPagamento();
    return false;
}

// A value that rounds to 0.00, such as 0.004, is stored without a reason, so removing an
// adjustment also clears its old explanation. After a refusal the method ends there, as
// ajustarSemPagamentos has already told the operator and refreshed the screen.
void TPagamentoLegado::gravarAjuste(bool Acrescimo, Currency Valor, const QString& Motivo) {
    if (!ajustarSemPagamentos(Acrescimo ? "do acéscimo" : "do desconto", [&] {
            internos::GravarAjuste(m_c, !EhPedido(), m_dm.Codigo, Acrescimo, Valor,
                                   TPagamentoRestV2::Arredondar2(Valor) <= Currency() ? QString() : Motivo);
        }))
        return;
    reabrirConta();
    AtualizarTelaPagamento();
    notificar();
}

// The row is reread first, so the limit is checked against current products. Too high a value is
// not a refusal: with products of 40.00 and a surcharge of 45.00 the message appears and 0 is then
// written, which also removes an earlier surcharge. The setting PermitirAcrescimoSuperior lifts
// the limit.
void TPagamentoLegado::AplicarAcrescimo(Currency Valor, const QString& Motivo) {
    reabrirConta();
    if (!domain::ChavesConfig::PermitirAcrescimoSuperior.Ler(m_c) && Valor > Currency() && Valor > TotalProdutos()) {
        mensagem(T("Valor Do Acréscimo superior ao total de produtos!"));
        Valor = {};
    }
    gravarAjuste(true, Valor, Motivo);
}

// The same limit as for a surcharge, but no setting lifts it. A discount equal to the products
// passes: 40.00 on 40.00 is accepted, while 40.01 is replaced by 0.
void TPagamentoLegado::AplicarDesconto(Currency Valor, const QString& Motivo) {
    reabrirConta();
    if (Valor > Currency() && Valor > TotalProdutos()) {
        mensagem(T("Valor Do Desconto superior ao total de produtos!"));
        Valor = {};
    }
    gravarAjuste(false, Valor, Motivo);
}

// Means two different things. For a delivery, Valor becomes the new fee. For a table order, the
// amount is not stored; the call switches the commission between zeroed and calculated, after
// asking the operator.
void TPagamentoLegado::AplicarTaxa(Currency Valor) {
    reabrirConta();
    if (Valor > Currency() && Valor > TotalProdutos()) {
        mensagem(T("Valor da Taxa superior ao total de produtos!"));
        Valor = {};
    }
    if (EhPedido()) {
        // The flag comes from the row just reopened, and its opposite is what gets written.
        // Zeroing goes through the release and reason rules of ObterMotivoZerarComissao, while
        // restoring needs a confirmation and uses a fixed reason.
        const bool zerada = m_dm.TabPedido.FieldByName(QStringLiteral("zerarcomissao")).AsBoolean();
        QString motivo;
        if (!zerada) {
            if (!m_ctx.Perguntas || !m_ctx.Perguntas->Confirmar(T("Deseja Zerar a Comissão do Pedido?")))
                return;
            if (!ObterMotivoZerarComissao(motivo))
                return;
        } else {
            if (!m_ctx.Perguntas ||
                !m_ctx.Perguntas->Confirmar(T("Deseja Voltar a Calcular a Comissão para este Pedido?")))
                return;
            motivo = T("Comissão recalculada pelo operador");
        }
        if (!ajustarSemPagamentos("da taxa", [&] {
                // The flag is written before the totals are recomputed, so that the recalculation
                // works from the new choice. Both happen under the same account lock, and a
                // failure in the second undoes the first.
                internos::GravarComissaoZerada(m_c, m_dm.Codigo, !zerada, motivo);
                mesa::TController_Mesa(m_c, m_ctx.Conta.ContextoMesa).AtualizarTotaisPedido(m_dm.Codigo);
            }))
            return;
        reabrirConta();
        if (m_ctx.Visao)
            m_ctx.Visao->MostrarComissaoZerada(internos::Moeda(m_dm.TabPedido, "acrescimo") <= Currency());
    } else {
        if (!ajustarSemPagamentos("da taxa", [&] { internos::GravarTaxaEntrega(m_c, m_dm.Codigo, Valor); }))
            return;
        reabrirConta();
    }
    AtualizarTelaPagamento();
    notificar();
}

// Turns a typed total into a surcharge or a discount against TotalBase. With a base of 110.00,
// typing 120.00 stores a surcharge of 10.00 and typing 100.00 stores a discount of 10.00. Typing
// 110.00 leaves both at 0, with the reason kept on the discount side. An earlier surcharge or
// discount is replaced, not added to, since the base leaves them out.
void TPagamentoLegado::AplicarTotal(Currency Valor, const QString& Motivo) {
    reabrirConta();
    if (!ajustarSemPagamentos("total", [&] {
            // the base as it stands under the lock
            reabrirConta();
            const Currency base = TotalBase();
            if (Valor > base)
                internos::GravarTotal(m_c, !EhPedido(), m_dm.Codigo, Valor, Valor - base, Currency(), Motivo, QString());
            else
                internos::GravarTotal(m_c, !EhPedido(), m_dm.Codigo, Valor, Currency(), base - Valor, QString(), Motivo);
        }))
        return;
    reabrirConta();
    AtualizarTelaPagamento();
    notificar();
}

// Payments are reread before the decision, and AplicarTaxa checks them again under the lock. For a
// table order this goes through the commission switch, so when the commission is already zeroed
// the operator is asked about bringing it back.
void TPagamentoLegado::ZerarTaxa() {
    AtualizarPagamentos();
    if (m_dm.QRodapePagamento.IsEmpty()) {
        AplicarTaxa(Currency());
        if (m_ctx.Visao)
            m_ctx.Visao->FocarFormaPagamento();
    } else {
        mensagem(T("Já foram informados pagamentos, para alterar o valor da taxa exclua os pagamentos"));
    }
}

// False means the change should be abandoned, because a required reason was not given. True with
// an empty Motivo is a normal answer: the value is zero, or no reason is demanded.
bool TPagamentoLegado::ObterMotivoDescontoAcrescimo(bool Acrescimo, Currency Valor, QString& Motivo) {
    Motivo.clear();
    if (TPagamentoRestV2::Arredondar2(Valor) <= Currency())
        return true;
    const QString tabela = EhPedido() ? QStringLiteral("pedido") : QStringLiteral("entrega");
    const QString coluna = Acrescimo ? (EhPedido() ? QStringLiteral("acrescimopedido") : QStringLiteral("acrescimoentrega"))
                                     : (EhPedido() ? QStringLiteral("descontopedido") : QStringLiteral("descontoentrega"));
    const QString motivo = Acrescimo ? QStringLiteral("motivoacrescimo") : QStringLiteral("motivodesconto");
    // The table and column names come from the fixed choices above, and just the code is bound.
    // The key column follows the table name, giving codpedido or codentrega.
    const auto r = m_c.executar(QStringLiteral("select coalesce(%1, 0), %2 from %3 where cod%3 = :c")
                                    .arg(coluna, motivo, tabela),
                                {{QStringLiteral("c"), m_dm.Codigo}});
    const Currency anterior = r.linhas() ? Currency::deDouble(r.valor(0, 0).toDouble()) : Currency();
    // A raw unit is 0.0001, so the tolerance is 0.0010. If 5.00 is stored and 5.00 is entered
    // again, the stored reason is kept and the operator is not asked a second time.
    if (absoluto(Valor - anterior) <= Currency::deBruto(10)) {
        Motivo = r.linhas() ? r.valor(0, 1).toString() : QString();
        return true;
    }
    if (configuracao2("rest_informarmotivodescontoacrescimo")) {
        Motivo = PedirMotivoDescontoAcrescimo(Acrescimo);
        if (Motivo.isEmpty()) {
            mensagem(T("O preenchimento do motivo é obrigatório."));
            return false;
        }
    }
    return true;
}

// Line breaks become spaces so that the reason stays on one line. Trimming turns an answer of
// blanks into an empty text, which the caller treats as not filled in.
QString TPagamentoLegado::PedirMotivoDescontoAcrescimo(bool Acrescimo) {
    if (!m_ctx.Perguntas)
        return {};
    QString t = m_ctx.Perguntas->PedirMotivoDescontoAcrescimo(Acrescimo);
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return t.trimmed();
}

// Two settings act one after the other: an authorised release, then a typed reason. Motivo is
// emptied first and filled just on success, so a refusal leaves no half-made text behind. With
// both settings off, nothing is asked and the answer is true.
bool TPagamentoLegado::ObterMotivoZerarComissao(QString& Motivo) {
    Motivo.clear();
    QString nome;
    if (configuracao2("rest_senhaadmzerarcomissao")) {
        if (!m_ctx.Perguntas || !m_ctx.Perguntas->PedirLiberacaoZerarComissao(nome))
            return false;
    }
    QString motivo;
    if (configuracao2("rest_informarmotivozerarcomissao")) {
        // Without a dialogs object the text stays empty, so a required reason leads to the refusal
        // below.
        if (m_ctx.Dialogos)
            m_ctx.Dialogos->PedirMotivoCancelamento(motivo);
        if (motivo.trimmed().isEmpty()) {
            mensagem(T("O preenchimento do motivo é obrigatório."));
            return false;
        }
    }
    Motivo = TPagamentoRestV2::MontarMotivoAutorizado(nome, motivo);
    return true;
}

// ---------------------------------------------------------------- payments

int TPagamentoLegado::InserirPagamento(int CodFormaPagamento, Currency Valor, const QString& Itens,
                                       std::optional<Currency> TrocoExibido) {
    static const TRegrasInsercao regras = regrasLegado();
    // The optional keeps the adapter alive until the call returns, and its absence becomes a null
    // pointer for the V2 rules. A temporary made in the argument list would need the same lifetime
    // care.
    std::optional<PerguntasAdaptadas> perguntas;
    if (m_ctx.Perguntas)
        perguntas.emplace(*m_ctx.Perguntas);
    // The V2 rules work on their own current account, so it is pointed at this one before the
    // payment. Without the load, the payment would be checked against whatever account was loaded
    // last.
    m_conta.CarregarContaV2(EhPedido() ? TTipoPagamentoRestV2::tprMesa : TTipoPagamentoRestV2::tprEntrega,
                            m_dm.Codigo);
    QString msg;
    const int codigo = m_conta.InserirPagamentoConta(CodFormaPagamento, Valor, perguntas ? &*perguntas : nullptr,
                                                     msg, Itens, {}, regras, TrocoExibido);
    mensagem(msg);
    // Reread whether the payment was accepted or not, because the attempt may have shown that the
    // account has changed. The footer read here also decides the focus below.
    reabrirConta();
    AtualizarPagamentos();
    if (m_ctx.Visao) {
        m_ctx.Visao->SelecionarFormaPagamento(1);
        if (m_dm.QRodapePagamento.IsEmpty() || internos::Moeda(m_dm.QRodapePagamento, "restante") > Currency())
            m_ctx.Visao->FocarFormaPagamento();
    }
    return codigo;
}

// Inside the caller's transaction, the account locked.
void TPagamentoLegado::excluir(int CodPagamentoParcial) {
    // The payment must be read before it is cancelled, because QVerificaVinculo finds just
    // payments not yet cancelled and the form code is needed for the discount reversal. For one
    // already cancelled the form stays 0 and no discount is reversed, while the item, receivable
    // and cash book steps still run.
    m_dm.QVerificaVinculo.Close();
    m_dm.QVerificaVinculo.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamentoParcial);
    m_dm.QVerificaVinculo.Open();
    const int forma = internos::Inteiro(m_dm.QVerificaVinculo, "codformapagamento");
    if (!m_dm.QVerificaVinculo.IsEmpty())
        m_c.executar(QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :c "
                                    "and coalesce(cancelado, false) = false"),
                     {{QStringLiteral("c"), CodPagamentoParcial}});
    // The remaining traces of the payment go in the same transaction: its items become unpaid, its
    // receivables are deleted, a discount tied to its form is taken back and its cash book entry
    // is removed. A failure in one of them leaves the payment as it was.
    LiberarItensPagamento(CodPagamentoParcial);
    ApagarParcelasPagamento(CodPagamentoParcial);
    EstornarDescontoFormaPagamento(forma);
    domain::venda::TController_LivroCaixa(m_c).ExcluirPorPagamentoParcial(CodPagamentoParcial);
}

// With Silencioso set, neither the payment datasets nor the dashboard are refreshed, so the caller
// has to do both when its work is finished.
void TPagamentoLegado::ExcluirPagamento(int CodPagamentoParcial, bool Silencioso) {
    {
        internos::TravaConta trava(m_c, !EhPedido(), m_dm.Codigo);
        excluir(CodPagamentoParcial);
        trava.confirmar();
    }
    // The block above has closed the transaction, so the reread and the notice see committed data
    // and no lock is held meanwhile.
    if (!Silencioso) {
        AtualizarPagamentos();
        notificar();
    }
}

// Makes the given account the current one, and it stays so afterwards. All payments found are
// cancelled in one transaction: if the third of three fails, the first two are restored as well.
void TPagamentoLegado::CancelarPagamentos(tTipoPagamento Tipo, int Codigo) {
    DefinirConta(Tipo, Codigo);
    {
        internos::TravaConta trava(m_c, !EhPedido(), m_dm.Codigo);
        auto& q = m_dm.QPagamentosCancelar;
        q.Close();
        q.ParamByName(QStringLiteral("codigo"), Codigo);
        q.ParamByName(QStringLiteral("tipo"), TipoPagamentoTexto());
        q.Open();
        // The codes are copied out before the first cancellation, so the loop does not depend on a
        // dataset whose rows are being changed underneath it.
        QList<int> codigos;
        for (q.First(); !q.Eof(); q.Next())
            codigos << int(q.FieldByName(QStringLiteral("codpagamentoparcial")).AsInteger());
        for (int c : codigos)
            excluir(c);
        trava.confirmar();
    }
    AtualizarPagamentos();
    notificar();
}

// Frees the items this payment had settled, so that they can be paid again. It opens no
// transaction and relies on the one around excluir.
void TPagamentoLegado::LiberarItensPagamento(int CodPagamentoParcial) {
    m_dm.QLimpaPgtoItem.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamentoParcial);
    m_dm.QLimpaPgtoItem.ExecSQL();
}

void TPagamentoLegado::ApagarParcelasPagamento(int CodPagamentoParcial) {
    m_dm.QApagaParcelas.ParamByName(QStringLiteral("codpagamentoparcial"), CodPagamentoParcial);
    m_dm.QApagaParcelas.ExecSQL();
}

// Applies to table orders alone, and just when the cancelled payment used the one form set in
// configuracao2 for product discounts. A setting of 0, null or a missing row means there is no
// such form.
void TPagamentoLegado::EstornarDescontoFormaPagamento(int CodFormaPagamento) {
    if (!EhPedido() || CodFormaPagamento <= 0)
        return;
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(codformapagamentoutilizadescontoproduto, 0) from configuracao2 limit 1"));
    const int forma = r.linhas() ? r.valor(0, 0).toInt() : 0;
    if (forma <= 0 || forma != CodFormaPagamento)
        return;
    auto& q = m_dm.QTotalDescontoPorPagamento;
    q.Close();
    q.ParamByName(QStringLiteral("codpedido"), m_dm.Codigo);
    q.Open();
    const Currency desconto = internos::Moeda(q, "totaldesconto");
    if (desconto <= Currency() || !m_ctx.Visao)
        return;
    reabrirConta();
    // Takes away just the part tied to the payment form and leaves a manual discount in place:
    // 12.00 less 5.00 leaves 7.00. If the order's discount is already smaller, say 3.00 less 5.00,
    // it stops at 0.
    Currency novo = internos::Moeda(m_dm.TabPedido, "descontopedido") - desconto;
    if (novo < Currency())
        novo = {};
    // Written directly and not through AjustarContaSemPagamentos, which would refuse while other
    // payments remain on the order. The lock is already held by the caller of excluir.
    // GravarAjuste recomputes the total, and the existing reason is kept.
    internos::GravarAjuste(m_c, false, m_dm.Codigo, false, novo,
                           m_dm.TabPedido.FieldByName(QStringLiteral("motivodesconto")).AsString());
}

// The V2 rules choose the amount and record the use. The customer is reloaded afterwards because
// the prompts handed over let that path ask for one, and the order may have gained a customer.
void TPagamentoLegado::UtilizarCashback() {
    if (!CashbackHabilitadoPagamento())
        return;
    std::optional<PerguntasAdaptadas> perguntas;
    if (m_ctx.Perguntas)
        perguntas.emplace(*m_ctx.Perguntas);
    m_conta.CarregarContaV2(EhPedido() ? TTipoPagamentoRestV2::tprMesa : TTipoPagamentoRestV2::tprEntrega,
                            m_dm.Codigo);
    Currency valor;
    QString msg;
    m_conta.UsarCashbackV2(perguntas ? &*perguntas : nullptr, valor, msg);
    mensagem(msg);
    reabrirConta();
    AtualizarPagamentos();
    CarregarClientePagamento();
    if (m_ctx.Visao)
        m_ctx.Visao->DefinirValorAPagar(Currency());
}

// Finding the customer may open the selection for a table order. The final consumer is turned away
// with a message, and with no customer the method ends silently.
void TPagamentoLegado::ExibirSaldoCashback() {
    if (!CashbackHabilitadoPagamento())
        return;
    const int cliente = CodigoClientePagamento();
    if (cliente <= 0)
        return;
    if (cliente == domain::TController_Cliente(m_c).ConsumidorFinal()) {
        mensagem(T("Operação não permitida para consumidor final."));
        return;
    }
    if (m_ctx.Perguntas)
        m_ctx.Perguntas->ExibirSaldoCashback(cliente);
}

// Ends the payment screen in one of three ways: a paid account is closed, an order not fully paid
// leaves the screen with its payments kept, and a delivery not fully paid stays open. Account and
// payments are reread first, so ContaPaga decides on current figures.
void TPagamentoLegado::GravarPagamento() {
    reabrirConta();
    AtualizarPagamentos();
    // A printing failure is logged and goes no further, since the payments are already recorded
    // and the screen must still be able to close. The paid path does not call this, because the V2
    // close prints its own note.
    const auto promissoria = [&] {
        if (!m_ctx.Conta.Impressao)
            return;
        try {
            m_ctx.Conta.Impressao->ImprimirPromissoria(QStringLiteral("PEDIDO"), m_dm.Codigo);
        } catch (const std::exception& e) {
            registrarErro(QStringLiteral("ImpressaoV3.ImprimirPromissoria"), QString::fromUtf8(e.what()));
        }
    };
    if (ContaPaga()) {
        // A table order is closed just after a clear yes, and without a prompts object that counts
        // as no. A delivery closes without asking.
        if (EhPedido() && (!m_ctx.Perguntas ||
                           !m_ctx.Perguntas->Confirmar(T("Pagamento Suficiente para Fechar a Mesa, Deseja Fecha-la?"))))
            return;
        // The close, its drawer, promissory note and cashback are the V2 close's.
        m_conta.CarregarContaV2(EhPedido() ? TTipoPagamentoRestV2::tprMesa : TTipoPagamentoRestV2::tprEntrega,
                                m_dm.Codigo);
        QString msg;
        const bool ok = m_conta.FecharContaV2(msg, true);
        mensagem(msg);
        reabrirConta();
        if (m_ctx.Visao)
            m_ctx.Visao->Fechar(ok);
        return;
    }
    // A table may go on consuming, so leaving with an amount still open is allowed and reported to
    // the view as true. No close is attempted on this path.
    if (EhPedido()) {
        promissoria();
        if (m_ctx.Visao)
            m_ctx.Visao->Fechar(true);
        return;
    }
    mensagem(T("Total Recebido Inferior ao Total!"));
    if (m_ctx.Visao)
        m_ctx.Visao->FocarFormaPagamento();
}

// With an order code, the drawer opens just if a payment of that order uses a form that calls for
// it. With 0 or less there is no order to check and the drawer opens straight away.
void TPagamentoLegado::AbrirGavetaSeNecessario(int CodPedido) {
    if (CodPedido > 0) {
        auto& q = m_dm.QAbrirGavetaPedido;
        q.Close();
        q.ParamByName(QStringLiteral("codpedido"), CodPedido);
        q.Open();
        if (q.IsEmpty())
            return;
    }
    AbrirGavetaPagamento();
}

void TPagamentoLegado::AbrirGavetaPagamento() { abrirGaveta(false); }

void TPagamentoLegado::AbrirGavetaManual() { abrirGaveta(true); }

// Does nothing when no drawer function is set. A drawer failure is logged and not raised, so it
// cannot interrupt the payment flow that asked for it.
void TPagamentoLegado::abrirGaveta(bool AManual) {
    if (!m_ctx.Conta.AbrirGaveta)
        return;
    try {
        m_ctx.Conta.AbrirGaveta(AManual);
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("AbrirGaveta"), QString::fromUtf8(e.what()));
    }
}

void TPagamentoLegado::CancelarMesaPagamento() {
    if (!EhPedido() || !m_ctx.Perguntas)
        return;
    // The table code comes from QDadosPedido, so PrepararPagamento must have run for this order;
    // otherwise it reads 0. The view closes just when the cancellation reports success.
    const int mesa = internos::Inteiro(m_dm.QDadosPedido, "codmesa");
    if (m_ctx.Perguntas->CancelarMesaLegado(mesa, m_dm.Codigo) && m_ctx.Visao)
        m_ctx.Visao->Fechar(false);
}

// ---------------------------------------------------------------- customer and table

void TPagamentoLegado::SelecionarClientePagamento() {
    if (!EhPedido())
        return;
    // A result of 0 means that nobody was chosen, and the order then keeps the customer it had.
    // The question is asked before the lock is taken, so other terminals do not wait on the
    // operator.
    const int cliente = m_ctx.Perguntas ? m_ctx.Perguntas->SelecionarCliente() : 0;
    if (cliente > 0) {
        {
            internos::TravaConta trava(m_c, !EhPedido(), m_dm.Codigo);
            m_c.executar(QStringLiteral("update pedido set codcliente = :c where codpedido = :p"),
                         {{QStringLiteral("c"), cliente}, {QStringLiteral("p"), m_dm.Codigo}});
            trava.confirmar();
        }
        reabrirConta();
        notificar();
    }
    // Runs even when nobody was chosen, so that QCliente always matches the customer on the order.
    CarregarClientePagamento();
}

// Refused while payments exist, judged on a fresh read of the footer. A delivery ends without a
// change, after the payment check.
void TPagamentoLegado::RemoverConsumidor() {
    AtualizarPagamentos();
    if (!m_dm.QRodapePagamento.IsEmpty()) {
        mensagem(T("Já foram informados pagamentos, para remover o consumidor exclua os pagamentos"));
        return;
    }
    if (!EhPedido() || !m_ctx.Perguntas || !m_ctx.Perguntas->Confirmar(T("Deseja Remover o Consumidor?")))
        return;
    {
        internos::TravaConta trava(m_c, !EhPedido(), m_dm.Codigo);
        m_c.executar(QStringLiteral("update pedido set codcliente = null where codpedido = :p"),
                     {{QStringLiteral("p"), m_dm.Codigo}});
        trava.confirmar();
    }
    reabrirConta();
    CarregarClientePagamento();
    notificar();
}

void TPagamentoLegado::InformarPessoasPagamento() {
    if (!EhPedido())
        return;
    if (m_ctx.Perguntas)
        m_ctx.Perguntas->InformarNumPessoas(m_dm.Codigo);
    // The number of people affects the value per person, which this query carries, so it is read
    // again after the dialog.
    internos::Reabrir(m_dm.QDadosPedido);
}

// The prompt applies the change itself; this method brings the screen back in step. The account
// row, details and items are reopened because an item's surcharge may move all three, and Locate
// puts the cursor back on the item, since reopening loses the position.
void TPagamentoLegado::AcrescimoItemPagamento(int Sequencia) {
    if (!EhPedido())
        return;
    if (m_ctx.Perguntas)
        m_ctx.Perguntas->AcrescimoPercentualItem(Sequencia);
    reabrirConta();
    internos::Reabrir(m_dm.QDadosPedido);
    internos::Reabrir(m_dm.QItensPedido);
    m_dm.QItensPedido.Locate(QStringLiteral("sequencia"), Sequencia);
    AtualizarPagamentos();
}

// The counterpart of AcrescimoItemPagamento, with the same reloading and the same return to the
// item.
void TPagamentoLegado::DescontoItemPagamento(int Sequencia) {
    if (!EhPedido())
        return;
    if (m_ctx.Perguntas)
        m_ctx.Perguntas->DescontoPercentualItem(Sequencia);
    reabrirConta();
    internos::Reabrir(m_dm.QDadosPedido);
    internos::Reabrir(m_dm.QItensPedido);
    m_dm.QItensPedido.Locate(QStringLiteral("sequencia"), Sequencia);
    AtualizarPagamentos();
}

// ---------------------------------------------------------------- till of deliveries

// Read inside the caller's transaction under a share lock of the till, as a
// new payment reads it: a close waits, and what lands after it sees none.
int TPagamentoLegado::movimentoAtual() {
    // A till code of 0 or less has no movement. The refusal text is dropped, and callers go by the
    // number alone: 0 means there is no movement to record.
    if (m_ctx.Conta.CodCaixa <= 0)
        return 0;
    int mov = 0;
    QString recusa;
    domain::venda::TController_PagamentoParcial::MovimentoDoPagamento(m_c, m_ctx.Conta.CodCaixa, mov, recusa);
    return mov;
}

// Writes the current till to the delivery's payments and to the delivery, both in one transaction
// so that they agree. Failures are logged and do not reach the caller.
void TPagamentoLegado::AtualizarCaixaEntrega(int CodEntrega) {
    if (CodEntrega <= 0)
        return;
    try {
        bd::Transacao t(m_c);
        const int mov = movimentoAtual();
        for (auto* q : {&m_dm.QAtualizaCaixaPagamentoEntrega, &m_dm.QAtualizaCaixaEntrega}) {
            // A missing till or movement is written as null rather than 0, so an old assignment is
            // cleared and no row points at a code 0.
            q->ParamByName(QStringLiteral("codcaixa"), m_ctx.Conta.CodCaixa > 0 ? QVariant(m_ctx.Conta.CodCaixa) : QVariant());
            q->ParamByName(QStringLiteral("codmovimentoacumulado"), mov > 0 ? QVariant(mov) : QVariant());
            q->ParamByName(QStringLiteral("codentrega"), CodEntrega);
            q->ExecSQL();
        }
        t.confirmar();
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("AtualizarCaixaEntrega"), QString::fromUtf8(e.what()));
    }
}

void TPagamentoLegado::AtribuirCaixaEntrega(int CodEntrega) {
    if (CodEntrega <= 0)
        return;
    bd::Transacao t(m_c);
    const int mov = movimentoAtual();
    // Unlike AtualizarCaixaEntrega, an absent movement leaves the delivery as it is. A movement
    // above 0 also implies a valid till code, as movimentoAtual answers 0 without one, so no nulls
    // are needed below. Exceptions here go to the caller.
    if (mov <= 0)
        return;
    for (auto* q : {&m_dm.QAtribuiCaixaPagamentoEntrega, &m_dm.QAtribuiCaixaEntrega}) {
        q->ParamByName(QStringLiteral("codcaixa"), m_ctx.Conta.CodCaixa);
        q->ParamByName(QStringLiteral("codmovimentoacumulado"), mov);
        q->ParamByName(QStringLiteral("codentrega"), CodEntrega);
        q->ExecSQL();
    }
    t.confirmar();
}

// ---------------------------------------------------------------- pay by item

void TPagamentoLegado::AbrirPagamentoPorItem(int CodPedido) {
    // The steps depend on one another: the item rows are generated, the list reads them, and the
    // balancing takes its two totals from the open list.
    DefinirConta(tTipoPagamento::tpPedido, CodPedido);
    GerarItensPagamento(CodPedido);
    AbrirListaPagamentoProduto(CodPedido);
    DistribuirDiferencaItens();
    if (m_ctx.Visao)
        m_ctx.Visao->ExibirPagamentoPorItem(m_ctx.Visao->FormaPagamentoSelecionada());
}

// Rows are deleted and inserted under the order's lock, so another terminal does not see the order
// between the two steps. A failure is rolled back and logged, and the caller carries on with the
// rows that were there before.
void TPagamentoLegado::GerarItensPagamento(int CodPedido) {
    try {
        bd::Transacao t(m_c);
        internos::TravarConta(m_c, false, CodPedido);
        m_dm.QDeletaPagamentoParaInserir.ParamByName(QStringLiteral("codpedido"), CodPedido);
        m_dm.QDeletaPagamentoParaInserir.ExecSQL();
        m_dm.QInserePagamentoProduto.ParamByName(QStringLiteral("codpedido"), CodPedido);
        m_dm.QInserePagamentoProduto.ExecSQL();
        t.confirmar();
    } catch (const std::exception& e) {
        registrarErro(QStringLiteral("GerarItensPagamento"), QString::fromUtf8(e.what()));
    }
}

void TPagamentoLegado::AbrirListaPagamentoProduto(int CodPedido) {
    auto& q = m_dm.QListaPagamentoProduto;
    q.Close();
    q.ParamByName(QStringLiteral("codpedido"), CodPedido);
    q.Open();
}

// Makes the item rows add up to the order's total, which also carries commission, surcharge and
// discount. If the total is 100.00 and the items sum to 99.99, the 0.01 left over is spread over
// rows not yet paid and not divided. A negative difference is possible too, when the items exceed
// the total.
void TPagamentoLegado::DistribuirDiferencaItens() {
    auto& q = m_dm.QListaPagamentoProduto;
    if (!q.Active() || q.IsEmpty())
        return;
    const int pedido = internos::Inteiro(q, "codpedido");
    const Currency diferenca =
        TPagamentoRestV2::Arredondar2(internos::Moeda(q, "valortotalnf") - internos::Moeda(q, "totalitenscalculado"));
    if (diferenca.ehZero())
        return;
    {
        bd::Transacao t(m_c);
        internos::TravarConta(m_c, false, pedido);
        // The unpaid undivided rows, the last one (highest sequence) at the end.
        const auto r = m_c.executar(
            QStringLiteral("select codpagamentoprodutopedido, coalesce(valortotal, 0) from pagamentoprodutopedido "
                           "where codpedido = :p and coalesce(divisao, false) = false and coalesce(pago, false) = false "
                           "order by sequencia, codpagamentoprodutopedido"),
            {{QStringLiteral("p"), pedido}});
        // The new values keep the order of the query, so position i here and row i of the result
        // are the same item. The write loop below depends on that.
        QList<Currency> novos;
        for (int i = 0; i < r.linhas(); ++i)
            novos << Currency::deDouble(r.valor(i, 1).toDouble());
        // the who-pays dialog reads the rows balanced by the same rule
        if (!domain::venda::DistribuirDiferenca(novos, diferenca)) {
            registrarErro(QStringLiteral("DistribuirDiferencaItens"),
                          QStringLiteral("Diferença de %1 no pedido %2 sem item livre para receber.")
                              .arg(diferenca.paraDouble(), 0, 'f', 2)
                              .arg(pedido));
            // Leaving before the confirmation writes nothing, so the list stays unbalanced but
            // unharmed, and the log holds the difference and the order.
            return;
        }
        for (int i = 0; i < novos.size(); ++i) {
            // Rows whose value did not change are skipped. Both sides go through the same
            // conversion, so an untouched value compares equal.
            if (novos[i] == Currency::deDouble(r.valor(i, 1).toDouble()))
                continue;
            m_c.executar(QStringLiteral("update pagamentoprodutopedido set valortotal = :v "
                                        "where codpagamentoprodutopedido = :c"),
                         {{QStringLiteral("v"), QVariant::fromValue(novos[i])},
                          {QStringLiteral("c"), r.valor(i, 0).toInt()}});
        }
        t.confirmar();
    }
    // The list still shows the old values and totals, so it is opened again once the new ones are
    // committed.
    AbrirListaPagamentoProduto(pedido);
}

// Adds the marked rows that are not yet paid and lists their codes for the payment. Marked rows 12
// and 15, worth 10.00 and 7.50, give 17.50 and the text 12,15. A paid row is left out even when
// marked, so it cannot be charged twice. A closed list gives 0 and no codes.
Currency TPagamentoLegado::TotalItensMarcados(QString& Codigos) {
    Codigos.clear();
    auto& q = m_dm.QListaPagamentoProduto;
    Currency soma;
    if (!q.Active())
        return soma;
    // Columns are looked up once, and rows are then read by number, which leaves the operator's
    // current row in place.
    const int marcador = q.FieldByName(QStringLiteral("marcador")).Index();
    const int pago = q.FieldByName(QStringLiteral("pago")).Index();
    const int valor = q.FieldByName(QStringLiteral("valortotal")).Index();
    const int codigo = q.FieldByName(QStringLiteral("codpagamentoprodutopedido")).Index();
    QStringList lista;
    for (int i = 0; i < q.RecordCount(); ++i) {
        if (q.ValorNaLinha(i, marcador).toBool() && !q.ValorNaLinha(i, pago).toBool()) {
            soma += Currency::deDouble(q.ValorNaLinha(i, valor).toDouble());
            lista << QString::number(q.ValorNaLinha(i, codigo).toInt());
        }
    }
    Codigos = lista.join(QLatin1Char(','));
    return soma;
}

bool TPagamentoLegado::PodeDividirItem(QString& Mensagem) {
    Mensagem.clear();
    if (m_dm.QListaPagamentoProduto.FieldByName(QStringLiteral("pago")).AsBoolean()) {
        Mensagem = T("Produto já foi pago!");
        return false;
    }
    return true;
}

// Replaces the current row by several parts, with the rounding remainder on the last. An item of
// 10.00 with quantity 1 in 3 parts gives 3.33, 3.33 and 3.34, with quantities 0.33, 0.33 and 0.34.
// Fewer than two parts change nothing.
void TPagamentoLegado::DividirItem(int Partes) {
    if (Partes <= 1)
        return;
    auto& q = m_dm.QListaPagamentoProduto;
    const int codigo = internos::Inteiro(q, "codpagamentoprodutopedido");
    const int pedido = internos::Inteiro(q, "codpedido");
    const Currency quantidade = internos::Moeda(q, "quantidade");
    const Currency valor = internos::Moeda(q, "valortotal");
    const Currency parteQtd = truncar2(quantidade / Partes);
    const Currency parteValor = truncar2(valor / Partes);
    const Currency restoValor = valor - parteValor * Partes;
    const Currency restoQtd = quantidade - parteQtd * Partes;
    {
        bd::Transacao t(m_c);
        internos::TravarConta(m_c, false, pedido);
        // Split once: a row already split or paid meanwhile stays as it is.
        const auto r = m_c.executar(QStringLiteral("delete from pagamentoprodutopedido where codpagamentoprodutopedido = :c "
                                                   "and coalesce(pago, false) = false returning codproduto, sequencia"),
                                    {{QStringLiteral("c"), codigo}});
        // No row came back, so it was paid or removed in the meantime. Returning without
        // confirming ends the transaction with nothing changed.
        if (r.linhas() == 0)
            return;
        // The parts keep the product and sequence of the deleted row. The shared sequence is how
        // ReverterDivisao finds them again, and the divisao mark keeps DistribuirDiferencaItens
        // from altering their values.
        for (int i = 1; i <= Partes; ++i) {
            const bool ultima = i == Partes;
            m_c.executar(QStringLiteral("insert into pagamentoprodutopedido (codproduto, codpedido, sequencia, pago, "
                                        "divisao, valortotal, quantidade, nomepagador) values (:pr, :p, :s, false, true, "
                                        ":v, :q, '')"),
                         {{QStringLiteral("pr"), r.valor(0, 0)},
                          {QStringLiteral("p"), pedido},
                          {QStringLiteral("s"), r.valor(0, 1)},
                          {QStringLiteral("v"), QVariant::fromValue(parteValor + (ultima && restoValor > Currency() ? restoValor : Currency()))},
                          {QStringLiteral("q"), QVariant::fromValue(parteQtd + (ultima && restoQtd > Currency() ? restoQtd : Currency()))}});
        }
        t.confirmar();
    }
    AbrirListaPagamentoProduto(pedido);
}

// False means that the item was never divided. Paid parts do not forbid the reversal; they are
// reported in TemPago, because reverting will cancel those payments and the caller may want to ask
// first.
bool TPagamentoLegado::PodeReverterDivisao(bool& TemPago, QString& Mensagem) {
    TemPago = false;
    Mensagem.clear();
    auto& q = m_dm.QListaPagamentoProduto;
    if (!q.FieldByName(QStringLiteral("divisao")).AsBoolean()) {
        Mensagem = T("Esse Item Não Teve Divisão Para Ser Revertida!");
        return false;
    }
    TemPago = m_c.executar(QStringLiteral("select exists (select 1 from pagamentoprodutopedido where sequencia = :s "
                                          "and coalesce(pago, false))"),
                           {{QStringLiteral("s"), internos::Inteiro(q, "sequencia")}})
                  .unicoValor()
                  .toBool();
    return true;
}

void TPagamentoLegado::ReverterDivisao() {
    auto& q = m_dm.QListaPagamentoProduto;
    const int sequencia = internos::Inteiro(q, "sequencia");
    const int pedido = internos::Inteiro(q, "codpedido");
    // The lock, excluir and notificar all work on the account in m_dm, so it is set from the
    // list's row before any of them runs.
    DefinirConta(tTipoPagamento::tpPedido, pedido);
    {
        internos::TravaConta trava(m_c, !EhPedido(), m_dm.Codigo);
        const auto r = m_c.executar(QStringLiteral("select codpagamentoprodutopedido, coalesce(codpagamentoparcial, 0) "
                                                   "from pagamentoprodutopedido where sequencia = :s "
                                                   "order by codpagamentoprodutopedido"),
                                    {{QStringLiteral("s"), sequencia}});
        // One payment may cover several parts and then appears on several of the rows read above.
        // The repeat is harmless for the discount: on the second call the payment is already
        // cancelled, its form reads as 0, and nothing is taken off again. Each part is deleted
        // after its payment has been undone.
        for (int i = 0; i < r.linhas(); ++i) {
            if (r.valor(i, 1).toInt() > 0)
                excluir(r.valor(i, 1).toInt());
            m_dm.QApagaPagamentoProduto.ParamByName(QStringLiteral("codpagamentoprodutopedido"), r.valor(i, 0).toInt());
            m_dm.QApagaPagamentoProduto.ExecSQL();
        }
        trava.confirmar();
    }
    notificar();
    // With the parts gone, the item's row is generated afresh and the list opened and balanced
    // again, in the same order as in AbrirPagamentoPorItem.
    GerarItensPagamento(pedido);
    AbrirListaPagamentoProduto(pedido);
    DistribuirDiferencaItens();
}

// Counts by sequence, so the parts of a divided item are looked at together. No row counts as no
// payment.
bool TPagamentoLegado::ItemTemPagamento(int Sequencia) {
    auto& q = m_dm.QContaPagamentoItem;
    q.Close();
    q.ParamByName(QStringLiteral("sequencia"), Sequencia);
    q.Open();
    return internos::Inteiro(q, "qtd") > 0;
}

} // namespace mesalto::pagamento
