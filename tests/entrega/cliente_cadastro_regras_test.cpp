// Rules of the quick customer registration forms on PostgreSQL.
#include "entrega/cliente_cadastro_regras.h"

#include "shell/cadastro_cliente.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

TCamposObrigatoriosCliente completo() {
    TCamposObrigatoriosCliente c;
    c.Nome = QStringLiteral("ANA");
    c.Logradouro = QStringLiteral("Rua A");
    c.Numero = QStringLiteral("10");
    c.Bairro = QStringLiteral("Centro");
    c.Cep = QStringLiteral("12345-678");
    c.CodCidade = 7;
    return c;
}

TEST(CadastroClienteRegras, CamposExigidosConformeOModo) {
    const QString incompleto = QString::fromUtf8(MensagemCadastroIncompleto);
    // An empty esperado means the form accepts the customer. The callback gets the settings as
    // well as the customer because some cases turn on a requirement and leave the customer as it
    // was.
    struct Caso {
        const char* nome;
        std::function<void(TCamposObrigatoriosCliente&, TConfigCadastroCliente&)> mudar;
        bool servidor;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"completo", [](auto&, auto&) {}, false, {}},
        {"cep sem traço", [](auto& c, auto&) { c.Cep = "12345678"; }, false, {}},
        {"cep de cinco dígitos", [](auto& c, auto&) { c.Cep = "12345"; }, false, incompleto},
        {"cep com letras", [](auto& c, auto&) { c.Cep = "1234a-678"; }, true, incompleto},
        {"nome em branco", [](auto& c, auto&) { c.Nome = "   "; }, false, incompleto},
        {"sem cidade", [](auto& c, auto&) { c.CodCidade = 0; }, true, incompleto},
        {"sem número", [](auto& c, auto&) { c.Numero = ""; }, false, incompleto},
        {"nascimento exigido", [](auto&, auto& cfg) { cfg.NascimentoObrigatorio = true; }, false, incompleto},
        {"nascimento dado",
         [](auto& c, auto& cfg) {
             // Demanding the birth date and giving one belong together here: with the flag alone,
             // the case above is refused.
             cfg.NascimentoObrigatorio = true;
             c.Nascimento = QDate(1990, 1, 2);
         },
         false,
         {}},
        {"telefone exigido", [](auto&, auto& cfg) { cfg.TelefoneObrigatorio = true; }, true, incompleto},
        {"facultativo só com o nome",
         [](auto& c, auto& cfg) {
             // Emptying the whole baseline before setting the name proves that optional mode asks
             // for nothing else.
             cfg.CamposFacultativos = true;
             c = TCamposObrigatoriosCliente{};
             c.Nome = "ANA";
         },
         false,
         {}},
        {"facultativo sem nome",
         [](auto& c, auto& cfg) {
             // The rest of the address stays filled, so the refusal comes from the name, and it
             // has its own message instead of the general one.
             cfg.CamposFacultativos = true;
             c.Nome = "";
         },
         false,
         QStringLiteral("Cadastro Incompleto, Informe o Campo Razão Social / Nome")},
        // The server form has no optional mode.
        {"facultativo no servidor",
         [](auto& c, auto& cfg) {
             // The same customer and settings pass with servidor false. With servidor true the
             // flag has no effect and the blank address makes the registration incomplete.
             cfg.CamposFacultativos = true;
             c = TCamposObrigatoriosCliente{};
             c.Nome = "ANA";
         },
         true,
         incompleto},
    };
    // Customer and settings are rebuilt on each round, so a flag turned on by one case can't reach
    // the next and a refusal can be laid to that case's own change.
    for (const auto& k : casos) {
        auto c = completo();
        TConfigCadastroCliente cfg;
        k.mudar(c, cfg);
        EXPECT_EQ(ValidarCamposCliente(cfg, k.servidor, c), k.esperado) << k.nome;
    }
    // Formatting is not validation: eight digits get the dash after the fifth, while five digits
    // come back unchanged and are left for ValidarCamposCliente to refuse.
    EXPECT_EQ(CepComTraco("12345678"), "12345-678");
    EXPECT_EQ(CepComTraco("12345"), "12345");
}

