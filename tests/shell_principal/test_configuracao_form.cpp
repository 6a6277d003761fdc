/*
 * Runs the settings form against a test database and checks what it shows, what it saves and what
 * it tells the operator. A fixture seeds the settings rows, points the program folder at a
 * temporary directory and records dialogs, so outcomes can be read from the tables, the
 * workstation INI and the last message. Seeding and service callbacks come before a form is built,
 * because the form takes its values and optional buttons from them. Edits stay in the form until
 * Gravar, apart from the printer grids, which write at once. The helpers open nested tabs, compare
 * snapshots and read stored keys.
 */
#include "suporte/retrato_verificado.h"
#include "plataforma/nucleo/frase_operador.h"
#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "shell/rotinas_entrega.h"
#include "shell_principal/configuracao_form.h"
#include "shell/gaveta/painel_confrest.h"
#include "controles/grid/db_controles.h"
#include "suporte/banco_teste.h"
#include "suporte/segredos_teste.h"
#include "orm/valores.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {
// Each tab scrolls its fields: a field cut at its edge is scrolled, not clipped.
mesalto::teste::RegrasDoRetrato RolagemDaConfiguracao(QWidget& f) {
    mesalto::teste::RegrasDoRetrato r;
    // findChildren is recursive, so scroll areas inside nested tabs are gathered too.
    for (auto* a : f.findChildren<QScrollArea*>())
        r.rolam << a;
    return r;
}
} // namespace

namespace {
// Shared state for the tests below. Tests change s before building a form, and read criadas and
// fake afterwards to see what the form asked for and said.
class FormConfiguracao : public teste::TesteComBanco {
protected:
    // The base set-up runs first because the statements here go through conn().
    void SetUp() override {
        TesteComBanco::SetUp();
        // Tests assert that no file exists at caminhoConfRest() until a save succeeds, so they
        // have to start from a program folder of their own.
        definirPastaPrograma(pasta.caminho());
        // The "where not exists" select yields no row when the table already has one, so nothing
        // is duplicated. The updates without a where clause and the reads of valor(0, 0) count on
        // a single settings row.
        conn().executar("insert into configuracao (codconfiguracao) select 1 where not exists (select 1 from configuracao)");
        conn().executar("insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)");
        // tipomesa starts true so that a test can untick it and tell a saved row from an untouched
        // one.
        conn().executar("update configuracao set tipomesa = true, corgridmesa = null");
        // The password is a marker for "not rewritten", and the null interval shows how an empty
        // column is displayed.
        conn().executar("update configuracao2 set restemailpass = 'segredo', tempoatualizacao = null");
        s.QuantidadeMesas = [](bd::Conexao&) { return 10; };
        // Records the requested number instead of creating tables, so the list shows both how
        // often the form asked and for how many.
        s.CriarMesas = [this](bd::Conexao&, int n) { criadas << n; };
    }
    void TearDown() override {
        // Clears the folder setting while pasta still exists, so the setting does not outlive the
        // directory it names.
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    teste::PastaTemporaria pasta;
    TServicosPrincipal s;
    QList<int> criadas;
    TDialogosGravados fake;
    // Holds the address of fake, so it must be declared after it: members are destroyed in reverse
    // order, and the scope ends before the recorder goes.
    EscopoDialogos escopo{&fake};
};
} // namespace

// One form goes through loading, a walk over its tabs, a refused save and an accepted one. The
// order matters, since the second save relies on edits left in the controls by the first.
TEST_F(FormConfiguracao, AbasColunasEGravacao) {
    TFConfiguracao f(conn(), s);
    f.show();
    // Lets pending show and layout events run before captions and sizes are examined.
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Configuração");
    QStringList abas;
    for (int i = 0; i < f.Abas()->count(); ++i)
        abas << f.Abas()->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Geral", "Taxas e Comissões", "Impressões", "Fonte", "Colunas Grid", "Nome", "Balança"}));
    // Controls are looked up by "table.column". The cast gives null both for an unknown key and
    // for another widget type, so the ASSERT that follows covers both before the pointer is used.
    auto* tipo = qobject_cast<QCheckBox*>(f.Controle("configuracao.tipomesa"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->text(), "Tipo Mesa");
    // The two main-window button settings read as the terminals have always shown them.
    for (const auto& [coluna, legenda] : {std::pair{"configuracao2.rest_btn_balcao_no_principal", "Botão Balcão no Principal"},
                                          std::pair{"configuracao2.rest_btn_pesquisa_nome_cliente_no_principal",
                                                    "Localizar Mesa Por Nome Cliente"}}) {
        // The pairs hold plain char literals. The captions have accents, so they are decoded as
        // UTF-8 before being compared.
        auto* c = qobject_cast<QCheckBox*>(f.Controle(QString::fromUtf8(coluna)));
        ASSERT_NE(c, nullptr) << coluna;
        EXPECT_EQ(c->text(), QString::fromUtf8(legenda));
    }
    EXPECT_TRUE(tipo->isChecked());
    auto* senha = qobject_cast<QLineEdit*>(f.Controle("configuracao2.restemailpass"));
    ASSERT_NE(senha, nullptr);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);  // shown masked
    auto* tempo = qobject_cast<QLineEdit*>(f.Controle("configuracao2.tempoatualizacao"));
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->text(), "");  // NULL reads empty
    EXPECT_NE(f.Controle("configuracao2.reabririmpressoesautomatico"), nullptr);
    // The 10 comes from the QuantidadeMesas callback set in SetUp, not from a table.
    EXPECT_EQ(f.EdtQtdMesa()->text(), "10");

