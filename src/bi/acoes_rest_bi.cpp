/*
 * Adds the waiter rows up into house totals, picks one waiter and one sales channel to name, and
 * writes a suggestion through AcrescentarAcao for each rule whose thresholds are met. The two Ler
 * functions turn a query's current row into plain structs, so SugerirPeloRestaurante itself needs
 * no query. It scans the waiters, then the channels, and the three rules test those results
 * independently.
 */
#include "bi/acoes_rest_bi.h"

#include "bi/calendario_bi.h"
#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// A field the query doesn't have reads as 0, so a narrower query still fills the struct.
double F(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c ? c->AsFloat() : 0;
}
QString C(double n, const char* singular, const char* plural) { return FormatarContagem(n, U(singular), U(plural)); }
QString Curto(double x) { return FormatarReaisComSinal(x); }
QString Pct1(double x) { return FormatarPercentual(x, 1); }
// Titulos and Palavras are indexed by channel number less one: channel 2 takes "das entregas" and
// "entregas". Keep both in the same order and check for 1 to 3 before indexing.
const char* const Titulos[] = {"das mesas", "das entregas", "do balcão"};
const char* const Palavras[] = {"mesas", "entregas", "balcão"};
constexpr int Vermelho = 2960803;
} // namespace

// The number is printed without its sign, so only the arrow from Seta tells a rise from a fall.
QString FormatarVariacao(double x) { return Seta(x) + FormatFloat(QStringLiteral("0.0"), std::fabs(x)) + U("%"); }

TGarcomSug LerGarcomSug(const dados::ConjuntoDados& q) {
    TGarcomSug g;
    if (const dados::Campo* c = q.FindField(QStringLiteral("garcom")))
        g.Garcom = c->AsString().trimmed();
    g.TaxaCasa = F(q, "taxa_casa");
    g.PctComServico = F(q, "pct_com_servico");
    g.Lancados = F(q, "lancados");
    g.Cancelados = F(q, "cancelados");
    g.ValorCancelado = F(q, "valor_cancelado");
    g.PctCancelado = F(q, "pct_cancelado");
    g.SemServico = F(q, "sem_servico");
    g.SemMotivo = F(q, "sem_motivo");
    g.ServicoPerdido = F(q, "servico_perdido");
    return g;
}

TCanalSug LerCanalSug(const dados::ConjuntoDados& q) {
    // The values follow the declaration order of TCanalSug. After the channel they are all
    // doubles, so reordering those fields would swap figures here without a compile error.
    return {int(F(q, "canal")), F(q, "qtd"), F(q, "valor"), F(q, "qtd_ant"), F(q, "valor_ant"), F(q, "variacao"),
            F(q, "cancelados"), F(q, "valor_cancelado")};
}

