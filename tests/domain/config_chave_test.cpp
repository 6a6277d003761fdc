// Keyed settings: reading and writing one key, and the typed key records.
#include "domain/controllers/config_chave.h"
#include "orm/pool_query.h"
#include "suporte/banco_teste.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class ConfigChave : public teste::TesteComBanco {
protected:
    void TearDown() override {
        orm::TqvPoolQuery::LiberarConexao(&conn());
        TesteComBanco::TearDown();
    }
    int linhas(const QString& chave, const QString& nome, const QString& ident) {
        return conn()
            .executar(
                QStringLiteral("select count(*) from config where chave = :c and nome = :n and "
                               "identificador = :i"),
                {{QStringLiteral("c"), chave},
                 {QStringLiteral("n"), nome},
                 {QStringLiteral("i"), ident}})
            .unicoValor()
            .toInt();
    }
};

} // namespace

TEST_F(ConfigChave, ChaveNuncaGravadaLeVazioZeroEFalso) {
    TController_Config cfg(conn());
    EXPECT_EQ(cfg.LerConfig(0, QStringLiteral("anotaai"), QStringLiteral("token"), QString()),
              QString());
    EXPECT_EQ(ChavesConfig::AnotaAiToken.Ler(conn()), QString());
    EXPECT_EQ(ChavesConfig::AnotaAiPagamentoPix.Ler(conn()), 0);
    EXPECT_FALSE(ChavesConfig::AnotaAiAtivo.Ler(conn()));
    EXPECT_EQ(ChavesConfig::ValorMaximoDesconto.Ler(conn()), 0.0);
}

// The stored text as each key record reads it back.
TEST_F(ConfigChave, RegistrosTipadosLeemOTextoGuardado) {
    struct Caso {
        const char* texto;
        bool booleano;
        int inteiro;
        double real;
    };
    const Caso casos[] = {
        {"True", true, 0, 0.0}, {"true", true, 0, 0.0},  {"False", false, 0, 0.0},
        {"1", true, 1, 1.0},    {"0", false, 0, 0.0},    {"-3", true, -3, -3.0},
        {"yes", false, 0, 0.0}, {"12,5", true, 0, 12.5}, {"1.234,5", false, 0, 0.0},
        {"", false, 0, 0.0},
    };
    const TConfigString texto{{QStringLiteral("teste"), QStringLiteral("valor"), QString()}};
    const TConfigBool booleano{texto};
    const TConfigInteger inteiro{texto};
    const TConfigFloat real{texto};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        texto.Gravar(conn(), QString::fromUtf8(c.texto));
        EXPECT_EQ(texto.Ler(conn()), QString::fromUtf8(c.texto));
        EXPECT_EQ(booleano.Ler(conn()), c.booleano);
        EXPECT_EQ(inteiro.Ler(conn()), c.inteiro);
        EXPECT_DOUBLE_EQ(real.Ler(conn()), c.real);
    }
    EXPECT_EQ(linhas(QStringLiteral("teste"), QStringLiteral("valor"), QString()), 1);
}

TEST_F(ConfigChave, GravarDuasVezesAtualizaAMesmaLinhaETerceiraParteSeparaChaves) {
    ChavesConfig::AnotaAiPagamentoDinheiro.Gravar(conn(), 4);
    ChavesConfig::AnotaAiPagamentoPix.Gravar(conn(), 7);
    const int cod =
        conn()
            .executar(QStringLiteral("select codconfig from config where identificador = 'pix'"))
            .unicoValor()
            .toInt();
    ChavesConfig::AnotaAiPagamentoPix.Gravar(conn(), 9);
    EXPECT_EQ(ChavesConfig::AnotaAiPagamentoDinheiro.Ler(conn()), 4);
    EXPECT_EQ(ChavesConfig::AnotaAiPagamentoPix.Ler(conn()), 9);
    EXPECT_EQ(linhas(QStringLiteral("anotaai"), QStringLiteral("pagamento"), QStringLiteral("pix")),
              1);
    EXPECT_EQ(
        conn()
            .executar(QStringLiteral("select codconfig from config where identificador = 'pix'"))
            .unicoValor()
            .toInt(),
        cod);
    EXPECT_EQ(conn().executar(QStringLiteral("select count(*) from config")).unicoValor().toInt(),
              2);
}

