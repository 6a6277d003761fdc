/*
 * Each call builds a TController_Venda for that one call on the shared connection m_c, so nothing
 * is remembered between calls and a write takes part in whatever transaction the connection has
 * open.
 */
#include "pagamento/nfce/servicos_venda.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/venda_consultas.h"

#include <stdexcept>

namespace mesalto::nfce {

// Throws because any code returned here would pass for a new sale.
int ServicosVendaBD::duplicarVendaContingencia(int) {
    throw erros::ErroOperador("Cópia de venda em contingência indisponível");
}

void ServicosVendaBD::aoCancelarVenda(int codvenda) {
    // Zero or a negative code is ignored without an error.
    if (codvenda <= 0) return;
    domain::TController_Venda(m_c).MarcarNaoSincronizada(codvenda);
}

int ServicosVendaBD::codCaixa(int codvenda) {
    return domain::TController_Venda(m_c).CodCaixa(codvenda);
}

void ServicosVendaBD::atualizarDataEmissao(int codvenda) {
    domain::TController_Venda(m_c).AtualizarDataEmissao(codvenda);
}

void ServicosVendaBD::gravarCNF(int codvenda, int cnf) {
    domain::TController_Venda(m_c).GravarCNF(codvenda, cnf);
}

void ServicosVendaBD::gravarJustificativaCancelamento(int codvenda, const QString& texto) {
    domain::TController_Venda(m_c).GravarJustificativaCancelamento(codvenda, texto);
}

} // namespace mesalto::nfce
