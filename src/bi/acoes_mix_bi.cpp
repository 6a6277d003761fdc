/*
 * Turns query rows on the sales mix, promotions, customers and the calendar into Portuguese
 * sentences, cards and suggested actions. The Ler functions copy the current row of a dataset into
 * a plain struct, and the Sugerir functions work on vectors of those structs without touching the
 * query. Each Sugerir function adds at most one action to vt, under a fixed number of its own, and
 * returns its card or column captions where it has them. No state is kept here between calls; vt
 * is the one thing they share.
 */
#include "bi/acoes_mix_bi.h"

#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
// A column the query does not return reads as 0 instead of failing, so a misspelt name shows up as
// zeros, not as an error.
double F(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c ? c->AsFloat() : 0;
}
// Outer spaces are cut here because later code compares some of these texts exactly, such as
// Resultado.
QString S(const dados::ConjuntoDados& q, const char* campo) {
    const dados::Campo* c = q.FindField(U(campo));
    return c ? c->AsString().trimmed() : QString();
}
QString Curto(double x) { return FormatarReaisComSinal(x); }
constexpr int Verde = 5209390;
const char* const NomesDias[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sábado", "domingo"};
} // namespace

// The braces fill the struct by position, so this order must follow the members of TSozinhoSug.
// The five numbers are all doubles, and a swap would still compile.
TSozinhoSug LerSozinhoSug(const dados::ConjuntoDados& q) {
    return {S(q, "descricao"), F(q, "cupons_sozinho"), F(q, "cupons"), F(q, "cupons_um"), F(q, "ticket_um"),
            F(q, "valor_item")};
}
TCestaSug LerCestaSug(const dados::ConjuntoDados& q) { return {S(q, "grupo_a"), S(q, "grupo_b"), F(q, "pct_a")}; }
TPromocaoSug LerPromocaoSug(const dados::ConjuntoDados& q) {
    TPromocaoSug p;
    p.Descricao = S(q, "descricao");
    if (const dados::Campo* c = q.FindField(QStringLiteral("datainicio")))
        p.Inicio = c->AsDate();
    p.Dias = int(F(q, "dias"));
    p.Volume = F(q, "volume");
    p.LucroDia = F(q, "lucro_dia");
    p.LucroDiaAntes = F(q, "lucro_dia_antes");
    p.Resultado = S(q, "resultado");
    return p;
}
TClienteSug LerClienteSug(const dados::ConjuntoDados& q) {
    return {S(q, "telefone"), F(q, "valor_mes"), F(q, "pct_identificadas")};
}
TAnoPassadoSug LerAnoPassadoSug(const dados::ConjuntoDados& q) { return {S(q, "grupo"), F(q, "variacao")}; }
THorarioSug LerHorarioSug(const dados::ConjuntoDados& q) {
    THorarioSug d;
    d.Ordem = int(F(q, "ordem"));
    // One field per hour, from "v08" in slot 0 to "v19" in slot 11; the padding to two digits
    // turns 8 into "08". A missing or null field leaves its slot empty, which SugerirPeloHorario
    // skips, while a 0 is a value like the others.
    for (int h = 8; h <= 19; ++h)
        if (const dados::Campo* c = q.FindField(QStringLiteral("v%1").arg(h, 2, 10, QLatin1Char('0'))); c && !c->IsNull())
            d.V[size_t(h - 8)] = c->AsFloat();
    return d;
}

