// First-generation iFood orders into deliveries, on PostgreSQL, against the
// fake merchant API.

#include "domain/controllers/config_chave.h"
#include "integracao/falsos/ifood_falso.h"
#include "integracao/suporte_integracao.h"
#include "integracao_legado/restaurante_teste.h"
#include "entrega/dm_entrega.h"
#include "integracao_legado/integracao_ifood.h"
#include "integracao_ligacao/ligacao_integracao.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/proxy_banco.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <mutex>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// Takes first-generation iFood orders from a polling row to a delivery, and on to ready,
// dispatched, finished or cancelled. polling() puts the same order on the fake and in the table;
// dm then confirms it on the platform and writes the customer, delivery, items and payments. Tests
// compare the polling row, those tables, the requests the fake received, the recorded dialogs and
// the recorded sounds. Some tests run several modules on threads, each with its own connection,
// and their hooks write to lists shared through this fixture, so those writes are made under the
// mutex.
class ImportacaoIfood : public TesteIntegracao {
protected:
    void SetUp() override {
        TesteIntegracao::SetUp();
        auto& c = conn();
        dinheiro = PrepararRestauranteLegado(c);
        // Inserts a payment form and returns its generated code. The name is read as Latin-1, so
        // it should stay plain ASCII here.
        auto forma = [&](const char* d) {
            return c.executar(QStringLiteral("insert into formapagamento (descricao) values (:d) returning codformapagamento"),
                              {{"d", QString::fromLatin1(d)}})
                .unicoValor()
                .toInt();
        };
        online = forma("iFood Online");
        cupom = forma("Cupom iFood");
        credito = forma("Credito");
        // Cash, online and credit are mapped to forms, while the coupon form is left out until the
        // discount test sets it. The '+' is the mark that opens the option lines in an item's
        // notes.
        c.executar(QStringLiteral("insert into configuracao2 (codconfiguracao, integracao_dinheiro, integracao_online, "
                                  "integracao_credito, identificacaoacrescimo) values (1, :d, :o, :c, '+')"),
                   {{"d", dinheiro}, {"o", online}, {"c", credito}});

        // The fake has to know the client and the token before the first call, because the stored
        // access token is used as it stands.
        falso.definirCliente(QStringLiteral("cliente-1"), SegredoCliente);
        falso.aceitarToken(TokenInicial);
        GravarUrlBaseIfoodV1(c, falso.urlBase());
        // The expiry is one hour ahead of the program's clock, so the token counts as valid. A
        // test that fixes the clock has to store a new expiry to match.
        c.executar(QStringLiteral("insert into integracao (if_authorizationcode, if_accesstoken, if_refreshtoken, "
                                  "if_expiresin, if_merchantid) values ('COD-auth', :a, 'REFRESH-9f', :e, 'm1')"),
                   {{"a", TokenInicial}, {"e", Relogio::agora().addSecs(3600)}});
        // The client comes first because the module is built on it; being declared earlier, it is
        // also destroyed after the module.
        ifood = std::make_unique<TCIfood>(c);
        dm = novoDM(c, *ifood);
    }

    // Builds a module with recording hooks. Tests that simulate other terminals call it with a
    // connection and client of their own.
    std::unique_ptr<TDMIntegracao> novoDM(bd::Conexao& c, TCIfood& cliente) {
        auto d = std::make_unique<TDMIntegracao>(c, cliente);
        // Receives the sound file to play; an empty name is the order to stop the bell. It can be
        // called from several threads, hence the lock.
        d->TocarSom = [this](const QString& a) {
            std::lock_guard l(mutex);
            sons << a;
        };
        d->funCancelaEntrega = [this](int cod, bool perguntar) {
            std::lock_guard l(mutex);
            cancelados << cod;
            // An order's cancellation has already been decided when the hook is called, so the
            // delivery must not be told to ask again.
            EXPECT_FALSE(perguntar);
        };
        // An arbitrary till number that the import test looks for on the delivery.
        d->CodCaixa = 3;
        return d;
    }

    // The outside polling pass: the row with the order's detail.
    int polling(const Json& pedido, const QString& fullCode = QStringLiteral("PLACED"),
                const QVariant& data = QVariant()) {
        // The order goes both to the fake's detail and to the row's pedido column, so the import
        // sees the same data whichever source it reads.
        falso.adicionarDetalhe(pedido);
        return conn()
            .executar(QStringLiteral("insert into polling (orderid, code, fullcode, pedido, datahorapedido) "
                                     "values (:o, 'X', :f, :p, :d) returning codpolling"),
                      {{"o", QString::fromStdString(pedido["id"].get<std::string>())},
                       {"f", fullCode},
                       {"p", QString::fromStdString(pedido.dump())},
                       {"d", data.isValid() ? data : QVariant(QMetaType(QMetaType::QDateTime))}})
            .unicoValor()
            .toInt();
    }

    // Two pizzas (product 12) with a linked option "12" and a free one "abc";
    // 42.50 in cash, change for 50.
    static Json pedido(const char* id) {
        // The parts add up: 40 + 5 + 0 - 2.5 = 42.5, and 50 in cash leaves 7.5 of change. The
        // item's totalPrice of 40 already covers its options, so the priced "Borda" does not raise
        // the subtotal. The id is spliced in unescaped and must not contain quotes or backslashes.
        return Json::parse(std::string(R"({"id":")") + id + R"(","displayId":"4821","orderType":"DELIVERY",
            "orderTiming":"IMMEDIATE","createdAt":"2026-12-18T21:00:00Z",
            "total":{"subTotal":40,"deliveryFee":5,"additionalFees":0,"benefits":2.5,"orderAmount":42.5},
            "customer":{"id":"cli-1","name":"Ana Souza","documentNumber":"12345678909","phone":{"localizer":"55512345"}},
            "delivery":{"deliveryDateTime":"2026-12-18T21:40:00Z","observations":"portao azul",
                        "deliveryAddress":{"streetName":"Rua A","streetNumber":"10","neighborhood":"Centro","reference":"padaria"}},
            "items":[{"name":"Pizza","externalCode":"12","quantity":2,"totalPrice":40,"observations":"sem cebola",
                      "options":[{"name":"Borda","externalCode":"12","quantity":1,"unit":"UN","unitPrice":4,"price":4},
                                 {"name":"Oregano","externalCode":"abc","quantity":1,"unit":"UN","price":0}]}],
            "payments":{"prepaid":0,"pending":42.5,"methods":[{"method":"CASH","value":42.5,"cash":{"changeFor":50}}]}})");
    }

    QVariant um(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    // Counts the whole table whatever the status, so cancelled deliveries are included.
    int entregas() { return um(QStringLiteral("select count(*) from entrega")).toInt(); }
    // Counts the requests that reached the fake, refused ones included; it does not say that the
    // platform accepted them.
    int confirmacoes(const char* id) {
        return falso.pedidos(QByteArray("/order/v1.0/orders/") + id + "/confirm").size();
    }

    IfoodFalso falso;
    std::unique_ptr<TCIfood> ifood;
    std::unique_ptr<TDMIntegracao> dm;
    int dinheiro = 0, online = 0, cupom = 0, credito = 0;
    // Guards sons and cancelados where the hooks write to them.
    std::mutex mutex;
    // Sound requests in order of arrival; an empty entry means "stop the bell".
    QStringList sons;
    QList<int> cancelados;
};

} // namespace

