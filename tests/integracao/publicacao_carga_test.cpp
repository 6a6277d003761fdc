// The publication loader on the real catalogue tables: a facade with its
// sizes, add-on groups with their options and photos, what is left out and
// why, and the prices each store level sends for a list of products.

#include "integracao/produto_montado_sql.h"
#include "integracao/produto_publicacao_precos.h"
#include "plataforma/bd/script.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::integracao;
using namespace mesalto::teste;

namespace {

// Builds the eight-byte PNG signature followed by filler up to the wanted size. It is not a
// picture that can be drawn, but the loader accepts it as an image. Each filler byte is its
// position modulo 251, so a lost or moved byte shows up in a comparison; a size below 8 still
// gives the whole signature.
QByteArray png(int tamanho) {
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    while (b.size() < tamanho)
        b.append(char(b.size() % 251));
    return b;
}

// Fixture with a small catalogue in which nearly every row stands for one rule of the loader. The
// tests refer to the rows by key, so changing a value here usually changes expected prices, counts
// or warnings in several of them.
class CargaPublicacao : public TesteComBanco {
protected:
    // Product 1 is a facade whose sizes are 2 to 6, and product 100 has the add-on links 101 to
    // 109. The other products are options of the linked groups.
    void SetUp() override {
        TesteComBanco::SetUp();
        exec("insert into setor (codsetor, setor) values (1, ' Cozinha ')");
        // Group 50 has a blank name and 80 is blocked for delivery. Groups 60 and 70 will hold
        // only a blocked and only an inactive product, so both end up without options, but by
        // different ways.
        exec("insert into grupo (codgrupo, nomegrupo, codsetor, dias_semana, observacao, naoenviardelivery) values "
             "(10, 'Pizzas', 1, 'SEG,TER', 'Massa fina', null), (20, 'Bordas', null, null, null, null), "
             "(30, 'Molhos', null, null, null, null), (40, 'So G', null, null, null, null), "
             "(50, '  ', null, null, null, null), (60, 'Vazio', null, null, null, null), "
             "(70, 'Sem produto ativo', null, null, null, null), (80, 'Bloqueada', null, null, null, true)");
        // The spaces around names and modes check trimming, the nulls of size 2 check the
        // defaults, and size 4 has a blank name, which keeps any product of that size from being
        // sent.
        exec("insert into tamanho (codtamanho, nome, max_sabores, modo_preco_meio_meio) values "
             "(1, ' Pequena ', 2, ' MEDIA '), (2, 'Grande', null, null), (3, 'Media', 2, 'MAIOR'), (4, '  ', 1, null)");
        // 1 facade: sizes 2 and 3 go; 4 is blocked, 5 inactive, 6 without a size name.
        exec("insert into produto (codproduto, descricao, aplicacao, preco, classe, codgrupo, eh_fachada, inativo, "
             "produtoempromocao, precopor, unidademedida, quantidade, qtddelivery, qtdminimacompra, "
             "qtdmaximacompra, qtdacrescimocompra, observacaofixa, dias_semana, posicao, fotonobanco) values "
             "(1, 'Pizza', '   ', 0, 'Comercializavel', 10, true, false, true, 20, 'UN', 5, 8, null, 4, 0.5, "
             " 'sem cebola', 'SEG', 7, :foto)",
             {{"foto", png(100)}});
        // A null naoenviardelivery, as in product 3, means not blocked. Product 5 has the lowest
        // price but is inactive, and 6 is active without a usable size name, so the lowest price
        // that counts is 25.
        exec("insert into produto (codproduto, descricao, preco, classe, codproduto_fachada, codtamanho, inativo, "
             "naoenviardelivery) values "
             "(2, 'Pizza P', 30, 'comercializavel', 1, 1, false, false), "
             "(3, 'Pizza G', 50, 'comercializavel', 1, 2, false, null), "
             "(4, 'Pizza M', 40, 'comercializavel', 1, 3, false, true), "
             "(5, 'Pizza GG', 10, 'comercializavel', 1, 2, true, false), "
             "(6, 'Pizza X', 25, 'comercializavel', 1, 4, false, false)");
        exec("insert into codigobarra (codproduto, codigobarra) values (1, '789'), (1, '790')");

        // 100: a burger with every kind of add-on link.
        exec("insert into produto (codproduto, descricao, aplicacao, preco, classe, codgrupo, inativo, "
             "exibirtablet, posicao, fotonobanco) values "
             "(100, 'Burger', 'Pao, carne e queijo', 25, 'comercializacao', 20, false, true, 1, null), "
             "(21, 'Catupiry', null, 6, 'comercializavel', 20, false, true, 2, :foto), "
             "(22, 'Cheddar', null, 5, 'comercializavel', 20, false, null, 1, :texto), "
             "(23, '   ', null, 5, 'comercializavel', 20, false, true, 3, null), "
             "(31, 'Ketchup', null, 2, 'comercializavel', 30, false, true, 1, null), "
             "(32, 'Mostarda', null, 2, 'materia prima', 30, false, true, 2, null), "
             "(33, 'Maionese', null, 2, ' comercializavel', 30, false, true, 3, null), "
             "(41, 'Bacon G', null, 4, 'comercializavel', 40, false, true, 1, null), "
             "(51, 'Sem nome', null, 4, 'comercializavel', 50, false, true, 1, null), "
             "(61, 'Bloqueado', null, 4, 'comercializavel', 60, false, true, 1, null), "
             "(71, 'Inativo', null, 4, 'comercializavel', 70, true, true, 1, null)",
             {{"foto", png(60)}, {"texto", QByteArray("isto e um texto comum guardado no lugar da foto do item")}});
        // This is the only product of group 60, so the group is left with nothing to offer.
        exec("update produto set naoenviardelivery = true where codproduto = 61");
        // Link 102 is inserted before 101 but has the later position, which shows which of the two
        // decides the order. Size 0 in link 103 means no restriction, while size 2 in 104 ties the
        // group to one size. Link 108 has the type TAMANHO and 109 is inactive.
        exec("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, tipo, obs, "
             "quantidademaxima, posicao, obrigatorio, inativo, codtamanho_aplicavel, modo_selecao) values "
             "(102, 100, 20, 'Pago', ' Bordas extra ', 0, 2, false, false, null, 'MULTIPLO'), "
             "(101, 100, 20, 'Pago', null, 5, 1, true, false, null, 'unico'), "
             "(103, 100, 30, 'Grátis', null, 3, 3, false, false, 0, 'MULTIPLO'), "
             "(104, 100, 40, 'Pago', null, 1, 4, false, false, 2, null), "
             "(105, 100, 50, 'Pago', null, 1, 5, false, false, null, null), "
             "(106, 100, 60, 'Pago', null, 1, 6, false, false, null, null), "
             "(107, 100, 70, 'Pago', null, 1, 7, false, false, null, null), "
             "(108, 100, 20, 'TAMANHO', null, 1, 8, false, false, null, null), "
             "(109, 100, 30, 'Pago', null, 1, 9, false, true, null, null)");
    }
    // The statements contain accented text such as 'Grátis', so they are read as UTF-8.
    void exec(const char* sql, const bd::Parametros& p = {}) { conn().executar(QString::fromUtf8(sql), p); }
};

} // namespace

