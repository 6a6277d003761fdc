#include "integracao/adapters.h"

#include "integracao/anotaai_cardapio.h"
#include "integracao/anotaai_pedidos.h"
#include "integracao/ifood_cardapio.h"
#include "integracao/ifood_pedidos.h"
#include "integracao/loja.h"
#include "integracao/zapeta_cardapio.h"
#include "integracao/zapeta_pedidos.h"

#include <QMutex>
#include <map>

namespace mesalto::integracao {

TResultadoIntegracao TIntegracaoVinculoNaoSuportado::recusa() const {
    const QString nome = m_plataforma.trimmed().isEmpty() ? QStringLiteral("Esta plataforma") : m_plataforma.trimmed();
    return TResultadoIntegracao::Falha(nome + QStringLiteral(" nao expoe correcao de vinculo via API."));
}

TResultadoIntegracao TIntegracaoVinculoNaoSuportado::AtualizarCodigoProduto(const QString&, int) {
    return recusa();
}

TResultadoIntegracao TIntegracaoVinculoNaoSuportado::AtualizarCodigoFormaPagamento(const QString&, int) {
    return recusa();
}

namespace {

struct Tabela {
    QMutex mutex;
    std::map<int, TCriadorPedidos> pedidos;
    std::map<int, TCriadorCardapio> cardapio;
    Tabela() {
        pedidos[idtIfood] = [](TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
            return std::make_shared<TIntegracaoV2IfoodPedidosAdapter>(loja, c);
        };
        pedidos[idtAnotaAI] = [](TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
            return std::make_shared<TIntegracaoV2AnotaAIPedidosAdapter>(loja, c);
        };
        pedidos[idtZapeta] = [](TIntegracaoDeliveryLoja* loja, bd::Conexao*) {
            return std::make_shared<TIntegracaoV2ZapetaPedidosAdapter>(loja);
        };
        cardapio[idtIfood] = [](TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
            auto a = std::make_shared<TIntegracaoV2IfoodCardapioAdapter>(loja, c);
            return TAdaptersCardapio{a, a, a, a};
        };
        cardapio[idtAnotaAI] = [](TIntegracaoDeliveryLoja* loja, bd::Conexao*) {
            auto a = std::make_shared<TIntegracaoV2AnotaAICardapioAdapter>(loja);
            return TAdaptersCardapio{a, a, nullptr, nullptr};
        };
        cardapio[idtZapeta] = [](TIntegracaoDeliveryLoja* loja, bd::Conexao*) {
            auto a = std::make_shared<TIntegracaoV2ZapetaCardapioAdapter>(loja);
            return TAdaptersCardapio{a, a, a, nullptr};
        };
    }
};

Tabela& tabela() {
    static Tabela t;
    return t;
}

TCriadorPedidos criadorPedidos(TIntegracaoDeliveryTipo tipo) {
    QMutexLocker l(&tabela().mutex);
    auto it = tabela().pedidos.find(tipo);
    return it == tabela().pedidos.end() ? TCriadorPedidos() : it->second;
}

// The menu adapters of the store's platform; empty for an unknown platform.
TAdaptersCardapio cardapio(TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
    TIntegracaoDeliveryTipo tipo;
    if (!loja || !TipoDaPlataforma(loja->Plataforma, tipo))
        return {};
    TCriadorCardapio f;
    {
        QMutexLocker l(&tabela().mutex);
        auto it = tabela().cardapio.find(tipo);
        if (it != tabela().cardapio.end())
            f = it->second;
    }
    return f ? f(loja, c) : TAdaptersCardapio{};
}

} // namespace

void RegistrarAdapterPedidos(TIntegracaoDeliveryTipo tipo, TCriadorPedidos criador) {
    QMutexLocker l(&tabela().mutex);
    tabela().pedidos[tipo] = std::move(criador);
}

void RegistrarAdapterCardapio(TIntegracaoDeliveryTipo tipo, TCriadorCardapio criador) {
    QMutexLocker l(&tabela().mutex);
    tabela().cardapio[tipo] = std::move(criador);
}

TCriadorCardapio CriadorAdapterCardapio(TIntegracaoDeliveryTipo tipo) {
    QMutexLocker l(&tabela().mutex);
    auto it = tabela().cardapio.find(tipo);
    return it == tabela().cardapio.end() ? TCriadorCardapio() : it->second;
}

QString CodigoPlataforma(TIntegracaoDeliveryTipo tipo) {
    switch (tipo) {
    case idtIfood: return QStringLiteral("IFOOD");
    case idtAnotaAI: return QStringLiteral("ANOTAAI");
    case idtZapeta: return QStringLiteral("ZAPETA");
    }
    return QString();
}

bool TipoDaPlataforma(const QString& codigo, TIntegracaoDeliveryTipo& tipo) {
    const QString c = codigo.trimmed().toUpper();
    for (TIntegracaoDeliveryTipo t : {idtIfood, idtAnotaAI, idtZapeta})
        if (c == CodigoPlataforma(t)) {
            tipo = t;
            return true;
        }
    return false;
}

std::shared_ptr<IIntegracaoPedidosDelivery> CriarAdapterPedidosPorTipo(TIntegracaoDeliveryTipo tipo) {
    auto f = criadorPedidos(tipo);
    return f ? f(nullptr, nullptr) : nullptr;
}

std::shared_ptr<IIntegracaoPedidosDelivery> CriarAdapterPedidos(TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
    TIntegracaoDeliveryTipo tipo;
    if (!loja || !TipoDaPlataforma(loja->Plataforma, tipo))
        return nullptr;
    auto f = criadorPedidos(tipo);
    return f ? f(loja, c) : nullptr;
}

std::shared_ptr<IIntegracaoVinculo> CriarAdapterVinculo(TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
    if (auto v = cardapio(loja, c).Vinculo)
        return v;
    return std::make_shared<TIntegracaoVinculoNaoSuportado>(loja ? loja->Plataforma : QString());
}

std::shared_ptr<IIntegracaoCardapioConsulta> CriarAdapterCardapioConsulta(TIntegracaoDeliveryLoja* loja,
                                                                          bd::Conexao* c) {
    return cardapio(loja, c).Consulta;
}

std::shared_ptr<IIntegracaoCardapioPublicacao> CriarAdapterCardapioPublicacao(TIntegracaoDeliveryLoja* loja,
                                                                              bd::Conexao* c) {
    if (!loja)
        return nullptr;
    const QString p = loja->PlataformaNormalizada();
    if (p == QLatin1String("ZAPETA") || (p == QLatin1String("IFOOD") && loja->CatalogoIntegrado))
        return cardapio(loja, c).Publicacao;
    return nullptr;
}

std::shared_ptr<IIntegracaoCatalogoEdicao> CriarAdapterCatalogoEdicao(TIntegracaoDeliveryLoja* loja, bd::Conexao* c) {
    if (!loja || loja->PlataformaNormalizada() != QLatin1String("IFOOD") || !loja->CatalogoIntegrado)
        return nullptr;
    return cardapio(loja, c).CatalogoEdicao;
}

} // namespace mesalto::integracao
