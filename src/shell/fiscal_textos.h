#pragma once
// Fiscal code texts as stored in the database, turned into the NF-e/NFC-e
// enumerations: CSOSN, ICMS CST and the payment form of a payment method name.

#include <QString>
#include <optional>

namespace mesalto::shell {

enum TCSOSNIcms {
    csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500, csosn900
};

enum TCSTIcms {
    cstVazio, cst00, cst02, cst10, cst15, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst53, cst60, cst61,
    cst70, cst80, cst81, cst90
};

enum TpcnFormaPagamento {
    fpDinheiro, fpCheque, fpCartaoCredito, fpCartaoDebito, fpCreditoLoja, fpValeAlimentacao, fpValeRefeicao,
    fpValePresente, fpValeCombustivel, fpDuplicataMercantil, fpBoletoBancario, fpDepositoBancario,
    fpPagamentoInstantaneo, fpPagamentoInstantaneoEstatico, fpTransfBancario, fpProgramaFidelidade,
    fpCreditoEmLojaPorDevolucao, fpFalhaHardware, fpSemPagamento, fpOutro
};

// "101".."900" give their value; empty and unknown texts give csosnVazio.
TCSOSNIcms TextoParaCSOSN(const QString& texto);
// From the second character on (at most three): "030" gives cst30, "000"
// cst00. Codes outside the list give cstVazio.
TCSTIcms TextoParaCSTICMS(const QString& texto);
// The payment method's name (exact; "Sem Pagamento" ignoring case); a name
// that is not in the table gives no value.
std::optional<TpcnFormaPagamento> TextoParaFormaPagamento(const QString& nome);

} // namespace mesalto::shell
