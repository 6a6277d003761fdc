/*
 * Checks the operator closing report by loading its figures and printing it, then comparing the
 * results with sums taken by separate SQL or worked out by hand. A test first writes its rows, the
 * till's layout and the settings, then calls the loaders or the print call on the shared report
 * object. Printed reports come back through the Imprimir callback, which the fixture turns into
 * text and collects in a list; mailed ones come through EnviarEmail as a file path that the test
 * reads and deletes. Whether the movement has an end date when it is printed changes the title and
 * the report, so the point at which a test closes it matters.
 */
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/conta/fixture.h"
#include "suporte/cups_teste.h"
#include "suporte/movimento_semeado.h"
#include "suporte/papel_teste.h"

#include <QFile>
#include <QLocale>
#include <map>

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;
// The expected texts hold accents as UTF-8 bytes. Read as Latin-1, the "ã" of "Cartão" would
// become two characters and comparisons with database or PDF text would fail.
QString U(const char* s) { return QString::fromUtf8(s); }

using teste::textoDoPdf;

// Returns a value, so a gtest ASSERT, which leaves through a bare return, cannot be used here. If
// the file does not open, the failure is recorded and the text is taken from empty bytes, so later
// contains() checks may fail as well.
QString textoDoArquivo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return textoDoPdf(f.readAll());
}

// Shared ground for the tests: a till object, the report object built on it, and the text of what
// was printed. gtest builds a new fixture object for each test, so callbacks and flags set on fe
// in one test do not reach the next.
class FechamentoTeste : public teste_conta::ContaTeste {
protected:
    // The base SetUp comes first because the steps after it work through conn(). The issuer row
    // gives the business name that several tests look for on the paper.
    void SetUp() override {
        ContaTeste::SetUp();
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina do Porto', "
                                       "'12.345.678/0001-90')"));
        cx = std::make_unique<TCaixaRestaurante>(conn());
        cx->CodCaixa = teste_conta::Caixa;
        fe = std::make_unique<TFechamentoOperador>(conn(), *cx);
        // Each report handed to the callback becomes one entry of text, so the size of impressos
        // is the number of reports printed. A test that needs the PDF itself replaces this
        // callback.
        fe->Imprimir = [this](relatorio::Relatorio& r) { impressos << textoDoPdf(r.gerarPdf()); };
    }
    // The query passed in must name its amount column v, because the wrapper sums that name. With
    // no rows sum() gives null, which coalesce turns into 0, so an empty source compares equal to
    // a zero Currency.
    Currency soma(const QString& sql) {
        return Currency::deTexto(valor(QStringLiteral("select coalesce(sum(v), 0) from (") + sql +
                                       QStringLiteral(") x")).toString());
    }
    // Writes just the end date, and for movement 10 alone, so the SQL number must stay equal to
    // teste_conta::Movimento. It does not go through FecharMovimento; the reprint test calls that
    // one, since it needs the paper stored at the close.
    void fechar() {
        conn().executar(QStringLiteral("update movimentoacumulado set datafinal = now() where codmovimentoacumulado = 10"));
    }
    // Declared before fe, which is built from *cx. Members are destroyed in reverse order, so the
    // report object goes first and the till outlives it.
    std::unique_ptr<TCaixaRestaurante> cx;
    std::unique_ptr<TFechamentoOperador> fe;
    // Entries are in print order. Tests that print more than once either clear the list, so that
    // index 0 is the latest report, or go on to the next index.
    QStringList impressos;
};

