/*
 * Maps marketplace and ticket tables to entity classes by handing a property list to QV_ENTIDADE
 * by name. A list row gives a C++ type, a member name, column names and flags, so a column is
 * added in the list and not in the class body. Log rows can point to a store and an order, while
 * order and customer rows both hold a store code beside an IdExterno. The delivery classes fill
 * their start values in constructors; the ticket class declares none and reads one field through a
 * join.
 */
#pragma once
// Marketplace log and link rows, and ticket validations.

#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// P is a macro parameter called once per row, so the list declares nothing until another macro
// expands it. Every row but the last ends in a backslash. Keep // comments out of the rows: lines
// are spliced first, so such a comment would swallow all the rows after it. The store and order
// codes are orm::NInteger here but plain int in the order's own list.
#define TINTEGRACAODELIVERYLOG_PROPRIEDADES(P)                                                                    \
    P(int,           CodIntegracaoDeliveryLog,    Campo("codintegracaodeliverylog", "", "idl"), PKPg, AutoIncPG)  \
    P(orm::NInteger, CodIntegracaoDeliveryLoja,   Campo("codintegracaodeliveryloja", "", "idl"), FKPg)            \
    P(orm::NInteger, CodIntegracaoDeliveryPedido, Campo("codintegracaodeliverypedido", "", "idl"), FKPg)          \
    P(QString,       Plataforma,                  Campo("plataforma", "", "idl"), FormatField(30, 0))             \
    P(QString,       Evento,                      Campo("evento", "", "idl"), FormatField(50, 0))                 \
    P(QString,       Resultado,                   Campo("resultado", "", "idl"), FormatField(30, 0))              \
    P(QString,       Mensagem,                    Campo("mensagem", "", "idl"), FormatField(250, 0))              \
    P(QString,       Detalhe,                     Campo("detalhe", "", "idl"))                                    \
    P(QDateTime,     CriadoEm,                    Campo("criado_em", "", "idl"))

// A marketplace log row; CriadoEm starts at the current time.
class TIntegracaoDeliveryLog : public orm::TqvEntidade {
    // The alias idl in Tabela is the one each Campo of the list uses, so change them together.
    QV_ENTIDADE(TIntegracaoDeliveryLog, TINTEGRACAODELIVERYLOG_PROPRIEDADES, Tabela("integracaodeliverylog", "", "idl"))

public:
    // An entry built at 10:00 and stored at 10:05 carries 10:00, unless the caller sets CriadoEm
    // again before saving.
    TIntegracaoDeliveryLog();
};

// The two JSON texts and ErroValidacao have no FormatField, unlike the short texts around them, so
// no width is declared for them. AckEnviado and AckEnviadoEm are separate columns that nothing in
// this class keeps in step; code that changes one has to see to the other.
#define TINTEGRACAODELIVERYPEDIDO_PROPRIEDADES(P)                                                                     \
    P(int,            CodIntegracaoDeliveryPedido, Campo("codintegracaodeliverypedido", "", "idp"), PKPg, AutoIncPG)  \
    P(int,            CodIntegracaoDeliveryLoja,   Campo("codintegracaodeliveryloja", "", "idp"), FKPg)               \
    P(QString,        Plataforma,                  Campo("plataforma", "", "idp"), FormatField(30, 0))                \
    P(QString,        IdExterno,                   Campo("id_externo", "", "idp"), FormatField(120, 0))               \
    P(QString,        NumeroPedido,                Campo("numero_pedido", "", "idp"), FormatField(60, 0))             \
    P(QString,        Origem,                      Campo("origem", "", "idp"), FormatField(30, 0))                    \
    P(QString,        StatusExterno,               Campo("status_externo", "", "idp"), FormatField(60, 0))            \
    P(QString,        StatusV2,                    Campo("status_v2", "", "idp"), FormatField(30, 0))                 \
    P(QString,        Cliente,                     Campo("cliente", "", "idp"), FormatField(150, 0))                  \
    P(QString,        Telefone,                    Campo("telefone", "", "idp"), FormatField(40, 0))                  \
    P(double,         ValorTotal,                  Campo("valor_total", "", "idp"), FormatField(15, 2))               \
    P(QString,        Pagamento,                   Campo("pagamento", "", "idp"), FormatField(120, 0))                \
    P(QString,        JsonEvento,                  Campo("json_evento", "", "idp"))                                   \
    P(QString,        JsonPedido,                  Campo("json_pedido", "", "idp"))                                   \
    P(QString,        ErroValidacao,               Campo("erro_validacao", "", "idp"))                                \
    P(orm::NInteger,  CodEntrega,                  Campo("codentrega", "", "idp"))                                    \
    P(bool,           AckEnviado,                  Campo("ack_enviado", "", "idp"))                                   \
    P(orm::NDateTime, AckEnviadoEm,                Campo("ack_enviado_em", "", "idp"))                                \
    P(bool,           AceitePendente,              Campo("aceite_pendente", "", "idp"))                               \
    P(QDateTime,      RecebidoEm,                  Campo("recebido_em", "", "idp"))                                   \
    P(orm::NDateTime, AtualizadoEm,                Campo("atualizado_em", "", "idp"))                                 \
    P(orm::NDateTime, ImportadoEm,                 Campo("importado_em", "", "idp"))                                  \
    P(orm::NDateTime, FinalizadoEm,                Campo("finalizado_em", "", "idp"))                                 \
    P(QString,        Canal,                       Campo("canal", "", "idp"), FormatField(30, 0), VazioNull)

