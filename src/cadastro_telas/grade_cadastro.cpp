#include "cadastro_telas/grade_cadastro.h"

#include "plataforma/dados/campo.h"
#include "plataforma/dados/modelo_conjunto.h"

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace mesalto::cadastro {

namespace {
const QString SetaCrescente = QStringLiteral(" ↓");
const QString SetaDecrescente = QStringLiteral(" ↑");

QString semSetas(QString t)
{
    t.remove(SetaCrescente, Qt::CaseInsensitive);
    t.remove(SetaDecrescente, Qt::CaseInsensitive);
    return t;
}
} // namespace

// Titles (with their marks) and bold title font come from the grid.
class ModeloTitulos : public QIdentityProxyModel {
public:
    explicit ModeloTitulos(TGradeCadastro* g) : QIdentityProxyModel(g), m_g(g) {}
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal) {
            if (papel == Qt::DisplayRole)
                return m_g->TituloDaColuna(secao);
            if (papel == Qt::FontRole && m_g->TituloNegrito(secao)) {
                QFont f = m_g->font();
                f.setBold(true);
                return f;
            }
        }
        return QIdentityProxyModel::headerData(secao, o, papel);
    }
    void avisarTitulos()
    {
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

private:
    TGradeCadastro* m_g;
};

TGradeCadastro::TGradeCadastro(QWidget* pai) : QTableView(pai)
{
    setObjectName(QStringLiteral("DGLista"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(233,233,233); background: white; }"));
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (OrdenaPorTitulo)
            OrdenarPelaColuna(c);
    });
    m_titulos = new ModeloTitulos(this);
}

TGradeCadastro::~TGradeCadastro() = default;

void TGradeCadastro::SetDados(dados::ConjuntoDados* ds)
{
    m_ds = ds;
    delete m_modelo;
    m_modelo = nullptr;
    if (!ds) {
        setModel(nullptr);
        return;
    }
    m_modelo = new dados::ModeloConjunto(ds, this);
    m_titulos->setSourceModel(m_modelo);
    setModel(m_titulos);
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        aplicarVisibilidade();
        seguirCursor(m_ds && m_ds->RecNo() > 0 ? m_ds->RecNo() - 1 : -1);
    });
    connect(m_modelo, &dados::ModeloConjunto::linhaCorrenteMudou, this, &TGradeCadastro::seguirCursor);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (m_movendo || !m_ds || !i.isValid() || !m_ds->Active())
            return;
        if (m_ds->RecNo() != i.row() + 1 && m_ds->State() == dados::EstadoConjunto::Navegacao) {
            m_movendo = true;
            m_ds->SetRecNo(i.row() + 1);
            m_movendo = false;
        }
    });
    aplicarVisibilidade();
    seguirCursor(ds->RecNo() > 0 ? ds->RecNo() - 1 : -1);
}

