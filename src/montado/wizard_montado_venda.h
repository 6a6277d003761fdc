#pragma once
// The one door to the built-to-order sale wizard: whether a product must be
// assembled, running the wizard, and the assembled item as order entry takes it.

#include "domain/venda/estruturado.h"
#include "montado/wizard_montado_tipos.h"
#include "plataforma/bd/conexao.h"

#include <functional>

namespace mesalto::montado {

struct TWizardMontadoParams {
    bd::Conexao* Conexao = nullptr;
    int CodProduto = 0;
    int EmitenteID = 0;
    bool BancoUnificado = false;
    TWizardMontadoHost Host = whOutro;
    double Quantidade = 1;
    QString Observacao;
    int SequenciaInicial = 1;
    bool Touch = false;
    QString RotuloDestino;

    static TWizardMontadoParams Criar(bd::Conexao& AConexao, int ACodProduto);
};

class TWizardProdutoMontado {
public:
    TWizardProdutoMontado() = delete;

    // The wizard's screen: fills the catalogue and the choices, answers how it
    // ended. Installed by the program (tests install a fake).
    using TExecutar = std::function<TWizardMontadoResultado(const TWizardMontadoParams&, TWizardCatalogo&,
                                                             TWizardEscolhas&)>;
    static void DefinirExecutar(TExecutar AExecutar);

    static bool Exige(bool EhFachada, bool TemAdicionais);
    // False for a code with no product.
    static bool ExigePorCodigo(int CodProduto, int EmpresaId, bd::Conexao& Conexao);
    // The checks before the screen shows, on the loaded catalogue. False
    // with the result to give (and a message to show, when not empty) when
    // there is nothing to show: no such product (wrCancelado), a facade
    // without sizes (wrCancelado, with the message), nothing to assemble
    // (wrSemEstrutura: sold as an ordinary product).
    static bool PodeExibir(const TWizardMontadoParams& Params, TWizardCatalogo& Catalogo,
                           TWizardMontadoResultado& Resultado, QString& Mensagem);
    // Without a screen installed nothing can be assembled: wrCancelado.
    static TWizardMontadoResultado Configurar(const TWizardMontadoParams& Params,
                                              domain::venda::TItemEstruturadoConfig& Config);
    // No price is written: order entry prices the codes from the database.
    static void MontarConfig(const TWizardCatalogo& Catalogo, const TWizardEscolhas& Escolhas, int SequenciaInicial,
                             domain::venda::TItemEstruturadoConfig& Config);
};

} // namespace mesalto::montado
