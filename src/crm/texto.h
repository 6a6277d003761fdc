#pragma once
// Message texts: the operator's templates filled with the customer's first
// name and the restaurant's name, the opt-out footer, dates and durations in
// words for the screens, and the recognition of a request to stop. Pure
// functions of their arguments and of today's date (Relogio); nothing raises.

#include "plataforma/nucleo/contagem.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mesalto::crm {

// "Para não receber mais mensagens como esta, responda PARAR." (58 characters)
extern const QString RodapeOptOut;

// Upper case without accents; A-Z kept, Ç as C, every other character (digits
// too) one blank, never two in a row; trimmed.
QString NormalizarTexto(const QString& texto);
inline QString TextoComparavel(const QString& texto) { return NormalizarTexto(texto); }
// Only the letters, hyphens and apostrophes of the word.
QString LetrasDoNome(const QString& palavra);
// An all-capitals text in name case, particles (e, de, da, do, das, dos, di)
// in lower case except as first word; any other text trimmed and unchanged.
QString NomeProprio(const QString& texto);
// The first word with more than one letter that is not a title (Dr, Sra...),
// in name case; empty when none.
QString PrimeiroNome(const QString& nomeCompleto);
// The first blank-separated word of the trimmed text.
QString PrimeiraPalavra(const QString& texto);
// "[Primeiro nome]" and "[Restaurante]" filled (any letter case); without a
// first name ", [Primeiro nome]" goes away; CR LF becomes LF; trimmed.
QString AplicarModelo(const QString& modelo, const QString& nomeCliente, const QString& restaurante);
// AplicarModelo, a blank line and the opt-out footer.
QString AplicarModeloComRodape(const QString& modelo, const QString& nomeCliente,
                               const QString& restaurante);
// The trimmed text without a final opt-out footer.
QString TirarRodape(const QString& texto);
// Every "[Pedido]" (any letter case) replaced by the order number text.
QString TrocarPedido(const QString& texto, const QString& pedido);
// Whether a reply asks not to be messaged again.
bool PediuParaParar(const QString& resposta);
// "1 cliente", "0 clientes", "3 clientes": the shared count helper.
using ::mesalto::FormatarContagem;
// "hh:nn".
QString HoraCurta(const QDateTime& momento);
// "Hoje" / "Ontem" for today's or yesterday's midnight, else the weekday
// ("Domingo" ... "Sábado"): a value with a time of day never equals a date.
QString DiaRelativo(const QDateTime& valor);
// DiaRelativo plus " dd/mm" when the value is before yesterday.
QString DiaRelativoComData(const QDateTime& valor);
// "hoje", "ontem", "no sábado 14/06", "na terça 10/06".
QString QuandoFoi(const QDate& data);
// "59 min", "1h 05m".
QString DuracaoMinutos(int minutos);

} // namespace mesalto::crm
