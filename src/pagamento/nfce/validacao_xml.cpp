// Stored voiding XML checked against the sale, and the sale corrected from
// its verified receipt XML.
#include "pagamento/nfce/qvnfe.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/catalogo.h"
#include "plataforma/fiscal/assinatura.h"

#include <cmath>
#include <stdexcept>

namespace mesalto::nfce {

using namespace mesalto::fiscal;

// Returns whether the stored voiding XML is good for the sale and leaves the same answer in
// x.valido. Wrong structure, a bad signature or a number outside the range give false, while a
// database error is thrown on.
bool TqvNFe::ValidaXmlInutilizado(XmlVenda& x, int NumeroNf, const QString& Status) {
    try {
        const auto doc = lerArvoreXml(x.arquivoxml);
        const NoXml* inut = doc->achar(QStringLiteral("infInut"));
        const NoXml* ret = doc->achar(QStringLiteral("retInutNFe"));
        // Both the request and the authority's answer must be in the document; the throw lands in
        // the last handler below, so the caller sees false and no exception.
        if (!inut || !ret) throw erros::ErroOperador("O XML não é de uma inutilização");
        verificarAssinatura(x.arquivoxml, "infInut");
        // The answer has an infInut of its own. The environment and the number range are read from
        // the request, the protocol and the status from the answer.
        const NoXml* infRet = ret->achar(QStringLiteral("infInut"));
        x.ambiente = inut->texto_(QStringLiteral("tpAmb")) == QLatin1String("1") ? QStringLiteral("Produção")
                                                                                : QStringLiteral("Homologação");
        // Without a protocol number the answer proves nothing, so the XML starts as invalid; the
        // tests after this one can only turn it to false.
        x.valido = !infRet->texto_(QStringLiteral("nProt")).trimmed().isEmpty();
        if (infRet->texto_(QStringLiteral("cStat")).toInt() == 102 && Status != status::Inutilizada)
            x.valido = false;
        const int ini = inut->texto_(QStringLiteral("nNFIni")).toInt();
        const int fim = inut->texto_(QStringLiteral("nNFFin")).toInt();
        // Both ends belong to the range: with 10 to 12, the numbers 10, 11 and 12 pass and 13
        // fails.
        const bool numeroErrado = NumeroNf < ini || NumeroNf > fim;
        if (numeroErrado) x.valido = false;
        TController_XmlVenda(m_c).Salvar(x);
        // Other XMLs of the sale are removed only once this one is valid, so a bad document never
        // costs the sale the one it had.
        if (x.valido) TController_XmlVenda(m_c).ExcluirOutros(x.codvenda, x.codxmlvenda);
        // An XML of another number does not belong to this sale. Its row is deleted and x is
        // emptied, so the caller cannot go on using the code of a deleted row.
        if (numeroErrado) {
            TController_XmlVenda(m_c).Excluir(x.codxmlvenda);
            x.codxmlvenda = 0;
            x.arquivoxml.clear();
        }
        return x.valido;
    } catch (const bd::ErroBD&) {
        // Caught ahead of the general handler so that a database failure is not recorded as an
        // invalid document.
        throw;
    } catch (const std::exception&) {
        // A code of 0 means there is no stored row to mark.
        if (x.codxmlvenda) TController_XmlVenda(m_c).AtualizarValido(x.codxmlvenda, false);
        x.valido = false;
        return false;
    }
}

namespace {

// Money and rates compared at the currency's four places.
bool difere(double a, double b) {
    // Rounding to whole ten-thousandths hides floating-point noise: 10.00004 and 10 both give
    // 100000 and count as equal, while 10.00006 gives 100001 and differs.
    return std::llround(a * 10000) != std::llround(b * 10000);
}

// Collects "coluna = :coluna" for the values that differ from the row.
struct Alteracoes {
    // A reference, so the query result must outlive this object.
    const bd::Resultado& linha;
    QStringList sets;
    bd::Parametros p;
    double atual(const char* coluna) const { return linha.valor(0, QString::fromLatin1(coluna)).toDouble(); }
    void numero(const char* coluna, double novo) {
        if (difere(atual(coluna), novo)) definir(coluna, novo);
    }
    void definir(const char* coluna, const QVariant& v) {
        const QString c = QString::fromLatin1(coluna);
        // A column defined twice keeps only its last assignment, because SQL refuses an UPDATE
        // that sets one column twice. The " =" in the comparison keeps "desconto" from matching
        // "descontoitem".
        for (qsizetype i = 0; i < sets.size(); ++i)
            if (sets[i].startsWith(c + " =")) {
                sets.removeAt(i);
                break;
            }
        sets << c + " = :" + c;
        p.definir(c, v);
    }
};

} // namespace

// Does nothing unless the status is one of the three below and a valid XML is stored. The
// numbering of the items and both corrections are confirmed in one transaction, so the sale and
// its items change together.
void TqvNFe::ValidaValoresPeloXML(int CodVenda) {
    const QString st = TController_NFce(m_c).StatusNFceVenda(CodVenda);
    if (st != status::Transmitida && st != status::Cancelada && st != status::Contingencia) return;
    const XmlVenda x = TController_XmlVenda(m_c).BuscarPorVenda(CodVenda);
    if (!x.codxmlvenda || !x.valido || x.arquivoxml.trimmed().isEmpty()) return;
    const auto doc = lerArvoreXml(x.arquivoxml);
    const NoXml* nfe = doc->achar(QStringLiteral("infNFe"));
    if (!nfe) throw erros::ErroOperador("O XML armazenado não contém uma NFC-e");
    bd::Transacao t(m_c);
    // Must run before the items are corrected, since they are matched to the XML by the number it
    // assigns.
    m_venda.ajustarItens(CodVenda);
    AjustarVendaPeloXML(CodVenda, *nfe);
    AjustarItensPeloXML(CodVenda, *nfe);
    t.confirmar();
}

void TqvNFe::AjustarVendaPeloXML(int CodVenda, const NoXml& nfe) {
    const auto r = m_c.executar(QStringLiteral("SELECT * FROM venda WHERE codvenda = :cv"), {{"cv", CodVenda}});
    if (!r.linhas()) return;
    Alteracoes a{r, {}, {}};
    const NoXml* tot = nfe.achar(QStringLiteral("ICMSTot"));
    if (!tot) return;
    auto data = [&](const char* tag) {
        const QString s = nfe.texto_(QString::fromLatin1(tag));
        // The first ten characters are the calendar day as written in the document, with no
        // time-zone conversion. A text that is not a date gives an invalid QDate, and the column
        // is then left alone.
        return QDate::fromString(s.left(10), Qt::ISODate);
    };
    const QDate emissao = data("dhEmi"), saida = data("dhSaiEnt");
    if (emissao.isValid() && r.valor(0, "dataemisao").toDate() != emissao) a.definir("dataemisao", emissao);
    if (saida.isValid() && r.valor(0, "datasaida").toDate() != saida) a.definir("datasaida", saida);
    // One signed column holds either a discount (negative) or a surcharge (positive). With -5 here
    // and 2 in descontoitens the total discount is 7, and only acrescimoitens counts as surcharge.
    const double dap = a.atual("descontoacrescimoproduto");
    const double descontoTotal = (dap < 0 ? -dap : 0) + a.atual("descontoitens");
    const double acrescimoTotal = (dap > 0 ? dap : 0) + a.atual("acrescimoitens");
    const double vDesc = tot->numero(QStringLiteral("vDesc")), vOutro = tot->numero(QStringLiteral("vOutro"));
    // The XML has a single total, so on a difference the item share becomes 0 and the signed
    // column takes it all: a stored 7 against a vDesc of 8 becomes 0 and -8.
    if (difere(descontoTotal, vDesc)) {
        a.definir("descontoitens", 0.0);
        a.definir("descontoacrescimoproduto", -vDesc);
    }
    if (difere(acrescimoTotal, vOutro)) {
        a.definir("acrescimoitens", 0.0);
        a.definir("descontoacrescimoproduto", vOutro);
    }
    const std::pair<const char*, const char*> campos[] = {
        {"basecalculoicms", "vBC"}, {"valoricms", "vICMS"},         {"basecalculost", "vBCST"},
        {"valorst", "vST"},         {"valortotalproduto", "vProd"}, {"valorseguro", "vSeg"},
        {"valorfrete", "vFrete"},   {"valortotalnf", "vNF"}};
    for (const auto& [coluna, tag] : campos) a.numero(coluna, tot->numero(QString::fromLatin1(tag)));
    // When the sale already agrees with the XML, no UPDATE is sent.
    if (a.sets.isEmpty()) return;
    a.p.definir(QStringLiteral("cv"), CodVenda);
    // column names come from the fixed list above
    m_c.executar("UPDATE venda SET " + a.sets.join(", ") + " WHERE codvenda = :cv", a.p);
}

void TqvNFe::AjustarItensPeloXML(int CodVenda, const NoXml& nfe) {
    const auto dets = nfe.filhosChamados(QStringLiteral("det"));
    if (dets.empty()) return;
    const int crt = TController_EmitenteDFe(m_c).CrtEmitente();
    domain::TController_CFOP cfops(m_c);
    for (const NoXml* det : dets) {
        const auto r = m_c.executar(
            QStringLiteral("SELECT pv.*, cf.codigo AS cfop_codigo FROM produtovenda pv "
                           "LEFT JOIN cfop cf ON cf.codcfop = pv.codcfop "
                           "WHERE pv.codvenda = :cv AND pv.nitemnfe = :n AND pv.statusatualizado IS NULL"),
            {{"cv", CodVenda}, {"n", det->atributo(QStringLiteral("nItem")).toInt()}});
        // An item of the XML with no current row under its number is skipped; no row is created or
        // removed here.
        if (!r.linhas()) continue;
        const NoXml* prod = det->achar(QStringLiteral("prod"));
        // The number alone is not enough: the product must match too, or the values of one product
        // would be written on another.
        if (!prod || r.valor(0, "codproduto").toInt() != prod->texto_(QStringLiteral("cProd")).toInt()) continue;
        Alteracoes a{r, {}, {}};
        const QString cfop = prod->texto_(QStringLiteral("CFOP"));
        if (!cfop.isEmpty() && r.valor(0, "cfop_codigo").toString().trimmed() != cfop)
            a.definir("codcfop", cfops.ObterCodCfop(cfop));
        a.numero("valorunitario", prod->numero(QStringLiteral("vUnCom")));
        a.numero("valortotal", prod->numero(QStringLiteral("vProd")));
        const double vDesc = prod->numero(QStringLiteral("vDesc")), vOutro = prod->numero(QStringLiteral("vOutro"));
        // The two columns are compared as a sum: 1 and 2 agree with a vDesc of 3 and stay split,
        // while a vDesc of 4 turns them into 4 and 0. The surcharge below works the same way.
        if (difere(a.atual("desconto") + a.atual("descontoitem"), vDesc)) {
            a.definir("descontoitem", 0.0);
            a.definir("desconto", vDesc);
        }
        if (difere(a.atual("acrescimo") + a.atual("acrescimoitem"), vOutro)) {
            a.definir("acrescimoitem", 0.0);
            a.definir("acrescimo", vOutro);
        }
        if (const NoXml* icms = det->achar(QStringLiteral("ICMS"))) {
            a.numero("baseicms", icms->numero(QStringLiteral("vBC")));
            a.numero("valoricms", icms->numero(QStringLiteral("vICMS")));
            QString cst = icms->texto_(QStringLiteral("CSOSN"));
            if (cst.isEmpty()) cst = icms->texto_(QStringLiteral("CST"));
            // The column is compared with three-digit codes: a CST of "00" becomes "000", while a
            // CSOSN such as "102" stays as it is.
            if (cst.size() == 2) cst.prepend(QLatin1Char('0'));
            if (!cst.isEmpty() && r.valor(0, "cst").toString().trimmed() != cst) a.definir("cst", cst);
        }
        const NoXml* pis = det->achar(QStringLiteral("PIS"));
        const NoXml* cofins = det->achar(QStringLiteral("COFINS"));
        // A different PIS CST is what triggers this block, and the eight columns are then written
        // as one set so that code, rate, base and amount come from the same document.
        if ((crt == 2 || crt == 3) && pis && cofins &&
            pis->texto_(QStringLiteral("CST")) != r.valor(0, "cstpisvenda").toString().trimmed()) {
            a.definir("cstpisvenda", pis->texto_(QStringLiteral("CST")));
            a.definir("aliquotapis", pis->numero(QStringLiteral("pPIS")));
            a.definir("basepis", pis->numero(QStringLiteral("vBC")));
            a.definir("valorpis", pis->numero(QStringLiteral("vPIS")));
            a.definir("cstcofinsvenda", cofins->texto_(QStringLiteral("CST")));
            a.definir("aliquotacofins", cofins->numero(QStringLiteral("pCOFINS")));
            a.definir("basecofins", cofins->numero(QStringLiteral("vBC")));
            a.definir("valorcofins", cofins->numero(QStringLiteral("vCOFINS")));
        }
        if (a.sets.isEmpty()) continue;
        a.p.definir(QStringLiteral("seq"), r.valor(0, "sequencia"));
        // column names come from the fixed lists above
        m_c.executar("UPDATE produtovenda SET " + a.sets.join(", ") + " WHERE sequencia = :seq", a.p);
    }
}

} // namespace mesalto::nfce
