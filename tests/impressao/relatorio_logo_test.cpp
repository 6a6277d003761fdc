#include "impressao/relatorio_logo.h"
#include "plataforma/nucleo/relogio.h"
#include "shell/programa.h"
#include "suporte/banco_teste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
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
    AplicarLogoRelatorio(r, {});
    EXPECT_FALSE(r.banda("MDLogo").visivel);
    AplicarLogoRelatorio(r, png());
    EXPECT_TRUE(r.banda("MDLogo").visivel);
    EXPECT_EQ(r.objeto("imgLogo").imagem.size(), QSize(40, 20));

    teste::PastaTemporaria pasta;
    shell::definirPastaPrograma(pasta.caminho());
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
    shell::definirPastaPrograma({});
}
