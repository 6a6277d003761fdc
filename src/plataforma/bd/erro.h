#pragma once
// Database errors, typed by SQLSTATE and carrying the server's message and the
// statement that failed.

#include <QString>
#include <stdexcept>

namespace mesalto::bd {

enum class TipoErroBD {
    Conexao,        // could not connect, or the connection was lost (class 08, 57P0x, 25P03)
    Autenticacao,   // wrong login or password (28xxx)
    BancoInexistente, // 3D000
    ViolacaoUnica,  // 23505
    ViolacaoRestricao, // other class 23 (foreign key, not null, check)
    Serializacao,   // 40001 serialization failure, 40P01 deadlock
    Sintaxe,        // class 42 (syntax, undefined table/column, privileges)
    Dados,          // class 22 (invalid text for a type, overflow, division by zero)
    RegistroOcupado, // 55P03: a lock another session holds outlasted lock_timeout
    TempoEsgotado,  // 57014 at the statement's time limit: the server cancelled it
    Uso,            // the program used the layer wrongly (unknown parameter, no row, ...)
    Outro
};

// what() is the operator's sentence (paraOperador), so no server text or
// statement reaches a screen through it; textoCompleto() keeps both for the
// error log, where every error the server or libpq gives is written once, as
// it happens (definirRegistroErroBD).
class ErroBD : public std::runtime_error {
public:
    ErroBD(TipoErroBD tipo, QString mensagem, QString sqlstate = {}, QString comando = {});
    const char* what() const noexcept override { return m_operador.c_str(); }
    // Message, SQLSTATE and statement, for the error log.
    QString textoCompleto() const;

    TipoErroBD tipo() const { return m_tipo; }
    // The server's (or libpq's) message, without the statement.
    const QString& mensagem() const { return m_mensagem; }
    // Five-character SQLSTATE, empty where the server sent none.
    const QString& sqlstate() const { return m_sqlstate; }
    // The statement that failed, as the program wrote it.
    const QString& comando() const { return m_comando; }
    // One sentence for the operator, in Portuguese, by cause: never the
    // server's text nor the statement (those go to the error log).
    QString paraOperador() const;
    // The connection went away during COMMIT: the work may have been saved.
    bool resultadoIncerto() const { return m_incerto; }
    void definirResultadoIncerto();
    // The server stopped answering (a hung server or a dead link): the
    // session was given up (a Conexao error).
    bool semResposta() const { return m_semResposta; }
    void definirSemResposta();
    // The server ended the session because it stayed idle inside a
    // transaction past its limit (25P03): the transaction was undone there,
    // nothing of it was written (a Conexao error, never uncertain).
    bool transacaoParada() const { return m_sqlstate == QLatin1String("25P03"); }
    // The same error, naming `comando` as the statement.
    ErroBD comComando(const QString& comando) const;
    // An error that travelled as its operator's sentence (a dataset's error
    // keeps only that and the SQLSTATE) gets back the cause the sentence
    // names: a server that did not answer, a commit that may have landed.
    void definirCausaPelaFrase(const QString& frase);

    static TipoErroBD tipoDoSqlstate(const QString& sqlstate);

private:
    TipoErroBD m_tipo;
    QString m_mensagem;
    QString m_sqlstate;
    QString m_comando;
    bool m_incerto = false;
    bool m_semResposta = false;
    std::string m_operador;
};

// Who writes a database error to the error log (the program installs it);
// called at the database edge, on the thread that met the error. nullptr
// removes it. Never lets an exception out.
using RegistroErroBD = void (*)(const ErroBD& e);
void definirRegistroErroBD(RegistroErroBD f);
void registrarErroBD(const ErroBD& e) noexcept;

// The operator's sentences by cause.
inline constexpr const char* MensagemSemConexao = "Sem conexão com o banco de dados";
inline constexpr const char* MensagemRegistroOcupado =
    "Outro terminal está usando este registro. Tente de novo em instantes.";
inline constexpr const char* MensagemSemResposta =
    "O banco de dados não respondeu a tempo: a operação não foi concluída. Tente de novo em instantes.";
inline constexpr const char* MensagemDiscoCheio =
    "O disco do servidor do banco de dados está cheio: a gravação não foi concluída. Libere espaço nesse disco e "
    "tente de novo.";
inline constexpr const char* MensagemTransacaoParada =
    "Este terminal ficou parado no meio da operação e o banco de dados a desfez para liberar os outros terminais: "
    "nada dela foi gravado. Tente de novo.";
inline constexpr const char* MensagemTempoEsgotado =
    "O banco de dados passou do tempo limite desta operação e a cancelou. Tente de novo em instantes.";

} // namespace mesalto::bd
