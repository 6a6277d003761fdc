/*
 * Issues the NFC-e of a sale and keeps its stored state in step with the authority's answers. The
 * constructor loads the settings; Transmitir then reserves the sale, settles an interrupted
 * sending and goes online or offline. Both ways sign through assinarDocumento, which leaves the
 * key and the XML in m_chave and m_xmlAssinado for the methods that send and record, so the order
 * of these calls matters and one object serves one sale at a time. Consultar finds out what became
 * of a document whose answer was lost.
 */
#include "pagamento/nfce/qvnfe.h"

#include "domain/controllers/caixa_contingencia.h"
#include "domain/controllers/venda_consultas.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/fiscal/nfce_xml.h"
#include "plataforma/fiscal/qrcode.h"
#include "pagamento/nfce/recibo_p.h"
#include "plataforma/nucleo/gravacao_segura.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/obter_campo.h"
#include "shell/programa.h"
#include "shell/seleciona_caixa.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <stdexcept>

namespace mesalto::nfce {

using namespace mesalto::fiscal;

// The sentence sets the reason between double quotes, so double quotes inside it become single
// ones; m_motivo keeps the authority's text unchanged.
RejeicaoSefaz::RejeicaoSefaz(int cStat, const QString& xMotivo)
    : erros::ErroOperador(erros::Frase(
          "A SEFAZ recusou a NFC-e com o código {codigo}: \"{motivo}\".",
          {{"codigo", cStat}, {"motivo", QString(xMotivo).replace(QLatin1Char('"'), QLatin1Char('\'')).trimmed()}})),
      m_codigo(cStat), m_motivo(xMotivo) {}

// A bad setting makes the constructor throw, so a TqvNFe that exists has been through all the
// steps of ConfiguraComponente.
TqvNFe::TqvNFe(bd::Conexao& c, ServicosVenda& venda, OpcoesNFe opcoes, bool aExibeStatus)
    : m_c(c), m_venda(venda), m_opcoes(std::move(opcoes)), m_exibeStatus(aExibeStatus) {
    ConfiguraComponente();
}

TqvNFe::~TqvNFe() = default;

namespace {

// Wait and interval settings are seconds when below 1000, else milliseconds;
// a non-numeric text is refused, an empty one is 0.
int milissegundos(const QString& texto, const char* campo) {
    if (texto.trimmed().isEmpty()) return 0;
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok)
        throw erros::ErroOperador("'{texto}' não é um número válido para {campo}", {{"texto", texto}, {"campo", QString::fromLatin1(campo)}});
    // "30" gives 30000 ms and "1500" stays 1500. The jump lies at 1000: "999" means 999000 ms,
    // "1000" means one second.
    return v < 1000 ? v * 1000 : v;
}

} // namespace

int TqvNFe::TempoAguardarMs(const QString& webservicesaguardar) {
    return milissegundos(webservicesaguardar, "webservicesaguardar");
}

