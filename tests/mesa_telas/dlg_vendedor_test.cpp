/*
 * Checks the waiter registration rules first as plain functions and then through the real form and
 * list against a test database. The rule tests feed in literal values and compare the field,
 * notice or count that comes back. The window tests start from waiter 1, who gets the user "ana"
 * and a hashed password in the fixture, drive the form by its fields, and read the saved rows back
 * with SQL. The last test chains both windows: the form makes waiter 1 inactive, and the list
 * opened afterwards relies on that row.
 */
#include "controles/cards/botao.h"
#include "controles/cards/edit.h"
#include "controles/cards/toolbar.h"
#include "domain/entidades/pessoas.h"
#include "mesa/salao_v2_fixture.h"
#include "mesa_telas/dlg_vendedor.h"
#include "plataforma/seguranca/senha.h"
#include "retrato.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_telas {
namespace {

using C = TRegrasCadastroVendedorV2::TCampo;

// The rows are arranged so that each one repairs the previous fault and leaves the later ones in
// place, which pins the order name, user, repeated user, password. The first row has all three
// fields blank and still reports just the name.
TEST(DlgVendedor, OrdemDaValidacao) {
    // Takes the place of the database lookup: it returns the name of the user's current owner, or
    // an empty string when the user is free. The owner's name is padded on purpose, since the
    // notice must read "do ANA." with the spaces trimmed. The comparison is exact, so "Ana" counts
    // as free and goes on to the password check.
    const auto outro = [](const QString& u) { return u == QLatin1String("ana") ? QStringLiteral(" ANA  ") : QString(); };
    struct Caso {
        const char *nome, *usuario, *senha;
        bool novo;
        C campo;
        const char* aviso;
    } casos[] = {
        {" ", "", "", true, C::Nome, "Informe o nome do vendedor."},
        {"Bia", " ", "", true, C::Usuario, "Informe o usuário."},
        {"Bia", "ana", "", true, C::UsuarioRepetido, "Este usuário já é do ANA. Escolha outro."},
        {"Bia", "Ana", "", true, C::Senha, "Informe a senha."},  // another case is another user
        {"Bia", "bia", "", false, C::Nenhum, ""},                 // existing: blank keeps the password
        {"Bia", "bia", "1234", true, C::Nenhum, ""},
    };
    for (const Caso& c : casos) {
        // A new string for each row, so an accepted row must end with an empty notice and cannot
        // inherit the text of the row before.
        QString aviso;
        EXPECT_EQ(TRegrasCadastroVendedorV2::Validar(QString::fromUtf8(c.nome), QString::fromUtf8(c.usuario),
                                                     QString::fromUtf8(c.senha), c.novo, outro, aviso),
                  c.campo)
            << c.usuario;
        EXPECT_EQ(aviso, QString::fromUtf8(c.aviso));
    }
}

TEST(DlgVendedor, PadroesDoNovoEInativoSemAplicativo) {
    domain::TFuncionario f;
    // Both flags start at the opposite of the expected default, so the checks prove that
    // PadroesNovo clears them.
    f.Administrador = true;
    f.Inativo = true;
    TRegrasCadastroVendedorV2::PadroesNovo(f);
    EXPECT_FALSE(f.Inativo);
    EXPECT_FALSE(f.Administrador);
    EXPECT_TRUE(f.App_ativo);
    EXPECT_TRUE(f.App_mesa);
    EXPECT_FALSE(f.App_entrega);
    EXPECT_TRUE(f.rest_rel_fechamento_listamesa && f.rest_rel_fechamento_descontoacrescimo &&
                f.rest_rel_fechamento_comissaozerada);
    // Aplicar gets an empty fourth argument here, and the stored hash must survive it. Inativo
    // also has to switch App_ativo off, although PadroesNovo had just switched it on. The two
    // numbers must not be swapped: 12 is the interval in hours and 77 the city code.
    f.Senha = QStringLiteral("hash-guardado");
    f.Inativo = true;
    TRegrasCadastroVendedorV2::Aplicar(f, QStringLiteral("Bia"), QStringLiteral("bia"), {}, 12, 77);
    EXPECT_EQ(f.Senha, QStringLiteral("hash-guardado"));
    EXPECT_FALSE(f.App_ativo);
    EXPECT_EQ(f.CodCidade, 77);
    EXPECT_EQ(f.rest_rel_fechamento_horas_maximo_intervalo, 12);
}

TEST(DlgVendedor, BuscaSemAcentoESituacao) {
    // Normalising trims the ends, lowers the case and strips the accents, cedilla included, so a
    // search typed without accents still finds the name.
    EXPECT_EQ(NormalizarBuscaVendedorV2(QStringLiteral("  JOÃO Ávila Çé ")), QStringLiteral("joao avila ce"));
    TRegrasListaVendedorV2 r;
    TLinhaVendedorV2 a, b, c;
    // One row for each situation. "Sem app" counts as active, which is why the filter reads
    // "Ativos 2" (JOÃO and ANA) against "Inativos 1" (CAIO), while the pill counts all three.
    a.Nome = QStringLiteral("JOÃO"), a.Usuario = QStringLiteral("jj"), a.Situacao = QStringLiteral("Ativo");
    b.Nome = QStringLiteral("ANA"), b.Usuario = QStringLiteral("ÁGATA"), b.Situacao = QStringLiteral("Sem app");
    c.Nome = QStringLiteral("CAIO"), c.Usuario = QStringLiteral("caio"), c.Situacao = QStringLiteral("Inativo");
    r.Carregar({a, b, c});
    EXPECT_EQ(r.TextoSituacao(TRegrasListaVendedorV2::TSituacao::Ativos), QStringLiteral("Ativos 2"));
    EXPECT_EQ(r.TextoSituacao(TRegrasListaVendedorV2::TSituacao::Inativos), QStringLiteral("Inativos 1"));
    EXPECT_EQ(r.Pill(), QStringLiteral("3 cadastrados"));
    r.DefinirBusca(QStringLiteral("joao"));
    ASSERT_EQ(r.Visiveis().size(), 1);
    r.DefinirBusca(QStringLiteral("agata"));  // by user
    ASSERT_EQ(r.Visiveis().size(), 1);
    EXPECT_EQ(r.Visiveis().first().Nome, QStringLiteral("ANA"));
    r.DefinirBusca(QStringLiteral("zz"));
    // The title receives the text as typed, " zz ", and quotes it without the outer spaces.
    EXPECT_EQ(r.VazioTitulo(QStringLiteral(" zz ")), QStringLiteral("Nenhum vendedor com \"zz\""));
    EXPECT_EQ(r.VazioDetalhe(), QStringLiteral("nome ou usuário — Esc limpa"));
    // The search is emptied first so that the situation filter alone decides which row stays.
    r.DefinirBusca({});
    r.DefinirSituacao(TRegrasListaVendedorV2::TSituacao::Inativos);
    ASSERT_EQ(r.Visiveis().size(), 1);
    EXPECT_EQ(r.Visiveis().first().Nome, QStringLiteral("CAIO"));
}

// Gives waiter 1 of the dining room a login and a stored password, so one test can collide with
// that user and the other can edit it.
class DlgVendedorTela : public mesa::teste_salao::SalaoTeste {
protected:
    void SetUp() override {
        SalaoTeste::SetUp();
        teste::FonteDosRetratos();
        conn().executar(QStringLiteral("update funcionario set usuario = 'ana', senha = :s, app_ativo = true "
                                       "where codfuncionario = 1"),
                        {{QStringLiteral("s"), seguranca::gerarHashSenha(QStringLiteral("segredo"))}});
        // The dining room's rows took explicit codes.
        conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('funcionario', 'codfuncionario'), 50)"));
        // After setval to 50 the next generated code is 51, clear of the codes inserted by hand.
        // Without it, saving a new waiter could draw a code that is already taken.
        conn().executar(QStringLiteral("select setval(pg_get_serial_sequence('vendedor', 'codvendedor'), 50)"));
    }
    // First column of the first row. With no row it gives an invalid QVariant, which reads as an
    // empty string, 0 or false.
    QVariant valor(const QString& sql) {
        const auto r = conn().executar(sql);
        return r.linhas() ? r.valor(0, 0) : QVariant();
    }
};

