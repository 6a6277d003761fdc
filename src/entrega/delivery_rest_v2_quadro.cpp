// The delivery board's actions: own orders change only here; marketplace
// orders change on the platform first, then here.
#include "entrega/delivery_rest_v2.h"

#include "domain/controllers/integracao_delivery.h"
#include "entrega/controller_entrega.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega/dm_entrega.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/fila_entrega_v2.h"
#include "entrega/importacao_pedido.h"
#include "entrega/internos.h"
#include "integracao/falha_plataforma.h"
#include "integracao/vinculos.h"
#include "mesa/abridores_dialogos_v2.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/relogio.h"

namespace mesalto::entrega {

using integracao::TIntegracaoPedidoAcao;

namespace {

// Only the left side is trimmed, and case is ignored, so " pronto " equals "PRONTO"; the literal
// on the right must carry no outer blanks or nothing will match it.
bool Igual(const QString& a, const char* b) { return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString Aspas = QStringLiteral("\"");

// The wait overlay is hidden before asking, so the question never has to share the screen with it.
// When no dialog service is installed the answer counts as "no", which means a step that needs
// consent stops instead of going on unasked.
bool Confirmar(const QString& titulo, const QString& pergunta, const QString& sim, const QString& detalhe,
               bool destrutivo, const QString& nao) {
    mesa::EsconderAguardeSeVisivel();
    auto* d = mesa::DialogosV2();
    return d && d->Confirmar(titulo, pergunta, sim, detalhe, destrutivo, nao);
}

// Ties the log row to the order's store, code and platform, so p must be a loaded order. The tag
// is fixed to ETAPA, while the board's cancellation notices further down select on evento =
// 'CANCELAMENTO'.
void Registrar(bd::Conexao& c, const domain::TIntegracaoDeliveryPedido& p, const QString& resultado,
               const QString& mensagem, const QString& detalhe = {}) {
    domain::TController_IntegracaoDeliveryLog(c).Registrar(p.CodIntegracaoDeliveryLoja, p.CodIntegracaoDeliveryPedido,
                                                           p.Plataforma, QStringLiteral("ETAPA"), resultado, mensagem,
                                                           detalhe);
}

} // namespace

// ---- card and action set

bool TPedidoQuadroV2::EhEntrega() const { return Igual(Origem, "DELIVERY") || Igual(Origem, "ENTREGA"); }

// Both halves are needed: an own order has the house platform name and no integration order code.
// With the same name but Cod = 5 it would take the marketplace route in ExecutarAcao.
bool TPedidoQuadroV2::Proprio() const { return Igual(Plataforma, "VIANOR") && Cod <= 0; }

// Builds the card from the row the dataset stands on and does not move the cursor. A closed or
// empty dataset gives back a card with its default values.
TPedidoQuadroV2 TPedidoQuadroV2::DaLinha(const dados::ConjuntoDados& ds) {
    TPedidoQuadroV2 p;
    if (!ds.Active() || ds.IsEmpty())
        return p;
    p.Cod = ds.FieldByName(QStringLiteral("cod")).AsInteger();
    p.CodEntrega = ds.FieldByName(QStringLiteral("codentrega")).AsInteger();
    p.Numero = ds.FieldByName(QStringLiteral("numero")).AsString().trimmed();
    p.Plataforma = ds.FieldByName(QStringLiteral("plataforma")).AsString();
    p.Origem = ds.FieldByName(QStringLiteral("origem")).AsString();
    p.Etapa = ds.FieldByName(QStringLiteral("status_v2")).AsString();
    // This column is optional in the query: FindField is used with a null test, so a dataset
    // without it keeps the card's default.
    if (const dados::Campo* f = ds.FindField(QStringLiteral("aceite_pendente")))
        p.AceitePendente = f->AsBoolean();
    return p;
}

// Bit i is printed as nomes[i], so the array must keep the order of the action enum, and a new
// action needs both a new name and a higher loop limit. Bits 0 and 1 set give "[apAceitar,
// apCancelar]"; an empty set gives "[]".
QString TAcoesPedidoV2::texto() const {
    static const char* nomes[] = {"apAceitar", "apCancelar", "apPronto", "apDespachar", "apFinalizar", "apReabrir"};
    QStringList r;
    for (int i = 0; i < 6; ++i)
        if (FBits & (1u << i))
            r << QLatin1String(nomes[i]);
    return QStringLiteral("[") + r.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// Memory of cancellations asked of a channel and not yet answered: order code to time of the
// request. It lives only as long as the process. CancelarPedidoPainel inserts,
// AvisosDeCancelamento removes on a refusal. Callers get the map itself by reference, and QHash
// has no locking of its own, so they must all be on one thread.
QHash<int, QDateTime>& CancelamentosSolicitados() {
    static QHash<int, QDateTime> mapa;
    return mapa;
}

// The name is trimmed and put in upper case before the lookup. t is read only when the lookup
// succeeds; an unknown platform becomes nullopt, which both capability tests below turn into "no".
std::optional<integracao::TIntegracaoDeliveryTipo> PlataformaParaTipo(const QString& APlataforma) {
    integracao::TIntegracaoDeliveryTipo t;
    if (integracao::TipoDaPlataforma(APlataforma.trimmed().toUpper(), t))
        return t;
    return std::nullopt;
}

// The adapter is built from the type alone, with no store and no connection, because it is only
// asked what it supports. Nothing is sent to the platform.
bool TcDeliveryRestV2::SuportaDespachoPlataforma(const QString& APlataforma) {
    const auto tipo = PlataformaParaTipo(APlataforma);
    if (!tipo)
        return false;
    const auto a = integracao::CriarAdapterPedidosPorTipo(*tipo);
    return a && a->SuportaAcao(integracao::ipaDespachar);
}

// Despatch is obligatory when the platform takes the despatch event but has no finish event:
// despatch is then the last step it can be told about. A platform with both events gives false
// here and true in SuportaDespachoPlataforma.
bool TcDeliveryRestV2::DespachoObrigatorioPlataforma(const QString& APlataforma) {
    const auto tipo = PlataformaParaTipo(APlataforma);
    if (!tipo)
        return false;
    const auto a = integracao::CriarAdapterPedidosPorTipo(*tipo);
    return a && a->SuportaAcao(integracao::ipaDespachar) && !a->SuportaAcao(integracao::ipaFinalizar);
}

// Works from the card and the enabled stages alone, without reading the order again. A card with
// no delivery behind it can only be accepted or cancelled. After that the stage decides, and a
// stage outside the four tested adds nothing beyond a pending acceptance.
TAcoesPedidoV2 TcDeliveryRestV2::AcoesDoPedido(const TPedidoQuadroV2& P, const TEtapasLigadasV2& AEtapas) {
    if (P.Vazio())
        return {};
    if (P.CodEntrega <= 0)
        return {apAceitar, apCancelar};
    // obrigatorio and possivel exclude each other, and both are false for an order that is not a
    // delivery, such as one collected at the counter, which therefore goes straight to finishing.
    const bool obrigatorio = P.EhEntrega() && DespachoObrigatorioPlataforma(P.Plataforma);
    const bool possivel = P.EhEntrega() && !obrigatorio &&
                          (Igual(P.Plataforma, "VIANOR") || SuportaDespachoPlataforma(P.Plataforma));
    // Ends the set for an order that has not left yet. An obligatory despatch replaces finishing
    // and ignores whether the on-the-road stage is enabled; finishing is then offered only from
    // DESPACHADO. Example for PRONTO with EmRota on: an own delivery gets cancel, despatch and
    // finish, an obligatory platform gets cancel and despatch. With EmRota off, the own delivery
    // gets cancel and finish.
    auto cauda = [&](TAcoesPedidoV2& r) {
        if (obrigatorio) {
            r += apDespachar;
            return;
        }
        if (possivel && AEtapas.EmRota)
            r += apDespachar;
        r += apFinalizar;
    };
    TAcoesPedidoV2 r;
    // The acceptance is sent again until the platform takes it.
    if (P.AceitePendente && P.Cod > 0 && !Igual(P.Etapa, "FINALIZADO"))
        r += apAceitar;
    // With the ready stage switched off, the order goes from preparation directly to the closing
    // actions, so cauda is needed here as well as under PRONTO.
    if (Igual(P.Etapa, "EM_PREPARO")) {
        r += apCancelar;
        if (AEtapas.Pronto)
            r += apPronto;
        cauda(r);
    } else if (Igual(P.Etapa, "PRONTO")) {
        r += apCancelar;
        cauda(r);
    } else if (Igual(P.Etapa, "DESPACHADO")) {
        r += apCancelar;
        r += apFinalizar;
    } else if (Igual(P.Etapa, "FINALIZADO")) {
        // Only an own order can come back from FINALIZADO. ExecutarAcao repeats this test for
        // apReabrir, so the two must change together.
        if (P.Proprio())
            r += apReabrir;
    }
    return r;
}

// ---- carrying out

void TcDeliveryRestV2::Aguardar(const QString& texto) {
    // The hooks in m_aguarde take the place of the shared overlay. Mostrar and Esconder are tested
    // separately, so they must be set as a pair; otherwise one overlay would be shown and the
    // other one hidden.
    if (m_aguarde.Mostrar)
        m_aguarde.Mostrar(texto);
    else
        mesa::MostrarAguarde(texto, QString());
}

void TcDeliveryRestV2::PararDeAguardar() {
    if (m_aguarde.Esconder)
        m_aguarde.Esconder();
    else
        mesa::EsconderAguarde();
}

namespace {
// Hides the overlay when the scope ends, also on an exception.
template <typename F> auto SobAguardeQuadro(TcDeliveryRestV2* s, void (TcDeliveryRestV2::*esconder)(), F&& f) {
    // The helper only hides; the caller must call Aguardar first. The guard dies as this function
    // returns, after f has produced its result, so the overlay is already gone when the caller
    // opens a dialog about that result.
    struct Guarda {
        TcDeliveryRestV2* s;
        void (TcDeliveryRestV2::*e)();
        ~Guarda() { (s->*e)(); }
    } g{s, esconder};
    return f();
}
} // namespace

// Sends each action down one of two routes: own orders are addressed by CodEntrega and change only
// in the database, marketplace orders by Cod and go through the platform. It does not consult
// AcoesDoPedido, so the stage rules hold only if the caller offers actions from that set. False
// means nothing to act on, a refusal by the operator or a failure.
bool TcDeliveryRestV2::ExecutarAcao(TAcaoPedidoV2 AAcao, const TPedidoQuadroV2& P, bool ASolicitarEntregador,
                                    const mesa::TAvisoV2* AAviso) {
    if (P.Vazio())
        return false;
    const bool proprio = P.Proprio();
    switch (AAcao) {
    case apAceitar:
        // An own order has no one to accept it towards, so this action is for orders with an
        // integration code only.
        return !proprio && P.Cod > 0 && AceitarPedido(P.Cod);
    case apCancelar:
        return proprio ? CancelarEntregaInterna(P.CodEntrega, AAviso) : CancelarPedidoPainel(P.Cod);
    case apPronto:
        return proprio ? AvancarEtapaEntregaInterna(P.CodEntrega, QStringLiteral("PRONTO")) : MarcarProntoPedido(P.Cod);
    case apDespachar: {
        // An own delivery goes on the road with its courier: asked when the
        // board asks it, and whenever none was named yet (a marketplace's
        // order may travel with the platform's courier).
        const bool precisaEntregador = proprio && P.EhEntrega();
        // The courier is asked for in two cases: the board requests it, for whichever kind of
        // order, or an own delivery still has none. An own delivery that already has a courier
        // goes out without a question when ASolicitarEntregador is false.
        if (P.CodEntrega > 0 && (ASolicitarEntregador || (precisaEntregador && !TemEntregador(P.CodEntrega)))) {
            TDMEntrega* dm = DMEntregaDoQuadroV2 ? DMEntregaDoQuadroV2() : nullptr;
            if (!dm || !dm->InformarEntregador(P.CodEntrega, true))
                return false;
            // The database is read again instead of relying on the dialog's answer, because an own
            // delivery must not reach DESPACHADO without a stored courier. A marketplace order
            // passes this point without one.
            if (precisaEntregador && !TemEntregador(P.CodEntrega)) {
                mesa::InformarV2(QStringLiteral("Despachar pedido"), QStringLiteral("O pedido não saiu."),
                                 QStringLiteral("Escolha o entregador que leva o pedido."));
                return false;
            }
        }
        return proprio ? AvancarEtapaEntregaInterna(P.CodEntrega, QStringLiteral("DESPACHADO"))
                       : DespacharPedidoPainel(P.Cod);
    }
    case apFinalizar:
        // Payment and closing come before the stage. If the operator backs out, the order keeps
        // its present stage and the platform hears nothing.
        if (!FinalizarComConfirmacao(P))
            return false;
        return proprio ? AvancarEtapaEntregaInterna(P.CodEntrega, QStringLiteral("FINALIZADO"))
                       : FinalizarPedidoPainel(P.Cod);
    case apReabrir: {
        if (!proprio)
            return false;
        // The delivery module comes through a hook that may be unset; reopening then simply
        // reports false.
        TDMEntrega* dm = DMEntregaDoQuadroV2 ? DMEntregaDoQuadroV2() : nullptr;
        return dm && ReabrirPedidoEntregaV2(*dm, P.CodEntrega, AAviso);
    }
    }
    return false;
}

// An unset courier is read as 0 and gives false, and so does a delivery code that matches no row.
bool TcDeliveryRestV2::TemEntregador(int ACodEntrega) {
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(codfuncionarioentrega, 0) > 0 from entrega where codentrega = :e"),
        {{QStringLiteral("e"), ACodEntrega}});
    return r.linhas() > 0 && r.valor(0, 0).toBool();
}

// Makes sure the delivery is closed before it may be finished. With no delivery yet there is
// nothing to close, so it answers true and leaves the closing to the import in
// FinalizarPedidoPainel. A closed delivery needs only a yes from the operator; an open one goes
// through the closing screen.
bool TcDeliveryRestV2::FinalizarComConfirmacao(const TPedidoQuadroV2& P) {
    if (P.CodEntrega <= 0)
        return true;
    if (EntregaFechada(P.CodEntrega))
        return Confirmar(QStringLiteral("Finalizar pedido"),
                         QStringLiteral("Mover o pedido nº ") + P.Numero + QStringLiteral(" para Finalizados?"),
                         QStringLiteral("Finalizar"), QStringLiteral("Ele já está fechado: o pagamento já foi registrado."),
                         false, QStringLiteral("Voltar"));
    TDMEntrega* dm = DMEntregaDoQuadroV2 ? DMEntregaDoQuadroV2() : nullptr;
    if (!dm)
        return false;
    FecharPedidoEntregaV2(*dm, P.CodEntrega, true);
    // The stored status decides, not the closing call: if the operator leaves that screen without
    // closing, this reads false and finishing stops.
    return EntregaFechada(P.CodEntrega);
}

// Common path of ready, despatch and finish. The platform is told first, and the stage here
// changes only if it accepted, if it has no such event, if the channel finishes the order itself,
// or if the operator agrees to advance here alone. ASilencioso suppresses messages and questions,
// though not the wait overlay; AMotivo then carries the reason. It is empty on success.
bool TcDeliveryRestV2::AvancarEtapaPlataforma(int ACodPedido, TIntegracaoPedidoAcao AAcao, const QString& ANovaEtapa,
                                              const QString& ARotulo, bool ASilencioso, QString& AMotivo) {
    AMotivo.clear();
    TController_IntegracaoDeliveryPedido ctrl(m_c);
    const auto pedido = ctrl.Get(ACodPedido);
    if (pedido->CodIntegracaoDeliveryPedido <= 0) {
        AMotivo = QStringLiteral("Pedido não encontrado.");
        if (!ASilencioso)
            mesa::InformarV2(QStringLiteral("Pedido"), AMotivo);
        return false;
    }
    auto loja = integracao::TController_IntegracaoDeliveryLoja(m_c).Get(pedido->CodIntegracaoDeliveryLoja);
    // A store that cannot be found leaves adapter null. That is not an error here: the step falls
    // through to the branch that changes only the board.
    const auto adapter = loja && loja->CodIntegracaoDeliveryLoja > 0 ? integracao::CriarAdapterPedidos(loja.get(), &m_c)
                                                                      : nullptr;
    bool aplicar = false;
    // Some channels conclude the order on their own side. Only the stored order tells, so it is
    // parsed before finishing; when the flag is set no finish event is sent and the stage changes
    // here alone.
    if (adapter && AAcao == integracao::ipaFinalizar) {
        std::unique_ptr<integracao::TPedidoDelivery> parsed;
        try {
            parsed = adapter->ParsePedido(pedido->JsonPedido);
        } catch (const std::exception&) {
            // An unreadable stored order is finished like any other.
        }
        if (parsed && parsed->FinalizadoPeloCanal) {
            const QString canal = parsed->Canal.trimmed().isEmpty() ? QStringLiteral("canal") : parsed->Canal.trimmed();
            Registrar(m_c, *pedido, QStringLiteral("SUCESSO"),
                      ARotulo + QStringLiteral(" aplicada apenas no painel: quem conclui este ") +
                          QStringLiteral("pedido e o ") + canal + QStringLiteral(" (a conclusao chega pelo polling)."));
            aplicar = true;
        }
    }
    if (!aplicar && adapter && adapter->SuportaAcao(AAcao)) {
        Aguardar(QStringLiteral("Enviando ") + Aspas + ARotulo + Aspas + QStringLiteral(" à plataforma..."));
        const integracao::TResultadoIntegracao r =
            SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar, [&] {
                return integracao::ChamarPlataforma([&] {
                    // The three wrappers in this class pass only ready, despatch or finish, so
                    // default stands for finish. A new action needs its own case, or it would be
                    // sent as a finish.
                    switch (AAcao) {
                    case integracao::ipaPronto:
                        return adapter->MarcarPronto(pedido->IdExterno);
                    case integracao::ipaDespachar:
                        return adapter->DespacharPedido(pedido->IdExterno);
                    default:
                        return adapter->FinalizarPedido(pedido->IdExterno);
                    }
                });
            });
        if (r.Sucesso) {
            Registrar(m_c, *pedido, QStringLiteral("SUCESSO"), ARotulo + QStringLiteral(" enviado a plataforma."));
        } else if (ASilencioso) {
            // In a batch nobody is there to be asked, so a refusal leaves the stage untouched and
            // hands the reason back to the caller.
            AMotivo = r.Mensagem;
            Registrar(m_c, *pedido, QStringLiteral("ALERTA"),
                      ARotulo + QStringLiteral(" recusado pela plataforma no lote: ") + r.Mensagem);
            return false;
        } else {
            // The operator may still move the order on here, for example when the food has already
            // left. Saying no returns before any stage is written; saying yes leaves an ALERTA row
            // with the platform's answer.
            if (!Confirmar(QStringLiteral("Etapa do pedido"), QStringLiteral("Avançar a etapa apenas aqui?"),
                           QStringLiteral("Avançar aqui"),
                           QStringLiteral("A plataforma não aceitou ") + Aspas + ARotulo + Aspas + QStringLiteral(": ") +
                               r.Mensagem,
                           false, QStringLiteral("Voltar"))) {
                AMotivo = r.Mensagem;
                return false;
            }
            Registrar(m_c, *pedido, QStringLiteral("ALERTA"),
                      ARotulo + QStringLiteral(" avancado so no painel. Plataforma: ") + r.Mensagem);
        }
    } else if (!aplicar) {
        // Reached when there is no adapter or it lacks this event. The board still advances, and
        // the log records that nothing was sent.
        Registrar(m_c, *pedido, QStringLiteral("SUCESSO"),
                  ARotulo + QStringLiteral(" aplicada apenas no painel (esta plataforma ") +
                      QStringLiteral("nao recebe este evento)."));
    }
    // StatusExterno goes back as it was read at the start, so this update changes the local stage
    // and not the platform's own status.
    ctrl.AtualizarStatus(ACodPedido, ANovaEtapa, pedido->StatusExterno);
    // The linked delivery must follow, or the order and its delivery would stand at different
    // stages. A null or zero code means the order was not imported yet.
    if (pedido->CodEntrega.GetValueOrDefault() > 0)
        TController_EntregaIntegracao(m_c).AtualizarEtapa(pedido->CodEntrega.GetValueOrDefault(), ANovaEtapa);
    return true;
}

bool TcDeliveryRestV2::MarcarProntoPedido(int ACodPedido) {
    QString motivo;
    // The reason is dropped because, with ASilencioso false, the operator has already seen it in a
    // dialog.
    return AvancarEtapaPlataforma(ACodPedido, integracao::ipaPronto, QStringLiteral("PRONTO"),
                                  QStringLiteral("Pedido pronto"), false, motivo);
}

bool TcDeliveryRestV2::DespacharPedidoPainel(int ACodPedido) {
    QString motivo;
    return DespacharPedidoPainel(ACodPedido, false, motivo);
}

// The form for batches: with ASilencioso true it never stops for a question, and AMotivo tells the
// caller why an order stayed behind.
bool TcDeliveryRestV2::DespacharPedidoPainel(int ACodPedido, bool ASilencioso, QString& AMotivo) {
    return AvancarEtapaPlataforma(ACodPedido, integracao::ipaDespachar, QStringLiteral("DESPACHADO"),
                                  QStringLiteral("Despacho"), ASilencioso, AMotivo);
}

// Loads the store and the parsed order together: on true both pointers are set, on false both are
// null, never one alone. It also leaves the order's row in the shared detail dataset, which
// AceitarPedido reads straight afterwards.
bool TcDeliveryRestV2::CarregarPedidoDaLoja(int ACodPedido, bool ASilencioso,
                                            std::unique_ptr<integracao::TIntegracaoDeliveryLoja>& ALoja,
                                            std::unique_ptr<integracao::TPedidoDelivery>& APedido) {
    ALoja.reset();
    APedido.reset();
    // Always returns false, so a failed check can clear the outputs, inform the operator and leave
    // in one statement. In silent mode only the dialog is skipped.
    auto falha = [&](const QString& texto) {
        ALoja.reset();
        APedido.reset();
        if (!ASilencioso)
            mesa::InformarV2(QStringLiteral("Pedido"), texto);
        return false;
    };
    auto& dm = ObterDMDeliveryRestV2(m_c);
    dm.CarregarDetalhe(ACodPedido);
    if (dm.QPedidoDetalhe.IsEmpty())
        return falha(QStringLiteral("Pedido não encontrado."));
    ALoja = integracao::TController_IntegracaoDeliveryLoja(m_c).Get(
        dm.QPedidoDetalhe.FieldByName(QStringLiteral("codloja")).AsInteger());
    if (!ALoja || ALoja->CodIntegracaoDeliveryLoja <= 0)
        return falha(QStringLiteral("A integração (loja) do pedido não foi encontrada."));
    const auto adapter = integracao::CriarAdapterPedidos(ALoja.get(), &m_c);
    if (!adapter)
        return falha(QStringLiteral("A plataforma deste pedido não é suportada para importação."));
    // The stored text may not parse. The exception is recorded and turned into a message for the
    // operator, so callers of this method see a plain false.
    try {
        APedido = adapter->ParsePedido(dm.QPedidoDetalhe.FieldByName(QStringLiteral("json_pedido")).AsString());
    } catch (const std::exception& e) {
        return falha(QStringLiteral("O pedido gravado não pôde ser lido: ") +
                     erros::RegistrarErroOperador(e, QStringLiteral("TcDeliveryRestV2.CarregarPedidoDaLoja")));
    }
    // A parser may also return null without throwing. The right side runs only then, and gives the
    // message and the false result.
    return APedido != nullptr || falha(QStringLiteral("O pedido gravado não pôde ser lido."));
}

// Zero means "do not go on", and callers must stop on it. When delivery payment is not released
// this method returns it without a message of its own; when the computer has no cash register it
// explains where to set one. AOperacao completes that sentence.
int TcDeliveryRestV2::CaixaDoComputador(const QString& AOperacao) {
    if (!mesa::PagamentoEntregaLiberado())
        return 0;
    const int caixa = CaixaDaEstacaoV2 ? CaixaDaEstacaoV2() : 0;
    if (caixa == 0)
        mesa::InformarV2(QStringLiteral("Caixa"), QStringLiteral("Este computador não tem caixa definido."),
                         QStringLiteral("Entre no Restaurante com o caixa para ") + AOperacao + QStringLiteral("."));
    return caixa;
}

// Three situations share this entry: already imported, where only the acceptance is sent again;
// new, where it is imported and accepted; and accepted earlier, where it is imported at the stage
// it already has.
bool TcDeliveryRestV2::AceitarPedido(int ACodPedido) {
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> loja;
    std::unique_ptr<integracao::TPedidoDelivery> pedido;
    if (!CarregarPedidoDaLoja(ACodPedido, false, loja, pedido))
        return false;
    // This is the row that CarregarPedidoDaLoja has just loaded, so it may only be read after that
    // call succeeded and before another order's detail is loaded.
    const auto& detalhe = ObterDMDeliveryRestV2(m_c).QPedidoDetalhe;
    const QString status = detalhe.FieldByName(QStringLiteral("status_v2")).AsString();
    const dados::Campo* entregaCampo = detalhe.FindField(QStringLiteral("codentrega"));
    if (entregaCampo && entregaCampo->AsInteger() > 0) {
        // Imported already: only the acceptance the platform did not take is left.
        QString falha;
        Aguardar(QStringLiteral("Enviando o aceite à plataforma..."));
        const bool aceito = SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar, [&] {
            return TImportacaoPedido(m_c).ReenviarAceitePendente(*loja, *pedido, ACodPedido, falha);
        });
        if (!aceito)
            mesa::InformarV2(QStringLiteral("Aceitar pedido"),
                             QStringLiteral("A plataforma ainda não recebeu o aceite; ele continua pendente."), falha);
        return aceito;
    }
    // An order outside the three starting statuses counts as accepted. So "em_preparo" takes the
    // plain import and is handed on as "EM_PREPARO", while "NOVO" or "ERRO" takes the import that
    // also accepts.
    const bool jaAceito = !Igual(status, "NOVO") && !Igual(status, "COM_ALERTA") && !Igual(status, "ERRO");
    const bool finalizado = Igual(status, "FINALIZADO");
    int caixa = 0;
    // A finished order is imported as closed, which needs a cash register, so the lookup happens
    // only for it. The assignment inside the condition is intended; for other orders caixa stays
    // 0.
    if (finalizado && (caixa = CaixaDoComputador(QStringLiteral("importar pedidos"))) == 0)
        return false;
    Aguardar(QStringLiteral("Importando o pedido..."));
    const TResultadoImportacao r = SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar, [&] {
        TImportacaoPedido imp(m_c);
        return jaAceito ? imp.ImportarPedidoDelivery(loja.get(), pedido.get(), ACodPedido, finalizado, caixa,
                                                     status.trimmed().toUpper())
                        : imp.ImportarEAceitarPedido(loja.get(), pedido.get(), ACodPedido);
    });
    if (r.Motivo == integracao::riOK) {
        // The kitchen works on it either way: the print never waits for the platform.
        if (ImprimirEntregaImportadaV2)
            ImprimirEntregaImportadaV2(loja->CodIntegracaoDeliveryLoja, ACodPedido, r.CodEntrega);
        // A missed acceptance does not undo the import: the operator is told, and the method still
        // reports success because the delivery exists.
        if (!r.AvisoAceite.isEmpty())
            mesa::InformarV2(QStringLiteral("Importar pedido"),
                             QStringLiteral("Pedido importado, mas a plataforma não recebeu o aceite."),
                             r.AvisoAceite + QStringLiteral(" O aceite fica pendente no quadro e é enviado de novo."));
        return true;
    }
    // Unlinked items are something the operator can settle, so the pending list is shown and then
    // the order's detail. The import is not tried again here; the result is that of the two
    // screens, and an unset hook gives false.
    if (r.Motivo == integracao::riVinculoPendente)
        return AbridorPendenciasVinculoV2 && AbridorPendenciasVinculoV2(r.Pendencias.Textos(), r.Mensagem) &&
               AbrirDetalhePedido(ACodPedido);
    mesa::InformarV2(QStringLiteral("Importar pedido"), QStringLiteral("O pedido não foi importado."), r.Mensagem);
    return false;
}

