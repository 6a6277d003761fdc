// The wizard's keys, and the clicks, drags and key presses its event filter
// passes on.
#include "montado_telas/wizard_montado_venda_v2.h"
#include "montado_telas/wizard_montado_venda_v2_p.h"

#include "cardapio_telas/galeria_imagens.h"
#include "controles/cards/foto_card.h"
#include "controles/cards/teclado_alfa.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/cache_imagens.h"
#include "controles/foundation/cor.h"
#include "controles/foundation/fator_janela.h"
#include "controles/foundation/icones.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/quantidade.h"
#include "mesa_telas/dialogos_v2.h"
#include "montado/wizard_montado_dados.h"
#include "shell/dialogos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace mesalto::montado {

using namespace interno;

namespace {

// The widget itself or its first ancestor carrying the property.
QWidget* comPropriedade(QObject* o, const char* nome) {
    // Tests that the property exists, not its value, because index 0 is a valid step or card. An
    // object that is not a widget skips the loop and gives null.
    for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
        if (w->property(nome).isValid())
            return w;
    return nullptr;
}

} // namespace

// Translates a Qt key into the session's own keys, moves the focus itself for plain arrows and
// leaves the rest to the session. False means the key was not used and should go on to the widget
// that has it, which is how ordinary letters reach the memo.
bool TFWizardMontadoVendaV2::TratarTecla(int Tecla, Qt::KeyboardModifiers Mods) {
    TTeclaWizard t = TTeclaWizard::Outra;
    int numero = 0;
    const bool alt = Mods & Qt::AltModifier;
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter)
        t = TTeclaWizard::Enter;
    else if (Tecla == Qt::Key_Escape)
        t = TTeclaWizard::Esc;
    else if (Tecla == Qt::Key_Space)
        t = TTeclaWizard::Espaco;
    else if (alt && Tecla == Qt::Key_Left)
        t = TTeclaWizard::AltEsquerda;
    else if (alt && Tecla == Qt::Key_Right)
        t = TTeclaWizard::AltDireita;
    else if (Tecla >= Qt::Key_1 && Tecla <= Qt::Key_9) {
        t = TTeclaWizard::Numero;
        // Qt's digit codes are consecutive, so Key_3 gives 3, the same number the third card's
        // badge shows.
        numero = Tecla - Qt::Key_0;
    } else if (Tecla == Qt::Key_Plus ||
               Tecla == Qt::Key_Equal) // the "= +" key counts unshifted too
        t = TTeclaWizard::Mais;
    else if (Tecla == Qt::Key_Minus)
        t = TTeclaWizard::Menos;
    else if (Tecla == Qt::Key_M && m_sessao.ListaAtual() != TListaWizard::Observacao)
        t = TTeclaWizard::Modo;
    // Shift+Enter breaks a line of the kitchen note; Enter alone launches.
    if (t == TTeclaWizard::Enter && (Mods & Qt::ShiftModifier) &&
        m_sessao.ListaAtual() == TListaWizard::Observacao)
        t = TTeclaWizard::Outra;

    const auto lista = m_sessao.ListaAtual();
    // Plain arrows walk the cards: across a row, and a row up or down.
    if (t == TTeclaWizard::Outra && lista != TListaWizard::Observacao && !m_cartoes.isEmpty() &&
        (Tecla == Qt::Key_Up || Tecla == Qt::Key_Down || Tecla == Qt::Key_Left ||
         Tecla == Qt::Key_Right)) {
        // Up and Down jump one row, which is one card in the row list and kColunas in the grid.
        const int linha = lista == TListaWizard::Linhas ? 1 : kColunas;
        int passo = 0;
        if (Tecla == Qt::Key_Left)
            passo = -1;
        else if (Tecla == Qt::Key_Right)
            passo = 1;
        else
            passo = Tecla == Qt::Key_Up ? -linha : linha;
        // No focus (-1) counts as card 0, and the result is held inside the list. With five cards
        // in three columns, Down from card 3 gives 6 and lands on card 4.
        FocarCartao(std::clamp(std::max(m_foco, 0) + passo, 0, int(m_cartoes.size()) - 1));
        return true;
    }
    // Read before the call because the session may change step while it handles the key.
    const int idxAntes = m_sessao.IdxPasso();
    const auto r = m_sessao.Tecla(t, numero, m_foco, m_memo->toPlainText());
    // The order of these tests matters: a result that closes, launches or carries a text returns
    // before the redraw, and only what remains refreshes the screen.
    if (!r.Consumida)
        return false;
    if (r.Fechar) {
        reject();
        return true;
    }
    if (r.Lancado) {
        accept();
        return true;
    }
    if (!r.Mensagem.isEmpty()) {
        shell::ExibirMensagem(r.Mensagem, shell::TTipoAlerta::TAPressioneESC);
        return true;
    }
    if (!r.Aviso.isEmpty()) {
        MostrarAviso(r.Aviso);
        return true;
    }
    const bool mudouPasso = m_sessao.IdxPasso() != idxAntes;
    // Switching mode can change the list of cards, so the old index is dropped; a focus sent back
    // by the session still replaces it below.
    if (t == TTeclaWizard::Modo)
        m_foco = -1;
    if (mudouPasso) {
        OcultarAviso();
        m_foco = -1;
    } else if (r.Foco >= 0)
        m_foco = r.Foco;
    AtualizarTela();
    // After a change of step, -1 makes FocarCartao look for the marked card of the new step.
    FocarCartao(mudouPasso ? -1 : m_foco);
    return true;
}

