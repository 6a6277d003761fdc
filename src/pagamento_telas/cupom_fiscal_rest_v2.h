/*
 * Declares a modal dialog meant to be used in a fixed order: construct, Preparar, show, then read
 * the choice from the rules. Executar does all of it in one call, while the accessors let a caller
 * drive the dialog and inspect its widgets.
 */
#pragma once
// "Cupom fiscal": asks whether to issue the receipt and for whom. Binds
// TRegrasCupomFiscalRestV2.

#include "mesa_telas/dialogos_v2.h"
#include "pagamento_telas/regras_cupom_fiscal_rest_v2.h"

#include <optional>

namespace mesalto::controles {
class TEditC;
class TTecladoNumericoC;
}

namespace mesalto::pagamento_telas {

class TFCupomFiscalRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFCupomFiscalRestV2(bd::Conexao& AConexao, std::optional<bool> ATeclado = std::nullopt, QWidget* APai = nullptr);
    ~TFCupomFiscalRestV2() override;
    // Creates the rules; a dialog shown without this call stays unfilled.
    void Preparar(TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa, const QString& APill, const QString& ASituacao,
                  double AValor);
    // AEscolha is written only when the result is true.
    static bool Executar(bd::Conexao& AConexao, TOrigemCupomV2 AOrigem, int ACodigo, int ACodCaixa,
                         const QString& APill, const QString& ASituacao, double AValor, TEscolhaCupomV2& AEscolha);

    // Null until Preparar has run. The dialog keeps ownership, so the pointer dies with it or with
    // the next Preparar.
    TRegrasCupomFiscalRestV2* Regras() const { return FRegras.get(); }
    controles::TEditC* Documento() const { return FDocumento; }
    controles::TEditC* Nome() const { return FNome; }
    QLabel* SeloDocumento() const { return FSelo; }
    QWidget* PainelConsumidor() const { return FPainel; }
    QLabel* SeloConsumidor() const { return FSeloConsumidor; }
    QLabel* TextoConsumidor() const { return FTextoConsumidor; }
    QLabel* Nota() const { return FNota; }
    QLabel* Valor() const { return FValor; }
    QLabel* Caixa() const { return FCaixa; }
    // "Emitir cupom": closes with OK when the document allows.
    void Emitir();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void PintarSelo();

    // A reference, not a copy: the connection must outlive the dialog.
    bd::Conexao& FConexao;
    bool FTeclado;
    std::unique_ptr<TRegrasCupomFiscalRestV2> FRegras;
    QString FPillTexto, FSituacaoTexto;
    double FValorConta = 0;
    // Created in the constructor with Qt parents, which delete them.
    QLabel *FSituacao, *FValor, *FCaixa, *FSelo, *FSeloConsumidor, *FTextoConsumidor, *FNota;
    QWidget* FPainel;
    controles::TEditC *FDocumento, *FNome;
    controles::TTecladoNumericoC* FTecladoNumerico;
};

} // namespace mesalto::pagamento_telas
