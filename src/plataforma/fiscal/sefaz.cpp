/*
 * Sends requests to the tax authority's services and turns the answers into plain result structs.
 * Each operation builds its message, hands it to chamar, which finds the address in the table,
 * wraps the message in a SOAP envelope and posts it, and then lets lerResposta find the expected
 * element. Connection failures and unusable answers throw ErroComunicacao, while a refusal by the
 * authority is returned as a cStat for the caller to judge. Messages that need a signature are
 * signed once complete and sent as the same bytes. The helpers at the end cut the NFe out of a
 * document and join it with its protocol.
 */
#include "plataforma/fiscal/sefaz.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/fiscal/chave.h"
#include "plataforma/fiscal/esquema.h"
#include "plataforma/fiscal/xml_p.h"
#include "plataforma/http/http.h"
#include "plataforma/nucleo/contagem.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <thread>
#include <zlib.h>

namespace mesalto::fiscal {

namespace {

// Insertion and lookup both go through this key, so case and outer spaces do not matter: " sp", 2
// and "NfeAutorizacao" give "SP;2;nfeautorizacao".
QString chaveTabela(const QString& uf, int amb, const QString& s) {
    return uf.trimmed().toUpper() + ';' + QString::number(amb) + ';' + s.trimmed().toLower();
}

QByteArray gzip(const QByteArray& dados) {
    z_stream z{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own format.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized by deflateBound for the whole input, so that a single deflate call with
    // Z_FINISH can complete the stream.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer to the bytes written; total_out is read before deflateEnd releases the
    // stream.
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

QString ns(const char* s) { return QString::fromLatin1(s); }

// An answer without protNFe gives a default Protocolo, whose cStat 0 tells the caller that there
// was none.
Protocolo lerProtocolo(xmlDoc* d, xmlNode* raiz) {
    Protocolo p;
    xmlNode* prot = xml::achar(raiz, "protNFe");
    if (!prot) return p;
    xmlNode* inf = xml::achar(prot, "infProt");
    p.cStat = xml::textoDe(inf, "cStat").toInt();
    p.xMotivo = xml::textoDe(inf, "xMotivo");
    p.chNFe = xml::textoDe(inf, "chNFe");
    p.nProt = xml::textoDe(inf, "nProt");
    p.dhRecbto = xml::lerDataHora(xml::textoDe(inf, "dhRecbto"));
    // Kept as text, because the node itself goes away with the caller's document.
    p.xml = xml::escreverNo(d, prot);
    return p;
}

// The message inside the SOAP body (retEnviNFe, retConsSitNFe...).
xml::Doc lerResposta(const QByteArray& corpo, const char* elemento, xmlNode** retorno) {
    // A parse failure is turned into ErroComunicacao, so that an HTML page from a proxy, for
    // example, counts as a communication failure and not as a data error.
    xml::Doc d = [&] {
        try {
            return xml::ler(corpo);
        } catch (const std::exception&) {
            throw ErroComunicacao("ERRO NAO CATALOGADO: resposta da SEFAZ não é XML");
        }
    }();
    *retorno = xml::achar(xmlDocGetRootElement(d.get()), elemento);
    if (!*retorno)
        throw ErroComunicacao(std::string("ERRO NAO CATALOGADO: resposta sem ") + elemento);
    // The node in *retorno belongs to this document, so the caller must keep the returned Doc
    // alive while reading from it.
    return d;
}

} // namespace

TabelaEnderecos TabelaEnderecos::carregar(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw erros::ErroOperador("Tabela de endereços da SEFAZ não encontrada: {arquivo}", {{"arquivo", arquivo}});
    return ler(f.readAll(), arquivo);
}

// Columns are found by their header name, so their order is free and extra columns are ignored.
// One malformed row rejects the whole table.
TabelaEnderecos TabelaEnderecos::ler(const QByteArray& texto, const QString& origem) {
    const QList<QByteArray> linhas = texto.split('\n');
    QHash<QString, int> col;
    if (!linhas.isEmpty()) {
        const QList<QByteArray> cab = linhas.first().trimmed().split('\t');
        for (int i = 0; i < cab.size(); ++i) col.insert(QString::fromUtf8(cab[i].trimmed()).toLower(), i);
    }
    // The eight names are checked before any row is read; otherwise campo would get the default
    // index 0 for a missing column and silently read the first one.
    for (const char* c : {"uf", "ambiente", "autorizador", "servico", "versao", "operacao", "metodo", "url"})
        if (!col.contains(QString::fromLatin1(c)))
            throw erros::ErroOperador("Tabela de endereços da SEFAZ sem a coluna \"{valor}\": {origem}", {{"valor", QString::fromLatin1(c)}, {"origem", origem}});
    TabelaEnderecos t;
    for (int n = 1; n < linhas.size(); ++n) {
        // Trimming also removes a carriage return and trailing tabs, so a row may end up with
        // fewer cells than the header; campo reads those as empty.
        const QByteArray linha = linhas[n].trimmed();
        if (linha.isEmpty()) continue;
        const QList<QByteArray> p = linha.split('\t');
        auto campo = [&](const char* nome) {
            const int i = col.value(QString::fromLatin1(nome));
            const QString v = i < p.size() ? QString::fromUtf8(p[i]).trimmed() : QString();
            // "-" and a missing cell both come out as an empty string, the one form of "none" that
            // the checks below test for.
            return v == QLatin1String("-") ? QString() : v;
        };
        bool ok = false;
        const int amb = campo("ambiente").toInt(&ok);
        if (!ok || campo("uf").size() != 2 || campo("servico").isEmpty())
            throw erros::ErroOperador("Linha {valor} inválida na tabela de endereços da SEFAZ: {origem}", {{"valor", n + 1}, {"origem", origem}});
        // A well-formed row without an address is left out, so asking for that service later fails
        // in servico instead of calling nothing.
        if (campo("url").isEmpty()) continue;
        // A later row with the same state, environment and service replaces the earlier one.
        t.definir(campo("uf"), amb, campo("servico"),
                  {campo("url"), campo("operacao"), campo("metodo"), campo("versao"), campo("autorizador")});
    }
    if (t.vazia())
        throw erros::ErroOperador("Tabela de endereços da SEFAZ vazia: {origem}", {{"origem", origem}});
    return t;
}

// Returns a copy of the entry. The address is tested again here because definir also accepts an
// entry without one.
ServicoSefaz TabelaEnderecos::servico(const QString& uf, int tpAmb, const QString& servico) const {
    const auto it = m_servicos.constFind(chaveTabela(uf, tpAmb, servico));
    if (it == m_servicos.cend() || it->url.isEmpty())
        throw erros::ErroOperador("Endereço do serviço {servico} da SEFAZ não cadastrado para UF {valor}, ambiente {tpamb}", {{"servico", servico}, {"valor", uf}, {"tpamb", tpAmb}});
    return *it;
}

QString TabelaEnderecos::url(const QString& uf, int tpAmb, const QString& s) const {
    return servico(uf, tpAmb, s).url;
}

void TabelaEnderecos::definir(const QString& uf, int tpAmb, const QString& servico,
                              const ServicoSefaz& s) {
    m_servicos.insert(chaveTabela(uf, tpAmb, servico), s);
}

// Returns the body of the answer only for HTTP status 200; every other outcome throws. The table
// entry is checked before any connection is opened.
QByteArray ClienteSefaz::chamar(const QString& servico, const QByteArray& dados, bool zip) {
    const ServicoSefaz s = m_c.enderecos.servico(m_c.uf, m_c.tpAmb, servico);
    // A table row may carry an address alone, which is enough for url but not for a SOAP call, so
    // this is tested here and not while loading.
    if (s.operacao.isEmpty() || s.metodo.isEmpty())
        throw erros::ErroOperador("Serviço {servico} da SEFAZ (UF {valor}) sem operação na tabela de endereços", {{"servico", servico}, {"valor", m_c.uf}});
    // the authority dispatches on the action: <wsdl namespace>/<operation>
    const QByteArray nsAcao = "http://www.portalfiscal.inf.br/nfe/wsdl/" + s.operacao.toLatin1();
    // With operacao "A" and metodo "b" the action ends in "A/b", or in "A/bZip" for compressed
    // data. The suffix and the element name below must change together.
    const QByteArray acao = nsAcao + '/' + s.metodo.toLatin1() + (zip ? "Zip" : "");
    // Gzip output is binary and cannot stand in XML, hence the Base64. Uncompressed data is
    // embedded as markup, not as escaped text.
    QByteArray corpo = zip ? "<nfeDadosMsgZip xmlns=\"" + nsAcao + "\">" + gzip(dados).toBase64() +
                                 "</nfeDadosMsgZip>"
                           : "<nfeDadosMsg xmlns=\"" + nsAcao + "\">" + dados + "</nfeDadosMsg>";
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
        "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>" +
        corpo + "</soap12:Body></soap12:Envelope>";
    // The certificate authenticates us to the authority only over TLS: an
    // address in the clear (an edited address table) is never called.
    if (!s.url.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        throw ErroComunicacao(QStringLiteral("O endereço do serviço %1 da SEFAZ (UF %2) não usa HTTPS: confira a "
                                             "tabela de endereços \"enderecos-nfce.tsv\".")
                                  .arg(servico, m_c.uf)
                                  .toStdString());
    http::Requisicao r;
    r.metodo = "POST";
    r.url = s.url.trimmed();
    r.corpo = envelope;
    // SOAP 1.2 carries the action as a parameter of the content type, not in a SOAPAction header
    // as SOAP 1.1 does.
    r.cabecalhos.append({"Content-Type", "application/soap+xml; charset=utf-8; action=\"" + acao + "\""});
    r.tempoConexaoMs = m_c.tempoConexaoMs;
    r.tempoTotalMs = m_c.tempoTotalMs;
    r.caBundle = m_c.caBundle;
    r.certificado = http::CertificadoCliente{m_c.certificado.pfx, m_c.certificado.senha};
    const http::Resposta resp = http::executar(r);
    // Failures without a code of their own fall to the default text, which shares its "Erro HTTP:"
    // start with the status error below.
    switch (resp.falha) {
    case http::Falha::Nenhuma: break;
    case http::Falha::TempoEsgotado:
        throw ErroComunicacao("12002 - Tempo limite de conexão esgotado", resp.erro);
    case http::Falha::Resolucao:
        throw ErroComunicacao("12007 - Servidor não encontrado", resp.erro);
    case http::Falha::Conexao:
        throw ErroComunicacao("12029 - Não foi possível conectar", resp.erro);
    default: throw ErroComunicacao("Erro HTTP: a conexão com a SEFAZ falhou", resp.erro);
    }
    // A SOAP fault sent with status 500 also ends here, so its body is not read.
    if (resp.status != 200)
        throw ErroComunicacao(QStringLiteral("Erro HTTP: %1").arg(resp.status), resp.textoStatus);
    return resp.corpo;
}

// Returns the authority's status as it came; deciding which cStat means that the service is
// running is left to the caller.
RetornoStatus ClienteSefaz::statusServico() {
    const QByteArray msg = "<consStatServ versao=\"4.00\" xmlns=\"" + QByteArray(xml::NS_NFE) +
                           "\"><tpAmb>" + QByteArray::number(m_c.tpAmb) + "</tpAmb><cUF>" +
                           QByteArray::number(codigoUF(m_c.uf)) +
                           "</cUF><xServ>STATUS</xServ></consStatServ>";
    const QByteArray resp = chamar("NfeStatusServico", msg, false);
    xmlNode* ret = nullptr;
    xml::Doc d = lerResposta(resp, "retConsStatServ", &ret);
    return {xml::textoDe(ret, "cStat").toInt(), xml::textoDe(ret, "xMotivo")};
}

// Asks for a synchronous result with indSinc 1. The caller must look at both cStat, for the lot,
// and prot.cStat, for the document, since a refusal does not throw. May block the calling thread
// while it waits for a receipt.
RetornoAutorizacao ClienteSefaz::autorizar(const QByteArray& nfe, const QString& lote, bool zip) {
    QByteArray corpoNFe = nfe;
    // An XML declaration may stand only at the start of a document, so it is cut before the NFe
    // goes inside enviNFe. The rest of the text is not rebuilt, which keeps the signed content as
    // it was.
    if (corpoNFe.startsWith("<?xml")) corpoNFe = corpoNFe.mid(corpoNFe.indexOf("?>") + 2).trimmed();
    // The lot number is reduced to its first 15 digits.
    const QByteArray msg = "<enviNFe versao=\"4.00\" xmlns=\"" + QByteArray(xml::NS_NFE) +
                           "\"><idLote>" + somenteDigitos(lote).left(15).toLatin1() +
                           "</idLote><indSinc>1</indSinc>" + corpoNFe + "</enviNFe>";
    const QByteArray resp = chamar("NfeAutorizacao", msg, zip);
    xmlNode* ret = nullptr;
    xml::Doc d = lerResposta(resp, "retEnviNFe", &ret);
    RetornoAutorizacao r;
    r.cStat = xml::textoDe(ret, "cStat").toInt();
    r.xMotivo = xml::textoDe(ret, "xMotivo");
    r.nRec = xml::textoDe(xml::achar(ret, "infRec"), "nRec");
    r.prot = lerProtocolo(d.get(), ret);
    r.xmlResposta = xml::escreverNo(d.get(), ret);
    // Every status but 103 is final here, refusals included.
    if (r.cStat != 103) return r;
    // received, not yet processed: the result comes from the receipt query
    if (r.nRec.isEmpty())
        throw ErroComunicacao("ERRO NAO CATALOGADO: lote recebido pela SEFAZ sem número de recibo");
    // Negative waits count as zero. With aguardarMs 2000, intervaloMs 1000 and tentativas 3, the
    // pauses are 2 s before the first query and 1 s before the second and the third, besides the
    // time of the queries themselves.
    const int tentativas = std::max(1, m_c.tentativas);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, m_c.aguardarMs)));
    for (int i = 0; i < tentativas; ++i) {
        if (i) std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, m_c.intervaloMs)));
        if (m_c.aoConsultarRecibo) m_c.aoConsultarRecibo();
        // An exception from the query is not caught, so a connection failure ends the loop at
        // once, even with attempts left.
        const RetornoAutorizacao q = consultarRecibo(r.nRec);
        // Only 105, still in processing, leads to another try. What is returned is the receipt's
        // answer, so its xmlResposta replaces that of the first call.
        if (q.cStat != 105) return q;
    }
    // Thrown as ErroOperador and not as ErroComunicacao: the authority did answer and holds the
    // lot. The receipt number in the text lets it be queried again with consultarRecibo.
    throw erros::ErroOperador("Lote em processamento na SEFAZ: recibo {nrec} sem resultado após {consultas}", {{"nrec", r.nRec}, {"consultas", FormatarContagem(tentativas, QStringLiteral("consulta"), QStringLiteral("consultas"))}});
}

