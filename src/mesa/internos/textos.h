#pragma once
// Results and error texts of the table operations.

#include "domain/entidades/mesa.h"

#include "plataforma/nucleo/frase_operador.h"

#include <QString>
#include <exception>

namespace mesalto::mesa::internos {

// Acao := "Mensagem", Mensagem := the text.
void recusar(domain::TAcaoMesa& r, const QString& texto);
void sucesso(domain::TAcaoMesa& r, const char* acao, const QString& texto = {});
// The operator's sentence of an exception: erros::TextoErroOperador (never the
// server's text nor the statement), a plain sentence for a lost conflict on a
// bill, the refusal text of stock.
erros::FraseSistema textoErro(const std::exception& e);

} // namespace mesalto::mesa::internos
