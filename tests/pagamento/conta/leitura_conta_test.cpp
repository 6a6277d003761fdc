// The account is read in one statement: each dataset must hold what its own
// query gives (fields, types, rows), and the payment operations stay within
// their statement budget.
#include "fixture.h"

#include "plataforma/nucleo/relogio.h"

namespace mesalto::pagamento::teste_conta {
namespace {

// "nome:TClass=valor|..." of every row, the way a screen reads the dataset.
QString Retrato(const dados::Consulta& q) {
    if (!q.Active())
        return QStringLiteral("(fechada)");
    QStringList linhas;
    for (int l = 0; l < q.RecordCount(); ++l) {
        QStringList cels;
        for (int c = 0; c < q.FieldCount(); ++c)
            cels << QStringLiteral("%1:%2=%3")
                        .arg(q.Field(c).FieldName(), q.Field(c).ClassName(),
                             q.ValorNaLinha(l, c).toString());
        linhas << cels.join(QLatin1Char('|'));
    }
    return QStringLiteral("%1 campos\n").arg(q.FieldCount()) + linhas.join(QLatin1Char('\n'));
}

class LeituraConta : public ContaTeste {
protected:
    // The dataset's own query with the given parameters, opened on its own.
    QString Sozinha(const dados::Consulta& q, const bd::Parametros& p) {
        dados::Consulta s(conn());
        s.SetSQL(q.SQL());
        for (const auto& [n, v] : p.itens())
            s.ParamByName(n, v);
        s.Open();
        return Retrato(s);
    }
    void ConferirConta(TTipoPagamentoRestV2 tipo, int codigo, int cliente) {
        const qint64 antes = conn().contadorComandos();
        pg->CarregarContaV2(tipo, codigo);
        EXPECT_EQ(conn().contadorComandos() - antes, 2); // the forms, the account
        auto& dm = pg->DM();
        const bool mesa = tipo == TTipoPagamentoRestV2::tprMesa;
        const QString t = mesa ? QStringLiteral("pedido") : QStringLiteral("entrega");
        if (mesa) {
            EXPECT_EQ(Retrato(dm.TabPedido), Sozinha(dm.TabPedido, {{QStringLiteral("codpedido"), codigo}}));
            EXPECT_EQ(Retrato(dm.QDadosPedido), Sozinha(dm.QDadosPedido, {{QStringLiteral("codpedido"), codigo}}));
        } else {
            EXPECT_EQ(Retrato(dm.TabEntrega), Sozinha(dm.TabEntrega, {{QStringLiteral("codentrega"), codigo}}));
        }
        if (cliente > 0)
            EXPECT_EQ(Retrato(dm.QCliente), Sozinha(dm.QCliente, {{QStringLiteral("codcliente"), cliente}}));
        else
            EXPECT_FALSE(dm.QCliente.Active());
        EXPECT_EQ(Retrato(dm.TabPagamento),
                  Sozinha(dm.TabPagamento, {{QStringLiteral("tipo"), t},
                                            {QStringLiteral("codigo"), codigo},
                                            {QStringLiteral("hoje"), Relogio::hoje()}}));
        EXPECT_EQ(Retrato(dm.QRodapePagamento),
                  Sozinha(dm.QRodapePagamento, {{QStringLiteral("tipo"), t}, {QStringLiteral("codigo"), codigo}}));
        // each keeps its own parameters: reopened alone it shows the same
        for (dados::Consulta* q : {&dm.TabPedido, &dm.TabEntrega, &dm.TabPagamento, &dm.QRodapePagamento}) {
            if (!q->Active())
                continue;
            const QString lido = Retrato(*q);
            q->Close();
            q->Open();
            EXPECT_EQ(Retrato(*q), lido);
        }
    }
};

TEST_F(LeituraConta, UmComandoDaOQueCadaConsultaDaria) {
    QString msg;
    // A table with a customer, people, a payment with change, a cancelled one and a card one.
    const int pedido = mesaCom(1, 30);
    conn().executar(QStringLiteral("update pedido set codcliente = 20, numpessoas = 3 where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    ASSERT_GT(pg->InserirPagamentoV2(Cartao, R("12.5"), nullptr, msg), 0) << msg.toStdString();
    const int cancelado = pg->InserirPagamentoV2(Dinheiro, R("1"), nullptr, msg);
    pg->ExcluirPagamentoV2(cancelado);
    ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("20"), nullptr, msg), 0) << msg.toStdString();
    {
        SCOPED_TRACE("mesa com cliente e pagamentos");
        ConferirConta(TTipoPagamentoRestV2::tprMesa, pedido, 20);
        EXPECT_EQ(pg->DM().TabPagamento.RecordCount(), 2);
        EXPECT_EQ(pg->ValorTroco(), R("2.5"));
        EXPECT_TRUE(pg->ContaQuitada());
    }
    {
        SCOPED_TRACE("mesa sem cliente nem pagamento");
        ConferirConta(TTipoPagamentoRestV2::tprMesa, mesaCom(2, 10), 0);
        EXPECT_FALSE(pg->TemPagamentos());
        EXPECT_EQ(pg->ValorRestante(), R("10"));
    }
    {
        SCOPED_TRACE("entrega com cliente");
        const int e = entrega(40, QStringLiteral("BALCAO"), 20);
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, e);
        ASSERT_GT(pg->InserirPagamentoV2(Dinheiro, R("15"), nullptr, msg), 0) << msg.toStdString();
        ConferirConta(TTipoPagamentoRestV2::tprEntrega, e, 20);
        EXPECT_EQ(pg->ValorRestante(), R("25"));
    }
    {
        SCOPED_TRACE("conta que nao existe");
        ConferirConta(TTipoPagamentoRestV2::tprMesa, 99999, 0);
        EXPECT_TRUE(pg->DM().TabPedido.IsEmpty());
    }
}

// Each operation of the payment screen reads its account once, in one
// statement; a payment and the close stay within a few statements.
TEST_F(LeituraConta, ComandosDeCadaOperacao) {
    const int pedido = mesaCom(1, 30);
    const auto comandos = [&](auto&& f) {
        const qint64 antes = conn().contadorComandos();
        f();
        return conn().contadorComandos() - antes;
    };
    QString msg;
    // the first load on a connection reads the tables' catalog facts; the
    // payment rules made again on it (another screen) do not read them again
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    pg = std::make_unique<TPagamentoRestV2>(conn(), ctxPg);
    EXPECT_EQ(comandos([&] { pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido); }), 2);
    // a re-read of the account and of its payments is one statement
    EXPECT_EQ(comandos([&] {
                  pg->ReabrirContaV2();
                  pg->CarregarPagamentosV2();
                  pg->CarregarConsumidorV2();
              }),
              1);
    int pago = 0;
    // the session's first payment also prepares the balance it reads (once)
    EXPECT_LE(comandos([&] { pago = pg->InserirPagamentoV2(Dinheiro, R("35"), nullptr, msg); }), 10 + 1);
    ASSERT_GT(pago, 0) << msg.toStdString();
    EXPECT_EQ(pg->ValorTroco(), R("5"));
    EXPECT_LE(comandos([&] { ASSERT_TRUE(pg->FecharContaV2(msg, false)) << msg.toStdString(); }), 15);
    EXPECT_TRUE(valor(QStringLiteral("select fechado from pedido where codpedido = :p"),
                      {{QStringLiteral("p"), pedido}})
                    .toBool());
    EXPECT_EQ(valor(QStringLiteral("select troco from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toDouble(),
              5.0);
}

// The payment screen reads its account several times a bill: the session
// prepares the statement once and, after the server's first few plans, runs
// it on the one plan it keeps, bill after bill, table or delivery.
TEST_F(LeituraConta, ContaPlanejadaUmaVezPorSessao) {
    const int mesas[] = {mesaCom(1, 30), mesaCom(2, 10)};
    const int entregas[] = {entrega(40), entrega(25)};
    for (int i = 0; i < 12; ++i) {
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, mesas[i % 2]);
        EXPECT_EQ(pg->ValorRestante(), i % 2 ? R("10") : R("30"));
        pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, entregas[i % 2]);
        EXPECT_EQ(pg->ValorRestante(), i % 2 ? R("25") : R("40"));
    }
    const auto r = conn().executar(QStringLiteral(
        "select generic_plans, custom_plans from pg_prepared_statements where statement like '%conta_rodape%' "
        "order by statement like '%conta_entrega%'"));
    ASSERT_EQ(r.linhas(), 2); // one for tables, one for deliveries
    for (int l = 0; l < 2; ++l) {
        EXPECT_LE(r.valor(l, 1).toInt(), 5) << l;
        EXPECT_GE(r.valor(l, 0).toInt(), 12 - 5) << l;
    }
}

