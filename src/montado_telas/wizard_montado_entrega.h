#pragma once
// Delivery and counter order entry reach the built-to-order wizard through
// this door: the order's parameters become the wizard's, and the assembled
// item is inserted into the order in one go.

#include "entrega/dm_entrega.h"
#include "montado/wizard_montado_venda.h"

#include <functional>

namespace mesalto::montado {

class TWizardMontadoEntrega : public entrega::IWizardEntrega {
public:
    // The connection is asked at each launch; the touch flag too (the
    // workstation's setting may change while the program runs).
    explicit TWizardMontadoEntrega(std::function<bd::Conexao*()> AConexao, int AEmitenteID = 0,
                                   std::function<bool()> ATouch = {})
        : FConexao(std::move(AConexao)), FEmitenteID(AEmitenteID), FTouch(std::move(ATouch)) {}

    bool Exige(bool EhFachada, bool TemAdicionais) override;
    entrega::TWizardMontadoResultado Configurar(int CodEntrega, int CodProduto, double Quantidade,
                                                const QString& Observacao,
                                                QVector<int>& Sequencias) override;

    // What the wizard's top bar and launch button name: "Balcão N" for a
    // counter order, else "Entrega N"; empty for an order that is not there.
    static QString RotuloDestino(bd::Conexao& AConexao, int CodEntrega);

private:
    std::function<bd::Conexao*()> FConexao;
    int FEmitenteID = 0;
    std::function<bool()> FTouch;
};

// At start-up: this door for the program's delivery data module.
void InstalarWizardMontadoNaEntrega(entrega::TDMEntrega& ADM);

} // namespace mesalto::montado
