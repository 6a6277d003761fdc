// Chips card: the text split, formats, the event cache and offsets bounds,
// the layout (summary reserve, wrapped rows), and on the widget the click
// targets, removal in each mode, the overflow list, the wheel's 600 ms
// swallow and per-record offsets through the replica wheel.
#include "controles/cards/chips_card.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/foundation/texto.h"

#include "controles/cards/ajuda_cards.h"
#include "controles/retrato_teste.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;

TEST(ChipsRegras, TextoDivididoNoSeparador)
{
    struct Caso {
        QString textos, cores, chaves;
        QStringList esperadosTexto, esperadasChave;
    };
    const Caso casos[] = {
        {"a|b|", "", "", {"a", "b", ""}, {"a", "b", ""}},  // trailing separator: a third, empty chip
        {"   ", "", "", {}, {}},
        {"", "", "", {}, {}},
        {" Bacon | Queijo ", "", "k1", {"Bacon", "Queijo"}, {"k1", "Queijo"}},  // one key: the text stands in
    };
    for (const Caso& c : casos) {
        const TChipsDadosC r = ChipsDoTexto(c.textos, c.cores, c.chaves, QStringLiteral("|"));
        QStringList textos, chaves;
        for (const TChipDadoC& d : r) {
            textos << d.Texto;
            chaves << d.Chave;
            EXPECT_TRUE(d.Habilitado);
        }
        EXPECT_EQ(textos, c.esperadosTexto) << c.textos.toStdString();
        EXPECT_EQ(chaves, c.esperadasChave) << c.textos.toStdString();
    }
    const TChipsDadosC cores = ChipsDoTexto("a;b;c", "Sucesso;corInventada", "", ";");
    EXPECT_EQ(cores[0].Cor, Paleta.Sucesso);
    EXPECT_EQ(cores[1].Cor, clDefault);  // unknown colour text
    EXPECT_EQ(cores[2].Cor, clDefault);  // no colour part
    struct Numero {
        const char* texto;
        double valor;
    };
    for (const Numero n : {Numero{"12.5", 12.5}, Numero{"12,5", 12.5}, Numero{"3", 3}, Numero{"abc", 0},
                           Numero{"1.234,5", 0}, Numero{"", 0}})
        EXPECT_DOUBLE_EQ(NumeroDoTextoDoChip(n.texto), n.valor) << n.texto;
}

TEST(ChipsRegras, FormatosPtBr)
{
    TChipDadoC d;
    d.Texto = QStringLiteral("Bacon");
    d.Valor = 1234.5;
    EXPECT_EQ(FormatarChip(d, fcTexto, 2, "+ ", ""), QStringLiteral("+ Bacon"));
    EXPECT_EQ(FormatarChip(d, fcInteiro, 2, "", " un"), QStringLiteral("1.235 un"));
    EXPECT_EQ(FormatarChip(d, fcDecimal, 2, "", ""), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatarChip(d, fcDecimal, 0, "", ""), QStringLiteral("1.235"));
    EXPECT_EQ(FormatarChip(d, fcMoeda, 2, "", ""), QStringLiteral("R$ 1.234,50"));
}

