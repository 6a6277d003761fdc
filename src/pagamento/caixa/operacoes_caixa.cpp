/*
 * Records the cash put into and taken out of a till, the operator's count at close, and
 * adjustments to a movement's payments. The interactive methods read the configuration, ask the
 * operator through m_telas and pass what was entered to the Gravar methods, which do the writing.
 * Supplies and withdrawals share noMovimento, while the count and the adjustment open transactions
 * of their own; each of them locks the till row first, so writes to one till wait for each other.
 * The Gravar methods report a failure as a reason text, which the interactive methods show.
 * m_telas may be null, and then nothing is asked or shown.
 */
#include "pagamento/caixa/operacoes_caixa.h"

#include "domain/venda/caixa.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"

#include <QRegularExpression>

namespace mesalto::pagamento::caixa {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
// Turns a code of zero or less into a null, so that "no employee" or "no client" is stored as null
// and not as a reference to code 0.
QVariant nuloSeZero(int v) { return v > 0 ? QVariant(v) : QVariant(); }
const QString MsgSemMovimento = T("O caixa não tem movimento aberto.");
const QString MsgValorZerado = T("O valor tem de ser maior que zero.");
} // namespace

// ---- Rules -------------------------------------------------------------------

TQuitacaoLimite RegraQuitacaoSuprimento(Currency Disponivel, Currency Limite, Currency Valor) {
    TQuitacaoLimite q;
    const Currency zero;
    // The new limit is what was available plus the amount supplied. With a limit of 500.00 and
    // 300.00 owed, 200.00 is available, and a supply of 300.00 gives 500.00. With -50.00
    // available, the same supply gives 250.00.
    q.NovoLimite = Disponivel + Valor;
    // The client had used up the limit exactly and pays exactly that amount, so the limit stays as
    // it is, with no update and no message.
    if (Disponivel == zero && Limite == Valor) {
        q.NovoLimite = Limite;
        return q;
    }
    q.AlteraLimite = true;
    // Available credit of zero gets here when the amount differs from the limit; the three
    // wordings are for zero, positive and negative credit.
    const char* meio = Disponivel == zero  ? "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível No Valor De  "
                       : Disponivel > zero ? "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Ainda Havia Limite Disponível No Valor De  "
                                           : "ATENÇÃO - O Limite do Cliente Será Ajustado Pois Havia Limite Disponível Negativo No Valor De  ";
    q.Mensagem = T(meio) + CurrToStr(Disponivel) + T("  O Novo Limite Do Cliente Será De  ") +
                 FormatarNumero(q.NovoLimite.paraDouble(), 2);
    return q;
}

// Has three outcomes that callers must tell apart: an empty or blank text is a count of zero, a
// text that does not parse gives nullopt, and anything else gives the amount.
std::optional<Currency> LerValorContado(const QString& Texto) {
    const QString t = Texto.trimmed();
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!TryStrToCurr(t, v))
        return std::nullopt;
    return v;
}

// Takes the number between "Modelo " and " - ". In "Modelo 12 - Resumo" the prefix ends at 7 and
// the separator is at 9, so the two characters between them give 12. A text without the prefix or
// the separator gives -1.
int NumeroModeloFechamento(const QString& Modelo) {
    static const QString prefixo = QStringLiteral("Modelo ");
    const int i = Modelo.indexOf(prefixo);
    if (i < 0)
        return -1;
    const int inicio = i + prefixo.size();
    // Searches from the start of the text, so a " - " that stands before the prefix also ends in
    // -1.
    const int p = Modelo.indexOf(QStringLiteral(" - "));
    if (p < inicio)
        return -1;
    QString digitos;
    for (const QChar ch : Modelo.mid(inicio, p - inicio))
        if (ch >= u'0' && ch <= u'9')
            digitos += ch;
    bool ok = false;
    // Characters other than digits were dropped above. If none were left, or the number is too
    // large for an int, ok is false and the answer is -1.
    const int n = digitos.toInt(&ok);
    return ok ? n : -1;
}

// Returns the first problem found, or an empty text when the adjustment can be saved. Just zero is
// refused as an amount: a negative one passes and lowers what the payment method sums to.
QString ValidarAjuste(const TAjustePagamento& a) {
    if (a.CodMovimento <= 0)
        return T("Clique na Lupa Para Selecionar o Caixa Que Sera Vinculado o Ajuste!");
    if (a.CodFormaPagamento <= 0)
        return T("Informe a Forma de Pagamento!");
    if (a.Valor == Currency())
        return T("Informe o Valor do Ajuste!");
    if (a.Motivo.trimmed().isEmpty())
        return T("Informe o Motivo do Ajuste!");
    return {};
}

