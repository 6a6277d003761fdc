// "Aceite automático" over three marketplace stores, offscreen.
#include "entrega_telas/aceite_automatico_v2_telas.h"

#include "controles/cards/badge.h"
#include "controles/cards/botao.h"
#include "controles/cards/lista_cards.h"
#include "controles/foundation/aviso.h"
#include "controles/foundation/paleta.h"
#include "controles/grid/marcador.h"
#include "controles/grid/rotulo.h"
#include "entrega/cores_plataforma.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Stores go straight into the table and both flags are read back by SQL, so a test compares the
// stored row with the screen instead of trusting the screen's own copy. Stores are inserted before
// the screen is built and shown.
class AceiteAutomaticoTela : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        mesalto::entrega_telas::teste::FonteDosRetratos();
    }
    // Returns the key the database generated, which the tests later use to toggle the store and to
    // read its flags.
    int loja(const char* plataforma, const char* descricao, bool importar, bool aceitar, bool ativo = true) {
        return conn()
            .executar(QStringLiteral("insert into integracaodeliveryloja (plataforma, descricao, importar_automatico, "
                                     "aceitar_automatico, ativo) values (:p, :d, :i, :a, :t) returning codintegracaodeliveryloja"),
                      {{"p", plataforma}, {"d", QString::fromUtf8(descricao)}, {"i", importar}, {"a", aceitar}, {"t", ativo}})
            .unicoValor()
            .toInt();
    }
    // Import comes first, then accept: a store with import on and accept off reads "true/false". A
    // null in either column would make the whole concatenation null and the result an empty
    // string.
    QString flags(int cod) {
        return conn()
            .executar(QStringLiteral("select importar_automatico::text || '/' || aceitar_automatico::text from "
                                     "integracaodeliveryloja where codintegracaodeliveryloja = :c"),
                      {{"c", cod}})
            .unicoValor()
            .toString();
    }
    // Switches a store as a click on its card's check does.
    void alternar(TFAceiteAutomaticoRestV2& f, int cod, bool ligado) {
        // Calls the handler directly with the key as text, so no mouse position or painted card is
        // needed.
        f.Check()->OnMudou(f.Check(), 0, QString::number(cod), ligado);
    }
};

TEST_F(AceiteAutomaticoTela, TresLojasContadorCoresEGravacaoDasDuasColunas) {
    // The padded name here and the blank one of xpto feed the checks for "Loja Centro" and "(sem
    // descrição)" below.
    const int ifood = loja("IFOOD", " Loja Centro ", true, true);
    const int anota = loja("ANOTAAI", "Delivery Norte", true, false); // accept differed from import
    const int xpto = loja("xpto", "  ", false, false);
    // Its key is not kept: the row only has to stay out of the list, which would otherwise hold 4
    // records.
    loja("IFOOD", "Desativada", true, true, false);
    TFAceiteAutomaticoRestV2 f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Intro()->text(),
              "Marque as integrações que devem aceitar e importar os pedidos sozinhas, sem esperar o operador.");
    ASSERT_EQ(f.Lojas().RecordCount(), 3);
    // One flag is enough to count as on: IFOOD has both, ANOTAAI has import alone, xpto has none,
    // hence 2 of 3.
    EXPECT_EQ(f.Contador()->text(), "2 de 3 ligadas");
    ASSERT_TRUE(f.Lojas().Locate("codloja", xpto));
    EXPECT_EQ(f.Lojas().FieldByName("descricao").AsString(), "(sem descrição)");
    // Cards in platform order: ANOTAAI, IFOOD, xpto.
    f.PrepararCard(1);
    // Card indexes start at 0, so 1 is IFOOD. The badge, name and effect accessors show whichever
    // card was prepared last.
    EXPECT_EQ(f.Badge()->Texto(), "IFOOD");
    EXPECT_EQ(f.Loja()->Texto(), "Loja Centro");
    EXPECT_EQ(f.Badge()->Cor(), entrega::CorPlataforma("IFOOD"));
    EXPECT_EQ(f.Efeito()->Texto(), "Aceita e importa sozinho.");
    EXPECT_EQ(f.Efeito()->CorTexto(), controles::Paleta.Sucesso);
    f.PrepararCard(2);
    // The platform is stored as "xpto" and shown in capitals.
    EXPECT_EQ(f.Badge()->Texto(), "XPTO");
    EXPECT_EQ(f.Badge()->Cor(), controles::Paleta.TextoMuted); // a platform without a colour
    EXPECT_EQ(f.Efeito()->Texto(), "Pedido aguarda aceite manual pelo operador.");
    EXPECT_EQ(f.Efeito()->CorTexto(), controles::Paleta.TextoMuted);
    mesalto::entrega_telas::teste::Retratar(&f, "aceite_automatico");

    // On and off again before saving: the state it opened with.
    alternar(f, xpto, true);
    EXPECT_EQ(f.Contador()->text(), "3 de 3 ligadas");
    alternar(f, xpto, false);
    alternar(f, ifood, false);
    alternar(f, 0, true); // a card without a key changes nothing
    // From 3, xpto off gives 2 and IFOOD off gives 1. Had key 0 counted as a store, the total
    // would be 2 again.
    EXPECT_EQ(f.Contador()->text(), "1 de 3 ligadas");
    EXPECT_EQ(flags(ifood), "true/true"); // nothing written before Save
    f.Salvar();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(flags(ifood), "false/false");
    // This store was never toggled, yet its accept flag changed from false to true: saving writes
    // the single on/off state to both columns, so a mismatched pair is evened out even when
    // untouched.
    EXPECT_EQ(flags(anota), "true/true");
    EXPECT_EQ(flags(xpto), "false/false");
}

