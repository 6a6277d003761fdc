#pragma once
// A fake state tax authority for the NFC-e web services: the HTTPS test
// server (client certificate required) answering the SOAP messages of status,
// authorisation, receipt query, consultation, voiding and the cancellation
// events as the scenario of the test asks. It remembers the documents it
// authorised, so a consultation or a duplicate answers with the earlier
// protocol.
//
// As a real authority it dispatches on the SOAP action and refuses (HTTP 500)
// an action that is not "<wsdl namespace>/<operation>" of a service it serves
// at that path; it answers a sent lot with 103 (received) and gives the
// result only on the receipt query; it refuses a document whose payments
// less the change differ from vNF, a lot the official schema does not take
// (225), a number of a series another key was authorised with (539) or that
// was voided (206), and the voiding of a number a document holds (241).

#include "plataforma/http/servidor_https_teste.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace mesalto::teste {

enum class CenarioAutorizacao {
    Autorizar,        // 100
    AutorizarForaPrazo, // 150
    Rejeitar,         // lot processed, document rejected (codigoRejeicao)
    Duplicidade,      // 204 naming the earlier protocol of the same key
    RespostaPerdida,  // authorises and drops the connection without answering
    TempoEsgotado,    // answers later than the client waits
    ForaDoAr,         // every service answers HTTP 503
};

class AutoridadeFalsa {
public:
    AutoridadeFalsa();
    ~AutoridadeFalsa();

    int porta() const { return m_servidor->porta(); }
    // The published address table's rows of the state, both environments, with
    // this server in place of the authority's host (the paths kept). Only
    // these paths are served afterwards.
    QByteArray tabelaEnderecos(const QString& uf);
    // The shipped address table (source copy).
    static QByteArray tabelaPublicada();
    void parar() { m_servidor->parar(); }

    // Scenario for the next authorisations (and ForaDoAr for every service).
    void cenario(CenarioAutorizacao c);
    int codigoRejeicao = 778;
    QString motivoRejeicao = QStringLiteral("Rejeicao: Informado NCM inexistente");
    int atrasoMs = 2500;
    // Answer of the cancellation events (135 accepts).
    int codigoEvento = 135;
    QString motivoEvento = QStringLiteral("Evento registrado e vinculado a NF-e");
    // The event lot's own answer: other than 128 refuses the lot, with no event answer.
    int codigoLoteEvento = 128;
    QString motivoLoteEvento = QStringLiteral("Lote de Evento Processado");
    // Answer of voiding (102 accepts; 563/256 already voided).
    int codigoInutilizacao = 102;
    QString motivoInutilizacao = QStringLiteral("Inutilizacao de numero homologado");
    bool inutilizacaoComProtocolo = true;
    // Answers the sending itself (104) instead of 103 and the receipt query.
    bool respostaSincrona = false;
    // Receipt queries answered 105 (still processing) before the result.
    int consultasEmProcessamento = 0;
    // Called on the server's thread as a request for the WSDL service
    // arrives, before the scenario is read (a test holds a sending there).
    std::function<void(const QString& servico)> aoReceber;

    // A document the authority already knows: its status code and protocol
    // (its number, from the key, is taken).
    void registrar(const QString& chave, int cStat, const QString& nProt);
    // "model/series/number" ("65/1/101") of every document authorised, and
    // of every number voided, in text order.
    QStringList numerosAutorizados() const;
    QStringList numerosInutilizados() const;
    // Lots refused for the schema.
    int foraDoEsquema() const;
    int situacao(const QString& chave) const;    // 0 when unknown
    QString protocolo(const QString& chave) const;

    // Requests served per WSDL service ("NFeAutorizacao4", "NFeRetAutorizacao4"...).
    int pedidos(const QString& servico) const;
    // "<action> <path>" of every request served, in order.
    QStringList chamadas() const;
    // Requests refused for a wrong action, namespace or path.
    int recusados() const;
    // The message inside the SOAP body of the last request to a service
    // (unzipped for the authorisation).
    QByteArray ultimaMensagem(const QString& servico) const;
    QString titularCertificado() const;

private:
    RespostaHttp tratar(const PedidoHttp& p);
    struct Estado;
    std::unique_ptr<Estado> m_estado;
    std::unique_ptr<ServidorHttpsTeste> m_servidor;
};

} // namespace mesalto::teste
