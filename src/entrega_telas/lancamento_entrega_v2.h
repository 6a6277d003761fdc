/*
 * Declares the order entry window, whose state lives mostly in the rules object it owns while the
 * widgets show that state. Executar is the usual entry: it runs the window modally and reports
 * whether the order was closed. The accessors expose widgets and rules for use from outside, and
 * the private methods paint, move the focus and resolve the search.
 */
#pragma once
// "Lançamento": one counter or delivery order from its creation to its
// closing or cancellation. Binds TRegrasLancamentoEntregaV2: header, search
// with suggestions, value fields, item list, delivery note and totals; the
// keys Enter, Esc, Del, F2, F3, F4, F6 and F9.

#include "entrega/avisos_dialogos_v2.h"
#include "entrega/lancamento_entrega_v2.h"
#include "entrega_telas/cards_itens_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <memory>

class QCheckBox;
class QLabel;

namespace mesalto::mesa {
// Declared only by name, so the destructor has to be defined where these types are complete.
class TDMComumRestV2;
}
namespace mesalto::mesa_telas {
class TCachesComumRestV2;
}
namespace mesalto::controles {
class TCacheImagensC;
class TListaCardsC;
class TMemoC;
}

namespace mesalto::entrega_telas {

class TFLancamentoEntregaRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFLancamentoEntregaRestV2(entrega::TDMEntrega& ADM, int ACodEntrega, QWidget* APai = nullptr);
    ~TFLancamentoEntregaRestV2() override;
    // True when the order was closed here.
    static bool Executar(entrega::TDMEntrega& ADM, int ACodEntrega);

    // The reference is valid while the window lives.
    entrega::TRegrasLancamentoEntregaV2& Regras() { return *FRegras; }
    controles::TEditC* Busca() const { return FBusca; }
    controles::TEditC* Numero() const { return FNumero; }
    controles::TEditC* Quantidade() const { return FQtd; }
    controles::TEditC* Unitario() const { return FUnit; }
    controles::TEditC* Total() const { return FTotal; }
    controles::TEditC* Observacao() const { return FObs; }
    // One card per line of the order; the elements of its template.
    controles::TListaCardsC* Itens() const { return FItens; }
    const TCardsDeItensV2& CardsItens() const { return FCards; }
    controles::TCacheImagensC* CacheFotos() const;
    controles::TMemoC* ObservacaoEntrega() const { return FMemo; }
    QLabel* RotuloBusca() const { return FRotuloBusca; }
    QLabel* Cliente() const { return FCliente; }
    QLabel* Endereco() const { return FEndereco; }
    QLabel* TipoPedido() const { return FTipo; }
    QLabel* TituloItens() const { return FTituloItens; }
    // AIndice runs from 0 to 3: products, delivery fee, discount and total. It is not
    // range-checked.
    QLabel* TotalTexto(int AIndice) const { return FTotais[AIndice]; }
    QLabel* TotalRotulo(int AIndice) const { return FRotulosTotais[AIndice]; }
    QLabel* RotuloObservacao() const { return FRotuloObs; }
    QCheckBox* Aplicativo() const { return FAplicativo; }
    // Accepts inserir, alterar, apagar, cliente and repetir; any other name gives nullptr.
    controles::TBotaoFocoC* Botao(const QString& ANome) const;
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    void Lancar();

public slots:
    // Leaving always goes through the order's cancellation (or its closing).
    void reject() override {
        // When Cancelar returns false the window stays open with the order intact on screen. Sair
        // ends the dialog without coming back through this method.
        if (FRegras->Cancelar())
            Sair(false);
    }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void PintarCabecalho();
    void PintarItem();
    void PintarItens();
    bool ListaTemFoco() const;
    void Focar(entrega::TCampoEntregaV2 ACampo);
    bool PodeFocar(entrega::TCampoEntregaV2 ACampo) const;
    entrega::TCampoEntregaV2 CampoDe(QObject* o) const;
    void DepoisDeEscolher();
    void Resolver();
    void Sair(bool AFechou);

    entrega::TDMEntrega& FDM;
    int FCodEntrega;
    // The order of these four members matters. They are destroyed from last to first, so the rules
    // and the photo cache go before the common module they refer to.
    std::unique_ptr<mesa::TDMComumRestV2> FComum;
    std::unique_ptr<mesa_telas::TCachesComumRestV2> FFotos;
    std::unique_ptr<entrega::TRegrasLancamentoEntregaV2> FRegras;
    std::unique_ptr<entrega::TAvisoDialogosRegistrado> FRegistro;
    // The widgets are raw pointers because their Qt parents delete them.
    controles::TEditC *FBusca, *FNumero, *FQtd, *FUnit, *FTotal, *FObs;
    controles::TListaCardsC* FItens;
    // Its Nome stays null until the first showEvent mounts the cards.
    TCardsDeItensV2 FCards;
    controles::TMemoC* FMemo;
    QLabel *FRotuloNumero, *FNumeroFixo, *FCliente, *FFone, *FEndereco, *FTipo, *FAbertura, *FRotuloBusca, *FTituloItens;
    QLabel* FTotais[4];
    QLabel* FRotulosTotais[4] = {};
    QLabel* FRotuloObs = nullptr;
    QCheckBox* FAplicativo;
    QList<QPair<QString, controles::TBotaoFocoC*>> FBotoes;
    QString FUltimoAviso;
    // True while a Pintar method writes to the widgets. The search and price box handlers return
    // early on it.
    bool FPintando = false;
};

} // namespace mesalto::entrega_telas
