/*
 * Checks joining tables into one bill, receiving several tables together and splitting a join
 * again. The rule classes hold the list and the marks, word the texts and reach outside through
 * functions passed to them, so they run here without a database. The first table accepted is the
 * principal and the others wait in a queue behind it. The window cases follow the flow into the
 * database, where a join moves the items to the principal's order and frees the other table, and a
 * split opens that table again. A join must therefore be confirmed before there is something to
 * split.
 */
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "domain/entidades/mesa.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/dlg_juntar.h"
#include "plataforma/nucleo/frase_operador.h"
#include "retrato.h"

#include <QLabel>
#include <QLineEdit>
#include "controles/cards/lista_cards.h"
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include "controles/foundation/aviso.h"

#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

using A = TRegrasJuntarMesasV2::TAdicao;
using C = TRegrasJuntarMesasV2::TConfirmacao;

// Tables "1".."9" exist and are open; "9" is refused by the controller.
bool validar(const QString& nome, int& cod, QString& nomeMesa, QString& erro) {
    if (nome == QLatin1String("9")) {
        erro = QStringLiteral("A mesa 9 não está aberta.");
        return false;
    }
    // toInt gives 0 for text that is not a number, so the final test refuses such text as well as
    // zero and negative numbers.
    cod = nome.toInt();
    nomeMesa = nome;
    return cod > 0;
}

TEST(DlgJuntarMesas, ListaPrincipalERepetidas) {
    TRegrasJuntarMesasV2 r;
    // The flag chooses between joining (false) and receiving (true). The word is what the texts
    // call a table, so the same rules serve places that work with tabs.
    r.Preparar(false, QStringLiteral("mesa"));
    QString aviso;
    // A blank entry is ignored rather than refused, so an accidental Return brings no refusal.
    EXPECT_EQ(r.Acrescentar(QStringLiteral("  "), validar, aviso), A::Ignorada);
    EXPECT_EQ(r.Confirmacao(aviso), C::Vazia);
    EXPECT_EQ(aviso, QStringLiteral("Informe a mesa principal."));
    EXPECT_EQ(r.Acrescentar(QStringLiteral("9"), validar, aviso), A::Recusada);
    EXPECT_EQ(aviso, QStringLiteral("A mesa 9 não está aberta."));
    // The first table accepted takes the empty place of the principal, and the entry label changes
    // to ask for those to be joined to it.
    EXPECT_EQ(r.Acrescentar(QStringLiteral("3"), validar, aviso), A::Acrescentada);
    EXPECT_EQ(r.RotuloEntrada(), QStringLiteral("Juntar à principal"));
    // Joining needs at least two tables, so a principal alone is not enough, unlike in receiving
    // mode.
    EXPECT_EQ(r.Confirmacao(aviso), C::Falta);
    EXPECT_EQ(aviso, QStringLiteral("Acrescente ao menos uma mesa à lista."));
    EXPECT_FALSE(r.PodeConfirmar());
    // A repeat of the principal and a repeat within the queue give different answers, because the
    // operator is told something different in each case.
    EXPECT_EQ(r.Acrescentar(QStringLiteral("3"), validar, aviso), A::JaPrincipal);
    EXPECT_EQ(aviso, QStringLiteral("Essa já é a mesa principal."));
    EXPECT_EQ(r.Acrescentar(QStringLiteral("7"), validar, aviso), A::Acrescentada);
    EXPECT_EQ(r.Acrescentar(QStringLiteral("7"), validar, aviso), A::Repetida);
    EXPECT_EQ(aviso, QStringLiteral("Mesa 7 já está na lista."));
    EXPECT_EQ(r.Acrescentar(QStringLiteral("5"), validar, aviso), A::Acrescentada);
    // The queue leaves out the principal, 3, and keeps the order of entry: 7 came before 5, and
    // the codes are not sorted.
    EXPECT_EQ(r.CodsFila(), QStringLiteral("7,5"));
    EXPECT_TRUE(r.PodeConfirmar());
    EXPECT_EQ(r.Confirmacao(aviso), C::Juntar);
    // The principal leaves: the second one added takes its place.
    r.TirarPrincipal();
    EXPECT_EQ(r.Principal(), 7);
    EXPECT_EQ(r.CodsFila(), QStringLiteral("5"));
    // Tirar takes a table's code and not a position; the queue holds a single entry at this point.
    r.Tirar(5);
    EXPECT_EQ(r.CodsFila(), QString());
    // The queue is empty, so nobody moves up. The principal becomes 0 and the label asks for one
    // again.
    r.TirarPrincipal();
    EXPECT_EQ(r.Principal(), 0);
    EXPECT_EQ(r.RotuloEntrada(), QStringLiteral("Mesa principal"));
    EXPECT_EQ(r.DetalheSemPrincipal(), QStringLiteral("a primeira mesa que entrar recebe o consumo"));
}

