// The classic table routines on PostgreSQL: percentages, cancelling, the
// bill, creating tables and launching from a typed code.

#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

using namespace teste_mesa;

// Shared base for the tests of the classic routines. The tests build the routine they need on ctrl
// and p, and check the result in the database with linha() and itens().
class ClassicaTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The shared configuration needs a connection before Recarregar can read the settings
        // changed below.
        cfg().UsarConexao(&conn());
        conn().executar(QStringLiteral("update configuracao2 set naoinformaratendentelancarproduto = true"));
        // The fixture's products must be active and shown for the typed-code tests to find them.
        conn().executar(QStringLiteral("update produto set exibirtablet = true, inativo = false"));
        cfg().Recarregar();
    }
    void TearDown() override {
        // The hook is global and may hold a lambda over a finished test's local variables, so it
        // is emptied after each test.
        GanchoAbrirPagamentoLegado = {};
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    // The column goes in as text because a bound parameter can stand only for a value, not for a
    // column name. Callers pass fixed names.
    QVariant linha(int seq, const char* coluna) {
        return valor(QStringLiteral("select %1 from produtopedido where sequencia = :s").arg(QLatin1String(coluna)),
                     {{QStringLiteral("s"), seq}});
    }
    // (product, quantity) of the valid rows of the order, in insertion order.
    QStringList itens(int pedido) {
        // Cancelled rows are left out, so a list from here shows only what still counts on the
        // order.
        const auto r = conn().executar(QStringLiteral("select codproduto, quantidade from produtopedido "
                                                      "where codpedido = :p and situacao = 'Válido' order by sequencia"),
                                       {{QStringLiteral("p"), pedido}});
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i)
            l << QStringLiteral("%1x%2").arg(r.valor(i, 0).toInt()).arg(r.valor(i, 1).toDouble());
        return l;
    }

    PerguntasClassicasFalsas p;
    DialogosLegadoFalsos legado;
};

TEST_F(ClassicaTeste, PercentualSubstituiOValorAnterior) {
    const int pedido = abrir(1);
    const int seq = lancar(1, pedido, {{Coca, 2, 10}}).first();
    // An earlier surcharge of 5 is planted so that the test can tell replacing from adding up.
    conn().executar(QStringLiteral("update produtopedido set acrescimo = 5 where sequencia = :s"),
                    {{QStringLiteral("s"), seq}});
    TUtilidadesClassicas u(*ctrl, p);
    // One answer for each of the two calls below.
    p.respostas = {QStringLiteral("10"), QStringLiteral("10")};
    u.AcrescimoPercentualItem(seq);
    EXPECT_TRUE(p.mensagens.isEmpty()) << p.mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(linha(seq, "valorunitario").toDouble(), 11.0);
    EXPECT_DOUBLE_EQ(linha(seq, "valortotal").toDouble(), 22.0);
    // 10% on 10 raises the unit price by 1, and 2 units make 2. Adding to the planted 5 would give
    // 7.
    EXPECT_DOUBLE_EQ(linha(seq, "acrescimo").toDouble(), 2.0);
    u.AcrescimoPercentualItem(seq);
    // The percentage applies to the current price: 11 plus 10% is 12.1. The surcharge becomes 1.1
    // x 2 = 2.2, again in place of the earlier one.
    EXPECT_DOUBLE_EQ(linha(seq, "valorunitario").toDouble(), 12.1);
    EXPECT_DOUBLE_EQ(linha(seq, "valortotal").toDouble(), 24.2);
    EXPECT_DOUBLE_EQ(linha(seq, "acrescimo").toDouble(), 2.2);
    EXPECT_EQ(p.campos.first(), QStringLiteral("Digite um valor|Acréscimo %:"));

    p.respostas = {QStringLiteral("50")};
    u.DescontoPercentualItem(seq);
    // Half of 12.1 is 6.05, and 2 units make a discount of 12.1.
    EXPECT_DOUBLE_EQ(linha(seq, "valorunitario").toDouble(), 6.05);
    EXPECT_DOUBLE_EQ(linha(seq, "desconto").toDouble(), 12.1);
}

