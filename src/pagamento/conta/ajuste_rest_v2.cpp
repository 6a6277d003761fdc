// Discount, surcharge, new total, delivery fee and the table's commission of
// the account loaded in the V2 payment.
#include "domain/controllers/config_chave.h"
#include "pagamento/conta/internos/gravacao.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"

namespace mesalto::pagamento {

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }
// Both are in Currency's raw units, not whole money. The narrow one decides whether an amount
// differs enough from the stored one to need a reason; the other, four times wider, decides in
// AjusteInalterado whether there is a change at all.
const Currency Tolerancia001 = Currency::deBruto(10);
const Currency Tolerancia004 = Currency::deBruto(40);

Currency absoluto(Currency c) { return c < Currency() ? -c : c; }

const char* const TextoComPagamentos = "Já foram informados pagamentos. Para alterar a conta, exclua os pagamentos.";

} // namespace

// The account's one guarded change: reloaded and validated under the lock.
bool TPagamentoRestV2::ajustarSobTrava(const std::function<bool()>& ValidarEGravar, QString& Mensagem) {
    const auto r = internos::AjustarContaSemPagamentos(m_c, !ContaEhMesa(), m_dm.Codigo, [&] {
        // The reloads come before ValidarEGravar so that its validators judge the account as it
        // stands under the lock, not as it was when last loaded. In the other order they would
        // test old totals and payments.
        ReabrirContaV2();
        CarregarPagamentosV2();
        return ValidarEGravar();
    });
    if (r == internos::TResultadoAjuste::ComPagamentos)
        Mensagem = T(TextoComPagamentos);
    // A refusal by ValidarEGravar leaves its own text in Mensagem; the payments text is set just
    // for ComPagamentos. Refused or not, the account is loaded again, but an exception skips these
    // reloads and goes to the caller.
    if (r != internos::TResultadoAjuste::Gravado) {
        ReabrirContaV2();
        CarregarPagamentosV2();
        return false;
    }
    ReabrirContaV2();
    CarregarPagamentosV2();
    return true;
}

// Gate shared by the four validators. Mensagem is written on refusal and left untouched on
// success.
bool TPagamentoRestV2::PodeAlterarConta(QString& Mensagem) {
    if (TemPagamentos()) {
        Mensagem = T(TextoComPagamentos);
        return false;
    }
    return true;
}

bool TPagamentoRestV2::InformarMotivoAjusteLigado() {
    return configuracao2("rest_informarmotivodescontoacrescimo");
}

bool TPagamentoRestV2::permitirAcrescimoSuperior() {
    return domain::ChavesConfig::PermitirAcrescimoSuperior.Ler(m_c);
}

bool TPagamentoRestV2::ExigeMotivoAjuste(bool EhAcrescimo, Currency Valor) {
    if (Arredondar2(Valor) <= Currency())
        return false;
    const Currency atual = EhAcrescimo ? AcrescimoConta() : DescontoConta();
    if (absoluto(Valor - atual) <= Tolerancia001)
        return false;
    return InformarMotivoAjusteLigado();
}

// Picks the text to store in the same order of cases as ExigeMotivoAjuste: empty for a removed
// adjustment, the stored reason for an unchanged amount, and the typed one for a new amount if the
// setting is on. It must run before the write, because it compares with the loaded values.
QString TPagamentoRestV2::MotivoParaGravar(bool EhAcrescimo, Currency Valor, const QString& Motivo) {
    if (Arredondar2(Valor) <= Currency())
        return {};
    const Currency atual = EhAcrescimo ? AcrescimoConta() : DescontoConta();
    if (absoluto(Valor - atual) <= Tolerancia001) {
        const char* campo = EhAcrescimo ? "motivoacrescimo" : "motivodesconto";
        // Saving the same amount again must not wipe its reason, so the text comes from the loaded
        // row and Motivo is ignored. A closed or empty dataset gives an empty text.
        const auto& q = ContaEhMesa() ? m_dm.TabPedido : m_dm.TabEntrega;
        return q.Active() && !q.IsEmpty() ? q.FieldByName(QLatin1String(campo)).AsString() : QString();
    }
    if (!InformarMotivoAjusteLigado())
        return {};
    QString m = Motivo;
    // The pair goes first so that a Windows line break becomes one space; replacing the single
    // characters first would leave two. Trimming before the cut keeps leading blanks from using up
    // the 255 characters.
    m.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    m.replace(QLatin1Char('\r'), QLatin1Char(' '));
    m.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return m.trimmed().left(255);
}

