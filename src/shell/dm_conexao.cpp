/*
 * Runs a second database connection beside TDM1's and keeps the logged employee, the settings and
 * the emitter read through it. AtivarDB drives the sequence: create the module if missing,
 * reconnect with the main connection's parameters, then load the data. Statements go through
 * Executar, which reports a database error and rethrows it, while AtivarDB ends the chain by
 * logging and showing the failure. The stored results are snapshots and change only when their
 * loading method runs again.
 */
#include "shell/dm_conexao.h"
#include "plataforma/nucleo/frase_operador.h"

#include "plataforma/nucleo/relogio.h"
#include "shell/dm1.h"
#include "shell/erro_operador.h"
#include "shell/funcoes_uteis.h"
#include "shell/log.h"
#include "shell/mensagens.h"

#include <QDate>
#include <mutex>

namespace mesalto::shell {

namespace {
// Owns the module: pointers obtained from DMConexao() or ConexaoDMConexao() dangle after
// LiberarDMConexao().
std::unique_ptr<TDMConexao> g_dmConexao;
} // namespace

TDMConexao* DMConexao() {
    return g_dmConexao.get();
}

bd::Conexao* ConexaoDMConexao() {
    // a lost connection is still handed out: its next statement reconnects
    return g_dmConexao && g_dmConexao->TemConexao() ? &g_dmConexao->DBPostgres() : nullptr;
}

void LiberarDMConexao() {
    g_dmConexao.reset();
}

TDMConexao::TDMConexao() = default;
TDMConexao::~TDMConexao() = default;

void TDMConexao::Conectar(bd::ParametrosConexao p) {
    m_conexao.reset();
    // The parameters came by value, so the new application name does not touch the caller's copy.
    p.aplicacao = QStringLiteral("VianorRetaguarda");
    try {
        m_conexao = std::make_unique<bd::Conexao>(p);
    } catch (const bd::ErroBD& e) {
        DBPostgresError(e);
        throw;
    }
}

void TDMConexao::Desconectar() {
    m_conexao.reset();
}

bool TDMConexao::Conectado() const {
    return m_conexao && m_conexao->conectada();
}

bd::Conexao& TDMConexao::DBPostgres() {
    if (!m_conexao)
        throw bd::ErroBD(bd::TipoErroBD::Uso, QStringLiteral("A conexão auxiliar não está ativa."));
    return *m_conexao;
}

bd::Resultado TDMConexao::Executar(const QString& sql, const bd::Parametros& p) {
    // Outside the try on purpose of scope: a missing connection throws straight to the caller,
    // without passing through DBPostgresError.
    bd::Conexao& c = DBPostgres();
    try {
        return c.executar(sql, p);
    } catch (const bd::ErroBD& e) {
        DBPostgresError(e);
        throw;
    }
}

void TDMConexao::AbrirFuncionarioLogado(int codfuncionario) {
    // Assigned only when the query succeeds; after an exception the previous employee's result is
    // still there.
    m_funcionario = Executar(QStringLiteral("select * from funcionario where codfuncionario = :codfuncionario"),
                             {{QStringLiteral("codfuncionario"), codfuncionario}});
}

void TDMConexao::LigarRegrasReforma() {
    auto r = Executar(QStringLiteral("select codconfiguracao, ativourtautomatico, ativaregrasreforma "
                                     "from configuracao2 order by codconfiguracao limit 1"));
    if (r.linhas() == 0)
        return;
    // The update below sets this flag too, so it runs once: if someone later turns only
    // ativaregrasreforma off, the next activation leaves it off.
    if (r.valor(0, 1).toBool())
        return;
    // By the program's clock, 31/12/2025 still returns here and 01/01/2026 goes on.
    if (Relogio::hoje() < QDate(2026, 1, 1))
        return;
    if (r.valor(0, 2).toBool())
        return;
    Executar(QStringLiteral("update configuracao2 set ativaregrasreforma = true, ativourtautomatico = true "
                            "where codconfiguracao = :c"),
             {{QStringLiteral("c"), r.valor(0, 0)}});
}

void TDMConexao::RecarregarConfiguracao() {
    // The join on true keeps the configuracao row even when configuracao2 is empty; its columns
    // are then null.
    m_configuracao = Executar(QStringLiteral("select c.*, c2.* from configuracao c "
                                             "left join configuracao2 c2 on true "
                                             "order by c.codconfiguracao limit 1"));
    m_emitente = Executar(QStringLiteral("select * from emitente order by codemitente limit 1"));
}

void DBPostgresError(const bd::ErroBD& e) {
    // A lost connection shows on the main screens' status bars; a dialog per
    // failing timer tick would pile up while the server is down.
    const bool conexao = e.tipo() == bd::TipoErroBD::Conexao;
    GravarLog(QStringLiteral("Conexao Banco de Dados"),
              QStringLiteral("Erro de Conexão com o Banco de Dados\n") + QString::fromUtf8(e.what()), 0, !conexao);
    if (!conexao)
        exibirAviso(e.paraOperador());
}

void AtivarDB(int codfuncionario) {
    try {
        // An existing module is reused, so pointers to it stay valid across activations; its
        // connection is replaced.
        if (!g_dmConexao)
            g_dmConexao = std::make_unique<TDMConexao>();
        TDM1* dm = DM1();
        if (!dm)
            throw erros::ErroOperador("O módulo de dados principal não foi criado.");
        g_dmConexao->Desconectar();
        // Same server, database, login and password as the main connection.
        g_dmConexao->Conectar(dm->GetConn().parametros());
        g_dmConexao->AbrirFuncionarioLogado(codfuncionario);
        // Must come before the reload, or the settings kept in memory would miss switches just
        // turned on.
        g_dmConexao->LigarRegrasReforma();
        g_dmConexao->RecarregarConfiguracao();
    } catch (const std::exception& e) {
        GravarLogErro(QStringLiteral("ConexaoBanco"), QString(), QStringLiteral("AtivarDB"),
                      QString::fromUtf8(e.what()), 0, false);
        exibirAviso(TextoErroOperador(e));
    }
}

double TDMUteis::PercentualIBPT(const QString& ncm, double valor) {
    TDMConexao* dm = DMConexao();
    if (!dm)
        throw bd::ErroBD(bd::TipoErroBD::Uso, QStringLiteral("A conexão auxiliar não está ativa."));
    auto r = dm->Executar(QStringLiteral("select codibpt, aliqnacional from ibpt where ncm = :ncm order by codibpt limit 1"),
                          {{QStringLiteral("ncm"), ncm}});
    // No row, or a key below 1, means no rate and gives 0.
    if (r.linhas() == 0 || r.valor(0, 0).toInt() < 1)
        return 0;
    // The result is an amount, not a rate: 4.20 percent of 50.00 gives 2.10.
    return ArredondarABNT(r.valor(0, 1).toDouble() * valor / 100.0, 2);
}

} // namespace mesalto::shell
