// The report button of a list window and the "Imprimir" of a search window
// reaching the installed report services, on PostgreSQL, offscreen.

#include "relatorio_usuario/servicos.h"
#include "relatorio_usuario/pdf_teste.h"

#include "cadastro_telas/lista_padrao.h"
#include "cadastro_telas/pesquisa_padrao.h"
#include "plataforma/dados/campo.h"
#include "plataforma/dados/consulta.h"
#include "shell/dialogos.h"
#include "suporte/banco_teste.h"
#include "suporte/papel_teste.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryFile>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::relatorio_usuario;
using teste::textoDoPdf;

namespace {

// The fixture fills a small table, installs one service object for the windows to find, and
// replaces the paper with a list of strings. A test sets the choice callbacks on servicos, clicks
// a window's button and then reads impressos for what was printed and dialogos for what was said.
class ServicosRelatorio : public teste::TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        for (const char* s :
             {"create table t_bairro (cod serial primary key, nome varchar(60) not null, cidade varchar(40), "
              "taxa numeric(10,2))",
              "insert into t_bairro (nome, cidade, taxa) values ('Centro', 'Recife', 5.00), "
              "('Jardim América', 'Recife', 7.50), ('Vila Nova', 'Olinda', 6.00), ('Boa Viagem', 'Recife', 8.00)"})
            conn().executar(QString::fromUtf8(s));
        m_escopo = std::make_unique<shell::EscopoDialogos>(&dialogos);
        servicos = std::make_unique<TServicosRelatorio>(conn());
        // Each report sent to output is rendered to PDF and reduced to its text, so the size of
        // impressos is the number of prints. The lambda holds this, so it must not be called once
        // the fixture is gone.
        servicos->Saida = [this](const relatorio::Relatorio& r) { impressos << textoDoPdf(r.gerarPdf()); };
        servicos->RazaoSocial = [] { return QStringLiteral("Cantina Central"); };
        TServicosRelatorio::Instalar(servicos.get());
        lista = std::make_unique<dados::Consulta>(conn());
        // The parameter keeps three of the four rows: Centro, Jardim América and Boa Viagem. Vila
        // Nova is in Olinda and stays out.
        lista->SetSQL(QStringLiteral("select cod, nome, cidade, taxa from t_bairro where cidade = :cidade order by cod"));
        lista->ParamByName(QStringLiteral("cidade"), QStringLiteral("Recife"));
    }
    void TearDown() override
    {
        // Instalar was given a raw pointer while servicos keeps ownership, so it is cleared before
        // the object is destroyed. The query and the services were built on conn(), so they go
        // before the base class tears down.
        TServicosRelatorio::Instalar(nullptr);
        lista.reset();
        servicos.reset();
        m_escopo.reset();
        TesteComBanco::TearDown();
    }
    // Works in two steps: RelatorioNovo creates the report with its columns and returns its code,
    // then RelatorioGravar stores the name under that code. The code is returned so that a test
    // can attach filters or choose the report.
    int novoRelatorio(const QString& nome)
    {
        TDMRelatorio dm(conn());
        const int cod = dm.RelatorioNovo(QStringLiteral("Bairro"),
                                         {{"cod", "Código", "TIntegerField", true, 50, false},
                                          {"nome", "Nome", "TStringField", true, 200, false},
                                          {"cidade", "Cidade", "TStringField", true, 120, false},
                                          {"taxa", "Taxa", "TFloatField", true, 80, true}});
        DadosRelatorio d;
        d.codrelatorio = cod;
        d.nomerelatorio = nome;
        d.modulo = QStringLiteral("Bairro");
        dm.RelatorioGravar(d, true);
        return cod;
    }

    // Declared before m_escopo, which receives its address, so that member destruction in reverse
    // order also leaves it alive longer than the scope.
    shell::TDialogosGravados dialogos;
    std::unique_ptr<TServicosRelatorio> servicos;
    std::unique_ptr<dados::Consulta> lista;
    QStringList impressos;

private:
    std::unique_ptr<shell::EscopoDialogos> m_escopo;
};

class ListaBairro : public cadastro::TFListaPadrao {
public:
    // Must equal the modulo that novoRelatorio saves, or the list would not be offered those
    // reports.
    ListaBairro() { Modulo = QStringLiteral("Bairro"); }
};

} // namespace

