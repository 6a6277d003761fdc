/*
 * Maps three tables to C++ classes for two database schemas at once, tagged Pg and My. Each macro
 * lists the fields of one class as P(type, name, options), and QV_ENTIDADE receives that list
 * together with the table names and joins, so a column is added or renamed in the list and nowhere
 * else in the class. Campo gives the Pg column, then the My column, then the alias of the table it
 * is read from. Customer and issuer reach the city through join text written by hand, while the
 * issuer also derives an export profile from its loaded flags.
 */
#pragma once
// Customers, cities and the issuer.

#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// Codcidade and Nomecidade change name between the schemas: codcidade and nomecidade on Pg, id and
// nome on My, so the order of the two strings in Campo matters. Codigomunicipio carries both key
// tags, so work by key needs the municipality code; passing the number held in Codcidade would
// address another city or none. Neither code has an auto-increment tag, so the mapping does not
// declare them as generated. Keep a backslash on each line but the last, and put no // comment
// inside the list: lines are spliced before comments are removed, so it would swallow the entries
// after it.
#define TCIDADE_PROPRIEDADES(P)                                                     \
    P(int,       Codcidade,       Campo("codcidade", "id"))                         \
    P(int,       Codigomunicipio, Campo("codigomunicipio", "codigo"), PKPg, PKMy)   \
    P(QString,   Nomecidade,      Campo("nomecidade", "nome"), FormatField(41, 0))  \
    P(QString,   Uf,              Campo("uf", "uf"), FormatField(2, 0))             \
    P(QDateTime, Created_at,      Campo("created_at", "created_at"))                \
    P(QDateTime, Updated_at,      Campo("updated_at", "updated_at"))

// A city; the key is the municipality code, Codcidade the code others refer to.
class TCidade : public orm::TqvEntidade {
    // Tabela takes the Pg table, the My table and the alias. The joins of TCliente and TEmitente
    // spell out the city table and the alias cid in plain strings, which the compiler cannot check
    // against this line, so a rename here has to be repeated there by hand.
    QV_ENTIDADE(TCidade, TCIDADE_PROPRIEDADES, Tabela("cidade", "cidades", "cid"))
};

