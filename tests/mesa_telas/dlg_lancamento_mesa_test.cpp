/*
 * Checks the launching of items on a restaurant table's order at two levels: the rules class
 * alone, then the real dialog shown over a fixture database. The dialog tests set its callbacks
 * before show(), so choices of attendant and yes/no questions are answered by lambdas, and then
 * drive the search box, Inserir and Concluir. Results are read both from the widgets and from the
 * rows of produtopedido. Two sets of lines must be kept apart: the batch, which is the sequences
 * this dialog saved, and the order's lines whose impressao is still null. The attendant is written
 * to the batch only, while the production step deals with every unsent line of the order.
 */
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "mesa/entrada_lancamento.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_lancamento_mesa.h"
#include "retrato.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QBuffer>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

using R = TRegrasLancamentoMesaV2;

TEST(DlgLancamentoMesa, TextosCamposEQuantidades) {
    // The first argument decides whether the note promises that the items go to production or
    // leaves it to a question; the second adds the choice of attendant. The two are independent,
    // so each combination has its own sentence.
    EXPECT_EQ(R::NotaProducao(true, true),
              QStringLiteral("Ao concluir (F3), você escolhe o atendente e os itens vão para a produção."));
    EXPECT_EQ(R::NotaProducao(true, false), QStringLiteral("Ao concluir (F3), os itens vão para a produção."));
    EXPECT_EQ(R::NotaProducao(false, true),
              QStringLiteral("Ao concluir (F3), você escolhe o atendente e se os itens vão para a produção."));
    EXPECT_EQ(R::NotaProducao(false, false), QStringLiteral("Ao concluir (F3), pergunto se os itens vão para a produção."));

    // Filled by position: 120 is the code and 3 the price, as the label "cód 120  ·  UN  ·  R$
    // 3,00" below shows. Both trailing flags start false, and the later steps depend on that when
    // they turn on Montado in a copy and Fracionavel in coca itself.
    TProdutoDaLinhaV2 coca{120, QStringLiteral("Coca"), QStringLiteral("UN"), 3, 0, 0, false, false};
    auto c = R::Campos(coca, false);
    // The second argument of Campos opens the unit price; quantity and note are open for an
    // ordinary product either way.
    EXPECT_TRUE(c.Quantidade && c.Observacao && !c.Unitario);
    EXPECT_EQ(c.DicaObservacao, QStringLiteral("Observação do item"));
    EXPECT_TRUE(R::Campos(coca, true).Unitario);
    TProdutoDaLinhaV2 pizza = coca;
    // Montado outranks the permission to edit the price: even with true passed below, all three
    // fields close, and the hint tells the user where the note comes from instead.
    pizza.Montado = true;
    c = R::Campos(pizza, true);
    EXPECT_FALSE(c.Quantidade || c.Observacao || c.Unitario);
    EXPECT_EQ(c.DicaObservacao, QStringLiteral("a observação vem do assistente"));
    EXPECT_EQ(R::RotuloProduto(pizza), QStringLiteral("cód 120  ·  monta no assistente"));
    EXPECT_EQ(R::RotuloProduto(coca), QStringLiteral("cód 120  ·  UN  ·  R$ 3,00"));
    EXPECT_EQ(R::RotuloEtiqueta(coca), QStringLiteral("cód 120  ·  UN  ·  R$ 3,00  ·  etiqueta"));
    EXPECT_DOUBLE_EQ(R::TotalItem(3, 1.5), 4.5);
    // half-cent ties show what the launch stores (ABNT NBR 5891: the even cent)
    EXPECT_DOUBLE_EQ(R::TotalItem(0.5, 2.25), 1.12);
    // 0.25 × 12.90 is 3.225 and 1.5 × 0.75 is 1.125. In both the digit before the final 5 is
    // already even, so the tie goes down; rounding half up would give 3.23 and 1.13 and the screen
    // would differ from the stored total.
    EXPECT_DOUBLE_EQ(R::TotalItem(0.25, 12.90), 3.22);
    EXPECT_DOUBLE_EQ(R::TotalItem(1.5, 0.75), 1.12);

    // With "*" the number on the left is the quantity; with "/" it is an amount of money to be
    // divided by the price. So "10/120" at a price of 3 gives 10 / 3 = 3.3333, rounded to four
    // decimals. At a price of 0 there is nothing to divide by: the quantity falls back to 1 and
    // semPreco is raised.
    struct Caso {
        const char* texto;
        double preco, quantidade;
        bool semPreco;
    } casos[] = {{"3*120", 10, 3, false}, {"10/120", 3, 3.3333, false}, {"120", 3, 1, false}, {"10/120", 0, 1, true}};
    for (const Caso& k : casos) {
        bool sem = false;
        // The comparison is nearly exact, so 3.3333 passes only if the quantity is really rounded
        // to four decimals; an unrounded 10 / 3 would fail.
        EXPECT_DOUBLE_EQ(R::QuantidadeDigitada(mesa::InterpretarQuantidadeDigitada(QString::fromUtf8(k.texto)), k.preco, sem),
                         k.quantidade)
            << k.texto;
        EXPECT_EQ(sem, k.semPreco) << k.texto;
    }
    // RecusaInsercao returns the reason for refusing, or an empty text to let the item through.
    // The flag grades the refusal: a quantity of zero leaves it false, a fraction of a unit
    // product sets it.
    bool erro = false;
    EXPECT_EQ(R::RecusaInsercao(coca, 0, erro), QStringLiteral("A quantidade tem de ser maior que zero."));
    EXPECT_FALSE(erro);
    EXPECT_EQ(R::RecusaInsercao(coca, 1.5, erro),
              QStringLiteral("\"Coca\" é vendido por UN e não aceita quantidade fracionada."));
    EXPECT_TRUE(erro);
    // The unit text is still "UN" here, so it is this flag, not the unit's name, that lets 1.5
    // through.
    coca.Fracionavel = true;
    EXPECT_TRUE(R::RecusaInsercao(coca, 1.5, erro).isEmpty());
}

