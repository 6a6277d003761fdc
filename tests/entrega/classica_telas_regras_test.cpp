// The classic entry forms, the phone-order search and the order lists as
// plain rules on PostgreSQL: codes, labels and quantities typed, the order
// finished and abandoned, customers found, registered and deleted, and the
// lists' searches, reprints and courier removal.
#include "entrega/classica_entrada.h"
#include "entrega/classica_listas.h"
#include "entrega/fechamento_entrega.h"
#include "entrega/v2_fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "plataforma/nucleo/relogio.h"

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

// Runs the rules behind the entry forms, the phone-order search, the order lists and the
// customer's history against a real database, with the windows replaced by fakes. The data module
// holds the current order and is shared by all of them, so a rule object acts on whatever order
// was last created or loaded there. A test queues the answers, calls a rule, then checks the rows
// written, the messages shown and the prints recorded. The fake registration keeps each request as
// phone|name and returns a code chosen by the test.
class CadastroFalso : public mesa::teste_classica::DialogosLegadoFalsos {
public:
    int CadastrarClienteRapidoComDados(const QString& tel, const QString& nome) override {
        pedidos << tel + QLatin1Char('|') + nome;
        return novo;
    }
    QStringList pedidos;
    // Code the fake registration returns. It inserts no customer itself, so a test that sets this
    // must insert the row first.
    int novo = 0;
};

// The data module keeps a pointer to m_cadastro, and the hooks capture this object, so both are
// good only while the test runs.
class ClassicaTelas : public teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        // Answers are taken from the front of m_sim. An empty queue means no, because takeFirst
        // may not be called on an empty list; a test must therefore queue a yes before each call
        // that needs one.
        JanelaPerguntaEntrega = [this](const QString& t) {
            m_perguntas << t;
            return m_sim.isEmpty() ? false : m_sim.takeFirst();
        };
        // Stands for the payment window: it notes which order was sent to it and answers with
        // m_pagou, so a test can have the same order refused first and paid later.
        m_dm->Portas.AbrirPagamentoLegado = [this](int e) {
            m_pagamentos << e;
            return m_pagou;
        };
        m_dm->Portas.Dialogos = &m_cadastro;
        // Starts each test with no windows connected; a test installs the ones it expects to be
        // opened.
        m_dm->Portas.Telas = {};
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is emptied before the rest is torn down.
        JanelaPerguntaEntrega = nullptr;
        EntregaV2::TearDown();
    }
    // Takes the product code from the caller, because a scale label carries the code inside it and
    // the test must know it beforehand.
    int produtoCod(int cod, const char* nome, double preco) {
        return inteiro("insert into produto (codproduto, descricao, codgrupo, preco, quantidade, tipo, ofereceracrescimo, "
                       "exibirtablet, inativo, unidademedida) values (:c, :d, 1, :p, 50, 'Produto', false, true, false, 'KG') "
                       "returning codproduto",
                       {{"c", cod}, {"d", nome}, {"p", preco}});
    }
    // Returns the code of a new order that is also the module's current one, with the launch
    // catalogue loaded. Tests that need products of their own insert them before calling this.
    int pedidoAberto(const char* tipo = "ENTREGA", bool ficha = false) {
        const int e = m_dm->CriarEntrega(m_cliente, tipo, ficha);
        m_dm->CarregarProdutosLancamento();
        return e;
    }
    void config(const char* sql) { conn().executar(sql); }

    CadastroFalso m_cadastro;
    mesa::teste_classica::PerguntasClassicasFalsas m_classicas;
    QList<bool> m_sim;
    QStringList m_perguntas;
    QList<int> m_pagamentos;
};

// ---------------------------------------------------------------- keyboard form

TEST_F(ClassicaTelas, EntradaNovaCodigoAlternativoConformeAConfiguracao) {
    conn().executar("update produto set codalternativoa = 'xb1' where codproduto = :p", {{"p", m_batata}});
    pedidoAberto();
    {
        // This object goes out of scope before the setting changes, and the second half starts
        // with a new one.
        TRegrasEntregaNova r(*m_dm);
        r.CodigoMudou("xb1");
        EXPECT_FALSE(r.Produto().Achado()) << "an alternative code is not a code while the setting is off";
        // A code that is found starts the line at quantity 1 and the product's price, 4,00 here.
        // Emptying the code clears the product and the total together.
        r.CodigoMudou(QString::number(m_batata));
        ASSERT_EQ(r.Produto().CodProduto, m_batata);
        EXPECT_DOUBLE_EQ(r.Quantidade(), 1);
        EXPECT_EQ(r.TextoTotal(), "4,00");
        r.CodigoMudou("");
        EXPECT_FALSE(r.Produto().Achado());
        EXPECT_EQ(r.TextoTotal(), "");
    }
    config("update configuracao set exibircodalternativoa = true");
    TRegrasEntregaNova r(*m_dm);
    r.CodigoMudou("XB1");
    ASSERT_EQ(r.Produto().CodProduto, m_batata) << "found ignoring case";
    // The field takes the spelling stored with the product, not the one typed.
    EXPECT_EQ(r.TextoCodigo(), "xb1");
    r.CodigoMudou(QString::number(m_batata));
    EXPECT_FALSE(r.Produto().Achado()) << "with the setting on the code is the alternative one";
}

