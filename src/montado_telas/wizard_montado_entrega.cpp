/*
 * Runs the assembled-product wizard for a delivery order and writes the configured item to it.
 * Configurar takes the connection, fills the wizard's parameters, and goes on to the insertion
 * only when the wizard reports a configured item. InstalarWizardMontadoNaEntrega plugs one shared
 * instance into the data module's port, and that instance asks for the connection at every call.
 */
#include "montado_telas/wizard_montado_entrega.h"

#include "domain/venda/estruturado.h"
#include "shell/dialogos.h"
#include "shell/log.h"

namespace mesalto::montado {

bool TWizardMontadoEntrega::Exige(bool EhFachada, bool TemAdicionais) {
    return TWizardProdutoMontado::Exige(EhFachada, TemAdicionais);
}

QString TWizardMontadoEntrega::RotuloDestino(bd::Conexao& AConexao, int CodEntrega) {
    if (CodEntrega <= 0)
        return {};
    // The coalesce turns a null type into empty text, so it falls to the delivery label. With
    // upper and the trim below, a stored "balcao " on order 12 gives "Balcão 12"; other types give
    // "Entrega 12".
    const auto r = AConexao.executar(
        QStringLiteral("select upper(coalesce(tipo, '')) from entrega where codentrega = :e"),
        {{QStringLiteral("e"), CodEntrega}});
    if (!r.linhas())
        return {};
    const bool balcao = r.valor(0, 0).toString().trimmed() == QLatin1String("BALCAO");
    return (balcao ? QStringLiteral("Balcão ") : QStringLiteral("Entrega ")) +
           QString::number(CodEntrega);
}

entrega::TWizardMontadoResultado TWizardMontadoEntrega::Configurar(int CodEntrega, int CodProduto,
                                                                   double Quantidade,
                                                                   const QString& Observacao,
                                                                   QVector<int>& Sequencias) {
    // Cleared before any exit, so a caller reusing the vector never sees sequences from an earlier
    // item.
    Sequencias.clear();
    bd::Conexao* conexao = FConexao ? FConexao() : nullptr;
    if (!conexao)
        return entrega::TWizardMontadoResultado::wrCancelado;
    auto p = TWizardMontadoParams::Criar(*conexao, CodProduto);
    p.EmitenteID = FEmitenteID;
    p.Host = whEntrega;
    p.Quantidade = Quantidade;
    p.Observacao = Observacao;
    // A supplied FTouch decides; the workstation setting is read only without one.
    p.Touch = FTouch ? FTouch() : shell::UsaTecladoNaTela();
    p.RotuloDestino = RotuloDestino(*conexao, CodEntrega);
    domain::venda::TItemEstruturadoConfig config;
    switch (TWizardProdutoMontado::Configurar(p, config)) {
    case wrConfigurado:
        break;
    case wrSemEstrutura:
        return entrega::TWizardMontadoResultado::wrSemEstrutura;
    case wrCancelado:
        return entrega::TWizardMontadoResultado::wrCancelado;
    }
    // The rows and their stock in one transaction of the inserter: a failure
    // leaves nothing written; the caller tells the operator, the log keeps why.
    try {
        Sequencias =
            domain::venda::TController_InsercaoItens(*conexao).InserirItemEstruturadoEntrega(
                CodEntrega, QString(), 0, 0, FEmitenteID, config);
    } catch (const std::exception& e) {
        Sequencias.clear();
        try {
            shell::GravarLogErro(QStringLiteral("Entrega"), QStringLiteral("produtoentrega"),
                                 QStringLiteral("TWizardMontadoEntrega.Configurar"),
                                 QString::fromUtf8(e.what()));
        } catch (...) {
        }
    }
    // Also reached after a failed insertion, so wrConfigurado alone does not prove the rows exist:
    // after an exception Sequencias is empty.
    return entrega::TWizardMontadoResultado::wrConfigurado;
}

void InstalarWizardMontadoNaEntrega(entrega::TDMEntrega& ADM) {
    // One door for the program; it follows the data module installed last.
    static entrega::TDMEntrega* dm = nullptr;
    // Built once, on the first install; the lambda reads dm at each call, so reassigning dm is
    // enough to redirect it.
    static TWizardMontadoEntrega porta([] { return dm ? &dm->Conexao() : nullptr; });
    dm = &ADM;
    ADM.Portas.Wizard = &porta;
}

} // namespace mesalto::montado