// Makes a single query without waiting; the repetition for 105 lives in autorizar.
RetornoAutorizacao ClienteSefaz::consultarRecibo(const QString& nRec) {
    const QByteArray msg = "<consReciNFe versao=\"4.00\" xmlns=\"" + QByteArray(xml::NS_NFE) +
                           "\"><tpAmb>" + QByteArray::number(m_c.tpAmb) + "</tpAmb><nRec>" +
                           somenteDigitos(nRec).toLatin1() + "</nRec></consReciNFe>";
    // The check comes before the network call and sees the message without its SOAP envelope.
    validarEsquema(msg, QStringLiteral("consReciNFe_v4.00.xsd"));
    const QByteArray resp = chamar("NfeRetAutorizacao", msg, false);
    xmlNode* ret = nullptr;
    xml::Doc d = lerResposta(resp, "retConsReciNFe", &ret);
    RetornoAutorizacao r;
    r.cStat = xml::textoDe(ret, "cStat").toInt();
    r.xMotivo = xml::textoDe(ret, "xMotivo");
    r.nRec = xml::textoDe(ret, "nRec");
    // Falls back to the number asked for, so the result still names its receipt when the answer
    // leaves it out.
    if (r.nRec.isEmpty()) r.nRec = nRec;
    r.prot = lerProtocolo(d.get(), ret);
    r.xmlResposta = xml::escreverNo(d.get(), ret);
    return r;
}

