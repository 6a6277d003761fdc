// A delivery screen built from the card controls: tabs over a board whose
// order cards carry chips, a badge, a photo with a seal and a timeline, with
// a segmented period and a courier combo above it. Drags between columns,
// the tab switch and the choosers are exercised on the same screen.
#include "controles/cards/abas.h"
#include "controles/cards/badge.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/combo.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/kanban.h"
#include "controles/cards/linha_do_tempo.h"
#include "controles/cards/selecao.h"

#include "controles/retrato_teste.h"

#include <QCoreApplication>
#include <QLayout>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
// Builds a whole delivery window in the constructor of Tela and then walks through it in one test.
// The five columns have a list and a dataset apiece, while the chips of all five lists read the
// shared itens and pick their rows by codentrega. The strings in Etapas serve three times: as
// column value, as timeline value and as the etapa field of the records, so their order has to
// agree with Titulos. The test calls the drag methods of the board directly, without mouse events,
// and switches the tab last because its earlier checks need the board visible.
const char* const Etapas[] = {"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"};
const char* const Titulos[] = {"Novos", "Em preparo", "Prontos", "Em rota", "Finalizados"};

// The controls are raw pointers because janela or one of its descendants owns them through Qt
// parenting. The OnMover handler captures this, so the object has to stay at one address; the
// QWidget member already rules out copying it.
struct Tela {
    QWidget janela;
    TAbasC* abas;
    TSelecaoC* periodo;
    TComboC* motoboy;
    TKanbanC* quadro;
    QWidget* balcao;
    TListaCardsC* listas[5];
    dados::ConjuntoDados pedidos[5];
    dados::ConjuntoDados itens;
    QStringList movidos;

    Tela()
    {
        janela.resize(1240, 560);
        janela.setStyleSheet(QStringLiteral("background: #F6F3F0"));
        abas = new TAbasC(&janela);
        abas->setGeometry(10, 8, 400, 40);
        periodo = new TSelecaoC(&janela);
        periodo->setGeometry(430, 12, 220, 30);
        periodo->setOpcoes({"Hoje", "Ontem", "Semana"});
        periodo->setIndice(0);
        motoboy = new TComboC(&janela);
        motoboy->setGeometry(670, 12, 200, 30);
        motoboy->setTextoVazio(QStringLiteral("Motoboy"));
        motoboy->AcrescentarComCodigo(QStringLiteral("Carlos"), 7, Paleta.Sucesso);
        motoboy->AcrescentarComCodigo(QStringLiteral("Renata"), 9, Paleta.Alerta);

        itens.AdicionarCampo(QStringLiteral("codentrega"), dados::TipoCampo::Texto, 10);
        itens.AdicionarCampo(QStringLiteral("produto"), dados::TipoCampo::Texto, 40);
        itens.Open();
        const char* produtos[] = {"Pizza grande", "Refrigerante", "Borda recheada", "Salada"};
        // Deals 24 items over the codes 100 to 107, three to a code. Since 8 is a multiple of 4,
        // items with the same code also have the same product: i = 1, 9 and 17 all give 101 and
        // "Refrigerante".
        for (int i = 0; i < 24; ++i)
            itens.AppendRecord({QString::number(100 + i % 8), QString::fromUtf8(produtos[i % 4])});

        quadro = new TKanbanC(&janela);
        quadro->setGeometry(10, 56, 1220, 494);
        balcao = new QWidget(&janela);
        balcao->setGeometry(10, 56, 1220, 494);
        // Board and counter page share one rectangle, so the tabs must keep just one of them
        // visible. The page added first is the one expected to show at the start.
        abas->Abas().Acrescentar(QStringLiteral("Entregas"), quadro)->setBadge(QStringLiteral("8"));
        abas->Abas().Acrescentar(QStringLiteral("Balcão"), balcao);
        for (int c = 0; c < 5; ++c) {
            auto* col = new TColunaKanbanC(quadro);
            col->setTitulo(QString::fromUtf8(Titulos[c]));
            col->Valor = QString::fromLatin1(Etapas[c]);
            col->move(c, 0);
            col->setMostrarContagem(true);
            dados::ConjuntoDados& ds = pedidos[c];
            ds.AdicionarCampo(QStringLiteral("codentrega"), dados::TipoCampo::Texto, 10);
            ds.AdicionarCampo(QStringLiteral("cliente"), dados::TipoCampo::Texto, 40);
            ds.AdicionarCampo(QStringLiteral("etapa"), dados::TipoCampo::Texto, 20);
            ds.Open();
            auto* l = new TListaCardsC(col);
            l->setLayout(lcLista);
            l->setAlturaCard(118);
            l->CampoChave = QStringLiteral("codentrega");
            col->layout()->addWidget(l);
            // Controls parented to Modelo() make up the card template of this list, with positions
            // relative to the card, so one set per list serves however many records its dataset
            // holds.
            auto* foto = new TFotoCardC(l->Modelo());
            foto->setGeometry(8, 8, 40, 40);
            foto->setTextoSelo(QStringLiteral("2"));
            foto->setPosicaoSelo(psInferiorDireito);
            auto* badge = new TBadgeC(l->Modelo());
            badge->setGeometry(56, 10, 100, 20);
            badge->setDataSource(&ds);
            badge->setCampoTexto(QStringLiteral("cliente"));
            auto* chips = new TChipsCardC(l->Modelo());
            chips->setGeometry(56, 34, 104, 24);
            chips->setMostrarRemover(false);
            // The link field has the same name in itens and in the list's CampoChave; that shared
            // code is what gives a card its own chips out of the common dataset.
            chips->setCampoVinculo(QStringLiteral("codentrega"));
            chips->setCampoTexto(QStringLiteral("produto"));
            chips->setDataSourceItens(&itens);
            auto* linha = new TLinhaDoTempoC(l->Modelo());
            linha->setGeometry(8, 64, 150, 40);
            linha->setPassos({"Novo", "Preparo", "Pronto", "Rota", "Fim"});
            // Values pair with the labels above by index: a record whose etapa is "DESPACHADO"
            // stands at the step labelled "Rota". A stage added to one list has to be added to the
            // other at the same place.
            linha->setValores({"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"});
            linha->setDataSource(&ds);
            linha->setCampoPasso(QStringLiteral("etapa"));
            l->setDataSource(&ds);
            listas[c] = l;
        }
        // Accepts a move of exactly one stage forward. From column 0 to 1 the test is 1 == 0 + 1;
        // to column 2 it is 2 == 1, which fails, as do a step back and a drop on the same column.
        // The reason is written on refusal alone.
        quadro->OnPodeMover = [](TKanbanC* q, TColunaKanbanC* de, TColunaKanbanC* para, bool& aceita, QString& motivo) {
            aceita = q->OrdemNoFluxo(para) == q->OrdemNoFluxo(de) + 1;
            if (!aceita) motivo = QStringLiteral("Só para a próxima etapa");
        };
        // Logs the move and changes no dataset. The key comes from the current record of the
        // source list, so the log is right only if the dragged card is current when this runs.
        quadro->OnMover = [this](TKanbanC*, TColunaKanbanC* de, TColunaKanbanC* para, int) {
            TListaCardsC* l = de->Lista();
            movidos << l->ChaveDe(l->IndiceCorrente()) + QStringLiteral("→") + para->Valor;
        };
        janela.show();
        // The card templates take their design size from the laid-out lists.
        QCoreApplication::processEvents();
        // Records 0 to 2 go to the first column, 3 to 5 to the second, 6 and 7 to the third; the
        // last two columns stay empty. The codes 100 to 107 are the ones used in itens.
        for (int i = 0; i < 8; ++i)
            pedidos[i < 3 ? 0 : i < 6 ? 1 : 2].AppendRecord(
                {QString::number(100 + i), QStringLiteral("Cliente %1").arg(i + 1), QString::fromLatin1(Etapas[i < 3 ? 0 : i < 6 ? 1 : 2])});
    }
};
} // namespace

