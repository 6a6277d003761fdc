/*
 * Reads the AnotaAI menu over HTTP into category and item objects, and writes a local product code
 * into a single menu item. Requests are built by criar, which joins the address held in this
 * process with the token of the store. ConsultarProduto has no lookup of its own: it runs a full
 * ConsultarCardapio and searches the result. Reading reports failure by throwing ErroIntegracao,
 * while AtualizarCodigoProduto turns failures into a TResultadoIntegracao. The address is read
 * again for each request, so a changed setting applies from the next one on.
 */
#include "integracao/anotaai_cardapio.h"
#include "integracao/falha_plataforma.h"

#include "domain/controllers/config_chave.h"
#include "integracao/cardapio_delivery.h"
#include "integracao/ifood_auth.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "integracao/vinculos.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"

#include <QMutex>

namespace mesalto::integracao {

namespace {

// Guards g_endereco, which the functions below copy or replace whole while holding the lock.
QMutex g_mutex;
QString g_endereco;

const QString Prefixo = QStringLiteral("Correcao de produto AnotaAI: ");

// A number member only when it is a JSON number: a price sent as text is 0.
double numeroJson(const Json& o, const char* chave) {
    const Json* m = json::Membro(o, chave);
    return m && m->is_number() ? m->get<double>() : 0.0;
}

// Picks the price in this order: a positive "price", the week entry for hoje, the first week
// entry, then "price" as it came. With price 0 and week entries mon 20 and tue 25, "tue" gives 25
// and "sun" gives 20.
double precoDoItem(const Json& item, const QString& hoje) {
    const double preco = numeroJson(item, "price");
    if (preco > 0)
        return preco;
    const Json* semana = json::Lista(item, "week_prices");
    if (semana && !semana->empty()) {
        // A matching day ends the search even when its price is 0; the first entry is a fallback
        // only for a day that is not listed.
        for (const Json& p : *semana)
            if (p.is_object() && json::Texto(p, "short_name").compare(hoje, Qt::CaseInsensitive) == 0)
                return numeroJson(p, "price");
        // Index 0 relies on the empty() test above, since nlohmann's const operator[] does not
        // check bounds.
        if ((*semana)[0].is_object())
            return numeroJson((*semana)[0], "price");
    }
    return preco;
}

} // namespace

QString EnderecoCardapioAnotaAI() {
    QMutexLocker l(&g_mutex);
    return g_endereco;
}

void DefinirEnderecoCardapioAnotaAI(const QString& url) {
    QMutexLocker l(&g_mutex);
    g_endereco = url.trimmed();
}

void CarregarEnderecoCardapioAnotaAI(bd::Conexao& c) {
    const domain::TConfigString s{{QStringLiteral("integracao"), QStringLiteral("url_cardapio_anotaai"), QString()}};
    const QString v = s.Ler(c).trimmed();
    // The lock is taken inside DefinirEnderecoCardapioAnotaAI. A QMutex is not recursive, so
    // holding it here too would deadlock.
    if (!v.isEmpty())
        DefinirEnderecoCardapioAnotaAI(v);
}

QString TIntegracaoV2AnotaAICardapioAdapter::DiaDaSemana(const QDate& d) {
    static const char* dias[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
    // Qt numbers Monday 1 to Sunday 7, so Monday gives (1 + 6) % 7 = 0 and Sunday 13 % 7 = 6. An
    // invalid date has day 0 and also lands on "sun", still inside the array.
    return QString::fromLatin1(dias[(d.dayOfWeek() + 6) % 7]);
}

std::shared_ptr<iqvRequest> TIntegracaoV2AnotaAICardapioAdapter::criar(const QString& caminho) {
    if (!m_loja)
        throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
    // ApiKey wins and AccessToken is the fallback. Both are trimmed first, so a key made of spaces
    // counts as absent.
    QString token = m_loja->ApiKey.trimmed();
    if (token.isEmpty())
        token = m_loja->AccessToken.trimmed();
    if (token.isEmpty())
        throw ErroIntegracao(QStringLiteral("Token AnotaAI nao configurado."));
    const QString base = EnderecoCardapioAnotaAI();
    // An empty address is passed on empty. Adding the suffix to it would produce a base that looks
    // configured but has no host.
    auto req = CriarRequestUrl(base.isEmpty() ? base : NormalizarUrlBase(base) + QStringLiteral("/partnerauth/v2"),
                               caminho, TempoLimiteIntegracaoMs());
    req->GetRequestBase().AddHeader(QStringLiteral("Authorization"), token);
    return req;
}

// Error texts that quote the platform or an exception pass through here before they reach a
// message. It can run with m_loja null, because AtualizarCodigoProduto also masks the error criar
// throws for a missing store.
QString TIntegracaoV2AnotaAICardapioAdapter::mascarar(const QString& texto) const {
    return MascararSegredos(texto, m_loja);
}

std::shared_ptr<TCardapioDelivery> TIntegracaoV2AnotaAICardapioAdapter::ConsultarCardapio() {
    auto cardapio = std::make_shared<TCardapioDelivery>();
    const TRetorno ret = criar(QStringLiteral("/nm-category/rest/simple-item/export/v2"))->Get();
    const QString falha = QStringLiteral("Falha ao consultar cardapio AnotaAI");
    if (ret.StatusCode == 0)
        throw ErroIntegracao(falha + QLatin1Char('.'));
    if (!RespostaSucesso(&ret))
        throw ErroIntegracao(falha + QStringLiteral(": ") + mascarar(TextoFalhaHttp(ret)));
    const auto corpo = json::Ler(ret.Mensagem);
    if (!corpo || !corpo->is_object())
        throw ErroIntegracao(QStringLiteral("Resposta invalida do cardapio AnotaAI."));
    // An accepted HTTP status is not enough: the platform can still refuse in the body, and then
    // its own text goes into the exception.
    if (!json::Booleano(*corpo, "success"))
        throw ErroIntegracao(falha + QStringLiteral(": ") + mascarar(TextoRecusaPlataforma(ret.Mensagem)));
    // The category list is taken from "data", or from "categories" when "data" holds no list. With
    // neither, the result is an empty menu and not an error.
    const Json* cats = json::Lista(*corpo, "data");
    if (!cats)
        cats = json::Lista(*corpo, "categories");
    if (!cats)
        return cardapio;
    // Computed once, so the whole menu is priced for the same day even if midnight passes during
    // the loop.
    const QString hoje = DiaDaSemana(Relogio::hoje());
    for (const Json& c : *cats) {
        if (!c.is_object())
            continue;
        auto cat = std::make_unique<TCategoriaCardapioDelivery>();
        const bool adicional = json::Booleano(c, "is_additional");
        cat->IdExterno = json::Texto(c, "id");
        cat->Descricao = json::Texto(c, "title") + (adicional ? QStringLiteral(" (adicionais)") : QString());
        if (const Json* itens = json::Lista(c, "itens"))
            for (const Json& i : *itens) {
                if (!i.is_object())
                    continue;
                auto item = std::make_unique<TItemCardapioDelivery>();
                item->IdExterno = json::Texto(i, "id");
                item->CodigoExterno = json::Texto(i, "external_id");
                item->CodProduto = CodProdutoDeTexto(item->CodigoExterno);
                item->Descricao = json::Texto(i, "title");
                item->Preco = precoDoItem(i, hoje);
                item->Disponivel = !json::Booleano(i, "out");
                // The additional flag exists on the category only. Copying it to each item keeps
                // it known when ConsultarProduto returns an item alone.
                item->IsAdicional = adicional;
                cat->Itens.push_back(std::move(item));
            }
        cardapio->Categorias.push_back(std::move(cat));
    }
    return cardapio;
}

// Compares codes trimmed and without regard to case; when several items share a code, the first in
// menu order wins. A blank code returns null without any request, and errors from
// ConsultarCardapio pass through to the caller.
std::shared_ptr<TItemCardapioDelivery> TIntegracaoV2AnotaAICardapioAdapter::ConsultarProduto(
    const QString& ACodigoExterno) {
    const QString codigo = ACodigoExterno.trimmed();
    if (codigo.isEmpty())
        return nullptr;
    const auto cardapio = ConsultarCardapio();
    for (const auto& c : cardapio->Categorias)
        for (const auto& i : c->Itens)
            if (i->CodigoExterno.trimmed().compare(codigo, Qt::CaseInsensitive) == 0) {
                // The menu is released when this method returns, so the match leaves as an
                // independent object. A field added to TItemCardapioDelivery has to be copied here
                // as well.
                auto copia = std::make_shared<TItemCardapioDelivery>();
                copia->IdExterno = i->IdExterno;
                copia->CodigoExterno = i->CodigoExterno;
                copia->CodProduto = i->CodProduto;
                copia->Descricao = i->Descricao;
                copia->Preco = i->Preco;
                copia->Disponivel = i->Disponivel;
                copia->IsAdicional = i->IsAdicional;
                return copia;
            }
    return nullptr;
}

TResultadoIntegracao TIntegracaoV2AnotaAICardapioAdapter::AtualizarCodigoProduto(const QString& AIdItemExterno,
                                                                                int ACodProduto) {
    const QString id = AIdItemExterno.trimmed();
    if (id.isEmpty())
        return TResultadoIntegracao::Falha(Prefixo + QStringLiteral("item sem id."));
    if (ACodProduto <= 0)
        return TResultadoIntegracao::Falha(Prefixo + QStringLiteral("codproduto invalido."));
    try {
        Json corpo = Json::object();
        // The code travels as text: 123 becomes {"document":{"external_id":"123"}}.
        corpo["document"] = Json::object({{"external_id", std::to_string(ACodProduto)}});
        auto req = criar(QStringLiteral("/item/external-id/") + SegmentoCaminho(id));
        req->AddBody(json::EscreverTexto(corpo));
        const TRetorno ret = req->Put();
        if (RespostaSucesso(&ret)) {
            const auto j = json::Ler(ret.Mensagem);
            // Once the HTTP status is accepted, a body that is blank or not a JSON object still
            // counts as success. Only an object whose "success" does not read as true is a
            // refusal.
            if (!j || !j->is_object() || json::Booleano(*j, "success"))
                return TResultadoIntegracao::Ok(QStringLiteral("Codigo externo gravado no item do AnotaAI."));
            return TResultadoIntegracao::Falha(Prefixo + mascarar(TextoRecusaPlataforma(ret.Mensagem)));
        }
        const QString erro =
            TextoFalhaHttp(ret);
        return TResultadoIntegracao::Falha(Prefixo + mascarar(erro));
    } catch (const ErroIntegracao& e) {
        // Refusals thrown by criar, such as a missing token, arrive here and keep their own
        // wording; other exceptions are registered below first.
        return TResultadoIntegracao::Falha(Prefixo + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(
            Prefixo + mascarar(erros::RegistrarErroOperador(
                          e, QStringLiteral("TIntegracaoV2AnotaAICardapioAdapter.AtualizarCodigoProduto"))));
    }
}

TResultadoIntegracao TIntegracaoV2AnotaAICardapioAdapter::AtualizarCodigoFormaPagamento(const QString&, int) {
    return TResultadoIntegracao::Falha(QStringLiteral("AnotaAI nao expoe vinculo de forma de pagamento via API."));
}

} // namespace mesalto::integracao
