// User list reports on PostgreSQL: the designer's operations and the print
// read back from the PDF.

#include "plataforma/bd/resultado.h"
#include "plataforma/dados/campo.h"
#include "relatorio_usuario/cashback.h"
#include "relatorio_usuario/impressao.h"
#include "relatorio_usuario/modelo.h"
#include "relatorio_usuario/pdf_teste.h"
#include "suporte/banco_teste.h"
#include "suporte/papel_teste.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QTemporaryFile>
#include <QRegularExpression>
#include <set>

using namespace mesalto;
using namespace mesalto::relatorio_usuario;
using teste::textoDoPdf;

namespace {

// One column of each field type used by the tests. "ativo" and "criado" start unmarked, and only
// "valor" carries the currency flag, which later shows up as its default format "R$ 2 Casas
// Decimais".
const std::vector<ColunaGrade> Grade{
    {"codigo", "Código", "TIntegerField", true, 50, false},
    {"nome", "Nome", "TStringField", true, 200, false},
    {"valor", "Valor", "TFloatField", true, 120, true},
    {"ativo", "Ativo", "TBooleanField", false, 40, false},
    {"criado", "Criado", "TDateField", false, 80, false},
};

class RelatorioUsuario : public teste::TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        conn().executar(QStringLiteral("create table t_lista (codigo integer primary key, nome varchar(60), "
                                       "valor numeric(12,2), ativo boolean, criado date, loja integer)"));
        // The expected figures of the tests come from these 130 rows. Every tenth name is the
        // O'Brien one, 13 in all, with a quote and a percent sign to try the filters. The values
        // add up to 1.25 * 130 * 131 / 2 = 10643.75. Row 1 is dated 2 January, not 1 January, and
        // the 65 odd rows have loja 1. Changing the insert means recalculating all of these.
        conn().executar(QStringLiteral(
            "insert into t_lista select i, case when i % 10 = 0 then 'O''Brien 50% off' else 'Item ' || i end, "
            "i * 1.25, i % 2 = 0, date '2026-01-01' + i, i % 2 from generate_series(1, 130) i"));
        dm = std::make_unique<TDMRelatorio>(conn());
    }
    // The argument is pasted straight after "from", so callers may add a where clause to the table
    // name. It takes only text written in the tests.
    int contar(const QString& tabela) {
        return conn().executar(QStringLiteral("select count(*) from ") + tabela).valor(0, 0).toInt();
    }
    // Goes through the two steps of the designer: RelatorioNovo writes the rows and hands out the
    // key, then RelatorioGravar with true posts the report as a new one under that key. Without
    // the second step the report would still be one that can be cancelled away.
    int novoRelatorio(const QString& nome = QStringLiteral("Lista de itens")) {
        const int cod = dm->RelatorioNovo(QStringLiteral("Itens"), Grade);
        DadosRelatorio d;
        d.codrelatorio = cod;
        d.nomerelatorio = nome;
        d.modulo = QStringLiteral("Itens");
        dm->RelatorioGravar(d, true);
        return cod;
    }
    std::unique_ptr<TDMRelatorio> dm;
};

// With loja null the second condition holds for every row and all 130 are listed; with a value
// only the rows of that loja remain.
const ConsultaLista Lista{QStringLiteral("select codigo, nome, valor, ativo, criado from t_lista where loja = :loja "
                                         "or :loja is null"),
                          {{QStringLiteral("loja"), QVariant()}}};


// A list printed on its page as the operator reads it: the words of the PDF
// inside the page's margins, words of two columns a millimetre apart or
// more, every column's value whole or cut with "…", no type under the floor.
void VerificarPaginaDaLista(const relatorio::Relatorio& r, double larguraPagina, double tamanho,
                            const QStringList& legendas, const QStringList& inteiras, const QString& nome) {
    SCOPED_TRACE(nome.toStdString());
    // The list is checked twice. The layout prepared at 300 dpi tells which texts were cut and in
    // what type size; the PDF made afterwards tells where the words really ended up on the paper.
    QImage medidor = relatorio::Relatorio::medidorDe(300);
    const relatorio::RelatorioPronto pronto = r.preparar(medidor);
    // Pairs of neighbouring words that belong to one text, such as "MARIA APARECIDA". The space
    // between them is an ordinary blank, so the gap check further down has to leave them out and
    // measure only words of different texts.
    std::set<std::pair<QString, QString>> noMesmoTexto;
    for (const auto& pg : pronto.paginas)
        for (const auto& e : pg.elementos) {
            if (e.objeto->tipo != relatorio::TipoObjeto::Texto || e.texto.isEmpty()) continue;
            for (const QString& l : e.linhas) {
                const QStringList ws = l.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                for (int i = 0; i + 1 < ws.size(); ++i) noMesmoTexto.insert({ws[i], ws[i + 1]});
            }
            // Only the column values and captions are held to the type floor and the cut mark;
            // titles and footers are passed over. The choice rests on object names, so renaming
            // those objects would silently empty this check.
            if (!e.objeto->nome.startsWith(u"Valor") && !e.objeto->nome.startsWith(u"Caption")) continue;
            EXPECT_GE(e.objeto->fonte.tamanho, TamanhoMinimoColunas(tamanho) - 0.01) << e.texto.toStdString();
            // Wrapping turns blanks into line breaks, so both sides are compared with all white
            // space removed. What is left differs only if characters were really dropped.
            const QString dito = QString(e.linhas.join(QString())).remove(QRegularExpression(QStringLiteral("\\s")));
            const QString texto = QString(e.texto).remove(QRegularExpression(QStringLiteral("\\s")));
            if (dito != texto) {
                EXPECT_TRUE(dito.endsWith(QChar(0x2026))) << "cut with no mark: " << e.linhas.join(u'|').toStdString();
                // Without its last character, the mark, the printed text must be the beginning of
                // the full one: "MARIA AP…" passes for "MARIA APARECIDA", while a text with its
                // middle left out would not.
                EXPECT_TRUE(texto.startsWith(dito.chopped(1))) << e.linhas.join(u'|').toStdString();
            }
        }
    const QByteArray pdf = r.gerarPdf();
    teste::GuardarPapel(pdf, nome);
    EXPECT_NEAR(teste::LarguraDoPdfMm(pdf), larguraPagina, 0.5);
    const auto ps = teste::PalavrasDoPdf(pdf);
    // PDF positions are in points, 72 to the inch, so a millimetre is about 2.83 points.
    const double mm = 72 / 25.4;
    for (const auto& p : ps) {
        // The margins are 5 mm on each side. On a 210 mm page the words have to lie between about
        // 14.2 and 581.1 points, with 0.3 of a point allowed for rounding.
        EXPECT_GE(p.x0, 5 * mm - 0.3) << p.texto.toStdString();
        EXPECT_LE(p.x1, (larguraPagina - 5) * mm + 0.3) << p.texto.toStdString() << " past the page's edge";
        const auto linha = teste::LinhaDe(ps, p);
        for (size_t i = 0; i + 1 < linha.size(); ++i) {
            // Finds p in its own line by its left edge and then looks at the word to its right.
            // The last word of a line has no right neighbour, so the loop stops one short.
            if (linha[i].x0 != p.x0 || noMesmoTexto.count({p.texto, linha[i + 1].texto})) continue;
            EXPECT_GE(linha[i + 1].x0 - p.x1, relatorio::FolgaEntreTextos * mm - 0.2)
                << "\"" << p.texto.toStdString() << "\" and \"" << linha[i + 1].texto.toStdString() << "\" "
                << (linha[i + 1].x0 - p.x1) / mm << " mm apart";
        }
    }
    QStringList palavras;
    for (const auto& p : ps) palavras << p.texto;
    // The search is for whole words, so a caption with a blank in it would never be found. Values
    // are given the same way: a telephone is looked up by the part after its area code.
    for (const QString& l : legendas) EXPECT_TRUE(palavras.contains(l)) << "column " << l.toStdString() << " dropped";
    for (const QString& w : inteiras) EXPECT_TRUE(palavras.contains(w)) << w.toStdString() << " not whole";
}

} // namespace

