// Large bills on the payment screen at 1024 x 768: every figure it shows (the
// headline, received and change, the four value cards, what is left, each
// payment and its change, the per-guest share, the consumption) reads whole
// in its label, on every step, and the window keeps the terminal's size.
#include "fixture.h"
#include "retrato.h"

#include "controles/grid/valor.h"
#include "pagamento_telas/pagamento_rest_v2_tela.h"
#include "plataforma/nucleo/formatador.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

namespace mesalto::pagamento_telas::teste {
namespace {

using mesa::teste_mesa::Burger;
using mesa::teste_mesa::Coca;
using pagamento::teste_conta::Cartao;
using pagamento::teste_conta::Dinheiro;

// A label that carries a figure: money or a percentage.
bool TemFigura(const QString& t) {
    static const QRegularExpression figura(QStringLiteral("R\\$|\\d"));
    return figura.match(t).hasMatch();
}

class FigurasInteirasTeste : public TelaPagamentoTeste {
protected:
    void SetUp() override {
        TelaPagamentoTeste::SetUp();
        FonteDosRetratos();
        acoes.Fechar = nullptr;
    }
    void TearDown() override {
        w.reset();
        TelaPagamentoTeste::TearDown();
    }
    // A table on the terminal's whole screen, a delivery in its narrower window.
    TFPagamentoRestV2& janela(TTipoPagamentoRestV2 tipo, int codigo) {
        pg->CarregarContaV2(tipo, codigo);
        w = std::make_unique<TFPagamentoRestV2>();
        w->Preparar(*pg, false, {}, acoes);
        w->show();
        w->resize(tipo == TTipoPagamentoRestV2::tprMesa ? QSize(1024, 768) : QSize(820, 640));
        QCoreApplication::processEvents();
        return *w;
    }
    void teclar(int k, const QString& texto = {}) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w.get(), &e);
        QCoreApplication::processEvents();
    }
    // Every figure label on show fits its text whole at its font, no
    // ellipsis; the window stays at the terminal's size and nothing painted
    // is cut. Returns the figures seen, for the caller to look for its own.
    QStringList conferir(const char* momento) {
        SCOPED_TRACE(momento);
        QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The window may grow past its design size, never past the terminal.
        EXPECT_LE(w->minimumSizeHint().width(), 1024);
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        EXPECT_LE(w->width(), 1024);
        EXPECT_LE(w->height(), 768);
        QStringList vistos;
        for (auto* l : w->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(w.get()) || !TemFigura(l->text()))
                continue;
            const QString t = l->text();
            vistos << QString(t).replace(QChar(0xA0), QLatin1Char(' '));
            EXPECT_FALSE(t.contains(QChar(0x2026))) << t.toStdString();
            const QFontMetrics fm(l->font());
            if (l->wordWrap()) {
                // A line that may break keeps each figure on one line.
                EXPECT_FALSE(t.contains(QStringLiteral("R$ "))) << t.toStdString();
                for (const QString& p : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    EXPECT_LE(fm.horizontalAdvance(p), l->contentsRect().width()) << t.toStdString();
            } else {
                EXPECT_LE(fm.horizontalAdvance(t), l->contentsRect().width())
                    << t.toStdString() << " at " << l->font().pixelSize() << " px";
            }
        }
        // Nothing on show reaches sideways out of what holds it: a row of
        // the payment list wider than the list loses its end under the
        // list's edge (its delete key among it), with no sideways scroll.
        for (auto* f : w->findChildren<QWidget*>()) {
            if (!f->isVisibleTo(w.get()))
                continue;
            const QRect r(f->mapTo(w.get(), QPoint()), f->size());
            for (QWidget* a = f->parentWidget(); a && a != w.get(); a = a->parentWidget()) {
                const QRect ra(a->mapTo(w.get(), QPoint()), a->size());
                if (r.left() < ra.left() || r.right() > ra.right()) {
                    ADD_FAILURE() << f->metaObject()->className() << " \"" << f->property("text").toString().toStdString()
                                  << "\" at x " << r.left() << ".." << r.right() << " out of its "
                                  << a->metaObject()->className() << " at x " << ra.left() << ".." << ra.right();
                    break;
                }
            }
        }
        // The value field shows the whole amount, its start not scrolled away.
        for (auto* e : w->findChildren<QLineEdit*>()) {
            if (e->isVisibleTo(w.get()) && TemFigura(e->text())) {
                EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->contentsRect().width() - 4)
                    << e->text().toStdString();
            }
        }
        const QStringList cortes = ::mesalto::teste::DefeitosDoRetrato(w.get());
        EXPECT_TRUE(cortes.isEmpty()) << cortes.join(QLatin1Char('\n')).toStdString();
        return vistos;
    }
    static bool contem(const QStringList& vistos, const QString& texto) {
        return std::any_of(vistos.begin(), vistos.end(), [&](const QString& v) { return v.contains(texto); });
    }

    std::unique_ptr<TFPagamentoRestV2> w;
};