// Finishes a marketplace order, importing it first if it has no delivery yet. The finish step runs
// only after that import succeeded, since otherwise the order would be finished with no delivery
// behind it.
bool TcDeliveryRestV2::FinalizarPedidoPainel(int ACodPedido) {
    const auto pedido = TController_IntegracaoDeliveryPedido(m_c).Get(ACodPedido);
    if (pedido->CodIntegracaoDeliveryPedido <= 0) {
        mesa::InformarV2(QStringLiteral("Finalizar pedido"), QStringLiteral("Pedido não encontrado."));
        return false;
    }
    if (pedido->CodEntrega.GetValueOrDefault() <= 0) {
        // The import below closes the delivery at once, so the cash register must be known before
        // anything is loaded or written.
        const int caixa = CaixaDoComputador(QStringLiteral("importar pedidos"));
        if (caixa == 0)
            return false;
        std::unique_ptr<integracao::TIntegracaoDeliveryLoja> loja;
        std::unique_ptr<integracao::TPedidoDelivery> ped;
        if (!CarregarPedidoDaLoja(ACodPedido, false, loja, ped))
            return false;
        Aguardar(QStringLiteral("Importando e fechando a entrega..."));
        const TResultadoImportacao r = SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar, [&] {
            return TImportacaoPedido(m_c).ImportarPedidoDelivery(loja.get(), ped.get(), ACodPedido, true, caixa);
        });
        if (r.Motivo == integracao::riVinculoPendente)
            return AbridorPendenciasVinculoV2 && AbridorPendenciasVinculoV2(r.Pendencias.Textos(), r.Mensagem) &&
                   AbrirDetalhePedido(ACodPedido);
        if (r.Motivo != integracao::riOK) {
            mesa::InformarV2(QStringLiteral("Finalizar pedido"), QStringLiteral("A entrega não foi importada."),
                             r.Mensagem);
            return false;
        }
    }
    QString motivo;
    // This call loads the order again. The copy read above dates from before the import and still
    // shows no delivery code.
    return AvancarEtapaPlataforma(ACodPedido, integracao::ipaFinalizar, QStringLiteral("FINALIZADO"),
                                  QStringLiteral("Finalizacao"), false, motivo);
}

