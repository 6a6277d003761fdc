/*
 * Keeps a workstation's till and its cash period in the database: finds or creates the till, opens
 * and closes periods, and rolls a period over when the day changes. DefinirCaixaRestaurante has to
 * succeed first, because the later queries use the CodCaixa it sets. Opening and closing follow
 * one pattern: a quick unlocked read, any questions to the operator, then a transaction that locks
 * the till row, reads it again and writes. The private abrirMovimento and fecharMovimento do the
 * writing and leave the commit to their caller. Receipts and reports come after that commit,
 * through the optional screens object.
 */
#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/caixa/leitura_serial.h"
#include "pagamento/caixa/leituras_movimento.h"

#include "domain/controllers/caixa_contingencia.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/arquivo_ini.h"

namespace mesalto::pagamento::caixa {

namespace {

// The literals here hold accented Portuguese, so they are decoded as UTF-8 explicitly.
QString T(const char* s) { return QString::fromUtf8(s); }

} // namespace

TCaixaRestaurante::TCaixaRestaurante(bd::Conexao& c, ITelasCaixa* Telas) : m_c(c), m_telas(Telas) {}

// Without a screens object the text is dropped, so the class also works with nobody to talk to.
void TCaixaRestaurante::mensagem(const QString& Texto) {
    if (m_telas)
        m_telas->Mensagem(Texto);
}

// Read from the database at each call, so a changed setting takes effect without a restart. A
// missing configuration row or a null counts as unsupervised.
bool TCaixaRestaurante::OperadorRestauranteAtivo() {
    const auto r = m_c.executar(QStringLiteral("select coalesce(operadorrestaurante, false) from configuracao limit 1"));
    return r.linhas() && r.valor(0, 0).toBool();
}

// Several tills may share a number; the lowest code wins, so the answer is stable. An empty text
// means no till has it.
QString TCaixaRestaurante::CodigoCaixaPorNumero(const QString& Numero) {
    const auto r = m_c.executar(QStringLiteral("select codcaixa from caixa where numerocaixa = :n order by codcaixa limit 1"),
                                {{QStringLiteral("n"), Numero}});
    return r.linhas() ? QString::number(r.valor(0, 0).toInt()) : QString();
}

// The new till's number is its own code: if the sequence gives 7, the row gets codcaixa 7 and
// numerocaixa "7". On failure the answer is an empty text instead of an exception, and
// DefinirCaixaRestaurante then ends in its invalid-till branch.
QString TCaixaRestaurante::CriarCaixaRestaurante() {
    try {
        bd::Transacao t(m_c);
        const int cod = m_c.executar(QStringLiteral("select nextval('caixa_codcaixa_seq')")).unicoValor().toInt();
        m_c.executar(QStringLiteral(
                         "insert into caixa (codcaixa, restaurante, numerocaixa, operadoraberto, status, "
                         "tamanhofontelistaprodutos, negritofontelistaprodutos, diaaberto, emcontigencia, "
                         "qtdemcontigencia, atualizarcontigencia, retaguarda) values (:c, true, :n, false, 'Livre', "
                         "8, false, false, false, 0, false, false)"),
                     {{QStringLiteral("c"), cod}, {QStringLiteral("n"), QString::number(cod)}});
        t.confirmar();
        return QString::number(cod);
    } catch (const std::exception&) {
        return {};
    }
}

bool TCaixaRestaurante::DefinirCaixaRestaurante(const QString& CaminhoIni) {
    shell::ArquivoIni ini(CaminhoIni);
    const QString secao = QStringLiteral("RESTAURANTE");
    const QString numero = ini.ler(secao, QStringLiteral("caixa")).trimmed();
    QString codigo = ini.ler(secao, QStringLiteral("codcaixa")).trimmed();
    bool mudou = false;
    // An INI with only the till number is completed once: caixa=3 with no codcaixa looks up number
    // 3 and, if that till has code 7, stores codcaixa=7. Later starts go by the code.
    if (!numero.isEmpty() && codigo.isEmpty()) {
        codigo = CodigoCaixaPorNumero(numero);
        mudou = true;
    }
    bool numeroOk = false;
    const int lido = codigo.toInt(&numeroOk);
    // A code that is not a number is looked up as 0, so bad text takes the same path as a till
    // that is gone.
    if (!domain::TController_Caixa(m_c).Existe(numeroOk ? lido : 0)) {
        // Must run before the clear below: a stale code needs to be erased from the INI, while one
        // that was already empty needs no write for that.
        mudou = mudou || !codigo.isEmpty();
        codigo.clear();
    }
    // Captures by reference, so it writes whatever codigo holds when it is called, including the
    // empty text that clears the entry.
    const auto gravar = [&] {
        ini.escrever(secao, QStringLiteral("codcaixa"), codigo);
        ini.gravar();
    };
    // Saved before the operator is asked anything, so a stale code is gone from the INI even if
    // the program ends at the chooser.
    if (mudou)
        gravar();
    if (codigo.isEmpty()) {
        if (OperadorRestauranteAtivo()) {
            // Supervised mode does not create a till by itself; somebody has to pick one. No
            // screens object counts as no choice.
            const int escolhido = m_telas ? m_telas->SelecionarCaixa() : 0;
            if (escolhido <= 0) {
                mensagem(T("Caixa Não Definido, Impossível Continuiar"));
                if (m_telas)
                    m_telas->EncerrarPrograma();
                return false;
            }
            // Not saved here, because SelecionarCaixa writes the choice to the INI itself.
            codigo = QString::number(escolhido);
        } else {
            // Unsupervised, a workstation without a till gets a new one silently. If the creation
            // failed, codigo is empty and becomes code 0 in the check below.
            codigo = CriarCaixaRestaurante();
            gravar();
        }
    }
    // All the paths meet here, whether the code was stored, looked up, chosen or just created: the
    // till must exist and be flagged as a restaurant till.
    const auto r = m_c.executar(QStringLiteral("select coalesce(restaurante, false) from caixa where codcaixa = :c"),
                                {{QStringLiteral("c"), codigo.toInt()}});
    if (!r.linhas() || !r.valor(0, 0).toBool()) {
        mensagem(T("Caixa Inválido!"));
        // The rejected code is erased, so the next start chooses or creates again instead of
        // failing on the same entry.
        codigo.clear();
        gravar();
        if (m_telas)
            m_telas->EncerrarPrograma();
        return false;
    }
    // Set on success alone; after a false answer CodCaixa keeps its former value.
    CodCaixa = codigo.toInt();
    return true;
}

// Reads the till with its current movement. Travar holds the row until the transaction ends, so it
// is meant for use inside one. The lock names c because PostgreSQL refuses FOR UPDATE on the
// nullable side of an outer join, and m is null when no movement is open.
TCaixaRestaurante::LinhaCaixa TCaixaRestaurante::lerCaixa(bool Travar) {
    LinhaCaixa l;
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(c.operadoraberto, false), coalesce(c.codmovimentoacumulado, 0), "
                       "coalesce(m.supervisor, false), m.datainicial from caixa c left join movimentoacumulado m "
                       "on m.codmovimentoacumulado = c.codmovimentoacumulado where c.codcaixa = :c") +
            (Travar ? QStringLiteral(" for update of c") : QString()),
        {{QStringLiteral("c"), CodCaixa}});
    // An unknown till gives the defaults: not existing, closed, movement 0.
    if (!r.linhas())
        return l;
    l.existe = true;
    l.aberto = r.valor(0, 0).toBool();
    l.movimento = r.valor(0, 1).toInt();
    l.supervisor = r.valor(0, 2).toBool();
    // Null without a movement, which gives an invalid date; callers test isValid before comparing
    // days.
    l.inicio = r.valor(0, 3).toDateTime();
    return l;
}

