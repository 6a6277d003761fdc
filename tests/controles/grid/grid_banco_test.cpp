// The data grid on a query over real PostgreSQL delivery orders with their
// customer and city: typed columns, rules, actions and every state, rendered
// offscreen and saved as pictures.
#include "controles/grid/grid.h"

#include "controles/foundation/desenho.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/menu_acoes.h"
#include "controles/retrato_teste.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/dados/consulta.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// TColor keeps blue in the high byte and red in the low one, so 0x00006CEF has red EF, green 6C
// and no blue.
constexpr TColor kVerde = 0x002E7D32, kLaranja = 0x00006CEF, kCinza = 0x00808080, kAzul = 0x00C06515;

// Each test gets its own window, grid and 18 orders. Tests name cells by column and row, both from
// zero, in the order SetUp adds them: column 0 is the number and column 7 the actions. Adding a
// column or changing the seed data shifts the expected indices, texts and pixels below.
class GradeDeEntregas : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base runs first because the inserts just below already use conn().
        TesteComBanco::SetUp();
        // The newest order is from 19:40 on this day, twenty minutes before the pinned time, so
        // the relative dates read the same on every run.
        relogio = std::make_unique<RelogioFixo>(QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
        auto exec = [this](const QString& sql, const bd::Parametros& p = {}) { conn().executar(sql, p); };
        exec(QStringLiteral("INSERT INTO cidade (codigomunicipio, nomecidade, uf) VALUES (3550308, 'São Paulo', 'SP'),"
                            " (3304557, 'Rio de Janeiro', 'RJ')"));
        const char* nomes[] = {"Ana Souza", "Bruno Lima", "Carla Dias", "Diego Alves", "Elisa Rocha", "Fábio Nunes"};
        // Customers alternate between the two cities, so row 0 is in São Paulo and row 1 in Rio de
        // Janeiro. The city is looked up by its municipality code because its own key is not known
        // here.
        for (int i = 0; i < 6; ++i)
            exec(QStringLiteral("INSERT INTO cliente (razaosocialnome, codcidade) "
                                "VALUES (:n, (SELECT codcidade FROM cidade WHERE codigomunicipio = :m))"),
                 {{QStringLiteral("n"), QString::fromUtf8(nomes[i])},
                  {QStringLiteral("m"), QVariant(i % 2 ? 3304557 : 3550308)}});
        const char* status[] = {"NOVO", "PREPARO", "SAIU", "ENTREGUE", "CANCELADO"};
        const char* obs[] = {"sem cebola;troco 50", "", "portão azul;interfone 12;cachorro;2º andar", "urgente",
                             "", "retirar no balcão"};
        // Customer and notes repeat every six orders and status every five, so rows 4, 9 and 14
        // are cancelled. Row 4 also gets the negative total. Adding 0 to 5 to the smallest
        // customer code relies on the six customers having consecutive codes.
        for (int i = 0; i < 18; ++i)
            exec(QStringLiteral("INSERT INTO entrega (codcliente, status, totalprodutos, datahorasolicitacao, "
                                "observacoes) VALUES ((SELECT min(codcliente) + :c FROM cliente), :s, :t, :d, :o)"),
                 {{QStringLiteral("c"), i % 6},
                  {QStringLiteral("s"), QString::fromLatin1(status[i % 5])},
                  {QStringLiteral("t"), i == 4 ? -12.5 : 18.9 + i * 7.35},
                  {QStringLiteral("d"), QDateTime(QDate(2026, 3, 10), QTime(19, 40)).addSecs(-3600LL * 5 * i)},
                  {QStringLiteral("o"), QString::fromUtf8(obs[i % 6])}});

        consulta = std::make_unique<dados::Consulta>(conn());
        // The order by codentrega ties the row index to the order of insertion, which the row
        // numbers in the tests depend on.
        consulta->SetSQL(QStringLiteral(
            "SELECT e.codentrega, c.razaosocialnome AS cliente, c.codcidade, e.status, e.totalprodutos, "
            "e.datahorasolicitacao, e.observacoes FROM entrega e JOIN cliente c ON c.codcliente = e.codcliente "
            "ORDER BY e.codentrega"));
        cidades = std::make_unique<dados::Consulta>(conn());
        cidades->SetSQL(QStringLiteral("SELECT codcidade, nomecidade FROM cidade"));

        janela.resize(760, 420);
        // The rounded corner test looks for this same colour at pixel 0, 0.
        janela.setStyleSheet(QStringLiteral("background: #F4F1EE"));
        grid = new TDBGridCv2(&janela);
        grid->setObjectName(QStringLiteral("GradeEntregas"));
        grid->setStyleSheet(QString());
        grid->setGeometry(12, 12, 736, 396);
        grid->SetBordaArredondada(true);
        cNumero = grid->Acrescentar(QStringLiteral("codentrega"), tcTexto, 56, QStringLiteral("Nº"));
        cCliente = grid->Acrescentar(QStringLiteral("cliente"), tcAvatar, 190, QStringLiteral("Cliente"));
        cCliente->SetMostrarNome(true);
        cCidade = grid->Acrescentar(QStringLiteral("codcidade"), tcLookup, 120, QStringLiteral("Cidade"));
        // The order row holds only the city code. The column finds that code in the key field of
        // this second query and shows the name from the list field.
        cCidade->SetListSource(cidades.get());
        cCidade->SetCampoChave(QStringLiteral("codcidade"));
        cCidade->SetCampoLista(QStringLiteral("nomecidade"));
        cStatus = grid->Acrescentar(QStringLiteral("status"), tcChip, 110, QStringLiteral("Status"));
        cStatus->SetEstilo(ebSuave);
        cStatus->Regras().Acrescentar(QStringLiteral("NOVO"), QStringLiteral("Novo"), kAzul);
        cStatus->Regras().Acrescentar(QStringLiteral("PREPARO"), QStringLiteral("Em preparo"), kLaranja);
        cStatus->Regras().Acrescentar(QStringLiteral("SAIU"), QStringLiteral("Saiu"), kAzul);
        cStatus->Regras().Acrescentar(QStringLiteral("ENTREGUE"), QStringLiteral("Entregue"), kVerde);
        cStatus->Regras().Acrescentar(QStringLiteral("CANCELADO"), QStringLiteral("Cancelado"), kCinza);
        // The result must be kept as a reference: the band colour set next has to reach the rule
        // held by the column, not a copy.
        TRegraGridCv2& faixa = cStatus->Regras().AcrescentarCondicao({}, rcIgual, QStringLiteral("CANCELADO"),
                                                                     Paleta.TextoMuted, clDefault, false, true);
        // The band is painted at the left edge of the row, although the rule belongs to the status
        // column.
        faixa.CorFaixa = Paleta.Erro;
        cTotal = grid->Acrescentar(QStringLiteral("totalprodutos"), tcValor, 110, QStringLiteral("Total"));
        cTotal->SetMoeda(true);
        cData = grid->Acrescentar(QStringLiteral("datahorasolicitacao"), tcData, 120, QStringLiteral("Pedido"));
        cData->SetRelativoAHoje(true);
        // The text is split at semicolons into one label each.
        cTags = grid->Acrescentar(QStringLiteral("observacoes"), tcEtiquetas, 180, QStringLiteral("Observações"));
        cAcoes = grid->Acrescentar({}, tcAcoes, 120, QStringLiteral("Ações"));
        // The order of these calls gives the actions their numbers: 0 editar, 1 imprimir, 2
        // cancelar, 3 ver. The tests compare rows by those numbers.
        cAcoes->Acoes().Acrescentar(icLapis, QStringLiteral("editar"), QStringLiteral("Editar"), {}, ebSutil);
        cAcoes->Acoes().Acrescentar(icImpressora, QStringLiteral("imprimir"), QStringLiteral("Imprimir"),
                                    QStringLiteral("Imprimir"), ebSutil);
        cAcoes->Acoes().Acrescentar(icLixeira, QStringLiteral("cancelar"), QStringLiteral("Cancelar"),
                                    QStringLiteral("Cancelar pedido"), ebPerigo);
        cAcoes->Acoes().Acrescentar(icObservacao, QStringLiteral("ver"), QStringLiteral("Detalhes"),
                                    QStringLiteral("Ver detalhes"), ebSutil);
        // One action stays as a button and the others move behind the "more" button, so a row
        // shows 0 and kAcaoMais.
        cAcoes->SetMaximoDeBotoes(1);
        // a cancelled order cannot be cancelled again
        TRegraGridCv2& semCancelar = cAcoes->Regras().AcrescentarCondicao(QStringLiteral("status"), rcIgual,
                                                                          QStringLiteral("CANCELADO"), clDefault,
                                                                          clDefault, false, false);
        // The rule sits on the column but hides just the action with this identifier; the other
        // buttons of a cancelled order stay.
        semCancelar.Acao = QStringLiteral("cancelar");
        semCancelar.Visivel = false;
        grid->SetDataSource(consulta.get());
        // The city list is opened before the orders, so the names can be found once rows arrive.
        cidades->Open();
        consulta->Open();
        janela.show();
        // Lets the window finish its layout before a test asks for rectangles or pixels.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The grid goes first because it still points at both queries, and the queries go before
        // the base closes down what they were built on. Deleting a child also takes it off its
        // parent, so the window does not delete it again.
        delete grid;
        consulta.reset();
        cidades.reset();
        relogio.reset();
        TesteComBanco::TearDown();
    }
    QImage Retrato(const QString& nome) { return Retratar(grid, nome); }
    // Cell rectangles are in viewport coordinates, while the picture covers the whole grid with
    // its frame. Pixel checks inside cells must pass through here.
    QPoint NoGrid(const QPoint& pv) const { return grid->viewport()->mapTo(grid, pv); }

    std::unique_ptr<RelogioFixo> relogio;
    std::unique_ptr<dados::Consulta> consulta, cidades;
    QWidget janela;
    TDBGridCv2* grid = nullptr;
    TColunaGridCv2 *cNumero, *cCliente, *cCidade, *cStatus, *cTotal, *cData, *cTags, *cAcoes;
};

