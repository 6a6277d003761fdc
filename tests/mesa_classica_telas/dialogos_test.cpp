// The classic customer, reason and option dialogs rendered offscreen on
// PostgreSQL data, driven by keys and clicks.

#include "controles/grid/db_grid.h"
#include "domain/controllers/configuracao_rest_v2.h"
#include "mesa/fixture.h"
#include "mesa_classica/perguntas_falsas.h"
#include "mesa_classica_telas/dialogos_classicos.h"
#include "mesa_classica_telas/dialogos_itens.h"
#include "mesa_classica_telas/instalar_classica.h"
#include "shell/dialogos.h"
#include "retrato.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

using mesa::teste_classica::PerguntasClassicasFalsas;

// Dialogs for product options, customer search and registration, cancel reasons and item changes
// run as real widgets over a small set of rows inserted in setup. The tests type, click and move
// the focus, then check the widgets, the messages and, for saved customers, the database. Row
// positions and amounts in the assertions follow from those inserted rows, so changing one means
// revisiting the expected values. The on-screen keyboard hook and the settings connection are
// shared state and are put back in teardown.
class DialogosClassicos : public mesa::teste_mesa::MesaTeste {
protected:
    void SetUp() override {
        MesaTeste::SetUp();
        cfg().UsarConexao(&conn());
        cfg().Recarregar();
        conn().executar(QStringLiteral("insert into grupoopcoes (codgrupoopcoes) values (9)"));
        // Codes 1 and 2 have their positions swapped, so the expected first row, position 1,
        // cannot come from ordering by code.
        conn().executar(QStringLiteral("insert into opcoesitens (codopcoesitens, codgrupoopcoes, descricao, posicao) values "
                                       "(1, 9, 'Sem gelo', 2), (2, 9, 'Com limão', 1), (3, 9, 'Com açúcar', 3), "
                                       "(4, 9, 'Canudo', 4)"));
        // By name the customers come out as codes 2, 1, 3, which gives grid rows 0, 1, 2. Code 2
        // is inactive and code 3 has neither document nor limit.
        conn().executar(QStringLiteral(
            "insert into cliente (codcliente, codigoficha, razaosocialnome, cnpjcpf, telefone, limite, inativo, observacao) "
            "values (1, 10, 'BRUNO SILVA', '123.456.789-00', '(11)3456-7890', 1500, false, 'Paga às sextas'), "
            "(2, null, 'ANA COSTA', '987.654.321-00', null, 50, true, null), "
            "(3, 12, 'CAIO LIMA', null, '(11)98765-4321', null, false, null)"));
        // Inserting explicit codes does not advance the sequence. Set to 3, it hands out 4 next;
        // without this the first customer saved by a form would collide with code 1.
        conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('cliente', 'codcliente'), 3)"));
        // Customer 1 has one open row and one fully received row; customer 2 has a negative
        // amount. Together they exercise the available-credit sum.
        conn().executar(QStringLiteral("insert into contasareceber (codcliente, valor, valorrecebido) values "
                                       "(1, 230.5, 0), (1, 100, 100), (2, -10, 0)"));
    }
    void TearDown() override {
        // The keyboard hook outlives the dialogs, so a test's answer is removed here before it can
        // reach the next one.
        shell::DefinirTecladoNaTela({});
        cfg().UsarConexao(nullptr);
        MesaTeste::TearDown();
    }
    static domain::TcConfiguracaoRestV2& cfg() { return domain::TcConfiguracaoRestV2::ConfiguracaoRestV2(); }
    PerguntasClassicasFalsas p;
};