// An unlocked read, good for display or a first check. Code that writes reads again through
// lerCaixa(true).
int TCaixaRestaurante::CodMovimentoAtual() { return lerCaixa(false).movimento; }

QString TCaixaRestaurante::NomeOperadorAberto() {
    if (!OperadorRestauranteAtivo())
        return {};
    const LinhaCaixa l = lerCaixa(false);
    if (!l.aberto)
        return {};
    // The movement names its operator directly. A till that is open without a movement falls back
    // on the latest 'Abertura' entry made since the till's last opening date.
    bd::Resultado r = l.movimento > 0
        ? m_c.executar(QStringLiteral("select f.codfuncionario, f.nome from movimentoacumulado m join funcionario f "
                                      "on f.codfuncionario = m.codfuncionario where m.codmovimentoacumulado = :m"),
                       {{QStringLiteral("m"), l.movimento}})
        : m_c.executar(QStringLiteral("select f.codfuncionario, f.nome from operadordecaixa o join caixa c "
                                      "on c.codcaixa = o.codcaixa join funcionario f on f.codfuncionario = "
                                      "o.codfuncionario where o.codcaixa = :c and o.tipo = 'Abertura' and "
                                      "o.datahoraaberutra >= c.dataultimaabertura order by o.datahoraaberutra desc "
                                      "limit 1"),
                       {{QStringLiteral("c"), CodCaixa}});
    if (!r.linhas())
        return {};
    // A side effect to keep in mind: asking for the name also changes the employee that later
    // openings and withdrawals are recorded under.
    CodFuncionario = r.valor(0, 0).toInt();
    return r.valor(0, 1).toString();
}

