// The orders page over orders and quotes placed on the cases that matter:
// situations ("T", cancelled quote), the invoice through codpedidovenda, two
// payment methods, walk-in names, salespeople and the month chart.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

// Reads the literal as UTF-8, so that accented texts such as "mês" or "cód." compare equal to what
// the page produces.
QString U(const char* s) { return QString::fromUtf8(s); }

// Seeds the orders once per test and connects the page to the frame, but leaves the refresh to
// each test, which can therefore set another period before the first load.
class PaginaPedBI : public FixtureBI {
protected:
    // The base SetUp has to run first, because the connection and the frame used below come from
    // it.
    void SetUp() override {
        FixtureBI::SetUp();
        // March holds three orders that count as sold, 901 (F), 902 (E) and 903 (M), which add up
        // to 350, and one open order, 904, of 70. Order 908, in February, is the base for the
        // comparison. Order 910 has a tipo that is neither P nor O, and its 999 would show up in
        // any total that let it in.
        for (const char* sql : {
                 "insert into cidade (codcidade, codigomunicipio, nomecidade) values (901, '3550308', 'SAO PAULO')",
                 "insert into cliente (codcliente, razaosocialnome, codcidade) values (901, 'ANA LUIZA COSTA', 901)",
                 "insert into vendedor (codvendedor, nome) values (901, 'JOAO PEREIRA LIMA'), (902, 'MARIA DA SILVA')",
                 "insert into formapagamento (codformapagamento, descricao) values (901, 'DINHEIRO'), (902, 'PIX'),"
                 " (903, 'CARTAO CREDITO')",
                 "insert into pedidovenda (codpedidovenda, tipo, status, valortotalpedido, desconto, codcliente,"
                 " nomecliente, codvendedor, codformapagamento, datapedido) values"
                 " (901, 'P', 'F', 100, 5, 901, null, 901, 901, '2025-03-05 10:00'),"
                 " (902, 'P', 'E', 200, 0, 0, ' joao ', 901, 901, '2025-03-06 10:00'),"
                 " (903, 'P', 'M', 50, 0, null, 'JOAO', 902, 903, '2025-03-07 10:00'),"
                 " (904, 'P', 'A', 70, 0, null, null, 902, 901, '2025-03-08 10:00'),"
                 " (905, 'P', 'T', 30, 0, null, null, 902, 901, '2025-03-09 10:00'),"
                 " (906, 'O', 'C', 40, 0, null, null, 902, 901, '2025-03-10 10:00'),"
                 " (907, 'O', 'A', 80, 0, null, null, 902, 901, '2025-03-10 11:00'),"
                 " (908, 'P', 'F', 100, 0, null, null, 901, 901, '2025-02-15 10:00'),"
                 " (909, 'P', 'C', 25, 0, null, null, 901, 901, '2025-03-11 10:00'),"
                 " (910, 'X', 'F', 999, 0, null, null, 901, 901, '2025-03-11 10:00')",
                 "insert into produtopedidovenda (codpedidovenda, codproduto, quantidade, valortotal, brinde) values"
                 " (901, 1, 2, 100, false), (901, 2, 1, 0, true), (902, 2, 1, 200, null), (904, 1, 5, 70, false)",
                 "insert into pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) values"
                 " (902, 902, 150, 0), (902, 903, 60, 10)",
                 // the order's own codvenda is empty; a sale names it
                 "update venda set codpedidovenda = 901 where codvenda = 105",
             })
            conn().executar(U(sql));
        // The loader runs on later refreshes and writes into p through the captured this, which is
        // why the page is a member of the fixture and not a local of SetUp.
        f->SetCarregador(pbPedidos, [this](TMolduraBI& m) { p.Carregar(m); });
        f->AbrirNaPagina(pbPedidos);
    }
    dados::Consulta& Q(const char* n) { return dm->Q(U(n)); }
    // Reads one field from every row, then goes back to the first. Callers rely on that: a single
    // Next() after this call stands on the second row.
    QStringList Coluna(dados::ConjuntoDados& q, const char* c) {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << q.FieldByName(U(c)).AsString();
        q.First();
        return l;
    }
    TPaginaPedidosBI p;
};

