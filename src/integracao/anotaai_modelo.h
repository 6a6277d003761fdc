#pragma once
// The JSON shapes of the AnotaAI partner API as the program reads them: the
// answer envelope, a page of order references and one order with its
// customer, address, items, discounts and payments. Message entities only
// (no table); filled by TqvEntidade::Parse, received text kept as received.
//
// The "_id" members are named `_id` in C++ (an underscore before a capital
// letter is reserved to the compiler).

#include "orm/entidade.h"

#include <memory>

namespace mesalto::domain { class TCliente; }

namespace mesalto::integracao {

#define TANOTAAI_CUSTOMER_PROPRIEDADES(P)       \
    P(QString, Id, Campo("id", ""))             \
    P(QString, Name, Campo("name", ""))         \
    P(QString, Phone, Campo("phone", ""))       \
    P(QString, TaxPayerIdentificationNumber, Campo("taxPayerIdentificationNumber", ""))

class TAnotaAI_Customer : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Customer, TANOTAAI_CUSTOMER_PROPRIEDADES)
};

#define TANOTAAI_DELIVERYADDRESS_PROPRIEDADES(P)              \
    P(QString, FormattedAddress, Campo("formattedAddress", "")) \
    P(QString, State, Campo("state", ""))                     \
    P(QString, City, Campo("city", ""))                       \
    P(QString, Neighborhood, Campo("neighborhood", ""))       \
    P(QString, StreetName, Campo("streetName", ""))           \
    P(QString, StreetNumber, Campo("streetNumber", ""))       \
    P(QString, PostalCode, Campo("postalCode", ""))           \
    P(QString, Reference, Campo("reference", ""))             \
    P(QString, Complement, Campo("complement", ""))

class TAnotaAI_DeliveryAddress : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_DeliveryAddress, TANOTAAI_DELIVERYADDRESS_PROPRIEDADES)
};

#define TANOTAAI_DISCOUNTS_PROPRIEDADES(P)  \
    P(double, Amount, Campo("amount", ""))  \
    P(QString, Tag, Campo("tag", ""))       \
    P(QString, Target, Campo("target", ""))

class TAnotaAI_Discounts : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Discounts, TANOTAAI_DISCOUNTS_PROPRIEDADES)
};

#define TANOTAAI_SUBITEMS_PROPRIEDADES(P)          \
    P(QString, Name, Campo("name", ""))            \
    P(double, Quantity, Campo("quantity", ""))     \
    P(QString, ExternalId, Campo("externalId", "")) \
    P(double, Price, Campo("price", ""))           \
    P(double, Total, Campo("total", ""))

class TAnotaAI_SubItems : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_SubItems, TANOTAAI_SUBITEMS_PROPRIEDADES)
};

using TListaAnotaAI_SubItems = orm::ListaEntidades<TAnotaAI_SubItems>;

#define TANOTAAI_ITEMS_PROPRIEDADES(P)                      \
    P(QString, _id, Campo("_id", ""))                       \
    P(int, Id, Campo("id", ""))                             \
    P(QString, Name, Campo("name", ""))                     \
    P(double, Quantity, Campo("quantity", ""))              \
    P(QString, ExternalId, Campo("externalId", ""))         \
    P(QString, InternalId, Campo("internalId", ""))         \
    P(double, Price, Campo("price", ""))                    \
    P(double, Total, Campo("total", ""))                    \
    P(TListaAnotaAI_SubItems, SubItems, Campo("subItems", "")) \
    P(QString, Observation, Campo("observation", ""))

class TAnotaAI_Items : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Items, TANOTAAI_ITEMS_PROPRIEDADES)
};

#define TANOTAAI_PAYMENTS_PROPRIEDADES(P)                \
    P(QString, Name, Campo("name", ""))                  \
    P(QString, Code, Campo("code", ""))                  \
    P(QString, Value, Campo("value", ""))                \
    P(QString, CardSelected, Campo("cardSelected", ""))  \
    P(QString, ExternalId, Campo("externalId", ""))      \
    P(double, ChangeFor, Campo("changeFor", ""))         \
    P(bool, PrepaId, Campo("prepaid", ""))

class TAnotaAI_Payments : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Payments, TANOTAAI_PAYMENTS_PROPRIEDADES)
};

