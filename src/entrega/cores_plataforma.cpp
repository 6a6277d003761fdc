/*
 * Maps a platform or channel code, through one table, to a display name and a colour. An unlisted
 * code comes back as its own trimmed text with CorPlataformaPadrao. The combined lookups build on
 * that: the colour one tries the channel before the platform, and the store description puts the
 * platform's name in front unless the text already contains it.
 */
#include "entrega/cores_plataforma.h"

namespace mesalto::entrega {

namespace {

struct Plataforma {
    const char* nome;
    qint32 cor;
};

// Known codes; nullptr name: not a known platform.
Plataforma Conhecida(const QString& codigo) {
    // Codes match whole, whatever their case or outer spaces: " ifood " is found, "ifood loja" is
    // not.
    const QString c = codigo.trimmed().toUpper();
    if (c == QLatin1String("IFOOD"))
        return {"iFood", 0x002C1DEA};
    if (c == QLatin1String("ANOTAAI") || c == QLatin1String("ANOTA AI"))
        return {"AnotaAI", 0x00E8731A};
    if (c == QLatin1String("ZAPETA") || c == QLatin1String("TARVINO") || c == QLatin1String("TARVINO DELIVERY"))
        return {"Zapeta", 0x002265F2};
    if (c == QLatin1String("VIANOR"))
        return {"Vianor", 0x00C06515};
    if (c == QLatin1String("BIGOU"))
        return {"Bigou", 0x0050A112};
    if (c == QLatin1String("OPENDELIVERY"))
        return {"Open Delivery", CorPlataformaPadrao};
    return {nullptr, CorPlataformaPadrao};
}

QString Normalizado(const QString& s) {
    QString r;
    for (const QChar ch : s)
        if (!ch.isSpace())
            r += ch;
    return r.toUpper();
}

} // namespace

qint32 CorPlataforma(const QString& ACodigo) { return Conhecida(ACodigo).cor; }

QString NomePlataforma(const QString& ACodigo) {
    const Plataforma p = Conhecida(ACodigo);
    return p.nome ? QString::fromUtf8(p.nome) : ACodigo.trimmed();
}

// A listed channel can still fall through: OPENDELIVERY carries the default colour, so with
// platform IFOOD the result is iFood's.
qint32 CorPlataformaOuOrigem(const QString& ACanal, const QString& APlataforma) {
    if (!ACanal.trimmed().isEmpty()) {
        const qint32 cor = CorPlataforma(ACanal);
        if (cor != CorPlataformaPadrao)
            return cor;
    }
    return CorPlataforma(APlataforma);
}

QString DescricaoPlataformaLoja(const QString& APlataforma, const QString& ADescricaoLoja) {
    const QString nome = NomePlataforma(APlataforma);
    const QString descricao = ADescricaoLoja.trimmed();
    if (descricao.isEmpty())
        return nome;
    // Both sides lose spaces and case before the search, so "OpenDelivery Centro" counts as naming
    // "Open Delivery" and is returned unchanged.
    const QString n = Normalizado(nome);
    if (!n.isEmpty() && Normalizado(descricao).contains(n))
        return descricao;
    return nome + QStringLiteral(" - ") + descricao;
}

} // namespace mesalto::entrega
