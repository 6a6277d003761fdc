/*
 * Checks the neighbourhood fee rules against a test database: the list, the editor, group fee
 * changes, and suggestions drawn from customer addresses. Names are matched by key, so spellings
 * that differ in case, accents or spacing fall together, and the duplicate check, the search and
 * the suggestions all depend on that. Tests insert rows through the fixture, call the rule
 * functions, then compare the returned texts and the rows left in the tables. Validation works on
 * a list read beforehand, while saving makes its own check and throws ErroBairro.
 */
#include "entrega/bairro_regras.h"
#include "entrega/cliente_v2_regras.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

namespace {
// Takes a decimal point, as in R("4.5"), unlike the comma used in the texts shown to users.
Currency R(const char* v) { return Currency::deTexto(QString::fromLatin1(v)); }
} // namespace

class BairrosV2 : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Leaves a single settings row, so the default fee is known to be 6.
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("insert into configuracao (taxaentrega) values (6)"));
    }
    // Both names are QVariant so that a test can store NULL. With no second argument the
    // last-address column is NULL and the first name is the one that counts.
    int cliente(const QVariant& bairro, const QVariant& ultimo = {}) {
        return conn()
            .executar(QStringLiteral("insert into cliente (razaosocialnome, bairro, bairroultimoendereco) "
                                     "values ('C', :b, :u) returning codcliente"),
                      {{"b", bairro}, {"u", ultimo}})
            .unicoValor()
            .toInt();
    }
    // A NULL fee is allowed and is a different row state from 0, which the group change test
    // relies on.
    int bairro(const QVariant& nome, const QVariant& taxa) {
        return conn()
            .executar(QStringLiteral("insert into bairro (nome, taxa) values (:n, :t) returning codbairro"),
                      {{"n", nome}, {"t", taxa}})
            .unicoValor()
            .toInt();
    }
    int contar(const QString& sql) { return conn().executar(sql).unicoValor().toInt(); }
};

TEST_F(BairrosV2, ListaComClientesGrafiasESugestoes) {
    bairro(QStringLiteral("Jardim América"), 5);
    bairro(QStringLiteral("Centro"), QVariant());
    // These three differ in case, accent and inner spacing but share the key of Jardim América,
    // hence the count of 3 below.
    cliente(QStringLiteral("jardim america"));
    cliente(QStringLiteral("JARDIM AMÉRICA"));
    cliente(QStringLiteral("Jardim  América"));
    cliente(QStringLiteral("Vila Rica"));
    cliente(QStringLiteral("Vila Rica"), QStringLiteral("Bela Vista")); // the last address counts
    const auto l = CarregarListaBairros(conn());
    EXPECT_EQ(l.TaxaPadrao, Currency::deInteiro(6));
    // Only registered names make lines. Centro comes first although it was inserted second, so the
    // order is by name.
    ASSERT_EQ(l.Linhas.size(), 2);
    EXPECT_EQ(l.Linhas[0].Nome, QStringLiteral("Centro"));
    // A NULL fee is listed as zero, not as the default of 6.
    EXPECT_EQ(l.Linhas[0].Taxa, Currency());
    EXPECT_EQ(l.Linhas[0].Grafias, QStringLiteral("nenhum cliente com este bairro ainda"));
    EXPECT_EQ(l.Linhas[1].Clientes, 3);
    EXPECT_TRUE(l.Linhas[1].Grafias.startsWith(QStringLiteral("escrito nos clientes: "))) << l.Linhas[1].Grafias.toStdString();
    EXPECT_EQ(l.QtdSugestoes, 2); // Vila Rica, Bela Vista

    // Search by key, over the name and the spellings line.
    for (const char* busca : {"america", "AMÉRICA", " jardim  am"})
        EXPECT_TRUE(BairroPassaNaBusca(l.Linhas[1], ChaveBairro(QString::fromUtf8(busca)))) << busca;
    EXPECT_FALSE(BairroPassaNaBusca(l.Linhas[0], ChaveBairro(QStringLiteral("america"))));
    // Blanks alone make a search that filters nothing out.
    EXPECT_TRUE(BairroPassaNaBusca(l.Linhas[0], ChaveBairro(QStringLiteral("   "))));
    EXPECT_EQ(TextoListaBairroVazia(QStringLiteral("  xyz ")),
              (QStringList{QStringLiteral("Nenhum bairro com \"xyz\""), QStringLiteral("Esc limpa a busca")}));
    EXPECT_EQ(TextoListaBairroVazia(QStringLiteral("  ")).first(), QStringLiteral("Nenhum bairro cadastrado"));
}

