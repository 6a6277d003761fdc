/*
 * Runs the till's supplies, withdrawals, closing count and payment adjustments, first as plain
 * rules on values and then against the test database. In the database tests TOperacoesCaixa puts
 * its questions to TelasOperacoes, which replies from fields the test fills beforehand and records
 * messages, opening values and printed copies. Configuration and replies therefore have to be set
 * before the operation is called. Results are read back by SQL or through the TCaixaRestaurante on
 * the same connection. The concurrent test leaves the screens out and gives each thread its own
 * connection, till and operations object.
 */
#include "pagamento/caixa/operacoes_caixa.h"
#include "pagamento/conta/fixture.h"
#include "plataforma/nucleo/frase_operador.h"
#include "suporte/movimento_semeado.h"

#include <atomic>
#include <thread>

namespace mesalto::pagamento::caixa {
namespace {

using teste_conta::R;
// Expected sentences carry accents, so the literal's bytes are decoded as UTF-8 before being
// compared.
QString U(const char* s) { return QString::fromUtf8(s); }

// ---- Rules -------------------------------------------------------------------

TEST(RegrasCaixa, QuitacaoDoSuprimento) {
    // d is the available limit, l the customer's limit and v the value supplied. In each row the
    // expected new limit is d + v: -30 + 50 = 20, 12.5 + 10 = 22.5. The first row ends at 0 + 50 =
    // 50, the limit already held, so no message and no change are expected.
    struct Caso {
        const char *d, *l, *v;
        const char* inicio;   // empty: no message
        const char* novo;
    } casos[] = {
        {"0", "50", "50", "", "50"},
        {"-30", "100", "50", "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível Negativo No Valor De  -30  O Novo Limite Do Cliente Será De  20,00", "20"},
        {"0", "100", "1500", "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível No Valor De  0  O Novo Limite Do Cliente Será De  1.500,00", "1500"},
        {"12.5", "100", "10", "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  12,5  O Novo Limite Do Cliente Será De  22,50", "22.5"},
    };
    for (const auto& c : casos) {
        const auto q = RegraQuitacaoSuprimento(R(c.d), R(c.l), R(c.v));
        EXPECT_EQ(q.Mensagem, U(c.inicio)) << c.d;
        EXPECT_EQ(q.NovoLimite, R(c.novo)) << c.d;
        // Looks at the first character of the expected message: for an empty one it is the
        // terminator, so the limit must change exactly when a message is due.
        EXPECT_EQ(q.AlteraLimite, *c.inicio != 0) << c.d;
    }
}

// An empty text is a valid count of zero, while letters or a second comma are refused. The refusal
// is an empty optional, which keeps it apart from a typed 0.
TEST(RegrasCaixa, ValorContadoEModelo) {
    struct Caso {
        const char* texto;
        const char* valor;   // nullptr: refused
    } casos[] = {{"1.234,56", "1234.56"}, {" 12,5 ", "12.5"}, {"", "0"}, {"0,00", "0"}, {"80", "80"},
                 {"abc", nullptr}, {"12,a", nullptr}, {"1,2,3", nullptr}};
    for (const auto& c : casos) {
        const auto v = LerValorContado(QString::fromLatin1(c.texto));
        // ASSERT rather than EXPECT: the value is dereferenced just below, and a wrong refusal
        // ends the test here with the text that caused it.
        ASSERT_EQ(v.has_value(), c.valor != nullptr) << c.texto;
        if (v) {
            EXPECT_EQ(*v, R(c.valor)) << c.texto;
        }
    }
    // The number is read as an integer, so the leading zero of 03 does not matter.
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("Modelo 03 - Resumido")), 3);
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("Modelo 1 - x")), 1);
    // -1 is the answer for a name with no model number; here the " - " that ends the number is
    // absent.
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("Modelo 01")), -1);
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("Modelo - x")), -1);
    // Only the digits between "Modelo " and the first " - " count.
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("Modelo 0a4 - x - 7")), 4);
    // The name has to begin with "Modelo "; another word, or the same word further along, gives
    // -1.
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("Layout 03 - x")), -1);
    EXPECT_EQ(NumeroModeloFechamento(QStringLiteral("x - Modelo 03")), -1);
}

