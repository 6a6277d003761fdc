// The reprint of a closing report: the day's movements, a bad date that
// leaves the list, the choice required, and the window offscreen.

#include "suporte/retrato_verificado.h"
#include "controles/grid/data.h"
#include "controles/grid/db_grid.h"
#include "pagamento/caixa/reimprimir_operador.h"
#include "pagamento/conta/fixture.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/dialogos.h"
#include "suporte/cups_teste.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace mesalto::pagamento::caixa {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Gives the tests three shifts seen from a clock fixed at 18:30 on 2 March 2026: movements 10
// (08:00 to 16:00) and 11 (from 17:00) fall on that day, movement 12 on the day before. The
// expected lists {10, 11} and {12} rest on these rows.
class ReimpressaoTeste : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (2, 'Joana Prado')"));
        // An update touches only rows that exist, so movement 10 has to come from the base SetUp,
        // which therefore runs first.
        conn().executar(QStringLiteral(
            "update movimentoacumulado set datainicial = '2026-03-02 08:00', datafinal = '2026-03-02 16:00' "
            "where codmovimentoacumulado = 10"));
        conn().executar(QStringLiteral(
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
            "(11, 1, 2, '2026-03-02 17:00'), (12, 1, 2, '2026-03-01 09:00')"));
        cx = std::make_unique<TCaixaRestaurante>(conn());
        cx->CodCaixa = teste_conta::Caixa;
        // fe is built from *cx, so cx comes first; the members are declared in that order too,
        // which destroys fe before the register it was given.
        fe = std::make_unique<TFechamentoOperador>(conn(), *cx);
        // Replaces printing with a capture: the report is rendered to PDF and its text kept, so a
        // test can count the prints and read them.
        fe->Imprimir = [this](relatorio::Relatorio& r) { impressos << teste::textoDoPdf(r.gerarPdf()); };
    }
    QList<int> lista(TReimpressaoOperador& r) {
        QList<int> l;
        auto& ds = r.Movimentos();
        // The walk moves the dataset's own cursor and leaves it at the end. The result keeps row
        // order, so the comparisons check the order as well.
        for (ds.First(); !ds.Eof(); ds.Next())
            l << int(ds.FieldByName(QStringLiteral("codmovimentoacumulado")).AsInteger());
        return l;
    }
    RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(18, 30))};
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo{&dialogos};
    std::unique_ptr<TCaixaRestaurante> cx;
    std::unique_ptr<TFechamentoOperador> fe;
    QStringList impressos;
};

TEST_F(ReimpressaoTeste, ListaDoDiaDataInvalidaEEscolha) {
    TReimpressaoOperador r(conn(), *fe);
    r.Iniciar();
    EXPECT_EQ(r.Data(), QDate(2026, 3, 2));
    EXPECT_EQ(lista(r), (QList<int>{10, 11}));
    // An impossible day, nothing, letters and the wrong order of parts are refused. The last is
    // the telling case: 1 March has a movement, so accepting it would turn the list into {12}.
    for (const char* ruim : {"31/02/2026", "", "ab/cd/efgh", "2026-03-01"}) {
        EXPECT_FALSE(r.DefinirData(U(ruim))) << ruim;
        EXPECT_EQ(lista(r), (QList<int>{10, 11})) << ruim;
    }
    EXPECT_TRUE(r.DefinirData(QStringLiteral("01/03/2026")));
    EXPECT_EQ(lista(r), QList<int>{12});

    EXPECT_FALSE(r.Confirmar(0));
    EXPECT_EQ(dialogos.Ultimo(), U("Selecione Um Movimento Para ser Impresso."));
    EXPECT_TRUE(impressos.isEmpty());

    // After a close in this run the reprint goes to the e-mail again.
    int enviados = 0;
    // The stub counts through a reference to a local, so it may run only within this test body,
    // and it removes the file it is given so that none is left behind.
    fe->EnviarEmail = [&](int m, const QString& arquivo) {
        EXPECT_EQ(m, 10);
        ++enviados;
        QFile::remove(arquivo);
    };
    fe->Fechamento = true;
    EXPECT_TRUE(r.Confirmar(10));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("FECHAMENTO DE OPERADOR")));
    EXPECT_EQ(enviados, 1);
}