TEST_F(ClassicaTeste, PercentualRecusado) {
    const int pedido = abrir(1);
    const int seq = lancar(1, pedido, {{Coca, 2, 10}}).first();
    TUtilidadesClassicas u(*ctrl, p);
    // In order: a discount above 100, letters, zero, and a cancelled dialog. The first three are
    // invalid values; only the last has its own message.
    p.respostas = {QStringLiteral("150"), QStringLiteral("abc"), QStringLiteral("0"), std::nullopt};
    u.DescontoPercentualItem(seq);
    u.DescontoPercentualItem(seq);
    u.AcrescimoPercentualItem(seq);
    u.AcrescimoPercentualItem(seq);
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Digite um valor Válido."), QStringLiteral("Digite um valor Válido."),
                                        QStringLiteral("Digite um valor Válido."), QStringLiteral("Operação Cancelada !")}));
    // 2 x 10, as launched: none of the four attempts touched the line.
    EXPECT_DOUBLE_EQ(linha(seq, "valortotal").toDouble(), 20.0);
}

TEST_F(ClassicaTeste, NumeroDePessoasVazioGravaUm) {
    // Opened with 4 people, so the 1 read below can only come from the blank answer.
    const int pedido = abrir(1, 1, 4);
    TUtilidadesClassicas u(*ctrl, p);
    p.respostas = {QString()};
    u.InformarNumPessoas(pedido);
    EXPECT_EQ(valor(QStringLiteral("select numpessoas from pedido where codpedido = :p"), {{QStringLiteral("p"), pedido}})
                  .toInt(),
              1);
    // Order 0 means no order. The number of fields shown stays at one, so nothing was asked for
    // it.
    u.InformarNumPessoas(0);
    EXPECT_EQ(p.campos.size(), 1);
}

