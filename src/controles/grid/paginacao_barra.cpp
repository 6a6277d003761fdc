/*
 * Builds the pager bar's widgets and keeps them in step with one orm::TPaginacao. Paging, a new
 * row limit and a confirmed search go through Abrir, which runs the pager's method and shows its
 * errors; the pager's Aberta signal then brings control back to Atualizar, which copies the state
 * into the widgets. Picking a field or an operator only changes the pager's state and redraws the
 * bar. Because Atualizar itself changes the combos, m_atualizando marks that time and the combo
 * handlers ignore what they hear during it.
 */
#include "controles/grid/paginacao_barra.h"

#include "controles/grid/db_controles.h"
#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"
#include "plataforma/erros/erro_operador.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace mesalto::controles {

TBarraPaginacaoC::TBarraPaginacaoC(orm::TPaginacao& paginacao, QWidget* pai) : QWidget(pai), m_pag(paginacao) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    m_campo = new QComboBox(this);
    m_campo->setObjectName(QStringLiteral("CbCampoPesquisa"));
    m_operador = new QComboBox(this);
    m_operador->setObjectName(QStringLiteral("CbOperadorPesquisa"));
    m_operador->setEnabled(false);
    m_pesquisa = new QLineEdit(this);
    m_pesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    m_pesquisa->setMinimumWidth(160);
    m_limite = new QComboBox(this);
    m_limite->setObjectName(QStringLiteral("CbLimit"));
    m_limite->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("100")});
    // A limit the pager already holds wins over the combo; an empty one is filled with the combo's
    // first entry, «25». This runs before the combo is connected, so neither case calls
    // MudarLimite.
    if (!m_pag.TextoLimit.isEmpty())
        m_limite->setCurrentText(m_pag.TextoLimit);
    else
        m_pag.TextoLimit = m_limite->currentText();
    m_registros = new QLabel(this);
    m_registros->setObjectName(QStringLiteral("LbRegistros"));
    m_pagina = new QLabel(this);
    m_pagina->setObjectName(QStringLiteral("LbPagina"));
    auto botao = [this](const QString& texto) {
        auto* b = new QToolButton(this);
        b->setText(texto);
        b->setMinimumWidth(28);
        return b;
    };
    m_primeira = botao(QStringLiteral("«"));
    m_anterior = botao(QStringLiteral("‹"));
    for (auto& b : m_botoes)
        b = botao(QString());
    m_proxima = botao(QStringLiteral("›"));
    m_ultima = botao(QStringLiteral("»"));

    lay->addWidget(m_campo);
    lay->addWidget(m_operador);
    lay->addWidget(m_pesquisa, 1);
    lay->addWidget(m_limite);
    lay->addWidget(m_registros);
    lay->addStretch();
    lay->addWidget(m_primeira);
    lay->addWidget(m_anterior);
    for (auto* b : m_botoes)
        lay->addWidget(b);
    lay->addWidget(m_proxima);
    lay->addWidget(m_ultima);
    lay->addWidget(m_pagina);

    // currentTextChanged also fires when code changes the combo, hence the flag test. The search
    // text is cleared so that words typed for one field are not later searched in another.
    connect(m_campo, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_atualizando)
            return;
        m_pag.EscolherCampo(t);
        m_pesquisa->clear();
        Atualizar();
    });
    connect(m_operador, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (m_atualizando)
            return;
        m_pag.EscolherOperador(t);
        m_pesquisa->clear();
        Atualizar();
    });
    connect(m_pesquisa, &QLineEdit::returnPressed, this, [this] { Abrir([this] { m_pag.AdicionaPesquisa(m_pesquisa->text()); }); });
    connect(m_limite, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!m_atualizando)
            Abrir([this, t] { m_pag.MudarLimite(t); });
    });
    connect(m_primeira, &QToolButton::clicked, this, [this] { Abrir([this] { m_pag.Ir_Primeira(); }); });
    connect(m_anterior, &QToolButton::clicked, this, [this] { Abrir([this] { m_pag.Ir_Anterior(); }); });
    connect(m_proxima, &QToolButton::clicked, this, [this] { Abrir([this] { m_pag.Ir_Proxima(); }); });
    connect(m_ultima, &QToolButton::clicked, this, [this] { Abrir([this] { m_pag.Ir_Ultima(); }); });
    // The slot is captured by value, but its page is read from the property at the click, because
    // Atualizar gives the same button other pages over time. A slot without a page carries 0 and
    // does nothing.
    for (size_t i = 0; i < m_botoes.size(); ++i)
        connect(m_botoes[i], &QToolButton::clicked, this, [this, i] {
            const int pagina = m_botoes[i]->property("pagina").toInt();
            if (pagina > 0)
                Abrir([this, pagina] { m_pag.IrPara(pagina); });
        });
    connect(&m_pag, &orm::TPaginacao::Aberta, this, &TBarraPaginacaoC::Atualizar);
    Atualizar();
}

