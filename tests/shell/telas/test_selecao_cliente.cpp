/*
 * Tests choosing a customer or a city and registering customers. TListaClientes loads the active
 * customers and moves a current position without filtering; TFSelecionaCliente puts search boxes
 * and a grid over it, and TFSelecaoCidade does much the same for cities. CadastrarCliente and
 * AlterarCliente pass a connection and a code to the opener installed with
 * DefinirAbridorCadastroCliente. When the till has an offline server, that connection is the
 * server's, and the saved customer is then copied into the local database.
 */
#include "shell/cadastro_cliente.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "shell/selecao_cliente.h"
#include "suporte/banco_teste.h"
#include "suporte_telas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

class SelecaoCliente : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        teste::prepararTela();
        definirPastaPrograma(pasta.caminho());
        // Creates the settings row that a later test changes; an update with no row there would
        // alter nothing.
        conn().executar("insert into configuracao default values");
        // The rows cover the edge cases: customer 2 is inactive, and customer 4 has a null
        // inativo, which must count as active, along with a null codigoficha and a lower-case
        // name.
        conn().executar(
            "insert into cliente (codcliente, razaosocialnome, cnpjcpf, telefone, codigoficha, inativo, limite) values "
            "(1, 'ANA SILVA', '111.222.333-44', '(11) 9999-0001', 501, false, 0), "
            "(2, 'BRUNO INATIVO', '222', '(11) 7777-0000', 502, true, 0), "
            "(3, 'ANA COSTA', '333.444.555-66', '(11) 8888-0002', 503, false, 100), "
            "(4, 'carlos', '444', '', null, null, 0)");
        // The 20 is fully received, so only 30 and 15 are open. Customer 3 therefore has 100 - 45
        // = 55 left of the limit.
        conn().executar("insert into contasareceber (codcliente, valor, valorrecebido) values "
                        "(3, 30, 0), (3, 20, 20), (3, 15, 0)");
    }
    void TearDown() override {
        // The openers capture the fixture or locals of a test, so one left installed would refer
        // to objects that no longer exist.
        DefinirAbridorCadastroCliente({});
        definirPastaPrograma({});
        TesteComBanco::TearDown();
    }
    QStringList nomes(const TListaClientes& l) {
        QStringList r;
        for (const auto& c : l.Linhas())
            r << c.Nome;
        return r;
    }
    teste::PastaTemporaria pasta;
    TDialogosGravados fake;
    EscopoDialogos escopo{&fake};
};

} // namespace

TEST_F(SelecaoCliente, ListaSoAtivosEMoveSemFiltrar) {
    TListaClientes l(conn());
    // The argument picks the order: 1 sorts by name and 0 by customer code.
    l.AtivaListaCliente(1);
    EXPECT_EQ(nomes(l), QStringList({"ANA COSTA", "ANA SILVA", "carlos"}));
    EXPECT_DOUBLE_EQ(l.Linhas()[0].Disponivel, 55.0);  // 100 less the two open receivables
    l.AtivaListaCliente(0);
    EXPECT_EQ(nomes(l), QStringList({"ANA SILVA", "ANA COSTA", "carlos"}));

    struct Caso {
        const char* onde;
        QString texto;
        bool achou;
        int codigo;
    };
    // The rows depend on each other. A search that finds nothing leaves the position where the row
    // before put it, so "zeca" still expects 4 and "(11)" still expects 3. Names match from the
    // start in either letter case, and "118888" finds "(11) 8888-0002" despite the punctuation. A
    // code that is not a number is simply not found.
    const Caso casos[] = {
        {"nome", "ana c", true, 3}, {"nome", "CAR", true, 4},      {"nome", "zeca", false, 4},  // stays
        {"doc", "111.2", true, 1},  {"tel", "118888", true, 3},    {"tel", "(11)", false, 3},
        {"cod", "4", true, 4},      {"cod", "2", false, 4},        // the inactive one is not there
        {"cod", "abc", false, 4},
    };
    l.AtivaListaCliente(1);
    for (const auto& c : casos) {
        const QString onde = c.onde;
        const bool r = onde == "nome" ? l.LocalizarNome(c.texto)
                       : onde == "doc" ? l.LocalizarDocumento(c.texto)
                       : onde == "tel" ? l.LocalizarTelefone(c.texto)
                                       : l.LocalizarCodigo(c.texto, false);
        EXPECT_EQ(r, c.achou) << c.onde << " " << c.texto.toStdString();
        EXPECT_EQ(l.CodigoAtual(false), c.codigo) << c.onde << " " << c.texto.toStdString();
        // Still three rows after each search: the list is moved through, not narrowed.
        EXPECT_EQ(l.Linhas().size(), 3);
    }
    // With true the search runs on codigoficha, where 501 belongs to customer 1; with false, as
    // above, it runs on codcliente.
    EXPECT_TRUE(l.LocalizarCodigo("501", true));
    EXPECT_EQ(l.CodigoAtual(false), 1);
}

