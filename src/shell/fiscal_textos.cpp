#include "shell/fiscal_textos.h"

#include <utility>

namespace mesalto::shell {

TCSOSNIcms TextoParaCSOSN(const QString& texto) {
    static const std::pair<const char*, TCSOSNIcms> tabela[] = {
        {"101", csosn101}, {"102", csosn102}, {"103", csosn103}, {"201", csosn201}, {"202", csosn202},
        {"203", csosn203}, {"300", csosn300}, {"400", csosn400}, {"500", csosn500}, {"900", csosn900}};
    for (const auto& [t, v] : tabela)
        if (texto == QLatin1String(t))
            return v;
    return csosnVazio;
}

TCSTIcms TextoParaCSTICMS(const QString& texto) {
    static const std::pair<const char*, TCSTIcms> tabela[] = {
        {"00", cst00}, {"02", cst02}, {"10", cst10}, {"15", cst15}, {"20", cst20},
        {"30", cst30}, {"40", cst40}, {"41", cst41}, {"50", cst50}, {"51", cst51},
        {"53", cst53}, {"60", cst60}, {"61", cst61}, {"70", cst70}, {"90", cst90}};
    const QString codigo = texto.mid(1, 3);
    for (const auto& [t, v] : tabela)
        if (codigo == QLatin1String(t))
            return v;
    return cstVazio;
}

std::optional<TpcnFormaPagamento> TextoParaFormaPagamento(const QString& nome) {
    static const std::pair<const char*, TpcnFormaPagamento> tabela[] = {
        {"Dinheiro", fpDinheiro},
        {"Cheque", fpCheque},
        {"Cartão de Crédito", fpCartaoCredito},
        {"Cartão de Débito", fpCartaoDebito},
        {"Cartão da Loja (Private Label)", fpCreditoLoja},
        {"Vale Alimentação", fpValeAlimentacao},
        {"Vale Refeição", fpValeRefeicao},
        {"Vale Presente", fpValePresente},
        {"Vale Combustível", fpValeCombustivel},
        {"Duplicata Mercantil", fpDuplicataMercantil},
        {"Boleto Bancário", fpBoletoBancario},
        {"Depósito Bancário", fpDepositoBancario},
        {"Pagamento Instantâneo (PIX) - Dinâmico", fpPagamentoInstantaneo},
        {"Pagamento Instantâneo (PIX) - Estático", fpPagamentoInstantaneoEstatico},
        {"Transferência bancária, Carteira Digital", fpTransfBancario},
        {"Programa de fidelidade, Cashback, Crédito Virtual", fpProgramaFidelidade},
        {"Crédito em Loja", fpCreditoEmLojaPorDevolucao},
        {"Pagamento Eletrônico não Informado - falha de hardware do sistema emissor", fpFalhaHardware},
        {"Outros", fpOutro}};
    for (const auto& [t, v] : tabela)
        if (nome == QString::fromUtf8(t))
            return v;
    if (nome.compare(QLatin1String("Sem Pagamento"), Qt::CaseInsensitive) == 0)
        return fpSemPagamento;
    return std::nullopt;
}

} // namespace mesalto::shell
