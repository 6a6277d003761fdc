// "Selecionar cliente" and "Cadastrar cliente" over a few customers with
// delivery history and registered neighbourhoods.
#include "suporte/retrato_verificado.h"
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/lista_suspensa.h"
#include "controles/cards/toolbar.h"
#include "controles/grid/grid.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega_telas/cliente_v2_telas.h"
#include "mesa_telas/toque_campo.h"
#include "shell/dialogos.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"
#include "plataforma/bd/conexao.h"
#include "retrato.h"
#include "suporte/banco_teste.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <memory>

using namespace mesalto;
using namespace mesalto::entrega_telas;

namespace {

// Every test starts from the same three customers, three neighbourhoods and two deliveries, and
// many expected counts and texts below depend on exactly these rows. Ana has only a formatted
// telephone and Beatriz only a mobile, so a search can be traced to one column. A row added here
// can change how many customers "a" or "Ana" finds.
class ClienteV2Tela : public mesalto::teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        entrega_telas::teste::FonteDosRetratos();
        m_ana = cliente("Ana Souza", "(11) 3344-5566", "", "Rua das Flores", "Centro");
        m_bia = cliente("Beatriz Lima", "", "11 99887-7665", "Av Brasil", "Jardim América");
        // His code is not kept, since he matters only as the third match for broad searches such
        // as "a". His neighbourhood, "Vila Rica", is not among the registered ones.
        cliente("Carlos Dias", "4002-8922", "", "Rua Sete", "Vila Rica");
        // The single arg call fills both %1 places, so both deliveries belong to Beatriz. They are
        // what the picker later shows as "2 - 07/04": two deliveries, the latest on 7 April. Ana
        // has none and reads "sem pedido".
        conn().executar(QStringLiteral("insert into entrega (codcliente, datahorasolicitacao, tipo) values "
                                       "(%1, '2026-03-05 10:00', 'ENTREGA'), (%1, '2026-04-07 10:00', 'ENTREGA')")
                            .arg(m_bia));
        // The select yields one row for each of Beatriz's deliveries, so each gets a single item
        // without the test having to know the delivery codes.
        conn().executar(QStringLiteral("insert into produtoentrega (codentrega, codproduto, quantidade, "
                                       "sequenciaacrescimo) select codentrega, 1, 1, 0 from entrega where codcliente = %1")
                            .arg(m_bia));
        // The names are chosen to overlap. Two start with "Jardim", but only the long one contains
        // "americas" once accents are ignored, because "América" has no final s. Fees differ, so a
        // suggestion's fee tells which row it came from.
        conn().executar(QStringLiteral("insert into bairro (nome, taxa) values ('Jardim América', 7), ('Centro', 5), "
                                       "('Jardim Residencial Parque das Américas do Sul', 9)"));
    }
    // Inserts straight into the table, past the registration form and its checks, and returns the
    // code the database generated. A missing telephone or mobile is stored as an empty string. The
    // house number is fixed at 10, which is why the duplicate offer further down reads "Rua das
    // Flores, 10".
    int cliente(const char* nome, const char* fone, const char* cel, const char* rua, const char* bairro) {
        return conn()
            .executar(QStringLiteral("insert into cliente (razaosocialnome, telefone, celular, logradouro, numero, bairro) "
                                     "values (:n, :f, :c, :r, '10', :b) returning codcliente"),
                      {{"n", QString::fromUtf8(nome)}, {"f", QString::fromUtf8(fone)}, {"c", QString::fromUtf8(cel)},
                       {"r", QString::fromUtf8(rua)}, {"b", QString::fromUtf8(bairro)}})
            .unicoValor()
            .toInt();
    }
    // Replaces the search text the way a user would. The old text is cleared first, or "zzz" typed
    // after "33445566" would search for both joined. The new text goes in as key events on the
    // inner editor, so the field's own typing path runs, and the call returns only after the
    // answer has landed.
    static void digitar(TFSelecionarClienteRestV2& f, const char* texto) {
        f.Busca()->setText(QString());
        QTest::keyClicks(f.Busca()->EditNativo(), QString::fromUtf8(texto));
        esperarBusca(f);
    }
    // The search runs off the screen's thread: its answer lands a little later.
    static void esperarBusca(TFSelecionarClienteRestV2& f) {
        // qWaitFor keeps processing events while it waits, which lets the answer reach the screen;
        // a plain sleep would block it. Buscando() is already true right after the last key, so
        // this does not return before the search has begun. After 10 seconds the test is marked
        // failed but goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Buscando(); }, 10000));
    }
    // Reads a single value back from the database rather than from the form, so a test checks what
    // was really stored. Counts come back as text too, and are compared as text.
    QString valor(const QString& sql) { return conn().executar(sql).unicoValor().toString(); }
    // Zero is also what the screens report when no customer was chosen, so a test must compare
    // against these only after SetUp has filled them.
    int m_ana = 0, m_bia = 0;
};

