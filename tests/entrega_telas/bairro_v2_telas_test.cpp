// "Bairros e taxa de entrega" and its editor over neighbourhoods that the
// customers write in several ways.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"
#include "entrega_telas/bairro_v2_telas.h"
#include "mesa_telas/registro_comandos_v2.h"
#include "plataforma/bd/conexao.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Exercises the neighbourhood list and its editor over a test database, from key or click to
// notice and stored row. SetUp writes just the configuration, with default fee 6; a test that
// needs neighbourhoods and customers calls povoar before building the form, and the empty list
// test relies on not calling it. Fee prompts, confirmations and the editor are replaced by lambdas
// that record what was asked and give the answer the test wants.
class BairroV2Tela : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("insert into configuracao (taxaentrega) values (6)"));
    }
    // Four neighbourhoods, two of them sharing the fee 5 and one with a null fee. Among the seven
    // customers, three write Jardim América in different ways, one lives in Centro, and three live
    // in places that are not registered.
    void povoar() {
        conn().executar(QStringLiteral("insert into bairro (nome, taxa) values ('Jardim América', 5), ('Centro', 5), "
                                       "('Vila Rica', 8), ('Alto', NULL)"));
        for (const char* b : {"jardim america", "JARDIM AMÉRICA", "Jardim América", "Centro", "Morro Azul", "morro azul", "Lagoa"})
            conn().executar(QStringLiteral("insert into cliente (razaosocialnome, bairro) values ('C', :b)"),
                            {{"b", QString::fromUtf8(b)}});
    }
    int contar(const QString& sql) { return conn().executar(sql).unicoValor().toInt(); }
};

TEST_F(BairroV2Tela, ListaMostraGrafiasSugestoesEBusca) {
    povoar();
    TFListaBairroRestV2 f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->TextoPill(), "4 bairros");
    EXPECT_EQ(f.TaxaPadrao()->text(), "R$ 6,00");
    // The count is of groups, not customers: Morro Azul with its two spellings, and Lagoa.
    EXPECT_EQ(f.Botao("Sugestões")->Texto(), "Sugestões (2)");
    ASSERT_TRUE(f.Bairros().Locate("nome", "Jardim América"));
    // The three spellings, with and without accent or capitals, are counted for the same
    // neighbourhood.
    EXPECT_EQ(f.Bairros().FieldByName("clientes").AsInteger(), 3);
    EXPECT_TRUE(f.Bairros().FieldByName("grafias").AsString().startsWith("escrito nos clientes: "));
    entrega_telas::teste::Retratar(&f, "lista_bairros");
    // The search ignores case and accents, so AMERICA finds Jardim América.
    QTest::keyClicks(f.Busca()->EditNativo(), "AMERICA");
    EXPECT_EQ(f.Bairros().RecordCount(), 1);
    f.Busca()->setText(QStringLiteral("xyz"));
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_End); // any key after a programmatic change
    QApplication::processEvents();
    QTest::keyClicks(f.Busca()->EditNativo(), "q");
    EXPECT_EQ(f.Bairros().RecordCount(), 0);
    // The message quotes the whole search text: the "xyz" set by code plus the "q" typed after it.
    EXPECT_EQ(f.Grade()->TextoVazio(), "Nenhum bairro com \"xyzq\"");
    // With no row left there is nothing to edit.
    EXPECT_FALSE(f.Botao("Alterar")->isEnabled());
    // Esc works in two steps: the first empties the search and brings the four rows back, the
    // second closes the form as rejected.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Bairros().RecordCount(), 4);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

