/*
 * Checks the rules for opening a table on a test database. Confirmar takes the typed table, the
 * seller's position in the list and the number of people; it either refuses, filling in a text, a
 * tone and the field to focus, or opens the table, which TomarMesa then hands over. The rules read
 * a settings object shared by the whole process, so the fixture lends it the test's connection and
 * the tests change settings before they build the rules.
 */
#include "dialogos_falsos.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "fixture.h"
#include "mesa/abrir_mesa_v2.h"

namespace mesalto::mesa::teste_mesa {
namespace {

// Ties the shared settings object to the fixture's connection for the length of one test. The
// connection is given before Recarregar, which reads through it.
class AbrirMesaTeste : public MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
    }
    void TearDown() override {
        // Detached before the base class ends, so the shared object does not keep a pointer to
        // this fixture's connection.
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    // Changes a setting and reloads, because the settings object would otherwise go on with the
    // values it read before.
    void definir(const QString& sql) {
        conn().executar(sql);
        cfg().Recarregar();
    }
    QString status(int mesa) {
        return valor(QStringLiteral("select status from mesa where codmesa = :m"), {{QStringLiteral("m"), mesa}})
            .toString();
    }
    teste_v2::DialogosFalsos v2;
};

TEST_F(AbrirMesaTeste, RecusasDeixamODialogoAberto) {
    // Table 2 is opened beforehand so that the "002" case meets a table already in use.
    ctrl->AbrirMesa(2, 1, 1, {}, {}, {});
    TRegrasAbrirMesaV2 r(*ctrl, 1);
    r.DefinirVendedores({2, 1});
    const struct {
        const char* nome;
        // Position in the seller list, not a seller code; -1 means none chosen. Only the last case
        // uses it, with a valid free table, so that the seller is the one thing wanting.
        int indice;
        const char* texto;
        TTomAvisoV2 tom;
        TCampoAbrirMesa foco;
    } casos[] = {
        {"", 0, "Informe a mesa que deseja abrir.", TTomAvisoV2::taAlerta, TCampoAbrirMesa::cfMesa},
        {"  0 ", 0, "Informe a mesa que deseja abrir.", TTomAvisoV2::taAlerta, TCampoAbrirMesa::cfMesa},
        {"A", 0, "Mesa \"A\" não localizada.", TTomAvisoV2::taErro, TCampoAbrirMesa::cfMesa},
        {"99", 0, "Mesa \"99\" não localizada.", TTomAvisoV2::taErro, TCampoAbrirMesa::cfMesa},
        {"002", 0, "Mesa 2 já está aberta.", TTomAvisoV2::taAlerta, TCampoAbrirMesa::cfMesa},
        {"3", -1, "Informe o atendente.", TTomAvisoV2::taAlerta, TCampoAbrirMesa::cfAtendente},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRecusaAbrirMesa recusa;
        EXPECT_FALSE(r.Confirmar(QString::fromUtf8(c.nome), c.indice, 1, {}, recusa));
        EXPECT_EQ(recusa.Texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(recusa.Tom, c.tom);
        EXPECT_EQ(recusa.Foco, c.foco);
    }
    // The last case named the free table 3, so a refusal for the seller must leave it untouched.
    EXPECT_EQ(status(3), QStringLiteral("LIVRE"));
    EXPECT_FALSE(v2.visivel);
}

TEST_F(AbrirMesaTeste, NomeComZerosAbreAMesaComUmaPessoa) {
    TRegrasAbrirMesaV2 r(*ctrl, 1);
    r.DefinirVendedores({2, 1});
    // Logged seller 1 sits at position 1 of the list {2, 1}. MostrarLogado takes a position too,
    // hence true for 1 and false for 0.
    EXPECT_EQ(r.IndiceInicial(), 1);
    EXPECT_TRUE(r.MostrarLogado(1));
    EXPECT_FALSE(r.MostrarLogado(0));
    EXPECT_FALSE(r.PessoasVisivel());
    TRecusaAbrirMesa recusa;
    // Position 0 is seller 2, who must be on the order in place of the logged seller 1. The 7
    // people are ignored because the question is off, and the order gets 1.
    ASSERT_TRUE(r.Confirmar(QStringLiteral("004"), 0, 7, {}, recusa)) << recusa.Texto.toStdString();
    const auto mesa = r.TomarMesa();
    ASSERT_TRUE(mesa);
    EXPECT_EQ(mesa->Codmesa, 4);
    EXPECT_EQ(status(4), QStringLiteral("ABERTA"));
    const auto p = conn().executar(QStringLiteral("select p.numpessoas, p.codvendedor from pedido p join mesa m "
                                                  "on m.codpedido = p.codpedido where m.codmesa = 4"));
    EXPECT_EQ(p.valor(0, 0).toInt(), 1); // people not asked
    EXPECT_EQ(p.valor(0, 1).toInt(), 2);
    EXPECT_TRUE(v2.visivel); // the caller hides it after its reload
}

TEST_F(AbrirMesaTeste, AtendenteOcultoSoComVendedorLogado) {
    definir(QStringLiteral("update configuracao2 set naoinformaratendentemesa = true"));
    TRegrasAbrirMesaV2 comVendedor(*ctrl, 2);
    EXPECT_FALSE(comVendedor.AtendenteVisivel());
    // With the panel hidden there is no position to choose from, so -1 falls back to the logged
    // seller.
    EXPECT_EQ(comVendedor.VendedorEscolhido(-1), 2);
    // a logged user who is no seller gets the panel instead of "Informe o atendente." forever
    TRegrasAbrirMesaV2 semVendedor(*ctrl, 0);
    EXPECT_TRUE(semVendedor.AtendenteVisivel());
    semVendedor.DefinirVendedores({1, 2});
    // Code 0 is not in the list, so nobody is preselected and the user has to pick; position 0
    // then lets the table open.
    EXPECT_EQ(semVendedor.IndiceInicial(), -1);
    TRecusaAbrirMesa recusa;
    EXPECT_TRUE(semVendedor.Confirmar(QStringLiteral("5"), 0, 1, {}, recusa));
}

TEST_F(AbrirMesaTeste, PessoasEClientePerguntadosClienteCanceladoNaoAbre) {
    definir(QStringLiteral("update configuracao set informaqtdpessoasmesa = true"));
    definir(QStringLiteral("update configuracao2 set app_restaurante_nomeaberturamesa = true"));
    TRegrasAbrirMesaV2 r(*ctrl, 1);
    r.DefinirVendedores({1});
    TRecusaAbrirMesa recusa;
    // 0.4 rounds to 0 people and is refused, while the 2.6 further down rounds to 3.
    EXPECT_FALSE(r.Confirmar(QStringLiteral("3"), 0, 0.4, {}, recusa));
    EXPECT_EQ(recusa.Texto, QStringLiteral("Informe a quantidade de pessoas."));
    EXPECT_EQ(recusa.Foco, TCampoAbrirMesa::cfPessoas);

    int perguntas = 0;
    bool aceitar = false;
    // Stands in for the customer question. The first call fills in a name and a phone but returns
    // false, as a cancelled dialog would; the second returns true and checks that nothing of the
    // first was kept.
    auto cliente = [&](const QString& mesa, QString& nome, QString& tel, const QString& conf) {
        ++perguntas;
        EXPECT_EQ(mesa, QStringLiteral("3"));
        EXPECT_EQ(conf, QStringLiteral("Abrir mesa 3"));
        if (perguntas == 1) {
            nome = QStringLiteral("Rita");
            tel = QStringLiteral("11");
        } else {
            EXPECT_TRUE(nome.isEmpty()); // a cancelled answer is not kept
            nome = QStringLiteral("Rita");
        }
        return aceitar && perguntas > 1;
    };
    EXPECT_FALSE(r.Confirmar(QStringLiteral("3"), 0, 3, cliente, recusa));
    // Cancelling returns false like a refusal, but with an empty text, which is how a caller can
    // tell that there is no notice to show.
    EXPECT_TRUE(recusa.Texto.isEmpty());
    EXPECT_EQ(status(3), QStringLiteral("LIVRE"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pedido")).toInt(), 0);
    aceitar = true;
    EXPECT_TRUE(r.Confirmar(QStringLiteral("3"), 0, 2.6, cliente, recusa));
    EXPECT_EQ(valor(QStringLiteral("select p.numpessoas from pedido p join mesa m on m.codpedido = p.codpedido "
                                   "where m.codmesa = 3"))
                  .toInt(),
              3);
}

} // namespace
} // namespace mesalto::mesa::teste_mesa
