#include "shell/confrest_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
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
