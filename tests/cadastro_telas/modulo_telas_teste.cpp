// A register declared on the module pattern, driven through its Qt windows
// on PostgreSQL: new, change with navigation, duplicate refused, cancel,
// delete, search and history.

#include "cadastro_telas/janelas_cadastro.h"
#include "cadastro_telas/telas_teste.h"

#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "shell/mensagens.h"
#include "suporte/banco_teste.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::cadastro;
using teste::AoAbrirModal;

namespace {

// The register's own edit window: one bound edit.
class CadastroBairro : public TFCadastroModulo {
public:
    // The underscored names are dynamic properties: setProperty stores a name the class does not
    // declare without complaint, so a misspelled one would just go unnoticed. The label and the
    // dataset are wrapped as QObject*, and code reading them back must ask for that same type.
    explicit CadastroBairro(ModuloCadastro& m, QWidget* pai) : TFCadastroModulo(m, pai)
    {
        setWindowTitle(QStringLiteral("Cadastro de Bairros"));
        auto* rotulo = new QLabel(QStringLiteral("Nome"), PainelSuperior);
        rotulo->setGeometry(16, 16, 200, 16);
        edNome = new QLineEdit(PainelSuperior);
        edNome->setGeometry(16, 34, 300, 22);
        edNome->setProperty("_01Obrigatorio", true);
        edNome->setProperty("_02Titulo", QVariant::fromValue<QObject*>(rotulo));
        edNome->setProperty("_04VerificaDuplicado", true);
        edNome->setProperty("DataSource", QVariant::fromValue<QObject*>(&m.Tabela()));
        edNome->setProperty("DataField", QStringLiteral("nome"));
        // textEdited fires for typing but not for setText, so mostrar() can fill the edit without
        // turning a mere display into a change. The first key typed on a row being browsed calls
        // Edit(); on a new row the state is already another one and the value goes straight into
        // the field.
        connect(edNome, &QLineEdit::textEdited, this, [this, &m](const QString& t) {
            if (m.Tabela().State() == dados::EstadoConjunto::Navegacao)
                m.Tabela().Edit();
            m.Tabela().FieldByName(QStringLiteral("nome")).SetValue(t);
        });
        // Keeps the edit on the table's row when navigation moves the cursor. With this as context
        // the connection ends with the window, which matters because the module outlives each
        // window opened on it.
        connect(&m.Tabela(), &dados::ConjuntoDados::cursorMoveu, this, [this, &m] { mostrar(m); });
    }
    QLineEdit* edNome;

protected:
    void FormShow() override
    {
        // Fills the edit without waiting for a cursor signal, and before the base handler, which
        // so finds the text already in place.
        mostrar(Modulo());
        TFCadastroModulo::FormShow();
    }

private:
    void mostrar(ModuloCadastro& m)
    {
        // With the table closed or empty there is no row to read, and the edit keeps the text it
        // had.
        if (m.Tabela().Active() && !m.Tabela().IsEmpty())
            edNome->setText(m.Tabela().FieldByName(QStringLiteral("nome")).AsString());
    }
};

// Gives each test a fresh module over t_bairro with keys 1 to 3, and a recorder that takes the
// place of the user at the dialogs.
class ModuloTelas : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // The serial column creates the sequence t_bairro_codbairro_seq, which the test reads by
        // name. The three inserts below use up 1, 2 and 3, so the next key drawn is 4.
        conn().executar(QStringLiteral("create table t_bairro (codbairro serial primary key, nome varchar(60) not null)"));
        conn().executar(QStringLiteral("insert into t_bairro (nome) values ('Centro'), ('Jardim'), ('Vila')"));
        conn().executar(QStringLiteral("insert into funcionario (codfuncionario, nome) values (5, 'Carla')"));
        // Code and name repeat the funcionario row inserted just above; change both together.
        DefinirFuncionarioLogado([] { return FuncionarioCadastro{5, QStringLiteral("Carla")}; });
        escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        shell::definirExibicaoAviso([this](const QString& m) { avisos << m; });
        DeclaracaoModulo d;
        d.Modulo = QStringLiteral("Bairro");
        d.Tabela = QStringLiteral("t_bairro");
        d.Chave = QStringLiteral("codbairro");
        d.SqlTabela = QStringLiteral("select codbairro, nome from t_bairro where codbairro = :codbairro");
        // The key order matters to the test: it decides which row is the neighbour after a delete.
        d.SqlLista = QStringLiteral("select codbairro, nome from t_bairro order by codbairro");
        d.SqlPesquisa = d.SqlLista;
        d.SqlLookup = QStringLiteral("select codbairro, nome from t_bairro");
        d.Descricao = QStringLiteral("nome");
        // The factory must be in janelas before the module is built from it on the next line.
        janelas.CriarCadastro = [](ModuloCadastro& m, QWidget* pai) { return new CadastroBairro(m, pai); };
        modulo = std::make_unique<ModuloCadastro>(conn(), d, janelas);
        rotular(&modulo->Tabela());
        rotular(&modulo->Lista());
        rotular(&modulo->Pesquisa());
    }
    void TearDown() override
    {
        // The module goes first, while the connection and the dialog recorder are still there. The
        // two global hooks are then emptied, since the notice lambda captured this fixture and
        // would dangle in the next test.
        modulo.reset();
        escopo.reset();
        shell::definirExibicaoAviso({});
        DefinirFuncionarioLogado({});
        TesteComBanco::TearDown();
    }
    static void rotular(dados::ConjuntoDados* ds)
    {
        // The labels are set on each change to Navegacao, a moment when the set is open and its
        // fields can be looked up by name.
        QObject::connect(ds, &dados::ConjuntoDados::estadoMudou, ds, [ds](dados::EstadoConjunto e) {
            if (e == dados::EstadoConjunto::Navegacao) {
                ds->FieldByName(QStringLiteral("codbairro")).SetDisplayLabel(QStringLiteral("Código"));
                ds->FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Nome"));
            }
        });
    }
    QStringList historicos()
    {
        // Gives one text per history row, such as "Inserção 4", in the order the rows were
        // recorded.
        const auto r = conn().executar(QStringLiteral("select tipoalteracao || ' ' || codregistro from historicoregistro "
                                                      "order by codhistoricoregistro"));
        QStringList l;
        for (int i = 0; i < r.linhas(); ++i)
            l << r.valor(i, 0).toString();
        return l;
    }
    QString nome(int cod)
    {
        const auto r = conn().executar(QStringLiteral("select nome from t_bairro where codbairro = :c"),
                                       {{QStringLiteral("c"), cod}});
        // A key with no row gives an empty string, which is how the test recognises a deleted
        // record.
        return r.linhas() ? r.valor(0, 0).toString() : QString();
    }

    shell::TDialogosGravados dialogos;
    QStringList avisos;
    JanelasCadastro janelas;
    std::unique_ptr<ModuloCadastro> modulo;

