// Product photos come in batches from the shared loader; a batch that fails
// (its query broken once) ends the photos of the entry screen, while the
// surcharge dialog drops that batch and loads the next one.
#include "controles/cards/foto_card.h"
#include "controles/foundation/cache_imagens.h"
#include "entrega/v2_fixture.h"
#include "entrega_telas/dialogos_item_v2.h"
#include "entrega_telas/lancamento_entrega_v2.h"
#include "retrato.h"

#include <QTest>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

class FotosEmLotes : public entrega::teste_v2::EntregaV2 {
protected:
    void SetUp() override {
        EntregaV2::SetUp();
        entrega_telas::teste::FonteDosRetratos();
    }
    void TearDown() override {
        if (m_quebrada)
            consertar();
        EntregaV2::TearDown();
    }
    void foto(int produto) {
        conn().executar("update produto set fotonobanco = :f where codproduto = :p",
                        {{"f", entrega_telas::teste::FotoPng(QColor(40, 120, 200))}, {"p", produto}});
    }
    // The photo query fails while the column is away.
    void quebrar() {
        conn().executar("alter table produto rename column fotonobanco to fotonobanco_fora");
        m_quebrada = true;
    }
    void consertar() {
        conn().executar("alter table produto rename column fotonobanco_fora to fotonobanco");
        m_quebrada = false;
    }
    bool m_quebrada = false;
};

TEST_F(FotosEmLotes, LancamentoParaNaFalhaEAcrescimosSeguemNoProximoLote) {
    const int ovo = produto("Ovo", 2, 10, "Produto Baixar");
    for (int p : {m_lanche, m_batata, m_bacon, ovo})
        foto(p);
    const int e = m_dm->CriarEntrega(m_cliente, "ENTREGA", false);
    item(e, m_lanche, 1, 20);
    item(e, m_batata, 1, 4);
    TFLancamentoEntregaRestV2 lancamento(*m_dm, e);
    TFAcrescimoEntregaRestV2 acrescimos(conn(), "X-Burger");
    // One photo per batch; the batches are served here, not by the timer.
    for (auto* cache : {lancamento.CacheFotos(), acrescimos.CacheFotos()})
        cache->setItensPorPedaco(1);
    lancamento.show();
    acrescimos.show();
    lancamento.grab();
    acrescimos.grab();
    ASSERT_EQ(lancamento.CacheFotos()->FilaPendente(), 2);
    ASSERT_EQ(acrescimos.CacheFotos()->FilaPendente(), 2);

    quebrar();
    lancamento.CacheFotos()->ProcessarPedaco();
    acrescimos.CacheFotos()->ProcessarPedaco();
    consertar();
    EXPECT_EQ(lancamento.CacheFotos()->Quantidade(), 0);
    EXPECT_EQ(acrescimos.CacheFotos()->Quantidade(), 0);

    // The next batch: the entry screen asks the database nothing more.
    const qint64 antes = conn().contadorComandos();
    lancamento.CacheFotos()->ProcessarPedaco();
    EXPECT_EQ(conn().contadorComandos(), antes);
    EXPECT_EQ(lancamento.CacheFotos()->Quantidade(), 0);
    EXPECT_EQ(lancamento.CacheFotos()->FilaPendente(), 0);
    // The surcharge dialog loads it: the second surcharge shows its photo.
    acrescimos.CacheFotos()->ProcessarPedaco();
    EXPECT_EQ(acrescimos.CacheFotos()->Quantidade(), 1);
    int comFoto = 0;
    for (int i = 0; i < 2; ++i)
        comFoto += acrescimos.CacheFotos()->EmCache(acrescimos.Foto(i)->ChaveDaFoto(), acrescimos.Foto(i)->LadoDaFoto());
    EXPECT_EQ(comFoto, 1);
}

} // namespace
