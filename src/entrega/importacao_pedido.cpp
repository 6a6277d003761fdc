/*
 * Turns an order received from a delivery platform into a delivery of the house, with its
 * customer, items, payments and printing, and tells the platform that the order was accepted. The
 * import checks the order, resolves the customer and then writes the delivery in a single
 * transaction that starts by locking the order's row, so two terminals cannot import it twice.
 * Acceptance comes after that transaction and leaves the delivery standing when it fails: the
 * order's row keeps a pending flag instead. Resends work from that flag, on request or from one
 * background thread per process, which uses its own connection and shares its state under a mutex.
 * Amounts are reduced to cents before they are added or compared.
 */
#include "entrega/importacao_pedido.h"

#include "domain/controllers/caixa_contingencia.h"
#include "domain/controllers/catalogo.h"
#include "domain/controllers/cliente.h"
#include "domain/controllers/integracao_delivery.h"
#include "domain/controllers/itens.h"
#include "domain/entidades/catalogo.h"
#include "domain/entidades/cliente.h"
#include "domain/internos/acesso.h"
#include "domain/venda/estruturado.h"
#include "entrega/controller_entrega.h"
#include "integracao/adapters.h"
#include "integracao/conferencia_total.h"
#include "integracao/falha_plataforma.h"
#include "integracao/vinculos.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/currency.h"
#include "plataforma/nucleo/documentos.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/log.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace mesalto::entrega {

using domain::internos::inserirOuAtualizar;
using domain::internos::primeiro;
using namespace integracao;

namespace {
const QString Agora = QStringLiteral("now");

// Keeps ASCII digits alone, so "(11) 98765-4321" becomes "11987654321" and a text without digits
// becomes empty.
QString somenteDigitos(const QString& t) {
    QString r;
    for (const QChar ch : t)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            r += ch;
    return r;
}

// The statuses in which the platform still waits for an answer. ImportarEAceitarPedido uses them
// to decide whether an order that could not be imported is confirmed all the same.
bool aguardandoAceite(const QString& status) {
    const QString s = status.trimmed().toUpper();
    return s == QLatin1String("NOVO") || s == QLatin1String("COM_ALERTA") || s == QLatin1String("ERRO");
}
} // namespace

// ---- delivery rows of marketplace orders ----

TController_EntregaIntegracao::TController_EntregaIntegracao(bd::Conexao& c) : m_c(c) {}

TController_EntregaIntegracao::~TController_EntregaIntegracao() = default;

// A second call with the bracket still open does nothing, so one writer holds at most one
// transaction.
void TController_EntregaIntegracao::IniciarTransacao() {
    if (!m_transacao)
        m_transacao = std::make_unique<bd::Transacao>(m_c);
}

void TController_EntregaIntegracao::ConfirmarTransacao() {
    if (!m_transacao)
        return;
    // Moved out of the member before confirming: if confirmar throws, the writer no longer holds a
    // bracket, and the transaction object ends with this scope.
    auto t = std::move(m_transacao);
    t->confirmar();
}

void TController_EntregaIntegracao::DesfazerTransacao() {
    if (!m_transacao)
        return;
    auto t = std::move(m_transacao);
    t->desfazer();
}

// False with no bracket open and also when the bracket is nested in a transaction begun elsewhere.
bool TController_EntregaIntegracao::TransacaoIniciadaAqui() const { return m_transacao && !m_transacao->aninhada(); }

// The entity is taken by reference because its code is read back after the write;
// GerarEntregaDoPedido treats zero or less as a failed insert.
int TController_EntregaIntegracao::InserirEntrega(domain::TEntrega& AEntrega) {
    inserirOuAtualizar(m_c, AEntrega);
    return AEntrega.Codentrega;
}

void TController_EntregaIntegracao::InserirPagamento(domain::TPagamentoParcial& APagamento) {
    inserirOuAtualizar(m_c, APagamento);
}

// Changes the status and closing time alone; the stage stays as it was, and a caller that wants it
// moved too calls AtualizarEtapa.
void TController_EntregaIntegracao::FecharEntrega(int ACodEntrega) {
    if (ACodEntrega <= 0)
        return;
    m_c.executar(QStringLiteral("update entrega set status = 'Fechada', datahorafechamento = :a where codentrega = :e"),
                 {{QStringLiteral("a"), Relogio::agora()}, {QStringLiteral("e"), ACodEntrega}});
}

// A blank stage is ignored, so a caller with nothing to say does not erase the current one.
void TController_EntregaIntegracao::AtualizarEtapa(int ACodEntrega, const QString& AEtapa) {
    if (ACodEntrega <= 0 || AEtapa.trimmed().isEmpty())
        return;
    m_c.executar(QStringLiteral("update entrega set etapa = :t, datahoraetapa = :a where codentrega = :e"),
                 {{QStringLiteral("t"), AEtapa}, {QStringLiteral("a"), Relogio::agora()}, {QStringLiteral("e"), ACodEntrega}});
}

// Goes through the delivery's controller, loading the whole entity and saving it, rather than
// through a direct update as the two methods above. Status and stage change together; an unknown
// code changes nothing.
void TController_EntregaIntegracao::CancelarEntrega(int ACodEntrega) {
    if (ACodEntrega <= 0)
        return;
    TController_Entrega ctl(m_c);
    auto e = ctl.Get(ACodEntrega);
    if (!e || e->Codentrega <= 0)
        return;
    e->Status = QStringLiteral("Cancelada");
    e->Etapa = QStringLiteral("CANCELADO");
    e->Datahoraetapa = Relogio::agora();
    ctl.Salvar(*e, false);
}

// ---- marketplace order rows ----

std::unique_ptr<domain::TIntegracaoDeliveryPedido> TController_IntegracaoDeliveryPedido::Get(int Cod) {
    return primeiro<domain::TIntegracaoDeliveryPedido>(m_c, QStringLiteral("where idp.codintegracaodeliverypedido = :k"),
                                                       {{QStringLiteral("k"), Cod}});
}

// The codentrega written here is what marks an order as imported: ImportarPedidoDelivery reads it
// before doing any work and GerarEntregaDoPedido reads it again under the row lock. Call it inside
// the transaction that inserts the delivery.
void TController_IntegracaoDeliveryPedido::MarcarImportado(int Cod, int CodEntrega) {
    m_c.executar(QStringLiteral("update integracaodeliverypedido set codentrega = :e, importado_em = :a, atualizado_em = :a "
                                "where codintegracaodeliverypedido = :k"),
                 {{QStringLiteral("e"), CodEntrega}, {QStringLiteral("a"), Relogio::agora()}, {QStringLiteral("k"), Cod}});
}

