#include "pagamento/nfce/autoridade_falsa.h"

#include "plataforma/fiscal/esquema.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QUrl>
#include <QRegularExpression>
#include <mutex>
#include <zlib.h>

namespace mesalto::teste {

namespace {

const char* NS = "http://www.portalfiscal.inf.br/nfe";

QByteArray gunzip(const QByteArray& dados) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    QByteArray saida;
    char buf[65536];
    int rc = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        saida.append(buf, qsizetype(sizeof buf - z.avail_out));
    } while (rc == Z_OK);
    inflateEnd(&z);
    return saida;
}

QByteArray entre(const QByteArray& s, const QByteArray& abre, const QByteArray& fecha) {
    const qsizetype i = s.indexOf(abre);
    if (i < 0) return {};
    const qsizetype ini = s.indexOf('>', i) + 1;
    const qsizetype fim = s.indexOf(fecha, ini);
    return fim < 0 ? QByteArray() : s.mid(ini, fim - ini);
}

QByteArray envelope(const QByteArray& corpo) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg>" +
           corpo + "</nfeResultMsg></soap:Body></soap:Envelope>";
}

QByteArray agora() { return QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate).toLatin1(); }

QByteArray esc(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

RespostaHttp resposta(int status, const QByteArray& texto) {
    RespostaHttp r;
    r.status = status;
    r.texto = texto;
    return r;
}

// The number of a document of its model and series, as the authority keys
// it: "65/1/101".
QString numeroDoDocumento(const QByteArray& nfe) {
    return QString::fromLatin1(entre(nfe, "<mod>", "</mod>") + '/' + entre(nfe, "<serie>", "</serie>") + '/' +
                               entre(nfe, "<nNF>", "</nNF>"));
}

QString numeroDaChave(const QString& chave) {
    return QStringLiteral("%1/%2/%3").arg(chave.mid(20, 2)).arg(chave.mid(22, 3).toInt()).arg(chave.mid(25, 9).toInt());
}

QByteArray protNFe(const QString& chave, int cStat, const QString& motivo, const QString& nProt,
                   const QByteArray& digVal) {
    return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><chNFe>" +
           chave.toLatin1() + "</chNFe><dhRecbto>" + agora() + "</dhRecbto>" +
           (nProt.isEmpty() ? QByteArray() : "<nProt>" + nProt.toLatin1() + "</nProt>") +
           (digVal.isEmpty() ? QByteArray() : "<digVal>" + digVal + "</digVal>") + "<cStat>" +
           QByteArray::number(cStat) + "</cStat><xMotivo>" + esc(motivo) + "</xMotivo></infProt></protNFe>";
}

} // namespace

struct AutoridadeFalsa::Estado {
    mutable std::mutex mutex;
    CenarioAutorizacao cenario = CenarioAutorizacao::Autorizar;
    QHash<QString, QPair<int, QString>> documentos;
    QHash<QString, int> pedidos;
    QHash<QString, QByteArray> mensagens;
    QStringList chamadas;
    int recusados = 0;
    // WSDL service -> the path it is served at (from the table handed out)
    QHash<QString, QByteArray> caminhos;
    // lots received and not yet asked for: receipt -> result
    struct Lote {
        QString chave;
        int cStat = 0;
        QString motivo, nProt;
        QByteArray digVal;
        int emProcessamento = 0;
    };
    QHash<QString, Lote> lotes;
    qint64 proximoRecibo = 351000000000001;
    QString titular;
    // model/series/number -> the key authorised with it; numbers voided
    QHash<QString, QString> numeros;
    QSet<QString> inutilizados;
    int foraDoEsquema = 0;
    qint64 proximoProtocolo = 135260000000001;
    QString novoProtocolo() { return QString::number(proximoProtocolo++); }
};

AutoridadeFalsa::AutoridadeFalsa() : m_estado(std::make_unique<Estado>()) {
    m_servidor = std::make_unique<ServidorHttpsTeste>([this](const PedidoHttp& p) { return tratar(p); });
}

AutoridadeFalsa::~AutoridadeFalsa() { m_servidor->parar(); }