// The key goes into the message as given, without the digit filter that receipts get, so the
// caller must pass the bare key.
RetornoConsulta ClienteSefaz::consultar(const QString& chave) {
    const QByteArray msg = "<consSitNFe versao=\"4.00\" xmlns=\"" + QByteArray(xml::NS_NFE) +
                           "\"><tpAmb>" + QByteArray::number(m_c.tpAmb) +
                           "</tpAmb><xServ>CONSULTAR</xServ><chNFe>" + chave.toLatin1() +
                           "</chNFe></consSitNFe>";
    const QByteArray resp = chamar("NfeConsultaProtocolo", msg, false);
    xmlNode* ret = nullptr;
    xml::Doc d = lerResposta(resp, "retConsSitNFe", &ret);
    RetornoConsulta r;
    r.cStat = xml::textoDe(ret, "cStat").toInt();
    r.xMotivo = xml::textoDe(ret, "xMotivo");
    r.chNFe = xml::textoDe(ret, "chNFe");
    r.prot = lerProtocolo(d.get(), ret);
    // Must follow the reading of the protocol, which supplies the key when the answer has none at
    // its own level.
    if (r.chNFe.isEmpty()) r.chNFe = r.prot.chNFe;
    r.xmlResposta = xml::escreverNo(d.get(), ret);
    return r;
}

