/*
 * Checks visits to a dataset and the reading of its fields, on a small in-memory set. A visit is
 * an object: creating it disables the controls, and its destruction at the end of the block
 * restores the record if asked and enables them again. The inner braces in these tests therefore
 * decide when the effects appear. The field readers turn a missing source, field or record into a
 * neutral value.
 */
#include "controles/foundation/visitante_dataset.h"

#include "plataforma/dados/campo.h"

#include <gtest/gtest.h>

using namespace mesalto::controles;
using mesalto::dados::TipoCampo;

namespace {
class Conjunto : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("id"), TipoCampo::Inteiro32);
        ds.AdicionarCampo(QStringLiteral("texto"), TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("ativo"), TipoCampo::Booleano);
        ds.AdicionarCampo(QStringLiteral("valor"), TipoCampo::Flutuante);
        ds.Open();
        // Record i holds id i, text "r" and i, true for even i, and 1.5 × i, in the order the
        // fields were added. The tests count on this: record 1 is false with 1.5, record 2 is
        // true.
        for (int i = 1; i <= 8; ++i)
            ds.AppendRecord({i, QStringLiteral("r%1").arg(i), i % 2 == 0, i * 1.5});
        ds.First();
    }
    // Puts a text in the current record's text field.
    void texto(const QString& t)
    {
        ds.Edit();
        ds.FieldByName(QStringLiteral("texto")).SetValue(t);
        ds.Post();
    }
    ConjuntoDados ds;
};
} // namespace

TEST_F(Conjunto, VisitaVoltaAoRegistroEContaATranca)
{
    ds.SetRecNo(5);
    int tranca = 0;
    {
        // The third argument asks for the return to the starting record, the fourth marks the
        // visit read-only. Both visits share one counter, so it reaches 2, and the controls come
        // back only once both have ended.
        auto v1 = VisitarDados(&ds, &tranca, true, false);
        auto v2 = VisitarDados(&ds, &tranca, true, false);
        EXPECT_EQ(tranca, 2);
        EXPECT_TRUE(ds.ControlsDisabled());
        ds.Last();
    }
    EXPECT_EQ(tranca, 0);
    EXPECT_FALSE(ds.ControlsDisabled());
    EXPECT_EQ(ds.RecNo(), 5);
}

TEST_F(Conjunto, RegistroApagadoNaVisitaDeixaOndeAVoltaParou)
{
    ds.SetRecNo(5);
    {
        auto v = VisitarDadosSemTranca(&ds, true, false);
        // With record 5 gone there is nothing to return to. Last() had moved to the end of the
        // remaining 7 records, and the cursor stays there.
        ds.Delete();  // record 5 goes away
        ds.Last();
    }
    EXPECT_EQ(ds.RecNo(), ds.RecordCount());
}

TEST_F(Conjunto, VisitaSoLeituraMarcaODataSetSoDuranteAReativacao)
{
    int avisos = 0, emVisita = 0;
    QObject::connect(&ds, &ConjuntoDados::cursorMoveu, [&] {
        ++avisos;
        if (DataSetEmVisita(&ds)) ++emVisita;
    });
    {
        auto v = VisitarDadosSemTranca(&ds, false, true);
        ds.Next();  // the walk leaves a notice pending for the enabling
        EXPECT_FALSE(DataSetEmVisita(&ds));
    }
    // The move made while the controls were disabled arrives as one notice when the visit ends.
    // Only during that delivery is the dataset marked, so a listener can tell a read-only walk
    // from a real move.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(emVisita, 1);
    EXPECT_FALSE(DataSetEmVisita(&ds));
    {
        auto v = VisitarDadosSemTranca(&ds, false, false);
        ds.Next();
    }
    EXPECT_EQ(avisos, 2);
    EXPECT_EQ(emVisita, 1);  // never marked after a visit that is not read-only
    auto nada = VisitarDados(nullptr, nullptr, true, true);
    EXPECT_NE(nada, nullptr);
}

TEST_F(Conjunto, BooleanoDoCampoTextosENumeros)
{
    // Outer spaces and letter case do not matter. A text that reads as a number counts as true
    // when it is not zero, so "0,5" is true with its decimal comma; empty or unknown text is
    // false.
    struct Caso {
        const char* texto;
        bool esperado;
    } casos[] = {{"  sim ", true}, {"VerDadeiro", true}, {"y", true}, {"1", true}, {"0,5", true},
                 {"", false},      {"N", false},         {"NAO", false}, {"0", false}, {"abc", false}};
    for (const auto& c : casos) {
        texto(QString::fromUtf8(c.texto));
        EXPECT_EQ(BooleanoDoCampo(&ds, QStringLiteral("texto"), false), c.esperado) << c.texto;
    }
    ds.Edit();
    ds.FieldByName(QStringLiteral("texto")).Clear();
    ds.Post();
    EXPECT_FALSE(BooleanoDoCampo(&ds, QStringLiteral("texto"), false));
    ds.SetRecNo(2);
    EXPECT_TRUE(BooleanoDoCampo(&ds, QStringLiteral("ativo"), false));
}

TEST_F(Conjunto, NumeroDoCampoTextoComPontoEValoresTipados)
{
    texto(QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(NumeroDoCampo(&ds, QStringLiteral("texto"), false), 12.5);
    texto(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(NumeroDoCampo(&ds, QStringLiteral("texto"), false), 0);
    EXPECT_DOUBLE_EQ(NumeroDoCampo(&ds, QStringLiteral("valor"), false), 1.5);
    EXPECT_DOUBLE_EQ(NumeroDoCampo(&ds, QStringLiteral("id"), false), 1);
    EXPECT_DOUBLE_EQ(NumeroDoCampo(&ds, QStringLiteral("naoexiste"), false), 0);
    EXPECT_EQ(TextoDoCampo(&ds, QStringLiteral("texto"), false), QStringLiteral("abc"));
}

TEST_F(Conjunto, ModoDeDesenhoEConjuntoVazioDaoNeutro)
{
    EXPECT_EQ(TextoDoCampo(&ds, QStringLiteral("texto"), true), QString());
    EXPECT_DOUBLE_EQ(NumeroDoCampo(&ds, QStringLiteral("valor"), true), 0);
    // Record 1 holds false, so the true here comes from design mode alone.
    EXPECT_TRUE(CondicaoDoCampo(&ds, QStringLiteral("ativo"), true));
    EXPECT_TRUE(CondicaoDoCampo(nullptr, QString(), false));
    EXPECT_FALSE(CondicaoDoCampo(&ds, QStringLiteral("ativo"), false));  // record 1: false
    EXPECT_TRUE(DataSetNavegavel(&ds));
    ds.EmptyDataSet();
    EXPECT_FALSE(TemRegistroAtual(&ds, false));
    // No dataset at all leaves the condition true, but a dataset without a current record makes it
    // false.
    EXPECT_FALSE(CondicaoDoCampo(&ds, QStringLiteral("ativo"), false));
    EXPECT_EQ(TextoDoCampo(nullptr, QStringLiteral("texto"), false), QString());
    ds.Close();
    EXPECT_FALSE(DataSetNavegavel(&ds));
    EXPECT_EQ(CampoDaFonte(&ds, QStringLiteral("texto"), false), nullptr);
}
