/*
 * Maps three records onto two database backends, marked Pg and My. Each property list macro is
 * passed to QV_ENTIDADE inside its class, together with the table names and the joins that supply
 * columns from other tables. In a full Campo the first name is the Pg column, the second the My
 * column and the third the alias of the table holding it, which must be one that Tabela or a join
 * defines. Items point to their order through Codentrega, and payments can do so too. Item text is
 * built from lists held in memory, so those must be filled first.
 */
#pragma once
// Delivery and counter orders, their items and partial payments.

#include "domain/entidades/catalogo.h"
#include "plataforma/bd/conexao.h"
#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// P is a macro applied to one row after another, so a row added here reaches every use of the
// list. Each row but the last needs its closing backslash, and a // comment cannot stand inside,
// as the joined lines would make it swallow the rows after it. An empty second name goes with
// IgnoreMy, since there is no My column to name. The My key is id plus empresa_id, the Pg key
// codentrega alone. Datahorafechamento is ignored on My and Fechada on Pg, so code meant for both
// backends cannot rely on just one of them.
#define TENTREGA_PROPRIEDADES(P)                                                                                                              \
    P(int,           Codentrega,             Campo("codentrega", "id", "e"), PKPg, PKMy, AutoIncMy)                                           \
    P(int,           Empresa_id,             Campo("empresa_id", "empresa_id"), IgnorePg, PKMy)                                               \
    P(int,           Codcliente,             Campo("codcliente", "cliente_id", "e"), FKPg, FKMy)                                              \
    P(int,           Codcaixa,               Campo("codcaixa", "", "e"), FKPg, IgnoreMy)                                                      \
    P(int,           Codmovimentoacumulado,  Campo("codmovimentoacumulado", "abertura_id", "e"), FKPg)                                        \
    P(int,           Codmovimentoapp,        Campo("codmovimentoapp", "codmovimentoapp", "e"), FKPg, FKMy)                                    \
    P(int,           Codpedidoapp,           Campo("codpedidoapp", "codpedidoapp", "e"), FKPg, FKMy)                                          \
    P(QString,       Uuid,                   Campo("uuid", "uuid", "e"), FormatField(36, 0))                                                  \
    P(QString,       MotivoCancelamento,     Campo("motivocancelamento", "motivocancelamento", "e"), FormatField(255, 0))                     \
    P(int,           Sequencia,              Campo("sequencia", "", "e"), IgnoreMy)                                                           \
    P(int,           Sequenciadiariabalcao,  Campo("sequenciadiariabalcao", "", "e"), IgnoreMy)                                               \
    P(int,           Sequenciadiariaentrega, Campo("sequenciadiariaentrega", "", "e"), IgnoreMy)                                              \
    P(QDateTime,     Datahorafechamento,     Campo("datahorafechamento", "", "e"), IgnoreMy)                                                  \
    P(QDateTime,     Datahorasolicitacao,    Campo("datahorasolicitacao", "data_registro", "e"))                                              \
    P(bool,          Ficha,                  Campo("ficha", "ficha", "e"))                                                                    \
    P(bool,          Fichaapp,               Campo("fichaapp", "fichaapp", "e"))                                                              \
    P(bool,          IngressoApp,            Campo("ingressoapp", "ingressoapp", "e"))                                                        \
    P(QString,       Imei,                   Campo("imei", "imei", "e"), FormatField(200, 0))                                                 \
    P(QString,       Observacoes,            Campo("observacoes", "observacao", "e"), FormatField(500, 0))                                    \
    P(QString,       Status,                 Campo("status", "estado", "e"), FormatField(20, 0))                                              \
    P(QString,       Etapa,                  Campo("etapa", "", "e"), FormatField(20, 0), IgnoreMy)                                           \
    P(QDateTime,     Datahoraetapa,          Campo("datahoraetapa", "", "e"), IgnoreMy)                                                       \
    P(int,           Codintegracao,          Campo("codintegracao", "", "e"), IgnoreMy)                                                       \
    P(double,        Taxaentrega,            Campo("taxaentrega", "valor_entrega", "e"))                                                      \
    P(double,        Taxatotalgeral,         Campo("taxatotalgeral", "valor_total", "e"), FormatField(10, 4))                                 \
    P(QString,       Tipo,                   Campo("tipo", "", "e"), FormatField(15, 0), IgnoreMy)                                            \
    P(double,        Totalprodutos,          Campo("totalprodutos", "total_produtos", "e"), FormatField(15, 4))                               \
    P(double,        Troco,                  Campo("troco", "troco", "e"), FormatField(10, 2))                                                \
    P(int,           CodFuncionario,         Campo("codfuncionario", "usuario_id", "e"), FKPg, FKMy)                                          \
    P(int,           Natureza_Id,            Campo("natureza_id", "natureza_id", "e"), IgnorePg, FKMy)                                        \
    P(QDateTime,     Created_at,             Campo("created_at", "created_at", "e"), IgnorePg)                                                \
    P(QDateTime,     Updated_at,             Campo("updated_at", "updated_at", "e"), IgnorePg)                                                \
    P(bool,          Fechada,                Campo("fechada", "fechada", "e"), IgnorePg)                                                      \
    P(double,        AcrescimoEntrega,       Campo("acrescimoentrega", "acrescimo", "e"))                                                     \
    P(double,        DescontoEntrega,        Campo("descontoentrega", "desconto", "e"))                                                       \
    P(int,           CodVenda,               Campo("codvenda", "codvenda", "e"), IgnoreMy, FKPg)                                              \
    P(QDate,         DataUtilizacao,         Campo("datautilizacao", "datautilizacao", "e"), IgnoreMy)                                        \
    P(int,           CodCupomDesconto,       Campo("codcupomdesconto", "", "e"), FKPg, IgnoreMy)                                              \
    P(double,        ValorCupomDesconto,     Campo("valorcupomdesconto", "", "e"), IgnoreMy)                                                  \
    P(orm::NInteger, CodPolling,             Campo("codpolling", "codpolling", "e"), IgnoreMy)                                                \
    P(QString,       Funcionario,            Campo("nome", "nome", "f"), IgnoreMy, CampoJoinPg, AliasCampo("funcionario"))                    \
    P(orm::NInteger, CodFuncionarioEntrega,  Campo("codfuncionarioentrega", "codfuncionarioentrega", "e"), IgnoreMy)                          \
    P(orm::NString,  Entregador,             Campo("nome", "nome", "ent"), IgnoreMy, CampoJoinPg, AliasCampo("entregador"))                   \
    P(orm::NString,  Cliente,                Campo("razaosocialnome", "razaosocialnome", "c"), IgnoreMy, CampoJoinPg, AliasCampo("cliente"))  \
    P(orm::NString,  Endereco,               Campo("endereco", "endereco", "c"), IgnoreMy, CampoJoinPg)

