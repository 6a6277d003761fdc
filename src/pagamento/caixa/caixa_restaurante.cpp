#include "pagamento/caixa/caixa_restaurante.h"
#include "pagamento/caixa/leitura_serial.h"

#include "domain/controllers/caixa_contingencia.h"
#include "domain/controllers/fiscal_controllers.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "plataforma/erros/erro_operador.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/arquivo_ini.h"

namespace mesalto::pagamento::caixa {

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

Currency moeda(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::deDouble(v.toDouble());
}

// Cash payments minus every change given, of one kind of payment row.
const char* const SqlSaldo = R"(
with op as (
  select coalesce(sum(valoroperacao) filter (where tipo = 'Suprimento'), 0) as sup,
         coalesce(sum(valoroperacao) filter (where tipo = 'Sangria'), 0) as san,
         coalesce(sum(valoroperacao) filter (where tipo = 'Recarga'), 0) as rec,
         coalesce(sum(valoroperacao) filter (where tipo = 'Troco Solidário'), 0) as ts
    from operadordecaixa where codmovimentoacumulado = :m and coalesce(fechamento, false) = false),
ecf as (
  select coalesce(sum(p.valorpago) filter (where f.tipotratamento = 'À Vista'), 0)
         - coalesce(sum(coalesce(p.troco, 0)), 0) as v
    from pgtomovimentoecf p left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
     and p.status in ('Transmitida', 'Contingência', 'Fechado')
     -- the sale of a table or delivery: its cash is counted from the account's payments below
     and not %1),
cr as (
  select coalesce(sum(coalesce(r.valorrecebido, 0)), 0) as v
    from contasareceber r join formapagamento f on f.codformapagamento = r.codformapagamentonorecebimento
   where r.codmovimentoacumulado = :m and r.situacao = '1' and f.tipotratamento = 'À Vista'),
ent as (
  select coalesce(sum(p.valorpago) filter (where f.tipotratamento = 'À Vista'), 0)
         - coalesce(sum(coalesce(p.troco, 0)), 0) as v
    from pagamentoparcial p join entrega e on e.codentrega = p.codentrega
    left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false and e.status = 'Fechada'),
mes as (
  select coalesce(sum(p.valorpago) filter (where f.tipotratamento = 'À Vista'), 0)
         - coalesce(sum(coalesce(p.troco, 0)), 0) as v
    from pagamentoparcial p join pedido d on d.codpedido = p.codpedido
    left join formapagamento f on f.codformapagamento = p.codformapagamento
   where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
     and coalesce(d.cancelado, false) = false),
aj as (
  select coalesce(sum(a.valor), 0) as v
    from ajustepagamentorest a join formapagamento f on f.codformapagamento = a.codformapagamento
   where a.codmovimentoacumulado = :m and f.tipotratamento = 'À Vista'),
conf as (
  select coalesce(sum(c.valor), 0) as v
    from conferenciafechamento c join formapagamento f on f.codformapagamento = c.codformapagamento
   where c.codmovimentoacumulado = :m and f.tipotratamento = 'À Vista')
select op.sup, op.san, op.rec, op.ts, ecf.v, cr.v, ent.v, mes.v, aj.v, conf.v,
       (select datainicial from movimentoacumulado where codmovimentoacumulado = :m),
       (select coalesce(datafinal, cast(:agora as timestamp)) from movimentoacumulado
         where codmovimentoacumulado = :m)
  from op, ecf, cr, ent, mes, aj, conf)";

} // namespace

TCaixaRestaurante::TCaixaRestaurante(bd::Conexao& c, ITelasCaixa* Telas) : m_c(c), m_telas(Telas) {}

void TCaixaRestaurante::mensagem(const QString& Texto) {
    if (m_telas)
        m_telas->Mensagem(Texto);
}

bool TCaixaRestaurante::OperadorRestauranteAtivo() {
    const auto r = m_c.executar(QStringLiteral("select coalesce(operadorrestaurante, false) from configuracao limit 1"));
    return r.linhas() && r.valor(0, 0).toBool();
}

