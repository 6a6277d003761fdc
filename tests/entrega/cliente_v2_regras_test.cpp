/*
 * Checks how a customer is searched for, validated, saved and read back, first as plain text rules
 * and then against PostgreSQL. A search text becomes either a telephone pattern or a folded text
 * pattern, and BuscarClientesV2 returns rows with the address, the supporting line and the order
 * history ready to show. The search depends on the busca_cliente table, which has to follow each
 * change made to cliente, whoever makes it. Saving also takes the list of registered
 * neighbourhoods, so that list must be read before GravarClienteV2 is called.
 */
#include "entrega/bairro_regras.h"
#include "entrega/cliente_v2_regras.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

// A search that isn't blank fills exactly one of the two patterns. Digits with nothing but
// telephone separators around them go to Telefone, with the separators dropped; the rest goes to
// Texto, in upper case and without accents. A comma is not a separator, so "9,5" is text.
TEST(BuscaClienteV2, ParametrosPorTipoDeTexto) {
    struct Caso {
        const char* busca;
        const char* texto;
        const char* fone;
    } casos[] = {
        {"", "", ""},
        {"   ", "", ""},
        {" 9988 ", "", "%9988%"},
        // a telephone typed with its punctuation is its digits
        {"99 88", "", "%9988%"},
        {"99-88", "", "%9988%"},
        {"3322-11", "", "%332211%"},
        {"(11) 3322-1100", "", "%1133221100%"},
        {"+55 (11) 3322.1100", "", "%551133221100%"},
        {"11\t3322/1100", "", "%1133221100%"},
        // a letter or other punctuation makes it text; punctuation alone too
        {"3322-11a", "%3322-11A%", ""},
        {"33#22", "%33#22%", ""},
        {"()-", "%()-%", ""},
        {"9,5", "%9,5%", ""},
        {"maria", "%MARIA%", ""},
        {"50%_a\\b", "%50\\%\\_A\\\\B%", ""},
        {"joão", "%JOAO%", ""},  // as upper(remove_acento(...)) holds it
        {"Conceição Ñandú", "%CONCEICAO NANDU%", ""},
    };
    // In the case holding a percent sign, an underscore and a backslash, all three come out with a
    // backslash before them, because LIKE would otherwise read them as wildcards or as its escape
    // character.
    for (const auto& k : casos) {
        const auto p = ParametrosBuscaCliente(QString::fromUtf8(k.busca));
        EXPECT_EQ(p.Texto, QString::fromUtf8(k.texto)) << k.busca;
        EXPECT_EQ(p.Telefone, QString::fromUtf8(k.fone)) << k.busca;
    }
    // The text for an empty list depends on the trimmed search: blank asks the user to type,
    // anything else reports that nobody was found.
    EXPECT_EQ(TextoListaClienteVazia(QStringLiteral(" ")), QStringLiteral("Digite para procurar"));
    EXPECT_EQ(TextoListaClienteVazia(QStringLiteral("x")), QStringLiteral("Nenhum cliente encontrado"));
}

class ClientesV2 : public TesteComBanco {
protected:
    // Number, neighbourhood and complement are the same for all customers made here, which is
    // where the '10', 'Centro' and 'ap 2' expected in the results come from. Returns the code the
    // database generated.
    int cliente(const QString& nome, const QString& fone, const QString& cel = {}, const QString& rua = {}) {
        return conn()
            .executar(QStringLiteral("insert into cliente (razaosocialnome, telefone, celular, logradouro, numero, bairro, "
                                     "complemento) values (:n, :f, :c, :r, '10', 'Centro', 'ap 2') returning codcliente"),
                      {{"n", nome}, {"f", fone}, {"c", cel}, {"r", rua}})
            .unicoValor()
            .toInt();
    }
};