QByteArray AutoridadeFalsa::tabelaPublicada() {
    QFile f(QStringLiteral(MESALTO_ENDERECOS_NFCE));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray AutoridadeFalsa::tabelaEnderecos(const QString& uf) {
    const QList<QByteArray> linhas = tabelaPublicada().split('\n');
    QByteArray t = linhas.value(0) + '\n';
    const QByteArray base = "https://127.0.0.1:" + QByteArray::number(porta());
    std::lock_guard l(m_estado->mutex);
    for (const QByteArray& linha : linhas.mid(1)) {
        QList<QByteArray> c = linha.trimmed().split('\t');
        if (c.size() < 8 || c[0] != uf.toLatin1()) continue;
        if (c[5] != "-" && c[6] != "-" && c[7].startsWith("http")) {
            const QByteArray caminho = QUrl(QString::fromLatin1(c[7])).path().toLatin1();
            c[7] = base + caminho;
            m_estado->caminhos.insert(QString::fromLatin1(c[5]), caminho);
        }
        t += c.join('\t') + '\n';
    }
    return t;
}

void AutoridadeFalsa::cenario(CenarioAutorizacao c) {
    std::lock_guard l(m_estado->mutex);
    m_estado->cenario = c;
}

void AutoridadeFalsa::registrar(const QString& chave, int cStat, const QString& nProt) {
    std::lock_guard l(m_estado->mutex);
    m_estado->documentos[chave] = {cStat, nProt};
    m_estado->numeros.insert(numeroDaChave(chave), chave);
}

QStringList AutoridadeFalsa::numerosAutorizados() const {
    std::lock_guard l(m_estado->mutex);
    QStringList n = m_estado->numeros.keys();
    n.sort();
    return n;
}

QStringList AutoridadeFalsa::numerosInutilizados() const {
    std::lock_guard l(m_estado->mutex);
    QStringList n(m_estado->inutilizados.begin(), m_estado->inutilizados.end());
    n.sort();
    return n;
}

int AutoridadeFalsa::foraDoEsquema() const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->foraDoEsquema;
}

int AutoridadeFalsa::situacao(const QString& chave) const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->documentos.value(chave).first;
}

QString AutoridadeFalsa::protocolo(const QString& chave) const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->documentos.value(chave).second;
}

QStringList AutoridadeFalsa::chamadas() const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->chamadas;
}

int AutoridadeFalsa::recusados() const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->recusados;
}

int AutoridadeFalsa::pedidos(const QString& servico) const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->pedidos.value(servico);
}

QByteArray AutoridadeFalsa::ultimaMensagem(const QString& servico) const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->mensagens.value(servico);
}

QString AutoridadeFalsa::titularCertificado() const {
    std::lock_guard l(m_estado->mutex);
    return m_estado->titular;
}

