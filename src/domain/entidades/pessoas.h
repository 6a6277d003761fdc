/*
 * Maps employees, sellers and devices onto the Pg and My schemas through property lists that
 * QV_ENTIDADE receives in each class. The employee entity spans two tables on Pg: its own, alias
 * f, and the seller table, alias v, reached by a left join. On My the same seller properties are
 * addressed through alias f, with no join declared. TVendedor maps the seller table by itself, so
 * a seller's number, name and inactive state can be handled without loading the employee. Devices
 * stand apart and use a single table with no alias.
 */
#pragma once
// Employees, their seller rows, and devices.

#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// Where Campo has four arguments, the last two are the Pg and My aliases: Codvendedor is
// v.codvendedor on Pg and f.codvendedor on My. CampoJoinPg marks such columns as coming from the
// join. Inativo and Inativo_funcionario both read a column called inativo, one from v and one from
// f; AliasCampo gives the second its own result name, without which the two would clash in one
// row. The My key is Codfuncionario plus Empresa_id, so an employee number is unique only within a
// company there. The rest_ properties are Pg only, while App_ ones vary, so check each line's
// flags.
#define TFUNCIONARIO_PROPRIEDADES(P)                                                                                                                                                     \
    P(int,       Codfuncionario,                                Campo("codfuncionario", "codfuncionario", "f"), PKPg, PKMy)                                                              \
    P(int,       Codvendedor,                                   Campo("codvendedor", "codvendedor", "v", "f"), CampoJoinPg)                                                              \
    P(int,       Usuario_id,                                    Campo("usuario_id", "usuario_id", "v", "f"), IgnorePg, FKMy)                                                             \
    P(QString,   Nome,                                          Campo("nome", "nome", "f"), FormatField(41, 0))                                                                          \
    P(QString,   Usuario,                                       Campo("usuario", "usuario", "f"), FormatField(20, 0))                                                                    \
    P(QString,   Senha,                                         Campo("senha", "senha", "f"), FormatField(200, 0), Secreto)                                                              \
    P(bool,      Administrador,                                 Campo("administrador", "administrador", "f"))                                                                            \
    P(bool,      App_cardapio,                                  Campo("app_cardapio", "app_cardapio", "f"))                                                                              \
    P(int,       App_codmesa,                                   Campo("app_codmesa", "app_codmesa", "f"))                                                                                \
    P(bool,      App_cliente,                                   Campo("app_cliente", "app_cliente", "f"))                                                                                \
    P(bool,      App_consultaproduto,                           Campo("app_consultaproduto", "app_consultaproduto", "f"))                                                                \
    P(bool,      App_solicitacaoproduto,                        Campo("app_solicitacaoproduto", "app_solicitacaoproduto", "f"))                                                          \
    P(bool,      App_coleta,                                    Campo("app_coleta", "app_coleta", "f"))                                                                                  \
    P(bool,      App_rep,                                       Campo("app_rep", "app_rep", "f"))                                                                                        \
    P(bool,      App_conferenciaentrada,                        Campo("app_conferenciaentrada", "app_conferenciaentrada", "f"))                                                          \
    P(bool,      App_pedido,                                    Campo("app_pedido", "app_pedido", "f"))                                                                                  \
    P(bool,      App_pdv,                                       Campo("app_pdv", "app_pdv", "f"))                                                                                        \
    P(bool,      App_ficha,                                     Campo("app_ficha", "app_ficha", "f"))                                                                                    \
    P(bool,      App_mesa,                                      Campo("app_mesa", "app_mesa", "f"))                                                                                      \
    P(bool,      App_entrega,                                   Campo("app_entrega", "app_entrega", "f"))                                                                                \
    P(bool,      App_balcao,                                    Campo("app_balcao", "app_balcao", "f"))                                                                                  \
    P(bool,      App_ingresso,                                  Campo("app_ingresso", "app_ingresso", "f"))                                                                              \
    P(bool,      App_ativo,                                     Campo("app_ativo", "app_ativo", "f"))                                                                                    \
    P(bool,      App_Exibir_Fp_Restrita,                        Campo("app_exibir_fp_restrita", "app_exibir_fp_restrita", "f"))                                                          \
    P(bool,      Ultilizarmultiplosprecostabelapreco,           Campo("ultilizarmultiplosprecostabelapreco", "ultilizarmultiplosprecostabelapreco", "v", "f"), CampoJoinPg)              \
    P(double,    Valormaxdesconto,                              Campo("valormaxdesconto", "valormaxdesconto", "v", "f"), FormatField(10, 2), CampoJoinPg)                                \
    P(QDateTime, Updated_at,                                    Campo("updated_at", "updated_at", "f"))                                                                                  \
    P(QDateTime, Created_at,                                    Campo("created_at", "created_at", "f"))                                                                                  \
    P(int,       Empresa_id,                                    Campo("empresa_id", "empresa_id", "f"), IgnorePg, PKMy)                                                                  \
    P(int,       CodCidade,                                     Campo("codcidade", "codcidade", "f"), IgnoreMy, FKPg)                                                                    \
    P(bool,      Inativo,                                       Campo("inativo", "inativo", "v"), IgnoreMy, CampoJoinPg)                                                                 \
    P(bool,      Inativo_funcionario,                           Campo("inativo", "inativo", "f"), AliasCampo("inativo_funcionario"), IgnoreMy, CampoJoinPg)                              \
    P(bool,      App_Receber,                                   Campo("app_receber", "app_receber", "f"))                                                                                \
    P(bool,      App_AlterarQuantidadeProduto,                  Campo("app_alterarquantidadeproduto", "app_alterarquantidadeproduto", "f"), IgnoreMy)                                    \
    P(bool,      rest_rel_fechamento_listamesa,                 Campo("rest_rel_fechamento_listamesa", "rest_rel_fechamento_listamesa", "f"), IgnoreMy)                                  \
    P(bool,      rest_rel_fechamento_listaentrega,              Campo("rest_rel_fechamento_listaentrega", "rest_rel_fechamento_listaentrega", "f"), IgnoreMy)                            \
    P(bool,      rest_rel_fechamento_totalizadores,             Campo("rest_rel_fechamento_totalizadores", "rest_rel_fechamento_totalizadores", "f"), IgnoreMy)                          \
    P(bool,      rest_rel_fechamento_totalizadoresporpagamento, Campo("rest_rel_fechamento_totalizadoresporpagamento", "rest_rel_fechamento_totalizadoresporpagamento", "f"), IgnoreMy)  \
    P(bool,      rest_rel_fechamento_pagamentoportipo,          Campo("rest_rel_fechamento_pagamentoportipo", "rest_rel_fechamento_pagamentoportipo", "f"), IgnoreMy)                    \
    P(bool,      rest_rel_fechamento_movimentocaixa,            Campo("rest_rel_fechamento_movimentocaixa", "rest_rel_fechamento_movimentocaixa", "f"), IgnoreMy)                        \
    P(bool,      rest_rel_fechamento_comissao,                  Campo("rest_rel_fechamento_comissao", "rest_rel_fechamento_comissao", "f"), IgnoreMy)                                    \
    P(bool,      rest_rel_fechamento_vendaporvendedor,          Campo("rest_rel_fechamento_vendaporvendedor", "rest_rel_fechamento_vendaporvendedor", "f"), IgnoreMy)                    \
    P(bool,      rest_rel_fechamento_produtos,                  Campo("rest_rel_fechamento_produtos", "rest_rel_fechamento_produtos", "f"), IgnoreMy)                                    \
    P(bool,      rest_rel_fechamento_cancelamentos,             Campo("rest_rel_fechamento_cancelamentos", "rest_rel_fechamento_cancelamentos", "f"), IgnoreMy)                          \
    P(bool,      rest_rel_fechamento_produtocancelado,          Campo("rest_rel_fechamento_produtocancelado", "rest_rel_fechamento_produtocancelado", "f"), IgnoreMy)                    \
    P(bool,      rest_rel_fechamento_pagamentodetalhado,        Campo("rest_rel_fechamento_pagamentodetalhado", "rest_rel_fechamento_pagamentodetalhado", "f"), IgnoreMy)                \
    P(bool,      Restaurantepermitircancelarmesasemseradm,      Campo("restaurantepermitircancelarmesasemseradm", "restaurantepermitircancelarmesasemseradm", "f"), IgnoreMy)            \
    P(bool,      rest_cancelamentoproduto,                      Campo("rest_cancelamentoproduto", "rest_cancelamentoproduto", "f"), IgnoreMy)                                            \
    P(bool,      rest_cancelamentomesa,                         Campo("rest_cancelamentomesa", "rest_cancelamentomesa", "f"), IgnoreMy)                                                  \
    P(bool,      rest_cancelamentoentrega,                      Campo("rest_cancelamentoentrega", "rest_cancelamentoentrega", "f"), IgnoreMy)                                            \
    P(bool,      rest_rel_fechamento,                           Campo("rest_rel_fechamento", "rest_rel_fechamento", "f"), IgnoreMy)                                                      \
    P(bool,      rest_rel_entrega,                              Campo("rest_rel_entrega", "rest_rel_entrega", "f"), IgnoreMy)                                                            \
    P(bool,      rest_rel_curvaabc,                             Campo("rest_rel_curvaabc", "rest_rel_curvaabc", "f"), IgnoreMy)                                                          \
    P(bool,      rest_rel_mensalista,                           Campo("rest_rel_mensalista", "rest_rel_mensalista", "f"), IgnoreMy)                                                      \
    P(bool,      rest_rel_produtos,                             Campo("rest_rel_produtos", "rest_rel_produtos", "f"), IgnoreMy)                                                          \
    P(bool,      rest_rel_ajusteformapagamento,                 Campo("rest_rel_ajusteformapagamento", "rest_rel_ajusteformapagamento", "f"), IgnoreMy)                                  \
    P(int,       rest_rel_fechamento_horas_maximo_intervalo,    Campo("rest_rel_fechamento_horas_maximo_intervalo", "rest_rel_fechamento_horas_maximo_intervalo", "f"), IgnoreMy)        \
    P(bool,      rest_permitir_zerarcomissao,                   Campo("rest_permitir_zerarcomissao", "rest_permitir_zerarcomissao", "f"), IgnoreMy)                                      \
    P(bool,      rest_rel_fechamento_comissaozerada,            Campo("rest_rel_fechamento_comissaozerada", "rest_rel_fechamento_comissaozerada", "f"), IgnoreMy)                        \
    P(bool,      rest_rel_fechamento_descontoacrescimo,         Campo("rest_rel_fechamento_descontoacrescimo", "rest_rel_fechamento_descontoacrescimo", "f"), IgnoreMy)                  \
    P(bool,      App_ValidaFicha_Ingresso,                      Campo("app_validaficha_ingresso", "app_validaficha_ingresso", "f"))                                                      \
    P(bool,      App_Producao,                                  Campo("app_producao", "app_producao", "f"), IgnoreMy)                                                                    \
    P(bool,      App_pagamentoavulso,                           Campo("app_pagamentoavulso", "app_pagamentoavulso", "f"))                                                                \
    P(bool,      App_Alterar_Produto_Bloqueado,                 Campo("app_alterar_produto_bloqueado", "app_alterar_produto_bloqueado", "f"), IgnoreMy)                                  \
    P(double,    Saldo_dc,                                      Campo("saldo_dc", "saldo_dc", "v", "f"), CampoJoinPg)                                                                    \
    P(bool,      Entregador,                                    Campo("entregador", "entregador", "f"), IgnoreMy)                                                                        \
    P(bool,      App_alterar_foto_produto,                      Campo("app_alterar_foto_produto", "app_alterar_foto_produto", "f"), IgnoreMy)                                            \
    P(bool,      Respvisor,                                     Campo("respvisor", "respvisor", "f"), IgnoreMy)                                                                          \
    P(bool,      App_armazenagem,                               Campo("app_armazenagem", "app_armazenagem", "f"), IgnoreMy)                                                              \
    P(bool,      App_presente,                                  Campo("app_presente", "app_presente", "f"), IgnoreMy)

