/*
 * Links the item and payment ids of a platform to local product and payment codes, per store, and
 * checks an order against those links. Saving first offers the code to the platform through the
 * store's adapter, then writes the local row with the outcome, so a refused push still leaves a
 * working link. Reading goes the other way: an order's own code is tried first, then the stored
 * link and, for payments, a default by payment type. ValidarVinculosPedido applies that reading to
 * a whole order and reports what remains unresolved.
 */
#include "integracao/vinculos.h"

#include "domain/controllers/catalogo.h"
#include "domain/controllers/configuracao.h"
#include "integracao/adapters.h"
#include "integracao/loja.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::integracao {

using orm::TCampoValor;
using orm::TCVWhere;

TIntegracaoDeliveryFormaPagamento::TIntegracaoDeliveryFormaPagamento() {
    Status = QStringLiteral("PENDENTE");
    CreatedAt = Relogio::agora();
}

namespace {

// Fetches at most one row; ordering by the key makes the choice repeatable if several match. The
// sort key is derived from coluna, so a third link table would need its own case here. Callers use
// the result without a null test and recognise a found link by a key above 0.
template <class T>
std::unique_ptr<T> buscar(bd::Conexao& c, const char* coluna, int codLoja, const QString& id) {
    auto dao = orm::TqvDAO<T>::New(c, true);
    dao->AddWhere(QStringLiteral("codintegracaodeliveryloja"), codLoja)
        .AddWhere(QString::fromLatin1(coluna), id)
        .Order(QString::fromLatin1(coluna == QByteArray("id_item_externo") ? "codintegracaodeliverycardapio"
                                                                          : "codintegracaodeliveryformapagamento"))
        .Find(1);
    return dao->First();
}

// Both conditions are needed, since external ids are matched within a store: the same id in
// another store keeps its link. A blank id or a store code of 0 or less deletes nothing.
template <class T>
void remover(bd::Conexao& c, const char* coluna, int codLoja, const QString& id) {
    if (codLoja <= 0 || id.trimmed().isEmpty())
        return;
    orm::TqvDAO<T>::New(c, true)->Delete(
        {TCampoValor::NewInteger(QStringLiteral("codintegracaodeliveryloja"), codLoja, TCVWhere::twIgual),
         TCampoValor::NewString(QString::fromLatin1(coluna), id, TCVWhere::twIgual)});
}

} // namespace

std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryCardapio>> TController_IntegracaoDeliveryCardapio::GetDao() {
    return orm::TqvDAO<TIntegracaoDeliveryCardapio>::New(m_c, true);
}

std::unique_ptr<TIntegracaoDeliveryCardapio> TController_IntegracaoDeliveryCardapio::BuscarVinculo(
    int codLoja, const QString& idItem) {
    return buscar<TIntegracaoDeliveryCardapio>(m_c, "id_item_externo", codLoja, idItem);
}

void TController_IntegracaoDeliveryCardapio::RemoverVinculo(int codLoja, const QString& idItem) {
    remover<TIntegracaoDeliveryCardapio>(m_c, "id_item_externo", codLoja, idItem);
}

void TController_IntegracaoDeliveryCardapio::Salvar(TIntegracaoDeliveryCardapio& v) {
    v.AtualizadoEm = Relogio::agora();
    GetDao()->InsertOrUpdate(v);
}

void TController_IntegracaoDeliveryCardapio::SalvarVinculo(int codLoja, const QString& plataforma,
                                                           const QString& idItem, const QString& nomeItem,
                                                           int codProduto, const QString& nomeProduto, bool enviado,
                                                           const QString& mensagemApi) {
    // Loading first keeps the key of an existing link, so that Salvar updates that row rather than
    // adding one; fields not assigned below keep their stored values.
    auto v = BuscarVinculo(codLoja, idItem);
    v->CodIntegracaoDeliveryLoja = codLoja;
    v->Plataforma = plataforma;
    v->IdItemExterno = idItem;
    v->NomeItemExterno = nomeItem;
    v->CodigoExterno = QString::number(codProduto);
    v->CodProduto = codProduto;
    v->ProdutoVianor = nomeProduto;
    // The link counts as VINCULADO locally whatever the platform said. Its answer is kept apart in
    // AtualizadoApi, and SalvarVinculoProduto passes acceptance there, not the mere attempt to
    // send.
    v->Status = QStringLiteral("VINCULADO");
    v->AtualizadoApi = enviado;
    v->UltimaMensagemApi = mensagemApi;
    Salvar(*v);
}

std::shared_ptr<orm::iqvDAO<TIntegracaoDeliveryFormaPagamento>> TController_IntegracaoDeliveryFormaPagamento::GetDao() {
    return orm::TqvDAO<TIntegracaoDeliveryFormaPagamento>::New(m_c, true);
}