TEST_F(ImportacaoIfood, importaEntregaComItensOpcoesClienteEPagamentoEmDinheiro) {
    const int cod = polling(pedido("p1"));
    // The second argument tells an automatic import (true) from one the operator asked for
    // (false). It decides whether refusals are shown.
    dm->ImportarPedidoComTrava(cod, false);
    EXPECT_EQ(confirmacoes("p1"), 1);
    EXPECT_EQ(falso.estado(QStringLiteral("p1")), QStringLiteral("CONFIRMED"));

    const auto p = conn().executar(QStringLiteral("select codentrega, status from polling where codpolling = :k"), {{"k", cod}});
    const int entrega = p.valor(0, 0).toInt();
    ASSERT_GT(entrega, 0);
    EXPECT_EQ(p.valor(0, 1).toString(), QStringLiteral("ACEITO"));
    // The customer did not exist before, so the join also proves that the import created one from
    // the order and linked it to the delivery.
    const auto e = conn().executar(
        QStringLiteral("select e.status, e.tipo, e.taxaentrega, e.descontoentrega, e.totalprodutos, e.taxatotalgeral, "
                       "e.troco, e.codpolling, e.observacoes, c.razaosocialnome, c.idifood, c.telefone, c.cnpjcpf, "
                       "c.logradouro, c.codcidade, e.codcaixa from entrega e join cliente c using (codcliente) "
                       "where e.codentrega = :e"),
        {{"e", entrega}});
    ASSERT_EQ(e.linhas(), 1);
    EXPECT_EQ(e.valor(0, 0).toString(), QStringLiteral("Aberta"));
    EXPECT_EQ(e.valor(0, 1).toString(), QStringLiteral("ENTREGA"));
    EXPECT_DOUBLE_EQ(e.valor(0, 2).toDouble(), 5);
    EXPECT_DOUBLE_EQ(e.valor(0, 3).toDouble(), 2.5);
    // Products stay at 40, not 44: the option's 4 is part of the item's total. 40 + 5 - 2.5 gives
    // the 42.5 below.
    EXPECT_DOUBLE_EQ(e.valor(0, 4).toDouble(), 40);
    EXPECT_DOUBLE_EQ(e.valor(0, 5).toDouble(), 42.5);
    EXPECT_DOUBLE_EQ(e.valor(0, 6).toDouble(), 7.5);
    EXPECT_EQ(e.valor(0, 7).toInt(), cod);
    // The note's lines are separated by a bare carriage return. value() yields an empty string for
    // a missing line, so a short note fails the comparison instead of stopping the program.
    const QStringList obs = e.valor(0, 8).toString().split(QLatin1Char('\r'));
    EXPECT_EQ(obs.value(0), QStringLiteral("IFOOD: 4821"));
    EXPECT_EQ(obs.value(1), QStringLiteral("CPF: 12345678909"));
    // Only the prefix is compared; the text after it is left free.
    EXPECT_TRUE(obs.value(2).startsWith(QStringLiteral("ENTREGA ")));
    EXPECT_EQ(obs.value(3), QStringLiteral("portao azul"));
    EXPECT_EQ(obs.value(4), QStringLiteral("padaria"));
    EXPECT_EQ(e.valor(0, 9).toString(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(e.valor(0, 10).toString(), QStringLiteral("cli-1"));
    EXPECT_EQ(e.valor(0, 11).toString(), QStringLiteral("55512345"));
    EXPECT_EQ(e.valor(0, 12).toString(), QStringLiteral("12345678909"));
    EXPECT_EQ(e.valor(0, 13).toString(), QStringLiteral("Rua A"));
    // The order carries no city, so this code has to come from the local side.
    EXPECT_EQ(e.valor(0, 14).toInt(), 7);
    EXPECT_EQ(e.valor(0, 15).toInt(), 3);

    const auto itens = conn().executar(
        QStringLiteral("select codproduto, quantidade, valorunitario, valortotal, observacoes, impressao is null "
                       "from produtoentrega where codentrega = :e order by sequencia"),
        {{"e", entrega}});
    // The main item has the lowest sequence and is read as row 0. Option rows may follow it, so
    // the count is a minimum.
    ASSERT_GE(itens.linhas(), 1);
    EXPECT_EQ(itens.valor(0, 0).toInt(), 12);
    // The unit price is derived from the line total: 40 / 2 = 20.
    EXPECT_DOUBLE_EQ(itens.valor(0, 2).toDouble(), 20);
    EXPECT_DOUBLE_EQ(itens.valor(0, 3).toDouble(), 40);
    // The customer's remark comes first, then one line per option with its quantity and unit.
    // Oregano is listed although its code links to no product, so the kitchen still sees it.
    EXPECT_EQ(itens.valor(0, 4).toString(), QStringLiteral("OBS: sem cebola\r+ 1 UN Borda\r+ 1 UN Oregano\r"));
    EXPECT_TRUE(itens.valor(0, 5).toBool()) << "pending print";
    // The option "12" is an add-on of product 12; "abc" only a note.
    EXPECT_EQ(um(QStringLiteral("select count(*) from produtoentrega where codentrega = :e and codproduto = 12 "
                                "and sequenciaacrescimo > 0"),
                 {{"e", entrega}})
                  .toInt(),
              1);

    const auto pg = conn().executar(QStringLiteral("select codformapagamento, valorpago, troco, descformapgto, codcaixa "
                                                   "from pagamentoparcial where codentrega = :e"),
                                    {{"e", entrega}});
    ASSERT_EQ(pg.linhas(), 1);
    EXPECT_EQ(pg.valor(0, 0).toInt(), dinheiro);
    // The 50 tendered is stored as the amount paid, with 7.5 as change; the net is the 42.5 due.
    EXPECT_DOUBLE_EQ(pg.valor(0, 1).toDouble(), 50);
    EXPECT_DOUBLE_EQ(pg.valor(0, 2).toDouble(), 7.5);
    EXPECT_EQ(pg.valor(0, 3).toString(), QStringLiteral("Dinheiro"));
    EXPECT_EQ(sons.value(0), QString()) << "the bell stops after an import";
}

// Two separate barriers stop a second import: the delivery code on the polling row, and a live
// delivery that names the polling row. Each is tried without the help of the other.
TEST_F(ImportacaoIfood, jaImportadoEEntregaAbertaImpedemSegundaImportacao) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    const int cod = polling(pedido("p1"));
    dm->ImportarPedidoComTrava(cod, false);
    ASSERT_EQ(entregas(), 1);
    dm->ImportarPedidoComTrava(cod, false);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pedido já importado!"));
    dm->ImportarPedidoComTrava(cod, true);
    // The message count is still 1, so the automatic attempt was turned away without a dialog.
    EXPECT_EQ(dialogos.Mensagens.size(), 1) << "silent when automatic: " << dialogos.Textos().join(QLatin1Char('|')).toStdString();

    // A delivery made from the order but not linked back stops a new import.
    conn().executar(QStringLiteral("update polling set codentrega = null where codpolling = :k"), {{"k", cod}});
    dm->ImportarPedidoComTrava(cod, false);
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("O pedido já tem a entrega ")));
    EXPECT_EQ(entregas(), 1);
    // A cancelled delivery no longer blocks the order, so the next import makes a second one; the
    // total of 2 includes the cancelled row.
    conn().executar(QStringLiteral("update entrega set status = 'Cancelada'"));
    dm->ImportarPedidoComTrava(cod, false);
    EXPECT_EQ(entregas(), 2);
}

