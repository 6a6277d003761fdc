// The general menu's delivery tab: the customer search as the operator
// types, and what a new delivery and the quick registration receive.

#include "mesa/classica_menu_entrega.h"
#include "mesa/fixture.h"
#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

// Fixture with five customers already loaded as the menu's list. The search tests work on that
// list and check both the answer and the row where the selection ends.
class MenuEntregaTeste : public teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        // The rows cover the awkward cases: a NULL name, a lower-case name sharing its beginning
        // with another, names without a telephone, and a name ending in a digit.
        conn().executar(QStringLiteral(
            "insert into cliente (codcliente, razaosocialnome, telefone, logradouro, bairro) values "
            "(1, 'Ana Souza', '(11)3456-7890', 'Rua A', 'Centro'), (2, 'Bruno Lima', '(21)9876-5432', null, null), "
            "(3, null, '(31)2222-3333', null, null), (4, 'anabela', null, null, null), "
            "(5, 'Bar 1', null, null, null)"));
        clientes = ClientesEntrega(conn());
    }
    // Gives the customer's position in the list, or -1 when absent. The list does not follow the
    // codes: the customer without a name, code 3, comes last.
    int linhaDe(int cod) {
        for (int i = 0; i < clientes.size(); ++i)
            if (clientes[i].CodCliente == cod)
                return i;
        return -1;
    }
    QVector<TClienteEntregaMenu> clientes;
};

TEST_F(MenuEntregaTeste, PesquisaPorNomeOuTelefoneDecididaPeloUltimoCaractere) {
    ASSERT_EQ(clientes.size(), 5);
    EXPECT_EQ(clientes[4].Nome, QString()) << "a NULL name reads as empty";
    struct Caso {
        QString texto;
        bool achou;
        int cliente;  // where the list ends (0: where it was)
        const char* pesquisa;
    };
    // Telephones are compared by their digits: "219" finds (21)9876-5432 and "1134" finds
    // (11)3456-7890. A failed search leaves the name of the field it tried in pesquisa; a
    // successful one leaves it empty.
    const Caso casos[] = {
        {QStringLiteral("ana"), true, 1, ""},
        {QStringLiteral("ANAB"), true, 4, ""},
        {QStringLiteral("zz"), false, 0, "razaosocialnome"},
        {QStringLiteral("213"), false, 0, "telefone"},
        {QStringLiteral("219"), true, 2, ""},
        {QStringLiteral("1134"), true, 1, ""},
        // Letters that end with a digit: the telephone search decides.
        {QStringLiteral("ana1"), false, 0, "telefone"},
        // Found by name, yet the last digit's telephone search answers: no.
        {QStringLiteral("Bar 1"), false, 5, "telefone"},
        // Digits that end with a letter: the name search decides (and fails).
        {QStringLiteral("11a"), false, 0, "razaosocialnome"},
    };
    for (const auto& c : casos) {
        // A new object for each case, so pesquisa cannot carry over from the case before.
        TEntregaMenuGeral e;
        int linha = -1;
        EXPECT_EQ(e.PesqClienteEntrega(clientes, c.texto, linha), c.achou) << c.texto.toStdString();
        // linha starts at -1 and must stay there when nothing matched. "Bar 1" is the exception:
        // the name search has already moved it to customer 5 when the telephone search answers no.
        EXPECT_EQ(linha, c.cliente > 0 ? linhaDe(c.cliente) : -1) << c.texto.toStdString();
        EXPECT_EQ(e.pesquisa, QString::fromLatin1(c.pesquisa)) << c.texto.toStdString();
    }
}

TEST_F(MenuEntregaTeste, NovaPedeNomeECadastroRecebeOTextoNoCampoQueFalhou) {
    PerguntasClassicasFalsas p;
    TEntregaMenuGeral e;
    QList<int> criadas;
    const auto criar = [&](int c) { criadas << c; };
    // Customer 3 has no name and the next call has no customer at all. Both get the same sentence,
    // and criar must not run, which the final list holding only 2 confirms.
    EXPECT_FALSE(e.Nova(p, &clientes[linhaDe(3)], criar));
    EXPECT_FALSE(e.Nova(p, nullptr, criar));
    EXPECT_EQ(p.mensagens, (QStringList{QStringLiteral("Cliente sem nome cadastrado !!"),
                                        QStringLiteral("Cliente sem nome cadastrado !!")}));
    EXPECT_TRUE(e.Nova(p, &clientes[linhaDe(2)], criar));
    EXPECT_EQ(criadas, QList<int>{2});

    QString nome, tel;
    e.DadosCadastro(QStringLiteral("Carlos"), nome, tel);
    EXPECT_TRUE(nome.isEmpty() && tel.isEmpty()) << "no failed search yet";
    int linha = -1;
    // DadosCadastro depends on the failed search before it: "Carlos" ends in a letter, so the name
    // search failed and the text goes to the name.
    e.PesqClienteEntrega(clientes, QStringLiteral("Carlos"), linha);
    e.DadosCadastro(QStringLiteral("Carlos"), nome, tel);
    EXPECT_EQ(nome, QStringLiteral("Carlos"));
    EXPECT_TRUE(tel.isEmpty());
    // "4899" ends in a digit, so the text now belongs to the telephone. nome still holds "Carlos"
    // from the call before and must come back empty.
    e.PesqClienteEntrega(clientes, QStringLiteral("4899"), linha);
    e.DadosCadastro(QStringLiteral("4899"), nome, tel);
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_EQ(tel, QStringLiteral("4899"));
}

} // namespace
} // namespace mesalto::mesa::teste_classica
