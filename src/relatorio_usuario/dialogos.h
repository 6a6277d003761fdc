#pragma once
// The two small dialogs of printing: the filter values of a user report and
// the page orientation of a grid print.

#include "relatorio_usuario/impressao.h"

#include <QDialog>
#include <QLineEdit>
#include <vector>

namespace mesalto::relatorio_usuario {

// "Filtro Relatório": one label "<caption> (<filtro>)" and one value box per
// filter (dates get a date mask), the stored defaults filled in. F9 confirms,
// F10 cancels.
class TFFiltroRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFFiltroRelatorio(const std::vector<FiltroPedido>& filtros, QWidget* pai = nullptr);
    bool Confirmou = false;
    // The values typed, in the filters' order.
    std::vector<QString> Valores() const;
    QLineEdit* Edicao(int i) const { return m_edicoes.at(size_t(i)); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void confirmar();
    void cancelar();
    std::vector<QLineEdit*> m_edicoes;
};

// Shows the filter dialog; false when cancelled. Fills the values typed.
bool PedirFiltrosRelatorio(std::vector<FiltroPedido>& filtros, QWidget* pai = nullptr);

// "Orientação de Impressão": "Retrato" (F9) gives 0, "Paisagem" (F10) 1.
class TFSelecionaOrientacao : public QDialog {
    Q_OBJECT
public:
    explicit TFSelecionaOrientacao(QWidget* pai = nullptr);
    int orientacao = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace mesalto::relatorio_usuario
