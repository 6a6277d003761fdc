#pragma once
// Rules of the V2 restaurant screen's frame, kept out of the widget: the three
// timers on a clock the caller gives (tests advance it by hand), what each tick
// runs, the status bar segments and the once-only first show. A tick never
// opens a dialog; a failing refresh gives one notice per failure streak.

#include "mesa/aviso_v2.h"
#include <QString>
#include <functional>
#include <vector>

namespace mesalto::mesa {

constexpr int IntervaloServicosV2Ms = 5000;
constexpr int IntervaloNovosV2Ms = 10000;
// Board refresh of the delivery page until its settings are read.
constexpr int RefreshSegPadraoV2 = 10;

// Delivery page: ARefreshSeg seconds; table page: ATempoAtualizacaoMs (the
// data module already answers 15000 for a missing or too small setting).
int IntervaloDoQuadroMs(bool AAbaDelivery, int ARefreshSeg, int ATempoAtualizacaoMs);

struct TSegmentoBarraV2 {
    QString Texto;
    bool Visivel = false;
};

struct TBarraStatusV2 {
    TSegmentoBarraV2 Usuario, CaixaAberto, CaixaFechado, CaixaSemEstado, Abertura, Servidor, Versao;
};

// ACaixa: "sem caixa", or the till's name followed by " · ABERTO"/" · FECHADO".
TBarraStatusV2 SegmentosDaBarra(const QString& AUsuario, const QString& ACaixa, const QString& AAbertura,
                                const QString& AServidor, bool ACaixaAberto, const QString& AVersao);

enum class TTiqueV2 { Quadro, Novos, Servicos };

// Three interval timers over a millisecond clock. Setting an interval restarts
// that timer from now, as a stopped and restarted timer would.
class TTemporizadoresV2 {
public:
    explicit TTemporizadoresV2(std::function<qint64()> AAgoraMs);

    void Ligar(TTiqueV2 ATimer, bool ALigado);
    bool Ligado(TTiqueV2 ATimer) const;
    void DefinirIntervalo(TTiqueV2 ATimer, int AMs);
    int Intervalo(TTiqueV2 ATimer) const;
    // Ticks due now, each at most once per call (a late clock does not replay
    // missed ticks), in the order Quadro, Novos, Servicos.
    std::vector<TTiqueV2> Vencidos();
    // Milliseconds until the next tick (-1 when every timer is off).
    qint64 MsAteProximo() const;

private:
    struct TTimer {
        bool Ligado = false;
        int Intervalo = 0;
        qint64 Proximo = 0;
    };
    TTimer& timer(TTiqueV2 t) { return FTimers[static_cast<int>(t)]; }
    const TTimer& timer(TTiqueV2 t) const { return FTimers[static_cast<int>(t)]; }

    std::function<qint64()> FAgoraMs;
    TTimer FTimers[3];
};


// What the frame calls on its pages and on the program.
class IPaginasPrincipalV2 {
public:
    virtual ~IPaginasPrincipalV2() = default;
    virtual void RecarregarMapa(bool AForcarConsumo) = 0;
    virtual void AbrirMapa() = 0;
    virtual void AtualizarContadoresMapa() = 0;
    virtual bool TemMesaNaTela() = 0;
    virtual void LimparMesaSelecionada() = 0;
    virtual void AtualizarBarraStatus() = 0;
    // Delivery page (another module's; no-ops until it is installed).
    virtual void AtualizarAbaDelivery(bool AForcar, bool AComAguarde) = 0;
    virtual void VerificarPedidosNovos() = 0;
    virtual void VerificarCanceladosPlataforma() = 0;
    virtual bool ArrastandoCartao() = 0;
    virtual bool FormModalAtivo() = 0;
    virtual bool TelaClassicaVisivel() = 0;
    virtual void ReabrirProgramasAuxiliares() = 0;
    virtual void Avisar(const QString& ATexto, TTomAvisoV2 ATom) = 0;
    // An entry of the performance log around a tick (nothing by default).
    virtual void IniciarDesempenho(const QString& ATitulo) {}
    virtual void FinalizarDesempenho() {}
};

class TFramePrincipalV2 {
public:
    // Creation: the service tick runs at once; the board and new-order ticks
    // wait for the first show.
    TFramePrincipalV2(IPaginasPrincipalV2& APaginas, std::function<qint64()> AAgoraMs,
                      std::function<int()> ATempoAtualizacaoMs);

    // The first show opens the data and starts the timers; later shows do nothing.
    void Mostrar();
    bool DadosLigados() const { return FDadosLigados; }
    void MostrarAba(bool ADelivery);
    bool AbaDelivery() const { return FAbaDelivery; }
    void DefinirRefreshSeg(int ASegundos);
    void AjustarIntervaloDoQuadro();
    // Runs the ticks the clock says are due.
    void Processar();
    void TiqueDoQuadro();
    void TiqueDosNovos();
    void TiqueDosServicos();
    // Destruction: the board and new-order ticks stop.
    void Parar();

    TTemporizadoresV2& Temporizadores() { return FTimers; }

private:
    // Runs a tick's work; a failure is noticed once per streak of AFalhou.
    void semDialogo(const std::function<void()>& ATrabalho, bool& AFalhou, const QString& AAviso);

    IPaginasPrincipalV2& FPaginas;
    TTemporizadoresV2 FTimers;
    std::function<int()> FTempoAtualizacaoMs;
    bool FDadosLigados = false;
    bool FAbaDelivery = false;
    int FRefreshSeg = RefreshSegPadraoV2;
    bool FMapaFalhou = false, FQuadroFalhou = false, FNovosFalhou = false, FServicosFalhou = false;
};

} // namespace mesalto::mesa
