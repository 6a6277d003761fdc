/*
 * Builds and paints the grids that show in-memory datasets. CriarLista defines the fields and
 * opens the dataset, GradeDeLista puts a grid over it, and the other helpers then add a stretched
 * column, row colours or a check box to that grid. The grid and the dataset stay linked by
 * pointer, so a change made through GravarNaLinha goes to the data and not to the grid.
 */
#include "mesa_classica_telas/lista_dados.h"

#include "plataforma/dados/modelo_conjunto.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <algorithm>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace mesalto::mesa_classica_telas {

// The grid is given the dataset's address, so ADados has to live as long as the grid uses it.
controles::TDBGridC* GradeDeLista(QWidget* APai, dados::ConjuntoDados& ADados) {
    auto* g = new controles::TDBGridC(APai);
    g->SetDataSource(&ADados);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// Call this once the grid has its model: the two connections are made on the model present now,
// and they end with the grid.
void EsticarColuna(controles::TDBGridC* AGrade, const QString& ACampo) {
    const auto aplicar = [AGrade, ACampo] {
        const int c = AGrade->Modelo() ? AGrade->Modelo()->colunaDoCampo(ACampo) : -1;
        if (c < 0)
            return;
        // Left on, this would stretch the last column too and take width from the chosen one. The
        // general mode below must also precede the column's own, because it resets every section.
        AGrade->horizontalHeader()->setStretchLastSection(false);
        AGrade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        AGrade->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    };
    // After the header's own reset, which forgets the section modes.
    QObject::connect(AGrade->model(), &QAbstractItemModel::modelReset, AGrade, aplicar);
    QObject::connect(AGrade->model(), &QAbstractItemModel::columnsInserted, AGrade, aplicar);
    aplicar();
}

void CriarLista(dados::ConjuntoDados& ADados, std::initializer_list<TCampoLista> ACampos) {
    for (const auto& c : ACampos) {
        auto& f = ADados.AdicionarCampo(c.Nome, c.Tipo);
        f.SetDisplayLabel(c.Rotulo);
        // A field without a caption stays readable by code but hidden.
        f.SetVisible(!c.Rotulo.isEmpty());
        if (!c.Formato.isEmpty())
            f.SetDisplayFormat(c.Formato);
    }
    ADados.Open();
}

void CoresPorLinha(controles::TDBGridC* AGrade, std::function<TCoresLinha(int ALinha)> ACores) {
    AGrade->_OnDrawColumnCell = [AGrade, ACores = std::move(ACores)](QPainter& p, const QRect& r,
                                                                     controles::TColunaDBGridC* col, bool selecionada) {
        // The painter gets a rectangle, not a row, so the row is found from the middle of the
        // cell.
        const int linha = AGrade->rowAt(r.center().y());
        const TCoresLinha cores = col && linha >= 0 ? ACores(linha) : TCoresLinha{};
        // Nothing is painted over here, so the cell stays as the grid drew it.
        if (!cores.Texto.isValid())
            return;
        const QModelIndex i = AGrade->model()->index(linha, AGrade->columnAt(r.center().x()));
        const dados::Campo* campo = AGrade->Modelo() ? AGrade->Modelo()->campoDaColuna(i.column()) : nullptr;
        p.save();
        if (cores.Fundo.isValid())
            p.fillRect(r, cores.Fundo);
        else
            p.fillRect(r, selecionada ? AGrade->palette().color(QPalette::Active, QPalette::Highlight)
                                      : controles::TDBGridC::CorDaLinha(linha));
        p.setFont(AGrade->font());
        p.setPen(selecionada && !cores.Fundo.isValid() ? QColor(Qt::white) : cores.Texto);
        const QRect t = r.adjusted(2, 0, -2, 0);
        p.drawText(t, int((campo ? campo->Alignment() : Qt::AlignLeft) | Qt::AlignVCenter),
                   QFontMetrics(AGrade->font()).elidedText(i.data().toString(), Qt::ElideRight, t.width()));
        p.restore();
    };
}

namespace {

QPixmap caixa(QWidget* w, bool marcada) {
    const int lado = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
    QPixmap px(lado, lado);
    // A new pixmap has undefined contents; without this the area around the box could show
    // garbage.
    px.fill(Qt::transparent);
    QStyleOptionButton o;
    o.initFrom(w);
    o.rect = QRect(0, 0, lado, lado);
    o.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    QPainter p(&px);
    w->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, w);
    return px;
}

} // namespace

void MarcadorDeLista(controles::TDBGridC* AGrade, const QString& ACampo, std::function<void()> ADepois) {
    AGrade->_10UsaCampoMarcador = true;
    AGrade->_11CampoMarcador = ACampo;
    AGrade->_12ImgTrue = caixa(AGrade, true);
    AGrade->_13ImgFalse = caixa(AGrade, false);
    AGrade->verticalHeader()->hide();
    AGrade->_OnDepoisExecutarMarcador = [AGrade, ADepois = std::move(ADepois)] {
        // Posted before ADepois runs, so the callback reads the new mark.
        if (auto* d = AGrade->DataSet(); d && d->State() == dados::EstadoConjunto::Edicao)
            d->Post();
        if (ADepois)
            ADepois();
    };
}

void GravarNaLinha(dados::ConjuntoDados& ADados, int ALinha, const QString& ACampo, const QVariant& AValor) {
    if (ALinha < 0 || ALinha >= ADados.RecordCount())
        return;
    const int antes = ADados.RecNo();
    // Rows count from 0 and record numbers from 1: row 2 is record 3, and with three records row 3
    // is refused above.
    ADados.SetRecNo(ALinha + 1);
    ADados.Edit();
    ADados.FieldByName(ACampo).SetValue(AValor);
    ADados.Post();
    ADados.SetRecNo(antes);
}

} // namespace mesalto::mesa_classica_telas
