/*
 * Turns settings and database rows into plain structs, lists and refusal texts that the dialogs
 * can show without deciding anything themselves. For the supervision screen, LerConfigSupervisor
 * feeds HabilitaBotoes, and TRegrasSupervisor caches both results; Executar trusts that cache, so
 * Atualizar has to run whenever the settings or the till row may have changed. Button arrays and
 * the settings query are matched by position, so they must keep the order of TBotaoSupervisor. For
 * the chooser, ListaOperadores loads the rows and RecusaOperador judges the one picked. An empty
 * message means acceptance throughout.
 */
#include "pagamento_caixa_telas/regras_telas_caixa.h"

#include "cadastro_financeiro/plano_contas.h"

namespace mesalto::pagamento::caixa_telas {

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }
} // namespace

// ---- Supply and withdrawal -----------------------------------------------------

TTelaOperacao MontarTelaOperacao(TTipoOperacaoTela Tipo, const TConfigOperacoesCaixa& Cfg) {
    TTelaOperacao t;
    if (Tipo == TTipoOperacaoTela::Suprimento) {
        t.Titulo = QStringLiteral("Suprimento");
        t.RotuloValor = QStringLiteral("Valor do Suprimento");
        t.RotuloMotivo = QStringLiteral("Motivo do Suprimento");
        t.PlanoEntrada = true;
        t.PlanoHabilitado = Cfg.InformaPlano;
        // The customer matters when it is recorded or when the supply settles it.
        t.ClienteHabilitado = Cfg.InformaCliente || Cfg.QuitarNoSuprimento;
        return t;
    }
    t.Titulo = QStringLiteral("Sangria");
    t.RotuloValor = QStringLiteral("Valor da Sangria");
    t.RotuloMotivo = QStringLiteral("Motivo da Sangria");
    t.PlanoEntrada = false;
    // A withdrawal that receives from a customer needs both fields, so ReceberNaSangria opens the
    // account here as well as the customer below. With InformaPlano off and ReceberNaSangria on,
    // both are still enabled.
    t.PlanoHabilitado = Cfg.InformaPlano || Cfg.ReceberNaSangria;
    t.ClienteHabilitado = Cfg.InformaCliente || Cfg.ReceberNaSangria;
    return t;
}

// The first failed check wins, so one message and one focus field come back at a time. With an
// unreadable value and a missing reason, only the value is reported.
TRecusaTela ValidarOperacao(const TConfigOperacoesCaixa& Cfg, const QString& TextoValor, const QString& Motivo,
                            int CodPlanoConta) {
    const auto v = caixa::LerValorContado(TextoValor);
    // Only readability is tested; the parsed amount is dropped, so the caller has to read the text
    // again.
    if (!v)
        return {T("Valor inválido: \"%1\". Informe um valor como 1.234,56.").arg(TextoValor.trimmed()),
                TCampoOperacao::Valor};
    if (Cfg.MotivoObrigatorio && Motivo.trimmed().isEmpty())
        return {T("Motivo Obrigatório"), TCampoOperacao::Motivo};
    // Code 0 is the blank row of ListaPlanosOperacao, so leaving that row selected counts as no
    // account.
    if (Cfg.PlanoObrigatorio && CodPlanoConta <= 0)
        return {T("Plano de Contas Obrigatório"), TCampoOperacao::Plano};
    return {};
}

QList<TItemLista> ListaClientesOperacao(bd::Conexao& c) {
    // The blank row is put in before the query, so the list has an entry even when there are no
    // customers.
    QList<TItemLista> l{{0, QString()}};
    const auto r = c.executar(QStringLiteral("select codcliente, coalesce(razaosocialnome, '') from cliente "
                                             "order by codcliente"));
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString()});
    return l;
}

QList<TItemLista> ListaPlanosOperacao(bd::Conexao& c, bool Entrada) {
    QList<TItemLista> l;
    for (const auto& i : cadastro_financeiro::ListaPlanoContas(
             c, Entrada ? cadastro_financeiro::ListaContas::Entrada : cadastro_financeiro::ListaContas::Saida))
        l.append({i.codigo, i.descricao});
    // The blank row is added only when the source did not already start with one, which avoids
    // two. isEmpty must be tested first, since first() may not be called on an empty list.
    if (l.isEmpty() || l.first().Codigo != 0)
        l.prepend({0, QString()});
    return l;
}

// No blank row is added here, so an empty table gives an empty list. The code breaks ties between
// equal descriptions and keeps the order stable.
QList<TItemLista> ListaFormasPagamento(bd::Conexao& c) {
    QList<TItemLista> l;
    const auto r = c.executar(QStringLiteral("select codformapagamento, coalesce(descricao, '') from formapagamento "
                                             "order by descricao, codformapagamento"));
    for (int i = 0; i < r.linhas(); ++i)
        l.append({r.valor(i, 0).toInt(), r.valor(i, 1).toString()});
    return l;
}

// ---- Count -----------------------------------------------------------------------

