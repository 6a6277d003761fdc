// "Lançamento" of a delivery order for a registered customer: five lines as
// cards (one cancelled, one not printed, two with chips), the totals, and the
// keys of the screen on the cards.
#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/chips_card.h"
#include "controles/cards/edit.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/lista_cards.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/memo.h"
#include "controles/grid/rotulo.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "mesa_telas/toque_campo.h"
#include "shell/dialogos.h"
#include "cards_itens_teste.h"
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
        entrega::AbridorAlterarItemEntregaV2 = nullptr;
        EntregaV2::TearDown();
    }
    static QStringList chips(TFLancamentoEntregaRestV2& f, int card) {
        return entrega_telas::teste::ChipsDoCard(f.Itens(), f.CardsItens(), card);
    }
};

TEST_F(LancamentoTela, PedidoComClienteCincoLinhasETotais) {
    conn().executar("update cliente set tempoultimoendereco = '25', pontoreferencia = 'portão azul' where codcliente = :c",
                    {{"c", m_cliente}});
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int lanche = item(e, m_lanche, 1, 23);
    item(e, m_bacon, 2, 1.5, 0, lanche);
    // More extras than the card has room for: the rest is summarised.
    for (const char* extra : {"Ovo", "Cheddar", "Cebola caramelizada", "Picles", "Molho da casa", "Queijo extra", "Alface",
                              "Tomate", "Maionese verde"})
        item(e, produto(extra, 1, 10, "Acréscimo"), 1, 1, 0, lanche);
    const int pizza = item(e, m_pizza, 1, 45);
    item(e, m_sabor, 0.5, 0, pizza);
    item(e, m_sabor, 0.5, 0, pizza);
    const int naoImpresso = item(e, m_batata, 2.5, 4);
    conn().executar("update produtoentrega set impressao = null where sequencia = :s", {{"s", naoImpresso}});
    const int cancelado = item(e, m_batata, 1, 4, 0, 0, true);
    item(e, m_semPreco, 1, 0);
    const QColor cores[] = {QColor(196, 120, 40), QColor(200, 40, 40), QColor(230, 190, 60)};
    int c = 0;
    for (int p : {m_lanche, m_pizza, m_batata})
        conn().executar("update produto set fotonobanco = :f where codproduto = :p",
                        {{"f", entrega_telas::teste::FotoPng(cores[c++])}, {"p", p}});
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
    // It opens on a 1024 x 768 terminal whole: "Inserir", the type pill and
    // the total inside the window.
    EXPECT_LE(f.width(), 1024);
    EXPECT_LE(f.height(), 768 - 68);
    const QRect janela(QPoint(0, 0), f.size());
    for (QWidget* w : {static_cast<QWidget*>(f.Botao("inserir")), static_cast<QWidget*>(f.TipoPedido()),
                       static_cast<QWidget*>(f.TotalTexto(3))})
        EXPECT_TRUE(janela.contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());
    for (auto n : {"inserir", "alterar", "apagar", "cliente"})
        EXPECT_GT(f.Botao(n)->width(), 80) << n;
    // One card per line, keyed by its sequence; the cancelled line's name is
    // struck through and muted, the others are not.
    auto& q = f.Regras().QItens;
    const auto& card = f.CardsItens();
    ASSERT_EQ(f.Itens()->Quantidade(), 5);
    EXPECT_EQ(f.Itens()->DataSource(), &q);
    int riscadas = 0, canceladas = 0;
    for (int r = 0; r < q.RecordCount(); ++r) {
        q.SetRecNo(r + 1);
        EXPECT_EQ(f.Itens()->ChaveDe(r), q.FieldByName("sequencia").AsString()) << r;
        const bool cancelada = q.FieldByName("situacaotexto").AsString() == "CANCELADO";
        EXPECT_EQ(card.Nome->TextoEfetivo(), q.FieldByName("descricao").AsString()) << r;
        EXPECT_EQ(card.Nome->FontePrincipal().strikeOut(), cancelada) << r;
        EXPECT_EQ(card.Nome->CorPrincipal() == entrega::CorMuda, cancelada) << r;
        EXPECT_FALSE(card.Valor->FontePrincipal().strikeOut()) << r;
        EXPECT_EQ(card.Apoio->TextoEfetivo(), q.FieldByName("linhaapoio").AsString()) << r;
        EXPECT_EQ(card.Foto->ChaveDaFoto(), q.FieldByName("codproduto").AsString()) << r;
        riscadas += card.Nome->FontePrincipal().strikeOut();
        canceladas += cancelada;
    }
    EXPECT_EQ(canceladas, 1);
    EXPECT_EQ(riscadas, 1);
    // Value on the right, the support line below; the stripe marks the
    // cancelled and the not printed lines only.
    q.SetRecNo(1);
    EXPECT_EQ(card.Valor->TextoEfetivo(), "R$ 23,00");
    EXPECT_EQ(card.Apoio->TextoEfetivo(), QString("1 x 23,00 - UN - cod %1").arg(m_lanche));
    const int cLanche = f.Itens()->IndiceDeChave(QString::number(lanche));
    const int cNaoImpresso = f.Itens()->IndiceDeChave(QString::number(naoImpresso));
    const int cCancelado = f.Itens()->IndiceDeChave(QString::number(cancelado));
    EXPECT_EQ(f.Itens()->DadosDe(cCancelado).Cor, controles::TColor(entrega::CorCancelado));
    EXPECT_EQ(f.Itens()->DadosDe(cNaoImpresso).Cor, controles::TColor(entrega::CorNaoImpresso));
    EXPECT_EQ(f.Itens()->DadosDe(cLanche).Cor, controles::clNone) << "no stripe on a printed line";
    q.SetRecNo(cNaoImpresso + 1);
    EXPECT_EQ(card.Situacao->TextoEfetivo(), "NÃO IMPRESSO");
    q.SetRecNo(cCancelado + 1);
    EXPECT_EQ(card.Situacao->TextoEfetivo(), "CANCELADO");
    q.SetRecNo(cLanche + 1);
    EXPECT_EQ(card.Situacao->TextoEfetivo(), "");
    // Sub-rows as "+ " chips in their colours; never an add chip; what does
    // not fit is summarised.
    EXPECT_EQ(chips(f, f.Itens()->IndiceDeChave(QString::number(pizza))),
              (QStringList{"+ 0,5x Calabresa/Acento", "+ 0,5x Calabresa/Acento"}));
    const QStringList extras = chips(f, cLanche);
    ASSERT_EQ(extras.size(), 10);
    EXPECT_EQ(extras.first(), "+ 2x Bacon/Sucesso");
    EXPECT_EQ(extras.last(), "+ Maionese verde/Sucesso");
    EXPECT_GT(card.Chips->Escondidos(), 0);
    EXPECT_FALSE(card.Chips->RetanguloExcedente().isEmpty());
    EXPECT_TRUE(card.Chips->RetanguloAdicionar().isEmpty());
    EXPECT_LE(card.Chips->RetanguloExcedente().right(), card.Chips->width());
    EXPECT_TRUE(chips(f, cNaoImpresso).isEmpty());
    EXPECT_TRUE(card.Chips->RetanguloAdicionar().isEmpty()) << "no add chip on a card without sub-rows";
    // The value stays clear of the name and the chips.
    EXPECT_GE(card.Valor->x(), card.Nome->geometry().right());
    EXPECT_GE(card.Valor->geometry().right(), card.Chips->geometry().right() - 1);
    // The photos come by product code in batches; the products without one keep the glyph.
    const int lado = card.Foto->LadoDaFoto();
    entrega_telas::teste::EsperarFotos(f.CacheFotos(), 3);
    for (int p : {m_lanche, m_pizza, m_batata})
        EXPECT_TRUE(f.CacheFotos()->EmCache(QString::number(p), lado)) << p;
    EXPECT_FALSE(f.CacheFotos()->EmCache(QString::number(m_semPreco), lado));
    f.Regras().QItens.First();
    entrega_telas::teste::Retratar(&f, "lancamento_entrega");
}

