// The alternative closing reports: model 02 (compact payments with
// cancellations and other sale values), 03 and 04 (money in and out with the
// payables, receivables and cash book of the movement).

#include "pagamento/caixa/fechamento_interno.h"
#include "pagamento/caixa/fechamento_operador.h"

namespace mesalto::pagamento::caixa {

using detalhe::moeda;

namespace {

const QString Dinheiro = QStringLiteral("DINHEIRO");
// Compared with tipotratamento: a method counts as cash by this text, whatever its description
// says.
const QString AVista = QStringLiteral("À Vista");

// The movement's own cash-book rows: those of a receivable, a payable or a
// till operation are shown in their own sections.
const char* const FiltroLivro =
    " from livrocaixa l left join formapagamento f on f.codformapagamento = l.codformapagamento"
    " where l.codmovimentoacumulado = :m and coalesce(l.codcontasareceber, 0) = 0"
    " and coalesce(l.codcontasapagar, 0) = 0 and coalesce(l.codoperadordecaixa, 0) = 0";

// One column of a dataset. The name is read as Latin-1, and the Flutuante columns declared in this
// file pass 0 as tamanho.
struct Campo {
    const char* nome;
    dados::TipoCampo tipo;
    int tamanho;
};

// The columns are added before Open, and their order here is the order in which AppendRecord takes
// its values, so a column moved in a caller's list has to be moved in its AppendRecord too.
std::unique_ptr<dados::ConjuntoDados> conjunto(std::initializer_list<Campo> campos) {
    auto ds = std::make_unique<dados::ConjuntoDados>();
    for (const auto& c : campos)
        ds->AdicionarCampo(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    ds->Open();
    return ds;
}

constexpr auto Texto = dados::TipoCampo::Texto;
constexpr auto Valor = dados::TipoCampo::Flutuante;

// Sums stay in Currency; the double is made at the last step, for a dataset cell or a report
// variable.
double real(Currency v) { return v.paraDouble(); }

} // namespace

// The date filter is a first cut and the date plus horasaida the real one: for a movement from
// 20:00 to 02:00 the next day, sales at 01:30 and 03:00 on the second day both pass the dates, but
// the second is dropped. A horasaida that is not a valid time makes the case null, which drops the
// sale as well. Modelo 65 and 0 take their state from the newest nfce row, the others from
// dfe_status. The Produto row adds up items with a statusatualizado in sales that were not
// cancelled themselves.
QList<TCancelamentoFechamento> TFechamentoOperador::CarregarCancelamentos(const TDadosFechamento& d, int CodCaixa) {
    // The window is the movement's real span, date and time of day together:
    // a movement past midnight keeps the sales after midnight.
    const auto r = m_c.executar(QStringLiteral(R"(
        with v as (
          select v.codvenda, coalesce(v.valortotalnf, 0) as total, coalesce(ms.modelo, '') as modelo,
                 coalesce((select n.status from nfce n where n.codvenda = v.codvenda
                            order by n.codnfce desc limit 1), '') as nstatus,
                 coalesce(v.dfe_status, '') as dfe
            from venda v left join modeloserie ms on ms.codmodeloserie = v.codmodeloserie
           where v.codcaixa = :c and v.dataemisao between :d1 and :d2
             and case when v.horasaida ~ '^([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9])?$'
                      then v.dataemisao + v.horasaida::time end between :ini and :fim),
        c as (
          select v.*, case when modelo in ('65', '0')
                           then nstatus in ('Cancelada', 'Inutilizada', 'Contingência Inut.', 'Cancelado')
                           else dfe in ('Cancelada', 'Cancelado', 'Inutilizada') end as cancelada
            from v)
        select tipo, total from (
          select case when modelo = '65' then 'Venda - ' || nstatus else 'Venda' end as tipo,
                 sum(total) as total, 0 as ordem
            from c where cancelada group by 1
          union all
          select 'Produto', coalesce(sum(coalesce(p.valortotal, 0)), 0), 1
            from c join produtovenda p on p.codvenda = c.codvenda
           where p.statusatualizado is not null and not c.cancelada
             and (c.modelo in ('65', '0') or c.dfe <> 'Contingência Inut.')) x
        order by ordem, tipo)"),
                                {{QStringLiteral("c"), CodCaixa},
                                 {QStringLiteral("d1"), d.Inicio.date()},
                                 {QStringLiteral("d2"), d.Fim.date()},
                                 {QStringLiteral("ini"), d.Inicio},
                                 {QStringLiteral("fim"), d.Fim}});
    // Has at least one row for any movement: Produto is a sum without group by, so it comes back
    // as 0 when nothing matched, after the Venda rows.
    QList<TCancelamentoFechamento> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toString(), moeda(r, i, 1)});
    return l;
}

