/*
 * Checks the helpers shared by the V2 screens: fitting a window to the desktop, asking for and
 * writing numbers, and the settings that are read once and then cached. The cache tests follow one
 * pattern: read, change the source, see the old answer remain, reload and see the new one.
 * Workstation settings come from confrest.ini in a temporary program folder, which each such test
 * unsets at its end. The database setting passes through a shared configuration object that
 * borrows the test's connection.
 */
#include "domain/controllers/configuracao_rest_v2.h"
#include "controles/cards/edit.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

TEST(FuncoesRestV2, JanelaNaAreaDeTrabalho) {
    struct Caso {
        QSize desenho;
        bool ativo;
        QRect area;
        std::optional<QRect> esperado;
    };
    // The active rows scale by the tighter side and centre the result. For 1280x800 in 1024x728
    // the factors are 0.8 and 0.91, so 0.8 gives 1024x640 and a top of (728 - 640) / 2 = 44. In
    // 1280x400 the height rules: 0.5 gives 640x400 and a left of 320. The third row adds the
    // area's own origin, 100 and 40, to the centring offsets. The inactive row takes the whole
    // area, and a zero side gives no rectangle whether active or not.
    const Caso casos[] = {
        {{1280, 800}, true, {0, 0, 1024, 728}, QRect(0, 44, 1024, 640)},
        {{1280, 800}, false, {0, 0, 1024, 728}, QRect(0, 0, 1024, 728)},
        {{800, 600}, true, {100, 40, 1920, 1040}, QRect(100 + 560, 40 + 220, 800, 600)}, // never enlarged
        {{1280, 800}, true, {0, 0, 1280, 400}, QRect(320, 0, 640, 400)},
        {{0, 800}, true, {0, 0, 1024, 728}, std::nullopt},
        {{1280, 0}, false, {0, 0, 1024, 728}, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.desenho.width());
        EXPECT_EQ(AjustarJanelaAreaTrabalho(c.desenho, c.ativo, c.area), c.esperado);
    }
}

TEST(FuncoesRestV2, InteiroNoTecladoDaTelaRepeteComAFaixa) {
    QStringList rotulos;
    // Three answers in turn: below the minimum, not a number, and a valid 3 with spaces around it.
    // The first two make the question come back.
    QStringList digitados = {QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral(" 3 ")};
    auto prompt = [&](const QString&, const QString& r, QString& v, int maximo) {
        EXPECT_EQ(maximo, 9);
        rotulos << r + QLatin1Char('=') + v;
        // An exhausted list plays the operator cancelling.
        if (digitados.isEmpty())
            return false;
        v = digitados.takeFirst();
        return true;
    };
    int valor = 2;
    // A maximum of 0 means no upper limit, so 3 is accepted and the repeated label says "a partir
    // de 1". Each repetition starts from the refused text, which is why the recorded labels end in
    // "=0" and "=abc".
    EXPECT_TRUE(PerguntarInteiro(QStringLiteral("Pessoas"), QStringLiteral("Quantas?"), valor, 1, 0, true, prompt));
    EXPECT_EQ(valor, 3);
    EXPECT_EQ(rotulos, (QStringList{"Quantas?=2", "Quantas? (a partir de 1)=0", "Quantas? (a partir de 1)=abc"}));

    rotulos.clear();
    digitados = {QStringLiteral("11")};
    // With a real maximum, 11 is refused and the label shows the whole range; the second question
    // then finds no answer left and counts as a cancel.
    EXPECT_FALSE(PerguntarInteiro(QStringLiteral("Pessoas"), QStringLiteral("Quantas?"), valor, 1, 10, true, prompt));
    EXPECT_EQ(valor, 3); // cancelled: unchanged
    EXPECT_EQ(rotulos, (QStringList{"Quantas?=3", "Quantas? (de 1 a 10)=11"}));
}

