/*
 * Polls AnotaAI for orders, converts each one into the program's common order model and sends
 * status commands back. ConsultarPedidos walks the list page by page, fetches the full text of
 * each listed order through detalhe and summarises it with ParsePedido. Accept, cancel, ready and
 * finalize all go through comando, which requires both an accepted HTTP status and a positive
 * envelope. Requests come from criar, which adds the store's token.
 */
#include "integracao/anotaai_pedidos.h"
#include "integracao/falha_plataforma.h"

#include "domain/controllers/integracao_delivery.h"
#include "integracao/anotaai_modelo.h"
#include "integracao/ifood_auth.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "integracao/vinculos.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::integracao {

// Needs a non-null m_loja, which it dereferences for the token; ConsultarPedidos tests the pointer
// before calling. With neither ApiKey nor AccessToken filled in, it throws before anything is
// sent.
std::shared_ptr<iqvRequest> TIntegracaoV2AnotaAIPedidosAdapter::criar(const QString& caminho) {
    auto req = CriarRequestLoja(m_loja, caminho, TempoLimiteIntegracaoMs());
    QString token = m_loja->ApiKey.trimmed();
    if (token.isEmpty())
        token = m_loja->AccessToken.trimmed();
    if (token.isEmpty())
        throw ErroIntegracao(QStringLiteral("Token AnotaAI nao configurado."));
    req->GetRequestBase().AddHeader(QStringLiteral("Authorization"), token);
    return req;
}

QString TIntegracaoV2AnotaAIPedidosAdapter::mascarar(const QString& texto) const {
    return MascararSegredos(texto, m_loja);
}

// Posts one command for one order. A refusal comes back as Falha, but exceptions from criar are
// not caught here and reach the caller of AceitarPedido and the other commands.
TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::comando(const QString& caminho, const QString& id,
                                                                 const QString& corpo) {
    auto req = criar(caminho + SegmentoCaminho(id));
    if (!corpo.trimmed().isEmpty())
        req->AddBody(corpo);
    const TRetorno ret = req->Post();
    if (!RespostaSucesso(&ret))
        return TResultadoIntegracao::Falha(mascarar(TextoFalhaHttp(ret)));
    // An answer that is not a JSON object leaves Success false, so it counts as a refusal even
    // with an accepted HTTP status.
    const TAnotaAI_Resposta env(ret.Mensagem);
    if (env.Success)
        return TResultadoIntegracao::Ok(mascarar(env.Message));
    // The envelope's message is preferred; when it is blank, the whole answer is used so that the
    // operator still gets some reason.
    const QString msg = TextoRecusaPlataforma(env.Message.trimmed().isEmpty() ? ret.Mensagem : env.Message);
    return TResultadoIntegracao::Falha(mascarar(msg));
}

// Asks for the first page of the order list and judges by the HTTP status alone; the envelope is
// not read. Exceptions derived from std::exception become a Falha, unlike in the commands.
TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::TestarConexao() {
    try {
        auto req = criar(QStringLiteral("/ping/list"));
        req->AddQuery(QStringLiteral("currentpage"), QStringLiteral("1"));
        req->AddQuery(QStringLiteral("inAnalysis"), QStringLiteral("true"));
        req->AddQuery(QStringLiteral("inProduction"), QStringLiteral("true"));
        const TRetorno ret = req->Get();
        if (RespostaSucesso(&ret))
            return TResultadoIntegracao::Ok(QStringLiteral("Conexao AnotaAI OK."));
        return TResultadoIntegracao::Falha(QStringLiteral("Falha AnotaAI: ") + mascarar(TextoFalhaHttp(ret)));
    } catch (const ErroIntegracao& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Falha AnotaAI: ") + mascarar(e.mensagem()));
    } catch (const std::exception& e) {
        return TResultadoIntegracao::Falha(QStringLiteral("Falha AnotaAI: ") +
                                           mascarar(erros::RegistrarErroOperador(
                                               e, QStringLiteral("TIntegracaoV2AnotaAIPedidosAdapter.TestarConexao"))));
    }
}

