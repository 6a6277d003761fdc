#pragma once
// Batch closing of counter and delivery orders still in progress on the
// board whose payments already cover their total. Closing here writes no
// payment, no till stamp, no sale: the payments stay in the till of whoever
// took them. Each order is closed in its own transaction with its row
// locked and its status and payments read again under the lock, so an order
// closed, cancelled or paid differently meanwhile is refused with its reason
// and the rest of the batch goes on.

#include "entrega/dm_entrega.h"
#include "mesa/acoes_v2.h"
#include "plataforma/dados/conjunto.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace mesalto::entrega {

// The order must still be "Aberta" (else "não está mais aberto") and its
// account must close (else the account's reason: "falta R$ ...", "sem
// pagamento lançado"); then it is "Fechada", filed under its request day on
// the board, and the dashboard hears of it after the commit.
bool FecharEntregaQuitadaV2(TDMEntrega& DM, int CodEntrega, QString& AMotivo);

// Colours of the payment chip (Windows values).
inline constexpr int CorQuitado = 5209390;
inline constexpr int CorFalta = 23480;
inline constexpr int CorSemPagamento = 7365724;

// "O pagamento (R$ ...) fica no caixa ..." of the confirmation; ASoma: what
// the payments of the orders left in the tills.
QString DetalheFecharEmLote(Currency ASoma, int AQtd, int AQtdOutroDia);

class TRegrasFecharEmLoteV2 {
public:
    explicit TRegrasFecharEmLoteV2(TDMEntrega& ADM);

    // The grid's rows: chave, pedido, detalhe, total, situacao, estado, busca.
    dados::ConjuntoDados Tabela;

    // "De" empty and "Até" yesterday at creation: today's orders stay out
    // until the operator moves "Até".
    QDate De, Ate;
    void Carregar();
    QString Pill() const;

    void DefinirBusca(const QString& ATexto);
    const QString& Busca() const { return FBusca; }

    // False (mark undone) with the notice for an order that is not paid.
    bool Marcar(const QString& AChave, bool AMarcado, QString& AAviso);
    bool Marcado(const QString& AChave) const { return FMarcados.contains(AChave); }
    void MarcarQuitados();
    // In load order.
    QStringList ChavesMarcadas() const;
    QString TextoFechar() const;
    bool PodeFechar() const { return !FMarcados.isEmpty(); }
    bool PodeMarcarQuitados() const;

    // "Fechar": question, overlay, one close per order, report. AAviso gets
    // the notice text (warning without marks, success when all closed); the
    // result is the number closed.
    int Fechar(QString& AAviso, mesa::TTomAvisoV2& ATom);
    int QtdFechada() const { return FQtdFechada; }

    bool Quitado(const QString& AChave) const { return FQuitado.value(AChave, false); }

private:
    TDMEntrega& FDM;
    QString FBusca;
    int FQtdFechada = 0;
    QStringList FOrdem;
    QSet<QString> FMarcados;
    QHash<QString, bool> FQuitado;
    QHash<QString, Currency> FTotal;
    QHash<QString, QString> FNomes;
    QHash<QString, QDate> FDias;
};

} // namespace mesalto::entrega