// An order may already have moved on when it is imported. Its platform state decides whether it is
// confirmed, which local status it gets and whether the new delivery is cancelled at once.
TEST_F(ImportacaoIfood, estadosDoPedidoNaImportacao) {
    // One platform state and its expected outcome. Only "PLACED" needs a confirmation call; the
    // later states are taken over as they are.
    struct Caso {
        const char* fullCode;
        const char* status;
        int confirmacoes;
        bool cancelada;
    } casos[] = {
        {"PLACED", "ACEITO", 1, false},
        {"CONFIRMED", "ACEITO", 0, false},
        {"DISPATCHED", "DESPACHADO", 0, false},
        {"READ_TO_PICKUP", "PRONTO", 0, false},
        {"READY_TO_PICKUP", "PRONTO", 0, false},
        {"CONCLUDED", "FINALIZADO", 0, false},
        {"CANCELLED", "CANCELADO", 0, true},
    };
    int n = 0;
    for (const auto& c : casos) {
        // Each case has its own order id, so the confirmation counts do not mix.
        const std::string id = "e" + std::to_string(++n);
        const int cod = polling(pedido(id.c_str()), QString::fromLatin1(c.fullCode));
        cancelados.clear();
        dm->ImportarPedidoComTrava(cod, false);
        const auto r = conn().executar(QStringLiteral("select status, codentrega from polling where codpolling = :k"),
                                       {{"k", cod}});
        EXPECT_EQ(r.valor(0, 0).toString(), QString::fromLatin1(c.status)) << c.fullCode;
        EXPECT_EQ(confirmacoes(id.c_str()), c.confirmacoes) << c.fullCode;
        const int entrega = r.valor(0, 1).toInt();
        // A cancelled order is still imported, so there is a delivery to hand to the cancel hook.
        // The other states must leave the hook unused.
        EXPECT_EQ(cancelados, c.cancelada ? QList<int>{entrega} : QList<int>{}) << c.fullCode;
        // A null impressao marks an item as waiting to be printed. The items of a cancelled order
        // must not wait, or the kitchen would prepare them.
        EXPECT_EQ(um(QStringLiteral("select count(*) from produtoentrega where codentrega = :e and impressao is null"),
                     {{"e", entrega}})
                          .toInt() > 0,
                  !c.cancelada)
            << c.fullCode;
    }
}

TEST_F(ImportacaoIfood, produtosSemVinculoSaoRecusadosDepoisDaConfirmacao) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    Json p = pedido("p1");
    // One product has no code and the other has a code that no product uses. The totals are left
    // alone, so the items now sum to 50 against a subtotal of 40; the message about links is still
    // the one shown, which means links are judged before sums.
    p["items"].push_back({{"name", "Suco"}, {"externalCode", ""}, {"quantity", 1}, {"totalPrice", 5}});
    p["items"].push_back({{"name", "Bolo"}, {"externalCode", "999"}, {"quantity", 1}, {"totalPrice", 5}});
    const int cod = polling(p);
    dm->ImportarPedidoComTrava(cod, false);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Verifique as Advertências Abaixo Para Relizar a Importação do Pedido\r\n\r\n"
                                                "Produto não Vinculado: Suco\r\nProduto não Vinculado: Bolo\r\n"));
    // The confirmation went out before the products were checked. The platform therefore holds a
    // confirmed order that has no delivery here until the links are made.
    EXPECT_EQ(confirmacoes("p1"), 1);
    EXPECT_EQ(entregas(), 0);
}

TEST_F(ImportacaoIfood, descontoDoIfoodComoPagamentoEPagamentoOnline) {
    // With this setting, the share of the discount that iFood bears is booked as a payment in the
    // coupon form instead of lowering the delivery's total.
    conn().executar(QStringLiteral("update configuracao2 set rest_ifood_considerardescontoifoodcomopagamento = true, "
                                   "rest_ifood_codformapagamentodesconto = :f"),
                    {{"f", cupom}});
    Json p = pedido("p1");
    // 40 of items less 8 of benefits: the customer pays 32 online
    p["total"] = {{"subTotal", 40}, {"deliveryFee", 0}, {"additionalFees", 0}, {"benefits", 8}, {"orderAmount", 32}};
    // The 8 of benefits is split by sponsor: 5 from iFood becomes a payment and 3 from the
    // merchant stays a discount. The delivery is then worth 40 - 3 = 37, covered by 32 online + 5
    // in the coupon form.
    p["benefits"] = Json::parse(R"([{"sponsorshipValues":[{"name":"IFOOD","value":5},{"name":"MERCHANT","value":3}]}])");
    p["payments"] = Json::parse(R"({"prepaid":32,"methods":[{"method":"CREDIT","value":32,"prepaid":true},
                                                           {"method":"VALE_PRESENTE","value":0}]})");
    const int cod = polling(p);
    dm->ImportarPedidoComTrava(cod, false);
    const auto e = conn().executar(QStringLiteral("select codentrega, descontoentrega, taxatotalgeral from entrega"));
    ASSERT_EQ(e.linhas(), 1);
    EXPECT_DOUBLE_EQ(e.valor(0, 1).toDouble(), 3);
    EXPECT_DOUBLE_EQ(e.valor(0, 2).toDouble(), 37); // 40 - 3, the iFood's 5 paid by its own form
    const auto pg = conn().executar(QStringLiteral("select codformapagamento, valorpago from pagamentoparcial "
                                                   "order by codpagamentoparcial"));
    ASSERT_EQ(pg.linhas(), 3);
    // VALE_PRESENTE has no form, so it is stored with code 0. It comes first here although it is
    // second in the order, so the payment rows do not follow the JSON's sequence.
    EXPECT_EQ(pg.valor(0, 0).toInt(), 0) << "a method without a form";
    // Credit paid in advance goes to the online form, not to the credit form: "prepaid" outweighs
    // the method.
    EXPECT_EQ(pg.valor(1, 0).toInt(), online);
    EXPECT_DOUBLE_EQ(pg.valor(1, 1).toDouble(), 32);
    EXPECT_EQ(pg.valor(2, 0).toInt(), cupom);
    EXPECT_DOUBLE_EQ(pg.valor(2, 1).toDouble(), 5);
}

