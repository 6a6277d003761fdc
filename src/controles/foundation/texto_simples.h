#pragma once
// What a label shows of the data (a product's, a customer's, a printer's
// name) shows as written: a name holding markup ("<b>Coca</b>") never
// restyles a screen. Qt reads a label's text as rich text when it looks like
// markup; with this installed every label, tooltip and message box label of
// the program is plain text unless it was made rich on purpose
// (setTextFormat(Qt::RichText), its data passed through toHtmlEscaped).

class QLabel;

namespace mesalto::controles {

// Once, after the QApplication exists (the program's start-up): every label
// still in Qt's automatic format when it is first shown becomes plain text.
void InstalarTextoSimplesNosRotulos();
// True once installed.
bool TextoSimplesNosRotulosInstalado();

} // namespace mesalto::controles
