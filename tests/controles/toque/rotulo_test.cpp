/*
 * Checks a label that takes its text, colour and strike-out from its own properties or from fields
 * of the current record. The effective text and font decide the measured width, which in turn
 * drives automatic sizing, the content extent and the position of a label placed after it. The
 * fixture supplies a parent window and a two-row dataset, and the tests change a property or a
 * record and then read back the text, colours or geometry. One test renders the variants to an
 * image and looks for the title's colour.
 */
#include "controles/grid/rotulo.h"
#include "controles/foundation/paleta.h"
#include "controles/retrato_teste.h"
#include "plataforma/dados/conjunto.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mesalto::controles;
using mesalto::dados::ConjuntoDados;
using mesalto::dados::TipoCampo;

namespace {

// The first row fills every field and the second has a null price and an empty colour, so moving
// one record on switches from bound values to fallbacks. Each test starts on the first row. Labels
// created inside a test body are destroyed before the window that is their parent, so the window
// does not try to delete them.
class Rotulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        tela.resize(400, 120);
        ds.AdicionarCampo("nome", TipoCampo::Texto, 40);
        ds.AdicionarCampo("preco", TipoCampo::Flutuante);
        ds.AdicionarCampo("cor", TipoCampo::Texto, 20);
        ds.AdicionarCampo("cancelado", TipoCampo::Booleano);
        ds.Open();
        ds.AppendRecord({QStringLiteral("Picanha"), 1234.5, QStringLiteral("Erro"), true});
        ds.AppendRecord({QStringLiteral("Água"), QVariant(), QString(), false});
        ds.First();
    }
    QWidget tela;
    ConjuntoDados ds;
};

int Largura(const QFont& f, const QString& s) { return QFontMetrics(f).horizontalAdvance(s); }

} // namespace

// Prefix, suffix and pattern belong to the bound value only. On the second row the price is null,
// so the plain text appears without "Total " or " *", and a field name that does not exist ends
// the same way.
TEST_F(Rotulo, BoundNumberTakesPrefixAndPatternButANullFieldFallsBackToThePlainText)
{
    TRotuloC r(&tela);
    r.SetTexto(QStringLiteral("sem preço"));
    r.SetPrefixo(QStringLiteral("Total "));
    r.SetSufixo(QStringLiteral(" *"));
    r.SetFormato(QStringLiteral("#,##0.00"));
    r.setCampoTexto(QStringLiteral("preco"));
    r.setDataSource(&ds);
    EXPECT_EQ(r.TextoEfetivo(), QStringLiteral("Total 1.234,50 *"));
    ds.Next();
    EXPECT_EQ(r.TextoEfetivo(), QStringLiteral("sem preço"));
    r.setCampoTexto(QStringLiteral("naoexiste"));
    EXPECT_EQ(r.TextoEfetivo(), QStringLiteral("sem preço"));
}

// Each step takes away one colour source to reveal the next: the name held in the field, then
// CorTexto, then the variant's default. Disabling the label replaces that default as well.
TEST_F(Rotulo, ColourAndStrikeOutComeFromFieldsAndAnUnknownColourNameIsIgnored)
{
    TRotuloC r(&tela);
    r.setDataSource(&ds);
    r.SetCampoCor(QStringLiteral("cor"));
    r.SetCampoRiscado(QStringLiteral("cancelado"));
    r.SetTexto(QStringLiteral("Picanha"));
    EXPECT_EQ(r.CorPrincipal(), Paleta.Erro);
    EXPECT_TRUE(r.FontePrincipal().strikeOut());
    ds.Edit();
    ds.FieldByName("cor").SetValue(QStringLiteral("verde-limao"));
    ds.Post();
    r.SetCorTexto(Paleta.Sucesso);
    EXPECT_EQ(r.CorPrincipal(), Paleta.Sucesso);
    r.SetCorTexto(clDefault);
    EXPECT_EQ(r.CorPrincipal(), Paleta.Texto); // trCampo's default
    r.SetVariante(trAjuda);
    EXPECT_EQ(r.CorPrincipal(), Paleta.TextoMuted);
    r.setEnabled(false);
    EXPECT_EQ(r.CorPrincipal(), Paleta.TextoDesabilitado);
}