TEST_F(DialogosClassicos, OpcoesDoProduto) {
    TFGetOpcoesProduto f(conn(), p);
    // The quantity and the group are set before the dialog is shown, since its heading and its
    // rows depend on them.
    f.QtdOpcoes = 3;
    f.CodGrupoOpcoes = 9;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(503, 378));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Opções Produto"));
    EXPECT_EQ(f.Panel3()->text(), QStringLiteral("Selecione 3 opções"));
    const QAbstractItemModel* opcoes = f.DBGridC1()->model();
    ASSERT_EQ(opcoes->rowCount(), 4);
    EXPECT_EQ(opcoes->index(0, 1).data().toString(), QStringLiteral("Com limão"));  // by position
    // Box or name: a click toggles the option; a second click on the box clears it.
    const auto clicar = [&](int linha, int coluna) {
        // Clicks the middle of the cell; visualRect is in viewport coordinates, so the viewport
        // has to receive the event.
        QTest::mouseClick(f.DBGridC1()->viewport(), Qt::LeftButton, {},
                          f.DBGridC1()->visualRect(opcoes->index(linha, coluna)).center());
    };
    clicar(2, 0);
    clicar(3, 1);
    // Column 0 holds the mark as a boolean under EditRole, whichever of the two columns was
    // clicked.
    EXPECT_TRUE(opcoes->index(2, 0).data(Qt::EditRole).toBool());
    EXPECT_TRUE(opcoes->index(3, 0).data(Qt::EditRole).toBool());
    clicar(2, 0);
    clicar(3, 1);
    EXPECT_FALSE(opcoes->index(2, 0).data(Qt::EditRole).toBool());
    EXPECT_FALSE(opcoes->index(3, 0).data(Qt::EditRole).toBool());
    for (int i = 0; i < 4; ++i)
        f.Marcar(i, true);
    Retratar(&f, QStringLiteral("classica_opcoes_produto"));
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    // Four marked against a limit of three: going over is refused with a message, while having
    // fewer, further down, is a question the user may accept.
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione apenas 3 opções"));
    EXPECT_TRUE(f.isVisible());
    // Leaves row 0 alone marked, the option whose name is expected in the final text.
    for (int i = 1; i < 4; ++i)
        f.Marcar(i, false);
    // One of three: "no" keeps the dialog, "yes" closes with it.
    p.sim = {false};
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(p.perguntas.last(), QStringLiteral("Selecionada 1 opção de 3\r\nDeseja Continuar?"));
    EXPECT_TRUE(f.isVisible());
    p.sim = {true};
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // An ASSERT, because the text checked next is built from this one option.
    ASSERT_EQ(f.ListOpcoes.size(), 1u);
    EXPECT_EQ(f.GetObsOpcoes(), QStringLiteral("OPÇÕES: Com limão"));

    TFGetOpcoesProduto um(conn(), p);
    um.QtdOpcoes = 1;
    um.CodGrupoOpcoes = 9;
    // Prepared without being shown: the heading can be checked straight away, here for the
    // singular form.
    um.Preparar();
    EXPECT_EQ(um.Panel3()->text(), QStringLiteral("Selecione 1 opção"));
}