TEST_F(SelecaoCliente, TelaPesquisaConfirmaECadastraNovo) {
    TFSelecionaCliente f(conn());
    f.show();
    f.activateWindow();
    // The focus checks that follow need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lbCodigo->text(), "Código");
    EXPECT_TRUE(f.edtPesquisaCodigo->hasFocus());
    EXPECT_FALSE(f.pnTeclado->isVisible());
    EXPECT_EQ(f.DBGrid1->rowCount(), 3);
    // By default column 0 is shown and column 1 is hidden; the test with the ficha setting expects
    // column 0 to be hidden.
    EXPECT_FALSE(f.DBGrid1->isColumnHidden(0));
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(1));

    QTest::keyClicks(f.edtPesquisaCodigo, "99");
    QTest::keyClick(f.edtPesquisaCodigo, Qt::Key_Return);  // no such code: cleared, on to the name
    EXPECT_TRUE(f.edtPesquisaCodigo->text().isEmpty());
    EXPECT_TRUE(f.edtpesquisa->hasFocus());
    QTest::keyClicks(f.edtpesquisa, "ana s");
    // In name order ANA COSTA is row 0, ANA SILVA row 1 and carlos row 2, so typing "ana s" moves
    // the grid to row 1.
    EXPECT_EQ(f.DBGrid1->currentRow(), 1);
    EXPECT_EQ(f.DBGrid1->rowCount(), 3);
    teste::salvarFoto(&f, "seleciona_cliente");
    // Enter walks the form one step at a time, from the name box to the grid and then to the
    // confirm button. Only Enter on that button closes the form and sets CodCliente.
    QTest::keyClick(f.edtpesquisa, Qt::Key_Return);
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);  // the grid's row is the list's row
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f.BitBtn1->hasFocus());
    QTest::keyClick(f.BitBtn1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.CodCliente, 4);

    // F10: the registration the delivery forms install; the list moves to the new one.
    DefinirAbridorCadastroCliente([](bd::Conexao& c, int cod) {
        // A code of 0 asks for a new customer. The code the opener returns is the one the reloaded
        // list moves to.
        EXPECT_EQ(cod, 0);
        c.executar("insert into cliente (codcliente, razaosocialnome, inativo) values (60, 'ZULMIRA', false)");
        return 60;
    });
    f.show();
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(f.DBGrid1->rowCount(), 4);
    EXPECT_EQ(f.Lista().CodigoAtual(false), 60);
    QTest::keyClick(&f, Qt::Key_Escape);  // Esc keeps the earlier choice
    EXPECT_EQ(f.CodCliente, 4);
    f.show();
    // The second button sets the choice to 0, whereas Esc just above left the earlier 4 in place.
    f.BitBtn2->click();
    EXPECT_EQ(f.CodCliente, 0);
}

TEST_F(SelecaoCliente, CodigoDaFichaEListaVazia) {
    // The first setting turns the code box into a search by codigoficha, and the second puts the
    // initial focus on the phone. Both are set before the form is built.
    conn().executar("update configuracao set pdvexibecodfichacliente = true, pdvpesquisaclientediretonotelefone = true");
    TFSelecionaCliente f(conn());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.lbCodigo->text(), "Cód. Ficha");
    EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));
    EXPECT_TRUE(f.edtTelefone->hasFocus());
    f.edtPesquisaCodigo->setFocus();
    // 503 is the codigoficha of customer 3. A code that is found takes the focus to the grid,
    // while an unknown one goes on to the name box.
    QTest::keyClicks(f.edtPesquisaCodigo, "503");
    QTest::keyClick(f.edtPesquisaCodigo, Qt::Key_Return);
    EXPECT_TRUE(f.DBGrid1->hasFocus());
    EXPECT_EQ(f.Lista().CodigoAtual(false), 3);
    // A pasted code that is not a number: a message, and the box is emptied.
    f.edtPesquisaCodigo->setText("5O3");
    // The text has a letter O between the digits and was placed with setText, which sends no key
    // events, so it is Enter that has to catch it.
    QTest::keyClick(f.edtPesquisaCodigo, Qt::Key_Return);
    EXPECT_EQ(fake.Ultimo(), TFSelecionaCliente::MensagemCodigoInvalido());
    EXPECT_TRUE(f.edtPesquisaCodigo->text().isEmpty());
    f.close();

    conn().executar("update cliente set inativo = true");
    TFSelecionaCliente vazio(conn());
    vazio.show();
    EXPECT_EQ(vazio.DBGrid1->rowCount(), 0);
    // Confirming with no rows leaves CodCliente at 0, the same value as no choice.
    vazio.BitBtn1->click();
    EXPECT_EQ(vazio.CodCliente, 0);
}