// The sales are picked with "in" and not with a join, so a sale paid in two parts adds its freight
// once. Positive adjustments are the increases and negative ones the discounts: +3, -5 and -2 give
// 3 and -7, so Desconto keeps its minus sign.
TOutrosValoresVenda TFechamentoOperador::CarregarOutrosValores(int CodMovimento) {
    const auto r = m_c.executar(QStringLiteral(
        "select coalesce(sum(valorfrete), 0), "
        "coalesce(sum(case when descontoacrescimoproduto > 0 then descontoacrescimoproduto end), 0), "
        "coalesce(sum(case when descontoacrescimoproduto < 0 then descontoacrescimoproduto end), 0) "
        "from venda where codvenda in (select codvenda from pgtomovimentoecf where codmovimentoacumulado = :m "
        "and coalesce(cancelado, false) = false and status in ('Transmitida', 'Contingência', 'Fechado'))"),
        {{QStringLiteral("m"), CodMovimento}});
    // Row 0 exists even for a movement without sales, since the sums have no group by. The order
    // is Frete, Acrescimo, Desconto, the same that modeloDe fills.
    return {moeda(r, 0, 0), moeda(r, 0, 1), moeda(r, 0, 2)};
}

// Lists the till operations one by one, where Carregar sums them by tipo; both leave out the rows
// marked as fechamento. The sort uses the full timestamp and not the printed HH24:MI, so within a
// tipo 00:30 comes after 23:50 of the day before. A null valoroperacao becomes zero in moeda.
QList<TOperacaoListada> TFechamentoOperador::CarregarOperacoesListadas(int CodMovimento) {
    const auto r = m_c.executar(QStringLiteral(
        "select to_char(datahoraaberutra, 'HH24:MI'), coalesce(tipo, ''), coalesce(motivo, ''), valoroperacao "
        "from operadordecaixa where codmovimentoacumulado = :m and coalesce(fechamento, false) = false "
        "order by tipo, datahoraaberutra, codoperadordecaixa"),
        {{QStringLiteral("m"), CodMovimento}});
    QList<TOperacaoListada> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toString(), r.valor(i, 1).toString(), r.valor(i, 2).toString(), moeda(r, i, 3)});
    return l;
}

