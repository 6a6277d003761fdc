// Rules of the register windows without widgets or database.

#include "cadastro/filtros.h"
#include "cadastro/pesquisa.h"
#include "cadastro/regras.h"
#include "plataforma/dados/campo.h"
#include "shell/dialogos.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using dados::ConjuntoDados;
using dados::EstadoConjunto;
using dados::OperadorCondicao;
using dados::TipoCampo;

namespace {

void preencher(ConjuntoDados& ds, int linhas)
{
    ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Inteiro32).SetDisplayLabel(QStringLiteral("Código"));
    ds.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 60).SetDisplayLabel(QStringLiteral("Nome"));
    ds.AdicionarCampo(QStringLiteral("rua"), TipoCampo::Texto, 60).SetDisplayLabel(QStringLiteral("Rua"));
    ds.Open();
    const QStringList nomes{QStringLiteral("Ana Souza"), QStringLiteral("Maria Silva"), QStringLiteral("João d'Ávila"),
                            QStringLiteral("Silva Maria"), QStringLiteral("50% off_x")};
    const QStringList ruas{QStringLiteral("Rua A"), QStringLiteral("Av B"), QStringLiteral("Rua C"),
                           QStringLiteral("Rua D"), QStringLiteral("Av E")};
    for (int i = 0; i < linhas; ++i)
        ds.AppendRecord({i + 1, nomes[i % nomes.size()], ruas[i % ruas.size()]});
    ds.First();
}

QList<int> codigosVisiveis(ConjuntoDados& ds)
{
    QList<int> r;
    for (int i = 0; i < ds.RecordCount(); ++i)
        r << ds.ValorNaLinha(i, 0).toInt();
    return r;
}

} // namespace

TEST(BotoesCadastro, FollowTheEditStateAndThePositionInTheList)
{
    ConjuntoDados um, tres;
    preencher(um, 1);
    preencher(tres, 3);
    struct Caso {
        const char* nome;
        EstadoConjunto estado;
        ConjuntoDados* lista;
        int recno;
        bool cancelar, confirmar, primeiro, proximo;
    } casos[] = {
        {"sem lista", EstadoConjunto::Navegacao, nullptr, 0, false, false, false, false},
        {"uma linha", EstadoConjunto::Navegacao, &um, 1, false, false, false, false},
        {"primeira de tres", EstadoConjunto::Navegacao, &tres, 1, false, false, false, true},
        {"meio de tres", EstadoConjunto::Edicao, &tres, 2, true, true, true, true},
        {"ultima de tres", EstadoConjunto::Navegacao, &tres, 3, false, false, true, false},
        {"inserindo", EstadoConjunto::Insercao, &tres, 2, true, true, false, false},
        {"inativo", EstadoConjunto::Inativo, &tres, 2, false, false, true, true},
    };
    for (const Caso& c : casos) {
        if (c.lista)
            c.lista->SetRecNo(c.recno);
        const EstadoBotoesCadastro b = BotoesCadastro(c.estado, c.lista);
        EXPECT_EQ(b.CancelarVisivel, c.cancelar) << c.nome;
        EXPECT_EQ(b.SairVisivel, !c.cancelar) << c.nome;
        EXPECT_EQ(b.ConfirmarHabilitado, c.confirmar) << c.nome;
        EXPECT_EQ(b.Primeiro, c.primeiro) << c.nome;
        EXPECT_EQ(b.Anterior, c.primeiro) << c.nome;
        EXPECT_EQ(b.Proximo, c.proximo) << c.nome;
        EXPECT_EQ(b.Ultimo, c.proximo) << c.nome;
    }
}

