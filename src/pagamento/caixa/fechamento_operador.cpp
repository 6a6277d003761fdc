#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/caixa/fechamento_interno.h"
#include "pagamento/caixa/leitura_serial.h"

#include "domain/controllers/fiscal_controllers.h"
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

// The four sources of a movement's payments, one row per payment, with the
// method text cut to 50 characters.
const char* const SqlFontesModelo = R"(
  select p.codformapagamento as cod, left(coalesce(p.formapagamento, f.descricao, ''), 50) as forma,
         coalesce(f.tipotratamento, '') as tt, coalesce(p.valorpago, 0) as bruto, coalesce(p.troco, 0) as troco,
         coalesce(p.valorpago, 0) - coalesce(p.troco, 0) as liquido,
         case when f.tipotratamento = 'À Vista' then coalesce(p.valorpago, 0) else 0 end
           - coalesce(p.troco, 0) as disp
    from pgtomovimentoecf p left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
     and p.status in ('Transmitida', 'Contingência', 'Fechado')
     -- a table's or delivery's sale: its payments are the account's, below
     and not %1
  union all
  select p.codformapagamento, left(coalesce(p.descformapgto, f.descricao, ''), 50), coalesce(f.tipotratamento, ''),
         coalesce(p.valorpago, 0), coalesce(p.troco, 0), coalesce(p.valorpago, 0) - coalesce(p.troco, 0),
         case when f.tipotratamento = 'À Vista' then coalesce(p.valorpago, 0) else 0 end - coalesce(p.troco, 0)
    from pagamentoparcial p join entrega e on e.codentrega = p.codentrega
    left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false and e.status = 'Fechada'
  union all
  select p.codformapagamento, left(coalesce(p.descformapgto, f.descricao, ''), 50), coalesce(f.tipotratamento, ''),
         coalesce(p.valorpago, 0), coalesce(p.troco, 0), coalesce(p.valorpago, 0) - coalesce(p.troco, 0),
         case when f.tipotratamento = 'À Vista' then coalesce(p.valorpago, 0) else 0 end - coalesce(p.troco, 0)
    from pagamentoparcial p join pedido d on d.codpedido = p.codpedido
    left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
     and coalesce(d.cancelado, false) = false
  union all
  select a.codformapagamento, left(coalesce(f.descricao, ''), 50), coalesce(f.tipotratamento, ''),
         a.valor, 0, a.valor, case when f.tipotratamento = 'À Vista' then a.valor else 0 end
    from ajustepagamentorest a join formapagamento f on f.codformapagamento = a.codformapagamento
   where a.codmovimentoacumulado = :m)";

QString SqlFontes() { return QString::fromUtf8(SqlFontesModelo).arg(QLatin1String(domain::SqlPagamentoFiscalDeConta)); }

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
using detalhe::formaDe;
using detalhe::moeda;
using detalhe::SqlFontes;

double real(Currency v) { return v.paraDouble(); }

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
        throw std::runtime_error(QStringLiteral("Movimento %1 não encontrado.").arg(CodMovimento).toStdString());
    d.NumeroCaixa = mov.valor(0, 0).toString();
    d.Operador = mov.valor(0, 1).toString();
    d.Inicio = mov.valor(0, 2).toDateTime();
    d.Fechado = !mov.ehNulo(0, 3);
    d.Fim = d.Fechado ? mov.valor(0, 3).toDateTime() : Relogio::agora();
    d.Modelo = mov.valor(0, 4).toString();

    const auto formas = m_c.executar(
        QStringLiteral("select min(cod), forma, tt, sum(bruto), sum(troco), sum(liquido), sum(disp) from (") +
            SqlFontes() + QStringLiteral(") u group by forma, tt order by forma, tt"),
        m);
    for (int l = 0; l < formas.linhas(); ++l)
        d.Formas << formaDe(formas, l);

    const auto ops = m_c.executar(QStringLiteral(
        "select tipo, sum(valoroperacao) from operadordecaixa where codmovimentoacumulado = :m "
        "and coalesce(fechamento, false) = false group by tipo order by tipo"), m);
    for (int l = 0; l < ops.linhas(); ++l)
        d.Operacoes.append({ops.valor(l, 0).toString(), moeda(ops, l, 1)});

    const auto org = m_c.executar(QStringLiteral(R"(
        select tipo, forma, valor from (
          select coalesce(nullif(btrim(e.tipo), ''), 'ENTREGA') as tipo, coalesce(p.descformapgto, f.descricao, '') as forma,
                 sum(coalesce(p.valorpago, 0)) - sum(coalesce(p.troco, 0)) as valor
            from pagamentoparcial p join entrega e on e.codentrega = p.codentrega
            left join formapagamento f on f.codformapagamento = p.codformapagamento
           where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false and e.status = 'Fechada'
           group by 1, 2
          union all
          select 'MESA', coalesce(p.descformapgto, f.descricao, ''),
                 sum(coalesce(p.valorpago, 0)) - sum(coalesce(p.troco, 0))
            from pagamentoparcial p join pedido d on d.codpedido = p.codpedido
            left join formapagamento f on f.codformapagamento = p.codformapagamento
           where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
             and coalesce(d.cancelado, false) = false
           group by 2) o
        order by tipo, forma)"), m);
    for (int l = 0; l < org.linhas(); ++l)
        d.Origens.append({org.valor(l, 0).toString(), org.valor(l, 1).toString(), moeda(org, l, 2)});

    d.Saldo = m_caixa.SaldoMovimento(CodMovimento);
    d.ForaDoSaldo = m_caixa.PagosForaDoSaldo(CodMovimento);

    if (ComConferencia) {
        d.Conferido = true;
        // Only the methods counted (a method counted as 0 has no row); cash
        // is shown under the available cash, never as a method's count.
        const auto conf = m_c.executar(QStringLiteral(
            "select c.codformapagamento, left(coalesce(u.forma, f.descricao, ''), 50), "
            "coalesce(u.tt, f.tipotratamento, ''), coalesce(u.bruto, 0), coalesce(u.troco, 0), "
            "coalesce(u.liquido, 0), coalesce(u.disp, 0), "
            "case when f.tipotratamento = 'À Vista' then 0 else c.valor end "
            "from (select codformapagamento, sum(valor) as valor from conferenciafechamento "
            "       where codmovimentoacumulado = :m group by codformapagamento) c "
            "join formapagamento f on f.codformapagamento = c.codformapagamento "
            "left join (select cod, min(forma) as forma, min(tt) as tt, sum(bruto) as bruto, sum(troco) as troco, "
            "           sum(liquido) as liquido, sum(disp) as disp from (") +
                SqlFontes() +
                QStringLiteral(") s group by cod) u on u.cod = c.codformapagamento order by 2"),
            m);
        for (int l = 0; l < conf.linhas(); ++l) {
            auto f = formaDe(conf, l);
            f.Informado = moeda(conf, l, 7);
            f.Diferenca = f.Liquido - f.Informado;
            d.FormasConferidas << f;
        }
    }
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
