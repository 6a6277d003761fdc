/*
 * Checks the cash closing of a handheld's movement from database rows to printed text and screen.
 * A shared fixture mixes rows that count with rows that must be left out, and each total is
 * compared with separate SQL or with amounts worked out by hand. The loaded closing is then laid
 * out as a PDF whose words are read back. The screen tests replace the print step and the dialogs,
 * so nothing waits for a person, and the last test puts the main window's shared services back as
 * they were.
 */
#include "apoio.h"
#include "impressao/relatorio_logo.h"
#include "suporte/papel_teste.h"
#include "impressao_telas/consulta_ticket.h"
#include "impressao_telas/fechamento_pos.h"
#include "impressao_telas/instalar_telas.h"
#include "impressao_telas/relatorio_ticket.h"
#include "shell/login/login.h"
#include "shell/principal_servicos.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"
#include "plataforma/nucleo/relogio.h"
#include "relatorio_usuario/pdf_teste.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace mesalto::impressao {
namespace {

using namespace teste;

// Movement 10 is a handheld's with every source; 11 another handheld's the
// day before; 12 a workstation's (no device), left out of the list.
class FechamentoPOS : public mesalto::teste::TesteComBanco {
protected:
    // The base SetUp comes first because the inserts need its connection. Change an amount here
    // and the hand-worked totals in the tests below change with it.
    void SetUp() override {
        TesteComBanco::SetUp();
        const char* fixture[] = {
            "insert into emitente (razaosocial, nomefantasia, cnpjcpf) values ('Arena Sul Eventos Ltda', "
            "'Arena Sul', '11.222.333/0001-44')",
            "insert into funcionario (codfuncionario, nome) values (1, 'CAIXA POS'), (2, 'BALCAO')",
            "insert into formapagamento (codformapagamento, descricao, tipotratamento) values "
            "(1, 'Dinheiro', 'À Vista'), (2, 'Crédito', 'Cartão'), (3, 'Pix', 'Pix')",
            "insert into movimentoacumulado (codmovimentoacumulado, codfuncionario, datainicial, datafinal, imei, "
            "codapp) values (10, 1, '2026-03-14 18:00', '2026-03-15 02:00', 'POS-A1', 77), "
            "(11, 1, '2026-03-13 18:00', '2026-03-13 23:00', 'POS-B2', 0), "
            "(12, 2, '2026-03-14 19:00', null, '', 0), (13, 2, '2026-03-14 20:00', null, 'POS-C3', null)",
            // Deliveries: ficha, ticket, cancelled ficha, ficha of 11, plain delivery.
            "insert into entrega (codentrega, status, fichaapp, ingressoapp, codmovimentoacumulado) values "
            "(30, 'Fechada', true, false, 10), (31, 'Fechada', false, true, 10), (32, 'Cancelada', true, false, 10), "
            "(33, 'Fechada', true, false, 11), (34, 'Fechada', false, false, 10), (35, 'Aberta', true, false, 10)",
            "insert into pedido (codpedido, cancelado) values (40, false), (41, true)",
            "insert into pagamentoparcial (codentrega, codpedido, codformapagamento, descformapgto, valorpago, troco, "
            "cancelado, codmovimentoacumulado) values "
            "(30, null, 1, 'Dinheiro', 50, 5, false, 10), (30, null, 2, 'Crédito', 20, 0, false, 10), "
            "(30, null, 1, 'Dinheiro', 99, 0, true, 10), (31, null, 1, null, 40, null, false, 10), "
            "(31, null, 2, 'Crédito', 60, 0, false, 10), (32, null, 1, 'Dinheiro', 15, 0, false, 10), "
            "(33, null, 1, 'Dinheiro', 70, 0, false, 11), (34, null, 3, 'Pix', 25, 0, false, 10), "
            "(35, null, 1, 'Dinheiro', 44, 0, false, 10), "
            "(null, 40, 1, 'Dinheiro', 100, 10, false, 10), (null, 41, 1, 'Dinheiro', 33, 0, false, 10)",
            "insert into pgtomovimentoecf (codformapagamento, formapagamento, valorpago, troco, cancelado, "
            "codmovimentoacumulado) values (1, 'DINHEIRO', 12, 0, false, 10), (2, 'CREDITO', 8, 0, null, 10), "
            "(1, 'DINHEIRO', 500, 0, true, 10)",
            "insert into operadordecaixa (tipo, valoroperacao, codmovimentoacumulado) values "
            "('Suprimento', 30, 10), ('SANGRIA', 20, 10), ('sangria', 5, 10), ('Suprimento', 1000, 11)",
            "insert into transacao_pagamento (status, modo, valor, nsu, datahora, codmovimentoacumulado) values "
            "('Autorizada', 'Crédito', 20, '1', '2026-03-14 19:00', 10), "
            "('Autorizada', 'Crédito', 60, '2', '2026-03-14 20:00', 10), "
            "('Autorizada', 'Débito', 8, '3', '2026-03-14 20:30', 10), "
            "('Autorizada', '', 5, '4', '2026-03-14 21:00', 10), "
            "('Negada', 'Débito', 9, '456', '2026-03-14 22:00', 10), "
            "('Estornada', 'Crédito', 11, '123', '2026-03-14 21:30', 10), "
            "('Autorizada', 'Crédito', 999, '5', '2026-03-13 20:00', 11)",
            "insert into produto (codproduto, descricao) values (7, 'Ficha Cerveja'), (8, 'Ingresso Pista'), "
            "(9, 'Pizza'), (10, 'Limão extra')",
            // A ficha item, its add-on, a cancelled item; a ticket; items of
            // the cancelled, plain and other movement's deliveries.
            "insert into produtoentrega (sequencia, codentrega, codproduto, quantidade, valortotal, cancelado, "
            "sequenciaacrescimo) values (501, 30, 7, 2, 30, false, 0), (502, 30, 10, 1, 5, false, 501), "
            "(503, 30, 7, 1, 15, true, 0), (504, 31, 8, 1, 60, false, 0), (505, 32, 7, 1, 15, false, 0), "
            "(506, 34, 9, 1, 25, false, 0), (507, 33, 7, 4, 70, false, 0)",
        };
        for (const char* s : fixture)
            conn().executar(QString::fromUtf8(s));
    }
    // Reads one number from the first column of the first row, for totals worked out apart from
    // the loader.
    double sql(const char* s) { return conn().executar(QString::fromUtf8(s)).valor(0, 0).toDouble(); }
    // Flattens a payment list into text such as "Dinheiro|50,00|5,00", joined by "; ", so one
    // comparison checks names, gross, change and order together.
    static QString pagamentos(const QList<TPagamentoPOS>& l) {
        QStringList t;
        for (const auto& p : l)
            t << p.Descricao + QLatin1Char('|') + FormatarNumero(p.ValorPago.paraDouble()) + QLatin1Char('|') +
                     FormatarNumero(p.Troco.paraDouble());
        return t.join(QStringLiteral("; "));
    }
};

TEST_F(FechamentoPOS, TotaisIguaisAosCalculadosAParte) {
    const TFechamentoPOS f = CarregarFechamentoPOS(conn(), 10);
    // The code shown is the handheld's own, 77 from codapp, not the database key 10 that was used
    // to load it.
    EXPECT_EQ(f.Movimento.Codigo, U("77"));
    EXPECT_EQ(f.Movimento.Imei, U("POS-A1"));
    EXPECT_EQ(f.Empresa, U("Arena Sul"));

    // Cash received, computed apart: closed deliveries of the movement, its
    // orders not cancelled and its point-of-sale payments, by a cash method.
    const double aVista = sql(
        "select sum(x.valorpago - coalesce(x.troco, 0)) from ("
        " select p.valorpago, p.troco, p.codformapagamento from pagamentoparcial p"
        "  join entrega e on e.codentrega = p.codentrega"
        "  where e.codmovimentoacumulado = 10 and e.status = 'Fechada' and not p.cancelado"
        " union all select p.valorpago, p.troco, p.codformapagamento from pagamentoparcial p"
        "  join pedido d on d.codpedido = p.codpedido where p.codmovimentoacumulado = 10 and not p.cancelado"
        "  and not d.cancelado"
        " union all select valorpago, troco, codformapagamento from pgtomovimentoecf"
        "  where codmovimentoacumulado = 10 and cancelado is not true) x"
        " join formapagamento fp using (codformapagamento) where fp.tipotratamento ilike '%vista%'");
    // ilike matches without regard to case, as the fixture has both 'SANGRIA' and 'sangria': 20 +
    // 5 = 25 taken out.
    const double sup = sql("select sum(valoroperacao) from operadordecaixa where codmovimentoacumulado = 10 "
                           "and tipo ilike 'suprimento'");
    const double san = sql("select sum(valoroperacao) from operadordecaixa where codmovimentoacumulado = 10 "
                           "and tipo ilike 'sangria'");
    // Left out are the cancelled payment of 99, the cancelled delivery's 15, the open delivery's
    // 44, the cancelled order's 33, the cancelled sale payment of 500 and the 70 of movement 11.
    EXPECT_DOUBLE_EQ(aVista, 187.0);  // 45 ficha + 40 ticket + 90 table + 12 point of sale
    // The cash total is net of change and takes in cash methods alone, so the credit and Pix
    // amounts are absent.
    EXPECT_DOUBLE_EQ(f.AVista.paraDouble(), aVista);
    EXPECT_DOUBLE_EQ(f.Suprimento.paraDouble(), sup);
    EXPECT_DOUBLE_EQ(f.Sangria.paraDouble(), san);
    // 187 received + 30 put in - 25 taken out = 192, the "192,00" looked for in the printed text.
    EXPECT_DOUBLE_EQ(f.Disponivel().paraDouble(), aVista + sup - san);

    // Per source, gross and change; the sections add up to the receipts.
    EXPECT_EQ(pagamentos(f.Recebimentos), U("Crédito|88,00|0,00; Dinheiro|202,00|15,00; Pix|25,00|0,00"));
    // Overall cash is 50 + 40 + 100 + 12 = 202 gross with 5 + 10 = 15 change. The 25 in Pix
    // belongs to delivery 34, which is neither ficha nor ticket, so it shows in the receipts but
    // in none of the sections checked here.
    EXPECT_EQ(pagamentos(f.Ficha), U("Crédito|20,00|0,00; Dinheiro|50,00|5,00"));
    // The cash payment of 40 has neither description nor change in its row: the name comes out as
    // the method's own, and the null change counts as zero.
    EXPECT_EQ(pagamentos(f.Ingresso), U("Crédito|60,00|0,00; Dinheiro|40,00|0,00"));
    EXPECT_EQ(pagamentos(f.Mesa), U("Dinheiro|100,00|10,00"));
    // These rows spell the methods 'DINHEIRO' and 'CREDITO', yet are listed under the registered
    // descriptions. The credit row's null cancelado counts as not cancelled.
    EXPECT_EQ(pagamentos(f.Pdv), U("Crédito|8,00|0,00; Dinheiro|12,00|0,00"));
    Currency recebido;
    for (const auto& p : f.Recebimentos)
        recebido += p.ValorPago - p.Troco;
    // Net of change the methods give 187 cash, 88 credit and 25 Pix, 300 in all.
    EXPECT_DOUBLE_EQ(recebido.paraDouble(), 187.0 + 88.0 + 25.0);

    // Authorised transactions are grouped by mode: credit 20 + 60 = 80, debit 8, and the one with
    // an empty mode under "Nenhum". The 999 belongs to movement 11.
    ASSERT_EQ(f.Transacoes.size(), 3);
    EXPECT_EQ(f.Transacoes[0].Modo, U("Crédito"));
    EXPECT_EQ(f.Transacoes[0].Quantidade, 2);
    EXPECT_DOUBLE_EQ(f.Transacoes[0].Valor.paraDouble(), 80.0);
    EXPECT_EQ(f.Transacoes[2].Modo, U("Nenhum"));
    // A refused and a reversed transaction both land here. They were inserted in the opposite
    // order, so 21:30 before 22:00 shows that the list is sorted.
    ASSERT_EQ(f.Canceladas.size(), 2);
    EXPECT_EQ(f.Canceladas[0].Nsu, U("123"));  // in time order
    EXPECT_EQ(f.Canceladas[1].Modo, U("Débito"));

    // Main items of the closed fichas and tickets only.
    ASSERT_EQ(f.Produtos.size(), 2);
    // The ticket's 60 precedes the ficha's 30, although it comes later by name and by code.
    EXPECT_EQ(f.Produtos[0].Descricao, U("Ingresso Pista"));
    EXPECT_EQ(f.Produtos[1].Descricao, U("Ficha Cerveja"));
    EXPECT_DOUBLE_EQ(f.Produtos[1].Quantidade, 2.0);
    // Only row 501 counts for this product. The add-on 502, the cancelled 503, and the rows of the
    // cancelled delivery and of movement 11 stay out, so the products total 60 + 30 = 90.
    EXPECT_DOUBLE_EQ(f.Produtos[1].Total.paraDouble(), 30.0);

    auto rel = MontarRelatorioFechamentoPOS(f);
    AplicarLogoRelatorio(rel.Relatorio, LogoRelatorio(conn()));  // as the preview gets it: no logo, no band
    const QByteArray pdf = rel.Relatorio.gerarPdf();
    // The page is as wide as an 80 mm paper roll.
    EXPECT_NEAR(mesalto::teste::LarguraDoPdfMm(pdf), 80.0, 0.5);
    const auto palavras = mesalto::teste::PalavrasDoPdf(pdf);
    ASSERT_FALSE(palavras.empty());
    EXPECT_EQ(palavras.front().texto, U("FECHAMENTO"));
    // PDF positions are in points, 72 to the inch, so 15 mm is about 42.5 points. An empty logo
    // band left in place would push the title down.
    EXPECT_LT(palavras.front().y0, 15 * 72 / 25.4) << "the title opens the roll";
    const QString texto = mesalto::teste::textoDoPdf(pdf);
    for (const char* t : {"FECHAMENTO DE CAIXA", "Arena Sul", "CNPJ/CPF: 11.222.333/0001-44", "14/03/2026 18:00:00",
                          "POS-A1", "RECEBIMENTOS", "TRANSACOES CANCELADAS", "Crédito NSU 123", "TOTAIS FICHA",
                          "TOTAIS INGRESSO", "TOTAIS MESA", "TOTAIS PDV", "Troco", "Liquido", "187,00", "192,00",
                          "300,00", "PRODUTOS", "2,000x Ficha Cerveja", "Total Produtos", "90,00"})
        EXPECT_TRUE(texto.contains(U(t))) << t << "\n" << texto.toStdString();
    // An unknown movement is an error, not a closing full of zeros.
    EXPECT_THROW(CarregarFechamentoPOS(conn(), 999), std::runtime_error);
}

// A paid table's sale repeats the table's payments in the point-of-sale
// rows: they count once, under the table.
TEST_F(FechamentoPOS, VendaDaMesaContadaUmaVez) {
    // The sale number 900 ties the order to the point-of-sale row inserted below.
    conn().executar(QStringLiteral("insert into pedido (codpedido, cancelado, codvenda) values (42, false, 900)"));
    conn().executar(QStringLiteral(
        "insert into pagamentoparcial (codpedido, codformapagamento, descformapgto, valorpago, troco, cancelado, "
        "codmovimentoacumulado) values (42, 1, 'Dinheiro', 30, 0, false, 10)"));
    conn().executar(QStringLiteral(
        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, cancelado, "
        "codmovimentoacumulado) values (900, 1, 'DINHEIRO', 30, 0, false, 10)"));
    const TFechamentoPOS f = CarregarFechamentoPOS(conn(), 10);
    // 100 from order 40 and 30 from order 42, with the change still 10.
    EXPECT_EQ(pagamentos(f.Mesa), U("Dinheiro|130,00|10,00"));
    // The cash here stays at 12; counting the sale's row as well would make it 42.
    EXPECT_EQ(pagamentos(f.Pdv), U("Crédito|8,00|0,00; Dinheiro|12,00|0,00"));
    EXPECT_DOUBLE_EQ(f.AVista.paraDouble(), 187.0 + 30.0);
}

TEST_F(FechamentoPOS, TelaListaOsMovimentosDoPeriodoEGera) {
    // The screen opens on the current day, so the clock is held at 14 March, the day of movements
    // 10, 12 and 13.
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 14), QTime(23, 0)));
    shell::TDialogosGravados dialogos;
    // While this scope lives, messages are recorded instead of shown, so the click that raises one
    // does not block.
    shell::EscopoDialogos escopo(&dialogos);
    TFFechamentoPOS f(conn());
    QStringList impressos;
    // Stands in for the print step: the report is turned into text that can be searched, with the
    // logo applied first as for a real print.
    f.Imprimir = [&](relatorio::Relatorio& r) {
        AplicarLogoRelatorio(r, LogoRelatorio(conn()));
        impressos << mesalto::teste::textoDoPdf(r.gerarPdf());
    };
    Mostrar(&f);
    // Today: the two handhelds' movements, newest first; no device, no row.
    ASSERT_EQ(f.Movimentos()->rowCount(), 2);
    // Movement 13 has no codapp and shows its own code. It started at 20:00, after movement 10's
    // 18:00, so it leads the list.
    EXPECT_EQ(f.Movimentos()->item(0, 0)->text(), U("13"));
    // Movement 13 has no end date, and its cell is blank.
    EXPECT_EQ(f.Movimentos()->item(0, 2)->text(), QString());
    EXPECT_EQ(f.Movimentos()->item(1, 0)->text(), U("77"));
    EXPECT_EQ(f.Movimentos()->item(1, 3)->text(), U("CAIXA POS"));
    EXPECT_EQ(f.Movimentos()->item(1, 4)->text(), U("POS-A1"));
    // The selected row decides which movement is printed: row 1 is movement 10, recognised below
    // by its 192,00.
    f.Movimentos()->selectRow(1);
    Retratar(&f, QStringLiteral("fechamento_pos"));
    f.BotaoGerar()->click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(U("192,00")));

    f.Inicio()->setDate(QDate(2026, 3, 13));
    f.Fim()->setDate(QDate(2026, 3, 13));
    f.BotaoFiltrar()->click();
    ASSERT_EQ(f.Movimentos()->rowCount(), 1);
    // A codapp of 0 is treated like a missing one, so the movement's own code 11 appears.
    EXPECT_EQ(f.Movimentos()->item(0, 0)->text(), U("11"));

    f.Inicio()->setDate(QDate(2026, 3, 1));
    f.Fim()->setDate(QDate(2026, 3, 2));
    f.BotaoFiltrar()->click();
    EXPECT_EQ(f.Movimentos()->rowCount(), 0);
    f.BotaoGerar()->click();
    EXPECT_EQ(dialogos.Ultimo(), U("Nenhum movimento na lista para imprimir."));
    // The count is still one: with an empty list the button gives the message and prints nothing.
    EXPECT_EQ(impressos.size(), 1);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// The classic window's ticket and handheld entries open the screens; the
