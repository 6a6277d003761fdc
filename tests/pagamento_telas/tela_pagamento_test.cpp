#include "fixture.h"
#include "retrato.h"

#include "controles/cards/botao.h"
#include "controles/grid/teclado_numerico.h"
#include "suporte/toque_teclado.h"
#include "controles/grid/valor.h"
#include "mesa/contexto_programa.h"
#include "mesa/funcoes_mesa_v2.h"
#include "pagamento_telas/ligacao_pagamento.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;

class JanelaPagamentoTeste : public TelaPagamentoTeste {
protected:
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        FonteDosRetratos();
        acoes.Fechar = nullptr;  // the window closes itself
    }
    TFPagamentoRestV2& janela(TTipoPagamentoRestV2 tipo, int codigo, QSize tamanho) {
        pg->CarregarContaV2(tipo, codigo);
        w = std::make_unique<TFPagamentoRestV2>();
        w->Preparar(*pg, false, {}, acoes);
        w->show();
        w->resize(tamanho);
        QCoreApplication::processEvents();
        return *w;
    }
    void teclar(int k, const QString& texto = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w.get(), &e);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        TelaPagamentoTeste::TearDown();
    }
    std::unique_ptr<TFPagamentoRestV2> w;
};

TEST_F(JanelaPagamentoTeste, MesaDeDozeItensComDoisPagamentosETroco) {
    const int pedido = abrir(1, 1, 1);
    QList<std::tuple<int, double, double>> linhas;
    for (int i = 0; i < 12; ++i)
        linhas << std::tuple<int, double, double>{i % 2 ? Coca : Burger, 1, i % 2 ? 5.0 : 7.12};
    lancar(1, pedido, linhas);
    figuras(pedido, 72.72, 7.28, 80);
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    EXPECT_LE(j.minimumSizeHint().width(), 1024);
    EXPECT_EQ(j.size(), QSize(1024, 768));
    EXPECT_TRUE(j.ColunaMesa()->isVisible());
    EXPECT_EQ(j.BotaoVoltar()->Texto(), QStringLiteral("Voltar"));
    EXPECT_FALSE(j.BotaoGravar()->isEnabled());
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppForma));
    EXPECT_EQ(j.Pill()->text(), QStringLiteral("Mesa 1"));
    Retratar(&j, QStringLiteral("pagamento_mesa_formas"));

    // Typing a letter filters; the card key picks; the value is typed over the suggestion.
    teclar(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(j.Regras()->Filtro(), QStringLiteral("c"));
    teclar(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(j.Regras()->NomeFormaEscolhida(), QString::fromUtf8("Cartão"));
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppValor));
    EXPECT_DOUBLE_EQ(j.CampoValor()->Valor(), 80);
    Retratar(&j, QStringLiteral("pagamento_mesa_valor_sugerido"));
    QTest::keyClicks(j.CampoValor()->Edit(), QStringLiteral("40"));
    EXPECT_FALSE(j.Regras()->Sugerido());
    EXPECT_EQ(j.Regras()->Valor(), R("40"));
    teclar(Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_FALSE(j.BotaoGravar()->isEnabled());
    EXPECT_EQ(j.TextoRecebido()->text(), QStringLiteral("50% RECEBIDO"));

    teclar(Qt::Key_1, QStringLiteral("1"));  // Dinheiro
    QTest::keyClicks(j.CampoValor()->Edit(), QStringLiteral("50"));
    teclar(Qt::Key_Return);
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_TRUE(j.BotaoGravar()->isEnabled());
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppQuitada));
    EXPECT_EQ(j.EstadoTitulo()->text(), QString::fromUtf8("PAGO · HÁ TROCO"));
    EXPECT_EQ(j.EstadoValor()->text(), QStringLiteral("R$ 10,00"));
    EXPECT_TRUE(j.SeloTroco()->isVisible());
    EXPECT_EQ(j.InfoPagamentos()->text(), QString::fromUtf8("2 lançados"));
    const QStringList textos = TextosVisiveis(&j);
    EXPECT_TRUE(textos.contains(QStringLiteral("troco R$ 10,00")));
    EXPECT_TRUE(textos.contains(QStringLiteral("caixa 1")));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("12 itens · R$ 72,72")));
    // Each consumption card: the board's quantity line under the description, no bare "1x".
    EXPECT_TRUE(textos.contains(QString::fromUtf8("1 × R$ 7,12"))) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("1x"))) << textos.join('|').toStdString();
    for (auto* l : j.findChildren<QLabel*>()) {
        if (l->isVisible() && l->text() == QStringLiteral("R$ 7,12")) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << "a card's total shows whole";
        }
    }
    EXPECT_TRUE(textos.contains(QString::fromUtf8("COMISSÃO 10,01%")));
    // The settled state is green; the figures fit their cards.
    EXPECT_TRUE(j.EstadoTitulo()->styleSheet().contains(controles::ParaQColor(controles::Paleta.Sucesso).name()));
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(j.CardValor(i)->width(), j.CardValor(i)->sizeHint().width()) << i;
    Retratar(&j, QStringLiteral("pagamento_mesa_quitada"));
    // The wide terminal keeps the stage and the table's column at their design widths.
    j.resize(1920, 1080);
    QCoreApplication::processEvents();
    EXPECT_EQ(j.ColunaMesa()->width(), 300);
    Retratar(&j, QStringLiteral("pagamento_mesa_quitada_1920x1080"));
    j.resize(1024, 768);
    QCoreApplication::processEvents();

    // Enter on the settled step records the closing.
    dialogos.respostas = {true};
    teclar(Qt::Key_Return);
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
    EXPECT_TRUE(j.Regras()->Resultado());
}

