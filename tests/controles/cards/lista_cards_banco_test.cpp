// The card list bound to a query over real PostgreSQL "mesa" rows.
#include "controles/cards/lista_cards.h"
#include "plataforma/dados/consulta.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/cards/modelo_teste.h"
#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// A board that counts the reloads of its lists.
struct Painel : QWidget, IQuadroDeListasC {
    int mudancas = 0;
    void CardClicado(TListaCardsC*, int) override {}
    void CardDuploClique(TListaCardsC*, int) override {}
    void QuantidadeMudou(TListaCardsC*) override { ++mudancas; }
    bool RolarQuadro(int) override { return false; }
};

class ListaSobreMesas : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        for (int i = 1; i <= 12; ++i)
            conn().executar(QStringLiteral("INSERT INTO mesa (nome, status, nomecliente) VALUES (:n, :s, :c)"),
                            {{QStringLiteral("n"), QStringLiteral("Mesa %1").arg(i)},
                             {QStringLiteral("s"), i % 4 == 0 ? QStringLiteral("OCUPADA") : QStringLiteral("LIVRE")},
                             {QStringLiteral("c"), i % 4 == 0 ? QVariant(QStringLiteral("Cliente %1").arg(i)) : QVariant()}});
        consulta = std::make_unique<dados::Consulta>(conn());
        consulta->SetSQL(QStringLiteral("SELECT codmesa, nome, status, nomecliente FROM mesa ORDER BY codmesa"));
        painel.resize(420, 400);
        lista = new TListaCardsC(&painel);
        lista->setGeometry(0, 0, 420, 400);
        lista->setLayout(lcLista);
        lista->CampoTexto = QStringLiteral("nome");
        lista->CampoSubtexto = QStringLiteral("nomecliente");
        lista->CampoDetalhe = QStringLiteral("status");
        lista->setDataSource(consulta.get());
        consulta->Open();
    }
    void TearDown() override
    {
        delete lista;
        consulta.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<dados::Consulta> consulta;
    Painel painel;
    TListaCardsC* lista = nullptr;
};

} // namespace

TEST_F(ListaSobreMesas, EdicaoNoLugarNaoRecarregaMovimentoEContagemSim)
{
    EXPECT_EQ(lista->Quantidade(), 12);
    EXPECT_EQ(lista->DadosDe(3).Texto, QStringLiteral("Mesa 4"));
    EXPECT_EQ(lista->DadosDe(3).Subtexto, QStringLiteral("Cliente 4"));
    EXPECT_TRUE(lista->DadosDe(0).Subtexto.isEmpty()); // NULL gives an empty text
    EXPECT_EQ(consulta->RecNo(), 1);                   // reading a card does not move the cursor

    int antes = painel.mudancas;
    consulta->Edit();
    consulta->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Varanda"));
    consulta->Post();
    EXPECT_EQ(painel.mudancas, antes);
    lista->Recarregar();
    EXPECT_EQ(lista->DadosDe(0).Texto, QStringLiteral("Varanda"));

    antes = painel.mudancas;
    consulta->Next();
    EXPECT_GT(painel.mudancas, antes);
    EXPECT_EQ(lista->IndiceFoco(), 1);

    antes = painel.mudancas;
    conn().executar(QStringLiteral("INSERT INTO mesa (nome) VALUES ('Mesa 13')"));
    consulta->Refresh();
    EXPECT_GT(painel.mudancas, antes);
    EXPECT_EQ(lista->Quantidade(), 13);

    // a missing field name and an empty or closed query give neutral values and the empty state
    lista->CampoTexto = QStringLiteral("naoexiste");
    EXPECT_TRUE(lista->DadosDe(2).Texto.isEmpty());
    consulta->Close();
    EXPECT_EQ(lista->Quantidade(), 0);
    EXPECT_EQ(lista->IndiceCorrente(), -1);
}

