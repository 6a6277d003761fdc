/*
 * Checks what table and delivery operations tell the dashboard, from the controller's hook to the
 * outbox. An operation calls the `Dashboard` hook with a word such as ABERTURA, the hook stages a
 * JSON snapshot in dashboard_retrato_pendente, and the sync's workers move it to
 * dashboard_movimento. The fixture wires the real hooks, notes the table words in `palavras` and
 * points the sender at a dead port, so the tests look at the database and not at a server. Since
 * the workers run on their own, a test calls `TDashboardSync::Finalizar` before it reads the
 * outbox.
 */
#include "mesa/fixture.h"
#include "entrega/controller_entrega.h"
#include "nuvem/dashboard_ganchos.h"
#include "nuvem/dashboard_programa.h"
#include "nuvem/dashboard_retratos.h"
#include "nuvem/dashboard_sync.h"
#include "plataforma/http/servidor_https_teste.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte_dashboard.h"

#include <QFile>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace mesalto;
using namespace mesalto::mesa;
using namespace mesalto::mesa::teste_mesa;
using namespace mesalto::nuvem;
using Json = nlohmann::ordered_json;

namespace {

// Database, program folder and a controller whose dashboard hook is the real one with a recorder
// around it. The sync's configuration and the program folder are global settings, so SetUp fills
// them and TearDown puts them back.
class DashboardGanchos : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        shell::definirPastaPrograma(pasta.caminho());
        conn().executar(QStringLiteral("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values "
                                       "(3550308, 1, 'SAO PAULO', 'SP')"));
        // The punctuation is deliberate input: snapshots must carry the digits only,
        // 12345678000199, also inside the integration key.
        conn().executar(QStringLiteral("insert into emitente (cnpjcpf, codcidade) values ('12.345.678/0001-99', 1)"));
        // the sender posts to a port of this machine where nothing listens
        ConfiguracaoDashboard cfg;
        cfg.endereco = QStringLiteral("https://127.0.0.1:%1/").arg(teste::portaLivreSemServidor());
        cfg.esperaMs = 50;
        TDashboardSync::DefinirConfiguracao(cfg);
        // The enqueue calls do their work only when a key is set, so the tests start with one; the
        // test without a key clears it itself.
        conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = 'CHAVE'"));
        // the program's wiring, with every word also written down here
        LigarDashboard(ctx, conn());
        // The capture copies the real hook before the assignment replaces it. Reading
        // ctx.Dashboard inside the body instead would make the lambda call itself without end.
        ctx.Dashboard = [this, hook = ctx.Dashboard](int m, int p, const QString& o) {
            palavras << QStringLiteral("%1/%2/%3").arg(m).arg(p).arg(o);
            hook(m, p, o);
        };
        // Built last, when ctx already carries the recording hook.
        ctrl = std::make_unique<TController_Mesa>(conn(), ctx);
    }
    void TearDown() override {
        // Runs while the database and the program folder are still in place, as storing staged
        // snapshots needs them. The default configuration comes back next, so that later tests do
        // not inherit the dead port.
        TDashboardSync::Finalizar();
        TDashboardSync::DefinirConfiguracao(configuracaoDashboardPadrao());
        shell::definirPastaPrograma({});
        MesaTeste::TearDown();
    }
    // Staged snapshots, oldest first: (order, operation).
    QStringList preparados() {
        QStringList r;
        const auto rs = conn().executar(
            QStringLiteral("select payload_json from dashboard_retrato_pendente order by id"));
        for (int i = 0; i < rs.linhas(); ++i) {
            // Order and word are read from the payload itself, so a snapshot staged with the wrong
            // content fails the test too.
            const Json j = Json::parse(rs.valor(i, 0).toString().toStdString());
            r << QStringLiteral("%1/%2").arg(j["movimento"]["cod_pedido"].get<int>())
                     .arg(QString::fromStdString(j["movimento"]["operacao"].get<std::string>()));
        }
        return r;
    }
    // The outbox's latest word of an order (after the workers stored everything).
    QString ultimaPalavra(int pedido) {
        // There is no "order by" here: the answer is the latest word only because the outbox keeps
        // a single row per order and overwrites it.
        return teste::valorTexto(conn(), QStringLiteral("select operacao from dashboard_movimento where cod_pedido = %1").arg(pedido));
    }
    teste::PastaTemporaria pasta;
    QStringList palavras;
};

} // namespace

