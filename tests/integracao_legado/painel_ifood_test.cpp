// The rules of the first-generation iFood screens, without a display.

#include "integracao_legado/painel_ifood.h"
#include "suporte/banco_teste.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;

TEST(PainelIfood, textoDoPedidoLinhaALinha) {
    // The expected amounts use the Brazilian form, such as 1.250,50, so the default locale is set
    // before the text is built. It is global to the process, which is why it is changed again
    // right after the call.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The amounts agree with each other: 2 x 1250.50 plus 4 for the option gives 2505, less 5 of
    // benefits gives 2500, and the 100 paid online leaves 2400 in cash. Keep that balance when
    // changing one of them.
    const QStringList l = TextoPedidoIntegracao(QStringLiteral(R"({
        "displayId":"4821","orderType":"TAKEOUT","orderTiming":"SCHEDULED",
        "schedule":{"deliveryDateTimeStart":"2026-12-18T19:00:00","deliveryDateTimeEnd":"2026-12-18T19:30:00"},
        "customer":{"name":"Ana","documentNumber":"12345678909"},
        "items":[{"name":"Pizza","unit":"UN","quantity":2,"price":1250.5,"totalPrice":2505,"observations":"sem sal",
                  "options":[{"name":"Borda","unit":"UN","quantity":1,"price":4}]}],
        "total":{"subTotal":2505,"deliveryFee":0,"additionalFees":0,"benefits":5,"orderAmount":2500},
        "benefits":[{"sponsorshipValues":[{"name":"IFOOD","value":5}]}],
        "payments":{"prepaid":100,"methods":[{"method":"CASH","value":2400,"cash":{"changeFor":2500}},
                                            {"method":"CREDIT","value":100,"prepaid":true}]}})"));
    QLocale::setDefault(QLocale::c());
    const QString tracos(45, QLatin1Char('-')), pontos(45, QLatin1Char('.'));
    const QStringList esperado = {
        QStringLiteral("             P E D I D O 4821"),
        tracos,
        QStringLiteral("                    RETIRADA"),
        l.value(3), // the date in the workstation's format
        QStringLiteral("Cliente : Ana"),
        QStringLiteral("Incluir CPF na nota fiscal : 12345678909"),
        QStringLiteral("AGENDADO PARA 19:00 - 19:30"),
        tracos,
        QStringLiteral("              ITENS DO PEDIDO"),
        pontos,
        QStringLiteral("2 UN -  Pizza R$ 1.250,50"),
        QStringLiteral("sem sal"),
        QStringLiteral("    1 UN  Borda R$ 4,00"),
        QStringLiteral("Total : 2.505,00"),
        pontos,
        QString(),
        QString(),
        QStringLiteral("              TOTAL DO PEDIDO"),
        pontos,
        QStringLiteral("Total dos Produtos......: R$ 2.505,00"),
        QStringLiteral("Taxa de Entrega.........: R$ 0,00"),
        QStringLiteral("Taxa Adicional..........: R$ 0,00"),
        QStringLiteral("Desconto (IFOOD / LOJA).: R$ 5,00"),
        QStringLiteral("    IFOOD..: R$ 5,00"),
        QStringLiteral("VALOR TOTAL.............: R$ 2.500,00"),
        tracos,
        QString(),
        QStringLiteral("              FORMA DE PAGAMENTO"),
        pontos,
        QStringLiteral("Pagamento Online : 100,00"),
        QStringLiteral("DINHEIRO R$ 2.400,00"),
        pontos,
        QStringLiteral("TROCO : R$ 100,00"),
    };
    // Comparing whole lists also fixes the order, the blank lines and the number of lines. The
    // prepaid method appears only as "Pagamento Online", not under its own name, and the change is
    // 2500 - 2400 = 100.
    EXPECT_EQ(l, esperado);
    EXPECT_TRUE(l.value(3).startsWith(QStringLiteral("Data do Pedido :")));
    EXPECT_TRUE(TextoPedidoIntegracao(QString()).isEmpty());
    // Without customer, items or payments: no failure.
    EXPECT_TRUE(TextoPedidoIntegracao(QStringLiteral("{}")).contains(QStringLiteral("Cliente : ")));
    // A missing total is accepted, as the line above shows, but a total without its amounts gives
    // a line with an error text instead of an exception.
    EXPECT_TRUE(TextoPedidoIntegracao(QStringLiteral(R"({"total":{}})")).value(0).startsWith(QStringLiteral("Pedido ilegível")));
}

