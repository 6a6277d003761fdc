/*
 * Talks to the iFood order API for one store: it polls events, fetches and parses orders, sends
 * order actions and reads the store's status. Requests go through executar, which builds them with
 * criar and repeats once after a 401; texts coming back from the platform pass through mascarar
 * before they reach a result message. ConsultarPedidos sorts the polled events: some are
 * acknowledged at once, those with a readable order are returned to the caller, and those without
 * one are left pending. A returned event is acknowledged separately by ConfirmarRecebimento, using
 * the JSON kept in the polling record, and ParsePedido turns the stored order JSON into the domain
 * order. The store and the connection are borrowed pointers, checked by exigirLoja before a
 * request is built.
 */
#include "integracao/ifood_pedidos.h"

#include "domain/controllers/integracao_delivery.h"
#include "integracao/falha_plataforma.h"
#include "integracao/ifood_auth.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "integracao/vinculos.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::integracao {

namespace {

const QString CaminhoPedidos = QStringLiteral("/order/v1.0/orders/");
const QString CaminhoPolling = QStringLiteral("/order/v1.0/events:polling");
const QString CaminhoAck = QStringLiteral("/order/v1.0/events/acknowledgment");

// Tells which event codes lead to an order being fetched and returned. ConsultarPedidos
// acknowledges the others and drops them, so a code missing from this list never reaches the
// caller. Surrounding spaces and letter case are ignored.
bool codigoTratado(const QString& codigo) {
    static const QStringList codigos = {
        QStringLiteral("PLACED"),    QStringLiteral("CONFIRMED"),     QStringLiteral("PREPARATION_STARTED"),
        QStringLiteral("DISPATCHED"), QStringLiteral("READ_TO_PICKUP"), QStringLiteral("READY_TO_PICKUP"),
        QStringLiteral("DELIVERED"), QStringLiteral("CONCLUDED"),     QStringLiteral("CANCELLED")};
    return codigos.contains(codigo.trimmed(), Qt::CaseInsensitive);
}

// The platform's answers about a cancellation: what each means for the order
// here. None of them cancels it; only CANCELLED does.
QString avisoCancelamento(const QString& codigo) {
    static const QList<QPair<QString, QString>> avisos = {
        {QStringLiteral("CANCELLATION_REQUESTED"),
         QStringLiteral("Cancelamento solicitado ao iFood; o pedido segue até a plataforma confirmar.")},
        {QStringLiteral("CANCELLATION_REQUEST_FAILED"),
         QStringLiteral("O iFood recusou o cancelamento; o pedido segue normalmente.")},
        {QStringLiteral("CONSUMER_CANCELLATION_REQUESTED"),
         QStringLiteral("O cliente pediu o cancelamento no iFood; responda na plataforma.")},
        {QStringLiteral("CONSUMER_CANCELLATION_ACCEPTED"),
         QStringLiteral("O cancelamento pedido pelo cliente foi aceito no iFood.")},
        {QStringLiteral("CONSUMER_CANCELLATION_DENIED"),
         QStringLiteral("O cancelamento pedido pelo cliente foi negado no iFood; o pedido segue.")},
        {QStringLiteral("HANDSHAKE_DISPUTE"),
         QStringLiteral("O cliente abriu uma disputa sobre o pedido no iFood; responda na plataforma.")},
        {QStringLiteral("HANDSHAKE_SETTLEMENT"), QStringLiteral("A disputa sobre o pedido foi encerrada no iFood.")}};
    // The whole code must match, not a prefix: CANCELLED finds nothing here and so goes on to
    // codigoTratado, while CANCELLATION_REQUESTED yields a notice. An empty result means the code
    // is not a notice.
    for (const auto& [c, aviso] : avisos)
        if (codigo.trimmed().compare(c, Qt::CaseInsensitive) == 0)
            return aviso;
    return {};
}

// Upper case of the letters a to z only.
QString maiusculasAscii(const QString& s) {
    QString r = s;
    // Subtracting 32 turns 'a' (97) into 'A' (65). Accented letters fall outside the tested range
    // and stay as they came.
    for (QChar& ch : r)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    return r;
}

// Builds the comma-separated merchant list for the polling header from the stores marked as
// selected. Entries with a blank id are skipped, and with no store selected the text is empty.
QString idsSelecionados(const QString& lojasJson) {
    QStringList ids;
    for (const auto& l : ParseLojasIntegracao(lojasJson))
        if (l.Selecionada && !l.Id.trimmed().isEmpty())
            ids << l.Id.trimmed();
    return ids.join(QLatin1Char(','));
}

// A single shared empty object, static so that obj can return a reference to it that stays valid
// after the call.
const Json& vazio() {
    static const Json j = Json::object();
    return j;
}

// Lets nested fields be read without a null check at each level: an absent object reads as an
// empty one. The reference points into the given document when the key is found, so that document
// must outlive it.
const Json& obj(const Json& o, const char* chave) {
    const Json* m = json::Objeto(o, chave);
    return m ? *m : vazio();
}

} // namespace

