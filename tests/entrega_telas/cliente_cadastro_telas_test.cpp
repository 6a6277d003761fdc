// The quick customer registration forms over PostgreSQL, offscreen: on the
// program's database, and on a second database standing for the offline
// till's server.
#include "entrega_telas/cliente_cadastro_telas.h"

#include "cadastro_telas/telas_teste.h"
#include "controles/grid/db_controles.h"
#include "retrato.h"
#include "shell/cadastro_cliente.h"
#include "shell/config_ini.h"
#include "shell/dialogo_em_transacao.h"
#include "shell/dialogos.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega_telas;
using mesalto::teste::AoAbrirModal;

namespace {

// Runs the quick customer registration forms, filling fields, confirming and cancelling, and
// compares the stored rows and recorded messages. The forms are modal: a handler given to
// AoAbrirModal before the opening call does the work while the form is open, and the call then
// returns the customer's code, or 0 when nothing was saved. The offline fixture adds a second
// database as the server and opens the form through the shell. Setting a QLineEdit's text does not
// emit textEdited, so digitar emits it to let the form react as it does to typing.
void digitar(QLineEdit* e, const QString& t) {
    e->setText(t);
    emit e->textEdited(t);
}

bool negrito(QLabel* l) { return l && l->font().bold() && l->font().underline(); }
// The required mark of a field's control (its label is bold and underlined
// while the field does not hold the focus).
bool marcado(QWidget& f, const QString& coluna) {
    // The controls are found by object name, "ed_" plus the column. A missing control reads as not
    // required, so an EXPECT_FALSE on a wrong column name would pass.
    auto* w = f.findChild<QWidget*>(QStringLiteral("ed_") + coluna);
    return w && w->property("_01Obrigatorio").toBool();
}

// Fills everything the tests share, but not the CEP or the document. With the required fields in
// force this is not enough to confirm; with the optional setting it is.
void preencher(TFCadastroClienteUtilBase& f) {
    digitar(f.edNome, QStringLiteral("ANA LIMA"));
    digitar(f.edLogradouro, QStringLiteral("Rua das Flores"));
    digitar(f.edNumero, QStringLiteral("12"));
    digitar(f.edBairro, QStringLiteral("Centro"));
    digitar(f.edTelefone, QStringLiteral("1933334444"));
}

class CadastroClienteTela : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        mesalto::entrega_telas::teste::FonteDosRetratos();
        popular(conn());
        // The issuer's city, 7, is what a new customer's city starts from.
        conn().executar(QStringLiteral("insert into emitente (codcidade) values (7)"));
        // BIA has card number 9, so the next one suggested is 10. The two documents are used later
        // as the customer's own and as another's.
        conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf, codigoficha) values "
                                       "(1, 'BIA', '529.982.247-25', 9), (2, 'CAIO', '111.444.777-35', null)"));
        // Inserting explicit codes does not move the sequence. Without this the next customer
        // would get code 1 and collide with BIA.
        conn().executar(QStringLiteral("select setval('cliente_codcliente_seq', 2)"));
    }
    // Static and given its connection, so it does not depend on the fixture's own database.
    static void popular(bd::Conexao& c) {
        c.executar(QStringLiteral("insert into configuracao default values"));
        c.executar(QStringLiteral("insert into configuracao2 default values"));
        c.executar(QStringLiteral("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values "
                                  "(3509502, 7, 'Campinas', 'SP'), (3550308, 8, 'Sorocaba', 'SP')"));
    }
    // Returns the six columns in select order: 0 name, 1 document, 2 CEP, 3 card number, 4 city, 5
    // neighbourhood. An empty list means that the customer does not exist.
    QVariantList linha(bd::Conexao& c, int cod) {
        const auto r = c.executar(QStringLiteral("select razaosocialnome, cnpjcpf, cep, codigoficha, codcidade, bairro "
                                                 "from cliente where codcliente = :c"),
                                  {{"c", cod}});
        QVariantList v;
        if (r.linhas() > 0)
            for (int i = 0; i < 6; ++i)
                v << r.valor(0, i);
        return v;
    }
    shell::TDialogosGravados dialogos;
    // Takes the address of dialogos, so it must stay declared after it: members are destroyed in
    // reverse order, and the scope ends before the recorder goes away.
    shell::EscopoDialogos escopo{&dialogos};
};