    // Each top-level tab, as the operator sees it: every tab of every row on
    // show is whole, with no scroll arrows, in a window that fits 1024 px.
    EXPECT_LE(f.minimumSizeHint().width(), 1024);
    for (int i = 0; i < f.Abas()->count(); ++i) {
        f.Abas()->setCurrentIndex(i);
        // Changing the tab queues layout work, and the tab rectangles below are measured after it
        // has run.
        QApplication::processEvents();
        // The search is repeated for each top-level tab because a different set of nested tab
        // widgets becomes visible each time.
        for (QTabWidget* t : f.findChildren<QTabWidget*>()) {
            // Hidden widgets may not be laid out yet, and with no tabs count() - 1 would be -1,
            // which is no tab at all.
            if (!t->isVisible() || t->count() == 0)
                continue;
            EXPECT_FALSE(t->usesScrollButtons());
            const QTabBar* barra = t->tabBar();
            // Tabs run from left to right, so if the last one ends inside the bar the ones before
            // it do too.
            EXPECT_LE(barra->tabRect(t->count() - 1).right(), barra->width()) << t->tabText(t->count() - 1).toStdString();
        }
        // The index names the snapshot: with the seven tabs expected above, the names run from
        // configuracao_0 to configuracao_6. Reordering tabs therefore changes which picture each
        // one is compared with.
        mesalto::teste::RetratarVerificado(&f, QStringLiteral("shell"), QStringLiteral("configuracao_%1").arg(i),
                                           RolagemDaConfiguracao(f));
    }

    // The name-at-opening and location conflict saves nothing, INI included.
    auto* loc = qobject_cast<QCheckBox*>(f.Controle("configuracao.utilizarlocalizacaorestaurante"));
    auto* nome = qobject_cast<QCheckBox*>(f.Controle("configuracao2.informarnomeaoabrirmesa"));
    ASSERT_TRUE(loc && nome);
    loc->setChecked(true);
    nome->setChecked(true);
    // Moves a column away from its stored value, so the true read back after the refusal proves
    // that the row was not written.
    tipo->setChecked(false);
    // Gives the INI something to record as well. The file's absence below shows that the refusal
    // comes before the file is written.
    f.FlagImpressoes()->setChecked(true);
    EXPECT_FALSE(f.Gravar());
    EXPECT_TRUE(conn().executar("select tipomesa from configuracao").valor(0, 0).toBool());
    EXPECT_FALSE(QFile::exists(caminhoConfRest()));

    // Saved: rows, colour, more tables, the flags in the INI.
    nome->setChecked(false);
    f.CorGrid()->setCurrentText("clSkyBlue");
    f.EdtQtdMesa()->setText("15");
    tempo->setText("20000");
    // Drops the message of the refused save, so Ultimo() can speak only for the next one.
    fake.Mensagens.clear();
    EXPECT_TRUE(f.Gravar());
    EXPECT_EQ(fake.Ultimo().toStdString(), "Operação Realizada com Suscesso");
    // The join has no condition and still gives one row, because each table holds a single one.
    const auto r = conn().executar("select c.tipomesa, c.corgridmesa, c.utilizarlocalizacaorestaurante, "
                                   "d.tempoatualizacao, d.restemailpass from configuracao c, configuracao2 d");
    EXPECT_FALSE(r.valor(0, 0).toBool());
    EXPECT_EQ(r.valor(0, 1).toString(), "clSkyBlue");
    EXPECT_TRUE(r.valor(0, 2).toBool());
    EXPECT_EQ(r.valor(0, 3).toInt(), 20000);
    EXPECT_EQ(r.valor(0, 4).toString(), "segredo");  // untouched
    // The callback gets the total typed, 15, and not the 5 tables beyond the existing 10. The
    // single entry also shows that the refused save asked for none.
    EXPECT_EQ(criadas, QList<int>{15});
    // A ticked flag is kept in the file as the text "SIM".
    EXPECT_EQ(LerConfRest().Impressoes, "SIM");
}

namespace {
// Reads the stored content of one key, treating a null identificador as an empty one. A key with
// no row gives "<nenhuma>", which keeps it apart from a row whose content is empty. The lookup
// spans both key groups, so it suits names that occur in just one of them.
QString chave(bd::Conexao& c, const char* nome, const char* identificador = "") {
    const auto r = c.executar("select conteudo from config where chave in ('anotaai', 'restaurante') and nome = :n "
                              "and coalesce(identificador, '') = :i",
                              {{"n", QString::fromLatin1(nome)}, {"i", QString::fromLatin1(identificador)}});
    return r.linhas() ? r.valor(0, 0).toString() : QStringLiteral("<nenhuma>");
}
} // namespace

