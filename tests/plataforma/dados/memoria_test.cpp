/*
 * Exercises the in-memory dataset through its public calls: cursor movement, typed fields, the
 * edit cycle, sorting, bookmarks, searches, stacked filters, signal holding and cached updates.
 * Most tests start from the same five products and compare the visible names in order, so one list
 * shows the combined effect of sorting and filtering. Row numbers set through the cursor count
 * from 1, while direct reads by row count from 0. Expected values depend on the exact fixture
 * rows, so changing one product affects many tests.
 */
#include "plataforma/dados/conjunto.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::dados;

namespace {

// codigo, nome, qtd, preco (currency), data
std::unique_ptr<ConjuntoDados> produtos() {
    auto ds = std::make_unique<ConjuntoDados>();
    ds->AdicionarCampo("codigo", TipoCampo::Inteiro32);
    // The limit of 40 is relied on by the edit test, which offers 41 characters and expects a
    // refusal.
    ds->AdicionarCampo("nome", TipoCampo::Texto, 40);
    ds->AdicionarCampo("qtd", TipoCampo::Flutuante);
    ds->AdicionarCampo("preco", TipoCampo::Moeda);
    ds->AdicionarCampo("ativo", TipoCampo::Booleano);
    ds->Open();
    // Prices are given as text with a decimal comma, so loading also passes through the conversion
    // from text to currency.
    ds->AppendRecord({1, "Água", 10.0, "2,50", true});
    ds->AppendRecord({2, "banana", 0.0, "1,99", true});
    // This is the one inactive product; a filter on active rows hides it, and a descending sort on
    // that flag puts it last.
    ds->AppendRecord({3, "Abacaxi", 5.5, "7,00", false});
    ds->AppendRecord({4, "açaí", 2.0, "12,00", true});
    // The null price and the negative quantity are edge values: null must sort first, be found by
    // a search for null, and match "is null", while -1 falls just outside "qtd > -1".
    ds->AppendRecord({5, "Bolo", -1.0, QVariant(), true});
    return ds;
}

// Reads each visible row by position, in the current sort and filter order, without moving the
// cursor. A caller can therefore check the order in the middle of a test and keep its current
// record.
QStringList nomes(ConjuntoDados& ds) {
    QStringList r;
    for (int i = 0; i < ds.RecordCount(); ++i)
        r << ds.ValorNaLinha(i, ds.FieldByName("nome").Index()).toString();
    return r;
}

TEST(ConjuntoMemoria, CursorSegueAsRegrasDeEofEBof) {
    auto ds = produtos();
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->RecNo(), 5); // the last appended row is current
    ds->First();
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_TRUE(ds->Bof());
    int vistos = 0;
    // The fifth Next finds no further row: it sets Eof and leaves the cursor on row 5. That is why
    // the loop counts five and RecNo is 5 afterwards, not 6.
    for (ds->First(); !ds->Eof(); ds->Next())
        ++vistos;
    EXPECT_EQ(vistos, 5);
    EXPECT_EQ(ds->RecNo(), 5);
    ds->Prior();
    EXPECT_EQ(ds->RecNo(), 4);
    EXPECT_FALSE(ds->Eof());
    // From row 4 there are just three rows above, so a request for -10 moves -3 and returns the
    // distance really covered, with Bof set.
    EXPECT_EQ(ds->MoveBy(-10), -3);
    EXPECT_TRUE(ds->Bof());
    // Row 1 plus 2 is row 3. The lookup by "CODIGO" also shows that field names ignore case.
    EXPECT_EQ(ds->MoveBy(2), 2);
    EXPECT_EQ(ds->FieldByName("CODIGO").AsInteger(), 3);
    // Last raises Eof at once, with no extra Next, so a forward loop started from here would not
    // run.
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 5);
    // reading another row does not move
    EXPECT_EQ(ds->ValorNaLinha(0, 0).toInt(), 1);
    EXPECT_EQ(ds->RecNo(), 5);

    // An open dataset without rows is at both ends at once, its record number is 0 and its fields
    // read as null. Reading is allowed, but Edit has no record to work on and throws.
    ConjuntoDados vazio;
    vazio.AdicionarCampo("x", TipoCampo::Inteiro32);
    vazio.Open();
    EXPECT_TRUE(vazio.Eof());
    EXPECT_TRUE(vazio.Bof());
    EXPECT_EQ(vazio.RecNo(), 0);
    EXPECT_TRUE(vazio.FieldByName("x").IsNull());
    EXPECT_THROW(vazio.Edit(), ErroDados);
}

