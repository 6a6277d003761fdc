// A facade launched on a delivery or counter order goes through the program's
// door to the wizard and lands as the structured item, priced as shown.
#include "entrega/dm_entrega.h"
#include "entrega/itens_entrega.h"
#include "montado/fixture_catalogo.h"
#include "montado/wizard_montado_dados.h"
#include "montado/wizard_montado_regras.h"
#include "montado_telas/wizard_montado_entrega.h"

#include <gtest/gtest.h>

namespace mesalto::montado {
namespace {

using teste::CatalogoMontado;
using teste::R;

// Fixture for launches on an order: it owns the TDMEntrega under test and gathers in avisos each
// warning sent through the hook. The hook and the wizard's executor live outside the fixture, so
// TearDown has to put both back.
class EntradaEntrega : public CatalogoMontado {
protected:
    void SetUp() override {
        CatalogoMontado::SetUp();
        // The lambda holds this, so the hook must be emptied before the fixture goes away;
        // TearDown does so.
        entrega::GanchoAvisoEntrega = [this](const QString& t) { avisos << t; };
        dm = std::make_unique<entrega::TDMEntrega>(conn());
        // The installation works on dm, so it comes after dm is built. The first test checks that
        // Portas.Wizard is set from here on.
        InstalarWizardMontadoNaEntrega(*dm);
    }
    void TearDown() override {
        TWizardProdutoMontado::DefinirExecutar({});
        entrega::GanchoAvisoEntrega = {};
        // dm was built on conn(), so it is released before the base fixture takes the database
        // down.
        dm.reset();
        CatalogoMontado::TearDown();
    }
    // Inserts an open order of the given type and makes it the current one in dm.
    // LancarItemMontadoEntrega takes no order code, so the order loaded here is the one that
    // receives the item.
    int novaEntrega(const char* tipo) {
        const int cod = ins(
            QStringLiteral(
                "insert into entrega (tipo, status) values (:t, 'ABERTO') returning codentrega"),
            {{"t", QString::fromLatin1(tipo)}});
        dm->CarregarEntrega(cod);
        return cod;
    }