QString TCaixaRestaurante::CodigoCaixaPorNumero(const QString& Numero) {
    const auto r = m_c.executar(QStringLiteral("select codcaixa from caixa where numerocaixa = :n order by codcaixa limit 1"),
                                {{QStringLiteral("n"), Numero}});
    return r.linhas() ? QString::number(r.valor(0, 0).toInt()) : QString();
}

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
    if (!numero.isEmpty() && codigo.isEmpty()) {
        codigo = CodigoCaixaPorNumero(numero);
        mudou = true;
    }
    bool numeroOk = false;
    const int lido = codigo.toInt(&numeroOk);
    if (!domain::TController_Caixa(m_c).Existe(numeroOk ? lido : 0)) {
        mudou = mudou || !codigo.isEmpty();
        codigo.clear();
    }
    const auto gravar = [&] {
        ini.escrever(secao, QStringLiteral("codcaixa"), codigo);
        ini.gravar();
    };
    if (mudou)
        gravar();
    if (codigo.isEmpty()) {
        if (OperadorRestauranteAtivo()) {
            const int escolhido = m_telas ? m_telas->SelecionarCaixa() : 0;
            if (escolhido <= 0) {
                mensagem(T("Caixa Não Definido, Impossível Continuiar"));
                if (m_telas)
                    m_telas->EncerrarPrograma();
                return false;
            }
            codigo = QString::number(escolhido);
        } else {
            codigo = CriarCaixaRestaurante();
            gravar();
        }
    }
    const auto r = m_c.executar(QStringLiteral("select coalesce(restaurante, false) from caixa where codcaixa = :c"),
                                {{QStringLiteral("c"), codigo.toInt()}});
    if (!r.linhas() || !r.valor(0, 0).toBool()) {
        mensagem(T("Caixa Inválido!"));
        codigo.clear();
        gravar();
        if (m_telas)
            m_telas->EncerrarPrograma();
        return false;
    }
    CodCaixa = codigo.toInt();
    return true;
}

TCaixaRestaurante::LinhaCaixa TCaixaRestaurante::lerCaixa(bool Travar) {
    LinhaCaixa l;
    const auto r = m_c.executar(
        QStringLiteral("select coalesce(c.operadoraberto, false), coalesce(c.codmovimentoacumulado, 0), "
                       "coalesce(m.supervisor, false), m.datainicial from caixa c left join movimentoacumulado m "
                       "on m.codmovimentoacumulado = c.codmovimentoacumulado where c.codcaixa = :c") +
            (Travar ? QStringLiteral(" for update of c") : QString()),
        {{QStringLiteral("c"), CodCaixa}});
    if (!r.linhas())
        return l;
    l.existe = true;
    l.aberto = r.valor(0, 0).toBool();
    l.movimento = r.valor(0, 1).toInt();
    l.supervisor = r.valor(0, 2).toBool();
    l.inicio = r.valor(0, 3).toDateTime();
    return l;
}

int TCaixaRestaurante::CodMovimentoAtual() { return lerCaixa(false).movimento; }

QString TCaixaRestaurante::NomeOperadorAberto() {
    if (!OperadorRestauranteAtivo())
        return {};
    const LinhaCaixa l = lerCaixa(false);
    if (!l.aberto)
        return {};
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
    CodFuncionario = r.valor(0, 0).toInt();
    return r.valor(0, 1).toString();
}

int TCaixaRestaurante::abrirMovimento(int Operador, bool Supervisor) {
    const QDateTime agora = Relogio::agora();
    const int mov = m_c.executar(QStringLiteral("insert into movimentoacumulado (codcaixa, codfuncionario, datainicial, "
                                                "supervisor) values (:c, :f, :a, :s) returning codmovimentoacumulado"),
                                 {{QStringLiteral("c"), CodCaixa},
                                  {QStringLiteral("f"), Operador},
                                  {QStringLiteral("a"), agora},
                                  {QStringLiteral("s"), Supervisor}})
                        .unicoValor()
                        .toInt();
    m_c.executar(QStringLiteral("update caixa set operadoraberto = true, codfuncionarioaberturadia = :f, "
                                "datadiaaberto = :a, codmovimentoacumulado = :m, sequenciadiaria = 0 "
                                "where codcaixa = :c"),
                 {{QStringLiteral("f"), Operador},
                  {QStringLiteral("a"), agora},
                  {QStringLiteral("m"), mov},
                  {QStringLiteral("c"), CodCaixa}});
    return mov;
}

