/*
 * Two dialogs that each keep a dataset of their own beside the grid, plus the input widgets that
 * steer it. The first is filled again through Reabrir, which answers with the row count; the
 * second is narrowed by a text through Filtrar, which it remembers in m_texto.
 */
#pragma once
// "Comandas em aberto" and "Pesquisa Preço" of the classic window.

#include "mesa/classica_consultas.h"
#include "plataforma/dados/conjunto.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace mesalto::controles {
class TDBGridC;
}

namespace mesalto::mesa_classica_telas {

class TFAlertaComanda : public QDialog {
    Q_OBJECT
public:
    explicit TFAlertaComanda(bd::Conexao& c, QWidget* parent = nullptr);
    // The rows shown.
    int Reabrir();
    controles::TDBGridC* Grade() const { return m_grade; }
    QRadioButton* OrdemMesa() const { return m_mesa; }

private:
    // Held by reference and not owned: the connection must outlive the dialog.
    bd::Conexao& m_c;
    dados::ConjuntoDados m_lista;
    controles::TDBGridC* m_grade;
    QRadioButton *m_duracao, *m_mesa;
};

class TFPesqPreco : public QDialog {
    Q_OBJECT
public:
    explicit TFPesqPreco(bd::Conexao& c, QWidget* parent = nullptr);
    QLineEdit* Busca() const { return m_busca; }
    controles::TDBGridC* Grade() const { return m_grade; }
    void Filtrar(const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bd::Conexao& m_c;
    // Kept next to m_precos, the dataset, so the two have to be kept in step.
    QVector<mesa::TPrecoProduto> m_lista;
    QString m_texto;  // what the list is filtered by
    dados::ConjuntoDados m_precos;
    QLineEdit* m_busca;
    controles::TDBGridC* m_grade;
};

} // namespace mesalto::mesa_classica_telas