// The order of steps matters: question, authorisation, platform, then the change here. Each
// refusal returns before anything is written, so an order the platform still holds is not marked
// CANCELADO unless the operator chose to cancel here only.
bool TcDeliveryRestV2::CancelarPedidoPainel(int ACodPedido) {
    TController_IntegracaoDeliveryPedido ctrl(m_c);
    const auto pedido = ctrl.Get(ACodPedido);
    if (pedido->CodIntegracaoDeliveryPedido <= 0) {
        mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido não encontrado."));
        return false;
    }
    QString detalhe;
    // An earlier request does not block a new one. The question only gains the hour it was sent,
    // so the operator knows that confirming asks the channel again.
    if (CancelamentosSolicitados().contains(ACodPedido))
        detalhe = QStringLiteral("O cancelamento deste pedido já foi solicitado ao canal às ") +
                  CancelamentosSolicitados().value(ACodPedido).toString(QStringLiteral("HH:mm")) +
                  QStringLiteral(" e ainda não foi ") + QStringLiteral("confirmado. Confirmar aqui manda uma nova solicitação.");
    if (!Confirmar(QStringLiteral("Cancelar pedido"), QStringLiteral("Cancelar o pedido #") + pedido->NumeroPedido +
                                                           QStringLiteral("?"),
                   QStringLiteral("Cancelar pedido"), detalhe, true, QStringLiteral("Voltar")))
        return false;
    // Kept for two uses: an order without a delivery skips the password, and at the end there is
    // no delivery to cancel.
    const int codEntrega = pedido->CodEntrega.GetValueOrDefault();
    // A delivery asks the same authorisation as an own order's cancellation.
    if (codEntrega > 0 && internos::ligada(m_c, "configuracao", "cancelarcomsenha") &&
        !mesa::AutorizarV2(mesa::TCTipoUsuario::TCCancelamentoEntrega))
        return false;
    auto loja = integracao::TController_IntegracaoDeliveryLoja(m_c).Get(pedido->CodIntegracaoDeliveryLoja);
    const auto adapter = loja && loja->CodIntegracaoDeliveryLoja > 0 ? integracao::CriarAdapterPedidos(loja.get(), &m_c)
                                                                      : nullptr;
    bool cancelarAqui = false;
    // With no adapter or no cancel event, a second question is asked, because the platform will
    // not learn of the cancellation. Agreeing skips the whole exchange below.
    if (!adapter || !adapter->SuportaAcao(integracao::ipaCancelar)) {
        if (!Confirmar(QStringLiteral("Cancelar pedido"), QStringLiteral("Cancelar apenas aqui?"),
                       QStringLiteral("Cancelar aqui"), QStringLiteral("Esta plataforma não recebe cancelamento por aqui."),
                       true, QStringLiteral("Voltar")))
            return false;
        cancelarAqui = true;
    }
    if (!cancelarAqui) {
        QStringList motivos;
        Aguardar(QStringLiteral("Consultando os motivos de cancelamento..."));
        // The reasons are fetched for this very order before the operator chooses. A failed query
        // ends the attempt; it must not be taken for an empty list, which has a meaning of its own
        // below.
        const auto lista = SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar,
                                            [&] {
                                                return integracao::ChamarPlataforma([&] {
                                                    return adapter->ListarMotivosCancelamento(pedido->IdExterno, motivos);
                                                });
                                            });
        if (!lista.Sucesso) {
            mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("O cancelamento não pode ser feito agora."),
                             lista.Mensagem);
            return false;
        }
        QString motivo, codigo;
        // A successful but empty list means that the platform offers no fixed reasons, so the
        // operator writes one and codigo stays empty. Otherwise the selection screen fills in both
        // the code and the text.
        if (motivos.isEmpty()) {
            if (!mesa::AbridorMotivoCancelamentoV2 ||
                !mesa::AbridorMotivoCancelamentoV2(
                    QStringLiteral("Cancelar pedido"), QStringLiteral("Pedido"), QStringLiteral("#") + pedido->NumeroPedido,
                    QStringLiteral("O motivo vai para a plataforma junto com o cancelamento."), true, true, motivo,
                    QStringLiteral("Cancelar pedido"), true, QString()))
                return false;
            // Trimmed first and cut afterwards, so outer blanks do not use up the limit: a text of
            // 300 characters is sent as its first 255. A reason made only of blanks ends up empty
            // and is refused.
            motivo = motivo.trimmed().left(255);
            if (motivo.isEmpty()) {
                mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Informe o motivo do cancelamento."));
                return false;
            }
        } else if (!AbridorSelecionarMotivoCancelamentoV2 ||
                   !AbridorSelecionarMotivoCancelamentoV2(motivos, codigo, motivo)) {
            return false;
        }
        Aguardar(QStringLiteral("Enviando o cancelamento à plataforma..."));
        const auto r = SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar,
                                        [&] {
                                            return integracao::ChamarPlataforma(
                                                [&] { return adapter->CancelarPedido(pedido->IdExterno, motivo, codigo); });
                                        });
        if (!r.Sucesso) {
            mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("A plataforma não aceitou o cancelamento."),
                             r.Mensagem);
            return false;
        }
        const QString motivoLog = codigo.isEmpty() ? motivo : motivo + QStringLiteral(" (codigo ") + codigo + QStringLiteral(")");
        // The channel took the request but has not decided. Neither the order nor the delivery
        // changes yet, and true means only that the request went out. A repeated request replaces
        // the stored time.
        if (r.Solicitado) {
            CancelamentosSolicitados().insert(ACodPedido, Relogio::agora());
            Registrar(m_c, *pedido, QStringLiteral("ALERTA"),
                      QStringLiteral("Cancelamento SOLICITADO ao canal (aguardando a confirmacao dele). Motivo: ") +
                          motivoLog,
                      r.Mensagem);
            mesa::InformarV2(QStringLiteral("Cancelar pedido"), QStringLiteral("Cancelamento solicitado ao canal."),
                             QStringLiteral("O pedido continua no status atual até o canal confirmar. Quando ele "
                                            "confirmar, o pedido e a entrega são cancelados aqui sozinhos. Se o canal "
                                            "recusar, o pedido segue normalmente."));
            return true;
        }
        Registrar(m_c, *pedido, QStringLiteral("SUCESSO"),
                  QStringLiteral("Cancelamento enviado a plataforma. Motivo: ") + motivoLog);
    }
    // Reached in two ways: the platform cancelled at once, or the operator chose to cancel here
    // only. The platform's own status is kept as read.
    ctrl.AtualizarStatus(ACodPedido, QStringLiteral("CANCELADO"), pedido->StatusExterno);
    if (codEntrega > 0) {
        TDMEntrega* dm = DMEntregaDoQuadroV2 ? DMEntregaDoQuadroV2() : nullptr;
        if (dm) {
            mesa::InstalarDialogosImpressaoV2();
            // The print dialogs are needed only while the delivery is being cancelled. The
            // destructor removes them when the block ends, even if the cancellation throws.
            struct Remover {
                ~Remover() { mesa::RemoverDialogosImpressaoV2(); }
            } remover;
            CancelarEntrega(*dm, codEntrega, false);
        }
    }
    return true;
}

