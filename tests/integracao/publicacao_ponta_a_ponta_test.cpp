// Publication end to end: products read from PostgreSQL at the store's
// level, published through the delivery board service to the fake iFood
// catalogue and the fake Zapeta API, published again, and their links
// recorded from the menu read back.

#include "entrega/delivery_rest_v2.h"
#include "integracao/falsos/cardapios_falsos.h"
#include "integracao/falsos/catalogo_ifood_falso.h"
#include "suporte_integracao.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;
using Json = nlohmann::ordered_json;

namespace {

// Encodes a solid image in memory and returns real PNG bytes for the photo column. The fill is
// needed because a new QImage holds uninitialised pixels, and the buffer must be open for writing
// before save can use it.
QByteArray png(int w, int h) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::blue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

class PublicacaoPontaAPonta : public TesteIntegracao {
protected:
    // The base SetUp comes first because exec needs the connection. Groups and sizes go in before
    // the products that name them, and facade 1 before its sizes 2 and 3.
    void SetUp() override {
        TesteIntegracao::SetUp();
        exec("insert into grupo (codgrupo, nomegrupo) values (10, 'Pizzas'), (20, 'Lanches'), (30, 'Molhos')");
        exec("insert into tamanho (codtamanho, nome) values (1, 'Pequena'), (2, 'Grande')");
        exec("insert into produto (codproduto, descricao, preco, classe, codgrupo, eh_fachada, inativo) values "
             "(1, 'Pizza', 0, 'comercializavel', 10, true, false)");
        exec("insert into produto (codproduto, descricao, preco, classe, codproduto_fachada, codtamanho, inativo) values "
             "(2, 'Pizza P', 30, 'comercializavel', 1, 1, false), (3, 'Pizza G', 50, 'comercializavel', 1, 2, false)");
        // Photos are stored for 100 and 31 only, while 32 has a null one. The upload count in the
        // iFood test rests on this.
        exec("insert into produto (codproduto, descricao, preco, classe, codgrupo, inativo, exibirtablet, posicao, "
             "fotonobanco) values (100, 'Burger', 25, 'comercializavel', 20, false, true, 1, :foto), "
             "(31, 'Ketchup', 2, 'comercializavel', 30, false, true, 1, :foto2), "
             "(32, 'Barbecue', 3, 'comercializavel', 30, false, true, 2, null)",
             {{"foto", png(40, 30)}, {"foto2", png(20, 20)}});
        // Ties group 30 to product 100 as paid add-ons, so Ketchup and Barbecue become the two
        // options expected under the burger.
        exec("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, tipo, "
             "quantidademaxima, posicao, obrigatorio, inativo) values (101, 100, 30, 'Pago', 2, 1, false, false)");
        service = std::make_unique<entrega::TcDeliveryRestV2>(conn());
    }
    void exec(const char* sql, const bd::Parametros& p = {}) { conn().executar(QString::fromUtf8(sql), p); }
    // Counts link rows of one store for the two published products only, so links stored for sizes
    // or add-ons do not change the result. It counts rows, not distinct products, so a duplicated
    // link would give 3 instead of 2.
    int vinculos(int loja) {
        return conn()
            .executar("select count(*) from integracaodeliverycardapio where codintegracaodeliveryloja = :l "
                      "and codproduto in (1, 100)",
                      {{"l", loja}})
            .valor(0, 0)
            .toInt();
    }
    std::unique_ptr<entrega::TcDeliveryRestV2> service;
};

} // namespace