TEST(ConjuntoMemoria, CamposLidosPorTipoEComClasseDelphi) {
    auto ds = produtos();
    ds->SetRecNo(4);
    // The reference stays usable while the cursor moves: it reads row 4 here and the null price of
    // row 5 after Last below.
    Campo& preco = ds->FieldByName("Preco");
    EXPECT_EQ(preco.ClassName(), "TCurrencyField");
    EXPECT_EQ(ds->FieldByName("nome").ClassName(), "TStringField");
    EXPECT_EQ(ds->FieldByName("codigo").ClassName(), "TIntegerField");
    EXPECT_EQ(ds->FieldByName("qtd").ClassName(), "TFloatField");
    EXPECT_EQ(preco.AsCurrency(), Currency::deInteiro(12));
    EXPECT_EQ(preco.DisplayText(), "R$ 12,00");
    // AsString gives the bare value, without symbol or padded decimals, so the same 12 reads "12"
    // here and "R$ 12,00" as display text.
    EXPECT_EQ(preco.AsString(), "12");
    EXPECT_DOUBLE_EQ(preco.AsFloat(), 12.0);
    EXPECT_EQ(ds->FieldByName("ativo").AsString(), "True");
    EXPECT_TRUE(ds->FieldByName("ativo").AsBoolean());
    Campo& qtd = ds->FieldByName("qtd");
    EXPECT_EQ(qtd.Alignment(), Qt::AlignRight);
    // The pattern is written with a comma for thousands and a point for decimals, but the output
    // uses the local marks: 2.0 becomes "2,000", which is two with three decimals.
    qtd.SetDisplayFormat("#,##0.000");
    EXPECT_EQ(qtd.DisplayText(), "2,000");
    // The explicit pattern is cleared first, so the next check shows the layout chosen by the
    // currency flag alone.
    qtd.SetDisplayFormat("");
    qtd.SetCurrency(true);
    EXPECT_EQ(qtd.DisplayText(), "R$ 2,00");
    ds->Last();
    EXPECT_TRUE(preco.IsNull());
    EXPECT_EQ(preco.DisplayText(), "");
    // A null price converts to a default Currency instead of throwing, so code that must tell null
    // from zero has to ask IsNull.
    EXPECT_EQ(preco.AsCurrency(), Currency());
}

TEST(ConjuntoMemoria, CampoDesconhecidoGeraErroComONome) {
    auto ds = produtos();
    try {
        ds->FieldByName("inexistente");
        FAIL();
    } catch (const ErroDados& e) {
        EXPECT_TRUE(e.mensagem().contains("'inexistente'")) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8("não encontrado")));
    }
    // FindField is the quiet form: it returns a null pointer for an unknown name where FieldByName
    // throws, so its result needs a check before use.
    EXPECT_EQ(ds->FindField("INEXISTENTE"), nullptr);
    // Comparing addresses proves that both calls give the same field object, not two equal ones.
    EXPECT_EQ(ds->FindField("NoMe"), &ds->FieldByName("nome"));
}

