/*
 * Takes a snapshot of what a delivery still has to print and uses it to print the order guide
 * without repeating it. LerEntregaPendente fills the snapshot; ImprimirGuiaEntregaDaFila looks the
 * guide up in it and, when it is neither printed nor still out, lets imprimirGuiaEntrega print
 * through a PapelDoPasso and takes the outcome from concluir. Nothing here refreshes the snapshot,
 * so an old one would not know of papers written down since it was read.
 */
#include "impressao/entrega_pendente.h"

#include "impressao/guias_entrega_p.h"

#include <QStringList>

namespace mesalto::impressao {

namespace {
const QString Tabela = QStringLiteral("produtoentrega");
}

RegistroPapel EntregaPendente::papel(const QString& papel) const { return {Tabela, codEntrega, papel, itens}; }

QString EntregaPendente::sequencias() const {
    QStringList s;
    for (const ItemDoPapel& i : itens)
        s << QString::number(i.sequencia);
    return s.join(u',');
}

EntregaPendente LerEntregaPendente(bd::Conexao& c, int codEntrega) {
    papeis::Pendentes lido = papeis::LerPendentes(
        c, Tabela, codEntrega,
        QStringLiteral("SELECT sequencia FROM produtoentrega"
                       " WHERE codentrega = :codentrega AND impressao IS NULL ORDER BY sequencia"),
        {{"codentrega", codEntrega}});
    EntregaPendente p;
    p.codEntrega = codEntrega;
    p.feitos = std::move(lido.feitos);
    for (int l = 0; l < lido.linhas.linhas(); ++l)
        p.itens.push_back({lido.linhas.valor(l, 0).toInt(), QStringLiteral("N")});
    return p;
}

TImpressoresRestV3::ResultadoPapel ImprimirGuiaEntregaDaFila(TImpressoresRestV3& u, bd::Conexao& c,
                                                              const EntregaPendente& p) {
    using Resultado = TImpressoresRestV3::ResultadoPapel;
    RegistroPapel guia = p.papel(QStringLiteral("GUIA"));
    if (papeis::Impresso(p.feitos, guia, 0))
        return Resultado::Impresso;
    // still at CUPS: a later pass settles it, never sends it again
    if (papeis::Fora(p.feitos, guia, 0))
        return Resultado::Fora;
    // The record is moved into the step, so both lookups above have to come before this. For
    // delivery 57 the context is "GuiaEntrega.Entrega57".
    entrega_p::PapelDoPasso passo(c, std::move(guia),
                                  QStringLiteral("GuiaEntrega.Entrega") + QString::number(p.codEntrega));
    entrega_p::imprimirGuiaEntrega(u, p.codEntrega, &passo);
    return passo.concluir();
}

bool ImprimirGuiaEntregaUmaVez(TImpressoresRestV3& u, bd::Conexao& c, const EntregaPendente& p) {
    return ImprimirGuiaEntregaDaFila(u, c, p) == TImpressoresRestV3::ResultadoPapel::Impresso;
}

} // namespace mesalto::impressao
