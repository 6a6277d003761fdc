// Typing by touch: a tap on a field of a touch workstation opens its prompt
// once, on the tap's release and after it, never during it; what is
// confirmed goes into the field as typed; and the value keypad types money,
// quantities and weights as the keyboard does.

#include "controles/cards/edit.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa_telas/toque_campo.h"
#include "shell/dialogos.h"
#include "shell/telas/suporte_telas.h"
#include "suporte/toque_teclado.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace mesalto::mesa_telas {
namespace {

class ToqueCampo : public ::testing::Test {
protected:
    void SetUp() override {
        shell::DefinirTecladoNaTela([this] { return toque; });
        GanchoPromptToqueV2 = [this](const TToqueCampoV2& o, QString& v) {
            pedidos << QStringLiteral("%1|%2|%3|%4").arg(o.Titulo, o.Rotulo, v).arg(int(o.Tipo));
            // What the touch input would show now: the tap already ended.
            botoesNoPedido = QGuiApplication::mouseButtons();
            if (aoPedir)
                aoPedir();
            if (resposta.isNull())
                return false;
            v = resposta;
            return true;
        };
        janela.resize(400, 300);
        janela.show();
    }
    void TearDown() override {
        GanchoPromptToqueV2 = nullptr;
        shell::DefinirTecladoNaTela({});
    }
    // A finger's tap: press, release, then the event loop runs.
    void tocar(QWidget* w, QPoint p = {}) {
        if (p.isNull())
            p = w->rect().center();
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
        abertosNaSoltura = int(pedidos.size());
        QCoreApplication::processEvents();
    }

