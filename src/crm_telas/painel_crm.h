#pragma once
// "Relacionamento com clientes": the routines with their state on the left,
// the messaging service's state and limits under them, and the view of the
// routine picked on the right. Every opening and every refresh reads the
// settings again, tests the service and lets each view rebuild its queue.

#include "crm_telas/janela_crm.h"
#include "crm_telas/visao_crm.h"

#include <memory>
#include <vector>

namespace mesalto::controles {
class TAvisoC;
class TBadgeC;
class TBotaoC;
class TListaCardsC;
class TPainelC;
class TPanelTituloC;
class TRotuloC;
class TToolbarC;
} // namespace mesalto::controles

namespace mesalto::dados {
class ConjuntoDados;
}

namespace mesalto::crm_telas {

class TFrCrmSumidos;
class TFrCrmPesquisa;

class TFCrmPainel : public TJanelaCrm {
    Q_OBJECT
public:
    explicit TFCrmPainel(QWidget* pai = nullptr);
    ~TFCrmPainel() override;

    // Shown only on a database with the send queue; else the dialog naming
    // the missing upgrade steps.
    static void Executar();

    void Atualizar();
    void Carregar();
    void TestarConexao();
    void Mostrar();
    void MostrarWhats();
    void MontarCards();
    void MostrarRotina(const QString& rotina);
    TVisaoRotinaCrm* VisaoAtual() const;
    QString RotinaAtual() const { return FRotinaAtual; }
    const std::vector<TVisaoRotinaCrm*>& Visoes() const { return FVisoes; }
    TContextoPainelCrm& Contexto() { return *FContexto; }
    bool MontandoRotinas() const { return FMontandoRotinas; }
    // The connection form behind btConexao (tests replace it).
    std::function<bool()> AbrirConexao;
    // Connection tests made (requests to the service).
    int Testes() const { return FTestes; }

    controles::TBotaoC* btAtualizar = nullptr;
    controles::TPanelTituloC* pnRotinas = nullptr;
    controles::TListaCardsC* lstRotinas = nullptr;
    controles::TPanelTituloC* pnWhats = nullptr;
    controles::TBadgeC* bdWhats = nullptr;
    controles::TRotuloC *lbWhatsHorario = nullptr, *lbWhatsIntervalo = nullptr, *lbWhatsMaximo = nullptr,
                        *lbWhatsFalha = nullptr;
    controles::TBotaoC* btConexao = nullptr;
    TFrCrmSumidos* frSumidos = nullptr;
    TFrCrmPesquisa* frPesquisa = nullptr;
    dados::ConjuntoDados* vtRotinas = nullptr;
    // Where a routine's card puts its title, in a card r with its state pill
    // of width larguraBadge (the pill sits on the queue's row).
    static QRect AreaDoTitulo(const QRect& r);
    static QRect AreaDoBadge(const QRect& r, int larguraBadge);

protected:
    void showEvent(QShowEvent* e) override;
    bool Tecla(int tecla) override;

private:
    void MostrarVisaoAtual();
    void CorrenteMudou();
    void PintarCard(QPainter& p, const QRect& r, int indice);

    std::unique_ptr<TContextoPainelCrm> FContexto;
    std::vector<TVisaoRotinaCrm*> FVisoes;
    QString FRotinaAtual;
    bool FMontandoRotinas = false;
    bool FMostrado = false;
    int FTestes = 0;
};

} // namespace mesalto::crm_telas