// With nothing to show the extent is inverted, starting at the right edge (10 + 200) and ending at
// the left edge (10). With text it covers just the drawn part: a width of 50 centred in 200 would
// start at 10 + 75 = 85.
TEST_F(Rotulo, ContentExtentFollowsAlignmentAndIsEmptyWithNothingToShow)
{
    TRotuloC r(&tela);
    r.SetBounds(QRect(10, 5, 200, 20));
    tela.show();
    EXPECT_EQ(r.InicioDoConteudo(), 210);
    EXPECT_EQ(r.FimDoConteudo(), 10);
    r.SetTexto(QStringLiteral("Mesa 7"));
    const int w = r.LarguraDoTexto();
    ASSERT_GT(w, 0);
    EXPECT_EQ(r.FimDoConteudo(), 10 + w);
    r.SetAlinhamento(Qt::AlignRight);
    EXPECT_EQ(r.InicioDoConteudo(), 10 + 200 - w);
    EXPECT_EQ(r.FimDoConteudo(), 210);
    r.SetAlinhamento(Qt::AlignHCenter);
    EXPECT_EQ(r.InicioDoConteudo(), 10 + (200 - w) / 2);

    // A sibling anchored after the label follows its text.
    TRotuloC seguinte(&tela);
    seguinte.SetTexto(QStringLiteral("R$ 12,00"));
    r.SetAlinhamento(Qt::AlignLeft);
    seguinte.setApos(&r);
    seguinte.setVaoApos(6);
    // The first placement is asked for explicitly; the later text change moves the follower
    // without this call. It stands 6 pixels after the text, not after the label's right edge at
    // 210.
    r.AlinharSeguidores();
    EXPECT_EQ(seguinte.x(), 10 + w + 6);
    r.SetTexto(QStringLiteral("Mesa 7 - varanda"));
    EXPECT_EQ(seguinte.x(), 10 + r.LarguraDoTexto() + 6);
}

// The gap before the detail is 4 by default, and the detail is measured without bold, so one font
// for both parts would give the wrong sum whenever the main font is bold.
TEST_F(Rotulo, AutoWidthCountsDetailGapAndLetterSpacing)
{
    TRotuloC r(&tela);
    r.SetTexto(QStringLiteral("Picanha"));
    r.SetDetalhe(QStringLiteral("400 g"));
    const QFont principal = r.FontePrincipal();
    QFont detalhe = principal;
    detalhe.setBold(false);
    r.SetAutoLargura(true);
    EXPECT_EQ(r.width(), Largura(principal, "Picanha") + 4 + Largura(detalhe, "400 g"));
    r.SetVaoDetalhe(0);
    EXPECT_EQ(r.width(), Largura(principal, "Picanha") + Largura(detalhe, "400 g"));
    r.SetVaoDetalhe(-2); // refused
    EXPECT_EQ(r.VaoDetalhe(), 0);

    TRotuloC tres(&tela);
    tres.SetTexto(QStringLiteral("ABC"));
    const int sem = tres.LarguraDoTexto();
    tres.SetEspacoLetras(2);
    // Spacing is added after every letter, the last included: three letters at 2 make 6, not 4.
    EXPECT_EQ(tres.LarguraDoTexto(), sem + 6);
    tres.SetEspacoLetras(-1);
    EXPECT_EQ(tres.EspacoLetras(), 2);
}

// The detail is set on purpose: neither the line count nor the height may include it once wrapping
// is on. The size is asserted before the second line is indexed.
TEST_F(Rotulo, WrappingStopsAtTheLineLimitWithEllipsis)
{
    TRotuloC r(&tela);
    r.resize(90, 60);
    r.SetQuebrarLinha(true);
    r.SetMaximoLinhas(2);
    r.SetDetalhe(QStringLiteral("não aparece"));
    r.SetTexto(QStringLiteral("Filé ao molho madeira com arroz, fritas e farofa da casa"));
    const QStringList linhas = r.LinhasDoTexto();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("...")));
    EXPECT_EQ(r.AlturaDoTexto(), 2 * QFontMetrics(r.FontePrincipal()).height());
    r.SetMaximoLinhas(-3);
    EXPECT_EQ(r.MaximoLinhas(), 2);
}

