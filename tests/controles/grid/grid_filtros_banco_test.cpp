// Column filters over a real query of delivery orders with a screen filter of
// its own, and the lookup drop-down's choice after its row was deleted.
#include "controles/grid/grid.h"

#include "controles/retrato_teste.h"
#include "plataforma/bd/parametros.h"
#include "plataforma/dados/consulta.h"
#include "suporte/banco_teste.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using namespace mesalto::teste;

namespace {

// Runs the grid over a real database with three cities, one client in each and six orders.
// consulta feeds the rows and cidades the names of the lookup column. The tests rely on the exact
// rows inserted here, so a change to the data changes most of the expected counts.
class FiltrosDeColuna : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        auto exec = [this](const QString& sql, const bd::Parametros& p = {}) { conn().executar(sql, p); };
        exec(QStringLiteral("INSERT INTO cidade (codigomunicipio, nomecidade, uf) VALUES (3550308, 'São Paulo', 'SP'),"
                            " (3549904, 'SAO JOSE', 'SP'), (3304557, 'Rio de Janeiro', 'RJ')"));
        exec(QStringLiteral("INSERT INTO cliente (razaosocialnome, codcidade) SELECT 'Cliente ' || codcidade, codcidade "
                            "FROM cidade"));
        // hora counts hours from 00:30 on 1 March, so 1 and 2 stay on that day, 26 and 27 fall on
        // 2 March, and 50 and 51 on 3 March. A null obs is written as NULL and "" as an empty
        // string, two cases the filter must join.
        struct Linha {
            const char* status;
            double total;
            int hora;
            const char* obs;
        };
        // totals 1.004 and 1.001 are one value at two places; two orders share each day
        const Linha linhas[] = {{"NOVO", 1.004, 1, "sem cebola"}, {"NOVO", 1.001, 2, ""},
                                {"SAIU", 50, 26, nullptr},        {"SAIU", 80, 27, "urgente"},
                                {"CANCELADO", 120, 50, ""},       {"ENTREGUE", 35, 51, "sem cebola"}};
        int i = 0;
        // Order i goes to client number i % 3, so six orders give two to each client and so two to
        // each city. The sum on min(codcliente) needs the client codes to be consecutive.
        for (const Linha& l : linhas) {
            exec(QStringLiteral("INSERT INTO entrega (codcliente, status, totalprodutos, datahorasolicitacao, observacoes) "
                                "VALUES ((SELECT min(codcliente) + :c FROM cliente), :s, :t, :d, :o)"),
                 {{QStringLiteral("c"), i % 3},
                  {QStringLiteral("s"), QString::fromLatin1(l.status)},
                  {QStringLiteral("t"), l.total},
                  {QStringLiteral("d"), QDateTime(QDate(2026, 3, 1), QTime(0, 30)).addSecs(3600LL * l.hora)},
                  {QStringLiteral("o"), l.obs ? QVariant(QString::fromUtf8(l.obs)) : QVariant()}});
            ++i;
        }
        consulta = std::make_unique<dados::Consulta>(conn());
        // The fixed order by code keeps the rows in the order inserted, which the tests that
        // address a row by its number need.
        consulta->SetSQL(QStringLiteral(
            "SELECT e.codentrega, e.status, e.totalprodutos, e.datahorasolicitacao, e.observacoes, c.codcidade "
            "FROM entrega e JOIN cliente c ON c.codcliente = e.codcliente ORDER BY e.codentrega"));
        cidades = std::make_unique<dados::Consulta>(conn());
        cidades->SetSQL(QStringLiteral("SELECT codcidade, nomecidade FROM cidade ORDER BY codcidade"));
        janela.resize(760, 360);
        grid = new TDBGridCv2(&janela);
        grid->setGeometry(10, 10, 740, 330);
        grid->Acrescentar(QStringLiteral("codentrega"), tcTexto, 60, QStringLiteral("Nº"));
        cStatus = grid->Acrescentar(QStringLiteral("status"), tcChip, 120, QStringLiteral("Status"));
        // The chip shows "Saiu" for the stored "SAIU". This makes the shown text differ from the
        // filter key, and the tests use both.
        cStatus->Regras().Acrescentar(QStringLiteral("SAIU"), QStringLiteral("Saiu"), 0x00C06515);
        cTotal = grid->Acrescentar(QStringLiteral("totalprodutos"), tcValor, 110, QStringLiteral("Total"));
        cData = grid->Acrescentar(QStringLiteral("datahorasolicitacao"), tcData, 130, QStringLiteral("Pedido"));
        cObs = grid->Acrescentar(QStringLiteral("observacoes"), tcTexto, 140, QStringLiteral("Observações"));
        cCidade = grid->Acrescentar(QStringLiteral("codcidade"), tcLookup, 140, QStringLiteral("Cidade"));
        cCidade->SetListSource(cidades.get());
        cCidade->SetCampoChave(QStringLiteral("codcidade"));
        cCidade->SetCampoLista(QStringLiteral("nomecidade"));
        grid->SetFiltroPorColuna(true);
        grid->SetDataSource(consulta.get());
        // The cities are opened before the orders, so the names are there when the lookup cells
        // are first drawn.
        cidades->Open();
        consulta->Open();
        janela.show();
        QApplication::processEvents();
    }
    // The order matters: the grid points at both queries, so it goes first, and the queries use
    // the connection, so they go before the base class finishes. Deleting the grid also takes it
    // off janela's children, so it is not deleted twice.
    void TearDown() override
    {
        delete grid;
        consulta.reset();
        cidades.reset();
        TesteComBanco::TearDown();
    }
    // The screen's own filter: cancelled orders never show.
    void FiltroDaTela()
    {
        // The filter is stored under the name "tela", apart from those of the grid. The function
        // returns true for the rows to keep, which drops one order of the six.
        consulta->DefinirFiltro(QStringLiteral("tela"), [](const dados::Registro& r) {
            return r.valor(QStringLiteral("status")).toString() != QStringLiteral("CANCELADO");
        });
    }
    // Turns each value into "text=count", so that a whole list, with its order, can be compared in
    // one line. The group of empty values has no text of its own and is written as "(Vazios)".
    static QStringList Textos(const QList<TValorFiltroC>& vs)
    {
        QStringList r;
        for (const auto& v : vs)
            r << (v.Nulo ? QStringLiteral("(Vazios)") : v.Texto) + QLatin1Char('=') + QString::number(v.Quantidade);
        return r;
    }

    std::unique_ptr<dados::Consulta> consulta, cidades;
    QWidget janela;
    TDBGridCv2* grid = nullptr;
    TColunaGridCv2 *cStatus, *cTotal, *cData, *cObs, *cCidade;
};