TEST(StatusBar, ShowsTheSortedColumnOnlyWithoutASavedOrdering)
{
    ConjuntoDados ds;
    preencher(ds, 3);
    EXPECT_EQ(TextoStatusRegistros(ds), QStringLiteral("Registros : 3"));
    EXPECT_EQ(TextoStatusOrdenacao(ds, 0, QString()), QString());
    ds.SetIndexFieldNames(QStringLiteral("nome DESC"));
    EXPECT_EQ(TextoStatusOrdenacao(ds, 0, QString()), QStringLiteral("Ordenação :  Nome"));
    EXPECT_EQ(TextoStatusOrdenacao(ds, 4, QStringLiteral("antes")), QStringLiteral("antes"));
    ds.SetIndexFieldNames(QStringLiteral(" nome DESC , codigo"));
    EXPECT_EQ(RotuloPesquisaSimples(ds), QStringLiteral("Nome, Código"));
}

TEST(TextosDeOrdenacao, SortFieldsAndSavedOrderingText)
{
    EXPECT_EQ(CamposDaOrdenacao(QStringLiteral(" nome DESC , codigo")),
              (QStringList{QStringLiteral("nome"), QStringLiteral("codigo")}));
    EXPECT_EQ(CamposDaOrdenacao(QStringLiteral("descricao asc")), QStringList{QStringLiteral("descricao")});
    EXPECT_TRUE(CamposDaOrdenacao(QString()).isEmpty());
    EXPECT_EQ(TextoOrdenacaoSalva({{QStringLiteral("nome"), true}, {QStringLiteral("codigo"), false}}),
              QStringLiteral(" nome DESC , codigo"));
    EXPECT_EQ(TextoOrdenacaoSalva({}), QString());
}