TEST(CadastroClienteRegras, UFsEmOrdemComEX) {
    const auto& ufs = UFsCadastroCliente();
    // The count is the blank entry, the 26 states, the Federal District and EX: 1 + 26 + 1 + 1 =
    // 29.
    ASSERT_EQ(ufs.size(), 29);
    EXPECT_TRUE(ufs.first().isEmpty());
    // EX takes its alphabetical place between ES and GO; it is not appended after TO.
    EXPECT_EQ(ufs.indexOf("EX"), ufs.indexOf("ES") + 1);
    EXPECT_EQ(ufs.indexOf("GO"), ufs.indexOf("EX") + 1);
    EXPECT_EQ(ufs.last(), "TO");
}

class CadastroClienteBanco : public teste::TesteComBanco {
protected:
    // The rows mix punctuated and digits-only documents, and one has a null codigoficha, so both
    // forms of storage and the gap are covered. The customer codes are given explicitly, so this
    // insert draws nothing from the sequence.
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome, cnpjcpf, codigoficha) values "
                                       "(1, 'ANA', '529.982.247-25', 4), (2, 'BIA', '11144477735', null), "
                                       "(3, 'CIA', '11.222.333/0001-81', 9)"));
    }
    // Gives the code of a different customer who holds the document, or 0 when there is none. The
    // cod argument is the customer being edited, left out of the match; 0 stands for one not yet
    // saved.
    int outro(int cod, const QString& doc, bool servidor) { return ClienteComDocumento(conn(), cod, doc, servidor); }
};

TEST_F(CadastroClienteBanco, DocumentoDeOutroClienteEORecusa) {
    // Main database: the stored document begins with the formatted one.
    EXPECT_EQ(outro(0, "52998224725", false), 1);
    EXPECT_EQ(outro(1, "52998224725", false), 0); // the customer's own
    EXPECT_EQ(outro(0, "11222333000181", false), 3);
    // A blank document needs its own answer: under the "begins with" rule an empty prefix would
    // match all stored documents and refuse each customer without one.
    EXPECT_EQ(outro(0, "", false), 0);
    // Server: equal to the formatted or the cleaned document.
    EXPECT_EQ(outro(0, "111.444.777-35", true), 2);
    // Customer 1 is stored as 529.982.247-25, so bare digits match through the formatted form;
    // customer 2 above is stored as digits and matches through the cleaned one.
    EXPECT_EQ(outro(0, "52998224725", true), 1);
    EXPECT_EQ(outro(2, "11144477735", true), 0);
}

TEST_F(CadastroClienteBanco, FichaSeguinteEClienteApagado) {
    // The null of customer 2 is ignored: the highest number is 9, so the next is 10. Once all are
    // null there is no maximum and numbering starts at 1.
    EXPECT_EQ(ProximoCodigoFicha(conn()), 10);
    conn().executar(QStringLiteral("update cliente set codigoficha = null"));
    EXPECT_EQ(ProximoCodigoFicha(conn()), 1);
    // PostgreSQL holds a row lock until its transaction ends, so the transaction is opened before
    // the customer is locked.
    bd::Transacao t(conn());
    TravarClienteCadastro(conn(), 1);
    EXPECT_THROW(TravarClienteCadastro(conn(), 99), ErroCadastroCliente);
}

TEST_F(CadastroClienteBanco, SequenciaLocalSobeAteOCodigoENuncaDesce) {
    // Reading the sequence also uses up a value. After the advance to 500 the first draw gives
    // 501, and since 20 is lower and ignored, the second gives 502 instead of 21.
    auto proximo = [this] { return conn().executar(QStringLiteral("select nextval('cliente_codcliente_seq')")).unicoValor().toInt(); };
    shell::AvancarSequenciaCliente(conn(), 500);
    EXPECT_EQ(proximo(), 501);
    shell::AvancarSequenciaCliente(conn(), 20); // never down
    EXPECT_EQ(proximo(), 502);
    // Another terminal drawing meanwhile keeps its value.
    auto outra = banco().novaConexao();
    // nextval takes effect across connections at once and is not undone by a rollback. Advancing
    // to a value the other connection has already drawn must still leave the next draw above it.
    const int dela = outra->executar(QStringLiteral("select nextval('cliente_codcliente_seq')")).unicoValor().toInt();
    shell::AvancarSequenciaCliente(conn(), dela);
    EXPECT_GT(proximo(), dela);
}

} // namespace