TEST_F(DialogosClassicos, ConsultaClienteComESemTeclado) {
    // The hook is set before the dialog is built, so the height measured below already includes
    // the keyboard panel.
    shell::DefinirTecladoNaTela([] { return true; });
    TFConsultaClienteRest com(conn());
    com.show();
    QApplication::processEvents();
    const int alto = com.height();
    EXPECT_EQ(alto, 466);
    EXPECT_TRUE(com.pnTeclado()->isVisible());
    Retratar(&com, QStringLiteral("classica_consulta_cliente_teclado"));

    shell::DefinirTecladoNaTela([] { return false; });
    TFConsultaClienteRest f(conn());
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.pnTeclado()->isVisible());
    // Hiding the keyboard takes 209 pixels off the window: 466 - 209 = 257. The minimum heights
    // are printed on failure because they could keep the window from shrinking.
    EXPECT_EQ(f.height(), alto - 209) << f.minimumSizeHint().height() << " " << f.minimumHeight();
    EXPECT_TRUE(f.Edit1()->hasFocus());
    ASSERT_EQ(f.DBGrid1()->model()->rowCount(), 3);
    // Row 0 is the inactive customer: blocked customers are listed and labelled, not left out.
    EXPECT_EQ(f.DBGrid1()->model()->index(0, 5).data().toString(), QStringLiteral("Bloqueado"));
    // Lower-case typing finds the upper-case name by its beginning and moves the current row
    // without filtering the list.
    QTest::keyClicks(f.Edit1(), QStringLiteral("bru"));
    EXPECT_EQ(f.DBGrid1()->currentIndex().row(), 1);
    EXPECT_EQ(f.Limite()->text(), QStringLiteral("1.500,00"));
    // 1500 - 230.50 = 1269.50. The row of 100 with 100 received owes nothing; counting its full
    // value would give 1169.50.
    EXPECT_EQ(f.Disponivel()->text(), QStringLiteral("1.269,50"));  // the paid row left out
    // The field now holds "bruzz", since keyClicks adds to the text already there.
    QTest::keyClicks(f.Edit1(), QStringLiteral("zz"));
    EXPECT_EQ(f.DBGrid1()->currentIndex().row(), 1);  // nothing matches: stays
    // The second field searches by document: 987 begins the document of the customer in row 0.
    QTest::keyClicks(f.Edit2(), QStringLiteral("987"));
    EXPECT_EQ(f.DBGrid1()->currentIndex().row(), 0);
    // The debt of -10 is raised to 0, so the limit of 50 stays 50; subtracting the raw sum would
    // have shown 60.
    EXPECT_EQ(f.Disponivel()->text(), QStringLiteral("50,00"));  // a negative sum counts as 0
    Retratar(&f, QStringLiteral("classica_consulta_cliente"));
    // Enter goes name -> document -> grid -> name.
    f.Edit1()->setFocus();
    QTest::keyClick(f.Edit1(), Qt::Key_Return);
    EXPECT_TRUE(f.Edit2()->hasFocus());
    QTest::keyClick(f.Edit2(), Qt::Key_Return);
    EXPECT_TRUE(f.DBGrid1()->hasFocus());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    // Closing with Esc also empties the search field, so a dialog shown again starts clean.
    EXPECT_TRUE(f.Edit1()->text().isEmpty());
}

TEST_F(DialogosClassicos, MotivoLivreEmMaiusculas) {
    TFMotivoCancelamento f;
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(257, 258));
    EXPECT_TRUE(f.mMotivo()->hasFocus());
    QTest::keyClicks(f.mMotivo(), QStringLiteral("cliente desistiu"));
    // Enter starts a new line in this memo; it does not confirm the dialog.
    QTest::keyClick(f.mMotivo(), Qt::Key_Return);
    QTest::keyClicks(f.mMotivo(), QStringLiteral("demora"));
    Retratar(&f, QStringLiteral("classica_motivo_cancelamento"));
    // The text comes back in upper case with CR LF after both lines, the last one included, though
    // no Enter followed it.
    EXPECT_EQ(f.Texto(), QStringLiteral("CLIENTE DESISTIU\r\nDEMORA\r\n"));
}

TEST_F(DialogosClassicos, MotivoDaPlataforma) {
    TFSelecionarMotivoCancelamento vazio(p);
    vazio.Carregar({});
    vazio.show();
    // With an empty list there is no current row, so confirming gives a message and chooses
    // nothing.
    QTest::mouseClick(vazio.btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("Selecione um motivo de cancelamento."));
    QTest::keyClick(&vazio, Qt::Key_Escape);
    QString cod, desc;
    // The return value tells whether a reason was chosen; the two strings mean something when it
    // is true.
    EXPECT_FALSE(vazio.Resultado(cod, desc));

    TFSelecionarMotivoCancelamento f(p);
    // Each entry is "code=description", and Resultado hands the two halves back separately.
    f.Carregar({QStringLiteral("501=PROBLEMAS DE SISTEMA"), QStringLiteral("502=PEDIDO EM DUPLICIDADE"),
                QStringLiteral("503=ITEM INDISPONÍVEL")});
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(560, 396));
    EXPECT_EQ(f.lbMotivos()->currentRow(), 0);
    // Moves off the preselected first row, so the result proves that the current row is the one
    // taken.
    f.lbMotivos()->setCurrentRow(2);
    Retratar(&f, QStringLiteral("classica_motivo_plataforma"));
    QTest::keyClick(&f, Qt::Key_Return);
    ASSERT_TRUE(f.Resultado(cod, desc));
    EXPECT_EQ(cod, QStringLiteral("503"));
    EXPECT_EQ(desc, QStringLiteral("ITEM INDISPONÍVEL"));
}

