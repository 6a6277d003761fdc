#pragma once
// The classic table screens' queries: is a table free, does an order hold a
// valid item, the product lookup of the search box and the product list,
// counting the tables and creating the missing ones. Plain reads, except
// CriarMesas, which only inserts tables that do not exist yet.

#include <QString>
#include <QVector>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa {

// One row of the product lookup: "descpreco" is what the list shows.
struct TProdutoLocalizado {
    int CodProduto = 0;
    QString DescPreco, Descricao, CodAlternativoA, CodigoBarra;
};

// One row of the launchable products (one per bar code).
struct TProdutoListado {
    int CodProduto = 0;
    QString Descricao, UnidadeMedida, CodigoBarra, Tipo, CodAlternativoA;
    double Quantidade = 0, Comissao = 0, Preco = 0, PrecoRevenda = 0;
    bool Inativo = false, VendaFracionada = false, SolicitarPreco = false, ItensCompostosIndividuais = false;
};

class TDMMesa {
public:
    explicit TDMMesa(bd::Conexao& AConexao) : FConexao(AConexao) {}

    // The table's status; empty when the table does not exist.
    QString StatusMesa(int ACodMesa);
    // Valid items of the order while it is open.
    int QtdItensValidos(int ACodPedido);
    int QuantidadeMesas();
    // Inserts the tables named "1" to AQtd that are missing, in ascending
    // order; nothing for AQtd <= 0. Two terminals creating at once never make
    // a table twice. Throws with "Não foi possível criar as mesas." and the cause.
    void CriarMesas(int AQtd);
    // Active products (no surcharges, shown on the tablet) by code when ACodigo
    // is above 0, else by description containing ATexto; with
    // ACodAlternativo also by the alternative code. Ordered by description.
    QVector<TProdutoLocalizado> LocalizarProduto(int ACodigo, const QString& ATexto, bool ACodAlternativo);
    QVector<TProdutoListado> ListaProduto();

    bd::Conexao& Conexao() const { return FConexao; }

private:
    bd::Conexao& FConexao;
};

// The process-wide instance the classic routines find; created on first call
// on the connection given, never twice.
TDMMesa& CriarDMMesa(bd::Conexao& AConexao);
// nullptr before CriarDMMesa.
TDMMesa* DMMesa();
void LiberarDMMesa();

} // namespace mesalto::mesa
