#pragma once
// The weight of an item sold by the kilogram typed by the operator, where the
// workstation has no integrated scale.

#include "mesa_telas/dialogos_v2.h"

class QLineEdit;

namespace mesalto::mesa_telas {

class TFPesoDigitadoRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFPesoDigitadoRestV2(const QString& ADescricao, QWidget* APai = nullptr);
    static bool Executar(const QString& ADescricao, double& APeso);

    QLineEdit* Campo() const { return FCampo; }
    double Peso() const { return FPeso; }
    // Confirms the typed weight; a toast and false when it is not one.
    bool Confirmar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* FCampo;
    double FPeso = 0;
};

} // namespace mesalto::mesa_telas
