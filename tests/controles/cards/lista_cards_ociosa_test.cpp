// A card list bound to a dataset, with controls on its template, left idle:
// once painted it must stop painting until something really changes.
#include "controles/cards/card_dados.h"
#include "controles/cards/lista_cards.h"

#include "controles/cards/modelo_teste.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using namespace mesalto::teste;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {

struct ContaPinturas : QObject {
    QHash<QObject*, int> n;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++n[o];
        return false;
    }
    int total() const
    {
        int t = 0;
        for (int v : n) t += v;
        return t;
    }
};

// Paint events over `janelas` short waits. A widget's repaint request is served
// by a timer of the window, not on the next pass, so plain passes could miss it.
int PinturasEm(ContaPinturas& c, int janelas)
{
    c.n.clear();
    for (int k = 0; k < janelas; ++k) QTest::qWait(10);
    return c.total();
}

// Waits until one wait paints nothing; false when it never settles.
bool Assentar(ContaPinturas& c)
{
    for (int k = 0; k < 50; ++k)
        if (PinturasEm(c, 1) == 0) return true;
    return false;
}

struct Clientes {
    ConjuntoDados ds;
    Clientes()
    {
        ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Texto, 10);
        ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 40);
        ds.Open();
        for (int i = 1; i <= 12; ++i)
            ds.AppendRecord({QString::number(i), QStringLiteral("Cliente %1").arg(i)});
        ds.First();
    }
};

} // namespace

TEST(ListaCardsOciosa, ParaDePintarEPintaDeNovoSoNaMudanca)
{
    struct Caso {
        const char* nome;
        std::function<std::shared_ptr<void>(TListaCardsC&)> montar;
    } casos[] = {
        // an avatar painting its card's initials from the card context: no setter runs
        {"avatar",
         [](TListaCardsC& l) {
             (new TAvatarC(l.Modelo()))->setGeometry(8, 8, 40, 40);
             return std::shared_ptr<void>();
         }},
        // a live edit filled per card: every replica changes its text
        {"edicao preparada", [](TListaCardsC& l) { return std::shared_ptr<void>(std::make_shared<ModeloTeste>(l)); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Clientes clientes;
        QWidget janela;
        janela.resize(400, 330);
        TListaCardsC l(&janela);
        l.setGeometry(0, 0, 400, 330);
        l.setLayout(lcLista);
        l.setAlturaCard(64);
        l.CampoTexto = QStringLiteral("nome");
        l.CampoChave = QStringLiteral("codigo");
        const std::shared_ptr<void> modelo = caso.montar(l);
        l.setDataSource(&clientes.ds);
        ContaPinturas c;
        for (QWidget* w : janela.findChildren<QWidget*>()) w->installEventFilter(&c);
        janela.installEventFilter(&c);
        janela.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.n.value(&l) > 0; }));
        ASSERT_TRUE(l.Modelo()->isVisible());
        EXPECT_EQ(l.IndicePainel(), 0);

        EXPECT_TRUE(Assentar(c));
        EXPECT_EQ(PinturasEm(c, 10), 0);

        // the cursor moving is a real change: the list paints, the panel follows, then quiet again
        clientes.ds.Next();
        c.n.clear();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.n.value(&l) > 0; }));
        EXPECT_EQ(l.IndicePainel(), 1);
        EXPECT_TRUE(Assentar(c));
        EXPECT_EQ(PinturasEm(c, 10), 0);
    }
}