// ---- Operations --------------------------------------------------------------

TOperacoesCaixa::TOperacoesCaixa(bd::Conexao& c, TCaixaRestaurante& Caixa, ITelasOperacoesCaixa* Telas)
    : m_c(c), m_caixa(Caixa), m_telas(Telas) {}

void TOperacoesCaixa::mensagem(const QString& Texto) {
    if (m_telas)
        m_telas->Mensagem(Texto);
}

TConfigOperacoesCaixa TOperacoesCaixa::Configuracao() {
    TConfigOperacoesCaixa c;
    const auto r = m_c.executar(QStringLiteral(
        "select coalesce(restcodplanocontasuprimento, 0), coalesce(restcodplanocontasangria, 0), "
        "coalesce(restgravasupsangrialivrocaixa, false), coalesce(rest_supsang_informa_cliente, false), "
        "coalesce(rest_supsang_informa_planoconta, false), "
        "coalesce(rest_quitar_todas_contas_a_receber_no_suprimento, false), "
        "coalesce(criarcontasareceberaoinformarclientesangria, false), coalesce(rest_supsang_motivo_obrigatorio, false), "
        "coalesce(rest_plano_de_contas_obrigatorio, false), coalesce(restvalorsangriazerado, false), "
        "coalesce(restsuprimentosangria2vias, false), coalesce(restconferirfechamentobrigatorio, false) "
        "from configuracao2 limit 1"));
    // With no configuration row the defaults of the struct apply. In a row that exists, the
    // coalesce calls turn each null into 0 or false.
    if (!r.linhas())
        return c;
    c.PlanoSuprimento = r.valor(0, 0).toInt();
    c.PlanoSangria = r.valor(0, 1).toInt();
    c.LivroCaixa = r.valor(0, 2).toBool();
    c.InformaCliente = r.valor(0, 3).toBool();
    c.InformaPlano = r.valor(0, 4).toBool();
    c.QuitarNoSuprimento = r.valor(0, 5).toBool();
    c.ReceberNaSangria = r.valor(0, 6).toBool();
    c.MotivoObrigatorio = r.valor(0, 7).toBool();
    c.PlanoObrigatorio = r.valor(0, 8).toBool();
    c.SangriaZerada = r.valor(0, 9).toBool();
    c.DuasVias = r.valor(0, 10).toBool();
    c.ConferirFechamento = r.valor(0, 11).toBool();
    return c;
}

// Locks the till row (the close's lock) and answers its current movement.
int TOperacoesCaixa::travarMovimento(int CodCaixa) {
    // The row lock lasts until the transaction ends, so this must be called inside one; otherwise
    // it would be released at once. A till that does not exist and a till without a movement both
    // answer 0.
    const auto r = m_c.executar(QStringLiteral("select coalesce(codmovimentoacumulado, 0) from caixa "
                                               "where codcaixa = :c for update"),
                                {{QStringLiteral("c"), CodCaixa}});
    return r.linhas() ? r.valor(0, 0).toInt() : 0;
}

// Returns the code the database gave the new row. Tipo has to be spelled exactly as the balance
// SQL compares it, or the operation would be left out of the available cash, and fechamento is
// written false for the same reason.
int TOperacoesCaixa::inserirOperacao(const char* Tipo, const TOperacaoInformada& Dados, int Movimento,
                                     bool ComCliente) {
    return m_c
        .executar(QStringLiteral("insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
                                 "valoroperacao, motivo, codfuncionarioliberacao, codmovimentoacumulado, fechamento, "
                                 "codcliente) values (:c, :f, :a, :t, :v, :mo, :l, :m, false, :cl) "
                                 "returning codoperadordecaixa"),
                  {{QStringLiteral("c"), m_caixa.CodCaixa},
                   {QStringLiteral("f"), nuloSeZero(m_caixa.CodFuncionario)},
                   {QStringLiteral("a"), Relogio::agora()},
                   {QStringLiteral("t"), QString::fromUtf8(Tipo)},
                   {QStringLiteral("v"), QVariant::fromValue(Dados.Valor)},
                   {QStringLiteral("mo"), Dados.Motivo.left(100)},
                   {QStringLiteral("l"), nuloSeZero(m_caixa.CodFuncionarioLiberacao)},
                   {QStringLiteral("m"), Movimento},
                   {QStringLiteral("cl"), ComCliente ? nuloSeZero(Dados.CodCliente) : QVariant()}})
        .unicoValor()
        .toInt();
}

