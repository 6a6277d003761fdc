/*
 * Describes a catalogue product once and binds that description to two database schemas, the Pg
 * table `produto` and the My table `produtos`. The property list supplies the typed members and
 * their column names, and QV_ENTIDADE joins it to the table names and to one join clause per
 * schema. A reader therefore gets the product's own columns together with values looked up in
 * related tables, such as barcode, group flags and stock exits. The aliases tie the two halves
 * together: a field's alias must be the product table's own or one that the join clause
 * introduces.
 */
#pragma once
// Catalogue product record.

#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// Each row passes P a C++ type, a property name, a Campo (Pg column, My column, table alias) and
// optional flags, so P has to accept a varying number of arguments. Codgrupo, for example, is
// `p.codgrupo` on one side and `p.categoria_id` on the other, the same names the join clauses use.
// Rows with an empty My column also carry IgnoreMy, since there is no column to name there. Keep
// the backslash on every row but the last, and put no // comment inside the list: lines are
// spliced before comments are removed, so it would swallow the rows after it.
#define TPRODUTO_PROPRIEDADES(P)                                                                                                             \
    P(int,           ID,                           Campo("id", "id", "p"), PKMy, AutoIncMy, IgnorePg)                                        \
    P(int,           Codproduto,                   Campo("codproduto", "codproduto", "p"), PKPg, PKMy)                                       \
    P(QString,       Codalternativoa,              Campo("codalternativoa", "referencia", "p"), FormatField(25, 0))                          \
    P(QString,       Descricao,                    Campo("descricao", "nome", "p"), FormatField(50, 0))                                      \
    P(QString,       Unidademedida,                Campo("unidademedida", "unidade_venda", "p"), FormatField(10, 0))                         \
    P(bool,          Vendafracionada,              Campo("vendafracionada", "vendafracionada", "un"), CampoJoinPg)                           \
    P(double,        Quantidade,                   Campo("quantidade", "quantidade", "p"), CampoJoinMy)                                      \
    P(double,        Preco,                        Campo("preco", "valor_venda", "p"))                                                       \
    P(int,           Codgrupo,                     Campo("codgrupo", "categoria_id", "p"))                                                   \
    P(bool,          Ficha,                        Campo("ficha", "ficha", "p"))                                                             \
    P(bool,          Exibirtablet,                 Campo("exibirtablet", "exibirtablet", "p"))                                               \
    P(bool,          Inativo,                      Campo("inativo", "inativo", "p"))                                                         \
    P(QString,       Tipo,                         Campo("tipo", "", "p"), FormatField(20, 0), IgnoreMy)                                     \
    P(QString,       Aplicacao,                    Campo("aplicacao", "aplicacao", "p"), FormatField(255, 0))                                \
    P(double,        Emtransito,                   Campo("emtransito", "", "PE"), IgnoreMy, CampoJoinPg)                                     \
    P(double,        Devolucao,                    Campo("devolucao", "", "ps"), IgnoreMy, CampoJoinPg)                                      \
    P(double,        Perda,                        Campo("perda", "", "ps"), IgnoreMy, CampoJoinPg)                                          \
    P(double,        Uso,                          Campo("uso", "", "ps"), IgnoreMy, CampoJoinPg)                                            \
    P(QString,       CodBarras,                    Campo("codbarras", "codbarras", "pb"), CampoJoinPg)                                       \
    P(bool,          Exibirnoappcliente,           Campo("exibirnoappcliente", "exibirnoappcliente", "p"))                                   \
    P(double,        Precorevenda,                 Campo("precorevenda", "precorevenda", "p"))                                               \
    P(double,        Precorevista,                 Campo("precorevista", "precorevista", "p"))                                               \
    P(bool,          Promocao,                     Campo("promocao", "promocao", "p"))                                                       \
    P(int,           Codmarca,                     Campo("codmarca", "marca_id", "p"), FKPg, FKMy)                                           \
    P(QString,       CST,                          Campo("cst", "cst", "p"))                                                                 \
    P(QString,       Csosn,                        Campo("csosn", "CST_CSOSN", "p"))                                                         \
    P(double,        Aliquotaicms,                 Campo("aliquotaicms", "perc_icms", "p"))                                                  \
    P(QString,       Cstpis,                       Campo("cstpis", "CST_PIS", "p"), FormatField(3, 0))                                       \
    P(QString,       Cstcofins,                    Campo("cstcofins", "CST_COFINS", "p"), FormatField(3, 0))                                 \
    P(int,           Codbeneficiolc224,            Campo("codbeneficiolc224", "codbeneficiolc224", "p"), IgnoreMy)                           \
    P(QString,       Referencia_grade,             Campo("referencia_grade", "referencia_grade", "p"), IgnorePg)                             \
    P(QString,       Nomeimagemapi,                Campo("nomeimagemapi", "imagem", "p"))                                                    \
    P(QDateTime,     Created_at,                   Campo("created_at", "created_at", "p"))                                                   \
    P(QDateTime,     Updated_at,                   Campo("updated_at", "updated_at", "p"))                                                   \
    P(int,           Empresa_id,                   Campo("empresa_id", "empresa_id", "p"), IgnorePg, PKMy)                                   \
    P(QString,       Aliquota_Por_Estado,          Campo("aliquota_por_estado", "aliquota_por_estado", "p"), IgnorePg)                       \
    P(int,           Codbalanca,                   Campo("codbalanca", "codbalanca", "p"), IgnorePg)                                         \
    P(bool,          Enviarbalanca,                Campo("enviarbalanca", "enviarbalanca", "p"), IgnorePg)                                   \
    P(bool,          Exportar,                     Campo("exportar", "exportar", "p"), IgnoreMy)                                             \
    P(double,        Peso,                         Campo("peso", "peso_liquido", "p"))                                                       \
    P(double,        Pesobruto,                    Campo("pesobruto", "peso_bruto", "p"))                                                    \
    P(double,        Altura,                       Campo("altura", "altura", "p"))                                                           \
    P(double,        Largura,                      Campo("largura", "largura", "p"))                                                         \
    P(double,        Profundidade,                 Campo("profundidade", "comprimento", "p"))                                                \
    P(QString,       FotoNoBanco,                  Campo("fotonobanco", "fotonobanco", "p"), IgnoreMy, FotoBytea)                            \
    P(bool,          IndicadorRodizio,             Campo("indicadorrodizio", "indicadorrodizio", "p"))                                       \
    P(int,           QtdOpcoes,                    Campo("qtdopcoes", "qtdopcoes", "p"))                                                     \
    P(bool,          Rodizio,                      Campo("rodizio", "rodizio", "p"))                                                         \
    P(bool,          OferecerAcrescimo,            Campo("ofereceracrescimo", "ofereceracrescimo", "p"))                                     \
    P(bool,          OferecerObs,                  Campo("oferecerobs", "oferecerobs", "p"))                                                 \
    P(int,           CodGrupoOpcoes,               Campo("codgrupoopcoes", "grupoopcoes_id", "p"), FKPg, FKMy)                               \
    P(QString,       Locacao01,                    Campo("locacao01", "localizacao_produto", "p"), FormatField(15, 0))                       \
    P(QString,       Locacao02,                    Campo("locacao02", "locacao02", "p"), FormatField(15, 0))                                 \
    P(bool,          ExibirGrupoTablet,            Campo("exibirgrupotablet", "exibirgrupotablet", "g"), CampoJoinPg, IgnoreMy)              \
    P(bool,          Ingresso,                     Campo("ingresso", "ingresso", "g"), CampoJoinPg, CampoJoinMy)                             \
    P(QString,       CodigoOriginal,               Campo("codigooriginal", "codigooriginal", "p"), FormatField(20, 0), IgnoreMy)             \
    P(QString,       Classe,                       Campo("classe", "classe", "p"), FormatField(30, 0), IgnoreMy)                             \
    P(QString,       ClassificacaoServico,         Campo("classificacaoservico", "classificacaoservico", "p"), FormatField(4, 0), IgnoreMy)  \
    P(double,        Mva,                          Campo("mva", "mva", "p"), IgnoreMy)                                                       \
    P(double,        Ipi,                          Campo("ipi", "ipi", "p"), IgnoreMy)                                                       \
    P(bool,          IpiPorUnidade,                Campo("ipiporunidade", "ipiporunidade", "p"), IgnoreMy)                                   \
    P(QString,       CodAlternativoB,              Campo("codalternativob", "codalternativob", "p"), IgnoreMy, FormatField(50, 0))           \
    P(QString,       CodAlternativoC,              Campo("codalternativoc", "codalternativoc", "p"), IgnoreMy, FormatField(50, 0))           \
    P(orm::NInteger, Validade,                     Campo("validade", "validade", "p"))                                                       \
    P(orm::NDouble,  ProporcaoCalculoPreco,        Campo("proporcaocalculopreco", "proporcaocalculopreco", "p"))                             \
    P(orm::NString,  UnidadeProporcional,          Campo("unidadeproporcional", "unidadeproporcional", "p"))                                 \
    P(orm::NInteger, QtdFicha,                     Campo("qtdficha", "qtdficha", "p"))                                                       \
    P(QString,       CClassTrib_Nfce,              Campo("cclasstrib_nfce", "cclasstrib_nfce", "p"))                                         \
    P(QString,       CclassTrib_Nfe,               Campo("cclasstrib_nfe", "cclasstrib_nfe", "p"))                                           \
    P(QString,       CclassTrib_Nfcom,             Campo("cclasstrib_nfcom", "cclasstrib_nfcom", "p"), IgnoreMy)                             \
    P(bool,          App_Pdv_SolicitarTotal,       Campo("app_pdv_solicitartotal", "app_pdv_solicitartotal", "p"), IgnoreMy)                 \
    P(double,        app_perc_desconto_maximo,     Campo("app_perc_desconto_maximo", "app_perc_desconto_maximo", "p"))                       \
    P(double,        app_perc_acrescimo_maximo,    Campo("app_perc_acrescimo_maximo", "app_perc_acrescimo_maximo", "p"))                     \
    P(double,        app_fracao_incrementar_preco, Campo("app_fracao_incrementar_preco", "app_fracao_incrementar_preco", "p"))               \
    P(orm::NDate,    app_ingresso_dt_inicial,      Campo("app_ingresso_dt_inicial", "app_ingresso_dt_inicial", "p"))                         \
    P(orm::NDate,    app_ingresso_dt_final,        Campo("app_ingresso_dt_final", "app_ingresso_dt_final", "p"))                             \
    P(bool,          app_imprimir_producao_ficha,  Campo("app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "p"))                 \
    P(QString,       Evento_Local,                 Campo("evento_local", "evento_local", "p"), FormatField(80, 0))                           \
    P(QString,       Evento_Horario,               Campo("evento_horario", "evento_horario", "p"), FormatField(20, 0))                       \
    P(QString,       Evento_Setor,                 Campo("evento_setor", "evento_setor", "p"), FormatField(60, 0))                           \
    P(QString,       Evento_Codigo_Prefixo,        Campo("evento_codigo_prefixo", "evento_codigo_prefixo", "p"), FormatField(8, 0))          \
    P(orm::NDate,    Evento_Data,                  Campo("evento_data", "evento_data", "p"))                                                 \
    P(bool,          tem_adicionais,               Campo("tem_adicionais", "tem_adicionais", "p"))                                           \
    P(bool,          Eh_fachada,                   Campo("eh_fachada", "eh_fachada", "p"))                                                   \
    P(orm::NInteger, Codproduto_fachada,           Campo("codproduto_fachada", "codproduto_fachada", "p"), FKPg, FKMy)                       \
    P(orm::NInteger, Codtamanho,                   Campo("codtamanho", "codtamanho", "p"), FKPg, FKMy)                                       \
    P(orm::NInteger, Posicao,                      Campo("posicao", "posicao", "p"))

// A product of the catalogue. A product without a `grupo` row is never read
// (inner join). A size variant has Codproduto_fachada (its family's facade) and
// Codtamanho; the facade has Eh_fachada and no size.
class TProduto : public orm::TqvEntidade {
    // On the Pg side the left joins keep a product that has no transit, exit, barcode or unit row,
    // and the joined columns then come back as NULL. They can also multiply it: a product with two
    // `prod_barras` rows is returned twice, once per barcode, so Codproduto need not be unique in
    // a result. The unit is matched by its text, `un.nomenclatura = p.unidademedida`, so a
    // differently spelled unit finds no Vendafracionada. The My side likewise drops a product
    // without a `categorias` row, and several `estoques` rows for one product repeat it.
    QV_ENTIDADE(TProduto, TPRODUTO_PROPRIEDADES, Tabela("produto", "produtos", "p"), RelacionamentoPg("left join prod_em_transito    pe on pe.codproduto=p.codproduto                   left join prod_controle_saida ps on ps.codproduto=p.codproduto                   left join prod_barras         pb on pb.codproduto=p.codproduto                   left join unidademedida       un on un.nomenclatura=p.unidademedida             inner join grupo         g on g.codgrupo=p.codgrupo                   "), RelacionamentoMy(" left join estoques e on e.produto_id = p.id  inner join categorias g on g.id = p.categoria_id "))
};

} // namespace mesalto::domain