// Reads with the cursor as it stands and then lets the other overload advance it. Both halves must
// see the same AUltimoLog, since its sign decides which shape the result has.
QStringList TcDeliveryRestV2::AvisosDeCancelamento(int& AUltimoLog) {
    return AvisosDeCancelamento(LerAvisosDeCancelamento(m_c, AUltimoLog), AUltimoLog);
}

// A negative cursor marks the first call: only the highest log code is fetched, so old
// cancellations are not announced when the board opens. From then on the rows after the cursor are
// returned.
bd::Resultado TcDeliveryRestV2::LerAvisosDeCancelamento(bd::Conexao& c, int AUltimoLog) {
    if (AUltimoLog < 0)
        return c.executar(QStringLiteral("select coalesce(max(codintegracaodeliverylog), 0) from "
                                         "integracaodeliverylog"));
    // The column order is a contract with the reader below: log code, order code, message, detail,
    // number. The left join keeps rows that have no order. A blank order number falls back to the
    // external code, so '  ' with 'A7' shows as 'A7'.
    return c.executar(
        QStringLiteral("select l.codintegracaodeliverylog, coalesce(l.codintegracaodeliverypedido, 0), "
                       "coalesce(l.mensagem, ''), coalesce(l.detalhe, ''), "
                       "coalesce(nullif(trim(p.numero_pedido), ''), trim(p.id_externo), '') "
                       "from integracaodeliverylog l left join integracaodeliverypedido p "
                       "on p.codintegracaodeliverypedido = l.codintegracaodeliverypedido "
                       "where l.codintegracaodeliverylog > :m and l.evento = 'CANCELAMENTO' "
                       "order by l.codintegracaodeliverylog"),
        {{QStringLiteral("m"), AUltimoLog}});
}

