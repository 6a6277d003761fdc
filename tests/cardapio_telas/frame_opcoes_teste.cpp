// The option groups frame with its app preview on PostgreSQL, offscreen.

#include "cardapio_telas/frame_opcoes.h"

#include "controles/cards/chip.h"
#include "controles/cards/combo.h"
#include "controles/cards/lista_cards.h"
#include "retrato.h"
#include "suporte/dica_teste.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cardapio_telas;

namespace {

class FrameOpcoes : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        for (const char* s : {
                 "insert into grupo (codgrupo, nomegrupo) values (1, 'Bordas'), (2, 'Extras'), (5, 'Pizzas')",
                 "insert into produto (codproduto, descricao, preco, codgrupo, posicao, inativo, eh_fachada) values "
                 "(11, 'Catupiry', 5, 1, 2, false, false), (12, 'Cheddar', 6, 1, 1, false, false), "
                 "(21, 'Bacon', 3, 2, null, false, false), (22, 'Ovo', 2.5, 2, null, false, false), "
                 "(100, 'Pizza', 40, 5, null, false, false)"})
            conn().executar(QString::fromUtf8(s));
    }
    int contar(const QString& onde)
    {
        return conn().executar(QStringLiteral("select count(*) from produtogrupoadicionais where ") + onde).unicoValor().toInt();
    }
    // Adds the catalogue group named `nome` and focuses its card.
    static void adicionar(TFrameOpcoesProduto& f, const QString& nome)
    {
        f.cbNovoGrupo->setIndice(int(f.cbNovoGrupo->Itens().indexOf(nome)));
        f.btnAdicionarGrupoClick();
    }
};

TEST_F(FrameOpcoes, GroupsAreOfferedEditedAndTriedInThePreview)
{
    TFrameOpcoesProduto f(conn());
    f.resize(884, 422);
    f.Carregar(100, 40);
    EXPECT_EQ(f.cbNovoGrupo->Itens(), (QStringList{QStringLiteral("Bordas"), QStringLiteral("Extras"), QStringLiteral("Pizzas")}));
    EXPECT_EQ(f.lstGrupos->Quantidade(), 0);
    EXPECT_EQ(f.lstPreview->Quantidade(), 0);
    EXPECT_EQ(f.lblTotalPreview->text(), QStringLiteral("Total do item: R$ 40,00"));

    adicionar(f, QStringLiteral("Bordas"));
    adicionar(f, QStringLiteral("Extras"));
    ASSERT_EQ(f.lstGrupos->Quantidade(), 2);
    EXPECT_EQ(f.lstGrupos->DadosDe(1).Texto, QStringLiteral("2. Extras"));
    EXPECT_EQ(f.lstGrupos->DadosDe(0).Subtexto, QStringLiteral("2 opções"));
    EXPECT_EQ(f.CardAtual(), 1);
    // Header + options of each group, options in their stored order.
    ASSERT_EQ(f.lstPreview->Quantidade(), 6);
    EXPECT_EQ(f.lstPreview->DadosDe(1).Texto, QStringLiteral("Cheddar"));

    // Extras: several, at most 2, required.
    f.cbCardModoMudou(1);
    EXPECT_EQ(f.Modelo().Oferecido(1)->Maximo, 5);
    f.cbCardLimite->setIndice(int(f.cbCardLimite->Itens().indexOf(QStringLiteral("até 2"))));
    f.cbCardLimiteMudou(f.cbCardLimite->Indice());
    f.chipCardObrigMudou(0);
    EXPECT_EQ(f.Modelo().Oferecido(1)->Minimo, 1);
    EXPECT_EQ(f.lblAvisoPreview->text(), QStringLiteral("Falta escolher: 2. Extras"));

    f.lstPreviewCardClick(4); // Bacon
    f.lstPreviewCardClick(5); // Ovo
    EXPECT_EQ(f.lblTotalPreview->text(), QStringLiteral("Total do item: R$ 45,50"));
    EXPECT_EQ(f.lblAvisoPreview->text(), QString());
    EXPECT_EQ(f.Modelo().Previa().SeloDe(3).Texto, QStringLiteral("OK"));

    // Dragging an option onto another group's header moves nothing.
    f.lstPreviewReordenar(5, 0);
    EXPECT_EQ(f.lblAvisoPreview->text(), QStringLiteral("A ordem só muda dentro do mesmo grupo."));
    f.lstPreviewReordenar(2, 1);
    EXPECT_EQ(f.lstPreview->DadosDe(1).Texto, QStringLiteral("Catupiry"));

    f.show();
    QApplication::processEvents();
    QTest::qWait(30);
    teste::RetratarCardapio(&f, QStringLiteral("frame_opcoes"));
    // An option's photo names its click; a group's header row has none.
    EXPECT_EQ(teste::DicaEm(f.lstPreview, f.lstPreview->TelaDe(f.RetanguloFoto(1)).center()),
              QStringLiteral("Clique para trocar a foto desta opção"));
    EXPECT_EQ(teste::DicaEm(f.lstPreview, f.lstPreview->TelaDe(f.RetanguloFoto(0)).center()), QString());
    EXPECT_TRUE(f.cbCardTam->isHidden()); // no size family

    ASSERT_TRUE(f.Gravar());
    EXPECT_EQ(contar(QStringLiteral("codproduto = 100 and codgrupo = 2 and modo_selecao = 'MULTIPLO' and quantidademaxima = 2 "
                                    "and quantidademinima = 1 and obrigatorio and posicao = 2 and not inativo")),
              1);
    EXPECT_EQ(conn().executar(QStringLiteral("select posicao from produto where codproduto = 11")).unicoValor().toInt(), 1);

    // Removing a saved group deactivates its row on the next save.
    f.lstGrupos->setIndiceFoco(0);
    f.btnRemoverGrupoClick();
    EXPECT_EQ(f.lstGrupos->Quantidade(), 1);
    EXPECT_EQ(f.lstGrupos->DadosDe(0).Texto, QStringLiteral("1. Extras"));
    f.Gravar();
    EXPECT_EQ(contar(QStringLiteral("codgrupo = 1 and inativo")), 1);
}