TEST_F(ClientesV2, BuscaPorTelefoneNomeEEndereco) {
    const int ana = cliente(QStringLiteral("Ana Souza"), QStringLiteral("(11) 3344-5566"), {}, QStringLiteral("Rua das Flores"));
    const int bia = cliente(QStringLiteral("Bia 50%"), {}, QStringLiteral("11 99887.7665"));
    // A decoy for the wildcard checks: were the percent sign of "50%" not escaped, this customer
    // would be found as well.
    cliente(QStringLiteral("Bia 500"), QStringLiteral("1234"));
    // The last delivery address is filled in beside the ordinary one. It wins in the result, while
    // the complement still comes from the customer's own columns.
    conn().executar(QStringLiteral("update cliente set ultimoendereco = 'Av Brasil', numeroultimoendereco = '77', "
                                   "bairroultimoendereco = 'Alto', tempoultimoendereco = '15', pontoreferencia = 'padaria' "
                                   "where codcliente = %1").arg(bia));
    conn().executar(QStringLiteral("insert into entrega (codcliente, datahorasolicitacao, tipo) values "
                                   "(%1, '2026-03-05 10:00', 'ENTREGA'), (%1, '2026-04-07 10:00', 'ENTREGA')").arg(bia));
    conn().executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, sequenciaacrescimo) "
                                   "select codentrega, 1, 1, 0 from entrega where codcliente = %1").arg(bia));

    // Matching is on digits and may start anywhere: the stored (11) 3344-5566 reads as 1133445566,
    // which contains 33445566.
    auto r = BuscarClientesV2(conn(), QStringLiteral("33445566"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].CodCliente, ana);
    EXPECT_EQ(r[0].Historico, QStringLiteral("sem pedido"));
    EXPECT_EQ(r[0].Endereco, QStringLiteral("Rua das Flores, 10"));
    EXPECT_EQ(r[0].Apoio, QStringLiteral("Centro - ap 2"));
    // a telephone typed with punctuation finds it digit for digit, whatever
    // punctuation is stored
    for (const char* fone : {"3344-5566", "(11) 3344-5566", "11 3344 5566", "3344-55"}) {
        r = BuscarClientesV2(conn(), QString::fromLatin1(fone));
        // ASSERT leaves the test when the size is wrong, so r[0] below is not read from an empty
        // list.
        ASSERT_EQ(r.size(), 1) << fone;
        EXPECT_EQ(r[0].CodCliente, ana) << fone;
    }
    // This number is stored in celular as 11 99887.7665 and Bia was given no telephone, so the
    // mobile column has to be searched too.
    ASSERT_EQ(BuscarClientesV2(conn(), QStringLiteral("99887-7665")).size(), 1);
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("99887-7665"))[0].CodCliente, bia);

    r = BuscarClientesV2(conn(), QStringLiteral("998877665"));
    ASSERT_EQ(r.size(), 1);
    // The history is the number of orders and the day of the latest: two deliveries, on 5 March
    // and 7 April, give "2 - 07/04".
    EXPECT_EQ(r[0].Historico, QStringLiteral("2 - 07/04"));
    EXPECT_EQ(r[0].Endereco, QStringLiteral("Av Brasil, 77"));
    // The parts are neighbourhood, complement, delivery time and reference point, joined by
    // dashes. Ana has neither of the last two, and her line ends after the complement with no
    // dangling dash.
    EXPECT_EQ(r[0].Apoio, QStringLiteral("Alto - ap 2 - ~15 min - padaria"));

    r = BuscarClientesV2(conn(), QStringLiteral("flores"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].CodCliente, ana);
    // Only the last delivery address contains this street, so it is searchable even when the
    // registered address differs.
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("brasil")).size(), 1);
    // % and _ match themselves.
    r = BuscarClientesV2(conn(), QStringLiteral("50%"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].CodCliente, bia);
    // As a wildcard the underscore would match the space in both "Bia 50%" and "Bia 500"; taken
    // literally it matches nobody.
    EXPECT_TRUE(BuscarClientesV2(conn(), QStringLiteral("bia_5")).isEmpty());
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("bia")).size(), 2);
    // A blank search must stop early, since a pattern with nothing between its percent signs would
    // list the whole register.
    EXPECT_TRUE(BuscarClientesV2(conn(), QStringLiteral("  ")).isEmpty());
}

