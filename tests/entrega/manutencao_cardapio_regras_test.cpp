// The rules of the menu maintenance screen, without a display: rows from a
// live menu or from the stored links, statuses, price differences, filter,
// counter, cards, offered actions and the one-waiting-action gate.

#include "entrega/manutencao_cardapio_regras.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::integracao;

namespace {

// Feeds the menu rules from in-memory maps and checks the rows, texts and buttons they produce.
// The fixture prepares seven menu items, each a different case of code, stored link or price, and
// a store that publishes without patch. A test fills the rows from that menu or from the stored
// links, then reads them back through the list, the counter, the filter and the cards. Calling
// DefinirLoja again changes what the cards offer without refilling the rows.
class DadosFalsos : public IDadosManutencaoCardapio {
public:
    QMap<int, TProdutoInfo> produtos;
    QMap<QString, int> vinculos;
    QList<TVinculoGravado> gravados;
    // Factor between the sale price and the price to send; at 1 the registered price on a row is
    // simply the sale price in produtos.
    double fatorNivel = 1;
    std::optional<TProdutoInfo> ProdutoInfo(int c) override {
        // An absent code gives no value instead of an empty product, which is how a row comes to
        // be "Vinculo incorreto".
        if (!produtos.contains(c))
            return std::nullopt;
        return produtos.value(c);
    }
    // An id that is not in the map gives 0, the same value an item without a product has.
    int CodProdutoVinculado(int, const QString& id) override { return vinculos.value(id); }
    double PrecoDeEnvio(int, const QString&, bool, double venda) override { return venda * fatorNivel; }
    QList<TVinculoGravado> VinculosDaLoja(int) override { return gravados; }
};

// Builds one menu item and hands its ownership to the caller. With cod 0 the external code becomes
// the non-numeric "X-9", so the item has a code text but no product.
std::unique_ptr<TItemCardapioDelivery> item(const QString& id, int cod, const QString& nome, double preco) {
    auto i = std::make_unique<TItemCardapioDelivery>();
    i->IdExterno = id;
    i->CodigoExterno = cod ? QString::number(cod) : QStringLiteral("X-9");
    i->CodProduto = cod;
    i->Descricao = nome;
    i->Preco = preco;
    return i;
}

class ManutencaoCardapio : public ::testing::Test {
protected:
    void SetUp() override {
        dados.produtos[10] = {QStringLiteral("Refri"), false, 10};
        dados.produtos[11] = {QStringLiteral("Suco"), true, 8};
        dados.produtos[42] = {QStringLiteral("X-Salada"), false, 20};
        // Half a cent above the 10 that the menu item i-50 asks, to test the tolerance of the
        // price comparison.
        dados.produtos[50] = {QStringLiteral("Agua"), false, 10.005};
        // Item i-42 comes with code 0 in the menu below, so this link is its one way to product
        // 42.
        dados.vinculos[QStringLiteral("i-42")] = 42;
        regras.DefinirLoja(7, QStringLiteral("ifood"), QStringLiteral("VENDA"), false, true, false);
        auto cat = std::make_unique<TCategoriaCardapioDelivery>();
        cat->Itens.push_back(item(QStringLiteral("i-10"), 10, QStringLiteral("Refri lata"), 12));
        cat->Itens.push_back(item(QStringLiteral("i-11"), 11, QStringLiteral("Suco"), 8));
        cat->Itens.push_back(item(QStringLiteral("i-42"), 0, QStringLiteral("X-Salada"), 20));
        // Product 99 is not in dados.produtos: the item has a code, but the code leads nowhere.
        cat->Itens.push_back(item(QStringLiteral("i-99"), 99, QStringLiteral("Antigo"), 5));
        cat->Itens.push_back(item(QStringLiteral("i-00"), 0, QStringLiteral("Sem codigo"), 3));
        cat->Itens.push_back(item(QStringLiteral("i-50"), 50, QStringLiteral("Agua"), 10));
        cat->Itens.push_back(item(QStringLiteral("i-51"), 10, QStringLiteral("Refri zero"), 0));
        cardapio.Categorias.push_back(std::move(cat));
    }
    DadosFalsos dados;
    TCoresCardapioV2 cores;
    // Has to stay below dados and cores: members are initialised in declaration order, and this
    // initialiser uses both.
    TManutencaoCardapioRegras regras{dados, cores};
    TCardapioDelivery cardapio;
};

} // namespace

