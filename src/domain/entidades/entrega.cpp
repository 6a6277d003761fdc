#include "domain/entidades/entrega.h"

#include "domain/internos/texto_obs.h"
#include "plataforma/nucleo/formatador.h"

#include <stdexcept>

namespace mesalto::domain {

using namespace internos;

QString TProdutoEntrega::GetObsComAcrescimo(const QString& identificacaoAcrescimo, bool quebrarLinha) const {
    const QString rotulo = rotuloAcrescimo(identificacaoAcrescimo);
    QString r;
    for (const auto& c : ComplementosSemVinculo) {
        r += QStringLiteral("+ ") + FloatToStr(c->Quantidade) + QLatin1Char(' ') + c->Descricao.trimmed();
        const double valor = c->Total > 0 ? c->Total : c->Preco * c->Quantidade;
        if (valor > 0)
            r += QStringLiteral("  R$ ") + FormatFloat(QStringLiteral("0.00"), valor);
        r += Crlf;
    }
    if (!Observacoes.trimmed().isEmpty())
        r += PrefixoObs + Observacoes + Crlf;
    if (quebrarLinha) {
        r += opcoesMultilinha(Opcoes);
        r += acrescimosMultilinha(rotulo, Acrescimos);
    } else {
        if (!Opcoes.empty())
            r += opcoesCompacto(Opcoes) + Crlf;
        if (!Acrescimos.empty())
            r += acrescimosCompacto(rotulo, Acrescimos) + Crlf;
    }
    return r;
}

QString TProdutoEntrega::GetObsComAcrescimo(bd::Conexao& conexao) const {
    const auto res = conexao.executar(QStringLiteral(
        "select identificacaoacrescimo, rest_quebrarlinhaobsitens from configuracao2 limit 1"));
    if (res.linhas() == 0)
        throw std::runtime_error("Configurações do restaurante (configuracao2) não encontradas.");
    return GetObsComAcrescimo(res.valor(0, 0).toString(), res.valor(0, 1).toBool());
}

} // namespace mesalto::domain
