// Cancelling and moving one item of a table from the classic dialogs: the
// item by its number, the reason with the authorising name, a free
// destination opened for the move and freed again when the move fails; and
// both dialogs offscreen.

#include "domain/controllers/configuracao_rest_v2.h"
#include "controles/grid/db_controles.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "mesa_classica_telas/dialogos_item_mesa.h"
#include "mesa_telas/dlg_transferir.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

using mesa::teste_classica::PerguntasClassicasFalsas;

// The fixture puts two sent lines on table 1 and one on table 2. Each launched triple begins with
// the product code, so {4, 1, 7} is product 4. seqs keeps the sequencia of table 1's lines in
// launch order, so seqs[0] is product 1 and seqs[1] is product 4.
class ItemMesaTeste : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The settings object is reached through a static function and is not part of the fixture,
        // so it needs this test's connection before Recarregar reads from it.
        cfg().UsarConexao(&conn());
        // With the reason optional, a refusal in a test can't come from an empty reason unless
        // that test turns the setting on. Any later change in the table also needs a Recarregar to
        // be seen.
        conn().executar(QStringLiteral("update configuracao set motivocancelamentoobrigatorio = false"));
        cfg().Recarregar();
        pedido = abrir(1);
        seqs = lancar(1, pedido, {{1, 2, 5}, {4, 1, 7}}, true);
        outro = abrir(2);
        lancar(2, outro, {{2, 1, 20}}, true);
    }
    void TearDown() override {
        // Detached before the base class tears down, so the shared settings object does not keep a
        // pointer to this test's connection.
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Loads the table and then its items in a second call. An empty order is put in when none came
    // with the table, so callers can follow m->Pedido->Produtos without a null check. They must
    // keep the returned table alive while they use an item found in its list.
    std::unique_ptr<domain::TMesa> mesaComItens(int codmesa) {
        auto m = ctrl->CarregarMesa(codmesa, {}, true);
        if (!m->Pedido)
            m->Pedido = std::make_unique<domain::TPedido>();
        m->Pedido->Produtos = ctrl->CarregarItensPedido(m->Codpedido, false, false);
        return m;
    }
    // lancar gives back sequencia, but the dialogs look an item up by codprodutopedido. This turns
    // the first into the second.
    int numero(int seq) {
        return valor(QStringLiteral("select codprodutopedido from produtopedido where sequencia = :s"),
                     {{QStringLiteral("s"), seq}})
            .toInt();
    }
    // Read from the database and not from a loaded TMesa, which keeps the state it had when it was
    // loaded.
    QString status(int mesa) {
        return valor(QStringLiteral("select status from mesa where codmesa = :m"), {{QStringLiteral("m"), mesa}})
            .toString();
    }
    // The callback receives the table and the order to undo. It captures the fixture, so the
    // object holding it must not outlive the test. Inside the lambda, p is the order number and
    // hides the fixture's p.
    mesa::TDesfazerAbertura desfazer() {
        return [this](int m, int p) { mesa_telas::DesfazerAberturaVaziaV2(conn(), m, p); };
    }
    // The fake dialogs: sim supplies the yes or no answers, while perguntas and mensagens record
    // what the user would have seen.
    PerguntasClassicasFalsas p;
    int pedido = 0, outro = 0;
    QList<int> seqs;
};

