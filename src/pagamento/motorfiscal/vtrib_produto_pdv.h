#pragma once
// Tax data of one product as the receipt needs it, from the view vtribprodutopdv.

#include <QString>

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::motorfiscal {

// A row of vtribprodutopdv; blank (code 0, empty texts, zeros, false) when the
// view has no row for the product.
struct TVTribProdutoPdv {
    int Codproduto = 0;
    QString Cstcsosn;        // CSOSN for Simples Nacional issuers, else CST
    double Aliquotaicms = 0; // 0 for Simples Nacional issuers
    int Codcfopsaida = 0;
    QString Ncm;
    QString Cti;
    QString Cest;
    QString Ncmcorreto;
    bool ContingenciaForcada = false;
    QString UnidadeMedida;
    QString CClassTrib_Nfce;
};

class TController_VTribProdutoPdv {
public:
    // The view's row of the product, or a blank row. Database errors propagate.
    static TVTribProdutoPdv BuscarVTribProdutoPdv(bd::Conexao& AConn, int codproduto);
};

} // namespace mesalto::motorfiscal