    std::unique_ptr<entrega::TDMEntrega> dm;
    QStringList avisos;
};

TEST_F(EntradaEntrega, FachadaNaEntregaPassaPeloWizardEGravaOTotalMostrado) {
    const int cod = novaEntrega("ENTREGA");
    ASSERT_NE(dm->Portas.Wizard, nullptr);
    TWizardMontadoParams visto;
    Currency mostrado;
    // The screen stands in: half-and-half G with two edges and a note.
    bool tamanhoM = false;
    TWizardProdutoMontado::DefinirExecutar(
        [&](const TWizardMontadoParams& p, TWizardCatalogo& c, TWizardEscolhas& e) {
            visto = p;
            // A failed load answers as a cancel, so the wrConfigurado assertion on the launch
            // fails instead of an empty catalogue being priced.
            if (!TWizardMontadoDados::CarregarCatalogo(*p.Conexao, p.CodProduto, p.EmitenteID,
                                                       false, c))
                return wrCancelado;
            // The items of the groups are loaded in a second step, group by group. The loop takes
            // each group by reference so that they land in c and not in a copy.
            for (auto& g : c.Grupos)
                TWizardMontadoDados::CarregarItensDoGrupo(*p.Conexao, 0, false, g);
            e.MeioMeio = !tamanhoM;
            if (tamanhoM) { // whole in its flavour, an incorporated and a free add-on beside a charged one
                // Sizes count from 0, so 1 is M and the 2 in the other branch is G.
                e.IdxTamanho = 1;
                e.AlternarSabor(mussarela);
                // The olive adds nothing to the price, and neither do the two garlics below. The
                // charged edge adds 5.00 to the flavour's 38.00.
                e.DefinirQuantidadeDoItem(lExtrasM, azeitona, 1);
                e.DefinirQuantidadeDoItem(lMolhos, alho, 2);
                e.DefinirQuantidadeDoItem(lBordas, catupiry, 1);
            } else {
                e.IdxTamanho = 2;
                // A single flavour although MeioMeio is on: the launch accepts it, and the price
                // is that flavour's 50.00 plus 2 x 5.00 for the edges.
                e.AlternarSabor(queijos);
                e.DefinirQuantidadeDoItem(lBordas, catupiry, 2);
            }
            e.Quantidade = p.Quantidade;
            e.Observacao = p.Observacao;
            // Priced from the same catalogue and choices that go back to the caller, so comparing
            // it with the stored rows sets the shown price against the saved one.
            mostrado = TotalDoItem(c, e);
            return wrConfigurado;
        });
    int seq = 0;
    // seq starts at 0 and is an output, so a value above 0 afterwards shows that the launch
    // reported a written row.
    ASSERT_EQ(entrega::LancarItemMontadoEntrega(*dm, fachada, QStringLiteral("sem cebola"), 1, seq),
              entrega::TWizardMontadoResultado::wrConfigurado);
    EXPECT_EQ(visto.Host, whEntrega);
    EXPECT_EQ(visto.CodProduto, fachada);
    EXPECT_EQ(visto.Observacao, QStringLiteral("sem cebola"));
    EXPECT_EQ(visto.RotuloDestino, QStringLiteral("Entrega %1").arg(cod));
    ASSERT_GT(seq, 0);
    // Ordered by sequencia so that the main row comes first and can be checked by position.
    const auto linhas =
        conn().executar(QStringLiteral("select codproduto, valortotal from produtoentrega "
                                       "where codentrega = :e order by sequencia"),
                        {{"e", cod}});
    // The two edges share one row; a row for each would make four.
    ASSERT_EQ(linhas.linhas(), 3); // main, one flavour, one edge row
    // The main row holds the product of the chosen size, not the facade that was launched.
    EXPECT_EQ(linhas.valor(0, 0).toInt(), vG);
    // What is compared is the sum over the rows; how the price is split between main, flavour and
    // edge is left open.
    double soma = 0;
    for (int i = 0; i < linhas.linhas(); ++i)
        soma += linhas.valor(i, 1).toDouble();
    EXPECT_EQ(mostrado, R("60.00"));
    EXPECT_DOUBLE_EQ(soma, mostrado.paraDouble());

    // Incorporated and free add-ons are stored at 0, so the total still matches.
    tamanhoM = true;
    // A fresh order keeps the first item out of the count and the sum below.
    const int outra = novaEntrega("ENTREGA");
    ASSERT_EQ(entrega::LancarItemMontadoEntrega(*dm, fachada, {}, 1, seq),
              entrega::TWizardMontadoResultado::wrConfigurado);
    EXPECT_EQ(mostrado, R("43.00")); // the flavour's 38.00 + 5.00
    const auto m =
        conn().executar(QStringLiteral("select count(*), sum(valortotal) from produtoentrega "
                                       "where codentrega = :e"),
                        {{"e", outra}});
    // The garlic was chosen twice and still takes one row.
    EXPECT_EQ(m.valor(0, 0).toInt(), 5); // main, flavour, edge, olive, garlic
    EXPECT_DOUBLE_EQ(m.valor(0, 1).toDouble(), mostrado.paraDouble());
}

TEST_F(EntradaEntrega, CanceladoOuSemEstruturaNaoGravaNada) {
    const int cod = novaEntrega("BALCAO");
    // The label follows the order's type: the same call on an ENTREGA order gives "Entrega" and
    // the code, as the first test sees.
    EXPECT_EQ(TWizardMontadoEntrega::RotuloDestino(conn(), cod),
              QStringLiteral("Balcão %1").arg(cod));
    // An order code that does not exist gives an empty label.
    EXPECT_EQ(TWizardMontadoEntrega::RotuloDestino(conn(), 999999), QString());
    // Either flag alone is enough to require the wizard; with both off it is not required.
    EXPECT_TRUE(dm->Portas.Wizard->Exige(true, false));
    EXPECT_TRUE(dm->Portas.Wizard->Exige(false, true));
    EXPECT_FALSE(dm->Portas.Wizard->Exige(false, false));
    // Starts at -1 so that the 0 expected further down shows that a launch without an item
    // overwrites the caller's old value.
    int seq = -1;
    TWizardProdutoMontado::DefinirExecutar([](const TWizardMontadoParams&, TWizardCatalogo&,
                                              TWizardEscolhas&) { return wrCancelado; });
    EXPECT_EQ(entrega::LancarItemMontadoEntrega(*dm, fachada, {}, 1, seq),
              entrega::TWizardMontadoResultado::wrCancelado);
    // The wizard's two ways of ending without an item reach the caller as different results, and
    // neither may write a row.
    TWizardProdutoMontado::DefinirExecutar([](const TWizardMontadoParams&, TWizardCatalogo&,
                                              TWizardEscolhas&) { return wrSemEstrutura; });
    EXPECT_EQ(entrega::LancarItemMontadoEntrega(*dm, fachada, {}, 1, seq),
              entrega::TWizardMontadoResultado::wrSemEstrutura);
    EXPECT_EQ(seq, 0);
    // Counts the whole table, not one order, so a row written under a wrong code would show too.
    EXPECT_EQ(
        conn().executar(QStringLiteral("select count(*) from produtoentrega")).unicoValor().toInt(),
        0);

    // Assembled, but the order is gone: nothing written, the operator told.
    TWizardProdutoMontado::DefinirExecutar(
        [&](const TWizardMontadoParams& p, TWizardCatalogo& c, TWizardEscolhas& e) {
            // The load result is ignored because the launch is expected to stop at the order,
            // whatever the item holds.
            TWizardMontadoDados::CarregarCatalogo(*p.Conexao, p.CodProduto, 0, false, c);
            e.IdxTamanho = 0;
            return wrConfigurado;
        });
    dm->CarregarEntrega(0);
    EXPECT_EQ(entrega::LancarItemMontadoEntrega(*dm, fachada, {}, 1, seq),
              entrega::TWizardMontadoResultado::wrCancelado);
    // Comparing the whole list also shows that the two earlier launches, cancelled and without
    // structure, raised no warning.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Não foi possível lançar o item montado.")});
    EXPECT_EQ(
        conn().executar(QStringLiteral("select count(*) from produtoentrega")).unicoValor().toInt(),
        0);
}

} // namespace
} // namespace mesalto::montado
