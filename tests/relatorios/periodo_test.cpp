#include "relatorios/comissao.h"
#include "relatorios/periodo.h"
#include "relatorios/regras_fechamento.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace mesalto::relatorios {
namespace {

using teste::TesteComBanco;
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(PeriodoRelatorio, TextosDoOperador) {
    struct Caso {
        const char* texto;
        const char* sql;   // what FormatarDataSQL gives
        bool valido;
    } casos[] = {
        {"01/03/2026 00:00:00", "2026-03-01 00:00:00", true},
        {"31/03/2026 23:59:59", "2026-03-31 23:59:59", true},
        {"05/04/2026 14:30", "2026-04-05 14:30:00", true},
        {"05/04/2026", "2026-04-05 00:00:00", true},
        {"31/02/2026 10:00:00", "31/02/2026 10:00:00", false},   // no such day
        {"  /  /       :  :  ", "  /  /       :  :  ", false},   // the empty mask
        {"12/13/2026 10:00:00", "12/13/2026 10:00:00", false},   // month first is refused
        {"'; drop table pedido; --", "'; drop table pedido; --", false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FormatarDataSQL(U(c.texto)), U(c.sql)) << c.texto;
        EXPECT_EQ(LerDataHora(U(c.texto)).isValid(), c.valido) << c.texto;
    }
}

TEST(PeriodoRelatorio, TextoSemDigitoOuSemDataEhPeriodoInvalido) {
    for (const auto& [ini, fim] : {std::pair{"", "01/03/2026 00:00:00"}, std::pair{"01/03/2026 00:00:00", "  /  /    "},
                                  std::pair{"01/03/2026 00:00:00", "99/99/9999 99:99:99"}}) {
        try {
            LerPeriodo(U(ini), U(fim), false);
            ADD_FAILURE() << ini << " - " << fim;
        } catch (const ErroRelatorioRest& e) {
            EXPECT_EQ(e.mensagem(), U("Periódo Inválido"));
        }
    }
    const auto p = LerPeriodo(U("01/03/2026 08:00:00"), U("02/03/2026 02:00:00"), true);
    EXPECT_EQ(p.Inicio, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    EXPECT_EQ(p.Fim, QDateTime(QDate(2026, 3, 2), QTime(2, 0)));
    EXPECT_TRUE(p.Periodo);
}

// The period rule on the server: both ends included, the time-of-day option,
// and cleared parameters giving no rows.
class CondicaoPeriodoBanco : public TesteComBanco {};

TEST_F(CondicaoPeriodoBanco, ExtremosHorarioELimpeza) {
    conn().executar(QStringLiteral(
        "create temporary table t (n integer, h timestamp);"));
    conn().executar(QStringLiteral(
        "insert into t values (1, '2026-03-01 00:00:00'), (2, '2026-03-01 12:00:00'), (3, '2026-03-02 09:00:00'), "
        "(4, '2026-03-03 00:00:00'), (5, '2026-03-03 00:00:01')"));
    const QString sql = QStringLiteral("select coalesce(string_agg(n::text, ',' order by n), '') from t where ") +
                        CondicaoPeriodo(QStringLiteral("h"));
    const auto linhas = [&](const char* ini, const char* fim, bool periodo) {
        bd::Parametros p;
        PreencherParametrosPeriodo(p, sql, LerPeriodo(U(ini), U(fim), periodo), 7);
        EXPECT_FALSE(p.contem(QStringLiteral("codfuncionario")));   // the statement has none
        return conn().executar(sql, p).valor(0, 0).toString();
    };
    EXPECT_EQ(linhas("01/03/2026 00:00:00", "03/03/2026 00:00:00", false), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(linhas("01/03/2026 08:00:00", "03/03/2026 10:00:00", true), QStringLiteral("3"));
    EXPECT_EQ(linhas("01/03/2026 00:00:00", "03/03/2026 00:00:00", true), QStringLiteral("1,4"));
    bd::Parametros vazio;
    LimparParametrosPeriodo(vazio, sql);
    EXPECT_EQ(conn().executar(sql, vazio).valor(0, 0).toString(), QString());
}

TEST(PermissoesFechamento, CaixasPorFuncionario) {
    const auto& caixas = CaixasSecoesFechamento();
    QVariantMap limitado{{QStringLiteral("administrador"), false},
                         {QStringLiteral("rest_rel_fechamento_horas_maximo_intervalo"), 24},
                         {QStringLiteral("rest_rel_fechamento_listamesa"), true},
                         {QStringLiteral("rest_rel_fechamento_produtos"), true}};
    QVariantMap administrador = limitado;
    administrador[QStringLiteral("administrador")] = true;
    struct Caso {
        const char* nome;
        QVariantMap funcionario;
        int intervalo;
        bool limitaCaixas;
    } casos[] = {{"sem funcionario", {}, 0, false},
                 {"administrador", administrador, 0, false},
                 {"limitado", limitado, 24, true}};
    for (const auto& c : casos) {
        const auto e = EstadoFechamento(c.funcionario);
        EXPECT_EQ(e.IntervaloRel, c.intervalo) << c.nome;
        for (int i = 0; i < QtdSecoesFechamento; ++i) {
            const QString perm = QString::fromLatin1(caixas[i].Permissao);
            const bool concedida = c.funcionario.value(perm).toBool();
            EXPECT_EQ(e.Marcada[i], c.funcionario.isEmpty() || concedida) << c.nome << " " << caixas[i].Nome;
            EXPECT_EQ(e.Habilitada[i], !c.limitaCaixas || concedida) << c.nome << " " << caixas[i].Nome;
        }
    }
    // "Produtos" and "Lançamentos Por Produto" follow one permission.
    const auto e = EstadoFechamento(limitado);
    EXPECT_TRUE(e.Habilitada[int(TSecaoFechamento::Produtos)]);
    EXPECT_TRUE(e.Habilitada[int(TSecaoFechamento::LancamentosProduto)]);
    EXPECT_FALSE(e.Habilitada[int(TSecaoFechamento::MovimentoCaixa)]);
    EXPECT_EQ(QString::fromUtf8(caixas[int(TSecaoFechamento::LancamentosProduto)].Legenda),
              U("Lançamentos Por Produto"));
}

TEST(PermissoesFechamento, LimiteDeHorasTrunca) {
    const QString excede = QStringLiteral("Intervalo Selecionado Superior ao Permitido.");
    struct Caso {
        const char *ini, *fim;
        int limite;
        bool passa;
    } casos[] = {
        {"01/03/2026 08:00:00", "02/03/2026 08:59:59", 24, true},   // 24 h 59 min counts as 24
        {"01/03/2026 08:00:00", "02/03/2026 09:00:00", 24, false},  // 25 h
        {"02/03/2026 09:00:00", "01/03/2026 08:00:00", 24, false},  // reversed ends measure the same
        {"01/03/2026 08:00:00", "31/03/2026 08:00:00", 0, true},    // no limit
    };
    for (const auto& c : casos)
        EXPECT_EQ(VerificarIntervalo(U(c.ini), U(c.fim), c.limite), c.passa ? QString() : excede) << c.ini << c.fim;
    EXPECT_THROW(VerificarIntervalo(U("01/03/2026"), U("abc 1"), 24), ErroRelatorioRest);
}

class PermissoesFechamentoBanco : public TesteComBanco {};

TEST_F(PermissoesFechamentoBanco, LeOFuncionario) {
    conn().executar(QStringLiteral(
        "insert into funcionario (codfuncionario, nome, administrador, rest_rel_fechamento_horas_maximo_intervalo, "
        "rest_rel_fechamento_movimentocaixa) values (41, 'ANA', false, 12, true)"));
    const auto e = CarregarEstadoFechamento(conn(), 41);
    EXPECT_EQ(e.IntervaloRel, 12);
    EXPECT_TRUE(e.Habilitada[int(TSecaoFechamento::MovimentoCaixa)]);
    EXPECT_FALSE(e.Habilitada[int(TSecaoFechamento::ListaMesas)]);
    EXPECT_EQ(CarregarEstadoFechamento(conn(), 0).IntervaloRel, 0);
}

// Commission of closed table orders from their payments.
class ComissaoCalculada : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral(
            "insert into formapagamento (codformapagamento, descricao, tipotratamento, cartao, taxaadm) values "
            "(1, 'DINHEIRO', :v, false, 0), (2, 'CREDITO', 'Cartao', true, 5), (3, 'VALE', 'Vale', false, 8)"),
                        {{QStringLiteral("v"), U("À Vista")}});
    }
    void Pedido(int cod, double acrescimo, double totalnf, double desconto, const char* fechamento = "2026-03-05 21:00",
                bool cancelado = false) {
        conn().executar(QStringLiteral(
            "insert into pedido (codpedido, fechado, cancelado, datahorafechamento, acrescimo, valortotalnf, "
            "descontopedido, comissaocalculada) values (:p, true, :c, cast(:h as timestamp), :a, :t, :d, 77)"),
                        {{QStringLiteral("p"), cod}, {QStringLiteral("c"), cancelado}, {QStringLiteral("h"), U(fechamento)},
                         {QStringLiteral("a"), acrescimo}, {QStringLiteral("t"), totalnf}, {QStringLiteral("d"), desconto}});
    }
    void Pagamento(int pedido, int forma, double pago, double troco, bool cancelado = false) {
        conn().executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, "
                                       "cancelado) values (:p, :f, :v, :t, :c)"),
                        {{QStringLiteral("p"), pedido}, {QStringLiteral("f"), forma}, {QStringLiteral("v"), pago},
                         {QStringLiteral("t"), troco}, {QStringLiteral("c"), cancelado}});
    }
    QString Comissoes() {
        return conn()
            .executar(QStringLiteral("select string_agg(codpedido || '=' || round(comissaocalculada, 2), ' ' order by "
                                     "codpedido) from pedido"))
            .valor(0, 0)
            .toString();
    }
    // One statement asks whether an order changed; a second works them out
    // only when one did.
    void Rodar(int comandos) {
        const auto antes = conn().contadorComandos();
        AtualizarComissaoCalculada(conn(), LerPeriodo(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), true));
        EXPECT_EQ(conn().contadorComandos() - antes, comandos);
    }
};