// The checks stop at the first field lacking, in the order movement, payment method, value,
// reason. Each step below fills in just what the previous message asked for, so swapping two
// checks breaks the sequence.
TEST(RegrasCaixa, AjusteConferidoNaOrdem) {
    TAjustePagamento a;
    EXPECT_EQ(ValidarAjuste(a), U("Clique na Lupa Para Selecionar o Caixa Que Sera Vinculado o Ajuste!"));
    a.CodMovimento = 10;
    EXPECT_EQ(ValidarAjuste(a), U("Informe a Forma de Pagamento!"));
    a.CodFormaPagamento = 1;
    EXPECT_EQ(ValidarAjuste(a), U("Informe o Valor do Ajuste!"));
    // A negative value passes the value check, since an adjustment may lower the till; the
    // untouched value before it did not. The blanks in the reason count as no reason.
    a.Valor = R("-5");
    a.Motivo = QStringLiteral("   ");
    EXPECT_EQ(ValidarAjuste(a), U("Informe o Motivo do Ajuste!"));
    a.Motivo = QStringLiteral("quebra");
    EXPECT_TRUE(ValidarAjuste(a).isEmpty());
}

// ---- Operations on the database ------------------------------------------------

struct TelasOperacoes : ITelasOperacoesCaixa {
    // Scripted replies and records of what was shown. The defaults confirm each dialog and print
    // without failing, so a test sets only what departs from that.
    QStringList mensagens;
    TOperacaoInformada informar;
    bool confirma = true;
    bool dialogoAberto = false;
    // What the dialog proposed on opening, kept because the scripted reply then overwrites it.
    Currency valorInicial;
    QList<QStringList> contagens;   // texts typed each time the count shows; empty list: cancel
    // The lines as last offered, copied before any text is typed into them; a repeated showing
    // replaces the earlier one.
    QList<TLinhaContagem> vistas;
    TAjustePagamento ajuste;
    QList<int> impressos;
    bool impressoraMorta = false;
    std::string erroImpressora = "impressora desligada";
    bool erroDeFora = false; // the print library's own text, not a sentence of ours
    void Mensagem(const QString& t) override { mensagens << t; }
    // Shared by the supply and withdrawal dialogs. The opening value is saved before d is
    // overwritten, and d is overwritten even when the reply is a cancel, so a caller that ignored
    // the returned false would see a full operation.
    bool informar_(TOperacaoInformada& d) {
        dialogoAberto = true;
        valorInicial = d.Valor;
        d = informar;
        return confirma;
    }
    bool InformarSuprimento(TOperacaoInformada& d, const TConfigOperacoesCaixa&) override { return informar_(d); }
    bool InformarSangria(TOperacaoInformada& d, const TConfigOperacoesCaixa&) override { return informar_(d); }
    bool InformarContagem(QList<TLinhaContagem>& l) override {
        vistas = l;
        // A list that has run out also cancels, so a count that keeps asking ends instead of
        // looping. The empty entry is left in place, and later showings cancel too.
        if (contagens.isEmpty() || contagens.first().isEmpty())
            return false;
        const QStringList t = contagens.takeFirst();
        // Texts go to the lines by position; lines beyond the typed texts keep what they came
        // with.
        for (int i = 0; i < l.size() && i < t.size(); ++i)
            l[i].Texto = t[i];
        return true;
    }
    bool InformarAjuste(TAjustePagamento& a) override {
        a = ajuste;
        return confirma;
    }
    void ImprimirComprovante(int c, int vias) override {
        // Two kinds of failure: a plain runtime_error stands for text from the print library, an
        // ErroOperador carries a sentence meant for the operator. The operation has to show only
        // the second as it is.
        if (impressoraMorta && erroDeFora)
            throw std::runtime_error(erroImpressora);
        if (impressoraMorta)
            throw erros::ErroOperador("{motivo}", {{"motivo", QString::fromStdString(erroImpressora)}});
        // One entry per copy, so the size of the list is operations times copies.
        for (int i = 0; i < vias; ++i)
            impressos << c;
    }
};

