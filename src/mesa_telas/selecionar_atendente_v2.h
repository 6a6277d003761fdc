#pragma once
// The two attendant choosers: the V2 card list with how many tables each
// attendant has open (its rules in src/mesa), and the older drop-down dialog
// of the classic routines. Both only return the choice; the caller saves it.

#include "mesa/selecionar_atendente_v2.h"
#include "mesa_telas/dialogos_v2.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::mesa {
class TDMRestauranteV2;
class TDMComumRestV2;
} // namespace mesalto::mesa
namespace mesalto::controles {
class TEditC;
class TListaCardsC;
} // namespace mesalto::controles

namespace mesalto::mesa_telas {

class TFSelecionarAtendenteRestV2 : public TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFSelecionarAtendenteRestV2(mesa::TDMRestauranteV2& ADM, mesa::TDMComumRestV2* AComum, QWidget* APai = nullptr);
    void Preparar(const QString& ATitulo, const QString& ANomeMesa, int ACodAtual);
    // False when cancelled; both outputs are cleared first.
    static bool Executar(mesa::TDMRestauranteV2& ADM, mesa::TDMComumRestV2* AComum, const QString& ATitulo,
                         const QString& ANomeMesa, int ACodAtual, int& ACodVendedor, QString& ANome);

    controles::TListaCardsC* Lista() const { return lstAtendentes; }
    controles::TEditC* Busca() const { return edBusca; }
    const mesa::TRegrasSelecionarAtendenteV2& Regras() const { return FRegras; }
    // A card picked by the operator (0: none).
    void Escolher(int ACodVendedor);
    void Recarregar();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* AObjeto, QEvent* AEvento) override;

private:
    void seguirEscolha();
    void confirmar();

    mesa::TDMRestauranteV2& FDM;
    mesa::TDMComumRestV2* FComum;
    mesa::TRegrasSelecionarAtendenteV2 FRegras;
    controles::TEditC* edBusca;
    controles::TListaCardsC* lstAtendentes;
    bool FMostrado = false;
};

// The older dialog: a drop-down of the active sellers with a blank first row.
class TFGetAtendente : public QDialog {
    Q_OBJECT
public:
    explicit TFGetAtendente(bd::Conexao& AConexao, QWidget* APai = nullptr);
    bool PodeCancelar = false;
    int codvendedor = 0;

    QComboBox* Vendedor() const { return dblVendedor; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    // The chosen code, 0 when cancelled.
    static int Executar(bd::Conexao& AConexao, int ACodVendedor, bool APodeCancelar);
    void Confirmar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bd::Conexao& FConexao;
    QComboBox* dblVendedor;
    QPushButton *btnConfirmar, *btnCancelar;
};

} // namespace mesalto::mesa_telas