TEST_F(ReimpressaoTeste, JanelaMostraOsMovimentosEAsTeclas) {
    // The window deletes itself on close, so it lives on the heap and is watched through a
    // QPointer, which turns null with the deletion.
    auto* f = new TFReimprimirOperador(conn(), *fe);
    QPointer<TFReimprimirOperador> vivo(f);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), U("Reimprimir Operador"));
    EXPECT_EQ(f->EditData()->Text(), QStringLiteral("02/03/2026"));
    EXPECT_TRUE(f->EditData()->hasFocus() || f->EditData()->isAncestorOf(QApplication::focusWidget()));
    auto* g = f->Grade();
    QStringList titulos;
    for (int c = 0; c < g->Colunas(); ++c)
        if (g->ColunaVisivel(c))
            titulos << g->TituloDaColuna(c);
    EXPECT_EQ(titulos, (QStringList{U("Caixa"), U("Início"), U("Fim"), U("Operador")}));
    ASSERT_EQ(g->model()->rowCount(), 2);
    // Looked up by title, since hidden columns count in the index too. Row 0 is movement 10, the
    // one with an end time.
    int colFim = -1;
    for (int c = 0; c < g->Colunas(); ++c)
        if (g->TituloDaColuna(c) == U("Fim"))
            colFim = c;
    EXPECT_EQ(g->model()->index(0, colFim).data().toString(), QStringLiteral("02/03/2026 16:00"));
    EXPECT_TRUE(f->BotaoConfirmar()->isEnabled());

    mesalto::teste::RetratarVerificado(f, QStringLiteral("pagamento"), QStringLiteral("reimprimir_operador"));

    // Enter moves on like Tab; Confirmar prints the chosen row.
    QWidget* antes = QApplication::focusWidget();
    QTest::keyClick(antes, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), antes);
    // No row is picked by hand here: the grid's current row must be enough for one print.
    QTest::mouseClick(f->BotaoConfirmar(), Qt::LeftButton);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("FECHAMENTO DE OPERADOR")));

    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
    // WA_DeleteOnClose deletes through deleteLater, which processEvents alone need not carry out,
    // so deferred deletions are flushed here. The check below tests for null first, as the window
    // may be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}

// On a touch workstation the window's buttons and rows are a finger's size,
// the movements still read whole; with a mouse they keep their own size.
TEST_F(ReimpressaoTeste, NoToqueBotoesELinhasDeDedo) {
    shell::DefinirTecladoNaTela([] { return true; });
    // Takes the override off again when a failed ASSERT leaves the test early, before the reset
    // further down is reached.
    struct Volta {
        ~Volta() { shell::DefinirTecladoNaTela({}); }
    } volta;
    TFReimprimirOperador f(conn(), *fe);
    f.show();
    QApplication::processEvents();
    for (QPushButton* b : f.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_GE(b->width(), 120) << b->text().toStdString();
        EXPECT_GE(b->height(), 44) << b->text().toStdString();
        EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    }
    auto* g = f.Grade();
    ASSERT_EQ(g->model()->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_GE(g->rowHeight(r), 44) << r;
    // another day reloads the list: its rows stay a finger high
    f.EditData()->setValor(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    f.EditData()->OnValorMudou(f.EditData());   // as when the focus leaves the edited date
    QApplication::processEvents();
    ASSERT_EQ(g->model()->rowCount(), 1);
    EXPECT_GE(g->rowHeight(0), 44);
    mesalto::teste::RetratarVerificado(&f, QStringLiteral("pagamento"), QStringLiteral("reimprimir_operador_toque"));
    // The override goes before the second window is built, so that window opens with mouse sizes.
    shell::DefinirTecladoNaTela({});
    TFReimprimirOperador mouse(conn(), *fe);
    mouse.show();
    QApplication::processEvents();
    EXPECT_LT(mouse.BotaoConfirmar()->height(), 44);
}

} // namespace
} // namespace mesalto::pagamento::caixa
