// The classic neighbourhood register over PostgreSQL, offscreen: its search,
// edit window and the search that writes a neighbourhood into a field.
#include "entrega_telas/bairro_classico_telas.h"

#include "cadastro/historico.h"
#include "cadastro_telas/telas_teste.h"
#include "controles/grid/db_controles.h"
#include "plataforma/dados/consulta.h"
#include "retrato.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::entrega_telas;
using mesalto::teste::AoAbrirModal;

namespace {

// Typed as the operator would, accents included.
void digitar(controles::TDBEditC* e, const QString& t) {
    // In Qt, setText does not emit textEdited, so the signal is sent by hand for the control to
    // treat the text as the operator's edit. It replaces the whole content, while keyClicks types
    // into what is there.
    e->setText(t);
    emit e->textEdited(t);
}

// Each test starts with two neighbourhoods, a logged employee and a recorder that keeps dialog
// messages for the assertions. Windows are driven by callbacks registered before the call that
// opens them, because that call does not return until the window closes.
class BairroClassico : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        mesalto::entrega_telas::teste::FonteDosRetratos();
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        cadastro::DefinirFuncionarioLogado([] { return cadastro::FuncionarioCadastro{1, QStringLiteral("Ana")}; });
        // The lower-case "centro" is deliberate: one test types it in another case as a duplicate,
        // another renames it to "Centro".
        conn().executar(QStringLiteral("insert into bairro (nome, taxa) values ('centro', 5), ('Vila Rica', 8)"));
    }
    void TearDown() override {
        // The employee provider is set through a free function and not held by the fixture, so it
        // is cleared here to keep it out of later tests.
        cadastro::DefinirFuncionarioLogado({});
        escopo.reset();
        TesteComBanco::TearDown();
    }
    QString texto(const QString& sql) { return conn().executar(sql).unicoValor().toString(); }
    // The condition is pasted in as SQL, so "true" counts the whole table.
    int contar(const QString& onde) { return texto(QStringLiteral("select count(*) from bairro where ") + onde).toInt(); }
    // Declared before the scope that points to it: members are destroyed in reverse order, so the
    // recorder outlives the scope.
    shell::TDialogosGravados dialogos;
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

TEST_F(BairroClassico, NovoPelaPesquisaGravaNomeNormalizadoERecusaChaveRepetida) {
    TCadastroBairro r(conn());
    // Expectations inside a callback do not run if its window never opens. These flags, checked at
    // the end, catch that case.
    bool pesquisa = false, cadastro = false;
    AoAbrirModal<TFPesquisaBairro>(
        [&](TFPesquisaBairro& p) {
            EXPECT_EQ(p.windowTitle(), "Pesquisa Bairro");
            EXPECT_EQ(p.Pesquisa()->RecordCount(), 2);
            mesalto::entrega_telas::teste::Retratar(&p, "bairro_classico_pesquisa");
            // Registered from inside the search callback, just before Novo opens the edit window
            // on top of the search.
            AoAbrirModal<TFCadastroBairro>(
                [&](TFCadastroBairro& f) {
                    EXPECT_EQ(f.windowTitle(), "Cadastro Bairro");
                    EXPECT_TRUE(f.BtnPrimeiro->isVisible());
                    EXPECT_GT(f.DBEditCodigo->text().toInt(), 0);
                    // Another spelling of a registered one: refused by its key.
                    QTest::keyClicks(f.DBEditNome, QStringLiteral("CENTRO"));
                    QTest::keyClicks(f.DBEditTaxa, QStringLiteral("7"));
                    f.Confirmar();
                    // The message names the registered spelling, "centro", and not the "CENTRO"
                    // that was typed.
                    EXPECT_EQ(dialogos.Ultimo(), "Já existe o bairro centro. Escolha outro nome.");
                    EXPECT_TRUE(f.isVisible());
                    // The window stayed open on the same record, so only the name is replaced and
                    // the fee of 7 is kept. Outer spaces are dropped and the inner run shrinks to
                    // one, giving "Jardim América".
                    digitar(f.DBEditNome, QStringLiteral("  Jardim    América "));
                    mesalto::entrega_telas::teste::Retratar(&f, "bairro_classico_cadastro");
                    f.Confirmar();
                },
                &cadastro);
            p.Novo();
            EXPECT_EQ(dialogos.Ultimo(), "Operação realizada com sucesso!");
            // The search must already stand on the new row, since confirming next takes the
            // current row's name into the field.
            EXPECT_EQ(p.Pesquisa()->FieldByName("nome").AsString(), "Jardim América");
            p.BtnConfirmaClick();
        },
        &pesquisa);
    controles::TDBEditC edit;
    dados::Consulta cliente(conn());
    // The query is there for its columns. Append then opens a new record for the search to write
    // into, and the test never posts it.
    cliente.SetSQL(QStringLiteral("select codcliente, bairro from cliente where codcliente = 0"));
    cliente.Open();
    cliente.Append();
    edit.SetDataSource(&cliente);
    edit.SetDataField(QStringLiteral("bairro"));
    EXPECT_TRUE(r.PesquisaBairro(edit, QStringLiteral("nome")));
    EXPECT_TRUE(pesquisa);
    EXPECT_TRUE(cadastro);
    EXPECT_EQ(cliente.FieldByName("bairro").AsString(), "Jardim América");
    EXPECT_EQ(contar("nome = 'Jardim América' and taxa = 7"), 1);
    // Two seeded rows plus one: the refused attempt left nothing behind.
    EXPECT_EQ(contar("true"), 3);

    // A read-only field opens nothing.
    cliente.FieldByName("bairro").SetReadOnly(true);
    bool abriu = false;
    AoAbrirModal<TFPesquisaBairro>([&](TFPesquisaBairro& p) { p.reject(); }, &abriu);
    EXPECT_FALSE(r.PesquisaBairro(edit, QStringLiteral("nome")));
    // Keeps events running for 50 ms, so a window that opened late would still set the flag before
    // it is checked.
    QTest::qWait(50);
    EXPECT_FALSE(abriu);
}

