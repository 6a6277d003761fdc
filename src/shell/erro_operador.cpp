#include "shell/erro_operador.h"

#include "plataforma/erros/erro_operador.h"

namespace mesalto::shell {

bool TemTextoTecnico(const QString& texto) { return erros::TemTextoTecnico(texto); }

QString TextoErroOperador(const std::exception& e) { return erros::TextoErroOperador(e); }

QString TextoErroDesconhecido() { return erros::TextoErroDesconhecido(); }

QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto) {
    return erros::RegistrarErroOperador(e, rotina, contexto);
}

} // namespace mesalto::shell