// Qt does not support exceptions leaving a slot, so the pager calls made by clicks and keys are
// wrapped here. The two known error types show their own message; other standard exceptions get
// their text from RegistrarErroOperador.
void TBarraPaginacaoC::Abrir(const std::function<void()>& mover) {
    try {
        mover();
    } catch (const bd::ErroBD& e) {
        RelatarControleDB(this, e.paraOperador());
    } catch (const dados::ErroDados& e) {
        RelatarControleDB(this, e.mensagem());
    } catch (const std::exception& e) {
        RelatarControleDB(this, erros::RegistrarErroOperador(e, QStringLiteral("TBarraPaginacaoC.Abrir")));
    }
}

void TBarraPaginacaoC::Atualizar() {
    m_atualizando = true;
    const QStringList campos = m_pag.ItensCampoPesquisa();
    // The lambda collects the combo's present entries, and the list is rebuilt only when it
    // differs from the pager's.
    if (QStringList(campos) != [this] {
            QStringList r;
            for (int i = 0; i < m_campo->count(); ++i)
                r << m_campo->itemText(i);
            return r;
        }()) {
        m_campo->clear();
        m_campo->addItems(campos);
    }
    // A field name the combo does not hold gives -1, and the first entry is shown instead.
    const int ic = m_campo->findText(m_pag.CampoPesquisar);
    m_campo->setCurrentIndex(ic < 0 ? 0 : ic);
    m_operador->clear();
    m_operador->addItems(m_pag.OperadoresDisponiveis());
    m_operador->setEnabled(!m_pag.OperadoresDisponiveis().isEmpty());
    if (!m_pag.OperadorPesquisa.isEmpty())
        m_operador->setCurrentText(m_pag.OperadorPesquisa);
    m_pesquisa->setPlaceholderText(m_pag.FundoEdtPesquisa.trimmed().isEmpty() ? QString() : m_pag.FundoEdtPesquisa);
    m_registros->setText(m_pag.TextoTotalRegistros());
    m_pagina->setText(m_pag.TextoTotalPagina());
    const auto paginas = m_pag.Botoes();
    for (size_t i = 0; i < m_botoes.size(); ++i) {
        QToolButton* b = m_botoes[i];
        const int p = paginas[i];
        // The property is what the click handler reads. With pages {1, 2, 3, 0, 0} and page 2
        // current, three buttons are enabled, «2» is bold and the last two are blank and disabled.
        b->setProperty("pagina", p);
        b->setText(p > 0 ? QString::number(p) : QString());
        b->setEnabled(p > 0);
        QFont f = b->font();
        f.setBold(p > 0 && p == m_pag.PaginaAtual);
        b->setFont(f);
    }
    // Cleared only after the last combo change; earlier, the handlers would take these changes for
    // the user's and call Atualizar again.
    m_atualizando = false;
}

} // namespace mesalto::controles