TEST_F(BairroClassico, AlterarPedeAdministradorQuandoConfiguradoEAceitaAMesmaChave) {
    conn().executar(QStringLiteral("update configuracao2 set senhaadmalterarcadastrobairro = true"));
    // An update on an empty table changes no row and raises no error, so the setting is inserted
    // when there is none.
    if (texto(QStringLiteral("select count(*) from configuracao2")).toInt() == 0)
        conn().executar(QStringLiteral("insert into configuracao2 (senhaadmalterarcadastrobairro) values (true)"));
    TCadastroBairro r(conn());
    auto& lista = r.CriarDMBairro().QPesquisaBairro();
    lista.Open();
    ASSERT_TRUE(lista.Locate(QStringLiteral("nome"), QStringLiteral("centro")));
    AoAbrirModal<TFPesquisaBairro>([&](TFPesquisaBairro& p) {
        // Nobody authorises: the record is never opened for the edit window.
        p.Alterar();
        // The request is recorded once and goes unanswered, which counts as a refusal.
        EXPECT_EQ(dialogos.PedidosAdm.size(), 1);
        EXPECT_FALSE(r.CriarDMBairro().TabBairro().Active());
        p.reject();
    });
    controles::TDBEditC edit;
    r.PesquisaBairro(edit, QStringLiteral("nome"));

    // The same register object is kept, so this half relies on the setting being read again at
    // each edit.
    conn().executar(QStringLiteral("update configuracao2 set senhaadmalterarcadastrobairro = false"));
    // The list may have been closed along with the search window, and Locate needs it open.
    if (!lista.Active())
        lista.Open();
    bool alterou = false;
    AoAbrirModal<TFCadastroBairro>(
        [&](TFCadastroBairro& f) {
            EXPECT_EQ(f.DBEditNome->text(), "centro");
            // "Centro" and "centro" share one key, so the duplicate check has to leave out the row
            // being edited.
            digitar(f.DBEditNome, QStringLiteral("Centro"));
            digitar(f.DBEditTaxa, QStringLiteral("-2"));
            f.Confirmar();
            EXPECT_EQ(dialogos.Ultimo(), "A taxa não pode ser negativa.");
            digitar(f.DBEditTaxa, QStringLiteral("6"));
            f.Confirmar();
        },
        &alterou);
    // The edit works on the list's current row, so the position is set again just before the call.
    ASSERT_TRUE(lista.Locate(QStringLiteral("nome"), QStringLiteral("centro")));
    r.BairroAlterar(&lista);
    EXPECT_TRUE(alterou);
    EXPECT_EQ(dialogos.Ultimo(), "Operação realizada com sucesso!");
    EXPECT_EQ(contar("nome = 'Centro' and taxa = 6"), 1);
    // Still two rows: the rename updated the record instead of adding another.
    EXPECT_EQ(contar("true"), 2);
}

TEST_F(BairroClassico, CancelarNaoGravaEListaVaziaAvisa) {
    TCadastroBairro r(conn());
    bool abriu = false;
    AoAbrirModal<TFCadastroBairro>(
        [&](TFCadastroBairro& f) {
            QTest::keyClicks(f.DBEditNome, QStringLiteral("Lagoa"));
            f.Cancelar();
        },
        &abriu);
    // A new record needs no list behind it, so null is accepted here.
    r.BairroNovo(nullptr);
    EXPECT_TRUE(abriu);
    EXPECT_EQ(dialogos.Ultimo(), "Operação Cancelada Com Sucesso!");
    EXPECT_EQ(contar("true"), 2);

    conn().executar(QStringLiteral("delete from bairro"));
    auto& lista = r.CriarDMBairro().QPesquisaBairro();
    lista.Open();
    // No callback is registered this time: with an empty list the call must warn and return
    // without opening a window, as nothing here would close one.
    r.BairroAlterar(&lista);
    EXPECT_EQ(dialogos.Ultimo(), "Não Existe Informação A Ser Alterada!");
}

} // namespace