TEST_F(DialogosClassicos, LocalizarECadastrar) {
    // The issuer's city is what a newly registered customer must receive; the last check of the
    // test looks for this 77.
    conn().executar(QStringLiteral("insert into emitente (codcidade) values (77)"));
    // Declared before the search dialog because the callback below captures it by reference and
    // must find it alive.
    TFCadastraClienteRest cad(conn(), p);
    int criado = 0;
    // The search dialog takes the registration step as a callback returning the new customer's
    // code. Here it works the real form synchronously, so the click on the add button returns
    // after the customer is saved.
    TFLocalizarClienteRest f(conn(), [&] {
        // Zero asks for a new customer; saving replaces it with the code that was given.
        cad.CodCliente = 0;
        cad.show();
        QApplication::processEvents();
        // Without a name the form stays.
        QTest::mouseClick(cad.BtnGravar(), Qt::LeftButton);
        EXPECT_EQ(p.mensagens.last(), QStringLiteral("Por favor. preencha ao menos o nome do cliente."));
        EXPECT_TRUE(cad.isVisible());
        QTest::keyClicks(cad.Campo(QStringLiteral("razaosocialnome")), QStringLiteral("dora nunes"));
        cad.Campo(QStringLiteral("telefone"))->setFocus();
        QTest::keyClicks(cad.Campo(QStringLiteral("telefone")), QStringLiteral("11987654321"));
        // Moving the focus away is what formats the phone: the eleven digits typed become
        // (11)98765-4321.
        cad.Campo(QStringLiteral("cnpjcpf"))->setFocus();
        EXPECT_EQ(cad.Campo(QStringLiteral("telefone"))->text(), QStringLiteral("(11)98765-4321"));
        Retratar(&cad, QStringLiteral("classica_cadastra_cliente"));
        QTest::mouseClick(cad.BtnGravar(), Qt::LeftButton);
        criado = cad.CodCliente;
        return cad.CodCliente;
    });
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.size(), QSize(609, 311));
    EXPECT_TRUE(f.Edit1()->hasFocus());
    QTest::keyClicks(f.Edit1(), QStringLiteral("cai"));
    EXPECT_EQ(f.DBGrid1()->currentIndex().row(), 2);
    QTest::mouseClick(f.btnAddCliente(), Qt::LeftButton);
    // Codes up to 3 belong to setup, so anything greater was created through the form.
    ASSERT_GT(criado, 3);
    // On return the list must contain the new customer and stand on it; the typed lower-case name
    // was stored in upper case.
    EXPECT_EQ(f.DBGrid1()->model()->index(f.DBGrid1()->currentIndex().row(), 1).data().toString(), QStringLiteral("DORA NUNES"));
    Retratar(&f, QStringLiteral("classica_localizar_cliente"));
    QTest::mouseClick(f.btnConfirmar(), Qt::LeftButton);
    EXPECT_EQ(f.CodCliente, criado);
    EXPECT_EQ(valor(QStringLiteral("select codcidade from cliente where codcliente = :c"), {{QStringLiteral("c"), criado}})
                  .toInt(),
              77);
}