std::unique_ptr<TIntegracaoDeliveryFormaPagamento> TController_IntegracaoDeliveryFormaPagamento::BuscarVinculo(
    int codLoja, const QString& idForma) {
    return buscar<TIntegracaoDeliveryFormaPagamento>(m_c, "id_forma_externo", codLoja, idForma);
}

void TController_IntegracaoDeliveryFormaPagamento::RemoverVinculo(int codLoja, const QString& idForma) {
    remover<TIntegracaoDeliveryFormaPagamento>(m_c, "id_forma_externo", codLoja, idForma);
}

// Unlike the product link's Salvar, this one sets no update time.
void TController_IntegracaoDeliveryFormaPagamento::Salvar(TIntegracaoDeliveryFormaPagamento& v) {
    GetDao()->InsertOrUpdate(v);
}

void TController_IntegracaoDeliveryFormaPagamento::SalvarVinculo(int codLoja, const QString& plataforma,
                                                                 const QString& idForma, const QString& nomeForma,
                                                                 int codForma, const QString& nomeFormaLocal,
                                                                 bool enviado, const QString& mensagemApi) {
    auto v = BuscarVinculo(codLoja, idForma);
    v->CodIntegracaoDeliveryLoja = codLoja;
    v->Plataforma = plataforma;
    v->IdFormaExterno = idForma;
    v->NomeFormaExterno = nomeForma;
    v->CodigoExterno = QString::number(codForma);
    v->CodFormaPagamento = codForma;
    v->FormaPagamentoVianor = nomeFormaLocal;
    v->Status = QStringLiteral("VINCULADO");
    v->AtualizadoApi = enviado;
    v->UltimaMensagemApi = mensagemApi;
    Salvar(*v);
}