TEST_F(ClassicaTeste, CancelarComAutorizadorNoMotivo) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Coca, 1, 5}});
    // Cancelling now needs a permission and a reason, and the steps below fail them one at a time.
    definir(QStringLiteral("update configuracao set restcancelarmesacomsenha = true, motivocancelamentoobrigatorio = true"));
    TUtilidadesClassicas u(*ctrl, p, &legado);
    // Refused permission: nothing asked.
    EXPECT_FALSE(u.CancelarMesaLegado(1));
    EXPECT_TRUE(p.perguntas.isEmpty());
    // The name comes with spaces around it, and the stored reason begins with "(Ana)", so it is
    // trimmed.
    p.liberacao = {true, 7, QStringLiteral(" Ana ")};
    // A blank reason while it is required.
    p.sim = {true};
    // Spaces and a line break count as blank. The dialog itself was confirmed, so this refusal
    // comes from the check on the text.
    legado.motivo = QStringLiteral("  \n");
    EXPECT_FALSE(u.CancelarMesaLegado(1));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("O preenchimento do motivo é obrigatório."));
    // The refused attempt used up the queued yes.
    p.sim = {true};
    legado.motivo = QStringLiteral("CLIENTE DESISTIU\n");
    EXPECT_TRUE(u.CancelarMesaLegado(1));
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Mesa Cancelada Com Sucesso!"));
    // The authoriser's name is put before the reason, and the line break at its end is gone.
    EXPECT_EQ(valor(QStringLiteral("select motivocancelamentopedido from pedido where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}})
                  .toString(),
              QStringLiteral("(Ana) CLIENTE DESISTIU"));
    // Cancelling the order also frees its table.
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 1")).toString(), QStringLiteral("LIVRE"));
}

TEST_F(ClassicaTeste, ContaDaMesa) {
    TFuncoesMesaClassica f(*ctrl, p);
    int aberturas = 0;
    // Counts how often payment is opened, so the test can tell the routes apart: no order, a total
    // of zero, and a normal bill.
    GanchoAbrirPagamentoLegado = [&](int) { return ++aberturas > 0; };
    // Order 0 means that the table has no order. Only the message appears and payment stays
    // closed.
    f.FecharContaMesaLegado(1, 0);
    EXPECT_EQ(p.mensagens, QStringList{QStringLiteral("Abra um pedido primeiro.")});
    EXPECT_EQ(aberturas, 0);

    // Only cancelled items: offers to cancel the table (administrator asked).
    const int pedido = abrir(2);
    const int seq = lancar(2, pedido, {{Coca, 1, 5}}).first();
    // Cancelling the only item leaves an open order with a total of zero.
    ctrl->CancelaItem(2, pedido, seq, QStringLiteral("x"));
    p.sim = {true};
    f.FecharContaMesaLegado(2, pedido);
    EXPECT_EQ(p.perguntas.last(), QStringLiteral("Mesa com o valor total zerado!\r\nDeseja cancelar esta mesa ?"));
    // The yes alone does not cancel the table: the administrator's password is asked once, and the
    // fake accepts it by default.
    EXPECT_EQ(p.senhas, 1);
    EXPECT_EQ(aberturas, 0);
    EXPECT_EQ(valor(QStringLiteral("select status from mesa where codmesa = 2")).toString(), QStringLiteral("LIVRE"));

    const int outro = abrir(3);
    lancar(3, outro, {{Coca, 1, 5}});
    f.FecharContaMesaLegado(3, outro);
    // The order is worth 5, so payment opens at once.
    EXPECT_EQ(aberturas, 1);
}

TEST_F(ClassicaTeste, CriarMesasSoAsQueFaltam) {
    TFuncoesMesaClassica f(*ctrl, p);
    // Leaves tables 1 to 4 and makes a missing name, 5, for CriarMesas to fill.
    conn().executar(QStringLiteral("delete from mesa where codmesa = 5"));
    // The fixture gave its tables explicit codes.
    conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('mesa', 'codmesa'), 5)"));
    // Asking for zero tables neither adds nor removes any.
    f.CriarMesas(0);
    EXPECT_EQ(f.QuantidadeMesas(), 4);
    // The number is the total wanted, not how many to add: 4 exist, so 6 are created.
    f.CriarMesas(10);
    EXPECT_EQ(f.QuantidadeMesas(), 10) << p.mensagens.join(QLatin1Char('|')).toStdString();
    const auto r = conn().executar(QStringLiteral("select string_agg(nome, ',' order by codmesa) from mesa"));
    // The new tables carry the names 5 to 10 and the first four keep theirs, with no name
    // repeated.
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
}

TEST_F(ClassicaTeste, ItemCanceladoNaoMuda) {
    const int pedido = abrir(1);
    const int seq = lancar(1, pedido, {{Coca, 1, 5}}).first();
    ctrl->CancelaItem(1, pedido, seq, QStringLiteral("x"));
    TFuncoesMesaClassica f(*ctrl, p);
    // The list compared below holds exactly one message from each of the two calls.
    f.AlterarQuantidadeItemLegado(seq);
    f.AlterarPrecoItemLegado(seq);
    EXPECT_EQ(p.mensagens, QStringList(2, QStringLiteral("Impossível alterar um produto cancelado.")));
}

