/*
 * Tests two dialogs: one moves a table's whole order to a free table, the other moves a single
 * item to any other table. The first takes a typed name, shows on a seal whether that table can
 * receive, and still leaves the decision to the confirmation. The second picks from a grid with
 * filters and a search, and opens a free destination before it moves the item, so a move that then
 * fails has to undo the opening. Most checks read the database after the dialog, to show that a
 * refusal left tables and orders as they were.
 */
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "domain/entidades/mesa.h"
#include "mesa/contexto_programa.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/dlg_transferir.h"
#include "mesa_telas/toque_campo.h"
#include "retrato.h"
#include "shell/dialogos.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"
#include "suporte/log_desempenho_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

// The cases follow the order of the checks: origin, destination, same table, then the lookup. The
// first failure decides the result and its message.
TEST(DlgTransferirMesa, ValidacaoDosNomes) {
    using R = TRegrasTransferirMesaV2::TRecusa;
    int perguntas = 0;
    // Stands in for the database lookup, where 0 means no such table. It matches "B2" exactly, so
    // the case with a leading blank passes only if the name is trimmed before the lookup.
    const auto codigo = [&perguntas](const QString& n) {
        ++perguntas;
        return n == QLatin1String("B2") ? 12 : 0;
    };
    struct Caso {
        const char *origem, *destino;
        R recusa;
        const char* aviso;
    } casos[] = {
        {" ", "B2", R::SemOrigem, "Nenhuma mesa de origem informada."},
        {"A1", "  ", R::SemDestino, "Informe a mesa de destino."},
        {"a1", " A1 ", R::MesmaMesa, "Origem e destino são a mesma mesa."},
        {"A1", "Z9", R::NaoLocalizada, "Mesa \"Z9\" não localizada."},
        {"A1", " B2", R::Nenhuma, ""},
    };
    // "a1" against " A1 " counts as the same table, so the comparison ignores case and outer
    // blanks. Of the five cases, only "Z9" and " B2" get as far as the lookup.
    for (const Caso& c : casos) {
        QString aviso;
        EXPECT_EQ(TRegrasTransferirMesaV2::Validar(QString::fromUtf8(c.origem), QString::fromUtf8(c.destino), codigo,
                                                   aviso),
                  c.recusa)
            << c.destino;
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    }
    EXPECT_EQ(perguntas, 2);  // the database is asked only once the names pass
}

// Uses the dining-room fixture, where table 3 holds order 30 and table 1 is free; the tests below
// rely on those numbers.
class DlgTransferirTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
    }
    // Returns the first column of the first row. No row and a null column both come back as a null
    // value, so isNull alone does not prove that the row exists.
    QVariant valor(const QString& sql) {
        const auto r = conn().executar(sql);
        return r.linhas() ? r.valor(0, 0) : QVariant();
    }
};

TEST_F(DlgTransferirTela, TransferirMesaMostraOSeloEMudaAConta) {
    TFTransferirMesaRestV2 f(conn(), false);
    f.Preparar(QStringLiteral("3"));
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.CartaoOrigem()->Nome()->text(), QStringLiteral("3"));
    EXPECT_EQ(f.CartaoOrigem()->Valor()->text(), QStringLiteral("R$ 50,00"));
    EXPECT_TRUE(f.Destino()->Campo()->hasFocus());
    EXPECT_FALSE(f.Teclado()->isVisible());
    // Typed key by key to show that the seal follows the field without leaving it; setText further
    // down must have the same effect.
    QTest::keyClicks(f.Destino()->Campo(), QStringLiteral("4"));
    EXPECT_EQ(f.Destino()->TextoSelo(), QStringLiteral("OCUPADA · SÓ LIVRE RECEBE"));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Transferir"));
    f.Destino()->setText(QStringLiteral("99"));
    EXPECT_EQ(f.Destino()->TextoSelo(), QStringLiteral("✕ NÃO ENCONTRADA"));
    f.Destino()->setText(QStringLiteral("1"));
    EXPECT_EQ(f.Destino()->TextoSelo(), QStringLiteral("LIVRE · PODE RECEBER"));
    // The button names the table only when it can receive; for an occupied one it keeps the plain
    // text.
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Transferir para a mesa 1"));
    teste::Retratar(&f, QStringLiteral("transferir_mesa"));

    // An open destination: the controller refuses, nothing moves.
    f.Destino()->setText(QStringLiteral("4"));
    // The button's text is only a hint: confirming still runs every check. A refusal leaves the
    // dialog usable, so the same one is tried with three bad destinations before the good one.
    f.Confirmar();
    EXPECT_FALSE(f.Transferiu());
    EXPECT_EQ(valor(QStringLiteral("select codpedido from mesa where codmesa = 3")).toInt(), 30);

    f.Destino()->setText(QStringLiteral("3"));
    f.Confirmar();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Origem e destino são a mesma mesa."));

    // A destination no table has: refused on the dialog, nothing raised.
    f.Destino()->setText(QStringLiteral("99"));
    EXPECT_NO_THROW(f.Confirmar());
    EXPECT_FALSE(f.Transferiu());
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Mesa \"99\" não localizada."));
    EXPECT_EQ(valor(QStringLiteral("select codpedido from mesa where codmesa = 3")).toInt(), 30);

    f.Destino()->setText(QStringLiteral("1"));
    f.Confirmar();
    // The order keeps its number: 30 now hangs on table 1, and table 3 is free again.
    EXPECT_TRUE(f.Transferiu());
    EXPECT_EQ(f.CodDestino(), 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select codpedido from mesa where codmesa = 1")).toInt(), 30);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 3")).toString(), QStringLiteral("LIVRE"));
}

