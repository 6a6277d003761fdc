/*
 * Supplies the texts, filters and grid choices of the suggestions page. ContarAcoesPorTema
 * produces the counts that the selector labels and the theme filter both read, so it runs before
 * them. TemaSug ties the parts together: its Legenda is matched against the tema field when
 * counting and again when filtering. The remaining functions are independent and turn an action
 * number, a pair of groups or the days of the month into a grid setup or a sentence.
 */
#include "bi/sugestoes_bi.h"

#include "plataforma/nucleo/formatador.h"

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }
} // namespace

TContagemTemas ContarAcoesPorTema(dados::ConjuntoDados& vt) {
    TContagemTemas c{};
    if (!vt.Active())
        return c;
    QVector<QString> temas;
    vt.DisableControls();
    for (vt.First(); !vt.Eof(); vt.Next())
        temas << vt.FieldByName(QStringLiteral("tema")).AsString();
    vt.First();
    vt.EnableControls();
    // Slot 0 counts all rows read and slots 1 to 7 the themes, so a row whose tema matches no
    // legend appears only in the total.
    for (const QString& t : temas) {
        ++c[0];
        for (int i = 1; i <= 7; ++i)
            if (t == U(TemaSug(i).Legenda))
                ++c[size_t(i)];
    }
    return c;
}

QStringList RotulosDosTemas(const TContagemTemas& c, int opcoes) {
    QStringList r;
    for (int i = 0; i < opcoes && i < 8; ++i)
        r << U(TemaSug(i).Seletor) + QLatin1Char(' ') + QString::number(c[size_t(i)]);
    return r;
}

TFiltroTemaBI FiltroDoTema(int indice, const TContagemTemas& c) {
    TFiltroTemaBI f;
    if (indice < 1 || indice > 7) {
        f.TextoVazio = U("Nenhuma sugestão até esta data");
    } else {
        QString tema = U(TemaSug(indice).Legenda);
        // A quote inside the theme name is doubled, otherwise it would end the literal early and
        // break the filter expression.
        f.Filtro = U("tema = '") + tema.replace(QLatin1Char('\''), QStringLiteral("''")) + U("'");
        f.TextoVazio = U("Nenhuma sugestão neste tema");
    }
    // An index outside 0 to 7 falls back to the total, matching the empty filter chosen above for
    // it.
    const int n = c[size_t(indice >= 0 && indice <= 7 ? indice : 0)];
    f.Info = FormatarContagem(n, U("ação"), U("ações")) + U(" · por prioridade");
    return f;
}

TFiltroTemaBI FiltrarAcoesPorTema(dados::ConjuntoDados& vt, int indice, const TContagemTemas& c) {
    const TFiltroTemaBI f = FiltroDoTema(indice, c);
    // A closed dataset is left alone, but the caller still gets the texts to show.
    if (vt.Active())
        TMolduraBI::FiltrarEOrdenar(vt, f.Filtro, QStringLiteral("ordem"));
    return f;
}

TGradeDaAcaoBI GradeDaAcao(int ordem) {
    // Here ordem is the sort expression and hides the action number of the outer function.
    auto prod = [](QStringList col, const char* filtro, const char* ordem, const char* info) {
        return TGradeDaAcaoBI{U("grSugDetProdutos"), col, true, U(filtro), U(ordem), U(info)};
    };
    auto toda = [](const char* grade, const char* info) { return TGradeDaAcaoBI{U(grade), {}, false, {}, {}, U(info)}; };
    switch (ordem) {
    case 0:
        return prod({"descricao", "estoque", "media_dia", "dias_estoque", "comprar", "val30", "variacao"}, "falta = 1",
                    "dias_estoque", "o que acaba primeiro no topo · comprar = 15 dias de venda");
    case 1:
        return {U("grSugDetLotes"), {}, true, U("risco = 1"), U("validade"),
                U("o que vence primeiro no topo · sobra = o que a venda não alcança")};
    case 2:
        // Ascending order is what puts the biggest loss on top, since losses are negative profits.
        return prod({"descricao", "preco", "custo", "val30", "luc30"}, "prejuizo = 1", "luc30", "o maior prejuízo no topo");
    case 3:
        return prod({"descricao", "estoque", "dias30", "media_dia", "val30", "ultimacompra"}, "nao_confere = 1",
                    "val30 DESC", "o que mais vende no topo");
    case 4: return toda("grSugDetSozinhos", "cupons de um produto só · 30 dias");
    case 5: return toda("grSugDetPromocoes", "volume e lucro contra as 4 semanas de antes");
    case 6: return toda("grSugDetClientes", "quem mais comprava no topo");
    case 7:
        return prod({"descricao", "valant", "val30", "variacao", "estoque"}, "queda = 1", "valant DESC",
                    "o que mais vendia no topo");
    case 8:
        // Actions 8 and 9 share one grid and differ in visible columns, filter and order, so all
        // three have to be set together.
        return {U("grSugDetRestGarcons"), {"garcom", "mesas", "sem_servico", "sem_motivo", "servico_perdido"}, true,
                U("sem_servico > 0"), U("servico_perdido DESC"),
                U("garçom que abriu a mesa · perdido = produto × a taxa da casa")};
    case 9:
        return {U("grSugDetRestGarcons"), {"garcom", "lancados", "cancelados", "pct_cancelado", "valor_cancelado"}, true,
                U("cancelados > 0"), U("valor_cancelado DESC"), U("itens cancelados nas mesas · garçom que lançou")};
    case 10: return toda("grSugDetRestCanais", "os 30 dias até a Data final × os 30 antes");
    case 11:
        return prod({"descricao", "estoque", "custo", "capital", "ultimacompra"}, "parado = 1", "capital DESC",
                    "o maior valor parado no topo · a preço de custo");
    case 12: return toda("grSugDetAnoPassado", "grupos que venderam 25% ou mais");
    case 13: return toda("grSugDetHorario", "% sobre a média de cada hora · 90 dias");
    default: return {};
    }
}

