// The combo: codes and colour tags, choosing through the shared drop-down,
// stepping, type-ahead with cycling, and OnMudou only for the user's choices.
#include "controles/cards/combo.h"
#include "controles/cards/lista_suspensa.h"

#include "controles/retrato_teste.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
struct Tela {
    QWidget janela;
    TComboC* combo;
    quint64 agora = 10000;
    int mudancas = 0;
    QVector<bool> daLista;
    Tela()
    {
        janela.resize(300, 120);
        combo = new TComboC(&janela);
        combo->move(20, 20);
        combo->setRelogio([this] { return agora; });
        combo->OnMudou = [this](TComboC* c) {
            ++mudancas;
            daLista.append(c->EscolhaVeioDaLista());
        };
        janela.show();
        combo->setFocus();
    }
    ~Tela() { FecharListaSuspensa(); }
    void Tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(combo, Qt::Key(k), m); }
};
} // namespace

TEST(Combo, SemItensNadaAbreEmCliqueNemTeclas)
{
    Tela t;
    for (int k : {int(Qt::Key_Space), int(Qt::Key_F4)}) {
        t.Tecla(k);
        EXPECT_FALSE(ListaSuspensaAberta());
    }
    t.Tecla(Qt::Key_Down, Qt::AltModifier);
    QTest::mouseClick(t.combo, Qt::LeftButton, {}, QPoint(40, 14));
    EXPECT_FALSE(ListaSuspensaAberta());
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.combo->Indice(), -1);
    EXPECT_EQ(t.mudancas, 0);
}