// The controls bound to the config table load with the form and save inside
// the same transaction as the settings rows.
TEST_F(FormConfiguracao, ChavesConfigGravadasJuntoComAsLinhas) {
    // Three keys get rows; the active flag, the pix code and the surcharge permission get none, to
    // show how the form reads an absent key.
    conn().executar("insert into config (chave, nome, identificador, conteudo) values "
                    "('anotaai', 'token', '', 'tok-secreto'), ('anotaai', 'id', '', 'loja-1'), "
                    "('restaurante', 'valor_maximo_desconto', '', '12,5')");
    TFConfiguracao f(conn(), s);
    f.show();
    QApplication::processEvents();
    // Object names follow config.chave.nome, with the identificador as a further part when there
    // is one: "config.anotaai.pagamento.pix" is the row with nome 'pagamento' and identificador
    // 'pix'.
    auto* token = f.findChild<QLineEdit*>("config.anotaai.token");
    auto* id = f.findChild<QLineEdit*>("config.anotaai.id");
    auto* pix = f.findChild<QLineEdit*>("config.anotaai.pagamento.pix");
    auto* ativo = f.findChild<QCheckBox*>("config.anotaai.ativo");
    auto* acrescimo = f.findChild<QCheckBox*>("config.restaurante.fechamento.permitir_acrescimo_superior");
    auto* desconto = f.findChild<QLineEdit*>("config.restaurante.valor_maximo_desconto");
    ASSERT_TRUE(token && id && pix && ativo && acrescimo && desconto);
    EXPECT_EQ(token->text(), "tok-secreto");
    EXPECT_EQ(token->echoMode(), QLineEdit::Password);  // shown masked
    EXPECT_EQ(id->text(), "loja-1");
    // The stored '12,5' is displayed with two decimals and a decimal comma.
    EXPECT_EQ(desconto->text(), "12,50");
    EXPECT_FALSE(ativo->isChecked());  // no row reads as off
    // The payment-method codes take digits only.
    pix->setText("");
    // Typed rather than set, so each character has to be accepted by the field: the letters are
    // dropped and the 7 stays. This 7 remains in the form and is saved further down.
    QTest::keyClicks(pix, "a7b");
    EXPECT_EQ(pix->text(), "7");

    // Snapshot of the AnotaAI tab with its keyed controls.
    QTabWidget* desktop = nullptr;
    // Finds the inner tab by its caption, whichever tab widget holds it. A tab can be selected
    // while the pages around it are still hidden.
    for (auto* t : f.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == "Anota AI 01") {
                desktop = t;
                t->setCurrentIndex(i);
            }
    ASSERT_NE(desktop, nullptr);
    // A second pass opens the enclosing pages. "Geral" is matched in the top-level widget alone,
    // because "Impressões" has a nested tab with the same caption.
    for (auto* t : f.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == "Desktop" || (t == f.Abas() && t->tabText(i) == "Geral"))
                t->setCurrentIndex(i);
    QApplication::processEvents();
    mesalto::teste::RetratarVerificado(&f, QStringLiteral("shell"), QStringLiteral("configuracao_anotaai"),
                                       RolagemDaConfiguracao(f));

    // A failing key save undoes the rows too, writes no INI and claims no success.
    conn().executar("create function falha_config() returns trigger language plpgsql as $$ begin "
                    "if new.conteudo = 'quebra' then raise exception 'chave recusada'; end if; return new; end $$");
    conn().executar("create trigger falha_config before insert or update on config "
                    "for each row execute function falha_config()");
    auto* tipo = qobject_cast<QCheckBox*>(f.Controle("configuracao.tipomesa"));
    ASSERT_NE(tipo, nullptr);
    // A settings row is changed together with the failing key, so the rollback can be observed in
    // both tables.
    tipo->setChecked(false);
    // This key has no row yet. Finding none after the failure shows that new keys are undone along
    // with changed ones.
    ativo->setChecked(true);
    f.FlagImpressoes()->setChecked(true);
    id->setText("quebra");
    fake.Mensagens.clear();
    EXPECT_FALSE(f.Gravar());
    EXPECT_NE(fake.Ultimo(), "Operação Realizada com Suscesso");
    EXPECT_TRUE(fake.Ultimo().contains("configurações por chave")) << fake.Ultimo().toStdString();
    // The message has to explain the failure without repeating the stored token.
    EXPECT_FALSE(fake.Ultimo().contains("tok-secreto"));
    // PostgreSQL rejects further queries in a transaction that has failed, so getting an answer
    // here also shows that the form has rolled its transaction back.
    EXPECT_TRUE(conn().executar("select tipomesa from configuracao").valor(0, 0).toBool());
    EXPECT_EQ(chave(conn(), "id"), "loja-1");
    EXPECT_EQ(chave(conn(), "ativo"), "<nenhuma>");
    EXPECT_FALSE(QFile::exists(caminhoConfRest()));

    // Saved: every bound key, rows alongside.
    id->setText("loja-2");
    token->setText("tok-novo");
    acrescimo->setChecked(true);
    // Selects the old "12,50" so that typing replaces it instead of adding to it.
    desconto->selectAll();
    QTest::keyClicks(desconto, "7,25");  // typed, as the operator does
    EXPECT_TRUE(f.Gravar());
    EXPECT_EQ(fake.Ultimo().toStdString(), "Operação Realizada com Suscesso");
    EXPECT_FALSE(conn().executar("select tipomesa from configuracao").valor(0, 0).toBool());
    EXPECT_EQ(chave(conn(), "id"), "loja-2");
    EXPECT_EQ(chave(conn(), "token"), "tok-novo");
    // Ticked keyed controls are stored as the text "True", unlike the INI flags, which use "SIM".
    EXPECT_EQ(chave(conn(), "ativo"), "True");
    EXPECT_EQ(chave(conn(), "pagamento", "pix"), "7");
    EXPECT_EQ(chave(conn(), "fechamento", "permitir_acrescimo_superior"), "True");
    EXPECT_EQ(chave(conn(), "valor_maximo_desconto"), "7,25");
}

