// Errors reach the operator only as the Portuguese sentence of their cause;
// the server's text and the statement stay in the error log.
#include "plataforma/bd/conexao.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/dados/erro_dados.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/erro_operador.h"
#include "shell/log.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::shell;

namespace {

// Each test gets a database and a temporary program folder. The folder and program name are global
// settings, so TearDown empties them before the base class closes down, leaving nothing pointing
// at a folder that is about to go.
class ErroOperador : public teste::TesteComBanco {
protected:
    void SetUp() override {
        teste::TesteComBanco::SetUp();
        definirPastaPrograma(pasta.caminho());
        definirNomePrograma(QStringLiteral("Mesalto"));
    }
    void TearDown() override {
        definirPastaPrograma({});
        definirNomePrograma({});
        teste::TesteComBanco::TearDown();
    }
    // A log that cannot be opened reads as empty text, so a missing log fails the contains check
    // instead of stopping the test.
    QString logErros() {
        QFile f(caminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    teste::PastaTemporaria pasta;
};

TEST_F(ErroOperador, cadaCausaDoBancoViraSuaFraseEOTextoCompletoVaiParaOLog) {
    conn().executar(QStringLiteral("create table cli (id int primary key, nome text not null)"));
    conn().executar(QStringLiteral("insert into cli values (1, 'Ana')"));
    // Each statement breaks one rule of the table cli: a repeated primary key, a null in a not
    // null column, and text where an integer is expected.
    struct Caso {
        const char* sql;
        const char* frase;
    };
    const Caso casos[] = {
        {"insert into cli values (1, 'Bia')", "Já existe um registro com estes dados."},
        {"insert into cli values (2, null)", "O banco de dados recusou um valor: confira os dados informados."},
        {"insert into cli values ('x', 'Bia')", "O banco de dados recusou um valor fora do formato ou do limite."},
    };
    for (const Caso& c : casos) {
        // through a dataset as the screens use them, and straight on the connection
        dados::Consulta q(conn());
        q.SetSQL(QString::fromLatin1(c.sql));
        try {
            q.ExecSQL();
            // Reached only if the statement succeeds. Without it a row that raised no error would
            // pass unnoticed, since the expectations sit in the catch block.
            ADD_FAILURE() << c.sql;
        } catch (const std::exception& e) {
            EXPECT_EQ(RegistrarErroOperador(e, QStringLiteral("Teste")), QString::fromUtf8(c.frase)) << c.sql;
        }
        try {
            conn().executar(QString::fromLatin1(c.sql));
            ADD_FAILURE() << c.sql;
        } catch (const std::exception& e) {
            // With a third argument the result has two lines: the caller's sentence about what was
            // not done, then the sentence for the cause.
            EXPECT_EQ(RegistrarErroOperador(e, QStringLiteral("Teste"), QStringLiteral("O cliente não foi gravado.")),
                      QStringLiteral("O cliente não foi gravado.\n") + QString::fromUtf8(c.frase));
        }
        // The log keeps growing from case to case, so the check looks for this case's own
        // statement after the "Comando: " label.
        EXPECT_TRUE(logErros().contains(QStringLiteral("Comando: ") + QString::fromLatin1(c.sql))) << c.sql;
    }
    // a record another terminal holds
    conn().executar(QStringLiteral("set lock_timeout = 200"));
    auto outro = banco().novaConexao();
    // The row lock from "for update" lasts only as long as its transaction, so tr has to stay open
    // until the update on the first connection has failed.
    bd::Transacao tr(*outro);
    outro->executar(QStringLiteral("select * from cli where id = 1 for update"));
    try {
        conn().executar(QStringLiteral("update cli set nome = 'Ana Maria' where id = 1"));
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_EQ(TextoErroOperador(e),
                  QStringLiteral("Outro terminal está usando este registro. Tente de novo em instantes."));
    }
}

TEST_F(ErroOperador, textoDeBibliotecaOuDoServidorNuncaPassaParaOOperador) {
    // Samples of what must be caught: a server message behind a Portuguese opening, a socket
    // failure, an SQLSTATE code, a statement after a line break, and a bare select with a
    // parameter.
    const char* tecnicos[] = {
        "O movimento continua aberto: server closed the connection unexpectedly",
        "connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: No such file or directory",
        "Falha [SQLSTATE 23505]",
        "algo\nComando: update movimentoacumulado set valor = 1 where codmovimento = 3",
        "select f.codfuncionario from funcionario f where f.usuario = $1",
    };
    for (const char* t : tecnicos) {
        EXPECT_TRUE(TemTextoTecnico(QString::fromUtf8(t))) << t;
        // Wrapped in a plain std::runtime_error, the way a library would throw it, so the text has
        // no type vouching for it.
        const std::runtime_error e(t);
        EXPECT_FALSE(TextoErroOperador(e).contains(QStringLiteral("server"))) << t;
        EXPECT_FALSE(TextoErroOperador(e).contains(QStringLiteral("Comando"))) << t;
    }
    // Our sentences pass as the system's own type; the same words in a
    // library's type are anyone's.
    for (erros::ModeloFrase t : {erros::ModeloFrase("Informe a quantidade."), erros::ModeloFrase("A mesa 12 já está fechada."),
                                 erros::ModeloFrase("Selecione um produto da lista.")}) {
        EXPECT_FALSE(TemTextoTecnico(QString::fromUtf8(t.texto()))) << t.texto();
        EXPECT_EQ(shell::TextoErroOperador(erros::ErroOperador(t)), QString::fromUtf8(t.texto()));
        // The exception's type decides, not its wording: TemTextoTecnico finds nothing technical
        // in this sentence, yet coming from std::runtime_error it is replaced by the generic text.
        EXPECT_EQ(shell::TextoErroOperador(std::runtime_error(t.texto())), erros::TextoGenericoOperador());
    }
}

// Every way to the operator's screen: what a dialog, notice or status text is
// given never comes from the server's text or the statement.
TEST(ErroOperadorFontes, nenhumTextoDoServidorOuComandoChegaAUmDialogo) {
    // The sources are located relative to the database folder of the tests. If that layout
    // changes, the assertion below stops the test rather than letting it scan nothing.
    const QString raiz = QDir(teste::pastaDb() + QStringLiteral("/../src")).absolutePath();
    ASSERT_TRUE(QDir(raiz).exists()) << raiz.toStdString();
    // Names of the calls that put text before the operator, followed by an opening parenthesis. A
    // new function of that kind has to be added here to be covered by the scan.
    const QRegularExpression saida(QStringLiteral(
        "\\b(ExibirMensagem|exibirAviso|Mensagem|aviso|avisar|Avisar|AvisoErro|Informar|InformarV2|"
        "InformarFalhaCrm|Mostrar|RelatarControleDB|MensagemEntrega|AvisarEntrega|QMessageBox::\\w+|setText|"
        "definirStatus|m_msg)\\s*\\("));
    const QRegularExpression tecnico(
        QStringLiteral("textoCompleto\\(\\)|\\.comando\\(\\)|\"Comando:|SQLSTATE|\\.detalhe\\(\\)"));
    const QRegularExpression libpq(QStringLiteral("PQ(error|resultError)Message|PQresultErrorField"));
    // Captures the name given to the caught exception, with or without the namespaces: "catch
    // (const bd::ErroBD& e)" yields "e".
    const QRegularExpression capturaBD(
        QStringLiteral("catch\\s*\\(\\s*const\\s+(?:mesalto::)?(?:bd::)?ErroBD\\s*&\\s*(\\w+)\\s*\\)"));
    QStringList faltas;
    int arquivos = 0;
    QDirIterator it(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString rel = QDir(raiz).relativeFilePath(caminho);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ++arquivos;
        const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Only files under plataforma/bd/ may ask libpq for its error text; elsewhere any such
        // call is reported.
        const bool camadaBD = rel.startsWith(QStringLiteral("plataforma/bd/"));
        for (int i = 0; i < linhas.size(); ++i) {
            const QString& l = linhas[i];
            const QString onde = QStringLiteral("%1:%2: %3").arg(rel).arg(i + 1).arg(l.trimmed());
            if (!camadaBD && libpq.match(l).hasMatch())
                faltas << QStringLiteral("libpq fora da camada do banco: ") + onde;
            // Both patterns have to match on the same line for it to be reported.
            if (saida.match(l).hasMatch() && tecnico.match(l).hasMatch())
                faltas << QStringLiteral("texto técnico na tela: ") + onde;
            const auto m = capturaBD.match(l);
            if (!m.hasMatch())
                continue;
            // For a variable named e this is "e.mensagem()", the text searched for in the lines of
            // the handler.
            const QString servidor = m.captured(1) + QStringLiteral(".mensagem()");
            // Looks at no more than the 13 lines after the catch, and stops at the end of the
            // file: a catch at index 10 covers indexes 11 to 23.
            for (int j = i + 1; j < std::min<int>(i + 14, int(linhas.size())); ++j) {
                // The next catch begins another handler, where the same variable name may belong
                // to a different exception type.
                if (linhas[j].contains(QStringLiteral("catch")))
                    break;
                if (linhas[j].contains(servidor) && saida.match(linhas[j]).hasMatch())
                    faltas << QStringLiteral("mensagem do servidor na tela: ") +
                                  QStringLiteral("%1:%2: %3").arg(rel).arg(j + 1).arg(linhas[j].trimmed());
            }
        }
    }
    // A scan that found few files would report no faults and pass, so a minimum count is required.
    EXPECT_GT(arquivos, 500);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
