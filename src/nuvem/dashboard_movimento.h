#pragma once
// The cloud dashboard outbox: one row per movement (table order, delivery,
// sale, back-office document) holding its latest snapshot, with its item and
// payment lines, and the payload object that carries one snapshot in memory
// and as JSON text.

#include "orm/entidade.h"
#include "orm/nullable.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace mesalto::nuvem {

#define TDASHBOARDMOVIMENTO_PROPRIEDADES(P)                                                            \
    P(int,           Id,                      Campo("id", "id", "dm"), PKPg, PKMy, AutoIncPG)          \
    P(int,           Empresa_id,              Campo("empresa_id", "empresa_id", "dm"), IgnorePg, PKMy) \
    P(QString,       Chave_integracao,        Campo("chave_integracao", "chave_integracao", "dm"), PKMy, FormatField(255, 0)) \
    P(QString,       Origem,                  Campo("origem", "origem", "dm"), FormatField(60, 0))     \
    P(QString,       Operacao,                Campo("operacao", "operacao", "dm"), FormatField(60, 0)) \
    P(QString,       Tipo,                    Campo("tipo", "tipo", "dm"), FormatField(60, 0))         \
    P(QString,       Status_movimento,        Campo("status_movimento", "status_movimento", "dm"), FormatField(60, 0)) \
    P(QString,       Cnpj_emitente,           Campo("cnpj_emitente", "cnpj_emitente", "dm"), FormatField(18, 0)) \
    P(QString,       Imei,                    Campo("imei", "imei", "dm"), FormatField(255, 0))        \
    P(orm::NInteger, Cod_movimento_app,       Campo("cod_movimento_app", "cod_movimento_app", "dm"))   \
    P(orm::NInteger, Cod_movimento_acumulado, Campo("cod_movimento_acumulado", "cod_movimento_acumulado", "dm")) \
    P(orm::NInteger, Cod_caixa,               Campo("cod_caixa", "cod_caixa", "dm"))                   \
    P(QString,       Ecf,                     Campo("ecf", "ecf", "dm"), FormatField(20, 0))           \
    P(orm::NInteger, Cod_funcionario,         Campo("cod_funcionario", "cod_funcionario", "dm"))       \
    P(QString,       Funcionario,             Campo("funcionario", "funcionario", "dm"), FormatField(255, 0)) \
    P(orm::NInteger, Cod_cliente,             Campo("cod_cliente", "cod_cliente", "dm"))               \
    P(QString,       Cliente,                 Campo("cliente", "cliente", "dm"), FormatField(255, 0))  \
    P(QString,       Cod_movimento_local,     Campo("cod_movimento_local", "cod_movimento_local", "dm"), FormatField(120, 0)) \
    P(QString,       Cod_movimento_servidor,  Campo("cod_movimento_servidor", "cod_movimento_servidor", "dm"), FormatField(120, 0)) \
    P(orm::NInteger, Cod_venda,               Campo("cod_venda", "cod_venda", "dm"))                   \
    P(orm::NInteger, Cod_mesa,                Campo("cod_mesa", "cod_mesa", "dm"))                     \
    P(orm::NInteger, Cod_pedido,              Campo("cod_pedido", "cod_pedido", "dm"))                 \
    P(orm::NInteger, Sequencia,               Campo("sequencia", "sequencia", "dm"))                   \
    P(orm::NDateTime, Data_abertura,          Campo("data_abertura", "data_abertura", "dm"))           \
    P(orm::NDateTime, Data_fechamento,        Campo("data_fechamento", "data_fechamento", "dm"))       \
    P(orm::NDateTime, Data_cancelamento,      Campo("data_cancelamento", "data_cancelamento", "dm"))   \
    P(orm::NDateTime, Data_snapshot,          Campo("data_snapshot", "data_snapshot", "dm"))           \
    P(orm::NDouble,  Total_produtos,          Campo("total_produtos", "total_produtos", "dm"))         \
    P(orm::NDouble,  Taxa_entrega,            Campo("taxa_entrega", "taxa_entrega", "dm"))             \
    P(orm::NDouble,  Acrescimo,               Campo("acrescimo", "acrescimo", "dm"))                   \
    P(orm::NDouble,  Desconto,                Campo("desconto", "desconto", "dm"))                     \
    P(orm::NDouble,  Total_geral,             Campo("total_geral", "total_geral", "dm"))               \
    P(orm::NDouble,  Troco,                   Campo("troco", "troco", "dm"))                           \
    P(orm::NBoolean, Cancelado,               Campo("cancelado", "cancelado", "dm"))                   \
    P(orm::NBoolean, Fechado,                 Campo("fechado", "fechado", "dm"))                       \
    P(QString,       Observacoes,             Campo("observacoes", "observacoes", "dm"))               \
    P(QString,       Extras,                  Campo("extras", "extras", "dm"))                         \
    P(QString,       Status_fila,             Campo("status_fila", "status_fila", "dm"), IgnoreMy, FormatField(20, 0)) \
    P(int,           Tentativas,              Campo("tentativas", "tentativas", "dm"), IgnoreMy)       \
    P(orm::NDateTime, Ultima_tentativa_em,    Campo("ultima_tentativa_em", "ultima_tentativa_em", "dm"), IgnoreMy) \
    P(orm::NDateTime, Proxima_tentativa_em,   Campo("proxima_tentativa_em", "proxima_tentativa_em", "dm"), IgnoreMy) \
    P(orm::NDateTime, Enviado_em,             Campo("enviado_em", "enviado_em", "dm"), IgnoreMy)       \
    P(QString,       Ultimo_erro,             Campo("ultimo_erro", "ultimo_erro", "dm"), IgnoreMy)     \
    P(QString,       Payload_json,            Campo("payload_json", "payload_json", "dm"), IgnoreMy)   \
    P(QDateTime,     Created_at,              Campo("created_at", "created_at", "dm"))                 \
    P(QDateTime,     Updated_at,              Campo("updated_at", "updated_at", "dm"))

