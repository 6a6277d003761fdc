/*
 * Connects the till's screens to the program: it keeps one installed set of dialogs, operations
 * and close, and fills the shell's hooks and menu services with calls into it. InstalarTelasCaixa
 * must run first, since until then the supervisor and the direct commands return without doing
 * anything. Supply and withdrawal from outside the supervisor screen still pass through its rules,
 * while the hooks used during a close call the installed objects directly. The file also fills the
 * receipt of a till operation from the database. The connection and the till are held by reference
 * throughout and must outlive the installation.
 */
#include "pagamento_caixa_telas/instalar_caixa.h"

#include "impressao/relatorio_logo.h"
#include "pagamento/caixa/email_fechamento.h"
#include "pagamento/caixa/fechamento_operador.h"
#include "pagamento/caixa/operacoes_caixa.h"
#include "pagamento_caixa_telas/dialogos_caixa.h"
#include "pagamento_caixa_telas/supervisor.h"
#include "plataforma/nucleo/formatador.h"
#include "shell/administrador.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"
#include "shell/login/login.h"
#include "shell/principal_servicos.h"
#include "shell/programa.h"

#include <QFile>
#include <memory>

// Kept outside the namespaces because Q_INIT_RESOURCE declares a global function and does not work
// inside one.
static void registrarModelosTelasCaixa() { Q_INIT_RESOURCE(caixa_telas); }

