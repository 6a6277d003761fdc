// The settings-form text and money edits bound to a key.
#include "domain/widgets/conf_edit.h"
#include "domain/widgets/configuracoes_form.h"
#include "orm/pool_query.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

// A template because both edit classes take the same three property names. The result keeps its
// concrete type, which tests need to call SetValue and Value, and belongs to the parent widget.
template <class T>
T* ligar(QWidget* pai, const char* chave, const char* nome, const char* ident) {
    auto* c = new T(pai);
    c->setProperty("_01_Chave", QString::fromUtf8(chave));
    c->setProperty("_02_Nome", QString::fromUtf8(nome));
    c->setProperty("_03_Identificador", QString::fromUtf8(ident));
    return c;
}

class EditsConfiguracao : public teste::TesteComBanco {
protected:
    void TearDown() override {
        // Done before the base teardown for the same reason as any release: conn() must still be
        // usable here.
        orm::TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    QString valor(const char* chave, const char* nome, const char* ident) {
        return TController_Config(conn()).LerConfig(0, QString::fromUtf8(chave),
                                                    QString::fromUtf8(nome),
                                                    QString::fromUtf8(ident));
    }
};

} // namespace

TEST(ConfCurrencyEditC, ConteudoEmFormaCurtaPtBrENaoNumeroViraZero) {
    // One row follows a stored text through the control: the number it becomes, the text shown,
    // and the text handed back for saving.
    struct Caso {
        const char* conteudo;
        double valor;
        const char* mostra;
        const char* devolve;
    };
    // Display always has two decimals here, while the saved form is the shortest: "1.234,56" shows
    // its thousands dot but returns "1234,56", and "3" shows "3,00" but returns "3".
    const Caso casos[] = {
        {"12,5", 12.5, "12,50", "12,5"},
        {"1.234,56", 1234.56, "1.234,56", "1234,56"},
        {"-0,5", -0.5, "-0,50", "-0,5"},
        {"3", 3.0, "3,00", "3"},
        {"abc", 0.0, "0,00", "0"},
        {"", 0.0, "0,00", "0"},
    };
    TConfCurrencyEditC c;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.conteudo);
        // A non-zero start proves that "abc" and empty text really set zero instead of leaving the
        // previous value.
        c.SetValue(99);
        c.SetConteudo(QString::fromUtf8(k.conteudo));
        EXPECT_DOUBLE_EQ(c.Value(), k.valor);
        EXPECT_EQ(c.text(), QString::fromUtf8(k.mostra));
        EXPECT_EQ(c.GetConteudo(), QString::fromUtf8(k.devolve));
    }
    // Round trip of a value set in code.
    c.SetValue(12.5);
    EXPECT_EQ(c.GetConteudo(), QStringLiteral("12,5"));
    // Feeding the control its own output must not change the value, or repeated load and save
    // would drift.
    c.SetConteudo(c.GetConteudo());
    EXPECT_DOUBLE_EQ(c.Value(), 12.5);
}

TEST(ConfCurrencyEditC, ValorDigitadoValeEReformataAoSair) {
    QWidget form;
    auto* c = ligar<TConfCurrencyEditC>(&form, "restaurante", "valor_maximo_desconto", "");
    // Selecting everything makes the typed keys replace the present text instead of being inserted
    // into it.
    c->selectAll();
    QTest::keyClicks(c, QStringLiteral("7,25"));
    // Read before any focus change: the value follows the typed text at once, and leaving the
    // field only reformats it.
    EXPECT_DOUBLE_EQ(c->Value(), 7.25);
    EXPECT_EQ(c->GetConteudo(), QStringLiteral("7,25"));
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &sai);
    EXPECT_EQ(c->text(), QStringLiteral("7,25"));

    c->selectAll();
    // The letter counts as zero right away, but the text becomes "0,00" only after the focus-out
    // event.
    QTest::keyClicks(c, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(c->Value(), 0.0);
    QApplication::sendEvent(c, &sai);
    EXPECT_EQ(c->text(), QStringLiteral("0,00"));
}