// Sets the payments beside the counts with a full join on the description and treatment, so a row
// may come from one side alone: paid but not counted has Informado 0, counted but not paid has
// Liquido 0. Both sides are grouped by that pair and not by code, which is why the code column is
// a fixed 0. The eight columns follow the order formaDe expects, with the count last.
QList<TFormaFechamento> TFechamentoOperador::CarregarContagemPDV(int CodMovimento) {
    // the movement's statement, planned once per session
    const auto r = m_c.executarPreparado(
        QStringLiteral("select 0, coalesce(u.forma, c.forma), coalesce(u.tt, c.tt), coalesce(u.bruto, 0), "
                       "coalesce(u.troco, 0), coalesce(u.liquido, 0), coalesce(u.disp, 0), coalesce(c.valor, 0) "
                       "from (select forma, tt, sum(bruto) as bruto, sum(troco) as troco, sum(liquido) as liquido, "
                       "      sum(disp) as disp from (") +
            detalhe::SqlFontes() +
            QStringLiteral(") s group by forma, tt) u "
                           "full join (select left(coalesce(f.descricao, ''), 50) as forma, "
                           "      coalesce(f.tipotratamento, '') as tt, sum(c.valor) as valor "
                           "      from conferenciafechamento c join formapagamento f "
                           "        on f.codformapagamento = c.codformapagamento "
                           "      where c.codmovimentoacumulado = :m group by 1, 2) c "
                           "  on c.forma = u.forma and c.tt = u.tt "
                           "order by 1, 2"),
        {{QStringLiteral("m"), CodMovimento}});
    QList<TFormaFechamento> l;
    for (int i = 0; i < r.linhas(); ++i) {
        auto f = detalhe::formaDe(r, i);
        f.Informado = moeda(r, i, 7);
        // Expected minus counted: 100 received and 95 counted give 5, so a positive value means
        // money is lacking. TextoDiferenca works the other way round.
        f.Diferenca = f.Liquido - f.Informado;
        l << f;
    }
    return l;
}

namespace {
// Shared by the payables and the receivables. The query has to use :m and return the document, the
// name and the amount in this order, because the columns are read by position.
QList<TDocumentoFechamento> documentos(bd::Conexao& c, const QString& sql, int CodMovimento) {
    const auto r = c.executar(sql, {{QStringLiteral("m"), CodMovimento}});
    QList<TDocumentoFechamento> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toString(), r.valor(i, 1).toString(), moeda(r, i, 2)});
    return l;
}
} // namespace

// The left join keeps a payable without a supplier, with an empty name. The amount is what was
// paid, not the value of the bill.
QList<TDocumentoFechamento> TFechamentoOperador::CarregarContasPagas(int CodMovimento) {
    return documentos(m_c, QStringLiteral(
        "select coalesce(cp.documento, ''), coalesce(f.razaossocialnome, ''), coalesce(cp.valorpago, 0) "
        "from contasapagar cp left join fornecedor f on f.codfornecedor = cp.codfornecedor "
        "where cp.codmovimentoacumulado = :m and cp.situacao = '1' order by cp.codcontasapagar"), CodMovimento);
}

// Lists a receivable once with its whole valorrecebido, even when several methods paid it; the
// split by method is made in CarregarTotaisPorForma.
QList<TDocumentoFechamento> TFechamentoOperador::CarregarContasRecebidas(int CodMovimento) {
    return documentos(m_c, QStringLiteral(
        "select coalesce(cr.documento, ''), coalesce(c.razaosocialnome, ''), coalesce(cr.valorrecebido, 0) "
        "from contasareceber cr left join cliente c on c.codcliente = cr.codcliente "
        "where cr.codmovimentoacumulado = :m and cr.situacao = '1' order by cr.codcontasarecebeer"), CodMovimento);
}

// Fills the cash-book part of m. PorForma sorts by the description first ("order by 3" is the
// third column), so rows of one method stand together; otherwise time alone decides. The code as
// last sort key keeps rows of the same instant in a stable order.
void TFechamentoOperador::CarregarLivroCaixa(int CodMovimento, bool PorForma, TDadosModelo& m) {
    // The cash book keeps doubles; its amounts are cents.
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(l.descricao, ''), coalesce(l.tipo, ''), coalesce(f.descricao, 'DINHEIRO'), "
                       "round(coalesce(l.valor, 0)::numeric, 2)") +
            QString::fromLatin1(FiltroLivro) +
            (PorForma ? QStringLiteral(" order by 3, l.datahoralancamento, l.codlivrocaixa")
                      : QStringLiteral(" order by l.datahoralancamento, l.codlivrocaixa")),
        {{QStringLiteral("m"), CodMovimento}});
    // List and totals are reset, so calling it again on the same m does not add the rows twice.
    m.Livro.clear();
    m.LivroSaidas = m.LivroEntradas = Currency();
    for (int i = 0; i < r.linhas(); ++i) {
        TLancamentoLivro l{r.valor(i, 0).toString(), r.valor(i, 1).toString(), r.valor(i, 2).toString(),
                           moeda(r, i, 3)};
        // A row whose tipo is neither S nor E is still listed but enters neither total.
        if (l.Tipo == QStringLiteral("S"))
            m.LivroSaidas += l.Valor;
        else if (l.Tipo == QStringLiteral("E"))
            m.LivroEntradas += l.Valor;
        m.Livro << l;
    }
}