TEST(ConjuntoMemoria, EdicaoPostCancelEValoresAntigos) {
    auto ds = produtos();
    // Attached after the rows are loaded, so the signals of Open and of the initial appends are
    // not counted.
    QSignalSpy estados(ds.get(), &ConjuntoDados::estadoMudou);
    ds->SetRecNo(2);
    EXPECT_THROW(ds->FieldByName("nome").SetValue("x"), ErroDados); // not editing
    ds->Edit();
    EXPECT_EQ(ds->State(), EstadoConjunto::Edicao);
    // Text input follows local notation: the point groups thousands and the comma starts the
    // decimals, so "1.234,5" becomes 1234.5.
    ds->FieldByName("qtd").SetAsString("1.234,5");
    EXPECT_DOUBLE_EQ(ds->FieldByName("qtd").AsFloat(), 1234.5);
    // OldValue still gives the quantity from before the edit, 0.0 for banana, while AsFloat
    // already shows the new one.
    EXPECT_DOUBLE_EQ(ds->FieldByName("qtd").OldValue().toDouble(), 0.0);
    // invalid value: error naming the field, edit goes on untouched
    try {
        ds->FieldByName("qtd").SetValue("abc");
        FAIL();
    } catch (const ErroDados& e) {
        EXPECT_TRUE(e.mensagem().contains("'qtd'"));
    }
    // One character over the field's size of 40 is refused with an error, not cut to fit.
    EXPECT_THROW(ds->FieldByName("nome").SetValue(QString(41, 'x')), ErroDados);
    // Two refused assignments have happened by now, and the earlier accepted value of the same
    // edit is still there.
    EXPECT_DOUBLE_EQ(ds->FieldByName("qtd").AsFloat(), 1234.5);
    ds->Cancel();
    EXPECT_DOUBLE_EQ(ds->FieldByName("qtd").AsFloat(), 0.0);
    ds->Edit();
    ds->FieldByName("nome").SetValue("Banana prata");
    ds->Post();
    EXPECT_EQ(ds->FieldByName("nome").AsString(), "Banana prata");
    EXPECT_EQ(ds->State(), EstadoConjunto::Navegacao);
    // Edit, Cancel, Edit and Post each change the state, which gives the minimum of four.
    ASSERT_GE(estados.count(), 4);

    // required field refused at Post, naming the field; state stays insert
    ds->FieldByName("nome").SetRequired(true);
    // Once a display label is set, the error quotes the label and not the field name, since that
    // is what the user sees.
    ds->FieldByName("nome").SetDisplayLabel("Nome do produto");
    ds->Append();
    ds->FieldByName("codigo").SetValue(9);
    try {
        ds->Post();
        FAIL();
    } catch (const ErroDados& e) {
        EXPECT_TRUE(e.mensagem().contains("'Nome do produto'"));
    }
    EXPECT_EQ(ds->State(), EstadoConjunto::Insercao);
    EXPECT_EQ(ds->FieldByName("codigo").AsInteger(), 9);
    // The failed Post kept the record open with its code 9, so filling in the missing name and
    // posting again is enough; a second Append is not needed.
    ds->FieldByName("nome").SetValue("Pão");
    ds->Post();
    EXPECT_EQ(ds->RecordCount(), 6);
    EXPECT_EQ(ds->RecNo(), 6);
    // Deleting the last row leaves no row after it, so the cursor falls back to the new last one,
    // from 6 to 5.
    ds->Delete();
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->RecNo(), 5);
}

TEST(ConjuntoMemoria, AppendUsaValoresPadraoENovoRegistro) {
    ConjuntoDados ds;
    ds.AdicionarCampo("id", TipoCampo::Inteiro32);
    ds.AdicionarCampo("situacao", TipoCampo::Texto).SetDefaultValue("A");
    ds.Open();
    int proximo = 100;
    // The handler runs inside Append, when the new record already accepts values, so it can fill
    // in the key. It captures the counter by reference: the first record gets 100 and the second
    // 101.
    QObject::connect(&ds, &ConjuntoDados::novoRegistro, [&] { ds.FieldByName("id").SetValue(proximo++); });
    ds.Append();
    EXPECT_EQ(ds.FieldByName("situacao").AsString(), "A");
    EXPECT_EQ(ds.FieldByName("id").AsInteger(), 100);
    ds.Post();
    ds.Append();
    ds.Next(); // moving posts
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName("id").AsInteger(), 101);
}