TEST_F(FiltrosDeColuna, FiltroDaTelaFicaEOsValoresEscondidosAindaAparecem)
{
    FiltroDaTela();
    ASSERT_EQ(consulta->RecordCount(), 5);
    int avisos = 0;
    grid->OnFiltrar = [&](TDBGridCv2*) { ++avisos; };
    TFiltroColunaC porStatus(tfTexto, 0);
    // The filter takes stored keys, hence "SAIU" and not "Saiu". Two orders have it.
    porStatus.FiltrarPorValores({QStringLiteral("SAIU")}, true);
    grid->FiltrarColuna(cStatus, &porStatus);
    EXPECT_EQ(consulta->RecordCount(), 2);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(grid->FiltrosDeColunaValendo());
    EXPECT_EQ(grid->DescricaoDoFiltro(cStatus), QStringLiteral("Status: ") +
                                                    porStatus.Descricao([this](const QString& k) {
                                                        // The filter knows only keys, so this callback gives
                                                        // it the text the column shows for each one.
                                                        return TDBGridCv2::TextoDaChaveDoFiltro(cStatus, k);
                                                    }));
    // its own filter hides NOVO and ENTREGUE, the screen's hides CANCELADO
    EXPECT_EQ(Textos(grid->ColetarValores(cStatus)),
              (QStringList{"ENTREGUE=1", "NOVO=2", "Saiu=2"}));
    // values of another column count under the status filter
    EXPECT_EQ(Textos(grid->ColetarValores(cObs)), (QStringList{"urgente=1", "(Vazios)=1"}));

    // suspended: every row the screen keeps shows, then the filter is back as it was
    grid->SuspenderFiltrosDeColuna();
    EXPECT_EQ(consulta->RecordCount(), 5);
    // Suspending must not lose the filter: the count goes from 2 to 5 and back to 2 without
    // FiltrarColuna being called again.
    grid->RetomarFiltrosDeColuna();
    EXPECT_EQ(consulta->RecordCount(), 2);

    // cleared: the screen's filter is still there and untouched
    grid->LimparFiltros();
    EXPECT_EQ(consulta->RecordCount(), 5);
    EXPECT_TRUE(consulta->TemFiltro(QStringLiteral("tela")));
    // The grid's own entry has to leave the dataset, not just stop hiding rows, so "tela" is the
    // one owner left.
    EXPECT_EQ(consulta->DonosDosFiltros(), QStringList{QStringLiteral("tela")});
    // an inactive filter on a column without one changes nothing and tells nobody
    TFiltroColunaC vazio(tfTexto, 0);
    grid->FiltrarColuna(cObs, &vazio);
    // One notice came from filtering by status and one from clearing. Suspending, resuming and the
    // empty filter added none.
    EXPECT_EQ(avisos, 2);
}

