/*
 * Reads a whole account, with its customer, payments and footer, in one round trip and spreads the
 * result over separate datasets. The statement is assembled from the datasets' own SQL texts, once
 * for orders and once for deliveries, with marker columns between the parts. LerConta runs it,
 * cuts the result at the markers, opens each dataset with its piece and reports each part through
 * a callback. The datasets also get their own text and parameters, so one can be reopened alone.
 * The connection's command counter is kept at the end, which lets ContaRecemLida tell whether
 * another command has run since.
 */
#include "pagamento/conta/dm_pagamento_rest_v2.h"

#include "pagamento/conta/internos/sql_conta.h"

#include <QRegularExpression>

namespace mesalto::pagamento {

namespace {

// Each part ends with "|"; the trailing ones are stripped at the end.
const char* const SqlTabPagamento = R"(
select p.codpagamentoparcial, p.codpedido, p.codformapagamento, p.valorpago, p.nomepagador, p.sequencia,
       p.descformapgto, p.horapagamento, p.codcliente, p.codcontaareceber, coalesce(p.troco, 0) as troco,
       p.tipopgto, p.codentrega, p.datahorainsercao, p.cancelado, p.codmovimentoacumulado, p.codcaixa,
       cast(rtrim(
         case when p.datahorainsercao is null then ''
              when cast(p.datahorainsercao as date) = cast(:hoje as date)
                then to_char(p.datahorainsercao, 'HH24:MI') || '|'
              else to_char(p.datahorainsercao, 'DD/MM HH24:MI') || '|' end
         || case when t.id is not null then
              case when coalesce(t.bandeira, '') <> '' then t.bandeira
                     || case when coalesce(t.identificacao, '') <> '' and t.identificacao <> t.bandeira
                             then ' ' || t.identificacao else '' end || '|' else '' end
              || case when coalesce(t.nsu, '') <> '' then 'NSU ' || t.nsu || '|' else '' end
              || case when coalesce(t.autorizacao, '') <> '' then 'AUT ' || t.autorizacao || '|' else '' end
              || case when coalesce(t.parcelas, 0) > 1 then t.parcelas || 'x|' else '' end
              || case when coalesce(t.provider, '') <> '' then t.provider || '|' else '' end
              || case when coalesce(t.endtoendid, '') <> '' then 'E2E ' || right(t.endtoendid, 8) || '|' else '' end
              || case when coalesce(p.imei, '') <> '' then 'IMEI ' || p.imei || '|'
                      when coalesce(t.imei, '') <> '' then 'IMEI ' || t.imei || '|' else '' end
            else case when coalesce(p.imei, '') <> '' then 'IMEI ' || p.imei || '|' else '' end end
         || case when coalesce(p.codapp, 0) > 0 then 'app ' || p.codapp || '|' else '' end
         || case when coalesce(p.codcaixa, 0) > 0 then 'caixa ' || p.codcaixa || '|' else '' end,
       '|') as varchar(600)) as rastrotexto
  from pagamentoparcial p
  left join transacao_pagamento t on t.id = p.codtransacaopagamento
 where coalesce(p.cancelado, false) = false
   and ((cast(:tipo as text) = 'entrega' and p.codentrega = :codigo)
     or (cast(:tipo as text) = 'pedido' and p.codpedido = :codigo))
 order by p.codpagamentoparcial)";

// Ranks share one scale with the configured positions, so a form with posicao 5 can tie with the
// one ranked fifth by name; descricao then decides. Null flags count as false, which hides a form
// whose exibirpdv was not filled in.
const char* const SqlListaFP = R"(
select codformapagamento, descricao, tipopagamento, permitetroco
  from (select f.codformapagamento, f.descricao,
               cast(coalesce(f.nomepagamentonfce, '') as varchar(60)) as tipopagamento,
               coalesce(f.permitetroco, false) as permitetroco,
               case when f.posicao is not null then f.posicao
                    when f.descricao = 'Dinheiro' then 0
                    else row_number() over (order by f.descricao) end as ordem
          from formapagamento f
         where f.nomepagamentonfce is not null and f.nomepagamentonfce <> 'Sem pagamento'
           and coalesce(f.exibirpdv, false) and coalesce(f.utilizarcashback, false) = false) x
 order by ordem, descricao)";

void sql(dados::Consulta& q, const char* texto) { q.SetSQL(QString::fromUtf8(texto)); }