TEST_F(GradeDeEntregas, ColunasTipadasLeemAsLinhasDoBanco)
{
    // The checks below read rows by index up to 17, so a wrong count has to stop the test here.
    ASSERT_EQ(consulta->RecordCount(), 18);
    EXPECT_EQ(cCliente->TextoPrincipal(0), QStringLiteral("Ana Souza"));
    // The main text of a lookup cell is the stored code; TextoDaLista turns it into the name.
    EXPECT_EQ(cCidade->TextoDaLista(cCidade->TextoPrincipal(0)), QStringLiteral("São Paulo"));
    EXPECT_EQ(cCidade->TextoDaLista(cCidade->TextoPrincipal(1)), QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(cStatus->RegraDoChip(1)->Texto, QStringLiteral("Em preparo"));
    double v;
    // The variable has no value until ValorDe succeeds, so a failure must end the test before it
    // is read.
    ASSERT_TRUE(cTotal->ValorDe(4, v));
    EXPECT_EQ(cTotal->TextoDoValor(v), QStringLiteral("-R$ 12,50"));
    EXPECT_EQ(cData->TextoDaData(0), QStringLiteral("hoje 19:40"));
    // Row 5 is 25 hours before 19:40 on the 10th, which is 18:40 on the 9th.
    EXPECT_EQ(cData->TextoDaData(5), QStringLiteral("ontem 18:40"));
    EXPECT_EQ(cTags->Etiquetas(2), (QStringList{"portão azul", "interfone 12", "cachorro", "2º andar"}));
    EXPECT_EQ(grid->BotoesDaLinha(7, 0), (QList<int>{0, kAcaoMais}));
    EXPECT_EQ(grid->AcoesDaLinha(7, 4), (QList<int>{0, 1, 3}));  // cancelled: no "cancelar"
    EXPECT_EQ(cTotal->TextoPrincipal(17).isEmpty(), false);
}

TEST_F(GradeDeEntregas, ConfortavelECompactaComCoresEBotoes)
{
    QImage img = Retrato(QStringLiteral("grid_entregas_confortavel"));
    // header band, current row highlight, the cancelled row's band at its left edge
    EXPECT_EQ(img.pixelColor(NoGrid(QPoint(300, 4))), ParaQColor(Paleta.SuperficieArea));
    // The header is 32 pixels high at this density, so this point lies five pixels into row 0, the
    // current row after opening.
    EXPECT_EQ(img.pixelColor(NoGrid(QPoint(100, 32 + 5))), ParaQColor(Paleta.Halo));
    const QRect cancelado = grid->RetanguloCelula(0, 4);
    EXPECT_EQ(img.pixelColor(NoGrid(QPoint(1, cancelado.top() + 5))), ParaQColor(Paleta.Erro));
    // the frame's rounded corner shows the parent's background, the edge the border
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0xF4, 0xF1, 0xEE));
    // action buttons of the first row, clipped to the scrolled part
    grid->SetDeslocamentoHorizontal(10000);
    // The columns add up to 1006 pixels in a grid of 736, so the actions need scrolling to come
    // into view. The 10000 is far more than there is to scroll and takes the grid to its right
    // end.
    QRect cel = grid->RetanguloCelula(7, 0);
    ASSERT_FALSE(cel.isEmpty());
    const QList<QRect> botoes = grid->RetangulosDasAcoes(7, 0, cel);
    ASSERT_EQ(botoes.size(), 2);
    EXPECT_EQ(botoes[0].size(), QSize(30, 30));
    EXPECT_EQ(botoes[1].right(), cel.right() - 8);
    EXPECT_EQ(botoes[0].top(), cel.top() + 5);

    grid->SetDensidade(dnCompacta);
    // Goes back to the left end so that the compact picture shows the first columns.
    grid->SetDeslocamentoHorizontal(0);
    img = Retrato(QStringLiteral("grid_entregas_compacta"));
    EXPECT_EQ(grid->AlturaLinhaEfetiva(), 28);
    // The compact header takes 26 pixels, which leaves at most 370 for rows of 28, or 13 full
    // rows.
    EXPECT_GT(grid->LinhasVisiveis(), 12);
    cel = grid->RetanguloCelula(7, 0);
    // With an empty list value(0) gives a rectangle of height 0, so a missing button fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(grid->RetangulosDasAcoes(7, 0, cel).value(0).height(), 20);
}