// A request with the bearer token, and the token it carries.
class TIntegracaoV2IfoodPedidosAdapter::Requisicao {
public:
    std::shared_ptr<iqvRequest> req;
    // Kept beside the request so that executar can tell the renewal exactly which token was
    // refused.
    QString token;
};

// Throws instead of returning a result. TestarConexao and ConsultarStatusLoja turn the exception
// into a failed result; the order actions let it pass to their caller.
void TIntegracaoV2IfoodPedidosAdapter::exigirLoja() const {
    if (!m_loja || !m_c)
        throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
}

// Builds a new request for each sending, asking for the token at that moment. That is what lets
// the second attempt in executar carry a renewed token.
TIntegracaoV2IfoodPedidosAdapter::Requisicao TIntegracaoV2IfoodPedidosAdapter::criar(const QString& caminho) {
    exigirLoja();
    Requisicao r;
    r.req = CriarRequestLoja(m_loja, caminho, TempoLimiteIntegracaoMs());
    r.token = AccessTokenIfood(*m_c, *m_loja);
    r.req->GetRequestBase().TokenBearer(r.token);
    return r;
}

// The null checks matter because the error handlers of TestarConexao and ConsultarStatusLoja come
// through here even when exigirLoja has just failed for a missing store or connection.
QString TIntegracaoV2IfoodPedidosAdapter::mascarar(const QString& texto) {
    QStringList extras;
    // A store without its own client secret falls back on the default one, which is not among the
    // store's fields and must be added here to be masked as well.
    if (m_c && m_loja && m_loja->ClientSecret.trimmed().isEmpty())
        extras << ClientSecretPadraoIfood(*m_c);
    return MascararSegredos(texto, SegredosDaLoja(m_loja, extras));
}

// The single way out to the platform for reads and posts. The response is returned whatever its
// status, so callers must test it with RespostaSucesso. The preparar callback can run twice, once
// for each request built, and so must only fill in the request it is given.
TRetorno TIntegracaoV2IfoodPedidosAdapter::executar(const QString& caminho, const QByteArray& metodo,
                                                   const std::function<void(iqvRequest&)>& preparar) {
    auto enviar = [&](QString& token) {
        Requisicao r = criar(caminho);
        if (preparar)
            preparar(*r.req);
        token = r.token;
        return r.req->GetRequestBase().Executar(metodo);
    };
    QString token;
    TRetorno ret = enviar(token);
    // A token the platform revoked before its expiry: renewed once, sent once more.
    if (ret.StatusCode == 401) {
        // The refused token is passed along, so the renewal knows which one failed. A second 401
        // is not retried: it goes back to the caller like any other failure.
        ForcarRenovacaoTokenIfood(*m_c, *m_loja, token);
        ret = enviar(token);
    }
    return ret;
}

TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::enviarPost(const QString& caminho, const QString& corpo) {
    const TRetorno ret = executar(caminho, "POST", [&](iqvRequest& r) {
        // Actions such as /confirm pass an empty text and are sent without a body.
        if (!corpo.trimmed().isEmpty())
            r.AddBody(corpo);
    });
    if (RespostaSucesso(&ret))
        return TResultadoIntegracao::Ok(mascarar(ret.Mensagem));
    return TResultadoIntegracao::Falha(mascarar(TextoFalhaHttp(ret)));
}