// Overwrites both the house's status and the platform's; pass the current value of the one that
// must not change.
void TController_IntegracaoDeliveryPedido::AtualizarStatus(int Cod, const QString& Status, const QString& StatusExterno) {
    m_c.executar(QStringLiteral("update integracaodeliverypedido set status_v2 = :s, status_externo = :x, atualizado_em = :a "
                                "where codintegracaodeliverypedido = :k"),
                 {{QStringLiteral("s"), Status}, {QStringLiteral("x"), StatusExterno},
                  {QStringLiteral("a"), Relogio::agora()}, {QStringLiteral("k"), Cod}});
}

// True puts the order up for another acceptance, false takes it out. ReenviarAceitePendente and
// the automatic resend both read this flag.
void TController_IntegracaoDeliveryPedido::MarcarAceitePendente(int Cod, bool Pendente) {
    m_c.executar(QStringLiteral("update integracaodeliverypedido set aceite_pendente = :p, atualizado_em = :a "
                                "where codintegracaodeliverypedido = :k"),
                 {{QStringLiteral("p"), Pendente}, {QStringLiteral("a"), Relogio::agora()}, {QStringLiteral("k"), Cod}});
}

// ---- customer of an order ----

QString NormalizarTelefoneCliente(const QString& Telefone) {
    const QString d = somenteDigitos(Telefone);
    // Nine digits or fewer is a number without area code, such as 98765-4321, too weak to tell
    // customers apart. The result serves as a search key, so an empty text means "do not search by
    // phone".
    if (d.size() <= 9)
        return {};
    // Service numbers are shared by many people: "0800 123 4567" has eleven digits and passes the
    // length test, but as a key it would join unrelated customers.
    for (const char* p : {"0800", "0300", "0500", "3003", "4003", "4004"})
        if (d.startsWith(QLatin1String(p)))
            return {};
    return d;
}

// A document that is missing, masked or fails validation gives an empty text, which skips the
// search by document and leaves the new customer's field empty.
QString FormatarDocumentoCliente(const QString& Documento) {
    const QString d = somenteDigitos(Documento);
    return !d.isEmpty() && CPFCNPJValido(d) ? FormatarCPFCNPJ(d) : QString();
}

// The marketplace customer links (TController_IntegracaoDeliveryCliente) are this routine.
int ResolverClienteDoPedido(bd::Conexao& c, const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido) {
    static const TPedidoDeliveryCliente semCliente;
    static const TPedidoDeliveryEndereco semEndereco;
    const auto& cli = Pedido.Cliente ? *Pedido.Cliente : semCliente;
    const auto& end = Pedido.Endereco ? *Pedido.Endereco : semEndereco;
    const int loja = Loja.CodIntegracaoDeliveryLoja;
    const QString idExterno = cli.IdExterno.trimmed();
    const QString telefone = NormalizarTelefoneCliente(cli.Telefone);
    const QString documento = FormatarDocumentoCliente(cli.Documento);
    // Zero means "not found yet". The searches go from the surest key to the weakest claim of
    // identity and each runs only while this is zero: the platform's id in this store, phone with
    // name, document, and at last a new record.
    int cod = 0;
    if (!idExterno.isEmpty()) {
        const auto r = c.executar(QStringLiteral("select coalesce(codcliente, 0) from integracaodeliverycliente "
                                                 "where codintegracaodeliveryloja = :l and id_externo = :i "
                                                 "order by codintegracaodeliverycliente limit 1"),
                                  {{QStringLiteral("l"), loja}, {QStringLiteral("i"), cli.IdExterno}});
        // A link whose customer is null, zero or negative counts as no link, and the next searches
        // go on.
        if (r.linhas())
            cod = qMax(0, r.valor(0, 0).toInt());
    }
    // Phone alone is not enough, since a household may share it; the name must be equal too. The
    // store is not part of the condition, so a customer known from another store is recognised,
    // the most recently updated link first.
    if (cod == 0 && !telefone.isEmpty() && !cli.Nome.trimmed().isEmpty()) {
        const auto r = c.executar(QStringLiteral("select coalesce(codcliente, 0) from integracaodeliverycliente "
                                                 "where telefone = :t and nome = :n order by updated_at desc nulls last limit 1"),
                                  {{QStringLiteral("t"), telefone}, {QStringLiteral("n"), cli.Nome}});
        if (r.linhas())
            cod = qMax(0, r.valor(0, 0).toInt());
    }
    domain::TController_Cliente clientes(c);
    // Searches with the same formatted text that a new record receives in Cnpjcpf below.
    if (cod == 0 && !documento.isEmpty()) {
        auto achado = clientes.BuscarPorCnpjCpf(documento);
        if (achado && achado->Codcliente > 0)
            cod = achado->Codcliente;
    }
    if (cod == 0) {
        domain::TCliente novo;
        novo.Razaosocialnome = domain::CabeNaColunaCliente(cli.Nome, QStringLiteral("razaosocialnome"));
        novo.Cnpjcpf = documento;
        // The phone goes in as the platform sent it, not in its normalised form: a short or
        // service number is useless as a key but still worth keeping on the record.
        novo.Telefone = domain::CabeNaColunaCliente(cli.Telefone, QStringLiteral("telefone"));
        novo.Celular = domain::CabeNaColunaCliente(cli.Telefone, QStringLiteral("celular"));
        novo.Logradouro = domain::CabeNaColunaCliente(end.Logradouro, QStringLiteral("logradouro"));
        novo.Numero = end.Numero.left(20);
        novo.Bairro = domain::CabeNaColunaCliente(end.Bairro, QStringLiteral("bairro"));
        novo.Complemento = domain::CabeNaColunaCliente(end.Complemento, QStringLiteral("complemento"));
        novo.Cep = end.CEP.left(9);
        novo.Codcidade = domain::TController_Cidade(c).ObterCodCidade(end.UF, end.Cidade);
        clientes.Salvar(novo);
        cod = novo.Codcliente;
        // The reference point is written by a statement of its own, after Salvar has given the
        // customer a code.
        if (cod > 0 && !end.Referencia.isEmpty())
            c.executar(QStringLiteral("update cliente set pontoreferencia = :r where codcliente = :c"),
                       {{QStringLiteral("r"), domain::CabeNaColunaCliente(end.Referencia, QStringLiteral("pontoreferencia"))}, {QStringLiteral("c"), cod}});
    }
    // Runs for found and newly created customers alike, so the record follows the latest order's
    // address. Without a street, as in a pickup order, the stored address is left alone.
    if (cod > 0 && !end.Logradouro.trimmed().isEmpty()) {
        domain::TCliente e;
        e.Logradouro = domain::CabeNaColunaCliente(end.Logradouro, QStringLiteral("logradouro"));
        e.Numero = end.Numero.left(20);
        e.Bairro = domain::CabeNaColunaCliente(end.Bairro, QStringLiteral("bairro"));
        e.Complemento = domain::CabeNaColunaCliente(end.Complemento, QStringLiteral("complemento"));
        e.Cep = end.CEP.left(9);
        e.Uf = end.UF;
        e.Nomecidade = end.Cidade;
        clientes.AtualizarEndereco(cod, e);
        // Written even when empty, unlike the update for a new record: a reference that belonged
        // to the previous address must not stay beside the new one.
        c.executar(QStringLiteral("update cliente set pontoreferencia = :r where codcliente = :c"),
                   {{QStringLiteral("r"), domain::CabeNaColunaCliente(end.Referencia, QStringLiteral("pontoreferencia"))}, {QStringLiteral("c"), cod}});
    }
    // Renews the link, so the next order with this external id is resolved by the first search. It
    // also repairs a link that had no customer. Orders without an external id leave no link.
    if (cod > 0 && !idExterno.isEmpty()) {
        // One set of parameters serves both the update and the insert. The phone is the normalised
        // one, because the search by phone and name compares with it; the document is kept as
        // received, cut to 30 characters.
        const bd::Parametros p{{QStringLiteral("l"), loja},
                               {QStringLiteral("i"), cli.IdExterno},
                               {QStringLiteral("t"), telefone},
                               {QStringLiteral("d"), cli.Documento.left(30)},
                               {QStringLiteral("n"), cli.Nome.left(150)},
                               {QStringLiteral("c"), cod},
                               {QStringLiteral("a"), Relogio::agora()}};
        const auto r = c.executar(QStringLiteral("update integracaodeliverycliente set telefone = :t, documento = :d, "
                                                 "nome = :n, codcliente = :c, updated_at = :a "
                                                 "where codintegracaodeliveryloja = :l and id_externo = :i"),
                                  p);
        // No row changed means that the store had no link for this id yet.
        if (r.linhasAfetadas() == 0)
            c.executar(QStringLiteral("insert into integracaodeliverycliente (codintegracaodeliveryloja, id_externo, telefone, "
                                      "documento, nome, codcliente, created_at, updated_at) "
                                      "values (:l, :i, :t, :d, :n, :c, :a, :a)"),
                       p);
    }
    // May still be zero when the new record got no code; GerarEntregaDoPedido then falls back to
    // the final consumer.
    return cod;
}

