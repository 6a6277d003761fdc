// The built-to-order product wizard on PostgreSQL, offscreen: each step,
// the options editing and the write.

#include "cardapio_telas/wizard_montado.h"

#include "cardapio_telas/frame_opcoes.h"
#include "controles/cards/card_valor.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/resumo.h"
#include "controles/foundation/cabecalho_assistente.h"
#include "controles/foundation/rodape_assistente.h"
#include "retrato.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;

namespace {

class WizardMontado : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'Lanches'), (2, 'Extras')",
                 "insert into grupoopcoes (codgrupoopcoes, descricao, observacao, exibirassistente) values "
                 "(5, 'PONTO DO HAMBURGUER', 'ESCOLHA SEU PONTO', true)",
                 "select setval(pg_get_serial_sequence('grupoopcoes', 'codgrupoopcoes'), 5)",
                 "insert into opcoesitens (codopcoesitens, codgrupoopcoes, descricao, posicao) values "
                 "(51, 5, 'AO PONTO', 1), (52, 5, 'BEM PASSADO', 2)",
                 "insert into produto (codproduto, descricao, preco, codgrupo, codgrupoopcoes, qtdopcoes, inativo, eh_fachada) values "
                 "(10, 'X-Burger', 25, 1, null, 0, false, false), (21, 'Bacon', 4, 2, null, 0, false, false)"})
            conn().executar(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        escopo.reset();
        TesteComBanco::TearDown();
    }
    void mostrar(TFWizardProdutoMontado& w, const QString& nome)
    {
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        teste::RetratarCardapio(&w, nome);
    }
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(WizardMontado, AProductGetsAGroupOptionsAndAddOns)
{
    TFWizardProdutoMontado w(conn(), 10);
    ASSERT_TRUE(w.Iniciar());
    EXPECT_EQ(w.hdrWizard->Titulo(), QStringLiteral("10  -  X-Burger"));
    EXPECT_EQ(w.lblProdutoInfo->text(), QStringLiteral("Código 10  ·  R$ 25,00"));
    EXPECT_EQ(w.lblGrupoPreview->text(), QStringLiteral("(o grupo de opções aparece aqui quando você escolher na etapa 3)"));
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("Confira o produto e avance"));
    EXPECT_EQ(w.cbQtdOpcoes->Indice(), -1);
    mostrar(w, QStringLiteral("wizard_montado_produto"));

    w.ftrWizardAvancar(); // add-ons: the frame loads the product
    ASSERT_EQ(w.Pagina(), 1);
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("Nenhum adicional — o cliente só escolhe as opções"));
    w.frOpcoes->cbNovoGrupo->setIndice(int(w.frOpcoes->cbNovoGrupo->Itens().indexOf(QStringLiteral("Extras"))));
    w.frOpcoes->btnAdicionarGrupoClick();
    w.AtualizarStatus();
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("1 grupo(s) de adicionais"));

    w.ftrWizardAvancar();
    ASSERT_EQ(w.Pagina(), 2);
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("Sem grupo de opções — este produto não vai perguntar nada"));
    EXPECT_FALSE(w.edNovoItem->isEnabled());
    // The stored group, then one more option; a repeated one is refused.
    w.cbGrupoOpcoes->setIndice(0);
    w.cbGrupoOpcoesMudou();
    EXPECT_EQ(w.lstItens->Quantidade(), 2);
    EXPECT_EQ(w.lstItens->DadosDe(1).Texto, QStringLiteral("2. BEM PASSADO"));
    EXPECT_EQ(w.cbQtdOpcoes->Valor(), QStringLiteral("até 1"));
    w.edNovoItem->setText(QStringLiteral("bem passado"));
    w.btnAddItemClick();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("\"bem passado\" já está neste grupo."));
    w.edNovoItem->setText(QStringLiteral("MAL PASSADO"));
    w.btnAddItemClick();
    EXPECT_EQ(w.lstItens->Quantidade(), 3);
    EXPECT_EQ(w.edNovoItem->Text(), QString());
    // Drag the new option first.
    w.lstItensReordenar(2, 0);
    EXPECT_EQ(w.lstItens->DadosDe(0).Texto, QStringLiteral("1. MAL PASSADO"));
    // Limit 3 typed, then 4 is too many.
    w.FnLimite = [](int, int& v) {
        v = 4;
        return true;
    };
    w.cbQtdOpcoes->setIndice(int(w.cbQtdOpcoes->Itens().size() - 1));
    w.cbQtdOpcoesMudou();
    EXPECT_FALSE(w.ftrWizard->PodeAvancar());
    w.ftrWizardAvancar();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("O limite (4) é maior que as 3 opção(ões) do grupo."));
    EXPECT_EQ(w.Pagina(), 2);
    w.cbQtdOpcoes->setIndice(1);
    w.cbQtdOpcoesMudou();
    EXPECT_EQ(w.ftrWizard->Status(), QStringLiteral("PONTO DO HAMBURGUER · cliente marca até 2 de 3 opção(ões)"));
    mostrar(w, QStringLiteral("wizard_montado_opcoes"));

    w.ftrWizardAvancar();
    ASSERT_EQ(w.Pagina(), 3);
    EXPECT_EQ(w.cardGrupo->Subtitulo(), QStringLiteral("grupo existente"));
    EXPECT_EQ(w.cardItens->Valor(), QStringLiteral("3"));
    EXPECT_EQ(w.cardAdicionais->Valor(), QStringLiteral("1"));
    EXPECT_EQ(w.lstResumo->Contar(controles::lrNovo), 3); // new option, product link, new limit
    mostrar(w, QStringLiteral("wizard_montado_conferir"));

    w.ftrWizardConcluir();
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto montado configurado."));
    EXPECT_TRUE(w.Concluido);
    EXPECT_EQ(conn().executar(QStringLiteral("select codgrupoopcoes || '/' || qtdopcoes from produto where codproduto = 10")).unicoValor().toString(),
              QStringLiteral("5/2"));
    EXPECT_EQ(conn()
                  .executar(QStringLiteral("select string_agg(descricao, ',' order by posicao) from opcoesitens where codgrupoopcoes = 5"))
                  .unicoValor()
                  .toString(),
              QStringLiteral("MAL PASSADO,AO PONTO,BEM PASSADO"));
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from produtogrupoadicionais where codproduto = 10 and codgrupo = 2")).unicoValor().toInt(),
              1);
}

TEST_F(WizardMontado, AMissingProductClosesAtOnce)
{
    TFWizardProdutoMontado w(conn(), 999);
    EXPECT_FALSE(w.Iniciar());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Produto não encontrado."));
    EXPECT_FALSE(w.Concluido);
}

} // namespace
