/*
 * Works out a payment method's mode from its card settings, and which of the card, cheque and
 * receivable boxes are checked or enabled. Texts are folded to unaccented upper case before they
 * are compared, so the form's labels and differently typed stored values both match. The functions
 * change plain structs passed by reference and touch neither widgets nor the database, so the
 * caller copies values in and writes the results back.
 */
#include "cadastro_financeiro/forma_pagamento.h"

namespace mesalto::cadastro_financeiro {

namespace {

// Form D splits an accented letter into its base letter and a combining mark, and the loop drops
// the marks: " Crédito " becomes "CREDITO".
QString chave(const QString& s) {
    QString d = s.trimmed().normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r.toUpper();
}

QString parcelamento(const QString& p) {
    const QString k = chave(p);
    if (k == u"PARCELADO ESTABELECIMENTO") return QStringLiteral("LOJA");
    if (k == u"PARCELADO EMISSOR") return QStringLiteral("ADMINISTRADORA");
    return k;
}

} // namespace

void ConverteModoForma_Pagamento(ModoFormaPagamento& f) {
    const QString modo = chave(f.modo);
    // A mode already chosen ends the function here, so the instalment maximum at the bottom is
    // left alone too.
    if (!modo.isEmpty() && modo != u"NENHUM") return;
    const QString tipo = chave(f.tef_tipo);
    const QString parc = parcelamento(f.tef_tipo_parcelamento);
    const QString picpay = chave(f.tipo_picpay);
    const QString qpay = chave(f.quorvelpaytipo);
    if (f.tef && tipo == u"CREDITO") {
        f.modo = QStringLiteral("Credito");
        f.modalidade_credito_padrao = parc == u"LOJA"             ? QStringLiteral("ParceladoLoja")
                                      : parc == u"ADMINISTRADORA" ? QStringLiteral("ParceladoAdministradora")
                                                                  : QStringLiteral("AVista");
    } else if (f.tef && tipo == u"DEBITO") {
        f.modo = QStringLiteral("Debito");
    } else if (f.tef && tipo == u"PIX") {
        f.modo = QStringLiteral("Pix");
    } else if (tipo == u"VOUCHER" || qpay.contains(u"VOUCHER")) {
        // Reached without the TEF flag, unlike the branches above. Order matters: a TEF credit
        // method whose quorvelpaytipo says "Voucher" has already become Credito.
        f.modo = QStringLiteral("Voucher");
        f.subtipo_voucher = picpay.contains(u"REFEI")      ? QStringLiteral("Refeicao")
                            : picpay.contains(u"ALIMENTA") ? QStringLiteral("Alimentacao")
                            : picpay.contains(u"CULTURA")  ? QStringLiteral("Cultura")
                            : picpay.contains(u"AUTO")     ? QStringLiteral("Automotivo")
                            : picpay.contains(u"BENEF")    ? QStringLiteral("Beneficio")
                                                           : QStringLiteral("Generico");
    } else {
        f.modo = QStringLiteral("Nenhum");
    }
    // With a maximum of 0, tef_parcelas 0 and parcelas 6, the result is 6; tef_parcelas 3 would
    // win with 3.
    if (f.parcelas_maximas == 0) {
        if (f.tef_parcelas > 0) f.parcelas_maximas = f.tef_parcelas;
        else if (f.parcelas > 0) f.parcelas_maximas = f.parcelas;
    }
}

// Card is tested first. If both flags arrive set, cheque is cleared before the second test, so
// card wins and stays enabled.
void AplicarRegraCartaoCheque(EstadoCartaoCheque& e) {
    if (e.cartao) {
        e.cheque = false;
        e.chequeHabilitado = false;
    } else {
        e.contaReceberHabilitado = true;
        e.chequeHabilitado = true;
    }
    if (e.cheque) {
        e.cartao = false;
        e.cartaoHabilitado = false;
    } else {
        e.cartaoHabilitado = true;
    }
}

void ClicarCartao(EstadoCartaoCheque& e, bool marcado) {
    e.cartao = marcado;
    if (marcado) {
        e.cheque = false;
        e.chequeHabilitado = false;
    } else {
        e.contaReceberHabilitado = true;
        e.chequeHabilitado = true;
    }
}

} // namespace mesalto::cadastro_financeiro
