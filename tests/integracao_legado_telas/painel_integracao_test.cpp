// The first-generation iFood screens offscreen, on PostgreSQL and the fake
// merchant API: the panel, the cancellation-reason form and the store chooser.

#include "controles/grid/db_grid.h"
#include "controles/retrato_teste.h"
#include "integracao/cifood.h"
#include "integracao/falsos/ifood_falso.h"
#include "integracao/suporte_integracao.h"
#include "integracao_legado/restaurante_teste.h"
#include "integracao_legado/integracao_ifood.h"
#include "integracao_legado_telas/cancelamento_ifood.h"
#include "integracao_legado_telas/ifood_lojas.h"
#include "integracao_legado_telas/painel_integracao.h"
#include "integracao_legado_telas/retrato.h"
#include "shell/dialogos.h"
#include "controles/foundation/janela_na_tela.h"
#include "suporte/retrato_verificado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

MESALTO_AMBIENTE_TELA;

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// The fixture's "now". SetUp pins the program's clock to it, and the polling rows and the token
// expiry are dated from it, so "today" is 18/12/2026 on whatever day the tests run.
const QDateTime Agora(QDate(2026, 12, 18), QTime(21, 30));

// Builds a whole order as the platform would send it. The three arguments are pasted into the text
// unescaped, so they must hold no quotes or backslashes, or the parse throws. The amounts agree
// with each other: 2 x 20 = 40, plus 5 of delivery, less 2.5 of benefits, gives the 42.5 that is
// paid in cash and that the panel's memo must show as "R$ 42,50".
Json PedidoIfood(const char* id, const char* display, const char* tipo) {
    return Json::parse(std::string(R"({"id":")") + id + R"(","displayId":")" + display + R"(","orderType":")" + tipo +
                       R"(","orderTiming":"IMMEDIATE","createdAt":"2026-12-18T21:05:00Z",
        "total":{"subTotal":40,"deliveryFee":5,"additionalFees":0,"benefits":2.5,"orderAmount":42.5},
        "customer":{"id":"cli-1","name":"Ana Souza","documentNumber":"12345678909","phone":{"localizer":"55512345"}},
        "delivery":{"deliveryDateTime":"2026-12-18T21:40:00Z",
                    "deliveryAddress":{"streetName":"Rua A","streetNumber":"10","neighborhood":"Centro"}},
        "items":[{"name":"Pizza Calabresa","externalCode":"12","quantity":2,"unit":"UN","unitPrice":20,"price":20,"totalPrice":40,
                  "observations":"sem cebola",
                  "options":[{"name":"Borda","externalCode":"12","quantity":1,"unit":"UN","unitPrice":4,"price":4}]}],
        "payments":{"prepaid":0,"pending":42.5,"methods":[{"method":"CASH","value":42.5,"cash":{"changeFor":50}}]}})");
}

