// The badge: effective values from fields, the pill and its touch margin,
// content edges of a hidden badge, auto width and the read-only click.
#include "controles/cards/badge.h"
#include "controles/cards/pintor_celula.h"
#include "controles/foundation/desenho.h"
#include "plataforma/dados/conjunto.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

TEST(Badge, ValoresEfetivosDosCamposComRecuo)
{
    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("status"), TipoCampo::Texto, 20);
    ds.AdicionarCampo(QStringLiteral("cor"), TipoCampo::Texto, 20);
    ds.AdicionarCampo(QStringLiteral("ver"), TipoCampo::Texto, 1);
    ds.Open();
    ds.AppendRecord({QStringLiteral("ABERTA"), QStringLiteral("clRed"), QStringLiteral("S")});
    ds.AppendRecord({QVariant(), QStringLiteral("nada de cor"), QStringLiteral("N")});
    ds.First();
    QWidget forma;
    TBadgeC b(&forma);
    b.setTexto(QStringLiteral("LIVRE"));
    b.setCor(clBlue);
    b.setCampoTexto(QStringLiteral("status"));
    b.setCampoCor(QStringLiteral("cor"));
    b.setCampoVisivel(QStringLiteral("ver"));
    b.setDataSource(&ds);
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("ABERTA"));
    EXPECT_EQ(b.CorBase(), clRed);
    const int antes = b.Mudancas();
    ds.Next();
    EXPECT_EQ(b.TextoEfetivo(), QStringLiteral("LIVRE"));  // empty field: the literal
    EXPECT_EQ(b.CorBase(), clBlue);                       // unknown colour: the literal
    EXPECT_GT(b.Mudancas(), antes);
    // a hidden badge gives its neighbours its whole width
    b.setGeometry(10, 0, 90, 22);
    EXPECT_EQ(b.InicioDoConteudo(), 10 + 90);
    EXPECT_EQ(b.FimDoConteudo(), 10);
    // a field-bound text never resizes the badge
    b.setAjustarLargura(true);
    EXPECT_EQ(b.width(), 90);
    // without a source: an invisible-field condition still hides
    TBadgeC solto;
    solto.setCampoVisivel(QStringLiteral("ver"));
    EXPECT_FALSE(solto.Aparece());
    // out-of-range properties are ignored
    solto.setRaioCanto(41);
    solto.setMargemToque(-1);
    solto.setRecuoLateral(-2);
    EXPECT_EQ(solto.RaioCanto(), -1);
    EXPECT_EQ(solto.MargemToque(), 0);
    EXPECT_EQ(solto.RecuoLateral(), -1);
}

TEST(Badge, MargemDeToqueLarguraAutomaticaEClique)
{
    QWidget forma;
    forma.resize(300, 60);
    auto* b = new TBadgeC(&forma);
    b->setGeometry(10, 10, 200, 34);
    b->setTexto(QStringLiteral("iFood"));
    b->setMargemToque(6);
    int cliques = 0;
    b->OnClick = [&](TControleDeCardC*) { ++cliques; };
    forma.show();
    Retratar(b, QStringLiteral("badge_toque"));
    const QRect pill = b->RetanguloPintado();
    const int w = LarguraDaPilula(QStringLiteral("iFood"), &b->Fonte(), ebSolido, icNenhum);
    EXPECT_EQ(pill, QRect(6, 6, w, 34 - 12));
    EXPECT_EQ(b->AreaDeToque(), pill.adjusted(-6, -6, 6, 6));
    // the mouse reacts 6 px around the pill
    const QPoint fora(pill.right() + 4, pill.center().y());
    EXPECT_TRUE(b->ConsomeClique(fora));
    Mover(b, fora);
    EXPECT_TRUE(b->Hovered());
    EXPECT_EQ(b->CorEfetiva(false), MisturarCores(Paleta.Acento, clBlack, 0.15));
    EXPECT_EQ(b->CorEfetiva(true), Paleta.Acento);  // replicas never darken
    Clicar(b, fora);
    EXPECT_EQ(cliques, 1);
    Clicar(b, QPoint(pill.right() + 20, pill.center().y()));
    EXPECT_EQ(cliques, 1);
    // read-only: no hover, no click
    b->setSomenteLeitura(true);
    Mover(b, QPoint(0, 0));
    Mover(b, pill.center());
    EXPECT_FALSE(b->Hovered());
    EXPECT_FALSE(b->ConsomeClique(pill.center()));
    EXPECT_EQ(b->CorEfetiva(false), Paleta.TextoDesabilitado);
    Clicar(b, pill.center());
    EXPECT_EQ(cliques, 1);
    // auto width follows the literal text
    b->setAjustarLargura(true);
    EXPECT_EQ(b->width(), w + 12);
    b->setTexto(QStringLiteral("iFood Entregas"));
    EXPECT_EQ(b->width(), b->LarguraIdeal());
    EXPECT_GT(b->width(), w + 12);

    // the indicator: dot and label over the whole area
    auto* ind = new TBadgeC(&forma);
    ind->setGeometry(220, 10, 70, 22);
    ind->setEstilo(beIndicador);
    ind->setTexto(QStringLiteral("Online"));
    ind->setCor(RGBCor(0, 150, 60));
    ind->show();
    Retratar(ind, QStringLiteral("badge_indicador"));
    EXPECT_EQ(ind->RetanguloPintado(), ind->rect());
    // blank text, no icon: nothing painted
    ind->setTexto(QStringLiteral("  "));
    ind->grab();
    EXPECT_EQ(ind->InicioDoConteudo(), ind->x() + ind->width());
}