// Expects the caller's transaction with the till row locked and no movement open; it checks
// neither. Answers the new movement's code.
int TCaixaRestaurante::abrirMovimento(int Operador, bool Supervisor) {
    // One instant for both the movement's start and the till's opening date, so the two agree
    // exactly.
    const QDateTime agora = Relogio::agora();
    // The till's last period, closed with orders paid but still open: their
    // payments were listed apart on its paper and never counted; they move
    // to the new period, which counts them once the orders are finished.
    const auto ultimo = m_c.executar(QStringLiteral("select codmovimentoacumulado from movimentoacumulado "
                                                    "where codcaixa = :c and datafinal is not null "
                                                    "order by codmovimentoacumulado desc limit 1"),
                                     {{QStringLiteral("c"), CodCaixa}});
    // In a day change this is the period that fecharMovimento ended moments earlier in the same
    // transaction, since its datafinal is already visible here. 0 means the till has no closed
    // period and nothing to take over.
    const int anterior = ultimo.linhas() ? ultimo.valor(0, 0).toInt() : 0;
    const int mov = m_c.executar(QStringLiteral("insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, "
                                                "supervisor) values (:c, :f, :a, :s) returning codmovimentoacumulado"),
                                 {{QStringLiteral("c"), CodCaixa},
                                  {QStringLiteral("f"), Operador},
                                  {QStringLiteral("a"), agora},
                                  {QStringLiteral("s"), Supervisor}})
                        .unicoValor()
                        .toInt();
    // Two sources make the list: orders still left out of the balance now, and orders the stored
    // paper listed as left out.
    if (anterior > 0) {
        QStringList pedidos;
        for (const auto& p : PagosForaDoSaldo(anterior))
            pedidos << QString::number(p.CodEntrega);
        // and those its paper listed apart that were finished while the till
        // stayed closed (a batch close): that paper never counted them either
        const auto listados = m_c.executar(QStringLiteral("select (f->>'e')::int from fechamentoimpresso i, "
                                                          "json_array_elements(cast(i.dados as json)->'fora') f "
                                                          "where i.codmovimentoacumulado = :m"),
                                           {{QStringLiteral("m"), anterior}});
        // The sources overlap, so duplicates are skipped: 12 and 15 still open, with 12 and 18 on
        // the paper, give 12, 15, 18.
        for (int i = 0; i < listados.linhas(); ++i)
            if (!pedidos.contains(listados.valor(i, 0).toString()))
                pedidos << listados.valor(i, 0).toString();
        // The codes travel as one text, "12,15,18", which the database splits into an integer
        // array. The movement condition matters: an order may also have payments in other periods,
        // and those stay where they are, as do cancelled ones.
        if (!pedidos.isEmpty())
            m_c.executar(QStringLiteral("update pagamentoparcial set codmovimentoacumulado = :novo "
                                        "where codentrega = any(string_to_array(:e, ',')::int[]) "
                                        "and codmovimentoacumulado = :m and not coalesce(cancelado, false)"),
                         {{QStringLiteral("novo"), mov},
                          {QStringLiteral("e"), pedidos.join(QLatin1Char(','))},
                          {QStringLiteral("m"), anterior}});
    }
    // Links the till to the new movement and restarts its daily sequence at 0. It runs in the same
    // transaction as the insert, so the till does not point to a movement that was rolled back.
    m_c.executar(QStringLiteral("update caixa set operadoraberto = true, codfuncionarioaberturadia = :f, "
                                "datadiaaberto = :a, codmovimentoacumulado = :m, sequenciadiaria = 0 "
                                "where codcaixa = :c"),
                 {{QStringLiteral("f"), Operador},
                  {QStringLiteral("a"), agora},
                  {QStringLiteral("m"), mov},
                  {QStringLiteral("c"), CodCaixa}});
    return mov;
}