TEST(ConjuntoMemoria, OrdenacaoPorTextoDeIndice) {
    auto ds = produtos();
    // A direction applies to its own field alone: "ativo;qtd DESC" puts the inactive Abacaxi
    // first, then the active rows by quantity 10, 2, 0, -1. Comma and semicolon both separate
    // fields, and names sort without regard to case or accent. An empty text restores the order of
    // insertion.
    const struct {
        const char* texto;
        QStringList esperado;
    } casos[] = {
        {"nome", {"Abacaxi", "açaí", "Água", "banana", "Bolo"}},
        {"nome ASC", {"Abacaxi", "açaí", "Água", "banana", "Bolo"}},
        {"NOME desc", {"Bolo", "banana", "Água", "açaí", "Abacaxi"}},
        {"ativo DESC, nome", {"açaí", "Água", "banana", "Bolo", "Abacaxi"}},
        {" ativo DESC , qtd", {"Bolo", "banana", "açaí", "Água", "Abacaxi"}},
        {"ativo;qtd DESC", {"Abacaxi", "Água", "açaí", "banana", "Bolo"}},
        {"preco", {"Bolo", "banana", "Água", "Abacaxi", "açaí"}}, // NULL first
        {"", {"Água", "banana", "Abacaxi", "açaí", "Bolo"}},
    };
    for (const auto& c : casos) {
        ds->SetIndexFieldNames(c.texto);
        EXPECT_EQ(nomes(*ds), c.esperado) << c.texto;
    }
    // A valid order is set first, so that the failure below has something to preserve.
    ds->SetIndexFieldNames("nome");
    try {
        // The first field is valid and the second is unknown; the whole text is refused and the
        // previous order stays, with no partial sort.
        ds->SetIndexFieldNames("nome, sumido DESC");
        FAIL();
    } catch (const ErroDados& e) {
        EXPECT_TRUE(e.mensagem().contains("'sumido'"));
    }
    EXPECT_EQ(ds->IndexFieldNames(), "nome");
    EXPECT_THROW(ds->SetIndexFieldNames("nome DESCENDENTE"), ErroDados);
}

TEST(ConjuntoMemoria, MarcadoresSobrevivemAOrdenacaoEFiltro) {
    auto ds = produtos();
    ds->Locate("codigo", 3);
    Marcador abacaxi = ds->GetBookmark();
    ds->Locate("codigo", 2);
    Marcador banana = ds->GetBookmark();
    ds->SetIndexFieldNames("nome DESC");
    EXPECT_EQ(ds->FieldByName("codigo").AsInteger(), 2); // cursor stays on its row
    // A bookmark identifies the record, not its position: Abacaxi was row 3 when marked and is row
    // 5 in descending order.
    EXPECT_TRUE(ds->GotoBookmark(abacaxi));
    EXPECT_EQ(ds->FieldByName("nome").AsString(), "Abacaxi");
    EXPECT_EQ(ds->RecNo(), 5);
    ds->DefinirFiltroExpressao("tela", "ativo = true");
    // A record hidden by a filter has no valid bookmark for the moment, and going to it returns
    // false without throwing. The same bookmark works again once the filter is removed.
    EXPECT_FALSE(ds->BookmarkValid(abacaxi));
    EXPECT_FALSE(ds->GotoBookmark(abacaxi));
    EXPECT_TRUE(ds->GotoBookmark(banana));
    ds->RemoverFiltro("tela");
    EXPECT_TRUE(ds->BookmarkValid(abacaxi));
    EXPECT_TRUE(ds->GotoBookmark(abacaxi));
    EXPECT_EQ(ds->FieldByName("codigo").AsInteger(), 3);
    ds->Delete();
    // After a delete the bookmark is invalid because the record itself is gone, unlike the
    // filtered case above.
    EXPECT_FALSE(ds->BookmarkValid(abacaxi));
    EXPECT_FALSE(ds->BookmarkValid(0));
}