// ---- import and accept ----

bool ConferirTotalPedidoDelivery(const QString& Plataforma, const TPedidoDelivery& Pedido, bool& ComComplementos,
                                 QString& Mensagem) {
    using integracao::CentavosDoPedido;
    // Two attempts are made: first with the items' own totals, then with the complements added.
    // ComComplementos tells the caller which one matched, and it is true only on a match by the
    // second.
    ComComplementos = false;
    integracao::TPartesTotalPedido p;
    Currency complementos;
    // Complements are summed apart, since it is not known yet whether the item's total already
    // contains them. One level is read: complements of complements do not enter.
    for (const auto& i : Pedido.Itens) {
        p.Itens += CentavosDoPedido(i->ValorTotal);
        for (const auto& sub : i->Itens)
            complementos += CentavosDoPedido(sub->ValorTotal);
    }
    p.Taxa = CentavosDoPedido(Pedido.TaxaEntrega);
    p.Acrescimo = CentavosDoPedido(Pedido.Acrescimo);
    p.Desconto = CentavosDoPedido(Pedido.Desconto);
    p.Total = CentavosDoPedido(Pedido.ValorTotal);
    const QString nome = Plataforma.trimmed().isEmpty() ? QStringLiteral("da plataforma") : Plataforma.trimmed();
    if (integracao::ConferirTotalPedido(nome, p, Mensagem))
        return true;
    // Some platforms price the complements apart from their item.
    if (!complementos.ehZero()) {
        integracao::TPartesTotalPedido comSub = p;
        comSub.Itens += complementos;
        // The second attempt writes to its own text, so the first refusal is still at hand if both
        // fail.
        QString outra;
        if (integracao::ConferirTotalPedido(nome, comSub, outra)) {
            ComComplementos = true;
            Mensagem.clear();
            return true;
        }
        // The refusal names the sum nearer the order's total: with the
        // complements in it when they bring it closer.
        const auto distancia = [&p](const integracao::TPartesTotalPedido& x) {
            // Absolute difference between the sum of the parts and the order's total. Items 30.00,
            // fee 7.00, discount 2.00 and total 41.00 give 6.00; with 5.00 of complements the
            // distance falls to 1.00, and the second refusal is the one shown.
            const Currency d = x.Itens + x.Taxa + x.Acrescimo - x.Desconto - p.Total;
            return d < Currency() ? -d : d;
        };
        // On a tie the first refusal stays.
        if (distancia(comSub) < distancia(p))
            Mensagem = outra;
    }
    return false;
}

// An adapter given here is used for every store; with none, AdapterDe creates one for the store at
// hand.
TImportacaoPedido::TImportacaoPedido(bd::Conexao& c, std::shared_ptr<IIntegracaoPedidosDelivery> Adapter)
    : m_c(c), m_adapter(std::move(Adapter)) {}

// The result may be null, and both callers test it before use.
std::shared_ptr<IIntegracaoPedidosDelivery> TImportacaoPedido::AdapterDe(const TIntegracaoDeliveryLoja& Loja) {
    if (m_adapter)
        return m_adapter;
    return CriarAdapterPedidos(const_cast<TIntegracaoDeliveryLoja*>(&Loja), &m_c);
}

// Tries the product code sent by the platform, then the code already set in the item, then the
// store's link for the external id. The first two must exist in the catalogue. A result below 1
// means no product, which GerarEntregaDoPedido accepts for add-ons and stores as text.
int TImportacaoPedido::ResolverProdutoDoItem(int CodLoja, const TPedidoDeliveryItem& Item) {
    domain::TController_Produto produtos(m_c);
    // While GerarEntregaDoPedido writes the lines, the codes are looked up in the set it loaded. A
    // code left out of that set counts as nonexistent, so the set must cover both codes tested
    // below, for items and add-ons. At other times each code costs a query.
    auto existe = [&](int cod) {
        return m_produtosExistentes ? m_produtosExistentes->contains(cod) : produtos.Existe(QString::number(cod));
    };
    const int porCodigo = CodProdutoDeTexto(Item.CodigoExterno);
    if (porCodigo > 0 && existe(porCodigo))
        return porCodigo;
    if (Item.CodProduto > 0 && existe(Item.CodProduto))
        return Item.CodProduto;
    return CodProdutoVinculado(m_c, CodLoja, Item.IdExterno);
}