// A month of movement: every per-method sum, the operations and the
// available cash equal sums taken apart, source by source.
TEST_F(FechamentoTeste, MesDeMovimentoSomaComoAsFontes) {
    // Kept because it carries the totals the seeding wrote; the operations and the available cash
    // below are compared with these rather than with a query.
    const auto semeado = teste::SemearMesDeMovimento(conn());
    const auto d = fe->Carregar(teste_conta::Movimento, false);

    struct Somas { Currency bruto, troco, disp; };
    std::map<int, Somas> apart;
    // Each source has its own rule for what counts: fiscal payments drop the cancelled and the
    // rejected, delivery payments need a closed delivery, table payments an order not cancelled.
    // The inner joins keep a payment out of the query whose key it lacks. Adjustments carry no
    // change, hence the literal 0 that keeps three columns in all four queries.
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
            // The map creates a zeroed entry the first time a method code appears, so the methods
            // found in the sources decide its size, which is compared with the report's list
            // below.
            auto& s = apart[r.valor(l, 0).toInt()];
            const Currency v = Currency::deTexto(r.valor(l, 1).toString());
            const Currency t = Currency::deTexto(r.valor(l, 2).toString());
            s.bruto += v;
            s.troco += t;
            // Only cash adds its amount to the drawer, but change leaves it whatever the method.
            // Cash of 100 with 10 of change adds 90; a card payment of 50 with 5 of change adds
            // -5.
            s.disp += (r.valor(l, 0).toInt() == teste_conta::Dinheiro ? v : Currency()) - t;
        }
    }
    // Must come before the loop: looking up apart[cod] for a code the sources do not have would
    // insert a zero entry and change the size. It also catches a method missing from the report,
    // which the loop over the report's own rows would not notice.
    ASSERT_EQ(d.Formas.size(), int(apart.size()));
    Currency liquido;
    for (const auto& f : d.Formas) {
        const int cod = f.CodFormaPagamento;
        SCOPED_TRACE(f.Forma.toStdString());
        // With two names allowed, a method other than cash has to be the card. Seeding a third
        // method means changing this line.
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

    // Looked up by name, so the order of the operations does not matter. A type the report leaves
    // out reads as zero and fails against a seeded sum that is not zero.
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
    // The left joins leave e or d null for the side a payment does not belong to, and a null
    // comparison is not true in SQL. A delivery payment can thus pass only by its closed status,
    // and a table payment only by its order not being cancelled.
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
    // Set before the first print, so a mail sent by the check would land in enviados and fail the
    // isEmpty() below. The callback reads the file and then removes it, leaving none behind in the
    // temporary place it was written to.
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
    // The flag is set before printing, and this print is mailed; the check above ran without it
    // and sent nothing.
    fe->Fechamento = true;
    // One call gives two different papers. The returned value names the printed one, the blank
    // sheet with "OBS:" and no cash total, while the mailed file holds the total and no "OBS:".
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

// The header's two dates under one column of colons, in the standard layout
// and in the alternative models alike, and every origin row named: a
// delivery stored without a type is a delivery.
TEST_F(FechamentoTeste, CabecalhoAlinhadoEOrigensComNome) {
    teste::SemearMesDeMovimento(conn(), {.Dias = 3});
    // Needed for the label searched below: an open movement heads its second date with
    // "Conferência :", a closed one with "Fechamento :".
    fechar();
    for (const char* modelo : {"Modelo 01", "Modelo 02 - Compacto", "Modelo 03 - Financeiro", "Modelo 04 - Por forma"}) {
        SCOPED_TRACE(modelo);
        conn().executar(QStringLiteral("update caixa set modelo_fechamento = :m where codcaixa = 1"),
                        {{QStringLiteral("m"), U(modelo)}});
        QByteArray pdf;
        // Word positions are needed here, not text, so the fixture's callback is replaced by one
        // that keeps the PDF bytes. It refers to the pdf of this pass and is set anew in each
        // pass; printing after the loop would need another callback first.
        fe->Imprimir = [&](relatorio::Relatorio& r) { pdf = r.gerarPdf(); };
        EXPECT_NE(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), TRelatorioFechamento::Nenhum);
        ASSERT_FALSE(pdf.isEmpty());
        // The first nine characters, such as "Modelo 02" from "Modelo 02 - Compacto", keep the
        // four stored papers under different names.
        teste::GuardarPapel(pdf, QStringLiteral("frxFechamentoOperador_cabecalho_%1").arg(QString::fromLatin1(modelo).left(9)));
        const auto ps = teste::PalavrasDoPdf(pdf);
        // Finds the word equal to the label, then walks the words of its line to the first one
        // ending in a colon and returns that word's x1. When the label or its colon is missing it
        // records a failure and returns -1.0, so two labels missing together still fail the test
        // even though -1.0 equals -1.0.
        auto doisPontos = [&](const QString& rotulo) {
            const auto it = std::find_if(ps.begin(), ps.end(), [&](const auto& p) { return p.texto == rotulo; });
            EXPECT_NE(it, ps.end()) << rotulo.toStdString();
            if (it == ps.end()) return -1.0;
            for (const auto& p : teste::LinhaDe(ps, *it))
                if (p.texto.endsWith(u':')) return p.x1;
            ADD_FAILURE() << rotulo.toStdString() << " without its colon";
            return -1.0;
        };
        // Comparing the two colons with a tolerance of 0.5 accepts rounding in the PDF positions
        // but not a colon that simply follows labels of different lengths.
        EXPECT_NEAR(doisPontos(U("Abertura")), doisPontos(U("Fechamento")), 0.5);
    }
    const auto d = fe->Carregar(teste_conta::Movimento, false);
    ASSERT_FALSE(d.Origens.isEmpty());
    for (const auto& o : d.Origens) EXPECT_FALSE(o.Tipo.trimmed().isEmpty()) << o.Forma.toStdString();
    // Deliveries come first here, and the month's test expects "MESA" last; the two checks
    // together fix the order of the origins.
    EXPECT_EQ(d.Origens.front().Tipo, U("ENTREGA"));
}

// Which main report a till's layout prints.
TEST_F(FechamentoTeste, ModeloDoCaixa) {
    // The number and the description both matter. "Modelo 4 - Por forma" is accepted without the
    // leading zero, yet "Modelo 03" without its description prints nothing, while "Modelo 01"
    // works with or without one. A number with no report behind it gives Nenhum.
    struct Caso {
        const char* modelo;
        TRelatorioFechamento esperado;
    } casos[] = {
        {"Modelo 01", TRelatorioFechamento::Padrao},
        // Numbered 1 with a description: the standard family, not nothing.
        {"Modelo 01 - Padrão", TRelatorioFechamento::Padrao},
        {"Modelo 02 - Compacto", TRelatorioFechamento::Modelo02},
        {"Modelo 03 - Financeiro", TRelatorioFechamento::Modelo03},
        {"Modelo 4 - Por forma", TRelatorioFechamento::Modelo04},
        {"Modelo 07 - x", TRelatorioFechamento::Nenhum},
        {"Modelo 03", TRelatorioFechamento::Nenhum},
    };
    for (const auto& c : casos) {
        // The layout is changed in the till's row while the same report object goes on being used,
        // so the expected results hold only if the print call reads the row again each time.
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
    // Net amounts are 100 in cash (120 less 20 of change), 80 on the card and 15 in the third
    // method, 195 in all. The counts that follow cover just the first two.
    conn().executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codformapagamento, valorpago, troco, cancelado, status) "
        "values (10, 1, 120, 20, false, 'Fechado'), (10, 2, 80, 0, false, 'Fechado'), (10, 4, 15, 0, false, 'Fechado')"));
    conn().executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) "
                                   "values (10, 1, 90), (10, 2, 75)"));
    const auto d = fe->Carregar(teste_conta::Movimento, true);
    ASSERT_EQ(d.FormasConferidas.size(), 2);   // Cashback has payments but no count
    // The methods come sorted by name, not by code, so the card with code 2 stands before cash
    // with code 1.
    const auto& cartao = d.FormasConferidas[0];
    const auto& dinheiro = d.FormasConferidas[1];
    EXPECT_EQ(cartao.Forma, U("Cartão"));
    EXPECT_EQ(cartao.Informado, R("75"));
    // Diferenca is net less counted: 80 - 75 = 5, positive when money is short. The printed text
    // has the opposite sign, counted less expected, and shows the same shortage as "-5,00
    // (falta)".
    EXPECT_EQ(cartao.Diferenca, R("5"));
    EXPECT_EQ(dinheiro.Informado, R("0"));
    EXPECT_EQ(dinheiro.Liquido, R("100"));
    // The 90 counted in cash is found here, while the cash row above shows 0 as its Informado.
    EXPECT_EQ(d.Saldo.Conferido, R("90"));
    // The total covers the methods without a count too: 100 + 80 + 15 = 195, although only two
    // rows are listed.
    EXPECT_EQ(d.TotalLiquido, R("195"));

    // Open, the movement has not been counted: its check prints no count.
    EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), TRelatorioFechamento::Padrao);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_FALSE(impressos[0].contains(U("Diferença"))) << impressos[0].toStdString();
    impressos.clear();
    fechar();
    // The same call with the same rows and settings now returns Conferido; the end date written by
    // fechar() is the one thing that changed.
    EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), TRelatorioFechamento::Conferido);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("Diferença"))) << impressos[0].toStdString();
    EXPECT_TRUE(impressos[0].contains(U("75,00")));
    // the card counted 75,00 of 80,00; the cash 90,00 of the 115,00 expected
    EXPECT_TRUE(impressos[0].contains(U("-5,00 (falta)"))) << impressos[0].toStdString();
    EXPECT_TRUE(impressos[0].contains(U("-25,00 (falta)"))) << impressos[0].toStdString();
    EXPECT_FALSE(impressos[0].contains(U("Cashback")));
}

