#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "shell/rotinas_entrega.h"
#include "shell_principal/configuracao_form.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {
class FormConfiguracao : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        definirPastaPrograma(pasta.caminho());
        conn().executar("insert into configuracao (codconfiguracao) select 1 where not exists (select 1 from configuracao)");
        conn().executar("insert into configuracao2 (codconfiguracao) select 1 where not exists (select 1 from configuracao2)");
        conn().executar("update configuracao set tipomesa = true, corgridmesa = null");
        conn().executar("update configuracao2 set restemailpass = 'segredo', tempoatualizacao = null");
        s.QuantidadeMesas = [](bd::Conexao&) { return 10; };
        s.CriarMesas = [this](bd::Conexao&, int n) { criadas << n; };
    }
    void TearDown() override {
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    teste::PastaTemporaria pasta;
    TServicosPrincipal s;
    QList<int> criadas;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};
} // namespace

TEST_F(FormConfiguracao, AbasColunasEGravacao) {
    TFConfiguracao f(conn(), s);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.windowTitle(), "Configuração");
    QStringList abas;
    for (int i = 0; i < f.Abas()->count(); ++i)
        abas << f.Abas()->tabText(i);
    EXPECT_EQ(abas, (QStringList{"Geral", "Taxas e Comissões", "Impressões", "Fonte", "Colunas Grid", "Nome", "Balança"}));
    auto* tipo = qobject_cast<QCheckBox*>(f.Controle("configuracao.tipomesa"));
    ASSERT_NE(tipo, nullptr);
    EXPECT_EQ(tipo->text(), "Tipo Mesa");
    EXPECT_TRUE(tipo->isChecked());
    auto* senha = qobject_cast<QLineEdit*>(f.Controle("configuracao2.restemailpass"));
    ASSERT_NE(senha, nullptr);
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);  // shown masked
    auto* tempo = qobject_cast<QLineEdit*>(f.Controle("configuracao2.tempoatualizacao"));
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->text(), "");  // NULL reads empty
    EXPECT_NE(f.Controle("configuracao2.reabririmpressoesautomatico"), nullptr);
    EXPECT_EQ(f.EdtQtdMesa()->text(), "10");

    // Each top-level tab, as the operator sees it.
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    QDir().mkpath(d.absoluteFilePath("snapshots/shell"));
    for (int i = 0; i < f.Abas()->count(); ++i) {
        f.Abas()->setCurrentIndex(i);
        QApplication::processEvents();
        f.grab().save(d.absoluteFilePath(QString("snapshots/shell/configuracao_%1.png").arg(i)));
    }

    // The name-at-opening and location conflict saves nothing, INI included.
    auto* loc = qobject_cast<QCheckBox*>(f.Controle("configuracao.utilizarlocalizacaorestaurante"));
    auto* nome = qobject_cast<QCheckBox*>(f.Controle("configuracao2.informarnomeaoabrirmesa"));
    ASSERT_TRUE(loc && nome);
    loc->setChecked(true);
    nome->setChecked(true);
    tipo->setChecked(false);
    f.FlagImpressoes()->setChecked(true);
    EXPECT_FALSE(f.Gravar());
    EXPECT_TRUE(conn().executar("select tipomesa from configuracao").valor(0, 0).toBool());
    EXPECT_FALSE(QFile::exists(caminhoConfRest()));

    // Saved: rows, colour, more tables, the flags in the INI.
    nome->setChecked(false);
    f.CorGrid()->setCurrentText("clSkyBlue");
    f.EdtQtdMesa()->setText("15");
    tempo->setText("20000");
    fake.Mensagens.clear();
    EXPECT_TRUE(f.Gravar());
    EXPECT_EQ(fake.Ultimo().toStdString(), "Operação Realizada com Suscesso");
    const auto r = conn().executar("select c.tipomesa, c.corgridmesa, c.utilizarlocalizacaorestaurante, "
                                   "d.tempoatualizacao, d.restemailpass from configuracao c, configuracao2 d");
    EXPECT_FALSE(r.valor(0, 0).toBool());
    EXPECT_EQ(r.valor(0, 1).toString(), "clSkyBlue");
    EXPECT_TRUE(r.valor(0, 2).toBool());
    EXPECT_EQ(r.valor(0, 3).toInt(), 20000);
    EXPECT_EQ(r.valor(0, 4).toString(), "segredo");  // untouched
    EXPECT_EQ(criadas, QList<int>{15});
    EXPECT_EQ(LerConfRest().Impressoes, "SIM");
}

