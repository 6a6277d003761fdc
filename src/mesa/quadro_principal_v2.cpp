/*
 * Runs the screen's periodic refreshes from deadlines instead of system timers: nothing fires
 * until Processar is called, which asks the timers what is due and runs the matching tick against
 * the pages interface. The constructor arms the service timer, Mostrar arms the board and
 * new-order ones, and Parar turns those two off. The board timer's interval follows the page being
 * shown, so it is recomputed when the page or the refresh setting changes.
 */
#include "mesa/quadro_principal_v2.h"

#include <algorithm>
#include <exception>

namespace mesalto::mesa {

// A result of 0 or below keeps the board timer from firing, since Vencidos skips such intervals.
int IntervaloDoQuadroMs(bool AAbaDelivery, int ARefreshSeg, int ATempoAtualizacaoMs) {
    return AAbaDelivery ? ARefreshSeg * 1000 : ATempoAtualizacaoMs;
}

TBarraStatusV2 SegmentosDaBarra(const QString& AUsuario, const QString& ACaixa, const QString& AAbertura,
                                const QString& AServidor, bool ACaixaAberto, const QString& AVersao) {
    static const QString Separador = QStringLiteral(" · ");
    TBarraStatusV2 b;
    b.Usuario = {AUsuario, !AUsuario.trimmed().isEmpty()};
    // "Balcão · ABERTO" is cut at the separator and leaves "Balcão"; "sem caixa" has no separator
    // and is kept whole.
    const int p = ACaixa.indexOf(Separador);
    const QString nome = p >= 0 ? ACaixa.left(p) : ACaixa;
    // Exactly one of the three till segments is visible: the open flag decides first, then whether
    // a separator was found.
    b.CaixaAberto = {QStringLiteral("Caixa ") + nome, ACaixaAberto};
    b.CaixaFechado = {QStringLiteral("Caixa ") + nome, !ACaixaAberto && p >= 0};
    b.CaixaSemEstado = {QStringLiteral("Caixa: ") + ACaixa, !ACaixaAberto && p < 0};
    b.Abertura = {AAbertura, !AAbertura.trimmed().isEmpty()};
    b.Servidor = {QStringLiteral("Servidor ") + AServidor, !AServidor.trimmed().isEmpty()};
    b.Versao = {QStringLiteral("Versão ") + AVersao, !AVersao.trimmed().isEmpty()};
    return b;
}

TTemporizadoresV2::TTemporizadoresV2(std::function<qint64()> AAgoraMs) : FAgoraMs(std::move(AAgoraMs)) {}

void TTemporizadoresV2::Ligar(TTiqueV2 ATimer, bool ALigado) {
    auto& t = timer(ATimer);
    // Turning on a timer that is already on keeps its deadline, so repeated calls do not postpone
    // the tick.
    if (t.Ligado == ALigado)
        return;
    t.Ligado = ALigado;
    if (ALigado)
        t.Proximo = FAgoraMs() + t.Intervalo;
}

bool TTemporizadoresV2::Ligado(TTiqueV2 ATimer) const { return timer(ATimer).Ligado; }

void TTemporizadoresV2::DefinirIntervalo(TTiqueV2 ATimer, int AMs) {
    auto& t = timer(ATimer);
    // An unchanged interval leaves the deadline alone, so AjustarIntervaloDoQuadro can be called
    // often without delaying the board.
    if (t.Intervalo == AMs)
        return;
    t.Intervalo = AMs;
    t.Proximo = FAgoraMs() + AMs;
}

int TTemporizadoresV2::Intervalo(TTiqueV2 ATimer) const { return timer(ATimer).Intervalo; }

std::vector<TTiqueV2> TTemporizadoresV2::Vencidos() {
    std::vector<TTiqueV2> r;
    const qint64 agora = FAgoraMs();
    for (auto t : {TTiqueV2::Quadro, TTiqueV2::Novos, TTiqueV2::Servicos}) {
        auto& x = timer(t);
        // A zero interval never fires, like a timer with no interval.
        if (!x.Ligado || x.Intervalo <= 0 || agora < x.Proximo)
            continue;
        r.push_back(t);
        // The next deadline counts from now, not from the missed one: with 5000 ms due at 5000 and
        // checked at 17000, one tick is returned and the next is due at 22000.
        x.Proximo = agora + x.Intervalo;
    }
    return r;
}

qint64 TTemporizadoresV2::MsAteProximo() const {
    qint64 menor = -1;
    const qint64 agora = FAgoraMs();
    for (const auto& x : FTimers) {
        if (!x.Ligado || x.Intervalo <= 0)
            continue;
        // An overdue timer answers 0, never a negative wait, which keeps -1 free to mean that no
        // timer can fire.
        const qint64 falta = std::max<qint64>(0, x.Proximo - agora);
        if (menor < 0 || falta < menor)
            menor = falta;
    }
    return menor;
}

TFramePrincipalV2::TFramePrincipalV2(IPaginasPrincipalV2& APaginas, std::function<qint64()> AAgoraMs,
                                     std::function<int()> ATempoAtualizacaoMs)
    : FPaginas(APaginas), FTimers(std::move(AAgoraMs)), FTempoAtualizacaoMs(std::move(ATempoAtualizacaoMs)) {
    FTimers.DefinirIntervalo(TTiqueV2::Servicos, IntervaloServicosV2Ms);
    FTimers.Ligar(TTiqueV2::Servicos, true);
    // Only the interval is set; this timer stays off until Mostrar, which gives it a fresh
    // deadline.
    FTimers.DefinirIntervalo(TTiqueV2::Novos, IntervaloNovosV2Ms);
    AjustarIntervaloDoQuadro();
}

void TFramePrincipalV2::Mostrar() {
    if (FDadosLigados)
        return;
    FDadosLigados = true;
    FPaginas.AbrirMapa();
    FPaginas.AtualizarContadoresMapa();
    if (!FPaginas.TemMesaNaTela())
        FPaginas.LimparMesaSelecionada();
    FPaginas.AtualizarBarraStatus();
    // Takes the new-order baseline and the cancellation marker without ringing.
    FPaginas.VerificarPedidosNovos();
    FPaginas.VerificarCanceladosPlataforma();
    // Started after the first load, so the first board tick comes a full interval after it.
    FTimers.Ligar(TTiqueV2::Quadro, true);
    FTimers.Ligar(TTiqueV2::Novos, true);
}

void TFramePrincipalV2::MostrarAba(bool ADelivery) {
    // Must be set before AjustarIntervaloDoQuadro, which reads it to choose between the two
    // intervals.
    FAbaDelivery = ADelivery;
    if (ADelivery)
        FPaginas.AtualizarAbaDelivery(false, true);
    else
        FPaginas.RecarregarMapa(true);
    AjustarIntervaloDoQuadro();
}

void TFramePrincipalV2::DefinirRefreshSeg(int ASegundos) {
    FRefreshSeg = ASegundos;
    AjustarIntervaloDoQuadro();
}

void TFramePrincipalV2::AjustarIntervaloDoQuadro() {
    // The table page's time is asked for again on each call, so a changed setting takes effect the
    // next time this runs.
    FTimers.DefinirIntervalo(TTiqueV2::Quadro, IntervaloDoQuadroMs(FAbaDelivery, FRefreshSeg, FTempoAtualizacaoMs()));
}

void TFramePrincipalV2::Processar() {
    // Vencidos has already set the next deadlines when the work starts, so a tick that throws or
    // is skipped waits a full interval before its next try.
    for (auto t : FTimers.Vencidos()) {
        switch (t) {
        case TTiqueV2::Quadro: TiqueDoQuadro(); break;
        case TTiqueV2::Novos: TiqueDosNovos(); break;
        case TTiqueV2::Servicos: TiqueDosServicos(); break;
        }
    }
}

void TFramePrincipalV2::semDialogo(const std::function<void()>& ATrabalho, bool& AFalhou, const QString& AAviso) {
    try {
        ATrabalho();
        AFalhou = false;
    } catch (const std::exception&) {
        // The flag still holds the previous run's outcome here: for fail, fail, success, fail, the
        // notice appears on the first and fourth runs. An empty notice keeps the failure silent.
        if (!AFalhou && !AAviso.isEmpty())
            FPaginas.Avisar(AAviso, TTomAvisoV2::taErro);
        AFalhou = true;
    }
}

void TFramePrincipalV2::TiqueDoQuadro() {
    if (FAbaDelivery) {
        FPaginas.IniciarDesempenho(QStringLiteral("Delivery: tique do quadro"));
        // The destructor closes the performance entry on every way out, including the early return
        // for a modal dialog.
        struct Fim {
            IPaginasPrincipalV2& p;
            ~Fim() { p.FinalizarDesempenho(); }
        } fim{FPaginas};
        // A modal dialog over the delivery page holds its board still.
        if (FPaginas.FormModalAtivo())
            return;
        semDialogo([&] { FPaginas.AtualizarAbaDelivery(false, false); }, FQuadroFalhou,
                   QStringLiteral("Não foi possível atualizar o quadro de pedidos."));
        return;
    }
    // The map has its own failure flag, so a streak on the delivery board does not silence the
    // first notice about the map.
    semDialogo([&] { FPaginas.RecarregarMapa(false); }, FMapaFalhou,
               QStringLiteral("Não foi possível atualizar o mapa de mesas."));
}

void TFramePrincipalV2::TiqueDosNovos() {
    // A card being dragged on the delivery page skips both checks until the next tick; on the
    // table page dragging is not asked about.
    if (FAbaDelivery && FPaginas.ArrastandoCartao())
        return;
    semDialogo(
        [&] {
            FPaginas.VerificarPedidosNovos();
            FPaginas.VerificarCanceladosPlataforma();
        },
        FNovosFalhou, {});
}

void TFramePrincipalV2::TiqueDosServicos() {
    // With the classic screen visible its own timer watches the companion programs.
    if (FPaginas.TelaClassicaVisivel())
        return;
    semDialogo([&] { FPaginas.ReabrirProgramasAuxiliares(); }, FServicosFalhou, {});
}

// The service timer stays on. A later Mostrar does not restart the two stopped here, because the
// first show is already recorded.
void TFramePrincipalV2::Parar() {
    FTimers.Ligar(TTiqueV2::Quadro, false);
    FTimers.Ligar(TTiqueV2::Novos, false);
}

} // namespace mesalto::mesa