TEST_F(CargaPublicacao, codigoZeroOuAusenteDaNulo) {
    TIntegracaoV2ProdutoPublicacao loader(conn());
    // The command counter shows that codes of 0 and below are answered without going to the
    // database. The code 999 could exist, so it is looked up before null is returned.
    const qint64 antes = conn().contadorComandos();
    EXPECT_EQ(loader.Carregar(0), nullptr);
    EXPECT_EQ(loader.Carregar(-3), nullptr);
    EXPECT_EQ(conn().contadorComandos(), antes);
    EXPECT_EQ(loader.Carregar(999), nullptr);
}

TEST_F(CargaPublicacao, fachadaComTamanhosCategoriaSetorEFoto) {
    TIntegracaoV2ProdutoPublicacao loader(conn());
    const auto p = loader.Carregar(1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Nome, "Pizza");
    EXPECT_EQ(p->Descricao, "Pizza"); // blank application text
    EXPECT_DOUBLE_EQ(p->Preco, 25);   // lowest active size above 0, sent or not (the inactive 10 is not)
    EXPECT_TRUE(p->TemPromocional);
    EXPECT_DOUBLE_EQ(p->PrecoPromocional, 20);
    // The 8 units promised exceed the 5 in stock; the difference of -3 is sent as 0 and not as a
    // negative stock.
    EXPECT_DOUBLE_EQ(p->Estoque, 0); // 5 in stock, 8 promised to delivery
    // The column for the minimum is null, which gives 1, while the maximum and the increment come
    // from the row.
    EXPECT_DOUBLE_EQ(p->QtdMinima, 1);
    EXPECT_DOUBLE_EQ(p->QtdMaxima, 4);
    EXPECT_DOUBLE_EQ(p->Incremento, 0.5);
    EXPECT_EQ(p->Unidade, "UN");
    EXPECT_EQ(p->Observacao, "sem cebola");
    EXPECT_EQ(p->DiasSemana, "SEG");
    EXPECT_EQ(p->CodigosBarras, "789,790");
    EXPECT_EQ(p->Ordem, 7);
    EXPECT_TRUE(p->Ativo);
    EXPECT_TRUE(p->PermiteVenda);
    EXPECT_TRUE(p->EhFachada);
    // The name of the size group includes the product code, so two facades with the same
    // description get different groups.
    EXPECT_EQ(p->NomeGrupoTamanho, "Tamanho Pizza (1)");

    const auto& c = p->Categoria();
    EXPECT_EQ(c.CodigoExterno, "10");
    EXPECT_EQ(c.Nome, "Pizzas");
    EXPECT_EQ(c.Descricao, "Massa fina");
    EXPECT_EQ(c.DiasSemana, "SEG,TER");
    EXPECT_TRUE(c.Ativo);
    ASSERT_TRUE(c.TemSetor());
    EXPECT_EQ(c.Setor()->CodigoExterno, "1");
    // The sector name keeps its surrounding spaces, unlike the size names checked further down.
    EXPECT_EQ(c.Setor()->Nome, " Cozinha ");

    ASSERT_TRUE(p->TemImagem);
    // The Base64 text is broken into lines of 76 characters. The 100 bytes of the photo become 136
    // characters, one full line and one of 60.
    const QStringList linhas = p->ImagemBase64.split("\r\n");
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].size(), 76);
    // QString::remove changes the text of the product itself, so the lines have to be split off
    // before this.
    EXPECT_EQ(QByteArray::fromBase64(p->ImagemBase64.remove("\r\n").toLatin1()), png(100));

    // Only products 2 and 3 are left of the five. The numbers in Ordem are given after filtering,
    // so they run 1, 2 without gaps.
    ASSERT_EQ(p->Tamanhos.size(), 2u);
    const auto& t1 = *p->Tamanhos[0];
    EXPECT_EQ(t1.CodigoExterno, 2);
    EXPECT_EQ(t1.Nome, "Pequena");
    EXPECT_DOUBLE_EQ(t1.Preco, 30);
    EXPECT_EQ(t1.MaxSabores, 2);
    EXPECT_EQ(t1.ModoPrecoMeioMeio, "MEDIA");
    EXPECT_EQ(t1.Ordem, 1);
    const auto& t2 = *p->Tamanhos[1];
    EXPECT_EQ(t2.CodigoExterno, 3);
    // Size 2 has nulls for both settings: the number of flavours becomes 1 and the price mode
    // becomes MAIOR.
    EXPECT_EQ(t2.MaxSabores, 1);
    EXPECT_EQ(t2.ModoPrecoMeioMeio, "MAIOR");
    EXPECT_EQ(t2.Ordem, 2);
    EXPECT_TRUE(p->EmitirTamanhos());
    // Add-ons are to be emitted although the product has none, so this answer must not be confused
    // with TemAdicionais.
    EXPECT_TRUE(p->EmitirAdicionais());
    EXPECT_FALSE(p->TemAdicionais());
    // Leaving out some of the sizes gives no warning as long as others are sent; the next test
    // shows the case where none remain.
    EXPECT_TRUE(p->Avisos().isEmpty());
}

