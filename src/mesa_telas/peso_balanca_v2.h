#pragma once
// The weighing dialog: polls the scale every 100 ms (each reading waits up to
// 400 ms), shows unstable/negative/overweight messages, captures the first
// positive weight and closes 450 ms later. Without an integrated, connected
// scale it shows the no-answer state at once and waits for cancel. The scale
// and the timers can be replaced (tests).

#include "mesa_telas/dialogos_v2.h"

#include <functional>
#include <memory>

namespace mesalto::mesa_telas {

// A one-shot timer: Iniciar(ms) calls the action once after ms unless Parar.
class ITemporizadorV2 {
public:
    virtual ~ITemporizadorV2() = default;
    virtual void Iniciar(int AMs, std::function<void()> AAcao) = 0;
    virtual void Parar() = 0;
    virtual bool Ativo() const = 0;
};

struct TBalancaDoDialogo {
    std::function<bool()> LigarSeIntegrada;
    std::function<double(int ATimeOut)> LePeso;
};

class TFPesoBalancaRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // Empty scale: the process's scale service; null timers: Qt timers.
    explicit TFPesoBalancaRestV2(TBalancaDoDialogo ABalanca = {}, std::unique_ptr<ITemporizadorV2> ALeitura = {},
                                 std::unique_ptr<ITemporizadorV2> AFechar = {}, QWidget* APai = nullptr);
    ~TFPesoBalancaRestV2() override;
    void Preparar(const QString& ADescricao);
    static bool Executar(const QString& ADescricaoProduto, double& APeso);

    double Peso() const { return FPeso; }
    QLabel* Produto() const { return FProduto; }
    QLabel* RotuloPeso() const { return FRotuloPeso; }
    QLabel* Ajuda() const { return FAjuda; }
    QLabel* Icone() const { return FIcone; }
    int Leituras() const { return FLeituras; }

    static const QString AjudaPadrao;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void Ler();
    void Capturar(double APeso);
    void Cor(const QString& ACor);

    TBalancaDoDialogo FBalanca;
    std::unique_ptr<ITemporizadorV2> FTmLeitura, FTmFechar;
    QString FDescricao;
    double FPeso = 0;
    bool FCapturado = false;
    int FLeituras = 0;
    QLabel *FProduto, *FRotuloPeso, *FAjuda, *FIcone;
};

} // namespace mesalto::mesa_telas