struct ContaGrande {
    const char* nome;
    bool entrega;
    double produtos, taxa, total;
    int pessoas;
    std::vector<std::pair<const char*, const char*>> pagamentos;  // form key, amount typed
    std::vector<const char*> figuras;  // shown somewhere on the settled or last step
    double acrescimo = 0, desconto = 0;
};

void PrintTo(const ContaGrande& c, std::ostream* os) { *os << c.nome; }

class TabelaContaGrande : public FigurasInteirasTeste, public ::testing::WithParamInterface<ContaGrande> {};

TEST_P(TabelaContaGrande, FigurasInteiras) {
    const auto& c = GetParam();
    int codigo = 0;
    if (c.entrega) {
        codigo = entrega(c.total);
        conn().executar(QStringLiteral("update entrega set totalprodutos = :p, taxaentrega = :t where codentrega = :e"),
                        {{QStringLiteral("p"), c.produtos}, {QStringLiteral("t"), c.taxa}, {QStringLiteral("e"), codigo}});
    } else {
        codigo = abrir(1, 1, 1);
        lancar(1, codigo, {{Burger, 1, c.produtos - 1.0}, {Coca, 1, 1.0}});
        figuras(codigo, c.produtos, c.taxa, c.total);
        conn().executar(QStringLiteral("update pedido set acrescimopedido = :a, descontopedido = :d where codpedido = :c"),
                        {{QStringLiteral("a"), c.acrescimo}, {QStringLiteral("d"), c.desconto},
                         {QStringLiteral("c"), codigo}});
    }
    auto& j = janela(c.entrega ? TTipoPagamentoRestV2::tprEntrega : TTipoPagamentoRestV2::tprMesa, codigo);
    if (c.pessoas > 1)
        j.Regras()->AlterarPessoas(c.pessoas);
    ::mesalto::teste::VigiaDaTela vigia(&j);
    vigia.Conferir(QStringLiteral("formas"));
    conferir("formas");
    for (const auto& [tecla, valor] : c.pagamentos) {
        SCOPED_TRACE(valor);
        teclar(Qt::Key_1 + (tecla[0] - '1'), QString::fromLatin1(tecla));
        ASSERT_EQ(j.Palco()->currentIndex(), int(TPaginaPalcoV2::ppValor));
        vigia.Conferir(QStringLiteral("valor sugerido"));
        conferir("valor sugerido");
        j.CampoValor()->Edit()->selectAll();
        QTest::keyClicks(j.CampoValor()->Edit(), QString::fromLatin1(valor));
        conferir("valor digitado");
        teclar(Qt::Key_Return);
        vigia.Conferir(QStringLiteral("lançado"));
        conferir("lançado");
    }
    const QStringList vistos = conferir("fim");
    // A short order's lines sit together: none is stretched over the list.
    if (!c.entrega) {
        for (auto* l : j.ColunaMesa()->findChildren<QLabel*>()) {
            if (l->isVisible() && l->wordWrap()) {
                EXPECT_LE(l->height(), l->heightForWidth(l->width()) + 2) << l->text().toStdString();
            }
        }
    }
    for (const char* f : c.figuras)
        EXPECT_TRUE(contem(vistos, QString::fromUtf8(f))) << f << " in " << vistos.join('|').toStdString();
    Retratar(&j, QStringLiteral("pagamento_figuras_") + QString::fromLatin1(c.nome));
    EXPECT_TRUE(vigia.Defeitos().isEmpty()) << vigia.Defeitos().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Contas, TabelaContaGrande,
    ::testing::Values(
        // 25.000,00 in cash for 12.345,67: 12.654,33 to hand back
        ContaGrande{"troco_de_dez_mil", false, 12345.67, 0, 12345.67, 1, {{"1", "25000"}},
                    {"R$ 12.654,33", "R$ 25.000,00", "R$ 12.345,67"}},
        // a bill over a hundred thousand, its fee and a card part, then cash with change
        ContaGrande{"cem_mil_com_troco", false, 112233.44, 11223.34, 123456.78, 1, {{"2", "100000"}, {"1", "33456,78"}},
                    {"R$ 123.456,78", "R$ 11.223,34", "R$ 10.000,00", "R$ 133.456,78"}},
        // still owing: the headline is what is left, the line to launch too
        ContaGrande{"cem_mil_restante", false, 112233.44, 11223.34, 123456.78, 1, {{"2", "1,11"}},
                    {"R$ 123.455,67", "R$ 1,11"}},
        // the split: each guest's share of a large bill
        ContaGrande{"cem_mil_em_tres", false, 123456.78, 0, 123456.78, 3, {},
                    {"R$ 41.152,26", "R$ 123.456,78"}},
        // all four value cards in the tens of thousands, side by side
        ContaGrande{"quatro_cartoes_cheios", false, 112345.67, 11234.56, 123456.78, 1, {{"1", "150000"}},
                    {"R$ 11.234,56", "R$ 10.000,00", "R$ 10.123,45", "R$ 123.456,78", "R$ 26.543,22"}, 10000, 10123.45},
        // a delivery in its narrower window: its fee card, two payments, change
        ContaGrande{"entrega_cem_mil", true, 111111.11, 12345.67, 123456.78, 1, {{"2", "23456,78"}, {"1", "112345,67"}},
                    {"R$ 12.345,67", "R$ 12.345,67", "R$ 135.802,45"}}),
    [](const ::testing::TestParamInfo<ContaGrande>& i) { return std::string(i.param.nome); });