TEST(TelaEntregas, QuadroComCardsCompletosAbasEEscolhas)
{
    Tela t;
    EXPECT_EQ(t.quadro->Colunas().at(0)->TextoDoTitulo(), QStringLiteral("Novos (3)"));
    EXPECT_EQ(t.quadro->Colunas().at(1)->TextoDoTitulo(), QStringLiteral("Em preparo (3)"));
    EXPECT_TRUE(t.quadro->isVisible());
    EXPECT_FALSE(t.balcao->isVisible());

    // The first card's chips are its own items, in dataset order.
    auto* chips = t.listas[0]->Modelo()->findChild<TChipsCardC*>();
    // Puts the list on order 100 before the template's chips are read. Its items are i = 0, 8 and
    // 16, each with i % 4 == 0, hence three times the same product.
    ASSERT_TRUE(t.listas[0]->FocarPorIndice(0));
    QStringList textos;
    for (int i = 0; i < chips->Quantidade(); ++i) textos << chips->ChipDe(i).Texto;
    EXPECT_EQ(textos, (QStringList{"Pizza grande", "Pizza grande", "Pizza grande"}));

    // Mid-drag: the next column accepts, the others refuse with the reason.
    ASSERT_TRUE(t.quadro->PodeLevantar(t.listas[0], 1));
    t.quadro->ArrasteIniciado(t.listas[0], 1);
    EXPECT_EQ(t.listas[1]->EstadoDeAlvo(), eaAceita);
    EXPECT_EQ(t.listas[2]->EstadoDeAlvo(), eaRecusa);
    // The picture is taken between the start of the drag and the drop, while the lists still carry
    // their accept and refuse states.
    const QImage img = Retratar(&t.janela, QStringLiteral("tela_entregas"));
    EXPECT_FALSE(img.isNull());
    t.quadro->Soltar(t.listas[0], 1, t.listas[1], 0);
    t.quadro->ArrasteTerminado(t.listas[0]);
    QCoreApplication::processEvents();
    // The test focused card 0 but dragged card 1, so 101 here also proves that the drag made its
    // own card current before OnMover ran.
    EXPECT_EQ(t.movidos, QStringList{"101→EM_PREPARO"});

    // The choosers: a segment and a tab change by the user.
    t.periodo->Escolher(2);
    EXPECT_EQ(t.periodo->Valor(), QStringLiteral("Semana"));
    EXPECT_TRUE(t.abas->Ativar(1));
    EXPECT_FALSE(t.quadro->isVisible());
    EXPECT_TRUE(t.balcao->isVisible());
}
