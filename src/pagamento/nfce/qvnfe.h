#pragma once
// TqvNFe: issues the NFC-e (model 65) of a sale: builds it from the stored sale,
// validates it against the official schema, signs it, sends it to the state
// tax authority, falls back to offline contingency per till, consults,
// cancels and voids, and records everything in nfce / xmlvenda.
//
// Short-lived: create, set the optional properties, call one or two
// operations, destroy. Not shared between threads.

#include "pagamento/nfce/armazenamento.h"
#include "pagamento/nfce/servicos_venda.h"
#include "plataforma/fiscal/documento.h"
#include "plataforma/fiscal/sefaz.h"

#include <QString>
#include <functional>
#include <memory>

namespace mesalto::nfce {

enum class TEtapaNFCe { enVenda, enGerando, enTransmitindo, enConsultando, enContingencia, enImprimindo };
using TProgressoNFCe = std::function<void(TEtapaNFCe, const QString&)>;

// Status words of nfce.status.
namespace status {
inline const QString Transmitida = QStringLiteral("Transmitida");
inline const QString Cancelada = QStringLiteral("Cancelada");
inline const QString Inutilizada = QStringLiteral("Inutilizada");
inline const QString Contingencia = QStringLiteral("Contingência");
inline const QString ContingenciaInut = QStringLiteral("Contingência Inut.");
} // namespace status

struct OpcoesNFe {
    // Web-service table file; empty uses the one shipped with the program.
    QString arquivoEnderecos;
    // CA bundle that verifies the authority; empty uses the system store.
    QString caBundle;
    int tempoConexaoMs = 10000;
    int tempoTotalMs = 30000;
};

class TqvNFe {
public:
    // Reads the settings and the emitter (ConfiguraComponente).
    TqvNFe(bd::Conexao& c, ServicosVenda& venda, OpcoesNFe opcoes = {});
    ~TqvNFe();

    void ConfiguraComponente();

    bool NaoAtualizarDataHora = false;
    TProgressoNFCe OnProgresso;
    QString ImpressoraDireta;

    bool StatusServico();
    // True only when the receipt was authorised (also when found by
    // consultation after a lost answer) or stored in contingency.
    bool Transmitir(int& Codvenda, bool PermiteDuplicar);
    bool TransmitirNFContingencia(int Codvenda, bool Retorno, bool CarregaXmlGerado);
    void AtualizarNotasContigencia(int CodCaixa);
    void ContingenciaEntrar(int CodCaixa);
    void ContingenciaEntrarForcada(int CodCaixa);

    // The document of the sale, unsigned (as it would be sent).
    QByteArray CriarXML(int CodVenda);
    // Builds the document model of the sale (writes venda.cnfe once).
    fiscal::DocumentoNFCe GerarNFCe(int CodVenda, bool Contingencia);
    // The key the sale gets with that emission type.
    QString GerarChaveVenda(int CodVenda, int TpEmis);

    QString CancelarVenda(int Codvenda, const QString& Justificativa);
    bool InutilizaVenda(int Codvenda, const QString& Justificativa);
    bool InutilizarFaixa(int CodModeloSerie, int nInicial, int nFinal, const QString& Justificativa,
                         QString& Protocolo, QString& xMotivo);
    bool InutilizaContingencia(int Codvenda, const QString& Justificativa);

    bool Consultar(int CodVenda, bool CarregaXMl);

    // Last message a non-interactive operation produced (authority answers).
    const QString& UltimaMensagem() const { return m_mensagem; }
    // The signed document of the last build (for printing and tests).
    const QByteArray& UltimoXmlAssinado() const { return m_xmlAssinado; }

private:
    bool TransmitirOnline(int CodVenda);
    bool TransmitirOffLine(int CodVenda, int CodCaixa);
    void GravarRetornoEnvio(int CodVenda, const fiscal::RetornoAutorizacao& r);
    void GravarChaveSemRetorno(int CodVenda);
    bool ProcessarConsulta(int CodVenda, const fiscal::RetornoConsulta& r);
    // Validates, signs and adds the QR code; m_xmlAssinado and m_chave get it.
    void assinarDocumento(const fiscal::DocumentoNFCe& d);
    fiscal::ClienteSefaz cliente();
    fiscal::Certificado certificado() const;
    void progresso(TEtapaNFCe e, const QString& m);
    QString pastaNFe() const;

    bd::Conexao& m_c;
    ServicosVenda& m_venda;
    OpcoesNFe m_opcoes;
    Armazenamento m_arm;
    ConfiguracaoNfce m_config;
    EmitenteDFe m_emitente;
    fiscal::TabelaEnderecos m_enderecos;
    QByteArray m_xmlAssinado;
    QString m_chave;
    QString m_numero;
    QString m_mensagem;
};

} // namespace mesalto::nfce