TEST_F(GradeDeEntregas, ZebradaEFixasRoladas)
{
    grid->SetZebrada(true);
    grid->SetColunasFixas(2);
    grid->SetDeslocamentoHorizontal(180);
    // Record numbers start at one, so record 3 is row 2, the row checked for the highlight below.
    consulta->SetRecNo(3);
    const QImage img = Retrato(QStringLiteral("grid_entregas_zebrada_fixas"));
    EXPECT_EQ(grid->ColunasFixasEfetivas(), 2);
    // The second column stays right after the 56 pixels of the first, although the grid is
    // scrolled by 180.
    EXPECT_EQ(grid->RetanguloCelula(1, 0).left(), 56);
    // Odd rows carry the tint. The sample is taken at x 20, inside a fixed column, so the scroll
    // does not affect it.
    const QRect impar = grid->RetanguloCelula(0, 1);
    EXPECT_EQ(img.pixelColor(NoGrid(QPoint(20, impar.top() + 4))),
              ParaQColor(MisturarCores(Paleta.Superficie, Paleta.SuperficieArea, 0.6)));
    // Row 2 is the current one, and its highlight is what shows there.
    EXPECT_EQ(img.pixelColor(NoGrid(QPoint(20, grid->RetanguloCelula(0, 2).top() + 4))), ParaQColor(Paleta.Halo));
}