// The search reads each customer's folded texts kept beside the register:
// whatever changes a customer (a form, another program's statement, a
// delete, the code itself) the next search finds what the row holds now.
TEST_F(ClientesV2, BuscaSegueOCadastroDepoisDeCadaMudanca) {
    const int cod = cliente(QStringLiteral("Glória Peres"), QStringLiteral("(11) 3322-1100"), {}, QStringLiteral("Rua Um"));
    // Runs a fresh search on each call and returns the codes found. Comparing the whole list also
    // catches a customer returned twice or a stale entry beside the current one.
    const auto codigos = [&](const char* busca) {
        QList<int> r;
        for (const auto& k : BuscarClientesV2(conn(), QString::fromUtf8(busca)))
            r << k.CodCliente;
        return r;
    };
    EXPECT_EQ(codigos("gloria"), QList<int>{cod});
    // One plain SQL statement changes name, street and telephone, with no form involved. The old
    // words must stop matching as well as the new ones start, because a leftover text would find
    // the customer under data the row no longer has.
    conn().executar(QStringLiteral("update cliente set razaosocialnome = 'Glória Maria', logradouro = 'Travessa Dois', "
                                   "telefone = null, celular = '+55 11 98888-7777' where codcliente = :c"),
                    {{"c", cod}});
    EXPECT_TRUE(codigos("peres").isEmpty());
    EXPECT_TRUE(codigos("rua um").isEmpty());
    EXPECT_TRUE(codigos("3322-1100").isEmpty());
    EXPECT_EQ(codigos("gloria maria"), QList<int>{cod});
    EXPECT_EQ(codigos("travessa dois"), QList<int>{cod});
    EXPECT_EQ(codigos("98888-7777"), QList<int>{cod});
    conn().executar(QStringLiteral("update cliente set ultimoendereco = 'Alameda Três' where codcliente = :c"), {{"c", cod}});
    EXPECT_EQ(codigos("alameda tres"), QList<int>{cod});
    // a change the search does not read leaves the search as it was
    conn().executar(QStringLiteral("update cliente set bairro = 'Centro' where codcliente = :c"), {{"c", cod}});
    EXPECT_EQ(codigos("gloria"), QList<int>{cod});
    // Changing the key itself must carry the search entry along; otherwise the search would lose
    // the customer or keep it under the old code.
    conn().executar(QStringLiteral("update cliente set codcliente = :n where codcliente = :c"), {{"n", cod + 1000}, {"c", cod}});
    EXPECT_EQ(codigos("gloria"), QList<int>{cod + 1000});
    conn().executar(QStringLiteral("delete from cliente where codcliente = :n"), {{"n", cod + 1000}});
    EXPECT_TRUE(codigos("gloria").isEmpty());
    cliente(QStringLiteral("Glória Nova"), QStringLiteral("1234"));
    // In PostgreSQL, truncate does not fire row-level delete triggers, so it is a separate case
    // from the delete above.
    conn().executar(QStringLiteral("truncate cliente cascade"));
    EXPECT_TRUE(codigos("gloria").isEmpty());
    // The table is counted directly, because a search that gives nothing does not prove that its
    // entries are gone.
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from busca_cliente")).unicoValor().toInt(), 0);
}

TEST_F(ClientesV2, MaisDeCemMostraOsCemPrimeirosPorNome) {
    // Rows go in from 150 down to 1, so insertion order is the reverse of name order and the limit
    // can't pass by luck. Padding to three digits makes text order equal number order; unpadded,
    // "Cliente 10" would come before "Cliente 2".
    conn().executar(QStringLiteral("insert into cliente (razaosocialnome, telefone) "
                                   "select 'Cliente ' || lpad(g::text, 3, '0'), '55' from generate_series(150, 1, -1) g"));
    const auto r = BuscarClientesV2(conn(), QStringLiteral("cliente"));
    ASSERT_EQ(r.size(), 100);
    EXPECT_EQ(r.first().Nome, QStringLiteral("Cliente 001"));
    EXPECT_EQ(r.last().Nome, QStringLiteral("Cliente 100"));
}

