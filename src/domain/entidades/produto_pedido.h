/*
 * Models one item of a table order, combining the columns stored in `produtopedido` with
 * descriptive values read from the product, the seller and the group. The stored columns hold what
 * belongs to this order, such as quantity, prices and status, while the joined ones are looked up
 * on each read. Add-ons and options are lists held in memory beside the row, so code that loads an
 * item through its SQL mapping has to fill them separately. GetObs depends on that: it prints only
 * what Observacoes, Acrescimos and Opcoes hold at the time of the call.
 */
#pragma once
// Order item of a table order.

#include "domain/entidades/catalogo.h"
#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// The alias shows where a value lives: "pp" is the item's own row, while "p", "v" and "g" come
// from the joins and carry CampoJoinPg. Rodizio is thus stored with the item, but IndicadorRodizio
// reflects the product as it is now. Garcon reads `v.nome` under the result name `garcon`, so
// queries and result lookups must not expect a column called `nome`. Acrescimos and Opcoes have no
// table alias and are ignored on both sides. A type containing a comma, such as a two-argument
// template, cannot be written directly in a row, because the preprocessor would split it into two
// arguments.
#define TPRODUTOPEDIDO_PROPRIEDADES(P)                                                                                                              \
    P(int,                               Sequencia,                 Campo("sequencia", "", "pp"), PKPg)                                             \
    P(int,                               Codproduto,                Campo("codproduto", "", "pp"), FKPg)                                            \
    P(int,                               Codpedido,                 Campo("codpedido", "", "pp"), FKPg)                                             \
    P(double,                            Acrescimo,                 Campo("acrescimo", "", "pp"))                                                   \
    P(int,                               Codmesaorigem,             Campo("codmesaorigem", "", "pp"), FKPg)                                         \
    P(int,                               Codprodutopedido,          Campo("codprodutopedido", "", "pp"))                                            \
    P(int,                               Codvendedor,               Campo("codvendedor", "", "pp"), FKPg)                                           \
    P(QDateTime,                         Datahoraimpressao,         Campo("datahoraimpressao", "", "pp"))                                           \
    P(QDateTime,                         Datahorainsercao,          Campo("datahorainsercao", "", "pp"))                                            \
    P(double,                            Desconto,                  Campo("desconto", "", "pp"))                                                    \
    P(QString,                           Imei,                      Campo("imei", "", "pp"), FormatField(200, 0))                                   \
    P(QString,                           Observacoes,               Campo("observacoes", "", "pp"))                                                 \
    P(QString,                           Prioridade,                Campo("prioridade", "", "pp"), FormatField(1, 0))                               \
    P(double,                            Quantidade,                Campo("quantidade", "", "pp"))                                                  \
    P(QString,                           Referencia,                Campo("referencia", "", "pp"), FormatField(100, 0))                             \
    P(int,                               Sequenciaapp,              Campo("sequenciaapp", "", "pp"))                                                \
    P(QString,                           Situacao,                  Campo("situacao", "", "pp"), FormatField(13, 0))                                \
    P(double,                            Totalproduto,              Campo("totalproduto", "", "pp"))                                                \
    P(double,                            Valortotal,                Campo("valortotal", "", "pp"))                                                  \
    P(double,                            Valorunitario,             Campo("valorunitario", "", "pp"))                                               \
    P(int,                               Sequenciaacrescimo,        Campo("sequenciaacrescimo", "", "pp"))                                          \
    P(QString,                           Garcon,                    Campo("nome", "", "v"), FormatField(41, 0), CampoJoinPg, AliasCampo("garcon"))  \
    P(int,                               Codgrupo,                  Campo("codgrupo", "", "p"), CampoJoinPg)                                        \
    P(orm::NInteger,                     Codproduto_fachada,        Campo("codproduto_fachada", "", "p"), CampoJoinPg, IgnoreMy)                    \
    P(QString,                           Grupo,                     Campo("nomegrupo", "", "g"), FormatField(120, 0), CampoJoinPg)                  \
    P(QString,                           Descricao,                 Campo("descricao", "", "p"), FormatField(50, 0), CampoJoinPg)                   \
    P(QString,                           Tipo,                      Campo("tipo", "", "p"), FormatField(20, 0), CampoJoinPg)                        \
    P(bool,                              NaoCobrarTaxa,             Campo("naocobrartaxa", "", "p"), CampoJoinPg)                                   \
    P(orm::ListaEntidades<TAcrescimo>,   Acrescimos,                Campo("acrescimos"), IgnorePg, IgnoreMy)                                        \
    P(orm::ListaEntidades<TOpcoesItens>, Opcoes,                    Campo("opcoes"), IgnorePg, IgnoreMy)                                            \
    P(QString,                           impressao,                 Campo("impressao", "", "pp"), FormatField(1, 0), VazioNull)                     \
    P(QString,                           MotivoCancelamento,        Campo("motivocancelamento", "", "pp"), FormatField(200, 0))                     \
    P(bool,                              Rodizio,                   Campo("rodizio", "", "pp"))                                                     \
    P(bool,                              BaixouEstoque,             Campo("baixouestoque", "", "pp"))                                               \
    P(int,                               CodProducao,               Campo("codproducao", "", "pp"), FKPg)                                           \
    P(double,                            QuantidadeProduto,         Campo("quantidadeproduto", "", "pp"))                                           \
    P(int,                               CodBaixar,                 Campo("codbaixar", "", "pp"), FKPg)                                             \
    P(bool,                              VoltouEstoque,             Campo("voltouestoque", "", "pp"))                                               \
    P(QString,                           VersaoApp,                 Campo("versaoapp", "", "pp"))                                                   \
    P(bool,                              IndicadorRodizio,          Campo("indicadorrodizio", "", "p"), CampoJoinPg, IgnoreMy)                      \
    P(int,                               Seq_Principal_Adicional,   Campo("seq_principal_adicional", "", "pp"))                                     \
    P(orm::NInteger,                     Codprodutogrupoadicionais, Campo("codprodutogrupoadicionais", "", "pp"), FKPg, IgnoreMy)

// An item of a table order (produtopedido): a main item, a sub-item of a
// built-to-order item (Seq_Principal_Adicional) or an add-on row
// (Sequenciaacrescimo). Acrescimos and Opcoes are owned and never reach SQL.
class TProdutoPedido : public orm::TqvEntidade {
    // The inner join drops an item whose Codproduto matches no product, so such a row is missing
    // from the result instead of appearing without a description. Seller and group are left joins:
    // an item with no seller still loads with a NULL Garcon, and one whose product has no group
    // loads with a NULL Grupo, although TProduto would not return that product itself. The group
    // is reached through the product (`g.codgrupo = p.codgrupo`), so the `grupo` join must stay
    // after the `produto` join that introduces "p".
    QV_ENTIDADE(TProdutoPedido, TPRODUTOPEDIDO_PROPRIEDADES, Tabela("produtopedido", "", "pp"), RelacionamentoPg(" inner join produto p on p.codproduto=pp.codproduto  left join vendedor v on v.codvendedor = pp.codvendedor  left join grupo g on g.codgrupo = p.codgrupo "))

public:
    // The observation text printed on tickets and bills. The add-on label is
    // IdentificacaoAcrescimo, or "ACRESC:" when blank. QuebrarLinha true: one
    // entry per line, every line ending in CR LF; false: up to three lines
    // (OBS, OPÇÕES, add-ons) joined by CR LF, none after the last.
    QString GetObs(const QString& IdentificacaoAcrescimo, bool QuebrarLinha) const;
};

} // namespace mesalto::domain