TEST(ConfEditC, FocoPoeOTituloEmNegritoEChamaOsEventosDoForm) {
    QWidget form;
    QLabel titulo(QStringLiteral("Token"), &form);
    auto* c = ligar<TConfEditC>(&form, "anotaai", "token", "");
    auto* m = ligar<TConfCurrencyEditC>(&form, "anotaai", "pagamento", "pix");
    c->Set_Titulo(&titulo);
    QStringList eventos;
    // The cast gives both list elements one type, which a braced list in a range-for needs; the
    // handlers live in the base edit and work for the money edit too.
    for (TConfEditC* e : {c, static_cast<TConfEditC*>(m)}) {
        // The name is read from the sender, so the shared list shows which control fired as well
        // as the order.
        e->_OnEnter = [&](QObject* s) { eventos << s->property("_02_Nome").toString() + ">"; };
        e->_OnExit = [&](QObject* s) { eventos << s->property("_02_Nome").toString() + "<"; };
    }
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &entra);
    EXPECT_TRUE(titulo.font().bold());
    QApplication::sendEvent(c, &sai);
    EXPECT_FALSE(titulo.font().bold());
    // Without a caption label only the events run.
    QApplication::sendEvent(m, &entra);
    QApplication::sendEvent(m, &sai);
    EXPECT_FALSE(titulo.font().bold());
    EXPECT_EQ(eventos, (QStringList{"token>", "token<", "pagamento>", "pagamento<"}));
}

TEST_F(EditsConfiguracao, CarregaEGravaTextoEDinheiroNaTabelaConfig) {
    TController_Config cfg(conn());
    cfg.GravarConfig(0, QStringLiteral("restaurante"), QStringLiteral("valor_maximo_desconto"),
                     QString(), QStringLiteral("12,5"));
    cfg.GravarConfig(0, QStringLiteral("anotaai"), QStringLiteral("token"), QString(),
                     QStringLiteral("segredo-123"));
    // Text that is no number under a money key, to follow what loading and then saving make of it.
    cfg.GravarConfig(0, QStringLiteral("anotaai"), QStringLiteral("pagamento"),
                     QStringLiteral("pix"), QStringLiteral("não é número"));

    QWidget form;
    auto* desconto =
        ligar<TConfCurrencyEditC>(&form, "restaurante", "valor_maximo_desconto", "");
    auto* id = ligar<TConfEditC>(&form, "anotaai", "id", "");
    auto* token = ligar<TConfEditC>(&form, "anotaai", "token", "");
    // Masking affects the display only; loading and saving must still carry the plain text.
    token->setEchoMode(QLineEdit::Password);
    auto* pix = ligar<TConfCurrencyEditC>(&form, "anotaai", "pagamento", "pix");
    auto* dinheiro = ligar<TConfCurrencyEditC>(&form, "anotaai", "pagamento", "dinheiro");
    auto* dinheiro2 = ligar<TConfCurrencyEditC>(&form, "anotaai", "pagamento", "dinheiro");
    // Leftover text that the load must erase, as this key has no row.
    id->setText(QStringLiteral("lixo"));

    CarregarConfiguracoes(cfg, &form);
    EXPECT_DOUBLE_EQ(desconto->Value(), 12.5);
    EXPECT_EQ(id->text(), QString()); // no entry: empty
    EXPECT_EQ(token->GetConteudo(), QStringLiteral("segredo-123"));
    EXPECT_NE(token->displayText(), QStringLiteral("segredo-123")); // shown masked
    EXPECT_DOUBLE_EQ(pix->Value(), 0.0);
    // No row either, so a money edit falls back to zero where a text edit becomes empty.
    EXPECT_DOUBLE_EQ(dinheiro->Value(), 0.0);

    // Token and pix are left untouched from here on, yet the save covers them as well.
    desconto->SetValue(7.75);
    id->setText(QStringLiteral("loja 42"));
    dinheiro->SetValue(1);
    dinheiro2->SetValue(2.5); // same key, saved later: wins
    GravarConfiguracoes(cfg, &form);
    EXPECT_EQ(valor("restaurante", "valor_maximo_desconto", ""), QStringLiteral("7,75"));
    EXPECT_EQ(valor("anotaai", "id", ""), QStringLiteral("loja 42"));
    EXPECT_EQ(valor("anotaai", "token", ""), QStringLiteral("segredo-123"));
    // Loading turned the unreadable text into 0 and saving writes untouched controls back, so "0"
    // now replaces the original text in the row.
    EXPECT_EQ(valor("anotaai", "pagamento", "pix"), QStringLiteral("0"));
    EXPECT_EQ(valor("anotaai", "pagamento", "dinheiro"), QStringLiteral("2,5"));
}
