/*
 * Puts a dataset on screen through two models: the dataset's own model feeds a proxy that replaces
 * header captions and fonts, and the view shows the proxy. A reset of the proxy rebuilds the
 * column list, so an open, a close or a new source ends in Reconstruir, which also reapplies
 * hidden columns and the cursor. The current row travels both ways between view and dataset, with
 * FSincronizando stopping the echo. Title clicks and marker clicks change the dataset or the
 * pager, and dataset errors in those handlers are reported rather than thrown into Qt.
 */
#include "controles/grid/db_grid.h"

#include "controles/grid/db_controles.h"
#include "orm/paginacao.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/modelo_conjunto.h"
#include "plataforma/erros/erro_operador.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace mesalto::controles {

using dados::Campo;
using dados::ConjuntoDados;

// Header captions and bold titles come from the grid's own columns.
class TDBGridC::TModeloTitulosC : public QIdentityProxyModel {
public:
    explicit TModeloTitulosC(TDBGridC* g) : QIdentityProxyModel(g), FGrid(g) {}
    // Answers only the caption and the font of known columns; other roles, such as alignment,
    // still come from the source model. The font starts from the header's current one, so a later
    // font change is followed and only the weight differs.
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && secao >= 0 && secao < int(FGrid->FColunas.size())) {
            const TColunaDBGridC* c = FGrid->FColunas[secao];
            if (papel == Qt::DisplayRole) return c->Caption;
            if (papel == Qt::FontRole) {
                QFont f = FGrid->horizontalHeader()->font();
                f.setBold(c->Negrito);
                return f;
            }
        }
        return QIdentityProxyModel::headerData(secao, o, papel);
    }
    void Avisar()
    {
        // With no columns the range would be 0 to -1, so nothing is emitted.
        if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    TDBGridC* FGrid;
};

// Zebra rows, the selection colour and the marker pictures.
class TDBGridC::TDelegadoC : public QStyledItemDelegate {
public:
    explicit TDelegadoC(TDBGridC* g) : QStyledItemDelegate(g), FGrid(g) {}
    // Paints the whole cell without calling the base paint, so the background, text and selection
    // colours are decided here.
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QStyleOptionViewItem opt(o);
        initStyleOption(&opt, i);
        const bool selecionada = opt.state & QStyle::State_Selected;
        // The Active group is asked for explicitly, so the selected row keeps the same colour when
        // the grid loses the focus.
        const QColor fundo = selecionada ? opt.palette.color(QPalette::Active, QPalette::Highlight)
                                         : TDBGridC::CorDaLinha(i.row());
        p->save();
        p->fillRect(opt.rect, fundo);
        // A cell outside FColunas gets nullptr here, and that nullptr also reaches
        // _OnDrawColumnCell.
        TColunaDBGridC* col = i.column() < int(FGrid->FColunas.size()) ? FGrid->FColunas[i.column()] : nullptr;
        const bool figuras = FGrid->_10UsaCampoMarcador && !FGrid->_11CampoMarcador.isEmpty()
                             && !FGrid->_12ImgTrue.isNull() && !FGrid->_13ImgFalse.isNull();
        if (col && figuras && FGrid->EhMarcador(col->FieldName)) {
            const bool v = i.data(Qt::EditRole).toBool();
            const QPixmap& img = v ? FGrid->_12ImgTrue : FGrid->_13ImgFalse;
            // Centres by the width of the true picture for both states. A 40 pixel cell with a 16
            // pixel picture starts 12 pixels in; in a 10 pixel cell the offset would be -3, and
            // max keeps it at the left edge.
            const int x = std::max(opt.rect.left(), opt.rect.left() + (opt.rect.width() - FGrid->_12ImgTrue.width()) / 2);
            p->drawPixmap(x, opt.rect.top(), img);
        } else {
            p->setPen(selecionada ? QColor(Qt::white) : QColor(Qt::black));
            p->setFont(opt.font);
            const QRect r = opt.rect.adjusted(2, 0, -2, 0);
            p->drawText(r, int(opt.displayAlignment | Qt::AlignVCenter),
                        opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, r.width()));
        }
        p->restore();
        // Called after restore, so the screen's handler gets the painter with the pen and font the
        // view gave it, not those set above.
        if (FGrid->_OnDrawColumnCell) FGrid->_OnDrawColumnCell(*p, opt.rect, col, selecionada);
    }