TEST_F(ClientesV2, GravaComOBairroCadastradoEValida) {
    const QString longo = QStringLiteral("Jardim Residencial Parque das Américas do Sul"); // 45 chars
    conn().executar(QStringLiteral("insert into bairro (nome, taxa) values (:n, 5)"), {{"n", longo}});
    // Read after the insert so that it contains the long name. The same list then serves all the
    // saves below.
    const auto cad = BairrosCadastrados(conn());
    // Suggestions match inside the name and ignore case and accents: "americas" finds "Américas".
    // Blank text suggests nothing.
    EXPECT_EQ(SugestoesBairroCliente(cad, QStringLiteral("americas")).size(), 1);
    EXPECT_TRUE(SugestoesBairroCliente(cad, QStringLiteral(" ")).isEmpty());

    TClienteV2 k;
    k.Nome = QStringLiteral("  Zé  ");
    k.Telefone = QStringLiteral("11 5555");
    // Typed without accents or capitals, yet the save must store the registered spelling, as the
    // check on lido->Bairro shows.
    k.Bairro = QStringLiteral("jardim residencial parque das americas do sul");
    // No customer code is set in k, so this save creates a row and returns its new code. The
    // object read back carries that code, so saving it later updates the same row.
    const int cod = GravarClienteV2(conn(), k, cad);
    auto lido = LerClienteV2(conn(), cod);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Nome, QStringLiteral("Zé"));
    EXPECT_EQ(lido->Bairro, longo) << "45 letters fit the customer's neighbourhood column";
    EXPECT_FALSE(lido->Nascimento.isValid());

    // A neighbourhood that isn't registered is still accepted as typed, with outer spaces trimmed
    // and inner runs reduced to one: "Vila Nova".
    lido->Bairro = QStringLiteral("  Vila   Nova ");
    lido->Nascimento = QDate(1990, 2, 3);
    EXPECT_EQ(GravarClienteV2(conn(), *lido, cad), cod);
    lido = LerClienteV2(conn(), cod);
    EXPECT_EQ(lido->Bairro, QStringLiteral("Vila Nova"));
    EXPECT_EQ(lido->Nascimento, QDate(1990, 2, 3));

    // The result names the field at fault as well as the message. ccNenhum with an empty message
    // means accepted, and a mobile number alone satisfies the telephone rule.
    struct Caso {
        QString nome, fone, cel;
        TCampoClienteV2 campo;
        QString msg;
    } casos[] = {
        {QStringLiteral(" "), QStringLiteral("1"), {}, TCampoClienteV2::ccNome, QStringLiteral("O nome do cliente é obrigatório.")},
        {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(""), TCampoClienteV2::ccTelefone,
         QStringLiteral("Informe ao menos um telefone ou celular.")},
        {QStringLiteral("A"), {}, QStringLiteral("9"), TCampoClienteV2::ccNenhum, {}},
    };
    for (const auto& c : casos) {
        TClienteV2 x;
        x.Nome = c.nome;
        x.Telefone = c.fone;
        x.Celular = c.cel;
        const auto v = ValidarClienteV2(x);
        EXPECT_EQ(v.Campo, c.campo);
        EXPECT_EQ(v.Mensagem, c.msg);
    }
    // Deleted meanwhile.
    conn().executar(QStringLiteral("delete from cliente where codcliente = %1").arg(cod));
    try {
        // The object still holds the code of the deleted row. The save has to throw instead of
        // quietly creating a new customer; FAIL catches a normal return.
        GravarClienteV2(conn(), *lido, cad);
        FAIL();
    } catch (const ErroBairro& e) {
        EXPECT_STREQ(e.what(), "Cliente não encontrado.");
    }
    EXPECT_FALSE(LerClienteV2(conn(), cod));
}
