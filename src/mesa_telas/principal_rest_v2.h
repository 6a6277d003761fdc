#pragma once
// The V2 restaurant screen: a borderless window over the available area with
// the table page and the status bar. Its frame rules (timers, ticks, notices)
// live in TFramePrincipalV2; a QTimer wakes the frame when a tick is due.

#include "mesa/quadro_principal_v2.h"

#include <QWidget>
#include <functional>
#include <memory>

class QTimer;

namespace mesalto::controles {
class TBarraStatusC;
}
namespace mesalto::mesa {
class TDMRestauranteV2;
}

namespace mesalto::mesa_telas {

class TMapaMesasV2;

class TFPrincipalRestV2 : public QWidget, public mesa::IPaginasPrincipalV2 {
    Q_OBJECT
public:
    // AAgoraMs: the frame's clock (tests advance it by hand).
    TFPrincipalRestV2(mesa::TDMRestauranteV2& ADM, std::function<qint64()> AAgoraMs = {}, QWidget* AParent = nullptr);
    ~TFPrincipalRestV2() override;

    mesa::TFramePrincipalV2& Frame() { return *FFrame; }
    TMapaMesasV2* Mapa() const { return FMapa; }
    controles::TBarraStatusC* Barra() const { return FBarra; }
    QTimer* Relogio() const { return FRelogio; }
    QString UltimoAviso() const { return FUltimoAviso; }

    // Notices of the screen (a toast in the program; the last one is kept).
    std::function<void(const QString&, mesa::TTomAvisoV2)> OnAviso;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void agendar();
    // IPaginasPrincipalV2
    void RecarregarMapa(bool AForcarConsumo) override;
    void AbrirMapa() override;
    void AtualizarContadoresMapa() override;
    bool TemMesaNaTela() override;
    void LimparMesaSelecionada() override;
    void AtualizarBarraStatus() override;
    void AtualizarAbaDelivery(bool, bool) override {}
    void VerificarPedidosNovos() override {}
    void VerificarCanceladosPlataforma() override {}
    bool ArrastandoCartao() override { return false; }
    bool FormModalAtivo() override;
    bool TelaClassicaVisivel() override { return false; }
    void ReabrirProgramasAuxiliares() override {}
    void Avisar(const QString& ATexto, mesa::TTomAvisoV2 ATom) override;

    mesa::TDMRestauranteV2& FDM;
    TMapaMesasV2* FMapa;
    controles::TBarraStatusC* FBarra;
    QTimer* FRelogio;
    std::unique_ptr<mesa::TFramePrincipalV2> FFrame;
    QString FUltimoAviso;
};

} // namespace mesalto::mesa_telas
