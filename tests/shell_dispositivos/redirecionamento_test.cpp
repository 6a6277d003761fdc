/*
 * Drives the two dialogs that choose printers per employee, the order redirection and the bill
 * printer, against a test database. Refusals arrive by two routes, both recorded by the fixture:
 * the checks made before a form opens speak through the shell's dialogs, and the checks made on
 * saving speak through the data module's notice. The tests go through the static Executar, through
 * the installed service entries, or through a form they build themselves. What was saved is then
 * read back with SQL.
 */
#include "suporte/retrato_verificado.h"
#include "shell/dialogos.h"
#include "shell/dispositivos/instalar_dispositivos.h"
#include "shell/dispositivos/redirecionamento_impressora.h"
#include "shell/principal_servicos.h"
#include "shell/dm1.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace mesalto::shell {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class Redirecionamento : public teste::TesteComBanco {
protected:
    // The base fixture comes first because the data module connects with the parameters of its
    // database. The previous dialogs are kept so that TearDown can put them back.
    void SetUp() override {
        TesteComBanco::SetUp();
        dm = std::make_unique<TDM1>();
        dm->Conectar(banco().parametros());
        dialogos = std::make_unique<TDialogosGravados>();
        anterior = DefinirDialogos(dialogos.get());
        // The data module's checks speak through the notice.
        definirExibicaoAviso([this](const QString& t) { avisos << t; });
    }
    // The global dialogs and the notice are put back while the fixture is still whole: the first
    // points at the recorder and the second captures this, so neither may outlive the test. The
    // data module goes before the base fixture is torn down.
    void TearDown() override {
        DefinirDialogos(anterior);
        definirExibicaoAviso({});
        dm.reset();
        TesteComBanco::TearDown();
    }
    // Each kind of row has something to leave out. Of the three sellers just ANA GARÇOM is active
    // with an active employee: BETO's employee is inactive and CAIO is inactive as a seller. Of
    // the printers, BAR is inactive.
    void semear() {
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome, inativo) values "
                                       "(1, 'ANA', false), (2, 'BETO', true), (3, 'CAIO', false)"));
        conn().executar(QStringLiteral("insert into vendedor (codvendedor, nome, codfuncionario, inativo) values "
                                       "(1, 'ANA GARÇOM', 1, false), (2, 'BETO', 2, false), (3, 'CAIO', 3, true)"));
        conn().executar(QStringLiteral("insert into impressora (id, nome, impressora, ativo) values "
                                       "(1, 'COZINHA', 'coz', true), (2, 'COZINHA 2', 'coz2', true), "
                                       "(3, 'BAR', 'bar', false)"));
    }
    QString ultimo() { return dialogos->Ultimo(); }
    // Notices pile up in order until a test clears them, so the tests pick them by position.
    QStringList avisos;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TDialogosGravados> dialogos;
    IDialogosShell* anterior = nullptr;
};

// The printers are checked before the employees: with both tables empty the message is about
// printers, and it changes to employees once a printer exists.
TEST_F(Redirecionamento, ListasVaziasEEdicaoSemLinha) {
    EXPECT_FALSE(TFCadRedirImpressoraV3::Executar(conn(), true));
    EXPECT_EQ(ultimo(), U("Cadastre as impressoras antes de criar o redirecionamento."));
    conn().executar(QStringLiteral("insert into impressora (id, nome, impressora) values (1, 'COZINHA', 'coz')"));
    EXPECT_FALSE(TFCadRedirImpressoraV3::Executar(conn(), true));
    EXPECT_EQ(ultimo(), U("Nenhum funcionário ativo para redirecionar."));
    conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'ANA')"));
    conn().executar(QStringLiteral("insert into vendedor (codvendedor, nome, codfuncionario) values (1, 'ANA', 1)"));
    dialogos->Mensagens.clear();
    EXPECT_FALSE(TFCadRedirImpressoraV3::Executar(conn(), false, 0));   // nothing to edit: silent
    EXPECT_TRUE(dialogos->Mensagens.isEmpty());
}

// The settings form reaches the dialogs through the installed entries: a new
// row (id 0) or the row double-clicked.
TEST_F(Redirecionamento, EntradasDoFormularioDeConfiguracao) {
    auto& s = ServicosPrincipal();
    // ServicosPrincipal gives a reference to shared state, so the entries installed here stay
    // visible outside this test until the copy is put back at the end.
    const TServicosPrincipal antes = s;
    InstalarDialogosDispositivos();
    ASSERT_TRUE(s.EditarRedirecionamento && s.EditarImpressoraConta && s.ConfigurarBalanca);
    // With id 0 the call takes the path for a new row, which is why the message about missing
    // printers appears. Id 99 further down takes the editing path and ends without a word.
    EXPECT_FALSE(s.EditarRedirecionamento(conn(), 0));
    EXPECT_EQ(ultimo(), U("Cadastre as impressoras antes de criar o redirecionamento."));
    EXPECT_FALSE(s.EditarImpressoraConta(conn(), 0));
    EXPECT_EQ(ultimo(), U("Cadastre as impressoras antes de definir a impressora da conta."));
    semear();
    dialogos->Mensagens.clear();
    EXPECT_FALSE(s.EditarRedirecionamento(conn(), 99));  // no such row: silent
    EXPECT_FALSE(s.EditarImpressoraConta(conn(), 99));
    EXPECT_TRUE(dialogos->Mensagens.isEmpty());
    s = antes;
}

