// The first-generation iFood order as read from its JSON (no database).

#include "integracao/ipedido.h"
#include "plataforma/nucleo/relogio.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;

namespace {

const char* const TotalCompleto =
    R"("total":{"subTotal":40,"deliveryFee":5,"additionalFees":1.5,"benefits":8,"orderAmount":38.5})";

QString Pedido(const QString& miolo) { return QStringLiteral("{") + miolo + QStringLiteral("}"); }

} // namespace

TEST(IPedido, tipoEMomento) {
    struct Caso {
        const char* json;
        TTipoPedido tipo;
        TTipoMomento momento;
    } casos[] = {
        {R"({"orderType":" delivery ","orderTiming":"immediate"})", TTipoPedido::TifEntrega, TTipoMomento::TImediato},
        {R"({"orderType":"TAKEOUT","orderTiming":"SCHEDULED"})", TTipoPedido::TifBalcao, TTipoMomento::TAgendado},
        {R"({})", TTipoPedido::TifBalcao, TTipoMomento::TAgendado},
        {R"({"orderType":null,"orderTiming":7})", TTipoPedido::TifBalcao, TTipoMomento::TAgendado},
        {"isto nao e json", TTipoPedido::TifBalcao, TTipoMomento::TAgendado},
    };
    for (const auto& c : casos) {
        const TiPedido p(QString::fromUtf8(c.json));
        EXPECT_EQ(p.OrderType, c.tipo) << c.json;
        EXPECT_EQ(p.OrderTiming, c.momento) << c.json;
    }
}

TEST(IPedido, textoQueNaoEJsonDaPadroesEValorQueNaoEObjetoEErro) {
    const TiPedido p(QStringLiteral("<html>502</html>"));
    EXPECT_TRUE(p.Id.isEmpty());
    EXPECT_FALSE(p.CreatedAt.isValid());
    EXPECT_FALSE(p.Cliente);
    EXPECT_FALSE(p.Entrega);
    EXPECT_FALSE(p.Produtos);
    EXPECT_FALSE(p.Pagamentos);
    EXPECT_TRUE(p.Cupons.isEmpty());
    EXPECT_THROW(TiPedido(QStringLiteral("[1,2]")), ErroIntegracao);
    EXPECT_THROW(TiPedido(QStringLiteral("\"texto\"")), ErroIntegracao);
}