TEST_F(PaginaPedBI, ResumoCardsESituacoes) {
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbPedidos]);
    auto& r = Q("QPedResumo");
    // The summary has one row per period, and 0 is the current one, so the fields below are only
    // meaningful after this Locate.
    ASSERT_TRUE(r.Locate(U("periodo"), 0));
    EXPECT_EQ(r.FieldByName(U("qtd_cancelados")).AsInteger(), 2);   // the cancelled quote counts here
    // Quote 906 with 40 plus order 909 with 25.
    EXPECT_DOUBLE_EQ(r.FieldByName(U("valor_cancelados")).AsFloat(), 65);
    EXPECT_EQ(r.FieldByName(U("qtd_orcamentos")).AsInteger(), 1);
    // Only order 901 counts, through sale 105, which SetUp links to it.
    EXPECT_EQ(r.FieldByName(U("qtd_com_nota")).AsInteger(), 1);
    EXPECT_EQ(p.Valor.Valor, U("R$ 350,00"));
    // 350 against the 100 of February is a rise of 250%. The average ticket goes from 100 to 350 /
    // 3 = 116,67, hence the 16,7% further down.
    EXPECT_TRUE(p.Valor.Badge.Texto.endsWith(U("250,0%"))) << p.Valor.Badge.Texto.toStdString();
    EXPECT_EQ(p.Qtd.Valor, U("3"));
    EXPECT_EQ(p.Ticket.Valor, U("R$ 116,67"));
    EXPECT_TRUE(p.Ticket.Badge.Texto.endsWith(U("16,7%"))) << p.Ticket.Badge.Texto.toStdString();
    EXPECT_EQ(p.Aberto.Valor, U("R$ 70,00"));
    EXPECT_EQ(p.Aberto.Badge.Cor, TCorBI::Alerta);
    EXPECT_EQ(p.Aberto.Sub, U("1 pedido"));
    EXPECT_EQ(p.Nota.Valor, U("R$ 100,00"));
    EXPECT_EQ(p.Nota.Badge.Cor, TCorBI::Sucesso);
    // Of the three sold orders, 902 and 903 have no sale pointing to them.
    EXPECT_EQ(p.Nota.Sub, U("2 sem nota"));
    // Sold plus open, 350 + 70; the "T" order of 30 and the cancelled ones stay out.
    EXPECT_EQ(p.InfoSituacao, U("R$ 420,00"));
    // Only Ana, who has a registered code, is counted; the walk-in JOAO is not.
    EXPECT_EQ(p.Rodape, U("1 cliente atendido · desconto R$ 5,00"));

    auto& s = Q("QPedSituacao");
    // "T" shows only here; the cancelled quote is left out
    EXPECT_EQ(Coluna(s, "chave"), (QStringList{U("F"), U("E"), U("M"), U("A"), U("T"), U("C"), U("O")}));
    ASSERT_TRUE(s.Locate(U("chave"), U("O")));
    EXPECT_EQ(s.FieldByName(U("rotulo")).AsString(), U("Orçamentos · 1"));
    EXPECT_EQ(s.FieldByName(U("detalhe")).AsString(), U("1 orçamento · tkt 80,00"));
}