TEST(DlgJuntarMesas, ModoReceberComUmaOuVariasComandas) {
    TRegrasJuntarMesasV2 r;
    r.Preparar(true, QStringLiteral("comanda"));
    QString aviso;
    EXPECT_EQ(r.TituloJanela(), QStringLiteral("Receber comandas"));
    EXPECT_EQ(r.RotuloTotal(), QStringLiteral("TOTAL A RECEBER"));
    EXPECT_EQ(r.RotuloEntrada(), QStringLiteral("Leia ou digite a comanda"));
    EXPECT_EQ(r.TextoConfirmarReceber(), QStringLiteral("Receber"));
    EXPECT_EQ(r.Confirmacao(aviso), C::Vazia);
    EXPECT_EQ(aviso, QStringLiteral("Leia ou digite a comanda."));
    r.Acrescentar(QStringLiteral("12"), validar, aviso);
    EXPECT_TRUE(r.PodeConfirmar());
    EXPECT_EQ(r.Confirmacao(aviso), C::ReceberUma);  // one tab goes to payment, nothing joined
    EXPECT_EQ(r.TextoConfirmarReceber(), QStringLiteral("Receber a comanda 12"));
    EXPECT_EQ(r.RotuloEntrada(), QStringLiteral("Mais uma comanda (junta na principal)"));
    // A scanner burst reading the same tab again adds nothing.
    EXPECT_EQ(r.Acrescentar(QStringLiteral("12"), validar, aviso), A::JaPrincipal);
    r.Acrescentar(QStringLiteral("13"), validar, aviso);
    r.Acrescentar(QStringLiteral("14"), validar, aviso);
    EXPECT_EQ(r.Principal(), 12);
    EXPECT_EQ(r.Confirmacao(aviso), C::Juntar);
    // The count includes the principal: 12 plus the queued 13 and 14 makes three. A second tab is
    // what turns the answer from receiving one into joining first.
    EXPECT_EQ(r.TextoConfirmarReceber(), QStringLiteral("Juntar 3 comandas e receber"));
}

