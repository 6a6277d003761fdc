// The customer picker's search while the operator types: after a pause, on a
// worker with its own connection, the latest text's answer only; and the
// trigram indexes that keep each search from reading the whole table.
#include "entrega/busca_clientes_v2.h"
#include "entrega/cliente_v2_regras.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

namespace {

class BuscaClientesV2 : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral(
            "insert into cliente (razaosocialnome, telefone, celular, logradouro) values "
            "('Ana Souza', '(11) 3344-5566', '', 'Rua das Flores'), ('Beatriz Lima', '', '11 99887-7665', 'Av Brasil'), "
            "('Carlos Dias', '4002-8922', '', 'Rua Sete')"));
    }
    struct Resposta {
        QString texto, erro;
        QStringList nomes;
    };
    // Every answer that reaches the screen, in order.
    void ouvir(TBuscaClientesV2& b) {
        b.AoConcluir = [this](const QString& t, const QVector<TClienteEncontradoV2>& l, const QString& e) {
            Resposta r{t, e, {}};
            for (const auto& k : l)
                r.nomes << k.Nome;
            respostas << r;
        };
    }
    static void girar(int ms) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    }
    QList<Resposta> respostas;
};

TEST_F(BuscaClientesV2, DigitandoRapidoBuscaSoOUltimoTextoDepoisDaPausa) {
    TBuscaClientesV2 b(conn().parametros(), 150);
    ouvir(b);
    // keystrokes closer than the pause: no search while typing
    for (const char* t : {"3", "33", "334", "3344", "33445", "334455"}) {
        b.Digitado(QString::fromLatin1(t));
        girar(20);
    }
    EXPECT_TRUE(b.Pendente());
    EXPECT_EQ(b.BuscasFeitas(), 0);
    ASSERT_TRUE(b.Aguardar());
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_EQ(respostas[0].texto, "334455");
    EXPECT_EQ(respostas[0].nomes, QStringList{"Ana Souza"});
    EXPECT_EQ(b.BuscasFeitas(), 1);

    // emptied: the list clears at once, without asking the server
    b.Digitado(QString());
    ASSERT_TRUE(b.Aguardar());
    ASSERT_EQ(respostas.size(), 2);
    EXPECT_TRUE(respostas[1].nomes.isEmpty());
    EXPECT_EQ(b.BuscasFeitas(), 1);
}

// The first search is held at the server while the operator types on: when
// it finally answers, the newer text is what the screen gets, and only that.
TEST_F(BuscaClientesV2, RespostaAntigaNuncaCobreANova) {
    TBuscaClientesV2 b(conn().parametros(), 50);
    ouvir(b);
    bd::Transacao t(conn());
    conn().executar(QStringLiteral("lock table cliente in access exclusive mode"));
    b.BuscarAgora(QStringLiteral("ana"));
    QElapsedTimer relogio;
    relogio.start();
    while (b.BuscasFeitas() == 0 && relogio.elapsed() < 300)
        girar(20);
    EXPECT_EQ(b.BuscasFeitas(), 0) << "the first search waits on the lock";
    b.Digitado(QStringLiteral("bea"));
    b.Digitado(QStringLiteral("beatriz"));
    girar(150); // the pause ends: the newer search waits behind the first
    t.desfazer();
    ASSERT_TRUE(b.Aguardar());
    girar(50);
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_EQ(respostas[0].texto, "beatriz");
    EXPECT_EQ(respostas[0].nomes, QStringList{"Beatriz Lima"});
    EXPECT_EQ(b.BuscasFeitas(), 2);
}

TEST_F(BuscaClientesV2, ServidorForaDaUmErroEmPortugues) {
    bd::ParametrosConexao p = conn().parametros();
    p.banco = QStringLiteral("banco_que_nao_existe");
    TBuscaClientesV2 b(p, 10);
    ouvir(b);
    b.BuscarAgora(QStringLiteral("ana"));
    ASSERT_TRUE(b.Aguardar());
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_TRUE(respostas[0].nomes.isEmpty());
    EXPECT_FALSE(respostas[0].erro.isEmpty());
    EXPECT_FALSE(respostas[0].erro.contains("FATAL")) << respostas[0].erro.toStdString();
}