TCardBI SugerirPelosCuponsDeUmItem(const QVector<TSozinhoSug>& sozinhos, const QVector<TCestaSug>& cesta,
                                   dados::ConjuntoDados& vt) {
    TCardBI card;
    card.Rotulo = U("CUPONS DE UM ITEM SÓ");
    card.Sub = QStringLiteral("cupons em 30 dias");
    card.TemBadge = true;
    if (sozinhos.isEmpty()) {
        card.Valor = U("—");
        card.Badge = {QStringLiteral("0"), TCorBI::TextoMuted};
        return card;
    }
    // The coupon totals are read from the first row only, so the query must carry them there. The
    // same row names the first product in the text.
    const TSozinhoSug& a = sozinhos[0];
    // With 200 coupons, 50 of them with one item, this gives 25. No coupons gives 0 instead of a
    // division by zero.
    const double parte = a.Cupons > 0 ? a.CuponsUm / a.Cupons * 100 : 0;
    // A single arg call with several strings replaces the markers in one pass, so a percent sign
    // inside a product name is not taken for another marker.
    QString porque = U("%1 dos cupons têm um produto só (%2 em 30 dias, %3 cada). %4 sai sozinho em %5")
                         .arg(FormatarPercentual(parte, 1), FormatarInteiro(a.CuponsUm), FormatarReais(a.TicketUm),
                              a.Descricao, FormatarContagem(a.CuponsSozinho, U("cupom"), U("cupons")));
    if (sozinhos.size() > 1)
        porque += U("; %1, em %2").arg(sozinhos[1].Descricao, FormatarInteiro(sozinhos[1].CuponsSozinho));
    porque += QLatin1Char('.');
    card.Valor = FormatarPercentual(parte, 1);
    card.Badge = {FormatarInteiro(a.CuponsUm), TCorBI::TextoMuted};
    // With no single-item coupons the card still shows its share, but there is nothing to suggest.
    if (a.CuponsUm != 0) {
        if (!cesta.isEmpty())
            porque += U(" Quem leva %1 leva %2 em %3 das vezes.")
                          .arg(Minusculo(cesta[0].GrupoA), Minusculo(cesta[0].GrupoB), PercentualInteiro(cesta[0].PctA));
        // The impact assumes one coupon in ten gains one item: 500 coupons and an item of 8 reais
        // give 500 * 0.1 * 8 = 400.
        AcrescentarAcao(vt, 4, U("Vender mais um item a quem leva um só"), porque,
                        U("+ ") + Curto(a.CuponsUm * 0.1 * a.ValorItem),
                        U("por mês se 1 em 10 levar mais um item de ") + Curto(a.ValorItem),
                        U("Os produtos que mais saem sozinhos"), Verde);
    }
    return card;
}

TCardBI SugerirPelasPromocoes(const QVector<TPromocaoSug>& promocoes, dados::ConjuntoDados& vt) {
    int n = 0, pagaram = 0, naoPagaram = 0;
    // These point into promocoes, which must stay unchanged until the texts are built. Both
    // comparisons are strict, so a tie keeps the earlier row, which is the more recent promotion.
    const TPromocaoSug *melhor = nullptr, *pior = nullptr;
    for (const TPromocaoSug& p : promocoes) {
        // Counts rows with other results too, so n can be larger than pagaram plus naoPagaram.
        ++n;
        const double ganho = p.LucroDia - p.LucroDiaAntes;
        if (p.Resultado == QLatin1String("Pagou")) {
            ++pagaram;
            if (!melhor || ganho > melhor->LucroDia - melhor->LucroDiaAntes)
                melhor = &p;
        } else if (p.Resultado == U("Não pagou")) {
            ++naoPagaram;
            if (!pior || ganho < pior->LucroDia - pior->LucroDiaAntes)
                pior = &p;
        }
    }
    // The first day counts as part of the period, hence Dias - 1: 7 days from 10/03 read "10/03 a
    // 16/03".
    auto periodo = [](const TPromocaoSug& p) {
        return p.Inicio.toString(QStringLiteral("dd/MM")) + U(" a ") +
               p.Inicio.addDays(p.Dias - 1).toString(QStringLiteral("dd/MM"));
    };
    QString titulo, porque;
    if (melhor) {
        titulo = U("Repetir ") + melhor->Descricao;
        porque = U("%1 (%2): %3 o volume de antes e %4 de lucro por dia (antes: %5).")
                     .arg(melhor->Descricao, periodo(*melhor), FormatarVezes(melhor->Volume), Curto(melhor->LucroDia),
                          Curto(melhor->LucroDiaAntes));
    }
    // The title has three shapes: "Repetir A; rever B" with both kinds, "Rever B, que não pagou o
    // desconto" with only a bad one, and "Repetir A, que pagou o desconto" with only a good one.
    if (pior) {
        if (!titulo.isEmpty())
            titulo += U("; rever ") + pior->Descricao;
        else
            titulo = U("Rever ") + pior->Descricao + U(", que não pagou o desconto");
        if (!porque.isEmpty())
            porque += QLatin1Char(' ');
        porque += U("%1 (%2): %3 o volume").arg(pior->Descricao, periodo(*pior), FormatarVezes(pior->Volume));
        // The drop needs a positive earlier profit to divide by: from 200 to 150 gives (1 - 0.75)
        // * 100 = 25. Otherwise the sentence ends without a percentage.
        if (pior->LucroDiaAntes > 0 && pior->LucroDia < pior->LucroDiaAntes)
            porque += U(" e o lucro do dia caiu ") + PercentualInteiro((1 - pior->LucroDia / pior->LucroDiaAntes) * 100) +
                      U(".");
        else
            porque += U(", pouco para o desconto dado.");
    } else if (melhor) {
        titulo += U(", que pagou o desconto");
    }
    TCardBI card;
    card.Rotulo = U("PROMOÇÕES QUE PAGAM");
    card.TemBadge = true;
    if (n == 0) {
        card.Valor = U("—");
        card.Badge = {QStringLiteral("90 dias"), TCorBI::TextoMuted};
        card.Sub = U("sem promoção");
    } else {
        card.Valor = U("%1 de %2").arg(pagaram).arg(n);
        card.Badge = {U("%1 não").arg(naoPagaram), naoPagaram == 0 ? TCorBI::TextoMuted : TCorBI::Alerta};
        card.Sub = U("pagaram o desconto");
    }
    // The title is empty when no row paid or failed to pay, for example when all ended even; the
    // card then stands without an action.
    if (!titulo.isEmpty())
        AcrescentarAcao(vt, 5, titulo, porque, U("%1 de %2").arg(pagaram).arg(n), U("promoções pagaram o desconto"),
                        FormatarContagem(n, U("promoção"), U("promoções")) + U(" dos últimos 90 dias"), Verde);
    return card;
}