// A count against what was expected reads short or over, never a bare figure.
TEST_F(FechamentoTeste, DiferencaDaContagemDizFaltaOuSobra) {
    // The difference is counted less expected: 81.85 - 81.90 gives "-0,05 (falta)" and 82 - 81.90
    // gives "+0,10 (sobra)". An exact count prints "0,00" with neither sign nor word, and the last
    // case covers the thousands point.
    const struct {
        const char *contado, *esperado, *texto;
    } casos[] = {{"81.85", "81.90", "-0,05 (falta)"}, {"82", "81.90", "+0,10 (sobra)"}, {"81.90", "81.90", "0,00"},
                 {"0", "1234.5", "-1.234,50 (falta)"}};
    for (const auto& c : casos)
        EXPECT_EQ(TFechamentoOperador::TextoDiferenca(R(c.contado), R(c.esperado)), U(c.texto)) << c.contado;
}

// A paid table's and a delivery's sales repeat the account's payments in
// their own rows: the report sums and prints each payment once.
TEST_F(FechamentoTeste, MesaEEntregaPagasContadasUmaVez) {
    auto& c = conn();
    // The sale codes are what tie an account to its fiscal rows: order 600 belongs to sale 700 and
    // delivery 500 to sale 701.
    c.executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado, codvenda) values (600, false, true, 700)"));
    c.executar(QStringLiteral(
        "insert into entrega (codentrega, status, taxatotalgeral, codvenda) values (500, 'Fechada', 5, 701)"));
    c.executar(QStringLiteral(
        "insert into pagamentoparcial (codmovimentoacumulado, codentrega, codpedido, codformapagamento, valorpago, "
        "troco, cancelado) values (10, null, 600, 1, 50, 10, false), (10, null, 600, 2, 84.11, 0, false), "
        "(10, 500, null, 1, 35, 0, false)"));
    // The rows of sales 700 and 701 repeat the partial payments above and must not be added again.
    // Sale 702 has neither an order nor a delivery, so its 12 exists only here and has to count.
    c.executar(QStringLiteral(
        "insert into pgtomovimentoecf (codmovimentoacumulado, codvenda, codformapagamento, valorpago, troco, cancelado, "
        "status) values (10, 700, 1, 50, 10, false, 'Transmitida'), (10, 700, 2, 84.11, 0, false, 'Transmitida'), "
        "(10, 701, 1, 35, 0, false, 'Contingência'), (10, 702, 1, 12, 0, false, 'Transmitida')"));
    const auto d = fe->Carregar(teste_conta::Movimento, false);
    ASSERT_EQ(d.Formas.size(), 2);
    const auto& cartao = d.Formas[0];
    const auto& dinheiro = d.Formas[1];
    EXPECT_EQ(cartao.Bruto, R("84.11"));
    EXPECT_EQ(dinheiro.Bruto, R("97"));   // 50 + 35 + 12
    EXPECT_EQ(dinheiro.Troco, R("10"));
    EXPECT_EQ(dinheiro.Disponivel, R("87"));
    // Cash is 97 less 10 of change, 87, and the card adds 84.11, which makes 171.11.
    EXPECT_EQ(d.TotalLiquido, R("171.11"));
    // The same money split by sale, table and delivery must add up to the total, so a payment
    // taken under two origins would break the equality.
    EXPECT_EQ(d.TotalDisponivel, d.Saldo.PagamentosVenda + d.Saldo.PagamentosMesa + d.Saldo.PagamentosEntrega);

    fechar();
    fe->ImprimirFechamentoOperador(teste_conta::Movimento, false);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("171,11"))) << impressos[0].toStdString();
    EXPECT_TRUE(impressos[0].contains(U("84,11"))) << impressos[0].toStdString();
    // 168,22 is twice the card's 84,11, the figure the paper would show if the table payment and
    // its fiscal copy were both summed.
    EXPECT_FALSE(impressos[0].contains(U("168,22"))) << impressos[0].toStdString();
}