TEST_F(CargaPublicacao, fachadaComTodosOsTamanhosZeradosNaoEmiteTamanhos) {
    // All five sizes lose their price, which leaves the facade without a single one to send.
    exec("update produto set preco = 0 where codproduto_fachada = 1");
    const auto p = TIntegracaoV2ProdutoPublicacao(conn()).Carregar(1);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Tamanhos.empty());
    // The three answers together tell this case from a product that never had sizes: the rows were
    // read, the filter removed them, and so no size list may be sent.
    EXPECT_TRUE(p->ConsultouTamanhos);
    EXPECT_TRUE(p->TamanhosFiltrados);
    EXPECT_FALSE(p->EmitirTamanhos());
    EXPECT_DOUBLE_EQ(p->Preco, 0); // no size above 0: the facade's own price
    // The facade has five size rows, but the text speaks of 4 because the inactive product 5 is
    // not counted.
    EXPECT_EQ(p->Avisos(), QStringList({"os tamanhos nao foram enviados: os 4 do cadastro estao inativos, bloqueados "
                                        "para delivery, sem nome ou com preco zerado"}));
}

TEST_F(CargaPublicacao, gruposDeAdicionaisOpcoesEFotosComAvisos) {
    TIntegracaoV2ProdutoPublicacao loader(conn());
    // Of the nine links, 101, 102, 103 and 106 lead to a query for options. Link 104 is for one
    // size and 105 belongs to a group without a name, so neither needs one, and 107 to 109 are not
    // returned by the query for links.
    const qint64 antes = conn().contadorComandos();
    const auto p = loader.Carregar(100);
    ASSERT_TRUE(p);
    // product, sizes, blocked set, links, one per named link of the product's own (4), photos
    EXPECT_EQ(conn().contadorComandos() - antes, 9);
    EXPECT_EQ(p->Descricao, "Pao, carne e queijo");
    EXPECT_FALSE(p->EmitirTamanhos());
    EXPECT_FALSE(p->TamanhosFiltrados); // no size rows at all
    EXPECT_FALSE(p->Categoria().TemSetor());

    // The groups follow the position of their links: 101, 102 and 103. The size of the list is
    // asserted first because the lines below index into it.
    ASSERT_EQ(p->GruposAdicionais.size(), 3u);
    const auto& bordas = *p->GruposAdicionais[0];
    EXPECT_EQ(bordas.CodigoExterno, "20-100"); // the lower link id
    EXPECT_EQ(bordas.Nome, "Bordas");
    EXPECT_EQ(bordas.ModoSelecao, "unico");
    // The link allows 5, but the mode of single selection reduces the limit to 1.
    EXPECT_EQ(bordas.Limite, 1);
    EXPECT_TRUE(bordas.Obrigatorio);
    EXPECT_FALSE(bordas.Gratis);
    EXPECT_EQ(bordas.Ordem, 1);
    // Product 100 belongs to group 20 itself and is therefore among the options of its own group.
    ASSERT_EQ(bordas.Opcoes.size(), 3u); // the blank name left out; Cheddar shown although exibirtablet is null
    EXPECT_EQ(bordas.Opcoes[0]->Nome, "Burger");
    EXPECT_EQ(bordas.Opcoes[1]->Nome, "Cheddar");
    EXPECT_DOUBLE_EQ(bordas.Opcoes[1]->Preco, 5);
    // The photo column of Cheddar holds plain text. The option is still sent, only without its
    // image.
    EXPECT_FALSE(bordas.Opcoes[1]->TemImagem);
    EXPECT_EQ(bordas.Opcoes[2]->CodigoExterno, 21);
    EXPECT_TRUE(bordas.Opcoes[2]->TemImagem);
    // Sixty bytes encode to 80 characters, more than one line of 76. Line breaks need not be
    // removed here because fromBase64 skips characters outside its alphabet by default.
    EXPECT_EQ(QByteArray::fromBase64(bordas.Opcoes[2]->ImagemBase64.toLatin1()), png(60));

    const auto& extra = *p->GruposAdicionais[1];
    // A second link to the same group would get the same code 20-100, so the key of the link is
    // added to keep them apart. Its trimmed obs replaces the name of the group.
    EXPECT_EQ(extra.CodigoExterno, "20-100-102");
    EXPECT_EQ(extra.Nome, "Bordas extra");
    EXPECT_EQ(extra.Limite, -1); // maximum 0 means no limit
    EXPECT_EQ(extra.Opcoes.size(), 3u);

    const auto& molhos = *p->GruposAdicionais[2];
    EXPECT_EQ(molhos.CodigoExterno, "30-100");
    // The group is free, so Ketchup goes out at 0 although its own price is 2.
    EXPECT_TRUE(molhos.Gratis);
    EXPECT_EQ(molhos.Limite, 3);
    ASSERT_EQ(molhos.Opcoes.size(), 1u); // Mostarda and " comercializavel" Maionese are blocked
    EXPECT_EQ(molhos.Opcoes[0]->Nome, "Ketchup");
    EXPECT_DOUBLE_EQ(molhos.Opcoes[0]->Preco, 0);

    // Warnings follow the order of the links, with the photos last. Cheddar appears in two groups
    // but its photo is reported once. The option with a blank name and the links 107 to 109 are
    // dropped without a warning.
    EXPECT_EQ(p->Avisos(),
              QStringList({"grupo \"So G\" ficou de fora: no cadastro ele vale so para um tamanho, e na plataforma o "
                           "grupo vale para o produto inteiro",
                           "um grupo de adicional (categoria 50) ficou de fora: esta sem nome no cadastro",
                           "grupo \"Vazio\" ficou de fora: nenhum item dele pode ir ao delivery",
                           "foto do complemento \"Cheddar\" nao enviada: o arquivo do cadastro nao e uma imagem"}));

    // The blocked set is read once per loader.
    const qint64 depois = conn().contadorComandos();
    ASSERT_TRUE(loader.Carregar(1));
    // Three commands remain for product 1: the product, its sizes and its links. With no links
    // there are no options or option photos to read.
    EXPECT_EQ(conn().contadorComandos() - depois, 3);
}

