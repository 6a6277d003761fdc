// The built-to-order catalogue read from PostgreSQL, the assembled item built
// from it, and that item stored in an order at the total the wizard showed.
#include "montado/wizard_montado_dados.h"
#include "montado/wizard_montado_regras.h"
#include "montado/wizard_montado_venda.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

Currency R(const char* v) { return Currency::deTexto(QString::fromLatin1(v)); }

// A pizza facade with sizes P (whole only), M (two flavours, average) and G
// (three flavours, highest), an inactive variant, flavours of its group, a
// charged edge group, a free sauce group, a group of only inactive products,
// a group bound to size M with an incorporated price, and an option group.
class CatalogoMontado : public teste::TesteComBanco {
protected:
    int ins(const QString& sql, const bd::Parametros& p = {}) {
        return conn().executar(sql, p).unicoValor().toInt();
    }
    int grupo(const char* nome) {
        return ins(QStringLiteral("insert into grupo (nomegrupo) values (:n) returning codgrupo"),
                   {{"n", QString::fromUtf8(nome)}});
    }
    int produto(const char* descricao, double preco, int codGrupo, int codTamanho = 0, bool inativo = false,
                QVariant exibirTablet = QVariant(), int posicao = 0) {
        return ins(QStringLiteral("insert into produto (descricao, preco, codgrupo, codtamanho, inativo, exibirtablet, "
                                  "posicao, quantidade, unidademedida) values (:d, :p, :g, nullif(:t, 0), :i, :e, :o, "
                                  "100, 'UN') returning codproduto"),
                   {{"d", QString::fromUtf8(descricao)},
                    {"p", preco},
                    {"g", codGrupo},
                    {"t", codTamanho},
                    {"i", inativo},
                    {"e", exibirTablet},
                    {"o", posicao}});
    }
    int tamanho(const char* nome, int maxSabores, const char* modo) {
        return ins(QStringLiteral("insert into tamanho (nome, max_sabores, modo_preco_meio_meio) values (:n, :m, :p) "
                                  "returning codtamanho"),
                   {{"n", QString::fromLatin1(nome)}, {"m", maxSabores}, {"p", QString::fromUtf8(modo)}});
    }
    int link(int codProduto, int codGrupo, const char* tipo, const char* comportamento, int posicao,
             bool obrigatorio = false, int codTamanho = 0, bool inativo = false) {
        return ins(QStringLiteral("insert into produtogrupoadicionais (codproduto, codgrupo, tipo, comportamento_preco, "
                                  "posicao, obrigatorio, codtamanho_aplicavel, inativo, obs, quantidademinima, "
                                  "quantidademaxima, modo_selecao) values (:p, :g, :t, :c, :o, :b, nullif(:s, 0), :i, "
                                  "'', 0, 2, 'QUANTIDADE') returning codprodutogrupoadicionais"),
                   {{"p", codProduto},
                    {"g", codGrupo},
                    {"t", QString::fromUtf8(tipo)},
                    {"c", QString::fromLatin1(comportamento)},
                    {"o", posicao},
                    {"b", obrigatorio},
                    {"s", codTamanho},
                    {"i", inativo}});
    }

    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, estoquenegativo) "
                                       "values (false, true)"));
        tP = tamanho("P", 1, "MAIOR");
        tM = tamanho("M", 2, "MEDIA");
        tG = tamanho("G", 3, "MAIOR");
        gPizzas = grupo("Pizzas");
        gVariantes = grupo("Variantes");
        gBordas = grupo("Bordas");
        gMolhos = grupo("Molhos");
        gBebidas = grupo("Bebidas");
        gExtrasM = grupo("Extras M");
        opcoes = ins(QStringLiteral("insert into grupoopcoes (descricao, observacao, exibirassistente) values "
                                    "('Ponto da massa', '  ', true) returning codgrupoopcoes"));
        conn().executar(QStringLiteral("insert into opcoesitens (codgrupoopcoes, descricao, posicao) values "
                                       "(:g, 'Fina', 2), (:g, 'Grossa', 1)"),
                        {{"g", opcoes}});
        fachada = ins(QStringLiteral("insert into produto (descricao, preco, codgrupo, eh_fachada, oferecerobs, "
                                     "qtdopcoes, codgrupoopcoes, unidademedida) values ('Pizza', 30, :g, true, true, 1, "
                                     ":o, 'UN') returning codproduto"),
                      {{"g", gPizzas}, {"o", opcoes}});
        vP = produto("Pizza P", 30, gVariantes, tP);
        vM = produto("Pizza M", 35, gVariantes, tM);
        vG = produto("Pizza G", 40, gVariantes, tG);
        const int vInativa = produto("Pizza GG", 60, gVariantes, tG, true);
        conn().executar(QStringLiteral("update produto set codproduto_fachada = :f where codproduto in (:a, :b, :c, :d)"),
                        {{"f", fachada}, {"a", vP}, {"b", vM}, {"c", vG}, {"d", vInativa}});
        calabresa = produto("Calabresa", 46, gPizzas, tG, false, QVariant(), 2);
        queijos = produto("Quatro queijos", 50, gPizzas, tG, false, QVariant(), 1);
        mussarela = produto("Mussarela M", 38, gPizzas, tM);
        produto("Broto", 20, gPizzas, tP);                  // whole-only size: not a flavour
        produto("Portuguesa", 48, gPizzas, tG, true);        // inactive
        catupiry = produto("Catupiry", 5, gBordas, 0, false, true);
        produto("Cheddar", 6, gBordas, 0, true);            // inactive
        produto("Oculta", 7, gBordas, 0, false, false);     // not shown on the tablet
        alho = produto("Alho", 3, gMolhos);
        produto("Suco", 8, gBebidas, 0, true);
        azeitona = produto("Azeitona", 4, gExtrasM);
        lBordas = link(fachada, gBordas, "", "SUBITEM_PAGO", 1, true);
        lMolhos = link(fachada, gMolhos, "Grátis", "", 2);
        link(fachada, gBebidas, "", "", 3, true);                     // only inactive products: not offered
        lExtrasM = link(fachada, gExtrasM, "", "INCORPORADO", 4, false, tM);
        link(fachada, gBordas, "TAMANHO", "", 5);                     // sizes are not add-on groups
        link(fachada, gMolhos, "", "", 6, false, 0, true);            // inactive link
    }

    int tP = 0, tM = 0, tG = 0, gPizzas = 0, gVariantes = 0, gBordas = 0, gMolhos = 0, gBebidas = 0, gExtrasM = 0;
    int opcoes = 0, fachada = 0, vP = 0, vM = 0, vG = 0, calabresa = 0, queijos = 0, mussarela = 0;
    int catupiry = 0, alho = 0, azeitona = 0, lBordas = 0, lMolhos = 0, lExtrasM = 0;
};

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
    EXPECT_EQ(c.Sabores[0].CodProduto, mussarela);
    EXPECT_EQ(c.Sabores[1].CodProduto, queijos);
    EXPECT_EQ(c.Sabores[2].CodProduto, calabresa);
    EXPECT_EQ(c.Sabores[2].CodTamanho, tG);
    ASSERT_EQ(c.Grupos.size(), 3);
    EXPECT_EQ(c.Grupos[0].CodProdutoGrupoAdicionais, lBordas);
    EXPECT_EQ(c.Grupos[0].NomeGrupo, QStringLiteral("Bordas"));
    EXPECT_TRUE(c.Grupos[0].Obrigatorio);
    EXPECT_EQ(c.Grupos[0].ModoSelecao, msQuantidade);
    EXPECT_EQ(c.Grupos[0].QuantidadeMaxima, 2);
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
    ASSERT_EQ(c.Grupos[0].Itens.size(), 1);
    EXPECT_EQ(c.Grupos[0].Itens[0].CodProduto, catupiry);
    EXPECT_EQ(c.Grupos[0].Itens[0].Preco, R("5.00"));
    conn().executar(QStringLiteral("update produto set preco = 9 where codproduto = :p"), {{"p", catupiry}});
    TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, c.Grupos[0]);
    EXPECT_EQ(c.Grupos[0].Itens[0].Preco, R("5.00"));
    // A free link lists its products at 0.
    TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, c.Grupos[1]);
    ASSERT_EQ(c.Grupos[1].Itens.size(), 1);
    EXPECT_EQ(c.Grupos[1].Itens[0].Preco, Currency());
}

