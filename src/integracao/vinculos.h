#pragma once
// Links of marketplace items and payment forms to local products and payment
// forms, per store; the payment-kind fallback of configuracao2; the link
// check of a parsed order.

#include "integracao/pedido_delivery.h"
#include "integracao/tipos.h"
#include "orm/dao.h"
#include "orm/entidade.h"
#include "orm/nullable.h"
#include "plataforma/bd/conexao.h"

#include <QDateTime>
#include <memory>

namespace mesalto::integracao {

class TIntegracaoDeliveryLoja;

#define TINTEGRACAODELIVERYCARDAPIO_PROPRIEDADES(P)                                                                 \
    P(int, CodIntegracaoDeliveryCardapio, Campo("codintegracaodeliverycardapio", "", "idc"), PKPg, AutoIncPG)       \
    P(int, CodIntegracaoDeliveryLoja, Campo("codintegracaodeliveryloja", "", "idc"), FKPg)                          \
    P(QString, Plataforma, Campo("plataforma", "", "idc"), FormatField(30, 0))                                      \
    P(QString, IdItemExterno, Campo("id_item_externo", "", "idc"), FormatField(120, 0))                             \
    P(QString, NomeItemExterno, Campo("nome_item_externo", "", "idc"), FormatField(250, 0))                         \
    P(QString, CodigoExterno, Campo("codigo_externo", "", "idc"), FormatField(60, 0))                               \
    P(orm::NInteger, CodProduto, Campo("codproduto", "", "idc"))                                                    \
    P(QString, ProdutoVianor, Campo("produto_vianor", "", "idc"), FormatField(250, 0))                              \
    P(QString, Status, Campo("status", "", "idc"), FormatField(30, 0))                                              \
    P(bool, AtualizadoApi, Campo("atualizado_api", "", "idc"))                                                      \
    P(QString, UltimaMensagemApi, Campo("ultima_mensagem_api", "", "idc"))                                          \
    P(orm::NDateTime, AtualizadoEm, Campo("atualizado_em", "", "idc"))

// A product link; a new one is "PENDENTE".
class TIntegracaoDeliveryCardapio : public orm::TqvEntidade {
    QV_ENTIDADE(TIntegracaoDeliveryCardapio, TINTEGRACAODELIVERYCARDAPIO_PROPRIEDADES,
                Tabela("integracaodeliverycardapio", "", "idc"))

public:
    TIntegracaoDeliveryCardapio() { Status = QStringLiteral("PENDENTE"); }
};

#define TINTEGRACAODELIVERYFORMAPAGAMENTO_PROPRIEDADES(P)                                                                   \
    P(int, CodIntegracaoDeliveryFormaPagamento, Campo("codintegracaodeliveryformapagamento", "", "idfp"), PKPg, AutoIncPG) \
    P(int, CodIntegracaoDeliveryLoja, Campo("codintegracaodeliveryloja", "", "idfp"), FKPg)                                 \
    P(QString, Plataforma, Campo("plataforma", "", "idfp"), FormatField(30, 0))                                             \
    P(QString, IdFormaExterno, Campo("id_forma_externo", "", "idfp"), FormatField(120, 0))                                  \
    P(QString, NomeFormaExterno, Campo("nome_forma_externo", "", "idfp"), FormatField(250, 0))                              \
    P(QString, CodigoExterno, Campo("codigo_externo", "", "idfp"), FormatField(60, 0))                                      \
    P(orm::NInteger, CodFormaPagamento, Campo("codformapagamento", "", "idfp"))                                             \
    P(QString, FormaPagamentoVianor, Campo("formapagamento_vianor", "", "idfp"), FormatField(250, 0))                       \
    P(QString, Status, Campo("status", "", "idfp"), FormatField(30, 0))                                                     \
    P(bool, AtualizadoApi, Campo("atualizado_api", "", "idfp"))                                                             \
    P(QString, UltimaMensagemApi, Campo("ultima_mensagem_api", "", "idfp"))                                                 \
    P(QDateTime, CreatedAt, Campo("created_at", "", "idfp"))                                                                \
    P(orm::NDateTime, UpdatedAt, Campo("updated_at", "", "idfp"))

// A payment-form link; a new one is "PENDENTE", created now.
class TIntegracaoDeliveryFormaPagamento : public orm::TqvEntidade {
    QV_ENTIDADE(TIntegracaoDeliveryFormaPagamento, TINTEGRACAODELIVERYFORMAPAGAMENTO_PROPRIEDADES,
                Tabela("integracaodeliveryformapagamento", "", "idfp"))

public:
    TIntegracaoDeliveryFormaPagamento();
};

class TController_IntegracaoDeliveryCardapio {
public:
    explicit TController_IntegracaoDeliveryCardapio(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryCardapio>> GetDao();
    // The first row of the store and item id, or a new "PENDENTE" one (key 0).
    std::unique_ptr<TIntegracaoDeliveryCardapio> BuscarVinculo(int codLoja, const QString& idItem);
    void RemoverVinculo(int codLoja, const QString& idItem);
    void Salvar(TIntegracaoDeliveryCardapio& v);
    void SalvarVinculo(int codLoja, const QString& plataforma, const QString& idItem, const QString& nomeItem,
                       int codProduto, const QString& nomeProduto, bool enviado, const QString& mensagemApi);

private:
    bd::Conexao& m_c;
};

class TController_IntegracaoDeliveryFormaPagamento {
public:
    explicit TController_IntegracaoDeliveryFormaPagamento(bd::Conexao& c) : m_c(c) {}
    std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryFormaPagamento>> GetDao();
    std::unique_ptr<TIntegracaoDeliveryFormaPagamento> BuscarVinculo(int codLoja, const QString& idForma);
    void RemoverVinculo(int codLoja, const QString& idForma);
    void Salvar(TIntegracaoDeliveryFormaPagamento& v);
    void SalvarVinculo(int codLoja, const QString& plataforma, const QString& idForma, const QString& nomeForma,
                       int codForma, const QString& nomeFormaLocal, bool enviado, const QString& mensagemApi);

private:
    bd::Conexao& m_c;
};

// The trimmed text as a whole number; 0 when it is not one.
int CodProdutoDeTexto(const QString& texto);

// 0 without a store key, a blank id, a row or a product/form in it.
int CodProdutoVinculado(bd::Conexao& c, int codLoja, const QString& idItem);
int CodFormaPagamentoVinculada(bd::Conexao& c, int codLoja, const QString& idForma);
// The configuracao2 column for a payment type or description ("Crédito" is
// credit: accented letters are upper-cased too). The one payment-kind rule.
QString CampoConfiguracaoFormaPagamento(const QString& tipoOuDescricao);
// Explicit code, else the link, else the configuracao2 column; 0 when none.
int ResolverFormaPagamento(bd::Conexao& c, int codLoja, const QString& idForma, const QString& codigoExplicito,
                           const QString& tipoOuDescricao);
void RemoverVinculoProduto(bd::Conexao& c, int codLoja, const QString& idItem);
void RemoverVinculoFormaPagamento(bd::Conexao& c, int codLoja, const QString& idForma);
// Saves the link locally whatever the platform answers to the push.
TResultadoIntegracao SalvarVinculoProduto(bd::Conexao& c, TIntegracaoDeliveryLoja* loja, const QString& idItem,
                                          const QString& nomeItem, int codProduto);
TResultadoIntegracao SalvarVinculoFormaPagamento(bd::Conexao& c, TIntegracaoDeliveryLoja* loja, const QString& idForma,
                                                 const QString& nomeForma, const QString& tipo, int codForma);

// Every top-level item must lead to an existing product and every payment to
// a payment form; else a failure listing at most 8 of each.
TResultadoIntegracao ValidarVinculosPedido(bd::Conexao& c, const TIntegracaoDeliveryLoja* loja,
                                           const TPedidoDelivery* pedido);

} // namespace mesalto::integracao
