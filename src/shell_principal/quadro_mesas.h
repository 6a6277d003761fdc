#pragma once
// The board of tables: one painted panel per table (name, status, customer,
// a colour marker and a state badge), laid out in a fixed number of columns.

#include "shell/principal_regras.h"

#include <QWidget>
#include <vector>

namespace mesalto::shell {

struct TPainelMesa {
    int CodMesa = 0;
    QString Nome, Status, NomeCliente;
    TEstadoPainelMesa Estado = TEstadoPainelMesa::Livre;
};

class TQuadroMesas : public QWidget {
    Q_OBJECT
public:
    explicit TQuadroMesas(QWidget* parent = nullptr);

    void DefinirPaineis(std::vector<TPainelMesa> paineis);
    const std::vector<TPainelMesa>& Paineis() const { return m_paineis; }
    void DefinirAtual(int indice);
    int Atual() const { return m_atual; }
    void DefinirGrade(int colunas, int alturaPainel);
    void DefinirFontes(int tamanhoNome, int tamanhoStatus);
    void DefinirFundo(const QColor& cor);
    // The rectangle of panel `indice` (for tests and the popup).
    QRect RetanguloPainel(int indice) const;
    int PainelEm(const QPoint& p) const;
    QSize sizeHint() const override;

signals:
    void AtualMudou(int indice);
    void Clicado(int indice);
    void DuploClique(int indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ajustarAltura();
    std::vector<TPainelMesa> m_paineis;
    int m_atual = -1;
    int m_colunas = 6;
    int m_alturaPainel = 49;
    int m_fonteNome = 0, m_fonteStatus = 0;
    QColor m_fundo{102, 151, 216};
};

} // namespace mesalto::shell