// The amount on the on-screen keypad reads as the same keys typed on the
// keyboard (reais first, cents after the comma); "Lançar" takes it, also for
// a second payment on the same bill.

// Three guests of 43,27: two hand 50,00 and get 6,73 each at their own
// payment; the third pays the share exact. The paid bill's headline and
// stage read "CONTA QUITADA": no change left to hand.
TEST_F(JanelaPagamentoTeste, DivisaoPorPessoasComTrocoDadoNaoPedeTrocoDeNovo) {
    const int pedido = mesaCom(1, 129.81);
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    j.Regras()->AlterarPessoas(3);
    for (const char* nota : {"50", "50", static_cast<const char*>(nullptr)}) {
        teclar(Qt::Key_1, QStringLiteral("1"));  // Dinheiro
        ASSERT_EQ(j.Regras()->NomeFormaEscolhida(), QStringLiteral("Dinheiro"));
        if (nota)
            QTest::keyClicks(j.CampoValor()->Edit(), QString::fromLatin1(nota));
        teclar(Qt::Key_Return);
    }
    ASSERT_EQ(ativos(QStringLiteral("codpedido"), pedido), 3);
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppQuitada));
    EXPECT_EQ(j.EstadoTitulo()->text(), QStringLiteral("CONTA QUITADA"));
    EXPECT_FALSE(j.SeloTroco()->isVisible());
    const QStringList textos = TextosVisiveis(&j);
    EXPECT_FALSE(textos.contains(QString::fromUtf8("PAGO · HÁ TROCO"))) << textos.join('|').toStdString();
    // each guest's change stays on that guest's payment card
    EXPECT_EQ(textos.count(QStringLiteral("troco R$ 6,73")), 2) << textos.join('|').toStdString();
    Retratar(&j, QStringLiteral("pagamento_mesa_troco_dado"));
}
TEST_F(JanelaPagamentoTeste, ValorNoTecladoDaTelaComoNoTeclado) {
    // one person: each payment counts against the whole bill
    const int pedido = abrir(1, 1, 1);
    lancar(1, pedido, {{Burger, 1, 72.72}});
    figuras(pedido, 72.72, 7.28, 80);
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    teclar(Qt::Key_1, QStringLiteral("1"));  // Dinheiro
    ASSERT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppValor));
    auto* teclado = j.Teclado();
    ASSERT_TRUE(teclado->isVisible());
    struct Caso {
        QString teclas;
        const char* valor;
    } casos[] = {{QStringLiteral("50"), "50"},   {QStringLiteral("5"), "5"},         {QStringLiteral("12,5"), "12.5"},
                 {QStringLiteral("0,99"), "0.99"}, {QStringLiteral("1234,56"), "1234.56"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas.toStdString());
        for (QChar k : c.teclas)
            ::mesalto::teste::TocarTecla(teclado, QString(k));
        EXPECT_EQ(j.Regras()->Valor(), R(c.valor));
        EXPECT_DOUBLE_EQ(j.CampoValor()->Valor(), R(c.valor).paraDouble());
        ::mesalto::teste::TocarTecla(teclado, QStringLiteral("LIMPAR"));
        EXPECT_EQ(j.Regras()->Valor(), Currency());
        j.CampoValor()->Edit()->setFocus();
        j.CampoValor()->Edit()->selectAll();
        QTest::keyClicks(j.CampoValor()->Edit(), c.teclas);
        EXPECT_EQ(j.Regras()->Valor(), R(c.valor)) << "typed";
        ::mesalto::teste::TocarTecla(teclado, QStringLiteral("LIMPAR"));
    }
    controles::TBotaoFocoC* lancarBotao = nullptr;
    for (auto* b : j.findChildren<controles::TBotaoFocoC*>())
        if (b->Texto() == QString::fromUtf8("Lançar") && b->isVisible())
            lancarBotao = b;
    ASSERT_NE(lancarBotao, nullptr);
    for (QChar k : QStringLiteral("50"))
        ::mesalto::teste::TocarTecla(teclado, QString(k));
    lancarBotao->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 1);
    EXPECT_EQ(j.TextoRecebido()->text(), QStringLiteral("63% RECEBIDO"));
    // The second payment: the keypad starts empty again.
    teclar(Qt::Key_1, QStringLiteral("1"));
    ASSERT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppValor));
    for (QChar k : QStringLiteral("30"))
        ::mesalto::teste::TocarTecla(teclado, QString(k));
    EXPECT_EQ(j.Regras()->Valor(), R("30"));
    lancarBotao->Click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), 2);
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppQuitada));
}