TEST_F(FiltrosDeColuna, VaziosUmaVezDiasECasasDecimais)
{
    EXPECT_EQ(Textos(grid->ColetarValores(cObs)),
              (QStringList{"sem cebola=2", "urgente=1", "(Vazios)=3"}));  // '' and NULL together, last
    // The two orders of a day have different hours and still make one entry. The key is the day as
    // year, month and day, while the text follows the local order.
    const QList<TValorFiltroC> dias = grid->ColetarValores(cData);
    EXPECT_EQ(Textos(dias), (QStringList{"01/03/2026=2", "02/03/2026=2", "03/03/2026=2"}));
    EXPECT_EQ(dias.first().Chave, QStringLiteral("20260301"));
    const QList<TValorFiltroC> totais = grid->ColetarValores(cTotal);
    // Six orders give five entries, because 1.004 and 1.001 both round to 1.00 at the column's two
    // places. The key is written without trailing zeros, as "1".
    ASSERT_EQ(totais.size(), 5);
    EXPECT_EQ(totais.first().Chave, QStringLiteral("1"));
    EXPECT_EQ(totais.first().Quantidade, 2);
    // a value filter by day keeps both orders of that day
    TFiltroColunaC dia(tfData, 0);
    dia.FiltrarPorValores({QStringLiteral("20260302")}, true);
    grid->FiltrarColuna(cData, &dia);
    EXPECT_EQ(consulta->RecordCount(), 2);
    EXPECT_EQ(grid->ColunasComFiltro(), QList<TColunaGridCv2*>{cData});
    // a lookup column lists the city names
    grid->LimparFiltros();
    QStringList cidadesVistas = Textos(grid->ColetarValores(cCidade));
    EXPECT_EQ(cidadesVistas, (QStringList{"Rio de Janeiro=2", "SAO JOSE=2", "São Paulo=2"}));
    QString s, p;
    grid->NomesDoRegistro(s, p);
    EXPECT_EQ(s + "/" + p, QStringLiteral("registro/registros"));
    // With a count as the summary, the record's name comes from the summary's label. The grid has
    // to work out the singular from the plural.
    cTotal->SetResumo(rsContagem);
    // Each pair is a different ending: "itens" becomes "item", "opções" becomes "opção" and
    // "valores" loses "es", while "mesas" loses just the "s" although it also ends in a vowel and
    // "s".
    for (auto [plural, singular] : {std::pair{"pedidos", "pedido"}, {"itens", "item"}, {"opções", "opção"},
                                    {"valores", "valor"}, {"mesas", "mesa"}}) {
        cTotal->SetRotuloResumo(QString::fromUtf8(plural));
        grid->NomesDoRegistro(s, p);
        EXPECT_EQ(s, QString::fromUtf8(singular));
    }
}