// "Zerar Sequência" reaches the delivery routine once; with nothing installed
// the button stays hidden, and a failure is told, not swallowed.
TEST_F(FormConfiguracao, ZerarSequenciaChamaARotinaDeEntrega) {
    auto& rotinas = RotinasEntregaPrincipal();
    // The routine table is reached by reference and outlives this test, so its previous entry is
    // kept to be put back at the end.
    const auto antes = rotinas.ZerarSequenciaDiaria;
    rotinas.ZerarSequenciaDiaria = nullptr;
    {
        TFConfiguracao f(conn(), s);
        auto* b = f.findChild<QPushButton*>("btnZerarSequencia");
        ASSERT_NE(b, nullptr);
        // isHidden() reports the button's own hidden state. isVisible() would be false in either
        // case here, because the form is not shown.
        EXPECT_TRUE(b->isHidden());
    }
    int chamadas = 0;
    bool falhar = false;
    // Captures by reference, so setting falhar later makes the routine fail for a form that is
    // already open.
    rotinas.ZerarSequenciaDiaria = [&] {
        ++chamadas;
        if (falhar)
            throw erros::ErroOperador("sem conexão");
    };
    {
        TFConfiguracao f(conn(), s);
        auto* b = f.findChild<QPushButton*>("btnZerarSequencia");
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(b->text(), "Zerar Sequência");
        b->click();
        EXPECT_EQ(chamadas, 1);
        falhar = true;
        fake.Mensagens.clear();
        b->click();
        // The count of 2 proves that the failing routine was really called, so the message below
        // comes from its exception.
        EXPECT_EQ(chamadas, 2);
        EXPECT_TRUE(fake.Ultimo().contains("sem conexão")) << fake.Ultimo().toStdString();
    }
    // The installed lambda refers to this test's local variables and must not stay in the table
    // once they are gone.
    rotinas.ZerarSequenciaDiaria = antes;
}

namespace {
// Brings the nested tab path ("Geral > Desktop > Operador") to the front.
void MostrarAba(TFConfiguracao& f, const QStringList& caminho) {
    QTabWidget* abas = f.Abas();
    for (const QString& nome : caminho) {
        // Covers a path that goes deeper than the form's tabs. An ASSERT here returns from this
        // helper, not from the calling test.
        ASSERT_NE(abas, nullptr) << nome.toStdString();
        int i = 0;
        // Stops at the first matching caption. With no match i ends equal to count(), which the
        // ASSERT_LT below turns into a failure instead of an invalid index.
        while (i < abas->count() && abas->tabText(i) != nome)
            ++i;
        ASSERT_LT(i, abas->count()) << nome.toStdString();
        abas->setCurrentIndex(i);
        // Steps down to the page's own nested tabs, or to null on a page without any. For
        // {"Impressões", "Etiqueta"} the first pass finds the nested widget, the second selects
        // "Etiqueta", and what is found after that is not used.
        abas = abas->widget(i)->findChild<QTabWidget*>("filhas");
    }
    QApplication::processEvents();
}

// The scroll areas are gathered again on each call, from the widget being pictured.
void Retratar(QWidget& w, const QString& nome) {
    mesalto::teste::RetratarVerificado(&w, QStringLiteral("shell"), nome, RolagemDaConfiguracao(w));
}

// Keeps the order and any blank entry, so comparing the result checks the whole list and not just
// its named items.
QStringList Itens(QComboBox* cb) {
    QStringList r;
    for (int i = 0; i < cb->count(); ++i)
        r << cb->itemText(i);
    return r;
}

// Finds the button by caption, as it is not looked up by object name; gives null when no button
// has that text.
QPushButton* BotaoCancelar(QWidget& f) {
    for (auto* b : f.findChildren<QPushButton*>())
        if (b->text() == "Cancelar")
            return b;
    return nullptr;
}
} // namespace

