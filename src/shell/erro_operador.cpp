#include "shell/erro_operador.h"

#include "plataforma/bd/erro.h"
#include "plataforma/dados/erro_dados.h"
#include "plataforma/erros/erro_operador.h"
#include "shell/log.h"

namespace mesalto::shell {

bool TemTextoTecnico(const QString& texto) { return erros::TemTextoTecnico(texto); }

QString TextoSeguroOperador(const QString& texto) { return erros::TextoSeguroOperador(texto); }

QString TextoErroOperador(const std::exception& e) { return erros::TextoErroOperador(e); }

QString TextoErroDesconhecido() { return erros::TextoErroDesconhecido(); }

QString RegistrarErroOperador(const std::exception& e, const QString& rotina, const QString& contexto) {
    // database errors were logged in full where they happened
    const bool doBanco = dynamic_cast<const bd::ErroBD*>(&e) ||
                         (dynamic_cast<const dados::ErroDados*>(&e) &&
                          !static_cast<const dados::ErroDados&>(e).detalhe().isEmpty());
    if (!doBanco)
        GravarLog(rotina, QString::fromUtf8(e.what()));
    const QString texto = erros::TextoErroOperador(e);
    return contexto.trimmed().isEmpty() ? texto : contexto.trimmed() + QLatin1Char('\n') + texto;
}

} // namespace mesalto::shell