TEST_F(FiltrosDeColuna, ReabrirRecalculaOsMaioresUmaVez)
{
    FiltroDaTela();
    TCondicaoFiltroC maiores = NovaCondicao(ofMaiores);
    // Asks for the two largest values. The limit depends on the rows present, so it has to be
    // worked out again when the data changes, unlike a fixed comparison.
    maiores.Numero = 2;
    maiores.TemNumero = true;
    TFiltroColunaC top(tfDecimal, 2);
    top.FiltrarPorCondicoes({maiores}, true);
    grid->FiltrarColuna(cTotal, &top);
    // the two largest the screen shows (120 is cancelled): 80 and 50
    ASSERT_EQ(consulta->RecordCount(), 2);
    // Lets posted work finish before the counter is read, so the difference measured below belongs
    // to the reopening alone.
    QApplication::processEvents();
    const int recalculos = grid->RecalculosDeLimites();
    // Changes the table behind the open query, which sees it after Close and Open. The two largest
    // go from 80 and 50 to 99 and 80, so a limit kept from before would let 50 through.
    conn().executar(QStringLiteral("UPDATE entrega SET totalprodutos = 99 WHERE totalprodutos = 35"));
    consulta->Close();
    consulta->Open();
    QApplication::processEvents();
    EXPECT_EQ(grid->RecalculosDeLimites(), recalculos + 1);
    EXPECT_EQ(consulta->RecordCount(), 2);
    QStringList totais;
    for (int i = 0; i < consulta->RecordCount(); ++i)
        totais << consulta->ValorNaLinha(i, consulta->FieldByName(QStringLiteral("totalprodutos")).Index()).toString();
    // Sorted as text, so the check does not depend on the order of the rows.
    totais.sort();
    EXPECT_EQ(totais, (QStringList{"80", "99"}));
    EXPECT_TRUE(consulta->TemFiltro(QStringLiteral("tela")));
    teste::Retratar(grid, QStringLiteral("grid_filtro_cabecalho"));
    EXPECT_FALSE(grid->RetanguloDaSeta(cTotal).isEmpty());
    // The first column has no filter and still gets an arrow.
    EXPECT_TRUE(grid->RetanguloDaSeta(grid->Coluna(0)).isValid());
}

TEST_F(FiltrosDeColuna, SetaAbreOMenuPeloEventoPostado)
{
    QList<TColunaGridCv2*> abertos;
    grid->OnAbrirMenuDaColuna = [&](TDBGridCv2*, TColunaGridCv2* c) { abertos << c; };
    const QPoint seta = grid->RetanguloDaSeta(cStatus).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    EXPECT_TRUE(abertos.isEmpty());  // posted, not opened inside the click
    QApplication::processEvents();
    EXPECT_EQ(abertos, QList<TColunaGridCv2*>{cStatus});
    EXPECT_EQ(grid->ColunaOrdenada(), nullptr);  // not a title click
    // within 400 ms of the menu closing by a click outside, the arrow does not reopen it
    grid->RegistrarMenuFechado(QStringLiteral("status"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, seta);
    QApplication::processEvents();
    EXPECT_EQ(abertos.size(), 1);
}

TEST_F(FiltrosDeColuna, EscolhaDaListaDepoisDeApagarALinhaNaoGravaEmOutra)
{
    cCidade->SetEditavel(true);
    consulta->SetRecNo(2);
    // Taken before the deletion. Row index 2 is the third order, which moves up to record 2 once
    // that one is deleted.
    const QVariant cidadeDaTerceira = consulta->ValorNaLinha(2, consulta->FieldByName(QStringLiteral("codcidade")).Index());
    grid->AbrirLista(cCidade, grid->RetanguloCelula(5, 1));
    ASSERT_EQ(grid->ItensDaLista().size(), 3);
    // the row is deleted while the list is open: the cursor lands on another row
    consulta->Delete();
    const int corrente = consulta->RecNo();
    // The list was opened for a row that is gone. The choice must be dropped: no edit begins, the
    // cursor stays, and the order now in that place keeps its city.
    grid->EscolherDaLista(0);
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Navegacao);
    EXPECT_EQ(consulta->RecNo(), corrente);
    // RecNo counts from 1 and ValorNaLinha from 0, hence the - 1.
    EXPECT_EQ(consulta->ValorNaLinha(corrente - 1, consulta->FieldByName(QStringLiteral("codcidade")).Index()),
              cidadeDaTerceira);
    // on a row that still exists the choice is written
    consulta->First();
    grid->AbrirLista(cCidade, grid->RetanguloCelula(5, 0));
    grid->EscolherDaLista(2);
    // The choice puts the row in edit and leaves it there, without posting it.
    EXPECT_EQ(consulta->State(), dados::EstadoConjunto::Edicao);
    EXPECT_EQ(consulta->FieldByName(QStringLiteral("codcidade")).AsString(),
              cidades->ValorNaLinha(2, 0).toString());
}

} // namespace
