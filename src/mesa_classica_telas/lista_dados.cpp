#include "mesa_classica_telas/lista_dados.h"

#include "plataforma/dados/modelo_conjunto.h"

#include <QPainter>

namespace mesalto::mesa_classica_telas {

void CriarLista(dados::ConjuntoDados& ADados, std::initializer_list<TCampoLista> ACampos) {
    for (const auto& c : ACampos) {
        auto& f = ADados.AdicionarCampo(c.Nome, c.Tipo);
        f.SetDisplayLabel(c.Rotulo);
        f.SetVisible(!c.Rotulo.isEmpty());
        if (!c.Formato.isEmpty())
            f.SetDisplayFormat(c.Formato);
    }
    ADados.Open();
}

void CorDoTextoPorLinha(controles::TDBGridC* AGrade, std::function<QColor(int ALinha)> ACor) {
    AGrade->_OnDrawColumnCell = [AGrade, ACor = std::move(ACor)](QPainter& p, const QRect& r,
                                                                 controles::TColunaDBGridC* col, bool selecionada) {
        const int linha = AGrade->rowAt(r.center().y());
        const QColor cor = col && linha >= 0 ? ACor(linha) : QColor();
        if (!cor.isValid())
            return;
        const QModelIndex i = AGrade->model()->index(linha, AGrade->columnAt(r.center().x()));
        p.save();
        p.fillRect(r, selecionada ? AGrade->palette().color(QPalette::Active, QPalette::Highlight)
                                  : controles::TDBGridC::CorDaLinha(linha));
        const QFont f = AGrade->font();
        p.setFont(f);
        p.setPen(selecionada ? QColor(Qt::white) : cor);
        const QRect t = r.adjusted(2, 0, -2, 0);
        const dados::Campo* campo = AGrade->Modelo() ? AGrade->Modelo()->campoDaColuna(i.column()) : nullptr;
        p.drawText(t, int((campo ? campo->Alignment() : Qt::AlignLeft) | Qt::AlignVCenter),
                   QFontMetrics(f).elidedText(i.data().toString(), Qt::ElideRight, t.width()));
        p.restore();
    };
}

} // namespace mesalto::mesa_classica_telas