// A card payment of a terminal's transaction carries a long trace (brand,
// NSU, authorisation, instalments, provider, IMEI, app, till), a cash one a
// long payer's name beside an amount and a change of thousands: the chips go
// on to more lines, the rows and their delete keys stay inside the list.
TEST_F(FigurasInteirasTeste, RastroLongoDeUmPagamentoQuebraEmLinhas) {
    const int pedido = abrir(1, 1, 1);
    lancar(1, pedido, {{Burger, 1, 123455.78}, {Coca, 1, 1.0}});
    figuras(pedido, 123456.78, 0, 123456.78);
    pg->CarregarContaV2(TTipoPagamentoRestV2::tprMesa, pedido);
    QString msg;
    const int cartao = pg->InserirPagamentoV2(Cartao, R("100000"), nullptr, msg);
    ASSERT_GT(cartao, 0) << msg.toStdString();
    const int dinheiro = pg->InserirPagamentoV2(Dinheiro, R("33456.78"), nullptr, msg);
    ASSERT_GT(dinheiro, 0) << msg.toStdString();
    const int transacao = valor(QStringLiteral(
        "insert into transacao_pagamento (bandeira, identificacao, nsu, autorizacao, parcelas, provider, imei) values "
        "('MASTERCARD', 'MASTERCARD CREDITO', '000123456789', 'A1B2C3', 3, 'adquirente', '356938035643809') "
        "returning id")).toInt();
    conn().executar(QStringLiteral("update pagamentoparcial set codtransacaopagamento = :t, codapp = 12 "
                                   "where codpagamentoparcial = :p"),
                    {{QStringLiteral("t"), transacao}, {QStringLiteral("p"), cartao}});
    // a payer's name of the 15 letters the name prompt takes, beside a change of thousands
    conn().executar(QStringLiteral("update pagamentoparcial set imei = '356938035643809', codapp = 12, "
                                   "nomepagador = 'WWWWWWWWWWWWWWW' where codpagamentoparcial = :p"),
                    {{QStringLiteral("p"), dinheiro}});
    auto& j = janela(TTipoPagamentoRestV2::tprMesa, pedido);
    const QStringList vistos = conferir("aberta");
    for (const char* f : {"R$ 100.000,00", "R$ 33.456,78", "troco R$ 10.000,00", "NSU 000123456789",
                          "IMEI 356938035643809", "MASTERCARD MASTERCARD CREDITO", "app 12", "3x",
                          "WWWWWWWWWWWWWWW"})
        EXPECT_TRUE(contem(vistos, QString::fromUtf8(f)) ||
                    TextosVisiveis(&j).contains(QString::fromUtf8(f)))
            << f << " in " << TextosVisiveis(&j).join('|').toStdString();
    Retratar(&j, QStringLiteral("pagamento_figuras_rastro_longo"));
}

} // namespace
} // namespace mesalto::pagamento_telas::teste