TEST_F(ClassicaTelas, EntradaNovaQuantidadeLancamentoEFim) {
    const int e = pedidoAberto();
    TRegrasEntregaNova r(*m_dm);
    QString msg;
    EXPECT_FALSE(r.Lancar("x", msg));
    EXPECT_EQ(msg, "Selecione um produto !");

    r.CodigoMudou(QString::number(m_lanche));
    // These calls stand for the cursor entering and leaving the quantity field. In between, a 0 is
    // tolerated so that the operator can go on typing; the correction to 1 waits until the field
    // is left.
    r.EntrarQuantidade();
    // 2,5 x 20,00 = 50,00. The total follows every text here that reads as a number.
    r.QuantidadeMudou("2,5");
    EXPECT_EQ(r.TextoTotal(), "50,00");
    r.QuantidadeMudou("abc");
    EXPECT_DOUBLE_EQ(r.Quantidade(), 2.5) << "letters leave the quantity";
    r.QuantidadeMudou("0");
    EXPECT_EQ(r.TextoTotal(), "0,00");
    r.SairQuantidade();
    EXPECT_DOUBLE_EQ(r.Quantidade(), 1) << "0 becomes 1 on leaving";
    EXPECT_EQ(r.TextoTotal(), "20,00");

    // The items are checked before payment, so the payment window must not open for an empty
    // order.
    EXPECT_FALSE(r.Fechar()) << "no items yet";
    EXPECT_EQ(m_janela.last(), "Lance ao menos um item antes de fechar.");
    EXPECT_TRUE(m_pagamentos.isEmpty());

    ASSERT_TRUE(r.Lancar("sem cebola", msg));
    EXPECT_FALSE(r.Produto().Achado()) << "the line empties after a launch";
    EXPECT_TRUE(valor("select observacoes from produtoentrega where codentrega = :e", {{"e", e}}).toString().contains("SEM CEBOLA"))
        << "typed in upper case";
    EXPECT_DOUBLE_EQ(valor("select totalprodutos from entrega where codentrega = :e", {{"e", e}}).toDouble(), 20);

    // Payment decides the close. A refusal leaves the order open and the same rule object can try
    // again, which is why the order appears twice in the payments below.
    m_pagou = false;
    EXPECT_FALSE(r.Fechar());
    EXPECT_EQ(status(e), "Aberta");
    EXPECT_TRUE(m_impressos.isEmpty()) << "an unpaid close prints nothing";
    m_pagou = true;
    EXPECT_TRUE(r.Fechar());
    EXPECT_EQ(m_pagamentos, QList<int>({e, e}));
    // The guide is printed as part of the paid close, with no further call.
    EXPECT_TRUE(m_impressos.contains(QStringLiteral("guia %1").arg(e)));

    // Leaving an order without items asks first. No keeps the order open and the form in place;
    // yes cancels the order and lets the form close.
    const int outro = pedidoAberto();
    TRegrasEntregaNova s(*m_dm);
    m_sim = {false};
    EXPECT_FALSE(s.Sair());
    EXPECT_EQ(status(outro), "Aberta");
    m_sim = {true};
    EXPECT_TRUE(s.Sair());
    EXPECT_EQ(status(outro), "Cancelada");
    EXPECT_EQ(m_perguntas.last(), "Deseja cancelar este pedido?");
}

// ---------------------------------------------------------------- older form

TEST_F(ClassicaTelas, EntregaEtiquetasCodigosECodigosDeBarras) {
    produtoCod(123, "Queijo minas", 20);
    // The second price differs from the normal 20, so the unit price tells which of the two was
    // used.
    conn().executar("update produto set precorevenda = 25 where codproduto = 123");
    // The first barcode has the shape of a weight label for a product that does not exist. It must
    // be tried as a label first and as a barcode after that, with quantity 1 instead of the
    // label's weight.
    conn().executar("insert into codigobarra (codigobarra, codproduto) values ('2000999015000', :p), ('7891234567895', :p)",
                    {{"p", m_batata}});
    pedidoAberto();
    // The same kind of label is read in two ways: as a weight by default, or as a price when Preco
    // is set.
    mesa::TChavesBalanca peso;
    mesa::TChavesBalanca preco;
    preco.Preco = true;
    // A produto of 0 marks a text that must be refused; qtd and unit are then not compared.
    struct Caso {
        const char* nome;
        QString texto;
        mesa::TChavesBalanca chaves;
        bool app;
        int produto;
        double qtd;
        double unit;
    };
    // The price label is worth 30,00 in all, and 30 / 20 gives the same 1.5 as the weight label.
    const QList<Caso> casos = {
        {"weight label, normal price", "2000123015000", peso, false, 123, 1.5, 20},
        {"weight label ignores R$ APP", "2000123015000", peso, true, 123, 1.5, 20},
        {"price label under its setting", "2012300030000", preco, false, 123, 1.5, 20},
        {"label of a product not sold: barcode", "2000999015000", peso, false, m_batata, 1, 4},
        {"plain code", "123", peso, false, 123, 1, 20},
        {"plain code with R$ APP", "123", peso, true, 123, 1, 25},
        {"barcode", "7891234567895", peso, false, m_batata, 1, 4},
        {"letters", "12a", peso, false, 0, 0, 0},
    };
    for (const auto& c : casos) {
        // A new object for each case, so no quantity or price carries over from the one before.
        TRegrasEntrega r(*m_dm, &m_classicas, c.chaves);
        // Set before the code is entered, because CodMudou is what fills in the unit price.
        r.PrecoApp = c.app;
        r.Inserir();
        EXPECT_EQ(r.CodMudou(c.texto), c.produto > 0) << c.nome;
        EXPECT_EQ(r.CodProduto, c.produto) << c.nome;
        if (c.produto > 0) {
            EXPECT_DOUBLE_EQ(r.Qtde, c.qtd) << c.nome;
            EXPECT_DOUBLE_EQ(r.Unit.paraDouble(), c.unit) << c.nome;
            EXPECT_DOUBLE_EQ(r.Total.paraDouble(), c.qtd * c.unit) << c.nome;
        }
    }
}

