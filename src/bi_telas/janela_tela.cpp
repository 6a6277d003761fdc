// The dashboard window's placement below the screen it was opened from, and
// its proportional re-layout: the window component scales fonts and
// measures by the factor the window size gives, and the form keeps the
// layouts' margins and the controls' design sizes at that factor.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/botao.h"
#include "controles/cards/toolbar.h"
#include "controles/foundation/escala_formulario.h"
#include "controles/foundation/janela.h"
#include "mesa_telas/dialogos_v2.h"

#include <QGridLayout>
#include <QLayout>
#include <QResizeEvent>
#include <cmath>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

// ---------------------------------------------------------------- placement

void TFBIV2::OcuparAreaDeTrabalho(const QRect& area) {
    QRect r = area;
    if (m_acima) {
        const QRect acima = m_acima->frameGeometry();
        if (acima.bottom() + 1 > r.top() && acima.bottom() + 1 < r.bottom())
            r.setTop(acima.bottom() + 1);
    }
    r.setWidth(std::max(r.width(), 768));
    r.setHeight(std::max(r.height(), 432));
    setGeometry(r);
}

// ---------------------------------------------------------------- scale

double TFBIV2::Fator() const { return m_janela && m_janela->FatorAplicado() > 0 ? m_janela->FatorAplicado() : 1.0; }

QSize TFBIV2::minimumSizeHint() const {
    // the form rescales as it shrinks: its least size is the layout's at the
    // smallest factor
    const QSize s = QDialog::minimumSizeHint();
    const double f = m_janela ? m_janela->FatorMinimo() / 100.0 / Fator() : 1.0;
    return QSize(int(std::ceil(s.width() * std::min(1.0, f))), int(std::ceil(s.height() * std::min(1.0, f))))
        .expandedTo(minimumSize());
}

// The layouts place the controls, so of a control's design box (TCaixaNaLargura) only its sizes are kept.
void TFBIV2::guardarCaixas() {
    m_caixasLayout.clear();
    m_caixasWidget.clear();
    for (QLayout* l : findChildren<QLayout*>()) {
        CaixaDoLayout c{l, l->contentsMargins(), l->spacing(), -1, -1};
        if (auto* g = qobject_cast<QGridLayout*>(l)) {
            c.espacoH = g->horizontalSpacing();
            c.espacoV = g->verticalSpacing();
        }
        m_caixasLayout.push_back(c);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->isWindow() || w->property(MedidaPropria).toBool())
            continue;
        if (w->minimumSize() != QSize(0, 0) || w->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            m_caixasWidget.push_back({w, w->minimumSize(), w->maximumSize()});
    }
    m_fatorDasCaixas = 1;
}

void TFBIV2::aplicarCaixas() {
    const double f = Fator();
    if (f == m_fatorDasCaixas)
        return;
    m_fatorDasCaixas = f;
    auto E = [f](int v) { return v < 0 ? v : ArredondarPar(v * f); };
    auto EM = [f](int v) { return v >= QWIDGETSIZE_MAX ? v : ArredondarPar(v * f); };
    for (const CaixaDoLayout& c : m_caixasLayout) {
        if (!c.layout)
            continue;
        const QMargins& m = c.margens;
        c.layout->setContentsMargins(E(m.left()), E(m.top()), E(m.right()), E(m.bottom()));
        if (auto* g = qobject_cast<QGridLayout*>(c.layout.data())) {
            g->setHorizontalSpacing(E(c.espacoH));
            g->setVerticalSpacing(E(c.espacoV));
        } else if (c.espaco >= 0) {
            c.layout->setSpacing(E(c.espaco));
        }
    }
    for (const CaixaDoWidget& c : m_caixasWidget) {
        if (!c.widget)
            continue;
        c.widget->setMinimumSize(EM(c.minimo.width()), EM(c.minimo.height()));
        c.widget->setMaximumSize(EM(c.maximo.width()), EM(c.maximo.height()));
    }
    larguraDoFiltro();
}

bool TFBIV2::escalaVaiMudar() const {
    if (!m_janela || !m_janela->Ativo() || m_janela->LarguraDesign() <= 0 || m_janela->AlturaDesign() <= 0 ||
        isMinimized())
        return false;
    const double alvo = FatorAlvo(size(), QSize(m_janela->LarguraDesign(), m_janela->AlturaDesign()),
                                  m_janela->ManterProporcao(), m_janela->FatorMinimo(), m_janela->FatorMaximo());
    // the component has already rescaled by now: against the last relayout
    return std::fabs(alvo - m_fatorArrumado) >= 0.02;
}

void TFBIV2::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // maximised or back, whoever did it
    if (TBotaoC* b = m_topo ? m_topo->BotaoMaximizar() : nullptr)
        b->setToolTip(TToolbarC::Maximizada(this) ? U("Restaurar") : U("Maximizar"));
    // the component rescaled the fonts and measures in its filter, before this
    aplicarCaixas();
    if (m_moldura.FAberta && !m_esperaDaEscala && !m_moldura.EsperaDePe() && escalaVaiMudar()) {
        m_esperaDaEscala = true;
        mesa_telas::TFAguardeV2::Mostrar(U("Ajustando a tela…"), U("redesenhando os painéis no tamanho da janela"));
    }
    if (!m_escalouPostada) {
        m_escalouPostada = true;
        QMetaObject::invokeMethod(this, [this] { redesenhar(); }, Qt::QueuedConnection);
    }
}

void TFBIV2::redesenhar() {
    m_escalouPostada = false;
    const double f = Fator();
    if (f != m_fatorArrumado || size() != m_tamanhoArrumado) {
        m_fatorArrumado = f;
        m_tamanhoArrumado = size();
        ++m_relayouts;
        // filling only widens: from the design widths again, the grids fill the new width
        AplicarLargurasDasGrades();
        if (layout())
            layout()->activate();
        update();
    }
    if (m_esperaDaEscala) {
        m_esperaDaEscala = false;
        mesa_telas::TFAguardeV2::Esconder();
    }
}

} // namespace mesalto::bi