TEST_F(GradeDeEntregas, CarregandoVazioEErro)
{
    grid->SetCarregando(true);
    // Moves the skeleton on by hand, so the picture does not have to wait for a timer.
    for (int i = 0; i < 10; ++i)
        grid->PassoEsqueleto();
    Retrato(QStringLiteral("grid_entregas_carregando"));
    grid->SetCarregando(false);

    // The selected fields are the same as before, so the columns still find theirs. No order has
    // this status, which gives an open query with no rows.
    consulta->SetSQL(QStringLiteral("SELECT e.codentrega, c.razaosocialnome AS cliente, c.codcidade, e.status, "
                                    "e.totalprodutos, e.datahorasolicitacao, e.observacoes FROM entrega e JOIN "
                                    "cliente c ON c.codcliente = e.codcliente WHERE e.status = 'NENHUM'"));
    consulta->Open();
    grid->SetTextoVazio(QStringLiteral("Nenhuma entrega"));
    grid->SetSubtextoVazio(QStringLiteral("Os pedidos de entrega aparecem aqui"));
    grid->SetTextoAcaoVazio(QStringLiteral("Nova entrega"));
    Retrato(QStringLiteral("grid_entregas_vazia"));
    EXPECT_TRUE(grid->MostrandoVazio());
    EXPECT_FALSE(grid->BotaoVazio().isEmpty());

    // An empty handler is enough, since the test checks that the button has a place and does not
    // click it.
    grid->OnTentarDeNovo = [](TDBGridCv2*) {};
    grid->SetTextoErro(QStringLiteral("Não foi possível carregar as entregas: conexão perdida"));
    const QImage img = Retrato(QStringLiteral("grid_entregas_erro"));
    const QRect botao = grid->BotaoErro();
    ASSERT_FALSE(botao.isEmpty());
    // The query still has no rows here, so this pixel also shows that the error state wins over
    // the empty one.
    EXPECT_EQ(img.pixelColor(NoGrid(QPoint(4, grid->AreaDeDados().top() + 4))), ParaQColor(Paleta.ErroFundo));
}

