// Typed grid columns: what a column reads from a row, and the type catalogue.
#include "controles/grid/coluna.h"

#include "controles/cards/card_dados.h"
#include "controles/foundation/paleta.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/relogio.h"

#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::controles;
using dados::ConjuntoDados;
using dados::TipoCampo;

namespace {

// Checks how a grid column turns dataset rows into text, numbers, dates, tags, colours and
// alignment, and which types and properties it offers. The fixture binds one column to four rows
// chosen for their edge cases, and each test points the column at a field and asks by zero-based
// row. Row 0 is filled throughout, rows 1 and 2 hold nulls and blanks, and row 3 holds text that
// only starts like a number. Duration, relative date and contrast rules are static functions,
// tested without any row.
class Coluna : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.AdicionarCampo(QStringLiteral("txt"), TipoCampo::Texto, 40);
        ds.AdicionarCampo(QStringLiteral("num"), TipoCampo::Flutuante);
        ds.AdicionarCampo(QStringLiteral("quando"), TipoCampo::DataHora);
        ds.AdicionarCampo(QStringLiteral("ok"), TipoCampo::Booleano);
        ds.AdicionarCampo(QStringLiteral("cor"), TipoCampo::Texto, 20);
        ds.Open();
        ds.AppendRecord({QStringLiteral("12,50"), 12.5, QDateTime(QDate(2026, 3, 9), QTime(14, 30)), true,
                         QStringLiteral("Ana")});
        // The text has a blank piece and an empty one between separators, for the tag test. The
        // missing date and colour serve the null checks.
        ds.AppendRecord({QStringLiteral("a; ;b;;c"), -3.0, QVariant(), false, QVariant()});
        ds.AppendRecord({QStringLiteral("s"), QVariant(), QVariant(), QVariant(), QStringLiteral("  ")});
        ds.AppendRecord({QStringLiteral("12a"), 0.0, QVariant(), true, QVariant()});
        c.DefinirConjunto(&ds);
    }
    ConjuntoDados ds;
    TColunaGridCv2 c;
};

TEST_F(Coluna, NumerosFormatadosComZerosAparadosESinal)
{
    // Trimming works on decimals only, so 120 keeps its zero. The forced sign puts a plus on 3 but
    // none on 0, and a minus goes before the currency symbol.
    struct Caso {
        double v;
        int casas;
        bool aparar, sinal, moeda;
        const char* esperado;
    };
    const Caso casos[] = {
        {12.5, 2, true, false, false, "12,5"},    {12.0, 2, true, false, false, "12"},
        {120.0, 0, true, false, false, "120"},    {12.5, 2, false, false, false, "12,50"},
        {0.0, 2, false, true, false, "0,00"},     {-3.0, 2, false, true, false, "-3,00"},
        {3.0, 2, false, true, false, "+3,00"},    {-1234.5, 2, false, false, true, "-R$ 1.234,50"},
    };
    for (const Caso& k : casos) {
        // All four options are set in every round because the cases share one column, and a
        // leftover from the case before would change the text.
        c.SetCasas(k.casas);
        c.SetApararZeros(k.aparar);
        c.SetMostrarSinal(k.sinal);
        c.SetMoeda(k.moeda);
        EXPECT_EQ(c.TextoDoValor(k.v), QString::fromUtf8(k.esperado)) << k.v;
    }
}