    QWidget janela;
    bool toque = true;
    QStringList pedidos;
    QString resposta;
    Qt::MouseButtons botoesNoPedido;
    int abertosNaSoltura = -1;
    std::function<void()> aoPedir;
};

TEST_F(ToqueCampo, ToqueAbreOPedidoDepoisDaSolturaEGravaNoCampo) {
    auto* linha = new QLineEdit(QStringLiteral("abc"), &janela);
    auto* edit = new controles::TEditC(&janela);
    edit->setText(QStringLiteral("23"));
    auto* qtd = new QDoubleSpinBox(&janela);
    qtd->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    qtd->setDecimals(3);
    qtd->setRange(0.001, 999);
    qtd->setValue(1);
    auto* memo = new QPlainTextEdit(QStringLiteral("sem sal"), &janela);
    edit->setGeometry(0, 40, 300, 58);
    qtd->setGeometry(0, 110, 120, 30);
    memo->setGeometry(0, 150, 300, 80);
    int confirmados = 0;
    const auto conta = [&confirmados] { ++confirmados; };
    DigitarAoTocar(linha, {QStringLiteral("Linha"), QStringLiteral("Texto"), TTipoToqueV2::Texto, 0, conta});
    DigitarAoTocar(edit, {QStringLiteral("Lançar produto"), QStringLiteral("Código"), TTipoToqueV2::Texto, 0, conta});
    DigitarAoTocar(qtd, {QStringLiteral("Buffet"), QStringLiteral("Peso do item (kg)"), TTipoToqueV2::Peso, 0, conta});
    DigitarAoTocar(memo, {QStringLiteral("Observação"), QStringLiteral("Observação"), TTipoToqueV2::Texto, 0, conta});
    QCoreApplication::processEvents();

    struct Caso {
        const char* nome;
        QWidget* alvo;
        QPoint ponto;  // null: the centre
        QString pedido, resposta;
        std::function<QString()> lido;
        QString esperado;
    };
    const Caso casos[] = {
        {"QLineEdit", linha, {}, "Linha|Texto|abc|0", "xyz", [&] { return linha->text(); }, "xyz"},
        // On the frame, beside the inner edit: the frame hands the release on,
        // and still one prompt opens.
        {"TEditC, on its frame", edit, QPoint(3, 3), "Lançar produto|Código|23|0", "2*23", [&] { return edit->Text(); },
         "2*23"},
        {"TEditC, on its edit", edit->Campo(), {}, "Lançar produto|Código|2*23|0", "10", [&] { return edit->Text(); },
         "10"},
        {"spin box", qtd->findChild<QLineEdit*>(), {}, "Buffet|Peso do item (kg)|1,000|5", "0,450",
         [&] { return QString::number(qtd->value()); }, "0.45"},
        {"memo", memo->viewport(), {}, "Observação|Observação|sem sal|0", "sem sal\nbem passado",
         [&] { return memo->toPlainText(); }, "sem sal\nbem passado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pedidos.clear();
        confirmados = 0;
        resposta = c.resposta;
        tocar(c.alvo, c.ponto);
        EXPECT_EQ(abertosNaSoltura, 0) << "opened inside the release";
        EXPECT_EQ(pedidos, QStringList{c.pedido});
        EXPECT_EQ(botoesNoPedido, Qt::NoButton);
        EXPECT_EQ(c.lido(), c.esperado);
        EXPECT_EQ(confirmados, 1);
    }

    // A press alone opens nothing; no tap types on a keyboard workstation.
    pedidos.clear();
    QTest::mousePress(linha, Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseRelease(linha, Qt::LeftButton);
    EXPECT_TRUE(pedidos.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(pedidos.size(), 1);
    toque = false;
    pedidos.clear();
    tocar(linha);
    tocar(edit);
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(ToqueCampo, CampoQueNaoAceitaFicaComoEstava) {
    auto* linha = new QLineEdit(QStringLiteral("12"), &janela);
    linha->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), linha));
    auto* senha = new QLineEdit(QStringLiteral("antiga"), &janela);
    senha->move(0, 40);
    int confirmados = 0;
    DigitarAoTocar(linha, {QStringLiteral("Mesa"), QStringLiteral("Número"), TTipoToqueV2::Inteiro, 0,
                           [&] { ++confirmados; }});
    DigitarAoTocar(senha, {QStringLiteral("Autorização"), QStringLiteral("Senha"), TTipoToqueV2::Senha, 0, {}});

    resposta = QStringLiteral("1a");  // not what the field takes
    tocar(linha);
    EXPECT_EQ(linha->text(), QStringLiteral("12"));
    resposta = QString();  // cancelled
    tocar(linha);
    EXPECT_EQ(linha->text(), QStringLiteral("12"));
    EXPECT_EQ(confirmados, 0);
    linha->setReadOnly(true);
    pedidos.clear();
    tocar(linha);
    linha->setReadOnly(false);
    linha->setEnabled(false);
    tocar(linha);
    EXPECT_TRUE(pedidos.isEmpty());

    // A password starts empty.
    resposta = QStringLiteral("1234");
    tocar(senha);
    EXPECT_EQ(pedidos.last(), QStringLiteral("Autorização|Senha||1"));
    EXPECT_EQ(senha->text(), QStringLiteral("1234"));

    // The field gone while its prompt is open: nothing is written, nothing breaks.
    auto* efemero = new QLineEdit(&janela);
    DigitarAoTocar(efemero, {QStringLiteral("x"), QStringLiteral("x"), TTipoToqueV2::Texto, 0, [&] { ++confirmados; }});
    aoPedir = [efemero] { delete efemero; };
    tocar(efemero);
    EXPECT_EQ(confirmados, 0);
}

// The value keypad: digits are whole units as typed, the comma starts the
// decimals, the value shown first is replaced by the first key.
TEST(ValorToque, TecladoDigitaComoOTecladoFisico) {
    struct Caso {
        TTipoToqueV2 tipo;
        const char* inicial;
        QStringList teclas;
        const char* valor;
        bool virgula;
    };
    const Caso casos[] = {
        {TTipoToqueV2::Moeda, "", {"5"}, "5", true},
        {TTipoToqueV2::Moeda, "12,00", {"5", ",", "5", "0"}, "5,50", true},
        {TTipoToqueV2::Moeda, "", {"1", "2", "3", "4", ",", "5", "6", "7"}, "1234,56", true},  // two decimals
        {TTipoToqueV2::Peso, "1,000", {"0", ",", "4", "5"}, "0,45", true},
        {TTipoToqueV2::Quantidade, "", {"2"}, "2", true},
        {TTipoToqueV2::Inteiro, "4", {"1", "2"}, "12", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas.join(QString()).toStdString());
        TFValorToqueV2 f({QStringLiteral("Valor"), QStringLiteral("Valor"), c.tipo, 0, {}}, QString::fromUtf8(c.inicial));
        f.show();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        bool temVirgula = false;
        for (int i = 0; i < f.Teclado()->ContagemTeclas(); ++i)
            temVirgula |= f.Teclado()->ChaveDaTecla(i) == QLatin1String(",");
        EXPECT_EQ(temVirgula, c.virgula);
        for (const QString& k : c.teclas)
            teste::TocarTecla(f.Teclado(), k);
        EXPECT_EQ(f.Valor(), QString::fromUtf8(c.valor));
        teste::TocarTecla(f.Teclado(), QStringLiteral("Proximo"));
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
    }
}

// One rule for money on every keypad that keeps its own value: "5" is
// R$ 5,00, the comma opens the cents.
TEST(ValorToque, TecladoDeDinheiroDigitaReais) {
    controles::TTecladoNumericoC t;
    ConfigurarTecladoMoeda(&t);
    t.resize(300, 260);
    t.show();
    struct Caso {
        QStringList teclas;
        double valor;
    } casos[] = {{{"5"}, 5}, {{"5", "0"}, 50}, {{"5", ",", "5"}, 5.5}, {{"0", ",", "9", "9"}, 0.99}};
    for (const Caso& c : casos) {
        t.Limpar();
        for (const QString& k : c.teclas)
            teste::TocarTecla(&t, k);
        EXPECT_DOUBLE_EQ(t.Valor(), c.valor) << c.teclas.join(QString()).toStdString();
    }
}

} // namespace
} // namespace mesalto::mesa_telas