// Shared by the actions that need only the order id and a path ending. For id X and "/dispatch"
// the path is /order/v1.0/orders/X/dispatch. A blank id is refused before any request is made.
TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::acao(const QString& id, const char* sufixo) {
    if (id.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("Pedido iFood sem identificador."));
    return enviarPost(CaminhoPedidos + SegmentoCaminho(id.trimmed()) + QLatin1String(sufixo), QString());
}

TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::TestarConexao() {
    try {
        exigirLoja();
        // Obtaining a token is the whole test: no order or merchant endpoint is called, so success
        // says nothing about the selected stores.
        AccessTokenIfood(*m_c, *m_loja);
        return TResultadoIntegracao::Ok(QStringLiteral("Conexao iFood OK (token valido)."));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Falha iFood: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Falha iFood: ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2IfoodPedidosAdapter.TestarConexao"))));
    }
}

// Returns the raw order text, or an empty string for any unsuccessful response. The caller cannot
// tell a missing order from a server failure, and consultarPedidoJsonComEspera retries both alike.
QString TIntegracaoV2IfoodPedidosAdapter::consultarPedidoJson(const QString& id) {
    const TRetorno ret = executar(CaminhoPedidos + SegmentoCaminho(id.trimmed()), "GET");
    return RespostaSucesso(&ret) ? ret.Mensagem : QString();
}

QString TIntegracaoV2IfoodPedidosAdapter::consultarPedidoJsonComEspera(const QString& id) {
    // Waits in milliseconds before each attempt: the first is immediate, the second comes after
    // 1200 and the third after a further 2500. An order that never answers holds the polling for
    // 3700 ms plus the time of three requests.
    static const int esperas[] = {0, 1200, 2500};
    QString corpo;
    for (int espera : esperas) {
        if (espera > 0)
            EsperarIntegracao(espera);
        corpo = consultarPedidoJson(id);
        if (!corpo.trimmed().isEmpty())
            break;
    }
    return corpo;
}