// The width of 300 set by hand acts as a marker. It survives the repeated text, and the new text
// brings it back to the text's own size, above the old width yet below 300.
TEST_F(Rotulo, SettingTheSameTextDoesNotRefit)
{
    TRotuloC r(&tela);
    r.SetAutoLargura(true);
    r.SetTexto(QStringLiteral("Mesa"));
    const int w = r.width();
    r.resize(300, r.height());
    r.SetTexto(QStringLiteral("Mesa"));
    EXPECT_EQ(r.width(), 300);
    r.SetTexto(QStringLiteral("Mesa 1"));
    EXPECT_GT(r.width(), w);
    EXPECT_LT(r.width(), 300);
}

TEST_F(Rotulo, AutoWidthRefitsWhenTheBoundFieldChanges)
{
    TRotuloC r(&tela);
    r.SetAutoLargura(true);
    r.setCampoTexto(QStringLiteral("nome"));
    r.setDataSource(&ds);
    EXPECT_EQ(r.width(), r.LarguraDoTexto());
    const int antes = r.width();
    ds.Edit();
    ds.FieldByName("nome").SetValue(QStringLiteral("Picanha na chapa com alho"));
    ds.Post();
    EXPECT_GT(r.width(), antes);
    EXPECT_EQ(r.width(), r.LarguraDoTexto());
}

// The label is already attached when its field changes and the record does not move, so the refit
// has to come from setCampoTexto itself. The pattern stays set while the text field is bound and
// takes effect once the number is.
TEST_F(Rotulo, AutoWidthRefitsWhenAnAttachedLabelIsBoundToAnotherField)
{
    TRotuloC r(&tela);
    r.SetAutoLargura(true);
    r.SetFormato(QStringLiteral("#,##0.00"));
    r.setDataSource(&ds);
    r.setCampoTexto(QStringLiteral("nome"));
    const int nome = r.width();
    EXPECT_EQ(nome, r.LarguraDoTexto());
    r.setCampoTexto(QStringLiteral("preco"));
    EXPECT_EQ(r.TextoEfetivo(), QStringLiteral("1.234,50"));
    EXPECT_NE(r.width(), nome);
    EXPECT_EQ(r.width(), r.LarguraDoTexto());
}

TEST_F(Rotulo, PaintsEachVariantWithItsDetail)
{
    tela.resize(260, 130);
    tela.setAutoFillBackground(true);
    QPalette pal = tela.palette();
    pal.setColor(QPalette::Window, Qt::white);
    tela.setPalette(pal);
    const struct {
        TVarianteRotuloC v;
        const char* texto;
        const char* detalhe;
    } casos[] = {{trTitulo, "Mesa 12", "4 pessoas"},
                 {trCampo, "Picanha na chapa", "R$ 89,90"},
                 {trAjuda, "Toque para abrir a conta", ""},
                 {trSubtexto, "Garçom: Ana", ""}};
    int y = 4;
    // The labels are also children of the window, so they must go before it does; this local
    // vector is destroyed ahead of the fixture's members.
    std::vector<std::unique_ptr<TRotuloC>> rotulos;
    for (const auto& c : casos) {
        auto r = std::make_unique<TRotuloC>(&tela);
        r->SetVariante(c.v);
        // The literals hold accented letters in UTF-8, which a Latin-1 conversion would garble.
        r->SetTexto(QString::fromUtf8(c.texto));
        r->SetDetalhe(QString::fromUtf8(c.detalhe));
        r->SetBounds(QRect(8, y, 240, 24));
        y += 28;
        rotulos.push_back(std::move(r));
    }
    rotulos[1]->SetRiscado(true);
    tela.show();
    const QImage img = mesalto::teste::Retratar(&tela, QStringLiteral("rotulo_variantes"));
    // The title's text is drawn in the palette's Texto colour somewhere on its row.
    const QColor texto = ParaQColor(Paleta.Texto);
    // One exact match is enough, because smoothed glyph edges blend with the white background. The
    // scan covers the first row only, y from 4 to 27, and stops at the first hit.
    bool achou = false;
    for (int x = 8; x < 100 && !achou; ++x)
        for (int yy = 4; yy < 28 && !achou; ++yy)
            achou = img.pixelColor(x, yy) == texto;
    EXPECT_TRUE(achou);
    EXPECT_GT(rotulos[0]->FontePrincipal().pixelSize(), rotulos[2]->FontePrincipal().pixelSize());
}