TEST_F(RelatorioUsuario, NovoCanceladoNaoDeixaLinhasEDevolveAChave) {
    // A saved report is made first, both to be edited at the end and to show that cancelling
    // another one leaves its columns alone.
    const int salvo = novoRelatorio();
    const int cod = dm->RelatorioNovo(QStringLiteral("Itens"), Grade);
    // RelatorioNovo has already written one row for each column of Grade, before anything is
    // posted. That is why a cancel has rows to clean up.
    EXPECT_EQ(contar(QStringLiteral("relatoriocampo where codrelatorio = ") + QString::number(cod)), 5);
    CampoRelatorio calc;
    calc.codrelatorio = cod;
    calc.caption = QStringLiteral("Dobro");
    calc.formula = QStringLiteral("\"Valor\" * 2");
    // Adds a sixth row that does not come from the grid, which the cancel must remove as well.
    dm->CampoCalculadoGravar(calc);
    // True says the report is new, so everything under its key goes. With false, further down, the
    // report was saved before and its rows stay.
    dm->RelatorioCancelar(cod, true);
    for (const char* t : {"relatorio", "relatoriocampo", "relatoriofiltro", "relatorioordenacao"})
        EXPECT_EQ(contar(QString::fromLatin1(t) + " where codrelatorio = " + QString::number(cod)), 0) << t;
    // The next new report gets the very same key, so a cancelled one leaves no gap in the
    // numbering.
    EXPECT_EQ(dm->RelatorioNovo(QStringLiteral("Itens"), Grade), cod);

    // cancelling the edit of a saved report keeps its posted columns
    dm->DesmarcarTodos(salvo);
    dm->RelatorioCancelar(salvo, false);
    // Unmarking is written at once and the cancel does not undo it: no column is visible any more,
    // yet all five rows are still there.
    EXPECT_EQ(dm->Campos(salvo, true).size(), 0u);
    EXPECT_EQ(dm->Campos(salvo).size(), 5u);
    const auto campos = dm->Campos(salvo);
    EXPECT_EQ(campos[2].formato, QStringLiteral("R$ 2 Casas Decimais"));
    EXPECT_EQ(campos[0].formato, QStringLiteral("Nenhuma"));
}

TEST_F(RelatorioUsuario, RelatorioDoSistemaRecusaAlteracaoEExclusao) {
    const int cod = novoRelatorio();
    // A number other than zero makes it a report of the system. It is set by SQL before the report
    // is read, so d carries the 3 as well.
    conn().executar(QStringLiteral("update relatorio set numerorelatorio = 3"));
    DadosRelatorio d = *dm->Relatorio(cod);
    d.nomerelatorio = QStringLiteral("mudado");
    EXPECT_THROW(dm->RelatorioGravar(d, false), ErroRelatorioUsuario);
    EXPECT_THROW(dm->RelatorioExcluir(cod), ErroRelatorioUsuario);
    EXPECT_EQ(dm->Relatorio(cod)->nomerelatorio, QStringLiteral("Lista de itens"));
    EXPECT_EQ(contar(QStringLiteral("relatoriocampo")), 5);
    // Both the structure and the row go back to 0, so that the blank name is the only reason left
    // for the next refusal.
    d.numerorelatorio = 0;
    conn().executar(QStringLiteral("update relatorio set numerorelatorio = 0"));
    DadosRelatorio vazio = d;
    vazio.nomerelatorio = QStringLiteral("  ");
    EXPECT_THROW(dm->RelatorioGravar(vazio, false), ErroRelatorioUsuario);
    // Gives the report a row in the ordering table too, so the delete is seen to clear the
    // dependent tables and not only the report itself.
    dm->OrdenacaoRelatorioGravar({0, cod, QStringLiteral("nome"), {}, false, 0});
    dm->RelatorioExcluir(cod);
    for (const char* t : {"relatorio", "relatoriocampo", "relatorioordenacao"}) EXPECT_EQ(contar(QString::fromLatin1(t)), 0);
    // the deleted report stays in the change history, as a delete
    const auto h = conn().executar(QStringLiteral("select modulo, tabelabanco, codregistro, sequenciaregistro, "
                                                  "tipoalteracao, informacoes from historicoregistro where tabelabanco = 'relatorio'"));
    // Exactly one entry: creating the report, the refused saves and the refused delete have
    // written none for this table.
    ASSERT_EQ(h.linhas(), 1);
    EXPECT_EQ(h.valor(0, 0).toString(), QStringLiteral("Relatório"));
    EXPECT_EQ(h.valor(0, 1).toString(), QStringLiteral("relatorio"));
    EXPECT_EQ(h.valor(0, 2).toInt(), cod);
    EXPECT_EQ(h.valor(0, 3).toInt(), 0);
    EXPECT_EQ(h.valor(0, 4).toString(), QStringLiteral("Exclusão"));
    EXPECT_TRUE(h.valor(0, 5).toString().contains(QStringLiteral("Lista de itens")));
}