// Joins the database, the fake merchant API and the integration objects for one test. The stored
// token, the base URL and the fake's accepted token have to agree, so SetUp writes all three
// before it builds TCIfood, and then TDMIntegracao on top of it. Tests add orders with polling()
// and drive the screens through `dm`.
class TelasIfood : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        // Pinned before the rows are written: the token below expires at Agora plus 3600 s, which
        // is one hour ahead only by this clock.
        Relogio::fixar(Agora);
        auto& c = conn();
        const int dinheiro = PrepararRestauranteLegado(c);
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, integracao_dinheiro) values (1, :d)"),
                   {{"d", dinheiro}});
        // The fake must know the same client and the same TokenInicial that the integracao row
        // holds, or calls made with the stored token would be turned down.
        falso.definirCliente(QStringLiteral("cliente-1"), SegredoCliente);
        falso.aceitarToken(TokenInicial);
        // Points the integration at the fake's own address through the database, so the requests
        // of these tests end there.
        GravarUrlBaseIfoodV1(c, falso.urlBase());
        // The single integracao row. Its statusloja is a JSON array whose entry carries the state,
        // a title and a subtitle; the panel shows the last two as the store's status and its
        // reason.
        c.executar(QStringLiteral("insert into integracao (if_authorizationcode, if_accesstoken, if_refreshtoken, "
                                  "if_expiresin, if_merchantid, statusloja) values ('COD-auth', :a, 'REFRESH-9f', :e, "
                                  "'m1', :s)"),
                   {{"a", TokenInicial},
                    {"e", Agora.addSecs(3600)},
                    {"s", QStringLiteral(R"([{"state":"CLOSED","message":{"title":"Loja fechada",)"
                                         R"("subtitle":"Fora do horário de funcionamento"}}])")}});
        ifood = std::make_unique<TCIfood>(c);
        dm = std::make_unique<TDMIntegracao>(c, *ifood);
        // Keeps the names of the sounds asked for instead of playing them. An empty name is the
        // request to stop the bell, which is why it is recorded like the others.
        dm->TocarSom = [this](const QString& a) { sons << a; };
    }
    void TearDown() override {
        // The clock is set through static calls and outlives the fixture, so the pinned time is
        // dropped here or it would reach the tests that run after this one.
        Relogio::usar({});
        TesteIntegracao::TearDown();
    }

    // Adds one order to both sides, as a row of the polling table and as a detail the fake API can
    // serve, and returns the new codpolling. The order and display numbers are taken out of the
    // JSON itself, so the columns cannot disagree with the stored text. An empty status stands for
    // an order not imported yet.
    int polling(const Json& pedido, const char* fullCode, const QDateTime& quando, const char* tipo,
                const char* status = "") {
        falso.adicionarDetalhe(pedido);
        return conn()
            .executar(QStringLiteral("insert into polling (orderid, code, fullcode, pedido, displayid, datahorapedido, "
                                     "tipo, status) values (:o, 'X', :f, :p, :d, :q, :t, :s) returning codpolling"),
                      {{"o", QString::fromStdString(pedido["id"].get<std::string>())},
                       {"f", QString::fromLatin1(fullCode)},
                       {"p", QString::fromStdString(pedido.dump())},
                       {"d", QString::fromStdString(pedido["displayId"].get<std::string>())},
                       {"q", quando},
                       {"t", QString::fromLatin1(tipo)},
                       {"s", QString::fromLatin1(status)}})
            .unicoValor()
            .toInt();
    }
    QVariant um(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }

    IfoodFalso falso;
    // Declared before `dm`, which is built from *ifood: members are destroyed in reverse order, so
    // the object referred to outlives its user.
    std::unique_ptr<TCIfood> ifood;
    std::unique_ptr<TDMIntegracao> dm;
    QStringList sons;
};

// Gives the captions of the state buttons on offer, in the fixed order of the names below.
// Captions are compared and not names, because an accepted takeaway offers "Pronto" where an
// accepted delivery offers "Despachar".
QStringList Visiveis(TFPainelIntegracao& p) {
    QStringList r;
    for (const char* n : {"btnAceitar", "btnDespachar", "btnCancelar"}) {
        QPushButton* b = p.Botao(QString::fromLatin1(n));
        // isVisibleTo asks whether the button would show if the panel did, so the answer does not
        // depend on the panel being on screen.
        if (b->isVisibleTo(&p))
            r << b->text();
    }
    return r;
}

// Reads one field from all rows by position, without SetRecNo, so the buttons and the memo that
// follow the current record are left alone. Rows count from 0 here, while SetRecNo counts from 1.
QStringList Coluna(dados::ConjuntoDados& ds, const char* campo) {
    QStringList r;
    const int i = ds.FieldByName(QString::fromLatin1(campo)).Index();
    for (int l = 0; l < ds.RecordCount(); ++l)
        r << ds.ValorNaLinha(l, i).toString();
    return r;
}

} // namespace

