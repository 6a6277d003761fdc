/*
 * Loads what a till movement took in and prints its operator closing, keeping the printed figures
 * as JSON so that a reprint shows the same paper. ImprimirFechamentoOperador looks for that paper
 * with DadosImpressos; without one, carregarParaImprimir reads the live rows and guardar stores
 * them if the movement is closed. imprimirPrincipal then picks the layout from the till's model,
 * Montar fills it, and imprimirEEnviar prints it and hands the file to the e-mail handler. The
 * helpers in detalhe serve the alternative models as well.
 */
#include "pagamento/caixa/fechamento_operador.h"
#include "plataforma/nucleo/frase_operador.h"
#include "pagamento/caixa/fechamento_interno.h"
#include "pagamento/caixa/leitura_serial.h"
#include "pagamento/caixa/leituras_movimento.h"

#include "impressao/relatorio_logo.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/arredondamento.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/programa.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Stands outside the namespaces because Q_INIT_RESOURCE declares an external function and does not
// work inside one.
static void registrarModelosFechamento() { Q_INIT_RESOURCE(fechamento_caixa); }

namespace mesalto::pagamento::caixa {

namespace detalhe {

// A null cell counts as zero. The amount is parsed from its text and does not pass through a
// double, which could not hold most cent values exactly.
Currency moeda(const bd::Resultado& r, int l, int c) {
    return r.ehNulo(l, c) ? Currency() : Currency::deTexto(r.valor(l, c).toString());
}

// The text opens its own "with", so it has to be set between parentheses when used inside another
// query, as CarregarContagemPDV does. SqlLeiturasDoMovimento joins the same parts under a single
// "with" instead.
QString SqlFontes() {
    return QStringLiteral("with ") + SqlPagamentosDoMovimento() + QLatin1Char(' ') + SqlFontesDoMovimento();
}

// Reads columns 0 to 6 by position, so a query used with it has to return them in that order.
// Informado and Diferenca are left for the caller, since only some queries bring a count.
TFormaFechamento formaDe(const bd::Resultado& r, int l) {
    TFormaFechamento f;
    f.CodFormaPagamento = r.valor(l, 0).toInt();
    f.Forma = r.valor(l, 1).toString();
    f.TipoTratamento = r.valor(l, 2).toString();
    f.Bruto = moeda(r, l, 3);
    f.Troco = moeda(r, l, 4);
    f.Liquido = moeda(r, l, 5);
    f.Disponivel = moeda(r, l, 6);
    return f;
}

} // namespace detalhe

namespace {
using detalhe::ForaDoSaldoDaLinha;
using detalhe::formaDe;
using detalhe::moeda;
using detalhe::SaldoDaLinha;

double real(Currency v) { return v.paraDouble(); }

// The four sums over the methods.
void somarFormas(TDadosFechamento& d) {
    // Adds to the totals without clearing them, so it has to run once, on a fresh d whose Formas
    // are complete. It takes Formas and not FormasConferidas, which may lack methods nobody
    // counted.
    for (const auto& f : d.Formas) {
        d.TotalBruto += f.Bruto;
        d.TotalLiquido += f.Liquido;
        d.TotalTroco += f.Troco;
        d.TotalDisponivel += f.Disponivel;
    }
}

// The kinds of row of SqlLeiturasDoMovimento, in their order.
enum TipoLinha { LinhaSaldo = 0, LinhaForma, LinhaOrigem, LinhaForaDoSaldo, LinhaConferida };

// The available cash, the methods, the origins, the paid orders still open
// and (ComConferencia) the counted methods of :m, as rows of one shape:
// c, t1, t2, v1..v10, d1, d2, k (the kind). A method's row reads as the
// method columns (cod, forma, tt, bruto, troco, liquido, disp, informado),
// a paid open order's as codentrega, tipo, status, dinheiro, liquido, an
// origin's as -, tipo, forma, valor, the cash as v1..v10, d1, d2.
QString SqlLeiturasDoMovimento(bool ComConferencia) {
    // The union needs the same 16 columns in each part, which is what the runs of null are for: an
    // origin fills four, @nulos adds eight, three more nulls and the kind complete it. The casts
    // in the first part give the null columns their types. mov_fontes is named once because both
    // the methods and the counts read it.
    QString sql = QStringLiteral("with ") + detalhe::SqlPagamentosDoMovimento() + QStringLiteral(", ") +
                  detalhe::SqlSaldoDoMovimento() + QStringLiteral(", mov_fontes as (") +
                  detalhe::SqlFontesDoMovimento() + QStringLiteral(R"()
select * from (
  select cast(null as integer) as c, cast(null as text) as t1, cast(null as text) as t2,
         sup as v1, san as v2, rec as v3, ts as v4, ecf as v5, cr as v6, ent as v7, mes as v8, aj as v9, conf as v10,
         inicio as d1, fim as d2, @saldo as k
    from mov_saldo
  union all
  select min(cod), forma, tt, sum(bruto), sum(troco), sum(liquido), sum(disp), null, null, null, null, null, null,
         null, null, @forma
    from mov_fontes group by forma, tt
  union all
  select null, tipo, forma, valor, @nulos, null, null, null, @origem from (
    select coalesce(nullif(btrim(tipo), ''), 'ENTREGA') as tipo, coalesce(descformapgto, descricao, '') as forma,
           sum(coalesce(valorpago, 0)) - sum(coalesce(troco, 0)) as valor
      from mov_pagos where status = 'Fechada' group by 1, 2
    union all
    select 'MESA', coalesce(descformapgto, descricao, ''), sum(coalesce(valorpago, 0)) - sum(coalesce(troco, 0))
      from mov_pagos where de_mesa group by 2) o
  union all
  select codentrega, tipo, status, dinheiro, liquido, @nulos, null, null, @fora from ()") +
                  detalhe::SqlForaDoSaldo() + QStringLiteral(") f");
    // Starts from the counts and looks the payments up, so a card counted at 50 without any
    // payment still gives a row: liquido 0, informado 50, and a Diferenca of -50 in Carregar.
    if (ComConferencia)
        // Only the methods counted (a method counted as 0 has no row); cash
        // is shown under the available cash, never as a method's count.
        sql += QStringLiteral(R"(
  union all
  select c.codformapagamento, left(coalesce(u.forma, f.descricao, ''), 50), coalesce(u.tt, f.tipotratamento, ''),
         coalesce(u.bruto, 0), coalesce(u.troco, 0), coalesce(u.liquido, 0), coalesce(u.disp, 0),
         case when f.tipotratamento = 'À Vista' then 0 else c.valor end, null, null, null, null, null, null, null, @conferida
    from (select codformapagamento, sum(valor) as valor from conferenciafechamento
           where codmovimentoacumulado = :m group by codformapagamento) c
    join formapagamento f on f.codformapagamento = c.codformapagamento
    left join (select cod, min(forma) as forma, min(tt) as tt, sum(bruto) as bruto, sum(troco) as troco,
                      sum(liquido) as liquido, sum(disp) as disp from mov_fontes group by cod) u
      on u.cod = c.codformapagamento)");
    // The kind sorts first. The case is null for the kinds other than @fora, so open orders go by
    // their code and the rest fall through to the two texts.
    sql += QStringLiteral(R"() u
order by k, case when k = @fora then c end, t1, t2)");
    // The marks are replaced by the values of TipoLinha, so the kinds in the SQL and the switch in
    // Carregar cannot drift apart. The enum's order is also the order in which the rows come. The
    // marks start with @ so that they stay apart from the bound :m and :agora.
    const std::pair<const char*, QString> marcas[] = {
        {"@saldo", QString::number(LinhaSaldo)},
        {"@forma", QString::number(LinhaForma)},
        {"@origem", QString::number(LinhaOrigem)},
        {"@fora", QString::number(LinhaForaDoSaldo)},
        {"@conferida", QString::number(LinhaConferida)},
        {"@nulos", QStringLiteral("null, null, null, null, null, null, null, null")}};
    for (const auto& [marca, texto] : marcas)
        sql.replace(QLatin1String(marca), texto);
    return sql;
}

} // namespace

// Columns are added in the same order in which AppendRecord lists the values below: two names, six
// amounts, then four texts. A change to one list has to be made in the other.
std::unique_ptr<dados::ConjuntoDados> detalhe::conjuntoFormas(const QList<TFormaFechamento>& formas) {
    auto ds = std::make_unique<dados::ConjuntoDados>();
    for (const char* n : {"formapagamento", "tipotratamento"})
        ds->AdicionarCampo(QString::fromLatin1(n), dados::TipoCampo::Texto, 50);
    for (const char* n : {"valorbruto", "totaltroco", "valorliquido", "disponivel", "valorinformado", "diferenca"})
        ds->AdicionarCampo(QString::fromLatin1(n), dados::TipoCampo::Flutuante);
    // A counted method's lines as printed: cash is counted under the
    // available cash, so its method shows no count and no difference.
    for (const char* n : {"rotuloinformado", "informadotexto", "rotulodiferenca", "diferencatexto"})
        ds->AdicionarCampo(QString::fromLatin1(n), dados::TipoCampo::Texto, 40);
    ds->Open();
    for (const auto& f : formas) {
        // Cash is told by its treatment and not by its name, so a method with another description
        // is handled the same way.
        const bool dinheiro = f.TipoTratamento == QStringLiteral("À Vista");
        // The number and the text of the difference have opposite signs: with Liquido 100 and
        // Informado 95, diferenca is 5 and diferencatexto reads as minus 5 with (falta).
        ds->AppendRecord({f.Forma, f.TipoTratamento, f.Bruto.paraDouble(), f.Troco.paraDouble(), f.Liquido.paraDouble(),
                          f.Disponivel.paraDouble(), f.Informado.paraDouble(), f.Diferenca.paraDouble(),
                          dinheiro ? QString() : QStringLiteral("Informado"),
                          dinheiro ? QString() : FormatarNumero(f.Informado.paraDouble()),
                          dinheiro ? QString() : QStringLiteral("Diferença"),
                          dinheiro ? QString() : TFechamentoOperador::TextoDiferenca(f.Informado, f.Liquido)});
    }
    ds->First();
    return ds;
}

// The operator closing's data module (TDMOperador) is this class's queries.
TFechamentoOperador::TFechamentoOperador(bd::Conexao& c, TCaixaRestaurante& Caixa) : m_c(c), m_caixa(Caixa) {
    // The default print step, kept in a member that may be replaced or emptied; imprimirEEnviar
    // tests it before the call. The lambda holds this, so a copy of the object would go on using
    // the connection of the first one.
    Imprimir = [this](relatorio::Relatorio& r) {
        impressao::ConfigurarLogoRelatorio(r, impressao::LogoRelatorio(m_c), QString());
    };
}

// Reads the whole movement into d: header, period, operations, then the payment figures in one
// statement. ComConferencia adds the counted methods. The serial guard is taken before the first
// query and lasts until the return; GuardarFechamento and ImprimirFechamentoOperador already hold
// one of their own on this connection when they get here.
TDadosFechamento TFechamentoOperador::Carregar(int CodMovimento, bool ComConferencia) {
    const LeituraSerial serial(m_c);
    const bd::Parametros m{{QStringLiteral("m"), CodMovimento}};
    TDadosFechamento d;
    d.CodMovimento = CodMovimento;
    const auto cab = m_c.executar(QStringLiteral(
        "select e.razaosocial, e.cnpjcpf from emitente e order by e.codemitente limit 1"));
    // Without an issuer row the company's name and number stay empty and the closing goes on; a
    // movement that does not exist, below, is an error.
    if (cab.linhas()) {
        d.Empresa = cab.valor(0, 0).toString();
        d.Cnpj = cab.valor(0, 1).toString();
    }
    const auto mov = m_c.executar(QStringLiteral(
        "select c.numerocaixa, f.nome, m.datainicial, m.datafinal, coalesce(c.modelo_fechamento, 'Modelo 01') "
        "from movimentoacumulado m left join caixa c on c.codcaixa = m.codcaixa "
        "left join funcionario f on f.codfuncionario = m.codfuncionario where m.codmovimentoacumulado = :m"), m);
    if (!mov.linhas())
        throw erros::ErroOperador("Movimento {movimento} não encontrado.", {{"movimento", CodMovimento}});
    d.NumeroCaixa = mov.valor(0, 0).toString();
    d.Operador = mov.valor(0, 1).toString();
    d.Inicio = mov.valor(0, 2).toDateTime();
    // A null datafinal is what marks a movement as open. Its period then ends now, so two readings
    // of an open movement may differ.
    d.Fechado = !mov.ehNulo(0, 3);
    d.Fim = d.Fechado ? mov.valor(0, 3).toDateTime() : Relogio::agora();
    d.Modelo = mov.valor(0, 4).toString();

    const auto ops = m_c.executar(QStringLiteral(
        "select tipo, sum(valoroperacao) from operadordecaixa where codmovimentoacumulado = :m "
        "and coalesce(fechamento, false) = false group by tipo order by tipo"), m);
    // A till without operations leaves the list empty. Rows marked as fechamento are not summed,
    // since they belong to the closing itself.
    for (int l = 0; l < ops.linhas(); ++l)
        d.Operacoes.append({ops.valor(l, 0).toString(), moeda(ops, l, 1)});

    // What the payments give, in one statement over the movement's payments
    // read once: its rows by kind (the last column), each kind in its order.
    // Read twice a close (the count's report and the close's): planned once
    // per session.
    const auto r = m_c.executarPreparado(SqlLeiturasDoMovimento(ComConferencia),
                                {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("agora"), Relogio::agora()}});
    // The kind is found from the end, so columns added before it do not break the switch.
    const int colunaTipo = r.colunas() - 1;
    for (int l = 0; l < r.linhas(); ++l) {
        switch (r.valor(l, colunaTipo).toInt()) {
        case LinhaSaldo:
            // The balance starts at column 3 because the code and the two texts come first in the
            // shared shape.
            d.Saldo = SaldoDaLinha(r, l, 3);
            break;
        case LinhaForma:
            d.Formas << formaDe(r, l);
            break;
        case LinhaOrigem:
            d.Origens.append({r.valor(l, 1).toString(), r.valor(l, 2).toString(), moeda(r, l, 3)});
            break;
        case LinhaForaDoSaldo:
            d.ForaDoSaldo << ForaDoSaldoDaLinha(r, l);
            break;
        case LinhaConferida: {
            auto f = formaDe(r, l);
            // Column 7 follows the seven that formaDe reads. For cash the query puts 0 there, so a
            // cash row's Diferenca equals its Liquido and conjuntoFormas prints no text for it.
            f.Informado = moeda(r, l, 7);
            f.Diferenca = f.Liquido - f.Informado;
            d.FormasConferidas << f;
            break;
        }
        }
    }
    // Tells that the count was asked for, not that anyone counted nor that the movement is closed;
    // carregarParaImprimir narrows it for an open one.
    d.Conferido = ComConferencia;
    // Runs after the loop because the method rows have to be in d.Formas first.
    somarFormas(d);
    return d;
}

// Gives the signed text of counted minus expected: 95 against 100 becomes a minus, the number 5
// and (falta); 103 against 100 a plus, the number 3 and (sobra). Swapping the arguments swaps the
// two words.
QString TFechamentoOperador::TextoDiferenca(Currency Contado, Currency Esperado) {
    // Rounded to cents before the test, so a remainder that rounds to nothing prints as plain
    // zero, without falta or sobra.
    const Currency d = ParaCentavos(Contado - Esperado, TRegraCentavos::AfastandoZero);
    if (d.ehZero())
        return FormatarNumero(0.0);
    return d < Currency() ? QStringLiteral("-") + FormatarNumero((-d).paraDouble()) + QStringLiteral(" (falta)")
                          : QStringLiteral("+") + FormatarNumero(d.paraDouble()) + QStringLiteral(" (sobra)");
}

namespace {

// The paper of a close as it was printed, so that a reprint prints it again
// whatever happened to the movement's payments since.
QJsonValue dinheiroJson(Currency v) { return QString::number(v.bruto()); }
// Money is stored as the raw integer of Currency in a string, because a JSON number is commonly
// held as a double and may lose digits of a large one. A key that is absent gives an empty string,
// which toLongLong turns into 0.
Currency dinheiroDe(const QJsonValue& v) { return Currency::deBruto(v.toString().toLongLong()); }

// The short keys are the stored format and formasDe reads the same ones. With a key renamed,
// papers already stored would read that field as empty or zero.
QJsonArray formasJson(const QList<TFormaFechamento>& l) {
    QJsonArray a;
    for (const auto& f : l)
        a.append(QJsonObject{{QStringLiteral("c"), f.CodFormaPagamento}, {QStringLiteral("f"), f.Forma},
                             {QStringLiteral("t"), f.TipoTratamento}, {QStringLiteral("b"), dinheiroJson(f.Bruto)},
                             {QStringLiteral("l"), dinheiroJson(f.Liquido)}, {QStringLiteral("tr"), dinheiroJson(f.Troco)},
                             {QStringLiteral("d"), dinheiroJson(f.Disponivel)},
                             {QStringLiteral("i"), dinheiroJson(f.Informado)},
                             {QStringLiteral("df"), dinheiroJson(f.Diferenca)}});
    return a;
}

// The inverse of formasJson. An absent or wrong value gives an empty list, not an error.
QList<TFormaFechamento> formasDe(const QJsonValue& v) {
    QList<TFormaFechamento> l;
    for (const auto& e : v.toArray()) {
        const QJsonObject o = e.toObject();
        TFormaFechamento f;
        f.CodFormaPagamento = o.value(QStringLiteral("c")).toInt();
        f.Forma = o.value(QStringLiteral("f")).toString();
        f.TipoTratamento = o.value(QStringLiteral("t")).toString();
        f.Bruto = dinheiroDe(o.value(QStringLiteral("b")));
        f.Liquido = dinheiroDe(o.value(QStringLiteral("l")));
        f.Troco = dinheiroDe(o.value(QStringLiteral("tr")));
        f.Disponivel = dinheiroDe(o.value(QStringLiteral("d")));
        f.Informado = dinheiroDe(o.value(QStringLiteral("i")));
        f.Diferenca = dinheiroDe(o.value(QStringLiteral("df")));
        l << f;
    }
    return l;
}

// Used for both writing and reading the dates. It keeps the milliseconds but no time zone, so the
// text is read back as local time.
const QString kData = QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz");

// An absent key gives an empty text, so a paper with fewer fields can still be read.
QString textoDe(const QJsonObject& o, const char* k) { return o.value(QLatin1String(k)).toString(); }
Currency dinheiroDe(const QJsonObject& o, const char* k) { return dinheiroDe(o.value(QLatin1String(k))); }

// The datasets of model 02, 03 or 04 as the paper printed them.
QJsonObject modeloJson(const TDadosModelo& m) {
    // Lists the model did not load are written as empty arrays; the model's number is not kept
    // here but in the paper's "modelo".
    QJsonObject o;
    QJsonArray a;
    for (const auto& c : m.Cancelamentos)
        a.append(QJsonObject{{QStringLiteral("t"), c.Tipo}, {QStringLiteral("v"), dinheiroJson(c.Total)}});
    o[QStringLiteral("cancelamentos")] = a;
    o[QStringLiteral("frete")] = dinheiroJson(m.Outros.Frete);
    o[QStringLiteral("acrescimo")] = dinheiroJson(m.Outros.Acrescimo);
    o[QStringLiteral("desconto")] = dinheiroJson(m.Outros.Desconto);
    // Emptied before each new list; the object keeps its own copy of the array assigned above.
    a = {};
    for (const auto& x : m.Operacoes)
        a.append(QJsonObject{{QStringLiteral("h"), x.Hora}, {QStringLiteral("t"), x.Tipo}, {QStringLiteral("m"), x.Motivo},
                             {QStringLiteral("v"), dinheiroJson(x.Valor)}});
    o[QStringLiteral("operacoes")] = a;
    o[QStringLiteral("contagem")] = formasJson(m.ContagemPDV);
    // Both lists have the same fields, so one loop writes them under two keys. modeloDe goes
    // through the same pairs, filling the lists through the pointers.
    for (const auto& [k, l] : {std::pair{"pagas", &m.ContasPagas}, std::pair{"recebidas", &m.ContasRecebidas}}) {
        a = {};
        for (const auto& x : *l)
            a.append(QJsonObject{{QStringLiteral("d"), x.Documento}, {QStringLiteral("n"), x.Nome},
                                 {QStringLiteral("v"), dinheiroJson(x.Valor)}});
        o[QString::fromLatin1(k)] = a;
    }
    a = {};
    for (const auto& x : m.Livro)
        a.append(QJsonObject{{QStringLiteral("d"), x.Descricao}, {QStringLiteral("t"), x.Tipo},
                             {QStringLiteral("f"), x.Forma}, {QStringLiteral("v"), dinheiroJson(x.Valor)}});
    o[QStringLiteral("livro")] = a;
    a = {};
    for (const auto& x : m.TotaisForma)
        a.append(QJsonObject{{QStringLiteral("f"), x.Forma}, {QStringLiteral("t"), x.TipoTratamento},
                             {QStringLiteral("p"), dinheiroJson(x.Pago)}, {QStringLiteral("r"), dinheiroJson(x.Recebido)}});
    o[QStringLiteral("totais")] = a;
    o[QStringLiteral("livrosaidas")] = dinheiroJson(m.LivroSaidas);
    o[QStringLiteral("livroentradas")] = dinheiroJson(m.LivroEntradas);
    o[QStringLiteral("totalpago")] = dinheiroJson(m.TotalPago);
    o[QStringLiteral("totalrecebido")] = dinheiroJson(m.TotalRecebido);
    o[QStringLiteral("disponivel")] = dinheiroJson(m.Disponivel);
    return o;
}

// The inverse of modeloJson. It appends to a new TDadosModelo, so nothing from an earlier reading
// can remain.
TDadosModelo modeloDe(const QJsonObject& o) {
    TDadosModelo m;
    for (const auto& e : o.value(QStringLiteral("cancelamentos")).toArray())
        m.Cancelamentos.append({textoDe(e.toObject(), "t"), dinheiroDe(e.toObject(), "v")});
    // Filled by position, so the order Frete, Acrescimo, Desconto matters here: two of them
    // swapped would still compile.
    m.Outros = {dinheiroDe(o, "frete"), dinheiroDe(o, "acrescimo"), dinheiroDe(o, "desconto")};
    for (const auto& e : o.value(QStringLiteral("operacoes")).toArray()) {
        const QJsonObject x = e.toObject();
        m.Operacoes.append({textoDe(x, "h"), textoDe(x, "t"), textoDe(x, "m"), dinheiroDe(x, "v")});
    }
    m.ContagemPDV = formasDe(o.value(QStringLiteral("contagem")));
    for (const auto& [k, l] : {std::pair{"pagas", &m.ContasPagas}, std::pair{"recebidas", &m.ContasRecebidas}})
        for (const auto& e : o.value(QLatin1String(k)).toArray()) {
            const QJsonObject x = e.toObject();
            l->append({textoDe(x, "d"), textoDe(x, "n"), dinheiroDe(x, "v")});
        }
    for (const auto& e : o.value(QStringLiteral("livro")).toArray()) {
        const QJsonObject x = e.toObject();
        m.Livro.append({textoDe(x, "d"), textoDe(x, "t"), textoDe(x, "f"), dinheiroDe(x, "v")});
    }
    for (const auto& e : o.value(QStringLiteral("totais")).toArray()) {
        const QJsonObject x = e.toObject();
        m.TotaisForma.append({textoDe(x, "f"), textoDe(x, "t"), dinheiroDe(x, "p"), dinheiroDe(x, "r")});
    }
    // Taken from the paper and not added up again from the lists, unlike the sums over the
    // methods, which somarFormas rebuilds.
    m.LivroSaidas = dinheiroDe(o, "livrosaidas");
    m.LivroEntradas = dinheiroDe(o, "livroentradas");
    m.TotalPago = dinheiroDe(o, "totalpago");
    m.TotalRecebido = dinheiroDe(o, "totalrecebido");
    m.Disponivel = dinheiroDe(o, "disponivel");
    return m;
}

// Turns the printed figures into compact JSON, which dadosDaFoto reads back. The movement's code
// is not in it, since it is the key of the row, nor are the sums over the methods, which come from
// the formas list. Conferido is passed apart from d and is the value that gets stored.
QByteArray fotoDe(const TDadosFechamento& d, bool Conferido, const TDadosModelo* Modelo) {
    QJsonObject o;
    o[QStringLiteral("conferido")] = Conferido;
    for (const auto& [k, v] : {std::pair{"empresa", d.Empresa}, std::pair{"cnpj", d.Cnpj},
                               std::pair{"caixa", d.NumeroCaixa}, std::pair{"operador", d.Operador},
                               std::pair{"modelo", d.Modelo}})
        o[QString::fromLatin1(k)] = v;
    o[QStringLiteral("inicio")] = d.Inicio.toString(kData);
    o[QStringLiteral("fim")] = d.Fim.toString(kData);
    o[QStringLiteral("formas")] = formasJson(d.Formas);
    o[QStringLiteral("conferidas")] = formasJson(d.FormasConferidas);
    QJsonArray ops;
    for (const auto& [t, v] : d.Operacoes)
        ops.append(QJsonObject{{QStringLiteral("t"), t}, {QStringLiteral("v"), dinheiroJson(v)}});
    o[QStringLiteral("operacoes")] = ops;
    QJsonArray origens;
    for (const auto& g : d.Origens)
        origens.append(QJsonObject{{QStringLiteral("t"), g.Tipo}, {QStringLiteral("f"), g.Forma},
                                   {QStringLiteral("v"), dinheiroJson(g.Valor)}});
    o[QStringLiteral("origens")] = origens;
    QJsonArray fora;
    for (const auto& p : d.ForaDoSaldo)
        fora.append(QJsonObject{{QStringLiteral("e"), p.CodEntrega}, {QStringLiteral("t"), p.Tipo},
                                {QStringLiteral("s"), p.Status}, {QStringLiteral("d"), dinheiroJson(p.Dinheiro)},
                                {QStringLiteral("l"), dinheiroJson(p.Liquido)}});
    o[QStringLiteral("fora")] = fora;
    const auto& s = d.Saldo;
    QJsonArray saldo;
    // These eleven values have no keys: their place in the array is their meaning. dadosDaFoto
    // lists the same fields in the same order and refuses another count, so both lists have to
    // change together.
    for (Currency v : {s.Suprimentos, s.Sangrias, s.Recargas, s.TrocoSolidario, s.PagamentosVenda, s.ContasRecebidas,
                       s.PagamentosEntrega, s.PagamentosMesa, s.Ajustes, s.Disponivel, s.Conferido})
        saldo.append(dinheiroJson(v));
    o[QStringLiteral("saldo")] = saldo;
    // Left out for the standard family. Its absence is what dadosDaFoto reports as TemModelo
    // false.
    if (Modelo)
        o[QStringLiteral("datasetsmodelo")] = modeloJson(*Modelo);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Returns false for a text that is not a JSON object or whose saldo does not have eleven values.
// By the second case d is already partly filled, so the caller has to pass a scratch object, as
// DadosImpressos does.
bool dadosDaFoto(const QByteArray& Foto, TDadosFechamento& d, bool& Conferido, TDadosModelo* Modelo, bool* TemModelo) {
    const QJsonDocument doc = QJsonDocument::fromJson(Foto);
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    Conferido = o.value(QStringLiteral("conferido")).toBool();
    d.Empresa = o.value(QStringLiteral("empresa")).toString();
    d.Cnpj = o.value(QStringLiteral("cnpj")).toString();
    d.NumeroCaixa = o.value(QStringLiteral("caixa")).toString();
    d.Operador = o.value(QStringLiteral("operador")).toString();
    d.Modelo = o.value(QStringLiteral("modelo")).toString();
    d.Inicio = QDateTime::fromString(o.value(QStringLiteral("inicio")).toString(), kData);
    d.Fim = QDateTime::fromString(o.value(QStringLiteral("fim")).toString(), kData);
    // Not read from the paper: both callers of guardar store closed movements only.
    d.Fechado = true;
    d.Formas = formasDe(o.value(QStringLiteral("formas")));
    d.FormasConferidas = formasDe(o.value(QStringLiteral("conferidas")));
    for (const auto& e : o.value(QStringLiteral("operacoes")).toArray())
        d.Operacoes.append({e.toObject().value(QStringLiteral("t")).toString(),
                            dinheiroDe(e.toObject().value(QStringLiteral("v")))});
    for (const auto& e : o.value(QStringLiteral("origens")).toArray()) {
        const QJsonObject g = e.toObject();
        d.Origens.append({g.value(QStringLiteral("t")).toString(), g.value(QStringLiteral("f")).toString(),
                          dinheiroDe(g.value(QStringLiteral("v")))});
    }
    for (const auto& e : o.value(QStringLiteral("fora")).toArray()) {
        const QJsonObject p = e.toObject();
        TPedidoForaDoSaldo f;
        f.CodEntrega = p.value(QStringLiteral("e")).toInt();
        f.Tipo = p.value(QStringLiteral("t")).toString();
        f.Status = p.value(QStringLiteral("s")).toString();
        f.Dinheiro = dinheiroDe(p.value(QStringLiteral("d")));
        f.Liquido = dinheiroDe(p.value(QStringLiteral("l")));
        d.ForaDoSaldo << f;
    }
    const QJsonArray s = o.value(QStringLiteral("saldo")).toArray();
    // Checked before the loop, which indexes all eleven fields.
    if (s.size() != 11)
        return false;
    Currency* campos[] = {&d.Saldo.Suprimentos, &d.Saldo.Sangrias, &d.Saldo.Recargas, &d.Saldo.TrocoSolidario,
                          &d.Saldo.PagamentosVenda, &d.Saldo.ContasRecebidas, &d.Saldo.PagamentosEntrega,
                          &d.Saldo.PagamentosMesa, &d.Saldo.Ajustes, &d.Saldo.Disponivel, &d.Saldo.Conferido};
    for (int i = 0; i < 11; ++i)
        *campos[i] = dinheiroDe(s.at(i));
    // The balance's own dates are not stored; they are taken from the period of the movement.
    d.Saldo.DataInicial = d.Inicio;
    d.Saldo.DataFinal = d.Fim;
    d.Conferido = Conferido;
    // Comes after Formas has been read, since the totals are made from that list.
    somarFormas(d);
    // Lets the caller tell a paper without the model's lists from one whose lists were empty.
    const bool tem = o.value(QStringLiteral("datasetsmodelo")).isObject();
    if (TemModelo)
        *TemModelo = tem;
    if (Modelo && tem)
        *Modelo = modeloDe(o.value(QStringLiteral("datasetsmodelo")).toObject());
    return true;
}

// 2, 3 or 4 for a till that prints an alternative model, else 0 ("Modelo 01
// - <description>" is model 1: the standard family).
int modeloAlternativo(const QString& Modelo) {
    // The usual text is answered without parsing. Any other goes through its number, where 1 and
    // values outside 2 to 4 also give 0.
    if (Modelo == QStringLiteral("Modelo 01"))
        return 0;
    const int n = NumeroModeloFechamento(Modelo);
    return n >= 2 && n <= 4 ? n : 0;
}

} // namespace

// Reads the stored paper of the movement. It returns false both when there is none and when it
// cannot be read, and then leaves the output arguments as they were; ImprimirFechamentoOperador
// counts on this, since its conferir still holds the setting at that point.
bool TFechamentoOperador::DadosImpressos(int CodMovimento, TDadosFechamento& d, bool& Conferido, TDadosModelo* Modelo,
                                         bool* TemModelo) {
    const auto r = m_c.executar(QStringLiteral("select dados from fechamentoimpresso where codmovimentoacumulado = :m"),
                                {{QStringLiteral("m"), CodMovimento}});
    if (!r.linhas())
        return false;
    // Read into locals first, so a paper that fails halfway does not reach the caller's d.
    TDadosFechamento lido;
    bool conferido = false, tem = false;
    TDadosModelo modelo;
    if (!dadosDaFoto(r.valor(0, 0).toString().toUtf8(), lido, conferido, &modelo, &tem))
        return false;
    lido.CodMovimento = CodMovimento;
    d = lido;
    Conferido = conferido;
    if (TemModelo)
        *TemModelo = tem;
    if (Modelo && tem)
        *Modelo = modelo;
    return true;
}

// Without a settings row the count is not required.
bool TFechamentoOperador::conferenciaObrigatoria() {
    const auto r = m_c.executar(QStringLiteral("select coalesce(restconferirfechamentobrigatorio, false) from "
                                               "configuracao2 order by codconfiguracao limit 1"));
    return r.linhas() && r.valor(0, 0).toBool();
}

// Loads the live figures together with the lists of models 2 to 4, so that what is printed and
// what is stored come from the same reading. Conferir goes in as the setting and comes out as
// whether this paper shows the count.
TDadosFechamento TFechamentoOperador::carregarParaImprimir(int CodMovimento, bool& Conferir, TDadosModelo& m) {
    TDadosFechamento d = Carregar(CodMovimento, Conferir);
    // An open movement has not been counted yet: its check shows no count.
    Conferir = Conferir && d.Fechado;
    // Set again after the narrowing above, because Carregar filled it from the setting and
    // imprimirModelo tests it.
    d.Conferido = Conferir;
    if (const int n = modeloAlternativo(d.Modelo))
        m = CarregarModelo(CodMovimento, n, d);
    return d;
}

// Stores the paper without printing it. An open movement gives false and nothing is written. True
// means the movement is closed, even when a paper was there before and was kept.
bool TFechamentoOperador::GuardarFechamento(int CodMovimento) {
    const LeituraSerial serial(m_c);
    bool conferir = conferenciaObrigatoria();
    TDadosModelo m;
    const TDadosFechamento d = carregarParaImprimir(CodMovimento, conferir, m);
    if (!d.Fechado)
        return false;
    guardar(CodMovimento, d, conferir, m);
    return true;
}

void TFechamentoOperador::guardar(int CodMovimento, const TDadosFechamento& d, bool Conferido, const TDadosModelo& m) {
    // The first paper stored wins: with a row already there the insert does nothing and raises no
    // error. The lists in m are passed on only for models 2 to 4; a null pointer keeps them out of
    // the JSON.
    m_c.executar(QStringLiteral("insert into fechamentoimpresso (codmovimentoacumulado, dados, datahora) "
                                "values (:m, :d, :a) on conflict (codmovimentoacumulado) do nothing"),
                 {{QStringLiteral("m"), CodMovimento},
                  {QStringLiteral("d"), QString::fromUtf8(fotoDe(d, Conferido, modeloAlternativo(d.Modelo) ? &m : nullptr))},
                  {QStringLiteral("a"), Relogio::agora()}});
}

// Changes the title and the end label by whether the movement is closed. A layout without one of
// these objects keeps what it has.
void TFechamentoOperador::AjustarTituloFechamento(relatorio::Relatorio& r, bool Fechado) {
    if (auto* t = r.acharObjeto(QStringLiteral("mTitulo")))
        t->definirTexto(Fechado ? QStringLiteral("FECHAMENTO DE OPERADOR") : QStringLiteral("CONFERÊNCIA DE OPERADOR"));
    if (auto* t = r.acharObjeto(QStringLiteral("mRotuloFim")))
        t->definirTexto(Fechado ? QStringLiteral("Fechamento :") : QStringLiteral("Conferência :"));
}

// Loads a layout and sets the variables shared by the closing reports. The datasets are not
// registered here; the caller does that before printing and keeps them alive.
relatorio::Relatorio TFechamentoOperador::Montar(const QString& Modelo, const TDadosFechamento& d) {
    // A function static, so the resources are registered once, at the first report, and before any
    // ":/" path is looked up.
    static const bool registrados = (registrarModelosFechamento(), true);
    (void)registrados;
    // A layout in the program's Report folder wins over the built-in one of the same name, which
    // is used when that file does not exist.
    QString caminho = shell::arquivoNaPastaPrograma(QStringLiteral("Report/") + Modelo + QStringLiteral(".json"));
    if (!QFile::exists(caminho))
        caminho = QStringLiteral(":/caixa/Report/") + Modelo + QStringLiteral(".json");
    auto r = relatorio::Relatorio::carregar(caminho);
    const auto var = [&](const char* n, const QVariant& v) { r.definirVariavel(QString::fromLatin1(n), v); };
    var("Empresa", d.Empresa);
    var("Cnpj", d.Cnpj);
    var("NumeroCaixa", d.NumeroCaixa);
    var("Operador", d.Operador);
    var("Inicio", d.Inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    var("Fim", d.Fim.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    var("SomaBruto", real(d.TotalBruto));
    var("SomaTroco", real(d.TotalTroco));
    var("SomaLiquido", real(d.TotalLiquido));
    var("DinheiroDisponivel", real(d.Saldo.Disponivel));
    var("DinheiroInformado", real(d.Saldo.Conferido));
    // Available minus counted, while the text below takes the count first: with 200 available and
    // 190 counted the number is 10 and the text says minus 10 with (falta).
    var("DiferencaDinheiro", real(d.Saldo.Disponivel - d.Saldo.Conferido));
    var("DiferencaDinheiroTexto", TextoDiferenca(d.Saldo.Conferido, d.Saldo.Disponivel));
    Currency origens;
    for (const auto& o : d.Origens)
        origens += o.Valor;
    var("TotalOrigens", real(origens));
    // Adds up only the cash of the paid orders still open, not their Liquido. It is a separate
    // variable and does not change DinheiroDisponivel.
    Currency fora;
    for (const auto& p : d.ForaDoSaldo)
        fora += p.Dinheiro;
    var("DinheiroForaDoSaldo", real(fora));
    AjustarTituloFechamento(r, d.Fechado);
    return r;
}

namespace {
// The datasets a report reads; they must outlive its printing.
struct TConjuntosFechamento {
    // Owned here while the reports get raw pointers, so the object has to stay in scope until the
    // print and the e-mail's file are done.
    std::unique_ptr<dados::ConjuntoDados> formas, operacoes, origens, foraDoSaldo;
    TConjuntosFechamento(const TDadosFechamento& d, bool Conferido) {
        // With the count, the rows are the counted methods alone; without it, the methods that had
        // payments.
        formas = detalhe::conjuntoFormas(Conferido ? d.FormasConferidas : d.Formas);
        operacoes = std::make_unique<dados::ConjuntoDados>();
        operacoes->AdicionarCampo(QStringLiteral("tipo"), dados::TipoCampo::Texto, 30);
        operacoes->AdicionarCampo(QStringLiteral("valor"), dados::TipoCampo::Flutuante);
        operacoes->Open();
        for (const auto& [t, v] : d.Operacoes)
            operacoes->AppendRecord({t, v.paraDouble()});
        operacoes->First();
        origens = std::make_unique<dados::ConjuntoDados>();
        origens->AdicionarCampo(QStringLiteral("tipo"), dados::TipoCampo::Texto, 15);
        origens->AdicionarCampo(QStringLiteral("forma"), dados::TipoCampo::Texto, 50);
        origens->AdicionarCampo(QStringLiteral("valor"), dados::TipoCampo::Flutuante);
        origens->Open();
        for (const auto& o : d.Origens)
            origens->AppendRecord({o.Tipo, o.Forma, o.Valor.paraDouble()});
        origens->First();
        foraDoSaldo = std::make_unique<dados::ConjuntoDados>();
        foraDoSaldo->AdicionarCampo(QStringLiteral("pedido"), dados::TipoCampo::Texto, 60);
        foraDoSaldo->AdicionarCampo(QStringLiteral("dinheiro"), dados::TipoCampo::Flutuante);
        foraDoSaldo->AdicionarCampo(QStringLiteral("liquido"), dados::TipoCampo::Flutuante);
        foraDoSaldo->Open();
        // BALCAO in upper or lower case gives Balcão, and any other Tipo gives Entrega. Tipo
        // balcao, code 15 and Status Pago become "Balcão 15 Pago".
        for (const auto& p : d.ForaDoSaldo)
            foraDoSaldo->AppendRecord(
                {(p.Tipo.compare(QLatin1String("BALCAO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Balcão ")
                                                                                       : QStringLiteral("Entrega ")) +
                     QString::number(p.CodEntrega) + QStringLiteral(" ") + p.Status,
                 p.Dinheiro.paraDouble(), p.Liquido.paraDouble()});
        foraDoSaldo->First();
    }
    // Can be called for more than one report on the same datasets, as the blank sheet and its
    // e-mailed twin need.
    void registrar(relatorio::Relatorio& r) {
        r.registrarConjunto(QStringLiteral("ForaDoSaldo"), foraDoSaldo.get());
        r.registrarConjunto(QStringLiteral("Formas"), formas.get());
        r.registrarConjunto(QStringLiteral("Operacoes"), operacoes.get());
        r.registrarConjunto(QStringLiteral("Origens"), origens.get());
    }
};
} // namespace

// Prints the closing of a movement, or its check while it is open. The stored paper is used first,
// so a reprint does not follow later changes in the payments; the live rows are read only without
// one. The result tells which main report was printed, and the product reports do not affect it.
TRelatorioFechamento TFechamentoOperador::ImprimirFechamentoOperador(int CodMovimento, bool EmBranco) {
    const LeituraSerial serial(m_c);
    const auto cfg = m_c.executar(QStringLiteral(
        "select coalesce(restconferirfechamentobrigatorio, false), coalesce(produtosmovimentadosnofechamento, false), "
        "coalesce(gerarrelatorioprodutoscanceladosfechamento, false) from configuracao2 "
        "order by codconfiguracao limit 1"));
    // Starts as today's setting. A stored paper replaces it with the value it was printed with, so
    // changing the setting does not change reprints.
    bool conferir = cfg.linhas() && cfg.valor(0, 0).toBool();
    TDadosFechamento d;
    TDadosModelo m;
    bool temModelo = false;
    if (DadosImpressos(CodMovimento, d, conferir, &m, &temModelo)) {
        // A paper stored before the models' figures were kept: they read as
        // the movement stands now.
        if (const int n = modeloAlternativo(d.Modelo); n && !temModelo)
            m = CarregarModelo(CodMovimento, n, d);
    } else {
        // Reached with d and conferir still untouched, since DadosImpressos changes them only when
        // it succeeds.
        d = carregarParaImprimir(CodMovimento, conferir, m);
        // A closed movement whose close stored no paper (closed before papers
        // were kept): this first paper is the one every reprint prints.
        if (d.Fechado)
            guardar(CodMovimento, d, conferir, m);
    }
    const auto principal = imprimirPrincipal(CodMovimento, EmBranco, conferir, d, &m);
    // These print whatever the main report was, even none.
    if (cfg.linhas() && cfg.valor(0, 1).toBool())
        imprimirProdutos(CodMovimento, false, d);
    // The true asks for the cancelled products, by the third setting read above; the call before
    // it passes false for the products moved. Without a settings row neither is printed.
    if (cfg.linhas() && cfg.valor(0, 2).toBool())
        imprimirProdutos(CodMovimento, true, d);
    return principal;
}

// Picks the layout in order of priority: an alternative model, then the counted report, then the
// blank sheet, then the standard one. The count and EmBranco are therefore not looked at for
// models 2 to 4. A null m makes it load the model's lists from the live rows.
TRelatorioFechamento TFechamentoOperador::imprimirPrincipal(int CodMovimento, bool EmBranco, bool conferir,
                                                            const TDadosFechamento& d, const TDadosModelo* m) {
    if (d.Modelo != QStringLiteral("Modelo 01")) {
        // "Modelo 01 - <description>" is model 1 too: the standard family.
        const int n = NumeroModeloFechamento(d.Modelo);
        if (n >= 2 && n <= 4) {
            imprimirModelo(CodMovimento, n, d, m ? *m : CarregarModelo(CodMovimento, n, d));
            return n == 2 ? TRelatorioFechamento::Modelo02
                          : n == 3 ? TRelatorioFechamento::Modelo03 : TRelatorioFechamento::Modelo04;
        }
        // A number that is neither 1 nor 2 to 4 has no layout here, so no main report is printed
        // or e-mailed.
        if (n != 1)
            return TRelatorioFechamento::Nenhum;
    }

    // Built once for whichever report follows and kept until the return, because the registered
    // pointers lead into it.
    TConjuntosFechamento dados(d, conferir);
    // Tested before EmBranco, so a paper with the count is printed in full even when a blank sheet
    // was asked for.
    if (conferir) {
        auto r = Montar(QStringLiteral("frxFechamentoOperadorConferido"), d);
        dados.registrar(r);
        imprimirEEnviar(CodMovimento, r);
        return TRelatorioFechamento::Conferido;
    }
    // Made before the blank test because both outcomes need it: it is either printed or only
    // handed to the e-mail.
    auto padrao = Montar(QStringLiteral("frxFechamentoOperador"), d);
    dados.registrar(padrao);
    if (EmBranco) {
        // The blank sheet is for the operator's hand; the e-mail gets the
        // standard report.
        auto branco = Montar(QStringLiteral("frxFechamentoOperadorBranco"), d);
        dados.registrar(branco);
        imprimirEEnviar(CodMovimento, branco, &padrao);
        return TRelatorioFechamento::EmBranco;
    }
    imprimirEEnviar(CodMovimento, padrao);
    return TRelatorioFechamento::Padrao;
}

namespace {
// Shared by all objects of the class. It is used when an object has no EnviarEmail of its own, and
// is empty until a handler is installed.
std::function<void(int, const QString&)> g_envioEmail;
} // namespace

// Replaces the earlier handler, whose captured objects are released with it. An empty function
// turns the default e-mail off.
void DefinirEnvioEmailFechamento(TEnviaEmailOperador Envio) { g_envioEmail = std::move(Envio); }

// Prints r, then sends Email if given, else r itself. The file for the e-mail is prepared only
// when there is a handler and this is a real closing, so a check costs no extra file.
void TFechamentoOperador::imprimirEEnviar(int CodMovimento, relatorio::Relatorio& r, relatorio::Relatorio* Email) {
    if (Imprimir)
        Imprimir(r);
    // Copied, so a handler installed while this one runs does not replace the function being
    // executed.
    const auto envio = EnviarEmail ? EnviarEmail : g_envioEmail;
    if (envio && Fechamento)
        envio(CodMovimento, impressao::PrepararRelatorio(Email ? *Email : r, impressao::LogoRelatorio(m_c)));
}

void TFechamentoOperador::VerificarSaldoOperador() {
    // Set before the print so that checking the balance sends no e-mail: imprimirEEnviar looks at
    // this flag.
    Fechamento = false;
    // A code of 0 means there is no current movement, and then nothing is printed.
    if (const int m = m_caixa.CodMovimentoAtual())
        ImprimirFechamentoOperador(m, false);
}

} // namespace mesalto::pagamento::caixa