TEST(ChipsRegras, CacheDespejaOMenosUsadoEOffsetsZeramNoLimite)
{
    TCacheChipsC cache;
    QStringList despejadas;
    cache.AoDespejar = [&](const QString& k) { despejadas << k; };
    for (int i = 0; i < 200; ++i) cache.Guardar(QStringLiteral("k%1").arg(i), {});
    ASSERT_NE(cache.Achar(QStringLiteral("k0")), nullptr);  // k0 becomes the most recent
    cache.Guardar(QStringLiteral("k200"), {});
    EXPECT_EQ(despejadas, QStringList{"k1"});
    EXPECT_TRUE(cache.Contem(QStringLiteral("k0")));
    EXPECT_EQ(cache.Quantidade(), 200);

    TOffsetsChipsC offsets;
    for (int i = 0; i < 200; ++i) offsets.Gravar(QStringLiteral("k%1").arg(i), i + 1);
    offsets.Gravar(QStringLiteral("k5"), 50);  // a known key: no reset
    EXPECT_EQ(offsets.Quantidade(), 200);
    offsets.Gravar(QStringLiteral("novo"), 7);  // the 201st: everything else goes
    EXPECT_EQ(offsets.Quantidade(), 1);
    EXPECT_EQ(offsets.Ler(QStringLiteral("k5")), 0);
    offsets.Escalar(3, 2);
    EXPECT_EQ(offsets.Ler(QStringLiteral("novo")), 11);  // 10.5 rounds away from zero
}

namespace {
TEntradaLayoutChipsC Entrada(int largura, int altura, int n, int w)
{
    TEntradaLayoutChipsC e;
    e.Faixa = QRect(0, 0, largura, altura);
    e.Altura = 20;
    e.Espacamento = 6;
    e.Larguras = QVector<int>(n, w);
    e.LarguraExcedente = [](int k) { return k >= 10 ? 40 : 34; };
    return e;
}
} // namespace

TEST(ChipsRegras, ResumirReservaOExcedentePeloTotal)
{
    // Ten chips of 50 in 300: the reserve is measured for "+10" (40) even
    // though fewer end up hidden.
    TEntradaLayoutChipsC e = Entrada(300, 20, 10, 50);
    e.Excedente = ecResumir;
    const TLayoutChipsC l = CalcularLayoutChips(e);
    // 300 − 40 − 6 = 254: four chips take 4 × 56 = 224, a fifth would end at 274.
    EXPECT_EQ(l.Visiveis, 4);
    EXPECT_EQ(l.Escondidos, 6);
    EXPECT_EQ(l.Excedente, QRect(224, 0, 34, 20));  // labelled with the true count
    EXPECT_TRUE(l.Chips[4].isEmpty());
    EXPECT_EQ(l.Alcance, 0);
    EXPECT_EQ(l.Remover[0], QRect(50 - 10 - 8, 6, 8, 8));

    e.Larguras = QVector<int>(3, 50);  // all fit: no overflow chip
    EXPECT_TRUE(CalcularLayoutChips(e).Excedente.isEmpty());
}

TEST(ChipsRegras, QuebraEmDuasLinhasEExcedenteNaUltima)
{
    TEntradaLayoutChipsC e = Entrada(200, 46, 8, 60);  // room for two rows of 20 + 6
    e.Quebrar = true;
    const TLayoutChipsC l = CalcularLayoutChips(e);
    EXPECT_EQ(l.Linhas, 2);
    EXPECT_EQ(l.Visiveis, 6);  // three per row
    EXPECT_EQ(l.Chips[3].topLeft(), QPoint(0, 26));
    EXPECT_EQ(l.Excedente.topLeft(), QPoint(198, 26));  // after the last visible chip, past the edge
    EXPECT_EQ(l.Escondidos, 2);

    // Scrolling: offsets clamp into the range; vertical columns stack.
    TEntradaLayoutChipsC r = Entrada(200, 20, 5, 60);
    r.OffsetGuardado = 500;
    const TLayoutChipsC lr = CalcularLayoutChips(r);
    EXPECT_EQ(lr.Total, 5 * 66 - 6);
    EXPECT_EQ(lr.Alcance, 324 - 200);
    EXPECT_EQ(lr.Offset, 124);
    EXPECT_EQ(lr.Chips[0].left(), -124);
    TEntradaLayoutChipsC v = Entrada(100, 200, 3, 150);
    v.Orientacao = coVertical;
    const TLayoutChipsC lv = CalcularLayoutChips(v);
    EXPECT_EQ(lv.Chips[2], QRect(0, 52, 100, 20));  // width capped by the band
}

