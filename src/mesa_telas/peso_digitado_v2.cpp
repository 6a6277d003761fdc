/*
 * Lets the operator type an item's weight in a modal dialog, from the keyboard or from a keypad
 * beside the field. The validator limits what can be typed, but the value itself is judged on
 * confirming, which the button and Enter in the field both reach through the same method. A weight
 * above zero is stored before the dialog accepts, and the static entry point copies it out
 * afterwards.
 */
#include "mesa_telas/peso_digitado_v2.h"

#include "controles/cards/botao.h"
#include "controles/foundation/aviso.h"
#include "mesa/acoes_v2.h"
#include "controles/grid/teclado_numerico.h"
#include "mesa_telas/dlg_comum.h"
#include "mesa_telas/funcoes_rest_v2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mesalto::mesa_telas {

TFPesoDigitadoRestV2::TFPesoDigitadoRestV2(const QString& ADescricao, std::optional<bool> ATeclado, QWidget* APai)
    : TJanelaDialogoV2(QStringLiteral("Peso do item"), QStringLiteral("#33496B"), APai) {
    const bool teclado = TecladoDlg(ATeclado);
    auto* produto = new QLabel(ADescricao.trimmed(), Corpo());
    produto->setWordWrap(true);
    QFont f = produto->font();
    f.setPixelSize(16);
    f.setBold(true);
    produto->setFont(f);
    auto* ajuda = new QLabel(QStringLiteral("Sem balança: digite o peso em quilos (por exemplo 0,450)."), Corpo());
    ajuda->setWordWrap(true);
    ajuda->setStyleSheet(QStringLiteral("color: #5C6470;"));
    FCampo = new QLineEdit(Corpo());
    FCampo->setObjectName(QStringLiteral("edPeso"));
    FCampo->setPlaceholderText(QStringLiteral("0,000 kg"));
    // Takes up to five digits and three decimals, with comma or point: "0,450" fits, a fourth
    // decimal does not. Empty text and a lone comma also pass, so Confirmar still has to check the
    // value.
    FCampo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}([.,][0-9]{0,3})?")),
                                                         FCampo));
    QFont fc = FCampo->font();
    fc.setPixelSize(28);
    FCampo->setFont(fc);
    auto* colunas = new QHBoxLayout;
    colunas->setSpacing(16);
    auto* campos = new QVBoxLayout;
    campos->addWidget(produto);
    campos->addWidget(ajuda);
    campos->addWidget(FCampo);
    campos->addStretch(1);
    colunas->addLayout(campos, 1);
    // On a touch workstation the weight is typed on the keypad: its keys go
    // to the field, "Próximo" confirms as Enter does.
    FTeclado = TecladoNumericoDlg(this, Corpo(), 3);
    // The keypad is created in both cases and only hidden when it is not wanted.
    FTeclado->setVisible(teclado);
    colunas->addWidget(FTeclado);
    LayoutCorpo()->addLayout(colunas);
    // The 16 is the spacing between the two columns: a keypad 200 wide gives 420 + 200 + 16 = 636.
    setFixedWidth(teclado ? 420 + FTeclado->width() + 16 : 420);
    BotaoConfirmar()->setTexto(QStringLiteral("Confirmar peso"));
    BotaoConfirmar()->OnClick = [this] { Confirmar(); };
    FCampo->setFocus();
}

bool TFPesoDigitadoRestV2::Confirmar() {
    const double p = mesa::PesoDigitado(FCampo->text());
    if (p <= 0) {
        Aviso()->Mostrar(QStringLiteral("Digite um peso maior que zero, em quilos (por exemplo 0,450)."),
                         controles::TTomAvisoC::taAlerta);
        // The dialog stays open with the focus back in the field, ready for another try.
        FCampo->setFocus();
        return false;
    }
    FPeso = p;
    accept();
    return true;
}

void TFPesoDigitadoRestV2::keyPressEvent(QKeyEvent* e) {
    // Enter in the field confirms the weight.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == FCampo) {
        e->accept();
        Confirmar();
        return;
    }
    TJanelaDialogoV2::keyPressEvent(e);
}

bool TFPesoDigitadoRestV2::Executar(const QString& ADescricao, double& APeso) {
    // Zeroed first, so a cancelled dialog never leaves an old weight with the caller.
    APeso = 0;
    TFPesoDigitadoRestV2 f(ADescricao, std::nullopt);
    if (ExibirModalV2(&f) != QDialog::Accepted)
        return false;
    APeso = f.Peso();
    return true;
}

} // namespace mesalto::mesa_telas