// Takes one open picker through its states in turn: nothing typed, several found, one found, none
// found, several again, and finally one chosen. The order matters, because the last Enter closes
// the dialog.
TEST_F(ClienteV2Tela, PickerProcuraMostraHistoricoEEscolheComEnter) {
    TFSelecionarClienteRestV2 f(conn(), QString());
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), "Selecionar cliente");
    EXPECT_EQ(f.Grade()->TextoVazio(), "Digite para procurar");
    EXPECT_EQ(f.Clientes().RecordCount(), 0);
    QTest::keyClicks(f.Busca()->EditNativo(), "a");
    esperarBusca(f);
    EXPECT_EQ(f.Clientes().RecordCount(), 3) << "names and streets";
    entrega_telas::teste::Retratar(&f, "selecionar_cliente");
    // Locate makes the found row the current one, and the FieldByName calls that follow read from
    // it. A failed Locate would leave them reading some other customer, hence the ASSERT.
    ASSERT_TRUE(f.Clientes().Locate("codcliente", m_bia));
    EXPECT_EQ(f.Clientes().FieldByName("historico").AsString(), "2 - 07/04");
    ASSERT_TRUE(f.Clientes().Locate("codcliente", m_ana));
    EXPECT_EQ(f.Clientes().FieldByName("historico").AsString(), "sem pedido");
    EXPECT_EQ(f.Clientes().FieldByName("apoio").AsString(), "Centro");

    // Digits are compared without punctuation: "(11) 3344-5566" reduces to 1133445566, which
    // contains 33445566.
    digitar(f, "33445566");
    ASSERT_EQ(f.Clientes().RecordCount(), 1) << f.Busca()->Text().toStdString();
    digitar(f, "zzz");
    EXPECT_EQ(f.Grade()->TextoVazio(), "Nenhum cliente encontrado");
    // Several found: Enter takes the keys to the list, where Enter chooses.
    digitar(f, "a");
    ASSERT_EQ(f.Clientes().RecordCount(), 3);
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_TRUE(f.Grade()->hasFocus());
    EXPECT_TRUE(f.isVisible());
    // One found: the first Enter chooses it, as "Escolher" advertises.
    digitar(f, "998877");
    ASSERT_EQ(f.Clientes().RecordCount(), 1);
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.CodCliente(), m_bia);
}

// Typed fast and chosen at once: one search for the whole text, and Enter
// acts on that text's list, never on an older one.
TEST_F(ClienteV2Tela, DigitarRapidoBuscaUmaVezEEnterEsperaALista) {
    TFSelecionarClienteRestV2 f(conn(), QString());
    f.show();
    QApplication::processEvents();
    // Typed without digitar(), which would wait for the answer and hide what is checked here:
    // Buscando() is already true while the count of searches is still 0, so it also covers the
    // pause before the search starts.
    QTest::keyClicks(f.Busca()->EditNativo(), "beatriz");
    EXPECT_TRUE(f.Buscando());
    EXPECT_EQ(f.Pesquisa().BuscasFeitas(), 0) << "no search while typing";
    // There is no wait after this key. By the time it has been handled, the search must have run,
    // filled the list and accepted the dialog, or the checks below fail.
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    EXPECT_EQ(f.Clientes().RecordCount(), 1);
    EXPECT_EQ(f.Pesquisa().BuscasFeitas(), 1);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.CodCliente(), m_bia);
}

