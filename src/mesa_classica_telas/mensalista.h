#pragma once
// "Mensalista": the statement of a monthly customer for a period.

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;

namespace mesalto::bd {
class Conexao;
}

namespace mesalto::mesa_classica_telas {

class TFMensalista : public QDialog {
    Q_OBJECT
public:
    // AGerar: runs the statement (customer, start, end); raises its error.
    TFMensalista(bd::Conexao& c, std::function<void(int, const QString&, const QString&)> AGerar,
                 std::function<void(const QString&)> AMensagem, QWidget* parent = nullptr);
    QComboBox* dblCliente() const { return m_cliente; }
    QLineEdit* Codigo() const { return m_cod; }
    QLineEdit* Inicio() const { return m_d1; }
    QLineEdit* Fim() const { return m_d2; }
    void Gerar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& m_c;
    std::function<void(int, const QString&, const QString&)> m_gerar;
    std::function<void(const QString&)> m_msg;
    QComboBox* m_cliente;
    QLineEdit *m_cod, *m_d1, *m_d2;
};

} // namespace mesalto::mesa_classica_telas
