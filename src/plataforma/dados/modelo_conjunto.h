#pragma once
// ModeloConjunto: a QAbstractTableModel over a ConjuntoDados for Qt views.
// Columns are the dataset's visible fields (header = DisplayLabel); rows are
// the visible rows in sort order. DisplayRole gives DisplayText, EditRole the
// raw value, TextAlignmentRole the field's alignment. It follows the dataset:
// dadosMudaram and open/close reset the model, linhaMudou emits dataChanged
// for that row. While the dataset's controls are disabled it keeps showing
// the row count of the last reset (cells beyond it read empty).

#include "plataforma/dados/conjunto.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace mesalto::dados {

class ModeloConjunto : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConjunto(ConjuntoDados* ds, QObject* pai = nullptr);

    ConjuntoDados* conjunto() const { return m_ds; }
    // Field shown in view column `coluna`, nullptr outside.
    Campo* campoDaColuna(int coluna) const;
    int colunaDoCampo(const QString& nome) const;
    // Re-reads the visible fields (after Visible changed).
    void recarregar();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

signals:
    // Row (0-based) of the dataset's current record after it moved; -1 when none.
    void linhaCorrenteMudou(int linha);

private:
    void reiniciar();
    QPointer<ConjuntoDados> m_ds;
    std::vector<int> m_colunas;
    int m_linhas = 0;
};

} // namespace mesalto::dados
