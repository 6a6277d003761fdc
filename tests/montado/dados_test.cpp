// The built-to-order catalogue read from PostgreSQL, the assembled item built
// from it, and that item stored in an order at the total the wizard showed.
#include "montado/wizard_montado_dados.h"
#include "montado/wizard_montado_regras.h"
#include "montado/wizard_montado_venda.h"
#include "montado/fixture_catalogo.h"

#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

using teste::CatalogoMontado;
using teste::R;

// Each expectation here answers to a row that CriarPizza writes, so a changed price, position or
// link there changes the numbers below. One CarregarCatalogo call brings sizes, flavours, groups
// and options, while the products of a group wait for CarregarItensDoGrupo.
TEST_F(CatalogoMontado, FachadaComTamanhosSaboresGruposEOpcoes) {
    TWizardCatalogo c;
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    EXPECT_EQ(c.CodProduto, fachada);
    EXPECT_EQ(c.Preco, R("30.00"));
    EXPECT_TRUE(c.EhFachada && c.OferecerObs);
    ASSERT_EQ(c.Tamanhos.size(), 3); // the inactive variant is left out
    EXPECT_EQ(c.Tamanhos[0].CodProduto, vP);
    EXPECT_EQ(c.Tamanhos[1].Rotulo(), QStringLiteral("M"));
    EXPECT_EQ(c.Tamanhos[1].ModoPrecoMeioMeio, QStringLiteral("MEDIA"));
    EXPECT_EQ(c.Tamanhos[2].MaxSabores, 3);
    EXPECT_EQ(c.Tamanhos[2].Preco, R("40.00"));
    // Flavours by size, position, name; whole-only and inactive ones left out.
    ASSERT_EQ(c.Sabores.size(), 3);
    // Mussarela, the one flavour of size M, precedes the two of size G. Within G the position
    // outranks the name: Quatro queijos has 1 and Calabresa 2.
    EXPECT_EQ(c.Sabores[0].CodProduto, mussarela);
    EXPECT_EQ(c.Sabores[1].CodProduto, queijos);
    EXPECT_EQ(c.Sabores[2].CodProduto, calabresa);
    EXPECT_EQ(c.Sabores[2].CodTamanho, tG);
    // The facade has six links and three survive: the one whose only product is inactive, the one
    // of type TAMANHO and the inactive one are dropped. The survivors have positions 1, 2 and 4,
    // so an index here is not a position.
    ASSERT_EQ(c.Grupos.size(), 3);
    EXPECT_EQ(c.Grupos[0].CodProdutoGrupoAdicionais, lBordas);
    EXPECT_EQ(c.Grupos[0].NomeGrupo, QStringLiteral("Bordas"));
    EXPECT_TRUE(c.Grupos[0].Obrigatorio);
    EXPECT_EQ(c.Grupos[0].ModoSelecao, msQuantidade);
    EXPECT_EQ(c.Grupos[0].QuantidadeMaxima, 2);
    // The flag tells a group not yet read from one that was read and found empty, since Itens is
    // empty in both cases.
    EXPECT_FALSE(c.Grupos[0].ItensCarregados);
    EXPECT_TRUE(c.Grupos[0].Itens.isEmpty());
    EXPECT_FALSE(c.Grupos[1].Cobra());
    EXPECT_EQ(c.Grupos[2].CodTamanhoAplicavel, tM);
    EXPECT_EQ(c.Grupos[2].Comportamento, cpIncorporado);
    // The blank caption gives way to the option group's name; options by position.
    EXPECT_EQ(c.TituloOpcoes, QStringLiteral("Ponto da massa"));
    ASSERT_EQ(c.Opcoes.size(), 2);
    EXPECT_EQ(c.Opcoes[0].Descricao, QStringLiteral("Grossa"));
    EXPECT_EQ(c.Opcoes[1].CodGrupoOpcoes, opcoes);

    // Products of a group are read on the first visit only.
    TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, c.Grupos[0]);
    // Bordas has three products, but Cheddar is inactive and Oculta has exibirtablet false, which
    // leaves Catupiry.
    ASSERT_EQ(c.Grupos[0].Itens.size(), 1);
    EXPECT_EQ(c.Grupos[0].Itens[0].CodProduto, catupiry);
    EXPECT_EQ(c.Grupos[0].Itens[0].Preco, R("5.00"));
    // Changes the price behind the loaded group. The next call must leave the list alone and keep
    // 5.00; a second read would bring 9.00.
    conn().executar(QStringLiteral("update produto set preco = 9 where codproduto = :p"), {{"p", catupiry}});
    TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, c.Grupos[0]);
    EXPECT_EQ(c.Grupos[0].Itens[0].Preco, R("5.00"));
    // A free link lists its products at 0.
    TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, c.Grupos[1]);
    // Alho costs 3.00 in produto. The zero comes from the link's type, the same one that makes
    // Cobra() false.
    ASSERT_EQ(c.Grupos[1].Itens.size(), 1);
    EXPECT_EQ(c.Grupos[1].Itens[0].Preco, Currency());
}