// Models 03 and 04 on the month: the money by direction equals the sources
// summed apart; the cash book leaves out the rows of receivables, payables
// and till operations, and a row without method is cash.
TEST_F(FechamentoTeste, Modelos03e04SomamComoAsFontes) {
    const auto semeado = teste::SemearMesDeMovimento(conn());
    teste::SemearFinanceiroDoMovimento(conn());
    // A link column counts as empty when it is null or 0, hence the coalesce on each. Rows with a
    // link are left out because their money is already summed from the receivables, the payables
    // or the till operations.
    const auto livre = QStringLiteral(" from livrocaixa where codmovimentoacumulado = 10 and coalesce(codcontasareceber, 0) = 0 "
                                      "and coalesce(codcontasapagar, 0) = 0 and coalesce(codoperadordecaixa, 0) = 0");
    // PostgreSQL has a two-argument round() for numeric but not for double precision, so the cast
    // comes first. The filter is appended to an existing where clause and must start with " and".
    const auto somaLivro = [&](const QString& filtro) {
        return soma(QStringLiteral("select round(valor::numeric, 2) as v") + livre + filtro);
    };
    const Currency pagas = soma(QStringLiteral(
        "select valorpago as v from contasapagar where codmovimentoacumulado = 10 and situacao = '1'"));
    // Receivables with rows in pgtocontasareceber are left out, since those rows are summed by
    // themselves below and would count twice. The key is spelled codcontasarecebeer in
    // contasareceber but codcontasareceber in the child table.
    const Currency recebidasInteiras = soma(QStringLiteral(
        "select valorrecebido as v from contasareceber r where codmovimentoacumulado = 10 and situacao = '1' and not "
        "exists (select 1 from pgtocontasareceber g where g.codcontasareceber = r.codcontasarecebeer)"));
    // This sum takes the whole table with no filter on the movement, so seeded parts have to
    // belong to the movement under test.
    const Currency partes = soma(QStringLiteral("select valorpagamento - troco as v from pgtocontasareceber"));

    // Two loaders return lists that are stored in m, the other two write into m directly; the
    // totals checked below are the joint result of all four calls.
    TDadosModelo m;
    m.ContasPagas = fe->CarregarContasPagas(teste_conta::Movimento);
    m.ContasRecebidas = fe->CarregarContasRecebidas(teste_conta::Movimento);
    fe->CarregarLivroCaixa(teste_conta::Movimento, false, m);
    fe->CarregarTotaisPorForma(teste_conta::Movimento, m);

    Currency listadas;
    for (const auto& c : m.ContasPagas)
        listadas += c.Valor;
    EXPECT_EQ(listadas, pagas);
    EXPECT_EQ(m.ContasPagas.first().Nome, U("Hortifruti Sol"));
    listadas = Currency();
    for (const auto& c : m.ContasRecebidas)
        listadas += c.Valor;
    // The list shows each receivable once at its full received amount, whether or not it was paid
    // in parts. The total further down is built differently, with the parts in place of the
    // accounts they belong to.
    EXPECT_EQ(listadas, soma(QStringLiteral("select valorrecebido as v from contasareceber where "
                                            "codmovimentoacumulado = 10 and situacao = '1'")));
    EXPECT_EQ(m.ContasRecebidas.back().Nome, U("Bar do Zeca"));

    QStringList livro;
    for (const auto& l : m.Livro)
        livro << l.Descricao + QLatin1Char('/') + l.Forma;
    // Without grouping, the methods come mixed. The two spellings of cash are kept as they are
    // read and not merged.
    EXPECT_EQ(livro, (QStringList{U("Gelo/DINHEIRO"), U("Venda de garrafas/Dinheiro"), U("Gás/Dinheiro"),
                                  U("Manutenção/Cartão"), U("Gorjeta/DINHEIRO")}));
    EXPECT_EQ(m.LivroSaidas, somaLivro(QStringLiteral(" and tipo = 'S'")));
    EXPECT_EQ(m.LivroEntradas, somaLivro(QStringLiteral(" and tipo = 'E'")));
    // A fixed amount beside the queries: sums that were both empty would still agree with each
    // other, but not with 99.55.
    EXPECT_EQ(m.LivroSaidas, R("99.55"));

    EXPECT_EQ(m.TotalPago, pagas + m.LivroSaidas + semeado.Sangrias);
    EXPECT_EQ(m.TotalRecebido, recebidasInteiras + partes + m.LivroEntradas + semeado.Suprimentos);
    // Cash coming in is the receivables paid whole in cash, the cash parts net of change, the cash
    // book's entries and the supplies. A null method in the cash book counts as code 1, so
    // dropping the coalesce would lose those rows.
    const Currency dinheiroEntra =
        soma(QStringLiteral("select valorrecebido as v from contasareceber r where codmovimentoacumulado = 10 and "
                            "situacao = '1' and codformapagamentonorecebimento = 1 and not exists (select 1 from "
                            "pgtocontasareceber g where g.codcontasareceber = r.codcontasarecebeer)")) +
        soma(QStringLiteral("select valorpagamento - troco as v from pgtocontasareceber where codformapagamento = 1")) +
        somaLivro(QStringLiteral(" and tipo = 'E' and coalesce(codformapagamento, 1) = 1")) + semeado.Suprimentos;
    const Currency dinheiroSai =
        soma(QStringLiteral("select valorpago as v from contasapagar where codmovimentoacumulado = 10 and "
                            "situacao = '1' and codformapagamentonopagamento = 1")) +
        somaLivro(QStringLiteral(" and tipo = 'S' and coalesce(codformapagamento, 1) = 1")) + semeado.Sangrias;
    EXPECT_EQ(m.Disponivel, dinheiroEntra - dinheiroSai);

    // The cash book keeps the method's own spelling; the other sources read
    // it in capitals, so both rows are there.
    QStringList formas;
    for (const auto& t : m.TotaisForma)
        formas << t.Forma + QLatin1Char('/') + t.TipoTratamento;
    EXPECT_EQ(formas, (QStringList{U("CARTÃO/Cartão"), U("Cartão/Cartão"), U("DINHEIRO/À Vista"),
                                   U("Dinheiro/À Vista")}));

    // A fresh object, so that the second load cannot mix its rows with those already in m. Passing
    // true sorts the same five rows by method, the two spellings of cash side by side.
    TDadosModelo porForma;
    fe->CarregarLivroCaixa(teste_conta::Movimento, true, porForma);
    QStringList ordem;
    for (const auto& l : porForma.Livro)
        ordem << l.Forma;
    EXPECT_EQ(ordem, (QStringList{U("Cartão"), U("DINHEIRO"), U("DINHEIRO"), U("Dinheiro"), U("Dinheiro")}));

    // The prints: sections, names and the cash book of this movement only.
    fechar();
    for (const char* modelo : {"Modelo 03 - Financeiro", "Modelo 04 - Por forma"}) {
        conn().executar(QStringLiteral("update caixa set modelo_fechamento = :m where codcaixa = 1"),
                        {{QStringLiteral("m"), U(modelo)}});
        impressos.clear();
        fe->ImprimirFechamentoOperador(teste_conta::Movimento, false);
        ASSERT_EQ(impressos.size(), 1) << modelo;
        const QString& t = impressos[0];
        for (const char* texto : {"FECHAMENTO DE OPERADOR", "TOTAIS POR FORMA DE PAGAMENTO", "Total Entrada:",
                                  "Total Saída:", "TOTAL DISPONIVEL EM DINHEIRO", "PAGAMENTOS", "RECEBIMENTO",
                                  "LIVRO CAIXA", "Total Saídas:", "Total Entradas:", "Hortifruti Sol", "Bar do Zeca",
                                  "Manutenção", "Assinatura do Operador", "Cantina do Porto"})
            EXPECT_TRUE(t.contains(U(texto))) << modelo << ": " << texto;
        EXPECT_FALSE(t.contains(U("Outro movimento"))) << modelo;
        EXPECT_TRUE(t.contains(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                   .toString(m.Disponivel.paraDouble(), 'f', 2)))
            << modelo;
    }
}

