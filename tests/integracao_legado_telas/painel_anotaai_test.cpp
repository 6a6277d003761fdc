// The first-generation AnotaAI panel and its options form offscreen, on
// PostgreSQL and the fake partner API; rows are inserted as the outside
// program does.

#include "controles/cards/lista_cards.h"
#include "domain/controllers/config_chave.h"
#include "integracao/falsos/anotaai_falso.h"
#include "integracao/suporte_integracao.h"
#include "integracao_legado/restaurante_teste.h"
#include "integracao_legado/integracao_anotaai.h"
#include "integracao_legado_telas/opcoes_anotaai.h"
#include "integracao_legado_telas/painel_anotaai_tela.h"
#include "integracao_legado_telas/retrato.h"
#include "shell/dialogos.h"
#include "controles/foundation/janela_na_tela.h"
#include "suporte/retrato_verificado.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using namespace mesalto::domain::ChavesConfig;
using Json = nlohmann::ordered_json;
using A = mesalto::integracao::TAcaoCartaoAnotaAI;

namespace {

// Each test runs the real screens against the test database, with a fake platform answering the
// partner calls. linha writes the order row and, on request, the same order on the fake; Clicar
// then acts as the operator, while check and Ids read the result from the table and from the
// cards. Sounds are recorded in sons instead of played.
class TelasAnotaAI : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        auto& c = conn();
        const int dinheiro = PrepararRestauranteLegado(c);
        // Must come after PrepararRestauranteLegado, which empties configuracao2 and leaves it
        // without a row.
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
        // Links the platform's cash payment to the form "Dinheiro" just created, whose code is
        // generated by the database and so cannot be a constant here.
        AnotaAiPagamentoDinheiro.Gravar(c, dinheiro);
        AnotaAiToken.Gravar(c, QStringLiteral("ANOTA-tok-77e1"));
        // Sends the partner calls to the fake. The token stored above is the same text the fake
        // was built with.
        GravarUrlBaseAnotaAIV1(c, falso.urlBase());
        dm = std::make_unique<TDMAnotaAI>(c);
        dm->TocarSom = [this](const QString& a) { sons << a; };
    }

    // The outside program's row; with `plataforma` the order exists on the fake.
    void linha(const char* id, const char* check, int numero, const char* cliente, double total = 47.5,
               bool plataforma = false) {
        // The order on the fake adds up: 2 pizzas at 20, one border at 5 and the fee of 5 make 50,
        // less 2.5 of discount is 47.5. Items 12 and 13 are the products of the prepared
        // restaurant. The JSON total is fixed, so a caller that passes another total would make
        // the row and the platform differ.
        if (plataforma)
            falso.adicionarPedido(Json::parse(std::string(R"({"_id":")") + id + R"(","type":"DELIVERY",
                "shortReference":)" + std::to_string(numero) + R"(,"deliveryFee":5,"total":47.5,
                "discounts":[{"amount":2.5}],
                "customer":{"id":"c9","name":")" + cliente + R"(","phone":"11999990000"},
                "deliveryAddress":{"streetName":"Rua B","streetNumber":"20","neighborhood":"Centro"},
                "items":[{"name":"Pizza","externalId":"12","quantity":2,"price":20,"total":40,
                          "subItems":[{"name":"Borda","externalId":"13","quantity":1,"price":5,"total":5}]}],
                "payments":[{"name":"money","value":"47.5","changeFor":50}]})"));
        // The hours are the same in all rows, so they cannot decide the order of the cards. The
        // tests look for 20:41:07 in the formats of the card and of the form. The mixed-case
        // column name needs its quotes, since PostgreSQL folds unquoted names to lower case.
        conn().executar(
            QStringLiteral("insert into anotaaipedido (id, _check, numeropedido, cliente, tipo, valortotal, telefone, "
                           "descricaopagamento, endereco, \"preparationStartDateTime\", time_max) values "
                           "(:i, :c, :n, :k, 'DELIVERY', :v, '(11) 99999-0000', 'Dinheiro - troco para 50,00', "
                           "'Rua B, 20 - Centro', '2026-12-18 20:41:07', '2026-12-18 21:30:00')"),
            {{"i", QString::fromLatin1(id)},
             {"c", QString::fromLatin1(check)},
             {"n", numero},
             {"k", QString::fromUtf8(cliente)},
             {"v", total}});
    }
    QVariant um(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    QString check(const char* id) {
        return um(QStringLiteral("select _check from anotaaipedido where id = :i"), {{"i", QString::fromLatin1(id)}})
            .toString();
    }
    // Gives the ids in the order the column shows them, so one comparison covers both content and
    // sorting.
    static QStringList Ids(TFPainelIntetgracaoAnotaAI& p, int coluna) {
        QStringList r;
        for (int i = 0; i < p.Dados(coluna).RecordCount(); ++i)
            r << p.CartaoDe(coluna, i).Id;
        return r;
    }
    // A click on the action's label of a card, as the operator does it.
    static void Clicar(TFPainelIntetgracaoAnotaAI& p, int coluna, int indice, A acao) {
        controles::TListaCardsC* l = p.Lista(coluna);
        // RetanguloAcao answers in the coordinates of the list's content; TelaDe turns them into
        // the visible position, which is what a click needs.
        const QRect r = l->TelaDe(p.RetanguloAcao(coluna, indice, acao));
        // An action that the card does not offer has an empty rectangle. The assertion leaves only
        // this helper: the calling test goes on to its next line.
        ASSERT_FALSE(r.isEmpty());
        // The event has to go to the widget under the point, as a real click would. That may be a
        // child of the list, hence the conversion of the point to its coordinates.
        QWidget* alvo = l->childAt(r.center()) ? l->childAt(r.center()) : l;
        QTest::mouseClick(alvo, Qt::LeftButton, {}, alvo->mapFrom(l, r.center()));
        QApplication::processEvents();
    }

    AnotaAiFalso falso{QStringLiteral("ANOTA-tok-77e1")};
    std::unique_ptr<TDMAnotaAI> dm;
    QStringList sons;
};

} // namespace