TEST_F(ClienteV2Tela, EnterSemResultadoAbreOCadastroPreenchido) {
    // Each case gives the text searched, the telephone and name the registration should receive,
    // and the code it hands back. Text made only of digits and telephone punctuation goes in as
    // digits, so "(51) 3322-1100" becomes 5133221100. One letter makes it a name, kept as typed:
    // "51 99-a".
    struct Caso {
        const char* busca;
        QString fone, nome;
        int volta;
    } casos[] = {
        {" 5199 ", "5199", "", 0},
        {"Zeca Pagodinho", "", "Zeca Pagodinho", 0},
        // a telephone typed with its punctuation goes in as the telephone's digits
        {"51-99", "5199", "", 42},
        {"(51) 3322-1100", "5133221100", "", 0},
        {"51 99-a", "", "51 99-a", 0},
    };
    for (const auto& k : casos) {
        // A text passed to the constructor is searched without any typing, so the test only has to
        // wait for the answer.
        TFSelecionarClienteRestV2 f(conn(), QString::fromUtf8(k.busca));
        // Starting values that no case expects, so a hook that was never called fails the checks
        // instead of passing by chance.
        QString fone = "x", nome = "x";
        int alterar = -1;
        f.AbrirCadastro = [&](const QString& t, const QString& n, int cod) {
            fone = t;
            nome = n;
            alterar = cod;
            return k.volta;
        };
        f.show();
        QApplication::processEvents();
        esperarBusca(f);
        EXPECT_EQ(f.Clientes().RecordCount(), 0) << k.busca;
        QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
        EXPECT_EQ(fone, k.fone) << k.busca;
        EXPECT_EQ(nome, k.nome) << k.busca;
        // Code 0 asks for a new customer; any other code would open that customer for alteration.
        EXPECT_EQ(alterar, 0);
        // The code returned by the registration decides the outcome. With 42 the picker accepts
        // and reports 42 as the chosen customer; with 0 nothing was registered and nobody is
        // chosen.
        EXPECT_EQ(f.result(), k.volta ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(f.CodCliente(), k.volta);
    }
}

// A telephone typed with punctuation finds whoever holds it, however it is
// stored; one nobody holds opens "Cadastrar cliente" with its digits in the
// telephone and the name empty (never a second customer named "3322-11").
TEST_F(ClienteV2Tela, TelefoneComPontuacaoAchaOClienteOuCadastraComOsDigitos) {
    // The first form is only part of the number: "3344-55" reduces to 334455, found inside
    // 1133445566. The other two are the whole number with different punctuation.
    for (const char* busca : {"3344-55", "(11) 3344-5566", "11 3344 5566"}) {
        TFSelecionarClienteRestV2 f(conn(), QString());
        f.show();
        QApplication::processEvents();
        digitar(f, busca);
        ASSERT_EQ(f.Clientes().RecordCount(), 1) << busca;
        EXPECT_EQ(f.Clientes().FieldByName(QStringLiteral("codcliente")).AsInteger(), m_ana) << busca;
    }
    TFSelecionarClienteRestV2 f(conn(), QString());
    // Held outside the hook so the registration window is still alive when its fields are checked
    // after Enter. The hook returns 0 because nothing is saved in it.
    std::unique_ptr<TFCadastrarClienteRestV2> cadastro;
    f.AbrirCadastro = [&](const QString& fone, const QString& nome, int cod) {
        cadastro = std::make_unique<TFCadastrarClienteRestV2>(conn(), fone, nome, cod);
        cadastro->show();
        QApplication::processEvents();
        return 0;
    };
    f.show();
    QApplication::processEvents();
    digitar(f, "3322-11");
    EXPECT_EQ(f.Clientes().RecordCount(), 0);
    QTest::keyClick(f.Busca()->EditNativo(), Qt::Key_Return);
    ASSERT_TRUE(cadastro);
    EXPECT_EQ(cadastro->Titulo()->Titulo(), QStringLiteral("Cadastrar cliente"));
    EXPECT_EQ(cadastro->Campo(QStringLiteral("Telefone"))->Text(), QStringLiteral("332211"));
    EXPECT_EQ(cadastro->Campo(QStringLiteral("Nome do cliente"))->Text(), QString());
}

TEST_F(ClienteV2Tela, AlterarEDesistir) {
    TFSelecionarClienteRestV2 f(conn(), QStringLiteral("Ana"));
    int alterado = 0;
    f.AbrirCadastro = [&](const QString&, const QString&, int cod) {
        alterado = cod;
        // Stands in for a save made in the registration. The picker holds the old name at this
        // point, so the new one can appear in the list only if the picker reads the customer again
        // after the hook returns.
        conn().executar(QStringLiteral("update cliente set razaosocialnome = 'Ana Souza Reis' where codcliente = %1").arg(cod));
        return cod;
    };
    f.show();
    QApplication::processEvents();
    esperarBusca(f);
    ASSERT_EQ(f.Clientes().RecordCount(), 1);
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_EQ(alterado, m_ana);
    EXPECT_EQ(f.Clientes().FieldByName("nome").AsString(), "Ana Souza Reis");
    digitar(f, "ninguem");
    EXPECT_EQ(f.Clientes().RecordCount(), 0);
    // With an empty list there is no customer to alter, so F6 gives a notice and the picker stays
    // open.
    QTest::keyClick(&f, Qt::Key_F6);
    EXPECT_EQ(f.UltimoAvisoDado(), "Escolha um cliente na lista.");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Altering is not choosing. The hook returned Ana's code, yet leaving with Esc still reports
    // 0, unlike the registration opened by Enter, whose code becomes the choice.
    EXPECT_EQ(f.CodCliente(), 0);
}

// A touch terminal has no F6 or Esc: the footer's buttons do the same.
TEST_F(ClienteV2Tela, AlterarEDesistirPeloToque) {
    TFSelecionarClienteRestV2 f(conn(), QStringLiteral("Ana"));
    int alterado = 0;
    f.AbrirCadastro = [&](const QString&, const QString&, int cod) {
        alterado = cod;
        return cod;
    };
    f.show();
    QApplication::processEvents();
    // ASSERT rather than EXPECT, since the lines below dereference both buttons.
    ASSERT_NE(f.BotaoAlterar(), nullptr);
    ASSERT_NE(f.BotaoDesistir(), nullptr);
    EXPECT_EQ(f.BotaoAlterar()->Texto(), QStringLiteral("Alterar cadastro"));
    EXPECT_EQ(f.BotaoDesistir()->Texto(), QStringLiteral("Desistir"));
    EXPECT_TRUE(f.BotaoAlterar()->isVisible());
    esperarBusca(f);
    ASSERT_EQ(f.Clientes().RecordCount(), 1);
    // Calls the button's handler directly, so this covers what the button does and not whether a
    // touch reaches it.
    f.BotaoAlterar()->OnClick();
    EXPECT_EQ(alterado, m_ana);
    entrega_telas::teste::Retratar(&f, QStringLiteral("selecionar_cliente_botoes"));
    f.BotaoDesistir()->OnClick();
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(f.CodCliente(), 0);
}

// A delivery for a new customer by touch alone: the search is typed on the
// on-screen keyboard and, nobody having that number, the registration opens
// filled in; its fields take the keyboard, the telephones the keypad.
TEST_F(ClienteV2Tela, ToqueNaBuscaSemResultadoAbreOCadastro) {
    // This switch and the prompt hook below are global and outlive the test, so both are reset at
    // its end. An ASSERT failing in between would return early and leave them set for the tests
    // that follow.
    shell::DefinirTecladoNaTela([] { return true; });
    QStringList pedidos;
    // Takes the place of the on-screen keyboard: it notes title, label and type of each request,
    // writes the answer into v and returns true to confirm it. Any field other than the name is
    // answered with 51999.
    mesa_telas::GanchoPromptToqueV2 = [&](const mesa_telas::TToqueCampoV2& o, QString& v) {
        pedidos << QStringLiteral("%1|%2|%3").arg(o.Titulo, o.Rotulo).arg(int(o.Tipo));
        v = o.Rotulo == QLatin1String("Nome do cliente") ? QStringLiteral("Zeca Novo") : QStringLiteral("51999");
        return true;
    };
    TFSelecionarClienteRestV2 f(conn(), QString());
    QString fone = "x";
    f.AbrirCadastro = [&](const QString& t, const QString&, int) {
        fone = t;
        return 0;
    };
    f.show();
    QApplication::processEvents();
    esperarBusca(f);
    // One touch goes the whole way: the prompt answers 51999, the search finds nobody, and the
    // registration opens with that number, with no Enter pressed.
    QTest::mouseClick(f.Busca()->EditNativo(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(f.Busca()->Text(), QStringLiteral("51999"));
    EXPECT_EQ(fone, QStringLiteral("51999"));

    TFCadastrarClienteRestV2 c(conn(), QStringLiteral("51999"), QString(), 0);
    c.show();
    QApplication::processEvents();
    for (const char* rotulo : {"Nome do cliente", "Telefone"}) {
        QTest::mouseClick(c.Campo(QString::fromUtf8(rotulo))->EditNativo(), Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(c.Campo(QStringLiteral("Nome do cliente"))->Text(), QStringLiteral("Zeca Novo"));
    // The first request came from the picker's search field and is dropped. The other two differ
    // in the last number, the keyboard type: 0 for the name, 2 for the telephone.
    EXPECT_EQ(pedidos.mid(1), (QStringList{"Nome do cliente|Nome do cliente|0", "Telefone|Telefone|2"}));
    mesa_telas::GanchoPromptToqueV2 = nullptr;
    shell::DefinirTecladoNaTela({});
}

TEST_F(ClienteV2Tela, CadastroSugereBairroEGravaONomeCadastrado) {
    TFCadastrarClienteRestV2 f(conn(), QStringLiteral("5199"), QString(), 0);
    QString erro;
    // Kept so that, if the final save fails, the ASSERT on the customer code can print the reason.
    f.OnErro = [&](const QString&, const QString& t, const QString& d) { erro = t + " " + d; };
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), "Cadastrar cliente");
    EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Gravar");
    EXPECT_EQ(f.Campo("Telefone")->Text(), "5199");
    // The telephone arrived filled in from the search, so the cursor waits in the first thing
    // still missing.
    EXPECT_TRUE(f.Campo("Nome do cliente")->Focused());
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.UltimoAvisoDado(), "O nome do cliente é obrigatório.");
    f.Campo("Nome do cliente")->setText(QStringLiteral("Zeca"));
    f.Campo("Bairro")->SetFocus();
    QTest::keyClicks(f.Campo("Bairro")->EditNativo(), "americas");
    EXPECT_EQ(f.Bairros().RecordCount(), 1) << "only the matching neighbourhood is suggested";
    EXPECT_EQ(f.Bairros().FieldByName("taxatexto").AsString(), "R$ 9,00");
    // The suggestions are a window of their own: the picture carries them where they open.
    ASSERT_TRUE(controles::ListaSuspensaAberta());
    // The list is reached through a free function and not through the field, so DonoAbertura() is
    // what proves that "Bairro" opened it.
    auto* lista = controles::ListaSuspensa();
    ASSERT_EQ(lista->Visiveis().size(), 1);
    EXPECT_TRUE(lista->Visiveis().first().contains(QStringLiteral("R$ 9,00")));
    EXPECT_EQ(lista->DonoAbertura(), f.Campo("Bairro"));
    {
        // The list has its own screen position, so its corner is taken to global coordinates and
        // then into the form's.
        const QPoint canto = f.mapFromGlobal(lista->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(f.rect().contains(canto)) << "the list opens over the form";
        // The list may reach past the form, as a window of its own does on the screen.
        const QRect tudo = f.rect().united(QRect(canto, lista->size()));
        QImage foto(tudo.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and the area covered by neither window would show
        // them.
        foto.fill(Qt::transparent);
        QPainter p(&foto);
        // Both windows are shifted by the corner of the joined area. With the list's corner inside
        // the form the shift is zero; were it at (-10, 200), the form would be drawn at (10, 0)
        // and the list at (0, 200). The list is drawn second so that it lies on top.
        p.drawPixmap(-tudo.topLeft(), f.grab());
        p.drawPixmap(canto - tudo.topLeft(), lista->grab());
        p.end();
        QDir d(QCoreApplication::applicationDirPath());
        d.cdUp();
        // save() does not create folders, so the path must exist first. It sits beside the
        // program's own folder, one level up.
        QDir().mkpath(d.absoluteFilePath(QStringLiteral("snapshots/entrega_telas")));
        foto.save(d.absoluteFilePath(QStringLiteral("snapshots/entrega_telas/cadastrar_cliente.png")));
        // Each window of the picture through the check, on its own.
        mesalto::teste::RetratarVerificado(&f, QStringLiteral("entrega_telas"), QStringLiteral("cadastrar_cliente_formulario"));
        mesalto::teste::RetratarVerificado(lista, QStringLiteral("entrega_telas"), QStringLiteral("cadastrar_cliente_sugestoes"),
                                           {.rolam = {}, .sobrepoem = {}, .reticenciasProprias = {}, .conferirTamanho = false});
    }
    // Two things are wrong at once: this name lacks "do Sul", so it is not registered, and both
    // telephones are empty. The notice is about the telephones, so that check comes before the
    // neighbourhood's.
    f.Campo("Bairro")->setText(QStringLiteral("jardim residencial parque das americas"));
    f.Campo("Telefone")->setText(QString());
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.UltimoAvisoDado(), "Informe ao menos um telefone ou celular.");
    f.Campo("Celular")->setText(QStringLiteral("51 9999"));
    // Typed without accents, stored as registered (whole: 45 letters fit).
    f.Campo("Bairro")->setText(QStringLiteral("jardim residencial parque das americas do sul"));
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_GT(f.CodCliente(), 0) << erro.toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(valor(QStringLiteral("select bairro from cliente where codcliente = %1").arg(f.CodCliente())),
              QStringLiteral("Jardim Residencial Parque das Américas do Sul"));
}

// The number searched for lands in its own field (a mobile in "Celular"),
// and a new customer's neighbourhood is one of the registered ones.
TEST_F(ClienteV2Tela, CelularNoCampoCelularEBairroSoDosCadastrados) {
    // A number goes to one field and leaves the other empty. Both mobiles, with and without the
    // area code 11, land in "Celular", while "(11) 3232-4545" lands in "Telefone" with its
    // punctuation kept.
    const struct {
        const char* numero;
        const char* telefone;
        const char* celular;
    } casos[] = {{"11987654321", "", "11987654321"}, {"(11) 3232-4545", "(11) 3232-4545", ""}, {"987654321", "", "987654321"}};
    for (const auto& k : casos) {
        TFCadastrarClienteRestV2 f(conn(), QString::fromUtf8(k.numero), QString(), 0);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.Campo("Telefone")->Text(), QString::fromUtf8(k.telefone)) << k.numero;
        EXPECT_EQ(f.Campo("Celular")->Text(), QString::fromUtf8(k.celular)) << k.numero;
    }
    TFCadastrarClienteRestV2 f(conn(), QStringLiteral("11987654321"), QStringLiteral("Dora"), 0);
    f.show();
    QApplication::processEvents();
    // An unregistered neighbourhood stops the save: no code is produced, and the focus goes back
    // to the field to be corrected. Then "centro" is accepted and stored as "Centro".
    f.Campo("Bairro")->setText(QStringLiteral("Vila Inexistente"));
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(f.UltimoAvisoDado(),
              QString::fromUtf8("O bairro \"Vila Inexistente\" não está cadastrado: escolha um bairro da lista."));
    EXPECT_TRUE(f.Campo("Bairro")->Focused());
    EXPECT_EQ(f.CodCliente(), 0);
    f.Campo("Bairro")->setText(QStringLiteral("centro"));
    QTest::keyClick(&f, Qt::Key_F3);
    ASSERT_GT(f.CodCliente(), 0);
    // In SQL, joining with a null gives null, so the telephone, left empty here, is turned into ''
    // first. The result is "Centro||11987654321", with nothing between the two bars.
    EXPECT_EQ(valor(QStringLiteral("select bairro || '|' || coalesce(telefone, '') || '|' || celular from cliente "
                                   "where codcliente = %1")
                        .arg(f.CodCliente())),
              QStringLiteral("Centro||11987654321"));
}

TEST_F(ClienteV2Tela, AlterarCarregaEClienteApagadoAvisa) {
    {
        // A code other than 0 as the last argument loads that customer, which changes the title
        // and the button text, and F3 then updates the same row and keeps its code.
        TFCadastrarClienteRestV2 f(conn(), QString(), QString(), m_bia);
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.Titulo()->Titulo(), "Alterar cliente");
        EXPECT_EQ(f.BotaoConfirmar()->Texto(), "Gravar alterações");
        EXPECT_EQ(f.Campo("Nome do cliente")->Text(), "Beatriz Lima");
        EXPECT_EQ(f.Campo("Bairro")->Text(), "Jardim América");
        entrega_telas::teste::Retratar(&f, "alterar_cliente");
        f.Campo("Complemento")->setText(QStringLiteral("casa 2"));
        QTest::keyClick(&f, Qt::Key_F3);
        EXPECT_EQ(f.CodCliente(), m_bia);
        EXPECT_EQ(valor(QStringLiteral("select complemento from cliente where codcliente = %1").arg(m_bia)), "casa 2");
    }
    TFCadastrarClienteRestV2 f(conn(), QString(), QString(), m_ana);
    QString erro;
    f.OnErro = [&](const QString&, const QString& t, const QString& d) { erro = t + " " + d; };
    f.show();
    QApplication::processEvents();
    // Ana is deleted after the form has loaded her, as another terminal might do. The save must
    // then report an error and leave the window open instead of appearing to succeed.
    conn().executar(QStringLiteral("delete from cliente where codcliente = %1").arg(m_ana));
    QTest::keyClick(&f, Qt::Key_F3);
    EXPECT_EQ(erro, "O cliente não foi gravado. Cliente não encontrado.");
    EXPECT_TRUE(f.isVisible());
    // Here she is already gone when the form opens, so the message comes as a notice on showing,
    // before anything is saved.
    TFCadastrarClienteRestV2 g(conn(), QString(), QString(), m_ana);
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.UltimoAvisoDado(), "Cliente não encontrado.");
}

