#pragma once
// The main data module: the program's one shared database connection and the
// state the screens share (logged employee, till, table word).
//
// One TDM1 exists per program; DM1() returns it (created by the start-up).
// The connection belongs to the GUI thread: background work opens its own
// from GetConn().parametros().

#include "plataforma/bd/conexao.h"

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

namespace mesalto::shell {

// A row of `impressora_funcionario` about to be saved (id 0 when new).
struct RedirecionamentoImpressora {
    int id = 0;
    std::optional<int> codfuncionario;
    std::optional<int> impressoraOrigemId;
    std::optional<int> impressoraDestinoId;
};

// A row of `impressora_conta_funcionario` about to be saved (id 0 when new).
struct ImpressoraContaFuncionario {
    int id = 0;
    std::optional<int> codfuncionario;
    std::optional<int> impressoraId;
};

class TDM1 {
public:
    TDM1();
    ~TDM1();
    TDM1(const TDM1&) = delete;
    TDM1& operator=(const TDM1&) = delete;

    // Connects (or reconnects) the shared connection. Throws bd::ErroBD.
    void Conectar(const bd::ParametrosConexao& p);
    bool Conectado() const;
    // A connection was made (it may be lost now and coming back).
    bool TemConexao() const { return m_conexao != nullptr; }
    // The shared connection; throws bd::ErroBD(Uso) while not connected.
    bd::Conexao& GetConn();

    // Always false here (single-database installation); empties VersaoApp.
    bool BancoUnificado();

    // Reads the till row `codcaixa` into QCaixa (closed when not found).
    void AbrirCaixa(int codcaixa);
    void FecharCaixa();
    bool CaixaAberto() const;
    // Name of the employee who opened the till's day; empty when the till is
    // closed or nobody opened it. On the connection given (another thread's).
    QString NomeAbriuCaixa();
    QString NomeAbriuCaixa(bd::Conexao& AConexao);
    // The till row as it is now (others open and close it meanwhile): its
    // number and whether an operator holds it; empty texts when closed.
    struct TLinhaCaixa {
        bool Aberto = false;
        QString Numero;
        bool OperadorAberto = false;
    };
    TLinhaCaixa LinhaCaixa();

    // Checks before saving a printer redirection / bill printer of an
    // employee: the operator's message, or empty when the row may be saved.
    QString ValidarRedirecionamento(const RedirecionamentoImpressora& r);
    QString ValidarImpressoraConta(const ImpressoraContaFuncionario& r);
    // The same, showing the message (kind "press ESC"); false cancels the save.
    bool AntesDeGravarRedirecionamento(const RedirecionamentoImpressora& r);
    bool AntesDeGravarImpressoraConta(const ImpressoraContaFuncionario& r);

    int CodFuncionarioLiberacao = 0;
    bool BloqueadoSomenteFechamento = false;
    QString TipoMesa = QStringLiteral("Mesa");
    QString VersaoApp;
    QString UsuarioLogado;

private:
    std::unique_ptr<bd::Conexao> m_conexao;
    // Read by the board's worker too (-1: no till).
    std::atomic<int> m_codCaixa{-1};
};

// The program's TDM1, or nullptr before the start-up created it.
TDM1* DM1();

// Status-bar texts of the restaurant screens: the logged user's name (empty
// without a TDM1) and the name of who opened the till.
QString UsuarioLogadoBarraStatus();
QString NomeAbriuCaixaBarraStatus(bd::Conexao& AConexao);

// The till row `codcaixa` as it is now, on the connection given.
TDM1::TLinhaCaixa LerLinhaCaixa(bd::Conexao& AConexao, int ACodCaixa);

} // namespace mesalto::shell