// The table's consumption column on the terminal, its list scrolling: a long
// attendant's name, a price by the kilo, a cancelled item's badge and a large
// total each leave every word and figure whole.
TEST_F(JanelaPagamentoTeste, ConsumoComNomesEValoresInteiros) {
    conn().executar(QStringLiteral("update vendedor set nome = 'ADMINISTRADOR' where codvendedor = 1"));
    conn().executar(QStringLiteral("update produto set descricao = 'Buffet por quilo' where codproduto = 2"));
    conn().executar(QStringLiteral("update produto set descricao = 'Suco natural de laranja com acerola' where codproduto = 4"));
    const int pedido = abrir(1);
    QList<std::tuple<int, double, double>> linhas{{Burger, 1, 79.90}, {Burger, 0.452, 79.90}, {4, 1, 12}, {Coca, 15, 8.23}};
    for (int i = 0; i < 8; ++i)
        linhas << std::tuple<int, double, double>{Coca, 1, 5};
    const QList<int> seqs = lancar(1, pedido, linhas);
    conn().executar(QStringLiteral("update produtopedido set situacao = 'Cancelado' where codpedido = :p and sequencia = :s"),
                    {{QStringLiteral("p"), pedido}, {QStringLiteral("s"), seqs.value(2)}});
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    const QStringList textos = TextosVisiveis(&j);
    struct Caso {
        const char* texto;
    } casos[] = {{"1 × R$ 79,90"}, {"0,452 × R$ 79,90"}, {"15 × R$ 8,23"}, {"R$ 123,45"}, {"CANCELADO"}};
    for (const auto& c : casos)
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.texto))) << c.texto << " in " << textos.join('|').toStdString();
    int rastros = 0;
    for (auto* l : j.ColunaMesa()->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().isEmpty())
            continue;
        // Each word (and each figure, whose spaces do not break) fits its label.
        const QFontMetrics fm(l->font());
        for (const QString& p : l->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LE(fm.horizontalAdvance(p), l->contentsRect().width()) << p.toStdString();
        // A line that may break keeps "1 × R$ 79,90" on one line.
        if (l->wordWrap()) {
            EXPECT_FALSE(l->text().contains(QRegularExpression(QString::fromUtf8("R\\$ |\\d ×|× "))))
                << l->text().toStdString();
        }
        rastros += l->text().contains(QStringLiteral("ADMINISTRADOR"));
    }
    EXPECT_EQ(rastros, 12) << "every item's trace line names the attendant";
    Retratar(&j, QStringLiteral("pagamento_mesa_consumo_inteiro"));
}

