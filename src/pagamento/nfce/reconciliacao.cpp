// Substitution cancellation, consultation of stored documents and checks of
// stored XML against the sale.
#include "pagamento/nfce/qvnfe.h"

#include "plataforma/erros/erro_operador.h"
#include "plataforma/fiscal/assinatura.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/documentos.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace mesalto::nfce {

using namespace mesalto::fiscal;

// The one place where the file name is put together, so that a lookup by key always points to the
// same path in the NF-e folder.
QString TqvNFe::CaminhoXmlNFCe(const QString& Chave) const {
    return QDir(pastaNFe()).filePath(chaveParaArquivo(Chave) + QStringLiteral("-nfe.xml"));
}

// Cancels a transmitted NFC-e because a contingency document, ChaveContingencia, took its place.
// It returns nothing: callers learn the result from the stored status and from m_mensagem. A sale
// in any other status is left untouched.
void TqvNFe::CancelarVendaSubistituicao(int Codvenda, const QString& ChaveContingencia, bool ExibeRetorno) {
    Ocioso ocioso{*this};
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(Codvenda);
    if (n.status != status::Transmitida) return;
    try {
        const QByteArray xml = TController_XmlVenda(m_c).XmlDaVenda(Codvenda);
        // An empty stored XML clears m_xmlAssinado, so no document from an earlier call stays
        // behind.
        m_xmlAssinado = xml.trimmed().isEmpty() ? QByteArray() : nfeDoXml(xml);
        // Nothing has been sent or saved up to here, so an unavailable service leaves the sale as
        // it was.
        if (!StatusServico()) return;
        PedidoEvento p;
        p.chave = n.chnfe.trimmed();
        p.cnpj = shell::LimparDocumento(m_emitente.cnpjcpf);
        p.dhEvento = Relogio::agora();
        // The event needs a reason. The note's last recorded message is used, with a fixed text
        // when it is blank.
        p.xJust = n.xmotivo.trimmed().isEmpty() ? QStringLiteral("Sem Retorno da Sefaz de Origem") : n.xmotivo;
        p.nProt = n.nprot;
        p.cOrgaoAutor = codigoUF(m_emitente.uf);
        p.substituicao = true;
        p.chaveSubstituta = ChaveContingencia;
        p.idLote = Codvenda;
        ClienteSefaz sefaz = cliente();
        AoMudarStatus(TStatusNFe::stNfeCancelamento);
        const RetornoEvento r = sefaz.evento(p);
        m_mensagem = QString::number(r.cStat) + " - " + r.xMotivo;
        // Kept before xmotivo is overwritten, since it is saved as the previous reason.
        const QString anterior = n.xmotivo;
        if (r.cStatLote == 128) {
            // 128 says only that the batch was processed; the event has its own code. Anything but
            // 135, registered and linked to the document, leaves note and sale unchanged, with the
            // answer in m_mensagem.
            if (r.cStat != 135) return;
            n.status = status::Cancelada;
            n.cstat = QString::number(r.cStat);
            n.xmotivoanterior = anterior;
            n.xmotivo = r.xMotivo;
            n.dhrecibo = Relogio::agora();
            TController_NFce(m_c).Salvar(n);
            // The document is recorded again under its cancelled status, and the processed event
            // is stored as well when the answer brings one.
            TController_XmlVenda(m_c).Gravar(Codvenda, xml, n.cstat, n.status, n.xmotivo);
            if (!r.xmlProcessado.isEmpty()) TController_XmlVenda(m_c).Gravar(Codvenda, r.xmlProcessado, n.cstat, n.status, n.xmotivo);
            // The effects on the sale, its stock and its payments come after the note has been
            // saved as cancelled.
            m_venda.aoCancelarVenda(Codvenda);
            m_venda.voltarEstoque(Codvenda);
            m_venda.desvincularVenda(Codvenda);
            m_venda.cancelarPagamentos(Codvenda);
            return;
        }
        const RetornoConsulta c = sefaz.consultar(p.chave);
        n.cstat = QString::number(r.cStat);
        n.xmotivoanterior = anterior;
        n.xmotivo = r.xMotivo;
        n.dhrecibo = Relogio::agora();
        TController_NFce(m_c).Salvar(n);
        TController_XmlVenda(m_c).Gravar(Codvenda, c.xmlResposta, n.cstat, n.status, n.xmotivo);
        m_venda.aoCancelarVenda(Codvenda);
    } catch (const bd::ErroBD&) {
        // Database errors go on to the caller instead of becoming a message. This handler has to
        // stand before the general one, which would otherwise catch them.
        throw;
    } catch (const std::exception& e) {
        if (ExibeRetorno)
            m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.CancelarVendaSubistituicao"));
    }
}