void SugerirPeloRestaurante(const QVector<TGarcomSug>& garcons, const QVector<TCanalSug>& canais,
                            dados::ConjuntoDados& vt) {
    double taxaCasa = 0, pctComServico = 0, semServico = 0, semMotivo = 0, perdido = 0, lancados = 0, cancelados = 0,
           valorCancelado = 0;
    const TGarcomSug* maisSem = nullptr;
    for (const TGarcomSug& g : garcons) {
        // House figures are taken from the first row and not summed, unlike the per-waiter amounts
        // below.
        if (&g == &garcons.front()) {
            taxaCasa = g.TaxaCasa;
            pctComServico = g.PctComServico;
        }
        semServico += g.SemServico;
        semMotivo += g.SemMotivo;
        perdido += g.ServicoPerdido;
        lancados += g.Lancados;
        cancelados += g.Cancelados;
        valorCancelado += g.ValorCancelado;
        if (g.SemServico > 0 && (!maisSem || g.SemServico > maisSem->SemServico))
            maisSem = &g;
    }
    const double parteCasa = lancados > 0 ? cancelados / lancados * 100 : 0;
    // A waiter stands out with at least 50 items entered, 5 cancelled and twice the house share.
    // With the house at 3%, 5 cancelled of 60 (8.3%) passes the 6% bar. The highest share wins; on
    // a tie, the first row.
    const TGarcomSug* destaque = nullptr;
    for (const TGarcomSug& g : garcons)
        if (g.Lancados >= 50 && g.Cancelados >= 5 && g.PctCancelado >= 2 * parteCasa &&
            (!destaque || g.PctCancelado > destaque->PctCancelado))
            destaque = &g;

    // With no waiter rows the sums stay 0 and this rule writes nothing.
    if (pctComServico >= 50 && semServico >= 3 && perdido >= 20) {
        QString porque = U("A casa cobra ") + Pct1(taxaCasa) + U(" de serviço em ") + PercentualInteiro(pctComServico) +
                         U(" das mesas; nos últimos 30 dias ") + C(semServico, "mesa fechou", "mesas fecharam") +
                         U(" sem ele");
        // Of 5 tables, 5 without a reason gives the "nenhuma" wording, 2 gives the number, and 0
        // adds nothing.
        if (semMotivo >= semServico)
            porque += semServico == 1 ? U(", sem motivo registrado") : U(", nenhuma com motivo registrado");
        else if (semMotivo > 0)
            porque += U(", ") + FormatarInteiro(semMotivo) + U(" sem motivo registrado");
        if (maisSem)
            porque += U(". Quem mais fechou sem: ") + NomeCapitalizado(maisSem->Garcom, 2) + U(" (") +
                      FormatarInteiro(maisSem->SemServico) + U(").");
        else
            porque += QLatin1Char('.');
        AcrescentarAcao(vt, 8, U("Conferir a taxa de serviço de ") + C(semServico, "mesa", "mesas"), porque,
                        Curto(perdido), U("que deixou de entrar em 30 dias"), U("As mesas sem serviço, por garçom"),
                        Vermelho);
    }

    double atendCancelados = 0, valorAtendCancelado = 0;
    const TCanalSug* caiu = nullptr;
    for (const TCanalSug& c : canais) {
        atendCancelados += c.Cancelados;
        valorAtendCancelado += c.ValorCancelado;
        // The largest loss in money wins, not the steepest percentage: 2000 down to 1700 (-15%,
        // 300 less) beats 1000 down to 750 (-25%, 250 less).
        if (c.Variacao <= -10 && c.ValorAnt >= 1000 &&
            (!caiu || c.ValorAnt - c.Valor > caiu->ValorAnt - caiu->Valor))
            caiu = &c;
    }
    QStringList outros;
    // Needs the final caiu, hence a second loop. A channel without sales in the earlier 30 days
    // has no base for a percentage and is left out.
    if (caiu)
        for (const TCanalSug& c : canais)
            if (&c != caiu && c.Canal >= 1 && c.Canal <= 3 && c.ValorAnt > 0)
                outros << U(Palavras[c.Canal - 1]) + U(" ") + FormatarVariacao(c.Variacao);

    // Cancelled table items and cancelled orders count together: 7 items and 3 orders reach the
    // 10.
    if (cancelados + atendCancelados >= 10 && valorCancelado + valorAtendCancelado >= 100) {
        QString porque = U("Nos últimos 30 dias: ") + C(cancelados, "item cancelado", "itens cancelados") +
                         U(" nas mesas (") + FormatarReais(valorCancelado) + U(") e ") +
                         C(atendCancelados, "atendimento cancelado", "atendimentos cancelados") + U(" (") +
                         FormatarReais(valorAtendCancelado) + U(").");
        if (destaque)
            porque += U(" ") + NomeCapitalizado(destaque->Garcom, 2) + U(" cancela ") + Pct1(destaque->PctCancelado) +
                      U(" do que lança; a casa, ") + Pct1(parteCasa) + U(".");
        else if (lancados > 0)
            porque += U(" A casa cancela ") + Pct1(parteCasa) + U(" dos itens lançados.");
        const double soma = valorCancelado + valorAtendCancelado;
        AcrescentarAcao(vt, 9, U("Conferir ") + Curto(soma) + U(" em cancelamentos"), porque, Curto(soma),
                        U("cancelado em 30 dias"), U("Os cancelamentos, por garçom"), Vermelho);
    }

    // The scan accepts any channel number, so the range is checked before indexing the word
    // arrays.
    if (caiu && caiu->Canal >= 1 && caiu->Canal <= 3) {
        QString porque = PrimeiraMaiuscula(U(Palavras[caiu->Canal - 1])) + U(" nos últimos 30 dias: ") +
                         C(caiu->Qtd, "pedido", "pedidos") + U(" e ") + FormatarReais(caiu->Valor) + U(", contra ") +
                         FormatarInteiro(caiu->QtdAnt) + U(" e ") + FormatarReais(caiu->ValorAnt) +
                         U(" nos 30 dias antes.");
        if (!outros.isEmpty())
            porque += U(" No mesmo tempo: ") + JuntarNomes(outros) + U(".");
        porque += U(" Divulgar o cardápio e um cupom de volta antes que a queda vire costume.");
        AcrescentarAcao(vt, 10,
                        U("Reagir à queda ") + U(Titulos[caiu->Canal - 1]) + U(" (") + FormatarVariacao(caiu->Variacao) +
                            U(")"),
                        porque, Curto(-(caiu->ValorAnt - caiu->Valor)), U("a menos que nos 30 dias antes"),
                        U("Os canais, 30 dias × 30 antes"), Vermelho);
    }
}

} // namespace mesalto::bi
