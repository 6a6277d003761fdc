// The size-family wizard on PostgreSQL, offscreen: each step, the save and the undo.

#include "cardapio_telas/wizard_tamanhos.h"

#include "cardapio_telas/frame_opcoes.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/chip.h"
#include "controles/cards/combo.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/resumo.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/rodape_assistente.h"
#include "retrato.h"
#include "suporte/dica_teste.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;

namespace {

class WizardTamanhos : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'Pizzas'), (2, 'Bordas')",
                 "insert into tamanho (codtamanho, nome, posicao) values (1, 'Broto', 1), (2, 'Grande', 2)",
                 "insert into produto (codproduto, descricao, preco, codgrupo, inativo, eh_fachada) values "
                 "(10, 'Pizza Calabresa', 40, 1, false, false), (11, 'Calabresa broto', 30, 1, false, false), "
                 "(12, 'Calabresa grande', 55, 1, false, false), (13, 'Portuguesa', 45, 1, false, false), "
                 "(21, 'Catupiry', 6, 2, false, false)",
                 "select setval(pg_get_serial_sequence('produto', 'codproduto'), 100)"})
            conn().executar(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        escopo.reset();
        TesteComBanco::TearDown();
    }
    static int card(TFWizardTiposTamanhos& w, int cod)
    {
        for (int i = 0; i < w.lstProdutos->Quantidade(); ++i)
            if (w.lstProdutos->ChaveDe(i) == QString::number(cod))
                return i;
        return -1;
    }
    QString fachadaDe(int cod)
    {
        return conn()
            .executar(QStringLiteral("select coalesce(codproduto_fachada::text, '-') || '/' || coalesce(codtamanho::text, '-') "
                                     "from produto where codproduto = :c"),
                      {{QStringLiteral("c"), cod}})
            .unicoValor()
            .toString();
    }
    void mostrar(TFWizardTiposTamanhos& w, const QString& nome)
    {
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        teste::RetratarCardapio(&w, nome);
    }
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(WizardTamanhos, AFamilyIsBuiltStepByStepAndSaved)
{
    TFWizardTiposTamanhos w(conn(), 10);
    ASSERT_TRUE(w.Iniciar());
    EXPECT_EQ(w.hdrWizard->Titulo(), QStringLiteral("10  -  Pizza Calabresa"));
    EXPECT_EQ(w.lblNomeFachada->text(), QStringLiteral("Pizza Calabresa"));
    EXPECT_TRUE(w.pnJaConfigurado->isHidden());
    EXPECT_FALSE(w.ftrWizard->PodeAvancar());
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("Marque a confirmação para avançar"));
    mostrar(w, QStringLiteral("wizard_tamanhos_fachada"));
    w.ftrWizardAvancar();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Marque a opção para confirmar como fachada."));
    EXPECT_EQ(w.Pagina(), 0);
    w.cbConfirmaFachada->setIndice(1);
    w.cbConfirmaFachadaClick();
    EXPECT_TRUE(w.ftrWizard->PodeAvancar());
    w.ftrWizardAvancar();
    ASSERT_EQ(w.Pagina(), 1);

    // Products of the facade's group, the facade itself left out.
    EXPECT_EQ(w.cbGrupo->Itens().value(w.cbGrupo->Indice()), QStringLiteral("Pizzas"));
    ASSERT_EQ(w.lstProdutos->Quantidade(), 3);
    EXPECT_EQ(w.lblContador->text(), QStringLiteral("0 de 3 marcados"));
    QApplication::processEvents();
    EXPECT_EQ(teste::DicaEm(w.lstProdutos, w.lstProdutos->TelaDe(w.RetanguloFotoCard(0)).center()),
              QStringLiteral("Clique para trocar a foto deste produto"));

    // Double click marks the card, then the size dialog answers Broto.
    int pedidos = 0;
    w.FnDefinirTamanho = [&](int atual, const QString& titulo, const QList<int>& cods, const QStringList& nomes, int& escolhido) {
        ++pedidos;
        EXPECT_EQ(atual, 0);
        EXPECT_EQ(titulo, QStringLiteral("11  Calabresa broto"));
        EXPECT_EQ(cods, (QList<int>{1, 2}));
        EXPECT_EQ(nomes.first(), QStringLiteral("Broto"));
        escolhido = 1;
        return rdtEscolhido;
    };
    w.lstProdutos->setIndiceFoco(card(w, 11));
    w.lstProdutosDuploClique();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(w.lblContador->text(), QStringLiteral("1 de 3 marcados  ·  1 com tamanho"));

    // Marking 12 without size blocks the step; Broto on it is refused (11 has it).
    w.lstProdutos->Marcar(card(w, 12), true);
    w.lstProdutosSelecaoMudou();
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("2 marcados · defina o tamanho de 1 para avançar"));
    w.ftrWizardAvancar();
    EXPECT_EQ(dialogos.Ultimo(),
              QStringLiteral("1 produto(s) marcado(s) ainda sem tamanho. Defina o tamanho de cada um para avançar."));
    w.lstProdutos->setIndiceFoco(card(w, 12));
    w.EscolherTamanhoNoBadge(w.LinhaCorrente(), 1);
    EXPECT_TRUE(dialogos.Ultimo().startsWith(QStringLiteral("O tamanho \"Broto\" já está no produto 11 - Calabresa broto.")));
    w.EscolherTamanhoNoBadge(w.LinhaCorrente(), 2);
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("2 marcados · tudo pronto"));
    mostrar(w, QStringLiteral("wizard_tamanhos_produtos"));

    w.ftrWizardAvancar();
    ASSERT_EQ(w.Pagina(), 2);
    EXPECT_FALSE(w.frOpcoes->cbCardTam->isHidden()); // the family has sizes
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("Nenhuma opção de montagem — o cliente escolhe só o produto"));
    w.frOpcoes->cbNovoGrupo->setIndice(int(w.frOpcoes->cbNovoGrupo->Itens().indexOf(QStringLiteral("Bordas"))));
    w.frOpcoes->btnAdicionarGrupoClick();
    w.AtualizarContador();
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("1 grupo(s) de opções configurado(s)"));
    mostrar(w, QStringLiteral("wizard_tamanhos_opcoes"));

    w.ftrWizardAvancar();
    ASSERT_EQ(w.Pagina(), 3);
    EXPECT_EQ(w.cardVinculados->Valor(), QStringLiteral("2 produtos"));
    EXPECT_EQ(w.cardTamanhos->Valor(), QStringLiteral("2 de 2"));
    EXPECT_EQ(w.cardTamanhos->Subtitulo(), QStringLiteral("Broto · Grande"));
    EXPECT_TRUE(w.pnModo->isHidden()); // nothing was linked before
    EXPECT_EQ(w.lstResumo->Contar(controles::lrNovo), 4); // facade, two sizes, one option group
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("Confira e clique em Concluir"));
    mostrar(w, QStringLiteral("wizard_tamanhos_conferir"));

    w.ftrWizardConcluir();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Configuração salva com sucesso."));
    EXPECT_TRUE(w.Concluido);
    EXPECT_EQ(fachadaDe(11), QStringLiteral("10/1"));
    EXPECT_EQ(fachadaDe(12), QStringLiteral("10/2"));
    EXPECT_EQ(fachadaDe(13), QStringLiteral("-/-"));
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from produtogrupoadicionais where codproduto = 10 and codgrupo = 2"))
                  .unicoValor()
                  .toInt(),
              1);
}

