#pragma once
// The classic customer, reason and option dialogs, as the rules and screens
// that need them see them. The classic table screens implement it; rules
// take it as a pointer and skip the question when none was given.

#include <QString>
#include <QStringList>

namespace mesalto::domain {
class TProduto;
class TProdutoPedido;
} // namespace mesalto::domain

namespace mesalto::mesa {

class IDialogosLegadoRest {
public:
    virtual ~IDialogosLegadoRest() = default;
    virtual void ConsultarClienteRest() = 0;
    // The typed reason, each line ended by a line break; false when cancelled.
    virtual bool PedirMotivoCancelamento(QString& Motivo) = 0;
    // The remark text of the chosen options; empty when none or cancelled.
    virtual QString EscolherOpcoesProduto(int CodProduto) = 0;
    virtual bool EscolherOpcoesDoItem(const domain::TProduto& Produto, domain::TProdutoPedido& Item) = 0;
    // The chosen customer; 0 when cancelled.
    virtual int LocalizarClienteRest() = 0;
    // The customer after the dialog (0 for a new one that was not saved).
    virtual int CadastrarClienteRapido(int CodCliente) = 0;
    virtual int CadastrarClienteRapidoComDados(const QString& Telefone, const QString& Nome) = 0;
    // Motivos: lines "code=description". False when none was chosen.
    virtual bool EscolherMotivoCancelamento(const QStringList& Motivos, QString& Codigo, QString& Descricao) = 0;
};

} // namespace mesalto::mesa
