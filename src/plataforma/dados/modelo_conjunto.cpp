/*
 * Shows a dataset as a Qt table by caching which fields are visible and how many rows there were
 * at the last reset. Signals from the dataset either rebuild that cache in reiniciar() or are
 * translated into view signals. Cell and header reads go through campoDaColuna(), which maps a
 * view column to a field and tolerates a cache that has gone stale.
 */
#include "plataforma/dados/modelo_conjunto.h"

namespace mesalto::dados {

ModeloConjunto::ModeloConjunto(ConjuntoDados* ds, QObject* pai) : QAbstractTableModel(pai), m_ds(ds) {
    connect(ds, &ConjuntoDados::dadosMudaram, this, &ModeloConjunto::reiniciar);
    connect(ds, &ConjuntoDados::estadoMudou, this, [this](EstadoConjunto e) {
        // A state change that keeps the row count does not reset, because a reset makes views drop
        // their selection.
        if (e == EstadoConjunto::Inativo || m_linhas != (m_ds ? m_ds->RecordCount() : 0))
            reiniciar();
    });
    connect(ds, &ConjuntoDados::linhaMudou, this, [this](int linha) {
        // Rows outside the cached count are unknown to the views, and with no columns the
        // right-hand index would be invalid.
        if (linha >= 0 && linha < m_linhas && !m_colunas.empty())
            emit dataChanged(index(linha, 0), index(linha, int(m_colunas.size()) - 1));
    });
    connect(ds, &ConjuntoDados::cursorMoveu, this, [this] {
        // RecNo() counts from 1 and view rows from 0, so record 3 is announced as row 2.
        emit linhaCorrenteMudou(m_ds && m_ds->RecNo() > 0 ? m_ds->RecNo() - 1 : -1);
    });
    // QPointer is already null when destroyed is emitted, so this reset empties the model.
    connect(ds, &QObject::destroyed, this, &ModeloConjunto::reiniciar);
    reiniciar();
}

void ModeloConjunto::recarregar() { reiniciar(); }

void ModeloConjunto::reiniciar() {
    beginResetModel();
    m_colunas.clear();
    m_linhas = 0;
    if (m_ds) {
        for (int i = 0; i < m_ds->FieldCount(); ++i)
            if (m_ds->Field(i).Visible())
                m_colunas.push_back(i);
        m_linhas = m_ds->Active() ? m_ds->RecordCount() : 0;
    }
    endResetModel();
}

Campo* ModeloConjunto::campoDaColuna(int coluna) const {
    // The last test covers a dataset that lost fields since the reset.
    if (!m_ds || coluna < 0 || coluna >= int(m_colunas.size()) || m_colunas[coluna] >= m_ds->FieldCount())
        return nullptr;
    return &m_ds->Field(m_colunas[coluna]);
}

int ModeloConjunto::colunaDoCampo(const QString& nome) const {
    // The result is a view column, not a field index: with fields 0 and 2 visible, field 2 is
    // column 1.
    for (int i = 0; i < int(m_colunas.size()); ++i)
        if (Campo* c = campoDaColuna(i); c && c->FieldName().compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int ModeloConjunto::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_linhas; }

int ModeloConjunto::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloConjunto::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= m_linhas)
        return {};
    Campo* c = campoDaColuna(indice.column());
    if (!c)
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return c->TextoNaLinha(indice.row());
    case Qt::EditRole:
        return c->ValorNaLinha(indice.row());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c->Alignment() | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ModeloConjunto::headerData(int secao, Qt::Orientation o, int papel) const {
    if (papel != Qt::DisplayRole)
        return {};
    if (o == Qt::Vertical)
        return secao + 1;
    Campo* c = campoDaColuna(secao);
    return c ? QVariant(c->DisplayLabel()) : QVariant();
}

} // namespace mesalto::dados