TEST_F(DashboardGanchos, OperacoesDaMesaDaoAsPalavrasCertas) {
    TDashboardSync::Finalizar(); // keep what is staged in the table for reading
    const int p1 = abrir(1);
    const int p2 = abrir(2);
    const int p3 = abrir(3);
    lancar(2, p2, {{Suco, 1, 7}});
    lancar(3, p3, {{Coca, 1, 5}});
    // Lets the workers finish with the opening and item snapshots before the rest is deleted, so
    // that what is staged from here on comes from the join.
    TDashboardSync::Finalizar();
    conn().executar(QStringLiteral("delete from dashboard_retrato_pendente"));

    ListaMesas absorvidas;
    // Tables 2 and 3 are absorbed by table 1: their orders must be reported as cancelled and the
    // order of table 1 as updated.
    absorvidas.push_back(ctrl->CarregarMesa(2));
    absorvidas.push_back(ctrl->CarregarMesa(3));
    ASSERT_EQ(ctrl->JuntarMesas(*ctrl->CarregarMesa(1), absorvidas)->Acao, QStringLiteral("Mesa Juntar OK"));
    TDashboardSync::Finalizar();
    // A snapshot is either still staged or already in the outbox, depending on how far the workers
    // got. Both places go into one list, so each expected word counts 1 in either case.
    QStringList l = preparados();
    // the workers may already have stored some: read the outbox too
    const auto guardados = conn().executar(QStringLiteral("select cod_pedido, operacao from dashboard_movimento"));
    for (int i = 0; i < guardados.linhas(); ++i)
        l << QStringLiteral("%1/%2").arg(guardados.valor(i, 0).toInt()).arg(guardados.valor(i, 1).toString());
    EXPECT_EQ(l.count(QStringLiteral("%1/CANCELAMENTO").arg(p2)), 1) << l.join(' ').toStdString();
    EXPECT_EQ(l.count(QStringLiteral("%1/CANCELAMENTO").arg(p3)), 1) << l.join(' ').toStdString();
    EXPECT_EQ(l.count(QStringLiteral("%1/ATUALIZACAO").arg(p1)), 1) << l.join(' ').toStdString();
}

TEST_F(DashboardGanchos, RetratoEPreparadoNaTransacaoDaOperacaoEOEnvioAcordadoDepois) {
    TDashboardSync::Finalizar();
    // Where the snapshot is staged: inside the operation's transaction, so a
    // program killed right after the commit does not lose it.
    std::vector<int> preparadoEm, acordadoEm;
    // Wraps the hook a second time: the depth is noted before the call, then the fixture's
    // recorder and the real hook still run.
    ctx.Dashboard = [this, hook = ctx.Dashboard, &preparadoEm](int m, int p, const QString& o) {
        preparadoEm.push_back(conn().profundidadeTransacao());
        hook(m, p, o);
    };
    // Replaces the real wake-up instead of wrapping it, so the operations below only note the
    // depth and do not wake the sender.
    ctx.DashboardConfirmado = [this, &acordadoEm] { acordadoEm.push_back(conn().profundidadeTransacao()); };
    // The controller from SetUp was made before these two hooks were set, so a new one is built
    // from the changed context.
    ctrl = std::make_unique<TController_Mesa>(conn(), ctx);
    const int p = abrir(1);
    lancar(1, p, {{Suco, 1, 7}});
    // At least one word from opening the table and one from the items; without this check an empty
    // list would pass the loop.
    ASSERT_GE(preparadoEm.size(), 2u);
    for (int d : preparadoEm)
        EXPECT_GT(d, 0);
    ASSERT_FALSE(acordadoEm.empty());
    // Depth 0 means that the outermost transaction has ended. A wake-up at a greater depth would
    // come before the commit, when other connections cannot see the staged row yet.
    for (int d : acordadoEm)
        EXPECT_EQ(d, 0);

    // A delivery's close: its word is staged with the closing write.
    entrega::TContextoEntrega ce;
    LigarDashboard(ce, conn());
    std::vector<int> entregaEm;
    int acordadaEntrega = 0;
    ce.Dashboard = [this, hook = ce.Dashboard, &entregaEm](int e, const QString& o) {
        entregaEm.push_back(conn().profundidadeTransacao());
        hook(e, o);
    };
    // Makes sure that LigarDashboard filled the callback, since the next line overwrites it with a
    // counter.
    ASSERT_TRUE(ce.DashboardConfirmado);
    ce.DashboardConfirmado = [&acordadaEntrega] { ++acordadaEntrega; };
    const int cod = conn()
                        .executar(QStringLiteral("insert into entrega (tipo, status, datahorasolicitacao) values "
                                                 "('BALCAO', 'Aberta', now()) returning codentrega"))
                        .unicoValor()
                        .toInt();
    entrega::TController_Entrega(conn(), ce).Fechar(cod, 0);
    // Exactly one word and one wake-up for a close; a second staging inside the same operation
    // would show up here.
    ASSERT_EQ(entregaEm.size(), 1u);
    EXPECT_GT(entregaEm[0], 0);
    EXPECT_EQ(acordadaEntrega, 1);
    EXPECT_EQ(teste::valorTexto(conn(), QStringLiteral("select status from entrega where codentrega = %1").arg(cod)),
              QStringLiteral("Fechada"));
}