TEST_F(ClassicaTelas, EntregaValoresDigitadosEFichaFracionada) {
    // The true makes this a ticket order, the kind for which saving checks that quantities are
    // whole.
    const int e = pedidoAberto("BALCAO", true);
    TRegrasEntrega r(*m_dm, &m_classicas, {});
    QString msg;
    r.Inserir();
    EXPECT_FALSE(r.Gravar(msg));
    EXPECT_EQ(msg, "selecione pelo menos um item.");
    ASSERT_TRUE(r.CodMudou(QString::number(m_lanche)));
    EXPECT_FALSE(r.DefinirQtde("dois", msg));
    EXPECT_EQ(msg, "Quantidade inválida. Digite um número.");
    EXPECT_FALSE(r.DefinirUnit("R$ x", msg));
    // Sets up the one case where a typed total cannot be turned into a unit price, as that would
    // divide by 0.
    ASSERT_TRUE(r.DefinirQtde("0", msg));
    ASSERT_TRUE(r.DefinirTotal("30", msg));
    EXPECT_DOUBLE_EQ(r.Unit.paraDouble(), 20) << "a total over quantity 0 keeps the unit price";
    // With a quantity the total works backwards: 30 / 2 = 15 becomes the unit price.
    ASSERT_TRUE(r.DefinirQtde("2", msg));
    ASSERT_TRUE(r.DefinirTotal("30", msg));
    EXPECT_DOUBLE_EQ(r.Unit.paraDouble(), 15);

    ASSERT_TRUE(r.DefinirQtde("0,5", msg));
    EXPECT_FALSE(r.Gravar(msg));
    EXPECT_EQ(msg, "Não e Permitida Quantidade Fracionada para Impressao de Ficha!");
    // The refusal came before the write, and the line stays as it was: the next call only corrects
    // the quantity and saves.
    EXPECT_EQ(itens(e), 0);
    // Not exactly whole, yet accepted: the check leaves room for a tiny remainder, while 0,5 does
    // not pass.
    ASSERT_TRUE(r.DefinirQtde("2,001", msg));
    EXPECT_TRUE(r.Gravar(msg)) << msg.toStdString();
    EXPECT_EQ(itens(e), 1);
    EXPECT_FALSE(r.LinhaHabilitada);
    EXPECT_EQ(r.CodProduto, 0) << "the line empties after a launch";
}

