// The demonstration restaurant on a fresh database: loaded once, and usable
// through the program's own rules (login, built-to-order wizard, table
// launch, printer routing).
#include "apps/demonstracao/dados_demonstracao.h"
#include "domain/venda/estruturado.h"
#include "impressao/consultas.h"
#include "mesa/controller_mesa.h"
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/conta/pagamento_rest_v2.h"
#include "montado/wizard_montado_dados.h"
#include "montado/wizard_montado_regras.h"
#include "montado/wizard_montado_venda.h"
#include "domain/controllers/nfce_controllers.h"
#include "orm/cifrador.h"
#include "plataforma/seguranca/cofre.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "shell/segredos.h"
#include "shell/dm1.h"
#include "shell/login/login.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

namespace mesalto::demonstracao {
namespace {

// Loads the demonstration data into a new test database before each test, then works those rows
// through the program's own login, wizard, table, printing and till classes. The loader gives its
// rows typed keys, so the tests name them as plain numbers: table 5, product 23, operator 1. The
// two helpers read the database behind those classes, which lets a test compare what a controller
// answers with what was stored. Tests that need another starting point, such as a certificate or a
// database already in use, create a second database of their own, since the loader refuses one
// that already holds data.
class Demonstracao : public teste::TesteComBanco {
protected:
    // The base set-up goes first because the loader works on conn(). A failed ASSERT in SetUp
    // makes gtest skip the test body, so no test runs on half-loaded data.
    void SetUp() override {
        TesteComBanco::SetUp();
        // Fewer hash rounds would not be the loader's; keep them, load once per test.
        ASSERT_EQ(CarregarDemonstracao(conn()), ResultadoDemonstracao::Carregada);
    }
    // Runs one statement and hands back its single value. It also serves "insert ... returning",
    // so a call may change the database as well as read it.
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) {
        return conn().executar(sql, p).unicoValor();
    }
    // The table name is joined into the text because SQL cannot bind an identifier as a parameter.
    // Pass fixed names from the test code here, not outside input.
    int contar(const QString& tabela) {
        return valor(QStringLiteral("select count(*) from ") + tabela).toInt();
    }
};

// Counts the rows, runs the loader a second time on the same database and counts again. The
// refusal has to show both in the returned value and in unchanged counts.
TEST_F(Demonstracao, CarregaUmaVezSoEmBancoNovo) {
    // One list drives both rounds of counting, so antes[i] belongs to tabelas[i]. The checks below
    // find a count by its table's name through indexOf, so a name used there must also be in this
    // list.
    const QStringList tabelas = {
        "funcionario",        "vendedor",       "mesa",  "produto",  "grupo",  "impressora",
        "impressora_produto", "formapagamento", "caixa", "emitente", "bairro", "cliente"};
    QList<int> antes;
    for (const auto& t : tabelas)
        antes << contar(t);
    EXPECT_EQ(antes[tabelas.indexOf("mesa")], 20);
    // A lower bound, so products can be added to the demonstration without touching this test; the
    // counts for tables and staff are exact and must change with the loader.
    EXPECT_GE(antes[tabelas.indexOf("produto")], 28);
    EXPECT_EQ(antes[tabelas.indexOf("funcionario")], 3);  // two operators and the courier

    EXPECT_EQ(CarregarDemonstracao(conn()), ResultadoDemonstracao::BancoComDados);
    // The per-table message matters because twelve counts are compared in one loop, and the bare
    // numbers would not tell which table grew.
    for (int i = 0; i < tabelas.size(); ++i)
        EXPECT_EQ(contar(tabelas[i]), antes[i]) << tabelas[i].toStdString();

    // A database someone already uses (a product, no operator) is left alone too.
    teste::BancoTeste outro;
    // One product and no operator: a check that looked only for staff rows would take this
    // database for a new one and load over it.
    outro.conexao().executar(
        QStringLiteral("insert into produto (descricao, preco) values ('Café', 5)"));
    EXPECT_EQ(CarregarDemonstracao(outro.conexao()), ResultadoDemonstracao::BancoComDados);
    // No tables in the second database shows that the refused load left nothing behind, whatever
    // value it returned.
    EXPECT_EQ(
        outro.conexao().executar(QStringLiteral("select count(*) from mesa")).unicoValor().toInt(),
        0);

    // New rows after the typed keys get free keys.
    EXPECT_GT(
        valor(QStringLiteral(
                  "insert into produto (descricao, preco) values ('Novo', 1) returning codproduto"))
            .toInt(),
        31);
    // The loader wrote the keys 1 to 20 itself, which does not move a database sequence on. Left
    // where it was, the sequence would offer a key already taken, so the new table's key must be
    // above 20.
    EXPECT_GT(
        valor(QStringLiteral("insert into mesa (nome) values ('21') returning codmesa")).toInt(),
        20);
}

// Uses a second database because the fixture's was loaded without options and would be refused.
// SelarSegredos stays unset here, so the certificate and password are expected back exactly as
// given.
TEST_F(Demonstracao, CertificadoEntraComOEmitente) {
    teste::BancoTeste outro;
    OpcoesDemonstracao o;
    // The explicit length 7 keeps the zero byte at index 2. Built from the bare literal, the array
    // would end after two bytes.
    o.CertificadoPfx = QByteArray("\x30\x82\x00\x01pfx", 7);
    o.SenhaCertificado = QStringLiteral("segredo");
    ASSERT_EQ(CarregarDemonstracao(outro.conexao(), o), ResultadoDemonstracao::Carregada);
    const auto r = outro.conexao().executar(QStringLiteral(
        "select certificadopfx, senhapfx, webservicesambiente from configuracaonfce"));
    ASSERT_EQ(r.linhas(), 1);
    // Comparing whole byte arrays also proves that the zero byte survived the round trip through
    // the database.
    EXPECT_EQ(r.valor(0, 0).toByteArray(), o.CertificadoPfx);
    EXPECT_EQ(r.valor(0, 1).toString(), o.SenhaCertificado);
    EXPECT_EQ(r.valor(0, 2).toString(), QStringLiteral("Homologação"));
}

// As the loader program runs it: the receipt's CSC, the certificate and its
// password go in sealed with the installation's key, in the load's own
// transaction: no clear secret is ever committed, and the program reads
// them back. Without the key (another installation's is recorded) nothing
// is loaded.
TEST_F(Demonstracao, CarregadorGravaOCscEOCertificadoSelados) {
    // Again a new database, since sealing takes place during a load and the fixture's load is
    // already done.
    teste::BancoTeste outro;
    OpcoesDemonstracao o;
    o.CertificadoPfx = QByteArray("\x30\x82\x00\x01pfx", 7);
    o.SenhaCertificado = QStringLiteral("segredo-do-pfx");
    // The loader gets its sealing step as a callback, which answers true only when the key is
    // ready for this connection. The last part of the test reuses the same options to see a load
    // stop when it is not.
    o.SelarSegredos = [](bd::Conexao& c) {
        return shell::PrepararSegredos(c).Situacao == shell::TSituacaoSegredos::Pronto;
    };
    teste::PastaTemporaria pasta;
    const QString pastaAntes = shell::pastaPrograma();
    shell::definirPastaPrograma(pasta.caminho());
    // Puts the process-wide program folder back on every way out, including a failed ASSERT, which
    // returns from the test at once. It is declared after the temporary folder and so destroyed
    // before it, which means the program no longer points there when the folder goes away.
    struct Voltar {
        QString p;
        ~Voltar() {
            shell::reiniciarSegredos();
            shell::definirPastaPrograma(p);
        }
    } voltar{pastaAntes};
    // The reset follows the change of folder, so the load below starts over with the temporary
    // folder in place instead of going on from what an earlier test prepared.
    shell::reiniciarSegredos();
    ASSERT_EQ(CarregarDemonstracao(outro.conexao(), o), ResultadoDemonstracao::Carregada);
    auto& c = outro.conexao();
    const auto r = c.executar(QStringLiteral("select geraltoken, senhapfx, certificadopfx from configuracaonfce"));
    ASSERT_EQ(r.linhas(), 1);
    EXPECT_TRUE(seguranca::EhSegredoCifrado(r.valor(0, 0).toString())) << r.valor(0, 0).toString().toStdString();
    EXPECT_TRUE(seguranca::EhSegredoCifrado(r.valor(0, 1).toString()));
    // The certificate column comes back as bytes, so the sealed text is turned into a string
    // before the check. Latin-1 maps each byte to one character and loses none.
    EXPECT_TRUE(seguranca::EhSegredoCifrado(QString::fromLatin1(r.valor(0, 2).toByteArray())));
    // Casting the whole row to text searches every column at once, so a clear copy left in a
    // column not read above would be found too. position() answers 0 when the text is absent.
    EXPECT_EQ(c.executar(QStringLiteral("select count(*) from configuracaonfce t where position('CSC-DE-HOMOLOGACAO' "
                                        "in t::text) > 0 or position('segredo-do-pfx' in t::text) > 0"))
                  .unicoValor()
                  .toInt(),
              0);
    // The hooks must be in place before the controller reads. The SQL above saw the sealed values,
    // while Buscar() has to return the clear ones from the same row.
    shell::InstalarSegredosOrm();
    const auto nfce = domain::TController_ConfiguracaoNfce(c).Buscar();
    EXPECT_EQ(nfce.geraltoken, QStringLiteral("CSC-DE-HOMOLOGACAO"));
    EXPECT_EQ(nfce.senhapfx, QStringLiteral("segredo-do-pfx"));
    EXPECT_EQ(nfce.certificadopfx, o.CertificadoPfx);
    // Both hooks are global pointers and would act on later tests in this process. Only EXPECT
    // checks stand between installing and clearing them; an ASSERT there could return early and
    // leave them set.
    orm::CifrarSegredoOrm = nullptr;
    orm::AbrirSegredoOrm = nullptr;

    // A database whose key this workstation does not have: nothing is loaded.
    teste::BancoTeste terceiro;
    terceiro.conexao().executar(QStringLiteral("insert into segredo_chave (identificador) values ('0011223344556677')"));
    // Without this reset the state prepared for the second database could answer for the third,
    // and the missing key might go unnoticed.
    shell::reiniciarSegredos();
    EXPECT_ANY_THROW(CarregarDemonstracao(terceiro.conexao(), o));
    // The exception alone would not show that the transaction was undone; an empty product table
    // does.
    EXPECT_EQ(terceiro.conexao().executar(QStringLiteral("select count(*) from produto")).unicoValor().toInt(), 0);
}

// Two hashes are expected for three staff rows, because the courier has no login. The test then
// signs in through the real login class and compares session, till and messages.
TEST_F(Demonstracao, OperadoresEntramPeloLogin) {
    // Passwords are stored only as hashes.
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from funcionario where senha like 'pbkdf2-sha256$%'"))
            .toInt(),
        2);

