// Building the NFC-e document model from the stored sale.
#include "pagamento/nfce/qvnfe.h"
#include "plataforma/nucleo/frase_operador.h"

#include "domain/controllers/venda_acesso.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/documentos.h"
#include "shell/fiscal_textos.h"
#include "shell/funcoes_uteis.h"
#include "shell/log.h"

#include <QTime>
#include <QRegularExpression>
#include <stdexcept>

namespace mesalto::nfce {

using namespace mesalto::fiscal;

// Rounds the five amounts of each item to cents in place, then makes the totals from the rounded
// values. Three items of 3.333 become 3.33 each and total 9.99, while adding them unrounded would
// give 9.999 and print as 10.00. The caller must fill vST and vIPI in the totals beforehand,
// because both enter vNF. An empty item list leaves the five sums at zero.
void TotalizarNFCe(fiscal::DocumentoNFCe& d) {
    // Writes the rounded value back through the reference and also returns it as Currency, so the
    // figure kept in the item and the figure added to the sum are the same one.
    const auto cent = [](double& v) {
        const Currency c = ParaCentavos(Currency::deDouble(v), TRegraCentavos::AfastandoZero);
        v = c.paraDouble();
        return c;
    };
    Currency prod, desc, outro, frete, seg;
    for (fiscal::Item& it : d.itens) {
        prod += cent(it.vProd);
        desc += cent(it.vDesc);
        outro += cent(it.vOutro);
        frete += cent(it.vFrete);
        seg += cent(it.vSeg);
    }
    fiscal::Totais& t = d.total;
    t.vProd = prod.paraDouble();
    t.vDesc = desc.paraDouble();
    t.vOutro = outro.paraDouble();
    t.vFrete = frete.paraDouble();
    t.vSeg = seg.paraDouble();
    // ST and IPI are not added up from the items: they arrive in the totals and are just rounded
    // here. With products 100.00, discount 10.00, freight 5.00 and ST 2.00, the next line gives
    // vNF = 97.00.
    const Currency st = cent(t.vST), ipi = cent(t.vIPI);
    t.vNF = (prod - desc + st + frete + seg + outro + ipi).paraDouble();
}

namespace {

// A view of one result row with typed reads by column name. It keeps a reference to the result, so
// the result must outlive it. A null value reads as empty text, 0 or false, so these reads alone
// cannot tell a null from a real zero.
struct Linha {
    const bd::Resultado& r;
    int n;
    QString s(const char* c) const { return r.valor(n, QString::fromLatin1(c)).toString(); }
    double d(const char* c) const { return r.valor(n, QString::fromLatin1(c)).toDouble(); }
    int i(const char* c) const { return r.valor(n, QString::fromLatin1(c)).toInt(); }
    bool b(const char* c) const { return r.valor(n, QString::fromLatin1(c)).toBool(); }
    // Asks whether the query returned the column at all, not whether it has a value; a null column
    // still answers true.
    bool tem(const char* c) const { return r.indiceColuna(QString::fromLatin1(c)) >= 0; }
};

// Maps the registered payment name to the two-digit code of the document. A name that is not
// recognised, or a form without a case here, becomes "99", and GerarNFCe then has to add a
// description in xPag. The codes "03", "04" and "17" also make it fill the card data, so changing
// one of them here changes that step too.
QString codigoPagamento(const QString& nome) {
    using namespace mesalto::shell;
    const auto fp = TextoParaFormaPagamento(nome);
    if (!fp) return QStringLiteral("99");
    switch (*fp) {
    case fpDinheiro: return "01";
    case fpCheque: return "02";
    case fpCartaoCredito: return "03";
    case fpCartaoDebito: return "04";
    case fpCreditoLoja: return "05";
    case fpValeAlimentacao: return "10";
    case fpValeRefeicao: return "11";
    case fpValePresente: return "12";
    case fpValeCombustivel: return "13";
    case fpDuplicataMercantil: return "14";
    case fpBoletoBancario: return "15";
    case fpDepositoBancario: return "16";
    case fpPagamentoInstantaneo: return "17";
    case fpTransfBancario: return "18";
    case fpProgramaFidelidade: return "19";
    case fpPagamentoInstantaneoEstatico: return "20";
    case fpCreditoEmLojaPorDevolucao: return "21";
    case fpFalhaHardware: return "22";
    case fpSemPagamento: return "90";
    default: return "99";
    }
}

// Joins a date to an hour kept as text. Only the first five characters count, so "14:35:20" gives
// 14:35 and the seconds are dropped. Blank text means midnight, but text that is not an hour
// throws, so a bad value is never issued as 00:00.
QDateTime comHora(const QDate& d, const QString& hhmm) {
    if (hhmm.trimmed().isEmpty()) return QDateTime(d, QTime(0, 0));
    const QTime t = QTime::fromString(hhmm.trimmed().left(5), QStringLiteral("HH:mm"));
    if (!t.isValid()) throw erros::ErroOperadorComo<std::invalid_argument>("Hora inválida: {hora}", {{"hora", hhmm}});
    return QDateTime(d, t);
}

// The whole trimmed text has to be an integer: " 65 " gives 65, while "" and "6a" throw with the
// field name in the message. This stops a document whose model or series is missing instead of
// letting it go on with 0.
int numero(const QString& s, const char* campo) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    if (!ok) throw erros::ErroOperadorComo<std::invalid_argument>("'{valor}' não é um número válido para {campo}", {{"valor", s}, {"campo", QString::fromLatin1(campo)}});
    return v;
}

// Reads one of the three IBS/CBS groups (state, municipality, CBS), whose columns share the same
// endings after different prefixes. Just the rate and value endings differ and are passed in:
// "ibscbs_gibscbs_gibsuf_" with "pibsuf" reads ibscbs_gibscbs_gibsuf_pibsuf. Renaming a shared
// ending affects all three groups.
GrupoTributoRT grupoRT(const Linha& l, const QString& pre, const char* p, const char* v) {
    // The temporary byte array lives until the end of the full expression, so the pointer is valid
    // during the call to d(). It must not be kept in a variable for later use.
    auto D = [&](const QString& c) { return l.d(c.toLatin1().constData()); };
    GrupoTributoRT g;
    g.p = D(pre + p);
    g.v = D(pre + v);
    g.pDif = D(pre + "gdif_pdif");
    g.vDif = D(pre + "gdif_vdif");
    g.vDevTrib = D(pre + "gdevtrib_vdevtrib");
    g.pRedAliq = D(pre + "gred_predaliq");
    g.pAliqEfet = D(pre + "gred_paliqefet");
    return g;
}

} // namespace

