// The older data-aware edits and the Enter-as-Tab component on a small edit
// form over an in-memory customer record, driven by keys and clicks.
#include "controles/grid/db_controles.h"

#include "controles/grid/enter_tab.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/relogio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;

// Drives data-bound edits with real key and focus events and compares what the control shows with
// what the dataset field holds. Ficha binds every control to one customer row and collects the
// messages the controls report, through a callback that it installs on construction and removes on
// destruction. Tests move the focus on purpose, because leaving a control is when bad text is
// reported and label styles change. FormEnter is a smaller form of plain Qt widgets on which
// TEnterTabC is switched on, off and destroyed while Enter is pressed.
MESALTO_AMBIENTE_TELA;

namespace {

using dados::TipoCampo;

// A customer being edited, and the cities its lookup offers.
struct Ficha {
    // Both datasets are declared before the form, so they are destroyed after it: the bound
    // controls go first, while the data they point at is still alive.
    dados::ConjuntoDados cliente;
    dados::ConjuntoDados cidades;
    QWidget form;
    // Labels and controls are created without a parent. The addRow calls in the constructor hand
    // them to the form, which then deletes them.
    QLabel* lNome = new QLabel(QStringLiteral("Nome"));
    QLabel* lLimite = new QLabel(QStringLiteral("Limite"));
    QLabel* lNascimento = new QLabel(QStringLiteral("Nascimento"));
    QLabel* lCidade = new QLabel(QStringLiteral("Cidade"));
    TDBEditC* nome = new TDBEditC;
    TDBEditC* limite = new TDBEditC;
    TDBDateEditC* nascimento = new TDBDateEditC;
    TDBComboBoxC* tipo = new TDBComboBoxC;
    TDBLookupComboBoxC* cidade = new TDBLookupComboBoxC;
    TDBMemoC* obs = new TDBMemoC;
    // Texts reported by the controls, in order of arrival; a test that loops over cases empties it
    // between them.
    QStringList mensagens;

    Ficha()
    {
        // AppendRecord takes its values by position, so this order of fields has to match every
        // record appended to cliente, here and in the tests.
        cliente.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 40);
        cliente.AdicionarCampo(QStringLiteral("limite"), TipoCampo::Moeda);
        cliente.AdicionarCampo(QStringLiteral("nascimento"), TipoCampo::Data);
        cliente.AdicionarCampo(QStringLiteral("tipo"), TipoCampo::Texto, 10);
        cliente.AdicionarCampo(QStringLiteral("codcidade"), TipoCampo::Inteiro32);
        cliente.AdicionarCampo(QStringLiteral("obs"), TipoCampo::Memo);
        cliente.FieldByName(QStringLiteral("limite")).SetDisplayLabel(QStringLiteral("Limite"));
        cliente.Open();
        // City key 2 is the second row of cidades below, so the lookup starts on Rio de Janeiro
        // with a row on either side of it to move to.
        cliente.AppendRecord({QStringLiteral("Ana Souza"), 150.5, QDate(1990, 4, 12), QStringLiteral("Física"), 2,
                              QStringLiteral("cliente desde 2019")});
        cidades.AdicionarCampo(QStringLiteral("codcidade"), TipoCampo::Inteiro32);
        cidades.AdicionarCampo(QStringLiteral("nomecidade"), TipoCampo::Texto, 60);
        cidades.Open();
        cidades.AppendRecord({1, QStringLiteral("São Paulo")});
        cidades.AppendRecord({2, QStringLiteral("Rio de Janeiro")});
        cidades.AppendRecord({3, QStringLiteral("Belo Horizonte")});
        cliente.First();

