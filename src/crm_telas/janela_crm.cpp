/*
 * Builds the shared dialog frame, routes its keys and runs the save sequence for its descendants.
 * The constructor stacks title bar, body and footer, then puts an event filter on the whole
 * application, which the destructor takes out again. Key presses reach the virtual Tecla through
 * that filter or through keyPressEvent. Cancelling ends in reject, a successful save in accept.
 * The builders name each field, and Campo finds it by that name when a refusal has to be shown on
 * it.
 */
#include "crm_telas/janela_crm.h"

#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/interruptor.h"
#include "controles/cards/painel_titulo.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/painel.h"
#include "controles/grid/data.h"
#include "controles/grid/enter_tab.h"
#include "controles/grid/rotulo.h"
#include "controles/grid/valor.h"
#include "crm_telas/suporte_crm.h"
#include "plataforma/erros/erro_operador.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace mesalto::crm_telas {

using namespace controles;

// With an empty textoGravar the footer is hidden but still built, so btCancelar and btGravar stay
// valid pointers for descendants.
TJanelaCrm::TJanelaCrm(const QString& titulo, TIconeC icone, const QString& textoGravar, int largura, int altura,
                       QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(titulo);
    resize(largura, altura);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    pnJanela = new TPainelC(this);
    pnJanela->setObjectName(QStringLiteral("pnJanela"));
    pnJanela->setRaioCanto(0);
    raiz->addWidget(pnJanela);
    auto* lj = new QVBoxLayout(pnJanela);
    lj->setContentsMargins(0, 0, 0, 0);
    lj->setSpacing(0);

    tbTopo = new TToolbarC(pnJanela);
    tbTopo->setObjectName(QStringLiteral("tbTopo"));
    tbTopo->setTitulo(titulo);
    tbTopo->setIconeTitulo(icone);
    tbTopo->setArrastaJanela(true);
    tbTopo->setBotoesJanela(bjFechar);
    tbTopo->setAcaoAutomatica(false);
    tbTopo->setFixedHeight(44);
    tbTopo->OnBotaoJanela = [this](TToolbarC*, TBotaoJanelaC b) {
        if (b == bjFechar)
            reject();
    };
    btFecharTopo = tbTopo->BotaoFechar();
    if (btFecharTopo)
        btFecharTopo->setToolTip(QStringLiteral("Fechar (Esc)"));
    lj->addWidget(tbTopo);

    FCorpo = new QWidget(pnJanela);
    FCorpo->setObjectName(QStringLiteral("corpo"));
    lj->addWidget(FCorpo, 1);

    pnRodape = new QWidget(pnJanela);
    pnRodape->setObjectName(QStringLiteral("pnRodape"));
    pnRodape->setFixedHeight(56);
    auto* lr = new QHBoxLayout(pnRodape);
    lr->setContentsMargins(12, 6, 12, 8);
    btCancelar = new TBotaoFocoC(pnRodape);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    btCancelar->setTexto(QStringLiteral("Cancelar"));
    btCancelar->setAtalho(QStringLiteral("Esc"));
    btCancelar->setEstilo(ebSecundario);
    btCancelar->setCancel(true);
    btCancelar->setFixedWidth(150);
    btCancelar->OnClick = [this] { reject(); };
    btGravar = new TBotaoFocoC(pnRodape);
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btGravar->setTexto(textoGravar);
    btGravar->setAtalho(QStringLiteral("F3"));
    btGravar->Glifo()->setIcone(icCheck);
    btGravar->setEstilo(ebPrimario);
    btGravar->setFixedWidth(200);
    // The 56 px footer less its margins of 6 and 8 leaves 42 px, enough for this 40 px minimum.
    for (QWidget* b : {static_cast<QWidget*>(btCancelar), static_cast<QWidget*>(btGravar)})
        b->setMinimumHeight(40);
    lr->addWidget(btCancelar);
    lr->addStretch(1);
    lr->addWidget(btGravar);
    lj->addWidget(pnRodape);
    // A window without a save button has no footer.
    pnRodape->setVisible(!textoGravar.isEmpty());

    aviso = new TAvisoC(this);
    aviso->setHospedeiro(pnJanela);
    // The 44 px title bar plus 4, so the notice appears below the bar.
    aviso->setMargemTopo(48);
    enterTab = new TEnterTabC(this);
    enterTab->SetEnterAsTab(true);
    // The form sees the keys first, whatever field has the focus.
    qApp->installEventFilter(this);
}

TJanelaCrm::~TJanelaCrm() {
    qApp->removeEventFilter(this);
    // Dropping the focus here lets focus-out handlers run before QDialog's destructor tears down
    // the child widgets.
    if (QWidget* f = focusWidget())
        f->clearFocus();
}

