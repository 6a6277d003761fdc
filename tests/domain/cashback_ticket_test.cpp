// Cashback tickets of a movement and the balance grid's colours.

#include "domain/venda/cashback_ticket.h"
#include "plataforma/bd/resultado.h"
#include "suporte/banco_teste.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::domain;

namespace {

class TicketCashbackTeste : public teste::TesteComBanco {
protected:
    int cliente = 0, forma = 0;
    void SetUp() override {
        TesteComBanco::SetUp();
        cliente = conn().executar("insert into cliente (razaosocialnome) values ('Ana Lima') returning codcliente").valor(0, 0).toInt();
        forma = conn().executar("insert into formapagamento (descricao) values ('PIX') returning codformapagamento").valor(0, 0).toInt();
    }
    void acumular(int mov, double valor, const QVariant& validade) {
        conn().executar("insert into cashback_acumulado (codcliente, origem, codmovimento, codoperacao, codformapagamento, "
                        "valor_original, valor, data, data_validade) values (:c, 'MESA', :m, 1, :f, :v, :v, "
                        "now() - interval '2 days', :d)",
                        {{"c", cliente}, {"m", mov}, {"f", forma}, {"v", valor}, {"d", validade}});
    }
};

} // namespace

TEST_F(TicketCashbackTeste, SemLinhasSemTicketEValidadeDoMovimento) {
    EXPECT_FALSE(TicketAcumulado(conn(), "MESA", 7));
    EXPECT_FALSE(TicketUtilizado(conn(), "MESA", 7));
    acumular(7, 2.5, QVariant());
    acumular(7, 1.5, QVariant());
    auto t = TicketAcumulado(conn(), "MESA", 7);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->validade, QStringLiteral("Validade: Não Expira"));
    EXPECT_DOUBLE_EQ(t->valor, 4.0);
    EXPECT_EQ(t->razaosocialnome, QStringLiteral("Ana Lima"));
    EXPECT_DOUBLE_EQ(t->disponivel_total, 4.0);
    EXPECT_FALSE(TicketAcumulado(conn(), "ENTREGA", 7)); // another origin

    acumular(8, 1, QDate(2099, 1, 10));
    acumular(8, 1, QDate(2099, 3, 5));
    EXPECT_EQ(TicketAcumulado(conn(), "MESA", 8)->validade, QStringLiteral("Validade: 05/03/2099"));

    conn().executar("update configuracao2 set cashbackmsgulitizou = 'Obrigado!'");
    conn().executar("insert into cashback_utilizado (codcliente, origem, codmovimento, codoperacao, codformapagamento, "
                    "valor_total_utilizado) values (:c, 'MESA', 9, 1, :f, 3)",
                    {{"c", cliente}, {"f", forma}});
    auto u = TicketUtilizado(conn(), "MESA", 9);
    ASSERT_TRUE(u);
    EXPECT_DOUBLE_EQ(u->valor, 3.0);
    EXPECT_TRUE(u->validade.isEmpty());
    if (conn().executar("select count(*) from configuracao2").valor(0, 0).toInt() > 0) {
        EXPECT_EQ(u->mensagem, QStringLiteral("Obrigado!"));
    }
}

// The tickets close with their congratulation line out of the box: a new
// settings row has it, an older installation's empty or NULL texts get it at
// the upgrade, and a text the restaurant wrote stays.
TEST_F(TicketCashbackTeste, LinhaDeFechoPadrao) {
    acumular(7, 2.5, QVariant());
    conn().executar("insert into cashback_utilizado (codcliente, origem, codmovimento, codoperacao, codformapagamento, "
                    "valor_total_utilizado) values (:c, 'MESA', 7, 1, :f, 1)",
                    {{"c", cliente}, {"f", forma}});
    auto mensagens = [&] {
        return std::pair{TicketAcumulado(conn(), "MESA", 7)->mensagem, TicketUtilizado(conn(), "MESA", 7)->mensagem};
    };
    const std::pair padrao{QStringLiteral("Parabéns! Você Acumulou Cashback"),
                           QStringLiteral("Parabéns! Você Utilizou Seu Cashback")};
    conn().executar("delete from configuracao2");
    EXPECT_EQ(mensagens(), padrao);   // no settings row at all
    conn().executar("insert into configuracao2 (codconfiguracao) values (1)");
    EXPECT_EQ(mensagens(), padrao);   // the columns' defaults
    conn().executar("update configuracao2 set cashbackmsgacumulou = null, cashbackmsgulitizou = null");
    EXPECT_EQ(mensagens(), padrao);

    // an installation upgraded before: blank texts, and one of its own
    QFile passo(teste::pastaDb() + "/passos/1510_cashback_mensagens_padrao.sql");
    ASSERT_TRUE(passo.open(QIODevice::ReadOnly));
    const QString sql = QString::fromUtf8(passo.readAll());
    auto aplicar = [&] {
        for (const QString& comando : sql.split(';', Qt::SkipEmptyParts))
            if (!comando.trimmed().isEmpty() && !comando.trimmed().startsWith("--") )
                conn().executar(comando);
    };
    conn().executar("update configuracao2 set cashbackmsgacumulou = '  ', cashbackmsgulitizou = 'Volte sempre!'");
    aplicar();
    EXPECT_EQ(mensagens(), (std::pair{padrao.first, QStringLiteral("Volte sempre!")}));
    conn().executar("update configuracao2 set cashbackmsgacumulou = null");
    aplicar();
    EXPECT_EQ(mensagens().first, padrao.first);
}

TEST(CorCashback, TabelaDeCores) {
    const QDate hoje(2026, 5, 10);
    struct Caso { QDate validade; double original, valor; CorCashback cor; };
    const Caso casos[] = {
        {{}, 10, 10, CorCashback::Nenhuma},
        {{}, 10, 4, CorCashback::ParcialmenteUtilizado},
        {{}, 10, 0, CorCashback::Utilizado},
        {QDate(2026, 5, 9), 10, 4, CorCashback::Expirado},
        {QDate(2026, 5, 9), 10, 0, CorCashback::Utilizado}, // spent in full wins
        {QDate(2026, 5, 10), 10, 10, CorCashback::Nenhuma}, // valid through today
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CorAcumuladoCashback(c.validade, c.original, c.valor, hoje), c.cor)
            << c.validade.toString().toStdString() << " " << c.valor;
}
