/*
 * Checks the ticket report from its query to the printed page, and then the window that asks for
 * its period. The seed puts sales and validations on both sides of one day, so the same two bounds
 * select different items by sale and by validation. Rows are compared as text first, and the sale
 * report is then rendered to PDF to check word positions and headings. The window test replaces
 * printing with a counter, so it shows only whether a period was accepted.
 */
#include "apoio.h"
#include "impressao/relatorio_logo.h"
#include "impressao_telas/relatorio_ticket.h"
#include "plataforma/dados/conjunto.h"
#include "relatorio_usuario/pdf_teste.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"
#include "suporte/papel_teste.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace mesalto::impressao {
namespace {

using namespace teste;

// Validations point at the item's sequencia, not at the delivery, so one delivery can hold items
// with different validation states.
class RelatorioTicket : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("insert into emitente (razaosocial, cnpjcpf) values ('Arena Sul Eventos', "
                                       "'11.222.333/0001-44')"));
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'PORTA')"));
        conn().executar(QStringLiteral("insert into produto (codproduto, descricao) values (7, 'Ingresso Pista'), "
                                       "(8, 'Ficha Cerveja')"));
        // Sold on the 14th: a ticket delivery, a ficha delivery, a cancelled
        // one and a plain delivery; sold on the 13th: one ticket.
        conn().executar(QStringLiteral(
            "insert into entrega (codentrega, status, ingressoapp, fichaapp, datahorasolicitacao) values "
            "(30, 'Fechada', true, false, '2026-03-14 20:00:00'), (31, 'Fechada', false, true, '2026-03-14 21:00:00'), "
            "(32, 'Cancelada', true, false, '2026-03-14 21:30:00'), (33, 'Fechada', false, false, '2026-03-14 21:40:00'), "
            "(34, 'Fechada', true, false, '2026-03-13 19:00:00')"));
        // The rows left out differ in their reason: 502 is a cancelled item, 504 belongs to a
        // cancelled delivery and 505 to a delivery that is neither ticket nor ficha. Its quantity
        // of 9 would show at once in a wrong total.
        conn().executar(QStringLiteral(
            "insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, cancelado) values "
            "(501, 30, 7, 2, false), (502, 30, 7, 1, true), (503, 31, 8, 5, false), (504, 32, 7, 1, false), "
            "(505, 33, 8, 9, false), (506, 34, 7, 1, false)"));
        // Validations: one on the 14th for 501, the 13th's ticket validated on the 14th.
        conn().executar(QStringLiteral(
            "insert into ticketvalidacao (digito, sequenciaprodutoentrega, codusuario, datahora, quantidade) values "
            "(1, 501, 1, '2026-03-14 22:00:00', 2), (2, 506, 1, '2026-03-14 18:00:00', 1), "
            "(3, 503, 1, '2026-03-15 01:00:00', 3)"));
    }
    // Turns each row into "descricao|qtd_venda|qtd_validado", for example "Ficha Cerveja|5|3". It
    // rewinds first and leaves the dataset at its end.
    static QStringList linhas(const TRelatorioTicket& r) {
        QStringList l;
        r.Dados->First();
        while (!r.Dados->Eof()) {
            l << r.Dados->FieldByName(QStringLiteral("descricao")).AsString() + QLatin1Char('|') +
                     r.Dados->FieldByName(QStringLiteral("qtd_venda")).AsString() + QLatin1Char('|') +
                     r.Dados->FieldByName(QStringLiteral("qtd_validado")).AsString();
            r.Dados->Next();
        }
        return l;
    }
    // The bounds cover the whole of the 14th, so the validation made at 01:00 on the 15th falls
    // outside them.
    const QDateTime d1{QDate(2026, 3, 14), QTime(0, 0)}, d2{QDate(2026, 3, 14), QTime(23, 59, 59)};
};