TEST_F(ClassicaTelas, EntregaCodigoAlternativoEPreparo) {
    const int e = pedidoAberto();
    // Two products share one alternative code, so the lookup cannot settle it alone and has to
    // ask.
    conn().executar("update produto set codalternativoa = 'AB' where codproduto in (:a, :b)", {{"a", m_batata}, {"b", m_pizza}});
    TRegrasEntrega r(*m_dm, &m_classicas, {});
    r.Inserir();
    // With the field empty there is nothing to look up, and the cursor is sent on to the
    // description.
    EXPECT_EQ(r.SairCodAlt(), TRegrasEntrega::TSaidaCodAlt::FocarDescricao);
    r.CodAlt = "zz";
    EXPECT_EQ(r.SairCodAlt(), TRegrasEntrega::TSaidaCodAlt::NaoLocalizado);
    // A code that is not found is wiped, so it cannot be taken for the product on the line.
    EXPECT_TRUE(r.CodAlt.isEmpty());
    // Only one product has this code, so it is taken without a question, and the ordinary code
    // field receives the product's own code.
    r.CodAlt = "777";
    ASSERT_EQ(r.SairCodAlt(), TRegrasEntrega::TSaidaCodAlt::Localizado);
    EXPECT_EQ(r.CodProduto, m_lanche);
    EXPECT_EQ(r.Cod, QString::number(m_lanche));
    // The answer must be in place first, since the question comes up inside SairCodAlt.
    m_classicas.escolhaAlternativo = m_batata;
    r.CodAlt = "AB";
    ASSERT_EQ(r.SairCodAlt(), TRegrasEntrega::TSaidaCodAlt::Localizado);
    EXPECT_EQ(m_classicas.alternativos, QStringList({"AB:2"})) << "several products share it: asked";
    EXPECT_EQ(r.CodProduto, m_batata);

    // The first three fields are the settings applied; the other five are what the form must then
    // show.
    struct Caso {
        const char* tipo;
        bool diaria, editavel;
        bool busca, numEntrega, numEditavel, numBalcao, codigo;
    };
    // Counter orders show the customer search and deliveries do not. With daily numbers on, the
    // number field of the order's type appears; with them off, the order code takes its place. The
    // second row shows that permission to edit the number has no effect while daily numbers are
    // off.
    for (const Caso& c : {Caso{"ENTREGA", true, true, false, true, true, false, false},
                          Caso{"ENTREGA", false, true, false, false, false, false, true},
                          Caso{"BALCAO", true, false, true, false, false, true, false},
                          Caso{"BALCAO", false, false, true, false, false, false, true}}) {
        conn().executar("update configuracao set sequenciadiaria = :d", {{"d", c.diaria}});
        conn().executar("update configuracao2 set permitiralterarsequenciadiariaentrega = :p", {{"p", c.editavel}});
        // The type is changed straight in the table and the order is not loaded again, so
        // PrepararEntrega has to pick up the present values by itself.
        conn().executar("update entrega set tipo = :t where codentrega = :e", {{"t", c.tipo}, {"e", e}});
        const auto p = PrepararEntrega(*m_dm);
        const QString nome = QStringLiteral("%1 diaria=%2").arg(c.tipo).arg(c.diaria);
        EXPECT_EQ(p.BuscaCliente, c.busca) << nome.toStdString();
        EXPECT_EQ(p.NumeroEntrega, c.numEntrega) << nome.toStdString();
        EXPECT_EQ(p.NumeroEntregaEditavel, c.numEditavel) << nome.toStdString();
        EXPECT_EQ(p.NumeroBalcao, c.numBalcao) << nome.toStdString();
        EXPECT_EQ(p.CodigoPedido, c.codigo) << nome.toStdString();
    }
    QString msg;
    EXPECT_FALSE(r.SairNumeroEntrega("1a", msg));
    EXPECT_EQ(msg, "INFORME O NÚMERO DA ENTREGA!");
    // A valid number is written to the order at once, without waiting for the items to be saved.
    EXPECT_TRUE(r.SairNumeroEntrega("41", msg));
    EXPECT_EQ(valor("select sequenciadiariaentrega from entrega where codentrega = :e", {{"e", e}}).toInt(), 41);
}

TEST_F(ClassicaTelas, PesquisaDeProdutoEscapaCuringas) {
    // These names hold the two wildcards of a LIKE search as ordinary characters. If a typed % or
    // _ went through as a wildcard, it would match the whole catalogue.
    produto("Suco 100% laranja", 8, 10);
    produto("Agua_com_gas", 3, 10);
    pedidoAberto();
    TRegrasPesquisaProdutoEntrega p(*m_dm);
    p.Abrir();
    m_dm->CarregarProdutosLancamento();
    EXPECT_EQ(p.QPesquisa.RecordCount(), m_dm->QListaProduto.RecordCount()) << "an empty text lists the whole catalogue";
    struct Caso {
        QString texto;
        int linhas;
    };
    // As a wildcard, a_c would match any character between the letters; taken literally it finds
    // only Agua_com_gas. A lone backslash is also searched as itself, and a product's code typed
    // as text finds that product.
    for (const Caso& c : {Caso{"burg", 1}, Caso{"%", 1}, Caso{"0%", 1}, Caso{"_", 1}, Caso{"a_c", 1}, Caso{"\\", 0},
                          Caso{QString::number(m_batata), 1}, Caso{"nada disso", 0}}) {
        p.Pesquisar(c.texto);
        EXPECT_EQ(p.QPesquisa.RecordCount(), c.linhas) << c.texto.toStdString();
    }
    QString msg;
    // The last search above found nothing, so there is no row to choose and 0 comes back with the
    // message. A successful choice empties the message again.
    EXPECT_EQ(p.Escolher(msg), 0);
    EXPECT_EQ(msg.toStdString(), "ATENÇÃO - Produto Não Localizado!");
    p.Pesquisar("X-BUR");
    EXPECT_EQ(p.Escolher(msg), m_lanche);
    EXPECT_TRUE(msg.isEmpty());
}

// ---------------------------------------------------------------- phone orders

