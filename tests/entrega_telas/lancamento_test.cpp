// "Lançamento" of a delivery order for a registered customer: five lines
// (one cancelled, one with chips), the totals, and the keys of the screen.
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "retrato.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

class LancamentoTela : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
    }
    void TearDown() override {
        entrega::AbridorSelecionarClienteEntregaV2 = nullptr;
        entrega::AbridorImportarPedidoV2 = nullptr;
        EntregaV2::TearDown();
    }
};

TEST_F(LancamentoTela, PedidoComClienteCincoLinhasETotais) {
    conn().executar("update cliente set tempoultimoendereco = '25', pontoreferencia = 'portão azul' where codcliente = :c",
                    {{"c", m_cliente}});
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int lanche = item(e, m_lanche, 1, 23);
    item(e, m_bacon, 2, 1.5, 0, lanche);
    const int pizza = item(e, m_pizza, 1, 45);
    item(e, m_sabor, 0.5, 0, pizza);
    item(e, m_sabor, 0.5, 0, pizza);
    item(e, m_batata, 2.5, 4);
    item(e, m_batata, 1, 4, 0, 0, true);
    item(e, m_semPreco, 1, 0);
    m_dm->CarregarEntrega(e);
    m_dm->AtualizarTotaisEntrega();
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), QString("Entrega nº %1").arg(e));
    EXPECT_EQ(f.Cliente()->text(), "Ana Lúcia");
    EXPECT_EQ(f.Endereco()->text(), "Rua A, 10 - jardim  america - ~25 min - portão azul");
    EXPECT_EQ(f.TipoPedido()->text(), "ENTREGA");
    EXPECT_EQ(f.TituloItens()->text(), "Itens lançados   (5)");
    EXPECT_EQ(f.TotalTexto(0)->text(), "78,00");
    EXPECT_EQ(f.TotalTexto(1)->text(), "5,00");
    EXPECT_EQ(f.TotalTexto(3)->text(), "83,00");
    EXPECT_FALSE(f.Aplicativo()->isVisible());
    EXPECT_TRUE(f.Botao("repetir")->isVisible());
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());
    for (auto n : {"inserir", "alterar", "apagar", "cliente"})
        EXPECT_GT(f.Botao(n)->width(), 80) << n;
    // The cancelled line's name is struck through; the others are not.
    auto& q = f.Regras().QItens;
    int riscadas = 0, canceladas = 0;
    for (int r = 0; r < q.RecordCount(); ++r) {
        controles::TEstiloCelulaGridCv2 estilo;
        f.Grade()->AplicarRegrasNaCelula(1, r, estilo);
        q.SetRecNo(r + 1);
        const bool cancelado = q.FieldByName("situacaotexto").AsString() == "CANCELADO";
        EXPECT_EQ(estilo.Riscado, cancelado) << r;
        riscadas += estilo.Riscado;
        canceladas += cancelado;
    }
    EXPECT_EQ(canceladas, 1);
    EXPECT_EQ(riscadas, 1);
    entrega_telas::teste::Retratar(&f, "lancamento_entrega");
}

TEST_F(LancamentoTela, TeclasLancamDigitadoEscSemItensDescarta) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.UltimoAvisoDado(), "Lance ao menos um item antes de fechar.");
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(f.UltimoAvisoDado(), "Escolha um item da lista.");

    // "3*code" Enter: the quantity field; Enter, Enter: launched.
    QTest::keyClicks(f.Busca()->EditNativo(), QString("3*%1").arg(m_batata));
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_EQ(f.Regras().CodProduto(), m_batata);
    EXPECT_TRUE(f.Quantidade()->EditNativo()->hasFocus());
    EXPECT_EQ(f.Quantidade()->Text(), "3");
    EXPECT_EQ(f.Total()->Text(), "12,00");
    EXPECT_FALSE(f.Unitario()->isEnabled()) << "prices are not typed without the setting";
    QTest::keyClick(f.Quantidade()->EditNativo(), Qt::Key_Return);
    EXPECT_TRUE(f.Observacao()->EditNativo()->hasFocus());
    QTest::keyClicks(f.Observacao()->EditNativo(), "sem sal");
    QTest::keyClick(f.Observacao()->EditNativo(), Qt::Key_Return);
    EXPECT_EQ(itens(e), 1);
    EXPECT_EQ(valor("select observacoes from produtoentrega where codentrega = :e", {{"e", e}}).toString(), "OBS: sem sal\r\n");
    EXPECT_EQ(f.TituloItens()->text(), "Itens lançados   (1)");
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());
    EXPECT_EQ(f.Busca()->Text(), "");

    // F4 changes the customer (same one: the fee is redone), F9 goes back to the search.
    entrega::AbridorSelecionarClienteEntregaV2 = [this](const QString&) { return m_cliente; };
    QTest::keyClick(&f, Qt::Key_F4);
    EXPECT_EQ(f.UltimoAvisoDado(), "Taxa do bairro Jardim América: R$ 8,00");
    EXPECT_EQ(f.TotalTexto(1)->text(), "8,00");
    bool repetiu = false;
    entrega::AbridorImportarPedidoV2 = [&](int, int) { return repetiu = true; };
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_TRUE(repetiu);
    EXPECT_EQ(f.UltimoAvisoDado(), "Itens trazidos do pedido anterior.");

    // Del on the list deletes after the question.
    f.Grade()->setFocus();
    m_dialogos.respostas = {true};
    QTest::keyClick(f.Grade(), Qt::Key_Delete);
    EXPECT_EQ(itens(e), 0);
    EXPECT_EQ(f.UltimoAvisoDado(), "Batata apagado.");
    QTest::keyClick(&f, Qt::Key_F9);
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());

    // Esc with no line: discarded without a question.
    const int perguntas = m_dialogos.log.size();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(m_dialogos.log.size(), perguntas);
    EXPECT_EQ(status(e), "Cancelada");
}

} // namespace
