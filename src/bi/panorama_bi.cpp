/*
 * Rates areas of the business from totals the caller already has, without running a query. Each
 * Avaliar function builds a TAreaPan holding a status, a short value and a sentence with the
 * reason, and also fills a card or an info text. Ratios go through Pct and are mostly judged by
 * StatusPorLimites. The list of rated areas then feeds CardSaude, InfoAreas and PreencherAreas, so
 * the ratings have to come first. No state is kept between calls except the rows in the caller's
 * dataset.
 */
#include "bi/panorama_bi.h"

#include <algorithm>
#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
QString Compacto(double x) { return FormatarReaisCurto(x); }
// a / b × 100 without the binary noise that would put 1.100 / 1.000 above 110
double Pct(double a, double b) { return std::round(a / b * 100 * 1e6) / 1e6; }
TBadgeBI NaCor(const QString& texto, int status) {
    TBadgeBI b{texto, TCorBI::TextoMuted};
    b.CorFixa = CorStatusPan(status);
    return b;
}
} // namespace

QString TextoStatusPan(int s) {
    switch (s) {
    case spSaudavel: return U("Saudável");
    case spAtencao: return U("Atenção");
    case spRisco: return U("Risco");
    default: return U("Sem base");
    }
}

// The default branch takes spSemBase and also any value outside the enum, as TextoStatusPan does,
// so text and colour agree.
int CorStatusPan(int s) {
    switch (s) {
    case spSaudavel: return 5209390;
    case spAtencao: return 23480;
    case spRisco: return 2960803;
    default: return 8285533;
    }
}

// Both limits are exclusive: with 5 and 15, a value of 5 is still healthy, 15 is attention and
// 15.1 is risk. Larger has to mean worse.
int StatusPorLimites(double valor, double baixo, double alto) {
    if (valor > alto)
        return spRisco;
    return valor > baixo ? spAtencao : spSaudavel;
}

TAreaPan AvaliarVendas(double atual, double anterior, const QString& comparacao, TCardBI& card) {
    TAreaPan a{U("Vendas"), U("grafico"), 12416770, Compacto(atual), {}, spSemBase, pbPdv};
    // Without a positive previous total there is nothing to divide by, so the area keeps
    // spSemBase; the card is filled either way.
    if (anterior <= 0) {
        a.Motivo = U("sem vendas no período anterior para comparar");
    } else {
        const double v = Pct(atual - anterior, anterior);
        // The sign is flipped because only a fall counts against the area. Going from 1.000 to 900
        // gives v = -10, so 10 is tested and yields attention; growth gives a negative number and
        // stays healthy.
        a.Status = StatusPorLimites(-v, 5, 15);
        if (v >= 0.05)
            a.Motivo = U("subiu ") + FormatarPercentual(v, 1) + U(" ") + comparacao;
        else if (v <= -0.05)
            a.Motivo = U("caiu ") + FormatarPercentual(-v, 1) + U(" ") + comparacao;
        else
            a.Motivo = U("igual ao período anterior");
    }
    card.Rotulo = U("VENDAS");
    card.Valor = FormatarReais(atual);
    card.TemBadge = true;
    card.Badge = TMolduraBI::MostrarVariacao(atual, anterior, 0);
    card.Sub = comparacao;
    return a;
}

// Purchases are measured against the cost of what was sold, and both directions can lower the
// rating. From 80 to 110, ends included, is healthy; below 80 is attention at worst, while above
// 130 is risk. Buying 700 against a cost of 1.000 gives 70, attention, and a stock shrink of 300.
TAreaPan AvaliarCompras(double compras, double custo, int dias, TCardBI& card) {
    TAreaPan a{U("Compras"), U("sacola"), 10439789, Compacto(compras), {}, spSemBase, pbCompras};
    double r = 0;
    if (custo <= 0) {
        a.Motivo = U("sem custo das vendas no período para comparar");
    } else {
        r = Pct(compras, custo);
        if (r < 80) {
            a.Status = spAtencao;
            a.Motivo = U("comprou ") + PercentualInteiro(r) + U(" do custo vendido · o estoque encolheu ") +
                       Compacto(custo - compras);
        } else if (r > 110) {
            a.Status = StatusPorLimites(r, 110, 130);
            a.Motivo = U("comprou ") + PercentualInteiro(r) + U(" do custo vendido · o estoque cresceu ") +
                       Compacto(compras - custo);
        } else {
            a.Status = spSaudavel;
            a.Motivo = U("comprou ") + PercentualInteiro(r) + U(" do custo do que vendeu (") + Compacto(custo) + U(")");
        }
        // Must follow the bands, because a short period overrides whatever they decided. r is
        // kept, so the badge still shows the percentage, in the no-basis colour.
        if (dias < 28) {
            a.Status = spSemBase;
            a.Motivo = U("comprou ") + PercentualInteiro(r) + U(" do custo vendido · período curto para julgar");
        }
    }
    card.Rotulo = U("COMPRAS");
    card.Valor = FormatarReais(compras);
    card.TemBadge = true;
    card.Badge = custo > 0 ? NaCor(FormatarPercentual(r, 1), a.Status) : NaCor(U("—"), spSemBase);
    card.Sub = U("do custo vendido");
    return a;
}

