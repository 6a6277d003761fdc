#pragma once
// TqvNFe: issues the NFC-e (model 65) of a sale: builds it from the stored sale,
// validates it against the official schema, signs it, sends it to the state
// tax authority, falls back to offline contingency per till, consults,
// cancels and voids, and records everything in nfce / xmlvenda.
//
// Short-lived: create, set the optional properties, call one or two
// operations, destroy. Not shared between threads.

#include "domain/controllers/nfce_controllers.h"
#include "pagamento/nfce/leitura_xml.h"
#include "pagamento/nfce/reserva_emissao.h"
#include "pagamento/nfce/servicos_venda.h"
#include "plataforma/fiscal/documento.h"
#include "plataforma/fiscal/sefaz.h"
#include "plataforma/nucleo/frase_operador.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace mesalto::nfce {

using domain::ConfiguracaoNfce;
using domain::EmitenteDFe;
using domain::NFce;
using domain::XmlVenda;
using domain::TController_BeneficioLC224;
using domain::TController_ConfiguracaoNfce;
using domain::TController_EmitenteDFe;
using domain::TController_NFce;
using domain::TController_XmlVenda;

enum class TEtapaNFCe { enVenda, enGerando, enTransmitindo, enConsultando, enContingencia, enImprimindo };
using TProgressoNFCe = std::function<void(TEtapaNFCe, const QString&)>;

// The states the talk with the authority goes through (the component's
// status-change event).
enum class TStatusNFe {
    stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNfeConsulta, stNfeCancelamento,
    stNfeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stDistDFeInt,
    stEnvioWebService, stDownloadNFe, stAdmCSCNFCe
};

// Status words of nfce.status.
namespace status {
inline const QString Transmitida = QStringLiteral("Transmitida");
inline const QString Cancelada = QStringLiteral("Cancelada");
inline const QString Inutilizada = QStringLiteral("Inutilizada");
inline const QString Contingencia = QStringLiteral("Contingência");
inline const QString ContingenciaInut = QStringLiteral("Contingência Inut.");
} // namespace status

// Overrides of the settings; empty values take the installation's:
// the address table "enderecos-nfce.tsv" in the program folder (else the one
// built into the program) and the CA bundle that verifies the authority from
// "arquivo.ini" [nfce] cabundle (empty: the system store). The wait, attempts
// and interval of the receipt query come from configuracaonfce
// (webservicesaguardar, webservicestentativas, webservicesintervalo).
//
// The e-mail server and the messaging service are public services: they are
// verified with the system store unless caBundleServicos names a bundle.
struct OpcoesNFe {
    QString arquivoEnderecos;
    QString caBundle;
    QString caBundleServicos;
    int tempoConexaoMs = 10000;
    int tempoTotalMs = 30000;
};

// The authority answered and refused the document. what() is the system's
// sentence naming its code, with its reason quoted as the authority wrote it
// (what the operator corrects the sale by). Every other failure of an issue
// (this terminal's database, its secrets' key, building or signing the
// document, no answer) is not the authority's word and never travels as this.
class RejeicaoSefaz : public erros::ErroOperador {
public:
    RejeicaoSefaz(int cStat, const QString& xMotivo);
    int codigo() const { return m_codigo; }
    const QString& motivo() const { return m_motivo; }

private:
    int m_codigo;
    QString m_motivo;
};

// Rounds the items' amounts to cents and sets ICMSTot to their sums; vNF is
// products - discounts + substitution + freight + insurance + others + IPI.
void TotalizarNFCe(fiscal::DocumentoNFCe& d);

class TqvNFe {
public:
    // Reads the settings and the emitter (ConfiguraComponente). aExibeStatus:
    // interactive mode, the loading window follows the talk with the authority.
    TqvNFe(bd::Conexao& c, ServicosVenda& venda, OpcoesNFe opcoes = {}, bool aExibeStatus = false);
    ~TqvNFe();

    void ExibeStatus(bool aExibeStatus) { m_exibeStatus = aExibeStatus; }
    // Six steps, each failing as "qvNFe.Configura<step>: <message>" after
    // writing the error log under that routine text: InfoGeral, Certificado,
    // WebServices, Pastas, Danfe, Email.
    void ConfiguraComponente();
    // CNPJ/CPF (digits) and expiry of the loaded certificate; empty / invalid
    // when there is none or it cannot be opened.
    QString Certificado_CnpjCpf();
    QDateTime Certificado_Date();
    // The serial number of the certificate to use: the one stored in the
    // settings is the only one this installation offers (no system store);
    // empty when there is none or it cannot be opened.
    QString SelecionarCertificado();
    // The status-change event: the progress callback for the four states that
    // have a message, and, in interactive mode, the loading window (closed in
    // stIdle).
    void AoMudarStatus(TStatusNFe Status);
    // webservicesaguardar in milliseconds ("5" is 5000, "3000" stays, "" is 0);
    // throws for a text that is not a number.
    static int TempoAguardarMs(const QString& webservicesaguardar);

