// Order cards over real PostgreSQL whose chips come from their "produtopedido"
// rows through the items dataset, indexed once by the order key; and the text
// mode over a memory dataset.
#include "controles/cards/chips_card.h"
#include "controles/cards/lista_cards.h"
#include "plataforma/dados/consulta.h"

#include "controles/retrato_teste.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {
QStringList Textos(TChipsCardC* c)
{
    QStringList r;
    for (int i = 0; i < c->Quantidade(); ++i) r << c->TextoFormatado(c->ChipDe(i));
    return r;
}
} // namespace

class ChipsDosItens : public TesteComBanco {};

TEST_F(ChipsDosItens, CadaPedidoMostraOsSeusItensNaOrdemDoConjunto)
{
    const struct {
        int pedido;
        const char* obs;
    } itens[] = {{10, "Sem cebola"}, {11, "Bacon extra"}, {10, "Ponto da casa"}, {12, nullptr}, {10, "Molho à parte"}};
    for (const auto& i : itens)
        conn().executar(QStringLiteral("INSERT INTO produtopedido (codpedido, observacoes) VALUES (:p, :o)"),
                        {{QStringLiteral("p"), i.pedido}, {QStringLiteral("o"), i.obs ? QVariant(QString::fromUtf8(i.obs)) : QVariant()}});
    dados::Consulta pedidos(conn()), produtos(conn());
    pedidos.SetSQL(QStringLiteral("SELECT p::text AS codpedido, 'Pedido ' || p AS nome FROM unnest(ARRAY[10, 11, 12, 13]) p"));
    produtos.SetSQL(QStringLiteral("SELECT codpedido, observacoes FROM produtopedido ORDER BY sequencia"));
    QWidget janela;
    janela.resize(360, 420);
    auto* lista = new TListaCardsC(&janela);
    lista->setGeometry(0, 0, 360, 420);
    lista->setLayout(lcLista);
    lista->CampoChave = QStringLiteral("codpedido");
    lista->CampoTexto = QStringLiteral("nome");
    auto* chips = new TChipsCardC(lista->Modelo());
    chips->setGeometry(12, 40, 280, 28);
    chips->setPrefixo(QStringLiteral("+ "));
    chips->setTextoVazio(QStringLiteral("Sem observações"));
    chips->setCampoVinculo(QStringLiteral("codpedido"));
    chips->setCampoTexto(QStringLiteral("observacoes"));
    chips->setDataSourceItens(&produtos);
    lista->setDataSource(&pedidos);
    pedidos.Open();
    produtos.Open();
    janela.show();

    const QStringList esperados[] = {{"+ Sem cebola", "+ Ponto da casa", "+ Molho à parte"}, {"+ Bacon extra"}, {"+ "}, {}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(lista->FocarPorIndice(i));
        EXPECT_EQ(Textos(chips), esperados[i]) << i;  // a NULL text is an empty chip; no rows, no chips
        EXPECT_EQ(chips->ChaveResolvida(), lista->ChaveDe(i));
    }
    EXPECT_EQ(produtos.RecNo(), 1);  // indexing walked the items and came back
    Retratar(&janela, QStringLiteral("chips_dos_itens"));

    // A new item appears after Recarregar (the screen reloads the items).
    conn().executar(QStringLiteral("INSERT INTO produtopedido (codpedido, observacoes) VALUES (13, 'Gelo')"));
    produtos.Refresh();
    chips->Recarregar();
    ASSERT_TRUE(lista->FocarPorIndice(3));
    EXPECT_EQ(Textos(chips), QStringList{"+ Gelo"});
}

TEST(ChipsTexto, CampoDividoDoRegistroCorrente)
{
    dados::ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("chave"), dados::TipoCampo::Texto, 10);
    ds.AdicionarCampo(QStringLiteral("nomes"), dados::TipoCampo::Texto, 80);
    ds.AdicionarCampo(QStringLiteral("cores"), dados::TipoCampo::Texto, 80);
    ds.Open();
    ds.AppendRecord({QStringLiteral("a"), QStringLiteral("Pix|Dinheiro|"), QStringLiteral("Sucesso|$0000FF")});
    ds.AppendRecord({QStringLiteral("b"), QStringLiteral("  "), QVariant()});
    ds.AppendRecord({QVariant(), QStringLiteral("12.5|x"), QVariant()});
    ds.First();
    QWidget janela;
    TChipsCardC c(&janela);
    c.setCampoChave(QStringLiteral("chave"));
    c.setCampoTexto(QStringLiteral("nomes"));
    c.setCampoCor(QStringLiteral("cores"));
    c.setDataSource(&ds);
    EXPECT_EQ(c.Quantidade(), 3);
    EXPECT_EQ(c.ChipDe(0).Cor, Paleta.Sucesso);
    EXPECT_EQ(c.ChipDe(1).Cor, TColor(0x0000FF));
    EXPECT_EQ(c.ChipDe(2).Texto, QString());
    EXPECT_EQ(c.ChaveResolvida(), QStringLiteral("a"));
    ds.Next();
    EXPECT_EQ(c.Quantidade(), 0);  // blanks only
    ds.Next();
    c.setFormato(fcDecimal);
    c.setDecimais(1);
    EXPECT_EQ(Textos(&c), (QStringList{"12,5", "0,0"}));  // no number converts to 0
    // A removal in text mode only tells the screen.
    int excluidos = 0;
    c.OnExcluir = [&](TChipsCardC*, int, const QString&, const QString&) { ++excluidos; };
    c.Excluir(0);
    EXPECT_EQ(excluidos, 1);
    EXPECT_EQ(c.Quantidade(), 2);
}

TEST(ChipsItens, CartoesQueDividemOsItensNaoReconstroemUmAoOutro)
{
    dados::ConjuntoDados itens;
    itens.AdicionarCampo(QStringLiteral("pedido"), dados::TipoCampo::Texto, 10);
    itens.AdicionarCampo(QStringLiteral("produto"), dados::TipoCampo::Texto, 40);
    itens.Open();
    itens.AppendRecord({QStringLiteral("1"), QStringLiteral("Pizza")});
    itens.AppendRecord({QStringLiteral("2"), QStringLiteral("Suco")});
    QWidget janela;
    TChipsCardC a(&janela), b(&janela);
    for (TChipsCardC* c : {&a, &b}) {
        c->setCampoVinculo(QStringLiteral("pedido"));
        c->setCampoTexto(QStringLiteral("produto"));
        c->setDataSourceItens(&itens);
    }
    // A plain control resolves under no key: both index, neither rebuilds the other.
    a.Quantidade();
    b.Quantidade();
    a.Recarregar();
    a.Quantidade();
    b.Invalidar();
    b.Quantidade();
    EXPECT_EQ(a.Indexacoes(), 2);
    EXPECT_EQ(b.Indexacoes(), 1);
    // A real change of the items still rebuilds both.
    itens.AppendRecord({QStringLiteral("1"), QStringLiteral("Borda")});
    a.Quantidade();
    b.Quantidade();
    EXPECT_EQ(a.Indexacoes(), 3);
    EXPECT_EQ(b.Indexacoes(), 2);
}
