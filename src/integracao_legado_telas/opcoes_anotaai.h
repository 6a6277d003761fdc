#pragma once
// "Opcoes Pedido Anota AI": one AnotaAI order's data and "Finalizar", which
// finishes it here only (the platform is not told).

#include <QDialog>

class QLabel;
class QPushButton;

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

class TIntegracaoAnotaAI;

class TFOpcoesPedidoAnotaAI : public QDialog {
    Q_OBJECT
public:
    TFOpcoesPedidoAnotaAI(bd::Conexao& c, TIntegracaoAnotaAI& integracao, QWidget* parent = nullptr);

    QString id;
    QLabel* Rotulo(const QString& nome) const;
    QPushButton* Botao(const QString& nome) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Carregar();
    void Finalizar();

    bd::Conexao& m_c;
    TIntegracaoAnotaAI& m_i;
    int m_numero = 0, m_codEntrega = 0;
};

// Nothing for a blank id; otherwise the form, modal, freed afterwards.
void AbrirOpcoesPedidoAnotaAI(bd::Conexao& c, TIntegracaoAnotaAI& integracao, const QString& Id,
                              QWidget* parent = nullptr);

} // namespace mesalto::integracao