// Asks the authority to void the numbers nIni to nFim of one series. The order is fixed: build the
// tree, sign it, check it against the schema, send it. The outcome is in cStat; a refusal does not
// throw.
RetornoInutilizacao ClienteSefaz::inutilizar(const QString& cnpj, int ano, int modelo, int serie,
                                             int nIni, int nFim, const QString& xJust) {
    const int cUF = codigoUF(m_c.uf);
    const QString doc = somenteDigitos(cnpj);
    // Fixed widths make up the Id. State code 35, year 2024, model 65, series 1 and numbers 10 to
    // 12 give "ID", "35", "24", the document digits, "65", "001", "000000010" and "000000012",
    // written without gaps.
    const QString id = QStringLiteral("ID%1%2%3%4%5%6%7")
                           .arg(cUF, 2, 10, QLatin1Char('0'))
                           .arg(ano % 100, 2, 10, QLatin1Char('0'))
                           .arg(doc)
                           .arg(modelo, 2, 10, QLatin1Char('0'))
                           .arg(serie, 3, 10, QLatin1Char('0'))
                           .arg(nIni, 9, 10, QLatin1Char('0'))
                           .arg(nFim, 9, 10, QLatin1Char('0'));
    xml::Doc pedido(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* raiz = xmlNewNode(nullptr, BAD_CAST "inutNFe");
    // From here the document owns the root and what is added below it, and frees them together.
    xmlDocSetRootElement(pedido.get(), raiz);
    // The null prefix makes this the default namespace, written as a plain xmlns attribute.
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST xml::NS_NFE, nullptr));
    xmlNewProp(raiz, BAD_CAST "versao", BAD_CAST "4.00");
    xmlNode* inf = xml::grupo(raiz, "infInut");
    // The Id has to be set before signing, because the signature refers to the element by it.
    xmlNewProp(inf, BAD_CAST "Id", BAD_CAST id.toLatin1().constData());
    xml::filho(inf, "tpAmb", QString::number(m_c.tpAmb));
    xml::filho(inf, "xServ", ns("INUTILIZAR"));
    xml::filho(inf, "cUF", QString::number(cUF));
    // Two digits, as in the Id above: 2024 gives "24" and 2005 gives "05".
    xml::filho(inf, "ano", QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')));
    // Eleven digits are taken as a CPF; any other length goes out as a CNPJ.
    xml::filho(inf, doc.size() == 11 ? "CPF" : "CNPJ", doc);
    xml::filho(inf, "mod", QString::number(modelo));
    xml::filho(inf, "serie", QString::number(serie));
    xml::filho(inf, "nNFIni", QString::number(nIni));
    xml::filho(inf, "nNFFin", QString::number(nFim));
    xml::filho(inf, "xJust", xJust.trimmed().left(255));
    // The tree must be complete at this point. A later change to the signed element would
    // invalidate the signature, so the same bytes are checked, sent and stored.
    const QByteArray assinado = assinarXml(xml::escrever(pedido.get()), "infInut", m_c.certificado);
    validarEsquema(assinado, QStringLiteral("inutNFe_v4.00.xsd"));
    const QByteArray resp = chamar("NfeInutilizacao", assinado, false);
    xmlNode* ret = nullptr;
    xml::Doc d = lerResposta(resp, "retInutNFe", &ret);
    RetornoInutilizacao r;
    // The status of this service is read from the inner infInut, not from the root of the answer.
    xmlNode* infRet = xml::achar(ret, "infInut");
    r.cStat = xml::textoDe(infRet, "cStat").toInt();
    r.xMotivo = xml::textoDe(infRet, "xMotivo");
    r.nProt = xml::textoDe(infRet, "nProt");
    r.id = xml::atributo(infRet, "Id");
    if (r.id.isEmpty()) r.id = id;
    // The range is copied from the request, not read from the answer.
    r.nNFIni = nIni;
    r.nNFFin = nFim;
    // Built whatever the status is, unlike the document in evento, so the caller must check cStat
    // before keeping it as proof.
    r.xmlProcessado = "<ProcInutNFe versao=\"4.00\" xmlns=\"" + QByteArray(xml::NS_NFE) + "\">" +
                      assinado + xml::escreverNo(d.get(), ret) + "</ProcInutNFe>";
    return r;
}