    bool NaoAtualizarDataHora = false;
    TProgressoNFCe OnProgresso;
    QString ImpressoraDireta;

    bool StatusServico();
    // True only when the receipt was authorised (also when found by
    // consultation after a lost answer) or stored in contingency. One
    // terminal at a time: throws EmissaoEmOutroTerminal while another holds
    // the sale; a receipt already authorised or in contingency is not sent
    // again (true); a sending cut off on another terminal is consulted first.
    // A refusal of the authority throws RejeicaoSefaz; any other failure
    // keeps its own type (bd::ErroBD for this terminal's database). A
    // document sent whose outcome could not be stored stays in the issue's
    // row for the next issue to consult. Call it outside a transaction.
    bool Transmitir(int& Codvenda, bool PermiteDuplicar);
    bool TransmitirNFContingencia(int Codvenda, bool Retorno, bool CarregaXmlGerado);
    // Every offline receipt of the till (of every till when CodCaixa <= 0).
    void AtualizarNotasContigencia(int CodCaixa);
    void ContingenciaEntrar(int CodCaixa);
    void ContingenciaEntrarForcada(int CodCaixa);

    // The document of the sale, unsigned (as it would be sent).
    QByteArray CriarXML(int CodVenda);
    // Builds the document model of the sale (writes venda.cnfe once).
    fiscal::DocumentoNFCe GerarNFCe(int CodVenda, bool Contingencia);
    // The key the sale gets with that emission type.
    QString GerarChaveVenda(int CodVenda, int TpEmis);

    // Interactive (ExibeStatus, on the GUI thread): the justification is
    // asked for (at least 15 characters; cancelling the prompt gives an empty
    // answer) and a refusal is shown. Otherwise a blank justification is
    // refused. The authority's answer is shown and kept in UltimaMensagem.
    QString CancelarVenda(int Codvenda, const QString& Justificativa);
    // ExibirRetorno: a blank justification is asked for (the sale's stored
    // one offered) and, when interactive, the outcome is shown; without it a
    // blank justification ends with false. The outcome is kept in
    // UltimaMensagem either way.
    bool InutilizaVenda(int Codvenda, const QString& Justificativa, bool ExibirRetorno = false);
    // A range that belongs to no sale: a range holding a sale's number is
    // refused (that number goes with InutilizaVenda). The voided range is
    // recorded (nfce_inutilizacao), so the series' numbers without receipt
    // (TController_ModeloSerie::NumerosSemCupom) no longer list it.
    bool InutilizarFaixa(int CodModeloSerie, int nInicial, int nFinal, const QString& Justificativa,
                         QString& Protocolo, QString& xMotivo);
    bool InutilizaContingencia(int Codvenda, const QString& Justificativa);

    // Cancels an authorised receipt replaced by the offline one `ChaveContingencia`
    // (event 110112). Errors are kept in UltimaMensagem when ExibeRetorno and
    // otherwise dropped.
    void CancelarVendaSubistituicao(int Codvenda, const QString& ChaveContingencia, bool ExibeRetorno);

    bool Consultar(int CodVenda, bool CarregaXMl);
    // Consults the stored document, or the file named after the sale's
    // offline key, then its normal key, in the NF-e folder.
    bool ConsultarXML(int CodVenda);
    // Rebuilds and signs the document (same random code and dates, same key)
    // and consults it, storing it with its protocol.
    bool RecomporXML(int CodVenda);
    // Checks a stored authorised XML against the schema, the sale's number and
    // status; stores valido and ambiente, drops the sale's other rows when valid
    // and this row when the number differs.
    // The signature is checked too (with the certificate it carries).
    bool ValidaXML(XmlVenda& xml, int NumeroNf, const QString& Status);
    // The same for a stored voiding (ProcInutNFe): valid when its answer has a
    // protocol, is 102 only for status "Inutilizada" and covers NumeroNf; a
    // number outside the voided range deletes the row and clears its XML.
    bool ValidaXmlInutilizado(XmlVenda& xml, int NumeroNf, const QString& Status);
    // Corrects the stored sale and its items from the newest verified XML
    // (status "Transmitida", "Cancelada" or "Contingência" only).
    void ValidaValoresPeloXML(int CodVenda);
    // Imports an XML file as the sale's XML when number, model and series match.
    bool GravaXmlByFile(const QString& FileName, int CodVenda, int NumeroNF, int Modelo, int Serie);
    // "<NF-e folder>/<key>-nfe.xml"; the key must be 44 digits.
    QString CaminhoXmlNFCe(const QString& Chave) const;

