#pragma once
// The first-generation AnotaAI panel without widgets: the new-order alert,
// the three lists with their searches, and what each card action does.

#include "integracao_legado/integracao_anotaai.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace mesalto::shell { class TLeitorSegundoPlano; }

namespace mesalto::integracao {

class TDMAnotaAI : public QObject {
public:
    explicit TDMAnotaAI(bd::Conexao& c, QObject* parent = nullptr);
    ~TDMAnotaAI() override;

    QTimer tmAlertanovoPedido;
    int CodUltimoPedido = 0;
    bool PainelAberto = false;
    // The bell: a file played in a loop; an empty name stops it.
    std::function<void(const QString& Arquivo)> TocarSom;
    // Refreshes the "new" and "in production" columns of the open panel.
    std::function<void()> AtualizarColunasAbertas;

    // Off: nothing. On: the last code now, the bell at once when an order
    // waits, and the tick started.
    void IniciarMonitorAnotaAI();
    // The check in place (reads on this connection).
    void AlertaNovoPedido();
    // The timer's: its readings on a thread of their own, applied when they
    // come back; a tick while one is out does nothing.
    void AlertaNovoPedidoEmSegundoPlano();
    void PararSom();

private:
    void Tocar();
    void aplicarUltimo(int ACodUltimo, bool AAceiteAutomatico);
    bd::Conexao& m_c;
    std::unique_ptr<shell::TLeitorSegundoPlano> m_leitor;
};

struct TCartaoAnotaAI {
    int CodAnotaAiPedido = 0, NumeroPedido = 0, CodEntrega = 0;
    QString Id, Tipo, HoraPedido, HorarioMaximo, Cliente, Telefone, DescricaoPagamento, Endereco, ErroImportacao,
        EntregaImportada;
    double ValorTotal = 0;
};
// A column ("0" new, "1" in production, "2" ready), newest first; the number
// and the name are typed searches (bound values, name case-insensitive).
QList<TCartaoAnotaAI> ListarCartoesAnotaAI(bd::Conexao& c, const QString& check, const QString& numero = {},
                                          const QString& nome = {});

enum class TAcaoCartaoAnotaAI { Aceitar, Cancelar, Alertas, Pronto, Importar, Finalizar, Opcoes };
// The actions of a column's cards, in the order they show.
QList<TAcaoCartaoAnotaAI> AcoesDaColunaAnotaAI(int coluna);
// The label under an action's image.
QString RotuloAcaoCartao(TAcaoCartaoAnotaAI acao);
// The hint of the action's button ("Aceitar Pedido"); empty for "Importar" and "Opções".
QString DicaAcaoCartao(TAcaoCartaoAnotaAI acao);
// The refusal shown instead of acting ("Pedido Não Importado", "Pedido Já
// Importado"), empty when the action goes ahead.
QString RecusaAcaoCartao(TAcaoCartaoAnotaAI acao, const TCartaoAnotaAI& cartao);
// The text of "Alertas".
QString TextoAlertasCartao(const TCartaoAnotaAI& cartao);

// What a card action does. A refusal is shown and nothing else happens;
// "Alertas" only shows its text; "Opções" opens the options form and
// reloads; every other action runs inside the loading window and the lists
// are reloaded afterwards, also when it throws (the error passes on).
class TAcoesCartaoAnotaAI {
public:
    explicit TAcoesCartaoAnotaAI(TIntegracaoAnotaAI& integracao) : m_i(integracao) {}
    std::function<void(bool Inicio)> Carregando;
    std::function<void()> AbreListasPainel;
    std::function<void(const QString& Id)> AbrirOpcoes;

    void Executar(TAcaoCartaoAnotaAI acao, const TCartaoAnotaAI& cartao);

private:
    TIntegracaoAnotaAI& m_i;
};

} // namespace mesalto::integracao
