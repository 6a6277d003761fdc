#pragma once
// A database with one NFC-e issuer, till 1 and a sale with mixed taxes, the
// program folder pointing the web services and the CA bundle at the fake
// authority, and sale-side services that record what the NFC-e object asked.

#include "pagamento/nfce/autoridade_falsa.h"
#include "pagamento/nfce/qvnfe.h"
#include "suporte/banco_teste.h"

#include <QStringList>
#include <memory>

namespace mesalto::teste {

class ServicosVendaTeste : public nfce::ServicosVendaBD {
public:
    using ServicosVendaBD::ServicosVendaBD;
    QStringList chamadas;
    int duplicarVendaContingencia(int codvenda) override;
    void voltarEstoque(int v) override { chamadas << QStringLiteral("voltarEstoque %1").arg(v); }
    void baixarEstoqueNovamente(int v) override { chamadas << QStringLiteral("baixarEstoqueNovamente %1").arg(v); }
    void desvincularVenda(int v) override { chamadas << QStringLiteral("desvincularVenda %1").arg(v); }
    void cancelarPagamentos(int v) override { chamadas << QStringLiteral("cancelarPagamentos %1").arg(v); }
    // The sale library's numbering, as in production.
    void ajustarItens(int codvenda) override;
};

class NFCeTeste : public TesteComBanco {
protected:
    void SetUp() override;
    void TearDown() override;

    // One value of a query as text ("" for NULL or no row).
    QString valor(const QString& sql, const bd::Parametros& p = {});
    int contar(const QString& sql, const bd::Parametros& p = {});
    // A sale on till 1 with the series' next number (two items, two
    // payments, a CPF); the series starts at 101.
    int inserirVenda();
    int numeroDaVenda(int codvenda);
    std::unique_ptr<nfce::TqvNFe> novoNFe();
    void configurar(const QString& coluna, const QVariant& valor);
    // Writes the fake authority's rows of the state as the program folder's
    // address table.
    void apontarEnderecos(const QString& uf);

    PastaTemporaria programa;
    nfce::OpcoesNFe opcoes; // of novoNFe
    int recusasEsperadas = 0; // requests the fake authority refused
    std::unique_ptr<AutoridadeFalsa> sefaz;
    std::unique_ptr<ServicosVendaTeste> servicos;
    int venda = 0;
};

} // namespace mesalto::teste
