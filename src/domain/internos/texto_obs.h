#pragma once
// Building blocks shared by the observation texts of order and delivery items.

#include "domain/entidades/catalogo.h"

#include <QString>

namespace mesalto::domain::internos {

inline const QString Crlf = QStringLiteral("\r\n");
inline const QString RecuoItem = QStringLiteral("        "); // eight blanks before each listed entry
inline const QString PrefixoObs = QStringLiteral("OBS: ");
inline const QString PrefixoOpcoes = QStringLiteral("OPÇÕES: ");

// The add-on label: the setting, or "ACRESC:" when it is blank.
QString rotuloAcrescimo(const QString& identificacao);
// "2 bacon": the quantity in the general pt_BR number format and the lower-case description.
QString textoAcrescimo(const TAcrescimo& a);

// The option and add-on parts, in both layouts. Multi-line: one line per entry,
// each ending in CR LF. Compact: one line without CR LF ("" when the list is empty).
QString opcoesMultilinha(const orm::ListaEntidades<TOpcoesItens>& opcoes);
QString opcoesCompacto(const orm::ListaEntidades<TOpcoesItens>& opcoes);
QString acrescimosMultilinha(const QString& rotulo, const orm::ListaEntidades<TAcrescimo>& acrescimos);
QString acrescimosCompacto(const QString& rotulo, const orm::ListaEntidades<TAcrescimo>& acrescimos);

} // namespace mesalto::domain::internos