// A counter order has no delivery: its note is the order's and no fee line shows.
TEST_F(LancamentoTela, BalcaoSemTextosDeEntrega) {
    const struct {
        const char* tipo;
        const char* rotulo;
        bool taxa;
    } casos[] = {{"BALCAO", "Observação do pedido", false}, {"ENTREGA", "Observação da entrega", true}};
    for (const auto& k : casos) {
        const int e = m_dm->CriarEntrega(m_cliente, k.tipo, false);
        TFLancamentoEntregaRestV2 f(*m_dm, e);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.RotuloObservacao()->text(), QString::fromUtf8(k.rotulo)) << k.tipo;
        EXPECT_EQ(f.TotalRotulo(1)->isVisible(), k.taxa) << k.tipo;
        EXPECT_EQ(f.TotalTexto(1)->isVisible(), k.taxa) << k.tipo;
        EXPECT_TRUE(f.TotalTexto(3)->isVisible());
        if (!k.taxa)
            entrega_telas::teste::Retratar(&f, "lancamento_balcao");
        f.done(QDialog::Rejected);
    }
}

TEST_F(LancamentoTela, TeclasLancamDigitadoEscSemItensDescarta) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    // The empty entry: the list's empty texts, nothing to type until a product is chosen.
    EXPECT_EQ(f.TituloItens()->text(), "Itens lançados   (0)");
    EXPECT_EQ(f.Itens()->Quantidade(), 0);
    EXPECT_EQ(f.Itens()->TextoVazio(), "Nenhum item lançado");
    EXPECT_EQ(f.Itens()->SubtextoVazio(), "digite o código no campo acima");
    for (auto* campo : {f.Quantidade(), f.Unitario(), f.Total(), f.Observacao()})
        EXPECT_FALSE(campo->isEnabled());
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());
    entrega_telas::teste::Retratar(&f, "lancamento_entrega_vazio");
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
    f.Itens()->setFocus();
    m_dialogos.respostas = {true};
    QTest::keyClick(f.Itens(), Qt::Key_Delete);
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

