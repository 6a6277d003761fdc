// Cancellation, number voiding and local discard of offline receipts.
#include "pagamento/nfce/qvnfe.h"

#include "domain/controllers/fiscal_controllers.h"
#include "domain/controllers/venda_consultas.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/fiscal/chave.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/documentos.h"
#include "shell/log.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace mesalto::nfce {

using namespace mesalto::fiscal;

// Empty text means the cancellation was done or the operator gave up the justification prompt;
// other text is the reason it did not start. Refusals by the authority are thrown, so they pass
// through here without being shown.
QString TqvNFe::CancelarVenda(int Codvenda, const QString& Justificativa) {
    const QString r = cancelarVenda(Codvenda, Justificativa);
    if (m_exibeStatus && !r.isEmpty()) exibir(r);
    return r;
}

// Works in three stages: local checks, the event sent to the authority, then the local records.
// Nothing is written to the sale or its receipt row until the authority has accepted the event.
QString TqvNFe::cancelarVenda(int Codvenda, const QString& Justificativa) {
    Ocioso ocioso{*this};
    const NFce n0 = TController_NFce(m_c).BuscarNFcePorVenda(Codvenda);
    if (n0.chnfe.trimmed().isEmpty()) return QStringLiteral("Impossível Cancelar NFC-e Sem Chave de Acesso!");
    if (n0.status != status::Transmitida) return QStringLiteral("Impossível Cancelar NFC-e Não Transmitida!");
    QString justificativa = Justificativa;
    // In interactive use the prompt appears even when a reason was passed, with that reason handed
    // to it. Otherwise a blank reason ends the cancellation here.
    if (interativo()) {
        if (!perguntar(QStringLiteral("Cancelamento NFC-e"), QStringLiteral(" Justificativa:"), justificativa, 15))
            return {};
    } else if (justificativa.trimmed().isEmpty()) {
        return QStringLiteral("Motivo do Cancelamento não Informado!");
    }
    QByteArray xml = TController_XmlVenda(m_c).XmlDaVenda(Codvenda);
    // Without a stored XML, the file named after the access key in the NF-e folder is used
    // instead.
    if (xml.trimmed().isEmpty()) {
        QFile f(QDir(pastaNFe()).filePath(chaveParaArquivo(n0.chnfe.trimmed()) + "-nfe.xml"));
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("Não Foi Possível Carregar o XML!");
        xml = f.readAll();
    }
    try {
        // An XML that cannot be read stops the cancellation before the authority is contacted,
        // although the event below takes its key and protocol from the receipt row.
        m_xmlAssinado = nfeDoXml(xml);
    } catch (const std::exception&) {
        return QStringLiteral("Não Foi Possível Carregar o XML!");
    }
    ClienteSefaz sefaz = cliente();
    AoMudarStatus(TStatusNFe::stNfeCancelamento);
    PedidoEvento p;
    p.chave = n0.chnfe.trimmed();
    p.cnpj = shell::LimparDocumento(m_emitente.cnpjcpf);
    p.nProt = n0.nprot;
    p.xJust = justificativa;
    p.dhEvento = Relogio::agora();
    p.idLote = 1;
    const RetornoEvento r = sefaz.evento(p);
    // The authority's reason is a field of its validated answer, written for
    // the operator: it stands in the sentence as a value.
    if (r.cStatLote != 128 && r.cStat == 0)
        throw erros::ErroOperador("Ocorreram erros ao tentar efetuar o cancelamento:\r\nLote: 1\r\nAmbiente: {ambiente}\r\n"
                                  "Orgao: {orgao}\r\n\r\nStatus: {status}\r\nMotivo: {motivo}",
                                  {{"ambiente", m_config.tpAmb() == 1 ? "Produção" : "Homologação"},
                                   {"orgao", r.cOrgao},
                                   {"status", r.cStatLote},
                                   {"motivo", r.xMotivoLote.trimmed()}})
            .ComOriginal(r.xMotivoLote);
    // Only 135 lets the local cancellation go ahead. An answer with batch status 128 and event
    // status 0 passes the test above and is stopped here. Both throws come before the first local
    // write, so the sale and its receipt row keep their state.
    if (r.cStat != 135)
        throw erros::ErroOperador("Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\nCódigo:{codigo}\r\n"
                                  "Motivo: {motivo}",
                                  {{"codigo", r.cStat}, {"motivo", r.xMotivo.trimmed()}})
            .ComOriginal(QStringLiteral("%1 - %2").arg(r.cStat).arg(r.xMotivo));
    exibir(QString::number(r.cStat) + " - " + r.xMotivo);
    shell::MarcarLogDesempenho(QStringLiteral("  CancelarVenda: venda %1 | cStat do evento = %2 (%3)")
                                   .arg(Codvenda)
                                   .arg(r.cStat)
                                   .arg(r.xMotivo));
    shell::MarcarLogDesempenho(QStringLiteral("  CancelarVenda: APLICANDO cancelamento (grava NFce, estorna estoque)"));
    // From here on the authority has already registered the cancellation, so these steps bring the
    // local records into line with it. Skipping one would leave the sale, its stock or its
    // payments disagreeing with the receipt.
    m_venda.gravarJustificativaCancelamento(Codvenda, justificativa);
    // The row is read again after the exchange, so the save does not write back the older values
    // held in n0.
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(Codvenda);
    n.status = status::Cancelada;
    n.cstat = QStringLiteral("135");
    n.xmotivo = r.xMotivo;
    n.dhrecibo = Relogio::agora();
    TController_NFce(m_c).Salvar(n);
    // the event with its registration is the cancellation's fiscal record
    TController_XmlVenda(m_c).Gravar(Codvenda, r.xmlProcessado.isEmpty() ? r.xmlResposta : r.xmlProcessado, n.cstat,
                    status::Cancelada, n.xmotivo);
    m_venda.aoCancelarVenda(Codvenda);
    m_venda.voltarEstoque(Codvenda);
    m_venda.desvincularVenda(Codvenda);
    m_venda.cancelarPagamentos(Codvenda);
    return {};
}