// op is declared last and so destroyed first, before the till and the screens it was built with.
class OperacoesTeste : public teste_conta::ContaTeste {
protected:
    // The base SetUp comes first, as in the other till fixtures, and the till is then set to the
    // test's register and employee 1, the codfuncionario expected in the rows written below.
    void SetUp() override {
        ContaTeste::SetUp();
        cx = std::make_unique<TCaixaRestaurante>(conn());
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
        op = std::make_unique<TOperacoesCaixa>(conn(), *cx, &telas);
    }
    // Takes the assignments of an SQL update and applies them to the whole table. op already
    // exists when tests call this, and one test switches a setting between two withdrawals, so the
    // operations have to read the configuration at each call.
    void config(const QString& sets) { conn().executar(QStringLiteral("update configuracao2 set ") + sets); }
    // The text starts at the table name and may go on with joins and a where.
    int contar(const QString& sql) { return valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // Plan 0 means no chart-of-accounts entry and customer 0 means no customer.
    TOperacaoInformada dados(const char* v, const char* motivo = "", int plano = 0, int cliente = 0) {
        return {R(v), U(motivo), plano, cliente};
    }
    TelasOperacoes telas;
    std::unique_ptr<TCaixaRestaurante> cx;
    std::unique_ptr<TOperacoesCaixa> op;
};

// Supply and withdrawal rows, their cash-book mirror with the running balance
// after what the book already held, and the available cash they move.
TEST_F(OperacoesTeste, SuprimentoESangriaNoLivroCaixa) {
    // Turns on the cash-book mirror and the second receipt copy; both are checked at the end of
    // the test.
    config(QStringLiteral("restgravasupsangrialivrocaixa = true, restcodplanocontasuprimento = 4, "
                          "restcodplanocontasangria = 5, restsuprimentosangria2vias = true"));
    // An earlier balance of 70 in the book, not in the till: the running balance must go on from
    // it, while the available cash must ignore it.
    conn().executar(QStringLiteral("insert into livrocaixa (tipo, valor, saldoacumulado) values ('E', 70, 70)"));
    cx->CodFuncionarioLiberacao = 9;
    telas.informar = dados("150,00", "troco inicial", 4);
    ASSERT_TRUE(op->RealizarSuprimento(true));
    telas.informar = dados("40", "", 5);
    ASSERT_TRUE(op->RealizarSangria());
    EXPECT_EQ(telas.valorInicial, R("150"));   // the withdrawal dialog starts at the available cash
    // Plan 0 overrides nothing in the configuration's plan 5: this withdrawal still lowers the
    // till but gets no book row.
    telas.informar = dados("10", "sem plano", 0);
    ASSERT_TRUE(op->RealizarSangria());

    const auto r = conn().executar(QStringLiteral(
        "select tipo, valoroperacao, codfuncionario, codfuncionarioliberacao, codmovimentoacumulado, fechamento "
        "from operadordecaixa order by codoperadordecaixa"));
    ASSERT_EQ(r.linhas(), 3);
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("Suprimento"));
    EXPECT_EQ(r.valor(1, 0).toString(), QStringLiteral("Sangria"));
    EXPECT_EQ(r.valor(0, 2).toInt(), 1);
    EXPECT_TRUE(r.valor(0, 3).isNull());   // each command starts without an authoriser
    EXPECT_EQ(r.valor(0, 4).toInt(), teste_conta::Movimento);
    EXPECT_FALSE(r.valor(0, 5).toBool());

