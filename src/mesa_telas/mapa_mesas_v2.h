#pragma once
// The V2 board's table page: the map of table cards with its filters and
// search, the header of the table on screen, its consumption and totals. A
// reload keeps both scroll positions and reads the consumption again only when
// the table's signature changed (or when forced).

#include "mesa/dm_restaurante_v2.h"
#include "mesa/mesa_na_tela_v2.h"
#include "mesa/quadro_principal_v2.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mesalto::controles {
class TListaCardsC;
class TPanelTituloC;
} // namespace mesalto::controles

namespace mesalto::mesa_telas {

class TMapaMesasV2 : public QWidget {
    Q_OBJECT
public:
    TMapaMesasV2(mesa::TDMRestauranteV2& ADM, QWidget* AParent = nullptr);

    void AbrirMapa();
    void RecarregarMapa(bool AForcarConsumo);
    void MostrarMesaSelecionada(bool ARecarregarConsumo);
    void LimparMesaSelecionada();
    void AtualizarContadoresMapa();
    void AtualizarCabecalhoConsumo();
    void AtualizarPillMapa();
    void ImprimirProducaoPendente();

    int CodMesaNaTela() const { return FCodMesaNaTela; }
    QString Pill() const { return FPill; }
    // Times the consumption was read (a tick with nothing changed reads none).
    int CargasDoConsumo() const { return FCargasConsumo; }

    // Sends the pending production of an order; the caller's notice follows.
    std::function<void(int ACodPedido)> EnviarParaProducao;
    std::function<void(const QString&, mesa::TTomAvisoV2)> Avisar;
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };
    // "permitirlancaritensmesaconta".
    std::function<bool()> PermitirLancarComConta = [] { return false; };

    controles::TListaCardsC* ListaMesas() const { return lstMesas; }
    controles::TListaCardsC* ListaItens() const { return lstItens; }
    QLineEdit* BuscaMesa() const { return edBuscaMesa; }
    QPushButton* BotaoFiltro(mesa::TFiltroMesasV2 AFiltro) const { return FBotoes[int(AFiltro)]; }
    controles::TPanelTituloC* PainelMesas() const { return ptMesas; }
    controles::TPanelTituloC* PainelConsumo() const { return ptConsumo; }
    QLabel* Rotulo(const QString& ANome) const;

private:
    void filtrar(mesa::TFiltroMesasV2 AFiltro);
    void localizarMesaNaTela();
    void preencher(const mesa::TTextosMesaNaTela& t, bool AComMesa);
    QString assinatura();
    void soltarDepois();

    mesa::TDMRestauranteV2& FDM;
    controles::TPanelTituloC *ptMesas, *ptConsumo;
    QLineEdit* edBuscaMesa;
    QPushButton* FBotoes[4];
    controles::TListaCardsC *lstMesas, *lstItens;
    QLabel *lblSelNumero, *bdgSelEstado, *lblSelAbertura, *lblSelGarcom, *lblSelPessoas, *lblSelTotal,
        *lblSelPorPessoa, *lblTotProdutos, *lblTotItens, *lblTotServicoRotulo, *lblTotServico, *lblTotComissao;
    mesa::TFiltroMesasV2 FFiltro = mesa::TFiltroMesasV2::fmTodas;
    int FCodMesaNaTela = 0;
    QString FNomeMesaNaTela, FAssinaturaDoConsumo, FPill;
    bool FMesaNaTelaAberta = false, FMesaNaTelaTravada = false, FRecarregando = false;
    int FCargasConsumo = 0, FMesaMarcada = 0;
};

} // namespace mesalto::mesa_telas