// Zero is accepted, since that is how a discount is removed. The reason is checked last, so a
// wrong amount is reported before a missing text.
bool TPagamentoRestV2::ValidarDescontoV2(Currency Valor, const QString& Motivo, QString& Mensagem) {
    if (!PodeAlterarConta(Mensagem))
        return false;
    if (Valor < Currency()) {
        Mensagem = T("Informe um valor de desconto válido.");
        return false;
    }
    // Equality passes: 50.00 off products of 50.00 is allowed, 50.01 is not.
    if (Valor > Currency() && Valor > ProdutosConta()) {
        Mensagem = T("Valor do desconto superior ao total de produtos!");
        return false;
    }
    if (ExigeMotivoAjuste(false, Valor) && Motivo.trimmed().isEmpty()) {
        Mensagem = T("O preenchimento do motivo é obrigatório.");
        return false;
    }
    return true;
}

bool TPagamentoRestV2::ValidarAcrescimoV2(Currency Valor, const QString& Motivo, QString& Mensagem) {
    if (!PodeAlterarConta(Mensagem))
        return false;
    if (Valor < Currency()) {
        Mensagem = T("Informe um valor de acréscimo válido.");
        return false;
    }
    // Unlike the discount, this ceiling can be lifted by configuration, and the key is read just
    // when the amount exceeds the products.
    if (Valor > Currency() && Valor > ProdutosConta() && !permitirAcrescimoSuperior()) {
        Mensagem = T("Valor do acréscimo superior ao total de produtos!");
        return false;
    }
    if (ExigeMotivoAjuste(true, Valor) && Motivo.trimmed().isEmpty()) {
        Mensagem = T("O preenchimento do motivo é obrigatório.");
        return false;
    }
    return true;
}

// Turns a wanted total into the adjustment that produces it, measured from BaseConta, so the
// current discount and surcharge play no part. With a base of 110.00, a total of 100.00 gives a
// discount of 10.00 and 120.00 a surcharge of 10.00. A total equal to the base counts as a
// discount of zero, and Ajuste is not negative in either direction.
bool TPagamentoRestV2::ajusteDoTotal(Currency Total, bool& EhAcrescimo, Currency& Ajuste) {
    const Currency base = BaseConta();
    EhAcrescimo = Total > base;
    Ajuste = Arredondar2(EhAcrescimo ? Total - base : base - Total);
    return true;
}

bool TPagamentoRestV2::ValidarTotalV2(Currency Valor, const QString& Motivo, QString& Mensagem) {
    if (!PodeAlterarConta(Mensagem))
        return false;
    // Rounding comes first, so 0.004 is refused just like zero or a negative total.
    if (Arredondar2(Valor) <= Currency()) {
        Mensagem = T("O valor total não pode ser zerado.");
        return false;
    }
    bool acrescimo = false;
    Currency ajuste;
    ajusteDoTotal(Valor, acrescimo, ajuste);
    // The limit is the products, not the base: with a base of 110.00 and products of 100.00, a
    // total of 5.00 implies a discount of 105.00 and is refused.
    if (!acrescimo && ajuste > ProdutosConta()) {
        Mensagem = T("O total informado dá um desconto maior que o total de produtos!");
        return false;
    }
    if (acrescimo && ajuste > ProdutosConta() && !permitirAcrescimoSuperior()) {
        Mensagem = T("O total informado dá um acréscimo maior que o total de produtos!");
        return false;
    }
    if (ExigeMotivoAjuste(acrescimo, ajuste) && Motivo.trimmed().isEmpty()) {
        Mensagem = T("O preenchimento do motivo é obrigatório.");
        return false;
    }
    return true;
}

// A table is turned away before anything else is looked at, and AplicarTaxaV2 relies on that. A
// delivery may have a fee of zero, and no upper limit or reason applies here.
bool TPagamentoRestV2::ValidarTaxaV2(Currency Valor, QString& Mensagem) {
    if (ContaEhMesa()) {
        Mensagem = T("Na mesa a taxa é a comissão: use Zerar comissão.");
        return false;
    }
    if (!PodeAlterarConta(Mensagem))
        return false;
    if (Valor < Currency()) {
        Mensagem = T("Informe um valor de taxa válido.");
        return false;
    }
    return true;
}