TEST_F(DlgTransferirTela, TransferirItemEscolheNaGradeEAbreAMesaLivre) {
    auto ctl = mesa::CriarControllerMesa(conn());
    // The dialog receives a bare pointer to this table, so it is declared first and thus destroyed
    // after the dialog.
    auto origem = ctl->CarregarMesa(3, {}, true, true);
    TFTransferirProdutoRestV2 f(conn(), false);
    f.Preparar(origem.get(), 1);
    f.show();
    QApplication::processEvents();
    // Item 1 of the order was found, which the later checks need; an unknown number leaves a
    // dialog that cannot transfer.
    ASSERT_NE(f.Item(), nullptr);
    EXPECT_EQ(f.ItemDescricao()->text(), QStringLiteral("Burger"));
    EXPECT_TRUE(f.ItemLinha()->text().contains(QStringLiteral("sai da mesa")));
    // The product's photo (by its code) with the item number as its seal.
    EXPECT_EQ(f.Foto()->Chave(), QString::number(f.Item()->Codproduto));
    EXPECT_EQ(f.Foto()->TextoDoSelo(), QStringLiteral("1"));
    const int todas = f.Grade()->count();
    // Each destination shows its state as a badge in the state's colour.
    for (int i = 0; i < todas; ++i) {
        auto* b = f.EstadoDoDestino(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_TRUE(b->isVisible()) << i;
        // A badge narrower than its ideal width would cut its word.
        EXPECT_GE(b->width(), b->LarguraIdeal()) << i;
        EXPECT_GT(b->height(), 0) << i;
        EXPECT_TRUE(QStringList({QStringLiteral("LIVRE"), QStringLiteral("ABERTA"), QStringLiteral("CONTA")})
                        .contains(b->Texto()))
            << b->Texto().toStdString();
    }
    EXPECT_EQ(f.EstadoDoDestino(0)->Texto(), QStringLiteral("LIVRE"));
    EXPECT_EQ(f.EstadoDoDestino(0)->Cor(), controles::TColor(5209390));
    EXPECT_EQ(todas, 5);  // every table but the source
    EXPECT_TRUE(f.BotaoFiltro(0)->text().startsWith(QStringLiteral("Todas  5")));
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    // The argument is a position in the grid, not a table number; position 0 happens to hold table
    // 1.
    f.Escolher(0);
    EXPECT_EQ(f.CodDestino(), 1);
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Transferir para a mesa 1"));
    teste::Retratar(&f, QStringLiteral("transferir_item"));
    ::mesalto::teste::RetratarNasDuasTelas(&f, QStringLiteral("mesa_telas"), QStringLiteral("transferir_item_telas"));
    // The filter already pressed keeps the choice; another one reloads.
    f.Filtrar(0);
    EXPECT_EQ(f.CodDestino(), 1);
    // A reload drops the choice, and 0 stands for no destination. Keeping it would let the user
    // confirm a table the new filter no longer shows.
    f.Filtrar(2);
    EXPECT_EQ(f.CodDestino(), 0);
    EXPECT_EQ(f.Grade()->count(), 2);
    f.Escolher(0);
    // The search drops the choice for the same reason, and the button has to be disabled with it.
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("1"));
    EXPECT_EQ(f.CodDestino(), 0);  // typing clears the choice
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    f.Escolher(0);
    ASSERT_EQ(f.CodDestino(), 1);
    f.Confirmar();
    EXPECT_TRUE(f.Transferiu());
    // Table 1 was free, so an order number here proves that the confirmation opened it. The item
    // must arrive exactly once.
    const int pedido1 = valor(QStringLiteral("select codpedido from mesa where codmesa = 1")).toInt();
    EXPECT_GT(pedido1, 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = %1 and codproduto = 1")
                        .arg(pedido1))
                  .toInt(),
              1);
    // On the source's consumption (the board's list and the payment's) the row reads as moved;
    // a row cancelled by a waiter still reads as cancelled.
    mesa::TDMRestauranteV2 dm(conn());
    // The moved item is not erased from order 30: its row is still listed there, and only the text
    // of its state tells that it left.
    dm.AbrirConsumo(30);
    QMap<int, QString> situacao;
    for (dm.QItens.First(); !dm.QItens.Eof(); dm.QItens.Next())
        situacao[int(dm.QItens.FieldByName(QStringLiteral("codprodutopedido")).AsInteger())] =
            dm.QItens.FieldByName(QStringLiteral("situacaotexto")).AsString();
    EXPECT_EQ(situacao.value(1), QStringLiteral("TRANSFERIDO"));
    EXPECT_EQ(situacao.value(5), QStringLiteral("CANCELADO"));
}

