#pragma once
// Client of the tax authority's NFC-e web services (layout 4.00): SOAP 1.2
// over HTTPS with the client certificate, through the HTTP wrapper. Addresses
// per state and environment come from a table file, not from code.
//
// Transport failures throw ErroComunicacao whose text starts with the
// connection-failure markers the issuing rules classify: "12002 - " (time-out),
// "12007 - " (name not resolved), "12029 - " (no connection), "ERRO HTTP:"
// (TLS or HTTP status) and "ERRO NAO CATALOGADO" (an answer that is not one).

#include "plataforma/fiscal/assinatura.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <stdexcept>

namespace mesalto::fiscal {

// One web service of an authority: its address and the WSDL service and
// operation that make the SOAP action.
struct ServicoSefaz {
    QString url, operacao, metodo, versao, autorizador;
};

// The published addresses per state and environment (1 production,
// 2 homologation): a tab-separated table with the header line
// "uf ambiente autorizador servico versao operacao metodo url" and "-" for
// none. Services: NfeAutorizacao, NfeRetAutorizacao, NfeStatusServico,
// NfeConsultaProtocolo, NfeInutilizacao, RecepcaoEvento, NfeConsultaQR (the QR
// code address) and UrlChave (the consultation address printed under the key).
class TabelaEnderecos {
public:
    // Throws std::runtime_error when the file cannot be read or is not a table.
    static TabelaEnderecos carregar(const QString& arquivo);
    static TabelaEnderecos ler(const QByteArray& texto, const QString& origem);
    // Throws std::runtime_error naming the state, environment and service.
    ServicoSefaz servico(const QString& uf, int tpAmb, const QString& servico) const;
    QString url(const QString& uf, int tpAmb, const QString& servico) const;
    void definir(const QString& uf, int tpAmb, const QString& servico, const ServicoSefaz& s);
    bool vazia() const { return m_servicos.isEmpty(); }

private:
    QHash<QString, ServicoSefaz> m_servicos;
};

// Its text is a sentence of the system; what the connection's library said
// is its original (the error log only).
class ErroComunicacao : public erros::ErroOperador {
public:
    explicit ErroComunicacao(const std::string& m, const QString& original = {})
        : erros::ErroOperador(FraseDoSistema{QString::fromStdString(m)}) {
        DefinirOriginal(original);
    }
    explicit ErroComunicacao(const QString& m, const QString& original = {})
        : ErroComunicacao(m.toStdString(), original) {}
    explicit ErroComunicacao(const char* m, const QString& original = {})
        : ErroComunicacao(std::string(m), original) {}
};

struct ConfigSefaz {
    QString uf;
    int tpAmb = 2;
    Certificado certificado;
    QString caBundle;
    int tempoConexaoMs = 10000;
    int tempoTotalMs = 30000;
    TabelaEnderecos enderecos;
    // A lot the authority only received (103) is asked for by its receipt:
    // first after aguardarMs, then up to `tentativas` times (at least once)
    // intervaloMs apart. aoConsultarRecibo runs before each query.
    int aguardarMs = 0;
    int tentativas = 0;
    int intervaloMs = 0;
    std::function<void()> aoConsultarRecibo;
};

struct Protocolo {
    int cStat = 0;
    QString xMotivo, chNFe, nProt;
    QDateTime dhRecbto;
    QByteArray xml;          // the <protNFe> element
};

struct RetornoStatus {
    int cStat = 0;
    QString xMotivo;
};

struct RetornoAutorizacao {
    int cStat = 0;           // of the lot (104 processed)
    QString xMotivo, nRec;
    Protocolo prot;          // cStat 0 when the answer had none
    QByteArray xmlResposta;
};

struct RetornoConsulta {
    int cStat = 0;
    QString xMotivo, chNFe;
    Protocolo prot;
    QByteArray xmlResposta;
};

struct RetornoInutilizacao {
    int cStat = 0;
    QString xMotivo, nProt, id;
    int nNFIni = 0, nNFFin = 0;
    QByteArray xmlProcessado; // <ProcInutNFe> with the request and the answer
};

struct RetornoEvento {
    int cStatLote = 0;
    QString xMotivoLote, cOrgao;
    int cStat = 0;           // of the first event
    QString xMotivo, nProt;
    QByteArray xmlResposta;
    // <procEventoNFe>: the signed event with its registration, when the
    // authority registered it (135, 136, 155)
    QByteArray xmlProcessado;
};

struct PedidoEvento {
    QString chave, cnpj, nProt, xJust;
    QDateTime dhEvento;
    int idLote = 1;
    bool substituicao = false; // 110112, with the replacing key
    QString chaveSubstituta;
    int cOrgaoAutor = 0;
};

class ClienteSefaz {
public:
    explicit ClienteSefaz(ConfigSefaz c) : m_c(std::move(c)) {}

    RetornoStatus statusServico();
    // Sends one signed NFC-e, synchronously; `zip` sends it gzip-compressed.
    // A lot only received (103) is followed by the receipt query; a lot still
    // in processing after the attempts throws std::runtime_error.
    RetornoAutorizacao autorizar(const QByteArray& nfeAssinada, const QString& lote, bool zip);
    RetornoAutorizacao consultarRecibo(const QString& nRec);
    RetornoConsulta consultar(const QString& chave);
    RetornoInutilizacao inutilizar(const QString& cnpj, int ano, int modelo, int serie, int nIni,
                                   int nFim, const QString& xJust);
    RetornoEvento evento(const PedidoEvento& p);

    const ConfigSefaz& config() const { return m_c; }

private:
    QByteArray chamar(const QString& servico, const QByteArray& dados, bool zip);
    ConfigSefaz m_c;
};

// "<nfeProc>" with the signed NFe and its protocol.
QByteArray montarProcNFe(const QByteArray& nfeAssinada, const QByteArray& protNFe);
// Replaces the protocol of an nfeProc (or wraps a bare NFe).
QByteArray nfeDoXml(const QByteArray& xml);  // the <NFe> element of an nfeProc or NFe
// Text of the first element with that local name; empty when none. Throws
// std::runtime_error when the text is not XML.
QString textoElemento(const QByteArray& xml, const char* elemento);

} // namespace mesalto::fiscal
