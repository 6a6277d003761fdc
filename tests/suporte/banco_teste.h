#pragma once
// Test databases on the real PostgreSQL server that scripts/pg starts.
//
// The server is found through the environment variable MESALTO_TEST_PG (a libpq
// conninfo) or, failing that, the file .pg/conninfo in the source tree that
// `scripts/pg start` writes. No server is a test failure, never a skip.
//
// The first use in a process builds (once per content of db/, under an advisory
// lock, so parallel test processes share it) a template database holding the
// schema, the way a program builds a fresh database: every db/base/*.sql file,
// then every db/passos/NNNN_*.sql step through the upgrade runner. Each BancoTeste is a fresh clone of that template, dropped when
// the object goes.

#include "plataforma/bd/conexao.h"

#include <gtest/gtest.h>
#include <memory>

namespace mesalto::teste {

// Parameters of the test server's maintenance database ("postgres").
bd::ParametrosConexao servidorTeste();
// Name of the template database for the current db/ contents (built on demand).
QString templateEsquema();
// Folder holding db/ (the source tree).
QString pastaDb();

class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    const QString& nome() const { return m_nome; }
    bd::ParametrosConexao parametros() const;
    // The main connection of this test database.
    bd::Conexao& conexao() { return *m_conexao; }
    // Another connection (another terminal, a worker thread).
    std::unique_ptr<bd::Conexao> novaConexao() const;

private:
    QString m_nome;
    std::unique_ptr<bd::Conexao> m_conexao;
};

// Fixture: each test gets its own fresh database.
class TesteComBanco : public ::testing::Test {
protected:
    void SetUp() override { m_banco = std::make_unique<BancoTeste>(); }
    void TearDown() override { m_banco.reset(); }
    BancoTeste& banco() { return *m_banco; }
    bd::Conexao& conn() { return m_banco->conexao(); }

private:
    std::unique_ptr<BancoTeste> m_banco;
};

// A folder removed at destruction, for files a test writes.
class PastaTemporaria {
public:
    PastaTemporaria();
    ~PastaTemporaria();
    const QString& caminho() const { return m_caminho; }
    QString arquivo(const QString& nome) const { return m_caminho + QLatin1Char('/') + nome; }

private:
    QString m_caminho;
};

} // namespace mesalto::teste