// palavra ends the sentences and also picks the card's label: exactly "receber" gives A RECEBER,
// any other word A PAGAR.
TAreaPan AvaliarContas(double aberto, double vencido, double semana, const QString& area, const QString& icone,
                       const QString& palavra, int cor, double baixo, double alto, int pagina, TCardBI& card) {
    TAreaPan a{area, icone, cor, Compacto(aberto), {}, spSaudavel, pagina};
    double s = 0;
    // Nothing open counts as healthy, not as no basis, and s stays 0 for the badge.
    if (aberto <= 0) {
        a.Motivo = U("nada em aberto para ") + palavra;
    } else {
        s = Pct(vencido, aberto);
        a.Status = StatusPorLimites(s, baixo, alto);
        // Amounts due within the week are mentioned only when nothing is overdue, and they do not
        // affect the status.
        if (vencido > 0)
            a.Motivo = Compacto(vencido) + U(" vencidos · ") + FormatarPercentual(s, 1) + U(" do que há para ") + palavra;
        else if (semana > 0)
            a.Motivo = U("nada vencido · ") + Compacto(semana) + U(" vencem em 7 dias");
        else
            a.Motivo = U("nada vencido");
    }
    card.Rotulo = palavra == QLatin1String("receber") ? U("A RECEBER") : U("A PAGAR");
    card.Valor = FormatarReais(aberto);
    card.TemBadge = true;
    card.Badge = NaCor(FormatarPercentual(s, 1), a.Status);
    card.Sub = U("vencido");
    return a;
}

TAreaPan AvaliarCaixa(double entradas, double saidas, double lucro, int dias, QString& info) {
    TAreaPan a{U("Livro caixa"), U("conferir"), 7031091, FormatarReaisComSinal(-saidas), {}, spSemBase, pbCaixa};
    // The order of the branches matters: in the last one both saidas and lucro are above zero, so
    // the division is valid. Outgoings of 600 against a gross profit of 1.000 give 60, between 50
    // and 80, hence attention.
    if (entradas <= 0 && saidas <= 0) {
        a.Motivo = U("nenhum lançamento avulso no período");
    } else if (saidas <= 0) {
        a.Status = spSaudavel;
        a.Motivo = U("nenhuma saída avulsa · entraram ") + Compacto(entradas);
    } else if (lucro <= 0) {
        a.Status = spRisco;
        a.Motivo = U("saídas avulsas de ") + Compacto(saidas) + U(" sem lucro bruto no período");
    } else {
        const double s = Pct(saidas, lucro);
        a.Status = StatusPorLimites(s, 50, 80);
        a.Motivo = U("saídas avulsas = ") + PercentualInteiro(s) + U(" do lucro bruto de ") + Compacto(lucro);
    }
    // A short period with incoming entries alone stays healthy. With outgoings, even the risk
    // given for missing profit is replaced, while its sentence is kept and extended.
    if (saidas > 0 && dias < 28) {
        a.Status = spSemBase;
        a.Motivo += U(" · período curto");
    }
    info = U("entrou ") + Compacto(entradas) + U(" · saiu ") + Compacto(saidas);
    return a;
}