// Refusals and exceptions come back as a failed result with its reason, and the checks end before
// the customer or the delivery is written. The customer is resolved ahead of
// GerarEntregaDoPedido's transaction, so undoing the delivery there does not by itself undo the
// customer.
TResultadoImportacao TImportacaoPedido::ImportarPedidoDelivery(const TIntegracaoDeliveryLoja* Loja,
                                                               const TPedidoDelivery* Pedido, int CodPedido,
                                                               bool Finalizado, int CodCaixa, const QString& Etapa) {
    if (!Loja)
        return TResultadoImportacao::Falha(riErro, QStringLiteral("Loja de integracao nao informada."));
    if (!Pedido)
        return TResultadoImportacao::Falha(riErro, QStringLiteral("Pedido nao informado."));
    int codEntrega = 0;
    try {
        TController_IntegracaoDeliveryPedido pedidos(m_c);
        auto linha = pedidos.Get(CodPedido);
        const int jaImportada = linha->CodEntrega.GetValueOrDefault();
        // An early answer that spares the rest of the work. It does not settle a race between
        // terminals: the reading under lock in GerarEntregaDoPedido does.
        if (jaImportada > 0)
            return TResultadoImportacao::Falha(riErro, QStringLiteral("Pedido ja importado (entrega %1).").arg(jaImportada));
        if (linha->StatusV2.trimmed().compare(QLatin1String("CANCELADO"), Qt::CaseInsensitive) == 0)
            return TResultadoImportacao::Falha(riErro, QStringLiteral("Pedido cancelado nao pode ser importado."));
        const auto vinculos = ValidarVinculosPedido(m_c, Loja, Pedido);
        // The pending links travel with the result, and the reason riVinculoPendente is what
        // ImportarEAceitarPedido looks for to confirm the order without importing it.
        if (!vinculos.Sucesso) {
            auto r = TResultadoImportacao::Falha(riVinculoPendente, vinculos.Mensagem);
            r.Pendencias = vinculos.Pendencias();
            return r;
        }
        int codMovimento = 0;
        // A finished order is born closed, so its payments belong to a till at once: a valid till
        // with an open movement is required, and codMovimento receives that movement.
        if (Finalizado) {
            if (CodCaixa < 1)
                return TResultadoImportacao::Falha(
                    riCaixaNaoConfig,
                    QStringLiteral("O pedido foi finalizado sem entrega: ela nasce fechada e precisa do caixa de quem a "
                                   "fecha. Importe pelo quadro do Restaurante."));
            if (!domain::TController_MovimentoAcumulado(m_c).MovimentoAberto(CodCaixa, codMovimento))
                return TResultadoImportacao::Falha(
                    riCaixaFechado, QStringLiteral("O caixa %1 está fechado. Abra-o antes de fechar a entrega.").arg(CodCaixa));
        } else {
            // An open delivery has no till yet, so whatever code the caller passed is dropped and
            // both till and movement go in as zero.
            CodCaixa = 0;
        }
        if (Pedido->Itens.empty())
            return TResultadoImportacao::Falha(riErro, QStringLiteral("Pedido sem itens nao pode ser importado."));
        // Only the items are tested; an add-on without quantity is dealt with when the lines are
        // built.
        for (const auto& i : Pedido->Itens)
            if (i->Quantidade <= 0)
                return TResultadoImportacao::Falha(
                    riErro, QStringLiteral("Item \"%1\" com quantidade invalida.").arg(i->Descricao.trimmed()));
        // Before anything is written: a total the parts do not make is the
        // platform's mistake, not a delivery to dispatch.
        QString recusa;
        bool comComplementos = false;
        if (!ConferirTotalPedidoDelivery(Loja->Plataforma.trimmed(), *Pedido, comComplementos, recusa))
            return TResultadoImportacao::Falha(riErro, recusa);
        const int cliente = ResolverClienteDoPedido(m_c, *Loja, *Pedido);
        int outra = 0;
        codEntrega = GerarEntregaDoPedido(*Loja, *Pedido, cliente, CodCaixa, codMovimento, CodPedido, Finalizado, Etapa,
                                          outra);
        // Another terminal imported the order between the reading at the top and the row lock; the
        // answer is the same as for an order found imported at once.
        if (outra > 0)
            return TResultadoImportacao::Falha(riErro, QStringLiteral("Pedido ja importado (entrega %1).").arg(outra));
        if (codEntrega <= 0)
            return TResultadoImportacao::Falha(riErro, QStringLiteral("Falha ao gerar a entrega."));
    } catch (const std::exception& e) {
        return TResultadoImportacao::Falha(
            riErro, QStringLiteral("Erro ao importar o pedido: ") +
                        erros::RegistrarErroOperador(e, QStringLiteral("TImportacaoPedido.ImportarPedidoDelivery")));
    }
    const QString mensagem = Finalizado ? QStringLiteral("Pedido importado. Entrega %1 gerada ja fechada.").arg(codEntrega)
                                        : QStringLiteral("Pedido importado. Entrega %1 gerada.").arg(codEntrega);
    // The delivery exists from here on: a failure in the upkeep below is
    // logged, never reported as a failed import.
    try {
        // Existe's reading of the code, for every item in one read.
        auto codigo = [](const QString& t) {
            bool ok = false;
            const int n = t.trimmed().toInt(&ok);
            return ok ? n : 0;
        };
        QList<int> codigos;
        for (const auto& i : Pedido->Itens)
            codigos << codigo(i->CodigoExterno);
        const QSet<int> existentes = domain::TController_Produto(m_c).Existentes(codigos);
        // ResolverProdutoDoItem prefers the product code to the link, so once the code exists in
        // the catalogue the link is no longer consulted for this item and can go.
        for (const auto& i : Pedido->Itens)
            if (existentes.contains(codigo(i->CodigoExterno)))
                RemoverVinculoProduto(m_c, Loja->CodIntegracaoDeliveryLoja, i->IdExterno);
        // For payments a positive code is enough; no lookup is made.
        for (const auto& p : Pedido->Pagamentos)
            if (CodProdutoDeTexto(p->CodigoExterno) > 0)
                RemoverVinculoFormaPagamento(m_c, Loja->CodIntegracaoDeliveryLoja, p->IdExterno);
        domain::TController_IntegracaoDeliveryLog(m_c).Registrar(Loja->CodIntegracaoDeliveryLoja, CodPedido,
                                                                 Loja->Plataforma, QStringLiteral("IMPORTACAO"),
                                                                 QStringLiteral("SUCESSO"), mensagem, QString());
    } catch (const std::exception& e) {
        // The log itself may fail. That is swallowed too, because the delivery is already written
        // and the caller must receive its code.
        try {
            shell::GravarLog(QStringLiteral("ImportarPedidoDelivery"),
                             QStringLiteral("Entrega %1 importada; falha depois: %2").arg(codEntrega).arg(QString::fromUtf8(e.what())));
        } catch (...) {
        }
    }
    return TResultadoImportacao::Ok(codEntrega, mensagem);
}