TEST_F(ComissaoCalculada, SemFatorFixoVaiATaxaDeServico) {
    Pedido(1, 10, 110, 0);                       // fee 10.00, one payment
    Pagamento(1, 1, 120, 10);
    Pedido(2, 0, 80, 0);                         // no fee: 0
    Pagamento(2, 2, 80, 0);
    Pedido(3, 10, 110, 0);                       // only a cancelled payment: untouched
    Pagamento(3, 1, 110, 0, true);
    Pedido(4, 10, 110, 0, "2026-04-01 00:00:01");   // outside the period
    Pagamento(4, 1, 110, 0);
    Pedido(5, 10, 110, 0, "2026-03-05 21:00", true);   // cancelled order
    Pagamento(5, 1, 110, 0);
    Rodar(2);
    const QString esperado = QStringLiteral("1=10.00 2=0.00 3=77.00 4=77.00 5=77.00");
    EXPECT_EQ(Comissoes(), esperado);
    Rodar(1);
    EXPECT_EQ(Comissoes(), esperado);
}

TEST_F(ComissaoCalculada, FatorFixoCartaoEDesconto) {
    conn().executar(QStringLiteral("insert into configuracao (fatorfixocartao) values (0.1)"));
    // Card 110 at 95 % and cash 90 (change 10 off 100); a cancelled payment and
    // a voucher without card flag (its fee does not apply).
    Pedido(1, 5, 200, 20);
    Pagamento(1, 2, 110, 0);
    Pagamento(1, 1, 100, 10);
    Pagamento(1, 1, 500, 0, true);
    Pagamento(1, 3, 10, 0);
    // a = 10.45 + 9.00 + 1.00; b = 20 / 200 * (10.45 + 9 + 1) = 2.045 -> 22.495 -> 22.50
    // A 0-total order adds no discount part and does not fail the others.
    Pedido(2, 5, 0, 3);
    Pagamento(2, 1, 50, 0);
    // NULL paid and change count as 0.
    Pedido(3, 5, 40, 0);
    Pagamento(3, 2, 40, 0);
    conn().executar(QStringLiteral("update pagamentoparcial set troco = null where codpedido = 3"));
    Rodar(2);
    const QString esperado = QStringLiteral("1=22.50 2=5.00 3=3.80");
    EXPECT_EQ(Comissoes(), esperado);
    Rodar(1);
    EXPECT_EQ(Comissoes(), esperado);
}