// Each row's pencil and bin, with their hints, act on that row; the name is
// bold under the accent header; the search clears with its own button.
TEST_F(BairroV2Tela, AcoesDaLinhaComDicasEBuscaComLimpar) {
    povoar();
    TFListaBairroRestV2 f(conn());
    QList<int> editados;
    // Records the code it is asked to edit instead of opening the modal editor, which would hold
    // up the test.
    f.AbrirEditor = [&](int cod) {
        editados << cod;
        return 0;
    };
    QString pergunta;
    // Answers no, so the bin's click must leave the table as it was.
    f.Confirmar = [&](const QString&, const QString& p, const QString&) {
        pergunta = p;
        return false;
    };
    f.show();
    QApplication::processEvents();
    auto* g = f.Grade();
    EXPECT_EQ(g->EstiloCabecalho(), controles::ecAcento);
    // The columns are looked up by type and field name, so the test does not depend on their
    // order. The -1 start lets the ASSERT_GE lines stop the test before a missing column is used
    // as an index.
    int colAcoes = -1, colNome = -1;
    for (int c = 0; c < g->ColumnCount(); ++c) {
        if (g->Coluna(c)->Tipo() == controles::tcAcoes)
            colAcoes = c;
        if (g->Coluna(c)->FieldName() == QLatin1String("nome"))
            colNome = c;
    }
    ASSERT_GE(colAcoes, 0);
    ASSERT_GE(colNome, 0);
    EXPECT_TRUE(g->Coluna(colNome)->Negrito());
    // Asks the grid for the button rectangles of a row, index 0 being the pencil and 1 the bin.
    // The cell's height is replaced by the effective row height before the buttons are laid out in
    // it. They are computed at each call, in viewport coordinates, which is what the clicks and
    // the help event need.
    auto botoes = [&](int linha) {
        QRect cel = g->RetanguloCelula(colAcoes, linha);
        cel.setHeight(g->AlturaLinhaEfetiva());
        return g->RetangulosDasAcoes(colAcoes, linha, cel);
    };
    // Sends the tooltip event straight to the viewport instead of waiting for the mouse to rest.
    // Qt wants both the local and the global position. An empty string means that no hint came up.
    auto dica = [&](const QPoint& pv) {
        QHelpEvent h(QEvent::ToolTip, pv, g->viewport()->mapToGlobal(pv));
        QApplication::sendEvent(g->viewport(), &h);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    ASSERT_EQ(botoes(1).size(), 2);
    EXPECT_EQ(dica(botoes(1)[0].center()), QStringLiteral("Alterar o bairro (Enter)"));
    EXPECT_EQ(dica(botoes(1)[1].center()), QStringLiteral("Excluir o bairro (Del)"));
    // The tooltip belongs to the whole application, so it is dismissed before the picture is
    // taken.
    QToolTip::hideText();
    entrega_telas::teste::Retratar(&f, "lista_bairros_acoes");

    // Rows by name: Alto, Centro, Jardim América, Vila Rica.
    const int jardim = contar(QStringLiteral("select codbairro from bairro where nome = 'Jardim América'"));
    // Row 2 counts from zero, so it is Jardim América. Its code is read from the table rather than
    // assumed, as the database assigns it.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, botoes(2)[0].center());
    EXPECT_EQ(editados, QList<int>{jardim});
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, botoes(0)[1].center());
    EXPECT_EQ(pergunta, QStringLiteral("Excluir o bairro Alto?"));
    // All four rows are still there because the confirmation was refused.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro")), 4);

    ASSERT_TRUE(f.Busca()->MostrarLimpar());
    QTest::keyClicks(f.Busca()->EditNativo(), "vila");
    EXPECT_EQ(f.Bairros().RecordCount(), 1);
    QTest::mouseClick(f.Busca(), Qt::LeftButton, {}, f.Busca()->RetanguloLimpar().center());
    QApplication::processEvents();
    EXPECT_TRUE(f.Busca()->Text().isEmpty());
    EXPECT_EQ(f.Bairros().RecordCount(), 4);
}

// Without povoar there are no neighbourhoods and no customers, so the row buttons are disabled and
// the suggestions button shows no count at all, not "(0)".
TEST_F(BairroV2Tela, ListaVaziaDesabilitaAcoes) {
    TFListaBairroRestV2 f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Grade()->TextoVazio(), "Nenhum bairro cadastrado");
    for (const char* b : {"Alterar", "Excluir", "Reajustar taxa"})
        EXPECT_FALSE(f.Botao(QString::fromUtf8(b))->isEnabled()) << b;
    EXPECT_EQ(f.Botao("Sugestões")->Texto(), "Sugestões");
    // The shortcut still answers while its button is disabled: it gives a notice, and no fee is
    // asked for.
    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_EQ(f.UltimoAvisoDado(), "Escolha na lista um bairro com a taxa que vai mudar.");
}

TEST_F(BairroV2Tela, ReajusteEExclusao) {
    povoar();
    TFListaBairroRestV2 f(conn());
    QString pergunta, detalhe;
    // The new fee goes back through v, and true accepts it. Both lambdas write to pergunta, so it
    // holds the last question asked: finding the fee prompt there after F7 shows that no
    // confirmation came after it.
    f.PedirTaxa = [&](const QString&, const QString& p, double& v) {
        pergunta = p;
        v = 6;
        return true;
    };
    f.Confirmar = [&](const QString&, const QString& p, const QString& d) {
        pergunta = p;
        detalhe = d;
        return true;
    };
    f.show();
    QApplication::processEvents();
    // The adjustment covers every neighbourhood with the fee of the current row: Centro has 5, so
    // Jardim América, also 5, changes with it, while Vila Rica (8) and Alto (null) stay out.
    ASSERT_TRUE(f.Bairros().Locate("nome", "Centro"));
    QTest::keyClick(&f, Qt::Key_F7);
    EXPECT_EQ(pergunta, "Nova taxa dos 2 bairros de R$ 5,00");
    EXPECT_EQ(f.UltimoAvisoDado(), "2 bairros passaram de R$ 5,00 para R$ 6,00.");
    // Before F7 no neighbourhood had fee 6, so the count of 2 is exactly the rows changed.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where taxa = 6")), 2);
    EXPECT_EQ(f.Bairros().FieldByName("nome").AsString(), "Centro") << "stays on the row";

    ASSERT_TRUE(f.Bairros().Locate("nome", "Jardim América"));
    f.Grade()->setFocus();
    QTest::keyClick(f.Grade(), Qt::Key_Delete);
    EXPECT_EQ(pergunta, "Excluir o bairro Jardim América?");
    // The R$ 6,00 here is the default from the configuration, which customers pay once their
    // neighbourhood is gone. It happens to equal the fee just given to the row.
    EXPECT_EQ(detalhe, "Os 3 clientes dele passam a pagar a taxa padrão (R$ 6,00).");
    EXPECT_EQ(f.UltimoAvisoDado(), "Bairro excluído.");
    EXPECT_EQ(f.Titulo()->TextoPill(), "3 bairros");
    EXPECT_EQ(f.Bairros().FieldByName("nome").AsString(), "Vila Rica") << "the next row";
}

