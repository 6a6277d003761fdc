/*
 * Takes an order row of `anotaaipedido` from acceptance to its end on the AnotaAI platform and in
 * the local deliveries. One sender, Enviar, posts each order action. Apart from the local-only
 * finish, `_check` moves on only after the platform has agreed. An import accepts, downloads,
 * checks the links and the total, and only then opens the transaction that writes the delivery.
 * What goes wrong in the steps before that transaction is kept in `erroimportacao`, which each new
 * attempt clears first, so an import can be repeated.
 */
#include "integracao_legado/integracao_anotaai.h"

#include "domain/controllers/catalogo.h"
#include "domain/controllers/cliente.h"
#include "domain/controllers/config_chave.h"
#include "domain/controllers/financeiro_controllers.h"
#include "domain/controllers/itens.h"
#include "domain/venda/caixa.h"
#include "domain/venda/estruturado.h"
#include "entrega/controller_entrega.h"
#include "integracao/json_integracao.h"
#include "integracao/loja.h"
#include "integracao/request.h"
#include "integracao/conferencia_total.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/obter_campo.h"

namespace mesalto::integracao {

namespace {

const domain::TConfigString ChaveUrl{{QStringLiteral("anotaai"), QStringLiteral("url"), QString()}};
const QString Crlf = QStringLiteral("\r\n");

// Text that is not a whole number gives 0, which stands for "no code" to the callers: " 42 " gives
// 42, while "4a" and a blank text give 0.
int Inteiro(const QString& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Trimmed on reading because the writer below stores the address as it was typed. Both request
// builders call this anew for each request.
QString UrlBaseAnotaAIV1(bd::Conexao& c) { return ChaveUrl.Ler(c).trimmed(); }
void GravarUrlBaseAnotaAIV1(bd::Conexao& c, const QString& url) { ChaveUrl.Gravar(c, url); }

// An id can have several rows: the one with the lowest key is returned, while the update methods
// below write to all rows of the id. Texts and numbers are coalesced in the SQL, so a null column
// comes back as an empty text or 0.
TAnotaAiPedido TController_AnotaAiPedido::BuscarPorId(const QString& Id) {
    const auto r = m_c.executar(
        QStringLiteral("select codanotaaipedido, id, coalesce(_check, ''), coalesce(pedido, ''), "
                       "coalesce(erroimportacao, ''), coalesce(cliente, ''), coalesce(tipo, ''), "
                       "coalesce(numeropedido, 0), coalesce(codentrega, 0), coalesce(valortotal, 0), dataaceito, "
                       "coalesce(telefone, ''), coalesce(descricaopagamento, ''), coalesce(endereco, ''), "
                       "\"preparationStartDateTime\" "
                       "from anotaaipedido where id = :id order by codanotaaipedido limit 1"),
        {{"id", Id}});
    TAnotaAiPedido p;
    if (r.linhas() == 0)
        return p;
    p.CodAnotaAiPedido = r.valor(0, 0).toInt();
    p.Id = r.valor(0, 1).toString();
    p.Check = r.valor(0, 2).toString();
    p.Pedido = r.valor(0, 3).toString();
    p.ErroImportacao = r.valor(0, 4).toString();
    p.Cliente = r.valor(0, 5).toString();
    p.Tipo = r.valor(0, 6).toString();
    p.NumeroPedido = r.valor(0, 7).toInt();
    p.CodEntrega = r.valor(0, 8).toInt();
    p.ValorTotal = r.valor(0, 9).toDouble();
    // The two dates are not coalesced in the query. A null one is skipped and leaves an invalid
    // QDateTime, which is how a reader tells that it was never set.
    if (!r.ehNulo(0, 10))
        p.DataAceito = r.valor(0, 10).toDateTime();
    p.Telefone = r.valor(0, 11).toString();
    p.DescricaoPagamento = r.valor(0, 12).toString();
    p.Endereco = r.valor(0, 13).toString();
    if (!r.ehNulo(0, 14))
        p.PreparationStartDateTime = r.valor(0, 14).toDateTime();
    return p;
}

// Rows that are ready, finished or cancelled do not count, so the result can go down as well as up
// when the newest order moves on.
int TController_AnotaAiPedido::UltimoCodigo() {
    const auto r = m_c.executar(QStringLiteral("select codanotaaipedido from anotaaipedido where _check in ('0', '1') "
                                               "order by codanotaaipedido desc limit 1"));
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// The values as this code uses them: "0" waits for acceptance, "1" accepted, "2" ready, "3"
// finished, "4" cancelled. The column is compared as text.
void TController_AnotaAiPedido::AtualizarCheck(const QString& Id, const QString& Check) {
    m_c.executar(QStringLiteral("update anotaaipedido set _check = :v where id = :id"), {{"v", Check}, {"id", Id}});
}

void TController_AnotaAiPedido::AtualizarErroImportacao(const QString& Id, const QString& Texto) {
    m_c.executar(QStringLiteral("update anotaaipedido set erroimportacao = :v where id = :id"),
                 {{"v", Texto}, {"id", Id}});
}

void TController_AnotaAiPedido::AtualizarPedido(const QString& Id, const QString& Texto) {
    m_c.executar(QStringLiteral("update anotaaipedido set pedido = :v where id = :id"), {{"v", Texto}, {"id", Id}});
}

// `dataaceito` receives the moment of the import, not that of the platform's acceptance. The code
// written here is what GerarEntregaAnotaAI looks for under its lock, so it must be written in the
// same transaction as the delivery.
void TController_AnotaAiPedido::GravarEntregaImportada(const QString& Id, int CodEntrega) {
    m_c.executar(QStringLiteral("update anotaaipedido set dataaceito = :d, codentrega = :e where id = :id"),
                 {{"d", Relogio::agora()}, {"e", CodEntrega}, {"id", Id}});
}

// The token is read once, here: an object that outlives a change of the setting goes on sending
// the old one. The question for the reason is a replaceable function, so a caller can cancel
// without this dialog.
TIntegracaoAnotaAI::TIntegracaoAnotaAI(bd::Conexao& c) : m_c(c), m_pedidos(c) {
    Token = domain::ChavesConfig::AnotaAiToken.Ler(c);
    PedirJustificativa = [](QString& j) {
        return shell::ObterCampo(QStringLiteral("Por que você deseja cancelar?"),
                                 QStringLiteral("Seu cliente irá receber esta mensagem."), j, 0, 0,
                                 shell::TCOperacaoCampo::tcString);
    };
}

// True needs both a 200 status and a success mark in the answer. A blank id sends nothing and
// returns false with Erro empty. Standard exceptions stop here and become text in Erro, so callers
// have only the bool to test.
bool TIntegracaoAnotaAI::Enviar(const QString& recurso, const QString& Id, const QString& corpo, QString& Erro) {
    Erro.clear();
    if (Id.trimmed().isEmpty())
        return false;
    try {
        auto r = CriarRequestUrl(UrlBaseAnotaAIV1(m_c), recurso + SegmentoCaminho(Id.trimmed()), TempoLimiteIntegracaoMs());
        r->GetRequestBase().SetAccept("application/json");
        r->GetRequestBase().AddHeader(QStringLiteral("Authorization"), Token);
        // Accept, ready and finalize pass no text and are posted without a body; only the
        // cancellation has one.
        if (!corpo.isEmpty())
            r->AddBody(corpo);
        const TRetorno ret = r->Post();
        if (ret.StatusCode != 200) {
            // The answer's text ends up in `erroimportacao`, so the token is masked out of it
            // first.
            Erro = MascararSegredos(ret.Mensagem, QStringList{Token});
            return false;
        }
        // A refusal inside a 200 answer is a refusal.
        const TAnotaAI_Resposta resp(ret.Mensagem);
        if (!resp.Success) {
            // A refusal without a message gets a fixed text: stored empty in `erroimportacao`, it
            // would look the same as no error at all.
            Erro = resp.Message.trimmed().isEmpty() ? QStringLiteral("AnotaAI recusou a operação.")
                                                    : MascararSegredos(resp.Message, QStringList{Token});
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Erro = MascararSegredos(erros::RegistrarErroOperador(e, QStringLiteral("TIntegracaoAnotaAI.Enviar")),
                                QStringList{Token});
        return false;
    }
}

bool TIntegracaoAnotaAI::EnviarAceiteAnotaAI(const QString& Id, QString& Erro) {
    return Enviar(QStringLiteral("/order/accept/"), Id, {}, Erro);
}
// The body goes through the JSON writer, so quotes and line breaks typed by the operator are
// escaped instead of breaking the text.
bool TIntegracaoAnotaAI::EnviarCancelamentoAnotaAI(const QString& Id, const QString& Justificativa, QString& Erro) {
    Json corpo = Json::object();
    corpo["justification"] = json::Str(Justificativa.trimmed());
    return Enviar(QStringLiteral("/order/cancel/"), Id, json::EscreverTexto(corpo), Erro);
}
bool TIntegracaoAnotaAI::EnviarProntoAnotaAI(const QString& Id, QString& Erro) {
    return Enviar(QStringLiteral("/order/ready/"), Id, {}, Erro);
}
bool TIntegracaoAnotaAI::EnviarFinalizacaoAnotaAI(const QString& Id, QString& Erro) {
    return Enviar(QStringLiteral("/order/finalize/"), Id, {}, Erro);
}

// A blank id, a status other than 200 and an exception all give the same empty text, without a log
// entry here. The caller can only report that the download failed.
QString TIntegracaoAnotaAI::ConsultarPedidoAnotaAI(const QString& Id) {
    if (Id.trimmed().isEmpty())
        return {};
    try {
        auto r = CriarRequestUrl(UrlBaseAnotaAIV1(m_c), QStringLiteral("/ping/get/") + SegmentoCaminho(Id.trimmed()),
                                 TempoLimiteIntegracaoMs());
        r->GetRequestBase().SetAccept("application/json");
        r->GetRequestBase().AddHeader(QStringLiteral("Authorization"), Token);
        const TRetorno ret = r->Get();
        if (ret.StatusCode != 200)
            return {};
        return TAnotaAI_Resposta(ret.Mensagem).Info;
    } catch (const std::exception&) {
        return {};
    }
}

// The test before storing asks only for a JSON object. Whether its fields make an order is found
// out later, when the import reads it with LerJson.
QString TIntegracaoAnotaAI::BaixarPedidoAnotaAI(const QString& Id) {
    const QString texto = ConsultarPedidoAnotaAI(Id);
    const auto j = json::Ler(texto);
    if (!j || !j->is_object())
        return {};
    m_pedidos.AtualizarPedido(Id, texto);
    return texto;
}

// Tries the names from the most exact to the loosest: fixed names, then a name containing
// "online", then debit and card, and last the payment's own external code. Aviso is filled even
// when a form is found; the caller decides by the returned code whether to show it.
int TIntegracaoAnotaAI::FormaPagamento(const TAnotaAI_Payments& p, QString* Aviso, bool* PorCodigo) {
    if (PorCodigo)
        *PorCodigo = false;
    const QString nome = p.Name;
    const QString alto = nome.toUpper();
    const QString base = QStringLiteral("Forma de Pagamento não Vinculada: ");
    auto aviso = [&](const QString& t) {
        if (Aviso)
            *Aviso = base + t;
    };
    // A column name cannot be a bound parameter, so it is pasted into the SQL. Only literals
    // written in this method may be passed. A null value or a missing row gives 0, which means not
    // linked.
    auto cfg2 = [&](const char* coluna) {
        const auto r = m_c.executar(QStringLiteral("select coalesce(%1, 0) from configuracao2 limit 1")
                                        .arg(QLatin1String(coluna)));
        return r.linhas() ? r.valor(0, 0).toInt() : 0;
    };
    using namespace domain::ChavesConfig;
    // The comma first fills the warning and then returns the code read from the settings; the
    // order matters only in that the code must come last.
    if (nome == QLatin1String("money"))
        return aviso(QStringLiteral("Dinheiro")), AnotaAiPagamentoDinheiro.Ler(m_c);
    if (nome == QLatin1String("pix") || nome == QLatin1String("pix-ifood"))
        return aviso(QStringLiteral("PIX")), AnotaAiPagamentoPix.Ler(m_c);
    if (QStringList{QStringLiteral("tuna_nupay_credit"), QStringLiteral("tuna_nupay_debit"),
                    QStringLiteral("tuna_wallet_credit"), QStringLiteral("tuna_wallet_debit")}
            .contains(nome))
        return aviso(QStringLiteral("AnotaAi Online")), AnotaAiPagamentoOnline.Ler(m_c);
    // Looks for the word anywhere and in any case, so it has to come after the exact names:
    // "Credit_Online" ends here and takes the form in `integracao_online`.
    if (alto.contains(QLatin1String("ONLINE")))
        return aviso(QStringLiteral("Pagamento Online")), cfg2("integracao_online");
    if (nome == QLatin1String("debit"))
        return aviso(QStringLiteral("Cartao Débito")), cfg2("integracao_debito");
    // The kind of card is read from the label of the selected card: "Cartão de Débito" takes the
    // debit form. A label with neither word, such as "Visa", takes the credit form, with "card" in
    // the warning.
    if (nome == QLatin1String("card")) {
        const QString cartao = p.CardSelected.toUpper();
        if (cartao.contains(QStringLiteral("DÉBITO")))
            return aviso(QStringLiteral("Cartao Débito")), cfg2("integracao_debito");
        if (cartao.contains(QStringLiteral("CRÉDITO")))
            return aviso(QStringLiteral("Cartao Cédito")), cfg2("integracao_credito");
        return aviso(QStringLiteral("card")), cfg2("integracao_credito");
    }
    // A name not known above is linked through its external code: "12" gives form 12. PorCodigo
    // tells the caller that nothing has yet shown that this form exists.
    aviso(nome);
    if (PorCodigo)
        *PorCodigo = true;
    return Inteiro(p.ExternalId);
}

// Goes through the whole order before answering, so the operator sees all the missing links of
// items, complements and payments at once. It writes nothing. The import relies on it:
// GerarEntregaAnotaAI turns the same external codes into numbers without testing them again.
bool TIntegracaoAnotaAI::ValidarVinculosAnotaAI(const TAnotaAI_Order& Order, QString& Avisos) {
    domain::TController_Produto produtos(m_c);
    QString linhas;
    for (const auto& it : Order.Items) {
        if (!produtos.Existe(it->ExternalId))
            linhas += QStringLiteral("Produto não Vinculado: ") + it->Name + Crlf;
        for (const auto& s : it->SubItems)
            if (!produtos.Existe(s->ExternalId))
                linhas += QStringLiteral("Produto não Vinculado: ") + s->Name + Crlf;
    }
    domain::TController_FormaPagamento formas(m_c);
    for (const auto& p : Order.Payments) {
        QString aviso;
        bool porCodigo = false;
        const int cod = FormaPagamento(*p, &aviso, &porCodigo);
        // A form from the settings only has to be above zero, but one taken from the payment's own
        // code must exist. With external code "12" and no form 12 registered, cod is 12 and the
        // payment is still reported.
        if (porCodigo ? !formas.Existe(p->ExternalId) : cod <= 0)
            linhas += aviso + Crlf;
    }
    if (linhas.isEmpty()) {
        Avisos.clear();
        return true;
    }
    Avisos = QStringLiteral("Verifique as Advertências Abaixo Para Relizar a Importação do Pedido\r\n\r\n") + linhas;
    return false;
}

// Expects an order that passed the link and total checks. Customer, delivery, items, payments and
// the link to the row are written in one transaction, so an exception on the way leaves none of
// them.
int TIntegracaoAnotaAI::GerarEntregaAnotaAI(const TAnotaAI_Order& Order, const QString& Id) {
    bd::Transacao t(m_c);
    // Every row of the id locked, its delivery re-checked: one delivery per order.
    const auto trava = m_c.executar(QStringLiteral("select coalesce(max(codentrega), 0) from "
                                                   "(select codentrega from anotaaipedido where id = :id for update) r"),
                                    {{"id", Id}});
    // The lock sits in the inner select because PostgreSQL refuses FOR UPDATE next to an
    // aggregate. The max gives one row even when the id has none, so reading (0, 0) is valid. A
    // second workstation waits in that select until the first commits, then finds its delivery
    // code and leaves with 0.
    if (trava.valor(0, 0).toInt() > 0)
        return 0;
    const int codCliente = domain::TController_Cliente(m_c).InserirSeNaoExiste(Order.GetClienteLocalizar());
    // Only "DELIVERY" becomes a delivery to an address; any other type is handled at the counter.
    const QString tipo = Order.Type == QLatin1String("DELIVERY") ? QStringLiteral("ENTREGA") : QStringLiteral("BALCAO");
    entrega::TController_Entrega ctl(m_c);
    auto e = ctl.Nova(codCliente, tipo);
    if (!e)
        throw ErroIntegracao(QStringLiteral("Integração: tipo de pedido não suportado (%1).").arg(tipo));
    // every amount to cents, as the total check read them
    const auto centavos = [](double v) { return CentavosDoPedido(v).paraDouble(); };
    Currency desconto;
    for (const auto& d : Order.Discounts)
        desconto += CentavosDoPedido(d->Amount);
    const Currency total = CentavosDoPedido(Order.Total), taxa = CentavosDoPedido(Order.DeliveryFee);
    e->Status = QStringLiteral("Aberta");
    e->DescontoEntrega = desconto.paraDouble();
    e->Taxaentrega = taxa.paraDouble();
    e->Taxatotalgeral = total.paraDouble();
    // The value of the products is worked back from the total: 50.00 with a discount of 5.00 and a
    // fee of 8.00 gives 50.00 + 5.00 - 8.00 = 47.00. The total check has already shown that the
    // items make this amount.
    e->Totalprodutos = (total + desconto - taxa).paraDouble();
    QString obs;
    if (!Order.Observation.trimmed().isEmpty())
        obs += Order.Observation.trimmed() + Crlf;
    obs += QStringLiteral("Nº Pedido Anota AI: ") + QString::number(Order.ShortReference) + Crlf;
    e->Observacoes = obs;
    ctl.Salvar(*e, false);
    // The key is taken after the save, as the items and payments below are tied to it.
    const int cod = e->Codentrega;

    // Read once, so the items and payments of an import carry the same moment.
    const QDateTime agora = Relogio::agora();
    domain::venda::TController_InsercaoItens insercao(m_c);
    for (const auto& it : Order.Items) {
        domain::TProdutoEntrega item;
        item.Codentrega = cod;
        item.Codproduto = Inteiro(it->ExternalId);
        // A quantity of zero or less counts as one, its total as the unit value.
        item.Quantidade = it->Quantity > 0 ? it->Quantity : 1;
        item.Valortotal = centavos(it->Total);
        // The unit value comes from the total, not from the platform's price: 20.00 for 2 gives
        // 10.00, and 7.50 with quantity 0 is stored as 1 at 7.50. Complements are not in this
        // total; they keep their own.
        item.Valorunitario = ArredondarABNT(item.Valortotal / item.Quantidade);
        item.Observacoes = it->Observation;
        item.Cancelado = false;
        item.DataHoraInsercao = agora;
        for (const auto& s : it->SubItems) {
            auto a = std::make_unique<domain::TAcrescimo>();
            a->Descricao = s->Name;
            a->Codproduto = Inteiro(s->ExternalId);
            a->Quantidade = s->Quantity;
            a->Total = centavos(s->Total);
            a->Preco = centavos(s->Price);
            item.Acrescimos.push_back(std::move(a));
        }
        insercao.InserirEntrega(item, 0, false);
    }
    // Runs with the transaction still open, between items and payments: an exception thrown by the
    // hook must leave no trace of the delivery.
    if (Passo)
        Passo(QStringLiteral("itens"));

    domain::venda::TController_PagamentoParcial pagamentos(m_c);
    domain::TController_FormaPagamento formas(m_c);
    double troco = 0;
    for (const auto& p : Order.Payments) {
        domain::TPagamentoParcial pg;
        pg.Codentrega = cod;
        const double valor = centavos(json::NumeroDeTexto(p->Value));
        pg.Valorpago = valor;
        // With change, the amount paid is what the customer hands over: a value of 42.50 with
        // change for 50.00 stores 50.00 paid and 7.50 of change. Otherwise the value itself is
        // stored.
        if (p->ChangeFor > 0) {
            pg.Valorpago = centavos(p->ChangeFor);
            pg.Troco = (CentavosDoPedido(p->ChangeFor) - CentavosDoPedido(valor)).paraDouble();
        }
        pg.Codformapagamento = FormaPagamento(*p);
        pg.Descformapgto = formas.Descricao(pg.Codformapagamento);
        pg.Horapagamento = agora.time();
        pg.Datahorainsercao = agora;
        pg.Cancelado = false;
        pagamentos.Salvar(pg);
        troco += pg.Troco;
    }
    // The delivery was saved before its payments were known, so the sum of their change is written
    // to it afterwards.
    ctl.AtualizarTroco(cod, ArredondarABNT(troco));
    domain::TController_ProdutoEntrega(m_c).LiberarImpressao(cod);
    // Linked just before the commit: delivery and link become visible to other connections
    // together, and the lock on the rows ends with them.
    m_pedidos.GravarEntregaImportada(Id, cod);
    t.confirmar();
    return cod;
}

// Each step that fails writes its reason to the row and ends the import. The steps can be run
// again from the start, because what was already done, the acceptance or the delivery, is
// recognised from the row and skipped.
void TIntegracaoAnotaAI::ImportarPedidoAnotaAI(const QString& Id) {
    m_pedidos.AtualizarErroImportacao(Id, QString());
    const TAnotaAiPedido row = m_pedidos.BuscarPorId(Id);
    if (row.Check == QLatin1String("0")) {
        QString erro;
        if (!EnviarAceiteAnotaAI(Id, erro)) {
            m_pedidos.AtualizarErroImportacao(Id, erro);
            return;
        }
        // Recorded at once, before the download: if a later step fails, the next attempt finds "1"
        // and does not accept the order a second time.
        m_pedidos.AtualizarCheck(Id, QStringLiteral("1"));
    }
    // Tested after the acceptance, so a row that already has a delivery but still stands at "0" is
    // accepted before the import stops.
    if (row.CodEntrega > 0)
        return;
    // Downloads afresh on each attempt instead of using the text stored in the row, so a retry
    // works on the order as the platform has it now.
    const QString texto = BaixarPedidoAnotaAI(Id);
    if (texto.isEmpty()) {
        m_pedidos.AtualizarErroImportacao(Id, QStringLiteral("Não foi possível baixar o pedido do AnotaAI. "
                                                             "Tente importar de novo."));
        return;
    }
    TAnotaAI_Order order;
    try {
        order.LerJson(texto);
    } catch (const std::exception& e) {
        m_pedidos.AtualizarErroImportacao(
            Id, QStringLiteral("Pedido do AnotaAI ilegível: ") +
                    erros::RegistrarErroOperador(e, QStringLiteral("TIntegracaoAnotaAI.Importar")));
        return;
    }
    QString avisos;
    if (!ValidarVinculosAnotaAI(order, avisos)) {
        m_pedidos.AtualizarErroImportacao(Id, avisos);
        return;
    }
    if (!ConferirTotalPedidoAnotaAI(order, avisos)) {
        m_pedidos.AtualizarErroImportacao(Id, avisos);
        return;
    }
    // A result of 0 needs no message: another workstation made the delivery between the read above
    // and the lock.
    GerarEntregaAnotaAI(order, Id);
}

// The items and their complements (each with its own total, as the delivery
// stores them), with the delivery fee less the discounts, make the total.
bool ConferirTotalPedidoAnotaAI(const TAnotaAI_Order& Order, QString& Mensagem) {
    // Each amount is turned into cents before it is added, so binary fractions cannot pile up.
    // Example: an item of 40.00, its complement of 5.00, a fee of 8.00 and a discount of 3.00 must
    // make a total of 50.00.
    TPartesTotalPedido p;
    for (const auto& it : Order.Items) {
        p.Itens += CentavosDoPedido(it->Total);
        for (const auto& s : it->SubItems)
            p.Itens += CentavosDoPedido(s->Total);
    }
    p.Taxa = CentavosDoPedido(Order.DeliveryFee);
    for (const auto& d : Order.Discounts)
        p.Desconto += CentavosDoPedido(d->Amount);
    p.Total = CentavosDoPedido(Order.Total);
    return ConferirTotalPedido(QStringLiteral("Anota AI"), p, Mensagem);
}

// The reason is asked for before anything is written, so giving up or leaving it blank keeps the
// row and its last error as they were. An order without a delivery can be cancelled too.
void TIntegracaoAnotaAI::CancelarPedidoAnotaAI(const QString& Id) {
    QString motivo;
    if (!PedirJustificativa(motivo))
        return;
    motivo = motivo.trimmed();
    if (motivo.isEmpty()) {
        shell::ExibirMensagem(QStringLiteral("Justificativa Inválida"));
        return;
    }
    m_pedidos.AtualizarErroImportacao(Id, QString());
    const TAnotaAiPedido row = m_pedidos.BuscarPorId(Id);
    QString erro;
    if (!EnviarCancelamentoAnotaAI(Id, motivo, erro)) {
        m_pedidos.AtualizarErroImportacao(Id, erro);
        return;
    }
    // Local changes come only after the platform has agreed; a refusal leaves `_check` and the
    // delivery untouched. The false tells the callback not to ask again, as the operator has
    // already given a reason.
    m_pedidos.AtualizarCheck(Id, QStringLiteral("4"));
    if (row.CodEntrega > 0 && funCancelaEntrega)
        funCancelaEntrega(row.CodEntrega, false);
}

// Needs an imported order: without a delivery it returns silently, having only cleared the old
// error text. The local delivery itself is not changed here, only the row.
void TIntegracaoAnotaAI::MarcarProntoPedidoAnotaAI(const QString& Id) {
    m_pedidos.AtualizarErroImportacao(Id, QString());
    const TAnotaAiPedido row = m_pedidos.BuscarPorId(Id);
    if (row.CodEntrega <= 0)
        return;
    QString erro;
    if (!EnviarProntoAnotaAI(Id, erro)) {
        m_pedidos.AtualizarErroImportacao(Id, erro);
        return;
    }
    m_pedidos.AtualizarCheck(Id, QStringLiteral("2"));
}

// Same conditions as marking ready, but after the platform's yes the local delivery is closed as
// well, through the callback and without a second question.
void TIntegracaoAnotaAI::FinalizarPedidoAnotaAI(const QString& Id) {
    m_pedidos.AtualizarErroImportacao(Id, QString());
    const TAnotaAiPedido row = m_pedidos.BuscarPorId(Id);
    if (row.CodEntrega <= 0)
        return;
    QString erro;
    if (!EnviarFinalizacaoAnotaAI(Id, erro)) {
        m_pedidos.AtualizarErroImportacao(Id, erro);
        return;
    }
    m_pedidos.AtualizarCheck(Id, QStringLiteral("3"));
    if (funFinalizaEntrega)
        funFinalizaEntrega(row.CodEntrega, false);
}

// Sends nothing to the platform. Number and delivery code come from the caller and the row is not
// read again, so they must belong to this id. The row goes to "3" even when there is no delivery
// to close.
void TIntegracaoAnotaAI::FinalizarPedidoAnotaAISomenteLocal(const QString& Id, int NumeroPedido, int CodEntrega) {
    if (Id.trimmed().isEmpty())
        return;
    if (!shell::ExibirMensagem(QStringLiteral("Deseja Alterar o Pedido %1 Para Finalizado?\r\n O Status do Pedido não "
                                              "será alterado no Anota AI, apenas finalizado no Vianor")
                                   .arg(NumeroPedido),
                               shell::TTipoAlerta::TASimNao))
        return;
    m_pedidos.AtualizarCheck(Id, QStringLiteral("3"));
    if (CodEntrega > 0 && funFinalizaEntrega)
        funFinalizaEntrega(CodEntrega, false);
}

} // namespace mesalto::integracao