// Also reads payment codes. " 42 " gives 42; "42a", blank text and a number too large for int give
// 0. "-5" gives -5, so callers test for a value above 0 rather than for a non-zero one.
int CodProdutoDeTexto(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Returns 0 for no link as well as for unusable arguments. The code comes from the link row alone;
// whether the product still exists is for the caller to check, as ValidarVinculosPedido does.
int CodProdutoVinculado(bd::Conexao& c, int codLoja, const QString& idItem) {
    if (codLoja <= 0 || idItem.trimmed().isEmpty())
        return 0;
    auto v = TController_IntegracaoDeliveryCardapio(c).BuscarVinculo(codLoja, idItem);
    return v->CodIntegracaoDeliveryCardapio > 0 ? v->CodProduto.GetValueOrDefault() : 0;
}

int CodFormaPagamentoVinculada(bd::Conexao& c, int codLoja, const QString& idForma) {
    if (codLoja <= 0 || idForma.trimmed().isEmpty())
        return 0;
    auto v = TController_IntegracaoDeliveryFormaPagamento(c).BuscarVinculo(codLoja, idForma);
    return v->CodIntegracaoDeliveryFormaPagamento > 0 ? v->CodFormaPagamento.GetValueOrDefault() : 0;
}

// The order of the tests decides when several match: "Crédito online" goes to integracao_online,
// because ONLINE is tested before CRÉDITO. Stems such as REFEI cover both the accented and the
// plain spelling. PIX must be the whole text, so "pix" matches after upper-casing but "PIX QR"
// falls to integracao_outros, as does blank text.
QString CampoConfiguracaoFormaPagamento(const QString& tipoOuDescricao) {
    const QString t = tipoOuDescricao.trimmed().toUpper();
    auto tem = [&](const char* s) { return t.contains(QString::fromUtf8(s)); };
    auto eh = [&](const char* s) { return t == QLatin1String(s); };
    if (tem("ONLINE"))
        return QStringLiteral("integracao_online");
    if (eh("CASH") || tem("DINHEIRO"))
        return QStringLiteral("integracao_dinheiro");
    if (eh("CREDIT") || tem("CREDITO") || tem("CRÉDITO"))
        return QStringLiteral("integracao_credito");
    if (eh("DEBIT") || tem("DEBITO") || tem("DÉBITO"))
        return QStringLiteral("integracao_debito");
    if (eh("MEAL_VOUCHER") || tem("REFEI"))
        return QStringLiteral("integracao_refeicao");
    if (eh("FOOD_VOUCHER") || tem("ALIMENTA"))
        return QStringLiteral("integracao_alimentacao");
    if (eh("GIFT_CARD") || tem("GIFT"))
        return QStringLiteral("integracao_giftcard");
    if (eh("DIGITAL_WALLET") || tem("CARTEIRA"))
        return QStringLiteral("integracao_carteiradigital");
    if (eh("PIX"))
        return QStringLiteral("integracao_pix");
    return QStringLiteral("integracao_outros");
}

// Goes from the most specific source to the most general: the code sent with the order, the link
// of this store, then the default for the payment type, which is not tied to a store. The first
// value above 0 wins, and the explicit code is not looked up in the database here.
int ResolverFormaPagamento(bd::Conexao& c, int codLoja, const QString& idForma, const QString& codigoExplicito,
                           const QString& tipoOuDescricao) {
    if (const int explicito = CodProdutoDeTexto(codigoExplicito); explicito > 0)
        return explicito;
    if (const int vinculada = CodFormaPagamentoVinculada(c, codLoja, idForma); vinculada > 0)
        return vinculada;
    return domain::TController_Configuracao2(c).GetIntegracaoPorCampo(CampoConfiguracaoFormaPagamento(tipoOuDescricao));
}

// Removes the local link alone; the platform is not told.
void RemoverVinculoProduto(bd::Conexao& c, int codLoja, const QString& idItem) {
    if (codLoja > 0 && !idItem.trimmed().isEmpty())
        TController_IntegracaoDeliveryCardapio(c).RemoverVinculo(codLoja, idItem);
}

void RemoverVinculoFormaPagamento(bd::Conexao& c, int codLoja, const QString& idForma) {
    if (codLoja > 0 && !idForma.trimmed().isEmpty())
        TController_IntegracaoDeliveryFormaPagamento(c).RemoverVinculo(codLoja, idForma);
}

namespace {

// Pushes through the store's link adapter when it takes corrections; the
// platform's text is masked before it is kept or shown.
struct Envio {
    // False means the adapter takes no corrections and nothing was tried; aceito and mensagem then
    // keep their defaults. Callers therefore test enviado before aceito.
    bool enviado = false;
    bool aceito = false;
    QString mensagem;
};

// chamar receives the adapter and runs at most once, before this returns, so its lambda may
// capture the caller's arguments by reference. An exception from it passes through, and the
// callers then write no link.
template <class F>
Envio enviar(bd::Conexao& c, TIntegracaoDeliveryLoja* loja, F chamar) {
    Envio e;
    auto adapter = CriarAdapterVinculo(loja, &c);
    if (!adapter->SuportaPush())
        return e;
    e.enviado = true;
    const TResultadoIntegracao r = chamar(*adapter);
    e.aceito = r.Sucesso;
    e.mensagem = MascararSegredos(r.Mensagem, loja);
    return e;
}

} // namespace

TResultadoIntegracao SalvarVinculoProduto(bd::Conexao& c, TIntegracaoDeliveryLoja* loja, const QString& idItem,
                                          const QString& nomeItem, int codProduto) {
    if (!loja)
        return TResultadoIntegracao::Falha(QStringLiteral("Loja de integracao nao informada."));
    if (idItem.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral(
            "Este item não tem identificador na plataforma: é um item do canal ainda sem produto amarrado. "
            "Vincule-o na própria plataforma (no Pedilon, em Operação › Vínculo de produtos); o pedido chega "
            "atualizado sozinho."));
    if (codProduto <= 0)
        return TResultadoIntegracao::Falha(QStringLiteral("codproduto invalido."));
    // The push comes before the save because the row stores its outcome. A refusal by the platform
    // does not undo the link: the result is still Ok, with the platform's masked text after "API
    // pendente".
    const Envio e = enviar(c, loja, [&](IIntegracaoVinculo& a) { return a.AtualizarCodigoProduto(idItem, codProduto); });
    TController_IntegracaoDeliveryCardapio(c).SalvarVinculo(loja->CodIntegracaoDeliveryLoja, loja->Plataforma, idItem,
                                                            nomeItem, codProduto, QString(), e.aceito, e.mensagem);
    if (!e.enviado)
        return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de produto salvo localmente."));
    if (e.aceito)
        return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de produto salvo e enviado para a plataforma."));
    return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de produto salvo localmente. API pendente: ") + e.mensagem);
}

TResultadoIntegracao SalvarVinculoFormaPagamento(bd::Conexao& c, TIntegracaoDeliveryLoja* loja, const QString& idForma,
                                                 const QString& nomeForma, const QString& tipo, int codForma) {
    if (!loja)
        return TResultadoIntegracao::Falha(QStringLiteral("Loja de integracao nao informada."));
    if (codForma <= 0)
        return TResultadoIntegracao::Falha(QStringLiteral("codformapagamento invalido."));
    // Without an id there is nothing to tie a link to, so the code becomes the default of the
    // payment type: tipo "PIX" with codForma 3 sets integracao_pix to 3. That default serves any
    // store whose payment finds neither an explicit code nor a link, and nothing is sent to the
    // platform.
    if (idForma.trimmed().isEmpty()) {
        const QString campo = CampoConfiguracaoFormaPagamento(tipo);
        domain::TController_Configuracao2(c).SetIntegracao(campo, codForma);
        return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de forma salvo em configuracao2 (") + campo +
                                        QStringLiteral(")."));
    }
    const Envio e =
        enviar(c, loja, [&](IIntegracaoVinculo& a) { return a.AtualizarCodigoFormaPagamento(idForma, codForma); });
    TController_IntegracaoDeliveryFormaPagamento(c).SalvarVinculo(loja->CodIntegracaoDeliveryLoja, loja->Plataforma,
                                                                  idForma, nomeForma, codForma, QString(), e.aceito,
                                                                  e.mensagem);
    if (!e.enviado)
        return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de forma salvo localmente (por id)."));
    if (e.aceito)
        return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de forma salvo e enviado para a plataforma."));
    return TResultadoIntegracao::Ok(QStringLiteral("Vinculo de forma salvo localmente. API pendente: ") + e.mensagem);
}

TResultadoIntegracao ValidarVinculosPedido(bd::Conexao& c, const TIntegracaoDeliveryLoja* loja,
                                           const TPedidoDelivery* pedido) {
    const QString okMsg = QStringLiteral("Vinculos validados.");
    // Without a store the code is 0, which makes the link lookups return 0; items then need a
    // valid code of their own, and payments an explicit code or a type default.
    const int codLoja = loja ? loja->CodIntegracaoDeliveryLoja : 0;
    if (!pedido)
        return TResultadoIntegracao::Ok(okMsg);
    domain::TController_Produto produtos(c);
    // The items' own codes in one read; Existe's reading of the text.
    auto codigo = [](const QString& t) {
        bool ok = false;
        const int n = t.trimmed().toInt(&ok);
        return ok ? n : 0;
    };
    QList<int> codigos;
    for (const auto& item : pedido->Itens)
        codigos << codigo(item->CodigoExterno);
    const QSet<int> existentes = produtos.Existentes(codigos);
    int nItens = 0, nPag = 0;
    QStringList itens, pags;
    for (const auto& item : pedido->Itens) {
        // The set read above settles items with a known code, so the link query runs just for the
        // others. A link is not enough by itself: the product it points to must still exist, or
        // the item stays pending.
        bool vinculado = existentes.contains(codigo(item->CodigoExterno));
        if (!vinculado) {
            const int cod = CodProdutoVinculado(c, codLoja, item->IdExterno);
            vinculado = cod > 0 && produtos.Existe(QString::number(cod));
        }
        if (vinculado)
            continue;
        // The counter goes on past 8 while the list stops there: with 11 unlinked items the
        // heading says 11 and 8 are named. Payments below follow the same rule.
        if (++nItens <= 8)
            itens << (item->VinculoPendente
                          ? item->Descricao + QStringLiteral(" (item do canal sem produto ") +
                                QStringLiteral("amarrado: vincule no Pedilon, em Operação › Vínculo de produtos)")
                          : item->Descricao + QStringLiteral(" (cod. externo: ") + item->CodigoExterno +
                                QStringLiteral(")"));
    }
    for (const auto& p : pedido->Pagamentos) {
        // A payment passes with any code above 0; unlike for items, this check does not look up
        // whether that code exists.
        if (ResolverFormaPagamento(c, codLoja, p->IdExterno, p->CodigoExterno, p->Descricao) > 0)
            continue;
        if (++nPag <= 8)
            pags << p->Descricao;
    }
    if (nItens == 0 && nPag == 0)
        return TResultadoIntegracao::Ok(okMsg);
    const QString crlf = QStringLiteral("\r\n");
    // Each entry brings its own leading line break, so the list can follow the colon of a heading
    // directly, and an empty list adds nothing.
    auto linhas = [&](const QStringList& l) {
        QString s;
        for (const QString& x : l)
            s += crlf + QStringLiteral("- ") + x;
        return s;
    };
    QString msg = QStringLiteral("Corrija em \"Ver detalhes\" antes de aceitar:");
    if (nItens > 0)
        msg += crlf + crlf + QString::number(nItens) + QStringLiteral(" item(ns) sem vinculo de produto:") + linhas(itens);
    if (nPag > 0)
        msg += crlf + crlf + QString::number(nPag) + QStringLiteral(" forma(s) de pagamento sem vinculo:") + linhas(pags);
    auto r = TResultadoIntegracao::Falha(msg);
    // The same findings again as typed lines, for callers that lay them out themselves. A heading
    // must be added before its entries, because the order is all that ties them together.
    if (nItens > 0) {
        r.AddPendencia(lpTitulo, QStringLiteral("%1 item(ns) sem vinculo de produto").arg(nItens));
        for (const QString& x : itens)
            r.AddPendencia(lpItem, x);
    }
    if (nPag > 0) {
        r.AddPendencia(lpTitulo, QStringLiteral("%1 forma(s) de pagamento sem vinculo").arg(nPag));
        for (const QString& x : pags)
            r.AddPendencia(lpItem, x);
    }
    return r;
}

} // namespace mesalto::integracao