void TGradeCadastro::seguirCursor(int linha)
{
    if (m_movendo || !model())
        return;
    m_movendo = true;
    if (linha < 0 || linha >= model()->rowCount())
        selectionModel()->clearCurrentIndex();
    else {
        const QModelIndex i = model()->index(linha, std::max(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(i);
    }
    m_movendo = false;
}

int TGradeCadastro::Colunas() const { return m_modelo ? m_modelo->columnCount() : 0; }

QString TGradeCadastro::CampoDaColuna(int coluna) const
{
    const dados::Campo* c = m_modelo ? m_modelo->campoDaColuna(coluna) : nullptr;
    return c ? c->FieldName() : QString();
}

const TGradeCadastro::EstadoColuna* TGradeCadastro::estadoConst(int coluna) const
{
    const auto it = m_colunas.find(CampoDaColuna(coluna));
    return it == m_colunas.end() ? nullptr : &it->second;
}

TGradeCadastro::EstadoColuna& TGradeCadastro::estado(int coluna)
{
    const QString campo = CampoDaColuna(coluna);
    auto it = m_colunas.find(campo);
    if (it == m_colunas.end()) {
        const dados::Campo* c = m_modelo->campoDaColuna(coluna);
        it = m_colunas.emplace(campo, EstadoColuna{c ? c->DisplayLabel() : campo, true, false}).first;
    }
    return it->second;
}

QString TGradeCadastro::TituloDaColuna(int coluna) const
{
    if (const EstadoColuna* e = estadoConst(coluna))
        return e->Titulo;
    const dados::Campo* c = m_modelo ? m_modelo->campoDaColuna(coluna) : nullptr;
    return c ? c->DisplayLabel() : QString();
}

bool TGradeCadastro::TituloNegrito(int coluna) const
{
    const EstadoColuna* e = estadoConst(coluna);
    return e && e->Negrito;
}

bool TGradeCadastro::ColunaVisivel(int coluna) const
{
    const EstadoColuna* e = estadoConst(coluna);
    return !e || e->Visivel;
}

QStringList TGradeCadastro::ColunasVisiveis() const
{
    QStringList r;
    for (int i = 0; i < Colunas(); ++i)
        if (ColunaVisivel(i))
            r << CampoDaColuna(i);
    return r;
}

void TGradeCadastro::aplicarVisibilidade()
{
    for (int i = 0; i < Colunas(); ++i)
        setColumnHidden(i, !ColunaVisivel(i));
    m_titulos->avisarTitulos();
}

std::vector<ColunaGrade> TGradeCadastro::ColunasGrade() const
{
    std::vector<ColunaGrade> r;
    for (int i = 0; i < Colunas(); ++i)
        r.push_back({CampoDaColuna(i), TituloDaColuna(i), ColunaVisivel(i)});
    return r;
}

void TGradeCadastro::AplicarColunasGrade(const std::vector<ColunaGrade>& colunas)
{
    for (int i = 0; i < Colunas(); ++i) {
        for (const ColunaGrade& c : colunas) {
            if (c.Campo == CampoDaColuna(i)) {
                EstadoColuna& e = estado(i);
                e.Titulo = c.Titulo;
                e.Visivel = c.Visivel;
            }
        }
    }
    aplicarVisibilidade();
}

void TGradeCadastro::RestaurarPadrao()
{
    m_colunas.clear();
    if (m_ds)
        AplicarColunasGrade(ColunasPadrao(*m_ds));
    aplicarVisibilidade();
}

void TGradeCadastro::LimparTitulos()
{
    for (auto& [campo, e] : m_colunas) {
        e.Negrito = false;
        e.Titulo = semSetas(e.Titulo);
    }
    m_titulos->avisarTitulos();
}

void TGradeCadastro::OrdenarPelaColuna(int coluna)
{
    if (!m_ds || coluna < 0 || coluna >= Colunas())
        return;
    LimparTitulos();
    const QString campo = CampoDaColuna(coluna);
    EstadoColuna& e = estado(coluna);
    const bool crescente = m_ds->IndexFieldNames() != campo + QStringLiteral(" ASC");
    e.Titulo += crescente ? SetaCrescente : SetaDecrescente;
    e.Negrito = true;
    m_ds->SetIndexFieldNames(campo + (crescente ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    m_titulos->avisarTitulos();
    if (LimparOrdenacaoSalva)
        LimparOrdenacaoSalva();
    if (DepoisDeOrdenar)
        DepoisDeOrdenar();
}

void TGradeCadastro::Ordenar(const QString& campo)
{
    for (int i = 0; i < Colunas(); ++i) {
        if (CampoDaColuna(i).toUpper() == campo.toUpper()) {
            OrdenarPelaColuna(i);
            return;
        }
    }
}

// One line per column: field, visible (0/1), width and caption, tab-separated.
QString TGradeCadastro::LayoutAtual() const
{
    QStringList linhas;
    for (int i = 0; i < Colunas(); ++i)
        linhas << QStringList{CampoDaColuna(i), ColunaVisivel(i) ? QStringLiteral("1") : QStringLiteral("0"),
                              QString::number(columnWidth(i)), semSetas(TituloDaColuna(i))}
                      .join(QLatin1Char('\t'));
    return linhas.join(QLatin1Char('\n'));
}

bool TGradeCadastro::AplicarLayout(const QString& texto)
{
    struct Lida {
        QString Campo, Titulo;
        bool Visivel;
        int Largura;
    };
    std::vector<Lida> lidas;
    for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList p = linha.split(QLatin1Char('\t'));
        bool ok = false;
        const int largura = p.size() == 4 ? p[2].toInt(&ok) : 0;
        if (!ok || p[0].isEmpty() || (p[1] != QLatin1String("0") && p[1] != QLatin1String("1")) || largura < 0)
            return false;
        lidas.push_back({p[0], p[3], p[1] == QLatin1String("1"), largura});
    }
    for (const Lida& l : lidas) {
        for (int i = 0; i < Colunas(); ++i) {
            if (CampoDaColuna(i) != l.Campo)
                continue;
            EstadoColuna& e = estado(i);
            e.Titulo = l.Titulo;
            e.Visivel = l.Visivel;
            e.Negrito = false;
            if (l.Largura > 0)
                setColumnWidth(i, l.Largura);
        }
    }
    aplicarVisibilidade();
    return true;
}

int TGradeCadastro::TamanhoFonte() const { return font().pointSize(); }

void TGradeCadastro::SetTamanhoFonte(int pontos)
{
    if (pontos <= 0)
        return;
    QFont f = font();
    f.setPointSize(pontos);
    setFont(f);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

bool TGradeCadastro::Negrito() const { return font().bold(); }

void TGradeCadastro::SetNegrito(bool negrito)
{
    QFont f = font();
    f.setBold(negrito);
    setFont(f);
}

void TGradeCadastro::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Enter) {
        Enter();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TGradeCadastro::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    if (DuploClique)
        DuploClique();
}

} // namespace mesalto::cadastro