TEST_F(ServicosRelatorio, ListReportRunsTheListQueryWithItsParametersAndFilters)
{
    ListaBairro f;
    f.SetLista(lista.get());
    f.show();
    QApplication::processEvents();

    // No report for the module yet: a message, nothing printed.
    f.BtnRelatorio->click();
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(dialogos.Ultimo(), QStringLiteral("Nenhum relatório cadastrado para esta lista."));

    novoRelatorio(QStringLiteral("Outro"));
    const int cod = novoRelatorio(QStringLiteral("Bairros por cidade"));
    // The filter is saved without a value and only for the second report; PedirFiltros supplies
    // the value at print time.
    TDMRelatorio(conn()).FiltroGravar({0, cod, "Contém", "nome", {}, {}, {}});
    std::vector<QString> oferecidos;
    servicos->EscolherRelatorio = [&](const std::vector<DadosRelatorio>& l) {
        for (const DadosRelatorio& r : l)
            oferecidos.push_back(r.nomerelatorio);
        return cod;
    };
    QString valor = QStringLiteral("a");
    // The return value decides whether printing goes on. valor is captured by reference, so "a"
    // accepts now and clearing it later makes the same callback cancel.
    servicos->PedirFiltros = [&](std::vector<FiltroPedido>& fs) {
        EXPECT_EQ(fs.size(), 1u);
        for (FiltroPedido& p : fs)
            p.valor = valor;
        return !valor.isEmpty();
    };

    f.BtnRelatorio->click();
    ASSERT_EQ(impressos.size(), 1) << dialogos.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(oferecidos.size(), 2u);
    const QString t = impressos.last();
    // Only the rows the list shows ("Recife"), narrowed by the filter.
    for (const char* e : {"Bairros por cidade", "Cantina Central", "Jardim América", "Boa Viagem"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e << "\n" << t.toStdString();
    // Each name proves a different restriction: Vila Nova contains an "a" but fails the list's
    // city parameter, while Centro is in Recife but has no "a".
    for (const char* e : {"Vila Nova", "Centro"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(e))) << e;

    // Cancelling the filters prints nothing.
    valor.clear();
    f.BtnRelatorio->click();
    EXPECT_EQ(impressos.size(), 1);
}

TEST_F(ServicosRelatorio, SearchPrintsItsGridOnTheChosenOrientationAndCancelPrintsPortrait)
{
    dados::Consulta pesquisa(conn());
    pesquisa.SetSQL(QStringLiteral("select cod, nome, cidade, taxa from t_bairro order by cod"));
    cadastro::TFPesquisaPadrao f;
    f.CampoCodigo = QStringLiteral("cod");
    f.Modulo = QStringLiteral("Bairro");
    f.SetPesquisa(&pesquisa);
    f.show();
    QApplication::processEvents();
    // the grid's own title prints, not the field's label
    pesquisa.FieldByName(QStringLiteral("nome")).SetDisplayLabel(QStringLiteral("Nome no cadastro"));
    f.DGLista->Coluna(QStringLiteral("nome"))->Caption = QStringLiteral("Nome do bairro");

    std::vector<double> larguras;
    QByteArray pdf;
    // Replaces the fixture's output to keep the raw PDF as well, for page width and word
    // positions. pdf always holds the latest print. It captures locals by reference, so it is
    // valid only within this test.
    servicos->Saida = [&](const relatorio::Relatorio& r) {
        pdf = r.gerarPdf();
        impressos << textoDoPdf(pdf);
        larguras.push_back(teste::LarguraDoPdfMm(pdf));
        teste::GuardarPapel(pdf, QStringLiteral("ImprimirGrade_%1").arg(impressos.size()));
    };
    // the question closed without an answer: portrait
    servicos->EscolherOrientacao = [] { return -1; };
    f.BtnImprimir->click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_NEAR(larguras.back(), 210, 0.5);

    servicos->EscolherOrientacao = [] { return 1; };
    // Typed in lower case on purpose: the text check below is case-sensitive, so "vila" matches
    // the printed filter and not the row Vila Nova.
    f.edtPesquisaSimples->setText(QStringLiteral("vila"));
    f.BtnImprimir->click();
    ASSERT_EQ(impressos.size(), 2) << dialogos.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(larguras.back(), 297, 0.5);
    // the columns at the grid's widths (pixels as 1/96 inch), 2 apart
    double x = 2;
    // Adds up the visible columns ahead of cidade. With widths 50 and 200, x is 2 + 52 + 202 = 256
    // pixels, which is 192 points.
    for (const controles::TColunaDBGridC* c : f.DGLista->Columns()) {
        if (!c->Visivel) continue;
        if (c->FieldName == u"cidade") break;
        x += f.DGLista->columnWidth(c->Indice) + 2;
    }
    const auto ps = teste::PalavrasDoPdf(pdf);
    const auto cidade = std::find_if(ps.begin(), ps.end(), [](const auto& p) { return p.texto == u"cidade"; });
    ASSERT_NE(cidade, ps.end()) << impressos.last().toStdString();
    // PDF positions are in points, 72 to the inch, so the 5 mm offset adds about 14.2 points to
    // the column position.
    EXPECT_NEAR(cidade->x0, 5 * 72 / 25.4 + x * 72.0 / 96, 1.5);
    for (const char* e : {"Relatório de Bairro", "Cantina Central", "Nome do bairro", "Filtro Aplicado:", "vila"})
        EXPECT_TRUE(impressos.last().contains(QString::fromUtf8(e))) << e << "\n" << impressos.last().toStdString();
    EXPECT_FALSE(impressos.last().contains(QStringLiteral("Nome no cadastro")));
}
