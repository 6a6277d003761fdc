// The board module's side of the menu screens: the products a store may
// receive and the menu maintenance data, served by the plain SQL
// implementation.
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/manutencao_cardapio_dados.h"
#include "entrega/regras_quadro_v2.h"
#include "integracao/produto_publicacao_precos.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::entrega {

TDMDeliveryRestV2::~TDMDeliveryRestV2() = default;

namespace {
// Creates the SQL implementation on first use and keeps it in the caller's pointer, so later calls
// share the same instance and whatever it has cached. The returned reference lasts only until
// Preparar replaces the object, so use it at once and do not store it.
TDadosManutencaoCardapioSql& Cardapio(std::unique_ptr<TDadosManutencaoCardapioSql>& d, bd::Conexao& c) {
    if (!d)
        d = std::make_unique<TDadosManutencaoCardapioSql>(c);
    return *d;
}
} // namespace

// The overload with one argument, answering with an optional; the four-argument ProdutoInfo of the
// same class hands its values back through references.
std::optional<IDadosManutencaoCardapio::TProdutoInfo> TDMDeliveryRestV2::ProdutoInfo(int ACodProduto) {
    return Cardapio(m_cardapio, m_c).ProdutoInfo(ACodProduto);
}

int TDMDeliveryRestV2::CodProdutoVinculado(int ACodLoja, const QString& AIdExterno) {
    return Cardapio(m_cardapio, m_c).CodProdutoVinculado(ACodLoja, AIdExterno);
}

double TDMDeliveryRestV2::PrecoDeEnvio(int ACodProduto, const QString& ANivel, bool AUsarVendaSeZerado,
                                       double APrecoVenda) {
    return Cardapio(m_cardapio, m_c).PrecoDeEnvio(ACodProduto, ANivel, AUsarVendaSeZerado, APrecoVenda);
}

QList<IDadosManutencaoCardapio::TVinculoGravado> TDMDeliveryRestV2::VinculosDaLoja(int ACodLoja) {
    return Cardapio(m_cardapio, m_c).VinculosDaLoja(ACodLoja);
}

void TDMDeliveryRestV2::Preparar(int ACodLoja, const QList<int>& ACodigos, const QString& ANivel,
                                 bool AUsarVendaSeZerado) {
    // A new screen reads afresh: what an earlier one cached may have changed.
    m_cardapio = std::make_unique<TDadosManutencaoCardapioSql>(m_c);
    // The new instance is already in m_cardapio when this runs, so the lookups that follow go to
    // the instance prepared for this store and price level.
    m_cardapio->Preparar(ACodLoja, ACodigos, ANivel, AUsarVendaSeZerado);
}

// Works in two passes: one query picks the products and their flags, then one call prices all of
// them by code. The row order of the query is the order of the returned list.
QList<TProdutoEnvioV2> TDMDeliveryRestV2::CarregarProdutosParaEnvio(int ACodLoja, const QString& ANivelPreco,
                                                                   bool AUsarVendaSeZerado) {
    const int dias = DiasSemMovimentacaoNaoEnviar();
    // Read once so both ends of the movement window come from the same instant. With dias = 30 the
    // window runs from exactly 30 days ago to now; with 0 or less, usar_movimento is 0 and the
    // dates no longer matter.
    const QDateTime agora = Relogio::agora();
    // The loops below read these columns by position, 0 (codproduto) to 8 (no_cardapio), so a new
    // column belongs at the end. The left joins keep a product that has no group or no row in the
    // view; the coalesce calls then supply an empty text, the product's own price or false.
    const bd::Resultado r = m_c.executar(
        QStringLiteral(
            "select p.codproduto, coalesce(p.descricao, '') as descricao, coalesce(g.nomegrupo, '') as grupo, "
            "coalesce(v.preco_efetivo, p.preco, 0) as preco, coalesce(p.inativo, false) as inativo, "
            "coalesce(p.naoenviardelivery, false) as bloqueado, coalesce(v.eh_fachada, false) as eh_fachada, "
            "coalesce(v.tem_adicionais, false) as tem_adicionais, "
            "exists (select 1 from integracaodeliverycardapio m where m.codintegracaodeliveryloja = :codloja "
            "and m.codproduto = p.codproduto) as no_cardapio "
            "from produto p left join grupo g on g.codgrupo = p.codgrupo "
            "left join vw_produto_pesquisa v on v.codproduto = p.codproduto "
            "where lower(coalesce(p.classe, '')) like 'comercializ%' "
            "and coalesce(p.codproduto_fachada, 0) <= 0 "
            "and (not coalesce(p.naoenviardelivery, false) or exists (select 1 from integracaodeliverycardapio m "
            "where m.codintegracaodeliveryloja = :codloja and m.codproduto = p.codproduto)) "
            "and (cast(:usar_movimento as integer) = 0 "
            "or exists (select 1 from produtocompra pc join compra c on c.codcompra = pc.codcompra "
            "where pc.codproduto = p.codproduto and c.dataentrada between cast(:d1 as timestamp) and cast(:d2 as timestamp)) "
            "or exists (select 1 from produtovenda pv join venda vd on vd.codvenda = pv.codvenda "
            "where pv.codproduto = p.codproduto and vd.datasaida between cast(:d1 as timestamp) and cast(:d2 as timestamp))) "
            "order by p.descricao, p.codproduto"),
        {{QStringLiteral("codloja"), ACodLoja},
         {QStringLiteral("usar_movimento"), dias > 0 ? 1 : 0},
         {QStringLiteral("d1"), dias > 0 ? agora.addDays(-dias) : agora},
         {QStringLiteral("d2"), agora}});
    QList<int> codigos;
    for (int i = 0; i < r.linhas(); ++i)
        codigos << r.valor(i, 0).toInt();
    const QHash<int, double> precos =
        integracao::TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(m_c, codigos, ANivelPreco, AUsarVendaSeZerado);
    QList<TProdutoEnvioV2> lista;
    for (int i = 0; i < r.linhas(); ++i) {
        TProdutoEnvioV2 p;
        p.codproduto = r.valor(i, 0).toInt();
        // Code 42 described as "Suco" reads "42  ·  Suco".
        p.rotulo = QString::number(p.codproduto) + QStringLiteral("  ·  ") + r.valor(i, 1).toString();
        p.grupo = r.valor(i, 2).toString();
        // Column 3 stands in only when the code is absent from the hash. A price of 0 that is
        // present in the hash is shown as 0, not replaced.
        p.preco = FormatarReais(precos.value(p.codproduto, r.valor(i, 3).toDouble()));
        p.inativo = r.valor(i, 4).toBool();
        p.bloqueado = r.valor(i, 5).toBool();
        p.eh_fachada = r.valor(i, 6).toBool();
        p.tem_adicionais = r.valor(i, 7).toBool();
        p.no_cardapio = r.valor(i, 8).toBool();
        lista << p;
    }
    return lista;
}

} // namespace mesalto::entrega