TAreaPan AvaliarEstoque(int linhas, double valorEstoque, int acima, double parado, const QDate& fim, QString& info) {
    TAreaPan a{U("Estoque"), U("cubo"), 4740473, Compacto(parado), {}, spSemBase, -1};
    if (linhas == 0) {
        a.Motivo = U("sem produto com duas compras ou mais nos 12 meses");
    } else if (acima == 0) {
        a.Status = spSaudavel;
        a.Motivo = U("nenhuma última compra dura 2 compras ou mais");
    } else {
        // When the analysed stock has no value the share is taken as 100, which is above 15 and so
        // rates as risk.
        const double parte = valorEstoque > 0 ? Pct(parado, valorEstoque) : 100;
        a.Status = StatusPorLimites(parte, 5, 15);
        a.Motivo = FormatarPercentual(parte, 1) + U(" do estoque analisado · compra acima em ") +
                   FormatarContagem(acima, U("produto"), U("produtos"));
    }
    const QString ate = U("a última compra contra a venda de um intervalo · 12 meses até ") +
                        fim.toString(QStringLiteral("dd/MM/yyyy"));
    info = acima == 0 ? ate
                      : Compacto(parado) + U(" parados em ") + FormatarContagem(acima, U("produto"), U("produtos")) +
                            U(" · ") + ate;
    return a;
}

TCardBI CardSaude(const QVector<TAreaPan>& areas) {
    // The status values index the counters, so the enum must stay within 0 to 3; the clamp keeps a
    // stray status inside the array.
    int n[4] = {};
    for (const TAreaPan& a : areas)
        ++n[std::clamp(a.Status, 0, 3)];
    // The worst status present wins. One area at risk, two in attention, two healthy and one
    // without basis give Risco with the badge "2 de 5", as the unjudged area leaves the
    // denominator.
    const int geral = n[spRisco] ? spRisco : n[spAtencao] ? spAtencao : n[spSaudavel] ? spSaudavel : spSemBase;
    const int julgadas = int(areas.size()) - n[spSemBase];
    TCardBI c;
    c.Rotulo = U("SAÚDE FINANCEIRA");
    c.Valor = TextoStatusPan(geral);
    c.CorValorFixa = c.CorIcone = CorStatusPan(geral);
    c.TemBadge = true;
    c.Badge = NaCor(julgadas == 0 ? U("—") : U("%1 de %2").arg(n[spSaudavel]).arg(julgadas), geral);
    c.Sub = U("áreas saudáveis");
    return c;
}

QString InfoAreas(const QVector<TAreaPan>& areas) {
    int n[4] = {};
    for (const TAreaPan& a : areas)
        ++n[std::clamp(a.Status, 0, 3)];
    QStringList partes;
    if (n[spRisco])
        partes << FormatarInteiro(n[spRisco]) + U(" em risco");
    if (n[spAtencao])
        partes << FormatarInteiro(n[spAtencao]) + U(" em atenção");
    if (n[spSaudavel])
        partes << FormatarContagem(n[spSaudavel], U("saudável"), U("saudáveis"));
    if (n[spSemBase])
        partes << FormatarInteiro(n[spSemBase]) + U(" sem base");
    return partes.join(U(" · "));
}

void PreencherAreas(dados::ConjuntoDados& vt, const QVector<TAreaPan>& areas) {
    using dados::TipoCampo;
    // The fields are defined only while the dataset is closed; later calls just replace the rows.
    if (!vt.Active()) {
        vt.LimparCampos();
        vt.AdicionarCampo(U("area"), TipoCampo::Texto, 30);
        vt.AdicionarCampo(U("icone"), TipoCampo::Texto, 20);
        vt.AdicionarCampo(U("cor"), TipoCampo::Inteiro32);
        vt.AdicionarCampo(U("valor"), TipoCampo::Texto, 30);
        vt.AdicionarCampo(U("motivo"), TipoCampo::Texto, 160);
        vt.AdicionarCampo(U("status"), TipoCampo::Texto, 20);
        vt.AdicionarCampo(U("cor_status"), TipoCampo::Inteiro32);
        vt.AdicionarCampo(U("pagina"), TipoCampo::Inteiro32);
        vt.AdicionarCampo(U("seta"), TipoCampo::Texto, 20);
        vt.Open();
    }
    vt.DisableControls();
    vt.EmptyDataSet();
    // The values are positional and must follow the order of the AdicionarCampo calls. The cuts at
    // 30 and 160 repeat the declared field sizes, so change both together.
    for (const TAreaPan& a : areas)
        vt.AppendRecord({a.Area.left(30), a.Icone, a.Cor, a.Valor.left(30), a.Motivo.left(160), TextoStatusPan(a.Status),
                         CorStatusPan(a.Status), a.Pagina, a.Pagina >= 0 ? U("setadireita") : QString()});
    vt.First();
    vt.EnableControls();
}

} // namespace mesalto::bi
