#pragma once
// The first-generation AnotaAI panel without widgets: the new-order alert,
// the three lists with their searches, and what each card action does.

#include "integracao_legado/integracao_anotaai.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace mesalto::integracao {

class TDMAnotaAI : public QObject {
public:
    explicit TDMAnotaAI(bd::Conexao& c, QObject* parent = nullptr);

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
    void AlertaNovoPedido();
    void PararSom();

private:
    void Tocar();
    bd::Conexao& m_c;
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

enum class TAcaoCartaoAnotaAI { Aceitar, Cancelar, Alertas, Pronto, Importar, Finalizar };
// The refusal shown instead of acting ("Pedido Não Importado", "Pedido Já
// Importado"), empty when the action goes ahead.
QString RecusaAcaoCartao(TAcaoCartaoAnotaAI acao, const TCartaoAnotaAI& cartao);
// The text of "Alertas".
QString TextoAlertasCartao(const TCartaoAnotaAI& cartao);

} // namespace mesalto::integracao