// Returns the new delivery's code. Zero with JaImportada filled means another terminal got there
// first; zero alone means the insert gave no code. Exceptions go up to ImportarPedidoDelivery.
// Totals, change and notes are worked out before the transaction opens, so the locks are not held
// during that work.
int TImportacaoPedido::GerarEntregaDoPedido(const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido,
                                            int CodCliente, int CodCaixa, int CodMovimento, int CodPedido,
                                            bool Finalizado, const QString& Etapa, int& JaImportada) {
    JaImportada = 0;
    // Every amount to cents, as the total check read them: the platform's
    // amounts come as decimals of any length, the columns are exact.
    const auto moeda = [](double v) { return integracao::CentavosDoPedido(v); };
    // Sums are made with moeda, in Currency; this one converts a single amount for the entities,
    // whose fields are double.
    const auto centavos = [&](double v) { return moeda(v).paraDouble(); };
    QString semUso;
    bool comComplementos = false;
    // Repeated for its flag alone. ImportarPedidoDelivery has already refused an order that does
    // not add up, so the message is dropped.
    ConferirTotalPedidoDelivery(Loja.Plataforma, Pedido, comComplementos, semUso);
    Currency totalProdutos;
    for (const auto& i : Pedido.Itens) {
        totalProdutos += moeda(i->ValorTotal);
        // Only when the platform prices complements apart; otherwise they would count twice. An
        // item of 30.00 with a complement of 5.00 makes 35.00 if apart and 30.00 if the item's
        // total already holds it.
        if (comComplementos)
            for (const auto& sub : i->Itens)
                totalProdutos += moeda(sub->ValorTotal);
    }
    // The change the courier takes. With part of the order paid online the
    // cash pays only its own value: each cash payment's change, as its
    // payment row stores it. One payment keeps the change for the order's
    // total.
    Currency troco;
    // With one payment, an order of 50.00 and a note of 100.00, the courier takes 50.00. A
    // TrocoPara of zero, or not above the total, asks for no change.
    if (Pedido.Pagamentos.size() == 1) {
        const auto& p = Pedido.Pagamentos.front();
        if (p->TrocoPara > 0 && p->TrocoPara > Pedido.ValorTotal)
            troco = moeda(p->TrocoPara) - moeda(Pedido.ValorTotal);
    } else {
        // With 30.00 paid online and 20.00 in cash out of a 50.00 note, the change is 30.00,
        // measured against the cash payment and not against the order. Without payments the change
        // stays zero.
        for (const auto& p : Pedido.Pagamentos)
            if (p->TrocoPara > 0 && p->TrocoPara > p->Valor)
                troco += moeda(p->TrocoPara) - moeda(p->Valor);
    }
    const auto cfg = m_c.executar(QStringLiteral(
        "select coalesce(integracao_desconto_como_pagamento, false), coalesce(integracao_codforma_desconto, 0) "
        "from configuracao2 order by codconfiguracao limit 1"));
    // Zero when the setting is off or no configuration row exists; the discount then stays a
    // discount.
    const int formaDesconto = cfg.linhas() && cfg.valor(0, 0).toBool() ? cfg.valor(0, 1).toInt() : 0;
    const bool descontoComoPagamento = Pedido.Desconto > 0 && formaDesconto > 0;
    // Everything that is not a home delivery becomes a counter order, table orders included; those
    // are told apart by the note added below.
    const QString tipo = Pedido.Origem == ipoDelivery ? QStringLiteral("ENTREGA") : QStringLiteral("BALCAO");
    if (CodCliente < 1)
        CodCliente = domain::TController_Cliente(m_c).ConsumidorFinal();

    // The order of the pieces matters because the text is cut at the end: number, payment warning
    // and schedule come first, and the customer's free text comes last.
    QString obs = QStringLiteral("COD SITE: ") + Pedido.NumeroPedido;
    if (!Pedido.Canal.trimmed().isEmpty() && !Pedido.PedidoExternoNumero.trimmed().isEmpty())
        obs += QStringLiteral(" - ") + Pedido.Canal.trimmed().toUpper() + QStringLiteral(" #") +
               Pedido.PedidoExternoNumero.trimmed();
    // Starts false when there are no payments, so an order without payment data is not marked as
    // paid. A single payment due on delivery also removes the warning.
    bool todosPrePagos = !Pedido.Pagamentos.empty();
    for (const auto& p : Pedido.Pagamentos)
        todosPrePagos = todosPrePagos && p->PrePago;
    if (todosPrePagos)
        obs += QStringLiteral(" - PAGO ONLINE - NÃO COBRAR");
    if (Pedido.Origem == ipoMesa) {
        obs += QStringLiteral(" - PEDIDO DE MESA");
        if (!Pedido.Mesa.trimmed().isEmpty())
            obs += QLatin1Char(' ') + Pedido.Mesa.trimmed();
    }
    // A scheduled date and time prevails over the preferred time, which is free text.
    if (Pedido.AgendadoPara.isValid())
        obs += QStringLiteral(" - AGENDADO ") + FormatDateTime(QStringLiteral("dd/mm hh:nn"), Pedido.AgendadoPara);
    else if (!Pedido.HorarioPreferido.trimmed().isEmpty())
        obs += QStringLiteral(" - ENTREGAR ") + Pedido.HorarioPreferido.trimmed();
    if (Pedido.Cliente) {
        const QString tel = Pedido.Cliente->TelefoneParaExibicao().trimmed();
        if (!tel.isEmpty())
            obs += QStringLiteral(" - TEL ") + tel;
    }
    if (!Pedido.Observacao.trimmed().isEmpty())
        obs += QStringLiteral(" - ") + Pedido.Observacao.trimmed();
    // Past 500 characters it is the tail that is lost, which is normally the customer's
    // observation.
    obs = obs.left(500);

    // Every failure undoes the bracket (an exception through the writer's end).
    TController_EntregaIntegracao escritor(m_c);
    escritor.IniciarTransacao();
    // The order row first (lock order: delivery level, then items, then stock);
    // a terminal that imported it meanwhile wins.
    const auto trava = m_c.executar(QStringLiteral("select coalesce(codentrega, 0) from integracaodeliverypedido "
                                                   "where codintegracaodeliverypedido = :k for update"),
                                    {{QStringLiteral("k"), CodPedido}});
    // A second terminal waits at the lock above until the first one's transaction ends and then
    // finds codentrega filled. Nothing has been written here yet, so undoing only ends the bracket
    // and frees the row.
    if (trava.linhas() && trava.valor(0, 0).toInt() > 0) {
        JaImportada = trava.valor(0, 0).toInt();
        escritor.DesfazerTransacao();
        return 0;
    }
    // One reading of the clock serves the delivery, its items and its payments, so their times
    // agree.
    const QDateTime agora = Relogio::agora();
    domain::TEntrega e;
    e.DataUtilizacao = agora.date();
    e.Datahorasolicitacao = agora;
    e.Tipo = tipo;
    e.Codcliente = CodCliente;
    e.Codcaixa = CodCaixa;
    e.Codmovimentoacumulado = CodMovimento;
    e.Status = Finalizado ? QStringLiteral("Fechada") : QStringLiteral("Aberta");
    if (Finalizado)
        e.Datahorafechamento = agora;
    // A stage given by the caller wins over the default for open or finished orders.
    e.Etapa = !Etapa.trimmed().isEmpty() ? Etapa
              : Finalizado               ? QStringLiteral("FINALIZADO")
                                         : QStringLiteral("EM_PREPARO");
    e.Datahoraetapa = agora;
    // The way back from the delivery to the order's row; MarcarImportado writes the opposite
    // direction before the transaction is confirmed.
    e.Codintegracao = CodPedido;
    e.Totalprodutos = totalProdutos.paraDouble();
    e.Taxaentrega = centavos(Pedido.TaxaEntrega);
    e.AcrescimoEntrega = centavos(Pedido.Acrescimo);
    // With the discount as a payment, the delivery is recorded at its gross value. A total of
    // 40.00 after a 2.00 discount becomes 42.00 with discount zero, and the 2.00 goes in further
    // down as a payment under formaDesconto.
    if (descontoComoPagamento) {
        e.Taxatotalgeral = (moeda(Pedido.ValorTotal) + moeda(Pedido.Desconto)).paraDouble();
        e.DescontoEntrega = 0;
    } else {
        e.Taxatotalgeral = centavos(Pedido.ValorTotal);
        e.DescontoEntrega = centavos(Pedido.Desconto);
    }
    e.Troco = troco.paraDouble();
    e.Observacoes = obs;
    // Numbered under the same lock as every other new delivery.
    m_c.bloquearConsultivoTransacao(ChaveSequenciaDiariaEntrega);
    TController_Entrega(m_c).AtribuirSequenciaDiaria(e);
    const int cod = escritor.InserirEntrega(e);
    // JaImportada stays zero, so the caller reports a failure to generate the delivery and not a
    // duplicate.
    if (cod <= 0) {
        escritor.DesfazerTransacao();
        return 0;
    }

    // The order's lines go in together: one statement for the items, one for
    // their add-ons, one stock movement.
    {
        // Gathers the two codes that ResolverProdutoDoItem may test for each item and add-on, so
        // one query replaces one per code. Codes of zero do no harm: the resolver never asks about
        // them.
        QList<int> codigos;
        for (const auto& it : Pedido.Itens) {
            codigos << CodProdutoDeTexto(it->CodigoExterno) << it->CodProduto;
            for (const auto& sub : it->Itens)
                codigos << CodProdutoDeTexto(sub->CodigoExterno) << sub->CodProduto;
        }
        m_produtosExistentes = domain::TController_Produto(m_c).Existentes(codigos);
    }
    // Clears the set on leaving the method, by exception as well. If it stayed, the next order
    // imported by this object would be tested against this order's codes and its products could be
    // taken as missing.
    struct Esquecer {
        std::optional<QSet<int>>& o;
        ~Esquecer() { o.reset(); }
    } esquecer{m_produtosExistentes};
    // Owns the items until the method ends; the reference taken below stays valid as the vector
    // grows, because each item lives in its own allocation.
    std::vector<std::unique_ptr<domain::TProdutoEntrega>> linhas;
    for (const auto& it : Pedido.Itens) {
        linhas.push_back(std::make_unique<domain::TProdutoEntrega>());
        domain::TProdutoEntrega& item = *linhas.back();
        item.Codentrega = cod;
        item.Codproduto = ResolverProdutoDoItem(Loja.CodIntegracaoDeliveryLoja, *it);
        item.Quantidade = it->Quantidade;
        item.Valorunitario = centavos(it->ValorUnitario);
        item.Valortotal = centavos(it->ValorTotal);
        item.Cancelado = false;
        item.DataHoraInsercao = agora;
        item.Observacoes = it->Observacao.trimmed();
        for (const auto& sub : it->Itens) {
            auto a = std::make_unique<domain::TAcrescimo>();
            a->Quantidade = sub->Quantidade;
            a->Preco = centavos(sub->ValorUnitario);
            a->Total = centavos(sub->ValorTotal);
            const int prod = ResolverProdutoDoItem(Loja.CodIntegracaoDeliveryLoja, *sub);
            // An add-on with a product goes in as a priced addition tied to the catalogue; one
            // without is kept by its description, quantity and price, and does not stop the
            // import.
            if (prod >= 1) {
                a->Codproduto = prod;
                a->Descricao = sub->Descricao.trimmed();
                item.Acrescimos.push_back(std::move(a));
            } else {
                a->Descricao = sub->Descricao.trimmed();
                // "Sem cebola" sent with quantity 0 is stored with quantity 1.
                if (a->Quantidade <= 0)
                    a->Quantidade = 1;
                item.ComplementosSemVinculo.push_back(std::move(a));
            }
        }
    }
    // Borrowed pointers: linhas must outlive the insertion below.
    std::vector<domain::TProdutoEntrega*> itens;
    for (const auto& l : linhas)
        itens.push_back(l.get());
    domain::venda::TController_InsercaoItens(m_c).InserirEntregas(itens);
    // An optional hook, run after the items and before the payments with the transaction still
    // open; an exception thrown in it undoes the delivery.
    if (Passo)
        Passo(QStringLiteral("itens"));

    // Each payment carries the delivery's own till and movement, which are zero while the delivery
    // is open.
    const auto pagamento = [&](int forma, double pago, double trocoPg, const QString& desc) {
        domain::TPagamentoParcial p;
        p.Codentrega = cod;
        p.Codpedido = 0;
        p.Codformapagamento = forma;
        p.Valorpago = pago;
        p.Troco = trocoPg;
        p.Descformapgto = desc;
        p.Codcaixa = CodCaixa;
        p.Codmovimentoacumulado = CodMovimento;
        p.Datahorainsercao = agora;
        p.Horapagamento = agora.time();
        p.Cancelado = false;
        escritor.InserirPagamento(p);
    };
    for (const auto& p : Pedido.Pagamentos) {
        const int forma = ResolverFormaPagamento(m_c, Loja.CodIntegracaoDeliveryLoja, p->IdExterno, p->CodigoExterno,
                                                 p->Descricao);
        // The row keeps the note handed over and the change given back: 20.00 due with a 50.00
        // note is stored as paid 50.00 and change 30.00, which nets to the amount due.
        if (p->TrocoPara > p->Valor)
            pagamento(forma, centavos(p->TrocoPara), (moeda(p->TrocoPara) - moeda(p->Valor)).paraDouble(),
                      p->Descricao);
        else
            pagamento(forma, centavos(p->Valor), 0, p->Descricao);
    }
    // Balances the gross total recorded above: 40.00 paid plus 2.00 here makes 42.00.
    if (descontoComoPagamento)
        pagamento(formaDesconto, centavos(Pedido.Desconto), 0, QStringLiteral("Desconto ") + Loja.Plataforma);

    // Still inside the transaction and under the row lock, so the delivery and its mark on the
    // order appear together or not at all.
    TController_IntegracaoDeliveryPedido(m_c).MarcarImportado(CodPedido, cod);
    // Comes after the items are in, since printing needs them; a delivery born closed is not
    // released here.
    if (!Finalizado)
        domain::TController_ProdutoEntrega(m_c).LiberarImpressao(cod);
    escritor.ConfirmarTransacao();
    return cod;
}