TEST(PesquisaAvancada, CutsTermsAtStarsBlanksAndBars)
{
    struct {
        const char* texto;
        QStringList termos;
    } casos[] = {
        {"ana*rua", {QStringLiteral("ana"), QStringLiteral("rua")}},
        {"ana*", {QStringLiteral("ana")}},
        {"*ana", {QStringLiteral("ana")}},
        {"ana*ana", {QStringLiteral("ana")}},
        {"maria silva", {QStringLiteral("maria"), QStringLiteral("silva")}},
        {"|maria silva|", {QStringLiteral("maria silva")}},
        {"|a||b| c", {QStringLiteral("a|b"), QStringLiteral("c")}},
        {"  ", {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TermosPesquisaAvancada(QString::fromUtf8(c.texto)), c.termos) << c.texto;
    EXPECT_EQ(TextoFiltroPesquisa({QStringLiteral("codigo"), QStringLiteral("nome")}, QStringLiteral("ana*rua"),
                                  ModoPesquisa::Avancada),
              QStringLiteral("(codigo like'%ana%' or nome like'%ana%') and (codigo like'%rua%' or nome like'%rua%')"));
}

TEST(PesquisaFiltrarLista, FiltersLoadedRowsByPredicate)
{
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    ConjuntoDados ds;
    preencher(ds, 5);
    const QStringList visiveis{QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("rua")};

    // Simple search without a sorted column: message, nothing filtered.
    EXPECT_EQ(PesquisaFiltrarLista(ds, visiveis, QStringLiteral("jo"), ModoPesquisa::Simples), QString());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Selecione uma Coluna a ser Pesquisada!"));
    EXPECT_EQ(ds.RecordCount(), 5);

    ds.SetIndexFieldNames(QStringLiteral("nome DESC"));
    EXPECT_EQ(PesquisaFiltrarLista(ds, visiveis, QStringLiteral("SILVA"), ModoPesquisa::Simples),
              QStringLiteral("nome like'%SILVA%'"));
    EXPECT_EQ(codigosVisiveis(ds), (QList<int>{4, 2}));

    // Every term somewhere; two words are two terms, bars keep them together.
    ds.SetIndexFieldNames(QStringLiteral("codigo"));
    PesquisaFiltrarLista(ds, visiveis, QStringLiteral("maria silva"), ModoPesquisa::Avancada);
    EXPECT_EQ(codigosVisiveis(ds), (QList<int>{2, 4}));
    PesquisaFiltrarLista(ds, visiveis, QStringLiteral("|maria silva|"), ModoPesquisa::Avancada);
    EXPECT_EQ(codigosVisiveis(ds), (QList<int>{2}));
    PesquisaFiltrarLista(ds, visiveis, QStringLiteral("ana*rua"), ModoPesquisa::Avancada);
    EXPECT_EQ(codigosVisiveis(ds), (QList<int>{1}));

    // A quote matches itself; % and _ stay wildcards.
    PesquisaFiltrarLista(ds, visiveis, QStringLiteral("d'Á"), ModoPesquisa::Avancada);
    EXPECT_EQ(codigosVisiveis(ds), (QList<int>{3}));
    PesquisaFiltrarLista(ds, visiveis, QStringLiteral("x'); drop table t; --"), ModoPesquisa::Avancada);
    EXPECT_EQ(ds.RecordCount(), 0);
    PesquisaFiltrarLista(ds, visiveis, QStringLiteral("s_uza"), ModoPesquisa::Avancada);
    EXPECT_EQ(codigosVisiveis(ds), (QList<int>{1}));

    // Empty text removes the filter.
    PesquisaFiltrarLista(ds, visiveis, QString(), ModoPesquisa::Avancada);
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_FALSE(ds.TemFiltro(DonoFiltroPesquisa));
}

TEST(FiltrosTipados, DialogByFieldClass)
{
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TStringField")), TipoDialogoFiltro::Texto);
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TIntegerField")), TipoDialogoFiltro::Inteiro);
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TFloatField")), TipoDialogoFiltro::Decimal);
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TDateField")), TipoDialogoFiltro::Data);
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TBooleanField")), TipoDialogoFiltro::Booleano);
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TMemoField")), TipoDialogoFiltro::Nenhum);
    EXPECT_EQ(DialogoParaClasse(QStringLiteral("TDateTimeField")), TipoDialogoFiltro::Nenhum);
    EXPECT_EQ(DescreverDialogo(TipoDialogoFiltro::Texto).Operadores,
              (QStringList{QStringLiteral("Igual"), QStringLiteral("Diferente"), QStringLiteral("Contém")}));
    EXPECT_EQ(DescreverDialogo(TipoDialogoFiltro::Data).Titulo, QStringLiteral("Filtro Data"));
}

TEST(FiltrosTipados, ConfirmGivesABoundConditionAndAMemoLine)
{
    using T = TipoDialogoFiltro;
    const QDate data(2026, 3, 5);
    struct Caso {
        const char* nome;
        T tipo;
        EntradaFiltro entrada;
        bool temCondicao;
        OperadorCondicao op;
        QVariant valor;
        const char* descricao;
    } casos[] = {
        {"texto igual", T::Texto, {QStringLiteral("Igual"), QStringLiteral("Ana"), {}, false}, true,
         OperadorCondicao::IgualSemCaixa, QStringLiteral("Ana"), "Nome Igual Ana"},
        {"texto diferente", T::Texto, {QStringLiteral("Diferente"), QStringLiteral("o'x"), {}, false}, true,
         OperadorCondicao::DiferenteSemCaixa, QStringLiteral("o'x"), "Nome Diferente o'x"},
        {"texto contem", T::Texto, {QStringLiteral("Contém"), QStringLiteral("a%"), {}, false}, true,
         OperadorCondicao::Contem, QStringLiteral("a%"), "Nome Contém a%"},
        {"texto vazio", T::Texto, {QStringLiteral("Igual"), QString(), {}, false}, false, {}, {}, ""},
        {"sem operador", T::Texto, {QString(), QStringLiteral("Ana"), {}, false}, false, {}, {}, ""},
        {"inteiro 007", T::Inteiro, {QStringLiteral("Maior ou Igual"), QStringLiteral("007"), {}, false}, true,
         OperadorCondicao::MaiorIgual, QVariant(qlonglong(7)), "Nome Maior ou Igual 007"},
        {"inteiro com letras", T::Inteiro, {QStringLiteral("Igual"), QStringLiteral("7a"), {}, false}, false, {}, {}, ""},
        {"inteiro com virgula", T::Inteiro, {QStringLiteral("Igual"), QStringLiteral("3,5"), {}, false}, false, {}, {},
         ""},
        {"decimal 3,5", T::Decimal, {QStringLiteral("Menor"), QStringLiteral("3,5"), {}, false}, true,
         OperadorCondicao::Menor, QVariant(3.5), "Nome Menor 3,5"},
        {"data", T::Data, {QStringLiteral("Maior"), {}, data, false}, true, OperadorCondicao::Maior, QVariant(data),
         "Nome Maior 05/03/2026"},
        {"data invalida", T::Data, {QStringLiteral("Maior"), {}, QDate(2026, 2, 30), false}, false, {}, {}, ""},
        {"opcao marcada", T::Booleano, {QString(), {}, {}, true}, true, OperadorCondicao::Verdadeiro, {}, "Nome Sim"},
        {"opcao desmarcada", T::Booleano, {QString(), {}, {}, false}, true, OperadorCondicao::Falso, {}, "Nome Não"},
        {"classe sem dialogo", T::Nenhum, {QStringLiteral("Igual"), QStringLiteral("x"), {}, false}, false, {}, {}, ""},
    };
    for (const Caso& c : casos) {
        const ResultadoFiltro r = ConfirmarFiltro(c.tipo, QStringLiteral("nome"), QStringLiteral("Nome"), c.entrada);
        ASSERT_EQ(r.Condicao.has_value(), c.temCondicao) << c.nome;
        EXPECT_EQ(r.Descricao, QString::fromUtf8(c.descricao)) << c.nome;
        if (!c.temCondicao)
            continue;
        EXPECT_EQ(r.Condicao->campo, QStringLiteral("nome")) << c.nome;
        EXPECT_EQ(r.Condicao->operador, c.op) << c.nome;
        EXPECT_EQ(r.Condicao->valor, c.valor) << c.nome;
    }
    EXPECT_EQ(AcrescentarDescricao(QString(), QStringLiteral("A")), QStringLiteral("A\n"));
    EXPECT_EQ(AcrescentarDescricao(QStringLiteral("A\n"), QStringLiteral("B")), QStringLiteral("A\n | B\n"));
    EXPECT_EQ(AcrescentarDescricao(QStringLiteral("A\n"), QString()), QStringLiteral("A\n"));
}

TEST(TEditFiltroC, TurnsOperatorAndTextIntoABoundCondition)
{
    struct Caso {
        const char* nome;
        QString filtro;
        TTipoValor tipo;
        QString texto;
        bool temCondicao;
        bool falha;
        OperadorCondicao op;
        QVariant valor;
    } casos[] = {
        {"inteiro 007", QStringLiteral("Igual"), TTipoValor::TInteiro, QStringLiteral("007"), true, false,
         OperadorCondicao::Igual, QVariant(qlonglong(7))},
        {"float 3,5", QStringLiteral("Maior"), TTipoValor::TFloat, QStringLiteral("3,5"), true, false,
         OperadorCondicao::Maior, QVariant(3.5)},
        {"inteiro vazio", QStringLiteral("Igual"), TTipoValor::TInteiro, QString(), false, false, {}, {}},
        {"inteiro letras", QStringLiteral("Igual"), TTipoValor::TInteiro, QStringLiteral("12a"), false, true, {}, {}},
        {"float letras", QStringLiteral("Menor"), TTipoValor::TFloat, QStringLiteral("x"), false, true, {}, {}},
        {"texto contem", QStringLiteral("Contém"), TTipoValor::TNenhum, QStringLiteral("a'b"), true, false,
         OperadorCondicao::Contem, QStringLiteral("a'b")},
        {"texto vazio igual", QStringLiteral("Igual"), TTipoValor::TNenhum, QString(), true, false,
         OperadorCondicao::Igual, QString()},
        {"operador desconhecido", QStringLiteral("Parecido"), TTipoValor::TNenhum, QStringLiteral("x"), false, false,
         {}, {}},
    };
    for (const Caso& c : casos) {
        TEditFiltroC e;
        e.Campo = QStringLiteral("valor");
        e.Filtro = c.filtro;
        e.TipoValor = c.tipo;
        e.Texto = c.texto;
        if (c.falha) {
            EXPECT_THROW(e.FormulaWhare(), ErroConversaoFiltro) << c.nome;
            continue;
        }
        const auto r = e.FormulaWhare();
        ASSERT_EQ(r.has_value(), c.temCondicao) << c.nome;
        if (r) {
            EXPECT_EQ(r->operador, c.op) << c.nome;
            EXPECT_EQ(r->valor, c.valor) << c.nome;
        }
    }
    TEditFiltroC inteiro;
    inteiro.TipoValor = TTipoValor::TInteiro;
    EXPECT_TRUE(inteiro.AceitaTecla(QLatin1Char('7')));
    EXPECT_FALSE(inteiro.AceitaTecla(QLatin1Char('a')));
    EXPECT_FALSE(inteiro.AceitaTecla(QLatin1Char(',')));
    TEditFiltroC decimal;
    decimal.TipoValor = TTipoValor::TFloat;
    EXPECT_TRUE(decimal.AceitaTecla(QLatin1Char(',')));
    EXPECT_FALSE(decimal.AceitaTecla(QLatin1Char('.')));
    EXPECT_TRUE(TEditFiltroC{}.AceitaTecla(QLatin1Char('x')));
}

TEST(EditarLista, OffersCaptionedColumnsAndTogglesEqualCaptionsTogether)
{
    std::vector<ColunaGrade> colunas{{QStringLiteral("codigo"), QStringLiteral("Código"), true},
                                     {QStringLiteral("id_interno"), QStringLiteral("id_interno"), true},
                                     {QStringLiteral("nome"), QStringLiteral("Nome"), false},
                                     {QStringLiteral("apelido"), QStringLiteral("Nome"), false}};
    auto itens = ItensEditarLista(colunas);
    ASSERT_EQ(itens.size(), 3u);
    EXPECT_EQ(itens[0].Titulo, QStringLiteral("Código"));
    EXPECT_TRUE(itens[0].Marcado);
    EXPECT_FALSE(itens[1].Marcado);
    itens[1].Marcado = true;
    itens[2].Marcado = true;
    AplicarEditarLista(colunas, itens);
    EXPECT_TRUE(colunas[2].Visivel);
    EXPECT_TRUE(colunas[3].Visivel);
    EXPECT_TRUE(colunas[1].Visivel); // technical column untouched

    ConjuntoDados ds;
    ds.AdicionarCampo(QStringLiteral("codigo"), TipoCampo::Inteiro32).SetDisplayLabel(QStringLiteral("Código"));
    ds.AdicionarCampo(QStringLiteral("rua"), TipoCampo::Texto, 60).SetDisplayLabel(QStringLiteral("Rua"));
    ds.AdicionarCampo(QStringLiteral("x"), TipoCampo::Inteiro32);
    ds.FieldByName(QStringLiteral("rua")).SetVisible(false);
    const auto padrao = ColunasPadrao(ds);
    ASSERT_EQ(padrao.size(), 3u);
    EXPECT_TRUE(padrao[0].Visivel);
    EXPECT_FALSE(padrao[1].Visivel);
    EXPECT_FALSE(padrao[2].Visivel);
    EXPECT_EQ(LerTamanhoFonte(QStringLiteral("10")), 10);
    EXPECT_EQ(LerTamanhoFonte(QString()), 0);
}