// A delivery or counter order (entrega).
class TEntrega : public orm::TqvEntidade {
    // The table funcionario is joined twice: f finds the employee in CodFuncionario and ent the
    // one in CodFuncionarioEntrega. Both yield a column called nome, which is why Funcionario and
    // Entregador carry an AliasCampo; without it the two would share one name in the result. The
    // left joins keep an order whose employee, courier or customer address has no match, with
    // those columns NULL. An order stays a single row only as long as venderecocliente has one row
    // per codcliente. No join is given for My, so a property that reads from f, ent or c also
    // needs IgnoreMy.
    QV_ENTIDADE(TEntrega, TENTREGA_PROPRIEDADES, Tabela("entrega", "venda_caixas", "e"), RelacionamentoPg(" left join funcionario f on f.codfuncionario = e.codfuncionario  left join funcionario ent on ent.codfuncionario=e.codfuncionarioentrega  left join venderecocliente c on c.codcliente = e.codcliente "))
};

// The aliases tell what belongs to the item and what is looked up: pe is its own row, p the
// product, g the group and e the order. Tipo, Codgrupo and Descricao therefore follow the product
// as it is now, while Quantidade, Valorunitario and Valortotal are stored with the item. Rows
// under g or e carry IgnoreMy because the My join brings in the product alone. Acrescimos and
// Opcoes are ignored on both backends, so reading the item's columns does not fill them. A type
// containing a bare comma, such as a two-argument template, would split into two macro arguments.
#define TPRODUTOENTREGA_PROPRIEDADES(P)                                                                                                                                              \
    P(int,                               Sequencia,                             Campo("sequencia", "id", "pe"), PKPg, PKMy, AutoIncMy)                                               \
    P(int,                               Codentrega,                            Campo("codentrega", "venda_caixa_id", "pe"), FKPg)                                                   \
    P(int,                               Codproduto,                            Campo("codproduto", "produto_id", "pe"), FKPg)                                                       \
    P(int,                               Codapp,                                Campo("codapp", "codapp", "pe"))                                                                     \
    P(QString,                           Imei,                                  Campo("imei", "imei", "pe"), FormatField(200, 0))                                                    \
    P(QString,                           Impressao,                             Campo("impressao", "", "pe"), FormatField(1, 0), IgnoreMy, VazioNull)                                \
    P(QString,                           Observacoes,                           Campo("observacoes", "observacao", "pe"), FormatField(5000, 0))                                      \
    P(double,                            Quantidade,                            Campo("quantidade", "quantidade", "pe"), FormatField(10, 3))                                         \
    P(int,                               Sequenciaacrescimo,                    Campo("sequenciaacrescimo", "", "pe"), IgnoreMy)                                                     \
    P(int,                               Sequenciaapp,                          Campo("sequenciaapp", "sequenciaapp", "pe"))                                                         \
    P(double,                            Valortotal,                            Campo("valortotal", "valor_total", "pe"))                                                            \
    P(double,                            Valorunitario,                         Campo("valorunitario", "valor", "pe"))                                                               \
    P(int,                               Codpedidoapp,                          Campo("codpedidoapp", "codpedidoapp", "pe"))                                                         \
    P(QString,                           Uuid,                                  Campo("uuid", "uuid", "pe"), FormatField(36, 0))                                                     \
    P(orm::ListaEntidades<TAcrescimo>,   Acrescimos,                            Campo("acrescimos"), IgnorePg, IgnoreMy)                                                             \
    P(bool,                              Cancelado,                             Campo("cancelado", "cancelado", "pe"), IgnoreMy)                                                     \
    P(QDateTime,                         Data_Retorno,                          Campo("data_retorno", "data_retorno", "pe"), IgnorePg)                                               \
    P(QDateTime,                         DataHoraInsercao,                      Campo("datahorainsercao", "datahorainsercao", "pe"), IgnoreMy)                                       \
    P(bool,                              BaixouEstoque,                         Campo("baixouestoque", "", "pe"), IgnoreMy)                                                          \
    P(int,                               CodProducao,                           Campo("codproducao", "", "pe"), FKPg, IgnoreMy)                                                      \
    P(double,                            QuantidadeProduto,                     Campo("quantidadeproduto", "", "pe"), IgnoreMy)                                                      \
    P(int,                               CodBaixar,                             Campo("codbaixar", "", "pe"), FKPg, IgnoreMy)                                                        \
    P(bool,                              VoltouEstoque,                         Campo("voltouestoque", "", "pe"), IgnoreMy)                                                          \
    P(QString,                           Tipo,                                  Campo("tipo", "", "p"), IgnoreMy, CampoJoinPg)                                                       \
    P(bool,                              RegistrarItensCompostoIndividualmente, Campo("registraritenscompostoindividualmente", "", "p"), IgnoreMy, CampoJoinPg)                      \
    P(int,                               Codgrupo,                              Campo("codgrupo", "", "p"), IgnoreMy, CampoJoinPg)                                                   \
    P(orm::NInteger,                     Codproduto_fachada,                    Campo("codproduto_fachada", "", "p"), CampoJoinPg, IgnoreMy)                                         \
    P(QString,                           Grupo,                                 Campo("nomegrupo", "", "g"), IgnoreMy, CampoJoinPg, FormatField(120, 0))                             \
    P(QString,                           Descricao,                             Campo("descricao", "nome", "p"), CampoJoinPg, CampoJoinMy)                                           \
    P(QString,                           Nomeimagemapi,                         Campo("nomeimagemapi", "imagem", "p"), CampoJoinPg, CampoJoinMy)                                     \
    P(QString,                           Unidademedida,                         Campo("unidademedida", "unidade_venda", "p"), CampoJoinPg, CampoJoinMy)                              \
    P(orm::ListaEntidades<TOpcoesItens>, Opcoes,                                Campo("opcoes"), IgnorePg, IgnoreMy)                                                                 \
    P(orm::NInteger,                     QtdFicha,                              Campo("qtdficha", "qtdficha", "p"), CampoJoinPg, CampoJoinMy)                                        \
    P(bool,                              app_imprimir_producao_ficha,           Campo("app_imprimir_producao_ficha", "app_imprimir_producao_ficha", "p"), CampoJoinPg, CampoJoinMy)  \
    P(orm::NDateTime,                    Datahora_Validade,                     Campo("datahora_validade", "datahora_validade", "pe"), IgnoreMy)                                     \
    P(QString,                           StatusEntrega,                         Campo("status", "status", "e"), IgnoreMy, CampoJoinPg, AliasCampo("statusentrega"))                  \
    P(int,                               Seq_Principal_Adicional,               Campo("seq_principal_adicional", "seq_principal_adicional", "pe"))                                   \
    P(orm::NInteger,                     Codprodutogrupoadicionais,             Campo("codprodutogrupoadicionais", "", "pe"), FKPg, IgnoreMy)                                        \
    P(QString,                           Evento_Local,                          Campo("evento_local", "evento_local", "pe"), FormatField(80, 0))                                     \
    P(QString,                           Evento_Horario,                        Campo("evento_horario", "evento_horario", "pe"), FormatField(20, 0))                                 \
    P(QString,                           Evento_Setor,                          Campo("evento_setor", "evento_setor", "pe"), FormatField(60, 0))                                     \
    P(QString,                           Evento_Codigo_Prefixo,                 Campo("evento_codigo_prefixo", "evento_codigo_prefixo", "pe"), FormatField(8, 0))                    \
    P(orm::NDateTime,                    Evento_Data,                           Campo("evento_data", "evento_data", "pe"))

