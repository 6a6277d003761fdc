/*
 * Builds an order item's observation text from its complements, note, options and add-ons. The
 * overload taking a connection reads the label and layout, then hands them to the other, which
 * does all the formatting.
 */
#include "domain/entidades/entrega.h"

#include "domain/controllers/configuracao.h"
#include "domain/internos/texto_obs.h"
#include "plataforma/nucleo/formatador.h"

namespace mesalto::domain {

using namespace internos;

QString TProdutoEntrega::GetObsComAcrescimo(const QString& identificacaoAcrescimo, bool quebrarLinha) const {
    const QString rotulo = rotuloAcrescimo(identificacaoAcrescimo);
    QString r;
    for (const auto& c : ComplementosSemVinculo) {
        r += QStringLiteral("+ ") + FloatToStr(c->Quantidade) + QLatin1Char(' ') + c->Descricao.trimmed();
        // A Total not above 0 falls back to the unit price: Total 0, Preco 3.5 and Quantidade 2
        // give 7. If that is 0 too, no price is shown.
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
        // The guard keeps an empty list from adding a line of its own.
        if (!Opcoes.empty())
            r += opcoesCompacto(Opcoes) + Crlf;
        if (!Acrescimos.empty())
            r += acrescimosCompacto(rotulo, Acrescimos) + Crlf;
    }
    return r;
}

QString TProdutoEntrega::GetObsComAcrescimo(bd::Conexao& conexao) const {
    TController_Configuracao2 config(conexao);
    const QString rotulo = config.IdentificacaoAcrescimo();
    return GetObsComAcrescimo(rotulo, config.Rest_QuebrarLinhaObsItens());
}

} // namespace mesalto::domain
