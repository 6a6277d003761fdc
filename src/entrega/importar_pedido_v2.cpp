/*
 * Lists a customer's other deliveries, previews the items of one of them and copies those items
 * into the current delivery. AbrirPedidos loads the list and passes its first order to AbrirItens,
 * which records the source in FCodOrigem and fills the preview; Trazer asks for confirmation and
 * hands that same code to Copiar. Copiar reads the rows again through QLinhas instead of using the
 * preview, then checks and writes inside one transaction. Preview and copy share one price rule: a
 * main item without complements takes the product's price of today, while one with complements
 * keeps the values stored in its order.
 */
#include "entrega/importar_pedido_v2.h"

#include "domain/estoque/estoque.h"
#include "entrega/internos.h"
#include "entrega/internos_v2.h"
#include "mesa/acoes_v2.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/arredondamento.h"

#include <QHash>
#include <QStringList>

namespace mesalto::entrega {

using internos::SqlMoedaTexto;
using internos::SqlQuantidadeTexto;

namespace {

// The rows of an order that are not cancelled, with their role and parent.
// Components of app orders point to their parent's app sequence.
const QString SqlLinhasBase = QStringLiteral(R"(
with linhas as (
select pe.sequencia, pe.codproduto, coalesce(pe.quantidade, 0) as quantidade,
       coalesce(pe.valorunitario, 0) as valorunitario, coalesce(pe.valortotal, 0) as valortotal,
       coalesce(pe.observacoes, '') as observacoes, coalesce(pe.codprodutogrupoadicionais, 0) as grupo,
       case when coalesce(pe.sequenciaacrescimo, 0) > 0 then 'A'
            when coalesce(pe.seq_principal_adicional, 0) > 0 then 'C' else '' end as papel,
       coalesce((select p2.sequencia from produtoentrega p2
                  where p2.codentrega = pe.codentrega
                    and p2.sequencia = case when coalesce(pe.seq_principal_adicional, 0) <> 0
                                            then pe.seq_principal_adicional else pe.sequenciaacrescimo end),
                case when coalesce(pe.seq_principal_adicional, 0) > 0 then
                     (select min(p3.sequencia) from produtoentrega p3
                       where p3.codentrega = pe.codentrega and p3.sequenciaapp = pe.seq_principal_adicional
                         and coalesce(p3.seq_principal_adicional, 0) = 0 and coalesce(p3.sequenciaacrescimo, 0) = 0)
                end, 0) as seqpai
  from produtoentrega pe
 where pe.codentrega = :codentrega and not coalesce(pe.cancelado, false))
)");

// Lists only main rows (no role, no parent); their children appear as the '|'-joined chips, where
// text and colour are both ordered by sequencia so that they pair up. With children, totalhoje is
// the stored total plus the 'C' rows only: 20.00 with a 'C' of 3.00 and an 'A' of 2.00 shows
// 23.00. Without children it is today's price times the quantity, to cents. The four fragments go
// in through a single arg call, so a percent sign inside one is not taken for a placeholder.
QString sqlItens() {
    const QString qtd = SqlQuantidadeTexto(QStringLiteral("m.quantidade"));
    const QString qtdSub = SqlQuantidadeTexto(QStringLiteral("s.quantidade"));
    return SqlLinhasBase + QStringLiteral(R"(
, itens as (
select m.sequencia, m.codproduto, m.quantidade, coalesce(p.descricao, '') as descricao,
       coalesce(nullif(trim(p.unidademedida), ''), 'UN') as unidademedida, m.observacoes,
       (select count(*) from linhas s where s.seqpai = m.sequencia)::int as qtdsubitens,
       case when exists (select 1 from linhas s where s.seqpai = m.sequencia) then m.valorunitario
            else coalesce(p.preco, 0) end as unitariohoje,
       case when exists (select 1 from linhas s where s.seqpai = m.sequencia)
            then m.valortotal + coalesce((select sum(s.valortotal) from linhas s
                                           where s.seqpai = m.sequencia and s.papel = 'C'), 0)
            else round(coalesce(p.preco, 0) * m.quantidade, 2) end as totalhoje,
       coalesce((select string_agg(case when s.quantidade = 1 then coalesce(ps.descricao, '')
                                        else %2 || 'x ' || coalesce(ps.descricao, '') end, '|' order by s.sequencia)
                   from linhas s left join produto ps on ps.codproduto = s.codproduto
                  where s.seqpai = m.sequencia), '') as chipstexto,
       coalesce((select string_agg(case when s.papel = 'A' then 'Sucesso' else 'Acento' end, '|' order by s.sequencia)
                   from linhas s where s.seqpai = m.sequencia), '') as chipscor,
       %1 as qtdtexto
  from linhas m left join produto p on p.codproduto = m.codproduto
 where m.seqpai = 0 and m.papel = '')
select sequencia, codproduto, quantidade, descricao, unidademedida, observacoes, qtdsubitens, unitariohoje,
       totalhoje, chipstexto, chipscor, cast(null as integer) as corfaixa,
       qtdtexto || ' x ' || %3 || ' - ' || unidademedida || ' - cod ' || codproduto ||
       case when qtdsubitens > 0 then ' - preço do pedido' else ' - preço de hoje' end ||
       case when trim(observacoes) <> '' then ' - ' || observacoes else '' end as linhaapoio,
       %4 as valortexto
  from itens order by sequencia)")
        .arg(qtd, qtdSub, SqlMoedaTexto(QStringLiteral("unitariohoje")), SqlMoedaTexto(QStringLiteral("totalhoje")));
}

// Main rows come first, whatever their sequencia, because Copiar must know a parent's new
// sequencia before it reaches the children. A parent pointer is matched against sequencia first
// and, for components, against sequenciaapp only when that finds nothing; a child matching neither
// keeps its role with seqpai 0, so it does not count as a main row.
QString sqlLinhas() {
    return SqlLinhasBase + QStringLiteral(R"(
select l.sequencia, l.codproduto, l.quantidade, l.valorunitario, l.valortotal, l.observacoes, l.grupo, l.papel,
       l.seqpai, coalesce(p.descricao, '') as descricao, coalesce(p.preco, 0) as precohoje,
       exists (select 1 from linhas f where f.seqpai = l.sequencia) as temcomplementos
  from linhas l left join produto p on p.codproduto = l.codproduto
 order by case when l.seqpai = 0 and l.papel = '' then 0 else 1 end, l.sequencia)");
}

} // namespace

TImportarPedidoV2::TImportarPedidoV2(bd::Conexao& AConexao, int ACodEntrega, int ACodCliente)
    : QPedidos(AConexao), QItens(AConexao), QLinhas(AConexao), FConexao(AConexao), FCodEntrega(ACodEntrega),
      FCodCliente(ACodCliente) {
    // The delivery being filled is left out, so it cannot be offered as its own source. Orders
    // without a request date go last, and codentrega breaks ties, which makes the first row the
    // most recent dated order.
    QPedidos.SetSQL(QStringLiteral(
                        "select codentrega, 'nº ' || codentrega as numero, coalesce(tipo, '') as tipo, "
                        "to_char(datahorasolicitacao, 'DD/MM/YYYY HH24:MI') as quando, "
                        "coalesce(taxatotalgeral, 0) as total, 'R$ ' || %1 as totaltexto "
                        "from entrega where codcliente = :codcliente and codentrega <> :codentrega "
                        "order by datahorasolicitacao desc nulls last, codentrega desc")
                        .arg(SqlMoedaTexto(QStringLiteral("taxatotalgeral"))));
    QItens.SetSQL(sqlItens());
    QLinhas.SetSQL(sqlLinhas());
}

// Opening the list also opens the items of its first row. With no earlier orders the source
// becomes 0, which also replaces the preview of a previous call.
void TImportarPedidoV2::AbrirPedidos() {
    QPedidos.Close();
    QPedidos.ParamByName(QStringLiteral("codcliente"), FCodCliente);
    QPedidos.ParamByName(QStringLiteral("codentrega"), FCodEntrega);
    QPedidos.Open();
    AbrirItens(QPedidos.IsEmpty() ? 0 : QPedidos.FieldByName(QStringLiteral("codentrega")).AsInteger());
}

void TImportarPedidoV2::AbrirItens(int ACodOrigem) {
    // Kept together with the preview, since Trazer copies from this code: the order confirmed is
    // the one whose items were last opened.
    FCodOrigem = ACodOrigem;
    QItens.Close();
    QItens.ParamByName(QStringLiteral("codentrega"), ACodOrigem);
    QItens.Open();
}

// Decides which price explanation Trazer shows. Rows are read by index instead of with First and
// Next; a preview that is not open counts as having no complements.
bool TImportarPedidoV2::TemComplementos() const {
    if (!QItens.Active())
        return false;
    const int campo = QItens.FieldByName(QStringLiteral("qtdsubitens")).Index();
    for (int i = 0; i < QItens.RecordCount(); ++i)
        if (QItens.ValorNaLinha(i, campo).toInt() > 0)
            return true;
    return false;
}

QString TImportarPedidoV2::TituloPedidos() const {
    return QStringLiteral("Pedidos anteriores   (%1)").arg(QPedidos.Active() ? QPedidos.RecordCount() : 0);
}

QString TImportarPedidoV2::TituloItens() const {
    return QStringLiteral("Itens do pedido   (%1)").arg(QItens.Active() ? QItens.RecordCount() : 0);
}

// Returns true only after the confirm. On a refusal it returns false with the operator's text in
// ARecusa; a database error leaves as an exception, which Trazer turns into text.
bool TImportarPedidoV2::Copiar(int ACodOrigem, QString& ARecusa) {
    ARecusa.clear();
    QLinhas.Close();
    QLinhas.ParamByName(QStringLiteral("codentrega"), ACodOrigem);
    QLinhas.Open();
    if (QLinhas.IsEmpty()) {
        ARecusa = QStringLiteral("Este pedido não tem itens para importar.");
        return false;
    }
    // Filled by position in the loop below, so the order of these fields must stay in step with
    // the initializer there.
    struct Linha {
        int seq, prod, grupo, seqpai;
        double qtd;
        Currency unit, total, preco;
        QString obs, papel, descricao;
        bool complementos;
    };
    QVector<Linha> linhas;
    auto f = [this](const char* n) -> dados::Campo& { return QLinhas.FieldByName(QLatin1String(n)); };
    for (QLinhas.First(); !QLinhas.Eof(); QLinhas.Next())
        linhas.append({int(f("sequencia").AsInteger()), int(f("codproduto").AsInteger()), int(f("grupo").AsInteger()),
                       int(f("seqpai").AsInteger()), f("quantidade").AsFloat(), f("valorunitario").AsCurrency(),
                       f("valortotal").AsCurrency(), f("precohoje").AsCurrency(), f("observacoes").AsString(),
                       f("papel").AsString(), f("descricao").AsString(), f("temcomplementos").AsBoolean()});
    auto& c = FConexao;
    bd::Transacao t(c);
    // Runs inside the transaction and before the stock check and the inserts, so a delivery that
    // is no longer open is refused before anything is written.
    if (!internos::travarEntregaEmAberto(c, FCodEntrega)) {
        ARecusa = internos::TextoEntregaEncerrada();
        return false;
    }
    auto saida = domain::CriarEstoque(c)->Saida();
    QStringList semEstoque;
    // Gathers every short product before refusing, so the operator sees them all in one message.
    // Only main rows without complements are checked here. No insert has run yet, which is what
    // makes "Nada foi trazido" true.
    for (const auto& l : linhas)
        if (l.seqpai == 0 && l.papel.isEmpty() && !l.complementos &&
            !saida->VerificarQuantidade(domain::tmEntrega, l.prod, l.qtd))
            semEstoque << l.descricao;
    if (!semEstoque.isEmpty()) {
        ARecusa = QStringLiteral("Sem estoque: ") + semEstoque.join(QStringLiteral(", ")) +
                  QStringLiteral(". Nada foi trazido.");
        return false;
    }
    // Source sequencia to new sequencia, main rows only. If source row 41 is inserted as 90, a
    // child with seqpai 41 is written pointing to 90.
    QHash<int, int> novas;
    for (const auto& l : linhas) {
        const bool principal = l.seqpai == 0 && l.papel.isEmpty();
        Currency unit = l.unit, total = l.total;
        int acrescimo = 0, componente = 0;
        if (principal) {
            if (!l.complementos) {
                unit = l.preco;
                // Half cents go away from zero, as round() does in the preview: 0.5 x 3.25 = 1.625
                // gives 1.63 in both places.
                total = TotalDaLinha(l.qtd, l.preco, TRegraCentavos::AfastandoZero);
            }
        } else {
            // Skips a child whose parent was not copied, for example because the parent is
            // cancelled: the base query drops cancelled rows but can still resolve them as a
            // parent. Writing the child would leave it pointing at nothing in this delivery.
            if (!novas.contains(l.seqpai))
                continue;
            (l.papel == QLatin1String("A") ? acrescimo : componente) = novas.value(l.seqpai);
        }
        // A main row carries 0 in both parent columns; a child fills just one, sequenciaacrescimo
        // for role 'A' and seq_principal_adicional for the other. The query turned a null group
        // into 0, and it goes back to null here. The stock flags start false because the row's
        // stock is taken only afterwards.
        const int nova =
            c.executar(QStringLiteral(
                           "insert into produtoentrega (codproduto, quantidade, valorunitario, observacoes, codentrega, "
                           "valortotal, impressao, seq_principal_adicional, sequenciaacrescimo, "
                           "codprodutogrupoadicionais, datahorainsercao, cancelado, baixouestoque, voltouestoque) "
                           "values (:p, :q, :u, :o, :e, :t, 'R', :c, :a, :g, now(), false, false, false) "
                           "returning sequencia"),
                       {{QStringLiteral("p"), l.prod},
                        {QStringLiteral("q"), l.qtd},
                        {QStringLiteral("u"), QVariant::fromValue(unit)},
                        {QStringLiteral("o"), l.obs},
                        {QStringLiteral("e"), FCodEntrega},
                        {QStringLiteral("t"), QVariant::fromValue(total)},
                        {QStringLiteral("c"), componente},
                        {QStringLiteral("a"), acrescimo},
                        {QStringLiteral("g"), l.grupo > 0 ? QVariant(l.grupo) : QVariant()}})
                .unicoValor()
                .toInt();
        if (principal)
            novas.insert(l.seq, nova);
        // Needs the sequencia just returned, so it follows the insert. It runs for children as
        // well as main rows, in the same transaction as the inserts.
        saida->BaixaItem(domain::tmEntrega, nova);
    }
    // The only confirm, after the last row, so items and stock movements are kept together or not
    // at all.
    t.confirmar();
    return true;
}

// Distinguishes nothing to bring, the operator giving up, a refusal and success. Only the refusal
// shows a message here.
TResultadoImportarV2 TImportarPedidoV2::Trazer() {
    if (!PodeTrazer())
        return TResultadoImportarV2::riSemItens;
    auto* d = mesa::DialogosV2();
    const QString detalhe =
        TemComplementos()
            ? QStringLiteral("Entram com o preço de hoje. O item com complementos vem inteiro, com o preço que tinha no pedido.")
            : QStringLiteral("Eles entram no pedido de agora com o preço de hoje.");
    // Without a dialog provider nobody can confirm, so this counts as giving up. The last arg
    // fills the order number in both texts: for 3 items of order 120 the inner arg has already
    // used %1 for the 3, leaving %2 for 120, while the singular text has only %1.
    if (!d || !d->Confirmar(QStringLiteral("Repetir pedido"),
                            (QItens.RecordCount() == 1 ? QStringLiteral("Trazer 1 item do pedido nº %1?")
                                                        : QStringLiteral("Trazer os %1 itens do pedido nº %2?").arg(QItens.RecordCount()))
                                .arg(FCodOrigem),
                            QStringLiteral("Trazer os itens"), detalhe, false, QStringLiteral("Cancelar")))
        return TResultadoImportarV2::riDesistiu;
    QString recusa;
    try {
        if (Copiar(FCodOrigem, recusa))
            return TResultadoImportarV2::riTrouxe;
    } catch (const std::exception& e) {
        // An exception ends in the same message as a refusal, with the text returned by the error
        // log as the reason.
        recusa = erros::RegistrarErroOperador(e, QStringLiteral("TImportarPedidoV2.Trazer"));
    }
    mesa::InformarV2(QStringLiteral("Repetir pedido"), QStringLiteral("Os itens não foram trazidos."), recusa);
    return TResultadoImportarV2::riRecusado;
}

} // namespace mesalto::entrega