TEST_F(SelecaoCliente, CidadeMoveEscLimpaCancelarMantem) {
    conn().executar("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values "
                    "(1, 10, 'Campinas', 'SP'), (2, 11, 'Curitiba', 'PR'), (3, 12, 'Santos', 'SP')");
    TFSelecaoCidade f(conn());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), "Campinas - SP");
    QTest::keyClicks(f.Edit1, "cur");
    EXPECT_EQ(f.DBGrid1->currentRow(), 1);
    QTest::keyClicks(f.Edit1, "x");  // "curx" matches nothing: the list stays
    EXPECT_EQ(f.DBGrid1->currentRow(), 1);
    teste::salvarFoto(&f, "selecao_cidade");
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    // One row down from Curitiba is Santos. The result is its codcidade, 12, and not its
    // codigomunicipio, 3.
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    QTest::keyClick(f.BitBtn1, Qt::Key_Return);
    EXPECT_EQ(f.Resultado, TFSelecaoCidade::TResultado::Escolheu);
    EXPECT_EQ(f.CodCidade, 12);
    // The search box is emptied after a choice, so the next showing starts clean.
    EXPECT_TRUE(f.Edit1->text().isEmpty());

    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    // Esc here reports Limpou, meaning the city is to be cleared, and the second button reports
    // Cancelou. This differs from the customer form, where Esc keeps the earlier choice, so
    // callers must check Resultado and not only CodCidade.
    EXPECT_EQ(f.Resultado, TFSelecaoCidade::TResultado::Limpou);
    f.show();
    f.BitBtn2->click();
    EXPECT_EQ(f.Resultado, TFSelecaoCidade::TResultado::Cancelou);
}

namespace {
// A second database stands for the till's offline server.
class CadastroOffline : public SelecaoCliente {
protected:
    void SetUp() override {
        // The base SetUp must run first: it creates the local database and the temporary folder
        // that the ini entries below are written to.
        SelecaoCliente::SetUp();
        servidor = std::make_unique<teste::BancoTeste>();
        const auto p = servidor->parametros();
        // Marks register 5 as working with an offline server. The database reached is the one
        // named in the ini's offline section and not the nomedb of this row, as the check on
        // c.parametros().banco shows.
        conn().executar("insert into caixa (codcaixa, restaurante, pdvoffline, ip, nomedb) values "
                        "(5, true, true, '10.0.0.9', 'pdv')");
        // Ties this till to the row above; the other entries give the login and the location of
        // the second database.
        GravarArquivoIni("RESTAURANTE", "codcaixa", "5");
        GravarArquivoIni("dadosbanco", "login", p.usuario);
        GravarArquivoIni("dadosbanco", "senha", p.senha);
        GravarArquivoIni("bd", "host", p.host);
        GravarArquivoIni("offline", "hostoffline", p.host);
        GravarArquivoIni("offline", "nomeoffline", p.banco);
        GravarArquivoIni("offline", "portaoffline", QString::number(p.porta));
    }
    int chamadas = 0;
    std::unique_ptr<teste::BancoTeste> servidor;
};
} // namespace

