// The month calendar, the one drop-down calendar and the date field that
// opens it, on a pinned clock: keys, clicks, positions and what is shown.
#include "controles/grid/calendario.h"

#include "controles/grid/data.h"
#include "controles/retrato_teste.h"
#include "plataforma/nucleo/relogio.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using F = TFormatoDataC;

namespace {
// A Tuesday, with a time of day that is not midnight, so any code mixing up the date and the
// moment would show it.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30));

QString texto(const TDataC& d) { return d.Text(); }

// A form holding two date fields and a plain edit to move the focus to.
struct FormDatas {
    QWidget form;
    // The form owns the fields, so they are destroyed with it and need no delete.
    TDataC* a = new TDataC(&form);
    TDataC* b = new TDataC(&form);
    QLineEdit* outro = new QLineEdit(&form);
    FormDatas()
    {
        form.resize(400, 200);
        a->setGeometry(10, 10, 160, 40);
        b->setGeometry(190, 10, 160, 40);
        outro->setGeometry(10, 120, 160, 24);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The drop-down is one shared object that outlives the form. Left open, it would carry over
    // into the next test, so it is closed here while its owner still exists.
    ~FormDatas()
    {
        if (CalendarioSuspenso()->Aberta()) CalendarioSuspenso()->Fechar(false);
    }
    // Keys go to the inner edit and add to the text already there; the field is not cleared first.
    void digitar(TDataC* d, const QString& t)
    {
        d->SetFocus();
        QTest::keyClicks(d->EditNativo(), t);
    }
    // Moving the focus away is what makes a field read and normalise its text, so tests call this
    // before checking the result.
    void sair() { outro->setFocus(Qt::TabFocusReason); }
};
} // namespace

TEST(Calendario, GradeComecaNoDomingoEPosicaoDoSuspenso)
{
    struct Mes {
        int ano, mes;
        QDate primeiro;
    };
    const Mes meses[] = {
        {2026, 3, QDate(2026, 3, 1)},   // the first is a Sunday
        {2026, 4, QDate(2026, 3, 29)},  // a Wednesday
        {2026, 8, QDate(2026, 7, 26)},  // a Saturday: a full week before
    };
    for (const Mes& m : meses) EXPECT_EQ(PrimeiroDiaDaGrade(m.ano, m.mes), m.primeiro) << m.mes;

    const QRect area(0, 0, 1000, 700);
    const QSize t(296, 290);
    struct Caso {
        QRect ancora;
        QPoint esperado;
        const char* nome;
    };
    // QRect::bottom() is the last row inside, so the anchor at 100 with height 30 ends at 129 and
    // the calendar starts at 134. Above, 600 - 290 - 4 gives 306. At the right edge 1000 - 296
    // gives 704, and when neither side fits 700 - 290 gives 410.
    const Caso casos[] = {
        {QRect(100, 100, 160, 30), QPoint(100, 134), "below, 4 px under"},
        {QRect(100, 600, 160, 30), QPoint(100, 306), "near the bottom: above, 4 px over"},
        {QRect(900, 100, 160, 30), QPoint(704, 134), "near the right edge: moved left"},
        {QRect(100, 200, 160, 450), QPoint(100, 410), "fits neither way: pushed up"},
        {QRect(-50, -20, 10, 10), QPoint(0, 0), "kept right of and below the corner"},
    };
    for (const Caso& c : casos) EXPECT_EQ(PosicaoDoSuspenso(c.ancora, t, area), c.esperado) << c.nome;
}

TEST(Calendario, MesesTeclasECliques)
{
    // The clock must be pinned before the calendar is built, because the month it first shows
    // comes from the current date.
    RelogioFixo relogio(kAgora);
    TCalendarioC cal;
    EXPECT_EQ(cal.size(), QSize(296, 290));
    EXPECT_EQ(cal.TextoDoCabecalho(), QStringLiteral("Março 2026"));
    int mudou = 0;
    QList<QDate> escolhas;
    cal.OnMesMudou = [&](QObject*) { ++mudou; };
    cal.OnEscolher = [&](QObject*, const QDate& d) { escolhas << d; };

    cal.MostrarMes(2026, 13);
    cal.MostrarMes(1899, 5);
    cal.MostrarMes(2026, 3);
    EXPECT_EQ(mudou, 0) << "out of range or already shown";

    // 42 cells from the Sunday; the last is 11/04.
    EXPECT_EQ(cal.DiaEm(cal.CelulaDe(0, 0).center()), QDate(2026, 3, 1));
    // The first argument is the column and the second the row: 5 * 7 + 6 = 41 days after 01/03 is
    // 11/04. The day after it has no cell and gets an empty rectangle.
    EXPECT_EQ(cal.DiaEm(cal.CelulaDe(6, 5).center()), QDate(2026, 4, 11));
    EXPECT_TRUE(cal.RetanguloDoDia(QDate(2026, 4, 12)).isEmpty());
    EXPECT_FALSE(cal.DiaEm(QPoint(2, 2)).isValid());

    // False tells the caller that the key was not used and may go on to something else.
    EXPECT_FALSE(cal.TratarTecla(Qt::Key_Return)) << "Enter without a chosen day";
    EXPECT_TRUE(cal.TratarTecla(Qt::Key_Right));
    EXPECT_EQ(cal.Data(), QDate(2026, 3, 2)) << "from the first of the shown month";
    // Moving with the arrows selects a day but does not report it; only Enter or a click does.
    EXPECT_TRUE(escolhas.isEmpty());
    struct Passo {
        int tecla;
        QDate data;
        int mes;
    };
    // Each step starts where the previous one ended, so their order matters. The arrows move the
    // day and the shown month follows it, as Up goes from 02/03 to 23/02. The page keys turn only
    // the month and leave the day alone. Home goes to today.
    const Passo passos[] = {
        {Qt::Key_Up, QDate(2026, 2, 23), 2},   {Qt::Key_Down, QDate(2026, 3, 2), 3},
        {Qt::Key_Left, QDate(2026, 3, 1), 3},  {Qt::Key_PageDown, QDate(2026, 3, 1), 4},
        {Qt::Key_Home, QDate(2026, 3, 10), 3}, {Qt::Key_PageUp, QDate(2026, 3, 10), 2},
    };
    for (const Passo& p : passos) {
        EXPECT_TRUE(cal.TratarTecla(p.tecla)) << p.tecla;
        EXPECT_EQ(cal.Data(), p.data) << p.tecla;
        EXPECT_EQ(cal.Mes(), p.mes) << p.tecla;
    }
    EXPECT_FALSE(cal.TratarTecla(Qt::Key_A));
    EXPECT_TRUE(cal.TratarTecla(Qt::Key_Enter));
    EXPECT_EQ(escolhas, QList<QDate>{QDate(2026, 3, 10)});

    cal.show();
    // The click goes on from March, the month of the day just chosen with Enter, and not from
    // February, where PageUp had left the view.
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.AreaSetaDireita().center());
    EXPECT_EQ(cal.Mes(), 4);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.RetanguloDoDia(QDate(2026, 4, 17)).center());
    EXPECT_EQ(escolhas.last(), QDate(2026, 4, 17));
    cal.setEnabled(false);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, cal.AreaSetaEsquerda().center());
    EXPECT_EQ(cal.Mes(), 4) << "a disabled calendar ignores clicks";
}

