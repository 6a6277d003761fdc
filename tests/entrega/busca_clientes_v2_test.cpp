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
#include <optional>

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

// What the plan of a search reads.
QString Plano(bd::Conexao& c, const QString& busca) {
    const auto p = ParametrosBuscaCliente(busca);
    const auto r = c.executar(QStringLiteral("explain ") + SqlBuscarClientesV2(p),
                              {{"texto", p.Texto}, {"fone", p.Telefone}, {"limite", LimiteBuscaClienteV2}});
    QString plano;
    for (int l = 0; l < r.linhas(); ++l)
        plano += r.texto(l, 0) + u'\n';
    return plano;
}

// At a realistic size the planner reads the matching rows through the
// trigram indexes of the customers' folded texts, and no table whole.
TEST_F(BuscaClientesV2, BuscasUsamOsIndicesDeTrigramas) {
    std::optional<bd::LimiteDeComando> longo(std::in_place, conn()); // a seed is long work
    conn().executar(QStringLiteral(
        "insert into cliente (razaosocialnome, logradouro, telefone, celular, ultimoendereco) "
        "select case when g % 10 = 0 then 'Antônio ' else 'Cliente ' end || g, 'Rua ' || (g % 900), "
        "'(11) ' || lpad((g * 7919 % 100000000)::text, 8, '0'), "
        "'11 9' || lpad(g::text, 8, '0'), case when g % 3 = 0 then 'Travessa ' || g end "
        "from generate_series(1, 30000) g"));
    conn().executar(QStringLiteral("analyze cliente"));
    conn().executar(QStringLiteral("analyze busca_cliente"));
    longo.reset();
    const struct {
        const char* busca;
        const char* indice;
    } casos[] = {{"33445566", "busca_cliente_fones_trgm_idx"},
                 {"(11) 9000-12345", "busca_cliente_fones_trgm_idx"},
                 {"cliente 2999", "busca_cliente_texto_trgm_idx"},
                 {"travessa 12336", "busca_cliente_texto_trgm_idx"},
                 {"antonio 2999", "busca_cliente_texto_trgm_idx"}};
    for (const auto& k : casos) {
        const QString plano = Plano(conn(), QString::fromLatin1(k.busca));
        EXPECT_FALSE(plano.contains("Seq Scan on busca_cliente")) << k.busca << "\n" << plano.toStdString();
        EXPECT_FALSE(plano.contains("Seq Scan on cliente")) << k.busca << "\n" << plano.toStdString();
        EXPECT_TRUE(plano.contains(QLatin1String(k.indice))) << k.busca << "\n" << plano.toStdString();
        EXPECT_TRUE(plano.contains("busca_cliente_ordem_idx")) << k.busca << "\n" << plano.toStdString();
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
// most customers hold it, few do, or the first names by order are alike and
// hold none of it (found in the first names, from every match, or walking the
// name order on); names absent and repeated included.
TEST_F(BuscaClientesV2, PrimeiraPaginaEhOsPrimeirosPorNomeSejaOTrechoComumOuRaro) {
    std::optional<bd::LimiteDeComando> longo(std::in_place, conn()); // a seed is long work
    conn().executar(QStringLiteral(
        "insert into cliente (razaosocialnome, logradouro, telefone, celular, ultimoendereco) "
        "select case when g % 97 = 0 then null when g % 13 = 0 then 'Cliente Repetido' "
        "            when g % 10 = 0 then 'Vicente Antônio Brandão ' || g else 'Cliente ' || g end, "
        "'Rua ' || (g % 900), '(11) 3' || lpad(g::text, 7, '0'), '11 9' || lpad(g::text, 8, '0'), "
        "case when g % 7 = 0 then 'Avenida São João ' || g end from generate_series(1, 20000) g"));
    // the first 1,200 names by order are alike and hold none of the common fragments
    conn().executar(QStringLiteral(
        "insert into cliente (razaosocialnome, logradouro, telefone) "
        "select 'Aaron Silva ' || g, 'Alameda Santos', '(21) 2' || lpad(g::text, 7, '0') from generate_series(1, 1200) g"));
    conn().executar(QStringLiteral("analyze cliente"));
    conn().executar(QStringLiteral("analyze busca_cliente"));
    longo.reset();
    const char* casos[] = {
        "cliente",          // nearly everyone, past the alike names
        "rua 1",            // a tenth and more
        "cliente 19",       // the end of the names
        "cliente 13",       // past the first names, a page's worth
        "rua 899",          // a few
        "vicente",          // a tenth, every one of them at the end of the names
        "antonio brandao 9", // without the accents
        "sao joao 7",       // the last delivery street
        "aaron silva 11",   // among the alike names
        "silva",            // the alike names alone
        "zzzz",             // nobody
        "3000",             // telephones
        "9000",             // every mobile
        "(11) 3000-01",     // a telephone with its punctuation
        "2-0000 5",
    };
    for (const char* busca : casos) {
        const auto p = ParametrosBuscaCliente(QString::fromUtf8(busca));
        const auto esperado = conn().executar(
            QStringLiteral(
                "select codcliente from (select codcliente, razaosocialnome from cliente where "
                " (:texto <> '' and (upper(remove_acento(coalesce(razaosocialnome, ''))) like :texto"
                "   or upper(remove_acento(coalesce(logradouro, ''))) like :texto"
                "   or upper(remove_acento(coalesce(ultimoendereco, ''))) like :texto))"
                " or (:fone <> '' and (regexp_replace(coalesce(telefone, ''), '[^0-9]', '', 'g') like :fone"
                "   or regexp_replace(coalesce(celular, ''), '[^0-9]', '', 'g') like :fone))"
                " order by razaosocialnome, codcliente limit :l) p"
                " order by coalesce(razaosocialnome, ''), codcliente"),
            {{"texto", p.Texto}, {"fone", p.Telefone}, {"l", LimiteBuscaClienteV2}});
        const auto achados = BuscarClientesV2(conn(), QString::fromUtf8(busca));
        ASSERT_EQ(achados.size(), esperado.linhas()) << busca;
        for (int i = 0; i < esperado.linhas(); ++i)
            EXPECT_EQ(achados[i].CodCliente, esperado.valor(i, 0).toInt()) << busca << " linha " << i;
    }
    // a fragment nearly everyone holds is read in name order, not matched whole
    EXPECT_TRUE(Plano(conn(), QStringLiteral("cliente")).contains("busca_cliente_ordem_idx"));
}

} // namespace