TEST_F(ClassicaTelas, TeleEntregaBuscaCadastroENovaEntrega) {
    const int bruno = inteiro("insert into cliente (razaosocialnome, telefone, celular) values "
                              "('Bruno Dias', '(18)3222-1234', '(18)99711-0000') returning codcliente");
    // Shares the first digits with Bruno, so a search must go past 3222 to tell them apart.
    const int carla = inteiro("insert into cliente (razaosocialnome, telefone, logradouro) values "
                              "('Carla Reis', '(18)3222-9999', 'Avenida Brasil') returning codcliente");
    inteiro("insert into cliente (razaosocialnome, telefone, inativo) values ('Inativo', '(18)3222-0000', true) "
            "returning codcliente");
    inteiro("insert into cliente (razaosocialnome) values (null) returning codcliente");
    QList<QString> abertos;
    // Only notes the type and adds no items, so an order opened through it comes back empty.
    m_dm->Portas.Telas.EntregaLegada = [&](const QString& t) { abertos << t; };

    TRegrasTeleEntrega r(*m_dm);
    // Raised on purpose, to show that opening the search lowers it.
    m_dm->EmAlteracao = true;
    r.Abrir();
    EXPECT_FALSE(m_dm->EmAlteracao);
    EXPECT_EQ(r.Rotulo(), "Telefone");
    // The four are the fixture's customer, Bruno, Carla and the one without a name.
    EXPECT_EQ(r.QListaClientes.RecordCount(), 4) << "inactive customers stay out; a NULL name does not stop the list";
    EXPECT_FALSE(r.AceitaTecla('a'));
    EXPECT_TRUE(r.AceitaTecla('7'));

    // Nine digits are enough: they are put in the telephone's format as far as they go, and
    // (18)3222-999 is the beginning of Carla's number.
    EXPECT_TRUE(r.Buscar("183222999"));
    EXPECT_EQ(r.TextoFormatado(), "(18)3222-999");
    EXPECT_EQ(r.CodAtual(), carla);
    EXPECT_FALSE(r.Buscar("1155")) << "no match: the row stays";
    EXPECT_EQ(r.CodAtual(), carla);
    r.NovaEntrega();
    ASSERT_EQ(abertos, QList<QString>({"ENTREGA"}));
    EXPECT_EQ(valor("select codcliente from entrega where codentrega = :e", {{"e", m_dm->CodEntrega()}}).toInt(), carla)
        << "F2 after a failed search takes the row current before it";
    EXPECT_EQ(status(m_dm->CodEntrega()), "Cancelada") << "left without items";

    // The mode picks both the column searched and the order of the list.
    r.DefinirModo(TBuscaClienteTele::Nome);
    EXPECT_EQ(r.Ordem(), TOrdemClienteTele::Nome);
    EXPECT_TRUE(r.Buscar("bru"));
    EXPECT_EQ(r.CodAtual(), bruno);
    r.DefinirModo(TBuscaClienteTele::Endereco);
    EXPECT_TRUE(r.Buscar("aveni"));
    EXPECT_EQ(r.CodAtual(), carla);
    r.DefinirModo(TBuscaClienteTele::Celular);
    // Typed as bare digits, but found in a number stored with its punctuation.
    EXPECT_TRUE(r.Buscar("18997110000"));
    EXPECT_EQ(r.CodAtual(), bruno);

    r.DefinirModo(TBuscaClienteTele::Telefone);
    // Inserted after the list was loaded, just as a registration would do it. The search below
    // therefore does not find her, and the list must be read again before it can stand on her row.
    const int novo = inteiro("insert into cliente (razaosocialnome, telefone) values ('Dora', '(11)4000-1000') "
                             "returning codcliente");
    m_cadastro.novo = novo;
    // This yes goes to the question about launching an order at once, which follows the
    // registration.
    m_sim = {true};
    r.Enter("1140001000x");
    EXPECT_EQ(m_cadastro.pedidos, QStringList({"1140001000|"})) << "the registration gets the typed digits";
    EXPECT_EQ(r.CodAtual(), novo);
    EXPECT_EQ(m_perguntas.last(), "Lancar Pedido Agora ?");
    EXPECT_EQ(abertos.size(), 2);
    EXPECT_EQ(valor("select codcliente from entrega where codentrega = :e", {{"e", m_dm->CodEntrega()}}).toInt(), novo);
}