TEST_F(Coluna, ValorDeLeNumerosDeCamposNumericosEDeTextoENuncaFalha)
{
    // Starts at a value no row holds, so a result that was not written would be noticed.
    double v = 99;
    c.SetFieldName(QStringLiteral("txt"));
    EXPECT_TRUE(c.ValorDe(0, v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    EXPECT_FALSE(c.ValorDe(3, v));  // "12a"
    // A failed read also sets the output to 0, so the caller does not keep the number of an
    // earlier row.
    EXPECT_EQ(v, 0);
    c.SetFieldName(QStringLiteral("num"));
    EXPECT_TRUE(c.ValorDe(1, v));
    EXPECT_DOUBLE_EQ(v, -3);
    EXPECT_FALSE(c.ValorDe(2, v));  // null
    // A row out of range, like an unknown field name below, is answered with false and not with an
    // exception.
    EXPECT_FALSE(c.ValorDe(99, v)); // no such row
    c.SetFieldName(QStringLiteral("nao_existe"));
    EXPECT_FALSE(c.ValorDe(0, v));
    EXPECT_TRUE(c.TextoPrincipal(0).isEmpty());
}

TEST(ColunaDuracao, MinutosArredondadosAoParEHorasComDoisDigitos)
{
    struct Caso {
        double v;
        TUnidadeDuracaoGridCv2 u;
        const char* esperado;
    };
    // The value is turned into whole minutes before it is split, and halves go to the even number:
    // 59.5 becomes 60 and shows as 1h 00m, while 58.5 becomes 58. Negative durations show as 0m.
    const Caso casos[] = {
        {59.5, duMinutos, "1h 00m"}, {59.4, duMinutos, "59m"},  {7200, duSegundos, "2h 00m"},
        {-5, duMinutos, "0m"},       {65, duMinutos, "1h 05m"}, {58.5, duMinutos, "58m"},
        {1.5, duHoras, "1h 30m"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TColunaGridCv2::TextoDaDuracao(k.v, k.u), QString::fromUtf8(k.esperado)) << k.v;
}

TEST(ColunaData, DatasRelativasAoRelogio)
{
    const QDateTime agora(QDate(2026, 3, 10), QTime(9, 0));
    const QDate hoje = agora.date();
    struct Caso {
        QDateTime d;
        const char* esperado;
    };
    // Whole calendar days count, not hours: 14:30 of the day before is only 18.5 hours back and is
    // still "ontem". A midnight time is not shown. Weeks start at 7 days, months at 30 and years
    // at 365, and the division is cut off: 29 / 7 gives 4 weeks, 45 / 30 gives 1 month and 800 /
    // 365 gives 2 years.
    const Caso casos[] = {
        {QDateTime(hoje.addDays(-1), QTime(14, 30)), "ontem 14:30"},
        {QDateTime(hoje, QTime(0, 0)), "hoje"},
        {QDateTime(hoje.addDays(1), QTime(8, 5)), "amanhã 08:05"},
        {QDateTime(hoje.addDays(-3), QTime(0, 0)), "há 3 dias"},
        {QDateTime(hoje.addDays(-7), QTime(10, 0)), "há 1 semana"},
        {QDateTime(hoje.addDays(-10), QTime(0, 0)), "há 1 semana"},
        {QDateTime(hoje.addDays(29), QTime(0, 0)), "em 4 semanas"},
        {QDateTime(hoje.addDays(-30), QTime(0, 0)), "há 1 mês"},
        {QDateTime(hoje.addDays(45), QTime(0, 0)), "em 1 mês"},
        {QDateTime(hoje.addDays(-90), QTime(0, 0)), "há 3 meses"},
        {QDateTime(hoje.addDays(-365), QTime(0, 0)), "há 1 ano"},
        {QDateTime(hoje.addDays(-400), QTime(0, 0)), "há 1 ano"},
        {QDateTime(hoje.addDays(-800), QTime(0, 0)), "há 2 anos"},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(TColunaGridCv2::TextoDataRelativa(k.d, agora), QString::fromUtf8(k.esperado)) << k.esperado;
}

TEST_F(Coluna, TextoDaDataSegueORelogioFixadoEOFormato)
{
    // TextoDaData takes no current time, so the clock is pinned for this scope. Without it "ontem"
    // would hold on one day only.
    RelogioFixo relogio(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    c.SetFieldName(QStringLiteral("quando"));
    EXPECT_EQ(c.TextoDaData(0), QStringLiteral("09/03/2026 14:30"));
    c.SetRelativoAHoje(true);
    EXPECT_EQ(c.TextoDaData(0), QStringLiteral("ontem 14:30"));
    EXPECT_TRUE(c.TextoDaData(1).isEmpty());  // null
    c.SetRelativoAHoje(false);
    c.SetFormatoData(QStringLiteral("dd/mm"));
    EXPECT_EQ(c.TextoDaData(0), QStringLiteral("09/03"));
    c.SetFieldName(QStringLiteral("txt"));  // "12,50" is no date
    EXPECT_TRUE(c.TextoDaData(0).isEmpty());
}

TEST_F(Coluna, EtiquetasPorCadaCaractereSeparador)
{
    c.SetFieldName(QStringLiteral("txt"));
    // Blank and empty pieces are dropped, so the five parts of the text leave three tags.
    EXPECT_EQ(c.Etiquetas(1), (QStringList{"a", "b", "c"}));
    // The edit changes the current record, so the cursor must be on the first one for row 0 to get
    // the new text.
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("txt")).SetAsString(QStringLiteral("x, y;z"));
    ds.Post();
    EXPECT_EQ(c.Etiquetas(0), (QStringList{"x, y", "z"}));
    // Each character of the string separates on its own. The comma now splits "x, y" as well, and
    // the space after it is trimmed away.
    c.SetSeparador(QStringLiteral(";,"));
    EXPECT_EQ(c.Etiquetas(0), (QStringList{"x", "y", "z"}));
    c.SetSeparador(QString());  // refused
    EXPECT_EQ(c.Separador(), QStringLiteral(";,"));
}

TEST_F(Coluna, MarcadoPorTextoIgnorandoCaixaOuPeloBooleano)
{
    c.SetFieldName(QStringLiteral("txt"));
    EXPECT_TRUE(c.MarcadoNoCampo(2));  // "s" with ValorMarcado "S"
    EXPECT_FALSE(c.MarcadoNoCampo(0));
    c.SetFieldName(QStringLiteral("ok"));
    // A boolean field decides by its own value, without the text comparison used for "txt", and
    // null counts as not marked.
    EXPECT_TRUE(c.MarcadoNoCampo(0));
    EXPECT_FALSE(c.MarcadoNoCampo(1));
    EXPECT_FALSE(c.MarcadoNoCampo(2));  // null
}

TEST_F(Coluna, LookupMostraAChaveAusenteEUsaOCacheEmEdicao)
{
    ConjuntoDados lista;
    lista.AdicionarCampo(QStringLiteral("cod"), TipoCampo::Texto, 5);
    lista.AdicionarCampo(QStringLiteral("nome"), TipoCampo::Texto, 20);
    lista.Open();
    lista.AppendRecord({QStringLiteral("1"), QStringLiteral("Centro")});
    c.SetListSource(&lista);
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("1")), QStringLiteral("1"));  // no key fields yet
    c.SetCampoChave(QStringLiteral("cod"));
    c.SetCampoLista(QStringLiteral("nome"));
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("1")), QStringLiteral("Centro"));
    // A key that is not in the list is shown as it stands, so the user still sees what is stored.
    // A blank key gives empty text.
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("  ")), QString());
    // Taken after "9" was already looked up: asking again must not raise it, which shows that
    // misses are remembered as well as hits.
    const int consultas = c.ConsultasDaLista();
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("9")), QStringLiteral("9"));  // cached
    EXPECT_EQ(c.ConsultasDaLista(), consultas);
    // With the list in the middle of an edit, a key resolved before still gives its name, and one
    // not asked for until now comes back as the key.
    lista.Edit();
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("1")), QStringLiteral("Centro"));
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("2")), QStringLiteral("2"));
    lista.Cancel();
    // "1" was already resolved to "Centro" under the former display field, so this also shows that
    // the old name is not served after the field changes.
    c.SetCampoLista(QStringLiteral("sem_campo"));
    EXPECT_EQ(c.TextoDaLista(QStringLiteral("1")), QStringLiteral("1"));
}

