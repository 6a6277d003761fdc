#pragma once
// The first-generation iFood order as read from the platform's JSON: order,
// customer, delivery, items with options, payments, sponsored discounts and
// the store status. Built once from the text the database keeps; never
// written back.
//
// Optional members that are absent, null or unconvertible take their default;
// inside "total" the five amounts are required (ErroIntegracao otherwise).

#include "integracao/json_integracao.h"
#include "integracao/tipos.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace mesalto::integracao {

enum class TTipoPedido { TifEntrega, TifBalcao };
enum class TTipoMomento { TImediato, TAgendado };
enum class TTipoPagamento { TOnline, TOffline };

// ISO 8601 text to local time: empty gives an invalid (zero) date-time, text
// that does not parse gives the current time; never throws.
QDateTime DataISO8601(const QString& texto);

struct TiCliente {
    explicit TiCliente(const Json& v);
    QString ID, Nome, Documento, Codigo, N0800;
    qint32 QtdPedidos = 0;
};

struct TiEntrega {
    explicit TiEntrega(const Json& v);
    QDateTime DataHora;
    QString Observacao, Logradouro, Numero, Bairro, Complemento, Referencia, CEP, Cidade, UF;
};

struct TiOpcao {
    explicit TiOpcao(const Json& v);
    QString ID, Nome, Codigo, Unidade;
    double Quantidade = 0, Preco = 0, Adicional = 0, Total = 0;
};
using TiOpcoes = QList<TiOpcao>;

struct TiItem {
    explicit TiItem(const Json& v);
    QString Id, Nome, Codigo, Unidade, Observacoes;
    double Quantidade = 0, Unitario = 0, Acrescimo = 0, Preco = 0, TotalOpcoes = 0, PrecoTotal = 0;
    TiOpcoes Opcoes;
};
using TiItens = QList<TiItem>;

struct TiPagamento {
    explicit TiPagamento(const Json& v);
    double Valor = 0;
    QString Metodo, Bandeira;
    double Troco = 0;
    TTipoPagamento Tipo = TTipoPagamento::TOffline;
};

struct TiPagamentos {
    explicit TiPagamentos(const Json& pagamentos); // the "payments" object
    QList<TiPagamento> Metodos;
    double PrePago = 0, Pendente = 0, TotalTroco = 0;
};

struct TiCupom {
    explicit TiCupom(const Json& v);
    QString Tipo; // "IFOOD" (the platform pays) or "Loja"
    double Valor = 0;
};

class TiPedido {
public:
    // Text that is not JSON gives an order of defaults; JSON that is not an
    // object, or a "total" without one of its amounts, throws ErroIntegracao.
    explicit TiPedido(const QString& strJson);

    QString Id, DisplayId, ExtraInfo;
    TTipoPedido OrderType = TTipoPedido::TifBalcao;
    TTipoMomento OrderTiming = TTipoMomento::TAgendado;
    QDateTime CreatedAt, PreparationStart;
    double SubTotal = 0, TaxaEntrega = 0, Acrescimo = 0, Desconto = 0, TotalPedido = 0;
    QDateTime Retirada_DataHora;
    QString Retirada_Observacao;
    QDateTime DTInicioEntrega, DTFimEntrega;
    std::unique_ptr<TiCliente> Cliente;
    std::unique_ptr<TiEntrega> Entrega;
    std::unique_ptr<TiItens> Produtos;
    std::unique_ptr<TiPagamentos> Pagamentos;
    QList<TiCupom> Cupons;
};

struct TiMensagem {
    explicit TiMensagem(const Json& v);
    QString Titulo, SubTitulo;
};

class TiStatusLoja {
public:
    // From the answer array; an empty array throws ErroIntegracao.
    explicit TiStatusLoja(const Json& v);
    // Empty or non-JSON text gives an empty status; JSON that is not an array throws.
    static TiStatusLoja New(const QString& texto);

    QString Status, Titulo, SubTitulo;
    QList<TiMensagem> Mensagens;

private:
    TiStatusLoja() = default;
};

} // namespace mesalto::integracao
