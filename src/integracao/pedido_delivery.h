#pragma once
// The platform-neutral marketplace order every parser fills and the order
// import, the board and the order detail read (JSON only, no table). An order
// owns its customer, address, items (each with its option sub-items) and
// payments.

#include "integracao/tipos.h"
#include "orm/entidade.h"

#include <QDateTime>
#include <memory>

namespace mesalto::integracao {

#define TPEDIDODELIVERYCLIENTE_PROPRIEDADES(P)                        \
    P(QString, IdExterno, Campo("id_externo", ""))                    \
    P(QString, Nome, Campo("nome", ""))                               \
    P(QString, Telefone, Campo("telefone", ""))                       \
    P(QString, TelefoneCallCenter, Campo("telefone_callcenter", ""))  \
    P(QString, TelefoneRamal, Campo("telefone_ramal", ""))            \
    P(QString, Documento, Campo("documento", ""))

class TPedidoDeliveryCliente : public orm::TqvEntidade {
    QV_ENTIDADE(TPedidoDeliveryCliente, TPEDIDODELIVERYCLIENTE_PROPRIEDADES)

public:
    // The phone to show: Telefone, else the call-centre number with
    // " R " and its extension when there is one.
    QString TelefoneParaExibicao() const;
};

#define TPEDIDODELIVERYENDERECO_PROPRIEDADES(P)       \
    P(QString, Logradouro, Campo("logradouro", ""))   \
    P(QString, Numero, Campo("numero", ""))           \
    P(QString, Bairro, Campo("bairro", ""))           \
    P(QString, Cidade, Campo("cidade", ""))           \
    P(QString, UF, Campo("uf", ""))                   \
    P(QString, CEP, Campo("cep", ""))                 \
    P(QString, Complemento, Campo("complemento", "")) \
    P(QString, Referencia, Campo("referencia", ""))

class TPedidoDeliveryEndereco : public orm::TqvEntidade {
    QV_ENTIDADE(TPedidoDeliveryEndereco, TPEDIDODELIVERYENDERECO_PROPRIEDADES)
};

class TPedidoDeliveryItem;
using TListaItensDelivery = orm::ListaEntidades<TPedidoDeliveryItem>;

#define TPEDIDODELIVERYITEM_PROPRIEDADES(P)                 \
    P(int, CodProduto, Campo("codproduto", ""))             \
    P(QString, IdExterno, Campo("id_externo", ""))          \
    P(QString, CodigoExterno, Campo("codigo_externo", ""))  \
    P(QString, Descricao, Campo("descricao", ""))           \
    P(double, Quantidade, Campo("quantidade", ""))          \
    P(double, ValorUnitario, Campo("valor_unitario", ""))   \
    P(double, ValorTotal, Campo("valor_total", ""))         \
    P(QString, Observacao, Campo("observacao", ""))         \
    P(TListaItensDelivery, Itens, Campo("itens", ""))

// One ordered item; Itens holds the options chosen inside it.
class TPedidoDeliveryItem : public orm::TqvEntidade {
    QV_ENTIDADE(TPedidoDeliveryItem, TPEDIDODELIVERYITEM_PROPRIEDADES)

public:
    // The platform says this is a channel item with no product bound yet.
    bool VinculoPendente = false;
    // An add-on option's own name, without its group's.
    QString NomeSemGrupo;
};

#define TPEDIDODELIVERYPAGAMENTO_PROPRIEDADES(P)            \
    P(QString, IdExterno, Campo("id_externo", ""))          \
    P(QString, CodigoExterno, Campo("codigo_externo", ""))  \
    P(QString, Descricao, Campo("descricao", ""))           \
    P(double, Valor, Campo("valor", ""))                    \
    P(bool, PrePago, Campo("pre_pago", ""))                 \
    P(double, TrocoPara, Campo("troco_para", ""))

class TPedidoDeliveryPagamento : public orm::TqvEntidade {
    QV_ENTIDADE(TPedidoDeliveryPagamento, TPEDIDODELIVERYPAGAMENTO_PROPRIEDADES)
};

using TClienteDeliveryPtr = std::unique_ptr<TPedidoDeliveryCliente>;
using TEnderecoDeliveryPtr = std::unique_ptr<TPedidoDeliveryEndereco>;
using TListaPagamentosDelivery = orm::ListaEntidades<TPedidoDeliveryPagamento>;

#define TPEDIDODELIVERY_PROPRIEDADES(P)                            \
    P(QString, IdExterno, Campo("id_externo", ""))                 \
    P(QString, NumeroPedido, Campo("numero_pedido", ""))           \
    P(int, Origem, Campo("origem", ""))                            \
    P(int, Status, Campo("status", ""))                            \
    P(TClienteDeliveryPtr, Cliente, Campo("cliente", ""))          \
    P(TEnderecoDeliveryPtr, Endereco, Campo("endereco", ""))       \
    P(TListaItensDelivery, Itens, Campo("itens", ""))              \
    P(TListaPagamentosDelivery, Pagamentos, Campo("pagamentos", "")) \
    P(double, ValorTotal, Campo("valor_total", ""))                \
    P(double, TaxaEntrega, Campo("taxa_entrega", ""))              \
    P(double, Desconto, Campo("desconto", ""))                     \
    P(double, Acrescimo, Campo("acrescimo", ""))                   \
    P(QString, Observacao, Campo("observacao", ""))                \
    P(QString, JsonOriginal, Campo("json_original", ""))           \
    P(int, CodEntrega, Campo("codentrega", ""))                    \
    P(QString, Mesa, Campo("mesa", ""))                            \
    P(QDateTime, AgendadoPara, Campo("agendado_para", ""))         \
    P(QString, HorarioPreferido, Campo("horario_preferido", ""))

// Origem holds a TIntegracaoPedidoOrigem, Status a TIntegracaoPedidoStatus.
// AgendadoPara is invalid when the order is not scheduled.
class TPedidoDelivery : public orm::TqvEntidade {
    QV_ENTIDADE(TPedidoDelivery, TPEDIDODELIVERY_PROPRIEDADES)

public:
    TPedidoDelivery();

    // Filled by parsers of platforms that relay other channels.
    QString Canal;
    bool CanalMarketplace = false;
    QString CanalCodigo;
    QString PedidoExternoNumero;
    bool FinalizadoPeloCanal = false;
    int VinculosPendentes = 0;
};

} // namespace mesalto::integracao