TEST(PainelIfood, botoesPorEstado) {
    struct Caso {
        int cod;
        // status and exibido are passed separately because they can differ: in the row with ACEITO
        // and FINALIZADO, the shown state turns off the buttons that ACEITO alone would leave
        // enabled.
        const char *tipo, *status, *exibido;
        bool cancelar, aceitar, despachar;
        const char* legenda;
    } casos[] = {
        {0, "ENTREGA", "", "NOVO", false, false, false, "Despachar"},
        {5, "ENTREGA", "", "NOVO", true, true, false, "Despachar"},
        {5, "BALCAO", "ACEITO", "ACEITO", true, false, true, "Pronto"},
        {5, "ENTREGA", "ACEITO", "ACEITO", true, false, true, "Despachar"},
        {5, "ENTREGA", "DESPACHADO", "DESPACHADO", false, false, false, "Despachar"},
        {5, "BALCAO", "PRONTO", "PRONTO", false, false, false, "Pronto"},
        {5, "ENTREGA", "ACEITO", "FINALIZADO", false, false, false, "Despachar"},
        {5, "ENTREGA", "CANCELADO", "CANCELADO", false, false, false, "Despachar"},
    };
    for (const auto& c : casos) {
        // Code 0 disables the three buttons whatever the state. The caption depends on the type
        // alone: BALCAO gives "Pronto" and ENTREGA gives "Despachar", even while the button is
        // disabled.
        const auto b = BotoesPedidoIntegracao(c.cod, QString::fromLatin1(c.tipo), QString::fromLatin1(c.status),
                                              QString::fromLatin1(c.exibido));
        EXPECT_EQ(b.Cancelar, c.cancelar) << c.status;
        EXPECT_EQ(b.Aceitar, c.aceitar) << c.status;
        EXPECT_EQ(b.Despachar, c.despachar) << c.status;
        EXPECT_EQ(b.LegendaDespachar, QString::fromLatin1(c.legenda)) << c.tipo;
    }
    EXPECT_EQ(CorStatusLoja(QStringLiteral("CLOSED")), QColor(Qt::gray));
    EXPECT_EQ(CorStatusLoja(QStringLiteral("ERROR")), QColor(Qt::red));
    // The colour is optional: a state without one of its own gives no value, so a caller has to
    // test before using it.
    EXPECT_FALSE(CorStatusLoja(QStringLiteral("PAUSED")).has_value());
    EXPECT_EQ(RotuloFullCode(QStringLiteral("READY_TO_PICKUP")), QStringLiteral("PRONTO"));
    // A code without a label comes back unchanged, so text that is already a label can pass
    // through again.
    EXPECT_EQ(RotuloFullCode(QStringLiteral("FINALIZADO")), QStringLiteral("FINALIZADO"));
}

