/*
 * Runs the missing-printer report against a test database and follows each product until a printer
 * link takes it off the list. The first half opens the product window directly and links one size;
 * the second half lets the login open that window and links what is left. Alterar and the login
 * block while a window is open, so the clicks come from timers queued before those calls. The
 * dialog recorder and the database rows are shared by both halves, so the order of the steps
 * matters.
 */
#include "apoio.h"
#include "impressao_telas/produtos_sem_impressora.h"
#include "plataforma/seguranca/senha.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login.h"
#include "suporte/banco_teste.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace mesalto::impressao {
namespace {

using namespace teste;

// Returns the first visible top-level window of type T, or null when none is open. Callers use it
// to reach windows created inside the code under test, to which they hold no pointer.
template <class T>
T* visivel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<T*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

class ProdutosSemImpressoraTeste : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        dm1.Conectar(banco().parametros());
        conn().executar(QStringLiteral("insert into configuracao default values"));
        // The password hashed here has to stay the one that entrar types, or both logins fail.
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario, senha, inativo) "
                                       "values (1, 'ANA', 'ana', :h, false)"),
                        {{QStringLiteral("h"), seguranca::gerarHashSenha(QStringLiteral("1234"), 1000)}});
        conn().executar(QStringLiteral(
            "insert into vendedor (codvendedor, nome, codfuncionario, inativo) values (11, 'ANA', 1, false)"));
        // CHAPA is inactive, which is why the picker is later expected to offer two printers and
        // not three.
        conn().executar(QStringLiteral("insert into impressora (id, nome, impressora, ativo) values "
                                       "(1, 'COZINHA', 'cozinha_termica', true), (2, 'BAR', 'bar_termica', true), "
                                       "(3, 'CHAPA', 'chapa', false)"));
        // 902 is a size of the facade 903; 904 is inactive; 905 is linked.
        conn().executar(QStringLiteral(
            "insert into produto (codproduto, descricao, inativo, codproduto_fachada) values "
            "(900, 'SUCO DE LARANJA', false, null), (901, 'PASTEL', false, null), (903, 'PIZZA', false, null), "
            "(902, 'PIZZA GRANDE', false, 903), (904, 'ANTIGO', true, null), (905, 'CERVEJA', false, null)"));
        conn().executar(QStringLiteral("insert into impressora_produto (impressora_id, codproduto) values (2, 905)"));
        shell::DefinirAbridorProdutosSemImpressora({});
    }
    void TearDown() override {
        // The test installs a callback that captures the fixture, so the opener is emptied before
        // the base class tears down.
        shell::DefinirAbridorProdutosSemImpressora({});
        TesteComBanco::TearDown();
    }
    // Builds a new TLogin for each attempt, so the second login cannot reuse state held in the
    // first object.
    bool entrar() {
        shell::TLogin l(conn(), nullptr, pasta.arquivo(QStringLiteral("arquivo.ini")));
        return l.Login(QStringLiteral("ana"), QStringLiteral("1234"));
    }
    // Keeps the order in which the query returns the products, so a comparison checks sorting as
    // well as content.
    QStringList descricoes() {
        QStringList l;
        for (const auto& p : ProdutosSemImpressora(conn()))
            l << p.Descricao;
        return l;
    }
    mesalto::teste::PastaTemporaria pasta;
    shell::TDM1 dm1;
    // Must be declared before escopo, which takes its address and is destroyed first.
    shell::TDialogosGravados fake;
    shell::EscopoDialogos escopo{&fake};
};