class ModeloCompactoTeste : public FechamentoTeste {
protected:
    // A movement from 18:00 to 02:00 the next day and sales around it.
    void SetUp() override {
        FechamentoTeste::SetUp();
        conn().executar(QStringLiteral(
            "update movimentoacumulado set datainicial = '2026-03-01 18:00', datafinal = '2026-03-02 02:00' "
            "where codmovimentoacumulado = 10"));
        // venda() takes the code 1 or 2 from this table, not the '65' or '55'. In the tests below,
        // sales with code 1 carry their status in an nfce row and those with code 2 in dfe_status.
        conn().executar(QStringLiteral("insert into modeloserie (codmodeloserie, modelo) values (1, '65'), (2, '55')"));
    }
    // Adds one sale and returns its new code. A null nfce adds no nfce row and a null dfe stores
    // SQL null. The time is passed as text, which lets a test store one that is no time at all.
    int venda(int caixa, int modelo, const char* dia, const char* hora, const char* nfce, const char* dfe,
              double total) {
        const int v = valor(QStringLiteral("insert into venda (codcaixa, codmodeloserie, dataemisao, horasaida, "
                                           "valortotalnf, dfe_status) values (:c, :ms, :d, :h, :t, :s) "
                                           "returning codvenda"),
                            {{QStringLiteral("c"), caixa}, {QStringLiteral("ms"), modelo},
                             {QStringLiteral("d"), QDate::fromString(U(dia), Qt::ISODate)},
                             {QStringLiteral("h"), U(hora)}, {QStringLiteral("t"), total},
                             {QStringLiteral("s"), dfe ? QVariant(U(dfe)) : QVariant()}})
                          .toInt();
        if (nfce)
            conn().executar(QStringLiteral("insert into nfce (codvenda, status) values (:v, :s)"),
                            {{QStringLiteral("v"), v}, {QStringLiteral("s"), U(nfce)}});
        return v;
    }
    // An item that was kept gets null in statusatualizado, not false, so the code under test has
    // to treat a null flag as not cancelled.
    void item(int venda, double total, bool cancelado) {
        conn().executar(QStringLiteral("insert into produtovenda (codvenda, valortotal, quantidade, statusatualizado) "
                                       "values (:v, :t, 1, :s)"),
                        {{QStringLiteral("v"), venda}, {QStringLiteral("t"), total},
                         {QStringLiteral("s"), cancelado ? QVariant(true) : QVariant()}});
    }
};

// The cancellations follow the movement's real span across midnight: a sale
// at 01:00 of the second day is in, one before the start or after the end is
// not, nor one of another till.
TEST_F(ModeloCompactoTeste, CancelamentosAtravessandoMeiaNoite) {
    venda(1, 1, "2026-03-01", "20:00:00", "Cancelada", nullptr, 30);
    venda(1, 1, "2026-03-02", "01:00:00", "Cancelada", nullptr, 12);
    venda(1, 1, "2026-03-01", "17:00:00", "Cancelada", nullptr, 100);
    venda(1, 1, "2026-03-02", "03:00:00", "Cancelada", nullptr, 200);
    venda(2, 1, "2026-03-01", "21:00:00", "Cancelada", nullptr, 300);
    venda(1, 1, "2026-03-01", "23:00:00", "Inutilizada", nullptr, 5);
    venda(1, 2, "2026-03-01", "22:00:00", nullptr, "Cancelado", 40);
    venda(1, 1, "2026-03-01", "19:00:00", "Transmitida", nullptr, 8);   // not cancelled
    venda(1, 1, "2026-03-01", "19:30:00", "Cancelada", nullptr, 0);
    // The sale itself stands, so its cancelled item counts by itself: 7 goes to the "Produto" line
    // and the kept 50 goes nowhere.
    const int aberta = venda(1, 1, "2026-03-02", "00:30:00", "Transmitida", nullptr, 57);
    item(aberta, 7, true);
    item(aberta, 50, false);
    // Neither this sale nor its item shows up in the expected lines: "Venda" stays at 40 and
    // "Produto" at 7.
    const int inutilizada = venda(1, 2, "2026-03-01", "23:40:00", nullptr, "Contingência Inut.", 9);
    item(inutilizada, 9, true);
    const int cancelada = venda(1, 1, "2026-03-01", "23:50:00", "Cancelada", nullptr, 4);
    item(cancelada, 4, true);   // the sale counts, not its item
    // A time that cannot be read leaves the sale out without making the load fail; its 1000 is in
    // none of the totals.
    venda(1, 1, "2026-03-01", "lixo", "Cancelada", nullptr, 1000);

    const auto d = fe->Carregar(teste_conta::Movimento, false);
    QStringList linhas;
    for (const auto& c : fe->CarregarCancelamentos(d, teste_conta::Caixa))
        linhas << c.Tipo + QLatin1Char('=') + c.Total.paraTextoSql();
    // The cancelled line is 30 + 12 + 4 = 46, with the zero sale adding nothing. Left out are 100
    // before the start, 200 after the end and 300 of till 2. paraTextoSql writes four decimals.
    EXPECT_EQ(linhas, (QStringList{U("Venda=40.0000"), U("Venda - Cancelada=46.0000"), U("Venda - Inutilizada=5.0000"),
                                   U("Produto=7.0000")}));
}

