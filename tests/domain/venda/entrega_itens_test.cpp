/*
 * Drives the insertion controller against a real database and reads the rows back with SQL, so
 * what is checked is what was stored. Items come in as TProdutoEntrega objects, singly or in a
 * batch, or as a TItemEstruturadoConfig that the controller expands into several linked rows. The
 * tests then follow two effects of each write: the rows of produtoentrega, tied to their main row
 * by key columns, and the quantity left in produto. Cancellation runs the other way, from the keys
 * returned by an insertion back to the starting stock.
 */
#include "base_venda.h"

#include "domain/entidades/entrega.h"
#include "domain/venda/estruturado.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::teste;
using domain::TAcrescimo;
using domain::TOpcoesItens;
using domain::TProdutoEntrega;
using domain::venda::TController_InsercaoItens;
using domain::venda::TItemEstruturadoConfig;

// Delivery items written with their add-on rows and stock (restaurant stock
// switched on, products start at 100).
class EntregaItens : public BaseVenda {
protected:
    int entrega() {
        return conn()
            .executar(QStringLiteral("insert into entrega (tipo, status, datahorasolicitacao) values ('ENTREGA', "
                                     "'Aberta', now()) returning codentrega"))
            .unicoValor()
            .toInt();
    }
    // The price mode is stored on the size, not on the product, so flavours that are to be priced
    // together must share the key returned here. The mode text goes in exactly as given.
    int tamanho(int maxSabores, const QString& modo) {
        return conn()
            .executar(QStringLiteral("insert into tamanho (nome, max_sabores, modo_preco_meio_meio) values ('G', :m, :p) "
                                     "returning codtamanho"),
                      {{"m", maxSabores}, {"p", modo}})
            .unicoValor()
            .toInt();
    }
    // produto() knows nothing of sizes, so the link is added by a second statement. Without it the
    // product would have no size from which to take the half-and-half price mode.
    int sabor(double preco, int codTamanho) {
        const int p = produto(preco);
        conn().executar(QStringLiteral("update produto set codtamanho = :t where codproduto = :p"), {{"t", codTamanho}, {"p", p}});
        return p;
    }
    double estoque(int codProduto) {
        return real(QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", codProduto}});
    }
    // A column name cannot be a bound parameter, so it is spliced into the text while the key
    // stays bound. Pass literals here, as the tests do. A NULL comes back as a null QVariant,
    // which toInt() turns into 0, so a test that must tell NULL from 0 has to call isNull().
    QVariant col(const char* c, int seq) {
        return valor(QStringLiteral("select %1 from produtoentrega where sequencia = :s").arg(QLatin1String(c)), {{"s", seq}});
    }
    // Add-on, flavour and surcharge rows carry the delivery's key too, so this counts them along
    // with the main rows: one item with one add-on gives 2.
    qlonglong linhas(int codEntrega) {
        return contar(QStringLiteral("select count(*) from produtoentrega where codentrega = :e"), {{"e", codEntrega}});
    }
    // The ordering app's item: 2 x 20.00, one add-on (2 x 1.50) and one option.
    std::unique_ptr<TProdutoEntrega> itemApp(int codEntrega, int codProduto, int codAcrescimo, double qtdAcrescimo) {
        auto i = std::make_unique<TProdutoEntrega>();
        i->Codentrega = codEntrega;
        i->Codproduto = codProduto;
        i->Quantidade = 2;
        i->Valorunitario = 20;
        i->Valortotal = 40;
        i->Observacoes = QStringLiteral("sem cebola");
        i->Imei = QStringLiteral("app-7");
        // This is the number that separates a resend from a new item in the first test: sending 7
        // again updates the stored row, while 8 creates another.
        i->Sequenciaapp = 7;
        i->Codpedidoapp = 99;
        auto a = std::make_unique<TAcrescimo>();
        a->Codproduto = codAcrescimo;
        a->Descricao = QStringLiteral("Bacon");
        a->Quantidade = qtdAcrescimo;
        a->Preco = 1.5;
        // The total follows the add-on's own quantity and ignores the item's: with qtdAcrescimo 2
        // it is 3.00, although the item itself is also sold twice.
        a->Total = 1.5 * qtdAcrescimo;
        i->Acrescimos.push_back(std::move(a));
        auto o = std::make_unique<TOpcoesItens>();
        o->Codopcoesitens = 1;
        o->Codgrupoopcoes = 1;
        o->Descricao = QStringLiteral("Bem passado");
        i->Opcoes.push_back(std::move(o));
        return i;
    }
};

TEST_F(EntregaItens, InserirGravaAdicionaisEOpcoesEBaixaEstoqueUmaVezMesmoNoReenvio) {
    const int e = entrega();
    const int prod = produto(20), acr = produto(1.5);
    TController_InsercaoItens ctl(conn());

    auto item = itemApp(e, prod, acr, 2);
    // The key of the new row is handed back in item->Sequencia, and the checks below look the row
    // up by it.
    ctl.InserirEntrega(*item, 0, false);
    const int seq = item->Sequencia;
    ASSERT_GT(seq, 0);
    // One row for the item and one for the add-on. The option gets no row of its own and survives
    // as text in the observations of the main row.
    ASSERT_EQ(linhas(e), 2);
    const QString obs = col("observacoes", seq).toString();
    EXPECT_TRUE(obs.startsWith(QStringLiteral("OBS: sem cebola\r\n"))) << obs.toStdString();
    EXPECT_TRUE(obs.contains(QStringLiteral("Bem passado"))) << obs.toStdString();
    EXPECT_TRUE(obs.contains(QStringLiteral("bacon"), Qt::CaseInsensitive)) << obs.toStdString();
    EXPECT_EQ(col("impressao", seq).toString(), QStringLiteral("1"));
    // The add-on's key is not handed back, so its row is found through sequenciaacrescimo, which
    // holds the key of the item it belongs to.
    const int seqAcr = valor(QStringLiteral("select sequencia from produtoentrega where sequenciaacrescimo = :s"),
                             {{"s", seq}})
                           .toInt();
    EXPECT_EQ(col("codproduto", seqAcr).toInt(), acr);
    EXPECT_DOUBLE_EQ(col("quantidade", seqAcr).toDouble(), 2);
    EXPECT_DOUBLE_EQ(col("valorunitario", seqAcr).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(col("valortotal", seqAcr).toDouble(), 3);
    EXPECT_EQ(col("codpedidoapp", seqAcr).toInt(), 99);
    EXPECT_EQ(col("sequenciaapp", seqAcr).toInt(), 7);
    EXPECT_EQ(col("imei", seqAcr).toString(), QStringLiteral("app-7"));
    EXPECT_EQ(col("impressao", seqAcr).toString(), QStringLiteral("1"));
    EXPECT_TRUE(col("baixouestoque", seq).toBool());
    EXPECT_TRUE(col("baixouestoque", seqAcr).toBool());
    EXPECT_DOUBLE_EQ(estoque(prod), 98);
    // 100 - 2 = 98: the add-on's quantity counts for the whole item. Multiplying it by the item's
    // quantity of 2 would leave 96.
    EXPECT_DOUBLE_EQ(estoque(acr), 98);

    // The app sends the same item again: the stored rows are updated, not
    // duplicated, and the stock already taken is not taken again.
    auto reenvio = itemApp(e, prod, acr, 2);
    reenvio->Observacoes = QStringLiteral("sem tomate");
    // The object is built afresh and carries no key, so with the last argument true the controller
    // has to find the stored row itself and write its key back into reenvio.
    ctl.InserirEntrega(*reenvio, 0, true);
    EXPECT_EQ(reenvio->Sequencia, seq);
    EXPECT_EQ(linhas(e), 2);
    // The same key as before shows that the add-on row was updated in place. Deleting and
    // inserting it again would also leave two rows, but under a new key and with its stock flag
    // lost.
    EXPECT_EQ(valor(QStringLiteral("select sequencia from produtoentrega where sequenciaacrescimo = :s"), {{"s", seq}}).toInt(),
              seqAcr);
    EXPECT_TRUE(col("observacoes", seq).toString().startsWith(QStringLiteral("OBS: sem tomate\r\n")));
    EXPECT_DOUBLE_EQ(estoque(prod), 98);
    EXPECT_DOUBLE_EQ(estoque(acr), 98);

    // A resend of an item never stored (other app sequence) is a new row.
    auto novo = itemApp(e, prod, acr, 1);
    novo->Sequenciaapp = 8;
    ctl.InserirEntrega(*novo, 0, true);
    EXPECT_NE(novo->Sequencia, seq);
    EXPECT_EQ(linhas(e), 4);
    // From 98 the new item takes 2 more, giving 96, and its single add-on takes the other product
    // from 98 to 97.
    EXPECT_DOUBLE_EQ(estoque(prod), 96);
    EXPECT_DOUBLE_EQ(estoque(acr), 97);
}

TEST_F(EntregaItens, InserirSubstituiObservacaoPeloTextoComposto) {
    const int e = entrega();
    const int prod = produto(10);
    struct Caso { QString obs, esperado; };
    // The second case covers an item with nothing to say: no "OBS:" prefix may appear by itself.
    // QString compares a null and an empty string as equal, so this case accepts either one in the
    // object and in the column.
    for (const Caso& c : {Caso{QStringLiteral("bem quente"), QStringLiteral("OBS: bem quente\r\n")},
                          Caso{QString(), QString()}}) {
        TProdutoEntrega i;
        i.Codentrega = e;
        i.Codproduto = prod;
        i.Quantidade = 1;
        i.Valorunitario = i.Valortotal = 10;
        i.Observacoes = c.obs;
        TController_InsercaoItens(conn()).InserirEntrega(i, 0, false);
        // The composed text replaces the caller's text in the object as well as in the table. Code
        // that keeps the object after the call therefore sees the prefix and the line break, not
        // what it passed in.
        EXPECT_EQ(i.Observacoes, c.esperado);
        EXPECT_EQ(col("observacoes", i.Sequencia).toString(), c.esperado);
    }
}

TEST_F(EntregaItens, ItemEstruturadoDivideSaboresEAdicionalGratisSaiPorZero) {
    struct Caso {
        QString modo;
        std::vector<double> precos; // main product first, then the flavours
        double unitario;
        std::vector<double> quantidades, totais;
    };
    // Unit price, quantities and totals are worked out per case. MEDIA gives (40 + 50) / 2 = 45
    // and MAIOR gives 50, each split in halves. With three flavours at 35, a third is cut to 0.333
    // and 0.333 x 35 = 11.655 becomes 11.66. The main row takes what is left, 1 - 0.666 = 0.334
    // and 35 - 23.32 = 11.68, which differs from the 11.69 that 0.334 x 35 would give.
    const std::vector<Caso> casos = {
        {QStringLiteral("MEDIA"), {40, 50}, 45, {0.5, 0.5}, {22.5, 22.5}},
        {QStringLiteral("MAIOR"), {40, 50}, 50, {0.5, 0.5}, {25, 25}},
        {QStringLiteral("MEDIA"), {35, 35, 35}, 35, {0.334, 0.333, 0.333}, {11.68, 11.66, 11.66}},
    };
    // The spaces and the lower case are deliberate input: the group must still be recognised as
    // free when its type was typed loosely.
    const int gratis = conn()
                           .executar(QStringLiteral("insert into produtogrupoadicionais (tipo) values (' grátis ') "
                                                    "returning codprodutogrupoadicionais"))
                           .unicoValor()
                           .toInt();
    for (const auto& c : casos) {
        const std::string nome = c.modo.toStdString() + " " + std::to_string(c.precos.size());
        // A new delivery and new products for each case keep the row count and the stock figures
        // independent of the cases before it.
        const int e = entrega();
        const int t = tamanho(3, c.modo);
        std::vector<int> prods;
        for (double p : c.precos)
            prods.push_back(sabor(p, t));
        const int adGratis = produto(4), adPago = produto(3), acr = produto(2.5);
        TItemEstruturadoConfig cfg;
        cfg.CodProdutoPrincipal = prods[0];
        cfg.Quantidade = 1;
        for (size_t k = 1; k < prods.size(); ++k)
            cfg.SaboresAdicionais << prods[k];
        // Each entry is product, group and quantity. The second one has no group and quantity 0,
        // which counts as 1: it is charged 3.00 and takes one unit from stock.
        cfg.Adicionais = {{adGratis, gratis, 2}, {adPago, 0, 0}};
        cfg.Acrescimos = {{acr, QStringLiteral("Borda"), 1, 2.5, 2.5}};
        cfg.Observacoes = QStringLiteral("cortar em 8");
        const auto seqs =
            TController_InsercaoItens(conn()).InserirItemEstruturadoEntrega(e, QStringLiteral("app"), 3, 55, 0, cfg);
        // main, flavours, the two built add-ons, then the surcharge row
        ASSERT_EQ(seqs.size(), int(prods.size()) + 3) << nome;
        EXPECT_EQ(linhas(e), seqs.size()) << nome;
        double soma = 0;
        for (size_t k = 0; k < prods.size(); ++k) {
            EXPECT_EQ(col("codproduto", seqs[k]).toInt(), prods[k]) << nome;
            EXPECT_DOUBLE_EQ(col("quantidade", seqs[k]).toDouble(), c.quantidades[k]) << nome << " row " << k;
            EXPECT_DOUBLE_EQ(col("valorunitario", seqs[k]).toDouble(), c.unitario) << nome << " row " << k;
            EXPECT_DOUBLE_EQ(col("valortotal", seqs[k]).toDouble(), c.totais[k]) << nome << " row " << k;
            // Flavours point to the main row through seq_principal_adicional. The main row points
            // to nothing, and toInt() reads 0 whether the column holds NULL or 0.
            EXPECT_EQ(col("seq_principal_adicional", seqs[k]).toInt(), k == 0 ? 0 : seqs[0]) << nome;
            EXPECT_NEAR(estoque(prods[k]), 100 - c.quantidades[k], 1e-9) << nome << " row " << k;
            soma += col("valortotal", seqs[k]).toDouble();
        }
        // Each row repeats the unit price of the whole pizza, so only the sum of the row totals
        // tells what is charged. It must come to exactly one unit, for example 11.68 + 11.66 +
        // 11.66 = 35.
        EXPECT_NEAR(soma, c.unitario, 1e-9) << nome;
        // Positions after the flavours: free add-on, paid add-on, surcharge. With two flavours
        // they are 2, 3 and 4. The size assertion above must hold first, or these would index past
        // the end.
        const int g = int(prods.size()), p = g + 1, a = g + 2;
        EXPECT_DOUBLE_EQ(col("valorunitario", seqs[g]).toDouble(), 0) << nome;
        EXPECT_DOUBLE_EQ(col("valortotal", seqs[g]).toDouble(), 0) << nome;
        EXPECT_DOUBLE_EQ(col("quantidade", seqs[g]).toDouble(), 2) << nome;
        EXPECT_EQ(col("codprodutogrupoadicionais", seqs[g]).toInt(), gratis) << nome;
        EXPECT_EQ(col("seq_principal_adicional", seqs[g]).toInt(), seqs[0]) << nome;
        EXPECT_DOUBLE_EQ(col("valortotal", seqs[p]).toDouble(), 3) << nome;
        // Group 0 in the configuration is stored as NULL, not as 0.
        EXPECT_TRUE(col("codprodutogrupoadicionais", seqs[p]).isNull()) << nome;
        // The surcharge hangs on the main row through sequenciaacrescimo, while the built add-ons
        // use seq_principal_adicional. A query for everything below an item has to look at both
        // columns.
        EXPECT_EQ(col("sequenciaacrescimo", seqs[a]).toInt(), seqs[0]) << nome;
        EXPECT_DOUBLE_EQ(col("valortotal", seqs[a]).toDouble(), 2.5) << nome;
        EXPECT_EQ(col("codpedidoapp", seqs[a]).toInt(), 55) << nome;
        EXPECT_DOUBLE_EQ(estoque(adGratis), 98) << nome;
        EXPECT_DOUBLE_EQ(estoque(adPago), 99) << nome;
        EXPECT_DOUBLE_EQ(estoque(acr), 99) << nome;
        const QString obs = col("observacoes", seqs[0]).toString();
        EXPECT_TRUE(obs.startsWith(QStringLiteral("OBS: cortar em 8\r\n"))) << obs.toStdString();
        EXPECT_TRUE(obs.contains(QStringLiteral("borda"), Qt::CaseInsensitive)) << obs.toStdString();
    }
}

TEST_F(EntregaItens, ItemEstruturadoComPrecoInformadoOuSemEntrega) {
    const int e = entrega();
    const int prod = produto(20);
    TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = prod;
    cfg.Quantidade = 1;
    // An informed price replaces the product's 20.00 and is stored with all its decimals. Only the
    // total is rounded to cents, with the half going up: 0.125 becomes 0.13, where rounding half
    // to even would give 0.12.
    cfg.ValorUnitarioOverride = 0.125;
    TController_InsercaoItens ctl(conn());
    const auto seqs = ctl.InserirItemEstruturadoEntrega(e, {}, 0, 0, 0, cfg);
    ASSERT_EQ(seqs.size(), 1);
    EXPECT_DOUBLE_EQ(col("valorunitario", seqs[0]).toDouble(), 0.125);
    EXPECT_DOUBLE_EQ(col("valortotal", seqs[0]).toDouble(), 0.13);
    // A missing delivery and an unknown main product are both answered with an empty list instead
    // of an exception. The row count and the stock below show that neither call wrote anything.
    EXPECT_TRUE(ctl.InserirItemEstruturadoEntrega(0, {}, 0, 0, 0, cfg).isEmpty());
    cfg.CodProdutoPrincipal = 99999;
    EXPECT_TRUE(ctl.InserirItemEstruturadoEntrega(e, {}, 0, 0, 0, cfg).isEmpty());
    EXPECT_EQ(linhas(e), 1);
    EXPECT_DOUBLE_EQ(estoque(prod), 99);
}

TEST_F(EntregaItens, CancelarDevolveEstoqueUmaVezERecusaSubitem) {
    const int e = entrega();
    const int t = tamanho(2, QStringLiteral("MEDIA"));
    const int a = sabor(40, t), b = sabor(50, t), acr = produto(2);
    TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = a;
    cfg.Quantidade = 2;
    cfg.SaboresAdicionais = {b};
    // The surcharge quantity of 3 is final and is not multiplied by the 2 pizzas, so stock falls
    // to 97. The two flavours share the 2 pizzas, one unit each.
    cfg.Acrescimos = {{acr, QStringLiteral("Borda"), 3, 2, 6}};
    TController_InsercaoItens ctl(conn());
    const auto seqs = ctl.InserirItemEstruturadoEntrega(e, {}, 0, 0, 0, cfg);
    ASSERT_EQ(seqs.size(), 3);
    EXPECT_DOUBLE_EQ(estoque(a), 99);
    EXPECT_DOUBLE_EQ(estoque(b), 99);
    EXPECT_DOUBLE_EQ(estoque(acr), 97);

    // FAIL() returns from the test and throws nothing, so the handler below cannot swallow it.
    try {
        ctl.CancelarEntrega(seqs[1]);
        FAIL() << "a flavour row was cancelled on its own";
    } catch (const std::exception& ex) {
        // The text names the refused row first and its main row second. It contains a non-ASCII
        // dash, so it is decoded as UTF-8 before the comparison.
        EXPECT_EQ(QString::fromUtf8(ex.what()),
                  QStringLiteral("Item %1 nao pode ser cancelado individualmente — e subitem do principal sequencia=%2. "
                                 "Cancele o principal pra cancelar a estrutura inteira.")
                      .arg(seqs[1])
                      .arg(seqs[0]));
    }
    EXPECT_EQ(linhas(e), 3);
    EXPECT_DOUBLE_EQ(estoque(b), 99);

    // Cancelling the main row deletes the flavour and the surcharge with it and gives back what
    // each of them had taken: 1, 1 and 3.
    ctl.CancelarEntrega(seqs[0]);
    EXPECT_EQ(linhas(e), 0);
    EXPECT_DOUBLE_EQ(estoque(a), 100);
    EXPECT_DOUBLE_EQ(estoque(b), 100);
    EXPECT_DOUBLE_EQ(estoque(acr), 100);

    // Cancelling again finds nothing and gives nothing back a second time.
    EXPECT_NO_THROW(ctl.CancelarEntrega(seqs[0]));
    EXPECT_DOUBLE_EQ(estoque(a), 100);
    EXPECT_DOUBLE_EQ(estoque(acr), 100);
}

TEST_F(EntregaItens, CancelarItemCujoEstoqueJaVoltouNaoDevolveDeNovo) {
    const int e = entrega();
    const int prod = produto(10);
    TProdutoEntrega i;
    i.Codentrega = e;
    i.Codproduto = prod;
    i.Quantidade = 4;
    i.Valorunitario = 10;
    i.Valortotal = 40;
    TController_InsercaoItens ctl(conn());
    ctl.InserirEntrega(i, 0, false);
    EXPECT_DOUBLE_EQ(estoque(prod), 96);
    // The stock came back earlier (e.g. the delivery was cancelled as a whole).
    conn().executar(QStringLiteral("update produtoentrega set voltouestoque = true where sequencia = :s"), {{"s", i.Sequencia}});
    // The flag and the quantity are set together, as a stock return would leave them. If
    // CancelarEntrega ignored voltouestoque, the 4 units would be added once more and the stock
    // would end at 104.
    conn().executar(QStringLiteral("update produto set quantidade = 100 where codproduto = :p"), {{"p", prod}});
    ctl.CancelarEntrega(i.Sequencia);
    EXPECT_EQ(linhas(e), 0);
    EXPECT_DOUBLE_EQ(estoque(prod), 100);
}

// A half-and-half pizza with a charged add-on and one from a group whose price
// is incorporated: the rows add up to what the sale wizard showed.
TEST_F(EntregaItens, ItemEstruturadoCobraSoAdicionalDeGrupoQueCobra) {
    // The groups get the same tipo and differ in comportamento_preco alone, so that column decides
    // what is charged here.
    const auto grupo = [&](const char* comportamento) {
        return conn()
            .executar(QStringLiteral("insert into produtogrupoadicionais (tipo, comportamento_preco) values ('', :c) "
                                     "returning codprodutogrupoadicionais"),
                      {{"c", QString::fromLatin1(comportamento)}})
            .unicoValor()
            .toInt();
    };
    const int pago = grupo("SUBITEM_PAGO"), incorporado = grupo("INCORPORADO"), neutro = grupo("neutro");
    const int e = entrega();
    const int t = tamanho(2, QStringLiteral("MAIOR"));
    const int a = sabor(40, t), b = sabor(46, t);
    const int borda = produto(5), molho = produto(3), cebola = produto(2);
    TItemEstruturadoConfig cfg;
    cfg.CodProdutoPrincipal = a;
    cfg.Quantidade = 2;
    cfg.SaboresAdicionais = {b};
    cfg.Adicionais = {{borda, pago, 2}, {molho, incorporado, 1}, {cebola, neutro, 1}};
    const auto seqs = TController_InsercaoItens(conn()).InserirItemEstruturadoEntrega(e, {}, 0, 0, 0, cfg);
    ASSERT_EQ(seqs.size(), 5);
    // 2 x 5.00 = 10.00. The add-on's quantity is not multiplied by the 2 pizzas, which would make
    // 20.00.
    EXPECT_DOUBLE_EQ(col("valortotal", seqs[2]).toDouble(), 10);
    EXPECT_DOUBLE_EQ(col("valorunitario", seqs[3]).toDouble(), 0);
    EXPECT_DOUBLE_EQ(col("valortotal", seqs[3]).toDouble(), 0);
    EXPECT_DOUBLE_EQ(col("valortotal", seqs[4]).toDouble(), 0);
    // A row that costs nothing still keeps its group, so the reason for the zero price can be
    // traced later.
    EXPECT_EQ(col("codprodutogrupoadicionais", seqs[3]).toInt(), incorporado);
    // MAIOR prices both halves at 46, and 2 pizzas make 92. The paid add-on brings the sum to 102,
    // with nothing from the other two.
    EXPECT_DOUBLE_EQ(real(QStringLiteral("select sum(valortotal) from produtoentrega where codentrega = :e"), {{"e", e}}),
                     2 * 46 + 10);
    // Stock still leaves for every add-on, charged or not.
    EXPECT_DOUBLE_EQ(estoque(molho), 99);
    EXPECT_DOUBLE_EQ(estoque(cebola), 99);
}

// A marketplace order's items go in together: each add-on is a row of its own
// under its item, also two add-ons of one product (the second once overwrote
// the first), with the observations and stock of one item at a time.
TEST_F(EntregaItens, VariosItensComAdicionaisDoMesmoProdutoGravamCadaLinha) {
    const int e = entrega();
    const int prod = produto(20), acr = produto(1.5);
    std::vector<std::unique_ptr<TProdutoEntrega>> itens;
    itens.push_back(itemApp(e, prod, acr, 2));
    itens.push_back(itemApp(e, prod, acr, 1));
    auto a = std::make_unique<TAcrescimo>();
    a->Codproduto = acr;
    a->Descricao = QStringLiteral("Bacon");
    a->Quantidade = 3;
    a->Preco = 1.5;
    a->Total = 4.5;
    itens[1]->Acrescimos.push_back(std::move(a)); // the same add-on product again
    // These pointers own nothing: itens keeps the objects alive during the call and receives the
    // new keys through them. Both items carry the same app sequence and must still become separate
    // rows.
    std::vector<TProdutoEntrega*> ptrs{itens[0].get(), itens[1].get()};
    TController_InsercaoItens(conn()).InserirEntregas(ptrs);

    ASSERT_EQ(linhas(e), 5);
    for (const auto& i : itens) {
        EXPECT_GT(i->Sequencia, 0);
        EXPECT_TRUE(col("observacoes", i->Sequencia).toString().startsWith(QStringLiteral("OBS: sem cebola\r\n")));
        EXPECT_TRUE(col("baixouestoque", i->Sequencia).toBool());
    }
    // Lists the add-on quantities below one item in the order they were stored. Rows whose stock
    // has not been taken are left out, so a matching text proves both the row and its stock flag.
    const auto sob = [&](int seq) {
        return valor(QStringLiteral("select string_agg(quantidade::numeric(10,0)::text, ',' order by sequencia) "
                                    "from produtoentrega where sequenciaacrescimo = :s and baixouestoque"),
                     {{"s", seq}})
            .toString();
    };
    EXPECT_EQ(sob(itens[0]->Sequencia), QStringLiteral("2"));
    EXPECT_EQ(sob(itens[1]->Sequencia), QStringLiteral("1,3"));
    EXPECT_DOUBLE_EQ(estoque(prod), 96);
    // 100 - 2 - 1 - 3 = 94. Had the second add-on overwritten the first, the 1 would be missing
    // from the list above.
    EXPECT_DOUBLE_EQ(estoque(acr), 94);

    // One item through InserirEntrega takes the same path.
    auto so = itemApp(e, prod, acr, 1);
    auto b = std::make_unique<TAcrescimo>();
    b->Codproduto = acr;
    b->Quantidade = 1;
    so->Acrescimos.push_back(std::move(b));
    TController_InsercaoItens(conn()).InserirEntrega(*so, 0, false);
    EXPECT_EQ(sob(so->Sequencia), QStringLiteral("1,1"));
    // Two add-on rows of one unit each take the stock from 94 to 92.
    EXPECT_DOUBLE_EQ(estoque(acr), 92);
}