TEST(DlgLancamentoMesa, LoteAtendenteEDetalheDaProducao) {
    // An instance keeps the state of one dialog session: the saved sequences and whether they
    // still lack an attendant.
    R r;
    EXPECT_FALSE(r.Lancou());
    EXPECT_FALSE(r.PrecisaAtendente());
    r.Acrescentar({11, 12});
    EXPECT_TRUE(r.PrecisaAtendente());
    r.Atendeu();
    EXPECT_FALSE(r.PrecisaAtendente());  // a second conclude does not ask again
    // 12 is already in the batch and must not appear twice, or it would be counted as two lines.
    // 13 is new, and that is enough to make the attendant necessary again.
    r.Acrescentar({12, 13});
    EXPECT_EQ(r.Sequencias(), (QList<int>{11, 12, 13}));
    EXPECT_TRUE(r.PrecisaAtendente());  // unless new lines were saved
    // A quantity of exactly 1 is left out of the text; any other goes in front with a decimal
    // comma.
    EXPECT_EQ(R::TextoDaSessao(1, QStringLiteral("Coca")), QStringLiteral("Coca"));
    EXPECT_EQ(R::TextoDaSessao(2.5, QStringLiteral("Picanha")), QStringLiteral("2,5× Picanha"));
    // The second argument is the number of pending lines. When it equals the number of texts the
    // lines are named, with "lançado" or "lançados" to agree.
    EXPECT_EQ(R::DetalheProducao({QStringLiteral("Coca")}, 1, QStringLiteral("mesa 7")),
              QStringLiteral("Coca, lançado agora na mesa 7."));
    EXPECT_EQ(R::DetalheProducao({QStringLiteral("Coca"), QStringLiteral("2× Suco")}, 2, QStringLiteral("mesa 7")),
              QStringLiteral("Coca, 2× Suco, lançados agora na mesa 7."));
    // One text against two pending lines: naming only Coca would hide the other, so the sentence
    // falls back to a count. The next case has the opposite mismatch, two texts for one pending
    // line, and also checks the singular.
    EXPECT_EQ(R::DetalheProducao({QStringLiteral("Coca")}, 1 + 1, QStringLiteral("mesa 7")),
              QStringLiteral("2 itens da mesa 7 ainda não foram para a produção."));
    EXPECT_EQ(R::DetalheProducao({QStringLiteral("Coca"), QStringLiteral("Suco")}, 1, QStringLiteral("mesa 7")),
              QStringLiteral("1 item da mesa 7 ainda não foi para a produção."));
    EXPECT_EQ(R::TituloItens(3), QStringLiteral("Lançados agora   (3)"));
}

class DlgLancamentoTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
        // In its two-argument form setval makes the next generated value 1001. Generated lines
        // therefore stay clear of low fixed sequences such as 702 and of the 5000 inserted by hand
        // below.
        conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('produtopedido', 'sequencia'), 1000)"));
    }
    // Returns the first cell of the first row. A query without rows gives an invalid QVariant,
    // which toInt() turns into 0.
    QVariant valor(const QString& sql) {
        const auto r = conn().executar(sql);
        return r.linhas() ? r.valor(0, 0) : QVariant();
    }
};

TEST_F(DlgLancamentoTela, LoteSoComOQueEstaTelaLancouEAtendenteSoNele) {
    mesa::TDMComumRestV2 comum(conn());
    mesa::TDMRestauranteV2 dm(conn(), &comum);
    // A filter under another owner's name on the same data module. The dialog must remove its own
    // filter when it goes and leave this one, which is checked after the inner scope.
    dm.QItens.DefinirFiltro(QStringLiteral("Outro"), [](const dados::Registro&) { return true; });
    QStringList perguntas;
    {
        // The inner scope destroys the dialog before the filters are checked, while dm, declared
        // outside, lives on.
        TFLancamentoMesaRestV2 f(conn(), 7, &dm);
        int vendedorPerguntado = 0;
        // The chosen attendant goes back through the reference; the return value says that a
        // choice was made. The counter shows later that the question came once for the whole
        // batch, not once per line.
        f.EscolherAtendente = [&](int, int& v) {
            ++vendedorPerguntado;
            v = 3;
            return true;
        };
        f.EscolherCliente = [](const QString&, double, QString&) { return true; };
        // Each question adds two entries, its message and its detail, so a list of size 2 at the
        // end means a single question.
        f.Perguntar = [&](const QString&, const QString& m, const QString&, const QString& d, const QString&) {
            perguntas << m << d;
            return false;  // "Agora não"
        };
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.CodPedido(), 70);
        EXPECT_EQ(f.TituloItens()->text(), QStringLiteral("Lançados agora   (0)"));  // starts empty
        EXPECT_EQ(f.Badge()->text(), QStringLiteral("ABERTA"));
        EXPECT_TRUE(f.Cliente()->text().startsWith(QStringLiteral("Zeca")));
        EXPECT_TRUE(f.Busca()->Campo()->hasFocus());

        // Quantity 3 of product 4. Enter resolves the text, fills the product and moves to the
        // quantity; at a price of 5,00 the total is 15,00.
        QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("3*4"));
        QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
        EXPECT_EQ(f.Produto().Codigo, 4);
        EXPECT_DOUBLE_EQ(f.Quantidade()->value(), 3);
        EXPECT_TRUE(f.Quantidade()->hasFocus());
        EXPECT_EQ(f.TotalItem()->text(), QStringLiteral("15,00"));
        QTest::keyClick(f.Quantidade(), Qt::Key_Return);  // unit price locked: on to the note
        EXPECT_TRUE(f.Observacao()->Campo()->hasFocus());
        QTest::keyClicks(f.Observacao()->Campo(), QStringLiteral("sem gelo"));
        QTest::keyClick(f.Observacao()->Campo(), Qt::Key_Return);
        EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Lançado."));
        ASSERT_EQ(f.Regras().Sequencias().size(), 1);
        // A saved line clears the selected product, leaving the dialog ready for the next search.
        EXPECT_EQ(f.Produto().Codigo, 0);

        // Another terminal launches on the same order meanwhile.
        auto outra = banco().novaConexao();
        // This row is on order 70 with impressao null and attendant 4. It is pending for
        // production like the dialog's own lines, yet it must stay out of the batch, the list, the
        // session's sum and the change of attendant.
        outra->executar(QStringLiteral(
            "insert into produtopedido (sequencia, codpedido, codproduto, quantidade, valorunitario, totalproduto, "
            "valortotal, situacao, impressao, codvendedor, seq_principal_adicional, sequenciaacrescimo, rodizio, "
            "datahorainsercao, codprodutopedido) values (5000, 70, 8, 1, 3, 3, 3, 'Válido', null, 4, 0, 0, false, now(), 9)"));

        // A fractional quantity of a unit product is refused.
        f.Busca()->setText(QStringLiteral("1,5*4"));
        QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
        f.Inserir();
        EXPECT_EQ(f.UltimoAviso(), QStringLiteral("\"Coca\" é vendido por UN e não aceita quantidade fracionada."));
        // The refusal keeps the product selected, so correcting the quantity is enough and no new
        // search is needed.
        f.Quantidade()->setValue(2);
        f.Inserir();
        ASSERT_EQ(f.Regras().Sequencias().size(), 2);
        EXPECT_FALSE(f.Regras().Sequencias().contains(5000));
        // Two cards although three lines were added to the order meanwhile: the list shows the
        // batch only.
        ASSERT_EQ(f.Itens()->Quantidade(), 2);
        EXPECT_EQ(f.Itens()->DadosDe(1).Texto, QStringLiteral("Coca"));
        EXPECT_EQ(f.Itens()->DadosDe(1).Subtexto, QString::fromUtf8("2× Coca"));
        EXPECT_DOUBLE_EQ(f.Itens()->DadosDe(1).Valor, 10);
        EXPECT_EQ(f.TituloItens()->text(), QStringLiteral("Lançados agora   (2)"));
        // 3 × 5,00 plus 2 × 5,00. The 3,00 of the other terminal's line is not part of it.
        EXPECT_EQ(f.ValorSessao()->text(), QStringLiteral("R$ 25,00"));
        teste::Retratar(&f, QStringLiteral("lancamento_mesa"));

        QTest::keyClick(&f, Qt::Key_Escape);  // Esc concludes
        EXPECT_EQ(vendedorPerguntado, 1);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(dm.QItens.TemFiltro(QString::fromLatin1(TFLancamentoMesaRestV2::DonoFiltro)));
    EXPECT_TRUE(dm.QItens.TemFiltro(QStringLiteral("Outro")));
    // The attendant went to the batch only; the other terminal's line keeps its own.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = 70 and codvendedor = 3")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("select codvendedor from produtopedido where sequencia = 5000")).toInt(), 4);
    ASSERT_EQ(perguntas.size(), 2);
    EXPECT_EQ(perguntas[0], QStringLiteral("Enviar os itens lançados para a produção?"));
    // Two lines of the batch plus sequence 5000. The batch's texts cannot describe all three, so
    // the detail gives a count, as DetalheProducao does when the numbers differ.
    EXPECT_EQ(perguntas[1], QStringLiteral("3 itens da mesa 7 ainda não foram para a produção."));
    // "Agora não": the lines stay held.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = 70 and impressao is null")).toInt(), 3);
}