// F3 with a product chosen in the entry fields but not inserted: the order
// stays open and says so, and the next digits start a new search instead of
// running into the product's name.
TEST_F(LancamentoTela, F3ComProdutoDigitadoNaoInseridoAvisaENaoFecha) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    for (bool comLinha : {false, true}) {
        SCOPED_TRACE(comLinha);
        if (comLinha) {
            QTest::keyClicks(f.Busca()->EditNativo(), QString::number(m_batata));
            QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
            QTest::keyClick(f.Quantidade()->EditNativo(), Qt::Key_Return);
            QTest::keyClick(f.Observacao()->EditNativo(), Qt::Key_Return);
            ASSERT_EQ(itens(e), 1);
        }
        QTest::keyClicks(f.Busca()->EditNativo(), QString("2*%1").arg(m_batata));
        QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
        ASSERT_EQ(f.Regras().CodProduto(), m_batata);
        ASSERT_TRUE(f.Quantidade()->EditNativo()->hasFocus());
        const QString nome = f.Busca()->Text();
        QTest::keyClick(f.Quantidade()->EditNativo(), Qt::Key_F3);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(status(e), "Aberta");
        EXPECT_EQ(itens(e), comLinha ? 1 : 0);
        EXPECT_EQ(f.UltimoAvisoDado(), "O produto digitado não foi inserido: Enter insere, ou apague a busca antes de fechar.");
        EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), "7");
        EXPECT_EQ(f.Busca()->Text(), "7") << "the digit replaced " << nome.toStdString();
        QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Backspace);
        EXPECT_EQ(f.Regras().CodProduto(), 0);
    }
}

// The order's note stops at its column and its counter says so; by touch
// the keyboard counts to the same limit.
TEST_F(LancamentoTela, ObservacaoDaEntregaParaNoTamanhoDaColuna) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    auto* memo = f.ObservacaoEntrega();
    EXPECT_EQ(memo->MaxLength(), 500);
    memo->Campo()->setFocus();
    QTest::keyClicks(memo->Campo(), QString(490, 'o') + "troco para 50");
    EXPECT_EQ(memo->Text(), QString(490, 'o') + "troco para");
    EXPECT_EQ(memo->TextoContador(), "500 / 500");

    shell::DefinirTecladoNaTela([] { return true; });
    int maximo = -1;
    mesa_telas::GanchoPromptToqueV2 = [&](const mesa_telas::TToqueCampoV2& o, QString&) {
        maximo = o.Maximo;
        return false;
    };
    QTest::mouseClick(memo->Campo()->viewport(), Qt::LeftButton);
    QApplication::processEvents();
    mesa_telas::GanchoPromptToqueV2 = nullptr;
    shell::DefinirTecladoNaTela({});
    EXPECT_EQ(maximo, 500);
    f.done(QDialog::Rejected);
}

