// "Lista Vendedor" and "Cadastro Vendedor" offscreen.

#include "mesa_classica/perguntas_falsas.h"
#include "controles/grid/db_grid.h"
#include "mesa_classica_telas/vendedores.h"
#include "suporte/banco_teste.h"
#include "retrato.h"

#include <QApplication>
#include <QHeaderView>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace mesalto::mesa_classica_telas {
namespace {

// Each test runs on the test database, with faked answers in place of the questions that the
// screens would put to the user.
class VendedoresTela : public teste::TesteComBanco {
protected:
    mesa::teste_classica::PerguntasClassicasFalsas p;
};

TEST_F(VendedoresTela, NovoGarcomNaLista) {
    TFListaVendedorRapido lista(conn(), p);
    int cadastrado = 0;
    // The list calls this with a code when "Novo" is clicked and takes back the code of the
    // waiter. It runs inside the click, so `cadastrado` is already set when the loop below ends.
    lista.Editar = [&](int cod) {
        TFCadastroVendedorRapido f(conn(), p);
        f.Funcionario = mesa::TCadastroVendedorRapido(conn(), p).Carregar(cod);
        f.show();
        QApplication::processEvents();
        // A new waiter starts active, on the table app, not administrator.
        EXPECT_TRUE(f.Caixa(QStringLiteral("Ativo"))->isChecked());
        EXPECT_TRUE(f.Caixa(QStringLiteral("Mesa"))->isChecked());
        EXPECT_FALSE(f.Caixa(QStringLiteral("Administrador"))->isChecked());
        EXPECT_TRUE(f.edtSenha()->text().isEmpty());
        QTest::keyClicks(f.edtNome(), QStringLiteral("carla"));
        QTest::keyClicks(f.edtUsuario(), QStringLiteral("21a"));
        EXPECT_EQ(f.edtUsuario()->text(), QStringLiteral("21"));  // digits only
        // Confirmed without a password, the form reports it and stays open, so the same form can
        // be completed and confirmed again.
        f.Confirmar();
        EXPECT_EQ(p.mensagens.last(), QStringLiteral("Informe uma Senha"));
        EXPECT_TRUE(f.isVisible());
        QTest::keyClicks(f.edtSenha(), QStringLiteral("4321"));
        // An empty hours field must not stop the second Confirmar.
        f.edtHorasMaximaRelFechamento()->setText(QString());
        f.Caixa(QStringLiteral("Inativo"))->setChecked(true);
        Retratar(&f, QStringLiteral("classica_cadastro_vendedor"));
        f.Confirmar();
        EXPECT_FALSE(f.isVisible());
        cadastrado = f.Funcionario->Codfuncionario;
        return cadastrado;
    };
    lista.show();
    QApplication::processEvents();
    EXPECT_EQ(lista.Grade()->model()->rowCount(), 0);
    // The button is found by its caption, so renaming "Novo" leaves `cadastrado` at 0 and stops
    // the test at the next assertion.
    for (auto* b : lista.findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Novo"))
            b->click();
    ASSERT_GT(cadastrado, 0);
    const QAbstractItemModel* linhas = lista.Grade()->model();
    ASSERT_EQ(linhas->rowCount(), 1);
    // Typed as "carla" and listed in capitals.
    EXPECT_EQ(linhas->index(0, 2).data().toString(), QStringLiteral("CARLA"));
    EXPECT_EQ(linhas->index(0, 9).data().toString(), QStringLiteral("Não"));  // inactive loses the app
    EXPECT_EQ(lista.Grade()->currentIndex().row(), 0);
    QApplication::processEvents();
    // visualRect answers in viewport coordinates, so the viewport is grabbed and not the whole
    // grid. The pixel one step inside the cell's corner shows the background, clear of the text.
    const QImage img = lista.Grade()->viewport()->grab().toImage();
    const QRect celula = lista.Grade()->visualRect(linhas->index(0, 2));
    EXPECT_EQ(img.pixelColor(celula.left() + 1, celula.top() + 1), QColor(Qt::red));
    // After the reload "Nome" still takes the free width; no row-number column.
    auto* cab = lista.Grade()->horizontalHeader();
    EXPECT_EQ(cab->sectionResizeMode(2), QHeaderView::Stretch);
    // With "Nome" stretched, the columns together fill the viewport exactly, with no gap and no
    // horizontal scrolling.
    EXPECT_EQ(cab->length(), lista.Grade()->viewport()->width());
    EXPECT_FALSE(lista.Grade()->verticalHeader()->isVisible());
    Retratar(&lista, QStringLiteral("classica_lista_vendedor"));
    QTest::keyClick(&lista, Qt::Key_Escape);
    EXPECT_FALSE(lista.isVisible());
}

} // namespace
} // namespace mesalto::mesa_classica_telas