// A product's and a waiter's name that hold markup show as written: every
// label of the screen that carries one is plain text, so the tags read as
// typed and nothing after them turns bold or underlined.
TEST_F(JanelaPagamentoTeste, NomesComMarcacaoAparecemComoEscritos) {
    const QString produto = QStringLiteral("<b>Coca</b> lata <i>gelada");
    const QString garcom = QStringLiteral("<u>ANA</u> & <font color=red>CIA");
    conn().executar(QStringLiteral("update produto set descricao = :d where codproduto = :c"),
                    {{QStringLiteral("d"), produto}, {QStringLiteral("c"), Coca}});
    conn().executar(QStringLiteral("update vendedor set nome = :n where codvendedor = 1"),
                    {{QStringLiteral("n"), garcom}});
    const int pedido = abrir(1);
    lancar(1, pedido, {{Coca, 2, 5}, {Burger, 1, 79.90}});
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    int comMarcacao = 0;
    for (auto* l : j.findChildren<QLabel*>()) {
        if (!l->isVisible() || !(l->text().contains(QLatin1String("<b>")) || l->text().contains(QLatin1String("<u>"))))
            continue;
        ++comMarcacao;
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString() << ": " << l->text().toStdString();
        // The tags take their room on screen, as typed.
        EXPECT_GE(l->sizeHint().width(), QFontMetrics(l->font()).horizontalAdvance(QStringLiteral("<b>Coca</b>")))
            << l->text().toStdString();
    }
    EXPECT_GE(comMarcacao, 2) << "the names are on the screen";
    const QStringList textos = TextosVisiveis(&j);
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(produto); }))
        << textos.join('|').toStdString();
    Retratar(&j, QStringLiteral("pagamento_nomes_com_marcacao"));
}

// A bill of several thousand reais on the terminal: every page keeps the
// window at 1024 x 768 and every figure (totals, received, owed, the keypad's
// value, the payment list) shows whole.
TEST_F(JanelaPagamentoTeste, ContaDeMilharesCabeNaTela) {
    // one person: the last note pays all that is owed (a split would take
    // only that person's share from it)
    const int pedido = abrir(1, 1, 1);
    lancar(1, pedido, {{Burger, 1, 1234.50}, {Coca, 1, 12345.67}, {Burger, 1, 77328.91}});
    figuras(pedido, 90909.08, 9090.91, 99999.99);
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    ::mesalto::teste::VigiaDaTela vigia(&j);
    const auto inteiro = [&](const char* momento) {
        SCOPED_TRACE(momento);
        vigia.Conferir(QString::fromUtf8(momento));
        EXPECT_LE(j.minimumSizeHint().width(), 1024);
        EXPECT_LE(j.minimumSizeHint().height(), 768);
        EXPECT_EQ(j.size(), QSize(1024, 768));
        const QStringList cortes = ::mesalto::teste::DefeitosDoRetrato(&j);
        EXPECT_TRUE(cortes.isEmpty()) << cortes.join(QLatin1Char('\n')).toStdString();
        // A figure may take a smaller font, never lose a digit.
        QList<QLabel*> numeros{j.EstadoValor()};
        for (int i = 0; i < 4; ++i)
            numeros << j.CardValor(i);
        for (QLabel* l : numeros)
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
                << l->text().toStdString();
        // The lists scroll up and down only: nothing, not even a row's delete key, hides sideways.
        for (auto* r : j.findChildren<QScrollArea*>()) {
            if (r->isVisible() && r->widget()) {
                EXPECT_LE(r->widget()->width(), r->viewport()->width());
            }
        }
    };
    inteiro("formas");
    EXPECT_TRUE(TextosVisiveis(&j).contains(QStringLiteral("R$ 99.999,99"))) << TextosVisiveis(&j).join('|').toStdString();
    Retratar(&j, QStringLiteral("pagamento_mesa_milhares_formas"));
    struct Pagamento {
        const char* teclas;
        const char* valor;
    } pagamentos[] = {{"1234,50", "1234.5"}, {"12345,67", "12345.67"}, {"86519,82", "86519.82"}};
    int lancados = 0;
    for (const Pagamento& p : pagamentos) {
        SCOPED_TRACE(p.teclas);
        teclar(Qt::Key_1, QStringLiteral("1"));  // Dinheiro
        ASSERT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppValor));
        inteiro("valor sugerido");
        j.CampoValor()->Edit()->selectAll();
        QTest::keyClicks(j.CampoValor()->Edit(), QString::fromLatin1(p.teclas));
        EXPECT_EQ(j.Regras()->Valor(), R(p.valor));
        inteiro("valor digitado");
        teclar(Qt::Key_Return);
        EXPECT_EQ(ativos(QStringLiteral("codpedido"), pedido), ++lancados);
        inteiro("lançado");
    }
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppQuitada));
    Retratar(&j, QStringLiteral("pagamento_mesa_milhares_quitada"));
    EXPECT_TRUE(vigia.Defeitos().isEmpty()) << vigia.Defeitos().join('|').toStdString();
}