// Accounts, payment methods, NFC-e tills and printers are picked from their
// lists; the clear buttons empty the column; a reload shows what was saved
// and "Cancelar" writes nothing.
TEST_F(FormConfiguracao, ListasDeContasFormasCaixasEImpressoras) {
    // One account of each type: 'S' should appear for withdrawals, 'E' for supplies, and 'A' in
    // neither list.
    conn().executar("insert into planoconta (codplanoconta, descicao, tipo) values "
                    "(10, 'Retirada Banco', 'S'), (11, 'Aporte Sócio', 'E'), (12, 'Transferência', 'A')");
    conn().executar("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro'), (2, 'Cartão')");
    // The lists should offer the till whose series has model 65 and leave out the one with model
    // 55. The spaces around the 2 check that the caption is trimmed to "001 (NFC-e 2)".
    conn().executar("insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', ' 2 '), (2, '55', '1')");
    conn().executar("insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (1, '001', 1), (2, '002', 2)");
    conn().executar("insert into impressora (id, nome, ativo) values (1, 'Cozinha', true), (2, 'Antiga', false)");
    // Filled columns check that a stored key is shown as its description; null ones check that
    // nothing is selected.
    conn().executar("update configuracao2 set restcodplanocontasangria = 10, restcodplanocontasuprimento = null, "
                    "integracao_pix = 2, app_codcaixa = null, codformapagamentoutilizadescontoproduto = 1, "
                    "identificacaoacrescimo = '+ ', impressora_conferencia_id = null");
    using controles::TDBLookupComboBoxC;
    {
        TFConfiguracao f(conn(), s);
        f.show();
        auto* sangria = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.restcodplanocontasangria"));
        auto* suprimento = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.restcodplanocontasuprimento"));
        auto* pix = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.integracao_pix"));
        auto* desconto =
            qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.codformapagamentoutilizadescontoproduto"));
        auto* caixa = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.app_codcaixa"));
        auto* impressora = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.impressora_conferencia_id"));
        auto* acrescimo = qobject_cast<QComboBox*>(f.Controle("configuracao2.identificacaoacrescimo"));
        ASSERT_TRUE(sangria && suprimento && pix && desconto && caixa && impressora && acrescimo);
        // Withdrawals list outgoing accounts only, supplies incoming ones.
        EXPECT_EQ(sangria->currentText(), "Retirada Banco");
        EXPECT_EQ(Itens(sangria), (QStringList{"", "Retirada Banco"}));
        EXPECT_EQ(Itens(suprimento), (QStringList{"", "Aporte Sócio"}));
        // A null column means no selection, -1, which differs from index 0, the blank entry of the
        // same list.
        EXPECT_EQ(suprimento->currentIndex(), -1);
        EXPECT_EQ(pix->currentText(), "Cartão");
        EXPECT_EQ(Itens(caixa), QStringList{"001 (NFC-e 2)"});
        EXPECT_EQ(Itens(impressora), QStringList{"Cozinha"});
        // The trailing space belongs to the stored text, and "+ " must match the list entry
        // exactly.
        EXPECT_EQ(Itens(acrescimo), (QStringList{"ACRESC: ", "+ "}));
        EXPECT_EQ(acrescimo->currentText(), "+ ");
        // The commission rate follows its switch.
        auto* calcula = qobject_cast<QCheckBox*>(f.Controle("configuracao.calculacomissao"));
        ASSERT_NE(calcula, nullptr);
        calcula->setChecked(false);
        EXPECT_FALSE(f.Controle("configuracao.comissaopedido")->isEnabled());
        calcula->setChecked(true);
        EXPECT_TRUE(f.Controle("configuracao.comissaopedido")->isEnabled());
        calcula->setChecked(false);
        // No search installed: no search button.
        EXPECT_EQ(f.findChild<QPushButton*>("pesquisar.restcodplanocontasangria"), nullptr);

        MostrarAba(f, {"Geral", "Desktop", "Operador"});
        Retratar(f, "configuracao_operador");
        MostrarAba(f, {"Geral", "Desktop", "Ifood 01"});
        Retratar(f, "configuracao_ifood");
        QStringList grupos;
        // Group titles share one object name across the form, so visibility is what limits the
        // result to the tab in front.
        for (auto* l : f.findChildren<QLabel*>("grupo"))
            if (l->isVisible())
                grupos << l->text();
        EXPECT_EQ(grupos, QStringList{"Vínculo Forma de Pagamento"});

        // Edited, then cancelled: nothing is written.
        suprimento->SetKeyValue(11);
        f.findChild<QPushButton*>("limpar.restcodplanocontasangria")->click();
        BotaoCancelar(f)->click();
        const auto r = conn().executar("select restcodplanocontasangria, restcodplanocontasuprimento, calculacomissao "
                                       "from configuracao2, configuracao");
        EXPECT_EQ(r.valor(0, 0).toInt(), 10);
        EXPECT_TRUE(r.valor(0, 1).isNull());
        // The switch was toggled above and ended unticked. A save would have stored false, so the
        // null shows that the cancel wrote nothing.
        EXPECT_TRUE(r.valor(0, 2).isNull());
    }
    {
        // Stands in for the account search: it picks account 11 for incoming accounts and returns
        // 0, a cancelled search, for outgoing ones. It must be set before the form is built, or
        // the search buttons are not there.
        s.PesquisaPlanoContas = [](bd::Conexao&, bool entrada) { return entrada ? 11 : 0; };
        TFConfiguracao f(conn(), s);
        auto* sangria = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.restcodplanocontasangria"));
        auto* suprimento = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.restcodplanocontasuprimento"));
        auto* caixa = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.app_codcaixa"));
        auto* impressora = qobject_cast<TDBLookupComboBoxC*>(f.Controle("configuracao2.impressora_conferencia_id"));
        auto* acrescimo = qobject_cast<QComboBox*>(f.Controle("configuracao2.identificacaoacrescimo"));
        ASSERT_TRUE(sangria && suprimento && caixa && impressora && acrescimo);
        // The search fills the supply account; a cancelled search changes nothing.
        f.findChild<QPushButton*>("pesquisar.restcodplanocontasuprimento")->click();
        f.findChild<QPushButton*>("pesquisar.restcodplanocontasangria")->click();
        EXPECT_EQ(suprimento->currentText(), "Aporte Sócio");
        EXPECT_EQ(sangria->currentText(), "Retirada Banco");
        f.findChild<QPushButton*>("limpar.restcodplanocontasangria")->click();
        f.findChild<QPushButton*>("limpar.codformapagamentoutilizadescontoproduto")->click();
        caixa->setCurrentIndex(0);
        // Qt emits activated when the user picks an item, not when code sets the index, so the
        // signal is sent by hand to imitate the operator's choice.
        emit caixa->activated(0);
        impressora->setCurrentIndex(0);
        emit impressora->activated(0);
        acrescimo->setCurrentIndex(0);
        EXPECT_TRUE(f.Gravar());
        const auto r = conn().executar(
            "select restcodplanocontasangria, restcodplanocontasuprimento, codformapagamentoutilizadescontoproduto, "
            "app_codcaixa, impressora_conferencia_id, identificacaoacrescimo, integracao_pix from configuracao2");
        EXPECT_TRUE(r.valor(0, 0).isNull());
        EXPECT_EQ(r.valor(0, 1).toInt(), 11);
        EXPECT_TRUE(r.valor(0, 2).isNull());
        // The till's key is saved, not the "001" shown in the list.
        EXPECT_EQ(r.valor(0, 3).toInt(), 1);
        EXPECT_EQ(r.valor(0, 4).toInt(), 1);
        EXPECT_EQ(r.valor(0, 5).toString(), "ACRESC: ");
        EXPECT_EQ(r.valor(0, 6).toInt(), 2);  // untouched
    }
    {
        TFConfiguracao f(conn(), s);  // reloaded
        EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle("configuracao2.app_codcaixa"))->currentText(), "001 (NFC-e 2)");
        EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle("configuracao2.restcodplanocontasuprimento"))->currentText(),
                  "Aporte Sócio");
        EXPECT_EQ(qobject_cast<QComboBox*>(f.Controle("configuracao2.restcodplanocontasangria"))->currentIndex(), -1);
    }
}

