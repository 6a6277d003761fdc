// The shared snapshot check: what it must catch and what it must let pass.
#include "suporte/retrato_verificado.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace mesalto::teste;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

QFont Fonte() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    return f;
}

// A cell that paints its text the way grids and cards do.
class Celula : public QWidget {
public:
    QString texto;
    bool elidir = false;
    explicit Celula(QWidget* p) : QWidget(p) {}
    void paintEvent(QPaintEvent*) override {
        QPainter pt(this);
        const QRect r = rect().adjusted(4, 0, -4, 0);
        const QString t = elidir ? fontMetrics().elidedText(texto, Qt::ElideRight, r.width()) : texto;
        pt.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, t);
    }
};

} // namespace

TEST(RetratoVerificado, CatchesCutElidedAndEmojiTextsAndLetsWholeOnesPass) {
    struct Caso {
        const char* nome;
        int largura;
        int altura;
        const char* texto;
        bool elidir;
        const char* espera; // start of the fault, "" when clean
    };
    const Caso casos[] = {
        {"inteira", 200, 24, "R$ 50,00", false, ""},
        {"cortada de lado", 40, 24, "R$ 50,00", false, "cortado:"},
        {"cortada em altura", 200, 7, "Data/Hora Final", false, "cortado:"},
        {"elidida", 60, 24, "Último pedido", true, "reticências:"},
        {"emoji", 200, 24, "Buscar \xF0\x9F\x94\x8D", false, "emoji:"},
    };
    for (const Caso& c : casos) {
        QWidget janela;
        janela.setFont(Fonte());
        janela.resize(300, 100);
        auto* cel = new Celula(&janela);
        cel->texto = U(c.texto);
        cel->elidir = c.elidir;
        cel->setGeometry(10, 10, c.largura, c.altura);
        const QStringList d = TextosCortados(&janela);
        if (!*c.espera) {
            EXPECT_TRUE(d.isEmpty()) << c.nome << ": " << d.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_FALSE(d.isEmpty()) << c.nome;
            EXPECT_TRUE(d.first().startsWith(U(c.espera))) << c.nome << ": " << d.first().toStdString();
        }
    }
}

TEST(RetratoVerificado, LabelsAndButtonsNarrowerThanTheirTextAreCut) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(400, 120);
    auto* rotulo = new QLabel(U("Título no app (vazio = nome do produto)"), &janela);
    rotulo->setGeometry(0, 0, 120, 24);
    auto* botao = new QPushButton(U("Cancelar pedido F11"), &janela);
    botao->setGeometry(0, 40, 60, 30);
    auto* bom = new QPushButton(U("Ok"), &janela);
    bom->setGeometry(0, 80, 100, 30);
    const QStringList d = TextosCortados(&janela);
    EXPECT_TRUE(d.filter(QStringLiteral("QLabel")).size() == 1) << d.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.filter(QStringLiteral("QPushButton")).size() == 1) << d.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.filter(QStringLiteral("\"Ok\"")).isEmpty());
}

TEST(RetratoVerificado, AnEditRepaintingUnderItsCursorIsNoCut) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(300, 60);
    auto* valor = new QLineEdit(QStringLiteral("318,40"), &janela);
    valor->setAlignment(Qt::AlignRight);
    valor->setGeometry(10, 10, 200, 26);
    janela.show();
    valor->setFocus();
    valor->setCursorPosition(3);
    valor->setSelection(2, 3);
    QApplication::processEvents();
    EXPECT_TRUE(TextosCortados(&janela).isEmpty()) << TextosCortados(&janela).join(QLatin1Char('|')).toStdString();
}

TEST(RetratoVerificado, ChildCutByItsParentCountsUnlessTheParentScrolls) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(300, 200);
    auto* area = new QScrollArea(&janela);
    area->setGeometry(0, 0, 200, 60);
    auto* conteudo = new QWidget;
    auto* lay = new QVBoxLayout(conteudo);
    for (int i = 0; i < 8; ++i)
        lay->addWidget(new QLabel(QStringLiteral("Linha %1 da lista").arg(i)));
    area->setWidget(conteudo);
    area->setWidgetResizable(true);
    janela.show();
    QApplication::processEvents();
    EXPECT_FALSE(TextosCortados(&janela).filter(QStringLiteral("cortado:")).isEmpty())
        << "a row cut at the viewport's edge is seen when nothing says the area scrolls";
    RegrasDoRetrato rolando;
    rolando.rolam << area;
    EXPECT_TRUE(TextosCortados(&janela, rolando).isEmpty()) << TextosCortados(&janela, rolando).join(QLatin1Char('|')).toStdString();
}