        auto* l = new QFormLayout(&form);
        l->addRow(lNome, nome);
        l->addRow(lLimite, limite);
        l->addRow(lNascimento, nascimento);
        l->addRow(QStringLiteral("Tipo"), tipo);
        l->addRow(lCidade, cidade);
        l->addRow(QStringLiteral("Observações"), obs);
        // The label is linked before the mandatory flag is set. The other order leaves the label
        // unstyled, which RotuloObrigatorioEmNegritoEFocoSoNegrito checks.
        nome->Set_02Titulo(lNome);
        nome->Set_01Obrigatorio(true);
        limite->Set_02Titulo(lLimite);
        limite->_03SomenteNumeros = true;
        nascimento->Set_02Titulo(lNascimento);
        cidade->Set_02Titulo(lCidade);
        cidade->Set_01Obrigatorio(true);
        // The items are in place before the combo is bound, so the stored "Física" has an item to
        // match when the field is first shown.
        tipo->addItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
        for (auto* e : {nome, limite}) e->SetDataSource(&cliente);
        nome->SetDataField(QStringLiteral("nome"));
        limite->SetDataField(QStringLiteral("limite"));
        nascimento->SetDataSource(&cliente);
        nascimento->SetDataField(QStringLiteral("nascimento"));
        tipo->SetDataSource(&cliente);
        tipo->SetDataField(QStringLiteral("tipo"));
        // The list side is set up before the data field, so that key 2 can be turned into a city
        // name as soon as the binding is complete.
        cidade->SetListSource(&cidades);
        cidade->SetKeyField(QStringLiteral("codcidade"));
        cidade->SetListField(QStringLiteral("nomecidade"));
        cidade->SetDataSource(&cliente);
        cidade->SetDataField(QStringLiteral("codcidade"));
        obs->SetDataSource(&cliente);
        obs->SetDataField(QStringLiteral("obs"));
        DefinirRelatorControlesDB([this](QWidget*, const QString& t) { mensagens << t; });
        form.resize(420, 320);
        form.show();
        form.activateWindow();
        // Focus events need an active window, so each test would be unreliable without this wait.
        // It is an EXPECT because the ASSERT macros return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // The callback captured this object; dropping it here keeps a later message from writing to a
    // destroyed list.
    ~Ficha() { DefinirRelatorControlesDB(nullptr); }
    dados::Campo& campo(const char* n) { return cliente.FieldByName(QString::fromLatin1(n)); }
};

// Two probes are needed because the label has three looks: bold and underlined for mandatory at
// rest, bold alone for focused, neither for an ordinary field.
bool Negrito(QLabel* l) { return l->font().bold(); }
bool Sublinhado(QLabel* l) { return l->font().underline(); }

} // namespace

