/*
 * Talks to the Zapeta order API: it fetches orders, turns their JSON into the program's order
 * objects and sends actions on single orders back. Requests are built by criar, which attaches the
 * store's token and throws when there is none. In polling, registroDe runs each order object
 * through ParsePedido and flattens the result into a record. The simple status actions share acao,
 * which checks the HTTP result first and then the "sucesso" member of the body. Queries report
 * failure by throwing ErroIntegracao, while actions return a TResultadoIntegracao, although acao
 * and ConfirmarRecebimento let an exception from criar pass to the caller.
 */
#include "integracao/zapeta_pedidos.h"
#include "integracao/falha_plataforma.h"

#include "integracao/ifood_auth.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "integracao/vinculos.h"
#include "plataforma/erros/erro_operador.h"

#include <QDateTime>

namespace mesalto::integracao {

namespace {

// Used alone it lists orders; followed by an id and a verb it acts on one order. The
// changed-orders query has a path of its own beside this one.
const QString Base = QStringLiteral("/api/integracoes/v1/pedidos");
const QString SemId = QStringLiteral("Pedido Zapeta sem identificador externo.");

// Static, so the reference that obj hands out for a missing member stays valid after the call.
const Json& vazio() {
    static const Json j = Json::object();
    return j;
}

// A missing member comes back as an empty object, so reads can be chained without null checks.
// Otherwise the reference points into o, which must outlive its use.
const Json& obj(const Json& o, const char* chave) {
    const Json* m = json::Objeto(o, chave);
    return m ? *m : vazio();
}

// The refusal of an envelope with "sucesso" false: the platform's own words
// go to the log (TextoRecusaPlataforma), the operator reads ours.
QString mensagemEnvelope(const Json& j) {
    QString m = json::Texto(j, "mensagem");
    // The text may come under either name; "message" is tried only when "mensagem" is blank. With
    // both blank, "sucesso=false" is passed on, so the refusal still has a text.
    if (m.trimmed().isEmpty())
        m = json::Texto(j, "message");
    return TextoRecusaPlataforma(m.trimmed().isEmpty() ? QStringLiteral("sucesso=false") : m);
}

// Throws "<context>: <message>" when "sucesso" is not true.
void verificarEnvelope(const Json* j, const QString& contexto) {
    // A reply such as [] is valid JSON but has no members to read, so it is refused here before
    // "sucesso" is looked up.
    if (!j || !j->is_object())
        throw ErroIntegracao(contexto + QStringLiteral(": resposta JSON invalida."));
    if (!json::Booleano(*j, "sucesso"))
        throw ErroIntegracao(contexto + QStringLiteral(": ") + mensagemEnvelope(*j));
}

// Returns a null QDateTime for blank or unreadable text, so an order without a schedule is not an
// error. Text with an offset is converted to the machine's zone: 15:00Z becomes 12:00 at UTC-3.
// Text without an offset is already taken as local time.
QDateTime dataDe(const Json& o, const char* chave) {
    const QString t = json::Texto(o, chave).trimmed();
    if (t.isEmpty())
        return QDateTime();
    const QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

// Matches without regard to case or outer spaces, so " Pickup " gives ipoBalcao. Note that "local"
// means a table here. An empty or unlisted type falls to ipoDelivery, so a new counter or table
// word has to be added to these lists.
TIntegracaoPedidoOrigem origemDe(const QString& tipo) {
    const QString t = tipo.trimmed().toLower();
    static const QStringList balcao = {"pickup", "takeout", "retirada", "balcao"};
    static const QStringList mesa = {"mesa", "table", "local", "table_room"};
    if (balcao.contains(t))
        return ipoBalcao;
    if (mesa.contains(t))
        return ipoMesa;
    return ipoDelivery;
}

// An empty or unlisted status becomes ipsNovo, so a status the platform adds later shows as a new
// order until it is mapped here. The comparison ignores case and outer spaces.
TIntegracaoPedidoStatus statusDe(const QString& status) {
    const QString s = status.trimmed().toLower();
    if (QStringList{"cancelled", "canceled", "cancelado"}.contains(s))
        return ipsCancelado;
    if (QStringList{"completed", "closed", "finished", "finalizado"}.contains(s))
        return ipsFinalizado;
    if (s == QLatin1String("out_for_delivery"))
        return ipsDespachado;
    if (s == QLatin1String("ready_for_pickup"))
        return ipsPronto;
    if (s == QLatin1String("in_progress"))
        return ipsEmPreparo;
    return ipsNovo;
}

// A sub-item when its description is not blank.
void adicionarSub(TPedidoDeliveryItem& item, const QString& descricao, const QString& id, double quantidade,
                  double unitario, double total, const QString& codigoExterno) {
    // Nothing is added in this case, so a caller that wants to touch the new sub-item must first
    // check that the list has grown.
    if (descricao.trimmed().isEmpty())
        return;
    auto sub = std::make_unique<TPedidoDeliveryItem>();
    sub->Descricao = descricao;
    sub->IdExterno = id;
    sub->CodigoExterno = codigoExterno;
    sub->CodProduto = CodProdutoDeTexto(codigoExterno);
    // A missing, zero or negative quantity counts as one, which keeps the computed total below
    // from becoming zero or negative through the quantity.
    sub->Quantidade = quantidade <= 0 ? 1 : quantidade;
    sub->ValorUnitario = unitario;
    // A total of 0 means "not given" and is worked out from the corrected quantity: unit value
    // 2.50 with quantity 3 gives 7.50, and with quantity 0 gives 2.50.
    sub->ValorTotal = total == 0 ? unitario * sub->Quantidade : total;
    item.Itens.push_back(std::move(sub));
}

} // namespace

// ApiKey wins over AccessToken, which is used only when the former is blank. Throws ErroIntegracao
// when both are blank, so callers that must return a result have to catch it. m_loja must not be
// null.
std::shared_ptr<iqvRequest> TIntegracaoV2ZapetaPedidosAdapter::criar(const QString& caminho) {
    auto req = CriarRequestLoja(m_loja, caminho, TempoLimiteIntegracaoMs());
    QString token = m_loja->ApiKey.trimmed();
    if (token.isEmpty())
        token = m_loja->AccessToken.trimmed();
    if (token.isEmpty())
        throw ErroIntegracao(QStringLiteral("Token Zapeta nao configurado."));
    req->GetRequestBase().TokenBearer(token);
    return req;
}

QString TIntegracaoV2ZapetaPedidosAdapter::mascarar(const QString& texto) const {
    return MascararSegredos(texto, m_loja);
}

// Posts to Base/id/verb, for example "/api/integracoes/v1/pedidos/123/confirmar" for id 123. An
// HTTP success can still be a failure when the body says "sucesso" is false. The text in sucesso
// is the fallback message, and status is written only when an accepted JSON body arrives, so the
// caller should start it empty.
TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::acao(const char* verbo, const QString& id,
                                                             const QString& sucesso, const QString& corpo,
                                                             QString* status) {
    // A blank id would leave an empty segment in the path, so it is refused before a request is
    // made.
    if (id.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(SemId);
    auto req = criar(Base + QLatin1Char('/') + SegmentoCaminho(id.trimmed()) + QLatin1Char('/') +
                     QLatin1String(verbo));
    if (!corpo.trimmed().isEmpty())
        req->AddBody(corpo);
    const TRetorno ret = req->Post();
    if (!RespostaSucesso(&ret)) {
        const QString m = TextoFalhaHttp(ret);
        return TResultadoIntegracao::Falha(mascarar(m));
    }
    if (!ret.Mensagem.trimmed().isEmpty()) {
        const auto j = json::Ler(ret.Mensagem);
        if (j && j->is_object()) {
            if (!json::Booleano(*j, "sucesso"))
                return TResultadoIntegracao::Falha(mascarar(mensagemEnvelope(*j)));
            // Has to come before the message is examined, because a non-blank message returns at
            // once and the caller would lose the status.
            if (status)
                *status = json::Texto(obj(*j, "dados"), "status");
            const QString m = json::Texto(*j, "mensagem");
            if (!m.trimmed().isEmpty())
                return TResultadoIntegracao::Ok(mascarar(m));
        }
    }
    // Reached when the body is empty, is not a JSON object, or is accepted without a message: the
    // HTTP success alone then decides.
    return TResultadoIntegracao::Ok(sucesso);
}

// Asks for a single pending order and looks only at the HTTP result, discarding the content.
// Exceptions become a Falha with the same prefix, so a missing token shows up as a failed test
// instead of reaching the caller.
TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::TestarConexao() {
    try {
        auto req = criar(Base);
        req->AddQuery(QStringLiteral("limit"), QStringLiteral("1"));
        req->AddQuery(QStringLiteral("pendentes"), QStringLiteral("1"));
        const TRetorno ret = req->Get();
        if (RespostaSucesso(&ret))
            return TResultadoIntegracao::Ok(QStringLiteral("Conexao Zapeta OK."));
        return TResultadoIntegracao::Falha(QStringLiteral("Falha Zapeta: ") + mascarar(TextoFalhaHttp(ret)));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Falha Zapeta: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Falha Zapeta: ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2ZapetaPedidosAdapter.TestarConexao"))));
    }
}

namespace {

// Writes the object back to text and parses that, so the polling record follows the same mapping
// rules as a full parse. The same text is kept in the record, and ParsePedido can rebuild the
// whole order from it.
std::unique_ptr<TPedidoPollingDelivery> registroDe(TIntegracaoV2ZapetaPedidosAdapter& a, const Json& o) {
    const QString texto = json::EscreverTexto(o);
    const auto pedido = a.ParsePedido(texto);
    auto p = std::make_unique<TPedidoPollingDelivery>();
    p->IdExterno = pedido->IdExterno;
    if (p->IdExterno.trimmed().isEmpty())
        p->IdExterno = json::Texto(o, "pedido_id");
    p->NumeroPedido = pedido->NumeroPedido;
    if (p->NumeroPedido.trimmed().isEmpty())
        p->NumeroPedido = p->IdExterno;
    p->Origem = pedido->Origem;
    p->Canal = pedido->Canal;
    p->CanalCodigo = pedido->CanalCodigo;
    p->Cliente = pedido->Cliente->Nome;
    p->Telefone = pedido->Cliente->Telefone;
    p->ValorTotal = pedido->ValorTotal;
    // Keeps the platform's own word, not the value from statusDe, so statuses that mapping folds
    // together can still be told apart.
    p->StatusExterno = json::Texto(o, "status");
    p->JsonEvento = texto;
    p->JsonPedido = texto;
    // Taken from the parsed payment so that it carries the online mark: "Pix" on a paid order
    // appears as "ONLINE Pix".
    p->Pagamento = !pedido->Pagamentos.empty() ? pedido->Pagamentos.front()->Descricao
                                               : json::Texto(obj(o, "pagamento"), "forma");
    return p;
}

} // namespace

// Asks for at most 50 pending orders in one request and does not page. HTTP failure, invalid JSON
// and a refused envelope all throw, so an empty list means the platform answered without orders.
TListaPollingDelivery TIntegracaoV2ZapetaPedidosAdapter::ConsultarPedidos() {
    auto req = criar(Base);
    req->AddQuery(QStringLiteral("limit"), QStringLiteral("50"));
    req->AddQuery(QStringLiteral("pendentes"), QStringLiteral("1"));
    const TRetorno ret = req->Get();
    const QString erro = QStringLiteral("Falha ao consultar pedidos Zapeta: ");
    if (!RespostaSucesso(&ret))
        throw ErroIntegracao(erro + mascarar(TextoFalhaHttp(ret)));
    TListaPollingDelivery lista;
    // Tested before parsing, since an empty text is not valid JSON and would otherwise end in the
    // error below.
    if (ret.Mensagem.trimmed().isEmpty())
        return lista;
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_object())
        throw ErroIntegracao(erro + QStringLiteral("JSON invalido."));
    verificarEnvelope(&*j, QStringLiteral("Consulta de pedidos Zapeta"));
    // A missing "dados" or "pedidos" gives an empty list, and entries that are not objects are
    // skipped without failing the rest.
    if (const Json* pedidos = json::Lista(obj(*j, "dados"), "pedidos"))
        for (const Json& o : *pedidos)
            if (o.is_object())
                lista.push_back(registroDe(*this, o));
    return lista;
}

// Reads one page of up to 100 changed orders. The cursor lives with the caller, who passes the
// returned AProximoDesde and AProximoId into the next call and repeats while AHasMore is true.
TListaPollingDelivery TIntegracaoV2ZapetaPedidosAdapter::ConsultarPedidosAlterados(const QString& ADesde,
                                                                                   qint64 AAposId,
                                                                                   QString& AProximoDesde,
                                                                                   qint64& AProximoId,
                                                                                   bool& AHasMore) {
    // The outputs are reset first, so an exception or an empty body leaves "", 0 and false, not
    // values from an earlier page. ADesde is a reference read after this point, so it must not be
    // the same variable as AProximoDesde.
    AProximoDesde.clear();
    AProximoId = 0;
    AHasMore = false;
    auto req = criar(QStringLiteral("/api/integracoes/v1/pedidos-alterados"));
    req->AddQuery(QStringLiteral("limit"), QStringLiteral("100"));
    // The id only refines a starting time and is never sent alone: an empty ADesde with AAposId 7
    // sends just the limit.
    if (!ADesde.trimmed().isEmpty()) {
        req->AddQuery(QStringLiteral("desde"), ADesde.trimmed());
        if (AAposId > 0)
            req->AddQuery(QStringLiteral("apos_id"), QString::number(AAposId));
    }
    const TRetorno ret = req->Get();
    const QString erro = QStringLiteral("Falha ao consultar pedidos alterados Zapeta: ");
    if (ret.StatusCode == 0)
        throw ErroIntegracao(erro + QStringLiteral("sem retorno HTTP."));
    if (!RespostaSucesso(&ret))
        throw ErroIntegracao(erro + mascarar(TextoFalhaHttp(ret)));
    TListaPollingDelivery lista;
    if (ret.Mensagem.trimmed().isEmpty())
        return lista;
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_object())
        throw ErroIntegracao(erro + QStringLiteral("JSON invalido."));
    verificarEnvelope(&*j, QStringLiteral("Consulta de pedidos alterados Zapeta"));
    const Json& dados = obj(*j, "dados");
    const Json& meta = obj(dados, "meta");
    // The cursor comes from the page's meta, not from the orders kept, so it still moves on when
    // every order of the page is skipped below.
    AProximoDesde = json::Texto(meta, "proximo_desde");
    AProximoId = json::Inteiro64(meta, "proximo_id");
    AHasMore = json::Booleano(meta, "has_more");
    if (const Json* pedidos = json::Lista(dados, "pedidos")) {
        for (const Json& o : *pedidos) {
            if (!o.is_object())
                continue;
            // Orders owned by another connection are left out. An order without "posse" reads as
            // an empty owner and is kept.
            if (json::Texto(obj(o, "posse"), "dono").compare(QLatin1String("outra_conexao"), Qt::CaseInsensitive) == 0)
                continue;
            // The parsed reply is const, so the two members that describe the change are removed
            // from a copy. The JSON text stored in the record then holds the order without them.
            Json copia = o;
            copia.erase("alteracao");
            copia.erase("posse");
            lista.push_back(registroDe(*this, copia));
        }
    }
    return lista;
}

// Only acknowledges receipt, and does not accept the order; AceitarPedido does that. A null order
// or blank id returns a Falha, but a missing token throws from criar.
TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::ConfirmarRecebimento(const TPedidoPollingDelivery* APedido) {
    if (!APedido)
        return TResultadoIntegracao::Falha(QStringLiteral("Pedido Zapeta nao informado para envio de ACK."));
    if (APedido->IdExterno.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(
            QStringLiteral("Pedido Zapeta sem identificador externo para envio de ACK."));
    auto req = criar(Base + QLatin1Char('/') + SegmentoCaminho(APedido->IdExterno.trimmed()) +
                     QStringLiteral("/confirmar-recebimento"));
    Json corpo = Json::object();
    corpo["mensagem"] = json::Str(QStringLiteral("Pedido recebido pelo Vianor Integracao V2."));
    req->AddBody(json::EscreverTexto(corpo));
    const TRetorno ret = req->Post();
    const QString padrao = QStringLiteral("ACK Zapeta enviado.");
    if (!RespostaSucesso(&ret)) {
        const QString m = TextoFalhaHttp(ret);
        return TResultadoIntegracao::Falha(QStringLiteral("Falha ao enviar ACK Zapeta: ") + mascarar(m));
    }
    // After an HTTP success, a body that is empty or not an object still counts as acknowledged.
    // Only an object whose "sucesso" is not true turns it into a failure.
    const auto j = json::Ler(ret.Mensagem);
    if (!j || !j->is_object())
        return TResultadoIntegracao::Ok(padrao);
    if (!json::Booleano(*j, "sucesso"))
        return TResultadoIntegracao::Falha(
            mascarar(QStringLiteral("ACK Zapeta: ") + mensagemEnvelope(*j)));
    QString m = json::Texto(*j, "mensagem");
    if (m.trimmed().isEmpty())
        m = json::Texto(*j, "message");
    return TResultadoIntegracao::Ok(m.trimmed().isEmpty() ? padrao : mascarar(m));
}

// Never returns null. Text that is not a JSON object gives an order with only JsonOriginal filled
// in, so callers have to check IdExterno to know whether anything was read.
std::unique_ptr<TPedidoDelivery> TIntegracaoV2ZapetaPedidosAdapter::ParsePedido(const QString& AJsonPedido) {
    auto p = std::make_unique<TPedidoDelivery>();
    p->JsonOriginal = AJsonPedido;
    const auto lido = json::Ler(AJsonPedido);
    if (!lido || !lido->is_object())
        return p;
    const Json& j = *lido;
    p->IdExterno = json::Texto(j, "pedido_id");
    p->NumeroPedido = json::Texto(j, "codigo_pedido");
    if (p->NumeroPedido.trimmed().isEmpty())
        p->NumeroPedido = p->IdExterno;
    if (const Json* canal = json::Objeto(j, "canal")) {
        p->CanalMarketplace = json::Booleano(*canal, "e_marketplace");
        // Name, code and external number are taken only for marketplace channels; otherwise they
        // stay at their defaults. The two members after this block are read for either kind.
        if (p->CanalMarketplace) {
            const QString codigo = json::Texto(*canal, "codigo");
            p->CanalCodigo = codigo.trimmed().toLower();
            p->Canal = json::Texto(*canal, "nome");
            // The fallback uses the code as received, while CanalCodigo is lowercased for
            // comparing: code "ABC" without a name gives Canal "ABC" and CanalCodigo "abc".
            if (p->Canal.trimmed().isEmpty())
                p->Canal = codigo;
            p->PedidoExternoNumero = json::Texto(*canal, "pedido_externo_numero");
        }
        p->FinalizadoPeloCanal = json::Booleano(*canal, "finalizado_pelo_canal");
        p->VinculosPendentes = int(json::Inteiro64(*canal, "vinculos_pendentes"));
    }
    p->Origem = origemDe(json::Texto(j, "tipo_entrega"));
    p->Status = statusDe(json::Texto(j, "status"));
    p->Observacao = json::Texto(j, "observacao");
    p->AgendadoPara = dataDe(j, "agendado_para");
    p->HorarioPreferido = json::Texto(j, "horario_preferido");
    // Depends on Origem being set above; for other origins the table stays unset even if the
    // platform sends one.
    if (p->Origem == ipoMesa)
        p->Mesa = json::Texto(obj(j, "mesa_quarto"), "identificacao");

    const Json& cliente = obj(j, "cliente");
    p->Cliente->IdExterno = json::Texto(cliente, "id");
    p->Cliente->Nome = json::Texto(cliente, "nome");
    p->Cliente->Telefone = json::Texto(cliente, "telefone");
    p->Cliente->Documento = json::Texto(cliente, "documento");
    const Json& end = obj(j, "endereco");
    p->Endereco->Logradouro = json::Texto(end, "logradouro");
    p->Endereco->Numero = json::Texto(end, "numero");
    p->Endereco->Bairro = json::Texto(end, "bairro");
    p->Endereco->Complemento = json::Texto(end, "complemento");
    p->Endereco->Cidade = json::Texto(end, "cidade");
    p->Endereco->UF = json::Texto(end, "uf");
    p->Endereco->CEP = json::Texto(end, "cep");
    p->Endereco->Referencia = json::Texto(end, "referencia");
    const Json& valores = obj(j, "valores");
    // Must be read before the payment block, which copies this total.
    p->ValorTotal = json::Numero(valores, "total");
    p->TaxaEntrega = json::Numero(valores, "taxa_entrega");
    p->Desconto = json::Numero(valores, "desconto");
    p->Acrescimo = json::Numero(valores, "outras_taxas");

    // The order has at most one payment, and it covers the whole total. With a total of 58.90 and
    // change for 100, Valor is 58.90 and TrocoPara is 100.
    if (const Json* pg = json::Objeto(j, "pagamento")) {
        auto pag = std::make_unique<TPedidoDeliveryPagamento>();
        pag->Descricao = json::Texto(*pg, "forma");
        pag->IdExterno = json::Texto(*pg, "forma_pagamento_id");
        pag->CodigoExterno = json::Texto(*pg, "codigo_externo");
        pag->TrocoPara = json::Numero(*pg, "troco_para");
        pag->Valor = p->ValorTotal;
        const QString estado = json::Texto(j, "payment_status").trimmed();
        // "pending_online" also counts as prepaid: the money is collected online, even if it has
        // not been confirmed yet.
        pag->PrePago = estado.compare(QLatin1String("paid"), Qt::CaseInsensitive) == 0 ||
                       estado.compare(QLatin1String("pending_online"), Qt::CaseInsensitive) == 0;
        // For online payments both identifiers are cleared, so code that receives the order cannot
        // match it to a payment method by them; only the marked description remains.
        if (pag->PrePago) {
            pag->Descricao = QStringLiteral("ONLINE ") + pag->Descricao;
            pag->CodigoExterno.clear();
            pag->IdExterno.clear();
        }
        p->Pagamentos.push_back(std::move(pag));
    }

    if (const Json* produtos = json::Lista(j, "produtos")) {
        for (const Json& e : *produtos) {
            if (!e.is_object())
                continue;
            auto item = std::make_unique<TPedidoDeliveryItem>();
            item->IdExterno = json::Texto(e, "produto_id");
            item->CodigoExterno = json::Texto(e, "codigo_externo");
            item->CodProduto = CodProdutoDeTexto(item->CodigoExterno);
            item->VinculoPendente = json::Booleano(e, "vinculo_pendente");
            item->Descricao = json::Texto(e, "nome");
            item->Quantidade = json::Numero(e, "quantidade");
            item->ValorUnitario = json::Numero(e, "valor_unitario");
            item->ValorTotal = json::Numero(e, "valor_total");
            item->Observacao = json::Texto(e, "observacao");
            // The size becomes a sub-item with quantity 1. Passing 0 as the total lets
            // adicionarSub set it to the unit value.
            if (const Json* t = json::Objeto(e, "tamanho"))
                adicionarSub(*item, json::Texto(*t, "nome"), json::Texto(*t, "id"), 1,
                             json::Numero(*t, "valor_unitario"), 0, QString());
            if (const Json* sabores = json::Lista(e, "sabores"))
                for (const Json& s : *sabores)
                    if (s.is_object())
                        adicionarSub(*item, QStringLiteral("Sabor: ") + json::Texto(s, "nome"),
                                     json::Texto(s, "produto_id"), 1, json::Numero(s, "valor"), 0, QString());
            if (const Json* grupos = json::Lista(e, "adicionais")) {
                for (const Json& g : *grupos) {
                    if (!g.is_object())
                        continue;
                    const QString grupo = json::Texto(g, "nome");
                    const Json* opcoes = json::Lista(g, "opcoes");
                    if (!opcoes)
                        continue;
                    for (const Json& o : *opcoes) {
                        if (!o.is_object())
                            continue;
                        const QString nome = json::Texto(o, "nome");
                        const int antes = int(item->Itens.size());
                        // Group "Borda" with option "Catupiry" reads "Borda: Catupiry"; without a
                        // group name the option stands alone. Quantity and total come from the
                        // platform and are corrected by adicionarSub when zero.
                        adicionarSub(*item, grupo.trimmed().isEmpty() ? nome : grupo + QStringLiteral(": ") + nome,
                                     json::Texto(o, "id"), json::Numero(o, "quantidade"), json::Numero(o, "valor"),
                                     json::Numero(o, "valor_total"), json::Texto(o, "codigo_externo"));
                        // If nothing was added, back() would be an earlier sub-item, such as the
                        // size, and would get the wrong name, or the list could be empty.
                        if (int(item->Itens.size()) > antes)
                            item->Itens.back()->NomeSemGrupo = nome.trimmed();
                    }
                }
            }
            p->Itens.push_back(std::move(item));
        }
    }
    return p;
}

TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::AceitarPedido(const QString& AIdExterno) {
    return acao("confirmar", AIdExterno, QStringLiteral("Pedido confirmado no Zapeta."), QStringLiteral("{}"));
}

// Both reasons are optional, and a blank one is left out of the body. Success does not always mean
// the order is cancelled: the caller must also look at Solicitado.
TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::CancelarPedido(const QString& AIdExterno,
                                                                       const QString& AMotivo,
                                                                       const QString& ACodigoMotivo) {
    Json corpo = Json::object();
    if (!AMotivo.trimmed().isEmpty())
        corpo["motivo"] = json::Str(AMotivo.trimmed());
    if (!ACodigoMotivo.trimmed().isEmpty())
        corpo["motivo_codigo"] = json::Str(ACodigoMotivo.trimmed());
    // Stays empty when the reply names no status, and the success is then taken as final.
    // "Cancelled" in any case is final too, while something like "requested" sets Solicitado.
    QString status;
    TResultadoIntegracao r =
        acao("cancelar", AIdExterno, QStringLiteral("Pedido cancelado no Zapeta."), json::EscreverTexto(corpo), &status);
    // Any other status: the channel still has to accept the cancellation.
    if (r.Sucesso && !status.trimmed().isEmpty() &&
        status.trimmed().compare(QLatin1String("cancelled"), Qt::CaseInsensitive) != 0)
        r.Solicitado = true;
    return r;
}

// The order's current state is not checked here or in the other status actions, so a refusal of a
// call made out of turn comes from the platform and returns as a Falha.
TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::MarcarPronto(const QString& AIdExterno) {
    return acao("pronto", AIdExterno, QStringLiteral("Pedido marcado como pronto no Zapeta."), QStringLiteral("{}"));
}

TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::DespacharPedido(const QString& AIdExterno) {
    return acao("despachar", AIdExterno, QStringLiteral("Pedido despachado no Zapeta."), QStringLiteral("{}"));
}

TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::FinalizarPedido(const QString& AIdExterno) {
    return acao("finalizar", AIdExterno, QStringLiteral("Pedido finalizado no Zapeta."), QStringLiteral("{}"));
}

// Ok with an empty list means no reason code has to be chosen, Ok with entries means one of them
// is required, and Falha means the order cannot be cancelled or the reasons could not be obtained.
TResultadoIntegracao TIntegracaoV2ZapetaPedidosAdapter::ListarMotivosCancelamento(const QString& AIdExterno,
                                                                                  QStringList& AMotivos) {
    AMotivos.clear();
    if (AIdExterno.trimmed().isEmpty())
        return TResultadoIntegracao::Falha(SemId);
    TRetorno ret;
    try {
        ret = criar(Base + QLatin1Char('/') + SegmentoCaminho(AIdExterno.trimmed()) +
                    QStringLiteral("/motivos-cancelamento"))
                  ->Get();
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(mascarar(erros::RegistrarErroOperador(
            e, QStringLiteral("TIntegracaoV2ZapetaPedidosAdapter.ListarMotivosCancelamento"))));
    }
    // Must precede the general failure check: a 404 is read as having no reasons to offer, which
    // does not block the cancellation.
    if (ret.StatusCode == 404)
        return TResultadoIntegracao::Ok(QString());
    if (!RespostaSucesso(&ret)) {
        // A 503 or an empty body has nothing useful to show, so the operator gets a sentence
        // asking to try again.
        if (ret.StatusCode != 503 && !ret.Mensagem.trimmed().isEmpty())
            return TResultadoIntegracao::Falha(mascarar(TextoFalhaHttp(ret)));
        return TResultadoIntegracao::Falha(
            QStringLiteral("O canal não devolveu os motivos de cancelamento agora. Tente de novo em instantes."));
    }
    const auto j = json::Ler(ret.Mensagem);
    const Json* dados = j && j->is_object() ? json::Objeto(*j, "dados") : nullptr;
    if (!dados)
        return TResultadoIntegracao::Ok(QString());
    // the platform's words are not the operator's: our sentence for each answer
    const auto mensagemOu = [&](const QString& padrao) { return padrao; };
    // Compared as text so that only an explicit "false" refuses; an absent member goes on to the
    // next check.
    if (json::Texto(*dados, "pode_cancelar").compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return TResultadoIntegracao::Falha(
            mensagemOu(QStringLiteral("O canal não aceita mais o cancelamento deste pedido.")));
    if (!json::Booleano(*dados, "exige_motivo_do_canal"))
        return TResultadoIntegracao::Ok(QString());
    // Each entry is the code, "=" and the description, as in "12=Loja fechada". Reasons without a
    // code are dropped, since there would be nothing to tell them apart by.
    if (const Json* motivos = json::Lista(*dados, "motivos"))
        for (const Json& m : *motivos)
            if (m.is_object() && !json::Texto(m, "codigo").trimmed().isEmpty())
                AMotivos << json::Texto(m, "codigo").trimmed() + QLatin1Char('=') + json::Texto(m, "descricao");
    if (!AMotivos.isEmpty())
        return TResultadoIntegracao::Ok(QString());
    // A reason is required but none had a code, so an Ok with an empty list would wrongly tell the
    // caller that no reason is needed.
    return TResultadoIntegracao::Falha(
        mensagemOu(QStringLiteral("O canal não devolveu motivos de cancelamento para este pedido.")));
}

} // namespace mesalto::integracao