TEST_F(ClienteV2Tela, InstaladoNosAbridores) {
    InstalarSelecionarClienteV2(conn());
    EXPECT_TRUE(pagamento_telas::AbridorSelecionarClienteV2);
    EXPECT_TRUE(entrega::AbridorSelecionarClienteEntregaV2);
    // The openers are global and were installed with this test's connection, so they are cleared
    // before other tests run.
    pagamento_telas::AbridorSelecionarClienteV2 = nullptr;
    entrega::AbridorSelecionarClienteEntregaV2 = nullptr;
}

} // namespace

namespace {

// Registering a customer another already is: the phone typed as plain digits
// finds Ana's formatted one, the name typed without its accent finds Beatriz;
// each is offered first, by keys (F3) and by touch ("Gravar"). Using her
// returns her code and writes nothing; going back, a second save registers.
TEST_F(ClienteV2Tela, CadastroDeQuemJaExisteOfereceOCliente) {
    // Shared by both forms below and never cleared, so the expected size is 1 after the first form
    // and 2 after the second.
    QStringList ofertas;
    // Answers are used up in order; true means use the existing customer. An offer with no answer
    // prepared gets false.
    QList<bool> respostas;
    auto preparar = [&](TFCadastrarClienteRestV2& f) {
        f.OnParecido = [&](const QString& t, const QString& m, const QString&) {
            ofertas << t + u'|' + m;
            return respostas.isEmpty() ? false : respostas.takeFirst();
        };
        f.show();
        QApplication::processEvents();
    };
    const QString antes = valor(QStringLiteral("select count(*) from cliente"));
    {
        // The name differs from Ana Souza's, so only the telephone can match: 1133445566 against
        // her "(11) 3344-5566" without punctuation.
        TFCadastrarClienteRestV2 f(conn(), QStringLiteral("1133445566"), QStringLiteral("Ana Nova"), 0);
        preparar(f);
        f.Campo("Bairro")->setText(QStringLiteral("centro"));
        respostas = {true};
        QTest::keyClick(&f, Qt::Key_F3);
        ASSERT_EQ(ofertas.size(), 1);
        EXPECT_EQ(ofertas[0], QStringLiteral("Cliente já cadastrado|Já existe um cliente com este telefone: Ana Souza "
                                             "(código %1, (11) 3344-5566, Rua das Flores, 10).")
                                  .arg(m_ana));
        EXPECT_EQ(f.CodCliente(), m_ana);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from cliente")), antes) << "no second Ana";
    {
        // The reverse case: nobody has 51999, so only the name can match, in spite of its small
        // letters.
        TFCadastrarClienteRestV2 f(conn(), QStringLiteral("51999"), QStringLiteral("beatriz lima"), 0);
        preparar(f);
        f.Campo("Bairro")->setText(QStringLiteral("centro"));
        respostas = {false};
        QTest::mouseClick(f.BotaoConfirmar(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(ofertas.size(), 2);
        EXPECT_TRUE(ofertas[1].contains(QStringLiteral("com este nome: Beatriz Lima"))) << ofertas[1].toStdString();
        EXPECT_EQ(f.CodCliente(), 0);
        EXPECT_TRUE(f.UltimoAvisoDado().endsWith(QStringLiteral("Gravar de novo cadastra outro cliente.")));
        // The refusal is remembered by the form, so the same button now saves without asking
        // again. The new code is above Beatriz's, which shows that a new row was made and hers was
        // not reused.
        QTest::mouseClick(f.BotaoConfirmar(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(ofertas.size(), 2) << "offered once";
        EXPECT_GT(f.CodCliente(), m_bia);
    }
}

// Each field stops at its column and shows how much it takes; by touch the
// keyboard gets the same limit.
TEST_F(ClienteV2Tela, CamposParamNoTamanhoDaColunaComContador) {
    TFCadastrarClienteRestV2 f(conn(), QString(), QString(), 0);
    f.show();
    QApplication::processEvents();
    auto* rua = f.Campo("Endereço");
    EXPECT_EQ(rua->MaxLength(), 100);
    EXPECT_TRUE(rua->MostrarContador());
    EXPECT_EQ(f.Campo("Nome do cliente")->MaxLength(), 100);
    EXPECT_EQ(f.Campo("Telefone")->MaxLength(), 20);
    EXPECT_EQ(f.Campo("Complemento")->MaxLength(), 60);
    const QString longa = QStringLiteral("Avenida Professor Doutor Francisco de Assis Vasconcelos Albuquerque Neto");
    rua->SetFocus();
    // Typed key by key, because the limit has to hold for typing and not just for text set by
    // code.
    QTest::keyClicks(rua->EditNativo(), longa);
    EXPECT_EQ(rua->Text(), longa) << "72 letters fit";

    shell::DefinirTecladoNaTela([] { return true; });
    int maximo = -1;
    mesa_telas::GanchoPromptToqueV2 = [&](const mesa_telas::TToqueCampoV2& o, QString&) {
        maximo = o.Maximo;
        // Returning false cancels the prompt, so the street stays as typed; only the limit handed
        // to the keyboard is of interest.
        return false;
    };
    QTest::mouseClick(rua->EditNativo(), Qt::LeftButton);
    QApplication::processEvents();
    mesa_telas::GanchoPromptToqueV2 = nullptr;
    shell::DefinirTecladoNaTela({});
    EXPECT_EQ(maximo, 100) << "the touch keyboard counts to the same limit";
}

} // namespace