TEST_F(WizardTamanhos, AStoredFamilyShowsItsStateAndIsUndone)
{
    conn().executar(QStringLiteral("update produto set eh_fachada = true where codproduto = 10"));
    conn().executar(QStringLiteral("update produto set codproduto_fachada = 10, codtamanho = 1 where codproduto = 11"));
    TFWizardTiposTamanhos w(conn(), 11); // a size opens its facade
    ASSERT_TRUE(w.Iniciar());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Este produto pertence à família de \"Pizza Calabresa\". Abrindo a configuração "
                                                "da fachada."));
    EXPECT_EQ(w.CodProduto(), 10);
    EXPECT_EQ(w.cbConfirmaFachada->Valor(), QStringLiteral("confirmado: este produto é a fachada"));
    EXPECT_TRUE(w.ftrWizard->PodeAvancar());
    EXPECT_FALSE(w.pnJaConfigurado->isHidden());
    EXPECT_EQ(w.lblConfigAtual->text(), QStringLiteral("Hoje: marcado como fachada  ·  1 tamanho(s) vinculado(s)"));
    mostrar(w, QStringLiteral("wizard_tamanhos_ja_configurado"));

    QList<cardapio::TLinhaResumo> mostradas;
    w.FnConfirmarDesfazer = [&](const QList<cardapio::TLinhaResumo>& l) {
        mostradas = l;
        return true;
    };
    w.btnDesfazerClick();
    ASSERT_FALSE(mostradas.isEmpty());
    EXPECT_TRUE(w.Concluido); // the menu reloads
    EXPECT_EQ(fachadaDe(11), QStringLiteral("-/-"));
    EXPECT_FALSE(conn().executar(QStringLiteral("select eh_fachada from produto where codproduto = 10")).unicoValor().toBool());
    EXPECT_EQ(w.cbConfirmaFachada->Indice(), 0);
    EXPECT_TRUE(w.pnJaConfigurado->isHidden());
    EXPECT_EQ(w.Pagina(), 0);

    // Nothing left to undo: only the notice.
    mostradas.clear();
    w.btnDesfazerClick();
    EXPECT_TRUE(mostradas.isEmpty());

    // Cancelling after the undo still reports the write, so the menu reloads.
    w.ftrWizardCancelar();
    EXPECT_FALSE(w.Concluido);
    EXPECT_TRUE(w.Alterou());
}

