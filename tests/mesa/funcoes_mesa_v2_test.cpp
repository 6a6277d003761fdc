/*
 * Exercises the table operations that sit between the screen and the controller: opening, moving
 * to a destination, changing the attendant, cancelling, closing the bill, joining and launching.
 * Scripted dialogs supply the user's answers, and both they and the toast callback write to one
 * log, so a test can check what was asked and in which order. A second set of fakes answers
 * permission questions and records message boxes. Database queries then confirm what was really
 * stored. Settings are cached, so a test that changes them must reload them before acting.
 */
#include "dialogos_falsos.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "fixture.h"
#include "dialogos_mesa_falsos.h"
#include "mesa/funcoes_mesa_v2.h"

#include <stdexcept>

namespace mesalto::mesa::teste_mesa {
namespace {

class FuncoesMesaTeste : public MesaTeste {
protected:
    // The configuration object is shared by the whole process, so it is pointed at this test's
    // connection before being reloaded. The dialogs are built before the functions object that
    // takes them.
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
        dialogos = std::make_unique<DialogosMesaFalsos>(log, *ctrl);
        f = std::make_unique<TFuncoesMesaV2>(*ctrl, *dialogos);
        aviso = [this](const QString& t, TTomAvisoV2 tom) {
            // The tone is logged as its number: in these tests 0 goes with success, 1 with a
            // refused request and 2 with a table that was not found.
            log << QStringLiteral("toast|%1|%2").arg(t).arg(int(tom));
        };
        GanchoCodVendedorLogado = [this] { return logado; };
    }
    // The hook captures this fixture and the configuration holds its connection. Both outlive the
    // test, so they are cleared before the objects behind them go away. The functions object is
    // released before the base class drops the controller it refers to.
    void TearDown() override {
        GanchoCodVendedorLogado = nullptr;
        f.reset();
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Runs the SQL and reloads the settings; without the reload the code under test would still
    // see the old values.
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    // Hides the base class helper of the same name. By default it also launches one burger at 20,
    // so the table has something to charge; passing false leaves an open table with no
    // consumption.
    int abrir(int mesa, bool comItem = true) {
        auto a = ctrl->AbrirMesa(mesa, 1, 2, {}, {}, {});
        if (comItem) {
            ListaItens itens;
            itens.push_back(item(Burger, 1, 20));
            EXPECT_TRUE(ctrl->LancarItensMesa(mesa, a->Mesa->Codpedido, itens, false, false, 0, {}, false));
        }
        return a->Mesa->Codpedido;
    }
    QString status(int mesa) {
        return valor(QStringLiteral("select status from mesa where codmesa = :m"), {{QStringLiteral("m"), mesa}})
            .toString();
    }

    // Shared by the fake dialogs and the toast callback, so their entries keep the order in which
    // they happened.
    QStringList log;
    teste_v2::DialogosFalsos v2;
    std::unique_ptr<DialogosMesaFalsos> dialogos;
    std::unique_ptr<TFuncoesMesaV2> f;
    TAvisoV2 aviso;
    // The hook reads this at call time, so a test can change the logged-in attendant at any point;
    // 0 means nobody is logged in.
    int logado = 1;
};

TEST_F(FuncoesMesaTeste, CarregarParaAcaoRecusaSemMesaInexistenteELivre) {
    abrir(2);
    EXPECT_FALSE(f->CarregarMesaParaAcao(0, &aviso, QStringLiteral("cancelar a mesa")));
    EXPECT_FALSE(f->CarregarMesaParaAcao(999, &aviso, QStringLiteral("juntar")));
    EXPECT_FALSE(f->CarregarMesaParaAcao(3, &aviso, QStringLiteral("juntar")));
    // Four refusals but three toasts in the log below: without a callback the refusal still
    // answers null.
    EXPECT_FALSE(f->CarregarMesaParaAcao(3, nullptr, QStringLiteral("juntar"))); // no toast component: silent
    const auto aberta = f->CarregarMesaParaAcao(2, &aviso, QStringLiteral("juntar"));
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->Codmesa, 2);
    EXPECT_EQ(log, (QStringList{"toast|Selecione uma mesa no mapa antes de cancelar a mesa.|1",
                                "toast|Mesa não localizada.|2", "toast|Mesa 3 está livre.|1"}));
    // an operation on a free table changes nothing
    EXPECT_FALSE(f->LiberarLancamentoMesaV2(3, &aviso));
    EXPECT_FALSE(f->CancelarMesaV2(3, &aviso));
    EXPECT_EQ(status(3), QStringLiteral("LIVRE"));
}

// Direct opening needs the switch on, a logged-in attendant and no setting that asks for people,
// name or phone. The first row meets all of this and each later row breaks exactly one condition.
TEST_F(FuncoesMesaTeste, RegraDeAberturaDireta) {
    const struct {
        bool logadoLiga;
        int logado;
        bool pessoas, nome, telefone, direta;
    } casos[] = {
        {true, 1, false, false, false, true},  {false, 1, false, false, false, false},
        {true, 0, false, false, false, false}, {true, 1, true, false, false, false},
        {true, 1, false, true, false, false},  {true, 1, false, false, true, false},
    };
    for (const auto& c : casos) {
        conn().executar(QStringLiteral("update configuracao2 set abrirmesacomusuariologado = :a, "
                                       "app_restaurante_nomeaberturamesa = :n, "
                                       "app_informartelefoneclienteaberturamesa = :t"),
                        {{QStringLiteral("a"), c.logadoLiga}, {QStringLiteral("n"), c.nome}, {QStringLiteral("t"), c.telefone}});
        // This reload also picks up the configuracao2 update just above, so it has to come second.
        definir(QStringLiteral("update configuracao set informaqtdpessoasmesa = %1").arg(c.pessoas ? "true" : "false"));
        logado = c.logado;
        EXPECT_EQ(f->RegraAberturaDireta(), c.direta) << c.logadoLiga << c.logado << c.pessoas << c.nome << c.telefone;
    }
}

TEST_F(FuncoesMesaTeste, AbrirDiretoOuPeloDialogo) {
    definir(QStringLiteral("update configuracao2 set abrirmesacomusuariologado = true"));
    int aberta = 0;
    // With the direct rule on, free table 3 opens without a dialog: the log holds the toast alone.
    EXPECT_TRUE(f->AbrirMesaV2(3, &aviso, aberta));
    EXPECT_EQ(aberta, 3);
    EXPECT_EQ(status(3), QStringLiteral("ABERTA"));
    EXPECT_TRUE(v2.visivel); // the caller hides it after reloading
    EXPECT_EQ(log, QStringList{"toast|Mesa 3 aberta.|0"});

    // an open table goes to the dialog with no name, table not fixed
    log.clear();
    // The scripted answer is a different table from the one requested, which shows that the result
    // comes from the dialog and not from the argument.
    dialogos->abrirCod = 4;
    EXPECT_TRUE(f->AbrirMesaV2(3, &aviso, aberta));
    EXPECT_EQ(aberta, 4);
    EXPECT_EQ(log, (QStringList{"abrir||0", "toast|Mesa 4 aberta.|0"}));

    // direct rule off: the dialog with the free table's name; cancelled opens nothing
    log.clear();
    definir(QStringLiteral("update configuracao2 set abrirmesacomusuariologado = false"));
    // An answer of 0 stands for a cancelled dialog. The output still holds 4 from the previous
    // step, so finding 0 afterwards proves it is reset.
    dialogos->abrirCod = 0;
    EXPECT_FALSE(f->AbrirMesaV2(5, &aviso, aberta));
    EXPECT_EQ(aberta, 0);
    EXPECT_EQ(log, QStringList{"abrir|5|0"});
    EXPECT_EQ(status(5), QStringLiteral("LIVRE"));
}

TEST_F(FuncoesMesaTeste, DestinoAbertoUsadoComoEstaLivreAbertoAgora) {
    abrir(2);
    std::unique_ptr<domain::TMesa> destino;
    // Starts as true so that the first call has to set it to false itself: table 2 was already
    // open.
    bool agora = true;
    EXPECT_TRUE(f->AbrirMesaDestino(2, &aviso, destino, agora));
    EXPECT_FALSE(agora);
    EXPECT_EQ(destino->Codmesa, 2);
    EXPECT_FALSE(f->AbrirMesaDestino(0, &aviso, destino, agora));
    // The pointer still held table 2 from the call before; a refusal must empty it, so that nobody
    // acts on the earlier destination.
    EXPECT_FALSE(destino);
    dialogos->abrirCod = 3;
    EXPECT_TRUE(f->AbrirMesaDestino(3, &aviso, destino, agora));
    EXPECT_TRUE(agora);
    // Table 2 leaves no entry, as an open destination is used without asking. Opening table 3 adds
    // no success toast either.
    EXPECT_EQ(log, (QStringList{"toast|Selecione a mesa de destino.|1", "abrir|3|1"})); // name fixed
    EXPECT_FALSE(v2.visivel);
}

// Tables here are opened by attendant 1, so choosing 1 again answers false and shows no toast.
// Choosing 2 updates the order and names the new attendant.
TEST_F(FuncoesMesaTeste, MesmoAtendenteNaoMudaNada) {
    const int pedido = abrir(2);
    dialogos->atendente = 1;
    EXPECT_FALSE(f->AlterarAtendenteMesaV2(2, &aviso));
    EXPECT_EQ(log, QStringList{"atendente|Alterar atendente|2|1"});
    dialogos->atendente = 2;
    EXPECT_TRUE(f->AlterarAtendenteMesaV2(2, &aviso));
    EXPECT_EQ(log.last(), QStringLiteral("toast|Atendente da mesa 2 agora é BETO.|0"));
    EXPECT_EQ(valor(QStringLiteral("select codvendedor from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              2);
}

// With the password setting on, the supervisor's name is put in parentheses before the trimmed
// reason. An empty reason stores "(CHEFE)" alone, with no trailing blank.
TEST_F(FuncoesMesaTeste, CancelamentoSupervisionadoGuardaNomeEMotivo) {
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"  cliente desistiu ", "(CHEFE) cliente desistiu"}, {"", "(CHEFE)"}};
    definir(QStringLiteral("update configuracao set restcancelarmesacomsenha = true"));
    int mesa = 1;
    for (const auto& c : casos) {
        const int pedido = abrir(mesa);
        // One granted permission is queued for each round, ahead of the cancellation that asks for
        // it.
        v2.respostas = {true};
        dialogos->motivoDigitado = QString::fromUtf8(c.digitado);
        EXPECT_TRUE(f->CancelarMesaV2(mesa, &aviso));
        EXPECT_EQ(valor(QStringLiteral("select motivocancelamentopedido from pedido where codpedido = :p"),
                        {{QStringLiteral("p"), pedido}})
                      .toString(),
                  QString::fromUtf8(c.gravado));
        EXPECT_EQ(status(mesa), QStringLiteral("LIVRE"));
        // Each round uses its own table, leaving table 3 free for the refusal below.
        ++mesa;
    }
    // The amount in the question includes the commission: 20,00 plus 10 % is 22,00.
    EXPECT_TRUE(log.contains(QStringLiteral("motivo|Cancelar mesa|O consumo de **R$ 22,00** será cancelado.|1|0|"
                                            "Cancelar a mesa 1|1|1")))
        << log.join('\n').toStdString();
    // the supervisor refuses: nothing asked, nothing cancelled
    abrir(3);
    v2.respostas = {false};
    // Drops the entries of the two earlier rounds, so an empty log proves that the refusal came
    // before the reason dialog.
    log.clear();
    EXPECT_FALSE(f->CancelarMesaV2(3, &aviso));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(status(3), QStringLiteral("ABERTA"));
}

// A table of 50,00 with 30,00 in cash received: cancelling it would leave the
// payment valid on a cancelled order and take it out of the till's count, with
// nobody told to give the money back. Refused, before any question, until the
// payment is deleted.
TEST_F(FuncoesMesaTeste, MesaComPagamentoNaoCancela) {
    const int pedido = abrir(2);
    conn().executar(QStringLiteral("update pedido set valortotalnf = 50 where codpedido = :p"), {{"p", pedido}});
    const int pagamento = valor(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, "
                                               "troco, cancelado) values (:p, 1, 30, 0, false) "
                                               "returning codpagamentoparcial"),
                                {{"p", pedido}})
                              .toInt();
    const QString texto = QStringLiteral("Já foram informados pagamentos. Para cancelar a mesa, exclua os pagamentos.");
    // Both permissions would be granted, so the refusal can only come from the payment.
    v2.respostas = {true, true};
    EXPECT_FALSE(f->CancelarMesaV2(2, &aviso));
    ASSERT_FALSE(v2.log.isEmpty());
    EXPECT_TRUE(v2.log.last().startsWith(QStringLiteral("informar|Cancelar mesa|A mesa 2 não foi cancelada.|") + texto))
        << v2.log.last().toStdString();
    EXPECT_FALSE(log.join('|').contains(QStringLiteral("motivo|"))) << "no reason asked: " << log.join('|').toStdString();
    EXPECT_EQ(status(2), QStringLiteral("ABERTA"));
    // the rule holds under the locks too, whoever calls
    try {
        // With the last argument true a refusal is thrown, carrying the same text the dialog
        // showed. With false, as further down, the same refusal is just a false result.
        ctrl->CancelarMesa(2, QStringLiteral("desistiu"), true);
        // Reached only if the call did not throw.
        ADD_FAILURE() << "cancelled with a payment";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), texto);
    }
    EXPECT_FALSE(ctrl->CancelarMesa(2, QStringLiteral("desistiu"), false));
    EXPECT_FALSE(valor(QStringLiteral("select coalesce(cancelado, false) from pedido where codpedido = :p"), {{"p", pedido}})
                     .toBool());
    // The refused attempts must leave both the order and its payment uncancelled.
    EXPECT_FALSE(valor(QStringLiteral("select cancelado from pagamentoparcial where codpagamentoparcial = :c"),
                       {{"c", pagamento}})
                     .toBool());
    // the payment deleted (money handed back), the table cancels
    conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true where codpagamentoparcial = :c"),
                    {{"c", pagamento}});
    EXPECT_TRUE(ctrl->CancelarMesa(2, QStringLiteral("desistiu"), true));
    EXPECT_EQ(status(2), QStringLiteral("LIVRE"));
}

