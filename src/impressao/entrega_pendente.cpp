#include "impressao/entrega_pendente.h"

#include "impressao/guia_entrega.h"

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

void ImprimirGuiaEntregaUmaVez(TImpressoresRestV3& u, bd::Conexao& c, const EntregaPendente& p) {
    const RegistroPapel guia = p.papel(QStringLiteral("GUIA"));
    if (papeis::Impresso(p.feitos, guia, 0))
        return;
    ImprimirGuiaEntrega(u, p.codEntrega);
    papeis::MarcarImpresso(c, guia, 0);
}

} // namespace mesalto::impressao