TEST(IPedido, datas) {
    const QDateTime agora(QDate(2026, 12, 18), QTime(21, 30));
    RelogioFixo relogio(agora);
    EXPECT_FALSE(DataISO8601(QString()).isValid());
    EXPECT_FALSE(DataISO8601(QStringLiteral("  ")).isValid());
    EXPECT_EQ(DataISO8601(QStringLiteral("ontem a noite")), agora);
    // Offsets and "Z" are shifted to the workstation's time.
    const QDateTime z = DataISO8601(QStringLiteral("2026-12-18T12:00:00.000Z"));
    EXPECT_EQ(z.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(z.toUTC(), QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC));
    const QDateTime sp = DataISO8601(QStringLiteral("2026-12-18T09:00:00-03:00"));
    EXPECT_EQ(sp.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(sp.toUTC(), QDateTime(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC));

    const TiPedido p(QStringLiteral(R"({"createdAt":"","preparationStartDateTime":"x"})"));
    EXPECT_FALSE(p.CreatedAt.isValid());
    EXPECT_EQ(p.PreparationStart, agora);
}

TEST(IPedido, totalObrigatorioQuandoPresente) {
    const TiPedido sem(QStringLiteral("{}"));
    EXPECT_EQ(sem.SubTotal + sem.TaxaEntrega + sem.Acrescimo + sem.Desconto + sem.TotalPedido, 0.0);

    const TiPedido com(Pedido(QString::fromUtf8(TotalCompleto)));
    EXPECT_EQ(com.SubTotal, 40);
    EXPECT_EQ(com.TaxaEntrega, 5);
    EXPECT_EQ(com.Acrescimo, 1.5);
    EXPECT_EQ(com.Desconto, 8);
    EXPECT_EQ(com.TotalPedido, 38.5);

    for (const char* falta : {"subTotal", "deliveryFee", "additionalFees", "benefits", "orderAmount"}) {
        QString t = QString::fromUtf8(TotalCompleto);
        t.replace(QStringLiteral("\"%1\"").arg(QLatin1String(falta)), QStringLiteral("\"outro\""));
        EXPECT_THROW(TiPedido(Pedido(t)), ErroIntegracao) << falta;
    }
    EXPECT_THROW(TiPedido(QStringLiteral(
                     R"({"total":{"subTotal":1,"deliveryFee":0,"additionalFees":0,"benefits":0,"orderAmount":null}})")),
                 ErroIntegracao);
}

TEST(IPedido, pagamentos) {
    struct Caso {
        const char* json;
        const char* metodo;
        TTipoPagamento tipo;
        double troco;
    } casos[] = {
        {R"({"method":" credit ","value":10,"card":{"brand":"VISA"}})", "CREDITO", TTipoPagamento::TOffline, 0},
        {R"({"method":"CREDIT","value":10,"prepaid":true,"card":{"brand":"VISA"}})", "CREDITO",
         TTipoPagamento::TOnline, 0},
        {R"({"method":"CREDIT","value":10,"prepaid":true,"card":{"type":"OFFLINE"}})", "CREDITO",
         TTipoPagamento::TOffline, 0},
        {R"({"method":"DEBIT","value":10,"card":{"type":"ONLINE"}})", "DEBITO", TTipoPagamento::TOnline, 0},
        {R"({"method":"DEBIT","value":10,"card":{"type":"online"}})", "DEBITO", TTipoPagamento::TOffline, 0},
        {R"({"method":"CASH","value":42.5,"cash":{"changeFor":50}})", "DINHEIRO", TTipoPagamento::TOffline, 7.5},
        {R"({"method":"CASH","value":42.5,"cash":{"changeFor":0}})", "DINHEIRO", TTipoPagamento::TOffline, 0},
        {R"({"method":"CASH","value":42.5,"cash":{}})", "DINHEIRO", TTipoPagamento::TOffline, 0},
        {R"({"method":"meal_voucher","value":1})", "VALE REFEICAO", TTipoPagamento::TOffline, 0},
        {R"({"method":"FOOD_VOUCHER","value":1})", "VALE ALIMENTACAO", TTipoPagamento::TOffline, 0},
        {R"({"method":"GIFT_CARD","value":1})", "GIFT CARD", TTipoPagamento::TOffline, 0},
        {R"({"method":"DIGITAL_WALLET","value":1,"prepaid":true})", "CARTEIRA DIGITAL", TTipoPagamento::TOnline, 0},
        {R"({"method":"pix","value":1})", "PIX", TTipoPagamento::TOffline, 0},
        {R"({"method":"OTHER","value":1})", "OUTROS", TTipoPagamento::TOffline, 0},
        {R"({"method":" vale_presente ","value":1})", "VALE_PRESENTE", TTipoPagamento::TOffline, 0},
    };
    for (const auto& c : casos) {
        const TiPagamento p(Json::parse(c.json));
        EXPECT_EQ(p.Metodo, QString::fromUtf8(c.metodo)) << c.json;
        EXPECT_EQ(p.Tipo, c.tipo) << c.json;
        EXPECT_DOUBLE_EQ(p.Troco, c.troco) << c.json;
    }

    const TiPedido pedido(QStringLiteral(
        R"({"payments":{"prepaid":10,"pending":42.5,"methods":[
              {"method":"CASH","value":22.5,"cash":{"changeFor":30}},
              {"method":"CASH","value":20,"cash":{"changeFor":50}},
              {"method":"CREDIT","value":10,"prepaid":true}]}})"));
    ASSERT_TRUE(pedido.Pagamentos);
    ASSERT_EQ(pedido.Pagamentos->Metodos.size(), 3);
    EXPECT_EQ(pedido.Pagamentos->Metodos[2].Metodo, QStringLiteral("CREDITO"));
    EXPECT_DOUBLE_EQ(pedido.Pagamentos->TotalTroco, 37.5);
    EXPECT_EQ(pedido.Pagamentos->PrePago, 10);
    EXPECT_EQ(pedido.Pagamentos->Pendente, 42.5);

    const TiPedido semMetodos(QStringLiteral(R"({"payments":{"prepaid":0}})"));
    ASSERT_TRUE(semMetodos.Pagamentos);
    EXPECT_TRUE(semMetodos.Pagamentos->Metodos.isEmpty());
}

TEST(IPedido, cuponsSoDoPrimeiroBeneficio) {
    struct Caso {
        const char* json;
        QList<QPair<QString, double>> esperado;
    } casos[] = {
        {R"({"benefits":[{"value":5,"sponsorshipValues":[{"name":"IFOOD","value":5},{"name":"MERCHANT","value":0}]}]})",
         {{QStringLiteral("IFOOD"), 5}}},
        {R"({"benefits":[{"sponsorshipValues":[{"name":"ifood","value":2},{"name":"MERCHANT","value":3}]},
                         {"sponsorshipValues":[{"name":"IFOOD","value":9}]}]})",
         {{QStringLiteral("IFOOD"), 2}, {QStringLiteral("Loja"), 3}}},
        {R"({"benefits":[]})", {}},
        {R"({"benefits":[{"value":5}]})", {}},
        {R"({"benefits":{"sponsorshipValues":[{"name":"IFOOD","value":5}]}})", {}},
        {R"({"total":{"subTotal":1,"deliveryFee":0,"additionalFees":0,"benefits":4,"orderAmount":1}})", {}},
    };
    for (const auto& c : casos) {
        const TiPedido p(QString::fromUtf8(c.json));
        QList<QPair<QString, double>> lidos;
        for (const auto& cupom : p.Cupons)
            lidos.append({cupom.Tipo, cupom.Valor});
        EXPECT_EQ(lidos, c.esperado) << c.json;
    }
}