// Validates again on the locked account, then writes in one statement.
bool TPagamentoRestV2::gravarAjuste(bool EhAcrescimo, Currency Valor, const QString& Motivo, QString& Mensagem) {
    const bool ok = ajustarSobTrava(
        [&] {
            if (!(EhAcrescimo ? ValidarAcrescimoV2(Valor, Motivo, Mensagem) : ValidarDescontoV2(Valor, Motivo, Mensagem)))
                return false;
            // Taken after the reload and before GravarAjuste, while the loaded row still holds the
            // previous amount and reason.
            const QString motivo = MotivoParaGravar(EhAcrescimo, Valor, Motivo);
            internos::GravarAjuste(m_c, !ContaEhMesa(), m_dm.Codigo, EhAcrescimo, Valor, motivo);
            return true;
        },
        Mensagem);
    if (ok)
        notificarPainelConta();
    return ok;
}

bool TPagamentoRestV2::AplicarDescontoV2(Currency Valor, const QString& Motivo, QString& Mensagem) {
    return gravarAjuste(false, Valor, Motivo, Mensagem);
}

bool TPagamentoRestV2::AplicarAcrescimoV2(Currency Valor, const QString& Motivo, QString& Mensagem) {
    return gravarAjuste(true, Valor, Motivo, Mensagem);
}

bool TPagamentoRestV2::AplicarTotalV2(Currency Valor, const QString& Motivo, QString& Mensagem) {
    const bool ok = ajustarSobTrava(
        [&] {
            if (!ValidarTotalV2(Valor, Motivo, Mensagem))
                return false;
            bool acrescimo = false;
            Currency ajuste;
            // The split is worked out again under the lock, because the base may have changed
            // since the total was typed.
            ajusteDoTotal(Valor, acrescimo, ajuste);
            const QString motivo = MotivoParaGravar(acrescimo, ajuste, Motivo);
            // A total replaces both adjustments: the side not in use is written as zero with an
            // empty reason. For a base of 110.00 and a total of 100.00, the surcharge becomes 0.00
            // and the discount 10.00.
            internos::GravarTotal(m_c, !ContaEhMesa(), m_dm.Codigo, Valor, acrescimo ? ajuste : Currency(),
                                  acrescimo ? Currency() : ajuste, acrescimo ? motivo : QString(),
                                  acrescimo ? QString() : motivo);
            return true;
        },
        Mensagem);
    if (ok)
        notificarPainelConta();
    return ok;
}

bool TPagamentoRestV2::AplicarTaxaV2(Currency Valor, QString& Mensagem) {
    // For a table the validator returns false with its message, so the lock is not taken.
    if (ContaEhMesa())
        return ValidarTaxaV2(Valor, Mensagem);
    return ajustarSobTrava(
        [&] {
            if (!ValidarTaxaV2(Valor, Mensagem))
                return false;
            internos::GravarTaxaEntrega(m_c, m_dm.Codigo, Valor);
            return true;
        },
        Mensagem);
}

bool TPagamentoRestV2::ValidarAjusteV2(TAlvoAjusteRestV2 Alvo, Currency Valor, const QString& Motivo,
                                       QString& Mensagem) {
    // Cleared first so that text from an earlier attempt does not outlive a successful check.
    Mensagem.clear();
    switch (Alvo) {
    case TAlvoAjusteRestV2::alDesconto: return ValidarDescontoV2(Valor, Motivo, Mensagem);
    case TAlvoAjusteRestV2::alAcrescimo: return ValidarAcrescimoV2(Valor, Motivo, Mensagem);
    case TAlvoAjusteRestV2::alTotal: return ValidarTotalV2(Valor, Motivo, Mensagem);
    case TAlvoAjusteRestV2::alTaxa: return ValidarTaxaV2(Valor, Mensagem);
    }
    return false;
}