// Model 02: other sale values of the movement's fiscal payments, the point-of-
// sale count and the print with its e-mail.
TEST_F(ModeloCompactoTeste, OutrosValoresContagemEImpressao) {
    const int a = venda(1, 1, "2026-03-01", "20:00:00", "Cancelada", nullptr, 30);
    const int b = venda(1, 1, "2026-03-01", "21:00:00", "Transmitida", nullptr, 60);
    const int c = venda(1, 1, "2026-03-01", "22:00:00", "Transmitida", nullptr, 60);
    conn().executar(QStringLiteral("update venda set valorfrete = 5, descontoacrescimoproduto = 2.5 where codvenda = :v"),
                    {{QStringLiteral("v"), b}});
    conn().executar(QStringLiteral("update venda set valorfrete = 3, descontoacrescimoproduto = -4 where codvenda = :v"),
                    {{QStringLiteral("v"), a}});
    conn().executar(QStringLiteral("update venda set valorfrete = 100, descontoacrescimoproduto = -50 where codvenda = :v"),
                    {{QStringLiteral("v"), c}});
    // Two payments of one sale count it once; a cancelled or rejected one not.
    conn().executar(QStringLiteral(
                        "insert into pgtomovimentoecf (codmovimentoacumulado, codvenda, codformapagamento, valorpago, "
                        "troco, cancelado, status) values (10, :b, 1, 40, 2, false, 'Transmitida'), "
                        "(10, :b, 2, 20, 0, false, 'Transmitida'), (10, :a, 1, 30, 0, false, 'Contingência'), "
                        "(10, :c, 1, 60, 0, true, 'Transmitida'), (10, :c, 1, 60, 0, false, 'Rejeitada')"),
                    {{QStringLiteral("a"), a}, {QStringLiteral("b"), b}, {QStringLiteral("c"), c}});
    const auto outros = fe->CarregarOutrosValores(teste_conta::Movimento);
    // Freight is 5 from sale b, taken once despite its two payments, plus 3 from sale a. That sale
    // is cancelled but its payment is not, and the payment's state decides. Sale c has only a
    // cancelled and a rejected payment, so its 100 is left out.
    EXPECT_EQ(outros.Frete, R("8"));
    // One column holds both values and its sign tells them apart: the 2.5 of sale b is a surcharge
    // and the -4 of sale a a discount, each summed without offsetting the other.
    EXPECT_EQ(outros.Acrescimo, R("2.5"));
    EXPECT_EQ(outros.Desconto, R("-4"));

    // A method counted without payments is listed too.
    conn().executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, valor) "
                                   "values (10, 2, 18), (10, 3, 11)"));
    const auto contagem = fe->CarregarContagemPDV(teste_conta::Movimento);
    ASSERT_EQ(contagem.size(), 3);
    EXPECT_EQ(contagem[0].Forma, U("Cartão"));
    EXPECT_EQ(contagem[0].Informado, R("18"));
    // Net less counted again: the card has 20 - 18 = 2, and the method with a count of 11 but no
    // payment has 0 - 11 = -11. Cash below is 40 - 2 + 30 = 68.
    EXPECT_EQ(contagem[0].Diferenca, R("2"));
    EXPECT_EQ(contagem[1].Forma, U("Crediário"));
    EXPECT_EQ(contagem[1].Diferenca, R("-11"));
    EXPECT_EQ(contagem[2].Forma, U("Dinheiro"));
    EXPECT_EQ(contagem[2].Liquido, R("68"));

    conn().executar(QStringLiteral("insert into operadordecaixa (codcaixa, codmovimentoacumulado, tipo, valoroperacao, "
                                   "fechamento, datahoraaberutra, motivo) values "
                                   "(1, 10, 'Suprimento', 100, false, '2026-03-01 18:05', 'Troco inicial'), "
                                   "(1, 10, 'Sangria', 50, false, '2026-03-01 23:10', 'Cofre'), "
                                   "(1, 10, 'Sangria', 20, false, '2026-03-01 21:00', 'Gás'), "
                                   "(1, 10, 'Sangria', 500, true, '2026-03-02 02:00', 'Fechamento')"));
    QStringList ops;
    for (const auto& o : fe->CarregarOperacoesListadas(teste_conta::Movimento))
        ops << o.Hora + QLatin1Char(' ') + o.Tipo;
    // Operations are grouped by type and then sorted by time, which puts the 18:05 supply after
    // both withdrawals. The 500 marked as the closing's own is not listed.
    EXPECT_EQ(ops, (QStringList{U("21:00 Sangria"), U("23:10 Sangria"), U("18:05 Suprimento")}));

    conn().executar(QStringLiteral("update caixa set modelo_fechamento = 'Modelo 02 - Compacto' where codcaixa = 1"));
    QStringList enviados;
    fe->EnviarEmail = [&](int, const QString& arquivo) {
        enviados << textoDoArquivo(arquivo);
        QFile::remove(arquivo);
    };
    // No call to fechar() is needed for the closing title here, since this fixture's SetUp already
    // gave the movement its end date.
    fe->Fechamento = true;
    EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), TRelatorioFechamento::Modelo02);
    ASSERT_EQ(impressos.size(), 1);
    const QString& t = impressos[0];
    // Among the amounts, 30,00 is the cancelled sale and 70,00 the two listed withdrawals, 50 +
    // 20; with the closing one they would make 570.
    for (const char* texto : {"FECHAMENTO DE OPERADOR", "Fechamento :", "TOTAIS POR FORMA DE PAGAMENTO",
                              "TOTAL DAS FORMAS DE PAGAMENTO", "CANCELAMENTOS", "Venda - Cancelada", "30,00",
                              "OUTROS VALORES - VENDA", "Frete :", "Desconto :", "Acréscimo :", "Troco inicial", "Cofre",
                              "Total:", "70,00", "TOTAL DISPONIVEL EM DINHEIRO", "Informado", "Diferença",
                              "Assinatura do Operador", "Data : ___/___/______"})
        EXPECT_TRUE(t.contains(U(texto))) << texto;
    EXPECT_FALSE(t.contains(U("500,00"))) << "the closing withdrawal is not listed";
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_TRUE(enviados[0].contains(U("CANCELAMENTOS")));
}

