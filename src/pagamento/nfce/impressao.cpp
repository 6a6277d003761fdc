// The printed receipt, its PDF and the portrait DANFE of purchase invoices.
#include "pagamento/nfce/qvnfe.h"
#include "plataforma/erros/erro_operador.h"

#include "pagamento/nfce/recibo_p.h"
#include "plataforma/fiscal/chave.h"
#include "shell/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <stdexcept>

namespace mesalto::nfce {

namespace {

// A blank printer name opens the preview; otherwise the job goes straight to that printer. An
// unknown name and a refused job both end in an ErroOperador, so a normal return means the report
// was shown or accepted by the printer.
void imprimir(const relatorio::Relatorio& r, const QString& impressora) {
    if (impressora.trimmed().isEmpty()) {
        // the preview needs screens; a program without them has nowhere to show it
        if (!QCoreApplication::instance() || !QCoreApplication::instance()->inherits("QApplication"))
            throw erros::ErroOperador("Nenhuma impressora definida para o cupom");
        r.visualizar();
        return;
    }
    QPrinter p(QPrinter::HighResolution);
    p.setPrinterName(impressora);
    // The name is read back and compared exactly, so a printer object that settled on another
    // device is refused instead of sending the receipt there.
    if (!p.isValid() || p.printerName() != impressora)
        throw erros::ErroOperador("Impressora \"{impressora}\" não encontrada", {{"impressora", impressora}});
    p.setDocName(QStringLiteral("NFC-e"));
    if (!r.imprimir(p))
        throw erros::ErroOperador("A impressora \"{impressora}\" recusou o cupom.", {{"impressora", impressora}});
}

} // namespace

// The text is stored before the optional callback runs, so it is kept also when nobody listens.
void TqvNFe::mensagem(const QString& m) {
    m_mensagem = m;
    if (AoMensagem) AoMensagem(m);
}

// Rows of xmlvenda can also hold event answers, so the newest row containing <infNFe is wanted,
// not simply the newest. With an event answer in row 0 and the note in row 1, row 0 is passed over
// and row 1 is returned.
QByteArray TqvNFe::xmlDocumento(int CodVenda, const QString& chave) {
    const auto r = m_c.executar(QStringLiteral("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :cv "
                                               "ORDER BY data DESC NULLS LAST, codxmlvenda DESC"),
                                {{"cv", CodVenda}});
    for (int i = 0; i < r.linhas(); ++i) {
        const QByteArray x = r.valor(i, 0).toByteArray();
        if (x.contains("<infNFe")) return x;
    }
    // The key picks the path of the file copy, so an invalid key ends the search here. An empty
    // result covers that case and an unopened file alike; Imprimir80C and pdfRecibo turn it into
    // an ErroOperador.
    if (!fiscal::chaveValida(chave.trimmed())) return {};
    QFile f(CaminhoXmlNFCe(chave.trimmed()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A sale without an NFC-e row or without a status ends with a message and a normal return; later
// failures throw. A voided number gets its own paper instead of the receipt, and a cancelled note
// gets two: the receipt, then the event.
void TqvNFe::Imprimir80C(int CodVenda) {
    try {
        progresso(TEtapaNFCe::enImprimindo, QStringLiteral("Imprimindo o cupom"));
        const NFce n = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);
        if (!n.codnfce) {
            mensagem(QStringLiteral("Não Existem NFC-e Selecionada Para Efetuar a Impressão"));
            return;
        }
        if (n.status.trimmed().isEmpty()) {
            mensagem(QStringLiteral("NFC-e não Transmitida!"));
            return;
        }
        const recibo::ConfigDanfe cfg = recibo::lerConfig(m_c);
        if (n.status == status::Inutilizada) {
            // xmlDocumento looks for rows holding <infNFe, so the voiding paper takes its XML
            // straight from XmlDaVenda.
            const auto proc = lerArvoreXml(TController_XmlVenda(m_c).XmlDaVenda(CodVenda));
            const auto rec = recibo::montarInutilizacao(*proc, m_emitente.razaosocial, cfg, true);
            imprimir(rec->relatorio, ImpressoraDireta);
            return;
        }
        const QByteArray xml = xmlDocumento(CodVenda, n.chnfe);
        if (xml.trimmed().isEmpty()) throw erros::ErroOperador("XML da NFC-e não encontrado");
        shell::MarcarLogDesempenho(QStringLiteral("    Imprimir80C: le NFce + XML do banco"));
        const auto doc = lerArvoreXml(xml);
        const auto rec = recibo::montarDocumento(QStringLiteral("NFCe_Pos"), *doc, cfg, true);
        shell::MarcarLogDesempenho(QStringLiteral("    Imprimir80C: reparse do XML (LoadFrom)"));
        imprimir(rec->relatorio, ImpressoraDireta);
        shell::MarcarLogDesempenho(QStringLiteral("    Imprimir80C: Imprimir (renderiza + impressora)"));
        // The receipt has already gone out at this point, so a failure below reports an error with
        // the first paper delivered.
        if (n.status != status::Cancelada) return;

        recibo::DadosEvento e;
        // The values from the NFC-e row stand when no usable event answer is stored. The loop
        // below replaces cStat, xMotivo and dhEvento with the event's own and adds nProt.
        e.chave = n.chnfe.trimmed();
        e.cStat = n.cstat;
        e.xMotivo = n.xmotivo;
        e.dhEvento = n.dhrecibo;
        // texto_ stops at the first match in document order; emit comes before dest in the NF-e
        // layout, so this is the issuer's name.
        e.xNome = doc->texto_(QStringLiteral("xNome"));
        // CNPJ is searched below emit because a search from the root could stop at another party's
        // number.
        e.cnpj = doc->achar(QStringLiteral("emit")) ? doc->achar(QStringLiteral("emit"))->texto_(QStringLiteral("CNPJ"))
                                                     : QString();
        e.nNF = doc->texto_(QStringLiteral("nNF"));
        e.serie = doc->texto_(QStringLiteral("serie"));
        const auto rj = m_c.executar(QStringLiteral("SELECT justificativacancelamento FROM venda WHERE codvenda = :cv"),
                                     {{"cv", CodVenda}});
        if (rj.linhas()) e.xJust = rj.valor(0, 0).toString();
        // the event's own answer, when one was stored
        const auto rx = m_c.executar(QStringLiteral("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :cv "
                                                    "ORDER BY data DESC NULLS LAST, codxmlvenda DESC"),
                                     {{"cv", CodVenda}});
        for (int i = 0; i < rx.linhas(); ++i) {
            const QByteArray x = rx.valor(i, 0).toByteArray();
            if (!x.contains("<infEvento")) continue;
            const auto ev = lerArvoreXml(x);
            // An event document can hold infEvento twice, in the request and in the answer. Going
            // through retEvento reaches the answer's, where the protocol stands; a row with the
            // request alone is passed over.
            const NoXml* inf = ev->achar(QStringLiteral("retEvento"));
            if (inf) inf = inf->achar(QStringLiteral("infEvento"));
            if (!inf) continue;
            e.nProt = inf->texto_(QStringLiteral("nProt"));
            e.cStat = inf->texto_(QStringLiteral("cStat"));
            e.xMotivo = inf->texto_(QStringLiteral("xMotivo"));
            e.dhEvento = QDateTime::fromString(inf->texto_(QStringLiteral("dhRegEvento")), Qt::ISODate);
            break;
        }
        const auto rev = recibo::montarEvento(e, cfg, true);
        imprimir(rev->relatorio, ImpressoraDireta);
    } catch (const bd::ErroBD&) {
        // Database errors keep their type so the caller can tell them from printing problems;
        // other standard exceptions become ErroOperador.
        throw;
    } catch (const std::exception& e) {
        // a simple error with the sentence of the system for it
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

// Uses the same XML lookup as Imprimir80C but does not look at the note's status: if the XML is
// found, the receipt is rendered. Pos chooses between the two layouts.
QByteArray TqvNFe::pdfRecibo(int CodVenda, bool Pos) {
    try {
        const QByteArray xml = xmlDocumento(CodVenda, TController_NFce(m_c).ChaveNFceVenda(CodVenda));
        if (xml.trimmed().isEmpty()) throw erros::ErroOperador("XML da NFC-e não encontrado");
        const auto doc = lerArvoreXml(xml);
        const auto rec = recibo::montarDocumento(Pos ? QStringLiteral("NFCe_Pos") : QStringLiteral("NFCe_Normal"), *doc,
                                                 recibo::lerConfig(m_c), false);
        return rec->relatorio.gerarPdf();
    } catch (const bd::ErroBD&) {
        throw;
    } catch (const std::exception& e) {
        // a simple error with the sentence of the system for it
        throw erros::ErroOperador(erros::TextoErroOperador(e));
    }
}

QByteArray TqvNFe::getPDFCupom56C(int CodVenda) { return pdfRecibo(CodVenda, true); }

QByteArray TqvNFe::getPDFCupomNormal(int CodVenda) { return pdfRecibo(CodVenda, false); }

namespace {

// Turns the bars of infCpl into line breaks through the whole tree. Runs shrink to one bar first,
// so no blank lines appear: "a|||b" becomes "a||b", then "a|b", then two lines.
void trocarInfCpl(NoXml& no) {
    if (no.nome == QLatin1String("infCpl")) {
        while (no.texto.contains(QLatin1String("||"))) no.texto.replace(QLatin1String("||"), QLatin1String("|"));
        no.texto.replace(QLatin1Char('|'), QLatin1Char('\n'));
    }
    for (auto& f : no.filhos) trocarInfCpl(*f);
}

} // namespace

void TqvNFe::SalvarPDFEntrada(const QByteArray& ArquivoXML, const QString& Caminho, const QString& NumeroNF,
                              const QString& ChaveAcesso) {
    if (ArquivoXML.trimmed().isEmpty()) return;
    try {
        // both parts become a file name: digits only
        const QString chave = fiscal::chaveParaArquivo(ChaveAcesso.trimmed());
        const QString numero = fiscal::somenteDigitos(NumeroNF);
        if (numero.isEmpty()) return;
        auto doc = lerArvoreXml(ArquivoXML);
        trocarInfCpl(*doc);
        recibo::ConfigDanfe cfg = recibo::lerConfig(m_c);
        // The configured logo belongs to this business, while a purchase invoice is issued by a
        // supplier, so it is left out.
        cfg.logo = QImage();
        const auto rec = recibo::montarDocumento(QStringLiteral("DANFeRetrato"), *doc, cfg, false);
        // A NumeroNF of "1.234" gives a file named "1234 - ", then the key and ".pdf".
        rec->relatorio.exportarPdf(QDir(Caminho).filePath(numero + " - " + chave + ".pdf"));
    } catch (...) {
        // a purchase invoice without its PDF is not an error for the caller
    }
}

} // namespace mesalto::nfce