// Header of one outbox row: one movement's latest snapshot and its queue state.
class TDashboardMovimento : public orm::TqvEntidade {
    QV_ENTIDADE(TDashboardMovimento, TDASHBOARDMOVIMENTO_PROPRIEDADES,
                Tabela("dashboard_movimento", "dashboard_movimento", "dm"))
};

#define TDASHBOARDMOVIMENTOITEM_PROPRIEDADES(P)                                                        \
    P(int,           Id,                     Campo("id", "id", "di"), PKPg, PKMy, AutoIncPG)           \
    P(int,           Empresa_id,             Campo("empresa_id", "empresa_id", "di"), IgnorePg, PKMy)  \
    P(int,           Dashboard_movimento_id, Campo("dashboard_movimento_id", "dashboard_movimento_id", "di"), FKPg, FKMy) \
    P(orm::NInteger, Sequencia,              Campo("sequencia", "sequencia", "di"))                    \
    P(orm::NInteger, Cod_produto,            Campo("cod_produto", "cod_produto", "di"))                \
    P(orm::NInteger, Cod_grupo,              Campo("cod_grupo", "cod_grupo", "di"))                    \
    P(QString,       Grupo,                  Campo("grupo", "grupo", "di"), FormatField(120, 0))       \
    P(QString,       Descricao,              Campo("descricao", "descricao", "di"), FormatField(255, 0)) \
    P(orm::NDouble,  Quantidade,             Campo("quantidade", "quantidade", "di"))                  \
    P(orm::NDouble,  Valor_unitario,         Campo("valor_unitario", "valor_unitario", "di"))          \
    P(orm::NDouble,  Valor_total,            Campo("valor_total", "valor_total", "di"))                \
    P(orm::NDouble,  Desconto,               Campo("desconto", "desconto", "di"))                      \
    P(orm::NDouble,  Acrescimo,              Campo("acrescimo", "acrescimo", "di"))                    \
    P(QString,       Observacao,             Campo("observacao", "observacao", "di"))                  \
    P(QString,       Situacao,               Campo("situacao", "situacao", "di"), FormatField(60, 0))  \
    P(orm::NBoolean, Cancelado,              Campo("cancelado", "cancelado", "di"))                    \
    P(orm::NInteger, Cod_funcionario,        Campo("cod_funcionario", "cod_funcionario", "di"))        \
    P(QString,       Funcionario,            Campo("funcionario", "funcionario", "di"), FormatField(255, 0)) \
    P(QString,       Imei,                   Campo("imei", "imei", "di"), FormatField(255, 0))         \
    P(QString,       Unidade,                Campo("unidade", "unidade", "di"), FormatField(20, 0))    \
    P(QString,       Extras,                 Campo("extras", "extras", "di"))                          \
    P(QDateTime,     Created_at,             Campo("created_at", "created_at", "di"))                  \
    P(QDateTime,     Updated_at,             Campo("updated_at", "updated_at", "di"))

// An item line of an outbox row.
class TDashboardMovimentoItem : public orm::TqvEntidade {
    QV_ENTIDADE(TDashboardMovimentoItem, TDASHBOARDMOVIMENTOITEM_PROPRIEDADES,
                Tabela("dashboard_movimento_item", "dashboard_movimento_item", "di"))
};