// False covers several cases: already open, chooser cancelled, another operator chosen, nobody
// logged in, or a till that is missing or was opened meanwhile. Database errors are not caught
// here and reach the caller.
bool TCaixaRestaurante::AbrirOperador() {
    if (lerCaixa(false).aberto)
        return false;
    // Supervised mode asks who opens; otherwise the logged-in employee does.
    const bool supervisionado = OperadorRestauranteAtivo();
    // The chooser is asked before the till row is locked.
    const int operador = supervisionado ? (m_telas ? m_telas->SelecionarOperador() : 0) : CodFuncionario;
    // Lets ExecutarAberturaOperador tell a cancelled choice from a failure. A missing screens
    // object counts as cancelled too.
    m_escolhaCancelada = supervisionado && operador <= 0;
    // The chosen operator has to be the one logged in: with employee 4 logged in, choosing 9 shows
    // the message and opens nothing. Unsupervised, both values are the same and this cannot apply.
    if (operador >= 1 && operador != CodFuncionario) {
        const QString nome = m_c.executar(QStringLiteral("select nome from funcionario where codfuncionario = :f"),
                                          {{QStringLiteral("f"), operador}})
                                 .unicoValor()
                                 .toString();
        mensagem(T("O operador selecionado (") + nome + T(") não é o mesmo que efetuou o login.") +
                 QStringLiteral("\r\n") + T("Para usar este operador, faça login com o próprio usuário dele."));
        return false;
    }
    if (operador <= 0)
        return false;
    bd::Transacao t(m_c);
    // Read again under the lock: another workstation may have opened this till while the chooser
    // was on screen, and a second movement would replace the first on the till row.
    const LinhaCaixa l = lerCaixa(true);
    if (!l.existe || l.aberto)
        return false;
    // The mode is stored on the movement; VerificarOperadorAberto later accepts it in supervised
    // mode by that flag.
    abrirMovimento(operador, supervisionado);
    t.confirmar();
    return true;
}

// The flag is reset first because AbrirOperador may return before setting it, when the till is
// already open. An earlier cancellation would then be reported again.
void TCaixaRestaurante::ExecutarAberturaOperador() {
    m_escolhaCancelada = false;
    if (AbrirOperador()) {
        mensagem(T("Operador Aberto com Sucesso."));
        if (m_telas)
            m_telas->ExecutarSuprimento();
    } else if (m_escolhaCancelada) {
        // Leaving the chooser is the operator's choice, not a failure: said as such.
        mensagem(T("Abertura cancelada: o caixa continua fechado."));
    } else {
        mensagem(T("Não Foi Possível Abrir o Operador."));
    }
}

TSaldoMovimento TCaixaRestaurante::SaldoMovimento(int CodMovimento) {
    // read on every close and withdrawal: planned once per session
    const auto r = m_c.executarPreparado(QStringLiteral("with ") + detalhe::SqlPagamentosDoMovimento() + QStringLiteral(", ") +
                                    detalhe::SqlSaldoDoMovimento() + QStringLiteral(" select * from mov_saldo"),
                                {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("agora"), Relogio::agora()}});
    // No row gives a balance of zeros, so callers need no separate test.
    return r.linhas() ? detalhe::SaldoDaLinha(r, 0, 0) : TSaldoMovimento{};
}

// Uses the cash the system expects, not the counted cash. Without a movement it asks for movement
// 0.
Currency TCaixaRestaurante::SaldoDisponivelSangria() { return SaldoMovimento(CodMovimentoAtual()).Disponivel; }

