/*
 * Keeps the shared database connection and the number of the open till, and checks printer rows
 * before the dialogs save them. The constructor publishes the object through an atomic pointer
 * that DM1() reads, and the destructor withdraws it. Conectar must succeed before methods that go
 * through GetConn(), which otherwise throws. The till is held as a number only: its details are
 * read from the database at each call, on the shared connection or on one the caller passes in.
 */
#include "shell/dm1.h"

#include "shell/mensagens.h"

#include <atomic>

namespace mesalto::shell {

namespace {
std::atomic<TDM1*> g_dm1{nullptr};
} // namespace

TDM1* DM1() {
    return g_dm1.load();
}

TDM1::TDM1() {
    // Published on construction, so the object built last is the one DM1() returns.
    g_dm1.store(this);
}

TDM1::~TDM1() {
    TDM1* eu = this;
    // Clears the pointer only if it still names this object: if B was built after A, destroying A
    // leaves B published. A failed exchange overwrites its first argument, hence the local copy.
    g_dm1.compare_exchange_strong(eu, nullptr);
}

void TDM1::Conectar(const bd::ParametrosConexao& p) {
    // The old connection is dropped first; if the new one throws, none is left and TemConexao() is
    // false.
    m_conexao.reset();
    m_conexao = std::make_unique<bd::Conexao>(p);
}

bool TDM1::Conectado() const {
    return m_conexao && m_conexao->conectada();
}

bd::Conexao& TDM1::GetConn() {
    if (!m_conexao)
        throw bd::ErroBD(bd::TipoErroBD::Uso, QStringLiteral("O programa ainda não está conectado ao banco de dados."));
    return *m_conexao;
}

bool TDM1::BancoUnificado() {
    VersaoApp.clear();
    return false;
}

void TDM1::AbrirCaixa(int codcaixa) {
    // Closed before the query, so a missing row or an exception leaves no till open instead of the
    // previous one.
    m_codCaixa = -1;
    auto r = GetConn().executar(QStringLiteral("select 1 from caixa where codcaixa = :codcaixa"),
                                {{QStringLiteral("codcaixa"), codcaixa}});
    if (r.linhas() > 0)
        m_codCaixa = codcaixa;
}

void TDM1::FecharCaixa() {
    m_codCaixa = -1;
}

bool TDM1::CaixaAberto() const {
    // Till number 0 counts as open; only negative values mean none.
    return m_codCaixa >= 0;
}

TDM1::TLinhaCaixa LerLinhaCaixa(bd::Conexao& AConexao, int ACodCaixa) {
    TDM1::TLinhaCaixa l;
    auto r = AConexao.executar(
        QStringLiteral("select coalesce(numerocaixa, ''), coalesce(operadoraberto, false) from caixa "
                       "where codcaixa = :codcaixa"),
        {{QStringLiteral("codcaixa"), ACodCaixa}});
    if (r.linhas() == 0)
        return l;
    // Aberto says that the row was found; whether an operator holds the till is a separate column.
    l.Aberto = true;
    l.Numero = r.valor(0, 0).toString().trimmed();
    l.OperadorAberto = r.valor(0, 1).toBool();
    return l;
}

TDM1::TLinhaCaixa TDM1::LinhaCaixa() {
    // The atomic is read once. Testing and then reading it again could see 3 first and -1 after a
    // FecharCaixa() on another thread.
    const int cod = m_codCaixa;
    return cod >= 0 ? LerLinhaCaixa(GetConn(), cod) : TLinhaCaixa{};
}

QString TDM1::NomeAbriuCaixa() { return NomeAbriuCaixa(GetConn()); }

QString TDM1::NomeAbriuCaixa(bd::Conexao& AConexao) {
    // Copied once for the same reason as in LinhaCaixa().
    const int cod = m_codCaixa;
    if (cod < 0)
        return {};
    // Read now: the till is opened after the login read its row.
    auto r = AConexao.executar(
        QStringLiteral("select f.nome from caixa c join funcionario f on f.codfuncionario = c.codfuncionarioaberturadia "
                       "where c.codcaixa = :codcaixa and c.codfuncionarioaberturadia > 0"),
        {{QStringLiteral("codcaixa"), cod}});
    return r.linhas() > 0 ? r.valor(0, 0).toString() : QString();
}

QString TDM1::ValidarRedirecionamento(const RedirecionamentoImpressora& r) {
    if (!r.codfuncionario)
        return QStringLiteral("Escolha o funcionário.");
    if (!r.impressoraOrigemId)
        return QStringLiteral("Escolha a impressora de origem (De).");
    if (!r.impressoraDestinoId)
        return QStringLiteral("Escolha a impressora de destino (Para).");
    // Comes after the three tests for empty values, since it dereferences both printers.
    if (*r.impressoraOrigemId == *r.impressoraDestinoId)
        return QStringLiteral(
            "A impressora de origem e a de destino são a mesma: este redirecionamento não mudaria nada.");
    // Excludes the row being edited, so saving row 7 unchanged counts 0. A new row has id 0 and is
    // compared with all the saved ones.
    const auto n = GetConn()
                       .executar(QStringLiteral("select count(*) from impressora_funcionario "
                                                "where codfuncionario = :codfuncionario "
                                                "and impressora_origem_id = :origem and id <> :id"),
                                 {{QStringLiteral("codfuncionario"), *r.codfuncionario},
                                  {QStringLiteral("origem"), *r.impressoraOrigemId},
                                  {QStringLiteral("id"), r.id}})
                       .unicoValor()
                       .toLongLong();
    if (n > 0)
        return QStringLiteral("Este funcionário já tem um redirecionamento para esta impressora de origem. "
                              "Altere o que existe em vez de criar outro.");
    return {};
}

QString TDM1::ValidarImpressoraConta(const ImpressoraContaFuncionario& r) {
    if (!r.codfuncionario)
        return QStringLiteral("Escolha o funcionário.");
    if (!r.impressoraId)
        return QStringLiteral("Escolha a impressora da conta.");
    // Unlike a redirection, the employee alone decides: a second row is refused even for another
    // printer.
    const auto n = GetConn()
                       .executar(QStringLiteral("select count(*) from impressora_conta_funcionario "
                                                "where codfuncionario = :codfuncionario and id <> :id"),
                                 {{QStringLiteral("codfuncionario"), *r.codfuncionario}, {QStringLiteral("id"), r.id}})
                       .unicoValor()
                       .toLongLong();
    if (n > 0)
        return QStringLiteral("Este funcionário já tem uma impressora de conta definida. "
                              "Altere a que existe em vez de criar outra.");
    return {};
}

bool TDM1::AntesDeGravarRedirecionamento(const RedirecionamentoImpressora& r) {
    const QString m = ValidarRedirecionamento(r);
    if (!m.isEmpty())
        exibirAviso(m);
    // The result follows the message: empty text lets the save go on.
    return m.isEmpty();
}

bool TDM1::AntesDeGravarImpressoraConta(const ImpressoraContaFuncionario& r) {
    const QString m = ValidarImpressoraConta(r);
    if (!m.isEmpty())
        exibirAviso(m);
    return m.isEmpty();
}

QString UsuarioLogadoBarraStatus() {
    TDM1* dm = DM1();
    return dm ? dm->UsuarioLogado : QString();
}

QString NomeAbriuCaixaBarraStatus(bd::Conexao& AConexao) {
    TDM1* dm = DM1();
    if (!dm)
        return {};
    // The text is only for display, so a failed query yields an empty name instead of an exception
    // in the caller.
    try {
        return dm->NomeAbriuCaixa(AConexao);
    } catch (...) {
        return {};
    }
}

} // namespace mesalto::shell
