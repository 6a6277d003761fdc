#pragma once
// The values the classic item dialogs compose: the observation text, the
// chosen surcharges, a new quantity or price, and the customer of a table.

#include "domain/entidades/catalogo.h"
#include "domain/entidades/produto_pedido.h"
#include "orm/entidade.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

// The ticked predefined texts and the typed one, trimmed, blanks left out,
// as comma text: an item holding a blank, comma, quote or control character
// is quoted with inner quotes doubled.
QString MontaOBS(const QStringList& AMarcadas, const QString& ATexto);
QStringList ObservacoesPredefinidas(bd::Conexao& AConexao, int ACodProduto);

struct TAcrescimoEscolha {
    int CodProduto = 0;
    QString Descricao;
    double Preco = 0;
    int Qtd = 0;
};
QVector<TAcrescimoEscolha> AcrescimosDisponiveis(bd::Conexao& AConexao);
orm::ListaEntidades<domain::TAcrescimo> MontaListaAcrescimo(const QVector<TAcrescimoEscolha>& ALinhas,
                                                            double& AValorAcrescimos);

// A new quantity / unit price above 0 with both totals rounded to cents;
// otherwise the refusal text and the item untouched.
QString AplicarQuantidadeItem(domain::TProdutoPedido& AItem, double AQuantidade);
QString AplicarPrecoItem(domain::TProdutoPedido& AItem, double APreco);

} // namespace mesalto::mesa