// An employee with its seller row. Senha holds a salted hash (see
// plataforma/seguranca/senha.h), never written to JSON.
class TFuncionario : public orm::TqvEntidade {
    // The left join keeps employees that have no seller row. For employee 7 with no match in
    // vendedor, the row still comes back, with codvendedor, valormaxdesconto, saldo_dc and the
    // other v columns null. A where condition such as v.inativo = false would drop that employee,
    // because null does not satisfy it; filter on f.inativo to test the employee itself. Two
    // seller rows with the same codfuncionario would return the employee twice. No
    // RelacionamentoMy is given, which is why the seller properties in the list name f as their My
    // alias.
    QV_ENTIDADE(TFuncionario, TFUNCIONARIO_PROPRIEDADES, Tabela("funcionario", "funcionario_apps", "f"), RelacionamentoPg(" left join vendedor v on v.codfuncionario = f.codfuncionario "))
};

// Campo has a single name here and no property carries a My flag, unlike the employee list.
// Codfuncionario is the column the employee join matches on, so changing it moves the seller row
// to another employee. Nome is a column of its own next to the employee's Nome, with the same
// declared length of 41; a rename that should show in both places has to write both. Inativo is
// the same column that TFuncionario exposes as Inativo. The discount limit, the balance and the
// price-table option of a seller are not in this list and are reached through TFuncionario.
#define TVENDEDOR_PROPRIEDADES(P)                                  \
    P(int,     Codvendedor,    Campo("codvendedor"), PKPg)         \
    P(QString, Nome,           Campo("nome"), FormatField(41, 0))  \
    P(int,     Codfuncionario, Campo("codfuncionario"), FKPg)      \
    P(bool,    Inativo,        Campo("inativo"))

