/*
 * Exercises TDMEntrega and the neighbourhood fee against a test database: daily numbering of
 * delivery and counter orders, order totals, and when a fee may change. The fixture seeds
 * settings, customer and neighbourhood rows; the tests create orders through the data module and
 * read the stored columns back with plain SQL. Operator messages arrive through a global hook that
 * the fixture points at a list for the length of a test.
 */
#include "entrega/dm_entrega.h"
#include "plataforma/bd/conexao.h"
#include "suporte/banco_teste.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega;
using namespace mesalto::teste;

class DMEntrega : public TesteComBanco {
protected:
    // The base SetUp runs first because conn() is used right after it. The settings row is
    // replaced, not added to, so the unfiltered reads of configuracao below find one row, with a
    // fee of 6.
    void SetUp() override {
        TesteComBanco::SetUp();
        auto& c = conn();
        c.executar(QStringLiteral("delete from configuracao"));
        c.executar(QStringLiteral("insert into configuracao (taxaentrega) values (6)"));
        c.executar(QStringLiteral("insert into cidade (codcidade, nomecidade, uf, codigomunicipio) values (1, 'Cidade', 'SP', 3550308)"));
        c.executar(QStringLiteral("insert into emitente (codcidade) values (1)"));
        // The customer's neighbourhood has two spaces between the words and the fee table has one;
        // the fee of 8 is found only if the lookup ignores that difference.
        m_cliente = c.executar(QStringLiteral("insert into cliente (razaosocialnome, bairro) values ('C', 'Vila  Nova') "
                                              "returning codcliente")).unicoValor().toInt();
        c.executar(QStringLiteral("insert into bairro (nome, taxa) values ('Vila Nova', 8)"));
        GanchoAvisoEntrega = [this](const QString& t) { m_avisos << t; };
    }
    void TearDown() override {
        // The hook is global and its lambda holds this fixture's address; left set, a later
        // message would be written into a destroyed list.
        GanchoAvisoEntrega = nullptr;
        TesteComBanco::TearDown();
    }
    QVariant valor(const QString& sql, const bd::Parametros& p = {}) { return conn().executar(sql, p).unicoValor(); }
    // Column names cannot be bound as parameters, so they are spliced into the SQL, while the
    // order number is bound. The values come back in the order the columns are named, which the
    // expected lists rely on.
    QVariantList linha(int e, const QString& colunas) {
        const auto r = conn().executar(QStringLiteral("select %1 from entrega where codentrega = :e").arg(colunas), {{"e", e}});
        QVariantList l;
        for (int i = 0; i < r.colunas(); ++i)
            l << r.valor(0, i);
        return l;
    }
    int m_cliente = 0;
    QStringList m_avisos;
};

TEST_F(DMEntrega, NumeracaoDiariaDepoisDeZerar) {
    TDMEntrega dm(conn());
    dm.CriarEntrega(m_cliente, QStringLiteral("ENTREGA"), false);
    dm.CriarEntrega(m_cliente, QStringLiteral("BALCAO"), true);
    dm.ZerarSequenciaDiaria();
    EXPECT_EQ(m_avisos.value(0), QStringLiteral("Operação realizada com sucesso."));
    // With 5 stored, counting on would give 6, so the 1 expected below can come only from the
    // reset.
    conn().executar(QStringLiteral("update entrega set sequenciadiariaentrega = 5 where tipo = 'ENTREGA'"));
    const int e1 = dm.CriarEntrega(m_cliente, QStringLiteral("ENTREGA"), false);
    EXPECT_EQ(linha(e1, QStringLiteral("sequenciadiariaentrega, status, taxaentrega, ficha")),
              (QVariantList{1, QStringLiteral("Aberta"), 6.0, false}));
    // Only the delivery flag was used up.
    EXPECT_FALSE(valor(QStringLiteral("select zerarsequenciadiaria from configuracao")).toBool());
    EXPECT_TRUE(valor(QStringLiteral("select zerarsequenciadiariabalcao from configuracao")).toBool());
    // The reset was spent by the previous delivery, so counting goes on from 1 to 2.
    EXPECT_EQ(linha(dm.CriarEntrega(m_cliente, QStringLiteral("ENTREGA"), false), QStringLiteral("sequenciadiariaentrega")).value(0), 2);
    const int b = dm.CriarEntrega(m_cliente, QStringLiteral("BALCAO"), true);
    // The counter order spends its own reset, and carries no fee although the settings say 6.
    EXPECT_EQ(linha(b, QStringLiteral("sequenciadiariabalcao, taxaentrega, ficha")), (QVariantList{1, 0.0, true}));
    EXPECT_EQ(dm.Tipo, QStringLiteral("BALCAO"));
    EXPECT_EQ(dm.CodEntrega(), b);
}

