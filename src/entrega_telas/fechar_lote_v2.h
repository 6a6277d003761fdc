#pragma once
// "Fechar pedidos em lote": binds TRegrasFecharEmLoteV2 to a filter bar
// (search, De, Até), the grid of orders in progress with their payment chip
// and marks, and the two buttons "Marcar quitados" (F2) and "Fechar" (F3).

#include "entrega/fechar_lote_v2.h"
#include "mesa_telas/dialogos_v2.h"

class QLabel;

namespace mesalto::controles {
class TDBGridCv2;
class TDataC;
}

namespace mesalto::entrega_telas {

class TFFecharEmLoteRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFFecharEmLoteRestV2(entrega::TDMEntrega& ADM, QWidget* APai = nullptr);
    // The number of orders closed while it was open.
    static int Executar(entrega::TDMEntrega& ADM);

    entrega::TRegrasFecharEmLoteV2& Regras() { return FRegras; }
    controles::TDBGridCv2* Grade() const { return FGrade; }
    controles::TEditC* Busca() const { return FBusca; }
    controles::TDataC* De() const { return FDe; }
    controles::TDataC* Ate() const { return FAte; }
    controles::TBotaoFocoC* BotaoMarcar() const { return BotaoCancelar(); }
    controles::TBotaoFocoC* BotaoFecharLote() const { return BotaoConfirmar(); }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    void Carregar();
    void MarcarQuitados();
    void Fechar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Pintar();
    void aviso(const QString& ATexto, mesa::TTomAvisoV2 ATom);
    entrega::TRegrasFecharEmLoteV2 FRegras;
    controles::TDBGridCv2* FGrade;
    controles::TEditC* FBusca;
    controles::TDataC *FDe, *FAte;
    bool FDesmarcando = false;
    QString FUltimoAviso;
};

} // namespace mesalto::entrega_telas