// The outcome comes back as the result and its text through m_mensagem, which is cleared first so
// that a message from an earlier call is not shown. Some refusals, such as a sale that is not
// found, return false with no text.
bool TqvNFe::InutilizaVenda(int Codvenda, const QString& Justificativa, bool ExibirRetorno) {
    m_mensagem.clear();
    const bool r = inutilizaVenda(Codvenda, Justificativa, ExibirRetorno);
    if (m_exibeStatus && ExibirRetorno && !m_mensagem.isEmpty()) exibir(m_mensagem);
    return r;
}

bool TqvNFe::inutilizaVenda(int Codvenda, const QString& Justificativa, bool ExibirRetorno) {
    Ocioso ocioso{*this};
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(Codvenda);
    // Other statuses, an empty one included, go on to the request.
    if (n.status == status::Transmitida || n.status == status::Inutilizada) {
        m_mensagem = "Impossível Inutilizar NFC-e " + n.status;
        return false;
    }
    const auto venda = domain::TController_Venda(m_c).Buscar(Codvenda);
    if (!venda || venda->Codvenda == 0) return false;
    // ExibirRetorno also decides whether the operator may be asked. With a blank reason and
    // ExibirRetorno false, the method ends before any request is sent.
    QString justificativa = Justificativa;
    if (justificativa.trimmed().isEmpty()) {
        // the sale's stored reason is only offered, never used unasked
        if (!ExibirRetorno) return false;
        justificativa = venda->JustificativaCancelamento;
        if (!perguntar(QStringLiteral("Inutilizar NFC-e"), QStringLiteral(" Justificativa:"), justificativa, 15))
            return false;
    }
    const int numero = venda->Numeronf;
    RetornoInutilizacao r;
    // Tells that the request returned an answer, not that the voiding was accepted; the cStat test
    // below decides that. It stays false when the call throws, and r then keeps its defaults.
    bool inutilizou = false;
    try {
        AoMudarStatus(TStatusNFe::stNfeInutilizacao);
        // The number is given as both ends of the range, so number 120 is voided as 120 to 120.
        r = cliente().inutilizar(m_emitente.cnpjcpf, Relogio::hoje().year(),
                                 venda->Modelo.trimmed().toInt(), venda->serie.trimmed().toInt(), numero, numero,
                                 justificativa);
        inutilizou = true;
        m_mensagem = QString::number(r.cStat) + " - " + r.xMotivo;
        if (r.cStat == 563 || r.cStat == 256)
            m_mensagem += QStringLiteral("\r\n\r\nA numeração já estava inutilizada na SEFAZ: NFC-e marcada como Inutilizada.");
    } catch (const std::exception& e) {
        // The exception ends here: its text becomes the message, the attempt is still logged, and
        // the method returns false below.
        m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.inutilizaVenda"));
    }
    shell::MarcarLogDesempenho(QStringLiteral("  InutilizaVenda: venda %1 | inutilizou agora = %2 | cStat = %3 (%4)")
                                   .arg(Codvenda)
                                   .arg(inutilizou ? QStringLiteral("True") : QStringLiteral("False"))
                                   .arg(r.cStat)
                                   .arg(r.xMotivo));
    // 256 and 563 count as success because the number is already void at the authority. A retry
    // after a lost answer can therefore still finish the local side.
    if (!inutilizou || !(r.cStat == 102 || r.cStat == 256 || r.cStat == 563)) {
        shell::MarcarLogDesempenho(QStringLiteral("  InutilizaVenda: NAO aplicou (venda intacta, estoque nao estornado)"));
        return false;
    }
    shell::MarcarLogDesempenho(
        QStringLiteral("  InutilizaVenda: APLICANDO inutilizacao (grava NFce, estorna estoque, cancela venda)"));
    m_venda.gravarJustificativaCancelamento(Codvenda, justificativa);
    n.status = status::Inutilizada;
    // Keeps the code actually received, so a number voided earlier remains distinguishable from
    // one voided now (102).
    n.cstat = QString::number(r.cStat);
    n.dhrecibo = Relogio::agora();
    n.xmotivo = r.xMotivo;
    n.nprot = r.nProt;
    // An answer without a protocol field may carry it in its text. From "(nProt:123)", ini lands
    // just past the 6 characters of the marker and fim on the parenthesis, giving "123". Without a
    // closing parenthesis the rest of the text is taken.
    if (n.nprot.isEmpty() && r.xMotivo.contains("nProt:")) {
        const int ini = r.xMotivo.indexOf("nProt:") + 6;
        const int fim = r.xMotivo.indexOf(')', ini);
        n.nprot = r.xMotivo.mid(ini, fim < 0 ? -1 : fim - ini).trimmed();
    }
    // The receipt's key is replaced by the id of the voiding answer, without its "ID" letters and
    // cut to 44 characters.
    n.chnfe = QString(r.id).remove(QStringLiteral("ID"), Qt::CaseInsensitive).left(44);
    TController_NFce(m_c).Salvar(n);
    TController_XmlVenda(m_c).Gravar(Codvenda, r.xmlProcessado, n.cstat, status::Inutilizada, n.xmotivo);
    // The same four steps as in cancelarVenda, again after the receipt row and the XML have been
    // saved.
    m_venda.aoCancelarVenda(Codvenda);
    m_venda.voltarEstoque(Codvenda);
    m_venda.desvincularVenda(Codvenda);
    m_venda.cancelarPagamentos(Codvenda);
    return true;
}