TEST(ConjuntoMemoria, LocateELookupComOpcoes) {
    auto ds = produtos();
    // Search values are converted to the field's type, so "4" and 4.0 both find code 4. With
    // several fields, the list gives one value per field in the same order and one row must match
    // them all: true with "Abacaxi" finds nothing because that product is inactive.
    const struct {
        const char* campos;
        QVariant valor;
        // Flags combined bit by bit; 0 asks for a full, case-sensitive match. "Ba" with a partial
        // key misses "banana", and adding the case flag finds it.
        int opcoes;
        int codigoEsperado; // 0 = not found
    } casos[] = {
        {"nome", "Bolo", 0, 5},
        {"nome", "bolo", 0, 0},
        {"nome", "bolo", LocSemCaixa, 5},
        {"nome", "Ba", LocChaveParcial, 0},
        {"nome", "ba", LocChaveParcial | LocSemCaixa, 2},
        {"NOME", "ÁGUA", LocSemCaixa, 1},
        {"codigo", "4", 0, 4},
        {"codigo", 4.0, 0, 4},
        {"preco", "7,00", 0, 3},
        {"preco", QVariant(), 0, 5},
        {"ativo;nome", QVariantList{false, "Abacaxi"}, 0, 3},
        {"ativo,nome", QVariantList{true, "Abacaxi"}, 0, 0},
    };
    for (const auto& c : casos) {
        // Each case starts on row 1, so a miss can be recognised by the cursor still being there.
        // A match on row 1 itself also counts, as the search for "ÁGUA" shows.
        ds->SetRecNo(1);
        bool achou = ds->Locate(c.campos, c.valor, c.opcoes);
        EXPECT_EQ(achou, c.codigoEsperado != 0) << c.campos << " " << c.valor.toString().toStdString();
        EXPECT_EQ(ds->FieldByName("codigo").AsInteger(), achou ? c.codigoEsperado : 1) << c.campos;
    }
    ds->SetRecNo(2);
    EXPECT_EQ(ds->Lookup("codigo", 4, "nome").toString(), QString::fromUtf8("açaí"));
    // More than one result field returns a list in the order asked, so index 1 is the quantity.
    EXPECT_EQ(ds->Lookup("codigo", 4, "nome;qtd").toList().value(1).toDouble(), 2.0);
    EXPECT_FALSE(ds->Lookup("codigo", 99, "nome").isValid());
    EXPECT_EQ(ds->RecNo(), 2);
    // An unknown field is an error, not a search without result.
    EXPECT_THROW(ds->Locate("xyz", 1), ErroDados);
}

TEST(ConjuntoMemoria, PilhaDeFiltrosComDonos) {
    auto ds = produtos();
    ds->DefinirFiltro("tela", [](const Registro& r) { return r.valor("ativo").toBool(); });
    // Filters of different owners must all pass: three products have a positive quantity, and the
    // inactive Abacaxi is then dropped by the other filter.
    ds->DefinirFiltroExpressao("coluna:qtd", "qtd > 0");
    EXPECT_EQ(nomes(*ds), (QStringList{"Água", "açaí"}));
    EXPECT_EQ(ds->DonosDosFiltros(), (QStringList{"tela", "coluna:qtd"}));

    // values a column filter may still offer: all filters but its own
    QStringList semQtd;
    ds->PercorrerExceto("coluna:qtd", [&](const Registro& r) { semQtd << r.valor("nome").toString(); });
    EXPECT_EQ(semQtd, (QStringList{"Água", "banana", "açaí", "Bolo"}));
    QStringList semTela;
    // The owner's name is matched without regard to case, so the filter registered as "tela" is
    // the one skipped.
    ds->PercorrerExceto("TELA", [&](const Registro& r) { semTela << r.valor("nome").toString(); });
    EXPECT_EQ(semTela, (QStringList{"Água", "Abacaxi", "açaí"}));

    // replacing one owner's predicate leaves the others
    ds->DefinirFiltroExpressao("coluna:qtd", "qtd >= 0");
    EXPECT_EQ(ds->RecordCount(), 3);
    // a predicate reading outside state is re-evaluated on demand
    double minimo = 5;
    // The lambda keeps a reference to the local variable, so the variable must live for as long as
    // this filter is installed.
    ds->DefinirFiltro("busca", [&](const Registro& r) { return r.valor("qtd").toDouble() >= minimo; });
    EXPECT_EQ(ds->RecordCount(), 1);
    minimo = 1;
    // Changing the variable alone has no effect, because the visible rows are kept from the last
    // evaluation. After Refiltrar, the limit of 1 admits the quantities 10 and 2, but not 0.
    EXPECT_EQ(ds->RecordCount(), 1);
    ds->Refiltrar();
    EXPECT_EQ(ds->RecordCount(), 2);
    ds->RemoverFiltro("tela");
    ds->RemoverFiltro("busca");
    ds->RemoverFiltro("coluna:qtd");
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_FALSE(ds->TemFiltro("tela"));
}

