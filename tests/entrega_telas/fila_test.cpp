// "Entrega e balcão" with a day of orders: counters, chips, row actions by
// status, search typed over the list, the keys and Esc twice.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/fila_entrega_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "retrato.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// The list shows the program clock's day: the clock is pinned and the
// orders are placed from it, whatever day the machine reads.
class FilaTela : public entrega::teste_v2::EntregaV2 {
protected:
    const QDateTime m_agora{QDate(2026, 12, 18), QTime(20, 30)};
    void SetUp() override {
        EntregaV2::SetUp();
        Relogio::fixar(m_agora);
        entrega_telas::teste::FonteDosRetratos();
    }
    void TearDown() override {
        // The opener is a global, and one test fills it with a lambda holding a local by
        // reference. It is emptied here so that no later test can call it after that local is
        // gone.
        entrega::AbridorLancamentoEntregaV2 = nullptr;
        Relogio::fixar(QDateTime());
        EntregaV2::TearDown();
    }
    // Inserts the order directly, past the order rules, so a test can have any status at once. The
    // age counts back from the pinned clock: 12 minutes gives 20:18. Returns the new order's code.
    int pedido(const char* tipo, const char* status, const char* nome, double total, int minutos) {
        return inteiro("insert into entrega (tipo, status, codcliente, nomecliente, datahorasolicitacao, taxatotalgeral, etapa) "
                       "values (:t, :s, :c, :n, :q, :v, 'PRONTO') returning codentrega",
                       {{"t", tipo}, {"s", status}, {"c", m_cliente}, {"n", nome}, {"v", total},
                        {"q", m_agora.addSecs(-60 * minutos)}});
    }
};