TEST_F(CargaPublicacao, bloqueioNuloseProdutoSemGrupo) {
    // Keeps two ideas apart. Only naoenviardelivery sets BloqueiaDelivery, while an inactive
    // product or a null class just makes it not active. Spaces and capitals in the class do no
    // harm to the product itself, and a blocked group leaves the product active.
    struct Caso {
        const char* nome;
        const char* sql;
        bool ativo, bloqueia;
    };
    const Caso casos[] = {
        {"nao enviar", "update produto set naoenviardelivery = true where codproduto = 200", false, true},
        {"inativo", "update produto set inativo = true where codproduto = 200", false, false},
        {"classe nula", "update produto set classe = null where codproduto = 200", false, false},
        {"classe com espaco", "update produto set classe = '  COMERCIALIZAVEL' where codproduto = 200", true, false},
        {"grupo bloqueado", "update produto set codgrupo = 80 where codproduto = 200", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Product 200 is created anew for each case, so the change made by one does not carry over
        // to the next.
        exec("delete from produto where codproduto = 200");
        exec("insert into produto (codproduto, descricao, preco, classe) values (200, 'Suco', 8, 'comercializavel')");
        exec(c.sql);
        const auto p = TIntegracaoV2ProdutoPublicacao(conn()).Carregar(200);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Ativo, c.ativo);
        EXPECT_EQ(p->PermiteVenda, c.ativo);
        EXPECT_EQ(p->BloqueiaDelivery, c.bloqueia);
    }
    // Relies on the last case of the loop, which left product 200 in group 80. The block shows on
    // the category, not on the product.
    const auto g = TIntegracaoV2ProdutoPublicacao(conn()).Carregar(200);
    EXPECT_TRUE(g->Categoria().Bloqueada);
    EXPECT_FALSE(g->Categoria().Ativo);

    // Every column null but the key: a product without group, price or name.
    exec("insert into produto (codproduto, inativo, exibirtablet, eh_fachada, tem_adicionais) "
         "values (300, null, null, null, null)");
    const auto vazio = TIntegracaoV2ProdutoPublicacao(conn()).Carregar(300);
    ASSERT_TRUE(vazio);
    EXPECT_EQ(vazio->Nome, "");
    EXPECT_DOUBLE_EQ(vazio->Preco, 0);
    // A null class is enough to make the product inactive, as one of the cases above shows, so a
    // row with nothing filled in is not offered for sale.
    EXPECT_FALSE(vazio->Ativo);
    EXPECT_EQ(vazio->Categoria().CodigoExterno, "");
    EXPECT_FALSE(vazio->Categoria().TemSetor());
    EXPECT_FALSE(vazio->TemImagem);
    EXPECT_FALSE(vazio->EhFachada);
    EXPECT_TRUE(vazio->Avisos().isEmpty());

    // A photo that is no image stays out with a warning.
    exec("update produto set fotonobanco = :f where codproduto = 300",
         {{"f", QByteArray("<html><body>pagina de erro guardada como foto</body></html>")}});
    const auto semFoto = TIntegracaoV2ProdutoPublicacao(conn()).Carregar(300);
    EXPECT_FALSE(semFoto->TemImagem);
    EXPECT_TRUE(semFoto->ImagemBase64.isEmpty());
    // A photo of the product itself gets a text without a name, unlike the one for an add-on,
    // which says whose photo it is.
    EXPECT_EQ(semFoto->Avisos(), QStringList({"foto nao enviada: o arquivo do cadastro nao e uma imagem"}));
}

