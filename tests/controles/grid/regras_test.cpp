// Grid rules and row actions: matching rows read by index, the cell style
// with its per-pass row cache, the actions a row shows and their buttons.
#include "controles/grid/regras.h"

#include "plataforma/dados/conjunto.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {
constexpr TColor kVermelho = 0x000000FF;
constexpr TColor kAzul = 0x00FF0000;
constexpr TColor kVerde = 0x0000FF00;

class Regras : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("txt"), TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("num"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("status"), TipoCampo::Texto, 20);
        ds.Open();
        ds.AppendRecord({QStringLiteral("150"), 1.0000004, QStringLiteral("Pronto")});  // 0
        ds.AppendRecord({QStringLiteral("abc"), QVariant(), QStringLiteral("pronto")});  // 1
        ds.AppendRecord({QVariant(), 5.0, QStringLiteral("  ")});                         // 2
        ds.AppendRecord({QStringLiteral("10"), 10.0, QStringLiteral("Cancelado")});        // 3
        ds.First();
    }
    ConjuntoDados ds;
};

TRegraGridCv2 Regra(const char* campo, TCondicaoRegraGridCv2 c, const char* v, const char* v2 = "")
{
    TRegraGridCv2 r;
    r.Campo = QString::fromUtf8(campo);
    r.Condicao = c;
    r.Valor = QString::fromUtf8(v);
    r.Valor2 = QString::fromUtf8(v2);
    return r;
}
} // namespace

TEST_F(Regras, Casa)
{
    struct Caso {
        TRegraGridCv2 regra;
        int linha;
        bool casa;
    };
    const Caso casos[] = {
        {Regra("txt", rcMaior, "100"), 0, true},      // digits in a text field read as a number
        {Regra("txt", rcMaior, "100"), 1, false},     // letters never compare as numbers
        {Regra("num", rcIgual, "1"), 0, true},        // within 1e-6
        {Regra("num", rcIgual, "1,00001"), 0, false},
        {Regra("status", rcIgual, " PRONTO "), 1, true},  // text ignores case and blanks
        {Regra("status", rcDiferente, "pronto"), 3, true},
        {Regra("num", rcIgual, ""), 1, true},         // blank value matches a null field
        {Regra("num", rcIgual, ""), 0, false},
        {Regra("num", rcEntre, "10", "1"), 2, true},  // bounds in either order
        {Regra("num", rcEntre, "10", "1"), 3, true},  // ends included
        {Regra("num", rcEntre, "10", ""), 2, false},  // no range without Valor2
        {Regra("num", rcMaior, ""), 2, false},        // a blank operand is no number
        {Regra("num", rcForaDe, "1", "4"), 2, true},
        {Regra("num", rcForaDe, "1", "4"), 1, false}, // null: no number
        {Regra("status", rcContem, ""), 0, false},    // blank Contem never matches
        {Regra("status", rcContem, "ONT"), 0, true},
        {Regra("status", rcVazio, ""), 2, true},      // blank text is empty
        {Regra("txt", rcNaoVazio, ""), 2, false},
        {Regra("num", rcMaiorIgual, "5"), 2, true},
        {Regra("num", rcMenorIgual, "4,9999999"), 2, true},
        {Regra("num", rcMenor, "5"), 2, false},
        {Regra("nao_existe", rcVazio, ""), 0, false}, // missing field
        {Regra("txt", rcVazio, ""), 99, false},       // row out of range
    };
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(casos[i].regra.Casa(&ds, casos[i].linha, QString()), casos[i].casa)
            << "caso " << i << " " << casos[i].regra.NomeExibicao(false, QString()).toStdString();

    TRegraGridCv2 inativa = Regra("txt", rcNaoVazio, "");
    inativa.Ativa = false;
    EXPECT_FALSE(inativa.Casa(&ds, 0, QString()));
    EXPECT_FALSE(Regra("txt", rcNaoVazio, "").Casa(nullptr, 0, QString()));
    // Blank Campo: the column's own field.
    EXPECT_TRUE(Regra("", rcIgual, "abc").Casa(&ds, 1, QStringLiteral("txt")));
    // Reading by index leaves the cursor alone.
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Close();
    EXPECT_FALSE(Regra("txt", rcNaoVazio, "").Casa(&ds, 0, QString()));
}