// Turns the rows into notices and moves the cursor past them, so each row is announced once.
// Starting at -1 with a highest code of 120, the first call gives no notices and sets 120; if rows
// 121 and 123 follow, the next call gives two notices and sets 123.
QStringList TcDeliveryRestV2::AvisosDeCancelamento(const bd::Resultado& r, int& AUltimoLog) {
    QStringList avisos;
    if (AUltimoLog < 0) {
        // An empty result still moves the cursor from negative to 0, so the next call looks for
        // notices instead of starting over.
        AUltimoLog = r.linhas() ? r.valor(0, 0).toInt() : 0;
        return avisos;
    }
    for (int i = 0; i < r.linhas(); ++i) {
        // The maximum keeps the cursor from moving back, whatever the order of the rows.
        AUltimoLog = qMax(AUltimoLog, r.valor(i, 0).toInt());
        const int pedido = r.valor(i, 1).toInt();
        const QString detalhe = r.valor(i, 3).toString();
        // Refused: the order goes on, so a new request starts from scratch.
        if (detalhe.contains(QLatin1String("CANCELLATION_REQUEST_FAILED")) ||
            detalhe.contains(QLatin1String("CONSUMER_CANCELLATION_DENIED")))
            CancelamentosSolicitados().remove(pedido);
        const QString numero = r.valor(i, 4).toString();
        // Without a number the prefix is left out entirely, so the notice does not begin with a
        // bare "Pedido #".
        avisos << (numero.isEmpty() ? QString() : QStringLiteral("Pedido #") + numero + QStringLiteral(": ")) +
                      r.valor(i, 2).toString();
    }
    return avisos;
}

