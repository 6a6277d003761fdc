#pragma once
// The two courier dialogs of a delivery: the V2 card picker, which writes the
// choice itself, and the older lookup dialog, which only returns the chosen
// employee (0: remove the courier).

#include "entrega/classica_entregador.h"
#include "mesa_telas/dialogos_v2.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TBotaoFocoC;
class TEditC;
class TListaCardsC;
} // namespace mesalto::controles

namespace mesalto::entrega_classica_telas {

class TFEntregadorRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    TFEntregadorRestV2(bd::Conexao& c, int ACodEntrega, QWidget* APai = nullptr);
    // True when the form set or removed the courier.
    static bool Executar(bd::Conexao& c, int ACodEntrega);

    controles::TEditC* Busca() const { return edBusca; }
    controles::TListaCardsC* Lista() const { return lstEntregadores; }
    controles::TBotaoFocoC* BotaoVoltar() const { return BotaoCancelar(); }
    controles::TBotaoFocoC* BotaoSemEntregador() const { return btSemEntregador; }
    controles::TBotaoFocoC* BotaoEscolher() const { return BotaoConfirmar(); }
    const entrega::TRegrasEntregadorV2& Regras() const { return FRegras; }

    void Recarregar();
    void Escolher();
    void SemEntregador();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool tratarTecla(QKeyEvent* e);

    entrega::TRegrasEntregadorV2 FRegras;
    controles::TEditC* edBusca;
    controles::TListaCardsC* lstEntregadores;
    controles::TBotaoFocoC* btSemEntregador;
    bool FMostrado = false;
};

class TFInformarEntregador : public QDialog {
    Q_OBJECT
public:
    explicit TFInformarEntregador(bd::Conexao& c, QWidget* APai = nullptr);
    // False when cancelled; ACodFuncionario 0 asks to remove the courier.
    static bool Executar(bd::Conexao& c, int& ACodFuncionario);

    int CodFuncionario = 0;
    QComboBox* Lookup() const { return dblEntregador; }
    QPushButton* BotaoGerar() const { return btnGerar; }
    QPushButton* BotaoCancelar() const { return btnCancelar; }
    void Gerar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& FConexao;
    QComboBox* dblEntregador;
    QPushButton *btnGerar, *btnCancelar;
};

} // namespace mesalto::entrega_classica_telas
