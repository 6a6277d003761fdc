#include "pagamento/caixa/email_fechamento.h"
#include "pagamento/conta/fixture.h"
#include "shell/email.h"

#include <QTemporaryDir>

namespace mesalto::pagamento::caixa {
namespace {

// The expected texts contain accents, so the literals have to be decoded as UTF-8 to compare
// equal.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(TextosEmailFechamento, AssuntosECorpos) {
    // Closing shared by every body, kept out of the table and appended in the comparison.
    const QString fimCorpo = U("\r\n\r\n\r\n\r\n\r\nMesalto - sistema para restaurantes");
    struct Caso {
        TTextoEmail t;
        const char *assunto, *corpo;
    } casos[] = {
        {TextoEmailOperador(U("ANA"), U("01/03/2026 09:00"), U("01/03/2026 23:10")),
         "Fechamento do Operador ANA ás 01/03/2026 23:10",
         "Segue Anexo Relatório de Fechamento de Operador\r\nData / Hora Abertura : 01/03/2026 09:00\r\n"
         "Data / Hora Fechamento : 01/03/2026 23:10"},
        {TextoEmailMovimentoGeral(U("01/03/2026 09:00"), U("01/03/2026 23:10")), "Movimento Geral até 01/03/2026 23:10",
         "Segue Anexo Relatório de Fechamento\r\nData / Hora Abertura : 01/03/2026 09:00\r\n"
         "Data / Hora Fechamento : 01/03/2026 23:10"},
        {TextoEmailCurvaABC(true, U("01/03/2026 09:00"), U("01/03/2026 23:10")),
         "Curva ABC por Valor - de 01/03/2026 09:00 até 01/03/2026 23:10",
         "Segue Anexo Relatório de Curva ABC por Valor\r\nData / Hora Inicial : 01/03/2026 09:00\r\n"
         "Data / Hora Final : 01/03/2026 23:10"},
        {TextoEmailCurvaABC(false, U("01/03/2026 09:00"), U("01/03/2026 23:10")),
         "Curva ABC por Quantidade - de 01/03/2026 09:00 até 01/03/2026 23:10",
         "Segue Anexo Relatório de Curva ABC por Quantidade\r\nData / Hora Inicial : 01/03/2026 09:00\r\n"
         "Data / Hora Final : 01/03/2026 23:10"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(c.t.Assunto, U(c.assunto));
        EXPECT_EQ(c.t.Corpo, U(c.corpo) + fimCorpo) << c.assunto;
    }
}

// Period reports written as files, counted.
struct RelatoriosFalsos : IRelatoriosFechamentoEmail {
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir pasta;
    QStringList feitos;
    // Notes the name, then writes a file holding just a PDF header, which is enough because these
    // tests count attachments and do not read them. A repeated name overwrites the file but is
    // still added to feitos.
    QString arquivo(const QString& nome) {
        feitos << nome;
        const QString p = pasta.filePath(nome + QStringLiteral(".pdf"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4");
        return p;
    }
    QString ImprimirFechamento(const QDateTime&, const QDateTime&) override { return arquivo(QStringLiteral("geral")); }
    // The curve's first argument becomes the file name, so the two curves end up in separate files
    // if their arguments differ.
    QString ImprimirCurvaABC(const QString& o, const QDateTime&, const QDateTime&) override { return arquivo(o); }
};

class EmailFechamentoTeste : public teste_conta::ContaTeste {
protected:
    void SetUp() override {
        // The base comes first because the statements below need its connection.
        ContaTeste::SetUp();
        conn().executar(QStringLiteral(
            "update configuracao2 set restenviarfechamentoporemail = true, restemailhost = 'smtp.local', "
            "restemailport = '587', restemailuser = 'caixa@cantina.com', restemailpass = 'segredo', "
            "restemailssl = true, restemaildestinatario = 'dono@cantina.com', restenviarreloperador = true, "
            "restenviarrelfechamento = true, restenviarrelacbpreco = true, restenviarrelabcquantidade = true"));
        conn().executar(QStringLiteral("update movimentoacumulado set datainicial = '2026-03-01 09:00', "
                                       "datafinal = '2026-03-01 23:10' where codmovimentoacumulado = 10"));
        DefinirRelatoriosFechamentoEmail(&relatorios);
        // Runs once per message and checks that the password and SSL setting arrive as stored. The
        // subject is noted before the result is returned, so failed sends are counted too.
        shell::DefinirEnviadorSmtp([this](const http::ConfigSmtp& c, const http::MensagemEmail& m) {
            EXPECT_EQ(c.senha, U("segredo"));
            EXPECT_TRUE(c.ssl);
            assuntos << m.assunto;
            anexos << int(m.anexos.size());
            // Looked up at each send, so a test can take the server down halfway.
            return http::ResultadoEmail{servidorVivo, servidorVivo ? QString() : U("Servidor inacessível")};
        });
        // The operator's report is handed in ready-made. Clearing the list afterwards leaves
        // feitos with only the files that the code under test asks for.
        operador = relatorios.arquivo(QStringLiteral("operador"));
        relatorios.feitos.clear();
    }
    void TearDown() override {
        // The sender captures this fixture and the producer is one of its members, so both are
        // withdrawn before teardown goes further.
        shell::DefinirEnviadorSmtp({});
        DefinirRelatoriosFechamentoEmail(nullptr);
        ContaTeste::TearDown();
    }
    RelatoriosFalsos relatorios;
    QStringList assuntos;
    QList<int> anexos;
    bool servidorVivo = true;
    QString operador;
};

TEST_F(EmailFechamentoTeste, RelatoriosDoPeriodoACadaRelatorioEntregue) {
    TEmailFechamento e(conn());
    e.EnviarEmailFechamento(10, operador);
    const QStringList umRelatorio{U("Fechamento do Operador CAIXA ás 01/03/2026 23:10"),
                                  U("Movimento Geral até 01/03/2026 23:10"),
                                  U("Curva ABC por Valor - de 01/03/2026 09:00 até 01/03/2026 23:10"),
                                  U("Curva ABC por Quantidade - de 01/03/2026 09:00 até 01/03/2026 23:10")};
    EXPECT_EQ(assuntos, umRelatorio);
    // One file per message: the reports are not bundled together.
    EXPECT_EQ(anexos, (QList<int>{1, 1, 1, 1}));
    // The close's next report (products moved) brings the period's reports
    // again, and so does a reprint later in the run.
    e.EnviarEmailFechamento(10, operador);
    EXPECT_EQ(assuntos, umRelatorio + umRelatorio);
    // Three period files for each of the two calls. The operator's file is not among them, since
    // the test made it.
    EXPECT_EQ(relatorios.feitos.size(), 6);
    // A new object behaves the same way: four more messages make 12 and three more files make 9.
    TEmailFechamento(conn()).EnviarEmailFechamento(10, operador);
    EXPECT_EQ(assuntos.size(), 12);
    EXPECT_EQ(relatorios.feitos.size(), 9);
}

TEST_F(EmailFechamentoTeste, ChavesEFalhas) {
    // Only the quantity curve on: the period's files are still made.
    conn().executar(QStringLiteral("update configuracao2 set restenviarreloperador = false, "
                                   "restenviarrelfechamento = false, restenviarrelacbpreco = false"));
    TEmailFechamento(conn()).EnviarEmailFechamento(10, operador);
    EXPECT_EQ(assuntos, QStringList{U("Curva ABC por Quantidade - de 01/03/2026 09:00 até 01/03/2026 23:10")});
    // The switches decide what is sent, not what is made: three files for a single message.
    EXPECT_EQ(relatorios.feitos.size(), 3);

    // An unreachable server: every send is tried, nothing raises.
    conn().executar(QStringLiteral("update configuracao2 set restenviarreloperador = true, restenviarrelfechamento = true"));
    assuntos.clear();
    // The value curve is still off, so the attempts are the operator's report, the general one and
    // the quantity curve. A failure on the first does not stop the other two.
    servidorVivo = false;
    EXPECT_NO_THROW(TEmailFechamento(conn()).EnviarEmailFechamento(10, operador));
    EXPECT_EQ(assuntos.size(), 3);

    // No recipient: nothing is produced nor sent.
    conn().executar(QStringLiteral("update configuracao2 set restemaildestinatario = '  '"));
    assuntos.clear();
    relatorios.feitos.clear();
    // A recipient made only of blanks counts as none, and the check comes before any report is
    // made.
    TEmailFechamento(conn()).EnviarEmailFechamento(10, operador);
    EXPECT_TRUE(assuntos.isEmpty());
    EXPECT_TRUE(relatorios.feitos.isEmpty());
}

} // namespace
} // namespace mesalto::pagamento::caixa