TEST_F(CatalogoMontado, CasosQueFaltamOuSeDesligam) {
    TWizardCatalogo c;
    // A leftover code, to show that a failed load also clears the catalogue it was given.
    c.CodProduto = 5;
    EXPECT_FALSE(TWizardMontadoDados::CarregarCatalogo(conn(), 999999, 0, false, c));
    EXPECT_EQ(c.CodProduto, 0);

    // All sizes whole-only: no flavours though the group has some.
    const int outra = ins(QStringLiteral("insert into produto (descricao, preco, codgrupo, eh_fachada) values "
                                         "('Pizza broto', 20, :g, true) returning codproduto"),
                          {{"g", gPizzas}});
    // tP has max_sabores 1, so this single variant leaves nothing to combine. The new facade
    // shares gPizzas with the first one, so the same flavour rows are within reach and it is the
    // size that keeps them out.
    const int broto = produto("Broto inteira", 20, gVariantes, tP);
    conn().executar(QStringLiteral("update produto set codproduto_fachada = :f where codproduto = :p"),
                    {{"f", outra}, {"p", broto}});
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), outra, 0, false, c));
    EXPECT_EQ(c.Tamanhos.size(), 1);
    EXPECT_TRUE(c.Sabores.isEmpty());
    EXPECT_TRUE(c.Grupos.isEmpty());
    for (const auto& passo : MontarPassos(c, {}))
        EXPECT_NE(passo.Tipo, tpSabores);

    // Options hidden from the wizard: none, whatever qtdopcoes says; both
    // captions blank keep the default title.
    conn().executar(QStringLiteral("update grupoopcoes set exibirassistente = false where codgrupoopcoes = :g"),
                    {{"g", opcoes}});
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    EXPECT_TRUE(c.Opcoes.isEmpty());
    EXPECT_EQ(c.TituloOpcoes, QStringLiteral("Opções"));
    // Shows the options again, now with a blank descricao. The group's observacao was blank from
    // the start, so neither text can serve as the title.
    conn().executar(QStringLiteral("update grupoopcoes set exibirassistente = true, descricao = ' ' "
                                   "where codgrupoopcoes = :g"),
                    {{"g", opcoes}});
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    EXPECT_EQ(c.Opcoes.size(), 2);
    EXPECT_EQ(c.TituloOpcoes, QStringLiteral("Opções"));

    // A plain product with nothing to assemble.
    const int simples = produto("Refrigerante", 6, gBebidas);
    // c still holds the pizza from the load above, so TemEstrutura can be false only if loading
    // replaces the old sizes, groups and options.
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), simples, 0, false, c));
    EXPECT_FALSE(TemEstrutura(c));
    EXPECT_FALSE(TWizardProdutoMontado::ExigePorCodigo(simples, 0, conn()));
    EXPECT_TRUE(TWizardProdutoMontado::ExigePorCodigo(fachada, 0, conn()));
    EXPECT_FALSE(TWizardProdutoMontado::ExigePorCodigo(999999, 0, conn()));
    // The flag alone makes the wizard required, as this product is linked to no group. Whether
    // there is something to show is left to PodeExibir.
    conn().executar(QStringLiteral("update produto set tem_adicionais = true where codproduto = :p"), {{"p", simples}});
    EXPECT_TRUE(TWizardProdutoMontado::ExigePorCodigo(simples, 0, conn()));
}

