// A table order closed through the table controller becomes a sale with its
// items and payments, an authorised NFC-e stored in xmlvenda, and a printed
// receipt; a delivery goes the same way through the delivery controller.
#include "pagamento/nfce/nfce_fixture.h"

#include "mesa/venda_mesa.h"
#include "entrega/controller_entrega.h"
#include "mesa/controller_mesa.h"
#include "domain/controllers/fiscal_controllers.h"
#include "pagamento/nfce/ligacao/ligacao.h"
#include "suporte/cups_teste.h"

#include <QRegularExpression>
#include <QSemaphore>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace mesalto;
using namespace mesalto::teste;

namespace {

// Closes paid table orders and deliveries through their controllers and follows each one into the
// sale, the stored XML, the test authority and the printer. The fixture first completes the fiscal
// data, then mesaPaga or direct inserts bring an order to the point where it can be closed. The
// NFC-e side enters as a factory handed over in the controller's context, so a single
// GerarVendaMesa or GerarVenda call both makes the sale and issues its receipt. The last two tests
// repeat that call, first one after the other and then from two threads, and count the authority's
// requests to show that one sale is sent once.
std::unique_ptr<domain::TProdutoPedido> item(int produto, double qtd, double preco) {
    auto i = std::make_unique<domain::TProdutoPedido>();
    i->Codproduto = produto;
    i->Quantidade = qtd;
    i->Valorunitario = preco;
    // Both totals are the plain product, with no discount or surcharge: 2 of 30 give 60 in each.
    i->Totalproduto = qtd * preco;
    i->Valortotal = qtd * preco;
    i->Situacao = QStringLiteral("Válido");
    i->Codvendedor = 1;
    return i;
}

} // namespace

class PontaAPonta : public NFCeTeste {
protected:
    // The base fixture runs first because most statements here are UPDATEs of rows it has to have
    // created; on a missing row they would change nothing and raise no error.
    void SetUp() override {
        NFCeTeste::SetUp();
        auto& c = conn();
        c.executar("UPDATE configuracao SET utilizarbaixaestoquerestaurante = true, estoquenegativo = true");
        c.executar("UPDATE configuracao2 SET app_codcaixa = 1");
        c.executar("UPDATE modeloserie SET numeroinicionf = 200 WHERE codmodeloserie = 1");
        c.executar("INSERT INTO grupo (codgrupo, nomegrupo) VALUES (1, 'GERAL')");
        c.executar("INSERT INTO ncm (ncm) VALUES ('21069090'), ('22021000')");
        // One row for each rate used by the products below: both have cti TTT, product 10 with 18
        // and product 20 with 0.
        c.executar("INSERT INTO aliquotaecf (cti, aliquota, codcfopsaida) VALUES ('TTT', 18, 1), ('TTT', 0, 2)");
        c.executar("INSERT INTO regime (codregime, nome) VALUES (1, 'Normal')");
        c.executar("UPDATE emitente SET codregime = 1");
        c.executar("UPDATE produto SET codgrupo = 1, quantidade = 100, cti = 'TTT', cst = '000', csosn = '102', "
                   "aliquotaicms = 18, cstpis = '01', cstcofins = '01', tipo = '', preco = 30, ncm = '21069090' "
                   "WHERE codproduto = 10");
        c.executar("UPDATE produto SET codgrupo = 1, quantidade = 100, cti = 'TTT', cst = '060', csosn = '500', "
                   "aliquotaicms = 0, cstpis = '04', cstcofins = '04', tipo = '', preco = 10, ncm = '22021000' "
                   "WHERE codproduto = 20");
        // Only form 1 may give change, which is why mesaPaga puts the change on that payment and
        // none on form 2.
        c.executar("UPDATE formapagamento SET permitetroco = (codformapagamento = 1), restlivrocaixa = false");
        c.executar("INSERT INTO vendedor (codvendedor, nome) VALUES (1, 'ANA')");
        c.executar("INSERT INTO mesa (codmesa, nome, status) VALUES (7, '7', 'LIVRE')");
    }
    // Records a payment of an order or of a delivery, depending on the column named. A column name
    // cannot be a bound parameter, so it is put into the text while the values are bound. The
    // description is copied from the payment form; an unknown form would leave it null.
    void pagar(const QString& coluna, int codigo, int forma, double valor, double troco) {
        // column names come from the test itself
        conn().executar(QStringLiteral("INSERT INTO pagamentoparcial (%1, codformapagamento, valorpago, troco, "
                                       "descformapgto, cancelado) VALUES (:c, :f, :v, :t, (SELECT descricao FROM "
                                       "formapagamento WHERE codformapagamento = :f), false)")
                            .arg(coluna),
                        {{"c", codigo}, {"f", forma}, {"v", valor}, {"t", troco}});
    }
    // Table 7 opened with a dish and a drink, paid in cash with change and by
    // card; its order code (0 after a failure, reported).
    int mesaPaga(mesa::TController_Mesa& ctrl) {
        auto aberta = ctrl.AbrirMesa(7, 1, 2, QStringLiteral("JOAO"), {}, {});
        // EXPECT and not ASSERT: ASSERT cannot be used in a function that returns a value. Callers
        // check the returned code instead.
        EXPECT_EQ(aberta->Acao, QStringLiteral("PodeEntrarMesa")) << aberta->Mensagem.toStdString();
        if (!aberta->Mesa) return 0;
        const int pedido = aberta->Mesa->Codpedido;
        mesa::ListaItens itens;
        itens.push_back(item(10, 2, 30));
        itens.push_back(item(20, 1, 10));
        if (!ctrl.LancarItensMesa(7, pedido, itens, false, false, 0, {}, true)) return 0;
        // The total is read back from the order, not assumed: the items make 2 x 30 + 1 x 10 = 70,
        // and the check accepts more than that but not less, with a small margin for rounding.
        const double total = valor("SELECT valortotalnf FROM pedido WHERE codpedido = :p", {{"p", pedido}}).toDouble();
        EXPECT_GT(total, 70 - 0.001);
        // Together the payments exceed the total by the change. With a total of 70: 60 in cash
        // plus 20 by card is 80, less 10 of change is 70 again.
        pagar(QStringLiteral("codpedido"), pedido, 1, total - 10, 0);
        pagar(QStringLiteral("codpedido"), pedido, 2, 20, 0);
        // This reaches every payment of form 1 in the table, not just this order's, so other cash
        // payments must be inserted after mesaPaga has run, as the delivery's is in the test that
        // uses both.
        conn().executar("UPDATE pagamentoparcial SET troco = 10 WHERE codformapagamento = 1");
        return pedido;
    }
    nfce::ligacao::OpcoesLigacao opcoes(const QString& fila) {
        nfce::ligacao::OpcoesLigacao o;
        o.impressora = fila;
        // The callback keeps a pointer to the fixture, so whatever is built with these options
        // must not outlive it; controllers local to a test body do not.
        o.aoMensagem = [this](const QString& m) { mensagens << m; };
        return o;
    }
    // Messages raised by the NFC-e side. The tests that read the list expect it empty and print
    // its content when it is not.
    QStringList mensagens;
};

