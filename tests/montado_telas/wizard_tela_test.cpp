// The wizard's screen on the PostgreSQL pizza: each step kind rendered and
// driven by keys and clicks, the launch gate, leaving, and the installed entry.
#include "suporte/retrato_verificado.h"
#include "cardapio/galeria_banco.h"
#include "controles/cards/teclado_alfa.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/grid/quantidade.h"
#include "montado/fixture_catalogo.h"
#include "montado/wizard_montado_dados.h"
#include "montado_telas/wizard_montado_venda_v2.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

using teste::CatalogoMontado;

// Processes waiting events first, so that the picture shows the finished state and not a layout
// still in progress.
void Retratar(QWidget* w, const QString& nome) {
    QApplication::processEvents();
    mesalto::teste::RetratarVerificado(w, QStringLiteral("montado_telas"), nome);
}

// A photo as the gallery stores it: a coloured PNG with the product's name.
QByteArray foto(const QColor& cor, const QString& texto) {
    QImage img(240, 168, QImage::Format_RGB32);
    img.fill(cor);
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, texto);
    // The painter has to let go of the image before it is encoded.
    p.end();
    QByteArray b;
    // The buffer writes straight into b, so the encoded PNG is in the returned array without
    // another copy step.
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Fixture for the screen: a pizza with photos in the database, recorded dialogs and a scripted
// answer to the question asked on leaving. Tests show the form without running it modally, so they
// keep control between keys.
class WizardTela : public CatalogoMontado {
protected:
    void SetUp() override {
        CatalogoMontado::SetUp();
        // A fixed font and pixel size keep text widths, and so the pictures, from following the
        // machine's default font.
        QFont fonte(QStringLiteral("DejaVu Sans"));
        fonte.setPixelSize(13);
        QApplication::setFont(fonte);
        // Photos through the gallery's table, which mirrors the first one
        // into the product; one blob that does not decode.
        cardapio::TFonteImagensBancoC galeria(
            &conn(), cardapio::TMapaImagensC::Polimorfica(QStringLiteral("produto")));
        // The ceiling is in bytes: 4194304 is 4 x 1024 x 1024, well above these small pictures.
        galeria.setTetoBytes(4194304);
        // The flavour mussarela is left out on purpose; it gets the broken blob below.
        const QList<std::tuple<int, QColor, QString>> fotos{
            {vP, QColor(0xC0, 0x6A, 0x2B), QStringLiteral("P")},
            {vM, QColor(0xA8, 0x4B, 0x1E), QStringLiteral("M")},
            {vG, QColor(0x8E, 0x2F, 0x14), QStringLiteral("G")},
            {calabresa, QColor(0xB2, 0x3A, 0x2E), QStringLiteral("Calabresa")},
            {queijos, QColor(0xD9, 0xA4, 0x41), QStringLiteral("Queijos")},
            {catupiry, QColor(0x6B, 0x8E, 0x23), QStringLiteral("Borda")}};
        for (const auto& [cod, cor, texto] : fotos) {
            // InserirBytes receives just the bytes, so the owning product has to be set before
            // each insertion.
            galeria.setChaveDono(cod);
            ASSERT_GT(galeria.InserirBytes(foto(cor, texto)), 0);
        }
        // Written straight to the product's column, because the bytes are plain text and no image
        // at all.
        conn().executar(
            QStringLiteral(
                "update produto set fotonobanco = 'nao e imagem'::bytea where codproduto = :p"),
            {{"p", mussarela}});
        anterior = shell::DefinirDialogos(&dialogos);
        // Takes the place of the question on leaving. It counts the calls and reads respostaSaida
        // when asked, so a test can change the answer between two attempts.
        TFWizardMontadoVendaV2::DefinirPerguntarSaida([this] {
            ++perguntas;
            return respostaSaida;
        });
    }
    void TearDown() override {
        // The lambda holds this fixture, so it is removed before the fixture goes away.
        TFWizardMontadoVendaV2::DefinirPerguntarSaida({});
        shell::DefinirDialogos(anterior);
        CatalogoMontado::TearDown();
    }
    // Opens the wizard for the facade with quantity 1, no note and the label "Mesa 12". The
    // catalogue is loaded first because Preparar receives it ready, so changes to the product data
    // must be made before calling this.
    void abrir(TFWizardMontadoVendaV2& f) {
        TWizardCatalogo c;
        ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
        f.Preparar(&conn(), 0, false, QStringLiteral("Mesa 12"), false, c, 1, QString());
        f.show();
        QApplication::processEvents();
    }
    // The cache loads in pieces on a timer: wait until the key is in.
    bool esperarFoto(TFWizardMontadoVendaV2& f, int cod, int lado) {
        // At most 100 waits of 10 ms, about a second. qWait keeps the event loop running, without
        // which the cache's timer would not fire.
        for (int i = 0; i < 100 && !f.CacheFotos()->EmCache(QString::number(cod), lado); ++i)
            QTest::qWait(10);
        // Asks again after the loop, so that running out of time gives false. The entry is looked
        // up by product and side together: the same photo at another size does not count.
        return f.CacheFotos()->EmCache(QString::number(cod), lado);
    }
    TTipoPassoWizard tipo(TFWizardMontadoVendaV2& f) { return f.Sessao().PassoAtual().Tipo; }
    void tecla(TFWizardMontadoVendaV2& f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(&f, k, m);
        QApplication::processEvents();
    }
    // Finds the visible rail card of a step by its "passo" property. The isValid test matters for
    // step 0, since a widget without the property would also convert to 0.
    QWidget* cartaoDoRail(TFWizardMontadoVendaV2& f, int idx) {
        for (auto* l : f.findChildren<QWidget*>())
            if (l->isVisible() && l->property("passo").isValid() &&
                l->property("passo").toInt() == idx)
                return l;
        return nullptr;
    }
    // Joins the label texts without a separator, so it suits a search for a fragment and not a
    // full comparison.
    QString textoDe(QWidget* w) {
        QString t;
        for (auto* l : w->findChildren<QLabel*>())
            t += l->text();
        return t;
    }