int PrimeiraLinhaInvalida(const QList<TLinhaContagem>& Linhas) {
    // An empty list has nothing to refuse and gives -1. The index is zero-based: if only the third
    // text is unreadable, the result is 2.
    for (int i = 0; i < Linhas.size(); ++i)
        if (!caixa::LerValorContado(Linhas[i].Texto))
            return i;
    return -1;
}

// ---- Supervision screen ------------------------------------------------------------

QString TextoBotaoSupervisor(TBotaoSupervisor b) {
    switch (b) {
    case TBotaoSupervisor::Abertura: return QStringLiteral("Abertura do operador");
    case TBotaoSupervisor::Suprimento: return QStringLiteral("Suprimento");
    case TBotaoSupervisor::Sangria: return QStringLiteral("Sangria");
    case TBotaoSupervisor::Fechamento: return QStringLiteral("Fechamento do operador");
    case TBotaoSupervisor::Saldo: return QStringLiteral("Verificar Saldo Operador");
    case TBotaoSupervisor::Reimprimir: return QStringLiteral("Reimprimir Fechamento");
    }
    return {};
}

TConfigSupervisor LerConfigSupervisor(bd::Conexao& c) {
    TConfigSupervisor cfg;
    const auto m = c.executar(QStringLiteral("select coalesce(operadorrestaurante, false) from configuracao limit 1"));
    cfg.Supervisionado = m.linhas() && m.valor(0, 0).toBool();
    // The first six columns follow TBotaoSupervisor and the seventh is the balance block. A new
    // button needs its column at the matching position, or the password settings shift to other
    // buttons.
    const auto r = c.executar(QStringLiteral(
        "select coalesce(senhaadm_abriroperador, false), coalesce(senhaadm_suprimento, false), "
        "coalesce(senhaadm_sangria, false), coalesce(senhaadm_fecharoperador, false), "
        "coalesce(senhaadm_verificarsaldo, false), coalesce(senhaadm_reimprimirfechamento, false), "
        "coalesce(bloqueaverificarsaldooperador, false) from configuracao2 order by codconfiguracao limit 1"));
    if (r.linhas()) {
        // Column 2, senhaadm_sangria, lands in Senha[2], which is int(TBotaoSupervisor::Sangria).
        // Without a settings row, the struct's defaults stay and no button asks for the
        // administrator.
        for (int i = 0; i < QtdBotoesSupervisor; ++i)
            cfg.Senha[i] = r.valor(0, i).toBool();
        cfg.BloqueiaSaldo = r.valor(0, 6).toBool();
    }
    return cfg;
}

// Buttons start enabled and the rules only take away. Supervised with the operator closed leaves
// Abertura, Saldo and Reimprimir; unsupervised, OperadorAberto is ignored and Suprimento, Sangria,
// Saldo and Reimprimir remain.
std::array<bool, QtdBotoesSupervisor> HabilitaBotoes(const TConfigSupervisor& Cfg, bool OperadorAberto) {
    std::array<bool, QtdBotoesSupervisor> h;
    h.fill(true);
    const auto def = [&](TBotaoSupervisor b, bool v) { h[int(b)] = v; };
    if (Cfg.Supervisionado) {
        def(TBotaoSupervisor::Abertura, !OperadorAberto);
        def(TBotaoSupervisor::Fechamento, OperadorAberto);
        def(TBotaoSupervisor::Suprimento, OperadorAberto);
        def(TBotaoSupervisor::Sangria, OperadorAberto);
    } else {
        // The till opens and closes itself.
        def(TBotaoSupervisor::Abertura, false);
        def(TBotaoSupervisor::Fechamento, false);
    }
    // Applied last and outside the mode test, so the block holds in both modes.
    if (Cfg.BloqueiaSaldo)
        def(TBotaoSupervisor::Saldo, false);
    return h;
}

TRegrasSupervisor::TRegrasSupervisor(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa, TComandosSupervisor Comandos)
    : m_c(c), m_caixa(Caixa), m_cmd(std::move(Comandos)) {
    // Fills the cached states at once, so Habilitado can be asked before any screen is shown.
    Atualizar();
}

void TRegrasSupervisor::Atualizar() {
    m_cfg = LerConfigSupervisor(m_c);
    const auto r = m_c.executar(QStringLiteral("select coalesce(operadoraberto, false) from caixa where codcaixa = :c"),
                                {{QStringLiteral("c"), m_caixa.CodCaixa}});
    // A till code with no row counts as a closed operator.
    m_habilitados = HabilitaBotoes(m_cfg, r.linhas() && r.valor(0, 0).toBool());
    // Same order as TBotaoSupervisor. Executar calls the chosen function without testing it, and
    // calling an empty std::function throws; this mask is what keeps such a button from getting
    // that far.
    const std::array<bool, QtdBotoesSupervisor> instalado{bool(m_cmd.Abertura), bool(m_cmd.Suprimento),
                                                          bool(m_cmd.Sangria),  bool(m_cmd.Fechamento),
                                                          bool(m_cmd.Saldo),    bool(m_cmd.Reimprimir)};
    for (int i = 0; i < QtdBotoesSupervisor; ++i)
        m_habilitados[i] = m_habilitados[i] && instalado[i];
}