void TOperacoesCaixa::lancarLivroCaixa(const TConfigOperacoesCaixa& Cfg, int CodOperador, bool Entrada,
                                       const TOperacaoInformada& Dados, int Plano, int Movimento) {
    // The cash book entry is optional: without the setting, or without an account plan, the
    // operation is still recorded and this step is skipped.
    if (!Cfg.LivroCaixa || Plano <= 0)
        return;
    QString descricao;
    // When a reason is mandatory it serves as the whole description. Otherwise one is composed: a
    // supply at till number 2 with the reason "troco" gives "Mov. Caixa: 2 - Suprimento - troco",
    // and a blank reason leaves out the last part.
    if (Cfg.MotivoObrigatorio) {
        descricao = Dados.Motivo;
    } else {
        const auto r = m_c.executar(QStringLiteral("select numerocaixa from caixa where codcaixa = :c"),
                                    {{QStringLiteral("c"), m_caixa.CodCaixa}});
        descricao = QStringLiteral("Mov. Caixa: ") + (r.linhas() ? r.valor(0, 0).toString() : QString()) +
                    (Entrada ? QStringLiteral(" - Suprimento") : QStringLiteral(" - Sangria"));
        if (!Dados.Motivo.trimmed().isEmpty())
            descricao += QStringLiteral(" - ") + Dados.Motivo;
    }
    domain::venda::TController_LivroCaixa(m_c).LancarOperacaoCaixa(CodOperador, Entrada, Dados.Valor.paraDouble(),
                                                                    descricao, Plano, Movimento);
}

