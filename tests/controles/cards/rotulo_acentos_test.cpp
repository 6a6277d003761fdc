// Accented capitals in a label shorter than its font's line but tall enough
// for its ink: the accent's top must stay inside the label.

#include "controles/grid/rotulo.h"
#include "controles/foundation/paleta.h"
#include "suporte/retrato_verificado.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

using namespace mesalto::controles;

TEST(RotuloAcentos, AccentedCapitalsStayWholeInALabelAsTallAsItsFont)
{
    struct Caso {
        TVarianteRotuloC variante;
        Qt::Alignment vertical;
        int folga; // label height minus the text's ink height; 0: the font's line
        const char* detalhe;
        bool quebrar = false;
    };
    const Caso casos[] = {
        {trTitulo, Qt::AlignVCenter, 1, ""}, {trTitulo, Qt::AlignBottom, 2, ""},
        {trCampo, Qt::AlignVCenter, 1, ""},  {trCampo, Qt::AlignTop, 1, ""},
        {trCampo, Qt::AlignBottom, 1, ""},   {trAjuda, Qt::AlignVCenter, 2, "ÀS 12:00"},
        {trSubtexto, Qt::AlignVCenter, 1, ""}, {trTitulo, Qt::AlignVCenter, 0, ""},
        {trAjuda, Qt::AlignVCenter, 0, "ÀS 12:00"},
        // Wrapped, as a card's caption on up to two lines.
        {trCampo, Qt::AlignTop, 0, "", true}, {trAjuda, Qt::AlignVCenter, 0, "", true},
    };
    for (const Caso& c : casos) {
        QWidget tela;
        tela.resize(600, 80);
        auto* r = new TRotuloC(&tela);
        r->SetVariante(c.variante);
        r->SetAlinhamentoVertical(c.vertical);
        r->SetTexto(QStringLiteral("BALCÃO · SAÚDE FINANCEIRA · ATÉ"));
        r->SetDetalhe(QString::fromUtf8(c.detalhe));
        r->SetQuebrarLinha(c.quebrar);
        r->SetMaximoLinhas(c.quebrar ? 2 : 0);
        // The font's line, or shorter yet tall enough for the ink.
        const int linha = QFontMetrics(r->FontePrincipal()).height();
        const int tinta = int(std::ceil(QFontMetricsF(r->FontePrincipal()).tightBoundingRect(r->Texto()).height()));
        const int alto = c.folga == 0 ? linha : tinta + c.folga;
        ASSERT_LE(alto, linha);
        r->setGeometry(10, 20, 560, alto);
        tela.show();
        const QStringList cortes = mesalto::teste::TextosCortados(&tela);
        EXPECT_TRUE(cortes.isEmpty()) << "variante " << int(c.variante) << " altura " << alto << "\n"
                                      << cortes.join(QLatin1Char('\n')).toStdString();
    }
}