TEST_F(CatalogoMontado, CasosQueFaltamOuSeDesligam) {
    TWizardCatalogo c;
    c.CodProduto = 5;
    EXPECT_FALSE(TWizardMontadoDados::CarregarCatalogo(conn(), 999999, 0, false, c));
    EXPECT_EQ(c.CodProduto, 0);

    // All sizes whole-only: no flavours though the group has some.
    const int outra = ins(QStringLiteral("insert into produto (descricao, preco, codgrupo, eh_fachada) values "
                                         "('Pizza broto', 20, :g, true) returning codproduto"),
                          {{"g", gPizzas}});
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
    conn().executar(QStringLiteral("update grupoopcoes set exibirassistente = true, descricao = ' ' "
                                   "where codgrupoopcoes = :g"),
                    {{"g", opcoes}});
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    EXPECT_EQ(c.Opcoes.size(), 2);
    EXPECT_EQ(c.TituloOpcoes, QStringLiteral("Opções"));

    // A plain product with nothing to assemble.
    const int simples = produto("Refrigerante", 6, gBebidas);
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), simples, 0, false, c));
    EXPECT_FALSE(TemEstrutura(c));
    EXPECT_FALSE(TWizardProdutoMontado::ExigePorCodigo(simples, 0, conn()));
    EXPECT_TRUE(TWizardProdutoMontado::ExigePorCodigo(fachada, 0, conn()));
    EXPECT_FALSE(TWizardProdutoMontado::ExigePorCodigo(999999, 0, conn()));
    conn().executar(QStringLiteral("update produto set tem_adicionais = true where codproduto = :p"), {{"p", simples}});
    EXPECT_TRUE(TWizardProdutoMontado::ExigePorCodigo(simples, 0, conn()));
}

