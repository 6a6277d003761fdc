/*
 * Turns a table's figures into the strings the screen shows, without touching a widget, a query or
 * stored state; the current time is passed in. TextosMesaNaTela fills the texts of a selected
 * table, taking the dash for blank totals from TextoOuTraco and the age from TempoDecorridoTexto.
 * TextosSemMesa fills the same structure when nothing is selected. AssinaturaDaMesa stands apart:
 * its string is for comparing one refresh with the next.
 */
#include "mesa/mesa_na_tela_v2.h"

#include "plataforma/nucleo/formatador.h"

#include <cmath>

namespace mesalto::mesa {

QString TextoOuTraco(const QString& ATexto) { return ATexto.trimmed().isEmpty() ? QStringLiteral("-") : ATexto; }

QString TempoDecorridoTexto(const QDateTime& ADesde, const QDateTime& AAgora) {
    // Whole minutes, rounded down. A start later than now is held at 0 and reads "há 0 min"
    // instead of a negative age.
    const qint64 m = std::max<qint64>(0, ADesde.secsTo(AAgora) / 60);
    if (m < 60)
        return QStringLiteral("há %1 min").arg(m);
    // From one day on the minutes are dropped: 1630 min gives 1 d, and the remaining 190 / 60
    // gives 3 h.
    if (m >= 1440)
        return QStringLiteral("há %1 d %2 h").arg(m / 1440).arg((m % 1440) / 60);
    const qint64 h = m / 60, r = m % 60;
    return r == 0 ? QStringLiteral("há %1 h").arg(h) : QStringLiteral("há %1 h %2 min").arg(h).arg(r);
}

QString AssinaturaDaMesa(int ACodPedido, const QString& AStatus, bool AFecharMesa, double AValorTotalProduto,
                         const QString& ADataUltimoItem) {
    // The total is written with two decimals, so a difference that vanishes at that precision
    // leaves the signature unchanged.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(ACodPedido)
        .arg(AStatus)
        .arg(AFecharMesa ? 1 : 0)
        .arg(QString::number(AValorTotalProduto, 'f', 2))
        .arg(ADataUltimoItem);
}

TTextosMesaNaTela TextosMesaNaTela(const TDadosDaMesa& d, const QDateTime& AAgora) {
    TTextosMesaNaTela t;
    t.Pill = QStringLiteral("mesa ") + d.Nome;
    // An open table without a valid opening time matches neither branch, so its opening text stays
    // empty.
    if (!d.Aberta) {
        t.Abertura = QStringLiteral("pronta para abrir");
    } else if (d.Abertura.isValid()) {
        // Another day's date; a whole day's count only once a day has passed
        // (a table opened at 23:50 reads "há 22 min" at 00:12, never "há 0 d").
        if (d.Abertura.date() != AAgora.date())
            t.Abertura = QStringLiteral("aberta em %1 · %2")
                             .arg(d.Abertura.toString(QStringLiteral("dd/MM")),
                                  d.Abertura.secsTo(AAgora) < 86400
                                      ? TempoDecorridoTexto(d.Abertura, AAgora)
                                      : QStringLiteral("há %1 d").arg(d.Abertura.secsTo(AAgora) / 86400));
        else
            t.Abertura = QStringLiteral("aberta às %1 · %2")
                             .arg(d.Abertura.toString(QStringLiteral("hh:mm")), TempoDecorridoTexto(d.Abertura, AAgora));
    }
    t.GarcomVisivel = d.Aberta && !d.Garcom.trimmed().isEmpty();
    t.Garcom = t.GarcomVisivel ? d.Garcom : QString();
    t.PessoasVisivel = d.Aberta && d.Pessoas > 0;
    if (t.PessoasVisivel)
        t.Pessoas = d.Pessoas == 1 ? QStringLiteral("1 pessoa") : QStringLiteral("%1 pessoas").arg(d.Pessoas);
    t.Total = TextoOuTraco(d.TotalNF);
    // Needs at least two people and a positive total, which also rules out a division by zero:
    // 90,00 for 4 people is 22,50 each.
    if (d.Aberta && d.Pessoas > 1 && d.ValorNF > 0)
        t.PorPessoa = FormatarMoeda(d.ValorNF / d.Pessoas) + QStringLiteral(" por pessoa");
    t.TotProdutos = TextoOuTraco(d.TotalProduto);
    t.TotItens = !d.Aberta ? QStringLiteral("mesa livre")
                          : d.QtdItens == 1 ? QStringLiteral("1 item")
                                            : QStringLiteral("%1 itens").arg(d.QtdItens);
    // The percentage is derived from the amounts: a commission of 4,50 on products of 45,00 reads
    // "SERVIÇO 10%". With no product value there is nothing to divide by, and the label stands
    // alone.
    t.ServicoRotulo = d.ValorProduto > 0
                          ? QStringLiteral("SERVIÇO %1%").arg(qRound(std::round(d.ValorComissao / d.ValorProduto * 100)))
                          : QStringLiteral("SERVIÇO");
    t.Servico = TextoOuTraco(d.TotalComissao);
    t.Comissao = d.Garcom.trimmed().isEmpty() ? QString() : QStringLiteral("comissão de ") + d.Garcom;
    // An open table with nothing on it yet is launched on, not chosen again.
    t.SubtextoSemItens = d.Aberta ? QStringLiteral("Lance pelo código acima ou pelo Cardápio")
                                  : QStringLiteral("Selecione uma mesa aberta no mapa");
    return t;
}

// The fields not set here keep their defaults: empty texts, with the attendant and the people
// hidden.
TTextosMesaNaTela TextosSemMesa() {
    TTextosMesaNaTela t;
    t.Pill = QStringLiteral("mesas");
    t.Abertura = QStringLiteral("selecione uma mesa no mapa");
    t.Total = QStringLiteral("-");
    t.TotProdutos = QStringLiteral("-");
    t.ServicoRotulo = QStringLiteral("SERVIÇO");
    t.Servico = QStringLiteral("-");
    t.SubtextoSemItens = QStringLiteral("Selecione uma mesa aberta no mapa");
    return t;
}

} // namespace mesalto::mesa
