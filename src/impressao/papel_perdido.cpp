/*
 * Turns a paper that CUPS ended without printing into a log entry, a record kept for the current
 * thread and a Portuguese notice for the operator. Live collectors form a stack linked through a
 * thread-local pointer, and a loss goes to the top one only. The notice is built separately from
 * the same record, with queries on the caller's connection to put a table or printer name in place
 * of a code.
 */
#include "impressao/papel_perdido.h"

#include "shell/log.h"

namespace mesalto::impressao::papeis {

namespace {

// Not owned; null while no collector lives on this thread, and a loss is then only logged.
thread_local ColetorPerdidos* t_coletor = nullptr;

// A nonzero id matches by id alone. Id 0 also matches by queue, ignoring case and outer blanks, so
// " cozinha " finds "COZINHA"; if several rows share the queue, ativo and then the lowest id
// decide.
const QString QNomeImpressora = QStringLiteral(
    "SELECT nome FROM impressora"
    " WHERE id = :id OR (:id = 0 AND upper(btrim(impressora)) = upper(btrim(:fila)))"
    " ORDER BY id = :id DESC, ativo DESC, id LIMIT 1");

const QString QMesaDoPedido = QStringLiteral(
    "SELECT m.nome FROM pedido p JOIN mesa m ON m.codmesa = p.codmesa WHERE p.codpedido = :codpedido");

const QString QMesasDaTransferencia = QStringLiteral(
    "SELECT mesaorigem, mesadestino FROM transfmesaimpressao WHERE codtransf = :codtransf");

// Empty both when the join finds no row and when the name is blank, so callers need one test.
QString mesaDoPedido(bd::Conexao& c, int codPedido) {
    const bd::Resultado r = c.executarPreparado(QMesaDoPedido, {{"codpedido", codPedido}});
    return r.linhas() ? r.valor(0, 0).toString().trimmed() : QString();
}

} // namespace

ColetorPerdidos::ColetorPerdidos() : m_anterior(t_coletor) { t_coletor = this; }

// Restores the enclosing collector, so nested ones must end in reverse order, on the thread that
// created them.
ColetorPerdidos::~ColetorPerdidos() { t_coletor = m_anterior; }

// The swap empties the collector, so a second call returns only papers lost since the first.
QList<PapelPerdido> ColetorPerdidos::retirar() {
    QList<PapelPerdido> r;
    r.swap(m_perdidos);
    return r;
}

void ColetorPerdidos::registrar(const PapelPerdido& p) {
    try {
        shell::GravarLog(QStringLiteral("ImpressaoV3.FALHA.") + p.contexto,
                         QStringLiteral("A impressora %1 (fila %2) não imprimiu: o trabalho %3 terminou %4 na CUPS%5. "
                                        "O papel volta para a fila.")
                             .arg(p.impressora, p.fila)
                             .arg(p.trabalho)
                             .arg(p.fim, p.motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(p.motivo)));
    } catch (...) {
        // the settling goes on without the log
    }
    // Outside the try, so a paper is collected even when logging it threw.
    if (t_coletor)
        t_coletor->m_perdidos.push_back(p);
}

QString NomeDaImpressora(bd::Conexao& c, int impressoraId, const QString& fila) {
    const bd::Resultado r = c.executarPreparado(QNomeImpressora, {{"id", impressoraId}, {"fila", fila}});
    const QString nome = r.linhas() ? r.valor(0, 0).toString().trimmed() : QString();
    return nome.isEmpty() ? fila : nome;
}

QString DescreverPapel(bd::Conexao& c, const PapelPerdido& p) {
    const QString n = QString::number(p.documento);
    if (p.tabela == u"produtopedido") {
        const QString mesa = mesaDoPedido(c, p.documento);
        return mesa.isEmpty() ? QStringLiteral("a produção do pedido %1").arg(n)
                              : QStringLiteral("a produção da mesa %1 (pedido %2)").arg(mesa, n);
    }
    if (p.tabela == u"produtoentrega")
        return p.papel == u"GUIA" ? QStringLiteral("a guia do pedido %1").arg(n)
                                  : QStringLiteral("a produção do pedido %1").arg(n);
    // Here documento is a transfer code, not an order number.
    if (p.tabela == u"transfmesaimpressao") {
        const bd::Resultado r = c.executarPreparado(QMesasDaTransferencia, {{"codtransf", p.documento}});
        if (r.linhas())
            return QStringLiteral("a transferência da mesa %1 para a mesa %2")
                .arg(r.valor(0, 0).toString().trimmed(), r.valor(0, 1).toString().trimmed());
        return QStringLiteral("a transferência %1").arg(n);
    }
    if (p.tabela == u"cancelamentoentrega")
        return QStringLiteral("o cancelamento do pedido %1").arg(n);
    if (p.tabela == u"solicitacaoconta") {
        const QString mesa = mesaDoPedido(c, p.documento);
        return mesa.isEmpty() ? QStringLiteral("a conta do pedido %1").arg(n)
                              : QStringLiteral("a conta da mesa %1 (pedido %2)").arg(mesa, n);
    }
    return QStringLiteral("um papel");
}

QString AvisoPapelPerdido(bd::Conexao& c, const PapelPerdido& p) {
    return QStringLiteral("A impressora %1 não imprimiu %2. O papel volta para a fila e sai assim que ela voltar.")
        .arg(p.impressora, DescreverPapel(c, p));
}

} // namespace mesalto::impressao::papeis