// The key differs by schema: Pg uses Codcliente alone, while My combines ID, Codcliente and
// Empresa_id, so the same Codcliente can belong to two companies there and is not enough to
// identify a row. Fields with alias cid or r and a CampoJoin tag are filled from the joined city
// and route, so changing Nomecidade on a customer does not rename the city; to move the customer,
// set Codcidade. The Entrega fields are tagged IgnoreMy and hold a second address in the customer
// row. Their city is just the code in EntregaCodCidade, since neither join looks up its name.
#define TCLIENTE_PROPRIEDADES(P)                                                                                             \
    P(int,           ID,                  Campo("id", "id", "c"), AutoIncMy, IgnorePg, PKMy)                                 \
    P(int,           Codcliente,          Campo("codcliente", "codcliente", "c"), AutoIncPG, PKPg, PKMy)                     \
    P(int,           Codvendedor,         Campo("codvendedor", "codvendedor", "c"), FKPg, FKMy)                              \
    P(QString,       Razaosocialnome,     Campo("razaosocialnome", "razao_social", "c"), FormatField(100, 0))                \
    P(QString,       Nomefantasia,        Campo("nomefantasia", "nome_fantasia", "c"), FormatField(41, 0))                   \
    P(QString,       Contato,             Campo("contato", "contato", "c"), FormatField(30, 0))                              \
    P(QString,       Cep,                 Campo("cep", "cep", "c"), FormatField(9, 0))                                       \
    P(QString,       Logradouro,          Campo("logradouro", "rua", "c"), FormatField(100, 0))                              \
    P(QString,       Numero,              Campo("numero", "numero", "c"), FormatField(20, 0))                                \
    P(QString,       Complemento,         Campo("complemento", "complemento", "c"), FormatField(60, 0))                      \
    P(QString,       Bairro,              Campo("bairro", "bairro", "c"), FormatField(60, 0))                                \
    P(QString,       Telefone,            Campo("telefone", "telefone", "c"), FormatField(20, 0))                            \
    P(QString,       Fax,                 Campo("fax", "fax", "c"), FormatField(14, 0))                                      \
    P(QString,       Celular,             Campo("celular", "celular", "c"), FormatField(20, 0))                              \
    P(QString,       Inscricaoestadualrg, Campo("inscricaoestadualrg", "ie_rg", "c"), FormatField(20, 0))                    \
    P(QString,       Inscricaomunicipal,  Campo("inscricaomunicipal", "inscricaomunicipal", "c"), FormatField(10, 0))        \
    P(QString,       Rt_indfinal,         Campo("rt_indfinal", "rt_indfinal", "c"), FormatField(40, 0))                      \
    P(QString,       Rt_tpentegov,        Campo("rt_tpentegov", "rt_tpentegov", "c"), FormatField(40, 0))                    \
    P(QString,       Email,               Campo("email", "email", "c"), FormatField(40, 0))                                  \
    P(QString,       Cnpjcpf,             Campo("cnpjcpf", "cpf_cnpj", "c"), FormatField(18, 0))                             \
    P(QString,       Tipopreco,           Campo("tipopreco", "tipopreco", "c"), FormatField(15, 0))                          \
    P(bool,          Exibirnodispositivo, Campo("exibirnodispositivo", "exibirnodispositivo", "c"))                          \
    P(bool,          Inativo,             Campo("inativo", "inativo", "c"))                                                  \
    P(double,        Acrescimoindividual, Campo("acrescimoindividual", "acrescimoindividual", "c"))                          \
    P(bool,          Pedidocomst,         Campo("pedidocomst", "pedidocomst", "c"))                                          \
    P(int,           Codcidade,           Campo("codcidade", "cidade_id", "c"))                                              \
    P(int,           CodigoMunicipio,     Campo("codigomunicipio", "codigo", "cid"), CampoJoinPg, CampoJoinMy)               \
    P(QString,       Nomecidade,          Campo("nomecidade", "nome", "cid"), FormatField(41, 0), CampoJoinPg, CampoJoinMy)  \
    P(QString,       Uf,                  Campo("uf", "uf", "cid"), FormatField(2, 0), CampoJoinPg, CampoJoinMy)             \
    P(QDateTime,     Created_at,          Campo("created_at", "created_at", "c"))                                            \
    P(QDateTime,     Updated_at,          Campo("updated_at", "updated_at", "c"))                                            \
    P(int,           Idapp,               Campo("idapp", "idapp", "c"))                                                      \
    P(QString,       Imei,                Campo("imei", "imei", "c"), FormatField(200, 0))                                   \
    P(int,           Empresa_id,          Campo("empresa_id", "empresa_id", "c"), IgnorePg, PKMy)                            \
    P(QString,       Regiao,              Campo("regiao", "regiao", "cid"), FormatField(50, 0), CampoJoinPg, CampoJoinMy)    \
    P(int,           CodigoOriginal,      Campo("codigooriginal", "codigooriginal", "c"), IgnoreMy)                          \
    P(QString,       TipoAssinante,       Campo("tipoassinante", "tipoassinante", "c"), FormatField(30, 0), IgnoreMy)        \
    P(int,           CodTabelaPreco,      Campo("codtabelapreco", "codtabelapreco", "c"))                                    \
    P(QString,       NomeRota,            Campo("nomerota", "nomerota", "r"), CampoJoinPg)                                   \
    P(QString,       AnotaAi_Id,          Campo("anotaai_id", "anotaai_id", "c"), IgnoreMy)                                  \
    P(QString,       PontoReferencia,     Campo("pontoreferencia", "pontoreferencia", "c"), IgnoreMy, FormatField(100, 0))   \
    P(QString,       AnotaAi_Phone,       Campo("anotaai_phone", "anotaai_phone", "c"), IgnoreMy)                            \
    P(orm::NDate,    DataAlvara,          Campo("dataalvara", "dataalvara", "c"))                                            \
    P(orm::NString,  EntregaCnpjCpf,      Campo("entrega_cnpjcpf", "", "c"), IgnoreMy, FormatField(14, 0))                   \
    P(orm::NString,  EntregaXNome,        Campo("entrega_xnome", "", "c"), IgnoreMy, FormatField(60, 0))                     \
    P(orm::NString,  EntregaLogradouro,   Campo("entrega_logradouro", "", "c"), IgnoreMy, FormatField(60, 0))                \
    P(orm::NString,  EntregaNumero,       Campo("entrega_numero", "", "c"), IgnoreMy, FormatField(60, 0))                    \
    P(orm::NString,  EntregaComplemento,  Campo("entrega_complemento", "", "c"), IgnoreMy, FormatField(60, 0))               \
    P(orm::NString,  EntregaBairro,       Campo("entrega_bairro", "", "c"), IgnoreMy, FormatField(60, 0))                    \
    P(orm::NInteger, EntregaCodCidade,    Campo("entrega_codcidade", "", "c"), IgnoreMy)                                     \
    P(orm::NString,  EntregaCep,          Campo("entrega_cep", "", "c"), IgnoreMy, FormatField(8, 0))                        \
    P(orm::NString,  EntregaTelefone,     Campo("entrega_telefone", "", "c"), IgnoreMy, FormatField(14, 0))                  \
    P(orm::NString,  EntregaEmail,        Campo("entrega_email", "", "c"), IgnoreMy, FormatField(60, 0))                     \
    P(orm::NString,  EntregaIE,           Campo("entrega_ie", "", "c"), IgnoreMy, FormatField(14, 0))