namespace mesalto::pagamento::caixa_telas {

namespace {

// The screens and the operations point at each other, so the object must not move once built; it
// lives on the heap behind instalado(). Members are initialised in the order declared: `telas` has
// to stand before `operacoes`, which receives its address.
struct TCaixaInstalado {
    TCaixaInstalado(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa)
        : conexao(c), caixa(Caixa), telas(c), operacoes(c, Caixa, &telas), fechamento(c, Caixa) {
        telas.Operacoes = &operacoes;
        telas.Imprimir = [&c](int cod, int vias) {
            const QByteArray logo = impressao::LogoRelatorio(c);
            for (int i = 0; i < vias; ++i) {
                auto r = MontarComprovante(c, cod);
                impressao::ConfigurarLogoRelatorio(r, logo, QString());
            }
        };
        // The close's e-mail goes through the handler installed after login.
    }
    bd::Conexao& conexao;
    caixa::TCaixaRestaurante& caixa;
    TTelasOperacoesCaixaQt telas;
    caixa::TOperacoesCaixa operacoes;
    caixa::TFechamentoOperador fechamento;
};

// The single installation, empty until InstalarTelasCaixa fills it. Callers get a reference to the
// static pointer itself, so they see a later installation too.
std::unique_ptr<TCaixaInstalado>& instalado() {
    static std::unique_ptr<TCaixaInstalado> i;
    return i;
}

} // namespace

// True only when the operation's movement is marked as supervisor and the configuration has
// operadorrestaurante on. A null flag, a missing configuration row or an unknown operation all
// give false.
bool ComprovanteDoFechamento(bd::Conexao& c, int CodOperadorDeCaixa) {
    const auto r = c.executar(QStringLiteral(
        "select coalesce(m.supervisor, false) and coalesce((select operadorrestaurante from configuracao limit 1), "
        "false) from operadordecaixa o join movimentoacumulado m on m.codmovimentoacumulado = o.codmovimentoacumulado "
        "where o.codoperadordecaixa = :o"),
        {{QStringLiteral("o"), CodOperadorDeCaixa}});
    return r.linhas() && r.valor(0, 0).toBool();
}

relatorio::Relatorio MontarComprovante(bd::Conexao& c, int CodOperadorDeCaixa) {
    // Registers the built-in templates once, on the first receipt; the static's initialiser does
    // not run again.
    static const bool registrados = (registrarModelosTelasCaixa(), true);
    (void)registrados;
    // A template in the program's folder takes precedence, so a shop can change its receipt; the
    // built-in one is used when that file does not exist.
    QString caminho = shell::arquivoNaPastaPrograma(QStringLiteral("Report/frxComprovanteSupSang.json"));
    if (!QFile::exists(caminho))
        caminho = QStringLiteral(":/caixa_telas/Report/frxComprovanteSupSang.json");
    auto r = relatorio::Relatorio::carregar(caminho);
    const auto op = c.executar(
        QStringLiteral("select o.codoperadordecaixa, o.valoroperacao, o.tipo, coalesce(o.motivo, ''), "
                       "coalesce(f.nome, ''), coalesce(cx.numerocaixa, ''), o.datahoraaberutra, coalesce(l.nome, '') "
                       "from operadordecaixa o left join funcionario f on f.codfuncionario = o.codfuncionario "
                       "left join caixa cx on cx.codcaixa = o.codcaixa "
                       "left join funcionario l on l.codfuncionario = o.codfuncionarioliberacao "
                       "where o.codoperadordecaixa = :o"),
        {{QStringLiteral("o"), CodOperadorDeCaixa}});
    // The company with the lowest code heads the receipt. With no company row the two variables
    // are set to empty text.
    const auto emi = c.executar(QStringLiteral("select coalesce(razaosocial, ''), coalesce(cnpjcpf, '') "
                                                "from emitente order by codemitente limit 1"));
    const auto var = [&](const char* n, const QVariant& v) { r.definirVariavel(QString::fromLatin1(n), v); };
    var("Empresa", emi.linhas() ? emi.valor(0, 0) : QVariant(QString()));
    var("Cnpj", emi.linhas() ? emi.valor(0, 1) : QVariant(QString()));
    // For an unknown code only the company's variables are set, and the report is still returned.
    if (op.linhas()) {
        const QString tipo = op.valor(0, 2).toString();
        var("Codigo", op.valor(0, 0).toString());
        var("Valor", FormatarMoeda(Currency::deTexto(op.valor(0, 1).toString())));
        var("Tipo", tipo);
        var("TipoMaiusculo", tipo.toUpper());
        var("Motivo", op.valor(0, 3));
        var("Operador", op.valor(0, 4));
        var("NumeroCaixa", op.valor(0, 5));
        var("DataHora", op.valor(0, 6).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        var("Liberador", op.valor(0, 7));
        // With no releasing employee the whole mLiberado text is blanked, so its caption does not
        // stand alone on the receipt.
        if (op.valor(0, 7).toString().isEmpty())
            r.objeto(QStringLiteral("mLiberado")).definirTexto(QString());
    }
    return r;
}

// Builds the supervisor's commands afresh from what is installed at that moment. A command whose
// target is absent stays unset: supply, withdrawal and balance without an installation, reprint
// without an opener. The lambdas refer to the till, the connection and the static pointer, so they
// remain usable after this returns.
TComandosSupervisor ComandosSupervisor(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa) {
    TComandosSupervisor cmd;
    cmd.Abertura = [&Caixa] { Caixa.ExecutarAberturaOperador(); };
    cmd.Fechamento = [&Caixa](bool emBranco) { Caixa.FecharOperador(emBranco); };
    if (auto& i = instalado()) {
        cmd.Suprimento = [&i] { i->operacoes.RealizarSuprimento(false); };
        cmd.Sangria = [&i] { i->operacoes.RealizarSangria(); };
        cmd.Saldo = [&i] { i->fechamento.VerificarSaldoOperador(); };
    }
    if (AbridorReimpressaoFechamento)
        cmd.Reimprimir = [] { AbridorReimpressaoFechamento(); };
    // Gives the code of the employee who authorised, read after the administrator check has
    // passed, or 0 when the check fails or there is no DM1.
    cmd.Autorizar = [&c]() -> int {
        if (!shell::ValidarAdministrador(c, shell::TTipoValidacao::Administrador))
            return 0;
        return shell::DM1() ? shell::DM1()->CodFuncionarioLiberacao : 0;
    };
    cmd.Perguntar = [](const QString& q) { return shell::ExibirMensagem(q, shell::TTipoAlerta::TASimNao); };
    return cmd;
}

void AbrirSupervisor() {
    auto& i = instalado();
    if (!i)
        return;
    // Declared before the form, which works on these rules, so they are destroyed after it.
    TRegrasSupervisor regras(i->conexao, i->caixa, ComandosSupervisor(i->conexao, i->caixa));
    TFSupervisor f(regras);
    f.exec();
}

void ExecutarSupervisor() { AbrirSupervisor(); }

namespace {

// A supervision button's command outside the screen: the same enabling and
// the same authorisation the screen applies.
void executarComoNoSupervisor(TBotaoSupervisor b) {
    auto& i = instalado();
    if (!i)
        return;
    // The rules are built for each call, so they carry the commands available now and not those of
    // an earlier installation.
    TRegrasSupervisor regras(i->conexao, i->caixa, ComandosSupervisor(i->conexao, i->caixa));
    regras.Executar(b);
}

} // namespace

void ExecutarSuprimento() { executarComoNoSupervisor(TBotaoSupervisor::Suprimento); }

void ExecutarSangria() { executarComoNoSupervisor(TBotaoSupervisor::Sangria); }

// Goes straight to the operations and asks for no release itself;
// ExecutarAjustarPagamentosAutorizado asks and then calls this.
void ExecutarAjustarPagamentos() {
    if (auto& i = instalado())
        i->operacoes.AjustarPagamentos();
}

void ExecutarAjustarPagamentosAutorizado() {
    const auto& pedir = shell::ServicosPrincipal().PedirLiberacaoUsuario;
    // Without a release service nothing is opened, the same as when the release is refused.
    if (!pedir || !pedir(shell::TCTipoUsuario::TCRel_AjusteFormaPagamento).Liberado)
        return;
    ExecutarAjustarPagamentos();
}

void ExecutarReimpressaoFechamento() {
    if (AbridorReimpressaoFechamento)
        AbridorReimpressaoFechamento();
}

// Calling it again replaces the installation and destroys the previous one. The hooks set below
// hold a plain pointer to the new object, so they must be assigned again whenever it is replaced,
// as happens here.
void InstalarTelasCaixa(bd::Conexao& c, caixa::TCaixaRestaurante& Caixa) {
    instalado() = std::make_unique<TCaixaInstalado>(c, Caixa);
    TCaixaInstalado* i = instalado().get();

    auto& g = shell::GanchosTelasCaixa();
    // The chooser starts on the employee who logged in.
    g.SelecionarOperador = [&c, &Caixa] { return SelecionarOperador(c, Caixa.CodFuncionario); };
    g.ConferirFechamento = [i](int m) { return i->operacoes.ConferirFechamento(m); };
    g.ExecutarSuprimento = [i] { i->operacoes.RealizarSuprimento(true); };
    // A close left blank asks for no receipt and is tested first, which spares the query.
    // Otherwise the configuration decides between two copies and one.
    g.SangriaFechamentoGravada = [i](int cod, bool emBranco) {
        if (!emBranco && ComprovanteDoFechamento(i->conexao, cod))
            i->telas.ImprimirComprovante(cod, i->operacoes.Configuracao().DuasVias ? 2 : 1);
    };
    g.ImprimirFechamentoOperador = [i](int m, bool emBranco) {
        // Only a close prints through here: its reports go to the e-mail.
        i->fechamento.Fechamento = true;
        // Clears the flag when the hook ends, also when printing throws. Left on, it would make
        // later prints through the same object count as a close.
        struct Fim {
            caixa::TFechamentoOperador& f;
            ~Fim() { f.Fechamento = false; }
        } fim{i->fechamento};
        i->fechamento.ImprimirFechamentoOperador(m, emBranco);
    };

    auto& s = shell::ServicosPrincipal();
    s.Caixa = [] { AbrirSupervisor(); };
    s.AjustarPagamentos = [] { ExecutarAjustarPagamentos(); };
}

} // namespace mesalto::pagamento::caixa_telas