// Closing a bill with nothing to charge turns into an offer to cancel. The answer is false even
// though the table ends up free, because no bill was closed; a caller cannot read false as
// "nothing changed".
TEST_F(FuncoesMesaTeste, ContaSemConsumoOfereceCancelarERetornaFalso) {
    abrir(2, false);
    v2.respostas = {true}; // administrator grants
    EXPECT_FALSE(f->FecharContaMesaV2(2, &aviso));
    EXPECT_EQ(status(2), QStringLiteral("LIVRE"));
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("motivo|Mesa sem consumo|Não há item para cobrar. Deseja cancelar "
                                                      "esta mesa?|0|0|Cancelar a mesa 2|1|2")))
        << log.first().toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("toast|Mesa 2 cancelada.|0"));
}

// The two hooks are set while the payment screen runs, shown by ganchos=1, and must be empty
// afterwards. A hook left behind could act on a table whose payment is already over.
TEST_F(FuncoesMesaTeste, GanchosDoPagamentoLimposSempre) {
    const int pedido = abrir(2);
    EXPECT_TRUE(f->FecharContaMesaV2(2, &aviso));
    EXPECT_EQ(log.last(), QStringLiteral("pagamento|%1|ganchos=1").arg(pedido));
    EXPECT_FALSE(CancelarMesaNoPagamento);
    EXPECT_FALSE(LancarItensNoPagamento);

    // The payment screen now fails. The hooks must still be cleared, the error shown in a message
    // box with its own text, and the reload run exactly once.
    dialogos->pagamentoFalha = true;
    int recargas = 0;
    v2.log.clear();
    EXPECT_FALSE(f->FecharContaERecarregar(2, &aviso, [&] { ++recargas; }));
    EXPECT_FALSE(CancelarMesaNoPagamento);
    EXPECT_FALSE(LancarItensNoPagamento);
    EXPECT_EQ(recargas, 1);
    EXPECT_TRUE(v2.log.contains(
        QStringLiteral("informar|Conta da mesa|Ocorreu um erro na conta da mesa 2.|tela de pagamento caiu|Entendi|aguarde=0")))
        << v2.log.join('\n').toStdString();
}