private:
    TDBGridC* FGrid;
};

TDBGridC::TDBGridC(QWidget* pai) : QTableView(pai)
{
    FTitulos = new TModeloTitulosC(this);
    // Once: the columns follow every reset (an open, a close, a reopen).
    connect(FTitulos, &QAbstractItemModel::modelReset, this, &TDBGridC::Reconstruir);
    setItemDelegate(new TDelegadoC(this));
    // The view's own sorting stays off because the dataset or the pager does the ordering, and the
    // arrow is part of the caption. Sections must still be clickable, or the header would not emit
    // sectionClicked.
    setSortingEnabled(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSectionsClickable(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { CliqueNoTitulo(s); });
    FLink.AoMudarAtivo = [this] { SincronizarCursor(); };
}

TDBGridC::~TDBGridC() = default;

// Row 0 is record 1: (0 + 1) % 2 is 1, so grey; row 1 gives 0, so white.
QColor TDBGridC::CorDaLinha(int linha) { return (linha + 1) % 2 ? QColor(233, 233, 233) : QColor(Qt::white); }

void TDBGridC::SetDataSource(ConjuntoDados* ds)
{
    if (FModelo && FModelo->conjunto() == ds) return;
    auto* antigo = FModelo;
    // FModelo must be replaced before setSourceModel: the proxy's reset calls Reconstruir at once,
    // and that reads FModelo. The old model is deleted only after the proxy has left it.
    FModelo = ds ? new dados::ModeloConjunto(ds, this) : nullptr;
    FTitulos->setSourceModel(FModelo);
    if (antigo) delete antigo;
    setModel(FTitulos);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        ConjuntoDados* d = DataSet();
        // View rows count from 0 and RecNo from 1, so row 4 is record 5. A move that came from the
        // dataset, or that is already on that record, is not sent back.
        if (FSincronizando || !d || !i.isValid() || d->RecNo() == i.row() + 1) return;
        try {
            d->SetRecNo(i.row() + 1);
        } catch (const dados::ErroDados& e) {
            RelatarControleDB(this, e.mensagem());
        }
    });
    if (FModelo)
        connect(FModelo, &dados::ModeloConjunto::linhaCorrenteMudou, this, [this] { SincronizarCursor(); });
    FLink.DefinirConjunto(ds);
    // The rebuild caused by the reset ran before FLink had the new dataset and, the first time,
    // before the view had a model, so the cursor could not be placed then.
    Reconstruir();
}

void TDBGridC::SincronizarCursor()
{
    ConjuntoDados* d = DataSet();
    if (!d || !model() || d->RecNo() < 1) return;
    // setCurrentIndex emits currentRowChanged synchronously; the flag keeps that handler from
    // moving the dataset again.
    FSincronizando = true;
    // Keeps the operator's column when the row changes; with no current cell column() is -1 and
    // becomes 0.
    const int coluna = std::max(0, currentIndex().column());
    setCurrentIndex(model()->index(d->RecNo() - 1, coluna));
    FSincronizando = false;
}