// Opening: the bell stops, the three columns list their rows newest first,
// the switch follows the setting and writes it on a click; the searches
// filter only what the operator types; "Limpar Filtro" shows all again.
TEST_F(TelasAnotaAI, painelMostraAsTresColunasEFiltraOQueSeDigita) {
    linha("n1", "0", 101, "Ana Souza", 52.9);
    linha("n2", "0", 102, "Bruno Lima", 38);
    linha("p1", "1", 95, "Carla Dias");
    linha("r1", "2", 90, "Davi Rocha");
    // State 3 belongs to no column, so this row must not show up anywhere below.
    linha("f1", "3", 80, "Finalizado");
    const int entrega = um(QStringLiteral("insert into entrega (status, sequenciadiariaentrega) values ('Aberta', 14) "
                                          "returning codentrega"))
                            .toInt();
    conn().executar(QStringLiteral("update anotaaipedido set codentrega = :e where id = 'r1'"), {{"e", entrega}});
    AnotaAiAceiteAutomatico.Gravar(conn(), true);

    bool viu = false;
    // Scheduled before the panel opens, because AbrirPainelAnotaAI returns only when the panel
    // closes and the checks have to run inside that wait.
    QTimer::singleShot(0, [&] {
        TFPainelIntetgracaoAnotaAI* p = PainelAnotaAIAberto();
        ASSERT_NE(p, nullptr);
        // Proves that the checks really ran: an assertion that fails inside the lambda ends only
        // the lambda, not the test.
        viu = true;
        EXPECT_TRUE(dm->PainelAberto);
        EXPECT_TRUE(p->chkImportarAutomaticamente()->isChecked()) << "ticked from the setting";
        EXPECT_EQ(Ids(*p, 0), (QStringList{"n2", "n1"}));
        // Without this key the panel would stay open and the call below would not return.
        QTest::keyClick(p, Qt::Key_Escape);
    });
    AbrirPainelAnotaAI(conn(), *dm);
    ASSERT_TRUE(viu);
    EXPECT_EQ(PainelAnotaAIAberto(), nullptr);
    EXPECT_FALSE(dm->PainelAberto);
    ASSERT_FALSE(sons.isEmpty());
    EXPECT_TRUE(sons.last().isEmpty()) << "opening stops the bell";

    // This second panel is built directly and shown without blocking, so the test can drive it
    // step by step.
    TFPainelIntetgracaoAnotaAI p(conn(), *dm);
    // As it opens on a 1024 x 768 terminal.
    p.setGeometry(controles::GeometriaNaTela(QSize(1194, 771), p.minimumSizeHint(), QRect(0, 0, 1024, 768)));
    p.show();
    p.AbreListasPainel();
    QApplication::processEvents();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Painel Anota AI"));
    EXPECT_EQ(p.size(), QSize(1024, 768));
    const char* titulos[] = {"Em análise", "Em produção", "Prontos para entrega"};
    // The third title has no colour to check, so its entry is null and skipped in the loop.
    const char* cores[] = {"#fb7938", "#fda93e", nullptr};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.Titulo(k)->text(), QString::fromUtf8(titulos[k]));
        if (cores[k]) {
            EXPECT_TRUE(p.Titulo(k)->styleSheet().contains(QString::fromLatin1(cores[k]))) << k;
        }
    }
    EXPECT_EQ(Ids(p, 0), (QStringList{"n2", "n1"}));
    EXPECT_EQ(Ids(p, 1), QStringList{"p1"});
    EXPECT_EQ(Ids(p, 2), QStringList{"r1"}) << "finished rows leave the panel";
    // The delivery code comes from the database, while 14 is the daily sequence inserted above.
    EXPECT_EQ(p.CartaoDe(2, 0).EntregaImportada, QStringLiteral("Cód. %1 - Sequência: 14").arg(entrega));
    EXPECT_EQ(p.CartaoDe(0, 0).HoraPedido, QStringLiteral("20:41"));
    // Each column's actions sit on its cards.
    EXPECT_FALSE(p.RetanguloAcao(0, 0, A::Aceitar).isEmpty());
    // An empty rectangle means that the column does not offer the action: "Pronto" exists only
    // after the order leaves analysis.
    EXPECT_TRUE(p.RetanguloAcao(0, 0, A::Pronto).isEmpty());
    EXPECT_FALSE(p.RetanguloAcao(1, 0, A::Importar).isEmpty());
    EXPECT_FALSE(p.RetanguloAcao(2, 0, A::Finalizar).isEmpty());
    EXPECT_TRUE(p.Lista(0)->rect().contains(p.Lista(0)->TelaDe(p.RetanguloAcao(0, 1, A::Opcoes))))
        << "the second card's actions are on screen";
    // The action buttons carry their hints (a touch terminal's long press, a mouse's rest).
    const struct {
        int coluna;
        A acao;
        const char* dica;
    } dicas[] = {{0, A::Aceitar, "Aceitar Pedido"},   {0, A::Cancelar, "Cancelar Pedido"},
                 {1, A::Alertas, "Exibir Alertar do Pedido"}, {1, A::Pronto, "Avançar Pedido"},
                 {2, A::Finalizar, "Finalizar Pedido"},  {1, A::Importar, ""}};
    // "Importar" is in the table with an empty text: it is a button that has no hint, unlike the
    // others listed.
    for (const auto& d : dicas) {
        const QPoint centro = p.Lista(d.coluna)->TelaDe(p.RetanguloAcao(d.coluna, 0, d.acao)).center();
        EXPECT_EQ(p.DicaEm(d.coluna, centro), QString::fromUtf8(d.dica)) << d.dica;
    }
    // A point near the corner of the list, off the buttons, gives no hint.
    EXPECT_TRUE(p.DicaEm(0, QPoint(2, 2)).isEmpty());
    // Every label clear of its button's edges, the buttons apart and on the card;
    // "Importar" and "Cancelar" on the five-button column too.
    for (int k = 0; k < 3; ++k) {
        QFont f = p.Lista(k)->font();
        // The measuring font has to match the one the labels are drawn with, bold at 11 pixels;
        // with another font the width check below would prove nothing.
        f.setBold(true);
        f.setPixelSize(11);
        const QFontMetrics fm(f);
        const QRect card = p.Lista(k)->RetanguloDe(0);
        QRect anterior;
        for (A a : AcoesDaColunaAnotaAI(k)) {
            const QRect r = p.RetanguloAcao(k, 0, a);
            const QString rotulo = RotuloAcaoCartao(a);
            EXPECT_GE(r.width(), fm.horizontalAdvance(rotulo) + 8) << k << " " << rotulo.toStdString();
            EXPECT_TRUE(card.contains(r)) << k << " " << rotulo.toStdString();
            // The first button of each column has no neighbour on its left to compare with.
            if (!anterior.isNull()) {
                // QRect::right() is the last pixel inside the rectangle. If the previous button
                // ends at pixel 10, this one may start at 13, which leaves two pixels free.
                EXPECT_GE(r.left(), anterior.right() + 3) << k << " " << rotulo.toStdString();
            }
            anterior = r;
        }
    }
    RetratarTela(&p, QStringLiteral("painel_anotaai"));

    // A programmatic change while the focus is elsewhere filters nothing.
    p.edtNumero()->setText(QStringLiteral("101"));
    EXPECT_EQ(p.Dados(0).RecordCount(), 2);
    // Emptied before the field gets the focus, so the digits typed next form exactly 101.
    p.edtNumero()->clear();
    // Keyboard focus needs an active window, and the search reacts only while its field has the
    // focus.
    p.activateWindow();
    p.edtNumero()->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(p.edtNumero(), QStringLiteral("101"));
    EXPECT_EQ(Ids(p, 0), QStringList{"n1"});
    // The number applies to each column, and the only order here is 95.
    EXPECT_EQ(p.Dados(1).RecordCount(), 0);
    // Entering the name search empties the number; a part of the name, any case.
    p.edtNome()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(p.edtNumero()->text().isEmpty());
    QTest::keyClicks(p.edtNome(), QStringLiteral("dIaS"));
    EXPECT_EQ(Ids(p, 0), QStringList{});
    EXPECT_EQ(Ids(p, 1), QStringList{"p1"});
    // These keys are added after "dIaS", still in the field. Taken as SQL the text would match
    // every name; taken as part of a name it matches none.
    QTest::keyClicks(p.edtNome(), QStringLiteral("' or '1'='1"));
    EXPECT_EQ(p.Dados(1).RecordCount(), 0);
    QTest::mouseClick(p.Botao(QStringLiteral("btnLimparFiltro")), Qt::LeftButton);
    EXPECT_TRUE(p.edtNome()->text().isEmpty());
    EXPECT_EQ(p.Dados(0).RecordCount(), 2);
    EXPECT_EQ(p.Dados(1).RecordCount(), 1);

    // Every click writes the switch's state.
    for (int i = 0; i < 2; ++i) {
        // The switch starts ticked, so the first click has to store false and the second true,
        // covering both directions.
        QTest::mouseClick(p.chkImportarAutomaticamente(), Qt::LeftButton);
        EXPECT_EQ(AnotaAiAceiteAutomatico.Ler(conn()), p.chkImportarAutomaticamente()->isChecked()) << i;
    }
}