// The platform's total is checked against its items and fees before anything
// is written, and amounts are kept to cents.
TEST_F(ImportacaoIfood, totalQueNaoConfereNaoEntraEValoresFicamEmCentavos) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // The two cases break different sums. In t1 the header's own parts give 30 against a total of
    // 0.01; in t2 the header agrees with itself, but the items give 25 against a subtotal of 30.
    struct Caso {
        const char* id;
        double subTotal, taxa, acrescimo, desconto, total, item;
        const char* mensagem;
    } casos[] = {
        {"t1", 30, 0, 0, 0, 0.01, 30,
         "Pedido iFood não importado: itens 30,00 + taxa de entrega 0,00 + taxas 0,00 - descontos 0,00 dão 30,00, "
         "mas o total do pedido diz 0,01."},
        {"t2", 30, 0, 0, 0, 30, 25,
         "Pedido iFood não importado: os itens somam 25,00 e o subtotal do pedido diz 30,00."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        Json p = pedido(c.id);
        p["total"] = {{"subTotal", c.subTotal}, {"deliveryFee", c.taxa}, {"additionalFees", c.acrescimo},
                      {"benefits", c.desconto}, {"orderAmount", c.total}};
        p["items"][0]["totalPrice"] = c.item;
        // No payment methods, so the message can only come from the totals.
        p["payments"] = Json::parse(R"({"prepaid":0,"methods":[]})");
        dm->ImportarPedidoComTrava(polling(p), false);
        EXPECT_EQ(dialogos.Ultimo(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(entregas(), 0);
    }
    // 9,999 of fee: stored as 10,00, and the total as sent (to cents) adds up.
    Json p = pedido("t3");
    // Rounded to cents: 40,00 + 10,00 - 2,50 = 47,50, and 47.499 also becomes 47,50.
    p["total"] = {{"subTotal", 40}, {"deliveryFee", 9.999}, {"additionalFees", 0}, {"benefits", 2.5},
                  {"orderAmount", 47.499}};
    p["payments"] = Json::parse(R"({"prepaid":0,"methods":[{"method":"CASH","value":47.5}]})");
    dm->ImportarPedidoComTrava(polling(p), false);
    ASSERT_EQ(entregas(), 1);
    const auto e = conn().executar(QStringLiteral("select taxaentrega, taxatotalgeral from entrega"));
    // Compared as text, so the exact stored digits count and an unrounded 9.9990 would not pass.
    EXPECT_EQ(e.texto(0, 0), QStringLiteral("10.0000"));
    EXPECT_EQ(e.texto(0, 1), QStringLiteral("47.5000"));
}

TEST_F(ImportacaoIfood, falhaDepoisDosItensNaoDeixaNadaEONovoImportar) {
    const int cod = polling(pedido("p1"));
    // The hook is called with the name of the step. Failing at "itens" is late enough for the
    // customer and the delivery to have been written, so the rollback has something to undo.
    dm->Passo = [](const QString& passo) {
        if (passo == QLatin1String("itens"))
            throw std::runtime_error("queda simulada");
    };
    EXPECT_THROW(dm->ImportarPedidoComTrava(cod, false), std::runtime_error);
    EXPECT_EQ(entregas(), 0);
    EXPECT_EQ(um(QStringLiteral("select count(*) from produtoentrega")).toInt(), 0);
    // The customer belongs to the same transaction as the delivery and must vanish with it. The
    // message lists the customers found if one stays.
    EXPECT_EQ(um(QStringLiteral("select count(*) from cliente where idifood = 'cli-1'")).toInt(), 0)
        << um(QStringLiteral("select string_agg(codcliente || ' ' || coalesce(razaosocialnome, '-'), ',') from cliente")).toString().toStdString();
    EXPECT_TRUE(um(QStringLiteral("select codentrega is null from polling")).toBool());
    // The lock was released: another connection takes it.
    auto outra = banco().novaConexao();
    // Advisory locks belong to a database session, so another connection can take this one only if
    // the failed import let it go. The try variant answers at once instead of waiting.
    EXPECT_TRUE(outra->executar(QStringLiteral("select pg_try_advisory_lock(1301, :k)"), {{"k", cod}}).unicoValor().toBool());
    // The probe has to give the lock back, or the retry below would meet it.
    outra->executar(QStringLiteral("select pg_advisory_unlock(1301, :k)"), {{"k", cod}});

    // Clears the hook, so the same module and the same row can finish the import.
    dm->Passo = {};
    dm->ImportarPedidoComTrava(cod, false);
    EXPECT_EQ(entregas(), 1);
}

TEST_F(ImportacaoIfood, pedidoSemClienteSemItensOuQuantidadeZero) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // An order without items is refused before the confirmation, so the platform hears nothing of
    // it. Unlinked products, by contrast, are found after the confirmation.
    Json semItens = pedido("s1");
    semItens["items"] = Json::array();
    dm->ImportarPedidoComTrava(polling(semItens), false);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pedido iFood sem itens: não importado."));
    EXPECT_EQ(confirmacoes("s1"), 0);

    Json semCliente = pedido("s2");
    semCliente.erase("customer");
    // A quantity of zero would make the unit price a division by zero. It is taken as 1, which
    // gives 40 / 1 = 40.
    semCliente["items"][0]["quantity"] = 0;
    dm->ImportarPedidoComTrava(polling(semCliente), false);
    ASSERT_EQ(entregas(), 1);
    // Without customer data the delivery still needs a customer code, so the import has to supply
    // one.
    EXPECT_GT(um(QStringLiteral("select codcliente from entrega")).toInt(), 0);
    // The filter leaves out add-on rows, so row 0 is the pizza itself.
    const auto it = conn().executar(QStringLiteral("select quantidade, valorunitario from produtoentrega "
                                                   "where coalesce(sequenciaacrescimo, 0) = 0"));
    EXPECT_DOUBLE_EQ(it.valor(0, 0).toDouble(), 1);
    EXPECT_DOUBLE_EQ(it.valor(0, 1).toDouble(), 40);
}

TEST_F(ImportacaoIfood, campainhaEAceiteAutomatico) {
    // The check for new orders works with dates, so the clock is held at 20:00 on the 18th to make
    // "yesterday" and "three days ago" exact.
    const QDateTime agora(QDate(2026, 12, 18), QTime(20, 0));
    RelogioFixo relogio(agora);
    // SetUp stored the expiry by the running clock. It is moved to an hour after the fixed time,
    // so the token is valid by the clock now in use.
    conn().executar(QStringLiteral("update integracao set if_expiresin = :e"), {{"e", agora.addSecs(3600)}});
    // Three orders around the age limit. The one from 00:05 of the previous day is almost 44 hours
    // old and still counts, so the limit goes by calendar day and not by 24 hours. An order
    // without a date counts too, while the three-day-old one is left out.
    const int antigo = polling(pedido("a1"), QStringLiteral("PLACED"), agora.addDays(-3));
    const int semData = polling(pedido("a2"));
    const int ontem = polling(pedido("a3"), QStringLiteral("PLACED"), QDateTime(agora.date().addDays(-1), QTime(0, 5)));

    // Off: the bell rings, nothing is imported.
    dm->VerificarNovosPedidos();
    // One ring makes two sound requests, and the last of them is the bell file.
    EXPECT_EQ(sons.size(), 2);
    EXPECT_TRUE(sons.last().endsWith(QStringLiteral("/campainha.wav")));
    EXPECT_EQ(entregas(), 0);
    dm->VerificarNovosPedidos();
    EXPECT_EQ(sons.size(), 2) << "nothing new: no second ring";

    // From here the check also imports. It takes the two older orders that were only announced
    // before, along with the new one.
    conn().executar(QStringLiteral("update configuracao2 set ifood_aceita_autoamtico = true"));
    const int novo = polling(pedido("a4"), QStringLiteral("PLACED"), agora);
    dm->VerificarNovosPedidos();
    for (int cod : {semData, ontem, novo})
        EXPECT_GT(um(QStringLiteral("select coalesce(codentrega, 0) from polling where codpolling = :k"), {{"k", cod}}).toInt(), 0);
    EXPECT_TRUE(um(QStringLiteral("select codentrega is null from polling where codpolling = :k"), {{"k", antigo}}).toBool());

    // The newest waiting order is confirmed on the platform: the bell stops.
    sons.clear();
    conn().executar(QStringLiteral("update polling set fullcode = 'CONFIRMED' where codpolling = :k"), {{"k", novo}});
    dm->VerificarNovosPedidos();
    // A single empty entry: the bell is stopped and not started again.
    EXPECT_EQ(sons, QStringList{QString()});
}

// The timer's check reads on a thread of its own: while the server hangs
// its ticks return at once, the timer waits for the answer, and the bell rings
// when it comes.
TEST_F(ImportacaoIfood, campainhaDoTimerLidaForaDaTelaMesmoComOServidorTravado) {
    // The proxy stands between this connection and the server and can hold the traffic. The
    // fixture's own connection does not pass through it, so the test can still write rows and read
    // results.
    ProxyBanco proxy(banco().parametros());
    bd::Conexao c(proxy.parametros());
    TCIfood cliente(c);
    auto d = novoDM(c, cliente);
    d->tmVerificaNovos.start();
    // Inserted before the server is frozen, so the order is there to be found once the answer gets
    // through.
    polling(pedido("t1"));
    // Commands counted on the screen's connection. An equal count afterwards proves that the read
    // went through a different one.
    const qint64 naTela = c.contadorComandos();
    proxy.travar();
    QElapsedTimer t;
    t.start();
    d->VerificarNovosPedidosEmSegundoPlano();
    // A second call while the first is still waiting must return at once too, and not queue behind
    // it.
    d->VerificarNovosPedidosEmSegundoPlano();
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_FALSE(d->tmVerificaNovos.isActive()) << "the next tick waits for the answer";
    // qWait keeps the event loop running, so an answer delivered too early would have had its
    // chance to ring.
    QTest::qWait(300);
    EXPECT_TRUE(sons.isEmpty());
    EXPECT_EQ(c.contadorComandos(), naTela);
    proxy.soltar();
    // Waits up to 250 x 20 ms = 5 s for the ring and stops as soon as it comes, which keeps the
    // test quick on a fast machine.
    for (int i = 0; i < 250 && sons.isEmpty(); ++i)
        QTest::qWait(20);
    // the bell; the automatic acceptance that follows it is the operation's own
    EXPECT_EQ(sons.size(), 2);
    // The answer restarts the timer; without that the bell would check once and then fall silent
    // for good.
    EXPECT_TRUE(d->tmVerificaNovos.isActive());
}

TEST_F(ImportacaoIfood, duasEstacoesAceitandoAoMesmoTempoFazemUmaEntrega) {
    conn().executar(QStringLiteral("update configuracao2 set ifood_aceita_autoamtico = true"));
    // Three orders and three terminals, each trying to accept what is waiting. Several attempts
    // per order are possible, but one delivery per order must come out.
    for (int i = 0; i < 3; ++i)
        polling(pedido(("d" + std::to_string(i)).c_str()));
    std::vector<std::thread> ts;
    for (int t = 0; t < 3; ++t)
        ts.emplace_back([this] {
            auto c = banco().novaConexao();
            TCIfood cliente(*c);
            // The new module's hooks write to this fixture's lists from its thread, which is what
            // the mutex is for. Module, client and connection are local to the thread and are not
            // shared.
            auto d = novoDM(*c, cliente);
            d->AceitarAutomaticamente();
        });
    for (auto& t : ts)
        t.join();
    EXPECT_EQ(entregas(), 3);
    // Together with the total of 3 this proves one delivery for each order, and not two for one
    // and none for another.
    EXPECT_EQ(um(QStringLiteral("select count(distinct codpolling) from entrega")).toInt(), 3);
}

TEST_F(ImportacaoIfood, cancelamento) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // The hook returns this variable by reference to the current value, so each assignment below
    // sets the next answer. The fields are whether the operator confirmed, the index of the reason
    // (-1 for none) and the free text.
    TRespostaMotivo resposta;
    int perguntas = 0;
    dm->EscolherMotivo = [&] {
        ++perguntas;
        return resposta;
    };
    QList<int> guias;
    // Recorded before throwing, so the test can tell that printing was tried even though it fails.
    dm->ImprimirGuiaCancelamento = [&](int e) {
        guias << e;
        throw std::runtime_error("impressora desligada");
    };
    // Imports the order as already confirmed, so no confirmation call is involved, and then gives
    // the row the platform state under test. The local status stays "ACEITO".
    auto importado = [&](const char* id, const char* fullCode) {
        const int cod = polling(pedido(id), QStringLiteral("CONFIRMED"));
        dm->ImportarPedidoComTrava(cod, false);
        conn().executar(QStringLiteral("update polling set fullcode = :f where codpolling = :k"),
                        {{"f", QString::fromLatin1(fullCode)}, {"k", cod}});
        return cod;
    };
    auto status = [&](int cod) {
        return um(QStringLiteral("select coalesce(status, '') from polling where codpolling = :k"), {{"k", cod}}).toString();
    };
    auto chamadas = [&](const char* id) {
        return falso.pedidos(QByteArray("/order/v1.0/orders/") + id + "/requestCancellation");
    };

    const int c1 = importado("c1", "CONFIRMED");
    resposta = {true, -1, QString()};
    dm->CancelarPedidoIntegracao(c1);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não informado motivo do cancelamento."));
    // Index 0 is the free-text reason, so it needs a text, and blanks do not count as one.
    resposta = {true, 0, QStringLiteral("   ")};
    dm->CancelarPedidoIntegracao(c1);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Não informado motivo do cancelamento."));
    // A reason is chosen but the dialog was not confirmed, so it is dropped. After these three
    // attempts the platform has received nothing.
    resposta = {false, 2, QString()};
    dm->CancelarPedidoIntegracao(c1);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operacao não realizada!"));
    EXPECT_TRUE(chamadas("c1").isEmpty());
    EXPECT_EQ(status(c1), QStringLiteral("ACEITO"));

    resposta = {true, 2, QStringLiteral("ignorado")};
    cancelados.clear();
    dm->CancelarPedidoIntegracao(c1);
    ASSERT_EQ(chamadas("c1").size(), 1);
    // Index 2 sends code 503 with no reason field, so the text typed beside a listed reason is
    // dropped.
    EXPECT_EQ(chamadas("c1")[0].corpo, R"({"cancellationCode": "503"})");
    EXPECT_EQ(status(c1), QStringLiteral("CANCELADO"));
    // The platform is asked first; after it agrees, the row is marked and the delivery is
    // cancelled once.
    EXPECT_EQ(cancelados.size(), 1);
    EXPECT_EQ(guias.size(), 1) << "a dead printer is logged, the cancel stands";

    const int c2 = importado("c2", "READY_TO_PICKUP");
    resposta = {true, 0, QStringLiteral(" cliente desistiu ")};
    dm->CancelarPedidoIntegracao(c2);
    ASSERT_EQ(chamadas("c2").size(), 1);
    // Index 0 sends code 501 with the trimmed text as the reason. It also shows that an order
    // ready for pickup can still be cancelled.
    EXPECT_EQ(chamadas("c2")[0].corpo, R"({"reason": "cliente desistiu","cancellationCode": "501"})");

    // Already over on the platform: nothing asked, nothing sent.
    conn().executar(QStringLiteral("update configuracao set cancelarcomsenha = true"));
    int autorizacoes = 0;
    dm->AutorizarCancelamento = [&] {
        ++autorizacoes;
        return false;
    };
    perguntas = 0;
    // The platform has already cancelled this order, so only the local side is brought in line.
    // The password setting is on, yet the operator is asked for neither a password nor a reason.
    const int c3 = importado("c3", "CANCELLED");
    dm->CancelarPedidoIntegracao(c3);
    EXPECT_EQ(perguntas + autorizacoes, 0);
    EXPECT_EQ(status(c3), QStringLiteral("CANCELADO"));
    EXPECT_TRUE(chamadas("c3").isEmpty());

    // The supervisor refuses before anything reaches the platform.
    const int c4 = importado("c4", "CONFIRMED");
    dm->CancelarPedidoIntegracao(c4);
    // The supervisor is asked before the reason, so a refusal costs the operator no typing.
    EXPECT_EQ(autorizacoes, 1);
    EXPECT_EQ(perguntas, 0);
    EXPECT_TRUE(chamadas("c4").isEmpty());
    EXPECT_EQ(status(c4), QStringLiteral("ACEITO"));

    // The platform refuses: the local state stays.
    dm->AutorizarCancelamento = [] { return true; };
    resposta = {true, 3, QString()};
    // The 409 stands for a platform that does not allow the cancellation. The status must stay
    // "ACEITO", or the two sides would disagree about a live order.
    falso.roteirizar("/order/v1.0/orders/c4/requestCancellation", RespostaHttp{409, "Conflict", "application/json", "{}"});
    dm->CancelarPedidoIntegracao(c4);
    EXPECT_EQ(status(c4), QStringLiteral("ACEITO"));
}