TEST_F(PontaAPonta, mesaFechadaViraVendaComNFCeAutorizadaEImpressa) {
    ASSERT_TRUE(exigirCups());
    // The printer comes first because the queue needs its port; in reverse order of destruction
    // the queue is then removed while the printer still exists.
    ImpressoraDeRede rede;
    FilaCups fila(nomeFilaUnico("NFCE_MESA"), rede.porta());

    // the sale side closes the order through a controller of its own on the
    // same connection; the program's controller carries the sale and NFC-e
    mesa::TController_Mesa origem(conn());
    // origem is declared before the context and the controller, so it outlives the sale object
    // built over it.
    mesa::TContextoMesa ctx;
    ctx.Venda = std::make_shared<domain::venda::TVendaMesa<mesa::TController_Mesa>>(
        origem, domain::venda::TContextoVenda{}, nfce::ligacao::fabricaNFCeMesa(conn(), opcoes(fila.nome())));
    mesa::TController_Mesa ctrl(conn(), ctx);

    const int pedido = mesaPaga(ctrl);
    ASSERT_GT(pedido, 0);

    QStringList etapas;
    // The fifth argument is true only in this test, the one that waits for paper. The CPF is given
    // with punctuation and has to reach the XML as bare digits.
    auto fechado = ctrl.GerarVendaMesa(0, pedido, false, false, true, false, QStringLiteral("529.982.247-25"),
                                       QStringLiteral("Joao"),
                                       [&](mesa::TEtapaNFCe e, const QString& t) {
                                           // Stage number and text are joined, so the checks below
                                           // look for entries such as "0 Gerando a venda da mesa".
                                           etapas << QString::number(int(e)) + " " + t;
                                       });
    ASSERT_TRUE(fechado) << valor("SELECT xmotivo FROM nfce").toStdString();
    const int v = fechado->CodVenda;
    ASSERT_GT(v, 0);

    EXPECT_EQ(valor("SELECT status FROM mesa WHERE codmesa = 7"), "LIVRE");
    EXPECT_EQ(valor("SELECT fechado FROM pedido WHERE codpedido = :p", {{"p", pedido}}), "true");
    EXPECT_EQ(contar("SELECT count(*) FROM produtovenda WHERE codvenda = :v", {{"v", v}}), 2);
    EXPECT_EQ(contar("SELECT count(*) FROM pgtomovimentoecf WHERE codvenda = :v", {{"v", v}}), 2);
    // GerarVendaMesa was given 0 as its first argument, yet the sale must carry 1, the
    // app_codcaixa stored in SetUp.
    EXPECT_EQ(valor("SELECT codcaixa FROM venda WHERE codvenda = :v", {{"v", v}}), "1");
    EXPECT_EQ(valor("SELECT status FROM nfce WHERE codvenda = :v", {{"v", v}}), "Transmitida");
    EXPECT_EQ(valor("SELECT dfe_status FROM venda WHERE codvenda = :v", {{"v", v}}), "Transmitida");
    // The access key ties the stored row to the authority's own record, to the protocol inside the
    // XML and, further down, to the printed page.
    const QString chave = valor("SELECT chnfe FROM nfce WHERE codvenda = :v", {{"v", v}});
    EXPECT_EQ(sefaz->situacao(chave), 100);
    const QString xml = valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v ORDER BY codxmlvenda DESC LIMIT 1",
                              {{"v", v}});
    EXPECT_TRUE(xml.contains("<nfeProc")) << xml.left(200).toStdString();
    EXPECT_TRUE(xml.contains("<CPF>52998224725</CPF>"));
    EXPECT_TRUE(xml.contains(QStringLiteral("<nProt>%1</nProt>").arg(sefaz->protocolo(chave))));
    EXPECT_TRUE(etapas.contains(QStringLiteral("0 Gerando a venda da mesa")));
    // filter keeps every entry containing the text, so a size of 1 also shows that the note was
    // not sent a second time.
    EXPECT_TRUE(etapas.filter(QStringLiteral("Enviando a NFC-e")).size() == 1) << etapas.join('|').toStdString();
    EXPECT_TRUE(etapas.contains(QStringLiteral("2 Imprimindo o cupom")));

    // Printing goes through a queue, so the job may arrive after the call has returned; at(0) is
    // valid only once one has come in.
    ASSERT_TRUE(rede.esperar(1));
    const QString t = textoDoPdf(rede.trabalhos().at(0));
    // The page text may break the key with spaces or line ends, so all white space is dropped
    // before comparing. That is done on a copy, as the product name below needs its space.
    EXPECT_TRUE(QString(t).remove(QRegularExpression(QStringLiteral("\\s"))).contains(chave)) << t.toStdString();
    EXPECT_TRUE(t.contains("Prato executivo"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(PontaAPonta, entregaGeraVendaENFCePeloMesmoCaminho) {
    auto& c = conn();
    c.executar("INSERT INTO cliente (codcliente, razaosocialnome) VALUES (1, 'CONSUMIDOR FINAL')");
    entrega::TContextoEntrega ctx;
    // The delivery context takes the factory directly, where the table needs a sale object around
    // it.
    ctx.CriarNFCe = nfce::ligacao::fabricaNFCeEntrega(c, opcoes(QString()));
    entrega::TController_Entrega ctrl(c, ctx);
    auto e = ctrl.Nova(1, QStringLiteral("BALCAO"));
    ASSERT_GT(e->Codentrega, 0);
    c.executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
               "cancelado, datahorainsercao) VALUES (:e, 10, 1, 30, 30, false, now())",
               {{"e", e->Codentrega}});
    pagar(QStringLiteral("codentrega"), e->Codentrega, 1, 30, 0);
    auto r = ctrl.GerarVenda(1, e->Codentrega, false, false, false, false, {}, {});
    ASSERT_TRUE(r) << valor("SELECT xmotivo FROM nfce").toStdString();
    // The sale's code is read from the delivery's row, which proves that the two were linked;
    // without a link the conversion gives 0 and the next check stops the test.
    const int v = valor("SELECT codvenda FROM entrega WHERE codentrega = :e", {{"e", e->Codentrega}}).toInt();
    ASSERT_GT(v, 0);
    EXPECT_EQ(valor("SELECT status FROM nfce WHERE codvenda = :v", {{"v", v}}), "Transmitida");
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", v}}), 1);
}

// A terminal that reaches the receipt of a table or delivery already issued
// (another terminal issued it) gets that receipt: nothing is sent again, and
// the consumer typed there does not replace the one on the issued receipt.
TEST_F(PontaAPonta, vendaJaEmitidaNaoSaiDeNovoNemTrocaOConsumidor) {
    auto& c = conn();
    mesa::TController_Mesa origem(c);
    mesa::TContextoMesa ctxMesa;
    ctxMesa.Venda = std::make_shared<domain::venda::TVendaMesa<mesa::TController_Mesa>>(
        origem, domain::venda::TContextoVenda{}, nfce::ligacao::fabricaNFCeMesa(c, opcoes(QString())));
    mesa::TController_Mesa mesas(c, ctxMesa);
    const int pedido = mesaPaga(mesas);
    ASSERT_GT(pedido, 0);
    c.executar("INSERT INTO cliente (codcliente, razaosocialnome) VALUES (1, 'CONSUMIDOR FINAL')");
    entrega::TContextoEntrega ctxEntrega;
    ctxEntrega.CriarNFCe = nfce::ligacao::fabricaNFCeEntrega(c, opcoes(QString()));
    entrega::TController_Entrega entregas(c, ctxEntrega);
    auto e = entregas.Nova(1, QStringLiteral("BALCAO"));
    c.executar("INSERT INTO produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
               "cancelado, datahorainsercao) VALUES (:e, 10, 1, 30, 30, false, now())",
               {{"e", e->Codentrega}});
    pagar(QStringLiteral("codentrega"), e->Codentrega, 1, 30, 0);

    // Pairs each way of issuing with the query that finds its sale, so table and delivery go
    // through the same checks. The functions hold references to the controllers and to the
    // delivery, so they are only usable inside this test.
    struct Caso {
        const char* nome;
        std::function<bool(const QString& documento)> emitir;
        const char* sqlVenda; // of :c
        int codigo;
    } casos[] = {
        {"mesa",
         [&](const QString& d) {
             return bool(mesas.GerarVendaMesa(1, pedido, false, false, false, false, d, QStringLiteral("Joao"), {}));
         },
         "SELECT codvenda FROM pedido WHERE codpedido = :c", pedido},
        {"entrega",
         [&](const QString& d) {
             return bool(entregas.GerarVenda(1, e->Codentrega, false, false, false, false, d, QStringLiteral("Joao")));
         },
         "SELECT codvenda FROM entrega WHERE codentrega = :c", e->Codentrega},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The authority's counter runs on across the cases: the delivery starts with the table's
        // request already counted, so only the difference from here is meaningful.
        const int envios = sefaz->pedidos("NFeAutorizacao4");
        ASSERT_TRUE(caso.emitir(QStringLiteral("529.982.247-25")));
        const int v = valor(caso.sqlVenda, {{"c", caso.codigo}}).toInt();
        ASSERT_EQ(valor("SELECT status FROM nfce WHERE codvenda = :v", {{"v", v}}), "Transmitida");
        // Kept exactly as the sale stored it, so the later comparison does not depend on how the
        // document is formatted.
        const QString documento = valor("SELECT cnpjcpf FROM venda WHERE codvenda = :v", {{"v", v}});
        EXPECT_FALSE(documento.isEmpty());

        // Same order, another consumer document: the call must succeed although it sends nothing.
        EXPECT_TRUE(caso.emitir(QStringLiteral("111.444.777-35")));
        EXPECT_EQ(valor(caso.sqlVenda, {{"c", caso.codigo}}).toInt(), v);
        // The one request is the first call's; a 2 would mean that the repetition was sent as
        // well.
        EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4") - envios, 1);
        EXPECT_EQ(valor("SELECT cnpjcpf FROM venda WHERE codvenda = :v", {{"v", v}}), documento);
        EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", v}}), 1);
        EXPECT_TRUE(valor("SELECT arquivoxml FROM xmlvenda WHERE codvenda = :v", {{"v", v}})
                        .contains("<CPF>52998224725</CPF>"));
    }
}

// Two terminals close the same table at once, each on its own connection. The
// one that made the sale sends its NFC-e, even when it is slow to get there:
// the one that waited on the table does not send the sale itself; it is told
// the receipt is being issued, and nothing goes to the authority twice.
TEST_F(PontaAPonta, doisTerminaisFechandoAMesmaMesaEnviamUmaNFCe) {
    // The controller that prepares the order lives only inside this function, so it is gone before
    // the terminals start.
    const int pedido = [&] {
        mesa::TController_Mesa ctrl(conn());
        return mesaPaga(ctrl);
    }();
    ASSERT_GT(pedido, 0);
    struct Terminal {
        // The connection is declared first and so destroyed last, after the controllers that work
        // on it.
        std::unique_ptr<bd::Conexao> c;
        std::unique_ptr<mesa::TController_Mesa> origem, ctrl;
        // Written by the terminal's own thread and read by the test after join, so these fields
        // need no lock.
        bool gerou = false, fechou = false;
        QString erro;
    };
    Terminal t[2];
    for (auto& x : t) {
        x.c = banco().novaConexao();
        x.origem = std::make_unique<mesa::TController_Mesa>(*x.c);
        mesa::TContextoMesa ctx;
        ctx.Venda = std::make_shared<domain::venda::TVendaMesa<mesa::TController_Mesa>>(
            *x.origem, domain::venda::TContextoVenda{}, nfce::ligacao::fabricaNFCeMesa(*x.c, opcoes(QString())));
        x.ctrl = std::make_unique<mesa::TController_Mesa>(*x.c, ctx);
    }
    // Both queue on the table's lock; the terminal that made the sale stops
    // after its commit until the other one is done (at most 5 s).
    QSemaphore outroTerminou;
    // A third connection holds the table's row until both threads are on their way. Without it the
    // first terminal could finish before the second had even begun, and nothing would be
    // contested.
    auto trava = banco().novaConexao();
    auto tx = std::make_unique<bd::Transacao>(*trava);
    trava->executar("SELECT 1 FROM mesa WHERE codmesa = 7 FOR UPDATE");
    std::atomic<int> prontos{0};
    std::vector<std::thread> threads;
    // x refers to an element of the array, so each thread keeps its own terminal after the loop
    // has moved on.
    for (auto& x : t)
        threads.emplace_back([&] {
            // The first text marks this terminal as the one making the sale; from then on, a text
            // starting with "Venda " is the point at which it waits. The time limit keeps the test
            // from hanging if the other terminal never finishes.
            auto progresso = [&](mesa::TEtapaNFCe, const QString& texto) {
                if (texto == QLatin1String("Gerando a venda da mesa"))
                    x.gerou = true;
                else if (x.gerou && texto.startsWith(QLatin1String("Venda ")))
                    outroTerminou.tryAcquire(1, 5000);
            };
            ++prontos;
            try {
                x.fechou = bool(x.ctrl->GerarVendaMesa(1, pedido, false, false, false, false, {}, {}, progresso));
            } catch (const std::exception& e) {
                // An exception leaving a thread would end the whole program, so its text is kept
                // for the checks after join.
                x.erro = QString::fromUtf8(e.what());
            }
            // Placed after the catch, so the terminal that made no sale wakes the other one
            // whether its call returned or raised an error.
            if (!x.gerou)
                outroTerminou.release();
        });
    while (prontos.load() < 2)
        std::this_thread::yield();
    // The counter only says that both threads are about to make the call; the pause gives them
    // time to reach the locked row.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Ending the transaction frees the row, and one of the two goes ahead.
    tx->confirmar();
    for (auto& th : threads)
        th.join();

    // Exactly one terminal may have made the sale. The choice of emissor and outro below makes
    // sense only if this holds.
    ASSERT_NE(t[0].gerou, t[1].gerou);
    const Terminal& emissor = t[0].gerou ? t[0] : t[1];
    const Terminal& outro = t[0].gerou ? t[1] : t[0];
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 1);
    // The fixture's own sale is left out of the count, so 1 is the sale of this table.
    EXPECT_EQ(contar("SELECT count(*) FROM venda WHERE codvenda <> :v", {{"v", venda}}), 1);
    const int v = valor("SELECT codvenda FROM pedido WHERE codpedido = :p", {{"p", pedido}}).toInt();
    EXPECT_EQ(valor("SELECT status FROM nfce WHERE codvenda = :v", {{"v", v}}), "Transmitida");
    EXPECT_EQ(contar("SELECT count(*) FROM xmlvenda WHERE codvenda = :v", {{"v", v}}), 1);
    EXPECT_TRUE(emissor.fechou && emissor.erro.isEmpty()) << emissor.erro.toStdString();
    EXPECT_FALSE(outro.fechou);
    // The expected text is built from the sale's code, so the terminal that lost must have learned
    // which sale the other one made.
    EXPECT_EQ(outro.erro, domain::TextoEmissaoEmOutroTerminal(v));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(contar("SELECT count(*) FROM nfce_envio"), 0);

    // Later, the waiting terminal asking again gets the issued receipt: nothing is sent.
    EXPECT_TRUE(outro.ctrl->GerarVendaMesa(1, pedido, false, false, false, false, {}, {}, {}));
    // The terminal asked again is the one that got the error, on the same controller and
    // connection: a refused attempt must leave both usable.
    EXPECT_EQ(sefaz->pedidos("NFeAutorizacao4"), 1);
}
