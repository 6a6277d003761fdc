#include "crm_telas/visao_crm.h"

#include "controles/foundation/paleta.h"
#include "controles/grid/coluna.h"
#include "controles/grid/grid.h"

#include <QTimer>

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

QVector<int> TVisaoRotinaCrm::LargurasAlvo() const {
    QVector<int> alvo = FLarguras;
    int sobra = FGrade->LarguraDisponivel();
    for (int i = 0; i < alvo.size(); ++i)
        if (FGrade->Coluna(i)->Visible())
            sobra -= alvo[i];
    for (int i = 0; i < alvo.size() && sobra > 0; ++i)
        if (FGrade->Coluna(i)->Visible() && FDesejadas[i] > alvo[i]) {
            const int a = std::min(FDesejadas[i] - alvo[i], sobra);
            alvo[i] += a;
            sobra -= a;
        }
    return alvo;
}

void TVisaoRotinaCrm::ReporLarguras() {
    if (FReposicaoPendente || !FGrade->isVisible())
        return;
    int soma = 0;
    for (int i = 0; i < FLarguras.size(); ++i)
        if (FGrade->Coluna(i)->Visible())
            soma += FLarguras[i];
    if (soma > FGrade->LarguraDisponivel())
        return;
    // Only the elastic columns take more than their width when filling.
    const QVector<int> alvo = LargurasAlvo();
    bool difere = false;
    for (int i = 0; i < alvo.size(); ++i) {
        const controles::TColunaGridCv2* c = FGrade->Coluna(i);
        if (c->Visible() && (c->Elastica() ? c->Width() < alvo[i] : c->Width() != alvo[i]))
            difere = true;
    }
    if (!difere)
        return;
    // Out of the grid's own layout pass, which is running now.
    FReposicaoPendente = true;
    QTimer::singleShot(0, this, [this] {
        FReposicaoPendente = false;
        FGrade->DefinirLarguras(LargurasAlvo());
    });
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