TEST_F(DlgVendedorTela, NovoVendedorComPadroesESenhaGuardadaComoHash) {
    // Code 0 opens the form for a new waiter; an existing one is opened by its own code, as the
    // next test does with 1.
    TFCadastroVendedorRestV2 f(conn(), 0);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->Titulo(), QStringLiteral("Novo vendedor"));
    EXPECT_TRUE(f.Caixa("chkAppAtivo")->isChecked());
    EXPECT_TRUE(f.Caixa("chkMesa")->isChecked());
    EXPECT_FALSE(f.Caixa("chkAdministrador")->isChecked());
    EXPECT_TRUE(f.Caixa("chkFecComissao")->isChecked());
    EXPECT_TRUE(f.Nome()->Campo()->hasFocus());
    teste::Retratar(&f, QStringLiteral("cadastro_vendedor_novo"));
    f.Nome()->setText(QStringLiteral("Bia"));
    // The password is still blank at this point, so getting the repeated-user notice also shows
    // that the form keeps the order of the rules.
    f.Usuario()->setText(QStringLiteral("ana"));
    f.Gravar();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Este usuário já é do Ana. Escolha outro."));
    EXPECT_EQ(f.Usuario()->TextoSelo(), QStringLiteral("JÁ EXISTE"));
    EXPECT_TRUE(f.Usuario()->Erro());
    // Typing another user must remove the badge at once, before the next attempt to save.
    f.Usuario()->setText(QStringLiteral("bia"));
    EXPECT_EQ(f.Usuario()->TextoSelo(), QString());
    f.Gravar();
    EXPECT_EQ(f.UltimoAviso(), QStringLiteral("Informe a senha."));
    f.Senha()->setText(QStringLiteral("4321"));
    f.Gravar();
    // An ASSERT, because the queries below are built with this code and would mean nothing without
    // a saved row.
    ASSERT_GT(f.CodGravado(), 0);
    const QString senha =
        valor(QStringLiteral("select senha from funcionario where codfuncionario = %1").arg(f.CodGravado())).toString();
    EXPECT_TRUE(seguranca::ehHashSenha(senha));
    EXPECT_TRUE(seguranca::verificarSenha(QStringLiteral("4321"), senha).confere);
    EXPECT_TRUE(valor(QStringLiteral("select app_ativo and app_mesa and rest_rel_fechamento_produtos from funcionario "
                                     "where codfuncionario = %1")
                          .arg(f.CodGravado()))
                    .toBool());
    // Saving also writes the linked row in vendedor, with the name in capitals: "Bia" becomes
    // "BIA".
    EXPECT_EQ(valor(QStringLiteral("select nome from vendedor where codfuncionario = %1").arg(f.CodGravado())).toString(),
              QStringLiteral("BIA"));
}