TEST_F(ClassicaTelas, DeletarClienteSoSemMovimento) {
    const int livre = inteiro("insert into cliente (razaosocialnome, telefone) values ('Sem pedidos', '(18)1000-0001') "
                              "returning codcliente");
    const int comPedido = inteiro("insert into cliente (razaosocialnome, telefone) values ('Com pedido', '(18)1000-0002') "
                                  "returning codcliente");
    const int comMesa = inteiro("insert into cliente (razaosocialnome, telefone) values ('Com mesa', '(18)1000-0003') "
                                "returning codcliente");
    const int ultimo = inteiro("insert into cliente (razaosocialnome, telefone) values ('Zeca', '(18)1000-0004') "
                               "returning codcliente");
    // A delivery counts as movement even when it is already closed.
    const int e = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao) values "
                          "('ENTREGA', 'Fechada', :c, now()) returning codentrega",
                          {{"c", comPedido}});
    // Movement in a second table, so the check must look beyond deliveries.
    conn().executar("insert into pedido (codcliente) values (:c)", {{"c", comMesa}});
    TRegrasTeleEntrega r(*m_dm);
    r.Abrir();
    for (int c : {comPedido, comMesa}) {
        ASSERT_TRUE(r.QListaClientes.Locate("codcliente", c));
        const int linha = r.QListaClientes.RecNo();
        // Queued anew for each customer. The answer is yes both times, so the refusal comes from
        // the movement and not from the operator.
        m_sim = {true};
        r.DeletarCliente();
        EXPECT_EQ(m_janela.last(), "Impossível Deletar Esse Cliente, Pois Existe Movimentação Para Ele!");
        EXPECT_EQ(inteiro("select count(*) from cliente where codcliente = :c", {{"c", c}}), 1);
        EXPECT_EQ(r.QListaClientes.RecNo(), linha - 1) << "a refusal moves one row back";
    }
    EXPECT_EQ(status(e), "Fechada");
    ASSERT_TRUE(r.QListaClientes.Locate("codcliente", livre));
    m_sim = {false};
    r.DeletarCliente();
    EXPECT_EQ(inteiro("select count(*) from cliente where codcliente = :c", {{"c", livre}}), 1) << "answered no";
    m_sim = {true};
    r.DeletarCliente();
    EXPECT_EQ(inteiro("select count(*) from cliente where codcliente = :c", {{"c", livre}}), 0);
    // In name order Zeca would come next, so this also shows that the list does not open sorted by
    // name.
    EXPECT_EQ(r.CodAtual(), comPedido) << "the row that followed it";
    (void)ultimo;
}

// ---------------------------------------------------------------- order lists

TEST_F(ClassicaTelas, ListaBalcaoNovoFichaEReimpressao) {
    QList<QString> abertos;
    m_dm->Portas.Telas.EntregaLegada = [&](const QString& t) { abertos << t; };
    TRegrasListaEntrega l(*m_dm, &m_classicas, false);
    l.Abrir(true);
    EXPECT_EQ(l.Tipo, "BALCAO");
    EXPECT_EQ(l.DataInicial, Relogio::hoje().toString("dd/MM/yyyy"));
    // Half-typed dates and times fall back to today's whole day.
    l.DataInicial = "12/1";
    // A half-filled mask, as it stands when the operator leaves the field early. The search must
    // still run.
    l.HoraInicial = "1_:__";
    l.Pesquisar();
    l.Abrir(true);
    l.Pesquisar();
    // There are no counter orders yet, so no row is current and printing ends in a message.
    EXPECT_EQ(l.CodAtual(), 0);
    l.GuiaPedido();
    EXPECT_EQ(m_janela.last(), "Nenhum registro selecionado");

    // The default customer of counter sales is not there beforehand, so Novo has to register it.
    EXPECT_EQ(inteiro("select count(*) from cliente where razaosocialnome = 'Consumidor Final'"), 0);
    l.Novo();
    ASSERT_EQ(abertos, QList<QString>({"BALCAO"}));
    const int novo = m_dm->CodEntrega();
    EXPECT_EQ(valor("select c.razaosocialnome from entrega e join cliente c on c.codcliente = e.codcliente "
                    "where e.codentrega = :e",
                    {{"e", novo}})
                  .toString(),
              "Consumidor Final");
    EXPECT_EQ(status(novo), "Cancelada") << "closed empty";
    EXPECT_EQ(l.CodAtual(), novo) << "the list shows it";

    config("update configuracao2 set bloqueaemissaofichabalcao = true");
    // Counted before the call, to show that the block comes before an order is created and leaves
    // no empty one behind.
    const int antes = inteiro("select count(*) from entrega");
    l.Ficha();
    EXPECT_EQ(m_janela.last(), "Venda de Ficha Bloqueada!");
    EXPECT_EQ(inteiro("select count(*) from entrega"), antes);
    config("update configuracao2 set bloqueaemissaofichabalcao = false");
    // This time the window behaves like an operator who adds an item and saves, so the order stays
    // open, where the empty one above was cancelled.
    m_dm->Portas.Telas.EntregaLegada = [&](const QString&) {
        m_dm->CarregarProdutosLancamento();
        TRegrasEntrega r(*m_dm, &m_classicas, {});
        QString m;
        r.CodMudou(QString::number(m_batata));
        // ASSERT_TRUE leaves the function with a plain return, which works here because the lambda
        // returns nothing.
        ASSERT_TRUE(r.Gravar(m));
        GravarEntrega(*m_dm, false);
    };
    l.Ficha();
    const int ficha = m_dm->CodEntrega();
    EXPECT_TRUE(valor("select ficha from entrega where codentrega = :e", {{"e", ficha}}).toBool());
    EXPECT_EQ(status(ficha), "Aberta");

    m_impressos.clear();
    // The first order was cancelled, so neither its guide nor its production slip may be printed
    // again.
    ASSERT_TRUE(l.Lista().Locate("codentrega", novo));
    l.GuiaPedido();
    l.ProdutosProducao();
    EXPECT_EQ(m_janela.mid(m_janela.size() - 2), QStringList({"Impossível reimprimir!", "Impossível reimprimir estes produtos."}));
    EXPECT_TRUE(m_impressos.isEmpty());
    ASSERT_TRUE(l.Lista().Locate("codentrega", ficha));
    // Raised on purpose: reprinting must leave it lowered.
    m_dm->EmAlteracao = true;
    l.GuiaPedido();
    l.ProdutosProducao();
    EXPECT_FALSE(m_dm->EmAlteracao);
    EXPECT_EQ(m_impressos, QStringList({QStringLiteral("guia %1").arg(ficha), QStringLiteral("producao %1").arg(ficha)}));
}