TEST_F(JanelaPagamentoTeste, EntregaEstreitaComCancelar) {
    const int cod = entrega(62.9);
    auto& j = janela(TTipoPagamentoRestV2::tprEntrega, cod, {820, 640});
    EXPECT_FALSE(j.ColunaMesa()->isVisible());
    EXPECT_LE(j.width(), 830);  // the narrow layout of a delivery
    EXPECT_EQ(j.BotaoVoltar()->Texto(), QStringLiteral("Cancelar"));
    EXPECT_EQ(j.Pill()->text(), QStringLiteral("Entrega %1").arg(cod));
    EXPECT_FALSE(j.BotaoGravar()->isEnabled());
    const QStringList textos = TextosVisiveis(&j);
    EXPECT_TRUE(textos.contains(QStringLiteral("Taxa entrega  F2")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Ctrl C Cashback")));
    Retratar(&j, QStringLiteral("pagamento_entrega"));
    // Esc on the form step leaves with the cancel result; nothing was paid.
    teclar(Qt::Key_Escape);
    EXPECT_EQ(j.result(), int(QDialog::Rejected));
    EXPECT_FALSE(j.isVisible());
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

#include "controles/cards/edit.h"
#include "pagamento_telas/ajuste_conta_rest_v2.h"

namespace mesalto::pagamento_telas::teste {
namespace {

TEST_F(JanelaPagamentoTeste, AjusteDaContaPorAba) {
    conn().executar(QStringLiteral("update configuracao2 set rest_informarmotivodescontoacrescimo = true"));
    conn().executar(QStringLiteral("insert into config (chave, nome, identificador, conteudo) values "
                                   "('restaurante', 'valor_maximo_desconto', '', '20')"));
    const int cod = entrega(80);
    conn().executar(QStringLiteral("update entrega set taxaentrega = 6, taxatotalgeral = 86 where codentrega = :c"),
                    {{QStringLiteral("c"), cod}});
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprEntrega, cod);
    TFAjusteContaRestV2 d(*pg, true);
    d.Preparar(TAlvoAjusteRestV2::alDesconto, QStringLiteral("Entrega %1").arg(cod));
    d.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.Aba(TAlvoAjusteRestV2::alTaxa)->isVisible());
    EXPECT_TRUE(d.Motivo()->isVisible());

    // Discount: 25 above the limit of 20 tells the supervisor line.
    d.DigitarValor(25);
    EXPECT_EQ(d.Supervisor()->text(), QStringLiteral("Acima de R$ 20,00, o desconto pede a senha do supervisor."));
    EXPECT_TRUE(d.Supervisor()->isVisible());
    EXPECT_EQ(d.TotalDepois()->text(), QStringLiteral("R$ 61,00"));
    EXPECT_EQ(d.BotaoConfirmar()->Texto(), QStringLiteral("Aplicar desconto de R$ 25,00"));
    Retratar(&d, QStringLiteral("ajuste_desconto"));

    // Right in the value field moves to the surcharge tab; Shift+5 to percent.
    QTest::keyClick(d.Valor()->Edit(), Qt::Key_Right);
    ASSERT_EQ(d.Regras()->Alvo(), TAlvoAjusteRestV2::alAcrescimo);
    QTest::keyClick(d.Valor()->Edit(), Qt::Key_Percent, Qt::ShiftModifier);
    EXPECT_TRUE(d.Regras()->EmPercentual());
    EXPECT_EQ(d.Prefixo()->text(), QStringLiteral("+ %"));
    d.DigitarValor(10);
    EXPECT_EQ(d.Legenda()->text(), QString::fromUtf8("TOTAL DEPOIS  ·  R$ 8,00"));
    Retratar(&d, QStringLiteral("ajuste_acrescimo_percentual"));

    QTest::keyClick(d.Valor()->Edit(), Qt::Key_Right);
    EXPECT_FALSE(d.AbaPercentual()->isEnabled());
    d.DigitarValor(70);
    EXPECT_EQ(d.Legenda()->text(), QStringLiteral("VIRA DESCONTO DE R$ 16,00"));
    Retratar(&d, QStringLiteral("ajuste_total"));

    QTest::keyClick(d.Valor()->Edit(), Qt::Key_Right);
    ASSERT_EQ(d.Regras()->Alvo(), TAlvoAjusteRestV2::alTaxa);
    EXPECT_FALSE(d.Motivo()->isEnabled());
    EXPECT_EQ(d.BotaoConfirmar()->Texto(), QStringLiteral("Remover taxa"));
    Retratar(&d, QStringLiteral("ajuste_taxa"));
    // Enter on the fee removes it and closes with the result.
    QTest::keyClick(d.Valor()->Edit(), Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.Regras()->Mensagem(), QStringLiteral("Taxa de entrega removida."));
    EXPECT_EQ(pg->TaxaConta(), Currency());
}

// The discount's keypad takes money by the payment's rule: the digits are
// reais, the comma opens the cents ("5" was R$ 0,05 there).
TEST_F(JanelaPagamentoTeste, DescontoNoTecladoComoOPagamento) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 72.72}});
    figuras(pedido, 72.72, 7.28, 80);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    TFAjusteContaRestV2 d(*pg, true);
    d.Preparar(TAlvoAjusteRestV2::alDesconto, QStringLiteral("Mesa 1"));
    d.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.Teclado()->isVisible());
    const struct {
        QString teclas;
        const char* botao;
    } casos[] = {{QStringLiteral("5"), "Aplicar desconto de R$ 5,00"},
                 {QStringLiteral("5,5"), "Aplicar desconto de R$ 5,50"},
                 {QStringLiteral("12,35"), "Aplicar desconto de R$ 12,35"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.teclas.toStdString());
        ::mesalto::teste::TocarTecla(d.Teclado(), QStringLiteral("LIMPAR"));
        for (QChar k : c.teclas)
            ::mesalto::teste::TocarTecla(d.Teclado(), QString(k));
        EXPECT_EQ(d.BotaoConfirmar()->Texto(), QString::fromUtf8(c.botao));
        EXPECT_DOUBLE_EQ(d.Valor()->Valor(), QString(c.teclas).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
}

// The screen's keys from the people box: F1 goes back to the forms (the
// next digit picks a form instead of changing the people count), Ctrl+G
// opens the drawer; its own digits still change the count.
TEST_F(JanelaPagamentoTeste, TeclasDaTelaDaCaixaDePessoas) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 72.72}});
    figuras(pedido, 72.72, 7.28, 80);
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    QApplication::setActiveWindow(&j);
    j.Pessoas()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(j.Pessoas()->hasFocus());
    const int pessoas = j.Pessoas()->value();
    QTest::keyClick(j.Pessoas(), Qt::Key_F1);
    EXPECT_TRUE(j.Filtro()->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::NoModifier);
    EXPECT_EQ(j.Pessoas()->value(), pessoas);
    EXPECT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppValor));
    // The screen's Ctrl keys from the box too (a spin box keeps Ctrl+C as copy).
    j.Pessoas()->setFocus();
    gavetas.clear();
    QTest::keyClick(j.Pessoas(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(gavetas, QList<bool>{true});
    j.Pessoas()->selectAll();
    QTest::keyClick(j.Pessoas(), Qt::Key_3);
    EXPECT_EQ(j.Pessoas()->value(), 3) << "its digits stay the box's";
}

// Without a reason to ask, zeroing the commission is the plain
// confirmation: its text has the fee, not the reason dialog's bold marks.
TEST_F(JanelaPagamentoTeste, ZerarComissaoSemMotivoMostraOTextoLimpo) {
    const int pedido = abrir(1);
    lancar(1, pedido, {{Burger, 1, 72.72}});
    figuras(pedido, 72.72, 7.28, 80);
    acoes.ConfirmarMotivo = nullptr;  // the screen's own
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido, {1024, 768});
    dialogos.log.clear();
    teclar(Qt::Key_F2);
    ASSERT_FALSE(dialogos.log.isEmpty());
    EXPECT_TRUE(dialogos.log.first().startsWith(
        QString::fromUtf8("confirmar|Zerar a comissão|A taxa de serviço de R$ 7,28 sai da conta.|Zerar comissão|")))
        << dialogos.log.first().toStdString();
    EXPECT_EQ(j.Regras()->Pagina(), TPaginaPalcoV2::ppForma);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

namespace mesalto::pagamento_telas::teste {
namespace {

TEST_F(JanelaPagamentoTeste, EntregaVetadaNaoAbreATela) {
    int fabricas = 0;
    FabricaPagamentoRestV2 = [&] {
        ++fabricas;
        return std::unique_ptr<pagamento::TPagamentoRestV2>();
    };
    mesa::GanchoPagamentoEntrega = [] { return false; };
    EXPECT_FALSE(TFPagamentoRestV2::Executar(entrega(10), TTipoPagamentoRestV2::tprEntrega));
    EXPECT_EQ(fabricas, 0);
    const auto janelas = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(janelas.begin(), janelas.end(), [](QWidget* w) { return w->isVisible(); }));
    mesa::GanchoPagamentoEntrega = nullptr;
    FabricaPagamentoRestV2 = nullptr;
}

} // namespace
} // namespace mesalto::pagamento_telas::teste

