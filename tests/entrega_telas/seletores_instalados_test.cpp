// The V2 delivery screens reach the program's real pickers, wired as at
// start-up: F4 on the entry opens the customer picker and the order takes the
// customer chosen there; F6 on the queue opens the courier picker and the
// queue shows the courier chosen there.
#include "controles/cards/edit.h"
#include "controles/cards/lista_cards.h"
#include "controles/grid/grid.h"
#include "entrega/v2_fixture.h"
#include "entrega_classica_telas/entregador.h"
#include "entrega_classica_telas/instalar.h"
#include "entrega_telas/cliente_v2_telas.h"
#include "entrega_telas/fila_entrega_v2.h"
#include "entrega_telas/instalar_entrega_v2.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "mesa/busca_lancamento_v2.h"
#include "entrega/delivery_rest_v2_quadro.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"
#include "retrato.h"

#include <QTest>
#include <QTimer>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// The installers fill hooks at namespace level that outlive a test, so whatever SetUp wires
// TearDown has to clear, or a later test in the same process would still reach these pickers.
class SeletoresInstalados : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        // Set before a screen is built, so the snapshots are drawn with one fixed font and pixel
        // size.
        entrega_telas::teste::FonteDosRetratos();
        // The order of the program's start.
        InstalarTelasEntregaV2(*m_dm);
        entrega_classica_telas::InstalarTelasEntregaClassica(*m_dm);
        InstalarSelecionarClienteV2(conn());
    }
    // The installers were handed the data module and the connection, so the hooks are dropped
    // before the base fixture is torn down. A newly installed hook needs its own reset here.
    void TearDown() override {
        entrega::AbridorLancamentoEntregaV2 = nullptr;
        entrega::AbridorFecharEmLoteV2 = nullptr;
        entrega::AbridorCupomEntregaV2 = nullptr;
        entrega::AbridorOpcoesItemEntregaV2 = nullptr;
        entrega::AbridorAcrescimoEntregaV2 = nullptr;
        entrega::AbridorImportarPedidoV2 = nullptr;
        entrega::AbridorSelecionarClienteEntregaV2 = nullptr;
        entrega::AbridorAlterarItemEntregaV2 = nullptr;
        entrega::DMEntregaDoQuadroV2 = nullptr;
        pagamento_telas::AbridorSelecionarClienteV2 = nullptr;
        mesa::DefinirOpcoesItemV2(nullptr);
        m_dm->Portas.Telas = {};
        EntregaV2::TearDown();
    }
};

TEST_F(SeletoresInstalados, F4NoLancamentoAbreOSeletorDeClienteETrocaOCliente) {
    const int bruno = inteiro("insert into cliente (razaosocialnome, celular, logradouro, numero, bairro) "
                              "values ('Bruno Reis', '11988887777', 'Rua B', '20', 'Centro') returning codcliente");
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFLancamentoEntregaRestV2 f(*m_dm, e);
    f.show();
    QApplication::processEvents();

    // Cancel runs first on purpose: Escape must leave the order with m_cliente, and that can be
    // told only while Bruno has not been chosen yet.
    for (bool escolhe : {false, true}) {
        SCOPED_TRACE(escolhe);
        bool viu = false;
        // Queued before the key press because the picker is modal: keyClick does not return until
        // it closes, and this zero timer fires inside the picker's own event loop. An ASSERT in
        // here leaves just the lambda, hence the separate check of viu afterwards.
        QTimer::singleShot(0, [&] {
            auto* s = qobject_cast<TFSelecionarClienteRestV2*>(QApplication::activeModalWidget());
            ASSERT_NE(s, nullptr) << "the program's customer picker";
            viu = true;
            if (!escolhe) {
                QTest::keyClick(s->Busca()->EditNativo(), Qt::Key_Escape);
                return;
            }
            QTest::keyClicks(s->Busca()->EditNativo(), "bruno");
            // The search finishes after the typing, so Enter has to wait for its result, 10
            // seconds at most.
            EXPECT_TRUE(QTest::qWaitFor([s] { return !s->Buscando(); }, 10000));
            entrega_telas::teste::Retratar(s, "lancamento_f4_cliente");
            // the only one found: Enter chooses it
            QTest::keyClick(s->Busca()->EditNativo(), Qt::Key_Return);
        });
        QTest::keyClick(&f, Qt::Key_F4);
        EXPECT_TRUE(viu);
        EXPECT_EQ(inteiro("select codcliente from entrega where codentrega = :e", {{"e", e}}), escolhe ? bruno : m_cliente);
    }
}

TEST_F(SeletoresInstalados, F6NaFilaAbreOSeletorDeEntregadorEMostraOEscolhido) {
    // The one courier of this test, which is why the picker must list exactly one card and card 0
    // is Rita.
    inteiro("insert into funcionario (nome, entregador, inativo) values ('Rita', true, false) returning codfuncionario");
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    TFListaEntregaBalcaoRestV2 f(*m_dm, "ENTREGA");
    f.show();
    QApplication::processEvents();
    // F6 is meant for the current row of the queue, so the cursor is put on the new order first.
    ASSERT_TRUE(f.Regras().QFila.Locate("codentrega", e));
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* s = qobject_cast<entrega_classica_telas::TFEntregadorRestV2*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr) << "the program's courier picker";
        viu = true;
        QApplication::processEvents();
        ASSERT_EQ(s->Lista()->Quantidade(), 1);
        entrega_telas::teste::Retratar(s, "fila_f6_entregador");
        // Calls the list's double-click handler directly, with the card's index, instead of
        // simulating the mouse.
        s->Lista()->OnCardDuploClique(s->Lista(), 0);
    });
    QTest::keyClick(f.Grade(), Qt::Key_F6);
    EXPECT_TRUE(viu);
    // Located again because the reload may have moved the cursor; the name below must come from
    // this order's row.
    ASSERT_TRUE(f.Regras().QFila.Locate("codentrega", e));
    EXPECT_EQ(f.Regras().QFila.FieldByName("entregador").AsString(), "Rita") << "reloaded";
}

} // namespace