TEST_F(ClassicaTelas, ListaNovaNumerosDiariosEnterEEntregador) {
    const int courier = inteiro("insert into funcionario (nome, entregador) values ('Joaquim', true) returning codfuncionario");
    const int e1 = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao, sequenciadiariaentrega, "
                           "codfuncionarioentrega) values ('ENTREGA', 'Aberta', :c, now(), 12, :f) returning codentrega",
                           {{"c", m_cliente}, {"f", courier}});
    const int e2 = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao, sequenciadiariaentrega) "
                           "values ('ENTREGA', 'Fechada', :c, now(), 3) returning codentrega",
                           {{"c", m_cliente}});
    // No customer has this code, so the order drops out when the list brings in the customers.
    const int orfa = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao) values "
                             "('ENTREGA', 'Aberta', 999999, now()) returning codentrega");
    inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao) values "
            "('BALCAO', 'Aberta', :c, now()) returning codentrega",
            {{"c", m_cliente}});
    QList<int> alterados;
    m_dm->Portas.Telas.EntregaNova = [&] { alterados << m_dm->CodEntrega(); };

    TRegrasListaEntrega l(*m_dm, &m_classicas, true);
    l.AbrirNova();
    l.Pesquisar();
    // Four orders were inserted; the counter one and the one without a customer are left out.
    EXPECT_EQ(l.Lista().RecordCount(), 2) << "deliveries only; an order whose customer is gone is not listed";
    EXPECT_FALSE(l.Lista().Locate("codentrega", orfa));

    // This setting decides what a typed number means, so the list is searched again after each
    // change and the same 12 is tried both ways.
    config("update configuracao set sequenciadiaria = true");
    l.Pesquisar();
    m_sim = {true};
    EXPECT_TRUE(l.AlterarPorCodigo("12"));
    EXPECT_EQ(alterados, QList<int>({e1})) << "with daily numbers 12 is the daily number";
    EXPECT_TRUE(l.LocalizarCodigo("3"));
    EXPECT_EQ(l.CodAtual(), e2);

    config("update configuracao set sequenciadiaria = false");
    l.Pesquisar();
    // With daily numbers off, 12 is compared with the order's own code, and no listed order has
    // it.
    EXPECT_FALSE(l.AlterarPorCodigo("12"));
    EXPECT_EQ(m_janela.last(), "Entrega não encontrada.");
    m_sim = {true};
    EXPECT_TRUE(l.AlterarPorCodigo(QString::number(e1)));
    EXPECT_EQ(alterados.size(), 2);
    EXPECT_TRUE(l.LocalizarNome("ANA"));
    m_sim = {true};
    EXPECT_TRUE(l.AlterarPorNome("ana lúcia"));

    // The searches above moved the current row, so the order is located again before its courier
    // is removed.
    ASSERT_TRUE(l.Lista().Locate("codentrega", e1));
    const int perguntas = m_perguntas.size();
    l.RemoverEntregador();
    EXPECT_EQ(m_perguntas.size(), perguntas) << "removed without a question";
    EXPECT_EQ(m_janela.last(), "Entregador Removido Dessa Entrega!");
    EXPECT_EQ(valor("select coalesce(codfuncionarioentrega, 0) from entrega where codentrega = :e", {{"e", e1}}).toInt(), 0);
    EXPECT_EQ(l.CodAtual(), e1) << "moved back to the order";

    m_impressos.clear();
    ASSERT_TRUE(l.Lista().Locate("codentrega", e2));
    // Button 2 is Produção and button 1 is Entrega, which gives the order of the prints below. The
    // order is closed, and that does not stop a reprint.
    m_classicas.botao = 2;
    l.Reimprimir();
    EXPECT_EQ(m_classicas.dlgTitulo, "Lista Entrega");
    EXPECT_EQ(m_classicas.dlgOpcoes, QStringList({"Entrega ", "Produção"}));
    m_classicas.botao = 1;
    l.Reimprimir();
    EXPECT_EQ(m_impressos, QStringList({QStringLiteral("producao %1").arg(e2), QStringLiteral("guia %1").arg(e2)}));
}

