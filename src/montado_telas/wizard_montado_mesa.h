#pragma once
// Table service reaches the built-to-order wizard through this door: the
// table's parameters become the wizard's, and its answer the table's.

#include "mesa/lancamento_v2.h"
#include "montado/wizard_montado_venda.h"

#include <functional>

namespace mesalto::montado {

class TWizardMontadoMesa : public mesa::IWizardMontadoMesa {
public:
    // The connection is asked at each launch: the program's may be replaced.
    explicit TWizardMontadoMesa(std::function<bd::Conexao*()> AConexao, int AEmitenteID = 0)
        : FConexao(std::move(AConexao)), FEmitenteID(AEmitenteID) {}

    bool Exige(bool EhFachada, bool TemAdicionais) override;
    mesa::TWizardMontadoResultado
    Configurar(const mesa::TParametrosMontadoMesa& Parametros,
               domain::venda::TItemEstruturadoConfig& Config) override;

private:
    std::function<bd::Conexao*()> FConexao;
    int FEmitenteID = 0;
};

// At start-up: the wizard's screen and this door for table service.
void InstalarWizardMontadoNoPrograma(bd::Conexao& AConexao);

} // namespace mesalto::montado
