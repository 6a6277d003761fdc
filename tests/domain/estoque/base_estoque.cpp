/*
 * Fills the test database with the rows a stock movement needs and reads back the balances it
 * leaves. SetUp writes one settings row, and the helpers that insert products, CFOPs and items
 * return the generated key, so a test can hand it to the movement under test. The item helpers go
 * through inserirItem, which binds operation, product and quantity under fixed names. Inserts and
 * reads share conn(), so a test sees its own rows without a commit in between.
 */
#include "base_estoque.h"

namespace mesalto::teste {

void BaseEstoque::SetUp() {
    TesteComBanco::SetUp();
    // The starting point of each test: restaurant lowering and composites through production on,
    // negative stock off. A test that needs something else calls configurar again.
    configurar(true, true, false);
}

void BaseEstoque::configurar(bool baixaRestaurante, bool baixaComposicao, bool estoqueNegativo) {
    // The old row goes first, so a second call in the middle of a test still leaves a single
    // settings row.
    conn().executar(QStringLiteral("delete from configuracao"));
    conn().executar(
        QStringLiteral("insert into configuracao (utilizarbaixaestoquerestaurante, "
                       "utilizabaixaautomaticacomposicao, estoquenegativo) values (:a, :b, :c)"),
        {{QStringLiteral("a"), baixaRestaurante},
         {QStringLiteral("b"), baixaComposicao},
         {QStringLiteral("c"), estoqueNegativo}});
}

int BaseEstoque::produto(const QString& tipo, double saldo, bool permiteNegativo) {
    return conn()
        .executar(QStringLiteral(
                      "insert into produto (descricao, tipo, quantidade, permitivendernegativo) "
                      "values ('P', :t, cast(:q as numeric), :n) returning codproduto"),
                  {{QStringLiteral("t"), tipo},
                   {QStringLiteral("q"), QString::number(saldo, 'f', 4)},
                   {QStringLiteral("n"), permiteNegativo}})
        .unicoValor()
        .toInt();
}

// One unit of final takes quantidade units of origem. The same table serves a composite's recipe
// and the link of a "Produto Baixar". Six decimals keep a factor such as 0.33333 whole.
void BaseEstoque::receita(int final, int origem, double quantidade) {
    conn().executar(
        QStringLiteral(
            "insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade) "
            "values (:f, :o, cast(:q as numeric))"),
        {{QStringLiteral("f"), final},
         {QStringLiteral("o"), origem},
         {QStringLiteral("q"), QString::number(quantidade, 'f', 6)}});
}

int BaseEstoque::cfop(bool naoAlteraEstoque) {
    return conn()
        .executar(
            QStringLiteral(
                "insert into cfop (codigo, naoalteraestoque) values (5102, :n) returning codcfop"),
            {{QStringLiteral("n"), naoAlteraEstoque}})
        .unicoValor()
        .toInt();
}

namespace {
int inserirItem(bd::Conexao& c, const QString& sql, int op, int produto, double q,
                const QVariant& extra = {}) {
    bd::Parametros p{
        {QStringLiteral("o"), op}, {QStringLiteral("p"), produto}, {QStringLiteral("q"), q}};
    // A typed null QVariant is still valid, so an item without CFOP binds :x as null. The default
    // QVariant is invalid and leaves :x out, for the statements that do not have it.
    if (extra.isValid())
        p.definir(QStringLiteral("x"), extra);
    return c.executar(sql, p).unicoValor().toInt();
}
} // namespace

// A codCfop of 0 is stored as null: the item then has no CFOP.
int BaseEstoque::itemVenda(int codVenda, int codProduto, double quantidade, int codCfop) {
    return inserirItem(
        conn(),
        QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, codcfop) "
                       "values (:o, :p, :q, :x) returning sequencia"),
        codVenda, codProduto, quantidade,
        codCfop == 0 ? QVariant(QMetaType::fromType<int>()) : codCfop);
}

int BaseEstoque::itemPedido(int codPedido, int codProduto, double quantidade) {
    return inserirItem(
        conn(),
        QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade) "
                       "values (:o, :p, :q) returning sequencia"),
        codPedido, codProduto, quantidade);
}

// The conflict clause lets a second item of the same delivery reuse the row the first one created.
int BaseEstoque::itemEntrega(int codEntrega, int codProduto, double quantidade) {
    // Delivery items are read with their delivery row, as the program writes them.
    conn().executar(QStringLiteral("insert into entrega (codentrega) values (:e) on conflict do nothing"),
                    {{QStringLiteral("e"), codEntrega}});
    return inserirItem(
        conn(),
        QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade) "
                       "values (:o, :p, :q) returning sequencia"),
        codEntrega, codProduto, quantidade);
}

int BaseEstoque::itemCompra(int codCompra, int codProduto, double quantidade, int codCfop) {
    return inserirItem(
        conn(),
        QStringLiteral("insert into produtocompra (codcompra, codproduto, quantidade, codcfop) "
                       "values (:o, :p, :q, :x) returning codprodutocompra"),
        codCompra, codProduto, quantidade,
        codCfop == 0 ? QVariant(QMetaType::fromType<int>()) : codCfop);
}

int BaseEstoque::itemOrdem(int codOrdem, int codProduto, double produzido) {
    return inserirItem(
        conn(),
        QStringLiteral("insert into ordemproducaoproduto (codordemproducao, codproduto, produzido) "
                       "values (:o, :p, :q) returning codordemproducaoproduto"),
        codOrdem, codProduto, produzido);
}

QString BaseEstoque::saldo(int codProduto) {
    return conn()
        .executar(QStringLiteral("select quantidade from produto where codproduto = :c"),
                  {{QStringLiteral("c"), codProduto}})
        .texto(0, 0);
}

QVariant BaseEstoque::valor(const QString& sql) {
    return conn().executar(sql).unicoValor();
}

} // namespace mesalto::teste