// Builds the access key from what is stored in the sale, with model 65 fixed, and returns an empty
// string when the sale does not exist. The numeric code comes from the cnfe column, which
// GerarNFCe fills when it is missing, so the key matches the document only once that code has been
// stored.
QString TqvNFe::GerarChaveVenda(int CodVenda, int TpEmis) {
    const auto r = m_c.executar(QStringLiteral(
        "SELECT v.dataemisao, v.numeronf, v.cnfe, ms.serie FROM venda v "
        "LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie WHERE v.codvenda = :cv"),
        {{"cv", CodVenda}});
    if (!r.linhas()) return {};
    Linha l{r, 0};
    bool ok = false;
    // Here a missing or non-numeric series counts as 0, unlike GerarNFCe, where the same value
    // throws through numero().
    int serie = l.s("serie").trimmed().toInt(&ok);
    if (!ok) serie = 0;
    return montarChave(codigoUF(m_emitente.uf), r.valor(0, "dataemisao").toDate(), m_emitente.cnpjcpf,
                       65, serie, l.i("numeronf"), TpEmis, l.i("cnfe"));
}

namespace {

// Customers saved without a city take the emitter's, so their address reads
// whole on the document.
void AjustarCidadeCliente(bd::Conexao& c) {
    // Runs over the whole customer table, not just the customer of the current sale. If no emitter
    // has a city, the subquery is empty and no row changes. GerarNFCe calls it before reading the
    // customer, because the city join supplies the municipality code without which the address is
    // left out.
    c.executar(QStringLiteral(
        "UPDATE cliente SET codcidade = e.codcidade "
        "  FROM (SELECT codcidade FROM emitente WHERE codcidade > 0 ORDER BY codemitente LIMIT 1) e "
        " WHERE cliente.codcidade IS NULL OR cliente.codcidade = 0"));
}

} // namespace

