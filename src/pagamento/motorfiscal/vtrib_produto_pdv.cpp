#include "pagamento/motorfiscal/vtrib_produto_pdv.h"

#include "plataforma/bd/conexao.h"

namespace mesalto::motorfiscal {

TVTribProdutoPdv TController_VTribProdutoPdv::BuscarVTribProdutoPdv(bd::Conexao& AConn,
                                                                    int codproduto) {
    const bd::Resultado r = AConn.executar(
        QStringLiteral("select codproduto, cstcsosn, aliquotaicms, codcfopsaida, ncm, cti, cest, "
                       "ncmcorreto, contingenciaforcada, unidademedida, cclasstrib_nfce "
                       "from vtribprodutopdv where codproduto = :codproduto"),
        {{QStringLiteral("codproduto"), codproduto}});
    TVTribProdutoPdv e;
    if (r.linhas() == 0)
        return e;
    auto v = [&r](const char* coluna) { return r.valor(0, QLatin1String(coluna)); };
    e.Codproduto = v("codproduto").toInt();
    e.Cstcsosn = v("cstcsosn").toString();
    e.Aliquotaicms = v("aliquotaicms").toDouble();
    e.Codcfopsaida = v("codcfopsaida").toInt();
    e.Ncm = v("ncm").toString();
    e.Cti = v("cti").toString();
    e.Cest = v("cest").toString();
    e.Ncmcorreto = v("ncmcorreto").toString();
    e.ContingenciaForcada = v("contingenciaforcada").toBool();
    e.UnidadeMedida = v("unidademedida").toString();
    e.CClassTrib_Nfce = v("cclasstrib_nfce").toString();
    return e;
}

} // namespace mesalto::motorfiscal
