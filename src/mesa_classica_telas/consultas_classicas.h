#pragma once
// "Comandas em aberto" and "Pesquisa Preço" of the classic window.

#include "mesa/classica_consultas.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace mesalto::mesa_classica_telas {

class TFAlertaComanda : public QDialog {
    Q_OBJECT
public:
    explicit TFAlertaComanda(bd::Conexao& c, QWidget* parent = nullptr);
    // The rows shown.
    int Reabrir();
    QTableWidget* Grade() const { return m_grade; }
    QRadioButton* OrdemMesa() const { return m_mesa; }

private:
    bd::Conexao& m_c;
    QTableWidget* m_grade;
    QRadioButton *m_duracao, *m_mesa;
};

class TFPesqPreco : public QDialog {
    Q_OBJECT
public:
    explicit TFPesqPreco(bd::Conexao& c, QWidget* parent = nullptr);
    QLineEdit* Busca() const { return m_busca; }
    QTableWidget* Grade() const { return m_grade; }
    void Filtrar(const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    QVector<mesa::TPrecoProduto> m_lista;
    QLineEdit* m_busca;
    QTableWidget* m_grade;
};

} // namespace mesalto::mesa_classica_telas