// Returns the order's JSON taken from the envelope. An empty string stands for a blank id, a
// failed request or an answer without "info", and ConsultarPedidos treats all three as a missing
// detail.
QString TIntegracaoV2AnotaAIPedidosAdapter::detalhe(const QString& id) {
    if (id.trimmed().isEmpty())
        return QString();
    const TRetorno ret = criar(QStringLiteral("/ping/get/") + SegmentoCaminho(id))->Get();
    if (!RespostaSucesso(&ret))
        return QString();
    // Kept as received (no SQL cleaning): what is stored is bound.
    return TAnotaAI_Resposta(ret.Mensagem).Info;
}

// Sends one list request per page and one detail request per listed order. A failed list request
// on any page throws and discards the orders already gathered, whereas a failed detail only skips
// that order.
TListaPollingDelivery TIntegracaoV2AnotaAIPedidosAdapter::ConsultarPedidos() {
    if (!m_loja || !m_c)
        throw ErroIntegracao(QStringLiteral("Loja da integracao nao configurada."));
    TListaPollingDelivery lista;
    QStringList faltando;
    int pagina = 1;
    while (pagina > 0) {
        auto req = criar(QStringLiteral("/ping/list"));
        req->AddQuery(QStringLiteral("currentpage"), QString::number(pagina));
        const TRetorno ret = req->Get();
        if (!RespostaSucesso(&ret))
            throw ErroIntegracao(QStringLiteral("Falha ao consultar pedidos AnotaAI: ") +
                                 mascarar(TextoFalhaHttp(ret)));
        const auto consulta = TAnotaAI_Resposta(ret.Mensagem).GetRetConsultaPedido();
        for (const auto& doc : consulta->Docs) {
            const QString corpo = detalhe(doc->_id);
            if (corpo.isEmpty()) {
                // Set aside rather than returned without a body; the ids are reported together
                // after the last page.
                faltando << doc->_id;
                continue;
            }
            auto p = std::make_unique<TPedidoPollingDelivery>();
            // These values come from the list entry and are set before parsing, so an order whose
            // detail cannot be parsed is still returned, with its id and raw text.
            p->IdExterno = doc->_id;
            p->NumeroPedido = doc->_id;
            p->StatusExterno = doc->Check;
            p->Origem = ipoDelivery;
            p->JsonEvento = doc->ToJSON();
            p->JsonPedido = corpo;
            try {
                const auto pedido = ParsePedido(corpo);
                // The list id stays when the parsed order has none, so IdExterno is not
                // overwritten with a blank.
                if (!pedido->IdExterno.trimmed().isEmpty())
                    p->IdExterno = pedido->IdExterno;
                p->NumeroPedido = pedido->NumeroPedido;
                p->Origem = pedido->Origem;
                p->Canal = pedido->Canal;
                p->Cliente = pedido->Cliente->Nome;
                p->Telefone = pedido->Cliente->Telefone;
                p->ValorTotal = pedido->ValorTotal;
                // The summary shows the first payment only; the full list remains in JsonPedido.
                if (!pedido->Pagamentos.empty())
                    p->Pagamento = pedido->Pagamentos.front()->Descricao;
            } catch (const std::exception& e) {
                // The order stays in the list with the reason attached to its status: a Check of
                // "1" becomes "1 | parse: " followed by the exception text.
                p->StatusExterno = doc->Check + QStringLiteral(" | parse: ") + QString::fromUtf8(e.what());
            }
            lista.push_back(std::move(p));
        }
        // If page 2 is requested but the answer says currentpage 1 of 3, GetNextPage gives 2,
        // which is not greater than 2, and the loop ends.
        const int proxima = consulta->GetNextPage();
        // A page that does not move forward (an answer without "limit" and
        // "currentpage") would ask for the same page forever.
        pagina = proxima > pagina ? proxima : -1;
    }
    // One log entry covers the whole cycle, with the count in the message and the ids separated by
    // spaces. It is written only when paging finishes, so an exception on a later page leaves no
    // entry.
    if (!faltando.isEmpty())
        domain::TController_IntegracaoDeliveryLog(*m_c).Registrar(
            m_loja->CodIntegracaoDeliveryLoja, 0, m_loja->Plataforma, QStringLiteral("POLLING"),
            QStringLiteral("ALERTA"),
            QString::number(faltando.size()) + QStringLiteral(" pedido(s) sem detalhe no /ping/get; ") +
                QStringLiteral("voltam no proximo ciclo."),
            faltando.join(QLatin1Char(' ')));
    return lista;
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::ConfirmarRecebimento(const TPedidoPollingDelivery*) {
    return TResultadoIntegracao::Ok(QStringLiteral("AnotaAI nao exige ACK separado no polling."));
}

// Maps a platform payment name to a display name, ignoring case and outer spaces. The order of the
// tests matters, and an unknown name is returned exactly as received.
QString TIntegracaoV2AnotaAIPedidosAdapter::DescricaoPagamento(const QString& nome, const QString& cartao) {
    const QString n = nome.trimmed().toLower();
    const QString c = cartao.toUpper();
    if (n == QLatin1String("money"))
        return QStringLiteral("Dinheiro");
    if (n == QLatin1String("pix") || n == QLatin1String("pix-ifood"))
        return QStringLiteral("Pix");
    static const QStringList online = {QStringLiteral("tuna_nupay_credit"), QStringLiteral("tuna_nupay_debit"),
                                       QStringLiteral("tuna_wallet_credit"), QStringLiteral("tuna_wallet_debit")};
    // Tested before "debit" and "card", so a name that merely contains "online", such as
    // "card_online", gives Online.
    if (online.contains(n) || n.contains(QLatin1String("online")))
        return QStringLiteral("Online");
    if (n == QLatin1String("debit"))
        return QStringLiteral("Debito");
    // The card text decides here, with or without the accent: "Cartão de débito" gives Debito. Any
    // other text, including a blank one, gives Credito.
    if (n == QLatin1String("card"))
        return c.contains(QLatin1String("DEBITO")) || c.contains(QStringLiteral("DÉBITO")) ? QStringLiteral("Debito")
                                                                                           : QStringLiteral("Credito");
    return nome;
}

// Converts the order text without any request. Text that is not a JSON object gives an order built
// from defaults, while a member that cannot be stored throws out of LerJson; ConsultarPedidos
// catches that for each order.
std::unique_ptr<TPedidoDelivery> TIntegracaoV2AnotaAIPedidosAdapter::ParsePedido(const QString& AJsonPedido) {
    TAnotaAI_Order o;
    o.LerJson(AJsonPedido);
    auto p = std::make_unique<TPedidoDelivery>();
    p->JsonOriginal = AJsonPedido;
    // "_id" is preferred because the list entries carry the same member, which detalhe also uses
    // to fetch the order; "id" serves only when it is blank.
    p->IdExterno = o._id.trimmed().isEmpty() ? o.Id : o._id;
    p->NumeroPedido = QString::number(o.ShortReference);
    const QString tipo = o.Type.trimmed().toUpper();
    // Only LOCAL and TAKE are singled out, after trimming and uppercasing, so " local " gives
    // ipoMesa. A blank or unknown type falls to ipoDelivery.
    p->Origem = tipo == QLatin1String("LOCAL") ? ipoMesa : tipo == QLatin1String("TAKE") ? ipoBalcao : ipoDelivery;
    p->Canal = (QStringLiteral("salesChannel=") + o.SalesChannel.trimmed() + QStringLiteral(" from=") +
                o.From.trimmed())
                   .trimmed();
    p->Status = ipsNovo;
    p->ValorTotal = o.Total;
    p->TaxaEntrega = o.DeliveryFee;
    p->Desconto = o.TotalDesconto();
    p->Observacao = o.Observation;
    // Customer and address values are copied as received, without the phone, document and CEP
    // formatting that GetClienteLocalizar applies.
    p->Cliente->IdExterno = o.Customer->Id;
    p->Cliente->Nome = o.Customer->Name;
    p->Cliente->Telefone = o.Customer->Phone;
    p->Cliente->Documento = o.Customer->TaxPayerIdentificationNumber;
    const auto& e = *o.DeliveryAddress;
    p->Endereco->Logradouro = e.StreetName;
    p->Endereco->Numero = e.StreetNumber;
    p->Endereco->Bairro = e.Neighborhood;
    p->Endereco->Cidade = e.City;
    p->Endereco->UF = e.State;
    p->Endereco->CEP = e.PostalCode;
    p->Endereco->Complemento = e.Complement;
    p->Endereco->Referencia = e.Reference;

    for (const auto& it : o.Items) {
        auto item = std::make_unique<TPedidoDeliveryItem>();
        // InternalId identifies the line when present, otherwise "_id" does.
        item->IdExterno = it->InternalId.trimmed().isEmpty() ? it->_id : it->InternalId.trimmed();
        item->CodigoExterno = it->ExternalId;
        item->CodProduto = CodProdutoDeTexto(it->ExternalId);
        item->Descricao = it->Name;
        item->Quantidade = it->Quantity;
        item->ValorUnitario = it->Price;
        item->ValorTotal = it->Total;
        item->Observacao = it->Observation;
        // Goes one level deep, as the message model does. TAnotaAI_SubItems has no id member, so
        // IdExterno is not set on these entries.
        for (const auto& s : it->SubItems) {
            auto sub = std::make_unique<TPedidoDeliveryItem>();
            sub->CodigoExterno = s->ExternalId;
            sub->CodProduto = CodProdutoDeTexto(s->ExternalId);
            sub->Descricao = s->Name;
            sub->Quantidade = s->Quantity;
            sub->ValorUnitario = s->Price;
            sub->ValorTotal = s->Total;
            item->Itens.push_back(std::move(sub));
        }
        p->Itens.push_back(std::move(item));
    }

    for (const auto& pg : o.Payments) {
        auto pag = std::make_unique<TPedidoDeliveryPagamento>();
        pag->IdExterno = pg->Code;
        pag->CodigoExterno = pg->ExternalId;
        // The description is chosen by Name, while getDescricaoPagamento in the model goes by
        // Code.
        pag->Descricao = DescricaoPagamento(pg->Name, pg->CardSelected);
        pag->Valor = json::NumeroDeTexto(pg->Value);
        pag->PrePago = pg->PrepaId;
        pag->TrocoPara = pg->ChangeFor;
        // Has to follow the assignments above, since it rewrites them: a prepaid "pix" ends as
        // "ONLINE Pix" with both platform codes blank. Valor and TrocoPara are kept.
        if (pag->PrePago) {
            pag->Descricao = QStringLiteral("ONLINE ") + pag->Descricao;
            pag->CodigoExterno.clear();
            pag->IdExterno.clear();
        }
        p->Pagamentos.push_back(std::move(pag));
    }
    return p;
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::AceitarPedido(const QString& AIdExterno) {
    return comando(QStringLiteral("/order/accept/"), AIdExterno, QString());
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::ListarMotivosCancelamento(const QString&,
                                                                                   QStringList& AMotivos) {
    // AnotaAI takes a free-text justification and offers no reason codes.
    AMotivos.clear();
    // Success with an empty list tells the caller that there is nothing to choose from, not that
    // the query failed.
    return TResultadoIntegracao::Ok(QString());
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::CancelarPedido(const QString& AIdExterno,
                                                                        const QString& AMotivo, const QString&) {
    // The reason goes through the JSON writer, which adds the quotes and escapes those inside it;
    // joining AMotivo directly would break the body on a quote or line break. The third argument
    // is not used.
    const QString corpo =
        QStringLiteral("{ \"justification\": ") + json::EscreverTexto(json::Str(AMotivo)) + QStringLiteral(" }");
    return comando(QStringLiteral("/order/cancel/"), AIdExterno, corpo);
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::MarcarPronto(const QString& AIdExterno) {
    return comando(QStringLiteral("/order/ready/"), AIdExterno, QString());
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::DespacharPedido(const QString&) {
    return TResultadoIntegracao::Falha(QStringLiteral("AnotaAI V2 ainda nao implementado."));
}

TResultadoIntegracao TIntegracaoV2AnotaAIPedidosAdapter::FinalizarPedido(const QString& AIdExterno) {
    return comando(QStringLiteral("/order/finalize/"), AIdExterno, QString());
}

// Has to stay in step with DespacharPedido, the one command here that always fails: an action
// reported as supported must have a working method.
bool TIntegracaoV2AnotaAIPedidosAdapter::SuportaAcao(TIntegracaoPedidoAcao AAcao) const {
    return AAcao != ipaDespachar;
}

} // namespace mesalto::integracao