TEST_F(PaginaPedBI, PagamentosClientesVendedoresEDias) {
    f->Atualizar();
    auto& pg = Q("QPedPagamentos");
    // two methods on one order; an order without payments under its own method
    EXPECT_EQ(Coluna(pg, "forma"), (QStringList{U("PIX"), U("CARTAO CREDITO"), U("DINHEIRO")}));
    // Coluna has just rewound the query, so the Next() below lands on CARTAO CREDITO.
    EXPECT_EQ(Coluna(pg, "icone"), (QStringList{U("pix"), U("cartao"), U("dinheiro")}));
    pg.Next();
    // Order 903 has no payment rows, so its whole 50 goes to its own method. Order 902 adds 60
    // less the 10 of change, giving 100 over two orders.
    EXPECT_DOUBLE_EQ(pg.FieldByName(U("valor")).AsFloat(), 100);
    EXPECT_EQ(pg.FieldByName(U("pedidos")).AsInteger(), 2);
    EXPECT_EQ(pg.FieldByName(U("cor")).AsInteger(), 5387551);

    auto& c = Q("QPedClientes");
    // walk-in names differing in case and blanks are one customer
    EXPECT_EQ(Coluna(c, "nome"), (QStringList{U("JOAO"), U("ANA LUIZA COSTA"), U("SEM CLIENTE")}));
    // Order 902 has customer code 0 and 903 has null; both mean unregistered, so the trimmed,
    // upper-cased name joins them.
    EXPECT_EQ(c.FieldByName(U("pedidos")).AsInteger(), 2);
    EXPECT_EQ(c.FieldByName(U("detalhe")).AsString(), U("sem cadastro"));
    c.Next();
    EXPECT_EQ(c.FieldByName(U("detalhe")).AsString(), U("cód. 901 · Sao Paulo"));
    c.Next();
    // SEM CLIENTE gathers order 904, which has neither code nor name and is still open.
    EXPECT_DOUBLE_EQ(c.FieldByName(U("aberto")).AsFloat(), 70);
    p.AbaMudou(TPaginaPedidosBI::abClientes);
    // The cursor is on the last row by now, yet the text still names the largest customer, with
    // 200 + 50.
    EXPECT_EQ(p.GradeInfo, U("maior cliente: Joao · R$ 250,00"));

    EXPECT_EQ(Coluna(Q("QPedVendedores"), "vendedor"), (QStringList{U("JOAO PEREIRA LIMA"), U("MARIA DA SILVA")}));
    EXPECT_EQ(p.InfoVendedores, U("2 vendedores"));
    // Product 2 leads with the 200 of order 902, whose brinde is null: null must count as "not a
    // gift", or the product would vanish from the list.
    EXPECT_EQ(Coluna(Q("QPedProdutos"), "codproduto"), (QStringList{U("2"), U("1")}));   // the gift is left out
    EXPECT_EQ(p.BadgesAbas, (QStringList{U("2"), U("3"), U("2"), U("3")}));
    EXPECT_EQ(p.TituloDias, U("Pedidos por dia (R$ mil)"));
    EXPECT_EQ(p.InfoDias, U("pico em 06/03 · R$ 200,00"));

    // The new period takes effect only with the refresh that follows. Spanning two months, it
    // turns the chart from days to months and brings in order 908.
    Periodo(QDate(2025, 2, 1), QDate(2025, 3, 31));
    f->Atualizar();
    EXPECT_EQ(p.TituloDias, U("Pedidos por mês (R$ mil)"));
    EXPECT_EQ(Coluna(Q("QPedDias"), "rotulo"), (QStringList{U("02/25"), U("03/25")}));
}

TEST_F(PaginaPedBI, PeriodoVazio) {
    Periodo(QDate(2024, 6, 1), QDate(2024, 6, 30));
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbPedidos]);
    // Both period rows come back even without orders, so the cards have zeros to read instead of a
    // missing row.
    EXPECT_EQ(Q("QPedResumo").RecordCount(), 2);
    // With nothing in the previous period either, there is no base for a percentage and the badges
    // show a dash.
    for (const TCardBI* c : {&p.Valor, &p.Qtd, &p.Ticket})
        EXPECT_EQ(c->Badge.Texto, U("—")) << c->Rotulo.toStdString();
    // With zero orders the average is shown as zero, not as a failed division.
    EXPECT_EQ(p.Ticket.Valor, U("R$ 0,00"));
    // The alert colour is kept for when something is open; with nothing open the badge is muted.
    EXPECT_EQ(p.Aberto.Badge.Cor, TCorBI::TextoMuted);
    EXPECT_EQ(p.Nota.Sub, U("dos fechados"));
    EXPECT_TRUE(p.Dias.isEmpty());
    EXPECT_TRUE(p.InfoDias.isEmpty());
    EXPECT_TRUE(p.TextosAbas[TPaginaPedidosBI::abClientes].isEmpty());
}

} // namespace
} // namespace mesalto::bi