TEST_F(FilaTela, ContadoresChipsEAcoesPorStatus) {
    conn().executar("update funcionario set nome = nome"); // nothing: the courier comes below
    const int courier = inteiro("insert into funcionario (nome) values ('Marcos') returning codfuncionario");
    const int aberta = pedido("ENTREGA", "Aberta", "Ana Lúcia", 58.5, 12);
    conn().executar("update entrega set codfuncionarioentrega = :f, viagem = 2 where codentrega = :e", {{"f", courier}, {"e", aberta}});
    const int fechada = pedido("BALCAO", "Fechada", "Bruno Reis", 23, 40);
    const int comVenda = pedido("ENTREGA", "Fechada", "Carla Mota", 41.9, 65);
    const int v = inteiro("insert into venda (situacao, dfe_status, codcaixa, ecf) values ('', 'AUTORIZADA', 9, '01') returning codvenda");
    // The sale reaches its final state and is linked to the order before the form is built, so the
    // first load already sees it.
    conn().executar("update venda set dfe_status = 'Transmitida' where codvenda = :v", {{"v", v}});
    conn().executar("update entrega set codvenda = :v where codentrega = :e", {{"v", v}, {"e", comVenda}});
    pedido("BALCAO", "Cancelada", "Diego", 10, 90);
    TFListaEntregaBalcaoRestV2 f(*m_dm, "");
    f.show();
    QApplication::processEvents();
    // An empty type starts the list on button 0, which counts all four orders; the test below
    // passes "ENTREGA" and starts on button 2.
    EXPECT_TRUE(f.BotaoTipo(0)->Down());
    EXPECT_EQ(f.BotaoTipo(0)->Contador(), "4");
    EXPECT_EQ(f.BotaoTipo(1)->Contador(), "2");
    // Status button 2 counts the two closed orders, with and without a sale; button 3 counts the
    // cancelled one.
    EXPECT_EQ(f.BotaoStatus(2)->Contador(), "2");
    EXPECT_EQ(f.BotaoStatus(3)->Contador(), "1");
    EXPECT_EQ(f.TituloLista()->text(), "Pedidos   (4)");
    // The ages are 12, 40, 65 and 90 minutes, so rows 0 to 3 are the open order, the closed one,
    // the one with a sale and the cancelled one. The row numbers used below rest on this order.
    EXPECT_EQ(f.Regras().CodAtual(), aberta) << "newest first";
    EXPECT_EQ(f.Regras().QFila.FieldByName("entregador").AsString(), "Marcos - viagem 2");
    // 20:30 on the pinned clock less the order's 20:18; with the machine's clock this number would
    // change from run to run.
    EXPECT_EQ(f.Regras().QFila.FieldByName("minutos").AsInteger(), 12);
    // The row actions sit in the last column, which is found by position.
    auto* acoes = f.Grade()->Coluna(f.Grade()->ColumnCount() - 1);
    // Gives the names of the actions a row still shows, joined by commas in the order of the
    // action list. An action counts as visible until a rule hides it, so an empty string means
    // that every action of that row is hidden.
    const auto visiveis = [&](int linha) {
        QStringList l;
        for (int i = 0; i < acoes->Acoes().Count(); ++i) {
            const auto* r = acoes->Regras().PrimeiraQueCasa(&f.Regras().QFila, linha, "codentrega");
            bool oculta = false;
            for (int j = 0; j < acoes->Regras().Count(); ++j) {
                const auto& rr = acoes->Regras()[j];
                // A rule hides an action only when it applies to that action, is marked as not
                // visible and matches the row's record; one such rule is enough, whatever the
                // others say.
                if (rr.ValeParaAcao(acoes->Acoes()[i].Nome) && !rr.Visivel && rr.Casa(&f.Regras().QFila, linha, "codentrega"))
                    oculta = true;
            }
            (void)r;
            if (!oculta)
                l << acoes->Acoes()[i].Nome;
        }
        return l.join(",");
    };
    EXPECT_EQ(visiveis(0), "editar,fechar") << "open: change and close, no receipt";
    EXPECT_EQ(visiveis(1), "cupom") << "closed without sale: the receipt";
    EXPECT_EQ(visiveis(2), "") << "closed with a transmitted sale";
    // The cancelled order offers no action either, like the one with the transmitted sale.
    EXPECT_EQ(visiveis(3), "");
    entrega_telas::teste::Retratar(&f, "fila_entrega");
    (void)fechada;
    // The courier with his trip and the "Cancelada" chip widen their columns;
    // the customer column gives the room back, so nothing scrolls sideways.
    int soma = 0;
    // Adds up the visible columns only, since a hidden one may keep a width without taking room.
    // The sum is held against the viewport, which is the area left for the cells.
    for (int i = 0; i < f.Grade()->ColumnCount(); ++i)
        if (f.Grade()->Coluna(i)->Visible())
            soma += f.Grade()->Coluna(i)->Width();
    EXPECT_LE(soma, f.Grade()->viewport()->width());
    EXPECT_FALSE(f.Grade()->horizontalScrollBar()->isVisible());
    // Strictly wider than the text itself, so that the courier and trip are not cut at the cell's
    // edge.
    EXPECT_GT(f.Grade()->ColunaDoCampo("entregador")->Width(),
              f.Grade()->fontMetrics().horizontalAdvance("Marcos - viagem 2"));

    // Typing over the list goes to the search; Esc clears it, the second closes.
    f.Grade()->setFocus();
    // The first letter is sent to the grid and must come out in the search; the rest is typed in
    // the edit itself, making "bruno", which matches one order of the four.
    QTest::keyClick(f.Grade(), Qt::Key_B);
    EXPECT_EQ(f.Busca()->Text(), "b");
    QTest::keyClicks(f.Busca()->EditNativo(), "runo");
    EXPECT_EQ(f.TituloLista()->text(), "Pedidos   (1 de 4)");
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Escape);
    EXPECT_EQ(f.Busca()->Text(), "");
    EXPECT_EQ(f.TituloLista()->text(), "Pedidos   (4)");
    EXPECT_TRUE(f.isVisible());
    // The search is already empty here, so this Esc is the one that rejects the dialog.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(FilaTela, TeclasDeAcao) {
    // The only order is a cancelled one, so it is the current row for each key below and the
    // refusals can be told apart by their texts.
    pedido("ENTREGA", "Cancelada", "Ana Lúcia", 20, 5);
    TFListaEntregaBalcaoRestV2 f(*m_dm, "ENTREGA");
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.BotaoTipo(2)->Down());
    // The keys go to the search edit while the action falls on the list's current row: the
    // operator need not leave the search to use them.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_F8);
    EXPECT_EQ(f.UltimoAvisoDado(), "Pedido cancelado não tem guia para reimprimir.");
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_F11);
    EXPECT_EQ(f.UltimoAvisoDado(), "Este pedido já está cancelado.");
    // Return in the search only moves the focus to the list. It takes a second Return, on the
    // grid, to try to change the order, and that is refused with a dialog.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_TRUE(f.Grade()->hasFocus());
    QTest::keyClick(f.Grade(), Qt::Key_Return);
    // A log entry is the kind of dialog, its title and its text, split by bars; comparing the
    // start leaves the rest of the text free.
    EXPECT_TRUE(m_dialogos.log.last().startsWith("informar|Alterar pedido|Este pedido está cancelado"));
    int aberto = 0;
    // Records the code of the order it is asked to open and returns false. If F2 never got here,
    // aberto would stay 0 and the check below would fail.
    entrega::AbridorLancamentoEntregaV2 = [&](int e) {
        aberto = e;
        return false;
    };
    QTest::keyClick(f.Grade(), Qt::Key_F2);
    EXPECT_GT(aberto, 0);
    // F2 makes a counter order even with the list on deliveries. The count of all orders therefore
    // goes from 1 to 2, while the filtered list keeps its single row.
    EXPECT_EQ(valor("select tipo from entrega where codentrega = :e", {{"e", aberto}}).toString(), "BALCAO");
    EXPECT_EQ(f.BotaoTipo(0)->Contador(), "2") << "reloaded";
    EXPECT_EQ(f.Regras().QFila.RecordCount(), 1) << "still the deliveries only";
}

