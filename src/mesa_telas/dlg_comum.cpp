/*
 * Builds the shared look of the table dialogs: labels, money text, the numeric keypad and the
 * table card. RotuloDlg is the base of the card, whose labels are created once and then only
 * refilled. Carregar turns a query row into a call to Mostrar, or to Limpar when there is no row,
 * so these two methods alone decide what the card shows. The keypad reaches its form by sending
 * key events to the focused widget, so a form handles touch and a real keyboard in one place.
 */
#include "mesa_telas/dlg_comum.h"

#include "controles/foundation/cor.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa_telas/funcoes_rest_v2.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/formatador.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace mesalto::mesa_telas {

// The colour lives in the label's own style sheet. A later setStyleSheet replaces that sheet
// whole, so code that recolours a label must repeat the transparent background too.
QLabel* RotuloDlg(const QString& ATexto, int APx, const QString& ACor, bool ASemi, QWidget* APai) {
    auto* l = new QLabel(ATexto, APai);
    l->setTextFormat(Qt::PlainText); // data shows as written
    QFont f = l->font();
    f.setPixelSize(APx);
    if (ASemi)
        f.setWeight(QFont::DemiBold);
    l->setFont(f);
    // A capital's accent ("ATÉ") reaches above the font's ascent: a pixel of
    // room above and below keeps it whole in a label laid out at its height.
    l->setContentsMargins(0, 1, 0, 1);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ACor));
    return l;
}

QString MoedaDlg(double AValor) { return QStringLiteral("R$ ") + FormatFloat(QStringLiteral(",0.00"), AValor); }

// Tests whether a value is present, not whether it is true: a forced false hides the keyboard even
// where the workstation has it on.
bool TecladoDlg(std::optional<bool> AForcado) { return AForcado ? *AForcado : RestV2().TecladoNaTela(); }

controles::TTecladoNumericoC* TecladoNumericoDlg(QWidget* AForm, QWidget* APai, int ADecimais) {
    auto* t = new controles::TTecladoNumericoC(APai);
    t->DigitarNoFoco = true;
    if (ADecimais > 0) {
        t->SetModo(controles::tnDecimal);
        t->SetMostrarVirgula(true);
    }
    // A negative count becomes 0, which matches the test above: zero or less leaves out decimal
    // mode and the comma.
    t->SetDecimais(std::max(0, ADecimais));
    t->SetAlturaTecla(52);
    t->SetEspacamento(6);
    t->SetMostrarVisor(false);
    t->SetPosicaoExtras(controles::peColuna);
    auto& proximo = t->Acrescentar(QStringLiteral("Proximo"), QStringLiteral("Próximo"), controles::icSetaDireita);
    proximo.Acao = controles::aeEnter;
    proximo.IconeADireita = true;
    t->Acrescentar(QStringLiteral("Limpar"), QStringLiteral("Limpar")).Acao = controles::aeLimpar;
    // sendEvent delivers the key at once, so an event on the stack is enough, and it passes
    // through the event filters installed on the target. Without a focused child the form itself
    // gets the key. AForm is kept as a bare pointer and must outlive the keypad.
    t->OnTeclaEnter = [AForm](controles::TTecladoNumericoC*) {
        QWidget* alvo = AForm->focusWidget() ? AForm->focusWidget() : AForm;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(alvo, &enter);
    };
    // The extra keys stand in a column as wide as the digits': the keypad is
    // as wide as "Próximo" and its arrow need, in the body's font.
    QFont extras = t->font();
    extras.setPixelSize(13);
    t->SetFonteExtras(extras);
    t->SetVaoIcone(controles::Escalar(4));
    const int tecla = QFontMetrics(extras).horizontalAdvance(QStringLiteral("Próximo")) + controles::LadoDoIcone(1.0) +
                      controles::Escalar(4) + 2 * controles::Escalar(4) + controles::Escalar(2);
    // Four columns and three gaps of 6, but at least 300: a key of 60 would give 258, so 300 is
    // used; a key of 80 gives 338.
    t->setFixedWidth(std::max(300, 4 * tecla + 3 * 6));
    // Its four rows of keys at their height: a short dialog (one field)
    // would squeeze them and cut off the last.
    t->setMinimumHeight(4 * 52 + 3 * 6 + 2 * controles::Escalar(2));
    return t;
}