// Opening: the bell stops, today's orders from 00:00:01, newest first; each
// row shows its order text and the buttons of its state; the closed store's
// status is grey; the date and the number search narrow or widen the list.
TEST_F(TelasIfood, painelListaOsPedidosDoDiaComTextoBotoesEStatusDaLoja) {
    const QDate hoje = Agora.date();
    // The order of these inserts matters, because the list sorts by codpolling and not by time.
    // The 4790 of 18:00 goes in last and so must come first, ahead of the 4821 of 21:05. This row
    // from yesterday must stay out until the date is moved back.
    polling(PedidoIfood("o-ontem", "4700", "DELIVERY"), "CONCLUDED", QDateTime(hoje.addDays(-1), QTime(20, 0)), "ENTREGA",
            "FINALIZADO");
    polling(PedidoIfood("o-cancelado", "4810", "DELIVERY"), "CANCELLED", QDateTime(hoje, QTime(19, 10)), "ENTREGA",
            "CANCELADO");
    polling(PedidoIfood("o-balcao", "4815", "TAKEOUT"), "CONFIRMED", QDateTime(hoje, QTime(20, 45)), "BALCAO", "ACEITO");
    polling(PedidoIfood("o-novo", "4821", "DELIVERY"), "PLACED", QDateTime(hoje, QTime(21, 5)), "ENTREGA");
    // Written directly because polling() needs an order's JSON, and this row is the case of an
    // empty order text. It has no detail in the fake either.
    conn().executar(QStringLiteral("insert into polling (orderid, code, fullcode, pedido, displayid, datahorapedido, tipo) "
                                   "values ('o-vazio', 'X', 'PLACED', '', '4790', :q, 'ENTREGA')"),
                    {{"q", QDateTime(hoje, QTime(18, 0))}});

    bool viu = false;
    // AbrirPainelIntegracao returns only when the panel closes, so the checks run from a timer
    // inside its event loop and end with reject(). A failing ASSERT leaves just the lambda; `viu`
    // tells the test body that the checks were reached.
    QTimer::singleShot(0, [&] {
        TFPainelIntegracao* p = PainelIntegracaoAberto();
        ASSERT_NE(p, nullptr);
        viu = true;
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Painel Integração"));
        EXPECT_EQ(p->edtDataInicial()->date(), hoje);
        EXPECT_TRUE(p->edtPesquisa()->text().isEmpty());
        EXPECT_EQ(p->Lista().RecordCount(), 4) << "today's orders";
        p->reject();
    });
    // Emptied so that the last sound checked below can only come from the opening of the panel.
    sons.clear();
    AbrirPainelIntegracao(conn(), *dm);
    ASSERT_TRUE(viu);
    EXPECT_EQ(PainelIntegracaoAberto(), nullptr) << "released on close";
    ASSERT_FALSE(sons.isEmpty());
    EXPECT_TRUE(sons.last().isEmpty()) << "opening stops the bell";

    // A second panel, shown without its modal loop, so the test body can move records and type
    // between calls to processEvents.
    TFPainelIntegracao p(conn(), *dm);
    p.edtDataInicial()->setDate(hoje);
    // As it opens on a 1024 x 768 terminal.
    p.setGeometry(controles::GeometriaNaTela(QSize(1100, 640), p.minimumSizeHint(), QRect(0, 0, 1024, 768)));
    p.show();
    QApplication::processEvents();
    // Newest codpolling first; only today's rows.
    EXPECT_EQ(Coluna(p.Lista(), "displayid"), (QStringList{"4790", "4821", "4815", "4810"}));
    EXPECT_EQ(Coluna(p.Lista(), "fullcodeexibido"), (QStringList{"NOVO", "NOVO", "ACEITO", "CANCELADO"}));
    controles::TDBGridC* g = p.Grade();
    EXPECT_EQ(g->ColunasVisiveis(),
              (QStringList{"codentrega", "displayid", "datahorapedido", "fullcodeexibido", "tipo", "status"}));
    // Walks the columns in the grid's own order and skips the hidden ones, so each title pairs by
    // position with the field names checked above: "Cód. Importado" belongs to codentrega, "Feito
    // ás" to datahorapedido.
    QStringList titulos;
    for (int c = 0; c < g->Colunas(); ++c)
        if (g->ColunaVisivel(c))
            titulos << g->TituloDaColuna(c);
    EXPECT_EQ(titulos, (QStringList{"Cód. Importado", "Nº Pedido IFOOD", "Feito ás", "Status IFood", "Tipo", "Status"}));
    // Model row 1 is the second line, order 4821. Its field holds a full date and time, of which
    // the cell shows just the hour and minute.
    EXPECT_EQ(g->model()->index(1, g->Coluna(QStringLiteral("datahorapedido"))->Indice).data().toString(),
              QStringLiteral("21:05"));

    // The store's status, grey for CLOSED.
    EXPECT_EQ(p.lbStatus()->text(), QStringLiteral("Loja fechada"));
    EXPECT_EQ(p.lbMotivo()->text(), QStringLiteral("Fora do horário de funcionamento"));
    // The colour is looked for as QColor::name() writes it, in the #rrggbb form, so a style sheet
    // with the word "gray" would not match.
    EXPECT_TRUE(p.lbStatus()->styleSheet().contains(QColor(Qt::gray).name()));
    EXPECT_TRUE(p.lbMotivo()->styleSheet().contains(QColor(Qt::gray).name()));
    EXPECT_TRUE(p.findChild<QLabel*>(QStringLiteral("lbAviso"))->text().startsWith(QStringLiteral("ATENÇÃO - Não Habilite")));

    // Row by row: the memo and the buttons of its state.
    struct Linha {
        // Record number counted from 1 in the order listed above: 1 is 4790, 2 is 4821, 3 is 4815
        // and 4 is 4810.
        int rec;
        QStringList botoes;
        bool memoVazio;
    } linhas[] = {
        {1, {"Aceitar", "Cancelar"}, true},     // empty order text
        {2, {"Aceitar", "Cancelar"}, false},    // not imported
        {3, {"Pronto", "Cancelar"}, false},     // takeaway accepted
        {4, {}, false},                         // cancelled
    };
    for (const auto& l : linhas) {
        p.Lista().SetRecNo(l.rec);
        // Lets pending events run before the reading, so that any update the panel queued for the
        // new record has been done.
        QApplication::processEvents();
        EXPECT_EQ(Visiveis(p), l.botoes) << l.rec;
        EXPECT_EQ(p.MPedido()->toPlainText().isEmpty(), l.memoVazio) << l.rec;
    }
    p.Lista().SetRecNo(2);
    QApplication::processEvents();
    // value(n) gives an empty string past the end, so a memo that is too short fails the
    // comparison instead of stopping the program.
    const QStringList memo = p.MPedido()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(memo.value(0), QStringLiteral("             P E D I D O 4821"));
    EXPECT_EQ(memo.value(2), QStringLiteral("                    ENTREGA"));
    EXPECT_TRUE(memo.contains(QStringLiteral("Cliente : Ana Souza")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Bairro  : Centro")));
    // pt_BR whatever the process locale.
    EXPECT_TRUE(memo.contains(QStringLiteral("2 UN -  Pizza Calabresa R$ 20,00")));
    EXPECT_TRUE(memo.contains(QStringLiteral("VALOR TOTAL.............: R$ 42,50")));
    EXPECT_TRUE(memo.value(3).startsWith(QStringLiteral("Data do Pedido :18/12/2026 "))) << memo.value(3).toStdString();
    RetratarTela(&p, QStringLiteral("painel_integracao"));

    // The number search keeps only its row; clearing it shows all again.
    QTest::keyClicks(p.edtPesquisa(), QStringLiteral("48a15"));
    // Typed as "48a15": the letter is refused by the field and the four digits remain.
    EXPECT_EQ(p.edtPesquisa()->text(), QStringLiteral("4815")) << "digits only";
    EXPECT_EQ(Coluna(p.Lista(), "displayid"), QStringList{"4815"});
    // The row that is left becomes the current one, so the buttons are those of the accepted
    // takeaway.
    EXPECT_EQ(Visiveis(p), (QStringList{"Pronto", "Cancelar"}));
    p.edtPesquisa()->clear();
    EXPECT_EQ(p.Lista().RecordCount(), 4);

    // Yesterday onwards: one more row, newest first, and the search emptied.
    QTest::keyClicks(p.edtPesquisa(), QStringLiteral("4821"));
    // The date changes while the search still holds 4821. If the search were kept, one row would
    // remain; the five expected below prove that it was emptied. Order 4700 comes last because it
    // has the lowest codpolling.
    p.edtDataInicial()->setDate(hoje.addDays(-1));
    EXPECT_TRUE(p.edtPesquisa()->text().isEmpty());
    EXPECT_EQ(Coluna(p.Lista(), "displayid"), (QStringList{"4790", "4821", "4815", "4810", "4700"}));
}

// "Aceitar" imports the current order (confirmed on the platform) and the
// refreshed row offers "Despachar"; "Cancelar" asks the reason on the real
// form, sends it and leaves the row without buttons.
// On a 1024 x 768 terminal the panel opens within the screen, with
// "Atualizar" and "Sair" on it (its design is 1100 wide).
TEST_F(TelasIfood, painelCabeNoTerminal) {
    TFPainelIntegracao p(conn(), *dm);
    const QRect area = p.screen()->availableGeometry();
    // The test machine's screen may be narrower than the panel's minimum size, and then the
    // minimum wins; hence the larger of the two as the limit.
    EXPECT_LE(p.width(), std::max(area.width(), p.minimumSizeHint().width()));
    const QRect g = controles::GeometriaNaTela(QSize(1100, 640), p.minimumSizeHint(), QRect(0, 0, 1024, 768));
    // The 1100 of width is cut to the screen's 1024, which leaves x at 0. The height of 640 fits
    // and is centred: (768 - 640) / 2 = 64.
    EXPECT_EQ(g, QRect(0, 64, 1024, 640));
    p.setGeometry(g);
    p.show();
    QApplication::processEvents();
    // Compared as one joined string so that a failure prints what lies outside the window.
    EXPECT_EQ(mesalto::teste::ForaDaJanela(&p).join(QStringLiteral(" | ")), QString());
    for (const char* b : {"btnAtualizar", "btnSair"}) {
        QPushButton* botao = p.Botao(QString::fromLatin1(b));
        ASSERT_NE(botao, nullptr) << b;
        // A button's own position is relative to its parent widget, so it is mapped to the panel's
        // coordinates before the comparison.
        EXPECT_TRUE(p.rect().contains(QRect(botao->mapTo(&p, QPoint(0, 0)), botao->size()))) << b;
    }
}

// Follows one order through the real screens. The first click imports it, which confirms it on the
// fake and creates a delivery; the second goes through the EscolherMotivo hook to the real form,
// then to the cancellation request and to the hook that cancels the delivery. The list is read
// after each click without a manual refresh.
TEST_F(TelasIfood, aceitarImportaECancelarPedeOMotivoNoFormulario) {
    // Records the program's dialogs for as long as `escopo` lives, since a real message box would
    // wait for a user.
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    dm->EscolherMotivo = [] { return EscolherMotivoCancelamentoIfood(); };
    QList<int> cancelados;
    // Stands in for the delivery routine and keeps the codes it gets. The last check wants exactly
    // one, the delivery created by the import.
    dm->funCancelaEntrega = [&](int e, bool) { cancelados << e; };
    // 600 s before 21:30 is 21:20 of the same day, so the order falls within the date set on the
    // panel below.
    const int cod = polling(PedidoIfood("o-novo", "4821", "DELIVERY"), "PLACED", Agora.addSecs(-600), "ENTREGA");

    TFPainelIntegracao p(conn(), *dm);
    p.edtDataInicial()->setDate(Agora.date());
    p.show();
    QApplication::processEvents();
    ASSERT_EQ(p.Lista().RecordCount(), 1);
    QTest::mouseClick(p.Botao(QStringLiteral("btnAceitar")), Qt::LeftButton);
    EXPECT_EQ(falso.estado(QStringLiteral("o-novo")), QStringLiteral("CONFIRMED"));
    const int codEntrega = dm->EntregaDoPolling(cod);
    EXPECT_GT(codEntrega, 0);
    EXPECT_EQ(Coluna(p.Lista(), "status"), QStringList{"ACEITO"}) << "the list follows the import";
    EXPECT_EQ(Visiveis(p), (QStringList{"Despachar", "Cancelar"}));

    bool escolheu = false;
    // Must be armed before the click on "Cancelar", because that click returns only after the
    // modal form has closed.
    QuandoModal([&](QWidget* w) {
        auto* f = qobject_cast<TFIntegracaoCancelamento*>(w);
        ASSERT_NE(f, nullptr);
        escolheu = true;
        f->Motivos()->button(2)->click(); // "Item indisponível"
        QTest::keyClick(f, Qt::Key_F9);
    });
    QTest::mouseClick(p.Botao(QStringLiteral("btnCancelar")), Qt::LeftButton);
    ASSERT_TRUE(escolheu);
    // One request and no more: choosing a reason must not send the cancellation twice.
    EXPECT_EQ(falso.pedidos(QByteArray("/order/v1.0/orders/o-novo/requestCancellation")).size(), 1);
    EXPECT_EQ(Coluna(p.Lista(), "status"), QStringList{"CANCELADO"});
    EXPECT_EQ(Visiveis(p), QStringList{});
    EXPECT_EQ(cancelados, QList<int>{codEntrega});
}

// The reason form: no reason at first, the text only for "Outros" and emptied
// on every choice; F9 confirms, F10 gives up; opened again it starts clean.
TEST(FormularioCancelamentoIfood, motivoTextoETeclas) {
    // One form serves both runs, since the second has to prove that Executar clears what the first
    // left behind.
    TFIntegracaoCancelamento f;
    TRespostaMotivo r;
    // Set before Executar, which blocks until F9 or F10 closes the form.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cancelamento"));
        // QButtonGroup answers -1 when no button is checked.
        EXPECT_EQ(f.Motivos()->checkedId(), -1);
        EXPECT_FALSE(f.Memo()->isVisible());
        QStringList textos;
        for (QAbstractButton* b : f.Motivos()->buttons())
            textos << b->text();
        EXPECT_EQ(textos.size(), 12);
        EXPECT_EQ(textos.value(0), QStringLiteral("Outros"));
        f.Motivos()->button(0)->click();
        EXPECT_TRUE(f.Memo()->isVisible());
        EXPECT_TRUE(f.RotuloQual()->isVisible());
        EXPECT_EQ(f.RotuloQual()->text(), QStringLiteral("Qual o Motivo ?"));
        EXPECT_EQ(f.RotuloVazio()->text(), QStringLiteral("O motivo nao pode estar vazio"));
        QTest::keyClicks(f.Memo(), QStringLiteral("Cliente pediu para cancelar"));
        RetratarTela(&f, QStringLiteral("cancelamento_ifood"));
        // Going from "Outros" to another reason and back shows that the first text is gone: the
        // answer holds "Sem entregador" alone, not both texts joined.
        f.Motivos()->button(4)->click();
        EXPECT_FALSE(f.Memo()->isVisible());
        EXPECT_TRUE(f.Memo()->toPlainText().isEmpty()) << "emptied on a new choice";
        f.Motivos()->button(0)->click();
        QTest::keyClicks(f.Memo(), QStringLiteral("Sem entregador"));
        QTest::keyClick(&f, Qt::Key_F9);
    });
    r = f.Executar();
    EXPECT_TRUE(r.Confirmado);
    EXPECT_EQ(r.Posicao, 0);
    EXPECT_EQ(r.Texto, QStringLiteral("Sem entregador"));

    QTimer::singleShot(0, [&] {
        EXPECT_EQ(f.Motivos()->checkedId(), -1) << "starts again with no reason";
        EXPECT_FALSE(f.Memo()->isVisible());
        QTest::keyClick(&f, Qt::Key_F10);
    });
    r = f.Executar();
    EXPECT_FALSE(r.Confirmado);
    // Giving up reports position -1, which cannot be mistaken for "Outros", whose position is 0.
    EXPECT_EQ(r.Posicao, -1);
}

