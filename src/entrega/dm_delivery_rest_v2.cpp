/*
 * Feeds the delivery board: one dataset per column, datasets for details, logs and searches, plus
 * settings, counters and a change signature, all over one connection. The constructor sets the SQL
 * and the board filter; rows arrive when an opening method closes a dataset, binds its parameters
 * and opens it again. Marketplace orders not yet turned into an entrega are read from
 * integracaodeliverypedido, the others from entrega joined back to it. Search text and order type
 * are applied in memory by Aceita. The results of schema checks are remembered in the instance,
 * which ObterDMDeliveryRestV2 shares until the connection changes.
 */
#include "entrega/dm_delivery_rest_v2.h"

#include "domain/venda/recebimento_pedido.h"
#include "integracao/vinculos.h"
#include "plataforma/nucleo/relogio.h"

#include <memory>

namespace mesalto::entrega {

namespace {

// The predicate of idx_entrega_quadro, written the same way so the planner
// matches it.
const QString kExclusoes = QStringLiteral(
    "e.status is distinct from 'Cancelada' and not coalesce(e.ficha, false) "
    "and not coalesce(e.fichaapp, false) and not coalesce(e.ingressoapp, false)");

// Number shown for a marketplace order of alias p.
const QString kNumeroPedido = QStringLiteral("coalesce(nullif(trim(p.numero_pedido), ''), trim(p.id_externo), '')");

// The display name of the order's platform; `proprio` marks an own order.
QString SqlRotuloPlataforma(const QString& proprio, const QString& semPlataforma) {
    // The first matching branch wins: own orders, then canal, then plataforma. An order with canal
    // "ifood" and another plataforma is therefore shown as iFood, and an unknown canal is shown as
    // stored. Both arguments are pasted in as SQL, so they must be expressions or quoted literals
    // written in the code, never user input.
    return QStringLiteral(
               "(case when %1 then 'Vianor' "
               "when lower(trim(p.canal)) = 'ifood' then 'iFood' "
               "when lower(trim(p.canal)) = 'anotaai' then 'AnotaAI' "
               "when lower(trim(p.canal)) = 'bigou' then 'Bigou' "
               "when lower(trim(p.canal)) = 'opendelivery' then 'Open Delivery' "
               "when nullif(trim(p.canal), '') is not null then p.canal "
               "when upper(p.plataforma) = 'IFOOD' then 'iFood' "
               "when upper(p.plataforma) = 'ANOTAAI' then 'AnotaAI' "
               "when upper(p.plataforma) = 'ZAPETA' then 'Zapeta' "
               "else coalesce(p.plataforma, %2) end)::varchar(30)")
        .arg(proprio, semPlataforma);
}

// Orders still waiting: no entrega and not cancelled. Fee, district, driver and codentrega are
// constants so that the rows carry the field names the entrega columns also have, which the filter
// and the formatting look up by name. The key "P" plus the order code is built the same way in
// SqlCamposEntrega, so an order keeps its key once it becomes an entrega. An empty :plataforma or
// a :codloja of 0 switches that filter off.
QString SqlNovos() {
    return QStringLiteral(
               "select p.codintegracaodeliverypedido as cod, ('P' || p.codintegracaodeliverypedido)::varchar(20) as chave, "
               "%1::varchar(120) as numero, coalesce(p.cliente, '')::varchar(150) as cliente, "
               "coalesce(p.telefone, '')::varchar(30) as telefone, coalesce(p.valor_total, 0)::numeric(15,2) as valor_total, "
               "0::numeric(15,2) as taxa_entrega, coalesce(p.pagamento, '')::varchar(120) as pagamento, "
               "upper(coalesce(p.plataforma, ''))::varchar(30) as plataforma, coalesce(p.canal, '')::varchar(30) as canal, "
               "%2 as plataforma_label, coalesce(p.status_v2, '')::varchar(20) as status_v2, "
               "coalesce(p.origem, '')::varchar(20) as origem, p.recebido_em, "
               "coalesce(trim(p.erro_validacao), '')::varchar(250) as erro, 0 as codentrega, "
               "%1::varchar(120) as cod_plataforma, ''::varchar(60) as bairro, ''::varchar(60) as entregador "
               "from integracaodeliverypedido p "
               "where coalesce(p.codentrega, 0) = 0 and upper(coalesce(p.status_v2, '')) <> 'CANCELADO' "
               "and (cast(:plataforma as text) = '' or upper(p.plataforma) = cast(:plataforma as text)) "
               "and (cast(:codloja as integer) = 0 or p.codintegracaodeliveryloja = cast(:codloja as integer)) "
               "order by p.recebido_em desc nulls last, p.codintegracaodeliverypedido desc")
        .arg(kNumeroPedido, SqlRotuloPlataforma(QStringLiteral("false"), QStringLiteral("''")));
}

// The comma appears only with a number: street "Rua A" and number "10" give "Rua A, 10". With no
// number, ', ' || null is null and the outer coalesce turns it into nothing, so "Rua A" remains.
const QString kEndereco = QStringLiteral(
    "(coalesce(nullif(trim(c.ultimoendereco), ''), trim(c.logradouro), '') || "
    "coalesce(', ' || coalesce(nullif(trim(c.numeroultimoendereco), ''), nullif(trim(c.numero), '')), ''))");

// The SELECT lists and filters that are joined to this text depend on the aliases e, cfg, p, c and
// f. The settings subquery returns at most one row, so it cannot multiply the entregas, and the
// left joins keep an entrega that has no marketplace order, customer or driver.
const QString kJuncoesEntrega = QStringLiteral(
    "from entrega e "
    "left join lateral (select k.sequenciadiaria from configuracao k where k.codconfiguracao > 0 "
    "order by k.codconfiguracao limit 1) cfg on true "
    "left join integracaodeliverypedido p on p.codintegracaodeliverypedido = e.codintegracao "
    "left join cliente c on c.codcliente = e.codcliente "
    "left join funcionario f on f.codfuncionario = e.codfuncionarioentrega ");

// The columns shared by the entrega datasets.
QString SqlCamposEntrega() {
    // The number shown is the daily sequence when the setting is on and the type is ENTREGA or
    // BALCAO, else codentrega: entrega 5012 with daily sequence 17 shows "17", or "5012" with the
    // setting off or the sequence null. The payment text comes from the marketplace order; if that
    // is blank, the names of the payments not cancelled are joined, as in "Dinheiro + Pix". The
    // total falls back to totalprodutos only when taxatotalgeral is null; a stored 0 stays 0.
    return QStringLiteral(
               "select coalesce(p.codintegracaodeliverypedido, 0) as cod, "
               "(case when p.codintegracaodeliverypedido is not null then 'P' || p.codintegracaodeliverypedido "
               "else 'E' || e.codentrega end)::varchar(20) as chave, "
               "trim(coalesce(case when cfg.sequenciadiaria then case upper(e.tipo) "
               "when 'ENTREGA' then e.sequenciadiariaentrega::text when 'BALCAO' then e.sequenciadiariabalcao::text end end, "
               "e.codentrega::text))::varchar(120) as numero, "
               "coalesce(nullif(trim(e.nomecliente), ''), nullif(trim(c.razaosocialnome), ''), nullif(p.cliente, ''), "
               "'')::varchar(150) as cliente, "
               "coalesce(nullif(trim(c.telefone), ''), nullif(p.telefone, ''), '')::varchar(30) as telefone, "
               "coalesce(e.taxatotalgeral, e.totalprodutos, 0)::numeric(15,2) as valor_total, "
               "coalesce(e.taxaentrega, 0)::numeric(15,2) as taxa_entrega, "
               "coalesce(nullif(trim(p.pagamento), ''), (select string_agg(trim(pp.descformapgto), ' + ' "
               "order by pp.sequencia, pp.codpagamentoparcial) from pagamentoparcial pp where pp.codentrega = e.codentrega "
               "and not coalesce(pp.cancelado, false) and nullif(trim(pp.descformapgto), '') is not null), "
               "'')::varchar(120) as pagamento, "
               "coalesce(upper(p.plataforma), 'VIANOR')::varchar(30) as plataforma, "
               "coalesce(p.canal, '')::varchar(30) as canal, %1 as plataforma_label, "
               "coalesce(e.etapa, '')::varchar(20) as status_v2, "
               "(case when p.codintegracaodeliverypedido is null then upper(coalesce(e.tipo, '')) "
               "else coalesce(p.origem, '') end)::varchar(20) as origem, "
               "e.datahorasolicitacao as recebido_em, "
               "(case when coalesce(p.aceite_pendente, false) then 'Aceite pendente: a plataforma ainda não o recebeu' "
               "else '' end)::varchar(250) as erro, e.codentrega, "
               "coalesce(p.aceite_pendente, false) as aceite_pendente, "
               "(case when p.codintegracaodeliverypedido is null then '' else %2 end)::varchar(120) as cod_plataforma, "
               "coalesce(nullif(trim(c.bairroultimoendereco), ''), trim(c.bairro), '')::varchar(60) as bairro, "
               "coalesce(f.nome, '')::varchar(60) as entregador ")
        .arg(SqlRotuloPlataforma(QStringLiteral("p.codintegracaodeliverypedido is null"), QStringLiteral("'Vianor'")),
             kNumeroPedido);
}

// Hiding counter orders touches own orders only: a marketplace row passes whatever its type.
// 'VIANOR' needs its own branch because an own order has no p row, so upper(p.plataforma) is null
// there. For the same reason a store code other than 0 leaves only orders that came through that
// store.
const QString kFiltrosEntrega = QStringLiteral(
    "and (cast(:ocultar_balcao as integer) = 0 or p.codintegracaodeliverypedido is not null "
    "or upper(coalesce(e.tipo, '')) <> 'BALCAO') "
    "and (cast(:plataforma as text) = '' "
    "or (cast(:plataforma as text) = 'VIANOR' and coalesce(e.codintegracao, 0) = 0) "
    "or upper(p.plataforma) = cast(:plataforma as text)) "
    "and (cast(:codloja as integer) = 0 or p.codintegracaodeliveryloja = cast(:codloja as integer)) ");

// One statement serves the three columns of open stages, told apart by :etapas. The list is split
// at commas without trimming, so "EM_PREPARO,PRONTO" matches both stages, while a space after the
// comma would make the second one match nothing.
QString SqlEtapas() {
    return SqlCamposEntrega() + kJuncoesEntrega + QStringLiteral("where ") + kExclusoes +
           QStringLiteral(" and e.etapa = any(string_to_array(cast(:etapas as text), ',')) ") + kFiltrosEntrega +
           QStringLiteral("order by e.datahorasolicitacao desc nulls last, e.codentrega desc");
}

// The start date is compared with the time of the stage change, and with the request time only
// when no change was recorded. An entrega asked for at 23:50 and finished at 00:10 is thus in the
// list that starts at that midnight. The sort uses the same fallback.
QString SqlFinalizados() {
    return SqlCamposEntrega() + kJuncoesEntrega + QStringLiteral("where ") + kExclusoes +
           QStringLiteral(" and e.etapa = any(string_to_array(cast(:etapas as text), ',')) "
                          "and (e.datahoraetapa >= cast(:data_ini as timestamp) "
                          "or (e.datahoraetapa is null and e.datahorasolicitacao >= cast(:data_ini as timestamp))) ") +
           kFiltrosEntrega +
           QStringLiteral("order by coalesce(e.datahoraetapa, e.datahorasolicitacao) desc nulls last, e.codentrega desc");
}

// Takes no parameters: platform, store and counter filters do not apply here. It brings the
// address, which the board columns lack, and leaves out taxa_entrega.
QString SqlDespachaveis() {
    return QStringLiteral(
               "select coalesce(p.codintegracaodeliverypedido, 0) as cod, "
               "trim(coalesce(case when cfg.sequenciadiaria then case upper(e.tipo) "
               "when 'ENTREGA' then e.sequenciadiariaentrega::text when 'BALCAO' then e.sequenciadiariabalcao::text end end, "
               "e.codentrega::text))::varchar(120) as numero, "
               "coalesce(nullif(trim(e.nomecliente), ''), nullif(trim(c.razaosocialnome), ''), nullif(p.cliente, ''), "
               "'')::varchar(150) as cliente, "
               "coalesce(e.taxatotalgeral, e.totalprodutos, 0)::numeric(15,2) as valor_total, "
               "coalesce(upper(p.plataforma), 'VIANOR')::varchar(30) as plataforma, "
               "coalesce(p.canal, '')::varchar(30) as canal, %1 as plataforma_label, "
               "coalesce(e.etapa, '')::varchar(20) as status_v2, "
               "(case when p.codintegracaodeliverypedido is null then upper(coalesce(e.tipo, '')) "
               "else coalesce(p.origem, '') end)::varchar(20) as origem, "
               "e.datahorasolicitacao as recebido_em, e.codentrega, %2::varchar(160) as endereco, "
               "coalesce(nullif(trim(c.bairroultimoendereco), ''), trim(c.bairro), '')::varchar(60) as bairro, "
               "coalesce(f.nome, '')::varchar(60) as entregador ")
               .arg(SqlRotuloPlataforma(QStringLiteral("p.codintegracaodeliverypedido is null"),
                                        QStringLiteral("'Vianor'")),
                    kEndereco) +
           kJuncoesEntrega + QStringLiteral("where ") + kExclusoes +
           QStringLiteral(" and e.etapa in ('EM_PREPARO', 'PRONTO') "
                          "order by e.datahorasolicitacao desc nulls last, e.codentrega desc");
}

// Changes only A to Z; accented letters stay as they are, so "JOÃO" becomes "joÃo". Search text
// and row values both pass through here, so they are compared on equal terms.
QString Minusculas(const QString& s) {
    QString r = s;
    for (QChar& ch : r)
        if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            ch = QChar(ch.unicode() + 32);
    return r;
}

// Lower bound of the "today" queries; they compare with >=, so midnight itself belongs to today.
QDateTime InicioDeHoje() { return QDateTime(Relogio::hoje(), QTime(0, 0)); }

// A missing column, an empty result and a null all give the default. LerConfigQuadro depends on
// the first case when it reads settings whose columns it did not select.
bool Booleano(const bd::Resultado& r, const char* coluna, bool padrao) {
    const int i = r.indiceColuna(QLatin1String(coluna));
    if (i < 0 || r.linhas() == 0 || r.ehNulo(0, i))
        return padrao;
    return r.valor(0, i).toBool();
}

// The shared instance and the address of the connection it was built on. The address is kept for
// comparison and owns nothing.
std::unique_ptr<TDMDeliveryRestV2> g_dm;
bd::Conexao* g_dmConexao = nullptr;

} // namespace

// These labels are also the values the type filter compares with in Aceita, so changing one
// changes what the filter matches. ENTREGA and DELIVERY share one label, which lets a single
// choice cover own and marketplace orders. An unknown origin comes back as it was given,
// untrimmed.
QString TipoPedidoLabel(const QString& AOrigem) {
    const QString o = AOrigem.trimmed().toUpper();
    if (o == QLatin1String("DELIVERY") || o == QLatin1String("ENTREGA"))
        return QStringLiteral("Entrega");
    if (o == QLatin1String("BALCAO") || o == QLatin1String("TAKEOUT") || o == QLatin1String("TAKEAWAY"))
        return QStringLiteral("Balcão");
    if (o == QLatin1String("MESA"))
        return QStringLiteral("Mesa");
    if (o == QLatin1String("TOTEM"))
        return QStringLiteral("Totem");
    if (o == QLatin1String("GARCOM"))
        return QStringLiteral("Garçom");
    if (o.isEmpty())
        return QStringLiteral("-");
    return AOrigem;
}

TDMDeliveryRestV2::TDMDeliveryRestV2(bd::Conexao& c)
    : QNovos(c), QPreparo(c), QProntos(c), QEmRota(c), QFinalizados(c), QDespachaveis(c), QEntregaDetalhe(c),
      QCanceladosPlataforma(c), QPedidoDetalhe(c), QPedidoLogs(c), QCardapioVinculos(c), QPesquisaProduto(c), m_c(c) {
    QNovos.SetSQL(SqlNovos());
    QPreparo.SetSQL(SqlEtapas());
    QProntos.SetSQL(SqlEtapas());
    QEmRota.SetSQL(SqlEtapas());
    QFinalizados.SetSQL(SqlFinalizados());
    // The filter reads FBusca and FFiltroTipo each time it runs, so it is installed once and later
    // changes need only a refilter. It captures this, so the object must stay at its address while
    // the datasets exist.
    for (auto* q : Colunas())
        q->DefinirFiltro(QStringLiteral("quadro"), [this](const dados::Registro& r) { return Aceita(r); });
    QDespachaveis.SetSQL(SqlDespachaveis());
    // Payments are summed in a lateral subquery, so an entrega gives one row however many payments
    // it has, and zeros when it has none. Cancelled payments are left out. The cash condition is
    // written for the aliases pp and f, which must keep those names. For 50 in cash with 8 of
    // change plus 20 by card: recebido 70, troco 8, dinheiro 50, trocodinheiro 8.
    QEntregaDetalhe.SetSQL(
        QStringLiteral("select e.codentrega, e.status, coalesce(e.totalprodutos, 0)::numeric(15,2) as totalprodutos, "
                       "coalesce(e.taxaentrega, 0)::numeric(15,2) as taxaentrega, "
                       "coalesce(e.acrescimoentrega, 0)::numeric(15,2) as acrescimo, "
                       "coalesce(e.descontoentrega, 0)::numeric(15,2) as desconto, "
                       "coalesce(e.taxatotalgeral, 0)::numeric(15,2) as total, "
                       "coalesce(pg.troco, 0)::numeric(15,4) as troco, coalesce(pg.recebido, 0)::numeric(15,4) as recebido, "
                       "coalesce(pg.qtd, 0)::int as qtdpagamentos, "
                       "coalesce(pg.dinheiro, 0)::numeric(15,4) as dinheiro, "
                       "coalesce(pg.trocodinheiro, 0)::numeric(15,4) as trocodinheiro, "
                       "(%1 || coalesce(' - ' || coalesce(nullif(trim(c.bairroultimoendereco), ''), "
                       "nullif(trim(c.bairro), '')), ''))::varchar(200) as endereco "
                       "from entrega e left join cliente c on c.codcliente = e.codcliente "
                       "left join lateral (select sum(coalesce(pp.troco, 0)) as troco, "
                       "sum(coalesce(pp.valorpago, 0)) as recebido, count(*) as qtd, "
                       "sum(coalesce(pp.valorpago, 0)) filter (where %2) as dinheiro, "
                       "sum(coalesce(pp.troco, 0)) filter (where %2) as trocodinheiro "
                       "from pagamentoparcial pp left join formapagamento f on f.codformapagamento = pp.codformapagamento "
                       "where pp.codentrega = e.codentrega and not coalesce(pp.cancelado, false)) pg on true "
                       "where e.codentrega = :codentrega")
            .arg(kEndereco, domain::venda::SqlPagamentoEmDinheiro(QStringLiteral("pp"), QStringLiteral("f"))));
    // Strictly after the marker and in ascending order, so the codlog of the last row can serve as
    // the next marker without repeating a row. The left join keeps a log line whose order row is
    // gone; its code and platform then come from the log itself.
    QCanceladosPlataforma.SetSQL(QStringLiteral(
        "select l.codintegracaodeliverylog as codlog, coalesce(l.codintegracaodeliverypedido, 0) as cod, "
        "coalesce(nullif(trim(p.numero_pedido), ''), trim(p.id_externo), '')::varchar(120) as numero, "
        "coalesce(p.cliente, '')::varchar(150) as cliente, "
        "upper(coalesce(p.plataforma, l.plataforma, ''))::varchar(30) as plataforma, "
        "coalesce(p.canal, '')::varchar(30) as canal, coalesce(p.codentrega, 0) as codentrega "
        "from integracaodeliverylog l "
        "left join integracaodeliverypedido p on p.codintegracaodeliverypedido = l.codintegracaodeliverypedido "
        "where l.codintegracaodeliverylog > :marcador and l.evento = :evento and l.mensagem = :mensagem "
        "order by l.codintegracaodeliverylog"));
    // Nulls are replaced here: a codentrega of 0 means the order has no entrega yet, and a codloja
    // of 0 that no store is recorded.
    QPedidoDetalhe.SetSQL(QStringLiteral(
        "select p.codintegracaodeliverypedido as cod, "
        "coalesce(nullif(trim(p.numero_pedido), ''), trim(p.id_externo), '')::varchar(120) as numero, "
        "coalesce(p.cliente, '')::varchar(150) as cliente, coalesce(p.telefone, '')::varchar(30) as telefone, "
        "upper(coalesce(p.plataforma, ''))::varchar(30) as plataforma, coalesce(p.canal, '')::varchar(30) as canal, "
        "coalesce(p.status_v2, '')::varchar(20) as status_v2, coalesce(p.valor_total, 0)::numeric(15,2) as valor_total, "
        "coalesce(p.pagamento, '')::varchar(120) as pagamento, coalesce(p.codintegracaodeliveryloja, 0) as codloja, "
        "coalesce(p.codentrega, 0) as codentrega, coalesce(p.json_pedido, '') as json_pedido "
        "from integracaodeliverypedido p where p.codintegracaodeliverypedido = :cod"));
    // Sorting uses the timestamp, not data_hora: as text in day/month/year form, 02/01 of one year
    // would come before 03/12 of the year before. Only the newest 100 lines are read.
    QPedidoLogs.SetSQL(QStringLiteral(
        "select to_char(l.criado_em, 'DD/MM/YYYY HH24:MI:SS') as data_hora, coalesce(l.evento, '')::varchar(40) as evento, "
        "coalesce(l.resultado, '')::varchar(40) as resultado, coalesce(l.mensagem, '') as mensagem "
        "from integracaodeliverylog l where l.codintegracaodeliverypedido = :cod "
        "order by l.criado_em desc nulls last, l.codintegracaodeliverylog desc limit 100"));
    // Tells three cases apart. A codproduto of 0 means no link; a code with produto_existe 0 means
    // the link points to a product that is no longer there; otherwise produto_inativo says whether
    // the linked product is inactive. An inner join would lose the first two.
    QCardapioVinculos.SetSQL(QStringLiteral(
        "select v.id_item_externo, v.nome_item_externo, v.codigo_externo, coalesce(v.codproduto, 0) as codproduto, "
        "coalesce(pr.descricao, '') as produto_nome, (case when pr.codproduto is null then 0 else 1 end) as produto_existe, "
        "coalesce(pr.inativo, false) as produto_inativo, v.status "
        "from integracaodeliverycardapio v left join produto pr on pr.codproduto = v.codproduto "
        "where v.codintegracaodeliveryloja = :codloja order by v.nome_item_externo"));
    QPesquisaProduto.SetSQL(QStringLiteral("select codproduto, descricao, preco from produto order by descricao"));
}

// A field that is missing or not numeric is skipped, so the same call also serves QDespachaveis,
// which has no taxa_entrega.
void TDMDeliveryRestV2::FormatarValoresQuadro(dados::Consulta& q) {
    for (const char* nome : {"valor_total", "taxa_entrega"}) {
        dados::Campo* f = q.FindField(QLatin1String(nome));
        if (f && (f->DataType() == dados::TipoCampo::Flutuante || f->DataType() == dados::TipoCampo::Moeda))
            f->SetDisplayFormat(QStringLiteral("R$ #,##0.00"));
    }
}

TConfigQuadroV2 TDMDeliveryRestV2::LerConfigQuadro() {
    // Naming an absent column would make the settings query fail, so the two newer columns are
    // selected only when both exist. A positive answer is remembered; a negative one is asked
    // again on the next call, so columns added meanwhile are picked up.
    if (!FEtapasConferidas)
        FEtapasConferidas =
            m_c.executar(QStringLiteral(
                             "select count(*) from information_schema.columns where table_schema = current_schema() "
                             "and table_name = 'configuracao2' "
                             "and column_name in ('integracao_etapa_pronto', 'integracao_etapa_finalizado')"))
                .unicoValor()
                .toInt() == 2;
    const QString colunas = FEtapasConferidas
                                ? QStringLiteral("integracao_etapa_pronto, integracao_etapa_em_rota, "
                                                 "integracao_etapa_finalizado, integracao_solicitar_entregador, "
                                                 "integracao_painel_ocultar_balcao, integracao_painel_refresh_seg")
                                : QStringLiteral("integracao_etapa_em_rota, integracao_solicitar_entregador, "
                                                 "integracao_painel_ocultar_balcao, integracao_painel_refresh_seg");
    const bd::Resultado r = m_c.executar(
        QStringLiteral("select %1 from configuracao2 order by codconfiguracao limit 1").arg(colunas));
    TConfigQuadroV2 cfg;
    // The stage switches default to on, so a database without those columns, or with nulls in
    // them, shows the stages; the other two switches default to off.
    cfg.EtapaPronto = Booleano(r, "integracao_etapa_pronto", true);
    cfg.EtapaEmRota = Booleano(r, "integracao_etapa_em_rota", true);
    cfg.EtapaFinalizado = Booleano(r, "integracao_etapa_finalizado", true);
    cfg.SolicitarEntregador = Booleano(r, "integracao_solicitar_entregador", false);
    cfg.OcultarBalcao = Booleano(r, "integracao_painel_ocultar_balcao", false);
    const int i = r.indiceColuna(QStringLiteral("integracao_painel_refresh_seg"));
    if (i >= 0 && r.linhas() > 0 && !r.ehNulo(0, i))
        cfg.RefreshSeg = r.valor(0, i).toInt();
    // Anything under 3 seconds becomes 10, not 3: a stored 2 gives 10, a stored 3 stays 3. Zero
    // and negative values are caught here too.
    if (cfg.RefreshSeg < 3)
        cfg.RefreshSeg = 10;
    return cfg;
}

// Passes on only the parameters the dataset's SQL names, so one set of arguments serves all the
// columns: the new orders take just platform and store, while data_ini exists only for the
// finished ones. The platform is upper-cased because the SQL compares it with upper(p.plataforma).
bd::Parametros TDMDeliveryRestV2::ParametrosDaColuna(const dados::Consulta& AQuery, const QString& AEtapas,
                                                    const QString& APlataforma, const QDateTime& ADataIni,
                                                    int ACodLoja, bool AOcultarBalcao) {
    const QStringList p = AQuery.ParamNames();
    bd::Parametros r;
    if (p.contains(QStringLiteral("etapas")))
        r.definir(QStringLiteral("etapas"), AEtapas);
    if (p.contains(QStringLiteral("plataforma")))
        r.definir(QStringLiteral("plataforma"), APlataforma.trimmed().toUpper());
    if (p.contains(QStringLiteral("data_ini")))
        r.definir(QStringLiteral("data_ini"), ADataIni);
    if (p.contains(QStringLiteral("codloja")))
        r.definir(QStringLiteral("codloja"), ACodLoja);
    // Sent as 1 or 0 because the SQL casts this parameter to integer.
    if (p.contains(QStringLiteral("ocultar_balcao")))
        r.definir(QStringLiteral("ocultar_balcao"), AOcultarBalcao ? 1 : 0);
    return r;
}

void TDMDeliveryRestV2::AbrirColuna(dados::Consulta& AQuery, const QString& AEtapas, const QString& APlataforma,
                                    const QDateTime& ADataIni, int ACodLoja, bool AOcultarBalcao) {
    AQuery.Close();
    const bd::Parametros p = ParametrosDaColuna(AQuery, AEtapas, APlataforma, ADataIni, ACodLoja, AOcultarBalcao);
    for (const auto& [nome, valor] : p.itens())
        AQuery.ParamByName(nome, valor);
    AQuery.Open();
    FormatarValoresQuadro(AQuery);
}

// Counterpart of AbrirColuna for rows the caller already has: the parameters are bound the same
// way, but ALinhas is handed over instead of running the query through Open. The rows must have
// the columns of AQuery's SQL, since the filter and the formatting find fields by name. ALinhas is
// taken by value and moved on, so a caller can move a large result in.
void TDMDeliveryRestV2::AbrirColunaCom(dados::Consulta& AQuery, const bd::Parametros& AParametros,
                                       bd::Resultado ALinhas) {
    AQuery.Close();
    for (const auto& [nome, valor] : AParametros.itens())
        AQuery.ParamByName(nome, valor);
    AQuery.AbrirCom(std::move(ALinhas));
    FormatarValoresQuadro(AQuery);
}

// The search text is trimmed and lowered once here, so Aceita only has to lower the row's side.
// Nothing is read from the database. Closed columns are skipped; the filter reads these same
// members when it next runs.
void TDMDeliveryRestV2::AplicarFiltros(const QString& ABusca, const QString& ATipo) {
    FBusca = Minusculas(ABusca.trimmed());
    FFiltroTipo = ATipo;
    for (auto* q : Colunas())
        if (q->Active())
            q->Refiltrar();
}

// The stored origin is turned into its label before it is compared, so the choice "Entrega"
// accepts both ENTREGA and DELIVERY. The search is then a substring test on any one of three
// fields: "12" finds number 312. An empty type or an empty search lets everything through.
bool TDMDeliveryRestV2::Aceita(const dados::Registro& r) const {
    if (!FFiltroTipo.isEmpty() &&
        TipoPedidoLabel(r.valor(QStringLiteral("origem")).toString()).compare(FFiltroTipo, Qt::CaseInsensitive) != 0)
        return false;
    if (FBusca.isEmpty())
        return true;
    for (const char* campo : {"cliente", "numero", "cod_plataforma"})
        if (Minusculas(r.valor(QLatin1String(campo)).toString()).contains(FBusca))
            return true;
    return false;
}

// Gives a short text to compare with the previous one, so a caller can tell whether the board's
// rows changed without loading them. It has four count/sum pairs: entregas, payments, customers
// and marketplace orders, as in "12/90345|9/70211|10/55020|3/40010". PostgreSQL's xmin holds the
// transaction that wrote a row version, so an update moves the sum and an added or removed row
// moves the count. The cast goes through text because xid has no direct cast to bigint.
QString TDMDeliveryRestV2::AssinaturaDoQuadro() {
    // Without the integration table a fixed '0/0' takes the fourth place, since naming the table
    // would make the whole query fail.
    const QString parteIntegracao =
        TemTabelaIntegracao()
            ? QStringLiteral("(select count(*) || '/' || coalesce(sum(p.xmin::text::bigint), 0) "
                             "from integracaodeliverypedido p, a where p.codentrega is null or p.codentrega = any(a.ce))")
            : QStringLiteral("'0/0'");
    // q holds the board's entregas, with finished ones only from today on; a gathers their codes
    // and customers, which limits the payment and customer pairs to what the board shows.
    const QString sql =
        QStringLiteral("with q as (select e.codentrega, e.codcliente, e.xmin::text::bigint as v from entrega e where ") +
        kExclusoes +
        QStringLiteral(" and (e.etapa in ('EM_PREPARO', 'PRONTO', 'DESPACHADO') "
                       "or (e.etapa = 'FINALIZADO' and e.datahoraetapa >= cast(:hoje as timestamp)) "
                       "or (e.etapa = 'FINALIZADO' and e.datahoraetapa is null "
                       "and e.datahorasolicitacao >= cast(:hoje as timestamp)))), "
                       "a as (select coalesce(array_agg(codentrega), '{}') as ce, "
                       "coalesce(array_agg(distinct codcliente) filter (where codcliente is not null), '{}') as cc from q) "
                       "select (select count(*) || '/' || coalesce(sum(v), 0) from q) || '|' || "
                       "(select count(*) || '/' || coalesce(sum(pp.xmin::text::bigint), 0) from pagamentoparcial pp, a "
                       "where pp.codentrega = any(a.ce)) || '|' || "
                       "(select count(*) || '/' || coalesce(sum(c.xmin::text::bigint), 0) from cliente c, a "
                       "where c.codcliente = any(a.cc)) || '|' || ") +
        parteIntegracao + QStringLiteral(" as assinatura");
    return m_c.executar(sql, {{"hoje", InicioDeHoje()}}).unicoValor().toString();
}

TResumoDeliveryV2 TDMDeliveryRestV2::ResumoDoDelivery() {
    TResumoDeliveryV2 r;
    // The inner count of open entregas has no date limit: one asked for yesterday and still in
    // preparation counts in Andamento but not in Pedidos. An aggregate without grouping returns
    // one row even on an empty table, so row 0 is read without a check.
    const bd::Resultado dia = m_c.executar(
        QStringLiteral("select count(*) as pedidos, count(*) filter (where upper(e.tipo) = 'ENTREGA') as entregas, "
                       "coalesce(sum(coalesce(e.taxatotalgeral, 0)), 0) as valor, "
                       "(select count(*) from entrega e where %1 and e.etapa in ('EM_PREPARO', 'PRONTO', 'DESPACHADO')) "
                       "as andamento from entrega e where %1 and e.datahorasolicitacao >= cast(:hoje as timestamp)")
            .arg(kExclusoes),
        {{"hoje", InicioDeHoje()}});
    r.Pedidos = dia.valor(0, QStringLiteral("pedidos")).toInt();
    r.Entregas = dia.valor(0, QStringLiteral("entregas")).toInt();
    r.Valor = dia.valor(0, QStringLiteral("valor")).toDouble();
    r.Andamento = dia.valor(0, QStringLiteral("andamento")).toInt();
    r.Novos = NovosAguardando().Quantidade;
    return r;
}

// The answer, yes or no, is kept for the life of the instance. A table created later is seen only
// after DescartarDMDeliveryRestV2 and a new instance.
bool TDMDeliveryRestV2::TemTabelaIntegracao() {
    if (!FPlataformaConferida) {
        FTemPlataforma = TemTabelaIntegracaoEm(m_c);
        FPlataformaConferida = true;
    }
    return FTemPlataforma;
}

// Asks the catalog on each call and keeps nothing, so it can be used with a connection that has no
// instance.
bool TDMDeliveryRestV2::TemTabelaIntegracaoEm(bd::Conexao& c) {
    return c.executar(QStringLiteral("select count(*) from pg_catalog.pg_tables "
                                     "where schemaname = current_schema() "
                                     "and tablename = 'integracaodeliverypedido'"))
               .unicoValor()
               .toInt() > 0;
}

// Without the integration table the result is an empty record, not an error. NovosAguardandoEm has
// no such check, so its direct callers must know that the table exists.
TNovosAguardandoV2 TDMDeliveryRestV2::NovosAguardando() {
    if (!TemTabelaIntegracao())
        return {};
    return NovosAguardandoEm(m_c);
}

TNovosAguardandoV2 TDMDeliveryRestV2::NovosAguardandoEm(bd::Conexao& c) {
    TNovosAguardandoV2 n;
    // The window count is computed before the limit, so the one row returned carries both the
    // total and the newest order: with codes 101 to 105 waiting, Quantidade is 5 and MaiorCod is
    // 105. With nobody waiting there is no row at all, and the defaults are returned.
    const bd::Resultado r = c.executar(QStringLiteral(
        "select count(*) over () as quantidade, p.codintegracaodeliverypedido as cod, "
        "coalesce(nullif(trim(p.numero_pedido), ''), trim(p.id_externo), '') as numero, "
        "trim(coalesce(p.cliente, '')) as cliente, upper(coalesce(p.plataforma, '')) as plataforma, "
        "trim(coalesce(p.canal, '')) as canal, coalesce(p.valor_total, 0) as valor "
        "from integracaodeliverypedido p "
        "where coalesce(p.codentrega, 0) = 0 and upper(coalesce(p.status_v2, '')) <> 'CANCELADO' "
        "order by p.codintegracaodeliverypedido desc limit 1"));
    if (r.linhas() == 0)
        return n;
    n.Quantidade = r.valor(0, QStringLiteral("quantidade")).toInt();
    n.MaiorCod = r.valor(0, QStringLiteral("cod")).toInt();
    n.Numero = r.valor(0, QStringLiteral("numero")).toString().trimmed();
    n.Cliente = r.valor(0, QStringLiteral("cliente")).toString();
    n.Plataforma = r.valor(0, QStringLiteral("plataforma")).toString();
    n.Canal = r.valor(0, QStringLiteral("canal")).toString();
    n.Valor = r.valor(0, QStringLiteral("valor")).toDouble();
    return n;
}

// The presence of integracaodeliverypedido stands for that of the log table as well.
int TDMDeliveryRestV2::UltimoLogIntegracao() {
    if (!TemTabelaIntegracao())
        return 0;
    return UltimoLogIntegracaoEm(m_c);
}

// The highest log code, in the form AbrirCanceladosPlataforma takes as its marker. An empty log
// gives 0, which lets every later line through.
int TDMDeliveryRestV2::UltimoLogIntegracaoEm(bd::Conexao& c) {
    return c.executar(QStringLiteral("select coalesce(max(codintegracaodeliverylog), 0) as ultimo "
                                     "from integracaodeliverylog"))
        .unicoValor()
        .toInt();
}

void TDMDeliveryRestV2::AbrirCanceladosPlataforma(int AUltimoLog) {
    QCanceladosPlataforma.Close();
    // The dataset is left closed here, not open and empty, so a caller has to check that it is
    // active before reading it.
    if (!TemTabelaIntegracao())
        return;
    QCanceladosPlataforma.ParamByName(QStringLiteral("marcador"), AUltimoLog);
    QCanceladosPlataforma.ParamByName(QStringLiteral("evento"), QStringLiteral("ETAPA"));
    // Compared for equality with the logged message, full stop included: if the text written to
    // the log is reworded, this one has to follow or no cancellation is found.
    QCanceladosPlataforma.ParamByName(QStringLiteral("mensagem"), QStringLiteral("Pedido cancelado pela plataforma."));
    QCanceladosPlataforma.Open();
}

void TDMDeliveryRestV2::CarregarDetalhe(int ACodPedido) {
    QPedidoDetalhe.Close();
    QPedidoDetalhe.ParamByName(QStringLiteral("cod"), ACodPedido);
    QPedidoDetalhe.Open();
    QPedidoLogs.Close();
    QPedidoLogs.ParamByName(QStringLiteral("cod"), ACodPedido);
    QPedidoLogs.Open();
}

// False only when the entrega itself does not exist: customer and payments are left joins, so one
// without either still returns true with zeros in the payment totals.
bool TDMDeliveryRestV2::AbrirEntregaDetalhe(int ACodEntrega) {
    QEntregaDetalhe.Close();
    QEntregaDetalhe.ParamByName(QStringLiteral("codentrega"), ACodEntrega);
    QEntregaDetalhe.Open();
    return !QEntregaDetalhe.IsEmpty();
}

void TDMDeliveryRestV2::AbrirDespachaveis() {
    QDespachaveis.Close();
    QDespachaveis.Open();
    FormatarValoresQuadro(QDespachaveis);
}

// The two lists run in parallel: the name at position i belongs to the code at position i. A blank
// name is still added to keep them aligned, so ADestino must not be sorted or filtered on its own
// afterwards. A null ADestino asks for the codes alone.
void TDMDeliveryRestV2::CarregarEntregadores(QStringList* ADestino, QVector<int>& ACodigos) {
    if (ADestino)
        ADestino->clear();
    ACodigos.clear();
    const bd::Resultado r = m_c.executar(QStringLiteral(
        "select codfuncionario, coalesce(nome, '')::varchar(60) as nome from funcionario "
        "where coalesce(entregador, false) and not coalesce(inativo, false) order by nome"));
    for (int i = 0; i < r.linhas(); ++i) {
        if (ADestino)
            *ADestino << r.valor(i, 1).toString();
        ACodigos << r.valor(i, 0).toInt();
    }
}

// An inactive product counts as existing; ProdutoInfo is the one that tells them apart.
bool TDMDeliveryRestV2::ProdutoExiste(int ACodProduto) {
    if (ACodProduto <= 0)
        return false;
    return m_c.executar(QStringLiteral("select count(*) as existe from produto where codproduto = :p"),
                        {{"p", ACodProduto}})
               .unicoValor()
               .toInt() > 0;
}

bool TDMDeliveryRestV2::ProdutoInfo(int ACodProduto, QString& ANome, bool& AInativo, double& APreco) {
    // The outputs are reset before any return, so after a false the caller holds blanks and not
    // the values of the product asked for before.
    ANome.clear();
    AInativo = false;
    APreco = 0;
    if (ACodProduto <= 0)
        return false;
    const bd::Resultado r = m_c.executar(
        QStringLiteral("select coalesce(descricao, '')::varchar(120) as descricao, coalesce(preco, 0) as preco, "
                       "coalesce(inativo, false) as inativo from produto where codproduto = :p"),
        {{"p", ACodProduto}});
    if (r.linhas() == 0)
        return false;
    ANome = r.valor(0, 0).toString();
    APreco = r.valor(0, 1).toDouble();
    AInativo = r.valor(0, 2).toBool();
    return true;
}

// Maps a marketplace payment method to the local form set up for it. The settings row is read once
// and kept, so a run over many payments queries it a single time. The result is 0 when there is no
// settings row, when the column named for the method is not among those selected, or when that
// setting is null. A new method column must therefore be added to this select too.
int TDMDeliveryRestV2::CodFormaPagamentoIntegracao(const QString& AMetodo) {
    if (!m_configPagamentoAberta) {
        m_configPagamento = m_c.executar(QStringLiteral(
            "select integracao_dinheiro, integracao_credito, integracao_debito, integracao_refeicao, "
            "integracao_alimentacao, integracao_giftcard, integracao_carteiradigital, integracao_pix, "
            "integracao_outros, integracao_online from configuracao2 order by codconfiguracao limit 1"));
        m_configPagamentoAberta = true;
    }
    if (m_configPagamento.linhas() == 0)
        return 0;
    const int i = m_configPagamento.indiceColuna(integracao::CampoConfiguracaoFormaPagamento(AMetodo));
    return i < 0 ? 0 : m_configPagamento.valor(0, i).toInt();
}

// Needed after the payment settings are changed; until then CodFormaPagamentoIntegracao goes on
// answering from the row it kept.
void TDMDeliveryRestV2::DescartarConfigPagamento() {
    m_configPagamento = bd::Resultado();
    m_configPagamentoAberta = false;
}

bool TDMDeliveryRestV2::FormaPagamentoInfo(int ACodFormaPagamento, QString& ANome) {
    ANome.clear();
    if (ACodFormaPagamento <= 0)
        return false;
    // The aggregates return a row even for an unknown code, so row 0 is always there and existence
    // is told by the count. A form with a blank description returns true with an empty ANome.
    const bd::Resultado r = m_c.executar(
        QStringLiteral("select count(*) as existe, coalesce(max(trim(descricao)), '')::varchar(60) as descricao "
                       "from formapagamento where codformapagamento = :f"),
        {{"f", ACodFormaPagamento}});
    ANome = r.valor(0, 1).toString().trimmed();
    return r.valor(0, 0).toInt() > 0;
}

bool TDMDeliveryRestV2::FormaPagamentoExiste(int ACodFormaPagamento) {
    QString nome;
    return FormaPagamentoInfo(ACodFormaPagamento, nome);
}

void TDMDeliveryRestV2::AbrirCardapioVinculos(int ACodLoja) {
    QCardapioVinculos.Close();
    QCardapioVinculos.ParamByName(QStringLiteral("codloja"), ACodLoja);
    QCardapioVinculos.Open();
}

// No settings row and a null setting both give 0.
int TDMDeliveryRestV2::DiasSemMovimentacaoNaoEnviar() {
    const bd::Resultado r = m_c.executar(
        QStringLiteral("select coalesce(delivery_diassemmovimentacaonaoenviar, 0) as dias from configuracao "
                       "order by codconfiguracao limit 1"));
    return r.linhas() == 0 ? 0 : r.valor(0, 0).toInt();
}

// Reads the whole product table with no condition, so inactive products are listed as well.
void TDMDeliveryRestV2::AbrirPesquisaProduto() {
    QPesquisaProduto.Close();
    QPesquisaProduto.Open();
    QPesquisaProduto.SetIndexFieldNames(QStringLiteral("descricao"));
    QPesquisaProduto.FieldByName(QStringLiteral("codproduto")).SetDisplayLabel(QStringLiteral("Cód."));
    QPesquisaProduto.FieldByName(QStringLiteral("descricao")).SetDisplayLabel(QStringLiteral("Descrição"));
    QPesquisaProduto.FieldByName(QStringLiteral("preco")).SetDisplayLabel(QStringLiteral("Preço"));
}

TDMDeliveryRestV2& ObterDMDeliveryRestV2(bd::Conexao& c) {
    // The connection is recognised by its address. A call with another one destroys the current
    // instance, so references obtained earlier, and datasets reached through them, must not be
    // used after that. The remembered table check and payment settings go with it.
    if (!g_dm || g_dmConexao != &c) {
        g_dm = std::make_unique<TDMDeliveryRestV2>(c);
        g_dmConexao = &c;
    }
    return *g_dm;
}

// To be called before the connection is destroyed: the datasets were built on it, and a new
// connection at the same address would be taken for the old one.
void DescartarDMDeliveryRestV2() {
    g_dm.reset();
    g_dmConexao = nullptr;
}

} // namespace mesalto::entrega
