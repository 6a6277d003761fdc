#pragma once
// The second connection data module (logged employee, combined settings row,
// emitter) and the utilities data module, both on the connection DBPostgres,
// which AtivarDB points at the database of the main connection.

#include "plataforma/bd/conexao.h"

#include <QString>
#include <memory>

namespace mesalto::shell {

class TDMConexao {
public:
    TDMConexao();
    ~TDMConexao();
    TDMConexao(const TDMConexao&) = delete;
    TDMConexao& operator=(const TDMConexao&) = delete;

    // Connects DBPostgres with `p` (application name "VianorRetaguarda").
    void Conectar(bd::ParametrosConexao p);
    void Desconectar();
    bool Conectado() const;
    bool TemConexao() const { return m_conexao != nullptr; }
    // Throws bd::ErroBD(Uso) while not connected.
    bd::Conexao& DBPostgres();

    // Runs a statement on DBPostgres; a database error is logged (with a
    // screenshot, shown to the operator) and then rethrown.
    bd::Resultado Executar(const QString& sql, const bd::Parametros& p = {});

    // Reopens the logged employee (`codfuncionario` 0 gives no row).
    void AbrirFuncionarioLogado(int codfuncionario);
    // Tax-reform switches: on once, on the first activation from 01/01/2026.
    void LigarRegrasReforma();
    // Reopens QConfiguracao (configuracao with configuracao2) and TabEmitente.
    void RecarregarConfiguracao();

    const bd::Resultado& QFuncionarioLogado() const { return m_funcionario; }
    const bd::Resultado& QConfiguracao() const { return m_configuracao; }
    const bd::Resultado& TabEmitente() const { return m_emitente; }

private:
    std::unique_ptr<bd::Conexao> m_conexao;
    bd::Resultado m_funcionario;
    bd::Resultado m_configuracao;
    bd::Resultado m_emitente;
};

// The error handler of DBPostgres: "Erro de Conexão com o Banco de Dados" and
// the server's message, logged with a screenshot and shown.
void DBPostgresError(const bd::ErroBD& e);

// The program's TDMConexao, created by AtivarDB when missing.
TDMConexao* DMConexao();
// DBPostgres of that data module while it is connected; nullptr otherwise.
// The programs hand it to the cached settings reader at start.
bd::Conexao* ConexaoDMConexao();
// Frees it (program end, tests).
void LiberarDMConexao();

// Points DBPostgres at the database of TDM1's connection (same server, port,
// database, login and password), reopens the logged employee, switches the
// tax-reform rules on when due and reloads the settings. Every failure is
// logged ("ConexaoBanco" / "AtivarDB"), shown, and swallowed.
void AtivarDB(int codfuncionario);

// The utilities data module's look-ups.
class TDMUteis {
public:
    // The approximate-tax percentage of `valor` for the NCM code: the
    // national rate of the `ibpt` row × valor / 100, rounded by ABNT NBR 5891;
    // 0 when the code has no row.
    static double PercentualIBPT(const QString& ncm, double valor);
};

} // namespace mesalto::shell
