// The restaurant suggestions' two queries over the last 30 days against the
// 30 before, on tables and orders placed on both windows, and the suggestions
// page adding their actions when the store has a floor.
#include "bi/paginas_bi.h"
#include "fixture_bi.h"
#include "texto_legivel.h"

#include <gtest/gtest.h>

namespace mesalto::bi {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class ConsultasSugRestBI : public FixtureBI {
protected:
    void SetUp() override {
        FixtureBI::SetUp();
        for (const char* sql : {
                 "insert into vendedor (codvendedor, nome) values (901, 'JOAO PEREIRA LIMA'), (902, 'MARIA DA SILVA')",
                 // three tables closed without service (one with a reason), three with 10 %, one cancelled,
                 // one in the 30 days before and one before the 60 days
                 "insert into pedido (codpedido, codvendedor, fechado, cancelado, valortotalnf, valortotalproduto,"
                 " valortotalcomissao, motivocomissaozerada, dataemisao) values"
                 " (901, 901, true, false, 100, 100, 0, null, '2025-03-05'),"
                 " (902, 901, true, false, 100, 100, 0, '  ', '2025-03-06'),"
                 " (903, 901, true, false, 100, 100, null, 'cliente pediu', '2025-03-02'),"
                 " (904, 902, true, false, 220, 200, 20, null, '2025-03-07'),"
                 " (905, 902, true, false, 220, 200, 20, null, '2025-03-08'),"
                 " (906, 902, true, false, 220, 200, 20, null, '2025-03-31'),"
                 " (907, 902, true, true, 500, 500, 0, null, '2025-03-09'),"
                 " (908, 902, true, false, 2000, 2000, 200, null, '2025-03-01'),"
                 " (909, 902, true, false, 7000, 7000, 0, null, '2025-01-30')",
                 "insert into produtopedido (codpedido, codproduto, codvendedor, quantidade, valortotal, situacao) values"
                 " (904, 1, null, 1, 100, 'Válido'), (904, 1, null, 1, 15, 'CANCELADO'), (907, 1, 901, 1, 50, 'Cancelado')",
                 "insert into entrega (codentrega, tipo, status, ficha, taxatotalgeral, datahorasolicitacao) values"
                 " (911, 'ENTREGA', 'CANCELADO', false, 50, '2025-03-31 22:00'),"
                 " (912, 'ENTREGA', 'FECHADA', true, 30, '2025-02-15 12:00'),"
                 " (913, 'ENTREGA', 'FECHADA', false, 80, '2025-04-01 00:00')",
             })
            conn().executar(U(sql));
    }
    dados::Consulta& Abrir(const char* n) {
        auto& q = dm->Q(U(n));
        dm->Abrir(q, f->FDataInicial, f->FDataFinal, f->FDataAnterior);
        return q;
    }
    double D(dados::ConjuntoDados& q, const char* c) { return q.FieldByName(U(c)).AsFloat(); }
};

TEST_F(ConsultasSugRestBI, GarconsComAsFigurasDaCasa) {
    auto& g = Abrir("QSugRestGarcons");
    ASSERT_EQ(g.RecordCount(), 2);
    // the cancelled table and its item count nowhere; the day before the 30 days is out
    EXPECT_EQ(g.FieldByName(U("garcom")).AsString(), U("MARIA DA SILVA"));
    EXPECT_DOUBLE_EQ(D(g, "taxa_casa"), 10.0);
    EXPECT_DOUBLE_EQ(D(g, "pct_com_servico"), 50.0);
    EXPECT_DOUBLE_EQ(D(g, "lancados"), 2);
    EXPECT_DOUBLE_EQ(D(g, "cancelados"), 1);
    EXPECT_DOUBLE_EQ(D(g, "valor_cancelado"), 15);
    EXPECT_DOUBLE_EQ(D(g, "pct_cancelado"), 50.0);
    EXPECT_DOUBLE_EQ(D(g, "sem_servico"), 0);
    g.Next();
    EXPECT_EQ(g.FieldByName(U("garcom")).AsString(), U("JOAO PEREIRA LIMA"));
    EXPECT_DOUBLE_EQ(D(g, "mesas"), 3);
    EXPECT_DOUBLE_EQ(D(g, "sem_servico"), 3);
    EXPECT_DOUBLE_EQ(D(g, "sem_motivo"), 2);   // a blank reason is no reason
    EXPECT_DOUBLE_EQ(D(g, "servico_perdido"), 30);
    EXPECT_DOUBLE_EQ(D(g, "lancados"), 0);
}

TEST_F(ConsultasSugRestBI, CanaisTrintaDiasContraOsTrintaAntes) {
    auto& c = Abrir("QSugRestCanais");
    ASSERT_EQ(c.RecordCount(), 3);
    EXPECT_EQ(c.FieldByName(U("canal")).AsInteger(), 1);
    EXPECT_DOUBLE_EQ(D(c, "qtd"), 6);
    EXPECT_DOUBLE_EQ(D(c, "valor"), 960);
    EXPECT_DOUBLE_EQ(D(c, "qtd_ant"), 1);
    EXPECT_DOUBLE_EQ(D(c, "valor_ant"), 2000);
    EXPECT_DOUBLE_EQ(D(c, "variacao"), -52.0);
    EXPECT_DOUBLE_EQ(D(c, "variacao_qtd"), 500.0);
    EXPECT_DOUBLE_EQ(D(c, "cancelados"), 1);
    EXPECT_DOUBLE_EQ(D(c, "valor_cancelado"), 500);
    c.Next();
    // the delivery cancelled late on the last day counts; the one after it does not
    EXPECT_EQ(c.FieldByName(U("nome")).AsString(), U("Entregas"));
    EXPECT_DOUBLE_EQ(D(c, "qtd"), 0);
    EXPECT_DOUBLE_EQ(D(c, "cancelados"), 1);
    EXPECT_DOUBLE_EQ(D(c, "pct_cancelado"), 100.0);
    c.Next();
    // a ficha is counter here
    EXPECT_EQ(c.FieldByName(U("nome")).AsString(), U("Balcão"));
    EXPECT_DOUBLE_EQ(D(c, "valor_ant"), 30);
    EXPECT_DOUBLE_EQ(D(c, "variacao"), -100.0);
}

TEST_F(ConsultasSugRestBI, PaginaDeSugestoesComORestaurante) {
    TPaginaSugestoesBI p;
    f->SetCarregador(pbSugestoes, [&p](TMolduraBI& m) { p.PreencherSugestoes(m); });
    f->AbrirNaPagina(pbSugestoes);
    f->Atualizar();
    ASSERT_TRUE(f->FPaginaPronta[pbSugestoes]);
    ASSERT_TRUE(f->FTemRestaurante);
    auto titulo = [&p](int ordem) {
        return p.Acoes.Locate(U("ordem"), ordem) ? p.Acoes.FieldByName(U("titulo")).AsString() : QString();
    };
    EXPECT_EQ(titulo(8), U("Conferir a taxa de serviço de 3 mesas"));
    EXPECT_TRUE(titulo(10).startsWith(U("Reagir à queda das mesas"))) << titulo(10).toStdString();
    EXPECT_EQ(titulo(9), QString());   // 3 cancellations are too few
    EXPECT_EQ(p.RotulosTemas.size(), 8);   // the "Restaurante" theme, once
}

} // namespace
} // namespace mesalto::bi