// Each model's paper is stored at its close: a payment deleted, a late one
// and a cash-book row written after it leave the reprint as the signed
// paper; the count reads short or over in the standard paper's form.
TEST_F(FechamentoTeste, ReimpressaoDeCadaModeloEOPapelDoFechamento) {
    conn().executar(QStringLiteral("update configuracao2 set restconferirfechamentobrigatorio = true"));
    conn().executar(QStringLiteral("insert into pedido (codpedido, cancelado, fechado) values (600, false, true)"));
    // Cash is 50 less 10 of change, 40 net, so a count of 39.95 reads 0,05 short and one of 40.10
    // reads 0,10 over. A null difference marks the models that print no count, and the loop
    // branches on it.
    const struct {
        const char *modelo, *contado, *diferenca;
    } casos[] = {{"Modelo 01", "39.95", "-0,05 (falta)"},
                 {"Modelo 02 - Compacto", "39.95", "-0,05 (falta)"},
                 {"Modelo 02 - Compacto", "40.10", "+0,10 (sobra)"},
                 {"Modelo 03 - Financeiro", "39.95", nullptr},
                 {"Modelo 04 - Por forma", "39.95", nullptr}};
    int mov = 20;
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.modelo) + " " + caso.contado);
        // A movement of its own for each case, starting at 21, so that no case finds the paper or
        // the rows of the one before.
        ++mov;
        // One set of parameters serves all the statements that take p, even though some of them
        // use only :m.
        const bd::Parametros p{{QStringLiteral("m"), mov}, {QStringLiteral("modelo"), U(caso.modelo)},
                               {QStringLiteral("contado"), QString::fromLatin1(caso.contado).toDouble()}};
        conn().executar(QStringLiteral("insert into movimentoacumulado (codmovimentoacumulado, codcaixa, "
                                       "codfuncionario, datainicial, supervisor) values (:m, 1, 1, now(), true)"), p);
        // FecharMovimento gets no movement code, so the till's row has to point at the new
        // movement, with its layout, before the close.
        conn().executar(QStringLiteral("update caixa set operadoraberto = true, codmovimentoacumulado = :m, "
                                       "modelo_fechamento = :modelo where codcaixa = 1"), p);
        conn().executar(QStringLiteral(
                            "insert into pagamentoparcial (codmovimentoacumulado, codpedido, codformapagamento, "
                            "descformapgto, valorpago, troco, cancelado) values (:m, 600, 2, 'Cartão', 25, 0, false), "
                            "(:m, 600, 1, 'Dinheiro', 50, 10, false)"), p);
        conn().executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, "
                                       "valor) values (:m, 1, :contado), (:m, 2, 25)"), p);
        conn().executar(QStringLiteral("insert into livrocaixa (codmovimentoacumulado, tipo, valor, descricao, "
                                       "datahoralancamento) values (:m, 'E', 12, 'Gorjeta', now())"), p);
        // The real close and not fechar(), because it is the step that stores the paper. Payments,
        // counts and the cash-book row must all be in place before it.
        ASSERT_TRUE(cx->FecharMovimento(false));
        impressos.clear();
        fe->ImprimirFechamentoOperador(mov, false);
        ASSERT_EQ(impressos.size(), 1);
        // Copied because impressos is cleared before the reprint, which is compared with this
        // text.
        const QString assinado = impressos[0];
        EXPECT_TRUE(assinado.contains(U("FECHAMENTO DE OPERADOR"))) << assinado.toStdString();
        if (caso.diferenca) {
            // the methods (card 25,00, cash 40,00 net) and the count
            for (const char* texto : {"25,00", "40,00", caso.diferenca})
                EXPECT_TRUE(assinado.contains(U(texto))) << texto << "\n" << assinado.toStdString();
        } else {
            // money by direction: the cash book, and no count to differ from
            EXPECT_TRUE(assinado.contains(U("Gorjeta"))) << assinado.toStdString();
            EXPECT_FALSE(assinado.contains(U("Diferença"))) << assinado.toStdString();
        }

        // After the close: the card payment deleted, a late cash payment,
        // another cash-book row and another layout on the till.
        conn().executar(QStringLiteral("update pagamentoparcial set cancelado = true where codmovimentoacumulado = :m "
                                       "and codformapagamento = 2"), p);
        conn().executar(QStringLiteral("insert into pagamentoparcial (codmovimentoacumulado, codpedido, "
                                       "codformapagamento, descformapgto, valorpago, troco, cancelado) values "
                                       "(:m, 600, 1, 'Dinheiro', 600, 0, false)"), p);
        conn().executar(QStringLiteral("insert into livrocaixa (codmovimentoacumulado, tipo, valor, descricao, "
                                       "datahoralancamento) values (:m, 'S', 33, 'Compra tardia', now())"), p);
        // For the cases other than the first this also changes the layout, so a reprint made from
        // the till's current setting would differ. Sums taken from the rows as they are now would
        // show cash of 640 and no card payment.
        conn().executar(QStringLiteral("update caixa set modelo_fechamento = 'Modelo 01' where codcaixa = 1"));
        impressos.clear();
        fe->ImprimirFechamentoOperador(mov, false);
        ASSERT_EQ(impressos.size(), 1);
        // The whole text has to match, not a few figures. Comparing as std::string lets gtest
        // print both papers in readable form when they differ.
        EXPECT_EQ(impressos[0].toStdString(), assinado.toStdString());
    }
}

