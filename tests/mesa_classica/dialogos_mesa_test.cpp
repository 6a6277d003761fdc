// The classic table dialogs' rules on PostgreSQL: select by number, open,
// move a whole table, join and undo, pick by customer name.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/classica_dialogos_mesa.h"
#include "mesa/fixture.h"
#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

using namespace teste_mesa;

// Runs the dialog rules against the real controller and database, with the questions and messages
// answered and recorded by p instead of a screen.
class DialogosMesaTeste : public MesaTeste {
protected:
    // Table 5 is renamed 7 so that a rule mixing up the typed name and the table code gives a
    // wrong result. Both settings start off, meaning the attendant is asked for and the number of
    // people is not. Recarregar must come after the updates, or the dialogs would work with the
    // values loaded before.
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update mesa set nome = '7' where codmesa = 5"));
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentemesa = false"));
        conn().executar(QStringLiteral("update configuracao set informaqtdpessoasmesa = false"));
        cfg().Recarregar();
    }
    // The settings object is shared between tests, so it drops the connection before the base
    // class takes it down.
    void TearDown() override {
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Settings must be changed through here and not by conn() alone, because the reload is what
    // makes the dialogs see the new value.
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    QString status(int mesa) {
        return valor(QStringLiteral("select status from mesa where codmesa = :m"), {{QStringLiteral("m"), mesa}})
            .toString();
    }
    PerguntasClassicasFalsas p;
};