// The setting decides whether joining ends with the join or goes on to payment. The main table
// comes back through the output argument and need not be the one passed in: here 2 is passed and 1
// is answered.
TEST_F(FuncoesMesaTeste, JuntarVaiDiretoAoPagamentoQuandoConfigurado) {
    abrir(1);
    abrir(2);
    int principal = 0;
    EXPECT_TRUE(f->JuntarMesasV2(2, &aviso, principal, {}));
    EXPECT_EQ(log, (QStringList{"juntar|2", "toast|Mesas juntadas.|0"}));
    log.clear();
    definir(QStringLiteral("update configuracao2 set rest_juntar_mesa_abrir_pagamento = true"));
    EXPECT_TRUE(f->JuntarMesasV2(2, &aviso, principal, {}));
    EXPECT_EQ(principal, 1);
    // Entry 0 is the join dialog, so the payment must come right after it. value(1) answers an
    // empty string when the log is too short, so the check fails without an out-of-range access.
    EXPECT_TRUE(log.value(1).startsWith(QStringLiteral("pagamento|"))) << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), QStringLiteral("toast|Mesa fechada.|0"));
}

TEST_F(FuncoesMesaTeste, LiberarLancamentoLimpaPedidoDeConta) {
    abrir(2);
    // The request for the bill is set straight in the database, so the test covers the clearing
    // alone.
    conn().executar(QStringLiteral("update mesa set fecharmesa = true where codmesa = 2"));
    EXPECT_TRUE(f->LiberarLancamentoMesaV2(2, &aviso));
    EXPECT_FALSE(valor(QStringLiteral("select fecharmesa from mesa where codmesa = 2")).toBool());
    EXPECT_EQ(log.last(), QStringLiteral("toast|Mesa 2 liberada para lançamento.|0"));
}