// Walks the editor through a refused duplicate, a refused negative fee and a good save, all on one
// form, then reopens the saved row on a second form.
TEST_F(BairroV2Tela, EditorRecusaJaExisteEGrava) {
    povoar();
    // Code 0 opens the editor for a new neighbourhood, with the default fee filled in.
    TFCadastroBairroRestV2 f(conn(), 0);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), "Novo bairro");
    EXPECT_EQ(f.Taxa()->Text(), "6,00");
    EXPECT_EQ(f.Grafias()->text(), "Digite o nome: a tela mostra quantos clientes moram no bairro.");
    QTest::keyClicks(f.Nome()->EditNativo(), "jardim america");
    // The customer count follows the typing, before anything is saved, and matches all three
    // spellings.
    EXPECT_EQ(f.Info().Qtd, "3 clientes");
    // The duplicate is recognised without accent or capitals, and the notice names it as
    // registered. The seal on the name field appears with this failed save, so the picture has to
    // be taken after it.
    EXPECT_FALSE(f.Gravar());
    EXPECT_EQ(f.UltimoAvisoDado(), "Já existe o bairro Jardim América. Escolha outro nome.");
    EXPECT_EQ(f.Nome()->TextoSelo(), "JÁ EXISTE");
    const QImage foto = entrega_telas::teste::Retratar(&f, "bairro_ja_existe");
    {
        // The seal is painted in the error colour inside the name's frame.
        const QRect r = f.Nome()->geometry().translated(f.Nome()->parentWidget()->mapTo(&f, QPoint()));
        const QColor erro = controles::ParaQColor(controles::Paleta.Erro);
        int pontos = 0;
        // Counts exact matches of the error colour in the right half of the field, where the seal
        // is drawn. Blended pixels on the edges of letters do not count, so a threshold is used
        // instead of an exact number.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + r.width() / 2; x <= r.right(); ++x)
                if (foto.pixelColor(x, y) == erro)
                    ++pontos;
        EXPECT_GT(pontos, 20);
    }
    f.Nome()->setText(QString());
    // Outer spaces are dropped and inner runs become one: this is stored as "Morro Azul", and it
    // already counts the two customers while being typed.
    QTest::keyClicks(f.Nome()->EditNativo(), "  Morro   Azul ");
    EXPECT_TRUE(f.Nome()->TextoSelo().isEmpty()) << "typing clears the seal";
    EXPECT_EQ(f.Info().Qtd, "2 clientes");
    f.Taxa()->setText(QStringLiteral("-1"));
    EXPECT_FALSE(f.Gravar());
    EXPECT_EQ(f.UltimoAvisoDado(), "A taxa não pode ser negativa.");
    // The comma is the decimal separator on screen; the table receives 7.5.
    f.Taxa()->setText(QStringLiteral("7,50"));
    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where nome = 'Morro Azul' and taxa = 7.5")), 1);

    // CodGravado gives the code of the row just inserted, so the second form opens in edit mode
    // with the name in its pill.
    TFCadastroBairroRestV2 g(conn(), f.CodGravado());
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.Titulo()->Titulo(), "Bairro");
    EXPECT_EQ(g.Titulo()->TextoPill(), "Morro Azul");
    // Changing just the capitals gives the same name for the duplicate check, which must not take
    // the row for a duplicate of itself.
    g.Nome()->setText(QStringLiteral("MORRO AZUL"));
    EXPECT_TRUE(g.Gravar()) << "same key, same code";
    EXPECT_EQ(g.CodGravado(), f.CodGravado());
}

TEST_F(BairroV2Tela, RegistradoNoMenu) {
    InstalarListaBairroV2(conn());
    EXPECT_TRUE(mesa_telas::RegistroComandosV2().Registrado(QStringLiteral("bairros")));
    // The command was installed with this test's connection, so it is taken out again and later
    // tests do not find it registered.
    mesa_telas::RegistroComandosV2().Remover(QStringLiteral("bairros"));
}

} // namespace
