/*
 * Tests the decisions behind the till's dialogs rather than their widgets. The first tests feed
 * tables of cases to functions that need no database; the supervisor tests then run
 * TRegrasSupervisor on real till rows, with commands that write their name and the current
 * authoriser to one list, so that both the order of calls and the authoriser can be checked. The
 * last test covers which operators are listed and why one is refused.
 */
#include "apoio.h"
#include "pagamento_caixa_telas/regras_telas_caixa.h"

namespace mesalto::pagamento::caixa_telas {
namespace {

using namespace teste;
using caixa::TConfigOperacoesCaixa;

// ---- Supply and withdrawal dialog ------------------------------------------------

TEST(RegrasTelasCaixa, LookupsHabilitadosPelaConfiguracao) {
    struct Caso {
        // The fields run in the order of the initialisers: the operation, four settings, then the
        // two expected lookup states.
        TTipoOperacaoTela tipo;
        bool informaPlano, informaCliente, quitar, receber;
        bool plano, cliente;
    } casos[] = {
        {TTipoOperacaoTela::Suprimento, false, false, false, false, false, false},
        {TTipoOperacaoTela::Suprimento, true, true, false, false, true, true},
        {TTipoOperacaoTela::Suprimento, false, false, true, false, false, true},   // settles the customer
        {TTipoOperacaoTela::Sangria, false, false, false, false, false, false},
        {TTipoOperacaoTela::Sangria, true, false, false, false, true, false},
        {TTipoOperacaoTela::Sangria, false, false, false, true, true, true},   // lends to the customer
    };
    // A lookup opens through its own setting or through the customer account setting of the
    // operation. On a supply, QuitarNoSuprimento alone opens only the customer; on a withdrawal,
    // ReceberNaSangria alone opens both the plan and the customer.
    for (const auto& c : casos) {
        TConfigOperacoesCaixa cfg;
        cfg.InformaPlano = c.informaPlano;
        cfg.InformaCliente = c.informaCliente;
        cfg.QuitarNoSuprimento = c.quitar;
        cfg.ReceberNaSangria = c.receber;
        const auto t = MontarTelaOperacao(c.tipo, cfg);
        EXPECT_EQ(t.PlanoHabilitado, c.plano) << t.Titulo.toStdString() << c.informaPlano << c.receber;
        EXPECT_EQ(t.ClienteHabilitado, c.cliente) << t.Titulo.toStdString() << c.informaCliente << c.quitar;
    }
    const auto s = MontarTelaOperacao(TTipoOperacaoTela::Sangria, {});
    EXPECT_EQ(s.Titulo, U("Sangria"));
    EXPECT_EQ(s.RotuloValor, U("Valor da Sangria"));
    EXPECT_EQ(s.RotuloMotivo, U("Motivo da Sangria"));
    EXPECT_FALSE(s.PlanoEntrada);
    EXPECT_EQ(MontarTelaOperacao(TTipoOperacaoTela::Suprimento, {}).RotuloValor, U("Valor do Suprimento"));
}

TEST(RegrasTelasCaixa, ConfirmarRecusaNaOrdem) {
    TConfigOperacoesCaixa obrig;
    obrig.MotivoObrigatorio = true;
    obrig.PlanoObrigatorio = true;
    struct Caso {
        TConfigOperacoesCaixa cfg;
        const char *valor, *motivo;
        int plano;
        const char* mensagem;   // empty: accepted
        // Names the field at fault, so a refusal carries both a message and a focus, while an
        // accepted entry has an empty message and Nenhum.
        TCampoOperacao foco;
    } casos[] = {
        {{}, "12,a", "", 0, "Valor inválido: \"12,a\". Informe um valor como 1.234,56.", TCampoOperacao::Valor},
        {{}, "abc", "x", 3, "Valor inválido: \"abc\". Informe um valor como 1.234,56.", TCampoOperacao::Valor},
        {obrig, "10,00", "   ", 3, "Motivo Obrigatório", TCampoOperacao::Motivo},
        {obrig, "10,00", "troco", 0, "Plano de Contas Obrigatório", TCampoOperacao::Plano},
        {obrig, "1.234,56", "troco", 3, "", TCampoOperacao::Nenhum},
        {{}, "0,00", "", 0, "", TCampoOperacao::Nenhum},   // a zero value records nothing, no refusal
    };
    // A malformed value is refused even when nothing is mandatory, and a motive of blanks counts
    // as missing. "1.234,56" passes, with the point for thousands and the comma for decimals.
    for (const auto& c : casos) {
        const auto r = ValidarOperacao(c.cfg, U(c.valor), U(c.motivo), c.plano);
        EXPECT_EQ(r.Mensagem, U(c.mensagem)) << c.valor;
        EXPECT_EQ(r.Foco, c.foco) << c.valor;
    }
}

TEST(RegrasTelasCaixa, LinhaDeContagemInvalida) {
    // An empty count is valid, as the second line shows. The result is a zero-based position in
    // the list, not the number stored in the line: the bad third line, which holds 3, gives 2, and
    // -1 means that no line is bad.
    QList<TLinhaContagem> l{{1, U("Dinheiro"), U("1.234,56")}, {2, U("Cartão"), U("")}, {3, U("Pix"), U("80")}};
    EXPECT_EQ(PrimeiraLinhaInvalida(l), -1);
    l[2].Texto = U("oitenta");
    EXPECT_EQ(PrimeiraLinhaInvalida(l), 2);
}

// ---- Supervision buttons -------------------------------------------------------

TEST(RegrasTelasCaixa, BotoesDoSupervisorPorEstado) {
    using B = std::array<bool, QtdBotoesSupervisor>;
    // Abertura, Suprimento, Sangria, Fechamento, Saldo, Reimprimir
    struct Caso {
        bool supervisionado, bloqueia, aberto;
        // One flag per button in the order listed above, so a new or moved button changes every
        // row of the table.
        B esperado;
    } casos[] = {
        {true, false, false, {true, false, false, false, true, true}},
        {true, false, true, {false, true, true, true, true, true}},
        {true, true, false, {true, false, false, false, false, true}},
        {false, false, false, {false, true, true, false, true, true}},
        {false, false, true, {false, true, true, false, true, true}},
    };
    // In supervised mode the open state swaps the opening for the supply, withdrawal and close. In
    // automatic mode it changes nothing, and neither opening nor closing is offered. The third row
    // differs from the first only in BloqueiaSaldo, which turns off the balance button alone.
    for (const auto& c : casos) {
        TConfigSupervisor cfg;
        cfg.Supervisionado = c.supervisionado;
        cfg.BloqueiaSaldo = c.bloqueia;
        EXPECT_EQ(HabilitaBotoes(cfg, c.aberto), c.esperado) << c.supervisionado << c.bloqueia << c.aberto;
    }
}

// The till's screens as the supervision tests need them: the count accepted.
struct TelasCaixaGravadas : caixa::ITelasCaixa {
    QStringList mensagens;
    QList<std::pair<int, bool>> sangrias, relatorios;
    void Mensagem(const QString& t) override { mensagens << t; }
    int SelecionarCaixa() override { return 0; }
    int SelecionarOperador() override { return 1; }
    bool ConferirFechamento(int) override { return true; }
    void ExecutarSuprimento() override {}
    void SangriaFechamentoGravada(int c, bool b) override { sangrias.append({c, b}); }
    void ImprimirFechamentoOperador(int m, bool b) override { relatorios.append({m, b}); }
    void EncerrarPrograma() override {}
};

// Fixture for the supervisor rules: a till object in supervised mode, for employee 1, whose
// screens only record. Tests steer the answers through respostaSim and autorizador, which the
// commands read when they run, so they can be changed after the rules object is built.
class SupervisorTeste : public CaixaTelasTeste {
protected:
    void SetUp() override {
        CaixaTelasTeste::SetUp();
        config(QStringLiteral("operadorrestaurante"), true);
        cx = std::make_unique<caixa::TCaixaRestaurante>(conn(), &telasCaixa);
        cx->CodCaixa = teste_conta::Caixa;
        cx->CodFuncionario = 1;
    }
    TComandosSupervisor comandos() {
        TComandosSupervisor c;
        const auto anotar = [this](const char* n) {
            // The authoriser is read when the command runs, not when the table is built, giving
            // entries such as "saldo:5"; 0 means that nobody authorised.
            return [this, n] { rodados << QStringLiteral("%1:%2").arg(QString::fromLatin1(n)).arg(cx->CodFuncionarioLiberacao); };
        };
        c.Abertura = anotar("abertura");
        c.Suprimento = anotar("suprimento");
        c.Sangria = anotar("sangria");
        c.Saldo = anotar("saldo");
        c.Reimprimir = anotar("reimprimir");
        // Unlike the other commands this one does real work after noting itself: FecharOperador
        // writes the closing rows that the tests query.
        c.Fechamento = [this](bool emBranco) {
            rodados << QStringLiteral("fechamento:%1:%2").arg(cx->CodFuncionarioLiberacao).arg(emBranco);
            cx->FecharOperador(emBranco);
        };
        // Noted in the same list as the commands, so a test can see whether the password was asked
        // and whether anything ran after it.
        c.Autorizar = [this] {
            rodados << QStringLiteral("senha");
            return autorizador;
        };
        c.Perguntar = [this](const QString& q) {
            perguntas << q;
            return respostaSim;
        };
        return c;
    }
    TelasCaixaGravadas telasCaixa;
    std::unique_ptr<caixa::TCaixaRestaurante> cx;
    QStringList rodados, perguntas;
    int autorizador = 5;
    bool respostaSim = true;
};

TEST_F(SupervisorTeste, EstadosLidosDoCaixaEBotoesSemComando) {
    TComandosSupervisor c = comandos();
    c.Reimprimir = {};   // the reprint screen not installed
    TRegrasSupervisor r(conn(), *cx, c);
    // The fixture's movement is open, so opening is off and closing is on. Reprinting is allowed
    // in every till state, yet stays off here because its command is empty, and Executar then
    // returns false.
    EXPECT_FALSE(r.Habilitado(TBotaoSupervisor::Abertura));
    EXPECT_TRUE(r.Habilitado(TBotaoSupervisor::Fechamento));
    EXPECT_FALSE(r.Habilitado(TBotaoSupervisor::Reimprimir));
    EXPECT_FALSE(r.Executar(TBotaoSupervisor::Reimprimir));
    conn().executar(QStringLiteral("update caixa set operadoraberto = false, codmovimentoacumulado = null"));
    config2(QStringLiteral("bloqueaverificarsaldooperador"), true);
    // The till row and the setting were changed directly by SQL, so the rules have to read them
    // again before the buttons are checked.
    r.Atualizar();
    EXPECT_TRUE(r.Habilitado(TBotaoSupervisor::Abertura));
    EXPECT_FALSE(r.Habilitado(TBotaoSupervisor::Suprimento));
    EXPECT_FALSE(r.Habilitado(TBotaoSupervisor::Saldo));
    EXPECT_FALSE(r.Executar(TBotaoSupervisor::Suprimento));
    EXPECT_TRUE(rodados.isEmpty());
}

// The close asks first; "no", or the administrator refusing, runs nothing.
TEST_F(SupervisorTeste, FechamentoPerguntaEPedeSenha) {
    config2(QStringLiteral("senhaadm_fecharoperador"), true);
    TRegrasSupervisor r(conn(), *cx, comandos());
    respostaSim = false;
    EXPECT_FALSE(r.Executar(TBotaoSupervisor::Fechamento));
    EXPECT_EQ(perguntas, QStringList{U("Deseja Fechar o Operador?")});
    // Not even "senha" is in the list: the question comes before the password, and a "no" ends the
    // command there.
    EXPECT_TRUE(rodados.isEmpty());
    respostaSim = true;
    // An authoriser of 0 is a refusal: the prompt is noted, but no close follows and the till row
    // stays on movement 10.
    autorizador = 0;
    EXPECT_FALSE(r.Executar(TBotaoSupervisor::Fechamento));
    EXPECT_EQ(rodados, QStringList{U("senha")});
    EXPECT_TRUE(telasCaixa.mensagens.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("select codmovimentoacumulado from caixa where codcaixa = 1")).toInt(), 10);
    // Supply without a password setting: no prompt.
    EXPECT_TRUE(r.Executar(TBotaoSupervisor::Suprimento));
    EXPECT_EQ(rodados.last(), U("suprimento:0"));
}

// An authorisation given for an earlier button never reaches the closing
// withdrawal: every command starts from no authoriser.
TEST_F(SupervisorTeste, SangriaDoFechamentoLevaSoOAutorizadorDoFechamento) {
    conn().executar(QStringLiteral("insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
                                   "valoroperacao, codmovimentoacumulado) values (1, 1, now(), 'Suprimento', 80, 10)"));
    // Only the balance asks for a password here. Employee 5 authorises it, so a 5 in the close
    // that follows could only be left over from the earlier button.
    config2(QStringLiteral("senhaadm_verificarsaldo"), true);
    conn().executar(QStringLiteral("update funcionario set restauranteimprimirfechamentoembranco = true "
                                   "where codfuncionario = 1"));
    TRegrasSupervisor r(conn(), *cx, comandos());
    ASSERT_TRUE(r.Executar(TBotaoSupervisor::Saldo));
    EXPECT_EQ(rodados.last(), U("saldo:5"));
    ASSERT_TRUE(r.Executar(TBotaoSupervisor::Fechamento));
    EXPECT_EQ(rodados.last(), U("fechamento:0:1"));   // blank sheet from the employee's setting
    // The absent authoriser is 0 in memory but null in the row.
    EXPECT_TRUE(valor(QStringLiteral("select codfuncionarioliberacao is null from operadordecaixa "
                                     "where fechamento and codmovimentoacumulado = 10")).toBool());
    // The supply of 80 is the cash this close has to take out; no other closing row exists yet, so
    // the query needs no movement.
    EXPECT_EQ(valor(QStringLiteral("select valoroperacao from operadordecaixa where fechamento")).toDouble(), 80.0);
    EXPECT_EQ(telasCaixa.mensagens.last(), U("Operador Fechado com Sucesso."));
    // Closed: the buttons follow the till row.
    EXPECT_TRUE(r.Habilitado(TBotaoSupervisor::Abertura));
    // Atualizar is not called between the close and these checks, so the states have to be current
    // when Executar returns.
    EXPECT_FALSE(r.Habilitado(TBotaoSupervisor::Fechamento));

    // A close that asks for its own password records that authoriser.
    conn().executar(QStringLiteral("update caixa set operadoraberto = false"));
    // The reopened till has a movement whose code the test does not know, so the insert below
    // takes it from the till row.
    ASSERT_TRUE(cx->AbrirOperador());
    conn().executar(QStringLiteral("insert into operadordecaixa (codcaixa, codfuncionario, datahoraaberutra, tipo, "
                                   "valoroperacao, codmovimentoacumulado) select 1, 1, now(), 'Suprimento', 30, "
                                   "codmovimentoacumulado from caixa where codcaixa = 1"));
    config2(QStringLiteral("senhaadm_fecharoperador"), true);
    // A different employee from the 5 used before, so the 2 found in the row must come from this
    // close. Its amount of 30 tells it apart from the first closing withdrawal of 80.
    autorizador = 2;
    r.Atualizar();
    ASSERT_TRUE(r.Executar(TBotaoSupervisor::Fechamento));
    EXPECT_EQ(valor(QStringLiteral("select codfuncionarioliberacao from operadordecaixa where fechamento "
                                   "and valoroperacao = 30")).toInt(), 2);
}

// ---- Operator chooser -----------------------------------------------------------

TEST_F(CaixaTelasTeste, ListaDeOperadoresSemSenha) {
    EXPECT_FALSE(SqlListaOperadores().contains(QStringLiteral("senha"), Qt::CaseInsensitive));
    auto l = ListaOperadores(conn());
    QStringList nomes;
    for (const auto& o : l)
        nomes << o.Nome;
    // Blank first, by code; "Gerente" is no till operator.
    EXPECT_EQ(nomes, (QStringList{U(""), U("CAIXA"), U("BRUNA"), U("CELSO"), U("ELISA GERENTE")}));
    // The blank row has no seller and is refused for that. BRUNA is an active employee with an
    // inactive seller, while CELSO is inactive as an employee, so the two get different messages.
    EXPECT_EQ(RecusaOperador(l[0]), U("Funcionário sem Vendedor Vinculado!"));
    EXPECT_EQ(RecusaOperador(l[1]), U(""));
    EXPECT_EQ(RecusaOperador(l[2]), U("Vendedor Inativo"));
    EXPECT_EQ(RecusaOperador(l[3]), U("Funcionário Inativo"));
    config2(QStringLiteral("naoexibir_usuario_inativo"), true);
    l = ListaOperadores(conn());
    // Five rows become four as the inactive employee CELSO drops out; BRUNA is not affected, since
    // only her seller is inactive. ASSERT stops the test before l[3] could be read from a shorter
    // list.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].Codigo, 0);   // the blank row stays
    EXPECT_EQ(l[3].Nome, U("ELISA GERENTE"));
}

} // namespace
} // namespace mesalto::pagamento::caixa_telas