// Builds the whole document in memory from the database, and may write to it on the way: customer
// cities and the sale's numeric code. The sale is prepared before any of its rows are read, so the
// queries below see the values as they stand after that step. Problems that would spoil the
// document are thrown, and no partial document is returned.
DocumentoNFCe TqvNFe::GerarNFCe(int CodVenda, bool Contingencia) {
    AjustarCidadeCliente(m_c);
    m_venda.prepararVendaNFCe(CodVenda);
    shell::MarcarLogDesempenho(QStringLiteral("GerarNFCe: RateiaValoresETotaliza (rateio + tributacao + RT)"));
    // The LEFT JOIN keeps a sale that has no model and series record, so the failure shows up
    // below as an invalid "modelo" rather than as a sale not found.
    const auto rv = m_c.executar(QStringLiteral(
        "SELECT v.*, ms.modelo, ms.serie FROM venda v "
        "LEFT JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie WHERE v.codvenda = :cv"),
        {{"cv", CodVenda}});
    if (!rv.linhas()) throw erros::ErroOperador("Venda não encontrada: {venda}", {{"venda", CodVenda}});
    const Linha v{rv, 0};
    const auto cfg2 = m_c.executar(QStringLiteral("SELECT ativaregrasreforma FROM configuracao2 LIMIT 1"));
    const bool reformaDB = cfg2.linhas() && cfg2.valor(0, 0).toBool();
    const QDate dataEmissao = rv.valor(0, "dataemisao").toDate();
    // The tax reform groups need both the setting and an issue date from 1 January 2026 on. A sale
    // of 31/12/2025 goes without them even with the setting on, and so does any sale when the
    // configuration table is empty.
    const bool reforma = reformaDB && dataEmissao.isValid() && QDate(2026, 1, 1) <= dataEmissao;
    const NFce nfce = TController_NFce(m_c).BuscarNFcePorVenda(CodVenda);

    DocumentoNFCe d;
    Ide& ide = d.ide;
    int cnf = v.i("cnfe");
    const int nNF = v.i("numeronf");
    // The random part of the key is created once and stored at once. Building the same sale again
    // then reads the same code, and GerarChaveVenda can arrive at the same key; a new code on each
    // build would change the key.
    if (cnf <= 0) {
        cnf = gerarCodigoNumerico(nNF);
        m_venda.gravarCNF(CodVenda, cnf);
    }
    ide.cNF = cnf;
    ide.mod = numero(v.s("modelo"), "modelo");
    ide.serie = numero(v.s("serie"), "série");
    ide.nNF = nNF;
    ide.dhEmi = comHora(dataEmissao, v.s("horasaida"));
    ide.dhSaiEnt = comHora(rv.valor(0, "datasaida").toDate(), v.s("horasaida"));
    ide.tpAmb = m_config.tpAmb();
    ide.cUF = codigoUF(m_emitente.uf);
    ide.cMunFG = m_emitente.codigomunicipio;
    // A contingency already recorded for the sale wins over the parameter: its own time and reason
    // are reused, so a rebuild does not move the moment of entry. The parameter matters only when
    // no reason is recorded, and then the current time is taken. With neither, tpEmis keeps its
    // default.
    if (!nfce.cont_xjust.trimmed().isEmpty()) {
        ide.dhCont = nfce.cont_dhcont;
        ide.xJust = nfce.cont_xjust;
        ide.tpEmis = 9;
    } else if (Contingencia) {
        ide.dhCont = Relogio::agora();
        ide.xJust = QStringLiteral("Sem Retorno da Sefaz de Origem!");
        ide.tpEmis = 9;
    }

    Emitente& e = d.emitente;
    e.CNPJ = shell::LimparDocumento(m_emitente.cnpjcpf);
    e.IE = m_emitente.inscricaoestadualrg;
    e.xNome = m_emitente.razaosocial;
    e.xFant = m_emitente.nomefantasia;
    e.ender = {m_emitente.logradouro, m_emitente.numero, m_emitente.complemento, m_emitente.bairro,
               m_emitente.codigomunicipio, m_emitente.nomecidade, m_emitente.uf,
               somenteDigitos(m_emitente.cep), m_emitente.telefone};
    // A regime outside 1 to 4 is not copied, and the field keeps its default. The choice between
    // CSOSN and CST further down reads m_emitente.crt directly, not this field.
    if (m_emitente.crt >= 1 && m_emitente.crt <= 4) e.CRT = m_emitente.crt;

    // consumer
    QString ufDestino = m_emitente.uf;
    // Becomes true, together with the change of ufDestino, only when the customer's address is
    // accepted as complete. It later decides whether the sale may go out as a delivery, and
    // ufDestino feeds the fuel group.
    bool comEndereco = false;
    // A registered customer takes precedence over the document typed on the sale. If the
    // registered CPF or CNPJ is not valid, the document goes without a consumer; the one typed on
    // the sale is not tried in its place.
    if (v.i("codcliente") > 0) {
        const auto rc = m_c.executar(QStringLiteral(
            "SELECT c.*, cd.nomecidade, cd.uf AS ufcidade, cd.codigomunicipio FROM cliente c "
            "LEFT JOIN cidade cd ON cd.codcidade = c.codcidade WHERE c.codcliente = :c"),
            {{"c", v.i("codcliente")}});
        if (rc.linhas() && shell::CPFCNPJValido(rc.valor(0, "cnpjcpf").toString())) {
            const Linha c{rc, 0};
            Destinatario dest;
            dest.CNPJCPF = shell::LimparDocumento(c.s("cnpjcpf"));
            dest.xNome = c.s("razaosocialnome");
            const QString cep = somenteDigitos(c.tem("cep") ? c.s("cep") : QString());
            const QString uf = c.s("ufcidade");
            // The address goes in whole or not at all, since the group is made of fields that
            // belong together. The CEP may be absent, but a CEP with some other number of digits
            // than 8 rejects the address. When it is rejected the consumer is still identified, by
            // document and name.
            if (c.tem("logradouro") && c.s("logradouro").trimmed().size() > 2 &&
                c.s("numero").trimmed().size() > 1 && c.s("bairro").trimmed().size() > 2 &&
                c.i("codigomunicipio") > 0 && (cep.size() == 8 || cep.isEmpty())) {
                dest.ender = Endereco{c.s("logradouro"), c.s("numero"), c.s("complemento"),
                                      c.s("bairro"), c.i("codigomunicipio"), c.s("nomecidade"),
                                      uf, cep, QString()};
                ufDestino = uf;
                comEndereco = true;
            }
            // The phone is part of the address group, so a customer whose address was rejected
            // loses the phone as well.
            if (somenteDigitos(c.s("telefone")).size() > 7) {
                if (dest.ender) dest.ender->fone = c.s("telefone");
            }
            d.dest = dest;
        }
    } else {
        // For a consumer identified only on the sale there is just the document and a name cut to
        // 60 characters. No address is set, so this sale cannot be marked as a delivery below.
        const QString doc = shell::LimparDocumento(v.s("cnpjcpf"));
        if (!doc.isEmpty() && shell::CPFCNPJValido(doc)) {
            Destinatario dest;
            dest.CNPJCPF = doc;
            dest.xNome = v.s("nome").left(60);
            d.dest = dest;
        }
    }

    shell::MarcarLogDesempenho(QStringLiteral("  GerarNFCe: cabecalho + emitente + destinatario"));

    // items
    const auto ri = m_c.executar(QStringLiteral(
        "SELECT pv.*, cf.codigo AS cfop, p.unidademedidatrib, p.codigoanp, p.descanp, "
        "       p.percentualglpderivadopetroleo, p.percentualgasnatual, p.percentualgastnaturalimportado, "
        "       p.valorpartilhaglp, p.registroms, p.motivoisencao, p.precorevista, "
        "       p.descricao AS descricaoproduto "
        "  FROM produtovenda pv "
        "  LEFT JOIN produto p ON p.codproduto = pv.codproduto "
        "  LEFT JOIN cfop cf ON cf.codcfop = pv.codcfop "
        " WHERE pv.codvenda = :cv AND pv.statusatualizado IS NULL ORDER BY pv.sequencia"),
        {{"cv", CodVenda}});
    // Regimes 1 and 4 describe ICMS with a CSOSN, the others with a CST. The flag selects which of
    // the two is filled for each item.
    const bool simples = m_emitente.crt == 1 || m_emitente.crt == 4;
    shell::MarcarLogDesempenho(
        QStringLiteral("  GerarNFCe: le NFce + %1 produtos + pagamentos do banco").arg(ri.linhas()));
    // Items come in the order of their sequence. The product and CFOP joins are LEFT JOINs, so an
    // item whose product record is gone still reaches the document, with the product's columns
    // empty.
    for (int n = 0; n < ri.linhas(); ++n) {
        const Linha l{ri, n};
        Item it;
        it.cProd = QString::number(l.i("codproduto"));
        const QString gtin = l.s("codigobarra").trimmed();
        // An invalid barcode is not sent: both GTIN fields keep their defaults, and the item goes
        // on without it.
        if (shell::GTINValido(gtin)) it.cEAN = it.cEANTrib = gtin;
        QString desc = l.tem("descricao") ? l.s("descricao") : QString();
        // The text saved on the sale item comes first, so a later change in the product's name
        // does not alter it. The product record is the fallback for a blank one.
        if (desc.trimmed().isEmpty()) desc = l.s("descricaoproduto");
        // Each pair of backslashes in the stored text becomes a single one; the doubled count in
        // the literals is just C++ escaping.
        it.xProd = desc.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        it.NCM = l.s("ncmvenda");
        it.CFOP = l.s("cfop");
        it.uCom = l.s("unidademedidavenda");
        it.uTrib = l.s("unidademedidatrib").trimmed().isEmpty() ? it.uCom : l.s("unidademedidatrib");
        it.qCom = l.d("quantidade");
        // The document carries the item's gross total and unit price; its own
        // discount and addition go in vDesc/vOutro (TProdutoVenda::TotalNFE and
        // UnitarioNFE), or the authority's sum of the items would not close.
        const double descontoItem = l.d("descontoitem"), acrescimoItem = l.d("acrescimoitem");
        // An item stored at 18.00 after its own discount of 2.00 goes back to a gross 20.00. With
        // quantity 4 the unit price becomes 5.00, and vDesc takes the 2.00 off again.
        it.vProd = l.d("valortotal") + descontoItem - acrescimoItem;
        // The stored unit price is used when the item has no discount or addition of its own.
        // Otherwise it is derived from the gross total so that quantity times price agrees with
        // vProd, and a zero quantity gives 0 instead of a division by zero.
        it.vUnCom = (descontoItem > 0 || acrescimoItem > 0)
                        ? (it.qCom != 0 ? it.vProd / it.qCom : 0.0)
                        : l.d("valorunitario");
        it.vUnTrib = it.vUnCom;
        it.qTrib = it.qCom;
        // The taxable quantity can be in another unit, so its price is derived from the same gross
        // total. Two boxes worth 60.00 in all, with qtrib 24, give a taxable price of 2.50, and
        // both pairs multiply to 60.00.
        if (l.d("qtrib") > 0) {
            it.qTrib = l.d("qtrib");
            it.vUnTrib = it.vProd / it.qTrib;
        }
        // Two separate columns add up here, but only descontoitem was put back into vProd above.
        // With descontoitem 2.00 and desconto 1.00, vDesc is 3.00 and the item nets 1.00 less than
        // its stored total. The addition on the next line follows the same pattern.
        it.vDesc = l.d("desconto") + l.d("descontoitem");
        it.vOutro = l.d("acrescimo") + l.d("acrescimoitem");
        it.vFrete = l.d("valorfrete");
        it.vSeg = l.d("valorseguro");
        // A CEST of any length other than 7 is left out rather than sent malformed.
        if (l.s("cestvenda").trimmed().size() == 7)
            it.CEST = l.s("cestvenda").trimmed();
        it.infAdProd = l.s("infadprod");
        // The ANP code is what marks an item as fuel; without it the group stays absent. The state
        // of consumption is the customer's if the address was accepted, otherwise the emitter's.
        if (!l.s("codigoanp").trimmed().isEmpty()) {
            Combustivel c;
            c.cProdANP = l.s("codigoanp").trimmed().toInt();
            c.UFCons = ufDestino;
            c.descANP = l.s("descanp");
            c.pGLP = l.d("percentualglpderivadopetroleo");
            c.pGNn = l.d("percentualgasnatual");
            c.pGNi = l.d("percentualgastnaturalimportado");
            c.vPart = l.d("valorpartilhaglp");
            it.comb = c;
        }
        // the batches the item was sold from (medicines, drinks with a batch)
        for (const auto& lote : domain::TController_LoteProdutoVendaNF(m_c).ListarPorItemVenda(l.i("sequencia")))
            it.rastro.push_back(
                {lote->Numerolote, lote->Qlote, lote->Datacompra, lote->Datavalidade, lote->Codigoagregacao});
        // The medicine group exists only when the product has a registration; the exemption reason
        // and price alone do not create it.
        if (!l.s("registroms").trimmed().isEmpty())
            it.med = Medicamento{l.s("registroms"), l.s("motivoisencao"), l.d("precorevista")};
        it.vTotTrib = l.d("valorimpostoibpt");
        const QString cst = l.s("cst").trimmed();
        it.icms.orig = 0;
        it.icms.modBC = 3;
        // substitution values: the layout needs them for CST 10, 30, 70 and CSOSN 201, 202, 203
        it.icms.pMVAST = l.d("mva");
        // The mode follows from the margin: an MVA of 40 gives 4, and an MVA of 0 gives 6.
        it.icms.modBCST = it.icms.pMVAST > 0 ? 4 : 6;
        it.icms.vBCST = l.d("basest");
        it.icms.pICMSST = l.d("aliquotaicmsst");
        it.icms.vICMSST = l.d("valorst");
        // The code is cut from the end for CSOSN and from the second character for CST: "0102"
        // gives CSOSN 102, and "060" gives CST 60. The CST case therefore counts on a
        // three-character value. The ICMS base, rate and single-phase values are read just for the
        // CST case; under CSOSN they keep their defaults.
        if (simples) {
            it.icms.CSOSN = cst.right(3);
        } else {
            it.icms.CST = cst.mid(1, 2);
            it.icms.vBC = l.d("baseicms");
            it.icms.pICMS = l.d("aliquotaicms");
            it.icms.vICMS = l.d("valoricms");
            it.icms.pRedBC = l.d("reducao");
            it.icms.qBCMono = l.d("qbcmono");
            it.icms.adRemICMS = l.d("adremicms");
            it.icms.vICMSMono = l.d("vicmsmono");
            it.icms.qBCMonoReten = 0;
            it.icms.adRemICMSReten = l.d("adremicmsreten");
            it.icms.vICMSMonoReten = l.d("vicmsmonoreten");
            it.icms.vICMSMonoOp = 0;
            it.icms.pDif = 0;
            it.icms.vICMSMonoDif = l.d("vicmsmonodif");
            it.icms.qBCMonoRet = l.d("qbcmonoret");
            it.icms.adRemICMSRet = l.d("adremicmsret");
            it.icms.vICMSMonoRet = l.d("vicmsmonoret");
        }
        // Guards the PIS and COFINS groups against blank or unknown codes. An item whose code is
        // not in the list gets no such group and keeps the defaults, without an error. The
        // comparison is textual, so "1" does not pass for "01".
        auto cstValido = [](const QString& s) {
            static const QStringList ok = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49",
                                           "50", "51", "52", "53", "54", "55", "56", "60", "61", "62",
                                           "63", "64", "65", "66", "67", "70", "71", "72", "73", "74",
                                           "75", "98", "99"};
            return ok.contains(s);
        };
        if (cstValido(l.s("cstpisvenda").trimmed()))
            it.pis = {l.s("cstpisvenda").trimmed(), l.d("basepis"), l.d("aliquotapis"), l.d("valorpis")};
        if (cstValido(l.s("cstcofinsvenda").trimmed()))
            it.cofins = {l.s("cstcofinsvenda").trimmed(), l.d("basecofins"), l.d("aliquotacofins"),
                         l.d("valorcofins")};
        // Without a class code the item simply has no IBS/CBS group. With one, the CST must be
        // exactly three digits, and a failure ends the building of the whole document, not just of
        // this item.
        if (reforma && !l.s("ibscbs_cclasstrib").trimmed().isEmpty()) {
            IBSCBSItem r;
            r.CST = l.s("ibscbs_cst").trimmed();
            r.cClassTrib = l.s("ibscbs_cclasstrib").trimmed();
            // a class code without a rule leaves the CST empty: the authority
            // would refuse the group, so the item is refused here instead
            static const QRegularExpression cst3(QStringLiteral("^[0-9]{3}$"));
            if (!cst3.match(r.CST).hasMatch())
                throw erros::ErroOperador("Item {cprod} ({xprod}): a classificação tributária da reforma {cclasstrib} não tem regra cadastrada (CST do IBS/CBS vazio). Cadastre a regra da classificação ou retire-a do produto.", {{"cprod", it.cProd}, {"xprod", it.xProd.trimmed()}, {"cclasstrib", r.cClassTrib}});
            r.vBC = l.d("ibscbs_gibscbs_vbc");
            r.vIBS = l.d("ibscbs_gibscbs_vibs");
            r.uf = grupoRT(l, "ibscbs_gibscbs_gibsuf_", "pibsuf", "vibsuf");
            r.mun = grupoRT(l, "ibscbs_gibscbs_gibsmun_", "pibsmun", "vibsmun");
            r.cbs = grupoRT(l, "ibscbs_gibscbs_gcbs_", "pcbs", "vcbs");
            r.CSTReg = l.s("ibscbs_gibscbs_gtribregular_cstreg").trimmed();
            r.cClassTribReg = l.s("ibscbs_gibscbs_gtribregular_cclasstribreg").trimmed();
            r.pAliqEfetRegIBSUF = l.d("ibscbs_gibscbs_gtribregular_paliqefetregibsuf");
            r.vTribRegIBSUF = l.d("ibscbs_gibscbs_gtribregular_vtribregibsuf");
            r.pAliqEfetRegIBSMun = l.d("ibscbs_gibscbs_gtribregular_paliqefetregibsmun");
            r.vTribRegIBSMun = l.d("ibscbs_gibscbs_gtribregular_vtribregibsmun");
            r.pAliqEfetRegCBS = l.d("ibscbs_gibscbs_gtribregular_paliqefetregcbs");
            r.vTribRegCBS = l.d("ibscbs_gibscbs_gtribregular_vtribregcbs");
            r.pAliqIBSUFGov = l.d("ibscbs_gibscbs_gtribcompragov_paliqibsuf");
            r.vTribIBSUFGov = l.d("ibscbs_gibscbs_gtribcompragov_vtribibsuf");
            r.pAliqIBSMunGov = l.d("ibscbs_gibscbs_gtribcompragov_paliqibsmun");
            r.vTribIBSMunGov = l.d("ibscbs_gibscbs_gtribcompragov_vtribibsmun");
            r.pAliqCBSGov = l.d("ibscbs_gibscbs_gtribcompragov_paliqcbs");
            r.vTribCBSGov = l.d("ibscbs_gibscbs_gtribcompragov_vtribcbs");
            r.vIBSEstCred = l.d("ibscbs_gestornocred_vibsestcred");
            r.vCBSEstCred = l.d("ibscbs_gestornocred_vcbsestcred");
            // the code is an integer column: no value (or 0) means no presumed credit
            const QVariant cCred = ri.valor(n, QStringLiteral("ibscbs_gcredpresoper_ccredpres"));
            if (!cCred.isNull() && cCred.toInt() > 0) r.cCredPres = QString::number(cCred.toInt());
            r.vBCCredPres = l.d("ibscbs_gcredpresoper_vbccredpres");
            r.pCredPresIBS = l.d("ibscbs_gcredpresoper_gibscredpres_pcredpres");
            r.vCredPresIBS = l.d("ibscbs_gcredpresoper_gibscredpres_vcredpres");
            r.vCredPresCondSusIBS = l.d("ibscbs_gcredpresoper_gibscredpres_vcredprescondsus");
            r.pCredPresCBS = l.d("ibscbs_gcredpresoper_gcbscredpres_pcredpres");
            r.vCredPresCBS = l.d("ibscbs_gcredpresoper_gcbscredpres_vcredpres");
            r.vCredPresCondSusCBS = l.d("ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus");
            const QString mono = QStringLiteral("ibscbs_gibscbsmono_");
            // Adds the common prefix of the single-phase columns: M("gmonopadrao_vibsmono") reads
            // ibscbs_gibscbsmono_gmonopadrao_vibsmono.
            auto M = [&](const char* c) { return l.d((mono + QLatin1String(c)).toLatin1().constData()); };
            r.qBCMono = M("gmonopadrao_qbcmono");
            r.adRemIBS = M("gmonopadrao_adremibs");
            r.vIBSMono = M("gmonopadrao_vibsmono");
            r.adRemCBS = M("gmonopadrao_adremcbs");
            r.vCBSMono = M("gmonopadrao_vcbsmono");
            r.qBCMonoReten = M("gmonoreten_qbcmonoreten");
            r.adRemIBSReten = M("gmonoreten_adremibsreten");
            r.vIBSMonoReten = M("gmonoreten_vibsmonoreten");
            r.adRemCBSReten = M("gmonoreten_adremcbsreten");
            r.vCBSMonoReten = M("gmonoreten_vcbsmonoreten");
            r.qBCMonoRet = M("gmonoret_qbcmonoret");
            r.adRemIBSRet = M("gmonoret_adremibsret");
            r.vIBSMonoRet = M("gmonoret_vibsmonoret");
            r.adRemCBSRet = M("gmonoret_adremcbsret");
            r.vCBSMonoRet = M("gmonoret_vcbsmonoret");
            r.vTotIBSMonoItem = M("vtotibsmonoitem");
            r.vTotCBSMonoItem = M("vtotcbsmonoitem");
            r.vIBSTransfCred = l.d("ibscbs_gtransfcred_vibs");
            r.vCBSTransfCred = l.d("ibscbs_gtransfcred_vcbs");
            // Dates are read straight from the result, because Linha has no date accessor. A null
            // column gives an invalid QDate.
            r.competApurAjuste = ri.valor(n, QStringLiteral("ibscbs_gajustecompet_competapur")).toDate();
            r.vIBSAjuste = l.d("ibscbs_gajustecompet_vibs");
            r.vCBSAjuste = l.d("ibscbs_gajustecompet_vcbs");
            r.competApurZFM = ri.valor(n, QStringLiteral("ibscbs_gcredpresibszfm_competapur")).toDate();
            r.tpCredPresIBSZFM = l.i("ibscbs_gcredpresibszfm_tpcredpresibszfm");
            r.vCredPresIBSZFM = l.d("ibscbs_gcredpresibszfm_vcredpresibszfm");
            it.ibscbs = r;
        }
        d.itens.push_back(it);
    }

    shell::MarcarLogDesempenho(QStringLiteral("  GerarNFCe: ProdutosNFCe (%1 itens no XML)").arg(d.itens.size()));

    // payments
    const auto rp = m_c.executar(QStringLiteral(
        "SELECT pg.*, fp.nomepagamentonfce, rt.autorizacao, rt.cnpjcredenciadora, rt.bandeira "
        "  FROM pgtomovimentoecf pg "
        "  LEFT JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento "
        "  LEFT JOIN respostatef rt ON rt.codrespostatef = pg.codrespostatef "
        " WHERE pg.codvenda = :cv AND NOT coalesce(pg.cancelado, false) ORDER BY pg.codpgtomovimentoecf"),
        {{"cv", CodVenda}});
    double troco = 0;
    for (int n = 0; n < rp.linhas(); ++n) {
        const Linha l{rp, n};
        Pagamento p;
        const QString op = l.s("pay_tipo_operacao").trimmed().toUpper();
        // The operation reported by the payment comes before the registered form: "CREDIT" gives
        // "03" whatever name the form has. Any other value, or a blank one, falls back to the
        // name.
        p.tPag = op == "CREDIT" ? "03" : op == "DEBIT" ? "04" : codigoPagamento(l.s("nomepagamentonfce"));
        p.vPag = l.d("valorpago");
        // The document has a single change field, so the change of all payments is added up.
        troco += l.d("troco");
        if (p.tPag == "99") p.xPag = l.s("formapagamento");
        // Starting values for card and instant payments with no card response to show. The next
        // block replaces them when there is one.
        if (p.tPag == "03" || p.tPag == "04" || p.tPag == "17") {
            p.cartao = true;
            p.tpIntegra = 2;
            p.tBand = "99";
        }
        // Needs an authorization and the acquirer's CNPJ, except for "17", which needs the
        // authorization alone. A "17" gets just the authorization code and keeps tpIntegra 2. For
        // the others, a brand "1" is padded to "01", and a blank one leaves tBand as it was.
        if (l.b("tef") && !l.s("autorizacao").trimmed().isEmpty() &&
            (!l.s("cnpjcredenciadora").trimmed().isEmpty() || p.tPag == "17")) {
            p.cartao = true;
            p.cAut = l.s("autorizacao");
            if (p.tPag != "17") {
                p.tpIntegra = 1;
                p.CNPJ = l.s("cnpjcredenciadora");
                const QString band = l.s("bandeira").trimmed();
                if (!band.isEmpty()) p.tBand = band.rightJustified(2, QLatin1Char('0'));
            }
        }
        d.pag.push_back(p);
    }
    d.vTroco = troco;

    Totais& t = d.total;
    // These totals come from the sale record, not from the items. vST and vIPI have to be in place
    // before TotalizarNFCe, or vNF would be short by them; the others take no part in that sum.
    t.vBC = v.d("basecalculoicms");
    t.vICMS = v.d("valoricms");
    t.vBCST = v.d("basecalculost");
    t.vST = v.d("valorst");
    t.vTotTrib = v.d("totalibpt");
    t.vIPI = v.d("valoripi");
    t.vPIS = v.d("valorpis");
    t.vCOFINS = v.d("valorcofins");
    // The authority adds the items as printed (to cents) and refuses totals
    // that are not their sum, so the totals are that sum and vNF is made of it.
    TotalizarNFCe(d);
    // The single-phase totals do not enter vNF, so they can be set after it has been worked out.
    t.qBCMono = v.d("qbcmono");
    t.vICMSMono = v.d("vicmsmono");
    t.vICMSMonoReten = v.d("vicmsmonoreten");
    t.vICMSMonoRet = v.d("vicmsmonoret");
    t.qBCMonoRet = v.d("qbcmonoret");
    if (reforma) {
        t.vIS = v.d("istot_vis");
        t.vNFTot = v.d("vnftot");
        TotaisIBSCBS r;
        // Reads 0 when the sale table does not have the column, so the reform totals do not depend
        // on each of these columns being present.
        auto D = [&](const char* c) { return v.tem(c) ? v.d(c) : 0.0; };
        r.vBCIBSCBS = D("ibscbstot_vbcibscbs");
        r.vDifUF = D("ibscbstot_gibs_gibsuftot_vdif");
        r.vDevTribUF = D("ibscbstot_gibs_gibsuftot_vdevtrib");
        r.vIBSUF = D("ibscbstot_gibs_gibsuftot_vibsuf");
        r.vDifMun = D("ibscbstot_gibs_gibsmuntot_vdif");
        r.vDevTribMun = D("ibscbstot_gibs_gibsmuntot_vdevtrib");
        r.vIBSMun = D("ibscbstot_gibs_gibsmuntot_vibsmun");
        r.vIBS = D("ibscbstot_gibs_vibs");
        r.vCredPresIBS = D("ibscbstot_gibs_vcredpres");
        r.vCredPresCondSusIBS = D("ibscbstot_gibs_vcredprescondsus");
        r.vDifCBS = D("ibscbstot_gcbs_vdif");
        r.vDevTribCBS = D("ibscbstot_gcbs_vdevtrib");
        r.vCBS = D("ibscbstot_gcbs_vcbs");
        r.vCredPresCBS = D("ibscbstot_gcbs_vcredpres");
        r.vCredPresCondSusCBS = D("ibscbstot_gcbs_vcredprescondsus");
        r.vIBSEstCred = D("ibscbstot_gestornocred_vibsestcred");
        r.vCBSEstCred = D("ibscbstot_gestornocred_vcbsestcred");
        r.vIBSMono = D("ibscbstot_gmono_vibsmono");
        r.vCBSMono = D("ibscbstot_gmono_vcbsmono");
        r.vIBSMonoReten = D("ibscbstot_gmono_vibsmonoreten");
        r.vCBSMonoReten = D("ibscbstot_gmono_vcbsmonoreten");
        r.vIBSMonoRet = D("ibscbstot_gmono_vibsmonoret");
        r.vCBSMonoRet = D("ibscbstot_gmono_vcbsmonoret");
        t.ibscbs = r;
    }

    // A sale counts as a delivery only with an accepted customer address. Freight charged to the
    // sale gives modFrete 0, and no freight gives 1. Otherwise the presence, carrier and freight
    // fields keep their defaults.
    if (v.b("entrega") && comEndereco) {
        ide.indPres = 4;
        d.transportaNome = QStringLiteral("O PROPRIO");
        d.modFrete = v.d("valorfrete") > 0 ? 0 : 1;
    }
    const QString baixar = m_emitente.contador_baixarxml;
    // "Ambos" can add both the CPF and the CNPJ of the accountant. Each is checked on its own, so
    // an invalid one is skipped without blocking the other.
    if ((baixar == "CPF" || baixar == "Ambos") && shell::CPFCNPJValido(m_emitente.contador_cpf))
        d.autXML << shell::LimparDocumento(m_emitente.contador_cpf);
    if ((baixar == "CNPJ" || baixar == "Ambos") && shell::CPFCNPJValido(m_emitente.contador_cnpj))
        d.autXML << shell::LimparDocumento(m_emitente.contador_cnpj);
    if (TController_BeneficioLC224(m_c).VendaTemBeneficio(CodVenda))
        d.infAdFisco = QStringLiteral("Operacao sujeita a reducao linear de beneficios da LC 224/2025");
    d.infCpl = v.s("informacaocomplementaradicional").trimmed();
    // Set at the very end, so a build that throws leaves the previous number in the object.
    m_numero = QString::number(nNF);
    shell::MarcarLogDesempenho(QStringLiteral("  GerarNFCe: pagamentos + rodape + transporte + info adicionais"));
    return d;
}

} // namespace mesalto::nfce
