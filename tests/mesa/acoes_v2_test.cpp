/*
 * Checks the actions shared by the table screens, from refusals and the waiting overlay to the
 * shutdown gate, the cash drawer and the scale. Each test holds a DialogosFalsos, which writes the
 * dialogs as lines in `log` and takes its answers, in order, from `respostas`, so both the wording
 * and the sequence can be compared. Several actions reach the machine through hooks shared by the
 * whole process; tests that set them clear them before they end.
 */
#include "dialogos_falsos.h"
#include "domain/entidades/mesa.h"
#include "plataforma/erros/erro_operador.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_v2 {
namespace {

TEST(AcoesV2, AcaoMesaOkMostraARecusaConformeOTitulo) {
    DialogosFalsos d;
    QStringList toasts;
    // Marks the error tone in the text itself, so one list shows both the message and its colour.
    TAvisoV2 aviso = [&](const QString& t, TTomAvisoV2 tom) {
        toasts << t + (tom == TTomAvisoV2::taErro ? QStringLiteral(" (vermelho)") : QString());
    };
    domain::TAcaoMesa ok, recusa;
    ok.Acao = QStringLiteral("Transferenciaok");
    recusa.Acao = QStringLiteral("Mensagem");
    recusa.Mensagem = QStringLiteral("Mesa de destino ocupada.");

    // The title picks the way a refusal is shown: with one it is a dialog, without one it is a
    // toast through `aviso`. A null `aviso` is therefore accepted when there is a title, and a
    // null action counts as a refusal.
    EXPECT_TRUE(AcaoMesaOk(&ok, &aviso, QStringLiteral("Transferir"), {}));
    EXPECT_FALSE(AcaoMesaOk(&recusa, &aviso, QStringLiteral("Transferir"), {}));
    EXPECT_FALSE(AcaoMesaOk(&recusa, &aviso, QStringLiteral("Transferir"), QStringLiteral("Não transferiu.")));
    EXPECT_FALSE(AcaoMesaOk(&recusa, &aviso, {}, QStringLiteral("ignorado")));
    EXPECT_FALSE(AcaoMesaOk(nullptr, &aviso, {}, {}));
    EXPECT_FALSE(AcaoMesaOk(&recusa, nullptr, QStringLiteral("Transferir"), {}));
    // Without a text of its own the dialog shows the refusal's message. With one, that text
    // becomes the message and the refusal moves to the detail, as in the second line.
    EXPECT_EQ(d.log, (QStringList{"informar|Transferir|Mesa de destino ocupada.||Entendi|aguarde=0",
                                  "informar|Transferir|Não transferiu.|Mesa de destino ocupada.|Entendi|aguarde=0"}));
    // For toasts the caller's text is ignored, and a null action gets a fixed sentence.
    EXPECT_EQ(toasts, (QStringList{"Mesa de destino ocupada. (vermelho)",
                                   "A operação não retornou resposta. (vermelho)"}));
}

TEST(AcoesV2, InformarEsconderOAguardeAntes) {
    DialogosFalsos d;
    MostrarAguarde(QStringLiteral("Fechando…"), QStringLiteral("emitindo a nota"));
    InformarV2(QStringLiteral("T"), QStringLiteral("M"));
    // aguarde=0 records that the overlay was already hidden when the notice came up, although it
    // had been shown just before.
    EXPECT_EQ(d.log.last(), QStringLiteral("informar|T|M||Entendi|aguarde=0"));
    EXPECT_FALSE(EsconderAguardeSeVisivel());
    MostrarAguarde(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(EsconderAguardeSeVisivel());
    // The flag is meant to be what EsconderAguardeSeVisivel returned: false leaves the overlay
    // hidden, true brings it back with the texts given.
    ReexibirAguarde(false, QStringLiteral("x"), {});
    EXPECT_FALSE(d.visivel);
    ReexibirAguarde(true, QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(d.texto, QStringLiteral("x"));
}

TEST(AcoesV2, GanchosDeImpressaoContados) {
    DialogosFalsos d;
    int instalados = 0;
    // The hooks set 1 and 0 rather than count, so `instalados` shows whether they are in place,
    // while Contador() keeps the depth of nesting.
    TGanchosImpressaoV2::Configurar([&] { instalados = 1; }, [&] { instalados = 0; });
    InstalarDialogosImpressaoV2();
    InstalarDialogosImpressaoV2();
    RemoverDialogosImpressaoV2();
    EXPECT_EQ(instalados, 1); // the outer bracket still holds them
    RemoverDialogosImpressaoV2();
    EXPECT_EQ(instalados, 0);
    RemoverDialogosImpressaoV2(); // unmatched: stays at 0, still cleared
    EXPECT_EQ(TGanchosImpressaoV2::Contador(), 0);
    InstalarDialogosImpressaoV2();
    EXPECT_EQ(instalados, 1);
    RemoverDialogosImpressaoV2();
    // Cleared because both hooks hold a reference to a local of this test.
    TGanchosImpressaoV2::Configurar({}, {});

    // The first answer goes to the question and the second to the date dialog, which is thereby
    // cancelled.
    d.respostas = {true, false};
    EXPECT_TRUE(PerguntarImpressaoV2(QStringLiteral("Imprimir a conta?")));
    QDate data;
    EXPECT_FALSE(InformarDataFichaV2(data));
    EXPECT_EQ(d.log, (QStringList{"confirmar|Impressão|Imprimir a conta?|Imprimir|||Não imprimir",
                                  "data|Data da ficha|Em que dia esta ficha vai ser usada?"}));
}

TEST(AcoesV2, PortaoDeEncerramentoPorTipo) {
    DialogosFalsos d;
    struct Caso {
        int tipo;
        std::deque<bool> respostas;
        bool fecha;
        // Expected dialogs joined by ";". An empty text means the log is not compared for that
        // case.
        const char* log;
    };
    // Type 0 needs two yeses, the confirmation and then the authorisation, so {true, false} stays
    // open. Types 1 to 3 need one. Any other number is refused without a question, even with a yes
    // waiting.
    const Caso casos[] = {
        {0, {true, true}, true,
         "confirmar|Encerrar o sistema|Há mesas abertas no salão.|Informar a senha|Só um administrador pode encerrar "
         "o sistema com mesa aberta.||Continuar aberto;autorizar|1"},
        {0, {true, false}, false, ""},
        {0, {false}, false, ""},
        {1, {true}, true,
         "confirmar|Encerrar o sistema|O servidor de impressão vai ser fechado.|Encerrar mesmo assim|Os pedidos "
         "deixam de ser impressos na produção.|destrutivo|Continuar aberto"},
        {1, {false}, false, ""},
        {2, {true}, true, ""},
        {3, {true}, true, ""},
        {4, {true}, false, ""},
        {-1, {true}, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        d.log.clear();
        // Replaced whole for each case, so an answer left unused by one does not reach the next.
        d.respostas = c.respostas;
        EXPECT_EQ(PortaoEncerramentoV2(c.tipo), c.fecha);
        if (*c.log) {
            EXPECT_EQ(d.log.join(QLatin1Char(';')), QString::fromUtf8(c.log));
        }
        if (c.tipo > 3 || c.tipo < 0) {
            EXPECT_TRUE(d.log.isEmpty());
        }
    }
    EXPECT_EQ(TextosDoPortaoV2(2).Detalhe,
              QStringLiteral("Os celulares, os tablets e a máquina de cartão param de funcionar."));
    EXPECT_EQ(TextosDoPortaoV2(3).Mensagem, QStringLiteral("A integração do delivery vai ser fechada."));
}

TEST(AcoesV2, GavetaNuncaLevantaErro) {
    DialogosFalsos d;
    GanchoGavetaConfigurada = [] { return false; };
    // The argument says whether to speak up when no drawer is configured: false stays silent, true
    // shows the notice.
    AbrirGavetaV2(false);
    EXPECT_TRUE(d.log.isEmpty());
    AbrirGavetaV2(true);
    ASSERT_EQ(d.log.size(), 1);
    EXPECT_TRUE(d.log[0].startsWith(
        QStringLiteral("informar|Abrir gaveta|A gaveta não está configurada neste computador.|Escolha a porta")));

    GanchoGavetaConfigurada = [] { return true; };
    bool abriu = false;
    GanchoAbrirGaveta = [&] { abriu = true; };
    d.log.clear();
    AbrirGavetaV2(true);
    EXPECT_TRUE(abriu);
    // With no overlay on screen the action shows its own while the command runs, and takes it down
    // afterwards.
    EXPECT_EQ(d.log, (QStringList{"aguarde|Abrindo a gaveta…|enviando o comando à impressora", "esconder"}));

    // Failing under the caller's overlay: hidden for the notice, back with its texts.
    GanchoAbrirGaveta = [] { throw erros::ErroOperador("porta /dev/ttyS0 fechada"); };
    d.log.clear();
    MostrarAguarde(QStringLiteral("Recebendo…"), QStringLiteral("pagamento"));
    AbrirGavetaV2(false);
    // Four lines: the caller's overlay, its hiding, the notice, and the overlay back with the
    // caller's texts. The drawer adds no overlay of its own when one is already up.
    ASSERT_EQ(d.log.size(), 4);
    EXPECT_EQ(d.log[1], QStringLiteral("esconder"));
    EXPECT_TRUE(d.log[2].startsWith(QStringLiteral("informar|Abrir gaveta|A gaveta não abriu.|porta /dev/ttyS0 "
                                                   "fechada\n\nO pagamento seguiu normalmente")));
    EXPECT_TRUE(d.log[2].endsWith(QStringLiteral("aguarde=0")));
    EXPECT_EQ(d.log[3], QStringLiteral("aguarde|Recebendo…|pagamento"));

    // The serial library's English stays in the error log; the notice says what to do.
    QStringList registro;
    // Catches what would go to the error log. An ErroOperador has its own text shown to the user,
    // as above; other exceptions get a general sentence and their text ends up here, under the
    // routine's name.
    erros::GravadorErroOperador = [&](const QString& rotina, const QString& texto) {
        registro << rotina + QLatin1Char('|') + texto;
    };
    GanchoAbrirGaveta = [] { throw std::runtime_error("Failed to open /dev/ttyS0: Permission denied"); };
    d.log.clear();
    AbrirGavetaV2(true);
    // Cleared at once, because the hook holds a reference to the local `registro`.
    erros::GravadorErroOperador = nullptr;
    const QString aviso = d.log.join(QLatin1Char('\n'));
    EXPECT_TRUE(aviso.contains(QStringLiteral("informar|Abrir gaveta|A gaveta não abriu.|A operação não foi concluída. "
                                              "O erro foi registrado no log")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QStringLiteral("Permission denied"))) << aviso.toStdString();
    EXPECT_EQ(registro, QStringList{QStringLiteral("AbrirGavetaV2|Failed to open /dev/ttyS0: Permission denied")});
    GanchoGavetaConfigurada = nullptr;
    GanchoAbrirGaveta = nullptr;
}

TEST(AcoesV2, BalancaEPagamentoDeEntrega) {
    DialogosFalsos d;
    double peso = 2;
    // An item sold by unit is accepted without weighing, and the quantity stays at 2.
    EXPECT_TRUE(PesarItemNaBalanca(QStringLiteral("un"), QStringLiteral("Coca"), peso));
    GanchoBalancaIntegrada = [] { return true; };
    // The first weighing is cancelled and the second accepted. A cancelled one must leave the 2 in
    // place; the accepted one writes the fake's 1.234.
    d.respostas = {false, true};
    // The unit is compared without its surrounding spaces and in either case, so " kg " is weighed
    // just like "KG".
    EXPECT_FALSE(PesarItemNaBalanca(QStringLiteral(" kg "), QStringLiteral("Picanha"), peso));
    EXPECT_DOUBLE_EQ(peso, 2);
    EXPECT_TRUE(PesarItemNaBalanca(QStringLiteral("KG"), QStringLiteral("Picanha"), peso));
    EXPECT_DOUBLE_EQ(peso, 1.234);
    GanchoBalancaIntegrada = [] { return false; };
    // With no scale connected an item by weight passes with the quantity it had, so the log keeps
    // just the two weighings above.
    EXPECT_TRUE(PesarItemNaBalanca(QStringLiteral("KG"), QStringLiteral("Picanha"), peso));
    EXPECT_EQ(d.log, (QStringList{"pesar|Picanha", "pesar|Picanha"}));
    GanchoBalancaIntegrada = nullptr;

    // With no hook set the payment is allowed; once there is one, its answer decides.
    EXPECT_TRUE(PagamentoEntregaLiberado());
    GanchoPagamentoEntrega = [] { return false; };
    EXPECT_FALSE(PagamentoEntregaLiberado());
    GanchoPagamentoEntrega = nullptr;
}

} // namespace
} // namespace mesalto::mesa::teste_v2
