/*
 * Builds the values the item dialogs hand back: the remark text, the chosen surcharges with their
 * sum, and an item's totals after a new quantity or price. The two queries only supply the
 * choices; the other functions work in memory, and saving is left to the caller. Line totals are
 * rounded to cents with the ABNT rule throughout.
 */
#include "mesa/classica_itens.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"

namespace mesalto::mesa {

namespace {
// Text without special characters is returned as it is. Otherwise 2" becomes "2""", with the inner
// quote doubled before the outer pair is added.
QString itemVirgula(const QString& s) {
    bool aspas = false;
    for (QChar c : s)
        if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            aspas = true;
    if (!aspas)
        return s;
    QString t = s;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}
} // namespace

// Ticked texts come first, the typed one last. Ticking Gelo and Sem sal and typing bem passado
// gives Gelo,"Sem sal","bem passado"; with nothing chosen the result is empty.
QString MontaOBS(const QStringList& AMarcadas, const QString& ATexto) {
    QStringList itens;
    for (const QString& m : AMarcadas)
        if (!m.trimmed().isEmpty())
            itens << m.trimmed();
    if (!ATexto.trimmed().isEmpty())
        itens << ATexto.trimmed();
    QStringList r;
    for (const QString& i : itens)
        r << itemVirgula(i);
    return r.join(QLatin1Char(','));
}

QStringList ObservacoesPredefinidas(bd::Conexao& AConexao, int ACodProduto) {
    const auto r = AConexao.executar(QStringLiteral("select observacao from observacoes where codproduto = :codproduto "
                                                    "order by 1"),
                                     {{QStringLiteral("codproduto"), ACodProduto}});
    QStringList l;
    for (int i = 0; i < r.linhas(); ++i)
        l << r.valor(i, 0).toString();
    return l;
}

// Each choice starts with quantity 0, which MontaListaAcrescimo skips, so untouched rows add
// nothing.
QVector<TAcrescimoEscolha> AcrescimosDisponiveis(bd::Conexao& AConexao) {
    const auto r = AConexao.executar(QStringLiteral("select codproduto, descricao, coalesce(preco, 0) from produto "
                                                    "where tipo = 'Acréscimo' and inativo = false order by descricao"));
    QVector<TAcrescimoEscolha> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.push_back({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), r.valor(i, 2).toDouble(), 0});
    return l;
}

// Two at 1.50 and one at 0.75 give lines of 3.00 and 0.75 and a value of 3.75.
orm::ListaEntidades<domain::TAcrescimo> MontaListaAcrescimo(const QVector<TAcrescimoEscolha>& ALinhas,
                                                            double& AValorAcrescimos) {
    AValorAcrescimos = 0;
    orm::ListaEntidades<domain::TAcrescimo> l;
    for (const auto& x : ALinhas) {
        if (x.Qtd <= 0)
            continue;
        auto a = std::make_unique<domain::TAcrescimo>();
        a->Codproduto = x.CodProduto;
        a->Descricao = x.Descricao;
        a->Preco = x.Preco;
        a->Quantidade = x.Qtd;
        a->Total = TotalDaLinha(x.Qtd, Currency::deDouble(x.Preco), TRegraCentavos::ABNT).paraDouble();
        AValorAcrescimos += a->Total;
        l.push_back(std::move(a));
    }
    // The lines are already in cents, but adding doubles can leave a binary remainder, so the sum
    // is rounded again.
    AValorAcrescimos = ArredondarABNT(AValorAcrescimos, 2);
    return l;
}

QString AplicarQuantidadeItem(domain::TProdutoPedido& AItem, double AQuantidade) {
    // Written as a negated comparison so that NaN is refused along with 0 and negatives.
    if (!(AQuantidade > 0))
        return QStringLiteral("A quantidade digitada deve ser maior do que 0.");
    AItem.Quantidade = AQuantidade;
    AItem.Totalproduto = AItem.Valortotal =
        TotalDaLinha(AQuantidade, Currency::deDouble(AItem.Valorunitario), TRegraCentavos::ABNT).paraDouble();
    return {};
}

// The total uses the quantity already in the item: 0.5 at a new price of 30.00 gives 15.00. An
// empty return means the price was applied.
QString AplicarPrecoItem(domain::TProdutoPedido& AItem, double APreco) {
    if (!(APreco > 0))
        return QStringLiteral("O Preço digitado deve ser maior do que 0.");
    AItem.Valorunitario = APreco;
    AItem.Totalproduto = AItem.Valortotal =
        TotalDaLinha(AItem.Quantidade, Currency::deDouble(APreco), TRegraCentavos::ABNT).paraDouble();
    return {};
}

} // namespace mesalto::mesa