TEST(DlgSepararMesas, MarcasResumoESeparacaoParcial) {
    QVector<mesa::TJuncaoResumo> j(3);
    j[0].Id = 10, j[0].NomeOrigem = QStringLiteral("4"), j[0].Livre = true, j[0].Total = 20, j[0].Pessoas = 1;
    // Row 0 alone has an hour, so its detail is the one that says when the table joined; row 2
    // shows just its people.
    j[0].Hora = QDateTime(QDate(2026, 12, 18), QTime(20, 5));
    // Livre is false when the origin table is in use again and so cannot take its items back.
    j[1].Id = 11, j[1].NomeOrigem = QStringLiteral("5"), j[1].Livre = false, j[1].Total = 8;
    j[2].Id = 12, j[2].NomeOrigem = QStringLiteral("6"), j[2].Livre = true, j[2].Total = 12.5, j[2].Pessoas = 3;
    TRegrasSepararMesasV2 r;
    r.Carregar(j);
    EXPECT_EQ(r.QtdMarcadas(), 0);  // two free rows: nothing marked
    EXPECT_EQ(r.Linhas()[0].Detalhe, QStringLiteral("1 pessoa · juntou às 20:05"));
    EXPECT_EQ(r.Linhas()[1].Detalhe, QStringLiteral("aberta de novo — não recebe o consumo de volta"));
    EXPECT_EQ(r.Linhas()[2].Detalhe, QStringLiteral("3 pessoas"));
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Separar"));
    // With nothing marked the total is a dash, not a zero amount, and the button carries no count.
    EXPECT_EQ(r.TextoTotal(), QStringLiteral("—"));
    EXPECT_EQ(r.TextoResumo(QStringLiteral("3")), QStringLiteral("nenhuma mesa marcada — toque nas que voltam"));
    EXPECT_FALSE(r.Marcar(1, true));  // reopened origin: never undone
    EXPECT_TRUE(r.Marcar(0, true));
    EXPECT_TRUE(r.Marcar(2, true));
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Separar 2 mesas"));
    // The sum covers the marked rows, 20 + 12.5 = 32.50; the 8 of the reopened table stays out.
    EXPECT_EQ(r.TextoTotal(), QStringLiteral("R$ 32,50"));
    EXPECT_EQ(r.TextoResumo(QStringLiteral("3")), QStringLiteral("2 mesas marcadas · o resto fica na mesa 3"));
    // The result holds the ids of the joins and not the row positions: rows 0 and 2 give 10 and
    // 12.
    EXPECT_EQ(r.IdsMarcados(), (QList<int>{10, 12}));

    // The second join fails: the first counts and the message says so.
    const auto res = TRegrasSepararMesasV2::Separar(r.IdsMarcados(), [](int id) {
        // Acao alone separates a finished split from a failed one. Join 10 counts as done even
        // though its answer carries the same message as the failing join 12.
        auto a = std::make_unique<domain::TAcaoMesa>();
        a->Acao = id == 10 ? QString::fromUtf8(domain::TAcaoMesa::AcaoDesfazerJuncaoOk)
                           : QString::fromUtf8(domain::TAcaoMesa::AcaoMensagem);
        a->Mensagem = QStringLiteral("A mesa 6 foi aberta de novo.");
        return a;
    });
    EXPECT_EQ(res.Separadas, 1);
    EXPECT_EQ(res.Erro, QStringLiteral("A mesa 6 foi aberta de novo."));
    // The sentence depends on how many splits went through: with at least one done it speaks of
    // some tables, with zero it says that none was separated.
    EXPECT_EQ(TRegrasSepararMesasV2::MensagemFalha(res.Separadas), QStringLiteral("Nem todas as mesas foram separadas."));
    EXPECT_EQ(TRegrasSepararMesasV2::MensagemFalha(0), QStringLiteral("As mesas não foram separadas."));
    const auto excecao = TRegrasSepararMesasV2::Separar({1, 2}, [](int id) -> std::unique_ptr<domain::TAcaoMesa> {
        // The failing call comes first, so a count of 1 can come only from carrying on past the
        // exception. The text of an ErroOperador reaches the operator unchanged, unlike that of
        // the standard exceptions below.
        if (id == 1)
            throw erros::ErroOperador("A mesa 1 está sendo usada em outro terminal.");
        auto a = std::make_unique<domain::TAcaoMesa>();
        a->Acao = QString::fromUtf8(domain::TAcaoMesa::AcaoDesfazerJuncaoOk);
        return a;
    });
    EXPECT_EQ(excecao.Separadas, 1);  // the loop goes on after an error
    EXPECT_EQ(excecao.Erro, QString::fromUtf8("A mesa 1 está sendo usada em outro terminal."));
    // Portuguese text thrown as a plain std error is outside text: the operation's sentence shows.
    const auto fora = TRegrasSepararMesasV2::Separar({1}, [](int) -> std::unique_ptr<domain::TAcaoMesa> {
        throw std::runtime_error("conexão perdida");
    });
    EXPECT_TRUE(fora.Erro.startsWith(QStringLiteral("A operação não foi concluída."))) << fora.Erro.toStdString();
    // A library's text in the loop: the operator reads the sentence, not the vector's complaint.
    const auto biblioteca = TRegrasSepararMesasV2::Separar({1}, [](int) -> std::unique_ptr<domain::TAcaoMesa> {
        throw std::out_of_range("vector::_M_range_check: __n (which is 3) >= this->size() (which is 2)");
    });
    EXPECT_EQ(biblioteca.Separadas, 0);
    EXPECT_TRUE(biblioteca.Erro.startsWith(QStringLiteral("A operação não foi concluída."))) << biblioteca.Erro.toStdString();
    EXPECT_FALSE(biblioteca.Erro.contains(QStringLiteral("vector"))) << biblioteca.Erro.toStdString();

    // Dropping index 2 removes table 6. That leaves table 4, which is free, and table 5, which is
    // not.
    j.remove(2);
    r.Carregar(j);
    EXPECT_EQ(r.QtdMarcadas(), 1);  // the only free row comes marked
    EXPECT_EQ(r.TextoBotao(), QStringLiteral("Separar 1 mesa"));
}