// A sheet laid over the page without a curtain hides half a label: a cut
// unless the test says the sheet lies over the page; a label cut by its own
// width stays a cut either way.
TEST(RetratoVerificado, TextHiddenUnderADeclaredSheetIsNoCut) {
    for (const bool estreito : {false, true}) {
        QWidget janela;
        janela.setFont(Fonte());
        janela.resize(400, 100);
        auto* rotulo = new QLabel(U("DINHEIRO PARADO"), &janela);
        rotulo->setGeometry(10, 10, estreito ? 60 : 200, 24);
        auto* folha = new QWidget(&janela);
        folha->setAutoFillBackground(true);
        folha->setGeometry(70, 0, 330, 100);
        janela.show();
        QApplication::processEvents();
        EXPECT_FALSE(TextosCortados(&janela).filter(QStringLiteral("cortado:")).isEmpty()) << estreito;
        RegrasDoRetrato regras;
        regras.sobrepoem << folha;
        EXPECT_EQ(TextosCortados(&janela, regras).filter(QStringLiteral("cortado:")).isEmpty(), !estreito)
            << estreito << ": " << TextosCortados(&janela, regras).join(QLatin1Char('|')).toStdString();
    }
}

// A grid whose columns go past its width scrolls sideways: declared so, the
// title and cells at its edge are the scrolling's to cut; a text cut by its
// own cell still counts.
TEST(RetratoVerificado, GridThatScrollsSidewaysCutsAtItsEdgeButNotInsideACell) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(400, 160);
    auto* grade = new QTableWidget(2, 4, &janela);
    grade->setGeometry(0, 0, 300, 150);
    grade->setTextElideMode(Qt::ElideNone);
    grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição Geral"),
                                      QStringLiteral("Gerar Contas a Receber"), QStringLiteral("Cheque")});
    for (int c = 0; c < 4; ++c) {
        grade->setColumnWidth(c, 180);
        grade->setItem(0, c, new QTableWidgetItem(QStringLiteral("Sim")));
    }
    janela.show();
    QApplication::processEvents();
    const QStringList semRegra = TextosCortados(&janela).filter(QStringLiteral("cortado:"));
    EXPECT_TRUE(semRegra.join(QLatin1Char('|')).contains(QStringLiteral("Descrição Geral")))
        << "the title the grid's edge cuts is seen when nothing says the grid scrolls";
    RegrasDoRetrato rolando;
    rolando.rolam << grade;
    EXPECT_TRUE(TextosCortados(&janela, rolando).isEmpty()) << TextosCortados(&janela, rolando).join(QLatin1Char('|')).toStdString();
    // a cell narrower than its text: its own clip cuts it, scrolling or not
    grade->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Cartão de crédito parcelado")));
    QApplication::processEvents();
    EXPECT_TRUE(TextosCortados(&janela, rolando).join(QLatin1Char('|')).contains(QStringLiteral("Cartão de crédito")))
        << TextosCortados(&janela, rolando).join(QLatin1Char('|')).toStdString();
}

// The same grid reaching the window's right edge: the title the viewport
// cuts runs past the window too, so its section's clip ends at the window,
// not the viewport. Still the scrolling's cut; a cell's own cut still counts.
TEST(RetratoVerificado, GridScrollingSidewaysAtTheWindowsEdge) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(400, 160);
    auto* grade = new QTableWidget(2, 3, &janela);
    grade->setGeometry(100, 0, 290, 150);
    grade->setTextElideMode(Qt::ElideNone);
    grade->setWordWrap(false);
    grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Gerar Contas a Receber"),
                                      QStringLiteral("Cheque")});
    for (int c = 0; c < 3; ++c) {
        grade->setColumnWidth(c, 200);
        grade->setItem(0, c, new QTableWidgetItem(QStringLiteral("Sim")));
    }
    janela.show();
    QApplication::processEvents();
    EXPECT_TRUE(TextosCortados(&janela).join(QLatin1Char('|')).contains(QStringLiteral("Gerar Contas a Receber")));
    RegrasDoRetrato rolando;
    rolando.rolam << grade;
    EXPECT_TRUE(TextosCortados(&janela, rolando).isEmpty()) << TextosCortados(&janela, rolando).join(QLatin1Char('|')).toStdString();
    grade->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Cartão de crédito parcelado em doze vezes")));
    QApplication::processEvents();
    EXPECT_TRUE(TextosCortados(&janela, rolando).join(QLatin1Char('|')).contains(QStringLiteral("Cartão de crédito")))
        << TextosCortados(&janela, rolando).join(QLatin1Char('|')).toStdString();
}

// The same grid lying against the window's right edge: the last title's
// section is cut by the window, past the grid's viewport; still the
// scrolling's once declared, still a cut when not.
TEST(RetratoVerificado, GridAgainstTheWindowEdgeScrollsSideways) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(310, 160);
    auto* grade = new QTableWidget(1, 3, &janela);
    grade->setGeometry(0, 0, 300, 150);
    grade->setTextElideMode(Qt::ElideNone);
    grade->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"),
                                      QStringLiteral("Motivo Comissão Zerada")});
    grade->setColumnWidth(0, 110);
    grade->setColumnWidth(1, 110);
    grade->setColumnWidth(2, 220);
    janela.show();
    QApplication::processEvents();
    EXPECT_TRUE(TextosCortados(&janela).join(QLatin1Char('|')).contains(QStringLiteral("Motivo Comissão Zerada")))
        << TextosCortados(&janela).join(QLatin1Char('|')).toStdString();
    RegrasDoRetrato rolando;
    rolando.rolam << grade;
    EXPECT_TRUE(TextosCortados(&janela, rolando).isEmpty()) << TextosCortados(&janela, rolando).join(QLatin1Char('|')).toStdString();
}

