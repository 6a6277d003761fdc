// A customer is found however the phone or the name was stored and however
// it is typed: the classic phone-order screen, the V2 picker and the check
// that offers an existing customer before a second one is registered, over
// customers written by every path the system has (plain digits from the
// entry forms, the classic mask, the marketplaces' forms, with and without
// accents). And a long street is kept whole or refused with a sentence.
#include "domain/controllers/cliente.h"
#include "entrega/bairro_regras.h"
#include "entrega/classica_listas.h"
#include "entrega/cliente_v2_regras.h"
#include "entrega/v2_fixture.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/texto_busca.h"

using namespace mesalto;
using namespace mesalto::entrega;

namespace {

class ClienteAchado : public teste_v2::EntregaV2 {};

// One stored customer, the path that writes it that way, and what an
// operator types to find it again.
struct Caso {
    const char* origem;
    const char* nome;
    const char* telefone;
    const char* celular;
    const char* digitadoFone;  // digits, as the phone search takes them
    const char* digitadoNome;  // without accents, in lower case
};
const Caso Casos[] = {
    {"entrada V2, só dígitos", "Antônio Carlos de Oliveira Brandão", "11987654321", "", "11987654321", "antonio carlos"},
    {"cadastro clássico (F4), dígitos do telefone", "José Araújo", "1132324545", "", "1132324545", "jose araujo"},
    {"máscara clássica", "Conceição Lima", "(11)3355-6677", "", "1133556677", "conceicao"},
    {"máscara com espaço", "Érica Souza", "(11) 3344-5566", "", "1133445566", "erica souza"},
    {"celular com espaço e hífen", "Açaí da Praça", "", "11 99887-7665", "11998877665", "acai da praca"},
    {"marketplace com +55", "Lúcia Gonçalves", "+55 11 91234-5678", "", "11912345678", "lucia goncalves"},
    {"marketplace 55 sem sinal", "Ângela Müller", "5511955554444", "", "11955554444", "angela"},
    {"sem acento gravado, buscado com", "Joao Batista", "(21)2222-3333", "", "2122223333", "JOÃO BAT"},
};

TEST_F(ClienteAchado, CadaFormaGravadaEAchadaPeloTelefoneEPeloNome) {
    QVector<int> cods;
    for (const auto& c : Casos)
        cods << inteiro("insert into cliente (razaosocialnome, telefone, celular) values (:n, :t, :c) returning codcliente",
                        {{"n", QString::fromUtf8(c.nome)}, {"t", QString::fromUtf8(c.telefone)},
                         {"c", QString::fromUtf8(c.celular)}});
    TRegrasTeleEntrega tele(*m_dm);
    tele.Abrir();
    for (int i = 0; i < int(std::size(Casos)); ++i) {
        const Caso& c = Casos[i];
        const bool celular = QByteArray(c.telefone).isEmpty();
        SCOPED_TRACE(c.origem);

        // the classic phone-order screen, in the mode of the column it is in
        tele.DefinirModo(celular ? TBuscaClienteTele::Celular : TBuscaClienteTele::Telefone);
        EXPECT_TRUE(tele.Buscar(QString::fromUtf8(c.digitadoFone)));
        EXPECT_EQ(tele.CodAtual(), cods[i]);
        tele.DefinirModo(TBuscaClienteTele::Nome);
        EXPECT_TRUE(tele.Buscar(QString::fromUtf8(c.digitadoNome)));
        EXPECT_EQ(tele.CodAtual(), cods[i]);

        // the V2 picker
        const auto porFone = BuscarClientesV2(conn(), QString::fromUtf8(c.digitadoFone));
        ASSERT_EQ(porFone.size(), 1);
        EXPECT_EQ(porFone[0].CodCliente, cods[i]);
        const auto porNome = BuscarClientesV2(conn(), QString::fromUtf8(c.digitadoNome));
        ASSERT_EQ(porNome.size(), 1);
        EXPECT_EQ(porNome[0].CodCliente, cods[i]);

        // registering the same person again offers this one, by the phone
        // typed as plain digits and by the name typed without accents
        const auto mesmoFone = ClientesParecidos(conn(), QStringLiteral("Outro Nome"),
                                                 celular ? QString() : QString::fromUtf8(c.digitadoFone),
                                                 celular ? QString::fromUtf8(c.digitadoFone) : QString());
        ASSERT_FALSE(mesmoFone.isEmpty());
        EXPECT_EQ(mesmoFone[0].CodCliente, cods[i]);
        EXPECT_TRUE(mesmoFone[0].MesmoTelefone);
        const auto mesmoNome =
            ClientesParecidos(conn(), SemAcentos(QString::fromUtf8(c.nome)).toLower(), QStringLiteral("1"), {});
        ASSERT_EQ(mesmoNome.size(), 1);
        EXPECT_EQ(mesmoNome[0].CodCliente, cods[i]);
        EXPECT_FALSE(mesmoNome[0].MesmoTelefone);
    }
}

TEST_F(ClienteAchado, OParecidoDizQuemEEDeixaDeFora) {
    const int ana = inteiro("insert into cliente (razaosocialnome, telefone, logradouro, numero) values "
                            "('Ana Souza', '(11) 3344-5566', 'Rua das Flores', '10') returning codcliente");
    inteiro("insert into cliente (razaosocialnome, telefone, inativo) values ('Ana Souza', '1133445566', true) "
            "returning codcliente");
    // the phone typed without the area code still names her
    auto r = ClientesParecidos(conn(), QStringLiteral("Beatriz"), QStringLiteral("33445566"), {});
    ASSERT_EQ(r.size(), 1) << "an inactive customer is not offered";
    EXPECT_EQ(r[0].CodCliente, ana);
    EXPECT_EQ(TextoClienteParecido(r[0]), QStringLiteral("Já existe um cliente com este telefone: Ana Souza (código %1, "
                                                         "(11) 3344-5566, Rua das Flores, 10).")
                                              .arg(ana));
    EXPECT_TRUE(ClientesParecidos(conn(), QStringLiteral("Ana Souza"), {}, {}, ana).isEmpty())
        << "the customer being altered is not its own look-alike";
    EXPECT_TRUE(ClientesParecidos(conn(), QStringLiteral("Ana Sou"), QStringLiteral("3344"), {}).isEmpty())
        << "part of a name, or fewer than 8 digits, is no one in particular";
}

// The 72-letter avenue: the entity, the column and the form's field agree on
// its size, it is stored and read whole, and a text longer than a column is
// refused with a sentence naming the field.
TEST_F(ClienteAchado, RuaLongaGravadaInteiraOuRecusadaComFrase) {
    const QString rua = QStringLiteral("Avenida Professor Doutor Francisco de Assis Vasconcelos Albuquerque Neto");
    ASSERT_EQ(rua.size(), 72);
    for (const char* coluna : {"razaosocialnome", "logradouro", "complemento", "bairro", "pontoreferencia", "telefone",
                               "celular"}) {
        const int declarado = domain::TamanhoColunaCliente(QString::fromLatin1(coluna));
        EXPECT_EQ(valor("select character_maximum_length from information_schema.columns "
                        "where table_name = 'cliente' and column_name = :c",
                        {{"c", QString::fromLatin1(coluna)}})
                      .toInt(),
                  declarado)
            << coluna << ": the entity declares the column's size";
    }
    EXPECT_EQ(TamanhoBairroCliente, domain::TamanhoColunaCliente(QStringLiteral("bairro")));
    EXPECT_EQ(LimiteCampoClienteV2(TCampoClienteV2::ccEndereco), 100);
    EXPECT_EQ(LimiteCampoClienteV2(TCampoClienteV2::ccTelefone), 20);

    TClienteV2 k;
    k.Nome = QStringLiteral("Rosângela");
    k.Celular = QStringLiteral("(11) 98765-4321");
    k.Logradouro = rua;
    const int cod = GravarClienteV2(conn(), k, {});
    EXPECT_EQ(LerClienteV2(conn(), cod)->Logradouro, rua);
    EXPECT_EQ(LerClienteV2(conn(), cod)->Celular, QStringLiteral("(11) 98765-4321"));
    EXPECT_TRUE(valor("select clienteentrega(:c)", {{"c", cod}}).toString().contains(rua)) << "the courier's guide";

    k.Logradouro = rua + rua;
    const auto v = ValidarClienteV2(k);
    EXPECT_EQ(v.Campo, TCampoClienteV2::ccEndereco);
    EXPECT_EQ(v.Mensagem, QStringLiteral("O endereço tem 144 letras e cabem 100: abrevie para gravar."));
    EXPECT_THROW(GravarClienteV2(conn(), k, {}), std::exception) << "refused, not cut";
}

// The marketplaces' customers keep their street whole too, and a cut the
// ORM still makes is written to the error log.
TEST_F(ClienteAchado, OCorteDoORMNaoESilencioso) {
    QStringList log;
    erros::GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + ": " + texto; };
    domain::TCliente c;
    c.Razaosocialnome = QString(120, QLatin1Char('x'));
    c.Logradouro = QStringLiteral("Avenida Professor Doutor Francisco de Assis Vasconcelos Albuquerque Neto");
    domain::TController_Cliente(conn()).Salvar(c);
    erros::GravadorErroOperador = nullptr;
    EXPECT_EQ(valor("select logradouro from cliente where codcliente = :c", {{"c", c.Codcliente}}).toString(),
              c.Logradouro);
    EXPECT_EQ(valor("select length(razaosocialnome) from cliente where codcliente = :c", {{"c", c.Codcliente}}).toInt(),
              100);
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains("razaosocialnome")) << log[0].toStdString();
    EXPECT_TRUE(log[0].contains("120")) << log[0].toStdString();
}

} // namespace
