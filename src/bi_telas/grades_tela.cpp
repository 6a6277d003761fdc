// The dashboard grids' column widths: the design widths at the window's
// factor, narrowed to what the rows in view need when the grid would
// scroll, and widened where a value or title would be cut.
#include "bi_telas/tela_bi_p.h"

#include "controles/cards/pintor_celula.h"
#include "controles/foundation/folha.h"

#include <QEvent>
#include <QFontMetrics>
#include <cmath>

namespace mesalto::bi {

using namespace mesalto::controles;
using namespace mesalto::bi::interno;

QVector<int> TFBIV2::larguras(TDBGridCv2* g, const QVector<int>& desenho) const {
    QVector<int> v = desenho;
    const double f = Fator();
    EscopoFatorCorrente escopo(g, f);
    for (int i = 0; i < v.size(); ++i) {
        v[i] = ArredondarPar(v[i] * f);
        // a title's font does not shrink quite as the factor: it reads whole
        if (i < g->ColumnCount())
            v[i] = std::max(v[i], g->LarguraDoCabecalho(g->Coluna(i)));
    }
    return v;
}

// Each grid's design widths (TLargurasDaGrade).
void TFBIV2::guardarLargurasDasGrades() {
    m_larguras.clear();
    for (TDBGridCv2* g : findChildren<TDBGridCv2*>()) {
        QVector<int> larguras;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            // a title the page gives reads whole at the design size
            TColunaGridCv2* c = g->Coluna(i);
            c->SetWidth(std::max(c->Width(), g->LarguraDoCabecalho(c)));
            larguras << c->Width();
        }
        m_larguras.emplace_back(g, larguras);
        g->installEventFilter(this);
    }
}

void TFBIV2::caberNaLargura(TDBGridCv2* g, const QVector<int>& larguras) {
    EscopoFatorCorrente escopo(g, Fator());
    // a grid whose columns a page changed since keeps what the page set; a
    // sheet's grids are laid out by the sheet
    if (!g->isVisible() || larguras.size() != g->ColumnCount())
        return;
    for (const QWidget* w = g->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const TFolhaC*>(w)) {
            inteirasPeloConteudo(g);
            return;
        }
    const int n = int(larguras.size());
    int design = 0, conteudo = 0;
    QVector<int> ideais = larguras;
    for (int i = 0; i < n; ++i) {
        TColunaGridCv2* c = g->Coluna(i);
        if (!c->Visible())
            continue;
        // the ideal width measures the rows in view only, and neither a
        // chip's pill, an icon's tile nor the second line
        int w = std::max(g->LarguraIdeal(c, 0), g->LarguraDoCabecalho(c));
        const int linhas = g->DataSet() ? std::min(g->DataSet()->RecordCount(), 500) : 0;
        const int margens = 2 * Escalar(8) + Escalar(2);
        QFont fc = c->Fonte ? *c->Fonte : g->font();
        fc.setBold(c->Negrito());
        const QFontMetrics mc(fc), mg(g->font());
        const QFont fg = g->font();
        for (int l = 0; l < linhas; ++l) {
            if (c->Tipo() == tcTexto)
                w = std::max(w, mc.horizontalAdvance(c->TextoPrincipal(l)) + margens);
            if (c->Tipo() == tcIcone && c->MostrarNome()) {
                const int tile = c->Lado() > 0 ? Escalar(c->Lado()) : g->AlturaLinhaEfetiva() - Escalar(12);
                w = std::max(w, std::max(Escalar(14), tile) + Escalar(8) + mc.horizontalAdvance(c->TextoPrincipal(l)) +
                                    margens);
            }
            if (c->Tipo() == tcChip) {
                const TRegraGridCv2* regra = c->RegraDoChip(l);
                const QString texto = regra && !regra->Texto.isEmpty() ? regra->Texto : c->TextoPrincipal(l).trimmed();
                w = std::max(w, LarguraDaPilula(texto, &fg, c->Estilo(), regra ? regra->Icone : icNenhum) + margens);
            }
            if (!c->CampoSubtexto().isEmpty())
                w = std::max(w, mg.horizontalAdvance(c->TextoSecundario(l)) + margens);
        }
        ideais[i] = std::min(larguras[i], w);
        design += larguras[i];
        conteudo += ideais[i];
    }
    const int disponivel = g->LarguraDisponivel();
    if (design > disponivel && conteudo <= disponivel) {
        g->DefinirLarguras(ideais);
        m_gradesCabidas.insert(g);
    } else if (m_gradesCabidas.remove(g)) {
        g->DefinirLarguras(larguras);
    }
    inteirasPeloConteudo(g);
}