// Searches the children at any depth; null when none carries the name.
QWidget* TJanelaCrm::Campo(const QString& nome) const { return findChild<QWidget*>(nome); }

bool TJanelaCrm::Tecla(int tecla) {
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    // isVisibleTo asks whether the footer itself was hidden, not whether the window is on screen.
    // Without a footer, F3 goes on to the focused control.
    if (tecla == Qt::Key_F3 && pnRodape->isVisibleTo(this)) {
        btGravar->Click();
        return true;
    }
    return false;
}

// Handles keys sent to the window itself, which eventFilter skips. Accepting and returning keeps a
// taken Esc from QDialog, which would close the window even if a descendant's Tecla had used the
// key for something else.
void TJanelaCrm::keyPressEvent(QKeyEvent* e) {
    if (Tecla(e->key())) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TJanelaCrm::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress && o->isWidgetType() && o != this) {
        auto* w = static_cast<QWidget*>(o);
        // The filter sees the keys of every window, so this test leaves other dialogs' keys alone.
        // An unaccepted key climbs from widget to parent and passes here at each step: Tecla may
        // be asked several times about one press and should change nothing when it returns false.
        if (w->window() == this && Tecla(static_cast<QKeyEvent*>(e)->key()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void TJanelaCrm::GravarValidado(const std::optional<TFalhaCampoCrm>& falha, const std::function<void()>& gravar,
                                const QString& titulo, const QString& mensagem) {
    if (falha) {
        AvisarCampo(aviso, falha->Mensagem, Campo(falha->Campo));
        return;
    }
    // Returning normally counts as saved, so gravar has to throw to keep the form open.
    try {
        gravar();
    } catch (const std::exception& e) {
        InformarFalhaCrm(titulo, mensagem,
                         erros::RegistrarErroOperador(e, QStringLiteral("TJanelaCrm.GravarValidado")));
        return;
    }
    // Outside the try, so an error raised while closing is not reported as a failed save.
    accept();
}

TPanelTituloC* TJanelaCrm::Secao(const QString& titulo, QWidget* pai) {
    auto* p = new TPanelTituloC(pai);
    p->setTitulo(titulo);
    return p;
}

// The name is the key Campo looks up: it has to match the one the rules put in TFalhaCampoCrm and
// be unique within the form, since findChild returns a single match.
TValorC* TJanelaCrm::NovoValor(QWidget* pai, const char* nome, const QString& rotulo, const QString& unidade) {
    auto* v = new TValorC(pai);
    v->setObjectName(QString::fromLatin1(nome));
    v->setRotulo(rotulo);
    v->SetUnidade(unidade);
    v->SetCasas(0);
    v->setMinimumHeight(56);
    return v;
}

TEditC* TJanelaCrm::NovoEdit(QWidget* pai, const char* nome, const QString& rotulo) {
    auto* e = new TEditC(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setRotulo(rotulo);
    e->setMinimumHeight(56);
    return e;
}

TDataC* TJanelaCrm::NovaHora(QWidget* pai, const char* nome, const QString& rotulo) {
    auto* d = new TDataC(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setRotulo(rotulo);
    d->setFormato(TFormatoDataC::fdHora);
    d->setMinimumHeight(56);
    return d;
}

// The refusal carries the widget's own object name, so GravarValidado gets back to this same field
// through Campo.
std::optional<TFalhaCampoCrm> TJanelaCrm::ConferirHora(const TDataC* campo) {
    // "00:00" reads as an empty value in the field: the text tells.
    if (campo->Valida() && !campo->Vazio())
        return std::nullopt;
    return TFalhaCampoCrm{QStringLiteral("Informe a hora no formato hh:mm, de 00:00 a 23:59."), campo->objectName()};
}

// Reserves two text lines plus 6 px: a font 16 px high gives 16 * 2 + 6 = 38. A text that wraps to
// more lines needs a larger minimum from the caller.
TRotuloC* TJanelaCrm::NovaAjuda(QWidget* pai, const char* nome, const QString& texto) {
    auto* r = new TRotuloC(pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->SetVariante(trAjuda);
    r->SetQuebrarLinha(true);
    r->SetTexto(texto);
    // Wrapped labels take no height of their own in a layout.
    r->setMinimumHeight(QFontMetrics(r->font()).height() * 2 + 6);
    return r;
}

TInterruptorC* TJanelaCrm::NovoInterruptor(QWidget* pai, const char* nome, const QString& texto) {
    auto* s = new TInterruptorC(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->SetTexto(texto);
    s->setMinimumHeight(30);
    return s;
}

} // namespace mesalto::crm_telas
