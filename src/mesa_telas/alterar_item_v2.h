#pragma once
// The item change dialog: binds the rules of src/mesa (preview, checks,
// saving through the table controller or the delivery routines) to a value
// field, the totals, the reprint switch and an on-screen keypad on touch
// workstations.

#include "mesa/alterar_item_v2.h"
#include "mesa_telas/dialogos_v2.h"

namespace mesalto::controles {
class TCheckFocoC;
class TTecladoNumericoC;
class TEditC;
class TValorC;
class TFotoCardC;
class TCacheImagensC;
}
namespace mesalto::mesa {
class TDMComumRestV2;
}

namespace mesalto::mesa_telas {

class TFAlterarItemRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    // ATeclado: the keypad column (else the workstation's setting).
    TFAlterarItemRestV2(mesa::TController_Mesa* AControlador, mesa::IItemEntregaV2* AEntrega,
                        std::optional<bool> ATeclado = std::nullopt, QWidget* APai = nullptr);
    void Preparar(int ASequencia, mesa::TModoAlterarItemV2 AModo, const QString& AUnidade, bool AFracionavel,
                  mesa::TOrigemItemV2 AOrigem);
    static bool Executar(mesa::TController_Mesa* AControlador, mesa::IItemEntregaV2* AEntrega, int ASequencia,
                         mesa::TModoAlterarItemV2 AModo, const QString& AUnidade, bool AFracionavel,
                         mesa::TOrigemItemV2 AOrigem, mesa::TDMComumRestV2* ADM = nullptr);
    // The product photo comes in batches from the common data module.
    void UsarFotosDe(mesa::TDMComumRestV2& ADM);

    bool Alterou() const { return FAlterou; }
    // The inner edit of the mode's value control.
    QLineEdit* Valor() const { return FValor; }
    // The mode's value control (the only one visible).
    controles::TValorC* MolduraValor() const { return FMolduraValor; }
    controles::TValorC* CampoDoModo(mesa::TModoAlterarItemV2 AModo) const { return FCampos[int(AModo)]; }
    QLabel* TotalAgora() const { return FTotalAgora; }
    QLabel* TotalDepois() const { return FTotalDepois; }
    QLabel* ItemNome() const { return FItemNome; }
    QWidget* Reimprimir() const { return FLinhaReimprimir; }
    controles::TCheckFocoC* MarcaReimprimir() const { return FReimprimir; }
    QLabel* RotuloReimprimir() const { return FRotuloReimprimir; }
    QLabel* DetalheReimprimir() const { return FDetalhe; }
    controles::TBotaoFocoC* ConfirmarCompacto() const { return FCompacto; }
    QWidget* Teclado() const;
    controles::TTecladoNumericoC* TecladoNumerico() const { return FTeclado; }
    controles::TFotoCardC* Foto() const { return FFoto; }
    controles::TCacheImagensC* CacheFotos() const { return FCacheFotos; }
    const mesa::TRegrasAlterarItemV2& Regras() const { return FRegras; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    double ValorDigitado() const;
    void AtualizarResumo();
    void Confirmar();

    mesa::TRegrasAlterarItemV2 FRegras;
    bool FTecladoNaTela;
    bool FAlterou = false;
    bool eventFilter(QObject* o, QEvent* e) override;

    QLabel *FItemNome, *FItemAgora, *FTotalAgora, *FTotalDepois, *FDetalhe, *FRotuloReimprimir;
    controles::TValorC* FCampos[4];
    controles::TValorC* FMolduraValor;
    QLineEdit* FValor;
    QWidget* FLinhaReimprimir;
    QWidget* FIconeReimprimir;
    controles::TCheckFocoC* FReimprimir;
    controles::TBotaoFocoC* FCompacto;
    QWidget* FColTeclado;
    controles::TTecladoNumericoC* FTeclado;
    controles::TFotoCardC* FFoto;
    controles::TCacheImagensC* FCacheFotos;
};

} // namespace mesalto::mesa_telas