TEST_F(ManutencaoCardapio, statusCoresEDiferencaDePreco) {
    regras.PreencherDoCardapio(cardapio);
    const auto& ls = regras.Linhas();
    ASSERT_EQ(ls.size(), 7);
    // One entry per menu item, in menu order. A price difference needs a price on both sides and a
    // gap that shows in cents: 12 against 10 differs, 10 against 10.005 does not, and a platform
    // price of 0 is not compared.
    struct { const char* status; const char* cod; int cor; bool dif; } esperado[] = {
        {"OK", "10", cores.Sucesso, true},
        {"Inativo no Vianor", "11", cores.Alerta, false},
        {"OK", "42", cores.Sucesso, false},         // linked only by a stored link
        {"Vinculo incorreto", "99", cores.Erro, false},
        {"Sem vinculo", "", cores.Erro, false},
        {"OK", "50", cores.Sucesso, false},         // 10.00 against 10.005
        {"OK", "10", cores.Sucesso, false},         // platform price 0
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ls[i].status, QString::fromUtf8(esperado[i].status)) << i;
        EXPECT_EQ(ls[i].codproduto, QString::fromUtf8(esperado[i].cod)) << i;
        EXPECT_EQ(ls[i].cor, esperado[i].cor) << i;
        EXPECT_EQ(ls[i].dif_preco, esperado[i].dif) << i;
    }
    EXPECT_EQ(ls[0].preco_plataforma, QStringLiteral("R$ 12,00"));
    EXPECT_EQ(ls[0].preco_cadastro, QStringLiteral("R$ 10,00"));
    // The row of a missing product keeps code 99 but has no product name, and the badge explains
    // why.
    EXPECT_EQ(ls[3].produto, QString());
    EXPECT_EQ(regras.Card(ls[3]).Badge, QStringLiteral("Cód. 99  ·  produto não existe mais"));
    EXPECT_EQ(regras.Card(ls[1]).Badge, QStringLiteral("Cód. 11  ·  Suco  (INATIVO)"));
    EXPECT_EQ(regras.Card(ls[2]).Badge, QStringLiteral("Cód. 42  ·  X-Salada"));
    EXPECT_EQ(regras.Card(ls[4]).Badge, QStringLiteral("SEM VÍNCULO"));
}

TEST_F(ManutencaoCardapio, contadorEFiltro) {
    regras.PreencherDoCardapio(cardapio);
    // Rows 0, 2, 5 and 6 are OK; the inactive, the incorrect and the unlinked ones make up the 3
    // to resolve.
    EXPECT_EQ(regras.Contador(), QStringLiteral("3 a resolver · 4 ok"));
    regras.DefinirFiltro(1, QString());
    EXPECT_EQ(regras.Contador(), QStringLiteral("4 vinculados"));
    // The search ignores case and outer spaces, so this finds "Refri lata" and "Refri zero".
    regras.DefinirFiltro(0, QStringLiteral("  REFRI "));
    EXPECT_EQ(regras.Visiveis().size(), 2);
    regras.DefinirFiltro(0, QStringLiteral("i-4"));
    ASSERT_EQ(regras.Visiveis().size(), 1) << "the id is searched too";
    regras.DefinirFiltro(0, QStringLiteral("99"));
    // The counter follows the visible rows: the search leaves the row of i-99, which has to be
    // resolved.
    EXPECT_EQ(regras.Contador(), QStringLiteral("1 a resolver · 0 ok"));
    regras.DefinirFiltro(3, QStringLiteral("nada disso"));
    // With no visible row the counter is empty rather than a text with zeros.
    EXPECT_EQ(regras.Contador(), QString());
}

TEST_F(ManutencaoCardapio, vinculosGravadosSemPrecoDaPlataforma) {
    // The second link has no product code, so it must give an unlinked row and not an incorrect
    // one.
    dados.gravados = {{QStringLiteral("a1"), QStringLiteral("Refri"), QStringLiteral("10"), 10},
                      {QStringLiteral("a2"), QStringLiteral("Velho"), QString(), 0}};
    regras.DefinirLoja(8, QStringLiteral("ANOTAAI"), QStringLiteral("VENDA"), false, false, false);
    regras.PreencherDosVinculos();
    ASSERT_EQ(regras.Linhas().size(), 2);
    // Stored links carry no platform price. The text stays empty instead of showing zero, and no
    // difference is reported even though product 10 has a registered price.
    EXPECT_TRUE(regras.Linhas()[0].preco_plataforma.isEmpty());
    EXPECT_FALSE(regras.Linhas()[0].dif_preco);
    EXPECT_EQ(regras.Linhas()[0].status, QStringLiteral("OK"));
    EXPECT_EQ(regras.Linhas()[1].status, QStringLiteral("Sem vinculo"));
    EXPECT_EQ(regras.Contador(), QStringLiteral("1 a resolver · 1 ok"));
    // This store can download its menu but not publish, so the two buttons are decided separately.
    EXPECT_TRUE(regras.BaixarVisivel());
    EXPECT_FALSE(regras.PublicarVisivel());
    EXPECT_EQ(regras.Ajuda(), QStringLiteral("Nesta plataforma o cardápio é editado no portal dela; aqui você "
                                             "confere e corrige o vínculo com o Vianor."));
}