// The one statement keeps the performance log's steps: a mark per dataset,
// in the order the account is loaded; a payments' reload marks its two only
// when it reads again.
TEST_F(LeituraConta, MarcasDoLogDeDesempenhoPorConsulta) {
    QStringList marcas;
    ctxPg.MarcarDesempenho = [&marcas](const QString& m) { marcas << m; };
    pg = std::make_unique<TPagamentoRestV2>(conn(), ctxPg);
    const QStringList pagamentos = {QStringLiteral("    lista de pagamentos (TabPagamento)"),
                                    QStringLiteral("    totais do rodape (QRodapePagamento)")};
    struct Caso {
        TTipoPagamentoRestV2 tipo;
        int codigo;
        QStringList conta;
    } casos[] = {
        {TTipoPagamentoRestV2::tprMesa, mesaCom(1, 30),
         {QStringLiteral("  dados do pedido (QDadosPedido)"), QStringLiteral("  pedido (TabPedido)")}},
        {TTipoPagamentoRestV2::tprEntrega, entrega(40, QStringLiteral("BALCAO"), 20),
         {QStringLiteral("  entrega (TabEntrega)")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta.first().toStdString());
        marcas.clear();
        pg->CarregarContaV2(c.tipo, c.codigo);
        EXPECT_EQ(marcas, QStringList{QStringLiteral("  formas de pagamento (QListaFP)")} + c.conta +
                              QStringList{QStringLiteral("  consumidor (QCliente)")} + pagamentos +
                              QStringList{QStringLiteral("  pagamentos (TabPagamento + QRodapePagamento)")});
        marcas.clear();
        pg->CarregarPagamentosV2();
        EXPECT_TRUE(marcas.isEmpty()) << "just read";
        (void)valor(QStringLiteral("select 1"));
        pg->CarregarPagamentosV2();
        EXPECT_EQ(marcas, pagamentos);
    }
}

} // namespace
} // namespace mesalto::pagamento::teste_conta