// Adds an open order on table 1, two barcodes, a product sold by kg and a false scale. digitar()
// imitates the code field: text plus the key pressed.
class CodigoDigitadoTeste : public ClassicaTeste {
protected:
    void SetUp() override {
        // First, because the connection and the base settings must be in place before the order
        // and the rows are added.
        ClassicaTeste::SetUp();
        pedido = abrir(1);
        // One numeric code and one with letters, the latter stored in upper case to test a search
        // typed in lower case.
        conn().executar(QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (1, '7891000100103'), "
                                       "(4, 'ABC-9')"));
        conn().executar(QStringLiteral("update produto set unidademedida = 'kg' where codproduto = 2"));
        f = std::make_unique<TFuncoesMesaClassica>(*ctrl, p, nullptr, nullptr, &balanca);
    }
    quint8 digitar(const QString& texto, const QString& tecla = QStringLiteral("ENTER")) {
        // 255 is a starting mark: when a key only searches, the tests expect it back unchanged.
        quint8 r = 255;
        decisao = f->LancarCodigoDigitado(1, texto, tecla, r);
        return r;
    }
    int pedido = 0;
    // Declared before f, which holds its address. Members are destroyed in reverse order, so the
    // scale outlives f.
    BalancaFalsa balanca;
    std::unique_ptr<TFuncoesMesaClassica> f;
    TDecisaoCodigo decisao;
};

TEST_F(CodigoDigitadoTeste, CodigoDeBarrasEEtiqueta) {
    // The number before "*" is the quantity, so this stores 2 units of product 1.
    EXPECT_EQ(digitar(QStringLiteral("2*7891000100103")), rlLancado);
    // A label of product 2 carrying 0,350 kg: launched without reading the scale.
    balanca.peso = 9;
    // In this label the 2 in the seventh place is the product and 00350 is the weight, 0.35 kg;
    // the last digit is not part of it. The scale is set to 9, so reading it by mistake would show
    // in the stored quantity.
    EXPECT_EQ(digitar(QStringLiteral("2000002003501")), rlLancado);
    EXPECT_TRUE(decisao.Pesado);
    EXPECT_EQ(balanca.ligacoes, 0);
    // A registered code with letters, case-blind.
    EXPECT_EQ(digitar(QStringLiteral("abc-9")), rlLancado);
    EXPECT_EQ(itens(pedido), (QStringList{QStringLiteral("1x2"), QStringLiteral("2x0.35"), QStringLiteral("4x1")}));
}

TEST_F(CodigoDigitadoTeste, ProdutoKgLeABalanca) {
    // Product 2 is sold by kg, so the weight of 0.35 becomes the quantity.
    balanca.peso = 0.35;
    EXPECT_EQ(digitar(QStringLiteral("2")), rlLancado);
    balanca.peso = 0;
    // The scale is tried but gives 0, so the typed quantity of 3 stands.
    EXPECT_EQ(digitar(QStringLiteral("3*2")), rlLancado);
    // Not a KG product: the scale is not touched.
    EXPECT_EQ(digitar(QStringLiteral("1")), rlLancado);
    // One for each of the two kg launches so far; product 1 added none.
    EXPECT_EQ(balanca.ligacoes, 2);
    balanca.integrada = false;
    balanca.peso = 0.5;
    // The scale answers that it is not integrated, so its 0.5 is ignored and the quantity stays at
    // 1.
    EXPECT_EQ(digitar(QStringLiteral("2")), rlLancado);
    EXPECT_EQ(itens(pedido), (QStringList{QStringLiteral("2x0.35"), QStringLiteral("2x3"), QStringLiteral("1x1"),
                                          QStringLiteral("2x1")}));
}