TEST(FuncoesRestV2, TecladoNaTelaLidoUmaVezDoConfrest) {
    ::mesalto::teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    TcRestV2 r;
    EXPECT_FALSE(r.TecladoNaTela()); // no file: "NAO"
    QFile f(pasta.caminho() + QStringLiteral("/confrest.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[teclado]\r\nnatela=Sim\r\n");
    f.close();
    EXPECT_FALSE(r.TecladoNaTela()); // cached
    r.RecarregarDispositivo();
    EXPECT_TRUE(r.TecladoNaTela());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A value that is not a yes reads as off, whereas "Sim" above was accepted in mixed case.
    f.write("[teclado]\r\nnatela=talvez\r\n");
    f.close();
    r.RecarregarDispositivo();
    EXPECT_FALSE(r.TecladoNaTela());
    shell::definirPastaPrograma({});
}

// The shell's own prompts follow the workstation setting once the V2 reader
// is installed, and fall back to off when it is removed.
TEST(FuncoesRestV2, PromptsDoShellPerguntamAoTecladoV2) {
    ::mesalto::teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    QFile f(pasta.caminho() + QStringLiteral("/confrest.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[teclado]\r\nnatela=SIM\r\n");
    f.close();
    RestV2().RecarregarDispositivo();
    // The file already says SIM, but the shell has no reader yet and so answers off.
    EXPECT_FALSE(shell::UsaTecladoNaTela());
    InstalarTecladoNaTelaV2();
    EXPECT_TRUE(shell::UsaTecladoNaTela());
    RemoverTecladoNaTelaV2();
    EXPECT_FALSE(shell::UsaTecladoNaTela());
    RestV2().RecarregarDispositivo();
    shell::definirPastaPrograma({});
}

TEST(FuncoesRestV2, NumeroNoEditComCasasECursorNoFim) {
    EXPECT_EQ(TextoNumeroEdit(2.5, 3), QStringLiteral("2,500"));
    // The half rounds up, to 3 and not to the even 2. Zero is written as empty text whatever the
    // number of decimals.
    EXPECT_EQ(TextoNumeroEdit(2.5, 0), QStringLiteral("3"));
    EXPECT_EQ(TextoNumeroEdit(0, 3), QString());
    controles::TEditC edit;
    edit.setText(QStringLiteral("velho"));
    EscreverNumeroNoEdit(&edit, 2.5, 3);
    EXPECT_EQ(edit.Text(), QStringLiteral("2,500"));
    // The cursor stands after the fifth and last character of "2,500", with nothing selected.
    EXPECT_EQ(edit.SelStart(), 5);
    EXPECT_EQ(edit.SelLength(), 0);
    EscreverNumeroNoEdit(&edit, 0, 3);
    EXPECT_TRUE(edit.Text().isEmpty());
    // A null edit is accepted and ignored; getting past this line is the check.
    EscreverNumeroNoEdit(nullptr, 1, 1);
}

class TelaV2Banco : public ::mesalto::teste::TesteComBanco {};

TEST_F(TelaV2Banco, UsarTelaV2LidoUmaVez) {
    auto& cfg = domain::TcConfiguracaoRestV2::ConfiguracaoRestV2();
    cfg.UsarConexao(&conn());
    cfg.Recarregar();
    // Makes sure that a row exists, since the updates below would otherwise change nothing.
    conn().executar(QStringLiteral("insert into configuracao2 (codconfiguracao) select 1 "
                                   "where not exists (select 1 from configuracao2)"));
    conn().executar(QStringLiteral("update configuracao2 set usar_tela_restaurante_v2 = null"));
    TcRestV2 r;
    EXPECT_FALSE(r.UsarTelaV2());
    EXPECT_EQ(r.Estado(), 0);
    conn().executar(QStringLiteral("update configuracao2 set usar_tela_restaurante_v2 = true"));
    // Two caches lie between the table and the screen. Reloading the configuration renews the
    // first, but r keeps its own answer until its Recarregar runs.
    cfg.Recarregar();
    EXPECT_FALSE(r.UsarTelaV2()); // until Recarregar
    r.Recarregar();
    EXPECT_TRUE(r.UsarTelaV2());
    // The configuration object is shared and outlives this test, so it must let go of the test's
    // connection.
    cfg.UsarConexao(nullptr);
}

// Saving the workstation file (the settings form) drops the V2 screen's
// cached touch-keyboard flag, so the change holds without a restart.
TEST(FuncoesRestV2, GravarConfrestRecarregaOTecladoDaTelaV2) {
    ::mesalto::teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    InstalarTecladoNaTelaV2();
    RestV2().RecarregarDispositivo();
    // This read finds no file and caches "off", so the later "on" can come only from the save.
    EXPECT_FALSE(shell::UsaTecladoNaTela());
    shell::TConfRest c;
    c.NaTela = QStringLiteral("SIM");
    shell::GravarConfRest(c);
    EXPECT_TRUE(shell::UsaTecladoNaTela());
    RemoverTecladoNaTelaV2();
    c.NaTela = QStringLiteral("NAO");
    shell::GravarConfRest(c);  // no reader installed: nothing to tell
    RestV2().RecarregarDispositivo();
    shell::definirPastaPrograma({});
}

} // namespace
} // namespace mesalto::mesa_telas