// Before a new customer is saved, one who already has the name (accents and
// case aside) or the number (digit for digit) is offered; "Cadastrar outro"
// goes on. Nobody alike, an inactive customer alike, or a customer being
// altered: saved without a question.
TEST_F(DialogosClassicos, CadastroRapidoOfereceQuemJaTemONomeOuONumero) {
    shell::TDialogosGravados dlg;
    // While this object lives, the message boxes are recorded in dlg and answered from its
    // Respostas.
    shell::EscopoDialogos escopo(&dlg);
    struct Caso {
        int codigo;  // 0: a new customer
        const char* nome;
        const char* telefone;
        const char* oferta;  // the question, empty for none
    };
    // The second phone is typed without the area code and still matches (11)3456-7890. The last
    // case overwrites customer 1, whose name and phone the second case needs, so it has to stay
    // last.
    const Caso casos[] = {
        {0, "Caio Líma", "", "Já existe um cliente com este nome: CAIO LIMA (código 3, (11)98765-4321)."},
        {0, "Dora Nunes", "34567890", "Já existe um cliente com este telefone: BRUNO SILVA (código 1, (11)3456-7890)."},
        {0, "Elis Regina", "1133330000", ""},
        {0, "Ana Costa", "", ""},
        {1, "Caio Lima", "(11)98765-4321", ""},
    };
    // One form serves all the cases, so its code is set again before each show; otherwise the
    // customer saved by the previous case would be altered.
    TFCadastraClienteRest cad(conn(), p);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The recorder is shared by the cases too: a message left from the previous one would
        // spoil the count below.
        dlg.Mensagens.clear();
        dlg.Respostas = {false};  // "Cadastrar outro"
        // Counted afresh in each round because the earlier cases have already added customers.
        const int antes = valor(QStringLiteral("select count(*) from cliente")).toInt();
        cad.CodCliente = c.codigo;
        cad.show();
        QApplication::processEvents();
        cad.Campo(QStringLiteral("razaosocialnome"))->setText(QString::fromUtf8(c.nome));
        cad.Campo(QStringLiteral("telefone"))->setText(QString::fromUtf8(c.telefone));
        QTest::mouseClick(cad.BtnGravar(), Qt::LeftButton);
        EXPECT_FALSE(cad.isVisible());
        const QString oferta = QString::fromUtf8(c.oferta);
        if (oferta.isEmpty()) {
            EXPECT_TRUE(dlg.Mensagens.isEmpty()) << dlg.Textos().join(u'|').toStdString();
        } else {
            ASSERT_EQ(dlg.Mensagens.size(), 1);
            EXPECT_EQ(dlg.Mensagens[0].Texto, oferta + QStringLiteral(" Usar este cliente?"));
            EXPECT_EQ(dlg.Mensagens[0].Tipo, shell::TTipoAlerta::TAPersonalizado);
            EXPECT_EQ(dlg.Mensagens[0].Legenda1, QStringLiteral("Usar este"));
            EXPECT_EQ(dlg.Mensagens[0].Legenda2, QStringLiteral("Cadastrar outro"));
        }
        // "Cadastrar outro" and the cases without a question add one row; altering customer 1 adds
        // none.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from cliente")).toInt(), antes + (c.codigo > 0 ? 0 : 1));
        // After saving, CodCliente names the written row, new or altered. Upper-casing keeps the
        // accent, so "Caio Líma" is stored as "CAIO LÍMA".
        EXPECT_EQ(valor(QStringLiteral("select razaosocialnome from cliente where codcliente = :c"),
                        {{QStringLiteral("c"), cad.CodCliente}})
                      .toString(),
                  QString::fromUtf8(c.nome).toUpper());
    }
}