// An item of a delivery or counter order. Acrescimos, Opcoes and
// ComplementosSemVinculo (add-ons with no product here, e.g. from a marketplace)
// are owned; ComplementosSemVinculo is no property, so it stays out of JSON.
class TProdutoEntrega : public orm::TqvEntidade {
    // Through the inner joins, an item whose product or order is not found drops out of a Pg read
    // altogether, rather than coming back with blanks. The group is a left join, so a product
    // without one still yields its item; it follows the join to p because its condition uses
    // p.codgrupo. The My join filters on the product in the same way but with other names: p.id
    // and pe.produto_id stand for p.codproduto and pe.codproduto. The joins are plain strings, so
    // renaming a column means changing both the Campo row and the join text.
    QV_ENTIDADE(TProdutoEntrega, TPRODUTOENTREGA_PROPRIEDADES, Tabela("produtoentrega", "item_venda_caixas", "pe"), RelacionamentoPg(" inner join produto p on p.codproduto = pe.codproduto  inner join entrega e on e.codentrega = pe.codentrega  left join grupo g on g.codgrupo = p.codgrupo "), RelacionamentoMy(" inner join produtos p on p.id = pe.produto_id "))

public:
    // This list stands outside the property macro, so it has no column and whoever builds the item
    // has to fill it. When it is empty, the observation text starts with the OBS line or whatever
    // follows that. Each element becomes one line, in list order, with its Quantidade, the trimmed
    // Descricao and a price if that is above 0. For example, Quantidade 2 and Descricao " Bacon "
    // with Total and Preco both 0 give "+ 2 Bacon" and a line end. Every element is dereferenced,
    // so the list must not hold a null.
    orm::ListaEntidades<TAcrescimo> ComplementosSemVinculo;