bool TPagamentoRestV2::AplicarAjusteV2(TAlvoAjusteRestV2 Alvo, Currency Valor, const QString& Motivo,
                                       QString& Mensagem) {
    Mensagem.clear();
    bool ok = false;
    // The Aplicar methods let exceptions through; here they are logged and become a false result
    // with a message the operator can read.
    try {
        switch (Alvo) {
        case TAlvoAjusteRestV2::alDesconto: ok = AplicarDescontoV2(Valor, Motivo, Mensagem); break;
        case TAlvoAjusteRestV2::alAcrescimo: ok = AplicarAcrescimoV2(Valor, Motivo, Mensagem); break;
        case TAlvoAjusteRestV2::alTotal: ok = AplicarTotalV2(Valor, Motivo, Mensagem); break;
        case TAlvoAjusteRestV2::alTaxa: ok = AplicarTaxaV2(Valor, Mensagem); break;
        }
    } catch (const std::exception& e) {
        Mensagem = T("Não foi possível alterar a conta: ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("TPagamentoRestV2.AplicarAjusteV2"));
        return false;
    }
    // Closing and opening runs the query again with the parameters it already has, so the table's
    // totals show the change. Deliveries do not use this dataset.
    if (ok && ContaEhMesa()) {
        m_dm.QDadosPedido.Close();
        m_dm.QDadosPedido.Open();
    }
    return ok;
}

Currency TPagamentoRestV2::ValorAtualDoAlvo(TAlvoAjusteRestV2 Alvo) {
    switch (Alvo) {
    case TAlvoAjusteRestV2::alDesconto: return DescontoConta();
    case TAlvoAjusteRestV2::alAcrescimo: return AcrescimoConta();
    case TAlvoAjusteRestV2::alTotal: return TotalConta();
    case TAlvoAjusteRestV2::alTaxa: return TaxaConta();
    }
    return {};
}

// Replaces one component and keeps the others as loaded. With a base of 110.00, a surcharge of
// 5.00 and a discount of 10.00, a new discount of 20.00 gives 95.00. Nothing is limited here, so
// the result can fall below zero; refusing such amounts is the validators' work.
Currency TPagamentoRestV2::TotalResultante(TAlvoAjusteRestV2 Alvo, Currency Valor) {
    switch (Alvo) {
    case TAlvoAjusteRestV2::alDesconto: return BaseConta() + AcrescimoConta() - Valor;
    case TAlvoAjusteRestV2::alAcrescimo: return BaseConta() - DescontoConta() + Valor;
    case TAlvoAjusteRestV2::alTotal: return Valor;
    case TAlvoAjusteRestV2::alTaxa: return ProdutosConta() + AcrescimoConta() - DescontoConta() + Valor;
    }
    return {};
}

bool TPagamentoRestV2::AjusteInalterado(TAlvoAjusteRestV2 Alvo, Currency Valor) {
    return absoluto(Valor - ValorAtualDoAlvo(Alvo)) <= Tolerancia004;
}

bool TPagamentoRestV2::AjusteExigeMotivo(TAlvoAjusteRestV2 Alvo, Currency Valor) {
    switch (Alvo) {
    case TAlvoAjusteRestV2::alDesconto: return ExigeMotivoAjuste(false, Valor);
    case TAlvoAjusteRestV2::alAcrescimo: return ExigeMotivoAjuste(true, Valor);
    // Uses the same split as ValidarTotalV2, so the answer given beforehand agrees with what
    // validation will demand.
    case TAlvoAjusteRestV2::alTotal: {
        bool acrescimo = false;
        Currency ajuste;
        ajusteDoTotal(Valor, acrescimo, ajuste);
        return ExigeMotivoAjuste(acrescimo, ajuste);
    }
    case TAlvoAjusteRestV2::alTaxa: return false;
    }
    return false;
}

bool TPagamentoRestV2::AjusteExigeSenha(TAlvoAjusteRestV2 Alvo, Currency Valor) {
    bool acrescimo = false;
    Currency ajuste = Valor;
    bool senha = false;
    switch (Alvo) {
    case TAlvoAjusteRestV2::alTaxa: return false;
    case TAlvoAjusteRestV2::alTotal:
        // Either setting is enough for a total, whichever direction it takes. The split is still
        // needed for the limit test at the end.
        senha = configuracao2("restsenhainseriracrescimo") || configuracao2("restsenhainserirdesconto");
        ajusteDoTotal(Valor, acrescimo, ajuste);
        break;
    case TAlvoAjusteRestV2::alDesconto: senha = configuracao2("restsenhainserirdesconto"); break;
    case TAlvoAjusteRestV2::alAcrescimo:
        acrescimo = true;
        senha = configuracao2("restsenhainseriracrescimo");
        break;
    }
    if (senha)
        return true;
    // With the settings off, a discount can still need the password through its size, even when it
    // comes from a total. With a limit of 20.00 and a base of 110.00, a total of 80.00 means 30.00
    // off and gives true. Surcharges skip this test.
    return !acrescimo && DescontoAcimaDoLimite(ajuste);
}

// Zero stands for no limit, and a negative setting is reduced to it.
Currency TPagamentoRestV2::LimiteDescontoSemSenha() {
    const double limite = domain::ChavesConfig::ValorMaximoDesconto.Ler(m_c);
    return limite > 0 ? Currency::deDouble(limite) : Currency();
}

bool TPagamentoRestV2::DescontoAcimaDoLimite(Currency Desconto) {
    const Currency limite = LimiteDescontoSemSenha();
    // Without the first test, a limit of zero would flag every discount. With a limit of 20.00,
    // 20.00 passes and 20.01 does not.
    return limite > Currency() && Desconto > limite;
}

// The percentage applies to the products alone, not to the total: 12.5 on products of 80.00 gives
// 10.00.
Currency TPagamentoRestV2::PercentualParaValor(double Percentual) {
    return Currency::deDouble(ArredondarABNT(ProdutosConta().paraDouble() * Percentual / 100.0, 2, 0.00001));
}

// ---------------------------------------------------------------- commission

bool TPagamentoRestV2::ComissaoZerada() {
    // The field can be read just from an open dataset with a row; a delivery or an account not
    // loaded counts as not zeroed.
    if (!ContaEhMesa() || !m_dm.TabPedido.Active() || m_dm.TabPedido.IsEmpty())
        return false;
    return m_dm.TabPedido.FieldByName(QStringLiteral("zerarcomissao")).AsBoolean();
}

bool TPagamentoRestV2::ExigeSenhaZerarComissao() { return configuracao2("rest_senhaadmzerarcomissao"); }
bool TPagamentoRestV2::ExigeMotivoZerarComissao() { return configuracao2("rest_informarmotivozerarcomissao"); }

// Puts the authoriser in front of the reason: "gerente" and "cortesia" give "(gerente) cortesia".
// A blank authoriser leaves the trimmed reason alone.
QString TPagamentoRestV2::MontarMotivoAutorizado(const QString& Autorizador, const QString& Motivo) {
    const QString a = Autorizador.trimmed();
    return a.isEmpty() ? Motivo.trimmed() : QStringLiteral("(") + a + QStringLiteral(") ") + Motivo.trimmed();
}

// Returns false with an empty message for a delivery. The callback runs no validator of its own,
// so the refusal for existing payments comes from ajustarSobTrava.
bool TPagamentoRestV2::alterarComissao(bool Zerar, const QString& Motivo, QString& Mensagem) {
    Mensagem.clear();
    if (!ContaEhMesa())
        return false;
    try {
        if (!ajustarSobTrava(
                [&] {
                    // The flag is written before the totals are updated, so the recalculation
                    // works on the order as changed; both happen inside the same guarded change.
                    internos::GravarComissaoZerada(m_c, m_dm.Codigo, Zerar, Motivo);
                    mesa::TController_Mesa(m_c, m_ctx.ContextoMesa).AtualizarTotaisPedido(m_dm.Codigo);
                    return true;
                },
                Mensagem))
            return false;
    } catch (const std::exception& e) {
        Mensagem = T("Não foi possível alterar a comissão: ") +
                   erros::RegistrarErroOperador(e, QStringLiteral("TPagamentoRestV2.alterarComissao"));
        return false;
    }
    notificarPainelConta();
    return true;
}

bool TPagamentoRestV2::ZerarComissaoV2(const QString& Motivo, QString& Mensagem) {
    return alterarComissao(true, Motivo, Mensagem);
}

bool TPagamentoRestV2::RecalcularComissaoV2(QString& Mensagem) {
    // The fixed text takes the place of the reason given when the commission was zeroed.
    return alterarComissao(false, T("Comissão recalculada pelo operador"), Mensagem);
}

} // namespace mesalto::pagamento
