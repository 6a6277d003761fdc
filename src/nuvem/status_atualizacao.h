#pragma once
// The small window shown while upgrade steps run: a borderless 593×226 form
// centred on the desktop with "Aguarde Realizando Atualização do Sistema." and
// a progress bar carrying the status line.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace mesalto::nuvem {

class TFStatusAtualizacao : public QWidget {
    Q_OBJECT
public:
    explicit TFStatusAtualizacao(QWidget* pai = nullptr);

    // Shows the window with "Atualizando Banco de Dados" and the bar at 0.
    void mostrar();
    // "Atualizando Banco de Dados Etapa : <passo> De : <ultimo>", bar at passo.
    void etapa(int passo, int ultimo);

    QString textoStatus() const;

private:
    QLabel* m_status;
    QProgressBar* m_barra;
};

} // namespace mesalto::nuvem
