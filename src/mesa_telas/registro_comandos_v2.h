#pragma once
// How the V2 board reaches the rest of the program: the reports and
// configuration menus dispatched by key through one registry of commands,
// and the keyboard map as a table. A menu entry shows only once its command
// is registered, so entries whose screen another part of the program builds
// stay hidden until that part registers them.

#include "controles/foundation/icones.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace mesalto::mesa_telas {

enum class TMenuV2 { Relatorios, Configuracao };

struct TEntradaMenuV2 {
    QString Texto;
    controles::TIconeC Icone = controles::icNenhum;
    QString Chave;  // empty: a separator
    bool Destrutiva = false;  // shown bold: cancels something
    bool Separador() const { return Chave.isEmpty(); }
};

// Every entry of a menu as designed, separators included.
const QVector<TEntradaMenuV2>& EntradasMenuV2(TMenuV2 AMenu);

class TRegistroComandosV2 {
public:
    using TAcao = std::function<void()>;

    // AAdministrador: the administrator authorisation comes first; refused,
    // nothing runs. AAposExecutar: the board's forced reload afterwards.
    void Registrar(const QString& AChave, TAcao AAcao, bool AAdministrador = false, bool ARecarregar = false);
    void Remover(const QString& AChave);
    bool Registrado(const QString& AChave) const { return FComandos.contains(AChave); }
    // Runs a registered command; false when unknown or refused.
    bool Executar(const QString& AChave);

    // The entries to show: registered commands only, separators kept only
    // between shown entries.
    QVector<TEntradaMenuV2> Visiveis(TMenuV2 AMenu) const;
    // A menu's choice. Reports: any key not registered still creates the
    // classic window; configuration: every "cardapio-" key other than
    // "cardapio-app" is the self-service menu.
    bool AcaoMenu(TMenuV2 AMenu, const QString& AChave);

    // The administrator authorisation (unset: refused).
    std::function<bool()> AutorizarAdministrador;
    // The board's forced reload after the commands that change what it shows.
    std::function<void()> RecarregarTela;
    // Creates the classic window hidden when absent.
    std::function<void()> GarantirTelaClassica;

    void Limpar();

private:
    struct TComando {
        TAcao Acao;
        bool Administrador = false, Recarregar = false;
    };
    QHash<QString, TComando> FComandos;
};

// The program's registry.
TRegistroComandosV2& RegistroComandosV2();

// Registers what is served here and through the classic window: its report
// handlers, the ordering-app menus and the settings form, the drawer, and the
// administrator authorisation.
void RegistrarComandosBaseV2();

// The till's commands (the till's screens give them): "caixa" is the till
// buttons of both pages and reloads the board afterwards.
struct TComandosCaixaV2 {
    std::function<void()> Supervisor, Suprimento, Sangria, AjustarPagamentos, ReimprimirFechamento;
};
void RegistrarComandosCaixaV2(const TComandosCaixaV2& AComandos);

// The drawer button: informs when the setting disables it, else opens it.
void AbrirGavetaBotaoV2(bool ADesabilitada);

// ---------------------------------------------------------------- keys

enum class TPaginaV2 { Mesas, Entregas };

enum class TComandoTeclaV2 {
    Nenhum,
    TrocarPagina,
    NovoBalcao,
    NovaEntrega,
    FocarMapa,
    LancarNaMesa,
    Receber,
    AbrirMesa,
    TransferirMesa,
    JuntarMesas,
    TransferirProduto,
    ImprimirProducaoPendente,
    FocarBuscaMesa,
    CancelarItem,
    Conta,
    Atendimento,
};

struct TTeclaV2 {
    int Tecla;
    std::optional<TPaginaV2> Pagina;  // none: both pages
    TComandoTeclaV2 Comando;
    bool SemModificadores = false;    // only without Shift, Ctrl and Alt
    bool SoNaBuscaMesa = false;       // only with the focus in the table search
};

const QVector<TTeclaV2>& MapaTeclasV2();
// The command of a key on a page; Nenhum lets the key go on to the focused control.
TComandoTeclaV2 ComandoDaTeclaV2(int ATecla, Qt::KeyboardModifiers AModificadores, TPaginaV2 APagina,
                                 bool AFocoNaBuscaMesa);

} // namespace mesalto::mesa_telas