namespace {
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
    conn().executar("insert into config (chave, nome, identificador, conteudo) values "
                    "('anotaai', 'token', '', 'tok-secreto'), ('anotaai', 'id', '', 'loja-1'), "
                    "('restaurante', 'valor_maximo_desconto', '', '12,5')");
    TFConfiguracao f(conn(), s);
    f.show();
    QApplication::processEvents();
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
    EXPECT_EQ(desconto->text(), "12,50");
    EXPECT_FALSE(ativo->isChecked());  // no row reads as off
    // The payment-method codes take digits only.
    pix->setText("");
    QTest::keyClicks(pix, "a7b");
    EXPECT_EQ(pix->text(), "7");

    // Snapshot of the AnotaAI tab with its keyed controls.
    QTabWidget* desktop = nullptr;
    for (auto* t : f.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == "Anota AI 01") {
                desktop = t;
                t->setCurrentIndex(i);
            }
    ASSERT_NE(desktop, nullptr);
    for (auto* t : f.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == "Desktop" || (t == f.Abas() && t->tabText(i) == "Geral"))
                t->setCurrentIndex(i);
    QApplication::processEvents();
    QDir d(QCoreApplication::applicationDirPath());
    d.cdUp();
    QDir().mkpath(d.absoluteFilePath("snapshots/shell"));
    f.grab().save(d.absoluteFilePath("snapshots/shell/configuracao_anotaai.png"));

    // A failing key save undoes the rows too, writes no INI and claims no success.
    conn().executar("create function falha_config() returns trigger language plpgsql as $$ begin "
                    "if new.conteudo = 'quebra' then raise exception 'chave recusada'; end if; return new; end $$");
    conn().executar("create trigger falha_config before insert or update on config "
                    "for each row execute function falha_config()");
    auto* tipo = qobject_cast<QCheckBox*>(f.Controle("configuracao.tipomesa"));
    ASSERT_NE(tipo, nullptr);
    tipo->setChecked(false);
    ativo->setChecked(true);
    f.FlagImpressoes()->setChecked(true);
    id->setText("quebra");
    fake.Mensagens.clear();
    EXPECT_FALSE(f.Gravar());
    EXPECT_NE(fake.Ultimo(), "Operação Realizada com Suscesso");
    EXPECT_TRUE(fake.Ultimo().contains("configurações por chave")) << fake.Ultimo().toStdString();
    EXPECT_FALSE(fake.Ultimo().contains("tok-secreto"));
    EXPECT_TRUE(conn().executar("select tipomesa from configuracao").valor(0, 0).toBool());
    EXPECT_EQ(chave(conn(), "id"), "loja-1");
    EXPECT_EQ(chave(conn(), "ativo"), "<nenhuma>");
    EXPECT_FALSE(QFile::exists(caminhoConfRest()));

    // Saved: every bound key, rows alongside.
    id->setText("loja-2");
    token->setText("tok-novo");
    acrescimo->setChecked(true);
    desconto->selectAll();
    QTest::keyClicks(desconto, "7,25");  // typed, as the operator does
    EXPECT_TRUE(f.Gravar());
    EXPECT_EQ(fake.Ultimo().toStdString(), "Operação Realizada com Suscesso");
    EXPECT_FALSE(conn().executar("select tipomesa from configuracao").valor(0, 0).toBool());
    EXPECT_EQ(chave(conn(), "id"), "loja-2");
    EXPECT_EQ(chave(conn(), "token"), "tok-novo");
    EXPECT_EQ(chave(conn(), "ativo"), "True");
    EXPECT_EQ(chave(conn(), "pagamento", "pix"), "7");
    EXPECT_EQ(chave(conn(), "fechamento", "permitir_acrescimo_superior"), "True");
    EXPECT_EQ(chave(conn(), "valor_maximo_desconto"), "7,25");
}

// "Zerar Sequência" reaches the delivery routine once; with nothing installed
// the button stays hidden, and a failure is told, not swallowed.
TEST_F(FormConfiguracao, ZerarSequenciaChamaARotinaDeEntrega) {
    auto& rotinas = RotinasEntregaPrincipal();
    const auto antes = rotinas.ZerarSequenciaDiaria;
    rotinas.ZerarSequenciaDiaria = nullptr;
    {
        TFConfiguracao f(conn(), s);
        auto* b = f.findChild<QPushButton*>("btnZerarSequencia");
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isHidden());
    }
    int chamadas = 0;
    bool falhar = false;
    rotinas.ZerarSequenciaDiaria = [&] {
        ++chamadas;
        if (falhar)
            throw std::runtime_error("sem conexão");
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
        EXPECT_EQ(chamadas, 2);
        EXPECT_TRUE(fake.Ultimo().contains("sem conexão")) << fake.Ultimo().toStdString();
    }
    rotinas.ZerarSequenciaDiaria = antes;
}