TEST_F(DialogosMesaTeste, SelecionarPorNumero) {
    abrir(5);
    struct Caso {
        QString texto;
        TSelecaoMesaClassica::TResultado resultado;
        int mesa;
        const char* mensagem;
    };
    // An empty text and "0" count as nothing typed, while "99" and "abc" were typed but match no
    // table. "007" is read as 7, the name of the table whose code is 5, and that table is open, so
    // it can be entered without a message.
    const Caso casos[] = {
        {QString(), TSelecaoMesaClassica::Recusada, 0, "Mesa / Comanda não informada!"},
        {QStringLiteral("0"), TSelecaoMesaClassica::Recusada, 0, "Mesa / Comanda não informada!"},
        {QStringLiteral("99"), TSelecaoMesaClassica::Recusada, 0, "Mesa / Comanda não localizada"},
        {QStringLiteral("abc"), TSelecaoMesaClassica::Recusada, 0, "Mesa / Comanda não localizada"},
        {QStringLiteral("007"), TSelecaoMesaClassica::PodeEntrar, 5, nullptr},
    };
    for (const auto& c : casos) {
        p.mensagens.clear();
        const auto s = SelecionarMesaClassica(*ctrl, p, c.texto);
        EXPECT_EQ(s.Resultado, c.resultado) << c.texto.toStdString();
        EXPECT_EQ(s.CodMesa, c.mesa) << c.texto.toStdString();
        // A null message in the table means that no message may appear, so the expected list is
        // then empty.
        EXPECT_EQ(p.mensagens, c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // A free table asks whether to open it.
    p.sim = {true, false};
    // The two calls use up the two prepared answers in order: yes asks the caller to open the
    // table, no cancels. Selecting does not open it by itself, which is why table 3 is still free
    // at the end.
    EXPECT_EQ(SelecionarMesaClassica(*ctrl, p, QStringLiteral("3")).Resultado, TSelecaoMesaClassica::SolicitaAbertura);
    EXPECT_EQ(SelecionarMesaClassica(*ctrl, p, QStringLiteral("3")).Resultado, TSelecaoMesaClassica::Cancelada);
    EXPECT_EQ(p.perguntas.first(), QStringLiteral("Essa Mesa / Comanda não está aberta, deseja abri-la?"));
    EXPECT_EQ(status(3), QStringLiteral("LIVRE"));
}

// Confirmar checks the name first, then the attendant, then the number of people. On a refusal it
// returns null and sets foco to the field to be corrected; on success it returns the opened table.
TEST_F(DialogosMesaTeste, AberturaConfereNomeAtendenteEPessoas) {
    TAberturaMesaClassica a(*ctrl, p);
    TAberturaMesaClassica::TFoco foco{};
    abrir(1);
    // The attendant is valid in the four cases, so the refusal must come from the name. Table 1
    // was opened above to give the last one.
    for (const auto& [nome, msg] : {std::pair{QString(), "Informe a Mesa que deseja abrir!"},
                                    std::pair{QStringLiteral("0"), "Informe a Mesa que deseja abrir!"},
                                    std::pair{QStringLiteral("99"), "Mesa Não Localizada"},
                                    std::pair{QStringLiteral("1"), "Mesa já Esta Aberta!"}}) {
        p.mensagens.clear();
        EXPECT_EQ(a.Confirmar(nome, 2, QStringLiteral("1"), 1, foco), nullptr);
        EXPECT_EQ(foco, TAberturaMesaClassica::Nome);
        EXPECT_EQ(p.mensagens, QStringList{QString::fromUtf8(msg)});
    }
    p.mensagens.clear();
    // Table 2 is free and the attendant is 0, so the check gets past the name and stops at the
    // second field.
    EXPECT_EQ(a.Confirmar(QStringLiteral("2"), 0, QStringLiteral("1"), 1, foco), nullptr);
    EXPECT_EQ(foco, TAberturaMesaClassica::Atendente);
    EXPECT_EQ(p.mensagens, QStringList{QStringLiteral("Informe um Atendente")});

    definir(QStringLiteral("update configuracao set informaqtdpessoasmesa = true"));
    // Empty, zero and non-numeric texts are refused alike once the setting asks for the number of
    // people. Earlier calls in this test ran with the setting off.
    for (const QString& pessoas : {QString(), QStringLiteral("0"), QStringLiteral("x")}) {
        EXPECT_EQ(a.Confirmar(QStringLiteral("2"), 2, pessoas, 1, foco), nullptr);
        EXPECT_EQ(foco, TAberturaMesaClassica::Pessoas);
    }
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Informe a quantidade de pessoas na mesa!"));
    EXPECT_EQ(status(2), QStringLiteral("LIVRE"));
    auto m = a.Confirmar(QStringLiteral("2"), 2, QStringLiteral("4"), 1, foco);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Codmesa, 2);
    // Read back through the table's current order: attendant 2 and 4 people, as typed in the
    // dialog and not the logged attendant 1.
    EXPECT_EQ(valor(QStringLiteral("select p.codvendedor || '/' || p.numpessoas from mesa m join pedido p on "
                                   "p.codpedido = m.codpedido where m.codmesa = 2"))
                  .toString(),
              QStringLiteral("2/4"));

    // Without the attendant question the logged attendant opens it.
    definir(QStringLiteral("update configuracao2 set naoinformaratendentemesa = true"));
    EXPECT_FALSE(a.InformarAtendente());
    // The chosen attendant is 0, which was refused before. With the setting on it is ignored, and
    // the fourth argument, the logged attendant 1, goes to the order.
    ASSERT_NE(a.Confirmar(QStringLiteral("3"), 0, QStringLiteral("1"), 1, foco), nullptr);
    EXPECT_EQ(valor(QStringLiteral("select p.codvendedor from mesa m join pedido p on p.codpedido = m.codpedido "
                                   "where m.codmesa = 3"))
                  .toInt(),
              1);
}

// The name is checked once when it is typed and again on confirming, since the table can be taken
// between the two.
TEST_F(DialogosMesaTeste, AberturaDeMesaAbertaPorOutroTerminalNoMeioTempo) {
    TAberturaMesaClassica a(*ctrl, p);
    EXPECT_EQ(a.ConferirNome(QStringLiteral("4")), 4);
    // Another terminal opens it while the dialog is up.
    bd::Conexao outra(banco().parametros());
    // A second controller on its own connection to the same database stands for the other
    // terminal. The dialog can see its work because the opening has been committed.
    TController_Mesa ctrl2(outra);
    ASSERT_EQ(ctrl2.AbrirMesa(4, 2, 1, {}, {}, {})->Acao, QStringLiteral("PodeEntrarMesa"));
    TAberturaMesaClassica::TFoco foco{};
    EXPECT_EQ(a.Confirmar(QStringLiteral("4"), 1, QStringLiteral("1"), 1, foco), nullptr);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa já Esta Aberta!"));
    // One order for table 4, the one from the other terminal: the late confirmation did not create
    // a second.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido where codmesa = 4")).toInt(), 1);
}

TEST_F(DialogosMesaTeste, TransferirMesaInteira) {
    const int pedido = abrir(1);
    // Product 1, two units at 5, so the order being moved is not empty.
    lancar(1, pedido, {{1, 2, 5}});
    abrir(2);
    // The origin is checked against a name that does not exist and the destination against an
    // empty one. Each failure has its own message, and the controller is not needed to tell them
    // apart.
    EXPECT_EQ(TransferirMesaClassica(*ctrl, p, QStringLiteral("99"), QStringLiteral("3")), nullptr);
    EXPECT_EQ(TransferirMesaClassica(*ctrl, p, QStringLiteral("1"), QString()), nullptr);
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Mesa / Comanda Origem não localizada"),
                                        QStringLiteral("Mesa / Comanda Destino não localizada")}));
    p.mensagens.clear();
    // The controller refuses an open destination; its text is shown and nothing moves.
    EXPECT_EQ(TransferirMesaClassica(*ctrl, p, QStringLiteral("1"), QStringLiteral("2")), nullptr);
    ASSERT_EQ(p.mensagens.size(), 1);
    EXPECT_EQ(status(1), QStringLiteral("ABERTA"));
    p.mensagens.clear();
    auto m = TransferirMesaClassica(*ctrl, p, QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Codmesa, 3);
    // A refusal and a success both show one message, so callers must tell them apart by the
    // returned pointer, which is null on refusal.
    EXPECT_EQ(p.mensagens.size(), 1) << "the controller's text is shown";
    EXPECT_EQ(status(1), QStringLiteral("LIVRE"));
    // The table changes but the order keeps its code, so the rows launched on it need no change of
    // owner.
    EXPECT_EQ(valor(QStringLiteral("select codpedido from mesa where codmesa = 3")).toInt(), pedido);
}