void TOperacoesCaixa::quitarCliente(int CodCliente, Currency Valor, QStringList* Avisos) {
    // Locks the client's row, so the limit read here cannot change before it is rewritten below.
    // The second column is the limit less the receivables with nothing received yet: a limit of
    // 500.00 with debts of 120.00 and 80.00 leaves 300.00.
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(c.limite, 0), coalesce(c.limite, 0) - greatest(coalesce((select sum(r.valor) "
                       "from contasareceber r where r.codcliente = c.codcliente and coalesce(r.valorrecebido, 0) = 0), "
                       "0), 0) from cliente c where c.codcliente = :c for update of c"),
        {{QStringLiteral("c"), CodCliente}});
    if (!r.linhas())
        return;
    const Currency limite = Currency::deTexto(r.valor(0, 0).toString());
    const Currency disponivel = Currency::deTexto(r.valor(0, 1).toString());
    const TQuitacaoLimite q = RegraQuitacaoSuprimento(disponivel, limite, Valor);
    const QDate hoje = Relogio::hoje();
    // Has to come after the select above, which needs the debts still open to work out the
    // available credit. It settles the client's open receivables in full, whatever the amount
    // supplied; Valor enters just the limit rule.
    m_c.executar(QStringLiteral("update contasareceber set datarecebido = :h, valorrecebido = valor, situacao = '1', "
                                "dataquitacao = :h, obsquitacao = 'pago atraves do suprimento' "
                                "where codcliente = :c and coalesce(valorrecebido, 0) <= 0"),
                 {{QStringLiteral("h"), hoje}, {QStringLiteral("c"), CodCliente}});
    if (q.AlteraLimite)
        m_c.executar(QStringLiteral("update cliente set limite = :l where codcliente = :c"),
                     {{QStringLiteral("l"), QVariant::fromValue(q.NovoLimite)}, {QStringLiteral("c"), CodCliente}});
    if (Avisos && !q.Mensagem.isEmpty())
        *Avisos << q.Mensagem;
}

// One operation on the current movement: a positive value, the till row
// locked, the body run in the transaction; 0 and the reason on any failure.
template <class Corpo>
int TOperacoesCaixa::noMovimento(Currency Valor, QString* Motivo, Corpo corpo) {
    // Refused before the configuration is read or a transaction opened, so a zero or negative
    // amount costs no database work.
    if (Valor <= Currency()) {
        if (Motivo)
            *Motivo = T("Informe um valor maior que zero.");
        return 0;
    }
    try {
        const TConfigOperacoesCaixa cfg = Configuracao();
        bd::Transacao t(m_c);
        // The movement is read again under the lock instead of being taken from the caller,
        // because the till may have been closed while the operator was typing.
        const int movimento = travarMovimento(m_caixa.CodCaixa);
        if (movimento < 1) {
            if (Motivo)
                *Motivo = MsgSemMovimento;
            return 0;
        }
        // If the body throws, confirmar is skipped and the handler below turns the exception into
        // a reason. The operation, the settled debts and the book entry thus depend on one
        // confirmation.
        const int cod = corpo(cfg, movimento);
        t.confirmar();
        return cod;
    } catch (const std::exception& e) {
        if (Motivo)
            *Motivo = erros::RegistrarErroOperador(e, QStringLiteral("TOperacoesCaixa.noMovimento"));
        return 0;
    }
}

int TOperacoesCaixa::GravarSuprimento(const TOperacaoInformada& Dados, QString* Motivo, QStringList* Avisos) {
    // Warnings are gathered here and handed over once the operation is confirmed, so a supply that
    // failed does not announce a new credit limit.
    QStringList avisos;
    const int cod = noMovimento(Dados.Valor, Motivo, [&](const TConfigOperacoesCaixa& cfg, int movimento) {
        // The client is stored on the operation only if the setting to inform one is on, whereas
        // settling the debts below depends on its own setting and on a client code being present.
        const bool comCliente = cfg.InformaCliente && Dados.CodCliente > 0;
        const int c = inserirOperacao("Suprimento", Dados, movimento, comCliente);
        if (cfg.QuitarNoSuprimento && Dados.CodCliente > 0)
            quitarCliente(Dados.CodCliente, Dados.Valor, &avisos);
        lancarLivroCaixa(cfg, c, true, Dados, Dados.CodPlanoConta, movimento);
        return c;
    });
    if (cod > 0 && Avisos)
        *Avisos << avisos;
    return cod;
}

int TOperacoesCaixa::GravarSangria(const TOperacaoInformada& Dados, QString* Motivo) {
    // The operation itself is stored without a client, even when one was given; the client goes on
    // the receivable created below.
    return noMovimento(Dados.Valor, Motivo, [&](const TConfigOperacoesCaixa& cfg, int movimento) {
        const int cod = inserirOperacao("Sangria", Dados, movimento, false);
        lancarLivroCaixa(cfg, cod, false, Dados, Dados.CodPlanoConta, movimento);
        // Needs the setting, an account plan and a client together; lacking one of them, the
        // withdrawal is recorded without a receivable.
        if (cfg.ReceberNaSangria && Dados.CodPlanoConta > 0 && Dados.CodCliente > 0) {
            const QDate hoje = Relogio::hoje();
            // The receivable is issued and due on the same day, and its document number is the
            // code of the withdrawal, which ties the two together. With valorrecebido at 0 it
            // counts as open, so a later supply that settles the client's debts includes it.
            m_c.executar(QStringLiteral("insert into contasareceber (codcliente, codplanoconta, documento, dataemissao, "
                                        "datavencimento, valor, observacao, situacao, valorrecebido) values "
                                        "(:cl, :p, :d, :h, :h, :v, :o, '0', 0)"),
                         {{QStringLiteral("cl"), Dados.CodCliente},
                          {QStringLiteral("p"), Dados.CodPlanoConta},
                          {QStringLiteral("d"), QString::number(cod)},
                          {QStringLiteral("h"), hoje},
                          {QStringLiteral("v"), QVariant::fromValue(Dados.Valor)},
                          {QStringLiteral("o"), Dados.Motivo.left(255)}});
        }
        return cod;
    });
}

// Runs after the operation has been confirmed, so a printer failure must not look like a failed
// operation. The exception is caught and shown as a message of its own, and the caller goes on to
// report success.
void TOperacoesCaixa::imprimir(int CodOperador, const TConfigOperacoesCaixa& Cfg) {
    if (!m_telas)
        return;
    try {
        m_telas->ImprimirComprovante(CodOperador, Cfg.DuasVias ? 2 : 1);
    } catch (const std::exception& e) {
        qWarning("Comprovante da operação de caixa %d não impresso: %s", CodOperador, e.what());
        mensagem(T("A operação foi gravada, mas o comprovante não foi impresso: ") +
                 erros::RegistrarErroOperador(e, QStringLiteral("TOperacoesCaixa.imprimir")));
    }
}

bool TOperacoesCaixa::RealizarSuprimento(bool /*Abertura*/) {
    // inserirOperacao stores this employee on the new row. Without clearing it, a release given
    // for an earlier operation would be recorded on this one.
    m_caixa.CodFuncionarioLiberacao = 0;
    int cod = 0;
    QString motivo;
    QStringList avisos;
    bool desistiu = false;
    const TConfigOperacoesCaixa cfg = Configuracao();
    // An early check that avoids opening the dialog for nothing; noMovimento repeats it under the
    // lock, and that second check is the one that counts.
    if (m_caixa.CodMovimentoAtual() >= 1) {
        TOperacaoInformada d;
        d.CodPlanoConta = cfg.PlanoSuprimento;
        // Without screens desistiu stays false and the method ends as a failure. With screens, a
        // refused dialog is a cancellation, which has its own message.
        if (!m_telas || !m_telas->InformarSuprimento(d, cfg))
            desistiu = m_telas != nullptr;
        else if (d.Valor > Currency())
            cod = GravarSuprimento(d, &motivo, &avisos);
        else
            motivo = MsgValorZerado;
    } else {
        motivo = MsgSemMovimento;
    }
    for (const QString& a : avisos)
        mensagem(a);
    // A code above zero means the operation is already stored, so printing comes first and the
    // success message follows whether or not the receipt came out.
    if (cod > 0) {
        imprimir(cod, cfg);
        mensagem(T("Suprimento de Caixa Realizado com Sucesso."));
    } else if (desistiu) {
        // Cancelled by the operator: nothing failed.
        mensagem(T("Suprimento cancelado: nada foi lançado no caixa."));
    } else {
        mensagem(T("Não Foi Possível Realizar o Suprimento de Caixa.") +
                 (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo));
    }
    return cod > 0;
}

bool TOperacoesCaixa::RealizarSangria() {
    m_caixa.CodFuncionarioLiberacao = 0;
    int cod = 0;
    bool desistiu = false;
    QString motivo;
    const TConfigOperacoesCaixa cfg = Configuracao();
    if (m_caixa.CodMovimentoAtual() >= 1) {
        const Currency disponivel = m_caixa.SaldoDisponivelSangria();
        // With SangriaZerada on, an empty till does not stop the operator from reaching the
        // dialog.
        if (disponivel <= Currency() && !cfg.SangriaZerada) {
            mensagem(T("Não há Saldo Suficiente Para Realizar Sangria"));
        } else {
            TOperacaoInformada d;
            // The amount the dialog starts with: zero under SangriaZerada, so the operator has to
            // type it, and otherwise the whole available cash.
            d.Valor = cfg.SangriaZerada ? Currency() : disponivel;
            d.CodPlanoConta = cfg.PlanoSangria;
            if (!m_telas || !m_telas->InformarSangria(d, cfg))
                desistiu = m_telas != nullptr;
            else if (d.Valor > Currency())
                cod = GravarSangria(d, &motivo);
            else
                motivo = MsgValorZerado;
        }
    } else {
        motivo = MsgSemMovimento;
    }
    if (cod > 0) {
        imprimir(cod, cfg);
        mensagem(T("Sangria Realizada com Sucesso."));
    } else if (desistiu) {
        mensagem(T("Sangria cancelada: nada foi retirado do caixa."));
    } else {
        mensagem(T("Não Foi Possível Realizar a Sangria.") +
                 (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo));
    }
    return cod > 0;
}

// Lists the payment methods to count, each starting from "0,00". With "Cartão", "Dinheiro" and
// "Vale" on the list and just "Vale" given a position, 5, the order values are 1, 0 and 5, so
// "Dinheiro" comes first, then "Cartão", then "Vale". Equal values are ordered by description.
QList<TLinhaContagem> TOperacoesCaixa::FormasContagem() {
    // posicao first; else "Dinheiro" at 0; else the alphabetical place.
    const auto r = m_c.executar(QStringLiteral(
        "select codformapagamento, descricao from (select codformapagamento, descricao, "
        "coalesce(posicao, case when descricao = 'Dinheiro' then 0 else "
        "row_number() over (order by descricao) end) as ordem from formapagamento "
        "where nomepagamentonfce is not null and nomepagamentonfce <> 'Sem pagamento' "
        "and coalesce(exibirpdv, false)) f order by ordem, descricao"));
    QList<TLinhaContagem> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString(), QStringLiteral("0,00")});
    return l;
}