TEST_F(CatalogoMontado, ObservacoesEFotos) {
    conn().executar(QStringLiteral("insert into observacoes (codproduto, observacao) values (:p, '  bem passado '), "
                                   "(:p, '   '), (:p, 'sem cebola'), (:o, 'de outro')"),
                    {{"p", fachada}, {"o", vP}});
    EXPECT_EQ(TWizardMontadoDados::CarregarObservacoes(&conn(), fachada),
              (QStringList{QStringLiteral("bem passado"), QStringLiteral("sem cebola")}));
    EXPECT_TRUE(TWizardMontadoDados::CarregarObservacoes(nullptr, fachada).isEmpty());
    EXPECT_TRUE(TWizardMontadoDados::CarregarObservacoes(&conn(), 0).isEmpty());

    conn().executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = :p"),
                    {{"f", QByteArray("\x89PNG-pequena")}, {"p", calabresa}});
    conn().executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = :p"),
                    {{"f", QByteArray(64, 'x')}, {"p", queijos}});
    conn().executar(QStringLiteral("update produto set fotonobanco = ''::bytea where codproduto = :p"),
                    {{"p", mussarela}});
    QMap<QString, QByteArray> lidas;
    const auto guardar = [&](const QString& chave, QIODevice& fluxo) { lidas[chave] = fluxo.readAll(); };
    const QString chaves = QStringLiteral("%1, %2,abc,%3").arg(calabresa).arg(queijos).arg(mussarela);
    // The over-ceiling and the empty photo are not handed; the odd key is dropped.
    EXPECT_TRUE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, 32, guardar));
    ASSERT_EQ(lidas.size(), 1);
    EXPECT_EQ(lidas.value(QString::number(calabresa)), QByteArray("\x89PNG-pequena"));
    lidas.clear();
    EXPECT_TRUE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, TWizardMontadoDados::TetoFotoWizard, guardar));
    EXPECT_EQ(lidas.size(), 2);
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(&conn(), QStringLiteral("  "), 32, guardar));
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(nullptr, chaves, 32, guardar));
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, 32, {}));
    // A callback that throws fails the load without escaping.
    EXPECT_FALSE(TWizardMontadoDados::CarregarFotos(&conn(), chaves, 32, [](const QString&, QIODevice&) {
        throw std::runtime_error("imagem inválida");
    }));
}