// The left join keeps an order without a table, with a null nome. The share per person falls back
// to the whole total when numpessoas is null or zero.
const char* const SqlDadosPedido =
    "select m.nome, p.codmesa, p.codpedido, coalesce(p.numpessoas, 1) as numpessoas, "
    "cast(case when coalesce(p.numpessoas, 0) > 0 then p.valortotalnf / p.numpessoas else p.valortotalnf end "
    "as numeric(15,2)) as vlporpessoa, p.datahoraabertura, p.valortotalproduto, p.valortotalcomissao, "
    "p.valortotalnf from pedido p left join mesa m on m.codmesa = p.codmesa where p.codpedido = :codpedido";

// The dataset's own text with another parameter in place of one of its own.
QString trocarParametro(const char* texto, const char* nome, const QString& por) {
    QString s = QString::fromUtf8(texto);
    // The lookbehind skips the second colon of a Postgres cast such as ::text, and the word
    // boundary keeps a longer parameter name with the same beginning intact.
    s.replace(QRegularExpression(QStringLiteral("(?<!:):%1\\b").arg(QLatin1String(nome))), por);
    return s;
}

// One statement for every dataset of the account, built from their own
// texts: each dataset's columns follow a marker column named "#<part>"
// (true when the part has a row), so the result splits back by position.
// One row per payment (ordered as TabPagamento), or one row without any.
QString sqlConta(bool entrega) {
    QStringList partes, colunas, juncoes;
    const auto parte = [&](const QString& nome, const QString& texto) {
        // The three lists grow together, so the order of the calls fixes the order of the markers.
        // LerConta finds parts by that position; adding or moving a call here means changing its
        // indexes too.
        partes << nome + QStringLiteral(" as (") + texto + QLatin1Char(')');
        // In Postgres a row is null when all its columns are null, so the negation is true as soon
        // as one column has a value. Writing "is not null" would demand a value in every column
        // and lose rows with optional fields.
        colunas << QStringLiteral("not (%1 is null) as \"#%1\", %1.*").arg(nome);
        juncoes << QStringLiteral("left join %1 on true").arg(nome);
    };
    const QString codigo = QStringLiteral(":codigo");
    if (entrega) {
        parte(QStringLiteral("conta_entrega"), trocarParametro(internos::SqlTabEntrega, "codentrega", codigo));
    } else {
        parte(QStringLiteral("conta_pedido"), trocarParametro(internos::SqlTabPedido, "codpedido", codigo));
        parte(QStringLiteral("conta_dados"), trocarParametro(SqlDadosPedido, "codpedido", codigo));
    }
    // The customer's code is taken from the account part instead of a parameter, so no earlier
    // query is needed to learn it. The account must come first, since a plain WITH can refer just
    // to parts already defined.
    parte(QStringLiteral("conta_cliente"),
          trocarParametro(internos::SqlCliente, "codcliente",
                          entrega ? QStringLiteral("(select codcliente from conta_entrega)")
                                  : QStringLiteral("(select codcliente from conta_pedido)")));
    // This text goes in unchanged: its codigo already has the shared name, and its tipo is
    // replaced at the end together with that of the payments.
    parte(QStringLiteral("conta_rodape"), QString::fromUtf8(internos::SqlRodape));
    // the payments carry their rank as the marker
    partes << QStringLiteral("conta_pagamentos as (select row_number() over (order by x.codpagamentoparcial) as "
                             "\"#conta_pagamentos\", x.* from (") +
                  QString::fromUtf8(SqlTabPagamento) + QStringLiteral(") x)");
    // No extra marker is added because the rank is the first column of this part. It starts at 1
    // and is null when the left join finds no payment.
    colunas << QStringLiteral("conta_pagamentos.*");
    // Joining on true multiplies rows, which suits the payments because the other parts are read
    // as single rows. Another part with several rows would repeat every payment. The one-row
    // source in the from clause guarantees a result even for an account that does not exist.
    juncoes << QStringLiteral("left join conta_pagamentos on true");
    // the kind of account written in: the branch of the other kind is gone
    // from the plan, so the plan the server keeps for the session is the one
    // a bill of this kind needs
    QString texto = QStringLiteral("with ") + partes.join(QStringLiteral(",\n")) + QStringLiteral("\nselect ") +
                    colunas.join(QStringLiteral(", ")) + QStringLiteral("\nfrom (select 1) um ") +
                    juncoes.join(QLatin1Char(' ')) + QStringLiteral("\norder by conta_pagamentos.\"#conta_pagamentos\"");
    // Done on the finished text to reach all the parts at once. It leaves codigo and hoje as the
    // parameters that LerConta binds.
    texto.replace(QRegularExpression(QStringLiteral("(?<!:):tipo\\b")),
                  entrega ? QStringLiteral("'entrega'") : QStringLiteral("'pedido'"));
    return texto;
}

} // namespace