namespace {
struct Cartao {
    QWidget janela;
    TChipsCardC* c;
    QStringList eventos;
    quint64 agora = 1000;
    Cartao(int largura = 260)
    {
        janela.resize(largura + 20, 60);
        c = new TChipsCardC(&janela);
        c->setGeometry(10, 10, largura, 32);
        c->Relogio = [this] { return agora; };
        c->OnChipClique = [this](TChipsCardC*, int i, const QString& k, const QString&) {
            eventos << QStringLiteral("clique %1 %2").arg(i).arg(k);
        };
        c->OnExcluir = [this](TChipsCardC*, int i, const QString& k, const QString&) {
            eventos << QStringLiteral("excluir %1 %2").arg(i).arg(k);
        };
        c->OnClick = [this](TControleDeCardC*) { eventos << QStringLiteral("card"); };
        janela.show();
    }
    void Encher(int n)
    {
        c->Chips().Carregar([&](TChipsC& chips) {
            for (int i = 0; i < n; ++i) chips.Acrescentar(QStringLiteral("Opção %1").arg(i + 1), QStringLiteral("k%1").arg(i + 1));
        });
    }
    QPoint Corpo(int i) { return c->RetanguloChip(i).topLeft() + QPoint(16, 8); }
    QPoint Xis(int i) { return c->RetanguloRemover(i).center(); }
};
} // namespace

TEST(ChipsCard, AlvosDoCliqueSoQuandoPressaoESolturaCoincidem)
{
    Cartao t(600);
    t.Encher(3);
    t.c->Chips().Items(2)->setHabilitado(false);
    struct Caso {
        QPoint pressao, soltura;
        QStringList esperados;
    };
    const Caso casos[] = {
        {t.Corpo(0), t.Corpo(1), {"card"}},  // different chips: only the card's own click
        {t.Xis(0), t.Corpo(0), {"card"}},    // remove box to body
        {t.Corpo(1), t.Corpo(1), {"card", "clique 1 k2"}},
        {t.Corpo(2), t.Corpo(2), {"card"}},  // disabled chip
        {t.Xis(2), t.Xis(2), {"card"}},
    };
    for (const Caso& c : casos) {
        t.eventos.clear();
        Pressionar(t.c, c.pressao);
        Soltar(t.c, c.soltura);
        EXPECT_EQ(t.eventos, c.esperados);
    }
    EXPECT_EQ(t.c->Quantidade(), 3);
    EXPECT_TRUE(t.c->ConsomeClique(t.Corpo(0)));
    EXPECT_FALSE(t.c->ConsomeClique(t.Corpo(2)));  // disabled: the list takes it as a card click
    EXPECT_FALSE(t.c->ConsomeClique(QPoint(590, 5)));
}

TEST(ChipsCard, RemoverNaColecaoENoEvento)
{
    // Collection mode: the item goes unless ExcluirDaColecao is off.
    Cartao t(600);
    t.Encher(3);
    Clicar(t.c, t.Xis(1));
    EXPECT_EQ(t.eventos.last(), QStringLiteral("excluir 1 k2"));
    EXPECT_EQ(t.c->Quantidade(), 2);
    EXPECT_EQ(t.c->ChipDe(1).Chave, QStringLiteral("k3"));
    t.c->ExcluirDaColecao = false;
    t.c->Excluir(0);
    EXPECT_EQ(t.c->Quantidade(), 2);

    // Event mode: fires and reloads that record.
    Cartao ev(600);
    int cargas = 0;
    QStringList fonte{"Bacon", "Queijo"};
    ev.c->OnCarregarChips = [&](TChipsCardC*, int, const QString& chave, TChipsC& destino) {
        ++cargas;
        EXPECT_TRUE(chave.isEmpty());  // "#n" keys are not the record's
        for (const QString& s : fonte) destino.Acrescentar(s, s);
    };
    ev.c->OnExcluir = [&](TChipsCardC*, int, const QString& k, const QString&) { fonte.removeAll(k); };
    EXPECT_EQ(ev.c->Quantidade(), 2);
    EXPECT_EQ(ev.c->ChaveResolvida(), QString());  // a plain control has no card index
    Clicar(ev.c, ev.Xis(0));
    EXPECT_EQ(ev.c->Quantidade(), 1);
    EXPECT_EQ(cargas, 2);
    EXPECT_EQ(ev.c->ChipDe(0).Texto, QStringLiteral("Queijo"));
}