TEST_F(CatalogoMontado, ItemMontadoETotalGravadoIgualAoMostrado) {
    TWizardCatalogo c;
    ASSERT_TRUE(TWizardMontadoDados::CarregarCatalogo(conn(), fachada, 0, false, c));
    for (auto& g : c.Grupos)
        TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, g);
    TWizardEscolhas e;
    // Add-ons of the M-only group, then size G: they are dropped.
    e.IdxTamanho = 1;
    e.DefinirQuantidadeDoItem(lExtrasM, azeitona, 1);
    e.IdxTamanho = 2;
    e.MeioMeio = true;
    e.AlternarSabor(queijos);
    e.AlternarSabor(calabresa);
    e.DefinirQuantidadeDoItem(lBordas, catupiry, 2);
    e.DefinirQuantidadeDoItem(lMolhos, alho, 1);
    e.AlternarOpcao(c.Opcoes[1].CodOpcoesItens);
    e.Observacao = QStringLiteral("bem passado");
    e.Quantidade = 2;
    ASSERT_EQ(PrimeiroErro(c, e), QString());
    const Currency mostrado = TotalDoItem(c, e);
    EXPECT_EQ(mostrado, R("110.00"));

    domain::venda::TItemEstruturadoConfig cfg;
    TWizardProdutoMontado::MontarConfig(c, e, 7, cfg);
    EXPECT_EQ(cfg.CodProdutoPrincipal, vG);
    EXPECT_EQ(cfg.SequenciaInicial, 7);
    EXPECT_EQ(cfg.SaboresAdicionais, (QVector<int>{queijos, calabresa}));
    ASSERT_EQ(cfg.Adicionais.size(), 2);
    EXPECT_EQ(cfg.Adicionais[0].CodProduto, catupiry);
    EXPECT_EQ(cfg.Adicionais[0].CodprodutogrupoadicionaisOrigem, lBordas);
    EXPECT_EQ(cfg.Adicionais[0].Quantidade, 2);
    EXPECT_EQ(cfg.Adicionais[1].CodprodutogrupoadicionaisOrigem, lMolhos);
    ASSERT_EQ(cfg.Opcoes.size(), 1);
    EXPECT_EQ(cfg.Opcoes[0].Descricao, QStringLiteral("Fina"));
    EXPECT_EQ(cfg.Observacoes, QStringLiteral("bem passado"));
    EXPECT_EQ(cfg.ValorUnitarioOverride, 0);

    const int pedido = ins(QStringLiteral("insert into pedido (codvendedor, cancelado, dataemisao) values (4, false, "
                                          "current_date) returning codpedido"));
    const auto seqs =
        domain::venda::TController_InsercaoItens(conn()).InserirItemEstruturadoPedido(pedido, 4, {}, 0, {}, cfg);
    ASSERT_EQ(seqs.size(), 5); // main, two flavours, two add-ons
    const double gravado = conn()
                               .executar(QStringLiteral("select sum(valortotal) from produtopedido where codpedido = :p"),
                                         {{"p", pedido}})
                               .unicoValor()
                               .toDouble();
    EXPECT_DOUBLE_EQ(gravado, mostrado.paraDouble());

    // With size M (average) and an incorporated add-on: still equal.
    e.Limpar();
    e.IdxTamanho = 1;
    e.MeioMeio = true;
    e.AlternarSabor(mussarela);
    e.DefinirQuantidadeDoItem(lExtrasM, azeitona, 1);
    e.DefinirQuantidadeDoItem(lBordas, catupiry, 1);
    e.AlternarOpcao(c.Opcoes[0].CodOpcoesItens);
    const Currency mostradoM = TotalDoItem(c, e);
    EXPECT_EQ(mostradoM, R("41.50")); // (35 + 38) / 2 + 5
    TWizardProdutoMontado::MontarConfig(c, e, 1, cfg);
    EXPECT_EQ(cfg.Adicionais.size(), 2);
    const int pedido2 = ins(QStringLiteral("insert into pedido (codvendedor, cancelado, dataemisao) values (4, false, "
                                           "current_date) returning codpedido"));
    ASSERT_FALSE(
        domain::venda::TController_InsercaoItens(conn()).InserirItemEstruturadoPedido(pedido2, 4, {}, 0, {}, cfg).isEmpty());
    EXPECT_DOUBLE_EQ(conn()
                         .executar(QStringLiteral("select sum(valortotal) from produtopedido where codpedido = :p"),
                                   {{"p", pedido2}})
                         .unicoValor()
                         .toDouble(),
                     mostradoM.paraDouble());
}

