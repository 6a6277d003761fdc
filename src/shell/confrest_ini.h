#pragma once
// "confrest.ini" in the program folder: what this workstation starts, which
// printers print the bill and the individual ticket here, where the cash
// drawer hangs and whether the screen is a touch monitor. Every key with its
// default is here once; a missing or damaged file reads as the defaults.

#include <QString>
#include <functional>

namespace mesalto::shell {

QString caminhoConfRest();

struct TConfRest {
    QString Impressoes = QStringLiteral("NAO");            // [impressora] impressoes
    QString ApiAplicativo = QStringLiteral("NAO");         // [api] apiaplicativo
    QString ImportadorExportador = QStringLiteral("NAO");  // [delivery] importadorexportador
    QString Conta;                                         // [impressora] conta
    QString Porta;                                         // [gaveta] porta
    QString Modelo;                                        // [gaveta] modelo
    QString ImpressoraFichaIndividual;                     // [ficha] impressorafichaindividual
    QString NaTela = QStringLiteral("NAO");                // [teclado] natela
};

// Writes the file with its defaults when it does not exist, in the order the
// installations expect (natela is not written).
void CriarConfRestSeFaltar();
// Every key, missing ones as their defaults; values as written.
TConfRest LerConfRest();
// One key, its default when missing.
QString LerConfRest(const QString& secao, const QString& chave);
// Writes conta, impressorafichaindividual, porta, modelo, then the four
// flags as "SIM"/"NAO" (any letter case of "SIM" counts as on).
void GravarConfRest(const TConfRest& c);
// Called after each GravarConfRest, so readers that cache a key (the V2
// screen's touch keyboard) read the file again; empty clears it.
void DefinirAoGravarConfRest(std::function<void()> aviso);

// The two ways readers compare a flag: the login and the watchdog take only
// an exact "SIM"; the settings form and the touch keyboard any letter case.
inline bool FlagExata(const QString& v) { return v == QLatin1String("SIM"); }
inline bool FlagLigada(const QString& v) { return v.compare(QLatin1String("SIM"), Qt::CaseInsensitive) == 0; }

// [teclado] natela, any letter case; any error counts as off.
bool TecladoNaTelaConfRest();

// The drawer models offered, in the order of the list.
const QStringList& ModelosGaveta();

// Checks the drawer fields before a test; false with the reason to show.
bool GavetaDaTelaValida(const QString& porta, const QString& modelo, QString& motivo);

} // namespace mesalto::shell
