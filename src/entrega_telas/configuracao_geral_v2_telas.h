#pragma once
// "Configurações gerais da integração": how the delivery board behaves, which
// local payment form each platform payment kind becomes, how a platform
// discount is booked and who prints imported orders.

#include "entrega/configuracao_geral_regras.h"
#include "mesa_telas/dialogos_v2.h"

#include <QVector>
#include <functional>

class QStackedWidget;

namespace mesalto::bd {
class Conexao;
}
namespace mesalto::controles {
class TAbasC;
class TBotaoC;
class TCheckC;
class TComboC;
class TEditC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

class TFConfiguracaoGeralV2 : public mesa_telas::TJanelaDialogoV2 {
    Q_OBJECT
public:
    enum TAba { abGeral, abFormas, abDesconto, abImpressao };
    explicit TFConfiguracaoGeralV2(bd::Conexao& AConexao, QWidget* APai = nullptr);
    // True after a save.
    static bool Executar(bd::Conexao& AConexao, std::function<void(QObject*)> AOnZerarSequencia = {});

    // The board's reset of the daily numbering; the button shows only when set.
    std::function<void(QObject* Sender)> OnZerarSequencia;
    // The refusal dialog (title, text, detail).
    std::function<void(const QString&, const QString&, const QString&)> Informar;

    void Carregar();
    void Salvar();
    int AbaAtiva() const;
    void AtivarAba(int AAba);

    controles::TCheckC *chkSolicitarEntregador, *chkOcultarBalcao, *chkPronto, *chkEmRota, *chkFinalizado,
        *chkDescontoComoPagamento, *chkImpressaoIntegrador, *chkImpressaoPainel;
    controles::TEditC* edRefresh;
    QVector<controles::TComboC*> cbFormas; // one per payment kind, in screen order
    controles::TComboC* cbFormaDesconto;
    controles::TBotaoC* btnZerarSequencia;
    controles::TAbasC* Abas() const { return FAbas; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bd::Conexao& FConexao;
    QVector<entrega::TFormaDaLista> FFormas;
    controles::TAbasC* FAbas;
    QStackedWidget* FPaginas;
};

// Installs this screen and the automatic acceptance behind the board's openers.
void InstalarConfiguracoesDeliveryV2(bd::Conexao& AConexao);

} // namespace mesalto::entrega_telas