// A customer. Read only with its city (inner join).
class TCliente : public orm::TqvEntidade {
    // On Pg the city is matched on codcidade and on My on cidades.id, which are the two column
    // names of TCidade::Codcidade. A customer with Codcidade 7 thus needs city 7 to exist, and its
    // municipality code arrives separately in CodigoMunicipio. The inner join drops a customer
    // whose city is null or unknown from the result without an error, so a missing customer may be
    // a missing city. The route uses a left join, so a customer without one is still returned,
    // with no route name. The join reads c.codrota, which is not a field of this class.
    QV_ENTIDADE(TCliente, TCLIENTE_PROPRIEDADES, Tabela("cliente", "clientes", "c"), RelacionamentoPg(" inner JOIN cidade cid ON cid.codcidade = c.codcidade  left join rota r on r.codrota = c.codrota "), RelacionamentoMy("inner join cidades cid on cid.id = c.cidade_id"))
};

// Fields tagged IgnorePg belong to the My schema, among them the flags behind UsaIdNuvem and
// PerfilExportacao, so the answers of those methods rest on columns that the Pg table does not
// supply. CodCidade and CEP go the other way, with IgnoreMy. Nat_Op_Padrao_App, Nat_op_padrao and
// Logo have alias c, which is config_notas in the My join and not the issuer table itself.
// tokenapp is the one field here tagged Secreto; keep the tag when editing the entry, as it is
// what sets this value apart from ordinary text such as Email.
#define TEMITENTE_PROPRIEDADES(P)                                                                                                                                       \
    P(int,     CodEmitente,                              Campo("codemitente", "id", "e"), PKPg, PKMy)                                                                   \
    P(QString, Razaosocial,                              Campo("razaosocial", "nome", "e"), FormatField(60, 0))                                                         \
    P(QString, Nomefantasia,                             Campo("nomefantasia", "nome_fantasia", "e"), CampoJoinMy, FormatField(41, 0))                                  \
    P(QString, Cnpjcpf,                                  Campo("cnpjcpf", "cnpj", "e"), FormatField(18, 0))                                                             \
    P(bool,    App_rep,                                  Campo("app_rep", "app_rep", "e"))                                                                              \
    P(bool,    App_pix,                                  Campo("app_pix", "app_pix", "e"))                                                                              \
    P(bool,    App_pedido,                               Campo("app_pedido", "app_pedido", "e"))                                                                        \
    P(bool,    App_restaurante,                          Campo("app_restaurante", "app_restaurante", "e"))                                                              \
    P(bool,    App_cliente,                              Campo("app_cliente", "app_cliente", "e"))                                                                      \
    P(bool,    App_consultaproduto,                      Campo("app_consultaproduto", "app_consultaproduto", "e"))                                                      \
    P(bool,    App_solicitacaoproduto,                   Campo("app_solicitacaoproduto", "app_solicitacaoproduto", "e"))                                                \
    P(bool,    App_coleta,                               Campo("app_coleta", "app_coleta", "e"))                                                                        \
    P(bool,    App_conferenciaentrada,                   Campo("app_conferenciaentrada", "app_conferenciaentrada", "e"))                                                \
    P(bool,    App_pdv,                                  Campo("app_pdv", "app_pdv", "e"))                                                                              \
    P(bool,    App_ficha,                                Campo("app_ficha", "app_ficha", "e"))                                                                          \
    P(bool,    App_ingresso,                             Campo("app_ingresso", "app_ingresso", "e"))                                                                    \
    P(bool,    Somentebanco,                             Campo("somentebanco", "somentebanco", "e"), IgnorePg)                                                          \
    P(bool,    Vianoronline,                             Campo("vianoronline", "vianoronline", "e"), IgnorePg)                                                          \
    P(bool,    Status,                                   Campo("status", "status", "e"), IgnorePg)                                                                      \
    P(QString, Telefone,                                 Campo("telefone", "telefone", "e"), FormatField(14, 0))                                                        \
    P(QString, Email,                                    Campo("email", "email", "e"), FormatField(50, 0))                                                              \
    P(int,     Nat_Op_Padrao_App,                        Campo("nat_op_padrao_app", "nat_op_padrao_app", "c"), IgnorePg, CampoJoinMy)                                   \
    P(int,     Nat_op_padrao,                            Campo("nat_op_padrao", "nat_op_padrao", "c"), IgnorePg, CampoJoinMy)                                           \
    P(bool,    App_Receber,                              Campo("app_receber", "app_receber", "e"))                                                                      \
    P(int,     CodCidade,                                Campo("codcidade", "codcidade", "e"), IgnoreMy)                                                                \
    P(QString, UF,                                       Campo("uf", "UF", "cid"), CampoJoinPg, CampoJoinMy)                                                            \
    P(QString, NomeCidade,                               Campo("nomecidade", "municipio", "cid"), CampoJoinPg, CampoJoinMy)                                             \
    P(int,     CodigoMunicipio,                          Campo("codigomunicipio", "codMun", "cid"), CampoJoinPg, CampoJoinMy)                                           \
    P(QString, CEP,                                      Campo("cep", "", "e"), IgnoreMy)                                                                               \
    P(QString, Logo,                                     Campo("logo", "logo", "c"), CampoJoinMy, IgnorePg)                                                             \
    P(bool,    App_Exporta_Contasareceber,               Campo("app_exporta_contasareceber", "app_exporta_contasareceber"))                                             \
    P(bool,    Dashboard_Integrado_Restaurante,          Campo("dashboard_integrado_restaurante", "dashboard_integrado_restaurante", "e"), IgnorePg)                    \
    P(bool,    Dashboard_Integrado_Pdv,                  Campo("dashboard_integrado_pdv", "dashboard_integrado_pdv", "e"), IgnorePg)                                    \
    P(bool,    Dashboard_Integrado_Movimentacao_Produto, Campo("dashboard_integrado_movimentacao_produto", "dashboard_integrado_movimentacao_produto", "e"), IgnorePg)  \
    P(QString, tokenapp,                                 Campo("tokenapp", "tokenapp", "e"), IgnorePg, Secreto)                                                         \
    P(bool,    Habilitar_Ecommerce,                      Campo("habilitar_ecommerce", "habilitar_ecommerce", "e"), IgnorePg)                                            \
    P(bool,    Habilitar_App,                            Campo("habilitar_app", "habilitar_app", "e"), IgnorePg)