TCardBI SugerirPelosClientes(const QVector<TClienteSug>& clientes, dados::ConjuntoDados& vt) {
    const int n = int(clientes.size());
    int comFone = 0;
    double soma = 0;
    for (const TClienteSug& c : clientes) {
        comFone += !c.Telefone.trimmed().isEmpty();
        soma += c.ValorMes;
    }
    // Read from the first row alone, as it describes the sales as a whole and not one customer.
    const double pct = clientes.isEmpty() ? 0 : clientes[0].PctIdentificadas;
    TCardBI card;
    card.Rotulo = QStringLiteral("CLIENTES QUE SUMIRAM");
    card.Valor = FormatarInteiro(n);
    card.TemBadge = true;
    card.Badge = {FormatarInteiro(comFone) + U(" com fone"), TCorBI::TextoMuted};
    if (n == 0) {
        card.Sub = U("nos últimos 30 dias");
        return card;
    }
    card.Sub = Curto(soma) + U("/mês");
    // The empty list has already returned, so equality here means at least one customer and all of
    // them with a phone.
    const QString fone = comFone != n ? FormatarContagem(comFone, U("tem telefone"), U("têm telefone"))
                         : n == 1     ? U("ele tem telefone")
                                      : U("todos têm telefone");
    QString porque = U("Compravam 3 vezes ou mais nos 90 dias antes e não voltaram nos últimos 30; ") + fone + U(".");
    porque += (pct < 50 ? U(" Hoje só ") : U(" ")) + PercentualInteiro(pct) + U(" das vendas têm o cliente identificado.");
    AcrescentarAcao(vt, 6, U("Chamar ") + FormatarContagem(n, U("cliente que parou"), U("clientes que pararam")) +
                               U(" de comprar"),
                    porque, Curto(soma), U("por mês que eles compravam"),
                    FormatarContagem(n, U("cliente"), U("clientes")) + U(" sem comprar há 30 dias"), Verde);
    return card;
}

QStringList SugerirPeloAnoPassado(const QDate& d2, const QVector<TAnoPassadoSug>& grupos, dados::ConjuntoDados& vt) {
    // Going to day 1 first keeps the month step exact. For a d2 in March 2025, M is March 2024 and
    // N is April 2024, the month that comes next in this year's calendar.
    const QDate M = QDate(d2.year(), d2.month(), 1).addMonths(-12), N = M.addMonths(1);
    const QStringList colunas{PrimeiraMaiuscula(MesCurtoAno(M)), PrimeiraMaiuscula(MesCurtoAno(N))};
    QStringList itens;
    double maior = 0;
    QString topo;
    for (const TAnoPassadoSug& g : grupos) {
        // The text lists the first four groups in the order received, while the largest rise is
        // searched among all of them.
        if (itens.size() < 4)
            itens << Minusculo(g.Grupo) + U(" +") + PercentualInteiro(g.Variacao);
        if (g.Variacao > maior) {
            maior = g.Variacao;
            topo = Minusculo(g.Grupo);
        }
    }
    // The captions are returned even without groups, because the grid needs its headers either
    // way.
    if (grupos.isEmpty())
        return colunas;
    AcrescentarAcao(vt, 12, PrimeiraMaiuscula(MesLongo(N.month())) + U(": comprar antes o que subiu no ano passado"),
                    U("Em %1, contra %2: %3.").arg(MesCurtoAno(N), MesCurtoAno(M), JuntarNomes(itens)),
                    U("+") + PercentualInteiro(maior), topo + U(" em ") + MesCurtoAno(N),
                    FormatarContagem(grupos.size(), U("grupo subiu"), U("grupos subiram")) + U(" em ") + MesCurtoAno(N),
                    Verde);
    return colunas;
}

