#pragma once
// Tolerant field readers for data-bound controls, and the visit guard that walks a
// dataset without flicker and without losing the user's current record.
//
// The readers never throw: a missing dataset, a closed or empty one, a field name
// that matches nothing or a NULL value give a neutral value. The design flag is
// the caller's "being edited in a designer" state; with it no data is read.

#include "plataforma/dados/conjunto.h"

#include <memory>

namespace mesalto::controles {

using mesalto::dados::Campo;
using mesalto::dados::ConjuntoDados;

// Holding the reference keeps the visit open; releasing the last one ends it.
class IVisitaDeDadosC {
public:
    virtual ~IVisitaDeDadosC() = default;
};
using VisitaDeDados = std::shared_ptr<IVisitaDeDadosC>;

// Starts a visit: the lock counter (when given) goes up by one, the dataset's
// controls are disabled and, with voltar, the current record is remembered. At
// the end it goes back to that record when it still exists, enables the controls
// (with soLeitura, while DataSetEmVisita answers true) and lowers the counter.
VisitaDeDados VisitarDados(ConjuntoDados* ds, int* tranca, bool voltar, bool soLeitura);
VisitaDeDados VisitarDadosSemTranca(ConjuntoDados* ds, bool voltar, bool soLeitura);
// True while the controls are being enabled at the end of a read-only visit.
bool DataSetEmVisita(const ConjuntoDados* ds);
// Goes back to the bookmark when it is still valid, then clears it (0 = none).
void VoltarAoMarcador(ConjuntoDados* ds, mesalto::dados::Marcador& marca);
bool DataSetNavegavel(const ConjuntoDados* ds);

bool TemRegistroAtual(const ConjuntoDados* ds, bool design);
Campo* CampoDaFonte(const ConjuntoDados* ds, const QString& nome, bool design);
QString TextoDoCampo(const ConjuntoDados* ds, const QString& nome, bool design);
double NumeroDoCampo(const ConjuntoDados* ds, const QString& nome, bool design);
bool BooleanoDoCampo(const ConjuntoDados* ds, const QString& nome, bool design);
// True when no field is named, else BooleanoDoCampo.
bool CondicaoDoCampo(const ConjuntoDados* ds, const QString& nome, bool design);

// A text read as a number: every "." becomes the decimal separator (","), then
// pt_BR conversion; 0 when it does not convert.
double NumeroDoTexto(const QString& texto);
// "S", "SIM", "TRUE", "T", "Y", "YES", "V", "VERDADEIRO" (any case, trimmed) are
// true; other texts are true when they read as a number other than 0.
bool BooleanoDoTexto(const QString& texto);

} // namespace mesalto::controles