// Nothing is typed here: each change comes from the dataset, by a cursor move, a field set in code
// or a cancelled edit.
TEST(ControlesDB, MostramOsValoresDoRegistroEAcompanhamOCursor)
{
    Ficha f;
    EXPECT_EQ(f.nome->text(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(f.nascimento->text(), QStringLiteral("12/04/1990"));
    EXPECT_EQ(f.tipo->currentText(), QStringLiteral("Física"));
    EXPECT_EQ(f.cidade->currentText(), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(f.obs->toPlainText(), QStringLiteral("cliente desde 2019"));
    // The limit comes from the size given to AdicionarCampo for "nome".
    EXPECT_EQ(f.nome->maxLength(), 40);

    f.cliente.AppendRecord({QStringLiteral("Bruno Lima"), QVariant(), QVariant(), QStringLiteral("Jurídica"), 9, QString()});
    f.cliente.Last();
    EXPECT_EQ(f.nome->text(), QStringLiteral("Bruno Lima"));
    // A null date has to empty the edit; keeping 12/04/1990 would show the previous customer's
    // birthday on this record.
    EXPECT_EQ(f.nascimento->text(), QString());
    EXPECT_EQ(f.tipo->currentText(), QStringLiteral("Jurídica"));
    // Key 9 is in no row of the list: nothing shown, the key kept.
    EXPECT_EQ(f.cidade->currentIndex(), -1);
    EXPECT_EQ(f.cidade->KeyValue().toInt(), 9);
    EXPECT_EQ(f.obs->toPlainText(), QString());

    f.cliente.First();
    f.cliente.Edit();
    f.campo("nome").SetValue(QStringLiteral("Ana S. Souza"));
    EXPECT_EQ(f.nome->text(), QStringLiteral("Ana S. Souza")) << "a field set by code shows at once";
    f.cliente.Cancel();
    EXPECT_EQ(f.nome->text(), QStringLiteral("Ana Souza")) << "a cancelled edit shows the stored value";
}

TEST(ControlesDB, ControleDestruidoAntesDoConjuntoNaoOuveMais)
{
    dados::ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 20);
    ds.Open();
    ds.AppendRecord({QStringLiteral("Ana")});
    {
        // The inner block ends the control's life while the dataset goes on. If the destructor
        // left its link registered, the Edit, SetValue and Post below would notify a dead object.
        TDBEditC e;
        e.SetDataSource(&ds);
        e.SetDataField(QStringLiteral("nome"));
        EXPECT_EQ(e.text(), QStringLiteral("Ana"));
    }
    // Editing after the form closed reaches no control that is gone.
    ds.Edit();
    ds.FieldByName(QStringLiteral("nome")).SetValue(QStringLiteral("Bia"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Bia"));
}

TEST(ControlesDB, RotuloObrigatorioEmNegritoEFocoSoNegrito)
{
    Ficha f;
    // Mandatory before the label is linked: the label is not styled.
    QLabel solto(QStringLiteral("Solto"));
    TDBEditC e;
    e.Set_01Obrigatorio(true);
    e.Set_02Titulo(&solto);
    EXPECT_FALSE(Negrito(&solto));
    // The flag itself is kept even though no label was there to style when it was set.
    EXPECT_TRUE(e._01Obrigatorio());

    // The form's first control was entered when the form was shown.
    EXPECT_TRUE(f.nome->hasFocus());
    EXPECT_TRUE(Negrito(f.lNome) && !Sublinhado(f.lNome));
    // Moving away from nome brings out the resting mandatory style, while limite, which is
    // optional and has not been entered, stays plain.
    f.obs->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Negrito(f.lNome) && Sublinhado(f.lNome));
    EXPECT_FALSE(Negrito(f.lLimite) || Sublinhado(f.lLimite));
    int entradas = 0, saidas = 0;
    // The callbacks are attached after nome has already been entered and left once, so the counts
    // cover just the round trip below: one entry and one exit. Comparing the argument with f.nome
    // also checks the sender that is passed.
    f.nome->_OnEnter = [&](QWidget* w) { entradas += w == f.nome; };
    f.nome->_OnExit = [&](QWidget* w) { saidas += w == f.nome; };

    f.nome->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Negrito(f.lNome));
    EXPECT_FALSE(Sublinhado(f.lNome)) << "focused: bold only";
    f.limite->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Negrito(f.lNome) && Sublinhado(f.lNome)) << "left: mandatory style back";
    EXPECT_TRUE(Negrito(f.lLimite) && !Sublinhado(f.lLimite));
    f.nascimento->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Negrito(f.lLimite)) << "left: regular again";
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(saidas, 1);

    // Dropping the flag restyles the linked label at once, with no focus change needed.
    f.nome->Set_01Obrigatorio(false);
    EXPECT_FALSE(Negrito(f.lNome) || Sublinhado(f.lNome));
}

TEST(ControlesDB, SomenteNumerosFiltraAsTeclas)
{
    Ficha f;
    struct Caso {
        QWidget* w;
        const char* digitado;
        const char* esperado;
    };
    // Ficha sets this flag for limite alone, so the date edit gets it here.
    f.nascimento->_03SomenteNumeros = true;
    // Both fields are cleared so that typing starts from empty text; otherwise the old 150,5 and
    // 12/04/1990 would mix with the expected strings.
    f.cliente.Edit();
    f.campo("limite").Clear();
    f.campo("nascimento").Clear();
    // The filter works key by key and does not judge the whole text: "1a2,5.0x" loses its letters
    // but keeps both the comma and the point, giving "12,5.0".
    const Caso casos[] = {
        {f.limite, "1a2,5.0x", "12,5.0"},
        // The point is refused by the date edit; its "/" comes by itself.
        {f.nascimento, "05.03.2024", "05/03/2024"},
    };
    for (const Caso& c : casos) {
        c.w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(c.w, QString::fromUtf8(c.digitado));
        // The cast holds because both controls in the table are line edits; a memo or combo added
        // to the table would make it invalid.
        EXPECT_EQ(static_cast<QLineEdit*>(c.w)->text(), QString::fromUtf8(c.esperado)) << c.digitado;
    }
    // The flag is consulted as keys arrive, so changing it takes effect on the next key without
    // binding the control again.
    f.limite->_03SomenteNumeros = false;
    f.limite->setFocus(Qt::TabFocusReason);
    f.limite->selectAll();
    QTest::keyClicks(f.limite, QStringLiteral("7b"));
    EXPECT_EQ(f.limite->text(), QStringLiteral("7b")) << "without the flag any key types";
}