    // The filter on codoperadordecaixa leaves out the seeded row of 70, which belongs to no till
    // operation.
    const auto l = conn().executar(QStringLiteral(
        "select tipo, valor, saldoacumulado, descricao, codplanoconta, origem, codmovimentoacumulado from livrocaixa "
        "where codoperadordecaixa is not null order by codlivrocaixa"));
    ASSERT_EQ(l.linhas(), 2);   // the withdrawal without a chart-of-accounts entry has none
    // 70 + 150 = 220 after the supply, then 220 - 40 = 180 after the withdrawal.
    EXPECT_DOUBLE_EQ(l.valor(0, 2).toDouble(), 220);
    EXPECT_DOUBLE_EQ(l.valor(1, 2).toDouble(), 180);
    EXPECT_EQ(l.valor(1, 0).toString(), QStringLiteral("S"));
    EXPECT_EQ(l.valor(0, 3).toString(), QStringLiteral("Mov. Caixa: 1 - Suprimento - troco inicial"));
    // With no reason typed, the description ends at the operation's name, without a trailing dash.
    EXPECT_EQ(l.valor(1, 3).toString(), QStringLiteral("Mov. Caixa: 1 - Sangria"));
    EXPECT_EQ(l.valor(0, 5).toString(), QStringLiteral("RESTAURANTE"));
    // 150 - 40 - 10 = 100: the withdrawal missing from the book counts here.
    EXPECT_EQ(cx->SaldoDisponivelSangria(), R("100"));
    EXPECT_EQ(telas.impressos.size(), 6);   // two copies each
    EXPECT_EQ(telas.mensagens.first(), U("Suprimento de Caixa Realizado com Sucesso."));
}

// Nothing written without a movement, for a cancelled dialog or a zero value;
// a cancelled dialog is answered as a cancel, a zero value as a failure that
// says why; a withdrawal with no cash is refused before the dialog unless it
// starts at 0.
TEST_F(OperacoesTeste, RecusasNaoGravamNada) {
    telas.confirma = false;
    telas.informar = dados("50");
    EXPECT_FALSE(op->RealizarSuprimento(true));
    EXPECT_EQ(telas.mensagens.last(), U("Suprimento cancelado: nada foi lançado no caixa."));
    telas.confirma = true;
    telas.informar = dados("0");
    EXPECT_FALSE(op->RealizarSuprimento(false));
    EXPECT_EQ(telas.mensagens.last(),
              U("Não Foi Possível Realizar o Suprimento de Caixa.\r\nO valor tem de ser maior que zero."));
    // With this setting on, the empty till no longer stops the withdrawal before the dialog, so
    // the answer is the cancel message and not the lack of cash.
    config(QStringLiteral("restvalorsangriazerado = true"));
    telas.confirma = false;
    EXPECT_FALSE(op->RealizarSangria());
    EXPECT_EQ(telas.mensagens.last(), U("Sangria cancelada: nada foi retirado do caixa."));
    config(QStringLiteral("restvalorsangriazerado = false"));
    telas.confirma = true;

    // Earlier dialogs left the flag true; it is cleared so that the check below speaks of this
    // call alone.
    telas.dialogoAberto = false;
    EXPECT_FALSE(op->RealizarSangria());
    EXPECT_FALSE(telas.dialogoAberto);
    EXPECT_TRUE(telas.mensagens.contains(U("Não há Saldo Suficiente Para Realizar Sangria")));

    config(QStringLiteral("restvalorsangriazerado = true"));
    telas.informar = dados("15");
    EXPECT_TRUE(op->RealizarSangria());   // typed in although the till holds nothing
    EXPECT_EQ(telas.valorInicial, R("0"));

    // Takes the open movement away from the till. GravarSuprimento is called directly, without
    // screens, and reports the refusal as code 0 plus a reason.
    conn().executar(QStringLiteral("update caixa set codmovimentoacumulado = null, operadoraberto = false"));
    QString motivo;
    EXPECT_EQ(op->GravarSuprimento(dados("50"), &motivo), 0);
    EXPECT_EQ(motivo, U("O caixa não tem movimento aberto."));
    // The one row is the withdrawal of 15; none of the refused or cancelled calls left anything.
    EXPECT_EQ(contar(QStringLiteral("operadordecaixa")), 1);
}