// Asks the tax service about the sale's document and lets ProcessarConsulta decide the result. The
// document comes from the database when both key and XML are stored there, otherwise from a file
// in the NF-e folder.
bool TqvNFe::ConsultarXML(int CodVenda) {
    Ocioso ocioso{*this};
    QString chave = TController_NFce(m_c).ChaveNFceVenda(CodVenda).trimmed();
    const QByteArray xml = TController_XmlVenda(m_c).XmlDaVenda(CodVenda);
    try {
        if (!chave.isEmpty() && !xml.trimmed().isEmpty()) {
            m_xmlAssinado = nfeDoXml(xml);
        } else {
            QString arquivo;
            // The emission type is part of the key and therefore of the file name, so each type is
            // tried under its own key. Contingency, 9, goes first and wins when both files exist.
            for (int tpEmis : {9, 1}) {
                const QString k = GerarChaveVenda(CodVenda, tpEmis);
                if (chaveValida(k) && QFile::exists(CaminhoXmlNFCe(k))) {
                    arquivo = CaminhoXmlNFCe(k);
                    break;
                }
            }
            if (arquivo.isEmpty()) return false;
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadOnly)) return false;
            m_xmlAssinado = nfeDoXml(f.readAll());
        }
        // The key is read from the document itself, because on the file path the stored one may be
        // empty.
        chave = atributoId(m_xmlAssinado);
        AoMudarStatus(TStatusNFe::stNfeConsulta);
        const RetornoConsulta r = cliente().consultar(chave);
        return ProcessarConsulta(CodVenda, r);
    } catch (const bd::ErroBD&) {
        throw;
    } catch (const std::exception& e) {
        m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.ConsultarXML"));
        return false;
    }
}

// A plain text search for the first Id="NFe, which is 7 characters long; the 44 after it are the
// key. It relies on double quotes and on no spaces around the equals sign.
QString TqvNFe::atributoId(const QByteArray& nfe) {
    const qsizetype i = nfe.indexOf("Id=\"NFe");
    if (i < 0) throw erros::ErroOperador("XML sem a chave de acesso");
    return QString::fromLatin1(nfe.mid(i + 7, 44));
}

// Rebuilds and signs the document from the sale, where ConsultarXML reads a stored one, and then
// asks the tax service about m_chave. The signing has to come first.
bool TqvNFe::RecomporXML(int CodVenda) {
    Ocioso ocioso{*this};
    try {
        // the stored random code and dates give the same key again
        assinarDocumento(GerarNFCe(CodVenda, false));
        AoMudarStatus(TStatusNFe::stNfeConsulta);
        const RetornoConsulta r = cliente().consultar(m_chave);
        return ProcessarConsulta(CodVenda, r);
    } catch (const bd::ErroBD&) {
        throw;
    } catch (const std::exception& e) {
        m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.RecomporXML"));
        return false;
    }
}

// Checks a stored XML against the sale and saves the verdict in x. A failed schema or signature
// check throws, and the handler below turns that into an invalid mark and false.
bool TqvNFe::ValidaXML(XmlVenda& x, int NumeroNf, const QString& Status) {
    try {
        validarEsquema(x.arquivoxml, QStringLiteral("procNFe_v4.00.xsd"));
        verificarAssinatura(x.arquivoxml, "infNFe");
        x.ambiente = textoElemento(x.arquivoxml, "tpAmb") == QLatin1String("1") ? QStringLiteral("Produção")
                                                                                  : QStringLiteral("Homologação");
        const QString nProt = textoElemento(x.arquivoxml, "nProt");
        const int cStat = textoElemento(x.arquivoxml, "cStat").toInt();
        x.valido = !nProt.trimmed().isEmpty();
        // The answer code in the XML must agree with the sale's status: 101, cancelled, with a
        // sale still marked as transmitted is invalid. Codes not listed here do not affect the
        // verdict.
        if ((cStat == 100 || cStat == 120 || cStat == 150) && Status != status::Transmitida) x.valido = false;
        if (cStat == 101 && Status != status::Cancelada) x.valido = false;
        const bool numeroErrado = textoElemento(x.arquivoxml, "nNF").toInt() != NumeroNf;
        if (numeroErrado) x.valido = false;
        TController_XmlVenda(m_c).Salvar(x);
        // A valid XML becomes the only one kept for the sale. A wrong number always means invalid,
        // so this deletion and the next never both run.
        if (x.valido) TController_XmlVenda(m_c).ExcluirOutros(x.codvenda, x.codxmlvenda);
        if (numeroErrado) TController_XmlVenda(m_c).Excluir(x.codxmlvenda);
        return x.valido;
    } catch (const bd::ErroBD&) {
        throw;
    } catch (const std::exception&) {
        // Without an id there is no stored row to mark.
        if (x.codxmlvenda) TController_XmlVenda(m_c).AtualizarValido(x.codxmlvenda, false);
        x.valido = false;
        return false;
    }
}

// Imports an XML file for a sale only if number, model and series all match. A missing element
// reads as 0 and so fails against any real number.
bool TqvNFe::GravaXmlByFile(const QString& FileName, int CodVenda, int NumeroNF, int Modelo, int Serie) {
    try {
        QFile f(FileName);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray xml = f.readAll();
        if (textoElemento(xml, "nNF").toInt() != NumeroNF || textoElemento(xml, "mod").toInt() != Modelo ||
            textoElemento(xml, "serie").toInt() != Serie)
            return false;
        XmlVenda x;
        x.codvenda = CodVenda;
        x.arquivoxml = xml;
        x.data = Relogio::agora();
        // Stored as not valid, since only the three numbers were compared; ValidaXML does the full
        // check.
        x.valido = false;
        TController_XmlVenda(m_c).Salvar(x);
        return true;
    } catch (const std::exception&) {
        // Database errors end here as false too, unlike in the other methods, which pass them on.
        return false;
    }
}

} // namespace mesalto::nfce
