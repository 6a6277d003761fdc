// Elapsed-time elements on the template of a card list bound to a real query:
// one tick whose minute changed repaints the list once, not once per card.
#include "controles/cards/lista_cards.h"
#include "controles/cards/tempo_decorrido.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/relogio.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
struct ListaContada : TListaCardsC {
    int pinturas = 0;
    using TListaCardsC::TListaCardsC;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++pinturas;
        return TListaCardsC::event(e);
    }
};
} // namespace

class TempoNaLista : public TesteComBanco {};

TEST_F(TempoNaLista, UmTiqueRepintaAListaUmaVez)
{
    QDateTime agora(QDate(2026, 3, 6), QTime(21, 0, 10));
    Relogio::usar([&] { return agora; });
    for (int i = 1; i <= 8; ++i)
        conn().executar(QStringLiteral("INSERT INTO mesa (nome, status, dataultimoitem) VALUES (:n, 'OCUPADA', :d)"),
                        {{QStringLiteral("n"), QStringLiteral("Mesa %1").arg(i)},
                         {QStringLiteral("d"), i == 3 ? QVariant() : QVariant(agora.addSecs(-i * 7 * 60))}});
    dados::Consulta consulta(conn());
    consulta.SetSQL(QStringLiteral("SELECT codmesa, nome, dataultimoitem FROM mesa ORDER BY codmesa"));
    QWidget janela;
    janela.resize(360, 420);
    auto* lista = new ListaContada(&janela);
    lista->setGeometry(0, 0, 360, 420);
    lista->setLayout(lcLista);
    lista->CampoTexto = QStringLiteral("nome");
    lista->setDataSource(&consulta);
    // Two elements on the template (waiting and open times): still one repaint.
    auto* aberta = new TTempoDecorridoC(lista->Modelo());
    aberta->setGeometry(200, 34, 110, 18);
    aberta->setDesde(agora.addSecs(-3600));
    auto* tempo = new TTempoDecorridoC(lista->Modelo());
    tempo->setGeometry(200, 8, 110, 22);
    tempo->setDataSource(&consulta);
    tempo->setCampoDataHora(QStringLiteral("dataultimoitem"));
    tempo->setEstilo(etPilula);
    tempo->setLimiteAlerta(15);
    tempo->setLimiteErro(30);
    tempo->setTextoVazio(QStringLiteral("sem pedido"));
    consulta.Open();

    // Values of each record: a null moment shows the empty text.
    consulta.First();
    EXPECT_EQ(tempo->TextoEfetivo(), QStringLiteral("7 min"));
    consulta.SetRecNo(3);
    EXPECT_EQ(tempo->TextoEfetivo(), QStringLiteral("sem pedido"));
    consulta.SetRecNo(5);
    EXPECT_EQ(tempo->TextoEfetivo(), QStringLiteral("35 min"));
    EXPECT_EQ(tempo->Faixa(), fxErro);
    consulta.First();

    janela.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(tempo->Registrado());
    ASSERT_TRUE(aberta->Registrado());
    Retratar(&janela, QStringLiteral("tempo_decorrido_lista"));
    TRelogioC* relogio = TRelogioC::Existente();
    EXPECT_EQ(relogio->Tique(), 1); // first stamp
    agora = agora.addSecs(30);      // same minute: nothing
    EXPECT_EQ(relogio->Tique(), 0);
    agora = agora.addSecs(30);      // the minute turned: the list, once
    EXPECT_EQ(relogio->Tique(), 1);
    QCoreApplication::processEvents();
    EXPECT_GE(lista->pinturas, 1);
    delete lista;
    Relogio::fixar(QDateTime());
}