// The label logo is stored shrunk and opaque; the bill image and the ticket
// logo keep the chosen file's path; bad files are told and change nothing.
TEST_F(FormConfiguracao, ImagensDaContaEDaEtiqueta) {
    // Larger than the stored label logo may be, and fully transparent, so one picture exercises
    // both the shrinking and the opaque background.
    QImage grande(1000, 500, QImage::Format_ARGB32);
    grande.fill(Qt::transparent);
    const QString logo = pasta.caminho() + "/logo.png";
    ASSERT_TRUE(grande.save(logo));
    const QString conta = pasta.caminho() + "/conta.bmp";
    ASSERT_TRUE(QImage(30, 20, QImage::Format_RGB32).save(conta));
    const QString ruim = pasta.caminho() + "/ruim.png";
    {
        // The .png file exists but holds plain text, so the failure comes from decoding it. The
        // enclosing block closes the file, which puts its content on disk before the form reads
        // it.
        QFile q(ruim);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("não é imagem");
    }
    conn().executar("update configuracao2 set rest_imagemconta = 'antiga.bmp', logoetiquetarest = null");

    TFConfiguracao f(conn(), s);
    f.show();
    QString escolhido;
    // Replaces the file chooser. It returns whatever escolhido holds at the click, so each step
    // sets that variable first; an empty string stands for a cancelled choice.
    f.EscolherImagem = [&](QWidget*) { return escolhido; };
    auto clicar = [&](const char* nome) {
        auto* b = f.findChild<QPushButton*>(nome);
        ASSERT_NE(b, nullptr) << nome;
        b->click();
    };
    auto* caminhoConta = qobject_cast<QLineEdit*>(f.Controle("configuracao2.rest_imagemconta"));
    auto* caminhoFicha = qobject_cast<QLineEdit*>(f.Controle("configuracao.logoficha"));
    ASSERT_TRUE(caminhoConta && caminhoFicha);
    EXPECT_EQ(caminhoConta->text(), "antiga.bmp");

    // Cancelled choice, unreadable picture, missing file: nothing changes.
    escolhido = "";
    clicar("procurar.rest_imagemconta");
    escolhido = ruim;
    fake.Mensagens.clear();
    clicar("procurar.rest_imagemconta");
    EXPECT_TRUE(fake.Ultimo().contains("Não foi possível ler a imagem")) << fake.Ultimo().toStdString();
    // No file is created under this name, which separates the error for an absent file from the
    // one for an unreadable picture.
    escolhido = pasta.caminho() + "/sumiu.png";
    clicar("procurar.logoficha");
    EXPECT_EQ(fake.Ultimo(), "File does not exist.");
    EXPECT_EQ(caminhoConta->text(), "antiga.bmp");
    EXPECT_EQ(caminhoFicha->text(), "");

    escolhido = conta;
    clicar("procurar.rest_imagemconta");
    escolhido = logo;
    clicar("procurar.logoetiquetarest");
    clicar("procurar.logoficha");
    MostrarAba(f, {"Impressões", "Etiqueta"});
    Retratar(f, "configuracao_etiqueta");
    EXPECT_TRUE(f.Gravar());
    auto r = conn().executar("select d.rest_imagemconta, d.logoetiquetarest, c.logoficha "
                             "from configuracao2 d, configuracao c");
    // The bill image column holds the path, while the label logo below is decoded from the bytes
    // stored in the column.
    EXPECT_EQ(r.valor(0, 0).toString(), conta);
    const QImage guardada = QImage::fromData(r.valor(0, 1).toByteArray());
    // 1000 x 500 reduced by the same factor of 0.42 on both sides gives 420 x 210, so the
    // proportions are kept.
    EXPECT_EQ(guardada.size(), QSize(420, 210));
    EXPECT_FALSE(guardada.hasAlphaChannel());
    // The source pixel was transparent, so white shows that the picture was laid over a white
    // background rather than just stripped of its alpha channel.
    EXPECT_EQ(guardada.pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(r.valor(0, 2).toString(), logo);

    // "Limpar" empties both pictures.
    TFConfiguracao g(conn(), s);
    g.findChild<QPushButton*>("limpar.rest_imagemconta")->click();
    g.findChild<QPushButton*>("limpar.logoetiquetarest")->click();
    EXPECT_TRUE(g.Gravar());
    r = conn().executar("select rest_imagemconta, logoetiquetarest from configuracao2");
    EXPECT_EQ(r.valor(0, 0).toString(), "");
    EXPECT_TRUE(r.valor(0, 1).isNull());
}

// The per-employee printer grids: rows with names, the till's dialogs for new
// and current rows (hidden without them), removal only after a yes.
TEST_F(FormConfiguracao, GradesDeImpressoraPorFuncionario) {
    conn().executar("insert into funcionario (codfuncionario, nome) values (1, 'Ana'), (2, 'Bruno')");
    conn().executar("insert into impressora (id, nome) values (1, 'Cozinha'), (2, 'Bar'), (3, 'Caixa')");
    // Row 7 belongs to Bruno and row 8 to Ana. The grid is expected to show Ana first, so its
    // order does not follow the ids.
    conn().executar("insert into impressora_funcionario (id, codfuncionario, impressora_origem_id, "
                    "impressora_destino_id) values (7, 2, 1, 2), (8, 1, 2, 1)");
    conn().executar("insert into impressora_conta_funcionario (id, codfuncionario, impressora_id) values (5, 1, 3)");
    {
        TFConfiguracao f(conn(), s);
        auto* red = f.findChild<QTableWidget*>("gridRedirecionamento");
        auto* conta = f.findChild<QTableWidget*>("gridImpressoraConta");
        ASSERT_TRUE(red && conta);
        // No editing callback is set in s yet, so there is nothing for the add button to open.
        EXPECT_TRUE(f.findChild<QPushButton*>("gridRedirecionamento.adicionar")->isHidden());
        EXPECT_TRUE(f.findChild<QPushButton*>("btnConfigurarBalanca")->isHidden());
        ASSERT_EQ(red->rowCount(), 2);
        EXPECT_EQ(red->horizontalHeaderItem(1)->text(), "De (impressora)");
        EXPECT_EQ(red->item(0, 0)->text(), "Ana");
        EXPECT_EQ(red->item(0, 1)->text(), "Bar");
        EXPECT_EQ(red->item(0, 2)->text(), "Cozinha");
        ASSERT_EQ(conta->rowCount(), 1);
        EXPECT_EQ(conta->item(0, 1)->text(), "Caixa");
        auto* check = qobject_cast<QCheckBox*>(f.Controle("configuracao.utilizarimprssorafuncionario"));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->text(), "Usar Impressora por Funcionário");
        f.show();
        MostrarAba(f, {"Impressões", "Funcionário"});
        Retratar(f, "configuracao_funcionario");

        // "No" keeps the row; "yes" deletes it at once.
        red->setCurrentCell(1, 0);
        // Queues the answer that the next confirmation dialog will receive.
        fake.Respostas = {false};
        f.findChild<QPushButton*>("gridRedirecionamento.remover")->click();
        EXPECT_EQ(fake.Ultimo(), "Remover o redirecionamento selecionado?");
        EXPECT_EQ(conn().executar("select count(*) from impressora_funcionario").valor(0, 0).toInt(), 2);
        fake.Respostas = {true};
        // The row is not selected again: the current row has to survive the refused removal for
        // this second click to work.
        f.findChild<QPushButton*>("gridRedirecionamento.remover")->click();
        EXPECT_EQ(conn().executar("select string_agg(id::text, ',') from impressora_funcionario").valor(0, 0).toString(),
                  "8");
        EXPECT_EQ(red->rowCount(), 1);
        conta->setCurrentCell(0, 0);
        fake.Respostas = {true};
        f.findChild<QPushButton*>("gridImpressoraConta.remover")->click();
        EXPECT_EQ(fake.Ultimo(), "Remover a impressora de conta selecionada?");
        EXPECT_EQ(conta->rowCount(), 0);
    }
    QList<int> pedidos;
    // Stands in for the editing dialog. Id 0 asks for a new row, which it inserts before returning
    // true; for an existing id it returns false, as when the operator closes the dialog without a
    // change.
    s.EditarRedirecionamento = [&](bd::Conexao& c, int id) {
        pedidos << id;
        if (id == 0)
            c.executar("insert into impressora_funcionario (codfuncionario, impressora_origem_id, "
                       "impressora_destino_id) values (2, 3, 1)");
        return id == 0;
    };
    int balancas = 0;
    s.ConfigurarBalanca = [&] { ++balancas; };
    TFConfiguracao f(conn(), s);
    f.findChild<QPushButton*>("btnConfigurarBalanca")->click();
    EXPECT_EQ(balancas, 1);
    auto* red = f.findChild<QTableWidget*>("gridRedirecionamento");
    auto* adicionar = f.findChild<QPushButton*>("gridRedirecionamento.adicionar");
    EXPECT_FALSE(adicionar->isHidden());
    // Just the redirection editor was installed, so the other grid's add button stays hidden: each
    // grid depends on its own callback.
    EXPECT_TRUE(f.findChild<QPushButton*>("gridImpressoraConta.adicionar")->isHidden());
    adicionar->click();
    // Row 8, left from the first part, plus the one just inserted; the grid is refreshed after the
    // callback returns true.
    EXPECT_EQ(red->rowCount(), 2);
    emit red->cellDoubleClicked(0, 1);
    // Adding passes 0, and the double click passes the id of grid row 0, which is still Ana's row
    // 8.
    EXPECT_EQ(pedidos, (QList<int>{0, 8}));
}

