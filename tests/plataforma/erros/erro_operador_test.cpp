// The operator's sentence of an error: by its cause, never the server's,
// the statement's or a library's text; the full text goes to the log.
#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"
#include "plataforma/erros/erro_operador.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace mesalto::erros {
namespace {

const QString Generico = QStringLiteral("A operação não foi concluída. O erro foi registrado no log; tente de novo e, "
                                        "se persistir, chame o suporte.");

TEST(ErroOperador, CadaCausaTemSuaFraseEONadaDoServidorChegaATela) {
    const QString semConexao = QString::fromUtf8(bd::MensagemSemConexao) +
                               QStringLiteral(": a operação não foi concluída. Tente de novo quando a conexão voltar.");
    struct Caso {
        const char* nome;
        std::function<void()> lancar;
        QString esperado;
    } casos[] = {
        {"conexao caiu",
         [] {
             throw bd::ErroBD(bd::TipoErroBD::Conexao, QStringLiteral("server closed the connection unexpectedly"),
                              QStringLiteral("08006"), QStringLiteral("update mesa set status = 'LIVRE'"));
         },
         semConexao},
        {"registro preso",
         [] {
             throw bd::ErroBD(bd::TipoErroBD::RegistroOcupado,
                              QStringLiteral("canceling statement due to lock timeout"), QStringLiteral("55P03"));
         },
         QString::fromUtf8(bd::MensagemRegistroOcupado)},
        {"gravacao recusada do conjunto",
         [] {
             throw dados::ErroDados(QStringLiteral("O registro não foi gravado."), QStringLiteral("23505"),
                                    QStringLiteral("duplicate key value violates unique constraint \"cliente_pkey\""));
         },
         QStringLiteral("Já existe um registro com estes dados.")},
        {"frase do conjunto",
         [] { throw dados::ErroDados(QStringLiteral("O campo \"Nome\" é obrigatório.")); },
         QStringLiteral("O campo \"Nome\" é obrigatório.")},
        {"texto do servidor embrulhado",
         [] { throw std::runtime_error("canceling statement due to lock timeout"); }, Generico},
        {"libpq embrulhado",
         [] { throw std::runtime_error("could not connect to server: Connection refused"); }, Generico},
        {"biblioteca", [] { throw std::out_of_range("vector::_M_range_check: __n (which is 5) >= this->size()"); },
         Generico},
        {"comando", [] { throw std::runtime_error("erro em: select codmesa from mesa where codmesa = 3"); }, Generico},
        {"vazio", [] { throw std::runtime_error("  "); }, Generico},
        {"frase do sistema", [] { throw std::runtime_error("A mesa 3 já está fechada."); },
         QStringLiteral("A mesa 3 já está fechada.")},
        {"frase do sistema noutro tipo", [] { throw std::invalid_argument("O certificado digital venceu em 01/12/2026."); },
         QStringLiteral("O certificado digital venceu em 01/12/2026.")},
        {"curl sem resposta",
         [] { throw std::runtime_error("Operation timed out after 30001 milliseconds with 0 bytes received"); }, Generico},
        {"curl certificado",
         [] { throw std::runtime_error("SSL certificate problem: unable to get local issuer certificate"); }, Generico},
        {"json", [] { throw std::runtime_error("[json.exception.type_error.302] type must be string, but is null"); },
         Generico},
        {"conversao da biblioteca", [] { throw std::invalid_argument("stoi"); }, Generico},
        {"optional vazio", [] { throw std::runtime_error("bad optional access"); }, Generico},
    };
    for (const auto& c : casos) {
        try {
            c.lancar();
            ADD_FAILURE() << c.nome;
        } catch (const std::exception& e) {
            EXPECT_EQ(TextoErroOperador(e), c.esperado) << c.nome;
            EXPECT_FALSE(TemTextoTecnico(TextoErroOperador(e))) << c.nome;
        }
    }
}

TEST(ErroOperador, RegistrarLevaOTextoInteiroAoLogSoQuandoOBancoNaoLevou) {
    QStringList log;
    GravadorErroOperador = [&](const QString& rotina, const QString& texto) { log << rotina + QLatin1Char('|') + texto; };
    const std::runtime_error lib("Failed to open /dev/ttyS9: Permission denied");
    EXPECT_EQ(RegistrarErroOperador(lib, QStringLiteral("Gaveta"), QStringLiteral("A gaveta não abriu.")),
              QStringLiteral("A gaveta não abriu.\n") + Generico);
    const bd::ErroBD banco(bd::TipoErroBD::RegistroOcupado, QStringLiteral("canceling statement due to lock timeout"),
                           QStringLiteral("55P03"));
    EXPECT_EQ(RegistrarErroOperador(banco, QStringLiteral("Liberar")), QString::fromUtf8(bd::MensagemRegistroOcupado));
    EXPECT_EQ(log, QStringList{QStringLiteral("Gaveta|Failed to open /dev/ttyS9: Permission denied")});
    GravadorErroOperador = nullptr;
}

} // namespace
} // namespace mesalto::erros
