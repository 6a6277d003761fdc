/*
 * Turns keys, typed amounts and item marks into calls on the payment rules, for two windows:
 * paying an account by amount and paying it by marked items. Neither class draws anything:
 * messages, prompts and focus moves leave through the callbacks in FAcoes, each tested before it
 * is called. The account itself is reached through FRegras and its data module, whose open
 * datasets and current code say what is being paid. In the by-item window a change of marks sets
 * the amount and keeps the balance read at that moment, and the payment that follows relies on
 * both.
 */
#include "pagamento_telas/regras_pagamento_legado_tela.h"

#include "domain/controllers/config_chave.h"
#include "domain/venda/saldo_conta.h"
#include "plataforma/nucleo/formatador.h"

#include <Qt>
#include <cmath>

namespace mesalto::pagamento_telas {

namespace {

// A closed or empty dataset reads as zero, so a zero from here can mean "nothing loaded" as well
// as a real zero; MoverFoco has to tell the two apart.
Currency moeda(dados::ConjuntoDados& q, const char* campo) {
    if (!q.Active() || q.IsEmpty())
        return {};
    return Currency::deDouble(q.FieldByName(QString::fromLatin1(campo)).AsFloat());
}

// Rounds to cents, halves away from zero: 0.004 becomes 0.00 and 0.005 becomes 0.01.
Currency r2(Currency v) { return Currency::deDouble(std::round(v.paraDouble() * 100.0) / 100.0); }

} // namespace

QString MoedaLegado(Currency AValor) { return FormatarMoeda(AValor); }

// ---------------------------------------------------------------- payment window

TRegrasTelaPagamentoLegado::TRegrasTelaPagamentoLegado(pagamento::TPagamentoLegado& ARegras,
                                                       TAcoesTelaPagamentoLegado AAcoes)
    : FRegras(ARegras), FAcoes(std::move(AAcoes)) {}

// Reads one boolean setting. The column name is pasted into the SQL because an identifier cannot
// be a bound parameter, so pass only names written in the code. NULL, no row and a failed read all
// answer false.
bool TRegrasTelaPagamentoLegado::ligado(const char* AColuna) {
    try {
        const auto r = FRegras.DM().Conexao().executar(
            QStringLiteral("select coalesce(%1, false) from configuracao2 limit 1").arg(QString::fromLatin1(AColuna)));
        return r.linhas() > 0 && r.valor(0, 0).toBool();
    } catch (const std::exception&) {
        return false;
    }
}

// Without the callback f runs directly. A callback must run f before it returns, because the
// lambdas passed here capture their caller's locals by reference.
void TRegrasTelaPagamentoLegado::carregando(const std::function<void()>& f) {
    if (FAcoes.Carregando)
        FAcoes.Carregando(f);
    else
        f();
}

void TRegrasTelaPagamentoLegado::Mostrar() {
    try {
        // Both loads share one try: when the first throws, the customer is not loaded either.
        FRegras.AtualizarTelaPagamento();
        FRegras.CarregarClientePagamento();
    } catch (const std::exception&) {
        // the window shows what it could read
    }
}

bool TRegrasTelaPagamentoLegado::LegendaCashback() {
    // An error here just leaves the legend off and does not stop the window.
    try {
        return FRegras.CashbackHabilitadoPagamento();
    } catch (const std::exception&) {
        return false;
    }
}

bool TRegrasTelaPagamentoLegado::TemPagamento() {
    auto& q = FRegras.DM().TabPagamento;
    return q.Active() && !q.IsEmpty();
}

// Reads the footer dataset as currently loaded, without a new query, while TotalRecebido asks the
// account balance.
Currency TRegrasTelaPagamentoLegado::Restante() { return moeda(FRegras.DM().QRodapePagamento, "restante"); }
Currency TRegrasTelaPagamentoLegado::TotalRecebido() { return FRegras.SaldoConta().Liquido(); }

// True means the key was consumed, even when its callback is missing or the account is not a table
// order. False leaves the key to the caller.
bool TRegrasTelaPagamentoLegado::Tecla(int AKey, Qt::KeyboardModifiers AMod) {
    const bool pedido = FRegras.EhPedido();
    const int codigo = FRegras.DM().Codigo;
    // Ctrl combinations are settled here and do not fall through to the plain keys, so Ctrl+F2
    // answers false instead of clearing the fee.
    if (AMod & Qt::ControlModifier) {
        switch (AKey) {
        case Qt::Key_G: FRegras.AbrirGavetaPagamento(); return true;
        case Qt::Key_C: FRegras.UtilizarCashback(); return true;
        case Qt::Key_S:
            FRegras.ExibirSaldoCashback();
            FRegras.CarregarClientePagamento();
            return true;
        default: return false;
        }
    }
    switch (AKey) {
    case Qt::Key_F1:
        if (FAcoes.FocarForma)
            FAcoes.FocarForma();
        return true;
    case Qt::Key_F2: FRegras.ZerarTaxa(); return true;
    case Qt::Key_F7: FRegras.RemoverConsumidor(); return true;
    case Qt::Key_F8:
        if (FAcoes.MenuPagamentos)
            FAcoes.MenuPagamentos();
        return true;
    case Qt::Key_F9:
        if (FAcoes.ConsultarCliente)
            FAcoes.ConsultarCliente();
        return true;
    case Qt::Key_Escape:
        if (FAcoes.Cancelar)
            FAcoes.Cancelar();
        return true;
    // Table orders only; a delivery swallows them.
    case Qt::Key_F3:
        if (pedido && FAcoes.ImprimirConta)
            FAcoes.ImprimirConta(codigo);
        return true;
    case Qt::Key_F5:
        if (pedido)
            FRegras.CancelarMesaPagamento();
        return true;
    case Qt::Key_F6:
        if (pedido && FAcoes.ImprimirPagamentos)
            FAcoes.ImprimirPagamentos(codigo);
        return true;
    case Qt::Key_F10:
        if (pedido)
            FRegras.SelecionarClientePagamento();
        return true;
    case Qt::Key_F11:
        if (pedido)
            FRegras.AbrirPagamentoPorItem(codigo);
        return true;
    default: return false;
    }
}

// Answers what the amount field should hold afterwards: zero for a refused negative or after the
// payment call, the typed amount when there was nothing to pay.
Currency TRegrasTelaPagamentoLegado::EnterValor(Currency AValor, int ACodForma) {
    if (AValor < Currency()) {
        if (FAcoes.Mensagem)
            FAcoes.Mensagem(QString::fromUtf8("Não e Possível Pagar Valor Negativo!"));
        return {};
    }
    // The second half of the test below lets an account with nothing to charge receive its closing
    // payment: typed 0, total 0.00 and no payments yet still inserts one. With a total of 50.00,
    // typing 0 inserts nothing and only moves the focus.
    const Currency total = FRegras.TotalGeral();
    // owed by the account's rule: what the payments left in the till, not their gross sum
    const bool pagar = (AValor != Currency() && !FRegras.SaldoConta().Quitada()) ||
                       (r2(total) == Currency() && !TemPagamento());
    Currency resto = AValor;
    if (pagar) {
        // refused when the account read under the lock gives another change
        // than the remaining figure on the screen implies
        FRegras.InserirPagamento(ACodForma, AValor, {}, FRegras.SaldoConta().TrocoDe(AValor));
        FRegras.CarregarClientePagamento();
        resto = Currency();
    }
    MoverFoco();
    return resto;
}

void TRegrasTelaPagamentoLegado::MoverFoco() {
    // A remaining amount of zero is not enough, since an unloaded footer also reads as zero; a
    // payment must exist before the focus goes to the save button.
    if (Restante() == Currency() && TemPagamento()) {
        if (FAcoes.FocarGravar)
            FAcoes.FocarGravar();
    } else if (FAcoes.FocarForma) {
        FAcoes.FocarForma();
    }
}

// Suggests an amount when a payment method is entered. A typed non-zero amount wins; with the
// field at zero it offers the total before the first payment and the remaining amount after it.
Currency TRegrasTelaPagamentoLegado::EnterForma(Currency AValor) {
    if (AValor != Currency())
        return AValor;
    return TemPagamento() ? Restante() : FRegras.TotalGeral();
}

// Keeps the figures that Guardado hands back for each field. SairAjuste does not update them
// itself.
void TRegrasTelaPagamentoLegado::DefinirGuardados(Currency ATaxa, Currency AAcrescimo, Currency ADesconto,
                                                  Currency ATotal) {
    FTaxa = ATaxa;
    FAcrescimo = AAcrescimo;
    FDesconto = ADesconto;
    FTotal = ATotal;
}

Currency TRegrasTelaPagamentoLegado::Guardado(TCampoAjusteLegado ACampo) const {
    switch (ACampo) {
    case TCampoAjusteLegado::caAcrescimo: return FAcrescimo;
    case TCampoAjusteLegado::caDesconto: return FDesconto;
    case TCampoAjusteLegado::caTaxa: return FTaxa;
    case TCampoAjusteLegado::caTotal: return FTotal;
    }
    // Reached only if ACampo holds a value outside the four enumerators.
    return {};
}

// Runs when an adjustment field is left. The order matters: existing payments, then permission,
// then the reason, and the change is applied last, so a refusal returns false with nothing applied
// and the focus not moved. True means the value was applied.
bool TRegrasTelaPagamentoLegado::SairAjuste(TCampoAjusteLegado ACampo, Currency AValor) {
    const auto avisar = [this](const char* texto) {
        if (FAcoes.Mensagem)
            FAcoes.Mensagem(QString::fromUtf8(texto));
    };
    // A missing callback counts as permission denied.
    const auto permissao = [this] { return FAcoes.PermissaoDescontoAcrescimo && FAcoes.PermissaoDescontoAcrescimo(); };
    const bool pagos = TemPagamento();
    QString motivo;
    switch (ACampo) {
    case TCampoAjusteLegado::caAcrescimo:
        if (pagos) {
            avisar("Já foram informados pagamentos, para alterar o valor do acéscimo exclua os pagamentos");
            return false;
        }
        // The setting is tested first, so the operator is prompted only where it is on.
        if (ligado("restsenhainseriracrescimo") && !permissao())
            return false;
        if (!FRegras.ObterMotivoDescontoAcrescimo(true, AValor, motivo))
            return false;
        FRegras.AplicarAcrescimo(AValor, motivo);
        break;
    case TCampoAjusteLegado::caDesconto: {
        if (pagos) {
            avisar("Já foram informados pagamentos, para alterar o valor do desconto exclua os pagamentos");
            return false;
        }
        if (ligado("restsenhainserirdesconto") && !permissao())
            return false;
        // Above the maximum the permission is asked, again when it was just asked.
        const double maximo = domain::ChavesConfig::ValorMaximoDesconto.Ler(FRegras.DM().Conexao());
        // A maximum of zero or less turns the limit off, and the limit itself is still allowed.
        // With a maximum of 10 and the password setting on, a discount of 12 asks twice and one of
        // 10 asks once.
        if (maximo > 0 && AValor > Currency::deDouble(maximo) && !permissao())
            return false;
        if (!FRegras.ObterMotivoDescontoAcrescimo(false, AValor, motivo))
            return false;
        FRegras.AplicarDesconto(AValor, motivo);
        break;
    }
    case TCampoAjusteLegado::caTaxa:
        if (pagos) {
            avisar("Já foram informados pagamentos, para alterar o valor da taxa exclua os pagamentos");
            return false;
        }
        // The fee needs neither permission nor a reason; existing payments are the one thing that
        // blocks it here.
        FRegras.AplicarTaxa(AValor);
        break;
    case TCampoAjusteLegado::caTotal: {
        if (pagos) {
            avisar("Já foram informados pagamentos, para alterar o valor total exclua os pagamentos");
            return false;
        }
        // Zero is tested at four decimal places: 0.01 gives 100 and passes.
        if (std::round(AValor.paraDouble() * 10000.0) == 0) {
            avisar("Valor total nao pode ser zerado");
            return false;
        }
        // A typed total can turn out to be a surcharge or a discount, so either setting is enough
        // to ask for permission.
        if ((ligado("restsenhainseriracrescimo") || ligado("restsenhainserirdesconto")) && !permissao())
            return false;
        const Currency base = FRegras.TotalBase();
        // The reason is asked for the difference from the base, as a positive amount. With a base
        // of 100, a total of 110 is a surcharge of 10 and 90 is a discount of 10; an equal total
        // counts as a discount of 0. AplicarTotal still receives the total itself.
        const bool acima = AValor > base;
        if (!FRegras.ObterMotivoDescontoAcrescimo(acima, acima ? AValor - base : base - AValor, motivo))
            return false;
        FRegras.AplicarTotal(AValor, motivo);
        break;
    }
    }
    if (FAcoes.FocarForma)
        FAcoes.FocarForma();
    return true;
}

void TRegrasTelaPagamentoLegado::AvisarValorInvalido() {
    if (FAcoes.Mensagem)
        FAcoes.Mensagem(QString::fromUtf8("Valor inválido: digite só o número, com vírgula nos centavos (ex.: 12,50)."));
}

void TRegrasTelaPagamentoLegado::AvisarValorNegativo() {
    if (FAcoes.Mensagem)
        FAcoes.Mensagem(QString::fromUtf8("O valor não pode ser negativo."));
}

void TRegrasTelaPagamentoLegado::ExcluirSelecionado(int ACodPagamentoParcial) {
    // Codes start above zero here; anything else is taken as no payment selected.
    if (ACodPagamentoParcial <= 0)
        return;
    carregando([&] { FRegras.ExcluirPagamento(ACodPagamentoParcial, false); });
}

// Refused with a message while the setting names a payment method for the product discount. No
// row, NULL or a failed read gives 0, which lets the deletion go on.
void TRegrasTelaPagamentoLegado::ExcluirTodos() {
    int descontoProduto = 0;
    try {
        const auto r = FRegras.DM().Conexao().executar(QStringLiteral(
            "select coalesce(codformapagamentoutilizadescontoproduto, 0) from configuracao2 limit 1"));
        descontoProduto = r.linhas() ? r.valor(0, 0).toInt() : 0;
    } catch (const std::exception&) {
        descontoProduto = 0;
    }
    if (descontoProduto > 0) {
        if (FAcoes.Mensagem)
            FAcoes.Mensagem(QString::fromUtf8("Impossível Excluir Todos Pagamentos Quando Se Utiliza Desconto Produto "
                                              "Por Forma de Pagamento!"));
        return;
    }
    // Copied before the call is handed to carregando, so the deletion uses the account that is
    // open at this point.
    const auto tipo = FRegras.DM().TipoPagamento;
    const int codigo = FRegras.DM().Codigo;
    carregando([&] { FRegras.CancelarPagamentos(tipo, codigo); });
}

// ---------------------------------------------------------------- pay by item

TRegrasTelaPagamentoProdutoLegado::TRegrasTelaPagamentoProdutoLegado(pagamento::TPagamentoLegado& ARegras,
                                                                     TAcoesTelaPagamentoProdutoLegado AAcoes)
    : FRegras(ARegras), FAcoes(std::move(AAcoes)) {}

QString TRegrasTelaPagamentoProdutoLegado::TextoTotal() const { return MoedaLegado(FValorPagar); }

// Calls the totalling only for the codes it fills in; the sum is dropped.
QString TRegrasTelaPagamentoProdutoLegado::GetCodigoAtualizar() {
    QString codigos;
    FRegras.TotalItensMarcados(codigos);
    return codigos;
}

// Starts with nothing to pay, which also hides the cash fields. The payment method and the kept
// balance are left as they were.
void TRegrasTelaPagamentoProdutoLegado::Mostrar() {
    FValorPagar = Currency();
    atualizarDinheiro();
}

// Clears the typed cash and its change each time it runs, so a new mark or method makes the
// operator type the cash again.
void TRegrasTelaPagamentoProdutoLegado::atualizarDinheiro() {
    FDinheiroVisivel = false;
    FTrocoVisivel = false;
    FDinheiro = Currency();
    FTroco = Currency();
    auto& fp = FRegras.DM().QListaFP;
    // The order of the tests matters: Locate moves the list to the chosen method, and the next
    // test reads the treatment from that record. The text must match exactly, accent included.
    if (fp.Active() && !fp.IsEmpty() && FValorPagar > Currency() &&
        fp.Locate(QStringLiteral("codformapagamento"), FCodForma) &&
        fp.FieldByName(QStringLiteral("tipotratamento")).AsString() == QString::fromUtf8("À Vista"))
        FDinheiroVisivel = true;
}

// With 32.00 to pay, typing 50.00 shows a change of 18.00; typing 30.00 gives -2.00, which stays
// hidden.
void TRegrasTelaPagamentoProdutoLegado::DigitarDinheiro(Currency AValor) {
    FDinheiro = AValor;
    FTroco = AValor - FValorPagar;
    // Informative only: the change is never stored.
    FTrocoVisivel = FTroco > Currency() && FDinheiroVisivel;
}

// Refreshes FSaldo and FValorPagar together. Pagar tests and computes with this FSaldo, so it has
// to run after each change of marks and before paying.
void TRegrasTelaPagamentoProdutoLegado::MarcadorMudou() {
    QString codigos;
    // items paid after a payment by amount ask only what is still owed, as
    // the account stands now (another terminal may have paid meanwhile)
    FSaldo = domain::venda::LerSaldoConta(FRegras.DM().Conexao(), !FRegras.EhPedido(), FRegras.DM().Codigo);
    FValorPagar = FSaldo.APagar(FRegras.TotalItensMarcados(codigos));
    atualizarDinheiro();
}

void TRegrasTelaPagamentoProdutoLegado::FormaMudou(int ACodForma) {
    auto& fp = FRegras.DM().QListaFP;
    // With no method chosen the first of the list is taken. If the list is closed or empty, the
    // code goes on as received.
    if (ACodForma <= 0 && fp.Active() && !fp.IsEmpty()) {
        fp.First();
        ACodForma = fp.FieldByName(QStringLiteral("codformapagamento")).AsInteger();
    }
    FCodForma = ACodForma;
    // Passes the choice on to the payment window; Pagar reads it back from there after a payment.
    if (FAcoes.DefinirFormaDaTelaPagamento)
        FAcoes.DefinirFormaDaTelaPagamento(FCodForma);
    atualizarDinheiro();
}

void TRegrasTelaPagamentoProdutoLegado::Pagar() {
    if (FValorPagar < Currency()) {
        if (FAcoes.Mensagem)
            FAcoes.Mensagem(QString::fromUtf8("Não e Possível Pagar Valor Negativo!"));
        return;
    }
    if (FAcoes.DefinirFormaDaTelaPagamento)
        FAcoes.DefinirFormaDaTelaPagamento(FCodForma);
    // Stored even when the next test finds nothing to pay.
    FTotalVenda = FRegras.TotalGeral();
    if (FValorPagar == Currency() || FSaldo.Quitada())
        return;
    // Collected before the insertion, which receives the codes of the marked items along with the
    // amount.
    const QString codigos = GetCodigoAtualizar();
    // the typed cash only feeds the change shown here: the payment gives none
    if (FRegras.InserirPagamento(FCodForma, FValorPagar, codigos, FSaldo.TrocoDe(FValorPagar)) <= 0) {
        // the marks stay, the value follows the account as it is now
        MarcadorMudou();
        return;
    }
    FRegras.CarregarClientePagamento();
    // Zeroed before atualizarDinheiro so the cash fields hide. It also makes another Pagar return
    // early until a mark sets a new amount.
    FValorPagar = Currency();
    FRegras.AbrirListaPagamentoProduto(FRegras.DM().Codigo);
    FDinheiro = Currency();
    if (FAcoes.FormaDaTelaPagamento)
        FCodForma = FAcoes.FormaDaTelaPagamento();
    atualizarDinheiro();
}

// Text that is not a whole number counts as 1, and anything below 2 leaves the item whole: "3"
// splits it in three, while "abc", "0" and "1" do nothing.
void TRegrasTelaPagamentoProdutoLegado::Dividir() {
    QString mensagem;
    if (!FRegras.PodeDividirItem(mensagem)) {
        if (FAcoes.Mensagem && !mensagem.isEmpty())
            FAcoes.Mensagem(mensagem);
        return;
    }
    QString texto;
    if (!FAcoes.ObterCampo || !FAcoes.ObterCampo(QStringLiteral("Pagamento Item"), QStringLiteral("Dividir Por"), texto))
        return;
    bool ok = false;
    int partes = texto.trimmed().toInt(&ok);
    if (!ok)
        partes = 1;
    if (partes > 1)
        FRegras.DividirItem(partes);
}

void TRegrasTelaPagamentoProdutoLegado::Reverter() {
    bool pago = false;
    QString mensagem;
    if (!FRegras.PodeReverterDivisao(pago, mensagem)) {
        if (FAcoes.Mensagem && !mensagem.isEmpty())
            FAcoes.Mensagem(mensagem);
        return;
    }
    // An item part already paid needs an explicit yes; without the Confirmar callback the answer
    // is no and the split stays.
    if (pago && !(FAcoes.Confirmar &&
                  FAcoes.Confirmar(QString::fromUtf8("O Item Dividido já teve pagamento, para reverter a divisão será "
                                                     "necessário excluir o pagamento vinculado, deseja proseguir?"))))
        return;
    FRegras.ReverterDivisao();
}

} // namespace mesalto::pagamento_telas