TEST_F(RelatorioUsuario, MoverMarcarERestaurarCampos) {
    const int cod = novoRelatorio();
    // Reads the columns from the database at each call, so the comparisons are made on what was
    // stored and not on a copy held by the test.
    auto ordem = [&] {
        QStringList s;
        for (const auto& c : dm->Campos(cod)) s << c.campo;
        return s.join(',');
    };
    // Keys are looked up by field name at the moment of the call, because the tests delete and
    // reload columns. A field that is not in the list gives 0.
    auto chave = [&](const QString& campo) {
        for (const auto& c : dm->Campos(cod))
            if (c.campo == campo) return c.codrelatoriocampo;
        return 0;
    };
    // The first column cannot go up nor the last one down; both calls leave the order as it was
    // and raise no error.
    dm->SobeCampo(chave("codigo"));
    dm->DesceCampo(chave("criado"));
    EXPECT_EQ(ordem(), "codigo,nome,valor,ativo,criado");
    dm->DesceCampo(chave("codigo"));
    EXPECT_EQ(ordem(), "nome,codigo,valor,ativo,criado");
    // beside a gap only the moved column changes; ties list by key
    dm->CampoExcluir(chave("valor")); // positions 0,1,_,3,4
    dm->SobeCampo(chave("ativo"));    // 3 -> 2: nobody at 2
    EXPECT_EQ(ordem(), "nome,codigo,ativo,criado");
    dm->SobeCampo(chave("ativo"));    // swaps with codigo
    EXPECT_EQ(ordem(), "nome,ativo,codigo,criado");

    dm->MarcarTodos(cod);
    EXPECT_EQ(dm->Campos(cod, true).size(), 4u);
    dm->DesmarcarTodos(cod);
    // Marks just the first column of the current order, which is "nome". ExcluirNaoMarcados then
    // removes the other three.
    CampoRelatorio c = dm->Campos(cod)[0];
    c.visivel = true;
    dm->AlterarCampo(c);
    dm->ExcluirNaoMarcados(cod);
    EXPECT_EQ(ordem(), "nome");

    CampoRelatorio calc;
    calc.codrelatorio = cod;
    calc.caption = QStringLiteral("Dobro");
    calc.formula = QStringLiteral("1 + 1");
    dm->CampoCalculadoGravar(calc);
    // "nome" was left alone at position 0, so the calculated column is placed after it, at 1.
    EXPECT_EQ(dm->Campos(cod).back().posicao, 1);
    // Captions have to be unique regardless of case, since formulas refer to columns by caption:
    // "NOME" clashes with "Nome".
    calc.caption = QStringLiteral("NOME");
    EXPECT_THROW(dm->CampoCalculadoGravar(calc), ErroRelatorioUsuario);
    // The reload replaces the whole list. The deleted columns are back in the order of the grid,
    // and the calculated "Dobro" is gone.
    dm->CarregarCamposRelatorio(cod, Grade); // "Restaurar Campos"
    EXPECT_EQ(ordem(), "codigo,nome,valor,ativo,criado");
}

TEST_F(RelatorioUsuario, FiltrosEOrdenacoesSoNosCamposPermitidos) {
    const int cod = novoRelatorio();
    // Three refusals for three reasons: "Contém" does not apply to a number, a boolean column
    // takes no filter, and the last field is not in the report.
    EXPECT_THROW(dm->FiltroGravar({0, cod, "Contém", "valor", {}, {}, {}}), ErroRelatorioUsuario);
    EXPECT_THROW(dm->FiltroGravar({0, cod, "Igual", "ativo", {}, {}, {}}), ErroRelatorioUsuario);
    EXPECT_THROW(dm->FiltroGravar({0, cod, "Igual", "naoexiste", {}, {}, {}}), ErroRelatorioUsuario);
    // Caption and field type are sent empty. The checks below show that they are filled in from
    // the column of the report.
    dm->FiltroGravar({0, cod, "Maior", "valor", {}, "10", {}});
    const auto f = dm->Filtros(cod);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].caption, QStringLiteral("Valor"));
    EXPECT_EQ(f[0].tipocampo, QStringLiteral("TFloatField"));
    // sorting needs a visible column; the first ordering is 0
    EXPECT_THROW(dm->OrdenacaoRelatorioGravar({0, cod, "criado", {}, false, 0}), ErroRelatorioUsuario);
    const int a = dm->OrdenacaoRelatorioGravar({0, cod, "nome", {}, true, 0});
    const int b = dm->OrdenacaoRelatorioGravar({0, cod, "codigo", {}, false, 0});
    EXPECT_EQ(dm->Ordenacoes(cod)[0].posicao, 0);
    // The second ordering moves to the top. The same call repeated has nothing above it and
    // changes nothing.
    dm->SobeOrdenacao(b);
    EXPECT_EQ(dm->Ordenacoes(cod)[0].codrelatorioordenacao, b);
    dm->SobeOrdenacao(b);
    EXPECT_EQ(dm->Ordenacoes(cod)[0].codrelatorioordenacao, b);
    EXPECT_EQ(OrdemRelatorio(dm->Ordenacoes(cod)), QStringLiteral(" codigo, nome DESC"));
    // The text is built from the list alone, so an ordering that was never stored works too. It
    // starts with a blank, and each descending field gets its own DESC.
    EXPECT_EQ(OrdemRelatorio({{a, cod, "nome", {}, true, 0}}), QStringLiteral(" nome DESC"));
}