// A supply settles a customer's account; a withdrawal lends to one only with a
// chart-of-accounts entry.
TEST_F(OperacoesTeste, ClienteNoSuprimentoENaSangria) {
    config(QStringLiteral("rest_quitar_todas_contas_a_receber_no_suprimento = true, rest_supsang_informa_cliente = true, "
                          "criarcontasareceberaoinformarclientesangria = true"));
    // Two open bills, 100 + 30 = 130, and one already settled that the supply must leave alone.
    conn().executar(QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido, situacao) values "
                                   "(20, 100, 0, '0'), (20, 30, 0, '0'), (20, 99, 99, '1')"));
    telas.informar = dados("50", "", 0, teste_conta::Cliente);
    ASSERT_TRUE(op->RealizarSuprimento(false));
    // The available limit stands at -30 before the supply, so the 50 paid in brings the new limit
    // to -30 + 50 = 20.
    EXPECT_TRUE(telas.mensagens.first().contains(U("Negativo No Valor De  -30 ")));
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select limite from cliente where codcliente = 20")).toDouble(), 20);
    // The note in obsquitacao tells the two bills settled by this supply from the one seeded as
    // settled.
    EXPECT_EQ(contar(QStringLiteral("contasareceber where situacao = '1' and obsquitacao = 'pago atraves do suprimento' "
                                    "and valorrecebido = valor")), 2);
    EXPECT_EQ(valor(QStringLiteral("select codcliente from operadordecaixa")).toInt(), teste_conta::Cliente);

    QString motivo;
    // Customer but no plan: the withdrawal is recorded and gets a code, yet must open no bill.
    const int semPlano = op->GravarSangria(dados("10", "vale", 0, teste_conta::Cliente), &motivo);
    EXPECT_GT(semPlano, 0) << motivo.toStdString();
    const int emprestimo = op->GravarSangria(dados("25", "vale", 8, teste_conta::Cliente));
    // The supply closed the earlier bills, so an open one can only come from the withdrawals. A
    // single row shows that the one without a plan lent nothing; its documento is the code of the
    // withdrawal that did.
    const auto r = conn().executar(QStringLiteral("select documento, valor, situacao, codplanoconta, observacao "
                                                  "from contasareceber where situacao = '0'"));
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_EQ(r.valor(0, 0).toString(), QString::number(emprestimo));
    EXPECT_DOUBLE_EQ(r.valor(0, 1).toDouble(), 25);
    EXPECT_EQ(r.valor(0, 3).toInt(), 8);
}

// A dead receipt printer: the operation stays, the failure is shown.
TEST_F(OperacoesTeste, ImpressoraMortaMantemAOperacao) {
    telas.impressoraMorta = true;
    telas.informar = dados("30");
    // True although the receipt failed: the answer speaks of the recorded operation, and a false
    // would invite the operator to enter the same money again.
    EXPECT_TRUE(op->RealizarSuprimento(false));
    EXPECT_EQ(contar(QStringLiteral("operadordecaixa")), 1);
    EXPECT_TRUE(telas.mensagens.first().contains(U("comprovante não foi impresso")));
    EXPECT_TRUE(telas.mensagens.first().contains(U("impressora desligada")));
    // The print library's English stays out of the message.
    telas.mensagens.clear();
    // Same dead printer, but the text now comes as a plain exception. The message keeps its
    // opening and puts a general sentence where the reason would be.
    telas.erroImpressora = "Failed to connect to 10.0.0.9 port 9100: Connection refused";
    telas.erroDeFora = true;
    EXPECT_TRUE(op->RealizarSuprimento(false));
    EXPECT_EQ(contar(QStringLiteral("operadordecaixa")), 2);
    ASSERT_FALSE(telas.mensagens.isEmpty());
    EXPECT_TRUE(telas.mensagens.first().startsWith(U("A operação foi gravada, mas o comprovante não foi impresso: "
                                                     "A operação não foi concluída.")))
        << telas.mensagens.first().toStdString();
    EXPECT_FALSE(telas.mensagens.first().contains(QStringLiteral("Connection refused")));
}

