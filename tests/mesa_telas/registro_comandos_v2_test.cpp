/*
 * Checks the command registry of the V2 menus and the key map of its pages. Commands are
 * registered under text keys; a menu shows those of its table entries that have a command, and
 * AcaoMenu or Executar runs one by key, passing through hooks for the classic window, the
 * administrator and the screen reload. The first tests build their own registry, while the base
 * commands test works on the shared one and on the shell's window factory, so it resets both. The
 * key map is a plain function checked row by row.
 */
#include "mesa_telas/registro_comandos_v2.h"
#include "shell/principal_servicos.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

// Flattens a menu into its keys with "-" for a separator, so that one list comparison checks
// entries, order and grouping together.
QStringList chaves(const QVector<TEntradaMenuV2>& e) {
    QStringList r;
    for (const TEntradaMenuV2& x : e)
        r << (x.Separador() ? QStringLiteral("-") : x.Chave);
    return r;
}

TEST(RegistroComandosV2, MenusMostramSoOQueFoiRegistrado) {
    TRegistroComandosV2 r;
    EXPECT_TRUE(r.Visiveis(TMenuV2::Relatorios).isEmpty());
    // The table keeps its full size with nothing registered; only Visiveis filters it. Adding or
    // removing a table entry changes these counts.
    EXPECT_EQ(EntradasMenuV2(TMenuV2::Relatorios).size(), 19);
    EXPECT_EQ(EntradasMenuV2(TMenuV2::Configuracao).size(), 10);
    int n = 0;
    r.Registrar(QStringLiteral("fechamento"), [&] { ++n; });
    r.Registrar(QStringLiteral("fechpos"), [&] { ++n; });
    r.Registrar(QStringLiteral("curvaabc"), [&] { ++n; });
    r.Registrar(QStringLiteral("ticketger"), [&] { ++n; });
    // The dashboard entry stays hidden until its part registers it; no
    // separator leads, doubles or trails.
    EXPECT_EQ(chaves(r.Visiveis(TMenuV2::Relatorios)),
              (QStringList{"fechamento", "fechpos", "-", "curvaabc", "-", "ticketger"}));
    r.Registrar(QStringLiteral("bi"), [&] { ++n; });
    // Registered last yet shown first: the order comes from the menu table, not from the order of
    // the Registrar calls.
    EXPECT_EQ(chaves(r.Visiveis(TMenuV2::Relatorios)).first(), QStringLiteral("bi"));
    EXPECT_EQ(chaves(r.Visiveis(TMenuV2::Relatorios))[1], QStringLiteral("-"));
    r.Registrar(QStringLiteral("bi"), {});  // an empty command removes it
    EXPECT_FALSE(r.Registrado(QStringLiteral("bi")));
    // The first entry has a text again, so the separator that followed "bi" went away with it.
    EXPECT_EQ(r.Visiveis(TMenuV2::Relatorios).first().Texto, QStringLiteral("Fechamento"));
}

TEST(RegistroComandosV2, RelatorioCriaATelaClassicaEConfigEscolheOCardapio) {
    TRegistroComandosV2 r;
    int classica = 0;
    QStringList feitos;
    r.GarantirTelaClassica = [&] { ++classica; };
    // k is captured by value because the loop variable changes, while feitos is shared by
    // reference. Registered without the two flags, these commands run although no authoriser is
    // set.
    for (const char* k : {"curvaabc", "bi", "cardapio-app", "cardapio-appauto"})
        r.Registrar(QString::fromLatin1(k), [&feitos, k] { feitos << QString::fromLatin1(k); });
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Relatorios, QStringLiteral("curvaabc")));
    EXPECT_EQ(classica, 1);
    // The classic window hook runs before the command is looked up, so the count rises to 2 even
    // though the call fails.
    EXPECT_FALSE(r.AcaoMenu(TMenuV2::Relatorios, QStringLiteral("desconhecido")));
    EXPECT_EQ(classica, 2);  // a key outside the table only creates the window
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Relatorios, QStringLiteral("bi")));
    EXPECT_EQ(classica, 2);  // the dashboard needs no classic window
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Configuracao, QStringLiteral("cardapio-app")));
    // No command is registered as "cardapio-totem": this menu key runs "cardapio-appauto", which
    // is why that name ends the list checked below.
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Configuracao, QStringLiteral("cardapio-totem")));
    EXPECT_FALSE(r.AcaoMenu(TMenuV2::Configuracao, QStringLiteral("bairros")));  // not registered: nothing
    EXPECT_EQ(feitos, (QStringList{"curvaabc", "bi", "cardapio-app", "cardapio-appauto"}));
}

