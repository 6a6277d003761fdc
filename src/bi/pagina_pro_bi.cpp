/*
 * Builds the promotions page: one pass over QPromocoes yields the card totals and the two bar
 * charts, and a detail step narrows QPromoItens to the promotion under the cursor.
 * PreencherPromocoes does the full load and finishes by running the detail step itself; later
 * cursor moves reach the same step through QPromocoesAfterScroll. The code lists kept beside the
 * charts tie a bar to its promotion, so it can be highlighted by code.
 */
#include "bi/paginas_bi.h"

#include "plataforma/nucleo/arredondamento.h"

#include <algorithm>
#include <cmath>

namespace mesalto::bi {

namespace {
QString U(const char* s) { return QString::fromUtf8(s); }

TCardBI Card(const char* rotulo, double valor, const QString& sub) {
    TCardBI c;
    c.Rotulo = U(rotulo);
    c.Valor = FormatarReais(valor);
    c.Sub = sub;
    return c;
}

void ComBadge(TCardBI& c, const TBadgeBI& b) {
    c.TemBadge = true;
    c.Badge = b;
}

// Fills codigos in step with the returned points: bar i belongs to promotion codigos[i]. Destacar
// relies on that pairing, so neither list may be sorted or cut alone afterwards. A value of 2.5 is
// drawn as 2 and 3.5 as 4.
QVector<TPontoBI> Barras(const QVector<TBarraPromocao>& barras, QVector<int>& codigos) {
    QVector<TPontoBI> pontos;
    codigos.clear();
    for (const TBarraPromocao& b : barras) {
        TPontoBI p;
        p.Rotulo = b.Rotulo;
        p.Valor = std::nearbyint(b.Valor);   // whole reais or items, halves to even
        p.Cor = TPaginaPromocoesBI::CorNeutra;
        pontos << p;
        codigos << b.Codigo;
    }
    return pontos;
}

// Walks the shorter of the two lists, so a size mismatch can't index past either end. A bar that
// loses the highlight gets its neutral Cor back, while its CorSemantica stays Acento.
void Destacar(QVector<TPontoBI>& pontos, const QVector<int>& codigos, int codigo) {
    const int n = std::min(int(pontos.size()), int(codigos.size()));
    for (int i = 0; i < n; ++i) {
        if (codigos[i] == codigo) {
            pontos[i].Cor = -1;
            pontos[i].CorSemantica = TCorBI::Acento;
        } else {
            pontos[i].Cor = TPaginaPromocoesBI::CorNeutra;
        }
    }
}
} // namespace

// Works on its own copy, so the caller's order is untouched. The stable sort keeps equal values in
// query order, which decides who stays when tenth place is tied; a shorter list comes back whole.
QVector<TBarraPromocao> TPaginaPromocoesBI::DezMaiores(QVector<TBarraPromocao> barras) {
    std::stable_sort(barras.begin(), barras.end(),
                     [](const TBarraPromocao& a, const TBarraPromocao& b) { return a.Valor > b.Valor; });
    if (barras.size() > 10)
        barras.resize(10);
    return barras;
}

// Compares the two margins after rounding both to two decimals, so digits the badge doesn't show
// can't change its colour. A profit of 250 on 1000 is 25%: a store margin of 30 gives Alerta, one
// of 25 gives Sucesso because a tie isn't below the store.
TBadgeBI TPaginaPromocoesBI::BadgeDoLucro(double lucro, double faturamento, double margemLoja) {
    if (faturamento <= 0)
        return TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 2);
    const double margem = lucro / faturamento * 100;
    return TMolduraBI::MostrarPercentual(
        margem, ParaCentavos(Currency::deDouble(margemLoja), TRegraCentavos::AfastandoZero) >
                    ParaCentavos(Currency::deDouble(margem), TRegraCentavos::AfastandoZero) ? TCorBI::Alerta : TCorBI::Sucesso, 2);
}

QString TPaginaPromocoesBI::CampoDetalheDosItens(const TMolduraBI& m) {
    return m.FPorSetor ? U("detalhe_setor") : U("detalhe_grupo");
}