#define TDASHBOARDMOVIMENTOPGTO_PROPRIEDADES(P)                                                        \
    P(int,           Id,                        Campo("id", "id", "dp"), PKPg, PKMy, AutoIncPG)        \
    P(int,           Empresa_id,                Campo("empresa_id", "empresa_id", "dp"), IgnorePg, PKMy) \
    P(int,           Dashboard_movimento_id,    Campo("dashboard_movimento_id", "dashboard_movimento_id", "dp"), FKPg, FKMy) \
    P(orm::NInteger, Sequencia,                 Campo("sequencia", "sequencia", "dp"))                 \
    P(orm::NInteger, Cod_forma_pagamento,       Campo("cod_forma_pagamento", "cod_forma_pagamento", "dp")) \
    P(QString,       Descricao_forma_pagamento, Campo("descricao_forma_pagamento", "descricao_forma_pagamento", "dp"), FormatField(255, 0)) \
    P(orm::NDouble,  Valor_pago,                Campo("valor_pago", "valor_pago", "dp"))               \
    P(orm::NDouble,  Troco,                     Campo("troco", "troco", "dp"))                         \
    P(orm::NDateTime, Data_pagamento,           Campo("data_pagamento", "data_pagamento", "dp"))       \
    P(orm::NBoolean, Cancelado,                 Campo("cancelado", "cancelado", "dp"))                 \
    P(orm::NInteger, Cod_funcionario,           Campo("cod_funcionario", "cod_funcionario", "dp"))     \
    P(QString,       Funcionario,               Campo("funcionario", "funcionario", "dp"), FormatField(255, 0)) \
    P(QString,       Imei,                      Campo("imei", "imei", "dp"), FormatField(255, 0))      \
    P(QString,       Nome_pagador,              Campo("nome_pagador", "nome_pagador", "dp"), FormatField(255, 0)) \
    P(QString,       Nsu,                       Campo("nsu", "nsu", "dp"), FormatField(120, 0))        \
    P(QString,       Bandeira,                  Campo("bandeira", "bandeira", "dp"), FormatField(120, 0)) \
    P(QString,       Tipo_operacao,             Campo("tipo_operacao", "tipo_operacao", "dp"), FormatField(120, 0)) \
    P(QString,       Documento_vinculado,       Campo("documento_vinculado", "documento_vinculado", "dp"), FormatField(255, 0)) \
    P(orm::NBoolean, Tef,                       Campo("tef", "tef", "dp"))                             \
    P(orm::NInteger, Numero_parcela,            Campo("numero_parcela", "numero_parcela", "dp"))       \
    P(orm::NDateTime, Data_vencimento,          Campo("data_vencimento", "data_vencimento", "dp"))     \
    P(QString,       Extras,                    Campo("extras", "extras", "dp"))                       \
    P(QDateTime,     Created_at,                Campo("created_at", "created_at", "dp"))               \
    P(QDateTime,     Updated_at,                Campo("updated_at", "updated_at", "dp"))

// A payment line of an outbox row.
class TDashboardMovimentoPgto : public orm::TqvEntidade {
    QV_ENTIDADE(TDashboardMovimentoPgto, TDASHBOARDMOVIMENTOPGTO_PROPRIEDADES,
                Tabela("dashboard_movimento_pgto", "dashboard_movimento_pgto", "dp"))
};

#define TDASHBOARDMOVIMENTOPAYLOAD_PROPRIEDADES(P)                                                     \
    P(std::unique_ptr<TDashboardMovimento>,         Movimento,  Campo("movimento"), IgnorePg, IgnoreMy) \
    P(orm::ListaEntidades<TDashboardMovimentoItem>, Itens,      Campo("itens"), IgnorePg, IgnoreMy)    \
    P(orm::ListaEntidades<TDashboardMovimentoPgto>, Pagamentos, Campo("pagamentos"), IgnorePg, IgnoreMy)

// One snapshot: header, item lines and payment lines. Its ToJSON (every
// member, internal ones with their empty values) is what the outbox keeps and
// what the sender posts.
class TDashboardMovimentoPayload : public orm::TqvEntidade {
    QV_ENTIDADE(TDashboardMovimentoPayload, TDASHBOARDMOVIMENTOPAYLOAD_PROPRIEDADES)
public:
    TDashboardMovimentoPayload() : Movimento(std::make_unique<TDashboardMovimento>()) {}

    // Nested ({"movimento": ...}) or flat (the header itself, with optional
    // "itens" and "pagamentos"). Throws std::runtime_error
    // "JSON do dashboard invalido" / "Payload do dashboard deve ser um objeto JSON".
    void Parse(const QString& texto);
    // The JSON without the members the outbox fills (keys, queue columns,
    // row times), every character outside 32..127 written as \u.
    QString ToEnvioJSON() const;
};

} // namespace mesalto::nuvem