// A refusal must leave both counters at 0: neither the command nor the reload may run unless the
// administrator hook answers true.
TEST(RegistroComandosV2, AdministradorAntesERecargaDepois) {
    TRegistroComandosV2 r;
    int feitos = 0, recargas = 0;
    bool libera = false;
    r.RecarregarTela = [&] { ++recargas; };
    r.Registrar(QStringLiteral("vendedores"), [&] { ++feitos; }, true, true);
    EXPECT_FALSE(r.Executar(QStringLiteral("vendedores")));  // no authoriser: refused
    // Captures libera by reference, so setting it to true later changes the answer without
    // installing the hook again.
    r.AutorizarAdministrador = [&] { return libera; };
    EXPECT_FALSE(r.Executar(QStringLiteral("vendedores")));
    EXPECT_EQ(feitos, 0);
    EXPECT_EQ(recargas, 0);
    libera = true;
    EXPECT_TRUE(r.Executar(QStringLiteral("vendedores")));
    EXPECT_EQ(feitos, 1);
    EXPECT_EQ(recargas, 1);
    // A command that removes itself while running is safe.
    r.Registrar(QStringLiteral("uma-vez"), [&r] { r.Remover(QStringLiteral("uma-vez")); });
    // Still reports success, although the key is no longer registered when the call returns.
    EXPECT_TRUE(r.Executar(QStringLiteral("uma-vez")));
    EXPECT_FALSE(r.Registrado(QStringLiteral("uma-vez")));
}

class JanelaFalsa : public shell::IJanelaPrincipal {
public:
    QWidget* Widget() override { return nullptr; }
    void SelecionaMesa(int, bool) override {}
    void SelecionaItem(int, int) override {}
    QString TextoBuscaProduto() const override { return {}; }
    void PreencherListaProdutos(const QList<QPair<int, QString>>&) override {}
    void MostrarListaProdutos(bool) override {}
    void FocarListaProdutos() override {}
    void DefinirProdutoDaLista(int) override {}
    void ExecutarRelatorio(shell::TEntradaRelatorio e) override { relatorios << int(e); }
    // The flag tells the two app menus apart: "cardapio-appauto" arrives here as true.
    void ConfigurarCardapio(bool a) override { cardapios << a; }
    void AbrirConfiguracao() override { ++configuracoes; }
    QList<int> relatorios;
    QList<bool> cardapios;
    int configuracoes = 0;
};

TEST(RegistroComandosV2, ComandosBaseChegamNaJanelaClassicaEscondida) {
    JanelaFalsa janela;
    int criadas = 0;
    // A window left by another test would be reused and the factory below never called, leaving
    // criadas at 0.
    shell::DefinirJanelaPrincipal(nullptr);
    shell::DefinirCriadorJanelaPrincipal([&]() -> shell::IJanelaPrincipal* {
        ++criadas;
        // The window lives on this test's stack, so the shell only borrows the pointer and must
        // not delete it.
        return &janela;
    });
    auto& r = RegistroComandosV2();
    r.Limpar();
    RegistrarComandosBaseV2();
    // The base registration leaves these three keys without a command, so they stay out of the
    // menus until something else registers them.
    EXPECT_FALSE(r.Registrado(QStringLiteral("bi")));
    EXPECT_FALSE(r.Registrado(QStringLiteral("crm")));
    EXPECT_FALSE(r.Registrado(QStringLiteral("bairros")));
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Relatorios, QStringLiteral("curvaabc")));
    EXPECT_EQ(criadas, 1);
    EXPECT_EQ(janela.relatorios, (QList<int>{int(shell::TEntradaRelatorio::CurvaABC)}));
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Relatorios, QStringLiteral("ticketger")));
    EXPECT_EQ(criadas, 1);  // created once
    EXPECT_EQ(janela.relatorios.last(), int(shell::TEntradaRelatorio::TicketGeral));
    // The settings form and the apps' menus need the administrator: refused
    // here (no dialogs), then granted.
    r.AutorizarAdministrador = [] { return false; };
    EXPECT_FALSE(r.AcaoMenu(TMenuV2::Configuracao, QStringLiteral("config")));
    EXPECT_EQ(janela.configuracoes, 0);
    for (const char* k : {"cardapio-app", "cardapio-appauto"})
        EXPECT_FALSE(r.AcaoMenu(TMenuV2::Configuracao, QLatin1String(k))) << k;
    EXPECT_TRUE(janela.cardapios.isEmpty());
    // The hook is read when a command runs, so replacing it affects commands that are already
    // registered.
    r.AutorizarAdministrador = [] { return true; };
    EXPECT_TRUE(r.AcaoMenu(TMenuV2::Configuracao, QStringLiteral("cardapio-appauto")));
    EXPECT_EQ(janela.cardapios, (QList<bool>{true}));

    int supervisor = 0, recargas = 0;
    r.RecarregarTela = [&] { ++recargas; };
    // Only the first of the five callbacks is given. It becomes "caixa", while "caixa-sangria"
    // stays unregistered because its callback is empty.
    RegistrarComandosCaixaV2({[&] { ++supervisor; }, {}, {}, {}, {}});
    EXPECT_TRUE(r.Executar(QStringLiteral("caixa")));
    EXPECT_EQ(supervisor, 1);
    // "caixa" asks for a reload after running. The authoriser still grants everything here, so
    // this does not show whether the command needs one.
    EXPECT_EQ(recargas, 1);
    EXPECT_FALSE(r.Registrado(QStringLiteral("caixa-sangria")));
    // The commands and the factory capture locals of this test by reference, and registry and
    // shell outlive it. The checks above use EXPECT, not ASSERT, so a failure still reaches this
    // cleanup.
    r.Limpar();
    shell::DefinirCriadorJanelaPrincipal({});
    shell::DefinirJanelaPrincipal(nullptr);
}