TEST_F(DlgLancamentoTela, ImprimirAoLancarEnviaSemPerguntarTodasAsPendentes) {
    // With this setting on, concluding sends to production without asking, and the note on the
    // dialog changes to match.
    definir(QStringLiteral("configuracao2"), QStringLiteral("restimprimiraolancarf9"), true);
    // Puts a line that was there before the dialog back to unsent, so the last check can tell "the
    // whole order" from "only the batch".
    conn().executar(QStringLiteral("update produtopedido set impressao = null where sequencia = 702"));
    TFLancamentoMesaRestV2 f(conn(), 7);
    int perguntas = 0;
    // The comma operator sets the attendant to 0 and then returns true, so the choice counts as
    // made.
    f.EscolherAtendente = [](int, int& v) { return v = 0, true; };
    f.EscolherCliente = [](const QString&, double, QString&) { return true; };
    // Would answer no if it were ever called, so the lines can only have gone out through the
    // setting.
    f.Perguntar = [&](auto&&...) { return ++perguntas, false; };
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.NotaProducao()->text(), QStringLiteral("Ao concluir (F3), você escolhe o atendente e os itens vão para a produção."));
    f.Busca()->setText(QStringLiteral("4"));
    // Called straight after the text is set: Enter need not come first for the typed code to be
    // launched.
    f.Inserir();
    ASSERT_TRUE(f.Lancou());
    f.Concluir();
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Every unsent line of the order went, the one launched earlier included.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = 70 and impressao is null")).toInt(), 0);
}