    teste::PastaTemporaria pasta;
    QFile ini(pasta.arquivo("arquivo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[RESTAURANTE]\r\ncodcaixa=1\r\n");
    // Closed before any login is built, so the till number has left the file's buffer by the time
    // the login reads it.
    ini.close();
    shell::TDM1 dm1;
    dm1.Conectar(banco().parametros());
    shell::TDialogosGravados dialogos;
    // Declared after the recorder it points to, so the scope ends first and the program is not
    // left with a pointer to a destroyed object.
    shell::EscopoDialogos escopo{&dialogos};
    struct Caso {
        const char* usuario;
        const char* senha;
        bool entra;
        int funcionario;
    };
    // The third case pairs a real user with the other operator's password. It must be refused, and
    // the session must then show employee 0.
    const Caso casos[] = {
        {"admin", "admin", true, 1}, {"ana", "1234", true, 2}, {"ana", "admin", false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        dialogos.Mensagens.clear();
        // A new login object for each case, so the employee set by one accepted login cannot pass
        // for the result of the next attempt.
        shell::TLogin l(conn(), nullptr, pasta.arquivo("arquivo.ini"));
        EXPECT_EQ(l.Login(QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha)), c.entra);
        EXPECT_EQ(l.Sessao().CodFuncionario, c.funcionario);
        if (c.entra) {
            // On the demonstration till, and no "products without printer" warning.
            EXPECT_EQ(l.Caixa().CodCaixa, 1);
            EXPECT_TRUE(dialogos.Mensagens.isEmpty()) << dialogos.Ultimo().toStdString();
        }
    }
}

// Works the wizard's rules on the loaded catalogue without any window: the choices go in as
// indexes and product keys, and the first error and the total come out. An empty error text means
// the choices are complete.
TEST_F(Demonstracao, PizzaMontadaEmDoisSabores) {
    montado::TWizardCatalogo cat;
    ASSERT_TRUE(montado::TWizardMontadoDados::CarregarCatalogo(conn(), 10, 0, false, cat));
    ASSERT_TRUE(cat.EhFachada);
    // An ASSERT because the next lines index both sizes.
    ASSERT_EQ(cat.Tamanhos.size(), 2);
    EXPECT_EQ(cat.Tamanhos[0].NomeTamanho, QStringLiteral("Média"));
    EXPECT_EQ(cat.Tamanhos[1].NomeTamanho, QStringLiteral("Grande"));

    // The sizes only name the size: the medium is whole in one flavour,
    // which it asks; the large takes two of its five flavours.
    montado::TWizardEscolhas e;
    e.IdxTamanho = 0;
    bool passoSabores = false;
    for (const auto& p : montado::MontarPassos(cat, e))
        passoSabores = passoSabores || p.Tipo == montado::tpSabores;
    EXPECT_TRUE(passoSabores);
    EXPECT_EQ(montado::PrimeiroErro(cat, e), QStringLiteral("Escolha o sabor"));
    e.Sabores = {14};
    EXPECT_TRUE(montado::PrimeiroErro(cat, e).isEmpty());
    EXPECT_EQ(montado::TotalDoItem(cat, e), Currency::deTexto(QStringLiteral("50.00")));
    // Starting from empty choices drops the medium's flavour 14, which would otherwise stay
    // selected under the large size.
    e = {};
    e.IdxTamanho = 1;
    e.MeioMeio = true;
    EXPECT_EQ(montado::SaboresPermitidos(cat, e), 2);
    int sabores = 0;
    // The list mixes the flavours of both sizes, so the comparison adds 1 for each flavour
    // belonging to the large one.
    for (const auto& s : cat.Sabores)
        sabores += s.CodTamanho == cat.Tamanhos[1].CodTamanho;
    EXPECT_EQ(sabores, 5);

    // The edge group is charged: Grande half mussarela, half quatro queijos
    // (the dearer, 72,00) and catupiry.
    ASSERT_EQ(cat.Grupos.size(), 1);
    // The group's items come from a call of their own; the catalogue gives the group, and this
    // fills the edges that the choice of item 18 needs.
    montado::TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, cat.Grupos[0]);
    ASSERT_EQ(cat.Grupos[0].Itens.size(), 2);
    e.Sabores = {16};
    EXPECT_EQ(montado::PrimeiroErro(cat, e), QStringLiteral("Escolha pelo menos 2 sabores"));
    e.Sabores = {13, 16};
    e.DefinirQuantidadeDoItem(cat.Grupos[0].CodProdutoGrupoAdicionais, 18, 1);
    EXPECT_TRUE(montado::PrimeiroErro(cat, e).isEmpty())
        << montado::PrimeiroErro(cat, e).toStdString();
    // The dearer half sets the pizza's price: 72.00 for quatro queijos plus 9.00 for the edge
    // gives 81.00. The cheaper half adds nothing.
    EXPECT_EQ(montado::TotalDoItem(cat, e), Currency::deTexto(QStringLiteral("81.00")));
}

