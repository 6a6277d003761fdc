#pragma once
// Database errors, typed by SQLSTATE and carrying the server's message and the
// statement that failed.

#include <QString>
#include <stdexcept>

namespace mesalto::bd {

enum class TipoErroBD {
    Conexao,        // could not connect, or the connection was lost (class 08, 57P0x)
    Autenticacao,   // wrong login or password (28xxx)
    BancoInexistente, // 3D000
    ViolacaoUnica,  // 23505
    ViolacaoRestricao, // other class 23 (foreign key, not null, check)
    Serializacao,   // 40001 serialization failure, 40P01 deadlock
    Sintaxe,        // class 42 (syntax, undefined table/column, privileges)
    Dados,          // class 22 (invalid text for a type, overflow, division by zero)
    Uso,            // the program used the layer wrongly (unknown parameter, no row, ...)
    Outro
};

class ErroBD : public std::runtime_error {
public:
    ErroBD(TipoErroBD tipo, QString mensagem, QString sqlstate = {}, QString comando = {});

    TipoErroBD tipo() const { return m_tipo; }
    // The server's (or libpq's) message, without the statement.
    const QString& mensagem() const { return m_mensagem; }
    // Five-character SQLSTATE, empty where the server sent none.
    const QString& sqlstate() const { return m_sqlstate; }
    // The statement that failed, as the program wrote it.
    const QString& comando() const { return m_comando; }
    // One sentence for the operator, in Portuguese, without the statement.
    QString paraOperador() const;

    static TipoErroBD tipoDoSqlstate(const QString& sqlstate);

private:
    TipoErroBD m_tipo;
    QString m_mensagem;
    QString m_sqlstate;
    QString m_comando;
};

} // namespace mesalto::bd