TEST_F(ImportacaoIfood, despacharProntoEFinalizar) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // The order is known but has no delivery yet, so dispatching and finishing are each turned
    // away with a message.
    const int naoImportado = polling(pedido("n1"));
    dm->DespacharPedidoIntegracao(naoImportado);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Pedido não importado!"));
    dm->FinalizarPedidoIntegracao(naoImportado);
    EXPECT_EQ(dialogos.Mensagens.size(), 2);

    const int cod = polling(pedido("d1"));
    dm->ImportarPedidoComTrava(cod, false);
    // Confirmed by the import; in any other state there is no platform call.
    EXPECT_EQ(um(QStringLiteral("select fullcode from polling where codpolling = :k"), {{"k", cod}}).toString(),
              QStringLiteral("CONFIRMED"));
    // The row is put into a state from which "ready" makes no sense, and then back, to show that
    // the stored fullcode decides whether the platform is called.
    conn().executar(QStringLiteral("update polling set fullcode = 'CONCLUDED' where codpolling = :k"), {{"k", cod}});
    dm->ProntoPedidoIntegracao(cod);
    EXPECT_TRUE(falso.pedidos("/order/v1.0/orders/d1/readyToPickup").isEmpty());
    conn().executar(QStringLiteral("update polling set fullcode = 'CONFIRMED' where codpolling = :k"), {{"k", cod}});
    dm->ProntoPedidoIntegracao(cod);
    EXPECT_EQ(um(QStringLiteral("select status from polling where codpolling = :k"), {{"k", cod}}).toString(),
              QStringLiteral("PRONTO"));
    dm->DespacharPedidoIntegracao(cod);
    EXPECT_EQ(falso.estado(QStringLiteral("d1")), QStringLiteral("DISPATCHED"));
    EXPECT_EQ(um(QStringLiteral("select status from polling where codpolling = :k"), {{"k", cod}}).toString(),
              QStringLiteral("DESPACHADO"));
    dm->FinalizarPedidoIntegracao(cod);
    // Finishing writes its own word into the platform-state column, so a row can hold a value
    // there besides the ones iFood sends.
    EXPECT_EQ(um(QStringLiteral("select fullcode from polling where codpolling = :k"), {{"k", cod}}).toString(),
              QStringLiteral("FINALIZADO"));
}