// Returns a text to append to the import's message, empty when there is no adapter or the platform
// has no acceptance. The outcome is logged and kept in the pending flag; a refusal is reported in
// the text and in AFalha, not thrown.
QString TImportacaoPedido::EnviarAceitePedido(const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido,
                                              int CodPedido, QString* AFalha) {
    auto adapter = AdapterDe(Loja);
    if (!adapter || !adapter->SuportaAcao(ipaAceitar))
        return {};
    // A call that never got an answer is a refusal: the order waits for a
    // new acceptance instead of being taken as confirmed.
    const auto r = ChamarPlataforma([&] { return adapter->AceitarPedido(Pedido.IdExterno); });
    domain::TController_IntegracaoDeliveryLog log(m_c);
    // Clearing the flag takes the order out of later resends.
    if (r.Sucesso) {
        log.Registrar(Loja.CodIntegracaoDeliveryLoja, CodPedido, Loja.Plataforma, QStringLiteral("ACEITE"),
                      QStringLiteral("SUCESSO"), QStringLiteral("Aceite enviado a plataforma."), QString());
        TController_IntegracaoDeliveryPedido(m_c).MarcarAceitePendente(CodPedido, false);
        return QStringLiteral(" Aceite enviado a plataforma.");
    }
    if (AFalha)
        *AFalha = r.Mensagem;
    log.Registrar(Loja.CodIntegracaoDeliveryLoja, CodPedido, Loja.Plataforma, QStringLiteral("ACEITE"),
                  QStringLiteral("ALERTA"), QStringLiteral("Aceite na plataforma falhou: ") + r.Mensagem, QString());
    // Leaves the order for ReenviarAceitePendente to try again.
    TController_IntegracaoDeliveryPedido(m_c).MarcarAceitePendente(CodPedido, true);
    return QStringLiteral(" (aviso: aceite na plataforma falhou: ") + r.Mensagem + QLatin1Char(')');
}