TEST_F(ItemMesaTeste, ItemPeloNumeroSoDaPropriaMesa) {
    const auto m = mesaComItens(1);
    const auto& itens = m->Pedido->Produtos;
    // Order 2 has a single line, so the query needs no ordering to give a definite number.
    const int doOutro = valor(QStringLiteral("select codprodutopedido from produtopedido where codpedido = :p"),
                              {{QStringLiteral("p"), outro}})
                            .toInt();
    ASSERT_NE(mesa::ItemPorNumero(itens, QString::number(numero(seqs[1]))), nullptr);
    EXPECT_EQ(mesa::ItemPorNumero(itens, QString::number(numero(seqs[1])))->Sequencia, seqs[1]);
    // Empty text, zero, letters and a number that no item has are all answered with null, so the
    // caller has one case to handle for everything that can be typed.
    for (const QString& t : {QString(), QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("999")})
        EXPECT_EQ(mesa::ItemPorNumero(itens, t), nullptr) << t.toStdString();
    // Another table's item number is not this table's item, unless the numbers coincide.
    if (doOutro != numero(seqs[0]) && doOutro != numero(seqs[1])) {
        EXPECT_EQ(mesa::ItemPorNumero(itens, QString::number(doOutro)), nullptr);
    }
}

TEST_F(ItemMesaTeste, MotivoComONomeDeQuemAutorizou) {
    // Both parts are trimmed before they are joined: " Carla " and " errado " become "(Carla)
    // errado". Without a name the parentheses are left out as well.
    EXPECT_EQ(mesa::MotivoComAutorizador(QStringLiteral(" Carla "), QStringLiteral(" errado ")),
              QStringLiteral("(Carla) errado"));
    EXPECT_EQ(mesa::MotivoComAutorizador(QString(), QStringLiteral(" errado ")), QStringLiteral("errado"));

    const auto m = mesaComItens(1);
    mesa::TApagaItemClassico a(*ctrl, p);
    // An output of Confirmar: on refusal it names the field the dialog should send the user back
    // to.
    mesa::TApagaItemClassico::TFoco foco{};
    // The reason is still optional here, so the missing item alone causes this refusal.
    EXPECT_FALSE(a.Confirmar(*m, nullptr, {}, {}, foco));
    EXPECT_EQ(foco, mesa::TApagaItemClassico::Numero);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Por favor, indique o produto que deseja cancelar"));

    conn().executar(QStringLiteral("update configuracao set motivocancelamentoobrigatorio = true"));
    cfg().Recarregar();
    const auto* item = mesa::ItemPorNumero(m->Pedido->Produtos, QString::number(numero(seqs[0])));
    // Three spaces count as no reason, and the authorising name does not make up for it: "(Carla)"
    // alone is not accepted.
    EXPECT_FALSE(a.Confirmar(*m, item, QStringLiteral("Carla"), QStringLiteral("   "), foco));
    EXPECT_EQ(foco, mesa::TApagaItemClassico::Motivo);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Motivo cancelamento é de preenchimento obrigatório!"));
    ASSERT_TRUE(a.Confirmar(*m, item, QStringLiteral("Carla"), QStringLiteral("cliente desistiu"), foco));
    // Both columns are joined into one value. In SQL a null on either side would make the whole
    // result null, so a missing reason fails the comparison too.
    EXPECT_EQ(valor(QStringLiteral("select situacao || '|' || motivocancelamento from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), seqs[0]}})
                  .toString(),
              QStringLiteral("Cancelado|(Carla) cliente desistiu"));
    // The order total drops to the remaining line, 1 x 7.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select valortotalproduto from pedido where codpedido = :p"),
                           {{QStringLiteral("p"), pedido}})
                         .toDouble(),
                     7);
}