TEST_F(CadastroClienteTela, NovoClienteComFichaDocumentoFormatadoECep) {
    // Makes the form show the customer's card number instead of the plain code.
    conn().executar(QStringLiteral("update configuracao2 set pdvexibecodfichacliente = true"));
    // Set when the handler runs. If the form never opened, the expectations inside would simply
    // not execute, and this flag is what reveals it.
    bool abriu = false;
    AoAbrirModal<TFCadastroClienteUtil>(
        [&](TFCadastroClienteUtil& f) {
            EXPECT_EQ(f.windowTitle(), "Cadastrar Cliente");
            EXPECT_EQ(f.lbCodigo->text(), "Cód. Ficha");
            // One more than the highest card number stored, BIA's 9.
            EXPECT_EQ(f.edCodigo->text(), "10");
            EXPECT_EQ(f.cbCidade->currentText(), "Campinas - SP"); // the issuer's city
            EXPECT_FALSE(f.pnTeclado->isVisible());
            for (const char* c : {"razaosocialnome", "codcidade", "cep", "bairro", "cnpjcpf", "nascimento"})
                EXPECT_TRUE(marcado(f, QString::fromLatin1(c))) << c;
            // The CEP label can be checked here because the focus is on the name field.
            EXPECT_TRUE(negrito(f.Rotulo("cep")));
            EXPECT_FALSE(marcado(f, "complemento"));
            EXPECT_FALSE(negrito(f.Rotulo("complemento")));
            EXPECT_EQ(f.cbUf->count(), 29);
            EXPECT_EQ(f.focusWidget(), f.edNome);
            QTest::keyClick(f.edNome, Qt::Key_Return); // Enter moves to the next field
            EXPECT_EQ(f.focusWidget(), f.edCnpjCpf);
            preencher(f);
            digitar(f.edCnpjCpf, QStringLiteral("11222333000181"));
            // Leaving the field is what applies the mask; the method is called directly, without
            // moving the focus.
            f.SairDocumento();
            EXPECT_EQ(f.edCnpjCpf->text(), "11.222.333/0001-81");
            // Five digits do not make a full CEP, so confirming is refused as if the field were
            // incomplete, and the form stays open for another try.
            digitar(f.edCep, QStringLiteral("13010"));
            f.Confirmar();
            EXPECT_EQ(dialogos.Ultimo(), "Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!");
            EXPECT_TRUE(f.isVisible());
            digitar(f.edCep, QStringLiteral("13010000"));
            mesalto::entrega_telas::teste::Retratar(&f, "cadastro_cliente_util");
            f.Confirmar();
            EXPECT_EQ(dialogos.Ultimo(), "Operação Realizada Com Sucesso!");
        },
        &abriu);
    const int cod = CadastrarClienteUtil(conn(), 0);
    EXPECT_TRUE(abriu);
    // The sequence was left at 2.
    EXPECT_EQ(cod, 3);
    // The document and the CEP are stored with their masks, although just digits were typed.
    EXPECT_EQ(linha(conn(), cod), QVariantList({"ANA LIMA", "11.222.333/0001-81", "13010-000", 10, 7, "Centro"}));
}

