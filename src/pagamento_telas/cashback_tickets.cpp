/*
 * Looks up the cashback ticket of a movement, earned or spent, and opens it as a report with the
 * issuer's name and the logo. The public functions differ only in the lookup and the flag they
 * pass on; the shared work is in mostrar. The overloads taking a printer name wrap it in a
 * function and call the others.
 */
#include "pagamento_telas/cashback_tickets.h"

#include "domain/venda/cashback.h"
#include "domain/venda/cashback_ticket.h"
#include "impressao/relatorio_logo.h"
#include "mesa/acoes_v2.h"
#include "relatorio_usuario/cashback.h"

namespace mesalto::pagamento_telas {

namespace {

bool mostrar(bd::Conexao& c, const std::optional<domain::TicketCashback>& t, bool acumulado,
             const TImpressoraCashback& impressora, QWidget* pai) {
    if (!t)
        return false;
    // Asked for only once a ticket exists; an empty function gives an empty printer name.
    const QString fila = impressora ? impressora() : QString();
    const auto emitente = c.executar(QStringLiteral(
        "select coalesce(razaosocial, ''), coalesce(cnpjcpf, '') from emitente order by codemitente limit 1"));
    // Without an issuer row both fields stay empty and the ticket is still shown.
    const QString razao = emitente.linhas() ? emitente.valor(0, 0).toString() : QString();
    const QString cnpj = emitente.linhas() ? emitente.valor(0, 1).toString() : QString();
    relatorio::Relatorio r = relatorio_usuario::TicketCashbackRelatorio(*t, acumulado, razao, cnpj);
    const QByteArray logo = impressao::LogoRelatorio(c);
    // The close's wait overlay would stand over the preview.
    auto* d = mesa::DialogosV2();
    // Read before the overlay is hidden, so the same texts can be put back afterwards.
    const QString texto = d ? d->TextoAguarde() : QString();
    const QString ajuda = d ? d->AjudaAguarde() : QString();
    struct Reexibir {
        bool estava;
        QString texto, ajuda;
        // Runs on each way out of the function, an exception included, and gets whether the
        // overlay was visible to begin with.
        ~Reexibir() { mesa::ReexibirAguarde(estava, texto, ajuda); }
    } reexibir{mesa::EsconderAguardeSeVisivel(), texto, ajuda};
    impressao::ConfigurarLogoRelatorio(r, logo, fila, pai);
    return true;
}

} // namespace

bool ImprimirAcumulado(bd::Conexao& c, int CodMovimento, int Origem, const TImpressoraCashback& Impressora,
                       QWidget* pai) {
    const auto t = domain::TicketAcumulado(c, domain::venda::TipoVendaParaTexto(Origem), CodMovimento);
    return mostrar(c, t, true, Impressora, pai);
}

bool ImprimirUtilizado(bd::Conexao& c, int CodMovimento, int Origem, const TImpressoraCashback& Impressora,
                       QWidget* pai) {
    const auto t = domain::TicketUtilizado(c, domain::venda::TipoVendaParaTexto(Origem), CodMovimento);
    return mostrar(c, t, false, Impressora, pai);
}

bool ImprimirAcumulado(bd::Conexao& c, int CodMovimento, int Origem, const QString& Impressora, QWidget* pai) {
    // The lambda keeps its own copy of the name.
    return ImprimirAcumulado(c, CodMovimento, Origem, TImpressoraCashback([Impressora] { return Impressora; }), pai);
}

bool ImprimirUtilizado(bd::Conexao& c, int CodMovimento, int Origem, const QString& Impressora, QWidget* pai) {
    return ImprimirUtilizado(c, CodMovimento, Origem, TImpressoraCashback([Impressora] { return Impressora; }), pai);
}

} // namespace mesalto::pagamento_telas