TEST(ControlesDB, DigitarGravaNoCampoETextoInvalidoNaoSePerdeEmSilencio)
{
    Ficha f;
    f.nome->setFocus(Qt::TabFocusReason);
    // Selecting everything makes the first key replace "Ana Souza" instead of adding to it.
    f.nome->selectAll();
    QTest::keyClicks(f.nome, QStringLiteral("Carla"));
    EXPECT_EQ(f.cliente.State(), dados::EstadoConjunto::Edicao) << "typing puts the record in edit";
    EXPECT_EQ(f.campo("nome").AsString(), QStringLiteral("Carla"));

    // With the numeric filter on, the "x" typed below would be dropped and the invalid state never
    // reached.
    f.limite->_03SomenteNumeros = false;
    f.limite->setFocus(Qt::TabFocusReason);
    f.limite->selectAll();
    QTest::keyClicks(f.limite, QStringLiteral("99,90"));
    // The text is converted as it is typed, with a comma as decimal separator, and the field gives
    // the number back without its trailing zero.
    EXPECT_EQ(f.campo("limite").AsString(), QStringLiteral("99,9"));
    QTest::keyClicks(f.limite, QStringLiteral("x"));
    EXPECT_TRUE(f.limite->Invalido());
    EXPECT_EQ(f.campo("limite").AsString(), QStringLiteral("99,9")) << "text that is no number is not written";
    // Leaving the edit settles the bad text: one message, the invalid mark removed and the field's
    // own value shown again. The message names the field by the display label set in Ficha.
    f.nome->setFocus(Qt::TabFocusReason);
    // This has to stop the test on failure, since the next line reads element 0.
    ASSERT_EQ(f.mensagens.size(), 1);
    EXPECT_EQ(f.mensagens[0], QStringLiteral("Valor inválido para Limite: \"99,90x\""));
    EXPECT_FALSE(f.limite->Invalido());
    EXPECT_EQ(f.limite->text(), f.campo("limite").DisplayText()) << "the field's value comes back";

    // Emptying a number writes NULL.
    f.limite->setFocus(Qt::TabFocusReason);
    f.limite->selectAll();
    QTest::keyClick(f.limite, Qt::Key_Backspace);
    EXPECT_TRUE(f.campo("limite").IsNull());
}

