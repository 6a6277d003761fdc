/*
 * Checks that installing the table windows fills the openers in the mesa namespace and that
 * removing them empties them again. The installer takes a function that supplies the connection,
 * and the openers tried with a null one answer cancelled. Because the openers outlive a single
 * test, TearDown has to remove them.
 */
#include "domain/entidades/mesa.h"
#include "mesa/abridores_dialogos_v2.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_instalar.h"

#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

class DlgInstalar : public mesa::teste_salao::SalaoTeste {
protected:
    void TearDown() override {
        // The openers go before the base tear-down, because the installed function captures this
        // fixture and its connection.
        RemoverDialogosMesaV2Telas();
        SalaoTeste::TearDown();
    }
};

TEST_F(DlgInstalar, AbridoresLigadosAosDialogos) {
    InstalarDialogosMesaV2Telas([this] { return &conn(); });
    EXPECT_TRUE(mesa::AbridorNomeClienteV2 && mesa::AbridorMotivoCancelamentoV2 && mesa::AbridorQuemPagaV2 &&
                mesa::AbridorClienteItemV2 && mesa::AbridorEscolherItemV2 && mesa::AbridorTransferirMesaV2 &&
                mesa::AbridorTransferirProdutoV2 && mesa::AbridorJuntarMesasV2 && mesa::AbridorReceberMesasJuntasV2 &&
                mesa::AbridorSepararMesasV2 && mesa::AbridorReabrirMesaV2 && mesa::AbridorCardapioV2 && mesa::AbridorLancamentoMesaV2);
    // An order nobody named: whole bill, no window.
    bool porCliente = true;
    // Both outputs start with values opposite to the expected ones, which proves that the opener
    // writes them.
    QString cliente = QStringLiteral("x");
    EXPECT_TRUE(mesa::AbridorQuemPagaV2(QStringLiteral("15"), 50, porCliente, cliente));
    EXPECT_FALSE(porCliente);
    EXPECT_EQ(cliente, QString());

    // Without a connection every dialog answers cancelled.
    InstalarDialogosMesaV2Telas([] { return nullptr; });
    domain::TMesa m;
    // A cancelled opener clears its output: 7 must come back as 0, so a caller cannot take the old
    // value for a choice.
    int destino = 7;
    EXPECT_FALSE(mesa::AbridorTransferirMesaV2(m, destino));
    EXPECT_EQ(destino, 0);
    int principal = 3;
    EXPECT_FALSE(mesa::AbridorReceberMesasJuntasV2(principal));
    EXPECT_EQ(principal, 0);

    RemoverDialogosMesaV2Telas();
    EXPECT_FALSE(mesa::AbridorJuntarMesasV2);
    EXPECT_FALSE(mesa::AbridorNomeClienteV2);
}

} // namespace
} // namespace mesalto::mesa_telas