// Returns true for what it used up, which keeps the event from the target widget. Clicks and keys
// are accepted only from widgets inside this dialog, so a message box opened over it keeps its
// own.
bool TFWizardMontadoVendaV2::eventFilter(QObject* o, QEvent* e) {
    // The top bar drags the borderless window.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove) &&
        o->property("arrasta").isValid()) {
        // The press stores the distance from the window's corner to the pointer. Pressed at
        // (500,40) with the window at (300,20), it keeps (200,20); moving to (510,45) then puts
        // the window at (310,25).
        auto* m = static_cast<QMouseEvent*>(e);
        if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
            m_origemArraste = m->globalPosition().toPoint() - frameGeometry().topLeft();
        else if (e->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
            move(m->globalPosition().toPoint() - m_origemArraste);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && isAncestorOf(w) && w->window() == this) {
            if (auto* passo = comPropriedade(w, "passo")) {
                IrPara(passo->property("passo").toInt());
                return true;
            }
            auto* cartao = comPropriedade(w, "indice");
            bool noStepper = false;
            // Climbs from the clicked widget to its card. If a stepper lies on the way, the click
            // belongs to it and is left to go through.
            for (auto* p = w; cartao && p && p != cartao; p = p->parentWidget())
                noStepper = noStepper || qobject_cast<controles::TQuantidadeC*>(p);
            if (cartao && !noStepper) {
                const int i = cartao->property("indice").toInt();
                const bool quant = m_sessao.ListaAtual() == TListaWizard::Quant;
                // Queued because the redraw replaces the card that contains the clicked widget. On
                // a quantity step the click only moves the focus, as the amount is changed through
                // the stepper or the keys.
                QMetaObject::invokeMethod(
                    this,
                    [this, i, quant] {
                        if (!quant)
                            m_sessao.AlternarCard(i);
                        m_foco = i;
                        AtualizarTela();
                        FocarCartao(i);
                    },
                    Qt::QueuedConnection);
                return true;
            }
        }
    }
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && (w == this || isAncestorOf(w))) {
            auto* k = static_cast<QKeyEvent*>(e);
            // With the flag set, Enter in the memo goes to the next step instead of through
            // TratarTecla. The flag is cleared first, so it serves a single Enter.
            if (m_enterDoTeclado && w == m_memo &&
                (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                m_enterDoTeclado = false;
                IrPara(m_sessao.IdxPasso() + 1);
                return true;
            }
            return TratarTecla(k->key(), k->modifiers());
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace mesalto::montado
