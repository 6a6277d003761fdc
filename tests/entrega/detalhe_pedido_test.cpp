// A marketplace order's detail: items judged by their links (a product of
// the order, a link to an inactive product, none), add-on chips, payments
// mapped by the settings, the sum line, the footer, the history by day, and
// an own order read-only.
#include "entrega/detalhe_pedido_v2.h"
#include "entrega/adapter_pedidos_falso.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::entrega {
namespace {

using namespace mesalto::integracao;
using namespace mesalto::teste;

// The adapter is registered as a plain function that receives nothing but the JSON, so what varies
// between tests reaches it through these two globals. SetUp sets both before each test.
int g_hamburguer = 0;
double g_totalPedido = 50.5;

// Three items (linked by the order, by the store to an inactive product, not
// at all), an add-on without link and two payments.
std::unique_ptr<TPedidoDelivery> PedidoDoDetalhe(const QString& json) {
    // The JSON isn't parsed here: this word stands for a text that can't be read, and any other
    // text gives the same order.
    if (json.contains(QLatin1String("quebrado")))
        throw std::runtime_error("JSON inválido");
    auto p = std::make_unique<TPedidoDelivery>();
    p->ValorTotal = g_totalPedido;
    auto item = [](int cod, const char* id, const char* codigo, const char* desc, double qtd, double total) {
        auto i = std::make_unique<TPedidoDeliveryItem>();
        i->CodProduto = cod;
        i->IdExterno = QString::fromUtf8(id);
        i->CodigoExterno = QString::fromUtf8(codigo);
        i->Descricao = QString::fromUtf8(desc);
        i->Quantidade = qtd;
        i->ValorTotal = total;
        return i;
    };
    // The only item with its own product code. Its add-on hangs under it in Itens, so the order
    // has three items at the top level, not four.
    auto lanche = item(g_hamburguer, "it-1", "", "X-Burger", 2, 40);
    lanche->Itens.push_back(item(0, "ad-1", "", "Bacon extra", 1, 3));
    p->Itens.push_back(std::move(lanche));
    // Without a product code, this one can be linked only through its external id, by the store's
    // menu row that SetUp inserts for "it-2".
    p->Itens.push_back(item(0, "it-2", "", "Suco antigo", 1, 6));
    p->Itens.push_back(item(0, "it-3", " SKU-9 ", "Pudim", 0.5, 4.5));
    auto pag = [](const char* id, const char* desc, double v) {
        auto x = std::make_unique<TPedidoDeliveryPagamento>();
        x->IdExterno = QString::fromUtf8(id);
        x->Descricao = QString::fromUtf8(desc);
        x->Valor = v;
        return x;
    };
    // The two payments add up to 50.00 while the items add up to 50.50 (40 + 6 + 4.5), the default
    // total. That half real is what the sum line reports.
    p->Pagamentos.push_back(pag("pg-1", "Cartão de Crédito", 30));
    p->Pagamentos.push_back(pag("pg-2", "VALE", 20));
    return p;
}

class DetalhePedido : public TesteComBanco {
protected:
    // Built on the test's connection, which is why TearDown releases it before the base class
    // cleans up.
    std::unique_ptr<TDMDeliveryRestV2> dm;
    int loja = 0, credito = 0, suco = 0, ids = 0;

    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        teste_v2::RegistrarAdapterFalso(PedidoDoDetalhe);
        // Another test changes this total, and a global outlives the fixture, so it is put back
        // here.
        g_totalPedido = 50.5;
        credito = inteiro("insert into formapagamento (descricao) values ('Crédito') returning codformapagamento");
        c.executar("delete from configuracao2");
        // Credit is the one payment type given a form, so the card payment finds a link and "VALE"
        // finds none.
        c.executar("insert into configuracao2 (codconfiguracao, integracao_credito) values (1, :f)", {{"f", credito}});
        g_hamburguer = produto("X-Burger", false);
        // Registered as inactive: the menu link below leads to it, and the item has to be checked
        // by hand instead of passing as OK.
        suco = produto("Suco de laranja", true);
        loja = inteiro("insert into integracaodeliveryloja (plataforma, descricao) values ('ZAPETA', 'Loja') "
                       "returning codintegracaodeliveryloja");
        c.executar("insert into integracaodeliverycardapio (codintegracaodeliveryloja, plataforma, id_item_externo, "
                   "nome_item_externo, codproduto, status) values (:l, 'ZAPETA', 'it-2', 'Suco antigo', :p, 'VINCULADO')",
                   {{"l", loja}, {"p", suco}});
        dm = std::make_unique<TDMDeliveryRestV2>(c);
    }
    void TearDown() override {
        dm.reset();
        TesteComBanco::TearDown();
    }
    // For statements that give back a single value, such as an insert with "returning"; the new
    // code is the result.
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    int produto(const char* nome, bool inativo) {
        return inteiro("insert into produto (descricao, preco, inativo) values (:d, 10, :i) returning codproduto",
                       {{"d", nome}, {"i", inativo}});
    }
    // The counter gives each order its own external id within a test. A codentrega of 0 is stored
    // as null, which means not imported yet; a positive one marks the order as already turned into
    // a delivery.
    int pedido(const QString& json, int codentrega = 0) {
        const int p = inteiro("insert into integracaodeliverypedido (codintegracaodeliveryloja, plataforma, canal, "
                              "numero_pedido, id_externo, status_v2, cliente, json_pedido, codentrega) values (:l, 'ZAPETA', "
                              "'ifood', 'A/77 x', :x, 'NOVO', 'Carla', :j, :e) returning codintegracaodeliverypedido",
                              {{"l", loja}, {"j", json}, {"x", QStringLiteral("z-%1").arg(++ids)}, {"e", codentrega > 0 ? QVariant(codentrega) : QVariant()}});
        // Three log lines over two days, in time order, with one event in lower case and one
        // message with outer spaces, so that grouping, ordering and tidying all have something to
        // act on.
        for (auto [quando, evento, msg] : {std::tuple{"2026-03-09 21:10:00", "RECEBIDO", " chegou "},
                                           {"2026-03-10 09:01:00", "ERRO_IMPORTACAO", "sem vínculo"},
                                           {"2026-03-10 09:05:00", "validacao", "conferir"}})
            conn().executar("insert into integracaodeliverylog (codintegracaodeliverypedido, criado_em, evento, mensagem) "
                            "values (:p, :q, :e, :m)",
                            {{"p", p}, {"q", QString::fromUtf8(quando)}, {"e", QString::fromUtf8(evento)},
                             {"m", QString::fromUtf8(msg)}});
        return p;
    }
};

