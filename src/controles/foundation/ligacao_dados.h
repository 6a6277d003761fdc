#pragma once
// The one link between a data-bound control and a dataset (ConjuntoDados). The
// control derives from it, or sets the callbacks, and hears four notices:
//   AtivoMudou      the dataset was opened, closed, attached or detached;
//   DadosMudaram    rows, order or filters changed (or many things at once);
//   Rolou           the current record moved;
//   RegistroMudou   the values of one visible row changed in place.
// Notices held back by DisableControls arrive as one DadosMudaram at the end.
// A dataset that is destroyed is detached (AtivoMudou fires).
// Each control's own link class is this one with the control's callbacks:
// TFichaLinkC (record card), TLinkGraficoC (chart), TLigacaoCards (card
// list), TLinkBotaoC and TLinkTextoBotaoC (buttons), TLinkBuscaC (edit's
// search), TLinkDoBadgeC (badge), TLinkMasterChipsC, TLinkItensChipsC and
// TLinkMarcadoChipsC (chips card), TLinkPainelC (panel), TLinkPillC (toolbar).

#include "plataforma/dados/conjunto.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

namespace mesalto::controles {

class TLigacaoDadosC {
public:
    TLigacaoDadosC() = default;
    virtual ~TLigacaoDadosC();
    TLigacaoDadosC(const TLigacaoDadosC&) = delete;
    TLigacaoDadosC& operator=(const TLigacaoDadosC&) = delete;

    // Attaches to ds (nullptr detaches); AtivoMudou fires when the active state
    // seen by the link changed.
    void DefinirConjunto(mesalto::dados::ConjuntoDados* ds);
    mesalto::dados::ConjuntoDados* Conjunto() const { return FConjunto.data(); }
    // The dataset while it is attached and open, else nullptr.
    mesalto::dados::ConjuntoDados* DataSet() const;
    bool Ativa() const { return DataSet() != nullptr; }
    // Detaches and attaches again: a fresh activation notice.
    void Reanexar();

    std::function<void()> AoMudarAtivo;
    std::function<void()> AoMudarDados;
    std::function<void()> AoRolar;
    std::function<void(int linha)> AoMudarRegistro;

protected:
    // The base calls the matching callback when set.
    virtual void AtivoMudou();
    virtual void DadosMudaram();
    virtual void Rolou();
    virtual void RegistroMudou(int linha);

private:
    void Desligar();
    QPointer<mesalto::dados::ConjuntoDados> FConjunto;
    QList<QMetaObject::Connection> FConexoes;
    bool FAtivaVista = false;
};

} // namespace mesalto::controles