TEST_F(FilaTela, F6ChamaOSeletorDeEntregadorInstaladoERecarrega) {
    const int courier = inteiro("insert into funcionario (nome) values ('Rita') returning codfuncionario");
    const int e = pedido("ENTREGA", "Aberta", "Ana Lúcia", 20, 5);
    QList<int> pedidos;
    bool escolhe = false;
    // Plays the courier picker: it notes each order it is called for and, only when escolhe is
    // set, writes the courier and trip before returning true. The write must come first, as the
    // list reloads from the database after the call.
    m_dm->Portas.Telas.EntregadorV2 = [&](int cod) {
        pedidos << cod;
        if (escolhe)
            conn().executar("update entrega set codfuncionarioentrega = :f, viagem = 1 where codentrega = :e",
                            {{"f", courier}, {"e", cod}});
        return escolhe;
    };
    TFListaEntregaBalcaoRestV2 f(*m_dm, "ENTREGA");
    f.show();
    QApplication::processEvents();
    // The first F6 goes to the grid and the second to the search edit; both must reach the picker
    // with the same order. The first returns false, so the order stays without a courier.
    QTest::keyClick(f.Grade(), Qt::Key_F6);
    EXPECT_EQ(pedidos, QList<int>{e}) << "cancelled picker";
    EXPECT_EQ(f.Regras().QFila.FieldByName("entregador").AsString(), "");
    escolhe = true;
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_F6);
    EXPECT_EQ(pedidos, (QList<int>{e, e}));
    // Goes to the order by its code, so the check does not depend on which row the reload left
    // current.
    EXPECT_TRUE(f.Regras().QFila.Locate("codentrega", e));
    EXPECT_EQ(f.Regras().QFila.FieldByName("entregador").AsString(), "Rita - viagem 1") << "reloaded";
    // The lambda refers to locals of this test, so it is taken out before they go.
    m_dm->Portas.Telas.EntregadorV2 = nullptr;
}

} // namespace