// The seller row of an employee.
class TVendedor : public orm::TqvEntidade {
    // Uses the alias v, the same one the employee join gives this table, so a condition written
    // against v reads alike in both entities. The key is the seller number and not the employee
    // number: to find the seller of an employee, filter by Codfuncionario.
    QV_ENTIDADE(TVendedor, TVENDEDOR_PROPRIEDADES, Tabela("vendedor", "", "v"))
};

// The Pg key is Coddispositivos alone. On My, ID, Coddispositivos and Empresa_Id are all marked as
// key, and only ID is auto-incremented, so the other two must be set before an insert.
// Codmovimentoacumulado is abertura_id on My, the same pairing the sales order uses.
// ImeiTerminalRecebimento carries both IgnorePg and IgnoreMy: it belongs to neither table, so code
// that needs it has to fill it in separately. The Autoatendimento properties exist on both sides,
// whereas AppCardapiodigitalModalidade and the receiving-terminal settings are not mapped on My.
// The columns have no alias because no join is declared.
#define TDISPOSITIVOS_PROPRIEDADES(P)                                                                                                                      \
    P(int,       ID,                             Campo("id", "id"), IgnorePg, PKMy, AutoIncMy)                                                             \
    P(int,       Coddispositivos,                Campo("coddispositivos", "coddispositivos"), PKPg, PKMy)                                                  \
    P(QString,   Imei,                           Campo("imei", "imei"), FormatField(200, 0))                                                               \
    P(bool,      Ativo,                          Campo("ativo", "ativo"))                                                                                  \
    P(int,       Codmovimentoacumulado,          Campo("codmovimentoacumulado", "abertura_id"), FKPg, FKMy)                                                \
    P(bool,      Controlacaixa,                  Campo("controlacaixa", "controlacaixa"))                                                                  \
    P(QString,   Ns,                             Campo("ns", "ns"), FormatField(100, 0))                                                                   \
    P(QDateTime, Created_at,                     Campo("created_at", "created_at"))                                                                        \
    P(QDateTime, Updated_at,                     Campo("updated_at", "updated_at"))                                                                        \
    P(int,       Empresa_Id,                     Campo("empresa_id", "empresa_id"), IgnorePg, PKMy)                                                        \
    P(QString,   ModalidadeApp,                  Campo("modalidadeapp", "modalidadeapp"))                                                                  \
    P(int,       CodCaixa,                       Campo("codcaixa", "codcaixa"), IgnoreMy, FKPg)                                                            \
    P(bool,      Online,                         Campo("online", "online"), IgnoreMy)                                                                      \
    P(bool,      UsaTerminalRecebimento,         Campo("usaterminalrecebimento", "usaterminalrecebimento"), IgnoreMy)                                      \
    P(bool,      ImprimirNoTerminalRecebimento,  Campo("imprimirnoterminalrecebimento", "imprimirnoterminalrecebimento"), IgnoreMy)                        \
    P(int,       CodDispositivoTr,               Campo("coddispositivotr", "coddispositivotr"), IgnoreMy, FKPg)                                            \
    P(bool,      Wsv2,                           Campo("wsv2", "wsv2"), IgnoreMy)                                                                          \
    P(QString,   ImeiTerminalRecebimento,        Campo("imei_terminal_recebimento", "imei_terminal_recebimento"), IgnorePg, IgnoreMy)                      \
    P(QString,   AutoatendimentoModalidade,      Campo("autoatendimento_modalidade", "autoatendimento_modalidade"), FormatField(20, 0))                    \
    P(QString,   AutoatendimentoDestino,         Campo("autoatendimento_destino", "autoatendimento_destino"), FormatField(20, 0))                          \
    P(bool,      AutoatendimentoPerguntaConsumo, Campo("autoatendimento_pergunta_consumo", "autoatendimento_pergunta_consumo"))                            \
    P(bool,      AutoatendimentoPedeCpf,         Campo("autoatendimento_pede_cpf", "autoatendimento_pede_cpf"))                                            \
    P(QString,   AppCardapiodigitalModalidade,   Campo("app_cardapiodigital_modalidade", "app_cardapiodigital_modalidade"), IgnoreMy, FormatField(30, 0))

// A device: ordering or self-service terminal, or a receiving (card) terminal.
class TDispositivos : public orm::TqvEntidade {
    // The table has the same name on both sides, so only the flags in the list tell the two
    // layouts apart. With no join, unqualified column names are unambiguous. Adding a join would
    // require an alias here and in each Campo, since names such as created_at, updated_at and
    // empresa_id also occur in other tables and the database would reject them as ambiguous.
    QV_ENTIDADE(TDispositivos, TDISPOSITIVOS_PROPRIEDADES, Tabela("dispositivos", "dispositivos", ""))
};

} // namespace mesalto::domain
