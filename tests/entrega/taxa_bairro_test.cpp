/*
 * Checks how the bairro typed for a client leads to a delivery fee, and how different spellings of
 * one bairro are grouped and merged. The key from ChaveBairro ties it together: spellings with the
 * same key are the same bairro. The first tests work on text alone. Those on the Bairros fixture
 * insert clients and bairros through its helpers, then call the functions on the same connection,
 * with a default fee of 6 as the fallback.
 */
#include "entrega/taxa_bairro.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

TEST(ChaveBairroTexto, CapitaisBrancosEAcentosDaoAMesmaChave) {
    const QString chave = ChaveBairro(QStringLiteral("JARDIM SÃO JOSÉ"));
    EXPECT_EQ(chave, QStringLiteral("jardim sao jose"));
    // Tabs and line breaks count as blanks, and a run of them shrinks to one space.
    for (const char* t : {"  jardim são josé  ", "Jardim  Sao\tJose", "jardim\n\nsão José"})
        EXPECT_EQ(ChaveBairro(QString::fromUtf8(t)), chave) << t;
    EXPECT_EQ(NormalizarEspacosBairro(QStringLiteral("  Vila   Nova ")), QStringLiteral("Vila Nova"));
    EXPECT_EQ(ChaveBairro(QStringLiteral("ÇÑÝ")), QStringLiteral("cny"));
}

// The third value, the registered name, picks the sentence. If it is empty, the client's own
// bairro separates "sem cadastro" from "sem bairro".
TEST(ChaveBairroTexto, DescricaoDaTaxa) {
    EXPECT_EQ(DescreverTaxaDoBairro({Currency::deTexto("7.5"), QStringLiteral("Centro"), QStringLiteral("Centro")}),
              QStringLiteral("Taxa do bairro Centro: R$ 7,50"));
    EXPECT_EQ(DescreverTaxaDoBairro({Currency::deTexto("1234.5"), QStringLiteral("Longe"), {}}),
              QStringLiteral("Bairro Longe sem cadastro: taxa padrão de R$ 1.234,50"));
    EXPECT_EQ(DescreverTaxaDoBairro({Currency::deInteiro(6), {}, {}}), QStringLiteral("Cliente sem bairro: taxa padrão de R$ 6,00"));
}

class Bairros : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Clearing the table first leaves a single row, so the default fee is certain to be 6.
        conn().executar(QStringLiteral("delete from configuracao"));
        conn().executar(QStringLiteral("insert into configuracao (taxaentrega) values (6)"));
    }
    // QVariant lets a test store NULL as well as an empty text. The generated codcliente is
    // returned for later lookups.
    int cliente(const QVariant& bairro, const QVariant& ultimo = {}) {
        return conn()
            .executar(QStringLiteral("insert into cliente (razaosocialnome, bairro, bairroultimoendereco) "
                                     "values ('C', :b, :u) returning codcliente"),
                      {{"b", bairro}, {"u", ultimo}})
            .unicoValor()
            .toInt();
    }
    void bairro(const QVariant& nome, const QVariant& taxa) {
        conn().executar(QStringLiteral("insert into bairro (nome, taxa) values (:n, :t)"), {{"n", nome}, {"t", taxa}});
    }
};