TEST_F(DashboardGanchos, RetratoDaMesaSomaAcrescimosEUsaOPrimeiroPagamento) {
    const int p = abrir(1);
    // The burger costs 20 and the bacons 3, 2 and 4. The updates below make the 3 and the 2
    // add-ons of the burger, cancel the 2 and give the 4 a parent that does not exist.
    const auto seq = lancar(1, p, {{Burger, 1, 20}, {Bacon, 1, 3}, {Bacon, 1, 2}, {Bacon, 1, 4}});
    // two add-ons of the burger (one cancelled), one whose parent is not in the order
    conn().executar(QStringLiteral("update produtopedido set sequenciaacrescimo = :pai where sequencia in (:a, :b)"),
                    {{QStringLiteral("pai"), seq[0]}, {QStringLiteral("a"), seq[1]}, {QStringLiteral("b"), seq[2]}});
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where sequencia = :b"),
                    {{QStringLiteral("b"), seq[2]}});
    conn().executar(QStringLiteral("update produtopedido set sequenciaacrescimo = 999999 where sequencia = :c"),
                    {{QStringLiteral("c"), seq[3]}});
    // The first payment has till 0 and no device, so the movement must take both from the next
    // one, till 7 and POS7, and not from the third. Its instalment text 'x3 vezes' must come out
    // as the number 3.
    conn().executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, codcaixa, imei, "
                                   "cancelado, pay_parcelas) values (:p, 1, 10, 0, '', false, 'x3 vezes'), "
                                   "(:p, 1, 5, 7, 'POS7', false, ''), (:p, 1, 5, 8, 'POS8', false, '')"),
                    {{QStringLiteral("p"), p}});
    // The word is given in lower case with spaces around it to show that the snapshot trims it and
    // turns it to upper case.
    auto r = MontarRetratoMesa(conn(), 1, p, QStringLiteral(" atualizacao "));
    const auto& m = *r->Movimento;
    EXPECT_EQ(m.Operacao, QStringLiteral("ATUALIZACAO"));
    EXPECT_EQ(m.Cnpj_emitente, QStringLiteral("12345678000199"));
    EXPECT_EQ(m.Cod_caixa.GetValueOrDefault(), 7);
    EXPECT_EQ(m.Imei, QStringLiteral("POS7"));
    // Tax number, device, origin and order make up the key, so a change in how the device is
    // chosen also changes the key.
    EXPECT_EQ(m.Chave_integracao, QStringLiteral("12345678000199:POS7:MESA:%1").arg(p));
    EXPECT_EQ(m.Status_movimento, QStringLiteral("ABERTA"));
    // One item is left, the burger, with 3 in add-ons: the cancelled 2 is not summed, and the
    // orphan 4 is neither summed nor listed as an item of its own.
    ASSERT_EQ(r->Itens.size(), 1u);
    EXPECT_DOUBLE_EQ(r->Itens[0]->Acrescimo.GetValueOrDefault(), 3.0);
    ASSERT_EQ(r->Pagamentos.size(), 3u);
    EXPECT_EQ(r->Pagamentos[0]->Numero_parcela.GetValueOrDefault(), 3);
    // This payment was stored without a device and receives the one chosen for the movement.
    EXPECT_EQ(r->Pagamentos[0]->Imei, QStringLiteral("POS7"));

    // no payment, no item device: the till's id
    conn().executar(QStringLiteral("delete from pagamentoparcial"));
    conn().executar(QStringLiteral("update produtopedido set imei = ''"));
    conn().executar(QStringLiteral("update configuracao2 set app_codcaixa = 3"));
    EXPECT_EQ(MontarRetratoMesa(conn(), 1, p, QStringLiteral("X"))->Movimento->Imei, QStringLiteral("CAIXA3"));
    // Till 0 counts as no till, so it gives the fixed text and not CAIXA0.
    EXPECT_EQ(ImeiDoCaixa(conn(), 0), QStringLiteral("SEM_IMEI"));
    // The builder itself throws on an unknown order; the enqueue calls are the ones that catch and
    // log, as the next test shows.
    EXPECT_THROW(MontarRetratoMesa(conn(), 1, 987654, QStringLiteral("X")), std::runtime_error);
}