using TAnotaAI_CustomerPtr = std::unique_ptr<TAnotaAI_Customer>;
using TAnotaAI_DeliveryAddressPtr = std::unique_ptr<TAnotaAI_DeliveryAddress>;
using TListaAnotaAI_Discounts = orm::ListaEntidades<TAnotaAI_Discounts>;
using TListaAnotaAI_Items = orm::ListaEntidades<TAnotaAI_Items>;
using TListaAnotaAI_Payments = orm::ListaEntidades<TAnotaAI_Payments>;

#define TANOTAAI_ORDER_PROPRIEDADES(P)                                          \
    P(QString, _id, Campo("_id", ""))                                           \
    P(QString, Id, Campo("id", ""))                                             \
    P(int, Check, Campo("check", ""))                                           \
    P(QString, CreatedAt, Campo("createdAt", ""))                               \
    P(TAnotaAI_CustomerPtr, Customer, Campo("customer", ""))                    \
    P(TAnotaAI_DeliveryAddressPtr, DeliveryAddress, Campo("deliveryAddress", "")) \
    P(double, DeliveryFee, Campo("deliveryFee", ""))                            \
    P(TListaAnotaAI_Discounts, Discounts, Campo("discounts", ""))               \
    P(TListaAnotaAI_Items, Items, Campo("items", ""))                           \
    P(QString, Observation, Campo("observation", ""))                           \
    P(TListaAnotaAI_Payments, Payments, Campo("payments", ""))                  \
    P(int, ShortReference, Campo("shortReference", ""))                         \
    P(QString, Time_Max, Campo("time_max", ""))                                 \
    P(double, Total, Campo("total", ""))                                        \
    P(QString, Type, Campo("type", ""))                                         \
    P(QString, PreparationStartDateTime, Campo("preparationStartDateTime", "")) \
    P(QString, SalesChannel, Campo("salesChannel", ""))                         \
    P(QString, From, Campo("from", ""))

class TAnotaAI_Order : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Order, TANOTAAI_ORDER_PROPRIEDADES)

public:
    TAnotaAI_Order();
    // Text that is not a JSON object leaves the defaults; a member that
    // cannot be stored throws (orm::ErroOrm).
    void LerJson(const QString& texto);
    // A new local customer from the order (formatted phone, CPF/CNPJ, CEP).
    std::unique_ptr<domain::TCliente> GetClienteLocalizar() const;
    // One line per card, cash or pix payment, each ending in "\n".
    QString getDescricaoPagamento() const;
    double TotalDesconto() const;
};

#define TANOTAAI_DOC_PROPRIEDADES(P)                  \
    P(QString, _id, Campo("_id", ""))                 \
    P(QString, Check, Campo("check", ""))             \
    P(QString, From, Campo("from", ""))               \
    P(QString, SalesChannel, Campo("salesChannel", "")) \
    P(QString, UpdatedAt, Campo("updatedAt", ""))

class TAnotaAI_Doc : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Doc, TANOTAAI_DOC_PROPRIEDADES)
};

using TListaAnotaAI_Doc = orm::ListaEntidades<TAnotaAI_Doc>;

#define TANOTAAI_CONSULTAPEDIDO_PROPRIEDADES(P)  \
    P(TListaAnotaAI_Doc, Docs, Campo("docs", "")) \
    P(int, Count, Campo("count", ""))            \
    P(int, Limit, Campo("limit", ""))            \
    P(int, CurrentPage, Campo("currentpage", ""))

class TAnotaAI_ConsultaPedido : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_ConsultaPedido, TANOTAAI_CONSULTAPEDIDO_PROPRIEDADES)

public:
    // The page to ask for next, or -1 after the last one.
    int GetNextPage() const;
};

#define TANOTAAI_RESPOSTA_PROPRIEDADES(P)   \
    P(bool, Success, Campo("success", ""))  \
    P(QString, Message, Campo("message", "")) \
    P(QString, Info, Campo("info", ""))

// The envelope of every answer; "info" (a page, an order) kept as JSON text.
class TAnotaAI_Resposta : public orm::TqvEntidade {
    QV_ENTIDADE(TAnotaAI_Resposta, TANOTAAI_RESPOSTA_PROPRIEDADES)

public:
    TAnotaAI_Resposta() = default;
    // Text that is not a JSON object reads as "success" false, blank rest.
    explicit TAnotaAI_Resposta(const QString& Mensagem);
    // A page read from Info; a page that cannot be read comes back empty.
    std::unique_ptr<TAnotaAI_ConsultaPedido> GetRetConsultaPedido() const;
};

} // namespace mesalto::integracao
