/*
 * Puts the configured logo into a report and then shows it in a preview or saves it as a PDF.
 * ConfigurarLogoRelatorio takes the preview way and PrepararRelatorio the file way; both apply the
 * logo first, since it has to be in the report before the pages are made. The logo travels as raw
 * bytes, as LogoRelatorio reads them, and empty bytes mean no logo.
 */
#include "impressao/relatorio_logo.h"

#include "plataforma/nucleo/relogio.h"
#include "shell/config_ini.h"
#include "shell/programa.h"
#include "shell/progresso_rede.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace mesalto::impressao {

// A failure to read the setting counts as no printer configured, so the preview can still open.
QString ImpressoraRetaguarda() {
    try {
        return shell::LerArquivoIni(QStringLiteral("RETAGUARDA"), QStringLiteral("IMPRESSORA"));
    } catch (...) {
        return {};
    }
}

// Uses the configuration row with the lowest code; without a row the result is empty, which hides
// the logo band.
QByteArray LogoRelatorio(bd::Conexao& c) {
    const auto r = c.executar(
        QStringLiteral("select restlogorelatorio from configuracao order by codconfiguracao limit 1"));
    return r.linhas() ? r.valor(0, 0).toByteArray() : QByteArray();
}

// A layout without the MDLogo band is left as it is. Otherwise the band's visibility is set each
// time, so a report used again with a logo shows the band once more.
void AplicarLogoRelatorio(relatorio::Relatorio& r, const QByteArray& logo) {
    auto* banda = r.acharBanda(QStringLiteral("MDLogo"));
    if (!banda)
        return;
    banda->visivel = !logo.isEmpty();
    if (logo.isEmpty())
        return;
    const QImage imagem = QImage::fromData(logo);
    for (auto& o : banda->objetos)
        if (o.tipo == relatorio::TipoObjeto::Imagem)
            o.imagem = imagem;
}

// Lays the pages out under a progress window and opens the preview afterwards; false means it was
// cancelled and nothing was shown.
bool VisualizarRelatorio(const relatorio::Relatorio& r, QWidget* pai, const QString& impressora) {
    const int dpi = relatorio::Relatorio::resolucaoPreview();
    relatorio::RelatorioPronto pronto;
    bool cancelado = false;
    const bool terminou = shell::AguardarComAndamento(
        QStringLiteral("Montando o relatório %1...").arg(r.nome()),
        [&](const std::atomic<bool>& cancelar, shell::Andamento& andamento) {
            QImage medidor = relatorio::Relatorio::medidorDe(dpi);
            try {
                // Returning false asks preparar to stop, which arrives as the RelatorioCancelado
                // caught below.
                pronto = r.preparar(medidor, [&](int feitas, int total) {
                    andamento.total = total;
                    andamento.feito = feitas;
                    return !cancelar.load();
                });
            } catch (const relatorio::RelatorioCancelado&) {
                cancelado = true;
            }
        });
    if (!terminou || cancelado)
        return false;
    r.visualizar(pronto, pai, impressora);
    return true;
}

// Returns the printer name chosen, even when the preview was cancelled.
QString ConfigurarLogoRelatorio(relatorio::Relatorio& r, const QByteArray& logo, const QString& impressora,
                                QWidget* pai) {
    AplicarLogoRelatorio(r, logo);
    const QString nome = impressora.trimmed().isEmpty() ? ImpressoraRetaguarda() : impressora.trimmed();
    VisualizarRelatorio(r, pai, nome);
    return nome;
}

QString NomeArquivoPDFRelatorio(const relatorio::Relatorio& r) {
    const QString pasta = shell::arquivoNaPastaPrograma(QStringLiteral("Relatorios"));
    QDir().mkpath(pasta);
    const QString base = r.nome() + QLatin1Char('_') +
                         Relogio::agora().toString(QStringLiteral("dd-MM-yyyy_HH-mm-ss"));
    QString nome = QDir(pasta).absoluteFilePath(base + QStringLiteral(".pdf"));
    // Two reports saved within the same second would share a name, so the second gets "_2" before
    // the extension, the third "_3".
    for (int n = 2; QFileInfo::exists(nome); ++n)
        nome = QDir(pasta).absoluteFilePath(base + QStringLiteral("_%1.pdf").arg(n));
    return nome;
}

QString PrepararRelatorio(relatorio::Relatorio& r, const QByteArray& logo) {
    AplicarLogoRelatorio(r, logo);
    const QString nome = NomeArquivoPDFRelatorio(r);
    r.exportarPdf(nome);
    return nome;
}

} // namespace mesalto::impressao