// No platform is involved: the stage is written directly to the delivery. True follows once the
// update returns; if it throws, the overlay is still hidden and the exception goes on to the
// caller.
bool TcDeliveryRestV2::AvancarEtapaEntregaInterna(int ACodEntrega, const QString& ANovaEtapa) {
    if (ACodEntrega <= 0)
        return false;
    Aguardar(QStringLiteral("Atualizando a etapa..."));
    SobAguardeQuadro(this, &TcDeliveryRestV2::PararDeAguardar,
                     [&] { TController_EntregaIntegracao(m_c).AtualizarEtapa(ACodEntrega, ANovaEtapa); return 0; });
    return true;
}

bool TcDeliveryRestV2::CancelarEntregaInterna(int ACodEntrega, const mesa::TAvisoV2* AAviso) {
    if (ACodEntrega <= 0)
        return false;
    TDMEntrega* dm = DMEntregaDoQuadroV2 ? DMEntregaDoQuadroV2() : nullptr;
    // An unset hook or a missing module gives false, and the delivery stays as it was.
    return dm && CancelarPedidoEntregaV2(*dm, ACodEntrega, AAviso);
}

bool TcDeliveryRestV2::EntregaFechada(int ACodEntrega) {
    // max makes the query return one row even when the delivery does not exist; coalesce then
    // gives an empty text, which is simply not "Fechada".
    return Igual(m_c.executar(QStringLiteral("select coalesce(max(status), '') from entrega where codentrega = :e"),
                              {{"e", ACodEntrega}})
                     .unicoValor()
                     .toString(),
                 "Fechada");
}