TEST_F(ListaSobreMesas, MarcasPorChaveSobrevivemPorPosicaoSomem)
{
    lista->setSelecao(msMultipla);
    lista->Marcar(2, true);
    lista->Marcar(5, true);
    EXPECT_EQ(lista->MarcasEmMemoria().Chaves().size(), 2);
    EXPECT_TRUE(lista->MarcasEmMemoria().Tem(QStringLiteral("i:2")));
    // without a key, marks are positions and vanish when the count changes
    conn().executar(QStringLiteral("DELETE FROM mesa WHERE nome = 'Mesa 1'"));
    consulta->Refresh();
    EXPECT_EQ(lista->QuantidadeMarcada(), 0);

    lista->CampoChave = QStringLiteral("codmesa");
    const QString chave = lista->ChaveDe(4);
    lista->Marcar(4, true);
    EXPECT_TRUE(lista->MarcasEmMemoria().Tem(QStringLiteral("k:") + chave));
    // a new row before it: the mark follows its key to the new position
    conn().executar(QStringLiteral("UPDATE mesa SET codmesa = 0 WHERE nome = 'Mesa 12'"));
    consulta->Refresh();
    EXPECT_EQ(lista->Marcados(), QList<int>{lista->IndiceDeChave(chave)});
    EXPECT_EQ(lista->IndiceDeChave(chave), 5);
    EXPECT_EQ(lista->ChavesMarcadas(), QStringList{chave});
    EXPECT_EQ(lista->IndiceDeChave(QStringLiteral("999")), -1);
    EXPECT_THROW(lista->IndiceDeObjeto(this), std::logic_error);
}

TEST_F(ListaSobreMesas, CorrenteMudouUmaVezPorRajada)
{
    lista->CampoChave = QStringLiteral("codmesa");
    QList<int> avisos;
    lista->OnCorrenteMudou = [&](TListaCardsC*, int i) { avisos << i; };
    consulta->Next();
    consulta->Next();
    consulta->Next();
    EXPECT_TRUE(avisos.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(avisos, QList<int>{3});
    // back and forth to the same record: nothing new to report
    consulta->Next();
    consulta->Prior();
    QCoreApplication::processEvents();
    EXPECT_EQ(avisos, QList<int>{3});
    // a notice on its way, delivered when the host asks, and once
    consulta->Next();
    lista->EntregarAvisoCorrente();
    EXPECT_EQ(avisos, (QList<int>{3, 4}));
    QCoreApplication::processEvents();
    lista->EntregarAvisoCorrente();
    EXPECT_EQ(avisos, (QList<int>{3, 4}));
    consulta->Prior();
    // a key not found leaves the focus where it was
    EXPECT_FALSE(lista->FocarPorChave(QStringLiteral("nenhuma")));
    EXPECT_EQ(lista->IndiceFoco(), 3);
    EXPECT_TRUE(lista->FocarPorChave(lista->ChaveDe(7)));
    EXPECT_EQ(consulta->RecNo(), 8);
}

TEST_F(ListaSobreMesas, ModeloComRegistroCorrenteNaTela)
{
    lista->setRealcarCorrente(true);
    lista->setHaloNoCorrente(true);
    lista->setAlturaCard(64);
    lista->CampoChave = QStringLiteral("codmesa");
    ModeloTeste m(*lista);
    painel.show();
    QCoreApplication::processEvents();
    consulta->MoveBy(2);
    QCoreApplication::processEvents(); // the deferred show of the live panel
    const QImage img = Retratar(lista, QStringLiteral("lista_mesas_modelo"));
    EXPECT_EQ(lista->IndicePainel(), 2);
    EXPECT_TRUE(lista->Modelo()->isVisible());
    EXPECT_EQ(m.obs->text(), QStringLiteral("Obs Mesa 3"));
    // replicas read their own records: every key of the visible cards was painted
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(m.titulo->pintados.contains(lista->ChaveDe(i))) << i;
    EXPECT_EQ(consulta->RecNo(), 3); // the walk went back to the current record
    // scrolling the current record away moves it onto a visible card at the next paint
    lista->RolarPara(lista->AlcanceRolagem());
    Retratar(lista, QStringLiteral("lista_mesas_rolada"));
    EXPECT_GE(consulta->RecNo() - 1, lista->IndiceEmPonto(20, lista->TopoRolagem() + 20));
    EXPECT_TRUE(img.width() > 0);
}

// A row being typed is the user's until posted: painting the list neither
// posts it (nothing reaches the table) nor raises its errors, and the other
// cards are read again once it is posted.
TEST_F(ListaSobreMesas, PinturaNaoGravaNemAndaComORegistroEmEdicao)
{
    painel.show();
    QCoreApplication::processEvents();
    consulta->SetRecNo(3);
    consulta->Edit();
    consulta->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Varanda"));
    consulta->FieldByName(QStringLiteral("status")).SetRequired(true);
    consulta->FieldByName(QStringLiteral("status")).Clear(); // an invalid row: its post would fail
    EXPECT_NO_THROW(lista->grab());
    EXPECT_NO_THROW(lista->repaint());
    EXPECT_NO_THROW((void)lista->DadosDe(5, false));
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Edicao);
    EXPECT_EQ(consulta->RecNo(), 3);
    EXPECT_EQ(lista->DadosDe(2, false).Texto, QStringLiteral("Varanda")); // its own card shows what is typed
    EXPECT_EQ(conn().executar(QStringLiteral("SELECT count(*) FROM mesa WHERE nome = 'Varanda'")).unicoValor().toInt(), 0);

    consulta->FieldByName(QStringLiteral("status")).SetAsString(QStringLiteral("LIVRE"));
    consulta->Post();
    lista->grab();
    EXPECT_EQ(lista->DadosDe(4, false).Texto, QStringLiteral("Mesa 5"));
    EXPECT_EQ(conn().executar(QStringLiteral("SELECT count(*) FROM mesa WHERE nome = 'Varanda'")).unicoValor().toInt(), 1);
}

