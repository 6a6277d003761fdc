#pragma once
// Chart of accounts and bank accounts: the combo mappings of the account
// form, the account lookups and the recomputation of bank balances.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mesalto::cadastro_financeiro {

// "Tipo" combo: "Entrada", "Saída", "Ambos", stored as 'E', 'S', 'A'.
const QStringList& ItensTipoPlanoConta();
QString TipoDoItem(const QString& item);        // first letter; empty for none
int ItemDoTipo(const QString& tipo);            // combo index, -1 for none

// "Natureza" combo and its number cod_nat_cc (1 "Contas de ativo" .. 6 "Outras").
const QStringList& NaturezasConta();
std::optional<int> CodigoNatureza(const QString& natureza); // nullopt clears cod_nat_cc
QString NaturezaDoCodigo(int codigo);                       // empty outside 1..6

struct ItemLista {
    int codigo = 0;
    QString descricao;
    bool operator==(const ItemLista&) const = default;
};

enum class ListaContas { Todas, Entrada, Saida };
// Accounts by description. Entrada and Saida start with a blank row (key 0)
// when the chart has any account, so a combo can show "none chosen".
std::vector<ItemLista> ListaPlanoContas(bd::Conexao& c, ListaContas tipo);

// Bank accounts by number; only those of `codbanco` when given (bound).
std::vector<ItemLista> ListaBancoConta(bd::Conexao& c, std::optional<int> codbanco = std::nullopt);

// Every bank account's current balance from the cash book: rows of accounts
// pointing at it (and at a bank), 'E' adds, 'S' subtracts, 'A' subtracts when
// the row's tipoambos is 'S'. An account without movements gets 0; the
// initial balance is not part of it. One statement.
void AtualizaSaldoBanco_Conta(bd::Conexao& c);

} // namespace mesalto::cadastro_financeiro
