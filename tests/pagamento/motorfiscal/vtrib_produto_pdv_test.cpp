// Product tax view lookup. The real view reads product and settings tables of
// other areas; this test builds a minimal stand-in of them in its own schema,
// ahead of public on the search path, with the view as it should be written.

#include "apoio.h"

#include "pagamento/motorfiscal/vtrib_produto_pdv.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::motorfiscal {
namespace {

const char* const kEsquema = R"SQL(
create schema vtrib_teste;
set search_path to vtrib_teste, public;
create table produto (codproduto integer primary key, cst text, csosn text,
    aliquotaicms numeric(15,4), codcfop integer, cti text, ncm text, cest text,
    unidademedida varchar(10), cclasstrib_nfce text);
create table cfop (codcfop integer primary key, codigo integer);
create table aliquotaecf (codaliquotaecf serial primary key, cti text,
    aliquota numeric(15,4), codcfopvenda integer);
create table ncm (codncm serial primary key, codigo text);
create table configuracao (codconfiguracao serial primary key, contingenciaforcada boolean);
create table vcrtemitente (crt integer);
create view vtribprodutopdv as
select p.codproduto,
       case when e.crt in (1, 4) then p.csosn else p.cst end as cstcsosn,
       (case when e.crt in (1, 4) then 0 else coalesce(p.aliquotaicms, 0) end)::double precision
           as aliquotaicms,
       c.codcfop as codcfopsaida,
       trim(p.ncm) as ncm,
       trim(p.cti) as cti,
       trim(p.cest) as cest,
       coalesce((select trim(n.codigo) from ncm n where trim(n.codigo) = trim(p.ncm) limit 1), '')
           as ncmcorreto,
       coalesce((select cf.contingenciaforcada from configuracao cf
                 order by cf.codconfiguracao limit 1), false) as contingenciaforcada,
       p.unidademedida,
       p.cclasstrib_nfce
from produto p
left join lateral (select v.crt from vcrtemitente v limit 1) e on true
join cfop c on c.codcfop = case
        when p.codcfop > 0 then p.codcfop
        else (select a.codcfopvenda from aliquotaecf a
              where trim(a.cti) = trim(p.cti) and a.aliquota = p.aliquotaicms
              order by a.codaliquotaecf limit 1)
    end;
insert into cfop values (10, 5102), (11, 5405);
insert into aliquotaecf (cti, aliquota, codcfopvenda) values ('T18', 18, 11);
insert into ncm (codigo) values ('21069090');
insert into configuracao (contingenciaforcada) values (true);
insert into produto values
    (1, '00', '102', 18, 10, ' T18 ', ' 21069090 ', ' 1234567 ', 'UN', '000001'),
    (2, '00', '102', 18, 0, 'T18', '99999999', '', 'KG', ''),
    (3, '00', '102', 18, 77, 'T18', '21069090', '', 'UN', ''),
    (4, '00', '102', 7, 0, 'T18', '21069090', '', 'UN', '');
)SQL";

class VTribProdutoPdv : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        mesalto::teste::TesteComBanco::SetUp();
        bd::executarScript(conn(), QString::fromUtf8(kEsquema));
    }
};

TEST_F(VTribProdutoPdv, RegimeNormalTrazCSTEAliquota) {
    conn().executar(QStringLiteral("insert into vcrtemitente values (3)"));
    const auto pv = TController_VTribProdutoPdv(conn()).BuscarVTribProdutoPdv(1);
    const TVTribProdutoPdv& v = *pv;
    EXPECT_EQ(v.Codproduto, 1);
    EXPECT_EQ(v.Cstcsosn, QStringLiteral("00"));
    EXPECT_DOUBLE_EQ(v.Aliquotaicms, 18.0);
    EXPECT_EQ(v.Codcfopsaida, 10);
    EXPECT_EQ(v.Ncm, QStringLiteral("21069090"));
    EXPECT_EQ(v.Cti, QStringLiteral("T18"));
    EXPECT_EQ(v.Cest, QStringLiteral("1234567"));
    EXPECT_EQ(v.Ncmcorreto, QStringLiteral("21069090"));
    EXPECT_TRUE(v.ContingenciaForcada);
    EXPECT_EQ(v.UnidadeMedida, QStringLiteral("UN"));
    EXPECT_EQ(v.CClassTrib_Nfce, QStringLiteral("000001"));

    // CFOP from the ECF rate row; NCM not in the table reads empty.
    const auto d = TController_VTribProdutoPdv(conn()).BuscarVTribProdutoPdv(2);
    EXPECT_EQ(d->Codcfopsaida, 11);
    EXPECT_TRUE(d->Ncmcorreto.isEmpty());
}

TEST_F(VTribProdutoPdv, SimplesNacionalTrazCSOSNSemAliquota) {
    for (int crt : {1, 4}) {
        conn().executar(QStringLiteral("delete from vcrtemitente"));
        conn().executar(QStringLiteral("insert into vcrtemitente values (:crt)"),
                        {{QStringLiteral("crt"), crt}});
        const auto v = TController_VTribProdutoPdv(conn()).BuscarVTribProdutoPdv(1);
        EXPECT_EQ(v->Cstcsosn, QStringLiteral("102")) << crt;
        EXPECT_DOUBLE_EQ(v->Aliquotaicms, 0.0) << crt;
    }
}

TEST_F(VTribProdutoPdv, SemCFOPValidoVoltaEmBranco) {
    conn().executar(QStringLiteral("insert into vcrtemitente values (3)"));
    // 3: own CFOP missing from cfop; 4: no ECF rate row for its rate; 5: no product.
    for (int cod : {3, 4, 5}) {
        const auto v = TController_VTribProdutoPdv(conn()).BuscarVTribProdutoPdv(cod);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Codproduto, 0) << cod;
        EXPECT_TRUE(v->Cstcsosn.isEmpty()) << cod;
        EXPECT_EQ(v->Codcfopsaida, 0) << cod;
        EXPECT_FALSE(v->ContingenciaForcada) << cod;
    }
}

} // namespace
} // namespace mesalto::motorfiscal
