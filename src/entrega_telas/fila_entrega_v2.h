#pragma once
// "Entrega e balcão": the list of every counter and delivery order of a
// period with counters by type and status, the in-memory search and the
// actions on one order. Binds TRegrasFilaEntregaV2; the keys are the
// window's (F2-F11, Enter, Esc, typing goes to the search).

#include "entrega/avisos_dialogos_v2.h"
#include "entrega/fila_entrega_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <memory>

class QLabel;

namespace mesalto::controles {
class TBotaoC;
class TDBGridCv2;
class TDataC;
class TMenuAcoesC;
}

namespace mesalto::entrega_telas {

class TFListaEntregaBalcaoRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFListaEntregaBalcaoRestV2(entrega::TDMEntrega& ADM, const QString& ATipoInicial, QWidget* APai = nullptr);
    ~TFListaEntregaBalcaoRestV2() override;
    static void Executar(entrega::TDMEntrega& ADM, const QString& ATipoInicial);

    entrega::TRegrasFilaEntregaV2& Regras() { return *FRegras; }
    controles::TDBGridCv2* Grade() const { return FGrade; }
    controles::TEditC* Busca() const { return FBusca; }
    QLabel* TituloLista() const { return FTituloLista; }
    controles::TBotaoC* BotaoTipo(int ATag) const { return FTipos[ATag]; }
    controles::TBotaoC* BotaoStatus(int ATag) const { return FStatus[ATag]; }
    controles::TBotaoFocoC* Botao(const QString& AAcao) const;
    controles::TMenuAcoesC* MenuMais() const { return FMenuMais; }
    controles::TMenuAcoesC* MenuLinha() const { return FMenuLinha; }
    QString UltimoAvisoDado() const { return FUltimoAviso; }
    void Acao(const QString& AAcao);
    void Recarregar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool Tecla(QObject* AOrigem, QKeyEvent* e);
    void Pintar();
    void AjustarLarguras();
    QString FTipoInicial;
    std::unique_ptr<entrega::TRegrasFilaEntregaV2> FRegras;
    std::unique_ptr<entrega::TAvisoDialogosRegistrado> FRegistro;
    controles::TDBGridCv2* FGrade;
    controles::TEditC* FBusca;
    controles::TDataC *FDe, *FAte;
    QLabel* FTituloLista;
    controles::TBotaoC* FTipos[3];
    controles::TBotaoC* FStatus[4];
    QList<QPair<QString, controles::TBotaoFocoC*>> FBotoes;
    controles::TMenuAcoesC *FMenuMais, *FMenuLinha;
    QString FUltimoAviso;
};

} // namespace mesalto::entrega_telas