TEST(PainelIfood, formularioDoMotivoRecomecaLimpo) {
    TFormularioMotivo f;
    f.Abrir();
    f.Escolher(0);
    EXPECT_TRUE(f.TextoVisivel);
    f.Texto = QStringLiteral("cliente desistiu");
    // Moving to a reason without free text has to empty the field as well as hide it, or the
    // earlier text would stay attached to the new choice.
    f.Escolher(2);
    EXPECT_FALSE(f.TextoVisivel);
    EXPECT_TRUE(f.Texto.isEmpty());
    f.Abrir();
    // Position -1 means that no reason is chosen; opening again must not keep the 2 from the
    // previous use.
    EXPECT_EQ(f.Posicao, -1);
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the tests that need the
// database have a fixture name apart from PainelIfood.
class PainelIfoodBanco : public TesteComBanco {};

TEST_F(PainelIfoodBanco, listaPorDataENumeroEEscolhaDeLojas) {
    const QDate hoje = QDate::currentDate();
    auto linha = [&](const char* id, const QDateTime& quando) {
        // One parameter fills both orderid and displayid, so the ids listed below can be compared
        // with the names given here.
        conn().executar(QStringLiteral("insert into polling (orderid, displayid, fullcode, datahorapedido) "
                                       "values (:o, :o, 'PLACED', :d)"),
                        {{"o", QString::fromLatin1(id)}, {"d", quando}});
    };
    linha("ontem", QDateTime(hoje.addDays(-1), QTime(12, 0)));
    // Sits exactly on the limit between the two days, to show on which side the date filter leaves
    // it.
    linha("meia-noite", QDateTime(hoje, QTime(0, 0)));
    linha("hoje", QDateTime(hoje, QTime(9, 0)));
    auto ids = [](const QList<TLinhaPainelIntegracao>& l) {
        QStringList r;
        for (const auto& x : l)
            r << x.DisplayId;
        return r;
    };
    // The lower limit is exclusive: an order at 00:00 of the chosen day is left out, and only the
    // one at 09:00 remains.
    EXPECT_EQ(ids(ListarPedidosIntegracao(conn(), hoje)), QStringList{QStringLiteral("hoje")});
    // The date is a starting point and not a single day: asking from yesterday also brings today's
    // orders, newest first, and now midnight is inside.
    EXPECT_EQ(ids(ListarPedidosIntegracao(conn(), hoje.addDays(-1))),
              (QStringList{QStringLiteral("hoje"), QStringLiteral("meia-noite"), QStringLiteral("ontem")}));
    EXPECT_EQ(ids(ListarPedidosIntegracao(conn(), hoje.addDays(-1), QStringLiteral("ontem"))),
              QStringList{QStringLiteral("ontem")});
    EXPECT_TRUE(ListarPedidosIntegracao(conn(), hoje, QStringLiteral("' or ''='")).isEmpty());
    // The stored code is PLACED; the list already carries the label to be shown.
    EXPECT_EQ(ListarPedidosIntegracao(conn(), hoje).value(0).FullCodeExibido, QStringLiteral("NOVO"));

    // m1 has spaces around its name and m2 has neither name nor company name, which covers the
    // trimming and the fallback to the merchantid.
    conn().executar(QStringLiteral("insert into ifood_loja (merchantid, nome, razaosocial) values "
                                   "('m1', ' Centro ', 'Centro LTDA'), ('m2', '', '')"));
    auto lojas = LojasParaEscolha(conn());
    ASSERT_EQ(lojas.size(), 2);
    // The shop without a name comes first and is shown by its merchantid.
    EXPECT_EQ(lojas[0].Texto, QStringLiteral("m2"));
    EXPECT_EQ(lojas[1].Texto, QStringLiteral("Centro   (Centro LTDA)"));
    // The question is needed only with more than one shop and none ticked. A single shop, ticked
    // or not, does not ask, and one tick among two is enough to skip it.
    EXPECT_TRUE(PerguntarAoConfirmarLojas(lojas));
    EXPECT_FALSE(PerguntarAoConfirmarLojas(lojas.mid(0, 1)));
    lojas[1].Marcada = true;
    EXPECT_FALSE(PerguntarAoConfirmarLojas(lojas));
    GravarLojasEscolhidas(conn(), lojas);
    // The choice is read back from the table, so the tick has to be stored and not just kept in
    // the list.
    EXPECT_EQ(conn().executar(QStringLiteral("select merchantid from ifood_loja where selecionada")).unicoValor().toString(),
              QStringLiteral("m1"));
}