TEST_F(CargaPublicacao, carregadoNoNivelDaLojaERecusa) {
    // The whole road of a store at the resale price without fallback.
    exec("update produto set precorevenda = 28 where codproduto = 2");
    exec("update produto set precorevenda = 4.5 where codproduto = 21");
    TIntegracaoV2ProdutoPublicacao loader(conn());
    auto pizza = loader.Carregar(1);
    QString motivo;
    // With false there is no fallback to the sale price, so whatever has no resale price drops
    // out. The loaded product is changed in place, and motivo stays empty when it can still be
    // sent.
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), pizza.get(), "REVENDA", false, motivo);
    EXPECT_TRUE(motivo.isEmpty());
    ASSERT_EQ(pizza->Tamanhos.size(), 1u);
    // Size P at 28 is the only one left, so it gives the price of the facade. The promotion of 20
    // belongs to the sale price and is dropped at this level.
    EXPECT_DOUBLE_EQ(pizza->Preco, 28);
    EXPECT_FALSE(pizza->TemPromocional);
    EXPECT_EQ(pizza->Avisos().last(), QString::fromUtf8("tamanho \"Grande\" ficou de fora: preço de revenda zerado"));

    auto burger = loader.Carregar(100);
    TIntegracaoV2ProdutoPublicacao::AplicarPrecoEnvio(conn(), burger.get(), "REVENDA", false, motivo);
    // The burger has no resale price of its own, so motivo now explains why it cannot be sent. The
    // caller has to read it, since the product object remains and its groups have been adjusted as
    // well.
    EXPECT_EQ(motivo, QString::fromUtf8("preço de revenda zerado no cadastro (esta integração envia o preço de revenda)."));
    ASSERT_EQ(burger->GruposAdicionais.size(), 3u); // the free group stays with its 0
    // Of the three options only Catupiry has a resale price; Burger and Cheddar leave the group.
    EXPECT_EQ(burger->GruposAdicionais[0]->Opcoes.size(), 1u);
    EXPECT_DOUBLE_EQ(burger->GruposAdicionais[0]->Opcoes[0]->Preco, 4.5);
    // In a free group a price of 0 is intended and is not taken for a missing one.
    EXPECT_DOUBLE_EQ(burger->GruposAdicionais[2]->Opcoes[0]->Preco, 0);
}

