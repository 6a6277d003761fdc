/*
 * Chooses the price that goes out when an integration sends a price level instead of the sale
 * price. ColunaNivel turns the level name into a column of produto, and an unknown or blank level
 * means prices stay as they are. PrecosDeEnvio and PrecoDeEnvio work from product codes alone,
 * while AplicarPrecoEnvio rewrites a tree already loaded by Carregar and removes what has no
 * price. MotivoRecusa judges the final price, so it belongs after AplicarPrecoEnvio.
 */
#include "integracao/produto_publicacao_precos.h"

#include "plataforma/bd/conexao.h"

#include <QHash>
#include <algorithm>

namespace mesalto::integracao {

namespace {

// Anything below this counts as no price. The query in PrecosDeEnvio repeats the value as a
// literal, so the two must change together.
const double PrecoMinimo = 0.01;

} // namespace

// Writes the codes as a PostgreSQL array literal, 3 and 7 giving {3,7} and an empty list {}. The
// whole list then travels as one bound text that the query casts to integer[].
QString ArrayCodigos(const QList<int>& codigos) {
    QStringList lista;
    for (int cod : codigos)
        lista << QString::number(cod);
    return QLatin1Char('{') + lista.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The map is empty for an unknown level or when no code is positive, and codes without a row are
// absent from it. A code present with 0 was found but has no price to send.
QHash<int, double> TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(bd::Conexao& c, const QList<int>& ACodigos,
                                                                 const QString& ANivel, bool AUsarVendaSeZerado) {
    QHash<int, double> precos;
    const QString coluna = ColunaNivel(ANivel);
    if (coluna.isEmpty())
        return precos;
    QList<int> codigos;
    for (int cod : ACodigos)
        if (cod > 0)
            codigos << cod;
    if (codigos.isEmpty())
        return precos;
    // A facade takes the lowest level price of its active sizes (their sale
    // price when the store allows it); the column comes from the fixed table.
    const auto r = c.executar(
        QStringLiteral(
            "select p.codproduto, "
            "case when v.codproduto is not null then coalesce(v.preco_efetivo, 0) else coalesce(p.preco, 0) end, "
            "coalesce(p.%1, 0), coalesce(v.eh_fachada, false), "
            "(select min(case when coalesce(s.%1, 0) >= 0.01 then s.%1 when :usar_venda then s.preco end) "
            "   from produto s where s.codproduto_fachada = p.codproduto and coalesce(s.inativo, false) = false) "
            "from produto p left join vw_produto_pesquisa v on v.codproduto = p.codproduto "
            "where p.codproduto = any(cast(:codigos as integer[]))")
            .arg(coluna),
        {{QStringLiteral("codigos"), ArrayCodigos(codigos)}, {QStringLiteral("usar_venda"), AUsarVendaSeZerado}});
    for (int i = 0; i < r.linhas(); ++i) {
        const double venda = r.valor(i, 1).toDouble(), nivel = r.valor(i, 2).toDouble();
        double preco;
        // A facade's own level price is ignored. With level prices 0, 30 and 25 on its sizes and
        // the sale price not allowed, the first yields null, min skips it, and the facade gets 25.
        if (r.valor(i, 3).toBool())
            preco = r.valor(i, 4).toDouble(); // null gives 0
        else if (nivel >= PrecoMinimo)
            preco = nivel;
        else
            preco = AUsarVendaSeZerado ? venda : 0;
        precos.insert(r.valor(i, 0).toInt(), preco);
    }
    return precos;
}

// Falls back to APrecoVenda only for an unknown level or a product that was not found. A product
// found without a price returns 0, not the sale price.
double TIntegracaoV2ProdutoPublicacao::PrecoDeEnvio(bd::Conexao& c, int ACodProduto, const QString& ANivel,
                                                    bool AUsarVendaSeZerado, double APrecoVenda) {
    if (ColunaNivel(ANivel).isEmpty())
        return APrecoVenda;
    return PrecosDeEnvio(c, {ACodProduto}, ANivel, AUsarVendaSeZerado).value(ACodProduto, APrecoVenda);
}

// The result is placed directly in SQL text, where a column name cannot be a bound parameter, so
// it must come only from these constants. Case and outer spaces do not matter: " pmc " gives
// precorevista.
QString TIntegracaoV2ProdutoPublicacao::ColunaNivel(const QString& ANivel) {
    const QString n = ANivel.trimmed().toUpper();
    if (n == QLatin1String("REVENDA"))
        return QStringLiteral("precorevenda");
    if (n == QLatin1String("PMC"))
        return QStringLiteral("precorevista");
    return QString();
}

// Has to know the same levels as ColunaNivel, or the warnings would show an empty label.
QString TIntegracaoV2ProdutoPublicacao::RotuloNivel(const QString& ANivel) {
    const QString n = ANivel.trimmed().toUpper();
    if (n == QLatin1String("REVENDA"))
        return QStringLiteral("revenda");
    if (n == QLatin1String("PMC"))
        return QStringLiteral("P.M.C");
    return QString();
}

// Changes the product in place. A non-empty AMotivo means the product itself has no level price
// and must not be sent; its Preco is then left as it was. With a null product or unknown level
// nothing changes, and a promotion is kept.
void TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(bd::Conexao& c, TProdutoPublicacaoDelivery* AProduto,
                                                       const QString& ANivel, bool AUsarVendaSeZerado,
                                                       QString& AMotivo) {
    AMotivo.clear();
    const QString coluna = ColunaNivel(ANivel);
    if (!AProduto || coluna.isEmpty())
        return;
    const QString rotulo = RotuloNivel(ANivel);

    QList<int> codigos;
    auto incluir = [&](int cod) {
        if (cod > 0 && !codigos.contains(cod))
            codigos << cod;
    };
    incluir(AProduto->CodProduto);
    for (const auto& t : AProduto->Tamanhos)
        incluir(t->CodigoExterno);
    // Free groups are left out here and in the loop below, so their options keep price 0 and are
    // never dropped for lacking a level price.
    for (const auto& g : AProduto->GruposAdicionais)
        if (!g->Gratis)
            for (const auto& o : g->Opcoes)
                incluir(o->CodigoExterno);

    QHash<int, double> nivel;
    if (!codigos.isEmpty()) {
        // The column comes from the fixed table above; the codes are bound.
        const auto r = c.executar(QStringLiteral("select codproduto, coalesce(%1, 0) from produto "
                                                 "where codproduto = any(cast(:codigos as integer[]))")
                                      .arg(coluna),
                                  {{QStringLiteral("codigos"), ArrayCodigos(codigos)}});
        for (int i = 0; i < r.linhas(); ++i)
            nivel.insert(r.valor(i, 0).toInt(), r.valor(i, 1).toDouble());
    }
    const auto precoNivel = [&](int cod) { return nivel.value(cod, 0); };

    auto& tamanhos = AProduto->Tamanhos;
    // Goes from last to first because erase shifts the later elements; the indexes still to visit
    // stay valid.
    for (int i = int(tamanhos.size()) - 1; i >= 0; --i) {
        const double p = precoNivel(tamanhos[i]->CodigoExterno);
        if (p >= PrecoMinimo) {
            tamanhos[i]->Preco = p;
        } else if (!AUsarVendaSeZerado) {
            // The warning is built before the erase, which destroys the size and its name.
            AProduto->Avisos() << QStringLiteral("tamanho \"") + tamanhos[i]->Nome + QStringLiteral("\" ficou de fora: ") +
                                      QStringLiteral("preço de ") + rotulo + QStringLiteral(" zerado");
            tamanhos.erase(tamanhos.begin() + i);
        }
    }

    auto& grupos = AProduto->GruposAdicionais;
    for (int g = int(grupos.size()) - 1; g >= 0; --g) {
        if (grupos[g]->Gratis)
            continue;
        auto& opcoes = grupos[g]->Opcoes;
        for (int i = int(opcoes.size()) - 1; i >= 0; --i) {
            const double p = precoNivel(opcoes[i]->CodigoExterno);
            if (p >= PrecoMinimo) {
                opcoes[i]->Preco = p;
            } else if (!AUsarVendaSeZerado) {
                AProduto->Avisos() << QStringLiteral("complemento \"") + opcoes[i]->Nome +
                                          QStringLiteral("\" ficou de fora: preço de ") + rotulo +
                                          QStringLiteral(" zerado");
                opcoes.erase(opcoes.begin() + i);
            }
        }
        if (opcoes.empty()) {
            AProduto->Avisos() << QStringLiteral("grupo \"") + grupos[g]->Nome + QStringLiteral("\" ficou de fora: ") +
                                      QStringLiteral("nenhum complemento com preço de ") + rotulo;
            grupos.erase(grupos.begin() + g);
        }
    }

    // Runs after the removals, so the lowest price comes from sizes that will really be sent.
    // Sizes that kept their sale price take part too: 20 by level and 15 by sale gives 15. A
    // facade left with no sizes falls through to its own level price.
    if (AProduto->EhFachada && !tamanhos.empty()) {
        const auto menor = std::min_element(tamanhos.begin(), tamanhos.end(),
                                            [](const auto& a, const auto& b) { return a->Preco < b->Preco; });
        if ((*menor)->Preco >= 0)
            AProduto->Preco = (*menor)->Preco;
    } else if (precoNivel(AProduto->CodProduto) >= PrecoMinimo) {
        AProduto->Preco = precoNivel(AProduto->CodProduto);
    } else if (!AUsarVendaSeZerado) {
        AMotivo = QStringLiteral("preço de ") + rotulo + QStringLiteral(" zerado no cadastro (esta integração ") +
                  QStringLiteral("envia o preço de ") + rotulo + QStringLiteral(").");
    }
    // A level price never goes out with a promotion.
    AProduto->TemPromocional = false;
}

// An empty text means no objection. Inactive products are not judged, so a zero price does not
// stop them here.
QString TIntegracaoV2ProdutoPublicacao::MotivoRecusa(const TProdutoPublicacaoDelivery* AProduto) {
    if (AProduto && AProduto->Ativo && AProduto->Preco < PrecoMinimo)
        return QStringLiteral("preco zerado. Se for familia de tamanhos, converta em Tipos e Tamanhos na ") +
               QStringLiteral("Retaguarda; senao, informe o preco no cadastro.");
    return QString();
}

} // namespace mesalto::integracao