// A marketplace order link; StatusV2 starts as "NOVO", RecebidoEm now.
class TIntegracaoDeliveryPedido : public orm::TqvEntidade {
    QV_ENTIDADE(TIntegracaoDeliveryPedido, TINTEGRACAODELIVERYPEDIDO_PROPRIEDADES, Tabela("integracaodeliverypedido", "", "idp"))

public:
    // Sets just StatusV2 and RecebidoEm. The other fields, such as AckEnviado and AceitePendente,
    // start with whatever QV_ENTIDADE gives them.
    TIntegracaoDeliveryPedido();
};

// Ties a store and its IdExterno to a local CodCliente. That code is a plain int, so it has no
// empty state apart from its numbers, whereas UpdatedAt uses orm::NDateTime.
#define TINTEGRACAODELIVERYCLIENTE_PROPRIEDADES(P)                                                                      \
    P(int,            CodIntegracaoDeliveryCliente, Campo("codintegracaodeliverycliente", "", "idc"), PKPg, AutoIncPG)  \
    P(int,            CodIntegracaoDeliveryLoja,    Campo("codintegracaodeliveryloja", "", "idc"), FKPg)                \
    P(QString,        IdExterno,                    Campo("id_externo", "", "idc"), FormatField(120, 0))                \
    P(QString,        Telefone,                     Campo("telefone", "", "idc"), FormatField(40, 0))                   \
    P(QString,        Documento,                    Campo("documento", "", "idc"), FormatField(30, 0))                  \
    P(QString,        Nome,                         Campo("nome", "", "idc"), FormatField(150, 0))                      \
    P(int,            CodCliente,                   Campo("codcliente", "", "idc"), FKPg)                               \
    P(QDateTime,      CreatedAt,                    Campo("created_at", "", "idc"))                                     \
    P(orm::NDateTime, UpdatedAt,                    Campo("updated_at", "", "idc"))

// A marketplace customer link; CreatedAt starts at the current time.
class TIntegracaoDeliveryCliente : public orm::TqvEntidade {
    QV_ENTIDADE(TIntegracaoDeliveryCliente, TINTEGRACAODELIVERYCLIENTE_PROPRIEDADES, Tabela("integracaodeliverycliente", "", "idc"))

public:
    // Leaves UpdatedAt alone, so a new link has a creation time but no update time set here.
    TIntegracaoDeliveryCliente();
};

// Empresa_id belongs to the key on the My side and is flagged IgnorePg. Code 5 of company 1 and
// code 5 of company 2 are therefore different rows there, while the Pg key is the code alone.
// NomeFuncionario comes from alias f, and AliasCampo gives its plain column name nome a distinct
// one in the result.
#define TTICKETVALIDACAO_PROPRIEDADES(P)                                                                                        \
    P(int,       Codticketvalidacao,      Campo("codticketvalidacao", "id", "t"), PKPg, PKMy, AutoIncMy)                        \
    P(int,       Empresa_id,              Campo("empresa_id", "empresa_id", "t"), IgnorePg, PKMy)                               \
    P(int,       Digito,                  Campo("digito", "digito"))                                                            \
    P(int,       Sequenciaprodutoentrega, Campo("sequenciaprodutoentrega", "sequenciaprodutoentrega", "t"), FKPg)               \
    P(int,       Codusuario,              Campo("codusuario", "codusuario", "t"), FKPg)                                         \
    P(QString,   Imei,                    Campo("imei", "imei", "t"), FormatField(200, 0))                                      \
    P(QDateTime, Datahora,                Campo("datahora", "datahora", "t"))                                                   \
    P(QString,   NomeFuncionario,         Campo("nome", "nome", "f"), CampoJoinPg, CampoJoinMy, AliasCampo("nomefuncionario"))

// A validation of an event ticket by the ordering app (read with its employee).
class TTicketValidacao : public orm::TqvEntidade {
    // The joins treat an unknown user differently. The Pg inner join leaves out a validation whose
    // codusuario has no funcionario row; the My left join keeps it, without a name. The My join
    // also compares empresa_id, because employee 7 of two companies would otherwise match the same
    // ticket twice.
    QV_ENTIDADE(TTicketValidacao, TTICKETVALIDACAO_PROPRIEDADES, Tabela("ticketvalidacao", "ticketvalidacao", "t"), RelacionamentoPg(" inner join funcionario f on f.codfuncionario = t.codusuario "), RelacionamentoMy(" left join funcionario_apps f on f.codfuncionario = t.codusuario  and f.empresa_id = t.empresa_id "))
};

} // namespace mesalto::domain