// True also when there is nothing to send: the order's row was not found or its acceptance is not
// pending.
bool TImportacaoPedido::ReenviarAceitePendente(const TIntegracaoDeliveryLoja& Loja, const TPedidoDelivery& Pedido,
                                               int CodPedido, QString& AFalha) {
    // Must start empty: EnviarAceitePedido touches it only on a refusal, and the result is read
    // from it.
    AFalha.clear();
    const auto linha = TController_IntegracaoDeliveryPedido(m_c).Get(CodPedido);
    if (linha->CodIntegracaoDeliveryPedido <= 0 || !linha->AceitePendente)
        return true;
    EnviarAceitePedido(Loja, Pedido, CodPedido, &AFalha);
    return AFalha.isEmpty();
}

namespace {
// Shared by the count and the list so that both choose the same orders. It takes imported orders
// alone: one confirmed without import, for want of a product link, has no codentrega and is left
// out. Inactive stores, stores without automatic acceptance and orders cancelled or finished are
// out as well.
const QString PendentesAutomaticos = QStringLiteral(
    "from integracaodeliverypedido p "
    "join integracaodeliveryloja l on l.codintegracaodeliveryloja = p.codintegracaodeliveryloja "
    "where coalesce(p.aceite_pendente, false) and coalesce(p.codentrega, 0) > 0 and l.ativo "
    "and l.aceitar_automatico and upper(coalesce(p.status_v2, '')) not in ('CANCELADO', 'FINALIZADO') ");
} // namespace

int TImportacaoPedido::AceitesPendentesAutomaticos() {
    return m_c.executar(QStringLiteral("select count(*) ") + PendentesAutomaticos).unicoValor().toInt();
}

// Runs in the calling thread and talks to the platform once per pending order, so it may take
// long; the background routine below exists to keep that off the caller. The result counts the
// orders with nothing left to resolve.
int TImportacaoPedido::ReenviarAceitesPendentes() {
    const auto r = m_c.executar(QStringLiteral("select p.codintegracaodeliverypedido ") + PendentesAutomaticos +
                                QStringLiteral("order by p.codintegracaodeliverypedido"));
    int aceitos = 0;
    for (int i = 0; i < r.linhas(); ++i) {
        const int cod = r.valor(i, 0).toInt();
        try {
            const auto linha = TController_IntegracaoDeliveryPedido(m_c).Get(cod);
            auto loja = TController_IntegracaoDeliveryLoja(m_c).Get(linha->CodIntegracaoDeliveryLoja);
            const auto adapter = loja && loja->CodIntegracaoDeliveryLoja > 0 ? AdapterDe(*loja) : nullptr;
            if (!adapter)
                continue;
            // The order is rebuilt from the JSON stored with its row.
            const auto pedido = adapter->ParsePedido(linha->JsonPedido);
            QString falha;
            // The flag is read again right before sending, so an order accepted since the list was
            // made is not sent twice, though it still counts.
            if (pedido && ReenviarAceitePendente(*loja, *pedido, cod, falha))
                ++aceitos;
        } catch (const std::exception& e) {
            // One order that cannot be read does not hold the others back.
            shell::GravarLog(QStringLiteral("ReenviarAceitesPendentes"),
                             QStringLiteral("Pedido %1: %2").arg(cod).arg(QString::fromUtf8(e.what())));
        }
    }
    return aceitos;
}