TEST_F(DashboardGanchos, SemChaveNadaEMontadoEFalhaNaoChegaAOperacao) {
    TDashboardSync::Finalizar();
    conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = null"));
    // The database's command counter shows the cost of having no key: two enqueues may run one
    // command at most, so order 42, which was never created, is not looked up.
    const qint64 antes = conn().contadorComandos();
    EnfileirarMesaNoDashboard(conn(), 1, 42, QStringLiteral("ATUALIZACAO"));
    EnfileirarEntregaNoDashboard(conn(), 42, QStringLiteral("FINALIZACAO"));
    // one key read; the cached answer serves the second
    EXPECT_LE(conn().contadorComandos() - antes, 1);
    TDashboardSync::Finalizar(); // expires the cached answer

    conn().executar(QStringLiteral("update configuracao2 set apikeydashboard = 'CHAVE'"));
    // a missing order: logged, nothing raised, nothing staged, the caller's transaction intact
    {
        // Stands for an operation of the caller: a change of its own, then two enqueues that fail
        // inside the same transaction.
        bd::Transacao t(conn());
        conn().executar(QStringLiteral("update configuracao2 set identificacaoacrescimo = 'X'"));
        EnfileirarMesaNoDashboard(conn(), 1, 987654, QStringLiteral("ATUALIZACAO"));
        EnfileirarEntregaNoDashboard(conn(), 987654, QStringLiteral("FINALIZACAO"));
        t.confirmar();
    }
    // The value survives only if neither failure rolled back the caller's transaction or kept it
    // from committing.
    EXPECT_EQ(teste::valorTexto(conn(), QStringLiteral("select identificacaoacrescimo from configuracao2")), QStringLiteral("X"));
    EXPECT_EQ(teste::contar(conn(), QStringLiteral("select count(*) from dashboard_retrato_pendente")), 0);
    QFile log(shell::caminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The table's failure is recognised by the exception text, the delivery's by the call with its
    // order and word.
    EXPECT_TRUE(texto.contains(QStringLiteral("Retrato nao montado: Pedido da mesa nao localizado para dashboard")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EnfileirarEntrega 987654 FINALIZACAO")));
}

TEST_F(DashboardGanchos, RetratoDaEntregaPorTipoEStatus) {
    TDashboardSync::Finalizar();
    const int cliente =
        conn().executar(QStringLiteral("insert into cliente (razaosocialnome) values ('C') returning codcliente")).unicoValor().toInt();
    struct Caso {
        const char* tipo;
        const char* status;
        bool ficha;
        const char* origem;
        const char* palavra;
        bool cancelada;
    };
    // An empty type becomes BALCAO and "entrega " is trimmed and raised to ENTREGA. The `ficha`
    // flag wins over the type BALCAO, and that row comes out FECHADA although its status says
    // ABERTA. An empty status reads as ABERTA.
    const Caso casos[] = {{"", "Aberta", false, "BALCAO", "ABERTA", false},
                          {"ENTREGA", "Cancelado", false, "ENTREGA", "CANCELADA", true},
                          {"BALCAO", "ABERTA", true, "FICHA", "FECHADA", false},
                          {"entrega ", "", false, "ENTREGA", "ABERTA", false}};
    for (const auto& c : casos) {
        // Every row has a closing time, yet the first and last cases must still be ABERTA: the
        // time alone does not close a delivery. The empty imei with till 3 yields the CAIXA3
        // expected in the key.
        const int cod = conn()
                            .executar(QStringLiteral(
                                          "insert into entrega (codcliente, tipo, status, ficha, taxaentrega, "
                                          "acrescimoentrega, datahorafechamento, codpedidoapp, codcaixa, imei) values (:cl, :t, "
                                          ":s, :f, 6, 1.5, '2026-12-17 21:00', 77, 3, '') returning codentrega"),
                                      {{QStringLiteral("cl"), cliente},
                                       {QStringLiteral("t"), QString::fromUtf8(c.tipo)},
                                       {QStringLiteral("s"), QString::fromUtf8(c.status)},
                                       {QStringLiteral("f"), c.ficha}})
                            .unicoValor()
                            .toInt();
        auto r = MontarRetratoEntrega(conn(), cod, QStringLiteral("finalizacao"));
        const auto& m = *r->Movimento;
        EXPECT_EQ(m.Origem, QString::fromUtf8(c.origem)) << c.tipo << c.status;
        EXPECT_EQ(m.Status_movimento, QString::fromUtf8(c.palavra)) << c.tipo << c.status;
        // Only the cancelled case may carry a cancellation date; the others must leave it without
        // a value.
        EXPECT_EQ(m.Data_cancelamento.HasValue(), c.cancelada) << c.tipo << c.status;
        EXPECT_EQ(m.Chave_integracao, QStringLiteral("12345678000199:CAIXA3:%1:77:%2").arg(m.Origem).arg(cod));
        // the fee travels in both columns
        EXPECT_DOUBLE_EQ(m.Taxa_entrega.GetValueOrDefault(), 6.0);
        // The surcharge column holds the fee plus the delivery surcharge, 6 + 1.5 = 7.5, so adding
        // Taxa_entrega to it would count the fee twice.
        EXPECT_DOUBLE_EQ(m.Acrescimo.GetValueOrDefault(), 7.5);
        EXPECT_EQ(m.Operacao, QStringLiteral("FINALIZACAO"));
    }
}

TEST_F(DashboardGanchos, PorPedidoAchaAMesaDoPedido) {
    const int p = abrir(2);
    TDashboardSync::Finalizar();
    conn().executar(QStringLiteral("delete from dashboard_retrato_pendente"));
    // The first call knows only the order and must find table 2; the second knows only the table
    // and must find the order. Both describe the same movement, so the outbox ends with one row,
    // not two.
    EnfileirarMesaNoDashboardPorPedido(conn(), p, QStringLiteral("ATUALIZACAO"));
    EnfileirarMesaNoDashboardPorMesa(conn(), 2, QStringLiteral("ATUALIZACAO"));
    TDashboardSync::Finalizar();
    EXPECT_EQ(teste::contar(conn(), QStringLiteral("select count(*) from dashboard_movimento where cod_mesa = 2 and "
                                                   "cod_pedido = %1 and operacao = 'ATUALIZACAO'").arg(p)),
              1);
}

TEST_F(DashboardGanchos, CicloDaMesaChegaAoDashboardNoUltimoEstado) {
    const int p1 = abrir(1);
    const auto seq = lancar(1, p1, {{Suco, 1, 7}, {Coca, 1, 5}});
    // The reply is compared letter by letter, so the spelling here has to follow the controller's
    // text.
    ASSERT_EQ(ctrl->CancelaItem(1, p1, seq[0], QStringLiteral("desistiu"))->Acao, QStringLiteral("Canelamento Item OK"));
    ASSERT_EQ(ctrl->Fechar(1, p1)->Acao, QStringLiteral("Lancamento Finalizado"));
    const int p2 = abrir(2);
    lancar(2, p2, {{Suco, 1, 7}});
    ASSERT_TRUE(ctrl->CancelarMesa(2, QStringLiteral("cliente foi embora"), true));
    // One word per operation, in the order they ran: two items sent in one call give a single
    // ATUALIZACAO, and the second one for table 1 comes from cancelling the item.
    EXPECT_EQ(palavras, (QStringList{QStringLiteral("1/%1/ABERTURA").arg(p1), QStringLiteral("1/%1/ATUALIZACAO").arg(p1),
                                     QStringLiteral("1/%1/ATUALIZACAO").arg(p1), QStringLiteral("1/%1/FINALIZACAO").arg(p1),
                                     QStringLiteral("2/%1/ABERTURA").arg(p2), QStringLiteral("2/%1/ATUALIZACAO").arg(p2),
                                     QStringLiteral("2/%1/CANCELAMENTO").arg(p2)}));
    TDashboardSync::Finalizar(); // stores everything staged
    EXPECT_EQ(teste::contar(conn(), QStringLiteral("select count(*) from dashboard_retrato_pendente")), 0);
    // Four words were given for this order, but the outbox shows the last one.
    EXPECT_EQ(ultimaPalavra(p1), QStringLiteral("FINALIZACAO"));
    EXPECT_EQ(ultimaPalavra(p2), QStringLiteral("CANCELAMENTO"));
    // the stored snapshot of the first table holds the cancelled item as cancelled
    const Json j = Json::parse(
        teste::valorTexto(conn(), QStringLiteral("select payload_json from dashboard_movimento where cod_pedido = %1").arg(p1))
            .toStdString());
    EXPECT_TRUE(j["movimento"]["fechado"].get<bool>());
    // Of the two items only the juice was cancelled. It stays in the snapshot with its flag set
    // instead of disappearing from the list.
    int cancelados = 0;
    for (const auto& i : j["itens"])
        cancelados += i["cancelado"].get<bool>() ? 1 : 0;
    EXPECT_EQ(cancelados, 1);
}

TEST_F(DashboardGanchos, DesfazerJuncaoDevolveAberturaAMesaEAtualizaAPrincipal) {
    const int p1 = abrir(1);
    const int p2 = abrir(2);
    lancar(2, p2, {{Suco, 1, 7}});
    ListaMesas absorvidas;
    absorvidas.push_back(ctrl->CarregarMesa(2));
    ASSERT_EQ(ctrl->JuntarMesas(*ctrl->CarregarMesa(1), absorvidas)->Acao, QStringLiteral("Mesa Juntar OK"));
    // The undo takes the id of the join and not a table number, so the id is looked up through the
    // main table.
    QVector<TJuncaoResumo> juncoes;
    ctrl->ListarJuncoes(juncoes, 1);
    ASSERT_EQ(juncoes.size(), 1);
    // Forgets the words of the openings, items and join, so the comparison below sees those of the
    // undo alone.
    palavras.clear();
    ASSERT_EQ(ctrl->DesfazerJuncao(juncoes[0].Id)->Acao, QStringLiteral("Desfazer Juncao OK"));
    // The order counts: the table given back speaks first, then the main table that lost its
    // items.
    EXPECT_EQ(palavras, (QStringList{QStringLiteral("2/%1/ABERTURA").arg(p2), QStringLiteral("1/%1/ATUALIZACAO").arg(p1)}));
    TDashboardSync::Finalizar();
    // the given-back order is open again at the dashboard, not left cancelled by the join
    EXPECT_EQ(ultimaPalavra(p2), QStringLiteral("ABERTURA"));
    EXPECT_EQ(teste::valorTexto(conn(), QStringLiteral("select status_movimento from dashboard_movimento where cod_pedido = %1").arg(p2)),
              QStringLiteral("ABERTA"));
    EXPECT_EQ(ultimaPalavra(p1), QStringLiteral("ATUALIZACAO"));
}

TEST_F(DashboardGanchos, ContextoDoProgramaLeOCaixaDaEstacao) {
    QFile ini(pasta.arquivo(QStringLiteral("arquivo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[RESTAURANTE]\ncodcaixa=7\n");
    // Closing writes QFile's buffer to disk; before that the reader could find an empty file.
    ini.close();
    EXPECT_EQ(ContextoRetratoDoPrograma().CaixaEstacao, 7);
    // no connection data module in this test: nobody logged in
    EXPECT_EQ(ContextoRetratoDoPrograma().CodFuncionarioLogado, 0);

    // The delivery context starts empty, so a filled `Dashboard` can only come from
    // LigarDashboard.
    entrega::TContextoEntrega ce;
    LigarDashboard(ce, conn());
    ASSERT_TRUE(bool(ce.Dashboard));
    EXPECT_NO_THROW(ce.Dashboard(987654, QStringLiteral("FINALIZACAO"))); // missing order: logged, not raised
}