// FTodas owns the columns and FColunas only points to those of the fields now present, in view
// order. A field that comes back finds its old entry, with its caption, bold and visibility; only
// a new field takes its caption from DisplayLabel. The unique_ptr keeps each address stable while
// FTodas grows.
void TDBGridC::Reconstruir()
{
    FColunas.clear();
    const int n = FModelo ? FModelo->columnCount() : 0;
    for (int c = 0; c < n; ++c) {
        Campo* campo = FModelo->campoDaColuna(c);
        if (!campo) continue;
        TColunaDBGridC* col = nullptr;
        for (auto& t : FTodas)
            if (t->FieldName.compare(campo->FieldName(), Qt::CaseInsensitive) == 0) col = t.get();
        if (!col) {
            FTodas.push_back(std::make_unique<TColunaDBGridC>());
            col = FTodas.back().get();
            col->FieldName = campo->FieldName();
            col->Caption = campo->DisplayLabel();
        }
        col->Indice = c;
        FColunas.push_back(col);
    }
    AplicarVisibilidade();
    SincronizarCursor();
}

void TDBGridC::AplicarVisibilidade()
{
    for (const TColunaDBGridC* c : FColunas) setColumnHidden(c->Indice, !c->Visivel);
    FTitulos->Avisar();
}

TColunaDBGridC* TDBGridC::Coluna(const QString& campo) const
{
    for (TColunaDBGridC* c : FColunas)
        if (c->FieldName.toUpper() == campo.toUpper()) return c;
    return nullptr;
}