TEST_F(Bairros, TaxaDoClientePorBairro) {
    bairro(QStringLiteral("Vila Nova"), 8);
    bairro(QStringLiteral("vila  nova"), 9); // same key: the first by name wins ("Vila Nova" < "vila  nova")
    bairro(QVariant(), QVariant());          // NULL row reads as empty and 0
    bairro(QStringLiteral("Centro"), 4);
    struct Caso {
        // A filled ultimo beats bairro: Centro's 4 is charged, not Vila Nova's 8. A blank one is
        // ignored.
        QVariant bairro, ultimo;
        double taxa;
        QString cadastrado, texto;
    } casos[] = {
        {QStringLiteral("  VILA   NOVA "), {}, 8, QStringLiteral("Vila Nova"), QStringLiteral("Taxa do bairro Vila Nova: R$ 8,00")},
        {QStringLiteral("Vila Nova"), QStringLiteral(" "), 8, QStringLiteral("Vila Nova"), {}},
        {QStringLiteral("Vila Nova"), QStringLiteral("Centro"), 4, QStringLiteral("Centro"), {}},
        {QStringLiteral("Longe"), {}, 6, {}, QStringLiteral("Bairro Longe sem cadastro: taxa padrão de R$ 6,00")},
        {QVariant(), QVariant(), 6, {}, QStringLiteral("Cliente sem bairro: taxa padrão de R$ 6,00")},
    };
    for (const auto& k : casos) {
        // The client without a bairro must get the default 6, and not the 0 of the NULL bairro
        // row.
        const auto t = TaxaDoCliente(conn(), cliente(k.bairro, k.ultimo));
        EXPECT_EQ(t.Taxa, Currency::deDouble(k.taxa)) << k.bairro.toString().toStdString();
        // This is the spelling in the bairro table, not the one typed for the client.
        EXPECT_EQ(t.BairroCadastrado, k.cadastrado);
        EXPECT_EQ(TaxaDoBairroTemCadastro(t), !k.cadastrado.isEmpty());
        if (!k.texto.isEmpty()) {
            EXPECT_EQ(DescreverTaxaDoBairro(t), k.texto);
        }
    }
    // The list merges nothing: the duplicate key and the NULL row are both counted.
    EXPECT_EQ(BairrosCadastrados(conn()).size(), 4);
    conn().executar(QStringLiteral("delete from configuracao"));
    EXPECT_EQ(TaxaEntregaPadrao(conn()), Currency());
}

TEST_F(Bairros, GrafiasEmUsoAgrupadasPorChave) {
    const char* grafias[] = {"Centro", "CENTRO", "centro", "Céntro", "Centro ", "cEntro", "CeNtro", "centrO"};
    // "Centro" x2 (one with a trailing blank, merged), the others once.
    for (const char* g : grafias)
        cliente(QString::fromUtf8(g));
    cliente(QStringLiteral("Vila"));
    // Neither this client nor the NULL one below may form a group.
    cliente(QStringLiteral(" "), QStringLiteral(""));
    cliente(QVariant());
    const auto lista = BairrosDosClientes(conn());
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].Chave, QStringLiteral("centro"));
    EXPECT_EQ(lista[0].Clientes, 8);
    EXPECT_EQ(lista[0].Nome, QStringLiteral("Centro"));
    // Seven distinct spellings remain after trimming: the most used comes first, two more are
    // shown, and 4 are only counted.
    EXPECT_EQ(lista[0].Grafias, QStringLiteral("Centro · CENTRO · CeNtro e mais 4"));
    EXPECT_EQ(lista[1].Nome, QStringLiteral("Vila"));
}

TEST_F(Bairros, UnificarContaSoQuemMuda) {
    const int jaCerto = cliente(QStringLiteral("Vila Nova"));
    // Both columns change here, but the client counts once; with ultimo below that makes the
    // expected 2.
    const int ambos = cliente(QStringLiteral("vila nova"), QStringLiteral("VILA  NOVA"));
    const int ultimo = cliente(QStringLiteral("Centro"), QStringLiteral("vila nova"));
    const int outro = cliente(QStringLiteral("Centro"));
    // An empty source or a blank target must change nobody.
    EXPECT_EQ(UnificarGrafiaBairro(conn(), QString(), QStringLiteral("X")), 0);
    EXPECT_EQ(UnificarGrafiaBairro(conn(), QStringLiteral("vila nova"), QStringLiteral("  ")), 0);
    EXPECT_EQ(UnificarGrafiaBairro(conn(), QStringLiteral("vila nova"), QStringLiteral("Vila Nova")), 2);
    EXPECT_EQ(UnificarGrafiaBairro(conn(), QStringLiteral("vila nova"), QStringLiteral("Vila Nova")), 0);
    // Joins both columns, with NULL read as empty, so one comparison also catches a change in the
    // wrong column.
    const auto ler = [&](int c) {
        const auto r = conn().executar(QStringLiteral("select coalesce(bairro,''), coalesce(bairroultimoendereco,'') "
                                                      "from cliente where codcliente = :c"), {{"c", c}});
        return r.valor(0, 0).toString() + QLatin1Char('|') + r.valor(0, 1).toString();
    };
    EXPECT_EQ(ler(jaCerto), QStringLiteral("Vila Nova|"));
    EXPECT_EQ(ler(ambos), QStringLiteral("Vila Nova|Vila Nova"));
    EXPECT_EQ(ler(ultimo), QStringLiteral("Centro|Vila Nova"));
    EXPECT_EQ(ler(outro), QStringLiteral("Centro|"));
}
