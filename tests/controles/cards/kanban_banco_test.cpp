// The delivery board over real PostgreSQL "entrega" rows: each column a query
// bound to its folded stage values; a card dragged from "Novos" to "Em
// preparo" reaches the host, which moves the stage in one transaction and
// reloads; the board keeps scrolls and counts and drops the selection whose
// card left the selected column.
#include "controles/cards/kanban.h"
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <QLayout>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// Runs the board's drag cycle against database rows and checks both the lists on screen and the
// table itself. In the fixture a column, its list and its query share an index; Carregar asks the
// board which stages a column shows and reopens its query with them. Arrastar plays the calls a
// list makes during a drag, the queued move then reaches OnMover, and that handler updates the
// row, commits and calls Recarregar, which runs Carregar again.
const char* const Titulos[] = {"Novos", "Em preparo", "Prontos", "Em rota", "Finalizados"};
const char* const Etapas[] = {"NOVO", "EM_PREPARO", "PRONTO", "DESPACHADO", "FINALIZADO"};

class QuadroDeEntregas : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // 20 new orders, 2 in preparation, 1 ready.
        for (int i = 0; i < 23; ++i)
            conn().executar(QStringLiteral("INSERT INTO entrega (etapa, observacoes) VALUES (:e, :o)"),
                            {{QStringLiteral("e"), QString::fromLatin1(Etapas[i < 20 ? 0 : i < 22 ? 1 : 2])},
                             {QStringLiteral("o"), QStringLiteral("Pedido %1").arg(i + 1)}});
        janela.resize(1100, 480);
        k = new TKanbanC(&janela);
        k->setGeometry(0, 0, 1100, 480);
        for (int i = 0; i < 5; ++i) {
            col[i] = new TColunaKanbanC(k);
            col[i]->setTitulo(QString::fromUtf8(Titulos[i]));
            col[i]->Valor = QString::fromLatin1(Etapas[i]);
            // x only sets the left-to-right order; the board works out the real positions itself.
            col[i]->move(i, 0);
            col[i]->setMostrarContagem(true);
            consulta[i] = std::make_unique<dados::Consulta>(conn());
            // One text parameter carries the whole stage list: "PRONTO,DESPACHADO" is split at the
            // comma and matches either value, so a stage value must not contain a comma. Ordering
            // by codentrega keeps the card indices predictable, which the tests rely on.
            consulta[i]->SetSQL(QStringLiteral(
                "SELECT codentrega::text AS chave, observacoes, etapa FROM entrega "
                "WHERE etapa = ANY(string_to_array(:etapas, ',')) ORDER BY codentrega"));
            lista[i] = new TListaCardsC(col[i]);
            lista[i]->setLayout(lcLista);
            lista[i]->CampoChave = QStringLiteral("chave");
            lista[i]->CampoTexto = QStringLiteral("observacoes");
            lista[i]->CampoDetalhe = QStringLiteral("etapa");
            col[i]->layout()->addWidget(lista[i]);
        }
        k->OnPodeMover = [this](TKanbanC* q, TColunaKanbanC* de, TColunaKanbanC* para, bool& aceita, QString&) {
            // The order counts visible columns and is -1 for a hidden one, so a hidden target is
            // refused as well.
            aceita = q->OrdemNoFluxo(para) > q->OrdemNoFluxo(de);  // never backwards
        };
        k->OnSelecaoMudou = [this](TKanbanC*) { ++selecoes; };
        k->OnMover = [this](TKanbanC*, TColunaKanbanC* de, TColunaKanbanC* para, int) {
            TListaCardsC* l = de->Lista();
            // The key comes from the source list's current card, so the moved card has to be
            // current when this event fires. The destination index is ignored because the query's
            // order decides where the card lands.
            const QString chave = l->ChaveDe(l->IndiceCorrente());
            bd::Transacao t(conn());
            conn().executar(QStringLiteral("UPDATE entrega SET etapa = :e, datahoraetapa = now() "
                                           "WHERE codentrega = :c::integer"),
                            {{QStringLiteral("e"), para->Valor}, {QStringLiteral("c"), chave}});
            t.confirmar();
            movidas << chave;
            k->Recarregar([this] { Carregar(); });
        };
        Carregar();
        janela.show();
    }
    void TearDown() override
    {
        // The board goes first: deleting it destroys the columns and the lists that point at the
        // queries. The queries were made on conn(), so they are released before the base teardown
        // runs.
        delete k;
        for (auto& c : consulta) c.reset();
        TesteComBanco::TearDown();
    }
    // Each column reads the stages it shows (its own and those folded into it).
    void Carregar()
    {
        for (int i = 0; i < 5; ++i) {
            const QStringList valores = k->ValoresDaColuna(col[i]);
            consulta[i]->Close();
            lista[i]->setDataSource(nullptr);
            // A hidden column shows no stage: its query stays closed and its list stays without a
            // source.
            if (valores.isEmpty()) continue;
            consulta[i]->ParamByName(QStringLiteral("etapas"), valores.join(QLatin1Char(',')));
            consulta[i]->Open();
            lista[i]->setDataSource(consulta[i].get());
        }
    }
    // What the list does for a drag from one column to another.
    void Arrastar(int de, int indice, int para)
    {
        // ASSERT leaves only this helper, so the calling test goes on after a failure here.
        ASSERT_TRUE(k->PodeLevantar(lista[de], indice));
        k->ArrasteIniciado(lista[de], indice);
        k->Soltar(lista[de], indice, lista[para], 0);
        // The drag has to end before the events run: the queued move calls Recarregar, which is
        // refused while a drag is on.
        k->ArrasteTerminado(lista[de]);
        QCoreApplication::processEvents();
    }
    QStringList Chaves(int c) const
    {
        QStringList r;
        for (int i = 0; i < lista[c]->Quantidade(); ++i) r << lista[c]->ChaveDe(i);
        return r;
    }

    QWidget janela;
    TKanbanC* k = nullptr;
    TColunaKanbanC* col[5];
    TListaCardsC* lista[5];
    std::unique_ptr<dados::Consulta> consulta[5];
    int selecoes = 0;
    QStringList movidas;
};

} // namespace

