// The three item dialogs rendered with a real catalogue: options with their
// limit, surcharges with the running badge, the kitchen note split and composed.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cor.h"
#include "controles/grid/quantidade.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/dialogos_item_v2.h"
#include "retrato.h"
#include "shell/dialogos.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

class DialogosItemTela : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
    }
};

TEST_F(DialogosItemTela, OpcoesRespeitamOLimiteEConfirmamNaOrdem) {
    conn().executar("insert into opcoesitens (codgrupoopcoes, descricao, posicao) values (3, 'Bem passado', 3)");
    TFOpcoesItemRestV2 f(conn(), "X-Burger", 3, 2);
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Lista()->Quantidade(), 3);
    EXPECT_EQ(f.Lista()->DadosDe(2).Texto, "Bem passado");
    EXPECT_EQ(f.Cabecalho()->text(), "Escolha 2 opções");
    EXPECT_EQ(f.Grupo()->text(), "Ponto");
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Confirmar sem opção");
    QTest::keyClick(f.Lista(), Qt::Key_Down);
    QTest::keyClick(f.Lista(), Qt::Key_Space);
    f.Lista()->setIndiceFoco(2);
    QTest::keyClick(f.Lista(), Qt::Key_Space);
    // A click on a third card at the limit: refused by the rules, not ticked by the list.
    const QRect r1 = f.Lista()->RetanguloDe(1).translated(0, -f.Lista()->TopoRolagem());
    QTest::mouseClick(f.Lista(), Qt::LeftButton, {}, r1.center());
    EXPECT_EQ(f.UltimoAvisoDado(), "Esse item leva 2 opções. Desmarque uma para trocar.");
    EXPECT_EQ(f.Contador()->text(), "2 de 2");
    // The notice stands over the options, clear of the heading and the counter it speaks of.
    auto* janelaAviso = f.findChild<controles::TJanelaAvisoC*>();
    ASSERT_NE(janelaAviso, nullptr);
    ASSERT_TRUE(janelaAviso->isVisible());
    const QRect aviso = janelaAviso->geometry();
    for (QWidget* w : {static_cast<QWidget*>(f.Cabecalho()), static_cast<QWidget*>(f.Contador()),
                       static_cast<QWidget*>(f.Grupo())})
        EXPECT_FALSE(aviso.intersects(QRect(w->mapTo(&f, QPoint(0, 0)), w->size())))
            << w->objectName().toStdString() << " under the notice";
    EXPECT_TRUE(f.rect().contains(aviso));
    EXPECT_EQ(f.Lista()->Marcados(), (QList<int>{0, 2}));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Confirmar 2 opções");
    entrega_telas::teste::Retratar(&f, "opcoes_item");
    f.BotaoConfirmar()->Click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const auto r = f.Regras().Resultado();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].Descricao, "Mal passado");
    EXPECT_EQ(r[1].Descricao, "Bem passado");
}