void TDMPagamentoRestV2::LerConta(const QDate& Hoje, const std::function<void(TParteConta)>& Lida) {
    const bool entrega = Tipo == TTipoPagamentoRestV2::tprEntrega;
    // Both texts are built on the first call and reused afterwards; they depend on the kind of
    // account, not on its code.
    static const QString sqlPedido = sqlConta(false), sqlEntrega = sqlConta(true);
    // read several times a bill: planned once per session
    const bd::Resultado r = m_c.executarPreparado(
        entrega ? sqlEntrega : sqlPedido, {{QStringLiteral("codigo"), Codigo}, {QStringLiteral("hoje"), Hoje}});
    // each part: the columns after its marker up to the next marker
    std::vector<int> marcas;
    // Parts are recognised by this prefix alone, so a column of a dataset's own whose name starts
    // with "#" would split its part in two.
    for (int c = 0; c < r.colunas(); ++c)
        if (r.coluna(c).nome.startsWith(QLatin1Char('#')))
            marcas.push_back(c);
    const auto parte = [&](size_t i, bool todasAsLinhas) {
        const int inicio = marcas[i] + 1;
        const int fim = i + 1 < marcas.size() ? marcas[i + 1] : r.colunas();
        std::vector<int> linhas;
        // Account data repeats on each payment row, so a single-row part takes the first row whose
        // marker is true. With three payments the order gets row 0 and the payments get rows 0, 1
        // and 2. Without payments the one row has a null rank, and the payments dataset opens
        // empty.
        for (int l = 0; l < r.linhas() && (todasAsLinhas || linhas.empty()); ++l)
            if (!r.ehNulo(l, marcas[i]) && (todasAsLinhas || r.valor(l, marcas[i]).toBool()))
                linhas.push_back(l);
        return r.recorte(inicio, fim - inicio, linhas);
    };
    const auto lida = [&Lida](TParteConta p) {
        if (Lida)
            Lida(p);
    };
    // each dataset keeps its own parameters, for a reopen of its own
    const QString tipo = entrega ? QStringLiteral("entrega") : QStringLiteral("pedido");
    if (entrega) {
        TabEntrega.ParamByName(QStringLiteral("codentrega"), Codigo);
    } else {
        TabPedido.ParamByName(QStringLiteral("codpedido"), Codigo);
        QDadosPedido.ParamByName(QStringLiteral("codpedido"), Codigo);
    }
    for (auto* q : {&TabPagamento, &QRodapePagamento}) {
        q->ParamByName(QStringLiteral("tipo"), tipo);
        q->ParamByName(QStringLiteral("codigo"), Codigo);
    }
    TabPagamento.ParamByName(QStringLiteral("hoje"), Hoje);
    // the parts in the statement: the account (a table's order and its data),
    // the customer, the footer, the payments
    const size_t cliente = entrega ? 1 : 2, rodape = cliente + 1, pagamentos = cliente + 2;
    // A delivery has the account at 0, customer at 1, footer at 2 and payments at 3. An order has
    // its table data at 1, which moves the last three up by one.
    if (entrega) {
        TabEntrega.AbrirCom(parte(0, false));
        lida(TParteConta::Entrega);
    } else {
        // Opened before TabPedido, so a callback told of the order already finds its table data
        // loaded.
        QDadosPedido.AbrirCom(parte(1, false));
        lida(TParteConta::DadosPedido);
        TabPedido.AbrirCom(parte(0, false));
        lida(TParteConta::Pedido);
    }
    const dados::Consulta& conta = entrega ? TabEntrega : TabPedido;
    // The record count is tested first because the field needs a row. An account without a
    // customer closes QCliente, so the customer of a previously loaded account does not stay
    // visible.
    const bool temCliente = conta.RecordCount() > 0 && conta.FieldByName(QStringLiteral("codcliente")).AsInteger() > 0;
    if (temCliente) {
        QCliente.ParamByName(QStringLiteral("codcliente"), conta.FieldByName(QStringLiteral("codcliente")).AsInteger());
        QCliente.AbrirCom(parte(cliente, false));
    } else {
        QCliente.Close();
    }
    lida(TParteConta::Cliente);
    // Payments are opened ahead of the footer, the reverse of their order in the statement, so the
    // callback for the footer can already use them.
    TabPagamento.AbrirCom(parte(pagamentos, true));
    lida(TParteConta::Pagamentos);
    QRodapePagamento.AbrirCom(parte(rodape, false));
    lida(TParteConta::Rodape);
    // Taken after the last callback, so commands run by the callbacks themselves do not make the
    // account look outdated.
    m_lidaNoComando = m_c.contadorComandos();
}