    // ---- The printed receipt, from the XML stored for the sale.
    // Prints the receipt (and the cancellation event of a cancelled one, or
    // the voiding of a voided number) on ImpressoraDireta; with no printer the
    // preview opens (only in a program with screens). A sale without receipt
    // row or with a blank status prints nothing and says so through
    // AoMensagem. Errors are std::runtime_error.
    void Imprimir80C(int CodVenda);
    // The PDF of the narrow layout (QR code below) / of the normal layout.
    QByteArray getPDFCupom56C(int CodVenda);
    QByteArray getPDFCupomNormal(int CodVenda);
    // Writes "<Caminho>/<NumeroNF> - <ChaveAcesso>.pdf", the portrait DANFE of
    // a purchase invoice (model 55). Swallows every error.
    void SalvarPDFEntrada(const QByteArray& ArquivoXML, const QString& Caminho, const QString& NumeroNF,
                          const QString& ChaveAcesso);
    // Sends the receipt PDF by e-mail (settings of configuracaonfce). Never
    // throws: the answer is the text for the operator ("Email Enviado Com
    // Sucesso!" on success). Interactive, a blank address is asked for (the
    // customer's stored one offered; cancelling gives an empty answer), a new
    // address may be saved on the customer, and the answer is shown.
    QString EnviarEmail(int CodVenda, const QString& aEmail);
    // Posts the receipt PDF to the messaging service ("Enviado" on HTTP 200,
    // else the status text or the failure). Never throws.
    QString EnviarWhatsapp(int CodVenda, const QString& WhatsApp);
    // "<base>/api/messages/send": the base is config chave "vozzi", nome "url",
    // or the service's public address. Only an https address is used.
    QString UrlEnvioWhatsapp();

    // Messages for the operator (printing refusals); kept in UltimaMensagem too.
    std::function<void(const QString&)> AoMensagem;

    // Last message a non-interactive operation produced (authority answers).
    const QString& UltimaMensagem() const { return m_mensagem; }
    // The signed document of the last build (for printing and tests).
    const QByteArray& UltimoXmlAssinado() const { return m_xmlAssinado; }

private:
    void ConfiguraInfoGeral();
    void ConfiguraCertificado();
    void ConfiguraWebServices();
    void ConfiguraPastas();
    void ConfiguraDanfe();
    void ConfiguraEmail();
    // Back to idle when an operation that talked to the authority ends.
    struct Ocioso {
        TqvNFe& n;
        ~Ocioso();
    };
    bool TransmitirOnline(int CodVenda);
    bool TransmitirOffLine(int CodVenda, int CodCaixa);
    void GravarRetornoEnvio(int CodVenda, const fiscal::RetornoAutorizacao& r);
    void GravarChaveSemRetorno(int CodVenda);
    void retomarEnvioInterrompido(int CodVenda, ReservaEmissao& reserva);
    bool ProcessarConsulta(int CodVenda, const fiscal::RetornoConsulta& r);
    void AjustarVendaPeloXML(int CodVenda, const NoXml& nfe);
    void AjustarItensPeloXML(int CodVenda, const NoXml& nfe);
    // Validates, signs and adds the QR code; m_xmlAssinado and m_chave get it.
    void assinarDocumento(const fiscal::DocumentoNFCe& d);
    fiscal::ClienteSefaz cliente();
    static QString atributoId(const QByteArray& nfe);
    fiscal::Certificado certificado() const;
    void progresso(TEtapaNFCe e, const QString& m);
    void mensagem(const QString& m);
    // ExibeStatus on the GUI thread: prompts and answers reach the operator.
    bool interativo() const;
    // Kept in UltimaMensagem and, with a screen, shown to the operator.
    void exibir(const QString& m);
    // The operator's text through the screens' prompt; false when cancelled
    // (the loading window is closed then).
    bool perguntar(const QString& Titulo, const QString& Rotulo, QString& Valor, int TamanhoMinimo);
    QString cancelarVenda(int Codvenda, const QString& Justificativa);
    bool inutilizaVenda(int Codvenda, const QString& Justificativa, bool ExibirRetorno);
    QString enviarEmail(int CodVenda, const QString& aEmail);
    // The newest stored XML of the sale holding the document itself (a
    // cancellation stores answers without it), else the filed one.
    QByteArray xmlDocumento(int CodVenda, const QString& chave);
    QByteArray pdfRecibo(int CodVenda, bool Pos);
    QString pastaNFe() const;

    bd::Conexao& m_c;
    ServicosVenda& m_venda;
    OpcoesNFe m_opcoes;
    ConfiguracaoNfce m_config;
    EmitenteDFe m_emitente;
    fiscal::TabelaEnderecos m_enderecos;
    fiscal::Certificado m_certificado;
    QString m_pastaNFe;
    bool m_exibeStatus = false;
    QString m_caBundle;
    int m_aguardarMs = 0, m_tentativas = 0, m_intervaloMs = 0;
    QByteArray m_xmlAssinado;
    QString m_chave;
    QString m_numero;
    QString m_mensagem;
    ReservaEmissao* m_reserva = nullptr; // the sale held by the running Transmitir
};

} // namespace mesalto::nfce