TEST_F(ConfigChave, BooleanoGravaTrueFalseEChaveSemTerceiraParteGuardaTextoVazio) {
    ChavesConfig::AnotaAiAtivo.Gravar(conn(), true);
    ChavesConfig::AnotaAiAceiteAutomatico.Gravar(conn(), false);
    const auto r =
        conn().executar(QStringLiteral("select nome, conteudo, identificador is null from config "
                                       "where chave = 'anotaai' order by nome"));
    ASSERT_EQ(r.linhas(), 2);
    EXPECT_EQ(r.valor(0, 0).toString(), QStringLiteral("aceiteautomatico"));
    EXPECT_EQ(r.valor(0, 1).toString(), QStringLiteral("False"));
    EXPECT_EQ(r.valor(1, 1).toString(), QStringLiteral("True"));
    EXPECT_FALSE(r.valor(0, 2).toBool());
    EXPECT_FALSE(r.valor(1, 2).toBool());
    EXPECT_TRUE(ChavesConfig::AnotaAiAtivo.Ler(conn()));
    EXPECT_FALSE(ChavesConfig::AnotaAiAceiteAutomatico.Ler(conn()));
}

// A row stored by another program with NULL in the third part is a different key.
TEST_F(ConfigChave, ValorLidoSoDaChaveExataEGravacaoDentroDeTransacaoExterna) {
    conn().executar(
        QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                       "('restaurante', 'valor_maximo_desconto', null, '99'), "
                       "('restaurante', 'valor_maximo_desconto', 'x', '98')"));
    EXPECT_EQ(ChavesConfig::ValorMaximoDesconto.Ler(conn()), 0.0);
    {
        bd::Transacao t(conn());
        TController_Config(conn()).GravarConfig(0, QStringLiteral("restaurante"),
                                                QStringLiteral("valor_maximo_desconto"), QString(),
                                                QStringLiteral("15,75"));
        // Rolled back with the caller's transaction.
    }
    EXPECT_EQ(ChavesConfig::ValorMaximoDesconto.Ler(conn()), 0.0);
    TController_Config(conn()).GravarConfig(0, QStringLiteral("restaurante"),
                                            QStringLiteral("valor_maximo_desconto"), QString(),
                                            QStringLiteral("15,75"));
    EXPECT_DOUBLE_EQ(ChavesConfig::ValorMaximoDesconto.Ler(conn()), 15.75);
}

// Two terminals saving the same new key: the second waits for the first and
// then updates its row instead of inserting a second one.
TEST_F(ConfigChave, DoisTerminaisGravandoAMesmaChaveNovaFicamComUmaLinha) {
    auto outro = banco().novaConexao();
    std::atomic<bool> terminou{false};
    {
        bd::Transacao t(*outro);
        TController_Config(*outro).GravarConfig(0, QStringLiteral("crm"), QStringLiteral("ativo"), QString(),
                                                QStringLiteral("1"));
        std::thread terminal([&] {
            TController_Config(conn()).GravarConfig(0, QStringLiteral("crm"), QStringLiteral("ativo"), QString(),
                                                    QStringLiteral("2"));
            terminou = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(terminou.load());
        t.confirmar();
        terminal.join();
    }
    orm::TqvPoolQuery::LiberarConexao(outro.get());
    EXPECT_EQ(linhas(QStringLiteral("crm"), QStringLiteral("ativo"), QString()), 1);
    EXPECT_EQ(TController_Config(conn()).LerConfig(0, QStringLiteral("crm"), QStringLiteral("ativo"), QString()),
              QStringLiteral("2"));
}
