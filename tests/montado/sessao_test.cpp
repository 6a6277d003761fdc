// The wizard's screen state without a display: rail, gate, cards, stepper,
// observation, kitchen lines, buttons and hints.
#include "montado/wizard_montado_regras.h"
#include "montado/wizard_sessao.h"

#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

Currency R(const char* v) { return Currency::deTexto(QString::fromLatin1(v)); }

// Sizes P (whole), M (two flavours, average), G (three, highest), each size
// variant a flavour of its own size (the item's first one); an optional
// charged quantity group of maximum 4, a mandatory single-choice drink group,
// a multiple-choice group of maximum 2 bound to size G, options, observation.
TWizardCatalogo pizza() {
    TWizardCatalogo c;
    c.CodProduto = 100;
    c.Descricao = QStringLiteral("Pizza");
    c.Preco = R("30.00");
    c.EhFachada = true;
    c.OferecerObs = true;
    c.QtdOpcoes = 1;
    c.Opcoes = {{1, 9, QStringLiteral("Massa fina")}, {2, 9, QStringLiteral("Massa grossa")}};
    c.Tamanhos = {{101, QStringLiteral("Pizza P"), R("30.00"), 1, QStringLiteral("P"), 1, QStringLiteral("MAIOR")},
                  {102, QStringLiteral("Pizza M"), R("35.00"), 2, QStringLiteral("M"), 2, QStringLiteral("media")},
                  {103, QStringLiteral("Pizza G"), R("40.00"), 3, QStringLiteral("G"), 3, QStringLiteral("MAIOR")}};
    c.Sabores = {{201, QStringLiteral("Calabresa"), R("46.00"), 3},
                 {202, QStringLiteral("Quatro queijos"), R("50.00"), 3},
                 {203, QStringLiteral("Atum"), R("44.00"), 3},
                 {204, QStringLiteral("Mussarela"), R("38.00"), 2},
                 {101, QStringLiteral("Pizza P"), R("30.00"), 1},
                 {102, QStringLiteral("Pizza M"), R("35.00"), 2},
                 {103, QStringLiteral("Pizza G"), R("40.00"), 3}};
    TWizardGrupo bordas;
    bordas.CodProdutoGrupoAdicionais = 11;
    bordas.NomeGrupo = QStringLiteral("Bordas");
    bordas.ModoSelecao = msQuantidade;
    bordas.QuantidadeMaxima = 4;
    TWizardGrupo bebida;
    bebida.CodProdutoGrupoAdicionais = 12;
    bebida.NomeGrupo = QStringLiteral("Bebida");
    bebida.Obrigatorio = true;
    TWizardGrupo extras;
    extras.CodProdutoGrupoAdicionais = 13;
    extras.NomeGrupo = QStringLiteral("Extras");
    extras.Obs = QStringLiteral("Capriche");
    extras.ModoSelecao = msMultiplo;
    extras.QuantidadeMaxima = 2;
    extras.CodTamanhoAplicavel = 3;
    extras.Comportamento = cpIncorporado;
    c.Grupos = {bordas, bebida, extras};
    return c;
}

// Stands in for the database: fills a group on its first visit and counts.
struct Carregador {
    int chamadas = 0;
    void operator()(TWizardGrupo& g) {
        ++chamadas;
        if (g.CodProdutoGrupoAdicionais == 11)
            g.Itens = {{301, QStringLiteral("Catupiry"), R("5.00")}, {302, QStringLiteral("Cheddar"), R("6.00")}};
        else if (g.CodProdutoGrupoAdicionais == 12)
            g.Itens = {{401, QStringLiteral("Suco"), R("8.00")}, {402, QStringLiteral("Refrigerante"), R("6.00")}};
        else
            g.Itens = {{501, QStringLiteral("Azeitona"), R("2.00")},
                       {502, QStringLiteral("Orégano"), R("1.00")},
                       {503, QStringLiteral("Cebola"), R("1.50")}};
        g.ItensCarregados = true;
    }
};