    // The observation text of the item with the given settings: complement
    // lines first, then OBS, options and add-ons; every line ends in CR LF.
    QString GetObsComAcrescimo(const QString& identificacaoAcrescimo, bool quebrarLinha) const;
    // The same with the label (TController_Configuracao2::IdentificacaoAcrescimo)
    // and the layout (Rest_QuebrarLinhaObsItens) read from configuracao2 on
    // every call. Throws std::out_of_range when configuracao2 has no row.
    QString GetObsComAcrescimo(bd::Conexao& conexao) const;
};

// Valorpago is the number to calculate with; the Pay_ properties are text throughout, including
// Pay_valor, Pay_data and Pay_hora, and need parsing before any sum or date comparison.
// Descformapgto is held in the payment's own row, whereas RestLivroCaixa and CodPlanoDeContasCaixa
// are read from the payment method through fp, and on Pg alone. Forma_Pagamento is the reverse,
// mapped on My and ignored on Pg. Codpedido has no My column, so of the two links only Codentrega
// is kept there, as venda_caixa_id. Cancelado and CanceladoPos are separate columns, so setting
// one property does not set the other.
#define TPAGAMENTOPARCIAL_PROPRIEDADES(P)                                                                                            \
    P(int,            Codpagamentoparcial,    Campo("codpagamentoparcial", "id"), PKPg, PKMy, AutoIncMy)                             \
    P(int,            Codpedido,              Campo("codpedido", "", "p"), FKPg, IgnoreMy)                                           \
    P(int,            Codformapagamento,      Campo("codformapagamento", "forma_pagamento_app_id", "p"), FKPg, FKMy)                 \
    P(double,         Valorpago,              Campo("valorpago", "valor", "p"), FormatField(10, 4))                                  \
    P(QString,        Nomepagador,            Campo("nomepagador", "nomepagador", "p"), FormatField(15, 0))                          \
    P(QString,        Descformapgto,          Campo("descformapgto", "descricao", "p"), FormatField(50, 0))                          \
    P(QTime,          Horapagamento,          Campo("horapagamento", "horapagamento", "p"))                                          \
    P(double,         Troco,                  Campo("troco", "troco", "p"), FormatField(10, 4))                                      \
    P(int,            Codentrega,             Campo("codentrega", "venda_caixa_id", "p"), FKPg)                                      \
    P(QDateTime,      Datahorainsercao,       Campo("datahorainsercao", "created_at", "p"))                                          \
    P(bool,           Cancelado,              Campo("cancelado", "cancelado", "p"))                                                  \
    P(int,            Codmovimentoacumulado,  Campo("codmovimentoacumulado", "abertura_id", "p"), FKPg, FKMy)                        \
    P(int,            Codcaixa,               Campo("codcaixa", "", "p"), FKPg, IgnoreMy)                                            \
    P(QString,        Imei,                   Campo("imei", "imei", "p"), FormatField(200, 0))                                       \
    P(int,            Codapp,                 Campo("codapp", "codapp", "p"), FKPg, FKMy)                                            \
    P(QString,        Uuid,                   Campo("uuid", "uuid", "p"), FormatField(36, 0))                                        \
    P(int,            Codmovimentoapp,        Campo("codmovimentoapp", "codmovimentoapp", "p"), FKPg, FKMy)                          \
    P(QString,        Pay_cnpj,               Campo("pay_cnpj", "pay_cnpj", "p"))                                                    \
    P(QString,        Pay_bandeira,           Campo("pay_bandeira", "pay_bandeira", "p"))                                            \
    P(QString,        Pay_cartao,             Campo("pay_cartao", "pay_cartao", "p"))                                                \
    P(QString,        Pay_operacao,           Campo("pay_operacao", "pay_operacao", "p"))                                            \
    P(QString,        Pay_valor,              Campo("pay_valor", "pay_valor", "p"))                                                  \
    P(QString,        Pay_tipo,               Campo("pay_tipo", "pay_tipo", "p"))                                                    \
    P(QString,        Pay_data,               Campo("pay_data", "pay_data", "p"))                                                    \
    P(QString,        Pay_hora,               Campo("pay_hora", "pay_hora", "p"))                                                    \
    P(QString,        Pay_nsu,                Campo("pay_nsu", "pay_nsu", "p"))                                                      \
    P(QString,        Pay_aid,                Campo("pay_aid", "pay_aid", "p"))                                                      \
    P(QString,        Pay_ns,                 Campo("pay_ns", "pay_ns", "p"))                                                        \
    P(QString,        Pay_parcelas,           Campo("pay_parcelas", "pay_parcelas", "p"))                                            \
    P(QString,        Pay_tipo_operacao,      Campo("pay_tipo_operacao", "pay_tipo_operacao", "p"))                                  \
    P(QString,        Quorvelpay_tipo,        Campo("quorvelpay_tipo", "quorvelpay_tipo", "p"), FormatField(20, 0))                  \
    P(QString,        Pix_psp,                Campo("pix_psp", "pix_psp", "p"), FormatField(150, 0))                                 \
    P(QString,        Pix_chave,              Campo("pix_chave", "pix_chave", "p"), FormatField(150, 0))                             \
    P(QString,        Pix_pagador,            Campo("pix_pagador", "pix_pagador", "p"), FormatField(150, 0))                         \
    P(QString,        Pix_pagador_documento,  Campo("pix_pagador_documento", "pix_pagador_documento", "p"), FormatField(30, 0))      \
    P(QString,        Pix_endtoendid,         Campo("pix_endtoendid", "pix_endtoendid", "p"), FormatField(150, 0))                   \
    P(QString,        Pix_txid,               Campo("pix_txid", "pix_txid", "p"), FormatField(150, 0))                               \
    P(int,            Sequenciaapp,           Campo("sequenciaapp", "sequenciaapp", "p"), FKPg, FKMy)                                \
    P(QString,        Pay_atk,                Campo("pay_atk", "pay_atk", "p"))                                                      \
    P(bool,           RestLivroCaixa,         Campo("restlivrocaixa", "restlivrocaixa", "fp"), CampoJoinPg, IgnoreMy)                \
    P(int,            CodPlanoDeContasCaixa,  Campo("codplanodecontascaixa", "codplanodecontascaixa", "fp"), CampoJoinPg, IgnoreMy)  \
    P(int,            CodRespostaTef,         Campo("codrespostatef", "codrespostatef", "p"), FKPg, FKMy)                            \
    P(bool,           Tef,                    Campo("tef", "tef", "p"))                                                              \
    P(bool,           Vinculado,              Campo("vinculado", "vinculado", "p"))                                                  \
    P(QString,        Pay_DocumentoVinculado, Campo("pay_documentovinculado", "pay_documentovinculado", "p"))                        \
    P(QString,        RespostaSipag,          Campo("respostasipag", "respostasipag", "p"))                                          \
    P(bool,           CanceladoPos,           Campo("canceladopos", "canceladopos", "p"))                                            \
    P(orm::NDateTime, CanceladoPos_Data,      Campo("canceladopos_data", "canceladopos_data", "p"))                                  \
    P(QString,        ArqBackup,              Campo("arqbackup", "arqbackup", "p"))                                                  \
    P(orm::NInteger,  Codtransacaopagamento,  Campo("codtransacaopagamento", "codtransacaopagamento", "p"), FKPg, FKMy)              \
    P(orm::NString,   Forma_Pagamento,        Campo("forma_pagamento", "forma_pagamento", "p"), IgnorePg)                            \
    P(double,         desconto,               Campo("desconto", "desconto", "p"))                                                    \
    P(double,         acrescimo,              Campo("acrescimo", "acrescimo", "p"))

// A partial payment of a table order (Codpedido) or of a delivery
// (Codentrega); the other code is 0 and written as NULL.
class TPagamentoParcial : public orm::TqvEntidade {
    // The inner join supplies the two fp columns, and it also filters: a payment whose
    // Codformapagamento matches no row in formapagamento is absent from a Pg read, so a total
    // taken from that read leaves it out. A code written as NULL has the same effect, since NULL
    // equals nothing in SQL. The join does not look at cancelado, so cancelled payments come back
    // too unless the query or the caller excludes them. No join is given for My, and both fp
    // columns are ignored there. The alias p means the payment here, while in the item mapping it
    // means the product.
    QV_ENTIDADE(TPagamentoParcial, TPAGAMENTOPARCIAL_PROPRIEDADES, Tabela("pagamentoparcial", "pagamentos", "p"), RelacionamentoPg(" inner join formapagamento fp on fp.codformapagamento = p.codformapagamento "))
};

} // namespace mesalto::domain