// Compares counters, not time: one more counted command on this connection ends the answer, even
// if it did not touch the account.
bool TDMPagamentoRestV2::ContaRecemLida() const { return m_lidaNoComando == m_c.contadorComandos(); }

TDMPagamentoRestV2::TDMPagamentoRestV2(bd::Conexao& c)
    : TabPedido(c), QDadosPedido(c), TabEntrega(c), QCliente(c), TabPagamento(c), QRodapePagamento(c),
      QListaFP(c), QVerificaVinculo(c), QAbrirGavetaPedido(c), QEstaVazia(c), QApagaParcelas(c),
      QLimpaPgtoItem(c), QVinculaPgtoItem(c), TabContasaReceber(c), m_c(c) {
    sql(TabPedido, internos::SqlTabPedido);
    sql(QDadosPedido, SqlDadosPedido);
    sql(TabEntrega, internos::SqlTabEntrega);
    sql(QCliente, internos::SqlCliente);
    // The rastrotexto column joins the known details with "|" and drops the trailing one: a
    // payment made at 14:30 on the given day, without a transaction, from app 3 and caixa 2 reads
    // "14:30|app 3|caixa 2". On other days the date precedes the time. The payment's own imei
    // takes precedence over that of the transaction.
    sql(TabPagamento, SqlTabPagamento);
    sql(QRodapePagamento, internos::SqlRodape);
    sql(QListaFP, SqlListaFP);
    sql(QVerificaVinculo, internos::SqlVerificaVinculo);
    // Cancelled payments do not count here. The query gives one row or none, so an empty result
    // means that no form used asks for the drawer.
    sql(QAbrirGavetaPedido, "select true as abrirgaveta from pagamentoparcial p join formapagamento f "
                            "on f.codformapagamento = p.codformapagamento where p.codpedido = :codpedido "
                            "and coalesce(p.cancelado, false) = false and coalesce(f.abrirgaveta, false) limit 1");
    // Counts valid items of an order that is not closed, so a closed order gives 0 even with
    // items. As an aggregate without grouping, it returns a row for an unknown code as well.
    sql(QEstaVazia, "select count(i.*) filter (where i.situacao = 'Válido' and coalesce(p.fechado, false) = false) "
                    "as qtditem from pedido p left join produtopedido i on i.codpedido = p.codpedido "
                    "where p.codpedido = :codpedido");
    sql(QApagaParcelas, internos::SqlApagaParcelas);
    sql(QLimpaPgtoItem, internos::SqlLimpaPgtoItem);
    // The link, the paid flag and the payer's name are set together, so a row does not become paid
    // without pointing to its payment.
    sql(QVinculaPgtoItem, "update pagamentoprodutopedido set codpagamentoparcial = :codpagamentoparcial, "
                          "pago = true, nomepagador = :nomepagador "
                          "where codpagamentoprodutopedido = :codpagamentoprodutopedido");
    // The insert returns the new key, so it has to be run in a way that reads a result. The column
    // is spelled codcontasarecebeer, and readers must use that exact name.
    sql(TabContasaReceber,
        "insert into contasareceber (codplanoconta, codcliente, observacao, documento, dataemissao, datavencimento, "
        "valor, valorrecebido, valorresto, situacao, valorjuros, porcentagemjuros, porcentagemjurostotal, "
        "valordesconto, porcentagemdesconto, exportado, marcadorguia, codgeracaoparcela, fiscal, boleto, "
        "codpagamentoparcial, codpedido, codentrega) values (:codplanoconta, :codcliente, :observacao, :documento, "
        ":dataemissao, :datavencimento, :valor, 0, 0, '0', 0, 0, 0, 0, 0, false, false, 0, false, false, "
        ":codpagamentoparcial, :codpedido, :codentrega) returning codcontasarecebeer");
}

} // namespace mesalto::pagamento