TEST_F(CargaPublicacao, precosDeEnvioDeUmaListaNumaConsulta) {
    exec("update produto set precorevenda = 28, precorevista = 0 where codproduto = 2");
    exec("update produto set precorevenda = null, precorevista = 55 where codproduto = 3");
    exec("update produto set precorevenda = 1 where codproduto = 4"); // active, blocked: still a size of the family
    exec("update produto set precorevenda = 2 where codproduto = 5"); // inactive: never
    // The P.M.C of 0.001 counts as no price: the cases below expect 0 without the fallback and the
    // sale price of 2 with it.
    exec("update produto set precorevenda = 7.5, precorevista = 0.001 where codproduto = 31");

    // Codes that are not positive and the unknown 999 are mixed in. They are left out of the
    // result, which therefore has three entries.
    const QList<int> codigos{1, 31, 21, 0, -1, 999};
    struct Caso {
        const char* nivel;
        bool usarVenda;
        double fachada, ketchup, catupiry;
    };
    // For the facade the lowest price among its active sizes counts. At resale these are 28 and 1,
    // giving 1. At P.M.C with the fallback they are 30, 55, 40 and 25, giving 25. The level is
    // read without regard to spaces or capitals.
    const Caso casos[] = {
        {"REVENDA", false, 1, 7.5, 0},      // facade: lowest size level price
        {" revenda ", true, 1, 7.5, 6},     // missing level price: the sale price
        {"PMC", false, 55, 0, 0},           // only G has a P.M.C
        {"pmc", true, 25, 2, 6},            // X (no size name) still counts; sizes fall back to their price
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nivel);
        const qint64 antes = conn().contadorComandos();
        const auto precos = TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(conn(), codigos, c.nivel, c.usarVenda);
        // The whole list costs one command, however many codes it holds.
        EXPECT_EQ(conn().contadorComandos() - antes, 1);
        EXPECT_EQ(precos.size(), 3);
        // The default of -1 tells a product missing from the map apart from one that is present
        // with price 0.
        EXPECT_DOUBLE_EQ(precos.value(1, -1), c.fachada);
        EXPECT_DOUBLE_EQ(precos.value(31, -1), c.ketchup);
        EXPECT_DOUBLE_EQ(precos.value(21, -1), c.catupiry);
    }
    // A facade without any qualifying size sends 0.
    exec("update produto set inativo = true where codproduto_fachada = 1");
    // The fallback is on, yet the inactive sizes do not count even with their sale price, so there
    // is nothing to take the lowest of.
    EXPECT_DOUBLE_EQ(TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(conn(), {1}, "REVENDA", true).value(1, -1), 0);

    // At the sale level there is nothing to replace, and without a positive code there is nothing
    // to look up. Both give an empty map, so callers must keep the price they already have; the
    // counter below confirms that no command ran.
    const qint64 antes = conn().contadorComandos();
    EXPECT_TRUE(TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(conn(), codigos, "VENDA", true).isEmpty());
    EXPECT_TRUE(TIntegracaoV2ProdutoPublicacao::PrecosDeEnvio(conn(), {0, -2}, "REVENDA", true).isEmpty());
    EXPECT_DOUBLE_EQ(TIntegracaoV2ProdutoPublicacao::PrecoDeEnvio(conn(), 31, "", false, 9.9), 9.9);
    EXPECT_EQ(conn().contadorComandos(), antes);
    EXPECT_DOUBLE_EQ(TIntegracaoV2ProdutoPublicacao::PrecoDeEnvio(conn(), 31, "REVENDA", false, 9.9), 7.5);
    // An unknown product gives back the price passed in, not 0, so a failed lookup does not turn
    // into a free item.
    EXPECT_DOUBLE_EQ(TIntegracaoV2ProdutoPublicacao::PrecoDeEnvio(conn(), 999, "REVENDA", false, 9.9), 9.9);
}