// What Comandor would print for table 5 after a launch released to
// production: a built pizza (its size, second flavour and edge), two cans and
// weighed buffet, each block once, drinks at the bar.
TEST_F(Demonstracao, LancamentoNaMesaVaiParaCozinhaEBar) {
    mesa::TController_Mesa ctrl(conn());
    auto r = ctrl.AbrirMesa(5, 2, 2, QStringLiteral("Cliente"), QString(), {});
    // Stops here when the table does not open, since the next line reads the order code from the
    // returned table.
    ASSERT_EQ(r->Acao, QStringLiteral("PodeEntrarMesa")) << r->Mensagem.toStdString();
    const int pedido = r->Mesa->Codpedido;
    struct Linha {
        int produto;
        double qtd;
        double preco;
    };
    // Two cans at 7 make 14, and 0.452 of the buffet at 79.90 makes 36.1148, left unrounded here.
    // They go in before the pizza, so they take the first two places in the order.
    const Linha linhas[] = {{23, 2, 7}, {31, 0.452, 79.90}};
    mesa::ListaItens l;
    for (const auto& x : linhas) {
        auto i = std::make_unique<domain::TProdutoPedido>();
        i->Codproduto = x.produto;
        i->Quantidade = x.qtd;
        i->Valorunitario = x.preco;
        i->Totalproduto = i->Valortotal = x.qtd * x.preco;
        i->Situacao = QStringLiteral("Válido");
        i->Codvendedor = 2;
        l.push_back(std::move(i));
    }
    ASSERT_TRUE(ctrl.LancarItensMesa(5, pedido, l, true, false, 0, {}, true));

    montado::TWizardCatalogo cat;
    ASSERT_TRUE(montado::TWizardMontadoDados::CarregarCatalogo(conn(), 10, 0, false, cat));
    montado::TWizardMontadoDados::CarregarItensDoGrupo(conn(), 0, false, cat.Grupos[0]);
    montado::TWizardEscolhas e;
    e.IdxTamanho = 1;
    e.MeioMeio = true;
    e.Sabores = {13, 16};
    e.DefinirQuantidadeDoItem(cat.Grupos[0].CodProdutoGrupoAdicionais, 18, 1);
    domain::venda::TItemEstruturadoConfig cfg;
    montado::TWizardProdutoMontado::MontarConfig(cat, e, 1, cfg);
    // Four rows for one pizza: the size, its two flavours and the edge.
    ASSERT_EQ(domain::venda::TController_InsercaoItens(conn())
                  .InserirItemEstruturadoPedido(pedido, 2, {}, 0, {}, cfg)
                  .size(),
              4);
    // The size row carries the item's price by the rule; the flavours are its halves.
    EXPECT_EQ(conn()
                  .executar(QStringLiteral("select string_agg(codproduto || ':' || quantidade::numeric(6,2) || ':' || "
                                           "valortotal::numeric(8,2), ' ' order by sequencia) from produtopedido "
                                           "where codpedido = :p and codproduto in (12, 13, 16, 18)"),
                            {{QStringLiteral("p"), pedido}})
                  .unicoValor()
                  .toString(),
              QStringLiteral("12:1.00:72.00 13:0.50:0.00 16:0.50:0.00 18:1.00:9.00"));
    // One seal number for the whole pizza, after the two lines launched before.
    EXPECT_EQ(conn()
                  .executar(QStringLiteral("select string_agg(coalesce(codprodutopedido::text, '-'), ' ' order by "
                                           "sequencia) from produtopedido where codpedido = :p"),
                            {{QStringLiteral("p"), pedido}})
                  .unicoValor()
                  .toString(),
              QStringLiteral("1 2 3 0 0 0"));
    // Marks all of the order's lines as waiting, the state in which the production query is to
    // find them.
    conn().executar(QStringLiteral("update produtopedido set impressao = '0' where codpedido = :p"),
                    {{QStringLiteral("p"), pedido}});

    auto q = conn().executar(
        impressao::sql::QListaItensProducaoV3,
        {{QStringLiteral("codpedido"), pedido}, {QStringLiteral("sequencias"), QVariant()}});
    // Each result row becomes "printer|block". simplified() folds the block's line breaks into
    // single spaces, so a pizza described over several lines compares as one text.
    QStringList papeis;
    for (int i = 0; i < q.linhas(); ++i)
        papeis << q.valor(i, q.indiceColuna(QStringLiteral("impressora"))).toString() +
                      QLatin1Char('|') +
                      q.valor(i, q.indiceColuna(QStringLiteral("bloco_descricao")))
                          .toString()
                          .simplified();
    // Sorted so that the comparison does not depend on the order in which the query returns its
    // blocks.
    papeis.sort();
    EXPECT_EQ(papeis.join('\n').toStdString(),
              "bar|Refrigerante lata\n"
              "cozinha|Buffet por quilo\n"
              "cozinha|Pizza grande + 0,5 Mussarela + 0,5 Quatro queijos + 1 Borda de catupiry");
}