// Opens the join and split windows on the fixture's database. It adds ways to click at the place
// where a card or one of its controls stands, and to read a single value back with SQL.
class DlgJuntarTela : public mesa::teste_salao::SalaoTeste {
protected:
    // To whatever stands at that point, as a real click goes.
    static void Clicar(QWidget* w, QPoint p) {
        // sendEvent delivers to exactly the widget it is given and does not look for a child under
        // the point, so the target is found here. When no child is there, the click goes to w
        // itself. The position must then be expressed in the target's own coordinates.
        QWidget* alvo = w->childAt(p);
        if (!alvo)
            alvo = w;
        const QPointF q = alvo->mapFrom(w, p);
        QMouseEvent press(QEvent::MouseButtonPress, q, alvo->mapToGlobal(q), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // The buttons argument gives the state after the event, so it holds the left button on the
        // press and none on the release.
        QMouseEvent solta(QEvent::MouseButtonRelease, q, alvo->mapToGlobal(q), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(alvo, &press);
        QApplication::sendEvent(alvo, &solta);
        // Work queued by the click is finished before the caller checks its effect.
        QApplication::processEvents();
    }
    // A click on a card, left of its texts (the marker's place).
    static void ClicarNoCard(controles::TListaCardsC* l, int i) {
        // TelaDe turns the card's rectangle into the list's own coordinates, which are the ones
        // Clicar expects.
        const QRect r = l->TelaDe(l->RetanguloDe(i));
        Clicar(l, QPoint(r.left() + 16, r.center().y()));
    }
    // A click on a control of the card template, where it stands on card i.
    static void ClicarNoModelo(controles::TListaCardsC* l, int i, QWidget* controle) {
        // The template's control has a single geometry, measured from the corner of a card. Adding
        // the corner of card i gives the point to click on that card.
        const QRect r = l->TelaDe(l->RetanguloDe(i));
        Clicar(l, r.topLeft() + controle->geometry().center());
    }
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
    }
    QVariant valor(const QString& sql) {
        // A query without rows gives an invalid QVariant, which reads as 0 or as an empty string,
        // so a missing row makes a comparison fail instead of reading beyond the result.
        const auto r = conn().executar(sql);
        return r.linhas() ? r.valor(0, 0) : QVariant();
    }
};

TEST_F(DlgJuntarTela, JuntaDuasMesasEDepoisSepara) {
    TFJuntarMesasRestV2 f(conn(), false);
    f.Preparar(QStringLiteral("3"), false);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Regras().Principal(), 3);
    EXPECT_EQ(f.CartaoPrincipal()->Nome()->text(), QStringLiteral("3"));
    EXPECT_EQ(f.CartaoPrincipal()->Status()->text(), QStringLiteral("PRINCIPAL"));
    EXPECT_TRUE(f.CartaoPrincipal()->Status()->isVisible());
    EXPECT_EQ(f.Titulo()->TextoPill(), QStringLiteral("na mesa 3"));
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_FALSE(f.BotaoDesfazer()->isVisible());
    EXPECT_EQ(f.TotalResumo()->text(), QStringLiteral("nenhuma mesa na lista"));
    f.Entrada()->setText(QStringLiteral("3"));
    QTest::keyClick(f.Entrada()->Campo(), Qt::Key_Return);
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Essa já é a mesa principal."));
    // the refusal sits below the title bar, never over its pill
    auto* aviso = f.findChild<controles::TJanelaAvisoC*>();
    // The assertion stops the test here when no notice exists, since the pointer is used in the
    // next lines.
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_GT(aviso->geometry().top(), f.Titulo()->geometry().bottom());
    EXPECT_TRUE(f.Acrescentar(QStringLiteral("7")));
    EXPECT_FALSE(f.Acrescentar(QStringLiteral("7")));
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Mesa 7 já está na lista."));
    EXPECT_FALSE(f.Acrescentar(QStringLiteral("1")));  // free: refused by the controller
    EXPECT_EQ(f.Fila()->Quantidade(), 1);
    EXPECT_TRUE(f.BotaoConfirmar()->isEnabled());
    // The total includes the principal's own consumption: 15.00 comes from table 7 and the
    // remaining 50.00 from table 3.
    EXPECT_EQ(f.Total()->text(), QStringLiteral("R$ 65,00"));
    EXPECT_TRUE(f.BotaoConfirmar()->Texto().startsWith(QStringLiteral("Juntar 1 mesa na")));
    teste::Retratar(&f, QStringLiteral("juntar_mesas"));
    f.Confirmar();
    ASSERT_TRUE(f.Confirmou());
    // After the join, table 7 is free and its product 7 is found in order 30, which belongs to
    // table 3.
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 7")).toString(), QStringLiteral("LIVRE"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from produtopedido where codpedido = 30 and codproduto = 7")).toInt(), 1);

    // Opened again for 3: the undo button shows; the split gives table 7 back.
    TFJuntarMesasRestV2 g(conn(), false);
    g.Preparar(QStringLiteral("3"), false);
    g.show();
    QApplication::processEvents();
    EXPECT_TRUE(g.BotaoDesfazer()->isVisible());

    TFSepararMesasRestV2 s(conn());
    // Code and name are passed separately because they can differ: in this fixture the table named
    // 15 has code 5.
    s.Preparar(3, QStringLiteral("3"));
    s.show();
    QApplication::processEvents();
    ASSERT_EQ(s.Lista()->Quantidade(), 1);
    EXPECT_EQ(s.CartaoPrincipal()->Status()->text(), QStringLiteral("PRINCIPAL"));
    EXPECT_TRUE(s.Regras().Marcada(0));  // the only one comes marked
    EXPECT_TRUE(s.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(s.BotaoConfirmar()->Texto(), QStringLiteral("Separar 1 mesa"));
    // The amount is what goes back to table 7, 15.00, and not the 65.00 of the joined bill.
    EXPECT_EQ(s.Total()->text(), QStringLiteral("R$ 15,00"));
    teste::Retratar(&s, QStringLiteral("separar_mesas"));
    s.Separar();
    EXPECT_EQ(s.Separadas(), 1);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 7")).toString(), QStringLiteral("ABERTA"));

    // A join that was undone is no longer offered, so the same table now opens with an empty list
    // and a disabled button.
    TFSepararMesasRestV2 vazio(conn());
    vazio.Preparar(3, QStringLiteral("3"));
    vazio.show();
    QApplication::processEvents();
    EXPECT_EQ(vazio.Lista()->Quantidade(), 0);
    EXPECT_EQ(vazio.Lista()->TextoVazio(), QStringLiteral("Nenhuma junção para desfazer"));
    EXPECT_FALSE(vazio.BotaoConfirmar()->isEnabled());
}