// Text for the board, so the order is loaded silently. An empty result means there is nothing to
// show: all links are valid, or the order could not be loaded for the check.
QString TcDeliveryRestV2::PendenciasDeVinculo(int ACodPedido) {
    if (ACodPedido <= 0)
        return {};
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> loja;
    std::unique_ptr<integracao::TPedidoDelivery> pedido;
    if (!CarregarPedidoDaLoja(ACodPedido, true, loja, pedido))
        return {};
    const auto r = integracao::ValidarVinculosPedido(m_c, loja.get(), pedido.get());
    if (r.Sucesso)
        return {};
    int itens = 0;
    // Only item links are counted. Three items and one other pending link read "3 vínculos
    // pendentes"; one other link alone gives itens = 0 and the wording without a number, so a
    // failed check never shows as zero.
    for (int i = 0; i < r.Pendencias().Count(); ++i)
        if (r.Pendencias().Tipo(i) == integracao::lpItem)
            ++itens;
    if (itens == 1)
        return QStringLiteral("1 vínculo pendente: corrija no detalhe");
    if (itens == 0)
        return QStringLiteral("Vínculo pendente: corrija no detalhe");
    return QStringLiteral("%1 vínculos pendentes: corrija no detalhe").arg(itens);
}

// Unlike CarregarPedidoDaLoja it shows no message and leaves the shared detail dataset alone. A
// missing order, store or adapter gives null, but an exception from the parser reaches the caller.
std::unique_ptr<integracao::TPedidoDelivery> TcDeliveryRestV2::PedidoNormalizado(int ACodPedido) {
    const auto pedido = TController_IntegracaoDeliveryPedido(m_c).Get(ACodPedido);
    if (pedido->CodIntegracaoDeliveryPedido <= 0)
        return nullptr;
    auto loja = integracao::TController_IntegracaoDeliveryLoja(m_c).Get(pedido->CodIntegracaoDeliveryLoja);
    if (!loja || loja->CodIntegracaoDeliveryLoja <= 0)
        return nullptr;
    const auto adapter = integracao::CriarAdapterPedidos(loja.get(), &m_c);
    return adapter ? adapter->ParsePedido(pedido->JsonPedido) : nullptr;
}

