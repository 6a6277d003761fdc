#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/conta/fixture.h"
#include "suporte/cups_teste.h"
#include "suporte/movimento_semeado.h"

#include <QFile>
#include <QLocale>
#include <map>

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;
QString U(const char* s) { return QString::fromUtf8(s); }

using teste::textoDoPdf;

QString textoDoArquivo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return textoDoPdf(f.readAll());
}

class FechamentoTeste : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        ContaTeste::SetUp();
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina do Porto', "
                                       "'12.345.678/0001-90')"));
        cx = std::make_unique<TCaixaRestaurante>(conn());
        cx->CodCaixa = teste_conta::Caixa;
        fe = std::make_unique<TFechamentoOperador>(conn(), *cx);
        fe->Imprimir = [this](relatorio::Relatorio& r) { impressos << textoDoPdf(r.gerarPdf()); };
    }
    Currency soma(const QString& sql) {
        return Currency::deTexto(valor(QStringLiteral("select coalesce(sum(v), 0) from (") + sql +
                                       QStringLiteral(") x")).toString());
    }
    void fechar() {
        conn().executar(QStringLiteral("update movimentoacumulado set datafinal = now() where codmovimentoacumulado = 10"));
    }
    std::unique_ptr<TCaixaRestaurante> cx;
    std::unique_ptr<TFechamentoOperador> fe;
    QStringList impressos;
};

// A month of movement: every per-method sum, the operations and the
// available cash equal sums taken apart, source by source.
TEST_F(FechamentoTeste, MesDeMovimentoSomaComoAsFontes) {
    const auto semeado = teste::SemearMesDeMovimento(conn());
    const auto d = fe->Carregar(teste_conta::Movimento, false);

    struct Somas { Currency bruto, troco, disp; };
    std::map<int, Somas> apart;
    const QString fontes[] = {
        QStringLiteral("select codformapagamento, valorpago, coalesce(troco, 0) from pgtomovimentoecf "
                       "where codmovimentoacumulado = 10 and not cancelado and status <> 'Rejeitada'"),
        QStringLiteral("select p.codformapagamento, p.valorpago, coalesce(p.troco, 0) from pagamentoparcial p "
                       "join entrega e using (codentrega) where p.codmovimentoacumulado = 10 and not p.cancelado "
                       "and e.status = 'Fechada'"),
        QStringLiteral("select p.codformapagamento, p.valorpago, coalesce(p.troco, 0) from pagamentoparcial p "
                       "join pedido d using (codpedido) where p.codmovimentoacumulado = 10 and not p.cancelado "
                       "and not d.cancelado"),
        QStringLiteral("select codformapagamento, valor, 0 from ajustepagamentorest where codmovimentoacumulado = 10"),
    };
    for (const auto& sql : fontes) {
        const auto r = conn().executar(sql);
        for (int l = 0; l < r.linhas(); ++l) {
            auto& s = apart[r.valor(l, 0).toInt()];
            const Currency v = Currency::deTexto(r.valor(l, 1).toString());
            const Currency t = Currency::deTexto(r.valor(l, 2).toString());
            s.bruto += v;
            s.troco += t;
            s.disp += (r.valor(l, 0).toInt() == teste_conta::Dinheiro ? v : Currency()) - t;
        }
    }
    ASSERT_EQ(d.Formas.size(), int(apart.size()));
    Currency liquido;
    for (const auto& f : d.Formas) {
        const int cod = f.CodFormaPagamento;
        SCOPED_TRACE(f.Forma.toStdString());
        EXPECT_EQ(f.Forma, cod == teste_conta::Dinheiro ? U("Dinheiro") : U("Cartão"));
        EXPECT_EQ(f.Bruto, apart[cod].bruto);
        EXPECT_EQ(f.Troco, apart[cod].troco);
        EXPECT_EQ(f.Liquido, apart[cod].bruto - apart[cod].troco);
        EXPECT_EQ(f.Disponivel, apart[cod].disp);
        liquido += f.Liquido;
    }
    EXPECT_GT(apart[teste_conta::Cartao].troco, Currency());   // change on a card counts too
    EXPECT_EQ(d.TotalLiquido, liquido);
    EXPECT_EQ(d.TotalBruto - d.TotalTroco, d.TotalLiquido);

    std::map<QString, Currency> ops;
    for (const auto& [tipo, v] : d.Operacoes)
        ops[tipo] = v;
    EXPECT_EQ(ops[U("Suprimento")], semeado.Suprimentos);
    EXPECT_EQ(ops[U("Sangria")], semeado.Sangrias);
    EXPECT_EQ(ops[U("Recarga")], semeado.Recargas);
    EXPECT_EQ(d.Saldo.Disponivel, semeado.Disponivel());

    Currency origens;
    for (const auto& o : d.Origens)
        origens += o.Valor;
    EXPECT_EQ(origens, soma(QStringLiteral("select p.valorpago - coalesce(p.troco, 0) as v from pagamentoparcial p "
                                           "left join entrega e using (codentrega) left join pedido d using (codpedido) "
                                           "where p.codmovimentoacumulado = 10 and not p.cancelado and "
                                           "(e.status = 'Fechada' or not d.cancelado)")));
    EXPECT_EQ(d.Origens.back().Tipo, U("MESA"));
}