QList<TPedidoForaDoSaldo> TCaixaRestaurante::PagosForaDoSaldo(int CodMovimento) {
    const auto r = m_c.executar(detalhe::SqlForaDoSaldo() + QStringLiteral(" order by 1"),
                                {{QStringLiteral("m"), CodMovimento}});
    QList<TPedidoForaDoSaldo> l;
    for (int i = 0; i < r.linhas(); ++i)
        l << detalhe::ForaDoSaldoDaLinha(r, i);
    return l;
}

// An order of Tipo "BALCAO", in any letter case, with code 15, no status and 20 in cash gives
// "Balcão 15 (em aberto): dinheiro 20,00, total 20,00". The status and both amounts go in one arg
// call, so a "%4" inside a status would not be taken for a placeholder.
QString TCaixaRestaurante::DescreverForaDoSaldo(const QList<TPedidoForaDoSaldo>& Pedidos) {
    QStringList linhas;
    for (const auto& p : Pedidos)
        linhas << T("%1 %2 (%3): dinheiro %4, total %5")
                      .arg(p.Tipo.compare(QLatin1String("BALCAO"), Qt::CaseInsensitive) == 0 ? T("Balcão") : T("Entrega"))
                      .arg(p.CodEntrega)
                      .arg(p.Status.isEmpty() ? T("em aberto") : p.Status, FormatarNumero(p.Dinheiro.paraDouble()),
                           FormatarNumero(p.Liquido.paraDouble()));
    return linhas.join(QStringLiteral("\r\n"));
}

// Ends the movement inside the caller's transaction (the caixa row locked):
// its end, the withdrawal of all its cash, the till row. Answers the
// withdrawal's code, 0 when there was no cash to take.
int TCaixaRestaurante::fecharMovimento(int Movimento, bool& Supervisor) {
    // The same instant marks the end of the movement, the withdrawal and its reason text.
    const QDateTime agora = Relogio::agora();
    Supervisor = m_c.executar(QStringLiteral("select coalesce(supervisor, false) from movimentoacumulado "
                                             "where codmovimentoacumulado = :m"),
                              {{QStringLiteral("m"), Movimento}})
                     .unicoValor()
                     .toBool();
    // abrirMovimento recognises a closed period by this date when it looks for payments to carry
    // over.
    m_c.executar(QStringLiteral("update movimentoacumulado set datafinal = :a where codmovimentoacumulado = :m"),
                 {{QStringLiteral("a"), agora}, {QStringLiteral("m"), Movimento}});
    // After a count the cash that leaves is what the operator counted; the
    // paper says how far it is from what the system expected.
    const TSaldoMovimento s = SaldoMovimento(Movimento);
    // With 500 expected and 480 counted, a close after a count withdraws 480; any other close
    // withdraws 500.
    const Currency saldo = m_sangriaDoContado ? s.Conferido : s.Disponivel;
    int sangria = 0;
    // A zero or negative balance records no withdrawal, and the 0 returned tells
    // depoisDoFechamento that there is no receipt.
    if (saldo > Currency()) {
        // The employee is outer joined by parameter, so the till number still comes back when
        // nobody is logged in and only the name stays empty.
        const auto r = m_c.executar(QStringLiteral("select c.numerocaixa, f.nome from caixa c left join funcionario f "
                                                   "on f.codfuncionario = :f where c.codcaixa = :c"),
                                    {{QStringLiteral("c"), CodCaixa}, {QStringLiteral("f"), CodFuncionario}});
        const QString motivo = QStringLiteral("Fechamento ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                               QStringLiteral(" Caixa : ") + (r.linhas() ? r.valor(0, 0).toString() : QString()) +
                               QStringLiteral(" Operador : ") + (r.linhas() ? r.valor(0, 1).toString() : QString());
        // Marked fechamento, which sets it apart as the closing withdrawal. Operator and
        // authoriser become null when their code is 0, as 0 stands for nobody.
        sangria = m_c.executar(
                         QStringLiteral("insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
                                        "valoroperacao, motivo, codfuncionarioliberacao, codmovimentoacumulado, "
                                        "fechamento) values (:c, :f, :a, 'Sangria', :v, :mo, :l, :m, true) "
                                        "returning codoperadordecaixa"),
                         {{QStringLiteral("c"), CodCaixa},
                          {QStringLiteral("f"), CodFuncionario > 0 ? QVariant(CodFuncionario) : QVariant()},
                          {QStringLiteral("a"), agora},
                          {QStringLiteral("v"), QVariant::fromValue(saldo)},
                          {QStringLiteral("mo"), motivo.left(100)},
                          {QStringLiteral("l"), CodFuncionarioLiberacao > 0 ? QVariant(CodFuncionarioLiberacao)
                                                                            : QVariant()},
                          {QStringLiteral("m"), Movimento}})
                      .unicoValor()
                      .toInt();
        // Its cash-book row commits or fails with the close.
        TOperacoesCaixa(m_c, *this).LancarSangriaFechamento(sangria, saldo, motivo.left(100), Movimento);
    }
    m_c.executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null "
                                "where codcaixa = :c"),
                 {{QStringLiteral("c"), CodCaixa}});
    // The paper of the close, every model's figures, stored with it: its
    // print and every reprint read it, whatever the movement's payments go
    // through later. A failure here leaves it to the first print.
    try {
        // In PostgreSQL a failed statement spoils the whole transaction unless it is undone to a
        // savepoint, so storing the paper gets a Transacao of its own. The error is logged and not
        // passed on: the close matters more than its paper.
        bd::Transacao sp(m_c);
        TFechamentoOperador(m_c, *this).GuardarFechamento(Movimento);
        sp.confirmar();
    } catch (const std::exception& e) {
        erros::RegistrarErroOperador(e, QStringLiteral("TCaixaRestaurante.GuardarFechamento"));
    }
    return sangria;
}