TEST(Combo, EscolhaNaListaDisparaUmaVezELimpaErro)
{
    Tela t;
    t.combo->setItens({"Mesa", "Balcão", "Entrega"});
    t.combo->setIndice(0);
    t.combo->setErro(true);
    EXPECT_EQ(t.combo->CorDaBorda(), Paleta.Erro);
    EXPECT_EQ(t.combo->LarguraDaBorda(), 2);
    // the current item chosen again fires nothing
    t.Tecla(Qt::Key_Space);
    ASSERT_TRUE(ListaSuspensaAberta());
    EXPECT_TRUE(ListaSuspensa()->EntregarTecla(Qt::Key_Return));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.mudancas, 0);
    EXPECT_TRUE(t.combo->Erro());
    // another item
    t.Tecla(Qt::Key_F4);
    ASSERT_TRUE(ListaSuspensaAberta());
    ListaSuspensa()->EntregarTecla(Qt::Key_Down);
    ListaSuspensa()->EntregarTecla(Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.mudancas, 1);
    EXPECT_EQ(t.daLista, QVector<bool>{true});
    EXPECT_FALSE(t.combo->EscolhaVeioDaLista());
    EXPECT_EQ(t.combo->Valor(), QStringLiteral("Balcão"));
    EXPECT_FALSE(t.combo->Erro());
    // a cancel changes nothing
    t.Tecla(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(ListaSuspensaAberta());
    ListaSuspensa()->EntregarTecla(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(t.mudancas, 1);
}

TEST(Combo, SetasPassoAPassoSemPassarDasPontas)
{
    Tela t;
    t.combo->setItens({"P", "M", "G"});
    t.Tecla(Qt::Key_Up);  // from −1 Up does nothing
    EXPECT_EQ(t.combo->Indice(), -1);
    t.Tecla(Qt::Key_Down);  // from −1 Down takes the first
    EXPECT_EQ(t.combo->Indice(), 0);
    EXPECT_EQ(t.daLista, QVector<bool>{false});
    t.Tecla(Qt::Key_Up);
    EXPECT_EQ(t.combo->Indice(), 0);
    t.Tecla(Qt::Key_Down);
    t.Tecla(Qt::Key_Down);
    t.Tecla(Qt::Key_Down);
    EXPECT_EQ(t.combo->Indice(), 2);
    EXPECT_EQ(t.mudancas, 3);
}

TEST(Combo, BuscaPorDigitacaoCiclaEEstreitaComORelogio)
{
    Tela t;
    t.combo->BuscaPorDigitacao = true;
    t.combo->setItens({"Água", "Bolo", "Café", "Bálsamo", "Batata", "Suco"});
    t.Tecla(Qt::Key_B);
    EXPECT_EQ(t.combo->Indice(), 1);
    t.agora += 300;
    t.Tecla(Qt::Key_B);
    EXPECT_EQ(t.combo->Indice(), 3);
    t.agora += 300;
    t.Tecla(Qt::Key_B);
    EXPECT_EQ(t.combo->Indice(), 4);
    t.agora += 300;
    t.Tecla(Qt::Key_B);
    EXPECT_EQ(t.combo->Indice(), 1);
    // "BA" quickly narrows from the current one on
    t.agora += 1500;
    t.Tecla(Qt::Key_B);
    EXPECT_EQ(t.combo->Indice(), 1);
    t.agora += 200;
    t.Tecla(Qt::Key_A);
    EXPECT_EQ(t.combo->Indice(), 3);
    // a prefix nothing starts with chooses nothing
    t.agora += 1500;
    t.Tecla(Qt::Key_Z);
    EXPECT_EQ(t.combo->Indice(), 3);
    EXPECT_EQ(t.mudancas, 5);
    EXPECT_EQ(t.daLista, QVector<bool>(5, false));
}

TEST(Combo, CodigosCoresEPropriedadesSemEvento)
{
    TComboC c;
    int mudancas = 0;
    c.OnMudou = [&](TComboC*) { ++mudancas; };
    c.AcrescentarComCodigo(QStringLiteral("Salão"), 10);
    c.AcrescentarComCodigo(QStringLiteral("Varanda"), 20, clRed);
    c.AcrescentarComCodigo(QStringLiteral("Terraço"), 30);
    EXPECT_EQ(c.CorDoItem(0), clDefault);
    EXPECT_EQ(c.CorDoItem(1), clRed);
    EXPECT_EQ(c.CorDoItem(2), clDefault);
    EXPECT_EQ(c.CorDoItem(7), clDefault);
    EXPECT_EQ(c.CodigoDe(2), 30);
    EXPECT_EQ(c.CodigoDe(-1), 0);
    EXPECT_EQ(c.CodigoDe(3), 0);
    EXPECT_EQ(c.CodigoSelecionado(-1), -1);
    EXPECT_TRUE(c.SelecionarPorCodigo(20));
    EXPECT_EQ(c.Indice(), 1);
    EXPECT_FALSE(c.SelecionarPorCodigo(99));
    EXPECT_EQ(c.Indice(), 1);
    EXPECT_EQ(c.CodigoSelecionado(-1), 20);
    c.setValor(QStringLiteral("TERRAÇO"));
    EXPECT_EQ(c.Indice(), 2);
    c.setValor(QStringLiteral("Cozinha"));
    EXPECT_EQ(c.Indice(), -1);
    c.setIndice(5);
    c.setIndice(-2);
    EXPECT_EQ(c.Indice(), -1);
    c.setIndice(1);
    EXPECT_EQ(mudancas, 0);
    // clearing the items drops the choice, the colour list keeps its length
    c.setItens({});
    EXPECT_EQ(c.Indice(), -1);
    EXPECT_EQ(c.CorDoTexto(), Paleta.TextoMuted);
    c.AcrescentarComCodigo(QStringLiteral("Nova"), 1);
    EXPECT_EQ(c.CorDoItem(1), clRed);
    // out-of-range properties are ignored
    c.setRaioCanto(-5);
    c.setLadoSeta(-1);
    c.setAlturaRotulo(-3);
    EXPECT_EQ(c.RaioCanto(), -1);
    EXPECT_EQ(c.LadoSeta(), 0);
    EXPECT_EQ(c.AlturaRotulo(), 16);
}

TEST(Combo, SomenteLeituraNaoAbreNemDispara)
{
    Tela t;
    t.combo->setItens({"A", "B"});
    t.combo->setSomenteLeitura(true);
    QTest::mouseMove(t.combo, QPoint(30, 14));
    QEnterEvent entra(QPointF(30, 14), QPointF(30, 14), QPointF(50, 34));
    QCoreApplication::sendEvent(t.combo, &entra);
    EXPECT_EQ(t.combo->CorDaBorda(), Paleta.BordaForte);
    t.Tecla(Qt::Key_Down);
    t.Tecla(Qt::Key_Space);
    QTest::mouseClick(t.combo, Qt::LeftButton, {}, QPoint(40, 14));
    EXPECT_FALSE(ListaSuspensaAberta());
    EXPECT_EQ(t.mudancas, 0);
    t.combo->setSomenteLeitura(false);
    EXPECT_EQ(t.combo->CorDaBorda(), Paleta.Acento);
}

TEST(Combo, RotuloAreaDoCampoERetrato)
{
    Tela t;
    t.combo->resize(220, 48);
    t.combo->setRotulo(QStringLiteral("Garçom"));
    t.combo->setObrigatorio(true);
    EXPECT_EQ(t.combo->AreaCampo(), QRect(0, 16, 220, 32));
    t.combo->AcrescentarComCodigo(QStringLiteral("Joana Prado"), 7, RGBCor(0, 160, 80));
    t.combo->setMostrarAvatar(true);
    t.combo->setIcone(icNenhum);
    EXPECT_EQ(t.combo->RecuoDoTexto(), Escalar(10));  // no choice: no avatar room
    t.combo->setIndice(0);
    EXPECT_EQ(t.combo->RecuoDoTexto(), Escalar(10) + DiametroDoAvatar(32) + Escalar(6));
    // a release on the caption band opens nothing
    QTest::mouseClick(t.combo, Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_FALSE(ListaSuspensaAberta());
    const QImage img = Retratar(t.combo, QStringLiteral("combo_rotulo_avatar"));
    EXPECT_EQ(img.size(), QSize(220, 48));
    // the colour tag sits after the avatar
    const int x = Escalar(10) + DiametroDoAvatar(32) + Escalar(6) + Escalar(7);
    EXPECT_EQ(img.pixelColor(x, 16 + 16), ParaQColor(RGBCor(0, 160, 80)));
    auto* vazio = new TComboC(&t.janela);
    vazio->move(20, 80);
    vazio->setEstilo(ecPill);
    vazio->setEnabled(false);
    vazio->show();
    EXPECT_EQ(vazio->CorDoTexto(), Paleta.TextoDesabilitado);
    Retratar(vazio, QStringLiteral("combo_pill_desabilitado"));
    QTest::mouseClick(t.combo, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_TRUE(ListaSuspensaAberta());
}

TEST(Combo, ReescalaDaJanelaLevaRaioRotuloEFontes)
{
    QWidget forma;
    auto* c = new TComboC(&forma);
    c->setRaioCanto(8);
    c->setRotulo(QStringLiteral("Forma de pagamento"));
    const int pixels = c->FonteRotulo().fonte().pixelSize();
    ASSERT_GT(pixels, 0);
    // The form scaler reaches windowed library controls only.
    ASSERT_NE(qobject_cast<TControleJanelaC*>(c), nullptr);
    c->ChangeScale(3, 2, false);
    EXPECT_EQ(c->RaioCanto(), 12);
    EXPECT_EQ(c->AlturaRotulo(), 24);
    EXPECT_EQ(c->FonteRotulo().fonte().pixelSize(), MulDiv(pixels, 3, 2));
    c->setRaioCanto(-1);  // the palette's radius is not a measure to scale
    c->ChangeScale(2, 3, false);
    EXPECT_EQ(c->RaioCanto(), -1);
    EXPECT_EQ(c->AlturaRotulo(), 16);
    EXPECT_EQ(c->FonteRotulo().fonte().pixelSize(), pixels);
}