// A counter order by touch alone: a tap on the search opens the on-screen
// keyboard, what is confirmed there is searched as Enter would; the quantity
// takes the keypad; "Inserir" launches.
TEST_F(LancamentoTela, BalcaoPeloToqueSemTeclado) {
    shell::DefinirTecladoNaTela([] { return true; });
    QStringList pedidos;
    QMap<QString, QString> respostas{{QStringLiteral("Lançar produto"), QString("3*%1").arg(m_batata)},
                                     {QStringLiteral("Quantidade"), QStringLiteral("2")},
                                     {QStringLiteral("Observação do item"), QStringLiteral("sem sal")}};
    mesa_telas::GanchoPromptToqueV2 = [&](const mesa_telas::TToqueCampoV2& o, QString& v) {
        pedidos << QStringLiteral("%1|%2|%3").arg(o.Titulo, v).arg(int(o.Tipo));
        if (!respostas.contains(o.Titulo))
            return false;
        v = respostas.value(o.Titulo);
        return true;
    };
    const auto tocar = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    };
    const int e = m_dm->CriarEntrega(m_cliente, "BALCAO", false);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    tocar(f.Busca()->EditNativo());
    EXPECT_EQ(f.Regras().CodProduto(), m_batata);
    EXPECT_EQ(f.Quantidade()->Text(), "3");
    tocar(f.Quantidade()->EditNativo());
    EXPECT_EQ(f.Quantidade()->Text(), "2");
    EXPECT_EQ(f.Total()->Text(), "8,00");
    EXPECT_EQ(f.focusWidget(), f.Observacao()->EditNativo()) << "confirmed as Enter: on to the next field";
    tocar(f.Observacao()->EditNativo());
    EXPECT_EQ(itens(e), 1) << "the last field's confirmation launches, as its Enter";
    EXPECT_EQ(valor("select quantidade::numeric(6,2) || ' ' || observacoes from produtoentrega where codentrega = :e",
                    {{"e", e}})
                  .toString(),
              "2.00 OBS: sem sal\r\n");
    EXPECT_EQ(pedidos.first(), QStringLiteral("Lançar produto||0"));
    EXPECT_EQ(pedidos.at(1), QStringLiteral("Quantidade|3|%1").arg(int(mesa_telas::TTipoToqueV2::Quantidade)));
    mesa_telas::GanchoPromptToqueV2 = nullptr;
    shell::DefinirTecladoNaTela({});
    f.done(QDialog::Rejected);
}

// The keys act on the card the operator chose: a click makes a card
// current, F2 changes that card's item and Del deletes it only while the list
// has the focus; typing on the list goes on in the search box.
TEST_F(LancamentoTela, TeclasAgemNoCardCorrente) {
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    const int batata = item(e, m_batata, 2, 4);
    const int lanche = item(e, m_lanche, 1, 20);
    m_dm->CarregarEntrega(e);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.Itens()->Quantidade(), 2);
    QList<int> alterados;
    entrega::AbridorAlterarItemEntregaV2 = [&](int seq, const QString&, bool) {
        alterados << seq;
        return false;
    };
    const auto clicar = [&](int card) {
        const QRect r = f.Itens()->RetanguloDe(card).translated(0, -f.Itens()->TopoRolagem());
        QTest::mouseClick(f.Itens(), Qt::LeftButton, {}, r.center());
        QApplication::processEvents();
    };
    clicar(0);
    EXPECT_EQ(f.Itens()->IndiceCorrente(), 0);
    QTest::keyClick(&f, Qt::Key_F2);
    clicar(1);
    QTest::keyClick(f.Itens(), Qt::Key_F2);
    EXPECT_EQ(alterados, (QList<int>{batata, lanche}));

    // Del in the search box edits the text, never an item.
    f.Busca()->SetFocus();
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Delete);
    EXPECT_EQ(itens(e), 2);
    // On the list it deletes the current card's item after the question.
    clicar(1);
    EXPECT_TRUE(f.Itens()->hasFocus());
    m_dialogos.respostas = {true};
    QTest::keyClick(f.Itens(), Qt::Key_Delete);
    EXPECT_EQ(f.UltimoAvisoDado(), "X-Burger apagado.");
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where sequencia = :s", {{"s", lanche}}), 0);
    EXPECT_EQ(inteiro("select count(*) from produtoentrega where sequencia = :s", {{"s", batata}}), 1);
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());

    // Typing on the list: the characters go on in the search box.
    f.Itens()->setFocus();
    QTest::keyClicks(f.Itens(), "777");
    EXPECT_TRUE(f.Busca()->EditNativo()->hasFocus());
    EXPECT_EQ(f.Busca()->Text(), "777");
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_EQ(f.Regras().CodProduto(), m_lanche) << "found by its alternative code";
}

} // namespace