// Adds the money out and in by method over payables, receivables, the cash book and the till's
// Sangria and Suprimento, which count as cash. A receivable with rows in pgtocontasareceber is
// read from those rows, less their change, and "not exists" keeps its header out. A receivable of
// 100 paid with 60 in cash, 10 of it given back, and 50 by card thus gives 50 to each method, and
// not 100 more. FiltroLivro in turn leaves out cash-book rows tied to the other sources.
void TFechamentoOperador::CarregarTotaisPorForma(int CodMovimento, TDadosModelo& m) {
    const auto r = m_c.executar(QStringLiteral(R"(
        select forma, tt, sum(saida), sum(entrada) from (
          select upper(coalesce(f.descricao, '')) as forma, coalesce(f.tipotratamento, '') as tt,
                 coalesce(cp.valorpago, 0) as saida, 0 as entrada
            from contasapagar cp left join formapagamento f on f.codformapagamento = cp.codformapagamentonopagamento
           where cp.codmovimentoacumulado = :m and cp.situacao = '1'
          union all
          select upper(coalesce(f.descricao, '')), coalesce(f.tipotratamento, ''), 0, coalesce(cr.valorrecebido, 0)
            from contasareceber cr left join formapagamento f on f.codformapagamento = cr.codformapagamentonorecebimento
           where cr.codmovimentoacumulado = :m and cr.situacao = '1'
             and not exists (select 1 from pgtocontasareceber g where g.codcontasareceber = cr.codcontasarecebeer)
          union all
          select upper(coalesce(f.descricao, '')), coalesce(f.tipotratamento, ''), 0,
                 coalesce(g.valorpagamento, 0) - coalesce(g.troco, 0)
            from contasareceber cr join pgtocontasareceber g on g.codcontasareceber = cr.codcontasarecebeer
            left join formapagamento f on f.codformapagamento = g.codformapagamento
           where cr.codmovimentoacumulado = :m and cr.situacao = '1'
          union all
          select coalesce(f.descricao, 'DINHEIRO'),
                 case when f.codformapagamento is null then 'À Vista' else coalesce(f.tipotratamento, '') end,
                 case when l.tipo = 'S' then round(coalesce(l.valor, 0)::numeric, 2) else 0 end,
                 case when l.tipo = 'E' then round(coalesce(l.valor, 0)::numeric, 2) else 0 end
           )") + QString::fromLatin1(FiltroLivro) + QStringLiteral(R"(
          union all
          select 'DINHEIRO', 'À Vista', case when tipo = 'Sangria' then valoroperacao else 0 end,
                 case when tipo = 'Suprimento' then valoroperacao else 0 end
            from operadordecaixa where codmovimentoacumulado = :m and coalesce(fechamento, false) = false
             and tipo in ('Sangria', 'Suprimento')) x
        group by forma, tt order by forma, tt)"),
                                {{QStringLiteral("m"), CodMovimento}});
    m.TotaisForma.clear();
    m.TotalPago = m.TotalRecebido = m.Disponivel = Currency();
    for (int i = 0; i < r.linhas(); ++i) {
        TTotalFormaDirecao t{r.valor(i, 0).toString(), r.valor(i, 1).toString(), moeda(r, i, 2), moeda(r, i, 3)};
        m.TotalPago += t.Pago;
        m.TotalRecebido += t.Recebido;
        // Only cash changes what is available: with cash in 300 and out 120 and a card in 500,
        // Disponivel is 180 while TotalRecebido is 800.
        if (t.TipoTratamento == AVista)
            m.Disponivel += t.Recebido - t.Pago;
        m.TotaisForma << t;
    }
}

