#pragma once
// The V2 pay-by-item screen: the item cards to mark, the payment form, the
// value to pay with the received value and change, split and revert. Binds
// TRegrasPagamentoProdutoRestV2.

#include "pagamento_telas/regras_pagamento_produto_rest_v2.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace mesalto::controles {
class TAvisoC;
class TBotaoFocoC;
}

namespace mesalto::pagamento_telas {

class TFPagamentoProdutoRestV2 : public QDialog {
    Q_OBJECT
public:
    TFPagamentoProdutoRestV2(pagamento::TPagamentoRestV2& AConta, pagamento::TPagamentoLegado& ALegado, int ACodPedido,
                             const QString& ANomeMesa, bool APorCliente, const QString& ACliente,
                             TAcoesPagamentoProdutoV2 AAcoes = {}, QWidget* APai = nullptr);
    ~TFPagamentoProdutoRestV2() override;

    // Prepares the order's rows, shows the screen modally; true whenever it closes.
    static bool Executar(pagamento::TPagamentoRestV2& AConta, int ACodPedido, const QString& ANomeMesa,
                         bool APorCliente, const QString& ACliente);

    TRegrasPagamentoProdutoRestV2& Regras() { return FRegras; }
    QWidget* Cards() const { return FCards; }
    QLabel* ValorPagar() const { return FValor; }
    QLabel* Marcados() const { return FMarcados; }
    QLabel* Troco() const { return FTroco; }
    QLabel* Recebido() const { return FRecebido; }
    controles::TBotaoFocoC* BotaoPagar() const { return FPagar; }
    QComboBox* Formas() const { return FFormas; }
    // Clicks on the index-th card (marking).
    void ClicarCard(int AIndice);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Pintar();
    int FocoCard() const { return FFoco; }

    TRegrasPagamentoProdutoRestV2 FRegras;
    int FFoco = 0;
    bool FPintando = false;
    QLabel *FPill, *FContagem, *FValor, *FMarcados, *FDica, *FRecebido, *FTroco;
    QWidget* FCards;
    QVBoxLayout* FLayoutCards;
    QComboBox* FFormas;
    controles::TBotaoFocoC* FPagar;
    controles::TAvisoC* FAviso;
};

} // namespace mesalto::pagamento_telas