// Two screens in turn: one over an empty table, then one whose save fails on its second store. The
// inner block destroys the first screen before any store exists.
TEST_F(AceiteAutomaticoTela, SemLojasEFalhaNoMeio) {
    {
        TFAceiteAutomaticoRestV2 f(conn());
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.Intro()->text(), "Nenhuma integração ativa cadastrada.");
        EXPECT_EQ(f.Lista()->TextoVazio(), "Nenhuma integração ativa cadastrada.");
        EXPECT_TRUE(f.Contador()->text().isEmpty());
        // With nothing to write, saving still closes the window as accepted.
        f.Salvar();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    const int a = loja("ANOTAAI", "A", false, false);
    const int b = loja("IFOOD", "B", false, false);
    conn().executar(QStringLiteral("create function recusa_loja() returns trigger language plpgsql as "
                                   "$$ begin raise exception 'sem permissão'; end $$"));
    // The condition limits the exception to store b, so the update of a goes through. The key is
    // put into the text because a trigger definition takes no bind parameters.
    conn().executar(QStringLiteral("create trigger recusa_loja before update on integracaodeliveryloja for each row "
                                   "when (new.codintegracaodeliveryloja = %1) execute function recusa_loja()")
                        .arg(b));
    TFAceiteAutomaticoRestV2 f(conn());
    f.show();
    QApplication::processEvents();
    // Store a comes before b both by platform and by key. The last flag checks depend on a being
    // written first.
    alternar(f, a, true);
    alternar(f, b, true);
    f.Salvar();
    EXPECT_TRUE(f.isVisible());
    // The message is checked in three parts, start, database reason and closing advice, which
    // leaves room for whatever else the driver adds around the reason.
    EXPECT_TRUE(f.UltimoAviso().startsWith("Falha ao salvar o aceite automático: ")) << f.UltimoAviso().toStdString();
    EXPECT_TRUE(f.UltimoAviso().contains("sem permissão"));
    EXPECT_TRUE(f.UltimoAviso().endsWith("\nReabra a tela e confira quais integrações foram gravadas."));
    EXPECT_EQ(flags(a), "true/true"); // written before the failure, kept
    EXPECT_EQ(flags(b), "false/false");
    // The failed save left the window open without a result, so Escape still closes it as
    // rejected. Store a stays written all the same.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

} // namespace
