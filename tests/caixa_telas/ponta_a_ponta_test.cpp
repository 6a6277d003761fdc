/*
 * Runs one whole till period through the installed screens and then checks the windows seen, the
 * messages and the rows written. Executar is a plain call that opens dialogs, so a timer keeps
 * calling the simulated operator, which finds the visible window by its type and answers it. The
 * amounts must agree: a float of 150,00 less a withdrawal of 40,00 leaves the 110,00 that is
 * counted.
 */
#include "apoio.h"
#include "pagamento_caixa_telas/dialogos_caixa.h"
#include "pagamento_caixa_telas/instalar_caixa.h"
#include "pagamento_caixa_telas/supervisor.h"
#include "shell/login/login.h"
#include "shell/login/login_form.h"
#include "shell/principal_servicos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>

namespace mesalto::pagamento::caixa_telas {
namespace {

using namespace teste;

// Every question answered yes; messages recorded.
struct DialogosSim : shell::TDialogosGravados {
    bool ExibirMensagem(const QString& m, shell::TTipoAlerta t, const QString& l1, const QString& l2) override {
        // The message is added to the list here because this override takes the place of the base
        // method; the test later reads the list through Textos().
        Mensagens.append({m, t, l1, l2});
        return t != shell::TTipoAlerta::TAPressioneESC;
    }
};

// Answers the till's real dialogs as an operator would: the logged-in
// operator, the float, a withdrawal, the count; previews are closed.
struct Operador : QObject {
    QStringList vistos;
    QString valorSangria = QStringLiteral("40,00");
    void responder() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // topLevelWidgets also lists windows that exist but are hidden, and answering one of
            // those would act on a dialog that nobody opened.
            if (!w->isVisible())
                continue;
            if (auto* o = qobject_cast<TFSelecionaOperador*>(w)) {
                vistos << QStringLiteral("operador");
                o->Lista()->setCurrentIndex(o->Lista()->findText(QStringLiteral("CAIXA")));
                o->Confirmar();
            } else if (auto* s = qobject_cast<TFSuprimentoSangria*>(w)) {
                vistos << s->windowTitle();
                // One dialog class serves both operations, so the window title decides the amount:
                // 150,00 for "Suprimento", otherwise valorSangria.
                s->Valor()->setText(s->windowTitle() == QStringLiteral("Suprimento") ? QStringLiteral("150,00")
                                                                                       : valorSangria);
                s->Confirmar();
            } else if (auto* c = qobject_cast<TFConferenciaFechamento*>(w)) {
                vistos << QStringLiteral("contagem");
                c->Edits()[0]->setText(QStringLiteral("110,00"));
                c->Gravar();
            } else if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) {
                // The prefix keeps preview titles apart from the titles of the operation dialogs
                // in the same list.
                vistos << QStringLiteral("impressao:") + p->windowTitle();
                p->reject();
            }
        }
    }
};

// A supervisor opens the till for the logged-in operator with a float,
// withdraws, counts and closes it: every dialog is the real one, reached
// through what start-up installs.
TEST_F(CaixaTelasTeste, SupervisorAbreSupreRetiraConfereEFecha) {
    DialogosSim sim;
    shell::EscopoDialogos outro(&sim);
    config(QStringLiteral("operadorrestaurante"), true);
    config2(QStringLiteral("restconferirfechamentobrigatorio"), true);
    // The fixture starts with an open movement; the till is closed here so that the opening button
    // has something to open.
    conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
    conn().executar(QStringLiteral("update formapagamento set posicao = null"));
    // The till object receives a pointer to these screens, so they are declared first and
    // destroyed after it.
    shell::TTelasCaixaShell telasShell(conn());
    caixa::TCaixaRestaurante cx(conn(), &telasShell);
    cx.CodCaixa = teste_conta::Caixa;
    cx.CodFuncionario = 1;
    InstalarTelasCaixa(conn(), cx);

    Operador operador;
    QTimer robo;
    QObject::connect(&robo, &QTimer::timeout, &operador, &Operador::responder);
    // The timer must be running before the first Executar, which would otherwise wait on a dialog
    // with nobody to answer it.
    robo.start(20);

    TRegrasSupervisor regras(conn(), cx, ComandosSupervisor(conn(), cx));
    // The steps build on each other, hence ASSERT: the withdrawal and the close need the period
    // opened here. The float belongs to the opening, which is why no separate supply command is
    // run.
    ASSERT_TRUE(regras.Executar(TBotaoSupervisor::Abertura));
    ASSERT_TRUE(regras.Executar(TBotaoSupervisor::Sangria));
    ASSERT_TRUE(regras.Executar(TBotaoSupervisor::Fechamento));
    robo.stop();

    EXPECT_EQ(operador.vistos.mid(0, 3), (QStringList{U("operador"), U("Suprimento"),
                                                      U("impressao:Comprovante de Operação de Caixa")}));
    EXPECT_TRUE(operador.vistos.contains(U("Sangria")));
    EXPECT_TRUE(operador.vistos.contains(U("contagem")));
    EXPECT_TRUE(operador.vistos.contains(U("impressao:Fechamento de Operador")));
    const QStringList textos = sim.Textos();
    for (const char* m : {"Operador Aberto com Sucesso.", "Suprimento de Caixa Realizado com Sucesso.",
                          "Sangria Realizada com Sucesso.", "Confirma os Valores Informados?",
                          "Deseja Fechar o Operador?", "Operador Fechado com Sucesso."})
        EXPECT_TRUE(textos.contains(U(m))) << m << "\n" << textos.join(QLatin1Char('\n')).toStdString();

    const int mov = valor(QStringLiteral("select max(codmovimentoacumulado) from movimentoacumulado")).toInt();
    // The fixture's movement is 10, so a higher code shows that the opening created a new one.
    EXPECT_GT(mov, 10);
    // Expected in order of recording: the float of 150, the withdrawal of 40, and the withdrawal
    // made by the close, 150 - 40 = 110, the only one with fechamento true.
    EXPECT_EQ(valor(QStringLiteral("select string_agg(tipo || ':' || valoroperacao::numeric(10,2) || ':' || fechamento, "
                                   "',' order by codoperadordecaixa) from operadordecaixa where codmovimentoacumulado = :m"),
                    {{QStringLiteral("m"), mov}})
                  .toString(),
              U("Suprimento:150.00:false,Sangria:40.00:false,Sangria:110.00:true"));
    EXPECT_EQ(valor(QStringLiteral("select valor from conferenciafechamento where codmovimentoacumulado = :m"),
                    {{QStringLiteral("m"), mov}})
                  .toDouble(),
              110.0);
    EXPECT_FALSE(valor(QStringLiteral("select operadoraberto from caixa where codcaixa = 1")).toBool());
    EXPECT_TRUE(valor(QStringLiteral("select supervisor and datafinal is not null from movimentoacumulado "
                                     "where codmovimentoacumulado = :m"),
                      {{QStringLiteral("m"), mov}})
                    .toBool());
    shell::ServicosPrincipal() = {};
    shell::GanchosTelasCaixa() = {};
}

} // namespace
} // namespace mesalto::pagamento::caixa_telas