TEST(RelatorioUsuarioRegras, AlturasTamanhosEFormatos) {
    // The height grows in proportion to the type size, 1.700787402 units for each point: 17.007...
    // at 10 and 20.409... at 12.
    EXPECT_NEAR(AlturaLinhaRelatorio(10), 17.00787402, 1e-9);
    EXPECT_NEAR(AlturaLinhaRelatorio(12), 20.409448824, 1e-9);
    // Up to 14 filters stand in one tall form, 4 + 14 * 40 + 85 = 649. One more would make 689;
    // instead the form becomes wider and drops to a height of 440.
    EXPECT_EQ(TamanhoFiltroRelatorio(14), QSize(230, 649));
    EXPECT_EQ(TamanhoFiltroRelatorio(15), QSize(255, 440));
    struct Caso { const char* formato; const char* alinhamento; const char* texto; Qt::Alignment al; };
    // An alignment that is not known, such as "outro", falls back to the left. The thousands
    // separator comes only with the "R$" formats: 1234.5 gives "1234,50" in one and "R$ 1.234,50"
    // in the other.
    const Caso casos[] = {{"Nenhuma", "Esquerda", "1234,5", Qt::AlignLeft},
                          {"2 Casas Decimais", "Direita", "1234,50", Qt::AlignRight},
                          {"4 Casas Decimais", "Centralizado", "1234,5000", Qt::AlignHCenter},
                          {"R$ 2 Casas Decimais", "outro", "R$ 1.234,50", Qt::AlignLeft},
                          {"R$ 4 Casas Decimais", "Direita", "R$ 1.234,5000", Qt::AlignRight}};
    for (const Caso& c : casos) {
        relatorio::ObjetoRelatorio o;
        FormatarMemoRelatorio(o, c.alinhamento, c.formato);
        EXPECT_EQ(o.alinhamento, c.al) << c.formato;
        EXPECT_EQ(relatorio::textoDoValor(1234.5, o.mascara), QString::fromUtf8(c.texto)) << c.formato;
    }
}

TEST(RelatorioUsuarioRegras, FormulaViraCampoDoConjuntoESomaNoRodape) {
    // The second column is deliberately not visible; a formula that uses it is among the refused
    // ones below.
    const std::vector<CampoRelatorio> num{{1, 1, "valor", "Valor", 0, true, 90, false, "TFloatField"},
                                          {2, 1, "codigo", "Código", 1, false, 50, false, "TIntegerField"}};
    CampoRelatorio c;
    c.caption = QStringLiteral("Dobro");
    // The quoted name is the caption, matched regardless of case, and it is replaced by the field
    // of the data set: "VALOR" becomes DSImprimeRelatorio.valor.
    c.formula = QStringLiteral("\"VALOR\" * 2");
    EXPECT_EQ(ConverterFormulaRelatorio(c, num, false), QStringLiteral("[DSImprimeRelatorio.valor * 2]"));
    // With true the same expression is wrapped in a sum over the rows of MasterData1, which is
    // what the footer prints.
    EXPECT_EQ(ConverterFormulaRelatorio(c, num, true),
              QStringLiteral("[Sum(DSImprimeRelatorio.valor * 2, MasterData1)]"));
    for (const char* ruim : {"\"Código\" + 1", "\"Nada\" * 2", "\"Valor\" *"}) {
        c.formula = QString::fromUtf8(ruim);
        // The exception is caught by hand because its message matters: it has to name the column,
        // "Dobro", so that the operator knows which formula to correct.
        try {
            ConverterFormulaRelatorio(c, num, false);
            ADD_FAILURE() << ruim;
        } catch (const ErroRelatorioUsuario& e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Dobro"))) << e.mensagem().toStdString();
        }
    }
}

