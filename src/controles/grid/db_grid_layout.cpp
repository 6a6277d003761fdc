/*
 * Fits column widths to their content, saves and restores how the user arranged the columns, and
 * sets the grid's font. Titles, visibility and bold live in the objects of FColunas, while widths
 * live in the view. Each method that rewrites titles and visibility changes the column objects
 * first and calls AplicarVisibilidade last. LayoutAtual writes the text that AplicarLayout reads,
 * so the two must change together.
 */
#include "controles/grid/db_grid.h"

#include "controles/foundation/texto.h"
#include "orm/paginacao.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/modelo_conjunto.h"

#include <QHeaderView>

#include <algorithm>

namespace mesalto::controles {

void TDBGridC::LargurasPeloConteudo(const TLargurasPeloConteudoC& opcoes)
{
    // The columns are measured in every call; AoChegarLinhas only decides whether the options are
    // kept for measuring again when the model changes.
    FLargurasPeloConteudo.reset();
    if (opcoes.AoChegarLinhas)
        FLargurasPeloConteudo = opcoes;
    // With no model yet the flag stays false, so a later call can still connect. Once set, it
    // keeps repeated calls from stacking connections that would measure several times per signal.
    if (opcoes.AoChegarLinhas && !FMedidaLigada && model()) {
        FMedidaLigada = true;
        // Connected after the header's own: a reset forgets the section sizes.
        const auto medir = [this] {
            // The options are read when the signal arrives. A later call with other options thus
            // changes what these connections do, and one without AoChegarLinhas silences them.
            if (FLargurasPeloConteudo)
                MedirPeloConteudo(*FLargurasPeloConteudo);
        };
        connect(model(), &QAbstractItemModel::modelReset, this, medir);
        connect(model(), &QAbstractItemModel::columnsInserted, this, medir);
        connect(model(), &QAbstractItemModel::rowsInserted, this, medir);
        connect(model(), &QAbstractItemModel::dataChanged, this, medir);
    }
    MedirPeloConteudo(opcoes);
}

void TDBGridC::MedirPeloConteudo(const TLargurasPeloConteudoC& opcoes)
{
    const QAbstractItemModel* m = model();
    if (!m)
        return;
    QFont fonte = font();
    if (opcoes.Negrito)
        fonte.setBold(true);
    QHeaderView* h = horizontalHeader();
    for (int c = 0; c < m->columnCount(); ++c) {
        // A hidden column keeps its width and resize mode.
        if (isColumnHidden(c))
            continue;
        // The header's own size for the title is in bold, as it paints the
        // sections of a selected row; and 8 of air on each side of the title
        // in its font (bold while its column orders the rows).
        const QVariant f = m->headerData(c, Qt::Horizontal, Qt::FontRole);
        const QFont fonteTitulo = f.canConvert<QFont>() ? f.value<QFont>() : h->font();
        // With a title 60 wide, a header hint of 70 and cells 90 wide, the title needs 76, the
        // cells 100, and the column gets 100.
        const int titulo = std::max(h->sectionSizeHint(c),
                                    LarguraDoTexto(fonteTitulo, m->headerData(c, Qt::Horizontal).toString()) + 16);
        // The cells keep 2 in from each side; the rest is air before the grid line.
        const int linhas = LarguraDoMaisLargo(fonte, m->rowCount(), [m, c](int r) {
                               return m->index(r, c).data(Qt::DisplayRole).toString();
                           }) + 10;
        // The empty test matters because CampoDaColuna answers an empty name outside its range,
        // which would equal an empty Elastica.
        const bool estica =
            !opcoes.Elastica.isEmpty() && CampoDaColuna(c).compare(opcoes.Elastica, Qt::CaseInsensitive) == 0;
        // Both cases set the mode, so a column stretched by an earlier measure becomes adjustable
        // again. Qt sizes a stretched section from the space left over.
        h->setSectionResizeMode(c, estica ? QHeaderView::Stretch : QHeaderView::Interactive);
        setColumnWidth(c, std::max(titulo, linhas));
    }
}

QString TDBGridC::CampoDaColuna(int coluna) const
{
    return coluna >= 0 && coluna < Colunas() ? FColunas[coluna]->FieldName : QString();
}

QString TDBGridC::TituloDaColuna(int coluna) const
{
    return coluna >= 0 && coluna < Colunas() ? FColunas[coluna]->Caption : QString();
}

bool TDBGridC::TituloNegrito(int coluna) const { return coluna >= 0 && coluna < Colunas() && FColunas[coluna]->Negrito; }

bool TDBGridC::ColunaVisivel(int coluna) const { return coluna >= 0 && coluna < Colunas() && FColunas[coluna]->Visivel; }

QStringList TDBGridC::ColunasVisiveis() const
{
    QStringList r;
    for (const TColunaDBGridC* c : FColunas)
        if (c->Visivel) r << c->FieldName;
    return r;
}

std::vector<cadastro::ColunaGrade> TDBGridC::ColunasGrade() const
{
    std::vector<cadastro::ColunaGrade> r;
    for (const TColunaDBGridC* c : FColunas) r.push_back({c->FieldName, c->Caption, c->Visivel});
    return r;
}

void TDBGridC::AplicarColunasGrade(const std::vector<cadastro::ColunaGrade>& colunas)
{
    // Fields match by exact name. Columns the list leaves out keep their state, and when a field
    // is listed twice the last entry wins.
    for (TColunaDBGridC* c : FColunas)
        for (const cadastro::ColunaGrade& g : colunas)
            if (g.Campo == c->FieldName) {
                c->Caption = g.Titulo;
                c->Visivel = g.Visivel;
            }
    AplicarVisibilidade();
}

void TDBGridC::RestaurarPadrao()
{
    for (TColunaDBGridC* c : FColunas) {
        const dados::Campo* campo = FModelo ? FModelo->campoDaColuna(c->Indice) : nullptr;
        // The field's label is the first choice and the bare field name the fallback; without a
        // dataset these values are final.
        c->Caption = campo ? campo->DisplayLabel() : c->FieldName;
        c->Visivel = true;
        c->Negrito = false;
    }
    // This overrides title and visibility for the fields it lists, but leaves the bold reset above
    // as it is.
    if (DataSet()) AplicarColunasGrade(cadastro::ColunasPadrao(*DataSet()));
    AplicarVisibilidade();
}

void TDBGridC::OrdenarPelaColuna(int coluna)
{
    if (coluna >= 0 && coluna < Colunas()) OrdenarPelaColuna(FColunas[coluna]);
}

QString TDBGridC::LayoutAtual() const
{
    QStringList linhas;
    // One line per column with four tab-separated parts: field, 1 or 0, width, title. A column
    // hidden in the view has width 0, which AplicarLayout reads as "keep the present width".
    for (const TColunaDBGridC* c : FColunas)
        linhas << QStringList{c->FieldName, c->Visivel ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::number(columnWidth(c->Indice)), orm::semSetasOrdenacao(c->Caption)}
                      .join(QLatin1Char('\t'));
    return linhas.join(QLatin1Char('\n'));
}

// A text with one unreadable line changes nothing.
bool TDBGridC::AplicarLayout(const QString& texto)
{
    struct Lida {
        QString Campo, Titulo;
        bool Visivel;
        int Largura;
    };
    std::vector<Lida> lidas;
    // Empty lines are skipped, so an empty text applies no column and still returns true.
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = linha.split(QLatin1Char('\t'));
        bool ok = false;
        // Without exactly four parts ok stays false and the line is refused. "NOME", "1", "120",
        // "Nome" is read; a width of "-5" or "12x" is not.
        const int largura = p.size() == 4 ? p[2].toInt(&ok) : 0;
        if (!ok || p[0].isEmpty() || (p[1] != QLatin1String("0") && p[1] != QLatin1String("1")) || largura < 0)
            return false;
        lidas.push_back({p[0], p[3], p[1] == QLatin1String("1"), largura});
    }
    for (const Lida& l : lidas)
        for (TColunaDBGridC* c : FColunas) {
            if (c->FieldName != l.Campo) continue;
            c->Caption = l.Titulo;
            c->Visivel = l.Visivel;
            // The saved text carries no bold mark, so a restored column goes back to plain.
            c->Negrito = false;
            if (l.Largura > 0) setColumnWidth(c->Indice, l.Largura);
        }
    AplicarVisibilidade();
    return true;
}

int TDBGridC::TamanhoFonte() const { return font().pointSize(); }

void TDBGridC::SetTamanhoFonte(int pontos)
{
    // Qt takes only sizes above zero, and pointSize() gives -1 for a font set in pixels, so a size
    // read from TamanhoFonte can be passed back here harmlessly.
    if (pontos <= 0) return;
    QFont f = font();
    f.setPointSize(pontos);
    setFont(f);
    // Row height follows the text: a font 16 high gives rows of 22.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

bool TDBGridC::Negrito() const { return font().bold(); }

void TDBGridC::SetNegrito(bool negrito)
{
    QFont f = font();
    f.setBold(negrito);
    setFont(f);
}

} // namespace mesalto::controles