// Sends one cancellation event, plain or by substitution, in a lot of its own. The type chosen
// here must agree in the Id, in tpEvento and in the fields of detEvento.
RetornoEvento ClienteSefaz::evento(const PedidoEvento& p) {
    const QString tp = p.substituicao ? ns("110112") : ns("110111");
    // "ID", the six-digit type, the 44-digit key and the sequence number make 54 characters. The
    // final "01" matches the nSeqEvento of 1 written below.
    const QString id = "ID" + tp + p.chave + "01";
    xml::Doc pedido(xmlNewDoc(BAD_CAST "1.0"));
    xmlNode* raiz = xmlNewNode(nullptr, BAD_CAST "envEvento");
    xmlDocSetRootElement(pedido.get(), raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST xml::NS_NFE, nullptr));
    xmlNewProp(raiz, BAD_CAST "versao", BAD_CAST "1.00");
    xml::filho(raiz, "idLote", QString::number(p.idLote));
    xmlNode* ev = xml::grupo(raiz, "evento");
    xmlNewProp(ev, BAD_CAST "versao", BAD_CAST "1.00");
    xmlNode* inf = xml::grupo(ev, "infEvento");
    xmlNewProp(inf, BAD_CAST "Id", BAD_CAST id.toLatin1().constData());
    xml::filho(inf, "cOrgao", QString::number(codigoUF(m_c.uf)));
    xml::filho(inf, "tpAmb", QString::number(m_c.tpAmb));
    const QString doc = somenteDigitos(p.cnpj);
    xml::filho(inf, doc.size() == 11 ? "CPF" : "CNPJ", doc);
    xml::filho(inf, "chNFe", p.chave);
    xml::filho(inf, "dhEvento", xml::dataHora(p.dhEvento));
    xml::filho(inf, "tpEvento", tp);
    xml::filho(inf, "nSeqEvento", ns("1"));
    xml::filho(inf, "verEvento", ns("1.00"));
    xmlNode* det = xml::grupo(inf, "detEvento");
    xmlNewProp(det, BAD_CAST "versao", BAD_CAST "1.00");
    // A substitution needs chaveSubstituta and cOrgaoAutor from the caller; a plain cancellation
    // ignores both. The elements are written in sequence, so their order here is their order in
    // the XML.
    if (p.substituicao) {
        xml::filho(det, "descEvento", ns("Cancelamento por substituicao"));
        xml::filho(det, "cOrgaoAutor", QString::number(p.cOrgaoAutor));
        xml::filho(det, "tpAutor", ns("1"));
        xml::filho(det, "verAplic", ns("1.0.0.0"));
        xml::filho(det, "nProt", p.nProt);
        xml::filho(det, "xJust", p.xJust.trimmed().left(255));
        xml::filho(det, "chNFeRef", p.chaveSubstituta);
    } else {
        xml::filho(det, "descEvento", ns("Cancelamento"));
        xml::filho(det, "nProt", p.nProt);
        xml::filho(det, "xJust", p.xJust.trimmed().left(255));
    }
    // Signs infEvento inside the lot, after its last field has been added.
    const QByteArray assinado =
        assinarXml(xml::escrever(pedido.get()), "infEvento", m_c.certificado);
    // Only the plain cancellation is checked against this schema; a substitution goes out without
    // a local check.
    if (!p.substituicao) validarEsquema(assinado, QStringLiteral("envEventoCancNFe_v1.00.xsd"));
    const QByteArray resp = chamar("RecepcaoEvento", assinado, false);
    xmlNode* ret = nullptr;
    xml::Doc d = lerResposta(resp, "retEnvEvento", &ret);
    RetornoEvento r;
    r.cStatLote = xml::textoDe(ret, "cStat").toInt();
    r.xMotivoLote = xml::textoDe(ret, "xMotivo");
    r.cOrgao = xml::textoDe(ret, "cOrgao");
    // The lot and the event have separate statuses: a lot can be processed while its event is
    // refused, so cStat decides and not cStatLote.
    xmlNode* infRet = xml::achar(xml::achar(ret, "retEvento"), "infEvento");
    r.cStat = xml::textoDe(infRet, "cStat").toInt();
    r.xMotivo = xml::textoDe(infRet, "xMotivo");
    r.nProt = xml::textoDe(infRet, "nProt");
    r.xmlResposta = xml::escreverNo(d.get(), ret);
    // xmlProcessado stays empty for any other status, which marks an event that was not
    // registered.
    if (r.cStat == 135 || r.cStat == 136 || r.cStat == 155) {
        // Parses the signed bytes again because the pedido tree was built before signing. Only
        // evento is taken from it, without the envEvento around it.
        xml::Doc enviado = xml::ler(assinado);
        r.xmlProcessado = "<procEventoNFe versao=\"1.00\" xmlns=\"" + QByteArray(xml::NS_NFE) + "\">" +
                          xml::escreverNo(enviado.get(), xml::achar(xmlDocGetRootElement(enviado.get()), "evento")) +
                          xml::escreverNo(d.get(), xml::achar(ret, "retEvento")) + "</procEventoNFe>";
    }
    return r;
}