// Runs one polling pass. The returned records own their data, and one record is made per event, so
// two events of the same order give two records, each with its own fetch of the order. A failed
// poll throws, while a blank or non-array answer gives an empty list and acknowledges nothing.
TListaPollingDelivery TIntegracaoV2IfoodPedidosAdapter::ConsultarPedidos() {
    exigirLoja();
    TListaPollingDelivery lista;
    // Gathers only the events that need nothing more from the caller. They are sent together at
    // the end of the pass.
    Json ack = Json::array();
    const TRetorno ret = executar(CaminhoPolling, "GET", [&](iqvRequest& r) {
        r.AddQuery(QStringLiteral("categories"), QStringLiteral("ALL"));
        r.GetRequestBase().AddHeader(QStringLiteral("x-polling-merchants"), idsSelecionados(m_loja->LojasJson));
    });
    if (!RespostaSucesso(&ret))
        throw ErroIntegracao(QStringLiteral("Falha ao consultar polling iFood: ") + mascarar(TextoFalhaHttp(ret)));
    if (ret.Mensagem.trimmed().isEmpty())
        return lista;
    const auto eventos = json::Ler(ret.Mensagem);
    if (!eventos || !eventos->is_array())
        return lista;

    // The counters and lists gather what happened during the loop, so each kind of problem
    // produces one log entry per pass rather than one per event.
    int foraSelecao = 0, semDetalhe = 0;
    QStringList merchants, pendentes;
    struct Aviso {
        QString orderId, codigo, texto;
    };
    QList<Aviso> avisos;
    for (const Json& ev : *eventos) {
        // Without an object there is no order id to work with; acknowledging the event keeps it
        // from being delivered again on each pass.
        if (!ev.is_object()) {
            ack.push_back(ev);
            continue;
        }
        const QString orderId = json::Texto(ev, "orderId").trimmed();
        const QString codigo = json::Texto(ev, "fullCode");
        // Tested before codigoTratado because these codes are not in its list and would otherwise
        // be acknowledged without leaving a trace. A notice without an order id falls through to
        // the next test, which acknowledges it.
        if (const QString aviso = avisoCancelamento(codigo); !orderId.isEmpty() && !aviso.isEmpty()) {
            // Logged on the order, where the board and the detail show it.
            avisos.append({orderId, codigo, aviso});
            ack.push_back(ev);
            continue;
        }
        if (orderId.isEmpty() || !codigoTratado(codigo)) {
            ack.push_back(ev);
            continue;
        }
        const QString merchant = json::Texto(ev, "merchantId");
        // Runs before the order is fetched, so an event of an unselected store costs no request
        // and no waiting. It is acknowledged all the same and is reported in the log.
        if (!LojaSelecionada(m_loja->LojasJson, merchant)) {
            ack.push_back(ev);
            ++foraSelecao;
            merchants << merchant;
            continue;
        }
        const QString detalhe = consultarPedidoJsonComEspera(orderId);
        if (detalhe.trimmed().isEmpty()) {
            // Not acknowledged: iFood delivers it again in a later pass.
            ++semDetalhe;
            pendentes << orderId + QLatin1Char('(') + codigo + QLatin1Char(')');
            continue;
        }
        // From here the event belongs to the caller and is deliberately kept out of ack.
        // ConfirmarRecebimento acknowledges it later from JsonEvento, so an order that fails to be
        // stored is not lost.
        auto p = std::make_unique<TPedidoPollingDelivery>();
        p->IdExterno = orderId;
        // These values stand when the detail is not a JSON object: the order id serves as the
        // number and the origin is delivery. The raw text is still handed over in JsonPedido.
        p->NumeroPedido = orderId;
        p->StatusExterno = codigo;
        p->Origem = ipoDelivery;
        p->JsonEvento = json::EscreverTexto(ev);
        p->JsonPedido = detalhe;
        if (const auto d = json::Ler(detalhe); d && d->is_object()) {
            p->NumeroPedido = json::Texto(*d, "displayId");
            p->Origem = OrigemDoTipo(json::Texto(*d, "orderType"));
            const Json& cliente = obj(*d, "customer");
            p->Cliente = json::Texto(cliente, "name");
            const Json& fone = obj(cliente, "phone");
            const QString numero = json::Texto(fone, "number").trimmed();
            const QString localizador = json::Texto(fone, "localizer").trimmed();
            // The localizer is appended as an extension: number 1234 and localizer 56 give "1234 R
            // 56". Without a localizer the number stands alone, and a localizer without a number
            // is dropped.
            p->Telefone = !numero.isEmpty() && !localizador.isEmpty() ? numero + QStringLiteral(" R ") + localizador
                                                                      : numero;
            p->ValorTotal = json::Numero(obj(*d, "total"), "orderAmount");
        }
        lista.push_back(std::move(p));
    }

    domain::TController_IntegracaoDeliveryLog log(*m_c);
    if (foraSelecao > 0)
        log.Registrar(m_loja->CodIntegracaoDeliveryLoja, 0, m_loja->Plataforma, QStringLiteral("POLLING"),
                      QStringLiteral("ALERTA"),
                      QString::number(foraSelecao) + QStringLiteral(" evento(s) de loja fora da selecao; ") +
                          QStringLiteral("confira o filtro de lojas desta integracao."),
                      merchants.join(QLatin1Char(' ')));
    if (semDetalhe > 0)
        log.Registrar(m_loja->CodIntegracaoDeliveryLoja, 0, m_loja->Plataforma, QStringLiteral("POLLING"),
                      QStringLiteral("ALERTA"),
                      QString::number(semDetalhe) + QStringLiteral(" pedido(s) sem detalhe na plataforma; ") +
                          QStringLiteral("sem ACK, voltam no proximo ciclo."),
                      pendentes.join(QLatin1Char(' ')));
    // Notices are logged after the loop, each tied to the local order when one exists. The lookup
    // uses store and external id together and takes the lowest code if several rows match; with no
    // row, 0 is logged and the external id remains in the detail text.
    for (const Aviso& a : avisos) {
        const auto r = m_c->executar(QStringLiteral("select codintegracaodeliverypedido from integracaodeliverypedido "
                                                    "where codintegracaodeliveryloja = :l and id_externo = :i "
                                                    "order by codintegracaodeliverypedido limit 1"),
                                     {{QStringLiteral("l"), m_loja->CodIntegracaoDeliveryLoja},
                                      {QStringLiteral("i"), a.orderId}});
        log.Registrar(m_loja->CodIntegracaoDeliveryLoja, r.linhas() ? r.valor(0, 0).toInt() : 0, m_loja->Plataforma,
                      QStringLiteral("CANCELAMENTO"), QStringLiteral("ALERTA"), a.texto,
                      a.orderId + QLatin1Char('(') + a.codigo + QLatin1Char(')'));
    }
    // The acknowledgment comes after the logging, so an exception while logging leaves these
    // events unacknowledged. A refused response is ignored through the discarded result, and
    // ErroIntegracao is swallowed so that the orders already gathered still reach the caller.
    if (!ack.empty()) {
        // The outcome does not matter: an event not acknowledged comes back.
        try {
            enviarPost(CaminhoAck, json::EscreverTexto(ack));
        } catch (const ErroIntegracao&) {
        }
    }
    return lista;
}

TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::ConfirmarRecebimento(const TPedidoPollingDelivery* APedido) {
    if (!APedido || APedido->JsonEvento.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("Evento iFood ausente para ACK."));
    QString corpo = APedido->JsonEvento.trimmed();
    // The polling record holds one event object, but the endpoint is sent an array, as in
    // ConsultarPedidos: {"id":"x"} becomes [{"id":"x"}]. A text that is already an array goes
    // unchanged.
    if (!corpo.startsWith(QLatin1Char('[')))
        corpo = QLatin1Char('[') + corpo + QLatin1Char(']');
    return enviarPost(CaminhoAck, corpo);
}

// Unknown and blank types, like TAKEOUT, become a counter order. This differs from the delivery
// origin that ConsultarPedidos keeps when the detail cannot be read at all.
TIntegracaoPedidoOrigem TIntegracaoV2IfoodPedidosAdapter::OrigemDoTipo(const QString& tipo) {
    const QString t = tipo.trimmed();
    if (t.compare(QLatin1String("DELIVERY"), Qt::CaseInsensitive) == 0)
        return ipoDelivery;
    if (t.compare(QLatin1String("DINE_IN"), Qt::CaseInsensitive) == 0 ||
        t.compare(QLatin1String("INDOOR"), Qt::CaseInsensitive) == 0)
        return ipoMesa;
    return ipoBalcao;
}

// Turns the platform's method code into the text used here, ignoring case and outer spaces: " pix
// " gives "PIX". An unlisted code is returned exactly as received, so a new method still shows
// something, and a blank one gives an empty string.
QString TIntegracaoV2IfoodPedidosAdapter::DescricaoMetodoPagamento(const QString& metodo) {
    const QString m = maiusculasAscii(metodo.trimmed());
    static const QList<QPair<QString, QString>> tabela = {
        {QStringLiteral("CASH"), QStringLiteral("DINHEIRO")},
        {QStringLiteral("CREDIT"), QStringLiteral("CREDITO")},
        {QStringLiteral("DEBIT"), QStringLiteral("DEBITO")},
        {QStringLiteral("MEAL_VOUCHER"), QStringLiteral("VALE REFEICAO")},
        {QStringLiteral("FOOD_VOUCHER"), QStringLiteral("VALE ALIMENTACAO")},
        {QStringLiteral("GIFT_CARD"), QStringLiteral("GIFT CARD")},
        {QStringLiteral("DIGITAL_WALLET"), QStringLiteral("CARTEIRA DIGITAL")},
        {QStringLiteral("PIX"), QStringLiteral("PIX")},
        {QStringLiteral("OTHER"), QStringLiteral("OUTROS")}};
    for (const auto& [de, para] : tabela)
        if (m == de)
            return para;
    return metodo.trimmed().isEmpty() ? QString() : metodo;
}