namespace {

// Each configuration step logs its failure under its own routine text and
// raises it again with that text in front.
template <class F>
void etapaConfiguracao(const char* rotina, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const QString r = QString::fromLatin1(rotina);
        // A log that cannot be written must not hide the configuration error, so its own failure
        // is swallowed. The routine name goes to the log; what leaves is an ErroOperador whatever
        // type came in.
        try {
            shell::GravarLog(r, QString::fromUtf8(e.what()));
        } catch (...) {
        }
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

} // namespace

void TqvNFe::ConfiguraComponente() {
    // These two reads stand outside etapaConfiguracao, so a database error in them keeps its type.
    // They come first because the certificate, web service and folder steps work from m_config.
    m_config = TController_ConfiguracaoNfce(m_c).Buscar();
    m_emitente = TController_EmitenteDFe(m_c).Buscar(0);
    shell::MarcarLogDesempenho(QStringLiteral("    ConfiguraComponente: le configuracao NFC-e + emitente"));
    etapaConfiguracao("qvNFe.ConfiguraInfoGeral", [this] { ConfiguraInfoGeral(); });
    etapaConfiguracao("qvNFe.ConfiguraCertificado", [this] { ConfiguraCertificado(); });
    shell::MarcarLogDesempenho(QStringLiteral("    ConfiguraComponente: ConfiguraCertificado"));
    etapaConfiguracao("qvNFe.ConfiguraWebServices", [this] { ConfiguraWebServices(); });
    etapaConfiguracao("qvNFe.ConfiguraPastas", [this] { ConfiguraPastas(); });
    etapaConfiguracao("qvNFe.ConfiguraDanfe", [this] { ConfiguraDanfe(); });
    etapaConfiguracao("qvNFe.ConfiguraEmail", [this] { ConfiguraEmail(); });
    shell::MarcarLogDesempenho(QStringLiteral("    ConfiguraComponente: webservices + pastas + danfe + email"));
}

void TqvNFe::ConfiguraInfoGeral() {
    // the document is always version 4.00, model 65, normal emission, TLS 1.2
    // or later; the CSC goes into the QR code when the document is signed
}

void TqvNFe::ConfiguraCertificado() {
    // only the PFX kept in the database; the system store does not exist here
    m_certificado = {m_config.certificadopfx, m_config.senhapfx.toUtf8()};
}

void TqvNFe::ConfiguraWebServices() {
    // the published addresses of every state, shipped inside the program; a
    // file of the same name in the program folder replaces them
    m_enderecos = m_opcoes.arquivoEnderecos.isEmpty()
                      ? TabelaEnderecos::ler(recursoSubstituivel(QStringLiteral("enderecos-nfce.tsv")),
                                             QStringLiteral("enderecos-nfce.tsv"))
                      : TabelaEnderecos::carregar(m_opcoes.arquivoEnderecos);
    // A bundle given in the options wins over the cabundle entry of the ini file.
    m_caBundle = m_opcoes.caBundle.isEmpty()
                     ? shell::LerArquivoIni(QStringLiteral("nfce"), QStringLiteral("cabundle")).trimmed()
                     : m_opcoes.caBundle;
    m_aguardarMs = TempoAguardarMs(m_config.webservicesaguardar);
    m_intervaloMs = milissegundos(m_config.webservicesintervalo, "webservicesintervalo");
    // A blank setting leaves 0 attempts; a text that is no number stops the configuration instead
    // of passing for 0.
    m_tentativas = 0;
    if (!m_config.webservicestentativas.trimmed().isEmpty()) {
        bool ok = false;
        m_tentativas = m_config.webservicestentativas.trimmed().toInt(&ok);
        if (!ok)
            throw erros::ErroOperador("'{webservicestentativas}' não é um número válido para webservicestentativas", {{"webservicestentativas", m_config.webservicestentativas}});
    }
}

void TqvNFe::ConfiguraPastas() {
    // arquivospathnfe wins over geralpathsalvar. With both blank the folder stays empty and
    // ProcessarConsulta writes no file copy.
    m_pastaNFe = m_config.arquivospathnfe.trimmed();
    if (m_pastaNFe.isEmpty()) m_pastaNFe = m_config.geralpathsalvar.trimmed();
}

void TqvNFe::ConfiguraDanfe() {
    // the receipt's layout reads its own settings when it prints (impressao.cpp)
}

void TqvNFe::ConfiguraEmail() {
    // the server is read from m_config when a receipt is sent (envio.cpp),
    // where a bad port is answered to the operator
}

// This and the two queries below answer empty both when no certificate is configured and when
// lerCertificado throws, so a caller that needs the reason has to read the certificate itself.
QString TqvNFe::Certificado_CnpjCpf() {
    try {
        return certificado().vazio() ? QString() : lerCertificado(certificado()).cnpjCpf;
    } catch (const std::exception&) {
        return {};
    }
}

QDateTime TqvNFe::Certificado_Date() {
    try {
        return certificado().vazio() ? QDateTime() : lerCertificado(certificado()).validade;
    } catch (const std::exception&) {
        return {};
    }
}

QString TqvNFe::SelecionarCertificado() {
    try {
        return certificado().vazio() ? QString() : lerCertificado(certificado()).numeroSerie;
    } catch (const std::exception&) {
        return {};
    }
}

namespace {

struct TextoStatus {
    TStatusNFe status;
    const char* carregando;
};
// Texts for the loading window, searched by AoMudarStatus. A status without an entry leaves the
// window as it is.
constexpr TextoStatus TextosCarregando[] = {
    {TStatusNFe::stNFeStatusServico, "Verificando Status do serviço..."},
    {TStatusNFe::stNFeRecepcao, "Enviando Dados da NFC-e..."},
    {TStatusNFe::stNFeRetRecepcao, "Recebendo Dados da NFC-e..."},
    {TStatusNFe::stNfeConsulta, "Consultando NFC-e..."},
    {TStatusNFe::stDistDFeInt, "Consultando NFC-e..."},
    {TStatusNFe::stNfeCancelamento, "Enviando Cancelamento de NFC-e..."},
    {TStatusNFe::stNfeInutilizacao, "Enviando Pedido de Inutilização..."},
    {TStatusNFe::stNFeRecibo, "Consultando Recibo de Lote..."},
    {TStatusNFe::stNFeCadastro, "Consultando Cadastro..."},
    {TStatusNFe::stNFeEmail, "Enviando Email..."},
    {TStatusNFe::stNFeCCe, "Enviando Carta de Correção..."},
    {TStatusNFe::stNFeEvento, "Enviando Evento..."},
    {TStatusNFe::stEnvioWebService, "Enviando Evento..."},
    {TStatusNFe::stDownloadNFe, "Realizando Download NFC-e..."},
    {TStatusNFe::stAdmCSCNFCe, "Administrando CSC..."},
};

// The loading window is a widget: only in a program with screens, on their thread.
bool temTela() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QApplication") && QThread::currentThread() == app->thread();
}

} // namespace

