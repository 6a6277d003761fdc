/*
 * Models table service as a chain of owned objects: an operation result holds a table, the table
 * holds its open order, and the order holds its items and payments. Destroying the outer object
 * therefore frees what is still inside it, and a caller that wants to keep the table or order has
 * to move it out first. Payment shares and transfer print jobs stand apart and refer to orders by
 * code. Joined columns bring in customer, sale and waiter data for reading, while the nested
 * objects are flagged out of the SQL and have to be filled by code.
 */
#pragma once
// Table-service records: tables, orders, item payment shares, transfer print
// jobs, and the result of a table operation.

#include "domain/entidades/entrega.h"
#include "domain/entidades/produto_pedido.h"
#include "orm/entidade.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <memory>

namespace mesalto::domain {

// Codpedido, Codproduto and Sequencia together point to the order item, and Codpagamentoparcial to
// the payment, so one item can have several rows. For example, an item of 30.00 split evenly among
// three payments gives three rows with a Valortotal of 10.00 each.
#define TPAGAMENTOPRODUTOPEDIDO_PROPRIEDADES(P)                                      \
    P(int,     Codpagamentoprodutopedido, Campo("codpagamentoprodutopedido"), PKPg)  \
    P(int,     Codproduto,                Campo("codproduto"), FKPg)                 \
    P(int,     Codpedido,                 Campo("codpedido"), FKPg)                  \
    P(int,     Sequencia,                 Campo("sequencia"), FKPg)                  \
    P(int,     Codpagamentoparcial,       Campo("codpagamentoparcial"), FKPg)        \
    P(bool,    Pago,                      Campo("pago"))                             \
    P(bool,    Divisao,                   Campo("divisao"))                          \
    P(double,  Quantidade,                Campo("quantidade"))                       \
    P(double,  Valortotal,                Campo("valortotal"))                       \
    P(QString, Nomepagador,               Campo("nomepagador"), FormatField(15, 0))

// A share of one order item paid by one partial payment.
class TPagamentoProdutoPedido : public orm::TqvEntidade {
    QV_ENTIDADE(TPagamentoProdutoPedido, TPAGAMENTOPRODUTOPEDIDO_PROPRIEDADES, Tabela("pagamentoprodutopedido", "", "p"))
};

// Mesaorigem and Mesadestino are flagged FKPg although they hold names, so a lookup has to compare
// them with TMesa::Nome and not with Codmesa. Their width here is 20, against 10 for that name.
#define TTRANSFMESAIMPRESSAO_PROPRIEDADES(P)                                 \
    P(int,     Codtransf,   Campo("codtransf"), PKPg)                        \
    P(QString, Mesaorigem,  Campo("mesaorigem"), FKPg, FormatField(20, 0))   \
    P(QString, Mesadestino, Campo("mesadestino"), FKPg, FormatField(20, 0))  \
    P(int,     Impressao,   Campo("impressao"))                              \
    P(int,     Codpedido,   Campo("codpedido"))

// A table-transfer print job: 0 pending, 1 printed. The table columns hold
// table names, not codes.
class TTransfMesaImpressao : public orm::TqvEntidade {
    // The alias is empty because the list gives its columns none and no join is declared.
    QV_ENTIDADE(TTransfMesaImpressao, TTRANSFMESAIMPRESSAO_PROPRIEDADES, Tabela("transfmesaimpressao", "", ""))
};

// The alias tells where a value lives: p is the order itself, c the customer and v the sale.
// CnpjCpf and TelefoneCliente are the order's own columns, while Telefone and Email come from the
// customer row. Take care with near twins: Valortotalproduto and ValortotalProd are two different
// columns, as are Acrescimo and Acrescimopedido. Produtos and Pagamentos carry both ignore flags
// because they are lists of objects, not columns.
#define TPEDIDO_PROPRIEDADES(P)                                                                                                                 \
    P(int,                                    CodPedido,                Campo("codpedido", "", "p"), PKPg)                                      \
    P(double,                                 Acrescimo,                Campo("acrescimo", "", "p"))                                            \
    P(double,                                 Acrescimopedido,          Campo("acrescimopedido", "", "p"))                                      \
    P(bool,                                   Cancelado,                Campo("cancelado", "", "p"))                                            \
    P(int,                                    Codmesa,                  Campo("codmesa", "", "p"), FKPg)                                        \
    P(int,                                    Codvendedor,              Campo("codvendedor", "", "p"), FKPg)                                    \
    P(QDate,                                  Dataemisao,               Campo("dataemisao", "", "p"))                                           \
    P(QDateTime,                              Datahoraabertura,         Campo("datahoraabertura", "", "p"))                                     \
    P(QDateTime,                              Datahorafechamento,       Campo("datahorafechamento", "", "p"))                                   \
    P(QDate,                                  Datasaida,                Campo("datasaida", "", "p"))                                            \
    P(double,                                 Descontopedido,           Campo("descontopedido", "", "p"))                                       \
    P(bool,                                   Exportado,                Campo("exportado", "", "p"))                                            \
    P(bool,                                   Fechado,                  Campo("fechado", "", "p"))                                              \
    P(QString,                                Horasaida,                Campo("horasaida", "", "p"), FormatField(5, 0))                         \
    P(QString,                                Localizacao,              Campo("localizacao", "", "p"), FormatField(10, 0))                      \
    P(int,                                    Numpessoas,               Campo("numpessoas", "", "p"))                                           \
    P(double,                                 Troco,                    Campo("troco", "", "p"))                                                \
    P(double,                                 Valortotalcomissao,       Campo("valortotalcomissao", "", "p"))                                   \
    P(double,                                 Valortotalnf,             Campo("valortotalnf", "", "p"))                                         \
    P(double,                                 Valortotalproduto,        Campo("valortotalproduto", "", "p"))                                    \
    P(double,                                 ValortotalProd,           Campo("valortotalprod", "", "p"))                                       \
    P(bool,                                   Zerarcomissao,            Campo("zerarcomissao", "", "p"))                                        \
    P(double,                                 ValorTotalGeral,          Campo("valortotalgeral", "", "p"))                                      \
    P(orm::ListaEntidades<TProdutoPedido>,    Produtos,                 Campo("produtos"), IgnorePg, IgnoreMy)                                  \
    P(orm::ListaEntidades<TPagamentoParcial>, Pagamentos,               Campo("pagamentos"), IgnorePg, IgnoreMy)                                \
    P(QString,                                Situacao,                 Campo("situacao", "", "p"), FormatField(100, 0))                        \
    P(QString,                                MotivoCancelamentoPedido, Campo("motivocancelamentopedido", "", "p"), FormatField(255, 0))        \
    P(QString,                                NomeMesaCliente,          Campo("nomemesacliente", "", "p"), FormatField(100, 0))                 \
    P(int,                                    CodCliente,               Campo("codcliente", "", "p"), FKPg)                                     \
    P(int,                                    CodVenda,                 Campo("codvenda", "", "p"), FKPg)                                       \
    P(QString,                                CnpjCpf,                  Campo("cnpjcpf", "", "p"), FormatField(18, 0))                          \
    P(QString,                                RazaoSocialNome,          Campo("razaosocialnome", "", "c"), CampoJoinPg)                         \
    P(int,                                    NumeroNf,                 Campo("numeronf", "", "v"), CampoJoinPg)                                \
    P(QString,                                Dfe_Status,               Campo("dfe_status", "", "v"), CampoJoinPg)                              \
    P(QString,                                Telefone,                 Campo("telefone", "", "c"), CampoJoinPg)                                \
    P(QString,                                Email,                    Campo("email", "", "c"), CampoJoinPg)                                   \
    P(int,                                    CodCupomDesconto,         Campo("codcupomdesconto", "", "p"), FKPg, IgnoreMy)                     \
    P(double,                                 ValorCupomDesconto,       Campo("valorcupomdesconto", "", "p"), IgnoreMy)                         \
    P(QString,                                TelefoneCliente,          Campo("telefonecliente", "", "p"), IgnoreMy)                            \
    P(int,                                    QtdRodizio,               Campo("qtdrodizio", "", "p"), IgnoreMy)                                 \
    P(QString,                                NomeCliente2,             Campo("nomecliente2", "", "p"), FormatField(100, 0))                    \
    P(QString,                                MotivoComissaoZerada,     Campo("motivocomissaozerada", "", "p"), FormatField(255, 0), IgnoreMy)

// An order of a table. Produtos and Pagamentos hold what the table controller
// loaded (valid items, payments not cancelled) and are owned by the order.
class TPedido : public orm::TqvEntidade {
    // Left joins keep an order that has no customer or no sale yet; inner joins would make it
    // vanish from the results. The aliases c and v have to match those in the property list.
    QV_ENTIDADE(TPedido, TPEDIDO_PROPRIEDADES, Tabela("pedido", "", "p"), RelacionamentoPg(" left join cliente c on c.codcliente = p.codcliente  left join venda v on v.codvenda = p.codvenda"))
};

// Numpessoas, ValorTotalGeral and QtdRodizio are read from the open order, so they change by
// saving the order and not the table. Garcom is the column nome of v, renamed by AliasCampo
// because the table has a nome of its own. ProducaoPendente is looked up by table code, TotalPago
// by order code.
#define TMESA_PROPRIEDADES(P)                                                                                                     \
    P(int,                      Codmesa,          Campo("codmesa", "", "m"), PKPg)                                                \
    P(QString,                  Nome,             Campo("nome", "", "m"), FormatField(10, 0))                                     \
    P(QString,                  Status,           Campo("status", "", "m"), FormatField(20, 0))                                   \
    P(QString,                  Nomecliente,      Campo("nomecliente", "", "m"), FormatField(100, 0))                             \
    P(bool,                     Fecharmesa,       Campo("fecharmesa", "", "m"))                                                   \
    P(int,                      Codpedido,        Campo("codpedido", "", "m"), FKPg)                                              \
    P(int,                      Numpessoas,       Campo("numpessoas", "", "p"), CampoJoinPg)                                      \
    P(QString,                  Garcom,           Campo("nome", "", "v"), CampoJoinPg, FormatField(41, 0), AliasCampo("garcom"))  \
    P(std::unique_ptr<TPedido>, Pedido,           Campo("pedido"), IgnorePg, IgnoreMy)                                            \
    P(bool,                     ProducaoPendente, Campo("producaopendente", "", "pp"), CampoJoinPg)                               \
    P(int,                      CodVendedor,      Campo("codvendedor", "", "v"), CampoJoinPg)                                     \
    P(double,                   ValorTotalGeral,  Campo("valortotalgeral", "", "p"), CampoJoinPg)                                 \
    P(double,                   TotalPago,        Campo("totalpago", "", "tp"), CampoJoinPg)                                      \
    P(orm::NDateTime,           DataUltimoItem,   Campo("dataultimoitem", "", "m"))                                               \
    P(QString,                  TelefoneCliente,  Campo("telefonecliente", "", "m"))                                              \
    P(QString,                  NomeCliente2,     Campo("nomecliente2", "", "m"), FormatField(100, 0))                            \
    P(int,                      QtdRodizio,       Campo("qtdrodizio", "", "p"), IgnoreMy, CampoJoinPg)

// A table. "LIVRE" with no order, or "ABERTA" with Codpedido set. A free table
// reads its joined values as 0, empty or false. Pedido is the loaded open
// order, owned by the table. The order and its payments are read by key
// (a lateral read the planner cannot turn into a walk over every order,
// whatever the statistics of mesa.codpedido say).
class TMesa : public orm::TqvEntidade {
    // PostgreSQL does not merge a subquery with OFFSET into the outer query, so "offset 0" skips
    // no rows but keeps the key lookup inside. With m.codpedido = 42, both lateral reads fetch
    // order 42 alone. Their condition sits inside the subquery, hence "on true", and the left join
    // still returns a free table. The join on v has to follow p, since it uses p.codvendedor. A
    // join that matched two rows would list the table twice.
    QV_ENTIDADE(TMesa, TMESA_PROPRIEDADES, Tabela("mesa", "", "m"), RelacionamentoPg(" left join lateral (select * from pedido where codpedido = m.codpedido offset 0) p on true  LEFT JOIN vendedor v ON v.codvendedor=p.codvendedor  left join producao_pendente_mesa pp on pp.codmesa = m.codmesa  left join lateral (select * from mesa_total_pago where codpedido = m.codpedido offset 0) tp on true  "))
};

// Mesa is a unique_ptr, so it can be empty and cannot be copied; moving it out leaves the result
// without a table. Check it before use, even after a success.
#define TACAOMESA_PROPRIEDADES(P)                           \
    P(QString,                Acao,     Campo("acao"))      \
    P(QString,                Mensagem, Campo("mensagem"))  \
    P(std::unique_ptr<TMesa>, Mesa,     Campo("mesa"))

// Result of a table operation: Acao holds one of the outcome keywords below,
// or "Mensagem" with the refusal text in Mensagem. Never stored.
class TAcaoMesa : public orm::TqvEntidade {
    // No Tabela is passed, which is why this entity has no table behind it. Sucesso tests for
    // refusal alone: a null pointer gives false, "Mensagem" gives false, and any other text gives
    // true, even an empty Acao. Code that builds a refusal therefore has to set Acao as well as
    // the text in Mensagem.
    QV_ENTIDADE(TAcaoMesa, TACAOMESA_PROPRIEDADES)

public:
    // Success: the result exists and Acao is not "Mensagem".
    static bool Sucesso(const TAcaoMesa* acao) { return acao && acao->Acao != QLatin1String(AcaoMensagem); }

