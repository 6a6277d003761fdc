// Bill, payment summary and transfer guide.
#include "impressao/consultas.h"
#include "plataforma/nucleo/frase_operador.h"
#include "impressao/impressores.h"
#include "impressao/saida_cups.h"
#include "plataforma/dados/conjunto.h"
#include "shell/arquivo_ini.h"
#include "shell/programa.h"

#include <stdexcept>

namespace mesalto::impressao {

// contaMesa calls this between taking its row locks and confirmar(), and only for an order that is
// still open.
void TImpressoresRestV3::BloqueiaMesa(int codMesa) {
    m_fonte().executar(sql::QBloqueiaMesa, {{"CODMESA", codMesa}});
}

// Reads the current data module through dmAtual() instead of creating it; the callers here run
// CriaDM() first.
QString TImpressoresRestV3::GetImpressoraContaMesa() {
    TDMImpressoesRestV3& dm = dmAtual();
    QString nome;
    // The Mesalto program takes its bill printer from the local ini file, the others from the
    // settings in the data module.
    if (m_opcoes.programa == Programa::Mesalto)
        nome = shell::ArquivoIni(shell::arquivoNaPastaPrograma(QStringLiteral("confrest.ini")))
                   .ler(QStringLiteral("impressora"), QStringLiteral("conta"));
    else
        nome = dm.config().conferencia;
    // A name that is blank or not installed on this machine falls back to the default printer, so
    // an outdated setting does not stop the bill.
    if (!nome.trimmed().isEmpty() && ImpressoraInstalada(nome)) return nome;
    return ImpressoraPadrao();
}

namespace {

// Prints a paper that keeps no item history: preview, or the queue; a failure
// is raised to the caller.
void imprimirDireto(TDMImpressoesRestV3& dm, relatorio::Relatorio& rel, const QString& fila, int esperaMs,
                    const QString& titulo) {
    // Preview is decided before the queue is checked, so it works with no printer at all.
    if (dm.config().visualizar) {
        rel.visualizar();
        return;
    }
    if (fila.trimmed().isEmpty())
        throw erros::ErroOperador("Nenhuma impressora para imprimir {titulo}.", {{"titulo", titulo}});
    const ResultadoEnvio r = EnviarPdf(fila, rel.gerarPdf(), 1, titulo, esperaMs);
    // An error that came from outside is attached as the original and kept out of the message
    // text; one of our own is shown inside it.
    if (!r.ok)
        throw r.erroDeFora ? erros::ErroOperador("Falha ao imprimir {titulo} em {fila}.", {{"titulo", titulo}, {"fila", fila}})
                                 .ComOriginal(r.erro)
                           : erros::ErroOperador("Falha ao imprimir {titulo} em {fila}: {erro}",
                                                 {{"titulo", titulo}, {"fila", fila}, {"erro", r.erro}});
}

} // namespace

// False means there was nothing to print: no order, no bill row or no items. A failed print raises
// instead, so callers must handle both.
bool TImpressoresRestV3::GuiaContaMesaV3(int codPedido, const QString& tipo, const QString& solicitante,
                                         const QString& impressora) {
    return contaMesa(codPedido, tipo, solicitante, impressora, nullptr).has_value();
}

TImpressoresRestV3::ResultadoPapel TImpressoresRestV3::GuiaContaMesaRegistrada(int codPedido, const QString& tipo,
                                                                               const QString& solicitante,
                                                                               const QString& impressora,
                                                                               const RegistroPapel& registro) {
    // An order with nothing to print is reported as Impresso, so the caller does not take it for a
    // failure.
    return contaMesa(codPedido, tipo, solicitante, impressora, &registro).value_or(ResultadoPapel::Impresso);
}

// Shared body of the two public calls. Updates the order under lock, reads the bill, builds the
// report, then prints directly when `registro` is null or through the paper register otherwise.
// nullopt means nothing to print.
std::optional<TImpressoresRestV3::ResultadoPapel> TImpressoresRestV3::contaMesa(int codPedido, const QString& tipo,
                                                                                const QString& solicitante,
                                                                                const QString& impressora,
                                                                                const RegistroPapel* registro) {
    TDMImpressoesRestV3& dm = CriaDM();
    bd::Conexao& con = dm.conexao();
    {
        // the system's lock order (table row, then order) before the totals
        // and the table's block are written; committed before the paper
        // goes, so no lock waits on the printer
        bd::Transacao t(con);
        con.executar(sql::QTravaMesaDoPedido, {{"codpedido", codPedido}});
        const bd::Resultado pedido = con.executar(sql::QTravaPedido, {{"codpedido", codPedido}});
        // Leaves before the totals and the block, so an unknown order changes nothing here.
        if (pedido.linhas() == 0) return std::nullopt;
        // Optional callback; it must run before QConta is read below, or the paper would show the
        // old totals.
        if (m_opcoes.atualizarTotaisPedido) m_opcoes.atualizarTotaisPedido(codPedido);
        // Printing the bill of a closed order again leaves its table as it is.
        if (!pedido.valor(0, "fechado").toBool()) BloqueiaMesa(pedido.valor(0, "codmesa").toInt());
        t.confirmar();
    }

    const bd::Resultado conta = con.executar(sql::QConta, {{"codpedido", codPedido}});
    if (conta.linhas() == 0) return std::nullopt;

    const bd::Resultado itens = con.executar(
        sql::QItensContaV3,
        {{"codpedido", codPedido}, {"agrupado", dm.config().contaAgrupada}, {"semobs", dm.config().contaSemObs}});
    // The totals and the block were committed above, so returning nullopt here does not undo them.
    if (itens.linhas() == 0) return std::nullopt;
    const bd::Resultado refs = con.executar(sql::QReferenciaConta, {{"codpedido", codPedido}});

    QString fila = GetImpressoraContaMesa();
    QString nome, tipoApp;
    if (m_opcoes.programa == Programa::Comandor) {
        // Only the Comandor honours the printer, requester and type asked for. In the other
        // programs these arguments have no effect and QContaApp gets empty values.
        if (!impressora.trimmed().isEmpty()) fila = impressora;
        nome = solicitante;
        tipoApp = tipo;
    }
    const bd::Resultado app = con.executar(sql::QContaApp, {{"nome", nome}, {"tipo", tipoApp}});
    const bd::Resultado cr = con.executar(sql::QContaCRPedido, {{"codpedido", codPedido}});

    // The report receives plain pointers to these sets. They are declared before `rel`, so they
    // outlive it; keep that order.
    auto dsConta = conjuntoDe(conta);
    auto dsItens = conjuntoDe(itens);
    auto dsRefs = conjuntoDe(refs);
    auto dsApp = conjuntoDe(app);
    relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxContaV3"));
    rel.registrarConjunto(QStringLiteral("Conta"), dsConta.get());
    rel.registrarConjunto(QStringLiteral("ItensConta"), dsItens.get());
    rel.registrarConjunto(QStringLiteral("ReferenciaConta"), dsRefs.get());
    rel.registrarConjunto(QStringLiteral("ContaApp"), dsApp.get());
    // The customer limit band shows only when QContaCRPedido counts at least one row.
    rel.banda(QStringLiteral("mdLimiteClienteV3")).visivel = cr.valor(0, "qtd").toLongLong() > 0;
    auto& imagem = rel.banda(QStringLiteral("mdImagemContaV3"));
    imagem.visivel = !dm.config().imagemConta.isEmpty();
    if (imagem.visivel) rel.objeto(QStringLiteral("ImagemContaV3")).arquivo = dm.config().imagemConta;

    const QString titulo = QStringLiteral("a conta do pedido %1").arg(codPedido);
    // Without a register the paper goes straight out, and a failure is raised inside
    // imprimirDireto.
    if (!registro) {
        imprimirDireto(dm, rel, fila, m_opcoes.esperaTrabalhoMs, titulo);
        return ResultadoPapel::Impresso;
    }
    // The 0 is the printer id in the register; the bill is recorded under no specific printer,
    // whichever queue it goes to.
    const ResultadoPapel r =
        ImprimirRegistrado(rel, fila, QStringLiteral("ContaMesa.Pedido") + QString::number(codPedido), 0, *registro);
    // Falhou becomes an exception, so a caller that gets a result knows the paper is either
    // printed or still on its way.
    if (r == ResultadoPapel::Falhou)
        throw erros::ErroOperador("Falha ao imprimir {titulo} em {fila}.", {{"titulo", titulo}, {"fila", fila}});
    return r;
}

// Does nothing in the Comandor. Elsewhere it warns the operator when the order has no payment, and
// raises when printing fails.
void TImpressoresRestV3::GuiaPagamentosMesa(int codPedido) {
    if (m_opcoes.programa == Programa::Comandor) return;
    TDMImpressoesRestV3& dm = CriaDM();
    const bd::Resultado r = dm.conexao().executar(sql::QPagamentosMesa, {{"codpedido", codPedido}});
    if (r.linhas() == 0) {
        avisar(QStringLiteral("Nenhum Pagamento Para Esta MESA / COMANDA!"));
        return;
    }
    auto ds = conjuntoDe(r);
    relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxPagamentos"));
    rel.registrarConjunto(QStringLiteral("Pagamentos"), ds.get());
    imprimirDireto(dm, rel, GetImpressoraContaMesa(), m_opcoes.esperaTrabalhoMs,
                   QStringLiteral("os pagamentos do pedido %1").arg(codPedido));
}

// Prints the transfer on each printer that has not had it yet. True means nothing is left to
// print; false covers an unknown transfer, no printer found, and a paper that failed or is still
// at CUPS, so the call can be repeated until it returns true.
bool TImpressoresRestV3::ImprimirGuiaTransferenciaV3(int codTransf) {
    TDMImpressoesRestV3& dm = CriaDM();
    bd::Conexao& con = dm.conexao();
    // A transfer has no item lines, so its own code paired with "0" stands as its single item. The
    // key built in the loop uses the same pair, and a change to one must be made to the other.
    const RegistroPapel registro{QStringLiteral("transfmesaimpressao"), codTransf, QStringLiteral("TRANSF"),
                                 {{codTransf, QStringLiteral("0")}}};
    // the papers before the row: a pass that marks the transfer meanwhile
    // forgets its papers, and the row read after them is no longer pending
    const papeis::Pendentes pendente =
        papeis::LerPendentes(con, registro.tabela, codTransf, sql::QTransferenciaMesa, {{"codtransf", codTransf}});
    const papeis::Feitos& feitos = pendente.feitos;
    const bd::Resultado& t = pendente.linhas;
    if (t.linhas() == 0) return false;
    if (t.valor(0, "impressao").toInt() != 0) return true;
    const bd::Resultado imps =
        con.executar(sql::QImpressoraTransferenciaV3, {{"codpedido", t.valor(0, "codpedido").toInt()}});
    auto ds = conjuntoDe(t);
    const QString contexto = QStringLiteral("Transferencia.Transf") + QString::number(codTransf);
    // With no printer the loop never runs, and this start value keeps the transfer from being
    // reported as done.
    bool todas = imps.linhas() > 0;
    // With printers 3, 5 and 7, where 3 has printed and 5 is still at CUPS, only 7 is sent. The
    // result is false because of 5, even if 7 prints now.
    for (int l = 0; l < imps.linhas(); ++l) {
        const int id = imps.valor(l, "impressora_id").toInt();
        const QString k = papeis::chave(codTransf, QStringLiteral("0"), registro.papel, id);
        if (feitos.impressos.contains(k)) continue;
        // still at CUPS: settled by a later pass, never sent again
        if (feitos.fora.contains(k)) {
            todas = false;
            continue;
        }
        relatorio::Relatorio rel = dm.Modelo(QStringLiteral("frxTransferenciaMesaV3"));
        rel.registrarConjunto(QStringLiteral("TransferenciaMesa"), ds.get());
        // A failure on one printer does not stop the loop; the others still get their paper.
        if (ImprimirRegistrado(rel, imps.valor(l, "impressora").toString(), contexto, id, registro) !=
            ResultadoPapel::Impresso)
            todas = false;
    }
    return todas;
}

} // namespace mesalto::impressao