void TPaginaPromocoesBI::PreencherPromocoes(TMolduraBI& m) {
    TDMBIV2& dm = m.DM();
    const TResumoPeriodoBI resumo = m.LerResumoDoPeriodo(0);
    // Has to run before FProdVenda and FProdLucro are read for margemLoja further down.
    m.SomarProdutos();
    m.AbrirConsulta(U("QPromocoes"));
    m.AbrirConsulta(U("QPromoItens"));

    auto& q = dm.Q(U("QPromocoes"));
    // While this is set QPromocoesAfterScroll does nothing, so the loop's cursor moves don't
    // refilter the items once per row. It is cleared after EnableControls, which keeps the handler
    // quiet through that call too.
    FPercorrendoPromocoes = true;
    q.DisableControls();
    double faturamento = 0, normal = 0, desconto = 0, lucro = 0;
    int ativas = 0, encerradas = 0, aIniciar = 0;
    QVector<TBarraPromocao> porLucro, porItens;
    for (q.First(); !q.Eof(); q.Next()) {
        auto f = [&q](const char* c) { return q.FieldByName(U(c)).AsFloat(); };
        faturamento += f("faturamento");
        normal += f("faturamento_normal");
        desconto += f("desconto");
        lucro += f("lucro");
        const QString situacao = q.FieldByName(U("situacao")).AsString();
        // A status that is neither of these two exact texts, an empty one included, counts as yet
        // to start.
        if (situacao == QLatin1String("Ativa"))
            ++ativas;
        else if (situacao == QLatin1String("Encerrada"))
            ++encerradas;
        else
            ++aIniciar;
        const int codigo = int(q.FieldByName(U("codpromocao")).AsInteger());
        const QString rotulo = q.FieldByName(U("rotulo")).AsString();
        porLucro << TBarraPromocao{codigo, rotulo, f("lucro")};
        porItens << TBarraPromocao{codigo, rotulo, f("quantidade")};
    }
    q.First();
    PontosLucro = Barras(DezMaiores(porLucro), FCodigosLucro);
    PontosItens = Barras(DezMaiores(porItens), FCodigosItens);
    q.EnableControls();
    FPercorrendoPromocoes = false;

    Vendido = Card("VENDIDO EM PROMOÇÃO", faturamento, U("das vendas do período"));
    // Share of the whole period's sales: 1500 sold in promotions out of 12000 shows 12.5%. A
    // period without sales shows 0 instead of dividing by zero.
    ComBadge(Vendido, TMolduraBI::MostrarPercentual(resumo.Total > 0 ? faturamento / resumo.Total * 100 : 0,
                                                    TCorBI::TextoMuted, 1));
    Normal = Card("A PREÇO NORMAL", normal, U("os mesmos itens sem desconto"));
    Desconto = Card("DESCONTO CONCEDIDO", desconto, U("do preço normal"));
    ComBadge(Desconto, normal > 0 ? TMolduraBI::MostrarPercentual(desconto / normal * 100, TCorBI::Alerta, 1)
                                  : TMolduraBI::MostrarPercentual(0, TCorBI::TextoMuted, 1));
    const double margemLoja = m.FProdVenda > 0 ? m.FProdLucro / m.FProdVenda * 100 : 0;
    Lucro = Card("LUCRO BRUTO", lucro, U("margem (loja: ") + FormatarPercentual(margemLoja, 2) + U(")"));
    ComBadge(Lucro, BadgeDoLucro(lucro, faturamento, margemLoja));
    Qtd.Rotulo = U("PROMOÇÕES");
    Qtd.Valor = FormatarInteiro(q.RecordCount());
    Qtd.TemBadge = false;
    Qtd.Sub = FormatarContagem(encerradas, U("encerrada"), U("encerradas")) + U(" · ") +
              FormatarContagem(ativas, U("ativa"), U("ativas"));
    if (aIniciar > 0)
        Qtd.Sub += U(" · ") + FormatarInteiro(aIniciar) + U(" a iniciar");

    // The scroll handler ignored the moves above, so the first promotion's products must be shown
    // explicitly. Both charts have to exist by now, since this call also highlights their bars.
    MostrarProdutosDaPromocao(m);
}

// Returns true when the detail was refreshed, false when the move came from the loading loop.
bool TPaginaPromocoesBI::QPromocoesAfterScroll(TMolduraBI& m) {
    if (FPercorrendoPromocoes)
        return false;
    MostrarProdutosDaPromocao(m);
    return true;
}

void TPaginaPromocoesBI::MostrarProdutosDaPromocao(TMolduraBI& m) {
    auto& q = m.DM().Q(U("QPromocoes"));
    auto& itens = m.DM().Q(U("QPromoItens"));
    if (!q.Active() || !itens.Active())
        return;
    // With no promotion the code becomes -1 and the filter reads "codpromocao = -1", which empties
    // the item list instead of leaving the previous promotion's products on view.
    const int codigo = q.IsEmpty() ? -1 : int(q.FieldByName(U("codpromocao")).AsInteger());
    TMolduraBI::FiltrarEOrdenar(itens, U("codpromocao = ") + QString::number(codigo), QString());
    CodigoMostrado = codigo;
    if (codigo == -1) {
        TituloProdutos = U("Produtos");
        InfoProdutos.clear();
    } else {
        TituloProdutos = U("Produtos · ") + q.FieldByName(U("descricao")).AsString();
        InfoProdutos = FormatarContagem(itens.RecordCount(), U("produto"), U("produtos"));
    }
    DestacarPromocao(codigo);
}

// A promotion can be among the ten largest by profit and not by quantity; the chart that lacks it
// simply ends up with no highlighted bar.
void TPaginaPromocoesBI::DestacarPromocao(int codigo) {
    Destacar(PontosLucro, FCodigosLucro, codigo);
    Destacar(PontosItens, FCodigosItens, codigo);
}

} // namespace mesalto::bi
