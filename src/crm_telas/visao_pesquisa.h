#pragma once
// The panel's view of the satisfaction survey: the surveys of the last day
// one went out with each order's answer, the day's counts and satisfaction,
// and the bad answers still waiting for a personal reply ("Responder no
// Vozzi", "Tratado"). F2 opens the survey settings, F9 the Vozzi web panel.

#include "crm_telas/visao_crm.h"
#include "plataforma/dados/consulta.h"

#include <memory>

namespace mesalto::controles {
class TBarraGridC;
class TBotaoC;
class TBotaoFocoC;
class TDBGridCv2;
class TFichaC;
class TListaCardsC;
class TPanelTituloC;
class TProgressoC;
class TRotuloC;
} // namespace mesalto::controles

namespace mesalto::crm_telas {

class TFrCrmPesquisa : public TVisaoRotinaCrm {
    Q_OBJECT
public:
    explicit TFrCrmPesquisa(QWidget* pai = nullptr);
    ~TFrCrmPesquisa() override;

    QString Rotina() const override { return QStringLiteral("PESQUISA"); }
    void Ligar(TContextoPainelCrm* contexto) override;
    void Carregar() override;
    void Mostrar() override;
    TCardRotinaCrm Card() const override;
    void Focar() override;
    bool LimparBusca() override;
    void Configurar() override;
    void Agir() override;

    // The settings form (tests replace it): customer and order -> saved.
    std::function<bool(const QString&, const QString&)> AbrirConfiguracao;

    // The two card actions, for the card of that send-row key.
    void ResponderNoVozzi(int codcrmenvio);
    void MarcarTratado(int codcrmenvio);
    void Buscar(const QString& texto);
    void MostrarChips();
    const crm::TDiaPesquisa& Dia() const { return FDia; }
    // Where the two buttons of a card lie (the card's rectangle given).
    static QRect RetanguloBotao(const QRect& card, int qual);
    // The hover hint of a card button, and the one under a point of the list
    // (empty off the buttons), with the button's place on the list.
    static QString DicaDoBotao(int qual);
    QString DicaEm(const QPoint& pontoNaLista, QRect* area = nullptr) const;

    controles::TPanelTituloC* pnPesquisas = nullptr;
    controles::TBarraGridC* brPesquisas = nullptr;
    controles::TDBGridCv2* grPesquisas = nullptr;
    controles::TPanelTituloC* pnRespostas = nullptr;
    controles::TProgressoC* pgRespostas = nullptr;
    controles::TFichaC* fcRespostas = nullptr;
    controles::TRotuloC* lbSatisfeitos = nullptr;
    controles::TPanelTituloC* pnParaTratar = nullptr;
    controles::TListaCardsC* lstTratar = nullptr;
    controles::TBotaoC* btConfigurar = nullptr;
    controles::TBotaoFocoC* btAbrirVozzi = nullptr;
    dados::Consulta* QPesquisas() const { return FPesquisas.get(); }
    dados::Consulta* QTratar() const { return FTratar.get(); }
    dados::ConjuntoDados* vtRespostas = nullptr;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void MostrarRespostas();
    void PintarCard(QPainter& p, const QRect& r, int indice);

    std::unique_ptr<dados::Consulta> FPesquisas, FTratar;
    crm::TConfigPesquisa FPesquisa;
    crm::TDiaPesquisa FDia;
    QString FBusca;
};

} // namespace mesalto::crm_telas
