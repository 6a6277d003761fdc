/*
 * Exercises the data modules behind the dining-room screens, the menu and the scale labels against
 * a live database. The tests open or reload a dataset through the module, place the cursor on a
 * row and compare its computed columns, such as texts, colours and totals, with the fixture's
 * rows. The cursor is shared state: helpers and module methods that work on the current row depend
 * on the last Locate, First or Last. Settings are changed in the database between calls, and the
 * tests check that the next call follows them.
 */
#include "mesa/dm_comum_rest_v2.h"
#include "mesa/dm_restaurante_v2.h"
#include "salao_v2_fixture.h"

namespace mesalto::mesa::teste_salao {
namespace {

// Reads the row under the cursor, so the caller positions the dataset first. The QVariant is kept
// as it comes because several tests tell a null column from a zero or an empty one.
QVariant em(dados::ConjuntoDados& q, const char* campo) { return q.FieldByName(QLatin1String(campo)).Value(); }

// Rows of one column, in the order the query gives them.
QStringList coluna(dados::ConjuntoDados& q, const char* campo) {
    // The walk ends at Eof, where em() still reads the last row; the one-row searches of the menu
    // test rely on that. With more rows, the caller has to position the cursor again before
    // reading one.
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(QLatin1String(campo)).AsString();
    return r;
}

TEST_F(SalaoTeste, QuadroDeMesasTemTextoECoresPorEstado) {
    TDMRestauranteV2 dm(conn());
    dm.AbrirMesas();
    ASSERT_EQ(dm.QMesas.RecordCount(), 6);
    // A null fundo or total means the column must be null. For fundo only null or not null is
    // compared, while total is also compared as a number.
    struct Caso {
        int codmesa;
        const char* status;
        const char* tema;
        int numero, faixa, estado, chip;
        QVariant fundo, total;
    };
    // The free tables 1 and 2 have a null total, while table 5, open with nothing launched, has 0.
    // The two must stay distinct, as the null is what marks a table with no amount to show.
    const Caso casos[] = {
        {1, "LIVRE", "Sucesso", 5209390, 536870911, 10720394, 5209390, 16447477, QVariant()},
        {2, "LIVRE", "Sucesso", 5209390, 536870911, 10720394, 5209390, 16447477, QVariant()}, // free wins
        {3, "ABERTA", "Erro", 2960803, 12608789, 12608789, 12608789, QVariant(), 50.0},
        {4, "PEDIU CONTA", "Alerta", 23480, 27887, 27887, 27887, QVariant(), 20.0},
        {5, "ABERTA", "Erro", 2960803, 12608789, 12608789, 12608789, QVariant(), 0.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codmesa);
        ASSERT_TRUE(dm.QMesas.Locate(QStringLiteral("codmesa"), c.codmesa));
        EXPECT_EQ(em(dm.QMesas, "statustexto").toString(), QLatin1String(c.status));
        EXPECT_EQ(em(dm.QMesas, "cortema").toString(), QLatin1String(c.tema));
        EXPECT_EQ(em(dm.QMesas, "cornumero").toInt(), c.numero);
        EXPECT_EQ(em(dm.QMesas, "corfaixa").toInt(), c.faixa);
        EXPECT_EQ(em(dm.QMesas, "corestado").toInt(), c.estado);
        EXPECT_EQ(em(dm.QMesas, "corchip").toInt(), c.chip);
        EXPECT_EQ(em(dm.QMesas, "corfundo").isNull(), c.fundo.isNull());
        EXPECT_EQ(em(dm.QMesas, "valortotalnf").isNull(), c.total.isNull());
        if (!c.total.isNull()) {
            EXPECT_DOUBLE_EQ(em(dm.QMesas, "valortotalnf").toDouble(), c.total.toDouble());
        }
    }
    dm.QMesas.Locate(QStringLiteral("codmesa"), 5);
    EXPECT_EQ(em(dm.QMesas, "cortotal").toInt(), 10720394); // open with nothing launched
    // With only one of the two parts present, the card drops the " · " that joins them on table 3.
    EXPECT_EQ(em(dm.QMesas, "clientecard").toString(), QStringLiteral("8888"));
    dm.QMesas.Locate(QStringLiteral("codmesa"), 3);
    EXPECT_TRUE(em(dm.QMesas, "cortotal").isNull());
    EXPECT_EQ(em(dm.QMesas, "clientecard").toString(), QStringLiteral("Maria · 9999"));
    EXPECT_EQ(em(dm.QMesas, "garcom").toString(), QStringLiteral("ANA"));
    // The counters cover the whole room though they are read on table 3's row: tables 3, 4, 5 and
    // 7 are the 4 occupied ones, and table 4 is the one that asked for the bill. The total is 50 +
    // 20 + 0 + 15 = 85.
    EXPECT_EQ(em(dm.QMesas, "qtdtodas").toInt(), 6);
    EXPECT_EQ(em(dm.QMesas, "qtdocupadas").toInt(), 4);
    EXPECT_EQ(em(dm.QMesas, "qtdconta").toInt(), 1);
    EXPECT_DOUBLE_EQ(em(dm.QMesas, "totalsalao").toDouble(), 85);
}

TEST_F(SalaoTeste, AbertasPrimeiroReabreOQuadroEMantemAMesaEscolhida) {
    TDMRestauranteV2 dm(conn());
    dm.AbrirMesas();
    EXPECT_EQ(coluna(dm.QMesas, "codmesa"), (QStringList{"1", "2", "3", "4", "5", "7"}));
    dm.QMesas.Locate(QStringLiteral("codmesa"), 4);
    // This setting changes the order of the rows, so the reload has to notice it and not just
    // refresh the cells.
    definir(QStringLiteral("configuracao"), QStringLiteral("mesaabertaprimeiro"), true);
    dm.RecarregarMesas();
    // Checked before coluna(), which moves the cursor away from the row the reload kept.
    EXPECT_EQ(em(dm.QMesas, "codmesa").toInt(), 4);
    // Occupied tables come first and free ones after, with the code order kept inside both groups.
    EXPECT_EQ(coluna(dm.QMesas, "codmesa"), (QStringList{"3", "4", "5", "7", "1", "2"}));
    // A plain refresh picks up a change of state and keeps the row.
    dm.QMesas.Locate(QStringLiteral("codmesa"), 1);
    conn().executar(QStringLiteral("update mesa set status = 'ABERTA' where codmesa = 1"));
    dm.RecarregarMesas();
    EXPECT_EQ(em(dm.QMesas, "codmesa").toInt(), 1);
    EXPECT_EQ(em(dm.QMesas, "statustexto").toString(), QStringLiteral("ABERTA"));
}

// One reading of the board, on any connection: the rows, and the consumption
// of the table on screen only when forced or when that table moved on; what
// it read lands in the datasets as reading them here would.
TEST_F(SalaoTeste, LeituraDoQuadroTrazOConsumoQuandoAMesaMudou) {
    TDMRestauranteV2 dm(conn());
    dm.AbrirMesas();
    ASSERT_TRUE(dm.QMesas.Locate(QStringLiteral("codmesa"), 3));
    // The signature belongs to the row under the cursor, hence the Locate on table 3 before it.
    // The cases below hand it back to say what the screen already shows.
    const QString assinatura3 = dm.AssinaturaMesaCorrente();
    EXPECT_FALSE(assinatura3.isEmpty());
    // LerQuadro is static and gets its connection as an argument, so a reading can run on a
    // connection other than the one the datasets use.
    auto outra = banco().novaConexao();
    struct Caso {
        const char* nome;
        int codmesa;
        QString assinatura;
        bool forcar, comConsumo;
        int codpedido, linhas;
    };
    // An empty signature never matches, so a table not read before brings its consumption without
    // being forced. A free table counts as read, with order 0 and no rows. A code that does not
    // exist brings no consumption even when forced.
    const Caso casos[] = {
        {"sem mesa na tela", 0, {}, false, false, 0, 0},
        {"mesa sem mudanca", 3, assinatura3, false, false, 0, 0},
        {"mesa sem mudanca, forcada", 3, assinatura3, true, true, 30, 3},
        {"mesa nunca lida", 3, {}, false, true, 30, 3},
        {"mesa livre", 1, {}, false, true, 0, 0},
        {"mesa que nao existe", 99, {}, true, false, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TQuadroLidoV2 r = TDMRestauranteV2::LerQuadro(*outra, dm.PedidoQuadro(c.codmesa, c.assinatura, c.forcar));
        ASSERT_TRUE(r.Mesas);
        EXPECT_EQ(r.Mesas->linhas(), 6);
        EXPECT_EQ(r.ComConsumo, c.comConsumo);
        EXPECT_EQ(r.CodPedido, c.codpedido);
        // Itens is a pointer that may be null when no consumption came, which counts here as zero
        // rows.
        EXPECT_EQ(r.Itens ? r.Itens->linhas() : 0, c.linhas);
    }

    // A change of the table's last item moves its signature; the board's hash
    // follows any cell.
    const TQuadroLidoV2 antes = TDMRestauranteV2::LerQuadro(*outra, dm.PedidoQuadro(3, assinatura3));
    outra->executar(QStringLiteral("update produtopedido set observacoes = 'OBS: sem gelo' where codpedido = 30 "
                                   "and sequencia = 101"));
    outra->executar(QStringLiteral("update mesa set dataultimoitem = '2026-12-18 19:40' where codmesa = 3"));
    // Asks with the old signature and without forcing: the items come only because the table's own
    // signature no longer matches the one sent.
    TQuadroLidoV2 depois = TDMRestauranteV2::LerQuadro(*outra, dm.PedidoQuadro(3, assinatura3));
    EXPECT_NE(depois.Assinatura, antes.Assinatura);
    ASSERT_TRUE(depois.ComConsumo);
    EXPECT_NE(depois.AssinaturaConsumo, assinatura3);

    // Applied: the rows and the consumption, the table kept as the cursor,
    // its signature as computed on the rows shown.
    dm.AplicarMesas(depois);
    dm.AplicarConsumo(depois);
    EXPECT_EQ(em(dm.QMesas, "codmesa").toInt(), 3);
    // The next request is built from this value, so it has to equal the one the reading computed;
    // otherwise an unchanged table would be read again at the next refresh.
    EXPECT_EQ(dm.AssinaturaMesaCorrente(), depois.AssinaturaConsumo);
    EXPECT_EQ(dm.CodPedido(), 30);
    ASSERT_TRUE(dm.QItens.Locate(QStringLiteral("sequencia"), 101));
    EXPECT_EQ(em(dm.QItens, "observacoes").toString(), QStringLiteral("OBS: sem gelo"));
    // The same rows as the consumption read on this connection.
    const QStringList lidas = coluna(dm.QItens, "descricao");
    // Reopens the same order through the module's own connection; lidas was taken before, since
    // this replaces the rows of QItens.
    dm.AbrirConsumo(30);
    EXPECT_EQ(coluna(dm.QItens, "descricao"), lidas);
}

TEST_F(SalaoTeste, FiltroDoQuadroEmMemoria) {
    TDMRestauranteV2 dm(conn());
    dm.FiltrarMesas(QStringLiteral(" 5 "), TFiltroMesasV2::fmTodas); // closed: applies at the opening
    dm.AbrirMesas();
    // The typed text is trimmed and searched inside the name, so " 5 " finds table "15".
    EXPECT_EQ(coluna(dm.QMesas, "nome"), (QStringList{"15"}));
    // The total ignores the filter: one row is showing and 6 are counted.
    EXPECT_EQ(dm.TotalDeMesas(), 6);
    dm.FiltrarMesas(QStringLiteral("maria"), TFiltroMesasV2::fmTodas);
    // The text is also searched in the customer, ignoring case: "maria" finds table 3, whose card
    // reads "Maria".
    EXPECT_EQ(coluna(dm.QMesas, "nome"), (QStringList{"3", "4"}));
    dm.FiltrarMesas({}, TFiltroMesasV2::fmConta);
    EXPECT_EQ(coluna(dm.QMesas, "nome"), (QStringList{"4"}));
    EXPECT_EQ(dm.TotalDeMesas(), 6);
    dm.FiltrarMesas({}, TFiltroMesasV2::fmLivres);
    EXPECT_EQ(coluna(dm.QMesas, "nome"), (QStringList{"1", "2"}));
    dm.FiltrarMesas({}, TFiltroMesasV2::fmOcupadas);
    EXPECT_EQ(dm.QMesas.RecordCount(), 4);
    dm.FiltrarMesas({}, TFiltroMesasV2::fmTodas);
    // With no text and fmTodas the filter is removed, not replaced by one that lets everything
    // through.
    EXPECT_FALSE(dm.QMesas.TemFiltro(QStringLiteral("FiltroMesas")));
    EXPECT_EQ(dm.TotalDeMesas(), dm.QMesas.RecordCount());
    dm.QMesas.Locate(QStringLiteral("codmesa"), 4);
    // Copies the row under the cursor. The second call replaces the first copy instead of adding
    // to it, so cdsMesaSel holds one row, the free table 1.
    dm.CopiarMesaSel();
    dm.QMesas.Locate(QStringLiteral("codmesa"), 1);
    dm.CopiarMesaSel();
    EXPECT_EQ(dm.cdsMesaSel.RecordCount(), 1);
    EXPECT_EQ(em(dm.cdsMesaSel, "statustexto").toString(), QStringLiteral("LIVRE"));
    EXPECT_EQ(em(dm.cdsMesaSel, "corchip").toInt(), 5209390);
}

TEST_F(SalaoTeste, ConsumoSomaSubitensEMontaChips) {
    TDMRestauranteV2 dm(conn());
    dm.AbrirConsumo(30);
    // Rodizio lines (true or NULL) and sub-lines are not main lines.
    EXPECT_EQ(coluna(dm.QItens, "sequencia"), (QStringList{"101", "105", "106"}));
    ASSERT_TRUE(dm.QItens.Locate(QStringLiteral("sequencia"), 101));
    EXPECT_DOUBLE_EQ(em(dm.QItens, "valorcomponentes").toDouble(), 4.5); // cancelled component counted
    EXPECT_DOUBLE_EQ(em(dm.QItens, "valoracrescimos").toDouble(), 4);
    // 2 × 20,00 plus the 4,50 of components gives 44,50; the 4,00 of surcharges has its own column
    // and stays out of this sum.
    EXPECT_DOUBLE_EQ(em(dm.QItens, "valortotalitem").toDouble(), 44.5);
    EXPECT_EQ(em(dm.QItens, "qtdsubitens").toInt(), 3);
    // Texts and colours are two lists split by "|" and matched by position, so both must keep the
    // same length and order. A quantity of 1 is not written, and a fraction takes the decimal
    // comma.
    EXPECT_EQ(em(dm.QItens, "chipstexto").toString(), QStringLiteral("Queijo|2x Bacon|0,5x Queijo"));
    EXPECT_EQ(em(dm.QItens, "chipscor").toString(), QStringLiteral("Acento|Sucesso|Erro"));
    EXPECT_EQ(em(dm.QItens, "cliente").toString(), QStringLiteral("JOÃO"));
    EXPECT_TRUE(em(dm.QItens, "cornumero").isNull());
    EXPECT_EQ(em(dm.QItens, "corfaixa").toInt(), 536870911);
    EXPECT_EQ(em(dm.QItens, "qtdnaoimpresso").toInt(), 1);
    // Composes its lines from the row under the cursor, so it is called again after each Locate
    // below.
    auto l = dm.LinhasDoItem();
    EXPECT_EQ(l.Quantidade, QStringLiteral("2 × R$ 20,00  + R$ 4,50 compl.")); // a discount of 0.004 is not shown
    EXPECT_EQ(l.Rastreio, QStringLiteral("cód 1  ·  19:10  ·  ANA  ·  cliente JOÃO  ·  sem cebola"));
    EXPECT_TRUE(l.Rastro.isEmpty());

    dm.QItens.Locate(QStringLiteral("sequencia"), 105);
    EXPECT_EQ(em(dm.QItens, "situacaotexto").toString(), QStringLiteral("CANCELADO"));
    // A cancelled row with no reason recorded still gets a text, so the screen has no empty label.
    EXPECT_EQ(em(dm.QItens, "motivotexto").toString(), QStringLiteral("Motivo: sem motivo"));
    EXPECT_EQ(em(dm.QItens, "cornumero").toInt(), 2960803);
    EXPECT_EQ(em(dm.QItens, "cornome").toInt(), 10720394);
    EXPECT_TRUE(em(dm.QItens, "cancelado").toBool());

    dm.QItens.Locate(QStringLiteral("sequencia"), 106);
    EXPECT_EQ(em(dm.QItens, "situacaotexto").toString(), QStringLiteral("NÃO IMPRESSO"));
    EXPECT_EQ(em(dm.QItens, "iconesituacao").toString(), QStringLiteral("Impressora"));
    EXPECT_EQ(em(dm.QItens, "cornumero").toInt(), 23480);
    l = dm.LinhasDoItem();
    EXPECT_EQ(l.Rastro, QStringLiteral("veio da mesa 4"));
    EXPECT_EQ(l.Quantidade, QStringLiteral("1 × R$ 5,00  + R$ 0,50 acrésc."));
    EXPECT_EQ(l.Rastreio, QStringLiteral("cód C1  ·  19:30  ·  DORA")); // the transfer remark is not repeated
    // Without the origin table's code the trail falls back to the transfer remark. The order is
    // opened again because QItens still holds the values read before the update.
    conn().executar(QStringLiteral("update produtopedido set codmesaorigem = null where sequencia = 106"));
    dm.AbrirConsumo(30);
    dm.QItens.Locate(QStringLiteral("sequencia"), 106);
    EXPECT_EQ(dm.LinhasDoItem().Rastro, QStringLiteral("Transferido da mesa 4"));

    // The last sequence counts rows that QItens leaves out: the list ends at 106, yet the answer
    // is 108. An order of 0 gives 0.
    EXPECT_EQ(dm.UltimaSequencia(30), 108);
    EXPECT_EQ(dm.UltimaSequencia(0), 0);
    dm.AbrirLancados(30, 101);
    // Only rows after sequence 101, newest first. The order's last sequence, 108, is not a main
    // line and stays out here too.
    EXPECT_EQ(coluna(dm.QLancados, "sequencia"), (QStringList{"106", "105"}));
    // Order 0 closes the dataset instead of opening it empty, so a free table does not go on
    // showing the previous one's items.
    dm.AbrirConsumo(0);
    EXPECT_FALSE(dm.QItens.Active());
}

TEST_F(SalaoTeste, PagantesPorClienteEContaInteira) {
    TDMRestauranteV2 dm(conn());
    // Only the payment of 5 counts: 15,00 less 5,00 leaves the 10,00 still owed. The cancelled 100
    // must not lower it.
    conn().executar(QStringLiteral("insert into pagamentoparcial (codpedido, valorpago, cancelado) values "
                                   "(70, 5, false), (70, 100, true)"));
    const auto chaves = [](const QVector<TPaganteV2>& l) {
        QStringList c;
        for (const auto& p : l)
            c << p.Chave;
        return c;
    };
    const auto valores = [](const QVector<TPaganteV2>& l) {
        QStringList c;
        for (const auto& p : l)
            c << p.ValorTexto;
        return c;
    };
    // The whole bill is the first card, then one per customer name, with the rows that carry no
    // name gathered under "Sem nome".
    auto l = dm.AbrirPagantes(70);
    EXPECT_EQ(chaves(l), (QStringList{"0:Conta inteira", "1:ANA", "2:Sem nome"}));
    EXPECT_EQ(chaves(dm.QPagantes), chaves(l));  // kept until the next opening
    EXPECT_DOUBLE_EQ(l.first().Aberto, 10);
    EXPECT_EQ(l.first().Subtexto, QStringLiteral("2 itens"));
    EXPECT_EQ(l.first().ValorTexto, QStringLiteral("R$ 10,00"));
    EXPECT_EQ(valores(l), (QStringList{"R$ 10,00", "R$ 10,00", "R$ 5,00"}));

    // With the commission on each name's lines carry 10 %; the order's total
    // (15,00, not recomputed here) is what pay by item balances them to, and
    // no card asks more than the 10,00 still owed.
    definir(QStringLiteral("configuracao"), QStringLiteral("calculacomissao"), true);
    // Commission needs both switches: the setting turned on and the order not marked to have it
    // zeroed.
    conn().executar(QStringLiteral("update pedido set zerarcomissao = false where codpedido = 70"));
    EXPECT_EQ(valores(dm.AbrirPagantes(70)), (QStringList{"R$ 10,00", "R$ 10,00", "R$ 5,00"}));

    // Fully paid: only the whole bill, at 0.
    conn().executar(QStringLiteral("insert into pagamentoparcial (codpedido, valorpago) values (70, 10)"));
    // The two payments now add up to 15, the order's total, and both rows are marked as paid with
    // their 10 % included: 11 + 5,50. With nothing left to pay by name, the name cards go away.
    conn().executar(QStringLiteral("insert into pagamentoprodutopedido (codpedido, sequencia, pago, valortotal) "
                                   "values (70, 701, true, 11), (70, 702, true, 5.5)"));
    l = dm.AbrirPagantes(70);
    EXPECT_EQ(chaves(l), (QStringList{"0:Conta inteira"}));
    EXPECT_DOUBLE_EQ(l.first().Aberto, 0);
}

TEST_F(SalaoTeste, FilaDeJuncaoNaOrdemDosCodigos) {
    TDMRestauranteV2 dm(conn());
    // The codes arrive as typed, with spaces around them, and the queue keeps that order instead
    // of sorting by code.
    dm.CarregarFilaJuntar(4, QStringLiteral("4"), QStringLiteral("7, 3,5"));
    EXPECT_EQ(coluna(dm.QFilaJuntar, "codmesa"), (QStringList{"7", "3", "5"}));
    dm.QFilaJuntar.First();
    // The joined tables 7, 3 and 5 bring 15 + 50 + 0, and the destination's own 20 is added,
    // giving 85.
    EXPECT_DOUBLE_EQ(em(dm.QFilaJuntar, "totaldepois").toDouble(), 15 + 50 + 0 + 20);
    EXPECT_EQ(em(dm.QFilaJuntar, "resumo").toString(), QStringLiteral("3 mesas entram na 4"));
    EXPECT_EQ(em(dm.QFilaJuntar, "textobotao").toString(), QStringLiteral("Juntar 3 mesas na 4"));
    dm.QFilaJuntar.Last();
    EXPECT_EQ(em(dm.QFilaJuntar, "cliente").toString(), QStringLiteral("sem cliente"));
    // The list is split at commas only, so this whole text is one piece; it is not a number and
    // none of it is used, not even the leading 3.
    dm.CarregarFilaJuntar(4, QStringLiteral("4"), QStringLiteral("3;drop table mesa"));
    EXPECT_EQ(dm.QFilaJuntar.RecordCount(), 0); // pieces that are not codes are dropped
    dm.CarregarFilaJuntar(4, QStringLiteral("4"), QStringLiteral("3"));
    EXPECT_EQ(em(dm.QFilaJuntar, "resumo").toString(), QStringLiteral("1 mesa entra na 4"));
    EXPECT_EQ(em(dm.QFilaJuntar, "textobotao").toString(), QStringLiteral("Juntar 1 mesa na 4"));
}

TEST_F(SalaoTeste, ListasDosDialogosDeMesa) {
    TDMRestauranteV2 dm(conn());
    dm.AbrirMesasDestino(3, {}, 0);
    // The origin, table 3, is left out of its own list of destinations.
    EXPECT_EQ(coluna(dm.QMesasDestino, "codmesa"), (QStringList{"1", "2", "4", "5", "7"}));
    EXPECT_EQ(coluna(dm.QMesasDestino, "textoestado"), (QStringList{"LIVRE", "LIVRE", "CONTA", "ABERTA", "ABERTA"}));
    EXPECT_EQ(em(dm.QContagemDestino, "todas").toString(), QStringLiteral("5"));
    // Table 4, which asked for the bill, counts as open, along with 5 and 7.
    EXPECT_EQ(em(dm.QContagemDestino, "abertas").toString(), QStringLiteral("3"));
    dm.AbrirMesasDestino(3, QStringLiteral("1"), 1);
    EXPECT_EQ(coluna(dm.QMesasDestino, "nome"), (QStringList{"15"}));
    // The counters follow the typed text but not the chosen state: "1" matches tables "1" and
    // "15", so one free table is counted while the list shows only the occupied one.
    EXPECT_EQ(em(dm.QContagemDestino, "livres").toString(), QStringLiteral("1"));
    dm.AbrirMesasDestino(3, QStringLiteral("%"), 0); // typed wildcards are plain text
    EXPECT_EQ(dm.QMesasDestino.RecordCount(), 0);

    dm.CarregarTransferencia(QStringLiteral("3"));
    dm.QMesaDestino.Locate(QStringLiteral("nome"), QStringLiteral("3"));
    EXPECT_EQ(em(dm.QMesaDestino, "textoselo").toString(), QStringLiteral("É A MESA DE ORIGEM"));
    EXPECT_EQ(em(dm.QMesaDestino, "corselo").toString(), QStringLiteral("Erro"));
    dm.QMesaDestino.Locate(QStringLiteral("nome"), QStringLiteral("1"));
    EXPECT_EQ(em(dm.QMesaDestino, "textobotao").toString(), QStringLiteral("Transferir para a mesa 1"));
    dm.QMesaDestino.Locate(QStringLiteral("nome"), QStringLiteral("4"));
    // This transfer accepts only a free table. For an occupied one the seal gives the reason and
    // the button keeps the bare word, with no destination named.
    EXPECT_EQ(em(dm.QMesaDestino, "textoselo").toString(), QStringLiteral("OCUPADA · SÓ LIVRE RECEBE"));
    EXPECT_EQ(em(dm.QMesaDestino, "textobotao").toString(), QStringLiteral("Transferir"));

    dm.RecarregarMesaDigitada();
    dm.QMesaDigitada.Locate(QStringLiteral("nome"), QStringLiteral("4"));
    EXPECT_EQ(em(dm.QMesaDigitada, "textopill").toString(), QStringLiteral("Mesa 4 · pediu conta"));
    EXPECT_EQ(em(dm.QMesaDigitada, "corselo").toInt(), 27887);
    dm.CarregarDestinoEscolhido(7);
    EXPECT_EQ(em(dm.QDestinoEscolhido, "textobotao").toString(), QStringLiteral("Transferir para a mesa 7"));

    dm.CarregarItemEscolhido(30, 1);
    EXPECT_EQ(em(dm.QItemEscolhido, "linhaescolha").toString(), QStringLiteral("2 × R$ 20,00 · 19:10 · ANA"));
    EXPECT_EQ(em(dm.QItemEscolhido, "textocancelar").toString(), QStringLiteral("Cancelar o item 1"));
    // Item 0 means no choice, and the dataset is closed so no earlier item stays on screen.
    dm.CarregarItemEscolhido(30, 0);
    EXPECT_FALSE(dm.QItemEscolhido.Active());

    dm.AbrirVendedores(); // inactive seller and seller of an inactive employee left out
    EXPECT_EQ(coluna(dm.QVendedores, "nome"), (QStringList{"ANA", "DORA"}));
    dm.AbrirAtendentes(4, {});
    EXPECT_EQ(coluna(dm.QAtendentes, "nome"), (QStringList{"ANA", "DORA"}));
    EXPECT_EQ(coluna(dm.QAtendentes, "subtexto"), (QStringList{"1 mesa aberta agora", "1 mesa aberta agora"}));
    // The last row is DORA, who attends table 4, the table passed to AbrirAtendentes; the mark
    // singles out the current attendant.
    dm.QAtendentes.Last();
    EXPECT_EQ(em(dm.QAtendentes, "atual").toInt(), 1);

    dm.AbrirClientesItem(70, {});
    // Only rows with a customer name are grouped here: the unnamed item of order 70, a card of its
    // own among the payers, does not appear.
    EXPECT_EQ(coluna(dm.QClientesItem, "subtexto"), (QStringList{"1 item · R$ 10,00"}));
    dm.AbrirClientesItem(30, QStringLiteral("jo"));
    // The consumption test gives this item 44,50 with the cancelled component counted; here its
    // 1,50 is taken off, which leaves 43,00.
    EXPECT_EQ(coluna(dm.QClientesItem, "subtexto"), (QStringList{"1 item · R$ 43,00"})); // cancelled component and surcharge out
}

TEST_F(SalaoTeste, AjustesDasTelasComPadroes) {
    TDMRestauranteV2 dm(conn());
    EXPECT_EQ(dm.TempoAtualizacaoMs(), 15000);
    EXPECT_EQ(dm.MinutosSemPedirAlerta(), 20);
    // A value that is too low falls back to the default of 15000 and is not raised to the minimum:
    // 3000 gives 15000, while 5000 is accepted as it is.
    const std::pair<int, int> tempos[] = {{3000, 15000}, {8000, 8000}, {5000, 5000}};
    for (auto [v, esperado] : tempos) {
        definir(QStringLiteral("configuracao2"), QStringLiteral("tempoatualizacao"), v);
        EXPECT_EQ(dm.TempoAtualizacaoMs(), esperado) << v;
    }
    // Zero is a valid choice and is kept; only the negative value falls back to the default of 20.
    const std::pair<int, int> minutos[] = {{0, 0}, {-1, 20}, {45, 45}};
    for (auto [v, esperado] : minutos) {
        definir(QStringLiteral("configuracao2"), QStringLiteral("app_minutosdestacarmesaultimopedido"), v);
        EXPECT_EQ(dm.MinutosSemPedirAlerta(), esperado) << v;
    }
    EXPECT_FALSE(dm.PedirClienteNaAbertura());
    definir(QStringLiteral("configuracao2"), QStringLiteral("app_informartelefoneclienteaberturamesa"), true);
    EXPECT_TRUE(dm.PedirClienteNaAbertura());
    definir(QStringLiteral("configuracao2"), QStringLiteral("naoinformaratendentemesa"), true);
    EXPECT_TRUE(dm.NaoInformarAtendente());
}

TEST_F(SalaoTeste, BarraDeStatusPelosGanchos) {
    TDMRestauranteV2 dm(conn());
    QString usuario, caixa, abertura, servidor;
    // Starts as true so that the first call has to write false itself: with no hook for the till,
    // the bar shows it as closed.
    bool aberto = true;
    GanchoCaixaBarra = nullptr;
    // Reading the till and filling the bar are two steps: the static read takes a connection, and
    // its result is handed to DadosDaBarra.
    dm.DadosDaBarra(TDMRestauranteV2::LerCaixaDaBarra(conn()), usuario, caixa, abertura, servidor, aberto);
    EXPECT_EQ(caixa, QStringLiteral("sem caixa"));
    EXPECT_FALSE(aberto);
    GanchoUsuarioLogado = [] { return QStringLiteral("ana"); };
    GanchoAberturaCaixa = [](bd::Conexao&) { return QStringLiteral("Beto"); };
    GanchoCaixaBarra = [](bd::Conexao&) {
        return std::optional<TCaixaDaBarraV2>(TCaixaDaBarraV2{true, true, QStringLiteral("2")});
    };
    dm.DadosDaBarra(TDMRestauranteV2::LerCaixaDaBarra(conn()), usuario, caixa, abertura, servidor, aberto);
    EXPECT_EQ(usuario, QStringLiteral("ana"));
    EXPECT_EQ(caixa, QStringLiteral("2 · ABERTO"));
    EXPECT_EQ(abertura, QStringLiteral("Beto"));
    EXPECT_TRUE(aberto);
    GanchoCaixaBarra = [](bd::Conexao&) {
        return std::optional<TCaixaDaBarraV2>(TCaixaDaBarraV2{true, false, QStringLiteral("2")});
    };
    dm.DadosDaBarra(TDMRestauranteV2::LerCaixaDaBarra(conn()), usuario, caixa, abertura, servidor, aberto);
    EXPECT_EQ(caixa, QStringLiteral("2 · FECHADO"));
    // The opening hook still answers "Beto", but the name is shown only while the till is open.
    EXPECT_TRUE(abertura.isEmpty());
    // The hooks are globals that outlive the test; left set, they would feed the status bar in
    // later tests of the same process.
    GanchoCaixaBarra = nullptr;
    GanchoUsuarioLogado = nullptr;
    GanchoAberturaCaixa = nullptr;
}

TEST_F(SalaoTeste, CardapioPorGrupoEBusca) {
    TDMComumRestV2 dm(conn());
    dm.AbrirGrupos();
    EXPECT_EQ(coluna(dm.QGrupos, "nomegrupo"), (QStringList{"Todos", "BEBIDAS", "LANCHES"}));
    dm.QGrupos.First();
    EXPECT_EQ(em(dm.QGrupos, "qtdprodutos").toInt(), 10); // the ingresso group's product counted in Todos

    dm.AbrirProdutos(0, {}, false);
    EXPECT_EQ(dm.QProdutos.RecordCount(), 10);
    EXPECT_EQ(coluna(dm.QProdutos, "codproduto").mid(0, 2), (QStringList{"4", "1"})); // by position first
    // With the flag on the search is by code alone, so an empty text finds nothing, where the
    // description search lists everything.
    dm.AbrirProdutos(0, {}, true);
    EXPECT_EQ(dm.QProdutos.RecordCount(), 0);
    // The search ignores accents and case both ways: "pao" finds "Pão" and "AGUA" finds "Água".
    dm.AbrirProdutos(0, QStringLiteral("pao"), false);
    EXPECT_EQ(coluna(dm.QProdutos, "descricao"), (QStringList{"Pão Francês"}));
    EXPECT_TRUE(em(dm.QProdutos, "fracionavel").toBool());
    EXPECT_EQ(em(dm.QProdutos, "codigoexibido").toString(), QStringLiteral("5"));
    // The suggestions' price column as the operator reads it.
    EXPECT_EQ(em(dm.QProdutos, "precoexibido").toString(), QStringLiteral("R$ 12,50"));
    dm.AbrirProdutos(0, QStringLiteral("AGUA"), false);
    EXPECT_EQ(coluna(dm.QProdutos, "descricao"), (QStringList{"Água"}));
    dm.AbrirProdutos(0, QStringLiteral("789"), true);
    QStringList achados = coluna(dm.QProdutos, "codproduto");
    // Sorted as text because only the set of matches matters here, not the order the query gives
    // them.
    achados.sort();
    EXPECT_EQ(achados, (QStringList{"6", "7", "789"})); // alternative code, barcode element, code
    dm.AbrirProdutos(0, QStringLiteral("789"), false);
    EXPECT_EQ(dm.QProdutos.RecordCount(), 4); // and by description
    // The group narrows the text search: 3 of the 4 matches belong to group 2.
    dm.AbrirProdutos(2, QStringLiteral("789"), false);
    EXPECT_EQ(dm.QProdutos.RecordCount(), 3);
    // The underscore is a single-character wildcard in LIKE. Taken as plain text it finds nothing;
    // as a wildcard it would match every product.
    dm.AbrirProdutos(0, QStringLiteral("_"), false);
    EXPECT_EQ(dm.QProdutos.RecordCount(), 0);
}

TEST_F(SalaoTeste, FotosEmLotesLimitadas) {
    TDMComumRestV2 dm(conn());
    conn().executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = 12"),
                    {{QStringLiteral("f"), QByteArray("png!")}});
    // One byte over the limit, the smallest picture that must be refused.
    conn().executar(QStringLiteral("update produto set fotonobanco = :f where codproduto = 4"),
                    {{QStringLiteral("f"), QByteArray(TDMComumRestV2::TetoFotoBytes + 1, 'x')}});
    conn().executar(QStringLiteral("update produto set fotonobanco = '' where codproduto = 1"));
    QStringList recebidas;
    // Keeps the key and at most 8 bytes of each picture, enough to tell which one arrived while a
    // failure message stays short.
    auto destino = [&](const QString& chave, const QByteArray& bytes) {
        recebidas << chave + QLatin1Char('=') + QString::fromLatin1(bytes.left(8));
    };
    // "0" and "abc" are not product codes; they are passed over without spoiling the rest of the
    // batch.
    dm.CarregarFotosDeProdutos({QStringLiteral("0"), QStringLiteral("abc"), QStringLiteral("12"),
                                QStringLiteral("4"), QStringLiteral("1")},
                               destino);
    EXPECT_EQ(recebidas, (QStringList{"12=png!"})); // oversized and empty pictures skipped
    EXPECT_FALSE(dm.QFotoProduto.Active());

    // A failing photo query turns photos off for good, silently.
    conn().executar(QStringLiteral("alter table produto rename column fotonobanco to foto_velha"));
    recebidas.clear();
    dm.CarregarFotosDeProdutos({QStringLiteral("12")}, destino);
    EXPECT_TRUE(dm.FotosIndisponiveis());
    // With the column back the query would work again, so an empty result shows that the object
    // itself remembers the failure and no longer asks for photos.
    conn().executar(QStringLiteral("alter table produto rename column foto_velha to fotonobanco"));
    dm.CarregarFotosDeProdutos({QStringLiteral("12")}, destino);
    EXPECT_TRUE(recebidas.isEmpty());
}

TEST_F(SalaoTeste, CabecalhoDaMesaDeOrigemELinhaAlterada) {
    TDMComumRestV2 dm(conn());
    dm.CarregarMesaOrigem(QStringLiteral("3"));
    EXPECT_EQ(em(dm.QMesaOrigem, "detalhe").toString(), QStringLiteral("ANA · 2 pessoas"));
    EXPECT_EQ(em(dm.QMesaOrigem, "detalheabertura").toString(), QStringLiteral("ANA · 2 pessoas · aberta às 19:05"));
    EXPECT_EQ(em(dm.QMesaOrigem, "livres").toString(), QStringLiteral("1|2"));
    // One name per customer ignoring case, by the lowest table carrying it.
    EXPECT_EQ(em(dm.QMesaOrigem, "clientesrecentes").toString(), QStringLiteral("maria|Zeca"));
    dm.CarregarMesaOrigem(QStringLiteral("7"));
    // Table 7 gives only its opening time: a missing part takes its separator with it.
    EXPECT_EQ(em(dm.QMesaOrigem, "detalheabertura").toString(), QStringLiteral("aberta às 21:30"));
    dm.CarregarMesaOrigem(QStringLiteral("4"));
    EXPECT_EQ(em(dm.QMesaOrigem, "detalhe").toString(), QStringLiteral("DORA · 1 pessoa"));
    EXPECT_EQ(em(dm.QMesaOrigem, "corestado").toInt(), 27887);

    dm.CarregarItemAlterar(101);
    // The line shows the item's own value, 2 × 20,00 = 40,00, without the components that the
    // consumption list adds.
    EXPECT_EQ(em(dm.QItemAlterar, "linhaagora").toString(), QStringLiteral("agora 2 UN × R$ 20,00 = R$ 40,00"));
    EXPECT_EQ(em(dm.QItemAlterar, "linhatransferir").toString(), QStringLiteral("2 × R$ 20,00 · sai da mesa 3"));
    EXPECT_EQ(em(dm.QItemAlterar, "textopill").toString(), QStringLiteral("Mesa 3"));

    // Product 0 answers false and leaves the dataset closed, so the caller can tell that there is
    // nothing to offer.
    EXPECT_FALSE(dm.AbrirObsCadastradas(0));
    EXPECT_FALSE(dm.QObsCadastradas.Active());
    conn().executar(QStringLiteral("insert into observacoes (codproduto, observacao) values (1, '  sem sal '), (1, '  ')"));
    EXPECT_TRUE(dm.AbrirObsCadastradas(1));
    // Remarks are trimmed, and one made only of spaces is dropped, so of the two rows inserted one
    // is left.
    EXPECT_EQ(coluna(dm.QObsCadastradas, "observacao"), (QStringList{"sem sal"}));
}

} // namespace
} // namespace mesalto::mesa::teste_salao