TEST_F(DetalhePedido, VinculosDeItensEPagamentosERodape) {
    TRegrasDetalhePedidoV2 r(*dm);
    r.CarregarPedido(pedido(R"({"id":"z-1","itens":[1,2]})"));
    EXPECT_EQ(r.Titulo(), "Pedido #A/77 x");
    EXPECT_EQ(r.TextoPlataforma(), "iFood via Zapeta");
    // Stored on one line and shown indented; only the layout changes.
    EXPECT_EQ(r.Json(), "{\n  \"id\": \"z-1\",\n  \"itens\": [\n    1,\n    2\n  ]\n}");

    ASSERT_EQ(r.Itens().size(), 3);
    const auto& i = r.Itens();
    EXPECT_EQ(i[0].Qtd, "2x");
    EXPECT_EQ(i[0].Valor, "R$ 40,00");
    EXPECT_EQ(i[0].Status, "OK");
    EXPECT_EQ(i[0].NomeVinculo, "X-Burger");
    EXPECT_EQ(i[1].Status, "CONFERIR") << "linked through the store to an inactive product";
    EXPECT_EQ(i[1].NomeVinculo, "Suco de laranja  (INATIVO)");
    EXPECT_EQ(i[2].Status, "SEM");
    // The stored code is " SKU-9 ", so outer spaces are removed before it is shown.
    EXPECT_EQ(i[2].Codigo, "SKU-9");
    EXPECT_EQ(i[2].Qtd, "0,5x");
    ASSERT_EQ(r.Chips().size(), 1);
    // ItemPai is the position of the parent item counted from 1, not an id, and ties the chip to
    // the first item.
    EXPECT_EQ(r.Chips()[0].ItemPai, "1");
    EXPECT_EQ(r.Chips()[0].Chip, "1x Bacon extra  sem vínculo");
    EXPECT_EQ(r.Chips()[0].CorTema, "Alerta");

    ASSERT_EQ(r.Pagamentos().size(), 2);
    EXPECT_EQ(r.Pagamentos()[0].Status, "OK") << "\"Cartão de Crédito\" maps to the credit setting";
    EXPECT_EQ(r.Pagamentos()[0].Codigo, QString::number(credito));
    EXPECT_EQ(r.Pagamentos()[1].Status, "SEM");
    // 30 + 20 gives 50.00 against a total of 50.50, so the line names both amounts.
    EXPECT_EQ(r.SomaFormas(), "Soma das formas R$ 50,00  —  difere do total do pedido (R$ 50,50)");

    const TRodapeDetalheV2 f = r.Rodape();
    // The tab counts only what blocks the import. Of the three items, "Pudim" alone has no link;
    // the one to be checked goes to the warning, and the unlinked add-on raises neither number.
    EXPECT_EQ(f.AbaItens, "Itens (1)");
    EXPECT_EQ(f.AbaPagamentos, "Pagamentos (1)");
    EXPECT_EQ(f.Bloqueio, "1 item sem vínculo · 1 forma de pagamento sem vínculo — travam a importação");
    EXPECT_EQ(f.Aviso, "1 vínculo a conferir");
    // An unlinked item or payment is enough to hold back the import, but that does not make the
    // order read-only: links can still be made.
    EXPECT_FALSE(f.ImportarHabilitado);
    EXPECT_FALSE(r.SomenteLeitura());

    // Type and text are flattened into one string so that order and kind are compared together.
    // Days and the lines within them run from newest to oldest: 1 is a day heading, 0 the gap
    // between days, 2 an error, 3 a validation and 4 another event.
    QStringList h;
    for (const auto& l : r.Historico())
        h << QStringLiteral("%1:%2").arg(int(l.Tipo)).arg(l.Texto);
    EXPECT_EQ(h, (QStringList{"1:10/03/2026", "3:09:05  VALIDACAO — conferir", "2:09:01  ERRO_IMPORTACAO — sem vínculo",
                              "0:", "1:09/03/2026", "4:21:10  RECEBIDO — chegou"}));
}