bool TCaixaRestaurante::AbrirOperador() {
    if (lerCaixa(false).aberto)
        return false;
    const bool supervisionado = OperadorRestauranteAtivo();
    // The chooser is asked before the till row is locked.
    const int operador = supervisionado ? (m_telas ? m_telas->SelecionarOperador() : 0) : CodFuncionario;
    m_escolhaCancelada = supervisionado && operador <= 0;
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
    const LinhaCaixa l = lerCaixa(true);
    if (!l.existe || l.aberto)
        return false;
    abrirMovimento(operador, supervisionado);
    t.confirmar();
    return true;
}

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
    TSaldoMovimento s;
    const auto r = m_c.executar(QString::fromUtf8(SqlSaldo).arg(QLatin1String(domain::SqlPagamentoFiscalDeConta)),
                                {{QStringLiteral("m"), CodMovimento}, {QStringLiteral("agora"), Relogio::agora()}});
    if (!r.linhas())
        return s;
    s.Suprimentos = moeda(r.valor(0, 0));
    s.Sangrias = moeda(r.valor(0, 1));
    s.Recargas = moeda(r.valor(0, 2));
    s.TrocoSolidario = moeda(r.valor(0, 3));
    s.PagamentosVenda = moeda(r.valor(0, 4));
    s.ContasRecebidas = moeda(r.valor(0, 5));
    s.PagamentosEntrega = moeda(r.valor(0, 6));
    s.PagamentosMesa = moeda(r.valor(0, 7));
    s.Ajustes = moeda(r.valor(0, 8));
    s.Conferido = moeda(r.valor(0, 9));
    s.DataInicial = r.valor(0, 10).toDateTime();
    s.DataFinal = r.valor(0, 11).toDateTime();
    s.Disponivel = s.Suprimentos + s.PagamentosVenda + s.Recargas + s.TrocoSolidario + s.ContasRecebidas +
                   s.PagamentosEntrega + s.PagamentosMesa + s.Ajustes - s.Sangrias;
    return s;
}

Currency TCaixaRestaurante::SaldoDisponivelSangria() { return SaldoMovimento(CodMovimentoAtual()).Disponivel; }

QList<TPedidoForaDoSaldo> TCaixaRestaurante::PagosForaDoSaldo(int CodMovimento) {
    // the same payments the delivery term of the available cash reads, of the
    // orders it does not count: not closed and not cancelled
    const auto r = m_c.executar(QStringLiteral(R"(
select e.codentrega, coalesce(e.tipo, ''), coalesce(e.status, ''),
       coalesce(sum(p.valorpago) filter (where f.tipotratamento = 'À Vista'), 0) - coalesce(sum(coalesce(p.troco, 0)), 0),
       coalesce(sum(coalesce(p.valorpago, 0) - coalesce(p.troco, 0)), 0)
  from pagamentoparcial p join entrega e on e.codentrega = p.codentrega
  left join formapagamento f on f.codformapagamento = p.codformapagamento
 where p.codmovimentoacumulado = :m and coalesce(p.cancelado, false) = false
   and coalesce(e.status, '') not in ('Fechada', 'Cancelada')
 group by e.codentrega, e.tipo, e.status
 order by e.codentrega)"),
                                {{QStringLiteral("m"), CodMovimento}});
    QList<TPedidoForaDoSaldo> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TPedidoForaDoSaldo p;
        p.CodEntrega = r.valor(i, 0).toInt();
        p.Tipo = r.valor(i, 1).toString();
        p.Status = r.valor(i, 2).toString();
        p.Dinheiro = moeda(r.valor(i, 3));
        p.Liquido = moeda(r.valor(i, 4));
        l << p;
    }
    return l;
}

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
    const QDateTime agora = Relogio::agora();
    Supervisor = m_c.executar(QStringLiteral("select coalesce(supervisor, false) from movimentoacumulado "
                                             "where codmovimentoacumulado = :m"),
                              {{QStringLiteral("m"), Movimento}})
                     .unicoValor()
                     .toBool();
    m_c.executar(QStringLiteral("update movimentoacumulado set datafinal = :a where codmovimentoacumulado = :m"),
                 {{QStringLiteral("a"), agora}, {QStringLiteral("m"), Movimento}});
    const Currency saldo = SaldoMovimento(Movimento).Disponivel;
    int sangria = 0;
    if (saldo > Currency()) {
        const auto r = m_c.executar(QStringLiteral("select c.numerocaixa, f.nome from caixa c left join funcionario f "
                                                   "on f.codfuncionario = :f where c.codcaixa = :c"),
                                    {{QStringLiteral("c"), CodCaixa}, {QStringLiteral("f"), CodFuncionario}});
        const QString motivo = QStringLiteral("Fechamento ") + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                               QStringLiteral(" Caixa : ") + (r.linhas() ? r.valor(0, 0).toString() : QString()) +
                               QStringLiteral(" Operador : ") + (r.linhas() ? r.valor(0, 1).toString() : QString());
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
    return sangria;
}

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
    depoisDoFechamento(movimento, supervisor, sangria, EmBranco);
    return true;
}