TEST_F(CodigoDigitadoTeste, ListaDeBuscaSemLancar) {
    // Two names holding "%" and "_" or nearly the same text without them, to test the search on
    // wildcard characters.
    conn().executar(QStringLiteral("insert into produto (codproduto, descricao, preco, codgrupo, exibirtablet, inativo, quantidade) "
                                   "values (20, '100% Suco_Uva', 9, 1, true, false, 50), (21, '100 Sucos', 9, 1, true, false, 50)"));
    // The down arrow only moves to the list, so the result keeps its starting mark of 255.
    EXPECT_EQ(digitar(QStringLiteral("suc"), QStringLiteral("BAIXO")), 255);
    EXPECT_EQ(decisao.Acao, TDecisaoCodigo::dcMostrarLista);
    EXPECT_TRUE(decisao.FocarLista);
    QStringList nomes;
    for (const auto& l : decisao.Lista)
        nomes << l.Descricao;
    // "suc" is found inside the name whatever its case, and the rows come sorted by description.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("100 Sucos"), QStringLiteral("100% Suco_Uva"), QStringLiteral("Suco")}));
    // "%" and "_" are typed characters, not wildcards.
    digitar(QStringLiteral("0%"), QString());
    // As a wildcard "0%" would also match "100 Sucos"; read literally, only product 20 has a zero
    // followed by a percent sign.
    ASSERT_EQ(decisao.Lista.size(), 1);
    EXPECT_EQ(decisao.Lista.first().CodProduto, 20);
    digitar(QStringLiteral("o_u"), QString());
    EXPECT_EQ(decisao.Lista.size(), 1);
    // Blank text hides the list; nothing launched while typing.
    digitar(QStringLiteral("   "), QString());
    EXPECT_EQ(decisao.Acao, TDecisaoCodigo::dcEsconderLista);
    EXPECT_TRUE(itens(pedido).isEmpty());
    // Enter on letters launches the list's first row.
    EXPECT_EQ(digitar(QStringLiteral("2*uva")), rlLancado);
    EXPECT_EQ(itens(pedido), QStringList{QStringLiteral("20x2")});
    // Nothing matches: not found, the text stays selected.
    EXPECT_EQ(digitar(QStringLiteral("xyz")), rlProdutoNaoEncontrado);
    // The reaction is worked out from the result code alone, so it can be checked without a
    // screen.
    EXPECT_TRUE(ReacaoLancamento(rlProdutoNaoEncontrado).SelecionarTexto);
}

TEST_F(CodigoDigitadoTeste, CodigoAlternativoCompartilhado) {
    definir(QStringLiteral("update configuracao set exibircodalternativoa = true"));
    // Products 1 and 4 share the code 555, while 777 belongs to product 2 alone. Only the shared
    // code needs a choice.
    conn().executar(QStringLiteral("update produto set codalternativoa = '555' where codproduto in (1, 4)"));
    conn().executar(QStringLiteral("update produto set codalternativoa = '777' where codproduto = 2"));
    // The operator's choice; product 4 in the stored line shows that it was used and not simply
    // the first match.
    p.escolhaAlternativo = 4;
    EXPECT_EQ(digitar(QStringLiteral("555")), rlLancado);
    EXPECT_EQ(p.alternativos, QStringList{QStringLiteral("555:2")});
    EXPECT_EQ(digitar(QStringLiteral("777")), rlLancado);
    // Still one entry: a code with a single owner is launched without asking.
    EXPECT_EQ(p.alternativos.size(), 1);
    EXPECT_EQ(itens(pedido), (QStringList{QStringLiteral("4x1"), QStringLiteral("2x1")}));
}

TEST_F(CodigoDigitadoTeste, MesaLivre) {
    quint8 r = 255;
    // Called directly because digitar() is tied to table 1, and this test needs table 3, which has
    // no order.
    f->LancarCodigoDigitado(3, QStringLiteral("1"), QStringLiteral("ENTER"), r);
    EXPECT_EQ(r, rlMesaNaoAberta);
    const auto reacao = ReacaoLancamento(r);
    // The field is cleared and the table must be chosen again, but the list is not told to hide.
    EXPECT_TRUE(reacao.LimparEdit && reacao.ReselecionarMesa);
    EXPECT_FALSE(reacao.EsconderLista);
}

TEST_F(CodigoDigitadoTeste, UmaConsultaPorTecla) {
    // Counts the commands on this connection around one typed text. The limit of 2 guards against
    // a search that queries once per product or per field.
    const qint64 antes = conn().contadorComandos();
    digitar(QStringLiteral("78910"), QString());
    EXPECT_LE(conn().contadorComandos() - antes, 2);
}