// The count: off skips it; methods offered in display order; letters are
// refused and asked again; zeros leave no rows; cancel deletes what was stored.
TEST_F(OperacoesTeste, ConferenciaDoFechamento) {
    // The mandatory count is not switched on yet, so closing may go ahead without the screen being
    // shown.
    EXPECT_TRUE(op->ConferirFechamento(teste_conta::Movimento));
    EXPECT_TRUE(telas.vistas.isEmpty());

    config(QStringLiteral("restconferirfechamentobrigatorio = true"));
    // Only Pix should join the list. Vale is marked 'Sem pagamento', Ticket has no
    // nomepagamentonfce and Oculta is not shown at the till.
    conn().executar(QStringLiteral("insert into formapagamento (codformapagamento, descricao, nomepagamentonfce, "
                                   "exibirpdv) values (6, 'Pix', 'PIX', true), (7, 'Vale', 'Sem pagamento', true), "
                                   "(8, 'Ticket', null, true), (9, 'Oculta', 'Outros', false)"));
    // The first showing has a bad second text and is asked again; the second is accepted, with 0
    // for Cartão and 12,5 for the third line, Fiado livre.
    telas.contagens = {{U("1.234,56"), QStringLiteral("abc")}, {U("1.234,56"), QStringLiteral("0"), QStringLiteral("12,5")}};
    ASSERT_TRUE(op->ConferirFechamento(teste_conta::Movimento));
    QStringList nomes;
    for (const auto& l : telas.vistas)
        nomes << l.Descricao;
    // Dinheiro at 0; posicao 1 ties with the first alphabetical place (Cartão)
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Dinheiro"), U("Cartão"), QStringLiteral("Fiado livre"),
                                  QStringLiteral("Cashback"), U("Crediário"), QStringLiteral("Pix")}));
    EXPECT_TRUE(telas.mensagens.first().contains(QStringLiteral("abc")));
    const auto r = conn().executar(QStringLiteral("select codformapagamento, valor from conferenciafechamento "
                                                  "where codmovimentoacumulado = 10 order by codformapagamento"));
    // Six methods were offered but two rows remain: the zero and the lines left untyped are not
    // stored.
    ASSERT_EQ(r.linhas(), 2);
    EXPECT_EQ(r.valor(0, 0).toInt(), teste_conta::Dinheiro);
    // Compared as Currency from the column's text, which avoids a detour through double.
    EXPECT_EQ(R(r.valor(0, 1).toString().toLatin1().constData()), R("1234.56"));
    EXPECT_EQ(r.valor(1, 0).toInt(), 5);
    EXPECT_EQ(R(r.valor(1, 1).toString().toLatin1().constData()), R("12.5"));

    // A repeated count replaces the former one: the two rows stored above are gone, and the zeros
    // add none.
    telas.contagens = {{QStringLiteral("0"), QStringLiteral("0,00")}};
    EXPECT_TRUE(op->ConferirFechamento(teste_conta::Movimento));
    EXPECT_EQ(contar(QStringLiteral("conferenciafechamento")), 0);

    // Refused for the x, then cancelled at the second showing; the valid 5 typed beside it must
    // not survive.
    telas.contagens = {{QStringLiteral("5"), QStringLiteral("x")}, {}};
    EXPECT_FALSE(op->ConferirFechamento(teste_conta::Movimento));
    EXPECT_EQ(contar(QStringLiteral("conferenciafechamento")), 0);
    // A cancelled count leaves the till on its open movement.
    EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from caixa where codcaixa = 1")).toInt(),
              teste_conta::Movimento);
}