// Needs no store or connection and makes no request. The result is never null: text that is not a
// JSON object gives an order holding only JsonOriginal, so callers should check IdExterno before
// using it.
std::unique_ptr<TPedidoDelivery> TIntegracaoV2IfoodPedidosAdapter::ParsePedido(const QString& AJsonPedido) {
    auto p = std::make_unique<TPedidoDelivery>();
    p->JsonOriginal = AJsonPedido;
    const auto lido = json::Ler(AJsonPedido);
    if (!lido || !lido->is_object())
        return p;
    const Json& j = *lido;
    p->IdExterno = json::Texto(j, "id");
    p->NumeroPedido = json::Texto(j, "displayId");
    if (p->NumeroPedido.trimmed().isEmpty())
        p->NumeroPedido = p->IdExterno;
    p->Origem = OrigemDoTipo(json::Texto(j, "orderType"));
    p->Status = ipsNovo;

    const Json& total = obj(j, "total");
    p->ValorTotal = json::Numero(total, "orderAmount");
    p->TaxaEntrega = json::Numero(total, "deliveryFee");
    p->Desconto = json::Numero(total, "benefits");
    p->Acrescimo = json::Numero(total, "additionalFees");

    const Json& cliente = obj(j, "customer");
    p->Cliente->IdExterno = json::Texto(cliente, "id");
    p->Cliente->Nome = json::Texto(cliente, "name");
    const QString tipoDoc = json::Texto(cliente, "documentType").trimmed();
    // The document is taken only when its type is CPF or not given. Another type, such as CNPJ,
    // leaves the field empty instead of passing for a CPF.
    if (tipoDoc.isEmpty() || tipoDoc.compare(QLatin1String("CPF"), Qt::CaseInsensitive) == 0)
        p->Cliente->Documento = json::Texto(cliente, "documentNumber");
    const Json& fone = obj(cliente, "phone");
    p->Cliente->TelefoneCallCenter = json::Texto(fone, "number");
    p->Cliente->TelefoneRamal = json::Texto(fone, "localizer");

    const Json& entrega = obj(j, "delivery");
    // The first text that is not blank wins, in this order: the order's extraInfo, the delivery
    // observations, the takeout observations.
    p->Observacao = json::Texto(j, "extraInfo");
    if (p->Observacao.trimmed().isEmpty())
        p->Observacao = json::Texto(entrega, "observations");
    if (p->Observacao.trimmed().isEmpty())
        p->Observacao = json::Texto(obj(j, "takeout"), "observations");

    const Json& end = obj(entrega, "deliveryAddress");
    p->Endereco->Logradouro = json::Texto(end, "streetName");
    p->Endereco->Numero = json::Texto(end, "streetNumber");
    p->Endereco->Bairro = json::Texto(end, "neighborhood");
    p->Endereco->Complemento = json::Texto(end, "complement");
    p->Endereco->Referencia = json::Texto(end, "reference");
    p->Endereco->CEP = json::Texto(end, "postalCode");
    p->Endereco->Cidade = json::Texto(end, "city");
    p->Endereco->UF = json::Texto(end, "state");

    if (const Json* itens = json::Lista(j, "items")) {
        for (const Json& e : *itens) {
            if (!e.is_object())
                continue;
            auto item = std::make_unique<TPedidoDeliveryItem>();
            item->IdExterno = json::Texto(e, "id");
            item->CodigoExterno = json::Texto(e, "externalCode");
            // The local product is found through the external code, which must therefore carry the
            // product code written to the catalogue. The original text stays in CodigoExterno.
            item->CodProduto = CodProdutoDeTexto(item->CodigoExterno);
            item->Descricao = json::Texto(e, "name");
            item->Quantidade = json::Numero(e, "quantity");
            item->ValorUnitario = json::Numero(e, "unitPrice");
            item->ValorTotal = json::Numero(e, "totalPrice");
            item->Observacao = json::Texto(e, "observations");
            // Options become child items of the same type, one level deep: an option's own nested
            // options are not read.
            if (const Json* opcoes = json::Lista(e, "options")) {
                for (const Json& o : *opcoes) {
                    if (!o.is_object())
                        continue;
                    auto sub = std::make_unique<TPedidoDeliveryItem>();
                    sub->IdExterno = json::Texto(o, "id");
                    sub->CodigoExterno = json::Texto(o, "externalCode");
                    sub->CodProduto = CodProdutoDeTexto(sub->CodigoExterno);
                    sub->Descricao = json::Texto(o, "name");
                    sub->Quantidade = json::Numero(o, "quantity");
                    sub->ValorUnitario = json::Numero(o, "unitPrice");
                    // An option's total is read from "price", whereas an item's comes from
                    // "totalPrice".
                    sub->ValorTotal = json::Numero(o, "price");
                    item->Itens.push_back(std::move(sub));
                }
            }
            p->Itens.push_back(std::move(item));
        }
    }

    if (const Json* metodos = json::Lista(obj(j, "payments"), "methods")) {
        for (const Json& m : *metodos) {
            if (!m.is_object())
                continue;
            auto pag = std::make_unique<TPedidoDeliveryPagamento>();
            pag->Descricao = DescricaoMetodoPagamento(json::Texto(m, "method"));
            pag->Valor = json::Numero(m, "value");
            // Only type ONLINE counts as already paid; a missing or different type is left to be
            // collected. An online CREDIT payment ends up described as "ONLINE CREDITO".
            pag->PrePago = json::Texto(m, "type").trimmed().compare(QLatin1String("ONLINE"), Qt::CaseInsensitive) == 0;
            if (pag->PrePago)
                pag->Descricao = QStringLiteral("ONLINE ") + pag->Descricao;
            pag->TrocoPara = json::Numero(obj(m, "cash"), "changeFor");
            p->Pagamentos.push_back(std::move(pag));
        }
    }
    return p;
}

TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::AceitarPedido(const QString& AIdExterno) {
    return acao(AIdExterno, "/confirm");
}

TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::MarcarPronto(const QString& AIdExterno) {
    return acao(AIdExterno, "/readyToPickup");
}

TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::DespacharPedido(const QString& AIdExterno) {
    return acao(AIdExterno, "/dispatch");
}

// Fails without sending a request, in step with SuportaAcao, which reports this as the one
// unsupported action.
TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::FinalizarPedido(const QString&) {
    return TResultadoIntegracao::Falha(QStringLiteral("iFood nao possui finalizacao manual V2."));
}

// Both checks come before any request: the reason code must be one the platform recognises, such
// as those ListarMotivosCancelamento returns, and the free text in AMotivo does not replace it.
TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::CancelarPedido(const QString& AIdExterno, const QString& AMotivo,
                                                                      const QString& ACodigoMotivo) {
    if (ACodigoMotivo.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(
            QStringLiteral("Cancelamento iFood exige um motivo oficial da plataforma."));
    if (AIdExterno.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("Pedido iFood sem identificador."));
    Json corpo = Json::object();
    corpo["reason"] = json::Str(AMotivo);
    corpo["cancellationCode"] = json::Str(ACodigoMotivo.trimmed());
    auto r = enviarPost(CaminhoPedidos + SegmentoCaminho(AIdExterno.trimmed()) + QStringLiteral("/requestCancellation"),
                        json::EscreverTexto(corpo));
    // iFood only registers the request: the order is cancelled when its
    // CANCELLED event arrives, and goes on when the request is refused.
    if (r.Sucesso) {
        // Solicitado lets the caller tell a request that was accepted from a cancellation that has
        // taken effect. A failed post keeps its own message and leaves the flag untouched.
        r.Solicitado = true;
        r.Mensagem = QStringLiteral("Cancelamento solicitado ao iFood.");
    }
    return r;
}

// Fills AMotivos with "code=description" entries, whose part before the first equals sign is what
// CancelarPedido takes as ACodigoMotivo. The list is cleared first and holds entries only on
// success; an answer with no usable code counts as a failure.
TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::ListarMotivosCancelamento(const QString& AIdExterno,
                                                                                 QStringList& AMotivos) {
    AMotivos.clear();
    if (AIdExterno.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("Pedido iFood sem identificador."));
    const TRetorno ret =
        executar(CaminhoPedidos + SegmentoCaminho(AIdExterno.trimmed()) + QStringLiteral("/cancellationReasons"), "GET");
    if (!RespostaSucesso(&ret))
        return TResultadoIntegracao::Falha(QStringLiteral("Falha ao consultar motivos de cancelamento iFood: ") +
                                           mascarar(TextoFalhaHttp(ret)));
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_array())
        return TResultadoIntegracao::Falha(QStringLiteral("Resposta invalida dos motivos de cancelamento iFood."));
    for (const Json& e : *j) {
        if (!e.is_object())
            continue;
        const QString codigo = json::Texto(e, "cancelCodeId").trimmed();
        if (!codigo.isEmpty())
            AMotivos << codigo + QLatin1Char('=') + json::Texto(e, "description");
    }
    if (AMotivos.isEmpty())
        return TResultadoIntegracao::Falha(QStringLiteral("O iFood nao retornou motivos de cancelamento para este pedido."));
    return TResultadoIntegracao::Ok(QString());
}