// Call it after the commit, never inside the transaction: it prints, and it shows an error instead
// of throwing it. The report is for supervised movements; the withdrawal receipt depends on
// Sangria alone.
void TCaixaRestaurante::depoisDoFechamento(int Movimento, bool Supervisor, int Sangria, bool EmBranco) {
    if (!m_telas)
        return;
    // The close is committed; a receipt or report that fails does not undo it.
    try {
        if (Sangria > 0)
            m_telas->SangriaFechamentoGravada(Sangria, EmBranco);
        if (Supervisor)
            m_telas->ImprimirFechamentoOperador(Movimento, EmBranco);
    } catch (const std::exception& e) {
        m_telas->Mensagem(T("O caixa foi fechado, mas a impressão falhou: ") +
                          erros::RegistrarErroOperador(e, QStringLiteral("TCaixaRestaurante.depoisDoFechamento")));
    }
}

bool TCaixaRestaurante::FecharMovimento(bool EmBranco, QString* Motivo) {
    int movimento = 0;
    int sangria = 0;
    bool supervisor = false;
    try {
        bd::Transacao t(m_c);
        // The lock makes two closes of the same till take turns: the second finds movement 0 and
        // answers false, so the cash is not withdrawn twice.
        const LinhaCaixa l = lerCaixa(true);
        if (l.movimento < 1) {
            if (Motivo)
                *Motivo = T("O caixa não tem movimento aberto.");
            return false;
        }
        movimento = l.movimento;
        sangria = fecharMovimento(movimento, supervisor);
        t.confirmar();
    } catch (const std::exception& e) {
        if (Motivo)
            *Motivo = T("O movimento continua aberto: ") +
                      erros::RegistrarErroOperador(e, QStringLiteral("TCaixaRestaurante.FecharMovimento"));
        return false;
    }
    // Kept outside the try above, so trouble with the printer cannot be reported as a movement
    // that is still open.
    depoisDoFechamento(movimento, supervisor, sangria, EmBranco);
    return true;
}

