/*
 * Builds the product rows offered for sending to one store: reads the movement setting, selects
 * the products, asks for their prices in one call and merges both into display rows. Control runs
 * straight through with no state kept between calls, and the order of the query is the order of
 * the returned list.
 */
#include "entrega/enviar_produtos_dados.h"

#include "integracao/produto_publicacao_precos.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QDateTime>

namespace mesalto::entrega {

QList<TProdutoEnvioV2> CarregarProdutosParaEnvio(bd::Conexao& c, int ACodLoja, const QString& ANivelPreco,
                                                 bool AUsarVendaSeZerado) {
    // The row with the lowest codconfiguracao decides; a null setting reads as 0.
    const auto dias = c.executar(QStringLiteral("select coalesce(delivery_diassemmovimentacaonaoenviar, 0) from configuracao "
                                                "order by codconfiguracao limit 1"));
    // Without a configuration row the result is 0 too, which switches the movement filter off.
    const int n = dias.linhas() == 0 ? 0 : dias.valor(0, 0).toInt();
    // The clock is read once, so both ends of the date window come from the same instant.
    const QDateTime agora = Relogio::agora();
    // The columns are read by position further down, so a change in the select list must be
    // carried to the indexes 0 to 8. The left joins keep products without a group or view row.
    // With a setting of 30, d1 is 30 days before now and one purchase or sale in between is
    // enough; with 0, :usar_movimento = 0 lets every row through and the dates have no effect.
    const auto r = c.executar(
        QStringLiteral(
            "select p.codproduto, coalesce(p.descricao, ''), coalesce(g.nomegrupo, ''), "
            "coalesce(v.preco_efetivo, p.preco, 0), coalesce(p.inativo, false), "
            "coalesce(p.naoenviardelivery, false), coalesce(v.eh_fachada, false), coalesce(v.tem_adicionais, false), "
            "exists (select 1 from integracaodeliverycardapio m "
            "         where m.codintegracaodeliveryloja = :codloja and m.codproduto = p.codproduto) as no_cardapio "
            "from produto p "
            "left join grupo g on g.codgrupo = p.codgrupo "
            "left join vw_produto_pesquisa v on v.codproduto = p.codproduto "
            "where lower(coalesce(p.classe, '')) like 'comercializ%' "
            "  and coalesce(p.codproduto_fachada, 0) <= 0 "
            "  and (coalesce(p.naoenviardelivery, false) = false "
            "       or exists (select 1 from integracaodeliverycardapio m "
            "                   where m.codintegracaodeliveryloja = :codloja and m.codproduto = p.codproduto)) "
            "  and (:usar_movimento = 0 "
            "       or exists (select 1 from produtocompra pc join compra co on co.codcompra = pc.codcompra "
            "                   where pc.codproduto = p.codproduto and co.dataentrada between :d1 and :d2) "
            "       or exists (select 1 from produtovenda pv join venda ve on ve.codvenda = pv.codvenda "
            "                   where pv.codproduto = p.codproduto and ve.datasaida between :d1 and :d2)) "
            "order by p.descricao, p.codproduto"),
        {{QStringLiteral("codloja"), ACodLoja},
         {QStringLiteral("usar_movimento"), n > 0 ? 1 : 0},
         {QStringLiteral("d1"), n > 0 ? agora.addDays(-n) : agora},
         {QStringLiteral("d2"), agora}});
    // The codes are gathered first so that one call prices the whole list instead of one call per
    // product.
    QList<int> codigos;
    for (int i = 0; i < r.linhas(); ++i)
        codigos << r.valor(i, 0).toInt();
    const QHash<int, double> precos =
        integracao::TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(c, codigos, ANivelPreco, AUsarVendaSeZerado);
    QList<TProdutoEnvioV2> linhas;
    linhas.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        TProdutoEnvioV2 p;
        p.codproduto = r.valor(i, 0).toInt();
        // The code is part of the label, so a text search over the label also finds a product by
        // its number.
        p.rotulo = QString::number(p.codproduto) + QStringLiteral("  ·  ") + r.valor(i, 1).toString();
        p.grupo = r.valor(i, 2).toString();
        // A product missing from the price map falls back to column 3: the view's effective price,
        // then the product's own price, then 0.
        p.preco = QStringLiteral("R$ ") +
                  FormatFloat(QStringLiteral("#,##0.00"), precos.value(p.codproduto, r.valor(i, 3).toDouble()));
        p.inativo = r.valor(i, 4).toBool();
        p.bloqueado = r.valor(i, 5).toBool();
        p.eh_fachada = r.valor(i, 6).toBool();
        p.tem_adicionais = r.valor(i, 7).toBool();
        p.no_cardapio = r.valor(i, 8).toBool();
        linhas << p;
    }
    return linhas;
}

} // namespace mesalto::entrega
