/*
 * Describes small catalogue tables as ORM entities, each made of a property list and a QV_ENTIDADE
 * line that binds the list to its table. Entries with two column names serve two database sides,
 * where the key and the references are often named differently; entries with one name give only
 * that column. The classes hold data and check nothing, so limits and flags are applied by the
 * code that uses them. The property lists are joined by backslashes, so a line comment placed
 * inside one would swallow the entries after it.
 */
#pragma once
// Small catalogue records: sizes, add-on groups, CFOP, observations, options
// and the add-on line of an item.

#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// The key is codtamanho on one side and id on the other, while the remaining columns share their
// names. Created_at and Updated_at carry no ignore mark here, unlike in TMovimentoAcumulado, so
// both sides need these columns. Max_sabores and Modo_preco_meio_meio only store the rule; nothing
// here limits the flavours or works out a price.
#define TTAMANHO_PROPRIEDADES(P)                                                                     \
    P(int,       Codtamanho,           Campo("codtamanho", "id"), PKPg, PKMy, AutoIncPG, AutoIncMy)  \
    P(int,       Empresa_id,           Campo("empresa_id", "empresa_id"), IgnorePg)                  \
    P(QString,   Nome,                 Campo("nome", "nome"))                                        \
    P(int,       Max_sabores,          Campo("max_sabores", "max_sabores"))                          \
    P(QString,   Modo_preco_meio_meio, Campo("modo_preco_meio_meio", "modo_preco_meio_meio"))        \
    P(int,       Posicao,              Campo("posicao", "posicao"))                                  \
    P(bool,      Inativo,              Campo("inativo", "inativo"))                                  \
    P(QDateTime, Created_at,           Campo("created_at", "created_at"))                            \
    P(QDateTime, Updated_at,           Campo("updated_at", "updated_at"))

// A size of built-to-order products (multi-flavour price rule).
class TTamanho : public orm::TqvEntidade {
    QV_ENTIDADE(TTamanho, TTAMANHO_PROPRIEDADES, Tabela("tamanho", "tamanho", "t"))
};

// A row ties one product to one group and carries the rules for choosing from it. Nothing here
// keeps Quantidademinima at or below Quantidademaxima, or ties either to Obrigatorio, so code that
// changes one must keep them consistent. Codtamanho_aplicavel is an orm::NInteger, while the other
// codes are plain int, which has no separate state for "no value".
#define TPRODUTOGRUPOADICIONAIS_PROPRIEDADES(P)                                                                              \
    P(int,           Codprodutogrupoadicionais, Campo("codprodutogrupoadicionais", "id"), PKPg, PKMy, AutoIncPG, AutoIncMy)  \
    P(int,           Empresa_id,                Campo("empresa_id", "empresa_id"), IgnorePg)                                 \
    P(int,           Codproduto,                Campo("codproduto", "produto_id"), FKPg, FKMy)                               \
    P(int,           Codgrupo,                  Campo("codgrupo", "categoria_id"), FKPg, FKMy)                               \
    P(QString,       Tipo,                      Campo("tipo", "tipo"))                                                       \
    P(QString,       Obs,                       Campo("obs", "obs"))                                                         \
    P(int,           Quantidademinima,          Campo("quantidademinima", "quantidademinima"))                               \
    P(int,           Quantidademaxima,          Campo("quantidademaxima", "quantidademaxima"))                               \
    P(int,           Posicao,                   Campo("posicao", "posicao"))                                                 \
    P(QString,       Comportamento_preco,       Campo("comportamento_preco", "comportamento_preco"))                         \
    P(bool,          Obrigatorio,               Campo("obrigatorio", "obrigatorio"))                                         \
    P(bool,          Inativo,                   Campo("inativo", "inativo"))                                                 \
    P(orm::NInteger, Codtamanho_aplicavel,      Campo("codtamanho_aplicavel", "codtamanho_aplicavel"), FKPg, FKMy)           \
    P(QDateTime,     Created_at,                Campo("created_at", "created_at"))                                           \
    P(QDateTime,     Updated_at,                Campo("updated_at", "updated_at"))                                           \
    P(QString,       Modo_selecao,              Campo("modo_selecao", "modo_selecao"))

// An add-on group of a product; Modo_selecao starts as "UNICO".
class TProdutoGrupoAdicionais : public orm::TqvEntidade {
    QV_ENTIDADE(TProdutoGrupoAdicionais, TPRODUTOGRUPOADICIONAIS_PROPRIEDADES, Tabela("produtogrupoadicionais", "produtogrupoadicionais", "pa"))

public:
    // The default belongs to the C++ object, not to the table: a row inserted by plain SQL does
    // not get it from here. The constructor takes no arguments and is public, so the entity can
    // still be created without any data.
    TProdutoGrupoAdicionais() { Modo_selecao = QStringLiteral("UNICO"); }
};