// The till counts "À Vista" payments as drawer cash. The demonstration's Pix
// and cards settle elsewhere: a closing withdrawal proposes the cash alone.
TEST_F(Demonstracao, PixECartoesNaoSaoDinheiroDaGaveta) {
    // Answers the till's screen requests without opening a window. It is declared before the till
    // that receives its address, so it outlives it.
    struct Telas : pagamento::caixa::ITelasCaixa {
        void Mensagem(const QString&) override {}
        int SelecionarCaixa() override { return 1; }
        int SelecionarOperador() override { return 1; }
        bool ConferirFechamento(int) override { return true; }
        void ExecutarSuprimento() override {}
        void SangriaFechamentoGravada(int, bool) override {}
        void ImprimirFechamentoOperador(int, bool) override {}
        void EncerrarPrograma() override {}
    } telas;
    pagamento::caixa::TCaixaRestaurante caixa(conn(), &telas);
    caixa.CodCaixa = 1;
    caixa.CodFuncionario = 1;
    ASSERT_TRUE(caixa.AbrirOperador());
    mesa::TController_Mesa ctrl(conn());
    pagamento::TContextoPagamentoRestV2 ctx;
    ctx.CodCaixa = 1;
    pagamento::TPagamentoRestV2 pg(conn(), ctx);
    // Opens a table, launches one can and pays the order with the given (method key, amount)
    // pairs. It returns void because ASSERT needs that, and a failed ASSERT ends only this lambda,
    // not the test.
    const auto mesaPaga = [&](int mesa, const char* total, std::initializer_list<std::pair<int, const char*>> pagamentos) {
        auto r = ctrl.AbrirMesa(mesa, 2, 2, QStringLiteral("Cliente"), QString(), {});
        ASSERT_EQ(r->Acao, QStringLiteral("PodeEntrarMesa")) << r->Mensagem.toStdString();
        const int pedido = r->Mesa->Codpedido;
        mesa::ListaItens l;
        auto i = std::make_unique<domain::TProdutoPedido>();
        i->Codproduto = 23;
        i->Quantidade = 1;
        i->Valorunitario = i->Totalproduto = i->Valortotal = 7;
        i->Situacao = QStringLiteral("Válido");
        i->Codvendedor = 2;
        l.push_back(std::move(i));
        ASSERT_TRUE(ctrl.LancarItensMesa(mesa, pedido, l, true, false, 0, {}, true));
        // Replaces the total that one can would give, so the payments can be any amount. It has to
        // come before the account is loaded below, which is what the payments are entered against.
        conn().executar(QStringLiteral("update pedido set valortotalnf = cast(:t as numeric) where codpedido = :p"),
                        {{QStringLiteral("t"), QString::fromLatin1(total)}, {QStringLiteral("p"), pedido}});
        pg.CarregarContaV2(pagamento::TTipoPagamentoRestV2::tprMesa, pedido);
        for (const auto& [forma, valor] : pagamentos) {
            QString msg;
            ASSERT_GT(pg.InserirPagamentoV2(forma, Currency::deTexto(QString::fromLatin1(valor)), nullptr, msg), 0)
                << msg.toStdString();
        }
    };
    // Pix 33,00 and cash 212,98; then a card and a debit card
    mesaPaga(5, "245.98", {{4, "33"}, {1, "212.98"}});
    // Keys 2 and 3 are the cards, and 25 + 15 settles the 40 without any cash.
    mesaPaga(6, "40", {{2, "25"}, {3, "15"}});
    // Of the 285.98 paid at both tables only the 212.98 in cash counts. Including the Pix would
    // give 245.98, and the cards would add another 40.
    EXPECT_EQ(caixa.SaldoDisponivelSangria(), Currency::deTexto(QStringLiteral("212.98")));
}

TEST_F(Demonstracao, CadaProdutoAtivoChegaAUmaImpressora) {
    // What the login warns about and what Comandor routes by: every active
    // product reaches exactly one printer, and the printers have queues.
    EXPECT_EQ(
        valor(QStringLiteral(
                  "select count(*) from produto p where not p.inativo and (select count(*) from "
                  "impressora_produto_efetiva e where e.codproduto = p.codproduto) <> 1"))
            .toInt(),
        0);
    const auto r = conn().executar(
        QStringLiteral("select nome, impressora from impressora where ativo order by id"));
    // The rows come ordered by id, so row 0 is the kitchen and row 1 the bar. Both are read below,
    // hence the ASSERT on the count.
    ASSERT_EQ(r.linhas(), 2);
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("cozinha"));
    EXPECT_EQ(r.valor(1, 1).toString(), QStringLiteral("bar"));
}

} // namespace
} // namespace mesalto::demonstracao