QStringList titulos(const WizardSession& s) {
    QStringList r;
    for (const auto& p : s.Passos())
        r << p.Titulo;
    return r;
}

int indicePasso(const WizardSession& s, TTipoPassoWizard tipo, int vinculo = 0) {
    for (int i = 0; i < s.Passos().size(); ++i) {
        const auto& p = s.Passos()[i];
        if (p.Tipo == tipo && (vinculo == 0 || s.Catalogo().Grupos[p.IdxGrupo].CodProdutoGrupoAdicionais == vinculo))
            return i;
    }
    return -1;
}

class Sessao : public ::testing::Test {
protected:
    void SetUp() override {
        s.Preparar(pizza(), 1, QString(), QStringLiteral("Mesa 12"), false,
                   {QStringLiteral("sem cebola"), QStringLiteral("Bem passado")}, std::ref(carregador));
    }
    void escolherTamanho(int cod) {
        ASSERT_EQ(s.PassoAtual().Tipo, tpTamanho);
        const auto cartoes = s.Cartoes();
        for (int i = 0; i < cartoes.size(); ++i)
            if (cartoes[i].Cod == cod)
                s.AlternarCard(i);
    }
    Carregador carregador;
    WizardSession s;
};

TEST_F(Sessao, TrilhoEPortaoDoTamanho) {
    EXPECT_EQ(titulos(s), (QStringList{"Tamanho", "Sabores", "Bordas", "Bebida", "Opções", "Observação"}));
    EXPECT_EQ(s.ContagemPassos(), QStringLiteral("1 de 6"));
    EXPECT_EQ(s.TextoEstadoDoPasso(0), QStringLiteral("escolhendo"));
    EXPECT_EQ(s.TextoEstadoDoPasso(1), QStringLiteral("depende do tamanho"));
    EXPECT_EQ(s.TextoEstadoDoPasso(5), QStringLiteral("opcional"));
    EXPECT_EQ(s.TextoEstadoDoPasso(3), QStringLiteral("aguardando"));
    EXPECT_FALSE(s.VoltarHabilitado());
    EXPECT_FALSE(s.AvancarHabilitado());
    EXPECT_EQ(s.DicaAvancar(), QStringLiteral("Escolha um tamanho para continuar"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("-"));
    EXPECT_EQ(s.SubtituloTotal(), QStringLiteral("escolha o tamanho"));
    EXPECT_TRUE(s.Linhas().isEmpty());
    EXPECT_FALSE(s.PerguntarAoSair());
    // Alt+Right without a size: refused with the toast, the step stays.
    EXPECT_EQ(s.IrParaPasso(1), QStringLiteral("Escolha um tamanho para continuar."));
    EXPECT_EQ(s.IdxPasso(), 0);

    // A whole-only size removes the flavour step; the size step stays current.
    escolherTamanho(101);
    EXPECT_EQ(s.IdxPasso(), 0);
    EXPECT_EQ(indicePasso(s, tpSabores), -1);
    EXPECT_EQ(s.ResumoDoPasso(0), QStringLiteral("P"));
    EXPECT_EQ(s.EstadoDoPasso(0), TEstadoPassoWizard::Atual);
    EXPECT_TRUE(s.AvancarHabilitado());
    EXPECT_TRUE(s.PerguntarAoSair());
    // Size G brings in its own group after the others.
    escolherTamanho(103);
    EXPECT_EQ(titulos(s), (QStringList{"Tamanho", "Sabores", "Bordas", "Bebida", "Capriche", "Opções", "Observação"}));
    EXPECT_EQ(s.IrParaPasso(1), QString());
    EXPECT_EQ(s.EstadoDoPasso(0), TEstadoPassoWizard::Feito);
    EXPECT_EQ(s.TextoEstadoDoPasso(0), QStringLiteral("G"));
    EXPECT_TRUE(s.BarraMeioMeioVisivel());
    EXPECT_EQ(s.ListaAtual(), TListaWizard::Nenhuma); // whole: the list is hidden
    EXPECT_EQ(s.ResumoDoPasso(1), QStringLiteral("inteira"));
    EXPECT_EQ(s.Ajuda(), QStringLiteral("Este tamanho aceita até 3 sabores. O preço segue a regra MAIOR."));
    EXPECT_EQ(s.TextoLancar(), QStringLiteral("Lançar na Mesa 12"));
}

TEST_F(Sessao, MeioAMeioLimitesETrocaDeTamanho) {
    escolherTamanho(103);
    ASSERT_EQ(s.IrParaPasso(1), QString());
    s.DefinirMeioMeio(true);
    ASSERT_EQ(s.ListaAtual(), TListaWizard::Varias);
    auto cartoes = s.Cartoes();
    // Only flavours of size G, without the chosen variant itself.
    ASSERT_EQ(cartoes.size(), 3);
    EXPECT_EQ(cartoes[0].Detalhe, QStringLiteral("R$ 46,00"));
    EXPECT_EQ(s.TextoSelo(), QStringLiteral("1 de 3 sabores"));
    s.AlternarCard(0);
    s.AlternarCard(1);
    cartoes = s.Cartoes();
    EXPECT_TRUE(cartoes[0].Marcado && cartoes[1].Marcado);
    EXPECT_FALSE(cartoes[2].Habilitado); // MaxSabores 3: two added flavours at most
    s.AlternarCard(2);
    EXPECT_EQ(s.Escolhas().Sabores, (QVector<int>{201, 202}));
    EXPECT_EQ(s.ResumoDoPasso(1), QStringLiteral("3 sabores"));
    // Kitchen lines show the base split in three; the total follows the rule.
    const auto linhas = s.Linhas();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].Qtd, QStringLiteral("1/3"));
    EXPECT_EQ(linhas[1].Nome, QStringLiteral("Calabresa"));
    EXPECT_EQ(linhas[2].Preco, QStringLiteral("R$ 13,33"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(s.SubtituloProduto(), QStringLiteral("G · meio a meio"));

    // Extras of size G chosen, then size M: flavours cleared, half-and-half
    // off, the G-only choices kept but counting for nothing.
    const int extras = indicePasso(s, tpGrupo, 13);
    ASSERT_EQ(s.IrParaPasso(extras), QString());
    s.AlternarCard(0);
    s.AlternarCard(1);
    EXPECT_FALSE(s.Cartoes()[2].Habilitado); // multiple choice, maximum 2 reached
    s.AlternarCard(2);
    EXPECT_EQ(s.Escolhas().Adicionais.size(), 2);
    s.AlternarCard(0);
    EXPECT_TRUE(s.Cartoes()[2].Habilitado);
    s.AlternarCard(0);
    EXPECT_EQ(s.Linhas().last().Preco, QStringLiteral("incluso"));
    ASSERT_EQ(s.IrParaPasso(0), QString());
    escolherTamanho(102);
    EXPECT_FALSE(s.Escolhas().MeioMeio);
    EXPECT_TRUE(s.Escolhas().Sabores.isEmpty());
    EXPECT_EQ(s.Escolhas().Adicionais.size(), 2);
    EXPECT_EQ(indicePasso(s, tpGrupo, 13), -1);
    EXPECT_EQ(s.Linhas().size(), 1);
    EXPECT_EQ(s.Linhas()[0].Nome, QStringLiteral("Pizza M"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("R$ 35,00"));
    EXPECT_EQ(s.IrParaPasso(1), QString());
    EXPECT_EQ(s.Ajuda(), QStringLiteral("Este tamanho aceita até 2 sabores. O preço segue a regra MÉDIA."));
}

TEST_F(Sessao, GruposStepperEUnicaCarregadosUmaVez) {
    escolherTamanho(101);
    const int bordas = indicePasso(s, tpGrupo, 11);
    ASSERT_EQ(s.IrParaPasso(bordas), QString());
    EXPECT_EQ(carregador.chamadas, 1);
    ASSERT_EQ(s.ListaAtual(), TListaWizard::Quant);
    EXPECT_EQ(s.MaximoStepper(), 4);
    EXPECT_EQ(s.Ajuda(), QStringLiteral("Use o [-] e o [+] de cada card. O grupo aceita até 4 no total."));
    // Clicks do not change quantities on a quantity group.
    s.AlternarCard(0);
    EXPECT_TRUE(s.Escolhas().Adicionais.isEmpty());
    // Maximum 4, A = 3, B typed 3 -> 1.
    EXPECT_EQ(s.QuantidadeMudou(301, 3), 3);
    EXPECT_EQ(s.QuantidadeMudou(302, 3), 1);
    EXPECT_EQ(s.AjustarQuantidade(302, +1), 1);
    EXPECT_EQ(s.AjustarQuantidade(301, -1), 2);
    EXPECT_EQ(s.AjustarQuantidade(302, +1), 2);
    EXPECT_EQ(s.ResumoDoPasso(bordas), QStringLiteral("Catupiry +3"));
    EXPECT_EQ(s.TextoSelo(), QStringLiteral("4 de 4"));
    EXPECT_EQ(s.TextoInfo(), QStringLiteral("1 un · 4 adicionais"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("R$ 52,00")); // 30 + 2x5 + 2x6
    EXPECT_EQ(s.Linhas()[1].Qtd, QStringLiteral("2×"));
    EXPECT_EQ(s.Linhas()[1].Preco, QStringLiteral("R$ 10,00"));
    QStringList teclas;
    for (const auto& a : s.Atalhos())
        teclas << a.Rotulo;
    EXPECT_EQ(teclas, (QStringList{"anda pelos cards", "vai para o card", "muda a quantidade", "avança o passo",
                                   "sai do wizard"}));
    // Leaving and coming back does not read the group again.
    ASSERT_EQ(s.IrParaPasso(0), QString());
    ASSERT_EQ(s.IrParaPasso(bordas), QString());
    EXPECT_EQ(carregador.chamadas, 1);

    // Single choice: a second product replaces the first; the chosen one stays.
    const int bebida = indicePasso(s, tpGrupo, 12);
    ASSERT_EQ(s.IrParaPasso(bebida), QString());
    EXPECT_EQ(s.TextoSelo(), QStringLiteral("falta escolher"));
    EXPECT_EQ(s.CorSelo(), QStringLiteral("#A32D2D"));
    s.AlternarCard(0);
    s.AlternarCard(1);
    s.AlternarCard(1);
    EXPECT_EQ(s.Escolhas().QuantidadeDoItem(12, 401), 0);
    EXPECT_EQ(s.Escolhas().QuantidadeDoItem(12, 402), 1);
    EXPECT_EQ(s.CorSelo(), QStringLiteral("#2E7D4F"));
}

TEST_F(Sessao, LancamentoBloqueadoPorGrupoNuncaVisitado) {
    escolherTamanho(101);
    const int ultimo = int(s.Passos().size()) - 1;
    ASSERT_EQ(s.IrParaPasso(ultimo), QString());
    EXPECT_TRUE(s.LancarVisivel());
    EXPECT_FALSE(s.AvancarVisivel());
    EXPECT_FALSE(s.LancarHabilitado());
    EXPECT_EQ(s.Lancar(QString()), QStringLiteral("Passe por \"Bebida\" para escolher"));
    EXPECT_FALSE(s.Confirmou());
    // Only Enter and Esc are hinted on the observation step.
    EXPECT_EQ(s.Atalhos().size(), 2);
    EXPECT_EQ(s.Atalhos()[0].Rotulo, QStringLiteral("lança o item"));
    ASSERT_EQ(s.IrParaPasso(indicePasso(s, tpGrupo, 12)), QString());
    s.AlternarCard(0);
    ASSERT_EQ(s.IrParaPasso(indicePasso(s, tpOpcoes)), QString());
    EXPECT_EQ(s.Lancar(QString()), QStringLiteral("Escolha 1 opção(ões)"));
    s.AlternarCard(1);
    EXPECT_FALSE(s.Cartoes()[0].Habilitado);
    s.AlternarCard(0); // limit reached: nothing
    EXPECT_EQ(s.Escolhas().Opcoes, QVector<int>{2});
    EXPECT_EQ(s.ResumoDoPasso(s.IdxPasso()), QStringLiteral("1 de 1"));
    EXPECT_EQ(s.Lancar(QStringLiteral("  bem passado,\n ")), QString());
    EXPECT_TRUE(s.Confirmou());
    EXPECT_EQ(s.Escolhas().Observacao, QStringLiteral("bem passado"));
    EXPECT_FALSE(s.PerguntarAoSair());
}

TEST_F(Sessao, ObservacaoCadastradaEDigitada) {
    s.ObservacaoDigitada(QStringLiteral("bem passado"));
    EXPECT_FALSE(s.PerguntarAoSair()); // a typed note alone asks nothing
    EXPECT_TRUE(s.ObsCadastradaMarcada(1)); // letter case does not matter
    QString texto = s.AlternarObsCadastrada(0, QStringLiteral("bem passado, sem cebola, pouco sal"));
    EXPECT_EQ(texto, QStringLiteral("bem passado, pouco sal"));
    EXPECT_FALSE(s.ObsCadastradaMarcada(0));
    texto = s.AlternarObsCadastrada(0, texto);
    EXPECT_EQ(texto, QStringLiteral("bem passado, pouco sal, sem cebola"));
    EXPECT_EQ(s.Escolhas().Observacao, texto);
    EXPECT_EQ(s.AlternarObsCadastrada(0, QStringLiteral("sem cebola")), QString());
    EXPECT_EQ(s.AlternarObsCadastrada(0, QString()), QStringLiteral("sem cebola"));
    EXPECT_EQ(WizardSession::ObservacaoDoMemo(QStringLiteral(" sem sal, ,\r\n")), QStringLiteral("sem sal"));
    EXPECT_EQ(s.Linhas().size(), 1); // no size yet: only the note
    EXPECT_EQ(s.Linhas()[0].Icone, QStringLiteral("icObservacao"));
}

TEST(SessaoSemTamanho, ProdutoSoComOpcoesEProdutoSemPassos) {
    TWizardCatalogo c;
    c.CodProduto = 7;
    c.Descricao = QStringLiteral("Hambúrguer");
    c.Preco = R("25.00");
    c.QtdOpcoes = 1;
    c.Opcoes = {{1, 9, QStringLiteral("Ao ponto")}};
    WizardSession s;
    s.Preparar(c, 0, QStringLiteral("sem sal"), QString(), false, {});
    EXPECT_EQ(s.Passos().size(), 1);
    EXPECT_TRUE(s.LancarVisivel());
    EXPECT_EQ(s.TextoLancar(), QStringLiteral("Lançar"));
    EXPECT_EQ(s.Escolhas().Quantidade, 1);
    EXPECT_EQ(s.Escolhas().Observacao, QStringLiteral("sem sal"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("R$ 25,00"));
    EXPECT_EQ(s.SubtituloProduto(), QStringLiteral("montado · 1 unidade"));
    ASSERT_GE(s.Linhas().size(), 1);
    EXPECT_EQ(s.Linhas()[0].Nome, QStringLiteral("Hambúrguer"));

    TWizardCatalogo vazio;
    vazio.Grupos = {TWizardGrupo{}};
    vazio.Grupos[0].CodTamanhoAplicavel = 99;
    s.Preparar(vazio, 2, QString(), QString(), false, {});
    EXPECT_TRUE(s.Passos().isEmpty());
    EXPECT_EQ(s.ContagemPassos(), QString());
    EXPECT_EQ(s.ListaAtual(), TListaWizard::Nenhuma);
    EXPECT_TRUE(s.AvancarVisivel());
    EXPECT_FALSE(s.LancarVisivel());
    EXPECT_EQ(s.IrParaPasso(1), QString());
    s.AlternarCard(0);
}

} // namespace
} // namespace mesalto::montado

namespace mesalto::montado {
namespace {

TEST_F(Sessao, Teclado) {
    // Alt+Right and Enter are held by the size; Space and numbers choose.
    auto r = s.Tecla(TTeclaWizard::AltDireita, 0, -1, {});
    EXPECT_TRUE(r.Consumida);
    EXPECT_EQ(r.Aviso, QStringLiteral("Escolha um tamanho para continuar."));
    EXPECT_EQ(s.Tecla(TTeclaWizard::Enter, 0, -1, {}).Aviso, QStringLiteral("Escolha um tamanho para continuar."));
    r = s.Tecla(TTeclaWizard::Numero, 3, -1, {});
    EXPECT_EQ(r.Foco, 2);
    EXPECT_EQ(s.Escolhas().IdxTamanho, 2);
    EXPECT_EQ(s.Tecla(TTeclaWizard::Numero, 4, -1, {}).Foco, -1); // only three cards
    s.Tecla(TTeclaWizard::Espaco, 0, 0, {});
    EXPECT_EQ(s.Escolhas().IdxTamanho, 0);
    EXPECT_FALSE(s.Tecla(TTeclaWizard::Outra, 0, 0, {}).Consumida);
    // Alt+Right into the quantity group: numbers only focus, +/- change.
    EXPECT_EQ(s.Tecla(TTeclaWizard::AltDireita, 0, -1, {}).Aviso, QString());
    ASSERT_EQ(s.ListaAtual(), TListaWizard::Quant);
    r = s.Tecla(TTeclaWizard::Numero, 2, -1, {});
    EXPECT_EQ(r.Foco, 1);
    EXPECT_TRUE(s.Escolhas().Adicionais.isEmpty());
    s.Tecla(TTeclaWizard::Mais, 0, 1, {});
    s.Tecla(TTeclaWizard::Mais, 0, 1, {});
    s.Tecla(TTeclaWizard::Menos, 0, 1, {});
    EXPECT_EQ(s.Escolhas().QuantidadeDoItem(11, 302), 1);
    s.Tecla(TTeclaWizard::AltEsquerda, 0, -1, {});
    EXPECT_EQ(s.PassoAtual().Tipo, tpTamanho);
    // Enter on the last step with the mandatory group never visited.
    while (!s.UltimoPasso())
        ASSERT_EQ(s.Tecla(TTeclaWizard::AltDireita, 0, -1, {}).Aviso, QString());
    // On the observation step, the last: Enter launches as its legend says
    // (here refused by the drink never chosen); other keys go to the memo.
    EXPECT_EQ(s.Atalhos()[0].Rotulo, QStringLiteral("lança o item"));
    r = s.Tecla(TTeclaWizard::Enter, 0, -1, QStringLiteral("sem cebola"));
    EXPECT_TRUE(r.Consumida);
    EXPECT_FALSE(r.Lancado);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Escolha ao menos 1 em \"Bebida\""));
    EXPECT_FALSE(s.Tecla(TTeclaWizard::Numero, 1, -1, {}).Consumida);
    r = s.Tecla(TTeclaWizard::Esc, 0, -1, {});
    EXPECT_TRUE(r.Fechar);
    EXPECT_TRUE(s.PerguntarAoSair());
    s.Tecla(TTeclaWizard::AltEsquerda, 0, -1, {}); // not taken on the observation step
    EXPECT_EQ(s.PassoAtual().Tipo, tpObservacao);
}

// A pizza whose sizes only name the size (the demonstration menu's): the
// flavour step of the whole-only "Média" asks its flavour, the "Grande" in
// half-and-half takes two real flavours, M switches the mode, and Enter on
// the note launches what the kitchen gets.
TEST(SessaoSabores, TamanhoQueSoDaONomePedeSaboresReais) {
    TWizardCatalogo c;
    c.CodProduto = 10;
    c.Descricao = QStringLiteral("Pizza");
    c.Preco = R("50.00");
    c.EhFachada = true;
    c.OferecerObs = true;
    c.Tamanhos = {{11, QStringLiteral("Pizza média"), R("50.00"), 1, QStringLiteral("Média"), 1, QStringLiteral("MAIOR")},
                  {12, QStringLiteral("Pizza grande"), R("65.00"), 2, QStringLiteral("Grande"), 2, QStringLiteral("MAIOR")}};
    c.Sabores = {{13, QStringLiteral("Mussarela"), R("62.00"), 2},
                 {14, QStringLiteral("Calabresa"), R("66.00"), 2},
                 {15, QStringLiteral("Margherita"), R("68.00"), 2}};
    WizardSession s;
    s.Preparar(c, 1, {}, QStringLiteral("Mesa 4"), false, {});
    ASSERT_EQ(titulos(s), (QStringList{"Tamanho", "Sabores", "Observação"}));

    // Média: whole only, its flavour chosen from the list; another replaces it.
    s.AlternarCard(0);
    ASSERT_EQ(titulos(s), (QStringList{"Tamanho", "Sabores", "Observação"}));
    ASSERT_EQ(s.Tecla(TTeclaWizard::Enter, 0, -1, {}).Aviso, QString());
    ASSERT_EQ(s.PassoAtual().Tipo, tpSabores);
    EXPECT_EQ(s.ListaAtual(), TListaWizard::Varias);
    EXPECT_FALSE(s.MeioMeioPermitido());
    // Its flavours are those of the large size, shown at the medium's price.
    ASSERT_EQ(s.Cartoes().size(), 3);
    EXPECT_EQ(s.Cartoes()[1].Detalhe, QStringLiteral("R$ 50,00"));
    s.Tecla(TTeclaWizard::Modo, 0, -1, {});
    EXPECT_FALSE(s.Escolhas().MeioMeio);
    EXPECT_EQ(s.DicaLancar(), QStringLiteral("Escolha o sabor"));
    s.Tecla(TTeclaWizard::Numero, 1, -1, {});
    s.Tecla(TTeclaWizard::Numero, 2, -1, {});
    EXPECT_EQ(s.Escolhas().Sabores, QVector<int>{14});
    EXPECT_EQ(s.ResumoDoPasso(1), QStringLiteral("Calabresa"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("R$ 50,00"));
    auto linhas = s.Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].Nome, QStringLiteral("Pizza Média"));
    EXPECT_EQ(linhas[1].Nome, QStringLiteral("Calabresa"));

    // Grande: M turns half-and-half on; nothing counts as a half before a
    // flavour is chosen, and two real flavours can be.
    ASSERT_EQ(s.Tecla(TTeclaWizard::AltEsquerda, 0, -1, {}).Aviso, QString());
    s.Tecla(TTeclaWizard::Numero, 2, -1, {});
    ASSERT_EQ(s.Tecla(TTeclaWizard::Enter, 0, -1, {}).Aviso, QString());
    EXPECT_TRUE(s.Escolhas().Sabores.isEmpty());
    EXPECT_TRUE(s.MeioMeioPermitido());
    EXPECT_EQ(s.Atalhos().last().Tecla, QStringLiteral("Esc"));
    bool temTeclaModo = false;
    for (const auto& a : s.Atalhos())
        temTeclaModo = temTeclaModo || a.Tecla == QStringLiteral("M");
    EXPECT_TRUE(temTeclaModo);
    s.Tecla(TTeclaWizard::Modo, 0, -1, {});
    ASSERT_TRUE(s.Escolhas().MeioMeio);
    EXPECT_EQ(s.TextoSelo(), QStringLiteral("0 de 2 sabores"));
    EXPECT_EQ(s.Linhas().size(), 1);
    s.Tecla(TTeclaWizard::Numero, 1, -1, {});
    EXPECT_EQ(s.DicaLancar(), QStringLiteral("Escolha pelo menos 2 sabores"));
    s.Tecla(TTeclaWizard::Numero, 2, -1, {});
    EXPECT_EQ(s.Escolhas().Sabores, (QVector<int>{13, 14}));
    EXPECT_FALSE(s.Cartoes()[2].Habilitado);
    EXPECT_EQ(s.TextoSelo(), QStringLiteral("2 de 2 sabores"));
    linhas = s.Linhas();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].Nome, QStringLiteral("Pizza Grande"));
    EXPECT_EQ(linhas[0].Preco, QStringLiteral("R$ 66,00"));
    EXPECT_EQ(linhas[1].Qtd, QStringLiteral("1/2"));
    EXPECT_EQ(linhas[1].Nome, QStringLiteral("Mussarela"));
    EXPECT_EQ(linhas[2].Nome, QStringLiteral("Calabresa"));
    EXPECT_EQ(s.TextoTotal(), QStringLiteral("R$ 66,00"));

    // The note is the last step: Enter launches with the typed note.
    ASSERT_EQ(s.Tecla(TTeclaWizard::Enter, 0, -1, {}).Aviso, QString());
    ASSERT_EQ(s.PassoAtual().Tipo, tpObservacao);
    const auto r = s.Tecla(TTeclaWizard::Enter, 0, -1, QStringLiteral("bem assada,\n"));
    EXPECT_TRUE(r.Lancado) << r.Mensagem.toStdString();
    EXPECT_EQ(s.Escolhas().Observacao, QStringLiteral("bem assada"));
}