TEST_F(ClassicaTeste, DisponivelDoCliente) {
    // A normal limit, one for a customer with a negative balance, and a NULL limit that must read
    // as 0.
    conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, limite) values "
                                   "(1, 'BRUNO', 100), (2, 'ANA', 50), (3, 'CAIO', null)"));
    // For Bruno only the open 30 counts, since the 20 is fully received: 100 - 30 = 70. Ana's -10
    // would raise her 50 to 60 if it were not held at 0.
    conn().executar(QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido) values "
                                   "(1, 30, 0), (1, 20, 20), (2, -10, 0)"));
    const auto l = ConsultarLimiteClientes(conn());
    ASSERT_EQ(l.size(), 3);
    // The rows come sorted by name, so Ana is first although her code is 2.
    EXPECT_EQ(l[0].RazaoSocialNome, QStringLiteral("ANA"));
    EXPECT_DOUBLE_EQ(l[0].Disponivel, 50);  // a negative sum counts as 0
    EXPECT_DOUBLE_EQ(l[1].Disponivel, 70);  // received rows left out
    EXPECT_DOUBLE_EQ(l[2].Limite, 0);
    EXPECT_EQ(l[1].Situacao(), QStringLiteral("Ativo"));
}

TEST_F(ClassicaTeste, CadastroRapido) {
    // The only source of a city here: the new customer must take 4321 from it.
    conn().executar(QStringLiteral("insert into emitente (codcidade) values (4321)"));
    auto c = NovoClienteRapido(conn(), QStringLiteral("(11)3456-7890"), QString());
    // The telephone alone is not enough. The refusal leaves CodCliente at 0, which is how an
    // unsaved customer is told apart.
    EXPECT_EQ(GravarClienteRapido(conn(), c), QStringLiteral("Por favor. preencha ao menos o nome do cliente."));
    EXPECT_EQ(c.CodCliente, 0);
    c.RazaoSocialNome = QStringLiteral("maria");
    EXPECT_TRUE(GravarClienteRapido(conn(), c).isEmpty());
    // Saving fills in the new code on the same object, so the caller can load the customer right
    // away.
    ASSERT_GT(c.CodCliente, 0);
    const auto lido = CarregarClienteRapido(conn(), c.CodCliente);
    EXPECT_EQ(lido.RazaoSocialNome, QStringLiteral("MARIA"));
    EXPECT_EQ(lido.CodCidade, 4321);
}