TEST(ControlesDB, DataInvalidaAoSairELimpaComMensagem)
{
    // A fixed clock gives "5/3" a known year: typed on 10 March 2026 it becomes 05/03/2026,
    // whatever day the test runs.
    RelogioFixo hoje(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    Ficha f;
    struct Caso {
        const char* digitado;
        // An invalid QDate stands for an expected NULL field, and a null mensagem for no message
        // at all.
        QDate gravada;
        const char* mensagem;
    };
    // Six digits are read with a two-digit year, 05 03 24 as 5 March 2024. 31 February is well
    // formed but does not exist, so it is reported with the slashes already in place and the field
    // is left null. Empty text is a legal null and reports nothing.
    const Caso casos[] = {
        {"050324", QDate(2024, 3, 5), nullptr},
        {"5/3", QDate(2026, 3, 5), nullptr},
        {"31022024", QDate(), "\"31/02/2024\" não é uma data válida"},
        {"", QDate(), nullptr},
    };
    for (const Caso& c : casos) {
        f.mensagens.clear();
        f.nascimento->setFocus(Qt::TabFocusReason);
        f.nascimento->selectAll();
        // Delete removes the date left by the case before. The empty case types no key at all, so
        // this is what empties its text.
        QTest::keyClick(f.nascimento, Qt::Key_Delete);
        QTest::keyClicks(f.nascimento, QString::fromLatin1(c.digitado));
        // The checks come after the focus has left, because a short form such as "5/3" is
        // completed on exit.
        f.nome->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(f.campo("nascimento").AsDate(), c.gravada) << c.digitado;
        EXPECT_EQ(f.campo("nascimento").IsNull(), !c.gravada.isValid()) << c.digitado;
        EXPECT_EQ(f.nascimento->text(), c.gravada.isValid() ? c.gravada.toString(QStringLiteral("dd/MM/yyyy")) : QString())
            << c.digitado;
        if (c.mensagem) EXPECT_EQ(f.mensagens, QStringList{QString::fromUtf8(c.mensagem)}) << c.digitado;
        else EXPECT_TRUE(f.mensagens.isEmpty()) << c.digitado;
    }
    // The ninth digit of a full date is refused.
    f.nascimento->setFocus(Qt::TabFocusReason);
    f.nascimento->clear();
    QTest::keyClicks(f.nascimento, QStringLiteral("120320249"));
    EXPECT_EQ(f.nascimento->text(), QStringLiteral("12/03/2024"));
}

TEST(ControlesDB, ComboEMemoGravamAEscolhaEOTexto)
{
    Ficha f;
    f.tipo->setFocus(Qt::TabFocusReason);
    // One step down from "Física" reaches "Jurídica". The field is checked while the combo still
    // has the focus, so the choice must be written at once.
    QTest::keyClick(f.tipo, Qt::Key_Down);
    EXPECT_EQ(f.campo("tipo").AsString(), QStringLiteral("Jurídica"));
    f.obs->setFocus(Qt::TabFocusReason);
    f.obs->selectAll();
    QTest::keyClicks(f.obs, QStringLiteral("liga antes"));
    EXPECT_EQ(f.campo("obs").AsString(), QStringLiteral("liga antes"));
}

TEST(ControlesDB, LookupGravaAChaveELimparAvisa)
{
    Ficha f;
    int mudancas = 0;
    // Counts each change of key, whether it came from the user, from the dataset or from the menu;
    // the expected total rises by one at each of the three steps.
    f.cidade->_OnChange = [&](QWidget* w) { mudancas += w == f.cidade; };
    f.cidade->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.cidade, Qt::Key_Down);
    EXPECT_EQ(f.campo("codcidade").AsInteger(), 3);
    EXPECT_EQ(f.cidade->currentText(), QStringLiteral("Belo Horizonte"));
    EXPECT_EQ(mudancas, 1);

    // Moving to a record with another key is a change by the data link.
    f.cliente.Post();
    // With the controls disabled during the append, the whole move from key 3 to Bruno's key 1 has
    // to count as a single change.
    f.cliente.DisableControls();
    f.cliente.AppendRecord({QStringLiteral("Bruno"), QVariant(), QVariant(), QString(), 1, QString()});
    f.cliente.EnableControls();
    f.cliente.Last();
    EXPECT_EQ(f.cidade->currentText(), QStringLiteral("São Paulo"));
    EXPECT_EQ(mudancas, 2);

    // The pop-up menu "pm" with its "Limpar" item ("mi") clears the field.
    QMenu* pm = f.cidade->Menu();
    ASSERT_EQ(pm->objectName(), QStringLiteral("pm"));
    QAction* mi = pm->findChild<QAction*>(QStringLiteral("mi"));
    ASSERT_TRUE(mi);
    EXPECT_EQ(mi->text(), QStringLiteral("Limpar"));
    mi->trigger();
    EXPECT_TRUE(f.campo("codcidade").IsNull());
    // The field is null, yet the key reads as 0; no city has that key, so the combo has no current
    // row.
    EXPECT_EQ(f.cidade->KeyValue().toInt(), 0);
    EXPECT_EQ(f.cidade->currentIndex(), -1);
    EXPECT_EQ(mudancas, 3);

    // Unbound: only the key is cleared, and _OnChange still fires.
    TDBLookupComboBoxC solto;
    solto.SetListSource(&f.cidades);
    solto.SetKeyField(QStringLiteral("codcidade"));
    solto.SetListField(QStringLiteral("nomecidade"));
    int avisos = 0;
    solto._OnChange = [&](QWidget*) { ++avisos; };
    solto.SetKeyValue(2);
    EXPECT_EQ(solto.currentText(), QStringLiteral("Rio de Janeiro"));
    solto.Limpar();
    EXPECT_EQ(solto.KeyValue().toInt(), 0);
    // One notice for SetKeyValue and one for Limpar.
    EXPECT_EQ(avisos, 2);
    // Clearing the lookup drops its key and leaves the rows of the list dataset alone.
    EXPECT_EQ(f.cidades.RecordCount(), 3);
}