TEST(MapaTeclasV2, TeclasPorPagina) {
    using C = TComandoTeclaV2;
    using P = TPaginaV2;
    struct Caso {
        int tecla;
        // F12 is refused with Ctrl or Shift but accepted with the keypad flag, which does not
        // count as a held modifier.
        Qt::KeyboardModifiers mods;
        P pagina;
        // Matters for Enter: with true on the tables page it moves to the map, with false, or on
        // the deliveries page, it gives Nenhum.
        bool busca;
        C comando;
    } casos[] = {
        {Qt::Key_F12, Qt::NoModifier, P::Mesas, false, C::TrocarPagina},
        {Qt::Key_F12, Qt::NoModifier, P::Entregas, false, C::TrocarPagina},
        {Qt::Key_F12, Qt::ControlModifier, P::Mesas, false, C::Nenhum},
        {Qt::Key_F12, Qt::ShiftModifier, P::Entregas, false, C::Nenhum},
        {Qt::Key_F12, Qt::KeypadModifier, P::Mesas, false, C::TrocarPagina},
        {Qt::Key_F2, Qt::NoModifier, P::Entregas, false, C::NovoBalcao},
        {Qt::Key_F2, Qt::NoModifier, P::Mesas, false, C::AbrirMesa},
        {Qt::Key_F2, Qt::ControlModifier, P::Mesas, false, C::AbrirMesa},  // only F12 looks at modifiers
        {Qt::Key_F3, Qt::NoModifier, P::Entregas, false, C::NovaEntrega},
        {Qt::Key_F3, Qt::NoModifier, P::Mesas, false, C::FocarBuscaMesa},
        {Qt::Key_F9, Qt::NoModifier, P::Entregas, false, C::Nenhum},
        {Qt::Key_F9, Qt::NoModifier, P::Mesas, false, C::LancarNaMesa},
        {Qt::Key_Return, Qt::NoModifier, P::Mesas, true, C::FocarMapa},
        {Qt::Key_Return, Qt::NoModifier, P::Mesas, false, C::Nenhum},  // Enter in the product search goes on
        {Qt::Key_Enter, Qt::KeypadModifier, P::Mesas, true, C::FocarMapa},
        {Qt::Key_Return, Qt::NoModifier, P::Entregas, true, C::Nenhum},
        {Qt::Key_F1, Qt::NoModifier, P::Mesas, false, C::Receber},
        {Qt::Key_F4, Qt::NoModifier, P::Mesas, false, C::TransferirMesa},
        {Qt::Key_F5, Qt::NoModifier, P::Mesas, false, C::JuntarMesas},
        {Qt::Key_F6, Qt::NoModifier, P::Mesas, false, C::TransferirProduto},
        {Qt::Key_F7, Qt::NoModifier, P::Mesas, false, C::ImprimirProducaoPendente},
        {Qt::Key_F8, Qt::NoModifier, P::Mesas, false, C::Conta},
        {Qt::Key_F10, Qt::NoModifier, P::Mesas, false, C::Atendimento},
        {Qt::Key_F11, Qt::NoModifier, P::Mesas, false, C::CancelarItem},
        {Qt::Key_F11, Qt::NoModifier, P::Entregas, false, C::Nenhum},
        {Qt::Key_A, Qt::NoModifier, P::Mesas, false, C::Nenhum},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the message names the key, page and
    // modifiers of the failing row.
    for (const Caso& c : casos)
        EXPECT_EQ(ComandoDaTeclaV2(c.tecla, c.mods, c.pagina, c.busca), c.comando)
            << c.tecla << " page " << int(c.pagina) << " mods " << int(c.mods);
}

} // namespace
} // namespace mesalto::mesa_telas
