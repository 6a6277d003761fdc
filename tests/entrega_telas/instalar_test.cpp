// The start-up wiring fills every opener the delivery rules call.
#include "entrega/fila_entrega_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/instalar_entrega_v2.h"

using namespace mesalto;

namespace {

// Adds nothing to the base fixture, whose m_dm is what gets wired here.
class InstalarTelas : public entrega::teste_v2::EntregaV2 {};

TEST_F(InstalarTelas, AbridoresDasTelasEPagamentoV2) {
    // Emptied first, so that finding them filled afterwards can only be the installer's work.
    m_dm->Portas.AbrirPagamentoV2 = nullptr;
    m_dm->Portas.Wizard = nullptr;
    entrega_telas::InstalarTelasEntregaV2(*m_dm);
    EXPECT_TRUE(m_dm->Portas.AbrirPagamentoV2);
    EXPECT_TRUE(m_dm->Portas.Telas.ListaEntrega);
    ASSERT_NE(m_dm->Portas.Wizard, nullptr);
    // With the second argument false in both calls, the first one alone decides whether the wizard
    // is required.
    EXPECT_TRUE(m_dm->Portas.Wizard->Exige(true, false));
    EXPECT_FALSE(m_dm->Portas.Wizard->Exige(false, false));
    EXPECT_TRUE(entrega::AbridorLancamentoEntregaV2 && entrega::AbridorFecharEmLoteV2 && entrega::AbridorCupomEntregaV2);
    EXPECT_TRUE(entrega::AbridorOpcoesItemEntregaV2 && entrega::AbridorAcrescimoEntregaV2 && entrega::AbridorImportarPedidoV2 &&
                entrega::AbridorSelecionarClienteEntregaV2 && entrega::AbridorAlterarItemEntregaV2);
    // Calls the installed opener instead of only testing that it is set: with no picker behind it,
    // it must return 0 as the customer.
    EXPECT_EQ(entrega::AbridorSelecionarClienteEntregaV2(QString()), 0) << "no customer picker installed";
    // The openers are globals that outlive this test's m_dm, from which they were installed, so
    // each is emptied before the fixture goes.
    for (auto* f : {&entrega::AbridorLancamentoEntregaV2})
        *f = nullptr;
    entrega::AbridorFecharEmLoteV2 = nullptr;
    entrega::AbridorCupomEntregaV2 = nullptr;
    entrega::AbridorOpcoesItemEntregaV2 = nullptr;
    entrega::AbridorAcrescimoEntregaV2 = nullptr;
    entrega::AbridorImportarPedidoV2 = nullptr;
    entrega::AbridorSelecionarClienteEntregaV2 = nullptr;
    entrega::AbridorAlterarItemEntregaV2 = nullptr;
}

} // namespace