// The workstation file: flags and touch keyboard on "Abertura Automática",
// printers and drawer on "Impressões > Geral"; moving between tabs keeps what
// was ticked, and the save writes every key.
TEST_F(FormConfiguracao, ArquivoDaEstacaoNasDuasAbas) {
    // The file has to exist before the form is built, so that its values can be seen loaded into
    // the panel.
    TConfRest antes;
    antes.ApiAplicativo = "SIM";
    antes.Porta = "COM3";
    GravarConfRest(antes);
    TFConfiguracao f(conn(), s);
    f.show();
    MostrarAba(f, {"Geral", "Abertura Automática"});
    // One panel object provides the controls on both tabs, so the same pointer is used throughout
    // the test.
    auto* painel = f.PainelConfRest();
    ASSERT_NE(painel, nullptr);
    EXPECT_TRUE(painel->ckAbrirAPI->isVisible());
    EXPECT_TRUE(painel->ckAbrirAPI->isChecked());
    EXPECT_TRUE(painel->ckTecladoNaTela->isVisible());
    // One box is ticked and the other unticked, so the save is checked in both directions.
    painel->ckTecladoNaTela->setChecked(true);
    painel->ckAbrirAPI->setChecked(false);
    Retratar(f, "configuracao_abertura");
    MostrarAba(f, {"Impressões", "Geral"});
    EXPECT_TRUE(painel->cbPorta->isVisible());
    EXPECT_EQ(painel->cbPorta->currentText(), "COM3");
    EXPECT_TRUE(painel->ckTecladoNaTela->isChecked());  // not read again from the file
    painel->cbPorta->setCurrentText("TCP:192.168.0.50:9100");
    painel->ComboBox3->setCurrentText("Epson");
    Retratar(f, "configuracao_impressoes_geral");
    MostrarAba(f, {"Geral", "Abertura Automática"});
    EXPECT_TRUE(painel->ckTecladoNaTela->isChecked());
    EXPECT_TRUE(f.Gravar());
    const TConfRest depois = LerConfRest();
    EXPECT_EQ(depois.NaTela, "SIM");
    // An unticked flag is written out as "NAO", replacing the earlier "SIM".
    EXPECT_EQ(depois.ApiAplicativo, "NAO");
    EXPECT_EQ(depois.Porta, "TCP:192.168.0.50:9100");
    EXPECT_EQ(depois.Modelo, "Epson");
}