TEST_F(RelatorioTicket, PorVendaEPorValidacao) {
    // The last two arguments are the period as printed on the paper; the rows are chosen by d1 and
    // d2.
    auto venda = MontarRelatorioTickets(conn(), d1, d2, TFiltroTicket::Venda, TOrdemTicket::Produto, U("14/03/2026"),
                                        U("14/03/2026 23:59:59"));
    // By sale date, item 503 gives 5 sold and 3 validated although its validation is from the
    // 15th: the period limits the sales, not their validations. Item 501 gives 2 and 2.
    EXPECT_EQ(linhas(venda), (QStringList{U("Ficha Cerveja|5|3"), U("Ingresso Pista|2|2")}));
    // The restaurant's logo heads the paper, as the report routine prints it.
    QImage logo(360, 200, QImage::Format_RGB32);
    logo.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&logo);
        p.fillRect(20, 20, 320, 160, QColor(0x33, 0x49, 0x6B));
    }
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    logo.save(&b, "PNG");
    // The update below needs a row to change, so one is added when the table is empty.
    conn().executar(QStringLiteral("insert into configuracao (codconfiguracao) select 1 where not exists "
                                   "(select 1 from configuracao)"));
    conn().executar(QStringLiteral("update configuracao set restlogorelatorio = :l"), {{"l", png}});
    ASSERT_FALSE(LogoRelatorio(conn()).isEmpty());
    // The logo has to be in the report before gerarPdf runs, since the positions are read from
    // that PDF.
    AplicarLogoRelatorio(venda.Relatorio, LogoRelatorio(conn()));
    const QByteArray pdf = venda.Relatorio.gerarPdf();
    const QString texto = mesalto::teste::textoDoPdf(pdf);
    const auto palavras = mesalto::teste::PalavrasDoPdf(pdf);
    // True when the first occurrence of a is higher on the page than the first of b; y0 grows
    // downwards. A word that is not found keeps -1 and makes the result false, so a missing
    // heading also fails the test. Only single words can match, because w.texto is compared whole.
    const auto acima = [&](const char* a, const char* b) {
        double ya = -1, yb = -1;
        for (const auto& w : palavras) {
            if (ya < 0 && w.texto == U(a)) ya = w.y0;
            if (yb < 0 && w.texto == U(b)) yb = w.y0;
        }
        return ya >= 0 && yb >= 0 && ya < yb;
    };
    EXPECT_TRUE(acima("Arena", "Ticket"));
    EXPECT_TRUE(acima("Validado", "Movimentação"));
    EXPECT_TRUE(acima("Movimentação", "Cód."));
    EXPECT_TRUE(acima("Cerveja", "Pista"));  // by product
    // Phrases of several words are searched in the full text, as palavras holds them word by word.
    for (const char* t : {"Arena Sul Eventos", "Ticket Validado", "Por Data Venda", "DE: 14/03/2026",
                          "Até: 14/03/2026 23:59:59", "Qtd. Validado", "Ingresso Pista"})
        EXPECT_TRUE(texto.contains(U(t))) << t << "\n" << texto.toStdString();

    // By validation: only items with a validation in the period, whenever sold.
    auto validacao = MontarRelatorioTickets(conn(), d1, d2, TFiltroTicket::Validacao, TOrdemTicket::QtdVenda, {}, {});
    // Item 501 adds 2 sold and 2 validated, and item 506, sold on the 13th, adds 1 and 1, which
    // makes 3 and 3. The ficha drops out because its validation is from the 15th.
    EXPECT_EQ(linhas(validacao), (QStringList{U("Ingresso Pista|3|3")}));
}

TEST_F(RelatorioTicket, PeriodoInvalido) {
    // The texts have the shape of a date and time mask. A blank time after a full date is
    // accepted, while a blank date, 31 February and hour 25 are refused.
    struct Caso {
        const char* texto;
        bool valido;
    } casos[] = {{"14/03/2026 20:00:00", true}, {"14/03/2026   :  :  ", true}, {"  /  /       :  :  ", false},
                 {"31/02/2026 10:00:00", false}, {"14/03/2026 25:00:00", false}};
    for (const auto& c : casos)
        EXPECT_EQ(LerDataHoraTicket(U(c.texto)).has_value(), c.valido) << c.texto;

    shell::TDialogosGravados dialogos;
    shell::EscopoDialogos escopo(&dialogos);
    TFRelTicket f(conn());
    int impressos = 0;
    // Set before the button is used, so a generated report is counted here and not printed.
    f.Imprimir = [&](relatorio::Relatorio&) { ++impressos; };
    Mostrar(&f);
    Retratar(&f, QStringLiteral("relatorio_ticket"));
    // The period has not been filled in yet: the window must show the message and must not reach
    // Imprimir.
    f.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Periódo Inválido"));
    EXPECT_EQ(impressos, 0);
    f.Inicio()->setText(U("14/03/2026 00:00:00"));
    f.Fim()->setText(U("14/03/2026 23:59:59"));
    // With a valid period the same button prints once, here with the second filter entry selected.
    f.Filtro()->setCurrentIndex(1);
    f.BotaoGerar()->click();
    EXPECT_EQ(impressos, 1);
}

} // namespace
} // namespace mesalto::impressao