namespace mesalto::pagamento_telas::teste {
namespace {

class LigacaoPagamentoTeste : public TelaPagamentoTeste {
protected:
    void TearDown() override {
        LiberarPagamentoRestV2();
        FabricaPagamentoRestV2 = nullptr;
        mesa::AbridorPagamentoMesaV2 = nullptr;
        AbridorCupomFiscalV2 = nullptr;
        AbridorEmissaoCupomV2 = nullptr;
        AbridorDigitarTextoV2 = nullptr;
        GeradorCupomV2 = nullptr;
        ImpressorCupomV2 = nullptr;
        CobrirCupomV2 = nullptr;
        DescobrirCupomV2 = nullptr;
        mesa::DefinirContextoMesaDoPrograma({});
        TelaPagamentoTeste::TearDown();
    }
};

TEST_F(LigacaoPagamentoTeste, EntradaDePagamentoDoMapaAbreATelaComOContextoDoPrograma) {
    QStringList erros;
    mesa::DefinirContextoMesaDoPrograma([&erros](bd::Conexao&) {
        mesa::TContextoMesa c;
        c.TipoMesa = QStringLiteral("Comanda");
        c.RegistrarErro = [&erros](const QString& rotina, const QString&) { erros << rotina; };
        return c;
    });
    InstalarPagamentoNoPrograma(conn());

    const auto ctx = ContextoPagamentoDoPrograma(conn());
    EXPECT_EQ(ctx.ContextoMesa.TipoMesa, QStringLiteral("Comanda"));
    ASSERT_TRUE(ctx.RegistrarErro && ctx.Impressao && ctx.AbrirGaveta && ctx.MarcarDesempenho);
    ctx.RegistrarErro(QStringLiteral("rotina"), QStringLiteral("falhou"));
    EXPECT_EQ(erros, QStringList{QStringLiteral("rotina")});
    // A movement without cashback has no ticket to print.
    EXPECT_NO_THROW(ctx.Impressao->ImprimirCashback(1, 1));
    // The receipt after a close: consumer, emission on its worker, printing;
    // and the touch text input behind the payer's and consumer's names.
    EXPECT_TRUE(AbridorCupomFiscalV2 && CobrirCupomV2 && DescobrirCupomV2);
    EXPECT_TRUE(AbridorEmissaoCupomV2 && GeradorCupomV2 && ImpressorCupomV2 && AbridorDigitarTextoV2);
    ASSERT_TRUE(mesa::AbridorPagamentoMesaV2);

    const int pedido = mesaCom(3, 25);
    int vistas = 0, pedidoNaTela = 0;
    QString pill;
    const auto fecharQuandoAberta = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<TFPagamentoRestV2*>(w); t && t->isVisible()) {
                ++vistas;
                pill = t->Regras()->Quadro().Pill;
                pedidoNaTela = PagamentoRestV2()->DM().Codigo;
                t->done(QDialog::Rejected);
            }
    };
    QTimer::singleShot(0, fecharQuandoAberta);
    EXPECT_FALSE(mesa::AbridorPagamentoMesaV2(pedido, false, {}));  // left without paying
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(pedidoNaTela, pedido);
    EXPECT_TRUE(pill.endsWith(QStringLiteral(" 3"))) << pill.toStdString();

    // Reopened: the same rules and window serve the next bill.
    auto* conta = PagamentoRestV2();
    QTimer::singleShot(0, fecharQuandoAberta);
    EXPECT_FALSE(mesa::AbridorPagamentoMesaV2(pedido, false, {}));
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(PagamentoRestV2(), conta);
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