// The program's wiring: a cancellation reaches the delivery's own cancel (one
// cancellation guide, not two) and, with the password setting on, asks an
// administrator through the shell's check before the platform hears of it.
TEST_F(ImportacaoIfood, ganchosDoProgramaCancelamESupervisorAutoriza) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    entrega::TDMEntrega entregas(conn());
    QList<int> guias;
    entregas.Portas.ImprimirGuiaProducao = [&](int e, bool cancelamento, bool, bool) {
        EXPECT_TRUE(cancelamento);
        guias << e;
        return true;
    };
    // Connects the module to the delivery module and the shell, so cancelling changes the real
    // entrega row and the password check uses the shell's dialog.
    integracao::ligacao::LigarDMIntegracao(*dm, entregas);
    // Set after the wiring, so the test's answer is the one in force. Index 2 needs no text.
    dm->EscolherMotivo = [] { return TRespostaMotivo{true, 2, QString()}; };
    // The administrator whose password the check compares; the answers below name employee 1 with
    // a wrong password first and the right one after it.
    conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario, senha, administrador, inativo) "
                                   "values (1, 'ANA', 'ana', '9876', true, false)"));
    conn().executar(QStringLiteral("update configuracao set cancelarcomsenha = true"));

    const int cod = polling(pedido("w1"), QStringLiteral("CONFIRMED"));
    dm->ImportarPedidoComTrava(cod, false);
    // Looks up the delivery through the polling row; the guard below stops the test if the import
    // made none.
    const int codEntrega = dm->EntregaDoPolling(cod);
    ASSERT_GT(codEntrega, 0);
    auto status = [&] {
        return um(QStringLiteral("select status from entrega where codentrega = :e"), {{"e", codEntrega}}).toString();
    };
    auto chamadas = [&] { return falso.pedidos(QByteArray("/order/v1.0/orders/w1/requestCancellation")).size(); };

    dialogos.RespostasAdm = {{true, 1, QStringLiteral("errada")}};
    dm->CancelarPedidoIntegracao(cod);
    EXPECT_EQ(dialogos.PedidosAdm.size(), 1);
    EXPECT_EQ(chamadas(), 0) << "refused before the platform call";
    // A failed authorization must leave both sides untouched, so the delivery is still open and
    // can be cancelled in the second attempt.
    EXPECT_EQ(status(), QStringLiteral("Aberta"));

    dialogos.RespostasAdm = {{true, 1, QStringLiteral("9876")}};
    dm->CancelarPedidoIntegracao(cod);
    EXPECT_EQ(dialogos.PedidosAdm.size(), 2);
    EXPECT_EQ(chamadas(), 1);
    EXPECT_EQ(status(), QStringLiteral("Cancelada"));
    EXPECT_EQ(guias, QList<int>{codEntrega});
}

