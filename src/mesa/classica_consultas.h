#pragma once
// The classic window's small lookups: tables open for two hours or more and
// the price list of the active products with its contains filter.

#include <QString>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

struct TMesaAbertaHaMuitoTempo {
    int CodMesa = 0;
    QString Nome;
    QString Duracao;  // "02:15:07", days first when longer ("1 day 03:00:00")
};
// AOrdemMesa: by table code; otherwise by opening time.
QVector<TMesaAbertaHaMuitoTempo> MesasAbertasHaMuitoTempo(bd::Conexao& AConexao, bool AOrdemMesa = false);

struct TPrecoProduto {
    int CodProduto = 0;
    QString CodAlternativoA, Descricao, Unidade;
    double Preco = 0;
};
// Active tablet products, descriptions in upper case, by description.
QVector<TPrecoProduto> ListaPrecos(bd::Conexao& AConexao);
// The description contains the text (upper-cased, taken literally).
bool PrecoContem(const TPrecoProduto& AProduto, const QString& ATexto);

} // namespace mesalto::mesa