// A run writes only the orders whose commission changes: the others keep
// their row version (no trigger, no lock), whatever was stored before.
TEST_F(ComissaoCalculada, SoGravaOsPedidosCujaComissaoMuda) {
    conn().executar(QStringLiteral("insert into configuracao (fatorfixocartao) values (0.1)"));
    Pedido(1, 5, 100, 0);  // stored 77: written once, then left alone
    Pagamento(1, 1, 100, 0);
    Pedido(2, 5, 100, 0);
    Pagamento(2, 2, 100, 0);
    Pedido(3, 0, 50, 0);   // no fee, stored 77: written 0
    Pagamento(3, 1, 50, 0);
    Pedido(4, 0, 50, 0);   // no fee and none stored (0, NULL): never written
    Pagamento(4, 2, 50, 0);
    Pedido(5, 0, 50, 0);
    Pagamento(5, 1, 50, 0);
    conn().executar(QStringLiteral("update pedido set comissaocalculada = 0 where codpedido = 4"));
    conn().executar(QStringLiteral("update pedido set comissaocalculada = null where codpedido = 5"));
    const auto versoes = [&] {
        return conn()
            .executar(QStringLiteral("select string_agg(codpedido || ':' || xmin::text, ' ' order by codpedido) "
                                     "from pedido"))
            .valor(0, 0)
            .toString()
            .split(QLatin1Char(' '));
    };
    // which orders a run wrote, against the versions before it
    const auto escritos = [&](const QStringList& antes) {
        const QStringList depois = versoes();
        QStringList l;
        for (int i = 0; i < depois.size(); ++i)
            if (depois[i] != antes.value(i))
                l << depois[i].section(QLatin1Char(':'), 0, 0);
        return l.join(QLatin1Char(','));
    };
    QStringList antes = versoes();
    Rodar(2);
    EXPECT_EQ(escritos(antes), QStringLiteral("1,2,3"));
    EXPECT_EQ(Comissoes(), QStringLiteral("1=10.00 2=9.50 3=0.00 4=0.00"));
    antes = versoes();
    Rodar(1);
    EXPECT_EQ(escritos(antes), QString());
    // the card payment of order 2 becomes cash: only order 2 is written
    conn().executar(QStringLiteral("update pagamentoparcial set codformapagamento = 1 where codpedido = 2"));
    antes = versoes();
    Rodar(2);
    EXPECT_EQ(Comissoes(), QStringLiteral("1=10.00 2=10.00 3=0.00 4=0.00"));
    EXPECT_EQ(escritos(antes), QStringLiteral("2"));
    // a card fee moves every commission's generation: the orders without a
    // fee, whose commission stays 0, are not written again
    conn().executar(QStringLiteral("update formapagamento set taxaadm = 10 where codformapagamento = 2"));
    antes = versoes();
    Rodar(2);
    EXPECT_EQ(escritos(antes), QStringLiteral("1,2"));
    Rodar(1);
}