TEST(RetratoVerificado, OwnEllipsisIsDeclaredAndAChildOffTheWindowIsSeen) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(300, 100);
    auto* aguarde = new QLabel(U("Aguarde…"), &janela);
    aguarde->setGeometry(0, 0, 200, 24);
    auto* fora = new QPushButton(QStringLiteral("Fechar"), &janela);
    fora->setObjectName(QStringLiteral("fechar"));
    fora->setGeometry(260, 50, 90, 30);
    RegrasDoRetrato r;
    r.reticenciasProprias << U("Aguarde…");
    EXPECT_TRUE(TextosCortados(&janela, r).filter(QStringLiteral("reticências")).isEmpty());
    EXPECT_FALSE(TextosCortados(&janela).filter(QStringLiteral("reticências")).isEmpty());
    EXPECT_TRUE(ForaDaJanela(&janela).contains(QStringLiteral("fora da janela: QPushButton#fechar")))
        << ForaDaJanela(&janela).join(QLatin1Char('|')).toStdString();
    QWidget grande;
    grande.setMinimumSize(1102, 700);
    EXPECT_FALSE(ForaDaJanela(&grande).isEmpty());
}

// A button labelled "Caixas..." and an edit hinting "Pesquisar grupo..." end
// in an ellipsis by their own wording; the same text cut out of a longer one
// by a cell is still an elision.
TEST(RetratoVerificado, ButtonLabelAndEditHintEndingInAnEllipsisAreTheirOwnWording) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(400, 160);
    auto* botao = new QPushButton(QStringLiteral("Caixas..."), &janela);
    botao->setGeometry(0, 0, 160, 30);
    auto* busca = new QLineEdit(&janela);
    busca->setPlaceholderText(QStringLiteral("Pesquisar grupo..."));
    busca->setGeometry(0, 40, 300, 30);
    auto* cel = new Celula(&janela);
    cel->texto = U("Último pedido do cliente");
    cel->elidir = true;
    cel->setGeometry(0, 80, 90, 30);
    janela.show();
    const QStringList d = TextosCortados(&janela).filter(QStringLiteral("reticências"));
    EXPECT_EQ(d.size(), 1) << d.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(d.value(0).contains(QStringLiteral("Celula")) || d.value(0).contains(QStringLiteral("QWidget")))
        << d.join(QLatin1Char('|')).toStdString();
}

// An edit showing part of its text selected draws it in two runs under two
// clips: whole together.
TEST(RetratoVerificado, ASelectionDrawnInPiecesIsWholeTogether) {
    QWidget janela;
    janela.setFont(Fonte());
    janela.resize(300, 100);
    auto* largo = new QLineEdit(QStringLiteral("1234,56"), &janela);
    largo->setGeometry(0, 0, 200, 30);
    janela.show();
    largo->setFocus();
    largo->setSelection(0, 4);
    QApplication::processEvents();
    const QStringList d = TextosCortados(&janela);
    EXPECT_TRUE(d.filter(QStringLiteral("1234,56")).isEmpty()) << d.join(QLatin1Char('|')).toStdString();
}

// A password edit scrolls a long secret inside its box: its mask cut at the
// box's sides is no fault. A plain edit scrolled the same way still counts,
// as does a password edit the window itself cuts.
TEST(RetratoVerificado, APasswordEditScrollingItsMaskIsNoCut) {
    struct Caso {
        const char* nome;
        QLineEdit::EchoMode modo;
        int x;
        bool corta;
    };
    for (const Caso& c : {Caso{"senha", QLineEdit::Password, 10, false},
                          Caso{"senha ao editar, sem foco", QLineEdit::PasswordEchoOnEdit, 10, false},
                          Caso{"texto comum", QLineEdit::Normal, 10, true},
                          Caso{"senha cortada pela janela", QLineEdit::Password, 220, true}}) {
        QWidget janela;
        janela.setFont(Fonte());
        janela.resize(300, 60);
        auto* e = new QLineEdit(QStringLiteral("token-muito-longo-de-um-servico-externo"), &janela);
        e->setEchoMode(c.modo);
        e->setGeometry(c.x, 10, 140, 26);
        e->setCursorPosition(0);
        const QStringList d = TextosCortados(&janela).filter(QStringLiteral("cortado:"));
        EXPECT_EQ(!d.isEmpty(), c.corta) << c.nome << ": " << d.join(QLatin1Char('|')).toStdString();
    }
}