TEST_F(ManutencaoCardapio, acoesDaLojaECards) {
    regras.PreencherDoCardapio(cardapio);
    // A reference, not a copy: the checks after the later DefinirLoja calls still read these rows,
    // so changing the store must leave them in place.
    const auto& ls = regras.Linhas();
    // Publication without patch: the price button only where prices differ.
    EXPECT_TRUE(regras.Card(ls[0]).PrecoVisivel);
    EXPECT_EQ(regras.Card(ls[0]).TextoPreco, QStringLiteral("Enviar preço"));
    // The alert colour marks the platform price when the two prices differ; with equal prices the
    // registered price keeps the normal text colour.
    EXPECT_EQ(regras.Card(ls[0]).CorPrecoPlataforma, cores.Alerta);
    EXPECT_FALSE(regras.Card(ls[2]).PrecoVisivel);
    EXPECT_EQ(regras.Card(ls[2]).CorPrecoCadastro, cores.Texto);
    EXPECT_EQ(regras.Card(ls[2]).TextoVincular, QStringLiteral("Trocar vínculo"));
    EXPECT_EQ(regras.Card(ls[4]).TextoVincular, QStringLiteral("Vincular produto"));
    EXPECT_TRUE(regras.Ajuda().startsWith(QStringLiteral("Clique no card para vincular o produto. \"Enviar preço\"")));

    // With patch on, the button no longer depends on a price difference. Row 2 has equal prices
    // and gets it, while row 4 has no product to send and does not.
    regras.DefinirLoja(7, QStringLiteral("IFOOD"), QStringLiteral("VENDA"), false, true, true);
    EXPECT_EQ(regras.Card(ls[2]).TextoPreco, QStringLiteral("Atualizar no iFood"));
    EXPECT_TRUE(regras.Card(ls[2]).PrecoVisivel);
    EXPECT_FALSE(regras.Card(ls[4]).PrecoVisivel);

    // iFood without the integrated catalogue: no publication, no price button, the help about it.
    regras.DefinirLoja(7, QStringLiteral("IFOOD"), QStringLiteral("VENDA"), false, false, false);
    EXPECT_FALSE(regras.PublicarVisivel());
    EXPECT_FALSE(regras.Card(ls[0]).PrecoVisivel);
    EXPECT_EQ(regras.Ajuda(), QStringLiteral("Esta loja está sem \"Catálogo integrado no iFood\" na configuração da "
                                             "integração; aqui você confere e corrige o vínculo."));
    regras.DefinirLoja(7, QStringLiteral("OUTRA"), QString(), false, false, false);
    // A platform the rules don't recognise has no menu download either.
    EXPECT_FALSE(regras.BaixarVisivel());
}

TEST_F(ManutencaoCardapio, duasAcoesRapidasRodamUma) {
    // The first request takes the single waiting place and TomarAcao empties it, so a second
    // TomarAcao returns acNada. Until then a new request returns false and does not replace the
    // one waiting.
    EXPECT_TRUE(regras.SolicitarAcao(acVincular));
    EXPECT_FALSE(regras.SolicitarAcaoPreco()) << "a click while one waits is dropped";
    EXPECT_EQ(regras.TomarAcao(), acVincular);
    EXPECT_EQ(regras.TomarAcao(), acNada);
    regras.DefinirLoja(7, QStringLiteral("IFOOD"), QString(), false, true, true);
    EXPECT_TRUE(regras.SolicitarAcaoPreco());
    // The price button has a single request method; the store's patch setting turns it into
    // acPatch.
    EXPECT_EQ(regras.TomarAcao(), acPatch);
}

TEST_F(ManutencaoCardapio, precoLidoDeVoltaEAvisoDeDownload) {
    // The dot is a thousands separator and the comma the decimal one: "R$ 1.234,50" gives 1234.5.
    // Text without a number gives 0 instead of an error.
    EXPECT_DOUBLE_EQ(TManutencaoCardapioRegras::PrecoDoTexto(QStringLiteral("R$ 1.234,50")), 1234.5);
    EXPECT_DOUBLE_EQ(TManutencaoCardapioRegras::PrecoDoTexto(QStringLiteral("R$ 12,00")), 12);
    EXPECT_DOUBLE_EQ(TManutencaoCardapioRegras::PrecoDoTexto(QString()), 0);
    EXPECT_DOUBLE_EQ(TManutencaoCardapioRegras::PrecoDoTexto(QStringLiteral("abc")), 0);
    // With true as second argument there is no warning at all; with false the failure text is
    // placed inside the message, followed by the note that stored links are shown.
    EXPECT_FALSE(TManutencaoCardapioRegras::AvisoFalhaDownload(QStringLiteral("x"), true));
    EXPECT_EQ(*TManutencaoCardapioRegras::AvisoFalhaDownload(QStringLiteral("HTTP 500"), false),
              QStringLiteral("Falha ao baixar o cardápio da plataforma: HTTP 500\nExibindo os vínculos já gravados."));
}