TEST_F(Redirecionamento, GravaComAsChecagensDoModulo) {
    semear();
    TFCadRedirImpressoraV3 f(conn(), 0);
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setPixelSize(13);
    QApplication::setFont(fonte);
    f.show();
    QTest::qWait(10);
    EXPECT_EQ(f.windowTitle(), U("Novo redirecionamento por funcionário (V3)"));
    // Only active sellers of active employees; only active printers.
    ASSERT_EQ(f.Funcionario()->count(), 2);
    EXPECT_EQ(f.Funcionario()->itemText(1), U("ANA GARÇOM"));
    EXPECT_EQ(f.Origem()->count(), 3);
    // The destination's empty choice reads "(Nenhuma)" and is refused.
    EXPECT_EQ(f.Destino()->itemText(0), QStringLiteral("(Nenhuma)"));
    EXPECT_EQ(f.Destino()->currentText(), QStringLiteral("(Nenhuma)"));
    EXPECT_TRUE(f.Origem()->itemText(0).isEmpty());
    f.Funcionario()->setCurrentIndex(1);
    f.Origem()->setCurrentIndex(f.Origem()->findText(U("COZINHA")));
    // F9 confirms the form just as the button does. The refused save leaves the form open, so the
    // same form is corrected and tried again.
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(avisos.value(0), U("Escolha a impressora de destino (Para)."));
    avisos.clear();
    // Both lists now hold COZINHA, so a destination is chosen and the next check, origin against
    // destination, is the one that answers.
    f.Destino()->setCurrentIndex(f.Destino()->findText(U("COZINHA")));
    mesalto::teste::RetratarVerificado(&f, QStringLiteral("shell_dispositivos"), QStringLiteral("redirecionamento"));
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(avisos.value(0), U("A impressora de origem e a de destino são a mesma: este redirecionamento não mudaria nada."));
    EXPECT_TRUE(f.isVisible());
    f.Destino()->setCurrentIndex(f.Destino()->findText(U("COZINHA 2")));
    f.BotaoConfirmar()->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    // The where clause names the employee and both printers, so a positive id proves that all
    // three were saved, and it is the id that the editing form opens below.
    const int id = conn().executar(QStringLiteral("select id from impressora_funcionario where codfuncionario = 1 "
                                                  "and impressora_origem_id = 1 and impressora_destino_id = 2"))
                       .unicoValor()
                       .toInt();
    ASSERT_GT(id, 0);

    // A second row for the same employee and origin is refused.
    TFCadRedirImpressoraV3 g(conn(), 0);
    g.show();
    g.Funcionario()->setCurrentIndex(1);
    g.Origem()->setCurrentIndex(g.Origem()->findText(U("COZINHA")));
    g.Destino()->setCurrentIndex(g.Destino()->findText(U("COZINHA 2")));
    g.BotaoConfirmar()->click();
    // Position 0 still holds the same-printer notice from the first form, so the duplicate notice
    // is at position 1.
    EXPECT_TRUE(avisos.value(1).startsWith(U("Este funcionário já tem um redirecionamento")));
    QTest::keyClick(&g, Qt::Key_F10);
    EXPECT_EQ(g.result(), QDialog::Rejected);

    // Editing the row keeps its values and may save it unchanged.
    TFCadRedirImpressoraV3 h(conn(), id);
    EXPECT_EQ(h.windowTitle(), U("Alterar redirecionamento por funcionário (V3)"));
    EXPECT_EQ(h.Destino()->currentText(), U("COZINHA 2"));
    h.show();
    h.BotaoConfirmar()->click();
    EXPECT_EQ(h.result(), QDialog::Accepted);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from impressora_funcionario")).unicoValor().toInt(), 1);
}

// Here the rule is one row per employee, with no origin printer involved. The second form is
// refused for the employee who already has COZINHA 2 and stays open, and an id that does not exist
// makes Executar return false.
TEST_F(Redirecionamento, ImpressoraDaContaUmaPorFuncionario) {
    EXPECT_FALSE(TFCadImpressoraContaV3::Executar(conn(), true));
    EXPECT_EQ(ultimo(), U("Cadastre as impressoras antes de definir a impressora da conta."));
    semear();
    TFCadImpressoraContaV3 f(conn(), 0);
    f.show();
    EXPECT_EQ(f.windowTitle(), U("Nova impressora da conta por funcionário (V3)"));
    f.Funcionario()->setCurrentIndex(1);
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(avisos.value(0), U("Escolha a impressora da conta."));
    f.Impressora()->setCurrentIndex(f.Impressora()->findText(U("COZINHA 2")));
    QTest::keyClick(&f, Qt::Key_F9);
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(conn().executar(QStringLiteral("select impressora_id from impressora_conta_funcionario "
                                             "where codfuncionario = 1")).unicoValor().toInt(), 2);
    TFCadImpressoraContaV3 g(conn(), 0);
    g.show();
    g.Funcionario()->setCurrentIndex(1);
    g.Impressora()->setCurrentIndex(1);
    g.BotaoConfirmar()->click();
    EXPECT_TRUE(avisos.value(1).startsWith(U("Este funcionário já tem uma impressora de conta")));
    EXPECT_TRUE(g.isVisible());
    EXPECT_FALSE(TFCadImpressoraContaV3::Executar(conn(), false, 99));
}

} // namespace
} // namespace mesalto::shell
