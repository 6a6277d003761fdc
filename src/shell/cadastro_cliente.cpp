/*
 * Opens the customer form for a new or existing customer and decides which database it works on.
 * The form is not built here: the program registers one function for the usual case and optionally
 * another for the server. A till marked offline edits on the central server, then the saved row is
 * copied into the local database and the local code sequence is moved up to it; other tills edit
 * locally. The two registered functions are the shared state, guarded by one mutex.
 */
#include "shell/cadastro_cliente.h"

#include "domain/controllers/cliente.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/config_ini.h"
#include "shell/dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <mutex>

namespace mesalto::shell {

// Unknown columns (size 0 or less) leave the field untouched. The label's suffix is added to its
// present text, so call this once per field: a second call would append "(até 40)" again.
void LimitarCampoCliente(QLineEdit* ACampo, QLabel* ARotulo, const QString& AColuna) {
    const int n = domain::TamanhoColunaCliente(AColuna);
    if (!ACampo || n <= 0)
        return;
    ACampo->setMaxLength(n);
    ACampo->setToolTip(QStringLiteral("Até %1 letras").arg(n));
    if (ARotulo)
        ARotulo->setText(ARotulo->text() + QStringLiteral(" (até %1)").arg(n));
}

namespace {
std::mutex g_m;
TAbridorCadastroCliente g_abrir, g_abrirServidor;

// Falls back to the general function when no server one is registered. It returns a copy, so the
// form runs without holding the mutex and may stay open without blocking a registration.
TAbridorCadastroCliente abridor(bool servidor = false) {
    std::lock_guard l(g_m);
    return servidor && g_abrirServidor ? g_abrirServidor : g_abrir;
}

// Copied from the server's row, in this order, after codcliente.
const char* const kColunas[] = {"codigoficha", "razaosocialnome", "cnpjcpf", "inscricaoestadualrg", "orgaoemissor",
                                "ufexpeditor", "logradouro", "numero", "complemento", "bairro", "telefone", "celular",
                                "contato", "email", "codcidade", "cep", "nascimento", "pontoreferencia"};

// Text that is not a number gives 0, and CaixaOffline() then looks for till 0.
int caixaDaEstacao() { return LerArquivoIni(QStringLiteral("RESTAURANTE"), QStringLiteral("codcaixa")).trimmed().toInt(); }

// Passes on the form's result, which the callers read as a saved customer when above 0. With no
// form registered the operator is told and the answer is 0, the same as nothing saved.
int abrir(bd::Conexao& c, int codcliente, bool servidor = false) {
    const TAbridorCadastroCliente f = abridor(servidor);
    if (!f) {
        ExibirMensagem(QStringLiteral("O cadastro de clientes não está disponível neste programa."));
        return 0;
    }
    return f(c, codcliente);
}

// Copies and reports a failure with the code; the server already holds the change.
void copiarAvisando(bd::Conexao& servidor, bd::Conexao& local, int codcliente) {
    try {
        CopiarClienteLocal(servidor, local, codcliente);
    } catch (const std::exception& e) {
        // The error text is put in last, so a "%1" inside it is not taken for a placeholder.
        ExibirMensagem(QStringLiteral("O cliente %1 foi gravado no servidor, mas não foi copiado para este computador: "
                                      "%2\nA próxima alteração deste cliente refaz a cópia.")
                           .arg(codcliente)
                           .arg(erros::RegistrarErroOperador(e, QStringLiteral("CopiarClienteLocal"))));
    }
}
} // namespace

// An empty function unregisters the form; abrir() then shows that it is unavailable.
void DefinirAbridorCadastroCliente(TAbridorCadastroCliente f) {
    std::lock_guard l(g_m);
    g_abrir = std::move(f);
}

void DefinirAbridorCadastroClienteServidor(TAbridorCadastroCliente f) {
    std::lock_guard l(g_m);
    g_abrirServidor = std::move(f);
}

// All three must hold: the flag, an address and a database name. A null or blank field counts as
// missing, so a flagged till with ip "  " still works locally, as does a code without a row.
bool CaixaOffline(bd::Conexao& local, int codcaixa) {
    const auto r = local.executar(QStringLiteral("select coalesce(pdvoffline, false), coalesce(btrim(ip), ''), "
                                                 "coalesce(btrim(nomedb), '') from caixa where codcaixa = :c"),
                                  {{QStringLiteral("c"), codcaixa}});
    return r.linhas() > 0 && r.valor(0, 0).toBool() && !r.valor(0, 1).toString().isEmpty() &&
           !r.valor(0, 2).toString().isEmpty();
}

// Gives null both when the offline section lacks host or database and when connecting throws, so
// callers have a single case to handle.
std::unique_ptr<bd::Conexao> ConectarServidorOffline() {
    try {
        bd::ParametrosConexao p;
        p.host = LerArquivoIni(QStringLiteral("offline"), QStringLiteral("hostoffline")).trimmed();
        p.banco = LerArquivoIni(QStringLiteral("offline"), QStringLiteral("nomeoffline")).trimmed();
        if (p.host.isEmpty() || p.banco.isEmpty())
            return nullptr;
        const QString porta = LerArquivoIni(QStringLiteral("offline"), QStringLiteral("portaoffline")).trimmed();
        // An empty entry means PostgreSQL's usual port.
        p.porta = porta.isEmpty() ? 5432 : porta.toInt();
        // No silent superuser: the offline login is the workstation's own one unless set apart.
        const QString login = LerArquivoIni(QStringLiteral("offline"), QStringLiteral("login"));
        p.usuario = login.isEmpty() ? lerChaveIni(QStringLiteral("dadosbanco"), QStringLiteral("login")) : login;
        const QString senha = LerArquivoIni(QStringLiteral("offline"), QStringLiteral("senha"));
        // Login and password fall back separately: an offline login without its own password is
        // used with the workstation's password.
        p.senha = senha.isEmpty() ? lerConexaoArquivoIni().senha : senha;
        // Keeps the operator from waiting long at the till when the server does not answer.
        p.tempoLimiteConexaoSeg = 5;
        return std::make_unique<bd::Conexao>(p);
    } catch (...) {
        return nullptr;
    }
}

void CopiarClienteLocal(bd::Conexao& servidor, bd::Conexao& local, int codcliente) {
    QStringList colunas;
    for (const char* c : kColunas)
        colunas << QString::fromLatin1(c);
    const auto r = servidor.executar(
        QStringLiteral("select %1 from cliente where codcliente = :c").arg(colunas.join(QStringLiteral(", "))),
        {{QStringLiteral("c"), codcliente}});
    // Checked before anything local is touched, and valor(0, i) below relies on the row being
    // there.
    if (r.linhas() == 0)
        throw erros::ErroOperador("o cliente {codcliente} não existe no servidor", {{"codcliente", codcliente}});
    bd::Parametros p{{QStringLiteral("codcliente"), codcliente}};
    QStringList valores, atualizar;
    // Select list, parameters and update list share one order, so index i always means the same
    // column. For "cep" the loop adds the parameter cep, ":cep" and "cep = excluded.cep". Only the
    // fixed column names are joined into the SQL; the values travel as parameters.
    for (int i = 0; i < colunas.size(); ++i) {
        p.definir(colunas[i], r.valor(0, i));
        valores << QLatin1Char(':') + colunas[i];
        atualizar << colunas[i] + QStringLiteral(" = excluded.") + colunas[i];
    }
    // The commit comes after both steps, so an exception from either one leaves before it.
    bd::Transacao t(local);
    local.executar(QStringLiteral("insert into cliente (codcliente, %1) values (:codcliente, %2) "
                                  "on conflict (codcliente) do update set %3")
                       .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")),
                            atualizar.join(QStringLiteral(", "))),
                   p);
    // Inserting an explicit code does not advance the sequence, so a later local insert drawing
    // from it could meet a code already taken.
    AvancarSequenciaCliente(local, codcliente);
    t.confirmar();
}