// The company that issues the fiscal documents (single row).
class TEmitente : public orm::TqvEntidade {
    // The two schemas treat a missing partner row differently. On Pg the inner join needs the
    // city, so an issuer whose codcidade matches nothing yields no row at all. On My the left join
    // keeps the company even without a config_notas row, and the columns read from c are then
    // null. Should config_notas hold two rows for one empresa_id, the join returns the company
    // twice, so code that expects a single issuer depends on there being at most one such row.
    QV_ENTIDADE(TEmitente, TEMITENTE_PROPRIEDADES, Tabela("emitente", "empresas", "e"), RelacionamentoPg(" inner join cidade cid on cid.codcidade = e.codcidade "), RelacionamentoMy(" left join config_notas c on c.empresa_id = e.id "))

public:
    // The four values cover the combinations of Somentebanco and Habilitar_Ecommerce: neither, the
    // first, the second, both. peApp stands for Somentebanco being set; Habilitar_App plays no
    // part in it. A new value that includes e-commerce has to be added to the comparison in
    // ExportaEcommerce as well as to PerfilExportacao, because the compiler will not point out the
    // omission.
    enum class TPerfilExportacao { peNenhum, peApp, peEcommerce, peAmbos };

    // Either flag is enough. Since Somentebanco alone makes this true, it holds whenever the
    // profile is peApp or peAmbos, but the reverse does not: with just Vianoronline set this
    // returns true while PerfilExportacao gives peNenhum. The two methods therefore cannot replace
    // each other.
    bool UsaIdNuvem() const { return Vianoronline || Somentebanco; }
    // Computed from the current field values on each call and not stored, so it follows a change
    // to either flag at once. On an object whose row has not been loaded it merely reflects the
    // initial values of the fields.
    TPerfilExportacao PerfilExportacao() const;
    // True for peEcommerce and peAmbos, which comes down to Habilitar_Ecommerce whatever
    // Somentebanco says. For example, Somentebanco true with Habilitar_Ecommerce false gives peApp
    // and so false here, although UsaIdNuvem is true.
    bool ExportaEcommerce() const;
};

} // namespace mesalto::domain
