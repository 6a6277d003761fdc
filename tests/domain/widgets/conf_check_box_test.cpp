// The settings-form check box bound to a key, and loading and saving every
// bound control of a form.
#include "domain/widgets/conf_check_box.h"
#include "domain/widgets/configuracoes_form.h"
#include "orm/pool_query.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

// The parent given here owns the box, so tests never delete it. The key parts go in through
// setProperty by name; Qt accepts an undeclared name by adding a dynamic property, so a misspelt
// one here would still compile and run.
TConfCheckBoxC* caixa(QWidget* pai, const char* chave, const char* nome, const char* ident) {
    auto* c = new TConfCheckBoxC(pai);
    c->setProperty("_01_Chave", QString::fromUtf8(chave));
    c->setProperty("_02_Nome", QString::fromUtf8(nome));
    c->setProperty("_03_Identificador", QString::fromUtf8(ident));
    return c;
}

// A bound control that fails on reading or writing, to stop a run midway.
class ControleFalho : public QWidget, public IconfComponenteC {
public:
    using QWidget::QWidget;
    // Only the content methods throw. The key getters below answer normally, so a run gets as far
    // as this control and fails on its content, with an exception type the tests can tell apart.
    void SetConteudo(const QString&) override { throw std::runtime_error("falha ao carregar"); }
    QString GetConteudo() const override { throw std::runtime_error("falha ao gravar"); }
    QString GetChave() const override { return QStringLiteral("falho"); }
    QString GetNome() const override { return QStringLiteral("falho"); }
    QString GetIdentificador() const override { return QString(); }
    void SetChave(const QString&) override {}
    void SetNome(const QString&) override {}
    void SetIdentificador(const QString&) override {}
};

class FormConfiguracao : public teste::TesteComBanco {
protected:
    void TearDown() override {
        // Gives back what the pool holds for this connection before the base teardown, while
        // conn() can still be used.
        orm::TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    QString valor(const QString& chave, const QString& nome, const QString& ident) {
        // A fresh controller does the reading, so the checks don't lean on the state of the one
        // that did the saving.
        return TController_Config(conn()).LerConfig(0, chave, nome, ident);
    }
    int linhas() {
        // Counts the whole table, whatever the key, so the totals expected below hold only if the
        // tests are the sole writers of rows.
        return conn().executar(QStringLiteral("select count(*) from config")).unicoValor().toInt();
    }
};

} // namespace

TEST(ConfCheckBoxC, ConteudoSegueARegraBooleana) {
    TConfCheckBoxC c;
    // Non-zero numbers count as true, negative ones included; "yes" and empty text do not.
    const std::pair<const char*, bool> casos[] = {{"True", true}, {"true", true},   {"1", true},
                                                  {"-2", true},   {"False", false}, {"0", false},
                                                  {"yes", false}, {"", false}};
    for (const auto& [texto, marcada] : casos) {
        SCOPED_TRACE(texto);
        // Starting from the opposite state makes a SetConteudo that does nothing fail: for "yes"
        // the box begins checked and must end cleared.
        c.setChecked(!marcada);
        c.SetConteudo(QString::fromUtf8(texto));
        EXPECT_EQ(c.isChecked(), marcada);
        // The text read back is normalised: "1" and "-2" both return as "True", so the loaded
        // spelling is not kept.
        EXPECT_EQ(c.GetConteudo(), marcada ? QStringLiteral("True") : QStringLiteral("False"));
    }
}

TEST(ConfCheckBoxC, FocoPoeOTituloEmNegritoERestauraAoSair) {
    QWidget form;
    // Declared after the form on purpose of lifetime: the label is destroyed first and leaves its
    // parent, so the form does not try to delete a stack object.
    QLabel titulo(QStringLiteral("Integração Anota AI"), &form);
    QFont original = titulo.font();
    // Italic is there to show that focus changes bold alone; replacing the whole font would lose
    // it and fail the checks below.
    original.setItalic(true);
    titulo.setFont(original);
    auto* c = caixa(&form, "anotaai", "ativo", "");
    c->Set_Titulo(&titulo);
    QStringList eventos;
    c->_OnEnter = [&](QObject* s) {
        eventos << (s == c ? QStringLiteral("enter") : QStringLiteral("?"));
    };
    c->_OnExit = [&](QObject* s) {
        eventos << (s == c ? QStringLiteral("exit") : QStringLiteral("?"));
    };

    // Sent by hand and handled before sendEvent returns, so the form need not be shown or hold the
    // real focus.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(c, &entra);
    EXPECT_TRUE(titulo.font().bold());
    EXPECT_TRUE(titulo.font().italic());
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &sai);
    EXPECT_FALSE(titulo.font().bold());
    EXPECT_TRUE(titulo.font().italic());
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("enter"), QStringLiteral("exit")}));

    // Without a caption label the events still run.
    auto* semTitulo = caixa(&form, "anotaai", "aceiteautomatico", "");
    int entradas = 0;
    semTitulo->_OnEnter = [&](QObject*) { ++entradas; };
    // The event can be sent again because sendEvent does not take ownership of it.
    QApplication::sendEvent(semTitulo, &entra);
    EXPECT_EQ(entradas, 1);
    EXPECT_FALSE(titulo.font().bold());
}