void SugerirPeloHorario(const QVector<THorarioSug>& dias, dados::ConjuntoDados& vt) {
    // Days without a row stay empty. A row numbered outside 1 to 7 is dropped, and a repeated day
    // replaces the earlier one.
    std::array<std::array<std::optional<double>, 12>, 7> g{};
    for (const THorarioSug& d : dias)
        if (d.Ordem >= 1 && d.Ordem <= 7)
            g[size_t(d.Ordem - 1)] = d.V;
    // -1 means no such cell yet. Ties keep the earliest day and hour, since the loops go day by
    // day and compare strictly.
    int fd = -1, fh = -1, sd = -1, sh = -1;
    double fraco = 0, forte = 0;
    for (int d = 0; d < 7; ++d)
        for (int h = 0; h < 12; ++h) {
            const auto& v = g[size_t(d)][size_t(h)];
            if (!v)
                continue;
            if (*v < 0 && (fd < 0 || *v < fraco)) {
                fraco = *v;
                fd = d;
                fh = h;
            }
            if (*v > 0 && (sd < 0 || *v > forte)) {
                forte = *v;
                sd = d;
                sh = h;
            }
        }
    // A suggestion needs an hour at least 40% below its average; exactly -40 still qualifies.
    if (fd < 0 || fraco > -40)
        return;
    // The run of neighbouring hours of the same day that pass the condition.
    auto faixa = [&g](int d, int h, auto cond, int& ini, int& fim) {
        // The starting cell must already pass cond. The run stops at an empty cell, at a failing
        // one or at the edge of the grid: with -45, -60, -42 and -10 at 10h to 13h, starting from
        // 11h, it covers 10h to 12h.
        ini = fim = h;
        const auto& dia = g[size_t(d)];
        while (ini > 0 && dia[size_t(ini - 1)] && cond(*dia[size_t(ini - 1)]))
            --ini;
        while (fim < 11 && dia[size_t(fim + 1)] && cond(*dia[size_t(fim + 1)]))
            ++fim;
    };
    int ini, fim;
    faixa(fd, fh, [](double v) { return v <= -40; }, ini, fim);
    // Finds the mildest drop in the run, so the text can give a range such as 42 to 60. Each cell
    // there holds a value, because faixa does not cross empty ones.
    double suave = fraco;
    for (int h = ini; h <= fim; ++h)
        suave = std::max(suave, *g[size_t(fd)][size_t(h)]);
    const QString quanto = suave == fraco ? PercentualInteiro(-fraco)
                                          : U("de ") + PercentualInteiro(-suave) + U(" a ") + PercentualInteiro(-fraco);
    const QString nomeDia = U(NomesDias[fd]);
    QString porque = U("%1 %2 vende %3 menos que a média desses horários")
                         .arg(PrimeiraMaiuscula(nomeDia), FaixaDeHoras(ini + 8, fim + 8), quanto);
    // The strong hours are mentioned only from 40% above the average; otherwise the sentence just
    // ends.
    if (sd < 0 || forte < 40) {
        porque += QLatin1Char('.');
    } else {
        int si, sf;
        faixa(sd, sh, [](double v) { return v >= 40; }, si, sf);
        porque += U("; %1 %2 vende até %3 mais.")
                      .arg(DiaDaSemanaComArtigo(sd + 1), FaixaDeHoras(si + 8, sf + 8), PercentualInteiro(forte));
    }
    // The title and caption use the single weakest hour, while porque describes the whole run
    // around it. Slots become clock hours by adding 8, and fd + 1 gives the weekday number from 1.
    AcrescentarAcao(vt, 13, U("Criar uma oferta para ") + DiaDaSemanaComArtigo(fd + 1) + U(" ") + PeriodoDoDia(fh + 8),
                    porque, U("– ") + PercentualInteiro(-fraco), nomeDia + U(" às ") + QString::number(fh + 8) + U("h"),
                    U("A venda de cada hora contra a média da hora"), 2960803);
}

} // namespace mesalto::bi