TEST_F(CatalogoMontado, ObservacoesEFotos) {
    // The first text comes back trimmed, the blank one is dropped, and the one of vP does not show
    // up under the facade.
    conn().executar(QStringLiteral("insert into observacoes (codproduto, observacao) values (:p, '  bem passado '), "
                                   "(:p, '   '), (:p, 'sem cebola'), (:o, 'de outro')"),
                    {{"p", fachada}, {"o", vP}});
    EXPECT_EQ(TWizardMontadoDados::CarregarObservacoes(&conn(), fachada),
              (QStringList{QStringLiteral("bem passado"), QStringLiteral("sem cebola")}));
    // No connection or no product code gives an empty list instead of an error.
    EXPECT_TRUE(TWizardMontadoDados::CarregarObservacoes(nullptr, fachada).isEmpty());
    EXPECT_TRUE(TWizardMontadoDados::CarregarObservacoes(&conn(), 0).isEmpty());

    // This photo has 12 bytes, under the ceiling of 32 used below. The one of queijos has 64 and
    // is over it.
    conn().executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = :p"),
                    {{"f", QByteArray("\x89PNG-pequena")}, {"p", calabresa}});
    conn().executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = :p"),
                    {{"f", QByteArray(64, 'x')}, {"p", queijos}});
    conn().executar(QStringLiteral("update produto set fotonobanco = ''::bytea where codproduto = :p"),
                    {{"p", mussarela}});
    QMap<QString, QByteArray> lidas;
    const auto guardar = [&](const QString& chave, QIODevice& fluxo) { lidas[chave] = fluxo.readAll(); };
    // The blank before the second code matters: its photo is delivered under the higher ceiling,
    // so blanks around a key are tolerated.
    const QString chaves = QStringLiteral("%1, %2,abc,%3").arg(calabresa).arg(queijos).arg(mussarela);
    // The over-ceiling and the empty photo are not handed; the odd key is dropped.
    EXPECT_TRUE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, 32, guardar));
    ASSERT_EQ(lidas.size(), 1);
    EXPECT_EQ(lidas.value(QString::number(calabresa)), QByteArray("\x89PNG-pequena"));
    lidas.clear();
    // This ceiling admits the 64-byte photo too, so two arrive. The empty one is skipped under
    // either ceiling.
    EXPECT_TRUE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, TWizardMontadoDados::TetoFotoWizard, guardar));
    EXPECT_EQ(lidas.size(), 2);
    // False means the load could not run: no key, no connection or no callback. Photos that are
    // merely skipped still give true, as above.
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(&conn(), QStringLiteral("  "), 32, guardar));
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(nullptr, chaves, 32, guardar));
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, 32, {}));
    // A callback that throws fails the load without escaping.
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, 32, [](const QString&, QIODevice&) {
        // The 12-byte photo passes the ceiling, so the callback does get called and its exception
        // turns into false.
        throw std::runtime_error("imagem inválida");
    }));
}

