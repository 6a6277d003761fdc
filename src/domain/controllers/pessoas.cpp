/*
 * Reads and stores employees with their seller rows, checks passwords, and finds the terminal that
 * takes payments for a till. Saving an employee writes two tables in one transaction, with the
 * employee first because the seller row needs its key. Passwords are hashed on saving, and
 * ConferirSenha can also rewrite a stored one at login. The terminal search tries the device
 * linked to the till before it falls back to one registered for that purpose.
 */
#include "domain/controllers/pessoas.h"

#include "domain/internos/acesso.h"
#include "plataforma/seguranca/senha.h"

#include <QLocale>

namespace mesalto::domain {

using namespace internos;

namespace {
// Matched exactly against modalidadeapp in both queries of TerminalRecebimento, so it must equal
// the stored text.
const QString TerminalRecebimentoModalidade = QStringLiteral("Terminal Recebimento");
}

bool TController_Funcionario::VendedorAdministrador(int CodVendedor) {
    // Loads only the three fields needed. The result is used without a null test, so this depends
    // on primeiro giving an empty employee when no row matches.
    auto f = primeiro<TFuncionario>(m_c, QStringLiteral("where v.codvendedor = :v"), {{QStringLiteral("v"), CodVendedor}},
                                    {QStringLiteral("Codfuncionario"), QStringLiteral("Administrador"),
                                     QStringLiteral("Codvendedor")});
    return f->Administrador;
}

std::unique_ptr<TFuncionario> TController_Funcionario::Buscar(int CodFuncionario) {
    return primeiro<TFuncionario>(m_c, QStringLiteral("where f.codfuncionario = :f"),
                                  {{QStringLiteral("f"), CodFuncionario}});
}

QString TController_Funcionario::Nome(int CodFuncionario) {
    const auto r = m_c.executar(QStringLiteral("select nome from funcionario where codfuncionario = :f limit 1"),
                                {{QStringLiteral("f"), CodFuncionario}});
    return r.linhas() ? r.valor(0, 0).toString() : QString();
}

bool TController_Funcionario::UsuarioEmUso(int CodFuncionario, const QString& Usuario) {
    // The employee's own row is left out, so saving without changing the user name is not reported
    // as a clash.
    return m_c.executar(QStringLiteral("select 1 from funcionario where codfuncionario <> :f and usuario = :u limit 1"),
                        {{QStringLiteral("f"), CodFuncionario}, {QStringLiteral("u"), Usuario}})
               .linhas() > 0;
}

TFuncionario& TController_Funcionario::Salvar(TFuncionario& f) {
    // The Brazilian locale is named so that the result does not depend on the machine's settings.
    // Name and password are changed in the caller's object before the transaction, and stay
    // changed even if it fails.
    f.Nome = QLocale(QLocale::Portuguese, QLocale::Brazil).toUpper(f.Nome);
    // The hash test lets a loaded employee be saved again without hashing the hash, which would
    // lock the user out. An empty password is left alone.
    if (!f.Senha.isEmpty() && !seguranca::ehHashSenha(f.Senha))
        f.Senha = seguranca::gerarHashSenha(f.Senha);
    TVendedor v;
    v.Codvendedor = f.Codvendedor;
    v.Nome = f.Nome;
    v.Codfuncionario = f.Codfuncionario;
    v.Inativo = f.Inativo;
    bd::Transacao t(m_c);
    inserirOuAtualizar(m_c, f);
    // A new employee gets its key only in the insert above, so the seller is linked again here.
    v.Codfuncionario = f.Codfuncionario;
    inserirOuAtualizar(m_c, v);
    t.confirmar();
    // Copied back after the commit, so the object never carries a seller key from a transaction
    // that failed.
    f.Codvendedor = v.Codvendedor;
    return f;
}

bool TController_Funcionario::ConferirSenha(int CodFuncionario, const QString& Senha) {
    const auto r = m_c.executar(QStringLiteral("select senha from funcionario where codfuncionario = :f limit 1"),
                                {{QStringLiteral("f"), CodFuncionario}});
    if (r.linhas() == 0)
        return false;
    const auto v = seguranca::verificarSenha(Senha, r.valor(0, 0).toString());
    // The rewrite depends on regravar alone, and the hash is made from the password just typed.
    if (v.regravar)
        m_c.executar(QStringLiteral("update funcionario set senha = :s where codfuncionario = :f"),
                     {{QStringLiteral("s"), seguranca::gerarHashSenha(Senha)}, {QStringLiteral("f"), CodFuncionario}});
    return v.confere;
}

QString TController_Dispositivos::TerminalRecebimento(int CodCaixa) {
    // IS DISTINCT FROM also accepts devices whose modalidadeapp is NULL, which a plain <> would
    // drop.
    const auto r = m_c.executar(QStringLiteral("select coddispositivos, coddispositivotr from dispositivos "
                                               "where codcaixa = :c and modalidadeapp is distinct from :m limit 1"),
                                {{QStringLiteral("c"), CodCaixa}, {QStringLiteral("m"), TerminalRecebimentoModalidade}});
    if (r.linhas() > 0) {
        const int tr = r.valor(0, 1).toInt();
        if (tr > 0) {
            // A linked terminal that is inactive or has no IMEI does not end the search; the query
            // below still runs.
            const QString imei = ImeiAtivo(tr);
            if (!imei.isEmpty())
                return imei;
        }
    }
    const auto t = m_c.executar(QStringLiteral("select imei from dispositivos where codcaixa = :c and ativo = true "
                                               "and modalidadeapp = :m limit 1"),
                                {{QStringLiteral("c"), CodCaixa}, {QStringLiteral("m"), TerminalRecebimentoModalidade}});
    return t.linhas() ? t.valor(0, 0).toString() : QString();
}

QString TController_Dispositivos::ImeiAtivo(int CodDispositivos) {
    if (CodDispositivos <= 0)
        return {};
    const auto r = m_c.executar(QStringLiteral("select imei from dispositivos where coddispositivos = :d and ativo = true "
                                               "limit 1"),
                                {{QStringLiteral("d"), CodDispositivos}});
    return r.linhas() ? r.valor(0, 0).toString() : QString();
}

std::shared_ptr<orm::iqvDAO<TFuncionario>> TController_Funcionario::GetDao() {
    return orm::TqvDAO<TFuncionario>::New(m_c, true);
}

std::shared_ptr<orm::iqvDAO<TDispositivos>> TController_Dispositivos::GetDao() {
    return orm::TqvDAO<TDispositivos>::New(m_c, true);
}

} // namespace mesalto::domain
