/*
 * Builds reports from JSON text and follows them to a PDF on disk and to the preview window. The
 * logo test drives one report through empty and filled image bytes, then exports it twice under a
 * fixed clock and a temporary program folder. The preview test calls a blocking function, so a
 * repeating timer plays the operator from inside that call. The program folder is state shared
 * beyond the test and is reset at its end.
 */
#include "impressao/relatorio_logo.h"
#include "plataforma/dados/conjunto.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mesalto;
using namespace mesalto::impressao;

namespace {
const char* const Modelo = R"({
  "nome": "Fechamento",
  "papel": { "largura": 80 },
  "bandas": [
    { "tipo": "titulo", "nome": "MDLogo", "altura": 20, "objetos": [
      { "nome": "imgLogo", "tipo": "imagem", "largura": 20, "altura": 20 } ] },
    { "tipo": "resumo", "nome": "Resumo", "altura": 6, "objetos": [ { "texto": "FECHAMENTO" } ] }
  ]
})";

QByteArray png() {
    QImage i(40, 20, QImage::Format_RGB32);
    i.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}
} // namespace

TEST(RelatorioLogo, BandaDoLogoSoComBytesENomesDePdf) {
    auto r = relatorio::Relatorio::deJson(Modelo);
    // Empty bytes hide the whole band, not just the picture, so its 20 mm leave no gap at the top.
    AplicarLogoRelatorio(r, {});
    EXPECT_FALSE(r.banda("MDLogo").visivel);
    AplicarLogoRelatorio(r, png());
    EXPECT_TRUE(r.banda("MDLogo").visivel);
    // The size is that of the decoded picture, 40 by 20 pixels from png(), not the 20 by 20 box
    // the model gives the object.
    EXPECT_EQ(r.objeto("imgLogo").imagem.size(), QSize(40, 20));

    teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
    // The file name carries the time to the second, so the clock is held still: both exports then
    // ask for the same name, and the second gets the suffix _2.
    RelogioFixo relogio(QDateTime(QDate(2026, 12, 18), QTime(21, 5, 9)));
    const QString primeiro = PrepararRelatorio(r, png());
    EXPECT_EQ(primeiro, QDir(pasta.caminho()).absoluteFilePath("Relatorios/Fechamento_18-12-2026_21-05-09.pdf"));
    const QString segundo = PrepararRelatorio(r, {});
    // Two exports in the same second keep both files.
    EXPECT_EQ(segundo, QDir(pasta.caminho()).absoluteFilePath("Relatorios/Fechamento_18-12-2026_21-05-09_2.pdf"));
    for (const QString& f : {primeiro, segundo}) {
        QFile pdf(f);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
    }
    // The temporary folder goes away with this test, so the program folder must not keep pointing
    // at it.
    shell::definirPastaPrograma({});
}

namespace {
const char* const Longo = R"({
  "nome": "Longo", "papel": { "largura": 72 },
  "bandas": [ { "tipo": "mestre", "nome": "Linhas", "conjunto": "Itens", "altura": 4, "objetos": [
      { "largura": 30, "texto": "[texto] [texto] [texto]" }, { "x": 31, "texto": "[texto] - [texto]" } ] } ]
})";
} // namespace

// The preview lays the report out first under a progress window: cancelled
// there, no preview opens; let alone, the preview shows the laid-out pages.
TEST(RelatorioLogo, PreviewMontaComProgressoQueOOperadorCancela) {
    dados::ConjuntoDados itens;
    itens.AdicionarCampo("texto", dados::TipoCampo::Texto, 100);
    itens.Open();
    // With 8000 rows the layout lasts long enough for the 5 ms timer to fire while the progress
    // window is up.
    for (int i = 0; i < 8000; ++i)
        itens.AppendRecord({QStringLiteral("ITEM %1 DO RELATORIO").arg(i)});
    itens.First();
    auto r = relatorio::Relatorio::deJson(Longo);
    r.registrarConjunto("Itens", &itens);

    bool viuProgresso = false, viuPreview = false, cancelar = true;
    QTimer operador;
    QObject::connect(&operador, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            // QProgressDialog is itself a QDialog, so it has to be tested first; otherwise the
            // progress window would be counted as the preview.
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->objectName() == "FProgressoRede") {
                viuProgresso = true;
                // the operator presses "Cancelar"
                if (auto* b = p->findChild<QPushButton*>(); cancelar && b && b->isVisible())
                    b->click();
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                viuPreview = true;
                // Closing the dialog lets the blocked VisualizarRelatorio return.
                d->reject();
            }
        }
    });
    operador.start(5);
    EXPECT_FALSE(VisualizarRelatorio(r));
    EXPECT_TRUE(viuProgresso);
    EXPECT_FALSE(viuPreview) << "a cancelled layout opens no preview";

    // a short report goes through to the preview
    dados::ConjuntoDados poucos;
    poucos.AdicionarCampo("texto", dados::TipoCampo::Texto, 100);
    poucos.Open();
    poucos.AppendRecord({QStringLiteral("UM")});
    poucos.First();
    r.registrarConjunto("Itens", &poucos);
    // The timer is still running and reads this flag by reference, so from here on it leaves the
    // progress window alone.
    cancelar = false;
    EXPECT_TRUE(VisualizarRelatorio(r));
    EXPECT_TRUE(viuPreview);
}