// An adjustment is dated at its movement's start and a negative cash one
// lowers the available cash; a movement of another till is refused.
TEST_F(OperacoesTeste, AjusteDePagamentos) {
    conn().executar(QStringLiteral("update movimentoacumulado set datainicial = '2026-03-05 08:30' "
                                   "where codmovimentoacumulado = 10"));
    conn().executar(QStringLiteral("insert into operadordecaixa (codmovimentoacumulado, tipo, valoroperacao, fechamento) "
                                   "values (10, 'Suprimento', 100, false)"));
    // The movement is found by the day it started, and the following day does not list it.
    const auto movs = op->MovimentosDoDia(QDate(2026, 3, 5));
    ASSERT_EQ(movs.size(), 1);
    EXPECT_EQ(movs[0].Operador, QStringLiteral("CAIXA"));
    EXPECT_TRUE(op->MovimentosDoDia(QDate(2026, 3, 6)).isEmpty());

    // The date is passed null on purpose of the check below: the stored one must be the movement's
    // start, 08:30, and not the time of recording.
    telas.ajuste = {movs[0].CodMovimento, movs[0].CodCaixa, QDateTime(), teste_conta::Dinheiro, R("-12,5"),
                    QStringLiteral("nota falsa")};
    ASSERT_TRUE(op->AjustarPagamentos());
    EXPECT_EQ(telas.mensagens.last(), U("Ajuste Gravado!"));
    EXPECT_EQ(valor(QStringLiteral("select datahora from ajustepagamentorest")).toDateTime(),
              QDateTime(QDate(2026, 3, 5), QTime(8, 30)));
    EXPECT_EQ(valor(QStringLiteral("select codfuncionario from ajustepagamentorest")).toInt(), 1);
    // 100 supplied less the 12.5 adjustment.
    EXPECT_EQ(cx->SaldoDisponivelSangria(), R("87.5"));

    // The movement is still the right one but the till is not, and that mismatch alone must be
    // refused.
    telas.ajuste.CodCaixa = 99;
    EXPECT_FALSE(op->AjustarPagamentos());
    telas.confirma = false;
    EXPECT_FALSE(op->AjustarPagamentos());
    EXPECT_EQ(telas.mensagens.last(), U("Ajuste Cancelado!"));
    EXPECT_EQ(contar(QStringLiteral("ajustepagamentorest")), 1);
}

// Two terminals supply and withdraw on one till while a third closes it:
// every recorded operation is in the closed movement and before its end, the
// closing withdrawal took exactly what they left, and the cash book balances.
TEST_F(OperacoesTeste, DoisTerminaisEUmFechamento) {
    // Plan 6 is for the closing withdrawal; the terminals pass plan 3 themselves, which tells the
    // two apart in the book.
    config(QStringLiteral("restgravasupsangrialivrocaixa = true, restcodplanocontasangria = 6"));
    constexpr int Terminais = 2;
    constexpr int Vezes = 15;
    // One connection per terminal and a last one for the closing, opened before any thread starts
    // so that no two threads share a session.
    std::vector<std::unique_ptr<bd::Conexao>> conexoes;
    for (int i = 0; i <= Terminais; ++i)
        conexoes.push_back(banco().novaConexao());
    std::atomic<int> prontos{0};
    std::atomic<int> gravadas{0};
    // Each thread writes only its own slot and the slots are read after the joins, so no lock is
    // needed.
    std::vector<QString> erros(Terminais + 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < Terminais; ++i) {
        // i is captured by value: the loop goes on changing it while the thread runs.
        threads.emplace_back([&, i] {
            TCaixaRestaurante c(*conexoes[i]);
            c.CodCaixa = teste_conta::Caixa;
            c.CodFuncionario = 1;
            TOperacoesCaixa o(*conexoes[i], c);
            ++prontos;
            // Waits until all three threads have announced themselves, so that the work overlaps
            // instead of running one after the other.
            while (prontos.load() <= Terminais)
                std::this_thread::yield();
            for (int k = 0; k < Vezes; ++k) {
                QString motivo;
                // Two supplies of 10, then a withdrawal of 4. A terminal's own running total goes
                // 10, 20, 16 and on upwards, so no withdrawal depends on the other terminal's
                // cash.
                const bool sup = k % 3 != 2;
                const TOperacaoInformada d{sup ? R("10") : R("4"), QString(), 3, 0};
                const int cod = sup ? o.GravarSuprimento(d, &motivo) : o.GravarSangria(d, &motivo);
                // Once the till is closed the remaining attempts are refused for lack of a
                // movement. That is expected and not counted; another reason is kept as an error.
                if (cod > 0)
                    ++gravadas;
                else if (motivo != U("O caixa não tem movimento aberto."))
                    erros[i] = motivo;
            }
        });
    }
    threads.emplace_back([&] {
        TCaixaRestaurante c(*conexoes[Terminais]);
        c.CodCaixa = teste_conta::Caixa;
        c.CodFuncionario = 1;
        ++prontos;
        while (prontos.load() <= Terminais)
            std::this_thread::yield();
        // Close in the middle of the terminals' work.
        while (gravadas.load() < 6)
            std::this_thread::yield();
        // Closes through FecharMovimento, with no screens, while up to 24 of the 30 attempts may
        // still be to come.
        QString motivo;
        if (!c.FecharMovimento(false, &motivo))
            erros[Terminais] = motivo;
    });
    for (auto& t : threads)
        t.join();
    for (const auto& e : erros)
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
    // What the callers were told was recorded is what the table holds: no operation lost, none
    // written behind a refusal.
    EXPECT_EQ(contar(QStringLiteral("operadordecaixa where not fechamento")), gravadas.load());
    EXPECT_EQ(contar(QStringLiteral("operadordecaixa o join movimentoacumulado m using (codmovimentoacumulado) "
                                    "where not o.fechamento and (o.codmovimentoacumulado <> 10 "
                                    "or o.datahoraaberutra > m.datafinal)")),
              0);
    // With four supplies and two withdrawals recorded, for example, 40 - 8 = 32 is left, and the
    // closing withdrawal must be 32 too.
    const double deixado = valor(QStringLiteral(
        "select coalesce(sum(case when tipo = 'Suprimento' then valoroperacao else -valoroperacao end), 0) "
        "from operadordecaixa where not fechamento")).toDouble();
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select coalesce(sum(valoroperacao), 0) from operadordecaixa "
                                          "where fechamento")).toDouble(),
                     deixado);
    // Every operation and the closing withdrawal in the book, which ends empty.
    EXPECT_EQ(contar(QStringLiteral("livrocaixa")), gravadas.load() + 1);
    // The closing withdrawal reaches the book once, as an exit under the configured plan.
    EXPECT_EQ(contar(QStringLiteral("livrocaixa l join operadordecaixa o using (codoperadordecaixa) "
                                    "where o.fechamento and l.tipo = 'S' and l.codplanoconta = 6")), 1);
    // The last row's balance is zero only if each writer continued from the row before it; two
    // that read the same balance would leave a difference.
    EXPECT_NEAR(valor(QStringLiteral("select saldoacumulado from livrocaixa order by codlivrocaixa desc limit 1"))
                    .toDouble(),
                0, 1e-6);
}