// A group that asks an option is not skipped by Enter: no option has the
// keys until an arrow moves onto one, and that one is ringed; Enter marks the
// ringed option and confirms only once the item has what it asks. On a group
// asking two, Enter with one short says what is missing. "Confirmar sem
// opção" is reached only on purpose (Tab to it, then Enter).
TEST_F(DialogosItemTela, EnterMarcaSoAOpcaoEscolhida) {
    TFOpcoesItemRestV2 f(conn(), "Picanha", 3, 1);
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Lista()->Quantidade(), 2);
    ASSERT_TRUE(f.Lista()->hasFocus());
    EXPECT_EQ(f.Lista()->IndiceFoco(), -1);
    // Enter at once: nothing is taken, the dialog stays and says how.
    QTest::keyClick(f.Lista(), Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.result(), 0);
    EXPECT_TRUE(f.Regras().Marcados().isEmpty());
    EXPECT_EQ(f.UltimoAvisoDado(), "Escolha 1 opção para continuar. As setas andam pelas opções; Enter marca.");
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Confirmar sem opção");
    // Down twice: the second option has the keys, and its card shows it.
    const QImage antes = f.Lista()->grab().toImage();
    QTest::keyClick(f.Lista(), Qt::Key_Down);
    QTest::keyClick(f.Lista(), Qt::Key_Down);
    EXPECT_EQ(f.Lista()->IndiceFoco(), 1);
    const QImage depois = f.Lista()->grab().toImage();
    const QRect r1 = f.Lista()->RetanguloDe(1).translated(0, -f.Lista()->TopoRolagem());
    const QColor anel = controles::ParaQColor(controles::Paleta.Acento);
    auto comAnel = [&](const QImage& img) {
        int n = 0;
        for (int x = r1.left() + 12; x < r1.right() - 12; ++x)
            n += QColor(img.pixel(x, r1.top() + 2)) == anel;
        return n;
    };
    EXPECT_EQ(comAnel(antes), 0);
    EXPECT_GT(comAnel(depois), r1.width() / 2) << "the focused card has no ring";
    entrega_telas::teste::Retratar(&f, "opcoes_item_foco");
    QTest::keyClick(f.Lista(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    const auto r = f.Regras().Resultado();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Descricao, f.Lista()->DadosDe(1).Texto);

    conn().executar("insert into opcoesitens (codgrupoopcoes, descricao, posicao) values (3, 'Bem passado', 3)");
    TFOpcoesItemRestV2 g(conn(), "Picanha", 3, 2);
    g.show();
    QApplication::processEvents();
    QTest::keyClick(g.Lista(), Qt::Key_Down);
    QTest::keyClick(g.Lista(), Qt::Key_Return);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.result(), 0);
    EXPECT_EQ(g.UltimoAvisoDado(), "Escolha 2 opções para continuar.");
    EXPECT_EQ(g.Contador()->text(), "1 de 2");
    // Enter again on the same, already ticked: still one short, still open.
    QTest::keyClick(g.Lista(), Qt::Key_Return);
    EXPECT_TRUE(g.isVisible());
    QTest::keyClick(g.Lista(), Qt::Key_End);
    QTest::keyClick(g.Lista(), Qt::Key_Return);
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(g.Regras().Resultado().size(), 2);

    // Without an option, on purpose: Tab to the confirm button and Enter.
    TFOpcoesItemRestV2 h(conn(), "Picanha", 3, 1);
    h.show();
    QApplication::processEvents();
    h.Lista()->setFocus();
    QWidget* foco = nullptr;
    for (int i = 0; i < 4 && foco != h.BotaoConfirmar(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        foco = QApplication::focusWidget();
    }
    ASSERT_EQ(foco, h.BotaoConfirmar());
    QTest::keyClick(foco, Qt::Key_Return);
    EXPECT_EQ(h.result(), QDialog::Accepted);
    EXPECT_TRUE(h.Regras().Resultado().isEmpty());
}

TEST_F(DialogosItemTela, AcrescimosSomamNoSeloEEscLimpa) {
    produto("Ovo", 2, 10, "Produto Baixar");
    TFAcrescimoEntregaRestV2 f(conn(), "X-Burger");
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Selo()->text(), "nenhum");
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Sem acréscimo");
    f.DefinirQuantidade(0, 2); // Bacon
    f.DefinirQuantidade(1, 1); // Ovo
    EXPECT_EQ(f.Selo()->text(), "2  ·  R$ 5,00");
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Confirmar acréscimos");
    entrega_telas::teste::Retratar(&f, "acrescimos");
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    ASSERT_EQ(f.Regras().Escolhidos().size(), 2);

    TFAcrescimoEntregaRestV2 g(conn(), "X-Burger");
    g.show();
    g.DefinirQuantidade(0, 1);
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_EQ(g.result(), QDialog::Rejected);
    EXPECT_TRUE(g.Regras().Escolhidos().isEmpty());
}