TEST(ConjuntoMemoria, ExpressoesDeFiltro) {
    auto ds = produtos();
    // Expressions worth noting: "qtd > -1" leaves out Bolo, whose quantity is exactly -1; a
    // doubled quote inside a text stands for one quote; and "= null" behaves like "is null",
    // unlike in SQL.
    const struct {
        const char* expressao;
        QStringList esperado;
    } casos[] = {
        {"nome = 'bolo'", {"Bolo"}},
        {"nome like 'a%'", {"Abacaxi", "açaí"}}, // case-insensitive; á is not a
        {"nome like '%A%' and qtd > 0", {"Água", "Abacaxi", "açaí"}},
        {"(codigo < 2 or codigo >= 5) and ativo = true", {"Água", "Bolo"}},
        {"not ativo = true", {"Abacaxi"}},
        {"preco is null", {"Bolo"}},
        {"preco is not null and preco > 5", {"Abacaxi", "açaí"}},
        {"qtd <> 0 and qtd != 10", {"Abacaxi", "açaí", "Bolo"}},
        {"qtd > -1", {"Água", "banana", "Abacaxi", "açaí"}},
        {"nome not like '%a%'", {"Bolo"}},
        {"[nome] = 'Água'", {"Água"}},
        {"nome = 'd''água'", {}},
        {"preco = null", {"Bolo"}},
    };
    for (const auto& c : casos) {
        // Reusing one owner replaces the previous expression; with a new owner per case the
        // filters would add up.
        ds->DefinirFiltroExpressao("f", QString::fromUtf8(c.expressao));
        EXPECT_EQ(nomes(*ds), c.esperado) << c.expressao;
    }
}

TEST(ConjuntoMemoria, ExpressaoInvalidaGeraErroEMantemOFiltroAnterior) {
    auto ds = produtos();
    ds->DefinirFiltroExpressao("f", "qtd > 0");
    // Each text breaks in its own way: a missing operand, an open quote, an unknown field, a
    // dangling "and", an open parenthesis, an unknown operator, a pattern that is not text, text
    // against an integer field, and words left after a complete expression.
    const char* ruins[] = {"qtd >", "nome = 'aberto", "sumido = 1", "qtd > 0 and", "(qtd > 0",
                           "qtd ~ 3", "nome like 3", "codigo = 'abc'", "qtd > 0 qtd"};
    for (const char* r : ruins) {
        try {
            ds->DefinirFiltroExpressao("f", r);
            ADD_FAILURE() << r;
        } catch (const ErroDados& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(r))) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8("Expressão de filtro inválida")));
        }
        // Three rows have a positive quantity, so this count after every refusal shows the first
        // filter still in force.
        EXPECT_EQ(ds->RecordCount(), 3) << r;
    }
}