TEST_F(Coluna, CoresDoCampoEContrasteNoLimite151)
{
    c.SetCampoCorFundo(QStringLiteral("cor"));
    // "Ana" is not a colour, so the text gets the colour an avatar of that name would have. The
    // second argument is what comes back for a null or blank field.
    EXPECT_EQ(c.CorDoCampo(0, clNone), TAvatarC::CorDoNome(QStringLiteral("Ana")));
    EXPECT_EQ(c.CorDoCampo(1, clNone), clNone);  // null
    EXPECT_EQ(c.CorDoCampo(2, clNone), clNone);  // blank
    EXPECT_EQ(c.CorDoTile(1), Paleta.Acento);
    // grey 151 is light enough for dark text; 150 is not
    EXPECT_EQ(TColunaGridCv2::CorDeTextoSobre(RGBCor(151, 151, 151)), Paleta.Texto);
    EXPECT_EQ(TColunaGridCv2::CorDeTextoSobre(RGBCor(150, 150, 150)), Paleta.SobreAcento);
    // With no radius set, it is derived from the tile's side, and 40 gives 9. An explicit radius
    // of 3 then replaces it.
    EXPECT_EQ(c.RaioDoTile(40), 9);
    c.SetRaioCanto(-2);  // refused
    c.SetRaioCanto(3);
    EXPECT_EQ(c.RaioDoTile(40), 3);
}

TEST_F(Coluna, ChipTomaAPrimeiraRegraECicla)
{
    c.SetFieldName(QStringLiteral("txt"));
    c.SetTipo(tcChip);
    c.Regras().Acrescentar(QStringLiteral("s"), QStringLiteral("Sim"), 0x00FF00);
    c.Regras().Acrescentar(QStringLiteral("n"), QStringLiteral("Não"), 0x0000FF);
    ASSERT_NE(c.RegraDoChip(2), nullptr);
    EXPECT_EQ(c.RegraDoChip(2)->Texto, QStringLiteral("Sim"));
    // "12,50" matches no rule, so callers must expect a null pointer here.
    EXPECT_EQ(c.RegraDoChip(0), nullptr);
    // The current value is compared without outer spaces or case, so " S " counts as "s" and moves
    // on to "n". The last rule wraps round to the first, and an unknown value also starts there.
    EXPECT_EQ(c.ProximoValorDoChip(QStringLiteral(" S ")), QStringLiteral("n"));
    EXPECT_EQ(c.ProximoValorDoChip(QStringLiteral("n")), QStringLiteral("s"));
    EXPECT_EQ(c.ProximoValorDoChip(QStringLiteral("x")), QStringLiteral("s"));
}