TEST_F(FrameOpcoes, LimitListEndsWithTypingAndATypedLimitAboveTenIsListed)
{
    TFrameOpcoesProduto f(conn());
    f.Carregar(100, 40);
    adicionar(f, QStringLiteral("Extras"));
    f.cbCardModoMudou(2); // quantity
    int pedidos = 0;
    f.PedirNumero = [&](const QString& titulo, int& valor, int minimo) {
        ++pedidos;
        EXPECT_EQ(titulo, QStringLiteral("Máximo do grupo"));
        EXPECT_EQ(minimo, 1);
        valor = pedidos == 1 ? 15 : 0;
        return true;
    };
    f.lstGrupos->PrepararCard(0, f.lstGrupos->DadosDe(0));
    ASSERT_EQ(f.cbCardLimite->Itens().last(), QStringLiteral("digitar..."));
    f.cbCardLimite->setIndice(int(f.cbCardLimite->Itens().size() - 1));
    f.cbCardLimiteMudou(f.cbCardLimite->Indice());
    EXPECT_EQ(f.Modelo().Oferecido(0)->Maximo, 15);
    f.lstGrupos->PrepararCard(0, f.lstGrupos->DadosDe(0));
    const QStringList itens = f.cbCardLimite->Itens();
    EXPECT_EQ(itens.mid(itens.size() - 3), (QStringList{QStringLiteral("até 10"), QStringLiteral("até 15"), QStringLiteral("digitar...")}));
    EXPECT_EQ(f.cbCardLimite->Valor(), QStringLiteral("até 15"));
    // A typed 0 changes nothing.
    f.cbCardLimite->setIndice(int(itens.size() - 1));
    f.cbCardLimiteMudou(f.cbCardLimite->Indice());
    EXPECT_EQ(f.Modelo().Oferecido(0)->Maximo, 15);

    // Quantities through the stepper: 2.5 of Ovo counts 2 but prices exactly.
    f.qtdOpcMudou(2, 2.5);
    EXPECT_EQ(f.Modelo().Previa().SeloDe(0).Visivel, false);
    EXPECT_EQ(f.lblTotalPreview->text(), QStringLiteral("Total do item: R$ 46,25"));

    // Free group: nothing added.
    f.chipCardPagoMudou(1);
    EXPECT_EQ(f.lblTotalPreview->text(), QStringLiteral("Total do item: R$ 40,00"));
    EXPECT_EQ(f.Modelo().Previa().PrecoTexto(1), QStringLiteral("grátis"));
    f.show();
    QApplication::processEvents();
    teste::RetratarCardapio(&f, QStringLiteral("frame_opcoes_quantidade"));
}

} // namespace