TEST_F(DlgVendedorTela, SenhaEmBrancoMantemAGuardadaEInativoPerdeOAplicativo) {
    // Read before the form opens and compared after saving, so the blank password field must leave
    // the stored text exactly as it was.
    const QString antes = valor(QStringLiteral("select senha from funcionario where codfuncionario = 1")).toString();
    TFCadastroVendedorRestV2 f(conn(), 1);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.Titulo()->TextoPill(), QStringLiteral("Ana · cód. 1"));
    EXPECT_EQ(f.Senha()->Campo()->text(), QString());  // never loaded into the form
    EXPECT_FALSE(f.Senha()->Obrigatorio());
    f.Caixa("chkInativo")->setChecked(true);
    teste::Retratar(&f, QStringLiteral("cadastro_vendedor_alterar"));
    f.Gravar();
    ASSERT_EQ(f.CodGravado(), 1);
    EXPECT_EQ(valor(QStringLiteral("select senha from funcionario where codfuncionario = 1")).toString(), antes);
    EXPECT_FALSE(valor(QStringLiteral("select app_ativo from funcionario where codfuncionario = 1")).toBool());
    EXPECT_TRUE(valor(QStringLiteral("select inativo from vendedor where codfuncionario = 1")).toBool());

    // The list puts the inactive waiter last and Esc clears the search first.
    TFListaVendedorRestV2 l(conn());
    // -1 means that the callback has not run; 0 cannot serve for that, as it is the code that asks
    // for a new waiter.
    int aberto = -1;
    // Replaces the opening of the form. The returned code plays the part of the saved one, and the
    // list answers it with "Vendedor gravado."
    l.AbrirCadastro = [&](int cod) {
        aberto = cod;
        return cod;
    };
    l.show();
    QApplication::processEvents();
    ASSERT_GE(l.Grade()->rowCount(), 2);
    EXPECT_EQ(l.Grade()->item(l.Grade()->rowCount() - 1, 6)->text(), QStringLiteral("Inativo"));
    EXPECT_EQ(l.Grade()->item(l.Grade()->rowCount() - 1, 1)->text(), QStringLiteral("ANA"));
    teste::Retratar(&l, QStringLiteral("lista_vendedores"));
    // Each row's pencil, with its hint, edits that row.
    {
        QTableWidgetItem* lapis = l.Grade()->item(0, 7);
        ASSERT_NE(lapis, nullptr);
        EXPECT_FALSE(lapis->icon().isNull());
        EXPECT_EQ(lapis->toolTip(), QStringLiteral("Alterar o vendedor (Enter)"));
        const int ultima = l.Grade()->rowCount() - 1;
        // The click lands in the centre of the last row's pencil cell and goes to the viewport,
        // which is where an item view receives its mouse events. Using the last row shows that the
        // clicked row is the one edited, and not the first.
        const QRect r = l.Grade()->visualItemRect(l.Grade()->item(ultima, 7));
        QTest::mouseClick(l.Grade()->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(aberto, 1) << "the inactive ANA of the last row";
        EXPECT_EQ(l.UltimoAviso(), QStringLiteral("Vendedor gravado."));
        aberto = -1;
    }
    QTest::keyClicks(l.Busca()->Campo(), QStringLiteral("ana"));
    EXPECT_EQ(l.Grade()->rowCount(), 1);
    // Esc works in two stages: with text in the search it clears the text and the window stays
    // open; with the search empty, as at the end of the test, it rejects the dialog.
    QTest::keyClick(l.Busca()->Campo(), Qt::Key_Escape);
    EXPECT_EQ(l.Busca()->Campo()->text(), QString());
    EXPECT_TRUE(l.isVisible());
    // The code of the first row is not fixed by this test, so the opened code is compared with the
    // list's own current one.
    l.Grade()->setCurrentCell(0, 1);
    QTest::keyClick(l.Grade(), Qt::Key_Return);
    EXPECT_EQ(aberto, l.CodAtual());
    EXPECT_EQ(l.UltimoAviso(), QStringLiteral("Vendedor gravado."));
    QTest::keyClick(l.Busca()->Campo(), Qt::Key_F2);
    EXPECT_EQ(aberto, 0);
    QTest::keyClick(l.Busca()->Campo(), Qt::Key_Escape);
    EXPECT_EQ(l.result(), QDialog::Rejected);
}

} // namespace
} // namespace mesalto::mesa_telas