TEST_F(ItemMesaTeste, MoverParaMesaLivreAbreEMove) {
    const auto m = mesaComItens(1);
    const auto* item = mesa::ItemPorNumero(m->Pedido->Produtos, QString::number(numero(seqs[1])));
    // One object serves all the calls below, and only the last one changes the database.
    mesa::TTransfProdutoClassico t(*ctrl, p, desfazer());
    bool semItem = false;
    // A null result alone does not say why nothing moved; semItem marks the case where the item
    // was missing.
    EXPECT_EQ(t.Gravar(*m, nullptr, 3, 1, semItem), nullptr);
    EXPECT_TRUE(semItem);
    // Table 0 means none was selected. It is refused with a message before any question about
    // opening.
    EXPECT_EQ(t.Gravar(*m, item, 0, 1, semItem), nullptr);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione uma mesa."));
    // Answered no: nothing opens.
    p.sim = {false};
    EXPECT_EQ(t.Gravar(*m, item, 3, 1, semItem), nullptr);
    EXPECT_EQ(p.perguntas.last(), QStringLiteral("A Mesa selecionada está livre. Deseja abri-la para continuar a "
                                                 "transferência do produto?"));
    EXPECT_EQ(status(3), QStringLiteral("LIVRE"));
    p.sim = {true};
    auto destino = t.Gravar(*m, item, 3, 2, semItem);
    ASSERT_NE(destino, nullptr);
    EXPECT_EQ(destino->Codmesa, 3);
    EXPECT_EQ(status(3), QStringLiteral("ABERTA"));
    // The join goes through the order table 3 now points to, so a line left in another order would
    // not count. The situacao filter keeps out cancelled lines.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido pp join mesa m on m.codpedido = pp.codpedido "
                                   "where m.codmesa = 3 and pp.codproduto = 4 and pp.situacao = 'Válido'"))
                  .toInt(),
              1);
}

TEST_F(ItemMesaTeste, MovimentoRecusadoDevolveADestinoLivre) {
    // Loaded before the cancellation below, and the order matters: the item in memory still looks
    // valid, so the refusal has to come from the controller.
    const auto m = mesaComItens(1);
    const auto* item = mesa::ItemPorNumero(m->Pedido->Produtos, QString::number(numero(seqs[1])));
    // The item was cancelled by another terminal meanwhile: the controller refuses the move.
    ASSERT_EQ(ctrl->CancelaItem(1, pedido, seqs[1], QStringLiteral("x"))->Acao,
              QString::fromUtf8(domain::TAcaoMesa::AcaoCancelamentoItemOk));
    mesa::TTransfProdutoClassico t(*ctrl, p, desfazer());
    bool semItem = false;
    p.sim = {true};
    EXPECT_EQ(t.Gravar(*m, item, 3, 1, semItem), nullptr);
    EXPECT_FALSE(p.mensagens.isEmpty());
    EXPECT_EQ(status(3), QStringLiteral("LIVRE")) << "a table opened only for the move does not stay open";
    // The status alone is not enough: a free table could still have an unclosed order behind it.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido where codmesa = 3 and fechado = false")).toInt(), 0);
}

TEST_F(ItemMesaTeste, AberturaRecusadaDeixaAsDuasMesasComoEstavam) {
    const auto m = mesaComItens(1);
    const auto* item = mesa::ItemPorNumero(m->Pedido->Produtos, QString::number(numero(seqs[1])));
    // The database refuses a new order for table 4: the opening fails.
    conn().executar(QStringLiteral("create function recusa_pedido() returns trigger language plpgsql as $$ begin "
                                   "if new.codmesa = 4 then raise exception 'sem pedidos na mesa 4'; end if; "
                                   "return new; end $$"));
    // Running before the insert, the exception stops the order from being created. The function
    // lets orders for other tables through.
    conn().executar(QStringLiteral("create trigger recusa_pedido before insert on pedido for each row execute "
                                   "function recusa_pedido()"));
    mesa::TTransfProdutoClassico t(*ctrl, p, desfazer());
    bool semItem = false;
    p.sim = {true};
    // A snapshot of every line in the database as sequence and state, in the form
    // "1Válido,2Válido". A line added, removed or cancelled by the failed attempt would change the
    // text.
    const QString antes = valor(QStringLiteral("select string_agg(sequencia || situacao, ',' order by sequencia) "
                                               "from produtopedido"))
                              .toString();
    EXPECT_EQ(t.Gravar(*m, item, 4, 1, semItem), nullptr);
    // One question to open the table, then one message carrying the database's own error text.
    EXPECT_EQ(p.perguntas.size(), 1);
    ASSERT_EQ(p.mensagens.size(), 1);
    EXPECT_TRUE(p.mensagens[0].contains(QStringLiteral("sem pedidos na mesa 4"))) << p.mensagens[0].toStdString();
    EXPECT_EQ(status(4), QStringLiteral("LIVRE"));
    EXPECT_EQ(valor(QStringLiteral("select string_agg(sequencia || situacao, ',' order by sequencia) "
                                   "from produtopedido"))
                  .toString(),
              antes);
}