// Feeds two outlets. The progress callback runs first and needs no screen; the loading window
// follows under m_exibeStatus and temTela. stIdle closes the window, and a status with a text
// opens it when it is closed.
void TqvNFe::AoMudarStatus(TStatusNFe Status) {
    switch (Status) {
    case TStatusNFe::stNFeStatusServico:
        progresso(TEtapaNFCe::enConsultando, QStringLiteral("Verificando o serviço da SEFAZ"));
        break;
    case TStatusNFe::stNFeRecepcao:
        progresso(TEtapaNFCe::enTransmitindo, QStringLiteral("Enviando a NFC-e para a SEFAZ"));
        break;
    case TStatusNFe::stNFeRetRecepcao:
    case TStatusNFe::stNFeRecibo:
        progresso(TEtapaNFCe::enTransmitindo, QStringLiteral("Aguardando o retorno da SEFAZ"));
        break;
    case TStatusNFe::stNfeConsulta:
        progresso(TEtapaNFCe::enConsultando, QStringLiteral("Consultando a NFC-e na SEFAZ"));
        break;
    default:
        break;
    }
    if (!m_exibeStatus || !temTela())
        return;
    if (Status == TStatusNFe::stIdle) {
        if (shell::JanelaCarregando())
            shell::Carregando(shell::TCCarregando::TCFim);
    } else {
        for (const TextoStatus& t : TextosCarregando)
            if (t.status == Status) {
                if (!shell::JanelaCarregando())
                    shell::Carregando(shell::TCCarregando::TCInicio);
                shell::AtualizarMensagemCarregando(QString::fromUtf8(t.carregando));
                break;
            }
    }
    // The requests block this thread, so pending events are handled here to let the window
    // repaint. Other event handlers may therefore run in the middle of a transmission.
    QCoreApplication::processEvents();
}

// Sets the idle status on any way out of the method that holds it, exceptions included. An
// exception leaving a destructor would end the program, hence the empty catch. When Consultar runs
// inside Transmitir, its own Ocioso closes the window early and the next status opens it again.
TqvNFe::Ocioso::~Ocioso() {
    try {
        n.AoMudarStatus(TStatusNFe::stIdle);
    } catch (...) {
    }
}

void TqvNFe::progresso(TEtapaNFCe e, const QString& m) {
    if (OnProgresso) OnProgresso(e, m);
}

bool TqvNFe::interativo() const { return m_exibeStatus && temTela(); }

// Shows the message even when m_exibeStatus is off; without a screen the text remains in
// m_mensagem.
void TqvNFe::exibir(const QString& m) {
    m_mensagem = m;
    if (temTela())
        shell::ExibirMensagem(m, shell::TTipoAlerta::TAPressioneESC);
}

// False means either that the operator gave up or that there is no screen to ask on.
bool TqvNFe::perguntar(const QString& Titulo, const QString& Rotulo, QString& Valor, int TamanhoMinimo) {
    if (!temTela())
        return false;
    // the prompt must not open under the loading window
    const bool carregando = shell::JanelaCarregando();
    if (carregando)
        shell::Carregando(shell::TCCarregando::TCFim);
    if (shell::ObterCampo(Titulo, Rotulo, Valor, 0, TamanhoMinimo, shell::TCOperacaoCampo::tcString)) {
        // The loading window comes back after a confirmed prompt, when the work goes on; after a
        // cancelled one it stays closed.
        if (carregando)
            shell::Carregando(shell::TCCarregando::TCInicio);
        return true;
    }
    return false;
}

Certificado TqvNFe::certificado() const {
    return m_certificado;
}

ClienteSefaz TqvNFe::cliente() {
    ConfigSefaz c;
    c.uf = m_emitente.uf;
    c.tpAmb = m_config.tpAmb();
    c.certificado = certificado();
    c.caBundle = m_caBundle;
    c.tempoConexaoMs = m_opcoes.tempoConexaoMs;
    c.tempoTotalMs = m_opcoes.tempoTotalMs;
    c.enderecos = m_enderecos;
    c.aguardarMs = m_aguardarMs;
    c.tentativas = m_tentativas;
    c.intervaloMs = m_intervaloMs;
    // The callback holds this, so a client must not outlive its TqvNFe. The methods here use the
    // client within a single statement.
    c.aoConsultarRecibo = [this] {
        AoMudarStatus(TStatusNFe::stNFeRetRecepcao);
    };
    return ClienteSefaz(c);
}

