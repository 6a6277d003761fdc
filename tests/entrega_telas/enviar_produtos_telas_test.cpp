// "Enviar produtos" for a Zapeta store: the eligible products of the
// database with where each lands, searched, filtered, marked and sent.
#include "cardapio_plataformas_fixture.h"
#include "controles/cards/botao.h"
#include "controles/cards/combo.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/resumo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/marcador.h"
#include "controles/grid/rotulo.h"
#include "entrega/cores_plataforma.h"
#include "entrega/delivery_rest_v2.h"
#include "entrega/dm_delivery_rest_v2.h"
#include "entrega_telas/despachar_varios_v2.h"
#include "entrega_telas/enviar_produtos_telas.h"
#include "entrega_telas/manutencao_cardapio_telas.h"
#include "plataforma/dados/conjunto.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega_telas;
using namespace mesalto::controles;

namespace {

// Runs the screen on the test database but replaces the three ports that ask, publish and show the
// summary. The answers come from confirmar and lote, which a test sets beforehand; what the screen
// asked, sent and reported is kept in perguntas, publicados, resumos and resumo.
class EnviarProdutosTela : public entrega_telas::teste::CardapioPlataformas {
protected:
    void SetUp() override {
        CardapioPlataformas::SetUp();
        // These two links put the products on the store's menu. That is why the coke's card reads
        // "já no cardápio" and the beer's "SAI DO CARDÁPIO", while unlinked products show as new.
        // They must exist before the screen loads its list.
        vinculo(m_zapeta, "zp-coca", "Coca-Cola lata", m_coca);
        vinculo(m_zapeta, "zp-cerveja", "Cerveja long neck", m_cerveja);
        m_loja = lerLoja(m_zapeta);
        portas = PortasEnviarProdutosPadrao(conn());
        // confirmar is read at each call, so a test can decline one send and accept the next on
        // the same screen.
        portas.Confirmar = [this](const QString& titulo, const QString& msg) {
            perguntas << titulo + "|" + msg;
            return confirmar;
        };
        // Checks that the screen passes on the very store object it was given, records the codes
        // and returns lote as it stands at that moment.
        portas.Publicar = [this](integracao::TIntegracaoDeliveryLoja* l, const QList<int>& codigos) {
            EXPECT_EQ(l, m_loja.get());
            publicados << codigos;
            return lote;
        };
        portas.MostrarResumo = [this](const QString& titulo, const entrega::TResumoEnvioV2& r) {
            resumos << titulo;
            resumo = r;
        };
    }
    // Opens the screen on the Zapeta store, laid out.
    std::unique_ptr<TFEnviarProdutosRestV2> abrir() {
        // The screen is given a raw pointer to the store, which the fixture owns. The returned
        // screen belongs to the test body, so it is destroyed before the store.
        auto f = std::make_unique<TFEnviarProdutosRestV2>(portas);
        f->DefinirLoja(m_loja.get());
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Cards are keyed by the product code as text. The position depends on the rows now listed, so
    // look it up again after a filter or reload; a negative value means the product is not listed.
    static int indice(TFEnviarProdutosRestV2& f, int cod) { return f.Lista()->IndiceDeChave(QString::number(cod)); }
    // A click on the check box of a product's card.
    static void clicarCheck(TFEnviarProdutosRestV2& f, int cod) {
        const int i = indice(f, cod);
        // ASSERT_GE returns from this helper, not from the calling test, which goes on with the
        // failure recorded.
        ASSERT_GE(i, 0) << cod;
        // The card must be scrolled into view before its rectangle is converted to widget
        // coordinates, or the click could land outside the visible area.
        f.Lista()->GarantirVisivel(i);
        QApplication::processEvents();
        const QRect card = f.Lista()->TelaDe(f.Lista()->RetanguloDe(i));
        // The check box's geometry is relative to its card, so adding the card's corner gives the
        // point to click.
        QTest::mouseClick(f.Lista(), Qt::LeftButton, {}, card.topLeft() + f.CheckEnviar()->geometry().center());
        QApplication::processEvents();
    }
    // The cards share one set of controls, filled for one product at a time. Call this before
    // reading LinhaGrupo, Destino or CheckEnviar, or they may still hold another product's data.
    // Focusing the card also brings the dataset to that product, which the check of "cor" relies
    // on.
    static void prepararCard(TFEnviarProdutosRestV2& f, int cod) {
        const int i = indice(f, cod);
        ASSERT_GE(i, 0) << cod;
        f.Lista()->FocarPorIndice(i);
        f.Lista()->PrepararCard(i, f.Lista()->DadosDe(i, true));
    }
    static QStringList rotulos(TFEnviarProdutosRestV2& f) {
        // Walks the dataset with its filters applied and leaves the cursor at the end, so a test
        // must position it again before reading a field.
        QStringList r;
        auto& ds = f.Produtos();
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName("rotulo").AsString();
        return r;
    }

    // Kept for the whole test, because both the screen and the check in Publicar use its address.
    std::unique_ptr<integracao::TIntegracaoDeliveryLoja> m_loja;
    TPortasEnviarProdutosV2 portas;
    bool confirmar = true;
    integracao::TResultadoPublicacaoLote lote;
    QStringList perguntas, resumos;
    QList<QList<int>> publicados;
    entrega::TResumoEnvioV2 resumo;
};

TEST_F(EnviarProdutosTela, ListaCardsDestinosEMarcasComCliques) {
    auto f = abrir();
    EXPECT_EQ(f->windowTitle(), "Enviar produtos");
    EXPECT_EQ(f->Titulo()->TextoPill(), "ZAPETA");
    EXPECT_EQ(f->Titulo()->CorPill(), TColor(entrega::CorPlataforma("ZAPETA")));
    // Not listed: the size (it travels in its pizza), the input, the blocked product not on the menu.
    EXPECT_EQ(rotulos(*f), (QStringList{QString::number(m_batata) + "  ·  Batata frita",
                                        QString::number(m_cerveja) + "  ·  Cerveja long neck",
                                        QString::number(m_coca) + "  ·  Coca-Cola lata",
                                        QString::number(m_pizza) + "  ·  Pizza calabresa",
                                        QString::number(m_suco) + "  ·  Suco de laranja",
                                        QString::number(m_burger) + "  ·  X-Burger",
                                        QString::number(m_salada) + "  ·  X-Salada"}));
    EXPECT_EQ(f->Grupo()->Itens(), (QStringList{"Todos", "Bebidas", "Lanches", "Pizzas", "Porções"}));
    EXPECT_EQ(f->Contador()->Texto(), "0 marcados  ·  7 no filtro");
    EXPECT_EQ(f->BotaoEnviar()->Texto(), "Enviar produtos");
    EXPECT_FALSE(f->BotaoEnviar()->isEnabled());

    // Each card's band, group line and destination.
    struct Caso {
        int cod;
        QString grupo, destino;
        TColor banda, corDestino;
    };
    // The band and the destination are coloured separately. The inactive juice shows it: its band
    // turns to the alert colour while its destination keeps the one for a new product.
    const QList<Caso> casos = {
        {m_burger, "Lanches", "NOVO NO CARDÁPIO", Paleta.Sucesso, Paleta.Sucesso},
        {m_coca, "Bebidas", "já no cardápio", Paleta.Borda, Paleta.TextoMuted},
        {m_cerveja, "Bebidas", "SAI DO CARDÁPIO", Paleta.Erro, Paleta.Erro},
        {m_pizza, "Pizzas   ·   TAMANHOS + ADICIONAIS", "NOVO NO CARDÁPIO", Paleta.Sucesso, Paleta.Sucesso},
        {m_suco, "Bebidas   ·   INATIVO NO CADASTRO", "NOVO NO CARDÁPIO", Paleta.Alerta, Paleta.Sucesso},
    };
    for (const auto& c : casos) {
        prepararCard(*f, c.cod);
        EXPECT_EQ(f->LinhaGrupo()->Texto(), c.grupo) << c.cod;
        EXPECT_EQ(f->Destino()->Texto(), c.destino) << c.cod;
        EXPECT_EQ(f->Destino()->CorTexto(), c.corDestino) << c.cod;
        EXPECT_EQ(f->Produtos().FieldByName("cor").AsInteger(), c.banda) << c.cod;
    }
    prepararCard(*f, m_suco);
    EXPECT_EQ(f->LinhaGrupo()->CorTexto(), Paleta.Alerta);

    // Clicks on two cards' check boxes mark those products, and only them.
    clicarCheck(*f, m_burger);
    clicarCheck(*f, m_pizza);
    // The codes do not follow the order of the clicks: the burger was clicked first, yet the pizza
    // comes first.
    EXPECT_EQ(f->Regras().CodigosMarcados(), (QList<int>{m_pizza, m_burger}));
    EXPECT_EQ(f->Contador()->Texto(), "2 marcados  ·  7 no filtro");
    EXPECT_EQ(f->BotaoEnviar()->Texto(), "Enviar 2 produtos");
    EXPECT_TRUE(f->BotaoEnviar()->isEnabled());
    prepararCard(*f, m_burger);
    EXPECT_TRUE(f->CheckEnviar()->Marcado());
    prepararCard(*f, m_coca);
    EXPECT_FALSE(f->CheckEnviar()->Marcado());
    entrega_telas::teste::Retratar(f.get(), "enviar_produtos");
    // A second click on the same box removes the mark and leaves the pizza's alone.
    clicarCheck(*f, m_burger);
    EXPECT_EQ(f->Regras().CodigosMarcados(), QList<int>{m_pizza});
}

TEST_F(EnviarProdutosTela, FiltrosEMarcarTodosSoNoQueAparece) {
    auto f = abrir();
    EXPECT_TRUE(f->Produtos().DonosDosFiltros().isEmpty()) << "nothing set: the dataset's filter is off";
    f->Busca()->SetFocus();
    // The search ignores case: "x-" finds X-Burger and X-Salada.
    QTest::keyClicks(f->Busca()->EditNativo(), "x-");
    EXPECT_EQ(f->Produtos().RecordCount(), 2);
    QTest::mouseClick(f->BotaoMarcarTodos(), Qt::LeftButton);
    EXPECT_EQ(f->Contador()->Texto(), "2 marcados  ·  2 no filtro");
    // Two backspaces empty the search. The filter then goes away entirely, and the marks set under
    // it stay.
    QTest::keyClick(f->Busca()->EditNativo(), Qt::Key_Backspace);
    QTest::keyClick(f->Busca()->EditNativo(), Qt::Key_Backspace);
    EXPECT_EQ(f->Produtos().RecordCount(), 7);
    EXPECT_TRUE(f->Produtos().DonosDosFiltros().isEmpty());
    EXPECT_EQ(f->Contador()->Texto(), "2 marcados  ·  7 no filtro");
    EXPECT_EQ(f->Regras().CodigosMarcados(), (QList<int>{m_burger, m_salada}));

    // "Somente inativos" lists the inactive juice; unmarking all there keeps the others' marks.
    f->Situacao()->setIndice(2);
    // The handler is called by hand, so the test does not depend on setIndice firing it.
    f->Situacao()->OnMudou(f->Situacao());
    EXPECT_EQ(rotulos(*f), QStringList{QString::number(m_suco) + "  ·  Suco de laranja"});
    // Marks the juice, making three marks, then unmarks it. The burger and the salad are hidden by
    // the filter, so both buttons leave them alone and the count returns to 2.
    QTest::mouseClick(f->BotaoMarcarTodos(), Qt::LeftButton);
    QTest::mouseClick(f->BotaoDesmarcarTodos(), Qt::LeftButton);
    EXPECT_EQ(f->Contador()->Texto(), "2 marcados  ·  1 no filtro");
    // A group, by its name.
    f->Situacao()->setIndice(0);
    f->Grupo()->setIndice(f->Grupo()->Itens().indexOf("Bebidas"));
    f->Grupo()->OnMudou(f->Grupo());
    // Beer, coke and juice.
    EXPECT_EQ(f->Produtos().RecordCount(), 3);
    EXPECT_EQ(f->Lista()->Quantidade(), 3);

    // After a send the group goes back to "Todos"; the search typed stays applied.
    f->Busca()->SetFocus();
    QTest::keyClicks(f->Busca()->EditNativo(), "co");
    // The marked burger and salad are both hidden by the group and the search at this point, and
    // the send still goes ahead: marks count whether or not their rows are listed.
    f->Enviar();
    EXPECT_EQ(publicados.size(), 1);
    EXPECT_EQ(f->Grupo()->Indice(), 0);
    EXPECT_EQ(f->Busca()->Text(), "co");
    // "co" also matches inside a word, which is why Suco is listed. The beer matches nothing and
    // stays out.
    EXPECT_EQ(rotulos(*f), (QStringList{QString::number(m_coca) + "  ·  Coca-Cola lata",
                                        QString::number(m_suco) + "  ·  Suco de laranja"}));
    EXPECT_EQ(f->Contador()->Texto(), "0 marcados  ·  2 no filtro");
}

TEST_F(EnviarProdutosTela, EnviarConfirmaPublicaResumeELimpaAsMarcas) {
    lote.Criados = 1;
    lote.Falhas = 1;
    lote.Erros = {"Pizza calabresa: sem preço no nível da loja"};
    lote.Avisos = {"X-Burger: a foto não foi enviada"};
    auto f = abrir();
    // Called directly because the button is disabled with nothing marked. It stops at the notice,
    // before the question.
    f->Enviar();
    EXPECT_EQ(f->UltimoAviso(), "Nenhum produto marcado para enviar.");
    EXPECT_TRUE(perguntas.isEmpty());

    clicarCheck(*f, m_burger);
    clicarCheck(*f, m_pizza);
    // Declined: nothing sent, the marks stay.
    confirmar = false;
    QTest::mouseClick(f->BotaoEnviar(), Qt::LeftButton);
    EXPECT_EQ(perguntas, QStringList{"Enviar produtos|Enviar 2 produto(s) para ZAPETA?"});
    EXPECT_TRUE(publicados.isEmpty());
    EXPECT_EQ(f->Regras().QuantidadeMarcados(), 2);

    confirmar = true;
    QTest::mouseClick(f->BotaoEnviar(), Qt::LeftButton);
    ASSERT_EQ(publicados.size(), 1);
    EXPECT_EQ(publicados[0], (QList<int>{m_pizza, m_burger}));
    EXPECT_EQ(resumos, QStringList{"Resultado do envio"});
    // The figures come from the batch: 1 created of the 2 marked, 1 failure, and 1 warning counted
    // as a part not sent.
    EXPECT_EQ(resumo.Introducao, "1 de 2 produtos foram enviados; 1 não passaram. 1 parte(s) do cadastro não foram "
                                 "enviadas — veja abaixo.");
    EXPECT_EQ(resumo.CabecalhoFalhas, "1 não enviado(s) e 1 aviso(s)");
    // Failures come first, then the warnings, told apart by their prefix.
    EXPECT_EQ(resumo.Falhas, (QStringList{"Pizza calabresa: sem preço no nível da loja",
                                          "AVISO — X-Burger: a foto não foi enviada"}));
    // The batch has a count of created products, not their names, so the successes are a single
    // line.
    EXPECT_EQ(resumo.Sucessos, QStringList{"1 criado(s) no cardápio da plataforma"});
    // Reloaded: no marks, the button back to its rest.
    EXPECT_EQ(f->Regras().QuantidadeMarcados(), 0);
    EXPECT_EQ(f->BotaoEnviar()->Texto(), "Enviar produtos");
    EXPECT_FALSE(f->BotaoEnviar()->isEnabled());
    EXPECT_EQ(f->Contador()->Texto(), "0 marcados  ·  7 no filtro");
}

TEST_F(EnviarProdutosTela, SemLojaAvisaEEscFecha) {
    // DefinirLoja is left out on purpose: without a store the list stays empty although the
    // database has eligible products.
    TFEnviarProdutosRestV2 f(portas);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Produtos().RecordCount(), 0);
    EXPECT_EQ(f.Lista()->TextoVazio(), "Nenhum produto elegível para envio.");
    f.Enviar();
    EXPECT_EQ(f.UltimoAviso(), "Loja de integração não definida.");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

TEST_F(EnviarProdutosTela, ResumoDoEnvioMostraFalhasEEnviados) {
    entrega::TResumoEnvioV2 r;
    r.Introducao = "1 produto enviado; 2 ficaram de fora e continuam como estavam.";
    r.CabecalhoFalhas = "2 não enviado(s)";
    r.Falhas = {"X-Burger: sem preço", "Pizza calabresa: sem grupo"};
    r.Sucessos = {"Suco"};
    QString visto, intro;
    QStringList linhas;
    // The summary holds up the caller until it is closed, so the timer is set before it opens and
    // fires from its event loop. It reads the dialog while it is visible, then Esc closes it and
    // lets the test go on. The default ports are used below because the fixture's own replace the
    // real summary.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFResumoDespachoRestV2*>(w); d && d->isVisible()) {
                entrega_telas::teste::Retratar(w, "enviar_produtos_resumo");
                visto = w->windowTitle();
                intro = d->Intro()->text();
                for (int i = 0; i < d->Resumo()->Quantidade(); ++i)
                    linhas << d->Resumo()->Linha(i)->Texto();
                QTest::keyClick(w, Qt::Key_Escape);
            }
    });
    // The screen's summary is the dispatch summary dialog.
    PortasEnviarProdutosPadrao(conn()).MostrarResumo("Resultado do envio", r);
    EXPECT_EQ(visto, "Resultado do envio");
    EXPECT_EQ(intro, r.Introducao);
    // The empty text is the separator between the failures and the heading of the products sent.
    EXPECT_EQ(linhas, (QStringList{"2 não enviado(s)", "X-Burger: sem preço", "Pizza calabresa: sem grupo", QString(),
                                   "Enviados", "Suco"}));
}

// The opener of the delivery board service reaches this screen with the store.
TEST_F(EnviarProdutosTela, AbridorDoServicoAbreATelaDaLoja) {
    InstalarTelasCardapioV2(conn());
    // Starts at -1 so that a screen that never opened is not mistaken for one that opened empty.
    int produtos = -1;
    // Must be set before the opener is called, which returns once the screen is closed.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFEnviarProdutosRestV2*>(w); f && f->isVisible()) {
                produtos = f->Produtos().RecordCount();
                QTest::keyClick(f, Qt::Key_Escape);
            }
    });
    entrega::TcDeliveryRestV2::AbrirEnviarProdutos(m_loja.get());
    EXPECT_EQ(produtos, 7);
    EXPECT_TRUE(entrega::AbridorManutencaoCardapioV2);
    // The openers are global and were installed with this test's connection, so they are cleared
    // before the next test can reach them.
    entrega::AbridorManutencaoCardapioV2 = nullptr;
    entrega::AbridorEnviarProdutosV2 = nullptr;
    entrega::DescartarDMDeliveryRestV2();
}

} // namespace