TEST_F(ProdutosSemImpressoraTeste, VincularEsvaziaAListaEOLoginNaoAvisaMais) {
    // Six products less the inactive 904 and the linked 905 leave four. The facade 903 and its
    // size 902 are listed separately.
    EXPECT_EQ(descricoes(), (QStringList{U("PASTEL"), U("PIZZA"), U("PIZZA GRANDE"), U("SUCO DE LARANJA")}));

    TFProdSemImpressora f(conn());
    Mostrar(&f);
    Retratar(&f, QStringLiteral("produtos_sem_impressora"));
    ASSERT_EQ(f.Produtos()->rowCount(), 4);
    f.Produtos()->selectRow(2);  // PIZZA GRANDE
    int listas = 0;
    // Queued before Alterar because that call returns only once the picker is closed. listas goes
    // up after the picker is found, so the later check for 1 proves that it opened.
    QTimer::singleShot(0, [&] {
        auto* l = visivel<TFListaImpressoras>();
        ASSERT_TRUE(l);
        ++listas;
        // Usable printers only, once each; nothing chosen yet.
        ASSERT_EQ(l->ComboBox1()->count(), 2);
        EXPECT_EQ(l->ComboBox1()->itemText(0), U("BAR"));
        EXPECT_EQ(l->ComboBox1()->currentIndex(), -1);
        // Saving with no choice must warn and leave the picker open, so the same window can be
        // used for the valid save.
        l->BotaoGravar()->click();
        EXPECT_EQ(fake.Ultimo(), U("Selecione ao menos uma impressora."));
        EXPECT_TRUE(l->isVisible());
        // BAR sorts first, so index 1 is COZINHA, printer 1, the id looked up after Alterar
        // returns.
        l->ComboBox1()->setCurrentIndex(1);
        Retratar(l, QStringLiteral("lista_impressoras"));
        l->BotaoGravar()->click();
    });
    f.Alterar();
    EXPECT_EQ(listas, 1);
    // The size's link went on its facade: both left the list.
    EXPECT_EQ(conn().executar(QStringLiteral("select codproduto, impressora_id from impressora_produto "
                                             "where codproduto in (902, 903)")).linhas(), 1);
    EXPECT_EQ(conn().executar(QStringLiteral("select 1 from impressora_produto_efetiva "
                                             "where codproduto = 902 and impressora_id = 1")).linhas(), 1);
    // Four rows less PIZZA and PIZZA GRANDE leave PASTEL and SUCO DE LARANJA for the login half.
    ASSERT_EQ(f.Produtos()->rowCount(), 2);
    EXPECT_TRUE(f.isVisible());
    // Linking twice keeps one link.
    EXPECT_TRUE(VincularImpressoraProduto(conn(), 903, 1));
    // Printer 99 is not in the seed: the call returns false and the row count stays at 1.
    EXPECT_FALSE(VincularImpressoraProduto(conn(), 903, 99));
    EXPECT_EQ(conn().executar(QStringLiteral("select 1 from impressora_produto where codproduto = 903")).linhas(), 1);
    f.BotaoSair()->click();
    EXPECT_TRUE(f.sair);

    // The login shows the list; linking the last products closes it and the
    // login goes on.
    InstalarProdutosSemImpressora([this] { return &conn(); });
    // Declared before it is assigned because the lambda captures passo itself in order to queue
    // its next run.
    std::function<void()> passo;
    int tentativas = 0;
    passo = [&] {
        if (++tentativas > 200)
            return;
        // The picker is looked for first, because the product window can still be visible behind
        // it and would otherwise get a second Alterar.
        if (auto* l = visivel<TFListaImpressoras>()) {
            l->ComboBox1()->setCurrentIndex(0);
            l->BotaoGravar()->click();
            QTimer::singleShot(10, passo);
        } else if (auto* p = visivel<TFProdSemImpressora>()) {
            // The next step is queued before Alterar blocks; with the two lines swapped nothing
            // would fill in the picker.
            QTimer::singleShot(10, passo);
            p->Alterar();
        } else {
            QTimer::singleShot(10, passo);
        }
    };
    QTimer::singleShot(0, passo);
    fake.Mensagens.clear();
    EXPECT_TRUE(entrar());
    // Puts the counter past 200 so that the pending step returns without queuing another. It has
    // to run while passo and tentativas still exist, hence the wait.
    tentativas = 1000;
    QTest::qWait(50);  // the last scheduled step ends the chain
    EXPECT_EQ(fake.Textos(), QStringList{U("Existem produtos em seu estoque sem impressora cadastrada.")});
    EXPECT_TRUE(descricoes().isEmpty());

    fake.Mensagens.clear();
    EXPECT_TRUE(entrar());
    EXPECT_TRUE(fake.Mensagens.isEmpty());
}

} // namespace
} // namespace mesalto::impressao