void TFBIV2::InteirasPeloConteudo(TDBGridCv2* g) {
    if (!g || !g->isVisible())
        return;
    EscopoFatorCorrente escopo(g, Fator());
    inteirasPeloConteudo(g);
}

void TFBIV2::inteirasPeloConteudo(TDBGridCv2* g) {
    const int n = g->ColumnCount();
    QVector<int> atual(n, 0), precisa(n, 0);
    int soma = 0, falta = 0;
    for (int i = 0; i < n; ++i) {
        TColunaGridCv2* c = g->Coluna(i);
        if (!c->Visible())
            continue;
        atual[i] = precisa[i] = c->LarguraDefinida();
        soma += atual[i];
        // only what the content measure paints as it measures: an avatar's,
        // icon's or bar's width is the design's
        const TTipoColunaGridCv2 t = c->Tipo();
        if ((t == tcTexto && c->Linhas() < 2) || t == tcValor || t == tcData || t == tcChip) {
            precisa[i] = g->LarguraDoConteudo(c);
            falta += std::max(0, precisa[i] - atual[i]);
        }
    }
    if (falta == 0)
        return;
    // what is left over, then the elastic column, then the others by what they can spare
    // (a grid already wider than its room scrolls: it gets no wider)
    const int sobra = g->LarguraDisponivel() - soma;
    int tirar = sobra >= 0 ? falta - sobra : falta;
    QVector<int> novas = atual;
    for (int i = 0; i < n; ++i)
        novas[i] = std::max(atual[i], precisa[i]);
    for (int passo = 0; passo < 2 && tirar > 0; ++passo) {
        int podem = 0;
        for (int i = 0; i < n; ++i)
            if (g->Coluna(i)->Visible() && g->Coluna(i)->Elastica() == (passo == 0))
                podem += std::max(0, novas[i] - precisa[i]);
        if (podem <= 0)
            continue;
        const int agora = std::min(tirar, podem);
        int tirado = 0;
        for (int i = 0; i < n && tirado < agora; ++i) {
            TColunaGridCv2* c = g->Coluna(i);
            if (!c->Visible() || c->Elastica() != (passo == 0))
                continue;
            const int pode = std::max(0, novas[i] - precisa[i]);
            const int t = std::min({pode, agora - tirado,
                                    int(std::ceil(double(agora) * pode / podem))});
            novas[i] -= t;
            tirado += t;
        }
        tirar -= tirado;
    }
    if (tirar > 0)
        return;
    g->DefinirLarguras(novas);
    m_gradesCabidas.insert(g);
}

void TFBIV2::dividirMeios() {
    if (m_meiosPostados)
        return;
    m_meiosPostados = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_meiosPostados = false;
            for (TPaginaTelaBI* p : m_paginas)
                if (p)
                    p->DividirMeio();
        },
        Qt::QueuedConnection);
}

bool TFBIV2::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() == QEvent::Resize || e->type() == QEvent::Show) &&
        std::find(std::begin(m_paginas), std::end(m_paginas), o) != std::end(m_paginas))
        dividirMeios();
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
        for (const auto& [g, desenho] : m_larguras)
            if (g == o)
                caberNaLargura(g, larguras(g, desenho));
    return QDialog::eventFilter(o, e);
}

void TFBIV2::AplicarLargurasDasGrades() {
    for (const auto& [g, desenho] : m_larguras)
        g->DefinirLarguras(larguras(g, desenho));
    for (const auto& [g, desenho] : m_larguras)
        caberNaLargura(g, larguras(g, desenho));
}

} // namespace mesalto::bi
