/*
 * Ties the board's menus, till buttons and function keys to actions. Commands live in one registry
 * under string keys: the registration functions fill it, Visiveis filters the fixed menu tables
 * against it, and AcaoMenu and Executar look the chosen key up and run its action. Executar asks
 * for the administrator's authorisation before the action and requests the board's reload after
 * it, both through hooks that are plain function members of the registry. Key presses take a
 * separate path: a table is scanned for the key, page, modifiers and focus, and yields a command
 * value that the caller must act on.
 */
#include "mesa_telas/registro_comandos_v2.h"

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/acoes_v2.h"
#include "shell/principal_servicos.h"

namespace mesalto::mesa_telas {

using namespace controles;

const QVector<TEntradaMenuV2>& EntradasMenuV2(TMenuV2 AMenu) {
    // Both tables are static, so they are built once and the returned reference stays valid for
    // the rest of the program. The empty {} rows have no key, which is what makes them separators.
    // The key strings must match those given to Registrar letter for letter, otherwise the entry
    // stays hidden.
    static const QVector<TEntradaMenuV2> relatorios = {
        {QStringLiteral("Inteligência do negócio"), icGrafico, QStringLiteral("bi")},
        {},
        {QStringLiteral("Fechamento"), icRecibo, QStringLiteral("fechamento")},
        {QStringLiteral("Fechamento POS"), icCartao, QStringLiteral("fechpos")},
        {},
        {QStringLiteral("Entregas"), icSacola, QStringLiteral("entregas")},
        {QStringLiteral("Ranking de entregas"), icGrafico, QStringLiteral("ranking")},
        {},
        {QStringLiteral("Curva ABC"), icGrafico, QStringLiteral("curvaabc")},
        {QStringLiteral("Produtos por lucratividade"), icDinheiro, QStringLiteral("lucro")},
        {QStringLiteral("Produtos por tipo de movimento"), icPrato, QStringLiteral("tipomov")},
        {QStringLiteral("Mesa por vendedor"), icGarcom, QStringLiteral("mesavend")},
        {},
        {QStringLiteral("Ajuste de forma de pagamento"), icCartao, QStringLiteral("ajustefpag")},
        {QStringLiteral("Pagamento detalhado"), icDinheiro, QStringLiteral("pagdet")},
        {QStringLiteral("Mensalista"), icCliente, QStringLiteral("mensalista")},
        {},
        {QStringLiteral("Consultar ticket"), icLupa, QStringLiteral("ticketcons")},
        {QStringLiteral("Ticket geral"), icRecibo, QStringLiteral("ticketger")},
    };
    static const QVector<TEntradaMenuV2> configuracao = {
        {QStringLiteral("Reabrir mesa"), icMesa, QStringLiteral("reabrir")},
        {},
        {QStringLiteral("Configuração"), icEngrenagem, QStringLiteral("config")},
        {QStringLiteral("Conexão com o Vozzi"), icAtendimento, QStringLiteral("vozzi")},
        {QStringLiteral("Relacionamento com clientes"), icCliente, QStringLiteral("crm")},
        {QStringLiteral("Cadastrar vendedor"), icGarcom, QStringLiteral("vendedores")},
        {QStringLiteral("Bairros e taxa de entrega"), icSacola, QStringLiteral("bairros")},
        {},
        {QStringLiteral("Cardápio do APP"), icCardapio, QStringLiteral("cardapio-app")},
        {QStringLiteral("Cardápio do auto atendimento"), icTeclado, QStringLiteral("cardapio-appauto")},
    };
    return AMenu == TMenuV2::Relatorios ? relatorios : configuracao;
}

void TRegistroComandosV2::Registrar(const QString& AChave, TAcao AAcao, bool AAdministrador, bool ARecarregar) {
    // An empty action unregisters the key instead of storing something that would throw
    // std::bad_function_call when run. It also hides the menu entry again, because Visiveis asks
    // Registrado.
    if (!AAcao) {
        Remover(AChave);
        return;
    }
    // Inserting under an existing key replaces the action and both flags, so the last registration
    // wins.
    FComandos.insert(AChave, TComando{std::move(AAcao), AAdministrador, ARecarregar});
}

void TRegistroComandosV2::Remover(const QString& AChave) { FComandos.remove(AChave); }

// Drops the hooks along with the commands. Afterwards, commands that need the administrator are
// refused until AutorizarAdministrador is set again, even if they are registered anew.
void TRegistroComandosV2::Limpar() {
    FComandos.clear();
    AutorizarAdministrador = {};
    RecarregarTela = {};
    GarantirTelaClassica = {};
}

bool TRegistroComandosV2::Executar(const QString& AChave) {
    const auto it = FComandos.constFind(AChave);
    if (it == FComandos.constEnd())
        return false;
    // A copy: the command may register or remove others while it runs.
    const TComando c = *it;
    // The flag is tested first, so the prompt appears only for commands that ask for it. A missing
    // hook counts as a refusal and also keeps the empty function from being called.
    if (c.Administrador && !(AutorizarAdministrador && AutorizarAdministrador()))
        return false;
    c.Acao();
    // The hook is read after the action has run, so it is the registry's state at that moment that
    // counts. Without a hook the command still succeeds and there is no reload.
    if (c.Recarregar && RecarregarTela)
        RecarregarTela();
    // True means that the action was run, not that it achieved anything: actions return nothing to
    // the registry.
    return true;
}

// A separator is only remembered when met and is written just before the next shown entry, so none
// can end the list or appear twice in a row. With only "bi" and "entregas" registered, the report
// menu passes two separators and two hidden entries between them, yet returns three rows: "bi",
// one separator, "entregas".
QVector<TEntradaMenuV2> TRegistroComandosV2::Visiveis(TMenuV2 AMenu) const {
    QVector<TEntradaMenuV2> r;
    bool separar = false;
    for (const TEntradaMenuV2& e : EntradasMenuV2(AMenu)) {
        if (e.Separador()) {
            // While nothing has been shown yet the separator is forgotten, which keeps one from
            // opening the menu.
            separar = !r.isEmpty();
            continue;
        }
        if (!Registrado(e.Chave))
            continue;
        if (separar)
            r << TEntradaMenuV2{};
        separar = false;
        r << e;
    }
    return r;
}

bool TRegistroComandosV2::AcaoMenu(TMenuV2 AMenu, const QString& AChave) {
    if (AMenu == TMenuV2::Relatorios) {
        // This runs before the lookup, so the window hook is called even for a report whose key
        // turns out to be unregistered. "bi" is the one report key that skips it.
        if (AChave != QLatin1String("bi") && GarantirTelaClassica)
            GarantirTelaClassica();
        return Executar(AChave);
    }
    if (AChave.startsWith(QLatin1String("cardapio-")))
        return Executar(AChave == QLatin1String("cardapio-app") ? AChave : QStringLiteral("cardapio-appauto"));
    return Executar(AChave);
}

TRegistroComandosV2& RegistroComandosV2() {
    // One instance for the whole program, created on first use. Code that registers and code that
    // executes must both come through here to see the same commands.
    static TRegistroComandosV2 r;
    return r;
}

void AbrirGavetaBotaoV2(bool ADesabilitada) {
    if (ADesabilitada) {
        mesa::InformarV2(QStringLiteral("Abrir gaveta"), QStringLiteral("A gaveta não foi aberta."),
                         QStringLiteral("A abertura de gaveta pelo botão principal está desabilitada na configuração."));
        return;
    }
    mesa::AbrirGavetaV2(true);
}

// Sets two of the three hooks and leaves RecarregarTela alone, so the reload asked for by "config"
// happens only once something else has set that hook. Calling this again simply replaces the same
// entries.
void RegistrarComandosBaseV2() {
    auto& r = RegistroComandosV2();
    r.AutorizarAdministrador = [] { return mesa::AutorizarV2(mesa::TCTipoUsuario::TCAdministrador); };
    r.GarantirTelaClassica = [] { shell::GarantirJanelaPrincipal(); };
    using E = shell::TEntradaRelatorio;
    const QPair<const char*, E> relatorios[] = {
        {"fechamento", E::Fechamento},         {"fechpos", E::FechamentoPOS},
        {"entregas", E::Entregas},             {"ranking", E::RankingEntregas},
        {"curvaabc", E::CurvaABC},             {"lucro", E::LucratividadeGeral},
        {"tipomov", E::PorTipoMovimento},      {"mesavend", E::MesaPorVendedor},
        {"ajustefpag", E::AjusteFormaPagamento}, {"pagdet", E::PagamentoDetalhado},
        {"mensalista", E::Mensalista},         {"ticketcons", E::ConsultarTicket},
        {"ticketger", E::TicketGeral},
    };
    // Each report handler applies its own permission on the hidden window.
    for (const auto& [chave, entrada] : relatorios) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // Capturing it by value also lets the command outlive the local table.
        const E e = entrada;
        r.Registrar(QString::fromLatin1(chave), [e] {
            if (auto* j = shell::GarantirJanelaPrincipal())
                j->ExecutarRelatorio(e);
        });
    }
    // The apps' menus change what every tablet and totem offers: the
    // administrator's authorisation, then the window itself (the classic
    // screen's route would ask again).
    for (const bool auto_ : {false, true})
        r.Registrar(
            auto_ ? QStringLiteral("cardapio-appauto") : QStringLiteral("cardapio-app"),
            [auto_] {
                // The service is looked up when the command runs, not when it is registered, so
                // one installed later is still used. The classic window is created only when there
                // is no such service.
                auto& s = shell::ServicosPrincipal();
                if (s.ConfigurarCardapio)
                    s.ConfigurarCardapio(auto_);
                else if (auto* j = shell::GarantirJanelaPrincipal())
                    j->ConfigurarCardapio(auto_);
            },
            true);
    r.Registrar(
        QStringLiteral("config"),
        [] {
            // The board's authorisation was the administrator's: the settings
            // form itself, without the classic screen's own prompt.
            auto& s = shell::ServicosPrincipal();
            // Same order of preference as the menus above: the service if set, otherwise the
            // classic window.
            if (s.Configuracao)
                s.Configuracao();
            else if (auto* j = shell::GarantirJanelaPrincipal())
                j->AbrirConfiguracao();
            // The settings are read again here, inside the action, so that the board reload which
            // Executar requests afterwards already works with the new values.
            domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Recarregar();
        },
        true, true);
    // Needs no authorisation. The setting is queried on every run, so the command does not have to
    // be registered again when it changes.
    r.Registrar(QStringLiteral("gaveta"), [] {
        AbrirGavetaBotaoV2(
            domain::TcConfiguracaoRestV2::ConfiguracaoRestV2().Ligada2(QStringLiteral("desabilitarabrirgavetabotaoprincipal"), false));
    });
}