TEST_F(DlgJuntarTela, ReceberUmaComandaNaoJuntaNada) {
    TFJuntarMesasRestV2 f(conn(), true);
    // No table is given, so the list starts empty and the button stays disabled until the first
    // one is entered.
    f.Preparar({}, true);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Receber mesas"));
    EXPECT_EQ(f.TotalRotulo()->text(), QStringLiteral("TOTAL A RECEBER"));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Receber"));
    EXPECT_FALSE(f.BotaoConfirmar()->isEnabled());
    EXPECT_TRUE(f.Acrescentar(QStringLiteral("7")));
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), QStringLiteral("Receber a mesa 7"));
    EXPECT_EQ(f.Total()->text(), QStringLiteral("R$ 15,00"));
    EXPECT_EQ(f.TotalResumo()->text(), QStringLiteral("1 mesa"));
    teste::Retratar(&f, QStringLiteral("receber_mesas"));
    f.Confirmar();
    EXPECT_TRUE(f.Confirmou());
    // A single table needs no join, so confirming must leave the data as it was: table 7 still
    // open and no row in juncao_mesa.
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 7")).toString(), QStringLiteral("ABERTA"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from juncao_mesa")).toInt(), 0);
}

// "Receber" with a table chosen on the board: that table, when open, is the
// first tab read (its confirm goes to its payment); a free one is not.
TEST_F(DlgJuntarTela, ReceberComecaPelaMesaDoQuadro) {
    // Table 7 is open and is read at once. Table 1 is free, and 0 stands for no table chosen; both
    // start with an empty list.
    struct Caso {
        int naTela;
        QList<int> lidas;
        const char* confirmar;
    } casos[] = {{7, {7}, "Receber a mesa 7"}, {1, {}, "Receber"}, {0, {}, "Receber"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.naTela);
        QList<int> vistas;
        QString texto;
        // Receber does not return until its window closes, so the timer is set before the call and
        // fires inside the window's event loop. It copies out what the window shows and then
        // rejects it; without that the test would wait forever.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TFJuntarMesasRestV2*>(w); f && f->isVisible()) {
                    vistas = f->Regras().Mesas();
                    texto = f->BotaoConfirmar()->Texto();
                    f->reject();
                }
        });
        // Starting at -1 shows that a cancelled call writes 0 and does not just leave the variable
        // alone.
        int principal = -1;
        EXPECT_FALSE(TFJuntarMesasRestV2::Receber(conn(), c.naTela, principal));
        EXPECT_EQ(principal, 0);
        EXPECT_EQ(vistas, c.lidas);
        EXPECT_EQ(texto, QString::fromUtf8(c.confirmar));
    }
}

