#pragma once
// The text of a PDF as pdftotext lays it out, for the print tests; the shared
// routine also keeps the paper under <build>/snapshots/papeis/.

#include "suporte/cups_teste.h"