TEST_F(ClassicaTelas, HistoricoSoEntregasComFiltroEmMemoria) {
    const auto nova = [&](const char* tipo, const char* st, const char* quando) {
        return inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao, totalprodutos, taxatotalgeral) "
                       "values (:t, :s, :c, :q, 30, 35) returning codentrega",
                       {{"t", tipo}, {"s", st}, {"c", m_cliente}, {"q", quando}});
    };
    const int aberta = nova("ENTREGA", "Aberta", "2026-12-10 19:00");
    const int fechada = nova("ENTREGA", "Fechada", "2026-12-01 19:00");
    // Cancelled deliveries belong to the history, so this one counts among the three.
    nova("ENTREGA", "Cancelada", "2026-12-05 19:00");
    nova("BALCAO", "Fechada", "2026-12-06 12:00");
    item(fechada, m_lanche, 1, 20);
    item(fechada, m_bacon, 1, 1.5, 0, 1);
    item(fechada, m_batata, 1, 4, 0, 0, true);
    TRegrasVisualizaEntregas h(*m_dm, m_cliente);
    m_dm->EmAlteracao = true;
    h.Abrir();
    EXPECT_FALSE(m_dm->EmAlteracao);
    ASSERT_EQ(h.QEntregas.RecordCount(), 3) << "counter orders are not listed";
    // This order has the latest time of all, so its first place shows that the status is sorted
    // before the time.
    EXPECT_EQ(h.CodAtual(), aberta) << "by status, then time";
    // The count of commands sent to the server is taken just before filtering; an equal count
    // afterwards means that no query was made.
    const qint64 comandos = conn().contadorComandos();
    h.Filtrar("Fechada");
    EXPECT_EQ(h.QEntregas.RecordCount(), 1);
    EXPECT_EQ(conn().contadorComandos(), comandos) << "filtered in memory";
    EXPECT_EQ(h.CodAtual(), fechada);
    h.AbrirProdutos(h.CodAtual());
    EXPECT_EQ(h.QProdutos.RecordCount(), 3) << "add-on and cancelled rows too";
    // Closing the item view also lifts the status filter, so all three orders are back.
    h.Fechou();
    EXPECT_EQ(h.QEntregas.RecordCount(), 3);

    ASSERT_TRUE(h.QEntregas.Locate("codentrega", fechada));
    // Confirms the reopening. The order changes status and so its place in the list, yet it must
    // remain the current row.
    m_sim = {true};
    h.Reabrir();
    EXPECT_EQ(status(fechada), "Aberta");
    EXPECT_EQ(h.CodAtual(), fechada) << "re-read on the same order";
}

// "Liberar Entrega/Balcão P/ Importar No PDV Novamente" goes through the
// supervised release: a sale with an issued receipt stays linked.
TEST_F(ClassicaTelas, LiberarParaOPdvRecusaCupomEmitido) {
    // Makes a closed counter order already linked to a sale; dfe is the status of that sale's
    // receipt and the only thing that differs between the two orders.
    const auto comVenda = [&](const char* dfe) {
        const int e = inteiro("insert into entrega (tipo, status, codcliente, datahorasolicitacao) values "
                              "('BALCAO', 'Fechada', :c, now()) returning codentrega",
                              {{"c", m_cliente}});
        const int v = inteiro("insert into venda (situacao, dfe_status, codcaixa) values ('', :d, 1) returning codvenda",
                              {{"d", dfe}});
        conn().executar("update entrega set codvenda = :v where codentrega = :e", {{"v", v}, {"e", e}});
        return e;
    };
    const int emitida = comVenda("Transmitida");
    const int pendente = comVenda("");
    TRegrasListaEntrega l(*m_dm, &m_classicas, false);
    l.Abrir(true);
    l.Pesquisar();
    ASSERT_TRUE(l.Lista().Locate("codentrega", emitida));
    // Both answers are yes, so what stops this release is the issued receipt.
    m_dialogos.respostas = {true, true};
    l.Liberar();
    EXPECT_GT(valor("select coalesce(codvenda, 0) from entrega where codentrega = :e", {{"e", emitida}}).toInt(), 0)
        << "a second fiscal sale of one order is refused";
    EXPECT_FALSE(m_janela.contains("Entrega Liberada P/ Importar no PDV Novamente!"));
    ASSERT_TRUE(l.Lista().Locate("codentrega", pendente));
    // The first answer is no, which ends the release before the link is touched.
    m_dialogos.respostas = {false};
    l.Liberar();
    EXPECT_GT(valor("select coalesce(codvenda, 0) from entrega where codentrega = :e", {{"e", pendente}}).toInt(), 0)
        << "no supervisor, no release";
    m_dialogos.respostas = {true, true};
    l.Liberar();
    EXPECT_TRUE(valor("select codvenda is null from entrega where codentrega = :e", {{"e", pendente}}).toBool());
    EXPECT_EQ(m_janela.last(), "Entrega Liberada P/ Importar no PDV Novamente!");
    // One record for the release that went through; the refused try before it left none.
    EXPECT_EQ(inteiro("select count(*) from entrega_liberacao_pdv where codentrega = :e", {{"e", pendente}}), 1);
}

} // namespace