// other report entries still reach what was installed before.
TEST_F(FechamentoPOS, EntradasDaJanelaPrincipal) {
    auto& s = shell::ServicosPrincipal();
    // A copy, because s refers to services shared by the whole program; it is put back at the end.
    const shell::TServicosPrincipal antes = s;
    QList<shell::TEntradaRelatorio> outros;
    // Must be in place before the screens are installed, since the installer passes on the entries
    // it does not handle to the handler it finds.
    s.Relatorio = [&](shell::TEntradaRelatorio e, int) { outros << e; };
    InstalarTelasImpressao([this] { return &conn(); });
    QStringList abertas;
    const auto fecharAoAbrir = [&] {
        // Opening a screen blocks until it closes, so the closing is queued beforehand and runs in
        // the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    abertas << d->objectName();
                    d->reject();
                }
        });
    };
    for (auto e : {shell::TEntradaRelatorio::FechamentoPOS, shell::TEntradaRelatorio::ConsultarTicket,
                   shell::TEntradaRelatorio::TicketGeral}) {
        // Armed anew for each entry, as a single shot closes just one screen.
        fecharAoAbrir();
        s.Relatorio(e, 1);
    }
    // The object names, in the order of the calls, prove that each entry opened its own screen.
    EXPECT_EQ(abertas, (QStringList{U("FFechamentoPOS"), U("FConsultaTicket"), U("FRelTicket")}));
    s.Relatorio(shell::TEntradaRelatorio::Fechamento, 1);
    EXPECT_EQ(outros, QList<shell::TEntradaRelatorio>{shell::TEntradaRelatorio::Fechamento});
    // The installed handlers refer to this test's local list and to the fixture, so they must not
    // outlive it.
    s = antes;
    shell::DefinirAbridorProdutosSemImpressora({});
}

} // namespace
} // namespace mesalto::impressao