TEST_F(DetalhePedido, SomaQueBateImportadoEJsonQueNaoLe) {
    // The difference from the payments is 50.004 - 50 = 0.004, below one cent, so the totals count
    // as equal and no mismatch is shown.
    g_totalPedido = 50.004;
    TRegrasDetalhePedidoV2 r(*dm);
    r.CarregarPedido(pedido("{}", 0));
    EXPECT_EQ(r.SomaFormas(), "Soma das formas: R$ 50,00") << "less than a cent apart";

    const int e = inteiro("insert into entrega (tipo, etapa, status) values ('ENTREGA', 'EM_PREPARO', 'Aberta') "
                          "returning codentrega");
    // The same object is loaded again. An exception from the adapter must not escape, and the
    // items of the previous order must be gone instead of staying beside the new JSON.
    r.CarregarPedido(pedido("{quebrado", e));
    EXPECT_EQ(r.Json(), "{quebrado") << "shown as stored";
    EXPECT_TRUE(r.Itens().isEmpty());
    EXPECT_TRUE(r.SomenteLeitura());
    const TRodapeDetalheV2 f = r.Rodape();
    EXPECT_FALSE(f.ImportarHabilitado);
    // Being imported outranks the missing links: the footer names the delivery in place of the
    // counts.
    EXPECT_EQ(f.Bloqueio, QStringLiteral("Pedido já importado — entrega %1").arg(e));
    EXPECT_EQ(f.Aviso, "Os vínculos não podem mais ser alterados por aqui.");

    // An order code that doesn't exist gives a titled empty state, with no exception.
    r.CarregarPedido(987654);
    EXPECT_FALSE(r.Encontrado());
    EXPECT_EQ(r.Titulo(), "Pedido não encontrado");
}