#include "mesa/entrada_lancamento.h"

namespace mesalto::mesa::teste_salao {
namespace {

// The function gets only the label, so the settings changed between the calls show that it reads
// the current ones. They pile up: each one is turned on with the earlier ones still set, which is
// how the test fixes which layout wins.
TEST_F(SalaoTeste, RotuloDeBalancaPelosAjustes) {
    const QString rotulo = QStringLiteral("2000123012345");
    // By weight, the five digits before the last one, 01234, are read as 1.234.
    EXPECT_DOUBLE_EQ(DecodificarCodigoBalanca(rotulo).Peso, 1.234);
    definir(QStringLiteral("configuracao"), QStringLiteral("pdvcodbarrabalancapreco"), true);
    auto r = DecodificarCodigoBalanca(rotulo);
    EXPECT_TRUE(r.PorPreco);
    EXPECT_EQ(r.CodigoProduto, 1);
    // The code-5 layout lives in the second settings row and comes first.
    definir(QStringLiteral("configuracao2"), QStringLiteral("pdvcodbalancaelgindtcodigo5"), true);
    // In this layout six digits before the last one carry the weight: 123456 is read as 123.456.
    // PorPreco is false although the price setting is still on.
    r = DecodificarCodigoBalanca(QStringLiteral("2001231234565"));
    EXPECT_FALSE(r.PorPreco);
    EXPECT_DOUBLE_EQ(r.Peso, 123.456);
    // This setting outranks the other two: the label that was decoded above is now not valid as a
    // scale label at all.
    definir(QStringLiteral("configuracao"), QStringLiteral("utilizacodbarraprodimportado"), true);
    EXPECT_FALSE(DecodificarCodigoBalanca(rotulo).Valido);
}

} // namespace
} // namespace mesalto::mesa::teste_salao