// A touch terminal: a tap on the destination search opens the on-screen
// keyboard titled for it, and a table known by name, confirmed there, is
// the grid's only card; a tap on a keyboard terminal opens nothing.
TEST_F(DlgTransferirTela, BuscaDoDestinoPorToqueAbreOTecladoERecarrega) {
    conn().executar(QStringLiteral("insert into mesa (codmesa, nome, status) values (9, 'VARANDA', 'LIVRE')"));
    bool toque = true;
    // The switch and the prompt hook are shared by the whole program, and both lambdas hold
    // references to locals of this test.
    shell::DefinirTecladoNaTela([&toque] { return toque; });
    QStringList pedidos;
    // Plays the on-screen keyboard: it notes title, label and current value, writes the answer
    // into the value and returns true for a confirmed entry.
    GanchoPromptToqueV2 = [&pedidos](const TToqueCampoV2& o, QString& v) {
        pedidos << o.Titulo + QLatin1Char('|') + o.Rotulo + QLatin1Char('|') + v;
        v = QStringLiteral("varanda");
        return true;
    };
    // Clears both even when an ASSERT leaves the test early. It is declared after the locals the
    // lambdas refer to, so it runs before they are gone.
    struct Limpar {
        ~Limpar() {
            GanchoPromptToqueV2 = nullptr;
            shell::DefinirTecladoNaTela({});
        }
    } limpar;
    auto ctl = mesa::CriarControllerMesa(conn());
    auto origem = ctl->CarregarMesa(3, {}, true, true);
    TFTransferirProdutoRestV2 f(conn(), true);
    f.Preparar(origem.get(), 1);
    f.show();
    QApplication::processEvents();
    // The five destinations of the fixture plus the table just inserted.
    EXPECT_EQ(f.Grade()->count(), 6);
    const auto tocar = [&f] {
        QLineEdit* campo = f.Busca()->Campo();
        // Press and release are sent apart, as a real tap would, and the events are processed
        // before the result is read.
        QTest::mousePress(campo, Qt::LeftButton, {}, campo->rect().center());
        QTest::mouseRelease(campo, Qt::LeftButton, {}, campo->rect().center());
        QApplication::processEvents();
    };
    tocar();
    // The empty part after the last bar is the search text at that moment: the keyboard starts
    // from what the field holds.
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("Mesa de destino|Número ou nome da mesa|")});
    EXPECT_EQ(f.Busca()->Text(), QStringLiteral("varanda"));
    // The answer was typed in lower case and the table is stored in upper case, so the search
    // ignores case.
    ASSERT_EQ(f.Grade()->count(), 1);
    EXPECT_EQ(f.Grade()->item(0)->data(Qt::UserRole).toInt(), 9);
    EXPECT_TRUE(f.Busca()->Campo()->hasFocus());
    teste::Retratar(&f, QStringLiteral("transferir_item_busca_toque"));
    // Enter takes the only table left; its confirm moves the item there.
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    EXPECT_EQ(f.CodDestino(), 9);

    // The same dialog is used again with the switch off, so the answer has to be asked for at each
    // tap and not kept from when the dialog was built.
    toque = false;
    pedidos.clear();
    tocar();
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(DlgTransferirTela, MudancaQueFalhaParaMesaLivreDeixaALivre) {
    auto ctl = mesa::CriarControllerMesa(conn());
    auto origem = ctl->CarregarMesa(3, {}, true, true);
    TFTransferirProdutoRestV2 f(conn(), false);
    f.Preparar(origem.get(), 1);
    f.show();
    QApplication::processEvents();
    // Choosing does not open table 1 yet; that is left to the confirmation.
    f.Escolher(0);
    ASSERT_EQ(f.CodDestino(), 1);
    // Another terminal cancelled the item meanwhile: the move is refused.
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where codpedido = 30"));
    // The dialog still holds the item as it was loaded. Table 1 is opened first, then the move is
    // refused, and the opening has to be taken back.
    f.Confirmar();
    EXPECT_FALSE(f.Transferiu());
    // Three things show the undo: the table is free, it holds no order, and no order of it is left
    // open.
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
    EXPECT_TRUE(valor(QStringLiteral("select codpedido from mesa where codmesa = 1")).isNull());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido where codmesa = 1 and not (fechado and cancelado)"))
                  .toInt(),
              0);
    // It was opened for the move and its order cancelled.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido where codmesa = 1 and fechado and cancelado")).toInt(), 1);
}

