/*
 * Logs an employee in and holds the process-wide hooks the login uses. Login goes through the
 * waiting time, password, seller and employee status, till and product printers in that order, and
 * starts the companion programs only when all of them let it pass. The registered functions are
 * copied under g_m and called after it is released. CarregarIni fills the Conf that Login hands to
 * the companion programs.
 */
#include "shell/login/login.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/portao_encerramento.h"

#include "crm/erro.h"
#include "crm/relacionamento.h"
#include "domain/controllers/pessoas.h"
#include "shell/companheiros.h"
#include "shell/dm_conexao.h"
#include "shell/dialogos.h"
#include "shell/dm1.h"

#include <mutex>

namespace mesalto::shell {

namespace {
std::mutex g_m;
QList<TTelaPrincipal> g_telas;
std::function<bool()> g_produtosSemImpressora;
std::function<void()> g_sincronizacao;
} // namespace

// The order of registration is the order of preference in EscolherTelaPrincipal.
void RegistrarTelaPrincipal(const TTelaPrincipal& tela) {
    std::lock_guard l(g_m);
    g_telas.append(tela);
}

void LimparTelasPrincipais() {
    std::lock_guard l(g_m);
    g_telas.clear();
}

// With A and B registered and only B configured the answer is B; with neither configured it is A,
// and with an empty list null. The pointer leads into g_telas, so it must not be kept across a
// registration or a clearing. Configurada runs with g_m held and must not call back into functions
// that lock it.
const TTelaPrincipal* EscolherTelaPrincipal() {
    std::lock_guard l(g_m);
    for (const auto& t : g_telas)
        if (t.Configurada && t.Configurada())
            return &t;
    return g_telas.isEmpty() ? nullptr : &g_telas.first();
}

TGanchosTelasCaixa& GanchosTelasCaixa() {
    static TGanchosTelasCaixa g;
    return g;
}

void DefinirAbridorProdutosSemImpressora(std::function<bool()> abrir) {
    std::lock_guard l(g_m);
    g_produtosSemImpressora = std::move(abrir);
}

void DefinirIniciarSincronizacao(std::function<void()> iniciar) {
    std::lock_guard l(g_m);
    g_sincronizacao = std::move(iniciar);
}

void IniciarSincronizacao() {
    // Called from a copy, so the function may itself use the registrations without deadlocking on
    // g_m.
    std::function<void()> f;
    {
        std::lock_guard l(g_m);
        f = g_sincronizacao;
    }
    if (f)
        f();
}

void IniciarServicosDoLogin(int codfuncionario) {
    AtivarDB(codfuncionario);
    IniciarSincronizacao();
    TDM1* dm = DM1();
    // The synchronization is started even without a connection; only the relationship part needs
    // one.
    if (!dm || !dm->Conectado())
        return;
    try {
        // The user name is asked from DM1 at each call, not copied, so it follows a later login
        // and is empty when there is no DM1.
        crm::TRelacionamento::Ligar(
            &dm->GetConn(), QStringLiteral("RESTAURANTE"),
            [] { return DM1() ? DM1()->UsuarioLogado : QString(); }, [] { return UsaTecladoNaTela(); });
        crm::TRelacionamento::Iniciar();
    } catch (const crm::ErroCrm& e) {
        ExibirMensagem(e.mensagem());
    }
}

TLogin::TLogin(bd::Conexao& c, pagamento::caixa::ITelasCaixa* telas, QString caminhoArquivoIni)
    : m_c(c), m_caixa(c, telas), m_ini(std::move(caminhoArquivoIni)) {}

QString TLogin::MensagemSenhaIncorreta() {
    return QStringLiteral("Usúario ou Senha Incorretos !\nDigite os Dados novamente.");
}

// Always returns false, so that Login can refuse in one statement. Only a wrong password passes
// contaFalha as true.
bool TLogin::recusar(const QString& usuario, const QString& texto, bool contaFalha) {
    if (contaFalha)
        m_tentativas.Falhou(usuario);
    m_limpar = true;
    ExibirMensagem(texto);
    return false;
}

bool TLogin::Login(const QString& usuario, const QString& senha) {
    m_limpar = false;
    m_sessao = {};
    // Checked before the query and the password, so even the right password is refused during the
    // wait. The refusal is not counted as another failure.
    if (const int espera = m_tentativas.Espera(usuario); espera > 0)
        return recusar(usuario, TControleTentativas::MensagemEspera(espera), false);

    // Every employee with this user name; the password picks the one.
    const auto r = m_c.executar(
        QStringLiteral("select f.codfuncionario, f.nome, coalesce(v.codvendedor, 0), coalesce(v.inativo, false), "
                       "coalesce(f.inativo, false) from funcionario f left join vendedor v "
                       "on v.codfuncionario = f.codfuncionario where f.usuario = :u "
                       "order by f.codfuncionario, coalesce(v.inativo, false), v.codvendedor"),
        {{QStringLiteral("u"), usuario}});
    domain::TController_Funcionario funcionarios(m_c);
    int linha = -1;
    // Rows of one employee are adjacent, active sellers first. For employees 7, 7, 9 the password
    // is tried on rows 0 and 2, so the chosen row holds the employee's active seller if there is
    // one.
    for (int i = 0; i < r.linhas() && linha < 0; ++i) {
        if (i > 0 && r.valor(i, 0).toInt() == r.valor(i - 1, 0).toInt())
            continue;  // the same employee with a second seller
        if (funcionarios.ConferirSenha(r.valor(i, 0).toInt(), senha))
            linha = i;
    }
    // An unknown user name gives no rows and ends here too, with the same message as a wrong
    // password.
    if (linha < 0)
        return recusar(usuario, MensagemSenhaIncorreta(), true);
    m_tentativas.Acertou(usuario);
    // The left join gives 0 here for an employee without a seller.
    if (r.valor(linha, 2).toInt() <= 0)
        return recusar(usuario, QStringLiteral("Vincule um Vendedor ao Funcionario Para Logar!"), false);
    // Active sellers sort first, so an inactive one here means the employee has no active seller.
    if (r.valor(linha, 3).toBool())
        return recusar(usuario, QStringLiteral("Vendedor Inativo"), false);
    if (r.valor(linha, 4).toBool())
        return recusar(usuario, QStringLiteral("Usuário Inativo"), false);

    const int codusuario = r.valor(linha, 0).toInt();
    m_sessao.CodFuncionario = codusuario;
    m_sessao.CodVendedor = r.valor(linha, 2).toInt();
    m_sessao.Nome = r.valor(linha, 1).toString();
    if (TDM1* dm = DM1())
        dm->UsuarioLogado = m_sessao.Nome;

    // Must be set before the till calls: the comparison below detects that they replaced it with
    // another employee's code.
    m_caixa.CodFuncionario = codusuario;
    if (!m_caixa.DefinirCaixaRestaurante(m_ini)) {
        m_limpar = true;
        return false;
    }
    // The main screens' captions and status bars read the workstation's till from here.
    if (TDM1* dm = DM1(); dm && dm->Conectado())
        dm->AbrirCaixa(m_caixa.CodCaixa);
    if (m_caixa.OperadorRestauranteAtivo()) {
        const QString operador = m_caixa.NomeOperadorAberto();
        if (!operador.isEmpty() && m_caixa.CodFuncionario != codusuario) {
            // Puts back the code of the employee who is logging in before refusing.
            m_caixa.CodFuncionario = codusuario;
            return recusar(usuario,
                           QStringLiteral("ATENÇÃO - Usuário Informado não é o Mesmo Que Abriu Esse Caixa, "
                                          "Usuário Esperado: ") + operador,
                           false);
        }
    }

    const auto semImpressora = m_c.executar(
        QStringLiteral("select 1 from produto p where coalesce(p.inativo, false) = false and not exists "
                       "(select 1 from impressora_produto_efetiva e where e.codproduto = p.codproduto) limit 1"));
    if (semImpressora.linhas() > 0) {
        ExibirMensagem(QStringLiteral("Existem produtos em seu estoque sem impressora cadastrada."));
        std::function<bool()> abrir;
        {
            std::lock_guard l(g_m);
            abrir = g_produtosSemImpressora;
        }
        // True from the opener ends the login with m_limpar still false; with false, or no opener,
        // the missing printers are only a warning.
        if (abrir && abrir())
            return false;
    }
    IniciarProgramasCompanheiros(Conf);
    DefinirFlagsCompanheiros(Conf);
    return true;
}

void TLogin::CarregarIni() {
    try {
        CriarConfRestSeFaltar();
    } catch (const std::exception& e) {
        ExibirMensagem(erros::RegistrarErroOperador(
            e, QStringLiteral("TLogin.CarregarIni"))); // a read-only folder: the defaults still hold
    }
    // Outside the try: the settings are read even when the file could not be created, and an
    // exception from the reading reaches the caller.
    Conf = LerConfRest();
}

} // namespace mesalto::shell
