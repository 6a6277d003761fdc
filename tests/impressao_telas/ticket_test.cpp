/*
 * Checks the ticket lookup first as a function and then through its window. ConsultarTicket takes
 * the typed sequence and digit and returns the message, the field to focus and whether a sale was
 * found. The window shows that message in a dialog, which the fixture records, and then either
 * clears itself for the next ticket or keeps what was typed.
 */
#include "apoio.h"
#include "impressao_telas/consulta_ticket.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QLineEdit>
#include <QPushButton>

namespace mesalto::impressao {
namespace {

using namespace teste;

// Ticket 501 has neither an expiry nor a validation and 502 has both, so the optional parts of the
// message are seen absent and present.
class TicketTeste : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'ANA CAIXA'), "
                                       "(2, 'PORTEIRO JOSE')"));
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao) values (7, 'Ingresso Pista')"));
        conn().executar(QStringLiteral("insert into entrega (codentrega, status, codfuncionario, ingressoapp) "
                                       "values (30, 'Fechada', 1, true)"));
        conn().executar(QStringLiteral(
            "insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, datahorainsercao, imei, "
            "datahora_validade) values (501, 30, 7, 1, '2026-03-14 20:05:00', 'POS-77', null), "
            "(502, 30, 7, 1, '2026-03-14 20:06:00', 'POS-77', '2026-03-15 04:00:00')"));
        conn().executar(QStringLiteral("insert into ticketvalidacao (digito, sequenciaprodutoentrega, codusuario, imei, "
                                       "datahora) values (4, 502, 2, 'PORTA-1', '2026-03-14 22:41:00')"));
    }
    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo{&dialogos};
};

TEST_F(TicketTeste, RespostasDaConsulta) {
    // Lookups that find no sale, each with the field the user must correct. A digit made of one
    // space counts as not informed, and "5O2" is refused because it holds the letter O.
    struct Caso {
        const char *seq, *dig, *inicio;
        TCampoTicket foco;
    } casos[] = {
        {"", "4", "Sequência Não Informada.", TCampoTicket::Sequencia},
        {"502", " ", "Digito Não Informado.", TCampoTicket::Digito},
        {"5O2", "4", "Sequência Inválida: informe somente números.", TCampoTicket::Sequencia},
        {"502", "4'; drop table", "Digito Inválido: informe somente números.", TCampoTicket::Digito},
        {"999", "4", "Ticket Não Localizado", TCampoTicket::Sequencia},
    };
    for (const auto& c : casos) {
        const auto r = ConsultarTicket(conn(), U(c.seq), U(c.dig));
        EXPECT_EQ(r.Mensagem, U(c.inicio)) << c.seq << "/" << c.dig;
        EXPECT_EQ(r.Foco, c.foco) << c.seq;
        EXPECT_FALSE(r.Encontrado);
    }
    // A wrong digit still shows the sale.
    const auto errado = ConsultarTicket(conn(), U("501"), U("9"));
    EXPECT_TRUE(errado.Encontrado);
    // No validation matches, so the text ends in "Ticket Não Validado". The null expiry drops the
    // Validade line, and times lose their seconds: 20:05:00 is shown as 20:05.
    EXPECT_EQ(errado.Mensagem, U("Produto: Ingresso Pista\r\nDados da Venda\r\nStatus: Fechada\r\nVendedor: ANA CAIXA\r\n"
                                 "D/H: 2026-03-14 20:05\r\nImei: POS-77\r\n\r\nTicket Não Validado"));
    const auto validado = ConsultarTicket(conn(), U("502"), U("4"));
    // The two people and devices come from different rows: seller and first Imei from the sale,
    // user and second Imei from the validation with digit 4.
    EXPECT_EQ(validado.Mensagem, U("Produto: Ingresso Pista\r\nDados da Venda\r\nStatus: Fechada\r\nVendedor: ANA CAIXA\r\n"
                                   "D/H: 2026-03-14 20:06\r\nImei: POS-77\r\nValidade: 2026-03-15 04:00\r\n\r\n"
                                   "Dados do Ticket\r\nUsuário: PORTEIRO JOSE\r\nImei: PORTA-1\r\nD/H: 2026-03-14 22:41"));
}

TEST_F(TicketTeste, TelaDeConsulta) {
    TFConsultaTicket f(conn());
    Mostrar(&f);
    EXPECT_TRUE(f.Sequencia()->hasFocus());
    QTest::keyClicks(f.Sequencia(), QStringLiteral("501"));
    // Return moves on from the sequence, but runs the lookup when pressed in the digit field.
    QTest::keyClick(f.Sequencia(), Qt::Key_Return);
    EXPECT_TRUE(f.Digito()->hasFocus());
    QTest::keyClicks(f.Digito(), QStringLiteral("3"));
    Retratar(&f, QStringLiteral("consulta_ticket"));
    QTest::keyClick(f.Digito(), Qt::Key_Return);
    // An ASSERT, because Mensagens[0] is read below and needs an entry.
    ASSERT_EQ(dialogos.Mensagens.size(), 1);
    EXPECT_TRUE(dialogos.Ultimo().endsWith(U("Ticket Não Validado")));
    EXPECT_EQ(dialogos.Mensagens[0].Tipo, shell::TTipoAlerta::TAPressioneESC);
    // After a sale is found the window is ready for the next ticket: sequence emptied and focused
    // again.
    EXPECT_TRUE(f.Sequencia()->text().isEmpty());
    EXPECT_TRUE(f.Sequencia()->hasFocus());
    f.Sequencia()->setText(QStringLiteral("501"));
    // Only the sequence was set, so the missing-digit message also proves that the 3 typed earlier
    // was cleared.
    f.BotaoConsultar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Digito Não Informado."));
    EXPECT_TRUE(f.Digito()->hasFocus());
    EXPECT_EQ(f.Sequencia()->text(), U("501"));   // kept to be completed
    f.BotaoLimpar()->click();
    EXPECT_TRUE(f.Sequencia()->text().isEmpty());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

} // namespace
} // namespace mesalto::impressao