TEST_F(Regras, ColecaoNomesECiclo)
{
    TRegrasGridCv2 regras;
    regras.Acrescentar(QStringLiteral("PRONTO"), QStringLiteral("Pronto"), kVerde);
    regras.Acrescentar(QStringLiteral(" "), QString(), kVerde);  // blank value: not in the cycle
    TRegraGridCv2& outra = regras.AcrescentarCondicao(QStringLiteral("status"), rcEntre, QStringLiteral("1"),
                                                      clDefault, kVermelho, true, true);
    outra.Valor2 = QStringLiteral("5");
    regras.Acrescentar(QStringLiteral("cancelado"), QStringLiteral("Cancelado"), kVermelho).Ativa = false;
    regras.Acrescentar(QStringLiteral("Cancelado"), QStringLiteral("Cancelado"), kVermelho);

    EXPECT_EQ(regras.ValoresDoCiclo(), (QStringList{"PRONTO", "Cancelado"}));
    EXPECT_EQ(regras[0].NomeExibicao(true, QStringLiteral("status")), QStringLiteral("PRONTO -> Pronto"));
    EXPECT_EQ(regras[2].NomeExibicao(true, QStringLiteral("x")), QStringLiteral("status entre 1 e 5 (linha)"));
    EXPECT_EQ(Regra("", rcNaoVazio, "x").NomeExibicao(false, QString()), QStringLiteral("? nao vazio"));
    // The first active match, in order: the inactive "cancelado" is skipped.
    const TRegraGridCv2* r = regras.PrimeiraQueCasa(&ds, 3, QStringLiteral("status"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, &regras[4]);
    EXPECT_EQ(regras.PrimeiraQueCasa(nullptr, 3, QStringLiteral("status")), nullptr);
}

TEST_F(Regras, EstiloDaCelula)
{
    // Column A holds two matching whole-row rules, the first red and Parar.
    TRegrasGridCv2 a, b;
    TRegraGridCv2& vermelha = a.AcrescentarCondicao(QStringLiteral("txt"), rcNaoVazio, {}, clDefault, kVermelho,
                                                    false, true);
    vermelha.Parar = true;
    vermelha.Icone = icReticencias;
    a.AcrescentarCondicao(QStringLiteral("txt"), rcNaoVazio, {}, clDefault, kAzul, false, true);
    // Column B's own rules: bold green text and hidden content.
    TRegraGridCv2& propria = b.AcrescentarCondicao(QString(), rcNaoVazio, {}, kVerde, clDefault, true, false);
    propria.Visivel = false;
    const QList<TColunaDeRegrasC> colunas{{&a, QStringLiteral("txt"), false}, {&b, QStringLiteral("status"), false}};

    TMotorRegrasGridC motor;
    TEstiloCelulaGridCv2 e;
    motor.AplicarRegrasNaCelula(colunas, 1, &ds, 0, e);
    EXPECT_EQ(e.CorFundo, kVermelho);  // Parar stopped the blue one and every column rule
    EXPECT_EQ(e.CorTexto, clDefault);
    EXPECT_FALSE(e.Oculto);
    EXPECT_EQ(e.Icone, icNenhum);      // A's icon is A's own, not B's
    TEstiloCelulaGridCv2 ea;
    motor.AplicarRegrasNaCelula(colunas, 0, &ds, 0, ea);
    EXPECT_EQ(ea.Icone, icReticencias);

    // Row 2 (null txt, blank status): no rule at all.
    TEstiloCelulaGridCv2 e2;
    ds.SetRecNo(1);  // the cursor plays no part
    motor.AplicarRegrasNaCelula(colunas, 1, &ds, 2, e2);
    EXPECT_EQ(e2.CorFundo, clDefault);
    EXPECT_EQ(e2.CorTexto, clDefault);
    EXPECT_FALSE(e2.Oculto);
    // B's own rule hides its cell…
    // …but only in a text column, not in an action column.
    TEstiloCelulaGridCv2 e3;
    const QList<TColunaDeRegrasC> soB{{&b, QStringLiteral("status"), false}};
    motor.AplicarRegrasNaCelula(soB, 0, &ds, 0, e3);
    EXPECT_TRUE(e3.Oculto);
    EXPECT_TRUE(e3.Negrito);
    EXPECT_EQ(e3.CorTexto, kVerde);
    TEstiloCelulaGridCv2 e4;
    const QList<TColunaDeRegrasC> soBAcoes{{&b, QStringLiteral("status"), true}};
    motor.AplicarRegrasNaCelula(soBAcoes, 0, &ds, 0, e4);
    EXPECT_FALSE(e4.Oculto);
}

TEST_F(Regras, RegrasDaLinhaTestadasUmaVezPorLinhaEPassagem)
{
    TRegrasGridCv2 a, b, c;
    a.AcrescentarCondicao(QStringLiteral("num"), rcMaior, QStringLiteral("3"), clDefault, kAzul, false, true);
    b.AcrescentarCondicao(QStringLiteral("txt"), rcVazio, {}, clDefault, kVerde, false, true);
    const QList<TColunaDeRegrasC> colunas{
        {&a, QStringLiteral("num"), false}, {&b, QStringLiteral("txt"), false}, {&c, QStringLiteral("status"), false}};
    TMotorRegrasGridC motor;

    motor.IniciarPassagem();
    for (int linha = 0; linha < 4; ++linha)
        for (int col = 0; col < 3; ++col) {
            TEstiloCelulaGridCv2 e;
            motor.AplicarRegrasNaCelula(colunas, col, &ds, linha, e);
            if (linha == 2) {
                EXPECT_EQ(e.CorFundo, kVerde) << col;  // both match; the later rule wins
            }
        }
    EXPECT_EQ(motor.AvaliacoesDeRegrasDeLinha(), 4 * 2);  // two rules per row, not per cell
    // A new pass tests again; outside a pass every cell tests.
    motor.IniciarPassagem();
    TEstiloCelulaGridCv2 e;
    motor.AplicarRegrasNaCelula(colunas, 0, &ds, 0, e);
    motor.AplicarRegrasNaCelula(colunas, 1, &ds, 0, e);
    EXPECT_EQ(motor.AvaliacoesDeRegrasDeLinha(), 10);
    motor.FimDaPassagem();
    motor.AplicarRegrasNaCelula(colunas, 0, &ds, 0, e);
    motor.AplicarRegrasNaCelula(colunas, 1, &ds, 0, e);
    EXPECT_EQ(motor.AvaliacoesDeRegrasDeLinha(), 14);
    // A closed dataset styles nothing.
    ds.Close();
    TEstiloCelulaGridCv2 vazio;
    motor.AplicarRegrasNaCelula(colunas, 0, &ds, 0, vazio);
    EXPECT_EQ(vazio.CorFundo, clDefault);
}

TEST_F(Regras, AcoesDaLinhaEMais)
{
    TAcoesGridCv2 acoes;
    for (const char* n : {"editar", "imprimir", "copiar", "arquivar", "excluir"})
        acoes.Acrescentar(icNenhum, QString::fromLatin1(n), QString(), QString(), ebSutil);
    acoes[4].Estilo = ebPerigo;
    TRegrasGridCv2 regras;
    EXPECT_EQ(acoes.Visiveis(), 5);

    const QList<int> todas = AcoesDaLinha(acoes, regras, &ds, 0, QStringLiteral("status"));
    EXPECT_EQ(BotoesMostrados(todas, 2), (QList<int>{0, 1, kAcaoMais}));
    EXPECT_EQ(BotoesMostrados(todas, 5), todas);
    EXPECT_EQ(BotoesMostrados(todas, 0), todas);
    EXPECT_TRUE(acoes[4].Destrutiva());

    // One rule hides "imprimir" on cancelled rows; a later one shows it again on row 3 only
    // when num is 10. The last matching rule decides.
    TRegraGridCv2& esconde = regras.AcrescentarCondicao(QString(), rcIgual, QStringLiteral("cancelado"), clDefault,
                                                        clDefault, false, false);
    esconde.Acao = QStringLiteral(" IMPRIMIR ");
    esconde.Visivel = false;
    esconde.Cor = kVermelho;
    EXPECT_EQ(AcoesDaLinha(acoes, regras, &ds, 3, QStringLiteral("status")), (QList<int>{0, 2, 3, 4}));
    EXPECT_EQ(AcoesDaLinha(acoes, regras, &ds, 0, QStringLiteral("status")).size(), 5);
    TRegraGridCv2& mostra = regras.AcrescentarCondicao(QStringLiteral("num"), rcIgual, QStringLiteral("10"),
                                                       clDefault, clDefault, false, false);
    mostra.Acao = QStringLiteral("imprimir");
    EXPECT_EQ(AcoesDaLinha(acoes, regras, &ds, 3, QStringLiteral("status")).size(), 5);

    acoes[1].Cor = kAzul;
    EXPECT_EQ(CorDaAcao(acoes, 0, kVerde, regras, &ds, 3, QStringLiteral("status")), kVerde);
    EXPECT_EQ(CorDaAcao(acoes, 1, kVerde, regras, &ds, 0, QStringLiteral("status")), kAzul);
    EXPECT_EQ(CorDaAcao(acoes, 1, kVerde, regras, &ds, 3, QStringLiteral("status")), kVermelho);
}

TEST_F(Regras, GeometriaDosBotoes)
{
    struct Caso {
        int altura, botao;
    };
    for (const Caso c : {Caso{36, 26}, Caso{28, 20}, Caso{60, 30}})
        EXPECT_EQ(AlturaBotaoAcao(c.altura), c.botao) << c.altura;

    TAcoesGridCv2 acoes;
    acoes.Acrescentar(icNenhum, QStringLiteral("a"), QString(), QString(), ebSutil);
    acoes.Acrescentar(icNenhum, QStringLiteral("b"), QString(), QString(), ebSutil);
    acoes.Acrescentar(icNenhum, QStringLiteral("c"), QString(), QString(), ebSutil);
    const QList<int> mostrados{0, 2, kAcaoMais};
    const QRect celula(100, 40, 200, 36);
    const QFont fonte = QApplication::font();

    const QList<QRect> direita = RetangulosDosBotoes(acoes, mostrados, celula, Qt::AlignRight, fonte);
    ASSERT_EQ(direita.size(), 3);
    // 3 × 26 + 2 × 6 = 90, ending 8 px before the right edge (300 − 8 = 292).
    EXPECT_EQ(direita[0], QRect(202, 45, 26, 26));
    EXPECT_EQ(direita[2].left() + direita[2].width(), 292);
    const QList<QRect> esquerda = RetangulosDosBotoes(acoes, mostrados, celula, Qt::AlignLeft, fonte);
    EXPECT_EQ(esquerda[0].left(), 108);
    const QList<QRect> centro = RetangulosDosBotoes(acoes, mostrados, celula, Qt::AlignHCenter, fonte);
    EXPECT_EQ(centro[0].left(), 155);

    EXPECT_EQ(AcaoEm(mostrados, direita, 202), 0);
    EXPECT_EQ(AcaoEm(mostrados, direita, 227), 0);
    EXPECT_EQ(AcaoEm(mostrados, direita, 228), -1);  // the gap
    EXPECT_EQ(AcaoEm(mostrados, direita, 234), 2);
    EXPECT_EQ(AcaoEm(mostrados, direita, 291), kAcaoMais);
    EXPECT_EQ(AcaoEm(mostrados, direita, 292), -1);

    // A captioned action is as wide as its content, wider than square.
    acoes[0].Texto = QStringLiteral("Despachar");
    const QList<QRect> comTexto = RetangulosDosBotoes(acoes, mostrados, celula, Qt::AlignRight, fonte);
    EXPECT_GT(comTexto[0].width(), 26);
    EXPECT_EQ(comTexto[2].left() + comTexto[2].width(), 292);
}
