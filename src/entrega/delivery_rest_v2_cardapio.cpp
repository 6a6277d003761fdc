/*
 * Reads a store's menu, sends local products to its platform and records which menu item belongs
 * to which product. An operation that talks to the platform first asks a factory for the adapter
 * the store supports and ends early when there is none. Products pass through ProdutoParaEnvio,
 * which applies the store's price rules and either hands back a product ready to send or a reason.
 * The adapter calls of the single operations run inside SobAguarde; a batch also loads its
 * products and synchronises its links there.
 */
#include "entrega/delivery_rest_v2.h"

#include "integracao/vinculos.h"
#include "plataforma/bd/conexao.h"

#include <vector>

namespace mesalto::entrega {

using namespace integracao;

namespace {

const QString SemPublicacao = QStringLiteral("Esta plataforma não publica cardápio por aqui.");

QString NaoEncontrado(int cod) {
    return QStringLiteral("Produto ") + QString::number(cod) + QStringLiteral(" não encontrado no Vianor.");
}

// Gives refusals and notices the same shape, so a line in a batch result can be traced to its
// product: code 12 named Suco gives "12 - Suco: " and then the text.
QString LinhaDoProduto(const TProdutoPublicacaoDelivery& p, const QString& texto) {
    return QString::number(p.CodProduto) + QStringLiteral(" - ") + p.Nome + QStringLiteral(": ") + texto;
}

} // namespace

TcDeliveryRestV2::TcDeliveryRestV2(bd::Conexao& c, TAguardeV2 aguarde) : m_c(c), m_aguarde(std::move(aguarde)) {}

// The template body lives in this .cpp, so only code compiled here can instantiate it. The return
// type is whatever f returns, which lets one helper serve menus, items, single results and batch
// results.
template <typename F> auto TcDeliveryRestV2::SobAguarde(const QString& texto, F&& f) -> decltype(f()) {
    struct Esconder {
        const TAguardeV2& a;
        ~Esconder() {
            if (a.Esconder)
                a.Esconder();
        }
    };
    if (m_aguarde.Mostrar)
        m_aguarde.Mostrar(texto);
    // The destructor hides the overlay on normal return and when f throws. The result of f is
    // built before that, so the overlay stays up for the whole call.
    Esconder esconder{m_aguarde};
    return f();
}

std::shared_ptr<TCardapioDelivery> TcDeliveryRestV2::ConsultarCardapio(TIntegracaoDeliveryLoja* ALoja) {
    auto consulta = CriarAdapterCardapioConsulta(ALoja, &m_c);
    if (!consulta)
        return nullptr;
    return SobAguarde(QStringLiteral("Baixando o cardápio..."), [&] { return consulta->ConsultarCardapio(); });
}

std::shared_ptr<TItemCardapioDelivery> TcDeliveryRestV2::ConsultarProduto(TIntegracaoDeliveryLoja* ALoja,
                                                                          const QString& ACodigoExterno) {
    auto consulta = CriarAdapterCardapioConsulta(ALoja, &m_c);
    if (!consulta)
        return nullptr;
    return SobAguarde(QStringLiteral("Atualizando o item..."),
                      [&] { return consulta->ConsultarProduto(ACodigoExterno); });
}

// Callers must tell the two null results apart by AMotivo: empty means the code was not found,
// filled means refused. It is cleared first so that a reason from an earlier product cannot be
// mistaken for this one's. AConsultarRecusaGeral chooses whether MotivoRecusa is asked as well as
// the price check.
std::unique_ptr<TProdutoPublicacaoDelivery>
TcDeliveryRestV2::ProdutoParaEnvio(TIntegracaoV2ProdutoPublicacao& ALoader, TIntegracaoDeliveryLoja* ALoja,
                                   int ACodProduto, bool AConsultarRecusaGeral, QString& AMotivo) {
    AMotivo.clear();
    auto p = ALoader.Carregar(ACodProduto);
    if (!p)
        return nullptr;
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(m_c, p.get(), ALoja->PrecoEnvio, ALoja->PrecoZeradoUsaVenda,
                                                      AMotivo);
    // An active product with a price problem keeps that reason and MotivoRecusa is not asked. In
    // the other cases its answer replaces AMotivo, and an empty answer lets the product through.
    if (AConsultarRecusaGeral) {
        // A price problem matters only for an active product; an inactive one
        // goes, so that it leaves the platform's menu.
        if (AMotivo.isEmpty() || !p->Ativo)
            AMotivo = TIntegracaoV2ProdutoPublicacao::MotivoRecusa(p.get());
    } else if (!p->Ativo) {
        // Without the general check only the price can refuse, and an inactive product is let
        // through even then.
        AMotivo.clear();
    }
    if (!AMotivo.isEmpty()) {
        AMotivo = LinhaDoProduto(*p, AMotivo);
        return nullptr;
    }
    return p;
}

// Shared path of publishing and repricing; APreco only selects the adapter call and the overlay
// text. The product is loaded and judged before the overlay appears, so a refusal returns without
// showing it.
TResultadoIntegracao TcDeliveryRestV2::PublicarOuPrecificar(TIntegracaoDeliveryLoja* ALoja, int ACodProduto,
                                                           bool APreco) {
    auto publicacao = CriarAdapterCardapioPublicacao(ALoja, &m_c);
    if (!publicacao)
        return TResultadoIntegracao::Falha(SemPublicacao);
    QString motivo;
    TIntegracaoV2ProdutoPublicacao loader(m_c);
    const auto p = ProdutoParaEnvio(loader, ALoja, ACodProduto, true, motivo);
    if (!p)
        return TResultadoIntegracao::Falha(motivo.isEmpty() ? NaoEncontrado(ACodProduto) : motivo);
    if (APreco)
        return SobAguarde(QStringLiteral("Atualizando o preço..."), [&] { return publicacao->AtualizarPreco(*p); });
    return SobAguarde(QStringLiteral("Publicando o produto..."), [&] { return publicacao->PublicarProduto(*p); });
}

TResultadoIntegracao TcDeliveryRestV2::PublicarProduto(TIntegracaoDeliveryLoja* ALoja, int ACodProduto) {
    return PublicarOuPrecificar(ALoja, ACodProduto, false);
}

TResultadoIntegracao TcDeliveryRestV2::AtualizarPreco(TIntegracaoDeliveryLoja* ALoja, int ACodProduto) {
    return PublicarOuPrecificar(ALoja, ACodProduto, true);
}

// Uses the catalogue editing adapter instead of the publication one, and passes false to
// ProdutoParaEnvio, so the general refusal rules that apply to publishing are not consulted here.
TResultadoIntegracao TcDeliveryRestV2::AtualizarPorPatch(TIntegracaoDeliveryLoja* ALoja, int ACodProduto) {
    auto edicao = CriarAdapterCatalogoEdicao(ALoja, &m_c);
    if (!edicao)
        return TResultadoIntegracao::Falha(QStringLiteral("Esta loja não edita o cardápio por API. No iFood, confira "
                                                          "\"Catálogo integrado\" na configuração."));
    QString motivo;
    TIntegracaoV2ProdutoPublicacao loader(m_c);
    const auto p = ProdutoParaEnvio(loader, ALoja, ACodProduto, false, motivo);
    if (!p)
        return TResultadoIntegracao::Falha(motivo.isEmpty() ? NaoEncontrado(ACodProduto) : motivo);
    return SobAguarde(QStringLiteral("Atualizando no iFood..."), [&] { return edicao->AtualizarPorPatch(*p); });
}

// Sends the accepted products in one adapter call, then completes the adapter's result with
// notices, links and refusals. One refused product does not stop the others.
TResultadoPublicacaoLote TcDeliveryRestV2::PublicarProdutos(TIntegracaoDeliveryLoja* ALoja,
                                                           const QList<int>& ACodProdutos) {
    auto publicacao = CriarAdapterCardapioPublicacao(ALoja, &m_c);
    if (!publicacao) {
        TResultadoPublicacaoLote r;
        r.Erros << SemPublicacao;
        return r;
    }
    return SobAguarde(QStringLiteral("Enviando os produtos..."), [&] {
        // One loader for the whole batch: the blocked products are read once.
        TIntegracaoV2ProdutoPublicacao loader(m_c);
        std::vector<std::unique_ptr<TProdutoPublicacaoDelivery>> produtos;
        QStringList recusas;
        for (int cod : ACodProdutos) {
            QString motivo;
            auto p = ProdutoParaEnvio(loader, ALoja, cod, true, motivo);
            if (p)
                produtos.push_back(std::move(p));
            else if (!motivo.isEmpty())
                recusas << motivo;
        }
        // The adapter gets plain pointers, while produtos keeps ownership. It must stay alive and
        // unchanged until the call and the notice loop below are done.
        std::vector<const TProdutoPublicacaoDelivery*> lista;
        lista.reserve(produtos.size());
        for (const auto& p : produtos)
            lista.push_back(p.get());

        TResultadoPublicacaoLote r = publicacao->PublicarProdutos(lista);
        for (const auto& p : produtos)
            for (const QString& aviso : p->Avisos())
                r.Avisos << LinhaDoProduto(*p, aviso);
        if (r.Falhas < ACodProdutos.size())
            SincronizarVinculosCardapio(ALoja);
        // Refusals are added after the adapter's own errors and failures. With five codes, one not
        // found, one refused and three sent of which the adapter fails one, Falhas goes from 1 to
        // 2; the code not found is not counted.
        r.Erros << recusas;
        r.Falhas += int(recusas.size());
        return r;
    });
}

// Reads the menu again from the platform, because the links are taken from what the platform now
// lists and not from the products just sent. It shows no overlay of its own; during a batch the
// caller's is still up.
void TcDeliveryRestV2::SincronizarVinculosCardapio(TIntegracaoDeliveryLoja* ALoja) {
    try {
        auto consulta = CriarAdapterCardapioConsulta(ALoja, &m_c);
        if (!consulta)
            return;
        // The menu is fetched before the transaction opens, so no transaction of this routine
        // waits on the platform.
        const auto cardapio = consulta->ConsultarCardapio();
        if (!cardapio)
            return;
        // All the links or none: a failure leaves them as they were.
        bd::Transacao t(m_c);
        TController_IntegracaoDeliveryCardapio vinculos(m_c);
        for (const auto& categoria : cardapio->Categorias)
            for (const auto& item : categoria->Itens)
                if (item->CodProduto >= 1 && !item->IdExterno.trimmed().isEmpty())
                    vinculos.SalvarVinculo(ALoja->CodIntegracaoDeliveryLoja, ALoja->Plataforma, item->IdExterno,
                                           item->Descricao, item->CodProduto, QString(), true,
                                           QStringLiteral("Vinculo registrado na publicacao."));
        // Reached only when every SalvarVinculo returned; an exception jumps past it to the catch,
        // leaving the transaction unconfirmed.
        t.confirmar();
    } catch (...) {
        // The publication's result stands whatever happens here.
    }
}

// The two link corrections need no platform adapter: they hand the store and the chosen local code
// to the saving routines on this connection and return their result as it is. Unlike in the
// synchronisation, an exception here reaches the caller.
TResultadoIntegracao TcDeliveryRestV2::CorrigirVinculoProduto(TIntegracaoDeliveryLoja* ALoja,
                                                             const QString& AIdExterno, const QString& ANomeItem,
                                                             int ACodProduto) {
    return SobAguarde(QStringLiteral("Gravando o vínculo..."),
                      [&] { return SalvarVinculoProduto(m_c, ALoja, AIdExterno, ANomeItem, ACodProduto); });
}

TResultadoIntegracao TcDeliveryRestV2::CorrigirVinculoFormaPagamento(TIntegracaoDeliveryLoja* ALoja,
                                                                    const QString& AIdExterno,
                                                                    const QString& ANomeForma,
                                                                    const QString& AFormaTexto,
                                                                    int ACodFormaPagamento) {
    return SobAguarde(QStringLiteral("Gravando o vínculo..."), [&] {
        return SalvarVinculoFormaPagamento(m_c, ALoja, AIdExterno, ANomeForma, AFormaTexto, ACodFormaPagamento);
    });
}

} // namespace mesalto::entrega
