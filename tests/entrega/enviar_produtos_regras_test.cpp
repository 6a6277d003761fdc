// The rules of the send-products screen, without a display.

#include "entrega/enviar_produtos_regras.h"

#include <gtest/gtest.h>

using namespace mesalto::entrega;
using namespace mesalto::integracao;

namespace {

// Builds a row with the label in the form "code  ·  name". The three flags decide its colour and
// what its card says.
TProdutoEnvioV2 p(int cod, const char* nome, const char* grupo, bool inativo = false, bool no = false,
                  bool bloqueado = false) {
    TProdutoEnvioV2 x;
    x.codproduto = cod;
    x.rotulo = QStringLiteral("%1  ·  ").arg(cod) + QString::fromUtf8(nome);
    x.grupo = QString::fromUtf8(grupo);
    x.inativo = inativo;
    x.no_cardapio = no;
    x.bloqueado = bloqueado;
    return x;
}

class EnviarProdutos : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows cover the cases of the rules: 1 and 2 are new, 3 is inactive, 4 is blocked
        // while on the menu and 5 is already there. " bebidas " and "Bebidas" must count as one
        // group, and the blank group of 5 as none.
        regras.Carregar({p(1, "Pizza", "Pizzas"), p(2, "Refri", " bebidas "), p(3, "Cha", "Bebidas", true),
                         p(4, "Vinho", "Bebidas", false, true, true), p(5, "Bolo", "  ", false, true)});
    }
    // Must stay declared before regras, which is built from it: members are initialised in the
    // order of declaration.
    TCoresEnvioV2 cores;
    TEnviarProdutosRegras regras{cores};
};

} // namespace

TEST_F(EnviarProdutos, faixasGruposECards) {
    const auto& ls = regras.Linhas();
    EXPECT_EQ(ls[0].cor, cores.Sucesso);
    EXPECT_EQ(ls[2].cor, cores.Alerta);
    // Row 4 is both on the menu and blocked, and blocked wins: the error colour here, and a card
    // that says it leaves the menu.
    EXPECT_EQ(ls[3].cor, cores.Erro);
    EXPECT_EQ(ls[4].cor, cores.Borda);
    // The merged group keeps the first spelling met, trimmed. Sorting ignores case, otherwise
    // "Pizzas" would come before "bebidas". The blank group is not offered as a filter.
    EXPECT_EQ(regras.Grupos(), (QStringList{"Todos", "bebidas", "Pizzas"}));
    auto c = regras.Card(ls[3]);
    EXPECT_EQ(c.Destino, QStringLiteral("SAI DO CARDÁPIO"));
    EXPECT_EQ(c.CorDestino, cores.Erro);
    EXPECT_TRUE(c.DestinoNegrito);
    EXPECT_EQ(regras.Card(ls[4]).Destino, QStringLiteral("já no cardápio"));
    EXPECT_EQ(regras.Card(ls[4]).LinhaGrupo, QStringLiteral("SEM GRUPO"));
    EXPECT_EQ(regras.Card(ls[0]).Destino, QStringLiteral("NOVO NO CARDÁPIO"));
    // A copy, so adding the facade and add-on flags leaves the fixture's row as it was.
    auto x = ls[2];
    x.eh_fachada = x.tem_adicionais = true;
    c = regras.Card(x);
    // The notes follow the group in a fixed order: sizes and add-ons first, then inactive, which
    // also turns the line to the alert colour.
    EXPECT_EQ(c.LinhaGrupo, QStringLiteral("Bebidas   ·   TAMANHOS + ADICIONAIS   ·   INATIVO NO CADASTRO"));
    EXPECT_EQ(c.CorGrupo, cores.Alerta);
}

TEST_F(EnviarProdutos, umMarcadoNoSingular) {
    regras.Marcar(1, true);
    EXPECT_EQ(regras.Contador(), QStringLiteral("1 marcado  ·  5 no filtro"));
    EXPECT_EQ(regras.TextoBotaoEnviar(), QStringLiteral("Enviar 1 produto"));
}

TEST_F(EnviarProdutos, filtroMarcasContadorEBotao) {
    EXPECT_FALSE(regras.FiltroAtivo());
    EXPECT_EQ(regras.TextoBotaoEnviar(), QStringLiteral("Enviar produtos"));
    EXPECT_FALSE(regras.BotaoEnviarHabilitado());
    regras.DefinirFiltro(QString(), 0, 2);
    EXPECT_TRUE(regras.FiltroAtivo());
    ASSERT_EQ(regras.Visiveis().size(), 1);
    EXPECT_EQ(regras.Visiveis()[0]->codproduto, 3) << "Somente inativos";
    // The text is matched against the group too, trimmed and without regard to case: it finds
    // products 2, 3 and 4. MarcarTodos then marks just those visible rows, so product 1 stays
    // unmarked once the filter is lifted.
    regras.DefinirFiltro(QStringLiteral(" BEBIDAS "), 0, 0);
    regras.MarcarTodos(true);
    EXPECT_EQ(regras.Contador(), QStringLiteral("3 marcados  ·  3 no filtro"));
    regras.DefinirFiltro(QString(), 0, 0);
    EXPECT_FALSE(regras.Marcado(1)) << "hidden rows keep their marks";
    regras.Marcar(1, true);
    // No row has code 0, so this mark is ignored and the count goes from 3 to 4, not 5.
    regras.Marcar(0, true);
    EXPECT_EQ(regras.Contador(), QStringLiteral("4 marcados  ·  5 no filtro"));
    EXPECT_EQ(regras.TextoBotaoEnviar(), QStringLiteral("Enviar 4 produtos"));

    EXPECT_TRUE(regras.BotaoEnviarHabilitado());
    regras.DefinirFiltro(QString(), 2, 1); // group "Pizzas", active
    // Clears the marks of visible rows alone. The filter shows just product 1, so 4 marks become 3
    // and the hidden ones remain.
    regras.MarcarTodos(false);
    EXPECT_EQ(regras.QuantidadeMarcados(), 3);
}