// Follows the dialog from start to end: choose the main table, collect the others, confirm, then
// list the joins and undo one. The main table comes first because the later checks compare against
// it.
TEST_F(DialogosMesaTeste, JuntarListaUmaVezConfirmaEDesfaz) {
    const int p1 = abrir(1), p2 = abrir(2);
    lancar(1, p1, {{1, 1, 5}});
    lancar(2, p2, {{4, 1, 10}});
    TJuntarMesaClassica j(*ctrl, p);
    // A missing table and a free one are both refused as the main table, with different messages.
    EXPECT_FALSE(j.DefinirPrincipal(QStringLiteral("99")));
    EXPECT_FALSE(j.DefinirPrincipal(QStringLiteral("3")));
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Mesa Inexistente!"), QStringLiteral("Mesa Não Está Aberta!")}));
    ASSERT_TRUE(j.DefinirPrincipal(QStringLiteral("1")));
    EXPECT_FALSE(j.TemJuncoes());
    EXPECT_FALSE(j.Confirmar()) << "an empty join is not sent";
    p.mensagens.clear();
    EXPECT_FALSE(j.Adicionar(QStringLiteral("1")));
    EXPECT_EQ(p.mensagens, QStringList{QStringLiteral("Mesa Já Informada na Principal!")});
    EXPECT_TRUE(j.Adicionar(QStringLiteral("2")));
    // "02" is the same table 2. Adding it again is accepted without creating a second line, so the
    // join does not send the table twice.
    EXPECT_TRUE(j.Adicionar(QStringLiteral("02")));
    const auto linhas = j.Linhas();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].Nome, QStringLiteral("2"));
    p.mensagens.clear();
    ASSERT_TRUE(j.Confirmar());
    EXPECT_EQ(p.mensagens.size(), 1);
    EXPECT_EQ(status(2), QStringLiteral("LIVRE"));

    // The list is read after confirming, and the join just made is in it without choosing the main
    // table again.
    const auto juncoes = j.Juncoes();
    ASSERT_EQ(juncoes.size(), 1);
    // The amount is what table 2 brought in, one unit at 10, and so what goes back to it if the
    // join is undone. The 5 already on table 1 is not part of it.
    EXPECT_EQ(juncoes[0].Texto, QStringLiteral("Mesa 2 - volta R$ 10,00"));
    EXPECT_TRUE(juncoes[0].Habilitada);
    // Desfez stays false until an undo has succeeded, so confirming a join does not set it.
    EXPECT_FALSE(j.Desfez());
    ASSERT_TRUE(j.Desfazer(juncoes[0].Id));
    EXPECT_TRUE(j.Desfez());
    EXPECT_EQ(status(2), QStringLiteral("ABERTA"));
}

TEST_F(DialogosMesaTeste, JuncaoComOrigemOcupadaNaoSeDesfaz) {
    const int p1 = abrir(1), p2 = abrir(2);
    lancar(1, p1, {{1, 1, 5}});
    lancar(2, p2, {{4, 1, 10}});
    TJuntarMesaClassica j(*ctrl, p);
    ASSERT_TRUE(j.DefinirPrincipal(QStringLiteral("1")));
    ASSERT_TRUE(j.Adicionar(QStringLiteral("2")));
    ASSERT_TRUE(j.Confirmar());
    // The join had freed table 2, so a new order can start there. Undoing would need that table
    // back, so the join is still listed, but as occupied and disabled.
    abrir(2);  // someone sits at the origin table again
    const auto juncoes = j.Juncoes();
    ASSERT_EQ(juncoes.size(), 1);
    EXPECT_EQ(juncoes[0].Texto, QStringLiteral("Mesa 2 - ocupada"));
    EXPECT_FALSE(juncoes[0].Habilitada);
}

TEST_F(DialogosMesaTeste, MesasPorNomeDoCliente) {
    EXPECT_TRUE(MesasAbertasComNome(conn()).isEmpty());
    abrir(1);
    abrir(2);
    abrir(3);
    // Table 3 is open with an empty name and must stay out of the list, which leaves two entries.
    conn().executar(QStringLiteral("update mesa set nomecliente = case codmesa when 1 then 'Zeca' when 2 then 'Ana' "
                                   "else '' end"));
    const auto l = MesasAbertasComNome(conn());
    ASSERT_EQ(l.size(), 2);
    // The order is by customer name and not by table: Ana at table 2 comes before Zeca at table 1.
    // The display text is the name followed by the table.
    EXPECT_EQ(l[0].CodMesa, 2);
    EXPECT_EQ(l[0].Exibicao, QStringLiteral("Ana - 2"));
    EXPECT_EQ(l[1].Exibicao, QStringLiteral("Zeca - 1"));
}

} // namespace
} // namespace mesalto::mesa::teste_classica