// Replaces the movement's stored count with the given lines. Each text is parsed before the
// transaction starts, so one bad line leaves the earlier count as it was.
bool TOperacoesCaixa::GravarContagem(int CodMovimento, const QList<TLinhaContagem>& Linhas, QString* Motivo) {
    QList<QPair<int, Currency>> valores;
    for (const auto& l : Linhas) {
        const auto v = LerValorContado(l.Texto);
        if (!v) {
            // Both texts go into one arg call, so a "%1" or "%2" typed by the operator is not
            // taken for a placeholder.
            if (Motivo)
                *Motivo = T("Valor inválido em %1: \"%2\". Informe um valor como 1.234,56.").arg(l.Descricao, l.Texto);
            return false;
        }
        // Methods counted as zero get no row, which makes no difference to a sum of the count.
        if (*v != Currency())
            valores.append({l.CodFormaPagamento, *v});
    }
    try {
        bd::Transacao t(m_c);
        // Called for its lock; the movement it returns is not used, since the caller names the one
        // to write.
        travarMovimento(m_caixa.CodCaixa);
        // Deleting first makes saving twice harmless: the second count takes the place of the
        // first and is not added to it.
        m_c.executar(QStringLiteral("delete from conferenciafechamento where codmovimentoacumulado = :m"),
                     {{QStringLiteral("m"), CodMovimento}});
        for (const auto& [forma, valor] : valores)
            m_c.executar(QStringLiteral("insert into conferenciafechamento (codmovimentoacumulado, codformapagamento, "
                                        "valor) values (:m, :f, :v)"),
                         {{QStringLiteral("m"), CodMovimento},
                          {QStringLiteral("f"), forma},
                          {QStringLiteral("v"), QVariant::fromValue(valor)}});
        t.confirmar();
        return true;
    } catch (const std::exception& e) {
        if (Motivo)
            *Motivo = erros::RegistrarErroOperador(e, QStringLiteral("TOperacoesCaixa.GravarContagem"));
        return false;
    }
}

