// Headless tables of the classic routines: telephone, quantity before the
// code, the free-caption message box, option choice and reason lists.

#include "perguntas_falsas.h"

#include <gtest/gtest.h>

namespace mesalto::mesa::teste_classica {
namespace {

TEST(TelefoneClassico, PorTamanho) {
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("1"), QStringLiteral("(1")},
        {QStringLiteral("11"), QStringLiteral("(11)")},
        {QStringLiteral("113"), QStringLiteral("(11)3")},
        {QStringLiteral("113456"), QStringLiteral("(11)3456")},
        // 8 characters: positions 9 and 10 yield nothing.
        {QStringLiteral("11345678"), QStringLiteral("(11)3456-78")},
        {QStringLiteral("1134567890"), QStringLiteral("(11)3456-7890")},
        {QStringLiteral("11987654321"), QStringLiteral("(11)98765-4321")},
        {QStringLiteral("551134567890"), QStringLiteral("+5(51)1345-6789")},
        {QStringLiteral("5511345678901"), QStringLiteral("+55(11)3456-7890")},
        {QStringLiteral("55113456789012"), QStringLiteral("55113456789012")},
        {QStringLiteral("  1134567890 "), QStringLiteral("(11)3456-7890")},
        {QString(), QString()},
    };
    for (const auto& [entrada, esperado] : casos)
        EXPECT_EQ(FormatarTelefoneRestaurante(entrada), esperado) << entrada.toStdString();
}

TEST(QuantidadeCodigo, FormasDigitadas) {
    struct Caso {
        QString texto;
        double qtd;
        QString codigo;
    };
    const QList<Caso> casos = {
        {QStringLiteral("3*x"), 3, QStringLiteral("x")},
        {QStringLiteral("0,5*x"), 0.5, QStringLiteral("x")},
        {QStringLiteral("0.5*x"), 0.5, QStringLiteral("x")},
        {QStringLiteral("*x"), 1, QStringLiteral("*x")},
        {QStringLiteral("abc*x"), 1, QStringLiteral("abc*x")},
        {QStringLiteral("0*12"), 1, QStringLiteral("0*12")},
        {QStringLiteral("-2*12"), 2, QStringLiteral("12")},
        {QStringLiteral("123"), 1, QStringLiteral("123")},
        {QStringLiteral("2*3*9"), 2, QStringLiteral("3*9")},
    };
    for (const auto& c : casos) {
        QString codigo;
        EXPECT_DOUBLE_EQ(InterpretarQuantidadeCodigo(c.texto, codigo), c.qtd) << c.texto.toStdString();
        EXPECT_EQ(codigo, c.codigo) << c.texto.toStdString();
    }
}

TEST(DlgMelhoradoClassico, OpcoesETitulo) {
    PerguntasClassicasFalsas p;
    for (int n : {0, 11}) {
        try {
            DlgMelhorado(p, QStringLiteral("m"), QStringLiteral("aviso"), QStringLiteral("t"), n, {});
            ADD_FAILURE() << n;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("DlgMelhorado: quantidade de opções inválida (%1), use de 1 a 10.").arg(n));
        }
    }
    p.botao = 2;
    EXPECT_EQ(DlgMelhorado(p, QStringLiteral("Escolha a guia para impressão !"), QStringLiteral("confirmação"),
                           QStringLiteral("Lista Entrega"), 2, {QStringLiteral("Cozinha"), QStringLiteral("Entrega")}),
              2);
    EXPECT_EQ(p.dlgTipo, TTipoDlgMelhorado::Confirmacao);
    EXPECT_EQ(p.dlgTitulo, QStringLiteral("Lista Entrega"));
    EXPECT_EQ(p.dlgOpcoes, (QStringList{QStringLiteral("Cozinha"), QStringLiteral("Entrega")}));
    // Closed from the title bar: Cancel.
    p.botao = 0;
    EXPECT_EQ(DlgMelhorado(p, {}, QStringLiteral("erro"), {}, 2, {}), 4);
    EXPECT_EQ(p.dlgTipo, TTipoDlgMelhorado::Erro);
    EXPECT_EQ(TipoDlgMelhorado(QStringLiteral("qualquer")), TTipoDlgMelhorado::Informacao);
}

TEST(OpcoesProdutoClassico, TituloEConfirmacao) {
    EXPECT_EQ(TRegrasOpcoesProduto(1).Titulo(), QStringLiteral("Selecione 1 opção"));
    TRegrasOpcoesProduto tres(3);
    EXPECT_EQ(tres.Titulo(), QStringLiteral("Selecione 3 opções"));
    QString t;
    EXPECT_EQ(tres.Confirmar(4, t), TRegrasOpcoesProduto::TConfirmacao::Recusar);
    EXPECT_EQ(t, QStringLiteral("Selecione apenas 3 opções"));
    EXPECT_EQ(tres.Confirmar(1, t), TRegrasOpcoesProduto::TConfirmacao::PerguntarContinuar);
    EXPECT_EQ(t, QStringLiteral("Selecionada 1 opção de 3\r\nDeseja Continuar?"));
    EXPECT_EQ(tres.Confirmar(3, t), TRegrasOpcoesProduto::TConfirmacao::Aceitar);
}

