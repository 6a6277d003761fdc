#pragma once
// Reports of the back office with the restaurant's logo: the preview the
// operator prints from and the silent PDF export that e-mails attach.

#include "plataforma/bd/conexao.h"
#include "plataforma/relatorio/relatorio.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace mesalto::impressao {

// "arquivo.ini" [RETAGUARDA] IMPRESSORA; empty on any error.
QString ImpressoraRetaguarda();
// The logo of the reports (configuracao.restlogorelatorio); empty when none.
QByteArray LogoRelatorio(bd::Conexao& c);
// The band "MDLogo" shows the logo only when there is one.
void AplicarLogoRelatorio(relatorio::Relatorio& r, const QByteArray& logo);

// The preview of a report laid out first off the screen's thread, under a
// progress the operator can cancel; false when cancelled (nothing shown).
// Its print dialog starts on `impressora` when that queue is installed.
bool VisualizarRelatorio(const relatorio::Relatorio& r, QWidget* pai = nullptr, const QString& impressora = {});

// Logo band, then the preview with printing enabled (VisualizarRelatorio) on
// the printer: the trimmed `impressora`, else the back-office one (the
// answer).
QString ConfigurarLogoRelatorio(relatorio::Relatorio& r, const QByteArray& logo, const QString& impressora,
                                QWidget* pai = nullptr);

// "Relatorios/<name>_DD-MM-YYYY_hh-nn-ss.pdf" beside the program (the folder
// made when missing). A file of that name already there (two exports in the
// same second) gets "_2", "_3"... instead of being overwritten.
QString NomeArquivoPDFRelatorio(const relatorio::Relatorio& r);
// Logo band, then the PDF written without any dialog; the file name.
QString PrepararRelatorio(relatorio::Relatorio& r, const QByteArray& logo);

} // namespace mesalto::impressao
