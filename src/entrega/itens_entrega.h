#pragma once
// The items (produtoentrega rows) of the order loaded in the delivery data
// module: adding a product after a stock check, built-to-order products
// through the sale wizard, options, add-ons and observations, altering and
// deleting. An item with its stock and its add-ons is one transaction, the
// order row locked first; the dialogs are asked before it opens, so no lock
// waits on the operator.
//
// Add-on rows (sequenciaacrescimo = the main item's sequencia) keep their own
// values; their total is folded into the main item, and order totals count
// main items only. Items written here are marked printed ("1"): their
// production guide prints when the entry is finished.

#include "entrega/dm_entrega.h"

namespace mesalto::entrega {

// The new item's sequencia, or 0 (refused, cancelled wizard or error).
int LancarProdutoEntrega(TDMEntrega& DM, int CodProduto, const QString& Observacao, Currency ValorUnitario,
                         Currency ValorTotal, double Quantidade, bool PerguntarExtras);
TWizardMontadoResultado LancarItemMontadoEntrega(TDMEntrega& DM, int CodProduto, const QString& Observacao,
                                                 double Quantidade, int& Sequencia);
// Offers the add-on dialog and launches what was chosen; the add-on text.
QString EscolherAcrescimosEntrega(TDMEntrega& DM, int CodProduto, int SequenciaPrincipal);
// Inserts the add-ons of a main item, folds their value into it; the text
// for the main item's observations (empty when nothing was inserted).
QString LancarAcrescimosEntrega(TDMEntrega& DM, int SequenciaPrincipal,
                                const QVector<TAcrescimoEscolhidoRest>& Escolhas);
bool ProdutoOfereceAcrescimo(bd::Conexao& c, int CodProduto);
void GravarObservacaoProdutoEntrega(TDMEntrega& DM, int Sequencia, const QString& Texto);
// The ticked registered observations joined with " , "; the text unchanged
// when cancelled.
QString EscolherObservacoesProduto(TDMEntrega& DM, int CodProduto, const QString& Texto);
bool PodeAlterarProdutoEntrega(TDMEntrega& DM, int Sequencia, QString& Mensagem);
// True when something changed and was written; a new quantity moves its
// stock by the difference.
bool AlterarProdutoEntrega(TDMEntrega& DM, int Sequencia, double Quantidade, const QString& Observacoes);
void EditarProdutoEntrega(TDMEntrega& DM, int Sequencia);
void ApagarProdutoEntregaConfirmando(TDMEntrega& DM, int Sequencia);
// The item and its add-ons, their stock returned, in one transaction.
void ApagarProdutoEntrega(TDMEntrega& DM, int Sequencia);
void ApagarAcrescimosProduto(TDMEntrega& DM, int Sequencia);

} // namespace mesalto::entrega