TEST_F(CargaPublicacao, textosDoMontadoLidosComOsMesmosNomes) {
    exec("insert into grupoopcoes (codgrupoopcoes, descricao, observacao, exibirassistente) "
         "values (5, 'Ponto da carne', 'escolha um', true)");
    exec("insert into opcoesitens (codgrupoopcoes, descricao, posicao) values (5, 'Bem passado', 2), "
         "(5, 'Mal passado', 1), (6, 'Outro grupo', 1)");
    const auto g = conn().executar(produto_montado_sql::SQLGrupoOpcoes(), {{"codgrupoopcoes", 5}});
    ASSERT_EQ(g.linhas(), 1);
    // The column names are part of the contract, because the rows are read by name; renaming one
    // in the SQL would break the readers.
    EXPECT_EQ(g.nomesColunas(), QStringList({"codgrupoopcoes", "descricao", "observacao", "exibirassistente"}));
    const auto itens = conn().executar(produto_montado_sql::SQLItensDoGrupoOpcoes(), {{"codgrupoopcoes", 5}});
    ASSERT_EQ(itens.linhas(), 2);
    // "Mal passado" was inserted second but has position 1, so the position decides. The item of
    // group 6 is not returned.
    EXPECT_EQ(itens.valor(0, "descricao").toString(), "Mal passado");

    // Flavour sizes of a group: only sizes taking more than one flavour.
    exec("update produto set codgrupo = 10 where codproduto_fachada = 1");
    const auto sabores = conn().executar(produto_montado_sql::SQLProdutosDoGrupo(), {{"cg", 10}});
    QList<int> cods;
    for (int i = 0; i < sabores.linhas(); ++i)
        cods << sabores.valor(i, "codproduto").toInt();
    // Products 2 and 4 have sizes that take 2 flavours. Product 3 has no number set, 5 is
    // inactive, 6 takes one flavour and the facade has no size. Product 4 is included although it
    // is blocked for delivery.
    EXPECT_EQ(cods, QList<int>({2, 4}));
    EXPECT_EQ(sabores.nomesColunas(), QStringList({"codproduto", "descricao", "preco", "nomeimagemapi", "codtamanho",
                                                   "codproduto_fachada"}));
    const auto links = conn().executar(produto_montado_sql::SQLGruposAdicionaisDoProduto(), {{"codproduto", 100}});
    EXPECT_EQ(links.linhas(), 6); // neither the TAMANHO link, the inactive one, nor the group with no active product
    EXPECT_EQ(links.valor(0, "codprodutogrupoadicionais").toInt(), 101);
    // Index 3 is link 104, whose mode is null in the table; the query itself supplies UNICO.
    EXPECT_EQ(links.valor(3, "modo_selecao").toString(), "UNICO");
}

TEST_F(CargaPublicacao, passoDeBancoRodaDeNovoSobreVisaoJaExistente) {
    // An installation whose scripts made the view with other columns keeps it.
    exec("drop view vw_produto_pesquisa");
    // The first column has a different name on purpose. PostgreSQL refuses to rename the columns
    // of an existing view through create or replace, so a step that did this blindly would throw
    // here.
    exec("create view vw_produto_pesquisa as select p.descricao as nome_outro, p.codproduto, "
         "p.preco as preco_efetivo, p.eh_fachada, p.tem_adicionais from produto p");
    QFile f(pastaDb() + "/passos/1070_produto_publicacao.sql");
    // Stops the test if the script cannot be opened; an empty text would otherwise run without an
    // error and prove nothing.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NO_THROW(bd::executarScript(conn(), QString::fromUtf8(f.readAll())));
    // The column nome_outro still answers, which shows that the step left the existing view alone.
    EXPECT_EQ(conn().executar("select nome_outro from vw_produto_pesquisa where codproduto = 2").valor(0, 0), "Pizza P");
    // The loader must also work with that view in place, here for a product that is itself a size
    // of the facade.
    ASSERT_TRUE(TIntegracaoV2ProdutoPublicacao(conn()).Carregar(2));
}