TEST(OpcoesProdutoClassico, TextoDasOpcoes) {
    QVector<TOpcaoMarcavel> l = {{1, 9, QStringLiteral(" Sem gelo "), true},
                                 {2, 9, QStringLiteral("Limão"), false},
                                 {3, 9, QStringLiteral("Com açúcar"), true}};
    const auto marcadas = OpcoesMarcadas(l);
    ASSERT_EQ(marcadas.size(), 2u);
    EXPECT_EQ(marcadas[1]->Codopcoesitens, 3);
    EXPECT_EQ(GetObsOpcoes(&marcadas, false), QStringLiteral("OPÇÕES:  Sem gelo , Com açúcar"));
    EXPECT_EQ(GetObsOpcoes(&marcadas, true),
              QStringLiteral("OPÇÕES: \r\n        Sem gelo\r\n        Com açúcar\r\n"));
    orm::ListaEntidades<domain::TOpcoesItens> vazia;
    EXPECT_EQ(GetObsOpcoes(&vazia, true), QString());
    EXPECT_EQ(GetObsOpcoes(nullptr, false), QString());
}

TEST(MotivosPlataforma, CodigoEDescricao) {
    const auto m = TMotivosPlataforma::Ler({QStringLiteral("501=Problemas de sistema"),
                                            QStringLiteral("502=Pedido duplicado=sim"), QStringLiteral("x")});
    EXPECT_EQ(m.Codigos, (QStringList{QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("x")}));
    EXPECT_EQ(m.Descricoes,
              (QStringList{QStringLiteral("Problemas de sistema"), QStringLiteral("Pedido duplicado=sim"), QString()}));
    EXPECT_TRUE(TMotivosPlataforma::Ler({}).Codigos.isEmpty());
}

TEST(LocalizarPorInicio, IgnoraCaixa) {
    QVector<TClienteLimite> l(3);
    l[0].RazaoSocialNome = QStringLiteral("Ana");
    l[1].RazaoSocialNome = QStringLiteral("bruno");
    l[2].RazaoSocialNome = QStringLiteral("Bruna");
    const auto nome = [](const TClienteLimite& c) { return c.RazaoSocialNome; };
    EXPECT_EQ(LocalizarPorInicio(l, QStringLiteral("BRU"), nome), 1);
    EXPECT_EQ(LocalizarPorInicio(l, QStringLiteral("z"), nome), -1);
}

} // namespace
} // namespace mesalto::mesa::teste_classica

#include "mesa/classica_itens.h"

namespace mesalto::mesa::teste_classica {
namespace {

TEST(ItensClassicos, ObservacaoEmTextoComVirgulas) {
    EXPECT_EQ(MontaOBS({}, QStringLiteral("  ")), QString());
    EXPECT_EQ(MontaOBS({QStringLiteral(" sem cebola "), QStringLiteral("  ")}, QStringLiteral("bem passado")),
              QStringLiteral("\"sem cebola\",\"bem passado\""));
    EXPECT_EQ(MontaOBS({QStringLiteral("gelo")}, QStringLiteral("diz \"oi\", já")),
              QStringLiteral("gelo,\"diz \"\"oi\"\", já\""));
}

TEST(ItensClassicos, AcrescimosEValores) {
    double valor = 0;
    const auto l = MontaListaAcrescimo({{3, QStringLiteral("Bacon"), 1.5, 2}, {7, QStringLiteral("Queijo"), 3, 1},
                                        {8, QStringLiteral("Ovo"), 2, 0}},
                                       valor);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_DOUBLE_EQ(l[0]->Total, 3.0);
    EXPECT_DOUBLE_EQ(valor, 6.0);

    domain::TProdutoPedido item;
    item.Valorunitario = 10;
    item.Quantidade = 1;
    EXPECT_EQ(AplicarQuantidadeItem(item, 0), QStringLiteral("A quantidade digitada deve ser maior do que 0."));
    EXPECT_TRUE(AplicarQuantidadeItem(item, 0.125).isEmpty());
    EXPECT_DOUBLE_EQ(item.Valortotal, 1.25);
    EXPECT_EQ(AplicarPrecoItem(item, -1), QStringLiteral("O Preço digitado deve ser maior do que 0."));
    EXPECT_DOUBLE_EQ(item.Valorunitario, 10.0);
}

} // namespace
} // namespace mesalto::mesa::teste_classica