TEST_F(DlgLancamentoTela, SemLinhaNoLoteNaoPerguntaAProducao) {
    // The order has unsent lines, but none saved by this dialog. An empty batch must close without
    // a question and leave those lines as they are.
    conn().executar(QStringLiteral("update produtopedido set impressao = null where codpedido = 70"));
    TFLancamentoMesaRestV2 f(conn(), 7);
    int perguntas = 0, atendentes = 0;
    f.EscolherAtendente = [&](int, int&) { return ++atendentes, true; };
    // Answers yes on purpose: a question asked by mistake would raise the counter and could also
    // send the two lines counted at the end.
    f.Perguntar = [&](auto&&...) { return ++perguntas, true; };
    f.show();
    QApplication::processEvents();
    f.Concluir();
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(atendentes, 0);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = 70 and impressao is null")).toInt(), 2);
}

// What the search finds comes as product cards with their photos; Down
// moves the highlight, Enter takes the highlighted product; the batch's
// lines are cards with the product's photo too.
// Under an English locale the boxes still read pt_BR: one unit is "1,000"
// (never "1.000", a thousand to a Brazilian), and each box has its caption.
TEST_F(DlgLancamentoTela, NumerosEmPtBRQualquerQueSejaOLocaleDaMaquina) {
    // A default-constructed QLocale is the current default, kept here to be put back.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Restores the locale in a destructor, so it also happens when an ASSERT leaves the test
    // early. Being declared before the dialog, it is destroyed after it, and the dialog keeps one
    // locale for its whole life.
    struct Volta {
        QLocale l;
        ~Volta() { QLocale::setDefault(l); }
    } volta{antes};
    TFLancamentoMesaRestV2 f(conn(), 7);
    f.EscolherAtendente = [](int, int& v) { return v = 0, true; };
    f.EscolherCliente = [](const QString&, double, QString&) { return true; };
    f.Perguntar = [](auto&&...) { return false; };
    f.show();
    QApplication::processEvents();
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("4"));
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    ASSERT_EQ(f.Produto().Codigo, 4);
    EXPECT_EQ(f.Quantidade()->text(), QStringLiteral("1,000"));
    EXPECT_EQ(f.Unitario()->text(), QStringLiteral("5,00"));
    // A value above a thousand shows both separators at once: "1.234,000", and 1234 × 5,00 =
    // "6.170,00".
    f.Quantidade()->setValue(1234);
    EXPECT_EQ(f.Quantidade()->text(), QStringLiteral("1.234,000"));
    EXPECT_EQ(f.TotalItem()->text(), QStringLiteral("6.170,00"));
    // Typed as a Brazilian types it.
    f.Quantidade()->setFocus();
    // Selecting everything makes the typed digits replace the old text instead of being inserted
    // into it.
    f.Quantidade()->selectAll();
    QTest::keyClicks(f.Quantidade(), QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(f.Quantidade()->value(), 12);
    EXPECT_EQ(f.TotalItem()->text(), QStringLiteral("60,00"));
    QStringList legendas;
    for (QLabel* l : f.Legendas()) {
        legendas << l->text();
        EXPECT_TRUE(l->isVisible());
        // A label narrower than its text would show the caption cut off.
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
    }
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Qtde"), QStringLiteral("R$ unit."), QStringLiteral("R$ total")}));
    teste::Retratar(&f, QStringLiteral("lancamento_mesa_locale_ingles"));
}