TEST_F(FormConfiguracao, CarregaEGravaCadaControleLigadoAUmaChave) {
    TController_Config cfg(conn());
    cfg.GravarConfig(0, QStringLiteral("restaurante"), QStringLiteral("fechamento"),
                     QStringLiteral("permitir_acrescimo_superior"), QStringLiteral("1"));
    // "yes" is stored but is not a true value, so this key must load as cleared even though it has
    // a row.
    cfg.GravarConfig(0, QStringLiteral("anotaai"), QStringLiteral("aceiteautomatico"), QString(),
                     QStringLiteral("yes"));

    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* acrescimo = caixa(&form, "restaurante", "fechamento", "permitir_acrescimo_superior");
    auto* grupo = new QGroupBox(&form); // controls inside containers count too
    auto* ativo = caixa(grupo, "anotaai", "ativo", "");
    auto* aceite = caixa(grupo, "anotaai", "aceiteautomatico", "");
    // Shares its key with aceite but is created later and sits directly on the form, which gives
    // the save two competing values.
    auto* aceite2 = caixa(&form, "anotaai", "aceiteautomatico", "");
    layout->addWidget(acrescimo);
    layout->addWidget(grupo);
    // Checked beforehand so that the load has to clear them; boxes left alone would fail.
    ativo->setChecked(true);
    aceite->setChecked(true);

    QStringList janela;
    // Called with true when a run begins and false when it ends; the list keeps the order of both.
    const TCarregando carregando = [&](bool inicio) { janela << (inicio ? "abre" : "fecha"); };
    CarregarConfiguracoes(cfg, &form, carregando);
    EXPECT_TRUE(acrescimo->isChecked());
    EXPECT_FALSE(ativo->isChecked()); // never written: cleared
    EXPECT_FALSE(aceite->isChecked());
    EXPECT_FALSE(aceite2->isChecked());
    EXPECT_EQ(janela, (QStringList{QStringLiteral("abre"), QStringLiteral("fecha")}));

    // Every bound key is rewritten; of two controls with one key the later wins.
    acrescimo->setChecked(false);
    // The load left aceite2 cleared, so the two boxes now disagree: aceite offers "True", then
    // aceite2 offers "False", which is the text expected in the table.
    aceite->setChecked(true);
    GravarConfiguracoes(cfg, &form, carregando);
    EXPECT_EQ(valor(QStringLiteral("restaurante"), QStringLiteral("fechamento"),
                    QStringLiteral("permitir_acrescimo_superior")),
              QStringLiteral("False"));
    EXPECT_EQ(valor(QStringLiteral("anotaai"), QStringLiteral("ativo"), QString()),
              QStringLiteral("False"));
    EXPECT_EQ(valor(QStringLiteral("anotaai"), QStringLiteral("aceiteautomatico"), QString()),
              QStringLiteral("False"));
    // Two rows were seeded and anotaai/ativo adds the third. Four controls over three keys give
    // three rows, since a repeated key updates its row.
    EXPECT_EQ(linhas(), 3);
    // Two calls from the load plus two from the save.
    EXPECT_EQ(janela.size(), 4);
}

TEST_F(FormConfiguracao, ControleQueFalhaParaOCarregamentoEDesfazAGravacao) {
    TController_Config cfg(conn());
    QWidget form;
    auto* primeiro = caixa(&form, "anotaai", "ativo", "");
    // Created between the two boxes so that the run meets it after primeiro and before depois. The
    // form owns it.
    new ControleFalho(&form);
    auto* depois = caixa(&form, "restaurante", "fechamento", "permitir_acrescimo_superior");
    // Both keys hold "True", so a box still cleared after the load is one that was not reached.
    cfg.GravarConfig(0, QStringLiteral("anotaai"), QStringLiteral("ativo"), QString(),
                     QStringLiteral("True"));
    cfg.GravarConfig(0, QStringLiteral("restaurante"), QStringLiteral("fechamento"),
                     QStringLiteral("permitir_acrescimo_superior"), QStringLiteral("True"));

    QStringList janela;
    const TCarregando carregando = [&](bool inicio) { janela << (inicio ? "abre" : "fecha"); };
    EXPECT_THROW(CarregarConfiguracoes(cfg, &form, carregando), std::runtime_error);
    // A failed load does not undo controls already filled; only the save is all or nothing.
    EXPECT_TRUE(primeiro->isChecked());
    EXPECT_FALSE(depois->isChecked()); // the run stopped at the failing control
    EXPECT_EQ(janela, (QStringList{QStringLiteral("abre"), QStringLiteral("fecha")}));

    // Differs from the stored "True", so a write surviving the failed save would show up as
    // "False".
    primeiro->setChecked(false);
    EXPECT_THROW(GravarConfiguracoes(cfg, &form, carregando), std::runtime_error);
    EXPECT_EQ(valor(QStringLiteral("anotaai"), QStringLiteral("ativo"), QString()),
              QStringLiteral("True"));
    // The closing call arrives on the failing save too, so each run still adds its pair.
    EXPECT_EQ(janela.size(), 4);
    EXPECT_EQ(linhas(), 2);
}
