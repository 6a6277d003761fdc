#pragma once
// The statements of the period reports (delivery list, payments of one
// method, table products per waiter, products per kind of order), of the
// ranking and profit reports, of the monthly customer's statement and of the
// dialogs' lookup lists. Each is one statement with bound values.

#include <QString>

namespace mesalto::relatorios::consultas {

// Lookups: a first row with code 0, then the rows by name.
QString Funcionarios();   // codfuncionario, nome
QString Vendedores();     // codfuncionario, codvendedor, nome
QString Grupos();         // codgrupo, nomegrupo ("Todos" first)
QString FormasPagamento();  // codformapagamento, descricao, ranked
QString Clientes();       // codcliente, razaosocialnome, cnpjcpf

// Period d1, d2, periodo; codfuncionario (0: every courier); status.
QString ListaEntrega();
// Period; codformapagamento.
QString DetalhamentoPagamento();
// Period; codfuncionario (0: every waiter).
QString ProdutoMesaPorVendedor();
QString ProdutoMesaPorVendedorDetalhado();
// Period; geral, mesa, entrega, balcao; codgrupo (0: every group).
QString ProdutoPorTipoMovimento();

// d1, d2 as timestamps (either NULL: every delivery).
QString RankingEntregas();
// d1, d2 as timestamps.
QString RelatorioLucratividade();
// codcliente, d1, d2.
QString MensalistaCorpo();
// codcliente, hoje.
QString MensalistaRodape();

} // namespace mesalto::relatorios::consultas