// Spaces and case are ignored: with "ATIVO, PAGO", the field "pago" is a marker.
bool TDBGridC::EhMarcador(const QString& campo) const
{
    const QStringList nomes = _11CampoMarcador.split(QLatin1Char(','));
    for (const QString& n : nomes)
        if (n.trimmed().compare(campo, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void TDBGridC::LimparTitulos()
{
    for (TColunaDBGridC* c : FColunas) {
        c->Negrito = false;
        c->Caption = orm::semSetasOrdenacao(c->Caption);
    }
    FTitulos->Avisar();
}

// Builds one ordering text from all the fields, for example "NOME ASC, DATA DESC", using a field's
// Origin when it has one and the given name otherwise.
bool TDBGridC::OrdenarPor(const std::vector<std::pair<QString, bool>>& campos, bool posicionarNoInicio)
{
    ConjuntoDados* d = DataSet();
    if (!_Paginacao || !d)
        return false;
    QStringList termos;
    for (const auto& [nome, desc] : campos) {
        const Campo* campo = d->FindField(nome);
        const QString origem = campo && !campo->Origin().isEmpty() ? campo->Origin() : nome;
        termos << origem + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    orm::TPaginacao& p = *_Paginacao;
    const QString texto = termos.join(QStringLiteral(", "));
    // The list is reopened only when the ordering differs or the dataset is closed; otherwise only
    // the page and the row move.
    if (p.CampoOrdenacao != texto || !d->Active()) {
        p.CampoOrdenacao = texto;
        p.TextoCampoOrdenado.clear();
        // PaginaTotal may be 0, so the page asked for is at least 1.
        p.PaginaAtual = posicionarNoInicio ? 1 : std::max(p.PaginaTotal(), 1);
        p.AbrirLista();
    }
    if (posicionarNoInicio) {
        if (p.PaginaAtual != 1)
            p.IrPara(1);
        d->First();
    } else {
        // Checked again after the reopening, since the total used above was read before it.
        if (p.PaginaTotal() > 0 && p.PaginaAtual != p.PaginaTotal())
            p.IrPara(p.PaginaTotal());
        d->Last();
    }
    return true;
}

void TDBGridC::Ordenar(const QString& campo)
{
    if (TColunaDBGridC* c = Coluna(campo)) OrdenarPelaColuna(c);
}

void TDBGridC::OrdenarPelaColuna(TColunaDBGridC* coluna)
{
    ConjuntoDados* d = DataSet();
    if (!coluna || !d) return;
    if (_03AntesdeOrdenarLista) _03AntesdeOrdenarLista(coluna);
    // Old arrows must go before the new one is appended, or captions would collect them on each
    // click.
    LimparTitulos();
    const QString seta = QStringLiteral(" ↓"), setaDesc = QStringLiteral(" ↑");
    if (_Paginacao) {
        const Campo* campo = d->FindField(coluna->FieldName);
        const QString origem = campo && !campo->Origin().isEmpty() ? campo->Origin() : coluna->FieldName;
        // Only an exact match with this column's ascending text turns to descending, so a third
        // click is ascending again, and so is the first click after a multi-field ordering.
        const bool desc = _Paginacao->CampoOrdenacao == origem + QStringLiteral(" ASC");
        const QString titulo = coluna->Caption + (desc ? setaDesc : seta);
        coluna->Caption = titulo;
        FTitulos->Avisar();
        _Paginacao->Ordenar(origem, desc, titulo);
        // Bold is set after the pager has run, by looking for the caption that carries the new
        // arrow.
        for (TColunaDBGridC* c : FColunas)
            if (c->Caption == titulo) {
                c->Negrito = true;
                break;
            }
    } else {
        // Same alternation in memory, kept in IndexFieldNames: "NOME ASC" becomes "NOME DESC", and
        // anything else becomes "NOME ASC".
        const bool desc = d->IndexFieldNames() == coluna->FieldName + QStringLiteral(" ASC");
        coluna->Caption += desc ? setaDesc : seta;
        coluna->Negrito = true;
        d->SetIndexFieldNames(coluna->FieldName + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    FTitulos->Avisar();
    if (_09DBLookupOrdenacao) _09DBLookupOrdenacao->SetKeyValue(0);
    if (_04DepoisdeOrdenarLista) _04DepoisdeOrdenarLista(coluna);
}

void TDBGridC::CliqueNoTitulo(int secao)
{
    if (!_01OrdenaPorTitulo || secao < 0 || secao >= int(FColunas.size())) return;
    try {
        OrdenarPelaColuna(FColunas[secao]);
    } catch (const dados::ErroDados& e) {
        RelatarControleDB(this, e.mensagem());
    } catch (const std::exception& e) {
        RelatarControleDB(this, erros::RegistrarErroOperador(e, QStringLiteral("TDBGridC.CliqueNoTitulo")));
    }
}

void TDBGridC::ExecutarMarcador()
{
    ConjuntoDados* d = DataSet();
    const int col = currentIndex().column();
    if (!d || d->IsEmpty() || col < 0 || col >= int(FColunas.size()) || !EhMarcador(FColunas[col]->FieldName))
        return;
    Campo* campo = d->FindField(FColunas[col]->FieldName);
    if (!campo) return;
    try {
        // Edit is called only when the dataset is not already editing or inserting, so a marker
        // click joins changes already under way.
        if (d->State() != dados::EstadoConjunto::Edicao && d->State() != dados::EstadoConjunto::Insercao) d->Edit();
        campo->SetValue(!campo->AsBoolean());
    } catch (const dados::ErroDados& e) {
        RelatarControleDB(this, e.mensagem());
        return;
    }
    if (_11ApplyAposMarcador && d->CachedUpdates()) {
        // A refused write keeps the change pending: the operator reads why.
        try {
            d->CheckBrowseMode();
            d->ApplyUpdates();
        } catch (const dados::ErroDados& e) {
            RelatarControleDB(this, e.mensagem());
        }
    }
    // Reached even when ApplyUpdates was refused, but not when the toggle itself failed.
    if (_OnDepoisExecutarMarcador) _OnDepoisExecutarMarcador();
}

void TDBGridC::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (_OnDblClick) _OnDblClick();
}

void TDBGridC::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && _OnEnter) {
        _OnEnter();
        return;
    }
    QTableView::keyPressEvent(e);
}

// The toggle comes before _OnMouseUP, so that handler sees the field already changed.
// ExecutarMarcador checks the current column itself, so a click on an ordinary column toggles
// nothing.
void TDBGridC::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && _10UsaCampoMarcador && !_11CampoMarcador.isEmpty() && DataSet())
        ExecutarMarcador();
    if (_OnMouseUP) _OnMouseUP(e->button(), e->modifiers(), e->position().toPoint());
}

} // namespace mesalto::controles