TEST(ChipsCard, ChavesDoEventoNoCacheEDespejoLevaOOffset)
{
    Cartao t;
    int cargas = 0;
    t.c->OnCarregarChips = [&](TChipsCardC*, int indice, const QString& chave, TChipsC& destino) {
        ++cargas;
        for (int i = 0; i < 12; ++i) destino.Acrescentar(QStringLiteral("Opção %1 de %2").arg(i).arg(chave), {});
        Q_UNUSED(indice);
    };
    // The replica wheel resolves the card under the mouse by its key.
    EXPECT_TRUE(t.c->RodaNoCard(0, QStringLiteral("p0"), -120));
    EXPECT_TRUE(t.c->RodaNoCard(1, QString(), -120));
    EXPECT_TRUE(t.c->RodaNoCard(1, QString(), -120));
    const int passo = t.c->OffsetDe(QStringLiteral("p0"));
    EXPECT_GT(passo, 0);
    EXPECT_EQ(t.c->OffsetDe(QStringLiteral("#1")), 2 * passo);  // each record its own offset
    EXPECT_EQ(cargas, 2);
    for (int i = 2; i <= 200; ++i) t.c->RodaNoCard(i, QStringLiteral("p%1").arg(i), 0);
    EXPECT_TRUE(t.c->ChaveEmCache(QStringLiteral("p0")) == false);  // the 201st key evicts the oldest
    EXPECT_EQ(t.c->OffsetDe(QStringLiteral("p0")), 0);
    EXPECT_EQ(t.c->ChavesEmCache(), 200);
    t.c->setExcedente(ecResumir);  // clears every offset
    EXPECT_EQ(t.c->OffsetDe(QStringLiteral("#1")), 0);
}

TEST(ChipsCard, RodaNoFimEngoleSo600ms)
{
    Cartao t;
    t.Encher(6);
    ASSERT_GT(t.c->Alcance(), 0);
    while (t.c->RolarPelaRoda(-120)) {
        if (t.c->Offset() == t.c->Alcance()) break;
        t.agora += 10;
    }
    ASSERT_EQ(t.c->Offset(), t.c->Alcance());
    struct Passo {
        int espera;
        bool consumida;
    };
    // At the end: within 600 ms of the last turn the wheel is swallowed (and
    // the window slides); after a longer pause it passes to the list.
    for (const Passo p : {Passo{100, true}, Passo{599, true}, Passo{600, false}, Passo{10, false}}) {
        t.agora += p.espera;
        EXPECT_EQ(t.c->RolarPelaRoda(-120), p.consumida) << p.espera;
    }
    EXPECT_TRUE(t.c->RolarPelaRoda(120));  // backwards moves again
    t.c->RolarComRoda = false;
    EXPECT_FALSE(t.c->RolarPelaRoda(120));
}

TEST(ChipsCard, ArrasteCurtoNaoRolaLongoRolaESuprimeOClique)
{
    Cartao t;
    t.Encher(6);
    const QPoint p = t.Corpo(0);
    Pressionar(t.c, p);
    Arrastar(t.c, p + QPoint(-(Paleta.LimiarArraste - 1), 0));
    Soltar(t.c, p + QPoint(-(Paleta.LimiarArraste - 1), 0));
    EXPECT_EQ(t.c->Offset(), 0);
    EXPECT_EQ(t.eventos, (QStringList{"card", "clique 0 k1"}));
    t.eventos.clear();
    Pressionar(t.c, p);
    Arrastar(t.c, p + QPoint(-40, 2));
    Soltar(t.c, p + QPoint(-40, 2));
    EXPECT_EQ(t.c->Offset(), 40);
    EXPECT_TRUE(t.eventos.isEmpty());
}

