/*
 * Works out a customer's delivery fee from the neighbourhood in the customer record, and lists and
 * merges the different spellings of one neighbourhood. Two texts count as the same place when
 * ChaveBairro gives them equal keys. TaxaDoCliente starts from the configured default and replaces
 * it when the register has a match; DescreverTaxaDoBairro then tells from the filled fields which
 * case applied. BairrosDosClientes yields the key and a most used name, the two things
 * UnificarGrafiaBairro takes to rewrite customer rows. Nothing is cached between calls, so results
 * follow the tables as they stand.
 */
#include "entrega/taxa_bairro.h"
#include "entrega/internos.h"

#include "plataforma/bd/conexao.h"
#include "plataforma/nucleo/formatador.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace mesalto::entrega {

// A blank is only remembered, and written once the next kept character arrives, so a run at the
// end leaves nothing behind: "  Vila   Nova " gives "Vila Nova".
QString NormalizarEspacosBairro(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    bool espaco = false;
    for (const QChar ch : Texto) {
        if (ch.unicode() <= 32) {
            // Blanks before the first kept character leave no pending space, which trims the left
            // side.
            espaco = !r.isEmpty();
            continue;
        }
        if (espaco)
            r += QLatin1Char(' ');
        espaco = false;
        r += ch;
    }
    return r;
}

QString ChaveBairro(const QString& Texto) {
    // Both strings are read with the same index, so they must keep equal length and order: a
    // letter added to one needs its partner in the other. Only lower case is listed, hence toLower
    // before the lookup. "São  JOSÉ" ends as "sao jose".
    static const QString acentos = QStringLiteral("áàãâäéèêëíìîïóòõôöúùûüçñýÿ");
    static const QString base = QStringLiteral("aaaaaeeeeiiiiooooouuuucnyy");
    QString r = NormalizarEspacosBairro(Texto).toLower();
    for (QChar& ch : r) {
        const int i = acentos.indexOf(ch);
        if (i >= 0)
            ch = base.at(i);
    }
    return r;
}

Currency TaxaEntregaPadrao(bd::Conexao& c) {
    // The row with the lowest code is the one that counts; an empty table gives a default
    // Currency.
    const auto r = c.executar(QStringLiteral("select taxaentrega from configuracao order by codconfiguracao limit 1"));
    return r.linhas() ? internos::moeda(r, 0, 0) : Currency();
}

QVector<TBairroCadastrado> BairrosCadastrados(bd::Conexao& c) {
    // A null fee reads as zero, so a registered neighbourhood without a fee is free rather than
    // charged the default. The code in the ordering gives rows of equal name a fixed order, which
    // TaxaDoCliente depends on.
    const auto r = c.executar(QStringLiteral(
        "select codbairro, coalesce(nome, ''), coalesce(taxa, 0) from bairro order by nome, codbairro"));
    QVector<TBairroCadastrado> lista;
    lista.reserve(r.linhas());
    for (int i = 0; i < r.linhas(); ++i) {
        TBairroCadastrado b;
        b.CodBairro = r.valor(i, 0).toInt();
        b.Nome = NormalizarEspacosBairro(r.valor(i, 1).toString());
        b.Taxa = internos::moeda(r, i, 2);
        b.Chave = ChaveBairro(b.Nome);
        lista.push_back(b);
    }
    return lista;
}

TTaxaDoBairro TaxaDoCliente(bd::Conexao& c, int CodCliente) {
    TTaxaDoBairro t;
    // The default goes in first, so the early returns below (no such customer, no neighbourhood)
    // and a search without a match all leave it standing.
    t.Taxa = TaxaEntregaPadrao(c);
    // The neighbourhood of the last address wins; the customer's own is used when that one is null
    // or blank.
    const auto r = c.executar(QStringLiteral("select coalesce(nullif(btrim(bairroultimoendereco), ''), btrim(bairro), '') "
                                             "from cliente where codcliente = :c"),
                              {{QStringLiteral("c"), CodCliente}});
    if (!r.linhas())
        return t;
    t.BairroDoCliente = NormalizarEspacosBairro(r.valor(0, 0).toString());
    if (t.BairroDoCliente.isEmpty())
        return t;
    const QString chave = ChaveBairro(t.BairroDoCliente);
    for (const auto& b : BairrosCadastrados(c)) {
        // The first match ends the search, so when two registered names share a key, the earlier
        // in the register's order sets the fee.
        if (b.Chave == chave) {
            t.Taxa = b.Taxa;
            t.BairroCadastrado = b.Nome;
            break;
        }
    }
    return t;
}

QString DescreverTaxaDoBairro(const TTaxaDoBairro& Taxa) {
    const QString valor = QStringLiteral("R$ ") + FormatCurr(QStringLiteral("#,##0.00"), Taxa.Taxa);
    // The order of the tests matters: a match fills both names, so the registered one has to be
    // tested first. Passing both texts to one arg call keeps a percent mark inside a name from
    // being taken for the second placeholder.
    if (!Taxa.BairroCadastrado.isEmpty())
        return QStringLiteral("Taxa do bairro %1: %2").arg(Taxa.BairroCadastrado, valor);
    if (!Taxa.BairroDoCliente.isEmpty())
        return QStringLiteral("Bairro %1 sem cadastro: taxa padrão de %2").arg(Taxa.BairroDoCliente, valor);
    return QStringLiteral("Cliente sem bairro: taxa padrão de %1").arg(valor);
}