void RegistrarComandosCaixaV2(const TComandosCaixaV2& AComandos) {
    // Members left unset in AComandos reach Registrar as empty functions and remove their key. A
    // second call with fewer actions therefore withdraws the others.
    auto& r = RegistroComandosV2();
    // The first three commands reload the board after running; adjusting payments and reprinting a
    // closing do not.
    r.Registrar(QStringLiteral("caixa"), AComandos.Supervisor, false, true);
    r.Registrar(QStringLiteral("caixa-suprimento"), AComandos.Suprimento, false, true);
    r.Registrar(QStringLiteral("caixa-sangria"), AComandos.Sangria, false, true);
    r.Registrar(QStringLiteral("caixa-ajustar"), AComandos.AjustarPagamentos);
    r.Registrar(QStringLiteral("caixa-reimprimir"), AComandos.ReimprimirFechamento);
}

// ---------------------------------------------------------------- keys

const QVector<TTeclaV2>& MapaTeclasV2() {
    using C = TComandoTeclaV2;
    const auto mesas = std::optional<TPaginaV2>(TPaginaV2::Mesas);
    const auto entregas = std::optional<TPaginaV2>(TPaginaV2::Entregas);
    // The first row that passes all tests wins, so a key may appear twice only if its rows differ
    // in page or conditions. F2 means NovoBalcao on Entregas and AbrirMesa on Mesas. Return and
    // Enter are separate Qt codes, for the main key and the keypad, and need a row each.
    static const QVector<TTeclaV2> mapa = {
        {Qt::Key_F12, std::nullopt, C::TrocarPagina, true, false},
        {Qt::Key_F2, entregas, C::NovoBalcao},
        {Qt::Key_F3, entregas, C::NovaEntrega},
        {Qt::Key_Return, mesas, C::FocarMapa, false, true},
        {Qt::Key_Enter, mesas, C::FocarMapa, false, true},
        {Qt::Key_F9, mesas, C::LancarNaMesa},
        {Qt::Key_F1, mesas, C::Receber},
        {Qt::Key_F2, mesas, C::AbrirMesa},
        {Qt::Key_F4, mesas, C::TransferirMesa},
        {Qt::Key_F5, mesas, C::JuntarMesas},
        {Qt::Key_F6, mesas, C::TransferirProduto},
        {Qt::Key_F7, mesas, C::ImprimirProducaoPendente},
        {Qt::Key_F3, mesas, C::FocarBuscaMesa},
        {Qt::Key_F11, mesas, C::CancelarItem},
        {Qt::Key_F8, mesas, C::Conta},
        {Qt::Key_F10, mesas, C::Atendimento},
    };
    return mapa;
}

TComandoTeclaV2 ComandoDaTeclaV2(int ATecla, Qt::KeyboardModifiers AModificadores, TPaginaV2 APagina,
                                 bool AFocoNaBuscaMesa) {
    // Only these three modifiers block a row. The keypad flag that Qt adds to keypad keys is left
    // out, so it does not count as a modifier here.
    const Qt::KeyboardModifiers bloqueiam = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    for (const TTeclaV2& t : MapaTeclasV2()) {
        if (t.Tecla != ATecla || (t.Pagina && *t.Pagina != APagina))
            continue;
        // Only rows marked SemModificadores care: Ctrl+F12 yields no command, while Ctrl+F9 on
        // Mesas still gives LancarNaMesa.
        if (t.SemModificadores && (AModificadores & bloqueiam))
            continue;
        if (t.SoNaBuscaMesa && !AFocoNaBuscaMesa)
            continue;
        return t.Comando;
    }
    return TComandoTeclaV2::Nenhum;
}

} // namespace mesalto::mesa_telas