// The store chooser: lines from the stores (name and corporate name, else the
// id), ticks kept; one unticked store confirms without asking, several ask,
// "no" stays open and writes nothing; none listed shows the red notice.
TEST_F(TelasIfood, escolhaDeLojasPerguntaSoComVariasSemMarca) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    {
        // The forms of the first two cases live in blocks of their own, so each is gone before the
        // table gets the rows of the next case.
        TFIfoodLojas vazio(conn());
        vazio.show();
        QApplication::processEvents();
        EXPECT_EQ(vazio.Lista()->count(), 0);
        EXPECT_EQ(vazio.Subtitulo()->text(), QStringLiteral("Nenhuma loja foi retornada pelo iFood para este token."));
        EXPECT_TRUE(vazio.Subtitulo()->styleSheet().contains(QStringLiteral("red")));
    }
    conn().executar(QStringLiteral("insert into ifood_loja (merchantid, nome, razaosocial) values ('m1', 'Centro', 'Pizzaria Centro LTDA')"));
    {
        TFIfoodLojas uma(conn());
        uma.show();
        QApplication::processEvents();
        uma.Confirmar();
        EXPECT_TRUE(dialogos.Mensagens.isEmpty()) << "a single store: no question";
        EXPECT_EQ(uma.result(), QDialog::Accepted);
    }
    // Store m2 has both names blank, so its line must fall back to the id. It goes in ticked and
    // the update that follows clears every tick, which gives the case of several stores with none
    // chosen.
    conn().executar(QStringLiteral("insert into ifood_loja (merchantid, nome, razaosocial, selecionada) values "
                                   "('m2', '', '', true)"));
    conn().executar(QStringLiteral("update ifood_loja set selecionada = false"));
    TFIfoodLojas f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lojas do Ifood"));
    ASSERT_EQ(f.Lista()->count(), 2);
    EXPECT_EQ(f.Lista()->item(0)->text(), QStringLiteral("m2"));
    EXPECT_EQ(f.Lista()->item(1)->text(), QStringLiteral("Centro   (Pizzaria Centro LTDA)"));
    EXPECT_EQ(f.Merchants(), (QStringList{"m2", "m1"}));
    RetratarTela(&f, QStringLiteral("ifood_lojas"));

    // The recorder answers the question with "no".
    dialogos.Respostas = {false};
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_EQ(dialogos.Ultimo(), PerguntaNenhumaLoja);
    EXPECT_TRUE(f.isVisible()) << "\"no\" stays open";
    // Ticked and then abandoned with F10: the count of 0 shows that a tick reaches the table
    // through Confirmar and not when it is set.
    f.Lista()->item(1)->setCheckState(Qt::Checked);
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(um(QStringLiteral("select count(*) from ifood_loja where selecionada")).toInt(), 0) << "cancel writes nothing";

    f.show();
    QApplication::processEvents();
    f.Lista()->item(1)->setCheckState(Qt::Checked);
    f.Confirmar();
    EXPECT_EQ(um(QStringLiteral("select merchantid from ifood_loja where selecionada")).toString(), QStringLiteral("m1"));
}

// The client's store choice: refreshed from the platform, chosen on the form
// hook, then polled and the first chosen kept as the main store.
TEST_F(TelasIfood, selecionarLojasAtualizaEscolheEDefineALojaPrincipal) {
    falso.definirLojas(Json::parse(R"([{"id":"m7","name":"Bairro Alto","corporateName":"Alto LTDA"},
                                       {"id":"m8","name":"Centro","corporateName":""}])"));
    ifood->CriaDM();
    // Takes the place of the form and returns true as if confirmed. The single update ticks m8 and
    // unticks every other store. It finds m8 only if SelecionarLojas has already stored the
    // platform's list, so the result also proves the order of those steps.
    ifood->EscolherLojas = [this] {
        conn().executar(QStringLiteral("update ifood_loja set selecionada = (merchantid = 'm8')"));
        return true;
    };
    ifood->SelecionarLojas();
    EXPECT_EQ(ifood->LojasSelecionadas(), QStringList{"m8"});
    // The fixture's row started with m1, so m8 here shows that the main store was replaced.
    EXPECT_EQ(um(QStringLiteral("select if_merchantid from integracao")).toString(), QStringLiteral("m8"));
}