// Writes just the cash book entry for a withdrawal whose operation row the caller already has. The
// configured withdrawal plan is used, so with none configured nothing is written. It opens no
// transaction and catches nothing, so an exception reaches the caller.
void TOperacoesCaixa::LancarSangriaFechamento(int CodOperadorDeCaixa, Currency Valor, const QString& Motivo,
                                              int CodMovimento) {
    const TConfigOperacoesCaixa cfg = Configuracao();
    lancarLivroCaixa(cfg, CodOperadorDeCaixa, false, {Valor, Motivo, cfg.PlanoSangria, 0}, cfg.PlanoSangria,
                     CodMovimento);
}

// Unlike GravarContagem it does not catch exceptions, so a database error here also passes through
// ConferirFechamento to its caller.
void TOperacoesCaixa::ExcluirContagem(int CodMovimento) {
    bd::Transacao t(m_c);
    travarMovimento(m_caixa.CodCaixa);
    m_c.executar(QStringLiteral("delete from conferenciafechamento where codmovimentoacumulado = :m"),
                 {{QStringLiteral("m"), CodMovimento}});
    t.confirmar();
}

// Answers whether the close may go on. It is true at once when the count is not mandatory, and
// otherwise true only after a count has been saved.
bool TOperacoesCaixa::ConferirFechamento(int CodMovimento) {
    if (!Configuracao().ConferirFechamento)
        return true;
    // An earlier count of this movement is dropped before asking, so that amounts from a previous
    // attempt are not taken for the present one.
    ExcluirContagem(CodMovimento);
    QList<TLinhaContagem> linhas = FormasContagem();
    // The dialog stays open until its texts are all amounts or it is cancelled.
    while (m_telas && m_telas->InformarContagem(linhas)) {
        QString motivo;
        // On failure the loop goes round with the same list, so the operator sees the reason and
        // then gets the dialog again.
        if (GravarContagem(CodMovimento, linhas, &motivo))
            return true;
        mensagem(motivo);
    }
    // Reached when the operator cancels or there are no screens. The close is refused and no count
    // is left behind.
    ExcluirContagem(CodMovimento);
    return false;
}