// Prints from the live figures and not from a stored paper. Passing false to Carregar leaves
// Conferido unset, so imprimirModelo blanks the cash difference text.
void TFechamentoOperador::ImprimirFechamentoModelo02(int CodMovimento) {
    const auto d = Carregar(CodMovimento, false);
    imprimirModelo(CodMovimento, 2, d, CarregarModelo(CodMovimento, 2, d));
}
// Takes the other branch of CarregarModelo, with the cash book in order of time.
void TFechamentoOperador::ImprimirFechamentoModelo03(int CodMovimento) {
    const auto d = Carregar(CodMovimento, false);
    imprimirModelo(CodMovimento, 3, d, CarregarModelo(CodMovimento, 3, d));
}
// Reads the same data as model 03, but with the cash book sorted by method.
void TFechamentoOperador::ImprimirFechamentoModelo04(int CodMovimento) {
    const auto d = Carregar(CodMovimento, false);
    imprimirModelo(CodMovimento, 4, d, CarregarModelo(CodMovimento, 4, d));
}

// Loads the lists the given model prints and leaves the rest of m empty; imprimirModelo branches
// on the same number, so the two have to change together. carregarParaImprimir calls it too, which
// is how these lists reach the stored paper.
TDadosModelo TFechamentoOperador::CarregarModelo(int CodMovimento, int Modelo, const TDadosFechamento& d) {
    TDadosModelo m;
    m.Operacoes = CarregarOperacoesListadas(CodMovimento);
    if (Modelo == 2) {
        // The cancellations filter on codcaixa, and d carries only numerocaixa, so the code is
        // read here.
        const int caixa = m_c.executar(QStringLiteral("select codcaixa from movimentoacumulado "
                                                      "where codmovimentoacumulado = :m"),
                                       {{QStringLiteral("m"), CodMovimento}})
                              .valor(0, 0)
                              .toInt();
        m.Cancelamentos = CarregarCancelamentos(d, caixa);
        m.Outros = CarregarOutrosValores(CodMovimento);
        m.ContagemPDV = CarregarContagemPDV(CodMovimento);
    } else {
        m.ContasPagas = CarregarContasPagas(CodMovimento);
        m.ContasRecebidas = CarregarContasRecebidas(CodMovimento);
        CarregarLivroCaixa(CodMovimento, Modelo == 4, m);
        CarregarTotaisPorForma(CodMovimento, m);
    }
    return m;
}

