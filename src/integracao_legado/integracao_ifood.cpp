/*
 * Turns iFood orders waiting in `polling` into deliveries and passes their later steps back to the
 * platform. A timer watches the highest key still PLACED; a higher one rings the bell and may
 * start automatic imports. An import first confirms the order on the platform, then takes an
 * advisory lock on it, and only then checks and writes it in one transaction. While a confirmation
 * is out, `m_confirmando` makes the checks for new orders skip their turn. Ready, dispatch and
 * cancel change the row only after any platform call they make succeeds; finalising is local.
 */
#include "integracao_legado/integracao_ifood.h"

#include "domain/controllers/cliente.h"
#include "domain/controllers/financeiro_controllers.h"
#include "domain/controllers/itens.h"
#include "domain/venda/caixa.h"
#include "domain/venda/estruturado.h"
#include "entrega/controller_entrega.h"
#include "integracao/conferencia_total.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "shell/leitor_segundo_plano.h"
#include "shell/log.h"
#include "shell/progresso_rede.h"
#include "shell/programa.h"

#include <QLocale>
#include <atomic>

namespace mesalto::integracao {

namespace {

// Platform amounts come as decimals of any length: money is kept to cents.
Currency centavosExatos(double v) { return CentavosDoPedido(v); }
// The same rounding as the total check, given back as the double the domain fields hold, so the
// amounts stored are the amounts that were checked.
double centavos(double v) { return centavosExatos(v).paraDouble(); }

const QString Modulo = QStringLiteral("Integracao");
const QString Tabela = QStringLiteral("polling");
const QString NaoImportado = QStringLiteral("Pedido não importado!");
const QString NaoConfirmado =
    QStringLiteral("O iFood não confirmou o pedido, que não foi importado. Tente de novo em instantes.");

// Settings from `configuracao2`. Without a row the defaults stand: no automatic import, no form
// for the discount. Formas goes from the name of a payment method to a local form; callers take 0
// for a name it lacks.
struct Config2 {
    bool AceitaAutomatico = false, DescontoComoPagamento = false;
    int FormaDesconto = 0, Online = 0;
    QMap<QString, int> Formas;
    QString IdentificacaoAcrescimo;
};

Config2 LerConfig2(bd::Conexao& c) {
    const auto r = c.executar(QStringLiteral(
        "select coalesce(ifood_aceita_autoamtico, false), coalesce(rest_ifood_considerardescontoifoodcomopagamento, false), "
        "coalesce(rest_ifood_codformapagamentodesconto, 0), coalesce(integracao_online, 0), "
        "coalesce(integracao_dinheiro, 0), coalesce(integracao_credito, 0), coalesce(integracao_debito, 0), "
        "coalesce(integracao_refeicao, 0), coalesce(integracao_alimentacao, 0), coalesce(integracao_giftcard, 0), "
        "coalesce(integracao_carteiradigital, 0), coalesce(integracao_pix, 0), coalesce(integracao_outros, 0), "
        "coalesce(identificacaoacrescimo, '') from configuracao2 limit 1"));
    Config2 k;
    if (r.linhas() == 0)
        return k;
    k.AceitaAutomatico = r.valor(0, 0).toBool();
    k.DescontoComoPagamento = r.valor(0, 1).toBool();
    k.FormaDesconto = r.valor(0, 2).toInt();
    k.Online = r.valor(0, 3).toInt();
    // These names must keep the order of columns 4 to 12 of the select: "PIX" is position 7 and so
    // reads column 11, `integracao_pix`. A new column in the middle of the select means changing
    // this list and the offsets together.
    const char* metodos[] = {"DINHEIRO", "CREDITO", "DEBITO", "VALE REFEICAO", "VALE ALIMENTACAO",
                             "GIFT CARD", "CARTEIRA DIGITAL", "PIX", "OUTROS"};
    for (int i = 0; i < 9; ++i)
        k.Formas[QString::fromLatin1(metodos[i])] = r.valor(0, 4 + i).toInt();
    k.IdentificacaoAcrescimo = r.valor(0, 13).toString();
    return k;
}

// Existe tells a missing row from one whose columns are empty, as both give zeros and empty texts.
// Pedido is the order's JSON as stored, not yet read.
struct LinhaPolling {
    bool Existe = false;
    int CodEntrega = 0;
    QString FullCode, OrderId, Pedido;
};

// With travar the row stays locked until the surrounding transaction ends, so that form belongs
// inside a bd::Transacao. OrderId comes already trimmed, so callers can test it with isEmpty
// alone.
LinhaPolling LerPolling(bd::Conexao& c, int cod, bool travar = false) {
    const auto r = c.executar(QStringLiteral("select coalesce(codentrega, 0), coalesce(fullcode, ''), "
                                             "btrim(coalesce(orderid, '')), coalesce(pedido, '') from polling "
                                             "where codpolling = :k") +
                                  (travar ? QStringLiteral(" for update") : QString()),
                              {{"k", cod}});
    LinhaPolling l;
    if (r.linhas() == 0)
        return l;
    l.Existe = true;
    l.CodEntrega = r.valor(0, 0).toInt();
    l.FullCode = r.valor(0, 1).toString();
    l.OrderId = r.valor(0, 2).toString();
    l.Pedido = r.valor(0, 3).toString();
    return l;
}

// Status the import gives the row, from the platform's event code. Both spellings of "ready"
// count. A code not listed keeps the status passed in as `atual`.
QString StatusPorFullCode(const QString& f, const QString& atual) {
    if (f == QLatin1String("PLACED") || f == QLatin1String("CONFIRMED") || f == QLatin1String("PREPARATION_STARTED"))
        return QStringLiteral("ACEITO");
    if (f == QLatin1String("DISPATCHED"))
        return QStringLiteral("DESPACHADO");
    if (f == QLatin1String("READ_TO_PICKUP") || f == QLatin1String("READY_TO_PICKUP"))
        return QStringLiteral("PRONTO");
    if (f == QLatin1String("CONCLUDED"))
        return QStringLiteral("FINALIZADO");
    if (f == QLatin1String("CANCELLED"))
        return QStringLiteral("CANCELADO");
    return atual;
}

// Only a whole number from 1 up is a product code: " 15 " gives 15, while "0", "-3" and "X15" are
// refused. `cod` is overwritten even on refusal, so it may be used only when the result is true.
bool CodigoProduto(const QString& texto, int& cod) {
    bool ok = false;
    cod = texto.trimmed().toInt(&ok);
    return ok && cod >= 1;
}

QString Hora(const QDateTime& d) { return d.toString(QStringLiteral("hh:mm")); }

// A date up to this moment counts as not informed when the order's notes are put together.
const QDateTime Ano2000(QDate(2000, 1, 1), QTime(0, 0));

} // namespace

// The position in this list is what the operator's choice carries, so reordering it changes the
// meaning of the answers. Position 0 is the one that needs a typed text. The codes have a gap, so
// they cannot be worked out from the position: position 9 is 511, not 510.
const QList<TMotivoCancelamentoIfood>& MotivosCancelamentoIfood() {
    static const QList<TMotivoCancelamentoIfood> m = {
        {QStringLiteral("Outros"), 501},
        {QStringLiteral("Pedido em duplicidade"), 502},
        {QStringLiteral("Item indisponível"), 503},
        {QStringLiteral("Restaurante sem motoboy"), 504},
        {QStringLiteral("Cardápio desatualizado"), 505},
        {QStringLiteral("Pedido fora da área de entrega"), 506},
        {QStringLiteral("Cliente golpista / trote"), 507},
        {QStringLiteral("Fora do horário do delivery"), 508},
        {QStringLiteral("Dificuldades internas do restaurante"), 509},
        {QStringLiteral("Área de risco"), 511},
        {QStringLiteral("Restaurante abrirá mais tarde"), 512},
        {QStringLiteral("Restaurante fechou mais cedo"), 513},
    };
    return m;
}

// Sets the timers to 10 and 30 seconds without starting them; AtivarTimersIntegracao does that.
// With `this` as the context object, Qt drops the connection when the module is destroyed.
TDMIntegracao::TDMIntegracao(bd::Conexao& c, TCIfood& ifood, QObject* parent) : QObject(parent), m_c(c), m_ifood(ifood) {
    tmVerificaNovos.setInterval(10000);
    tmStatusLoja.setInterval(30000);
    connect(&tmVerificaNovos, &QTimer::timeout, this, [this] { VerificarNovosPedidosEmSegundoPlano(); });
}

TDMIntegracao::~TDMIntegracao() = default;

namespace {
// Gives 0 when no order is waiting. Importing the newest order takes it out of PLACED, so this
// value can also go down.
const QString SqlUltimoPolling =
    QStringLiteral("select coalesce(max(codpolling), 0) from polling where fullcode = 'PLACED'");
}

void TDMIntegracao::AtivarTimersIntegracao() {
    tmVerificaNovos.start();
    tmStatusLoja.start();
}

// Makes the same call as PararCampainha before starting the sound, so a bell still playing from an
// earlier order is stopped first.
void TDMIntegracao::TocarCampainha() {
    if (!TocarSom)
        return;
    TocarSom(QString());
    TocarSom(shell::pastaPrograma() + QStringLiteral("/campainha.wav"));
}

void TDMIntegracao::PararCampainha() {
    if (TocarSom)
        TocarSom(QString());
}

void TDMIntegracao::Atualizar() {
    if (AtualizarListaIntegracao)
        AtualizarListaIntegracao();
}

// The direct form of the check: the query runs on this module's own connection and the caller
// waits for it. Errors go to the log, so a failed read does not stop the later checks.
void TDMIntegracao::VerificarNovosPedidos() {
    // A confirmation still out (its wait lets this timer fire): the check
    // comes on the next tick, not inside that wait.
    if (!m_confirmando.isEmpty())
        return;
    // The timer is stopped because the work below may open windows whose event loop would let it
    // fire again. It is restarted only if it was running, so a call made before the timers are
    // activated does not start it.
    const bool ativo = tmVerificaNovos.isActive();
    tmVerificaNovos.stop();
    try {
        aplicarUltimo(m_c.executar(SqlUltimoPolling).valor(0, 0).toInt());
    } catch (const std::exception& e) {
        shell::GravarLogErro(Modulo, Tabela, QStringLiteral("VerificarNovosPedidos"), QString::fromUtf8(e.what()));
    }
    if (ativo)
        tmVerificaNovos.start();
}

// Compares the newest waiting key with the last one seen: from 120 to 123 rings and may import,
// from 123 to 121 or to 0 stops the bell, an equal value does nothing. CodUltimo is stored first,
// so a check that runs during the automatic import does not take the same order for a new one.
void TDMIntegracao::aplicarUltimo(int ACodUltimo) {
    const int anterior = CodUltimo;
    CodUltimo = ACodUltimo;
    if (CodUltimo > anterior) {
        TocarCampainha();
        AceitarAutomaticamente();
    } else if (CodUltimo < anterior) {
        PararCampainha();
    }
}

// The timer's form of the check: only the query goes to the background reader, and its result
// passes through the same aplicarUltimo. It is not started while a confirmation is waiting for the
// platform.
void TDMIntegracao::VerificarNovosPedidosEmSegundoPlano() {
    if (!m_confirmando.isEmpty())
        return;
    if (!m_leitor) {
        bd::Conexao* c = &m_c;
        // The reader is made on first use and kept. The function handed to it holds a pointer to
        // the connection, so that connection has to outlive the reader.
        m_leitor = std::make_unique<shell::TLeitorSegundoPlano>([c] { return c->parametros(); });
    }
    const bool ativo = tmVerificaNovos.isActive();
    tmVerificaNovos.stop();
    // The timer stays stopped until the answer arrives, so a slow database does not gather a queue
    // of timer reads.
    const bool enviado = m_leitor->Ler<int>(
        [](bd::Conexao& c) { return c.executar(SqlUltimoPolling).valor(0, 0).toInt(); },
        [this, ativo](std::optional<int>& cod, std::exception_ptr falha) {
            try {
                // Rethrown inside the try, so a failed read and a failure of the automatic import
                // end in the same log entry.
                if (falha)
                    std::rethrow_exception(falha);
                // a confirmation started meanwhile: the check comes on the next tick
                if (cod && m_confirmando.isEmpty())
                    aplicarUltimo(*cod);
            } catch (const std::exception& e) {
                shell::GravarLogErro(Modulo, Tabela, QStringLiteral("VerificarNovosPedidos"),
                                     QString::fromUtf8(e.what()));
            }
            if (ativo)
                tmVerificaNovos.start();
        });
    // A read the reader did not take brings no answer that would restart the timer; without this
    // line the checks would stop for good.
    if (!enviado && ativo)
        tmVerificaNovos.start();
}

// Takes the waiting orders without a delivery, oldest first, from midnight of yesterday on: on the
// 10th it starts at 00:00 of the 9th. Orders without a date are included. Older ones are left for
// the operator to import by hand.
void TDMIntegracao::AceitarAutomaticamente() {
    if (!LerConfig2(m_c).AceitaAutomatico)
        return;
    const auto r = m_c.executar(QStringLiteral(
        "select codpolling from polling where fullcode = 'PLACED' and codentrega is null "
        "and (datahorapedido is null or datahorapedido >= :ontem) order by codpolling"),
        // Yesterday by the program's clock, so a pinned clock and the database agree.
        {{"ontem", QDateTime(Relogio::hoje().addDays(-1), QTime(0, 0))}});
    for (int i = 0; i < r.linhas(); ++i) {
        const int cod = r.valor(i, 0).toInt();
        // The catch is inside the loop, so an order that fails is logged and the next ones still
        // get their turn.
        try {
            ImportarPedidoComTrava(cod, true);
        } catch (const std::exception& e) {
            shell::GravarLogErro(Modulo, Tabela, QStringLiteral("AceitarAutomaticamente"),
                                 QStringLiteral("codpolling %1: ").arg(cod) + QString::fromUtf8(e.what()));
        }
    }
}

// The lock does not wait: PostgreSQL answers false at once when another session holds it. It
// belongs to the session, not to a transaction, so a commit or rollback does not free it, and each
// successful take needs its own SoltaImportacao.
bool TDMIntegracao::TravaImportacao(int CodPolling) {
    return m_c.executar(QStringLiteral("select pg_try_advisory_lock(cast(:chave as integer), cast(:codpolling as integer))"),
                        {{"chave", ChaveTravaImportacaoIfood}, {"codpolling", CodPolling}})
        .valor(0, 0)
        .toBool();
}

// Called from a destructor, possibly while another exception is on its way. An exception leaving
// it would end the program, so it is logged instead.
void TDMIntegracao::SoltaImportacao(int CodPolling) {
    try {
        m_c.executar(QStringLiteral("select pg_advisory_unlock(cast(:chave as integer), cast(:codpolling as integer))"),
                     {{"chave", ChaveTravaImportacaoIfood}, {"codpolling", CodPolling}});
    } catch (const std::exception& e) {
        shell::GravarLogErro(Modulo, Tabela, QStringLiteral("SoltaImportacao"),
                             QStringLiteral("codpolling %1: ").arg(CodPolling) + QString::fromUtf8(e.what()));
    }
}

// The entry for both manual and automatic imports; calling ImportarPedido directly would skip the
// confirmation and the lock. A lock held elsewhere is reported only to an operator, as an
// automatic import has nobody to tell.
void TDMIntegracao::ImportarPedidoComTrava(int CodPolling, bool Automatico) {
    if (CodPolling <= 0)
        return;
    // The platform cancels unconfirmed orders: told first, before the lock.
    if (!ConfirmarAntesDaImportacao(CodPolling, Automatico))
        return;
    if (!TravaImportacao(CodPolling)) {
        if (!Automatico)
            shell::ExibirMensagem(QStringLiteral("Este pedido está sendo importado em outro terminal."));
        return;
    }
    // Frees the lock on each way out of the import, early returns and exceptions included. It is
    // built only after the lock was obtained, so it never frees one that was not taken.
    struct Soltar {
        TDMIntegracao* dm;
        int cod;
        ~Soltar() { dm->SoltaImportacao(cod); }
    } soltar{this, CodPolling};
    ImportarPedido(CodPolling, Automatico);
}

// True means "go on to the import", not "confirmed": a row that is missing, already linked, no
// longer PLACED or unreadable also gives true, and ImportarPedido then deals with it. False means
// that this order is already being confirmed or that the platform did not confirm it.
bool TDMIntegracao::ConfirmarAntesDaImportacao(int CodPolling, bool Automatico) {
    const LinhaPolling linha = LerPolling(m_c, CodPolling);
    if (!linha.Existe || linha.CodEntrega >= 1 || linha.FullCode != QLatin1String("PLACED") || linha.OrderId.isEmpty())
        return true;
    // A live delivery already names this order: there is nothing to confirm, and the import
    // reports which delivery it is.
    if (EntregaDoPolling(CodPolling))
        return true;
    QString id;
    try {
        const TiPedido pedido(linha.Pedido);
        // an order the import refuses is not confirmed: the import says why
        if (pedido.Id.trimmed().isEmpty() || !pedido.Produtos || pedido.Produtos->isEmpty())
            return true;
        id = pedido.Id;
    } catch (const ErroIntegracao&) {
        return true;
    }
    // the same order already awaiting the platform (the wait lets timers run)
    if (m_confirmando.contains(CodPolling))
        return false;
    // From here until the method ends, timer checks skip their turn and a second call for the same
    // order is turned away. Fim takes the key out on each exit, so a failure does not block the
    // order for later tries.
    m_confirmando.insert(CodPolling);
    struct Fim {
        QSet<int>& s;
        int cod;
        ~Fim() { s.remove(cod); }
    } fim{m_confirmando, CodPolling};
    // Written by the worker and read here, hence atomic. It starts as false, so an exception in
    // the worker counts as not confirmed.
    std::atomic<bool> confirmado{false};
    // On its own connection and thread, behind a progress window: the screen
    // keeps turning and nothing of this connection waits on the platform. A
    // confirmation sent cannot be taken back: the window has no "Cancelar".
    const bd::ParametrosConexao parametros = m_c.parametros();
    // The work captures id, parametros and confirmado by reference from this stack frame, so it
    // relies on the wait ending only after the work has ended.
    shell::AguardarComProgresso(
        QStringLiteral("Confirmando o pedido no iFood..."),
        [&](const std::atomic<bool>&) {
            try {
                bd::Conexao c(parametros);
                TCIfood cliente(c);
                confirmado = cliente.ConfirmarPedido(id);
            } catch (const std::exception& e) {
                // Writing the log may fail as well; the inner catch keeps that second failure from
                // leaving the worker.
                try {
                    shell::GravarLogErro(Modulo, Tabela, QStringLiteral("ConfirmarPedido"),
                                         QStringLiteral("codpolling %1: ").arg(CodPolling) + QString::fromUtf8(e.what()));
                } catch (...) {
                }
            }
        },
        false);
    if (!confirmado) {
        // Another terminal may have confirmed it meanwhile: its import goes on.
        if (LerPolling(m_c, CodPolling).FullCode != QLatin1String("PLACED"))
            return true;
        // The row stays PLACED, so the next attempt asks the platform again.
        Relatar(CodPolling, Automatico, NaoConfirmado);
        return false;
    }
    // Confirmed once: a retry of a failed import does not confirm again.
    m_c.executar(QStringLiteral("update polling set fullcode = 'CONFIRMED' where codpolling = :k and "
                                "fullcode = 'PLACED'"),
                 {{"k", CodPolling}});
    return true;
}

// An automatic import runs without anyone having asked, so its reasons go to the log with the key
// of the order; a manual one tells the operator.
void TDMIntegracao::Relatar(int CodPolling, bool Automatico, const QString& Texto) {
    if (Automatico)
        shell::GravarLogErro(Modulo, Tabela, QStringLiteral("ImportarPedido"),
                             QStringLiteral("codpolling %1: ").arg(CodPolling) + Texto);
    else
        shell::ExibirMensagem(Texto);
}

// 0 stands for no cash register chosen, no such register or no movement in it. The import then
// leaves the movement field of the delivery and its payments unset.
int TDMIntegracao::MovimentoDoCaixa() {
    if (CodCaixa <= 0)
        return 0;
    const auto r = m_c.executar(QStringLiteral("select coalesce(codmovimentoacumulado, 0) from caixa where codcaixa = :c"),
                                {{"c", CodCaixa}});
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// Searches from the delivery's side, so it finds one even when the `polling` row does not point to
// it. Cancelled deliveries do not count, which is what lets an order be imported again after its
// delivery is cancelled. A null status counts as live.
int TDMIntegracao::EntregaDoPolling(int CodPolling) {
    const auto r = m_c.executar(QStringLiteral("select codentrega from entrega where codpolling = :codpolling and "
                                               "upper(coalesce(status, '')) not in ('CANCELADA', 'CANCELADO') "
                                               "order by codentrega limit 1"),
                                {{"codpolling", CodPolling}});
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// Runs under the advisory lock taken by ImportarPedidoComTrava. The checks up to the transaction
// only read, so a refused order leaves the database as it was. After them, the link to the row,
// the delivery and its payments are committed together or not at all.
void TDMIntegracao::ImportarPedido(int CodPolling, bool Automatico) {
    const LinhaPolling linha = LerPolling(m_c, CodPolling);
    if (!linha.Existe)
        return;
    if (linha.CodEntrega >= 1) {
        if (!Automatico)
            shell::ExibirMensagem(QStringLiteral("Pedido já importado!"));
        return;
    }
    // Covers a row without a link whose delivery still exists: a second import would double the
    // order, so the operator has to cancel that delivery first.
    if (const int existente = EntregaDoPolling(CodPolling)) {
        Relatar(CodPolling, Automatico,
                QStringLiteral("O pedido já tem a entrega %1. Para importar de novo, cancele essa entrega.").arg(existente));
        return;
    }
    if (linha.OrderId.isEmpty())
        return;
    std::unique_ptr<TiPedido> pedido;
    try {
        pedido = std::make_unique<TiPedido>(linha.Pedido);
    } catch (const ErroIntegracao& e) {
        Relatar(CodPolling, Automatico, QStringLiteral("Pedido iFood ilegível: ") + e.mensagem());
        return;
    }
    // A stored text can be readable and still lack the order itself. Without an id there is
    // nothing to import, and a later event may bring the details.
    if (pedido->Id.trimmed().isEmpty()) {
        Relatar(CodPolling, Automatico, QStringLiteral("Pedido iFood sem detalhes. Aguarde o próximo evento do pedido."));
        return;
    }
    if (!pedido->Produtos || pedido->Produtos->isEmpty()) {
        Relatar(CodPolling, Automatico, QStringLiteral("Pedido iFood sem itens: não importado."));
        return;
    }
    // Confirmed before the lock was taken; still placed, the platform has
    // not taken it and the order waits for the next try.
    if (linha.FullCode == QLatin1String("PLACED")) {
        Relatar(CodPolling, Automatico, NaoConfirmado);
        return;
    }
    QString mensagem;
    if (!VerificarProdutosVinculados(*pedido, mensagem)) {
        Relatar(CodPolling, Automatico, mensagem);
        return;
    }
    if (!ConferirTotalPedidoIfood(*pedido, mensagem)) {
        Relatar(CodPolling, Automatico, mensagem);
        return;
    }

    // Read once and used for the whole import, so the discount and the payments follow the same
    // settings even if they are changed meanwhile.
    const Config2 cfg = LerConfig2(m_c);
    int codEntrega = 0;
    QString fullCode;
    {
        bd::Transacao t(m_c);
        // Re-checked under the row lock: another path may have imported it.
        const LinhaPolling atual = LerPolling(m_c, CodPolling, true);
        if (atual.CodEntrega >= 1 || EntregaDoPolling(CodPolling)) {
            // the row lock goes before the notice: other terminals must not wait on the operator
            t.desfazer();
            if (!Automatico)
                shell::ExibirMensagem(QStringLiteral("Pedido já importado!"));
            return;
        }
        // Taken from the locked row, not from the earlier read: the order may have been cancelled
        // in between, and this value decides the status, the printing and the cancellation after
        // the commit.
        fullCode = atual.FullCode;
        const int mov = MovimentoDoCaixa();
        // An order without a customer goes in with customer code 0. Otherwise the customer is
        // written in this same transaction and disappears with it on failure.
        const int codCliente = pedido->Cliente ? GravarClienteIfood(*pedido) : 0;
        const QString tipo =
            pedido->OrderType == TTipoPedido::TifEntrega ? QStringLiteral("ENTREGA") : QStringLiteral("BALCAO");
        entrega::TController_Entrega ctl(m_c);
        auto e = ctl.Nova(codCliente, tipo);
        if (!e)
            throw ErroIntegracao(QStringLiteral("Integração: tipo de pedido não suportado (%1) no polling %2.")
                                     .arg(int(pedido->OrderType))
                                     .arg(CodPolling));
        // The part of the discount paid by iFood can be booked as a payment instead. Example:
        // subtotal 60.00, fee 5.00, discount 15.00 of which 10.00 from iFood, total 50.00. The
        // delivery gets a discount of 5.00 and a total of 60.00, and a payment of 10.00 below
        // covers the difference.
        double desconto = centavos(pedido->Desconto), total = centavos(pedido->TotalPedido), descontoIfood = 0;
        // Needs both the option and a payment form for it; missing either, the whole discount
        // stays a discount. Coupons of other sponsors stay in it in any case.
        if (cfg.DescontoComoPagamento && cfg.FormaDesconto > 0)
            for (const auto& c : pedido->Cupons)
                if (c.Valor > 0 && c.Tipo.toUpper() == QLatin1String("IFOOD"))
                    descontoIfood += centavos(c.Valor);
        if (descontoIfood > 0) {
            desconto = centavos(desconto - descontoIfood);
            total = centavos(total + descontoIfood);
        }
        e->Status = QStringLiteral("Aberta");
        e->Taxaentrega = centavos(pedido->TaxaEntrega);
        e->DescontoEntrega = desconto;
        e->AcrescimoEntrega = centavos(pedido->Acrescimo);
        e->Totalprodutos = centavos(pedido->SubTotal);
        e->Taxatotalgeral = total;
        e->Observacoes = ObservacaoPedidoIfood(*pedido);
        if (pedido->Pagamentos)
            e->Troco = centavos(pedido->Pagamentos->TotalTroco);
        // An invalid date is not copied, so the request time that the new delivery already holds
        // is kept.
        if (pedido->CreatedAt.isValid())
            e->Datahorasolicitacao = pedido->CreatedAt;
        // This is the column EntregaDoPolling searches; without it a second import could not find
        // this delivery from its own side.
        e->CodPolling = CodPolling;
        e->Codcaixa = CodCaixa;
        if (mov > 0)
            e->Codmovimentoacumulado = mov;
        ctl.Salvar(*e, true);
        codEntrega = e->Codentrega;

        const QDateTime agora = Relogio::agora();
        domain::venda::TController_InsercaoItens insercao(m_c);
        for (const TiItem& it : *pedido->Produtos) {
            domain::TProdutoEntrega item;
            item.Codentrega = codEntrega;
            // The result needs no test here: VerificarProdutosVinculados has already refused the
            // order if one of its items had no valid code.
            CodigoProduto(it.Codigo, item.Codproduto);
            // A quantity of zero or less counts as one, its total as the unit value.
            item.Quantidade = it.Quantidade > 0 ? it.Quantidade : 1;
            item.Impressao = QStringLiteral("1");
            item.Valortotal = centavos(it.PrecoTotal);
            // Worked out from the total, so quantity and unit value fit what was charged: 30.00
            // for 2 gives 15.00, and 30.00 with quantity 0 is stored as 1 at 30.00.
            item.Valorunitario = ArredondarABNT(item.Valortotal / item.Quantidade);
            item.Cancelado = false;
            item.DataHoraInsercao = agora;
            // An option without a valid local code is not stored as a complement and does not stop
            // the import. It still shows in the item's notes, which ObservacaoItemIfood builds
            // from the full list of options.
            for (const TiOpcao& o : it.Opcoes) {
                int cod = 0;
                if (!CodigoProduto(o.Codigo, cod))
                    continue;
                auto a = std::make_unique<domain::TAcrescimo>();
                a->Codproduto = cod;
                a->Quantidade = o.Quantidade;
                a->Total = centavos(o.Total);
                a->Preco = centavos(o.Preco);
                a->Descricao = o.Nome;
                item.Acrescimos.push_back(std::move(a));
            }
            insercao.InserirEntrega(item, 0, false);
            // The notes as the platform's order reads (the insert composes its own).
            m_c.executar(QStringLiteral("update produtoentrega set observacoes = :o where sequencia = :s"),
                         {{"o", ObservacaoItemIfood(it)}, {"s", item.Sequencia}});
        }
        // Called with the transaction open, after the items and before the payments, so an
        // exception from the hook undoes the whole import.
        if (Passo)
            Passo(QStringLiteral("itens"));

        domain::venda::TController_PagamentoParcial pagamentos(m_c);
        domain::TController_FormaPagamento formas(m_c);
        // Stores one payment of this delivery. The form's description is copied along with its
        // code, and the cash movement is filled only when there is one.
        const auto pagar = [&](int forma, double valor, double troco) {
            domain::TPagamentoParcial p;
            p.Codentrega = codEntrega;
            p.Codcaixa = CodCaixa;
            if (mov > 0)
                p.Codmovimentoacumulado = mov;
            p.Codformapagamento = forma;
            p.Descformapgto = formas.Descricao(forma);
            p.Valorpago = valor;
            p.Troco = troco;
            p.Horapagamento = agora.time();
            p.Datahorainsercao = agora;
            p.Cancelado = false;
            pagamentos.Salvar(p);
        };
        if (pedido->Pagamentos) {
            // Only payments made on delivery are stored one by one; what was paid online comes as
            // a single sum in PrePago. Valor does not include the change: 42.50 with 7.50 of
            // change is stored as 50.00 paid and 7.50 given back. A method that is not in the
            // settings gets form 0.
            for (const TiPagamento& p : pedido->Pagamentos->Metodos)
                if (p.Tipo == TTipoPagamento::TOffline)
                    pagar(cfg.Formas.value(p.Metodo, 0), centavos(p.Valor + (p.Troco > 0 ? p.Troco : 0)),
                          centavos(p.Troco));
            if (pedido->Pagamentos->PrePago > 0)
                pagar(cfg.Online, centavos(pedido->Pagamentos->PrePago), 0);
        }
        // The counterpart of the raised total above: without this payment the delivery would look
        // short by the part iFood pays.
        if (descontoIfood > 0)
            pagar(cfg.FormaDesconto, centavos(descontoIfood), 0);

        // Linked in the same transaction as the delivery and with the row still locked, so a
        // terminal waiting for the row finds the code as soon as it gets it.
        m_c.executar(QStringLiteral("update polling set codentrega = :e, status = :s where codpolling = :k"),
                     {{"e", codEntrega}, {"s", StatusPorFullCode(fullCode, QString())}, {"k", CodPolling}});
        // An order cancelled before its import is still stored, but its items are not released for
        // printing.
        if (fullCode != QLatin1String("CANCELLED"))
            domain::TController_ProdutoEntrega(m_c).LiberarImpressao(codEntrega);
        t.confirmar();
    }
    // Bell, list and callback come after the commit, so a rollback cannot leave the screen ahead
    // of the database. The order that arrived cancelled is cancelled here, when its delivery can
    // already be read by others.
    PararCampainha();
    Atualizar();
    if (fullCode == QLatin1String("CANCELLED") && funCancelaEntrega)
        funCancelaEntrega(codEntrega, false);
}

// The platform's total against its parts, all to cents: the items make the
// subtotal, and subtotal + delivery fee + other fees - benefits the total.
bool ConferirTotalPedidoIfood(const TiPedido& Pedido, QString& Mensagem) {
    // Two steps, so the message can say which part is off. Example: items of 25.00 and 35.00 must
    // make the subtotal 60.00; then 60.00 + 5.00 fee + 0.00 other fees - 15.00 benefits must make
    // the total 50.00.
    Mensagem.clear();
    const auto dinheiro = [](Currency c) { return FormatarNumero(c.paraDouble(), 2); };
    Currency itens;
    if (Pedido.Produtos)
        for (const TiItem& it : *Pedido.Produtos)
            itens += centavosExatos(it.PrecoTotal);
    const Currency sub = centavosExatos(Pedido.SubTotal);
    // Compared exactly, which works because both sides are already in cents. An order without
    // items adds up to zero and passes only with a zero subtotal.
    if (itens != sub) {
        Mensagem = QStringLiteral("Pedido iFood não importado: os itens somam %1 e o subtotal do pedido diz %2.")
                       .arg(dinheiro(itens), dinheiro(sub));
        return false;
    }
    // The braces fill the parts by position: items, fee, other fees, discount, total. A changed
    // order would still compile and compare the wrong amounts.
    return ConferirTotalPedido(QStringLiteral("iFood"),
                               {sub, centavosExatos(Pedido.TaxaEntrega), centavosExatos(Pedido.Acrescimo),
                                centavosExatos(Pedido.Desconto), centavosExatos(Pedido.TotalPedido)},
                               Mensagem);
}

// Lists the unlinked items all together instead of stopping at the first. Options are not tested,
// as the import leaves out those without a valid code. The code is checked before the query, so
// text that is not a number never reaches the database.
bool TDMIntegracao::VerificarProdutosVinculados(const TiPedido& Pedido, QString& Mensagem) {
    QString linhas;
    if (Pedido.Produtos)
        for (const TiItem& it : *Pedido.Produtos) {
            int cod = 0;
            const bool existe =
                CodigoProduto(it.Codigo, cod) &&
                m_c.executar(QStringLiteral("select 1 from produto where codproduto = :p"), {{"p", cod}}).linhas() > 0;
            if (!existe)
                linhas += QStringLiteral("Produto não Vinculado: ") + it.Nome + QStringLiteral("\r\n");
        }
    if (linhas.isEmpty()) {
        Mensagem.clear();
        return true;
    }
    Mensagem = QStringLiteral("Verifique as Advertências Abaixo Para Relizar a Importação do Pedido\r\n\r\n") + linhas;
    return false;
}

// Finds the customer by the platform's id, or creates one, and refreshes its contact data. Needs
// Pedido.Cliente to be set. It runs in the import's transaction, where the row found stays locked
// until the commit.
int TDMIntegracao::GravarClienteIfood(const TiPedido& Pedido) {
    const TiCliente& c = *Pedido.Cliente;
    // Cut once and used for both the search and the insert: if only the insert cut it, a longer id
    // would never be found again and each order would make a new customer.
    const QString id = c.ID.left(100);
    auto r = m_c.executar(QStringLiteral("select codcliente, coalesce(cnpjcpf, '') from cliente where idifood = :i "
                                         "order by codcliente limit 1 for update"),
                          {{"i", id}});
    int cod = 0;
    QString documento;
    if (r.linhas() == 0) {
        // A new customer starts with the city of the first `emitente` row, or with null when there
        // is none.
        const auto cidade = m_c.executar(QStringLiteral("select codcidade from emitente order by codemitente limit 1"));
        cod = m_c.executar(QStringLiteral("insert into cliente (idifood, codcidade, razaosocialnome) "
                                          "values (:i, :c, :n) returning codcliente"),
                           {{"i", id},
                            {"c", cidade.linhas() && !cidade.ehNulo(0, 0) ? cidade.valor(0, 0) : QVariant()},
                            {"n", domain::CabeNaColunaCliente(c.Nome, QStringLiteral("razaosocialnome"))}})
                  .valor(0, 0)
                  .toInt();
    } else {
        cod = r.valor(0, 0).toInt();
        documento = r.valor(0, 1).toString();
    }
    // Written on each order, new customer or not, so the telephone is the one from the latest
    // order.
    m_c.executar(QStringLiteral("update cliente set telefone = :t where codcliente = :k"),
                 {{"t", domain::CabeNaColunaCliente(c.Codigo, QStringLiteral("telefone"))}, {"k", cod}});
    // Only fills a blank: a document already registered is not replaced by the one given on the
    // order.
    if (!c.Documento.isEmpty() && documento.isEmpty())
        m_c.executar(QStringLiteral("update cliente set cnpjcpf = :d where codcliente = :k"),
                     {{"d", c.Documento.left(18)}, {"k", cod}});
    // The address follows the latest order that has delivery data; an order without it, such as a
    // pick-up, leaves the registered address as it is.
    if (Pedido.Entrega) {
        const TiEntrega& e = *Pedido.Entrega;
        m_c.executar(QStringLiteral("update cliente set logradouro = :l, numero = :n, complemento = :c, bairro = :b, "
                                    "observacao = :o where codcliente = :k"),
                     {{"l", domain::CabeNaColunaCliente(e.Logradouro, QStringLiteral("logradouro"))},
                      {"n", e.Numero.left(20)},
                      {"c", domain::CabeNaColunaCliente(e.Complemento, QStringLiteral("complemento"))},
                      {"b", domain::CabeNaColunaCliente(e.Bairro, QStringLiteral("bairro"))},
                      {"o", e.Observacao.left(255)},
                      {"k", cod}});
    }
    return cod;
}

// Reads the settings on each call, unlike the import, which reads them once. 0 means that the
// method has no form linked.
int TDMIntegracao::FormaPagamentoIfood(const TiPagamento& Pagamento) {
    return LerConfig2(m_c).Formas.value(Pagamento.Metodo, 0);
}

// Builds the notes line by line, each ended by a carriage return, and leaves out parts that are
// blank. The order number is the one line that is there in any case.
QString TDMIntegracao::ObservacaoPedidoIfood(const TiPedido& p) {
    QString t = QStringLiteral("IFOOD: ") + p.DisplayId + QLatin1Char('\r');
    if (!p.ExtraInfo.trimmed().isEmpty())
        t += p.ExtraInfo + QLatin1Char('\r');
    if (p.Cliente && !p.Cliente->Documento.isEmpty())
        t += QStringLiteral("CPF: ") + p.Cliente->Documento + QLatin1Char('\r');
    // An immediate order shows the pick-up or delivery time, a scheduled one its window, such as
    // "AGENDADO 19:00 - 19:30". A missing date or one not after Ano2000 leaves out the pick-up or
    // scheduled line.
    if (p.OrderTiming == TTipoMomento::TImediato) {
        if (p.Retirada_DataHora.isValid() && p.Retirada_DataHora > Ano2000)
            t += QStringLiteral("RETIRADA ") + Hora(p.Retirada_DataHora) + QLatin1Char('\r');
        if (p.Entrega)
            t += QStringLiteral("ENTREGA ") + Hora(p.Entrega->DataHora) + QLatin1Char('\r');
    } else if (p.DTInicioEntrega.isValid() && p.DTInicioEntrega > Ano2000) {
        t += QStringLiteral("AGENDADO ") + Hora(p.DTInicioEntrega) + QStringLiteral(" - ") + Hora(p.DTFimEntrega) +
             QLatin1Char('\r');
    }
    if (!p.Retirada_Observacao.trimmed().isEmpty())
        t += p.Retirada_Observacao + QLatin1Char('\r');
    if (p.Entrega) {
        if (!p.Entrega->Observacao.trimmed().isEmpty())
            t += p.Entrega->Observacao + QLatin1Char('\r');
        if (!p.Entrega->Referencia.trimmed().isEmpty())
            t += p.Entrega->Referencia + QLatin1Char('\r');
    }
    return t;
}

// The customer's remark first, then one line for each option: with the mark "+", quantity 2, unit
// "UN" and name "Bacon" it reads "+ 2 UN Bacon". The quantity follows the default locale, so one
// and a half is "1,5" in a Brazilian setting.
QString TDMIntegracao::ObservacaoItemIfood(const TiItem& Item) {
    QString t;
    if (!Item.Observacoes.isEmpty())
        t += QStringLiteral("OBS: ") + Item.Observacoes + QLatin1Char('\r');
    const QString marca = LerConfig2(m_c).IdentificacaoAcrescimo;
    for (const TiOpcao& o : Item.Opcoes)
        t += marca + QLatin1Char(' ') + QLocale().toString(o.Quantidade, 'g', 15) + QLatin1Char(' ') + o.Unidade +
             QLatin1Char(' ') + o.Nome + QLatin1Char('\r');
    return t;
}

// Shared by ready and dispatch. A row without an order id is ignored silently, while one not yet
// imported gets a notice.
void TDMIntegracao::StatusNaPlataforma(int CodPolling, bool Despachar) {
    if (CodPolling <= 0)
        return;
    const LinhaPolling l = LerPolling(m_c, CodPolling);
    if (l.OrderId.isEmpty())
        return;
    if (l.CodEntrega <= 0) {
        shell::ExibirMensagem(NaoImportado);
        return;
    }
    // Only a confirmed order or one in preparation can go forward. In any other state nothing is
    // sent; the list is refreshed, as it may be showing an older state.
    if (l.FullCode != QLatin1String("CONFIRMED") && l.FullCode != QLatin1String("PREPARATION_STARTED")) {
        Atualizar();
        return;
    }
    // The platform is called with the id inside the stored order; the OrderId column only served
    // to see that there is one.
    const QString id = TiPedido(l.Pedido).Id;
    if (!(Despachar ? m_ifood.Despachar(id) : m_ifood.Pronto(id)))
        return;
    // Reached only after the platform agreed. It changes the local status alone and leaves
    // `fullcode` as it was.
    m_c.executar(QStringLiteral("update polling set status = :s where codpolling = :k"),
                 {{"s", Despachar ? QStringLiteral("DESPACHADO") : QStringLiteral("PRONTO")}, {"k", CodPolling}});
    Atualizar();
}

void TDMIntegracao::DespacharPedidoIntegracao(int CodPolling) { StatusNaPlataforma(CodPolling, true); }
void TDMIntegracao::ProntoPedidoIntegracao(int CodPolling) { StatusNaPlataforma(CodPolling, false); }

// Where the order is still live on the platform, permission, reason and the platform's agreement
// come first, and each can stop the cancellation before anything is written. The local steps
// follow: row, delivery, printed slip and list.
void TDMIntegracao::CancelarPedidoIntegracao(int CodPolling) {
    if (CodPolling <= 0)
        return;
    const LinhaPolling l = LerPolling(m_c, CodPolling);
    if (l.OrderId.isEmpty())
        return;
    if (l.CodEntrega <= 0) {
        shell::ExibirMensagem(NaoImportado);
        return;
    }
    const QString f = l.FullCode;
    // "READY_TO_PICKUP" is the platform's spelling of a ready order: still live there.
    const bool naPlataforma = f == QLatin1String("PLACED") || f == QLatin1String("CONFIRMED") ||
                              f == QLatin1String("READ_TO_PICKUP") || f == QLatin1String("READY_TO_PICKUP") ||
                              f == QLatin1String("DISPATCHED");
    // An order in another state, for instance already CANCELLED there, skips the password, the
    // reason and the platform call and is cancelled only here.
    if (naPlataforma) {
        const bool comSenha =
            m_c.executar(QStringLiteral("select coalesce(cancelarcomsenha, false) from configuracao limit 1"))
                .valor(0, 0)
                .toBool();
        // When the setting asks for a password, a missing authorisation function counts as a
        // refusal, not as permission.
        if (comSenha && !(AutorizarCancelamento && AutorizarCancelamento()))
            return;
        const TRespostaMotivo r = EscolherMotivo ? EscolherMotivo() : TRespostaMotivo{};
        if (!r.Confirmado) {
            shell::ExibirMensagem(QStringLiteral("Operacao não realizada!"));
            return;
        }
        // The position indexes the list of reasons, so it must lie inside it. Position 0,
        // "Outros", says nothing by itself and needs a typed text; for the others the text is not
        // sent.
        if (r.Posicao < 0 || r.Posicao >= MotivosCancelamentoIfood().size() ||
            (r.Posicao == 0 && r.Texto.trimmed().isEmpty())) {
            shell::ExibirMensagem(QStringLiteral("Não informado motivo do cancelamento."));
            return;
        }
        const TiPedido pedido(l.Pedido);
        if (!m_ifood.Cancelar(pedido.Id, MotivosCancelamentoIfood()[r.Posicao].Codigo,
                              r.Posicao == 0 ? r.Texto.trimmed() : QString()))
            return;
    }
    // After this point the cancellation stands. The callback gets false so that it does not ask
    // the operator once more.
    m_c.executar(QStringLiteral("update polling set status = 'CANCELADO' where codpolling = :k"), {{"k", CodPolling}});
    if (funCancelaEntrega)
        funCancelaEntrega(l.CodEntrega, false);
    if (ImprimirGuiaCancelamento) {
        // The order is already cancelled when the slip is printed, so a printer failure is only
        // logged and the list is still refreshed.
        try {
            ImprimirGuiaCancelamento(l.CodEntrega);
        } catch (const std::exception& e) {
            shell::GravarLogErro(Modulo, Tabela, QStringLiteral("CancelarPedidoIntegracao"),
                                 QStringLiteral("codpolling %1: ").arg(CodPolling) + QString::fromUtf8(e.what()));
        }
    }
    Atualizar();
}

// Tells the platform nothing. It writes 'FINALIZADO' over the platform's event code, a value the
// ready and dispatch steps do not accept, so after it they only refresh the list. A key without a
// row reads as delivery 0 and gets the "not imported" notice.
void TDMIntegracao::FinalizarPedidoIntegracao(int CodPolling) {
    if (CodPolling <= 0)
        return;
    const LinhaPolling l = LerPolling(m_c, CodPolling);
    if (l.CodEntrega >= 1) {
        m_c.executar(QStringLiteral("update polling set fullcode = 'FINALIZADO' where codpolling = :k"),
                     {{"k", CodPolling}});
        Atualizar();
    } else {
        shell::ExibirMensagem(NaoImportado);
    }
}

} // namespace mesalto::integracao