TEST_F(CadastroClienteTela, FacultativoDocumentoRepetidoEClienteApagado) {
    // With this setting the name is the one field left as required among those checked, and the
    // refusal names that field instead of pointing to the bold ones.
    conn().executar(QStringLiteral("update configuracao2 set pdv_cadastrocliente_campos_facultativo = true"));
    AoAbrirModal<TFCadastroClienteUtil>([&](TFCadastroClienteUtil& f) {
        EXPECT_TRUE(f.CamposFacultativos);
        EXPECT_TRUE(marcado(f, "razaosocialnome"));
        EXPECT_FALSE(marcado(f, "cep"));
        EXPECT_FALSE(negrito(f.Rotulo("cep")));
        f.Confirmar();
        EXPECT_EQ(dialogos.Ultimo(), "Cadastro Incompleto, Informe o Campo Razão Social / Nome");
        // The name alone is now enough to save.
        digitar(f.edNome, QStringLiteral("DECO"));
        f.Confirmar();
    });
    const int deco = CadastrarClienteUtil(conn(), 0);
    ASSERT_GT(deco, 0);
    EXPECT_EQ(linha(conn(), deco).value(0), "DECO");

    // Another customer's document is refused; the edited customer's own passes.
    AoAbrirModal<TFCadastroClienteUtil>([&](TFCadastroClienteUtil& f) {
        EXPECT_EQ(f.edNome->text(), "BIA");
        // This document belongs to CAIO, customer 2, while the form is editing BIA.
        digitar(f.edCnpjCpf, QStringLiteral("11144477735"));
        f.SairDocumento();
        // Taken before confirming, so the comparison below detects a dialog shown inside a
        // transaction. A notice waiting for the user there would keep the locks held for as long
        // as it stays open.
        const int emTransacao = shell::DialogosEmTransacao();
        f.Confirmar();
        EXPECT_EQ(dialogos.Ultimo(), "CNPJ/CPF Já Cadastrado.");
        EXPECT_EQ(shell::DialogosEmTransacao(), emTransacao) << "the notice waits with the customer's row locked";
        // BIA's own document, back in the same form that was just refused: the duplicate check
        // leaves out the customer being edited.
        digitar(f.edCnpjCpf, QStringLiteral("52998224725"));
        f.SairDocumento();
        digitar(f.edNome, QStringLiteral("BIA SOUZA"));
        f.Confirmar();
        EXPECT_EQ(dialogos.Ultimo(), "Operação Realizada Com Sucesso!");
    });
    // Editing returns the code it was given.
    EXPECT_EQ(CadastrarClienteUtil(conn(), 1), 1);
    EXPECT_EQ(linha(conn(), 1).mid(0, 2), QVariantList({"BIA SOUZA", "529.982.247-25"}));

    // An invalid document is emptied with the validator's message.
    // A customer deleted while the form was open: nothing is written.
    AoAbrirModal<TFCadastroClienteUtil>([&](TFCadastroClienteUtil& f) {
        digitar(f.edCnpjCpf, QStringLiteral("12345678900"));
        f.SairDocumento();
        EXPECT_TRUE(f.edCnpjCpf->text().isEmpty());
        EXPECT_FALSE(dialogos.Ultimo().isEmpty());
        // Deletes the row behind the open form. Confirming must notice that it is gone and not
        // insert it again, which the count after the form closes verifies.
        conn().executar(QStringLiteral("delete from cliente where codcliente = 2"));
        digitar(f.edNome, QStringLiteral("CAIO NOVO"));
        f.Confirmar();
        EXPECT_EQ(dialogos.Ultimo(), "Cliente não encontrado.");
        // The failed confirmation left the form open, so it has to be closed here or the modal
        // call would not return.
        f.Cancelar();
        EXPECT_EQ(dialogos.Ultimo(), "Operação Cancelada Com Sucesso!");
    });
    // Cancelled, so 0 comes back even though a valid code was passed in.
    EXPECT_EQ(CadastrarClienteUtil(conn(), 2), 0);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from cliente where codcliente = 2")).unicoValor().toInt(), 0);
    // An unknown code is refused before any form opens, which is why no handler is set for this
    // call.
    EXPECT_EQ(CadastrarClienteUtil(conn(), 99), 0);
    EXPECT_EQ(dialogos.Ultimo(), "Cliente não encontrado.");

    // Esc cancels a new customer: nothing written.
    const int antes = conn().executar(QStringLiteral("select count(*) from cliente")).unicoValor().toInt();
    AoAbrirModal<TFCadastroClienteUtil>([&](TFCadastroClienteUtil& f) {
        digitar(f.edNome, QStringLiteral("EVA"));
        // Esc takes the same way out as Cancelar, with the same message.
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(CadastrarClienteUtil(conn(), 0), 0);
    EXPECT_EQ(dialogos.Ultimo(), "Operação Cancelada Com Sucesso!");
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from cliente")).unicoValor().toInt(), antes);
}

// A new customer whose number another already has, however either is
// written (here the classic mask against the digits typed), is offered
// before a second is registered: "Usar este" leaves with that customer's
// code and writes nothing, "Cadastrar outro" registers the new one.
TEST_F(CadastroClienteTela, NumeroDeOutroClienteOfereceEsseCliente) {
    // Lets preencher be enough to confirm, since it leaves the CEP and the document empty.
    conn().executar(QStringLiteral("update configuracao2 set pdv_cadastrocliente_campos_facultativo = true"));
    // The stored number has the mask and the one typed by preencher is 1933334444; both have the
    // same digits.
    const int ana = conn().executar(QStringLiteral("insert into cliente (razaosocialnome, telefone, logradouro, numero) "
                                                   "values ('Ana Lima Souza', '(19)3333-4444', 'Rua B', '5') "
                                                   "returning codcliente"))
                        .unicoValor()
                        .toInt();
    const auto contar = [&] { return conn().executar(QStringLiteral("select count(*) from cliente")).unicoValor().toInt(); };
    const int antes = contar();
    // "Usar este" goes first on purpose: it writes nothing, so the same starting count serves the
    // second pass, which must end at exactly one more.
    for (const bool usar : {true, false}) {
        SCOPED_TRACE(usar ? "Usar este" : "Cadastrar outro");
        // Emptied in each pass so that index 0 is the question of this pass and not of the
        // previous one.
        dialogos.Mensagens.clear();
        // The prepared answer to the question: true picks the first caption, "Usar este", and
        // false the second.
        dialogos.Respostas = {usar};
        AoAbrirModal<TFCadastroClienteUtil>([&](TFCadastroClienteUtil& f) {
            preencher(f);
            f.Confirmar();
        });
        const int cod = CadastrarClienteUtil(conn(), 0);
        ASSERT_FALSE(dialogos.Mensagens.isEmpty());
        EXPECT_EQ(dialogos.Mensagens[0].Texto, QStringLiteral("Já existe um cliente com este telefone: Ana Lima Souza "
                                                              "(código %1, (19)3333-4444, Rua B, 5). Usar este cliente?")
                                                   .arg(ana));
        EXPECT_EQ(dialogos.Mensagens[0].Legenda1, "Usar este");
        EXPECT_EQ(dialogos.Mensagens[0].Legenda2, "Cadastrar outro");
        if (usar) {
            // The code returned is the existing customer's, so the caller goes on with Ana as if
            // she had just been registered.
            EXPECT_EQ(cod, ana);
            EXPECT_EQ(contar(), antes);
        } else {
            EXPECT_GT(cod, ana);
            EXPECT_EQ(dialogos.Ultimo(), "Operação Realizada Com Sucesso!");
            EXPECT_EQ(linha(conn(), cod).value(0), "ANA LIMA");
            EXPECT_EQ(contar(), antes + 1);
        }
    }
}

// A second database stands for the offline till's server.
class CadastroClienteOffline : public CadastroClienteTela {
protected:
    // Builds a till that works against a server: the fixture's database is the till's own, and a
    // second BancoTeste is the server. The order matters: the temporary program folder is set
    // before the ini entries are written, and the server exists before its parameters are copied
    // into them. The openers are installed last.
    void SetUp() override {
        CadastroClienteTela::SetUp();
        shell::definirPastaPrograma(pasta.caminho());
        servidor = std::make_unique<mesalto::teste::BancoTeste>();
        auto& s = servidor->conexao();
        // The server's configuration turns the card number off, so the form shows the plain code
        // under "Código".
        s.executar(QStringLiteral("insert into configuracao (pdvexibecodfichacliente) values (false)"));
        s.executar(QStringLiteral("insert into cidade (codigomunicipio, codcidade, nomecidade, uf) values "
                                  "(3509502, 7, 'Campinas', 'SP'), (3304557, 21, 'Rio de Janeiro', 'RJ')"));
        // Stored with digits only, unlike the same document in the local database.
        s.executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (1, 'BIA', '52998224725')"));
        // The next customer on the server is 301, far from the local sequence, so the code tells
        // which database assigned it.
        s.executar(QStringLiteral("select setval('cliente_codcliente_seq', 300)"));
        const auto p = servidor->parametros();
        // The register is marked offline, and its code is the same 5 written in the ini entry,
        // which is how the program finds this row.
        conn().executar(QStringLiteral("insert into caixa (codcaixa, pdvoffline, ip, nomedb) values (5, true, '10.0.0.9', 'pdv')"));
        shell::GravarArquivoIni("RESTAURANTE", "codcaixa", "5");
        shell::GravarArquivoIni("dadosbanco", "login", p.usuario);
        shell::GravarArquivoIni("dadosbanco", "senha", p.senha);
        shell::GravarArquivoIni("bd", "host", p.host);
        // The offline entries carry the second database's host, name and port, so opening the
        // server connection reaches servidor.
        shell::GravarArquivoIni("offline", "hostoffline", p.host);
        shell::GravarArquivoIni("offline", "nomeoffline", p.banco);
        shell::GravarArquivoIni("offline", "portaoffline", QString::number(p.porta));
        InstalarCadastroClienteUtil();
    }
    // The openers are cleared first, so nothing can open a form on a server that is about to go.
    // The server database is then dropped, the program folder is reset, and the base runs last.
    void TearDown() override {
        shell::DefinirAbridorCadastroCliente({});
        shell::DefinirAbridorCadastroClienteServidor({});
        servidor.reset();
        shell::definirPastaPrograma({});
        CadastroClienteTela::TearDown();
    }
    mesalto::teste::PastaTemporaria pasta;
    std::unique_ptr<mesalto::teste::BancoTeste> servidor;
};

TEST_F(CadastroClienteOffline, GravaNoServidorCopiaComOMesmoCodigoESobeASequencia) {
    // Two flags, because there are two nested modal windows and either handler might not run.
    bool abriu = false, cidade = false;
    AoAbrirModal<TFCadastroClienteUtilOffline>(
        [&](TFCadastroClienteUtilOffline& f) {
            EXPECT_EQ(f.lbCodigo->text(), "Código");
            // Shown from the server's sequence, left at 300.
            EXPECT_EQ(f.edCodigo->text(), "301");
            // Esc in the city picker leaves the customer without a city.
            AoAbrirModal<shell::TFSelecaoCidade>([](shell::TFSelecaoCidade& c) { QTest::keyClick(&c, Qt::Key_Escape); });
            // The click does not return until the picker closes, so its handler has to be set on
            // the line before.
            f.btnCidade->click();
            EXPECT_TRUE(f.TabCliente().FieldByName("codcidade").IsNull());
            EXPECT_FALSE(marcado(f, "telefone"));
            EXPECT_TRUE(marcado(f, "codcidade"));
            preencher(f);
            digitar(f.edCep, QStringLiteral("20000000"));
            // The server's document, typed bare, is a duplicate there.
            digitar(f.edCnpjCpf, QStringLiteral("52998224725"));
            // Masks the bare document. The duplicate must still be found, although the server
            // keeps it without punctuation.
            f.SairDocumento();
            AoAbrirModal<shell::TFSelecaoCidade>(
                [&](shell::TFSelecaoCidade& c) {
                    EXPECT_EQ(c.objectName(), "FSelecaoCidadeOffline");
                    EXPECT_EQ(c.DBGrid1->rowCount(), 2); // the server's cities
                    // Rio de Janeiro exists in the server's table alone, so finding it shows where
                    // the list comes from.
                    QTest::keyClicks(c.Edit1, "rio");
                    c.BitBtn1->click();
                },
                &cidade);
            f.btnCidade->click();
            EXPECT_EQ(f.cbCidade->currentText(), "Rio de Janeiro - RJ");
            mesalto::entrega_telas::teste::Retratar(&f, "cadastro_cliente_util_offline");
            // Same check as on the local form, this time for the server's transaction: the refusal
            // must be shown after it has ended.
            const int emTransacao = shell::DialogosEmTransacao();
            f.Confirmar();
            EXPECT_EQ(dialogos.Ultimo(), "CNPJ/CPF Já Cadastrado.");
            EXPECT_EQ(shell::DialogosEmTransacao(), emTransacao) << "the notice waits inside the server's transaction";
            // Removes the duplicate so that the second confirmation can pass. Clearing the edit
            // does not emit textEdited, so the signal is sent by hand, and the dataset field is
            // then set to null to leave no text behind.
            f.edCnpjCpf->clear();
            emit f.edCnpjCpf->textEdited(QString());
            f.TabCliente().FieldByName("cnpjcpf").SetValue(QVariant());
            f.Confirmar();
        },
        &abriu);
    // Goes through the shell, so the installed opener chooses the form; with this register it has
    // to be the offline one.
    const int cod = shell::CadastrarCliente(conn());
    EXPECT_TRUE(abriu) << dialogos.Textos().join(" | ").toStdString() << [&] {
        // Evaluated for the failure message: the recorded dialogs and the log files of the
        // temporary folder tell why the form did not open, and that folder does not outlive the
        // test.
        QString t;
        for (const auto& i : QDir(pasta.caminho() + "/LOG").entryInfoList(QDir::Files)) {
            QFile f(i.absoluteFilePath());
            f.open(QIODevice::ReadOnly);
            t += QString::fromUtf8(f.readAll());
        }
        return t.toStdString();
    }();
    EXPECT_TRUE(cidade);
    EXPECT_EQ(cod, 301);
    const auto noServidor = linha(servidor->conexao(), 301);
    // Needed before the comparison below, since two missing rows would give two empty lists and
    // compare as equal.
    ASSERT_FALSE(noServidor.isEmpty());
    // Position 4 is the city: 21, picked from the server's list.
    EXPECT_EQ(noServidor.value(4), 21);
    // The local copy has the same code and the same six columns as the server's row.
    EXPECT_EQ(linha(conn(), 301), noServidor);
    // The local sequence was moved past the copied code.
    EXPECT_EQ(conn().executar(QStringLiteral("insert into cliente (razaosocialnome) values ('LOCAL') returning codcliente"))
                  .unicoValor()
                  .toInt(),
              302);

    // Port 1 makes the server unreachable. Registration is then refused with a message and 0,
    // rather than falling back to a customer saved just in the local database.
    shell::GravarArquivoIni("offline", "portaoffline", "1");
    EXPECT_EQ(shell::CadastrarCliente(conn()), 0);
    EXPECT_EQ(dialogos.Ultimo(), "Função Não Disponível!");
}

} // namespace
