#pragma once
// The sale, item and payment rows as the sale routines read and store them.

#include "domain/entidades/financeiro.h"
#include "domain/entidades/produto_venda.h"
#include "domain/entidades/venda.h"
#include "plataforma/bd/conexao.h"

#include <memory>

namespace mesalto::domain::venda {

// The sale with all columns and joins, or a new empty one (code 0).
std::unique_ptr<TVenda> BuscarVenda(bd::Conexao& c, int CodVenda);
// Fills Dashboard_uuid when blank with a new 36-character lower-case identity.
void GarantirDashboardUuid(TVenda& v);
// Total adjusted, identity and version stamped, then inserted or updated.
void SalvarVenda(bd::Conexao& c, TVenda& v, const QString& VersaoApp);
// Sums the current items into the sale row.
void AtualizarTotalVenda(bd::Conexao& c, int CodVenda);

// Items of the sale by sequencia; only current ones unless Todos.
orm::ListaEntidades<TProdutoVenda> ItensVenda(bd::Conexao& c, int CodVenda, bool Todos = false);
// Inserted (new sequencia) when Sequencia is 0, else updated.
void SalvarItemVenda(bd::Conexao& c, TProdutoVenda& i, const QString& VersaoApp);
// Payments of the sale not cancelled, by code.
orm::ListaEntidades<TPgtoVenda> PagamentosVenda(bd::Conexao& c, int CodVenda);
void SalvarPgtoVenda(bd::Conexao& c, TPgtoVenda& p);

// The payment form's description, or "Forma de Pagamento Não Localizada".
QString DescricaoFormaPagamento(bd::Conexao& c, int CodFormaPagamento);
// The series' current number (not advanced); 0 when the series has no row.
int NumeroInicioNF(bd::Conexao& c, int CodModeloSerie);
// The issuer's tax regime code; 0 when there is no issuer.
int CrtEmitente(bd::Conexao& c);
// Status of the sale's NFC-e row; empty when none.
QString StatusNFceVenda(bd::Conexao& c, int CodVenda);

} // namespace mesalto::domain::venda