// Each field stops at its column's size as the customer entity declares it
// (and the database holds it); the texts say so after their labels, every
// field on hover. A name brought from the search longer than its field is
// not cut without a word.
TEST_F(DialogosClassicos, CadastroRapidoMostraOLimiteDeCadaCampo) {
    struct Caso {
        const char* campo;
        int limite;
        const char* rotulo;
    };
    const Caso casos[] = {{"razaosocialnome", 100, "Nome (até 100)"},   {"logradouro", 100, "Endereço (até 100)"},
                          {"numero", 20, "Número"},                    {"complemento", 60, "Complemento (até 60)"},
                          {"bairro", 60, "Bairro (até 60)"},           {"telefone", 20, "Telefone"},
                          {"cnpjcpf", 18, "CPF"},                      {"observacao", 500, "Observação (até 500)"}};
    TFCadastraClienteRest cad(conn(), p);
    // Twenty letters more than the field holds, set before the form is shown so that the warning
    // comes up on opening.
    cad.Nome = QString(120, QLatin1Char('X'));
    cad.show();
    QApplication::processEvents();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        const QString campo = QString::fromLatin1(c.campo);
        // The limit is compared with the live column as well as with the widget, so a change of
        // size in either place fails here.
        EXPECT_EQ(valor(QStringLiteral("select character_maximum_length from information_schema.columns "
                                       "where table_name = 'cliente' and column_name = :c"),
                        {{QStringLiteral("c"), campo}})
                      .toInt(),
                  c.limite);
        EXPECT_EQ(cad.Campo(campo)->maxLength(), c.limite);
        EXPECT_EQ(cad.Campo(campo)->toolTip(), QStringLiteral("Até %1 letras").arg(c.limite));
        // Number, phone and CPF keep a plain label; their limit appears in the tooltip alone.
        EXPECT_EQ(cad.Rotulo(campo)->text(), QString::fromUtf8(c.rotulo));
    }
    // Checked first because last() on an empty list is not allowed.
    ASSERT_FALSE(p.mensagens.isEmpty());
    EXPECT_EQ(p.mensagens.last(), QStringLiteral("O nome tem 120 letras e cabem 100: abrevie para gravar."));
    // The field itself still holds the first 100 letters; the message is what tells the user that
    // the rest did not fit.
    EXPECT_EQ(cad.Campo(QStringLiteral("razaosocialnome"))->text().size(), 100);
    cad.reject();
}

// The search box of the window as a recording fake.
struct JanelaFalsa : IJanelaBusca {
    // One log for all the calls, so the tests compare their order as well as their presence.
    QStringList log;
    void PreencherLista(const QVector<mesa::TProdutoLocalizado>& l) override { log << QStringLiteral("lista %1").arg(l.size()); }
    void MostrarLista(bool v) override { log << QStringLiteral("mostrar %1").arg(v); }
    void FocarLista() override { log << QStringLiteral("focar"); }
    void Reselecionar(int m, bool f) override { log << QStringLiteral("mesa %1 %2").arg(m).arg(f); }
    void LimparEdit() override { log << QStringLiteral("limpar"); }
    void SelecionarTexto() override { log << QStringLiteral("selecionar"); }
};

TEST(DecisaoNaJanela, ListaELancamento) {
    JanelaFalsa j;
    mesa::TDecisaoCodigo d;
    d.Acao = mesa::TDecisaoCodigo::dcMostrarLista;
    d.Lista.resize(2);
    d.FocarLista = true;
    // A list decision fills the list before showing it, and moves the focus last, when there is
    // something visible to receive it.
    AplicarDecisaoCodigo(j, 4, d, 255);
    EXPECT_EQ(j.log, (QStringList{QStringLiteral("lista 2"), QStringLiteral("mostrar 1"), QStringLiteral("focar")}));
    j.log.clear();
    d.Acao = mesa::TDecisaoCodigo::dcLancar;
    // The decision still carries two products and FocarLista, yet neither is used for a launch.
    // For an unknown product the typed text is selected, not cleared, so it can be typed over.
    AplicarDecisaoCodigo(j, 4, d, mesa::rlProdutoNaoEncontrado);
    EXPECT_EQ(j.log, (QStringList{QStringLiteral("selecionar"), QStringLiteral("mostrar 0")}));
    j.log.clear();
    // After a successful launch the text is cleared, the list hidden and table 4 selected again
    // with the flag on.
    AplicarDecisaoCodigo(j, 4, d, mesa::rlLancado);
    EXPECT_EQ(j.log, (QStringList{QStringLiteral("limpar"), QStringLiteral("mostrar 0"), QStringLiteral("mesa 4 1")}));
    j.log.clear();
    // A table that is not open clears the text and is selected with the flag off; the list is left
    // as it was.
    AplicarDecisaoCodigo(j, 4, d, mesa::rlMesaNaoAberta);
    EXPECT_EQ(j.log, (QStringList{QStringLiteral("limpar"), QStringLiteral("mesa 4 0")}));
}