TEST_F(DlgLancamentoTela, SugestoesEmCardsComFotoSetaEEnter) {
    // One flat colour, so a single pixel at the centre of the card's image is enough to recognise
    // the photo.
    QImage foto(40, 40, QImage::Format_RGB32);
    foto.fill(QColor(200, 30, 30));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    foto.save(&buf, "PNG");
    // There is no where clause: every product gets the photo, and the test need not know which one
    // is suggested first.
    conn().executar(QStringLiteral("update produto set fotonobanco = :f"), {{QStringLiteral("f"), png}});
    TFLancamentoMesaRestV2 f(conn(), 7);
    f.EscolherAtendente = [](int, int& v) { return v = 0, true; };
    f.EscolherCliente = [](const QString&, double, QString&) { return true; };
    f.Perguntar = [](auto&&...) { return false; };
    f.show();
    QApplication::processEvents();
    QTest::keyClicks(f.Busca()->Campo(), QStringLiteral("ca"));
    ASSERT_TRUE(f.Sugestoes()->isVisible());
    ASSERT_GE(f.Sugestoes()->Quantidade(), 2);
    EXPECT_EQ(f.SugestaoAtual(), 0);
    EXPECT_TRUE(f.Sugestoes()->DadosDe(0).Subtexto.startsWith(QStringLiteral("cód. ")));
    // Thresholds instead of the exact colour leave room for small changes from scaling and
    // drawing.
    const auto vermelho = [](QWidget* w, const QRect& r) {
        const QColor c = w->grab().toImage().pixelColor(r.center());
        return c.red() > 180 && c.green() < 60 && c.blue() < 60;
    };
    // The image rectangle is relative to the list's content; subtracting the scroll position turns
    // it into coordinates of the grabbed widget.
    const QRect ri = f.Sugestoes()->RetanguloImagem(0).translated(0, -f.Sugestoes()->TopoRolagem());
    QElapsedTimer t;
    t.start();
    // The photo may appear only after the list does. qWait keeps events running between looks, and
    // the three-second limit ends the loop if it never comes.
    while (!vermelho(f.Sugestoes(), ri) && t.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_TRUE(vermelho(f.Sugestoes(), ri)) << "the product's photo on the suggestion";
    teste::Retratar(&f, QStringLiteral("lancamento_mesa_sugestoes"));

    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Down);
    EXPECT_EQ(f.SugestaoAtual(), 1);
    EXPECT_EQ(f.Sugestoes()->Marcados().size(), 1);
    // From index 1 the first Up reaches 0 and the second has nowhere to go, so the highlight
    // neither wraps round nor disappears.
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Up);
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Up);
    EXPECT_EQ(f.SugestaoAtual(), 0) << "stops at the first";
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Down);
    // Read before Enter, because taking the product hides the suggestions.
    const int escolhido = f.Sugestoes()->DadosDe(1).Chave.toInt();
    QTest::keyClick(f.Busca()->Campo(), Qt::Key_Return);
    EXPECT_EQ(f.Produto().Codigo, escolhido);
    EXPECT_FALSE(f.Sugestoes()->isVisible());
    f.Inserir();
    ASSERT_EQ(f.Itens()->Quantidade(), 1);
    EXPECT_EQ(f.Itens()->DadosDe(0).Chave, QString::number(escolhido)) << "the line's photo is its product's";

    // A line of the batch cancelled meanwhile stays on its card, marked and out of the sum.
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where sequencia = :s"),
                    {{QStringLiteral("s"), f.Regras().Sequencias().first()}});
    f.Busca()->setText(QStringLiteral("4"));
    f.Inserir();
    ASSERT_EQ(f.Itens()->Quantidade(), 2);
    EXPECT_EQ(f.Itens()->DadosDe(0).Subtexto, QStringLiteral("cancelado"));
    EXPECT_NE(f.Itens()->DadosDe(1).Subtexto, QStringLiteral("cancelado"));
    // Two cards, but the title counts one and the sum is only product 4's 5,00: a cancelled line
    // is shown without being counted.
    EXPECT_EQ(f.TituloItens()->text(), QStringLiteral("Lançados agora   (1)"));
    EXPECT_EQ(f.ValorSessao()->text(), QStringLiteral("R$ 5,00"));
    teste::Retratar(&f, QStringLiteral("lancamento_mesa_cancelado"));
    f.Concluir();
}

} // namespace
} // namespace mesalto::mesa_telas