TEST_F(CatalogoMontado, ItemMontadoETotalGravadoIgualAoMostrado) {
    TWizardCatalogo c;
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    // The groups must be read before the choices are checked: PrimeiroErro asks for a visit to a
    // mandatory group that was not loaded, such as Bordas, and the add-on prices come from the
    // loaded Itens.
    for (auto& g : c.Grupos)
        TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, g);
    TWizardEscolhas e;
    // Add-ons of the M-only group, then size G: they are dropped.
    e.IdxTamanho = 1;
    e.DefinirQuantidadeDoItem(lExtrasM, azeitona, 1);
    // Only the index changes; azeitona stays among the choices. Pricing and MontarConfig leave it
    // out because its group applies to size M.
    e.IdxTamanho = 2;
    e.MeioMeio = true;
    // Two flavours are needed. The variants are in another group than the flavours, so size G is
    // not a flavour of its own that could count as the first.
    e.AlternarSabor(queijos);
    e.AlternarSabor(calabresa);
    e.DefinirQuantidadeDoItem(lBordas, catupiry, 2);
    e.DefinirQuantidadeDoItem(lMolhos, alho, 1);
    e.AlternarOpcao(c.Opcoes[1].CodOpcoesItens);
    e.Observacao = QStringLiteral("bem passado");
    e.Quantidade = 2;
    ASSERT_EQ(PrimeiroErro(c, e), QString());
    // Size G charges the dearest flavour, 50.00 against 46.00, so two units make 100.00. The two
    // edges add 2 x 5.00 once for the line, not per unit, and the sauce is free: 110.00.
    const Currency mostrado = TotalDoItem(c, e);
    EXPECT_EQ(mostrado, R("110.00"));

    domain::venda::TItemEstruturadoConfig cfg;
    TWizardProdutoMontado::MontarConfig(c, e, 7, cfg);
    // The item sold is the chosen size variant, not the facade the catalogue was loaded for.
    EXPECT_EQ(cfg.CodProdutoPrincipal, vG);
    EXPECT_EQ(cfg.SequenciaInicial, 7);
    EXPECT_EQ(cfg.SaboresAdicionais, (QVector<int>{queijos, calabresa}));
    // Two and not three, since azeitona belongs to a group for size M. The free sauce stays:
    // costing nothing does not remove it from the item.
    ASSERT_EQ(cfg.Adicionais.size(), 2);
    EXPECT_EQ(cfg.Adicionais[0].CodProduto, catupiry);
    // The link's code goes along with the product's, so a product offered by two groups can be
    // told apart.
    EXPECT_EQ(cfg.Adicionais[0].CodprodutogrupoadicionaisOrigem, lBordas);
    EXPECT_EQ(cfg.Adicionais[0].Quantidade, 2);
    EXPECT_EQ(cfg.Adicionais[1].CodprodutogrupoadicionaisOrigem, lMolhos);
    ASSERT_EQ(cfg.Opcoes.size(), 1);
    EXPECT_EQ(cfg.Opcoes[0].Descricao, QStringLiteral("Fina"));
    EXPECT_EQ(cfg.Observacoes, QStringLiteral("bem passado"));
    // The wizard's unit price of 50.00 is not passed on here, so the sum check below sets
    // TotalDoItem against what the insert works out.
    EXPECT_EQ(cfg.ValorUnitarioOverride, 0);

    const int pedido = ins(QStringLiteral("insert into pedido (codvendedor, cancelado, dataemisao) values (4, false, "
                                          "current_date) returning codpedido"));
    const auto seqs =
        domain::venda::TController_InsercaoItens(conn()).InserirItemEstruturadoPedido(pedido, 4, {}, 0, {}, cfg);
    ASSERT_EQ(seqs.size(), 5); // main, two flavours, two add-ons
    // Main product, flavours and add-ons are separate rows, so the whole order is summed. How the
    // amount is split among them is not checked.
    const double gravado = conn()
                               .executar(QStringLiteral("select sum(valortotal) from produtopedido where codpedido = :p"),
                                         {{"p", pedido}})
                               .unicoValor()
                               .toDouble();
    EXPECT_DOUBLE_EQ(gravado, mostrado.paraDouble());

    // Size M whole in its flavour, with an incorporated add-on: still equal.
    e.Limpar();
    // Limpar has put the quantity back to 1 and turned half-and-half off, so Mussarela will be the
    // whole item. The catalogue keeps its loaded groups.
    e.IdxTamanho = 1;
    e.AlternarSabor(mussarela);
    e.DefinirQuantidadeDoItem(lExtrasM, azeitona, 1);
    e.DefinirQuantidadeDoItem(lBordas, catupiry, 1);
    e.AlternarOpcao(c.Opcoes[0].CodOpcoesItens);
    // The flavour's 38.00 takes the place of the variant's 35.00, and azeitona's 4.00 adds nothing
    // because its group is incorporated.
    const Currency mostradoM = TotalDoItem(c, e);
    EXPECT_EQ(mostradoM, R("43.00")); // the flavour's 38 + 5
    // cfg still holds the first item. Two add-ons afterwards show that it is filled afresh, as
    // appending would give four. Azeitona is one of them: being incorporated affects the price,
    // not the listing.
    TWizardProdutoMontado::MontarConfig(c, e, 1, cfg);
    EXPECT_EQ(cfg.Adicionais.size(), 2);
    const int pedido2 = ins(QStringLiteral("insert into pedido (codvendedor, cancelado, dataemisao) values (4, false, "
                                           "current_date) returning codpedido"));
    ASSERT_FALSE(
        domain::venda::TController_InsercaoItens(conn()).InserirItemEstruturadoPedido(pedido2, 4, {}, 0, {}, cfg).isEmpty());
    // A stored sum of 47.00 would mean that the insert charged the incorporated add-on.
    EXPECT_DOUBLE_EQ(conn()
                         .executar(QStringLiteral("select sum(valortotal) from produtopedido where codpedido = :p"),
                                   {{"p", pedido2}})
                         .unicoValor()
                         .toDouble(),
                     mostradoM.paraDouble());
}

