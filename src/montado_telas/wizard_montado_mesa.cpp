/*
 * Turns a table's built-to-order request into the wizard's parameters and the wizard's answer into
 * the table's own enum. A launch without a connection ends as cancelled. Start-up installs the
 * screen first and then registers one static door for the whole program.
 */
#include "montado_telas/wizard_montado_mesa.h"

#include "montado_telas/wizard_montado_venda_v2.h"

namespace mesalto::montado {

bool TWizardMontadoMesa::Exige(bool EhFachada, bool TemAdicionais) {
    return TWizardProdutoMontado::Exige(EhFachada, TemAdicionais);
}

mesa::TWizardMontadoResultado
TWizardMontadoMesa::Configurar(const mesa::TParametrosMontadoMesa& Parametros,
                               domain::venda::TItemEstruturadoConfig& Config) {
    // Emptied before the connection test, so a launch that stops there still leaves the caller no
    // choices from a former item.
    Config = domain::venda::TItemEstruturadoConfig();
    bd::Conexao* conexao = FConexao ? FConexao() : nullptr;
    if (!conexao)
        return mesa::TWizardMontadoResultado::wrCancelado;
    auto p = TWizardMontadoParams::Criar(*conexao, Parametros.CodProduto);
    p.EmitenteID = FEmitenteID;
    p.Host = whMesa;
    p.Quantidade = Parametros.Quantidade;
    p.Observacao = Parametros.Observacao;
    p.BancoUnificado = Parametros.BancoUnificado;
    p.Touch = Parametros.Toque;
    p.RotuloDestino = Parametros.RotuloDestino;
    switch (TWizardProdutoMontado::Configurar(p, Config)) {
    case wrConfigurado:
        return mesa::TWizardMontadoResultado::wrConfigurado;
    case wrSemEstrutura:
        return mesa::TWizardMontadoResultado::wrSemEstrutura;
    case wrCancelado:
        break;
    }
    return mesa::TWizardMontadoResultado::wrCancelado;
}

void InstalarWizardMontadoNoPrograma(bd::Conexao& AConexao) {
    TFWizardMontadoVendaV2::Instalar();
    // One door for the program; it follows the connection installed last.
    static bd::Conexao* conexao = nullptr;
    // The lambda reads the static pointer at each launch, so installing again with another
    // connection redirects this same door.
    static TWizardMontadoMesa porta([] { return conexao; });
    conexao = &AConexao;
    mesa::DefinirWizardMontadoMesa(&porta);
}

} // namespace mesalto::montado
