#pragma once
// The neutral vocabulary of the marketplace integrations: enumerations, the
// result objects every integration operation returns instead of throwing, the
// polled-order record and the error text of a failed HTTP answer.

#include "orm/entidade.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace mesalto::integracao {

// Ordinals are stored and serialised: keep the order.
enum TIntegracaoDeliveryTipo : int { idtIfood, idtAnotaAI, idtZapeta };
enum TIntegracaoPedidoOrigem : int { ipoDelivery, ipoBalcao, ipoMesa, ipoTotem, ipoGarcom };
enum TIntegracaoPedidoStatus : int {
    ipsNovo, ipsAceito, ipsEmPreparo, ipsPronto, ipsDespachado, ipsFinalizado, ipsCancelado, ipsErro
};
enum TIntegracaoPedidoAcao : int {
    ipaAceitar, ipaCancelar, ipaPronto, ipaDespachar, ipaFinalizar, ipaImportarEntrega
};
enum TMotivoImportacao : int { riOK, riVinculoPendente, riCaixaFechado, riCaixaNaoConfig, riErro };
enum TLinhaPendencia : int { lpTitulo, lpItem };

// A failure outside HTTP statuses (no store, no address, no token,
// transport): its text is a sentence of the system (a platform's own words
// never go in it; they go to the error log).
class ErroIntegracao : public erros::ErroOperador {
public:
    explicit ErroIntegracao(const QString& m) : erros::ErroOperador(FraseDoSistema{m}) {}
    const QString& mensagem() const { return frase(); }
};

// Pending lines with their kind (a heading or an entry under it).
class TPendencias {
public:
    void Add(TLinhaPendencia tipo, const QString& texto) { m_linhas.append({tipo, texto}); }
    int Count() const { return int(m_linhas.size()); }
    const QString& Texto(int i) const { return m_linhas[i].second; }
    TLinhaPendencia Tipo(int i) const { return m_linhas[i].first; }
    QStringList Textos() const;
    void Clear() { m_linhas.clear(); }

private:
    QList<QPair<TLinhaPendencia, QString>> m_linhas;
};

class TResultadoIntegracao {
public:
    bool Sucesso = false;
    QString Mensagem;
    // The platform only registered the request (a cancellation still to be decided).
    bool Solicitado = false;

    static TResultadoIntegracao Ok(const QString& m);
    static TResultadoIntegracao Falha(const QString& m);
    void AddPendencia(TLinhaPendencia tipo, const QString& texto) { m_pend.Add(tipo, texto); }
    const TPendencias& Pendencias() const { return m_pend; }

private:
    TPendencias m_pend;
};

class TResultadoImportacao {
public:
    bool Sucesso = false;
    TMotivoImportacao Motivo = riErro;
    QString Mensagem;
    int CodEntrega = 0;
    TPendencias Pendencias;
    // The acceptance the platform did not take (the order stays flagged
    // acceptance pending); empty when it was accepted or none was sent.
    QString AvisoAceite;

    static TResultadoImportacao Ok(int codEntrega, const QString& m);
    static TResultadoImportacao Falha(TMotivoImportacao motivo, const QString& m);
};

class TResultadoPublicacaoLote {
public:
    int Criados = 0;
    int Atualizados = 0;
    int Falhas = 0;
    QStringList Erros, Avisos, CodigosComFalha;
    int Enviados() const { return Criados + Atualizados; }
};

#define TPEDIDOPOLLINGDELIVERY_PROPRIEDADES(P)                 \
    P(QString, IdExterno, Campo("id_externo", ""))             \
    P(QString, NumeroPedido, Campo("numero_pedido", ""))       \
    P(QString, StatusExterno, Campo("status_externo", ""))     \
    P(QString, Cliente, Campo("cliente", ""))                  \
    P(QString, Telefone, Campo("telefone", ""))                \
    P(double, ValorTotal, Campo("valor_total", ""))            \
    P(QString, Pagamento, Campo("pagamento", ""))              \
    P(QString, JsonEvento, Campo("json_evento", ""))           \
    P(QString, JsonPedido, Campo("json_pedido", ""))           \
    P(int, Origem, Campo("origem", ""))

// One polled order event (JSON only, no table). Origem holds a
// TIntegracaoPedidoOrigem.
class TPedidoPollingDelivery : public orm::TqvEntidade {
    QV_ENTIDADE(TPedidoPollingDelivery, TPEDIDOPOLLINGDELIVERY_PROPRIEDADES)

public:
    QString Canal;
    QString CanalCodigo;
};

// The error text of a failed HTTP answer: the body's "message", "mensagem",
// "error.message", "error", "detail" or "title" (first that reads as text),
// else the trimmed body.
QString ExtrairMensagemErroHttp(const QString& corpo);

} // namespace mesalto::integracao
