#pragma once
// The weight of an item sold by the kilogram typed by the operator, where the
// workstation has no integrated scale.

#include "mesa_telas/dialogos_v2.h"

#include <optional>

class QLineEdit;

namespace mesalto::controles {
class TTecladoNumericoC;
}

namespace mesalto::mesa_telas {

class TFPesoDigitadoRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // ATeclado forces the keypad (tests); by default the workstation's setting.
    explicit TFPesoDigitadoRestV2(const QString& ADescricao, std::optional<bool> ATeclado = std::nullopt,
                                  QWidget* APai = nullptr);
    static bool Executar(const QString& ADescricao, double& APeso);

    QLineEdit* Campo() const { return FCampo; }
    // The keypad beside the field, shown on a touch workstation.
    controles::TTecladoNumericoC* Teclado() const { return FTeclado; }
    double Peso() const { return FPeso; }
    // Confirms the typed weight; a toast and false when it is not one.
    bool Confirmar();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* FCampo;
    controles::TTecladoNumericoC* FTeclado;
    double FPeso = 0;
};

} // namespace mesalto::mesa_telas
