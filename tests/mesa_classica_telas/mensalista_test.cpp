// "Mensalista" offscreen: customer by code, half-typed dates, the run.

#include "mesa_classica_telas/mensalista.h"
#include "plataforma/nucleo/frase_operador.h"
#include "suporte/banco_teste.h"
#include "retrato.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace mesalto::mesa_classica_telas {
namespace {

class MensalistaTela : public teste::TesteComBanco {};

TEST_F(MensalistaTela, ConfereAntesDeGerar) {
    // Customer 5 goes through to an accepted run, while customer 6 makes the callback below throw.
    conn().executar(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (5, 'DORA'), (6, 'EVA')"));
    QStringList msgs, geradas;
    TFMensalista f(
        conn(),
        [&](int c, const QString& a, const QString& b) {
            if (c == 6)
                throw erros::ErroOperador("Data Invalida!"); // the report's own refusal
            geradas << QStringLiteral("%1|%2|%3").arg(c).arg(a, b);
        },
        [&](const QString& m) { msgs << m; });
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(f.dblCliente()->count(), 2);
    // Letters are dropped as they are typed, so "abc9" leaves "9". No customer has code 9, so
    // Gerar stops at the missing customer although no dates were filled in yet.
    QTest::keyClicks(f.Codigo(), QStringLiteral("abc9"));
    EXPECT_EQ(f.Codigo()->text(), QStringLiteral("9"));
    f.Gerar();
    EXPECT_EQ(msgs.last(), QStringLiteral("Selecione um cliente."));
    f.Codigo()->setText(QStringLiteral("5"));
    f.Inicio()->setText(QStringLiteral("01/12/2026 00:00:00"));
    // The customer is valid now and the end date is cut short, so only the dates can stop this
    // run.
    f.Fim()->setText(QStringLiteral("31/12/20"));
    f.Gerar();
    EXPECT_EQ(msgs.last(), QStringLiteral("Data Invalida!"));
    // An empty list shows that the form refused by itself, before it called the report.
    EXPECT_TRUE(geradas.isEmpty());
    f.Fim()->setText(QStringLiteral("31/12/2026 23:59:59"));
    f.Gerar();
    // The callback gets the code as a number and both dates as the full typed text.
    EXPECT_EQ(geradas, QStringList{QStringLiteral("5|01/12/2026 00:00:00|31/12/2026 23:59:59")});
    EXPECT_EQ(f.dblCliente()->currentText(), QStringLiteral("DORA"));
    // The report's own refusal reaches the operator as a message.
    f.Codigo()->setText(QStringLiteral("6"));
    // The accepted dates are still in place, so only the customer differs from the run that
    // worked.
    f.Gerar();
    EXPECT_EQ(msgs.last(), QStringLiteral("Data Invalida!"));
    Retratar(&f, QStringLiteral("classica_mensalista"));
}

} // namespace
} // namespace mesalto::mesa_classica_telas