TEST_F(DetalhePedido, EntregaPropriaSomenteLeitura) {
    const int e = inteiro("insert into entrega (tipo, etapa, status) values ('ENTREGA', 'EM_PREPARO', 'Aberta') "
                          "returning codentrega");
    // A delivery of the house has no marketplace links, so the column for the linked product shows
    // the item's note instead, trimmed.
    conn().executar("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, observacoes, "
                    "cancelado) values (:e, :p, 1.5, 20, 30, ' sem cebola ', false)",
                    {{"e", e}, {"p", g_hamburguer}});
    // The valid payment has change of 20, shown where the link would be. The second one is
    // cancelled and must not appear in the list.
    conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, descformapgto, cancelado) "
                    "values (:e, :f, 50, 20, 'Dinheiro', false), (:e, :f, 9, 0, 'Anulado', true)",
                    {{"e", e}, {"f", credito}});
    TRegrasDetalhePedidoV2 r(*dm);
    // The title uses the number passed in, trimmed, and not the delivery's own code.
    r.CarregarEntregaInterna(e, " 12 ");
    EXPECT_EQ(r.Titulo(), "Entrega #12");
    EXPECT_EQ(r.TextoPlataforma(), "Vianor");
    EXPECT_TRUE(r.SomenteLeitura());
    ASSERT_EQ(r.Itens().size(), 1);
    EXPECT_EQ(r.Itens()[0].Descricao, "X-Burger");
    EXPECT_EQ(r.Itens()[0].Qtd, "1,5x");
    EXPECT_EQ(r.Itens()[0].NomeVinculo, "sem cebola");
    ASSERT_EQ(r.Pagamentos().size(), 1) << "cancelled payments are left out";
    EXPECT_EQ(r.Pagamentos()[0].NomeVinculo, "Troco R$ 20,00");
    EXPECT_TRUE(r.SomaFormas().isEmpty());
    // The block text is a single space here, not an empty string, and code that tests it with
    // isEmpty() would see text.
    EXPECT_EQ(r.Rodape().Bloqueio, " ");
}

TEST(DetalhePedidoTextos, NomeDoArquivoEQuantidade) {
    // Letters without accents, digits, hyphen and underscore stay; the rest is dropped, including
    // dots and slashes, so the order number can't add folders to the path. When nothing is left,
    // as in the last case, the name is still built, without a number.
    const struct {
        const char* numero;
        const char* arquivo;
    } nomes[] = {{"1234", "pedido-1234.json"},
                 {"A/77 x", "pedido-A77x.json"},
                 {"../../etc/passwd", "pedido-etcpasswd.json"},
                 {"ped_9-b", "pedido-ped_9-b.json"},
                 {"çá:*?", "pedido-.json"}};
    for (const auto& n : nomes)
        EXPECT_EQ(NomeArquivoJsonPedido(QString::fromUtf8(n.numero)), QString::fromUtf8(n.arquivo)) << n.numero;
    EXPECT_EQ(FormatarQuantidadeDetalhe(0), "");
    EXPECT_EQ(FormatarQuantidadeDetalhe(3), "3x");
    // Up to three decimals are kept, with a comma, and trailing zeros go: 1.2504 rounds to 1.250
    // and reads "1,25x". A quantity of zero gives no text at all.
    EXPECT_EQ(FormatarQuantidadeDetalhe(0.125), "0,125x");
    EXPECT_EQ(FormatarQuantidadeDetalhe(1.2504), "1,25x");
}

} // namespace
} // namespace mesalto::entrega