// Bell files of the integrations as the program's sound names.
TEST(SomDoPrograma, arquivosDaCampainha) {
    // The result has three meanings: an empty name for the bell in the program's folder, a file
    // name for a sound inside "Sons", and no value for a file the program does not know. The path
    // with ".." shows that paths are resolved before they are compared.
    const QString pasta = shell::pastaPrograma();
    const struct {
        QString arquivo;
        std::optional<QString> nome;
    } casos[] = {
        {pasta + QStringLiteral("/campainha.wav"), QString()},
        {pasta + QStringLiteral("/Sons/campainha.wav"), QStringLiteral("campainha.wav")},
        {pasta + QStringLiteral("/Sons/../campainha.wav"), QString()},
        {pasta + QStringLiteral("/outro.wav"), std::nullopt},
        {QStringLiteral("/tmp/campainha.wav"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : casos)
        EXPECT_EQ(integracao::ligacao::NomeSomDoPrograma(c.arquivo), c.nome) << c.arquivo.toStdString();
}

// The workstation's till from "arquivo.ini" is stamped on the delivery and its
// payments at import, with the till's open period read at that moment (a
// period opened after start counts; none leaves it empty).
TEST_F(ImportacaoIfood, importacaoLevaOCaixaDaEstacaoESeuPeriodoAberto) {
    // The program's folder is moved to a temporary one, so the ini written below does not touch
    // the real installation.
    PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    // Puts the folder back when the test ends, also when an assertion returns early. It is
    // declared after the temporary folder, so it runs before that folder is removed.
    struct Restaurar {
        ~Restaurar() { shell::definirPastaPrograma({}); }
    } restaurar;
    shell::GravarArquivoIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa"), QStringLiteral("4"));
    conn().executar(QStringLiteral("insert into caixa (codcaixa, numerocaixa, restaurante) values (4, '04', true)"));
    entrega::TDMEntrega entregas(conn());
    // The fixture's till is cleared so that the 4 checked after the wiring can only come from the
    // ini file.
    dm->CodCaixa = 0;
    integracao::ligacao::LigarDMIntegracao(*dm, entregas);
    EXPECT_EQ(dm->CodCaixa, 4);

    // Reads till and period from both the delivery and its payment. The join gives one row because
    // the sample order has a single payment.
    auto caixaDe = [&](int codPolling) {
        const auto e = conn().executar(
            QStringLiteral("select e.codcaixa, e.codmovimentoacumulado, p.codcaixa, p.codmovimentoacumulado "
                           "from entrega e join pagamentoparcial p using (codentrega) where e.codpolling = :k"),
            {{"k", codPolling}});
        EXPECT_EQ(e.linhas(), 1);
        return QList<QVariant>{e.valor(0, 0), e.valor(0, 1), e.valor(0, 2), e.valor(0, 3)};
    };
    const int semPeriodo = polling(pedido("t1"));
    dm->ImportarPedidoComTrava(semPeriodo, false);
    const auto a = caixaDe(semPeriodo);
    EXPECT_EQ(a[0].toInt(), 4);
    EXPECT_EQ(a[2].toInt(), 4);
    EXPECT_TRUE(a[1].isNull() || a[1].toInt() == 0) << "no open period";

    // The period opens after the wiring and after a first import. A value remembered from either
    // moment would miss the 71.
    conn().executar(QStringLiteral("update caixa set codmovimentoacumulado = 71 where codcaixa = 4"));
    const int comPeriodo = polling(pedido("t2"));
    dm->ImportarPedidoComTrava(comPeriodo, false);
    const auto b = caixaDe(comPeriodo);
    EXPECT_EQ(b[0].toInt(), 4);
    EXPECT_EQ(b[1].toInt(), 71);
    EXPECT_EQ(b[2].toInt(), 4);
    EXPECT_EQ(b[3].toInt(), 71);
}

// With automatic acceptance the new-order check (a GUI timer) confirms the
// order on the platform. The platform holds its answer 1,5 s: meanwhile the
// screen keeps turning behind the progress window, and another terminal finds
// the import's lock free, the polling row free and no transaction open; the
// order is imported once, after the confirmation.
TEST_F(ImportacaoIfood, confirmacaoSemTravaDaImportacaoNemDoPolling) {
    conn().executar(QStringLiteral("update configuracao2 set ifood_aceita_autoamtico = true"));
    const int cod = polling(pedido("p1"));
    auto outra = banco().novaConexao();
    // The starting values are failing ones, so a probe that did not run cannot pass for a good
    // result.
    struct Sonda {
        bool feita = false, travaLivre = false, linhaLivre = false;
        int transacoes = -1, entregas = -1;
    };
    Sonda sonda;
    std::mutex m;
    // Called for requests to the fake; returning no value lets the fake answer as usual. The probe
    // runs inside the confirmation, which is the moment when nothing may be held.
    falso.definirExtra([&](const PedidoHttp& p) -> std::optional<RespostaHttp> {
        if (!p.caminho.endsWith("/confirm"))
            return std::nullopt;
        Sonda s;
        s.feita = true;
        s.travaLivre = outra->executar(QStringLiteral("select pg_try_advisory_lock(:chave, :k)"),
                                       {{"chave", ChaveTravaImportacaoIfood}, {"k", cod}})
                           .unicoValor()
                           .toBool();
        // The probe gives the lock back at once, since the import needs it after the confirmation.
        if (s.travaLivre)
            outra->executar(QStringLiteral("select pg_advisory_unlock(:chave, :k)"),
                            {{"chave", ChaveTravaImportacaoIfood}, {"k", cod}});
        {
            // A row lock lasts until its transaction ends, so the probe opens one of its own in a
            // small block. "nowait" turns a held row into an error instead of a wait, and the
            // block closes before the open transactions are counted.
            bd::Transacao t(*outra);
            try {
                outra->executar(QStringLiteral("select 1 from polling where codpolling = :k for update nowait"),
                                {{"k", cod}});
                s.linhaLivre = true;
            } catch (const bd::ErroBD&) {
            }
        }
        // Counts the other sessions of this database that have a transaction open, leaving out the
        // probe's own. It relies on no one else working in the test database.
        s.transacoes = outra->executar(QStringLiteral("select count(*) from pg_stat_activity where datname = "
                                                      "current_database() and pid <> pg_backend_pid() and "
                                                      "xact_start is not null"))
                           .unicoValor()
                           .toInt();
        s.entregas = outra->executar(QStringLiteral("select count(*) from entrega")).unicoValor().toInt();
        {
            // The result is filled in locally and copied under the lock, because the test's thread
            // reads it later.
            std::lock_guard l(m);
            sonda = s;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return std::nullopt;
    });

    // a 10 ms timer of the screen: its longest gap is the longest GUI turn
    QTimer tique;
    tique.setInterval(10);
    QElapsedTimer relogio;
    qint64 maiorIntervalo = 0;
    int tiques = 0;
    bool janelaVista = false;
    QObject::connect(&tique, &QTimer::timeout, [&] {
        // The first tick has no earlier one to measure from, so gaps are counted from the second.
        if (tiques++ > 0)
            maiorIntervalo = std::max(maiorIntervalo, relogio.elapsed());
        relogio.restart();
        if (auto* w = QApplication::activeModalWidget())
            janelaVista = janelaVista || w->objectName() == QLatin1String("FProgressoRede");
    });
    tique.start();
    relogio.start();
    QElapsedTimer total;
    total.start();
    // The call comes back only after the confirmation, but it keeps the event loop turning while
    // it waits; that is how the timer above can tick at all.
    dm->VerificarNovosPedidos();
    tique.stop();

    EXPECT_GE(total.elapsed(), 1500);
    // The answer is held for 1500 ms, so a screen blocked for the wait would show a gap of about
    // that length. The limit of 1000 leaves room for a slow machine and still tells the two apart.
    EXPECT_LT(maiorIntervalo, 1000);
    EXPECT_GT(tiques, 20);
    EXPECT_TRUE(janelaVista) << "the operator sees what is awaited";
    std::lock_guard l(m);
    ASSERT_TRUE(sonda.feita);
    EXPECT_TRUE(sonda.travaLivre) << "the import's lock taken while waiting on the platform";
    EXPECT_TRUE(sonda.linhaLivre) << "the polling row locked while waiting on the platform";
    EXPECT_EQ(sonda.transacoes, 0) << "a transaction open while waiting on the platform";
    EXPECT_EQ(sonda.entregas, 0) << "imported before the platform confirmed";
    EXPECT_EQ(confirmacoes("p1"), 1);
    EXPECT_EQ(entregas(), 1);
    const auto r = conn().executar(QStringLiteral("select fullcode, coalesce(codentrega, 0), status from polling "
                                                  "where codpolling = :k"),
                                   {{"k", cod}});
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("CONFIRMED"));
    EXPECT_GT(r.valor(0, 1).toInt(), 0);
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("ACEITO"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window closed";
}

// A confirmation the platform refuses, fails on or never answers leaves the
// order placed and not imported, the operator told why in Portuguese (the
// automatic acceptance logs it); the order is imported on the next try.
TEST_F(ImportacaoIfood, confirmacaoRecusadaNaoImportaEOPedidoContinuaAguardando) {
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // The same text is expected for a refusal, a server error and a dropped connection; the
    // platform's own message is not shown.
    const QString aviso =
        QStringLiteral("O iFood não confirmou o pedido, que não foi importado. Tente de novo em instantes.");
    auto resposta = [](int status, const QByteArray& texto) {
        RespostaHttp r;
        r.status = status;
        r.texto = texto;
        r.tipo = "application/json";
        r.corpo = R"({"message":"Transicao invalida"})";
        return r;
    };
    RespostaHttp caiu;
    // Closes the connection without an answer, so the client cannot know whether the confirmation
    // arrived.
    caiu.fecharSemResposta = true;
    const struct {
        const char* nome;
        RespostaHttp resposta;
    } casos[] = {
        {"recusada", resposta(409, "Conflict")},
        {"erro", resposta(500, "Internal Server Error")},
        {"sem resposta", caiu},
    };
    int n = 0;
    for (const auto& c : casos) {
        const std::string id = "r" + std::to_string(++n);
        const int cod = polling(pedido(id.c_str()));
        const QByteArray caminho = QByteArray("/order/v1.0/orders/") + id.c_str() + "/confirm";
        // The script covers one request, so the first attempt fails and the second meets the
        // fake's normal behaviour.
        falso.roteirizar(caminho, c.resposta);
        dialogos.Mensagens.clear();
        dm->ImportarPedidoComTrava(cod, false);
        EXPECT_EQ(dialogos.Textos().join(QLatin1Char('|')).toStdString(), aviso.toStdString()) << c.nome;
        // One request per attempt: a failed confirmation is not repeated behind the operator's
        // back.
        EXPECT_EQ(falso.pedidos(caminho).size(), 1) << c.nome;
        // The earlier cases each ended with one delivery, so case n starts with n - 1 and the
        // failed attempt must not add to it.
        EXPECT_EQ(entregas(), n - 1) << c.nome;
        const auto r = conn().executar(QStringLiteral("select fullcode, codentrega is null from polling "
                                                      "where codpolling = :k"),
                                       {{"k", cod}});
        EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("PLACED")) << c.nome;
        EXPECT_TRUE(r.valor(0, 1).toBool()) << c.nome;
        EXPECT_EQ(falso.estado(QString::fromStdString(id)), QStringLiteral("PLACED")) << c.nome;
        // nothing of the attempt holds the order
        auto outra = banco().novaConexao();
        EXPECT_TRUE(outra->executar(QStringLiteral("select pg_try_advisory_lock(:chave, :k)"),
                                    {{"chave", ChaveTravaImportacaoIfood}, {"k", cod}})
                        .unicoValor()
                        .toBool())
            << c.nome;
        // Closing the session releases the lock it has just taken; left open, it would keep the
        // next attempt from importing.
        outra.reset();

        dialogos.Mensagens.clear();
        dm->ImportarPedidoComTrava(cod, false);
        EXPECT_TRUE(dialogos.Mensagens.isEmpty()) << c.nome << ": " << dialogos.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(entregas(), n) << c.nome;
    }

    // automatic: logged, not shown; the order still waits, the bell rings on
    const QDateTime agora = Relogio::agora();
    conn().executar(QStringLiteral("update configuracao2 set ifood_aceita_autoamtico = true"));
    const int cod = polling(pedido("r9"), QStringLiteral("PLACED"), agora);
    falso.roteirizar("/order/v1.0/orders/r9/confirm", resposta(409, "Conflict"));
    dialogos.Mensagens.clear();
    sons.clear();
    dm->VerificarNovosPedidos();
    EXPECT_TRUE(dialogos.Mensagens.isEmpty()) << dialogos.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(um(QStringLiteral("select codentrega is null and fullcode = 'PLACED' from polling where codpolling = :k"),
                   {{"k", cod}})
                    .toBool());
    // The last sound request must be a bell and not a stop, so the order left waiting keeps
    // calling for attention.
    EXPECT_FALSE(sons.isEmpty() || sons.last().isEmpty()) << "the bell rings for the waiting order";
}