TEST_F(CatalogoMontado, AntesDeExibirOWizard) {
    TWizardCatalogo c;
    // Starts at the success value, so the first refusal below has to overwrite it.
    TWizardMontadoResultado r = wrConfigurado;
    QString msg;
    EXPECT_TRUE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), fachada), c, r, msg));
    // The call that decides also fills c, so a caller can use the catalogue right after a true.
    EXPECT_EQ(c.Tamanhos.size(), 3);
    // No such product: cancelled without a message.
    EXPECT_FALSE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), 999999), c, r, msg));
    EXPECT_EQ(r, wrCancelado);
    EXPECT_TRUE(msg.isEmpty());
    // A facade whose variants are all inactive.
    conn().executar(QStringLiteral("update produto set inativo = true where codproduto_fachada = :f"),
                    {{"f", fachada}});
    // The facade itself is still active, so it is found but has no size to sell. The result equals
    // that of an unknown product; the message tells the two apart.
    EXPECT_FALSE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), fachada), c, r, msg));
    EXPECT_EQ(r, wrCancelado);
    EXPECT_EQ(msg, QStringLiteral("O produto \"Pizza\" está marcado como fachada, mas não tem nenhum tamanho "
                                  "vinculado. Ajuste o cadastro antes de vendê-lo."));
    // A product with add-ons whose groups hold only inactive products.
    const int lanche = produto("Lanche", 18, gPizzas);
    conn().executar(QStringLiteral("update produto set tem_adicionais = true where codproduto = :p"), {{"p", lanche}});
    link(lanche, gBebidas, "", "", 1);
    // ExigePorCodigo goes by the flag, while PodeExibir looks at the groups that were loaded. A
    // caller must therefore expect wrSemEstrutura even for a product that requires the wizard.
    EXPECT_TRUE(TWizardProdutoMontado::ExigePorCodigo(lanche, 0, conn()));
    EXPECT_FALSE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), lanche), c, r, msg));
    EXPECT_EQ(r, wrSemEstrutura);
    // msg held the facade's text from the call before, so this path clears it too.
    EXPECT_TRUE(msg.isEmpty());
}

// Runs without database or screen: the installed function plays the wizard by filling catalogue
// and choices, and Configurar turns them into cfg only when the answer is wrConfigurado.
TEST(WizardMontadoEntrada, ConfigurarPeloExecutorInstalado) {
    domain::venda::TItemEstruturadoConfig cfg;
    // A leftover code, so the 0 below proves that cfg is reset even with no executor installed.
    cfg.CodProdutoPrincipal = 9;
    TWizardProdutoMontado::DefinirExecutar({});
    EXPECT_EQ(TWizardProdutoMontado::Configurar({}, cfg), wrCancelado);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 0);

    // Captured by reference, so assigning to it later changes the answer of the function already
    // installed.
    TWizardMontadoResultado resposta = wrCancelado;
    TWizardProdutoMontado::DefinirExecutar(
        [&](const TWizardMontadoParams& p, TWizardCatalogo& c, TWizardEscolhas& e) {
            c.CodProduto = p.CodProduto;
            c.Tamanhos = {{41, QStringLiteral("G"), Currency::deInteiro(40), 3, QStringLiteral("G"), 3, {}}};
            e.IdxTamanho = 0;
            e.Sabores = {77}; // chosen, then back to whole: not listed
            e.Quantidade = p.Quantidade;
            return resposta;
        });
    TWizardMontadoParams p;
    p.CodProduto = 40;
    // The executor copies this zero into the choices, and cfg must still end with a quantity of 1.
    p.Quantidade = 0;
    p.SequenciaInicial = 3;
    cfg.CodProdutoPrincipal = 9;
    // The executor fills c and e before it answers, yet none of that may reach cfg on a cancel.
    EXPECT_EQ(TWizardProdutoMontado::Configurar(p, cfg), wrCancelado);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 0);
    resposta = wrSemEstrutura;
    EXPECT_EQ(TWizardProdutoMontado::Configurar(p, cfg), wrSemEstrutura);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 0);
    resposta = wrConfigurado;
    EXPECT_EQ(TWizardProdutoMontado::Configurar(p, cfg), wrConfigurado);
    // 41 is the size variant the executor picked; 40 was the product asked for.
    EXPECT_EQ(cfg.CodProdutoPrincipal, 41);
    EXPECT_EQ(cfg.Quantidade, 1);
    EXPECT_EQ(cfg.SequenciaInicial, 3);
    EXPECT_TRUE(cfg.SaboresAdicionais.isEmpty());
    // The installed lambda refers to the local resposta and outlives the call that installed it.
    // Removing it here keeps a later Configurar from reading a variable that is gone.
    TWizardProdutoMontado::DefinirExecutar({});
    EXPECT_TRUE(TWizardProdutoMontado::Exige(true, false));
    EXPECT_TRUE(TWizardProdutoMontado::Exige(false, true));
    EXPECT_FALSE(TWizardProdutoMontado::Exige(false, false));
}

} // namespace
} // namespace mesalto::montado