QString TqvNFe::pastaNFe() const {
    return m_pastaNFe;
}

namespace {

QString reais(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The authority refuses, after the round trip, a document whose payments less
// the change differ from its total: refused here, before it is signed.
void conferirPagamentos(const DocumentoNFCe& d) {
    // Amounts are compared in whole cents, since sums of doubles such as 0.1 + 0.2 do not meet 0.3
    // exactly. Payments of 30.00 and 25.00 with 4.50 of change give 3000 + 2500 - 450 = 5050,
    // which matches a total of 50.50.
    qint64 pagos = 0;
    for (const Pagamento& p : d.pag) pagos += std::llround(p.vPag * 100);
    const qint64 troco = std::llround(d.vTroco * 100), total = std::llround(d.total.vNF * 100);
    if (pagos - troco != total)
        throw erros::ErroOperador("Os pagamentos da NFC-e não fecham com o total da nota: pagos R$ {pagos}, troco R$ {troco}, total R$ {total}", {{"pagos", reais(pagos / 100.0)}, {"troco", reais(troco / 100.0)}, {"total", reais(total / 100.0)}});
}

} // namespace

// Takes the document from its data to signed XML ready to send. m_xmlAssinado is assigned last, so
// a text refused by the payment check, the validations or the signing does not get there.
void TqvNFe::assinarDocumento(const DocumentoNFCe& d) {
    conferirPagamentos(d);
    const QByteArray xml = gerarXmlNFCe(d);
    shell::MarcarLogDesempenho(QStringLiteral("  GerarNFCe: NotasFiscais.GerarNFe (serializa o XML)"));
    validarNFeAntesDeAssinar(xml);
    m_chave = chaveDoDocumento(d);
    QByteArray assinado = assinarXml(xml, "infNFe", certificado());
    DadosQRCode q;
    q.urlBase = m_enderecos.url(m_emitente.uf, d.ide.tpAmb, QStringLiteral("NfeConsultaQR"));
    q.chave = m_chave;
    q.tpAmb = d.ide.tpAmb;
    q.offline = d.ide.tpEmis == 9;
    // Version 2 is for an offline document to a buyer with an 11-digit number, a CPF; the rest use
    // 3. So tpEmis 9 with a CPF gives 2, tpEmis 9 with a 14-digit CNPJ gives 3, and tpEmis 1 gives
    // 3 whoever the buyer is.
    q.versao = (q.offline && d.dest && d.dest->CNPJCPF.size() == 11) ? 2 : 3;
    q.dhEmi = d.ide.dhEmi;
    q.vNF = d.total.vNF;
    q.destDoc = d.dest ? d.dest->CNPJCPF : QString();
    q.idToken = m_config.geralidtoken;
    q.csc = m_config.geraltoken;
    q.digestValue = valorDigest(assinado);
    q.certificado = certificado();
    // The supplement has to follow the signing because the QR code data includes the signature's
    // digest. The signature covers infNFe, and infNFeSupl stands beside it, so adding it does not
    // break the signature.
    assinado = inserirInfNFeSupl(assinado, textoQRCode(q),
                                 m_enderecos.url(m_emitente.uf, d.ide.tpAmb, QStringLiteral("UrlChave")));
    validarEsquema(assinado, QStringLiteral("nfe_v4.00.xsd"));
    m_xmlAssinado = assinado;
}

// Gives the unsigned XML, without the checks of assinarDocumento and without touching the signed
// one.
QByteArray TqvNFe::CriarXML(int CodVenda) {
    return gerarXmlNFCe(GerarNFCe(CodVenda, false));
}

// True means the status request returned without throwing; the reason for a failure is not kept.
bool TqvNFe::StatusServico() {
    Ocioso ocioso{*this};
    try {
        AoMudarStatus(TStatusNFe::stNFeStatusServico);
        cliente().statusServico();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Codvenda goes in and out: when the sale is copied for contingency it returns the copy's number,
// and the caller must go on with that one. True covers a note issued now, one issued in
// contingency and one that existed already. A refusal by the authority can leave as RejeicaoSefaz.
bool TqvNFe::Transmitir(int& Codvenda, bool PermiteDuplicar) {
    Ocioso ocioso{*this};
    // NaoAtualizarDataHora holds for one call: it falls back to false on any exit, exceptions
    // included.
    struct Restaurar {
        bool& b;
        ~Restaurar() { b = false; }
    } restaurar{NaoAtualizarDataHora};
    // One terminal per sale: another one holding it makes this throw at once.
    ReservaEmissao reserva(m_c, Codvenda);
    // Declared after reserva and so destroyed before it: m_reserva is null again before the
    // reservation it points to goes away.
    struct Soltar {
        ReservaEmissao*& r;
        ~Soltar() { r = nullptr; }
    } soltar{m_reserva};
    m_reserva = &reserva;
    // Must come before the status check: settling an interrupted sending may find the note
    // authorised, and the check then prevents a second one.
    retomarEnvioInterrompido(Codvenda, reserva);
    const QString atual = TController_NFce(m_c).StatusNFceVenda(Codvenda).trimmed();
    if (atual == status::Transmitida || atual == status::Contingencia) {
        // issued by another terminal or an earlier run: a receipt goes out once
        m_mensagem = QStringLiteral("A NFC-e da venda %1 já foi emitida.").arg(Codvenda);
        return true;
    }
    domain::TController_Caixa caixa(m_c);
    const int codCaixa = m_venda.codCaixa(Codvenda);
    // The failed online attempt may have left a document at the authority, so the offline note
    // goes out for a copy of the sale. Codvenda changes after TransmitirOffLine returns, so an
    // exception leaves the caller's number as it was.
    auto copiarEmContingencia = [&]() {
        const int nova = m_venda.duplicarVendaContingencia(Codvenda);
        const bool r = TransmitirOffLine(nova, 0);
        Codvenda = nova;
        return r;
    };
    if (caixa.EmContingencia(codCaixa, true)) {
        // While the contingency time runs, the sale goes offline without trying the network. Once
        // it is used up the online way is tried; if that fails and copying is allowed, the copy
        // goes out offline and SairContingencia is not reached.
        if (!caixa.TempoContingenciaEsgotado(codCaixa)) return TransmitirOffLine(Codvenda, codCaixa);
        const bool online = TransmitirOnline(Codvenda);
        if (!online && PermiteDuplicar) return copiarEmContingencia();
        // The till leaves contingency either way; a failed online attempt is
        // not reported as an issued receipt.
        caixa.SairContingencia(codCaixa);
        return online;
    }
    const bool online = TransmitirOnline(Codvenda);
    // TransmitirOnline puts the till into contingency after a connection failure, so asking again
    // here tells that case from its other false result.
    if (!online && PermiteDuplicar && caixa.EmContingencia(codCaixa, true))
        return copiarEmContingencia();
    return online;
}

// False has two sources: a consultation that was answered without leaving the note Transmitida,
// and a connection failure that led to contingency. Other failures are thrown.
bool TqvNFe::TransmitirOnline(int CodVenda) {
    if (!NaoAtualizarDataHora) m_venda.atualizarDataEmissao(CodVenda);
    progresso(TEtapaNFCe::enGerando, QStringLiteral("Gerando a NFC-e"));
    const DocumentoNFCe d = GerarNFCe(CodVenda, false);
    progresso(TEtapaNFCe::enGerando, "NFC-e nº " + m_numero + " gerada");
    // Building and signing stand outside the try: when they fail nothing was sent, so there is
    // nothing to consult.
    assinarDocumento(d);
    try {
        AoMudarStatus(TStatusNFe::stNFeRecepcao);
        // Registered before the network call, so if this terminal stops during it, the next one to
        // reserve the sale finds the key and the XML.
        if (m_reserva) m_reserva->registrarEnvio(m_chave, m_xmlAssinado);
        const RetornoAutorizacao r = cliente().autorizar(m_xmlAssinado, m_numero, true);
        const int c = r.prot.cStat;
        // The same three codes count as authorised in GravarRetornoEnvio, TransmitirNFContingencia
        // and ProcessarConsulta; a change here has to be made there too.
        if (c == 100 || c == 120 || c == 150) {
            shell::MarcarLogDesempenho(QStringLiteral("TransmitirOnline: Enviar (ida e volta SEFAZ)"));
            GravarRetornoEnvio(CodVenda, r);
            shell::MarcarLogDesempenho(QStringLiteral("TransmitirOnline: grava status + XML da venda"));
            return true;
        }
        shell::MarcarLogDesempenho(QStringLiteral("TransmitirOnline: Enviar REJEITADO (ida e volta SEFAZ)"));
        // Without a protocol code (0) the refusal is described by the outer answer, so its cStat
        // and xMotivo are used. The throw lands in the catch below, which consults the authority
        // before letting it out.
        throw RejeicaoSefaz(c ? c : r.cStat, c ? r.prot.xMotivo : r.xMotivo);
    } catch (const std::exception& e) {
        const QString msg = QString::fromUtf8(e.what());
        // Has to come before Consultar, which takes the key and the XML from the database and not
        // from the members.
        GravarChaveSemRetorno(CodVenda);
        // an answer lost (or a duplicate) may still be authorised
        if (Consultar(CodVenda, true))
            return TController_NFce(m_c).StatusNFceVenda(CodVenda) == status::Transmitida;
        const QString m = msg.toUpper();
        // Connection failures are recognised by their text, in upper case. Whoever changes those
        // messages must keep these markers, or a lost connection no longer leads to contingency.
        const bool conexao = m.contains("12007 - ") || m.contains("12002 - ") ||
                             m.contains("12029 - ") || m.contains("ERRO HTTP:") ||
                             m.contains("ERRO NAO CATALOGADO");
        // the failure as it was: the authority's refusal, this terminal's
        // database, anything else, each keeps its type for the caller
        if (!conexao || m_config.naoentraremcontingencia) throw;
        NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
        if (m.contains("12007 - ")) n.xmotivo = QStringLiteral("12007 - ERRO DE CONEXÃO COM O SERVIDOR");
        if (m.contains("12002 - ")) n.xmotivo = QStringLiteral("12002 - ERRO TIMEOUT DE CONEXÃO COM O SERVIDOR");
        if (m.contains("12029 - ")) n.xmotivo = QStringLiteral("12029 - ATINGIDO LIMITE DE TEMPO DE CONEXÃO");
        if (m.contains("ERRO HTTP:"))
            n.xmotivo = QStringLiteral("ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR");
        if (m.contains("ERRO NAO CATALOGADO")) n.xmotivo = QStringLiteral("ERRO NÃO CATALOGADO");
        TController_NFce(m_c).Salvar(n);
        ContingenciaEntrar(m_venda.codCaixa(CodVenda));
        return false;
    }
}

// Issues the note without contacting the authority; TransmitirNFContingencia sends it later.
// CodCaixa 0 means the till is looked up from the sale.
bool TqvNFe::TransmitirOffLine(int CodVenda, int CodCaixa) {
    // a failure goes on with its own type: this terminal's database is told
    // apart from the rest by the caller
    if (CodCaixa == 0) CodCaixa = m_venda.codCaixa(CodVenda);
    progresso(TEtapaNFCe::enContingencia, QStringLiteral("Caixa em contingência: emitindo a NFC-e offline"));
    domain::TController_Caixa caixa(m_c);
    caixa.RenovarEntradaContingencia(CodCaixa);
    if (!NaoAtualizarDataHora) m_venda.atualizarDataEmissao(CodVenda);
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
    const QDateTime agora = Relogio::agora();
    // These fields stay in memory until the transaction below, so a sale whose document cannot be
    // built or signed does not get the contingency status.
    n.nprot.clear();
    n.recibo.clear();
    n.status = status::Contingencia;
    n.xmotivo = QStringLiteral("Sem Retorno da Sefaz de Origem!");
    n.dhrecibo = agora;
    n.cont_dhcont = agora;
    n.cont_xjust = QStringLiteral("Sem Retorno da Sefaz de Origem!");
    n.cont_iddest = QStringLiteral("doInterna");
    n.cont_tpemis = QStringLiteral("teOffLine");
    n.cont_finnfe = QStringLiteral("fnNormal");
    n.cont_indfinal = QStringLiteral("cfConsumidorFinal");
    n.cont_indpres = QStringLiteral("pcPresencial");
    const DocumentoNFCe d = GerarNFCe(CodVenda, true);
    assinarDocumento(d);
    shell::MarcarLogDesempenho(QStringLiteral("TransmitirOffLine (CONTINGENCIA): assina o XML"));
    n.chnfe = m_chave;
    progresso(TEtapaNFCe::enContingencia, "NFC-e nº " + m_numero + " emitida em contingência");
    {
        // an issued status never stands without its document: it is not issued again
        bd::Transacao t(m_c);
        TController_NFce(m_c).Salvar(n);
        TController_XmlVenda(m_c).Gravar(CodVenda, m_xmlAssinado, QString(), status::Contingencia,
                        QStringLiteral("Sem Retorno da Sefaz de Origem!"));
        t.confirmar();
    }
    m_venda.aoCancelarVenda(CodVenda);
    // Counted after the commit, so a note that could not be stored does not add to the till's
    // count.
    caixa.IncrementarQtdContingencia(CodCaixa);
    shell::MarcarLogDesempenho(QStringLiteral("TransmitirOffLine (CONTINGENCIA): grava NFce + XML + status"));
    return true;
}

// Records the answer against m_chave and m_xmlAssinado, so these must belong to CodVenda when it
// is called.
void TqvNFe::GravarRetornoEnvio(int CodVenda, const RetornoAutorizacao& r) {
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
    n.dhrecibo = Relogio::agora();
    n.nprot = r.prot.nProt;
    n.recibo = r.nRec;
    n.cstat = QString::number(r.prot.cStat);
    n.xmotivo = r.prot.xMotivo;
    n.chnfe = m_chave;
    const int c = r.prot.cStat;
    // Any other code keeps the status the row had: a contingency note that is refused stays in
    // contingency and is picked up by the next round of pending notes.
    if (c == 100 || c == 120 || c == 150) n.status = status::Transmitida;
    else if (c == 101) n.status = status::Cancelada;
    else if (c == 102) n.status = status::Inutilizada;
    {
        // an issued status never stands without its document: it is not issued again
        bd::Transacao t(m_c);
        TController_NFce(m_c).Salvar(n);
        TController_XmlVenda(m_c).Gravar(CodVenda, montarProcNFe(m_xmlAssinado, r.prot.xml), n.cstat, n.status, n.xmotivo);
        t.confirmar();
    }
    // Told after the commit: if the terminal stops before this, the sending still counts as
    // interrupted and is taken up again.
    if (m_reserva) m_reserva->envioGravado();
    m_venda.aoCancelarVenda(CodVenda);
}

void TqvNFe::retomarEnvioInterrompido(int CodVenda, ReservaEmissao& reserva) {
    const auto& interrompido = reserva.interrompido();
    if (!interrompido) return;
    // The terminal that held the sale stopped while sending: its document may
    // be at the authority. Recorded as sent without answer, it is consulted
    // now and stays for the consultations to come when none answers.
    const bool pendente = TController_NFce(m_c).StatusNFceVenda(CodVenda).trimmed().isEmpty();
    // A status already set means the outcome was recorded, and the leftover is simply forgotten.
    if (pendente) {
        m_chave = interrompido->chave;
        m_xmlAssinado = interrompido->xml;
        GravarChaveSemRetorno(CodVenda);
    }
    // The key and XML now stand in the sale's own records, from which Consultar reads them, so the
    // leftover can go.
    reserva.esquecerInterrompido();
    if (pendente) Consultar(CodVenda, true);
}

// A key with an empty status marks a sending whose outcome is unknown: the empty status keeps the
// sale from passing for issued, and the key lets Consultar ask about it.
void TqvNFe::GravarChaveSemRetorno(int CodVenda) {
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
    n.status.clear();
    n.chnfe = m_chave;
    TController_NFce(m_c).Salvar(n);
    TController_XmlVenda(m_c).Gravar(CodVenda, m_xmlAssinado, QString(), QString(), QString());
    if (m_reserva) m_reserva->envioGravado();
    m_venda.aoCancelarVenda(CodVenda);
}

// Sends a note that was issued offline. The stored XML goes out as it was signed, because the
// printed receipt carries its key and a note built again with another tpEmis would have a
// different one.
bool TqvNFe::TransmitirNFContingencia(int Codvenda, bool Retorno, bool CarregaXmlGerado) {
    try {
        QByteArray xml = CarregaXmlGerado ? TController_XmlVenda(m_c).XmlDaVenda(Codvenda) : QByteArray();
        bool offline = false;
        if (!xml.trimmed().isEmpty()) {
            const QByteArray nfe = nfeDoXml(xml);
            // tpEmis 9 marks an offline NFC-e. Stored XML of another kind is not reused: the note
            // is then built and signed anew.
            offline = nfe.contains("<tpEmis>9</tpEmis>");
            if (offline) {
                m_xmlAssinado = nfe;
                m_chave = TController_NFce(m_c).ChaveNFceVenda(Codvenda);
                m_numero = QString::number(domain::TController_Venda(m_c).NumeroNF(Codvenda));
            }
        }
        if (!offline) assinarDocumento(GerarNFCe(Codvenda, false));
        const RetornoAutorizacao r = cliente().autorizar(m_xmlAssinado, m_numero, true);
        GravarRetornoEnvio(Codvenda, r);
        return r.prot.cStat == 100 || r.prot.cStat == 120 || r.prot.cStat == 150;
    } catch (const std::exception& e) {
        // The authority may have taken the note and its answer been lost, so it is asked before
        // the failure is reported. A database error in Consultar still leaves this method.
        if (Consultar(Codvenda, true)) return true;
        m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.TransmitirNFContingencia"));
        return false;
    }
}

// A note that fails gives false and the loop goes on to the next; a database error from the
// consultation ends the round.
void TqvNFe::AtualizarNotasContigencia(int CodCaixa) {
    for (const auto& v : domain::TController_Venda(m_c).ListarNfcePendentes(CodCaixa, status::Contingencia))
        TransmitirNFContingencia(v->Codvenda, false, true);
}

void TqvNFe::ContingenciaEntrar(int CodCaixa) {
    if (m_config.naoentraremcontingencia) return;
    domain::TController_Caixa(m_c).EntrarContingencia(CodCaixa);
}

void TqvNFe::ContingenciaEntrarForcada(int CodCaixa) {
    // Tested here as well because ContingenciaEntrar returns silently, and the forced flag would
    // then be set without the till having entered contingency.
    if (m_config.naoentraremcontingencia) return;
    ContingenciaEntrar(CodCaixa);
    m_c.executar(QStringLiteral("UPDATE configuracao SET contingenciaforcada = true"));
}

// True means an answer was processed and stored, whatever status it brought. A caller that needs
// an authorised note reads the status afterwards, as TransmitirOnline does.
bool TqvNFe::Consultar(int CodVenda, bool CarregaXMl) {
    Ocioso ocioso{*this};
    const QString chave = TController_NFce(m_c).ChaveNFceVenda(CodVenda);
    if (chave.trimmed().isEmpty()) return false;
    try {
        AoMudarStatus(TStatusNFe::stNfeConsulta);
        // Without CarregaXMl the XML already in m_xmlAssinado is used, so it has to be this
        // sale's. Blank stored XML empties the member, and ProcessarConsulta then updates the
        // status without writing a document.
        if (CarregaXMl) {
            const QByteArray xml = TController_XmlVenda(m_c).XmlDaVenda(CodVenda);
            m_xmlAssinado = xml.trimmed().isEmpty() ? QByteArray() : nfeDoXml(xml);
        }
        const RetornoConsulta r = cliente().consultar(chave);
        return ProcessarConsulta(CodVenda, r);
    } catch (const bd::ErroBD&) {
        throw;
    } catch (const std::exception& e) {
        m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.Consultar"));
        return false;
    }
}

bool TqvNFe::ProcessarConsulta(int CodVenda, const RetornoConsulta& r) {
    m_mensagem = QString::number(r.cStat) + " - " + r.xMotivo;
    // An answer without a key, or with code 217, stores nothing: the row keeps its status and
    // m_mensagem holds the answer's text.
    if (r.chNFe.trimmed().isEmpty()) return false;
    if (r.cStat == 217) return false;
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
    // Kept before the status is replaced, since the stock decision below needs both the old and
    // the new one.
    const QString anterior = n.status;
    n.nprot = r.prot.nProt;
    n.chnfe = r.chNFe;
    n.cstat = QString::number(r.cStat);
    n.xmotivo = r.xMotivo;
    n.dhrecibo = Relogio::agora();
    if (r.cStat == 100 || r.cStat == 120 || r.cStat == 150) n.status = status::Transmitida;
    else if (r.cStat == 101) n.status = status::Cancelada;
    else if (r.cStat == 102) n.status = status::Inutilizada;
    TController_NFce(m_c).Salvar(n);
    // A cancelled or voided note undoes the sale: stock back, links removed, payments cancelled.
    // The opposite turn, from cancelled or voided to authorised, takes the stock out again. A note
    // going from Contingencia to Transmitida moves no stock.
    if (r.cStat == 101 || r.cStat == 102) {
        m_venda.voltarEstoque(CodVenda);
        m_venda.desvincularVenda(CodVenda);
        m_venda.cancelarPagamentos(CodVenda);
    } else if ((anterior == status::Cancelada || anterior == status::Inutilizada ||
                anterior == status::ContingenciaInut) && n.status == status::Transmitida) {
        m_venda.baixarEstoqueNovamente(CodVenda);
    }
    // The stored document joins the signed XML and the protocol, so it is written when both are at
    // hand.
    if (!m_xmlAssinado.trimmed().isEmpty() && !r.prot.xml.isEmpty()) {
        const QByteArray proc = montarProcNFe(m_xmlAssinado, r.prot.xml);
        TController_XmlVenda(m_c).Gravar(CodVenda, proc, n.cstat, n.status, n.xmotivo);
        const QString pasta = pastaNFe();
        // The copy goes to a folder that already exists; none is created. The key becomes the file
        // name, hence the test of its validity.
        if (!pasta.isEmpty() && QDir(pasta).exists() && chaveValida(n.chnfe)) {
            // The copy is whole or the old one stays; the database keeps the XML either way.
            try {
                GravarArquivoSeguro(QDir(pasta).filePath(chaveParaArquivo(n.chnfe) + "-nfe.xml"), proc, 0644);
            } catch (const std::exception& e) {
                shell::GravarLog(QStringLiteral("TqvNFe.CopiaXml"), QString::fromUtf8(e.what()));
            }
        }
    }
    TController_XmlVenda(m_c).InvalidarUltimo(CodVenda);
    m_venda.aoCancelarVenda(CodVenda);
    return true;
}

} // namespace mesalto::nfce
