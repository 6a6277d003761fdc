#pragma once
// "Aceite automático": one switch per active marketplace store deciding
// whether its new orders are accepted and imported without the operator.

#include "entrega/aceite_automatico_regras.h"
#include "mesa_telas/dialogos_v2.h"
#include "plataforma/dados/conjunto.h"

#include <QHash>

class QLabel;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TListaCardsC;
class TCheckC;
class TBadgeC;
class TRotuloC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

class TFAceiteAutomaticoRestV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    explicit TFAceiteAutomaticoRestV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    // True only when it closed after a successful save.
    static bool Executar(bd::Conexao& AConexao);

    void CarregarLojas();
    void Salvar();
    // The switch of a store, as a click on its card's check would set it.
    void Marcar(int ACodLoja, bool ALigado);
    // Lets the card list prepare card `AIndice`, as before painting it.
    void PrepararCard(int AIndice);

    const QHash<int, bool>& Marcados() const { return FMarcados; }
    dados::ConjuntoDados& Lojas() { return cdsLojas; }
    controles::TListaCardsC* Lista() const { return lstLojas; }
    controles::TCheckC* Check() const { return chkLigado; }
    controles::TBadgeC* Badge() const { return bdgPlataforma; }
    controles::TRotuloC* Efeito() const { return lblEfeito; }
    controles::TRotuloC* Loja() const { return txtLoja; }
    QLabel* Intro() const { return lblIntro; }
    QLabel* Contador() const { return lblContador; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AtualizarContador();
    bd::Conexao& FConexao;
    QVector<entrega::TLojaAceite> FLojas;
    bool FCarregada = false;
    QHash<int, bool> FMarcados;
    dados::ConjuntoDados cdsLojas;
    QLabel *lblIntro, *lblContador;
    controles::TListaCardsC* lstLojas;
    controles::TCheckC* chkLigado;
    controles::TBadgeC* bdgPlataforma;
    controles::TRotuloC *txtLoja, *lblEfeito;
};

} // namespace mesalto::entrega_telas