TEST_F(CatalogoMontado, AntesDeExibirOWizard) {
    TWizardCatalogo c;
    TWizardMontadoResultado r = wrConfigurado;
    QString msg;
    EXPECT_TRUE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), fachada), c, r, msg));
    EXPECT_EQ(c.Tamanhos.size(), 3);
    // No such product: cancelled without a message.
    EXPECT_FALSE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), 999999), c, r, msg));
    EXPECT_EQ(r, wrCancelado);
    EXPECT_TRUE(msg.isEmpty());
    // A facade whose variants are all inactive.
    conn().executar(QStringLiteral("update produto set inativo = true where codproduto_fachada = :f"),
                    {{"f", fachada}});
    EXPECT_FALSE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), fachada), c, r, msg));
    EXPECT_EQ(r, wrCancelado);
    EXPECT_EQ(msg, QStringLiteral("O produto \"Pizza\" está marcado como fachada, mas não tem nenhum tamanho "
                                  "vinculado. Ajuste o cadastro antes de vendê-lo."));
    // A product with add-ons whose groups hold only inactive products.
    const int lanche = produto("Lanche", 18, gPizzas);
    conn().executar(QStringLiteral("update produto set tem_adicionais = true where codproduto = :p"), {{"p", lanche}});
    link(lanche, gBebidas, "", "", 1);
    EXPECT_TRUE(TWizardProdutoMontado::ExigePorCodigo(lanche, 0, conn()));
    EXPECT_FALSE(TWizardProdutoMontado::PodeExibir(TWizardMontadoParams::Criar(conn(), lanche), c, r, msg));
    EXPECT_EQ(r, wrSemEstrutura);
    EXPECT_TRUE(msg.isEmpty());
}

TEST(WizardMontadoEntrada, ConfigurarPeloExecutorInstalado) {
    domain::venda::TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = 9;
    TWizardProdutoMontado::DefinirExecutar({});
    EXPECT_EQ(TWizardProdutoMontado::Configurar({}, cfg), wrCancelado);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 0);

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
    p.Quantidade = 0;
    p.SequenciaInicial = 3;
    cfg.CodProdutoPrincipal = 9;
    EXPECT_EQ(TWizardProdutoMontado::Configurar(p, cfg), wrCancelado);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 0);
    resposta = wrSemEstrutura;
    EXPECT_EQ(TWizardProdutoMontado::Configurar(p, cfg), wrSemEstrutura);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 0);
    resposta = wrConfigurado;
    EXPECT_EQ(TWizardProdutoMontado::Configurar(p, cfg), wrConfigurado);
    EXPECT_EQ(cfg.CodProdutoPrincipal, 41);
    EXPECT_EQ(cfg.Quantidade, 1);
    EXPECT_EQ(cfg.SequenciaInicial, 3);
    EXPECT_TRUE(cfg.SaboresAdicionais.isEmpty());
    TWizardProdutoMontado::DefinirExecutar({});
    EXPECT_TRUE(TWizardProdutoMontado::Exige(true, false));
    EXPECT_TRUE(TWizardProdutoMontado::Exige(false, true));
    EXPECT_FALSE(TWizardProdutoMontado::Exige(false, false));
}

} // namespace
} // namespace mesalto::montado