private:
    std::unique_ptr<shell::EscopoDialogos> escopo;
};

} // namespace

TEST_F(ModuloTelas, ARegisterOnThePatternCreatesChangesNavigatesAndDeletesWithHistory)
{
    TFListaModulo lista(*modulo);
    lista.setWindowTitle(QStringLiteral("Bairros"));
    lista.show();
    QApplication::processEvents();
    ASSERT_EQ(modulo->Lista().RecordCount(), 3);

    // F1: a new row, its key drawn, saved with history; the list stands on it.
    bool aberto = false;
    // The action is armed before the key is sent, because the F1 click returns only once the modal
    // window has closed. The aberto flag proves the lambda ran; without it, checks that never
    // executed would pass unseen.
    AoAbrirModal<CadastroBairro>(
        [](CadastroBairro& f) {
            EXPECT_FALSE(f.BtnSair->isVisible());
            EXPECT_TRUE(f.BtnCancelar->isVisible());
            // The key is already on the new row before anything is saved.
            EXPECT_EQ(f.Modulo().Tabela().FieldByName(QStringLiteral("codbairro")).AsInteger(), 4);
            QTest::keyClicks(f.edNome, QStringLiteral("Derby"));
            teste::RetratarCadastro(&f, QStringLiteral("modulo_cadastro_novo"));
            QTest::keyClick(&f, Qt::Key_F9);
        },
        &aberto);
    QTest::keyClick(&lista, Qt::Key_F1);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(nome(4), QStringLiteral("Derby"));
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação realizada com sucesso!"));
    EXPECT_EQ(lista.PainelStatus(1), QStringLiteral("Registros : 4"));
    EXPECT_EQ(modulo->Lista().FieldByName(QStringLiteral("codbairro")).AsInteger(), 4);

    // A case-only duplicate is refused and the window stays; cancel gives the key back.
    aberto = false;
    AoAbrirModal<CadastroBairro>(
        [this](CadastroBairro& f) {
            QTest::keyClicks(f.edNome, QStringLiteral("centro"));
            QTest::keyClick(&f, Qt::Key_F9);
            EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nome centro já Informado no Código 1"));
            EXPECT_TRUE(f.isVisible());
            QTest::keyClick(&f, Qt::Key_F10);
        },
        &aberto);
    QTest::keyClick(&lista, Qt::Key_F1);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Operação Cancelada Com Sucesso!"));
    // "Derby" took 4 and the refused row drew 5. Getting 5 again shows that the cancel returned
    // it; otherwise this would give 6. The call itself consumes the 5.
    EXPECT_EQ(conn().executar(QStringLiteral("select nextval('t_bairro_codbairro_seq')")).valor(0, 0).toInt(), 5);

    // F2 on the first row: a change, then "Próximo" saves it silently and moves on.
    modulo->Lista().First();
    // Kept to show that the save done by "Próximo" adds no message.
    const int mensagens = dialogos.Mensagens.size();
    aberto = false;
    AoAbrirModal<CadastroBairro>(
        [](CadastroBairro& f) {
            EXPECT_TRUE(f.BtnProximo->isVisible());
            // Without the selection the typed text would be added to "Centro" instead of replacing
            // it.
            f.edNome->selectAll();
            QTest::keyClicks(f.edNome, QStringLiteral("Centro Antigo"));
            QTest::mouseClick(f.BtnProximo, Qt::LeftButton);
            // The edit shows row 2 because the cursor move ran mostrar(), not because the window
            // was reopened.
            EXPECT_EQ(f.edNome->text(), QStringLiteral("Jardim"));
            EXPECT_TRUE(f.BtnSair->isVisible());
            QTest::mouseClick(f.BtnSair, Qt::LeftButton);
        },
        &aberto);
    QTest::keyClick(&lista, Qt::Key_F2);
    ASSERT_TRUE(aberto);
    EXPECT_EQ(nome(1), QStringLiteral("Centro Antigo"));
    EXPECT_EQ(dialogos.Mensagens.size(), mensagens) << dialogos.Ultimo().toStdString();

    // F3 on "Jardim": asked, deleted with history, the list on the row before.
    modulo->Lista().Locate(QStringLiteral("codbairro"), 2);
    // The answer is queued beforehand, since the question is asked and answered while the key
    // click is still running.
    dialogos.Respostas << true;
    QTest::keyClick(&lista, Qt::Key_F3);
    EXPECT_TRUE(nome(2).isEmpty());
    // The list held 1, 2, 3, 4; with 2 gone it stands on 1, not on 3.
    EXPECT_EQ(modulo->Lista().FieldByName(QStringLiteral("codbairro")).AsInteger(), 1);
    // The refused and cancelled insert left no entry, so only three operations appear.
    EXPECT_EQ(historicos(), (QStringList{QStringLiteral("Inserção 4"), QStringLiteral("Alteração 1"),
                                         QStringLiteral("Exclusão 2")}));

    // F6: the history of the current row; F4: the search puts the list on the chosen key.
    int linhas = -1;
    AoAbrirModal<TFHistoricoPadrao>([&linhas](TFHistoricoPadrao& h) {
        linhas = h.Historico()->RecordCount();
        QTest::keyClick(&h, Qt::Key_Escape);
    });
    QTest::keyClick(&lista, Qt::Key_F6);
    // The list is on key 1, whose only entry is "Alteração 1".
    EXPECT_EQ(linhas, 1);
    AoAbrirModal<TFPesquisaModulo>([](TFPesquisaModulo& p) {
        p.Pesquisa()->Locate(QStringLiteral("codbairro"), 3);
        QTest::keyClick(&p, Qt::Key_F9);
    });
    QTest::keyClick(&lista, Qt::Key_F4);
    EXPECT_EQ(modulo->Lista().FieldByName(QStringLiteral("codbairro")).AsInteger(), 3);
    lista.close();
}
