/*
 * Turns a dataset's signals into the link's four notices, each a virtual method whose base version
 * calls the matching callback. DefinirConjunto makes the connections and Desligar drops them as a
 * group. FAtivaVista holds the last active state announced, so state changes that leave it the
 * same stay silent.
 */
#include "controles/foundation/ligacao_dados.h"

namespace mesalto::controles {

using mesalto::dados::ConjuntoDados;
using mesalto::dados::EstadoConjunto;

// The connected lambdas capture this, so they must be cut before the link goes.
TLigacaoDadosC::~TLigacaoDadosC() { Desligar(); }

void TLigacaoDadosC::Desligar()
{
    for (const auto& c : FConexoes) QObject::disconnect(c);
    FConexoes.clear();
}

ConjuntoDados* TLigacaoDadosC::DataSet() const
{
    ConjuntoDados* ds = FConjunto.data();
    return ds && ds->Active() ? ds : nullptr;
}

void TLigacaoDadosC::DefinirConjunto(ConjuntoDados* ds)
{
    // Attaching the same dataset twice would double every notice.
    if (ds == FConjunto.data() && (ds != nullptr) == !FConexoes.isEmpty()) return;
    Desligar();
    FConjunto = ds;
    if (ds) {
        FConexoes << QObject::connect(ds, &ConjuntoDados::estadoMudou, ds, [this](EstadoConjunto) {
            const bool ativa = Ativa();
            if (ativa != FAtivaVista) {
                FAtivaVista = ativa;
                AtivoMudou();
            }
        });
        FConexoes << QObject::connect(ds, &ConjuntoDados::dadosMudaram, ds, [this] {
            // Open and Close announce their data too; the state notice came first.
            if (Ativa()) DadosMudaram();
        });
        FConexoes << QObject::connect(ds, &ConjuntoDados::cursorMoveu, ds, [this] {
            if (Ativa()) Rolou();
        });
        FConexoes << QObject::connect(ds, &ConjuntoDados::linhaMudou, ds,
                                      [this](int linha) { RegistroMudou(linha); });
        FConexoes << QObject::connect(ds, &QObject::destroyed, [this] {
            // FConjunto is nulled before AtivoMudou, so a listener that asks for DataSet gets
            // nullptr, not a dying object.
            Desligar();
            FConjunto = nullptr;
            if (FAtivaVista) {
                FAtivaVista = false;
                AtivoMudou();
            }
        });
    }
    const bool ativa = Ativa();
    // Swapping one open dataset for another still fires, since the rows differ; closed to closed
    // does not.
    if (ativa != FAtivaVista || ativa) {
        FAtivaVista = ativa;
        AtivoMudou();
    }
}

void TLigacaoDadosC::Reanexar()
{
    // Kept aside because the detaching call clears FConjunto.
    ConjuntoDados* ds = FConjunto.data();
    DefinirConjunto(nullptr);
    DefinirConjunto(ds);
}

void TLigacaoDadosC::AtivoMudou()
{
    if (AoMudarAtivo) AoMudarAtivo();
}
void TLigacaoDadosC::DadosMudaram()
{
    if (AoMudarDados) AoMudarDados();
}
void TLigacaoDadosC::Rolou()
{
    if (AoRolar) AoRolar();
}
void TLigacaoDadosC::RegistroMudou(int linha)
{
    if (AoMudarRegistro) AoMudarRegistro(linha);
}

} // namespace mesalto::controles
