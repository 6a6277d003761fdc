#pragma once
// Records of a join of tables, kept so that the join can be undone: one
// juncao_mesa row per absorbed table, its moved rows and its moved payments.

#include "orm/entidade.h"

#include <QDateTime>
#include <QString>

namespace mesalto::mesa {

#define TJUNCAOMESA_PROPRIEDADES(P)                                                                  \
    P(int,            Id,                     Campo("id", "", "jm"), PKPg, AutoIncPG)                \
    P(int,            Codmesa_destino,        Campo("codmesa_destino", "", "jm"))                    \
    P(int,            Codpedido_destino,      Campo("codpedido_destino", "", "jm"))                  \
    P(int,            Codmesa_origem,         Campo("codmesa_origem", "", "jm"))                     \
    P(int,            Codpedido_origem,       Campo("codpedido_origem", "", "jm"))                   \
    P(int,            Numpessoas_origem,      Campo("numpessoas_origem", "", "jm"))                  \
    P(QString,        Situacao_origem,        Campo("situacao_origem", "", "jm"), FormatField(100, 0))        \
    P(QString,        Nomecliente_origem,     Campo("nomecliente_origem", "", "jm"), FormatField(100, 0))     \
    P(QString,        Telefonecliente_origem, Campo("telefonecliente_origem", "", "jm"), FormatField(100, 0)) \
    P(QString,        Nomecliente2_origem,    Campo("nomecliente2_origem", "", "jm"), FormatField(100, 0))    \
    P(bool,           Fecharmesa_origem,      Campo("fecharmesa_origem", "", "jm"))                  \
    P(orm::NDateTime, Dataultimoitem_origem,  Campo("dataultimoitem_origem", "", "jm"))              \
    P(bool,           Completa,               Campo("completa", "", "jm"))                           \
    P(bool,           Desfeita,               Campo("desfeita", "", "jm"))                           \
    P(orm::NDateTime, Datahora_desfeita,      Campo("datahora_desfeita", "", "jm"))                  \
    P(orm::NDateTime, Created_at,             Campo("created_at", "", "jm"))

// One absorbed table of a join. Completa is set only once every part of the
// record was written; only complete records that were not undone can be undone.
class TJuncaoMesa : public orm::TqvEntidade {
    QV_ENTIDADE(TJuncaoMesa, TJUNCAOMESA_PROPRIEDADES, Tabela("juncao_mesa", "", "jm"))
};

#define TJUNCAOMESAITEM_PROPRIEDADES(P)                                   \
    P(int, Id,                Campo("id", "", "ji"), PKPg, AutoIncPG)     \
    P(int, Juncao_mesa_id,    Campo("juncao_mesa_id", "", "ji"))          \
    P(int, Sequencia_origem,  Campo("sequencia_origem", "", "ji"))        \
    P(int, Sequencia_destino, Campo("sequencia_destino", "", "ji"))

// A row of the absorbed order and its copy in the principal's order.
class TJuncaoMesaItem : public orm::TqvEntidade {
    QV_ENTIDADE(TJuncaoMesaItem, TJUNCAOMESAITEM_PROPRIEDADES, Tabela("juncao_mesa_item", "", "ji"))
};

#define TJUNCAOMESAPAGAMENTO_PROPRIEDADES(P)                                \
    P(int, Id,                  Campo("id", "", "jp"), PKPg, AutoIncPG)     \
    P(int, Juncao_mesa_id,      Campo("juncao_mesa_id", "", "jp"))          \
    P(int, Codpagamentoparcial, Campo("codpagamentoparcial", "", "jp"))

// A partial payment moved to the principal's order by a join.
class TJuncaoMesaPagamento : public orm::TqvEntidade {
    QV_ENTIDADE(TJuncaoMesaPagamento, TJUNCAOMESAPAGAMENTO_PROPRIEDADES, Tabela("juncao_mesa_pagamento", "", "jp"))
};

} // namespace mesalto::mesa