// Codcfop is the row key and Codigo a separate column, so one must not be passed where the other
// is expected. The flags are independent booleans: nothing here prevents EhEntrada and EhSaida
// from both being true. NaoAlteraEstoque is worded as a negative, so a test for "moves stock" has
// to invert it.
#define TCFOP_PROPRIEDADES(P)                                            \
    P(int,     Codcfop,          Campo("codcfop"), PKPg)                 \
    P(int,     Codigo,           Campo("codigo"))                        \
    P(QString, Nomecfop,         Campo("nomecfop"), FormatField(80, 0))  \
    P(int,     CodPlanoConta,    Campo("codplanoconta"), FKPg)           \
    P(bool,    Devolucao,        Campo("devolucao"))                     \
    P(QString, TipoPreco,        Campo("tipopreco"), FormatField(1, 0))  \
    P(bool,    NaoAlteraEstoque, Campo("naoalteraestoque"))              \
    P(bool,    Transferencia,    Campo("transferencia"))                 \
    P(bool,    EhVenda,          Campo("eh_venda"))                      \
    P(bool,    EhCompra,         Campo("eh_compra"))                     \
    P(bool,    EhGerencial,      Campo("eh_gerencial"))                  \
    P(bool,    EhEntrada,        Campo("eh_entrada"))                    \
    P(bool,    EhSaida,          Campo("eh_saida"))

// A fiscal operation code (CFOP) row.
class TCfop : public orm::TqvEntidade {
    QV_ENTIDADE(TCfop, TCFOP_PROPRIEDADES, Tabela("cfop", "", "cf"))
};

// Each row holds a single Codproduto, so offering the same text for two products takes two rows.
#define TOBSERVACOES_PROPRIEDADES(P)                                     \
    P(int,     Codobservacao, Campo("codobservacao"), PKPg)              \
    P(QString, Observacao,    Campo("observacao"), FormatField(100, 0))  \
    P(int,     Codproduto,    Campo("codproduto"), FKPg)

// A ready-made observation text offered for a product.
class TObservacoes : public orm::TqvEntidade {
    QV_ENTIDADE(TObservacoes, TOBSERVACOES_PROPRIEDADES, Tabela("observacoes", "", ""))
};

// Codproduto identifies the product, not the chosen line, so the same add-on chosen for two items
// has the same key in both. Total is a plain field that does not follow Preco or Quantidade; code
// that changes either must set it again. Since Inativo is ignored by the database side, its value
// after a read says nothing about whether the product is active.
#define TACRESCIMO_PROPRIEDADES(P)                         \
    P(int,     Codproduto, Campo("codproduto"), PKPg)      \
    P(QString, Descricao,  Campo("descricao"))             \
    P(double,  Preco,      Campo("preco"))                 \
    P(double,  Quantidade, Campo("quantidade"), IgnorePg)  \
    P(double,  Total,      Campo("total"), IgnorePg)       \
    P(bool,    Inativo,    Campo("inativo"), IgnorePg)     \
    P(QString, Tipo,       Campo("tipo"))

// An add-on chosen for an item. Reading it through a DAO lists products;
// Quantidade, Total and Inativo live in memory only.
class TAcrescimo : public orm::TqvEntidade {
    // The table is produto itself, so an update through a DAO would write Descricao, Preco and
    // Tipo to the product's own row, not to a line of the item.
    QV_ENTIDADE(TAcrescimo, TACRESCIMO_PROPRIEDADES, Tabela("produto", "", ""))
};

// The group reference is codgrupoopcoes on one side and grupoopcoes_id on the other. Posicao is
// stored as an ordinary column, so a reader that needs the options in that order has to ask for
// it.
#define TOPCOESITENS_PROPRIEDADES(P)                                                               \
    P(int,       Codopcoesitens, Campo("codopcoesitens", "id"), PKPg, PKMy, AutoIncPG, AutoIncMy)  \
    P(int,       Empresa_id,     Campo("empresa_id", "empresa_id"), IgnorePg)                      \
    P(int,       Codgrupoopcoes, Campo("codgrupoopcoes", "grupoopcoes_id"), FKPg, FKMy)            \
    P(QString,   Descricao,      Campo("descricao", "descricao"), FormatField(100, 0))             \
    P(int,       Posicao,        Campo("posicao", "posicao"))                                      \
    P(QDateTime, Created_at,     Campo("created_at", "created_at"))                                \
    P(QDateTime, Updated_at,     Campo("updated_at", "updated_at"))

// A choosable option of an option group.
class TOpcoesItens : public orm::TqvEntidade {
    QV_ENTIDADE(TOpcoesItens, TOPCOESITENS_PROPRIEDADES, Tabela("opcoesitens", "opcoesitens", "oi"))
};

} // namespace mesalto::domain
