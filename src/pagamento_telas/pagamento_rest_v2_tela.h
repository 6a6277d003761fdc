#pragma once
// The V2 payment screen: binds TRegrasPagamentoRestV2 to a three-column
// window (stage with the form list, the value and the settled step; the
// account's figures and payments; for a table its panel, consumption and
// consumer). The window only paints and forwards input.

#include "plataforma/nucleo/gancho.h"
#include "pagamento_telas/regras_pagamento_rest_v2.h"

#include <QDialog>
#include <memory>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QSpinBox;

namespace mesalto::controles {
class TAvisoC;
class TBotaoFocoC;
class TEditC;
class TTecladoNumericoC;
class TValorC;
}

namespace mesalto::pagamento_telas {

class TBarraRecebidoV2;

class TFPagamentoRestV2 : public QDialog {
    Q_OBJECT
public:
    explicit TFPagamentoRestV2(QWidget* APai = nullptr);
    ~TFPagamentoRestV2() override;

    // Binds the screen to an account already loaded into AConta (reused by
    // later calls); FormShow's reset happens on show.
    void Preparar(pagamento::TPagamentoRestV2& AConta, bool APorCliente, const QString& ACliente,
                  TAcoesPagamentoRestV2 AAcoes = {});

    // The class-level entry: loads the account into the program's payment
    // rules (PagamentoRestV2()), shows the screen modally and answers whether
    // the account was closed. A delivery the delivery hook vetoes returns
    // false without showing anything.
    static bool Executar(int ACodigo, TTipoPagamentoRestV2 ATipo, bool APorCliente = false,
                         const QString& ACliente = {});

    TRegrasPagamentoRestV2* Regras() const { return FRegras.get(); }

    // What tests look at.
    QLabel* Pill() const { return FPill; }
    QLabel* EstadoTitulo() const { return FEstadoTitulo; }
    QLabel* EstadoValor() const { return FEstadoValor; }
    QLabel* TextoRecebido() const { return FTextoRecebido; }
    QLabel* InfoPagamentos() const { return FInfoPagamentos; }
    QLabel* SeloTroco() const { return FSeloTroco; }
    QWidget* PainelMesa() const { return FPainelMesa; }
    QWidget* ColunaMesa() const { return FColunaMesa; }
    QWidget* ListaPagamentos() const { return FListaPagamentos; }
    QWidget* ListaFormas() const { return FListaFormas; }
    QStackedWidget* Palco() const { return FPalco; }
    controles::TBotaoFocoC* BotaoGravar() const { return FGravar; }
    controles::TBotaoFocoC* BotaoVoltar() const { return FVoltar; }
    controles::TEditC* Filtro() const { return FFiltro; }
    controles::TValorC* CampoValor() const { return FValor; }
    controles::TTecladoNumericoC* Teclado() const { return FTeclado; }
    QSpinBox* Pessoas() const { return FPessoas; }
    QLabel* RotuloValor() const { return FRotuloValor; }
    QLabel* CardValor(int AIndice) const { return FCards[AIndice]; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Montar();
    void Pintar();
    void PintarFormas();
    void PintarPagamentos();
    void PintarConsumo();
    void Focar();

    pagamento::TPagamentoRestV2* FConta = nullptr;
    std::unique_ptr<mesa::TDMRestauranteV2> FConsumo;
    std::unique_ptr<TRegrasPagamentoRestV2> FRegras;
    bool FPintando = false, FPrimeiraPintura = false, FPorCliente = false;
    QString FCliente;
    QString FAssinaturaFormas, FAssinaturaPagamentos, FAssinaturaConsumo;
    TAcoesPagamentoRestV2 FAcoesDadas;

    // The stage's card and the account's column, for the room the figures take.
    QWidget *FCartaoPalco = nullptr, *FAreaConta = nullptr;
    QLabel *FPill, *FSubtotal, *FEstadoTitulo, *FEstadoValor, *FRecebido, *FTroco, *FTextoRecebido;
    TBarraRecebidoV2* FBarra;
    QLabel* FCards[4];
    QLabel* FRotulosCards[4];
    QLabel* FSeloTaxa;
    QLabel *FInfoPagamentos, *FFaltaLancar, *FSugestao;
    QWidget* FListaPagamentos;
    QVBoxLayout* FLayoutPagamentos;
    QStackedWidget* FPalco;
    controles::TEditC* FFiltro;
    QLabel *FContagem, *FDica;
    QWidget* FListaFormas;
    QVBoxLayout* FLayoutFormas;
    QLabel *FFormaEscolhida, *FRotuloValor;
    controles::TValorC* FValor;
    controles::TTecladoNumericoC* FTeclado;
    QLabel *FQuitadaTitulo, *FSeloTroco;
    QWidget *FColunaMesa, *FPainelMesa;
    QLabel *FNomeMesa, *FSeloComissao, *FConsumoTexto, *FPorPessoa;
    controles::TBotaoFocoC* FBotaoComissao;
    QSpinBox* FPessoas;
    QWidget* FListaConsumo;
    QVBoxLayout* FLayoutConsumo;
    QLabel *FConsumidorNome, *FConsumidorDoc;
    controles::TBotaoFocoC *FBuscar, *FRemover;
    QWidget* FBarraAcoes;
    QLabel *FLegendaCashback, *FLegendaSaldo;
    QHBoxLayout* FLegendas;
    controles::TBotaoFocoC *FGravar, *FVoltar;
    controles::TAvisoC* FAviso;
};

// The program's V2 payment rules and data module, created on first use by
// the factory the program installs (its connection and context) and kept
// until exit; null without a factory.
inline TGancho<std::unique_ptr<pagamento::TPagamentoRestV2>()> FabricaPagamentoRestV2{"pagamento_telas::FabricaPagamentoRestV2"};
pagamento::TPagamentoRestV2* PagamentoRestV2();
// Drops the kept rules and window (before their connection is closed).
void LiberarPagamentoRestV2();

// Installs the receipt screens behind EmitirCupomV2 (consumer screen on the
// connection given, the application curtain around it).
void InstalarTelasCupomV2(std::function<bd::Conexao*()> AConexao);

// The opener the V2 board and the delivery routines call (TFPagamentoRestV2::Executar).
bool AbrirPagamentoRestV2(int ACodigo, TTipoPagamentoRestV2 ATipo, bool APorCliente = false,
                          const QString& ACliente = {});

} // namespace mesalto::pagamento_telas