// Enviar checks the store, then the marks, then asks for confirmation, and only then publishes. A
// false return with a message in aviso means it stopped at one of the first two.
TEST_F(EnviarProdutos, envioConfirmacaoEResumo) {
    TResumoEnvioV2 resumo;
    QString aviso;
    // Reports one failure and the rest as created, plus a warning: two codes give 1 created and 1
    // failed, so the summary has to show the three kinds of result together.
    auto publicar = [](const QList<int>& cods) {
        TResultadoPublicacaoLote l;
        l.Criados = int(cods.size()) - 1;
        l.Falhas = 1;
        l.Erros << QStringLiteral("Produto 4: recusado");
        l.Avisos << QStringLiteral("meio a meio");
        return l;
    };
    // Nothing is marked either, but the store is checked first, so its message is the one
    // returned.
    EXPECT_FALSE(regras.Enviar(false, "IFOOD", [](const QString&) { return true; }, publicar, resumo, aviso));
    EXPECT_EQ(aviso, QStringLiteral("Loja de integração não definida."));
    EXPECT_FALSE(regras.Enviar(true, "IFOOD", [](const QString&) { return true; }, publicar, resumo, aviso));
    EXPECT_EQ(aviso, QStringLiteral("Nenhum produto marcado para enviar."));

    regras.Marcar(1, true);
    regras.Marcar(4, true);
    QString pergunta;
    EXPECT_FALSE(regras.Enviar(true, "IFOOD", [&](const QString& m) { pergunta = m; return false; }, publicar, resumo, aviso));
    EXPECT_EQ(pergunta, QStringLiteral("Enviar 2 produto(s) para IFOOD?"));
    EXPECT_EQ(regras.QuantidadeMarcados(), 2) << "marks kept after a declined confirmation";

    EXPECT_TRUE(regras.Enviar(true, "IFOOD", [](const QString&) { return true; }, publicar, resumo, aviso));
    // Marks are cleared once the batch has been published, even though one of the two products
    // failed.
    EXPECT_EQ(regras.QuantidadeMarcados(), 0);
    EXPECT_EQ(regras.TextoBotaoEnviar(), QStringLiteral("Enviar produtos"));
    EXPECT_EQ(resumo.Introducao, QStringLiteral("1 de 2 produtos foram enviados; 1 não passaram. 1 parte(s) do "
                                                "cadastro não foram enviadas — veja abaixo."));
    EXPECT_EQ(resumo.CabecalhoFalhas, QStringLiteral("1 não enviado(s) e 1 aviso(s)"));
    EXPECT_EQ(resumo.Sucessos, QStringList{QStringLiteral("1 criado(s) no cardápio da plataforma")});
    // Warnings share the list with the failures: they come after the errors, with a prefix that
    // tells them apart.
    EXPECT_EQ(resumo.Falhas, (QStringList{QStringLiteral("Produto 4: recusado"), QStringLiteral("AVISO — meio a meio")}));
}

// The introduction depends on whether everything, nothing or a part got through. Created and
// updated products both count as sent: 2 + 1 = 3 of 3, with a success line for each kind.
TEST_F(EnviarProdutos, introducoesDoResumo) {
    TResultadoPublicacaoLote tudo;
    tudo.Criados = 2;
    tudo.Atualizados = 1;
    auto r = TEnviarProdutosRegras::Resumo(tudo, 3);
    EXPECT_EQ(r.Introducao, QStringLiteral("Envio concluído: 3 de 3 produtos chegaram ao cardápio."));
    EXPECT_EQ(r.Sucessos.size(), 2);
    // Without failures or warnings the header still states a zero; with warnings alone, as in the
    // last case, the failure part is dropped.
    EXPECT_EQ(r.CabecalhoFalhas, QStringLiteral("0 não enviado(s)"));
    TResultadoPublicacaoLote nada;
    nada.Falhas = 2;
    nada.Erros << "a" << "b";
    r = TEnviarProdutosRegras::Resumo(nada, 2);
    EXPECT_EQ(r.Introducao, QStringLiteral("Nenhum produto foi enviado. O cadastro do Vianor não mudou — dá para "
                                           "corrigir e tentar de novo."));
    EXPECT_EQ(r.CabecalhoFalhas, QStringLiteral("2 não enviado(s)"));
    TResultadoPublicacaoLote avisos;
    avisos.Atualizados = 1;
    avisos.Avisos << "x";
    EXPECT_EQ(TEnviarProdutosRegras::Resumo(avisos, 1).CabecalhoFalhas, QStringLiteral("1 aviso(s)"));
}