QString RodapeDaCesta(const TCestaSug& p, const QString& afinidade, double lift) {
    // The four texts go in through a single arg call, so a percent sign inside a group name is not
    // taken for a placeholder.
    return U("Quem leva %1 leva %2 em %3 das vezes. Afinidade %4 = %5 vezes o que o acaso daria.")
        .arg(Minusculo(p.GrupoA), Minusculo(p.GrupoB), PercentualInteiro(p.PctA), afinidade,
             FormatFloat(QStringLiteral("0.0"), lift));
}

// Expects the days in ascending order, as a range grows only while each high day directly follows
// the last one. High days 5, 6, 7 and 10 with indices 22, 31, 25 and 40 give the ranges 5 to 7 and
// 10, with 22 and 40 as the extremes quoted.
QString TextoDiasDoMes(const QVector<TDiaMesBI>& dias) {
    QStringList faixas;
    int altos = 0, inicio = -1, anterior = -100, diaBaixo = 0;
    double menorAlto = 0, maiorAlto = 0, menor = 0;
    auto fecharFaixa = [&] {
        if (inicio >= 0)
            faixas << FaixaDeDias(QString::number(inicio), QString::number(anterior));
    };
    for (const TDiaMesBI& d : dias) {
        if (d.Indice >= 20) {
            if (altos == 0 || d.Indice < menorAlto)
                menorAlto = d.Indice;
            if (altos == 0 || d.Indice > maiorAlto)
                maiorAlto = d.Indice;
            ++altos;
            // The starting value -100 for anterior makes the first high day open a range, and
            // fecharFaixa adds nothing while inicio is still -1.
            if (d.Dia != anterior + 1) {
                fecharFaixa();
                inicio = d.Dia;
            }
            anterior = d.Dia;
        }
        // The strict comparison keeps the earliest day when two share the lowest index.
        if (d.Indice < 0 && d.Indice < menor) {
            menor = d.Indice;
            diaBaixo = d.Dia;
        }
    }
    // The last range is still open when the loop ends and would be lost without this call.
    fecharFaixa();
    QString frase;
    // The extremes are compared as printed text, so two that read the same give one percentage
    // instead of a range.
    if (altos == 1)
        frase = U("o dia %1 do mês vende %2 acima da média").arg(faixas.value(0), PercentualInteiro(maiorAlto));
    else if (altos >= 2 && PercentualInteiro(menorAlto) == PercentualInteiro(maiorAlto))
        frase = U("os dias %1 do mês vendem %2 acima da média").arg(JuntarNomes(faixas), PercentualInteiro(maiorAlto));
    else if (altos >= 2)
        frase = U("os dias %1 do mês vendem de %2 a %3 acima da média")
                    .arg(JuntarNomes(faixas), PercentualInteiro(menorAlto), PercentualInteiro(maiorAlto));
    // The low day joins the sentence about the high days, or stands alone when there are none; -20
    // itself qualifies.
    if (menor <= -20) {
        if (!frase.isEmpty())
            frase += U("; o dia %1, %2 abaixo").arg(diaBaixo).arg(PercentualInteiro(-menor));
        else
            frase = U("o dia %1 do mês vende %2 abaixo da média").arg(diaBaixo).arg(PercentualInteiro(-menor));
    }
    if (frase.isEmpty())
        return U("Nos 6 meses fechados, nenhum dia do mês vendeu 20% acima ou abaixo da média.");
    return U("Nos 6 meses fechados, ") + frase + U(".");
}

} // namespace mesalto::bi