TEST_F(GradeDeEntregas, DetalheAbertoAmostraEMenu)
{
    QLabel painel(QStringLiteral("Ana Souza · Rua das Flores, 120 · troco para R$ 50,00"));
    painel.setStyleSheet(QStringLiteral("background: #FBF1E6; padding-left: 60px"));
    grid->SetPainelDetalhe(&painel);
    grid->SetMostrarDetalhe(true);
    consulta->SetRecNo(2);
    // The panel is placed before its geometry is read below.
    QApplication::processEvents();
    Retrato(QStringLiteral("grid_entregas_detalhe"));
    EXPECT_EQ(grid->LinhaDetalhe(), 1);
    // The rectangle of a cell in the open row includes the detail, so both end on the same pixel.
    EXPECT_EQ(painel.geometry().bottom(), grid->RetanguloCelula(0, 1).bottom());
    EXPECT_EQ(painel.height(), 80);

    grid->SetDeslocamentoHorizontal(10000);
    QRect cel = grid->RetanguloCelula(7, 0);
    cel.setHeight(grid->AlturaLinhaEfetiva());
    grid->AbrirMenuDeMais(7, 0, cel);
    ASSERT_TRUE(grid->MenuDasAcoes()->Aberto());
    // Four actions less the one kept as a button leave three in the menu: imprimir, cancelar and
    // ver. Item 1 is therefore cancelar, the one added with the danger style.
    EXPECT_EQ(grid->MenuDasAcoes()->Acoes().size(), 3u);
    EXPECT_TRUE(grid->MenuDasAcoes()->Acoes()[1].Destrutiva);
    // grid and menu in one picture
    QImage tudo = grid->grab().toImage();
    // The menu is a window of its own and is missing from the grab of the grid, so it is painted
    // on top at its screen position converted to grid coordinates.
    QPainter p(&tudo);
    QWidget* j = grid->MenuDasAcoes()->Janela();
    p.drawImage(grid->mapFromGlobal(j->pos()), j->grab().toImage());
    // The painter must let go of the image before it is saved.
    p.end();
    SalvarRetrato(tudo, QStringLiteral("grid_entregas_menu"));
    grid->MenuDasAcoes()->Fechar();

    // Without a data source the sample rows take the place of the empty state.
    grid->SetDataSource(nullptr);
    grid->SetModoAmostra(true);
    grid->SetDensidade(dnCompacta);
    const QImage amostra = Retrato(QStringLiteral("grid_entregas_amostra"));
    EXPECT_TRUE(grid->MostrandoAmostra());
    EXPECT_FALSE(grid->MostrandoVazio());
    // The compact header is 26 pixels high, so this point falls in the first sample row, which is
    // highlighted like a current one.
    EXPECT_EQ(amostra.pixelColor(NoGrid(QPoint(300, 26 + 5))), ParaQColor(Paleta.Halo));
}

} // namespace