TEST_F(RelatorioUsuario, ImprimeTituloColunasSomasECalculado) {
    // Expressions are written between square brackets in this report engine, so a name with
    // brackets shows that the title is printed as plain text and not evaluated.
    const int cod = novoRelatorio(QStringLiteral("Itens [ativos]"));
    for (auto c : dm->Campos(cod))
        if (c.campo == u"valor") { c.totalizar = true; dm->AlterarCampo(c); }
    CampoRelatorio calc;
    calc.codrelatorio = cod;
    calc.caption = QStringLiteral("Dobro");
    calc.visivel = true;
    calc.formula = QStringLiteral("\"valor\" * 2");
    calc.formato = QStringLiteral("2 Casas Decimais");
    dm->CampoCalculadoGravar(calc);
    dm->OrdenacaoRelatorioGravar({0, cod, "codigo", {}, true, 0});
    // The report has no filters, so an empty callback is enough here.
    auto m = MontarRelatorio(*dm, cod, Lista, {}, QStringLiteral("Cantina Central"));
    ASSERT_TRUE(m);
    const QString t = textoDoPdf(m->relatorio.gerarPdf());
    const double soma = conn().executar(QStringLiteral("select sum(valor) from t_lista")).valor(0, 0).toDouble();
    EXPECT_DOUBLE_EQ(soma, 10643.75);
    // "21287,50" is the sum of the calculated column, twice 10643.75, without a separator because
    // its format is plain. "R$ 162,50" and "325,00" are row 130, where 130 * 1.25 = 162.5.
    for (const char* e : {"Itens [ativos]", "Cantina Central", "Código", "Nome", "Valor", "Dobro", "R$ 10.643,75",
                          "21287,50", "1 de 3", "3 de 3", "R$ 162,50", "325,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.right(1500).toStdString();
    // descending: the first row is 130
    EXPECT_LT(t.indexOf(QStringLiteral("Item 129")), t.indexOf(QStringLiteral("Item 1 ")));
    // captions from x 2 with 2 units between: the second starts at 2 + 50 + 2
    auto& r = m->relatorio;
    EXPECT_NEAR(r.objeto("Caption1").x, UnidadesEmMm(2), 1e-9);
    EXPECT_NEAR(r.objeto("Caption2").x, UnidadesEmMm(54), 1e-9);
    // The third caption follows the 200 units of "nome": 54 + 200 + 2 = 256.
    EXPECT_NEAR(r.objeto("Caption3").x, UnidadesEmMm(256), 1e-9);

    // landscape on "Paisagem"; size 12 makes taller rows
    conn().executar(QStringLiteral("update relatorio set orientacao = 'Paisagem', tamanhofonte = 12"));
    auto p = MontarRelatorio(*dm, cod, Lista, {});
    QImage medidor(10, 10, QImage::Format_RGB32);
    // 11811 dots per metre are 300 dpi, the resolution at which the texts are measured.
    medidor.setDotsPerMeterX(11811);
    medidor.setDotsPerMeterY(11811);
    const auto pronto = p->relatorio.preparar(medidor);
    EXPECT_DOUBLE_EQ(pronto.tamanho.width(), 297);
    EXPECT_NEAR(p->relatorio.banda("MasterData1").altura, UnidadesEmMm(20.409448824), 1e-9);
}

TEST_F(RelatorioUsuario, FiltrosVinculadosNaConsultaDaLista) {
    const int cod = novoRelatorio();
    dm->FiltroGravar({0, cod, "Igual", "nome", {}, {}, {}});
    dm->FiltroGravar({0, cod, "Maior ou Igual", "valor", {}, "", {}});
    dm->FiltroGravar({0, cod, "Menor", "criado", {}, "05/01/2026", {}});
    // Stores the operator of the name filter by SQL, past the checks of FiltroGravar, then plays
    // the operator filling in the dialog and returns the number of rows. Writing it directly is
    // what later lets an unknown operator reach MontarRelatorio.
    auto linhas = [&](const QString& op, const QString& nome, const QString& valor = {}, const QString& data = {}) {
        conn().executar(QStringLiteral("update relatoriofiltro set filtro = :f where campo = 'nome'"),
                        {{QStringLiteral("f"), op}});
        auto m = MontarRelatorio(*dm, cod, Lista, [&](std::vector<FiltroPedido>& f) {
            EXPECT_EQ(f.size(), 3u);
            EXPECT_EQ(f[2].valor, QStringLiteral("05/01/2026")); // the stored default is offered
            // The callback changes the list in place, in the order the filters were saved: name,
            // value, date. An empty text here also overrides the stored default. Returning true
            // confirms.
            f[0].valor = nome;
            f[1].valor = valor;
            f[2].valor = data;
            return true;
        });
        return m->linhas->RecordCount();
    };
    struct Caso { const char* op; const char* nome; const char* valor; const char* data; int esperado; };
    // The name cases count the 13 O'Brien rows or the 117 others. If _ and % were wildcards, "5_%"
    // would match "50% off" and give 13 instead of 0. For 100,5 the first row is 81, as 81 * 1.25
    // = 101.25, so 81 to 130 make 50. "'brien" also shows that upper and lower case are not told
    // apart.
    const Caso casos[] = {
        {"Igual", "", "", "", 130},                   // empty text adds nothing
        {"Igual", "O'Brien 50% off", "", "", 13},
        {"Diferente", "O'Brien 50% off", "", "", 117},
        {"Contém", "50%", "", "", 13},
        {"Contém", "5_%", "", "", 0},                  // % and _ match themselves
        {"Não Contém", "'brien", "", "", 117},
        {"Igual", "", "100,5", "", 50},                // pt_BR number
        {"Igual", "", "", "05/01/2026", 3},            // dates as dates: 2 .. 4 January
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linhas(QString::fromUtf8(c.op), QString::fromUtf8(c.nome), QString::fromUtf8(c.valor),
                         QString::fromUtf8(c.data)),
                  c.esperado)
            << c.op << " " << c.nome;
    // A value that cannot be read as the type of its column stops the report; it is not skipped as
    // an empty one is.
    EXPECT_THROW(linhas("Igual", "", "dez"), ErroRelatorioUsuario);
    EXPECT_THROW(linhas("Igual", "", "", "31/02/2026"), ErroRelatorioUsuario);

    // a parameterised list query keeps its values
    ConsultaLista loja = Lista;
    // All filters are cleared, the stored date included, so only loja = 1 narrows the list: the 65
    // odd rows.
    loja.parametros = {{QStringLiteral("loja"), 1}};
    auto m = MontarRelatorio(*dm, cod, loja, [](std::vector<FiltroPedido>& f) {
        for (auto& p : f) p.valor.clear();
        return true;
    });
    EXPECT_EQ(m->linhas->RecordCount(), 65);
    // cancelled: nothing
    EXPECT_EQ(MontarRelatorio(*dm, cod, Lista, [](std::vector<FiltroPedido>&) { return false; }), nullptr);
    // a tampered column or operator is refused
    conn().executar(QStringLiteral("update relatoriofiltro set campo = 'loja = 1 or true --' where campo = 'nome'"));
    EXPECT_THROW(linhas("Igual", "x"), ErroRelatorioUsuario);
    // Puts the field name back, since the lambda finds its row by campo = 'nome'. The altered row
    // is reached by its type: "valor" is a float and "criado" a date, so neither is touched.
    conn().executar(QStringLiteral("update relatoriofiltro set campo = 'nome' where campo <> 'valor' and tipocampo = 'TStringField'"));
    EXPECT_THROW(linhas("like", "x"), ErroRelatorioUsuario);
    // No report has key 0, and this is an error, unlike a cancel.
    EXPECT_THROW(MontarRelatorio(*dm, 0, Lista, {}), ErroRelatorioUsuario);
}

// A user report of ten columns in portrait with totals: the columns fitted
// to the page, each total whole under its column.
TEST_F(RelatorioUsuario, RelatorioDeDezColunasCabeNaPaginaComOsTotais) {
    conn().executar(QStringLiteral(
        "create table t_clientes (codigo integer primary key, nome varchar(60), telefone varchar(20), "
        "celular varchar(20), cpf varchar(20), limite numeric(12,2), saldo numeric(12,2), ativo boolean, "
        "cidade varchar(60), email varchar(80))"));
    // Forty equal rows make the totals easy to follow: 40 * 99999.99 = 3.999.999,60 and 40 *
    // 88888.88 = 3.555.555,20. The long name is there to be cut.
    conn().executar(QStringLiteral(
        "insert into t_clientes select i, 'MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE GONÇALVES', "
        "'(11) 98765-4321', '(11) 91234-5678', '12.345.678/0001-90', 99999.99, 88888.88, true, "
        "'SÃO JOSÉ DOS CAMPOS', 'maria.aparecida@exemplo.com.br' from generate_series(1, 40) i"));
    // The widths add up to 1245 units, about 329 mm, against the 200 mm left between the margins
    // of a portrait page, so the columns cannot stay as they are.
    const std::vector<ColunaGrade> grade{
        {"codigo", "Código", "TIntegerField", true, 50, false},
        {"nome", "Nome", "TStringField", true, 250, false},
        {"telefone", "Telefone", "TStringField", true, 110, false},
        {"celular", "Celular", "TStringField", true, 110, false},
        {"cpf", "CPF/CNPJ", "TStringField", true, 120, false},
        {"limite", "Limite", "TFloatField", true, 90, true},
        {"saldo", "Saldo", "TFloatField", true, 90, true},
        {"ativo", "Ativo", "TBooleanField", true, 45, false},
        {"cidade", "Cidade", "TStringField", true, 160, false},
        {"email", "E-mail", "TStringField", true, 220, false},
    };
    const int cod = dm->RelatorioNovo(QStringLiteral("Clientes"), grade);
    DadosRelatorio d;
    d.codrelatorio = cod;
    d.nomerelatorio = QStringLiteral("Clientes e limites");
    d.modulo = QStringLiteral("Clientes");
    d.orientacao = QStringLiteral("Retrato");
    dm->RelatorioGravar(d, true);
    // Each column is a copy, so the marks and formats count only once AlterarCampo has written
    // them back.
    for (auto c : dm->Campos(cod)) {
        c.visivel = true;
        if (c.campo == u"limite" || c.campo == u"saldo") {
            c.totalizar = true;
            c.formato = QStringLiteral("R$ 2 Casas Decimais");
            c.alinhamento = QStringLiteral("Direita");
        }
        dm->AlterarCampo(c);
    }
    auto m = MontarRelatorio(*dm, cod, {QStringLiteral("select * from t_clientes"), {}}, {}, QStringLiteral("Cantina"));
    ASSERT_TRUE(m);
    QStringList legendas;
    for (const auto& c : grade) legendas << c.titulo;
    // The figures are given without "R$", which is a word of its own in the PDF. The two totals
    // are in the list because they are wider than any value above them.
    VerificarPaginaDaLista(m->relatorio, 210, 10, legendas,
                           {"98765-4321", "91234-5678", "99.999,99", "3.999.999,60", "3.555.555,20"},
                           QStringLiteral("frxBasicoRetrato_relatorio_10_colunas"));
}

TEST(RelatorioUsuarioGrade, TituloEFiltroAplicado) {
    dados::ConjuntoDados ds;
    ds.AdicionarCampo("nome", dados::TipoCampo::Texto, 30);
    ds.AdicionarCampo("preco", dados::TipoCampo::Flutuante);
    ds.Open();
    ds.AppendRecord({"Suco", 1234.5});
    // The currency flag comes from the column here; the field in the data set was not set as
    // currency, and the value still prints as "R$ 1.234,50".
    const std::vector<ColunaImpressao> cols{{"nome", "Nome", 120, false}, {"preco", "Preço", 80, true}};
    // The search text and the filter are joined in a single "Filtro Aplicado" line. When both are
    // empty, as in the second print, the line is left out.
    const QString com = textoDoPdf(MontarGrade(ds, cols, "Bancos", "suco", "Preço > 1", false, "Cantina").gerarPdf());
    for (const char* e : {"Relatório de Bancos", "Nome", "Preço", "Suco", "R$ 1.234,50", "Filtro Aplicado: suco Preço > 1"})
        EXPECT_TRUE(com.contains(QString::fromUtf8(e))) << e << "\n" << com.toStdString();
    const QString sem = textoDoPdf(MontarGrade(ds, cols, "Bancos", "", "", true, "Cantina").gerarPdf());
    EXPECT_FALSE(sem.contains(QStringLiteral("Filtro Aplicado")));
}

TEST(RelatorioUsuarioGrade, ColunasNasLargurasDaGradeValoresComoAGradeMostraEDataEHoraSeparadas) {
    dados::ConjuntoDados ds;
    ds.AdicionarCampo("nome", dados::TipoCampo::Texto, 60);
    ds.AdicionarCampo("qtd", dados::TipoCampo::Flutuante);
    // Only this field is currency, so "qtd" has to print 1,50 and 3,00 with no "R$" while "preco"
    // has it.
    ds.AdicionarCampo("preco", dados::TipoCampo::Flutuante).SetCurrency(true);
    ds.AdicionarCampo("ativo", dados::TipoCampo::Booleano);
    ds.Open();
    ds.AppendRecord({"Maria Aparecida dos Santos", 1.5, 1234.5, true});
    ds.AppendRecord({"Bia", 3.0, 7.0, false});
    std::vector<ColunaImpressao> cols;
    const std::pair<const char*, int> colunas[] = {{"nome", 90}, {"qtd", 60}, {"preco", 90}, {"ativo", 50}};
    for (const auto& [campo, largura] : colunas) {
        ColunaImpressao c;
        c.campo = QString::fromLatin1(campo);
        c.titulo = QString::fromLatin1(campo).toUpper();
        c.largura = largura;
        c.moeda = ds.FieldByName(c.campo).IsCurrency();
        c.mascara = MascaraDoCampo(ds.FieldByName(c.campo));
        cols.push_back(c);
    }
    const QByteArray pdf = MontarGrade(ds, cols, "Clientes", "", "", false, "Cantina", 10).gerarPdf();
    teste::GuardarPapel(pdf, QStringLiteral("frxBasicoRetrato_grade"));
    const QString t = textoDoPdf(pdf);
    for (const char* e : {"1,50", "3,00", "R$ 1.234,50", "R$ 7,00", "Sim", "Não"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    const auto ps = teste::PalavrasDoPdf(pdf);
    // Returns the first word equal to w. When there is none it records a failure with the whole
    // text and gives back an empty word, so the remaining checks still run.
    auto acha = [&](const QString& w) {
        for (const auto& p : ps)
            if (p.texto == w) return p;
        ADD_FAILURE() << w.toStdString() << "\n" << t.toStdString();
        return teste::PalavraPdf{};
    };
    // the title on top, the captions under it
    EXPECT_LT(acha(QStringLiteral("Clientes")).y1, acha(QStringLiteral("NOME")).y0);
    // columns where the grid has them: 2 units in, 2 between (1/96 inch each)
    const double unidade = 72.0 / 96;
    EXPECT_NEAR(acha(QStringLiteral("QTD")).x0, 5 * 72 / 25.4 + (2 + 90 + 2) * unidade, 1.5);
    EXPECT_NEAR(acha(QStringLiteral("PRECO")).x0, 5 * 72 / 25.4 + (2 + 90 + 2 + 60 + 2) * unidade, 1.5);
    // money on one line, right-aligned at its column's edge
    EXPECT_NEAR(acha(QStringLiteral("1.234,50")).x1, 5 * 72 / 25.4 + (2 + 90 + 2 + 60 + 2 + 90) * unidade, 1.5);
    // the print date and time are two whole words
    static const QRegularExpression data(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")),
        hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    int datas = 0, horas = 0;
    for (const auto& p : ps) {
        datas += data.match(p.texto).hasMatch();
        horas += hora.match(p.texto).hasMatch();
    }
    EXPECT_EQ(datas, 1) << t.toStdString();
    EXPECT_EQ(horas, 1) << t.toStdString();
}

// A customer grid of ten columns printed portrait and landscape: every
// column on the page (on a second line of the band when the type would go
// under its floor), each figure whole inside the page and a millimetre from
// its neighbours, a long name cut with "…".
TEST(RelatorioUsuarioGrade, DezColunasDeClientesCabemNaPaginaInteirasEApartadas) {
    dados::ConjuntoDados ds;
    struct Col { const char *campo, *titulo; dados::TipoCampo tipo; int largura; bool moeda; };
    const Col cols[] = {
        {"codigo", "Código", dados::TipoCampo::Inteiro32, 50, false},
        {"nome", "Nome", dados::TipoCampo::Texto, 250, false},
        {"telefone", "Telefone", dados::TipoCampo::Texto, 110, false},
        {"celular", "Celular", dados::TipoCampo::Texto, 110, false},
        {"cpf", "CPF/CNPJ", dados::TipoCampo::Texto, 120, false},
        {"limite", "Limite", dados::TipoCampo::Flutuante, 90, true},
        {"saldo", "Saldo", dados::TipoCampo::Flutuante, 90, true},
        {"ativo", "Ativo", dados::TipoCampo::Booleano, 45, false},
        {"cidade", "Cidade", dados::TipoCampo::Texto, 160, false},
        {"email", "E-mail", dados::TipoCampo::Texto, 220, false},
    };
    for (const Col& c : cols) ds.AdicionarCampo(QString::fromLatin1(c.campo), c.tipo, 80).SetCurrency(c.moeda);
    ds.Open();
    const QString nome = QString::fromUtf8("MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE GONÇALVES");
    // The name is too long for its column and gets cut, while the figures have to stay whole. The
    // negative balance tries the sign: "12.345,67" is searched as a word, so the minus must not be
    // attached to the digits.
    for (int i = 0; i < 30; ++i)
        ds.AppendRecord({123456 + i, nome, "(11) 98765-4321", "(11) 91234-5678", "12.345.678/0001-90", 99999.99,
                         -12345.67, i % 2 == 0, QString::fromUtf8("SÃO JOSÉ DOS CAMPOS"),
                         "maria.aparecida@exemplo.com.br"});
    std::vector<ColunaImpressao> colunas;
    QStringList legendas;
    for (const Col& c : cols) {
        ColunaImpressao ci;
        ci.campo = QString::fromLatin1(c.campo);
        ci.titulo = QString::fromUtf8(c.titulo);
        ci.largura = c.largura;
        ci.moeda = c.moeda;
        ci.mascara = MascaraDoCampo(ds.FieldByName(ci.campo));
        colunas.push_back(ci);
        legendas << ci.titulo;
    }
    const QStringList inteiras{"98765-4321", "91234-5678", "99.999,99", "12.345,67", "12.345.678/0001-90", "123456"};
    // The same columns, data and expectations serve both orientations; only the page width
    // changes, from 210 to 297 mm.
    for (const bool paisagem : {false, true}) {
        const relatorio::Relatorio r = MontarGrade(ds, colunas, "Clientes", "", "", paisagem, "Cantina", 8);
        VerificarPaginaDaLista(r, paisagem ? 297 : 210, 8, legendas, inteiras,
                               paisagem ? QStringLiteral("frxBasicoPaisagem_grade_10_colunas")
                                        : QStringLiteral("frxBasicoRetrato_grade_10_colunas"));
    }
    // portrait takes a second line of the band; landscape fits on one
    const DisposicaoColunas retrato = DisporColunas({50, 250, 110, 110, 120, 90, 90, 45, 160, 220}, 200, 8);
    EXPECT_EQ(retrato.linhas, 2);
    EXPECT_GE(retrato.tamanho, TamanhoMinimoColunas(8));
    const DisposicaoColunas paisagem = DisporColunas({50, 250, 110, 110, 120, 90, 90, 45, 160, 220}, 287, 8);
    EXPECT_EQ(paisagem.linhas, 1);
    // About 329 mm of columns on 287 still fit on one line, but only in smaller type than the 8
    // asked for.
    EXPECT_LT(paisagem.tamanho, 8);
    for (const auto* d : {&retrato, &paisagem})
        for (const LugarColuna& l : d->colunas) EXPECT_LE(l.x + l.largura, d == &retrato ? 200 : 287);
}

// Where the columns go: as the grid has them while they fit; shrunk with
// their type when that keeps it legible; on more lines past that, each line
// within the band; a column wider than the band ends at its edge.
TEST(RelatorioUsuarioGrade, ColunasCabemNaBandaEncolhendoOuEmMaisLinhas) {
    // tamanhoMin and tamanhoMax bound the resulting type size; where they are equal the size is
    // fixed exactly.
    struct Caso { std::vector<double> larguras; double banda, tamanho; int linhas; double tamanhoMin, tamanhoMax; };
    const Caso casos[] = {
        {{50, 200, 120}, 200, 10, 1, 10, 10},        // fits: untouched
        {{300, 300, 300}, 287, 8, 1, 6, 8},          // 241 mm of columns on 287: smaller type
        {{300, 300, 300, 300}, 200, 8, 2, 6, 8},     // under the floor: two lines
        {{1200}, 200, 10, 1, 7, 7},                  // one column wider than the page
        {{}, 200, 10, 1, 10, 10},
    };
    for (const Caso& c : casos) {
        const DisposicaoColunas d = DisporColunas(c.larguras, c.banda, c.tamanho);
        EXPECT_EQ(d.linhas, c.linhas);
        EXPECT_GE(d.tamanho, c.tamanhoMin - 1e-6);
        EXPECT_LE(d.tamanho, c.tamanhoMax + 1e-6);
        // Stops the test here if the sizes differ, because the loop below reads both neighbours by
        // index.
        ASSERT_EQ(d.colunas.size(), c.larguras.size());
        for (size_t i = 0; i < d.colunas.size(); ++i) {
            EXPECT_LE(d.colunas[i].x + d.colunas[i].largura, c.banda + 1e-9);
            // Columns are compared only with a neighbour on the same line, since x starts over
            // when a new line begins.
            if (i > 0 && d.colunas[i].linha == d.colunas[i - 1].linha) {
                EXPECT_GE(d.colunas[i].x, d.colunas[i - 1].x + d.colunas[i - 1].largura);
            }
        }
    }
    const DisposicaoColunas intacta = DisporColunas({50, 200, 120}, 200, 10);
    // The columns that fit keep the spacing of the grid: 2 + 50 + 2 = 54 units for the second.
    EXPECT_NEAR(intacta.colunas[1].x, UnidadesEmMm(54), 1e-9);
    EXPECT_NEAR(intacta.colunas[2].largura, UnidadesEmMm(120), 1e-9);
}

TEST(TicketCashback, TextosDoTicketAcumuladoEUtilizado) {
    domain::TicketCashback t;
    t.codcliente = 12;
    t.razaosocialnome = QStringLiteral("Ana Lima");
    t.valor = 1234.5;
    t.validade = QStringLiteral("Validade: Não Expira");
    t.dataoperacao = QDateTime(QDate(2026, 5, 10), QTime(12, 30));
    t.disponivel_total = 20;
    t.disponivel_dia = 5.5;
    t.mensagem = QStringLiteral("Volte sempre");
    // True makes the ticket of cashback earned, false the one of cashback used. Both are built
    // from the same data, so what differs between them comes from this flag alone.
    const QString a = textoDoPdf(TicketCashbackRelatorio(t, true, "Cantina Central", "12.345.678/0001-90").gerarPdf());
    for (const char* e : {"Cantina Central", "12.345.678/0001-90", "CASHBACK", "12: Ana Lima", "Acumulado", "R$ 1.234,50",
                          "Validade: Não Expira", "Data: 10/05/2026 12:30:00", "Saldo Total: R$ 20,00",
                          "Disponivel do Dia: R$ 5,50", "Volte sempre", "......",
                          "Mesalto - sistema para restaurantes"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(e))) << e << "\n" << a.toStdString();
    // Each ticket is its own report, with the logo band the preview step
    // shows when a logo is stored.
    auto utilizado = TicketCashbackRelatorio(t, false, "Cantina Central", "");
    EXPECT_EQ(TicketCashbackRelatorio(t, true, "", "").nome(), QStringLiteral("frxAcumulado"));
    EXPECT_EQ(utilizado.nome(), QStringLiteral("frxUtilizado"));
    // The band has to exist before its visibility is read, hence the assertion. It starts hidden.
    ASSERT_NE(utilizado.acharBanda("MDLogo"), nullptr);
    EXPECT_FALSE(utilizado.banda("MDLogo").visivel);
    const QString u = textoDoPdf(utilizado.gerarPdf());
    EXPECT_TRUE(u.contains(QStringLiteral("Utilizado")));
    // t still has its validity text, so its absence shows that only the accumulated ticket prints
    // it.
    EXPECT_FALSE(u.contains(QStringLiteral("Validade")));
    EXPECT_TRUE(u.contains(QStringLiteral("Mesalto - sistema para restaurantes"))) << "the page footer on both tickets";
}