TEST_F(DlgJuntarTela, SepararSemJuncaoAvisaENaoAbre) {
    QString texto;
    mesa::TTomAvisoV2 tom = mesa::TTomAvisoV2::taNormal;
    // The function stands in for the visible notice and records text and tone. The tone starts as
    // normal, so the later check for an alert proves that it was passed.
    const mesa::TAvisoV2 aviso = [&](const QString& t, mesa::TTomAvisoV2 tt) {
        texto = t;
        tom = tt;
    };
    bool recarregou = false;
    // Table 3 is open without joins and table 1 is free, and each reason has its own sentence.
    // Both calls return false without a window that would wait for an answer.
    EXPECT_FALSE(SepararMesasV2(conn(), 3, &aviso, [&] { recarregou = true; }));
    EXPECT_EQ(texto, QStringLiteral("Nenhuma junção para desfazer nesta mesa."));
    EXPECT_EQ(tom, mesa::TTomAvisoV2::taAlerta);
    // An empty reload function is accepted here: nothing was undone, so there is nothing to
    // reload.
    EXPECT_FALSE(SepararMesasV2(conn(), 1, &aviso, {}));
    EXPECT_EQ(texto, QStringLiteral("Mesa 1 está livre."));
    EXPECT_FALSE(recarregou);
}