TEST(Calendario, SuspensoAbreSemAtivarEFechaSemEscolha)
{
    RelogioFixo relogio(kAgora);
    FormDatas f;
    f.a->SetFocus();
    TCalendarioSuspensoC* cal = CalendarioSuspenso();
    QList<QDate> escolhas;
    auto aoEscolher = [&](QObject*, const QDate& d) { escolhas << d; };
    // The anchor is in screen coordinates, since the calendar is a window of its own and not a
    // child of the form.
    const QRect ancora(f.a->mapToGlobal(QPoint(0, 0)), QSize(160, 40));

    AbrirCalendarioSuspenso(f.a, ancora, QDate(2026, 1, 20), aoEscolher);
    ASSERT_TRUE(cal->Aberta());
    EXPECT_EQ(cal->DonoAbertura(), f.a);
    // Holding the mouse is how the calendar gets to see clicks made outside it, since it never
    // takes the activation from the form.
    EXPECT_EQ(QWidget::mouseGrabber(), cal);
    EXPECT_TRUE(f.a->Focused()) << "the field keeps the keyboard";
    EXPECT_EQ(cal->Mes(), 1);
    EXPECT_TRUE(cal->windowFlags() & Qt::Tool);
    // The 5 leaves a gap of 4 pixels, because bottom() is the last row inside the anchor.
    EXPECT_EQ(cal->geometry().topLeft(), QPoint(ancora.left(), ancora.bottom() + 5));

    // Esc: closed, no choice.
    EXPECT_TRUE(cal->TeclaGlobal(Qt::Key_Escape));
    EXPECT_FALSE(cal->Aberta());
    EXPECT_NE(QWidget::mouseGrabber(), cal);
    EXPECT_FALSE(cal->TeclaGlobal(Qt::Key_Escape)) << "closed: keys are not taken";

    // Opening for a second field closes the first without a choice.
    AbrirCalendarioSuspenso(f.a, ancora, QDate(), aoEscolher);
    EXPECT_EQ(cal->Mes(), 3) << "no day: the current month";
    AbrirCalendarioSuspenso(f.b, ancora, QDate(2026, 5, 5), aoEscolher);
    EXPECT_EQ(cal->DonoAbertura(), f.b);
    FecharCalendarioSuspensoDe(f.a);
    EXPECT_TRUE(cal->Aberta()) << "closing for another field does nothing";

    // A click outside closes without a choice; a day clicked is chosen.
    QTest::mouseClick(cal, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(cal->Aberta());
    AbrirCalendarioSuspenso(f.b, ancora, QDate(2026, 5, 5), aoEscolher);
    EXPECT_FALSE(cal->TeclaGlobal(Qt::Key_A));
    cal->TeclaGlobal(Qt::Key_Right);
    cal->TeclaGlobal(Qt::Key_Return);
    EXPECT_FALSE(cal->Aberta());
    // Esc, opening for another field and the click outside all closed the calendar without adding
    // to this list. Right moved from 05/05 to 06/05, and Return reported it.
    EXPECT_EQ(escolhas, QList<QDate>{QDate(2026, 5, 6)});

    // Another widget taking the mouse closes it.
    AbrirCalendarioSuspenso(f.b, ancora, QDate(2026, 5, 5), aoEscolher);
    f.outro->grabMouse();
    // The wait lets the event loop run long enough for the calendar to notice that it lost the
    // mouse; it does not close inside grabMouse itself.
    QTest::qWait(120);
    f.outro->releaseMouse();
    EXPECT_FALSE(cal->Aberta());
    EXPECT_EQ(escolhas.size(), 1);
}

TEST(DataC, DigitarLerENormalizar)
{
    RelogioFixo relogio(kAgora);
    FormDatas f;
    EXPECT_EQ(f.a->TextHint(), QStringLiteral("dd/mm/aaaa"));
    int mudou = 0;
    // Counts only calls that name this field as the sender.
    f.a->OnValorMudou = [&](QObject* s) { mudou += s == f.a; };

    f.digitar(f.a, QStringLiteral("120320249"));
    EXPECT_EQ(texto(*f.a), QStringLiteral("12/03/2024")) << "separators typed, a ninth digit refused";
    f.digitar(f.a, QStringLiteral("x"));
    EXPECT_EQ(texto(*f.a), QStringLiteral("12/03/2024")) << "letters are refused";
    f.sair();
    // Both rounds of typing give a single report, made on leaving and not at each key.
    EXPECT_EQ(mudou, 1);
    f.a->SetFocus();
    f.sair();
    EXPECT_EQ(mudou, 1) << "leaving without an edit reports nothing";

    struct Caso {
        F formato;
        const char* digitado;
        const char* mostrado;
        bool erro;
    };
    // Missing parts are filled in: "5/3" takes the year from the pinned clock, "24" becomes 2024
    // and "7" gets zero minutes. An impossible date keeps its text and is flagged, so the operator
    // can correct it. In a time field midnight stands for no value and is shown as empty.
    const Caso casos[] = {
        {F::fdData, "5/3", "05/03/2026", false},
        {F::fdData, "050324", "05/03/2024", false},
        {F::fdData, "31/02/2024", "31/02/2024", true},
        {F::fdHora, "930", "09:30", false},
        {F::fdHora, "7", "07:00", false},
        {F::fdHora, "00:00", "", false},
    };
    for (const Caso& c : casos) {
        f.b->setFormato(c.formato);
        f.b->SetFocus();
        // The text is set while the field has the focus, so that leaving it goes through the same
        // reading as typed text.
        f.b->setText(QString::fromLatin1(c.digitado));
        f.sair();
        EXPECT_EQ(texto(*f.b), QString::fromLatin1(c.mostrado)) << c.digitado;
        EXPECT_EQ(f.b->Erro(), c.erro) << c.digitado;
        EXPECT_EQ(f.b->Valida(), !c.erro) << c.digitado;
    }
    EXPECT_FALSE(f.b->Valor().isValid()) << "an invalid text reads as empty";
}

TEST(DataC, SetasPaginasBotaoEFormato)
{
    RelogioFixo relogio(kAgora);
    FormDatas f;
    f.a->SetFocus();
    QTest::keyClick(f.a->EditNativo(), Qt::Key_Up);
    EXPECT_EQ(texto(*f.a), QStringLiteral("11/03/2026")) << "Up on an empty field: tomorrow";
    // One month back from 31/03 has no day 31, so the day is cut to the end of February, 28 in
    // 2026.
    f.a->setValor(QDateTime(QDate(2026, 3, 31), QTime()));
    QTest::keyClick(f.a->EditNativo(), Qt::Key_PageUp);
    EXPECT_EQ(texto(*f.a), QStringLiteral("28/02/2026"));
    f.a->setReadOnly(true);
    QTest::keyClick(f.a->EditNativo(), Qt::Key_Down);
    EXPECT_EQ(texto(*f.a), QStringLiteral("28/02/2026")) << "read-only: the keys pass on";
    f.a->setReadOnly(false);

    // The button opens the calendar on the field's day; a day picked is reported.
    int mudou = 0;
    f.a->OnValorMudou = [&](QObject*) { ++mudou; };
    ASSERT_FALSE(f.a->AreaBotao().isEmpty());
    // The edit stops where the button begins; otherwise it would cover the button and take its
    // clicks.
    EXPECT_LE(f.a->EditNativo()->geometry().right(), f.a->AreaBotao().left());
    QTest::mouseClick(f.a, Qt::LeftButton, {}, f.a->AreaBotao().center());
    TCalendarioSuspensoC* cal = CalendarioSuspenso();
    ASSERT_TRUE(cal->Aberta());
    EXPECT_EQ(cal->Data(), QDate(2026, 2, 28));
    QApplication::processEvents();
    const QImage img = teste::Retratar(cal, QStringLiteral("calendario_suspenso"));
    EXPECT_EQ(img.size(), cal->TamanhoIdeal());
    // The chosen day is filled with the accent.
    const QPoint centro = cal->RetanguloDoDia(QDate(2026, 2, 28)).center() + QPoint(-8, 0);
    // Sampling 8 pixels left of the centre avoids the digits, which are drawn in another colour.
    EXPECT_EQ(img.pixelColor(centro), ParaQColor(Paleta.Acento));
    cal->TeclaGlobal(Qt::Key_Return);
    EXPECT_EQ(mudou, 1) << "the same day picked again is still reported";
    // focusWidget() gives the focus within the form, whether or not the form is the active window.
    EXPECT_EQ(f.form.focusWidget(), f.a->EditNativo()) << "the field takes the focus back";

    // Alt+Down and F4 open it too; a field going away closes it silently.
    {
        auto* c = new TDataC(&f.form);
        c->setGeometry(10, 60, 160, 40);
        c->show();
        c->SetFocus();
        QTest::keyClick(c->EditNativo(), Qt::Key_F4);
        EXPECT_TRUE(cal->Aberta());
        EXPECT_EQ(cal->DonoAbertura(), c);
        // Deleting the owner must close the shared calendar, or it would go on pointing to a
        // destroyed field.
        delete c;
        EXPECT_FALSE(cal->Aberta());
    }
    f.a->SetFocus();
    // Without Alt the same key would change the day instead of opening the calendar.
    QTest::keyClick(f.a->EditNativo(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(cal->Aberta());
    cal->Fechar(false);

    // A time field has no button: a click there places the caret.
    f.b->setFormato(F::fdHora);
    EXPECT_TRUE(f.b->AreaBotao().isEmpty());
    EXPECT_EQ(f.b->TextHint(), QStringLiteral("hh:nn"));
    f.b->setText(QStringLiteral("09:30"));
    const QRect campo = f.b->AreaCampo();
    // This spot, 12 pixels from the right edge, is where a date field has its button; here it must
    // behave as part of the text.
    QTest::mouseClick(f.b, Qt::LeftButton, {}, QPoint(campo.right() - 12, campo.center().y()));
    EXPECT_FALSE(cal->Aberta());
    EXPECT_EQ(f.form.focusWidget(), f.b->EditNativo());

    // Date to date and time keeps the date and shows midnight.
    f.b->setFormato(F::fdData);
    // The value is set under the date format, so the later change of format has to redraw it.
    // Midnight is written out with a date, although a time field shows it as empty.
    f.b->setValor(QDateTime(QDate(2026, 3, 5), QTime()));
    f.b->setFormato(F::fdDataHora);
    EXPECT_EQ(texto(*f.b), QStringLiteral("05/03/2026 00:00"));
    EXPECT_EQ(f.b->TextHint(), QStringLiteral("dd/mm/aaaa hh:nn"));
    f.b->setMostrarBotao(false);
    EXPECT_TRUE(f.b->AreaBotao().isEmpty());
    teste::Retratar(&f.form, QStringLiteral("data_campos"));
}