TEST_F(BairrosV2, EditorRecusaChaveRepetidaENormalizaBrancos) {
    const int centro = bairro(QStringLiteral("centro"), 4);
    const auto cad = BairrosCadastrados(conn());
    // Code 0 stands for a new neighbourhood. The message quotes the stored spelling, "centro", not
    // the typed "Centro".
    auto v = ValidarBairro(cad, 0, QStringLiteral("Centro"), R("5"));
    EXPECT_FALSE(v.ok());
    EXPECT_TRUE(v.JaExiste);
    EXPECT_EQ(v.Mensagem, QStringLiteral("Já existe o bairro centro. Escolha outro nome."));
    // Saving refuses the duplicate by itself, without the caller having validated first.
    EXPECT_THROW(GravarBairroV2(conn(), 0, QStringLiteral("CENTRÔ"), R("5")), ErroBairro);
    EXPECT_THROW(GravarBairroV2(conn(), 0, QStringLiteral(" Centro "), R("5")), ErroBairro);
    // Renaming to the same key keeps the code.
    EXPECT_EQ(GravarBairroV2(conn(), centro, QStringLiteral("  Céntro  "), R("4.5")), centro);
    // The outer blanks are gone but the typed accent stays: the key serves for comparing and is
    // not what gets stored.
    EXPECT_EQ(conn().executar(QStringLiteral("select nome from bairro where codbairro = %1").arg(centro)).unicoValor().toString(),
              QStringLiteral("Céntro"));
    // The run of blanks and tab inside the name shrinks to one space. A fee of 0 is valid.
    const int novo = GravarBairroV2(conn(), 0, QStringLiteral("  Vila \t  Nova "), R("0"));
    EXPECT_EQ(conn().executar(QStringLiteral("select nome from bairro where codbairro = %1").arg(novo)).unicoValor().toString(),
              QStringLiteral("Vila Nova"));

    // Each case names the field at fault as well as the message. The limits are probed one step
    // outside: 101 letters against 100, and -0.01 against zero.
    struct Caso {
        QString nome;
        Currency taxa;
        TCampoBairro campo;
        QString msg;
    } casos[] = {
        {{}, R("1"), TCampoBairro::cbNome, QStringLiteral("Informe o nome do bairro.")},
        {QStringLiteral(" \t "), R("1"), TCampoBairro::cbNome, QStringLiteral("Informe o nome do bairro.")},
        {QStringLiteral("Alto"), R("-0.01"), TCampoBairro::cbTaxa, QStringLiteral("A taxa não pode ser negativa.")},
        {QString(101, QLatin1Char('a')), R("1"), TCampoBairro::cbNome, QStringLiteral("O nome do bairro tem no máximo 100 letras.")},
    };
    for (const auto& k : casos) {
        const auto r = ValidarBairro(cad, 0, k.nome, k.taxa);
        EXPECT_EQ(r.Campo, k.campo) << k.nome.toStdString();
        EXPECT_EQ(r.Mensagem, k.msg);
        // The same inputs must also be stopped on saving, before a row is written; the count of 2
        // after the loop covers only centro and Vila Nova.
        EXPECT_THROW(GravarBairroV2(conn(), 0, k.nome, k.taxa), ErroBairro);
    }
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro")), 2);
}

TEST_F(BairrosV2, DoisTerminaisNaoCadastramOMesmoBairro) {
    // The second terminal read the list before the first saved: the check
    // under the lock still refuses it.
    auto outro = banco().novaConexao();
    // ValidarBairro judges only the list it receives, so with this outdated one it still answers
    // ok after the other terminal has saved; the refusal has to come from the save.
    const auto lidoAntes = BairrosCadastrados(*outro);
    EXPECT_TRUE(ValidarBairro(lidoAntes, 0, QStringLiteral("Centro"), R("1")).ok());
    GravarBairroV2(conn(), 0, QStringLiteral("Centro"), R("1"));
    EXPECT_THROW(GravarBairroV2(*outro, 0, QStringLiteral("centro"), R("1")), ErroBairro);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro")), 1);
}

