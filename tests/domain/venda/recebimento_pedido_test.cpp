// The money of a delivery or counter order: what was received, what is to
// collect and where, the note and the change at the door, for own and
// marketplace orders, before and after the courier comes back; and the
// reading of an order's rows.
#include "domain/venda/recebimento_pedido.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain::venda;

namespace {

Currency R(const char* v) { return Currency::deTexto(QString::fromLatin1(v)); }

TPagamentoRecebimento dinheiro(const char* valor, const char* troco = "0") {
    return {QStringLiteral("Dinheiro"), R(valor), R(troco), true, std::nullopt};
}
TPagamentoRecebimento outro(const char* forma, const char* valor) {
    return {QString::fromUtf8(forma), R(valor), Currency(), false, std::nullopt};
}
// As a platform states it: the value, the note for the change, online or not.
TPagamentoRecebimento declarado(const char* forma, const char* valor, const char* trocoPara, bool online) {
    const Currency v = R(valor), para = R(trocoPara);
    const bool comTroco = para > v;
    return {QString::fromUtf8(forma), comTroco ? para : v, comTroco ? para - v : Currency(), comTroco, online};
}

enum Tipo { Propria, ProprioBalcao, Plataforma, PlataformaRetirada };

struct Caso {
    const char* nome;
    Tipo tipo;
    bool fechado;
    const char* total;
    QList<TPagamentoRecebimento> pagamentos;
    const char* recebido;
    const char* aReceber;
    TLocalCobranca onde;
    const char* informado; // cash recorded and not collected
    const char* trocoPara;
    const char* levar;
    const char* porForma;  // TextoRecebidoPorForma
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class Recebimento : public ::testing::TestWithParam<Caso> {};

TEST_P(Recebimento, DizOQueFoiRecebidoOQueFaltaEOnde) {
    const Caso& c = GetParam();
    TPedidoRecebimento p;
    p.Entrega = c.tipo == Propria || c.tipo == Plataforma;
    p.Plataforma = c.tipo == Plataforma || c.tipo == PlataformaRetirada;
    p.Fechado = c.fechado;
    p.Total = R(c.total);
    p.Pagamentos = c.pagamentos;
    const TRecebimentoPedido r = CalcularRecebimento(p);
    EXPECT_EQ(r.Recebido, R(c.recebido)) << c.nome;
    EXPECT_EQ(r.Devolver(), R(c.recebido)) << c.nome;
    EXPECT_EQ(r.AReceber, R(c.aReceber)) << c.nome;
    EXPECT_EQ(int(r.Onde), int(c.onde)) << c.nome;
    EXPECT_EQ(r.DinheiroInformado, R(c.informado)) << c.nome;
    EXPECT_EQ(r.TrocoPara, R(c.trocoPara)) << c.nome;
    EXPECT_EQ(r.Levar, R(c.levar)) << c.nome;
    EXPECT_EQ(r.TextoRecebidoPorForma(), QString::fromUtf8(c.porForma)) << c.nome;
}

using L = TLocalCobranca;

INSTANTIATE_TEST_SUITE_P(
    Casos, Recebimento,
    ::testing::Values(
        // cash recorded when it was ordered: the courier collects it, nothing is in hand
        Caso{"entrega_dinheiro_no_pedido", Propria, false, "21", {dinheiro("50", "29")}, "0", "21", L::Porta, "50",
             "50", "29", ""},
        // the courier came back and the order was closed: the cash is in the till
        Caso{"entrega_dinheiro_depois_do_retorno", Propria, true, "21", {dinheiro("50", "29")}, "21", "0", L::Nenhum,
             "0", "0", "0", "Dinheiro R$ 21,00"},
        // the change was not written down: the note still pays the order alone
        Caso{"entrega_dinheiro_sem_troco_anotado", Propria, false, "21", {dinheiro("50")}, "0", "21", L::Porta, "50",
             "50", "29", ""},
        Caso{"entrega_pix_no_pedido", Propria, false, "33", {outro("Pix", "33")}, "33", "0", L::Nenhum, "0", "0", "0",
             "Pix R$ 33,00"},
        Caso{"entrega_cartao_parcial", Propria, false, "50", {outro("Cartão", "20")}, "20", "30", L::Porta, "0", "0",
             "0", "Cartão R$ 20,00"},
        Caso{"entrega_pix_e_dinheiro", Propria, false, "50", {outro("Pix", "20"), dinheiro("50", "20")}, "20", "30",
             L::Porta, "50", "50", "20", "Pix R$ 20,00"},
        // a cash payment deleted after the change of another was given: the
        // note pays what is owed, nothing goes back with the courier
        Caso{"entrega_dinheiro_excluido_depois_do_troco", Propria, false, "50", {dinheiro("50", "10")}, "0", "50",
             L::Porta, "50", "0", "0", ""},
        Caso{"entrega_sem_pagamento", Propria, false, "40", {}, "0", "40", L::Porta, "0", "0", "0", ""},
        // at the counter the cash is handed over the counter
        Caso{"balcao_dinheiro_com_troco", ProprioBalcao, false, "35", {dinheiro("50", "15")}, "35", "0", L::Nenhum,
             "0", "0", "0", "Dinheiro R$ 35,00"},
        Caso{"balcao_parcial", ProprioBalcao, false, "35", {dinheiro("20"), outro("Cartão", "5")}, "25", "10",
             L::Balcao, "0", "0", "0", "Dinheiro R$ 20,00, Cartão R$ 5,00"},
        Caso{"balcao_sem_pagamento", ProprioBalcao, false, "12", {}, "0", "12", L::Balcao, "0", "0", "0", ""},
        // a marketplace order from its rows: paid online is received, cash is paid on receipt
        Caso{"plataforma_online", Plataforma, false, "60", {outro("iFood Online", "60")}, "60", "0", L::Nenhum, "0",
             "0", "0", "iFood Online R$ 60,00"},
        Caso{"plataforma_dinheiro_na_entrega", Plataforma, false, "60", {dinheiro("100", "40")}, "0", "60", L::Porta,
             "100", "100", "40", ""},
        Caso{"plataforma_retirada_em_dinheiro", PlataformaRetirada, false, "30", {dinheiro("30")}, "0", "30",
             L::Balcao, "30", "0", "0", ""},
        // as the platform states it: a card on receipt is collected too
        Caso{"plataforma_declarada", Plataforma, false, "50",
             {declarado("Cartão", "30", "0", false), declarado("Pix", "20", "0", true)}, "20", "30", L::Porta, "0",
             "0", "0", "Pix R$ 20,00"},
        Caso{"plataforma_declarada_com_troco", Plataforma, false, "50", {declarado("Dinheiro", "45", "50", false)},
             "0", "45", L::Porta, "50", "50", "5", ""},
        Caso{"plataforma_declarada_cartao_e_dinheiro", Plataforma, false, "50",
             {declarado("Cartão", "30", "0", false), declarado("Dinheiro", "20", "50", false)}, "0", "50", L::Porta,
             "50", "50", "30", ""}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

TEST(Recebimento, APlataformaDizOQueFoiPagoOnlineEOQueSeCobra) {
    TPedidoRecebimento p;
    p.Entrega = p.Plataforma = true;
    p.Total = R("80");
    p.Pagamentos = {declarado("Crédito", "30", "0", false), declarado("Pix", "20", "0", true),
                    declarado("Voucher", "30", "0", true)};
    const auto r = CalcularRecebimento(p);
    EXPECT_EQ(r.PrePago, R("50"));
    EXPECT_EQ(r.QtdPrePago, 2);
    EXPECT_EQ(r.QtdAReceber, 1);
    EXPECT_EQ(r.FormaAReceber, QString::fromUtf8("Crédito"));
    // the order's own rows never name one payment to collect
    p.Pagamentos = {dinheiro("50", "20")};
    EXPECT_EQ(CalcularRecebimento(p).QtdAReceber, 0);
}

class LeituraRecebimento : public mesalto::teste::TesteComBanco {
protected:
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    int entrega(const char* tipo, const char* status, const char* total, int integracao = 0) {
        return inteiro("insert into entrega (tipo, status, taxatotalgeral, codintegracao) values (:t, :s, :v, nullif(:i, 0)) "
                       "returning codentrega",
                       {{"t", tipo}, {"s", status}, {"v", R(total).paraDouble()}, {"i", integracao}});
    }
    void pagar(int e, int forma, const char* desc, const char* valor, const char* troco, bool cancelado = false) {
        conn().executar("insert into pagamentoparcial (codentrega, codformapagamento, descformapgto, valorpago, troco, "
                        "cancelado) values (:e, :f, :d, :v, :t, :c)",
                        {{"e", e}, {"f", forma}, {"d", desc}, {"v", R(valor).paraDouble()},
                         {"t", R(troco).paraDouble()}, {"c", cancelado}});
    }
};

// Cash is a form that gives change, or a payment that gave it; cancelled
// payments are none of it; each form is added up once.
TEST_F(LeituraRecebimento, LeAsLinhasDoPedidoPorFormaEOQueEDinheiro) {
    const int notas = inteiro("insert into formapagamento (descricao, permitetroco) values ('Dinheiro', true) "
                              "returning codformapagamento");
    const int pix = inteiro("insert into formapagamento (descricao, permitetroco) values ('Pix', false) "
                            "returning codformapagamento");
    const int semTroco = inteiro("insert into formapagamento (descricao) values ('Espécie') returning codformapagamento");
    const int e = entrega("ENTREGA", "Aberta", "70");
    pagar(e, notas, "Dinheiro", "20", "0");
    pagar(e, notas, "Dinheiro", "10", "0");
    pagar(e, pix, "Pix", "15", "0");
    pagar(e, pix, "Pix", "99", "0", true);
    pagar(e, semTroco, "Espécie", "50", "25");
    const TPedidoRecebimento p = LerPedidoRecebimento(conn(), e);
    EXPECT_TRUE(p.Entrega);
    EXPECT_FALSE(p.Plataforma || p.Fechado);
    EXPECT_EQ(p.Total, R("70"));
    ASSERT_EQ(p.Pagamentos.size(), 3);
    EXPECT_EQ(p.Pagamentos[0].Forma, "Dinheiro");
    EXPECT_TRUE(p.Pagamentos[0].Dinheiro);
    EXPECT_EQ(p.Pagamentos[0].Valor, R("30"));
    EXPECT_EQ(p.Pagamentos[1].Forma, QString::fromUtf8("Espécie"));
    EXPECT_TRUE(p.Pagamentos[1].Dinheiro) << "it gave change";
    EXPECT_EQ(p.Pagamentos[1].Troco, R("25"));
    EXPECT_EQ(p.Pagamentos[2].Forma, "Pix");
    EXPECT_FALSE(p.Pagamentos[2].Dinheiro);
    EXPECT_EQ(p.Pagamentos[2].Valor, R("15")) << "the cancelled Pix is not read";
    const auto r = CalcularRecebimento(p);
    EXPECT_EQ(r.Recebido, R("15"));
    EXPECT_EQ(r.AReceber, R("55"));
    EXPECT_EQ(r.DinheiroInformado, R("80"));
    EXPECT_EQ(r.Levar, R("25"));

    const int balcao = entrega("BALCAO", "Fechada", "16", 7);
    const TPedidoRecebimento b = LerPedidoRecebimento(conn(), balcao);
    EXPECT_FALSE(b.Entrega);
    EXPECT_TRUE(b.Fechado && b.Plataforma);
    EXPECT_TRUE(b.Pagamentos.isEmpty());
    EXPECT_TRUE(LerPedidoRecebimento(conn(), 987654).Pagamentos.isEmpty());
    EXPECT_EQ(LerPedidoRecebimento(conn(), 987654).Total, Currency());
}

TEST_F(LeituraRecebimento, EntradaSemItemNaoTemLinhaDeProduto) {
    const int vazia = entrega("ENTREGA", "Cancelada", "10");
    const int comItem = entrega("ENTREGA", "Cancelada", "30");
    const int soCancelado = entrega("ENTREGA", "Aberta", "10");
    conn().executar("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                    "sequenciaacrescimo, cancelado) values (:a, 1, 1, 20, 20, 0, false), (:b, 1, 1, 20, 20, 0, true)",
                    {{"a", comItem}, {"b", soCancelado}});
    const auto r = conn().executar(QStringLiteral("select string_agg(e.codentrega::text, ',' order by e.codentrega) "
                                                  "from entrega e where ") +
                                   SqlEntregaSemItens(QStringLiteral("e")));
    EXPECT_EQ(r.unicoValor().toString(), QString::number(vazia))
        << "an item cancelled inside the order is still an item launched";
}

} // namespace