// Voids a range of numbers that no sale uses. Protocolo and xMotivo are filled only when the
// result is true; for other answers and for errors the text is in m_mensagem.
bool TqvNFe::InutilizarFaixa(int CodModeloSerie, int nInicial, int nFinal, const QString& Justificativa,
                             QString& Protocolo, QString& xMotivo) {
    Ocioso ocioso{*this};
    const auto ms = domain::TController_ModeloSerie(m_c).Buscar(CodModeloSerie);
    if (!ms || ms->Codmodeloserie == 0) return false;
    // A sale's number is voided with the sale (InutilizaVenda), which undoes
    // it; voided here it would stay a sale waiting for a receipt it can no
    // longer get.
    const auto comVenda = m_c.executar(QStringLiteral("SELECT min(numeronf) FROM venda WHERE codmodeloserie = :m AND "
                                                      "numeronf BETWEEN :i AND :f"),
                                       {{"m", CodModeloSerie}, {"i", nInicial}, {"f", nFinal}})
                              .unicoValor();
    // min() over no rows is null, which means the range is free. For the range 10 to 20 with sales
    // numbered 12 and 15, the message names 12.
    if (!comVenda.isNull()) {
        exibir(QStringLiteral("O número %1 é de uma venda: a inutilização dele é pela venda.").arg(comVenda.toInt()));
        return false;
    }
    // The insert shares this block with the request, so a database error is also reported through
    // m_mensagem and a false result.
    try {
        AoMudarStatus(TStatusNFe::stNfeInutilizacao);
        const RetornoInutilizacao r = cliente().inutilizar(
            m_emitente.cnpjcpf, Relogio::hoje().year(), ms->Modelo.trimmed().toInt(), ms->Serie.trimmed().toInt(),
            nInicial, nFinal, Justificativa);
        m_mensagem = QString::number(r.cStat) + " - " + r.xMotivo;
        // voided now or before (563, 256): the series' numbers without
        // receipt leave the range out
        if (r.cStat == 102 || r.cStat == 256 || r.cStat == 563)
            m_c.executar(QStringLiteral("INSERT INTO nfce_inutilizacao (codmodeloserie, ninicial, nfinal, nprot, "
                                        "xmotivo, justificativa) VALUES (:m, :i, :f, :p, :x, :j)"),
                         {{"m", CodModeloSerie}, {"i", nInicial}, {"f", nFinal}, {"p", r.nProt.left(20)},
                          {"x", r.xMotivo.left(255)}, {"j", Justificativa.left(255)}});
        // 256 and 563 have recorded the range above but still return false, since this call did
        // not do the voiding; the out parameters stay untouched.
        if (r.cStat != 102) return false;
        Protocolo = r.nProt;
        xMotivo = r.xMotivo;
        return true;
    } catch (const std::exception& e) {
        m_mensagem = erros::RegistrarErroOperador(e, QStringLiteral("TqvNFe.InutilizarFaixa"));
        return false;
    }
}

// Works on local records alone: no request is sent and no XML is stored. The receipt's current
// status is not tested, so the caller must have chosen a receipt that may be dropped. The result
// is true unless a step throws.
bool TqvNFe::InutilizaContingencia(int Codvenda, const QString& Justificativa) {
    m_venda.gravarJustificativaCancelamento(Codvenda, Justificativa);
    NFce n = TController_NFce(m_c).BuscarNFcePorVenda(Codvenda);
    // A status of its own keeps a receipt dropped locally apart from one voided at the authority
    // (Inutilizada). The row's cstat, protocol and key are left as they were.
    n.status = status::ContingenciaInut;
    n.dhrecibo = Relogio::agora();
    TController_NFce(m_c).Salvar(n);
    m_venda.voltarEstoque(Codvenda);
    m_venda.desvincularVenda(Codvenda);
    m_venda.cancelarPagamentos(Codvenda);
    // Called last here, after stock, links and payments are undone, whereas the other two paths
    // call it before them.
    m_venda.aoCancelarVenda(Codvenda);
    return true;
}

} // namespace mesalto::nfce
