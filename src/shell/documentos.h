#pragma once
// The document routines that talk to the operator. The pure ones (validation,
// formatting, cleaning) live in plataforma/nucleo/documentos.h and are
// available here under their usual names.

#include "plataforma/nucleo/documentos.h"

#include <QString>

namespace mesalto::dados {
class Campo;
}

namespace mesalto::shell {

using mesalto::CNPJValido;
using mesalto::CPFCNPJValido;
using mesalto::CPFValido;
using mesalto::EhDocumentoCNPJ;
using mesalto::FormatarCEP;
using mesalto::FormatarCNPJ;
using mesalto::FormatarCPF;
using mesalto::FormatarCPFCNPJ;
using mesalto::FormatarDocumento;
using mesalto::LimparDocumento;
using mesalto::SomenteNumeros;
using mesalto::TemTamanhoCNPJ;
using mesalto::TipoDocumento;
using mesalto::ValidarCNPJ;
using mesalto::ValidarCPF;
using mesalto::ValidarCPFCNPJ;
using mesalto::ValidarDocumento;

// The formatted document, or empty after showing the error (through the
// message hook of the log, kind "press ESC").
QString ValidarEFormatarCPFCNPJ(const QString& documento);
// Validates the field's text as CPF or CNPJ; an error is shown as above and
// gives false. When valid and the field's dataset is editing or inserting,
// the field's text becomes FormatarCPFCNPJ of it.
bool ValidarCampoCPFCNPJ(dados::Campo& Campo);

} // namespace mesalto::shell
