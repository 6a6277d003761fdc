#pragma once
// What the two routine settings forms share: the message with its field
// menu (F4) and character count, the preview balloon, "Enviar um teste", the
// rule count that runs 400 ms after the last change, the load when first
// shown, and Esc / F3 / F4.

#include "crm/tipos.h"
#include "crm_telas/janela_crm.h"

#include <QTimer>

class QVBoxLayout;

namespace mesalto::controles {
class TMemoC;
class TMenuAcoesC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

struct TTextosFormRotinaCrm {
    QString Titulo;
    QString Gravar;
    int MaximoMensagem = 0;
    QString InfoMensagem;
    QString DicaInserir;
    QString AjudaParar;
    QString DicaTeste;
};

class TFormRotinaCrm : public TJanelaCrm {
    Q_OBJECT
public:
    TFormRotinaCrm(const TTextosFormRotinaCrm& textos, controles::TIconeC icone, int largura, int altura,
                   QWidget* pai = nullptr);

    virtual void Carregar() = 0;
    virtual void AtualizarPrevia() = 0;
    virtual void EnviarTeste() = 0;
    virtual void Gravar() = 0;
    // The placeholder of the menu key at the memo's cursor, replacing the selection.
    void InserirCampo(const QString& chave);
    int Contagens() const { return FContagens; }

    controles::TPanelTituloC *pnMensagem, *pnPrevia;
    controles::TMemoC* mmMensagem;
    controles::TBotaoC *btInserirCampo, *btTeste;
    controles::TPainelC* pnBalao;
    controles::TRotuloC *lbPrevia, *lbPreviaParar;
    controles::TMenuAcoesC* menuCampos;
    QTimer tmContar;

protected:
    bool Tecla(int tecla) override;
    void showEvent(QShowEvent* e) override;
    // The count of who the rule reaches (the timer's handler).
    virtual void Contar() = 0;
    virtual void FocoInicial() = 0;
    // A rule field changed: the count runs 400 ms after the last change.
    void RegraMudou();
    QVBoxLayout* LayoutDoBalao() const { return FLayoutBalao; }
    void ContouMaisUma() { ++FContagens; }

    crm::TCasaCrm FCasa;
    bool FCarregando = false;

private:
    QVBoxLayout* FLayoutBalao = nullptr;
    bool FCarregado = false;
    int FContagens = 0;
};

} // namespace mesalto::crm_telas
