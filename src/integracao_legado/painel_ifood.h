#pragma once
// The rules of the first-generation iFood screens, without widgets: the order
// as text, the action buttons of a row, the store-status colours, the list
// query, the store chooser and the cancellation-reason form.

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace mesalto::bd { class Conexao; }

namespace mesalto::integracao {

// The memo's lines; an empty order text gives no lines.
QStringList TextoPedidoIntegracao(const QString& pedido);

struct TBotoesPedidoIntegracao {
    bool Cancelar = false, Aceitar = false, Despachar = false;
    QString LegendaDespachar = QStringLiteral("Despachar"); // "Pronto" for takeaway
};
// `fullCodeExibido` is the platform state as the list shows it.
TBotoesPedidoIntegracao BotoesPedidoIntegracao(int codPolling, const QString& tipo, const QString& status,
                                               const QString& fullCodeExibido);

// The label of a platform state in the list.
QString RotuloFullCode(const QString& fullCode);

// The colour of the status labels; nothing for an unknown state.
std::optional<QColor> CorStatusLoja(const QString& status);

struct TLinhaPainelIntegracao {
    int CodPolling = 0, CodEntrega = 0;
    QString DisplayId, FullCode, FullCodeExibido, Tipo, Status, Pedido;
    QDateTime DataHoraPedido;
};
// The orders placed from 00:00:01 of `desde`, newest first; `displayId`
// not empty keeps only that order number.
QList<TLinhaPainelIntegracao> ListarPedidosIntegracao(bd::Conexao& c, const QDate& desde,
                                                      const QString& displayId = {});

// Store chooser.
struct TLojaEscolha {
    QString MerchantId, Texto;
    bool Marcada = false;
};
QList<TLojaEscolha> LojasParaEscolha(bd::Conexao& c);
inline const QString PerguntaNenhumaLoja = QStringLiteral(
    "Nenhuma loja marcada. A integração vai ler os pedidos de TODAS as lojas do token. Confirma mesmo assim?");
// Whether confirming must ask first.
bool PerguntarAoConfirmarLojas(const QList<TLojaEscolha>& lojas);
void GravarLojasEscolhidas(bd::Conexao& c, const QList<TLojaEscolha>& lojas);

// Cancellation-reason form: the reason text shows only for "Outros" (position
// 0) and is emptied whenever a reason is chosen.
struct TFormularioMotivo {
    int Posicao = -1;
    QString Texto;
    bool TextoVisivel = false;
    void Abrir() { *this = TFormularioMotivo(); }
    void Escolher(int posicao) {
        Posicao = posicao;
        Texto.clear();
        TextoVisivel = posicao == 0;
    }
};

} // namespace mesalto::integracao