// Lists the restaurant tills' movements that started on the given day, from midnight up to but not
// including the next midnight. One opened at 22:00 and closed at 02:00 belongs to the day it
// opened.
QList<TMovimentoAjuste> TOperacoesCaixa::MovimentosDoDia(const QDate& Dia) {
    const auto r = m_c.executar(
        QStringLiteral("select m.codmovimentoacumulado, m.codcaixa, c.numerocaixa, f.nome, m.datainicial, m.datafinal "
                       "from movimentoacumulado m join caixa c on c.codcaixa = m.codcaixa "
                       "left join funcionario f on f.codfuncionario = m.codfuncionario "
                       "where coalesce(c.restaurante, false) and m.datainicial >= :d and m.datainicial < :d2 "
                       "order by m.datainicial, m.codmovimentoacumulado"),
        {{QStringLiteral("d"), QDateTime(Dia, QTime(0, 0))}, {QStringLiteral("d2"), QDateTime(Dia.addDays(1), QTime(0, 0))}});
    QList<TMovimentoAjuste> l;
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toInt(), r.valor(i, 1).toInt(), r.valor(i, 2).toString(), r.valor(i, 3).toString(),
                  r.valor(i, 4).toDateTime(), r.valor(i, 5).toDateTime()});
    return l;
}

// The legacy restaurant data module's adjustment and movement sets (TDMRestaurante) are this routine's statements.
bool TOperacoesCaixa::GravarAjuste(const TAjustePagamento& a, QString* Motivo) {
    // Checked before the transaction, so an incomplete adjustment takes no lock.
    const QString erro = ValidarAjuste(a);
    if (!erro.isEmpty()) {
        if (Motivo)
            *Motivo = erro;
        return false;
    }
    try {
        bd::Transacao t(m_c);
        // Locks the till named in the adjustment, which need not be the one this object works on.
        travarMovimento(a.CodCaixa);
        // Asking for the till as well as the movement rejects a movement that belongs to another
        // till. The start date it brings back becomes the adjustment's date.
        const auto r = m_c.executar(QStringLiteral("select datainicial from movimentoacumulado "
                                                   "where codmovimentoacumulado = :m and codcaixa = :c"),
                                    {{QStringLiteral("m"), a.CodMovimento}, {QStringLiteral("c"), a.CodCaixa}});
        if (!r.linhas()) {
            if (Motivo)
                *Motivo = T("O movimento escolhido não existe neste caixa.");
            return false;
        }
        // Bound to the movement: dated at its start, not when it was typed.
        m_c.executar(QStringLiteral("insert into ajustepagamentorest (datahora, codformapagamento, valor, motivo, "
                                    "codfuncionario, codcaixa, codmovimentoacumulado) values (:d, :f, :v, :mo, :fu, :c, :m)"),
                     {{QStringLiteral("d"), r.valor(0, 0)},
                      {QStringLiteral("f"), a.CodFormaPagamento},
                      {QStringLiteral("v"), QVariant::fromValue(a.Valor)},
                      {QStringLiteral("mo"), a.Motivo.left(1000)},
                      {QStringLiteral("fu"), nuloSeZero(m_caixa.CodFuncionario)},
                      {QStringLiteral("c"), a.CodCaixa},
                      {QStringLiteral("m"), a.CodMovimento}});
        t.confirmar();
        return true;
    } catch (const std::exception& e) {
        if (Motivo)
            *Motivo = erros::RegistrarErroOperador(e, QStringLiteral("TOperacoesCaixa.GravarAjuste"));
        return false;
    }
}

// A cancelled dialog and a rejected adjustment share the same heading, but the rejected one adds
// the reason on a second line. Without screens it ends as cancelled and returns false.
bool TOperacoesCaixa::AjustarPagamentos() {
    TAjustePagamento a;
    QString motivo;
    if (m_telas && m_telas->InformarAjuste(a)) {
        if (GravarAjuste(a, &motivo)) {
            mensagem(T("Ajuste Gravado!"));
            return true;
        }
        mensagem(T("Ajuste Cancelado!") + QStringLiteral("\r\n") + motivo);
        return false;
    }
    mensagem(T("Ajuste Cancelado!"));
    return false;
}

} // namespace mesalto::pagamento::caixa
