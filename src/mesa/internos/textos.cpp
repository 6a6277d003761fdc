#include "mesa/internos/textos.h"

#include "domain/estoque/tipos.h"
#include "plataforma/bd/erro.h"

namespace mesalto::mesa::internos {

void recusar(domain::TAcaoMesa& r, const QString& texto) {
    r.Acao = QString::fromUtf8(domain::TAcaoMesa::AcaoMensagem);
    r.Mensagem = texto;
}

void sucesso(domain::TAcaoMesa& r, const char* acao, const QString& texto) {
    r.Acao = QString::fromUtf8(acao);
    r.Mensagem = texto;
}

QString textoErro(const std::exception& e) {
    if (const auto* b = dynamic_cast<const bd::ErroBD*>(&e)) {
        // A lost deadlock or serialisation conflict: the server's text means nothing to the operator.
        if (b->tipo() == bd::TipoErroBD::Serializacao)
            return QStringLiteral("Outro terminal alterou esta conta ao mesmo tempo. Confira e tente de novo.");
        return b->mensagem();
    }
    if (const auto* s = dynamic_cast<const domain::ErroEstoque*>(&e))
        return s->mensagem();
    return QString::fromUtf8(e.what());
}

} // namespace mesalto::mesa::internos