// The alternative-code chooser and the two item dialogs, as the terminal
// shows them: the products' names and the item's values whole.
TEST_F(DialogosClassicos, CodigoAlternativoPrecoEQuantidadeDoItem) {
    const QVector<mesa::TProdutoAlternativo> produtos{{12, QStringLiteral("REFRIGERANTE LATA 350 ML"), 6.5},
                                                      {13, QStringLiteral("REFRIGERANTE GARRAFA 600 ML ZERO"), 8.0}};
    {
        TFSelecionaCodAlternativo s(QStringLiteral("789100"), produtos);
        s.show();
        QApplication::processEvents();
        EXPECT_EQ(s.windowTitle(), QStringLiteral("Selecionar Produto"));
        ASSERT_EQ(s.Dados().RecordCount(), 2);
        QStringList pintados;
        // Collects the text as it was painted, so a name or price shortened to fit its column
        // would not be found whole.
        for (const auto& t : ::mesalto::teste::TextosPintados(&s))
            pintados << t.texto;
        for (const QString& t : {QStringLiteral("Descrição"), QStringLiteral("Preço"), QStringLiteral("6,50"),
                                 QStringLiteral("8,00"), QStringLiteral("REFRIGERANTE GARRAFA 600 ML ZERO"),
                                 QStringLiteral("Enter : Selecionar            Esc : Cancelar")})
            EXPECT_TRUE(pintados.contains(t)) << t.toStdString() << " in " << pintados.join('|').toStdString();
        Retratar(&s, QStringLiteral("classica_codigo_alternativo"));
        // Enter takes the current row.
        QTest::keyClick(s.Lista(), Qt::Key_Down);
        // Down goes from the first row to the second, which is product 13.
        QTest::keyClick(s.Lista(), Qt::Key_Return);
        EXPECT_EQ(s.result(), QDialog::Accepted);
        EXPECT_EQ(s.Escolhido(), 13);
    }
    {
        // Esc gives up, also after a row was looked at.
        TFSelecionaCodAlternativo s(QStringLiteral("789100"), produtos);
        s.show();
        QApplication::processEvents();
        QTest::keyClick(s.Lista(), Qt::Key_Down);
        QTest::keyClick(s.Lista(), Qt::Key_Escape);
        EXPECT_EQ(s.result(), QDialog::Rejected);
        // Zero stands for no choice, even though the current row had moved to a product.
        EXPECT_EQ(s.Escolhido(), 0);
    }

    domain::TProdutoPedido item;
    item.Codprodutopedido = 3;
    item.Quantidade = 2;
    item.Valorunitario = 10;
    TFAlterarPrecoItem preco(item, p);
    preco.show();
    // The value is set as a number and read back as text: a decimal comma and no thousands
    // separator.
    preco.Valor()->setValue(1234.56);
    EXPECT_EQ(preco.Valor()->text(), QStringLiteral("1234,56")) << "pt_BR whatever the machine's locale";
    Retratar(&preco, QStringLiteral("classica_alterar_preco"));
    TFAlterarQuantidadeItem qtd(item, p);
    qtd.show();
    qtd.Valor()->setValue(3);
    Retratar(&qtd, QStringLiteral("classica_alterar_quantidade_item"));
}

} // namespace
} // namespace mesalto::mesa_classica_telas
