#pragma once
// The dashboard's filter row: its controls side by side while the window is
// wide enough, wrapping to a second row on a narrower screen (1024 px), the
// last control (the note) kept at the right edge.

#include <QLayout>
#include <QList>

namespace mesalto::bi {

class TFaixaFiltroBI : public QLayout {
public:
    explicit TFaixaFiltroBI(QWidget* pai);
    ~TFaixaFiltroBI() override;
    // Items are laid out in order; the one added by AcrescentarADireita sits
    // at the right end of the last row.
    void AcrescentarADireita(QWidget* w);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_itens.size()); }
    QLayoutItem* itemAt(int i) const override { return m_itens.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return arrumar(QRect(0, 0, largura, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    int arrumar(const QRect& r, bool aplicar) const;
    QList<QLayoutItem*> m_itens;
    QLayoutItem* m_direita = nullptr;
};

} // namespace mesalto::bi