TEST_F(FuncoesMesaTeste, PerguntasDoLancamentoConformeConfiguracao) {
    abrir(2);
    int cod = -1;
    // asked by default: the chooser with the table's attendant
    EXPECT_TRUE(f->EscolherAtendenteLancamento(2, cod));
    EXPECT_EQ(cod, 2);
    EXPECT_EQ(log.last(), QStringLiteral("atendente|Atendente do lançamento|2|1"));
    // Zero stands for a closed chooser and answers false. That differs from the case below, where
    // the setting skips the question and the answer is true with attendant 0, so callers must test
    // the result and not the code.
    dialogos->atendente = 0;
    EXPECT_FALSE(f->EscolherAtendenteLancamento(2, cod)); // cancelled
    EXPECT_FALSE(f->EscolherAtendenteLancamento(999, cod));
    definir(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true"));
    log.clear();
    EXPECT_TRUE(f->EscolherAtendenteLancamento(2, cod));
    EXPECT_EQ(cod, 0);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(f->PerguntarAtendenteLegado(1, false), 4);

    // Starts with leftover text to prove that a skipped question empties the client name and does
    // not keep the previous one.
    QString cliente = QStringLiteral("x");
    EXPECT_TRUE(f->EscolherClienteItem(2, QStringLiteral("2 × Coca"), 10, cliente)); // switch off: not asked
    EXPECT_TRUE(cliente.isEmpty());
    definir(QStringLiteral("update configuracao2 set utilizartotalporcliente = true"));
    // The switch is on here, so the false result comes from table 3 having no order to attach a
    // client to.
    EXPECT_FALSE(f->EscolherClienteItem(3, QStringLiteral("Coca"), 5, cliente)); // free table: no order
    EXPECT_TRUE(f->EscolherClienteItem(2, QStringLiteral("2 × Coca"), 10, cliente));
    EXPECT_EQ(cliente, QStringLiteral("RITA"));
    EXPECT_EQ(log.last(), QStringLiteral("clienteitem|2|1|2 × Coca|10|0"));
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