TEST(ConjuntoMemoria, DisableControlsAninhadoSegurasOsAvisos) {
    auto ds = produtos();
    QSignalSpy dados(ds.get(), &ConjuntoDados::dadosMudaram);
    QSignalSpy cursor(ds.get(), &ConjuntoDados::cursorMoveu);
    ds->DisableControls();
    ds->DisableControls();
    EXPECT_TRUE(ds->ControlsDisabled());
    Marcador m = ds->GetBookmark();
    for (ds->First(); !ds->Eof(); ds->Next()) {
    }
    ds->SetIndexFieldNames("nome");
    ds->GotoBookmark(m);
    // The holds are counted: two calls were made, so this one lowers the count to one and still
    // lets nothing out.
    ds->EnableControls();
    EXPECT_EQ(dados.count(), 0);
    EXPECT_EQ(cursor.count(), 0);
    ds->EnableControls();
    EXPECT_FALSE(ds->ControlsDisabled());
    // The many moves and the sort made under the hold come out as a single signal of each kind.
    EXPECT_EQ(dados.count(), 1);
    EXPECT_EQ(cursor.count(), 1);
    ds->EnableControls(); // unbalanced: ignored
    EXPECT_EQ(dados.count(), 1);
}

TEST(ConjuntoMemoria, AtualizacoesEmCacheECancelamento) {
    auto ds = produtos();
    ds->SetCachedUpdates(true);
    ds->SetRecNo(1);
    ds->Edit();
    ds->FieldByName("qtd").SetValue(99);
    ds->Post();
    // With cached updates, Post does not make the new value the old one: OldValue keeps 10 until
    // the changes are applied or cancelled.
    EXPECT_DOUBLE_EQ(ds->FieldByName("qtd").OldValue().toDouble(), 10.0);
    ds->SetRecNo(2);
    ds->Delete();
    ds->AppendRecord({6, "Café", 1.0, "3,00", true});
    EXPECT_TRUE(ds->UpdatesPending());
    // Leaving cached mode with changes pending is refused, so they must be applied or cancelled
    // first.
    EXPECT_THROW(ds->SetCachedUpdates(false), ErroDados);
    ds->CancelUpdates();
    EXPECT_FALSE(ds->UpdatesPending());
    // Cancelling undoes the edit, the delete and the append together, and banana returns to its
    // former second place instead of going to the end.
    EXPECT_EQ(nomes(*ds), (QStringList{"Água", "banana", "Abacaxi", "açaí", "Bolo"}));
    EXPECT_DOUBLE_EQ(ds->ValorNaLinha(0, 2).toDouble(), 10.0);
    ds->SetRecNo(1);
    ds->Edit();
    ds->FieldByName("qtd").SetValue(7);
    // The edit to 7 is still open here; ApplyUpdates takes it in without a separate Post, and 7
    // becomes the new old value.
    ds->ApplyUpdates();
    EXPECT_FALSE(ds->UpdatesPending());
    EXPECT_DOUBLE_EQ(ds->FieldByName("qtd").OldValue().toDouble(), 7.0);
}

} // namespace

TEST(ConjuntoMemoria, InteirosGrandesNaoPassamPorDouble) {
    ConjuntoDados ds;
    ds.AdicionarCampo("id", TipoCampo::Inteiro64);
    ds.AdicionarCampo("n", TipoCampo::Inteiro32);
    ds.Open();
    const qlonglong grande = Q_INT64_C(9007199254740993); // 2^53 + 1: not a double
    ds.AppendRecord({grande, 7});
    EXPECT_EQ(ds.FieldByName("id").AsInteger(), grande);
    ds.Edit();
    // This value is odd and above 2^53, so a passage through double would round it to
    // 9007199254740996 and the final comparison would fail.
    ds.FieldByName("id").SetValue(QStringLiteral("9007199254740995"));
    // 2147483648 is one more than the largest signed 32-bit integer; it must be refused, not
    // wrapped to a negative number.
    EXPECT_THROW(ds.FieldByName("n").SetValue(Q_INT64_C(2147483648)), ErroDados); // 32 bits
    ds.Cancel();
    ds.Edit();
    ds.FieldByName("id").SetValue(QStringLiteral("9007199254740995"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName("id").AsInteger(), Q_INT64_C(9007199254740995));
}