TEST(IPedido, clienteEntregaEItens) {
    const TiPedido p(QStringLiteral(R"({
        "id":"ped-1","displayId":"4821","extraInfo":"sem talher",
        "customer":{"id":"c-9","name":"Ana","documentNumber":"12345678909","ordersCountOnMerchant":3,
                    "phone":{"localizer":"1234 5678","number":"0800 000 0000"}},
        "delivery":{"observations":"portao azul","deliveryAddress":{"streetName":"Rua A","streetNumber":"10",
                    "neighborhood":"Centro","complement":"ap 2","reference":"padaria","city":"Recife","state":"PE"}},
        "items":[{"id":"l1","name":"Pizza","externalCode":"12","quantity":2,"price":40,"totalPrice":44,
                  "observations":"bem passada",
                  "options":[{"id":"o1","name":"Borda","externalCode":"abc","quantity":1,"unitPrice":4,"price":4}]},
                 {"id":"l2","name":"Refri","quantity":1,"totalPrice":6}]})"));
    EXPECT_EQ(p.Id, QStringLiteral("ped-1"));
    EXPECT_EQ(p.DisplayId, QStringLiteral("4821"));
    ASSERT_TRUE(p.Cliente);
    EXPECT_EQ(p.Cliente->ID, QStringLiteral("c-9"));
    EXPECT_EQ(p.Cliente->Codigo, QStringLiteral("1234 5678"));
    EXPECT_EQ(p.Cliente->N0800, QStringLiteral("0800 000 0000"));
    EXPECT_EQ(p.Cliente->QtdPedidos, 3);
    ASSERT_TRUE(p.Entrega);
    EXPECT_EQ(p.Entrega->Logradouro, QStringLiteral("Rua A"));
    EXPECT_EQ(p.Entrega->Bairro, QStringLiteral("Centro"));
    EXPECT_EQ(p.Entrega->Referencia, QStringLiteral("padaria"));
    EXPECT_FALSE(p.Entrega->DataHora.isValid());
    ASSERT_TRUE(p.Produtos);
    ASSERT_EQ(p.Produtos->size(), 2);
    EXPECT_EQ(p.Produtos->at(0).PrecoTotal, 44);
    ASSERT_EQ(p.Produtos->at(0).Opcoes.size(), 1);
    EXPECT_EQ(p.Produtos->at(0).Opcoes[0].Codigo, QStringLiteral("abc"));
    EXPECT_EQ(p.Produtos->at(0).Opcoes[0].Total, 4);
    EXPECT_TRUE(p.Produtos->at(1).Opcoes.isEmpty());
}

TEST(IPedido, statusDaLoja) {
    const TiStatusLoja vazio = TiStatusLoja::New(QString());
    EXPECT_TRUE(vazio.Status.isEmpty());
    EXPECT_TRUE(vazio.Mensagens.isEmpty());
    EXPECT_TRUE(TiStatusLoja::New(QStringLiteral("<html>")).Status.isEmpty());
    EXPECT_THROW(TiStatusLoja::New(QStringLiteral(R"({"state":"OK"})")), ErroIntegracao);
    EXPECT_THROW(TiStatusLoja::New(QStringLiteral("[]")), ErroIntegracao);

    const TiStatusLoja s = TiStatusLoja::New(QStringLiteral(
        R"([{"state":"WARNING","message":{"title":"Loja com restricao","subtitle":"Sem entregadores"},
             "validations":[{"message":{"title":"Entrega","subtitle":"sem raio"}}]},{"state":"OK"}])"));
    EXPECT_EQ(s.Status, QStringLiteral("WARNING"));
    EXPECT_EQ(s.Titulo, QStringLiteral("Loja com restricao"));
    EXPECT_EQ(s.SubTitulo, QStringLiteral("Sem entregadores"));
    ASSERT_EQ(s.Mensagens.size(), 1);
    EXPECT_EQ(s.Mensagens[0].SubTitulo, QStringLiteral("sem raio"));

    const TiStatusLoja semMensagem = TiStatusLoja::New(QStringLiteral(R"([{"state":"CLOSED"}])"));
    EXPECT_EQ(semMensagem.Status, QStringLiteral("CLOSED"));
    EXPECT_TRUE(semMensagem.Titulo.isEmpty());
}