// At a realistic size the planner reads the matching rows through the
// trigram indexes of the very expressions the search compares.
TEST_F(BuscaClientesV2, BuscasUsamOsIndicesDeTrigramas) {
    conn().executar(QStringLiteral(
        "insert into cliente (razaosocialnome, logradouro, telefone, celular, ultimoendereco) "
        "select case when g % 10 = 0 then 'Antônio ' else 'Cliente ' end || g, 'Rua ' || (g % 900), "
        "'(11) ' || lpad((g * 7919 % 100000000)::text, 8, '0'), "
        "'11 9' || lpad(g::text, 8, '0'), case when g % 3 = 0 then 'Travessa ' || g end "
        "from generate_series(1, 30000) g"));
    conn().executar(QStringLiteral("analyze cliente"));
    for (const char* busca : {"33445566", "11900012345", "cliente 2999", "travessa 12336", "antonio 2999"}) {
        const auto p = ParametrosBuscaCliente(QString::fromLatin1(busca));
        const auto r = conn().executar(QStringLiteral("explain ") + SqlBuscarClientesV2(p),
                                       {{"texto", p.Texto}, {"fone", p.Telefone}, {"limite", LimiteBuscaClienteV2}});
        QString plano;
        for (int l = 0; l < r.linhas(); ++l)
            plano += r.texto(l, 0) + u'\n';
        EXPECT_FALSE(plano.contains("Seq Scan on cliente")) << busca << "\n" << plano.toStdString();
        EXPECT_TRUE(plano.contains("trgm_idx")) << busca << "\n" << plano.toStdString();
    }
    // and the search finds what it found before
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("travessa 12336")).size(), 1);
    ASSERT_EQ(BuscarClientesV2(conn(), QStringLiteral("11900012345")).size(), 1);
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("11900012345"))[0].Nome, "Cliente 12345");
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("cliente 2999")).size(), 10);
    // without the accent the operator did not type
    ASSERT_EQ(BuscarClientesV2(conn(), QStringLiteral("antonio 2999")).size(), 1);
    EXPECT_EQ(BuscarClientesV2(conn(), QStringLiteral("ANTONIO 2999"))[0].Nome, QStringLiteral("Antônio 29990"));
}

// The first page is the first customers by name holding the fragment, whether
// most customers hold it (found walking the name's index) or few do (every
// match, then the page); names absent and repeated included.
TEST_F(BuscaClientesV2, PrimeiraPaginaEhOsPrimeirosPorNomeSejaOTrechoComumOuRaro) {
    conn().executar(QStringLiteral(
        "insert into cliente (razaosocialnome, logradouro, telefone) "
        "select case when g % 97 = 0 then null when g % 13 = 0 then 'Cliente Repetido' else 'Cliente ' || g end, "
        "'Rua ' || (g % 900), '(11) 3' || lpad(g::text, 7, '0') from generate_series(1, 5000) g"));
    conn().executar(QStringLiteral("analyze cliente"));
    struct Caso {
        const char* busca;
        const char* filtro;
    };
    const Caso casos[] = {
        {"cliente", "upper(coalesce(razaosocialnome, '')) like '%CLIENTE%'"},       // nearly everyone
        {"rua 1", "upper(coalesce(logradouro, '')) like '%RUA 1%'"},                // a tenth and more
        {"cliente 49", "upper(coalesce(razaosocialnome, '')) like '%CLIENTE 49%'"}, // the end of the names
        {"cliente 13", "upper(coalesce(razaosocialnome, '')) like '%CLIENTE 13%'"}, // past the first names, a page's worth
        {"rua 899", "upper(coalesce(logradouro, '')) like '%RUA 899%'"},           // a few
        {"3000", "translate(coalesce(telefone, ''), '()-. /', '') like '%3000%'"},
    };
    for (const Caso& caso : casos) {
        const auto esperado = conn().executar(
            QStringLiteral("select codcliente from (select codcliente, razaosocialnome from cliente where %1"
                           " order by razaosocialnome, codcliente limit :l) p"
                           " order by coalesce(razaosocialnome, ''), codcliente")
                .arg(QString::fromLatin1(caso.filtro)),
            {{"l", LimiteBuscaClienteV2}});
        ASSERT_GT(esperado.linhas(), 0) << caso.busca;
        const auto achados = BuscarClientesV2(conn(), QString::fromLatin1(caso.busca));
        ASSERT_EQ(achados.size(), esperado.linhas()) << caso.busca;
        for (int i = 0; i < esperado.linhas(); ++i)
            EXPECT_EQ(achados[i].CodCliente, esperado.valor(i, 0).toInt()) << caso.busca << " linha " << i;
    }
    // a fragment nearly everyone holds is read in name order, not matched whole
    const auto p = ParametrosBuscaCliente(QStringLiteral("cliente"));
    const auto r = conn().executar(QStringLiteral("explain ") + SqlBuscarClientesV2(p),
                                   {{"texto", p.Texto}, {"fone", p.Telefone}, {"limite", LimiteBuscaClienteV2}});
    QString plano;
    for (int l = 0; l < r.linhas(); ++l)
        plano += r.texto(l, 0) + u'\n';
    EXPECT_TRUE(plano.contains("cliente_busca_nome_ordem_idx")) << plano.toStdString();
}

} // namespace