// A month of movement: the till's available cash and each of its sources
// equal the tally the generator kept while writing the rows.
TEST_F(OperacoesTeste, MesDeMovimentoSomaComoOGerador) {
    // The generator returns the totals it added up while inserting, a tally independent of the
    // queries under test.
    const auto esperado = teste::SemearMesDeMovimento(conn());
    const auto s = cx->SaldoMovimento(teste_conta::Movimento);
    EXPECT_EQ(s.Suprimentos, esperado.Suprimentos);
    EXPECT_EQ(s.Sangrias, esperado.Sangrias);
    EXPECT_EQ(s.Recargas, esperado.Recargas);
    EXPECT_EQ(s.PagamentosVenda, esperado.PagamentosVenda);
    EXPECT_EQ(s.ContasRecebidas, esperado.ContasRecebidas);
    EXPECT_EQ(s.PagamentosEntrega, esperado.PagamentosEntrega);
    EXPECT_EQ(s.PagamentosMesa, esperado.PagamentosMesa);
    EXPECT_EQ(s.Ajustes, esperado.Ajustes);
    EXPECT_EQ(s.Disponivel, esperado.Disponivel());
    // Guards on the seed itself: without negative adjustments and a sizeable total, the equalities
    // above could hold while proving little.
    EXPECT_GT(contar(QStringLiteral("ajustepagamentorest where valor < 0")), 0);
    EXPECT_GT(esperado.Disponivel(), R("1000"));
    // Bills paid are not compared through SaldoMovimento, so they are summed here; the inner join
    // counts only those with a supplier on file.
    EXPECT_EQ(R(valor(QStringLiteral("select sum(valorpago) from contasapagar p join fornecedor f using (codfornecedor) "
                                     "where situacao = '1' and codmovimentoacumulado = 10"))
                    .toString()
                    .toLatin1()
                    .constData()),
              esperado.ContasPagas);
}

} // namespace
} // namespace mesalto::pagamento::caixa
