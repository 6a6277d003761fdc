#include "integracao/produto_publicacao_precos.h"

#include "plataforma/bd/conexao.h"

#include <QHash>
#include <algorithm>

namespace mesalto::integracao {

namespace {

const double PrecoMinimo = 0.01;

} // namespace

QString TIntegracaoV2ProdutoPublicacao::ColunaNivel(const QString& ANivel) {
    const QString n = ANivel.trimmed().toUpper();
    if (n == QLatin1String("REVENDA"))
        return QStringLiteral("precorevenda");
    if (n == QLatin1String("PMC"))
        return QStringLiteral("precorevista");
    return QString();
}

QString TIntegracaoV2ProdutoPublicacao::RotuloNivel(const QString& ANivel) {
    const QString n = ANivel.trimmed().toUpper();
    if (n == QLatin1String("REVENDA"))
        return QStringLiteral("revenda");
    if (n == QLatin1String("PMC"))
        return QStringLiteral("P.M.C");
    return QString();
}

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
    for (const auto& g : AProduto->GruposAdicionais)
        if (!g->Gratis)
            for (const auto& o : g->Opcoes)
                incluir(o->CodigoExterno);

    QHash<int, double> nivel;
    if (!codigos.isEmpty()) {
        QStringList lista;
        for (int cod : codigos)
            lista << QString::number(cod);
        // The column comes from the fixed table above; the codes are bound.
        const auto r = c.executar(QStringLiteral("select codproduto, coalesce(%1, 0) from produto "
                                                 "where codproduto = any(cast(:codigos as integer[]))")
                                      .arg(coluna),
                                  {{QStringLiteral("codigos"), QLatin1Char('{') + lista.join(QLatin1Char(',')) +
                                                                   QLatin1Char('}')}});
        for (int i = 0; i < r.linhas(); ++i)
            nivel.insert(r.valor(i, 0).toInt(), r.valor(i, 1).toDouble());
    }
    const auto precoNivel = [&](int cod) { return nivel.value(cod, 0); };

    auto& tamanhos = AProduto->Tamanhos;
    for (int i = int(tamanhos.size()) - 1; i >= 0; --i) {
        const double p = precoNivel(tamanhos[i]->CodigoExterno);
        if (p >= PrecoMinimo) {
            tamanhos[i]->Preco = p;
        } else if (!AUsarVendaSeZerado) {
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

QString TIntegracaoV2ProdutoPublicacao::MotivoRecusa(const TProdutoPublicacaoDelivery* AProduto) {
    if (AProduto && AProduto->Ativo && AProduto->Preco < PrecoMinimo)
        return QStringLiteral("preco zerado. Se for familia de tamanhos, converta em Tipos e Tamanhos na ") +
               QStringLiteral("Retaguarda; senao, informe o preco no cadastro.");
    return QString();
}

} // namespace mesalto::integracao