    // Sucesso compares this text exactly, including the capital M, so "mensagem" would count as a
    // success.
    static constexpr const char* AcaoMensagem = "Mensagem";
    static constexpr const char* AcaoPodeEntrarMesa = "PodeEntrarMesa";
    static constexpr const char* AcaoSolicitaAbertura = "SolicitaAbertura";
    static constexpr const char* AcaoSenhaEntrarMesa = "Senha Entrar Mesa";
    static constexpr const char* AcaoLancamentoFinalizado = "Lancamento Finalizado";
    // Spacing and capitals vary from keyword to keyword, as between this one and the next, so use
    // the constants instead of typing the text again.
    static constexpr const char* AcaoTransferenciaOk = "Transferenciaok";
    static constexpr const char* AcaoTransferenciaItemOk = "Transferencia Item OK";
    static constexpr const char* AcaoMesaJuntarOk = "Mesa Juntar OK";
    // Contains the whole of AcaoMesaJuntarOk, so compare for equality; a search for part of the
    // text would confuse the two outcomes.
    static constexpr const char* AcaoGetMesaJuntarOk = "Get Mesa Juntar OK";
    static constexpr const char* AcaoDesfazerJuncaoOk = "Desfazer Juncao OK";
    static constexpr const char* AcaoCancelamentoItemOk = "Canelamento Item OK";
    static constexpr const char* AcaoAlteracaoOk = "ALTERACAOOK";
    // Differs from MensagemClienteAlterado just in the capital A. This one is a keyword for Acao
    // and the other a text for people, and a case-sensitive comparison tells them apart.
    static constexpr const char* AcaoClienteAlterado = "Cliente Alterado";
    static constexpr const char* AcaoNumPessoasAlterada = "NumPessoas Alterada";
    static constexpr const char* MensagemClienteAlterado = "Cliente alterado";
    // Holds an accented letter, so it needs a UTF-8 conversion to QString when the source is
    // compiled as UTF-8. QLatin1String, which is enough for the plain ASCII keywords, would turn
    // the two bytes of "ú" into two wrong characters.
    static constexpr const char* MensagemNumPessoasAlterada = "Número de pessoas alterado";
    // Suits the case where there is no result object: Sucesso returns false for null, and there is
    // then no Mensagem to read. It has accented letters too.
    static constexpr const char* MensagemSemResposta = "A operação não retornou resposta.";
};

} // namespace mesalto::domain
