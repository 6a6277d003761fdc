#include "crm_telas/visao_crm.h"

#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"

#include <QScopeGuard>

namespace mesalto::crm_telas {

void TVisaoRotinaCrm::GuardarLarguras(controles::TDBGridCv2* grade) {
    FGrade = grade;
    FLarguras.clear();
    for (int i = 0; i < grade->ColumnCount(); ++i)
        FLarguras << grade->Coluna(i)->Width();
    FDesejadas = FLarguras;
    grade->AssinarMudancas(this, [this](controles::TDBGridCv2*) { ReporLarguras(); });
}

void TVisaoRotinaCrm::AlargarColuna(int coluna, int largura) {
    if (coluna >= FDesejadas.size() || largura <= FDesejadas[coluna])
        return;
    FDesejadas[coluna] = largura;
    ReporLarguras();
}

void TVisaoRotinaCrm::AjustarAoConteudo() {
    if (!FGrade)
        return;
    FMinimos.resize(FLarguras.size());
    for (int i = 0; i < FMinimos.size(); ++i)
        FMinimos[i] = FGrade->LarguraDoConteudo(FGrade->Coluna(i));
    ReporLarguras();
}

QVector<int> TVisaoRotinaCrm::LargurasAlvo() const {
    QVector<int> alvo = FLarguras;
    const auto conteudo = [this](int i) { return i < FMinimos.size() && FMinimos[i] > 0 ? FMinimos[i] : FLarguras[i]; };
    // An elastic column keeps its own width while there is room: it is the one that takes the spare room.
    const auto minimo = [&](int i) {
        return FGrade->Coluna(i)->Elastica() ? std::max(conteudo(i), FLarguras[i]) : conteudo(i);
    };
    int sobra = FGrade->LarguraDisponivel();
    for (int i = 0; i < alvo.size(); ++i)
        if (FGrade->Coluna(i)->Visible()) {
            alvo[i] = std::max(alvo[i], minimo(i));
            sobra -= alvo[i];
        }
    // Short of room: what a column has beyond its content goes to the others,
    // an elastic column's own width last (its texts still whole).
    for (const bool elasticas : {false, true})
        for (int i = 0; i < alvo.size() && sobra < 0; ++i)
            if (FGrade->Coluna(i)->Visible() && FGrade->Coluna(i)->Elastica() == elasticas) {
                const int d = std::min(alvo[i] - (elasticas ? conteudo(i) : minimo(i)), -sobra);
                if (d > 0) {
                    alvo[i] -= d;
                    sobra += d;
                }
            }
    if (sobra < 0) {
        // No room for every content: the design widths, which the grid shrinks itself when too wide.
        alvo = FLarguras;
        sobra = FGrade->LarguraDisponivel();
        for (int i = 0; i < alvo.size(); ++i)
            if (FGrade->Coluna(i)->Visible())
                sobra -= alvo[i];
    }
    for (int i = 0; i < alvo.size() && sobra > 0; ++i)
        if (FGrade->Coluna(i)->Visible() && FDesejadas[i] > alvo[i]) {
            const int a = std::min(FDesejadas[i] - alvo[i], sobra);
            alvo[i] += a;
            sobra -= a;
        }
    return alvo;
}

void TVisaoRotinaCrm::ReporLarguras() {
    if (FRepondo || !FGrade->isVisible())
        return;
    int soma = 0;
    for (int i = 0; i < FLarguras.size(); ++i)
        if (FGrade->Coluna(i)->Visible())
            soma += FLarguras[i];
    // Only the elastic columns take more than their width when filling.
    const QVector<int> alvo = LargurasAlvo();
    if (alvo == FLarguras && soma > FGrade->LarguraDisponivel())
        return;
    bool difere = false;
    for (int i = 0; i < alvo.size(); ++i) {
        const controles::TColunaGridCv2* c = FGrade->Coluna(i);
        if (c->Visible() && (c->Elastica() ? c->Width() < alvo[i] : c->Width() != alvo[i]))
            difere = true;
    }
    if (!difere)
        return;
    // At once, not on a later turn of the event loop: the grid's width may
    // settle (its gutters coming and going) just before it is painted, and a
    // deferred pass would leave that picture with the design widths and the
    // chips cut. The grid tells its listeners last in its layout pass, and the
    // pass this starts tells us again: the flag stops that echo.
    FRepondo = true;
    const auto fim = qScopeGuard([this] { FRepondo = false; });
    FGrade->DefinirLarguras(alvo);
}

} // namespace mesalto::crm_telas

namespace mesalto::crm_telas::ui {

controles::TColor Cor(TTomCrm tom) {
    switch (tom) {
    case TTomCrm::Sucesso:
        return controles::Paleta.Sucesso;
    case TTomCrm::Alerta:
        return controles::Paleta.Alerta;
    case TTomCrm::Erro:
        return controles::Paleta.Erro;
    case TTomCrm::Muted:
        break;
    }
    return controles::Paleta.TextoMuted;
}

controles::TColor CorHex(const char* hex) { return controles::DeQColor(QColor(QString::fromLatin1(hex))); }

} // namespace mesalto::crm_telas::ui