// Registers the datasets and variables of one model on the report made by Montar, then prints it.
// It reads nothing from the movement itself, so m may come from the database or from a stored
// paper.
void TFechamentoOperador::imprimirModelo(int CodMovimento, int Modelo, const TDadosFechamento& d,
                                         const TDadosModelo& m) {
    // The number is padded to two digits: model 2 loads frxFechamentoModelo02.
    auto r = Montar(QStringLiteral("frxFechamentoModelo%1").arg(Modelo, 2, 10, QLatin1Char('0')), d);
    // The datasets live until the report is printed and handed over.
    auto operacoes = conjunto({{"hora", Texto, 5}, {"tipo", Texto, 20}, {"motivo", Texto, 100}, {"valor", Valor, 0}});
    for (const auto& o : m.Operacoes)
        operacoes->AppendRecord({o.Hora, o.Tipo, o.Motivo, real(o.Valor)});
    operacoes->First();
    r.registrarConjunto(QStringLiteral("OperacoesListadas"), operacoes.get());

    // Declared outside the branches because the report is given raw pointers: a dataset local to
    // the if would be gone before imprimirEEnviar reads it.
    std::unique_ptr<dados::ConjuntoDados> formas, cancelamentos, pagas, recebidas, livro, totais;
    if (Modelo == 2) {
        formas = detalhe::conjuntoFormas(m.ContagemPDV);
        r.registrarConjunto(QStringLiteral("Formas"), formas.get());
        cancelamentos = conjunto({{"tipo", Texto, 40}, {"total", Valor, 0}});
        for (const auto& c : m.Cancelamentos)
            cancelamentos->AppendRecord({c.Tipo, real(c.Total)});
        cancelamentos->First();
        r.registrarConjunto(QStringLiteral("Cancelamentos"), cancelamentos.get());
        // Added up from the rows printed in Formas. A method that was counted but not paid adds 0
        // here.
        Currency liquido;
        for (const auto& f : m.ContagemPDV)
            liquido += f.Liquido;
        r.definirVariavel(QStringLiteral("SomaLiquidoPDV"), real(liquido));
        r.definirVariavel(QStringLiteral("Frete"), real(m.Outros.Frete));
        r.definirVariavel(QStringLiteral("Desconto"), real(m.Outros.Desconto));
        r.definirVariavel(QStringLiteral("Acrescimo"), real(m.Outros.Acrescimo));
        // The cash counted against the available, signed as on the standard
        // paper; a movement not counted has no difference to tell.
        if (!d.Conferido)
            r.definirVariavel(QStringLiteral("DiferencaDinheiroTexto"), QString());
    } else {
        // Builds the same three columns for both lists, so one layout of fields fits ContasPagas
        // and ContasRecebidas.
        const auto documentos = [](const QList<TDocumentoFechamento>& l) {
            auto ds = conjunto({{"documento", Texto, 255}, {"nome", Texto, 100}, {"valor", Valor, 0}});
            for (const auto& x : l)
                ds->AppendRecord({x.Documento, x.Nome, real(x.Valor)});
            ds->First();
            return ds;
        };
        pagas = documentos(m.ContasPagas);
        recebidas = documentos(m.ContasRecebidas);
        r.registrarConjunto(QStringLiteral("ContasPagas"), pagas.get());
        r.registrarConjunto(QStringLiteral("ContasRecebidas"), recebidas.get());
        // The amount is repeated in saida or entrada by its tipo: an S row of 40 has valor 40,
        // saida 40 and entrada 0. A row of another tipo has 0 in both, which agrees with
        // LivroSaidas and LivroEntradas.
        livro = conjunto({{"descricao", Texto, 100}, {"tipo", Texto, 1}, {"forma", Texto, 40}, {"valor", Valor, 0},
                          {"saida", Valor, 0}, {"entrada", Valor, 0}});
        for (const auto& l : m.Livro)
            livro->AppendRecord({l.Descricao, l.Tipo, l.Forma, real(l.Valor),
                                 l.Tipo == QStringLiteral("S") ? real(l.Valor) : 0.0,
                                 l.Tipo == QStringLiteral("E") ? real(l.Valor) : 0.0});
        livro->First();
        r.registrarConjunto(QStringLiteral("LivroCaixa"), livro.get());
        totais = conjunto({{"forma", Texto, 40}, {"tipotratamento", Texto, 20}, {"valorpago", Valor, 0},
                           {"valorrecebido", Valor, 0}});
        for (const auto& t : m.TotaisForma)
            totais->AppendRecord({t.Forma, t.TipoTratamento, real(t.Pago), real(t.Recebido)});
        totais->First();
        r.registrarConjunto(QStringLiteral("TotaisForma"), totais.get());
        // These totals come ready in m, so a reprint shows the stored ones.
        r.definirVariavel(QStringLiteral("TotalPago"), real(m.TotalPago));
        r.definirVariavel(QStringLiteral("TotalRecebido"), real(m.TotalRecebido));
        r.definirVariavel(QStringLiteral("DisponivelFormas"), real(m.Disponivel));
        r.definirVariavel(QStringLiteral("LivroSaidas"), real(m.LivroSaidas));
        r.definirVariavel(QStringLiteral("LivroEntradas"), real(m.LivroEntradas));
    }
    imprimirEEnviar(CodMovimento, r);
}

} // namespace mesalto::pagamento::caixa