// At last_value 10, already used, code 13 draws three values: 11, 12 and 13. Code 8 gives
// greatest(0, -2), so nothing is drawn. While is_called is false last_value itself is still
// unused, hence the minus 1: a fresh sequence at 1 counts as 0.
void AvancarSequenciaCliente(bd::Conexao& c, int codcliente) {
    // setval could move it back past a value another terminal drew meanwhile;
    // drawing the missing values only ever moves it forward.
    c.executar(QStringLiteral("select max(nextval('cliente_codcliente_seq')) from generate_series(1, greatest(0, "
                              ":c - (select case when is_called then last_value else last_value - 1 end "
                              "from cliente_codcliente_seq)))"),
               {{QStringLiteral("c"), codcliente}});
}

// Returns the new customer's code, or 0 when nothing was saved. On an offline till the code is
// returned even if the local copy failed, since the server has the customer.
int CadastrarCliente(bd::Conexao& local) {
    if (CaixaOffline(local, caixaDaEstacao())) {
        const auto servidor = ConectarServidorOffline();
        if (!servidor) {
            ExibirMensagem(QStringLiteral("Função Não Disponível!"));
            return 0;
        }
        // Code 0 asks for a new customer; the form answers with the code it was saved under.
        const int cod = abrir(*servidor, 0, true);
        if (cod > 0)
            copiarAvisando(*servidor, local, cod);
        return cod;
    }
    return abrir(local, 0);
}

bool AlterarCliente(bd::Conexao& local, int codcliente) {
    if (CaixaOffline(local, caixaDaEstacao())) {
        const auto servidor = ConectarServidorOffline();
        if (!servidor) {
            ExibirMensagem(QStringLiteral("Função Não Disponível!"));
            return false;
        }
        // Nothing saved means nothing to copy. After a save the answer is true whether or not the
        // copy worked.
        if (abrir(*servidor, codcliente, true) <= 0)
            return false;
        copiarAvisando(*servidor, local, codcliente);
        return true;
    }
    return abrir(local, codcliente) > 0;
}

// Fills only customers without a city, so running it again leaves filled ones alone. The exists
// test avoids rewriting rows with null when no emitente has a city.
void AjustarCidadeCliente(bd::Conexao& c) {
    c.executar(QStringLiteral("update cliente set codcidade = (select codcidade from emitente limit 1) "
                              "where codcidade is null and exists (select 1 from emitente where codcidade is not null)"));
}

} // namespace mesalto::shell