TEST_F(Coluna, CatalogoDeTiposEPropriedades)
{
    // No field has been set yet, so only the types that can do without one are offered.
    EXPECT_EQ(c.TiposPossiveis(), Tipos({tcMarcado, tcAcoes}));
    TColunaGridCv2* s = c.Subitem();
    ASSERT_NE(s, nullptr);
    s->SetFieldName(QStringLiteral("txt"));
    EXPECT_EQ(s->TiposPossiveis(), Tipos({tcTexto, tcChip, tcLookup, tcEtiquetas}));
    s->SetTipo(tcFoto);
    // tcFoto is not in the set checked above, so the setter leaves the type as it was.
    EXPECT_EQ(s->Tipo(), tcTexto);
    c.SetFieldName(QStringLiteral("quando"));
    EXPECT_EQ(c.TiposPossiveis(), Tipos({tcTexto, tcData}));
    c.SetFieldName(QStringLiteral("ausente"));
    EXPECT_FALSE(TemTipo(c.TiposPossiveis(), tcAcoes));
    EXPECT_FALSE(TColunaGridCv2::PropriedadeVisivel(tcTexto, QStringLiteral("Icone")));
    // Property names are matched without regard to case.
    EXPECT_TRUE(TColunaGridCv2::PropriedadeVisivel(tcIcone, QStringLiteral("icone")));
    EXPECT_TRUE(TColunaGridCv2::PropriedadeVisivel(tcFoto, QStringLiteral("FieldName")));
    EXPECT_FALSE(TColunaGridCv2::PropriedadeVisivel(tcTexto, QStringLiteral("PickList")));
    EXPECT_FALSE(TColunaGridCv2::PropriedadeVisivelNoSubitem(tcTexto, QStringLiteral("Linhas")));
    // Pins the size of the catalogue, so adding or removing a typed property means updating this
    // number.
    EXPECT_EQ(TColunaGridCv2::PropriedadesTipadas().size(), 46);
    // The dataset has no "total" field, yet the column accepts the type and builds its display
    // name from field and type.
    c.SetFieldName(QStringLiteral("total"));
    c.SetTipo(tcValor);
    EXPECT_EQ(c.NomeExibicao(), QStringLiteral("total - valor"));
}

TEST_F(Coluna, ValoresRecusadosFicamComOAnterior)
{
    c.SetCasas(7);
    c.SetLinhas(0);
    c.SetMaximo(0);
    c.SetLado(-1);
    c.SetMaximoDeBotoes(-1);
    // The column is fresh in each test, so the values that remain after the refusals are its
    // defaults.
    EXPECT_EQ(c.Casas(), 2);
    EXPECT_EQ(c.Linhas(), 1);
    EXPECT_EQ(c.Maximo(), 100.0);
    EXPECT_EQ(c.Lado(), 0);
    EXPECT_EQ(c.MaximoDeBotoes(), 0);
}

TEST_F(Coluna, TextoSecundarioEAlinhamentoPorTipo)
{
    c.SetFieldName(QStringLiteral("txt"));
    c.SetCampoSubtexto(QStringLiteral("cor"));
    // Naming a subtext field is enough to give the column a subitem, whose text for row 0 comes
    // from "cor".
    EXPECT_TRUE(c.TemSubitem());
    EXPECT_EQ(c.TextoSecundario(0), QStringLiteral("Ana"));
    EXPECT_EQ(c.AlinhamentoEfetivo(), Qt::AlignLeft);
    c.SetTipo(tcValor);
    EXPECT_EQ(c.AlinhamentoEfetivo(), Qt::AlignRight);
    c.SetTipo(tcAvatar);
    // An avatar alone is centred, but once the name is shown beside it the cell is aligned left
    // like text.
    EXPECT_EQ(c.AlinhamentoEfetivo(), Qt::AlignHCenter);
    c.SetMostrarNome(true);
    EXPECT_EQ(c.AlinhamentoEfetivo(), Qt::AlignLeft);
    c.Alignment = Qt::AlignRight;
    EXPECT_EQ(c.AlinhamentoDoTitulo(), Qt::AlignRight);
    TColunaGridCv2 copia;
    // Assign carries over the type and the subtext field, not just the plain column settings.
    copia.Assign(c);
    EXPECT_EQ(copia.Tipo(), tcAvatar);
    EXPECT_EQ(copia.CampoSubtexto(), QStringLiteral("cor"));
}

} // namespace