bool TCaixaRestaurante::FecharOperador(bool EmBranco) {
    const LeituraSerial serial(m_c);
    bool ok = false;
    QString motivo;
    // A first look to ask the questions with; FecharMovimento reads the movement again under the
    // lock. With none open, the whole block is skipped and the failure message appears without a
    // reason.
    const int movimento = CodMovimentoAtual();
    if (movimento >= 1) {
        // Their money may be in the drawer while the count leaves it out until
        // they are closed: the operator decides, before counting.
        if (const auto abertos = PagosForaDoSaldo(movimento); !abertos.isEmpty() && m_telas) {
            Currency dinheiro;
            for (const auto& p : abertos)
                dinheiro += p.Dinheiro;
            const QString texto =
                T("Há pedidos pagos ainda em aberto. O saldo deste período não conta o que eles receberam: passam "
                  "ao próximo período do caixa e contam quando forem fechados:") +
                QStringLiteral("\r\n") + DescreverForaDoSaldo(abertos) + QStringLiteral("\r\n") +
                T("Dinheiro fora do saldo: %1").arg(FormatarNumero(dinheiro.paraDouble())) + QStringLiteral("\r\n") +
                T("Fechar o caixa mesmo assim?");
            if (!m_telas->Confirmar(texto))
                return false;
        }
        // Cancelling the count, or answering no above, leaves the period as it was and shows no
        // failure message.
        if (m_telas && !m_telas->ConferirFechamento(movimento))
            return false;
        // Resets the member on every way out of the block, exceptions included. If it stayed true,
        // a later close at a day change would withdraw a counted amount although nobody had
        // counted.
        struct Contado {
            bool& b;
            ~Contado() { b = false; }
        } contado{m_sangriaDoContado};
        // Needs both a screen to count on and the setting; otherwise the expected cash is
        // withdrawn.
        m_sangriaDoContado = m_telas && TOperacoesCaixa(m_c, *this).Configuracao().ConferirFechamento;
        ok = FecharMovimento(EmBranco, &motivo);
    }
    if (ok) {
        mensagem(T("Operador Fechado com Sucesso."));
    } else {
        mensagem(T("Não Foi Possível Fechar Operador.") +
                 (motivo.isEmpty() ? QString() : QStringLiteral("\r\n") + motivo));
    }
    return ok;
}

// The answer tells the caller whether to go on. Supervised, the till must have been opened in that
// mode; unsupervised, a closed till is opened here and a period from an earlier day is replaced.
bool TCaixaRestaurante::VerificarOperadorAberto() {
    const bool supervisionado = OperadorRestauranteAtivo();
    const LinhaCaixa l = lerCaixa(false);
    if (supervisionado) {
        if (l.aberto && l.supervisor)
            return true;
        // A period opened before supervised mode was switched on is closed, and the operator still
        // has to open a new one.
        if (l.aberto)
            FecharMovimento(false);
        mensagem(T("Abra o operador!"));
        return false;
    }
    if (!l.aberto)
        return AbrirOperador();
    // The calendar day decides, not the hours elapsed: a period begun at 23:50 is replaced at the
    // first check after midnight.
    if (l.inicio.isValid() && l.inicio.date() == Relogio::hoje())
        return true;
    // A movement of an earlier day: closed and a new one opened in one
    // transaction, so no payment falls between the two.
    int movimento = 0;
    int sangria = 0;
    bool supervisor = false;
    try {
        bd::Transacao t(m_c);
        // Another workstation may have made the change since the unlocked read. The conditions are
        // tested again under the lock, and if the period is already today's there is nothing left
        // to do.
        const LinhaCaixa travada = lerCaixa(true);
        if (!travada.aberto || travada.movimento < 1 ||
            (travada.inicio.isValid() && travada.inicio.date() == Relogio::hoje())) {
            t.confirmar();
            return true;
        }
        movimento = travada.movimento;
        sangria = fecharMovimento(movimento, supervisor);
        // Takes over the payments of unfinished orders from the period closed just above, so the
        // close has to come first.
        if (CodFuncionario > 0)
            abrirMovimento(CodFuncionario, false);
        t.confirmar();
    } catch (const std::exception& e) {
        mensagem(T("Não foi possível fechar o movimento anterior: ") +
                 erros::RegistrarErroOperador(e, QStringLiteral("TCaixaRestaurante.VerificarOperadorAberto")));
        // The error has been shown and logged; true lets the caller's work continue and does not
        // mean that a new period began.
        return true;
    }
    // False is passed in place of the supervisor value read, so a day change prints no closing
    // report, only the withdrawal receipt if cash was taken.
    depoisDoFechamento(movimento, false, sangria, false);
    return true;
}

} // namespace mesalto::pagamento::caixa
