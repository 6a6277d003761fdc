#pragma once
// "Enviar produtos": the local products one marketplace store may receive,
// with the price sent at its level and where each one lands (new, already
// there, leaving), searched, filtered, marked and sent in one batch whose
// outcome is shown in a summary. Binds TEnviarProdutosRegras to a card list.

#include "entrega/enviar_produtos_regras.h"
#include "integracao/tipos.h"

#include <QDialog>
#include <functional>

namespace mesalto::bd { class Conexao; }
namespace mesalto::dados { class ConjuntoDados; }
namespace mesalto::integracao { class TIntegracaoDeliveryLoja; }
namespace mesalto::controles {
class TAvisoC;
class TBotaoC;
class TCheckC;
class TComboC;
class TEditC;
class TListaCardsC;
class TRotuloC;
class TToolbarC;
} // namespace mesalto::controles

namespace mesalto::entrega_telas {

// What the screen asks of the program; tests give their own.
struct TPortasEnviarProdutosV2 {
    std::function<QList<entrega::TProdutoEnvioV2>(integracao::TIntegracaoDeliveryLoja*)> Carregar;
    std::function<bool(const QString& ATitulo, const QString& AMensagem)> Confirmar;
    // Runs under the wait overlay.
    std::function<integracao::TResultadoPublicacaoLote(integracao::TIntegracaoDeliveryLoja*, const QList<int>&)> Publicar;
    std::function<void(const QString& ATitulo, const entrega::TResumoEnvioV2&)> MostrarResumo;
};

// The program's: the products of the database, the V2 confirmation, the
// delivery board service's batch publication and the summary dialog.
TPortasEnviarProdutosV2 PortasEnviarProdutosPadrao(bd::Conexao& c);

class TFEnviarProdutosRestV2 : public QDialog {
    Q_OBJECT
public:
    explicit TFEnviarProdutosRestV2(TPortasEnviarProdutosV2 APortas, QWidget* APai = nullptr);
    ~TFEnviarProdutosRestV2() override;

    // The store is not owned.
    void DefinirLoja(integracao::TIntegracaoDeliveryLoja* ALoja) { FLoja = ALoja; }
    static void Executar(bd::Conexao& c, integracao::TIntegracaoDeliveryLoja* ALoja);

    void Carregar();
    void Enviar();

    entrega::TEnviarProdutosRegras& Regras() { return FRegras; }
    dados::ConjuntoDados& Produtos() { return *cdsProdutos; }
    controles::TToolbarC* Titulo() const { return tbTitulo; }
    controles::TEditC* Busca() const { return edtBusca; }
    controles::TComboC* Grupo() const { return cbGrupo; }
    controles::TComboC* Situacao() const { return cbSituacao; }
    controles::TRotuloC* Contador() const { return lblContador; }
    controles::TListaCardsC* Lista() const { return lstProdutos; }
    controles::TCheckC* CheckEnviar() const { return chkEnviar; }
    controles::TRotuloC* LinhaGrupo() const { return lblGrupo; }
    controles::TRotuloC* Destino() const { return lblDestino; }
    controles::TBotaoC* BotaoMarcarTodos() const { return btnMarcarTodos; }
    controles::TBotaoC* BotaoDesmarcarTodos() const { return btnDesmarcarTodos; }
    controles::TBotaoC* BotaoEnviar() const { return btnEnviar; }
    controles::TBotaoC* BotaoFechar() const { return btnFechar; }
    QString UltimoAviso() const { return FUltimoAviso; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FiltroChange();
    void AplicarFiltro();
    void PrepararCard(int AIndice);
    void AtualizarContador();
    void MarcarTodos(bool AMarcado);
    void Avisar(const QString& ATexto);
    int CodigoCorrente() const;

    TPortasEnviarProdutosV2 FPortas;
    integracao::TIntegracaoDeliveryLoja* FLoja = nullptr;
    entrega::TEnviarProdutosRegras FRegras;
    dados::ConjuntoDados* cdsProdutos;
    controles::TToolbarC* tbTitulo;
    controles::TEditC* edtBusca;
    controles::TComboC *cbGrupo, *cbSituacao;
    controles::TRotuloC* lblContador;
    controles::TListaCardsC* lstProdutos;
    controles::TCheckC* chkEnviar;
    controles::TRotuloC *txtProduto, *lblGrupo, *txtPreco, *lblDestino;
    controles::TBotaoC *btnMarcarTodos, *btnDesmarcarTodos, *btnEnviar, *btnFechar;
    controles::TAvisoC* aviso;
    QString FUltimoAviso;
    bool FCarregando = false;
};

} // namespace mesalto::entrega_telas