bool EntregaDeIntegracao(bd::Conexao& c, int CodEntrega) {
    const auto r = c.executar(QStringLiteral("select coalesce(codintegracao, 0) > 0 from entrega where codentrega = :e"),
                              {{QStringLiteral("e"), CodEntrega}});
    // An unknown delivery counts as not integrated, as does a null or zero integration code.
    return r.linhas() && r.valor(0, 0).toBool();
}

QVector<TBairroDosClientes> BairrosDosClientes(bd::Conexao& c) {
    // The query groups by the raw text, so spellings that differ only in inner blanks or case
    // still arrive as separate rows and are merged below.
    const auto r = c.executar(QStringLiteral(
        "select b, count(*) from (select coalesce(nullif(btrim(bairroultimoendereco), ''), btrim(bairro)) as b "
        "from cliente) x where coalesce(b, '') <> '' group by b"));
    struct Grupo {
        QVector<TGrafia> grafias;
    };
    QHash<QString, Grupo> porChave;
    QStringList ordemChaves;
    for (int i = 0; i < r.linhas(); ++i) {
        const QString texto = NormalizarEspacosBairro(r.valor(i, 0).toString());
        const QString chave = ChaveBairro(texto);
        // btrim strips only spaces, so a text made of other blanks, such as tabs, passes the query
        // and is dropped here.
        if (chave.isEmpty())
            continue;
        auto it = porChave.find(chave);
        if (it == porChave.end()) {
            it = porChave.insert(chave, {});
            ordemChaves << chave;
        }
        const int n = r.valor(i, 1).toInt();
        // Two raw rows can normalise to the same text; their counts are added so that a spelling
        // appears once in its group.
        auto g = std::find_if(it->grafias.begin(), it->grafias.end(), [&](const TGrafia& x) { return x.Texto == texto; });
        if (g != it->grafias.end())
            g->Clientes += n;
        else
            it->grafias.push_back({texto, n});
    }
    QVector<TBairroDosClientes> lista;
    lista.reserve(ordemChaves.size());
    for (const QString& chave : ordemChaves) {
        auto& grafias = porChave[chave].grafias;
        // Most used first, since the first spelling becomes the group's name; equal counts fall
        // back to the text so the choice doesn't vary between runs.
        std::sort(grafias.begin(), grafias.end(), [](const TGrafia& a, const TGrafia& b) {
            if (a.Clientes != b.Clientes)
                return a.Clientes > b.Clientes;
            return QString::compare(a.Texto, b.Texto, Qt::CaseSensitive) < 0;
        });
        TBairroDosClientes e;
        e.Chave = chave;
        e.Nome = grafias.first().Texto;
        QStringList nomes;
        // The total covers every spelling but only three are shown: with five, the text lists
        // three and ends in " e mais 2".
        for (int i = 0; i < grafias.size(); ++i) {
            e.Clientes += grafias[i].Clientes;
            if (i < 3)
                nomes << grafias[i].Texto;
        }
        e.Grafias = nomes.join(QStringLiteral(" · "));
        if (grafias.size() > 3)
            e.Grafias += QStringLiteral(" e mais %1").arg(grafias.size() - 3);
        lista.push_back(e);
    }
    std::sort(lista.begin(), lista.end(), [](const TBairroDosClientes& a, const TBairroDosClientes& b) {
        if (a.Clientes != b.Clientes)
            return a.Clientes > b.Clientes;
        return QString::compare(a.Chave, b.Chave, Qt::CaseInsensitive) < 0;
    });
    return lista;
}

int UnificarGrafiaBairro(bd::Conexao& c, const QString& Chave, const QString& Nome) {
    const QString nome = NormalizarEspacosBairro(Nome);
    // Chave is compared as it comes, so it must already be in the form ChaveBairro returns. An
    // empty key or name changes nothing, which keeps neighbourhoods from being blanked.
    if (Chave.isEmpty() || nome.isEmpty())
        return 0;
    const auto r = c.executar(QStringLiteral(
        "select codcliente, coalesce(bairro, ''), coalesce(bairroultimoendereco, '') from cliente "
        "where btrim(coalesce(bairro, '')) <> '' or btrim(coalesce(bairroultimoendereco, '')) <> ''"));
    QVector<int> doBairro, doUltimo;
    QSet<int> clientes;
    for (int i = 0; i < r.linhas(); ++i) {
        const int cod = r.valor(i, 0).toInt();
        const QString bairro = r.valor(i, 1).toString();
        const QString ultimo = r.valor(i, 2).toString();
        // The raw text is compared with the normalised name, so a value that differs just by stray
        // blanks is rewritten too, while one already right is left out of the count.
        if (!bairro.trimmed().isEmpty() && ChaveBairro(bairro) == Chave && bairro != nome) {
            doBairro << cod;
            clientes.insert(cod);
        }
        if (!ultimo.trimmed().isEmpty() && ChaveBairro(ultimo) == Chave && ultimo != nome) {
            doUltimo << cod;
            clientes.insert(cod);
        }
    }
    if (clientes.isEmpty())
        return 0;
    // Opened only when there is something to write; both columns change together at confirmar.
    bd::Transacao t(c);
    for (int cod : doBairro)
        c.executar(QStringLiteral("update cliente set bairro = :n where codcliente = :c"),
                   {{QStringLiteral("n"), nome}, {QStringLiteral("c"), cod}});
    for (int cod : doUltimo)
        c.executar(QStringLiteral("update cliente set bairroultimoendereco = :n where codcliente = :c"),
                   {{QStringLiteral("n"), nome}, {QStringLiteral("c"), cod}});
    t.confirmar();
    // A customer with both columns rewritten counts once, because the set holds codes and not
    // updates.
    return clientes.size();
}

} // namespace mesalto::entrega