    shell::TDialogosGravados dialogos;
    shell::IDialogosShell* anterior = nullptr;
    // How many times the question on leaving was asked.
    int perguntas = 0;
    // The answer given to it: false stays on the screen, true leaves.
    bool respostaSaida = false;
};

TEST_F(WizardTela, CadaPassoPelasTeclasAteLancar) {
    // Ready-made notes of the facade, inserted before the form opens; the note step offers them as
    // check boxes.
    conn().executar(
        QStringLiteral(
            "insert into observacoes (codproduto, observacao) values (:p, 'bem passado'), "
            "(:p, 'sem cebola')"),
        {{"p", fachada}});
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    abrir(f);

    // Size: the only gate between steps.
    ASSERT_EQ(tipo(f), tpTamanho);
    // One card for each size: P, M and G.
    ASSERT_EQ(f.CartoesVisiveis().size(), 3);
    // With no size chosen the move is refused: the step index stays 0 and the notice says why.
    tecla(f, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(f.TextoAviso(), QStringLiteral("Escolha um tamanho para continuar."));
    EXPECT_EQ(f.Sessao().IdxPasso(), 0);
    // Keys count from 1 and indexes from 0, so key 3 is index 2, size G. The card is both marked
    // and focused.
    tecla(f, Qt::Key_3);
    EXPECT_EQ(f.Sessao().Escolhas().IdxTamanho, 2);
    EXPECT_EQ(f.CartoesVisiveis()[2]->property("marcado").toBool(), true);
    EXPECT_EQ(f.CartaoFocado(), 2);
    // Size cards hold their photos at a side of 104; the edge cards further down use 86.
    EXPECT_TRUE(esperarFoto(f, vG, 104));
    EXPECT_TRUE(esperarFoto(f, vP, 104));
    EXPECT_FALSE(f.FotosIndisponiveis());
    Retratar(&f, QStringLiteral("wizard_tamanho"));

    // Flavours: half-and-half on, key 1 picks the first flavour card.
    tecla(f, Qt::Key_Right, Qt::AltModifier);
    EXPECT_TRUE(f.TextoAviso().isEmpty());
    ASSERT_EQ(tipo(f), tpSabores);
    QPushButton* meio = nullptr;
    // The button is found by its text, and the visible test skips buttons that are not on the
    // current step.
    for (auto* c : f.findChildren<QPushButton*>())
        if (c->isVisible() && c->text() == QStringLiteral("Meio a meio"))
            meio = c;
    ASSERT_NE(meio, nullptr);
    meio->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.Sessao().Escolhas().MeioMeio);
    ASSERT_FALSE(f.CartoesVisiveis().isEmpty());
    // The size product is no half: nothing counts before a flavour, then two real ones.
    EXPECT_EQ(f.Sessao().TextoSelo(), QStringLiteral("0 de 3 sabores"));
    // One flavour is not enough in half-and-half. The badge gives the upper limit of 3 while the
    // launch tip asks for the lower limit of 2.
    tecla(f, Qt::Key_1);
    ASSERT_EQ(f.Sessao().Escolhas().Sabores.size(), 1);
    EXPECT_EQ(f.Sessao().DicaLancar(), QStringLiteral("Escolha pelo menos 2 sabores"));
    tecla(f, Qt::Key_2);
    ASSERT_EQ(f.Sessao().Escolhas().Sabores.size(), 2);
    EXPECT_TRUE(esperarFoto(f, queijos, 104));
    Retratar(&f, QStringLiteral("wizard_sabores"));

    // A quantity group: the number only focuses, + and - change, clamped at the limit of 2.
    tecla(f, Qt::Key_Return);
    ASSERT_EQ(tipo(f), tpGrupo);
    ASSERT_EQ(f.Sessao().ListaAtual(), TListaWizard::Quant);
    // The digit moves the focus and leaves the quantity at 0, unlike in the size and flavour
    // steps, where it chooses.
    tecla(f, Qt::Key_1);
    EXPECT_EQ(f.CartaoFocado(), 0);
    EXPECT_EQ(f.Sessao().Escolhas().QuantidadeDoItem(lBordas, catupiry), 0);
    // This key already counts as one. The two Plus that follow would make 3, and the limit holds
    // it at 2.
    tecla(f, Qt::Key_Equal); // the "= +" key of the main keys
    for (int i = 0; i < 2; ++i)
        tecla(f, Qt::Key_Plus);
    EXPECT_EQ(f.Sessao().Escolhas().QuantidadeDoItem(lBordas, catupiry), 2);
    // From the clamped 2 down to 1; had the extra press been remembered, this would still show 2.
    tecla(f, Qt::Key_Minus);
    EXPECT_EQ(f.Sessao().Escolhas().QuantidadeDoItem(lBordas, catupiry), 1);
    EXPECT_TRUE(esperarFoto(f, catupiry, 86));
    Retratar(&f, QStringLiteral("wizard_grupo_quantidade"));

    // On to the options; Space marks the focused card.
    while (tipo(f) != tpOpcoes && f.Sessao().IdxPasso() < f.Sessao().Passos().size() - 1)
        tecla(f, Qt::Key_Return);
    // The loop above also stops at the last step, so a wizard without options fails here instead
    // of looping for ever.
    ASSERT_EQ(tipo(f), tpOpcoes);
    tecla(f, Qt::Key_Space);
    EXPECT_EQ(f.Sessao().Escolhas().Opcoes.size(), 1);
    Retratar(&f, QStringLiteral("wizard_opcoes"));

    // The note: keys other than Esc go to the memo; Shift+Enter breaks a
    // line, Enter launches (the legend says so on the last step).
    tecla(f, Qt::Key_Return);
    ASSERT_EQ(tipo(f), tpObservacao);
    ASSERT_TRUE(f.Memo()->isVisible());
    EXPECT_FALSE(f.Teclado()->isVisible()); // this workstation types on its own keyboard
    QCheckBox* cebola = nullptr;
    for (auto* c : f.findChildren<QCheckBox*>())
        if (c->isVisible() && c->text() == QStringLiteral("sem cebola"))
            cebola = c;
    ASSERT_NE(cebola, nullptr);
    // Ticking a ready-made note writes its text into the memo, and typing then carries on after
    // it.
    cebola->click();
    QApplication::processEvents();
    EXPECT_EQ(f.Memo()->toPlainText(), QStringLiteral("sem cebola"));
    f.Memo()->setFocus();
    // The text contains a digit on purpose: in other steps 1 acts on a card, here it must arrive
    // as a character.
    QTest::keyClicks(f.Memo(), QStringLiteral(", 1 pouco sal"));
    QTest::keyClick(f.Memo(), Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    // Kept before the launch, to be compared with the stored note afterwards.
    const QString memo = f.Memo()->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("1 pouco sal"))) << qPrintable(memo);
    EXPECT_TRUE(memo.startsWith(QStringLiteral("sem cebola, 1 pouco sal"))) << qPrintable(memo);
    // The rail card of the current step has to follow the memo as it is typed.
    QWidget* railObs = cartaoDoRail(f, f.Sessao().IdxPasso());
    ASSERT_NE(railObs, nullptr);
    EXPECT_TRUE(textoDe(railObs).contains(QStringLiteral("pouco sal")))
        << qPrintable(textoDe(railObs));
    // Shift+Enter has not launched anything: the form is still open and the session not confirmed.
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Sessao().Confirmou());
    // On the last step the launch button takes the place of the one that moves on.
    EXPECT_TRUE(f.LancarVisivel());
    EXPECT_FALSE(f.AvancarVisivel());
    EXPECT_EQ(f.TextoBotaoLancar(), QStringLiteral("Lançar na Mesa 12"));
    Retratar(&f, QStringLiteral("wizard_observacao"));

    QPushButton* lancar = nullptr;
    for (auto* b : f.findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == f.TextoBotaoLancar())
            lancar = b;
    ASSERT_NE(lancar, nullptr);
    // Enter without Shift, sent to the memo itself, launches from inside the text field.
    QTest::keyClick(f.Memo(), Qt::Key_Return);
    EXPECT_TRUE(f.Sessao().Confirmou());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The expected note goes through the same conversion as the stored one, so the test does not
    // settle what becomes of the line break at its end.
    EXPECT_EQ(f.Sessao().Escolhas().Observacao, WizardSession::ObservacaoDoMemo(memo));
    // Leaving by launching asks no question, although choices were made.
    EXPECT_EQ(perguntas, 0);
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
}