bool TcDeliveryRestV2::AbrirDetalhePedido(int ACodPedido) {
    // The hook is tested before it is called, so without a registered screen the answer is false;
    // the import paths above pass that on as their own result.
    return AbridorDetalhePedidoV2 && AbridorDetalhePedidoV2(ACodPedido);
}

bool TcDeliveryRestV2::AbrirConfiguracaoGeral() { return AbridorConfiguracaoGeralV2 && AbridorConfiguracaoGeralV2(); }

void TcDeliveryRestV2::ZerarSequenciaDiariaClick() {
    // The operator is asked first and the hook is tested after that, because the conditions run
    // from left to right. Without a yes the numbering stays untouched.
    if (Confirmar(QStringLiteral("Zerar sequência"), QStringLiteral("Zerar a sequência diária de entrega e balcão?"),
                  QStringLiteral("Zerar sequência"), QStringLiteral("Os próximos pedidos voltam a ser numerados do começo."),
                  true, QStringLiteral("Voltar")) &&
        ZerarSequenciaDiariaV2)
        ZerarSequenciaDiariaV2();
}

void TcDeliveryRestV2::AbrirManutencaoCardapio() {
    if (AbridorManutencaoCardapioV2)
        AbridorManutencaoCardapioV2();
}

void TcDeliveryRestV2::AbrirEnviarProdutos(integracao::TIntegracaoDeliveryLoja* ALoja) {
    // The store is passed on as received: this method neither tests the pointer nor takes
    // ownership, so it must stay valid for as long as the screen uses it.
    if (AbridorEnviarProdutosV2)
        AbridorEnviarProdutosV2(ALoja);
}

} // namespace mesalto::entrega