controles::TTecladoNumericoC* TecladoInteiroDlg(QWidget* AForm, QWidget* APai) {
    return TecladoNumericoDlg(AForm, APai, 0);
}

QString CorVclDlg(int ACor) { return controles::ParaQColor(ACor).name(); }

TCartaoMesaDlg::TCartaoMesaDlg(QWidget* APai) : QFrame(APai) {
    setObjectName(QStringLiteral("cartaoMesa"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this frame by its object name, so the border and background don't spread
    // to the labels inside it.
    setStyleSheet(QStringLiteral("#cartaoMesa { background: white; border: 1px solid #C8D4E5; border-radius: 8px; }"));
    setMinimumHeight(66);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(14, 8, 14, 8);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    FNome = RotuloDlg({}, 20, QStringLiteral("#1B1F24"), true, this);
    FStatus = RotuloDlg({}, 11, QStringLiteral("white"), true, this);
    FDetalhe = RotuloDlg({}, 12, QStringLiteral("#5C6470"), false, this);
    FRotuloValor = RotuloDlg(QStringLiteral("CONSUMO"), 10, QStringLiteral("#5C6470"), true, this);
    FValor = RotuloDlg({}, 17, QStringLiteral("#1B1F24"), true, this);
    FRotuloValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(FNome, 0, 0);
    g->addWidget(FStatus, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    g->addWidget(FRotuloValor, 0, 2);
    g->addWidget(FDetalhe, 1, 0, 1, 2);
    g->addWidget(FValor, 1, 2);
    // The badge's column takes the spare width, which keeps the badge next to the name and pushes
    // the consumption to the right edge.
    g->setColumnStretch(1, 1);
    Limpar();
}

void TCartaoMesaDlg::Carregar(const dados::ConjuntoDados& AMesa, const QString& ACampoDetalhe, const QString& ASelo) {
    // Fields are read only past this point, when the query is open and has a row; otherwise an
    // earlier table's data is wiped from the card.
    if (!AMesa.Active() || AMesa.IsEmpty()) {
        Limpar();
        return;
    }
    Mostrar(AMesa.FieldByName(QStringLiteral("nome")).AsString(),
            int(AMesa.FieldByName(QStringLiteral("corestado")).AsInteger()),
            ASelo.isEmpty() ? AMesa.FieldByName(QStringLiteral("statustexto")).AsString() : ASelo,
            AMesa.FieldByName(ACampoDetalhe).AsString(),
            AMesa.FieldByName(QStringLiteral("valortotalnf")).AsFloat());
}

void TCartaoMesaDlg::Mostrar(const QString& ANome, int ACor, const QString& AStatus, const QString& ADetalhe,
                             double AValor, bool AComValor) {
    const QString cor = CorVclDlg(ACor);
    FNome->setText(ANome);
    FNome->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cor));
    FStatus->setText(AStatus);
    // An empty badge is hidden because its padding would still paint a small coloured box.
    FStatus->setVisible(!AStatus.isEmpty());
    FStatus->setStyleSheet(
        QStringLiteral("color: white; background: %1; border-radius: 4px; padding: 1px 6px;").arg(cor));
    FDetalhe->setText(ADetalhe);
    FValor->setText(AComValor ? MoedaDlg(AValor) : QString());
    FRotuloValor->setVisible(AComValor);
    FValor->setVisible(AComValor);
}

// Undoes what Mostrar leaves behind: the name goes back to grey from the state colour, and the
// badge and the consumption are hidden. The badge keeps its old colour, which Mostrar sets again
// before showing it.
void TCartaoMesaDlg::Limpar(const QString& ANome, const QString& ADetalhe) {
    FNome->setText(ANome);
    FNome->setStyleSheet(QStringLiteral("color: #5C6470; background: transparent;"));
    FStatus->clear();
    FStatus->hide();
    FDetalhe->setText(ADetalhe);
    FValor->clear();
    FRotuloValor->hide();
    FValor->hide();
}

} // namespace mesalto::mesa_telas