// Whatever changes what a commission is made of (a payment, an order's
// figures or state, a method's fee, the fixed factor and which settings row
// holds it), the next run works out the orders it touches, as a run over
// never computed orders would; a run with nothing changed reads no payment.
TEST_F(ComissaoCalculada, CadaMudancaDoQueFazAComissaoVoltaACalcular) {
    conn().executar(QStringLiteral("insert into configuracao (fatorfixocartao) values (0.1)"));
    Pedido(1, 5, 100, 0);
    Pagamento(1, 1, 100, 0);   // cash: 100 * 0.1 = 10.00
    Pedido(2, 5, 100, 0);
    Pagamento(2, 2, 100, 0);   // card at 95 %: 9.50
    Pedido(3, 0, 50, 0);
    Pagamento(3, 1, 50, 0);    // no fee: 0
    Rodar(2);
    EXPECT_EQ(Comissoes(), QStringLiteral("1=10.00 2=9.50 3=0.00"));
    Rodar(1);
    // what a run over never computed orders gives
    const auto doZero = [&] {
        conn().executar(QStringLiteral("update pedido set comissaoversaocalculada = null"));
        Rodar(2);
        return Comissoes();
    };
    struct Caso {
        const char* mudanca;
        const char* sql;
        const char* esperado;
        int comandos;   // 1: nothing of the period's closed orders changed
    };
    const Caso casos[] = {
        {"another payment", "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) "
                            "values (1, 2, 50, 0, false)", "1=14.75 2=9.50 3=0.00", 2},
        {"payment cancelled", "update pagamentoparcial set cancelado = true where codpedido = 1 and valorpago = 50",
         "1=10.00 2=9.50 3=0.00", 2},
        {"cancelled payment deleted", "delete from pagamentoparcial where cancelado", "1=10.00 2=9.50 3=0.00", 2},
        // order 2 keeps what it had: with no payment it is not worked out
        {"payment moved to another order", "update pagamentoparcial set codpedido = 1 where codpedido = 2",
         "1=19.50 2=9.50 3=0.00", 2},
        {"payment moved back", "update pagamentoparcial set codpedido = 2 where codformapagamento = 2",
         "1=10.00 2=9.50 3=0.00", 2},
        {"amount paid", "update pagamentoparcial set valorpago = 200 where codpedido = 2", "1=10.00 2=19.00 3=0.00", 2},
        {"change given", "update pagamentoparcial set troco = 20 where codpedido = 1", "1=8.00 2=19.00 3=0.00", 2},
        {"method", "update pagamentoparcial set codformapagamento = 2 where codpedido = 1", "1=7.60 2=19.00 3=0.00", 2},
        {"service fee", "update pedido set acrescimo = 5 where codpedido = 3", "1=7.60 2=19.00 3=5.00", 2},
        {"discount", "update pedido set descontopedido = 10 where codpedido = 3", "1=7.60 2=19.00 3=6.00", 2},
        {"order total", "update pedido set valortotalnf = 100 where codpedido = 3", "1=7.60 2=19.00 3=5.50", 2},
        {"order reopened", "update pedido set fechado = false where codpedido = 3", "1=7.60 2=19.00 3=5.50", 1},
        {"order closed again", "update pedido set fechado = true where codpedido = 3", "1=7.60 2=19.00 3=5.50", 2},
        {"commission written by hand", "update pedido set comissaocalculada = 99 where codpedido = 1",
         "1=7.60 2=19.00 3=5.50", 2},
        {"card fee", "update formapagamento set taxaadm = 10 where codformapagamento = 2", "1=7.20 2=18.00 3=5.50", 2},
        {"card flag", "update formapagamento set cartao = false where codformapagamento = 2", "1=8.00 2=20.00 3=5.50", 2},
        {"fixed factor", "update configuracao set fatorfixocartao = 0.2", "1=16.00 2=40.00 3=11.00", 2},
        {"a settings row before it, without factor",
         "insert into configuracao (codconfiguracao) select min(codconfiguracao) - 1 from configuracao",
         "1=5.00 2=5.00 3=5.00", 2},
        {"that row gone", "delete from configuracao where fatorfixocartao is null", "1=16.00 2=40.00 3=11.00", 2},
        {"a method that does not exist", "update pagamentoparcial set codformapagamento = 99 where codpedido = 2",
         "1=16.00 2=40.00 3=11.00", 2},
        {"that method created with a card fee",
         "insert into formapagamento (codformapagamento, descricao, cartao, taxaadm) values (99, 'TICKET', true, 50)",
         "1=16.00 2=20.00 3=11.00", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        conn().executar(QString::fromUtf8(c.sql));
        Rodar(c.comandos);
        EXPECT_EQ(Comissoes(), QString::fromLatin1(c.esperado));
        EXPECT_EQ(doZero(), QString::fromLatin1(c.esperado));
        Rodar(1);
    }
}

// A payment another terminal adds while the run works out its order: the
// run does not stamp the order with what it read before the payment, so the
// next run works it out again with it.
TEST_F(ComissaoCalculada, PagamentoDeOutroTerminalDuranteOCalculoFicaParaOProximo) {
    conn().executar(QStringLiteral("insert into configuracao (fatorfixocartao) values (0.1)"));
    Pedido(1, 5, 100, 0);
    Pagamento(1, 1, 100, 0);
    Rodar(2);
    ASSERT_EQ(Comissoes(), QStringLiteral("1=10.00"));
    // the order changes (its commission does not): the next run works it out
    conn().executar(QStringLiteral("update pedido set valortotalnf = 110 where codpedido = 1"));
    const int sessao = conn().executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();

    auto outro = banco().novaConexao();
    auto observador = banco().novaConexao();
    outro->executar(QStringLiteral("begin"));
    outro->executar(QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, "
                                   "cancelado) values (1, 2, 50, 0, false)"));
    std::thread run([&] {
        AtualizarComissaoCalculada(conn(), LerPeriodo(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), true));
    });
    // the run waits for the other terminal's row
    bool esperando = false;
    for (int i = 0; i < 2000 && !esperando; ++i) {
        esperando = observador
                        ->executar(QStringLiteral("select count(*) from pg_stat_activity where pid = :p "
                                                  "and wait_event_type = 'Lock'"),
                                   {{QStringLiteral("p"), sessao}})
                        .unicoValor()
                        .toInt() == 1;
        if (!esperando)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outro->executar(QStringLiteral("commit"));
    run.join();
    ASSERT_TRUE(esperando);
    EXPECT_EQ(Comissoes(), QStringLiteral("1=10.00"));
    EXPECT_TRUE(ComissaoPendente(conn(), LerPeriodo(U("01/03/2026 00:00:00"), U("31/03/2026 23:59:59"), false)));
    Rodar(2);
    EXPECT_EQ(Comissoes(), QStringLiteral("1=14.75"));
    Rodar(1);
}

} // namespace
} // namespace mesalto::relatorios
