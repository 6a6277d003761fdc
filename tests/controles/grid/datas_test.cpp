// Date field text rules on a pinned clock.
#include "controles/grid/datas.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using F = TFormatoDataC;

namespace {
// Types the digits as the field does: separator appended before a digit,
// digits refused once the text is full.
QString digitar(F f, const QString& teclas) {
    // Cheio and SeparadorApos are asked about the text as it stands before the new digit, so the
    // order inside this loop matters.
    QString t;
    for (QChar c : teclas) {
        if (!TDatasC::TeclaAceita(c))
            continue;
        // An accepted key that is not a digit skips both the full check and the separator and is
        // appended as it is.
        if (c.isDigit()) {
            if (TDatasC::Cheio(f, t))
                continue;
            // For "0930" the text is "09" when the 3 arrives, so ":" goes in first and gives
            // "09:3". The check on the last character keeps a second separator from following one
            // already there.
            const QChar sep = TDatasC::SeparadorApos(f, t);
            if (!sep.isNull() && !t.isEmpty() && t.back().isDigit())
                t += sep;
        }
        t += c;
    }
    return t;
}
} // namespace

TEST(DatasC, leituraDeTextosComRelogioFixo) {
    // Texts without a year take it from this clock, so "5/3" reads as 05/03/2026 on whatever day
    // the test runs.
    RelogioFixo relogio(QDateTime(QDate(2026, 7, 14), QTime(15, 20)));
    struct Caso { F f; const char* texto; bool valido; const char* formatado; };
    const Caso casos[] = {
        {F::fdData, "5/3", true, "05/03/2026"},
        {F::fdData, "050324", true, "05/03/2024"},
        {F::fdData, "1203", true, "12/03/2026"},
        {F::fdData, "12032024", true, "12/03/2024"},
        {F::fdData, "5-3-24", true, "05/03/2024"},
        {F::fdData, "31/02/2024", false, ""},
        {F::fdData, "12345", false, ""},
        {F::fdData, "1/2/3/4", false, ""},
        {F::fdData, "   ", true, ""},
        {F::fdData, "12/03/2024 10:30", true, "12/03/2024"},
        {F::fdHora, "930", true, "09:30"},
        {F::fdHora, "7", true, "07:00"},
        {F::fdHora, "00:00", true, ""},
        {F::fdHora, "25:00", false, ""},
        {F::fdHora, "12/03/2024 10:30", true, "10:30"},
        {F::fdDataHora, "12/03/2024 1030", true, "12/03/2024 10:30"},
        {F::fdDataHora, "12/03/2024", true, "12/03/2024 00:00"},
        {F::fdDataHora, "12/03/2024 99", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // A fresh value for each case: refused text must format as "", so a date left by the case
        // before must not show through.
        QDateTime v;
        EXPECT_EQ(TDatasC::Interpretar(c.f, c.texto, v), c.valido);
        EXPECT_EQ(TDatasC::Formatar(c.f, v), c.formatado);
    }
}

TEST(DatasC, digitacaoComSeparadoresEMascaras) {
    // Eight digits and two slashes fill the ten characters, so the ninth digit is dropped.
    EXPECT_EQ(digitar(F::fdData, "120320249"), "12/03/2024");
    EXPECT_EQ(digitar(F::fdDataHora, "1203202410305"), "12/03/2024 10:30");
    EXPECT_EQ(digitar(F::fdHora, "0930"), "09:30");
    EXPECT_EQ(digitar(F::fdData, "1a2"), "12");
    EXPECT_EQ(TDatasC::Mascara(F::fdDataHora), "dd/mm/aaaa hh:nn");
    EXPECT_EQ(TDatasC::Comprimento(F::fdData), 10);
    EXPECT_EQ(TDatasC::Comprimento(F::fdHora), 5);
    EXPECT_TRUE(TDatasC::TeclaAceita(QChar(22))); // Ctrl+V
    EXPECT_FALSE(TDatasC::TeclaAceita(QChar('x')));
}

TEST(DatasC, passosDeSetasEPaginas) {
    RelogioFixo relogio(QDateTime(QDate(2026, 7, 14), QTime(15, 20)));
    const QDateTime fimMarco(QDate(2024, 3, 31), QTime(0, 0));
    // A month step keeps the day where it can and otherwise stops at the month's last day: 31
    // March goes back to 29 February in a leap year.
    EXPECT_EQ(TDatasC::Passo(F::fdData, fimMarco, Qt::Key_PageUp).date(), QDate(2024, 2, 29));
    EXPECT_EQ(TDatasC::Passo(F::fdData, fimMarco, Qt::Key_PageDown).date(), QDate(2024, 4, 30));
    EXPECT_EQ(TDatasC::Passo(F::fdData, fimMarco, Qt::Key_Down).date(), QDate(2024, 3, 30));
    // empty steps from today
    EXPECT_EQ(TDatasC::Passo(F::fdData, QDateTime(), Qt::Key_Up).date(), QDate(2026, 7, 15));
    // An hour step wraps inside the day: 23:30 plus one hour is 00:30 on the same base date, not
    // on the next day.
    const QDateTime h = TDatasC::Passo(F::fdHora, QDateTime(TDatasC::DataBase(), QTime(23, 30)), Qt::Key_Up);
    EXPECT_EQ(TDatasC::Formatar(F::fdHora, h), "00:30");
    EXPECT_EQ(h.date(), TDatasC::DataBase());
    // A key that is not a step key gives an invalid value instead of the unchanged date.
    EXPECT_FALSE(TDatasC::Passo(F::fdData, fimMarco, Qt::Key_Left).isValid());
}