TEST_F(DMEntrega, NumeracaoUnificada) {
    conn().executar(QStringLiteral("update configuracao set sequenciaunificada = true"));
    TDMEntrega dm(conn());
    const int e = dm.CriarEntrega(m_cliente, QStringLiteral("ENTREGA"), false);
    // Both columns stand at 7 on a delivery order, yet the counter order takes 8 in both: the
    // unified sequence is shared across the two types.
    conn().executar(QStringLiteral("update entrega set sequenciadiariaentrega = 7, sequenciadiariabalcao = 7 where codentrega = :e"),
                    {{"e", e}});
    const int b = dm.CriarEntrega(m_cliente, QStringLiteral("BALCAO"), false);
    EXPECT_EQ(linha(b, QStringLiteral("sequenciadiariaentrega, sequenciadiariabalcao")), (QVariantList{8, 8}));
}

TEST_F(DMEntrega, TotaisETaxaDoBairro) {
    TDMEntrega dm(conn());
    const int e = dm.CriarEntrega(m_cliente, QStringLiteral("ENTREGA"), false);
    conn().executar(QStringLiteral("update entrega set taxaentrega = 3, acrescimoentrega = 1, descontoentrega = 2 where codentrega = :e"),
                    {{"e", e}});
    for (const auto& [total, acrescimo, cancelado] : {std::tuple{10.0, 0, false}, {5.5, 0, false}, {1.5, 1, false}, {9.0, 0, true}})
        conn().executar(QStringLiteral("insert into produtoentrega (codentrega, quantidade, valorunitario, valortotal, sequenciaacrescimo, "
                                       "cancelado) values (:e, 1, :t, :t, :a, :c)"),
                        {{"e", e}, {"t", total}, {"a", acrescimo}, {"c", cancelado}});
    dm.AtualizarTotaisEntrega();
    // The add-on line (1.5) and the cancelled line (9) stay out: 10 + 5.5 = 15.5. The grand total
    // adds fee and surcharge and takes off the discount: 15.5 + 3 + 1 - 2 = 17.5.
    EXPECT_EQ(linha(e, QStringLiteral("totalprodutos, taxatotalgeral")), (QVariantList{15.5, 17.5}));

    TTaxaDoBairro taxa;
    ASSERT_TRUE(AplicarTaxaDoBairroEntrega(&dm, taxa));
    EXPECT_EQ(taxa.BairroCadastrado, QStringLiteral("Vila Nova"));
    // Applying the fee also redoes the grand total: 15.5 + 8 + 1 - 2 = 22.5.
    EXPECT_EQ(linha(e, QStringLiteral("taxaentrega, taxatotalgeral")), (QVariantList{8.0, 22.5}));
    // A marketplace order or a counter order keeps its fee.
    conn().executar(QStringLiteral("update entrega set codintegracao = 3 where codentrega = :e"), {{"e", e}});
    EXPECT_FALSE(AplicarTaxaDoBairroEntrega(&dm, taxa));
    // The new order becomes the module's current one, so this refusal rests on its type and not on
    // the codintegracao set above.
    dm.CriarEntrega(m_cliente, QStringLiteral("BALCAO"), false);
    EXPECT_FALSE(AplicarTaxaDoBairroEntrega(&dm, taxa));
    EXPECT_FALSE(AplicarTaxaDoBairroEntrega(nullptr, taxa));
    EXPECT_TRUE(m_avisos.isEmpty());
}