// The undo applies only when the table still holds the given order and that order has no rows.
// Either condition missing would throw away an order somebody is using.
TEST_F(DlgTransferirTela, AberturaVaziaSoSeDesfazSemLinhas) {
    auto ctl = mesa::CriarControllerMesa(conn());
    ASSERT_TRUE(domain::TAcaoMesa::Sucesso(ctl->AbrirMesa(1, 1, 1, {}, {}, {}).get()));
    const int pedido = valor(QStringLiteral("select codpedido from mesa where codmesa = 1")).toInt();
    EXPECT_FALSE(DesfazerAberturaVaziaV2(conn(), 1, pedido + 1));  // not the order it holds
    EXPECT_FALSE(DesfazerAberturaVaziaV2(conn(), 3, 30));          // has rows
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 3")).toString(), QStringLiteral("ABERTA"));
    // With the right number and no rows the table is freed. The order is closed and cancelled, not
    // deleted, so its number stays on record.
    EXPECT_TRUE(DesfazerAberturaVaziaV2(conn(), 1, pedido));
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
    EXPECT_TRUE(valor(QStringLiteral("select cancelado and fechado from pedido where codpedido = %1").arg(pedido)).toBool());
}

TEST_F(DlgTransferirTela, ItemForaDoPedidoNaoTransfere) {
    auto ctl = mesa::CriarControllerMesa(conn());
    auto origem = ctl->CarregarMesa(3, {}, true, true);
    TFTransferirProdutoRestV2 f(conn(), false);
    // No item 77 exists in the order. The dialog still opens and lists the destinations, so the
    // confirmation itself has to stop the move.
    f.Preparar(origem.get(), 77);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Item não encontrado na mesa."));
    EXPECT_GT(f.Grade()->count(), 0);
    f.Escolher(0);
    f.Confirmar();
    EXPECT_FALSE(f.Transferiu());
    // The missing item is noticed before the destination is opened; otherwise table 1 would be
    // left occupied by an empty order.
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
}

// With the performance log on, a move writes its two steps in the board's
// entry: the destination made ready, then the item moved with what hangs on
// it. A refusal before the destination is ready marks nothing.
TEST_F(DlgTransferirTela, TransferirItemMarcaOsPassosNoLogDeDesempenho) {
    ::mesalto::teste::LogDesempenhoLigado logDesempenho;

    auto ctl = mesa::CriarControllerMesa(conn());
    auto origem = ctl->CarregarMesa(3, {}, true, true);
    TFTransferirProdutoRestV2 f(conn(), false);
    f.Preparar(origem.get(), 1);
    f.show();
    QApplication::processEvents();
    {
        // The block limits the life of the timed stretch: its total is written when it ends, so
        // the log can only be read after the closing brace.
        shell::TrechoDesempenho trecho(QStringLiteral("Transferir item (V2)"));
        // This attempt runs inside the same stretch on purpose. Had it marked a step, the counts
        // below would be 2 instead of 1.
        f.Confirmar();  // no destination yet
        EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Toque na mesa de destino."));
        f.Escolher(0);
        ASSERT_EQ(f.CodDestino(), 1);
        f.Confirmar();
        ASSERT_TRUE(f.Transferiu());
    }
    QFile arq(logDesempenho.caminhoLog());
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(arq.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("Transferir item (V2)  ---- TOTAL"))) << log.toStdString();
    const QString pronto = QStringLiteral(" ms    destino pronto (aberto se estava livre)\n");
    const QString transferiu = QStringLiteral(" ms    transferiu (estrutura inteira)\n");
    EXPECT_EQ(log.count(pronto), 1) << log.toStdString();
    EXPECT_EQ(log.count(transferiu), 1) << log.toStdString();
    // The order matters as much as the counts, since an item can only go to a table that already
    // has an order.
    EXPECT_LT(log.indexOf(pronto), log.indexOf(transferiu));
}

} // namespace
} // namespace mesalto::mesa_telas