// The title follows the stored end: a check of the open movement against the
// close; the blank sheet prints while the standard report is e-mailed.
TEST_F(FechamentoTeste, TituloEmBrancoEEmail) {
    teste::SemearMesDeMovimento(conn());
    QStringList enviados;
    fe->EnviarEmail = [&](int m, const QString& arquivo) {
        EXPECT_EQ(m, teste_conta::Movimento);
        enviados << textoDoArquivo(arquivo);
        QFile::remove(arquivo);
    };
    fe->VerificarSaldoOperador();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("CONFERÊNCIA DE OPERADOR")));
    EXPECT_TRUE(impressos[0].contains(U("Conferência :")));
    EXPECT_TRUE(impressos[0].contains(U("Cantina do Porto")));
    EXPECT_TRUE(impressos[0].contains(U("TOTAL DISPONIVEL EM DINHEIRO")));
    EXPECT_TRUE(enviados.isEmpty()) << "a check is never e-mailed";
    // Each method prints its own change, not the total's.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const auto& f : fe->Carregar(teste_conta::Movimento, false).Formas)
        EXPECT_TRUE(impressos[0].contains(QStringLiteral("Troco ") + QString(30, u' ')) &&
                    impressos[0].contains(br.toString(f.Troco.paraDouble(), 'f', 2)))
            << f.Forma.toStdString();

    fechar();
    fe->Fechamento = true;
    EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, true), TRelatorioFechamento::EmBranco);
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[1].contains(U("FECHAMENTO DE OPERADOR")));
    EXPECT_TRUE(impressos[1].contains(U("OBS:")));
    EXPECT_FALSE(impressos[1].contains(U("TOTAL DISPONIVEL EM DINHEIRO")));
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_TRUE(enviados[0].contains(U("FECHAMENTO DE OPERADOR")));
    EXPECT_TRUE(enviados[0].contains(U("Fechamento :")));
    EXPECT_TRUE(enviados[0].contains(U("TOTAL DISPONIVEL EM DINHEIRO")));
    EXPECT_FALSE(enviados[0].contains(U("OBS:")));
}

// Which main report a till's layout prints.
TEST_F(FechamentoTeste, ModeloDoCaixa) {
    struct Caso {
        const char* modelo;
        TRelatorioFechamento esperado;
    } casos[] = {
        {"Modelo 01", TRelatorioFechamento::Padrao},
        {"Modelo 01 - Padrão", TRelatorioFechamento::Nenhum},
        {"Modelo 07 - x", TRelatorioFechamento::Nenhum},
        {"Modelo 03", TRelatorioFechamento::Nenhum},
    };
    for (const auto& c : casos) {
        conn().executar(QStringLiteral("update caixa set modelo_fechamento = :m where codcaixa = 1"),
                        {{QStringLiteral("m"), U(c.modelo)}});
        impressos.clear();
        EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), c.esperado) << c.modelo;
        EXPECT_EQ(impressos.size(), c.esperado == TRelatorioFechamento::Nenhum ? 0 : 1) << c.modelo;
    }
}

// With the count required, only the counted methods are listed; cash is
// never a method's "Informado", only under the available cash.
TEST_F(FechamentoTeste, ConferenciaObrigatoria) {
    conn().executar(QStringLiteral("update configuracao2 set restconferirfechamentobrigatorio = true"));
    conn().executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codformapagamento, valorpago, troco, cancelado, status) "
        "values (10, 1, 120, 20, false, 'Fechado'), (10, 2, 80, 0, false, 'Fechado'), (10, 4, 15, 0, false, 'Fechado')"));
    conn().executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) "
                                   "values (10, 1, 90), (10, 2, 75)"));
    const auto d = fe->Carregar(teste_conta::Movimento, true);
    ASSERT_EQ(d.FormasConferidas.size(), 2);   // Cashback has payments but no count
    const auto& cartao = d.FormasConferidas[0];
    const auto& dinheiro = d.FormasConferidas[1];
    EXPECT_EQ(cartao.Forma, U("Cartão"));
    EXPECT_EQ(cartao.Informado, R("75"));
    EXPECT_EQ(cartao.Diferenca, R("5"));
    EXPECT_EQ(dinheiro.Informado, R("0"));
    EXPECT_EQ(dinheiro.Liquido, R("100"));
    EXPECT_EQ(d.Saldo.Conferido, R("90"));
    EXPECT_EQ(d.TotalLiquido, R("195"));

    EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), TRelatorioFechamento::Conferido);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("Diferença"))) << impressos[0].toStdString();
    EXPECT_TRUE(impressos[0].contains(U("75,00")));
    EXPECT_FALSE(impressos[0].contains(U("Cashback")));
}

} // namespace
} // namespace mesalto::pagamento::caixa
