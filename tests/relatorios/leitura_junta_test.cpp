// The statements a report reads at once: each result in its place, on more
// than one session; inside a transaction on the report's own connection (it
// alone sees what it wrote); the first fault and a cancel reach the caller.
#include "relatorios/dm_relatorio_rest.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/bd/erro.h"
#include "plataforma/relatorio/relatorio.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

#include <set>

namespace mesalto::relatorios {
namespace {

using teste::TesteComBanco;

class LeituraJunta : public TesteComBanco {
protected:
    std::vector<TComandoLeitura> Comandos(int n) {
        std::vector<TComandoLeitura> c;
        for (int i = 0; i < n; ++i) {
            bd::Parametros p;
            p.definir(QStringLiteral("n"), i);
            // slow enough that one session cannot take them all alone
            c.push_back({QStringLiteral("select cast(:n as integer) as n, pg_backend_pid() as pid, "
                                        "(select count(*) from emitente) as emitentes from pg_sleep(0.05)"),
                         std::move(p)});
        }
        return c;
    }
};

TEST_F(LeituraJunta, ResultadosNaOrdemEmVariasSessoes) {
    const auto r = LerJuntos(conn(), Comandos(12));
    ASSERT_EQ(r.size(), 12u);
    std::set<int> sessoes;
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(r[size_t(i)].linhas(), 1);
        EXPECT_EQ(r[size_t(i)].valor(0, 0).toInt(), i);
        sessoes.insert(r[size_t(i)].valor(0, 1).toInt());
    }
    EXPECT_GT(sessoes.size(), 1u);
    EXPECT_LE(sessoes.size(), 4u);
}

TEST_F(LeituraJunta, DentroDeUmaTransacaoSoNaPropriaConexao) {
    const int propria = conn().executar(QStringLiteral("select pg_backend_pid()")).unicoValor().toInt();
    bd::Transacao t(conn());
    conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Cantina Bella', '1')"));
    const auto r = LerJuntos(conn(), Comandos(5));
    for (const auto& x : r) {
        EXPECT_EQ(x.valor(0, 1).toInt(), propria);
        EXPECT_EQ(x.valor(0, 2).toInt(), 1) << "the row not yet committed";
    }
}

TEST_F(LeituraJunta, FalhaECancelamentoChegamAQuemPediu) {
    auto comandos = Comandos(6);
    comandos[3].Sql = QStringLiteral("select * from tabela_que_nao_existe where :n = 0");
    EXPECT_THROW(LerJuntos(conn(), comandos), bd::ErroBD);
    // the connection goes on working
    EXPECT_EQ(conn().executar(QStringLiteral("select 1")).unicoValor().toInt(), 1);

    std::atomic<bool> cancelar{true};
    EXPECT_THROW(LerJuntos(conn(), Comandos(6), &cancelar), relatorio::RelatorioCancelado);
    bd::Transacao t(conn());
    EXPECT_THROW(LerJuntos(conn(), Comandos(3), &cancelar), relatorio::RelatorioCancelado);
}

} // namespace
} // namespace mesalto::relatorios