TEST_F(CadastroOffline, ServidorForaCanceladoECopiado) {
    // This opener is not expected to run at all: with the server out of reach, chamadas must stay
    // at 0.
    DefinirAbridorCadastroCliente([this](bd::Conexao& c, int cod) {
        ++chamadas;
        if (cod == 0) {
            c.executar("insert into cliente (codcliente, razaosocialnome, cnpjcpf, codigoficha, nascimento) "
                       "values (40, 'DORA', '555', 77, '1990-02-03')");
            return 40;
        }
        c.executar("update cliente set razaosocialnome = 'DORA LIMA' where codcliente = :c", {{"c", cod}});
        return cod;
    });
    // Reads the local database, so what it returns is the copy and not the row on the server.
    auto locais = [this](int cod) {
        return conn().executar("select razaosocialnome, codigoficha, nascimento from cliente where codcliente = :c",
                               {{"c", cod}});
    };

    // Points the till at a port where the database server does not answer. Both calls then give up
    // before opening the form, with one message each and results of 0 and false.
    GravarArquivoIni("offline", "portaoffline", "1");
    EXPECT_EQ(CadastrarCliente(conn()), 0);
    EXPECT_FALSE(AlterarCliente(conn(), 1));
    EXPECT_EQ(fake.Textos(), QStringList({"Função Não Disponível!", "Função Não Disponível!"}));
    EXPECT_EQ(chamadas, 0);
    GravarArquivoIni("offline", "portaoffline", QString::number(servidor->parametros().porta));

    // Cancelled on the server's form: nothing written here.
    DefinirAbridorCadastroCliente([](bd::Conexao&, int) { return 0; });
    EXPECT_EQ(CadastrarCliente(conn()), 0);
    // Still the four customers of the fixture: a 0 from the opener counts as cancelled and nothing
    // is copied.
    EXPECT_EQ(conn().executar("select count(*) from cliente").valor(0, 0).toInt(), 4);

    // This opener writes through the connection it receives, which is the server's. Finding
    // customer 40 through conn() afterwards therefore proves the copy.
    DefinirAbridorCadastroCliente([this](bd::Conexao& c, int cod) {
        EXPECT_EQ(c.parametros().banco, servidor->parametros().banco);  // registered on the server first
        if (cod == 0) {
            c.executar("insert into cliente (codcliente, razaosocialnome, codigoficha, nascimento) "
                       "values (40, 'DORA', 77, '1990-02-03')");
            return 40;
        }
        c.executar("update cliente set razaosocialnome = 'DORA LIMA' where codcliente = :c", {{"c", cod}});
        return cod;
    });
    EXPECT_EQ(CadastrarCliente(conn()), 40);
    auto r = locais(40);
    ASSERT_EQ(r.linhas(), 1);
    // The copy must carry text, number and date alike, so one column of each kind is compared.
    EXPECT_EQ(r.valor(0, 0).toString(), "DORA");
    EXPECT_EQ(r.valor(0, 1).toInt(), 77);
    EXPECT_EQ(r.valor(0, 2).toDate(), QDate(1990, 2, 3));

    // A failed copy names the code; the next change repairs it.
    conn().executar("create function recusa() returns trigger language plpgsql as "
                    "$$ begin raise exception 'disco cheio'; end $$");
    // The trigger exists only in the local database and only blocks updates, so the change
    // succeeds on the server and fails when it is copied.
    conn().executar("create trigger recusa before update on cliente for each row execute function recusa()");
    fake.Mensagens.clear();
    // The result is still true because the server accepted the change. The failed copy shows up as
    // a message with the customer's code, and the local row keeps the old name.
    EXPECT_TRUE(AlterarCliente(conn(), 40));
    EXPECT_TRUE(fake.Ultimo().contains("cliente 40")) << fake.Ultimo().toStdString();
    EXPECT_EQ(locais(40).valor(0, 0).toString(), "DORA");
    conn().executar("drop trigger recusa on cliente");
    // With the trigger gone, changing the same customer again copies the current row, which brings
    // the local name up to date.
    EXPECT_TRUE(AlterarCliente(conn(), 40));
    EXPECT_EQ(locais(40).valor(0, 0).toString(), "DORA LIMA");
}

TEST_F(SelecaoCliente, CaixaSemOfflineCadastraLocal) {
    // Starts at -1 so that the 0 passed for a new customer can be told from an opener that did not
    // run.
    int recebido = -1;
    DefinirAbridorCadastroCliente([&](bd::Conexao& c, int cod) {
        recebido = cod;
        // Compares addresses: without an offline register the opener gets the very connection the
        // caller passed in.
        EXPECT_EQ(&c, &conn());
        return 70;
    });
    // The opener inserts nothing, so the 70 is simply its return value handed back.
    EXPECT_EQ(CadastrarCliente(conn()), 70);
    EXPECT_EQ(recebido, 0);
    // The opener returns 70 although 3 was asked for, and the change still counts as done.
    EXPECT_TRUE(AlterarCliente(conn(), 3));
    EXPECT_EQ(recebido, 3);
    EXPECT_TRUE(fake.Mensagens.isEmpty());
}