bool TCaixaRestaurante::FecharOperador(bool EmBranco) {
    const LeituraSerial serial(m_c);
    bool ok = false;
    QString motivo;
    const int movimento = CodMovimentoAtual();
    if (movimento >= 1) {
        // Their money may be in the drawer while the count leaves it out until
        // they are closed: the operator decides, before counting.
        if (const auto abertos = PagosForaDoSaldo(movimento); !abertos.isEmpty() && m_telas) {
            Currency dinheiro;
            for (const auto& p : abertos)
                dinheiro += p.Dinheiro;
            const QString texto =
                T("Há pedidos pagos ainda em aberto. O saldo do caixa não conta o que eles receberam até serem "
                  "fechados:") +
                QStringLiteral("\r\n") + DescreverForaDoSaldo(abertos) + QStringLiteral("\r\n") +
                T("Dinheiro fora do saldo: %1").arg(FormatarNumero(dinheiro.paraDouble())) + QStringLiteral("\r\n") +
                T("Fechar o caixa mesmo assim?");
            if (!m_telas->Confirmar(texto))
                return false;
        }
        if (m_telas && !m_telas->ConferirFechamento(movimento))
            return false;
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

bool TCaixaRestaurante::VerificarOperadorAberto() {
    const bool supervisionado = OperadorRestauranteAtivo();
    const LinhaCaixa l = lerCaixa(false);
    if (supervisionado) {
        if (l.aberto && l.supervisor)
            return true;
        if (l.aberto)
            FecharMovimento(false);
        mensagem(T("Abra o operador!"));
        return false;
    }
    if (!l.aberto)
        return AbrirOperador();
    if (l.inicio.isValid() && l.inicio.date() == Relogio::hoje())
        return true;
    // A movement of an earlier day: closed and a new one opened in one
    // transaction, so no payment falls between the two.
    int movimento = 0;
    int sangria = 0;
    bool supervisor = false;
    try {
        bd::Transacao t(m_c);
        const LinhaCaixa travada = lerCaixa(true);
        if (!travada.aberto || travada.movimento < 1 ||
            (travada.inicio.isValid() && travada.inicio.date() == Relogio::hoje())) {
            t.confirmar();
            return true;
        }
        movimento = travada.movimento;
        sangria = fecharMovimento(movimento, supervisor);
        if (CodFuncionario > 0)
            abrirMovimento(CodFuncionario, false);
        t.confirmar();
    } catch (const std::exception& e) {
        mensagem(T("Não foi possível fechar o movimento anterior: ") +
                 erros::RegistrarErroOperador(e, QStringLiteral("TCaixaRestaurante.VerificarOperadorAberto")));
        return true;
    }
    depoisDoFechamento(movimento, false, sangria, false);
    return true;
}

} // namespace mesalto::pagamento::caixa