namespace {

// State of the single background resend of the process. The mutex guards the other fields, the
// thread handle included.
struct ReenvioAceites {
    std::mutex mutex;
    std::thread trabalho;
    bool rodando = false;
    std::chrono::steady_clock::time_point ultimo{};
    // Needed because the default value of ultimo is the steady clock's epoch, which may be the
    // machine's start: soon after that, a first run would look too recent and be held back.
    bool jaRodou = false;
    // Destroying a std::thread that is still joinable ends the program, so the exit waits for the
    // work under way.
    ~ReenvioAceites() {
        if (trabalho.joinable())
            trabalho.join();
    }
};

ReenvioAceites& reenvio() {
    static ReenvioAceites r;
    return r;
}

} // namespace

namespace {
// APeriodoSeg counts from the start of the last run, not its end: with 60, a run begun 40 seconds
// ago still blocks. The lock is released on return, so the answer is only a first filter and the
// launcher tests again.
bool reenvioPodeRodar(int APeriodoSeg) {
    auto& r = reenvio();
    std::lock_guard l(r.mutex);
    return !r.rodando && !(r.jaRodou && std::chrono::steady_clock::now() - r.ultimo < std::chrono::seconds(APeriodoSeg));
}
} // namespace

// For callers that already have a connection: the pending orders are counted on it, and a thread
// with a new connection is started only if there are some.
void ReenviarAceitesPendentesEmSegundoPlano(bd::Conexao& c, int APeriodoSeg) {
    if (!reenvioPodeRodar(APeriodoSeg) || TImportacaoPedido(c).AceitesPendentesAutomaticos() == 0)
        return;
    // Passes the parameters, not the connection, which stays with the calling thread.
    ReenviarAceitesPendentesEmSegundoPlano(c.parametros(), APeriodoSeg);
}

void ReenviarAceitesPendentesEmSegundoPlano(const bd::ParametrosConexao& AParametros, int APeriodoSeg) {
    // Must come before the lock below: the helper takes the same mutex, which is not recursive.
    if (!reenvioPodeRodar(APeriodoSeg))
        return;
    auto& r = reenvio();
    std::lock_guard l(r.mutex);
    // Another caller may have started a run between the filter above and this lock.
    if (r.rodando)
        return;
    const auto agora = std::chrono::steady_clock::now();
    // The last run is over but its handle is still joinable, and assigning over a joinable
    // std::thread ends the program. Waiting with the mutex held is short and cannot block: the
    // worker clears rodando as its last act under this mutex.
    if (r.trabalho.joinable())
        r.trabalho.join();
    r.rodando = true;
    r.jaRodou = true;
    r.ultimo = agora;
    // The parameters are captured by copy because the thread outlives this call.
    r.trabalho = std::thread([AParametros] {
        try {
            // Opened inside the try, so a failure to connect is logged like any other and does not
            // leave the thread with an exception.
            bd::Conexao c(AParametros);
            TImportacaoPedido(c).ReenviarAceitesPendentes();
        } catch (const std::exception& e) {
            try {
                shell::GravarLog(QStringLiteral("ReenviarAceitesPendentes"), QString::fromUtf8(e.what()));
            } catch (...) {
            }
        }
        // Reached after success and after a logged failure alike; without it no other run would
        // start. The worker waits here until the launcher has stored the handle and released the
        // mutex.
        std::lock_guard fim(reenvio().mutex);
        reenvio().rodando = false;
    });
}

// Returns at once when no run was started or the last one has already been joined.
void AguardarReenvioAceites() {
    std::thread t;
    {
        // The handle is taken out under the lock but joined outside it: the worker needs this
        // mutex to finish, and waiting for it with the lock held would never end.
        std::lock_guard l(reenvio().mutex);
        t = std::move(reenvio().trabalho);
    }
    if (t.joinable())
        t.join();
}

// Imports the order as open, without till, and only then accepts it, so the platform is not told
// yes before the delivery exists. A failed acceptance keeps the import successful and shows in
// AvisoAceite and in the message.
TResultadoImportacao TImportacaoPedido::ImportarEAceitarPedido(const TIntegracaoDeliveryLoja* Loja,
                                                               const TPedidoDelivery* Pedido, int CodPedido) {
    auto r = ImportarPedidoDelivery(Loja, Pedido, CodPedido, false, 0);
    if (r.Sucesso) {
        // Done before the platform is called, so the order already reads as in preparation
        // whatever the answer is.
        m_c.executar(QStringLiteral("update integracaodeliverypedido set status_v2 = 'EM_PREPARO', atualizado_em = :a "
                                    "where codintegracaodeliverypedido = :k"),
                     {{QStringLiteral("a"), Relogio::agora()}, {QStringLiteral("k"), CodPedido}});
        r.Mensagem += EnviarAceitePedido(*Loja, *Pedido, CodPedido, &r.AvisoAceite);
        return r;
    }
    // A missing product link is the one refusal after which the order is still confirmed, and only
    // for marketplace channels, which cancel orders left without an answer. The result stays a
    // failure: no delivery exists.
    if (r.Motivo == riVinculoPendente && Loja && Pedido && Pedido->CanalMarketplace) {
        const auto linha = TController_IntegracaoDeliveryPedido(m_c).Get(CodPedido);
        // Importing again must not confirm again: an order already past the waiting statuses, or
        // with a refused acceptance on record, is not sent from here.
        if (linha->CodIntegracaoDeliveryPedido > 0 && !linha->AceitePendente && aguardandoAceite(linha->StatusV2)) {
            const QString aceite = EnviarAceitePedido(*Loja, *Pedido, CodPedido);
            r.Mensagem += QStringLiteral("\r\n\r\nPedido do ") + Pedido->Canal +
                          QStringLiteral(": a confirmação vai ao canal mesmo assim, para ele não cancelar o pedido por "
                                         "falta de confirmação.") +
                          aceite + QStringLiteral("\r\nAmarre o item no Pedilon (Operação › Vínculo de produtos): o "
                                                  "pedido chega atualizado e pode ser importado.");
        }
    }
    return r;
}

} // namespace mesalto::entrega
