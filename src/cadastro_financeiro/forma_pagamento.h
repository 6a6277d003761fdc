#pragma once
// Payment method form rules: the mode derived from the card settings of a
// method saved before modes existed, and the card/cheque exclusion.

#include <QString>

namespace mesalto::cadastro_financeiro {

struct ModoFormaPagamento {
    QString modo;
    bool tef = false;
    QString tef_tipo, tef_tipo_parcelamento, tipo_picpay, quorvelpaytipo;
    QString modalidade_credito_padrao, subtipo_voucher;
    int parcelas_maximas = 0, tef_parcelas = 0, parcelas = 0;
};

// Fills modo (and the credit modality or voucher subtype) only when modo is
// empty or "Nenhum". Accents fold ("CRÉDITO" reads CREDITO) and the form's
// own instalment words count: "Parcelado Estabelecimento" is the store's,
// "Parcelado Emissor" the card issuer's. A missing maximum of instalments
// takes the TEF or plain instalments.
void ConverteModoForma_Pagamento(ModoFormaPagamento& f);

// "Cartão" and "Cheque" exclude each other on the form.
struct EstadoCartaoCheque {
    bool cartao = false, cheque = false;
    bool cartaoHabilitado = true, chequeHabilitado = true, contaReceberHabilitado = true;
    bool contaReceber = false;
};
// On show: card checked disables cheque; cheque checked disables card.
void AplicarRegraCartaoCheque(EstadoCartaoCheque& e);
// A click on "Cartão" with its new state.
void ClicarCartao(EstadoCartaoCheque& e, bool marcado);

} // namespace mesalto::cadastro_financeiro