// The queue and the split list are cards: "Tirar da lista" on a card takes
// that table out; on the split list a tap marks a join that can go back, never
// one whose origin was opened again, and "Separar" undoes only the marked.
TEST_F(DlgJuntarTela, CardsDaFilaEDaSeparacao) {
    TFJuntarMesasRestV2 f(conn(), false);
    f.Preparar(QStringLiteral("3"), false);
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.Acrescentar(QStringLiteral("7")));
    ASSERT_TRUE(f.Acrescentar(QStringLiteral("15")));
    // The cards need their final places before a click is aimed at them.
    QApplication::processEvents();
    ASSERT_EQ(f.Fila()->Quantidade(), 2);
    EXPECT_EQ(f.Fila()->DadosDe(0).Chave, QStringLiteral("7"));
    // The card's key is the table's code, so the table entered as 15 appears under 5. The same
    // code is used in the SQL checks below.
    EXPECT_EQ(f.Fila()->DadosDe(1).Chave, QStringLiteral("5"));
    teste::Retratar(&f, QStringLiteral("juntar_mesas_fila"));
    ClicarNoModelo(f.Fila(), 0, f.BotaoTirarDaFila());
    // Mesas lists the principal first and then the queue, so taking out 7 leaves 3 and 5.
    EXPECT_EQ(f.Regras().Mesas(), (QList<int>{3, 5}));
    ASSERT_EQ(f.Fila()->Quantidade(), 1);
    EXPECT_EQ(f.Fila()->DadosDe(0).Chave, QStringLiteral("5"));
    ASSERT_TRUE(f.Acrescentar(QStringLiteral("7")));
    f.Confirmar();
    ASSERT_TRUE(f.Confirmou());
    EXPECT_EQ(valor(QStringLiteral("select count(*) from juncao_mesa")).toInt(), 2);

    // Table 7 is opened again: its join stays; only 15 can go back.
    conn().executar(QStringLiteral("update mesa set status = 'ABERTA' where codmesa = 7"));
    // The status is changed before this window is prepared, so the row of table 7 is loaded as not
    // free.
    TFSepararMesasRestV2 s(conn());
    s.Preparar(3, QStringLiteral("3"));
    s.show();
    QApplication::processEvents();
    ASSERT_EQ(s.Lista()->Quantidade(), 2);
    // The order of the rows is not taken for granted. The row of table 7 is looked up by name, and
    // with exactly two rows the other index is 1 minus it: 0 gives 1 and 1 gives 0.
    const int sete = s.Regras().Linhas()[0].Nome == QLatin1String("7") ? 0 : 1, quinze = 1 - sete;
    EXPECT_EQ(s.Regras().Linhas()[quinze].Nome, QStringLiteral("15"));
    EXPECT_FALSE(s.Regras().Linhas()[sete].Livre);
    EXPECT_TRUE(s.Lista()->EstaMarcado(quinze));  // the only free one comes marked
    // A tap reverses the mark. This row came marked, so the first tap clears it and leaves nothing
    // to separate.
    ClicarNoCard(s.Lista(), quinze);
    EXPECT_FALSE(s.Lista()->EstaMarcado(quinze));
    EXPECT_FALSE(s.BotaoConfirmar()->isEnabled());
    EXPECT_EQ(s.Resumo()->text(), QStringLiteral("nenhuma mesa marcada — toque nas que voltam"));
    // The list and the rules each keep the mark, and both are checked because a refused tap must
    // not leave them disagreeing.
    ClicarNoCard(s.Lista(), sete);
    EXPECT_FALSE(s.Lista()->EstaMarcado(sete));
    EXPECT_FALSE(s.Regras().Marcada(sete));
    ClicarNoCard(s.Lista(), quinze);
    EXPECT_TRUE(s.Lista()->EstaMarcado(quinze));
    EXPECT_TRUE(s.Regras().Marcada(quinze));
    EXPECT_EQ(s.BotaoConfirmar()->Texto(), QStringLiteral("Separar 1 mesa"));
    // The expected text is built from the row's own amount, so the check does not depend on how
    // much table 15 consumed.
    EXPECT_EQ(s.Total()->text(), MoedaDlg(s.Regras().Linhas()[quinze].Total));
    teste::Retratar(&s, QStringLiteral("separar_mesas_cards"));
    // Return sent to the window separates the marked tables, as the button does.
    QTest::keyClick(&s, Qt::Key_Return);
    EXPECT_EQ(s.Separadas(), 1);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 5")).toString(), QStringLiteral("ABERTA"));
    // "is not true" also counts rows where desfeita is null, which "= false" would miss. The one
    // join left standing is that of table 7.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from juncao_mesa where desfeita is not true")).toInt(), 1);
}

} // namespace
} // namespace mesalto::mesa_telas