TEST_F(BairrosV2, ReajusteEmGrupo) {
    bairro(QStringLiteral("A"), 5);
    // Equals 5,00 once rounded to cents, so it belongs to the same group as A and makes the count
    // 2.
    bairro(QStringLiteral("B"), 5.004);
    bairro(QStringLiteral("C"), 7);
    bairro(QStringLiteral("D"), QVariant());
    bairro(QStringLiteral("E"), 0);
    const auto l = CarregarListaBairros(conn());
    EXPECT_EQ(QtdBairrosComTaxa(l.Linhas, R("5")), 2);
    EXPECT_EQ(PerguntaReajusteTaxa(2, R("5")), QStringLiteral("Nova taxa dos 2 bairros de R$ 5,00"));
    EXPECT_EQ(PerguntaReajusteTaxa(1, R("7")), QStringLiteral("Nova taxa do bairro de R$ 7,00"));
    // The new fee is the old one to the cent, so nothing changes and B keeps its 5.004; the next
    // check finds only A at exactly 5.
    EXPECT_EQ(ReajustarTaxaBairros(conn(), R("5"), R("5.004")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where taxa = 5")), 1);
    // A and B move together, C at 7 stays. The return value is the number of rows changed.
    EXPECT_EQ(ReajustarTaxaBairros(conn(), R("5"), R("6")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where taxa = 6")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where taxa = 7")), 1);
    EXPECT_EQ(ReajustarTaxaBairros(conn(), R("0"), R("3")), 2); // NULL too
    // D had NULL and E had 0; both were taken as zero and now hold 3.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where taxa is null")), 0);
    EXPECT_THROW(ReajustarTaxaBairros(conn(), R("3"), R("-1")), ErroBairro);
    // The texts switch between singular and plural and use a thousands dot, as in 1.234,00; the
    // count passed in is simply trusted to match.
    EXPECT_EQ(AvisoReajusteTaxa(1, R("5"), R("6")), QStringLiteral("1 bairro passou de R$ 5,00 para R$ 6,00."));
    EXPECT_EQ(AvisoReajusteTaxa(12, R("5"), R("1234")), QStringLiteral("12 bairros passaram de R$ 5,00 para R$ 1.234,00."));
    EXPECT_EQ(DetalheExclusaoBairro(0, R("6")), QStringLiteral("Nenhum cliente tem este bairro no cadastro."));
    EXPECT_EQ(DetalheExclusaoBairro(3, R("6")), QStringLiteral("Os 3 clientes dele passam a pagar a taxa padrão (R$ 6,00)."));
    EXPECT_EQ(DetalheExclusaoBairro(1, R("6")), QStringLiteral("O cliente dele passa a pagar a taxa padrão (R$ 6,00)."));
}

TEST_F(BairrosV2, InformacaoDoEditor) {
    // Alternates the spelling, giving 600 customers each: 1200 under one key, enough to need the
    // thousands dot.
    for (int i = 0; i < 1200; ++i)
        cliente(i % 2 ? QStringLiteral("Centro") : QStringLiteral("CENTRO"));
    cliente(QStringLiteral("Alto"));
    const auto dc = BairrosDosClientesPorChave(conn());
    auto i = InfoClientesBairro(dc, QStringLiteral(" centro "));
    EXPECT_EQ(i.Qtd, QStringLiteral("1.200 clientes"));
    EXPECT_EQ(i.QtdTexto, QStringLiteral("moram neste bairro"));
    // The spellings are joined in one line, with CENTRO first when both have 600 customers.
    EXPECT_EQ(i.Grafias, QStringLiteral("escrito nos clientes como CENTRO · Centro — todos levam esta taxa"));
    EXPECT_EQ(InfoClientesBairro(dc, QStringLiteral("alto")).Qtd, QStringLiteral("1 cliente"));
    // With no customers the sentence changes so that it reads on from the quantity text.
    EXPECT_EQ(InfoClientesBairro(dc, QStringLiteral("Baixo")).QtdTexto, QStringLiteral("tem este bairro no cadastro ainda"));
    // A blank name gets a prompt instead of a count.
    EXPECT_EQ(InfoClientesBairro(dc, QStringLiteral(" ")).Grafias,
              QStringLiteral("Digite o nome: a tela mostra quantos clientes moram no bairro."));
}

TEST_F(BairrosV2, SugestoesCadastroECorrecao) {
    bairro(QStringLiteral("Jardim América"), 5);
    cliente(QStringLiteral("Vila Rica"));
    cliente(QStringLiteral("vila rica"));
    cliente(QStringLiteral("Vila Rica"));
    cliente(QStringLiteral("Jd America"));
    cliente(QStringLiteral("jardim america"));
    auto s = SugestoesBairro(conn());
    // "jardim america" shares the key of a registered name and is left out, while "Jd America" has
    // a key of its own and stays a suggestion. Vila Rica makes the other one.
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].Nome, QStringLiteral("Vila Rica")); // most used spelling
    // Two "Vila Rica" and one "vila rica" add up to 3, and this larger group precedes the single
    // "Jd America".
    EXPECT_EQ(s[0].Clientes, 3);
    EXPECT_EQ(s[0].Grafias, QStringLiteral("escrito como: Vila Rica · vila rica"));
    EXPECT_EQ(TextoBotaoCadastrarSugestoes(0), QStringLiteral("Cadastrar"));
    EXPECT_EQ(TextoBotaoCadastrarSugestoes(1), QStringLiteral("Cadastrar 1 bairro"));
    EXPECT_EQ(TextoBotaoCadastrarSugestoes(3), QStringLiteral("Cadastrar 3 bairros"));

    // Correcting to a registered key takes its exact name and tells its fee.
    const auto cad = BairrosCadastrados(conn());
    // A copy, because s is reassigned after the correction while the old key and name are still in
    // use.
    const auto jd = s[1];
    auto c = PrepararCorrecaoBairro(cad, jd, QStringLiteral("  JARDIM   AMERICA "));
    ASSERT_TRUE(c.Prosseguir);
    EXPECT_EQ(c.NovoNome, QStringLiteral("Jardim América"));
    EXPECT_EQ(c.Pergunta, QStringLiteral("Trocar \"Jd America\" por \"Jardim América\"?"));
    EXPECT_EQ(c.Detalhe,
              QStringLiteral("1 cliente passa a ter o bairro Jardim América. Ele já está cadastrado, com taxa de R$ 5,00."));
    // Selects customers by the key of the wrong spelling and returns how many were changed.
    EXPECT_EQ(CorrigirBairroClientes(conn(), jd.Chave, c.NovoNome), 1);
    s = SugestoesBairro(conn());
    ASSERT_EQ(s.size(), 1) << "the corrected row is gone";
    // Only the former "Jd America" now has the exact name; the customer written "jardim america"
    // has another key and keeps that spelling.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from cliente where bairro = 'Jardim América'")), 1);

    EXPECT_EQ(PrepararCorrecaoBairro(cad, s[0], QStringLiteral("  ")).Erro, QStringLiteral("Escreva o nome certo do bairro."));
    const auto igual = PrepararCorrecaoBairro(cad, s[0], QStringLiteral("Vila Rica"));
    // The same name means there is nothing to do: no go-ahead, but no error either. A caller must
    // therefore test Prosseguir and not just look for an empty Erro.
    EXPECT_FALSE(igual.Prosseguir);
    EXPECT_TRUE(igual.Erro.isEmpty());
    // A change of case alone is still a correction, and it counts all 3 customers of the key.
    const auto caixa = PrepararCorrecaoBairro(cad, s[0], QStringLiteral("VILA RICA"));
    EXPECT_EQ(caixa.Detalhe, QStringLiteral("3 clientes passam a ter o bairro VILA RICA."));
    EXPECT_EQ(AvisoCorrecaoBairro(3, QStringLiteral("VILA RICA")), QStringLiteral("3 clientes corrigidos para VILA RICA."));
    EXPECT_EQ(AvisoCorrecaoBairro(1, QStringLiteral("X")), QStringLiteral("1 cliente corrigido para X."));

    // A failure in the middle registers nothing; fee 0 is allowed.
    EXPECT_ANY_THROW(CadastrarSugestoesBairro(conn(), {QStringLiteral("Vila Rica"), QString(120, QLatin1Char('x'))}, R("0")));
    // Vila Rica was valid and came first, yet it is not kept once the 120-letter name fails; only
    // Jardim América remains.
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro")), 1);
    // An empty selection is an error, not a quiet result of 0.
    EXPECT_THROW(CadastrarSugestoesBairro(conn(), {}, R("0")), ErroBairro);
    EXPECT_THROW(CadastrarSugestoesBairro(conn(), {QStringLiteral("Vila Rica")}, R("-1")), ErroBairro);
    EXPECT_EQ(CadastrarSugestoesBairro(conn(), {QStringLiteral("Vila Rica")}, R("0")), 1);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from bairro where nome = 'Vila Rica' and taxa = 0")), 1);
    // Once registered, the key covers both spellings, so none is suggested again.
    EXPECT_TRUE(SugestoesBairro(conn()).isEmpty());
}