// Returns the NFe element alone, dropping whatever surrounds it, such as an nfeProc with an older
// protocol.
QByteArray nfeDoXml(const QByteArray& texto) {
    xml::Doc d = xml::ler(texto);
    xmlNode* nfe = xml::achar(xmlDocGetRootElement(d.get()), "NFe");
    if (!nfe) throw erros::ErroOperador("XML sem o elemento NFe");
    return xml::escreverNo(d.get(), nfe);
}

// Parses the whole text on each call, so reading several fields from a large document this way
// repeats that work.
QString textoElemento(const QByteArray& texto, const char* elemento) {
    xml::Doc d = xml::ler(texto);
    return xml::textoDe(xmlDocGetRootElement(d.get()), elemento);
}

// Accepts a bare NFe or an existing nfeProc. As nfeDoXml keeps only the NFe, a second call
// replaces the protocol instead of nesting documents. protNFe is inserted as given, without
// comparing its key with the NFe; Protocolo::xml has the form expected here.
QByteArray montarProcNFe(const QByteArray& nfeAssinada, const QByteArray& protNFe) {
    QByteArray nfe = nfeDoXml(nfeAssinada);
    return "<nfeProc versao=\"4.00\" xmlns=\"" + QByteArray(xml::NS_NFE) + "\">" + nfe + protNFe +
           "</nfeProc>";
}

} // namespace mesalto::fiscal