TEST_F(QuadroDeEntregas, CardArrastadoMudaDeEtapaNoBancoEOQuadroSeRecompoe)
{
    EXPECT_EQ(lista[0]->Quantidade(), 20);
    EXPECT_EQ(col[0]->TextoDoTitulo(), QStringLiteral("Novos (20)"));
    EXPECT_EQ(col[1]->TextoDoTitulo(), QStringLiteral("Em preparo (2)"));
    lista[0]->RolarPara(400);
    lista[2]->RolarPara(0);
    // Read back instead of assuming 400, since the list may limit the offset to its range.
    const int rolagem = lista[0]->TopoRolagem();
    ASSERT_GT(rolagem, 0);

    const QString chave = lista[0]->ChaveDe(5);
    Arrastar(0, 5, 1);
    ASSERT_EQ(movidas, QStringList{chave});
    EXPECT_EQ(conn().executar(QStringLiteral("SELECT etapa FROM entrega WHERE codentrega = :c::integer"),
                              {{QStringLiteral("c"), chave}})
                  .valor(0, 0)
                  .toString(),
              QStringLiteral("EM_PREPARO"));
    EXPECT_FALSE(Chaves(0).contains(chave));
    EXPECT_TRUE(Chaves(1).contains(chave));
    // The lift had selected "Novos"; its card left: selection cleared, with the event.
    EXPECT_EQ(k->ColunaSelecionada(), nullptr);
    EXPECT_EQ(selecoes, 2);
    EXPECT_EQ(lista[0]->TopoRolagem(), rolagem);
    EXPECT_EQ(col[0]->TextoDoTitulo(), QStringLiteral("Novos (19)"));
    EXPECT_EQ(col[1]->TextoDoTitulo(), QStringLiteral("Em preparo (3)"));

    // Backwards is refused: nothing changes in the database.
    Arrastar(1, 0, 0);
    // The lift succeeds and the move is what fails: the target's place in the flow is 0 against 1
    // for the source.
    EXPECT_EQ(movidas.size(), 1);
    EXPECT_EQ(conn().executar(QStringLiteral("SELECT count(*) FROM entrega WHERE etapa = 'NOVO'")).valor(0, 0).toInt(), 19);
}

TEST_F(QuadroDeEntregas, SelecaoQueFicaNaColunaSobreviveAoRecarregar)
{
    // The click selects the column and the next line makes record 3 current; both must hold for
    // the selection to survive the reload.
    k->CardClicado(lista[0], 3);
    ASSERT_TRUE(lista[0]->FocarPorIndice(3));
    const QString chave = lista[0]->ChaveDe(3);
    const int antes = selecoes;
    // Another terminal moves a different order; the board reloads.
    conn().executar(QStringLiteral("UPDATE entrega SET etapa = 'PRONTO' WHERE codentrega = (SELECT min(codentrega) FROM entrega)"));
    EXPECT_TRUE(k->Recarregar([this] { Carregar(); }));
    EXPECT_EQ(k->ColunaSelecionada(), col[0]);
    EXPECT_EQ(selecoes, antes);
    // Compared by key, because the first order left the column and this card slid from index 3 to
    // index 2.
    EXPECT_EQ(lista[0]->ChaveDe(lista[0]->IndiceCorrente()), chave);
    EXPECT_TRUE(lista[0]->RealcarCorrente());
    EXPECT_EQ(col[2]->TextoDoTitulo(), QStringLiteral("Prontos (2)"));

    // "Em rota" hidden: "Prontos" also shows the dispatched orders.
    conn().executar(QStringLiteral("UPDATE entrega SET etapa = 'DESPACHADO' WHERE codentrega = (SELECT max(codentrega) FROM entrega)"));
    col[3]->hide();
    k->Recarregar([this] { Carregar(); });
    // The order moved to PRONTO above has the lowest codentrega and comes first; the last one
    // inserted, until now the original PRONTO row, follows as DESPACHADO. The total therefore
    // stays 2.
    EXPECT_EQ(lista[2]->Quantidade(), 2);
    EXPECT_EQ(lista[2]->DadosDe(1).Detalhe, QStringLiteral("DESPACHADO"));
    Retratar(&janela, QStringLiteral("kanban_entregas"));
}