// The products of the movement's issued sales: kept ones summed per product,
// cancelled ones with their origin and who launched them; both print after
// the main report, even when the till's model prints none.
TEST_F(FechamentoTeste, ProdutosMovimentadosECancelados) {
    conn().executar(QStringLiteral(
        "insert into funcionario (codfuncionario, nome) values (31, 'Garçom Ana'), (32, 'Entregador Rui'), "
        "(33, 'Operadora Lia')"));
    conn().executar(QStringLiteral("update vendedor set codfuncionario = 31 where codvendedor = 1"));
    // Only sale 501 may contribute: 502 is in the movement but its fiscal status is rejected, and
    // 503 was issued but belongs to movement 11.
    conn().executar(QStringLiteral(
        "insert into venda (codvenda, codmovimentoacumulado, codoperador, numeronf, ecf) values "
        "(501, 10, 33, 77, '001'), (502, 10, 33, 78, '001'), (503, 11, 33, 79, '001')"));
    conn().executar(QStringLiteral("insert into nfce (codvenda, status) values (501, 'Transmitida'), "
                                   "(502, 'Rejeitada'), (503, 'Transmitida')"));
    conn().executar(QStringLiteral("insert into pedido (codpedido, codmesa) values (900, 2)"));
    conn().executar(QStringLiteral(
        "insert into produtopedido (sequencia, codpedido, codvendedor, datahorainsercao) values "
        "(9001, 900, 1, '2026-03-01 19:10')"));
    conn().executar(QStringLiteral("insert into entrega (codentrega, codfuncionario) values (950, 32)"));
    conn().executar(QStringLiteral("insert into produtoentrega (sequencia, codentrega, datahorainsercao) values "
                                   "(9501, 950, '2026-03-01 20:20')"));
    // A cancelled item's origin follows its sequence codes: 9001 leads to order 900 and its table,
    // 9501 to delivery 950, and 0 in both means it was sold at the till itself. Kept rows have
    // null in these columns.
    conn().executar(QStringLiteral(
        "insert into produtovenda (codvenda, codproduto, quantidade, valortotal, valorfrete, desconto, outrasdespesas, "
        "statusatualizado, sequenciapedido, sequenciaentrega, motivocancelamento, datahorainsercao, "
        "datahoracancelamento) values "
        "(501, 2, 2, 40, 1, 3, 0.5, null, null, null, null, null, null), "
        "(501, 2, 1, 20, null, null, null, null, null, null, null, null, null), "
        "(501, 1, 3, 15, null, 1, null, null, null, null, null, null, null), "
        "(502, 1, 9, 45, null, null, null, null, null, null, null, null, null), "
        "(503, 1, 9, 45, null, null, null, null, null, null, null, null, null), "
        "(501, 4, 1, 8, null, null, null, true, 9001, 0, 'Pediu errado', null, '2026-03-01 19:30'), "
        "(501, 3, 1, 6, null, null, null, true, 0, 9501, 'Cliente desistiu', null, '2026-03-01 20:40'), "
        "(501, 1, 1, 5, null, null, null, true, 0, 0, 'Quebrou', '2026-03-01 21:00', '2026-03-01 21:05'), "
        "(502, 1, 1, 5, null, null, null, true, 0, 0, 'Outra', null, null)"));

    QStringList movidos;
    for (const auto& p : fe->CarregarProdutosMovimentados(teste_conta::Movimento))
        movidos << QStringLiteral("%1 %2 %3").arg(p.Descricao).arg(p.Quantidade).arg(p.Total.paraTextoSql());
    // Each row adds value plus freight and other expenses less discount. The first product is 40 +
    // 1 - 3 + 0.5 = 38.5, plus 20 = 58.5; the second is 15 - 1 = 14. Together they make the 72,50
    // expected on the paper.
    EXPECT_EQ(movidos, (QStringList{U("Burger 3 58.5000"), U("Coca 3 14.0000")}));

    const auto cancelados = fe->CarregarProdutosCancelados(teste_conta::Movimento);
    ASSERT_EQ(cancelados.size(), 3);
    // Rows are expected by product name, not in the order inserted. Who launched the item and when
    // depend on the origin: the order's seller and item time, the delivery's employee and item
    // time, or the sale's operator and the sold item's own time.
    struct Esperado {
        const char *produto, *origem, *por, *lancamento;
    } esperados[] = {
        {"Bacon", "Entrega: 950", "Entregador Rui", "2026-03-01T20:20:00"},
        {"Coca", "PDV", "Operadora Lia", "2026-03-01T21:00:00"},
        {"Suco", "Mesa:2 Pedido: 900", "Garçom Ana", "2026-03-01T19:10:00"},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(esperados[k].produto);
        EXPECT_EQ(cancelados[k].Descricao, U(esperados[k].produto));
        EXPECT_EQ(cancelados[k].Origem, U(esperados[k].origem));
        EXPECT_EQ(cancelados[k].LancadoPor, U(esperados[k].por));
        EXPECT_EQ(cancelados[k].Lancamento, QDateTime::fromString(U(esperados[k].lancamento), Qt::ISODate));
        EXPECT_EQ(cancelados[k].NumeroNF, U("77"));
    }

    conn().executar(QStringLiteral("update configuracao2 set produtosmovimentadosnofechamento = true, "
                                   "gerarrelatorioprodutoscanceladosfechamento = true"));
    // A layout that prints no main report leaves the two product papers as the only entries, at
    // index 0 and 1.
    conn().executar(QStringLiteral("update caixa set modelo_fechamento = 'Modelo 09 - x' where codcaixa = 1"));
    QStringList enviados;
    fe->EnviarEmail = [&](int, const QString& arquivo) {
        enviados << textoDoArquivo(arquivo);
        QFile::remove(arquivo);
    };
    fe->Fechamento = true;
    EXPECT_EQ(fe->ImprimirFechamentoOperador(teste_conta::Movimento, false), TRelatorioFechamento::Nenhum);
    ASSERT_EQ(impressos.size(), 2);
    // The title is that of a check although Fechamento is set, because this movement has no end
    // date.
    for (const char* texto : {"CONFERÊNCIA DE OPERADOR", "DESCRIÇÃO", "QTD", "TOTAL", "Burger", "58,50", "72,50"})
        EXPECT_TRUE(impressos[0].contains(U(texto))) << texto;
    for (const char* texto : {"CANCELAMENTO DE PRODUTOS DO OPERADOR", "Nº Nf:", "Cód. Produto:", "Produto:", "Qtd.:",
                              "Motivo Cancelamento:", "Lançamento:", "Lançado Por:", "D/H Lançamento:",
                              "D/H Cancelamento:", "Cliente desistiu", "Entregador Rui", "Mesa:2 Pedido: 900",
                              "01/03/2026 19:30"})
        EXPECT_TRUE(impressos[1].contains(U(texto))) << texto;
    // "Outra" is the reason given on the cancelled item of the rejected sale 502, whose items must
    // not reach this paper.
    EXPECT_FALSE(impressos[1].contains(U("Outra")));
    EXPECT_EQ(enviados.size(), 2);
}

} // namespace
} // namespace mesalto::pagamento::caixa