// With the panel open a new order refreshes the first two columns within the
// tick and no bell rings.
// On a 1024 x 768 terminal the panel opens within the screen, with
// "Atualizar" and "Sair" on it (its design is 1194 x 771).
TEST_F(TelasAnotaAI, painelCabeNoTerminal) {
    linha("n1", "0", 101, "Ana Souza", 52.9);
    TFPainelIntetgracaoAnotaAI p(conn(), *dm);
    const QRect area = p.screen()->availableGeometry();
    // The test's screen may have any size, and a window cannot go below its minimum, so the limit
    // is the greater of the two.
    EXPECT_LE(p.width(), std::max(area.width(), p.minimumSizeHint().width()));
    EXPECT_LE(p.height(), std::max(area.height(), p.minimumSizeHint().height()));
    const QRect g = controles::GeometriaNaTela(QSize(1194, 771), p.minimumSizeHint(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(g, QRect(0, 0, 1024, 768));
    p.setGeometry(g);
    p.show();
    QApplication::processEvents();
    // The names are joined so that a failure prints which ones were found.
    EXPECT_EQ(mesalto::teste::ForaDaJanela(&p).join(QStringLiteral(" | ")), QString());
    for (const char* b : {"btnAtualizar", "btnSair"}) {
        QPushButton* botao = p.Botao(QString::fromLatin1(b));
        ASSERT_NE(botao, nullptr) << b;
        // The button's position is relative to its parent; mapTo converts it to the window before
        // the comparison.
        EXPECT_TRUE(p.rect().contains(QRect(botao->mapTo(&p, QPoint(0, 0)), botao->size()))) << b;
    }
}

TEST_F(TelasAnotaAI, novoPedidoComPainelAbertoAtualizaSemCampainha) {
    AnotaAiAtivo.Gravar(conn(), true);
    linha("n1", "0", 101, "Ana");
    dm->IniciarMonitorAnotaAI();
    // The start above rings for n1, which already waits. Clearing the list leaves only what
    // happens from here on.
    sons.clear();
    TFPainelIntetgracaoAnotaAI p(conn(), *dm);
    p.show();
    p.AbreListasPainel();
    EXPECT_EQ(p.Dados(0).RecordCount(), 1);
    linha("n2", "0", 102, "Bruno");
    // The test does not set PainelAberto or the refresh callback itself, so the new card and the
    // silence show that the panel registered with the data module on its own. sons stays wholly
    // empty: the empty path that stops the bell comes only with AbrirPainelAnotaAI.
    dm->AlertaNovoPedido();
    EXPECT_EQ(Ids(p, 0), (QStringList{"n2", "n1"}));
    EXPECT_TRUE(sons.isEmpty());
}

// The card actions clicked on their labels: refusals without the loading
// window, the alerts text, accept and import through the platform (the card
// moves on), ready, the options form finishing locally, and cancel.
TEST_F(TelasAnotaAI, acoesDosCartoes) {
    shell::TDialogosGravados dialogos;
    // Within this scope the messages are recorded rather than shown, so a refusal cannot block the
    // test and its text can be read with Ultimo.
    shell::EscopoDialogos escopo(&dialogos);
    // Both orders also exist on the fake, because accepting and cancelling talk to the platform.
    linha("n1", "0", 101, "Ana Souza", 47.5, true);
    linha("p1", "1", 95, "Carla Dias", 47.5, true);
    conn().executar(QStringLiteral("update anotaaipedido set erroimportacao = 'Produto não Vinculado: Pizza' where id = 'p1'"));
    // Declared before the panel because its callbacks keep references to these lists.
    QList<int> finalizados, cancelados;
    TFPainelIntetgracaoAnotaAI p(conn(), *dm, [&](TIntegracaoAnotaAI& i) {
        i.funFinalizaEntrega = [&](int e, bool) { finalizados << e; };
        i.funCancelaEntrega = [&](int e, bool) { cancelados << e; };
    });
    // Answers the question for the reason without a window. Returning true means the operator
    // confirmed, and the text is looked up on the fake at the end.
    p.Integracao().PedirJustificativa = [](QString& j) {
        j = QStringLiteral("Cliente desistiu");
        return true;
    };
    p.show();
    p.AbreListasPainel();
    QApplication::processEvents();

    // p1 has no delivery yet, so the action is refused and the stored state stays at 1.
    Clicar(p, 1, 0, A::Pronto);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pedido Não Importado"));
    EXPECT_EQ(check("p1"), QStringLiteral("1"));
    Clicar(p, 1, 0, A::Alertas);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto não Vinculado: Pizza"));
    Clicar(p, 0, 0, A::Alertas);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pedido Sem Alertas."));

    // Accept: the platform hears of it, the delivery exists, the card moves on.
    Clicar(p, 0, 0, A::Aceitar);
    EXPECT_EQ(check("n1"), QStringLiteral("1"));
    // coalesce turns a missing delivery into 0, so the check above zero fails clearly when the
    // import did not happen.
    const int entrega = um(QStringLiteral("select coalesce(codentrega, 0) from anotaaipedido where id = 'n1'")).toInt();
    EXPECT_GT(entrega, 0);
    EXPECT_EQ(Ids(p, 0), QStringList{});
    // p1 comes first although its number 95 is lower than 101: it was inserted after n1, and
    // neither the order number nor the time of acceptance changes that.
    EXPECT_EQ(Ids(p, 1), (QStringList{"p1", "n1"}));
    const int n1 = int(Ids(p, 1).indexOf(QStringLiteral("n1")));
    Clicar(p, 1, n1, A::Importar);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pedido Já Importado"));

    // The same action that p1 was refused passes here, because accepting n1 also created its
    // delivery; the state goes from 1 to 2.
    Clicar(p, 1, n1, A::Pronto);
    EXPECT_EQ(check("n1"), QStringLiteral("2"));
    EXPECT_EQ(Ids(p, 2), QStringList{"n1"});

    // Options: the order's data, then "Finalizar" here only after the question.
    bool viu = false;
    // One answer is queued, for the question that "Finalizar" asks.
    dialogos.Respostas = {true};
    // Registered before the click, since the click on "Opcoes" does not return until the form
    // closes.
    QuandoModal([&](QWidget* w) {
        auto* f = qobject_cast<TFOpcoesPedidoAnotaAI*>(w);
        ASSERT_NE(f, nullptr);
        viu = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Opcoes Pedido Anota AI"));
        EXPECT_EQ(f->Rotulo(QStringLiteral("lbCodigo"))->text(), QStringLiteral("101"));
        EXPECT_EQ(f->Rotulo(QStringLiteral("lbCliente"))->text(), QStringLiteral("Ana Souza"));
        // The form writes the time with dashes and seconds, where the card shows 20:41.
        EXPECT_EQ(f->Rotulo(QStringLiteral("lbHoraPedido"))->text(), QStringLiteral("20-41-07"));
        EXPECT_EQ(f->Rotulo(QStringLiteral("lbValorTotal"))->text(), QStringLiteral("R$ 47,50"));
        EXPECT_EQ(f->Rotulo(QStringLiteral("lbEntregaImportada"))->text(), QStringLiteral("Cód.: %1").arg(entrega));
        RetratarTela(f, QStringLiteral("opcoes_anotaai"));
        QTest::mouseClick(f->Botao(QStringLiteral("btnFinalizar")), Qt::LeftButton);
    });
    Clicar(p, 2, 0, A::Opcoes);
    ASSERT_TRUE(viu);
    EXPECT_EQ(check("n1"), QStringLiteral("3"));
    // The callback has to run exactly once, with the code of the delivery and not of the order.
    EXPECT_EQ(finalizados, QList<int>{entrega});
    EXPECT_EQ(Ids(p, 2), QStringList{}) << "the lists were reloaded";

    // p1 is now the only card left in this column, so index 0 is enough.
    Clicar(p, 1, 0, A::Cancelar);
    EXPECT_EQ(check("p1"), QStringLiteral("4"));
    // The reason has to reach the platform and not just change the local state to 4.
    EXPECT_EQ(falso.justificativa(QStringLiteral("p1")), QStringLiteral("Cliente desistiu"));
    EXPECT_EQ(Ids(p, 1), QStringList{});
}

// The options form of a row without delivery shows no delivery code; a blank
// id opens nothing.
TEST_F(TelasAnotaAI, opcoesSemEntregaEIdEmBranco) {
    // The row exists only in the table, without an order on the fake, so the labels are filled
    // from the database.
    linha("n1", "0", 101, "Ana Souza");
    TIntegracaoAnotaAI integracao(conn());
    TFOpcoesPedidoAnotaAI f(conn(), integracao);
    // The id has to be set before show, since the labels checked next depend on it.
    f.id = QStringLiteral("n1");
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.Rotulo(QStringLiteral("lbEntregaImportada"))->text().isEmpty());
    EXPECT_EQ(f.Rotulo(QStringLiteral("lbEndereco"))->text(), QStringLiteral("Rua B, 20 - Centro"));
    bool abriu = false;
    // If the form did open, this would run inside its wait, record the fact and close it, so the
    // test fails instead of hanging. If nothing opens, it runs at processEvents below and finds no
    // modal window.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget()) {
            abriu = true;
            QApplication::activeModalWidget()->close();
        }
    });
    // An id made only of spaces counts as blank.
    AbrirOpcoesPedidoAnotaAI(conn(), integracao, QStringLiteral("  "));
    QApplication::processEvents();
    EXPECT_FALSE(abriu);
}