// Marks kept in memory by key: reading and setting other cards' marks while a
// new row is typed neither posts that row nor moves off it (the key cache is
// rebuilt off the rows), and each mark stays its card's own once it is
// cancelled.
TEST_F(ListaSobreMesas, MarcaEmMemoriaDeOutroCardNaoGravaALinhaNova)
{
    lista->CampoChave = QStringLiteral("codmesa");
    lista->setSelecao(msMultipla);
    auto varandas = [&] {
        return conn().executar(QStringLiteral("SELECT count(*) FROM mesa WHERE nome = 'Varanda'")).unicoValor().toInt();
    };
    lista->Marcar(1, true);
    // a reopen leaves the key cache stale; marks by key survive it
    consulta->Close();
    consulta->Open();
    ASSERT_FALSE(lista->ChavesValidas());
    consulta->Append();
    consulta->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Varanda"));
    const int nova = lista->IndiceCorrente();
    EXPECT_TRUE(lista->EstaMarcado(1));
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Insercao);
    lista->Marcar(4, true);
    EXPECT_EQ(lista->Marcados(), (QList<int>{1, 4}));
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Insercao);
    EXPECT_EQ(lista->IndiceCorrente(), nova);
    EXPECT_EQ(varandas(), 0);

    consulta->Cancel();
    EXPECT_EQ(varandas(), 0);
    EXPECT_EQ(lista->ChavesMarcadas(), (QStringList{lista->ChaveDe(1), lista->ChaveDe(4)}));
    EXPECT_TRUE(lista->MarcasEmMemoria().Ler(QStringLiteral("k:") + lista->ChaveDe(4), false));
}

// Marks kept in a field: marking another card while a new row is typed
// neither posts that row nor moves off it.
TEST_F(ListaSobreMesas, MarcarOutroCardNaoGravaALinhaNova)
{
    consulta->Close();
    consulta->SetSQL(QStringLiteral("SELECT codmesa, nome, status, nomecliente, fecharmesa FROM mesa ORDER BY codmesa"));
    consulta->Open();
    lista->CampoChave = QStringLiteral("codmesa");
    lista->CampoMarcado = QStringLiteral("fecharmesa");
    lista->setSelecao(msMultipla);
    auto gravadas = [&] {
        return conn().executar(QStringLiteral("SELECT count(*) FROM mesa WHERE fecharmesa")).unicoValor().toInt();
    };
    auto varandas = [&] {
        return conn().executar(QStringLiteral("SELECT count(*) FROM mesa WHERE nome = 'Varanda'")).unicoValor().toInt();
    };
    consulta->Append();
    consulta->FieldByName(QStringLiteral("nome")).SetAsString(QStringLiteral("Varanda"));
    const int nova = lista->IndiceCorrente();
    for (const int i : {2, 4}) {
        lista->Marcar(i, true);
        EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Insercao) << i;
        EXPECT_EQ(lista->IndiceCorrente(), nova) << i;
    }
    EXPECT_EQ(varandas(), 0);
    EXPECT_EQ(gravadas(), 0);
    // the row being typed takes its own mark, still unposted
    lista->Marcar(nova, true);
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Insercao);
    EXPECT_TRUE(consulta->FieldByName(QStringLiteral("fecharmesa")).AsBoolean());
    EXPECT_EQ(varandas(), 0);

    consulta->Cancel();
    EXPECT_EQ(varandas(), 0);
    EXPECT_EQ(gravadas(), 0);
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Navegacao);
}