TEST_F(ItemMesaTeste, DialogosNaTela) {
    auto m = mesaComItens(1);
    TFApagaItem a(*ctrl, p);
    // The dialog gets a plain pointer, so m stays the owner. These fields are filled before show()
    // because the checks right after it expect the product name already in place.
    a.Mesa = m.get();
    a.CodSelecionado = QString::number(numero(seqs[0]));
    a.FuncionarioCancelamento = QStringLiteral("Carla");
    a.show();
    QApplication::processEvents();
    EXPECT_EQ(a.edtNomeProduto()->text(), QStringLiteral("Coca"));
    EXPECT_TRUE(a.edtNumItem()->hasFocus());
    // The number comes in selected, so typing replaces it.
    EXPECT_EQ(a.edtNumItem()->selectedText(), a.CodSelecionado);
    // An unknown number clears the product name at once. Confirming then keeps the dialog open and
    // empties the number for another try.
    a.edtNumItem()->setText(QStringLiteral("999"));
    EXPECT_TRUE(a.edtNomeProduto()->text().isEmpty());
    a.BtnConfirmar()->click();
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(a.edtNumItem()->text().isEmpty());
    QTest::keyClicks(a.edtNumItem(), QString::number(numero(seqs[0])));
    a.MemoMotivoCancelamento()->setPlainText(QStringLiteral("pediu errado"));
    Retratar(&a, QStringLiteral("classica_apaga_item"));
    a.BtnConfirmar()->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select motivocancelamento from produtopedido where sequencia = :s"),
                    {{QStringLiteral("s"), seqs[0]}})
                  .toString(),
              QStringLiteral("(Carla) pediu errado"));

    // Reloaded because one item is now cancelled. The assignment destroys the table a.Mesa points
    // to, so the first dialog must not be used after it.
    m = mesaComItens(1);
    TFtransfproduto t(*ctrl, p, [] { return 1; }, desfazer());
    t.MesaOrigem = m.get();
    t.CodSelecionado = QString::number(numero(seqs[1]));
    t.show();
    QApplication::processEvents();
    EXPECT_EQ(t.Label1()->text(), QStringLiteral("Selecione a Mesa de destino"));
    EXPECT_EQ(t.edtNomeProduto()->text(), QStringLiteral("Suco"));
    ASSERT_EQ(t.dblMesa()->count(), 4) << "every other table";
    EXPECT_EQ(t.dblMesa()->itemText(0), QStringLiteral("2      - ABERTA"));
    EXPECT_EQ(t.dblMesa()->itemText(1), QStringLiteral("3      - LIVRE"));
    // No table is preselected, so confirming straight away gets the same refusal as table 0 in
    // Gravar.
    EXPECT_EQ(t.dblMesa()->currentIndex(), -1);
    t.BtnConfirmar()->click();
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione uma mesa."));
    // Chosen from the keyboard: the first table's key, not its row.
    QTest::keyClick(t.dblMesa(), Qt::Key_Down);
    EXPECT_EQ(t.dblMesa()->KeyValue().toInt(), 2);
    Retratar(&t, QStringLiteral("classica_transf_produto"));
    // Table 2 is already open, so there is no opening question to answer.
    t.BtnConfirmar()->click();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    ASSERT_NE(t.Mesa_Dest, nullptr);
    EXPECT_EQ(t.Mesa_Dest->Codmesa, 2);
    QTest::keyClick(&t, Qt::Key_Escape);
}

} // namespace
} // namespace mesalto::mesa_classica_telas