// Each text of the quick registration is stored whole (in upper case) up to
// its column's size, or refused with the sentence naming the field: nothing
// is cut and nothing written, for a new customer and for one altered.
TEST_F(ClassicaTeste, CadastroRapidoGuardaInteiroOuRecusaComFrase) {
    const QString rua = QStringLiteral("Avenida Professor Doutor Francisco de Assis Vasconcelos Albuquerque Neto");
    // The lengths below are built on this one: 72 + 1 + 47 = 120 for the refused new address and
    // 72 + 72 = 144 for the altered one.
    ASSERT_EQ(rua.size(), 72);
    struct Caso {
        // A pointer to member lets one loop fill a different field in each case.
        QString TClienteRapido::*campo;
        const char* coluna;
        QString texto;
        const char* recusa;  // empty: stored whole
    };
    // Values at the limit sit beside values one letter over it, such as a name of 100 and one of
    // 101, so a limit moved by one fails here.
    const Caso casos[] = {
        {&TClienteRapido::Logradouro, "logradouro", rua, ""},
        {&TClienteRapido::Logradouro, "logradouro", rua + QLatin1Char(' ') + rua.left(47),
         "O endereço tem 120 letras e cabem 100: abrevie para gravar."},
        {&TClienteRapido::RazaoSocialNome, "razaosocialnome", QString(100, QLatin1Char('a')), ""},
        {&TClienteRapido::RazaoSocialNome, "razaosocialnome", QString(101, QLatin1Char('a')),
         "O nome tem 101 letras e cabem 100: abrevie para gravar."},
        {&TClienteRapido::Telefone, "telefone", QStringLiteral("(11) 98765-4321"), ""},
        {&TClienteRapido::Numero, "numero", QString(21, QLatin1Char('9')), "O número tem 21 letras e cabem 20: abrevie para gravar."},
        {&TClienteRapido::Complemento, "complemento", QString(60, QLatin1Char('b')), ""},
        {&TClienteRapido::Bairro, "bairro", QString(61, QLatin1Char('c')), "O bairro tem 61 letras e cabem 60: abrevie para gravar."},
        {&TClienteRapido::CnpjCpf, "cnpjcpf", QStringLiteral("123.456.789-0012345"), "O CPF tem 19 letras e cabem 18: abrevie para gravar."},
        {&TClienteRapido::Observacao, "observacao", QString(300, QLatin1Char('d')), ""},
        {&TClienteRapido::Observacao, "observacao", QString(501, QLatin1Char('d')),
         "A observação tem 501 letras e cabem 500: abrevie para gravar."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.coluna) + " " + std::to_string(k.texto.size()));
        const int antes = valor(QStringLiteral("select count(*) from cliente")).toInt();
        // The name is filled in beforehand, so a refusal can only come from the field under test.
        // Its accented letter also checks the upper case beyond plain ASCII.
        TClienteRapido c = NovoClienteRapido(conn(), {}, QStringLiteral("Rosângela"));
        c.*k.campo = k.texto;
        QString coluna;
        // Besides the sentence, the save reports the column at fault through the last argument.
        const QString r = GravarClienteRapido(conn(), c, &coluna);
        const QString recusa = QString::fromUtf8(k.recusa);
        if (!recusa.isEmpty()) {
            EXPECT_EQ(r, recusa);
            EXPECT_EQ(coluna, QLatin1String(k.coluna));
            // Neither the object nor the table may show a trace of the refused customer.
            EXPECT_EQ(c.CodCliente, 0);
            EXPECT_EQ(valor(QStringLiteral("select count(*) from cliente")).toInt(), antes) << "nothing written";
            continue;
        }
        ASSERT_TRUE(r.isEmpty()) << r.toStdString();
        const auto sel = QStringLiteral("select %1 from cliente where codcliente = :c").arg(QLatin1String(k.coluna));
        // Compared with the whole text in upper case, so a cut at the column's size would fail.
        EXPECT_EQ(valor(sel, {{QStringLiteral("c"), c.CodCliente}}).toString(), k.texto.toUpper()) << "whole";
        EXPECT_EQ(valor(QStringLiteral("select razaosocialnome from cliente where codcliente = :c"), {{QStringLiteral("c"), c.CodCliente}})
                      .toString(),
                  k.campo == &TClienteRapido::RazaoSocialNome ? k.texto.toUpper() : QStringLiteral("ROSÂNGELA"));
    }

    // Altered: refused the same way, the row keeps its street.
    TClienteRapido c = NovoClienteRapido(conn(), {}, QStringLiteral("Rui"));
    c.Logradouro = rua;
    ASSERT_TRUE(GravarClienteRapido(conn(), c).isEmpty());
    // c kept the code from the save above, so this second save alters that customer instead of
    // adding one.
    c.Logradouro = rua + rua;
    EXPECT_EQ(GravarClienteRapido(conn(), c), QStringLiteral("O endereço tem 144 letras e cabem 100: abrevie para gravar."));
    // Read from the database, since c itself still holds the refused text.
    EXPECT_EQ(CarregarClienteRapido(conn(), c.CodCliente).Logradouro, rua.toUpper());
}

} // namespace
} // namespace mesalto::mesa::teste_classica