TEST(SessaoTeclado, EnterNoUltimoPassoLancaOuMostraOBloqueio) {
    TWizardCatalogo c;
    c.Descricao = QStringLiteral("Açaí");
    c.Preco = Currency::deInteiro(20);
    TWizardGrupo bebida;
    bebida.CodProdutoGrupoAdicionais = 12;
    bebida.NomeGrupo = QStringLiteral("Bebida");
    bebida.Obrigatorio = true;
    TWizardGrupo frutas;
    frutas.CodProdutoGrupoAdicionais = 14;
    frutas.NomeGrupo = QStringLiteral("Frutas");
    frutas.Itens = {{601, QStringLiteral("Banana"), Currency::deInteiro(2)}};
    frutas.ItensCarregados = true;
    c.Grupos = {frutas, bebida};
    WizardSession s;
    s.Preparar(c, 1, {}, {}, false, {}, [](TWizardGrupo& g) { g.ItensCarregados = true; });
    ASSERT_EQ(s.Tecla(TTeclaWizard::Enter, 0, -1, {}).Aviso, QString());
    ASSERT_TRUE(s.UltimoPasso());
    // Reached with Enter, so the group was visited; its empty list never blocks.
    auto r = s.Tecla(TTeclaWizard::Enter, 0, -1, QStringLiteral("sem açúcar,"));
    EXPECT_TRUE(r.Lancado);
    EXPECT_EQ(s.Escolhas().Observacao, QStringLiteral("sem açúcar"));

    // The same product with the mandatory group last and never entered.
    std::swap(c.Grupos[0], c.Grupos[1]);
    c.Grupos[1].ItensCarregados = true;
    WizardSession t;
    t.Preparar(c, 1, {}, {}, false, {});
    ASSERT_EQ(t.PassoAtual().Titulo, QStringLiteral("Bebida"));
    ASSERT_EQ(t.IrParaPasso(1), QString());
    EXPECT_EQ(t.DicaLancar(), QStringLiteral("Passe por \"Bebida\" para escolher"));
    EXPECT_FALSE(t.Catalogo().Grupos[0].ItensCarregados);
    r = t.Tecla(TTeclaWizard::Enter, 0, -1, {});
    EXPECT_FALSE(r.Lancado);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Passe por \"Bebida\" para escolher"));
}

} // namespace
} // namespace mesalto::montado
