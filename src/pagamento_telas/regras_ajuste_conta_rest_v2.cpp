/*
 * Holds the logic of one adjustment to an account: discount, surcharge, target total or delivery
 * fee. Picking a target clears the typed value and the reason; typing then feeds FDigitado, which
 * ValorEfetivo turns into money for the texts, the preview and the confirmation. The account
 * object FConta does the arithmetic, the limits and the writing, and is held by reference, so it
 * must outlive this object. Nothing is applied to the account until Confirmar, which reports
 * whether to stay, cancel or finish.
 */
#include "pagamento_telas/regras_ajuste_conta_rest_v2.h"

#include "pagamento_telas/regras_pagamento_rest_v2.h"

namespace mesalto::pagamento_telas {

namespace {
// Adjustments smaller than this count as none, so a rounding residue is not announced as a
// discount or surcharge.
const Currency kMeioCentavo = Currency::deBruto(50);  // 0.005
// Order in which the arrow keys walk the targets. The fee must stay last: MoverAlvo hides it just
// by ending the range at index 2 instead of 3.
const TAlvoAjusteRestV2 kOrdem[] = {TAlvoAjusteRestV2::alDesconto, TAlvoAjusteRestV2::alAcrescimo,
                                    TAlvoAjusteRestV2::alTotal, TAlvoAjusteRestV2::alTaxa};
} // namespace

TRegrasAjusteContaRestV2::TRegrasAjusteContaRestV2(pagamento::TPagamentoRestV2& AConta, TAlvoAjusteRestV2 AAlvo,
                                                   const QString& ATextoAlvo, mesa::TAvisoV2 AAviso)
    : FConta(AConta), FTextoAlvo(ATextoAlvo), FAviso(std::move(AAviso)), FAlvo(AAlvo) {
    // The fallback has to come before DefinirAlvo, which ignores a hidden fee and would leave it
    // selected.
    if (FAlvo == TAlvoAjusteRestV2::alTaxa && !TaxaVisivel())
        FAlvo = TAlvoAjusteRestV2::alDesconto;
    DefinirAlvo(FAlvo);
}

bool TRegrasAjusteContaRestV2::MotivoVisivel() { return FConta.InformarMotivoAjusteLigado(); }

// The notice callback is optional; without one the text is dropped.
void TRegrasAjusteContaRestV2::aviso(const QString& ATexto) {
    if (FAviso)
        FAviso(ATexto, mesa::TTomAvisoV2::taAlerta);
}

QString TRegrasAjusteContaRestV2::textoValor(Currency AValor) {
    return AValor > Currency() ? Moeda(AValor) : QStringLiteral("nenhum");
}

// Asking for the fee while it is hidden changes nothing, not even the typed value. Percent mode
// survives a move between discount and surcharge but is switched off for the total and the fee,
// which are money only.
void TRegrasAjusteContaRestV2::DefinirAlvo(TAlvoAjusteRestV2 AAlvo) {
    if (AAlvo == TAlvoAjusteRestV2::alTaxa && !TaxaVisivel())
        return;
    FAlvo = AAlvo;
    if (!PercentualPermitido())
        FEmPercentual = false;
    FMotivo.clear();
    FMotivoErro = false;
    FDigitado = Currency();
}

// The walk stops at both ends instead of wrapping. With the fee hidden, moving right from the
// total gives clamp(3, 0, 2) = 2, the same index, so DefinirAlvo is not called and the typed value
// and reason are kept. The search loop has no bound of its own: each selectable target must be in
// kOrdem.
void TRegrasAjusteContaRestV2::MoverAlvo(int ADirecao) {
    int i = 0;
    while (kOrdem[i] != FAlvo)
        ++i;
    const int ultimo = TaxaVisivel() ? 3 : 2;
    const int novo = std::clamp(i + (ADirecao < 0 ? -1 : 1), 0, ultimo);
    if (novo != i)
        DefinirAlvo(kOrdem[novo]);
}

bool TRegrasAjusteContaRestV2::PercentualPermitido() const {
    return FAlvo == TAlvoAjusteRestV2::alDesconto || FAlvo == TAlvoAjusteRestV2::alAcrescimo;
}

void TRegrasAjusteContaRestV2::AlternarUnidade() {
    if (!PercentualPermitido())
        return;
    // The typed number is dropped with the unit, so 10 entered as money does not silently become
    // 10%.
    FEmPercentual = !FEmPercentual;
    FDigitado = Currency();
}

QString TRegrasAjusteContaRestV2::Sinal() const {
    switch (FAlvo) {
    case TAlvoAjusteRestV2::alDesconto: return QString::fromUtf8("− ");
    case TAlvoAjusteRestV2::alAcrescimo: return QStringLiteral("+ ");
    default: return {};
    }
}

QString TRegrasAjusteContaRestV2::RotuloValor() const {
    switch (FAlvo) {
    case TAlvoAjusteRestV2::alDesconto: return QStringLiteral("Desconto");
    case TAlvoAjusteRestV2::alAcrescimo: return QString::fromUtf8("Acréscimo");
    case TAlvoAjusteRestV2::alTotal: return QStringLiteral("Total final da conta");
    case TAlvoAjusteRestV2::alTaxa: return QStringLiteral("Taxa de entrega");
    }
    return {};
}

QString TRegrasAjusteContaRestV2::LinhaAtual() {
    const auto& tab = FConta.ContaEhMesa() ? FConta.DM().TabPedido : FConta.DM().TabEntrega;
    // The reason comes from the open record of the table or delivery order; a closed or empty
    // dataset, or a blank field, adds nothing to the line.
    auto motivo = [&](const char* campo) {
        const QString m = tab.Active() && !tab.IsEmpty() ? tab.FieldByName(QLatin1String(campo)).AsString().trimmed()
                                                         : QString();
        return m.isEmpty() ? QString() : QString::fromUtf8("  ·  ") + m;
    };
    switch (FAlvo) {
    case TAlvoAjusteRestV2::alDesconto:
        return QStringLiteral("Desconto atual: ") + textoValor(FConta.DescontoConta()) + motivo("motivodesconto");
    case TAlvoAjusteRestV2::alAcrescimo:
        return QString::fromUtf8("Acréscimo atual: ") + textoValor(FConta.AcrescimoConta()) + motivo("motivoacrescimo");
    case TAlvoAjusteRestV2::alTotal:
        return QStringLiteral("Produtos + taxa, sem ajuste: ") + Moeda(FConta.BaseConta());
    case TAlvoAjusteRestV2::alTaxa: return QStringLiteral("Taxa atual: ") + textoValor(FConta.TaxaConta());
    }
    return {};
}

void TRegrasAjusteContaRestV2::DefinirValor(Currency ADigitado) { FDigitado = ADigitado; }

// FDigitado is a percentage or an amount depending on FEmPercentual, so code that needs money must
// go through here.
Currency TRegrasAjusteContaRestV2::ValorEfetivo() {
    return FEmPercentual ? FConta.PercentualParaValor(FDigitado.paraDouble()) : FDigitado;
}

Currency TRegrasAjusteContaRestV2::TotalDepois() {
    const Currency v = ValorEfetivo();
    // A zero total means nothing has been typed yet, so the preview shows the current total rather
    // than zero.
    if (FAlvo == TAlvoAjusteRestV2::alTotal && v <= Currency())
        return FConta.TotalConta();
    return FConta.TotalResultante(FAlvo, v);
}

QString TRegrasAjusteContaRestV2::LegendaDepois() {
    const Currency v = ValorEfetivo();
    if (FAlvo != TAlvoAjusteRestV2::alTotal)
        return FEmPercentual ? QString::fromUtf8("TOTAL DEPOIS  ·  ") + Moeda(v) : QStringLiteral("TOTAL DEPOIS");
    // Nothing typed or nothing changed keeps the neutral caption. Past this point the typed total
    // is split into a direction and an amount, and the caption names whichever it becomes.
    if (v <= Currency() || FConta.AjusteInalterado(FAlvo, v))
        return QStringLiteral("TOTAL DEPOIS");
    bool acrescimo = false;
    Currency ajuste;
    FConta.AjusteDoTotal(v, acrescimo, ajuste);
    if (ajuste < kMeioCentavo)
        return QStringLiteral("SEM AJUSTE");
    return (acrescimo ? QString::fromUtf8("VIRA ACRÉSCIMO DE ") : QStringLiteral("VIRA DESCONTO DE ")) + Moeda(ajuste);
}

// Repeats the tests of LegendaDepois for a target total, so colour and caption agree; change both
// together.
TCorAjusteV2 TRegrasAjusteContaRestV2::CorLegenda() {
    const Currency v = ValorEfetivo();
    if (FAlvo != TAlvoAjusteRestV2::alTotal || v <= Currency() || FConta.AjusteInalterado(FAlvo, v))
        return TCorAjusteV2::caAlvo;
    bool acrescimo = false;
    Currency ajuste;
    FConta.AjusteDoTotal(v, acrescimo, ajuste);
    if (ajuste < kMeioCentavo)
        return TCorAjusteV2::caAlvo;
    return acrescimo ? TCorAjusteV2::caAcrescimo : TCorAjusteV2::caDesconto;
}

QString TRegrasAjusteContaRestV2::RotuloMotivo() {
    if (FAlvo == TAlvoAjusteRestV2::alTaxa)
        return QStringLiteral("Motivo");
    bool acrescimo = FAlvo == TAlvoAjusteRestV2::alAcrescimo;
    // For a target total the direction is known only from the typed value, so the label can switch
    // between discount and surcharge while typing.
    if (FAlvo == TAlvoAjusteRestV2::alTotal) {
        Currency ajuste;
        FConta.AjusteDoTotal(ValorEfetivo(), acrescimo, ajuste);
    }
    return acrescimo ? QString::fromUtf8("Motivo do acréscimo") : QStringLiteral("Motivo do desconto");
}

QString TRegrasAjusteContaRestV2::LinhaSupervisor() {
    const Currency v = ValorEfetivo();
    // An unchanged value needs no password, because Confirmar cancels on it before reaching the
    // authorization.
    if (FConta.AjusteInalterado(FAlvo, v) || !FConta.AjusteExigeSenha(FAlvo, v))
        return {};
    bool acrescimo = FAlvo == TAlvoAjusteRestV2::alAcrescimo;
    Currency desconto = v;
    if (FAlvo == TAlvoAjusteRestV2::alTotal)
        FConta.AjusteDoTotal(v, acrescimo, desconto);
    if (!acrescimo && FConta.DescontoAcimaDoLimite(desconto))
        return QStringLiteral("Acima de ") + Moeda(FConta.LimiteDescontoSemSenha()) +
               QStringLiteral(", o desconto pede a senha do supervisor.");
    return QStringLiteral("Este ajuste pede a senha do supervisor.");
}

// A zero value over an existing discount, surcharge or fee means removal, and the button says so;
// with nothing to remove it keeps the plain apply text.
QString TRegrasAjusteContaRestV2::TextoConfirmar() {
    const Currency v = ValorEfetivo();
    const bool positivo = v > Currency();
    const QString de = positivo ? QStringLiteral(" de ") + Moeda(v) : QString();
    switch (FAlvo) {
    case TAlvoAjusteRestV2::alDesconto:
        return !positivo && FConta.DescontoConta() > Currency() ? QStringLiteral("Remover desconto")
                                                                : QStringLiteral("Aplicar desconto") + de;
    case TAlvoAjusteRestV2::alAcrescimo:
        return !positivo && FConta.AcrescimoConta() > Currency() ? QString::fromUtf8("Remover acréscimo")
                                                                 : QString::fromUtf8("Aplicar acréscimo") + de;
    case TAlvoAjusteRestV2::alTotal:
        return QStringLiteral("Ajustar total") + (positivo ? QStringLiteral(" para ") + Moeda(v) : QString());
    case TAlvoAjusteRestV2::alTaxa:
        return !positivo && FConta.TaxaConta() > Currency() ? QStringLiteral("Remover taxa")
                                                            : QStringLiteral("Aplicar taxa") + de;
    }
    return {};
}

void TRegrasAjusteContaRestV2::DefinirMotivo(const QString& AMotivo) {
    FMotivo = AMotivo;
    // Editing the reason clears the error mark at once, without waiting for another confirmation.
    FMotivoErro = false;
}

// The checks run from cheap to intrusive, and each failure returns raFica before anything is
// applied. FMensagem is emptied first and filled only on success, so a failed attempt leaves no
// old message behind.
TResultadoAjusteV2 TRegrasAjusteContaRestV2::Confirmar() {
    FFocarMotivo = false;
    FMensagem.clear();
    // The limit is tested on the typed figure, before conversion to money: 100 passes, 100.01 does
    // not.
    if (FEmPercentual && FDigitado > Currency::deInteiro(100)) {
        aviso(QStringLiteral("O percentual vai até 100%."));
        return TResultadoAjusteV2::raFica;
    }
    const Currency v = ValorEfetivo();
    // Comes before the reason check, so confirming without a change closes without demanding a
    // reason.
    if (FConta.AjusteInalterado(FAlvo, v))
        return TResultadoAjusteV2::raCancela;
    if (MotivoObrigatorio() && FMotivo.trimmed().isEmpty()) {
        FMotivoErro = true;
        FFocarMotivo = true;
        aviso(QStringLiteral("Informe o motivo: ele sai na fita de fechamento."));
        return TResultadoAjusteV2::raFica;
    }
    QString msg;
    if (!FConta.ValidarAjusteV2(FAlvo, v, FMotivo, msg)) {
        mesa::InformarV2(QStringLiteral("Ajuste da conta"), QString::fromUtf8("O ajuste não foi aplicado."), msg);
        return TResultadoAjusteV2::raFica;
    }
    // The password is asked only after validation passes, so a supervisor is not called for an
    // adjustment that validation refuses. A denied authorization keeps the screen open with the
    // typed data intact.
    if (FConta.AjusteExigeSenha(FAlvo, v) && !mesa::AutorizarV2(mesa::TCTipoUsuario::TCDescontoAcrescimo))
        return TResultadoAjusteV2::raFica;
    if (!FConta.AplicarAjusteV2(FAlvo, v, FMotivo, msg)) {
        mesa::InformarV2(QStringLiteral("Ajuste da conta"), QString::fromUtf8("O ajuste não foi aplicado."), msg);
        return TResultadoAjusteV2::raFica;
    }
    const bool positivo = v > Currency();
    switch (FAlvo) {
    case TAlvoAjusteRestV2::alDesconto:
        FMensagem = positivo ? QStringLiteral("Desconto de ") + Moeda(v) + QStringLiteral(" aplicado.")
                             : QStringLiteral("Desconto removido.");
        break;
    case TAlvoAjusteRestV2::alAcrescimo:
        FMensagem = positivo ? QString::fromUtf8("Acréscimo de ") + Moeda(v) + QStringLiteral(" aplicado.")
                             : QString::fromUtf8("Acréscimo removido.");
        break;
    case TAlvoAjusteRestV2::alTotal: FMensagem = QStringLiteral("Total ajustado para ") + Moeda(v) + QLatin1Char('.'); break;
    case TAlvoAjusteRestV2::alTaxa:
        FMensagem = positivo ? QStringLiteral("Taxa de entrega de ") + Moeda(v) + QStringLiteral(" aplicada.")
                             : QStringLiteral("Taxa de entrega removida.");
        break;
    }
    return TResultadoAjusteV2::raAplicou;
}

// Returns true when the key was consumed. While the reason has the focus nothing is taken, so
// arrows and the percent sign work as ordinary text editing there.
bool TRegrasAjusteContaRestV2::Tecla(int AKey, Qt::KeyboardModifiers AMod, bool ANoMotivo) {
    if (ANoMotivo)
        return false;
    if (AKey == Qt::Key_Left || AKey == Qt::Key_Right) {
        MoverAlvo(AKey == Qt::Key_Left ? -1 : 1);
        return true;
    }
    // Shift+5 is accepted too, for keyboards that report the digit key instead of the percent
    // sign. The key is consumed even where percentages are not allowed, so it does not reach the
    // value field.
    if (AKey == Qt::Key_Percent || (AKey == Qt::Key_5 && (AMod & Qt::ShiftModifier))) {
        if (PercentualPermitido())
            AlternarUnidade();
        return true;
    }
    return false;
}

} // namespace mesalto::pagamento_telas