TEST_F(WizardTela, FotoQueNaoDecodificaFicaVaziaEFalhaUmaVezNaoVoltaAPedir) {
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    abrir(f);
    tecla(f, Qt::Key_2); // size M: its flavour Mussarela M carries the broken blob
    tecla(f, Qt::Key_Right, Qt::AltModifier);
    for (auto* b : f.findChildren<QPushButton*>())
        if (b->isVisible() && b->text() == QStringLiteral("Meio a meio"))
            b->click();
    QApplication::processEvents();
    // Size M has a single flavour card, so the one on screen is the one with the broken blob.
    ASSERT_EQ(f.CartoesVisiveis().size(), 1);
    // Waits the full 200 ms or so: something that must not appear gives no signal to stop on.
    for (int i = 0; i < 20; ++i)
        QTest::qWait(10);
    EXPECT_FALSE(f.CacheFotos()->EmCache(QString::number(mussarela), 104));
    // One picture that does not decode stays out of the cache but does not count as photos being
    // unavailable; that state is for the database failure below.
    EXPECT_FALSE(f.FotosIndisponiveis());
    Retratar(&f, QStringLiteral("wizard_sabores_foto_invalida"));

    // A database failure: no photo is asked for again while the form lives.
    TFWizardMontadoVendaV2 g(nullptr, 1.0);
    TWizardCatalogo c;
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    // Renamed after the catalogue is loaded and before the form opens, so the failure hits the
    // photo queries and not the catalogue.
    conn().executar(
        QStringLiteral("alter table produto rename column fotonobanco to fotonobanco_x"));
    g.Preparar(&conn(), 0, false, QString(), false, c, 1, QString());
    g.show();
    for (int i = 0; i < 100 && !g.FotosIndisponiveis(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(g.FotosIndisponiveis());
    // The column is back, so a new query would succeed. Together with the cleared negatives below,
    // this leaves the form's own state as what keeps photos from being asked for.
    conn().executar(
        QStringLiteral("alter table produto rename column fotonobanco_x to fotonobanco"));
    g.CacheFotos()->LimparNegativas();
    // Choosing a size gives the screen a reason to ask for photos, and the count of 0 shows that
    // none was fetched.
    tecla(g, Qt::Key_3);
    for (int i = 0; i < 20; ++i)
        QTest::qWait(10);
    EXPECT_EQ(g.CacheFotos()->Quantidade(), 0);
    // Neither the broken picture nor the failed query may bother the operator with a message.
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
}

TEST_F(WizardTela, StepperDoCardRespeitaOQueOsOutrosDeixam) {
    // A second item in the edge group, created before the form opens, so that two cards compete
    // for the same limit.
    const int cheddar = produto("Cheddar cremoso", 6, gBordas, 0, false, true);
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    abrir(f);
    tecla(f, Qt::Key_1);
    tecla(f, Qt::Key_Return);
    // Size P only names the size: its flavour first.
    ASSERT_EQ(tipo(f), tpSabores);
    tecla(f, Qt::Key_1);
    tecla(f, Qt::Key_Return);
    ASSERT_EQ(f.Sessao().ListaAtual(), TListaWizard::Quant);
    ASSERT_EQ(f.CartoesVisiveis().size(), 2);
    // Clicks the plus of a card's stepper and returns the value it shows afterwards. It gives 0 if
    // there was no stepper to click and -1 if it was gone after the click.
    const auto mais = [&](int cartao) {
        auto* q = f.CartoesVisiveis()[cartao]->findChild<controles::TQuantidadeC*>(
            QStringLiteral("stepper"));
        EXPECT_NE(q, nullptr);
        if (!q)
            return 0.0;
        // The point comes from the stepper's own plus area, so the click does not depend on the
        // card's layout.
        QTest::mouseClick(q, Qt::LeftButton, Qt::NoModifier, q->AreaMais().center());
        // Two passes, so that work queued while handling the first is also done before the value
        // is read.
        QApplication::processEvents();
        QApplication::processEvents();
        // Looked up again because the cards may have been rebuilt by the click, and the old
        // pointer would then be stale.
        q = f.CartoesVisiveis()[cartao]->findChild<controles::TQuantidadeC*>(
            QStringLiteral("stepper"));
        return q ? q->Valor() : -1.0;
    };
    // The group takes 2 in all: two on the first card leave none for the second.
    EXPECT_EQ(mais(0), 1);
    EXPECT_EQ(mais(0), 2);
    // The second card refuses even its first unit, because the limit belongs to the group and not
    // to the item.
    EXPECT_EQ(mais(1), 0);
    // The session must agree with what the steppers show: 2 and 0.
    EXPECT_EQ(f.Sessao().Escolhas().QuantidadeDoItem(lBordas, catupiry), 2);
    EXPECT_EQ(f.Sessao().Escolhas().QuantidadeDoItem(lBordas, cheddar), 0);
    Retratar(&f, QStringLiteral("wizard_grupo_quantidade_limite"));
}

TEST_F(WizardTela, TecladoNaTelaNoPassoDaObservacao) {
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    TWizardCatalogo c;
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    // The true before the catalogue asks for the on-screen keyboard, where abrir passes false. The
    // last argument is a note that already exists and has to appear in the memo.
    f.Preparar(&conn(), 0, false, QStringLiteral("Entrega 7"), true, c, 1,
               QStringLiteral("bem passado"));
    f.show();
    QApplication::processEvents();
    tecla(f, Qt::Key_1);
    // Enter walks the steps, a flavour chosen where Enter asks for one.
    for (int i = 0; i < 20 && tipo(f) != tpObservacao; ++i) {
        // Without a flavour Enter would not leave this step, and the loop would use up its 20
        // turns there.
        if (tipo(f) == tpSabores && f.Sessao().Escolhas().Sabores.isEmpty())
            tecla(f, Qt::Key_1);
        tecla(f, Qt::Key_Return);
    }
    ASSERT_EQ(tipo(f), tpObservacao);
    ASSERT_TRUE(f.Teclado()->isVisible());
    EXPECT_EQ(f.Memo()->toPlainText(), QStringLiteral("bem passado"));
    // The keyboard types at the cursor, so it is moved behind the existing note first.
    f.Memo()->moveCursor(QTextCursor::End);
    // Keys go by name: the comma, ESPACO for the blank and three letters add ", sal".
    for (const char* k : {",", "ESPACO", "s", "a", "l"})
        f.Teclado()->Pressionar(QString::fromLatin1(k));
    QApplication::processEvents();
    EXPECT_EQ(f.Memo()->toPlainText(), QStringLiteral("bem passado, sal"));
    // The session's note follows the memo at once, without leaving the step.
    EXPECT_EQ(f.Sessao().Escolhas().Observacao, QStringLiteral("bem passado, sal"));
    // OK on the last step: nothing to move to, the item is not launched.
    f.Teclado()->Pressionar(QStringLiteral("ENTER"));
    QApplication::processEvents();
    // The on-screen ENTER differs from the physical Enter in the memo, which launches on this
    // step.
    EXPECT_EQ(tipo(f), tpObservacao);
    EXPECT_FALSE(f.Sessao().Confirmou());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.TextoBotaoLancar(), QStringLiteral("Lançar na Entrega 7"));
    Retratar(&f, QStringLiteral("wizard_observacao_teclado"));
}

TEST(WizardEscala, FatorCabeNaTelaEntre60E100PorCento) {
    // The cases fit the smaller of width / 1024 and height / 700, held between 0.6 and 1. For 800
    // x 600 that is 800 / 1024 = 0.78125, less than 600 / 700; for 1366 x 560 it is 560 / 700 =
    // 0.8. 400 x 300 would give about 0.39 and stops at 0.6. An empty size gives 1.
    const struct {
        QSize tela;
        double fator;
    } casos[] = {{{1920, 1080}, 1.0}, {{1024, 700}, 1.0}, {{1024, 768}, 1.0}, {{800, 600}, 0.78125},
                 {{1366, 560}, 0.8},  {{400, 300}, 0.6},  {{0, 0}, 1.0}};
    // The screen size is added to the message, since the loop would otherwise not tell which case
    // failed.
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(FatorDaTelaWizard(c.tela), c.fator)
            << c.tela.width() << "x" << c.tela.height();
}

TEST_F(WizardTela, FormularioEscaladoPeloFator) {
    TFWizardMontadoVendaV2 f(nullptr, 0.6);
    abrir(f);
    // 1024 x 700 at 0.6 is 614.4 x 420, and the fraction is dropped.
    EXPECT_EQ(f.size(), QSize(614, 420));
    ASSERT_EQ(f.CartoesVisiveis().size(), 3);
    EXPECT_EQ(f.CartoesVisiveis()[0]->size(), QSize(96, 112));
    tecla(f, Qt::Key_3);
    // The photo side is scaled too: 104 x 0.6 = 62.4, so the cache must hold it at 62.
    EXPECT_TRUE(esperarFoto(f, vG, 62));
    Retratar(&f, QStringLiteral("wizard_escala_60"));

    // The top bar drags the borderless window.
    QWidget* topo = f.findChild<QWidget*>(QStringLiteral("topo"));
    ASSERT_NE(topo, nullptr);
    const QPoint antes = f.pos();
    // The drag is made of hand-built events sent straight to the bar: a press at (200, 10), then a
    // move to (230, 50).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 10),
                      topo->mapToGlobal(QPointF(200, 10)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(topo, &press);
    // A move has no button of its own, hence NoButton, but the left one is held down, which is
    // what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(230, 50), topo->mapToGlobal(QPointF(230, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(topo, &move);
    // The window moves by the difference of the two points: 30 across and 40 down.
    EXPECT_EQ(f.pos(), antes + QPoint(30, 40));
}

TEST_F(WizardTela, EnterNoUltimoPassoComGrupoObrigatorioNuncaVisitado) {
    // Takes the note step away before the form opens, so the wizard ends on another step and Enter
    // is pressed there instead of in the memo.
    conn().executar(QStringLiteral("update produto set oferecerobs = false where codproduto = :p"),
                    {{"p", fachada}});
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    abrir(f);
    tecla(f, Qt::Key_1); // size P: whole only, in its flavour
    tecla(f, Qt::Key_Return);
    ASSERT_EQ(tipo(f), tpSabores);
    // A flavour is chosen so that the missing group, and not the flavour, is what stops the
    // launch.
    tecla(f, Qt::Key_1);
    const int ultimo = f.Sessao().Passos().size() - 1;
    ASSERT_GT(ultimo, 0);
    QWidget* rail = cartaoDoRail(f, ultimo);
    ASSERT_NE(rail, nullptr);
    // The rail jumps straight to the last step, so the steps between, the edge group among them,
    // are never shown.
    QTest::mouseClick(rail, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f.Sessao().IdxPasso(), ultimo);
    // Enter on the last step tries to launch. The required group is still checked, and one message
    // names it.
    tecla(f, Qt::Key_Return);
    ASSERT_EQ(dialogos.Mensagens.size(), 1);
    EXPECT_TRUE(dialogos.Ultimo().contains(QStringLiteral("\"Bordas\"")));
    EXPECT_EQ(dialogos.Mensagens[0].Tipo, shell::TTipoAlerta::TAPressioneESC);
    // The refusal leaves the form open and unconfirmed, so the operator can go back and choose.
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Sessao().Confirmou());
}

// The medium pizza by keys: Enter on the flavours with none chosen says what
// is missing and stays; reached another way, the greyed "Lançar" says it too.
TEST_F(WizardTela, EnterNosSaboresSemEscolhaDizOQueFaltaELancarTambem) {
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    abrir(f);
    tecla(f, Qt::Key_2); // size M
    tecla(f, Qt::Key_Return);
    ASSERT_EQ(tipo(f), tpSabores);
    const int sabores = f.Sessao().IdxPasso();
    ASSERT_TRUE(f.Sessao().Escolhas().Sabores.isEmpty());
    // The reason is taken from the session, so the test checks that the screen repeats it and not
    // how it is worded.
    const QString falta = f.Sessao().DicaLancar();
    ASSERT_FALSE(falta.isEmpty());
    tecla(f, Qt::Key_Return);
    EXPECT_EQ(f.Sessao().IdxPasso(), sabores) << "Enter stays on the flavours";
    // The notice is the session's tip with a full stop added.
    EXPECT_EQ(f.TextoAviso(), falta + QLatin1Char('.'));
    // The rail still moves on (only the size gates moving): the last step's
    // greyed button has its reason written beside it.
    const int ultimo = f.Sessao().Passos().size() - 1;
    QWidget* rail = cartaoDoRail(f, ultimo);
    ASSERT_NE(rail, nullptr);
    QTest::mouseClick(rail, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f.Sessao().IdxPasso(), ultimo);
    // The launch button is present though it cannot be used yet, with the reason in a separate
    // widget beside it.
    ASSERT_TRUE(f.LancarVisivel());
    ASSERT_NE(f.FaltaLancar(), nullptr);
    EXPECT_TRUE(f.FaltaLancar()->isVisible());
    // Collects the text actually painted by that widget, which a check of its text property would
    // not prove. The pieces are joined with spaces, since one text may be painted in several.
    QStringList pintados;
    for (const auto& t : mesalto::teste::TextosPintados(&f))
        if (t.autor == f.FaltaLancar())
            pintados << t.texto;
    EXPECT_EQ(pintados.join(QLatin1Char(' ')), f.Sessao().DicaLancar() + QLatin1Char('.'));
    Retratar(&f, QStringLiteral("wizard_lancar_sem_sabor"));
    // Once a flavour is in, the reason goes.
    QTest::mouseClick(cartaoDoRail(f, sabores), Qt::LeftButton);
    QApplication::processEvents();
    tecla(f, Qt::Key_1);
    ASSERT_EQ(f.Sessao().Escolhas().Sabores.size(), 1);
    // Back to the last step, where the reason is shown, to see what the chosen flavour changed.
    QTest::mouseClick(cartaoDoRail(f, ultimo), Qt::LeftButton);
    QApplication::processEvents();
    // The missing flavour may not have been the last obstacle. With nothing left the reason
    // disappears; otherwise it has to show the session's new tip.
    if (f.Sessao().DicaLancar().isEmpty()) {
        EXPECT_FALSE(f.FaltaLancar()->isVisible());
    } else {
        EXPECT_EQ(f.FaltaLancar()->text(), f.Sessao().DicaLancar() + QLatin1Char('.'));
    }
}

TEST_F(WizardTela, EscPerguntaSoQuandoAlgoFoiEscolhido) {
    {
        // This form lives in its own block, so it is gone before the second one opens.
        TFWizardMontadoVendaV2 f(nullptr, 1.0);
        abrir(f);
        tecla(f, Qt::Key_Escape); // nothing chosen: closes at once
        EXPECT_EQ(perguntas, 0);
        EXPECT_FALSE(f.isVisible());
    }
    TFWizardMontadoVendaV2 f(nullptr, 1.0);
    abrir(f);
    // Choosing a size is enough to count as work that could be lost.
    tecla(f, Qt::Key_2);
    // First refused, then accepted: the form stays open after the first Esc and closes as rejected
    // after the second.
    respostaSaida = false;
    tecla(f, Qt::Key_Escape);
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(f.isVisible());
    respostaSaida = true;
    tecla(f, Qt::Key_Escape);
    // The question is asked anew at each attempt; an earlier refusal is not remembered.
    EXPECT_EQ(perguntas, 2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(f.Sessao().Confirmou());
}

TEST_F(WizardTela, EntradaInstaladaRecusaSemAbrirATela) {
    // Puts the real screen behind TWizardProdutoMontado::Configurar. Both calls below must be
    // refused before it opens, since nothing here would drive a modal form.
    TFWizardMontadoVendaV2::Instalar();
    domain::venda::TItemEstruturadoConfig cfg;
    // A product that does not exist is cancelled silently.
    EXPECT_EQ(TWizardProdutoMontado::Configurar(TWizardMontadoParams::Criar(conn(), 999999), cfg),
              wrCancelado);
    EXPECT_TRUE(dialogos.Mensagens.isEmpty());
    // With its variants inactive the facade has no size left to offer. That is a fault in the
    // product data, so this time the operator gets a message naming the product.
    conn().executar(
        QStringLiteral("update produto set inativo = true where codproduto_fachada = :f"),
        {{"f", fachada}});
    EXPECT_EQ(TWizardProdutoMontado::Configurar(TWizardMontadoParams::Criar(conn(), fachada), cfg),
              wrCancelado);
    ASSERT_EQ(dialogos.Mensagens.size(), 1);
    EXPECT_TRUE(dialogos.Ultimo().startsWith(
        QStringLiteral("O produto \"Pizza\" está marcado como fachada")));
    // This fixture's TearDown does not reset the executor, so the test undoes its own
    // installation.
    TWizardProdutoMontado::DefinirExecutar({});
}

} // namespace
} // namespace mesalto::montado