TEST_F(WizardTamanhos, ACreatedProductIsMarkedWithItsSize)
{
    TFWizardTiposTamanhos w(conn(), 10);
    ASSERT_TRUE(w.Iniciar());
    w.cbConfirmaFachada->setIndice(1);
    w.ftrWizardAvancar();
    cardapio::TDadosProdutoTamanho base;
    w.FnCriarProduto = [&](const cardapio::TDadosProdutoTamanho& b, const ListaCodigos& grupos, const ListaCodigos& tamanhos,
                           cardapio::TDadosProdutoTamanho& d) {
        base = b;
        EXPECT_EQ(grupos.size(), 2); // "(todos os grupos)" left out
        EXPECT_EQ(tamanhos.size(), 2);
        d = b;
        d.Descricao = QStringLiteral("Pizza Calabresa Grande");
        d.Preco = 52;
        d.CodTamanho = 2;
        d.NomeTamanho = QStringLiteral("Grande");
        return true;
    };
    w.btnCriarProdutoClick();
    EXPECT_EQ(base.Descricao, QStringLiteral("Pizza Calabresa"));
    EXPECT_EQ(base.CodGrupo, 1);
    const int novo = conn().executar(QStringLiteral("select max(codproduto) from produto")).unicoValor().toInt();
    EXPECT_GT(novo, 100); // from the key sequence
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto %1 criado e vinculado.").arg(novo));
    EXPECT_EQ(fachadaDe(novo), QStringLiteral("10/2"));
    const int c = card(w, novo);
    ASSERT_GE(c, 0);
    EXPECT_TRUE(w.lstProdutos->EstaMarcado(c));
    EXPECT_EQ(w.lblContador->text(), QStringLiteral("1 de 4 marcados  ·  1 com tamanho"));

    // No size registered: creating is refused, defining asks to open the register.
    conn().executar(QStringLiteral("update tamanho set inativo = true"));
    w.Modelo().RecarregarTamanhos();
    w.btnCriarProdutoClick();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Cadastre ao menos um tamanho antes de criar o produto."));
    dialogos.Respostas << false;
    w.btnDefinirTamanhoClick();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nenhum tamanho cadastrado. Deseja abrir o cadastro de tamanhos agora?"));
}

} // namespace