RespostaHttp AutoridadeFalsa::tratar(const PedidoHttp& p) {
    // dispatch on the SOAP 1.2 action, as a real authority does
    static const QHash<QString, QString> operacoes = {
        {"NFeAutorizacao4", "nfeAutorizacaoLote"},     {"NFeRetAutorizacao4", "nfeRetAutorizacaoLote"},
        {"NFeStatusServico4", "nfeStatusServicoNF"},   {"NFeConsultaProtocolo4", "nfeConsultaNF"},
        {"NFeInutilizacao4", "nfeInutilizacaoNF"},     {"NFeRecepcaoEvento4", "nfeRecepcaoEvento"}};
    const QString acao = QRegularExpression("action=\"([^\"]*)\"")
                             .match(QString::fromLatin1(p.cabecalho("Content-Type")))
                             .captured(1);
    const QString prefixo = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
    const QStringList partes = acao.startsWith(prefixo) ? acao.mid(prefixo.size()).split('/') : QStringList();
    const QString servico = partes.value(0);
    if (aoReceber) aoReceber(servico);
    std::lock_guard l(m_estado->mutex);
    Estado& e = *m_estado;
    if (e.cenario == CenarioAutorizacao::ForaDoAr) return resposta(503, "Service Unavailable");
    const bool zip = p.corpo.contains("<nfeDadosMsgZip");
    const QString metodo = operacoes.value(servico) + (zip && servico == "NFeAutorizacao4" ? "Zip" : "");
    const QByteArray ns = "xmlns=\"" + prefixo.toLatin1() + servico.toLatin1() + "\"";
    e.chamadas << acao + ' ' + QString::fromLatin1(p.caminho);
    if (partes.size() != 2 || !operacoes.contains(servico) || partes.value(1) != metodo ||
        !p.corpo.contains((zip ? "<nfeDadosMsgZip " : "<nfeDadosMsg ") + ns) ||
        e.caminhos.value(servico) != p.caminho) {
        e.recusados++;
        RespostaHttp f = resposta(500, "Internal Server Error");
        f.tipo = "application/soap+xml; charset=utf-8";
        f.corpo = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
                  "<soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
                  "<soap:Text xml:lang=\"en\">Server did not recognize the value of HTTP Header SOAPAction</soap:Text>"
                  "</soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
        return f;
    }
    QByteArray msg = entre(p.corpo, "<nfeDadosMsgZip", "</nfeDadosMsgZip>");
    msg = msg.isEmpty() ? entre(p.corpo, "<nfeDadosMsg", "</nfeDadosMsg>") : gunzip(QByteArray::fromBase64(msg));
    e.pedidos[servico]++;
    e.mensagens[servico] = msg;
    e.titular = p.titularCertificado;
    RespostaHttp r;
    r.tipo = "application/soap+xml; charset=utf-8";

    if (servico == "NFeStatusServico4") {
        r.corpo = envelope("<retConsStatServ versao=\"4.00\" xmlns=\"" + QByteArray(NS) +
                           "\"><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><cStat>107</cStat>"
                           "<xMotivo>Servico em Operacao</xMotivo><cUF>35</cUF><dhRecbto>" +
                           agora() + "</dhRecbto></retConsStatServ>");
        return r;
    }
    if (servico == "NFeAutorizacao4") {
        const QString chave =
            QRegularExpression("Id=\"NFe(\\d{44})\"").match(QString::fromLatin1(msg)).captured(1);
        const QByteArray digVal = entre(msg, "<DigestValue", "</DigestValue>");
        // payments less the change must equal the document's total
        qint64 pagos = 0;
        for (const auto& m : QRegularExpression("<vPag>([0-9.]+)</vPag>").globalMatch(QString::fromLatin1(msg)))
            pagos += qRound64(m.captured(1).toDouble() * 100);
        const qint64 troco = qRound64(entre(msg, "<vTroco", "</vTroco>").toDouble() * 100);
        const qint64 vNF = qRound64(entre(msg, "<vNF", "</vNF>").toDouble() * 100);
        // ICMSTot must be the sum of the items as written, and vNF made of it
        const QString texto = QString::fromLatin1(msg);
        const QString tot = QString::fromLatin1(entre(msg, "<ICMSTot", "</ICMSTot>"));
        const auto centavos = [](const QString& s, const char* tag) {
            const QRegularExpression re(QStringLiteral("<%1>(-?[0-9.]+)</%1>").arg(QLatin1String(tag)));
            qint64 soma = 0;
            for (const auto& m : re.globalMatch(s))
                soma += qRound64(m.captured(1).toDouble() * 100);
            return soma;
        };
        qint64 itensProd = 0, itensDesc = 0, itensOutro = 0, itensFrete = 0, itensSeg = 0;
        for (const auto& m : QRegularExpression(QStringLiteral("<prod>(.*?)</prod>"),
                                                QRegularExpression::DotMatchesEverythingOption)
                                 .globalMatch(texto)) {
            const QString p = m.captured(1);
            itensProd += centavos(p, "vProd");
            itensDesc += centavos(p, "vDesc");
            itensOutro += centavos(p, "vOutro");
            itensFrete += centavos(p, "vFrete");
            itensSeg += centavos(p, "vSeg");
        }
        int rejeicaoTotais = 0;
        if (centavos(tot, "vProd") != itensProd)
            rejeicaoTotais = 564;
        else if (centavos(tot, "vDesc") != itensDesc || centavos(tot, "vOutro") != itensOutro ||
                 centavos(tot, "vFrete") != itensFrete || centavos(tot, "vSeg") != itensSeg)
            rejeicaoTotais = 535;
        else if (vNF != centavos(tot, "vProd") - centavos(tot, "vDesc") + centavos(tot, "vST") +
                            centavos(tot, "vFrete") + centavos(tot, "vSeg") + centavos(tot, "vOutro") +
                            centavos(tot, "vII") + centavos(tot, "vIPI"))
            rejeicaoTotais = 610;
        int cStat = 100;
        QString motivo = QStringLiteral("Autorizado o uso da NF-e");
        QString nProt;
        // the lot against the official schema, as the authority reads it
        int rejeicaoLote = 0;
        QString motivoLote;
        try {
            fiscal::validarEsquema(msg, QStringLiteral("enviNFe_v4.00.xsd"));
        } catch (const std::exception& ex) {
            e.foraDoEsquema++;
            rejeicaoLote = 225;
            motivoLote = QStringLiteral("Rejeicao: Falha no Schema XML do lote de NFe: ") + QString::fromUtf8(ex.what());
        }
        // one number of a series, one document: another key with it is refused
        const QString numero = numeroDoDocumento(msg);
        if (!rejeicaoLote && e.inutilizados.contains(numero)) {
            rejeicaoLote = 206;
            motivoLote = QStringLiteral("Rejeicao: NF-e ja esta inutilizada na Base de dados da SEFAZ");
        } else if (!rejeicaoLote && e.numeros.contains(numero) && e.numeros.value(numero) != chave) {
            rejeicaoLote = 539;
            motivoLote = QStringLiteral("Rejeicao: Duplicidade de NF-e, com diferenca na Chave de Acesso [chNFe:%1]")
                             .arg(e.numeros.value(numero));
        }
        switch (rejeicaoLote ? CenarioAutorizacao::Rejeitar : e.cenario) {
        case CenarioAutorizacao::Autorizar:
        case CenarioAutorizacao::AutorizarForaPrazo:
        case CenarioAutorizacao::RespostaPerdida:
            if (e.cenario == CenarioAutorizacao::AutorizarForaPrazo) {
                cStat = 150;
                motivo = QStringLiteral("Autorizado o uso da NF-e, autorizacao fora de prazo");
            }
            nProt = e.novoProtocolo();
            // a lot in processing is not known by its key yet
            if (respostaSincrona || e.cenario == CenarioAutorizacao::RespostaPerdida || consultasEmProcessamento == 0)
                e.documentos[chave] = {cStat, nProt};
            if (e.cenario == CenarioAutorizacao::RespostaPerdida) {
                e.numeros.insert(numero, chave);
                r.fecharSemResposta = true;
                return r;
            }
            break;
        case CenarioAutorizacao::Rejeitar:
            cStat = rejeicaoLote ? rejeicaoLote : codigoRejeicao;
            motivo = rejeicaoLote ? motivoLote : motivoRejeicao;
            break;
        case CenarioAutorizacao::Duplicidade: {
            const auto anterior = e.documentos.value(chave);
            cStat = 204;
            motivo = QStringLiteral("Rejeicao: Duplicidade de NF-e [nProt:%1][dhAut:%2]")
                         .arg(anterior.second, QString::fromLatin1(agora()));
            break;
        }
        case CenarioAutorizacao::TempoEsgotado:
            r.atrasoMs = atrasoMs;
            break;
        case CenarioAutorizacao::ForaDoAr: break;
        }
        if (rejeicaoTotais && (cStat == 100 || cStat == 150)) {
            e.documentos.remove(chave);
            cStat = rejeicaoTotais;
            motivo = rejeicaoTotais == 564 ? QStringLiteral("Rejeicao: Total do Produto / Servico difere do somatorio dos itens")
                     : rejeicaoTotais == 535 ? QStringLiteral("Rejeicao: Total do Desconto, Outros, Frete ou Seguro difere do somatorio dos itens")
                                             : QStringLiteral("Rejeicao: Total da NF difere do somatorio dos Valores compoe o valor Total da NF");
            nProt.clear();
        }
        if (pagos - troco != vNF && (cStat == 100 || cStat == 150)) {
            e.documentos.remove(chave);
            cStat = 869;
            motivo = QStringLiteral("Rejeicao: Valor do troco incorreto");
            nProt.clear();
        }
        if (cStat == 100 || cStat == 150) e.numeros.insert(numero, chave);
        if (respostaSincrona) {
            r.corpo = envelope("<retEnviNFe versao=\"4.00\" xmlns=\"" + QByteArray(NS) +
                               "\"><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><cStat>104</cStat>"
                               "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>" +
                               agora() + "</dhRecbto>" + protNFe(chave, cStat, motivo, nProt, digVal) +
                               "</retEnviNFe>");
            return r;
        }
        const QString recibo = QString::number(e.proximoRecibo++);
        e.lotes.insert(recibo, {chave, cStat, motivo, nProt, digVal, consultasEmProcessamento});
        r.corpo = envelope("<retEnviNFe versao=\"4.00\" xmlns=\"" + QByteArray(NS) +
                           "\"><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><cStat>103</cStat>"
                           "<xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF><dhRecbto>" +
                           agora() + "</dhRecbto><infRec><nRec>" + recibo.toLatin1() +
                           "</nRec><tMed>1</tMed></infRec></retEnviNFe>");
        return r;
    }
    if (servico == "NFeRetAutorizacao4") {
        const QString recibo = QString::fromLatin1(entre(msg, "<nRec", "</nRec>"));
        QByteArray corpo = "<tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><nRec>" + recibo.toLatin1() + "</nRec>";
        auto it = e.lotes.find(recibo);
        if (it == e.lotes.end()) {
            corpo += "<cStat>106</cStat><xMotivo>Lote nao localizado</xMotivo><cUF>35</cUF><dhRecbto>" + agora() +
                     "</dhRecbto>";
        } else if (it->emProcessamento > 0) {
            it->emProcessamento--;
            corpo += "<cStat>105</cStat><xMotivo>Lote em processamento</xMotivo><cUF>35</cUF><dhRecbto>" + agora() +
                     "</dhRecbto>";
        } else {
            if ((it->cStat == 100 || it->cStat == 150) && !e.documentos.contains(it->chave))
                e.documentos[it->chave] = {it->cStat, it->nProt};
            corpo += "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>" + agora() +
                     "</dhRecbto>" + protNFe(it->chave, it->cStat, it->motivo, it->nProt, it->digVal);
        }
        r.corpo = envelope("<retConsReciNFe versao=\"4.00\" xmlns=\"" + QByteArray(NS) + "\">" + corpo +
                           "</retConsReciNFe>");
        return r;
    }
    if (servico == "NFeConsultaProtocolo4") {
        const QString chave = QString::fromLatin1(entre(msg, "<chNFe", "</chNFe>"));
        QByteArray corpo;
        if (!e.documentos.contains(chave)) {
            corpo = "<cStat>217</cStat><xMotivo>Rejeicao: NF-e nao consta na base de dados da SEFAZ</xMotivo>"
                    "<cUF>35</cUF><dhRecbto>" + agora() + "</dhRecbto><chNFe>" + chave.toLatin1() + "</chNFe>";
        } else {
            const auto [cStat, nProt] = e.documentos.value(chave);
            const QString motivo = cStat == 101   ? QStringLiteral("Cancelamento de NF-e homologado")
                                   : cStat == 150 ? QStringLiteral("Autorizado o uso da NF-e, autorizacao fora de prazo")
                                                  : QStringLiteral("Autorizado o uso da NF-e");
            corpo = "<cStat>" + QByteArray::number(cStat) + "</cStat><xMotivo>" + esc(motivo) +
                    "</xMotivo><cUF>35</cUF><dhRecbto>" + agora() + "</dhRecbto><chNFe>" + chave.toLatin1() +
                    "</chNFe>" + protNFe(chave, cStat == 101 ? 100 : cStat, QStringLiteral("Autorizado o uso da NF-e"),
                                         nProt, {});
        }
        r.corpo = envelope("<retConsSitNFe versao=\"4.00\" xmlns=\"" + QByteArray(NS) +
                           "\"><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic>" + corpo + "</retConsSitNFe>");
        return r;
    }
    if (servico == "NFeRecepcaoEvento4") {
        const QString chave = QString::fromLatin1(entre(msg, "<chNFe", "</chNFe>"));
        const QByteArray tp = entre(msg, "<tpEvento", "</tpEvento>");
        if (codigoLoteEvento != 128) {
            r.corpo = envelope("<retEnvEvento versao=\"1.00\" xmlns=\"" + QByteArray(NS) + "\"><idLote>" +
                               entre(msg, "<idLote", "</idLote>") +
                               "</idLote><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><cOrgao>35</cOrgao><cStat>" +
                               QByteArray::number(codigoLoteEvento) + "</cStat><xMotivo>" + esc(motivoLoteEvento) +
                               "</xMotivo></retEnvEvento>");
            return r;
        }
        QString nProt;
        if (codigoEvento == 135) {
            nProt = e.novoProtocolo();
            if (e.documentos.contains(chave)) e.documentos[chave].first = 101;
        }
        r.corpo = envelope(
            "<retEnvEvento versao=\"1.00\" xmlns=\"" + QByteArray(NS) + "\"><idLote>" +
            entre(msg, "<idLote", "</idLote>") +
            "</idLote><tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
            "<xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb>"
            "<verAplic>SEFAZ-FALSA</verAplic><cOrgao>35</cOrgao><cStat>" +
            QByteArray::number(codigoEvento) + "</cStat><xMotivo>" + esc(motivoEvento) + "</xMotivo><chNFe>" +
            chave.toLatin1() + "</chNFe><tpEvento>" + tp + "</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>" +
            agora() + "</dhRegEvento>" + (nProt.isEmpty() ? QByteArray() : "<nProt>" + nProt.toLatin1() + "</nProt>") +
            "</infEvento></retEvento></retEnvEvento>");
        return r;
    }
    if (servico == "NFeInutilizacao4") {
        const QByteArray id = QRegularExpression("Id=\"(ID\\d+)\"").match(QString::fromLatin1(msg)).captured(1).toLatin1();
        // a number a document was authorised with is never voided
        const QByteArray prefixo = entre(msg, "<mod", "</mod>") + '/' + entre(msg, "<serie", "</serie>") + '/';
        const int ini = entre(msg, "<nNFIni", "</nNFIni>").toInt(), fim = entre(msg, "<nNFFin", "</nNFFin>").toInt();
        int codigo = codigoInutilizacao;
        QString motivoResposta = motivoInutilizacao;
        for (int n = ini; n <= fim && codigo == 102; ++n)
            if (e.numeros.contains(QString::fromLatin1(prefixo) + QString::number(n))) {
                codigo = 241;
                motivoResposta = QStringLiteral("Rejeicao: Um numero da faixa ja foi utilizado");
            }
        if (codigo == 102)
            for (int n = ini; n <= fim; ++n) e.inutilizados.insert(QString::fromLatin1(prefixo) + QString::number(n));
        QByteArray inf = "<tpAmb>2</tpAmb><verAplic>SEFAZ-FALSA</verAplic><cStat>" + QByteArray::number(codigo) +
                         "</cStat><xMotivo>" + esc(motivoResposta) + "</xMotivo><cUF>35</cUF>";
        if (codigo == 102) {
            inf += "<ano>" + entre(msg, "<ano", "</ano>") + "</ano><CNPJ>" + entre(msg, "<CNPJ", "</CNPJ>") +
                   "</CNPJ><mod>" + entre(msg, "<mod", "</mod>") + "</mod><serie>" + entre(msg, "<serie", "</serie>") +
                   "</serie><nNFIni>" + entre(msg, "<nNFIni", "</nNFIni>") + "</nNFIni><nNFFin>" +
                   entre(msg, "<nNFFin", "</nNFFin>") + "</nNFFin><dhRecbto>" + agora() + "</dhRecbto>";
            if (inutilizacaoComProtocolo) inf += "<nProt>" + e.novoProtocolo().toLatin1() + "</nProt>";
        }
        r.corpo = envelope("<retInutNFe versao=\"4.00\" xmlns=\"" + QByteArray(NS) + "\"><infInut Id=\"" + id +
                           "\">" + inf + "</infInut></retInutNFe>");
        return r;
    }
    return resposta(404, "Not Found");
}

} // namespace mesalto::teste