TEST(ControlesDB, RetratoDaFichaDeEdicao)
{
    Ficha f;
    f.limite->setFocus(Qt::TabFocusReason);
    // Lets pending layout and paint events run, so that the picture and the geometry checked below
    // are final.
    QApplication::processEvents();
    const QImage img = teste::Retratar(&f.form, QStringLiteral("db_ficha_edicao"));
    EXPECT_EQ(img.size(), f.form.size());
    EXPECT_TRUE(Negrito(f.lLimite));
    EXPECT_TRUE(f.lNome->geometry().right() < f.nome->geometry().left());
}

// ---------------------------------------------------------------- Enter as Tab

namespace {
// The widgets are created with the form as parent in the order a, botao, marca, b, and Qt takes
// that as the Tab order. The EnterTab test counts on it: a step from a reaches the button and a
// step from the button reaches the check box.
struct FormEnter {
    QWidget form;
    QLineEdit* a = new QLineEdit(&form);
    QPushButton* botao = new QPushButton(QStringLiteral("Gravar"), &form);
    QCheckBox* marca = new QCheckBox(QStringLiteral("Ativo"), &form);
    QLineEdit* b = new QLineEdit(&form);
    int cliques = 0;
    FormEnter()
    {
        auto* l = new QVBoxLayout(&form);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(botao), static_cast<QWidget*>(marca),
                           static_cast<QWidget*>(b)})
            l->addWidget(w);
        // Set outright so that Tab stops on both whatever the platform style prefers for buttons.
        botao->setFocusPolicy(Qt::StrongFocus);
        marca->setFocusPolicy(Qt::StrongFocus);
        // Counts clicks however they are produced, so Enter turned into a click shows here.
        QObject::connect(botao, &QPushButton::clicked, [this] { ++cliques; });
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
};
} // namespace

TEST(EnterTab, EnterAvancaOuClicaConformeAllowDefault)
{
    FormEnter f;
    auto* et = new TEnterTabC(&f.form);
    f.a->setFocus();
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_TRUE(f.a->hasFocus()) << "off by default";

    et->SetEnterAsTab(true);
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_TRUE(f.botao->hasFocus());
    QTest::keyClick(f.botao, Qt::Key_Return);
    EXPECT_EQ(f.cliques, 1);
    EXPECT_TRUE(f.botao->hasFocus()) << "a clicked button keeps the focus";
    et->AllowDefault = false;
    // The keypad's Enter is a separate key code from Return, and this step covers it. With
    // AllowDefault off the button is passed over without a click.
    QTest::keyClick(f.botao, Qt::Key_Enter);
    EXPECT_EQ(f.cliques, 1);
    EXPECT_TRUE(f.marca->hasFocus());
    et->AllowDefault = true;
    QTest::keyClick(f.marca, Qt::Key_Return);
    EXPECT_TRUE(f.marca->isChecked()) << "Enter on a check box toggles it";
    EXPECT_TRUE(f.marca->hasFocus());

    // Other keys type as usual; off again, Enter stays where it is.
    f.b->setFocus();
    QTest::keyClicks(f.b, QStringLiteral("ok"));
    EXPECT_EQ(f.b->text(), QStringLiteral("ok"));
    et->SetEnterAsTab(false);
    // b is the last control, so an Enter taken as Tab would move the focus away from it. Focus
    // that stays shows that the key was left alone.
    QTest::keyClick(f.b, Qt::Key_Return);
    EXPECT_TRUE(f.b->hasFocus());
    et->SetEnterAsTab(true);
    // Destroyed while still switched on, so the destructor itself has to stop the key handling.
    delete et;
    QTest::keyClick(f.b, Qt::Key_Return);
    EXPECT_TRUE(f.b->hasFocus()) << "destroyed: the form's keys are its own again";
}

TEST(EnterTab, DonoQueNaoEFormularioERecusado)
{
    FormEnter f;
    try {
        // The constructor has to throw for an owner that is a line edit; if it returns, the FAIL
        // below ends the test.
        TEnterTabC et(f.a);
        FAIL() << "accepted a child as owner";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "\"Owner\" do componente TEnterTabC deve ser do tipo TForm");
    }
}