// The closing e-mail's password is sealed with the installation's key: the
// form shows it masked where the key is and saves what is typed sealed; a
// workstation without the key locks the field, says why, and saves the other
// settings without touching it.
TEST_F(FormConfiguracao, SenhaDoEmailSeladaNoBancoSemAChaveOCampoFicaTravadoDizendoPorque) {
    // From here on the password stored by SetUp reads back sealed, with the "cofre2:" prefix, so
    // this must precede building the form.
    teste::EstacaoComSegredos estacao(conn(), true);
    // Queries the column on each call, so it gives the current content and not a saved copy.
    const auto guardada = [&] {
        return conn().executar("select restemailpass from configuracao2").unicoValor().toString();
    };
    EXPECT_TRUE(guardada().startsWith(QLatin1String("cofre2:")));
    {
        TFConfiguracao f(conn(), s);
        auto* senha = qobject_cast<QLineEdit*>(f.Controle("configuracao2.restemailpass"));
        ASSERT_NE(senha, nullptr);
        EXPECT_EQ(senha->text(), "segredo");
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(senha->isReadOnly());
        senha->setText("nova-senha-smtp");
        EXPECT_TRUE(f.Gravar());
    }
    EXPECT_TRUE(guardada().startsWith(QLatin1String("cofre2:")));
    EXPECT_FALSE(guardada().contains(QLatin1String("nova-senha-smtp")));
    // Opening a sealed value takes the column name and the key of its row as well as the stored
    // text; here the row is found by its lowest code.
    EXPECT_EQ(orm::AbrirSegredoDaColuna(guardada(), QStringLiteral("restemailpass"),
                                        conn().executar("select min(codconfiguracao) from configuracao2")
                                            .unicoValor()
                                            .toString()),
              "nova-senha-smtp");

    // Keeps the exact sealed text, so the last check can show that the column was not rewritten,
    // not even sealed anew.
    const QString antes = guardada();
    // Takes the key away from the station. The form is built after this, because it decides on
    // loading whether the field is locked.
    ASSERT_EQ(estacao.SemChave(), shell::TSituacaoSegredos::SemChave);
    TFConfiguracao f(conn(), s);
    auto* senha = qobject_cast<QLineEdit*>(f.Controle("configuracao2.restemailpass"));
    ASSERT_NE(senha, nullptr);
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_TRUE(senha->isReadOnly());
    EXPECT_TRUE(senha->toolTip().startsWith(QStringLiteral("Este terminal não tem a chave dos segredos")));
    auto* tempo = qobject_cast<QLineEdit*>(f.Controle("configuracao2.tempoatualizacao"));
    // Changes another column of the same table, so the save has something to write to the row that
    // holds the password. The locked field is empty at that point, and the save must not take that
    // as a cleared password.
    tempo->setText("15000");
    EXPECT_TRUE(f.Gravar());
    EXPECT_EQ(conn().executar("select tempoatualizacao from configuracao2").unicoValor().toInt(), 15000);
    EXPECT_EQ(guardada(), antes);
}