// Each surcharge is a card: its photo from the database, its name and price,
// and the quantity control that feeds the badge.
TEST_F(DialogosItemTela, AcrescimosComoCardsComFotoEQuantidade) {
    const int ovo = produto("Ovo", 2, 10, "Produto Baixar");
    QImage img(60, 60, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    conn().executar("update produto set fotonobanco = :f where codproduto = :p", {{"f", png}, {"p", ovo}});
    TFAcrescimoEntregaRestV2 f(conn(), "X-Burger");
    f.resize(520, 580);
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Regras().Lista().size(), 2);
    const QList<QFrame*> cards = f.findChildren<QFrame*>("cardAcrescimo");
    ASSERT_EQ(cards.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto& a = f.Regras().Lista()[i];
        EXPECT_EQ(f.Foto(i)->Chave(), QString::number(a.CodProduto));
        EXPECT_TRUE(cards[i]->isAncestorOf(f.Foto(i))) << "photo on its own card";
        EXPECT_TRUE(cards[i]->isAncestorOf(f.Quantidade(i))) << "quantity on its own card";
        QStringList textos;
        for (auto* l : cards[i]->findChildren<QLabel*>())
            textos << l->text();
        EXPECT_TRUE(textos.contains(a.Descricao)) << textos.join('|').toStdString();
        EXPECT_TRUE(textos.contains(a.PrecoTexto)) << textos.join('|').toStdString();
    }
    // Photos come in batches from a timer: wait for the egg's.
    const auto vermelho = [&] {
        const QImage g = f.Foto(1)->grab().toImage();
        const QColor c = g.pixelColor(g.rect().center());
        return c.red() > 180 && c.green() < 60 && c.blue() < 60;
    };
    QElapsedTimer t;
    t.start();
    while (!vermelho() && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_TRUE(vermelho()) << "the egg's photo on its card";
    // The + of the control adds to the choice and the badge.
    QTest::mouseClick(f.Quantidade(1), Qt::LeftButton, {}, f.Quantidade(1)->AreaMais().center());
    EXPECT_DOUBLE_EQ(f.Regras().QuantidadeDe(ovo), 1);
    EXPECT_EQ(f.Selo()->text(), "1  ·  R$ 2,00");
    QApplication::processEvents();
    EXPECT_LE(f.Selo()->mapTo(&f, QPoint(f.Selo()->width(), 0)).x(), f.width()) << "the badge stays inside the dialog";
    entrega_telas::teste::Retratar(&f, "acrescimos_cards");
}

TEST_F(DialogosItemTela, SemAcrescimoCadastradoNaoAbre) {
    conn().executar("delete from produto where tipo = 'Acréscimo'");
    QVector<entrega::TAcrescimoEscolhidoRest> e{{1, "x", {}, 1}};
    EXPECT_FALSE(TFAcrescimoEntregaRestV2::Executar(conn(), "X-Burger", e));
    EXPECT_TRUE(e.isEmpty());
}

TEST_F(DialogosItemTela, ObservacaoMarcaOCadastroEDeixaOLivreNoCampo) {
    conn().executar("insert into observacoes (codproduto, observacao) values (:p, 'Sem cebola'), (:p, 'Bem passado'), (:p, '  ')",
                    {{"p", m_lanche}});
    TFObservacaoItemRestV2 f(conn(), "X-Burger", "SEM CEBOLA, para viagem", 200, m_lanche);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.PainelCadastro()->isVisible());
    ASSERT_EQ(f.Lista()->Quantidade(), 2);
    EXPECT_EQ(f.Lista()->Marcados(), QList<int>{0});
    EXPECT_EQ(f.Livre()->Text(), "para viagem");
    EXPECT_EQ(f.Selo()->text(), "1 marcada");
    // A click on the second card ticks it (no limit); a second click unticks, a third ticks again.
    const QRect r1 = f.Lista()->RetanguloDe(1).translated(0, -f.Lista()->TopoRolagem());
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(f.Lista(), Qt::LeftButton, {}, r1.center());
    EXPECT_EQ(f.Selo()->text(), "2 marcadas");
    EXPECT_EQ(f.Lista()->Marcados(), (QList<int>{0, 1}));
    entrega_telas::teste::Retratar(&f, "observacao_item");
    f.BotaoConfirmar()->Click();
    EXPECT_EQ(f.Regras().Compor(), "Sem cebola, Bem passado, para viagem");

    TFObservacaoItemRestV2 g(conn(), "Batata", "com sal", 0, m_batata);
    g.show();
    QApplication::processEvents();
    EXPECT_FALSE(g.PainelCadastro()->isVisible());
}

TEST_F(DialogosItemTela, ObservacaoMostraOTecladoSoNoPostoDeToque) {
    struct Toque {
        explicit Toque(bool v) { shell::DefinirTecladoNaTela([v] { return v; }); }
        ~Toque() { shell::DefinirTecladoNaTela({}); }
    };
    int alto = 0;
    {
        Toque t(true);
        TFObservacaoItemRestV2 f(conn(), "X-Burger", "", 200, m_lanche);
        f.show();
        f.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(f.Teclado()->isVisible());
        alto = f.height();
        // The keys type into the note, which keeps the focus.
        auto* campo = f.Livre()->findChild<QLineEdit*>();
        ASSERT_NE(campo, nullptr);
        campo->setFocus();
        for (auto* b : f.Teclado()->findChildren<QPushButton*>())
            if (b->text() == "Q" || b->text() == "Espaço")
                b->click();
        EXPECT_EQ(f.Livre()->Text(), "q ");
        entrega_telas::teste::Retratar(&f, "observacao_item_teclado");
        f.BotaoConfirmar()->Click();
        EXPECT_EQ(f.Regras().Compor(), "q");
    }
    Toque t(false);
    TFObservacaoItemRestV2 g(conn(), "X-Burger", "", 200, m_lanche);
    g.show();
    QApplication::processEvents();
    EXPECT_FALSE(g.Teclado()->isVisible());
    EXPECT_LT(g.height(), alto);
}

} // namespace
