#include "pagamento/caixa/fechamento_operador.h"
#include "plataforma/nucleo/frase_operador.h"
#include "pagamento/caixa/fechamento_interno.h"
#include "pagamento/caixa/leitura_serial.h"
#include "pagamento/caixa/leituras_movimento.h"

#include "impressao/relatorio_logo.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/programa.h"

#include <QFile>

static void registrarModelosFechamento() { Q_INIT_RESOURCE(fechamento_caixa); }

namespace mesalto::pagamento::caixa {

namespace detalhe {

Currency moeda(const bd::Resultado& r, int l, int c) {
    return r.ehNulo(l, c) ? Currency() : Currency::deTexto(r.valor(l, c).toString());
}

QString SqlFontes() {
    return QStringLiteral("with ") + SqlPagamentosDoMovimento() + QLatin1Char(' ') + SqlFontesDoMovimento();
}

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

// The kinds of row of SqlLeiturasDoMovimento, in their order.
enum TipoLinha { LinhaSaldo = 0, LinhaForma, LinhaOrigem, LinhaForaDoSaldo, LinhaConferida };

// The available cash, the methods, the origins, the paid orders still open
// and (ComConferencia) the counted methods of :m, as rows of one shape:
// c, t1, t2, v1..v10, d1, d2, k (the kind). A method's row reads as the
// method columns (cod, forma, tt, bruto, troco, liquido, disp, informado),
// a paid open order's as codentrega, tipo, status, dinheiro, liquido, an
// origin's as -, tipo, forma, valor, the cash as v1..v10, d1, d2.
QString SqlLeiturasDoMovimento(bool ComConferencia) {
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
    sql += QStringLiteral(R"() u
order by k, case when k = @fora then c end, t1, t2)");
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

std::unique_ptr<dados::ConjuntoDados> detalhe::conjuntoFormas(const QList<TFormaFechamento>& formas) {
    auto ds = std::make_unique<dados::ConjuntoDados>();
    for (const char* n : {"formapagamento", "tipotratamento"})
        ds->AdicionarCampo(QString::fromLatin1(n), dados::TipoCampo::Texto, 50);
    for (const char* n : {"valorbruto", "totaltroco", "valorliquido", "disponivel", "valorinformado", "diferenca"})
        ds->AdicionarCampo(QString::fromLatin1(n), dados::TipoCampo::Flutuante);
    ds->Open();
    for (const auto& f : formas)
        ds->AppendRecord({f.Forma, f.TipoTratamento, f.Bruto.paraDouble(), f.Troco.paraDouble(), f.Liquido.paraDouble(),
                          f.Disponivel.paraDouble(), f.Informado.paraDouble(), f.Diferenca.paraDouble()});
    ds->First();
    return ds;
}

// The operator closing's data module (TDMOperador) is this class's queries.
TFechamentoOperador::TFechamentoOperador(bd::Conexao& c, TCaixaRestaurante& Caixa) : m_c(c), m_caixa(Caixa) {
    Imprimir = [this](relatorio::Relatorio& r) {
        impressao::ConfigurarLogoRelatorio(r, impressao::LogoRelatorio(m_c), QString());
    };
}

TDadosFechamento TFechamentoOperador::Carregar(int CodMovimento, bool ComConferencia) {
    const LeituraSerial serial(m_c);
    const bd::Parametros m{{QStringLiteral("m"), CodMovimento}};
    TDadosFechamento d;
    d.CodMovimento = CodMovimento;
    const auto cab = m_c.executar(QStringLiteral(
        "select e.razaosocial, e.cnpjcpf from emitente e order by e.codemitente limit 1"));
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
    d.Fechado = !mov.ehNulo(0, 3);
    d.Fim = d.Fechado ? mov.valor(0, 3).toDateTime() : Relogio::agora();
    d.Modelo = mov.valor(0, 4).toString();

    const auto ops = m_c.executar(QStringLiteral(
        "select tipo, sum(valoroperacao) from operadordecaixa where codmovimentoacumulado = :m "
        "and coalesce(fechamento, false) = false group by tipo order by tipo"), m);
    for (int l = 0; l < ops.linhas(); ++l)
        d.Operacoes.append({ops.valor(l, 0).toString(), moeda(ops, l, 1)});

    // What the payments give, in one statement over the movement's payments
    // read once: its rows by kind (the last column), each kind in its order.
    const auto r = m_c.executar(SqlLeiturasDoMovimento(ComConferencia),
                                {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("agora"), Relogio::agora()}});
    const int colunaTipo = r.colunas() - 1;
    for (int l = 0; l < r.linhas(); ++l) {
        switch (r.valor(l, colunaTipo).toInt()) {
        case LinhaSaldo:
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
            f.Informado = moeda(r, l, 7);
            f.Diferenca = f.Liquido - f.Informado;
            d.FormasConferidas << f;
            break;
        }
        }
    }
    d.Conferido = ComConferencia;
    for (const auto& f : d.Formas) {
        d.TotalBruto += f.Bruto;
        d.TotalLiquido += f.Liquido;
        d.TotalTroco += f.Troco;
        d.TotalDisponivel += f.Disponivel;
    }
    return d;
}

void TFechamentoOperador::AjustarTituloFechamento(relatorio::Relatorio& r, bool Fechado) {
    if (auto* t = r.acharObjeto(QStringLiteral("mTitulo")))
        t->definirTexto(Fechado ? QStringLiteral("FECHAMENTO DE OPERADOR") : QStringLiteral("CONFERÊNCIA DE OPERADOR"));
    if (auto* t = r.acharObjeto(QStringLiteral("mRotuloFim")))
        t->definirTexto(Fechado ? QStringLiteral("Fechamento :") : QStringLiteral("Conferência :"));
}

relatorio::Relatorio TFechamentoOperador::Montar(const QString& Modelo, const TDadosFechamento& d) {
    static const bool registrados = (registrarModelosFechamento(), true);
    (void)registrados;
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
    var("DiferencaDinheiro", real(d.Saldo.Disponivel - d.Saldo.Conferido));
    Currency origens;
    for (const auto& o : d.Origens)
        origens += o.Valor;
    var("TotalOrigens", real(origens));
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
    std::unique_ptr<dados::ConjuntoDados> formas, operacoes, origens, foraDoSaldo;
    TConjuntosFechamento(const TDadosFechamento& d, bool Conferido) {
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
        for (const auto& p : d.ForaDoSaldo)
            foraDoSaldo->AppendRecord(
                {(p.Tipo.compare(QLatin1String("BALCAO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Balcão ")
                                                                                       : QStringLiteral("Entrega ")) +
                     QString::number(p.CodEntrega) + QStringLiteral(" ") + p.Status,
                 p.Dinheiro.paraDouble(), p.Liquido.paraDouble()});
        foraDoSaldo->First();
    }
    void registrar(relatorio::Relatorio& r) {
        r.registrarConjunto(QStringLiteral("ForaDoSaldo"), foraDoSaldo.get());
        r.registrarConjunto(QStringLiteral("Formas"), formas.get());
        r.registrarConjunto(QStringLiteral("Operacoes"), operacoes.get());
        r.registrarConjunto(QStringLiteral("Origens"), origens.get());
    }
};
} // namespace

TRelatorioFechamento TFechamentoOperador::ImprimirFechamentoOperador(int CodMovimento, bool EmBranco) {
    const LeituraSerial serial(m_c);
    const auto cfg = m_c.executar(QStringLiteral(
        "select coalesce(restconferirfechamentobrigatorio, false), coalesce(produtosmovimentadosnofechamento, false), "
        "coalesce(gerarrelatorioprodutoscanceladosfechamento, false) from configuracao2 "
        "order by codconfiguracao limit 1"));
    const bool conferir = cfg.linhas() && cfg.valor(0, 0).toBool();
    const auto d = Carregar(CodMovimento, conferir);
    const auto principal = imprimirPrincipal(CodMovimento, EmBranco, conferir, d);
    // These print whatever the main report was, even none.
    if (cfg.linhas() && cfg.valor(0, 1).toBool())
        imprimirProdutos(CodMovimento, false, d);
    if (cfg.linhas() && cfg.valor(0, 2).toBool())
        imprimirProdutos(CodMovimento, true, d);
    return principal;
}

TRelatorioFechamento TFechamentoOperador::imprimirPrincipal(int CodMovimento, bool EmBranco, bool conferir,
                                                            const TDadosFechamento& d) {
    if (d.Modelo != QStringLiteral("Modelo 01")) {
        // "Modelo 01 - <description>" is model 1 too: the standard family.
        const int n = NumeroModeloFechamento(d.Modelo);
        if (n >= 2 && n <= 4) {
            imprimirModelo(CodMovimento, n, d);
            return n == 2 ? TRelatorioFechamento::Modelo02
                          : n == 3 ? TRelatorioFechamento::Modelo03 : TRelatorioFechamento::Modelo04;
        }
        if (n != 1)
            return TRelatorioFechamento::Nenhum;
    }

    TConjuntosFechamento dados(d, conferir);
    if (conferir) {
        auto r = Montar(QStringLiteral("frxFechamentoOperadorConferido"), d);
        dados.registrar(r);
        imprimirEEnviar(CodMovimento, r);
        return TRelatorioFechamento::Conferido;
    }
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
std::function<void(int, const QString&)> g_envioEmail;
} // namespace

void DefinirEnvioEmailFechamento(TEnviaEmailOperador Envio) { g_envioEmail = std::move(Envio); }

void TFechamentoOperador::imprimirEEnviar(int CodMovimento, relatorio::Relatorio& r, relatorio::Relatorio* Email) {
    if (Imprimir)
        Imprimir(r);
    const auto envio = EnviarEmail ? EnviarEmail : g_envioEmail;
    if (envio && Fechamento)
        envio(CodMovimento, impressao::PrepararRelatorio(Email ? *Email : r, impressao::LogoRelatorio(m_c)));
}

void TFechamentoOperador::VerificarSaldoOperador() {
    Fechamento = false;
    if (const int m = m_caixa.CodMovimentoAtual())
        ImprimirFechamentoOperador(m, false);
}

} // namespace mesalto::pagamento::caixa