bool TRegrasSupervisor::FechamentoEmBranco() {
    const auto r = m_c.executar(QStringLiteral("select coalesce(restauranteimprimirfechamentoembranco, false) "
                                               "from funcionario where codfuncionario = :f"),
                                {{QStringLiteral("f"), m_caixa.CodFuncionario}});
    return r.linhas() && r.valor(0, 0).toBool();
}

bool TRegrasSupervisor::Executar(TBotaoSupervisor b) {
    // Checks the states of the last Atualizar, not the database again.
    if (!Habilitado(b))
        return false;
    // With no Perguntar installed the close is refused, not run unasked. A "no" leaves before the
    // authoriser is reset and before any refresh.
    if (b == TBotaoSupervisor::Fechamento &&
        !(m_cmd.Perguntar && m_cmd.Perguntar(QStringLiteral("Deseja Fechar o Operador?"))))
        return false;
    // Every command starts without an authoriser: the closing withdrawal
    // records this close's own, never one left from an earlier command.
    m_caixa.CodFuncionarioLiberacao = 0;
    if (m_cfg.Senha[int(b)]) {
        // A missing Autorizar yields 0, the same as a refusal, so a password-protected button does
        // not run without it.
        const int quem = m_cmd.Autorizar ? m_cmd.Autorizar() : 0;
        if (quem <= 0) {
            // The refresh guard below does not exist yet on this path, so the states are re-read
            // by hand.
            Atualizar();
            return false;
        }
        m_caixa.CodFuncionarioLiberacao = quem;
    }
    // The destructor refreshes the states after the command on either way out, a normal return or
    // an exception. This object must therefore outlive the command it runs.
    struct Depois {
        TRegrasSupervisor* r;
        ~Depois() { r->Atualizar(); }
    } depois{this};
    switch (b) {
    case TBotaoSupervisor::Abertura: m_cmd.Abertura(); break;
    case TBotaoSupervisor::Suprimento: m_cmd.Suprimento(); break;
    case TBotaoSupervisor::Sangria: m_cmd.Sangria(); break;
    case TBotaoSupervisor::Fechamento: m_cmd.Fechamento(FechamentoEmBranco()); break;
    case TBotaoSupervisor::Saldo: m_cmd.Saldo(); break;
    case TBotaoSupervisor::Reimprimir: m_cmd.Reimprimir(); break;
    }
    return true;
}

// ---- Operator chooser --------------------------------------------------------------

QString SqlListaOperadores() {
    // The lateral join takes at most one seller per employee, the lowest codvendedor, so nobody is
    // listed twice; employees without a seller stay, with code 0. The final order by sorts the
    // whole union, not just its second half. ListaOperadores reads the columns by position.
    return QStringLiteral(
        "select 0 as codfuncionario, '' as nome, '' as usuario, '' as tipousuario, 0 as codvendedor, "
        "false as inativo, false as inativo_funcionario "
        "union all "
        "select f.codfuncionario, coalesce(f.nome, ''), coalesce(f.usuario, ''), f.tipousuario, "
        "coalesce(v.codvendedor, 0), coalesce(v.inativo, false), coalesce(f.inativo, false) "
        "from funcionario f left join lateral (select codvendedor, inativo from vendedor "
        "where vendedor.codfuncionario = f.codfuncionario order by codvendedor limit 1) v on true "
        "where f.tipousuario in ('Geral', 'PDV') "
        "order by 1");
}

QList<TOperadorLista> ListaOperadores(bd::Conexao& c) {
    const auto cfg = c.executar(QStringLiteral("select coalesce(naoexibir_usuario_inativo, false) from configuracao2 "
                                               "order by codconfiguracao limit 1"));
    const bool ocultar = cfg.linhas() && cfg.valor(0, 0).toBool();
    const auto r = c.executar(SqlListaOperadores());
    QList<TOperadorLista> l;
    for (int i = 0; i < r.linhas(); ++i) {
        TOperadorLista o;
        o.Codigo = r.valor(i, 0).toInt();
        o.Nome = r.valor(i, 1).toString();
        o.Usuario = r.valor(i, 2).toString();
        o.TipoUsuario = r.valor(i, 3).toString();
        o.CodVendedor = r.valor(i, 4).toInt();
        o.VendedorInativo = r.valor(i, 5).toBool();
        o.FuncionarioInativo = r.valor(i, 6).toBool();
        // Only the employee's own flag hides a row. One whose seller is inactive is still listed
        // and gets refused on confirmation.
        if (ocultar && o.Codigo > 0 && o.FuncionarioInativo)
            continue;
        l.append(o);
    }
    return l;
}

// The blank row has CodVendedor 0, so it is refused by the first test, as is a default
// TOperadorLista. An inactive employee without a seller gets the missing-seller message, because
// that test comes first.
QString RecusaOperador(const TOperadorLista& o) {
    if (o.CodVendedor <= 0)
        return T("Funcionário sem Vendedor Vinculado!");
    if (o.VendedorInativo)
        return T("Vendedor Inativo");
    if (o.FuncionarioInativo)
        return T("Funcionário Inativo");
    return {};
}

} // namespace mesalto::pagamento::caixa_telas
