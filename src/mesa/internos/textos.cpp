#include "mesa/internos/textos.h"

#include "domain/estoque/tipos.h"
#include "plataforma/bd/erro.h"
#include "plataforma/erros/erro_operador.h"

namespace mesalto::mesa::internos {

void recusar(domain::TAcaoMesa& r, const QString& texto) {
    r.Acao = QString::fromUtf8(domain::TAcaoMesa::AcaoMensagem);
    r.Mensagem = texto;
}

void sucesso(domain::TAcaoMesa& r, const char* acao, const QString& texto) {
    r.Acao = QString::fromUtf8(acao);
    r.Mensagem = texto;
}

erros::FraseSistema textoErro(const std::exception& e) {
    if (const auto* b = dynamic_cast<const bd::ErroBD*>(&e)) {
        // A lost deadlock or serialisation conflict on a bill.
        if (b->tipo() == bd::TipoErroBD::Serializacao)
            return erros::Frase("Outro terminal alterou esta conta ao mesmo tempo. Confira e tente de novo.");
    }
    // The server's text and the statement stay in the log; stock's refusal
    // is a sentence of the system.
    return erros::TextoErroOperador(e);
}

} // namespace mesalto::mesa::internos