bool TIntegracaoV2IfoodPedidosAdapter::SuportaAcao(TIntegracaoPedidoAcao AAcao) const {
    return AAcao != ipaFinalizar;
}

// Reports the state of the store's own merchant, taken from CodigoExternoLoja and not from the
// list of selected stores used for polling. Both outputs are cleared first, so a failure never
// leaves values from an earlier call. Exceptions become failed results, which lets a screen call
// this without a handler.
TResultadoIntegracao TIntegracaoV2IfoodPedidosAdapter::ConsultarStatusLoja(QString& AEstado, QString& AMotivo) {
    AEstado.clear();
    AMotivo.clear();
    try {
        exigirLoja();
        const QString merchant = m_loja->CodigoExternoLoja.trimmed();
        if (merchant.isEmpty())
            return TResultadoIntegracao::Falha(QStringLiteral("Merchant iFood ausente. Reative a integracao."));
        const TRetorno ret = executar(
            QStringLiteral("/merchant/v1.0/merchants/") + SegmentoCaminho(merchant) + QStringLiteral("/status"), "GET");
        if (!RespostaSucesso(&ret))
            return TResultadoIntegracao::Falha(QStringLiteral("Falha ao consultar status da loja: ") +
                                               mascarar(TextoFalhaHttp(ret)));
        const auto j = json::Ler(ret.Mensagem);
        // The empty array gets its own message and must be ruled out before front() is called,
        // since front() needs at least one element.
        if (j && j->is_array() && j->empty())
            return TResultadoIntegracao::Falha(QStringLiteral("Status da loja: resposta vazia."));
        if (!j || !j->is_array() || !j->front().is_object())
            return TResultadoIntegracao::Falha(QStringLiteral("Status da loja: JSON inesperado."));
        // Only the first entry of the answer is used; later ones are ignored.
        const Json& primeiro = j->front();
        AEstado = json::Texto(primeiro, "state");
        if (const Json* m = json::Objeto(primeiro, "message")) {
            const QString titulo = json::Texto(*m, "title").trimmed();
            const QString sub = json::Texto(*m, "subtitle").trimmed();
            // Title "A" and subtitle "B" give "A - B". If one is blank the other stands alone,
            // without the dash, and if both are blank the reason stays empty.
            AMotivo = !titulo.isEmpty() && !sub.isEmpty() ? titulo + QStringLiteral(" - ") + sub
                                                          : (titulo.isEmpty() ? sub : titulo);
        }
        return TResultadoIntegracao::Ok(AEstado);
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Status da loja: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(
            QStringLiteral("Status da loja: ") +
            mascarar(erros::RegistrarErroOperador(
                e, QStringLiteral("TIntegracaoV2IfoodPedidosAdapter.ConsultarStatusLoja"))));
    }
}

} // namespace mesalto::integracao
