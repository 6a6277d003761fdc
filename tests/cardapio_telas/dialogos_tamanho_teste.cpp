// The define-size and create-product dialogs, offscreen.

#include "cardapio_telas/dialogos_tamanho.h"

#include "cadastro_telas/telas_teste.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/rodape_assistente.h"
#include "retrato.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;
using teste::AoAbrirModal;

namespace {

TEST(DialogoDefinirTamanho, StartsOnTheProductsSizeOrOnNoSize)
{
    // Codes and names are parallel lists matched by index: 7 is "Broto" and 123 is "Grande".
    const QList<int> cods{7, 123};
    const QStringList nomes{QStringLiteral("Broto"), QStringLiteral("Grande")};
    // The card index is one more than the index in the lists, because card 0 is "(sem tamanho)".
    // Code 123 is at index 1 and so on card 2.
    struct Caso {
        int atual;
        int card;
        const char* status;
    } casos[] = {
        {0, 0, "O produto ficara SEM tamanho"},
        {99, 0, "O produto ficara SEM tamanho"}, // no longer registered
        {123, 2, "Tamanho: Grande"},
    };
    for (const auto& c : casos) {
        TFDialogDefinirTamanho d(c.atual, QStringLiteral("Pizza"), cods, nomes);
        d.show();
        QApplication::processEvents();
        EXPECT_EQ(d.lblHeader->text(), QStringLiteral("Definir Tamanho"));
        EXPECT_EQ(d.lblPrompt->text(), QStringLiteral("Escolha o tamanho para  Pizza :"));
        // Two sizes plus the card for no size.
        EXPECT_EQ(d.lstTamanhos->Quantidade(), 3);
        EXPECT_EQ(d.lstTamanhos->IndiceSelecionado(), c.card) << c.atual;
        EXPECT_EQ(d.ftrRodape->Status(), QString::fromUtf8(c.status));
        // No size is a valid answer, so the user can go on from card 0 as well.
        EXPECT_TRUE(d.ftrRodape->PodeAvancar());
        if (c.atual == 123)
            teste::RetratarCardapio(&d, QStringLiteral("definir_tamanho"));
    }
    TFDialogDefinirTamanho d(0, QStringLiteral("Pizza"), cods, nomes);
    EXPECT_EQ(d.lstTamanhos->DadosDe(0).Texto, QStringLiteral("(sem tamanho)"));
    EXPECT_EQ(d.CodigoDoCard(1), 7);
    // A card that does not exist gives -1, which stays distinct from 0, the code for no size.
    EXPECT_EQ(d.CodigoDoCard(5), -1);
    TFDialogDefinirTamanho vazio(0, QStringLiteral("Pizza"), {}, {});
    // Even with no sizes registered, the card for no size is there.
    EXPECT_EQ(vazio.lstTamanhos->Quantidade(), 1);
}

TEST(DialogoDefinirTamanho, ConfirmNewSizeAndCancelAnswers)
{
    const QList<int> cods{7, 123};
    const QStringList nomes{QStringLiteral("Broto"), QStringLiteral("Grande")};
    // Starts at a value that no answer produces, so a result that was not written would be
    // noticed.
    int escolhido = -5;
    // The callback has to be registered before Executar, which returns only after the dialog has
    // closed. The callback works the dialog in the meantime.
    AoAbrirModal<TFDialogDefinirTamanho>([](TFDialogDefinirTamanho& d) {
        d.lstTamanhos->DesmarcarTodos();
        // With nothing marked, confirming only puts a hint in the footer and the dialog stays
        // open.
        d.Confirmar();
        EXPECT_EQ(d.ftrRodape->Status(), QStringLiteral("Escolha um tamanho na lista"));
        EXPECT_TRUE(d.isVisible());
        d.lstTamanhos->Marcar(1, true);
        d.lstTamanhos->setFocus();
        // Enter on the list confirms the marked card, here card 1 and so code 7.
        QTest::keyClick(d.lstTamanhos, Qt::Key_Return);
    });
    EXPECT_EQ(TFDialogDefinirTamanho::Executar(0, QStringLiteral("Pizza"), cods, nomes, escolhido), rdtEscolhido);
    EXPECT_EQ(escolhido, 7);

    AoAbrirModal<TFDialogDefinirTamanho>([](TFDialogDefinirTamanho& d) { d.PedirNovoTamanho(); });
    EXPECT_EQ(TFDialogDefinirTamanho::Executar(7, QStringLiteral("Pizza"), cods, nomes, escolhido), rdtNovoTamanho);
    // Asking for a new size overwrites the 7 from the previous call with 0, as no registered size
    // was chosen.
    EXPECT_EQ(escolhido, 0);

    AoAbrirModal<TFDialogDefinirTamanho>([](TFDialogDefinirTamanho& d) { d.ftrRodape->Disparar(controles::awCancelar); });
    // Only the answer is checked here: after a cancel, the caller should go by the result and not
    // by the code.
    EXPECT_EQ(TFDialogDefinirTamanho::Executar(7, QStringLiteral("Pizza"), cods, nomes, escolhido), rdtCancelado);
}

TEST(DialogoCriarProduto, DescriptionFollowsTheSizeAndPriceIsChecked)
{
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    // The starting values come from the facade: an untrimmed description, group 5 and price 40,
    // with no size set.
    cardapio::TDadosProdutoTamanho base;
    base.Descricao = QStringLiteral(" Pizza ");
    base.CodGrupo = 5;
    base.Preco = 40;
    // Pairs of name and code. Group 5 is at index 1, so the combo must look for the code and not
    // simply take the first entry.
    const ListaCodigos grupos{{QStringLiteral("Bebidas"), 2}, {QStringLiteral("Pizzas"), 5}};
    const ListaCodigos tamanhos{{QStringLiteral("Broto"), 7}, {QStringLiteral("Grande"), 9}};
    cardapio::TDadosProdutoTamanho dados;
    // Shows that the dialog really opened. Otherwise the checks inside the callback could be
    // skipped unnoticed.
    bool aberto = false;
    AoAbrirModal<TFCriarProdutoTamanho>(
        [&](TFCriarProdutoTamanho& d) {
            EXPECT_EQ(d.lblTitulo->text(), QStringLiteral("Novo produto do tamanho"));
            // With no size in the starting values, the first one is taken, and its name is
            // appended to the trimmed description.
            EXPECT_EQ(d.edDescricao->Text(), QStringLiteral("Pizza Broto"));
            EXPECT_EQ(d.cbGrupo->Itens().value(d.cbGrupo->Indice()), QStringLiteral("Pizzas"));
            EXPECT_EQ(d.edPreco->Text(), QString()); // the facade's price is not offered
            EXPECT_EQ(d.ftrRodape->Status(), QStringLiteral("Informe o preço de venda"));
            EXPECT_FALSE(d.ftrRodape->PodeAvancar());
            d.cbTamanho->setIndice(1);
            // The change handler is called explicitly after the index is set; it rebuilds the
            // description for the new size.
            d.cbTamanho->OnMudou(d.cbTamanho);
            EXPECT_EQ(d.edDescricao->Text(), QStringLiteral("Pizza Grande"));
            for (const char* p : {"abc", "0", "-3"}) {
                d.edPreco->setText(QString::fromUtf8(p));
                // The footer judges the price again on this call, so it must follow each change of
                // the text.
                d.AtualizarRodape();
                EXPECT_FALSE(d.ftrRodape->PodeAvancar()) << p;
            }
            // Called directly, past the disabled footer button, to show that Concluir checks for
            // itself. The price is still "-3" from the loop, hence this message.
            d.Concluir();
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("O preço precisa ser maior que zero"));
            EXPECT_TRUE(d.isVisible());
            d.edPreco->setText(QStringLiteral("12.50"));
            d.AtualizarRodape();
            EXPECT_EQ(d.ftrRodape->Status(), QStringLiteral("O produto herda os dados fiscais da fachada"));
            teste::RetratarCardapio(&d, QStringLiteral("criar_produto_tamanho"));
            // Everything is valid now, so this call closes the dialog and Executar returns true.
            d.Concluir();
        },
        &aberto);
    // The fields of dados are worth checking only if the dialog was accepted.
    ASSERT_TRUE(TFCriarProdutoTamanho::Executar(base, grupos, tamanhos, dados));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(dados.Descricao, QStringLiteral("Pizza Grande"));
    EXPECT_EQ(dados.CodGrupo, 5);
    EXPECT_DOUBLE_EQ(dados.Preco, 12.5);
    // Size 9 and "Grande" come from the entry at index 1 of the sizes, chosen in the callback.
    EXPECT_EQ(dados.CodTamanho, 9);
    EXPECT_EQ(dados.NomeTamanho, QStringLiteral("Grande"));

    AoAbrirModal<TFCriarProdutoTamanho>([](TFCriarProdutoTamanho& d) {
        d.setFocus();
        // Escape must work as a cancel, which Executar reports as false.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(TFCriarProdutoTamanho::Executar(base, grupos, tamanhos, dados));
}

} // namespace
