/*
 * Checks what InstalarTelasCaixa puts into the shell's service and hook tables, which closing
 * withdrawals get a receipt and what text that receipt carries, and how one installed opener
 * serves both the shell and the till code. The two tables are shared by the whole process, so a
 * test that fills them empties them before it ends.
 */
#include "apoio.h"
#include "pagamento/caixa/reabrir_mesa.h"
#include "pagamento_caixa_telas/instalar_caixa.h"
#include "relatorio_usuario/pdf_teste.h"
#include "shell/login/login.h"
#include "shell/principal_servicos.h"

namespace mesalto::pagamento::caixa_telas {
namespace {

using namespace teste;

TEST_F(CaixaTelasTeste, InstaladoNoShellENoLogin) {
    caixa::TCaixaRestaurante cx(conn());
    auto& s = shell::ServicosPrincipal();
    auto& g = shell::GanchosTelasCaixa();
    // Emptied first, so that the checks after the installation cannot pass on functions left by an
    // earlier test.
    s.Caixa = {};
    s.AjustarPagamentos = {};
    g = {};
    InstalarTelasCaixa(conn(), cx);
    EXPECT_TRUE(s.Caixa);
    EXPECT_TRUE(s.AjustarPagamentos);
    EXPECT_TRUE(g.SelecionarOperador && g.ConferirFechamento && g.ExecutarSuprimento && g.SangriaFechamentoGravada &&
                g.ImprimirFechamentoOperador);
    // Without the count setting the close goes on without a dialog.
    EXPECT_TRUE(g.ConferirFechamento(10));
    // The installation was given cx, which is local to this test, so the tables are emptied before
    // it goes out of scope.
    s = {};
    g = {};
}

TEST_F(CaixaTelasTeste, ComprovanteDaSangriaDoFechamentoSoSupervisionado) {
    const auto inserir = [this](int movimento) {
        return valor(QStringLiteral("insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
                                    "valoroperacao, codmovimentoacumulado, fechamento) values (1, 1, now(), 'Sangria', "
                                    "40, :m, true) returning codoperadordecaixa"),
                     {{QStringLiteral("m"), movimento}})
            .toInt();
    };
    // Movement 10 is supervised by the fixture and 11 is inserted as unsupervised on the same
    // till, so the two withdrawals differ only in the movement they belong to.
    const int supervisionado = inserir(10);
    conn().executar(QStringLiteral("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, "
                                   "datainicial, supervisor) values (11, 1, 1, now(), false)"));
    const int automatico = inserir(11);
    EXPECT_FALSE(ComprovanteDoFechamento(conn(), supervisionado));   // automatic mode
    // The same supervised withdrawal is asked about before and after this setting, so the setting
    // alone turns the answer; the last check shows that it does not suffice for an unsupervised
    // movement.
    config(QStringLiteral("operadorrestaurante"), true);
    EXPECT_TRUE(ComprovanteDoFechamento(conn(), supervisionado));
    EXPECT_FALSE(ComprovanteDoFechamento(conn(), automatico));
}

TEST_F(CaixaTelasTeste, ComprovanteImpressoComOsDados) {
    conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values "
                                   "('Cantina do Porto Ltda', '12.345.678/0001-90')"));
    // The date is fixed instead of now() so that the printed text can be compared exactly, and
    // authoriser 5 is the employee expected after "Liberado Por".
    const int cod = valor(QStringLiteral(
                              "insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
                              "valoroperacao, motivo, codfuncionarioliberacao, codmovimentoacumulado) values "
                              "(1, 1, '2026-03-14 21:15:00', 'Sangria', 250, 'Depósito no banco', 5, 10) "
                              "returning codoperadordecaixa"))
                        .toInt();
    auto r = MontarComprovante(conn(), cod);
    const QString texto = mesalto::teste::textoDoPdf(r.gerarPdf());
    for (const char* esperado : {"Cantina do Porto Ltda", "CNPJ: 12.345.678/0001-90", "Caixa:01", "DADOS SANGRIA",
                                 "Operador: CAIXA", "Liberado Por: ELISA GERENTE", "Data / Hora :14/03/2026 21:15:00",
                                 "Depósito no banco", "Valor : R$ 250,00", "Assinatura do Operador"})
        EXPECT_TRUE(texto.contains(U(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Código :%1").arg(cod))) << texto.toStdString();

    // No authoriser: no "Liberado Por" line.
    conn().executar(QStringLiteral("update operadordecaixa set codfuncionarioliberacao = null"));
    auto semLiberador = MontarComprovante(conn(), cod);
    EXPECT_FALSE(mesalto::teste::textoDoPdf(semLiberador.gerarPdf()).contains(U("Liberado Por")));
}

TEST(ReabrirMesa, AbridorInstaladoMostraOEntradaDaJanela) {
    auto& s = shell::ServicosPrincipal();
    EXPECT_FALSE(caixa::AbrirReabrirMesa());
    EXPECT_FALSE(s.ReabrirMesa);
    int aberturas = 0;
    // The opener holds a reference to the local counter, so it has to be removed before the test
    // returns. One call through the shell and one through AbrirReabrirMesa make the expected 2.
    caixa::DefinirAbridorReabrirMesa([&] { ++aberturas; });
    ASSERT_TRUE(s.ReabrirMesa);
    s.ReabrirMesa();
    EXPECT_TRUE(caixa::AbrirReabrirMesa());
    EXPECT_EQ(aberturas, 2);
    caixa::DefinirAbridorReabrirMesa({});
    EXPECT_FALSE(s.ReabrirMesa);
    EXPECT_FALSE(caixa::AbrirReabrirMesa());
}

} // namespace
} // namespace mesalto::pagamento::caixa_telas