TEST_F(PublicacaoPontaAPonta, ifoodPublicaAtualizaRenovaTokenEVincula) {
    IfoodFalso falso;
    CatalogoIfoodFalso catalogo{falso};
    // The catalogue starts with LANCHES, which differs from the local group Lanches only in case,
    // and has nothing for Pizzas.
    catalogo.definirCategorias(Json::array({{{"id", "c-lanches"}, {"name", "LANCHES"}, {"items", Json::array()}}}));
    falso.definirCliente(QStringLiteral("cliente-1"), SegredoCliente);
    falso.aceitarToken(TokenInicial);
    falso.aceitarRefresh(RefreshInicial);
    auto loja = novaLojaIfood(falso.urlBase());
    // The flag is set before Salvar so that the stored row and the object passed to the service
    // agree.
    loja->CatalogoIntegrado = true;
    TController_IntegracaoDeliveryLoja(conn()).Salvar(*loja);

    // Only the facade and the burger are listed. Sizes 2 and 3 are not requested on their own and
    // reach the catalogue as an option group of product 1, so two items are created, not four.
    auto lote = service->PublicarProdutos(loja.get(), {1, 100});
    EXPECT_EQ(lote.Criados, 2) << lote.Erros.join('\n').toStdString();
    EXPECT_EQ(lote.Falhas, 0);
    const Json pizza = catalogo.item(QStringLiteral("1"));
    // Stops here if the item was not found, since reading keys from a const null JSON value is
    // undefined behaviour.
    ASSERT_FALSE(pizza.is_null());
    // The facade row has price 0 in the database. The 30 sent is the lower of its sizes, 30 and
    // 50.
    EXPECT_EQ(pizza["price"]["value"], 30.0);
    ASSERT_EQ(pizza["optionGroups"].size(), 1u);
    EXPECT_EQ(pizza["optionGroups"][0]["externalCode"], "TAM-1");
    const Json burger = catalogo.item(QStringLiteral("100"));
    ASSERT_FALSE(burger.is_null());
    EXPECT_FALSE(burger["imagePath"].get<std::string>().empty());
    ASSERT_EQ(burger["optionGroups"].size(), 1u);
    EXPECT_EQ(burger["optionGroups"][0]["options"].size(), 2u);
    // One upload for the burger's photo and one for Ketchup's.
    EXPECT_EQ(catalogo.uploads(), 2);
    EXPECT_EQ(vinculos(loja->CodIntegracaoDeliveryLoja), 2) << "links recorded from the menu read back";

    // The token is about to expire: renewed before the next call.
    falso.expirarTokens();
    // The row and the object in memory both get an expiry one minute ahead, so the service sees
    // the same deadline whichever copy it reads.
    conn().executar("update integracaodeliveryloja set token_expira_em = now() + interval '1 minute' "
                    "where codintegracaodeliveryloja = :l",
                    {{"l", loja->CodIntegracaoDeliveryLoja}});
    loja->TokenExpiraEm = Relogio::agora().addSecs(60);
    exec("update produto set preco = 27 where codproduto = 100");
    // The order is reversed from the first run, and both products must still be matched to their
    // existing items. The two share a single token renewal.
    lote = service->PublicarProdutos(loja.get(), {100, 1});
    EXPECT_EQ(lote.Atualizados, 2) << lote.Erros.join('\n').toStdString();
    EXPECT_EQ(lote.Criados, 0);
    EXPECT_EQ(falso.renovacoes(), 1);
    EXPECT_EQ(catalogo.itensComCodigo(QStringLiteral("100")), 1) << "the same item, updated";
    EXPECT_EQ(catalogo.item(QStringLiteral("100"))["price"]["value"], 27.0);
    // Publishing again must not add link rows, so the count stays at 2.
    EXPECT_EQ(vinculos(loja->CodIntegracaoDeliveryLoja), 2);
}

TEST_F(PublicacaoPontaAPonta, zapetaPublicaAtualizaEVincula) {
    // The fake API and the store's ApiKey share this one token, so both sides must change
    // together.
    const QString token = QStringLiteral("zap-e2e-1");
    ZapetaCardapioFalso falso{token};
    TIntegracaoDeliveryLoja loja;
    loja.Plataforma = QStringLiteral("ZAPETA");
    loja.Descricao = QStringLiteral("Zapeta Centro");
    loja.UrlBase = falso.urlBase();
    loja.ApiKey = token;
    // Salvar has to run before publishing: the link counts below use the store code held by this
    // object, which the test never sets itself.
    TController_IntegracaoDeliveryLoja(conn()).Salvar(loja);

    auto lote = service->PublicarProdutos(&loja, {1, 100});
    EXPECT_EQ(lote.Criados, 2) << lote.Erros.join('\n').toStdString();
    const auto publicados = falso.publicados();
    ASSERT_EQ(publicados.size(), 2);
    EXPECT_EQ(publicados[QStringLiteral("1")]["tipo_tamanho"]["opcoes"].size(), 2u);
    // Both add-ons arrive, so Barbecue's missing photo does not keep it out.
    EXPECT_EQ(publicados[QStringLiteral("100")]["adicionais"][0]["opcoes"].size(), 2u);
    EXPECT_FALSE(publicados[QStringLiteral("100")]["imagem"].get<std::string>().empty());
    EXPECT_EQ(vinculos(loja.CodIntegracaoDeliveryLoja), 2);

    // Nothing changed in the database, yet both products count as updated. The entries and the
    // links stay at two each.
    lote = service->PublicarProdutos(&loja, {1, 100});
    EXPECT_EQ(lote.Atualizados, 2);
    EXPECT_EQ(falso.publicados().size(), 2);
    EXPECT_EQ(vinculos(loja.CodIntegracaoDeliveryLoja), 2);
}
