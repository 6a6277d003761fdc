// The delivery board's data on a fixture day: what each column shows, the
// in-memory search, the settings, the signature and the lookups.
#include "entrega/dm_delivery_rest_v2.h"
#include "plataforma/nucleo/relogio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

namespace mesalto::entrega {
namespace {

using namespace mesalto::teste;

// Each test starts from one row in each settings table, two customers and a clock stopped at noon.
// The helpers insert rows straight through SQL, so a test controls every column the board's
// queries depend on, and dm reads them back over the same connection.
class QuadroDados : public TesteComBanco {
protected:
    // Members are initialised in the order they are declared, and agora and ontem are computed
    // from hoje, so hoje has to stay first.
    const QDate hoje{2026, 3, 10};
    const QDateTime agora{hoje, QTime(12, 0)};
    const QDateTime ontem{hoje.addDays(-1), QTime(19, 0)};
    std::unique_ptr<RelogioFixo> relogio;
    std::unique_ptr<TDMDeliveryRestV2> dm;
    int ana = 0, bruno = 0;

    void SetUp() override {
        TesteComBanco::SetUp();
        relogio = std::make_unique<RelogioFixo>(agora);
        auto& c = conn();
        // Existing settings are deleted first, so the row inserted next is the only one. Columns
        // left out of these inserts, such as integracao_pix and the refresh interval, are what
        // later tests read as NULL.
        c.executar("delete from configuracao");
        c.executar("insert into configuracao (codconfiguracao, taxaentrega, sequenciadiaria) values (1, 5, false)");
        c.executar("delete from configuracao2");
        c.executar("insert into configuracao2 (codconfiguracao, integracao_credito, integracao_outros, "
                   "integracao_dinheiro) values (1, 21, 29, 20)");
        ana = inteiro("insert into cliente (razaosocialnome, telefone, logradouro, numero, bairro) "
                      "values ('Ana Lúcia', '1133334444', 'Rua A', '10', 'Centro') returning codcliente");
        // Bruno has only the last-address columns filled and no bairro, so a card that shows his
        // district must have taken it from bairroultimoendereco.
        bruno = inteiro("insert into cliente (razaosocialnome, bairroultimoendereco, ultimoendereco, "
                        "numeroultimoendereco) values ('BRUNO ÁVILA', 'Jardim', 'Av. B', '200') returning codcliente");
        dm = std::make_unique<TDMDeliveryRestV2>(c);
    }
    void TearDown() override {
        // dm was built on the connection of the base fixture, so it is released before the base
        // class tears down.
        dm.reset();
        relogio.reset();
        TesteComBanco::TearDown();
    }
    int inteiro(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor().toInt(); }
    // Inserts an entrega and returns its key. A cliente or codintegracao of 0 is stored as NULL,
    // which makes the row an own order without a customer. An invalid etapaEm falls back to the
    // request time, so this helper cannot leave datahoraetapa empty. Every row is worth 30 with a
    // fee of 5, which the summary test relies on.
    int entrega(const QString& tipo, const QString& etapa, const QDateTime& pedido, int cliente = 0,
                const QString& status = "Aberta", int codintegracao = 0, const QVariant& etapaEm = {}) {
        return inteiro("insert into entrega (tipo, etapa, datahorasolicitacao, datahoraetapa, codcliente, status, "
                       "codintegracao, taxatotalgeral, taxaentrega) values (:t, :e, :d, :de, :c, :s, :i, 30, 5) "
                       "returning codentrega",
                       {{"t", tipo}, {"e", etapa}, {"d", pedido}, {"de", etapaEm.isValid() ? etapaEm : QVariant(pedido)},
                        {"c", cliente > 0 ? QVariant(cliente) : QVariant()}, {"s", status},
                        {"i", codintegracao > 0 ? QVariant(codintegracao) : QVariant()}});
    }
    // Inserts a marketplace order and returns its key. The status goes to status_v2, and the
    // external id is derived from the number, so two orders with the same number would share it.
    int pedido(const QString& plataforma, const QString& numero, const QString& status, const QDateTime& recebido,
               const QString& origem = "DELIVERY", const QString& canal = "", const QString& cliente = "Carla") {
        return inteiro("insert into integracaodeliverypedido (plataforma, numero_pedido, id_externo, status_v2, "
                       "recebido_em, origem, canal, cliente, valor_total, pagamento) "
                       "values (:p, :n, :x, :s, :r, :o, :c, :cl, 42.5, 'CREDIT') "
                       "returning codintegracaodeliverypedido",
                       {{"p", plataforma}, {"n", numero}, {"x", "ext-" + numero}, {"s", status}, {"r", recebido}, {"o", origem}, {"c", canal},
                        {"cl", cliente}});
    }
    // Imports a marketplace order as an entrega at `etapa`.
    int importado(int ped, const QString& tipo, const QString& etapa) {
        // The link is kept on both sides: the entrega gets the order's key on insert, and the
        // order gets the entrega's key and the same stage right after.
        const int e = entrega(tipo, etapa, agora, 0, "Aberta", ped);
        conn().executar("update integracaodeliverypedido set codentrega = :e, status_v2 = :s "
                        "where codintegracaodeliverypedido = :p",
                        {{"e", e}, {"s", etapa}, {"p", ped}});
        return e;
    }
    void abrir(dados::Consulta& q, const QString& etapas, const QString& plataforma = "", bool ocultarBalcao = false) {
        // The board's day starts at midnight of the fixture day, not at the stopped clock's noon.
        dm->AbrirColuna(q, etapas, plataforma, QDateTime(hoje, QTime(0, 0)), 0, ocultarBalcao);
    }
    // Walks the whole dataset and returns the keys in display order: P plus the marketplace key,
    // or E plus the entrega key. The cursor is left at the end, so a test must call Locate before
    // it reads fields.
    static QStringList chaves(dados::Consulta& q) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName("chave").AsString();
        return r;
    }
};

TEST_F(QuadroDados, ColunasDoDiaComExclusoesEFiltros) {
    const int novoOntem = pedido("IFOOD", "1012", "NOVO", ontem);
    // The platform is written in lower case and the channel differs from it, so the card checks
    // further down can tell which of the two each field comes from.
    const int novoHoje = pedido("anotaai", "77", "COM_ALERTA", agora, "TAKEOUT", "bigou");
    pedido("IFOOD", "900", "CANCELADO", agora);
    const int balcao = entrega("BALCAO", "EM_PREPARO", agora, ana);
    // One minute later than the counter order, so that the newest-first order has something to
    // sort by.
    const int casa = entrega("ENTREGA", "EM_PREPARO", agora.addSecs(60), bruno);
    entrega("ENTREGA", "EM_PREPARO", agora, ana, "Cancelada");
    // Inserted by hand because the helper does not set ficha. A row with that flag must stay out
    // of the column.
    conn().executar("insert into entrega (tipo, etapa, datahorasolicitacao, status, ficha) "
                    "values ('BALCAO', 'EM_PREPARO', :d, 'Aberta', true)", {{"d", agora}});
    // The entrega has type BALCAO like the counter order above, but it is linked to a marketplace
    // order. That link decides its key, its origin and whether the counter filter hides it.
    const int takeout = importado(pedido("IFOOD", "5512", "NOVO", agora, "TAKEOUT"), "BALCAO", "EM_PREPARO");
    const int finalOntem = entrega("ENTREGA", "FINALIZADO", ontem, ana, "Fechada", 0, ontem);
    // Requested yesterday but finished today: it must show, which proves that the stage time
    // decides and not the request time.
    const int finalHoje = entrega("ENTREGA", "FINALIZADO", ontem, ana, "Fechada", 0, agora);
    const int semEtapaEm = entrega("ENTREGA", "FINALIZADO", agora, ana, "Aberta", 0, QVariant());
    // The helper replaced the empty stage time with the request time, so the NULL has to be
    // written afterwards.
    conn().executar("update entrega set datahoraetapa = null where codentrega = :e", {{"e", semEtapaEm}});

    abrir(dm->QNovos, "");
    EXPECT_EQ(chaves(dm->QNovos), (QStringList{QString("P%1").arg(novoHoje), QString("P%1").arg(novoOntem)}))
        << "yesterday's waiting order stays, the cancelled one never shows";
    abrir(dm->QPreparo, "EM_PREPARO");
    // An imported order is keyed by its marketplace row, and importado returned only the entrega,
    // so the other key is read back.
    const int pedTakeout = inteiro("select codintegracao from entrega where codentrega = :e", {{"e", takeout}});
    EXPECT_EQ(chaves(dm->QPreparo), (QStringList{QString("E%1").arg(casa), QString("P%1").arg(pedTakeout),
                                                 QString("E%1").arg(balcao)}));
    abrir(dm->QFinalizados, "FINALIZADO");
    EXPECT_EQ(chaves(dm->QFinalizados),
              (QStringList{QString("E%1").arg(semEtapaEm), QString("E%1").arg(finalHoje)}))
        << "finished yesterday is gone; no stage time counts by the request time";
    (void)finalOntem;

    abrir(dm->QPreparo, "EM_PREPARO", "", true);
    EXPECT_EQ(chaves(dm->QPreparo), (QStringList{QString("E%1").arg(casa), QString("P%1").arg(pedTakeout)}))
        << "own counter order hidden, the marketplace takeout stays";
    // VIANOR selects the own orders: the imported takeout disappears although it also has an
    // entrega.
    abrir(dm->QPreparo, "EM_PREPARO", "VIANOR");
    EXPECT_EQ(chaves(dm->QPreparo), (QStringList{QString("E%1").arg(casa), QString("E%1").arg(balcao)}));
    abrir(dm->QNovos, "", "VIANOR");
    EXPECT_TRUE(dm->QNovos.IsEmpty());
    // The filter is given in lower case and still matches the stored IFOOD.
    abrir(dm->QNovos, "", "ifood");
    EXPECT_EQ(chaves(dm->QNovos), QStringList{QString("P%1").arg(novoOntem)});

    // What a card reads.
    abrir(dm->QNovos, "");
    // The column was last opened for ifood alone, so it is opened again before the lookup. ASSERT
    // stops the test if the row is not there; otherwise the checks below would read some other
    // card.
    ASSERT_TRUE(dm->QNovos.Locate("cod", novoHoje));
    EXPECT_EQ(dm->QNovos.FieldByName("plataforma").AsString(), "ANOTAAI");
    // The label follows the channel bigou, while the plataforma field keeps the platform itself in
    // capitals.
    EXPECT_EQ(dm->QNovos.FieldByName("plataforma_label").AsString(), "Bigou");
    EXPECT_EQ(dm->QNovos.FieldByName("numero").AsString(), "77");
    EXPECT_EQ(dm->QNovos.FieldByName("valor_total").DisplayText(), "R$ 42,50");
    abrir(dm->QPreparo, "EM_PREPARO");
    ASSERT_TRUE(dm->QPreparo.Locate("codentrega", casa));
    EXPECT_EQ(dm->QPreparo.FieldByName("plataforma").AsString(), "VIANOR");
    EXPECT_EQ(dm->QPreparo.FieldByName("plataforma_label").AsString(), "Vianor");
    EXPECT_EQ(dm->QPreparo.FieldByName("origem").AsString(), "ENTREGA");
    // With the daily sequence switched off, an own order shows its entrega key as its number.
    EXPECT_EQ(dm->QPreparo.FieldByName("numero").AsString(), QString::number(casa));
    EXPECT_EQ(dm->QPreparo.FieldByName("cliente").AsString(), "BRUNO ÁVILA");
    EXPECT_EQ(dm->QPreparo.FieldByName("bairro").AsString(), "Jardim");
    EXPECT_EQ(dm->QPreparo.FieldByName("cod_plataforma").AsString(), "");
    ASSERT_TRUE(dm->QPreparo.Locate("codentrega", takeout));
    // For an imported order this is the number given by the platform. An own order leaves it
    // empty, as checked above for casa.
    EXPECT_EQ(dm->QPreparo.FieldByName("cod_plataforma").AsString(), "5512");
    EXPECT_EQ(dm->QPreparo.FieldByName("plataforma_label").AsString(), "iFood");
    // The origin is taken from the marketplace row: the entrega itself says BALCAO.
    EXPECT_EQ(dm->QPreparo.FieldByName("origem").AsString(), "TAKEOUT");
}

TEST_F(QuadroDados, NumeroDiarioEPagamentosDaEntrega) {
    // With the daily sequence on, the number comes from a column that depends on the type:
    // sequenciadiariaentrega for a delivery and sequenciadiariabalcao for a counter order. The two
    // cards below use 7 and 3 to tell them apart.
    conn().executar("update configuracao set sequenciadiaria = true");
    const int e = entrega("ENTREGA", "PRONTO", agora, ana);
    conn().executar("update entrega set sequenciadiariaentrega = 7 where codentrega = :e", {{"e", e}});
    const int b = entrega("BALCAO", "PRONTO", agora, ana);
    conn().executar("update entrega set sequenciadiariabalcao = 3 where codentrega = :e", {{"e", b}});
    conn().executar("insert into pagamentoparcial (codentrega, descformapgto, troco, cancelado) values "
                    "(:e, ' Pix ', 0, false), (:e, 'Dinheiro', 5, false), (:e, 'Cheque', 0, true)",
                    {{"e", e}});
    abrir(dm->QProntos, "PRONTO");
    ASSERT_TRUE(dm->QProntos.Locate("codentrega", e));
    EXPECT_EQ(dm->QProntos.FieldByName("numero").AsString(), "7");
    // The name is trimmed, the parts are joined with a plus sign, and the cancelled Cheque is left
    // out.
    EXPECT_EQ(dm->QProntos.FieldByName("pagamento").AsString(), "Pix + Dinheiro");
    // The payments follow their sequence, not the order their keys were given.
    conn().executar("update pagamentoparcial set sequencia = 1000000 + sequencia where codentrega = :e "
                    "and descformapgto = ' Pix '",
                    {{"e", e}});
    // The column holds the rows it read when it was opened, so the changed sequence shows only
    // after opening it again.
    abrir(dm->QProntos, "PRONTO");
    ASSERT_TRUE(dm->QProntos.Locate("codentrega", e));
    // Pix now has a sequence above one million, so it moves behind Dinheiro.
    EXPECT_EQ(dm->QProntos.FieldByName("pagamento").AsString(), "Dinheiro + Pix");
    ASSERT_TRUE(dm->QProntos.Locate("codentrega", b));
    EXPECT_EQ(dm->QProntos.FieldByName("numero").AsString(), "3");

    ASSERT_TRUE(dm->AbrirEntregaDetalhe(e));
    // Dinheiro is the only payment with change: 5, against 0 for the others.
    EXPECT_DOUBLE_EQ(dm->QEntregaDetalhe.FieldByName("troco").AsFloat(), 5.0);
    EXPECT_EQ(dm->QEntregaDetalhe.FieldByName("endereco").AsString(), "Rua A, 10 - Centro");
    // An unknown key is reported by the return value, so callers must check it before they read
    // the detail.
    EXPECT_FALSE(dm->AbrirEntregaDetalhe(999999));
}

TEST_F(QuadroDados, BuscaEFiltroDeTipoEmMemoria) {
    pedido("IFOOD", "A12", "NOVO", agora, "DELIVERY", "", "Zé");
    pedido("IFOOD", "300", "NOVO", agora, "TAKEOUT", "", "Loja 12");
    pedido("ZAPETA", "301", "NOVO", agora, "TAKEAWAY", "", "Érica");
    pedido("ZAPETA", "302", "NOVO", agora, "MESA", "", "érica");
    abrir(dm->QNovos, "");
    // The counter is read after the column was opened, so from here on only commands sent by the
    // filters would raise it.
    const int queries = int(conn().contadorComandos());
    // An empty busca or tipo means that this filter is off. When both are given, a row must pass
    // both: "12" with Entrega keeps A12 and drops Loja 12, which is a takeout.
    struct Caso {
        const char* busca;
        const char* tipo;
        int linhas;
    } casos[] = {
        {"12", "", 2},       // number and customer
        {" a12 ", "", 1},    // trimmed, ASCII lowered
        {"erica", "", 0},    // accents are not folded
        {"é", "", 2},        // "Zé" and "érica", not "Érica": accented capitals are not lowered
        {"", "Balcão", 2},   // TAKEOUT and TAKEAWAY
        {"", "balcão", 2},
        {"", "Mesa", 1},
        {"12", "Entrega", 1},
        {"", "", 4},
    };
    for (const auto& c : casos) {
        // Each call replaces the earlier filters instead of narrowing them further. The last case
        // shows it: with both empty, all four rows are back.
        dm->AplicarFiltros(QString::fromUtf8(c.busca), QString::fromUtf8(c.tipo));
        EXPECT_EQ(dm->QNovos.RecordCount(), c.linhas) << c.busca << " / " << c.tipo;
    }
    EXPECT_EQ(int(conn().contadorComandos()), queries) << "search runs in memory";
}

TEST(TipoPedido, Rotulos) {
    // The code is trimmed and compared without regard to case before it is turned into a label.
    EXPECT_EQ(TipoPedidoLabel(" delivery "), "Entrega");
    EXPECT_EQ(TipoPedidoLabel("ENTREGA"), "Entrega");
    EXPECT_EQ(TipoPedidoLabel("takeaway"), "Balcão");
    EXPECT_EQ(TipoPedidoLabel("GARCOM"), "Garçom");
    EXPECT_EQ(TipoPedidoLabel("Totem"), "Totem");
    // A code without a label of its own is shown as it came.
    EXPECT_EQ(TipoPedidoLabel("Drive"), "Drive");
    // A blank code gives a dash, so a card never shows an empty type.
    EXPECT_EQ(TipoPedidoLabel("  "), "-");
}

TEST_F(QuadroDados, ConfiguracaoDoQuadroComPadroes) {
    EXPECT_EQ(dm->LerConfigQuadro().RefreshSeg, 10) << "NULL";
    conn().executar("update configuracao2 set integracao_painel_refresh_seg = 2");
    // A value that is too small is not raised to a minimum: 2 gives the default of 10, just as
    // NULL does.
    EXPECT_EQ(dm->LerConfigQuadro().RefreshSeg, 10);
    conn().executar("update configuracao2 set integracao_painel_refresh_seg = 900, integracao_etapa_pronto = false, "
                    "integracao_solicitar_entregador = true");
    auto cfg = dm->LerConfigQuadro();
    EXPECT_EQ(cfg.RefreshSeg, 900);
    EXPECT_FALSE(cfg.EtapaPronto);
    // This column was not set by the test, and an unset stage counts as switched on.
    EXPECT_TRUE(cfg.EtapaEmRota);
    EXPECT_TRUE(cfg.SolicitarEntregador);

    // An older database without the stage columns: defaults, and the probe
    // repeats until the columns exist.
    conn().executar("alter table configuracao2 drop column integracao_etapa_pronto");
    // A second module is needed because dm has already read the settings while the column existed.
    TDMDeliveryRestV2 antigo(conn());
    cfg = antigo.LerConfigQuadro();
    EXPECT_TRUE(cfg.EtapaPronto);
    // One absent column does not throw away the rest: the interval of 900 is still read from the
    // table.
    EXPECT_EQ(cfg.RefreshSeg, 900);
    conn().executar("alter table configuracao2 add column integracao_etapa_pronto boolean default false");
    // The same module is asked again, without being rebuilt, and now sees the false that the new
    // column gave the existing row.
    EXPECT_FALSE(antigo.LerConfigQuadro().EtapaPronto);
}

// The signature has to move for every change a card could show and stay still for everything else.
// A missed change would leave the board stale, and a needless one would reload it on an idle tick.
TEST_F(QuadroDados, AssinaturaMudaSoComLinhasDoQuadro) {
    const int e = entrega("ENTREGA", "EM_PREPARO", agora, ana);
    const int ped = pedido("IFOOD", "1", "NOVO", agora);
    // Finished yesterday, so it is off the board, and it is Bruno's only order. That makes both
    // this row and his customer record outside data for the checks below.
    const int velho = entrega("ENTREGA", "FINALIZADO", ontem, bruno, "Fechada", 0, ontem);
    const int cancelada = entrega("ENTREGA", "EM_PREPARO", agora, 0, "Cancelada");
    conn().executar("insert into pagamentoparcial (codentrega, descformapgto) values (:e, 'Pix')", {{"e", e}});
    const QString base = dm->AssinaturaDoQuadro();
    // Two readings without a write in between must agree, or each tick would look like a change.
    EXPECT_EQ(dm->AssinaturaDoQuadro(), base);

    // Writes outside the board change nothing.
    conn().executar("update entrega set observacoes = 'x' where codentrega in (:a, :b)", {{"a", velho}, {"b", cancelada}});
    conn().executar("update cliente set telefone = '1' where codcliente = :c", {{"c", bruno}});
    conn().executar("insert into pagamentoparcial (codentrega, descformapgto) values (:e, 'Pix')", {{"e", velho}});
    EXPECT_EQ(dm->AssinaturaDoQuadro(), base);

    // One write for each table that feeds the board. The name is printed on failure, so it is
    // clear which table the signature does not follow.
    struct Escrita {
        const char* oque;
        QString sql;
    } escritas[] = {
        {"entrega", QString("update entrega set observacoes = 'y' where codentrega = %1").arg(e)},
        {"pagamento", QString("update pagamentoparcial set troco = 1 where codentrega = %1").arg(e)},
        {"cliente", QString("update cliente set telefone = '2' where codcliente = %1").arg(ana)},
        {"pedido", QString("update integracaodeliverypedido set cliente = 'Z' where codintegracaodeliverypedido = %1")
                       .arg(ped)},
    };
    QString antes = base;
    for (const auto& w : escritas) {
        conn().executar(w.sql);
        const QString depois = dm->AssinaturaDoQuadro();
        EXPECT_NE(depois, antes) << w.oque;
        // Each write is compared with the signature just before it and not with the base.
        // Otherwise the first change would hide a later one that moved nothing.
        antes = depois;
    }
}

TEST_F(QuadroDados, AssinaturaUsaOIndiceDoQuadro) {
    entrega("ENTREGA", "EM_PREPARO", agora, ana);
    // On a table this small the planner would prefer a sequential scan. Switching that off makes
    // it take an index when one fits the condition.
    conn().executar("set enable_seqscan = off");
    // The condition is written out here and not taken from dm, so a change to the board's filter
    // has to be repeated in this text for the test to keep covering it.
    const bd::Resultado plano = conn().executar(
        "explain select e.codentrega from entrega e where e.status is distinct from 'Cancelada' "
        "and not coalesce(e.ficha, false) and not coalesce(e.fichaapp, false) and not coalesce(e.ingressoapp, false) "
        "and (e.etapa in ('EM_PREPARO', 'PRONTO', 'DESPACHADO') or (e.etapa = 'FINALIZADO' and "
        "e.datahoraetapa >= now()))");
    // The plan comes back as one row per line, so the lines are joined before the index name is
    // searched for.
    QString texto;
    for (int i = 0; i < plano.linhas(); ++i)
        texto += plano.valor(i, 0).toString() + "\n";
    EXPECT_TRUE(texto.contains("idx_entrega_quadro")) << qPrintable(texto);
    // The setting belongs to the session and would go on affecting whatever runs next on this
    // connection. The check above is an EXPECT, so this line is reached even when it fails.
    conn().executar("reset enable_seqscan");
}

TEST_F(QuadroDados, ResumoNovosECanceladosAnunciados) {
    entrega("ENTREGA", "EM_PREPARO", agora, ana);
    entrega("BALCAO", "FINALIZADO", agora, ana, "Fechada");
    // Yesterday's order is still open: it counts as in progress but not among today's orders.
    entrega("ENTREGA", "PRONTO", ontem, ana);
    entrega("ENTREGA", "EM_PREPARO", agora, ana, "Cancelada");
    pedido("IFOOD", "10", "NOVO", ontem);
    // Number and customer have spaces around them, so the checks below also prove that both are
    // trimmed.
    const int maior = pedido("ZAPETA", " 11 ", "ERRO", agora, "DELIVERY", "ifood", " Dora ");
    const auto r = dm->ResumoDoDelivery();
    EXPECT_EQ(r.Pedidos, 2);
    EXPECT_EQ(r.Entregas, 1);
    // Two orders of today at 30 each. The cancelled one and yesterday's one add nothing.
    EXPECT_DOUBLE_EQ(r.Valor, 60.0);
    // Today's EM_PREPARO and yesterday's PRONTO. The finished counter order is no longer in
    // progress.
    EXPECT_EQ(r.Andamento, 2);
    // Yesterday's NOVO and today's ERRO both still wait to be accepted.
    EXPECT_EQ(r.Novos, 2);
    const auto n = dm->NovosAguardando();
    // The details returned with the highest key are those of that same order, so a notice can name
    // the newest arrival.
    EXPECT_EQ(n.MaiorCod, maior);
    EXPECT_EQ(n.Numero, "11");
    EXPECT_EQ(n.Cliente, "Dora");
    EXPECT_EQ(n.Plataforma, "ZAPETA");
    EXPECT_EQ(n.Canal, "ifood");

    // The marker is taken before the log rows are written, so only what is logged after it counts
    // as news.
    const int marcador = dm->UltimoLogIntegracao();
    for (const char* msg : {"Pedido cancelado pela plataforma.", "Outra coisa", "Pedido cancelado pela plataforma."})
        conn().executar("insert into integracaodeliverylog (codintegracaodeliverypedido, evento, mensagem) "
                        "values (:p, 'ETAPA', :m)",
                        {{"p", maior}, {"m", msg}});
    dm->AbrirCanceladosPlataforma(marcador);
    // The message text selects the rows: "Outra coisa" is skipped. The two cancellations belong to
    // one order and are still listed separately.
    EXPECT_EQ(dm->QCanceladosPlataforma.RecordCount(), 2);
    EXPECT_EQ(dm->QCanceladosPlataforma.FieldByName("numero").AsString(), "11");
    EXPECT_GT(dm->UltimoLogIntegracao(), marcador);
}

TEST_F(QuadroDados, SemTabelaDeIntegracaoValoresVazios) {
    entrega("ENTREGA", "EM_PREPARO", agora, ana);
    conn().executar("drop table integracaodeliverypedido cascade");
    // A new module is built after the table is dropped, so it carries nothing over from the time
    // when the table existed.
    TDMDeliveryRestV2 semIntegracao(conn());
    EXPECT_EQ(semIntegracao.NovosAguardando().Quantidade, 0);
    EXPECT_EQ(semIntegracao.UltimoLogIntegracao(), 0);
    EXPECT_TRUE(semIntegracao.AssinaturaDoQuadro().endsWith("|0/0"));
    semIntegracao.AbrirCanceladosPlataforma(0);
    // The query is not even opened in this case, so a caller has to look at Active before it reads
    // rows.
    EXPECT_FALSE(semIntegracao.QCanceladosPlataforma.Active());
}

TEST_F(QuadroDados, FormaDePagamentoDaPlataformaEConsultas) {
    // The platform's wording is mapped to one of the integracao columns, here integracao_credito
    // with 21. Portuguese and English names lead to the same column.
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("Cartão de Crédito"), 21);
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("credit"), 21);
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao(" cartão de crédito "), 21) << "accented small letters upper-cased";
    // A voucher has no column set up in this fixture, so it lands on integracao_outros.
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("VOUCHER"), 29);
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("CASH"), 20);
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("PIX"), 0) << "NULL column";
    conn().executar("update configuracao2 set integracao_pix = 33");
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("PIX"), 0) << "kept until discarded";
    dm->DescartarConfigPagamento();
    EXPECT_EQ(dm->CodFormaPagamentoIntegracao("PIX"), 33);

    const int p = inteiro("insert into produto (descricao, preco, inativo) values ('Suco', 7.5, null) returning codproduto");
    QString nome;
    // Starts as true so that the later false proves the call wrote it: the product's inativo is
    // NULL, and NULL means active.
    bool inativo = true;
    double preco = 0;
    EXPECT_TRUE(dm->ProdutoExiste(p));
    EXPECT_FALSE(dm->ProdutoExiste(0));
    EXPECT_TRUE(dm->ProdutoInfo(p, nome, inativo, preco));
    EXPECT_EQ(nome, "Suco");
    EXPECT_FALSE(inativo);
    EXPECT_DOUBLE_EQ(preco, 7.5);
    EXPECT_FALSE(dm->ProdutoInfo(p + 1000, nome, inativo, preco));
    // On failure the name is cleared, so the name of the product found before does not linger.
    EXPECT_TRUE(nome.isEmpty());
    const int f = inteiro("insert into formapagamento (descricao) values (' Pix ') returning codformapagamento");
    EXPECT_TRUE(dm->FormaPagamentoInfo(f, nome));
    EXPECT_EQ(nome, "Pix");
    EXPECT_FALSE(dm->FormaPagamentoExiste(f + 1000));

    conn().executar("insert into funcionario (nome, entregador, inativo) values ('Zeca', true, false), "
                    "('Abel', true, null), ('Caio', true, true), ('Dino', false, false)");
    QStringList nomes;
    QVector<int> codigos;
    dm->CarregarEntregadores(&nomes, codigos);
    // Sorted by name, not in insertion order. Abel's NULL counts as active, Caio is inactive and
    // Dino is not a courier. codigos is filled alongside and has one key for each name.
    EXPECT_EQ(nomes, (QStringList{"Abel", "Zeca"}));
    EXPECT_EQ(codigos.size(), 2);
}

} // namespace
} // namespace mesalto::entrega