TEST(ChipsCard, ExcedenteAbreAListaEAEscolhaCliqueNoChip)
{
    Cartao t(260);
    t.Encher(8);
    t.c->setExcedente(ecResumir);
    t.c->ExcedenteAbreLista = true;
    int quantos = -1;
    t.c->OnExcedenteClique = [&](TChipsCardC*, const QString&, int n) { quantos = n; };
    const QRect e = t.c->RetanguloExcedente();
    ASSERT_FALSE(e.isEmpty());
    EXPECT_TRUE(t.c->TextoExcedenteCabe());
    Retratar(&t.janela, QStringLiteral("chips_resumido"));
    Clicar(t.c, e.center());
    EXPECT_EQ(quantos, t.c->Escondidos());
    TListaSuspensaC* lista = ListaSuspensa();
    ASSERT_TRUE(lista->Aberta());
    EXPECT_EQ(lista->ItensVisiveis(), 8);  // every chip, not only the hidden ones
    EXPECT_EQ(lista->Visiveis().at(6), QStringLiteral("Opção 7"));
    lista->EntregarTecla(Qt::Key_End);
    lista->EntregarTecla(Qt::Key_Return);
    EXPECT_EQ(t.eventos.filter("clique"), QStringList{"clique 7 k8"});
    FecharListaSuspensa();
}

TEST(ChipsCard, RetratosRolandoVazioEAdicionar)
{
    QWidget janela;
    janela.resize(320, 150);
    janela.setStyleSheet(QStringLiteral("background: white"));
    auto* rolando = new TChipsCardC(&janela);
    rolando->setGeometry(10, 10, 300, 32);
    rolando->Chips().CarregarTextos({"Sem cebola", "Bacon extra", "Ponto da casa", "Sem gelo", "Molho à parte"});
    rolando->Chips().Items(1)->setCorTema(QStringLiteral("Sucesso"));
    rolando->Chips().Items(3)->setHabilitado(false);
    rolando->setPrefixo(QStringLiteral("+ "));
    auto* vazio = new TChipsCardC(&janela);
    vazio->setGeometry(10, 60, 300, 32);
    vazio->setTextoVazio(QStringLiteral("Sem adicionais"));
    vazio->setTextoAdicionar(QStringLiteral("Adicionar"));
    int adicionados = 0;
    vazio->OnAdicionar = [&](TChipsCardC*) { ++adicionados; };
    janela.show();
    rolando->setOffset(60);
    const QImage img = Retratar(&janela, QStringLiteral("chips_rolando_vazio"));
    EXPECT_EQ(rolando->Offset(), 60);
    EXPECT_GT(rolando->Alcance(), 60);
    // The rail's thumb sits under the band.
    const QRect faixa = rolando->RetanguloFaixa();
    EXPECT_EQ(faixa.bottom(), 31 - 6);
    const QRect add = vazio->RetanguloAdicionar();
    ASSERT_FALSE(add.isEmpty());
    EXPECT_GE(add.left(), LarguraDoTexto(vazio->font(), QStringLiteral("Sem adicionais")));
    Clicar(vazio, add.center());
    EXPECT_EQ(adicionados, 1);
    EXPECT_TRUE(vazio->ConsomeClique(add.center()));
    // The plus sign's bar crosses the button's left part in the muted text colour.
    const QColor mais = img.pixelColor(10 + add.left() + 10 + 4, 60 + add.top() + add.height() / 2);
    EXPECT_LT(mais.lightness(), 200);
}
